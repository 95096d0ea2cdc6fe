/*
 * Creates a session's worktree in two steps: the parent folder <root>/<project> is made first
 * (mode 0700 for onDisk), then git adds the worktree on the plan's new branch. A failed add
 * removes whatever is at the plan's path, and the parent if it is now empty, so a later attempt
 * starts clean. Errors carry a localised description and a case name.
 */
#include "services/git/worktreeprovisioner.h"

#include "base/localization.h"
#include "persistence/appsupportpaths.h"
#include "services/git/gitservice.h"

#include <QDir>
#include <QFileInfo>

namespace Brindlewick {

QString WorktreeProvisionError::description() const {
    if (kind == Kind::directoryCreationFailed)
        return L("worktree 用ディレクトリを作成できませんでした。");
    return L("worktree の作成に失敗しました。git リポジトリか、ディスク状態を確認してください。");
}

QString WorktreeProvisionError::caseName() const {
    return kind == Kind::directoryCreationFailed ? QStringLiteral("directoryCreationFailed")
                                                 : QStringLiteral("gitAddFailed");
}

WorktreeProvisioner::WorktreeProvisioner(CreateDirectory createDirectory)
    : m_createDirectory(std::move(createDirectory)) {}

WorktreeProvisioner WorktreeProvisioner::onDisk() {
    return WorktreeProvisioner([](const QString &path) { return AppSupportPaths::makePath(path, 0700); });
}

Result<WorktreePlan, WorktreeProvisionError> WorktreeProvisioner::provision(const WorktreePlan &plan,
                                                                            const QString &projectRoot,
                                                                            const GitService &git) const {
    const QString parent = QFileInfo(plan.path).path();
    if (!m_createDirectory(parent))
        return WorktreeProvisionError{WorktreeProvisionError::Kind::directoryCreationFailed};
    // addWorktree refuses a name that fails the branch rule without running git.
    if (!git.addWorktree(projectRoot, plan.branch, plan.path)) {
        // Runs after any add failure, including a rejected branch name for which git never ran.
        removeLeafAndEmptyParent(plan.path);
        return WorktreeProvisionError{WorktreeProvisionError::Kind::gitAddFailed};
    }
    return plan;
}

void WorktreeProvisioner::removeLeafAndEmptyParent(const QString &path) {
    QDir(path).removeRecursively();
    const QString parent = QFileInfo(path).path();
    QDir dir(parent);
    // Hidden and system entries are counted, so a parent that holds another session's worktree or
    // any dotfile stays.
    if (dir.exists() &&
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        dir.rmdir(parent);
}

void WorktreeProvisioner::discard(const WorktreePlan &plan, const QString &projectRoot,
                                  const GitService &git) {
    // The removal's result is not reported to the caller.
    git.removeWorktree(projectRoot, plan.path);
}

} // namespace Brindlewick
