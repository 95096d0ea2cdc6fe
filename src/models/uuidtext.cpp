/*
 * Converts ids to and from their 36-character hyphenated text: they are written in upper case and
 * read in either case, but only after a strict check of every character.
 */
#include "models/uuidtext.h"

namespace Brindlewick {

QString uuidText(const QUuid &id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString uuidTextLower(const QUuid &id) {
    return id.toString(QUuid::WithoutBraces);
}

// Accepts only hex digits with hyphens at 0-based positions 8, 13, 18 and 23, the 8-4-4-4-12
// grouping. Braced or other forms that QUuid::fromString would take are refused; a null result
// stands only when the text spells the null id itself.
std::optional<QUuid> parseUuid(const QString &text) {
    if (text.size() != 36)
        return std::nullopt;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-'))
                return std::nullopt;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                     (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                     (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return std::nullopt;
        }
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

} // namespace Brindlewick
