/*
 * Each step relies on the one before it. Notification and move recording need an applied change
 * that actually moved the column, and the log entry is written for every event.
 */
#include "services/hooks/hookeventrouter.h"

#include "models/project.h"
#include "models/session.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"

namespace Brindlewick {

// projectName stays absent when the session has no project.
HookEventRouter::PreState HookEventRouter::preState(const Session &session) {
    PreState pre{session.id(), session.column(), session.title(), std::nullopt};
    if (const Project *project = session.project())
        pre.projectName = project->displayName();
    return pre;
}

IngestOutcome HookEventRouter::route(const HookEvent &event, ModelContext &context, AppModel &appModel) {
    IngestOutcome outcome = IngestOutcome::unknownCard;
    std::optional<PreState> pre;
    std::optional<SessionColumn> now;
    std::optional<QString> title;
    if (Session *session = HookIngester::session(event, context)) {
        pre = preState(*session);
        outcome = HookIngester::ingest(*session, event, context);
        now = session->column();
        title = session->title();
    }
    const bool applied = outcome == IngestOutcome::applied;
    // Unknown, stale and unchanged events are logged too; title is absent when no session was
    // found.
    appModel.logHook(event.card, event.column, applied, event.at, event.detail.eventName, title);
    // now and pre are dereferenced only when the event was applied, which requires a session. An
    // applied change that kept the column, such as a new prompt snippet, records no move.
    if (!applied || *now == pre->previous)
        return outcome;
    // An event without a name is recorded as "hook".
    appModel.recordMove(pre->id, event.detail.eventName.value_or(QStringLiteral("hook")), event.at);
    // The column the session went to, not the one the request named: some events move a card
    // elsewhere or not at all (HookIngester::targetColumn).
    if (CardNotificationPolicy::shouldNotify(pre->previous, *now))
        appModel.notifyAttention(pre->id, pre->projectName, pre->title, event.detail.eventName,
                                 event.detail.responseText);
    return outcome;
}

} // namespace Brindlewick
