// Session terminals with real processes: the login shell and the command line they get, what
// reaches the child, initial input, exits by themselves (also by a signal), and stopping them
// (SIGTERM, SIGKILL after 2 s, nothing left behind). The claude here is the fake in tests/helpers.
#include "models/uuidtext.h"
#include "services/sessions/sessionlaunchcommand.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/terminaltheme.h"
#include "support/terminalhome.h"
#include "support/terminalprocesses.h"
#include "views/terminal/sessionterminalview.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace Brindlewick;
using BrindlewickTest::TerminalHome;

// Each test runs real login shells and claude processes through the one SessionProcessManager that
// TerminalProcesses owns. init clears the recorded runs, so each test reads its claude runs as run
// 1, 2 and so on. cleanup stops every terminal and waits, so no child outlives the test that
// started it.
class TestSessionProcesses : public QObject {
    Q_OBJECT
    std::unique_ptr<TerminalHome> m_home;
    // The working directory for most sessions; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_work;
    std::unique_ptr<BrindlewickTest::TerminalProcesses> m_processes;
    SessionProcessManager &pm() { return m_processes->manager(); }

    // Waits up to 10 s for the claude run's pid file to have content, then parses it. This also
    // serves as a wait until that run has started and written its record files.
    qint64 fakePid(int run) {
        const QString file = m_home->fakeRun(run, QStringLiteral("pid"));
        // The QTRY macros return from the enclosing function on failure, which only compiles in a
        // void function, so they sit in a lambda. On timeout the failure is recorded, the read
        // goes on, and toLongLong gives 0 for an empty file.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!BrindlewickTest::readFile(file).trimmed().isEmpty(), 10000); }();
        return BrindlewickTest::readFile(file).trimmed().toLongLong();
    }
    // Comparing as sets ignores the order of the environment lines and any duplicates.
    static QSet<QString> asSet(const QStringList &l) { return QSet<QString>(l.begin(), l.end()); }

private Q_SLOTS:
    void initTestCase() {
        // Set in this process's environment so that commandLineAndEnvironment can check the value
        // never reaches claude.
        qputenv("BW_TEST_SECRET", "must-not-arrive");
        // Passed values arrive as they are, "$" and spaces included.
        qputenv("LOGNAME", "we$HOME ird");
        m_home = std::make_unique<TerminalHome>();
        m_processes = std::make_unique<BrindlewickTest::TerminalProcesses>();
    }
    void init() { m_home->clearRuns(); }
    void cleanup() {
        // The manager outlives every test, so each test must leave it with no terminals; a failed
        // wait fails the test that just ran.
        pm().terminateAll();
        QVERIFY(pm().waitForTerminations(4000));
    }

    // Row one passes a UUID as the resume id plus both flags, and expects all four arguments in
    // order. Row two passes shell syntax as the resume id and expects a bare "exec claude" with no
    // arguments, so that text is never run.
    void commandLineAndEnvironment_data() {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("claudeArgs");
        // Upper-case UUID text that must appear unchanged both in the command and in claude's
        // arguments.
        const QString id = QStringLiteral("0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B");
        QTest::newRow("resume and both flags")
            << id << true << true
            << QStringLiteral("exec claude --resume ") + id +
                   QStringLiteral(" --dangerously-skip-permissions --remote-control")
            << QStringList{QStringLiteral("--resume"), id, QStringLiteral("--dangerously-skip-permissions"),
                           QStringLiteral("--remote-control")};
        QTest::newRow("bad resume id is dropped") << QStringLiteral("x; touch $HOME/pwned") << false << false
                                                  << QStringLiteral("exec claude") << QStringList{};
    }
    void commandLineAndEnvironment() {
        QFETCH(QString, resume);
        QFETCH(bool, skip);
        QFETCH(bool, remote);
        QFETCH(QString, command);
        QFETCH(QStringList, claudeArgs);
        // The terminal widget would expand "$HOME" here if it saw this path.
        const QString cwd = m_work.path() + QStringLiteral("/dir $HOME x");
        // The directory must exist before the session starts, because claude's recorded cwd is
        // compared with it.
        QVERIFY(QDir().mkpath(cwd));
        const QUuid session = m_processes->addSession(cwd, skip, remote, resume);
        SessionTerminal *t = pm().terminalView(session);
        QVERIFY(t);
        fakePid(1);
        // The login shell gets "-l -i -c" and then the whole command as a single argument, so it
        // is the shell that splits the command into claude's words.
        QCOMPARE(m_home->lines(m_home->shellRun(1, QStringLiteral("argv"))),
                 (QStringList{QStringLiteral("-l"), QStringLiteral("-i"), QStringLiteral("-c"), command}));
        // Exactly the listed variables reach the login shell (its own sh adds PWD only).
        QSet<QString> shellEnv = asSet(m_home->lines(m_home->shellRun(1, QStringLiteral("env"))));
        // Removed before the comparison because the shell adds it itself; the key is built from
        // the same cwd, "$HOME" and spaces included.
        shellEnv.remove(QStringLiteral("PWD=") + cwd);
        // The expected list comes from SessionLaunchCommand::environment over this process's
        // environment, so the test holds whatever that function chooses to pass.
        QCOMPARE(shellEnv,
                 asSet(SessionLaunchCommand::environment(session, QProcessEnvironment::systemEnvironment())));
        QVERIFY(shellEnv.contains(QStringLiteral("CLAUDE_CARD_ID=") + uuidText(session)));
        // The words the shell split out of the command must equal the expected list exactly; for
        // row two that list is empty.
        QCOMPARE(m_home->lines(m_home->fakeRun(1, QStringLiteral("argv"))), claudeArgs);
        QCOMPARE(m_home->lines(m_home->fakeRun(1, QStringLiteral("cwd"))), QStringList{cwd});
        const QString claudeEnv =
            QString::fromUtf8(BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("env"))));
        QVERIFY(claudeEnv.contains(QStringLiteral("CLAUDE_CARD_ID=") + uuidText(session)));
        QVERIFY(!claudeEnv.contains(QStringLiteral("must-not-arrive")));
        // The second row's resume text would create this file under the test home if any shell had
        // run it.
        QVERIFY(!QFile::exists(m_home->path() + QStringLiteral("/pwned")));
        // The manager's map of session terminals holds the same object as the view it returned.
        QCOMPARE(pm().terminals().value(session), t->object());
    }

    void askingTwiceStartsOneProcess() {
        const QUuid session = m_processes->addSession(m_work.path());
        SessionTerminal *first = pm().terminalView(session);
        // Input goes only with a start.
        SessionTerminal *second = pm().terminalView(session, QStringLiteral("not typed"));
        // A second request for a running session returns the view it already has.
        QCOMPARE(first, second);
        fakePid(1);
        // Gives a duplicate start time to show up before the runs are counted.
        QTest::qWait(300);
        QCOMPARE(m_home->fakeRunCount(), 1);
        // The text passed with the second request is dropped, because that request starts nothing.
        QCOMPARE(BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("input"))), QByteArray());
    }

    void initialInputTypedOnceAndDeathBySignalSeen() {
        const QUuid session = m_processes->addSession(m_work.path());
        // The non-ASCII characters check that the input arrives as UTF-8.
        const QString text = QStringLiteral("fix the bug 世界");
        QSignalSpy exited(&pm(), &SessionProcessManager::selfExitedSessionsChanged);
        pm().terminalView(session, text);
        const qint64 pid = fakePid(1);
        // An exact comparison within 5 s: the text is typed once, with nothing appended, not even
        // a newline.
        QTRY_COMPARE_WITH_TIMEOUT(
            QString::fromUtf8(BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("input")))), text,
            5000);
        // Killed from outside: seen as ending by itself, though it never exited.
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        // The session ended without a request to stop it, so it counts as self-exited, and its
        // terminal entry is removed.
        QTRY_VERIFY_WITH_TIMEOUT(pm().selfExitedSessions().contains(session), 3000);
        QVERIFY(!pm().hasTerminal(session));
        QTRY_VERIFY(!TerminalHome::processExists(pid));
        // A restart does not type it again.
        pm().terminalView(session);
        QVERIFY(!pm().selfExitedSessions().contains(session));
        fakePid(2);
        // Leaves run 2 time to receive any input before checking that it got none.
        QTest::qWait(500);
        QCOMPARE(BrindlewickTest::readFile(m_home->fakeRun(2, QStringLiteral("input"))), QByteArray());
        QCOMPARE(QString::fromUtf8(BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("input")))),
                 text);
    }

    void ownExitIsMarkedAndTerminateOnlyClearsTheMark() {
        // In this mode claude exits on its own soon after it starts.
        m_home->setFakeClaudeMode(QStringLiteral("exit"));
        const QUuid session = m_processes->addSession(m_work.path());
        pm().terminalView(session);
        QTRY_VERIFY_WITH_TIMEOUT(pm().selfExitedSessions().contains(session), 10000);
        QVERIFY(!pm().hasTerminal(session));
        // Terminating a session that has already ended only clears its mark; there is no process
        // left, so no termination is pending.
        pm().terminate(session);
        QVERIFY(!pm().selfExitedSessions().contains(session));
        QCOMPARE(pm().pendingTerminationCount(), 0);
    }

    void childIgnoringSigtermIsKilled() {
        // In this mode claude ignores SIGTERM, so only SIGKILL ends it.
        m_home->setFakeClaudeMode(QStringLiteral("stubborn"));
        const QUuid session = m_processes->addSession(m_work.path());
        pm().terminalView(session);
        const qint64 pid = fakePid(1);
        QElapsedTimer clock;
        clock.start();
        // The terminal entry goes at once, while the process is stopped in the background.
        pm().terminate(session);
        QVERIFY(!pm().hasTerminal(session));
        QVERIFY(!pm().selfExitedSessions().contains(session)); // stopped on request
        QTest::qWait(1500);
        QVERIFY2(TerminalHome::processExists(pid), "a child that ignores SIGTERM survives the first 2 s");
        // Timeline: the request is made at 0 s, the process is still alive at 1.5 s, and it must
        // be gone by 3 s. The check below then narrows this to under 2.5 s, which brackets the
        // kill at 2 s.
        QTRY_VERIFY_WITH_TIMEOUT(!TerminalHome::processExists(pid), 1500);
        QVERIFY(clock.elapsed() < 2500);
        // Nothing is left pending once the child is gone.
        QCOMPARE(pm().pendingTerminationCount(), 0);
        QVERIFY(!pm().selfExitedSessions().contains(session));
    }

    void terminateAllLeavesNoChild() {
        QList<qint64> pids;
        const QUuid a = m_processes->addSession(m_work.path()), b = m_processes->addSession(m_work.path());
        pm().terminalView(a);
        pids << fakePid(1);
        pm().terminalView(b);
        pids << fakePid(2);
        for (int i = 0; i < 2; ++i) {
            // i = 0 opens a shell pane for a, i = 1 one for b, each under a new pane id; this
            // gives four processes in all.
            SessionTerminal *aux = pm().auxShellView(QUuid::createUuid(), i ? b : a);
            // The shell's pid is only known once it has started.
            QTRY_VERIFY(aux->processID() > 0);
            pids << aux->processID();
        }
        QTest::qWait(300); // the shells are up
        for (qint64 pid : pids)
            QVERIFY(TerminalHome::processExists(pid));
        pm().terminateAll();
        // terminateAll empties both maps at once, before any process has ended.
        QVERIFY(pm().terminals().isEmpty());
        QVERIFY(pm().auxShells().isEmpty());
        QVERIFY(pm().waitForTerminations(3000));
        for (qint64 pid : pids)
            QVERIFY2(!TerminalHome::processExists(pid), qPrintable(QString::number(pid)));
    }

    // Session b has no claude terminal, only a shell pane, which must survive a's termination.
    void terminateStopsTheSessionsAuxShellsOnly() {
        const QUuid a = m_processes->addSession(m_work.path()), b = m_processes->addSession(m_work.path());
        const QUuid paneA = QUuid::createUuid(), paneB = QUuid::createUuid();
        pm().terminalView(a);
        pm().auxShellView(paneA, a);
        SessionTerminal *auxB = pm().auxShellView(paneB, b);
        QCOMPARE(pm().auxShellSession(paneA), std::optional<QUuid>(a));
        pm().terminate(a);
        QVERIFY(!pm().auxShells().contains(paneA));
        // Once a's pane is gone, its session lookup gives an empty optional.
        QVERIFY(!pm().auxShellSession(paneA));
        QCOMPARE(pm().auxShells().value(paneB), auxB->object());
    }

    void auxShellTypingExitEnds() {
        const QUuid session = m_processes->addSession(m_work.path()), pane = QUuid::createUuid();
        SessionTerminal *aux = pm().auxShellView(pane, session);
        // Asking again for a live pane returns the same view rather than a new shell.
        QCOMPARE(pm().auxShellView(pane, session), aux);
        // Gives bash time to start before "exit" is typed.
        QTest::qWait(500);
        aux->sendInput(QStringLiteral("exit\n"));
        // A shell that ends by itself marks its pane as exited and drops it from the shell map.
        QTRY_VERIFY_WITH_TIMEOUT(pm().exitedAuxPanes().contains(pane), 5000);
        QVERIFY(!pm().auxShells().contains(pane));
        QVERIFY(!pm().auxShellSession(pane));
        // Reopening the pane clears its mark.
        pm().terminateAux(pane);
        // terminateAux on a pane that has already ended only removes its mark.
        QVERIFY(!pm().exitedAuxPanes().contains(pane));
    }

    void appearanceReachesLiveTerminals() {
        const QUuid session = m_processes->addSession(m_work.path());
        auto *view = dynamic_cast<SessionTerminalView *>(pm().terminalView(session));
        QVERIFY(view);
        // Foreground and background go into the scheme file as decimal RGB: 0x282A36 becomes
        // 40,42,54 and 0xF8F8F2 becomes 248,248,242.
        pm().applyTerminalColors(0xF8F8F2, 0x282A36);
        const QString before = view->colorSchemePath();
        QVERIFY(BrindlewickTest::readFile(before).contains("[Background]\nBold=false\nColor=40,42,54"));
        QVERIFY(BrindlewickTest::readFile(before).contains("[Foreground]\nBold=false\nColor=248,248,242"));
        // 15 colours are kept but not used; 16 are.
        QVector<quint32> fifteen(15, 0x010203);
        pm().applyTerminalPalette(fifteen);
        QCOMPARE(pm().appearance().palette, fifteen);
        QVERIFY(!BrindlewickTest::readFile(view->colorSchemePath()).contains("Color=1,2,3"));
        // The preset's palette has the size that is used, so it is written as Color1 etc. (its
        // Color1 is 255,85,85).
        pm().applyTerminalPalette(TerminalTheme::preset(QStringLiteral("dracula")).palette());
        QVERIFY(BrindlewickTest::readFile(view->colorSchemePath())
                    .contains("[Color1]\nBold=false\nColor=255,85,85"));
        // Each change writes a new scheme file and deletes the one before.
        QVERIFY(view->colorSchemePath() != before);
        QVERIFY(!QFile::exists(before));
        // Another palette of the wrong size is stored, and the terminal keeps the colours it has.
        pm().applyTerminalPalette(fifteen);
        QCOMPARE(pm().appearance().palette, fifteen);
        // The view keeps the preset colours even though the manager now stores the fifteen.
        QCOMPARE(view->ansiPalette(), TerminalTheme::preset(QStringLiteral("dracula")).palette());
        QVERIFY(BrindlewickTest::readFile(view->colorSchemePath())
                    .contains("[Color1]\nBold=false\nColor=255,85,85"));
        pm().applyMonospaceFont(QStringLiteral("DejaVu Sans Mono"), 15);
        QCOMPARE(view->getTerminalFont().pointSizeF(), 15.0);
        // The manager outlives this test, so its appearance is changed away from the dracula
        // palette before later tests run.
        pm().applyTerminalPalette({});
        pm().applyTerminalColors(0xFFFFFF, 0x1E1E1E);
    }
};

QTEST_MAIN(TestSessionProcesses)
#include "tst_sessionprocesses.moc"
