#include "services/hooks/hookeventrouter.h"

#include "models/project.h"
#include "models/session.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"

namespace Brindlewick {

HookEventRouter::PreState HookEventRouter::preState(const Session &session) {
    PreState pre{session.id(), session.column(), session.title(), std::nullopt};
    if (const Project *project = session.project())
        pre.projectName = project->displayName();
    return pre;
}

IngestOutcome HookEventRouter::route(const HookEvent &event, ModelContext &context, AppModel &appModel) {
    IngestOutcome outcome = IngestOutcome::unknownCard;
    std::optional<PreState> pre;
    if (Session *session = HookIngester::session(event, context)) {
        pre = preState(*session);
        outcome = HookIngester::ingest(*session, event, context);
    }
    const bool applied = outcome == IngestOutcome::applied;
    appModel.logHook(event.card, event.column, applied, event.at);
    if (applied && CardNotificationPolicy::shouldNotify(pre->previous, event.column))
        appModel.notifyAttention(pre->id, pre->projectName, pre->title, event.detail.eventName,
                                 event.detail.responseText);
    return outcome;
}

} // namespace Brindlewick
