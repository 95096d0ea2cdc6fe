/*
 * Splits an optional header fenced by "---" lines off a command or skill file. The text is first
 * unified to LF line ends, then the closing fence is found. Each "key: value" line between the
 * fences goes into the hash, and the lines after the closing fence are joined again as the body.
 */
#include "services/workspace/frontmatter.h"

#include "base/textsanitizing.h"

#include <QStringList>

namespace Brindlewick {

namespace {

const QString fence = QStringLiteral("---");

QString unquoted(const QString &value) {
    // Only a value of at least two characters with the same quote at both ends loses them; a lone
    // "\"" or "\"abc'" is kept as it is.
    if (value.size() > 1 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                             (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

Frontmatter Frontmatter::parse(const QString &text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = unified.split(QLatin1Char('\n'));

    Frontmatter result;
    // Without a complete block the body is the original text, CR characters included.
    result.body = text;
    if (lines.isEmpty() || Text::trimHorizontalSpace(lines.first()) != fence)
        return result;
    qsizetype closing = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (Text::trimHorizontalSpace(lines.at(i)) == fence) {
            closing = i;
            break;
        }
    }
    if (closing < 0)
        return result;

    for (qsizetype i = 1; i < closing; ++i) {
        const QString line = Text::trimHorizontalSpace(lines.at(i));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = Text::trimHorizontalSpace(line.left(colon)).toLower();
        // Keys are lower-cased before this check, so after "Name: a" a later "name: b" is skipped.
        if (key.isEmpty() || result.fields.contains(key))
            continue;
        result.fields.insert(key, unquoted(Text::trimHorizontalSpace(line.mid(colon + 1))));
    }
    result.body = lines.mid(closing + 1).join(QLatin1Char('\n'));
    return result;
}

} // namespace Brindlewick
