/*
 * Tests GitService in two ways: its parser for `git worktree list --porcelain -z` output, and its
 * methods that run git. The parser gets hand-built NUL-separated strings and captured fixture
 * files. The git-running methods work on real temporary repositories through
 * GitService::runProcess, or through a recording lambda that never starts git. ScopedEnv changes
 * GIT_DIR, GIT_WORK_TREE, GIT_CONFIG_PARAMETERS or PATH for one case only. Each case checks that
 * these settings, and programs set in repository config or hooks, don't change the results or get
 * run. The optional results are checked for std::nullopt outside a repository and when git cannot
 * be launched.
 */
#include "support/gittesthelpers.h"

#include "services/git/gitservice.h"
#include "services/git/worktreeplan.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Brindlewick;
using BrindlewickTest::makeRepository;
using BrindlewickTest::rawGit;

// Registers the vector type so that addColumn and QFETCH can carry it in a data column.
Q_DECLARE_METATYPE(std::vector<Brindlewick::WorktreeListEntry>)

namespace {

// Builds an expected entry in field order path, branch, head, bare, detached, locked; the three
// flags default to false, so most rows only give the path and refs.
WorktreeListEntry entry(const QString &path, std::optional<QString> branch, std::optional<QString> head,
                        bool bare = false, bool detached = false, bool locked = false) {
    return {path, std::move(branch), std::move(head), bare, detached, locked};
}

// Turns a readable fixture into -z form: each '|' becomes a NUL, so "a||b" gives a, NUL, NUL, b,
// where the empty piece between the two NULs ends a record.
QString nul(const char *text) {
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1Char('|'), QChar(u'\0'));
    return s;
}

// All of the bytes, NULs included (QString::fromUtf8(QByteArray) stops at the first NUL).
QString bytesText(const QByteArray &b) {
    return QString::fromUtf8(b.constData(), b.size());
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Records whether the variable existed and its old value before overwriting, so the destructor
    // can tell "was unset" apart from "was set to empty".
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    // Restores the earlier state at scope exit; an absent variable is unset again rather than left
    // empty.
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// Each private slot is one QtTest case; parse runs once per row that parse_data adds.
class TestGitService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void parseCapturedOutput();
    void repositoryRoot();
    void gitEnvironmentDoesNotLeak();
    void repositoryConfigCannotRunPrograms();
    void missingGit();
    void dirtyCheck();
    void worktreeAndBranchCommands();
    void invalidBranchNeverReachesGit();

private:
    // Lives as long as the test object, so it is in place for every case.
    BrindlewickTest::TempHome m_home;
};

void TestGitService::parse_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<std::vector<WorktreeListEntry>>("expected");
    // The second record has no branch line, so branch stays empty; "detached" and "locked" set
    // their flags, and the lock reason text is dropped.
    QTest::newRow("two records, detached and locked with a reason")
        << nul("worktree /r|HEAD abc|branch refs/heads/main||worktree /w|HEAD def|detached|locked reason here||")
        << std::vector{entry(QStringLiteral("/r"), QStringLiteral("main"), QStringLiteral("abc")),
                       entry(QStringLiteral("/w"), {}, QStringLiteral("def"), false, true, true)};
    // A "bare" line sets only the bare flag; there is no HEAD or branch.
    QTest::newRow("bare") << nul("worktree /r.git|bare||")
                          << std::vector{entry(QStringLiteral("/r.git"), {}, {}, true)};
    // Only the refs/heads/ prefix is stripped: refs/heads/feature/x gives feature/x, while a
    // refs/remotes ref is kept as written.
    QTest::newRow("nested branch, remote ref kept whole")
        << nul("worktree /a|branch refs/heads/feature/x||worktree /b|branch refs/remotes/o/x||")
        << std::vector{entry(QStringLiteral("/a"), QStringLiteral("feature/x"), {}),
                       entry(QStringLiteral("/b"), QStringLiteral("refs/remotes/o/x"), {})};
    // Input that ends without the trailing empty piece still yields its last record.
    QTest::newRow("no final empty piece")
        << nul("worktree /a|HEAD 1||worktree /b|HEAD 2")
        << std::vector{entry(QStringLiteral("/a"), {}, QStringLiteral("1")),
                       entry(QStringLiteral("/b"), {}, QStringLiteral("2"))};
    // A null string parses to an empty vector, not to one empty entry.
    QTest::newRow("empty") << QString() << std::vector<WorktreeListEntry>{};
    // A second "worktree" line closes the open record even without an empty piece before it, so
    // "locked" stays with /a.
    QTest::newRow("worktree without separator starts a new record")
        << nul("worktree /a|locked|worktree /b|")
        << std::vector{entry(QStringLiteral("/a"), {}, {}, false, false, true),
                       entry(QStringLiteral("/b"), {}, {})};
    // HEAD and prunable come before any path yet attach to /a; prunable and the unknown attribute
    // set no field.
    QTest::newRow("attributes before the first path belong to it, unknown ones are ignored")
        << nul("HEAD 9|prunable gone|worktree /a|future-attribute x||")
        << std::vector{entry(QStringLiteral("/a"), {}, QStringLiteral("9"))};
    // The first record has HEAD and detached but no worktree line, so it is dropped whole, leaving
    // only /b.
    QTest::newRow("record without a path is dropped")
        << nul("HEAD 1|detached||worktree /b||") << std::vector{entry(QStringLiteral("/b"), {}, {})};
}

void TestGitService::parse() {
    QFETCH(QString, output);
    QFETCH(std::vector<WorktreeListEntry>, expected);
    QCOMPARE(GitService::parseWorktreeList(output), expected);
}

void TestGitService::parseCapturedOutput() {
    // Captured from git 2.39 (`git worktree list --porcelain -z`): a main work tree, a branch
    // worktree, a detached one locked with a reason, one locked without, a prunable one and one
    // whose path has a space and a non-ASCII letter; then a bare repository with one worktree.
    const QString dir = QStringLiteral(BW_SOURCE_DIR "/tests/data/git/");
    // Every captured worktree points at this one commit, so it is the expected head in each row.
    const QString head = QStringLiteral("2e1c60558e70971dc035d54248ff3fdac1589496");
    const auto linked = GitService::parseWorktreeList(
        bytesText(BrindlewickTest::readFile(dir + QStringLiteral("worktree-list-linked.z"))));
    // w2 is detached and locked with a reason, w3 locked without one, w4/x prunable but flagged as
    // nothing, and the path with a space and ü reads back unchanged through UTF-8.
    const std::vector expectedLinked{
        entry(QStringLiteral("/tmp/cap/r"), QStringLiteral("main"), head),
        entry(QStringLiteral("/tmp/cap/w1"), QStringLiteral("feature/x"), head),
        entry(QStringLiteral("/tmp/cap/w2"), {}, head, false, true, true),
        entry(QStringLiteral("/tmp/cap/w3"), QStringLiteral("plain"), head, false, false, true),
        entry(QStringLiteral("/tmp/cap/w4/x"), QStringLiteral("gone"), head),
        entry(QStringLiteral("/tmp/cap/with space/grün"), QStringLiteral("umlaut"), head),
    };
    QCOMPARE(linked, expectedLinked);
    const auto bare = GitService::parseWorktreeList(
        bytesText(BrindlewickTest::readFile(dir + QStringLiteral("worktree-list-bare.z"))));
    // The bare repository comes first, with no branch or head, then its one linked worktree.
    const std::vector expectedBare{entry(QStringLiteral("/tmp/cap/r.git"), {}, {}, true),
                                   entry(QStringLiteral("/tmp/cap/bw"), QStringLiteral("main"), head)};
    QCOMPARE(bare, expectedBare);
}

void TestGitService::repositoryRoot() {
    QTemporaryDir tmp;
    // The canonical temporary path, with symlinks resolved, is used so that it matches
    // repositoryRoot's answer character for character.
    const QString root = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/repo");
    QVERIFY(makeRepository(root));
    QDir().mkpath(root + QStringLiteral("/a/b"));
    const GitService git(&GitService::runProcess);
    QCOMPARE(git.repositoryRoot(root), root);
    // A subdirectory two levels down still resolves to the top of the work tree.
    QCOMPARE(git.repositoryRoot(root + QStringLiteral("/a/b")), root);
    // A linked worktree is a work tree of its own.
    const QString linked = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/linked");
    // Adding with a new branch name creates branch "side", which the listing below reads back.
    QVERIFY(git.addWorktree(root, QStringLiteral("side"), linked));
    QCOMPARE(git.repositoryRoot(linked), linked);
    const QString outside = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/plain");
    QDir().mkpath(outside);
    // A directory outside any repository and a path that doesn't exist both give nullopt, not an
    // empty string.
    QCOMPARE(git.repositoryRoot(outside), std::nullopt);
    QCOMPARE(git.repositoryRoot(outside + QStringLiteral("/missing")), std::nullopt);
    // The listing reads back the worktree just made.
    const auto list = git.listWorktrees(root);
    QVERIFY(list);
    // The main work tree is listed first, so index 1 is the worktree just added.
    QCOMPARE(list->size(), size_t(2));
    QCOMPARE(list->at(1).path, linked);
    QCOMPARE(list->at(1).branch, QStringLiteral("side"));
    // Outside a repository the listing is nullopt rather than an empty vector.
    QCOMPARE(git.listWorktrees(outside), std::nullopt);
}

// GIT_DIR and GIT_WORK_TREE point at repository a, yet queries about b must still answer for b.
// GIT_CONFIG_PARAMETERS sets an fsmonitor program that exits with failure, and the dirty check
// must still report b as clean.
void TestGitService::gitEnvironmentDoesNotLeak() {
    QTemporaryDir tmp;
    const QString a = tmp.path() + QStringLiteral("/a"), b = tmp.path() + QStringLiteral("/b");
    QVERIFY(makeRepository(a));
    QVERIFY(makeRepository(b));
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    ScopedEnv dir("GIT_DIR", QFile::encodeName(a + QStringLiteral("/.git")));
    ScopedEnv tree("GIT_WORK_TREE", QFile::encodeName(a));
    ScopedEnv params("GIT_CONFIG_PARAMETERS", "'core.fsmonitor'='/bin/false'");
    const GitService git(&GitService::runProcess);
    QCOMPARE(git.repositoryRoot(b), canonicalB);
    QCOMPARE(git.worktreeIsDirty(b), false);
}

// Plants two programs that git could run, an fsmonitor set in repository config and a
// post-checkout hook, and has both append to a canary file. It then calls each GitService
// operation and expects the canary never to appear.
void TestGitService::repositoryConfigCannotRunPrograms() {
    QTemporaryDir tmp;
    const QString repo = tmp.path() + QStringLiteral("/repo");
    QVERIFY(makeRepository(repo));
    const QString canary = tmp.path() + QStringLiteral("/canary");
    const QString script = tmp.path() + QStringLiteral("/monitor.sh");
    // The script logs its own path and arguments to the canary, then exits 1.
    QVERIFY(BrindlewickTest::writeFile(script, "#!/bin/sh\necho \"$0 $*\" >> '" + QFile::encodeName(canary) +
                                                   "'\nexit 1\n"));
    // Owner read, write and execute, so git is able to run both programs.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(rawGit(repo, {QStringLiteral("config"), QStringLiteral("core.fsmonitor"), script}).succeeded());
    // A hook that every checkout would run.
    QVERIFY(BrindlewickTest::writeFile(repo + QStringLiteral("/.git/hooks/post-checkout"),
                                       "#!/bin/sh\necho hook >> '" + QFile::encodeName(canary) + "'\n"));
    QFile::setPermissions(repo + QStringLiteral("/.git/hooks/post-checkout"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const GitService git(&GitService::runProcess);
    QCOMPARE(git.worktreeIsDirty(repo), false);
    QVERIFY(git.repositoryRoot(repo));
    // This checks out a new branch, which is the step that would fire post-checkout.
    QVERIFY(git.addWorktree(repo, QStringLiteral("b1"), tmp.path() + QStringLiteral("/wt")));
    QVERIFY(git.listWorktrees(repo));
    // On failure the message is the canary's contents, showing which program ran and with what
    // arguments.
    QVERIFY2(!QFile::exists(canary), BrindlewickTest::readFile(canary).constData());

    // The same repository without the safety options runs the monitor: the canary is a real test.
    rawGit(repo, {QStringLiteral("status"), QStringLiteral("--porcelain")});
    // Plain `git status` through rawGit creates the canary, so its absence above does show that
    // the programs were not run.
    QVERIFY(QFile::exists(canary));
}

// With PATH set to an empty directory no git can be found; PATH comes back at the closing brace,
// and the last check shows git is found again.
void TestGitService::missingGit() {
    QTemporaryDir empty;
    {
        ScopedEnv path("PATH", QFile::encodeName(empty.path()));
        QVERIFY(!GitService::isAvailable());
        const GitRunResult r = GitService::runProcess({QStringLiteral("--version")}, empty.path());
        // Exit code -1 with empty output marks a failed launch, and launchError holds the same
        // text as unavailableDescription.
        QCOMPARE(r.exitCode, -1);
        QCOMPARE(r.output, QString());
        QCOMPARE(r.launchError, GitService::unavailableDescription());
        QVERIFY(r.launchError.contains(QLatin1String("git")));
        const GitService git(&GitService::runProcess);
        // Each query gives nullopt rather than a guessed answer, and removal reports false.
        QCOMPARE(git.repositoryRoot(empty.path()), std::nullopt);
        QCOMPARE(git.listWorktrees(empty.path()), std::nullopt);
        QCOMPARE(git.worktreeIsDirty(empty.path()), std::nullopt);
        QVERIFY(!git.removeWorktree(empty.path(), empty.path()));
    }
    QVERIFY(GitService::isAvailable());
}

void TestGitService::dirtyCheck() {
    QTemporaryDir tmp;
    const QString repo = tmp.path() + QStringLiteral("/repo");
    QVERIFY(makeRepository(repo));
    const GitService git(&GitService::runProcess);
    // A newly made repository counts as clean.
    QCOMPARE(git.worktreeIsDirty(repo), false);
    QDir().mkpath(repo + QStringLiteral("/deep/er"));
    QVERIFY(BrindlewickTest::writeFile(repo + QStringLiteral("/deep/er/new.txt"), "x"));
    // One new file two new directories deep is enough to count as dirty.
    QCOMPARE(git.worktreeIsDirty(repo), true);
    QFile::remove(repo + QStringLiteral("/deep/er/new.txt"));
    QVERIFY(BrindlewickTest::writeFile(repo + QStringLiteral("/README"), "changed\n"));
    // With the nested file gone, rewriting README alone still makes the tree dirty.
    QCOMPARE(git.worktreeIsDirty(repo), true);
    // tmp.path() is the repository's parent, outside any work tree, so the answer is nullopt
    // rather than false.
    QCOMPARE(git.worktreeIsDirty(tmp.path()), std::nullopt);
}

void TestGitService::worktreeAndBranchCommands() {
    QTemporaryDir tmp;
    const QString repo = tmp.path() + QStringLiteral("/repo");
    QVERIFY(makeRepository(repo));
    const GitService git(&GitService::runProcess);
    // The path has a space in it, so the path reaches git as one argument.
    const QString clean = tmp.path() + QStringLiteral("/with space/clean");
    const QString dirty = tmp.path() + QStringLiteral("/dirty");
    QVERIFY(git.addWorktree(repo, QStringLiteral("bwk/clean"), clean));
    QVERIFY(git.addWorktree(repo, QStringLiteral("bwk/dirty"), dirty));
    // A branch name that already exists makes the add fail, and no directory is left behind at the
    // new path.
    QVERIFY(!git.addWorktree(repo, QStringLiteral("bwk/dirty"), tmp.path() + QStringLiteral("/again")));
    QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/again")));

    QVERIFY(BrindlewickTest::writeFile(dirty + QStringLiteral("/wip.txt"), "wip"));
    // Plain removal refuses a worktree that has an untracked file and leaves it on disk; only
    // forced removal deletes it.
    QVERIFY(!git.removeWorktree(repo, dirty));
    QVERIFY(QFileInfo::exists(dirty));
    QVERIFY(git.forceRemoveWorktree(repo, dirty));
    QVERIFY(!QFileInfo::exists(dirty));
    QVERIFY(git.removeWorktree(repo, clean));
    QVERIFY(!QFileInfo::exists(clean));

    // A merged branch goes with -d; an unmerged one needs -D.
    QVERIFY(git.deleteBranch(repo, QStringLiteral("bwk/clean")));
    // Adds a commit that only bwk/dirty has and returns to main, so bwk/dirty is no longer merged.
    QVERIFY(rawGit(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("bwk/dirty")})
                .succeeded());
    QVERIFY(rawGit(repo, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"),
                          QStringLiteral("-m"), QStringLiteral("more")})
                .succeeded());
    QVERIFY(
        rawGit(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")}).succeeded());
    QVERIFY(!git.deleteBranch(repo, QStringLiteral("bwk/dirty")));
    QVERIFY(git.forceDeleteBranch(repo, QStringLiteral("bwk/dirty")));
    // rev-parse --verify failing confirms that the branch ref is gone.
    QVERIFY(!rawGit(repo, {QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"),
                           QStringLiteral("bwk/dirty")})
                 .succeeded());
}

// The runner lambda records each argument list and reports exit code 0 without starting git.
void TestGitService::invalidBranchNeverReachesGit() {
    QList<QStringList> calls;
    const GitService recording([&calls](const QStringList &args, const QString &) {
        calls << args;
        return GitRunResult{QString(), 0, {}};
    });
    // An option-like name, a name with "..", and an empty name must each be rejected before any
    // call.
    for (const QString &bad : {QStringLiteral("-D"), QStringLiteral("a..b"), QStringLiteral("")}) {
        QVERIFY(!recording.addWorktree(QStringLiteral("/r"), bad, QStringLiteral("/w")));
        QVERIFY(!recording.deleteBranch(QStringLiteral("/r"), bad));
        QVERIFY(!recording.forceDeleteBranch(QStringLiteral("/r"), bad));
    }
    QVERIFY(calls.isEmpty());
    QVERIFY(recording.forceDeleteBranch(QStringLiteral("/r"), QStringLiteral("ok")));
    // "-w" as a path is allowed, because "--" makes git read it as a path and not as an option.
    QVERIFY(recording.addWorktree(QStringLiteral("/r"), QStringLiteral("ok"), QStringLiteral("-w")));
    // Branch names and paths come after "--" in each expected call; only the two valid calls reach
    // the runner.
    const QList<QStringList> expected{
        {QStringLiteral("branch"), QStringLiteral("-D"), QStringLiteral("--"), QStringLiteral("ok")},
        {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-b"), QStringLiteral("ok"),
         QStringLiteral("--"), QStringLiteral("-w")}};
    QCOMPARE(calls, expected);
}

QTEST_GUILESS_MAIN(TestGitService)
#include "tst_gitservice.moc"
