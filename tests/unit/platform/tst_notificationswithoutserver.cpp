// A desktop without a notification server: a session bus of the test's own (a dbus-daemon started
// here) on which nothing owns org.freedesktop.Notifications. Posting, replacing and withdrawing
// must go on quietly, with one log line in all.
#include "platform/livecardnotifier.h"

#include <QProcess>
#include <QTest>
#include <QUuid>

#include <atomic>

using namespace Brindlewick;

namespace {

std::atomic<int> g_notificationLines{0};
QtMessageHandler g_previousHandler = nullptr;

void countNotificationLines(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.contains(QLatin1String("notification")))
        ++g_notificationLines;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class TestNotificationsWithoutServer : public QObject {
    Q_OBJECT

private:
    QProcess m_daemon;

private Q_SLOTS:
    void initTestCase() {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        QVERIFY2(m_daemon.waitForStarted(5000), "dbus-daemon is missing");
        QTRY_VERIFY(m_daemon.canReadLine());
        const QByteArray address = m_daemon.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Before anything in this process opens the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        g_previousHandler = qInstallMessageHandler(countNotificationLines);
    }

    void cleanupTestCase() {
        qInstallMessageHandler(g_previousHandler);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void postsGoOnQuietlyWithOneLogLine() {
        LiveCardNotifier notifier(QStringLiteral("io.brindlewick.Brindlewick"));
        notifier.requestAuthorization();
        const QUuid first = QUuid::createUuid();
        const QUuid second = QUuid::createUuid();
        notifier.post(QStringLiteral("Fix the login form"), QStringLiteral("Done."), first);
        notifier.post(QStringLiteral("Fix the login form"), QStringLiteral("Again."),
                      first); // waits for the first
        notifier.post(QStringLiteral("Tidy"), QStringLiteral("Done."), second);
        notifier.withdraw(second);
        QTRY_VERIFY_WITH_TIMEOUT(g_notificationLines.load() >= 1, 5000);
        // Every call has had its answer (the bus answers at once that nobody owns the name).
        QTest::qWait(500);
        notifier.post(QStringLiteral("Tidy"), QStringLiteral("Later."), second);
        QTest::qWait(300);
        QCOMPARE(g_notificationLines.load(), 1);
    }
};

QTEST_GUILESS_MAIN(TestNotificationsWithoutServer)
#include "tst_notificationswithoutserver.moc"
