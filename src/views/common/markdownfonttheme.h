#pragma once

#include <QFont>
#include <QString>

namespace Brindlewick {

// The fonts of the Markdown view: the body text, and inline code and code blocks. Built from the
// four font preferences for the memo preview and the file viewer. GUI thread (fonts need a
// QGuiApplication).
struct MarkdownFontTheme {
    QFont body;
    QFont monospace;

    // Sizes that are not finite become 13 (body) and 12 (monospace), then are clamped to 6…72;
    // families are trimmed of white space and line breaks and passed through without checking that
    // they are installed. An empty body family is the system's text font, an empty monospace
    // family the system's fixed-pitch font.
    static MarkdownFontTheme theme(const QString &bodyFamily, double bodySize, const QString &monoFamily,
                                   double monoSize);
    // The theme of the stored "font.body.*" and "font.monospace.*" preferences.
    static MarkdownFontTheme fromPreferences();

    bool operator==(const MarkdownFontTheme &other) const {
        return body == other.body && monospace == other.monospace;
    }
    bool operator!=(const MarkdownFontTheme &other) const { return !(*this == other); }
};

} // namespace Brindlewick
