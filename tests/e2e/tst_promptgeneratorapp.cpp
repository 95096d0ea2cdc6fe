// The prompt generator in the real application with the real, pinned Claude Code CLI, offline
// against the Messages API stand-in: Ctrl+Shift+P opens one window however often it is pressed,
// the request typed there reaches the model exactly (with the fixed model, effort, system prompt
// and no tools), the answer appears in the window; a failed API call shows its message; Escape
// during a run stops the CLI and leaves no child behind. `claude` is found as a user's would be:
// through the login shell, whose start-up file puts the CLI on its PATH.
#include "helpers/messagesapistandin.h"
#include "services/prompts/promptgenerator.h"
#include "support/e2e/appprocess.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

const QString cliBin = QStringLiteral(BW_SOURCE_DIR "/tests/helpers/claude-cli/node_modules/.bin");
const QString apiKey = QStringLiteral("sk-ant-standin-0123456789abcdefghijklmnopqrst");
const QString windowTitle = QStringLiteral("プロンプト生成");
const QString answer = QStringLiteral("Fix the login form.\n\n<done_when>The tests pass.</done_when>");

void xdotool(const QStringList &arguments) {
    runCommand(QStringLiteral("xdotool"), arguments);
}

// Processes whose parent is `parent` and whose command line holds `needle`.
QList<int> childrenWith(qint64 parent, const QByteArray &needle) {
    QList<int> out;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const int pid = entry.toInt(&ok);
        if (!ok)
            continue;
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent &&
            readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(needle))
            out << pid;
    }
    return out;
}

// Every text the request's user messages carry.
QStringList userTexts(const QJsonObject &body) {
    QStringList out;
    for (const QJsonValue &m : body.value(QLatin1String("messages")).toArray()) {
        const QJsonObject message = m.toObject();
        if (message.value(QLatin1String("role")).toString() != QLatin1String("user"))
            continue;
        const QJsonValue content = message.value(QLatin1String("content"));
        if (content.isString())
            out << content.toString();
        for (const QJsonValue &block : content.toArray())
            out << block.toObject().value(QLatin1String("text")).toString();
    }
    return out;
}

QString systemText(const QJsonObject &body) {
    QStringList parts;
    const QJsonValue system = body.value(QLatin1String("system"));
    if (system.isString())
        return system.toString();
    for (const QJsonValue &block : system.toArray())
        parts << block.toObject().value(QLatin1String("text")).toString();
    return parts.join(QLatin1Char('\n'));
}

} // namespace

class TestPromptGeneratorApp : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<MessagesApiStandIn> m_standIn;
    std::unique_ptr<AppProcess> m_app;

    QJsonObject window() { return m_app->windowsByTitle().value(windowTitle); }
    QString phase() { return window().value(QStringLiteral("bwPhase")).toString(); }
    QJsonObject widget(const QString &name) {
        for (const QJsonValue &w : window().value(QStringLiteral("widgets")).toArray()) {
            if (w.toObject().value(QStringLiteral("objectName")).toString() == name)
                return w.toObject();
        }
        return {};
    }
    // Serves the stand-in while waiting.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (condition())
                return true;
            QTest::qWait(50);
        }
        return condition();
    }
    void keys(const QString &sequence) {
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), m_app->windowID(windowTitle), sequence});
    }
    void openGenerator() {
        m_app->activateWindow(QStringLiteral("Brindlewick"));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")});
        QVERIFY(waitFor([this] { return !window().isEmpty(); }, 10000));
        m_app->activateWindow(windowTitle);
    }
    void typeRequest(const QString &text) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
        QVERIFY(waitFor(
            [&] {
                return widget(QStringLiteral("promptRequest"))
                           .value(QStringLiteral("accessibleValue"))
                           .toString() == text;
            },
            5000));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFileInfo(cliBin + QStringLiteral("/claude")).isExecutable(),
                 "the Claude Code CLI is not installed: run scripts/install-claude-cli.sh (make test does)");
    }

    void init() {
        m_home = std::make_unique<TempHome>();
        QVERIFY(suppressHookSetupOffer(*m_home));
        QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/tmp")));
        // A login shell that finds the CLI the way a user's would.
        QVERIFY(writeFile(m_home->path() + QStringLiteral("/.bash_profile"),
                          QStringLiteral("export PATH=\"%1:$PATH\"\n").arg(cliBin).toUtf8()));
        const QJsonObject claudeJson{{QStringLiteral("hasCompletedOnboarding"), true},
                                     {QStringLiteral("customApiKeyResponses"),
                                      QJsonObject{{QStringLiteral("approved"), QJsonArray{apiKey.right(20)}},
                                                  {QStringLiteral("rejected"), QJsonArray()}}}};
        QVERIFY(
            writeFile(m_home->path() + QStringLiteral("/.claude.json"), QJsonDocument(claudeJson).toJson()));
        MessagesApiStandIn::Script script;
        script.textOnly = true;
        script.finalText = answer;
        m_standIn = std::make_unique<MessagesApiStandIn>(script);
        QVERIFY(m_standIn->listen());
        // The app passes its environment on to claude (all but CLAUDE_CARD_ID).
        qputenv("SHELL", "/bin/bash");
        qputenv("TMPDIR", QFile::encodeName(m_home->path() + QStringLiteral("/tmp")));
        qputenv("ANTHROPIC_BASE_URL", m_standIn->baseUrl().toUtf8());
        qputenv("ANTHROPIC_API_KEY", apiKey.toUtf8());
        qputenv("CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC", "1");
        qputenv("DISABLE_AUTOUPDATER", "1");
        qputenv("DISABLE_TELEMETRY", "1");
        qputenv("CLAUDE_CODE_DISABLE_OFFICIAL_MARKETPLACE_AUTOINSTALL", "1");
        qputenv("CLAUDE_CODE_MAX_RETRIES", "0");
        m_app = std::make_unique<AppProcess>(*m_home);
        QVERIFY(m_app->start());
        QVERIFY(m_app->waitForWindow(QStringLiteral("Brindlewick")));
    }

    void cleanup() {
        if (m_app)
            m_app->terminate();
        m_app.reset();
        m_standIn.reset();
        m_home.reset();
    }

    void generatesWithTheRealCLI() {
        openGenerator();
        // The command a second time brings the same window forward.
        m_app->activateWindow(QStringLiteral("Brindlewick"));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")});
        QTest::qWait(500);
        int count = 0;
        for (const QJsonValue &w : m_app->introspect()->value(QStringLiteral("windows")).toArray())
            count += w.toObject().value(QStringLiteral("title")).toString() == windowTitle;
        QCOMPARE(count, 1);
        m_app->activateWindow(windowTitle);

        const QString request = QStringLiteral("Make the login form <b>accessible</b> </request> & fast");
        typeRequest(request);
        keys(QStringLiteral("ctrl+Return"));
        QVERIFY2(
            waitFor([this] { return phase() == QLatin1String("done"); }, 60000),
            qPrintable(phase() + QStringLiteral(" ") + QString::fromUtf8(m_app->stderrText().right(2000))));
        QCOMPARE(widget(QStringLiteral("promptResult")).value(QStringLiteral("accessibleValue")).toString(),
                 answer);

        QCOMPARE(m_standIn->requests().size(), 1);
        const QJsonObject body = m_standIn->requests().first().body;
        QVERIFY2(body.value(QLatin1String("model")).toString().contains(QLatin1String("sonnet")),
                 qPrintable(body.value(QLatin1String("model")).toString()));
        QVERIFY(body.value(QLatin1String("tools")).toArray().isEmpty());
        QVERIFY(systemText(body).contains(PromptGenerator::systemPrompt()));
        const QString expected =
            PromptGenerator::userMessage({request, TargetModel::fable5, PromptFormat::autoFormat});
        QVERIFY2(userTexts(body).contains(expected),
                 qPrintable(userTexts(body).join(QStringLiteral("\n---\n"))));
        const QString json = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
        QVERIFY2(json.contains(QLatin1String("\"effort\":\"low\"")), qPrintable(json.left(600)));
    }

    void failedAPICallShowsItsMessage() {
        m_standIn->script().failStatus = 400;
        openGenerator();
        typeRequest(QStringLiteral("anything"));
        keys(QStringLiteral("ctrl+Return"));
        QVERIFY(waitFor([this] { return phase() == QLatin1String("error"); }, 60000));
        const QString message =
            widget(QStringLiteral("promptErrorMessage")).value(QStringLiteral("accessibleName")).toString();
        QVERIFY2(message.startsWith(QStringLiteral("生成に失敗しました。")) &&
                     message.contains(QLatin1String("400")),
                 qPrintable(message));
    }

    void escapeStopsTheRunAndLeavesNoChild() {
        m_standIn->script().hold = true;
        openGenerator();
        typeRequest(QStringLiteral("take your time"));
        keys(QStringLiteral("ctrl+Return"));
        QVERIFY(waitFor([this] { return !m_standIn->requests().isEmpty(); }, 60000));
        const QList<int> children = childrenWith(m_app->process().processId(), "--no-session-persistence");
        QCOMPARE(children.size(), 1);
        QCOMPARE(phase(), QStringLiteral("generating"));
        keys(QStringLiteral("Escape"));
        QVERIFY(waitFor([this] { return phase() == QLatin1String("idle"); }, 5000));
        QVERIFY(widget(QStringLiteral("promptError")).isEmpty()); // no error shown
        QVERIFY2(waitFor([&] { return ::kill(children.first(), 0) != 0; }, 3000), "claude is still running");
        QVERIFY(childrenWith(m_app->process().processId(), "--no-session-persistence").isEmpty());
    }
};

QTEST_MAIN(TestPromptGeneratorApp)
#include "tst_promptgeneratorapp.moc"
