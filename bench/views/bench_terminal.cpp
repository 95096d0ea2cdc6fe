// Session terminals under load, the way the application starts them (the process manager's
// auxiliary shell: env -i, the login shell -l -i, in a real SessionTerminalView shown in a window),
// with the input typed into the shell. Prints, with the targets:
//   1. `cat` of a 50 MiB text file (lines of mixed ASCII, about 80 columns) from the start of the
//      terminal until its shell has exited, as MB/s, beside qterminal (the same widget library)
//      running `sh -c 'cat FILE'` in the same run, and the ratio; three alternating rounds, median;
//   2. the GUI thread's longest stall during that flood: the worst lateness of a 10 ms timer;
//   3. the scroll-back of five terminals at a time: after ordinary output of 10,000 lines (in their
//      file from the start) and past twice the limit (the trim), and after a flood of 10,000 lines
//      (into memory, back to the file at rest): the lines each keeps, the resident memory each
//      costs right after the output and at rest, beside the bare widget with its in-memory store
//      and qterminal, every move of the lines between memory and the file with the lines it copied
//      and how long it held the GUI thread, and the GUI thread's longest stall in each phase; then
//      what one move costs in the bare widget by the number of lines it copies;
//   4. what a streaming reply (a spinner line and lines of text) costs the GUI thread in a window
//      that is dimmed by the veil of an inactive session window, against the same window undimmed
//      (and, for comparison, dimmed by an opacity effect).
// Needs a display (scripts/run-bench.sh runs it inside Xvfb). Prints figures, asserts nothing.
//
//   bench_terminal [--mib N] [--rounds N] [--lines N] [--no-flood | --dimming-only]
//   (N lines of scroll-back, default 10,000; --no-flood skips 1 and 2, --dimming-only runs 4 alone)
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/session/dimmingveil.h"
#include "views/terminal/sessionterminalview.h"

#include "benchsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Brindlewick;
using BrindlewickBench::Heartbeat;
using BrindlewickBench::rssKiB;

namespace {

// Lines of printable ASCII, 70 to 90 columns, a fixed seed so that every run prints the same.
qint64 writeTextFile(const QString &path, qint64 bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    QRandomGenerator rng(20261211);
    static const char words[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                "(){}[]<>=+-*/_.,;:!?#$%&'\"|\\~^`@";
    QByteArray chunk;
    qint64 written = 0;
    while (written < bytes) {
        chunk.clear();
        while (chunk.size() < (1 << 20)) {
            const int columns = 70 + int(rng.bounded(21));
            for (int c = 0; c < columns; ++c) {
                // Words of letters and digits, with punctuation and spaces between them.
                const quint32 r = rng.bounded(100u);
                if (r < 15)
                    chunk += ' ';
                else if (r < 25)
                    chunk += words[62 + rng.bounded(quint32(sizeof(words) - 1 - 62))];
                else
                    chunk += words[rng.bounded(62u)];
            }
            chunk += '\n';
        }
        const qint64 take = std::min<qint64>(chunk.size(), bytes - written);
        if (f.write(chunk.constData(), take) != take)
            return -1;
        written += take;
    }
    return written;
}

// The bytes of the unnamed temporary files this process holds open: the terminals' scroll-back.
qint64 scrollbackFileBytes() {
    qint64 total = 0;
    const QString tmp = QDir::tempPath();
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd"))
                                   .entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (!target.startsWith(tmp) || !target.endsWith(QLatin1String(" (deleted)")))
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(fd.filePath()).constData(), &st) == 0)
            total += st.st_blocks * 512;
    }
    return total;
}

template <class F> bool spinUntil(F done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A window holding one terminal, as a session window holds its panes.
struct TerminalWindow {
    SessionProcessManager *processes = nullptr; // the one that made the terminal
    std::unique_ptr<QWidget> window;
    QUuid pane = QUuid::createUuid();
    SessionTerminalView *view = nullptr;
    qint64 received = 0;
};

// A shell beside `session`, in its folder.
std::unique_ptr<TerminalWindow> openTerminal(SessionProcessManager &processes, const QUuid &session,
                                             const QString &input) {
    auto w = std::make_unique<TerminalWindow>();
    w->processes = &processes;
    w->window = std::make_unique<QWidget>();
    w->window->setWindowTitle(QStringLiteral("bench terminal"));
    auto *layout = new QVBoxLayout(w->window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    SessionTerminal *terminal = processes.auxShellView(w->pane, session);
    if (!terminal)
        return nullptr;
    w->view = qobject_cast<SessionTerminalView *>(terminal->object());
    layout->addWidget(w->view);
    QObject::connect(w->view, &QTermWidget::receivedData, w->view,
                     [raw = w.get()](const QString &data) { raw->received += data.size(); });
    w->window->resize(800, 500);
    w->window->show();
    terminal->sendInput(input);
    return w;
}

bool exited(const TerminalWindow &w) {
    return w.processes->exitedAuxPanes().contains(w.pane);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString shellQuoted(const QString &s) {
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// CPU time of the calling thread (the GUI thread here) in milliseconds.
double threadCpuMs() {
    struct rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

enum class Dimming { none, veil, opacityEffect };

// The GUI thread's CPU time while a terminal in a window of its own shows a streaming reply.
double streamingReplyCpuMs(SessionProcessManager &processes, const QUuid &session, Dimming dimming,
                           const QString &script) {
    auto w = std::make_unique<TerminalWindow>();
    w->processes = &processes;
    w->window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(w->window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(w->window.get());
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(7, 3, 7, 3);
    layout->addWidget(content);
    SessionTerminal *terminal = processes.auxShellView(w->pane, session);
    if (!terminal)
        return -1;
    w->view = qobject_cast<SessionTerminalView *>(terminal->object());
    inner->addWidget(w->view);
    DimmingVeil *veil = nullptr;
    if (dimming == Dimming::veil) {
        veil = new DimmingVeil(w->window.get());
        veil->cover(content);
    } else if (dimming == Dimming::opacityEffect) {
        auto *effect = new QGraphicsOpacityEffect(content);
        effect->setOpacity(0.7);
        content->setGraphicsEffect(effect);
    }
    w->window->resize(800, 500);
    w->window->show();
    if (veil)
        veil->setDimmed(true);
    settle(800); // the shell has started and drawn its prompt
    const double before = threadCpuMs();
    terminal->sendInput(script);
    spinUntil([&] { return exited(*w); }, 60000);
    settle(100);
    return threadCpuMs() - before;
}

// The scroll-back moves of some terminals, from their scrollbackMoved signal.
class MoveLog {
public:
    void watch(SessionTerminalView *view) {
        QObject::connect(view, &SessionTerminalView::scrollbackMoved, view,
                         [this](bool toFile, int lines, qint64 nsecs) {
                             Kind &k = toFile ? m_toFile : m_toMemory;
                             ++k.count;
                             k.worstMs = std::max(k.worstMs, nsecs / 1e6);
                             k.mostLines = std::max(k.mostLines, lines);
                         });
    }
    void clear() { m_toFile = m_toMemory = {}; }
    QString summary() const {
        auto text = [](const char *name, const Kind &k) {
            if (k.count == 0)
                return QStringLiteral("no move %1").arg(QLatin1String(name));
            return QStringLiteral("%1 moves %2 (at most %3 lines), the longest %4 ms (target < 16 ms)")
                .arg(k.count)
                .arg(QLatin1String(name))
                .arg(k.mostLines)
                .arg(k.worstMs, 0, 'f', 1);
        };
        return text("file -> memory", m_toMemory) + QStringLiteral(", ") + text("memory -> file", m_toFile);
    }

private:
    struct Kind {
        int count = 0;
        int mostLines = 0;
        double worstMs = 0;
    };
    Kind m_toFile;
    Kind m_toMemory;
};

// The lines each terminal keeps in its scroll-back.
QString keptLines(const std::vector<std::unique_ptr<TerminalWindow>> &windows) {
    QStringList counts;
    for (const auto &w : windows)
        counts << QString::number(w->view->historyLinesCount());
    return counts.join(QLatin1Char(' '));
}

// What one move costs in the widget by the lines it copies: a bare widget with the lines in memory,
// cut to `count`, to its file and back (the best of three, so that load from elsewhere falls out).
void widgetMoveCosts(const QString &lines, int available) {
    QTermWidget w(0);
    w.setHistorySize(available);
    w.setShellProgram(QStringLiteral("/bin/sh"));
    w.setArgs(
        {QStringLiteral("-c"), QStringLiteral("cat ") + shellQuoted(lines) + QStringLiteral("; sleep 60")});
    w.resize(800, 500);
    w.show();
    w.startShellProgram();
    spinUntil([&] { return w.historyLinesCount() >= available - 40; }, 60000);
    settle(300);
    std::printf("one move in the widget by the lines it copies (best of 3):\n");
    for (const int count : {available, 5000, 3000, ScrollbackPolicy::moveLines, 1000}) {
        if (count > available)
            continue;
        w.setHistorySize(count); // memory to memory: cut to the count
        double toFile = 1e9, toMemory = 1e9, fileToFile = 0;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            w.setHistorySize(-1);
            toFile = std::min(toFile, t.nsecsElapsed() / 1e6);
            settle(30);
            if (round == 0) {
                t.restart();
                w.setHistorySize(-1); // already in the file
                fileToFile = t.nsecsElapsed() / 1e6;
                settle(30);
            }
            t.restart();
            w.setHistorySize(count);
            toMemory = std::min(toMemory, t.nsecsElapsed() / 1e6);
            settle(30);
        }
        std::printf("  %5d lines: memory -> file %.1f ms (%.1f us a line), file -> memory %.1f ms, "
                    "file -> file again %.1f ms\n",
                    count, toFile, toFile * 1000 / count, toMemory, fileToFile);
    }
    kill(pid_t(w.getShellPID()), SIGTERM);
}

struct QterminalRun {
    double seconds = -1;
    bool ok = false;
};

QterminalRun runQterminal(const QString &command, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("qterminal"),
            {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), command});
    if (!p.waitForStarted(5000))
        return {};
    const bool done = p.waitForFinished(120000);
    QterminalRun r;
    r.seconds = t.nsecsElapsed() / 1e9;
    r.ok = done && p.exitStatus() == QProcess::NormalExit;
    if (!done) {
        p.kill();
        p.waitForFinished(5000);
    }
    return r;
}

} // namespace

int main(int argc, char **argv) {
    // Everything the shells and qterminal read or write stays in a folder of our own.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/bench-terminal-XXXXXX"));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    qputenv("HISTFILE", QFile::encodeName(home.path() + QStringLiteral("/history")));
    QApplication app(argc, argv);
    // The shells are a session's auxiliary shells; the session, in an in-memory store, gives them
    // their folder.
    auto store = ContainerFactory::make(true);
    if (!store)
        return 1;
    SessionProcessManager processes((*store)->mainContext());
    processes.setTerminalFactory(SessionTerminalView::factory());

    qint64 mib = 50;
    int rounds = 3;
    int scrollLines = 10000;
    const QStringList args = QCoreApplication::arguments();
    const bool dimmingOnly = args.contains(QStringLiteral("--dimming-only"));
    const bool flood = !dimmingOnly && !args.contains(QStringLiteral("--no-flood"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--mib"))
            mib = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--lines"))
            scrollLines = args[i + 1].toInt();
    }
    if (QStandardPaths::findExecutable(QStringLiteral("qterminal")).isEmpty()) {
        std::fprintf(stderr, "bench_terminal: qterminal is missing (scripts/install-deps.sh)\n");
        return 1;
    }

    const QString big = home.path() + QStringLiteral("/flood.txt");
    const qint64 bytes = writeTextFile(big, mib << 20);
    if (bytes != mib << 20) {
        std::fprintf(stderr, "bench_terminal: cannot write %s\n", qPrintable(big));
        return 1;
    }
    // The first 10,000 lines of it, for the scroll-back figure.
    const QString lines = home.path() + QStringLiteral("/lines.txt");
    {
        QFile in(big);
        QFile out(lines);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < scrollLines; ++i)
            out.write(in.readLine());
    }

    // qterminal with the same scroll-back as a session terminal and a window of the same size.
    QDir().mkpath(home.path() + QStringLiteral("/config/qterminal.org"));
    {
        QFile ini(home.path() + QStringLiteral("/config/qterminal.org/qterminal.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        ini.write(
            "[General]\nHistoryLimited=true\nHistoryLimitedTo=10000\nAskOnExit=false\nSaveSizeOnExit=false\n"
            "HideTabBarWithOneTab=true\n[MainWindow]\nsize=@Size(800 500)\n");
    }
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString folder = home.path();
    Session *session = (*store)->mainContext().insert(
        std::make_unique<Session>(QStringLiteral("bench"), folder, false, false, false, 0, nullptr));
    const QUuid sessionID = session->id();

    // 3 first, on a fresh heap: one terminal to load fonts and schemes, then five at a time with
    // ordinary output, past twice the limit, and with a flood.
    if (!dimmingOnly) {
        auto warm =
            openTerminal(processes, sessionID,
                         QStringLiteral("head -n 100 ") + shellQuoted(lines) + QStringLiteral("; exit\n"));
        if (!warm || !spinUntil([&] { return exited(*warm); }, 30000)) {
            std::fprintf(stderr, "bench_terminal: the warm-up terminal did not finish\n");
            return 1;
        }
        warm.reset();
        settle(500);
        const int n = 5;
        // The same number of terminals with nothing scrolled back, to tell the widget from its history.
        const long bare = rssKiB();
        std::vector<std::unique_ptr<TerminalWindow>> empty;
        for (int i = 0; i < n; ++i)
            empty.push_back(openTerminal(processes, sessionID, QStringLiteral("exit\n")));
        spinUntil(
            [&] {
                return std::all_of(empty.begin(), empty.end(), [](const auto &w) { return w && exited(*w); });
            },
            60000);
        settle(1000);
        std::printf("terminal memory without scroll-back: %.2f MiB per terminal (window of 800x500)\n",
                    (rssKiB() - bare) / 1024.0 / n);
        empty.clear();
        settle(300);

        // Ordinary output: the lines in chunks of 400 with a pause between them (about 2,700 lines
        // and 230 KB a second, below a flood), first as many as the limit, then past twice it.
        const int chunkLines = 400;
        const int firstChunks = (scrollLines + chunkLines - 1) / chunkLines;
        const int allChunks = (2 * ScrollbackPolicy::defaultLimit + 400 + chunkLines - 1) / chunkLines;
        qint64 firstBytes = 0, allBytes = 0;
        {
            QFile in(big);
            if (!in.open(QIODevice::ReadOnly))
                return 1;
            for (int c = 0; c < allChunks; ++c) {
                QFile out(home.path() + QStringLiteral("/chunk%1").arg(c));
                if (!out.open(QIODevice::WriteOnly))
                    return 1;
                for (int i = 0; i < chunkLines; ++i) {
                    const QByteArray line = in.readLine();
                    out.write(line);
                    allBytes += line.size();
                    if (c < firstChunks)
                        firstBytes += line.size();
                }
            }
        }
        const QString chunk = shellQuoted(home.path()) + QStringLiteral("/chunk$i");
        const QString ordinary = QStringLiteral("for i in $(seq 0 %1); do cat %2; sleep 0.15; done; read x; "
                                                "for i in $(seq %3 %4); do cat %2; sleep 0.15; done; exit\n")
                                     .arg(firstChunks - 1)
                                     .arg(chunk)
                                     .arg(firstChunks)
                                     .arg(allChunks - 1);
        const long before = rssKiB();
        MoveLog moves;
        std::vector<std::unique_ptr<TerminalWindow>> five;
        // The windows open first: the stalls are those of the output and its lines.
        for (int i = 0; i < n; ++i) {
            five.push_back(openTerminal(processes, sessionID, QString()));
            moves.watch(five.back()->view);
        }
        settle(1000);
        Heartbeat beat;
        beat.start();
        for (auto &w : five)
            w->view->sendInput(ordinary);
        spinUntil(
            [&] {
                return std::all_of(five.begin(), five.end(),
                                   [&](const auto &w) { return w->received >= firstBytes; });
            },
            60000);
        settle(700); // the last chunk, then the shell waits
        const double ordinaryStall = beat.worstMs();
        const long streamed = rssKiB();
        settle(ScrollbackPolicy::restMs + 1000);
        const long rested = rssKiB();
        std::printf("scroll-back of ordinary output: %d terminals x %d lines of ~80 columns in chunks of %d "
                    "(below a flood), %d terminal lines kept each (longer lines wrap), in %s\n",
                    n, scrollLines, chunkLines, five[0]->view->historyLinesCount(),
                    five[0]->view->scrollbackStore() == ScrollbackPolicy::Store::file ? "the file"
                                                                                      : "memory");
        std::printf("  right after the output: %.2f MiB per terminal; at rest: %.2f MiB per terminal "
                    "(target <= 8 MB at 10,000 lines)\n",
                    (streamed - before) / 1024.0 / n, (rested - before) / 1024.0 / n);
        std::printf(
            "  moves: %s; the GUI thread's longest stall while they printed: %.1f ms (target < 16 ms)\n",
            qPrintable(moves.summary()), ordinaryStall);
        const qint64 disk = scrollbackFileBytes();
        std::printf("  on disk in %s: %.2f MiB per terminal (unnamed files)\n", qPrintable(QDir::tempPath()),
                    disk / 1048576.0 / n);

        // The same terminals go on past twice the limit: once they rest, the file is trimmed through
        // memory and the kept lines go to a new file.
        moves.clear();
        beat.resetWorst();
        for (auto &w : five)
            w->view->sendInput(QStringLiteral("\n"));
        spinUntil(
            [&] { return std::all_of(five.begin(), five.end(), [](const auto &w) { return exited(*w); }); },
            60000);
        const bool fileTrimmed = spinUntil(
            [&] {
                return std::all_of(five.begin(), five.end(), [](const auto &w) {
                    return w->view->scrollbackStore() == ScrollbackPolicy::Store::file &&
                           w->view->historyLinesCount() <= 2 * ScrollbackPolicy::defaultLimit;
                });
            },
            ScrollbackPolicy::restMs + 15000);
        if (!fileTrimmed)
            std::fprintf(stderr, "bench_terminal: not every terminal trimmed its file at rest\n");
        settle(300);
        std::printf(
            "  past twice the limit (%d lines printed) and at rest: terminal lines kept: %s; %s; the GUI "
            "thread's longest stall: %.1f ms (target < 16 ms)\n",
            allChunks * chunkLines, qPrintable(keptLines(five)), qPrintable(moves.summary()), beat.worstMs());
        five.clear();
        settle(500);
        malloc_trim(0);
        settle(300);

        // A flood: every line at once.
        const long floodBefore = rssKiB();
        moves.clear();
        beat.resetWorst();
        for (int i = 0; i < n; ++i) {
            five.push_back(openTerminal(processes, sessionID, QString()));
            moves.watch(five.back()->view);
        }
        settle(1000);
        beat.resetWorst();
        for (auto &w : five)
            w->view->sendInput(QStringLiteral("cat ") + shellQuoted(lines) + QStringLiteral("; exit\n"));
        const bool done = spinUntil(
            [&] {
                return std::all_of(five.begin(), five.end(), [](const auto &w) { return w && exited(*w); });
            },
            60000);
        if (!done)
            std::fprintf(stderr, "bench_terminal: not every scroll-back terminal finished\n");
        settle(300);
        const double floodStall = beat.worstMs();
        const QString atFlood = moves.summary();
        const long streaming = rssKiB();
        // The lines move back to their file once the terminals have been quiet for a while.
        moves.clear();
        beat.resetWorst();
        const bool allRested = spinUntil(
            [&] {
                return std::all_of(five.begin(), five.end(), [](const auto &w) {
                    return w->view->scrollbackStore() == ScrollbackPolicy::Store::file;
                });
            },
            ScrollbackPolicy::restMs + 10000);
        settle(500);
        beat.stop();
        const long after = rssKiB();
        malloc_trim(0);
        const long trimmed = rssKiB();
        std::printf(
            "scroll-back of a flood: %d terminals x cat of %d lines, terminal lines kept: %s (the last "
            "of a flood; a terminal that got its lines more slowly than a flood keeps them all)\n",
            n, scrollLines, qPrintable(keptLines(five)));
        std::printf("  at the flood: %s; the GUI thread's longest stall: %.1f ms (target < 16 ms)\n",
                    qPrintable(atFlood), floodStall);
        std::printf("  right after the output, lines in memory: %.2f MiB per terminal\n",
                    (streaming - floodBefore) / 1024.0 / n);
        std::printf("  at rest%s: %s; the GUI thread's longest stall while the terminals moved their lines: "
                    "%.1f ms (target < 16 ms)\n",
                    allRested ? "" : " [not every terminal moved its lines]", qPrintable(moves.summary()),
                    beat.worstMs());
        std::printf("  at rest, lines in their file: %.2f MiB per terminal; after malloc_trim(0) (heap freed "
                    "but not yet returned to the system): %.2f MiB per terminal\n",
                    (after - floodBefore) / 1024.0 / n, (trimmed - floodBefore) / 1024.0 / n);
    }
    settle(500);
    // The widget library alone with the same setting, measured the same way: what its in-memory
    // store costs for these lines, without anything this application adds.
    if (!dimmingOnly) {
        const long bare = rssKiB();
        std::vector<std::unique_ptr<QTermWidget>> widgets;
        for (int i = 0; i < 5; ++i) {
            auto w = std::make_unique<QTermWidget>(0);
            w->setHistorySize(ScrollbackPolicy::defaultLimit);
            w->setShellProgram(QStringLiteral("/bin/sh"));
            w->setArgs({QStringLiteral("-c"),
                        QStringLiteral("cat ") + shellQuoted(lines) + QStringLiteral("; sleep 30")});
            w->resize(800, 500);
            w->show();
            w->startShellProgram();
            widgets.push_back(std::move(w));
        }
        const int expected = std::min(scrollLines, ScrollbackPolicy::defaultLimit) - 100;
        spinUntil(
            [&] {
                return std::all_of(widgets.begin(), widgets.end(),
                                   [&](const auto &w) { return w->historyLinesCount() >= expected; });
            },
            60000);
        settle(1000);
        std::printf("  the bare widget (in-memory store of %d lines, sh -c cat): %.2f MiB per terminal "
                    "with its window\n",
                    ScrollbackPolicy::defaultLimit, (rssKiB() - bare) / 1024.0 / 5);
        for (auto &w : widgets)
            kill(pid_t(w->getShellPID()), SIGTERM);
        widgets.clear();
    }
    settle(500);
    // qterminal's cost of the same scroll-back: its resident memory with and without the lines.
    if (!dimmingOnly) {
        auto qtRss = [&](const QString &command) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QStringLiteral("qterminal"),
                    {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), command});
            p.waitForStarted(5000);
            p.waitForFinished(2500); // the lines are shown well before the shell's sleep ends
            const long kib = rssKiB(p.processId());
            p.waitForFinished(10000);
            return kib;
        };
        const long without = qtRss(QStringLiteral("sleep 3"));
        const long with = qtRss(QStringLiteral("cat ") + shellQuoted(lines) + QStringLiteral("; sleep 3"));
        std::printf(
            "  qterminal for comparison: RSS %.1f MiB idle, %.1f MiB with the same lines: %.2f MiB for the "
            "scroll-back\n",
            without / 1024.0, with / 1024.0, (with - without) / 1024.0);
    }

    if (!dimmingOnly) {
        widgetMoveCosts(lines, scrollLines);
        settle(300);
    }

    // 4: a streaming reply in a dimmed window and in an undimmed one, alternating.
    {
        const QString reply = QStringLiteral(
            "i=0; while [ $i -lt 600 ]; do i=$((i+1));"
            " printf '\\r\\033[K* Finagling... (%d tokens)' $i;"
            " printf '\\r\\033[K  line %d of a streaming reply, with words that wrap and a few more words\\n' $i;"
            " [ $((i % 20)) -eq 0 ] && sleep 0.01; done; exit\n");
        std::vector<double> plain, veiled, effect;
        for (int i = 0; i < rounds; ++i) {
            plain.push_back(streamingReplyCpuMs(processes, sessionID, Dimming::none, reply));
            veiled.push_back(streamingReplyCpuMs(processes, sessionID, Dimming::veil, reply));
            effect.push_back(streamingReplyCpuMs(processes, sessionID, Dimming::opacityEffect, reply));
        }
        std::printf(
            "a streaming reply (600 lines under a spinner), GUI thread CPU time, median of %d rounds: "
            "undimmed %.0f ms, dimmed by the veil %.0f ms = %.2fx (target <= 1.0x within noise); "
            "an opacity effect for comparison %.0f ms\n",
            rounds, median(plain), median(veiled), median(veiled) / median(plain), median(effect));
    }
    settle(300);

    // Start-up alone, to tell it apart from the throughput.
    std::vector<double> ownStart, qtStart;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        auto w = openTerminal(processes, sessionID, QStringLiteral("exit\n"));
        if (w && spinUntil([&] { return exited(*w); }, 30000))
            ownStart.push_back(t.nsecsElapsed() / 1e9);
        const QterminalRun q = runQterminal(QStringLiteral("true"), env);
        if (q.ok)
            qtStart.push_back(q.seconds);
    }

    auto printLoad = [] {
        QFile load(QStringLiteral("/proc/loadavg"));
        if (load.open(QIODevice::ReadOnly))
            std::printf("load average at the end: %s", load.readAll().constData());
    };
    if (!flood) {
        printLoad();
        return 0;
    }
    // 1 and 2: the flood, alternating with qterminal so that load from elsewhere falls on both.
    std::vector<double> own, qt, stalls;
    MoveLog floodMoves;
    bool allReceived = true;
    const QString catCommand = QStringLiteral("cat ") + shellQuoted(big);
    for (int i = 0; i < rounds; ++i) {
        Heartbeat beat;
        QElapsedTimer t;
        t.start();
        beat.start();
        auto w = openTerminal(processes, sessionID, catCommand + QStringLiteral("; exit\n"));
        if (w)
            floodMoves.watch(w->view);
        const bool done = w && spinUntil([&] { return exited(*w); }, 300000);
        const double s = t.nsecsElapsed() / 1e9;
        beat.stop();
        if (!done) {
            std::fprintf(stderr, "bench_terminal: the session terminal did not finish\n");
            return 1;
        }
        own.push_back(s);
        stalls.push_back(beat.worstMs());
        // Output still in the pseudo-terminal when the shell ended is read afterwards.
        spinUntil([&] { return w->received >= bytes; }, 5000);
        allReceived = allReceived && w->received >= bytes;
        w.reset();
        settle(300);

        const QterminalRun q = runQterminal(catCommand, env);
        if (!q.ok) {
            std::fprintf(stderr, "bench_terminal: qterminal did not finish\n");
            return 1;
        }
        qt.push_back(q.seconds);
        settle(300);
    }

    const double mb = bytes / 1e6;
    const double ownRate = mb / median(own);
    const double qtRate = mb / median(qt);
    std::printf("cat of %lld MiB (%.1f MB) through a session terminal, start to shell exit, %d rounds: "
                "median %.2f s = %.1f MB/s (best %.1f MB/s)%s\n",
                static_cast<long long>(mib), mb, rounds, median(own), ownRate,
                mb / *std::min_element(own.begin(), own.end()),
                allReceived ? "" : " [not every byte reached the widget]");
    std::printf(
        "the same through qterminal -e sh -c 'cat FILE', start to exit: median %.2f s = %.1f MB/s (best %.1f MB/s)\n",
        median(qt), qtRate, mb / *std::min_element(qt.begin(), qt.end()));
    std::printf("throughput ratio session terminal / qterminal: %.2f (target >= 1.0)\n", ownRate / qtRate);
    std::printf("  start-up alone (a shell that exits at once): session terminal %.3f s, qterminal %.3f s; "
                "without it: %.1f vs %.1f MB/s, ratio %.2f\n",
                median(ownStart), median(qtStart), mb / (median(own) - median(ownStart)),
                mb / (median(qt) - median(qtStart)),
                (median(qt) - median(qtStart)) / (median(own) - median(ownStart)));
    std::printf(
        "GUI thread's longest stall while one session terminal floods (10 ms timer's worst lateness): "
        "median of rounds %.1f ms, worst %.1f ms (target < 16 ms)\n",
        median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    std::printf("  its scroll-back during the floods: %s\n", qPrintable(floodMoves.summary()));
    printLoad();
    return 0;
}
