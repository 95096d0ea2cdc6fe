// Which worktrees count as left over for a project, and how a row is labelled.
#include "services/git/orphanworktreefinder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Brindlewick;

// Tests OrphanWorktreeFinder::find, which picks out a project's left-over session worktrees from a
// listing, and OrphanWorktree::displayLabel.
class TestOrphanWorktreeFinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void find();
    void displayLabel();
};

void TestOrphanWorktreeFinder::find() {
    QTemporaryDir tmp;
    // The canonical base keeps the expected paths equal to the ones find returns.
    const QString base = QFileInfo(tmp.path()).canonicalFilePath();
    const QString root = base + QStringLiteral("/worktrees");
    const QUuid project = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    // Project folders are named by the UUID without braces, in upper case.
    const QString mine = root + QLatin1Char('/') + project.toString(QUuid::WithoutBraces).toUpper();
    const QString theirs = root + QLatin1Char('/') + other.toString(QUuid::WithoutBraces).toUpper();
    QVERIFY(QDir().mkpath(mine + QStringLiteral("/GONE")));
    QVERIFY(QDir().mkpath(mine + QStringLiteral("/ACTIVE")));
    // The active session reaches its folder through a link and with a trailing slash.
    QVERIFY(QFile::link(mine + QStringLiteral("/ACTIVE"), base + QStringLiteral("/active-link")));

    // Every entry gets head "abc" and is not detached; only the path, branch, bare and locked
    // vary.
    const auto e = [](const QString &path, std::optional<QString> branch = {}, bool bare = false,
                      bool locked = false) {
        return WorktreeListEntry{path, std::move(branch), QStringLiteral("abc"), bare, false, locked};
    };
    const std::vector<WorktreeListEntry> entries{
        e(base + QStringLiteral("/repo"), QStringLiteral("main")),             // the main work tree
        e(mine + QStringLiteral("/GONE"), QStringLiteral("bwk/session-gone")), // orphan
        e(mine + QStringLiteral("/ACTIVE"), QStringLiteral("bwk/session-a")),  // a session works there
        e(theirs + QStringLiteral("/S"), QStringLiteral("bwk/session-s")),     // another project's
        e(base + QStringLiteral("/sibling"), QStringLiteral("mine")),          // made by the user elsewhere
        e(mine, QStringLiteral("odd")),                                        // the project folder itself
        e(mine + QStringLiteral("-suffix/X")),                                 // a look-alike prefix
        e(mine + QStringLiteral("/GONE/"), QStringLiteral("dup")),             // the same path again
        e(mine + QStringLiteral("/BARE"), {}, true),                           // bare
        e(mine + QStringLiteral("/LOCKED"), QStringLiteral("l"), false, true), // locked, not on disk
    };
    // The root has a trailing slash, and the active paths are given through the link, also with a
    // trailing slash, plus an empty string; only GONE and LOCKED are expected.
    const auto found = OrphanWorktreeFinder::find(entries, root + QStringLiteral("/"), project,
                                                  {base + QStringLiteral("/active-link/"), QString()});
    // GONE is expected once even though a second entry, with a trailing slash, also names it.
    // LOCKED is expected with its locked flag even though its folder doesn't exist.
    const std::vector<OrphanWorktree> expected{
        {mine + QStringLiteral("/GONE"), QStringLiteral("bwk/session-gone"), QStringLiteral("abc"), false},
        {mine + QStringLiteral("/LOCKED"), QStringLiteral("l"), QStringLiteral("abc"), true},
    };
    QCOMPARE(found, expected);
}

// The label is the branch if there is one; otherwise "detached @ " plus the first seven characters
// of head; otherwise the last path component. For "/" it is the path itself.
void TestOrphanWorktreeFinder::displayLabel() {
    OrphanWorktree w{QStringLiteral("/w/P/S1"), QStringLiteral("bwk/x"), QStringLiteral("0123456789abcdef"),
                     false};
    QCOMPARE(w.displayLabel(), QStringLiteral("bwk/x"));
    w.branch = QString();
    QCOMPARE(w.displayLabel(), QStringLiteral("detached @ 0123456"));
    w.head.reset();
    QCOMPARE(w.displayLabel(), QStringLiteral("S1"));
    w.path = QStringLiteral("/");
    QCOMPARE(w.displayLabel(), QStringLiteral("/"));
}

QTEST_GUILESS_MAIN(TestOrphanWorktreeFinder)
#include "tst_orphanworktreefinder.moc"
