/*
 * Checks the start-page path from typed text to a shown page. StartPage::classify sorts input into
 * an http(s) URL, a Markdown file or an HTML file, or one of four errors, and each error has a
 * fixed message. MarkdownHTML renders Markdown into a complete page with its own head, content
 * policy and stylesheet. StartPageOpener::convertMarkdown reads a Markdown file under a byte limit
 * and writes that page into a start-pages folder, and pagePath names each page after an id. The
 * file checks run inside a temporary home whose data folder receives the pages.
 */
#include "services/workspace/markdownhtml.h"
#include "services/workspace/startpage.h"
#include "services/workspace/startpageopener.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace Brindlewick;
using namespace BrindlewickTest;

class TestStartPage : public QObject {
    Q_OBJECT

    TempHome m_home;

private Q_SLOTS:
    // classify trims the input and treats it as a URL only when what precedes "://" is a valid
    // scheme, accepting only http and https. Anything else is read as a path: "~/" goes to the
    // home folder, and relative paths are joined to the project root and cleaned. The extension,
    // in any case, picks Markdown (.md, .markdown) or HTML (.html, .htm).
    void classify_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected"); // "url:<address>", "md:<path>", "html:<path>" or an error name
        const QString root = QStringLiteral("/srv/proj");
        const QString home = QDir::homePath();
        QTest::newRow("empty") << QStringLiteral(" \n\t ") << QStringLiteral("empty");
        // Scheme and host are case-insensitive: the address opened is the same one, in canonical case.
        QTest::newRow("https in upper case") << QStringLiteral("  HTTPS://Example.com/A?b=1 \n")
                                             << QStringLiteral("url:https://example.com/A?b=1");
        QTest::newRow("http") << QStringLiteral("http://localhost:8080/")
                              << QStringLiteral("url:http://localhost:8080/");
        // A file URL is refused by its scheme even though it names a Markdown file.
        QTest::newRow("ftp") << QStringLiteral("ftp://x.org/a.md") << QStringLiteral("unsupportedScheme");
        QTest::newRow("file") << QStringLiteral("file:///tmp/a.md") << QStringLiteral("unsupportedScheme");
        // The space in the host and the empty host both make a recognised http(s) address invalid.
        QTest::newRow("malformed") << QStringLiteral("https://exa mple.com") << QStringLiteral("invalidURL");
        QTest::newRow("no host") << QStringLiteral("https://") << QStringLiteral("invalidURL");
        // No scheme precedes "://", so the text is a relative path: "/srv/proj/" + "://x.md", with
        // the doubled slash collapsed by cleaning, gives "/srv/proj/:/x.md".
        QTest::newRow(":// first") << QStringLiteral("://x.md") << QStringLiteral("md:/srv/proj/:/x.md");
        // A scheme must start with a letter and hold no space or non-ASCII letter, so this row and
        // the next two are paths too.
        QTest::newRow("digit scheme")
            << QStringLiteral("1a://x.md") << QStringLiteral("md:/srv/proj/1a:/x.md");
        QTest::newRow("space in scheme")
            << QStringLiteral("a b://x.md") << QStringLiteral("md:/srv/proj/a b:/x.md");
        QTest::newRow("non-ascii scheme")
            << QStringLiteral("é://x.html") << QStringLiteral("html:/srv/proj/é:/x.html");
        // With no scheme, "example.com" is a file whose extension "com" is not supported.
        QTest::newRow("bare host") << QStringLiteral("example.com") << QStringLiteral("unsupportedFileType");
        QTest::newRow("upper-case extension")
            << QStringLiteral("notes/START.MD") << QStringLiteral("md:/srv/proj/notes/START.MD");
        QTest::newRow("markdown") << QStringLiteral("a.markdown")
                                  << QStringLiteral("md:/srv/proj/a.markdown");
        QTest::newRow("htm") << QStringLiteral("/abs/x.htm") << QStringLiteral("html:/abs/x.htm");
        QTest::newRow("no extension") << QStringLiteral("README") << QStringLiteral("unsupportedFileType");
        QTest::newRow("tilde") << QStringLiteral("~/pages/a.html")
                               << QStringLiteral("html:") + home + QStringLiteral("/pages/a.html");
        // ".." is resolved against the root, so a file beside the project folder is allowed.
        QTest::newRow("beside the project")
            << QStringLiteral("../shared/a.md") << QStringLiteral("md:/srv/shared/a.md");
        QTest::newRow("dot components")
            << QStringLiteral("docs/./a.md") << QStringLiteral("md:/srv/proj/docs/a.md");
        QTest::newRow("same file") << QStringLiteral("docs/a.md") << QStringLiteral("md:/srv/proj/docs/a.md");
        Q_UNUSED(root);
    }
    void classify() {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        const auto r = StartPage::classify(raw, QStringLiteral("/srv/proj"));
        QString got;
        if (r) {
            switch (r.value().type) {
            case StartPageKind::Type::URL:
                got = QStringLiteral("url:") + r.value().url.toString();
                break;
            case StartPageKind::Type::MarkdownFile:
                got = QStringLiteral("md:") + r.value().filePath;
                break;
            case StartPageKind::Type::HTMLFile:
                got = QStringLiteral("html:") + r.value().filePath;
                break;
            }
        } else {
            // The error value is used as an index, so these names must follow the order of the
            // StartPageError values.
            const char *names[] = {"empty", "unsupportedScheme", "invalidURL", "unsupportedFileType"};
            got = QString::fromLatin1(names[int(r.error())]);
        }
        QCOMPARE(got, expected);
    }

    // An InvalidValue open error takes its message from the StartPageError it carries, while
    // FileTooLarge has a message of its own whatever that field holds.
    void errorMessages() {
        QCOMPARE(StartPage::message(StartPageError::Empty),
                 QStringLiteral("スタートページが未設定です。URL またはファイルパスを入力してください。"));
        QCOMPARE(
            (StartPageOpenError{StartPageOpenError::Kind::InvalidValue, StartPageError::UnsupportedScheme}
                 .message()),
            QStringLiteral("URL は http または https のみ指定できます。"));
        QCOMPARE(
            (StartPageOpenError{StartPageOpenError::Kind::FileTooLarge, StartPageError::Empty}.message()),
            QStringLiteral("ファイルが大きすぎます（上限 5MB）。"));
    }

    // The page is compared whole. The title is HTML-escaped, both quote kinds included, the
    // stylesheet is inlined between the head and body parts, and the rendered body sits inside
    // main.markdown-body. Raw HTML in the Markdown passes through, a bare "&" is escaped, and
    // ~~x~~ becomes a del element.
    void pageBytesForASmallDocument() {
        const QString page =
            MarkdownHTML::document(MarkdownHTML::renderBody(QStringLiteral("# Hi\n\n<b>raw</b> & ~~x~~\n")),
                                   QStringLiteral("A&B <\"x\"> 'y'"));
        // The content policy sets default-src to 'none' and names no script source, so the page
        // may load images, inline styles and fonts but runs no script.
        const QString head = QStringLiteral(
            "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src * data:; style-src "
            "'unsafe-inline'; font-src *;\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>A&amp;B &lt;&quot;x&quot;&gt; &#39;y&#39;</title>\n<style>\n");
        const QString tail =
            QStringLiteral("\n</style>\n</head>\n<body>\n<main class=\"markdown-body\">\n"
                           "<h1>Hi</h1>\n<p><b>raw</b> &amp; <del>x</del></p>\n\n</main>\n</body>\n</html>");
        QCOMPARE(page, head + MarkdownHTML::styleSheet() + tail);
        const QString css = MarkdownHTML::styleSheet();
        // Spot checks on the stylesheet: light colours by default, dark ones under
        // prefers-color-scheme, and the checkbox rule last.
        QVERIFY(css.startsWith(QStringLiteral(":root {\n  color-scheme: light dark;\n  --fg: #1f2328;")));
        QVERIFY(css.contains(
            QStringLiteral("@media (prefers-color-scheme: dark) {\n  :root {\n    --fg: #e6edf3;")));
        QVERIFY(css.contains(QStringLiteral("--bg: #0d1117;")));
        QVERIFY(css.endsWith(
            QStringLiteral(".markdown-body li input[type=\"checkbox\"] {\n  margin: 0 0.4em 0 -1.3em;\n}")));
        // Empty Markdown leaves an empty line between the main element's lines.
        QVERIFY(MarkdownHTML::document(MarkdownHTML::renderBody(QString()), QStringLiteral("t"))
                    .endsWith(QStringLiteral("<main class=\"markdown-body\">\n\n</main>\n</body>\n</html>")));
    }

    // Tables, bare-URL autolinks and task-list checkboxes (rendered checked and disabled) are on.
    // escapeHTML escapes only the five special characters and leaves é alone.
    void gfmExtensions() {
        const QString html = MarkdownHTML::renderBody(
            QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |\n\nSee https://example.com now\n\n- [x] done\n"));
        QVERIFY(html.contains(QStringLiteral("<table>")));
        QVERIFY(html.contains(QStringLiteral("<a href=\"https://example.com\">https://example.com</a>")));
        QVERIFY(html.contains(QStringLiteral("<input type=\"checkbox\" checked=\"\" disabled=\"\" />")));
        QCOMPARE(MarkdownHTML::escapeHTML(QStringLiteral("&<>\"'é")),
                 QStringLiteral("&amp;&lt;&gt;&quot;&#39;é"));
    }

    // A file of exactly maximumMarkdownBytes converts, while one byte more is refused as
    // FileTooLarge without touching the page already written. The page title comes from the file's
    // base name.
    void conversionLimitsAndErrors() {
        using Kind = StartPageOpenError::Kind;
        const QString folder = m_home.path() + QStringLiteral("/docs");
        QVERIFY(QDir().mkpath(folder));
        const QString pages = m_home.dataHome() + QStringLiteral("/io.brindlewick.Brindlewick/start-pages");
        const QString destination = pages + QStringLiteral("/P.html");
        const QString exact = folder + QStringLiteral("/README.md");
        QByteArray body(StartPageOpener::maximumMarkdownBytes, 'a');
        // Starting the body with "# " makes the whole file one heading line of 'a's.
        body[0] = '#';
        body[1] = ' ';
        QVERIFY(writeFile(exact, body));
        const auto ok = StartPageOpener::convertMarkdown(exact, destination);
        QVERIFY(ok);
        QCOMPARE(ok.value(), destination);
        const QByteArray page = readFile(destination);
        QVERIFY(page.contains("<title>README</title>"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(pages).constData(), &st), 0);
        // The start-pages folder is created owner-only (0700); masking with 0777 drops the
        // file-type bits from st_mode.
        QCOMPARE(st.st_mode & 0777, 0700u);

        QVERIFY(writeFile(exact, body + "b"));
        const auto tooLarge = StartPageOpener::convertMarkdown(exact, destination);
        QVERIFY(!tooLarge);
        QCOMPARE(tooLarge.error().kind, Kind::FileTooLarge);
        QCOMPARE(readFile(destination), page); // the earlier page stays whole

        // A later, smaller file replaces the page.
        QVERIFY(writeFile(exact, "# Again\n"));
        QVERIFY(StartPageOpener::convertMarkdown(exact, destination));
        QVERIFY(readFile(destination).contains("<h1>Again</h1>"));

        const QString latin1 = folder + QStringLiteral("/latin1.md");
        // The byte 0xE9 on its own is not valid UTF-8, so the read counts as failed rather than
        // being decoded some other way.
        QVERIFY(writeFile(latin1, "caf\xe9\n"));
        QCOMPARE(StartPageOpener::convertMarkdown(latin1, destination).error().kind, Kind::ReadFailed);
        QCOMPARE(StartPageOpener::convertMarkdown(folder + QStringLiteral("/vanished.md"), destination)
                     .error()
                     .kind,
                 Kind::FileNotFound);
        // A folder path is a read failure, not a missing file.
        QCOMPARE(StartPageOpener::convertMarkdown(folder, destination).error().kind, Kind::ReadFailed);

        // A data folder that cannot hold the start-pages folder (a file stands in its way).
        const QString blocked = m_home.path() + QStringLiteral("/blocked");
        QVERIFY(writeFile(blocked, "a file"));
        // Creating start-pages under a path that is a regular file fails, so the result is
        // WriteFailed.
        QCOMPARE(StartPageOpener::convertMarkdown(exact, blocked + QStringLiteral("/start-pages/P.html"))
                     .error()
                     .kind,
                 Kind::WriteFailed);
    }

    // pagePath joins the folder and the id, with braces removed and in upper case, and adds
    // ".html".
    void pagePathUsesTheUpperCaseId() {
        const QUuid id(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
        QCOMPARE(StartPageOpener::pagePath(QStringLiteral("/d/start-pages"), id),
                 QStringLiteral("/d/start-pages/0F8FAD5B-D9CB-469F-A165-70867728950E.html"));
    }
};

QTEST_GUILESS_MAIN(TestStartPage)
#include "tst_startpage.moc"
