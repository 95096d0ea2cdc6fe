/*
 * Owns the application's shared actions, with their shortcuts and texts, and installs them into
 * windows as a menu bar and as window shortcuts. Some actions are connected here, to the session
 * process manager, to the terminal holding keyboard focus or to the active session window; the
 * rest are exposed for other code to connect. The split commands are enabled only while a session
 * window is active, and this is re-checked on every focus change. Update checking stays disabled
 * until followUpdateChecker ties it to an UpdateChecker.
 */
#include "views/main/appactions.h"

#include "base/localization.h"
#include "platform/updatechecker.h"
#include "services/sessions/sessionprocessmanager.h"
#include "views/session/sessionwindow.h"
#include "views/settings/fontsettings.h"
#include "views/terminal/sessionterminalview.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

namespace Brindlewick {

namespace {

// A menu bar that re-reads its texts when the interface language changes.
class AppMenuBar final : public QMenuBar {
public:
    // Menus are created with empty titles that retranslate then fills. The same action objects are
    // added to every window's bar.
    AppMenuBar(AppActions &actions, QWidget *parent)
        : QMenuBar(parent)
        , m_actions(actions) {
        setObjectName(QStringLiteral("appMenuBar"));
        m_file = addMenu(QString());
        m_file->addAction(actions.preferences);
        m_file->addSeparator();
        m_file->addAction(actions.quit);
        m_view = addMenu(QString());
        m_view->addAction(actions.showBoard);
        m_view->addAction(actions.quickOpen);
        m_view->addAction(actions.generatePrompt);
        m_view->addAction(actions.nextAttention);
        m_window = addMenu(QString());
        m_window->addAction(actions.arrangeSessions);
        m_terminal = addMenu(QString());
        m_terminal->addAction(actions.zoomIn);
        m_terminal->addAction(actions.zoomOut);
        m_terminal->addAction(actions.zoomReset);
        m_terminal->addSeparator();
        m_terminal->addAction(actions.find);
        m_terminal->addAction(actions.findNext);
        m_terminal->addAction(actions.findPrevious);
        m_terminal->addSeparator();
        m_terminal->addAction(actions.splitRight);
        m_terminal->addAction(actions.splitDown);
        m_help = addMenu(QString());
        m_help->addAction(actions.about);
        m_help->addAction(actions.checkForUpdates);
        retranslate();
    }

protected:
    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::LanguageChange) {
            // The actions are shared, so each bar's language change retranslates them too: the
            // action texts first, then the menu titles.
            m_actions.retranslate();
            retranslate();
        }
        QMenuBar::changeEvent(event);
    }

private:
    void retranslate() {
        m_file->setTitle(L("ファイル"));
        m_view->setTitle(L("表示"));
        m_window->setTitle(L("ウインドウ"));
        m_terminal->setTitle(L("ターミナル"));
        m_help->setTitle(L("ヘルプ"));
        // Hides the window menu's entry in the bar whenever that menu holds no actions.
        m_window->menuAction()->setVisible(!m_window->actions().isEmpty());
    }

    AppActions &m_actions;
    QMenu *m_file;
    QMenu *m_view;
    QMenu *m_window;
    QMenu *m_terminal;
    QMenu *m_help;
};

} // namespace

// Every action is parented to this object and shared by all windows. processes is captured by
// reference in the lambdas below, so it has to outlive this object.
AppActions::AppActions(SessionProcessManager &processes, QObject *parent)
    : QObject(parent) {
    showBoard = new QAction(this);
    showBoard->setObjectName(QStringLiteral("showBoard"));
    showBoard->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    preferences = new QAction(this);
    preferences->setObjectName(QStringLiteral("preferences"));
    preferences->setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
    // Menu roles let platforms with an application menu move preferences, quit and about into it.
    preferences->setMenuRole(QAction::PreferencesRole);
    quit = new QAction(this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    quit->setMenuRole(QAction::QuitRole);
    about = new QAction(this);
    about->setObjectName(QStringLiteral("about"));
    about->setMenuRole(QAction::AboutRole);
    checkForUpdates = new QAction(this);
    checkForUpdates->setObjectName(QStringLiteral("checkForUpdates"));
    checkForUpdates->setMenuRole(QAction::ApplicationSpecificRole);
    // Stays disabled until followUpdateChecker connects it to a checker.
    checkForUpdates->setEnabled(false);
    // Creates an action with an object name and a single shortcut.
    auto make = [this](const char *name, const char *keys) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(QLatin1String(keys)));
        return action;
    };
    quickOpen = make("quickOpen", "Ctrl+Shift+O");
    generatePrompt = make("generatePrompt", "Ctrl+Shift+P");
    arrangeSessions = make("arrangeSessions", "Ctrl+Alt+G");
    // zoomIn's single shortcut from make is replaced just below by a list of two.
    zoomIn = make("zoomIn", "Ctrl+=");
    // "+" needs Shift on most keyboards; the key then arrives as Ctrl+Shift++, which Ctrl++ matches.
    zoomIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl+=")), QKeySequence(QStringLiteral("Ctrl++"))});
    zoomOut = make("zoomOut", "Ctrl+-");
    zoomReset = make("zoomReset", "Ctrl+0");
    find = make("find", "Ctrl+Shift+F");
    findNext = make("findNext", "Ctrl+Shift+G");
    findPrevious = make("findPrevious", "Ctrl+Shift+H");
    splitRight = make("splitRight", "Ctrl+Alt+R");
    splitDown = make("splitDown", "Ctrl+Alt+D");
    nextAttention = make("nextAttention", "Ctrl+Shift+J");
    connect(arrangeSessions, &QAction::triggered, this, [&processes] { processes.arrangeWindowsInGrid(); });
    connect(zoomIn, &QAction::triggered, this, [&processes] { FontSettings::zoomMonospace(1, processes); });
    connect(zoomOut, &QAction::triggered, this, [&processes] { FontSettings::zoomMonospace(-1, processes); });
    connect(zoomReset, &QAction::triggered, this,
            [&processes] { FontSettings::resetMonospaceSize(processes); });
    // The terminal with keyboard focus handles the find commands.
    auto focusedTerminal = []() -> SessionTerminalView * {
        // Walks up from the focused widget, so focus in a child of a terminal still finds that
        // terminal. With no terminal in the chain, the find commands do nothing.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (auto *terminal = qobject_cast<SessionTerminalView *>(w))
                return terminal;
        }
        return nullptr;
    };
    connect(find, &QAction::triggered, this, [focusedTerminal] {
        if (SessionTerminalView *t = focusedTerminal())
            t->showFind();
    });
    connect(findNext, &QAction::triggered, this, [focusedTerminal] {
        if (SessionTerminalView *t = focusedTerminal())
            t->findNext();
    });
    connect(findPrevious, &QAction::triggered, this, [focusedTerminal] {
        if (SessionTerminalView *t = focusedTerminal())
            t->findPrevious();
    });
    // The split commands act only when the active window is a SessionWindow; true splits right and
    // false splits down.
    auto activeSessionWindow = [] { return qobject_cast<SessionWindow *>(QApplication::activeWindow()); };
    connect(splitRight, &QAction::triggered, this, [activeSessionWindow] {
        if (SessionWindow *w = activeSessionWindow())
            w->splitFocusedPane(true);
    });
    connect(splitDown, &QAction::triggered, this, [activeSessionWindow] {
        if (SessionWindow *w = activeSessionWindow())
            w->splitFocusedPane(false);
    });
    // Without an application object, no focus tracking is set up and the split state keeps the
    // value it got at construction.
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, &AppActions::updateSessionCommands);
    updateSessionCommands();
    retranslate();
}

void AppActions::updateSessionCommands() {
    const bool session = qobject_cast<SessionWindow *>(QApplication::activeWindow()) != nullptr;
    splitRight->setEnabled(session);
    splitDown->setEnabled(session);
}

void AppActions::retranslate() {
    showBoard->setText(L("ボードを表示"));
    quickOpen->setText(L("プロジェクトをすばやく開く…"));
    generatePrompt->setText(L("プロンプトを生成…"));
    checkForUpdates->setText(L("アップデートを確認…"));
    nextAttention->setText(L("次の要確認セッションへ"));
    preferences->setText(L("設定…"));
    quit->setText(L("Brindlewick を終了"));
    about->setText(L("Brindlewick について"));
    arrangeSessions->setText(L("セッションを格子状に整列"));
    zoomIn->setText(L("文字を拡大"));
    zoomOut->setText(L("文字を縮小"));
    zoomReset->setText(L("文字サイズをリセット"));
    find->setText(L("検索…"));
    findNext->setText(L("次を検索"));
    findPrevious->setText(L("前を検索"));
    splitRight->setText(L("ターミナルを左右に分割"));
    splitDown->setText(L("ターミナルを上下に分割"));
}

void AppActions::followUpdateChecker(UpdateChecker &checker) {
    // Sets the current state, then follows the checker's signal. The action is the receiver, so
    // the connection ends when the action does.
    checkForUpdates->setEnabled(checker.canCheckForUpdates());
    connect(&checker, &UpdateChecker::canCheckForUpdatesChanged, checkForUpdates, &QAction::setEnabled);
}

// The bar is parented to the window. A QMainWindow takes it as its menu bar, and other windows
// with a layout get it above that layout. A window with neither keeps the bar only as a child.
// Shortcuts are installed in every case.
void AppActions::installMenuBar(QWidget *window) {
    auto *bar = new AppMenuBar(*this, window);
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->setMenuBar(bar);
    else if (window->layout())
        window->layout()->setMenuBar(bar);
    installShortcuts(window);
}

void AppActions::installShortcuts(QWidget *window) {
    // Shortcuts of a shared action work in every window that holds it.
    for (QAction *action :
         {showBoard, quickOpen, generatePrompt, nextAttention, preferences, quit, arrangeSessions, zoomIn,
          zoomOut, zoomReset, find, findNext, findPrevious, splitRight, splitDown})
        window->addAction(action);
}

} // namespace Brindlewick
