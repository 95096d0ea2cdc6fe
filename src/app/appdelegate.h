#pragma once

#include "base/result.h"
#include "persistence/windowstatestore.h"
#include "platform/instancerequest.h"
#include "platform/singleinstance.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>

namespace Brindlewick {

class AboutWindow;
class AppActions;
class AppModel;
class AppServices;
class AppearanceFollower;
class LiveCardNotifier;
class LocalizationManager;
class MainWindow;
class ModelContainer;
class PreferencesWindow;
class ProjectQuickOpenWindow;
class PromptGeneratorWindow;
class SessionWindow;
class UpdateCheckDialog;

// Lives for the whole run: the application state, the interface language, the store, and the
// windows that exist once. Runs the launch and quit steps. GUI thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // Creates the application state, the language manager and then the store; a store that
    // cannot be opened is an error (the caller reports it and stops).
    static Result<std::unique_ptr<AppDelegate>> create();
    ~AppDelegate() override;

    ModelContainer &container() const { return *m_container; }
    AppModel &appModel() const { return *m_appModel; }
    LocalizationManager &localizationManager() const { return *m_localization; }
    AppActions &actions() const { return *m_actions; }

    // Set once quitting is confirmed; closing a session window then asks nothing.
    bool isTerminating() const;
    void setTerminating(bool value);

    void didFinishLaunching();
    // Every request to quit asks first; true when the user confirmed.
    bool requestQuit();
    void willTerminate();

    MainWindow &showMainWindow();
    // At launch: the main window where it was at the last quit; it stays hidden when it was
    // hidden then and session windows come back.
    void openMainWindowAtLaunch();
    // The session's window: brought forward when it is open, otherwise opened (at `placement`
    // when one is given) with `initialInput` typed into the claude terminal it starts.
    SessionWindow &openSessionWindow(const QUuid &sessionID, const QString &initialInput = {},
                                     const std::optional<RememberedWindow> &placement = std::nullopt);
    void showPreferences();
    // The one About window, brought forward when it is open.
    void showAbout();
    // The quick-open palette; one for the whole run, shown afresh each time.
    void showQuickOpen();
    // Asks the update checker and shows its window.
    void checkForUpdates();
    // The one prompt generator window: brought forward when it is open, otherwise opened.
    PromptGeneratorWindow &openPromptGenerator();
    // Brings forward the session that has waited longest in attention, the next one on each call.
    void showNextAttention();
    // A click on a notification: the session's window if it is open, else the application.
    void handleNotificationClick(const QString &sessionIDText);
    // Answers a request from a second launch (or a test) on the single-instance socket; unknown
    // requests are ignored.
    void handleInstanceRequest(const QByteArray &line, const SingleInstance::Reply &reply);
    // Carries out what a command line asked for: bring the app forward, show a folder's project or
    // start a session there. `reply` gets "ok" or "error: " and a description.
    void handleRequest(const InstanceRequest &request, const SingleInstance::Reply &reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppDelegate() = default;
    void runHookSetupCheck();
    // Whether a window other than `closing` is open that keeps the app running when `closing`
    // goes: the main window, a session window, the preferences or any other normal window.
    bool otherWindowOpen(const QWidget *closing) const;
    // Registers `path`'s project (by its repository root) and hands its id, or why there is none,
    // to `done` on the GUI thread.
    void registerFolder(const QString &path, std::function<void(const Result<QUuid> &project)> done);
    MainWindow &ensureMainWindow();
    void applyTerminalAppearance();
    // The windows open at quit, for the next launch to reopen (session records stay for a resume).
    void rememberWindows() const;
    void reopenSessionWindows();
    // Puts a new session window that has no remembered place one title-bar height right of and
    // below the last one opened (the first one: of the main window), so that it hides neither.
    void cascadeSessionWindow(SessionWindow &window) const;
    std::unique_ptr<AppModel> m_appModel;
    LiveCardNotifier *m_notifier = nullptr; // owned by m_appModel
    std::unique_ptr<LocalizationManager> m_localization;
    std::unique_ptr<ModelContainer> m_container;
    // After the store (it refers to it), before everything that refers to the services.
    std::unique_ptr<AppServices> m_services;
    // Installs a dark or light palette when the desktop's preference and the platform's disagree.
    std::unique_ptr<AppearanceFollower> m_appearance;
    std::unique_ptr<AppActions> m_actions;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<PreferencesWindow> m_preferences;
    std::unique_ptr<ProjectQuickOpenWindow> m_quickOpen;
    QPointer<UpdateCheckDialog> m_updateDialog;
    QPointer<AboutWindow> m_about;
    // The hook-setup offer waits for the main window to be on screen.
    bool m_hookSetupChecked = false;
    bool m_unknownRequestLogged = false;
    QHash<QUuid, QPointer<SessionWindow>> m_sessionWindows;
    QPointer<PromptGeneratorWindow> m_promptGenerator;
    // The session window opened last, where the next new one cascades from.
    QPointer<SessionWindow> m_lastSessionWindow;
    // The window in front when a quit was asked for, before the confirmation took the focus.
    QPointer<QWidget> m_frontWindowAtQuit;
    // What the last quit left open; only sessions that are still in the store.
    WindowState m_launchWindows;
    bool m_terminated = false;
};

} // namespace Brindlewick
