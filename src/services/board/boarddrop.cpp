/*
 * Moves dropped sessions onto a column and saves the context once for the whole drop. It skips
 * payloads that are not UUIDs, name no session, or already sit in the target column.
 */
#include "services/board/boarddrop.h"

#include "base/logging.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"

namespace Brindlewick {

int BoardDrop::move(const QStringList &payloads, SessionColumn to, const QDateTime &at,
                    ModelContext &context) {
    int moved = 0;
    for (const QString &payload : payloads) {
        const std::optional<QUuid> id = parseUuid(payload);
        if (!id) {
            qCDebug(lcBoardDrop, "ignored drop: payload is not a UUID");
            continue;
        }
        // The main context holds every object in memory, so a lookup cannot fail; it finds one or none.
        Session *session = context.find<Session>(*id);
        if (!session) {
            qCDebug(lcBoardDrop, "ignored drop: no session for payload");
            continue;
        }
        // Sessions already in the column are not counted, so a drop of only such cards saves
        // nothing.
        if (session->column() == to)
            continue;
        session->setColumnRaw(rawValue(to));
        session->setLastActivityAt(at);
        ++moved;
    }
    if (moved > 0) {
        // A failed save is logged but not undone; the return value still counts the moves.
        if (auto saved = context.save(); !saved)
            qCCritical(lcBoardDrop, "drop save failed: %s", qUtf8Printable(saved.error().description));
    }
    return moved;
}

} // namespace Brindlewick
