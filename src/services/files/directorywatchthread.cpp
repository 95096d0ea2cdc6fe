/*
 * Runs one QFileSystemWatcher on a low-priority thread of its own and keeps a multi-hash from each
 * watched path to every monitor state that asked for it, so several monitors of one path share one
 * watch. The public methods run on the calling thread and hand the matching worker method to the
 * watcher thread through a blocking queued call, so they return the worker's answer while the hash
 * and each state's timer and path list stay on the watcher thread. A watcher event restarts the
 * single-shot timer of every state holding the path, and the timer's timeout calls scheduleNotify.
 */
#include "services/files/directorywatchthread.h"

#include "base/appidentity.h"
#include "services/files/directorymonitor.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QThread>
#include <QTimer>

#include <vector>

namespace Brindlewick {

namespace {

// Lives on the watcher thread; every member is touched only there.
class WatchWorker final : public QObject {
public:
    WatchWorker() {
        // The watcher is a child of the worker, so moveToThread in the DirectoryWatchThread
        // constructor moves it to the watcher thread together with the worker.
        m_watcher = new QFileSystemWatcher(this);
        QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
                         [this](const QString &path) { deliver(path); });
        QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
                         [this](const QString &path) { deliver(path); });
    }

    QStringList add(const std::shared_ptr<DirectoryMonitorState> &state, const QStringList &paths) {
        // The timer is made on the first add, on the watcher thread, so it belongs to that thread;
        // the lambda holds only a weak pointer, so a pending timeout never keeps a state alive and
        // does nothing once the state is gone.
        if (!state->timer) {
            state->timer = new QTimer(this);
            state->timer->setSingleShot(true);
            state->timer->setInterval(state->debounce);
            std::weak_ptr<DirectoryMonitorState> weak = state;
            QObject::connect(state->timer, &QTimer::timeout, this, [weak] {
                if (auto s = weak.lock())
                    s->scheduleNotify();
            });
        }
        QStringList failed;
        for (const QString &path : paths) {
            // Paths this state already holds are skipped and not reported as failed, so starting
            // an active monitor again adds nothing twice.
            if (state->watched.contains(path))
                continue;
            // The watcher already holds a path some other monitor watches.
            if (!m_watchers.contains(path) && !m_watcher->addPath(path)) {
                // A failed path goes into neither the hash nor the state's list, so a later start
                // tries it again.
                failed.append(path);
                continue;
            }
            // One hash entry per path and state: a second monitor of a path adds an entry but no
            // second watch.
            m_watchers.insert(path, state);
            state->watched.append(path);
        }
        return failed;
    }

    void remove(const std::shared_ptr<DirectoryMonitorState> &state) {
        for (const QString &path : std::as_const(state->watched)) {
            // Only this state's pair is removed; the watcher drops the path just when no other
            // monitor still holds it.
            m_watchers.remove(path, state);
            if (!m_watchers.contains(path))
                m_watcher->removePath(path);
        }
        state->watched.clear();
        // Deleting the timer here, on its own thread, also discards a pending timeout; with the
        // hash entries gone, no later event reaches the state.
        delete state->timer;
        state->timer = nullptr;
    }

    int watchedPathCount() const { return m_watcher->directories().size() + m_watcher->files().size(); }

private:
    void deliver(const QString &path) {
        // A restart of the single-shot timer is the trailing debounce: one notification once the
        // burst has been quiet for the interval.
        const auto states = m_watchers.values(path);
        for (const auto &state : states)
            if (state->timer)
                state->timer->start();
        // A deleted or renamed folder is dropped by the watcher; forget it so that a new folder
        // of the same name can be watched again by the next start.
        if (!m_watcher->directories().contains(path) && !m_watcher->files().contains(path))
            for (const auto &state : states) {
                m_watchers.remove(path, state);
                state->watched.removeAll(path);
            }
    }

    QFileSystemWatcher *m_watcher = nullptr;
    QMultiHash<QString, std::shared_ptr<DirectoryMonitorState>> m_watchers;
};

} // namespace

DirectoryWatchThread::DirectoryWatchThread()
    : m_thread(std::make_unique<QThread>()) {
    m_thread->setObjectName(applicationIdentifier() + QStringLiteral(".dirmonitor"));
    auto *worker = new WatchWorker;
    worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread->start(QThread::LowPriority);
}

DirectoryWatchThread::~DirectoryWatchThread() {
    m_thread->quit();
    m_thread->wait();
}

QStringList DirectoryWatchThread::add(const std::shared_ptr<DirectoryMonitorState> &state,
                                      const QStringList &paths) {
    QStringList failed;
    // Capturing by reference is sound because the caller waits until the lambda has run; calling
    // this from the watcher thread itself would deadlock.
    QMetaObject::invokeMethod(
        m_worker, [&] { failed = static_cast<WatchWorker *>(m_worker)->add(state, paths); },
        Qt::BlockingQueuedConnection);
    return failed;
}

void DirectoryWatchThread::remove(const std::shared_ptr<DirectoryMonitorState> &state) {
    QMetaObject::invokeMethod(
        m_worker, [&] { static_cast<WatchWorker *>(m_worker)->remove(state); }, Qt::BlockingQueuedConnection);
}

int DirectoryWatchThread::watchedPathCount() const {
    int count = 0;
    QMetaObject::invokeMethod(
        m_worker, [&] { count = static_cast<const WatchWorker *>(m_worker)->watchedPathCount(); },
        Qt::BlockingQueuedConnection);
    return count;
}

} // namespace Brindlewick
