// The real app under Xvfb with openbox and dunst: a hook event sent by the installed hook command
// with real curl raises an attention notification; clicking it (dunstctl) makes the session's
// window the active one when it is open behind another window, and the main window otherwise.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "support/e2e/appprocess.h"
#include "support/terminalhome.h"

#include <QDir>
#include <QRect>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// runCommand's exit code is dropped, so callers see only the trimmed standard output.
QByteArray run(const QString &program, const QStringList &args) {
    QByteArray out;
    runCommand(program, args, &out);
    return out.trimmed();
}

// Parses dunstctl's printed count; output that is not a number converts to 0 under
// QByteArray::toInt, which reads the same as "no notifications".
int displayedNotifications() {
    return run(QStringLiteral("dunstctl"), {QStringLiteral("count"), QStringLiteral("displayed")}).toInt();
}

} // namespace

class TestNotificationClick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The two halves run in order on one app. The second half needs N1's window, opened in the
    // first half, to still be open, so that the main window has to be brought in front of it.
    void clickBringsTheSessionWindowOrTheApp() {
        TerminalHome home;
        QTemporaryDir work;
        // Maps each seeded title to its session id. sendStop puts that id into CLAUDE_CARD_ID to
        // choose which card the Stop hook is for.
        const QHash<QString, QUuid> ids =
            seedDemoSessions(work.path(), {QStringLiteral("N1 behind"), QStringLiteral("N2 no window")},
                             QStringLiteral("working"));
        QVERIFY(!ids.isEmpty());
        QVERIFY(suppressHookSetupOffer(home));
        HookSettingsInstaller installer(home.path() + QStringLiteral("/.claude/settings.json"),
                                        home.path() + QStringLiteral("/.claude"));
        QVERIFY(installer.install().ok());
        // Reads back the shell command the installer wrote for the Stop event; an empty result
        // means no Stop hook was found.
        const QString stopCommand = installedHookCommand(installer.settingsURL(), QStringLiteral("Stop"));
        QVERIFY(!stopCommand.isEmpty());
        // Clears notifications left from earlier runs so the later counts of 1 refer only to this
        // test's hooks.
        run(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});

        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("Brindlewick")));
        // The Stop hooks below are sent only after the port file exists under .claude.
        QTRY_VERIFY(QFileInfo::exists(home.path() + QStringLiteral("/.claude/brindlewick.port")));
        // Claude has finished its turn: the Stop hook, through the installed command and real curl.
        auto sendStop = [&](const QString &title) {
            QProcess sh;
            // Starts from the app's environment and adds the card id, so the hook command runs
            // with the same variables the app process has.
            QProcessEnvironment env = app.environment();
            env.insert(QStringLiteral("CLAUDE_CARD_ID"), uuidText(ids.value(title)));
            sh.setProcessEnvironment(env);
            sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), stopCommand});
            if (!sh.waitForStarted())
                return false;
            // The hook's JSON arrives on stdin. Closing the write channel ends that input, so the
            // command can read it all and exit.
            sh.write(
                R"({"session_id":"5f0c1d2e-3a4b-4c5d-8e9f-0a1b2c3d4e5f","hook_event_name":"Stop","last_assistant_message":"Done."})");
            sh.closeWriteChannel();
            // Success means the shell exits with 0 within 10 seconds. A start failure returns
            // false earlier.
            return sh.waitForFinished(10000) && sh.exitCode() == 0;
        };

        // N1's window is open, then the main window is put in front of it.
        QTest::qWait(500);
        // Keeps the last card whose accessible name starts with "N1 behind". An empty object means
        // no card matched.
        QJsonObject card;
        for (const QJsonValue &v :
             app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("SessionCardView"))) {
            if (v.toObject()
                    .value(QStringLiteral("accessibleName"))
                    .toString()
                    .startsWith(QStringLiteral("N1 behind")))
                card = v.toObject();
        }
        QVERIFY(!card.isEmpty());
        // QRect's centre uses right = x + width - 1. A card at 10,20 of 200x100 is clicked at
        // (109,69).
        const QPoint c =
            QRect(card.value(QStringLiteral("x")).toInt(), card.value(QStringLiteral("y")).toInt(),
                  card.value(QStringLiteral("width")).toInt(), card.value(QStringLiteral("height")).toInt())
                .center();
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()),
             QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(app.waitForWindow(QStringLiteral("demo - N1 behind")));
        // The fake claude's first pid file shows the session's terminal has started.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.fakeRun(1, QStringLiteral("pid"))), 10000);
        const QString sessionWindow = app.windowID(QStringLiteral("demo - N1 behind"));
        const QString mainWindow = app.windowID(QStringLiteral("Brindlewick"));
        QVERIFY(!sessionWindow.isEmpty() && !mainWindow.isEmpty());
        // The new session window comes up active. The main window is then raised over it with
        // --sync, which waits until the window is active.
        QTRY_COMPARE(activeWindowID(), sessionWindow);
        run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), mainWindow});
        QTRY_COMPARE(activeWindowID(), mainWindow);

        QVERIFY(sendStop(QStringLiteral("N1 behind")));
        QTRY_COMPARE_WITH_TIMEOUT(displayedNotifications(), 1, 5000);
        // Invokes the action of the one displayed notification, which stands for the user's click.
        run(QStringLiteral("dunstctl"), {QStringLiteral("action"), QStringLiteral("0")});
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowID(), sessionWindow, 5000);
        // Checks that the app's own introspection also reports the window as active, not only the
        // window manager.
        QTRY_VERIFY(app.windowsByTitle()
                        .value(QStringLiteral("demo - N1 behind"))
                        .value(QStringLiteral("active"))
                        .toBool());

        // N2 has no window: its notification brings the main window forward, in front of N1's.
        run(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});
        // Waits for the count to drop to 0, so the next count of 1 can only be N2's notification.
        QTRY_COMPARE(displayedNotifications(), 0);
        QVERIFY(sendStop(QStringLiteral("N2 no window")));
        QTRY_COMPARE_WITH_TIMEOUT(displayedNotifications(), 1, 5000);
        run(QStringLiteral("dunstctl"), {QStringLiteral("action"), QStringLiteral("0")});
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowID(), mainWindow, 5000);
        QTRY_VERIFY(app.windowsByTitle()
                        .value(QStringLiteral("Brindlewick"))
                        .value(QStringLiteral("active"))
                        .toBool());

        QCOMPARE(app.terminate(), 0);
    }
};

// The test process makes no GUI application of its own. All windows belong to the app process it
// drives.
QTEST_GUILESS_MAIN(TestNotificationClick)
#include "tst_notificationclick.moc"
