// Quick open and the command line, measured where the user waits:
// 1. the palette painted after its command (Ctrl+Shift+O triggers it) with 5,000 projects, warm;
// 2. `brindlewick open PATH` run next to the real app until the running app shows that folder's
//    dashboard (seen through its introspection socket, polled every 2 ms).
// Targets: under 50 ms and under 100 ms. Run inside Xvfb (scripts/run-bench.sh does).
#include "benchsupport.h"
#include "models/project.h"
#include "persistence/appsupportpaths.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "platform/singleinstance.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/main/appactions.h"
#include "views/quickopen/projectquickopenwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

using namespace Brindlewick;

namespace {

// Notes the first paint of a widget after it was armed.
class PaintWatch final : public QObject {
public:
    // Set only by the filter below and never cleared by it; the caller resets it before each
    // trigger so that only a paint after that trigger counts.
    bool painted = false;

protected:
    // Returning false lets every event, the paint included, go on to the palette: the filter only
    // observes.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Takes the vector by value, so sorting leaves the caller's copy alone; with an even count it
// picks the upper of the two middle values, e.g. 10 timings give index 5, the sixth smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void benchPalette() {
    auto container = ContainerFactory::make(true);
    if (!container) {
        std::fprintf(stderr, "no store\n");
        std::exit(1);
    }
    ModelContext &context = (*container)->mainContext();
    // Every third project (i = 0, 3, 6, ...) gets no colour and the rest get the same one, so the
    // list mixes both kinds.
    for (int i = 0; i < 5000; ++i)
        context.insert(std::make_unique<Project>(
            QStringLiteral("/home/dev/src/p%1").arg(i), QStringLiteral("project %1").arg(i),
            i % 3 ? std::optional<QString>(QStringLiteral("#3366CC")) : std::nullopt, i));
    // A failed save ends the whole run with status 1 instead of timing a palette over an unsaved
    // store.
    if (!context.save()) {
        std::fprintf(stderr, "seed failed\n");
        std::exit(1);
    }
    SessionProcessManager processes(context);
    AppActions actions(processes);
    QMainWindow main;
    actions.installMenuBar(&main);
    main.resize(1000, 700);
    main.show();
    ProjectQuickOpenWindow palette(context, QDir::homePath());
    // The palette is shown only through the menu action's triggered signal, so each timing
    // includes the action's dispatch as well as the palette's own work.
    QObject::connect(actions.quickOpen, &QAction::triggered, &palette, &ProjectQuickOpenWindow::present);
    PaintWatch watch;
    palette.installEventFilter(&watch);
    std::vector<double> times;
    for (int run = 0; run < 12; ++run) {
        // Before each trigger the main window is made active again and events run for 150 ms, so
        // the previous close has been handled and each run starts from the same state.
        main.activateWindow();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 150)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        watch.painted = false;
        QElapsedTimer t;
        t.start();
        actions.quickOpen->trigger();
        // Events run in 1 ms slices until the first paint; the 5 s cap makes a palette that never
        // paints show up as a worst time near 5000 ms instead of hanging the run.
        while (!watch.painted && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        const double ms = t.nsecsElapsed() / 1e6;
        // Of 12 runs, 10 are kept.
        if (run >= 2) // the first showings warm the caches
            times.push_back(ms);
        palette.close();
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "palette painted after its command, 5,000 projects, warm: median %.1f ms, best %.1f ms, worst %.1f "
        "ms (target < 50 ms)\n",
        median(times), times.front(), times.back());
}

// Asks the running app over the single-instance channel for its introspection answer (2 s timeout)
// and returns the accessibleName of the first widget named projectRootPath in any window; an empty
// string means no answer or no such widget.
QString shownRoot() {
    const auto answer = SingleInstance::send(AppSupportPaths::storeFolder(), "introspect", 2000);
    if (!answer)
        return {};
    for (const QJsonValue &w :
         QJsonDocument::fromJson(*answer).object().value(QStringLiteral("windows")).toArray())
        for (const QJsonValue &c : w.toObject().value(QStringLiteral("widgets")).toArray())
            if (c.toObject().value(QStringLiteral("objectName")).toString() ==
                QLatin1String("projectRootPath"))
                return c.toObject().value(QStringLiteral("accessibleName")).toString();
    return {};
}

void benchOpenPath() {
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    qputenv("BRINDLEWICK_TEST_INTROSPECTION", "1");
    QDir().mkpath(home.path() + QStringLiteral("/config/Brindlewick"));
    QFile conf(home.path() + QStringLiteral("/config/Brindlewick/Brindlewick.conf"));
    if (conf.open(QIODevice::WriteOnly))
        conf.write("[General]\nhookSetupPromptSuppressed=true\n");
    conf.close();

    QProcess app;
    app.start(QStringLiteral(BW_APP_EXECUTABLE), {});
    app.waitForStarted();
    QElapsedTimer up;
    up.start();
    // Waits up to 15 s, in tries of up to 500 ms with 20 ms pauses, until the app answers at all;
    // if it never does, the runs below find no dashboard and stop at the first.
    while (!SingleInstance::send(AppSupportPaths::storeFolder(), "introspect", 500) && up.elapsed() < 15000)
        QThread::msleep(20);
    QThread::msleep(500);

    std::vector<double> times, handOver;
    for (int run = 0; run < 10; ++run) {
        // A new folder per run, so a dashboard left from the previous run can never match.
        const QString folder = home.path() + QStringLiteral("/work/folder-%1").arg(run);
        QDir().mkpath(folder);
        QElapsedTimer t;
        t.start();
        QProcess client;
        client.start(QStringLiteral(BW_APP_EXECUTABLE), {QStringLiteral("open"), folder});
        bool shown = false;
        double exited = -1;
        // The client's exit is noted the first time it is seen not running; waitForFinished(2) is
        // both the 2 ms poll interval and what lets QProcess update the client's state here
        // without an event loop.
        while (t.elapsed() < 10000) {
            if (exited < 0 && client.state() == QProcess::NotRunning)
                exited = t.nsecsElapsed() / 1e6;
            if (shownRoot() == folder) {
                shown = true;
                break;
            }
            client.waitForFinished(2);
        }
        const double ms = t.nsecsElapsed() / 1e6;
        // If the client was still running when the dashboard showed, its hand-over time is taken
        // as the full time.
        client.waitForFinished(5000);
        if (exited < 0)
            exited = ms;
        if (!shown) {
            std::fprintf(stderr, "the dashboard of %s did not show\n", qPrintable(folder));
            break;
        }
        if (run > 0) {
            times.push_back(ms);
            handOver.push_back(exited);
        }
    }
    ::kill(pid_t(app.processId()), SIGTERM);
    app.waitForFinished(10000);
    // Empty when no run after the first succeeded.
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    std::printf(
        "`brindlewick open PATH` to its dashboard in the running app: median %.1f ms, best %.1f ms, worst "
        "%.1f ms (target < 100 ms); the launched command itself exits after median %.1f ms\n",
        median(times), times.front(), times.back(), median(handOver));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchPalette();
    benchOpenPath();
    return 0;
}
