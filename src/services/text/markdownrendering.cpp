/*
 * Converts Markdown to HTML with cmark-gfm. The core extensions are registered once per process. A
 * parser is then made with the option picked from RawHTML, the named extensions are attached, and
 * the text is fed in as UTF-8 and rendered. Each library object is held by a unique_ptr with a
 * matching deleter, so every early return frees what was already made.
 */
#include "services/text/markdownrendering.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <QByteArray>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace Brindlewick {

namespace {

// One deleter per kind of object the library returns: parser, node tree, and the HTML string
// allocated with malloc.
struct ParserFree {
    void operator()(cmark_parser *p) const { cmark_parser_free(p); }
};
struct NodeFree {
    void operator()(cmark_node *n) const { cmark_node_free(n); }
};
struct CFree {
    void operator()(char *p) const { std::free(p); }
};

void ensureExtensionsRegistered() {
    // The library's registry is process-wide and not safe to fill from two threads at once.
    static std::once_flag once;
    std::call_once(once, [] { cmark_gfm_core_extensions_ensure_registered(); });
}

} // namespace

QString markdownToHTML(const QString &markdown, RawHTML rawHTML) {
    ensureExtensionsRegistered();
    // CMARK_OPT_UNSAFE lets raw HTML and any link target through; the default option replaces raw
    // HTML with a comment and drops unsafe link targets.
    const int options = rawHTML == RawHTML::pass ? CMARK_OPT_UNSAFE : CMARK_OPT_DEFAULT;
    std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(options));
    if (!parser)
        return {};
    for (const char *name : {"table", "strikethrough", "autolink", "tasklist"}) {
        // An extension that is not registered gives null and is skipped.
        if (cmark_syntax_extension *ext = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), ext);
    }
    const QByteArray utf8 = markdown.toUtf8();
    // The length is passed explicitly, so the library reads exactly the encoded bytes.
    cmark_parser_feed(parser.get(), utf8.constData(), size_t(utf8.size()));
    // The caller owns the returned tree. Declared after the parser, it is freed before the parser.
    std::unique_ptr<cmark_node, NodeFree> document(cmark_parser_finish(parser.get()));
    if (!document)
        return {};
    // No extension list: the table and task-list extensions render through their node types.
    std::unique_ptr<char, CFree> html(cmark_render_html(document.get(), options, nullptr));
    if (!html)
        return {};
    return QString::fromUtf8(html.get());
}

} // namespace Brindlewick
