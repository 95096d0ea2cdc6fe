/*
 * TaskItem keeps a to-do's title, done flag, position, creation time and project in
 * TaskItemValues, which StoredEntity holds as current and last-saved copies for rollback. Setters
 * go through assign, so an unchanged value is ignored and a new one is reported under its
 * attribute name.
 */
#pragma once

#include "models/storedentity.h"

#include <QString>

namespace Brindlewick {

class Project;

// The attributes of a TaskItem, as stored.
struct TaskItemValues {
    QString title;
    bool isDone = false;
    // The constructor takes the order as given, and no uniqueness among a project's items is
    // checked here.
    qint64 order = 0;
    QDateTime createdAt;
    Project *project = nullptr;
    bool operator==(const TaskItemValues &) const = default;
};

// A to-do item of a project.
class TaskItem final : public StoredEntity<TaskItemValues, EntityKind::TaskItem> {
public:
    using StoredEntity::StoredEntity; // (id, values): restores a stored one
    TaskItem(const QString &title, bool isDone, qint64 order, Project *project);

    const QString &title() const { return m_v.title; }
    void setTitle(const QString &v) { assign(m_v.title, v, "title"); }
    bool isDone() const { return m_v.isDone; }
    // Setting isDone to its current value reports nothing, so marking an item done twice records
    // only one change.
    void setIsDone(bool v) { assign(m_v.isDone, v, "isDone"); }
    qint64 order() const { return m_v.order; }
    void setOrder(qint64 v) { assign(m_v.order, v, "order"); }
    const QDateTime &createdAt() const { return m_v.createdAt; }
    void setCreatedAt(const QDateTime &v) { assign(m_v.createdAt, v, "createdAt"); }
    Project *project() const { return m_v.project; }
    void setProject(Project *v) { assign(m_v.project, v, "project"); }
};

} // namespace Brindlewick
