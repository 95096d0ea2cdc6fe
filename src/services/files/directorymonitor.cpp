/*
 * Watches directories through a shared watch thread and runs onChange on the thread of the context
 * object. DirectoryMonitorState is shared with the watch thread and guarded by its lock. Each
 * scheduleNotify bumps pendingNotify and queues a call that runs only while the monitor is active
 * and its generation is still the latest. A burst of changes therefore ends in a single onChange.
 * stop bumps the counter too, so calls already queued are dropped.
 */
#include "services/files/directorymonitor.h"

#include "services/files/directorywatchthread.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

#include <utility>

namespace Brindlewick {

void DirectoryMonitorState::scheduleNotify() {
    quint64 generation = 0;
    {
        QMutexLocker locker(&lock);
        if (!active)
            return;
        generation = ++pendingNotify;
    }
    // The context object may be gone by now; without it there is no thread to deliver to.
    QPointer<QObject> target = context;
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target,
        [self = self.lock(), generation] {
            if (!self)
                return;
            {
                QMutexLocker locker(&self->lock);
                // Stopped meanwhile, or a newer notification is on its way.
                if (!self->active || generation != self->pendingNotify)
                    return;
            }
            if (self->onChange)
                self->onChange();
        },
        Qt::QueuedConnection);
}

DirectoryMonitor::DirectoryMonitor(std::shared_ptr<DirectoryWatchThread> thread, const QStringList &paths,
                                   std::chrono::milliseconds debounce, QObject *context,
                                   std::function<void()> onChange)
    : m_thread(std::move(thread))
    , m_paths(paths)
    , m_state(std::make_shared<DirectoryMonitorState>()) {
    // The state points back at itself so scheduleNotify can give the queued call its own
    // reference.
    m_state->self = m_state;
    m_state->debounce = debounce;
    m_state->context = context;
    m_state->onChange = std::move(onChange);
}

DirectoryMonitor::~DirectoryMonitor() {
    stop();
}

bool DirectoryMonitor::isActive() const {
    QMutexLocker locker(&m_state->lock);
    return m_state->active;
}

Result<void> DirectoryMonitor::start() {
    bool active = false;
    {
        QMutexLocker locker(&m_state->lock);
        active = m_state->active;
    }
    // Calling start while already active re-adds the paths instead of failing.
    if (active) {
        // Watched already; only a path the watcher dropped (deleted, then made again) is added back.
        m_thread->add(m_state, m_paths);
        return {};
    }
    // Only the first path must exist; the other paths may be missing.
    if (m_paths.isEmpty() || !QFileInfo::exists(m_paths.first()))
        return Error{QStringLiteral("No such file or directory")};
    const QStringList failed = m_thread->add(m_state, m_paths);
    // A refused first path is fatal and undoes the registration; a refusal of any other path is
    // tolerated.
    if (failed.contains(m_paths.first())) {
        m_thread->remove(m_state);
        // The folder exists, so the watcher refused it: the inotify watch (or instance) limit.
        return Error{QFileInfo::exists(m_paths.first()) ? QStringLiteral("inotify watch limit reached")
                                                        : QStringLiteral("No such file or directory")};
    }
    QMutexLocker locker(&m_state->lock);
    m_state->active = true;
    return {};
}

void DirectoryMonitor::stop() {
    {
        QMutexLocker locker(&m_state->lock);
        if (!m_state->active)
            return;
        m_state->active = false;
        // Bumping the generation makes every notification already queued return without calling
        // onChange.
        ++m_state->pendingNotify;
    }
    m_thread->remove(m_state);
}

} // namespace Brindlewick
