#pragma once

// The sequence run for every accepted hook event: the session the card names, looked up once, a
// snapshot of it before the event, the ingestion into the store, the hook log entry and, when the
// session has just come to need the user, the attention notification. Installed as the hook
// server's event handler. GUI thread.

#include "models/sessioncolumn.h"
#include "services/hooks/hookevent.h"
#include "services/hooks/hookingester.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace Brindlewick {

class AppModel;
class ModelContext;
class Session;

class HookEventRouter {
public:
    // A session as it was before an event was applied.
    struct PreState {
        QUuid id;
        SessionColumn previous = SessionColumn::working;
        QString title;
        std::optional<QString> projectName;
        bool operator==(const PreState &) const = default;
    };

    static PreState preState(const Session &session);
    static IngestOutcome route(const HookEvent &event, ModelContext &context, AppModel &appModel);
};

} // namespace Brindlewick
