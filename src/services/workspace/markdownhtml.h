#pragma once

#include <QString>

namespace Brindlewick {

// Turns Markdown into one standalone HTML page (GitHub-flavoured: tables, strikethrough,
// autolinks, task lists) with its own light and dark style sheet and a Content-Security-Policy
// that allows no scripts, frames or connections. Pure; any thread.
struct MarkdownHTML {
    // The HTML fragment cmark-gfm makes of the text (raw HTML passes through); empty on failure.
    static QString renderBody(const QString &markdown);
    // The complete page around a fragment; no line feed after the final "</html>".
    static QString document(const QString &bodyHTML, const QString &title);
    // & < > " ' as entities.
    static QString escapeHTML(const QString &text);
    // The page's fixed style sheet (without a final line feed).
    static QString styleSheet();
};

} // namespace Brindlewick
