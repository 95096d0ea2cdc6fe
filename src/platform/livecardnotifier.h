#pragma once

#include "services/appstate/cardnotifying.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <optional>

class QDBusPendingCallWatcher;

namespace Brindlewick {

// Posts attention notifications through the freedesktop notification service on the session bus,
// with the application's icon and desktop entry. Each session has at most one notification: a newer
// one replaces it (replaces_id), and it is withdrawn when the user brings the session forward. A
// click on a notification (its "default" action) or its "Show" action is reported by `activated`
// with the session id's text; no action ever answers a question on the user's behalf.
// GUI thread.
class LiveCardNotifier final : public QObject, public CardNotifying {
    Q_OBJECT
public:
    // Without an application identifier (a bare executable) nothing is posted.
    explicit LiveCardNotifier(std::optional<QString> applicationIdentifier, QObject *parent = nullptr);
    ~LiveCardNotifier() override;

    void post(const QString &title, const QString &body, const QUuid &sessionID) override;
    // Closes the session's notification on the server (a later post starts a new one).
    void withdraw(const QUuid &sessionID) override;
    // The session's title as a bold first line where the server shows body markup.
    void postReply(const QString &title, const QString &sessionTitle, const QString &reply,
                   const QUuid &sessionID) override;
    // The body of a reply for a server with or without body markup (escaped where it has it).
    static QString replyBody(const QString &sessionTitle, const QString &reply, bool bodyMarkup);
    bool serverShowsBodyMarkup() const { return m_bodyMarkup; }
    // Asks the server who it is and what it can do; the answer is logged.
    void requestAuthorization();

    // The notification request's identifier for a session, as the rest of the system names it.
    static QString requestIdentifier(const QUuid &sessionID);

Q_SIGNALS:
    // The user clicked the notification of this session (the text may be anything the map held).
    void activated(const QString &sessionIDText);
    // The server answered a post with this notification id (for tests and diagnostics).
    void posted(const QUuid &sessionID, uint notificationID);
    // The server's capabilities have been read.
    void capabilitiesKnown();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Pending {
        QString title;
        QString body;
    };
    void send(const QUuid &sessionID, const QString &title, const QString &body);
    void close(uint notificationID);

    void readCapabilities();
    // A desktop without a notification server says so once, not on every post.
    void reportUnavailable(const QString &why);

    std::optional<QString> m_applicationIdentifier;
    bool m_bodyMarkup = false; // until the server says it has "body-markup"
    bool m_unavailableReported = false;
    QDBusConnection m_bus;
    QHash<QUuid, uint> m_lastID;    // session → last notification id
    QHash<uint, QUuid> m_sessionOf; // notification id → session
    QHash<QUuid, bool> m_inFlight;  // a Notify call without reply yet
    QHash<QUuid, Pending> m_queued; // the newest post waiting for that reply
    QSet<QUuid> m_withdrawOnReply;  // withdrawn while its Notify call had no reply yet
};

} // namespace Brindlewick
