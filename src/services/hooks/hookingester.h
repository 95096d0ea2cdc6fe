#pragma once

// Applies one accepted hook event to the stored Session its card names: column, activity time,
// prompt and response snippets, custom title and Claude Code's session id, then saves. The only
// writer of those hook-driven fields. GUI thread, main store context.

#include "services/hooks/hookevent.h"

#include <optional>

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

    // The column an event moves a session in `current` to; none when the event leaves the column
    // and the activity time alone. Most events go where their request says; these do not:
    // - "SessionEnd" only takes a working card to idle (a card waiting for the user keeps waiting);
    // - an "idle_prompt" Notification comes a minute after every Stop, so it only moves a working
    //   card (whose Stop was missed) to attention;
    // - any other Notification finds the card already in attention when PermissionRequest or Stop
    //   came first, and then changes nothing.
    static std::optional<SessionColumn> targetColumn(const HookEvent &event, SessionColumn current);

    // The session the event's card names; none (logged) when the card is not a UUID or names no
    // session.
    static Session *session(const HookEvent &event, ModelContext &context);
    // Applies the event to its session. Stale events and failed saves are logged; a failed save is
    // rolled back.
    static IngestOutcome ingest(Session &session, const HookEvent &event, ModelContext &context);
};

} // namespace Brindlewick
