/*
 * Keeps a dimming veil over a content widget: cover moves an event filter to the new content, so
 * each resize or move of it calls follow, which maps the content's origin into the window and
 * copies its size. setDimmed shows or hides the veil and raises it above its siblings.
 */
#include "views/session/dimmingveil.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace Brindlewick {

DimmingVeil::DimmingVeil(QWidget *window)
    : QWidget(window) {
    setObjectName(QStringLiteral("dimmingVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void DimmingVeil::cover(QWidget *content) {
    if (m_content)
        m_content->removeEventFilter(this);
    m_content = content;
    if (m_content)
        m_content->installEventFilter(this);
    follow();
}

void DimmingVeil::setDimmed(bool dimmed) {
    if (dimmed == isDimmed())
        return;
    follow();
    // Shows only when there is content to cover, so setDimmed(true) before cover leaves the veil
    // hidden and isDimmed false.
    setVisible(dimmed && m_content);
    if (isDimmed())
        raise();
}

QColor DimmingVeil::veilColor() const {
    QColor colour = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                   : palette().color(QPalette::Window);
    // Alpha 1 − 0.7 = 0.3, the share of the window colour over the content.
    colour.setAlphaF(1.0 - contentOpacity);
    return colour;
}

void DimmingVeil::follow() {
    if (!m_content || !parentWidget())
        return;
    setGeometry(QRect(m_content->mapTo(parentWidget(), QPoint(0, 0)), m_content->size()));
    if (isDimmed())
        raise();
}

bool DimmingVeil::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_content && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        follow();
    return QWidget::eventFilter(watched, event);
}

void DimmingVeil::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Fills only the rectangles of the damaged region, blending the colour over what the content
    // drew beneath.
    for (const QRect &r : event->region())
        painter.fillRect(r, veilColor());
}

} // namespace Brindlewick
