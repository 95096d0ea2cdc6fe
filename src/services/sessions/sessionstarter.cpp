/*
 * Creates a project's new session record, either at once in the project's root folder or, for a
 * worktree request, after a background task has provisioned a worktree from a per-session plan;
 * the record is then written on the GUI thread by the task's result callback. Each outcome reaches
 * the caller through `done`. A worktree that was made but whose record could not be saved is
 * discarded by a second background task before the failure is reported.
 */
#include "services/sessions/sessionstarter.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/logging.h"
#include "models/project.h"
#include "persistence/modelcontext.h"
#include "services/git/worktreeplan.h"

namespace Brindlewick {

QString SessionStartError::description() const {
    switch (kind) {
    case Kind::worktreeFailed:
        // A worktree failure built without its provisioning error gives an empty description.
        return worktree ? worktree->description() : QString();
    case Kind::saveFailed:
        return L("セッションの保存に失敗しました。");
    case Kind::saveFailedWorktreeRemoved:
        return L("セッションの保存に失敗しました。作成した worktree は撤去しました。");
    }
    return {};
}

SessionStarter::SessionStarter(ModelContext &context, const GitService &git,
                               const WorktreeProvisioner &provisioner, QString worktreesRoot)
    : m_context(context)
    , m_git(git)
    , m_provisioner(provisioner)
    , m_worktreesRoot(std::move(worktreesRoot)) {}

void SessionStarter::start(const Request &request, QObject *requester, Done done) const {
    Project *project = m_context.find<Project>(request.projectID);
    if (!project) {
        // A project that no longer exists is reported as a save failure, since no record can be
        // written for it.
        done(SessionStartError{SessionStartError::Kind::saveFailed, std::nullopt});
        return;
    }
    const QUuid sessionID = QUuid::createUuid();
    // The order is taken now, before any background work, so a worktree session gets the position
    // computed when it was requested.
    const qint64 order = SessionLauncher::nextOrder(m_context.sessionsOf(project));
    if (!request.inWorktree) {
        if (SessionLauncher::createSession(m_context, project, sessionID, project->rootPath(), false,
                                           request.options, order))
            done(sessionID);
        else
            done(SessionStartError{SessionStartError::Kind::saveFailed, std::nullopt});
        return;
    }

    const WorktreePlan plan = WorktreePlan::make(m_worktreesRoot, request.projectID, sessionID);
    const QString root = project->rootPath();
    // The tasks hold copies and the store, not this object: the results may arrive after it went.
    runInBackground(
        requester,
        [plan, root, git = m_git, provisioner = m_provisioner]() -> std::optional<WorktreeProvisionError> {
            const auto provisioned = provisioner.provision(plan, root, git);
            if (provisioned)
                return std::nullopt;
            return provisioned.error();
        },
        [context = &m_context, git = m_git, requester, request, plan, root, sessionID, order,
         done](const std::optional<WorktreeProvisionError> &failure) {
            if (failure) {
                qCCritical(lcProjectDashboard, "worktree 作成に失敗: %s",
                           qUtf8Printable(failure->caseName()));
                done(SessionStartError{SessionStartError::Kind::worktreeFailed, failure});
                return;
            }
            // The project is looked up again rather than captured: it may have been deleted while
            // the worktree was made, and then the worktree is discarded as for a failed save.
            Project *p = context->find<Project>(request.projectID);
            if (p && SessionLauncher::createSession(*context, p, sessionID, plan.path, true, request.options,
                                                    order)) {
                done(sessionID);
                return;
            }
            runInBackground(
                requester,
                [plan, root, git] {
                    // The discard's outcome is not checked; the callback reports the same error
                    // whatever happened.
                    WorktreeProvisioner::discard(plan, root, git);
                    return true;
                },
                [done](bool) {
                    done(SessionStartError{SessionStartError::Kind::saveFailedWorktreeRemoved, std::nullopt});
                });
        });
}

} // namespace Brindlewick
