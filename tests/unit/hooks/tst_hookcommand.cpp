// The installed hook command line, taken from the written settings.json and run by sh with real
// curl: each event's payload reaches the real hook server with the card and the event's column,
// with the app not running (no port file, or nothing listening) it exits 0 without a word, outside
// a session it starts no curl, and the token never shows on a command line.
#include "models/uuidtext.h"
#include "services/hooks/hookhttpserver.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "services/hooks/tokenstore.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <thread>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// One event as the server's callback recorded it.
struct Received {
    QString card;
    SessionColumn column;
    HookEventDetail detail;
};

// exitCode stays -1 when sh never started or did not exit normally; ms is wall time from start to
// finish.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    qint64 ms = 0;
};

} // namespace

// The temporary home and the installed settings are made once in initTestCase; a fresh server is
// started before each test and dropped after it.
class TestHookCommand : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<HookHTTPServer> m_server;
    QVector<Received> m_received;
    // A new random card ID per run, so a match cannot come from leftover data.
    const QString m_card = uuidText(QUuid::createUuid());

    QString claudeDir() const { return m_home->path() + QStringLiteral("/.claude"); }

    // The command that the settings file holds for an event.
    QString installedCommand(const QString &event) const {
        // The command is read from the last entry for the event and that entry's first hook.
        const QJsonObject root =
            QJsonDocument::fromJson(readFile(claudeDir() + QStringLiteral("/settings.json"))).object();
        const QJsonArray entries = root.value(QLatin1String("hooks")).toObject().value(event).toArray();
        return entries.last()
            .toObject()
            .value(QLatin1String("hooks"))
            .toArray()
            .first()
            .toObject()
            .value(QLatin1String("command"))
            .toString();
    }

    // The environment is built from scratch with only PATH, HOME and, when given, CLAUDE_CARD_ID,
    // so nothing else from the test process reaches the hook; pathFirst puts a folder ahead of
    // PATH to substitute a wrapper for curl.
    Run runHook(const QString &command, const QByteArray &payload, const std::optional<QString> &card,
                const QString &pathFirst = {}) {
        QProcess sh;
        QProcessEnvironment env;
        const QString path = QString::fromLocal8Bit(qgetenv("PATH"));
        env.insert(QStringLiteral("PATH"), pathFirst.isEmpty() ? path : pathFirst + QLatin1Char(':') + path);
        env.insert(QStringLiteral("HOME"), m_home->path());
        if (card)
            env.insert(QStringLiteral("CLAUDE_CARD_ID"), *card);
        sh.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        // A default Run, exit code -1, marks a shell that never started.
        if (!sh.waitForStarted(5000))
            return {};
        sh.write(payload);
        // Closing stdin lets the command read the payload to its end.
        sh.closeWriteChannel();
        if (!sh.waitForFinished(10000))
            sh.kill();
        // After a kill this brief wait lets the process be reaped, so exitStatus reflects the
        // kill.
        sh.waitForFinished(1000);
        return {sh.exitStatus() == QProcess::NormalExit ? sh.exitCode() : -1, sh.readAllStandardOutput(),
                sh.readAllStandardError(), timer.elapsed()};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty(), "curl is missing");
        m_home = std::make_unique<TempHome>();
        // Writes settings.json and its hook commands into the temporary home once for all tests.
        QVERIFY(HookSettingsInstaller::standard().install().ok());
    }

    void init() {
        m_received.clear();
        m_server = std::make_unique<HookHTTPServer>(TokenStore(claudeDir()));
        auto started = m_server->start([this](const HookEvent &event) {
            m_received.push_back({event.card, event.column, event.detail});
        });
        QVERIFY2(started.ok(), started.ok() ? "" : qPrintable(started.error().description));
        // The hook command finds the server through this port file, so no hook may run before it
        // appears.
        QTRY_VERIFY(QFileInfo::exists(claudeDir() + QStringLiteral("/brindlewick.port")));
    }

    void cleanup() { m_server.reset(); }

    void eventReachesServer_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("column");
        QTest::newRow("UserPromptSubmit") << "UserPromptSubmit"
                                          << "tty-UserPromptSubmit.json" << int(SessionColumn::working);
        QTest::newRow("PreToolUse") << "PreToolUse"
                                    << "tty-PreToolUse.json" << int(SessionColumn::working);
        QTest::newRow("Notification")
            << "Notification"
            << "tty-Notification-permission_prompt.json" << int(SessionColumn::attention);
        QTest::newRow("Stop") << "Stop"
                              << "tty-Stop.json" << int(SessionColumn::attention);
        QTest::newRow("PermissionRequest") << "PermissionRequest"
                                           << "tty-PermissionRequest.json" << int(SessionColumn::attention);
        QTest::newRow("StopFailure") << "StopFailure"
                                     << "hook-StopFailure.json" << int(SessionColumn::attention);
        QTest::newRow("SessionEnd") << "SessionEnd"
                                    << "tty-SessionEnd.json" << int(SessionColumn::idle);
    }
    void eventReachesServer() {
        QFETCH(QString, event);
        QFETCH(QString, sample);
        QFETCH(int, column);
        // Payloads are real recorded samples from the source tree.
        const QByteArray payload =
            readFile(QStringLiteral(BW_SOURCE_DIR "/tests/data/claude-code/") + sample);
        QVERIFY(!payload.isEmpty());
        const Run run = runHook(installedCommand(event), payload, m_card);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray());
        // The event arrives through the event loop after sh has exited, hence the retrying
        // comparison.
        QTRY_COMPARE(m_received.size(), 1);
        const Received &r = m_received.first();
        QCOMPARE(r.card, m_card);
        QCOMPARE(int(r.column), column);
        QCOMPARE(r.detail.eventName, std::optional(event));
        QCOMPARE(
            r.detail.claudeSessionID,
            std::optional(
                QJsonDocument::fromJson(payload).object().value(QLatin1String("session_id")).toString()));
        if (event == QLatin1String("Stop"))
            QCOMPARE(r.detail.responseSnippet,
                     std::optional(QStringLiteral("Done: probe-created.txt exists now.")));
        if (event == QLatin1String("UserPromptSubmit"))
            QCOMPARE(r.detail.promptSnippet, std::optional(QStringLiteral("please make a probe file")));
    }

    // A plain claude run outside Brindlewick has no card: no curl is started at all, and the command
    // still succeeds without a word.
    void noCardStartsNoCurl() {
        const QString bin = m_home->path() + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(bin));
        const QString marker = m_home->path() + QStringLiteral("/curl-started");
        // The wrapper touches the marker file and then hands its arguments to the real curl, so it
        // shows whether curl started while still delivering the event.
        QVERIFY(writeFile(bin + QStringLiteral("/curl"),
                          "#!/bin/sh\n: > \"" + QFile::encodeName(marker) + "\"\nexec \"" +
                              QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("curl"))) +
                              "\" \"$@\"\n"));
        QVERIFY(QFile::setPermissions(bin + QStringLiteral("/curl"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString command = installedCommand(QStringLiteral("Stop"));
        // std::nullopt leaves CLAUDE_CARD_ID unset, as for a run outside Brindlewick.
        const Run run = runHook(command, "{}", std::nullopt, bin);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out + run.err, QByteArray());
        QVERIFY2(!QFileInfo::exists(marker), "curl was started without a card");
        // A short wait gives any late event time to arrive before asserting none did.
        QTest::qWait(100);
        QVERIFY(m_received.isEmpty());
        // The same command inside a session goes through the wrapper to the server.
        QCOMPARE(runHook(command, "{}", m_card, bin).exitCode, 0);
        QVERIFY(QFileInfo::exists(marker));
        QTRY_COMPARE(m_received.size(), 1);
    }

    // Every local user can read /proc/<pid>/cmdline. While hook commands run against the server,
    // no process's command line holds the token. The scan is shown to work on a command that does
    // put the token into curl's arguments (as earlier versions did).
    void tokenNeverOnACommandLine() {
        const QString token = QString::fromUtf8(readFile(claudeDir() + QStringLiteral("/brindlewick.token")));
        QVERIFY(!token.isEmpty());
        // The leaky variant swaps the header-file reference for a $(cat ...) header, putting the
        // token into curl's arguments; the contains check proves the replacement matched.
        const QString leaky = installedCommand(QStringLiteral("Stop"))
                                  .replace(QStringLiteral("-H @\"$HOME/.claude/brindlewick.token.header\""),
                                           QStringLiteral("-H \"Authorization: Bearer $(cat "
                                                          "~/.claude/brindlewick.token)\""));
        QVERIFY(leaky.contains(QLatin1String("$(cat ~/.claude/brindlewick.token)")));
        const QByteArray payload =
            readFile(QStringLiteral(BW_SOURCE_DIR "/tests/data/claude-code/tty-Stop.json"));

        // A second thread rereads every /proc/<pid>/cmdline in a loop while the hooks run,
        // counting processes whose arguments start with "curl" and those holding the token; the
        // counters are atomic because both threads touch them.
        const auto scanWhile = [&](const QString &command, int runs) {
            std::atomic<bool> running{true};
            std::atomic<int> curlSeen{0}, tokenSeen{0};
            const QByteArray secret = token.toUtf8();
            std::thread scanner([&] {
                while (running) {
                    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
                        if (!cmdline.open(QIODevice::ReadOnly))
                            continue;
                        const QByteArray args = cmdline.readAll();
                        if (args.startsWith("curl"))
                            ++curlSeen;
                        if (args.contains(secret))
                            ++tokenSeen;
                    }
                }
            });
            for (int i = 0; i < runs; ++i)
                runHook(command, payload, m_card);
            running = false;
            scanner.join();
            return std::pair(curlSeen.load(), tokenSeen.load());
        };

        // Forty runs give the scanner many chances to catch a short-lived curl; a positive curl
        // count shows the zero token count is meaningful.
        const auto [curlRuns, sightings] = scanWhile(installedCommand(QStringLiteral("Stop")), 40);
        qInfo("installed command: curl seen %d times, token seen %d times", curlRuns, sightings);
        QVERIFY2(curlRuns > 0, "the scan never caught a running curl");
        QCOMPARE(sightings, 0);
        QTRY_COMPARE(m_received.size(), 40); // every event still arrived

        const auto [leakyRuns, leaked] = scanWhile(leaky, 40);
        qInfo("token in the arguments: curl seen %d times, token seen %d times", leakyRuns, leaked);
        // The leaky command must be caught, otherwise a zero above would prove nothing.
        QVERIFY2(leaked > 0, "the scan does not see a token in the arguments");
    }

    void appNotRunningIsSilent_data() {
        QTest::addColumn<bool>("stalePortFile");
        QTest::newRow("no port file") << false;
        QTest::newRow("port file, nothing listening") << true;
    }
    void appNotRunningIsSilent() {
        QFETCH(bool, stalePortFile);
        // Stopping the server removes the port file, as the next line waits to see.
        m_server->stop();
        QTRY_VERIFY(!QFileInfo::exists(claudeDir() + QStringLiteral("/brindlewick.port")));
        if (stalePortFile) {
            // Binding port 0 and closing again yields a local port with nothing listening, which
            // is written as a stale port file.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 freed = probe.serverPort();
            probe.close();
            QVERIFY(TokenStore(claudeDir()).writePort(freed).ok());
        }
        // Whatever listens on the default HTTP port must never see the token.
        QTcpServer port80;
        // Binding port 80 may fail without privileges; then the port-80 check is skipped.
        const bool watching80 = port80.listen(QHostAddress::LocalHost, 80);
        const Run run =
            runHook(installedCommand(QStringLiteral("Stop")),
                    readFile(QStringLiteral(BW_SOURCE_DIR "/tests/data/claude-code/tty-Stop.json")), m_card);
        if (watching80) {
            QTest::qWait(50);
            QVERIFY2(!port80.hasPendingConnections(), "the hook command connected to port 80");
        }
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out + run.err, QByteArray());
        // The whole run must stay under three seconds, even when the stale port refuses the
        // connection.
        QVERIFY2(run.ms < 3000, qPrintable(QString::number(run.ms))); // within curl's own time limit
        QVERIFY(m_received.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHookCommand)
#include "tst_hookcommand.moc"
