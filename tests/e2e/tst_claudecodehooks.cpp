// The whole hook road with the real Claude Code CLI: hooks installed into a temporary home by the
// installer, `claude` run against the Messages API stand-in on 127.0.0.1 with the card of a stored
// session, and on the app side the real hook server, router and SQLite store of this process. Checks
// the card's columns, the stored prompt, reply and Claude session, the hook log, the one attention
// notification, and that the log never holds the prompt, the reply or the token.
#include "helpers/messagesapistandin.h"
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/hooks/hookeventrouter.h"
#include "services/hooks/hookhttpserver.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "services/hooks/tokenstore.h"
#include "support/recording.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

const QString cliPath = QStringLiteral(BW_SOURCE_DIR "/tests/helpers/claude-cli/node_modules/.bin/claude");
const QString apiKey = QStringLiteral("sk-ant-standin-0123456789abcdefghijklmnopqrst");

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestClaudeCodeHooks : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<AppModel> m_app;
    std::shared_ptr<std::vector<RecordingNotifier::Post>> m_posts;
    std::unique_ptr<HookHTTPServer> m_server;
    std::unique_ptr<MessagesApiStandIn> m_standIn;
    Session *m_session = nullptr;
    QStringList m_columns; // the card's column after each change, starting with the stored one
    QString m_cwd;
    QString m_tmux; // the socket name of the tmux server a test started
    QString m_prompt;
    QString m_reply;
    QElapsedTimer m_attentionAt; // started when the card last went to attention

    QString claudeDir() const { return m_home->path() + QStringLiteral("/.claude"); }

    // The CLI's whole environment: nothing inherited but PATH, every request to 127.0.0.1.
    QStringList environment() const {
        return {QStringLiteral("PATH=") + QString::fromLocal8Bit(qgetenv("PATH")),
                QStringLiteral("HOME=") + m_home->path(),
                QStringLiteral("TMPDIR=") + m_home->path() + QStringLiteral("/tmp"),
                QStringLiteral("XDG_CONFIG_HOME=") + m_home->configHome(),
                QStringLiteral("XDG_DATA_HOME=") + m_home->dataHome(),
                QStringLiteral("LANG=C.UTF-8"),
                QStringLiteral("TERM=xterm-256color"),
                QStringLiteral("ANTHROPIC_BASE_URL=") + m_standIn->baseUrl(),
                QStringLiteral("ANTHROPIC_API_KEY=") + apiKey,
                QStringLiteral("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC=1"),
                QStringLiteral("DISABLE_AUTOUPDATER=1"),
                QStringLiteral("DISABLE_TELEMETRY=1"),
                QStringLiteral("CLAUDE_CODE_DISABLE_OFFICIAL_MARKETPLACE_AUTOINSTALL=1"),
                QStringLiteral("CLAUDE_CODE_MAX_RETRIES=0"),
                QStringLiteral("CLAUDE_CARD_ID=") + uuidText(m_session->id())};
    }

    // Runs a program to its end while this thread keeps serving the stand-in.
    Finished run(const QString &program, const QStringList &arguments, int timeoutMs) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(m_cwd);
        QProcessEnvironment env;
        for (const QString &entry : environment())
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QProcess::nullDevice());
        QSignalSpy finished(&process, &QProcess::finished);
        process.start();
        if (!process.waitForStarted(10000))
            return {};
        if (!finished.wait(timeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QByteArray tmux(const QStringList &arguments) {
        QProcess p;
        p.start(QStringLiteral("tmux"), QStringList{QStringLiteral("-L"), m_tmux} + arguments);
        p.waitForFinished(5000);
        return p.readAllStandardOutput();
    }
    QString screen() {
        return QString::fromUtf8(tmux({QStringLiteral("capture-pane"), QStringLiteral("-p"),
                                       QStringLiteral("-t"), QStringLiteral("probe")}));
    }
    void type(const QString &text) {
        tmux({QStringLiteral("send-keys"), QStringLiteral("-t"), QStringLiteral("probe"),
              QStringLiteral("-l"), text});
        QTest::qWait(300);
        tmux({QStringLiteral("send-keys"), QStringLiteral("-t"), QStringLiteral("probe"),
              QStringLiteral("Enter")});
    }

    QVector<SessionColumn> loggedColumns() const // oldest first
    {
        QVector<SessionColumn> out;
        for (auto it = m_app->hookLog().crbegin(); it != m_app->hookLog().crend(); ++it) {
            out << it->column;
            if (it->card != uuidText(m_session->id()))
                return {};
        }
        return out;
    }

    QStringList loggedEvents() const // oldest first
    {
        QStringList out;
        for (auto it = m_app->hookLog().crbegin(); it != m_app->hookLog().crend(); ++it)
            out << it->eventName.value_or(QStringLiteral("?"));
        return out;
    }

    // Starts `claude` in a detached tmux session on the stand-in, with the given extra arguments.
    void startInteractive(const QStringList &arguments = {}) {
        m_tmux = QStringLiteral("bw-e2e-%1").arg(QCoreApplication::applicationPid());
        QStringList command{QStringLiteral("new-session"),  QStringLiteral("-d"),
                            QStringLiteral("-s"),           QStringLiteral("probe"),
                            QStringLiteral("-x"),           QStringLiteral("150"),
                            QStringLiteral("-y"),           QStringLiteral("45"),
                            QStringLiteral("-c"),           m_cwd,
                            QStringLiteral("/usr/bin/env"), QStringLiteral("-i")};
        command += environment();
        command << cliPath << arguments;
        tmux(QStringList{QStringLiteral("-f"), QStringLiteral("/dev/null")} + command);
        QTRY_VERIFY_WITH_TIMEOUT(screen().contains(QStringLiteral("❯")), 60000);
        QTest::qWait(500);
    }

    void checkNothingSecretLogged() {
        const QString token =
            QString::fromUtf8(readFile(claudeDir() + QStringLiteral("/brindlewick.token"))).trimmed();
        QVERIFY(token.size() >= 40);
        QVERIFY2(!LogCapture::lines()
                      .filter(QStringLiteral("event accepted card=") + uuidText(m_session->id()))
                      .isEmpty(),
                 "the captured log holds the server's own lines");
        for (const QString &line : std::as_const(LogCapture::lines())) {
            QVERIFY2(!line.contains(m_prompt) && !line.contains(QLatin1String("secretprompt")),
                     qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("secretreply")), qPrintable(line));
            QVERIFY2(!line.contains(token), "a log line holds the token");
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFileInfo(cliPath).isExecutable(),
                 "the Claude Code CLI is not installed: run scripts/install-claude-cli.sh (make test does)");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty(), "curl is missing");
        qRegisterMetaType<QProcess::ExitStatus>();
        QLoggingCategory::setFilterRules(QStringLiteral("io.brindlewick.Brindlewick.*.debug=true"));
        LogCapture::install();
    }

    void init() {
        LogCapture::lines().clear();
        m_columns.clear();
        m_home = std::make_unique<TempHome>();
        m_cwd = m_home->path() + QStringLiteral("/work/proj");
        QVERIFY(QDir().mkpath(m_cwd));
        QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/tmp")));
        // Onboarding, the API-key question and the folder-trust dialog answered beforehand.
        const QJsonObject claudeJson{
            {QStringLiteral("hasCompletedOnboarding"), true},
            {QStringLiteral("theme"), QStringLiteral("dark")},
            {QStringLiteral("customApiKeyResponses"),
             QJsonObject{{QStringLiteral("approved"), QJsonArray{apiKey.right(20)}},
                         {QStringLiteral("rejected"), QJsonArray()}}},
            {QStringLiteral("projects"),
             QJsonObject{{m_cwd, QJsonObject{{QStringLiteral("hasTrustDialogAccepted"), true}}}}}};
        QVERIFY(
            writeFile(m_home->path() + QStringLiteral("/.claude.json"), QJsonDocument(claudeJson).toJson()));

        auto made = ContainerFactory::make(false, m_home->path() + QStringLiteral("/Library.sqlite"));
        QVERIFY(made.ok());
        m_container = std::move(made.value());
        ModelContext &context = m_container->mainContext();
        auto *project =
            context.insert(std::make_unique<Project>(m_cwd, QStringLiteral("Proj"), std::nullopt, 0));
        m_session = context.insert(
            std::make_unique<Session>(QStringLiteral("Probe card"), m_cwd, false, false, false, 0, project));
        m_session->setColumnRaw(QStringLiteral("idle"));
        QVERIFY(context.save().ok());
        m_columns << m_session->columnRaw();
        m_attentionAt.invalidate();
        connect(&context, &ModelContext::changed, this, [this] {
            if (m_session && m_columns.last() != m_session->columnRaw()) {
                m_columns << m_session->columnRaw();
                if (m_session->column() == SessionColumn::attention)
                    m_attentionAt.start();
            }
        });

        auto notifier = std::make_unique<RecordingNotifier>();
        m_posts = notifier->posts;
        m_app = std::make_unique<AppModel>(std::move(notifier));

        const QString marker = QString::number(QDateTime::currentMSecsSinceEpoch());
        m_prompt = QStringLiteral("Please make the probe file secretprompt") + marker;
        m_reply = QStringLiteral("Done: probe-created.txt exists now. secretreply") + marker;
        MessagesApiScript script;
        script.finalText = m_reply;
        m_standIn = std::make_unique<MessagesApiStandIn>(script);
        QVERIFY(m_standIn->listen());

        m_server = std::make_unique<HookHTTPServer>(TokenStore(claudeDir()));
        auto started = m_server->start([this](const HookEvent &event) {
            HookEventRouter::route(event, m_container->mainContext(), *m_app);
        });
        QVERIFY(started.ok());
    }

    void cleanup() {
        if (!m_tmux.isEmpty())
            tmux({QStringLiteral("kill-server")});
        m_tmux.clear();
        m_server.reset();
        m_standIn.reset();
        m_app.reset();
        m_session = nullptr;
        m_container.reset();
        m_home.reset();
    }

    void printModeMovesTheCard() {
        QVERIFY(HookSettingsInstaller::standard().install().ok());
        const Finished done =
            run(cliPath,
                {QStringLiteral("-p"), m_prompt, QStringLiteral("--allowedTools"),
                 QStringLiteral("Bash(touch:*)"), QStringLiteral("--output-format"), QStringLiteral("json")},
                120000);
        QVERIFY2(done.exitCode == 0, done.err.constData());
        const QJsonObject result = QJsonDocument::fromJson(done.out).object();
        QCOMPARE(result.value(QLatin1String("result")).toString(), m_reply);
        const QString claudeSession = result.value(QLatin1String("session_id")).toString();
        QVERIFY(parseUuid(claudeSession));
        QVERIFY(QFileInfo::exists(m_cwd + QStringLiteral("/probe-created.txt"))); // the tool really ran
        QCOMPARE(m_standIn->count(MessagesApiStandIn::Kind::toolTurn), 1);
        QCOMPARE(m_standIn->count(MessagesApiStandIn::Kind::textTurn), 1);

        // UserPromptSubmit, PreToolUse, Stop, SessionEnd; the hooks have all run before claude exits.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->hookLog().size(), 4, 10000);
        QTest::qWait(300);
        QCOMPARE(loggedEvents(),
                 (QStringList{QStringLiteral("UserPromptSubmit"), QStringLiteral("PreToolUse"),
                              QStringLiteral("Stop"), QStringLiteral("SessionEnd")}));
        QCOMPARE(loggedColumns(), (QVector<SessionColumn>{SessionColumn::working, SessionColumn::working,
                                                          SessionColumn::attention, SessionColumn::idle}));
        QVERIFY(m_app->hookLog().last().applied);
        // The end of the session leaves a card that waits for the user where it is.
        QVERIFY(!m_app->hookLog().first().applied);
        QCOMPARE(m_app->hookLog().first().sessionTitle, std::optional(QStringLiteral("Probe card")));
        QCOMPARE(m_columns, (QStringList{QStringLiteral("idle"), QStringLiteral("working"),
                                         QStringLiteral("attention")}));
        QCOMPARE(m_session->lastPrompt(), std::optional(m_prompt));
        QCOMPARE(m_session->lastResponse(), std::optional(m_reply));
        QCOMPARE(m_session->claudeSessionID(), std::optional(claudeSession));
        QCOMPARE(m_session->title(), QStringLiteral("Probe card"));
        QVERIFY(!m_container->mainContext().hasChanges());

        QCOMPARE(m_posts->size(), size_t(1));
        QCOMPARE(m_posts->at(0).title, QStringLiteral("Proj — 応答が届きました"));
        QCOMPARE(m_posts->at(0).body, QStringLiteral("Probe card: ") + m_reply);
        QCOMPARE(m_posts->at(0).sessionID, m_session->id());
        checkNothingSecretLogged();
    }

    // A turn whose API call fails ends with StopFailure instead of Stop: the card asks for the user
    // with the error as its reply, and the end of the run leaves it there.
    void failedCallNeedsAttention() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty(), "tmux is missing");
        MessagesApiScript script;
        script.failWith = QStringLiteral("mock: scripted failure");
        m_standIn = std::make_unique<MessagesApiStandIn>(script);
        QVERIFY(m_standIn->listen());
        QVERIFY(HookSettingsInstaller::standard().install().ok());
        // On a terminal, as in the app: with -p the CLI may exit before its StopFailure hook has run.
        startInteractive();
        type(m_prompt);
        QTRY_VERIFY_WITH_TIMEOUT(loggedEvents().contains(QStringLiteral("StopFailure")), 60000);
        QCOMPARE(loggedEvents(),
                 (QStringList{QStringLiteral("UserPromptSubmit"), QStringLiteral("StopFailure")}));
        QCOMPARE(m_columns, (QStringList{QStringLiteral("idle"), QStringLiteral("working"),
                                         QStringLiteral("attention")}));
        QVERIFY2(m_session->lastResponse() &&
                     m_session->lastResponse()->startsWith(QLatin1String("API Error: 400")),
                 qPrintable(m_session->lastResponse().value_or(QStringLiteral("(none)"))));
        QCOMPARE(m_session->lastPrompt(), std::optional(m_prompt));
        QCOMPARE(m_posts->size(), size_t(1));
        QCOMPARE(m_posts->at(0).title, QStringLiteral("Proj — 対応が必要"));
        QCOMPARE(m_posts->at(0).body, QStringLiteral("Probe card: ") + *m_session->lastResponse());
        // Leaving claude then keeps the card waiting for the user.
        type(QStringLiteral("/exit"));
        QTRY_VERIFY_WITH_TIMEOUT(loggedEvents().contains(QStringLiteral("SessionEnd")), 20000);
        QCOMPARE(m_session->column(), SessionColumn::attention);
        checkNothingSecretLogged();
    }

    // An interactive session on a terminal, with permission prompts switched on in the user's
    // settings (which the installer must keep): the permission dialog's Notification moves the card
    // to attention and notifies; the Stop after approval stores the reply without notifying again.
    void interactiveSessionWithPermissionPrompt() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty(), "tmux is missing");
        QVERIFY(QDir().mkpath(claudeDir()));
        QVERIFY(
            writeFile(claudeDir() + QStringLiteral("/settings.json"),
                      "{\"permissions\": {\"defaultMode\": \"manual\", \"disableAutoMode\": \"disable\"}}"));
        QVERIFY(HookSettingsInstaller::standard().install().ok());

        startInteractive();
        type(m_prompt);

        // The permission dialog: PermissionRequest reports it the moment it appears.
        QElapsedTimer clock;
        clock.start();
        const QRegularExpression dialog(QStringLiteral("Do you want to proceed|1\\. Yes"));
        qint64 dialogAt = -1;
        while (clock.elapsed() < 60000 && dialogAt < 0) {
            if (dialog.match(screen()).hasMatch())
                dialogAt = clock.elapsed();
            else
                QTest::qWait(25);
        }
        QVERIFY2(dialogAt >= 0, qPrintable(screen()));
        QTRY_VERIFY_WITH_TIMEOUT(m_session->column() == SessionColumn::attention, 10000);
        const qint64 cardAt = m_attentionAt.isValid() ? clock.elapsed() - m_attentionAt.elapsed() : -1;
        qInfo("dialog seen at %lld ms, card in attention at %lld ms", dialogAt, cardAt);
        QVERIFY2(cardAt - dialogAt < 1000, qPrintable(QString::number(cardAt - dialogAt)));
        QCOMPARE(m_app->lastMove(m_session->id())->cause, QStringLiteral("PermissionRequest"));
        QCOMPARE(m_posts->size(), size_t(1));
        QCOMPARE(m_posts->at(0).title, QStringLiteral("Proj — 対応が必要"));
        QCOMPARE(m_posts->at(0).body, QStringLiteral("Probe card"));
        QVERIFY(!QFileInfo::exists(m_cwd + QStringLiteral("/probe-created.txt")));
        // The dialog's Notification follows some seconds later and changes nothing.
        QTRY_VERIFY_WITH_TIMEOUT(loggedEvents().contains(QStringLiteral("Notification")), 20000);
        QVERIFY(!m_app->hookLog().first().applied);
        QCOMPARE(m_posts->size(), size_t(1));
        // The hook printed nothing, so the dialog is still there and approving it works.
        QVERIFY2(dialog.match(screen()).hasMatch(), qPrintable(screen()));
        tmux({QStringLiteral("send-keys"), QStringLiteral("-t"), QStringLiteral("probe"),
              QStringLiteral("Enter")});

        QTRY_VERIFY_WITH_TIMEOUT(m_session->lastResponse() == std::optional(m_reply), 60000);
        QVERIFY(QFileInfo::exists(m_cwd + QStringLiteral("/probe-created.txt")));
        QCOMPARE(loggedEvents().mid(0, 4),
                 (QStringList{QStringLiteral("UserPromptSubmit"), QStringLiteral("PreToolUse"),
                              QStringLiteral("PermissionRequest"), QStringLiteral("Notification")}));
        QCOMPARE(loggedEvents().last(), QStringLiteral("Stop"));
        QCOMPARE(m_columns, (QStringList{QStringLiteral("idle"), QStringLiteral("working"),
                                         QStringLiteral("attention")}));
        QCOMPARE(m_posts->size(), size_t(1));
        QCOMPARE(m_session->lastPrompt(), std::optional(m_prompt));
        QVERIFY(m_session->claudeSessionID() && parseUuid(*m_session->claudeSessionID()));
        QTRY_VERIFY_WITH_TIMEOUT(m_standIn->count(MessagesApiStandIn::Kind::title) >= 1, 10000);

        type(QStringLiteral("/exit"));
        QTRY_VERIFY_WITH_TIMEOUT(tmux({QStringLiteral("list-sessions")}).isEmpty(), 20000);
        // The session ended while the card waited for the user: it keeps waiting.
        QTRY_VERIFY_WITH_TIMEOUT(loggedEvents().contains(QStringLiteral("SessionEnd")), 10000);
        QCOMPARE(m_session->column(), SessionColumn::attention);
        // The transcript holds the same Claude session.
        const QString projectFolder =
            QString(m_cwd).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("-"));
        QVERIFY(QFileInfo::exists(claudeDir() + QStringLiteral("/projects/") + projectFolder + u'/' +
                                  *m_session->claudeSessionID() + QStringLiteral(".jsonl")));
        checkNothingSecretLogged();
    }

    // A background subagent reports back through a turn the CLI starts by itself, with a
    // UserPromptSubmit whose prompt is the report: the card still shows what the user asked.
    void backgroundSubagentKeepsTheUsersPrompt() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty(), "tmux is missing");
        MessagesApiScript script;
        script.backgroundSubagent = true;
        script.finalText = m_reply;
        m_standIn = std::make_unique<MessagesApiStandIn>(script);
        QVERIFY(m_standIn->listen());
        // Auto mode's safety check needs the real service; the agent tool is allowed outright.
        QVERIFY(QDir().mkpath(claudeDir()));
        QVERIFY(writeFile(claudeDir() + QStringLiteral("/settings.json"),
                          R"({"permissions": {"defaultMode": "manual", "disableAutoMode": "disable",)"
                          R"( "allow": ["Agent", "Task"]}})"));
        QVERIFY(HookSettingsInstaller::standard().install().ok());
        startInteractive();
        type(m_prompt);
        const auto reported = [this] {
            return loggedEvents().count(QStringLiteral("UserPromptSubmit")) >= 2 &&
                   loggedEvents().last() == QStringLiteral("Stop");
        };
        QTRY_VERIFY_WITH_TIMEOUT(reported(), 90000);
        QVERIFY2(reported(), qPrintable(loggedEvents().join(u' ') + u'\n' + screen()));
        QVERIFY(m_standIn->count(MessagesApiStandIn::Kind::subagentTurn) >= 1);
        QCOMPARE(m_session->lastPrompt(), std::optional(m_prompt));
        QCOMPARE(m_session->column(), SessionColumn::attention);
        QVERIFY(m_session->lastResponse());
        checkNothingSecretLogged();
    }

    // Leaving claude (Ctrl+C, then /exit) while the card is in working: it does not stay there.
    void exitLeavesWorking() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("tmux")).isEmpty(), "tmux is missing");
        MessagesApiScript script;
        script.turnDelayMs = 60000; // the turn is still running when the user leaves
        m_standIn = std::make_unique<MessagesApiStandIn>(script);
        QVERIFY(m_standIn->listen());
        QVERIFY(HookSettingsInstaller::standard().install().ok());
        startInteractive();
        type(m_prompt);
        QTRY_VERIFY_WITH_TIMEOUT(m_session->column() == SessionColumn::working, 30000);
        tmux({QStringLiteral("send-keys"), QStringLiteral("-t"), QStringLiteral("probe"),
              QStringLiteral("C-c")});
        QTest::qWait(1500);
        const SessionColumn afterInterrupt = m_session->column();
        qInfo("after the interrupt: %s", qPrintable(loggedEvents().join(u' ')));
        // The interrupted prompt comes back into the input line; Ctrl+C clears it.
        tmux({QStringLiteral("send-keys"), QStringLiteral("-t"), QStringLiteral("probe"),
              QStringLiteral("C-c")});
        QTest::qWait(700);
        type(QStringLiteral("/exit"));
        QElapsedTimer waited;
        waited.start();
        while (!tmux({QStringLiteral("list-sessions")}).isEmpty() && waited.elapsed() < 20000)
            QTest::qWait(200);
        QVERIFY2(tmux({QStringLiteral("list-sessions")}).isEmpty(), qPrintable(screen()));
        QTRY_VERIFY_WITH_TIMEOUT(loggedEvents().contains(QStringLiteral("SessionEnd")), 10000);
        qInfo("events: %s", qPrintable(loggedEvents().join(u' ')));
        QVERIFY(m_session->column() != SessionColumn::working);
        if (afterInterrupt == SessionColumn::working) {
            QCOMPARE(m_session->column(), SessionColumn::idle);
            QCOMPARE(m_app->lastMove(m_session->id())->cause, QStringLiteral("SessionEnd"));
        }
        QCOMPARE(m_posts->size(), size_t(afterInterrupt == SessionColumn::attention ? 1 : 0));
    }
};

QTEST_GUILESS_MAIN(TestClaudeCodeHooks)
#include "tst_claudecodehooks.moc"
