/*
 * Pure text rules behind the reference rows. normalizedDescription collapses white space and caps
 * the length. commandDescription and skillFields read a file's front matter with
 * Frontmatter::parse; the first falls back to the body and the second to a given name.
 * mergeSlashReferences folds rows of the same name into one, and parseMCPList reads the CLI's
 * server list line by line.
 */
#include "services/workspace/referenceparsing.h"

#include "base/textsanitizing.h"
#include "services/workspace/frontmatter.h"

#include <QHash>
#include <QStringList>

namespace Brindlewick {

std::optional<QString> ReferenceParsing::normalizedDescription(const std::optional<QString> &text) {
    if (!text)
        return std::nullopt;
    QStringList words;
    QString word;
    // Every white-space or line-break code point separates words (QString::simplified misses
    // the ones outside the basic plane and the Unicode line and paragraph separators).
    for (const char32_t c : text->toUcs4()) {
        if (QChar::isSpace(c) || Text::isLineBreak(c)) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            // One code point becomes one or two UTF-16 units, so a character outside the basic
            // plane stays whole.
            word += QString::fromUcs4(&c, 1);
        }
    }
    if (!word.isEmpty())
        words << word;
    const QString joined = words.join(QLatin1Char(' '));
    if (joined.isEmpty())
        return std::nullopt;
    // The cap counts graphemes, not code units. A text of 201 graphemes keeps its first 200 and
    // gains "…"; one of exactly 200 stays whole.
    if (Text::graphemeCount(joined) > 200)
        return Text::graphemePrefix(joined, 200) + QStringLiteral("…");
    return joined;
}

std::optional<QString> ReferenceParsing::commandDescription(const QString &contents) {
    const Frontmatter fm = Frontmatter::parse(contents);
    // A description field that normalises to nothing, because it is empty or only spaces, falls
    // through to the body just as a missing field does.
    if (const auto it = fm.fields.constFind(QStringLiteral("description")); it != fm.fields.cend()) {
        if (auto d = normalizedDescription(it.value()))
            return d;
    }
    QString body = fm.body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &raw : body.split(QLatin1Char('\n'))) {
        const QString line = Text::trimHorizontalSpace(raw);
        if (line.isEmpty())
            continue;
        // Only the first non-empty line is tried. Its leading "#"s are removed, so "## Deploy app"
        // gives "Deploy app". A line of only "###" keeps "###", because what is left after
        // stripping is empty.
        qsizetype hashes = 0;
        while (hashes < line.size() && line.at(hashes) == QLatin1Char('#'))
            ++hashes;
        const QString stripped = Text::trimHorizontalSpace(line.mid(hashes));
        return normalizedDescription(stripped.isEmpty() ? line : stripped);
    }
    return std::nullopt;
}

ReferenceParsing::SkillFields ReferenceParsing::skillFields(const QString &contents,
                                                            const QString &fallbackName) {
    const Frontmatter fm = Frontmatter::parse(contents);
    SkillFields fields;
    // The name is trimmed, and an empty or absent name takes fallbackName. Unlike a command, a
    // skill without a description field gets none from its body.
    fields.name = Text::trimHorizontalSpace(fm.fields.value(QStringLiteral("name")));
    if (fields.name.isEmpty())
        fields.name = fallbackName;
    if (const auto it = fm.fields.constFind(QStringLiteral("description")); it != fm.fields.cend())
        fields.description = normalizedDescription(it.value());
    return fields;
}

// indexOf maps a name to its row in merged, so rows keep the order in which each name first
// appears. Names are compared exactly, so "Deploy" and "deploy" stay two rows.
QList<SlashReference> ReferenceParsing::mergeSlashReferences(const QList<SlashReference> &references) {
    QList<SlashReference> merged;
    QHash<QString, qsizetype> indexOf;
    for (const SlashReference &ref : references) {
        const auto it = indexOf.constFind(ref.name);
        if (it == indexOf.cend()) {
            indexOf.insert(ref.name, merged.size());
            SlashReference first = ref;
            // The first row's own sources are deduplicated too.
            first.sources.clear();
            for (const SlashSource &s : ref.sources)
                if (!first.sources.contains(s))
                    first.sources << s;
            merged << first;
            continue;
        }
        SlashReference &row = merged[it.value()];
        // A description only fills a gap: the first present one in input order wins, and a later
        // one never replaces it.
        if (!row.description && ref.description)
            row.description = ref.description;
        for (const SlashSource &s : ref.sources)
            if (!row.sources.contains(s))
                row.sources << s;
    }
    return merged;
}

QList<MCPReference> ReferenceParsing::parseMCPList(const QString &output) {
    QList<MCPReference> servers;
    const QString separator = QStringLiteral(": ");
    const QString statusSeparator = QStringLiteral(" - ");
    for (const QString &raw : output.split(QLatin1Char('\n'))) {
        const QString line = Text::trimHorizontalSpace(raw);
        if (line.isEmpty())
            continue;
        // The first ": " ends the name and the last " - " starts the status. For example, "fs: npx
        // fs-server - Connected" gives name "fs" and status "Connected", and a command that itself
        // contains " - " still leaves the status at the end. Without " - ", or with nothing after
        // it, the server has no status.
        const qsizetype colon = line.indexOf(separator);
        if (colon < 0)
            continue;
        const QString name = Text::trimHorizontalSpace(line.left(colon));
        if (name.isEmpty())
            continue;
        const QString rest = Text::trimHorizontalSpace(line.mid(colon + separator.size()));
        MCPReference server{name, std::nullopt};
        const qsizetype dash = rest.lastIndexOf(statusSeparator);
        if (dash >= 0) {
            const QString status = Text::trimHorizontalSpace(rest.mid(dash + statusSeparator.size()));
            if (!status.isEmpty())
                server.status = status;
        }
        servers << server;
    }
    return servers;
}

} // namespace Brindlewick
