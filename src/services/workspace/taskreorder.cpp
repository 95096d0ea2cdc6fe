/*
 * Computes which two indices a one-step task move swaps.
 */
#include "services/workspace/taskreorder.h"

namespace Brindlewick {

std::optional<std::pair<qint64, qint64>> TaskReorder::swapTargets(qint64 count, qint64 index,
                                                                  Direction direction) {
    // A count of zero or less rejects every index.
    if (index < 0 || index >= count)
        return std::nullopt;
    if (direction == Direction::up) {
        if (index == 0)
            return std::nullopt;
        return std::pair{index, index - 1};
    }
    if (index == count - 1)
        return std::nullopt;
    return std::pair{index, index + 1};
}

} // namespace Brindlewick
