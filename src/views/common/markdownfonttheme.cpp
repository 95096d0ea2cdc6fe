/*
 * Turns family and size preferences into the Markdown view's body and monospace fonts, one helper
 * serving both roles.
 */
#include "views/common/markdownfonttheme.h"

#include "base/textsanitizing.h"
#include "views/settings/fontsettings.h"

namespace Brindlewick {

namespace {

QFont themeFont(FontSettings::Role role, const QString &family, double size) {
    // The size is normalized before either branch, so the system font gets it too.
    const double points = FontSettings::normalizedSize(role, size);
    const QString trimmed = Text::trimSpaceAndLineBreaks(family);
    // A family of only spaces or line breaks counts as empty and yields the system font for the
    // role.
    if (trimmed.isEmpty())
        return FontSettings::systemFont(role, points);
    QFont font(trimmed);
    font.setPointSizeF(points);
    if (role == FontSettings::Role::monospace)
        font.setStyleHint(
            QFont::TypeWriter); // a family that is not installed still falls back to fixed pitch
    return font;
}

} // namespace

MarkdownFontTheme MarkdownFontTheme::theme(const QString &bodyFamily, double bodySize,
                                           const QString &monoFamily, double monoSize) {
    return {themeFont(FontSettings::Role::body, bodyFamily, bodySize),
            themeFont(FontSettings::Role::monospace, monoFamily, monoSize)};
}

// Reads the stored family and size of each role and passes them through theme.
MarkdownFontTheme MarkdownFontTheme::fromPreferences() {
    using Role = FontSettings::Role;
    return theme(FontSettings::storedFamily(Role::body), FontSettings::storedSize(Role::body),
                 FontSettings::storedFamily(Role::monospace), FontSettings::storedSize(Role::monospace));
}

} // namespace Brindlewick
