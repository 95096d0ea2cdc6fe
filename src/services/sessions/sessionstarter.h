#pragma once

// Starting a project's new session: a plain one in the project's folder, or one in a worktree of its
// own on a new branch. The worktree is made on a background task; the record is written on the GUI
// thread. A worktree whose session cannot be saved is removed again. GUI thread.

#include "base/result.h"
#include "services/git/gitservice.h"
#include "services/git/worktreeprovisioner.h"
#include "services/sessions/sessionlauncher.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class QObject;

namespace Brindlewick {

class ModelContext;

// Why a start made no session; the description is user-facing and localised.
struct SessionStartError {
    enum class Kind {
        worktreeFailed,            // the worktree could not be made (see `worktree`)
        saveFailed,                // the record could not be saved
        saveFailedWorktreeRemoved, // the same, after the worktree was made; it was removed again
    };
    Kind kind;
    std::optional<WorktreeProvisionError> worktree;
    QString description() const;
    bool operator==(const SessionStartError &) const = default;
};

class SessionStarter {
public:
    struct Request {
        QUuid projectID;
        bool inWorktree = false;
        SessionLauncher::Options options;
    };
    using Started = Result<QUuid, SessionStartError>;
    using Done = std::function<void(const Started &started)>;

    // Worktrees go below `worktreesRoot` (one folder per project), made with `provisioner` and `git`.
    SessionStarter(ModelContext &context, const GitService &git, const WorktreeProvisioner &provisioner,
                   QString worktreesRoot);

    // Creates the session and hands its id, or why there is none, to `done`: at once for a plain
    // session, after the worktree is made for one in a worktree. `done` runs on the GUI thread and
    // only while `requester` exists.
    void start(const Request &request, QObject *requester, Done done) const;

private:
    ModelContext &m_context;
    GitService m_git;
    WorktreeProvisioner m_provisioner;
    QString m_worktreesRoot;
};

} // namespace Brindlewick
