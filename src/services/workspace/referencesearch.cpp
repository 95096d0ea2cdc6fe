/*
 * Filters slash entries and MCP servers by a typed keyword. needle strips leading slashes and
 * spaces from the query and folds it, and the filters fold each name (and, for slash entries, the
 * description) the same way, so both sides are compared in one form. Matches are grouped into
 * tiers that keep input order and are joined, so prefix matches come before inner ones.
 */
#include "services/workspace/referencesearch.h"

#include "base/textsanitizing.h"

namespace Brindlewick {

QString ReferenceSearch::folded(const QString &text) {
    // Compatibility decomposition maps full-width and other width variants to their plain forms
    // and splits accented letters into a base and combining marks, which are then dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    // Working on UCS-4 code points keeps characters outside the BMP whole, so a mark's category is
    // tested on the full character rather than on a surrogate half.
    for (const char32_t c : decomposed.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        out += QString::fromUcs4(&c, 1);
    }
    // Case folding comes after the marks are gone: "É" decomposes to "E" plus an acute, loses the
    // acute, then folds to "e".
    return out.toCaseFolded();
}

std::optional<QString> ReferenceSearch::needle(const QString &query) {
    qsizetype start = 0;
    // Every leading slash and space is skipped, not just one, so "// foo" and " /foo" both give
    // "foo".
    while (start < query.size() && (query.at(start) == QLatin1Char('/') || query.at(start).isSpace()))
        ++start;
    const QString rest = Text::trimSpaceAndLineBreaks(query.mid(start));
    const QString f = folded(rest);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

QList<SlashReference> ReferenceSearch::filterSlash(const QList<SlashReference> &list,
                                                   const std::optional<QString> &needle) {
    // With no needle every entry passes unchanged, in input order.
    if (!needle)
        return list;
    QList<SlashReference> prefix, within, described;
    for (const SlashReference &ref : list) {
        const QString name = folded(ref.name);
        // The tests run in this order, so each entry lands in at most one tier; an entry matching
        // none is dropped.
        if (name.startsWith(*needle))
            prefix << ref;
        else if (name.contains(*needle))
            within << ref;
        else if (ref.description && folded(*ref.description).contains(*needle))
            described << ref;
    }
    return prefix + within + described;
}

QList<MCPReference> ReferenceSearch::filterMCP(const QList<MCPReference> &list,
                                               const std::optional<QString> &needle) {
    if (!needle)
        return list;
    QList<MCPReference> prefix, within;
    for (const MCPReference &server : list) {
        const QString name = folded(server.name);
        if (name.startsWith(*needle))
            prefix << server;
        else if (name.contains(*needle))
            within << server;
    }
    return prefix + within;
}

} // namespace Brindlewick
