#pragma once

#include <QString>

namespace Brindlewick {

// What the renderer does with HTML written inside the Markdown.
enum class RawHTML {
    // Raw HTML and every link target pass through unchanged (a page of its own, shown by a browser
    // under a restrictive content policy).
    pass,
    // Raw HTML is replaced by a comment and unsafe link targets (javascript:, …) are dropped: what
    // the application's own views show.
    omit,
};

// Markdown to an HTML fragment with cmark-gfm and its GitHub extensions "table", "strikethrough",
// "autolink" and "tasklist" (attached in that order; one that is missing is skipped). The text is
// handed over as UTF-8 and the result is read as UTF-8 with invalid sequences repaired; when the
// library gives nothing, the result is empty. Pure and thread-safe: runs on any thread.
QString markdownToHTML(const QString &markdown, RawHTML rawHTML);

} // namespace Brindlewick
