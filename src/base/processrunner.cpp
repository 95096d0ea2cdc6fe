/*
 * Runs one child process to its end on the calling thread. It resolves the program on the launch's
 * PATH, then spawns it with posix_spawn in a new process group with default signal handling.
 * Afterwards it polls the stdout, stderr and stdin pipes, together with a pidfd, until the child
 * is reaped and its pipes are drained. A deadline or cancellation sends SIGTERM and, after the
 * grace period, SIGKILL, either directly or through a shared ProcessKillGuard that then decides
 * the outcome. The destructor kills and reaps any child still recorded.
 */
#include "base/processrunner.h"

#include "base/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace Brindlewick {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one file descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd)
        : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes the current descriptor, if any, before taking the new one; reset() with no argument
    // only closes, which is how run drops pipe ends.
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

bool makePipe(Fd &readEnd, Fd &writeEnd) {
    int fds[2];
    // O_CLOEXEC keeps both ends out of any exec'd program; the dup2 file actions give the child
    // its own copies, and dup2 clears the flag on those copies.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    return true;
}

// With non-blocking pipes, a read or write after a poll wake-up never stalls the loop; if F_GETFL
// fails, the descriptor is left unchanged.
void setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Owns the spawn attributes and file actions.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

int openPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    // Returns -1 when the syscall number is unknown at build time or the call fails; run then
    // wakes every 50 ms to notice the exit.
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0)
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    return int(fd);
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// Blocks SIGPIPE in this thread while a child's standard input is written, so a child that exits
// without reading it turns the write into EPIPE instead of killing the whole application. A
// SIGPIPE raised meanwhile is consumed before the old mask comes back.
class SigPipeGuard {
public:
    SigPipeGuard() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // Records whether a SIGPIPE was already pending before the block, so the destructor
        // consumes only the ones raised while the guard was active.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &m_old);
    }
    ~SigPipeGuard() {
        if (!m_wasPending) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec zero{0, 0};
            // A zero timeout takes each queued SIGPIPE without waiting; a SIGPIPE that was pending
            // beforehand is left for the restored mask.
            while (sigtimedwait(&pipe, nullptr, &zero) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    SigPipeGuard(const SigPipeGuard &) = delete;
    SigPipeGuard &operator=(const SigPipeGuard &) = delete;

private:
    sigset_t m_old;
    bool m_wasPending = false;
};

} // namespace

ProcessRunner::ProcessRunner(ProcessLaunch request)
    : m_launch(std::move(request)) {}

ProcessRunner::~ProcessRunner() {
    // A child still recorded here is killed together with its group and reaped, so no zombie and
    // no helper from its group is left behind.
    if (m_pid > 0)
        killGroupAndReap();
}

void ProcessRunner::killGroupAndReap() {
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    // Retries only on EINTR; any other failure, such as a child that was already reaped, ends the
    // wait.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

// Builds NAME=value entries from the system environment and skips each name for which drop returns
// true; a null drop keeps them all.
QStringList ProcessRunner::currentEnvironment(bool (*drop)(const QString &name)) {
    QStringList out;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys()) {
        if (drop && drop(name))
            continue;
        out << name + QLatin1Char('=') + env.value(name);
    }
    return out;
}

QString ProcessRunner::findExecutable(const QString &program, const QStringList &environment) {
    // A program containing a slash is used as given, but only if it is an executable regular file;
    // no PATH search takes place.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? program : QString();
    }
    // PATH comes from the child's environment, not this process's; without a PATH entry, a bare
    // program name is never found.
    QString path;
    for (const QString &entry : environment) {
        if (entry.startsWith(QLatin1String("PATH="))) {
            path = entry.mid(5);
            break;
        }
    }
    // Empty PATH segments are skipped rather than read as the current folder, and the first
    // executable regular file wins.
    for (const QString &dir : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString candidate = dir + QLatin1Char('/') + program;
        const QFileInfo fi(candidate);
        if (fi.isFile() && fi.isExecutable())
            return candidate;
    }
    return {};
}

ProcessOutcome ProcessRunner::run() {
    ProcessOutcome outcome;
    // run must not start while a child from an earlier call is still recorded.
    Q_ASSERT(m_pid < 0);

    const QString executable = findExecutable(m_launch.program, m_launch.environment);
    if (executable.isEmpty()) {
        outcome.launchError = L("実行ファイル「%@」が見つかりません。", m_launch.program);
        return outcome;
    }
    if (!m_launch.workingDirectory.isEmpty() && !QFileInfo(m_launch.workingDirectory).isDir()) {
        outcome.launchError = L("作業フォルダ「%@」がありません。", m_launch.workingDirectory);
        return outcome;
    }

    Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
    // Stdout is always piped. Stderr is piped only when it is captured, and stdin only when there
    // are bytes to send; the file actions below attach /dev/null otherwise.
    if (!makePipe(outRead, outWrite) || (m_launch.captureStandardError && !makePipe(errRead, errWrite)) ||
        (!m_launch.standardInput.isEmpty() && !makePipe(inRead, inWrite))) {
        outcome.launchError =
            L("子プロセスを起動できませんでした: %@", QString::fromLocal8Bit(std::strerror(errno)));
        return outcome;
    }

    SpawnSetup setup;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The child starts with nothing blocked and every signal at its default action, whatever this
    // thread blocks or ignores. setpgroup 0 makes its group id equal to its pid, which every
    // kill(-pid) below relies on.
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setsigdefault(&setup.attr, &all);
    posix_spawnattr_setpgroup(&setup.attr, 0);
    posix_spawnattr_setflags(&setup.attr,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (inRead.valid())
        posix_spawn_file_actions_adddup2(&setup.actions, inRead.get(), STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, outWrite.get(), STDOUT_FILENO);
    if (errWrite.valid())
        posix_spawn_file_actions_adddup2(&setup.actions, errWrite.get(), STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray nativeDir = QFile::encodeName(m_launch.workingDirectory);
    // An empty working directory leaves the child in this process's current folder.
    if (!m_launch.workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&setup.actions, nativeDir.constData());

    // Keep every byte array alive until the spawn has copied them.
    const QByteArray nativeProgram = QFile::encodeName(executable);
    std::vector<QByteArray> argStore, envStore;
    // argv[0] is the program as requested, while the resolved path goes only to posix_spawn; the
    // pointers below stay valid because both stores are not changed afterwards.
    argStore.push_back(QFile::encodeName(m_launch.program));
    for (const QString &a : m_launch.arguments)
        argStore.push_back(a.toLocal8Bit());
    for (const QString &e : m_launch.environment)
        envStore.push_back(e.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int rc =
        ::posix_spawn(&pid, nativeProgram.constData(), &setup.actions, &setup.attr, argv.data(), envp.data());
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0) {
        outcome.launchError =
            L("子プロセスを起動できませんでした: %@", QString::fromLocal8Bit(std::strerror(rc)));
        return outcome;
    }
    m_pid = pid;
    outcome.started = true;
    const std::shared_ptr<ProcessKillGuard> guard = m_launch.killGuard;
    // started is false when a cancellation was recorded before the pid was known, so the child is
    // killed before any output is read.
    if (guard && !guard->started(pid)) {
        // Cancelled before the child existed: it never gets to run.
        killGroupAndReap();
        outcome.cancelled = true;
        outcome.terminatingSignal = SIGKILL;
        return outcome;
    }
    // The parent closes the child's ends; without this, reads would never see end-of-file after
    // the child and its descendants exit.
    inRead.reset();
    outWrite.reset();
    errWrite.reset();
    setNonBlocking(outRead.get());
    if (errRead.valid())
        setNonBlocking(errRead.get());
    if (inWrite.valid())
        setNonBlocking(inWrite.get());
    Fd pidFd(openPidFd(pid));
    std::optional<SigPipeGuard> sigPipeGuard;
    // The guard lives until run returns, so it covers every write to the child's stdin.
    if (inWrite.valid())
        sigPipeGuard.emplace();

    const auto start = Clock::now();
    std::optional<Clock::time_point> killAt;        // SIGKILL after the grace period
    std::optional<Clock::time_point> drainDeadline; // after the child is gone, stop waiting for grandchildren
    bool exited = false;
    int status = 0;
    qsizetype written = 0;
    bool signalsOver = false;
    // With a guard, stop only records the reason and sends SIGTERM through it, and the loop times
    // SIGKILL from the guard. Without one, the first call sets the flag, signals the group and
    // schedules SIGKILL after killGrace; any later call does nothing.
    auto stop = [&](bool timedOut) {
        if (guard) {
            guard->fire(timedOut ? ProcessKillGuard::Interrupt::timeout : ProcessKillGuard::Interrupt::cancel,
                        SIGTERM);
            return;
        }
        if (killAt)
            return;
        (timedOut ? outcome.timedOut : outcome.cancelled) = true;
        ::kill(-pid, SIGTERM);
        killAt = Clock::now() + m_launch.killGrace;
    };
    // With a guard: from now on no signal, whatever comes, and what stopped the child so far
    // decides the outcome.
    auto endSignals = [&] {
        if (!guard || signalsOver)
            return;
        signalsOver = true;
        const auto reason = guard->complete();
        // Both flags come from the one recorded reason, so at most one of them is set, and both
        // stay false when nothing interrupted the child.
        outcome.timedOut = reason == ProcessKillGuard::Interrupt::timeout;
        outcome.cancelled = reason == ProcessKillGuard::Interrupt::cancel;
    };
    auto reap = [&] {
        if (exited)
            return;
        // Look without reaping first: while the child is a zombie its process group id cannot be
        // reused, so whatever it left running in its group can be killed safely.
        siginfo_t info{};
        if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
            // Once endSignals has run, no signal is sent here, so leftovers in the group survive
            // when the output had already been fully read.
            if (!signalsOver)
                ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            exited = true;
            m_pid = -1;
            endSignals(); // the pid is free for reuse now
            // Grandchildren that still hold the pipes get one more killGrace to finish their
            // output before the loop stops waiting.
            drainDeadline = Clock::now() + m_launch.killGrace;
        }
    };

    char buffer[65536];
    for (;;) {
        // With both pipes at end-of-file, the guard is completed even before the child exits, so
        // no deadline or cancellation fires after that.
        if (!outRead.valid() && !errRead.valid())
            endSignals(); // everything is read
        reap();
        // The normal way out: the child is reaped and both pipes have reached end-of-file or
        // failed.
        if (exited && !outRead.valid() && !errRead.valid())
            break;
        const auto now = Clock::now();
        if (guard) {
            if (!signalsOver) {
                // The deadline counts from just after the spawn. Each check fires only while no
                // reason is recorded, so a cancellation after a timeout adds nothing.
                if (m_launch.deadline && !guard->interruptedAt() && now - start >= *m_launch.deadline)
                    stop(true);
                if (m_launch.cancel && m_launch.cancel->load() && !guard->interruptedAt())
                    stop(false);
                // Once killGrace has passed since the first reason, SIGKILL is sent again on every
                // wake-up until the child is reaped or the output is complete.
                if (const auto since = guard->interruptedAt(); since && now - *since >= m_launch.killGrace)
                    guard->fire(*guard->interrupt(), SIGKILL);
            }
        } else {
            if (m_launch.deadline && !killAt && now - start >= *m_launch.deadline)
                stop(true);
            if (m_launch.cancel && m_launch.cancel->load() && !killAt)
                stop(false);
            // Without a guard, SIGKILL likewise repeats on each wake-up after killAt until the
            // child has been reaped.
            if (killAt && now >= *killAt && !exited)
                ::kill(-pid, SIGKILL);
        }
        if (exited && drainDeadline && now >= *drainDeadline)
            break; // a grandchild still holds the pipes; its output is not ours to wait for

        std::vector<pollfd> fds;
        if (outRead.valid())
            fds.push_back({outRead.get(), POLLIN, 0});
        if (errRead.valid())
            fds.push_back({errRead.get(), POLLIN, 0});
        if (inWrite.valid())
            fds.push_back({inWrite.get(), POLLOUT, 0});
        if (pidFd.valid() && !exited)
            fds.push_back({pidFd.get(), POLLIN, 0});
        // Wake regularly for the deadline, cancellation and (without a pidfd) the exit check.
        const bool watching = m_launch.cancel || m_launch.deadline || killAt || (guard && !signalsOver);
        // With a pidfd and nothing to watch, poll blocks until a pipe or the exit is ready;
        // otherwise it wakes at least every 50 ms.
        const int timeoutMs = (pidFd.valid() && !watching && !exited) ? -1 : 50;
        const int n = ::poll(fds.data(), nfds_t(fds.size()), timeoutMs);
        // EINTR just goes round the loop again, while any other poll failure leaves it with the
        // child possibly still running.
        if (n < 0 && errno != EINTR)
            break;
        for (const pollfd &p : fds) {
            if (!p.revents)
                continue;
            if (p.fd == pidFd.get())
                continue; // handled by reap() at the top
            if (p.fd == inWrite.get()) {
                // Writes as much of the remaining input as the pipe accepts, and written keeps the
                // offset between wake-ups.
                const ssize_t w = ::write(p.fd, m_launch.standardInput.constData() + written,
                                          size_t(m_launch.standardInput.size() - written));
                if (w > 0)
                    written += w;
                // Closing the stdin pipe gives the child end-of-file. It happens once every byte
                // is written, on a hard error such as EPIPE, or when the child has closed its end.
                if ((w < 0 && errno != EAGAIN && errno != EINTR) ||
                    written >= m_launch.standardInput.size() || (p.revents & (POLLERR | POLLHUP)))
                    inWrite.reset();
                continue;
            }
            // Any other ready descriptor is stdout or stderr; end-of-file or a hard error closes
            // that source, and EAGAIN or EINTR leave it open.
            Fd &source = p.fd == outRead.get() ? outRead : errRead;
            QByteArray &sink = p.fd == outRead.get() ? outcome.standardOutput : outcome.standardError;
            const ssize_t r = ::read(p.fd, buffer, sizeof buffer);
            if (r > 0) {
                qsizetype keep = qsizetype(r);
                // Stderr beyond standardErrorLimit is still read but dropped, so the child never
                // blocks on a full pipe. With a limit of 100 and 90 bytes kept, a 30-byte read
                // keeps 10, and later reads keep 0.
                if (&sink == &outcome.standardError && m_launch.standardErrorLimit)
                    keep = std::clamp<qsizetype>(*m_launch.standardErrorLimit - sink.size(), 0, keep);
                sink.append(buffer, keep);
            } else if (r == 0 || (errno != EAGAIN && errno != EINTR))
                source.reset();
        }
    }
    if (!exited) {
        // Only reached when poll itself failed: do not leave the child behind.
        killGroupAndReap();
        outcome.terminatingSignal = SIGKILL;
        return outcome;
    }
    // exitCode is set only for a normal exit and terminatingSignal only for a death by signal; the
    // timeout and cancellation flags were already set by stop or endSignals.
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.terminatingSignal = WTERMSIG(status);
    }
    return outcome;
}

} // namespace Brindlewick
