/*
 * Decides what an accepted hook event does to its session and writes it. session() resolves the
 * card. ingest() then drops events older than lastActivityAt, moves the column through
 * targetColumn() and copies snippet, title and session id only when they differ. It makes one
 * save, and only when some field changed.
 */
#include "services/hooks/hookingester.h"

#include "base/logging.h"
#include "models/session.h"
#include "persistence/modelcontext.h"

namespace Brindlewick {

std::optional<SessionColumn> HookIngester::targetColumn(const HookEvent &event, SessionColumn current) {
    const std::optional<QString> &name = event.detail.eventName;
    // Events whose payload gave no name, including bodies that did not parse, go to the requested
    // column.
    if (!name)
        return event.column;
    if (*name == QLatin1String("SessionEnd"))
        return current == SessionColumn::working ? std::optional(SessionColumn::idle) : std::nullopt;
    if (*name == QLatin1String("Notification")) {
        if (event.detail.notificationType == QLatin1String("idle_prompt"))
            return current == SessionColumn::working ? std::optional(SessionColumn::attention) : std::nullopt;
        // A Notification of any other type goes to the requested column unless the card is already
        // in attention.
        if (current == SessionColumn::attention)
            return std::nullopt;
    }
    return event.column;
}

Session *HookIngester::session(const HookEvent &event, ModelContext &context) {
    // The card has passed the server's check (letters, digits, "-", "_"), so it may be logged.
    if (!event.sessionID) {
        qCDebug(lcHookIngester, "ignored hook: card is not a UUID card=%s", qUtf8Printable(event.card));
        return nullptr;
    }
    Session *session = context.find<Session>(*event.sessionID);
    if (!session)
        qCDebug(lcHookIngester, "ignored hook: no session for card=%s", qUtf8Printable(event.card));
    return session;
}

IngestOutcome HookIngester::ingest(Session &session, const HookEvent &event, ModelContext &context) {
    const QDateTime &at = event.at;
    const HookEventDetail &detail = event.detail;
    const std::optional<QDateTime> last = session.lastActivityAt();
    // Only strictly older events are stale; two events with equal times both apply.
    if (last && at < *last) {
        qCDebug(lcHookIngester, "ignored stale hook: at < lastActivityAt card=%s",
                qUtf8Printable(event.card));
        return IngestOutcome::stale;
    }

    bool changed = false;
    // With no target, column and activity time stay, but the prompt, response, title and id
    // updates below still run.
    if (const std::optional<SessionColumn> target = targetColumn(event, session.column())) {
        const bool columnChanged = session.column() != *target;
        if (columnChanged)
            session.setColumnRaw(rawValue(*target));
        // The time is refreshed on a move, on the first event, or after at least 2000 ms. Last
        // activity at 12.000 s and an event at 13.500 s in the same column give 1500 ms, so
        // nothing changes here.
        if (columnChanged || !last || last->msecsTo(at) >= activityResolutionMs) {
            session.setLastActivityAt(at);
            changed = true;
        }
    }
    const std::optional<QString> &prompt = detail.promptSnippet;
    // A prompt is taken when it differs, or when a reply is already shown, so resending the same
    // prompt after a reply starts a new turn.
    if (prompt && (!session.lastPrompt() || *session.lastPrompt() != *prompt || session.lastResponse())) {
        // A new turn: the reply shown so far belongs to the previous prompt.
        session.setLastPrompt(prompt);
        session.setLastResponse(std::nullopt);
        changed = true;
    }
    // This runs after the clearing above, so a payload with both a prompt and a response keeps the
    // response.
    if (detail.responseSnippet && session.lastResponse() != detail.responseSnippet) {
        session.setLastResponse(detail.responseSnippet);
        changed = true;
    }
    const std::optional<QString> &title = detail.customTitle;
    // An empty custom title never replaces the stored one.
    if (title && !title->isEmpty() && *title != session.title()) {
        session.setTitle(*title);
        changed = true;
    }
    // An absent id in the payload never clears a stored one.
    if (detail.claudeSessionID && session.claudeSessionID() != detail.claudeSessionID) {
        session.setClaudeSessionID(detail.claudeSessionID);
        changed = true;
    }
    if (!changed)
        return IngestOutcome::unchanged;

    // Every change made above is saved together or rolled back together.
    if (auto saved = context.save(); !saved) {
        qCCritical(lcHookIngester, "hook ingest save failed: %s", qUtf8Printable(saved.error().description));
        // Leaving the unsaved change in the context would show a state the store does not hold and
        // let the next unrelated save write it after all.
        context.rollback();
        return IngestOutcome::saveFailed;
    }
    return IngestOutcome::applied;
}

} // namespace Brindlewick
