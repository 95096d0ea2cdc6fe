#pragma once

#include "models/sessioncolumn.h"
#include "services/hooks/hookpayload.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// One hook event the endpoint has accepted, as its handler on the GUI thread receives it.

namespace Brindlewick {

struct HookEvent {
    QString card;                   // exactly as sent (letters, digits, "-", "_"); the hook log shows it so
    std::optional<QUuid> sessionID; // the card read as a session's id; none when it is not a UUID
    SessionColumn column = SessionColumn::working;
    QDateTime at; // when the request was accepted (UTC, taken on the server thread)
    HookEventDetail detail;

    // The one place where a card's text becomes a session id.
    static HookEvent accepted(QString card, SessionColumn column, QDateTime at, HookEventDetail detail);

    bool operator==(const HookEvent &) const = default;
};

} // namespace Brindlewick
