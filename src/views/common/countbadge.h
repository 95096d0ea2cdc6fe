#pragma once

#include <QLabel>

#include <optional>

namespace Brindlewick {

// A small number beside a section's heading: the smallest caption size in a dimmed text colour on
// a rounded background of the text colour at 12 %, the number at AA contrast on that background in
// light and dark palettes. Hidden while it shows nothing.
class CountBadge final : public QLabel {
    Q_OBJECT
public:
    explicit CountBadge(QWidget *parent = nullptr);

    // Shows `count` with the accessible name `accessibilityLabel`; a count of none hides the badge.
    void setCount(std::optional<qint64> count, const QString &accessibilityLabel = {});

    // The colours for a badge on a widget of `palette` (its window and text): the pill's fill, opaque,
    // and the number's colour on it.
    static QColor fillColor(const QPalette &palette);
    static QColor textColor(const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Brindlewick
