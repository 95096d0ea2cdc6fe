// Attention notifications against a real notification daemon (dunst on a private session bus):
// what is posted, replacement per session, the click, and the bare-executable path.
#include "base/appidentity.h"
#include "models/uuidtext.h"
#include "platform/livecardnotifier.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;

namespace {

QByteArray dunstctl(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("dunstctl"), args);
    if (!p.waitForFinished(5000))
        return {};
    return p.readAllStandardOutput().trimmed();
}

int displayed() {
    return dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).toInt();
}

// Summaries and bodies in dunst's history, newest first; a failed call leaves its message in
// `error`. Asked over the bus itself: `dunstctl history` runs systemd's busctl, which a machine
// without systemd does not have, and then prints nothing.
QVector<QPair<QString, QString>> history(QString &error) {
    QVector<QPair<QString, QString>> out;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.dunstproject.cmd0"), QStringLiteral("NotificationListHistory"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error = QStringLiteral("dunst's history: ") + reply.errorMessage();
        return out;
    }
    QList<QVariantMap> entries;
    reply.arguments().constFirst().value<QDBusArgument>() >> entries;
    for (const QVariantMap &n : entries)
        out.push_back(
            {n.value(QStringLiteral("summary")).toString(), n.value(QStringLiteral("body")).toString()});
    return out;
}

} // namespace

class TestLiveCardNotifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        dunstctl({QStringLiteral("close-all")});
        QTRY_COMPARE(displayed(), 0);
    }

    void postsAndReplacesPerSession() {
        LiveCardNotifier notifier(applicationIdentifier());
        QSignalSpy posted(&notifier, &LiveCardNotifier::posted);
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        notifier.post(QStringLiteral("Shop — 対応が必要"), QStringLiteral("first"), a);
        QTRY_COMPARE(posted.count(), 1);
        QTRY_COMPARE(displayed(), 1);
        const uint firstID = posted.at(0).at(1).toUInt();

        // The same session again, twice in a row before any answer: one notification remains.
        notifier.post(QStringLiteral("Shop — 応答が届きました"), QStringLiteral("second"), a);
        notifier.post(QStringLiteral("Shop — 応答が届きました"), QStringLiteral("third"), a);
        QTRY_COMPARE(posted.count(), 3);
        QCOMPARE(posted.at(2).at(1).toUInt(), firstID);
        QCOMPARE(displayed(), 1);

        notifier.post(QStringLiteral("Other — 対応が必要"), QStringLiteral("other"), b);
        QTRY_COMPARE(posted.count(), 4);
        QTRY_COMPARE(displayed(), 2);

        dunstctl({QStringLiteral("close-all")});
        QTRY_COMPARE(displayed(), 0);
        QString error;
        const auto shown = history(error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(shown.contains({QStringLiteral("Shop — 応答が届きました"), QStringLiteral("third")}));
        QVERIFY(shown.contains({QStringLiteral("Other — 対応が必要"), QStringLiteral("other")}));
        for (const auto &n : shown)
            QVERIFY2(n.second != QLatin1String("first") && n.second != QLatin1String("second"),
                     "a replaced notification remained");
    }

    void clickNamesTheSession() {
        LiveCardNotifier notifier(applicationIdentifier());
        QSignalSpy posted(&notifier, &LiveCardNotifier::posted);
        QSignalSpy activated(&notifier, &LiveCardNotifier::activated);
        const QUuid a = QUuid::createUuid();
        notifier.post(QStringLiteral("P — 対応が必要"), QStringLiteral("body"), a);
        QTRY_COMPARE(posted.count(), 1);
        QTRY_COMPARE(displayed(), 1);
        dunstctl({QStringLiteral("action"), QStringLiteral("0")});
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), uuidText(a));
    }

    // A reply leads with the session's title: bold where the server shows body markup, with the
    // texts escaped so that they are never read as markup; "title: " before it elsewhere.
    void replyLeadsWithTheSessionTitle() {
        LiveCardNotifier notifier(applicationIdentifier());
        QSignalSpy known(&notifier, &LiveCardNotifier::capabilitiesKnown);
        QSignalSpy posted(&notifier, &LiveCardNotifier::posted);
        QVERIFY(known.wait(5000));
        const bool markup = notifier.serverShowsBodyMarkup();
        qInfo("the server shows body markup: %s", markup ? "yes" : "no");
        QCOMPARE(LiveCardNotifier::replyBody(QStringLiteral("Cart <fix>"), QStringLiteral("a & b"), true),
                 QStringLiteral("<b>Cart &lt;fix&gt;</b>\na &amp; b"));
        QCOMPARE(LiveCardNotifier::replyBody(QStringLiteral("Cart <fix>"), QStringLiteral("a & b"), false),
                 QStringLiteral("Cart <fix>: a & b"));
        const QString body =
            LiveCardNotifier::replyBody(QStringLiteral("Cart <fix>"), QStringLiteral("a & b"), markup);
        notifier.postReply(QStringLiteral("shop — 応答が届きました"), QStringLiteral("Cart <fix>"),
                           QStringLiteral("a & b"), QUuid::createUuid());
        QTRY_COMPARE(posted.count(), 1);
        QTRY_COMPARE(displayed(), 1);
        dunstctl({QStringLiteral("close-all")});
        QTRY_COMPARE(displayed(), 0);
        QString error;
        const auto shown = history(error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().first, QStringLiteral("shop — 応答が届きました"));
        // dunst keeps the body as sent or as shown (markup applied), depending on its settings.
        const QString kept = shown.first().second;
        QVERIFY2(kept == body || (markup && kept == QStringLiteral("Cart <fix>\na & b")), qPrintable(kept));
    }

    // What the server gets besides the texts: the application's icon and desktop entry, and a
    // "Show" action beside the click, which focuses the session like the click does.
    void iconEntryAndShowAction() {
        QProcess monitor;
        monitor.start(QStringLiteral("dbus-monitor"),
                      {QStringLiteral("--session"),
                       QStringLiteral("interface='org.freedesktop.Notifications',member='Notify'")});
        QVERIFY(monitor.waitForStarted(5000));
        QTest::qWait(300); // until it is listening
        LiveCardNotifier notifier(applicationIdentifier());
        QSignalSpy posted(&notifier, &LiveCardNotifier::posted);
        QSignalSpy activated(&notifier, &LiveCardNotifier::activated);
        const QUuid a = QUuid::createUuid();
        notifier.post(QStringLiteral("P — 対応が必要"), QStringLiteral("body"), a);
        QTRY_COMPARE(posted.count(), 1);
        QByteArray seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen += monitor.readAllStandardOutput()).contains("\"desktop-entry\""),
                                 5000);
        monitor.kill();
        monitor.waitForFinished();
        seen += monitor.readAllStandardOutput();
        const QByteArray id = applicationIdentifier().toUtf8();
        QVERIFY2(seen.contains("string \"" + id + "\""), seen.constData()); // app_icon and the entry
        QVERIFY2(seen.contains("string \"show\""), seen.constData());
        QVERIFY2(seen.contains("string \"default\""), seen.constData());

        const uint notificationID = posted.at(0).at(1).toUInt();
        QVERIFY(QMetaObject::invokeMethod(&notifier, "onActionInvoked", Q_ARG(uint, notificationID),
                                          Q_ARG(QString, QStringLiteral("show"))));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), uuidText(a));
        // Another key (a server's own, or one we never offered) does nothing.
        QVERIFY(QMetaObject::invokeMethod(&notifier, "onActionInvoked", Q_ARG(uint, notificationID),
                                          Q_ARG(QString, QStringLiteral("allow"))));
        QCOMPARE(activated.count(), 1);
    }

    // Bringing the session forward takes its notification back; another session's stays.
    void withdrawClosesTheSessionsNotification() {
        LiveCardNotifier notifier(applicationIdentifier());
        QSignalSpy posted(&notifier, &LiveCardNotifier::posted);
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        notifier.post(QStringLiteral("A — 対応が必要"), QStringLiteral("a"), a);
        notifier.post(QStringLiteral("B — 対応が必要"), QStringLiteral("b"), b);
        QTRY_COMPARE(posted.count(), 2);
        QTRY_COMPARE(displayed(), 2);
        notifier.withdraw(a);
        QTRY_COMPARE(displayed(), 1);
        notifier.withdraw(a); // nothing left to take back
        // Withdrawn before the server answered the post: it is closed once the id is known.
        notifier.post(QStringLiteral("A — 応答が届きました"), QStringLiteral("again"), a);
        notifier.withdraw(a);
        QTRY_COMPARE(posted.count(), 3);
        QTRY_COMPARE(displayed(), 1);
        QTest::qWait(200);
        QCOMPARE(displayed(), 1);
    }

    void bareExecutablePostsNothing() {
        LiveCardNotifier notifier(std::nullopt);
        QSignalSpy posted(&notifier, &LiveCardNotifier::posted);
        notifier.post(QStringLiteral("t"), QStringLiteral("b"), QUuid::createUuid());
        QTest::qWait(300);
        QCOMPARE(posted.count(), 0);
        QCOMPARE(displayed(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLiveCardNotifier)
#include "tst_livecardnotifier.moc"
