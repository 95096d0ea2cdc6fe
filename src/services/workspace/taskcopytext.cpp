/*
 * Builds a Markdown checklist from task titles and done flags, one line per task.
 */
#include "services/workspace/taskcopytext.h"

#include "base/textsanitizing.h"

namespace Brindlewick {

std::optional<QString> TaskCopyText::checklist(const QVector<Item> &items) {
    if (items.isEmpty())
        return std::nullopt;
    QString text;
    for (const Item &item : items) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += item.isDone ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ");
        // Titles are made single-line so that a line break in a title cannot start another
        // checklist line.
        text += SlashInsertion::sanitizedSingleLine(item.title);
    }
    return text;
}

} // namespace Brindlewick
