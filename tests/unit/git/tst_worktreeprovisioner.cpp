// The worktree plan and branch-name rule, and provisioning with real git in temporary folders.
#include "support/gittesthelpers.h"

#include "persistence/appsupportpaths.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeplan.h"
#include "services/git/worktreeprovisioner.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Brindlewick;

namespace {

const QUuid projectID = QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QUuid sessionA = QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
const QUuid sessionB = QUuid(QStringLiteral("{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}"));

// Asks git whether refs/heads/<branch> resolves; with --verify and -q a missing ref only gives a
// nonzero exit and no output, so succeeded() alone answers the question.
bool branchExists(const QString &repo, const QString &branch) {
    return BrindlewickTest::rawGit(repo, {QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                                          QStringLiteral("-q"), QStringLiteral("refs/heads/") + branch})
        .succeeded();
}

} // namespace

// Every test runs under the temporary home held in m_home, so AppSupportPaths resolves the
// worktrees root beneath it rather than in the real user's folders, as
// provisionsBesideAnotherWorktree asserts.
class TestWorktreeProvisioner : public QObject {
    Q_OBJECT
    BrindlewickTest::TempHome m_home;

private Q_SLOTS:
    void branchRule_data();
    void branchRule();
    void plan();
    void provisionsBesideAnotherWorktree();
    void aRefusedAddLeavesNoFolder();
    void failuresBeforeGit();
    void removeLeafAndEmptyParent();
    void discardKeepsTheBranch();
};

// Each invalid row breaks a single rule, so a failing row names the one rule that
// isValidBranchName missed; the valid rows include the exact session branch form that
// WorktreePlan::make produces.
void TestWorktreeProvisioner::branchRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("session branch") << QStringLiteral("bwk/session-0f8fad5b-d9cb-469f-a165-70867728950e")
                                    << true;
    QTest::newRow("nested") << QStringLiteral("feature/x") << true;
    QTest::newRow("non-ASCII letters") << QStringLiteral("feature/grün") << true;
    QTest::newRow("empty") << QString() << false;
    // A name starting with a dash would be read by git as an option if it were passed on a command
    // line.
    QTest::newRow("leading dash") << QStringLiteral("-x") << false;
    QTest::newRow("trailing dot") << QStringLiteral("x.") << false;
    QTest::newRow("double dot") << QStringLiteral("a..b") << false;
    QTest::newRow("reflog syntax") << QStringLiteral("a@{b") << false;
    QTest::newRow("lone at") << QStringLiteral("@") << false;
    QTest::newRow("space") << QStringLiteral("a b") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    // U+007F is a control character, rejected like space and tab.
    QTest::newRow("delete character") << QStringLiteral("a\u007Fb") << false;
    QTest::newRow("tilde") << QStringLiteral("a~b") << false;
    QTest::newRow("caret") << QStringLiteral("a^b") << false;
    QTest::newRow("colon") << QStringLiteral("a:b") << false;
    QTest::newRow("question mark") << QStringLiteral("a?b") << false;
    QTest::newRow("star") << QStringLiteral("a*b") << false;
    QTest::newRow("bracket") << QStringLiteral("a[b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("leading slash") << QStringLiteral("/a") << false;
    QTest::newRow("trailing slash") << QStringLiteral("a/") << false;
    QTest::newRow("double slash") << QStringLiteral("a//b") << false;
    QTest::newRow("part starting with a dot") << QStringLiteral("a/.b") << false;
    // The .lock suffix is refused in any slash-separated part, not only at the end of the whole
    // name, as the next row shows.
    QTest::newRow("lock suffix") << QStringLiteral("a.lock") << false;
    QTest::newRow("lock suffix inside") << QStringLiteral("a/b.lock/c") << false;
}

void TestWorktreeProvisioner::branchRule() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // The rule is a pure check on the string, so this runs without git or a repository.
    QCOMPARE(WorktreePlan::isValidBranchName(name), valid);
}

void TestWorktreeProvisioner::plan() {
    // The root is given with a trailing slash here and without one below, to show the slash does
    // not change the plan.
    const WorktreePlan p = WorktreePlan::make(QStringLiteral("/data/worktrees/"), projectID, sessionA);
    // The path is root, then the project ID in lower case without braces, then the session ID in
    // upper case.
    QCOMPARE(
        p.path,
        QStringLiteral(
            "/data/worktrees/11111111-2222-3333-4444-555555555555/0F8FAD5B-D9CB-469F-A165-70867728950E"));
    // The branch uses the session ID in lower case: "bwk/session-" is 12 characters plus 36 for
    // the UUID text gives 48.
    QCOMPARE(p.branch, QStringLiteral("bwk/session-0f8fad5b-d9cb-469f-a165-70867728950e"));
    QCOMPARE(p.branch.size(), 48);
    // Plans compare equal when built from the same inputs whether or not the root ends in a slash;
    // a different session gives a different plan.
    QCOMPARE(WorktreePlan::make(QStringLiteral("/data/worktrees"), projectID, sessionA), p);
    QVERIFY(WorktreePlan::make(QStringLiteral("/data/worktrees"), projectID, sessionB) != p);
}

void TestWorktreeProvisioner::provisionsBesideAnotherWorktree() {
    QTemporaryDir tmp;
    const QString repo = tmp.path() + QStringLiteral("/repo");
    QVERIFY(BrindlewickTest::makeRepository(repo));
    // The root must lie under the temporary home, otherwise the test would create folders in the
    // real data directory.
    const QString root = AppSupportPaths::worktreesRoot();
    QVERIFY(root.startsWith(m_home.path()));
    // runProcess makes the service run the real git binary.
    const GitService git(&GitService::runProcess);
    const WorktreePlan a = WorktreePlan::make(root, projectID, sessionA);
    const WorktreePlan b = WorktreePlan::make(root, projectID, sessionB);
    // On success provision hands back the plan it was given.
    const auto first = WorktreeProvisioner::onDisk().provision(a, repo, git);
    QVERIFY(first.ok());
    QCOMPARE(first.value(), a);
    // An uncommitted file in the first worktree must survive provisioning the second one in the
    // same project folder.
    QVERIFY(BrindlewickTest::writeFile(a.path + QStringLiteral("/wip.txt"), "wip"));
    const auto second = WorktreeProvisioner::onDisk().provision(b, repo, git);
    QVERIFY(second.ok());

    QVERIFY(QFileInfo::exists(a.path + QStringLiteral("/README")));
    QVERIFY(QFileInfo::exists(a.path + QStringLiteral("/wip.txt")));
    QVERIFY(QFileInfo::exists(b.path + QStringLiteral("/README")));
    QVERIFY(branchExists(repo, a.branch) && branchExists(repo, b.branch));
    // The project folder, the parent of each session folder, is created with mode 0700, so only
    // the owner can list or enter it.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(QFileInfo(a.path).path()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    // Three entries: the main checkout, then a, then b; entry 1 being a's branch checks that
    // order.
    const auto list = git.listWorktrees(repo);
    QVERIFY(list);
    QCOMPARE(list->size(), size_t(3));
    QCOMPARE(list->at(1).branch, a.branch);
}

void TestWorktreeProvisioner::aRefusedAddLeavesNoFolder() {
    QTemporaryDir tmp;
    const QString repo = tmp.path() + QStringLiteral("/repo");
    QVERIFY(BrindlewickTest::makeRepository(repo));
    const QString root = tmp.path() + QStringLiteral("/worktrees");
    const WorktreePlan plan = WorktreePlan::make(root, projectID, sessionA);
    // The branch exists already, so git refuses the add.
    QVERIFY(BrindlewickTest::rawGit(repo, {QStringLiteral("branch"), plan.branch}).succeeded());
    const GitService git(&GitService::runProcess);
    // The add fails because the branch already exists, and the provisioner must clean up what it
    // created before calling git.
    const auto r = WorktreeProvisioner::onDisk().provision(plan, repo, git);
    QVERIFY(!r.ok());
    QCOMPARE(r.error().kind, WorktreeProvisionError::Kind::gitAddFailed);
    // QFileInfo(plan.path).path() is the project folder; it is gone, while the worktrees root
    // above it stays.
    QVERIFY(!QFileInfo::exists(QFileInfo(plan.path).path()));
    QVERIFY(QFileInfo::exists(root)); // the root itself stays
    // The user-facing text is fixed and compared whole, so git's own output is not part of it.
    QCOMPARE(
        r.error().description(),
        QStringLiteral("worktree の作成に失敗しました。git リポジトリか、ディスク状態を確認してください。"));

    // Not a repository at all.
    const auto notRepo = WorktreeProvisioner::onDisk().provision(plan, tmp.path(), git);
    // Only failure and cleanup are checked here, not the error kind.
    QVERIFY(!notRepo.ok());
    QVERIFY(!QFileInfo::exists(QFileInfo(plan.path).path()));

    // A repository without a commit has nothing to branch from.
    const QString unborn = tmp.path() + QStringLiteral("/unborn");
    // git init without a commit leaves HEAD unborn, so worktree add has no commit for the new
    // branch.
    QVERIFY(QDir().mkpath(unborn));
    QVERIFY(BrindlewickTest::rawGit(unborn, {QStringLiteral("init"), QStringLiteral("-q")}).succeeded());
    const auto noCommit = WorktreeProvisioner::onDisk().provision(plan, unborn, git);
    QVERIFY(!noCommit.ok());
    QCOMPARE(noCommit.error().kind, WorktreeProvisionError::Kind::gitAddFailed);
    QVERIFY(!QFileInfo::exists(QFileInfo(plan.path).path()));
}

// The counting stub returns success for any command, so a failure here can only come from the
// provisioner itself; gitCalls staying 0 shows both failures happen before any git call.
void TestWorktreeProvisioner::failuresBeforeGit() {
    int gitCalls = 0;
    const GitService counting([&gitCalls](const QStringList &, const QString &) {
        ++gitCalls;
        return GitRunResult{QString(), 0, {}};
    });
    QTemporaryDir tmp;
    const WorktreePlan plan = WorktreePlan::make(tmp.path(), projectID, sessionA);
    // A provisioner whose directory-creation function always fails, giving
    // directoryCreationFailed.
    const WorktreeProvisioner noDisk([](const QString &) { return false; });
    const auto r = noDisk.provision(plan, tmp.path(), counting);
    QVERIFY(!r.ok());
    QCOMPARE(r.error().kind, WorktreeProvisionError::Kind::directoryCreationFailed);
    QCOMPARE(r.error().caseName(), QStringLiteral("directoryCreationFailed"));

    WorktreePlan bad = plan;
    // "-b" fails the branch-name rule, so provision refuses it without running git yet still
    // reports it as gitAddFailed.
    bad.branch = QStringLiteral("-b");
    const auto refused = WorktreeProvisioner::onDisk().provision(bad, tmp.path(), counting);
    QVERIFY(!refused.ok());
    QCOMPARE(refused.error().kind, WorktreeProvisionError::Kind::gitAddFailed);
    QCOMPARE(gitCalls, 0);
    // Neither refusal leaves the project folder behind.
    QVERIFY(!QFileInfo::exists(QFileInfo(plan.path).path()));
}

void TestWorktreeProvisioner::removeLeafAndEmptyParent() {
    QTemporaryDir tmp;
    const QString parent = tmp.path() + QStringLiteral("/P");
    QVERIFY(QDir().mkpath(parent));
    // The leaf does not exist, yet the empty parent P is still removed, while the temporary folder
    // above it stays.
    WorktreeProvisioner::removeLeafAndEmptyParent(parent + QStringLiteral("/missing"));
    QVERIFY(!QFileInfo::exists(parent));
    QVERIFY(QFileInfo::exists(tmp.path()));

    QVERIFY(QDir().mkpath(parent + QStringLiteral("/S1/deep")));
    QVERIFY(QDir().mkpath(parent + QStringLiteral("/S2")));
    QVERIFY(BrindlewickTest::writeFile(parent + QStringLiteral("/S1/deep/f"), "x"));
    // S1 is removed with everything below it; P stays because S2 is still inside it.
    WorktreeProvisioner::removeLeafAndEmptyParent(parent + QStringLiteral("/S1"));
    QVERIFY(!QFileInfo::exists(parent + QStringLiteral("/S1")));
    QVERIFY(QFileInfo::exists(parent + QStringLiteral("/S2")));
}

void TestWorktreeProvisioner::discardKeepsTheBranch() {
    QTemporaryDir tmp;
    const QString repo = tmp.path() + QStringLiteral("/repo");
    QVERIFY(BrindlewickTest::makeRepository(repo));
    const WorktreePlan plan = WorktreePlan::make(tmp.path() + QStringLiteral("/wt"), projectID, sessionA);
    const GitService git(&GitService::runProcess);
    QVERIFY(WorktreeProvisioner::onDisk().provision(plan, repo, git).ok());
    // discard removes the worktree folder and its registration but keeps the branch, so the
    // session's commits remain reachable.
    WorktreeProvisioner::discard(plan, repo, git);
    QVERIFY(!QFileInfo::exists(plan.path));
    QVERIFY(branchExists(repo, plan.branch));
    // One entry left: only the main checkout.
    QCOMPARE(git.listWorktrees(repo)->size(), size_t(1));
}

QTEST_GUILESS_MAIN(TestWorktreeProvisioner)
#include "tst_worktreeprovisioner.moc"
