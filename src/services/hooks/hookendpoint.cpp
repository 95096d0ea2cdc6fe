/*
 * Answers the hook server's requests and carries accepted events from the server thread to the GUI
 * thread. respond() routes by method and path, and acceptEvent() checks the token against a
 * snapshot of token and handler taken under m_stateLock. It then validates the query, parses the
 * body and, when a handler is installed, passes the event to enqueue(). enqueue() gathers events
 * under m_pendingLock and posts one deliverPending() call per batch, which swaps the batch out and
 * hands it on. Neither lock is ever held while the other is taken.
 */
#include "services/hooks/hookendpoint.h"

#include "base/logging.h"

#include <QMutexLocker>

namespace Brindlewick {

namespace {

// Longer cards are answered 400 before the body is parsed.
constexpr int maxCardLength = 128;

// Accepts 1 to 128 ASCII letters, digits, "-" or "_": a 36-character hyphenated UUID passes, while
// an empty card or one holding a space or "/" fails. Testing UTF-16 units is enough, since any
// non-ASCII unit fails.
bool isValidCard(const QString &card) {
    if (card.isEmpty() || card.size() > maxCardLength)
        return false;
    for (const QChar c : card) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                             u == '-' || u == '_';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

HookEndpoint::HookEndpoint(QObject *parent)
    : QObject(parent) {}

// Both fields change under one lock, so acceptEvent never pairs a new token with the old handler.
void HookEndpoint::open(QString token, EventHandler onEvent) {
    QMutexLocker locker(&m_stateLock);
    m_token = std::move(token);
    m_onEvent = std::move(onEvent);
}

void HookEndpoint::close() {
    QMutexLocker locker(&m_stateLock);
    // Later requests still need the old token to get 200, but hasHandler is then false, so nothing
    // is queued.
    m_onEvent = nullptr;
}

HTTPResponse HookEndpoint::respond(const HTTPRequest &request) {
    // Any other pairing, such as GET /v1/event or POST /v1/health, gets 404.
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/v1/health"))
        return HTTPResponse::ok();
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/v1/event"))
        return acceptEvent(request);
    return HTTPResponse::notFound();
}

HTTPResponse HookEndpoint::acceptEvent(const HTTPRequest &request) {
    // One locked read of token and handler flag; every later check runs without a lock.
    const Credentials credentials = this->credentials();

    const QString authorization = request.headers.value(QStringLiteral("authorization"));
    const QLatin1String scheme("Bearer ");
    // An empty token rejects every request, so an endpoint never opened accepts nothing. The
    // scheme must match exactly, with one space.
    if (credentials.token.isEmpty() || !authorization.startsWith(scheme) ||
        !constantTimeEqual(authorization.mid(scheme.size()), credentials.token)) {
        qCWarning(lcHookHTTPServer, "rejected event: missing/invalid bearer token");
        return HTTPResponse::unauthorized();
    }

    // The query is checked only after the token, so a caller without it gets 401 whatever card or
    // column it sends.
    const QString card = request.query.value(QStringLiteral("card"));
    const std::optional<SessionColumn> column =
        sessionColumnFromRaw(request.query.value(QStringLiteral("column")));
    if (!isValidCard(card) || !column) {
        qCWarning(lcHookHTTPServer, "rejected event: invalid card/column query");
        return HTTPResponse::badRequest();
    }

    qCDebug(lcHookHTTPServer, "event accepted card=%s column=%s", qUtf8Printable(card),
            qUtf8Printable(rawValue(*column)));
    // Taken before queuing, so HookIngester compares request times, not delivery times.
    const QDateTime at = QDateTime::currentDateTimeUtc();
    HookEventDetail detail = HookPayload::detail(request.body);
    // Without a handler the request is still answered 200 and the event is dropped.
    if (credentials.hasHandler)
        enqueue(HookEvent::accepted(card, *column, at, std::move(detail)));
    return HTTPResponse::ok();
}

// Unequal byte lengths return at once. Equal ones are XORed byte by byte into difference, so the
// loop never stops at the first mismatch: "abc" against "abd" ends with difference 0x07.
bool HookEndpoint::constantTimeEqual(const QString &a, const QString &b) {
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < x.size(); ++i)
        difference |= static_cast<unsigned char>(x.at(i) ^ y.at(i));
    return difference == 0;
}

HookEndpoint::Credentials HookEndpoint::credentials() const {
    QMutexLocker locker(&m_stateLock);
    // bool(m_onEvent) is true when the std::function holds a target.
    return Credentials{m_token, bool(m_onEvent)};
}

void HookEndpoint::enqueue(HookEvent event) {
    // Events that arrive while a delivery is already on its way join it: one wake-up of the GUI
    // thread serves them all, in the order they were accepted.
    bool post = false;
    {
        QMutexLocker locker(&m_pendingLock);
        m_pending.append(std::move(event));
        post = !m_deliveryPosted;
        m_deliveryPosted = true;
    }
    // The post happens after the lock is released, so the server thread never queues a call while
    // holding m_pendingLock.
    if (post)
        QMetaObject::invokeMethod(
            this, [this] { deliverPending(); }, Qt::QueuedConnection);
}

void HookEndpoint::deliverPending() {
    QVector<HookEvent> events;
    {
        QMutexLocker locker(&m_pendingLock);
        // Swapping and resetting the flag in one critical section means an event enqueued right
        // after posts a fresh call, so none is stranded.
        events.swap(m_pending);
        m_deliveryPosted = false;
    }
    for (const HookEvent &event : qAsConst(events)) {
        EventHandler handler;
        {
            QMutexLocker locker(&m_stateLock);
            // The handler is re-read for each event and called outside the lock. A handler may
            // call open() or close() without deadlock, and a close() made during the batch stops
            // the remaining events.
            handler = m_onEvent;
        }
        // An endpoint closed since the event was accepted passes nothing on.
        if (handler)
            handler(event);
    }
}

} // namespace Brindlewick
