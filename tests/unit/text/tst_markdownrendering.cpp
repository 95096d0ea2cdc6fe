// Markdown to HTML through cmark-gfm: the four GitHub extensions, and raw HTML kept or left out.
#include "services/text/markdownrendering.h"

#include <QTest>

using namespace Brindlewick;

// Each row checks both the omit and the pass mode of markdownToHTML.
class TestMarkdownRendering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendersTheExtensions_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("expected");
        // An empty input gives an empty output with no trailing newline.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("paragraph") << QStringLiteral("plain *it*")
                                   << QStringLiteral("<p>plain <em>it</em></p>\n");
        QTest::newRow("strikethrough")
            << QStringLiteral("~~gone~~") << QStringLiteral("<p><del>gone</del></p>\n");
        QTest::newRow("autolink")
            << QStringLiteral("see https://example.org")
            << QStringLiteral("<p>see <a href=\"https://example.org\">https://example.org</a></p>\n");
        // Task items become disabled checkboxes; a checked item also gets checked.
        QTest::newRow("task list")
            << QStringLiteral("- [ ] open\n- [x] done")
            << QStringLiteral(
                   "<ul>\n<li><input type=\"checkbox\" disabled=\"\" /> open</li>\n"
                   "<li><input type=\"checkbox\" checked=\"\" disabled=\"\" /> done</li>\n</ul>\n");
        QTest::newRow("table") << QStringLiteral("|a|\n|-|\n|1|")
                               << QStringLiteral(
                                      "<table>\n<thead>\n<tr>\n<th>a</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n"
                                      "<td>1</td>\n</tr>\n</tbody>\n</table>\n");
        QTest::newRow("non-ASCII") << QStringLiteral("日本語 — ü") << QStringLiteral("<p>日本語 — ü</p>\n");
    }
    // None of these rows contains raw HTML or a script link, so both modes must give the same
    // text.
    void rendersTheExtensions() {
        QFETCH(QString, markdown);
        QFETCH(QString, expected);
        QCOMPARE(markdownToHTML(markdown, RawHTML::omit), expected);
        QCOMPARE(markdownToHTML(markdown, RawHTML::pass), expected);
    }

    // The application's own views never run a memo's HTML or a script link; a page of its own may.
    void rawHTMLAndUnsafeLinks_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("omitted");
        QTest::addColumn<QString>("passed");
        // In omit mode the opening and the closing tag each become an omitted marker and the text
        // between them stays; pass mode keeps the tags.
        QTest::newRow("inline html") << QStringLiteral("<b>x</b>")
                                     << QStringLiteral(
                                            "<p><!-- raw HTML omitted -->x<!-- raw HTML omitted --></p>\n")
                                     << QStringLiteral("<p><b>x</b></p>\n");
        // In omit mode the javascript link keeps its text but gets an empty href; pass mode keeps
        // the link.
        QTest::newRow("script link") << QStringLiteral("[a](javascript:alert(1))")
                                     << QStringLiteral("<p><a href=\"\">a</a></p>\n")
                                     << QStringLiteral("<p><a href=\"javascript:alert(1)\">a</a></p>\n");
    }
    void rawHTMLAndUnsafeLinks() {
        QFETCH(QString, markdown);
        QFETCH(QString, omitted);
        QFETCH(QString, passed);
        QCOMPARE(markdownToHTML(markdown, RawHTML::omit), omitted);
        QCOMPARE(markdownToHTML(markdown, RawHTML::pass), passed);
    }
};

QTEST_GUILESS_MAIN(TestMarkdownRendering)
#include "tst_markdownrendering.moc"
