/*
 * Constructs the services that last the whole run, each from ones already built: the hook server
 * from the token store, the session lifecycle from the process manager, the starter from git and
 * the worktree provisioner. Members initialise in their declaration order in the header, which
 * this list follows, so a service may only be handed members declared above it. The worktree
 * clean-up and terminatingCheck read the quitting flag through `this`, so they see its value at
 * the moment they run.
 */
#include "app/appservices.h"

#include "base/appidentity.h"
#include "persistence/appsupportpaths.h"
#include "services/git/worktreecleanup.h"
#include "views/session/worktreecleanupdialogs.h"
#include "views/terminal/sessionterminalview.h"

namespace Brindlewick {

AppServices::AppServices(ModelContext &context, AppModel &appModel, QObject *parent)
    : QObject(parent)
    , m_tokenStore(TokenStore::standard())
    , m_hookServer(m_tokenStore)
    , m_git(&GitService::runProcess)
    , m_provisioner(WorktreeProvisioner::onDisk())
    , m_hookSettings(HookSettingsInstaller::standard())
    , m_windowState(WindowStateStore::standard())
    , m_processes(context)
    // A deleted session's worktree goes only after the user agrees when it may hold work.
    , m_lifecycle(context, m_processes,
                  [this](const QString &root, const QString &path) {
                      // Runs each time the lifecycle asks to remove a deleted session's worktree,
                      // with the dialog prompt, the quitting check and this object passed in.
                      WorktreeCleanup::run(
                          root, path,
                          // A copy: git runs on a background task that may outlive this object at quit.
                          [git = m_git](const QStringList &arguments, const QString &folder) {
                              const GitRunResult r = git.run(arguments, folder);
                              // Of git's result only the exit code and the output reach the
                              // clean-up.
                              return WorktreeCleanup::GitResult{r.exitCode, r.output};
                          },
                          WorktreeCleanupDialogs::prompt(), terminatingCheck(), this);
                  })
    , m_starter(context, m_git, m_provisioner, AppSupportPaths::worktreesRoot())
    , m_updateChecker(QUrl(QStringLiteral(BW_UPDATE_FEED_URL)), applicationIdentifier(),
                      QStringLiteral(BW_APP_VERSION))
    , m_workingRelease(context, m_processes, appModel)
    , m_hookSilence(m_processes, appModel) {
    // Set in the body, once every member exists; the process manager uses this factory to make
    // session terminal views.
    m_processes.setTerminalFactory(SessionTerminalView::factory());
}

AppServices::~AppServices() = default;

MainWindow::Services AppServices::mainWindowServices() {
    return {m_processes, m_lifecycle, m_starter, m_git, m_activityClock};
}

std::function<bool()> AppServices::terminatingCheck() const {
    // Captures `this` rather than the flag's value, so each call answers with m_terminating as it
    // is at that time.
    return [this] { return m_terminating; };
}

} // namespace Brindlewick
