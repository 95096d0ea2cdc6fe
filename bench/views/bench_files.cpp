// File browser benchmark: expanding a folder of 10,000 entries until its rows are in the tree,
// highlighting a 1 MiB C++ file until it is shown, both with the worst GUI-thread stall (the
// lateness of a 5 ms heartbeat), and the CPU time the process spends idle over 30 s with 100
// expanded folders watched. Prints figures and asserts nothing.
//
//   bench_files [idle seconds]     (offscreen platform when there is no display)
#include "benchsupport.h"
#include "services/files/directorywatchthread.h"
#include "services/files/filenode.h"
#include "views/files/codehighlightservice.h"
#include "views/files/codetextview.h"
#include "views/files/filetreemodel.h"
#include "views/files/filetreeview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtConcurrent>

#include <cstdio>
#include <sys/resource.h>

using namespace Brindlewick;
using BrindlewickBench::Heartbeat;

namespace {

// User plus system processor time of the whole process, in seconds. It counts every thread,
// including the watcher thread.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Returns the final state of `done`, so a caller could tell a timeout from success. The calls here
// ignore it.
bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

} // namespace

int main(int argc, char **argv) {
    BrindlewickBench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    // A non-numeric argument reads as 0, which makes the idle phase end on the first pass of its
    // loop.
    const int idleSeconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    for (int i = 0; i < 10000; ++i) {
        // Zero-padded names (file-00000 … file-09999) keep alphabetical order equal to numeric
        // order.
        QFile f(big + QStringLiteral("/file-%1.txt").arg(i, 5, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
    }
    // 100 folders, each with exactly one subfolder. The idle phase waits for each expanded folder
    // to show that one row.
    for (int i = 0; i < 100; ++i) {
        QDir().mkpath(dir.filePath(QStringLiteral("many/d%1/inner").arg(i)));
    }

    // A 5 ms interval, so a stall shorter than that still shows as lateness of a tick.
    Heartbeat heartbeat(5);
    // What the GUI thread loses to a busy pool thread on this machine, whatever that thread does:
    // the floor under the stalls measured below.
    {
        heartbeat.start();
        auto f = QtConcurrent::run([] {
            double x = 0;
            for (long i = 0; i < 400000000; ++i)
                x = x + double(i) * 1e-9;
            return x;
        });
        // The GUI loop keeps running here so the heartbeat ticks while the pool thread computes.
        while (!f.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        heartbeat.stop();
        std::printf(
            "reference, one busy pool thread doing arithmetic: worst GUI stall %.1f ms (the machine's share)\n",
            heartbeat.worstMs());
    }
    {
        FileTreeView tree(dir.path(), DirectoryWatchThread::make());
        tree.resize(320, 800);
        tree.show();
        // The root holds "big" and "many", so two rows. The folder opened below is row 0, and the
        // wait is for its 10,000 children.
        waitUntil([&] { return tree.model()->rowCount() == 2; }, 10000);
        const QModelIndex folder = tree.model()->index(0, 0);
        // Three runs. The first reads the folder; the others expand it again after the collapse at
        // the end of each run.
        for (int run = 0; run < 3; ++run) {
            heartbeat.start();
            QElapsedTimer clock;
            clock.start();
            tree.treeView()->expand(folder);
            waitUntil([&] { return tree.model()->rowCount(folder) == 10000; }, 20000);
            // Let the view lay the rows out and paint them.
            tree.treeView()->viewport()->repaint();
            const double ms = clock.nsecsElapsed() / 1e6;
            // Taken after the time is read: ticks delayed by the expand are delivered now and
            // count in the worst stall.
            QCoreApplication::processEvents();
            heartbeat.stop();
            std::printf("expand 10,000 entries (%s): %.1f ms until shown, worst GUI stall %.1f ms\n",
                        run == 0 ? "first" : "again, refreshed", ms, heartbeat.worstMs());
            // Collapsed so that the next run expands it again.
            tree.treeView()->collapse(folder);
            QCoreApplication::processEvents();
        }
    }

    {
        QByteArray cpp;
        int line = 0;
        // Lines are appended until at least 1 MiB, then cut to exactly 1,048,576 bytes. The last
        // line is usually cut short.
        while (cpp.size() < 1048576)
            cpp += "int function" + QByteArray::number(line++) +
                   "(const std::string &text) { return static_cast<int>(text.size()) * 2; } // note\n";
        cpp.truncate(1048576);
        // One highlighter serves both runs, so only the first run loads the definitions.
        auto highlighter = std::make_shared<CodeHighlightService>();
        for (int run = 0; run < 2; ++run) {
            CodeTextView view(highlighter);
            view.resize(800, 600);
            view.show();
            QCoreApplication::processEvents();
            heartbeat.start();
            QElapsedTimer clock;
            clock.start();
            view.render(QString::fromLatin1(cpp), QStringLiteral("cpp"), run == 1,
                        QFont(QStringLiteral("DejaVu Sans Mono"), 12));
            double beforeShown = 0;
            waitUntil(
                [&] {
                    // Updated only while the new text is not yet shown, so it holds the worst
                    // stall during highlighting, before the document is put in.
                    if (view.shownGeneration() != view.generation())
                        beforeShown = heartbeat.worstMs();
                    return view.shownGeneration() == view.generation();
                },
                30000);
            // Includes the tick on which the highlighted document was put in.
            const double withShow = heartbeat.worstMs();
            // Forces the first paint now, so its cost shows in withPaint.
            view.viewport()->repaint();
            const double withPaint = heartbeat.worstMs();
            const double ms = clock.nsecsElapsed() / 1e6;
            QCoreApplication::processEvents();
            heartbeat.stop();
            std::printf("highlight 1 MiB of C++ (%s): %.1f ms until shown; worst GUI stall %.1f ms while "
                        "highlighting, %.1f ms with the document put in, %.1f ms with the first paint\n",
                        run == 0 ? "first, loads the definitions" : "again, dark theme", ms, beforeShown,
                        withShow, withPaint);
        }
    }

    {
        FileTreeView tree(dir.filePath(QStringLiteral("many")), DirectoryWatchThread::make());
        tree.show();
        waitUntil([&] { return tree.model()->rowCount() == 100; }, 10000);
        for (int i = 0; i < 100; ++i)
            tree.treeView()->expand(tree.model()->index(i, 0));
        waitUntil(
            [&] {
                for (int i = 0; i < 100; ++i)
                    if (tree.model()->rowCount(tree.model()->index(i, 0)) != 1)
                        return false;
                return true;
            },
            10000);
        // The root and the 100 expanded folders: 101.
        const int watched = tree.root() ? 101 : 0;
        QCoreApplication::processEvents();
        const double before = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        // A local loop that runs for idleSeconds. The processor time spent over it is the idle
        // cost.
        QEventLoop loop;
        QTimer::singleShot(idleSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double used = cpuSeconds() - before;
        std::printf("idle with %d folders watched: %.3f CPU seconds over %.1f s\n", watched, used,
                    clock.elapsed() / 1000.0);
    }
    return 0;
}
