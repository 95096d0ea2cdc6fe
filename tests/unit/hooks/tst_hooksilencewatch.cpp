// Sessions whose hooks do not arrive: the hint appears only after the user submitted a prompt in a
// running session and no hook came for it since its process started; any hook event for the card
// takes it away, and so does the process ending. Real child processes.
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/hooks/hooksilencewatch.h"
#include "services/sessions/sessionprocessmanager.h"
#include "support/childprocessterminal.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTest>

using namespace Brindlewick;
using BrindlewickTest::ChildProcessTerminal;

class TestHookSilenceWatch : public QObject {
    Q_OBJECT
    static constexpr int grace = 100;
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<SessionProcessManager> m_manager;
    std::unique_ptr<AppModel> m_app;
    std::unique_ptr<HookSilenceWatch> m_watch;
    QList<ChildProcessTerminal *> m_made;

    ModelContext &ctx() { return m_container->mainContext(); }
    // A stored session with a running process; its fake terminal.
    ChildProcessTerminal *running() {
        auto *s = ctx().insert(std::make_unique<Session>(QStringLiteral("s"), QDir::tempPath(), false, false,
                                                         false, 0, nullptr));
        [&] { QVERIFY(ctx().save().ok()); }();
        m_manager->terminalView(s->id());
        return m_made.last();
    }
    QUuid idOf(ChildProcessTerminal *terminal) const { return m_manager->terminals().key(terminal); }
    void hook(const QUuid &id) {
        m_app->logHook(uuidText(id), SessionColumn::working, true, QDateTime::currentDateTimeUtc());
    }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        auto container = ContainerFactory::make(true);
        QVERIFY(container);
        m_container = std::move(*container);
        m_manager = std::make_unique<SessionProcessManager>(ctx());
        SessionTerminalFactory factory;
        factory.make = [this] {
            m_made << new ChildProcessTerminal({QStringLiteral("sleep"), QStringLiteral("30")});
            return m_made.last();
        };
        m_manager->setTerminalFactory(std::move(factory));
        m_app = std::make_unique<AppModel>(nullptr);
        m_watch = std::make_unique<HookSilenceWatch>(*m_manager, *m_app);
        m_watch->setGrace(grace);
    }
    void cleanup() {
        m_manager->terminateAll();
        QVERIFY(m_manager->waitForTerminations(3000));
        m_made.clear();
        m_watch.reset();
        m_manager.reset();
        m_app.reset();
        m_container.reset();
        m_home.reset();
    }

    void promptWithoutHooksShowsTheHint() {
        ChildProcessTerminal *t = running();
        const QUuid id = idOf(t);
        QTest::qWait(2 * grace);
        QVERIFY2(!m_app->hooksMissing(id), "time alone, without a prompt, shows nothing");
        t->submit();
        QVERIFY(!m_app->hooksMissing(id)); // the hook gets its grace
        QTRY_VERIFY(m_app->hooksMissing(id));
        // A hook arriving late (installed since) takes the hint away.
        hook(id);
        QVERIFY(!m_app->hooksMissing(id));
        t->submit();
        QTest::qWait(2 * grace);
        QVERIFY(!m_app->hooksMissing(id));
    }

    void hookWithinTheGraceShowsNothing() {
        ChildProcessTerminal *t = running();
        const QUuid id = idOf(t);
        t->submit();
        hook(id);
        QTest::qWait(2 * grace);
        QVERIFY(!m_app->hooksMissing(id));
        // Another session's hooks say nothing about this one.
        ChildProcessTerminal *other = running();
        const QUuid otherID = idOf(other);
        other->submit();
        hook(id);
        QTRY_VERIFY(m_app->hooksMissing(otherID));
    }

    void endOfTheProcessClearsTheHint() {
        ChildProcessTerminal *t = running();
        const QUuid id = idOf(t);
        t->submit();
        QTRY_VERIFY(m_app->hooksMissing(id));
        m_manager->terminate(id);
        QVERIFY(!m_app->hooksMissing(id));
        // A new process starts with a clean slate: a hook before it does not count for it.
        hook(id);
        m_manager->terminalView(id);
        QVERIFY(m_manager->waitForTerminations(3000));
        m_made.last()->submit();
        QTRY_VERIFY(m_app->hooksMissing(id));
    }
};

QTEST_GUILESS_MAIN(TestHookSilenceWatch)
#include "tst_hooksilencewatch.moc"
