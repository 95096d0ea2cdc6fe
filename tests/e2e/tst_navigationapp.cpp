// The real app under Xvfb with a window manager: quick open (one palette, opening a project, closing
// when another window takes the focus), the menus of every window, the rules for the last window,
// and a command line that hands work to the running app (open, new, mistakes, unknown messages).
#include "persistence/appsupportpaths.h"
#include "persistence/windowstatestore.h"
#include "platform/singleinstance.h"
#include "support/e2e/appprocess.h"
#include "support/terminalhome.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

const QString mainTitle = QStringLiteral("Brindlewick");
const QString paletteTitle = QStringLiteral("プロジェクトを開く");
const QString quitTitle = QStringLiteral("Brindlewick を終了しますか。");
const QString preferencesTitle = QStringLiteral("設定");

void xdotool(const QStringList &args) {
    runCommand(QStringLiteral("xdotool"), args);
}
void key(const char *keys) {
    xdotool({QStringLiteral("key"), QLatin1String(keys)});
}

bool makeRepository(const QString &repo) {
    QDir().mkpath(repo + QStringLiteral("/sub/deeper"));
    return runCommand(QStringLiteral("git"),
                      {QStringLiteral("-C"), repo, QStringLiteral("init"), QStringLiteral("-q")}) == 0;
}

int countWindows(const AppProcess &app, const QString &title) {
    int n = 0;
    if (const auto doc = app.introspect())
        for (const QJsonValue &w : doc->value(QStringLiteral("windows")).toArray())
            n += w.toObject().value(QStringLiteral("title")).toString() == title;
    return n;
}

QString named(const AppProcess &app, const QString &title, const QString &objectName) {
    for (const QJsonValue &v : app.widgets(title, QStringLiteral("")))
        if (v.toObject().value(QStringLiteral("objectName")).toString() == objectName)
            return v.toObject().value(QStringLiteral("accessibleName")).toString();
    return {};
}

// Runs `brindlewick ARGS` next to the running app; its exit code, stderr into `err`.
int launch(const TempHome &home, const QStringList &args, QByteArray *err = nullptr) {
    AppProcess second(home);
    if (!second.start(args) || !second.process().waitForFinished(30000))
        return -1;
    if (err)
        *err = second.stderrText();
    return second.process().exitCode();
}

} // namespace

class TestNavigationApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quickOpenIsOnePaletteThatClosesWhenLeft() {
        TempHome home;
        QVERIFY(suppressHookSetupOffer(home));
        QTemporaryDir work;
        const QString repo = QFileInfo(work.path()).canonicalFilePath() + QStringLiteral("/shop");
        QVERIFY(makeRepository(repo));
        // Without a running app, `open` starts it first and shows the repository's project.
        AppProcess app(home);
        QVERIFY(app.start({QStringLiteral("open"), repo + QStringLiteral("/sub")}));
        QVERIFY(app.waitForWindow(mainTitle));
        QTRY_COMPARE_WITH_TIMEOUT(named(app, mainTitle, QStringLiteral("projectRootPath")), repo, 10000);
        QCOMPARE(launch(home, {QStringLiteral("open"), work.path()}),
                 0); // a second project: the folder itself
        QTRY_COMPARE(named(app, mainTitle, QStringLiteral("projectName")), QFileInfo(work.path()).fileName());

        app.activateWindow(mainTitle);
        key("ctrl+shift+o");
        key("ctrl+shift+o");
        QVERIFY(app.waitForWindow(paletteTitle, 5000));
        QTest::qWait(300);
        QCOMPARE(countWindows(app, paletteTitle), 1);
        QTRY_VERIFY(app.windowsByTitle().value(paletteTitle).value(QStringLiteral("active")).toBool());
        // Centred on the screen (1600 × 1000 here), 560 wide.
        const QRect palette = rectOf(app.windowsByTitle().value(paletteTitle));
        QCOMPARE(palette.width(), 560);
        QVERIFY2(qAbs(palette.center().x() - 800) < 20, qPrintable(QString::number(palette.center().x())));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                 QStringLiteral("shop")});
        QTest::qWait(200);
        key("Return");
        QTRY_COMPARE(countWindows(app, paletteTitle), 0);
        QTRY_COMPARE(named(app, mainTitle, QStringLiteral("projectRootPath")), repo);

        // The palette goes away when another window takes the focus.
        key("ctrl+shift+o");
        QVERIFY(app.waitForWindow(paletteTitle, 5000));
        QTRY_VERIFY(app.windowsByTitle().value(paletteTitle).value(QStringLiteral("active")).toBool());
        app.activateWindow(mainTitle);
        QTRY_COMPARE(countWindows(app, paletteTitle), 0);

        // The preferences window has the same menu bar, so its shortcuts work there too.
        key("ctrl+comma");
        QVERIFY(app.waitForWindow(preferencesTitle, 5000));
        QVERIFY(!app.widgets(preferencesTitle, QStringLiteral("QMenuBar")).isEmpty());
        app.activateWindow(preferencesTitle);
        key("ctrl+shift+o");
        QVERIFY(app.waitForWindow(paletteTitle, 5000));
        key("Escape");
        QTRY_COMPARE(countWindows(app, paletteTitle), 0);
        QCOMPARE(app.terminate(), 0);
    }

    void theLastWindowAsksToQuit() {
        TerminalHome home;
        QVERIFY(suppressHookSetupOffer(home));
        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(mainTitle));

        // The main window alone: closing it asks; cancelling keeps it.
        app.activateWindow(mainTitle);
        key("alt+F4");
        QVERIFY(app.waitForWindow(quitTitle, 5000));
        app.activateWindow(quitTitle);
        key("Escape");
        QTRY_COMPARE(countWindows(app, quitTitle), 0);
        QTest::qWait(300);
        QCOMPARE(app.process().state(), QProcess::Running);
        QCOMPARE(countWindows(app, mainTitle), 1);

        // Preferences count as a window: the main window only hides, then closing the preferences asks.
        key("ctrl+comma");
        QVERIFY(app.waitForWindow(preferencesTitle, 5000));
        app.activateWindow(mainTitle);
        key("alt+F4");
        QTRY_COMPARE(countWindows(app, mainTitle), 0);
        QTest::qWait(300);
        QCOMPARE(countWindows(app, quitTitle), 0);
        app.activateWindow(preferencesTitle);
        key("alt+F4");
        QVERIFY(app.waitForWindow(quitTitle, 5000));
        app.activateWindow(quitTitle);
        key("Escape");
        QTRY_COMPARE(countWindows(app, quitTitle), 0);
        QCOMPARE(countWindows(app, preferencesTitle), 1);

        // A session window as the last one: started from the command line, the main window hidden.
        QTemporaryDir work;
        QCOMPARE(
            launch(home, {QStringLiteral("new"), work.path(), QStringLiteral("-m"), QStringLiteral("hello")}),
            0);
        const QString sessionTitle = QFileInfo(work.path()).fileName() + QStringLiteral(" - セッション 1");
        QVERIFY(app.waitForWindow(sessionTitle, 10000));
        app.activateWindow(preferencesTitle);
        key("alt+F4");
        QTRY_COMPARE(countWindows(app, preferencesTitle), 0);
        QCOMPARE(countWindows(app, quitTitle), 0);
        app.activateWindow(sessionTitle);
        key("alt+F4");
        QVERIFY(app.waitForWindow(quitTitle, 5000));
        app.activateWindow(quitTitle);
        key("Escape");
        QTRY_COMPARE(countWindows(app, quitTitle), 0);
        QCOMPARE(countWindows(app, sessionTitle), 1);
        app.activateWindow(sessionTitle);
        key("alt+F4");
        QVERIFY(app.waitForWindow(quitTitle, 5000));
        app.activateWindow(quitTitle);
        key("Return");
        QVERIFY(app.process().waitForFinished(10000));
        QCOMPARE(app.process().exitCode(), 0);
    }

    void hookOfferWaitsForTheMainWindowOnScreen() {
        TerminalHome home; // hooks missing and the offer not turned off
        QTemporaryDir work;
        const QHash<QString, QUuid> ids = seedDemoSessions(work.path(), {QStringLiteral("S1")});
        QVERIFY(!ids.isEmpty());
        // The last quit left only a session window open; the main window was closed (hidden).
        WindowState state;
        state.mainWindowOpen = false;
        state.sessionWindows.push_back(
            {ids.value(QStringLiteral("S1")), {QRect(100, 100, 700, 500), QRect(100, 124, 700, 476), false}});
        QVERIFY(WindowStateStore::standard().save(state).ok());
        const QString sheetTitle = QStringLiteral("Claude Code フックの初回セットアップ");

        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("demo - S1")));
        QTest::qWait(1500); // the status read is quick; nothing may appear meanwhile
        QCOMPARE(countWindows(app, sheetTitle), 0);
        QCOMPARE(countWindows(app, mainTitle), 0);
        app.activateWindow(QStringLiteral("demo - S1"));
        key("ctrl+shift+b");
        QVERIFY(app.waitForWindow(mainTitle, 5000));
        QVERIFY(app.waitForWindow(sheetTitle, 5000));
        QCOMPARE(app.terminate(), 0);
    }

    void commandLineHandsWorkOver() {
        TerminalHome home;
        QVERIFY(suppressHookSetupOffer(home));
        QTemporaryDir work;
        const QString repo = QFileInfo(work.path()).canonicalFilePath() + QStringLiteral("/shop");
        QVERIFY(makeRepository(repo));
        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(mainTitle));

        // A folder inside the repository selects the repository's project.
        QCOMPARE(launch(home, {repo + QStringLiteral("/sub/deeper")}), 0);
        QTRY_COMPARE(named(app, mainTitle, QStringLiteral("projectRootPath")), repo);

        // `new` starts a session whose window opens and whose card is on the board.
        QCOMPARE(launch(home, {QStringLiteral("new"), repo, QStringLiteral("--skip-permissions"),
                               QStringLiteral("-m"), QStringLiteral("look at the tests")}),
                 0);
        QVERIFY(app.waitForWindow(QStringLiteral("shop - セッション 1"), 10000));
        app.activateWindow(mainTitle);
        key("ctrl+shift+b");
        QTRY_COMPARE(app.widgets(mainTitle, QStringLiteral("SessionCardView")).size(), 1);
        QTRY_VERIFY(home.fakeRunCount() >= 1);
        QVERIFY(home.lines(home.fakeRun(home.fakeRunCount(), QStringLiteral("argv")))
                    .contains(QStringLiteral("--dangerously-skip-permissions")));

        // Mistakes start nothing and say what is wrong.
        QByteArray err;
        QCOMPARE(launch(home, {repo + QStringLiteral("/missing")}, &err), 2);
        QVERIFY2(err.contains("is not a folder"), err.constData());
        QCOMPARE(launch(home, {QStringLiteral("--frobnicate")}, &err), 2);
        QVERIFY2(err.contains("unknown option"), err.constData());
        QCOMPARE(launch(home,
                        {QStringLiteral("new"), repo, QStringLiteral("--worktree"), QStringLiteral("-m")},
                        &err),
                 2);

        // A message that is no command is ignored (and logged once); the app goes on.
        const QString store = AppSupportPaths::storeFolder();
        QCOMPARE(SingleInstance::send(store, "format c:"), std::optional<QByteArray>("unknown request"));
        QCOMPARE(SingleInstance::send(store, "{\"command\":\"new\",\"path\":\"relative\"}"),
                 std::optional<QByteArray>("unknown request"));
        QTRY_COMPARE(app.stderrText().count("ignored an unknown request"), 1);
        QTest::qWait(200);
        QCOMPARE(app.stderrText().count("ignored an unknown request"), 1);
        QCOMPARE(app.widgets(mainTitle, QStringLiteral("SessionCardView")).size(), 1);
        QCOMPARE(app.terminate(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNavigationApp)
#include "tst_navigationapp.moc"
