#pragma once

#include "services/workspace/slashreference.h"

#include <QList>
#include <QString>

#include <optional>

namespace Brindlewick {

// The keyword filter of the reference lists. Matching ignores case, diacritics and character
// width (full-width "ＡＢＣ" finds "abc"), with no locale.
struct ReferenceSearch {
    // The query without leading "/" and white space, trimmed and folded; an empty result is none.
    static std::optional<QString> needle(const QString &query);
    // The folded form used for comparison.
    static QString folded(const QString &text);
    // Names that start with the needle, then names that contain it, then descriptions that do.
    static QList<SlashReference> filterSlash(const QList<SlashReference> &list,
                                             const std::optional<QString> &needle);
    // Names that start with the needle, then names that contain it.
    static QList<MCPReference> filterMCP(const QList<MCPReference> &list,
                                         const std::optional<QString> &needle);
};

} // namespace Brindlewick
