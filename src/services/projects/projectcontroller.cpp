/*
 * Registers, renames, recolours, assesses and deletes projects in a ModelContext. Each change is
 * made on the model and then saved. When the save fails, the context is rolled back and an error
 * is returned that carries the store's description. addOrReuseProject matches paths through
 * ProjectMatcher::normalize, so a folder reached through a link or written with a trailing slash
 * finds the project that already has it.
 */
#include "services/projects/projectcontroller.h"

#include "base/localization.h"
#include "base/textsanitizing.h"
#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "persistence/modelcontext.h"
#include "services/git/gitservice.h"
#include "services/projects/projectmatcher.h"

#include <algorithm>
#include <memory>

namespace Brindlewick {

// unresolvableDirectory breaks out of the switch to the shared message below, and any other value
// reaches that message too.
QString ProjectController::AddError::description() const {
    switch (kind) {
    case Kind::fetchFailed:
        return L("既存プロジェクトの読み込みに失敗しました: %@", underlying);
    case Kind::saveFailed:
        return L("プロジェクトの保存に失敗しました: %@", underlying);
    case Kind::unresolvableDirectory:
        break;
    }
    return L("選択されたフォルダのパスを解決できませんでした。別のフォルダを選択してください。");
}

QString ProjectController::EditError::description() const {
    if (kind == Kind::emptyName)
        return L("プロジェクト名を入力してください。");
    // Every kind other than emptyName is reported as a failed save.
    return L("保存に失敗しました: %@", underlying);
}

QString ProjectController::candidateRoot(const QString &folder, const GitService &git) {
    if (const auto root = git.repositoryRoot(folder))
        return *root;
    return folder;
}

Result<ProjectController::AddOutcome, ProjectController::AddError>
ProjectController::addOrReuseProject(const QString &candidate, ModelContext &context) {
    const QString root = ProjectMatcher::normalize(candidate);
    if (root.isEmpty())
        return AddError{AddError::Kind::unresolvableDirectory, {}};
    const std::vector<Project *> projects = context.fetch<Project>();
    if (Project *existing = ProjectMatcher::existingProject(root, projects))
        return AddOutcome{AddOutcome::Kind::reused, existing};
    // A new project goes after the highest sortOrder: orders 0, 3 and 5 give 6, and with no
    // projects it is 0. Gaps between orders are left as they are.
    qint64 order = 0;
    if (!projects.empty())
        order = (*std::max_element(
                     projects.begin(), projects.end(),
                     [](const Project *a, const Project *b) { return a->sortOrder() < b->sortOrder(); }))
                    ->sortOrder() +
                1;
    // The name is the last path component, so "/home/u/app" gives "app". For "/" that component is
    // empty, and the whole root is used instead.
    QString name = root.mid(root.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        name = root;
    Project *project = context.insert(std::make_unique<Project>(root, name, std::nullopt, order));
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        return AddError{AddError::Kind::saveFailed, saved.error().description};
    }
    return AddOutcome{AddOutcome::Kind::added, project};
}

Result<void, ProjectController::EditError>
ProjectController::renameProject(Project *project, const QString &name, ModelContext &context) {
    // The name is trimmed before it is cut to 100 characters, so surrounding blanks do not count
    // towards the limit. A name of only blanks is rejected before the project is touched.
    const QString trimmed = Text::graphemePrefix(name.trimmed(), 100);
    if (trimmed.isEmpty())
        return EditError{EditError::Kind::emptyName, {}};
    project->setDisplayName(trimmed);
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        return EditError{EditError::Kind::saveFailed, saved.error().description};
    }
    return {};
}

Result<void, ProjectController::EditError>
ProjectController::setColorHex(const std::optional<QString> &hex, Project *project, ModelContext &context) {
    // The text is stored without checking it here; nullopt clears the colour.
    project->setColorHex(hex);
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        return EditError{EditError::Kind::saveFailed, saved.error().description};
    }
    return {};
}

ProjectController::DeletionReadiness
ProjectController::deletionReadiness(const Project *project, const ModelContext &context,
                                     const std::function<bool(const QUuid &)> &isSessionLive) {
    DeletionReadiness r;
    const auto sessions = context.sessionsOf(project);
    r.sessionCount = int(sessions.size());
    // A session blocks deletion when it is a worktree, or when the callback is set and reports it
    // live. With an empty callback, only worktrees block.
    r.blockingSessions = int(std::count_if(sessions.begin(), sessions.end(), [&](const Session *s) {
        return s->isWorktree() || (isSessionLive && isSessionLive(s->id()));
    }));
    r.taskCount = int(context.tasksOf(project).size());
    r.noteCount = int(context.notesOf(project).size());
    return r;
}

Result<void, ProjectController::EditError> ProjectController::deleteProject(Project *project,
                                                                            ModelContext &context) {
    // The readiness counts are not consulted here; the caller decides from them before calling.
    context.remove(project);
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        return EditError{EditError::Kind::saveFailed, saved.error().description};
    }
    return {};
}

} // namespace Brindlewick
