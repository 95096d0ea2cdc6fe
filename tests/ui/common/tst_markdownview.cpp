// The Markdown view: what the text browser would lose from cmark-gfm's HTML is there, and nothing
// outside the text is loaded or run.
#include "views/common/markdownview.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Brindlewick;

namespace {

// Returns the first block whose text contains the given text, or an invalid QTextBlock when no
// block does; callers check isValid().
QTextBlock blockWithText(const QTextDocument *doc, const QString &text) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(text))
            return b;
    }
    return {};
}

} // namespace

class TestMarkdownView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tight, loose and nested task lists must all produce check markers on their items.
    void taskItemsGetCheckMarkers_data() {
        QTest::addColumn<QString>("markdown");
        QTest::newRow("tight") << QStringLiteral("- [ ] open item\n- [x] done item\n");
        QTest::newRow("loose") << QStringLiteral("- [ ] open item\n\n- [x] done item\n");
        QTest::newRow("nested") << QStringLiteral("1. top\n   - [ ] open item\n   - [x] done item\n");
    }
    void taskItemsGetCheckMarkers() {
        QFETCH(QString, markdown);
        MarkdownView view;
        view.setMarkdown(markdown);
        const QTextBlock open = blockWithText(view.document(), QStringLiteral("open item"));
        const QTextBlock done = blockWithText(view.document(), QStringLiteral("done item"));
        QVERIFY(open.isValid() && done.isValid());
        QCOMPARE(open.blockFormat().marker(), QTextBlockFormat::MarkerType::Unchecked);
        QCOMPARE(done.blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
        // The item must also still belong to a QTextList, not just carry a marker in its format.
        QVERIFY(open.textList());
        // The stand-in characters are gone from the text.
        QCOMPARE(open.text().trimmed(), QStringLiteral("open item"));
        // Checks the whole document's plain text, not only the two blocks found above.
        QCOMPARE(view.toPlainText().count(QChar(0xE000)) + view.toPlainText().count(QChar(0xE001)), 0);
    }

    // One input covers strikethrough, inline code, a fenced code block and a pipe table. The theme
    // passes an empty body family at size 15 and a monospace family at size 11.
    void struckCodeAndTables() {
        MarkdownView view;
        MarkdownFontTheme theme =
            MarkdownFontTheme::theme(QString(), 15, QStringLiteral("DejaVu Sans Mono"), 11);
        view.setTheme(theme);
        view.setMarkdown(QStringLiteral("a ~~gone~~ b `tick`\n\n```cpp\nint x;\n```\n\n|h|\n|-|\n|c|\n"));
        const QTextBlock para = blockWithText(view.document(), QStringLiteral("gone"));
        bool struck = false;
        bool monoInline = false;
        // Each run of one character format is its own fragment, so the struck word and the inline
        // code are each found by walking the fragments of the paragraph.
        for (auto it = para.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.text().contains(QStringLiteral("gone")))
                struck = f.charFormat().fontStrikeOut();
            if (f.text() == QStringLiteral("tick"))
                monoInline =
                    f.charFormat().fontFamily() == QStringLiteral("DejaVu Sans Mono") ||
                    f.charFormat().fontFamilies().toStringList().contains(QStringLiteral("DejaVu Sans Mono"));
        }
        QVERIFY(struck);
        QVERIFY(monoInline);
        // The code block sits in a one-cell table that carries its background.
        const QTextBlock code = blockWithText(view.document(), QStringLiteral("int x;"));
        QTextCursor c(code);
        QTextTable *table = c.currentTable();
        QVERIFY(table);
        // A table has at least one row and one column, so a product of 1 means exactly one cell.
        QCOMPARE(table->rows() * table->columns(), 1);
        QVERIFY(table->cellAt(0, 0).format().background().style() != Qt::NoBrush);
        // The theme's body size of 15 becomes the document's default font size.
        QCOMPARE(view.document()->defaultFont().pointSizeF(), 15.0);
        // The Markdown table is a table too.
        QTextCursor h(blockWithText(view.document(), QStringLiteral("h")));
        QVERIFY(h.currentTable());
    }

    // Raw HTML and an image pointing at a local file. The script text must not appear, the <b>
    // must not turn into bold markup, and loadResource must return an empty QVariant for the local
    // file URL.
    void nothingOutsideTheTextIsShownOrLoaded() {
        MarkdownView view;
        view.setMarkdown(QStringLiteral("<script>alert(1)</script><b>bold</b>\n\n![x](/etc/hostname)"));
        QVERIFY(!view.toPlainText().contains(QStringLiteral("alert")));
        QVERIFY(!view.toHtml().contains(QStringLiteral("font-weight:600;\">bold")));
        QCOMPARE(view.loadResource(QTextDocument::ImageResource,
                                   QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))),
                 QVariant());
    }

    // Each row gives an input size and the expected body and monospace sizes. Sizes are clamped to
    // 6–72 (100 → 72, 2 → 6, 17.5 kept). A NaN gives 13 for the body and 12 for monospace.
    void themeSizesAreNormalised_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("body");
        QTest::addColumn<double>("mono");
        QTest::newRow("too large") << 100.0 << 72.0 << 72.0;
        QTest::newRow("too small") << 2.0 << 6.0 << 6.0;
        QTest::newRow("not finite") << qQNaN() << 13.0 << 12.0;
        QTest::newRow("kept") << 17.5 << 17.5 << 17.5;
    }
    void themeSizesAreNormalised() {
        QFETCH(double, size);
        QFETCH(double, body);
        QFETCH(double, mono);
        const MarkdownFontTheme t =
            MarkdownFontTheme::theme(QStringLiteral(" Serif\n"), size, QString(), size);
        QCOMPARE(t.body.pointSizeF(), body);
        QCOMPARE(t.monospace.pointSizeF(), mono);
        // The leading space and trailing newline are trimmed from the family name.
        QCOMPARE(t.body.family(), QStringLiteral("Serif"));
    }
};

QTEST_MAIN(TestMarkdownView)
#include "tst_markdownview.moc"
