// The real Claude Code CLI in a session window's terminal, offline against the Messages API
// stand-in: it starts through the login shell (whose start-up file points it at the stand-in),
// shows its input line, takes a typed prompt, answers, and the window is saved as a PNG to look at.
// Its lines start with symbols, some of which (⏺, ⏵, ⎿) the terminal's own font lacks: the text
// after them must stay on the cell grid. Switching to the Files tab and back keeps that claude and
// its keyboard.
#include "helpers/messagesapistandin.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/settings/preferences.h"
#include "support/testsupport.h"
#include "views/common/segmentedpicker.h"
#include "views/files/filescontainer.h"
#include "views/files/filetreemodel.h"
#include "views/files/filetreeview.h"
#include "views/session/sessionheaderrow.h"
#include "views/session/sessionwindow.h"
#include "views/settings/fontsettings.h"
#include "views/terminal/sessionterminalview.h"
#include "views/terminal/terminalpanesview.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>

#include <csignal>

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
QString screenLine(SessionTerminalView *view, int row) {
    view->setSelectionStart(row, 0);
    view->setSelectionEnd(row, view->screenColumnsCount());
    const QString text = view->selectedText(false);
    view->setSelectionStart(0, 0);
    view->setSelectionEnd(0, 0);
    return text;
}

// For every screen line that starts with a symbol (the reply marker ⏺ or ●, the prompt's ❯, the
// mode line's ⏵⏵, the spinner's ✻): each cell after the symbol has ink exactly when it
// holds a visible character, and every word starts within the first half of its cell. A symbol
// drawn from a font of another width shifts the rest of the line off its cells. Returns the
// lines it checked; a failure names the line and the cell.
QStringList checkReplyLines(SessionTerminalView *view, const QImage &image, QString *failure) {
    const QFont font = view->getTerminalFont();
    const QFontMetrics metrics(font);
    const int cell = metrics.horizontalAdvance(QLatin1Char('M'));
    const int line = metrics.height();
    const int margin = view->getMargin();
    // The commonest colour is the terminal's background.
    QHash<QRgb, int> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ++colours[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > colours.value(background))
            background = it.key();
    auto inkIn = [&](int x0, int x1, int y0) {
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            for (int y = y0; y < std::min(image.height(), y0 + line); ++y)
                if (qGray(image.pixel(x, y)) > qGray(background) + 60)
                    return x;
        return -1;
    };
    QStringList checked;
    for (int row = 0; row < view->screenLinesCount(); ++row) {
        const QString text = screenLine(view, row);
        int symbol = 0;
        while (symbol < text.size() && text.at(symbol) == QLatin1Char(' '))
            ++symbol;
        if (symbol == text.size() || text.at(symbol).unicode() < 0x2190 || text.at(symbol).unicode() > 0x2BFF)
            continue;
        checked << text.trimmed();
        const int y = margin + row * line;
        for (int c = symbol + 1; c < text.size(); ++c) {
            const ushort u = text.at(c).unicode();
            if (u >= 0x2190 && u <= 0x2BFF)
                continue; // symbols are not judged, the text after them is
            if (u >= 0x80 || u < 0x20)
                break; // only the ASCII text after the symbols is judged
            const int x = margin + c * cell;
            const bool visible = u != ' ';
            // A cell's own ink, away from its edges where neighbours' antialiasing may fall.
            const int inside = inkIn(x + 1, x + cell - 1, y);
            if (visible != (inside >= 0) && !(visible && QStringLiteral(".,'-_`").contains(text.at(c)))) {
                *failure =
                    QStringLiteral("line %1 cell %2 ('%3'): %4")
                        .arg(row)
                        .arg(c)
                        .arg(text.at(c))
                        .arg(visible ? QStringLiteral("no ink") : QStringLiteral("ink in a blank cell")) +
                    QStringLiteral(" (cell %1x%2 px at %3,%4)").arg(cell).arg(line).arg(x).arg(y);
                return checked;
            }
            const bool wordStart = visible && (c == 0 || text.at(c - 1) == QLatin1Char(' '));
            if (wordStart &&
                QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").contains(text.at(c))) {
                const int first = inkIn(x - cell, x + cell, y);
                if (first < x || first > x + cell / 2) {
                    *failure = QStringLiteral("line %1: the word at cell %2 starts at x %3, its cell at %4")
                                   .arg(row)
                                   .arg(c)
                                   .arg(first)
                                   .arg(x);
                    return checked;
                }
            }
        }
    }
    return checked;
}
} // namespace

class TestClaudeTerminal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void realClaudeRunsInASessionWindow() {
        QVERIFY2(QFileInfo(cliBin + QStringLiteral("/claude")).isExecutable(),
                 "the Claude Code CLI is not installed: run scripts/install-claude-cli.sh");
        TempHome home;
        // The reply also carries the symbols the CLI prints in other places (its own reply marker
        // is ● here), on a line of their own.
        MessagesApiStandIn::Script script;
        script.finalText =
            QStringLiteral("Done: probe-created.txt exists now.\n\n"
                           "\u23FA Hello \u23BF world \u2714 \u276F abc \u23F5 def \u29C9 ghi");
        MessagesApiStandIn standIn(script);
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

        auto made = ContainerFactory::make(true);
        QVERIFY(made);
        ModelContext &ctx = (*made)->mainContext();
        SessionProcessManager pm(ctx);
        pm.setTerminalFactory(SessionTerminalView::factory());
        // The user's default: no family stored, so the system's fixed-pitch font.
        Preferences::setValue(QStringLiteral("font.monospace.size"), 11);
        FontSettings::applyMonospaceToTerminals(pm);
        auto *session = ctx.insert(
            std::make_unique<Session>(QStringLiteral("Probe"), cwd, false, false, false, 0, nullptr));
        QVERIFY(ctx.save());
        AppModel appModel(nullptr);
        auto *window = new SessionWindow(session->id(), QString(), ctx, appModel, pm, {}, {});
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

        QVERIFY(QFontInfo(view->getTerminalFont()).fixedPitch());
        const QImage display = view->display()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString displayShot = QStringLiteral(BW_BINARY_DIR "/tests/claude-reply-lines.png");
        QVERIFY(display.save(displayShot));
        QString failure;
        const QStringList checked = checkReplyLines(view, display, &failure);
        qInfo("reply lines checked: %s", qPrintable(checked.join(QStringLiteral(" | "))));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!checked.isEmpty());
        QVERIFY(std::any_of(checked.begin(), checked.end(),
                            [](const QString &l) { return l.contains(QStringLiteral("exists now")); }));
        QVERIFY(std::any_of(checked.begin(), checked.end(), [](const QString &l) {
            return l.startsWith(QChar(0x23FA)) && l.contains(QStringLiteral("\u23BF world"));
        }));

        // The Files tab beside the running claude shows what it made; coming back leaves the same
        // claude process with the keyboard in its terminal, and typing reaches it.
        const qint64 pid = view->processID();
        QVERIFY(pid > 0);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->headerRow()->picker()->segment(1)->click();
        FilesContainer *files = window->filesContainer();
        QVERIFY(files);
        QTRY_VERIFY(files->isVisible());
        const auto listed = [files] {
            QStringList names;
            for (int row = 0; row < files->tree()->model()->rowCount(); ++row)
                names << files->tree()->model()->index(row, 0).data().toString();
            return names;
        };
        QTRY_VERIFY2(listed().contains(QStringLiteral("probe-created.txt")),
                     qPrintable(listed().join(QLatin1Char(' '))));
        window->headerRow()->picker()->segment(0)->click();
        QTRY_VERIFY(view->hasKeyboardFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed after files"));
        QTRY_VERIFY_WITH_TIMEOUT(screenText(view).contains(QStringLiteral("typed after files")), 10000);
        QCOMPARE(view->processID(), pid);
        QCOMPARE(::kill(pid_t(pid), 0), 0);
        QCOMPARE(window->filesContainer(), files);

        pm.terminateAll();
        QVERIFY(pm.waitForTerminations(4000));
        delete window;
    }
};

QTEST_MAIN(TestClaudeTerminal)
#include "tst_claudeterminal.moc"
