// Brindlewick: a board of Claude Code sessions.
#include "app/appdelegate.h"
#include "base/appidentity.h"
#include "base/logging.h"
#include "persistence/appsupportpaths.h"
#include "platform/instancerequest.h"
#include "platform/singleinstance.h"
#include "views/common/appstyle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSocketNotifier>
#include <QStyleFactory>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace Brindlewick;

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT (a logout, `kill`) end the app as a confirmed quit would, without asking.
void installTerminationHandler(AppDelegate &delegate) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&delegate] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        delegate.setTerminating(true);
        delegate.willTerminate();
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// The running app's answer to a handed-over request: nothing to say, or why it failed.
int reportHandOver(const QByteArray &answer) {
    if (answer.startsWith("error: ")) {
        std::fprintf(stderr, "brindlewick: %s\n", answer.mid(7).constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // The command line first: help, the version and a mistake need no display and start nothing.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const InstanceRequest::Parsed parsed = InstanceRequest::parse(
        arguments, QDir::currentPath(), [](const QString &path) { return QFileInfo(path).isDir(); });
    if (const auto *exit = std::get_if<InstanceRequest::Exit>(&parsed)) {
        std::fputs(exit->text.toLocal8Bit().constData(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    const InstanceRequest request = std::get<InstanceRequest>(parsed);
    // Starting a session may first make a worktree: the running app gets time to answer.
    const int answerTimeoutMs = request.kind == InstanceRequest::Kind::activate ? 1000 : 120000;
    // A running app takes the request at once; this launch then needs neither a display nor Qt's
    // application object.
    if (const auto answer =
            SingleInstance::send(AppSupportPaths::storeFolder(), request.encode(), answerTimeoutMs))
        return reportHandOver(*answer);

    // On Wayland the app runs through XWayland, where raising and tiling windows work.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Icons and drawings at the screen's real resolution (QT_SCALE_FACTOR, high-density screens).
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle(QStyleFactory::create(QApplication::style()->objectName())));
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlewick"));
    QCoreApplication::setApplicationName(QStringLiteral("Brindlewick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BW_APP_VERSION));
    QGuiApplication::setDesktopFileName(applicationIdentifier());
    // The installed icon theme's icon when there is one, else the drawing built into the executable.
    QApplication::setWindowIcon(QIcon::fromTheme(
        applicationIdentifier(), QIcon(QStringLiteral(":/icons/io.brindlewick.Brindlewick.svg"))));

    // Again, in turn with launches that start at the same moment.
    SingleInstance instance(AppSupportPaths::storeFolder());
    switch (instance.claim(request.encode(), answerTimeoutMs)) {
    case SingleInstance::Outcome::HandedOver:
        return reportHandOver(instance.answer());
    case SingleInstance::Outcome::Failed:
        qCWarning(lcApp, "could not listen for other launches at %s",
                  qUtf8Printable(SingleInstance::socketPath(AppSupportPaths::storeFolder())));
        break;
    case SingleInstance::Outcome::Primary:
        break;
    }

    auto delegate = AppDelegate::create();
    if (!delegate) {
        std::fprintf(stderr, "ModelContainer の生成に失敗しました: %s\n",
                     qUtf8Printable(delegate.error().description));
        return 1;
    }
    AppDelegate &d = **delegate;
    instance.setHandler([&d](const QByteArray &line, const SingleInstance::Reply &reply) {
        d.handleInstanceRequest(line, reply);
    });
    installTerminationHandler(d);
    QApplication::setQuitOnLastWindowClosed(false);
    d.openMainWindowAtLaunch();
    d.didFinishLaunching();
    // This launch's own request, now that the app runs; a failure is told where it was asked.
    if (request.kind != InstanceRequest::Kind::activate) {
        d.handleRequest(request, [](const QByteArray &answer) {
            if (answer.startsWith("error: "))
                std::fprintf(stderr, "brindlewick: %s\n", answer.mid(7).constData());
        });
    }
    const int status = app.exec();
    d.willTerminate();
    return status;
}
