#pragma once

#include "services/workspace/slashreference.h"

#include <QList>
#include <QString>

#include <optional>

namespace Brindlewick {

// Pure rules that turn command files, skill manifests and `claude mcp list` output into rows.
struct ReferenceParsing {
    // Runs of white space become one space; empty is none; more than 200 characters are cut to
    // 200 followed by "…".
    static std::optional<QString> normalizedDescription(const std::optional<QString> &text);
    // The front matter's description, else the body's first non-empty line without its "#"s.
    static std::optional<QString> commandDescription(const QString &contents);
    struct SkillFields {
        QString name;
        std::optional<QString> description;
    };
    // The manifest's name (or `fallbackName`) and its normalised description.
    static SkillFields skillFields(const QString &contents, const QString &fallbackName);
    // One row per exact name, where it was first met; its first description; every source once.
    static QList<SlashReference> mergeSlashReferences(const QList<SlashReference> &references);
    // "<name>: <command…> - <status>" lines; headings and notices without ": " are skipped.
    static QList<MCPReference> parseMCPList(const QString &output);
};

} // namespace Brindlewick
