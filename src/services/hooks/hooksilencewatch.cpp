/*
 * Tracks, for each running session, whether any hook event has arrived. It sets AppModel's
 * hooks-missing flag when a submitted prompt is not followed by one within the grace time.
 * terminalsChanged keeps one Watch per running terminal, and promptSubmitted schedules at most one
 * pending check per watch. hookLogged marks the watch as seen and clears the flag, and check
 * raises the flag only if nothing arrived in between.
 */
#include "services/hooks/hooksilencewatch.h"

#include "models/uuidtext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"

#include <QTimer>

namespace Brindlewick {

HookSilenceWatch::HookSilenceWatch(SessionProcessManager &processes, AppModel &appModel, QObject *parent)
    : QObject(parent)
    , m_processes(processes)
    , m_appModel(appModel) {
    connect(&m_processes, &SessionProcessManager::terminalsChanged, this,
            &HookSilenceWatch::terminalsChanged);
    connect(&m_processes, &SessionProcessManager::inputSubmitted, this, &HookSilenceWatch::promptSubmitted);
    connect(&m_appModel, &AppModel::hookLogChanged, this, &HookSilenceWatch::hookLogged);
    // Called once here so that terminals already running when the watch is created are tracked
    // too.
    terminalsChanged();
}

void HookSilenceWatch::terminalsChanged() {
    const QHash<QUuid, QObject *> &running = m_processes.terminals();
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        // An ended process (or one replaced by a new start) says nothing about hooks any more.
        if (running.value(it.key()) != it->process.data() || !it->process) {
            // Clearing the flag on removal keeps a stale hint off the card of an ended process.
            m_appModel.setHooksMissing(it.key(), false);
            it = m_watches.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = running.constBegin(); it != running.constEnd(); ++it) {
        if (!m_watches.contains(it.key()))
            m_watches.insert(it.key(), Watch{it.value(), false, false});
    }
}

void HookSilenceWatch::promptSubmitted(const QUuid &sessionID) {
    const auto it = m_watches.find(sessionID);
    // Once a hook has been seen, or a check is already scheduled, later prompts schedule nothing.
    if (it == m_watches.end() || it->hookSeen || it->checkPending)
        return;
    it->checkPending = true;
    // The process captured now lets check() ignore the timer when the session has since restarted
    // with a new terminal.
    QPointer<QObject> process = it->process;
    QTimer::singleShot(m_graceMs, this, [this, sessionID, process] { check(sessionID, process); });
}

void HookSilenceWatch::check(const QUuid &sessionID, QObject *process) {
    const auto it = m_watches.find(sessionID);
    if (it == m_watches.end() || it->process.data() != process)
        return;
    it->checkPending = false;
    if (!it->hookSeen)
        m_appModel.setHooksMissing(sessionID, true);
}

void HookSilenceWatch::hookLogged() {
    // Only the first entry of the log is examined on each change.
    if (m_appModel.hookLog().isEmpty())
        return;
    // Any event for the card counts, applied or not: it shows that the hooks reach the app.
    const std::optional<QUuid> id = parseUuid(m_appModel.hookLog().first().card);
    if (!id)
        return;
    const auto it = m_watches.find(*id);
    if (it == m_watches.end())
        return;
    // hookSeen stays true for the life of this watch, so later prompts in the same process are
    // never checked again.
    it->hookSeen = true;
    m_appModel.setHooksMissing(*id, false);
}

} // namespace Brindlewick
