// `claude mcp list` with the pinned, real Claude Code CLI, offline: a login shell whose start-up
// file points the CLI at the Messages API stand-in on 127.0.0.1 (as a user's profile would set
// its variables), a project whose .mcp.json names one stdio server that does not exist, approved
// in ~/.claude.json. The query must give that one server with its failed status.
#include "helpers/messagesapistandin.h"
#include "services/workspace/referencescanner.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QtConcurrent>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {
const QString cliBin = QStringLiteral(BW_SOURCE_DIR "/tests/helpers/claude-cli/node_modules/.bin");
const QString apiKey = QStringLiteral("sk-ant-test-0000000000000000000000000000");
} // namespace

class TestMCPListClaude : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void realCLIReportsTheMissingServer() {
        QVERIFY2(QFileInfo(cliBin + QStringLiteral("/claude")).isExecutable(),
                 "the Claude Code CLI is not installed: run scripts/install-claude-cli.sh");
        TempHome home;
        MessagesApiStandIn standIn;
        QVERIFY(standIn.listen());
        const QString project = home.path() + QStringLiteral("/work/demo");
        QVERIFY(QDir().mkpath(project));
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/tmp")));
        const QByteArray profile = "export PATH=\"" + QFile::encodeName(cliBin) + ":$PATH\"\n" +
                                   "export ANTHROPIC_BASE_URL=" + standIn.baseUrl().toUtf8() + "\n" +
                                   "export ANTHROPIC_API_KEY=" + apiKey.toUtf8() + "\n" +
                                   "export TMPDIR=\"$HOME/tmp\"\n"
                                   "export CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC=1 DISABLE_AUTOUPDATER=1 "
                                   "DISABLE_TELEMETRY=1\n"
                                   "export CLAUDE_CODE_DISABLE_OFFICIAL_MARKETPLACE_AUTOINSTALL=1\n";
        QVERIFY(writeFile(home.path() + QStringLiteral("/.bash_profile"), profile));
        const QJsonObject mcp{
            {QStringLiteral("mcpServers"),
             QJsonObject{{QStringLiteral("ghost"),
                          QJsonObject{{QStringLiteral("command"), QStringLiteral("/nonexistent/ghost-mcp")},
                                      {QStringLiteral("args"), QJsonArray{QStringLiteral("--x")}}}}}}};
        QVERIFY(writeFile(project + QStringLiteral("/.mcp.json"), QJsonDocument(mcp).toJson()));
        const QJsonObject claudeJson{
            {QStringLiteral("hasCompletedOnboarding"), true},
            {QStringLiteral("customApiKeyResponses"),
             QJsonObject{{QStringLiteral("approved"), QJsonArray{apiKey.right(20)}},
                         {QStringLiteral("rejected"), QJsonArray()}}},
            {QStringLiteral("projects"),
             QJsonObject{{project, QJsonObject{{QStringLiteral("hasTrustDialogAccepted"), true},
                                               {QStringLiteral("enabledMcpjsonServers"),
                                                QJsonArray{QStringLiteral("ghost")}}}}}}};
        QVERIFY(writeFile(home.path() + QStringLiteral("/.claude.json"), QJsonDocument(claudeJson).toJson()));
        qputenv("SHELL", "/bin/bash");

        // The query blocks its thread; the stand-in answers on this one meanwhile.
        QFuture<MCPListResult> future = QtConcurrent::run([project] {
            ReferenceScanner::MCPQueryOptions options;
            options.deadline = std::chrono::milliseconds(90000);
            return ReferenceScanner::queryMCP(project, options);
        });
        QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 100000);
        const MCPListResult result = future.result();
        QVERIFY(result.isOK());
        QCOMPARE(result.servers->size(), 1);
        QCOMPARE(result.servers->first().name, QStringLiteral("ghost"));
        QVERIFY2(result.servers->first().status.value_or(QString()).startsWith(
                     QStringLiteral("✘ Failed to connect")),
                 qPrintable(result.servers->first().status.value_or(QStringLiteral("<none>"))));
    }
};

QTEST_GUILESS_MAIN(TestMCPListClaude)
#include "tst_mcplistclaude.moc"
