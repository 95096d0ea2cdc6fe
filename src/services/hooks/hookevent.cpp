/*
 * Builds an accepted event; parseUuid decides whether the card also yields a session id or none.
 */
#include "services/hooks/hookevent.h"

#include "models/uuidtext.h"

namespace Brindlewick {

HookEvent HookEvent::accepted(QString card, SessionColumn column, QDateTime at, HookEventDetail detail) {
    std::optional<QUuid> sessionID = parseUuid(card);
    return HookEvent{std::move(card), sessionID, column, std::move(at), std::move(detail)};
}

} // namespace Brindlewick
