// Hook event benchmark, on the real pieces: the hook server on its own thread, the router, the
// SQLite store and a board of 500 cards in a window.
//
// 1. From a hook request to the card repainted in its new column (target: one frame, 16 ms): the
//    request is sent over a socket to the running server; the time runs until the card has been
//    painted in the other column. It includes the HTTP round trip, so it is an upper bound of
//    "request accepted to repainted"; the part from the handler on the GUI thread is shown too.
// 2. The installed hook command's own time from start to exit for one event (target 15 ms): sh
//    running the command from settings.json with real curl against the server, beside curl alone
//    (its start-up) and the command outside a session (no card: no curl at all).
//
// Prints figures and asserts nothing.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/hooks/hookeventrouter.h"
#include "services/hooks/hookhttpserver.h"
#include "services/hooks/hooksettingsmerge.h"
#include "services/hooks/tokenstore.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/board/boardcolumn.h"
#include "views/board/boardview.h"
#include "views/board/cardstack.h"
#include "views/board/relativeactivityclock.h"
#include "views/board/sessioncardview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Brindlewick;

namespace {

// Notes when a watched card is painted, and where it was then.
class PaintProbe final : public QObject {
public:
    QWidget *painted = nullptr; // the parent the card had when it was last painted
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            painted = static_cast<QWidget *>(watched)->parentWidget();
        return false;
    }
};

// Sends one request and reads the answer; blocking, on the calling thread (the server answers on
// its own thread, without waiting for this one).
bool post(quint16 port, const QByteArray &request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
              ::write(fd, request.constData(), size_t(request.size())) == request.size();
    char buffer[512];
    ok = ok && ::read(fd, buffer, sizeof buffer) > 0;
    ::close(fd);
    return ok;
}

void report(const char *what, std::vector<double> v) {
    if (v.empty()) {
        std::printf("%-58s (no samples)\n", what);
        return;
    }
    std::sort(v.begin(), v.end());
    std::printf("%-58s median %7.2f ms   p90 %7.2f ms   max %7.2f ms   (n=%zu)\n", what, v[v.size() / 2],
                v[v.size() * 9 / 10], v.back(), v.size());
}

double runShell(const QString &command, const QProcessEnvironment &env, const QByteArray &input) {
    QProcess sh;
    sh.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    sh.waitForStarted();
    sh.write(input);
    sh.closeWriteChannel();
    sh.waitForFinished(10000);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));

    auto container = ContainerFactory::make(false, home.filePath(QStringLiteral("Library.sqlite")));
    if (!container) {
        std::fprintf(stderr, "store: %s\n", qPrintable(container.error().description));
        return 1;
    }
    ModelContext &ctx = (*container)->mainContext();
    auto *project =
        ctx.insert(std::make_unique<Project>(QStringLiteral("/w"), QStringLiteral("shop"), std::nullopt, 0));
    const SessionColumn columns[] = {SessionColumn::working, SessionColumn::idle, SessionColumn::attention};
    for (int i = 0; i < 500; ++i) {
        auto *s = ctx.insert(std::make_unique<Session>(
            QStringLiteral("Session %1").arg(i), QStringLiteral("/w"), false, false, false, i, project));
        s->setColumnRaw(rawValue(columns[i % 3]));
        s->setLastPrompt(QStringLiteral("Prompt number %1 with a few words in it").arg(i));
        s->setLastActivityAt(QDateTime::currentDateTimeUtc().addSecs(-600 + i));
    }
    (void)ctx.save();
    // The first card of the working column (sort order 0), so that it is on screen in both columns.
    Session *moving = nullptr;
    for (Session *s : ctx.fetch<Session>()) {
        if (s->sortOrder() == 0)
            moving = s;
    }

    AppModel appModel(nullptr);
    SessionProcessManager processes(ctx);
    SessionLifecycle lifecycle(ctx, processes, {});
    RelativeActivityClock clock;
    BoardView board(ctx, appModel, processes, lifecycle, clock);
    board.resize(1200, 900);
    board.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    const QString claudeDir = home.path() + QStringLiteral("/.claude");
    HookHTTPServer server{TokenStore(claudeDir)};
    QElapsedTimer handlerClock;
    qint64 handlerAt = 0;
    auto started = server.start([&](const HookEvent &event) {
        handlerAt = handlerClock.nsecsElapsed();
        HookEventRouter::route(event, ctx, appModel);
    });
    if (!started) {
        std::fprintf(stderr, "server: %s\n", qPrintable(started.error().description));
        return 1;
    }
    const quint16 port = *server.port();
    const QString token = *TokenStore(claudeDir).loadToken();
    std::printf("platform: %s, 500 cards\n", qPrintable(QGuiApplication::platformName()));

    // 1. Request to repaint, alternating Stop (to attention) and UserPromptSubmit (to working).
    std::vector<double> total, fromHandler;
    PaintProbe probe;
    for (int i = 0; i < 60; ++i) {
        const bool toAttention = i % 2 == 0;
        const SessionColumn to = toAttention ? SessionColumn::attention : SessionColumn::working;
        const QByteArray body =
            toAttention ? QByteArray(R"({"hook_event_name":"Stop","last_assistant_message":"Done."})")
                        : QByteArray(R"({"hook_event_name":"UserPromptSubmit","prompt":"next step"})");
        const QByteArray request = "POST /v1/event?card=" + uuidText(moving->id()).toLatin1() +
                                   "&column=" + rawValue(to).toLatin1() +
                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token.toUtf8() +
                                   "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body;
        SessionCardView *card = board.card(moving->id());
        card->installEventFilter(&probe);
        probe.painted = nullptr;
        QWidget *target = board.column(to)->stack();
        handlerClock.start();
        handlerAt = -1;
        if (!post(port, request)) {
            std::printf("warning: request failed\n");
            continue;
        }
        QElapsedTimer guard;
        guard.start();
        while (probe.painted != target && guard.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const qint64 done = handlerClock.nsecsElapsed();
        card->removeEventFilter(&probe);
        if (probe.painted != target) {
            std::printf("warning: the card was not repainted in its column\n");
            continue;
        }
        total.push_back(done / 1e6);
        if (handlerAt >= 0)
            fromHandler.push_back((done - handlerAt) / 1e6);
        // The next event must not be within the ingester's 2-second rule for the same column.
        QThread::msleep(5);
    }
    report("hook request sent -> card repainted in new column", total);
    report("event handler entered -> card repainted (target < 16 ms)", fromHandler);

    // 2. The hook command itself.
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(qgetenv("PATH")));
    env.insert(QStringLiteral("HOME"), home.path());
    const QProcessEnvironment outside = env;
    env.insert(QStringLiteral("CLAUDE_CARD_ID"), uuidText(moving->id()));
    const QByteArray payload =
        R"({"hook_event_name":"PreToolUse","session_id":"1f9ec47c-461d-44fc-bb78-e8aeb03989e4"})";
    const QString command = HookSettingsMerge::command(QStringLiteral("working"));
    std::vector<double> hook, bare, noCard, shOnly;
    for (int i = 0; i < 40; ++i) {
        hook.push_back(runShell(command, env, payload));
        bare.push_back(
            runShell(QStringLiteral("\"") + curl + QStringLiteral("\" --version >/dev/null"), env, {}));
        noCard.push_back(runShell(command, outside, payload));
        shOnly.push_back(runShell(QStringLiteral("true"), env, {}));
        QCoreApplication::processEvents();
    }
    report("hook command, one event, start to exit (target < 15 ms)", hook);
    report("curl --version alone (its start-up)", bare);
    report("sh -c true alone", shOnly);
    report("hook command outside a session (no curl)", noCard);
    return 0;
}
