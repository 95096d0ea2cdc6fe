/*
 * Filters git's worktree list down to the non-bare worktrees strictly below the project's folder
 * under the worktrees root. Paths on both sides are compared only after ProjectMatcher::normalize.
 */
#include "services/git/orphanworktreefinder.h"

#include "models/uuidtext.h"
#include "services/projects/projectmatcher.h"

#include <QSet>

namespace Brindlewick {

// Fallbacks: head abc1234def with no branch gives "detached @ abc1234"; a path ending in '/' has
// an empty last part, so the whole path is used.
QString OrphanWorktree::displayLabel() const {
    if (branch && !branch->isEmpty())
        return *branch;
    if (head && !head->isEmpty())
        return QStringLiteral("detached @ ") + head->left(7);
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return last.isEmpty() ? path : last;
}

std::vector<OrphanWorktree> OrphanWorktreeFinder::find(const std::vector<WorktreeListEntry> &entries,
                                                       const QString &worktreesRoot, const QUuid &projectID,
                                                       const QStringList &activeWorkingDirectories) {
    const QString projectDir =
        ProjectMatcher::normalize(worktreesRoot + QLatin1Char('/') + uuidText(projectID));
    QSet<QString> active;
    for (const QString &dir : activeWorkingDirectories)
        active.insert(ProjectMatcher::normalize(dir));
    std::vector<OrphanWorktree> result;
    QSet<QString> seen;
    for (const WorktreeListEntry &e : entries) {
        if (e.isBare)
            continue;
        const QString path = ProjectMatcher::normalize(e.path);
        // Requiring the folder plus a slash as the prefix excludes the project folder itself and
        // siblings such as <id>x; an empty normalised project folder matches nothing.
        if (path.isEmpty() || projectDir.isEmpty() || path == projectDir ||
            !path.startsWith(projectDir + QLatin1Char('/')))
            continue;
        if (active.contains(path) || seen.contains(path))
            continue;
        seen.insert(path);
        result.push_back({path, e.branch, e.head, e.isLocked});
    }
    return result;
}

} // namespace Brindlewick
