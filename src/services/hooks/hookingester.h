#pragma once

// Applies one accepted hook event to the stored Session its card names: column, activity time,
// prompt and response snippets, custom title and Claude Code's session id, then saves. The only
// writer of those hook-driven fields. GUI thread, main store context.

#include "services/hooks/hookevent.h"

namespace Brindlewick {

class ModelContext;
class Session;

// What became of one hook event.
enum class IngestOutcome {
    applied,     // the session was changed and saved
    stale,       // older than the session's last activity: nothing written
    unchanged,   // nothing new to write
    unknownCard, // the card is not a UUID or names no session
    saveFailed,  // the save failed and the change was rolled back
};

class HookIngester {
public:
    // Events closer together than this, in the same column and with nothing else new, change nothing.
    static constexpr qint64 activityResolutionMs = 2000;

    // The session the event's card names; none (logged) when the card is not a UUID or names no
    // session.
    static Session *session(const HookEvent &event, ModelContext &context);
    // Applies the event to its session. Stale events and failed saves are logged; a failed save is
    // rolled back.
    static IngestOutcome ingest(Session &session, const HookEvent &event, ModelContext &context);
};

} // namespace Brindlewick
