#include "services/projects/projectreorder.h"

#include <algorithm>

namespace Brindlewick {

// For example, count 5, moved {1, 3} and destination 4 give the remaining rows [0, 2, 4] and the
// block [1, 3]. Both moved rows are below the gap, so the block is inserted at 4 - 2 = 2, giving
// [0, 2, 1, 3, 4].
std::vector<int> ProjectReorder::reordered(int count, const std::set<int> &moved, int destination) {
    std::vector<int> order;
    std::vector<int> block;
    int below = 0;
    for (int i = 0; i < count; ++i) {
        if (moved.count(i)) {
            block.push_back(i);
            if (i < destination)
                ++below;
        } else {
            order.push_back(i);
        }
    }
    // The clamp keeps an out-of-range destination inside the remaining rows.
    const int at = std::clamp(destination - below, 0, int(order.size()));
    order.insert(order.begin() + at, block.begin(), block.end());
    return order;
}

std::pair<std::set<int>, int> ProjectReorder::oneStep(int count, int index, Direction direction) {
    // Moving down aims at the gap after the next row, hence index + 2. Row 1 of 3 gives
    // destination 3 and the order [0, 2, 1].
    if (direction == Direction::down && index >= 0 && index < count - 1)
        return {{index}, index + 2};
    if (direction == Direction::up && index > 0 && index < count)
        return {{index}, index - 1};
    return {{}, 0};
}

} // namespace Brindlewick
