/*
 * A label that shows a count in a pill: the constructor shrinks the font and hides it until
 * setCount gives a number. paintEvent fills a rounded rectangle in fillColor before QLabel draws
 * the number in textColor; both colours come from a palette's window and text roles.
 */
#include "views/common/countbadge.h"

#include "views/common/textstyles.h"

#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace Brindlewick {

CountBadge::CountBadge(QWidget *parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(6, 1, 6, 1);
    QFont f = font();
    // Eighty percent of the inherited size: 10 pt becomes 8 pt.
    f.setPointSizeF(f.pointSizeF() * 0.8);
    setFont(f);
    keepTextColor(this, QPalette::WindowText, &CountBadge::textColor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

QColor CountBadge::fillColor(const QPalette &palette) {
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    // Each channel is 12 % text over 88 % window: black text on white gives 0.88, a light grey;
    // white on black gives 0.12.
    const qreal a = 0.12;
    return QColor::fromRgbF(text.redF() * a + window.redF() * (1 - a),
                            text.greenF() * a + window.greenF() * (1 - a),
                            text.blueF() * a + window.blueF() * (1 - a));
}

QColor CountBadge::textColor(const QPalette &palette) {
    return readableDimmed(palette.color(QPalette::WindowText), fillColor(palette), 0.65);
}

void CountBadge::setCount(std::optional<qint64> count, const QString &accessibilityLabel) {
    // Only an empty optional hides the badge; a count of zero still shows "0".
    if (!count) {
        hide();
        return;
    }
    setText(QString::number(*count));
    setAccessibleName(accessibilityLabel);
    show();
}

void CountBadge::paintEvent(QPaintEvent *event) {
    {
        // The painter lives in its own scope so it ends before QLabel::paintEvent paints on the
        // same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // From the surroundings' palette: the badge's own text role holds the dimmed number.
        const QColor fill = fillColor(parentWidget() ? parentWidget()->palette() : palette());
        QPainterPath path;
        // A radius of half the height turns both ends into semicircles.
        const qreal radius = height() / 2.0;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, fill);
    }
    QLabel::paintEvent(event);
}

} // namespace Brindlewick
