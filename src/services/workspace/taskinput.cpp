/*
 * Turns typed text into a task title, or none when only white space was typed.
 */
#include "services/workspace/taskinput.h"

#include "base/textsanitizing.h"

namespace Brindlewick {

std::optional<QString> TaskInput::sanitized(const QString &text) {
    QString title = Text::trimSpaceAndLineBreaks(text);
    if (title.isEmpty())
        return std::nullopt;
    return title;
}

} // namespace Brindlewick
