/*
 * Moves sessions from the working column to idle once no process runs for them. There are two
 * paths: releaseStranded, called directly, and processesEnded, driven by the process manager's
 * signal. Both go through release, which stamps the last activity, saves, rolls back on failure
 * and records the move in the app model with its cause. m_handledExits holds the set of exits seen
 * last time, so each exit is acted on once.
 */
#include "services/sessions/workingsessionrelease.h"

#include "base/logging.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"

namespace Brindlewick {

WorkingSessionRelease::WorkingSessionRelease(ModelContext &context, SessionProcessManager &processes,
                                             AppModel &appModel, Clock clock, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_processes(processes)
    , m_appModel(appModel)
    , m_clock(clock ? std::move(clock) : Clock(&storeNow)) {
    // A null clock is replaced by storeNow.
    connect(&m_processes, &SessionProcessManager::selfExitedSessionsChanged, this,
            &WorkingSessionRelease::processesEnded);
}

int WorkingSessionRelease::releaseStranded() {
    int moved = 0;
    // Every stored session is checked; release skips those not in working, so only working
    // sessions without a terminal are counted.
    for (Session *session : m_context.fetch<Session>()) {
        if (!m_processes.hasTerminal(session->id()) && release(*session, AppModel::launchCause()))
            ++moved;
    }
    return moved;
}

void WorkingSessionRelease::processesEnded() {
    const QSet<QUuid> &exited = m_processes.selfExitedSessions();
    for (const QUuid &id : exited) {
        if (m_handledExits.contains(id))
            continue;
        // A session whose process was started again and ended again is handled again.
        if (Session *session = m_context.find<Session>(id))
            release(*session, AppModel::processEndedCause());
    }
    // Replaced, not merged: an id that drops out of the manager's set is forgotten, so its next
    // exit counts again.
    m_handledExits = exited;
}

bool WorkingSessionRelease::release(Session &session, const QString &cause) {
    if (session.column() != SessionColumn::working)
        return false;
    // One moment serves both the stamp and the recorded move, so the two agree.
    const QDateTime now = m_clock();
    session.setColumnRaw(rawValue(SessionColumn::idle));
    // The stamp also makes a hook event from before the end (still on its way) stale.
    if (!session.lastActivityAt() || *session.lastActivityAt() < now)
        session.setLastActivityAt(now);
    // The save covers both the column and the stamp; on failure the rollback undoes both and no
    // move is recorded.
    if (auto saved = m_context.save(); !saved) {
        qCCritical(lcSessionProcessManager, "releasing session %s failed: %s",
                   qUtf8Printable(uuidText(session.id())), qUtf8Printable(saved.error().description));
        m_context.rollback();
        return false;
    }
    qCDebug(lcSessionProcessManager, "session %s moved from working to idle (%s)",
            qUtf8Printable(uuidText(session.id())), qUtf8Printable(cause));
    // Recorded only after a successful save, so the app model never lists a move that was not
    // stored.
    m_appModel.recordMove(session.id(), cause, now);
    return true;
}

} // namespace Brindlewick
