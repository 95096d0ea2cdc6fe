// Tab order benchmark: how long putting the main window's Tab order back into layout order takes,
// with a board of 600 session cards of which the last 100 were added after it was built (so their
// cards sit at the end of the focus chain), once while the order is wrong and again once it is
// right, and what one Tab key press (which does that first) costs there. Prints figures and
// asserts nothing.
#include "models/project.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeprovisioner.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/sessionstarter.h"
#include "views/board/boardview.h"
#include "views/board/relativeactivityclock.h"
#include "views/common/layouttaborder.h"
#include "views/main/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Brindlewick;

namespace {

void drain() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void addSessions(ModelContext &ctx, Project *project, int from, int count) {
    const SessionColumn columns[] = {SessionColumn::working, SessionColumn::idle, SessionColumn::attention};
    for (int i = from; i < from + count; ++i) {
        auto *s = ctx.insert(std::make_unique<Session>(
            QStringLiteral("Session %1").arg(i + 1), QStringLiteral("/w"), false, false, false, i, project));
        s->setColumnRaw(rawValue(columns[i % 3]));
    }
    ctx.save();
}

int focusStops(QWidget *root) {
    int n = 0;
    for (QWidget *w : root->findChildren<QWidget *>())
        n += (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    return n;
}

double medianMs(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto container = ContainerFactory::make(true);
    ModelContext &ctx = (*container)->mainContext();
    SessionProcessManager processes(ctx);
    SessionLifecycle lifecycle(ctx, processes, {});
    RelativeActivityClock clock;
    AppModel appModel(nullptr);
    auto *project = ctx.insert(
        std::make_unique<Project>(QStringLiteral("/src/app"), QStringLiteral("app"), std::nullopt, 0));
    addSessions(ctx, project, 0, 500);

    const GitService git{&GitService::runProcess};
    const SessionStarter starter(ctx, git, WorktreeProvisioner::onDisk(), QDir::tempPath());
    MainWindow window(ctx, appModel, {processes, lifecycle, starter, git, clock});
    window.resize(1400, 800);
    window.show();
    BoardView &board = *window.board();
    drain();
    addSessions(ctx, project, 500, 100); // built after the board: their cards join the chain last
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    drain();

    QElapsedTimer t;
    t.start();
    applyLayoutTabOrder(&window);
    const double outOfOrderMs = double(t.nsecsElapsed()) / 1e6;
    std::vector<qint64> inOrder;
    for (int i = 0; i < 20; ++i) {
        t.restart();
        applyLayoutTabOrder(&window);
        inOrder.push_back(t.nsecsElapsed());
    }

    addSessions(ctx, project, 600, 1); // one card out of place again, as after a new session
    drain();
    QApplication::setActiveWindow(&window);
    QWidget *first = board.findChildren<QWidget *>().value(0);
    for (QWidget *w : board.findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus) {
            first = w;
            break;
        }
    first->setFocus(Qt::TabFocusReason);
    std::vector<qint64> presses;
    for (int i = 0; i < 50; ++i) {
        QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : first;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        t.restart();
        QCoreApplication::sendEvent(from, &press);
        presses.push_back(t.nsecsElapsed());
    }

    std::printf("board of %d cards, %d focusable widgets in the window\n", int(ctx.fetch<Session>().size()),
                focusStops(&window));
    std::printf("layout Tab order, 100 cards out of place: %.2f ms\n", outOfOrderMs);
    std::printf("layout Tab order, already in order (median of 20): %.2f ms\n", medianMs(inOrder));
    std::printf("one Tab key press (median of 50): %.2f ms\n", medianMs(presses));
    return 0;
}
