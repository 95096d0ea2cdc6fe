// The hook endpoint without sockets: which card becomes which session id on its way to the handler,
// and the hand-over itself — on the endpoint's thread, in the order the requests were answered on
// another thread, and nothing once the endpoint is closed.
#include "services/hooks/hookendpoint.h"

#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

using namespace Brindlewick;

namespace {

// Drives HookEndpoint::respond directly with hand-built HTTPRequest values and records what
// reaches the handler given to open. Each test opens an endpoint with the shared token and the
// recorder, calls respond, and only then lets the event loop of the test thread run (processEvents
// or QTRY_COMPARE) before looking at m_events. The data-driven case maps card and authorization
// strings to a status code and to the parsed sessionID. The threaded case checks the order and
// thread of delivery, and the last case checks that close stops delivery until the next open.
const QString token = QStringLiteral("t0ken-of-the-test");

// Builds a request the endpoint accepts when the card and authorization are valid: a POST to
// /v1/event with column=idle and a Notification body. The default header carries the shared token,
// so only the wrong-token row passes a different one.
HTTPRequest postEvent(const QString &card, const QString &authorization = QStringLiteral("Bearer ") + token) {
    HTTPRequest request;
    request.method = QStringLiteral("POST");
    request.path = QStringLiteral("/v1/event");
    request.query = {{QStringLiteral("card"), card}, {QStringLiteral("column"), QStringLiteral("idle")}};
    request.headers = {{QStringLiteral("authorization"), authorization}};
    request.body = QByteArray(R"({"hook_event_name":"Notification"})");
    return request;
}

} // namespace

// Registers std::optional<QUuid> with the meta-type system so QTest::addColumn and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(std::optional<QUuid>)

class TestHookEndpoint : public QObject {
    Q_OBJECT
    QVector<HookEvent> m_events;
    // Parallel to m_events: entry i is true when event i was handled on the thread this test
    // object lives on, which is the thread running the tests.
    QVector<bool> m_onOwnThread;

    // The handler given to open only appends, so the tests can assert afterwards on count,
    // content, order and thread.
    HookEndpoint::EventHandler recorder() {
        return [this](const HookEvent &event) {
            m_events.append(event);
            m_onOwnThread.append(QThread::currentThread() == thread());
        };
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so each starts with empty records.
    void init() {
        m_events.clear();
        m_onOwnThread.clear();
    }

    void cardBecomesASessionIdOnce_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<QUuid>>("sessionID"); // none: no event, or an unknown card
        const QString bearer = QStringLiteral("Bearer ") + token;
        // The expected session id. The upper-case and lower-case rows differ only in case and must
        // both parse to this same value.
        const QUuid id(QStringLiteral("{0d5f5a8e-3c44-4e0b-9c1a-6a0e4b7f2c11}"));
        QTest::newRow("upper-case UUID")
            << QStringLiteral("0D5F5A8E-3C44-4E0B-9C1A-6A0E4B7F2C11") << bearer << 200 << std::optional(id);
        QTest::newRow("lower-case UUID")
            << QStringLiteral("0d5f5a8e-3c44-4e0b-9c1a-6a0e4b7f2c11") << bearer << 200 << std::optional(id);
        // Without hyphens the card is still answered with 200 and handed on, but it carries no
        // sessionID.
        QTest::newRow("UUID without hyphens is a card of no session")
            << QStringLiteral("0D5F5A8E3C444E0B9C1A6A0E4B7F2C11") << bearer << 200 << std::optional<QUuid>();
        QTest::newRow("plain card") << QStringLiteral("card_1") << bearer << 200 << std::optional<QUuid>();
        // A braced UUID is refused with 400, so no handler call is expected.
        QTest::newRow("card with a brace") << QStringLiteral("{0D5F5A8E-3C44-4E0B-9C1A-6A0E4B7F2C11}")
                                           << bearer << 400 << std::optional<QUuid>();
        // A wrong bearer token gets 401 even though the card itself would parse.
        QTest::newRow("wrong token") << QStringLiteral("0D5F5A8E-3C44-4E0B-9C1A-6A0E4B7F2C11")
                                     << QStringLiteral("Bearer nope") << 401 << std::optional<QUuid>();
    }
    void cardBecomesASessionIdOnce() {
        QFETCH(QString, card);
        QFETCH(QString, authorization);
        QFETCH(int, status);
        QFETCH(std::optional<QUuid>, sessionID);
        HookEndpoint endpoint;
        endpoint.open(token, recorder());
        // respond returns its answer at once; the hand-over to the handler is checked only after
        // processEvents has let the event loop run.
        QCOMPARE(endpoint.respond(postEvent(card, authorization)).statusCode(), status);
        QCoreApplication::processEvents();
        // Only a 200 answer produces an event; rows answered 400 or 401 must produce none, and the
        // return below skips the field checks for them.
        QCOMPARE(m_events.size(), status == 200 ? 1 : 0);
        if (m_events.isEmpty())
            return;
        QCOMPARE(m_events.first().card, card); // as sent, for the hook log
        QCOMPARE(m_events.first().sessionID, sessionID);
        QCOMPARE(m_events.first().column, SessionColumn::idle);
        QCOMPARE(m_events.first().detail.eventName, QStringLiteral("Notification"));
    }

    void eventsFromTheServerThreadArriveInOrder() {
        HookEndpoint endpoint;
        endpoint.open(token, recorder());
        constexpr int count = 200;
        // Another thread calls respond 200 times in a row, with no event loop of its own; each
        // event must still reach the handler on the test thread.
        const std::unique_ptr<QThread> server(QThread::create([&endpoint] {
            for (int i = 0; i < count; ++i)
                endpoint.respond(postEvent(QStringLiteral("card-%1").arg(i)));
        }));
        server->start();
        // wait gives up after 10 seconds, so the thread must have answered every request by then.
        QVERIFY(server->wait(10000));
        // QTRY_COMPARE keeps the event loop running until all 200 hand-overs have arrived or its
        // timeout passes.
        QTRY_COMPARE(m_events.size(), count);
        // Delivery order must match the order of the respond calls: card-0 first, card-199 last.
        for (int i = 0; i < count; ++i)
            QCOMPARE(m_events.at(i).card, QStringLiteral("card-%1").arg(i));
        // No event may have been handled on the server thread.
        QVERIFY(!m_onOwnThread.contains(false));
    }

    void closedEndpointHandsNothingOn() {
        HookEndpoint endpoint;
        endpoint.open(token, recorder());
        QCOMPARE(endpoint.respond(postEvent(QStringLiteral("before-close"))).statusCode(), 200);
        endpoint.close();
        // Still answered, as the server does until its listener is closed, but handed to no one.
        QCOMPARE(endpoint.respond(postEvent(QStringLiteral("after-close"))).statusCode(), 200);
        // Even once the event loop has run, neither the event answered before close nor the one
        // answered after it reaches the handler.
        QCoreApplication::processEvents();
        QVERIFY(m_events.isEmpty());

        // Reopening with a fresh handler restores delivery. The request answered while closed must
        // not surface now either, so exactly one event, the reopened one, is expected.
        endpoint.open(token, recorder());
        QCOMPARE(endpoint.respond(postEvent(QStringLiteral("reopened"))).statusCode(), 200);
        QCoreApplication::processEvents();
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events.first().card, QStringLiteral("reopened"));
    }
};

QTEST_GUILESS_MAIN(TestHookEndpoint)
#include "tst_hookendpoint.moc"
