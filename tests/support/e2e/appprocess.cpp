/*
 * Runs the real application executable as a child process for end-to-end tests and reads its state
 * back over the single-instance socket. start points the child at the temporary home through HOME
 * and the XDG variables and turns introspection on. introspect sends the "introspect" request and
 * parses the JSON reply. waitForWindow, widgets and windowsByTitle read that reply's "windows"
 * array, and windowID and clickCard build on them. activateWindow and clickCard act on the X
 * server through xdotool, run by runCommand, using ids and rectangles taken from the reply. Free
 * helpers seed a store, write preferences and read hook settings inside the same home.
 */
#include "support/e2e/appprocess.h"

#include "models/project.h"
#include "models/session.h"
#include "persistence/appsupportpaths.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <csignal>

namespace BrindlewickTest {

// The home is held by reference, so it must outlive this object; environment() reads its paths
// again on every call.
AppProcess::AppProcess(const TempHome &home)
    : m_home(home) {}

// A child still running at destruction is killed outright, not sent SIGTERM, and waited for up to
// five seconds so the QProcess is not destroyed while its child is alive.
AppProcess::~AppProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Starts from the test's own environment so PATH and the display carry over; the overridden
// directories put the app's store, settings and socket inside the temporary home, where the test
// process, whose own variables TempHome set the same way, looks for them.
QProcessEnvironment AppProcess::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.dataHome());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.configHome());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.runtimeDir());
    env.insert(QStringLiteral("BRINDLEWICK_TEST_INTROSPECTION"), QStringLiteral("1"));
    // Sends Qt's log output to stderr, where stderrText collects it.
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    return env;
}

// Waits only for the launch, not for a window; false means the executable did not start within
// five seconds.
bool AppProcess::start(const QStringList &arguments) {
    m_process.setProcessEnvironment(environment());
    m_process.start(QStringLiteral(BW_APP_EXECUTABLE), arguments);
    return m_process.waitForStarted(5000);
}

// Returns nullopt both when no instance answers within 3000 ms and when the reply is not a JSON
// object, so callers cannot tell an app that is not up yet from one that answered badly.
std::optional<QJsonObject> AppProcess::introspect() const {
    // The socket path depends on the data folder, which the test process shares through its env.
    const auto answer =
        Brindlewick::SingleInstance::send(Brindlewick::AppSupportPaths::storeFolder(), "introspect", 3000);
    if (!answer)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*answer);
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Polls every 50 ms until some window's title matches; a child that has exited ends the wait at
// once with false instead of running out the timeout. Each poll can block up to 3000 ms inside
// introspect, so the whole wait can run past timeoutMs by about that much.
bool AppProcess::waitForWindow(const QString &title, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (m_process.state() == QProcess::NotRunning)
            return false;
        if (const auto doc = introspect()) {
            for (const QJsonValue &w : doc->value(QStringLiteral("windows")).toArray()) {
                if (windowTitleMatches(w.toObject().value(QStringLiteral("title")).toString(), title))
                    return true;
            }
        }
        QThread::msleep(50);
    }
    return false;
}

// Uses one introspection snapshot, and an unreachable app gives an empty array. Class names match
// by suffix, so "SessionCardView" also matches a namespaced class ending in it. Every window whose
// title matches adds its widgets.
QJsonArray AppProcess::widgets(const QString &title, const QString &className) const {
    QJsonArray out;
    const auto doc = introspect();
    if (!doc)
        return out;
    for (const QJsonValue &w : doc->value(QStringLiteral("windows")).toArray()) {
        const QJsonObject win = w.toObject();
        if (!windowTitleMatches(win.value(QStringLiteral("title")).toString(), title))
            continue;
        for (const QJsonValue &c : win.value(QStringLiteral("widgets")).toArray()) {
            if (c.toObject().value(QStringLiteral("class")).toString().endsWith(className))
                out.append(c);
        }
    }
    return out;
}

// Sends SIGTERM so the app goes through its own shutdown. An already stopped process returns its
// last exit code without a signal; a timeout or an exit by signal gives -1.
int AppProcess::terminate(int timeoutMs) {
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitCode();
    ::kill(pid_t(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(timeoutMs))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// Stdout and stderr are merged, so output holds both interleaved. On timeout the child is killed,
// given one more second to be reaped, and -1 is returned with output untouched; a program that
// cannot start also fails the wait and gives -1.
int runCommand(const QString &program, const QStringList &arguments, QByteArray *output, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Overwrites any existing preferences file in that folder; false when the folder or the file
// cannot be written.
bool suppressHookSetupOffer(const TempHome &home) {
    const QString folder = home.configHome() + QStringLiteral("/Brindlewick");
    return QDir().mkpath(folder) && writeFile(folder + QStringLiteral("/Brindlewick.conf"),
                                              "[General]\nhookSetupPromptSuppressed=true\n");
}

// Reads the JSON path hooks, then the event's array, its first entry's "hooks" array, and that
// array's first entry's "command" string.
QString installedHookCommand(const QString &settingsFile, const QString &event) {
    const QJsonObject settings = QJsonDocument::fromJson(readFile(settingsFile)).object();
    return settings.value(QStringLiteral("hooks"))
        .toObject()
        .value(event)
        .toArray()
        .first()
        .toObject()
        .value(QStringLiteral("hooks"))
        .toArray()
        .first()
        .toObject()
        .value(QStringLiteral("command"))
        .toString();
}

// Opens the store at the factory's default location, which the temporary home's XDG variables
// place inside it. Every session gets `folder` as its working folder. A blank columnRaw leaves
// each session in its default column. The result is keyed by title, so with a repeated title both
// sessions are stored but only the last one's id is returned.
QHash<QString, QUuid> seedDemoSessions(const QString &folder, const QStringList &titles,
                                       const QString &columnRaw) {
    using namespace Brindlewick;
    auto container = ContainerFactory::make(false);
    if (!container)
        return {};
    ModelContext &ctx = (*container)->mainContext();
    auto *project = ctx.insert(std::make_unique<Project>(folder, QStringLiteral("demo"), std::nullopt, 0));
    QHash<QString, QUuid> ids;
    for (const QString &title : titles) {
        auto *session = ctx.insert(std::make_unique<Session>(title, folder, false, false, false, 0, project));
        if (!columnRaw.isEmpty())
            session->setColumnRaw(columnRaw);
        ids.insert(title, session->id());
    }
    // Nothing is written until this single save; a failed save returns an empty hash, as a failed
    // factory does.
    if (!ctx.save())
        return {};
    return ids;
}

// Keyed by title, so when two windows share a title only one of them survives in the hash.
QHash<QString, QJsonObject> AppProcess::windowsByTitle() const {
    QHash<QString, QJsonObject> out;
    if (const auto doc = introspect()) {
        for (const QJsonValue &w : doc->value(QStringLiteral("windows")).toArray())
            out.insert(w.toObject().value(QStringLiteral("title")).toString(), w.toObject());
    }
    return out;
}

// An exact title wins over the suffix match of windowTitleMatches, so "Brindlewick" finds a window
// titled exactly that before any "alpha — Brindlewick". Hash order is unspecified, so among
// several suffix matches the one returned is arbitrary. The result is empty when nothing matches.
QString AppProcess::windowID(const QString &title) const {
    const QHash<QString, QJsonObject> windows = windowsByTitle();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (it.key() == title)
            return it.value().value(QStringLiteral("windowID")).toString();
    }
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (windowTitleMatches(it.key(), title))
            return it.value().value(QStringLiteral("windowID")).toString();
    }
    return {};
}

// Example: "alpha — Brindlewick" matches "Brindlewick" but "alphaBrindlewick" does not, because
// the separator, spaces and dash included, is part of the suffix.
bool windowTitleMatches(const QString &windowTitle, const QString &title) {
    return windowTitle == title || windowTitle.endsWith(QStringLiteral(" — ") + title);
}

// --sync makes xdotool return only once the window is active; the 300 ms wait then lets the app
// process the focus change while events keep running.
void AppProcess::activateWindow(const QString &title) const {
    runCommand(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowID(title)});
    QTest::qWait(300);
}

// Looks only at windows matching "Brindlewick" and takes the first card whose accessible name
// starts with `title`, so "a" also matches a card named "ab". The pointer goes to the centre of
// the dumped rectangle, given to xdotool as screen coordinates. True means the click was sent, not
// that the app handled it.
bool AppProcess::clickCard(const QString &title) const {
    for (const QJsonValue &v : widgets(QStringLiteral("Brindlewick"), QStringLiteral("SessionCardView"))) {
        if (v.toObject().value(QStringLiteral("accessibleName")).toString().startsWith(title)) {
            const QPoint c = rectOf(v.toObject()).center();
            runCommand(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y())});
            runCommand(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
            return true;
        }
    }
    return false;
}

// Missing keys read as 0, so an entry without geometry gives an empty rectangle at the origin.
QRect rectOf(const QJsonObject &entry) {
    return QRect(entry.value(QStringLiteral("x")).toInt(), entry.value(QStringLiteral("y")).toInt(),
                 entry.value(QStringLiteral("width")).toInt(), entry.value(QStringLiteral("height")).toInt());
}

// Surrounding whitespace, including xdotool's trailing newline, is trimmed; the result is empty
// when xdotool prints nothing.
QString activeWindowID() {
    QByteArray out;
    runCommand(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, &out);
    return QString::fromLatin1(out.trimmed());
}

} // namespace BrindlewickTest
