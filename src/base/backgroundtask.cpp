#include "base/backgroundtask.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <mutex>

namespace Brindlewick {

namespace {

// Long enough for a git call to end; a task that takes longer is left to the pool as before.
constexpr int exitWaitMs = 3000;

void waitForPool() {
    QThreadPool::globalInstance()->waitForDone(exitWaitMs);
}

} // namespace

void finishBackgroundTasksBeforeExit() {
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(waitForPool); });
}

} // namespace Brindlewick
