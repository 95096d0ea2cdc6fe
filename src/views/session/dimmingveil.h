#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace Brindlewick {

// A veil over a widget (a session window's content) that dims it: the window's background colour
// at 30 % painted over the content, which looks the same as the content drawn at 70 % over that
// background. It lies on top and lets every input through; each repaint of the content below is
// veiled once afresh, so nothing drawn earlier shows through (an opacity effect would composite a
// partial repaint over what it drew before). GUI thread.
class DimmingVeil final : public QWidget {
    Q_OBJECT
public:
    static constexpr double contentOpacity = 0.7;

    // A child of `window`, hidden until setDimmed(true).
    explicit DimmingVeil(QWidget *window);

    // The widget to cover; the veil follows its geometry.
    void cover(QWidget *content);
    void setDimmed(bool dimmed);
    bool isDimmed() const { return !isHidden(); }
    // The colour painted over the content, with its alpha.
    QColor veilColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_content;
};

} // namespace Brindlewick
