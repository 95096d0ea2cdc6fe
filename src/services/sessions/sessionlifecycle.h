#pragma once

#include <QString>
#include <QUuid>

#include <functional>

namespace Brindlewick {

class ModelContext;
class SessionProcessManager;

// The only way a session is deleted: its processes end, its record goes, and its worktree is
// cleaned up. GUI thread.
class SessionLifecycle {
public:
    // Removes a session's worktree after its record is gone (repository root, worktree path). It
    // runs one turn of the event loop after teardown and may ask the user; the application passes
    // the git-backed one.
    using WorktreeCleanup = std::function<void(const QString &repositoryRoot, const QString &worktreePath)>;

    SessionLifecycle(ModelContext &context, SessionProcessManager &processes, WorktreeCleanup cleanup);

    // Stops the session's processes, deletes its record and, for a session in a worktree of its
    // own, schedules the worktree's clean-up. A failed save leaves record and worktree in place.
    void teardown(const QUuid &id);

private:
    ModelContext &m_context;
    SessionProcessManager &m_processes;
    WorktreeCleanup m_cleanup;
};

} // namespace Brindlewick
