// Cards leave "working" when no claude runs for them any more: a session process that ends by
// itself moves its working card to idle (a card waiting in attention keeps waiting), and at launch
// every working card without a running session does the same. Real store, real child processes.
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/workingsessionrelease.h"
#include "support/childprocessterminal.h"
#include "support/testsupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;
using BrindlewickTest::ChildProcessTerminal;

namespace {

// releasedAt is the fixed time the release rule reads from its clock; before is 600 s earlier and
// is stamped on every card added, so a moved card shows releasedAt and an untouched one still
// shows before.
const QDateTime releasedAt(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
const QDateTime before = releasedAt.addSecs(-600);

} // namespace

// init builds a fresh temp home, store, process manager, app model and release rule for each test
// function, and cleanup tears them down, so no card or child process carries over between tests.
class TestWorkingSessionRelease : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<SessionProcessManager> m_manager;
    std::unique_ptr<AppModel> m_app;
    std::unique_ptr<WorkingSessionRelease> m_release;
    // Command line that the next terminal built by the factory runs; start sets it just before
    // asking for a terminal, so each session can run its own command.
    QStringList m_nextCommand;

    ModelContext &ctx() { return m_container->mainContext(); }
    // add inserts a session in the given column with last activity at before and saves it, so each
    // test begins with a context that has no unsaved changes.
    Session *add(const QString &column) {
        auto *s = ctx().insert(
            std::make_unique<Session>(column, QDir::tempPath(), false, false, false, 0, nullptr));
        s->setColumnRaw(column);
        s->setLastActivityAt(before);
        // QVERIFY returns from the enclosing function when it fails, which cannot compile inside
        // add because add returns a pointer; the immediately called lambda gives it a void
        // function to return from.
        [&] { QVERIFY(ctx().save().ok()); }();
        return s;
    }
    // The factory reads m_nextCommand when it builds a terminal, so the command is set before
    // terminalView is called for the session.
    void start(const Session *s, const QStringList &command) {
        m_nextCommand = command;
        QVERIFY(m_manager->terminalView(s->id()));
    }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        // make returns a wrapped container; it is checked before being dereferenced and moved into
        // m_container.
        auto container = ContainerFactory::make(true);
        QVERIFY(container);
        m_container = std::move(*container);
        m_manager = std::make_unique<SessionProcessManager>(ctx());
        SessionTerminalFactory factory;
        // The lambda captures this and reads m_nextCommand only when called, so every terminal the
        // manager asks for runs whatever command was set last.
        factory.make = [this] { return new ChildProcessTerminal(m_nextCommand); };
        m_manager->setTerminalFactory(std::move(factory));
        m_app = std::make_unique<AppModel>(nullptr);
        // The clock lambda always returns releasedAt, so the activity time written by a move can
        // be compared exactly.
        m_release =
            std::make_unique<WorkingSessionRelease>(ctx(), *m_manager, *m_app, [] { return releasedAt; });
    }
    // Child processes are ended and awaited first, so none ends while the objects below are being
    // destroyed; the release rule goes before the manager and app model it was built from, and the
    // container goes last of those.
    void cleanup() {
        m_manager->terminateAll();
        QVERIFY(m_manager->waitForTerminations(3000));
        m_release.reset();
        m_manager.reset();
        m_app.reset();
        m_container.reset();
        m_home.reset();
    }

    // `/exit`, Ctrl+C twice or a crash: the process ends by itself.
    void processEndingByItself_data() {
        // column is where the card starts, after is where it must be once its process has ended by
        // itself.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("after");
        QTest::newRow("working goes to idle") << "working"
                                              << "idle";
        QTest::newRow("attention keeps waiting") << "attention"
                                                 << "attention";
        QTest::newRow("idle stays") << "idle"
                                    << "idle";
    }
    void processEndingByItself() {
        QFETCH(QString, column);
        QFETCH(QString, after);
        Session *s = add(column);
        const QUuid id = s->id();
        start(s, {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("sleep 0.2")});
        // sleep 0.2 exits on its own after about 200 ms; QTRY_VERIFY keeps processing events until
        // the manager lists the session among those that ended by themselves.
        QTRY_VERIFY(m_manager->selfExitedSessions().contains(id));
        QCOMPARE(s->columnRaw(), after);
        QVERIFY(!ctx().hasChanges());         // saved
        QVERIFY(!m_manager->hasTerminal(id)); // the card shows "停止"
        // Only the working row moves; for it the activity time becomes releasedAt and a move with
        // processEndedCause is recorded, while the other rows keep before and record no move.
        const bool moved = after != column;
        QCOMPARE(s->lastActivityAt(), std::optional(moved ? releasedAt : before));
        QCOMPARE(m_app->lastMove(id).has_value(), moved);
        if (moved)
            QCOMPARE(m_app->lastMove(id)->cause, AppModel::processEndedCause());
    }

    // A session started again and ended again is handled again; one stopped on request (closing
    // its window) is not this rule's business.
    void eachEndCounts() {
        // The same card is started twice with a short command; each end has to move it back to
        // idle.
        Session *s = add(QStringLiteral("working"));
        const QStringList quick{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("sleep 0.1")};
        start(s, quick);
        QTRY_COMPARE(s->columnRaw(), QStringLiteral("idle"));
        // The card is put back to working and saved, so the second end has something to move.
        s->setColumnRaw(QStringLiteral("working"));
        QVERIFY(ctx().save().ok());
        start(s, quick);
        QTRY_COMPARE(s->columnRaw(), QStringLiteral("idle"));

        Session *stopped = add(QStringLiteral("working"));
        start(stopped, {QStringLiteral("sleep"), QStringLiteral("30")});
        // terminate is a stop on request, so the card must stay working even after the process is
        // gone.
        m_manager->terminate(stopped->id());
        QVERIFY(m_manager->waitForTerminations(3000));
        // Events are processed so any signal from the ended process is delivered before the column
        // is checked.
        QCoreApplication::processEvents();
        QCOMPARE(stopped->columnRaw(), QStringLiteral("working"));
    }

    // At launch, after the remembered windows started their sessions.
    void strandedCardsAtLaunch() {
        // Four cards: only stranded is working with no session running, since running gets a long
        // sleep, waiting is in attention and idle is already idle.
        Session *stranded = add(QStringLiteral("working"));
        Session *running = add(QStringLiteral("working"));
        Session *waiting = add(QStringLiteral("attention"));
        Session *idle = add(QStringLiteral("idle"));
        start(running, {QStringLiteral("sleep"), QStringLiteral("30")});
        // The count is 1: only stranded is moved, with releasedAt and launchCause; running keeps
        // working because its process is still alive.
        QCOMPARE(m_release->releaseStranded(), 1);
        QCOMPARE(stranded->columnRaw(), QStringLiteral("idle"));
        QCOMPARE(stranded->lastActivityAt(), std::optional(releasedAt));
        QCOMPARE(m_app->lastMove(stranded->id())->cause, AppModel::launchCause());
        QCOMPARE(running->columnRaw(), QStringLiteral("working"));
        QCOMPARE(waiting->columnRaw(), QStringLiteral("attention"));
        QCOMPARE(idle->columnRaw(), QStringLiteral("idle"));
        // The move was saved as part of releaseStranded.
        QVERIFY(!ctx().hasChanges());
        // A second pass finds nothing: stranded is now idle and running still has its process, so
        // the call returns 0.
        QCOMPARE(m_release->releaseStranded(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWorkingSessionRelease)
#include "tst_workingsessionrelease.moc"
