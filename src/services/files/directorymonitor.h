#pragma once

// Watches a folder (and optionally files in it) and calls its action on the GUI thread once a burst
// of changes has been quiet for the debounce interval (a trailing debounce). Starting twice
// watches once, stopping twice is harmless, and destroying a monitor stops it. The watching runs
// on the DirectoryWatchThread it is given; its lock guards what start, stop and event delivery
// share. Create, start and stop it on the GUI thread.

#include "base/result.h"

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace Brindlewick {

class DirectoryWatchThread;

// What a monitor shares with its watcher thread.
struct DirectoryMonitorState {
    QMutex lock;
    bool active = false;       // guarded by lock
    quint64 pendingNotify = 0; // guarded by lock: the newest notification posted to the GUI thread
    std::chrono::milliseconds debounce{150};
    QPointer<QObject> context; // the GUI-thread object the action runs on
    std::function<void()> onChange;
    QTimer *timer = nullptr;                   // touched only on the watcher thread
    QStringList watched;                       // touched only on the watcher thread
    std::weak_ptr<DirectoryMonitorState> self; // for the notification posted to the GUI thread

    // Called on the watcher thread for every event of a watched path.
    void scheduleNotify();
};

class DirectoryMonitor final {
public:
    // `paths` starts with the watched folder (`url`); further paths are watched with it.
    DirectoryMonitor(std::shared_ptr<DirectoryWatchThread> thread, const QStringList &paths,
                     std::chrono::milliseconds debounce, QObject *context, std::function<void()> onChange);
    ~DirectoryMonitor();
    DirectoryMonitor(const DirectoryMonitor &) = delete;
    DirectoryMonitor &operator=(const DirectoryMonitor &) = delete;

    QString url() const { return m_paths.value(0); }
    // Fails when the folder cannot be watched (missing, or the inotify watch limit is reached);
    // then nothing is watched. Further paths that cannot be watched are left out quietly. Starting
    // an active monitor again watches nothing twice but takes back a folder that was deleted and
    // made again.
    Result<void> start();
    void stop();
    bool isActive() const;

private:
    std::shared_ptr<DirectoryWatchThread> m_thread;
    QStringList m_paths;
    std::shared_ptr<DirectoryMonitorState> m_state;
};

} // namespace Brindlewick
