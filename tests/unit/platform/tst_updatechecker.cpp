// The update check against a release feed served on 127.0.0.1: newer, equal, unreachable,
// malformed, never answering (with a shortened limit) and far too large.
#include "platform/updatechecker.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Brindlewick;
using Outcome = UpdateChecker::CheckResult::Outcome;

namespace {

// A feed server on the loopback interface. "stream" sends an endless body without a length,
// "silent" accepts and never answers; anything else is sent as the body.
class FeedServer : public QObject {
public:
    // Listens on the loopback interface at a port the system picks (port 0), and gives every
    // accepted socket a readyRead handler that calls serve. With the defaults, the body is sent
    // with status 200.
    explicit FeedServer(QByteArray body, QByteArray mode = "body", int status = 200)
        : m_body(std::move(body))
        , m_mode(std::move(mode))
        , m_status(status) {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // The loop empties the whole pending queue, so several connections that arrive before
            // one signal is handled are all served.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }
    // The port is read back from the listening server, so url() is only meaningful after listen
    // succeeded. serve never looks at the requested path.
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(m_server.serverPort()));
    }
    // Counts the body bytes queued in stream mode, so a test can bound how much the reader took
    // before it stopped.
    qint64 streamed() const { return m_streamed; }

private:
    // Answers only when a single read holds the blank line that ends the request headers. Silent
    // mode reads and drops the request, so the client waits until its own timeout.
    void serve(QTcpSocket *socket) {
        if (!socket->readAll().contains("\r\n\r\n") || m_mode == "silent")
            return;
        // There is no Content-Length and the header says Connection: close, so the body has no
        // announced end and the client can only stop by its own size limit.
        if (m_mode == "stream") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
            const QByteArray chunk(64 * 1024, ' ');
            // Refills on each bytesWritten while less than one chunk is still pending, so about
            // two chunks are buffered at most. The socket is the context object, so the refill
            // stops when the socket is destroyed.
            connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, chunk] {
                // 100 MB in all, unless the reader stops first.
                if (m_streamed < 100'000'000 && socket->bytesToWrite() < chunk.size()) {
                    socket->write(chunk);
                    m_streamed += chunk.size();
                }
            });
            // This first chunk starts the bytesWritten refill loop.
            socket->write(chunk);
            m_streamed += chunk.size();
            return;
        }
        // The reason phrase is arbitrary; Content-Length is exact, then the socket closes after
        // the write.
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) +
                      " X\r\nContent-Type: application/json\r\n" + "Content-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_mode;
    int m_status;
    qint64 m_streamed = 0;
};

// The spy exists before checkForUpdates, so an emission made during the call is also caught. On
// timeout the result is a default-constructed CheckResult; otherwise it is the first argument of
// the first emission.
UpdateChecker::CheckResult check(UpdateChecker &checker) {
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    checker.checkForUpdates();
    // The limit itself is 10 s; nothing here should come near it.
    if (!finished.wait(15000))
        return {};
    return finished.first().first().value<UpdateChecker::CheckResult>();
}

} // namespace

class TestUpdateChecker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a body, a status, the expected outcome as int, and a fragment: the version
    // for newer, part of the failure text for failed, empty for upToDate. The checker runs as
    // version 0.1.0, so the equal feed and the two-component older 0.0 both count as up to date.
    void served_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("says");
        QTest::newRow("newer")
            << QByteArray(
                   "{\"version\":\"1.4.0\",\"url\":\"https://example.org/r/1.4.0\",\"notes\":\"Faster board.\"}")
            << 200 << int(Outcome::newer) << "1.4.0";
        QTest::newRow("equal") << QByteArray("{\"version\":\"0.1.0\",\"url\":\"https://example.org/r\"}")
                               << 200 << int(Outcome::upToDate) << "";
        QTest::newRow("older, two components")
            << QByteArray("{\"version\":\"0.0\"}") << 200 << int(Outcome::upToDate) << "";
        QTest::newRow("malformed JSON")
            << QByteArray("{\"version\": \"1.4.0\",") << 200 << int(Outcome::failed) << "形式";
        QTest::newRow("version not text")
            << QByteArray("{\"version\":14}") << 200 << int(Outcome::failed) << "形式";
        QTest::newRow("version with a suffix")
            << QByteArray("{\"version\":\"1.4.0-beta\",\"url\":\"https://e.org\"}") << 200
            << int(Outcome::failed) << "形式";
        // A newer version alone is not enough: a release address that is not a web address fails
        // with the format message.
        QTest::newRow("newer, address not on the web")
            << QByteArray("{\"version\":\"9.0.0\",\"url\":\"file:///etc/passwd\"}") << 200
            << int(Outcome::failed) << "形式";
        // A 500 status fails with the status in the text, whatever the body holds.
        QTest::newRow("server error") << QByteArray("oops") << 500 << int(Outcome::failed) << "HTTP 500";
    }
    void served() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, outcome);
        QFETCH(QString, says);
        FeedServer server(body, "body", status);
        UpdateChecker checker(server.url(), QStringLiteral("io.brindlewick.Brindlewick"),
                              QStringLiteral("0.1.0"));
        QVERIFY(checker.canCheckForUpdates());
        // The spy is made after construction, so only changes during the check are counted: two,
        // first false, then true again.
        QSignalSpy flag(&checker, &UpdateChecker::canCheckForUpdatesChanged);
        const auto result = check(checker);
        QCOMPARE(int(result.outcome), outcome);
        // The menu item is off while the check runs and on again afterwards.
        QCOMPARE(flag.size(), 2);
        QCOMPARE(flag.at(0).first().toBool(), false);
        QVERIFY(checker.canCheckForUpdates());
        if (result.outcome == Outcome::newer) {
            QCOMPARE(result.release->version, says);
            QCOMPARE(result.release->url, QUrl(QStringLiteral("https://example.org/r/1.4.0")));
            QCOMPARE(result.release->notes, QStringLiteral("Faster board."));
        } else if (result.outcome == Outcome::failed) {
            // The failure text is printed when it lacks the expected fragment.
            QVERIFY2(result.failure.contains(says), qPrintable(result.failure));
        }
    }

    // The port is taken and released at once, so nothing listens there and the connection is
    // refused quickly.
    void unreachable() {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        UpdateChecker checker(QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(port)),
                              QStringLiteral("io.brindlewick.Brindlewick"), QStringLiteral("0.1.0"));
        const auto result = check(checker);
        QCOMPARE(result.outcome, Outcome::failed);
        QVERIFY2(result.failure.contains(QStringLiteral("接続できません")), qPrintable(result.failure));
    }

    void aFeedThatNeverAnswersHitsTheLimit() {
        FeedServer server({}, "silent");
        UpdateChecker checker(server.url(), QStringLiteral("io.brindlewick.Brindlewick"),
                              QStringLiteral("0.1.0"));
        // With the limit at 400 ms, the check must end well under 5 s, far below the 10 s default.
        checker.setTimeoutMs(400);
        QElapsedTimer t;
        t.start();
        const auto result = check(checker);
        QCOMPARE(result.outcome, Outcome::failed);
        QVERIFY2(result.failure.contains(QStringLiteral("応答しません")), qPrintable(result.failure));
        QVERIFY(t.elapsed() < 5000);
    }

    void aHugeFeedStopsAtOneMebibyte() {
        FeedServer server({}, "stream");
        UpdateChecker checker(server.url(), QStringLiteral("io.brindlewick.Brindlewick"),
                              QStringLiteral("0.1.0"));
        const auto result = check(checker);
        QCOMPARE(result.outcome, Outcome::failed);
        QVERIFY2(result.failure.contains(QStringLiteral("1 MiB")), qPrintable(result.failure));
        // The server would send 100 MB; under 20 MB shows that the checker cut the read short
        // instead of draining it.
        QVERIFY2(server.streamed() < 20'000'000, qPrintable(QString::number(server.streamed())));
        // A length announced in advance is refused before the body.
        FeedServer announced(QByteArray(2 * UpdateChecker::maxFeedBytes, ' '));
        UpdateChecker second(announced.url(), QStringLiteral("io.brindlewick.Brindlewick"),
                             QStringLiteral("0.1.0"));
        QVERIFY(check(second).failure.contains(QStringLiteral("1 MiB")));
    }

    void noCheckWithoutAddressOrIdentifier_data() {
        QTest::addColumn<QUrl>("feed");
        QTest::addColumn<bool>("identified");
        QTest::newRow("no address") << QUrl() << true;
        QTest::newRow("not a web address") << QUrl(QStringLiteral("file:///tmp/feed.json")) << true;
        // The port-9 address is never contacted, because the missing identifier already disables
        // checking.
        QTest::newRow("bare executable") << QUrl(QStringLiteral("http://127.0.0.1:9/feed.json")) << false;
    }
    void noCheckWithoutAddressOrIdentifier() {
        QFETCH(QUrl, feed);
        QFETCH(bool, identified);
        UpdateChecker checker(
            feed,
            identified ? std::optional<QString>(QStringLiteral("io.brindlewick.Brindlewick")) : std::nullopt,
            QStringLiteral("0.1.0"));
        QVERIFY(!checker.canCheckForUpdates());
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        // The call does nothing. The 50 ms wait lets a queued emission show up, and there must be
        // none.
        checker.checkForUpdates();
        QTest::qWait(50);
        QCOMPARE(finished.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_updatechecker.moc"
