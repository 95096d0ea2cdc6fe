// The dashboard's session block: starting plain and worktree sessions, their order and titles,
// the first instruction, the repository check and the start errors.
#include "support/gittesthelpers.h"

#include "models/project.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeplan.h"
#include "services/git/worktreeprovisioner.h"
#include "services/sessions/sessionlauncher.h"
#include "services/sessions/sessionstarter.h"
#include "services/settings/preferences.h"
#include "support/testsupport.h"
#include "support/viewservices.h"
#include "views/dashboard/sessionlaunchersection.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Brindlewick;

// init and cleanup give every test slot a fresh temporary home, an in-memory store, a temporary
// folder and view services. No state is shared between tests.
class TestSessionLauncher : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    // In-memory store whose main context owns every inserted Project and Session.
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Built on ctx(), so it holds a reference into the container and must be released before it.
    std::unique_ptr<BrindlewickTest::ViewServices> m_services;

    ModelContext &ctx() { return m_container->mainContext(); }
    // Inserting moves the Project into the context, which owns it; the returned pointer stays
    // valid while the container lives. Saving gives the project its persisted state before a
    // launcher looks it up by id.
    Project *project(const QString &root) {
        auto *p = ctx().insert(std::make_unique<Project>(root, QStringLiteral("p"), std::nullopt, 0));
        ctx().save();
        return p;
    }
    // The repository check is asynchronous. This polls for up to 10 s until isGitRepo() holds a
    // value, and returns false on timeout so the caller's QVERIFY fails.
    static bool checked(SessionLauncherSection &s) {
        s.checkRepository();
        return QTest::qWaitFor([&] { return s.isGitRepo().has_value(); }, 10000);
    }

private Q_SLOTS:
    // make(true) yields a wrapped result that is dereferenced and moved out, so a failed creation
    // is not checked here.
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        m_container = std::move(*ContainerFactory::make(true));
        m_tmp = std::make_unique<QTemporaryDir>();
        m_services = std::make_unique<BrindlewickTest::ViewServices>(ctx());
    }
    // Teardown runs in reverse dependency order: services first (they refer to ctx()), then the
    // store, the folder and finally the home.
    void cleanup() {
        m_services.reset();
        m_container.reset();
        m_tmp.reset();
        m_home.reset();
    }

    // Titles follow order plus one. Order 0 gives "セッション 1". With the highest stored order at 5,
    // nextOrder gives 6 and the title gives "セッション 7". The `{true, true}` options come back as
    // skipPermissions and remoteControl.
    void orderAndTitles() {
        Project *p = project(m_tmp->path());
        QCOMPARE(SessionLauncher::nextOrder({}), qint64(0));
        Session *a =
            SessionLauncher::createSession(ctx(), p, QUuid::createUuid(), p->rootPath(), false, {}, 0);
        QVERIFY(a);
        QCOMPARE(a->title(), QStringLiteral("セッション 1"));
        a->setSortOrder(5);
        ctx().insert(
            std::make_unique<Session>(QStringLiteral("x"), p->rootPath(), false, false, false, 0, p));
        QVERIFY(ctx().save().ok());
        const qint64 next = SessionLauncher::nextOrder(ctx().sessionsOf(p));
        QCOMPARE(next, qint64(6));
        Session *b = SessionLauncher::createSession(ctx(), p, QUuid::createUuid(), p->rootPath(), false,
                                                    {true, true}, next);
        QCOMPARE(b->title(), QStringLiteral("セッション 7"));
        QCOMPARE(b->columnRaw(), QStringLiteral("working"));
        QVERIFY(b->skipPermissions() && b->remoteControl());
        QCOMPARE(b->project(), p);
    }

    // Covers a folder that is not a repository: the worktree option is disabled and the note
    // explains why. Starting trims the first instruction, clears the field and locks the launcher
    // until the start completes.
    void plainStart() {
        Project *p = project(m_tmp->path()); // not a repository
        SessionLauncherSection launcher(p->id(), ctx(), m_services->git, m_services->starter,
                                        m_services->lifecycle);
        QVERIFY(launcher.findChild<QLabel *>(QStringLiteral("noSessions")));
        QVERIFY(checked(launcher));
        QCOMPARE(launcher.isGitRepo(), false);
        QVERIFY(!launcher.worktreeOption()->isEnabled());
        auto *note = launcher.findChild<QLabel *>(QStringLiteral("notGitRepoNote"));
        QVERIFY(note->isVisibleTo(&launcher));
        QCOMPARE(
            note->text(),
            QStringLiteral("このプロジェクトは git リポジトリではないため、worktree は利用できません。"));
        {
            // Without git on the search path the note names the real cause.
            QTemporaryDir empty;
            // PATH is restored only after checked() has returned, so the whole check runs without
            // git and the note reports GitService::unavailableDescription instead of the "not a
            // repository" text.
            const QByteArray path = qgetenv("PATH");
            qputenv("PATH", QFile::encodeName(empty.path()));
            QVERIFY(checked(launcher));
            qputenv("PATH", path);
            QCOMPARE(note->text(), GitService::unavailableDescription());
            QCOMPARE(launcher.isGitRepo(), false);
        }

        // Each emission carries the new session's id at index 0 and the trimmed first instruction
        // at index 1.
        QSignalSpy open(&launcher, &SessionLauncherSection::openSessionRequested);
        // Leading spaces and the trailing newline are dropped, leaving "fix the build".
        launcher.firstPromptField()->setText(QStringLiteral("  fix the build\n"));
        launcher.skipPermissionsOption()->setChecked(true);
        launcher.startButton()->click();
        // A plain start emits synchronously inside click(), so the count is read without waiting.
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(1).toString(), QStringLiteral("fix the build"));
        QVERIFY(launcher.firstPromptField()->text().isEmpty());
        QVERIFY(launcher.isStarting());
        QVERIFY(!launcher.startButton()->isEnabled());
        launcher.start(); // locked
        QCOMPARE(open.count(), 1);
        Session *s = ctx().find<Session>(open.at(0).at(0).toUuid());
        QVERIFY(s);
        QCOMPARE(s->title(), QStringLiteral("セッション 1"));
        QCOMPARE(s->sortOrder(), qint64(0));
        QCOMPARE(s->workingDirectory(), p->rootPath());
        QVERIFY(!s->isWorktree());
        QVERIFY(s->skipPermissions());
        // The lock lifts on its own later, hence QTRY.
        QTRY_VERIFY(!launcher.isStarting());

        // Blank-only text is sent as an empty instruction. The second session takes order 1 and so
        // the title "セッション 2".
        launcher.firstPromptField()->setText(QStringLiteral("   "));
        launcher.start();
        QCOMPARE(open.count(), 2);
        QCOMPARE(open.at(1).at(1).toString(), QString());
        QCOMPARE(ctx().find<Session>(open.at(1).at(0).toUuid())->title(), QStringLiteral("セッション 2"));
        // Rows for both sessions appear in the launcher's list asynchronously.
        QTRY_COMPARE(launcher.findChildren<QPushButton *>(QStringLiteral("sessionRow")).size(), 2);
    }

    // The path is canonicalized so the repository root has no symlinks. The worktree path is then
    // compared exactly with the one WorktreePlan computes.
    void worktreeStart() {
        const QString repo = QFileInfo(m_tmp->path()).canonicalFilePath() + QStringLiteral("/repo");
        QVERIFY(BrindlewickTest::makeRepository(repo));
        Project *p = project(repo);
        const QString worktrees = m_tmp->path() + QStringLiteral("/worktrees");
        // A starter with an on-disk provisioner and a worktree root inside the temporary folder,
        // used instead of the shared services' starter.
        const SessionStarter starter(ctx(), m_services->git, WorktreeProvisioner::onDisk(), worktrees);
        SessionLauncherSection launcher(p->id(), ctx(), m_services->git, starter, m_services->lifecycle);
        QVERIFY(checked(launcher));
        QCOMPARE(launcher.isGitRepo(), true);
        launcher.worktreeOption()->setChecked(true);
        QSignalSpy open(&launcher, &SessionLauncherSection::openSessionRequested);
        QSignalSpy finished(&launcher, &SessionLauncherSection::startFinished);
        launcher.start();
        QVERIFY(launcher.isStarting());
        // A worktree start is asynchronous, so completion is awaited through startFinished.
        QVERIFY(finished.wait(10000));
        QVERIFY(!launcher.isStarting());
        QCOMPARE(open.count(), 1);
        const QUuid id = open.at(0).at(0).toUuid();
        Session *s = ctx().find<Session>(id);
        QVERIFY(s && s->isWorktree());
        // The expected folder is derived from the worktree root, project id and session id. The
        // README checked out there shows the repository's files are present.
        const WorktreePlan plan = WorktreePlan::make(worktrees, p->id(), id);
        QCOMPARE(s->workingDirectory(), plan.path);
        QVERIFY(QFileInfo::exists(plan.path + QStringLiteral("/README")));

        // git refuses the add: the message says so, and changing an option clears it.
        const GitService refusing([](const QStringList &args, const QString &dir) {
            if (args.value(0) == QLatin1String("worktree") && args.value(1) == QLatin1String("add"))
                return GitRunResult{QString(), 128, {}};
            return GitService::runProcess(args, dir);
        });
        const SessionStarter refused(ctx(), refusing, WorktreeProvisioner::onDisk(), worktrees);
        SessionLauncherSection second(p->id(), ctx(), m_services->git, refused, m_services->lifecycle);
        QVERIFY(checked(second));
        second.worktreeOption()->setChecked(true);
        QSignalSpy secondOpen(&second, &SessionLauncherSection::openSessionRequested);
        QSignalSpy secondFinished(&second, &SessionLauncherSection::startFinished);
        second.firstPromptField()->setText(QStringLiteral("keep me"));
        // The expected critical log must be emitted during this test, or the test fails.
        QTest::ignoreMessage(QtCriticalMsg, "worktree 作成に失敗: gitAddFailed");
        second.start();
        QVERIFY(secondFinished.wait(10000));
        QCOMPARE(secondOpen.count(), 0);
        QCOMPARE(second.startError(),
                 QStringLiteral(
                     "worktree の作成に失敗しました。git リポジトリか、ディスク状態を確認してください。"));
        // After a failed start the instruction is kept so the user can retry.
        QCOMPARE(second.firstPromptField()->text(), QStringLiteral("keep me"));
        QVERIFY(!second.isStarting());
        // Only the first test's session exists; the refused start stored nothing.
        QCOMPARE(ctx().sessionsOf(p).size(), size_t(1));
        second.skipPermissionsOption()->setChecked(true);
        QCOMPARE(second.startError(), std::nullopt);
    }

    // The stored preference sets the option's initial state. Unchecking it here changes neither
    // the preference nor anything but this launcher. The session is created with the local choice.
    void remoteControlFollowsThePreferenceUntilChangedHere() {
        Preferences::setValue(QStringLiteral("session.launch.remoteControl"), true);
        Project *p = project(m_tmp->path());
        SessionLauncherSection launcher(p->id(), ctx(), m_services->git, m_services->starter,
                                        m_services->lifecycle);
        QVERIFY(launcher.remoteControlOption()->isChecked());
        launcher.remoteControlOption()->setChecked(false);
        QCOMPARE(Preferences::boolValue(QStringLiteral("session.launch.remoteControl"), false), true);
        QSignalSpy open(&launcher, &SessionLauncherSection::openSessionRequested);
        launcher.start();
        // The plain start emitted synchronously, so index 0 is already present.
        QVERIFY(!ctx().find<Session>(open.at(0).at(0).toUuid())->remoteControl());
        // Removed so later tests start from the option's default.
        Preferences::remove(QStringLiteral("session.launch.remoteControl"));
    }
};

QTEST_MAIN(TestSessionLauncher)
#include "tst_sessionlauncher.moc"
