// Prompt generator benchmark, in a shown window with the real backend (ProcessRunner, kill guard,
// path cache) and a fake `claude` (tests/helpers/fake-claude-print, which says it is a fake):
//  - start latency: from what Ctrl+Return calls to the child's first instruction (the fake
//    writes the real-time clock first thing; sh's own start-up is included, so it is an upper
//    bound), after the first path lookup; median and worst of 20 runs;
//  - the GUI thread's worst stall during whole generations, as the longest single event in the
//    thread's own CPU time and as the lateness of a 2 ms heartbeat (which on a loaded machine
//    also counts the scheduler's delays; its idle floor is printed first): a
//    quick reply, a 1 MB request pasted and sent, 10 MB on standard error, and a cancel of a
//    child that ignores SIGTERM.
// Prints figures and asserts nothing.
//
//   bench_promptgenerator      the figures (offscreen platform when there is no display)
#include "benchsupport.h"
#include "services/prompts/claudeclibackend.h"
#include "services/prompts/claudepathcache.h"
#include "services/prompts/promptgeneratorsettings.h"
#include "views/common/plaintexteditor.h"
#include "views/prompts/promptgeneratorwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Brindlewick;
using BrindlewickBench::Heartbeat;

namespace {

qint64 realtimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Times every event the GUI thread handles in CPU time of that thread, so a loaded machine's
// scheduling delays (which the heartbeat sees too) do not count: the longest is what the code
// itself held the thread for.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override {
        if (m_depth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        const qint64 start = threadCpuNs();
        const bool handled = QApplication::notify(receiver, event);
        m_longest = std::max(m_longest, threadCpuNs() - start);
        --m_depth;
        return handled;
    }
    void resetLongest() { m_longest = 0; }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    static qint64 threadCpuNs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    int m_depth = 0;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char **argv) {
    BrindlewickBench::offscreenWithoutDisplay();
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    TimedApplication app(argc, argv);

    // The fake, with the clock written before anything else it does.
    const QString fakeSource = QStringLiteral(BW_SOURCE_DIR "/tests/helpers/fake-claude-print/claude");
    const QString fake = home.path() + QStringLiteral("/claude");
    QFile source(fakeSource);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_promptgenerator: %s is missing\n", qPrintable(fakeSource));
        return 1;
    }
    QByteArray script = source.readAll();
    script.insert(script.indexOf('\n') + 1, "date +%s%N > \"$FAKE_CLAUDE_DIR.started\"\n");
    QFile out(fake);
    if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size())
        return 1;
    out.close();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString runDir = home.path() + QStringLiteral("/run");
    qputenv("FAKE_CLAUDE_DIR", QFile::encodeName(runDir));

    int lookups = 0;
    ClaudePathCache paths([&lookups, fake] {
        ++lookups;
        return std::optional<QString>(fake);
    });
    ClaudeCLIBackend backend(paths);
    PromptGeneratorWindow window(backend);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    waitUntil([&] { return window.isVisible(); }, 5000);
    window.requestEditor()->setPlainText(QStringLiteral("Write a prompt for a benchmark"));
    window.requestEditor()->setFocus();

    auto generateOnce = [&](qint64 *latencyNs) {
        QFile::remove(runDir + QStringLiteral(".started"));
        const qint64 t0 = realtimeNs();
        window.requestGeneration(); // what Ctrl+Return calls
        if (!waitUntil([&] { return window.model().phase() != PromptGeneratorModel::Phase::generating; },
                       30000))
            return false;
        if (latencyNs) {
            QFile started(runDir + QStringLiteral(".started"));
            if (!started.open(QIODevice::ReadOnly))
                return false;
            *latencyNs = started.readAll().trimmed().toLongLong() - t0;
        }
        return window.model().phase() == PromptGeneratorModel::Phase::done;
    };

    qputenv("FAKE_CLAUDE_MODE", "reply");
    qint64 first = 0;
    if (!generateOnce(&first)) {
        std::fprintf(stderr, "bench_promptgenerator: the first generation failed\n");
        return 1;
    }
    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) {
        qint64 ns = 0;
        if (generateOnce(&ns))
            latencies.push_back(double(ns) / 1e6);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("prompt generator, Ctrl+Return to child started (fake claude, path cached after %d lookup)\n",
                lookups);
    std::printf("  first run:  %.2f ms\n", double(first) / 1e6);
    if (!latencies.empty())
        std::printf("  median:     %.2f ms   worst %.2f ms   (%zu runs, target < 20 ms)\n",
                    latencies[latencies.size() / 2], latencies.back(), latencies.size());

    {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 20; ++i)
            PromptGeneratorSettings::storeLastSelection(TargetModel::opus5, PromptFormat::xml);
        std::printf("  storing the last selection (preferences file): %.2f ms each\n",
                    double(clock.nsecsElapsed()) / 20e6);
    }
    // The same without the window: the backend's blocking part on this thread.
    std::vector<double> direct;
    for (int i = 0; i < 10; ++i) {
        QFile::remove(runDir + QStringLiteral(".started"));
        const qint64 t0 = realtimeNs();
        backend.run({QStringLiteral("x"), TargetModel::fable5, PromptFormat::autoFormat},
                    std::make_shared<ProcessKillGuard>());
        QFile started(runDir + QStringLiteral(".started"));
        if (started.open(QIODevice::ReadOnly))
            direct.push_back(double(started.readAll().trimmed().toLongLong() - t0) / 1e6);
    }
    std::sort(direct.begin(), direct.end());
    if (!direct.empty())
        std::printf("  backend alone: median %.2f ms   worst %.2f ms\n", direct[direct.size() / 2],
                    direct.back());

    Heartbeat beat(2);
    // The noise floor: the same heartbeat with nothing to do.
    beat.start();
    waitUntil([] { return false; }, 1000);
    beat.stop();
    std::printf("GUI thread idle for 1 s: worst heartbeat lateness %.2f ms\n", beat.worstMs());
    auto stall = [&](const char *label, const char *mode, const QString &request, bool cancelAfterStart) {
        qputenv("FAKE_CLAUDE_MODE", mode);
        window.requestEditor()->setPlainText(request);
        window.resultEditor()->clear();
        // The editor lays a long paste out once; that is not the generation's cost.
        waitUntil([] { return false; }, 500);
        const long rssBefore = BrindlewickBench::rssKiB();
        QElapsedTimer clock;
        app.resetLongest();
        beat.start();
        clock.start();
        window.generateButton()->click();
        if (cancelAfterStart) {
            waitUntil([&] { return QFile::exists(runDir + QStringLiteral("/stdin")); }, 10000);
            waitUntil([] { return false; }, 300);
            window.model().cancel(); // what Escape calls
            // The child is killed a second later; keep measuring until it is gone.
            QFile pidFile(runDir + QStringLiteral("/pid"));
            const QString pid =
                pidFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(pidFile.readAll()) : QString();
            waitUntil([&] { return ::kill(pid.trimmed().toInt(), 0) != 0; }, 5000);
        } else {
            waitUntil([&] { return window.model().phase() != PromptGeneratorModel::Phase::generating; },
                      30000);
        }
        const qint64 took = clock.elapsed();
        waitUntil([] { return false; }, 50);
        beat.stop();
        std::printf("  %-30s longest event %5.2f ms CPU   heartbeat late %6.2f ms   %5lld ms in all   "
                    "memory %+ld KiB\n",
                    label, app.longestMs(), beat.worstMs(), took, BrindlewickBench::rssKiB() - rssBefore);
    };
    std::printf("GUI thread during a generation (target: worst stall < 16 ms)\n");
    stall("quick reply", "reply", QStringLiteral("short request"), false);
    // A megabyte pasted as a user would paste it: lines of code.
    QString megabyte;
    while (megabyte.size() < (1 << 20))
        megabyte += QStringLiteral("    const QString line = QStringLiteral(\"%1\"); // pasted\n")
                        .arg(megabyte.size());
    stall("1 MB request pasted and sent", "reply", megabyte, false);
    stall("1 MB on one line", "reply", QString(1 << 20, QLatin1Char('r')), false);
    stall("10 MB on standard error", "flood", QStringLiteral("short request"), false);
    stall("cancel, SIGTERM ignored", "stubborn", QStringLiteral("short request"), true);
    window.close();
    return 0;
}
