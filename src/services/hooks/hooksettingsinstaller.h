#pragma once

// Installs Brindlewick's hook entries into Claude Code's user settings (~/.claude/settings.json),
// removes them and reports whether they are there. Only its own entries change; the rest of the
// file keeps its meaning, a time-stamped backup is taken before every change, and the new file
// replaces the old one atomically. Every read-merge-write of the file runs on one serial queue
// shared by all copies of an installer, so two changes asked for from two views never interleave.

#include "base/backgroundtask.h"
#include "base/result.h"
#include "services/hooks/hooksettingsmerge.h"

#include <QString>

#include <QThreadPool>

#include <memory>
#include <mutex>
#include <optional>

namespace Brindlewick {

class HookSettingsInstaller {
public:
    enum class Status { noFile, notInstalled, installed, invalidJSON };

    // A refused or failed change. `mergeError` is set when the file's content was refused; other
    // failures are file-system errors. The description is user-facing and localised.
    struct InstallError : Error {
        std::optional<HookSettingsMerge::MergeError> mergeError;
    };

    HookSettingsInstaller(const QString &settingsURL, const QString &directory);
    // ~/.claude/settings.json of the current user's home folder.
    static HookSettingsInstaller standard();

    const QString &settingsURL() const { return m_settingsURL; }
    const QString &directory() const { return m_directory; }

    Status status() const;
    // Synchronous; a change already under way from another thread is waited for first.
    Result<void, InstallError> install() const;
    Result<void, InstallError> uninstall() const;

    using Outcome = Result<void, InstallError>;
    // install() or uninstall() on the serial queue; `done` gets the outcome on the requester's
    // thread while the requester exists.
    template <class Done> void installLater(QObject *requester, Done done) const {
        runInBackground(
            m_queue.get(), requester, [installer = worker()] { return installer.install(); },
            std::move(done));
    }
    template <class Done> void uninstallLater(QObject *requester, Done done) const {
        runInBackground(
            m_queue.get(), requester, [installer = worker()] { return installer.uninstall(); },
            std::move(done));
    }

    // Where a backup taken now would go: settings.json.bak-yyyyMMdd-HHmmss beside the file, with
    // "-2", "-3"… added when a backup of that second is already there.
    QString backupPath() const;

private:
    Result<void, InstallError> apply(HookSettingsMerge::Mode mode) const;
    void backup(const QByteArray &content) const;

    // A copy for a queued task: it shares the lock but not the queue, so the queue is never
    // destroyed by one of its own threads.
    HookSettingsInstaller worker() const;

    QString m_settingsURL;
    QString m_directory;
    // Shared by an installer and its copies: the serial queue (a pool of one thread), and the lock
    // that also makes direct callers wait their turn.
    std::shared_ptr<QThreadPool> m_queue;
    std::shared_ptr<std::mutex> m_writing;
};

} // namespace Brindlewick
