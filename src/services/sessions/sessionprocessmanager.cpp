/*
 * Keeps the terminals of sessions and auxiliary shells and the lifetime of their processes.
 * m_views maps each view object to its SessionTerminal. m_terminals maps session ids to views and
 * m_auxShells maps pane ids to views, while m_auxShellSession ties each pane to its session.
 * terminalView and auxShellView start processes through makeTerminal and watch their exit through
 * onExit. A process that exits by itself is recorded as self-exited. Requested stops go through
 * stop, which signals the process and escalates on timers tracked in m_stopping.
 */
#include "services/sessions/sessionprocessmanager.h"

#include "base/logging.h"
#include "base/processexitwatch.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"
#include "services/sessions/windowgridlayout.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <csignal>

namespace Brindlewick {

SessionProcessManager::SessionProcessManager(ModelContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context) {}

SessionProcessManager::~SessionProcessManager() {
    // A view that is still alive (given up on, or kept by a window) may outlive the manager; it
    // must not report to it any more. It is not destroyed here: its processes were stopped at quit.
    for (auto it = m_views.constBegin(); it != m_views.constEnd(); ++it)
        QObject::disconnect(it.key(), nullptr, this, nullptr);
}

std::optional<QUuid> SessionProcessManager::auxShellSession(const QUuid &paneID) const {
    auto it = m_auxShellSession.constFind(paneID);
    if (it == m_auxShellSession.constEnd())
        return std::nullopt;
    return *it;
}

SessionTerminal *SessionProcessManager::terminalFor(const QObject *view) const {
    // The const_cast is only for the lookup key. An unknown view, or one already taken out of
    // m_views, gives nullptr.
    return m_views.value(const_cast<QObject *>(view), nullptr);
}

bool SessionProcessManager::owns(const QObject *view) const {
    return m_views.contains(const_cast<QObject *>(view));
}

SessionTerminal *SessionProcessManager::makeTerminal(const TerminalLaunch &launch) {
    // Without a factory nothing is started, and every caller treats nullptr as failure.
    if (!m_factory.make)
        return nullptr;
    SessionTerminal *terminal = m_factory.make();
    QObject *view = terminal->object();
    // The view is registered before its process starts, so stop and the exit handlers can find its
    // terminal.
    m_views.insert(view, terminal);
    connect(view, &QObject::destroyed, this, [this, view] {
        // A view destroyed from outside (its window went with it) leaves every map.
        m_views.remove(view);
        // For each map, every id that points to the destroyed view is removed, and that map's
        // signal is emitted once if any id was removed.
        for (auto *map : {&m_terminals, &m_auxShells}) {
            const QList<QUuid> ids = map->keys(view);
            for (const QUuid &id : ids)
                map->remove(id);
            if (!ids.isEmpty())
                Q_EMIT(map == &m_terminals ? terminalsChanged() : auxShellsChanged());
        }
        // Also drops stop entries for this view, and any whose object is already null, so their
        // timers find nothing.
        m_stopping.erase(std::remove_if(m_stopping.begin(), m_stopping.end(),
                                        [view](const Stopping &s) { return s.object == view || !s.object; }),
                         m_stopping.end());
    });
    terminal->applyAppearance(m_appearance);
    terminal->startProcess(launch);
    // The watch is created after startProcess so it gets the process id. It is parented to the
    // view, so it goes with it, and watchOf later finds it as the view's direct child.
    new ProcessExitWatch(terminal->processID(), view);
    return terminal;
}

static ProcessExitWatch *watchOf(QObject *view) {
    // Returns the first direct child watch, or nullptr when the view has none.
    return view->findChild<ProcessExitWatch *>(QString(), Qt::FindDirectChildrenOnly);
}

void SessionProcessManager::onExit(QObject *view, const std::function<void()> &handle) {
    // If the process ended before the connection was made, the signal is missed, so the handler is
    // scheduled directly. Should it still run twice, the handlers ignore the second call because
    // the first removes the map entry.
    connect(watchOf(view), &ProcessExitWatch::exited, this, handle, Qt::QueuedConnection);
    if (watchOf(view)->hasExited()) // never started, or gone before it could be watched
        QTimer::singleShot(0, this, handle);
}

SessionTerminal *SessionProcessManager::terminalView(const QUuid &sessionID, const QString &initialInput) {
    // A session with a live terminal gets that terminal back; a second call never starts a second
    // process.
    if (QObject *running = m_terminals.value(sessionID))
        return m_views.value(running, nullptr);
    const Session *session = m_context.find<Session>(sessionID);
    if (!session) {
        qCDebug(lcSessionProcessManager, "no session %s to start", qUtf8Printable(uuidText(sessionID)));
        return nullptr;
    }
    // Starting again clears the self-exited mark, and observers are told.
    if (m_selfExitedSessions.remove(sessionID))
        Q_EMIT selfExitedSessionsChanged();
    const QString workingDirectory = session->workingDirectory();
    // The login shell and the system environment are read again on each start.
    const TerminalLaunch launch = SessionLaunchCommand::sessionLaunch(
        sessionID, workingDirectory, session->skipPermissions(), session->remoteControl(),
        session->claudeSessionID(), SessionLaunchCommand::loginShell(),
        QProcessEnvironment::systemEnvironment());
    SessionTerminal *terminal = makeTerminal(launch);
    if (!terminal)
        return nullptr;
    QObject *view = terminal->object();
    onExit(view, [this, sessionID, view] { handleProcessExit(sessionID, view); });
    terminal->setInputSubmittedHandler([this, sessionID] { Q_EMIT inputSubmitted(sessionID); });
    m_terminals.insert(sessionID, view);
    // Initial input is sent only after the process has been started by makeTerminal.
    if (!initialInput.isEmpty())
        terminal->sendInput(initialInput);
    qCDebug(lcSessionProcessManager, "started terminal for session %s cwd=%s",
            qUtf8Printable(uuidText(sessionID)), qUtf8Printable(workingDirectory));
    Q_EMIT terminalsChanged();
    return terminal;
}

SessionTerminal *SessionProcessManager::auxShellView(const QUuid &paneID, const QUuid &sessionID) {
    // The same reuse rule as terminalView, keyed by pane id.
    if (QObject *running = m_auxShells.value(paneID))
        return m_views.value(running, nullptr);
    const Session *session = m_context.find<Session>(sessionID);
    if (!session) {
        qCDebug(lcSessionProcessManager, "no session %s for a shell", qUtf8Printable(uuidText(sessionID)));
        return nullptr;
    }
    SessionTerminal *terminal = makeTerminal(
        SessionLaunchCommand::auxShellLaunch(session->workingDirectory(), SessionLaunchCommand::loginShell(),
                                             QProcessEnvironment::systemEnvironment()));
    if (!terminal)
        return nullptr;
    QObject *view = terminal->object();
    onExit(view, [this, paneID, view] { handleAuxExit(paneID, view); });
    // Both maps are filled here; terminateAux and handleAuxExit each clear both.
    m_auxShells.insert(paneID, view);
    m_auxShellSession.insert(paneID, sessionID);
    qCDebug(lcSessionProcessManager, "started aux shell pane %s for session %s",
            qUtf8Printable(uuidText(paneID)), qUtf8Printable(uuidText(sessionID)));
    Q_EMIT auxShellsChanged();
    return terminal;
}

void SessionProcessManager::handleProcessExit(const QUuid &sessionID, QObject *view) {
    // This also covers a newer terminal started for the session after a terminate: its view
    // differs, so the old exit is ignored.
    if (m_terminals.value(sessionID) != view)
        return; // stopped on request in the meantime
    m_terminals.remove(sessionID);
    m_selfExitedSessions.insert(sessionID);
    qCDebug(lcSessionProcessManager, "session %s process exited on its own",
            qUtf8Printable(uuidText(sessionID)));
    // A window that shows the view keeps it (and its last screen); otherwise it goes now.
    SessionTerminal *terminal = m_views.take(view);
    if (terminal && !terminal->isShown())
        view->deleteLater();
    Q_EMIT terminalsChanged();
    Q_EMIT selfExitedSessionsChanged();
}

void SessionProcessManager::handleAuxExit(const QUuid &paneID, QObject *view) {
    // A stale exit, after terminateAux or for a replaced view, changes nothing.
    if (m_auxShells.value(paneID) != view)
        return;
    m_auxShells.remove(paneID);
    m_auxShellSession.remove(paneID);
    m_exitedAuxPanes.insert(paneID);
    qCDebug(lcSessionProcessManager, "aux shell pane %s exited on its own", qUtf8Printable(uuidText(paneID)));
    SessionTerminal *terminal = m_views.take(view);
    if (terminal && !terminal->isShown())
        view->deleteLater();
    Q_EMIT auxShellsChanged();
    Q_EMIT exitedAuxPanesChanged();
}

void SessionProcessManager::terminate(const QUuid &sessionID) {
    if (m_selfExitedSessions.remove(sessionID))
        Q_EMIT selfExitedSessionsChanged();
    // The keys are copied first because terminateAux edits m_auxShellSession. A session's panes
    // are stopped before its main terminal.
    const QList<QUuid> panes = m_auxShellSession.keys(sessionID);
    for (const QUuid &pane : panes)
        terminateAux(pane);
    // take() removes the entry before stop, so an exit handler that is already queued finds no
    // match and does nothing.
    if (QObject *view = m_terminals.take(sessionID)) {
        Q_EMIT terminalsChanged();
        stop(view, uuidText(sessionID));
    }
}

void SessionProcessManager::terminateAux(const QUuid &paneID) {
    if (m_exitedAuxPanes.remove(paneID))
        Q_EMIT exitedAuxPanesChanged();
    m_auxShellSession.remove(paneID);
    if (QObject *view = m_auxShells.take(paneID)) {
        Q_EMIT auxShellsChanged();
        stop(view, uuidText(paneID));
    }
}

void SessionProcessManager::terminateAll() {
    // The maps are emptied before any stop, so exit handlers that run later find nothing. Each
    // signal is emitted at most once, at the end.
    const QHash<QUuid, QObject *> aux = std::exchange(m_auxShells, {});
    m_auxShellSession.clear();
    const bool hadExitedPanes = !m_exitedAuxPanes.isEmpty();
    m_exitedAuxPanes.clear();
    for (auto it = aux.constBegin(); it != aux.constEnd(); ++it)
        stop(it.value(), uuidText(it.key()));
    const QHash<QUuid, QObject *> mains = std::exchange(m_terminals, {});
    for (auto it = mains.constBegin(); it != mains.constEnd(); ++it)
        stop(it.value(), uuidText(it.key()));
    if (!aux.isEmpty())
        Q_EMIT auxShellsChanged();
    if (hadExitedPanes)
        Q_EMIT exitedAuxPanesChanged();
    if (!mains.isEmpty())
        Q_EMIT terminalsChanged();
}

void SessionProcessManager::stop(QObject *view, const QString &label) {
    SessionTerminal *terminal = m_views.value(view, nullptr);
    // Views registered through registerTerminal are not in m_views, so they are only forgotten
    // here.
    if (!terminal)
        return; // a placeholder without a process
    terminal->detach();
    ProcessExitWatch *watch = watchOf(view);
    if (watch)
        QObject::disconnect(watch, nullptr, this, nullptr);
    if (!watch || watch->hasExited()) {
        // The process has already ended or was never watched, so there is nothing to wait for and
        // the view is deleted now.
        m_views.remove(view);
        view->deleteLater();
        return;
    }
    // Closing the terminal's side of the pseudo-terminal would hang the child up; the same
    // signal goes straight to it here, followed by SIGTERM.
    watch->sendSignal(SIGHUP);
    watch->sendSignal(SIGTERM);
    Stopping stopping;
    stopping.terminal = terminal;
    stopping.object = view;
    stopping.watch = watch;
    stopping.label = label;
    stopping.since.start();
    // The timers look the entry up by serial, not by view. A timer whose stop has already finished
    // therefore finds nothing and returns.
    stopping.serial = ++m_stopSerial;
    const quint64 serial = stopping.serial;
    m_stopping.push_back(stopping);
    connect(watch, &ProcessExitWatch::exited, this, [this, view] { finishStopping(view); });
    // After m_killDelayMs the first firing sends SIGKILL. A second firing, m_giveUpDelayMs later,
    // gives up.
    QTimer::singleShot(m_killDelayMs, this, [this, serial] { stopTimerFired(serial); });
}

void SessionProcessManager::stopTimerFired(quint64 serial) {
    auto it = std::find_if(m_stopping.begin(), m_stopping.end(),
                           [serial](const Stopping &s) { return s.serial == serial; });
    if (it == m_stopping.end())
        return;
    const int pid = static_cast<int>(it->watch->pid());
    if (!it->killed) {
        it->killed = true;
        it->watch->sendSignal(SIGKILL);
        qCDebug(lcSessionProcessManager, "SIGKILL session %s pid=%d", qUtf8Printable(it->label), pid);
        QTimer::singleShot(m_giveUpDelayMs, this, [this, serial] { stopTimerFired(serial); });
        return;
    }
    // The view stays: destroying it would wait for the process on the GUI thread.
    qCCritical(lcSessionProcessManager, "reap gave up: process unkillable pid=%d", pid);
    // Only the entry goes; a later exit still reaches finishStopping through the connection made
    // in stop.
    m_stopping.erase(it);
}

void SessionProcessManager::finishStopping(QObject *view) {
    // Every entry for this view is removed; an empty m_stopping is what waitForTerminations waits
    // for.
    m_stopping.erase(std::remove_if(m_stopping.begin(), m_stopping.end(),
                                    [view](const Stopping &s) { return s.object == view; }),
                     m_stopping.end());
    // The process has ended; its process object reaps it when the view goes.
    m_views.remove(view);
    view->deleteLater();
}

bool SessionProcessManager::waitForTerminations(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Events are handled in waits of at most 20 ms, skipping user input, until every stop has
    // finished or the deadline passes.
    while (!m_stopping.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents,
                                        20);
    // Let the deferred deletions run, so the process objects reap what has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An entry erased by stopTimerFired's give-up also counts as finished here.
    return m_stopping.empty();
}

std::optional<QUuid> SessionProcessManager::focusedPaneID(const QUuid &sessionID) const {
    // An unknown session gives a null view and so a null terminal. The main terminal is checked
    // before any pane.
    if (SessionTerminal *main = m_views.value(m_terminals.value(sessionID), nullptr);
        main && main->hasKeyboardFocus())
        return sessionID;
    for (auto it = m_auxShellSession.constBegin(); it != m_auxShellSession.constEnd(); ++it) {
        if (it.value() != sessionID)
            continue;
        // Among the session's panes, the first focused one in hash iteration order is returned.
        if (SessionTerminal *aux = m_views.value(m_auxShells.value(it.key()), nullptr);
            aux && aux->hasKeyboardFocus())
            return it.key();
    }
    return std::nullopt;
}

bool SessionProcessManager::focusWindow(const QUuid &sessionID) {
    SessionTerminal *terminal = m_views.value(m_terminals.value(sessionID), nullptr);
    // Only a terminal shown in its own window can be raised; otherwise false.
    if (!terminal || !terminal->isInWindow())
        return false;
    return terminal->bringWindowToFront();
}

void SessionProcessManager::arrangeWindowsInGrid() {
    QList<QUuid> ids = m_terminals.keys();
    // Sorting by the id's text gives the same grid order on every call, independent of hash order.
    std::sort(ids.begin(), ids.end(),
              [](const QUuid &a, const QUuid &b) { return uuidText(a) < uuidText(b); });
    QList<SessionTerminal *> inWindows;
    for (const QUuid &id : ids) {
        SessionTerminal *terminal = m_views.value(m_terminals.value(id), nullptr);
        if (terminal && terminal->isInWindow())
            inWindows << terminal;
    }
    if (inWindows.isEmpty() || !m_factory.mainScreenArea)
        return;
    const std::optional<QRect> area = m_factory.mainScreenArea();
    if (!area)
        return;
    // Three windows get WindowGridLayout::frames(3, area). The loop stops at whichever list is
    // shorter.
    const QVector<QRect> frames = WindowGridLayout::frames(static_cast<int>(inWindows.size()), *area);
    for (int i = 0; i < frames.size() && i < inWindows.size(); ++i) {
        inWindows[i]->setWindowFrame(frames[i]);
        inWindows[i]->bringWindowToFront();
    }
}

void SessionProcessManager::pushAppearance() {
    // Only views still in m_terminals or m_auxShells are updated. A view that a window kept after
    // its process exited is no longer in either map.
    for (auto *map : {&m_terminals, &m_auxShells}) {
        for (QObject *view : std::as_const(*map)) {
            if (SessionTerminal *terminal = m_views.value(view, nullptr))
                terminal->applyAppearance(m_appearance);
        }
    }
    Q_EMIT appearanceChanged();
}

void SessionProcessManager::applyMonospaceFont(const QString &family, double size) {
    m_appearance.fontFamily = family;
    m_appearance.fontSize = size;
    pushAppearance();
}

void SessionProcessManager::applyTerminalColors(quint32 foreground, quint32 background) {
    // Only the low 24 bits are kept: 0xFF112233 becomes 0x112233.
    m_appearance.foreground = foreground & 0xFFFFFFu;
    m_appearance.background = background & 0xFFFFFFu;
    pushAppearance();
}

void SessionProcessManager::applyTerminalPalette(const QVector<quint32> &palette) {
    m_appearance.palette = palette;
    pushAppearance();
}

void SessionProcessManager::applyDimUnfocused(bool on) {
    // An unchanged value emits nothing. A change is only signalled, not pushed to the terminals.
    if (m_appearance.dimUnfocused == on)
        return;
    m_appearance.dimUnfocused = on;
    Q_EMIT appearanceChanged();
}

void SessionProcessManager::registerTerminal(const QUuid &sessionID, QObject *terminal) {
    // insert() replaces any view already registered for the id. stop later finds no terminal for
    // such a view in m_views.
    m_terminals.insert(sessionID, terminal);
    Q_EMIT terminalsChanged();
}

void SessionProcessManager::unregisterTerminal(const QUuid &sessionID) {
    // Emits only when an entry was actually removed.
    if (m_terminals.remove(sessionID) > 0)
        Q_EMIT terminalsChanged();
}

} // namespace Brindlewick
