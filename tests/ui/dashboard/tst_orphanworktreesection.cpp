// The left-over worktree list with real git: scans (a newer one replaces an older), badges, locked
// rows, deletion with and without asking, and branch deletion with the forced fallback.
#include "support/gittesthelpers.h"

#include "models/uuidtext.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeplan.h"
#include "support/testsupport.h"
#include "views/dashboard/orphanworktreeprompts.h"
#include "views/dashboard/orphanworktreesection.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <deque>

using namespace Brindlewick;
using BrindlewickTest::rawGit;

namespace {

// Answers from queued replies and records what was asked; never shows a modal.
class AnsweringPrompts final : public OrphanWorktreePrompts {
public:
    // Replies are taken front first by confirmForceRemove. Once the queue runs out, each further
    // question is declined.
    std::deque<bool> forceRemove;
    std::deque<bool> forceBranch;
    // Records each prompt in call order as "remove ", "failed " or "branch " followed by the path
    // or branch. Tests compare it exactly, or check that it is empty, to see which questions came
    // up.
    QStringList asked;
    bool confirmForceRemove(QWidget *, const QString &path) override {
        asked << QStringLiteral("remove ") + path;
        return take(forceRemove);
    }
    void reportRemovalFailed(QWidget *, const QString &path) override {
        asked << QStringLiteral("failed ") + path;
    }
    bool confirmForceBranchDelete(QWidget *, const QString &branch) override {
        asked << QStringLiteral("branch ") + branch;
        return take(forceBranch);
    }

private:
    // Pops the front reply and answers false on an empty queue. So {true, true} answers two
    // questions yes, and a third one no.
    static bool take(std::deque<bool> &q) {
        if (q.empty())
            return false;
        const bool v = q.front();
        q.pop_front();
        return v;
    }
};

// `rev-parse --verify -q` on refs/heads/<branch> succeeds only while that local branch ref exists.
// It tells whether a deletion took the branch or kept it.
bool branchExists(const QString &repo, const QString &branch) {
    return rawGit(repo, {QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"),
                         QStringLiteral("refs/heads/") + branch})
        .succeeded();
}

} // namespace

// Each test gets a fresh temporary folder holding a repository and a worktree root from init().
// The section is built through makeSection() or directly, and cleanup() tears things down in a
// fixed order.
class TestOrphanWorktreeSection : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_repo, m_root;
    QUuid m_project;
    // Runs real git processes. Tests that need a failure swap in a GitService whose lambda fakes a
    // result for matching arguments and forwards all other calls to runProcess.
    const GitService m_git{&GitService::runProcess};
    std::unique_ptr<OrphanWorktreeSection> m_section;
    // Non-owning: setPrompts hands ownership to the section, so this pointer is only usable while
    // m_section lives.
    AnsweringPrompts *m_prompts = nullptr;

    // Creates a worktree at the path WorktreePlan::make gives for this project and session under
    // m_root, making its parent folder first. A detached one is added with raw git `--detach`, so
    // it has no branch; otherwise GitService adds it on the plan's branch. The returned path is
    // the key the other helpers use to find rows and widgets.
    QString add(const QUuid &session, bool detached = false) {
        const WorktreePlan plan = WorktreePlan::make(m_root, m_project, session);
        QDir().mkpath(QFileInfo(plan.path).path());
        if (detached)
            rawGit(m_repo, {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"),
                            QStringLiteral("--detach"), plan.path});
        else
            m_git.addWorktree(m_repo, plan.branch, plan.path);
        return plan.path;
    }
    // Finds the scanned row by worktree path. A path not in the list yields a default Row, so the
    // comparisons that follow fail instead of crashing.
    OrphanWorktreeSection::Row row(const QString &path) {
        for (const auto &r : m_section->rows())
            if (r.worktree.path == path)
                return r;
        return {};
    }
    // Row widgets are matched by their object name and their bwPath property. The result is
    // nullptr when none matches, and callers dereference it directly.
    QWidget *rowWidget(const QString &path) {
        for (QWidget *w : m_section->findChildren<QWidget *>(QStringLiteral("orphanRow")))
            if (w->property("bwPath").toString() == path)
                return w;
        return nullptr;
    }
    // Creating the spy before scheduleScan ensures the finish signal cannot be missed. This
    // returns false if no scanFinished arrives within 10 s, or if the row widgets don't catch up
    // with rows() within another 10 s.
    bool scan() {
        QSignalSpy spy(m_section.get(), &OrphanWorktreeSection::scanFinished);
        m_section->scheduleScan();
        if (!spy.wait(10000))
            return false;
        // The rows are built in short slices after the scan; on a busy machine that takes a while.
        return QTest::qWaitFor(
            [this] {
                return m_section->findChildren<QWidget *>(QStringLiteral("orphanRow")).size() ==
                       int(m_section->rows().size());
            },
            10000);
    }

private Q_SLOTS:
    // The canonical form of the temporary path is used, so paths built from it compare as plain
    // strings with the worktree paths the section lists.
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        const QString base = QFileInfo(m_tmp->path()).canonicalFilePath();
        m_repo = base + QStringLiteral("/repo");
        m_root = base + QStringLiteral("/worktrees");
        QVERIFY(BrindlewickTest::makeRepository(m_repo));
        m_project = QUuid::createUuid();
    }
    // The section goes first, so it is destroyed while its repository and worktree folders still
    // exist.
    void cleanup() {
        m_section.reset();
        m_tmp.reset();
    }
    // Paths in `active` are worktrees in use and are left out of the list. The default prompts are
    // replaced with queued answers that never block.
    void makeSection(const QStringList &active = {}) {
        m_section = std::make_unique<OrphanWorktreeSection>(m_repo, m_project, active, m_git);
        m_section->setWorktreesRoot(m_root);
        auto prompts = std::make_unique<AnsweringPrompts>();
        m_prompts = prompts.get();
        m_section->setPrompts(std::move(prompts));
    }

    // Five worktrees: clean, dirty (untracked file), detached, locked, and one marked active. The
    // active one is hidden, which leaves four rows.
    void scanShowsRowsWithBadges() {
        const QString clean = add(QUuid::createUuid());
        const QString dirty = add(QUuid::createUuid());
        const QString detached = add(QUuid::createUuid(), true);
        const QString locked = add(QUuid::createUuid());
        const QString active = add(QUuid::createUuid());
        QVERIFY(BrindlewickTest::writeFile(dirty + QStringLiteral("/new.txt"), "x"));
        QVERIFY(rawGit(m_repo, {QStringLiteral("worktree"), QStringLiteral("lock"), locked}).succeeded());
        // The active path is given with a trailing slash and still matches its worktree; the row
        // count of 4 shows this.
        makeSection({active + QStringLiteral("/")});
        // Building the section creates no rows; they appear only after a scan.
        QVERIFY(!m_section->findChild<QWidget *>(QStringLiteral("orphanRow")));
        QVERIFY(scan());
        QCOMPARE(m_section->rows().size(), size_t(4));
        QVERIFY(!m_section->scanFailed());
        QCOMPARE(row(clean).isDirty, false);
        QCOMPARE(row(dirty).isDirty, true);
        QVERIFY(row(locked).worktree.isLocked);
        QVERIFY(row(detached).worktree.displayLabel().startsWith(QStringLiteral("detached @ ")));
        // The prefix "detached @ " is 11 characters, so a length of 18 leaves 7 characters after
        // it.
        QCOMPARE(row(detached).worktree.displayLabel().size(), 18);

        QCOMPARE(rowWidget(dirty)->findChild<QLabel *>(QStringLiteral("orphanBadge"))->text(),
                 QStringLiteral("未コミット変更"));
        QVERIFY(!rowWidget(clean)->findChild<QLabel *>(QStringLiteral("orphanBadge")));
        // A detached worktree has no branch, so its row offers no branch checkbox.
        QVERIFY(!rowWidget(detached)->findChild<QCheckBox *>(QStringLiteral("orphanBranchCheck")));
        QVERIFY(rowWidget(locked)->findChild<QLabel *>(QStringLiteral("orphanLock")));
        QVERIFY(!rowWidget(locked)->findChild<QCheckBox *>(QStringLiteral("orphanBranchCheck")));
        // A locked row shows a lock label, has no branch checkbox and its delete button is
        // disabled, while a clean row's button is enabled.
        QVERIFY(!rowWidget(locked)->findChild<QPushButton *>(QStringLiteral("orphanDelete"))->isEnabled());
        QVERIFY(rowWidget(clean)->findChild<QPushButton *>(QStringLiteral("orphanDelete"))->isEnabled());
        // Deleting a locked worktree is refused silently: the folder remains and no prompt is
        // recorded.
        m_section->deleteOrphan(locked); // refused here
        QVERIFY(QFileInfo::exists(locked));
        QVERIFY(m_prompts->asked.isEmpty());

        // The active session leaves: the count changed, so a scan follows and lists its worktree.
        QSignalSpy spy(m_section.get(), &OrphanWorktreeSection::scanFinished);
        // Going from one active path to none changes the count, which starts a scan by itself. The
        // fifth worktree then shows up.
        m_section->setInputs(m_repo, {});
        QVERIFY(spy.wait(10000));
        QCOMPARE(m_section->rows().size(), size_t(5));
    }

    // Two scans in a row: within the wait plus 300 ms only one scanFinished arrives, so the first
    // scan is replaced rather than finishing separately.
    void aNewerScanReplacesAnOlder() {
        add(QUuid::createUuid());
        makeSection();
        QSignalSpy spy(m_section.get(), &OrphanWorktreeSection::scanFinished);
        m_section->scheduleScan();
        m_section->scheduleScan();
        QVERIFY(m_section->isScanning());
        QVERIFY(spy.wait(10000));
        // Leaves time for a second finish signal to arrive before the count is checked.
        QTest::qWait(300);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!m_section->isScanning());
        QCOMPARE(m_section->rows().size(), size_t(1));
    }

    // A shown list longer than one slice: rows arrive over several turns, in scan order; a rescan
    // keeps the widgets of unchanged rows and replaces those whose state changed or that are gone.
    void rowsAreBuiltInSlicesAndKeptAcrossRescans() {
        // Forty worktrees make the list longer than one build slice.
        QStringList paths;
        for (int i = 0; i < 40; ++i)
            paths << add(QUuid::createUuid());
        makeSection();
        // Shown so the layout gives rows real positions. No scan is requested here; the test
        // relies on a shown section starting one by itself.
        m_section->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_section.get()));
        QSignalSpy completed(m_section.get(), &OrphanWorktreeSection::rowsCompleted);
        QTRY_VERIFY_WITH_TIMEOUT(completed.count() > 0 && !m_section->isScanning(), 20000);
        QVERIFY(m_section->rowsBuilt());
        // Collects the paths of visible row widgets and sorts them by vertical position, which is
        // the order on screen.
        const auto order = [this] {
            QStringList shown;
            for (QWidget *w : m_section->findChildren<QWidget *>(QStringLiteral("orphanRow")))
                if (!w->isHidden())
                    shown << w->property("bwPath").toString();
            // Children come in creation order; the layout decides the order on screen.
            std::sort(shown.begin(), shown.end(), [this](const QString &a, const QString &b) {
                return rowWidget(a)->y() < rowWidget(b)->y();
            });
            return shown;
        };
        QStringList expected;
        for (const auto &r : m_section->rows())
            expected << r.worktree.path;
        QCOMPARE(expected.size(), 40);
        QTRY_COMPARE(order(), expected);

        // A narrow list shortens the paths in the middle; the tooltip keeps the whole path.
        m_section->resize(320, m_section->height());
        auto *pathLabel = rowWidget(paths[0])->findChild<QLabel *>(QStringLiteral("orphanPath"));
        // U+2026 is the horizontal ellipsis. The text still ends with the last 8 characters of the
        // worktree's folder name.
        QTRY_VERIFY(pathLabel->text().contains(QChar(0x2026)));
        QVERIFY(pathLabel->text().endsWith(QFileInfo(paths[0]).fileName().right(8)));
        QCOMPARE(pathLabel->toolTip(), paths[0]);

        // `kept` is a raw pointer compared by identity. `changed` and `removed` are QPointers,
        // which turn null once their widgets are destroyed.
        QWidget *kept = rowWidget(paths[0]);
        const QPointer<QWidget> changed = rowWidget(paths[1]);
        const QPointer<QWidget> removed = rowWidget(paths[2]);
        // An untracked file makes paths[1] dirty, so its widget must be rebuilt with a badge.
        // paths[2] is removed through git, leaving 39 rows.
        QVERIFY(BrindlewickTest::writeFile(paths[1] + QStringLiteral("/wip.txt"), "wip"));
        QVERIFY(rawGit(m_repo, {QStringLiteral("worktree"), QStringLiteral("remove"), paths[2]}).succeeded());
        QVERIFY(scan());
        QTRY_VERIFY(m_section->rowsBuilt());
        QCOMPARE(m_section->rows().size(), size_t(39));
        QCOMPARE(rowWidget(paths[0]), kept);
        // Waited for rather than checked at once, since the replaced widgets may be destroyed only
        // after the scan.
        QTRY_VERIFY(!changed && !removed);
        QVERIFY(rowWidget(paths[1])->findChild<QLabel *>(QStringLiteral("orphanBadge")));
        expected.removeOne(paths[2]);
        QTRY_COMPARE(order(), expected);
    }

    // The repository path doesn't exist, so the listing fails. scanFinished still fires and scan()
    // succeeds, because zero rows match zero widgets.
    void aFailedListingShowsTheNote() {
        m_section = std::make_unique<OrphanWorktreeSection>(m_tmp->path() + QStringLiteral("/nothing"),
                                                            m_project, QStringList{}, m_git);
        m_section->setWorktreesRoot(m_root);
        QVERIFY(scan());
        QVERIFY(m_section->scanFailed());
        QVERIFY(m_section->rows().empty());
        auto *note = m_section->findChild<QLabel *>(QStringLiteral("orphanScanFailed"));
        QVERIFY(note);
        QCOMPARE(
            note->text(),
            QStringLiteral("worktree を確認できませんでした。git の状態を確認して「更新」してください。"));
    }

    // The `merged` branch has no commits of its own. The `unmerged` one gets an empty commit in
    // its worktree, so `branch -d` refuses it.
    void cleanRowsGoWithoutAskingAndTakeTheirBranch() {
        const QUuid merged = QUuid::createUuid(), unmerged = QUuid::createUuid();
        const QString a = add(merged);
        const QString b = add(unmerged);
        const WorktreePlan pa = WorktreePlan::make(m_root, m_project, merged);
        const WorktreePlan pb = WorktreePlan::make(m_root, m_project, unmerged);
        QVERIFY(rawGit(b, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"),
                           QStringLiteral("-m"), QStringLiteral("work")})
                    .succeeded());
        makeSection();
        QVERIFY(scan());
        // Ticking the row's checkbox adds its path to branchDeleteSelection.
        rowWidget(a)->findChild<QCheckBox *>(QStringLiteral("orphanBranchCheck"))->setChecked(true);
        QVERIFY(m_section->branchDeleteSelection().contains(a));

        QSignalSpy done(m_section.get(), &OrphanWorktreeSection::deletionFinished);
        m_section->deleteOrphan(a);
        QVERIFY(done.wait(10000));
        // A clean worktree goes without any prompt, and its branch is deleted because it has no
        // commits of its own.
        QVERIFY(m_prompts->asked.isEmpty());
        QVERIFY(!QFileInfo::exists(a));
        QVERIFY(!branchExists(m_repo, pa.branch));
        QTRY_COMPARE(m_section->rows().size(), size_t(1));

        // An unmerged branch: `branch -d` refuses; declining the forced delete keeps it, no error.
        m_section->setBranchDeletion(b, true);
        // A single "no" for the forced branch-delete question.
        m_prompts->forceBranch = {false};
        m_section->deleteOrphan(b);
        QVERIFY(done.wait(10000));
        QCOMPARE(m_prompts->asked, QStringList{QStringLiteral("branch ") + pb.branch});
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(branchExists(m_repo, pb.branch));
        QVERIFY(!m_section->errorMessage());
        QTRY_VERIFY(m_section->rows().empty()); // rescanned: the worktree is gone
    }

    // Both branches carry their own commit, so plain deletion fails for both and each needs the
    // forced delete, answered yes twice.
    void forcedBranchDeletionAndItsFailure() {
        const QUuid s1 = QUuid::createUuid(), s2 = QUuid::createUuid();
        const QString a = add(s1), b = add(s2);
        const WorktreePlan p1 = WorktreePlan::make(m_root, m_project, s1),
                           p2 = WorktreePlan::make(m_root, m_project, s2);
        for (const QString &w : {a, b})
            QVERIFY(rawGit(w, {QStringLiteral("commit"), QStringLiteral("-q"),
                               QStringLiteral("--allow-empty"), QStringLiteral("-m"), QStringLiteral("work")})
                        .succeeded());
        makeSection();
        // git that refuses `branch -D` for the second branch.
        const QString refused = p2.branch;
        // Fails `branch -D` with exit code 1 only when argument 3 is the second branch. Every
        // other call, including the first branch's forced delete, runs real git.
        m_section->setGitService(GitService([refused](const QStringList &args, const QString &dir) {
            if (args.value(0) == QLatin1String("branch") && args.value(1) == QLatin1String("-D") &&
                args.value(3) == refused)
                return GitRunResult{QString(), 1, {}};
            return GitService::runProcess(args, dir);
        }));
        QVERIFY(scan());
        m_section->setBranchDeletion(a, true);
        m_section->setBranchDeletion(b, true);
        m_prompts->forceBranch = {true, true};
        QSignalSpy done(m_section.get(), &OrphanWorktreeSection::deletionFinished);
        m_section->deleteOrphan(a);
        QVERIFY(done.wait(10000));
        QVERIFY(!branchExists(m_repo, p1.branch));
        QTRY_COMPARE(m_section->rows().size(), size_t(1));
        // The selection for b is kept by path across the rescan that follows a's removal.
        QVERIFY(m_section->branchDeleteSelection().contains(b)); // survives the rescan

        m_section->deleteOrphan(b);
        QVERIFY(done.wait(10000));
        // The forced delete failed, so the branch remains and errorMessage names it.
        QVERIFY(branchExists(m_repo, p2.branch));
        QCOMPARE(m_section->errorMessage(),
                 QStringLiteral("ブランチ「%1」の削除に失敗しました。").arg(p2.branch));
        auto *error = m_section->findChild<QLabel *>(QStringLiteral("orphanError"));
        QVERIFY(error);
        // The error label's container becomes visible, and the label shows the same text as
        // errorMessage().
        QTRY_VERIFY(!error->parentWidget()->isHidden());
        QCOMPARE(error->text(), *m_section->errorMessage());
    }

    void dirtyRowsAskFirstAndFailuresAreReported() {
        const QString dirty = add(QUuid::createUuid());
        QVERIFY(BrindlewickTest::writeFile(dirty + QStringLiteral("/wip.txt"), "wip"));
        makeSection();
        QVERIFY(scan());
        QSignalSpy done(m_section.get(), &OrphanWorktreeSection::deletionFinished);
        QSignalSpy scans(m_section.get(), &OrphanWorktreeSection::scanFinished);
        // Declining: deletionFinished is already counted right after the call, with no wait, and
        // the untracked file remains.
        m_prompts->forceRemove = {false};
        m_section->deleteOrphan(dirty);
        QCOMPARE(m_prompts->asked, QStringList{QStringLiteral("remove ") + dirty});
        QVERIFY(QFileInfo::exists(dirty + QStringLiteral("/wip.txt")));
        QCOMPARE(done.count(), 1);
        // Gives a rescan time to start, if one were going to; none does.
        QTest::qWait(100);
        QCOMPARE(scans.count(), 0); // declining changes nothing, no rescan

        // git refuses the removal: the failure is reported and nothing is rescanned.
        m_section->setGitService(GitService([](const QStringList &args, const QString &dir) {
            if (args.value(0) == QLatin1String("worktree") && args.value(1) == QLatin1String("remove"))
                return GitRunResult{QString(), 128, {}};
            return GitService::runProcess(args, dir);
        }));
        m_prompts->forceRemove = {true};
        m_section->deleteOrphan(dirty);
        QVERIFY(done.wait(10000));
        QCOMPARE(m_prompts->asked.last(), QStringLiteral("failed ") + dirty);
        QCOMPARE(scans.count(), 0);

        // With real git back and a yes queued, the third attempt removes the folder, and the
        // rescan leaves no rows.
        m_section->setGitService(m_git);
        m_prompts->forceRemove = {true};
        m_section->deleteOrphan(dirty);
        QVERIFY(done.wait(10000));
        QVERIFY(!QFileInfo::exists(dirty));
        QTRY_VERIFY(m_section->rows().empty());
    }
};

// Generates main(), which creates the application object and runs every private slot as a test,
// with init() and cleanup() around each.
QTEST_MAIN(TestOrphanWorktreeSection)
#include "tst_orphanworktreesection.moc"
