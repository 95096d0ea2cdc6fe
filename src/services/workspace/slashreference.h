#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Brindlewick {

enum class SlashKind { Command, Skill };
enum class ReferenceScope { Project, Personal };

// Where one slash entry was found: a project or personal command or skill.
struct SlashSource {
    SlashKind kind = SlashKind::Command;
    ReferenceScope scope = ReferenceScope::Project;
    friend bool operator==(const SlashSource &, const SlashSource &) = default;

    // "プロジェクト・コマンド" and its siblings, through the text lookup.
    QString label() const;
};

// One slash command or skill; `name` is its identity. `sources` are in the order found, no repeats.
struct SlashReference {
    QString name;
    std::optional<QString> description;
    QList<SlashSource> sources;
    friend bool operator==(const SlashReference &, const SlashReference &) = default;
};

// One MCP server as `claude mcp list` reports it.
struct MCPReference {
    QString name;
    std::optional<QString> status;
    friend bool operator==(const MCPReference &, const MCPReference &) = default;
};

enum class MCPUnavailableReason { CLIUnavailable, TimedOut, Failed };

// The servers (possibly none), or why they could not be asked for.
struct MCPListResult {
    std::optional<QList<MCPReference>> servers; // set when the query succeeded
    MCPUnavailableReason reason = MCPUnavailableReason::Failed;

    static MCPListResult ok(QList<MCPReference> list) {
        return {std::move(list), MCPUnavailableReason::Failed};
    }
    static MCPListResult unavailable(MCPUnavailableReason why) { return {std::nullopt, why}; }
    bool isOK() const { return servers.has_value(); }
    // The localised explanation of an unavailable result.
    static QString reasonText(MCPUnavailableReason reason);
};

} // namespace Brindlewick
