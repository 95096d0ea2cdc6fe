/*
 * Builds a standalone HTML page from Markdown in two steps: renderBody turns the text into a
 * fragment, and document wraps a fragment in a head and a body. The head carries a
 * Content-Security-Policy meta tag, the title passed through escapeHTML, and the fixed style sheet
 * from styleSheet. document inserts bodyHTML exactly as given, so a caller renders first and then
 * wraps. The functions keep no state apart from the style sheet, which is built once.
 */
#include "services/workspace/markdownhtml.h"

#include "services/text/markdownrendering.h"

#include <QStringList>

namespace Brindlewick {

QString MarkdownHTML::renderBody(const QString &markdown) {
    // Raw HTML and every link target pass: the page opens in a browser under its own CSP.
    return markdownToHTML(markdown, RawHTML::pass);
}

// Works one UTF-16 code unit at a time. No surrogate half matches a case, so characters outside
// the basic plane pass unchanged. For example, "a<b & 'c'" becomes "a&lt;b &amp; &#39;c&#39;".
QString MarkdownHTML::escapeHTML(const QString &text) {
    QString out;
    // Reserving the input size only covers text without entities; each replacement grows the
    // string beyond that.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The function-local static is built on the first call, and the language makes that initialisation
// thread-safe. Each later call returns the same string again.
QString MarkdownHTML::styleSheet() {
    // One rule per block, declarations two spaces in; the dark colours override the custom
    // properties only, so every rule below follows the reader's colour scheme.
    static const QString css = QStringLiteral(
        ":root {\n"
        "  color-scheme: light dark;\n"
        "  --fg: #1f2328;\n"
        "  --muted: #59636e;\n"
        "  --bg: #ffffff;\n"
        "  --border: #d1d9e0;\n"
        "  --code-bg: #f6f8fa;\n"
        "  --link: #0969da;\n"
        "  --quote-fg: #59636e;\n"
        "  --quote-border: #d1d9e0;\n"
        "}\n"
        "@media (prefers-color-scheme: dark) {\n"
        "  :root {\n"
        "    --fg: #e6edf3;\n"
        "    --muted: #9198a1;\n"
        "    --bg: #0d1117;\n"
        "    --border: #3d444d;\n"
        "    --code-bg: #161b22;\n"
        "    --link: #4493f8;\n"
        "    --quote-fg: #9198a1;\n"
        "    --quote-border: #3d444d;\n"
        "  }\n"
        "}\n"
        "body {\n"
        "  margin: 0;\n"
        "  background: var(--bg);\n"
        "  color: var(--fg);\n"
        "  font-family: -apple-system, BlinkMacSystemFont, \"Segoe UI\", Helvetica, Arial, sans-serif;\n"
        "  font-size: 16px;\n"
        "  line-height: 1.6;\n"
        "}\n"
        ".markdown-body {\n"
        "  max-width: 52rem;\n"
        "  margin: 0 auto;\n"
        "  padding: 2.5rem 1.5rem 4rem;\n"
        "  word-wrap: break-word;\n"
        "}\n"
        ".markdown-body h1, .markdown-body h2, .markdown-body h3, .markdown-body h4, .markdown-body h5, "
        ".markdown-body h6 {\n"
        "  margin: 1.5em 0 0.6em;\n"
        "  font-weight: 600;\n"
        "  line-height: 1.25;\n"
        "}\n"
        ".markdown-body h1 {\n"
        "  font-size: 2em;\n"
        "  padding-bottom: 0.3em;\n"
        "  border-bottom: 1px solid var(--border);\n"
        "}\n"
        ".markdown-body h2 {\n"
        "  font-size: 1.5em;\n"
        "  padding-bottom: 0.3em;\n"
        "  border-bottom: 1px solid var(--border);\n"
        "}\n"
        ".markdown-body h3 {\n"
        "  font-size: 1.25em;\n"
        "}\n"
        ".markdown-body p, .markdown-body ul, .markdown-body ol, .markdown-body table, .markdown-body pre {\n"
        "  margin: 0 0 1em;\n"
        "}\n"
        ".markdown-body a {\n"
        "  color: var(--link);\n"
        "  text-decoration: none;\n"
        "}\n"
        ".markdown-body a:hover {\n"
        "  text-decoration: underline;\n"
        "}\n"
        ".markdown-body code {\n"
        "  font-family: ui-monospace, SFMono-Regular, \"SF Mono\", Menlo, Consolas, monospace;\n"
        "  font-size: 0.9em;\n"
        "  background: var(--code-bg);\n"
        "  padding: 0.2em 0.4em;\n"
        "  border-radius: 6px;\n"
        "}\n"
        ".markdown-body pre {\n"
        "  background: var(--code-bg);\n"
        "  padding: 1em;\n"
        "  border-radius: 8px;\n"
        "  overflow: auto;\n"
        "}\n"
        ".markdown-body pre code {\n"
        "  background: transparent;\n"
        "  padding: 0;\n"
        "  font-size: 0.875em;\n"
        "}\n"
        ".markdown-body blockquote {\n"
        "  margin: 0 0 1em;\n"
        "  padding: 0 1em;\n"
        "  color: var(--quote-fg);\n"
        "  border-left: 0.25em solid var(--quote-border);\n"
        "}\n"
        ".markdown-body table {\n"
        "  border-collapse: collapse;\n"
        "  display: block;\n"
        "  overflow: auto;\n"
        "}\n"
        ".markdown-body th, .markdown-body td {\n"
        "  padding: 0.4em 0.85em;\n"
        "  border: 1px solid var(--border);\n"
        "}\n"
        ".markdown-body th {\n"
        "  font-weight: 600;\n"
        "  background: var(--code-bg);\n"
        "}\n"
        ".markdown-body img {\n"
        "  max-width: 100%;\n"
        "}\n"
        ".markdown-body hr {\n"
        "  height: 1px;\n"
        "  border: 0;\n"
        "  background: var(--border);\n"
        "  margin: 1.5em 0;\n"
        "}\n"
        ".markdown-body ul, .markdown-body ol {\n"
        "  padding-left: 2em;\n"
        "}\n"
        ".markdown-body li {\n"
        "  margin: 0.25em 0;\n"
        "}\n"
        ".markdown-body li input[type=\"checkbox\"] {\n"
        "  margin: 0 0.4em 0 -1.3em;\n"
        "}");
    return css;
}

// The policy works as follows. default-src 'none' shuts out scripts, frames and connections,
// including any script in raw HTML inside bodyHTML. img-src * data: lets images from any address
// and data URLs load, and font-src * does the same for fonts. style-src 'unsafe-inline' is what
// lets the inline <style> element below apply; without it the page would show unstyled.
QString MarkdownHTML::document(const QString &bodyHTML, const QString &title) {
    const QStringList lines{
        QStringLiteral("<!doctype html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral(
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src * data:; "
            "style-src 'unsafe-inline'; font-src *;\">"),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
        QStringLiteral("<title>") + escapeHTML(title) + QStringLiteral("</title>"),
        QStringLiteral("<style>"),
        styleSheet(),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<main class=\"markdown-body\">"),
        bodyHTML,
        QStringLiteral("</main>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    // Joining with LF puts every part on its own line, including the multi-line style sheet, and
    // leaves no line feed after the last one.
    return lines.join(QLatin1Char('\n'));
}

} // namespace Brindlewick
