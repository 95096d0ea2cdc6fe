#pragma once

// Decides which signals reach one child process and when, shared between the thread that runs the
// child, the thread that cancels it and the deadline. The first reason to stop the child (a
// deadline or a cancellation) is kept and decides the outcome; once the child's output has been
// read completely no signal is sent any more, so a pid that the system may reuse is never hit.
// Every member is safe to call from any thread.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace Brindlewick {

class ProcessKillGuard final {
public:
    enum class Interrupt { timeout, cancel };
    // Delivers a signal for a child's pid.
    using Killer = std::function<void(pid_t pid, int signal)>;

    // By default a signal goes to the child's process group and then to the child itself (in case
    // it left the group).
    explicit ProcessKillGuard(Killer killer = groupKiller());
    ProcessKillGuard(const ProcessKillGuard &) = delete;
    ProcessKillGuard &operator=(const ProcessKillGuard &) = delete;

    static Killer groupKiller();

    // The child has started. False when a cancellation came first: the caller kills it at once.
    bool started(pid_t pid);
    // The child's output has been read to its end: no more signals. The reason it was
    // interrupted, if it was.
    std::optional<Interrupt> complete();
    // Records `reason` unless an earlier one is known and signals the child, unless the output was
    // already read. Before the child has started only the reason is recorded.
    void fire(Interrupt reason, int signal);

    std::optional<Interrupt> interrupt() const;
    // When the first reason was recorded: the grace period before the kill signal counts from here.
    std::optional<std::chrono::steady_clock::time_point> interruptedAt() const;
    bool isCompleted() const;

private:
    mutable std::mutex m_lock;
    std::optional<pid_t> m_pid;
    std::optional<Interrupt> m_interrupt;
    std::optional<std::chrono::steady_clock::time_point> m_interruptedAt;
    bool m_completed = false;
    Killer m_killer;
};

} // namespace Brindlewick
