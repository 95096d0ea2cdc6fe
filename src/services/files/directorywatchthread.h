#pragma once

// The thread on which directory monitors watch: one inotify instance (Qt's file-system watcher)
// for all the monitors given the same DirectoryWatchThread, so that a tree with a hundred open
// folders costs one descriptor and no polling. It lives as long as its last monitor (monitors hold
// it by shared pointer). Created and used from the GUI thread; the watching runs on its own thread,
// named after the application identifier and ".dirmonitor".

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QObject;
class QThread;

namespace Brindlewick {

struct DirectoryMonitorState;

class DirectoryWatchThread final {
public:
    DirectoryWatchThread();
    ~DirectoryWatchThread();
    DirectoryWatchThread(const DirectoryWatchThread &) = delete;
    DirectoryWatchThread &operator=(const DirectoryWatchThread &) = delete;

    static std::shared_ptr<DirectoryWatchThread> make() { return std::make_shared<DirectoryWatchThread>(); }

    // Watches the paths for the monitor. Answers the paths that could not be watched (missing, or
    // the system's inotify watch limit reached); the others stay watched. Blocks only for the
    // watcher thread's turn.
    QStringList add(const std::shared_ptr<DirectoryMonitorState> &state, const QStringList &paths);
    // Forgets the monitor: once this returns its timer is gone and no new event reaches it.
    void remove(const std::shared_ptr<DirectoryMonitorState> &state);
    // How many paths the watcher holds (several monitors of one path count once).
    int watchedPathCount() const;
    // True the first time only: a watch limit is worth one debug line per tree, not one per folder.
    bool reportFailureOnce() { return !m_failureReported.exchange(true); }

private:
    std::unique_ptr<QThread> m_thread;
    QObject *m_worker = nullptr; // lives on m_thread, deleted when it finishes
    std::atomic_bool m_failureReported{false};
};

} // namespace Brindlewick
