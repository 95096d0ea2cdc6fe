/*
 * Defines the constructors that build new, unsaved entities of each kind and stamp their creation
 * times with storeNow, and forwards attribute writes to the owning context's recorder.
 */
#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"

namespace Brindlewick {

// An entity with no recorder attached records nothing.
void Entity::didChange(const char *attribute) {
    if (m_recorder)
        m_recorder->recordChange(this, attribute);
}

Project::Project(const QString &rootPath, const QString &displayName, const std::optional<QString> &colorHex,
                 qint64 sortOrder) {
    m_v.rootPath = rootPath;
    m_v.displayName = displayName;
    m_v.colorHex = colorHex;
    m_v.sortOrder = sortOrder;
    // These constructors fill m_v directly instead of calling setters, so no change is recorded
    // while the entity is being built.
    m_v.createdAt = storeNow();
}

Session::Session(const QString &title, const QString &workingDirectory, bool isWorktree, bool skipPermissions,
                 bool remoteControl, qint64 sortOrder, Project *project) {
    m_v.title = title;
    // A new session always starts in the working column, stored as its raw text.
    m_v.columnRaw = rawValue(SessionColumn::working);
    m_v.workingDirectory = workingDirectory;
    m_v.isWorktree = isWorktree;
    m_v.skipPermissions = skipPermissions;
    m_v.remoteControl = remoteControl;
    m_v.sortOrder = sortOrder;
    m_v.createdAt = storeNow();
    m_v.project = project;
}

Note::Note(const QString &title, const QString &body, Project *project) {
    m_v.title = title;
    m_v.body = body;
    m_v.createdAt = storeNow();
    // storeNow is called twice, so createdAt and updatedAt can differ by a millisecond if the
    // clock ticks between the two calls.
    m_v.updatedAt = storeNow();
    m_v.project = project;
}

TaskItem::TaskItem(const QString &title, bool isDone, qint64 order, Project *project) {
    m_v.title = title;
    m_v.isDone = isDone;
    m_v.order = order;
    m_v.createdAt = storeNow();
    m_v.project = project;
}

} // namespace Brindlewick
