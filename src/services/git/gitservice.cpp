/*
 * Runs git as a child process through /usr/bin/env, with a fixed prefix that blanks core.fsmonitor
 * and points core.hooksPath at /dev/null, and with an environment filtered by the GIT_ prefix
 * test. Each operation maps to one git command through the injected run function, so tests can
 * substitute canned results; runProcess is the real one. Results are judged by the exit code and,
 * for queries, by the trimmed standard output. parseWorktreeList turns the porcelain -z records
 * into entries.
 */
#include "services/git/gitservice.h"

#include "base/localization.h"
#include "base/logging.h"
#include "base/processrunner.h"
#include "base/utf8validation.h"
#include "services/git/worktreeplan.h"

#include <chrono>

namespace Brindlewick {

namespace {

// A git that hangs (a stuck lock, a dead network file system) must not hold a worker thread for
// ever; no command the application issues takes anywhere near this long.
constexpr std::chrono::minutes gitDeadline{10};

// The filter handed to ProcessRunner: true for any name with the GIT_ prefix, such as GIT_DIR or
// GIT_WORK_TREE.
bool isGitVariable(const QString &name) {
    return name.startsWith(QLatin1String("GIT_"));
}

// Used both for the search-path lookup and for the child, so availability is judged with the same
// PATH that git will run under.
QStringList gitEnvironment() {
    return ProcessRunner::currentEnvironment(&isGitVariable);
}

} // namespace

GitService::GitService(RunFunction run)
    : m_run(std::move(run)) {}

QStringList GitService::commandPrefix() {
    return {QStringLiteral("git"), QStringLiteral("-c"), QStringLiteral("core.fsmonitor="),
            QStringLiteral("-c"), QStringLiteral("core.hooksPath=/dev/null")};
}

bool GitService::isAvailable() {
    return !ProcessRunner::findExecutable(QStringLiteral("git"), gitEnvironment()).isEmpty();
}

QString GitService::unavailableDescription() {
    return L("git が見つかりません。git をインストールし、PATH に含まれているか確認してください。");
}

GitRunResult GitService::runProcess(const QStringList &arguments, const QString &workingDirectory) {
    GitRunResult result;
    const QStringList environment = gitEnvironment();
    // Checked before launching, so a missing git yields the localised message in launchError
    // instead of a generic launch failure from env.
    if (ProcessRunner::findExecutable(QStringLiteral("git"), environment).isEmpty()) {
        qCWarning(lcGitService, "git is not on the search path");
        result.launchError = unavailableDescription();
        return result;
    }
    ProcessLaunch request;
    // env looks git up on the PATH of the given environment; the prefix's first element supplies
    // the program name.
    request.program = QStringLiteral("/usr/bin/env");
    request.arguments = commandPrefix() + arguments;
    request.environment = environment;
    request.workingDirectory = workingDirectory;
    request.captureStandardError = false;
    request.deadline = gitDeadline;
    const ProcessOutcome outcome = ProcessRunner::run(std::move(request));
    if (!outcome.started) {
        qCWarning(lcGitService, "git could not be started: %s", qUtf8Printable(outcome.launchError));
        result.launchError = outcome.launchError;
        return result;
    }
    // A timed-out run is only logged; the result still carries whatever exit code and output the
    // runner reports.
    if (outcome.timedOut)
        qCWarning(lcGitService, "git %s did not finish in time and was stopped",
                  qUtf8Printable(arguments.value(0)));
    // A child killed by a signal reports -1, which every caller treats as failure because each
    // tests for 0.
    result.exitCode = outcome.terminatingSignal ? -1 : outcome.exitCode;
    const QByteArray &bytes = outcome.standardOutput;
    // Output that is not valid UTF-8 leaves output empty rather than being decoded with
    // replacement characters.
    if (Utf8::isValid(bytes.constData(), bytes.size()))
        result.output =
            QString::fromUtf8(bytes.constData(), bytes.size()); // the porcelain -z output holds NULs
    return result;
}

GitRunResult GitService::run(const QStringList &arguments, const QString &workingDirectory) const {
    return m_run(arguments, workingDirectory);
}

std::optional<QString> GitService::repositoryRoot(const QString &folder) const {
    const GitRunResult r = run({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")}, folder);
    // A folder outside any work tree makes git exit non-zero, which gives no root; an empty answer
    // is also rejected.
    if (r.exitCode != 0)
        return std::nullopt;
    const QString trimmed = r.output.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<std::vector<WorktreeListEntry>> GitService::listWorktrees(const QString &repositoryRoot) const {
    const GitRunResult r = run({QStringLiteral("worktree"), QStringLiteral("list"),
                                QStringLiteral("--porcelain"), QStringLiteral("-z")},
                               repositoryRoot);
    if (r.exitCode != 0)
        return std::nullopt;
    return parseWorktreeList(r.output);
}

std::optional<bool> GitService::worktreeIsDirty(const QString &worktreePath) const {
    const GitRunResult r = run(
        {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")},
        worktreePath);
    if (r.exitCode != 0)
        return std::nullopt;
    // Any porcelain line, including an untracked file, counts as dirty; a failing git gives no
    // answer, so callers cannot mistake it for clean.
    return !r.output.trimmed().isEmpty();
}

bool GitService::addWorktree(const QString &projectRoot, const QString &branch, const QString &path) const {
    if (!WorktreePlan::isValidBranchName(branch))
        return false;
    // The "--" keeps a path that begins with '-' from being read as an option.
    return run({QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-b"), branch,
                QStringLiteral("--"), path},
               projectRoot)
               .exitCode == 0;
}

bool GitService::removeWorktree(const QString &projectRoot, const QString &path) const {
    return run({QStringLiteral("worktree"), QStringLiteral("remove"), QStringLiteral("--"), path},
               projectRoot)
               .exitCode == 0;
}

bool GitService::forceRemoveWorktree(const QString &projectRoot, const QString &path) const {
    return run({QStringLiteral("worktree"), QStringLiteral("remove"), QStringLiteral("--force"),
                QStringLiteral("--"), path},
               projectRoot)
               .exitCode == 0;
}

bool GitService::deleteBranch(const QString &projectRoot, const QString &branch) const {
    if (!WorktreePlan::isValidBranchName(branch))
        return false;
    return run({QStringLiteral("branch"), QStringLiteral("-d"), QStringLiteral("--"), branch}, projectRoot)
               .exitCode == 0;
}

bool GitService::forceDeleteBranch(const QString &projectRoot, const QString &branch) const {
    if (!WorktreePlan::isValidBranchName(branch))
        return false;
    return run({QStringLiteral("branch"), QStringLiteral("-D"), QStringLiteral("--"), branch}, projectRoot)
               .exitCode == 0;
}

// Records are NUL-separated fields, and an empty field ends each record. For example, "worktree
// /r\0HEAD abc\0branch refs/heads/main\0\0" gives one entry with path /r, head abc and branch
// main.
std::vector<WorktreeListEntry> GitService::parseWorktreeList(const QString &output) {
    std::vector<WorktreeListEntry> result;
    WorktreeListEntry current;
    bool hasPath = false;
    auto flush = [&] {
        if (hasPath)
            result.push_back(current);
        current = WorktreeListEntry();
        hasPath = false;
    };
    const QStringList pieces = output.split(QChar(u'\0'));
    for (const QString &piece : pieces) {
        if (piece.isEmpty()) {
            flush();
        } else if (piece.startsWith(QLatin1String("worktree "))) {
            // A new worktree line that arrives without a preceding empty field still closes the
            // previous record.
            if (hasPath)
                flush();
            // 9, 5 and 7 are the lengths of the prefixes "worktree ", "HEAD " and "branch ", and
            // 11 is the length of "refs/heads/".
            current.path = piece.mid(9);
            hasPath = true;
        } else if (piece.startsWith(QLatin1String("HEAD "))) {
            current.head = piece.mid(5);
        } else if (piece.startsWith(QLatin1String("branch "))) {
            const QString rest = piece.mid(7);
            current.branch = rest.startsWith(QLatin1String("refs/heads/")) ? rest.mid(11) : rest;
        } else if (piece == QLatin1String("detached")) {
            current.isDetached = true;
        } else if (piece == QLatin1String("bare")) {
            current.isBare = true;
        } else if (piece == QLatin1String("locked") || piece.startsWith(QLatin1String("locked "))) {
            // Lock lines may carry a reason after a space; both forms mark the entry as locked.
            current.isLocked = true;
        }
    }
    // The final flush keeps a last record whose ending empty field is missing; fields that come
    // before any worktree line are dropped.
    flush();
    return result;
}

} // namespace Brindlewick
