/*
 * Removes a worktree in two chained background steps: git status in the worktree, then worktree
 * remove in the repository root, with each result handled on the context's thread through
 * runInBackground. Between the two steps the user is asked before any forced removal. The outcome
 * goes to done, if it is given, as removed, kept or failed, and planOrphanDeletion maps that
 * outcome to the orphan list's next step.
 */
#include "services/git/worktreecleanup.h"

#include "base/backgroundtask.h"
#include "base/localization.h"
#include "base/logging.h"

namespace Brindlewick {

void WorktreeCleanup::run(const QString &repositoryRoot, const QString &worktreePath, Git git,
                          WorktreeCleanupPrompt prompt, std::function<bool()> isTerminating, QObject *context,
                          std::function<void(WorktreeCleanupOutcome)> done) {
    auto finish = [done](WorktreeCleanupOutcome outcome) {
        if (done)
            done(outcome);
    };
    // When the application is terminating, nothing runs and done is never called.
    if (isTerminating && isTerminating())
        return; // the worktree stays; it shows up as left over later
    runInBackground(
        context,
        [git, worktreePath] {
            return git({QStringLiteral("status"), QStringLiteral("--porcelain"),
                        QStringLiteral("--untracked-files=all")},
                       worktreePath);
        },
        [=](const GitResult &status) {
            QStringList removal{QStringLiteral("worktree"), QStringLiteral("remove")};
            const bool clean = status.exitCode == 0 && status.output.trimmed().isEmpty();
            if (!clean) {
                // Changes, untracked files or a failing git: only the user may throw them away.
                if (!prompt.confirmForceRemove || !prompt.confirmForceRemove(worktreePath)) {
                    qCInfo(lcSessionLifecycle, "%s",
                           qUtf8Printable(L("worktree を保持しました: %@", worktreePath)));
                    finish(WorktreeCleanupOutcome::kept);
                    return;
                }
                removal << QStringLiteral("--force");
            }
            removal << QStringLiteral("--") << worktreePath;
            // The removal runs in the repository root, not in the worktree being removed; git, the
            // removal arguments and the root are copied into the task.
            runInBackground(
                context, [git, removal, repositoryRoot] { return git(removal, repositoryRoot); },
                [=](const GitResult &removed) {
                    if (removed.exitCode == 0) {
                        finish(WorktreeCleanupOutcome::removed);
                        return;
                    }
                    qCCritical(lcSessionLifecycle, "%s",
                               qUtf8Printable(L("worktree の削除に失敗: %@", worktreePath)));
                    // A missing report callback is skipped; the failure is still logged and passed
                    // to done.
                    if (prompt.reportRemovalFailed)
                        prompt.reportRemovalFailed(worktreePath);
                    finish(WorktreeCleanupOutcome::failed);
                });
        });
}

OrphanDeleteEffect WorktreeCleanup::planOrphanDeletion(WorktreeCleanupOutcome outcome,
                                                       bool optedInBranchDelete,
                                                       const std::optional<QString> &branch) {
    switch (outcome) {
    case WorktreeCleanupOutcome::kept:
        return {};
    case WorktreeCleanupOutcome::failed:
        return {OrphanDeleteEffect::Kind::reportFailure, {}};
    case WorktreeCleanupOutcome::removed:
        // A branch deletion is proposed only with the user's opt-in and a non-empty branch name; a
        // detached worktree only triggers a rescan.
        if (optedInBranchDelete && branch && !branch->isEmpty())
            return {OrphanDeleteEffect::Kind::deleteBranch, *branch};
        return {OrphanDeleteEffect::Kind::rescan, {}};
    }
    // Reached only for a value outside the enum's three cases.
    return {};
}

} // namespace Brindlewick
