// Board benchmark: how long a board of 500 sessions from a real store takes until it is laid out and
// painted in a real window, and how long one session's column change takes until the board shows
// it. Prints figures and asserts nothing.
//
//   bench_board                      the figures (offscreen platform when there is no display)
//   bench_board --screenshot F.png   a board of twelve sessions in three projects, saved as F.png
//               [--dark]             the same with a dark palette
//               [--repeat N]         every session N times (a column that scrolls)
//               [--states]           a drag over the idle column, the pointer over a card, a
//                                    card without hooks and the attention queue's mark
//               [--lang en|ko|de]    in that language
#include "benchsupport.h"
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/board/boardcolumn.h"
#include "views/board/boardview.h"
#include "views/board/cardstack.h"
#include "views/board/relativeactivityclock.h"
#include "views/board/sessioncardview.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

using namespace Brindlewick;

namespace {

// Five prompts, the last one empty, picked by i % 5 in populate(): every fifth session gets no
// prompt, because the empty text fails the *prompts test there.
const char *const prompts[] = {
    "Refactor the session store so that saves happen in one transaction",
    "Why does the hook server answer 401 after the token rotates?",
    "Add a test for dropping two cards at once onto the idle column and make sure it saves once",
    "Fix the flaky worktree cleanup test on slow machines",
    "",
};
// Four responses, the last one empty, picked by i % 4: every fourth session (i % 4 == 3) gets no
// response.
const char *const responses[] = {
    "I moved the writes into a single BEGIN IMMEDIATE transaction and added a rollback path for the "
    "failure case. The tests in tst_store now cover a failed commit as well.",
    "The token file was rewritten before the server reloaded it; I changed the order and added a log line.",
    "Done — both cards move and share one drop time.",
    "",
};

// Spins the event loop until `done` holds or a second has passed.
template <class F> void spinUntil(F done) {
    // The one-second cap keeps a window that never paints from hanging the run. With a condition
    // that never holds, as in screenshot(), it simply runs the event loop for a full second.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs every posted event (the coalesced update, layout requests, repaints) to the end.
void drain() {
    // Several passes, because handling one posted event can post more (an update posts a layout
    // request, which posts a repaint), and each pass runs what the one before it posted.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Records only that a Paint event reached the object it filters. It returns false, so the paint
// still happens.
class PaintProbe final : public QObject {
public:
    bool painted = false;
    // The first argument is ignored: the probe is installed on one widget at a time.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Sessions are spread round-robin: session i goes to project i % projects and to column i % 3
// (working, idle, attention). With 500 sessions that gives 167 working, 167 idle and 166
// attention. Projects 0, 3, 6… get a colour and the others none.
void populate(ModelContext &ctx, int count, int projects) {
    std::vector<Project *> ps;
    for (int i = 0; i < projects; ++i) {
        const std::optional<QString> color =
            i % 3 == 0 ? std::optional<QString>(QStringLiteral("#3B82F6")) : std::optional<QString>();
        ps.push_back(ctx.insert(std::make_unique<Project>(QStringLiteral("/home/dev/src/project-%1").arg(i),
                                                          QStringLiteral("project-%1").arg(i), color, i)));
    }
    const QDateTime base = QDateTime::currentDateTimeUtc();
    // The order of this array fixes which column i % 3 selects.
    const SessionColumn columns[] = {SessionColumn::working, SessionColumn::idle, SessionColumn::attention};
    for (int i = 0; i < count; ++i) {
        auto *s = ctx.insert(std::make_unique<Session>(
            QStringLiteral("Session %1 — board and hooks").arg(i + 1), QStringLiteral("/w"), false, false,
            false, i, ps[size_t(i % projects)]));
        // The raw column is written directly, without any move logic, so the board reads the
        // column the store holds.
        s->setColumnRaw(rawValue(columns[i % 3]));
        // Every text differs, as real ones do, so that no layout work is shared between cards.
        if (*prompts[i % 5])
            s->setLastPrompt(QString::fromUtf8(prompts[i % 5]) +
                             QStringLiteral(" (step %1)").arg(i * 7919 % 1000));
        if (*responses[i % 4])
            s->setLastResponse(QStringLiteral("Run %1: ").arg(i) + QString::fromUtf8(responses[i % 4]));
        // Sessions with i % 4 == 3 keep no activity time. The rest go back 0 to 89 minutes: i = 95
        // gives 95 % 90 = 5, so 300 s ago.
        if (i % 4 != 3)
            s->setLastActivityAt(base.addSecs(-60 * (i % 90)));
    }
}

// Writes the store first in its own scope. That container is gone before the timed open, so the
// load figure is a fresh open of the saved file.
int benchmark() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Library.sqlite"));
    {
        auto c = ContainerFactory::make(false, path);
        if (!c) {
            std::fprintf(stderr, "store: %s\n", qPrintable(c.error().description));
            return 1;
        }
        populate((*c)->mainContext(), 500, 10);
        // The save sits inside the block so the file holds all 500 sessions before the container
        // closes.
        if (auto r = (*c)->mainContext().save(); !r) {
            std::fprintf(stderr, "save: %s\n", qPrintable(r.error().description));
            return 1;
        }
    }
    QElapsedTimer load;
    load.start();
    auto container = ContainerFactory::make(false, path);
    // Only the container's opening is timed; fetching the sessions follows below.
    const double loadMs = load.nsecsElapsed() / 1e6;
    ModelContext &ctx = (*container)->mainContext();
    SessionProcessManager processes(ctx);
    SessionLifecycle lifecycle(ctx, processes, {});
    RelativeActivityClock clock;
    // Five boards are built in turn; only the last one is kept for the change measurements.
    AppModel appModel(nullptr);
    // A third of the sessions have a live terminal.
    QObject terminal;
    const std::vector<Session *> all = ctx.fetch<Session>();
    // Sessions 0, 3, 6… of the fetched list, 167 of 500, register the same object as their
    // terminal, so those cards show as running.
    for (size_t i = 0; i < all.size(); i += 3)
        processes.registerTerminal(all[i]->id(), &terminal);

    std::printf("store: %zu sessions opened in %.1f ms\n", all.size(), loadMs);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    // Build: construct, show, and wait for the first paint of the window with its cards placed.
    std::vector<double> builds;
    // Rounds 0–3 only feed the build figure and are deleted. Round 4 keeps its board for the
    // column and title changes. With five samples, the reported median is the third fastest.
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        auto *board = new BoardView(ctx, appModel, processes, lifecycle, clock);
        board->resize(1200, 900);
        PaintProbe probe;
        board->installEventFilter(&probe);
        board->show();
        // The first Paint shows the window was painted. drain() then finishes the layout and
        // repaints queued behind it, so the build figure includes them.
        spinUntil([&] { return probe.painted; });
        drain();
        builds.push_back(t.nsecsElapsed() / 1e6);
        // The probe is a local of this loop body, and the board outlives it in the last round.
        // Removing the filter first keeps the board from calling a destroyed object.
        board->removeEventFilter(&probe);
        if (round < 4) {
            delete board;
            drain();
            continue;
        }

        // One change: a working session goes to attention (as a hook would do), and back.
        std::vector<double> saves, refreshed, shown, titles;
        // The first working session in fetch order is the one that moves back and forth.
        Session *moving = nullptr;
        for (Session *s : all) {
            if (s->column() == SessionColumn::working) {
                moving = s;
                break;
            }
        }
        // 40 moves alternate between attention and working. i = 39 is odd, so the last move
        // returns the session to working and the column counts printed below match the store.
        for (int i = 0; i < 40; ++i) {
            const SessionColumn to = i % 2 == 0 ? SessionColumn::attention : SessionColumn::working;
            // As a hook event does: two attribute writes and a save in one turn; the board follows on
            // the next turn. The save is the store's cost and is reported on its own.
            QElapsedTimer c;
            c.start();
            moving->setColumnRaw(rawValue(to));
            moving->setLastActivityAt(QDateTime::currentDateTimeUtc());
            // Marks the end of the two attribute writes, so the save alone can be cut out of the
            // total.
            const qint64 beforeSave = c.nsecsElapsed();
            (void)ctx.save();
            const qint64 saveNs = c.nsecsElapsed() - beforeSave;
            saves.push_back(saveNs / 1e6);
            // Only the board's queued update: the model is read and the cards are regrouped and placed.
            QCoreApplication::sendPostedEvents(board, QEvent::MetaCall);
            if (board->hasPendingRefresh())
                std::printf("warning: the update did not run\n");
            // Total so far minus the save: for example, 3.0 ms elapsed with a 1.2 ms save records
            // 1.8 ms, which covers the two writes and the refresh.
            refreshed.push_back((c.nsecsElapsed() - saveNs) / 1e6);
            drain();
            // Same subtraction after drain(), so this figure adds layout and repaint to the
            // refresh.
            shown.push_back((c.nsecsElapsed() - saveNs) / 1e6);
            // The move counts only if the card's parent is now the target column's stack.
            if (board->card(moving->id())->parentWidget() != board->column(to)->stack())
                std::printf("warning: the card did not move\n");
        }
        // Kept to check after the renames that the same card object is still used.
        SessionCardView *before = board->card(moving->id());
        for (int i = 0; i < 40; ++i) {
            QElapsedTimer c;
            c.start();
            // No save here: a title change is measured from the attribute write until drain() has
            // repainted.
            moving->setTitle(QStringLiteral("Renamed %1").arg(i));
            drain();
            titles.push_back(c.nsecsElapsed() / 1e6);
        }
        if (board->card(moving->id()) != before)
            std::printf("warning: the card was rebuilt\n");

        // Takes the vector by value and sorts the copy. The median is v[size/2]: index 2 of 5
        // builds, index 20 of 40 changes.
        auto report = [](const char *what, std::vector<double> v) {
            std::sort(v.begin(), v.end());
            std::printf("%-52s median %7.2f ms   max %7.2f ms   (n=%zu)\n", what, v[v.size() / 2], v.back(),
                        v.size());
        };
        std::printf("cards: attention %d, idle %d, working %d\n",
                    int(board->column(SessionColumn::attention)->cards().size()),
                    int(board->column(SessionColumn::idle)->cards().size()),
                    int(board->column(SessionColumn::working)->cards().size()));
        report("build 500 cards until first paint (target < 100 ms)", builds);
        report("store save of that change (not the board's)", saves);
        report("columnRaw change until board updated (target < 5 ms)", refreshed);
        report("columnRaw change until laid out and repainted", shown);
        report("title change until repainted", titles);
        delete board;
    }
    return 0;
}

// Builds a small fixed board (twelve rows, optionally repeated), shows it and saves a grab of it
// to `file`. It returns 0 on a successful save and 1 otherwise.
int screenshot(const QString &file, bool dark) {
    if (dark) {
        // The Fusion style is set together with the palette, so that the dark colours are used
        // when the widgets are drawn.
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
        QApplication::setPalette(p);
    }
    auto c = ContainerFactory::make(true);
    ModelContext &ctx = (*c)->mainContext();
    SessionProcessManager processes(ctx);
    SessionLifecycle lifecycle(ctx, processes, {});
    RelativeActivityClock clock;
    auto *web = ctx.insert(std::make_unique<Project>(
        QStringLiteral("/src/web"), QStringLiteral("web-frontend"), QStringLiteral("#F59E0B"), 0));
    auto *api = ctx.insert(std::make_unique<Project>(QStringLiteral("/src/api"),
                                                     QStringLiteral("payments-api"), std::nullopt, 1));
    auto *infra = ctx.insert(std::make_unique<Project>(
        QStringLiteral("/src/infra"), QStringLiteral("infrastructure"), QStringLiteral("#2563EB"), 2));
    // One card's data. `project` may be null, for a session without a project.
    struct Row {
        const char *title;
        Project *project;
        SessionColumn column;
        int minutesAgo; // -1: no activity yet
        bool running;
        const char *prompt;
        const char *response;
    };
    // Twelve sessions: three in attention, three idle, six working. They cover an empty title, a
    // very long title, a multi-line prompt, no project and no activity.
    const Row rows[] = {
        {"Checkout flow refactor", web, SessionColumn::attention, 2, true,
         "Split the checkout page into smaller components and keep the tests green",
         "I need your permission to run npm install for the new date library."},
        {"Flaky login test", web, SessionColumn::attention, 14, true,
         "Why does the login test fail on CI only?",
         "The test depends on the system time zone. Shall I pin it to UTC in the test setup, or mock the clock?"},
        {"", api, SessionColumn::attention, 65, false, "", ""},
        {"Rate limiter", api, SessionColumn::idle, 5, true,
         "Add a token-bucket rate limiter to the public endpoints",
         "Done. The limiter lives in middleware/ratelimit.go with tests for burst and refill; the defaults are "
         "100 requests per minute per key."},
        {"Terraform state cleanup", infra, SessionColumn::idle, 180, false,
         "Remove the unused S3 buckets from the state",
         "Removed four buckets from the state file after checking that nothing references them."},
        {"Dark mode tokens", web, SessionColumn::idle, 1500, true, "",
         "Colour tokens are in place for both themes."},
        {"Webhook retries with exponential backoff and a dead-letter queue for events that keep failing", api,
         SessionColumn::working, 0, true, "Implement retries for outgoing webhooks", ""},
        {"Kubernetes upgrade", infra, SessionColumn::working, 1, true,
         "Upgrade the staging cluster to 1.30 and note every deprecated API we still use\nthen draft the plan for production",
         "Scanning manifests for removed API versions…"},
        {"Invoice PDF export", api, SessionColumn::working, 3, true, "Export invoices as PDF", ""},
        {"Search page", web, SessionColumn::working, 8, true, "Build the search results page with filters",
         ""},
        {"CI cache", infra, SessionColumn::working, -1, false, "", ""},
        {"Session 12", nullptr, SessionColumn::working, 30, true, "Summarise the open pull requests", ""},
    };
    // Every running row registers this same object as its terminal. Static storage keeps it alive
    // for the rest of the program.
    static QObject terminal;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int order = 0;
    // --repeat N shows the rows N times, to see a column that scrolls.
    int repeat = 1;
    // A missing or non-numeric value reads as 0, and qMax lifts it to 1. For example, --repeat 3
    // gives 36 sessions.
    if (const int i = int(QCoreApplication::arguments().indexOf(QStringLiteral("--repeat"))); i > 0)
        repeat = qMax(1, QCoreApplication::arguments().value(i + 1).toInt());
    std::vector<Row> all;
    for (int k = 0; k < repeat; ++k)
        all.insert(all.end(), std::begin(rows), std::end(rows));
    for (const Row &r : all) {
        // order keeps counting across repeats, so every copy gets its own position.
        auto *s = ctx.insert(std::make_unique<Session>(QString::fromUtf8(r.title), QStringLiteral("/w"),
                                                       false, false, false, order++, r.project));
        s->setColumnRaw(rawValue(r.column));
        if (r.minutesAgo >= 0)
            s->setLastActivityAt(now.addSecs(-60 * r.minutesAgo - 5));
        if (*r.prompt)
            s->setLastPrompt(QString::fromUtf8(r.prompt));
        if (*r.response)
            s->setLastResponse(QString::fromUtf8(r.response));
        if (r.running)
            processes.registerTerminal(s->id(), &terminal);
    }
    (void)ctx.save();
    AppModel appModel(nullptr);
    if (QCoreApplication::arguments().contains(QStringLiteral("--states"))) {
        // Why cards are where they are, a running card whose hooks do not arrive, and the card the
        // attention queue brought forward.
        bool hinted = false;
        // Every session with an activity time gets a recorded move at that time: idle ones with
        // the drag cause, the others with "Stop".
        for (Session *s : ctx.fetch<Session>()) {
            if (s->lastActivityAt())
                appModel.recordMove(s->id(),
                                    s->column() == SessionColumn::idle ? AppModel::dragCause()
                                                                       : QStringLiteral("Stop"),
                                    *s->lastActivityAt());
            // `hinted` limits the hooks-missing mark to the first running working session in fetch
            // order.
            if (s->column() == SessionColumn::working && processes.hasTerminal(s->id()) && !hinted) {
                appModel.setHooksMissing(s->id(), true);
                hinted = true;
            }
        }
        // The attention queue's current card is the first attention session in fetch order.
        for (Session *s : ctx.fetch<Session>()) {
            if (s->column() == SessionColumn::attention) {
                appModel.setAttentionQueueCurrent(s->id());
                break;
            }
        }
    }
    BoardView board(ctx, appModel, processes, lifecycle, clock);
    board.resize(1180, 660);
    // Fills the background from the palette, so the grabbed image carries the window colour,
    // including the dark one.
    board.setAutoFillBackground(true);
    board.show();
    drain();
    if (QCoreApplication::arguments().contains(QStringLiteral("--states"))) {
        // A drag hovering over the idle column and the pointer over the first attention card.
        QMimeData mime;
        mime.setText(QStringLiteral("x"));
        // A text drag entering at (10, 10), sent straight to the idle column widget, so the column
        // shows its drop state without a real drag.
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(board.column(SessionColumn::idle), &enter);
        QEvent hover(QEvent::Enter);
        // The attention column holds three rows per repeat, so first() has a card to hover.
        QCoreApplication::sendEvent(board.column(SessionColumn::attention)->cards().first(), &hover);
    }
    // The condition never holds, so this runs the event loop for the full second and lets
    // timer-driven updates land before the grab.
    spinUntil([] { return false; });
    // QPixmap::save picks the image format from the file's suffix.
    const bool ok = board.grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
    return ok ? 0 : 1;
}

} // namespace

// Without --screenshot FILE it runs the benchmark. --screenshot counts only when a file name
// follows it.
int main(int argc, char **argv) {
    // Must come before QApplication, which reads QT_QPA_PLATFORM when it is constructed.
    BrindlewickBench::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    // The translation files live in a resource, which must be registered before
    // installLanguageFromArguments loads from it.
    Q_INIT_RESOURCE(translations);
    QTranslator translator;
    BrindlewickBench::installLanguageFromArguments(translator);
    const QStringList args = QCoreApplication::arguments();
    if (const int i = int(args.indexOf(QStringLiteral("--screenshot"))); i > 0 && i + 1 < args.size())
        return screenshot(args.at(i + 1), args.contains(QStringLiteral("--dark")));
    return benchmark();
}
