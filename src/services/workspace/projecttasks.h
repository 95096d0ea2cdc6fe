#pragma once

#include "services/workspace/taskreorder.h"

#include <QString>
#include <QUuid>

#include <vector>

namespace Brindlewick {

class ModelContext;
class TaskItem;

// A project's task list in the store: the list in its shown order and the user's changes to it.
// Each change is saved at once; a failed save rolls the context back (the change is undone) and is
// logged under "TaskSection". GUI thread (the store's main context).
class ProjectTasks final {
public:
    ProjectTasks(ModelContext &context, const QUuid &projectID);

    // The project's tasks by `order`, ties by `createdAt`; empty when the project is gone.
    std::vector<TaskItem *> tasks() const;
    // Adds an open task after the last one; false when the title is empty after trimming, the
    // project is gone or the save failed.
    bool add(const QString &typed);
    bool setDone(TaskItem *task, bool done);
    // Exchanges the order of the row at `index` with its neighbour; false when there is none.
    bool move(qint64 index, TaskReorder::Direction direction);
    bool remove(TaskItem *task);

private:
    bool save();

    ModelContext &m_context;
    QUuid m_projectID;
};

} // namespace Brindlewick
