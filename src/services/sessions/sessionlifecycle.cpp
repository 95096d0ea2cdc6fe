/*
 * Tears a session down in a fixed order. Its processes are terminated first. Its record is then
 * removed and saved. The worktree clean-up is scheduled only after that save succeeds.
 */
#include "services/sessions/sessionlifecycle.h"

#include "base/localization.h"
#include "base/logging.h"
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"
#include "services/sessions/sessionprocessmanager.h"

#include <QTimer>

namespace Brindlewick {

SessionLifecycle::SessionLifecycle(ModelContext &context, SessionProcessManager &processes,
                                   WorktreeCleanup cleanup)
    : m_context(context)
    , m_processes(processes)
    , m_cleanup(std::move(cleanup)) {}

void SessionLifecycle::teardown(const QUuid &id) {
    // Runs before the record lookup, so processes are stopped even for an id without a record.
    m_processes.terminate(id);
    Session *session = m_context.find<Session>(id);
    if (!session) {
        qCDebug(lcSessionLifecycle, "teardown: no session %s", qUtf8Printable(uuidText(id)));
        return;
    }
    QString repositoryRoot;
    QString worktreePath;
    // The worktree details are read before remove(), while the session object is still in the
    // context. Only a worktree session that has a project gets a clean-up.
    if (session->isWorktree() && session->project()) {
        repositoryRoot = session->project()->rootPath();
        worktreePath = session->workingDirectory();
    }
    m_context.remove(session);
    // On failure, rollback restores the record and the worktree is not touched. The processes
    // already terminated stay stopped.
    if (auto saved = m_context.save(); !saved) {
        qCCritical(lcSessionLifecycle, "%s",
                   qUtf8Printable(L("セッション削除に失敗: %@", saved.error().description)));
        m_context.rollback();
        return;
    }
    if (worktreePath.isEmpty())
        return;
    if (!m_cleanup) {
        qCWarning(lcSessionLifecycle, "no worktree clean-up installed; %s stays",
                  qUtf8Printable(worktreePath));
        return;
    }
    // The callback, root and path are captured by value, so the deferred call does not read
    // members of this object when it runs.
    QTimer::singleShot(
        0, [cleanup = m_cleanup, repositoryRoot, worktreePath] { cleanup(repositoryRoot, worktreePath); });
}

} // namespace Brindlewick
