/*
 * Maintains a project's task list through the shared ModelContext, looking the project up by ID on
 * every call. tasks gives the shown order, and add appends after the highest order value. move
 * swaps the order values of two rows picked by TaskReorder::swapTargets. Every change ends in
 * save, which rolls the whole context back when the store refuses it.
 */
#include "services/workspace/projecttasks.h"

#include "base/logging.h"
#include "models/project.h"
#include "models/taskitem.h"
#include "persistence/modelcontext.h"
#include "services/workspace/taskinput.h"

#include <algorithm>

namespace Brindlewick {

ProjectTasks::ProjectTasks(ModelContext &context, const QUuid &projectID)
    : m_context(context)
    , m_projectID(projectID) {}

std::vector<TaskItem *> ProjectTasks::tasks() const {
    const Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return {};
    std::vector<TaskItem *> list = m_context.tasksOf(project);
    std::stable_sort(list.begin(), list.end(), [](const TaskItem *a, const TaskItem *b) {
        if (a->order() != b->order())
            return a->order() < b->order();
        // Tasks that share an order value still come out in a fixed sequence, oldest first.
        return a->createdAt() < b->createdAt();
    });
    return list;
}

bool ProjectTasks::add(const QString &typed) {
    // The typed text is sanitised before anything else; nullopt means there is nothing to add.
    const std::optional<QString> title = TaskInput::sanitized(typed);
    Project *project = m_context.find<Project>(m_projectID);
    if (!title || !project)
        return false;
    const std::vector<TaskItem *> list = m_context.tasksOf(project);
    // The new order is one above the current maximum, not the task count. With orders 0, 4 and 2
    // the new task gets 5; an empty list starts at 0. Gaps left by removals stay.
    qint64 order = 0;
    if (!list.empty())
        order =
            (*std::max_element(list.begin(), list.end(),
                               [](const TaskItem *a, const TaskItem *b) { return a->order() < b->order(); }))
                ->order() +
            1;
    m_context.insert(std::make_unique<TaskItem>(*title, false, order, project));
    return save();
}

bool ProjectTasks::setDone(TaskItem *task, bool done) {
    task->setIsDone(done);
    return save();
}

bool ProjectTasks::move(qint64 index, TaskReorder::Direction direction) {
    // The list comes from tasks(), so index counts rows as the user sees them. swapTargets returns
    // the two row positions, or nothing when no neighbour lies in that direction.
    const std::vector<TaskItem *> list = tasks();
    const auto targets = TaskReorder::swapTargets(qint64(list.size()), index, direction);
    if (!targets)
        return false;
    TaskItem *moved = list[size_t(targets->first)];
    TaskItem *other = list[size_t(targets->second)];
    const qint64 a = moved->order();
    const qint64 b = other->order();
    // The order values are exchanged, not the rows: rows with orders 3 and 7 end up with 7 and 3,
    // and the next tasks() call shows them swapped.
    moved->setOrder(b);
    other->setOrder(a);
    return save();
}

bool ProjectTasks::remove(TaskItem *task) {
    m_context.remove(task);
    return save();
}

bool ProjectTasks::save() {
    if (const auto saved = m_context.save(); !saved) {
        // Unlike a memo edit, a failed task change is undone in the context as well, so the shown
        // list again matches the store.
        m_context.rollback();
        qCCritical(lcTaskSection, "タスクの保存に失敗: %s", qUtf8Printable(saved.error().description));
        return false;
    }
    return true;
}

} // namespace Brindlewick
