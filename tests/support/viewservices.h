#pragma once

// The long-lived services that the application builds once and hands to its views, built here for
// one test: a process manager (no terminal factory: a test that wants real terminals sets
// SessionTerminalView's), a teardown without worktree clean-up, a starter with worktrees in the
// data folder, the application's git and an activity clock. Header-only: only the view tests
// include it, which link the views.

#include "persistence/appsupportpaths.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeprovisioner.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/sessionstarter.h"
#include "views/board/relativeactivityclock.h"
#include "views/main/mainwindow.h"

namespace BrindlewickTest {

struct ViewServices {
    explicit ViewServices(Brindlewick::ModelContext &context)
        : processes(context)
        , lifecycle(context, processes, {})
        , starter(context, git, Brindlewick::WorktreeProvisioner::onDisk(),
                  Brindlewick::AppSupportPaths::worktreesRoot()) {}

    Brindlewick::MainWindow::Services mainWindow() { return {processes, lifecycle, starter, git, clock}; }

    Brindlewick::SessionProcessManager processes;
    Brindlewick::SessionLifecycle lifecycle;
    const Brindlewick::GitService git{&Brindlewick::GitService::runProcess};
    const Brindlewick::SessionStarter starter;
    Brindlewick::RelativeActivityClock clock;
};

} // namespace BrindlewickTest
