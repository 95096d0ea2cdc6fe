// The live file tree model against real folders: the debounced monitor (bursts, start and stop
// twice, a missing folder), lazy loads, reconcile keeping expansion, and folders that vanish, turn
// into files or point back at their ancestors.

#include "services/files/directorymonitor.h"
#include "services/files/directorywatchthread.h"
#include "services/files/filenode.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Brindlewick;
using namespace std::chrono_literals;

namespace {

// Runs the live file-tree model against real folders. DirectoryMonitor watches paths through a
// shared DirectoryWatchThread and calls back once per burst after its debounce. FileNode lists a
// folder lazily when activated or expanded, reconciles fresh listings with its existing children,
// and keeps a monitor running while active. Changes arrive asynchronously, so the tests wait with
// QTRY or qWait rather than checking at once. One test re-runs the binary in a user namespace with
// the watch limit set to zero.
void touch(const QString &path, const QByteArray &bytes = "x") {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Child names in model order, which is display order.
QStringList names(const FileNode &node) {
    QStringList out;
    for (const FileNode *child : node.children())
        out << child->name();
    return out;
}

// Null when no child has that name.
FileNode *child(const FileNode &node, const QString &name) {
    for (FileNode *c : node.children())
        if (c->name() == name)
            return c;
    return nullptr;
}

} // namespace

// All tests share this thread, and its watched-path count covers every monitor on it, so a count
// check only holds while no other monitor is running.
class TestFileNode : public QObject {
    Q_OBJECT
    std::shared_ptr<DirectoryWatchThread> m_thread = DirectoryWatchThread::make();

private Q_SLOTS:
    void burstGivesOneChangeAfterTheLast() {
        QTemporaryDir dir;
        QObject context;
        QList<qint64> calls;
        QElapsedTimer clock;
        // The callback records milliseconds since the clock starts, so the debounce delay can be
        // measured from the last write.
        DirectoryMonitor monitor(m_thread, {dir.path()}, 150ms, &context, [&] { calls << clock.elapsed(); });
        QVERIFY(monitor.start().ok());
        // A second start succeeds without adding another watch.
        QVERIFY(monitor.start().ok()); // watches once
        QCOMPARE(m_thread->watchedPathCount(), 1);
        clock.start();
        qint64 lastWrite = 0;
        // A hundred writes with a 10 ms pause after every tenth, each landing inside the 150 ms
        // window, should restart the debounce and give a single call.
        for (int i = 0; i < 100; ++i) {
            touch(dir.filePath(QStringLiteral("f%1").arg(i)));
            lastWrite = clock.elapsed();
            if (i % 10 == 9)
                QThread::msleep(10);
        }
        // A precondition: if the writes took 150 ms or more, the burst could split into two calls.
        QVERIFY(lastWrite < 150);
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 1, 2000);
        QTest::qWait(400);
        QCOMPARE(calls.size(), 1);
        // The call must come at least the debounce after the last write, with 140 leaving 10 ms of
        // timer slack, and at most 600 ms after it.
        QVERIFY2(calls[0] >= lastWrite + 140, qPrintable(QString::number(calls[0] - lastWrite)));
        QVERIFY2(calls[0] <= lastWrite + 600, qPrintable(QString::number(calls[0] - lastWrite)));
        monitor.stop();
        // Stopping twice is allowed, and the watch is released.
        monitor.stop();
        QCOMPARE(m_thread->watchedPathCount(), 0);
        // After stop, changes reach no callback.
        touch(dir.filePath(QStringLiteral("after")));
        QTest::qWait(300);
        QCOMPARE(calls.size(), 1);
    }

    void stoppingDuringTheDebounceDropsTheChange() {
        QTemporaryDir dir;
        QObject context;
        int calls = 0;
        auto monitor = std::make_unique<DirectoryMonitor>(m_thread, QStringList{dir.path()}, 150ms, &context,
                                                          [&] { ++calls; });
        QVERIFY(monitor->start().ok());
        touch(dir.filePath(QStringLiteral("a")));
        // 50 ms into a 150 ms debounce, the pending change is dropped along with the monitor.
        QTest::qWait(50);
        monitor.reset(); // destroying stops
        QTest::qWait(300);
        QCOMPARE(calls, 0);
    }

    void twoMonitorsOfOneFolderShareTheWatch() {
        QTemporaryDir dir;
        QObject context;
        int a = 0, b = 0;
        DirectoryMonitor first(m_thread, {dir.path()}, 50ms, &context, [&] { ++a; });
        DirectoryMonitor second(m_thread, {dir.path()}, 50ms, &context, [&] { ++b; });
        QVERIFY(first.start().ok());
        QVERIFY(second.start().ok());
        // The folder is watched once for both monitors; stopping one leaves the other's watch and
        // callback working.
        first.stop();
        touch(dir.filePath(QStringLiteral("x")));
        QTRY_COMPARE(b, 1);
        QCOMPARE(a, 0);
    }

    void missingFolderFailsToStart() {
        QObject context;
        DirectoryMonitor monitor(m_thread, {QStringLiteral("/nonexistent/bwk-folder")}, 150ms, &context,
                                 [] {});
        // Start fails with a described error, and the monitor stays inactive and can still be
        // stopped.
        const Result<void> started = monitor.start();
        QVERIFY(!started.ok());
        QVERIFY(!started.error().description.isEmpty());
        QVERIFY(!monitor.isActive());
        monitor.stop();
    }

    void loadsLazilyAndRefreshes() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("src/inner"))));
        touch(dir.filePath(QStringLiteral("README.md")));
        touch(dir.filePath(QStringLiteral(".gitignore")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral(".git"))));
        FileNode root(dir.path(), m_thread);
        // Nothing is read until activation, and the load completes asynchronously.
        QVERIFY(!root.isLoaded());
        root.activate();
        QTRY_VERIFY(root.isLoaded());
        // Folders come first and .git is hidden, so the three names are src, then .gitignore and
        // README.md.
        QCOMPARE(names(root).first(), QStringLiteral("src"));
        QVERIFY(!names(root).contains(QStringLiteral(".git")));
        QCOMPARE(names(root).size(), 3);
        FileNode *src = child(root, QStringLiteral("src"));
        QVERIFY(!src->isLoaded()); // not expanded: not read

        QSignalSpy inserted(&root, &FileNode::rowsInserted);
        touch(dir.filePath(QStringLiteral("new.txt")));
        // A new file is inserted in place: one rowsInserted signal, and the existing child objects
        // are kept.
        QTRY_VERIFY(names(root).contains(QStringLiteral("new.txt")));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(child(root, QStringLiteral("src")), src); // kept
        root.deactivate();
        QVERIFY(!root.isActive());
    }

    // Expand a folder and a subfolder, collapse and expand the outer one: the subfolder is still
    // expanded and refreshed.
    void collapseKeepsNestedExpansion() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a/b"))));
        touch(dir.filePath(QStringLiteral("a/b/one")));
        FileNode root(dir.path(), m_thread);
        root.activate();
        QTRY_VERIFY(root.isLoaded());
        FileNode *a = child(root, QStringLiteral("a"));
        // Expanding a child folder loads it; collapsing its parent deactivates both but leaves the
        // inner one's expanded flag set, so re-expanding the parent reactivates it and refreshes
        // it.
        a->setExpanded(true);
        QTRY_VERIFY(a->isLoaded());
        FileNode *b = child(*a, QStringLiteral("b"));
        b->setExpanded(true);
        QTRY_COMPARE(names(*b), QStringList{QStringLiteral("one")});
        a->setExpanded(false);
        QVERIFY(!a->isActive());
        QVERIFY(!b->isActive());
        QVERIFY(b->isExpanded());
        touch(dir.filePath(QStringLiteral("a/b/two")));
        QTest::qWait(300);
        QCOMPARE(names(*b).size(), 1); // not watched while collapsed
        a->setExpanded(true);
        QCOMPARE(child(*a, QStringLiteral("b")), b);
        QVERIFY(b->isActive());
        QTRY_COMPARE(names(*b), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    }

    void reconcileKeepsSameNameAndKindOnly() {
        QTemporaryDir dir;
        FileNode root(dir.path(), m_thread);
        using E = FileClassifier::Entry;
        // reconcile takes the old children, a new entry list and the parent. From no old children,
        // every entry becomes a new node and nothing is removed.
        auto first = FileNode::reconcile({},
                                         {E{QStringLiteral("keep"), true}, E{QStringLiteral("turns"), false},
                                          E{QStringLiteral("gone"), false}},
                                         &root);
        QCOMPARE(int(first.children.size()), 3);
        QVERIFY(first.removed.empty());
        auto second = FileNode::reconcile(first.children,
                                          {E{QStringLiteral("keep"), true}, E{QStringLiteral("new"), false},
                                           E{QStringLiteral("turns"), true}},
                                          &root);
        // Children follow the new entry order. "keep" has the same name and kind, so it is the
        // same node; "turns" changed kind, so it gets a new node. The removed list holds the old
        // "turns" and "gone", in old order.
        QCOMPARE(second.children[0], first.children[0]);
        QVERIFY(second.children[2] != first.children[1]); // a file that became a folder is replaced
        QVERIFY(second.children[2]->isDirectory());
        // A new node's url is the parent's path, a slash, and the name.
        QCOMPARE(second.children[2]->url(), dir.path() + QStringLiteral("/turns"));
        QCOMPARE(int(second.removed.size()), 2);
        QCOMPARE(second.removed[0], first.children[1]);
        QCOMPARE(second.removed[1], first.children[2]);
    }

    void folderMadeAgainIsWatchedAgain() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("build"))));
        FileNode root(dir.path(), m_thread);
        root.activate();
        QTRY_VERIFY(root.isLoaded());
        QPointer<FileNode> build = child(root, QStringLiteral("build"));
        build->setExpanded(true);
        QTRY_VERIFY(build->isLoaded());
        // Removed and made again within one debounce, as `rm -rf build && mkdir build` does.
        QVERIFY(QDir(dir.filePath(QStringLiteral("build"))).removeRecursively());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("build"))));
        // Long enough for the refresh to run; the node survives because the name and kind never
        // changed.
        QTest::qWait(400);
        QVERIFY(build);
        QCOMPARE(child(root, QStringLiteral("build")), build.data()); // same name and kind: kept
        // The recreated folder is watched anew, so a file written into it shows up.
        touch(dir.filePath(QStringLiteral("build/out.o")));
        QTRY_COMPARE(names(*build), QStringList{QStringLiteral("out.o")});
    }

    void fileBecomingAFolderIsReplacedAndTheOldDeactivated() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("d"))));
        FileNode root(dir.path(), m_thread);
        root.activate();
        QTRY_VERIFY(root.isLoaded());
        QPointer<FileNode> d = child(root, QStringLiteral("d"));
        d->setExpanded(true);
        QVERIFY(d->isActive());
        QVERIFY(QDir(dir.filePath(QStringLiteral("d"))).removeRecursively());
        // The folder turns into a file of the same name: a new non-folder node takes its place and
        // the old one is deleted, which clears the QPointer.
        touch(dir.filePath(QStringLiteral("d")));
        QTRY_VERIFY(child(root, QStringLiteral("d")) && !child(root, QStringLiteral("d"))->isDirectory());
        QTRY_VERIFY(!d); // replaced and deleted
    }

    void vanishedAndUnlistableFoldersBecomeEmpty() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("x/y"))));
        FileNode root(dir.path() + QStringLiteral("/x"), m_thread);
        root.activate();
        QTRY_COMPARE(names(root), QStringList{QStringLiteral("y")});
        QVERIFY(QDir(dir.filePath(QStringLiteral("x"))).removeRecursively());
        // The root's own folder vanishing leaves it loaded with no children, not unloaded.
        QTRY_VERIFY(root.children().empty());
        QVERIFY(root.isLoaded());

        // readEntries gives an empty list for a missing path, a plain file and a folder that
        // cannot be listed.
        QCOMPARE(int(FileNode::readEntries(dir.filePath(QStringLiteral("missing"))).size()), 0);
        touch(dir.filePath(QStringLiteral("plain")));
        QCOMPARE(int(FileNode::readEntries(dir.filePath(QStringLiteral("plain"))).size()), 0);
        // Skipped for root, whom the permissions would not stop.
        if (::geteuid() != 0) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("locked/in"))));
            QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::Permissions());
            QCOMPARE(int(FileNode::readEntries(dir.filePath(QStringLiteral("locked"))).size()), 0);
            // Permissions are restored so the temporary folder can delete its contents.
            QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    // A link back to an ancestor is a folder that expands one level at a time, never recursively.
    void symlinkLoopsStayLazy() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a"))));
        // "a/up" links back to the root and "self" links to itself.
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("a/up"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("self")), dir.filePath(QStringLiteral("self"))));
        FileNode root(dir.path(), m_thread);
        root.activate();
        QTRY_VERIFY(root.isLoaded());
        // A self-link cannot be resolved, so it is listed as a file, not a folder.
        QVERIFY(!child(root, QStringLiteral("self"))->isDirectory());
        FileNode *a = child(root, QStringLiteral("a"));
        a->setExpanded(true);
        QTRY_VERIFY(a->isLoaded());
        FileNode *up = child(*a, QStringLiteral("up"));
        QVERIFY(up->isDirectory());
        // The linked ancestor shows as an unloaded folder; expanding it lists the root's entries
        // again while its own "a" stays unloaded.
        QVERIFY(!up->isLoaded());
        up->setExpanded(true);
        QTRY_COMPARE(names(*up), names(root));
        QVERIFY(!child(*up, QStringLiteral("a"))->isLoaded());
    }

    // The inotify watch limit at 0 (in a user namespace of its own, so nothing else on the machine
    // is touched): the tree still lists, without live refresh, and says so once at debug level.
    void watchLimitOfZero() {
        // This branch runs inside the child process, where the watch limit is zero. It uses its
        // own watch thread, loads the tree but never becomes active, and still loads a folder on
        // expand.
        if (qEnvironmentVariableIsSet("BWK_WATCH_LIMIT_CHILD")) {
            QTemporaryDir dir;
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
            touch(dir.filePath(QStringLiteral("a.txt")));
            FileNode root(dir.path(), DirectoryWatchThread::make());
            root.activate();
            QTRY_VERIFY(root.isLoaded());
            QCOMPARE(names(root), (QStringList{QStringLiteral("sub"), QStringLiteral("a.txt")}));
            QVERIFY(!root.isActive());
            child(root, QStringLiteral("sub"))->setExpanded(true);
            QTRY_VERIFY(child(root, QStringLiteral("sub"))->isLoaded());
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            QSKIP("unshare is not installed");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BWK_WATCH_LIMIT_CHILD"), QStringLiteral("1"));
        // Debug output is needed in the child, because the parent counts the failure line it
        // prints.
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("io.brindlewick.Brindlewick.FileNode.debug=true"));
        child.setProcessEnvironment(env);
        // "-Ur" maps the user to root in a new user namespace, which allows writing the watch
        // limit. The sh "$0" is the test binary given as the next argument, re-run on this one
        // function.
        child.start(
            QStringLiteral("unshare"),
            {QStringLiteral("-Ur"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("echo 0 > /proc/sys/user/max_inotify_watches && exec \"$0\" watchLimitOfZero"),
             QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(30000));
        const QString output =
            QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        // Either message means the namespace could not be made, so the test is skipped rather than
        // failed.
        if (output.contains(QLatin1String("Operation not permitted")) ||
            output.contains(QLatin1String("unshare failed")))
            QSKIP("user namespaces are not available here");
        QVERIFY2(child.exitCode() == 0, qPrintable(output));
        // The start failure is reported exactly once in the child's whole run.
        QCOMPARE(output.count(QStringLiteral("monitor start failed for")), 1);
    }

    void invalidUtf8NamesAreListed() {
        QTemporaryDir dir;
        const QByteArray raw = QFile::encodeName(dir.path()) + "/bad\xff.txt";
        QFile f(QFile::decodeName(raw));
        // Created through the C library on raw bytes, bypassing QString conversion.
        FILE *c = ::fopen(raw.constData(), "w");
        QVERIFY(c);
        ::fclose(c);
        const auto entries = FileNode::readEntries(dir.path());
        QCOMPARE(int(entries.size()), 1);
        // The entry is listed once with a non-empty name even though its bytes are not valid
        // UTF-8.
        QVERIFY(!entries[0].name.isEmpty());
        ::unlink(raw.constData());
    }
};

QTEST_GUILESS_MAIN(TestFileNode)
#include "tst_filenode.moc"
