#pragma once

#include <QWidget>

namespace Brindlewick {

// A plain container drawn as a rounded rectangle filled with the text colour at a low opacity, the
// background of a row or an open editor in the dashboard's lists (light and dark palettes alike).
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    RoundedPanel(double fillOpacity, int cornerRadius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fillOpacity;
    int m_cornerRadius;
};

} // namespace Brindlewick
