#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenuBar;

namespace Brindlewick {

class SessionProcessManager;
class UpdateChecker;

// The application's commands. One set of actions is shared by the menu bars of every window, so
// each command and its shortcut work from any window.
class AppActions final : public QObject {
    Q_OBJECT
public:
    // The window and zoom commands act on the terminals of `processes`.
    explicit AppActions(SessionProcessManager &processes, QObject *parent = nullptr);

    QAction *showBoard = nullptr;      // Ctrl+Shift+B
    QAction *quickOpen = nullptr;      // Ctrl+Shift+O
    QAction *generatePrompt = nullptr; // Ctrl+Shift+P, opens the prompt generator
    QAction *nextAttention = nullptr;  // Ctrl+Shift+J: the session that has waited longest for the user
    QAction *preferences = nullptr;    // Ctrl+,
    QAction *quit = nullptr;           // Ctrl+Q
    QAction *about = nullptr;
    // Enabled while the update checker can check (see UpdateChecker::canCheckForUpdates).
    QAction *checkForUpdates = nullptr;
    QAction *arrangeSessions = nullptr; // Ctrl+Alt+G
    QAction *zoomIn = nullptr;          // Ctrl+= (also Ctrl++)
    QAction *zoomOut = nullptr;         // Ctrl+-
    QAction *zoomReset = nullptr;       // Ctrl+0
    QAction *find = nullptr;            // Ctrl+Shift+F
    QAction *findNext = nullptr;        // Ctrl+Shift+G
    QAction *findPrevious = nullptr;    // Ctrl+Shift+H
    QAction *splitRight = nullptr;      // Ctrl+Alt+R
    QAction *splitDown = nullptr;       // Ctrl+Alt+D

    // Gives a window the application's menu bar: a main window's own, or the top of a plain
    // window's layout.
    void installMenuBar(QWidget *window);
    // "アップデートを確認…" is enabled exactly while `checker` can check, now and after every change.
    void followUpdateChecker(UpdateChecker &checker);
    // The commands' shortcuts alone, for a window without a menu bar (the quick-open palette).
    void installShortcuts(QWidget *window);
    void retranslate();
    // The split commands work only while a session window is active.
    void updateSessionCommands();
};

} // namespace Brindlewick
