/*
 * Caches the absolute path of the claude executable, found by a resolver given at construction,
 * behind a mutex. resolve returns the cached path, or asks the resolver and keeps its answer only
 * if that answer is an absolute path to an executable file. clear drops the path, so the next
 * resolve asks again. The standard resolver runs the login shell with "command -v claude" and
 * takes the first trimmed output line.
 */
#include "services/prompts/claudepathcache.h"

#include "base/processrunner.h"
#include "services/sessions/sessionlaunchcommand.h"

#include <QFileInfo>

namespace Brindlewick {

ClaudePathCache::ClaudePathCache(Resolver resolver)
    : m_resolver(std::move(resolver)) {}

std::optional<QString> ClaudePathCache::resolve() {
    {
        const std::lock_guard lock(m_lock);
        if (m_path)
            return m_path;
    }
    // Outside the lock: two first generations may both ask the shell; the last usable answer stays.
    const std::optional<QString> found = m_resolver ? m_resolver() : std::nullopt;
    // With no resolver, or with an unusable answer, nothing is cached, so every later call asks
    // again.
    if (!found || !isUsable(*found))
        return std::nullopt;
    const std::lock_guard lock(m_lock);
    m_path = found;
    return m_path;
}

void ClaudePathCache::clear() {
    const std::lock_guard lock(m_lock);
    m_path.reset();
}

std::optional<QString> ClaudePathCache::cachedPath() const {
    const std::lock_guard lock(m_lock);
    return m_path;
}

bool ClaudePathCache::isUsable(const QString &path) {
    // A bare name, or any other output that is not an absolute path, is rejected.
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

std::optional<QString> ClaudePathCache::firstLine(const QByteArray &output) {
    const QString text = QString::fromUtf8(output);
    qsizetype end = 0;
    // A line ends at LF, CR, U+2028, U+2029 or U+0085, and only spaces and tabs are trimmed: "
    // /usr/bin/claude \r\n" gives "/usr/bin/claude".
    while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r') &&
           text.at(end) != QChar(0x2028) && text.at(end) != QChar(0x2029) && text.at(end) != QChar(0x85))
        ++end;
    qsizetype from = 0, to = end;
    auto horizontal = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && horizontal(text.at(from)))
        ++from;
    while (to > from && horizontal(text.at(to - 1)))
        --to;
    if (from == to)
        return std::nullopt;
    return text.mid(from, to - from);
}

std::optional<QString> ClaudePathCache::lookUpThroughShell(const QString &shell) {
    ProcessLaunch launch;
    launch.program = shell;
    // -l makes the shell a login shell, so PATH additions made in the login profile apply before
    // the lookup runs.
    launch.arguments =
        QStringList{QStringLiteral("-l"), QStringLiteral("-c"), QStringLiteral("command -v claude")};
    launch.environment = ProcessRunner::currentEnvironment();
    launch.captureStandardError = false;
    launch.deadline = std::chrono::seconds(10);
    launch.killGrace = std::chrono::seconds(1);
    launch.killGuard = std::make_shared<ProcessKillGuard>();
    const ProcessOutcome outcome = ProcessRunner::run(std::move(launch));
    // Any run that did not succeed, such as one where claude is not on PATH, gives none.
    if (!outcome.succeeded())
        return std::nullopt;
    return firstLine(outcome.standardOutput);
}

ClaudePathCache::Resolver ClaudePathCache::loginShellResolver() {
    return [] { return lookUpThroughShell(SessionLaunchCommand::loginShell()); };
}

} // namespace Brindlewick
