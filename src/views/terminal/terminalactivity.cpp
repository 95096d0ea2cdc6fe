/*
 * Times scroll-back moves for every terminal sharing this object. An application-wide event filter
 * restarts the input clock on each key, click, wheel or input-method event, and moved() restarts
 * the move clock; both delays are read off these clocks.
 */
#include "views/terminal/terminalactivity.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace Brindlewick {

TerminalActivity::TerminalActivity(QObject *parent)
    : QObject(parent) {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TerminalActivity::~TerminalActivity() {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

int TerminalActivity::delayBeforeMove() const {
    int wait = 0;
    // Example: input 400 ms ago gives 1500 - 400 = 1100; a move 100 ms ago gives a turn of 50, so
    // 1100 is returned.
    if (m_sinceInput.isValid() && m_sinceInput.elapsed() < inputQuietMs)
        wait = inputQuietMs - int(m_sinceInput.elapsed());
    return std::max(wait, delayBeforeTurn());
}

int TerminalActivity::delayBeforeTurn() const {
    if (m_sinceMove.isValid() && m_sinceMove.elapsed() < turnMs)
        return turnMs - int(m_sinceMove.elapsed());
    return 0;
}

bool TerminalActivity::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        m_sinceInput.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Brindlewick
