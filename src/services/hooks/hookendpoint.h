#pragma once

#include "services/hooks/hookevent.h"
#include "services/hooks/httprequest.h"
#include "services/hooks/httpresponse.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

// What the hook server serves: GET /v1/health, and POST /v1/event?card=…&column=… with the bearer
// token, whose body is read into the event's detail. respond() runs on the HTTP server's thread;
// accepted events reach the handler on the endpoint's own (GUI) thread, in the order they were
// accepted, through a queued call the server thread never waits for.

namespace Brindlewick {

class HookEndpoint final : public QObject {
    Q_OBJECT
public:
    using EventHandler = std::function<void(const HookEvent &event)>;

    explicit HookEndpoint(QObject *parent = nullptr);

    // From now on events must carry this token, and accepted ones go to onEvent. GUI thread.
    void open(QString token, EventHandler onEvent);
    // Drops the handler: events still on their way to it are not handed on, and later ones are
    // answered but go nowhere. The token stays. GUI thread.
    void close();

    // The answer to one request; an accepted event is queued for the handler. Any thread.
    HTTPResponse respond(const HTTPRequest &request);

    // Compares the UTF-8 bytes of two texts, looking at every byte when the lengths match.
    static bool constantTimeEqual(const QString &a, const QString &b);

private:
    // What respond() reads under the lock for each event.
    struct Credentials {
        QString token;
        bool hasHandler = false;
    };
    Credentials credentials() const;
    HTTPResponse acceptEvent(const HTTPRequest &request);
    // Server thread: queues an accepted event for the GUI thread, without waiting for it.
    void enqueue(HookEvent event);
    // GUI thread: hands the queued events, in order, to the handler if there still is one.
    void deliverPending();

    mutable QMutex m_stateLock; // guards m_token and m_onEvent
    QString m_token;
    EventHandler m_onEvent;
    QMutex m_pendingLock; // guards m_pending and m_deliveryPosted
    QVector<HookEvent> m_pending;
    bool m_deliveryPosted = false;
};

} // namespace Brindlewick
