#pragma once

#include "persistence/windowstatestore.h"
#include "platform/desktopappearance.h"
#include "platform/updatechecker.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeprovisioner.h"
#include "services/hooks/hookhttpserver.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "services/hooks/hooksilencewatch.h"
#include "services/hooks/tokenstore.h"
#include "services/prompts/claudeclibackend.h"
#include "services/prompts/claudepathcache.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/sessionstarter.h"
#include "services/sessions/workingsessionrelease.h"
#include "views/board/relativeactivityclock.h"
#include "views/main/mainwindow.h"

#include <QObject>

#include <functional>

namespace Brindlewick {

class AppModel;
class ModelContext;

// The services that live for the whole run: the hook server with its token store, the terminal
// processes, starting sessions and their teardown with the worktree clean-up, git, worktree
// creation, the hook settings, the remembered windows and the clock of the activity badges. The application
// delegate builds one and hands each service by reference to the windows and views that use it; nothing looks
// them up globally. Also knows whether the application is quitting. GUI thread.
class AppServices final : public QObject {
    Q_OBJECT
public:
    // `context` is the store the sessions live in and `appModel` the application's state; both must
    // outlive this object.
    AppServices(ModelContext &context, AppModel &appModel, QObject *parent = nullptr);
    ~AppServices() override;

    HookHTTPServer &hookServer() { return m_hookServer; }
    SessionProcessManager &processes() { return m_processes; }
    SessionLifecycle &lifecycle() { return m_lifecycle; }
    const SessionStarter &starter() const { return m_starter; }
    RelativeActivityClock &activityClock() { return m_activityClock; }
    WorkingSessionRelease &workingRelease() { return m_workingRelease; }
    const GitService &git() const { return m_git; }
    const WorktreeProvisioner &provisioner() const { return m_provisioner; }
    const TokenStore &tokenStore() const { return m_tokenStore; }
    const HookSettingsInstaller &hookSettings() const { return m_hookSettings; }
    const WindowStateStore &windowState() const { return m_windowState; }
    // Reads the release feed whose address is fixed at build time (none by default).
    UpdateChecker &updateChecker() { return m_updateChecker; }
    // Runs `claude -p` for the prompt generator; the path of claude is looked up once per run.
    PromptGenerationBackend &promptBackend() { return m_promptBackend; }
    // The desktop's light or dark preference from the settings portal.
    DesktopAppearance &desktopAppearance() { return m_desktopAppearance; }
    // What the main window's views use.
    MainWindow::Services mainWindowServices();

    // Set once quitting is confirmed; closing a session window then asks nothing and keeps the
    // session's record, and a worktree clean-up still pending does nothing.
    bool isTerminating() const { return m_terminating; }
    void setTerminating(bool value) { m_terminating = value; }
    // The same answer for those that only need to ask.
    std::function<bool()> terminatingCheck() const;

private:
    bool m_terminating = false;
    const TokenStore m_tokenStore;
    HookHTTPServer m_hookServer;
    const GitService m_git;
    const WorktreeProvisioner m_provisioner;
    const HookSettingsInstaller m_hookSettings;
    const WindowStateStore m_windowState;
    SessionProcessManager m_processes;
    SessionLifecycle m_lifecycle;
    const SessionStarter m_starter;
    RelativeActivityClock m_activityClock;
    UpdateChecker m_updateChecker;
    ClaudePathCache m_claudePath;
    ClaudeCLIBackend m_promptBackend{m_claudePath};
    WorkingSessionRelease m_workingRelease;
    HookSilenceWatch m_hookSilence;
    DesktopAppearance m_desktopAppearance;
};

} // namespace Brindlewick
