// The process manager without terminal widgets: what a terminal starts with (from the stored
// session), stopping (SIGHUP and SIGTERM, SIGKILL after the kill delay, giving up after the next
// one), noticing processes that end by themselves, and stop timers that outlive their stop. The terminals are
// fakes whose processes are real children, so the pidfd watch sees real exits.
#include "base/processexitwatch.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/sessions/sessionlaunchcommand.h"
#include "services/sessions/sessionprocessmanager.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

using namespace Brindlewick;

namespace {

// What became of a fake terminal's process. It outlives the fake, which the manager deletes when
// the process has ended.
struct ChildRecord {
    QByteArray output;
    bool ended = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0; // the exit code; the signal after a crash
};

// Stands in for the qtermwidget view (SessionTerminalView): no pseudo-terminal and no screen, but a
// real child process, started from the test's command line rather than the launch (which is only
// recorded), so that the manager's exit watch, signals and timers act on a real process.
class FakeSessionTerminal final : public QObject, public SessionTerminal {
public:
    explicit FakeSessionTerminal(QStringList command)
        : m_command(std::move(command)) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        connect(&m_process, &QProcess::readyRead, this, [this] { m_record->output += m_process.readAll(); });
        connect(&m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                [this](int code, QProcess::ExitStatus status) {
                    m_record->output += m_process.readAll();
                    m_record->ended = true;
                    m_record->status = status;
                    m_record->code = code;
                });
    }
    // As the real view does, the child goes with the view: reaped here, ended first if need be.
    ~FakeSessionTerminal() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Every fake is made in the storage of the last one that went, as the allocator often does
    // anyway: a timer that found its stop by the view's address would then reach the newer one.
    static void *operator new(std::size_t size) {
        if (!freed().empty()) {
            void *reused = freed().back();
            freed().pop_back();
            return reused;
        }
        return ::operator new(size);
    }
    static void operator delete(void *storage) { freed().push_back(storage); }

    QObject *object() override { return this; }
    bool startProcess(const TerminalLaunch &launch) override {
        m_launch = launch;
        m_process.start(m_command.first(), m_command.mid(1));
        return m_process.waitForStarted(5000);
    }
    qint64 processID() const override { return m_process.processId(); }
    void sendInput(const QString &text) override { m_input += text; }
    void applyAppearance(const TerminalAppearance &) override {}
    bool hasKeyboardFocus() const override { return false; }
    bool isInWindow() const override { return false; }
    bool bringWindowToFront() override { return false; }
    void setWindowFrame(const QRect &) override {}
    void detach() override { m_detached = true; }
    bool isShown() const override { return m_shown; }

    std::shared_ptr<const ChildRecord> record() const { return m_record; }
    const TerminalLaunch &launch() const { return m_launch; }
    const QString &input() const { return m_input; }
    bool wasDetached() const { return m_detached; }
    void setShown(bool shown) { m_shown = shown; }

private:
    static std::vector<void *> &freed() {
        static std::vector<void *> storage;
        return storage;
    }

    QStringList m_command;
    QProcess m_process;
    std::shared_ptr<ChildRecord> m_record = std::make_shared<ChildRecord>();
    TerminalLaunch m_launch;
    QString m_input;
    bool m_detached = false;
    bool m_shown = false;
};

const QStringList lastsLong{QStringLiteral("sleep"), QStringLiteral("30")};
// Says "ready" once both signals are ignored; the ignoring survives the exec, so the sleep itself
// ignores them.
const QStringList ignoresTerm{QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("trap '' TERM HUP; echo ready; exec sleep 30")};

} // namespace

class TestSessionProcessManager : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<SessionProcessManager> m_manager;
    QStringList m_nextCommand;
    QList<QPointer<QObject>> m_made;

    SessionProcessManager &pm() { return *m_manager; }
    ModelContext &ctx() { return m_container->mainContext(); }
    // A stored session in the temporary folder.
    QUuid addSession() {
        auto *session = ctx().insert(std::make_unique<Session>(QStringLiteral("s"), QDir::tempPath(), false,
                                                               false, false, 0, nullptr));
        [&] { QVERIFY(ctx().save().ok()); }();
        return session->id();
    }
    // The session's terminal, whose process runs `command`.
    FakeSessionTerminal *start(const QUuid &session, const QStringList &command,
                               const QString &initialInput = {}) {
        m_nextCommand = command;
        return dynamic_cast<FakeSessionTerminal *>(pm().terminalView(session, initialInput));
    }
    // Whether the child has said "ready" (it has set up its signal handling).
    static bool ready(const std::shared_ptr<const ChildRecord> &child) {
        return QTest::qWaitFor([&] { return child->output.startsWith("ready\n"); }, 5000);
    }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        auto container = ContainerFactory::make(true);
        QVERIFY(container);
        m_container = std::move(*container);
        m_manager = std::make_unique<SessionProcessManager>(m_container->mainContext());
        SessionTerminalFactory factory;
        factory.make = [this] {
            auto *terminal = new FakeSessionTerminal(m_nextCommand);
            m_made << terminal->object();
            return terminal;
        };
        pm().setTerminalFactory(std::move(factory));
    }
    void cleanup() {
        pm().terminateAll();
        QVERIFY(pm().waitForTerminations(3000));
        // Views the manager gave up on, or that a "window" kept, are the test's to delete.
        for (const QPointer<QObject> &left : std::as_const(m_made))
            delete left.data();
        m_made.clear();
        m_manager.reset();
        m_container.reset();
        m_home.reset();
    }

    void launchComesFromTheStore() {
        const QString folder = m_home->path();
        const QString resume = QStringLiteral("0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B");
        auto *stored = ctx().insert(
            std::make_unique<Session>(QStringLiteral("s"), folder, false, true, true, 0, nullptr));
        stored->setClaudeSessionID(resume);
        QVERIFY(ctx().save().ok());
        const QUuid session = stored->id();
        const QProcessEnvironment app = QProcessEnvironment::systemEnvironment();

        FakeSessionTerminal *terminal = start(session, lastsLong, QStringLiteral("fix it"));
        QVERIFY(terminal);
        QCOMPARE(terminal->launch(),
                 SessionLaunchCommand::sessionLaunch(session, folder, true, true, resume,
                                                     SessionLaunchCommand::loginShell(), app));
        QCOMPARE(terminal->input(), QStringLiteral("fix it"));
        // A running terminal is returned as it is: nothing is typed again.
        QCOMPARE(start(session, lastsLong, QStringLiteral("again")), terminal);
        QCOMPARE(terminal->input(), QStringLiteral("fix it"));

        const QUuid pane = QUuid::createUuid();
        m_nextCommand = lastsLong;
        auto *shell = dynamic_cast<FakeSessionTerminal *>(pm().auxShellView(pane, session));
        QVERIFY(shell);
        QCOMPARE(shell->launch(),
                 SessionLaunchCommand::auxShellLaunch(folder, SessionLaunchCommand::loginShell(), app));
        QCOMPARE(pm().auxShellSession(pane), std::optional<QUuid>(session));

        // Nothing to start for a session the store does not have.
        const int made = int(m_made.size());
        QVERIFY(!start(QUuid::createUuid(), lastsLong));
        QVERIFY(!pm().auxShellView(QUuid::createUuid(), QUuid::createUuid()));
        QCOMPARE(int(m_made.size()), made);
    }

    void stopHangsUpThenTerminates() {
        pm().setStopDelays(5000, 5000); // never reached here
        const QUuid session = addSession();
        // Reports each signal it gets; the second one ends it.
        FakeSessionTerminal *terminal =
            start(session, {QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("trap 'echo hup' HUP; trap 'echo term; exit 3' TERM; "
                                           "echo ready; while :; do sleep 0.05; done")});
        QVERIFY(terminal);
        const auto child = terminal->record();
        QVERIFY(ready(child));
        QPointer<QObject> view = terminal->object();
        QSignalSpy terminals(&pm(), &SessionProcessManager::terminalsChanged);
        pm().terminate(session);
        QCOMPARE(terminals.count(), 1);
        QVERIFY(!pm().hasTerminal(session));
        QVERIFY(terminal->wasDetached());
        QCOMPARE(pm().pendingTerminationCount(), 1);
        // Ended on request: the view goes, and the end does not count as ending by itself.
        QTRY_VERIFY(!view);
        QTRY_VERIFY(child->ended);
        QCOMPARE(child->status, QProcess::NormalExit);
        QCOMPARE(child->code, 3);
        QCOMPARE(child->output, QByteArray("ready\nhup\nterm\n"));
        QCOMPARE(pm().pendingTerminationCount(), 0);
        QVERIFY(pm().selfExitedSessions().isEmpty());
    }

    void aChildIgnoringTermIsKilledAfterTheDelay() {
        const int killDelay = 300;
        pm().setStopDelays(killDelay, 5000);
        const QUuid session = addSession();
        FakeSessionTerminal *terminal = start(session, ignoresTerm);
        QVERIFY(terminal);
        const auto child = terminal->record();
        QVERIFY(ready(child));
        QPointer<QObject> view = terminal->object();
        QElapsedTimer sinceStop;
        sinceStop.start();
        pm().terminate(session);
        QTRY_VERIFY(child->ended);
        QVERIFY(sinceStop.elapsed() >= killDelay - 20);
        QCOMPARE(child->status, QProcess::CrashExit);
        QCOMPARE(child->code, SIGKILL);
        QTRY_VERIFY(!view);
        QCOMPARE(pm().pendingTerminationCount(), 0);
    }

    void aProcessThatNeverEndsIsGivenUp() {
        // A process that survives SIGKILL cannot be made on demand (the test may run as root, and
        // an uninterruptible sleep cannot be produced at will). Silencing the exit watch shows the
        // manager exactly that: the SIGKILL is real, but no end ever reaches it.
        pm().setStopDelays(200, 200);
        const QUuid session = addSession();
        FakeSessionTerminal *terminal = start(session, ignoresTerm);
        QVERIFY(terminal);
        const auto child = terminal->record();
        QVERIFY(ready(child));
        auto *watch =
            terminal->object()->findChild<ProcessExitWatch *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(watch);
        watch->blockSignals(true);
        QPointer<QObject> view = terminal->object();
        QTest::ignoreMessage(
            QtCriticalMsg,
            QRegularExpression(
                QStringLiteral("^reap gave up: process unkillable pid=%1$").arg(terminal->processID())));
        pm().terminate(session);
        QVERIFY(pm().waitForTerminations(3000));
        QCOMPARE(pm().pendingTerminationCount(), 0);
        QTRY_VERIFY(child->ended);
        QCOMPARE(child->code, SIGKILL);
        // The view stays: destroying it would wait for the process on the GUI thread.
        QVERIFY(view);
        QVERIFY(pm().owns(view));
    }

    void endingByItselfIsNoticed_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<bool>("shown");
        QTest::newRow("exits, not shown: the view goes") << QStringList{QStringLiteral("true")} << false;
        QTest::newRow("fails, shown: the window keeps the view")
            << QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exit 3")} << true;
        QTest::newRow("killed by a signal")
            << QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("kill -KILL $$")}
            << false;
    }
    void endingByItselfIsNoticed() {
        QFETCH(QStringList, command);
        QFETCH(bool, shown);
        const QUuid session = addSession();
        QSignalSpy terminals(&pm(), &SessionProcessManager::terminalsChanged);
        QSignalSpy exited(&pm(), &SessionProcessManager::selfExitedSessionsChanged);
        FakeSessionTerminal *terminal = start(session, command);
        QVERIFY(terminal);
        terminal->setShown(shown);
        QPointer<QObject> view = terminal->object();
        QCOMPARE(terminals.count(), 1);
        QVERIFY(exited.wait(5000));
        QCOMPARE(exited.count(), 1);
        QCOMPARE(terminals.count(), 2);
        QVERIFY(pm().selfExitedSessions().contains(session));
        QVERIFY(!pm().hasTerminal(session));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(view), shown);
        QVERIFY(!pm().owns(view));

        // Starting again clears the mark.
        QVERIFY(start(session, lastsLong));
        QVERIFY(!pm().selfExitedSessions().contains(session));
        QCOMPARE(exited.count(), 2);
    }

    void aStaleStopTimerNeverKillsANewerTerminal() {
        const int killDelay = 1000;
        pm().setStopDelays(killDelay, 5000);
        const QUuid first = addSession();
        FakeSessionTerminal *old = start(first, lastsLong);
        QVERIFY(old);
        QPointer<QObject> oldView = old->object();
        const void *oldAddress = old;
        QElapsedTimer sinceFirstStop;
        sinceFirstStop.start();
        pm().terminate(first); // SIGHUP ends the sleep at once; its timer stays armed
        QTRY_VERIFY(!oldView);

        // Another session's terminal in the same storage, stopped half a delay later and ignoring
        // SIGTERM: the first stop's timer fires while this one waits for its own.
        const QUuid second = addSession();
        FakeSessionTerminal *newer = start(second, ignoresTerm);
        QVERIFY(newer);
        QCOMPARE(static_cast<const void *>(newer), oldAddress);
        const auto child = newer->record();
        QVERIFY(ready(child));
        QTRY_VERIFY(sinceFirstStop.elapsed() >= killDelay / 2);
        QElapsedTimer sinceSecondStop;
        sinceSecondStop.start();
        pm().terminate(second);
        QTRY_VERIFY_WITH_TIMEOUT(child->ended, 5000);
        QVERIFY2(sinceSecondStop.elapsed() >= killDelay - 20,
                 qPrintable(QStringLiteral("killed %1 ms after its stop").arg(sinceSecondStop.elapsed())));
        QCOMPARE(child->code, SIGKILL);
    }
};

QTEST_GUILESS_MAIN(TestSessionProcessManager)
#include "tst_sessionprocessmanager.moc"
