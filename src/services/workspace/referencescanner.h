#pragma once

#include "services/workspace/slashreference.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace Brindlewick {

// Reads what Claude Code offers in a project: the commands and skills of the project's and the
// user's `.claude` folders, and the MCP servers `claude mcp list` reports. Only reads; every
// failure folds into an empty list, a missing description or an unavailable reason. Blocking:
// call from a background task. Stateless; any thread.
class ReferenceScanner {
public:
    // The direct, non-hidden regular files with the extension "md" (any case), sorted by name.
    static QStringList markdownFiles(const QString &folder);
    struct SkillManifest {
        QString name; // the skill folder's name
        QString path; // its SKILL.md
    };
    // The direct, non-hidden folders that hold an entry named "SKILL.md", sorted by name.
    static QList<SkillManifest> skillManifests(const QString &folder);
    // At most the first 64 KiB of a regular file as UTF-8 (bad sequences replaced); none when the
    // file cannot be opened or read, or is not a regular file (a FIFO never blocks the scan).
    static std::optional<QString> readHead(const QString &path);

    // The four places (project commands, project skills, personal commands, personal skills)
    // merged into one list. `personalClaudeFolder` is normally ~/.claude.
    static QList<SlashReference> scanSlash(const QString &projectRoot, const QString &personalClaudeFolder);

    // How `claude mcp list` is run: the guard sends SIGTERM to the child's process group after
    // `deadline` and SIGKILL `killGrace` later. Tests shorten both.
    struct MCPQueryOptions {
        std::chrono::milliseconds deadline{120000};
        std::chrono::milliseconds killGrace{1000};
        // Empty: the login shell of SessionLaunchCommand::loginShell().
        QString shell;
        // Set from any thread to stop the child (the section is gone); the result is then `failed`.
        std::shared_ptr<std::atomic_bool> cancel;
    };
    // `<login shell> -l -c "claude mcp list"` in the project folder with this process's
    // environment, standard error discarded: the output text or why there is none.
    static std::variant<QString, MCPUnavailableReason> runMCPListProcess(const QString &projectDir,
                                                                         const MCPQueryOptions &options);
    // The same, parsed.
    static MCPListResult queryMCP(const QString &projectDir, const MCPQueryOptions &options);
};

} // namespace Brindlewick
