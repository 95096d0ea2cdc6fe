#pragma once

// The order in which the "next session needing a look" command visits the attention column:
// longest waiting first, so that nobody's question is left behind a stream of newer ones. Pure;
// GUI thread (it reads sessions).

#include <QUuid>

#include <optional>
#include <vector>

namespace Brindlewick {

class Session;

struct AttentionQueue {
    // The sessions in attention, longest waiting first (the attention column's order reversed).
    static std::vector<Session *> longestWaitingFirst(const std::vector<Session *> &sessions);
    // The session to bring forward now: the one after `current` in that order (wrapping round), or
    // the longest waiting when `current` is none or no longer waits. None when nothing waits.
    static Session *next(const std::vector<Session *> &sessions, const std::optional<QUuid> &current);
};

} // namespace Brindlewick
