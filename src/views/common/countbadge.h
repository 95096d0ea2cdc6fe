#pragma once

#include <QLabel>

#include <optional>

namespace Brindlewick {

// A small number beside a section's heading: the smallest caption size in the secondary colour on
// a rounded background of that colour at 15 %. Hidden while it shows nothing.
class CountBadge final : public QLabel {
    Q_OBJECT
public:
    explicit CountBadge(QWidget *parent = nullptr);

    // Shows `count` with the accessible name `accessibilityLabel`; a count of none hides the badge.
    void setCount(std::optional<qint64> count, const QString &accessibilityLabel = {});

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Brindlewick
