// The Files tab's widgets on real folders: the viewer's panels and their texts, code colours that
// follow the palette, a late highlight that must not replace a newer file, pictures and SVG rasters,
// following a file that changes or grows past the limit, the tree's rows, empty state, copied paths
// and the open-with dialog against real desktop files.

#include "base/localization.h"
#include "services/files/directorywatchthread.h"
#include "services/files/filenode.h"
#include "services/settings/preferences.h"
#include "support/testsupport.h"
#include "views/common/markdownview.h"
#include "views/files/codehighlightservice.h"
#include "views/files/codetextview.h"
#include "views/files/emptystatepanel.h"
#include "views/files/filescontainer.h"
#include "views/files/filetreemodel.h"
#include "views/files/filetreeview.h"
#include "views/files/fileviewer.h"
#include "views/files/imageloader.h"
#include "views/files/imagepreview.h"
#include "views/files/openwithdialog.h"
#include "views/files/svgpreview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>
#include <QTreeView>

#include <sys/stat.h>

using namespace Brindlewick;
using namespace BrindlewickTest;

// Lets QSignalSpy hold the std::optional<QString> argument of selectionChanged; main also
// registers the type at run time.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// QVERIFY inside this helper returns only from the helper, so a failed write is recorded but the
// calling test carries on.
void write(const QString &path, const QByteArray &bytes) {
    QVERIFY(writeFile(path, bytes));
}

// Formats on the first lines of the shown document: colours were applied.
int formattedRanges(const QPlainTextEdit &view) {
    // Counts the format ranges laid out on the first 20 blocks; highlight colours show up as
    // ranges, so zero means plain text.
    int n = 0;
    QTextBlock block = view.document()->firstBlock();
    for (int i = 0; i < 20 && block.isValid(); ++i, block = block.next())
        n += block.layout()->formats().size();
    return n;
}

// Base is a grey with lightness near 0.09, well under the 0.5 line the palette test checks, with
// white text on it.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::WindowText, Qt::white);
    return p;
}

} // namespace

class TestFilesViews : public QObject {
    Q_OBJECT
    const TempHome &m_home;

    // Members start in declaration order, so the watch thread exists before the view that takes
    // it; each Viewer gets its own highlight service.
    struct Viewer {
        std::shared_ptr<DirectoryWatchThread> thread = DirectoryWatchThread::make();
        FileViewer view{thread, std::make_shared<CodeHighlightService>()};
        Viewer() {
            view.resize(700, 500);
            view.show();
        }
        // Sets the file and waits for its content.
        void open(const QString &path) {
            // The spy is made before setUrl, so a contentShown sent during the call is not missed;
            // the open fails if none arrives within 5 seconds.
            QSignalSpy shown(&view, &FileViewer::contentShown);
            view.setUrl(path);
            QVERIFY(shown.wait(5000));
        }
    };

public:
    explicit TestFilesViews(const TempHome &home)
        : m_home(home) {}

private Q_SLOTS:
    void panels_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("symbol");
        // 2,000,000 bytes is shown as 2.0 MB, so the size text divides by 1,000,000; in units of
        // 1,048,576 bytes it would read 1.9.
        QTest::newRow("too large") << QByteArray(2000000, 'x') << "big.log"
                                   << "ファイルが大きすぎます"
                                   << "2.0 MB のためプレビューを省略しました。"
                                   << "doc.badge.ellipsis";
        // Three bytes with a NUL in the middle are enough to get the binary panel.
        QTest::newRow("binary") << QByteArray("a\0b", 3) << "blob.dat"
                                << "バイナリファイル"
                                << "テキストではないためプレビューできません。"
                                << "doc.questionmark";
        // Pipe and folder get no bytes: the test makes them with mkfifo and mkpath, and both end
        // in the same cannot-read panel.
        QTest::newRow("FIFO") << QByteArray() << "pipe"
                              << "プレビューできません"
                              << "ファイルを読み込めませんでした。"
                              << "exclamationmark.triangle";
        QTest::newRow("folder") << QByteArray() << "folder"
                                << "プレビューできません"
                                << "ファイルを読み込めませんでした。"
                                << "exclamationmark.triangle";
    }
    void panels() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, symbol);
        // QTemporaryDir removes the folder and everything in it when it goes out of scope at the
        // end of each row.
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (name == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (name == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
            write(path, bytes);
        Viewer v;
        // Before any file is set, the panel shows the pick-a-file prompt.
        QCOMPARE(v.view.panel()->title(), QStringLiteral("ファイルを選択"));
        QCOMPARE(v.view.panel()->description(),
                 QStringLiteral("左のツリーからファイルを選ぶとここに表示します。"));
        v.open(path);
        QCOMPARE(v.view.panel()->title(), title);
        QCOMPARE(v.view.panel()->description(), description);
        QCOMPARE(v.view.panel()->symbol(), symbol);
        QVERIFY(v.view.panel()->isVisible());
        // Clearing the URL brings the prompt back, possibly only after events run, hence the
        // retrying compare.
        v.view.setUrl(std::nullopt);
        QTRY_COMPARE(v.view.panel()->title(), QStringLiteral("ファイルを選択"));
    }

    void codeFollowsThePalette() {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("main.cpp")), "int main() {\n    return 0; // done\n}\n");
        Viewer v;
        v.open(dir.filePath(QStringLiteral("main.cpp")));
        CodeTextView *code = v.view.codeView();
        // generation counts render requests and shownGeneration the one last put on screen; equal
        // values mean the highlighted result has arrived.
        QTRY_VERIFY(code->shownGeneration() == code->generation());
        QVERIFY(code->isVisible());
        QCOMPARE(code->toPlainText(), QStringLiteral("int main() {\n    return 0; // done\n}\n"));
        QVERIFY(formattedRanges(*code) > 0);
        const QColor light = code->palette().color(QPalette::Base);
        // Under the default palette the code view's background is light.
        QVERIFY(light.lightnessF() > 0.5);
        QVERIFY(code->isReadOnly());

        // The palette set on the viewer reaches the code view; the wait needs both a dark base and
        // an arrived render, since the colours are redone for the new palette.
        v.view.setPalette(darkPalette());
        QTRY_VERIFY(code->shownGeneration() == code->generation() &&
                    code->palette().color(QPalette::Base).lightnessF() < 0.5);
        QVERIFY(formattedRanges(*code) > 0);
    }

    void markdownIsRendered() {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("README.md")), "# Title\n\n- [x] done\n");
        Viewer v;
        v.open(dir.filePath(QStringLiteral("README.md")));
        QVERIFY(v.view.markdownView()->isVisible());
        QCOMPARE(v.view.markdownView()->markdown(), QStringLiteral("# Title\n\n- [x] done\n"));
        // The rendered text starts with Title, without the heading mark, while markdown() still
        // returns the source byte for byte.
        QVERIFY(v.view.markdownView()->toPlainText().startsWith(QStringLiteral("Title")));
    }

    // Fonts chosen meanwhile in the preferences window are used once the window is active again.
    void fontsFollowThePreferences() {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("a.py")), "x = 1\n");
        Viewer v;
        v.open(dir.filePath(QStringLiteral("a.py")));
        CodeTextView *code = v.view.codeView();
        QTRY_COMPARE(code->toPlainText(), QStringLiteral("x = 1\n"));
        // Set while the viewer is open; it takes effect only once the window gets an activation
        // change, which the next lines send by hand.
        Preferences::setValue(QStringLiteral("font.monospace.size"), 20);
        QEvent activation(QEvent::ActivationChange);
        QApplication::setActiveWindow(&v.view);
        QApplication::sendEvent(&v.view, &activation);
        QTRY_COMPARE(code->document()->defaultFont().pointSizeF(), 20.0);
        Preferences::remove(QStringLiteral("font.monospace.size"));
    }

    void plainTextUsesTheSystemColours() {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("notes.xyz")), "just words");
        Viewer v;
        v.open(dir.filePath(QStringLiteral("notes.xyz")));
        CodeTextView *code = v.view.codeView();
        QTRY_COMPARE(code->toPlainText(), QStringLiteral("just words"));
        // An unknown extension gets no highlighting, so not one format range is laid out.
        QCOMPARE(formattedRanges(*code), 0);
    }

    // A slow, highlighted render is overtaken by a quick plain one: the older result arrives last
    // and is dropped.
    void lateHighlightIsDropped() {
        // Repeats one C line up to at least 600,000 bytes, so its highlight runs long enough for
        // the short plain render, requested after it, to finish first.
        QByteArray big;
        while (big.size() < 600000)
            big += "int f(int x) { return x * 2; } // a comment\n";
        auto highlighter = std::make_shared<CodeHighlightService>();
        CodeTextView view(highlighter);
        view.show();
        QFont mono(QStringLiteral("DejaVu Sans Mono"), 12);
        // The two renders are requested back to back: the first asks for cpp colours, the second
        // passes no language and takes the plain path.
        view.render(QString::fromLatin1(big), QStringLiteral("cpp"), false, mono);
        view.render(QStringLiteral("newer"), std::nullopt, false, mono);
        QTRY_COMPARE(view.toPlainText(), QStringLiteral("newer"));
        // Waiting for the global pool lets the long highlight finish; qWait and processEvents then
        // deliver its result, which must not replace newer.
        QThreadPool::globalInstance()->waitForDone(10000);
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QCOMPARE(view.toPlainText(), QStringLiteral("newer"));
        QCOMPARE(view.shownGeneration(), view.generation());
        // The same inputs again change nothing.
        const quint64 generation = view.generation();
        view.render(QStringLiteral("newer"), std::nullopt, false, mono);
        QCOMPARE(view.generation(), generation);
    }

    void rasterSizes_data() {
        QTest::addColumn<QSizeF>("svg");
        QTest::addColumn<QSize>("pixels");
        // Read together, the rows show a longer side below 1024 raised to 1024, one above 2048 cut
        // to 2048, and one in between kept, with the aspect ratio kept each time.
        QTest::newRow("small is scaled up") << QSizeF(100, 50) << QSize(1024, 512);
        QTest::newRow("large is scaled down") << QSizeF(4000, 1000) << QSize(2048, 512);
        QTest::newRow("in between is kept") << QSizeF(1500, 700) << QSize(1500, 700);
        // 5000 by 1 scales by 2048/5000, which gives a height of about 0.41, raised to one pixel.
        QTest::newRow("thin stays at least one pixel") << QSizeF(5000, 1) << QSize(2048, 1);
        QTest::newRow("tall") << QSizeF(10, 20) << QSize(512, 1024);
        // A zero side gives an empty QSize, and no file is written for it.
        QTest::newRow("empty") << QSizeF(0, 10) << QSize();
    }
    void rasterSizes() {
        QFETCH(QSizeF, svg);
        QFETCH(QSize, pixels);
        QCOMPARE(ImageLoader::rasterSize(svg), pixels);
        if (pixels.isEmpty())
            return;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.svg"));
        // Both arguments size the svg element and the rect alike, so the red rect covers the whole
        // picture and its centre pixel must be red.
        write(path, QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                                   "<rect width='%1' height='%2' fill='red'/></svg>")
                        .arg(svg.width())
                        .arg(svg.height())
                        .toUtf8());
        const QImage image = ImageLoader::load(path);
        QCOMPARE(image.size(), pixels);
        QCOMPARE(QColor(image.pixel(pixels.width() / 2, pixels.height() / 2)), QColor(Qt::red));
    }

    void picturesAndSvg() {
        QTemporaryDir dir;
        // A 40 by 20 PNG, a .png name holding plain text, and a 100 by 50 SVG that rasterizes to
        // 1024 by 512 under the rule above.
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath(QStringLiteral("p.png"))));
        write(dir.filePath(QStringLiteral("broken.png")), "not a picture");
        write(
            dir.filePath(QStringLiteral("d.svg")),
            "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50'/></svg>");
        Viewer v;
        v.open(dir.filePath(QStringLiteral("p.png")));
        QTRY_COMPARE(v.view.imagePreview()->image().size(), QSize(40, 20));
        QVERIFY(v.view.imagePreview()->isVisible());
        // Rewritten in place, the picture follows its file.
        QImage blue(30, 30, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // Saved over the same path while shown; the preview picks up the new 30 by 30 size without
        // another open.
        QVERIFY(blue.save(dir.filePath(QStringLiteral("p.png"))));
        QTRY_COMPARE(v.view.imagePreview()->image().size(), QSize(30, 30));
        v.open(dir.filePath(QStringLiteral("broken.png")));
        // A file that does not decode leaves the preview holding a null image.
        QTRY_VERIFY(v.view.imagePreview()->image().isNull());

        v.open(dir.filePath(QStringLiteral("d.svg")));
        SVGPreview *svg = v.view.svgPreview();
        QVERIFY(svg->isVisible());
        // An SVG opens as a picture first; switching the mode to code shows its source text
        // instead.
        QCOMPARE(svg->mode(), SVGPreview::Mode::image);
        QTRY_COMPARE(svg->imagePreview()->image().size(), QSize(1024, 512));
        svg->setMode(SVGPreview::Mode::code);
        QVERIFY(svg->codeView()->isVisible());
        QTRY_VERIFY(svg->codeView()->toPlainText().startsWith(QStringLiteral("<svg")));
    }

    // Saving the shown file, creating a sibling, and growing past the limit all reload it.
    void followsTheFile() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("run.txt"));
        write(log, "first");
        Viewer v;
        v.open(log);
        // Following starts once the file is shown, so it is awaited before the file is changed.
        QTRY_VERIFY(v.view.isFollowing());
        QTRY_COMPARE(v.view.codeView()->toPlainText(), QStringLiteral("first"));
        {
            QFile f(log);
            QVERIFY(f.open(QIODevice::Append));
            f.write(" second");
        }
        QTRY_COMPARE(v.view.codeView()->toPlainText(), QStringLiteral("first second"));
        // reloadToken grows with each reload; a new file in the same folder raises it although
        // run.txt itself is unchanged.
        const int token = v.view.reloadToken();
        write(dir.filePath(QStringLiteral("sibling")), "x");
        QTRY_VERIFY(v.view.reloadToken() > token);
        {
            QFile f(log);
            QVERIFY(f.open(QIODevice::Append));
            // Appending 1,100,000 bytes makes the file 1,100,012 bytes long, which the test
            // expects to be over the size limit.
            f.write(QByteArray(1100000, 'y'));
        }
        QTRY_COMPARE(v.view.panel()->title(), QStringLiteral("ファイルが大きすぎます"));
        QVERIFY(v.view.panel()->isVisible());
        // Hiding the viewer stops following at once, with no wait needed.
        v.view.hide();
        QVERIFY(!v.view.isFollowing());
    }

    void fileSymbols_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        // README.MD still counts as markdown, so the extension is matched regardless of case.
        QTest::newRow("markdown") << "README.MD"
                                  << "doc.richtext";
        QTest::newRow("raster") << "shot.jpeg"
                                << "photo";
        QTest::newRow("svg") << "logo.svg"
                             << "photo";
        QTest::newRow("code") << "main.rs"
                              << "doc.plaintext";
        // Makefile has no extension yet gets the code symbol, while notes.txt gets only the
        // generic one.
        QTest::newRow("special name") << "Makefile"
                                      << "doc.plaintext";
        QTest::newRow("other") << "notes.txt"
                               << "doc";
    }
    void fileSymbols() {
        QFETCH(QString, name);
        QFETCH(QString, symbol);
        QCOMPARE(FileTreeModel::fileSymbol(name), symbol);
    }

    void treeRowsEmptyStateAndCopies() {
        QTemporaryDir dir;
        // canonicalPath resolves symlinks in the temporary folder's path, so paths built from root
        // match the ones the tree reports.
        const QString root = QDir(dir.path()).canonicalPath();
        FileTreeView tree(root, DirectoryWatchThread::make());
        tree.resize(300, 400);
        tree.show();
        QTRY_VERIFY(tree.showsEmptyState());
        QCOMPARE(tree.findChild<EmptyStatePanel *>()->title(), QStringLiteral("項目がありません"));

        QVERIFY(QDir().mkpath(root + QStringLiteral("/src")));
        write(root + QStringLiteral("/src/main.c"), "int x;");
        write(root + QStringLiteral("/README.md"), "# r");
        // src comes first although README.md sorts before it by name, so folders are listed ahead
        // of files.
        QTRY_COMPARE(tree.model()->rowCount(), 2);
        QVERIFY(!tree.showsEmptyState());
        const QModelIndex src = tree.model()->index(0, 0);
        QCOMPARE(src.data().toString(), QStringLiteral("src"));
        // A folder's children are loaded after it is expanded, so its row count is awaited.
        tree.treeView()->expand(src);
        QTRY_COMPARE(tree.model()->rowCount(src), 1);
        const QModelIndex mainC = tree.model()->index(0, 0, src);
        QSignalSpy selected(&tree, &FileTreeView::selectionChanged);
        tree.treeView()->setCurrentIndex(mainC);
        // Setting the current index emits selectionChanged exactly once, and selection then holds
        // the file's full path.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(tree.selection(), std::optional<QString>(root + QStringLiteral("/src/main.c")));

        // The menu is owned here and deleted through the unique_ptr.
        std::unique_ptr<QMenu> menu(tree.contextMenu(root + QStringLiteral("/src/main.c"), nullptr));
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{QStringLiteral("ルートからのパスをコピー"),
                                     QStringLiteral("@付きでパスをコピー"), QStringLiteral("-"),
                                     QStringLiteral("開く"), QStringLiteral("このアプリケーションで開く…"),
                                     QStringLiteral("-"), QStringLiteral("ファイルマネージャで表示")}));
        // The first action copies the path relative to root, the second the same path with an @ in
        // front.
        menu->actions().at(0)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("src/main.c"));
        menu->actions().at(1)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("@src/main.c"));
        // The root itself, taken relative to itself, is copied as a single dot.
        tree.copyPath(root, false);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("."));

        // An expanded folder deleted: its rows go, the selection's file is gone, nothing crashes.
        QVERIFY(QDir(root + QStringLiteral("/src")).removeRecursively());
        // Removing src while it is expanded drops its row and children, leaving only README.md.
        QTRY_COMPARE(tree.model()->rowCount(), 1);
        QCOMPARE(tree.model()->index(0, 0).data().toString(), QStringLiteral("README.md"));

        // Hidden, nothing is watched; shown again, the open folders refresh.
        tree.hide();
        // A hidden tree deactivates its root, so later.txt, written meanwhile, is only seen once
        // show refreshes the open folders.
        QVERIFY(!tree.root()->isActive());
        write(root + QStringLiteral("/later.txt"), "x");
        tree.show();
        QVERIFY(tree.root()->isActive());
        QTRY_COMPARE(tree.model()->rowCount(), 2);

        // Another root stops the old tree's monitors.
        QPointer<FileNode> oldRoot = tree.root();
        QTemporaryDir other;
        tree.setRootURL(other.path());
        // QPointer turns null when the node is destroyed, and this check does not wait, so
        // setRootURL deletes the old root before it returns.
        QVERIFY(!oldRoot);
        QTRY_VERIFY(tree.showsEmptyState());
    }

    void filesContainerSizes() {
        QTemporaryDir dir;
        FilesContainer files(dir.path());
        files.resize(1000, 600);
        files.show();
        // The tree stays between 180 and 480 pixels wide and the viewer at least 320, and the
        // splitter's first size keeps to that in a 1000 pixel window.
        QCOMPARE(files.tree()->minimumWidth(), 180);
        QCOMPARE(files.tree()->maximumWidth(), 480);
        QCOMPARE(files.viewer()->minimumWidth(), 320);
        QVERIFY(files.sizes().at(0) >= 180 && files.sizes().at(0) <= 480);
        write(dir.filePath(QStringLiteral("a.txt")), "alpha");
        QTRY_COMPARE(files.tree()->model()->rowCount(), 1);
        // Selecting the file in the tree opens it in the viewer beside it.
        files.tree()->treeView()->setCurrentIndex(files.tree()->model()->index(0, 0));
        QTRY_COMPARE(files.viewer()->codeView()->toPlainText(), QStringLiteral("alpha"));
    }

    // The real GIO database of a temporary home: a recommended editor is listed first and started
    // with the file.
    void openWithListsAndLaunches() {
        // Desktop files go under the temporary home's data folder, where GIO looks for
        // applications.
        const QString apps = m_home.dataHome() + QStringLiteral("/applications");
        QVERIFY(QDir().mkpath(apps));
        const QString record = m_home.path() + QStringLiteral("/editor-args");
        const QString script = m_home.path() + QStringLiteral("/editor.sh");
        // The script writes each argument on its own line to a .part file and then renames it, so
        // the record appears complete in one step and the poll below never reads half of it.
        write(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part' && mv '" +
                          record.toUtf8() + ".part' '" + record.toUtf8() + "'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // %F asks for the chosen files as arguments, and the MimeType line claims markdown for the
        // editor.
        write(apps + QStringLiteral("/bwtest-editor.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test Editor\nExec=" + script.toUtf8() +
                  " %F\nMimeType=text/markdown;\n");
        // GIO reads associations from the folder's cache, as update-desktop-database writes it.
        write(apps + QStringLiteral("/mimeinfo.cache"),
              "[MIME Cache]\ntext/markdown=bwtest-editor.desktop;\n");
        QVERIFY(QDir().mkpath(m_home.configHome()));
        // mimeapps.list also makes the editor the default handler for markdown.
        write(m_home.configHome() + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\ntext/markdown=bwtest-editor.desktop\n");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("notes.md"));
        write(file, "# notes");

        FileTreeView tree(dir.path(), DirectoryWatchThread::make());
        tree.show();
        // The dialog is created inside the tree's window, which is where findChild looks for it.
        tree.openWithOtherApplication(file);
        auto *dialog = tree.window()->findChild<OpenWithDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>()->text(),
                 QStringLiteral("「notes.md」を開くアプリケーションを選択"));
        // Applications are listed only after loading ends; row 0 is a section header and the
        // editor is row 1.
        QTRY_VERIFY(dialog->isLoaded());
        QListWidget *list = dialog->list();
        QVERIFY(list->count() >= 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("おすすめのアプリケーション"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Test Editor"));
        list->setCurrentRow(1);
        QCOMPARE(dialog->chosenApplicationID(), QStringLiteral("bwtest-editor.desktop"));
        // Accepting starts the chosen application with the file; its single argument line, trimmed
        // of the newline, must equal the file's path.
        dialog->accept();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
        QCOMPARE(readFile(record).trimmed(), file.toUtf8());
    }
};

// The temporary home is set up before the application object: GLib reads the XDG folders once,
// when Qt's event loop first touches it.
int main(int argc, char **argv) {
    TempHome home;
    QApplication app(argc, argv);
    qRegisterMetaType<std::optional<QString>>();
    TestFilesViews test(home);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filesviews.moc"
