// The real Claude Code CLI in a session window's terminal, offline against the Messages API
// stand-in: it starts through the login shell (whose start-up file points it at the stand-in),
// shows its input line, takes a typed prompt, answers, and the window is saved as a PNG to look at.
#include "helpers/messagesapistandin.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appmodel.h"
#include "services/sessionprocessmanager.h"
#include "support/testsupport.h"
#include "views/sessionterminalview.h"
#include "views/sessionwindow.h"
#include "views/terminalpanesview.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {
const QString cliBin = QStringLiteral(BW_SOURCE_DIR "/tests/helpers/claude-cli/node_modules/.bin");
const QString apiKey = QStringLiteral("sk-ant-test-0000000000000000000000000000");

QString screenText(SessionTerminalView *view) {
    view->setSelectionStart(0, 0);
    view->setSelectionEnd(view->screenLinesCount() + view->historyLinesCount(), view->screenColumnsCount());
    const QString text = view->selectedText(true);
    view->setSelectionStart(0, 0);
    view->setSelectionEnd(0, 0);
    return text;
}
} // namespace

class TestClaudeTerminal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void realClaudeRunsInASessionWindow() {
        QVERIFY2(QFileInfo(cliBin + QStringLiteral("/claude")).isExecutable(),
                 "the Claude Code CLI is not installed: run scripts/install-claude-cli.sh");
        TempHome home;
        MessagesApiStandIn standIn;
        QVERIFY(standIn.listen());
        const QString cwd = home.path() + QStringLiteral("/work/demo");
        QVERIFY(QDir().mkpath(cwd));
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/tmp")));
        // What a user's start-up file would set; nothing reaches claude from this process otherwise.
        const QByteArray profile =
            "export PATH=\"" + QFile::encodeName(cliBin) +
            ":$PATH\"\n"
            "export ANTHROPIC_BASE_URL=" +
            standIn.baseUrl().toUtf8() +
            "\n"
            "export ANTHROPIC_API_KEY=" +
            apiKey.toUtf8() +
            "\n"
            "export TMPDIR=\"$HOME/tmp\"\n"
            "export CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC=1 DISABLE_AUTOUPDATER=1 DISABLE_TELEMETRY=1\n"
            "export CLAUDE_CODE_DISABLE_OFFICIAL_MARKETPLACE_AUTOINSTALL=1 CLAUDE_CODE_MAX_RETRIES=0\n";
        QVERIFY(writeFile(home.path() + QStringLiteral("/.bash_profile"), profile));
        const QJsonObject claudeJson{
            {QStringLiteral("hasCompletedOnboarding"), true},
            {QStringLiteral("theme"), QStringLiteral("dark")},
            {QStringLiteral("customApiKeyResponses"),
             QJsonObject{{QStringLiteral("approved"), QJsonArray{apiKey.right(20)}},
                         {QStringLiteral("rejected"), QJsonArray()}}},
            {QStringLiteral("projects"),
             QJsonObject{{cwd, QJsonObject{{QStringLiteral("hasTrustDialogAccepted"), true}}}}}};
        QVERIFY(writeFile(home.path() + QStringLiteral("/.claude.json"), QJsonDocument(claudeJson).toJson()));
        qputenv("SHELL", "/bin/bash");

        SessionTerminalView::installFactory();
        SessionProcessManager &pm = SessionProcessManager::shared();
        pm.applyMonospaceFont(QStringLiteral("DejaVu Sans Mono"), 11);
        auto made = ContainerFactory::make(true);
        QVERIFY(made);
        ModelContext &ctx = (*made)->mainContext();
        auto *session = ctx.insert(
            std::make_unique<Session>(QStringLiteral("Probe"), cwd, false, false, false, 0, nullptr));
        QVERIFY(ctx.save());
        AppModel appModel(nullptr);
        auto *window = new SessionWindow(session->id(), ctx, appModel, {});
        window->resize(1100, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *view = qobject_cast<SessionTerminalView *>(window->panes()->paneTerminal(session->id()));
        QVERIFY(view);
        // Its input line is up.
        QTRY_VERIFY_WITH_TIMEOUT(screenText(view).contains(QStringLiteral("? for shortcuts")) ||
                                     screenText(view).contains(QStringLiteral("Claude Code")),
                                 60000);
        QTest::qWait(1000);
        view->sendInput(QStringLiteral("Create the probe file please"));
        QTest::qWait(300);
        view->sendInput(QStringLiteral("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(screenText(view).contains(QStringLiteral("probe-created.txt exists now")),
                                 60000);
        QTest::qWait(800);
        const QString shot = QStringLiteral(BW_BINARY_DIR "/tests/claude-session-window.png");
        QVERIFY(window->grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
        QVERIFY(QFile::exists(cwd + QStringLiteral("/probe-created.txt")));
        pm.terminateAll();
        QVERIFY(pm.waitForTerminations(4000));
        delete window;
    }
};

QTEST_MAIN(TestClaudeTerminal)
#include "tst_claudeterminal.moc"
