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
    f.setPointSizeF(f.pointSizeF() * 0.8);
    setFont(f);
    makeSecondary(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void CountBadge::setCount(std::optional<qint64> count, const QString &accessibilityLabel) {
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
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.15);
        QPainterPath path;
        const qreal radius = height() / 2.0;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, fill);
    }
    QLabel::paintEvent(event);
}

} // namespace Brindlewick
