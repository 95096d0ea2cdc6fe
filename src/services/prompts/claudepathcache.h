#pragma once

// Where the `claude` executable is, found once through the user's login shell (`command -v
// claude`, as a terminal would find it) and kept for the rest of the run. Only an absolute path
// to an executable file is kept; anything else is asked again next time. A failed launch clears
// it. Thread-safe: the lookup itself runs outside the lock, on the calling (background) thread.

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace Brindlewick {

class ClaudePathCache final {
public:
    using Resolver = std::function<std::optional<QString>()>;

    // By default the resolver asks the login shell of this process.
    explicit ClaudePathCache(Resolver resolver = loginShellResolver());
    ClaudePathCache(const ClaudePathCache &) = delete;
    ClaudePathCache &operator=(const ClaudePathCache &) = delete;

    // The cached path, else the resolver's answer if it is usable (then cached). Blocks while the
    // shell runs: never on the GUI thread.
    std::optional<QString> resolve();
    void clear();
    std::optional<QString> cachedPath() const;

    // An absolute path naming an executable file.
    static bool isUsable(const QString &path);
    // The first line of the shell's output, trimmed of spaces and tabs; none when it is empty.
    static std::optional<QString> firstLine(const QByteArray &output);
    // Runs `shell -l -c "command -v claude"` (standard error discarded, terminated after 10 s and
    // killed a second later) and answers its first line when it exits with status 0.
    static std::optional<QString> lookUpThroughShell(const QString &shell);
    static Resolver loginShellResolver();

private:
    mutable std::mutex m_lock;
    std::optional<QString> m_path;
    Resolver m_resolver;
};

} // namespace Brindlewick
