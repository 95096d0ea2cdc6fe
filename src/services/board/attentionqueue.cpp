/*
 * Builds the attention queue by reversing the board's attention order, and steps through it one
 * session at a time, wrapping from the last back to the first.
 */
#include "services/board/attentionqueue.h"

#include "models/session.h"
#include "services/board/boardorder.h"

#include <algorithm>

namespace Brindlewick {

std::vector<Session *> AttentionQueue::longestWaitingFirst(const std::vector<Session *> &sessions) {
    std::vector<Session *> waiting;
    std::copy_if(sessions.begin(), sessions.end(), std::back_inserter(waiting),
                 [](const Session *s) { return s->column() == SessionColumn::attention; });
    waiting = BoardOrder::attentionNewestFirst(std::move(waiting));
    // Reversing newest first gives oldest first, with ties kept in the board's tie order,
    // reversed.
    std::reverse(waiting.begin(), waiting.end());
    return waiting;
}

Session *AttentionQueue::next(const std::vector<Session *> &sessions, const std::optional<QUuid> &current) {
    const std::vector<Session *> waiting = longestWaitingFirst(sessions);
    if (waiting.empty())
        return nullptr;
    if (current) {
        const auto at = std::find_if(waiting.begin(), waiting.end(),
                                     [&current](const Session *s) { return s->id() == *current; });
        if (at != waiting.end())
            return std::next(at) == waiting.end() ? waiting.front() : *std::next(at);
    }
    return waiting.front();
}

} // namespace Brindlewick
