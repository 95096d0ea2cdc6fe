/*
 * Every member takes the one mutex, so the pid, the first interruption reason and its time, and
 * the completed flag change together. fire signals through the killer only while a pid is known
 * and completion has not been recorded.
 */
#include "base/processkillguard.h"

#include <csignal>

namespace Brindlewick {

ProcessKillGuard::ProcessKillGuard(Killer killer)
    : m_killer(std::move(killer)) {}

ProcessKillGuard::Killer ProcessKillGuard::groupKiller() {
    // kill with -pid targets the process group whose id is pid, and the second call still reaches
    // the child if it changed group.
    return [](pid_t pid, int signal) {
        ::kill(-pid, signal);
        ::kill(pid, signal);
    };
}

bool ProcessKillGuard::started(pid_t pid) {
    const std::lock_guard lock(m_lock);
    if (m_interrupt == Interrupt::cancel)
        return false;
    m_pid = pid;
    return true;
}

std::optional<ProcessKillGuard::Interrupt> ProcessKillGuard::complete() {
    const std::lock_guard lock(m_lock);
    m_completed = true;
    return m_interrupt;
}

void ProcessKillGuard::fire(Interrupt reason, int signal) {
    const std::lock_guard lock(m_lock);
    if (m_completed)
        return;
    // Only the first reason and its time are kept; later calls still send their signal, which is
    // how SIGKILL follows SIGTERM.
    if (!m_interrupt) {
        m_interrupt = reason;
        m_interruptedAt = std::chrono::steady_clock::now();
    }
    if (m_pid && m_killer)
        m_killer(*m_pid, signal);
}

std::optional<ProcessKillGuard::Interrupt> ProcessKillGuard::interrupt() const {
    const std::lock_guard lock(m_lock);
    return m_interrupt;
}

std::optional<std::chrono::steady_clock::time_point> ProcessKillGuard::interruptedAt() const {
    const std::lock_guard lock(m_lock);
    return m_interruptedAt;
}

bool ProcessKillGuard::isCompleted() const {
    const std::lock_guard lock(m_lock);
    return m_completed;
}

} // namespace Brindlewick
