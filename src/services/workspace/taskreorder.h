#pragma once

#include "services/projects/projectreorder.h"

#include <QtGlobal>

#include <optional>
#include <utility>

namespace Brindlewick {

// Which two rows of the task list a one-step move exchanges. Pure; any thread.
struct TaskReorder {
    // The same direction as the sidebar's project moves: up is towards index 0.
    using Direction = ProjectReorder::Direction;

    // The moved row first, then its neighbour in `direction`; none when `index` is out of range or
    // the row is already at that end.
    static std::optional<std::pair<qint64, qint64>> swapTargets(qint64 count, qint64 index,
                                                                Direction direction);
};

} // namespace Brindlewick
