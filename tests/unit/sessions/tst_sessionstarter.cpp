// Starting a project's session with real git in temporary folders: plain and in a worktree of its
// own, a worktree that cannot be made, and a record that cannot be saved (its worktree removed
// again).
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "persistence/sqlitedatabase.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeplan.h"
#include "services/git/worktreeprovisioner.h"
#include "services/sessions/sessionstarter.h"
#include "support/gittesthelpers.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Brindlewick;

// A worktree start is refused when its folder cannot be made or git will not add it. A record that
// cannot be saved leaves nothing behind.
class TestSessionStarter : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    // The temporary folder under which init places the repository, the worktrees folder and the
    // store file. Each test gets a new one, so nothing carries over between tests.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<ModelContainer> m_container;
    // One GitService that runs real git processes. The starters made here and worktreePaths both
    // use it.
    const GitService m_git{&GitService::runProcess};
    QString m_repo, m_worktrees;

    ModelContext &ctx() { return m_container->mainContext(); }
    // Inserts a project rooted at the given folder and saves it, so a starter can find it by id.
    Project *project(const QString &root) {
        auto *p = ctx().insert(std::make_unique<Project>(root, QStringLiteral("p"), std::nullopt, 0));
        // QVERIFY returns from the function it sits in, and that function must return void. The
        // lambda gives it such a function inside this pointer-returning helper.
        [&] { QVERIFY(ctx().save().ok()); }();
        return p;
    }
    // Each call builds a new SessionStarter over the shared context and git service, with
    // worktrees placed under m_worktrees. Tests pass another provisioner to make folder creation
    // fail.
    SessionStarter starter(const WorktreeProvisioner &provisioner = WorktreeProvisioner::onDisk()) {
        return SessionStarter(ctx(), m_git, provisioner, m_worktrees);
    }
    // Runs a start to its end; absent when `done` never came.
    std::optional<SessionStarter::Started> run(const SessionStarter &s,
                                               const SessionStarter::Request &request) {
        std::optional<SessionStarter::Started> result;
        // Passed to start along with the callback; it lives only for this call.
        QObject requester;
        s.start(request, &requester, [&](const SessionStarter::Started &started) { result = started; });
        // Turns the event loop for up to 20 seconds, so a callback that arrives later, such as
        // after git has run, still lands in result.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000); }();
        return result;
    }
    QStringList worktreePaths() const {
        QStringList paths;
        // A failed listing gives an empty list rather than an error, and that empty list then
        // fails the comparisons that use it.
        for (const WorktreeListEntry &e :
             m_git.listWorktrees(m_repo).value_or(std::vector<WorktreeListEntry>{}))
            paths << e.path;
        return paths;
    }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        m_tmp = std::make_unique<QTemporaryDir>();
        // Resolving symlinks makes the paths built from base match the resolved paths git reports
        // for its worktrees.
        const QString base = QFileInfo(m_tmp->path()).canonicalFilePath();
        m_repo = base + QStringLiteral("/repo");
        m_worktrees = base + QStringLiteral("/worktrees");
        // Each test starts from a new git repository at m_repo.
        QVERIFY(BrindlewickTest::makeRepository(m_repo));
        // A store in a file, so that a second connection can make it refuse writes.
        auto container = ContainerFactory::make(false, base + QStringLiteral("/Library.sqlite"));
        QVERIFY(container);
        m_container = std::move(*container);
    }
    void cleanup() {
        // The store is closed before the folder holding its file is deleted.
        m_container.reset();
        m_tmp.reset();
        m_home.reset();
    }

    void plainStart() {
        Project *p = project(m_repo);
        const SessionStarter s = starter();
        std::optional<SessionStarter::Started> first;
        QObject requester;
        // The request gives the project id, whether to use a worktree, then two options. The
        // checks below show that the first option sets skipPermissions and the second sets
        // remoteControl.
        s.start({p->id(), false, {true, false}}, &requester,
                [&](const SessionStarter::Started &started) { first = started; });
        QVERIFY(first && first->ok()); // at once, without a turn of the event loop
        const Session *a = ctx().find<Session>(first->value());
        QVERIFY(a);
        // Titles count up per project, so this first session is number 1.
        QCOMPARE(a->title(), QStringLiteral("セッション 1"));
        QCOMPARE(a->workingDirectory(), m_repo);
        QVERIFY(!a->isWorktree());
        QVERIFY(a->skipPermissions() && !a->remoteControl());
        QCOMPARE(a->project(), p);

        const auto second = run(s, {p->id(), false, {false, true}});
        QVERIFY(second && second->ok());
        const Session *b = ctx().find<Session>(second->value());
        QCOMPARE(b->title(), QStringLiteral("セッション 2"));
        // Each new session sorts directly after the previous one.
        QCOMPARE(b->sortOrder(), a->sortOrder() + 1);
        QVERIFY(b->remoteControl());
        // A plain start makes no worktree, so git lists only the main checkout.
        QCOMPARE(worktreePaths(), QStringList{m_repo});
    }

    void worktreeStart() {
        Project *p = project(m_repo);
        const auto started = run(starter(), {p->id(), true, {}});
        QVERIFY(started && started->ok());
        const QUuid id = started->value();
        const Session *s = ctx().find<Session>(id);
        QVERIFY(s && s->isWorktree());
        // The plan is rebuilt from the same worktrees folder, project id and session id. It
        // therefore names the path and branch the starter should have used.
        const WorktreePlan plan = WorktreePlan::make(m_worktrees, p->id(), id);
        QCOMPARE(s->workingDirectory(), plan.path);
        QVERIFY(QFileInfo::exists(plan.path + QStringLiteral("/README")));
        // git lists the main checkout first, then the new worktree.
        QCOMPARE(worktreePaths(), (QStringList{m_repo, plan.path}));
        // Raw git, run inside the worktree, reports the plan's branch as the current one.
        QCOMPARE(
            BrindlewickTest::rawGit(plan.path, {QStringLiteral("branch"), QStringLiteral("--show-current")})
                .standardOutput.trimmed(),
            plan.branch.toUtf8());
    }

    void provisioningFailure_data() {
        QTest::addColumn<bool>("folderCreated");
        QTest::addColumn<bool>("repository");
        QTest::addColumn<QString>("caseName");
        QTest::newRow("no folder for it") << false << true << QStringLiteral("directoryCreationFailed");
        QTest::newRow("git refuses: not a repository") << true << false << QStringLiteral("gitAddFailed");
    }
    void provisioningFailure() {
        QFETCH(bool, folderCreated);
        QFETCH(bool, repository);
        QFETCH(QString, caseName);
        // The temporary folder itself is not a git repository, so git's worktree add fails there.
        Project *p = project(repository ? m_repo : m_tmp->path());
        // A provisioner whose folder creation returns false makes the start fail before git runs.
        const WorktreeProvisioner provisioner =
            folderCreated ? WorktreeProvisioner::onDisk()
                          : WorktreeProvisioner([](const QString &) { return false; });
        // The starter logs a critical message naming the case. Declaring it here keeps the message
        // from failing the test, and the test fails if the message never comes.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("worktree 作成に失敗: ") + caseName));
        const auto started = run(starter(provisioner), {p->id(), true, {}});
        QVERIFY(started && !started->ok());
        QCOMPARE(started->error().kind, SessionStartError::Kind::worktreeFailed);
        QCOMPARE(started->error().worktree->caseName(), caseName);
        QCOMPARE(started->error().description(), started->error().worktree->description());
        // A failed worktree leaves no session behind, and no folder for the project under the
        // worktrees folder.
        QVERIFY(ctx().sessionsOf(p).empty());
        QVERIFY(!QFileInfo::exists(m_worktrees + QLatin1Char('/') + uuidText(p->id())));
    }

    void saveFailure_data() {
        QTest::addColumn<bool>("inWorktree");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << false << QStringLiteral("セッションの保存に失敗しました。");
        QTest::newRow("in a worktree: removed again")
            << true << QStringLiteral("セッションの保存に失敗しました。作成した worktree は撤去しました。");
    }
    void saveFailure() {
        QFETCH(bool, inWorktree);
        QFETCH(QString, message);
        Project *p = project(m_repo);
        // A second connection to the same store file adds a trigger that aborts every insert into
        // Session. Only the session's save fails; the project is already stored.
        auto db = SqliteDatabase::open(m_container->path(), SqliteDatabase::Mode::ReadWriteCreate);
        QVERIFY(db.ok());
        QVERIFY(
            (*db)
                ->exec(
                    "CREATE TRIGGER refuse BEFORE INSERT ON Session BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .ok());
        // The logged error carries the trigger's abort text.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^セッションの保存に失敗: .*refused")));
        const auto started = run(starter(), {p->id(), inWorktree, {}});
        QVERIFY(started && !started->ok());
        QCOMPARE(started->error().kind, inWorktree ? SessionStartError::Kind::saveFailedWorktreeRemoved
                                                   : SessionStartError::Kind::saveFailed);
        QCOMPARE(started->error().description(), message);
        QVERIFY(ctx().sessionsOf(p).empty());
        QVERIFY(!ctx().hasChanges()); // rolled back
        // The worktree went again; its branch stays, as a removal for a discarded session does.
        QCOMPARE(worktreePaths(), QStringList{m_repo});
        // Branches under bwk/ exist only when a worktree was made: a worktree start leaves its
        // branch behind, and a plain start creates none.
        const QString branches = QString::fromUtf8(
            BrindlewickTest::rawGit(
                m_repo, {QStringLiteral("branch"), QStringLiteral("--list"), QStringLiteral("bwk/*")})
                .standardOutput);
        QCOMPARE(branches.isEmpty(), !inWorktree);
    }
};

QTEST_GUILESS_MAIN(TestSessionStarter)
#include "tst_sessionstarter.moc"
