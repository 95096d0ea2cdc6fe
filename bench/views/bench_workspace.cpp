// Workspace benchmark: typing in a memo of 100 KB (each keystroke written to a real store file on
// the GUI thread), rendering its preview, and building a project dashboard with 200 tasks and 100
// memos until it is laid out and painted. Prints figures and asserts nothing.
//
//   bench_workspace                      the figures (offscreen platform when there is no display)
//   bench_workspace --screenshot F.png   a dashboard with a few tasks and memos, one memo open
//                   [--dark]             the same with a dark palette
//                   [--preview]          the open memo in its preview
//                   [--lang en|ko|de]    in that language
#include "benchsupport.h"
#include "models/note.h"
#include "models/project.h"
#include "models/taskitem.h"
#include "persistence/appsupportpaths.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeprovisioner.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/sessionstarter.h"
#include "views/board/relativeactivityclock.h"
#include "views/common/markdownview.h"
#include "views/common/plaintexteditor.h"
#include "views/dashboard/memoeditor.h"
#include "views/dashboard/memosection.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/dashboard/tasksection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Brindlewick;

namespace {

// What the dashboard needs besides the store, as the application builds it.
struct Services {
    // Members are built in declaration order, not initializer-list order, so processes and git
    // already exist when lifecycle and starter receive them; reordering the fields would hand
    // those two unbuilt objects.
    explicit Services(ModelContext &context)
        : processes(context)
        , lifecycle(context, processes, {})
        , starter(context, git, WorktreeProvisioner::onDisk(), AppSupportPaths::worktreesRoot()) {}
    SessionProcessManager processes;
    SessionLifecycle lifecycle;
    const GitService git{&GitService::runProcess};
    const SessionStarter starter;
    RelativeActivityClock clock;
};

// Memo text as people write it: mostly prose in short paragraphs, now and then a heading, a task
// list, a code block and a table (each about every 1.5 KB).
QString memoText(int bytes) {
    // The paragraph strings prose together eight times, with a heading, inline code, a link, a
    // task list, a fenced code block and a table between them, so every repeat exercises each
    // Markdown construct the preview handles.
    const QString prose = QStringLiteral(
        "The hook server answers at once and queues the event for the GUI thread, so a slow window never "
        "holds up Claude Code. We looked at the order of token rotation and port file writes again today; "
        "the port file must be written after the listener is up, never before. ");
    const QString paragraph =
        QStringLiteral("## Notes on the hook server\n\n") + prose + prose + QStringLiteral("\n\n") + prose +
        QStringLiteral("See `HookEndpoint` and the "
                       "[design notes](https://example.org/design).\n\n- [x] token rotation\n- [ ] port "
                       "file race\n\n") +
        prose + prose +
        QStringLiteral("\n\n```cpp\nauto ok = "
                       "server.listen(QHostAddress::LocalHost, 0);\n```\n\n") +
        prose + prose + prose + QStringLiteral("\n\n| case | result |\n|---|---|\n| bad token | 401 |\n\n");
    QString text;
    // The size is checked in UTF-8 bytes after each whole paragraph, so the result is at least
    // bytes long and may overshoot by nearly one paragraph; zero or a negative size returns an
    // empty string.
    while (text.toUtf8().size() < bytes)
        text += paragraph;
    return text;
}

// Takes the vector by value so sorting leaves the caller's order alone; for an even count it
// returns the upper middle, e.g. four samples give the third smallest; empty gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Several passes let events posted while earlier ones were handled (show, then layout, then paint)
// run before a timer starts.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

int benchmark() {
    QTemporaryDir dir;
    // The store file lives in the temporary directory; made is declared after dir, so the store
    // closes before the directory is removed.
    auto made = ContainerFactory::make(false, dir.filePath(QStringLiteral("Library.sqlite")));
    // This is the only path on which benchmark returns nonzero.
    if (!made.ok()) {
        std::printf("store: %s\n", qUtf8Printable(made.error().description));
        return 1;
    }
    ModelContext &ctx = (*made)->mainContext();
    Project *project =
        ctx.insert(std::make_unique<Project>(dir.path(), QStringLiteral("bench"), std::nullopt, 0));
    Note *big = ctx.insert(std::make_unique<Note>(QStringLiteral("big"), memoText(100 * 1024), project));
    (void)ctx.save();
    Services services(ctx);

    // Typing at the end of a 100 KB memo: key press to saved, on the GUI thread.
    {
        // Each measurement sits in its own block so its widgets are destroyed before the next one
        // starts.
        MemoSection section(ctx, project->id(), services.clock);
        section.resize(900, 700);
        section.show();
        section.open(big->id());
        PlainTextEditor *editor = section.editor()->bodyEditor();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        settle();
        std::vector<double> times;
        int unsaved = 0;
        // Letters cycle a to z with the matching key code, e.g. i = 27 sends b with Qt::Key_B.
        for (int i = 0; i < 200; ++i) {
            const QString ch = QString(QChar(u'a' + i % 26));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, ch);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, ch);
            QElapsedTimer t;
            t.start();
            QCoreApplication::sendEvent(editor, &press);
            // sendEvent is synchronous, so the timing covers everything the editor does for the
            // press on the GUI thread, including writing to the store; the release and the
            // event-loop pass fall outside it.
            times.push_back(t.nsecsElapsed() / 1e6);
            // Counts presses after which the context still held changes, i.e. the edit had not
            // reached the store when the press returned.
            unsaved += ctx.hasChanges() ? 1 : 0;
            QCoreApplication::sendEvent(editor, &release);
            QCoreApplication::processEvents();
        }
        std::printf(
            "memo of %lld bytes: keystroke to saved median %.2f ms, worst %.2f ms (%d of 200 unsaved)\n",
            qlonglong(big->body().toUtf8().size()), median(times),
            *std::max_element(times.begin(), times.end()), unsaved);
    }

    // Its preview: Markdown to HTML, laid out in the view, with the task markers.
    {
        MarkdownView view;
        view.resize(900, 600);
        view.show();
        settle();
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            const QString text = big->body() + QString(QChar(u'a' + i)); // a new text each time
            QElapsedTimer t;
            t.start();
            view.setMarkdown(text);
            // repaint paints at once instead of scheduling, so the time includes painting as well
            // as conversion and layout.
            view.repaint();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("preview of the 100 KB memo: median %.1f ms, worst %.1f ms\n", median(times),
                    *std::max_element(times.begin(), times.end()));
    }

    // A dashboard of 200 tasks and 100 memos, built until laid out and painted.
    for (int i = 0; i < 200; ++i)
        ctx.insert(std::make_unique<TaskItem>(
            QStringLiteral("Task number %1 with a title of a usual length").arg(i), i % 3 == 0, i, project));
    // Together with the big memo this makes the 100 memos the report names.
    for (int i = 0; i < 99; ++i)
        ctx.insert(std::make_unique<Note>(QStringLiteral("Memo %1").arg(i), memoText(2000), project));
    (void)ctx.save();
    std::vector<double> firstPaint;
    std::vector<double> allRows;
    std::vector<double> longestTurn;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        // A fresh view is built inside the timer each round and destroyed at the round's end, so
        // no round reuses another's widgets.
        auto dashboard = std::make_unique<ProjectDashboardView>(
            project->id(), ctx, services.git, services.starter, services.lifecycle, services.clock);
        dashboard->resize(1000, 800);
        dashboard->show();
        // Delivers the pending layout requests now rather than on a later loop turn, so the first
        // timed paint is of a laid-out view.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dashboard->repaint();
        firstPaint.push_back(t.nsecsElapsed() / 1e6);
        // The remaining rows come a slice per event-loop turn; the longest turn is what the user
        // could feel.
        qint64 worst = 0;
        // Both sections must report every row built; each pass is timed on its own and only the
        // slowest pass of the round is kept.
        while (!dashboard->taskSection()->rowsBuilt() || !dashboard->memoSection()->rowsBuilt()) {
            QElapsedTimer turn;
            turn.start();
            // User input is left out so only the view's own posted work advances each turn.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            dashboard->repaint();
            worst = std::max(worst, turn.nsecsElapsed());
        }
        // Measured with the same timer as firstPaint, so this figure includes the first paint.
        allRows.push_back(t.nsecsElapsed() / 1e6);
        longestTurn.push_back(double(worst) / 1e6);
    }
    std::printf(
        "dashboard with 200 tasks and 100 memos: laid out and painted median %.1f ms (worst %.1f); "
        "every row in place median %.1f ms, longest event-loop turn meanwhile median %.1f ms (worst %.1f)\n",
        median(firstPaint), *std::max_element(firstPaint.begin(), firstPaint.end()), median(allRows),
        median(longestTurn), *std::max_element(longestTurn.begin(), longestTurn.end()));
    return 0;
}

int screenshot(const QString &file, bool dark, bool preview) {
    // The style is replaced before the palette is applied and before any widget of the shot is
    // built.
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette p;
        p.setColor(QPalette::Window, QColor(40, 40, 43));
        p.setColor(QPalette::WindowText, QColor(232, 232, 235));
        p.setColor(QPalette::Base, QColor(30, 30, 32));
        p.setColor(QPalette::Text, QColor(232, 232, 235));
        p.setColor(QPalette::Button, QColor(52, 52, 56));
        p.setColor(QPalette::ButtonText, QColor(232, 232, 235));
        p.setColor(QPalette::Highlight, QColor(10, 132, 255));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, QColor(68, 147, 248));
        QApplication::setPalette(p);
    }
    QTemporaryDir dir;
    // The container is dereferenced without a check and created with only the flag argument,
    // unlike the benchmark store.
    auto made = ContainerFactory::make(true);
    ModelContext &ctx = (*made)->mainContext();
    Project *project =
        ctx.insert(std::make_unique<Project>(dir.path(), QStringLiteral("brindlewick"), std::nullopt, 0));
    const char *tasks[] = {"Write the release notes", "Check the hook installer on a fresh home",
                           "Tidy the start page template", "Ask about the Korean glossary"};
    for (int i = 0; i < 4; ++i)
        ctx.insert(std::make_unique<TaskItem>(QString::fromUtf8(tasks[i]), i == 0, i, project));
    Note *old = ctx.insert(
        std::make_unique<Note>(QStringLiteral("Meeting 12 May"), QStringLiteral("- agreed"), project));
    // Moving both timestamps back two days gives the two memos different ages in the list.
    old->setCreatedAt(old->createdAt().addDays(-2));
    old->setUpdatedAt(old->updatedAt().addDays(-2));
    Note *open = ctx.insert(std::make_unique<Note>(
        QStringLiteral("Release checklist"),
        QStringLiteral(
            "# Release\n\nShip **0.2** after the ~~old~~ new installer.\n\n- [x] tag\n- [ ] notes\n\n"
            "```sh\nmake test\n```\n\n| os | ok |\n|---|---|\n| Debian 12 | yes |\n"),
        project));
    (void)ctx.save();
    Services services(ctx);
    ProjectDashboardView dashboard(project->id(), ctx, services.git, services.starter, services.lifecycle,
                                   services.clock);
    dashboard.resize(900, 1100);
    dashboard.show();
    // The memo is opened after show so its editor opens inside the visible dashboard.
    dashboard.memoSection()->open(open->id());
    // Clicking the button sends the same signal a user's click would, so the preview appears as in
    // use.
    if (preview)
        dashboard.memoSection()->editor()->previewModeButton()->click();
    QElapsedTimer t;
    t.start();
    // Runs the event loop in slices of at most 20 ms for about 600 ms, so deferred rows, layout
    // and the preview are in place before the grab.
    while (t.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The image format follows the file's extension; a failed save makes the exit status 1.
    return dashboard.grab().save(file) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    // Must run before QApplication, which picks its platform when constructed.
    BrindlewickBench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    // The translation resources are registered before a language is installed from them.
    Q_INIT_RESOURCE(translations);
    QTranslator translator;
    BrindlewickBench::installLanguageFromArguments(translator);
    const QStringList args = QCoreApplication::arguments();
    // indexOf gives -1 when the flag is absent, and index 0 is the program name, so i > 0 means
    // the flag was given; without a following file name the benchmark runs instead.
    if (const int i = int(args.indexOf(QStringLiteral("--screenshot"))); i > 0 && i + 1 < args.size())
        return screenshot(args.at(i + 1), args.contains(QStringLiteral("--dark")),
                          args.contains(QStringLiteral("--preview")));
    return benchmark();
}
