/*
 * Paints the widget's whole rectangle as an antialiased rounded rectangle in the palette's
 * window-text colour, made translucent by the opacity given at construction; child widgets draw
 * over it.
 */
#include "views/common/roundedpanel.h"

#include <QPainter>
#include <QPainterPath>

namespace Brindlewick {

RoundedPanel::RoundedPanel(double fillOpacity, int cornerRadius, QWidget *parent)
    : QWidget(parent)
    , m_fillOpacity(fillOpacity)
    , m_cornerRadius(cornerRadius) {}

void RoundedPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(m_fillOpacity);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, fill);
}

} // namespace Brindlewick
