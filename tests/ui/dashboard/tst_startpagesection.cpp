// The start page block with the real store (in memory), the real GIO lookup of the default web
// browser (a temporary home holds a .desktop entry for x-scheme-handler/https whose Exec records
// what it was asked to open) and the desktop services' URL handlers catching web addresses.
#include "models/project.h"
#include "persistence/appsupportpaths.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "persistence/sqlitedatabase.h"
#include "services/workspace/startpageopener.h"
#include "support/testsupport.h"
#include "views/dashboard/startpageeditor.h"
#include "views/dashboard/startpagesection.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Brindlewick;
using namespace BrindlewickTest;

// Receives what the desktop services were asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URLs handed to the desktop services, in arrival order.
    QList<QUrl> urls;
public Q_SLOTS:
    // Invoked by name through QDesktopServices::setUrlHandler.
    void catchUrl(const QUrl &url) { urls << url; }
};

// One store and one project are shared across all slots. Each test sets the project's start page
// itself before opening it.
class TestStartPageSection : public QObject {
    Q_OBJECT

    TempHome m_home;
    QString m_project;
    // File the fake browser appends to, one line per argument it received.
    QString m_record;
    UrlCatcher m_catcher;
    std::unique_ptr<ModelContainer> m_container;
    // Owned by m_container's context; valid for the whole test run.
    Project *m_p = nullptr;

    ModelContext &ctx() { return m_container->mainContext(); }
    // SkipEmptyParts drops the entry after the final newline, so each launch counts once.
    QStringList browserRuns() const {
        const QString text = QString::fromUtf8(readFile(m_record));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // GIO hands a local file to a %u line as its path, or else as a file URI.
    static QString localPath(const QString &arg) {
        return arg.startsWith(QStringLiteral("file:")) ? QUrl(arg).toLocalFile() : arg;
    }
    static QString shown(StartPageSection &s, const char *name) {
        auto *l = s.findChild<QLabel *>(QLatin1String(name));
        return l && l->isVisibleTo(&s) ? l->text() : QString();
    }

private Q_SLOTS:
    // The browser script, its `.desktop` entry, `mimeinfo.cache` and `mimeapps.list` all sit in
    // the temporary home's data and config folders. This makes the fake browser GIO's default
    // https handler. The https and file handlers send QDesktopServices::openUrl calls to m_catcher
    // instead.
    void initTestCase() {
        m_project = m_home.path() + QStringLiteral("/project");
        QVERIFY(QDir().mkpath(m_project + QStringLiteral("/docs")));
        m_record = m_home.path() + QStringLiteral("/browser-runs");
        const QString script = m_home.path() + QStringLiteral("/browser.sh");
        // The record path is single-quoted inside the script so spaces in the temporary path
        // survive.
        QVERIFY(writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                      QFile::encodeName(m_record) + "'; done\n"));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString apps = m_home.dataHome() + QStringLiteral("/applications");
        QVERIFY(QDir().mkpath(apps));
        // `%u` passes one URL or path per launch, which the script records as a single line.
        QVERIFY(writeFile(
            apps + QStringLiteral("/bwtest-browser.desktop"),
            "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" + QFile::encodeName(script) +
                " %u\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\n"));
        QVERIFY(writeFile(apps + QStringLiteral("/mimeinfo.cache"),
                          "[MIME Cache]\nx-scheme-handler/https=bwtest-browser.desktop;\n"));
        QVERIFY(QDir().mkpath(m_home.configHome()));
        QVERIFY(writeFile(m_home.configHome() + QStringLiteral("/mimeapps.list"),
                          "[Default Applications]\nx-scheme-handler/https=bwtest-browser.desktop\n"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "catchUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "catchUrl");
        // `true` selects the in-memory store used by all but the refusing-store test.
        m_container = std::move(*ContainerFactory::make(true));
        m_p = ctx().insert(std::make_unique<Project>(m_project, QStringLiteral("alpha"), std::nullopt, 0));
        QVERIFY(ctx().save().ok());
    }
    // The handlers point at m_catcher, a member destroyed with this object, so they are removed
    // first.
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // Covers the editor: a whitespace-only draft and an ftp address are rejected, and neither
    // stores anything. A chosen file inside the project is turned into a relative path. A trimmed
    // draft is stored and closes the sheet, and clearing brings back the "set" button.
    void editorChecksStoresAndClears() {
        StartPageSection section(m_p->id(), ctx());
        QVERIFY(section.findChild<QToolButton *>(QStringLiteral("startPageSet"))->isVisibleTo(&section));
        StartPageEditor *editor = section.presentEditor();
        QVERIFY(editor);
        QVERIFY(!editor->findChild<QPushButton *>(QStringLiteral("startPageClear"))->isVisibleTo(editor));
        editor->setDraft(QStringLiteral("  \n "));
        editor->save();
        QCOMPARE(editor->validationError().value_or(QString()),
                 QStringLiteral("スタートページが未設定です。URL またはファイルパスを入力してください。"));
        editor->setDraft(QStringLiteral("ftp://example.com/a.md"));
        QVERIFY(!editor->validationError()); // typing clears the message
        editor->save();
        QCOMPARE(editor->validationError().value_or(QString()),
                 QStringLiteral("URL は http または https のみ指定できます。"));
        QVERIFY(!m_p->startPage());

        // A chosen file inside the project becomes relative to it; one outside stays absolute.
        QVERIFY(writeFile(m_project + QStringLiteral("/docs/a.md"), "# A\n"));
        editor->fileChosen(m_project + QStringLiteral("/docs/a.md"));
        QCOMPARE(editor->draft(), QStringLiteral("docs/a.md"));
        editor->fileChosen(m_home.path() + QStringLiteral("/elsewhere.html"));
        QCOMPARE(editor->draft(), m_home.path() + QStringLiteral("/elsewhere.html"));

        // Surrounding spaces and newlines are trimmed before storing, leaving "docs/a.md".
        editor->setDraft(QStringLiteral("  docs/a.md \n"));
        QSignalSpy closed(editor, &QDialog::finished);
        editor->save();
        // A successful save finishes the dialog exactly once.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(m_p->startPage().value_or(QString()), QStringLiteral("docs/a.md"));
        QVERIFY(section.findChild<QToolButton *>(QStringLiteral("startPageOpen"))->isVisibleTo(&section));
        // The section drops its editor pointer after the dialog finishes, not immediately.
        QTRY_VERIFY(!section.editor());

        editor = section.presentEditor();
        QCOMPARE(editor->draft(), QStringLiteral("docs/a.md"));
        QVERIFY(editor->findChild<QPushButton *>(QStringLiteral("startPageClear"))->isVisibleTo(editor));
        editor->clearStartPage();
        QVERIFY(!m_p->startPage());
        QVERIFY(section.findChild<QToolButton *>(QStringLiteral("startPageSet"))->isVisibleTo(&section));
    }

    // Markdown is rendered to an HTML page at pagePath for this project, with the file's base name
    // as its title. That page is then launched once through GIO. The empty catcher shows it did
    // not go through QDesktopServices.
    void markdownOpensOnceInTheDefaultBrowser() {
        QVERIFY(writeFile(m_project + QStringLiteral("/README.md"), "# Read me\n\n- [x] done\n"));
        m_p->setStartPage(QStringLiteral("README.md"));
        QVERIFY(ctx().save().ok());
        // Starts the launch record from zero lines.
        QFile::remove(m_record);
        StartPageSection section(m_p->id(), ctx());
        QSignalSpy finished(&section, &StartPageSection::openingFinished);
        section.open();
        QVERIFY(section.isOpening());
        QVERIFY(!section.findChild<QToolButton *>(QStringLiteral("startPageOpen"))->isEnabled());
        section.open(); // a second press while the first runs is ignored
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!section.openError());
        const QString page = StartPageOpener::pagePath(AppSupportPaths::startPagesRoot(), m_p->id());
        QVERIFY(readFile(page).contains("<title>README</title>"));
        QTRY_COMPARE(browserRuns().size(), 1);
        QCOMPARE(localPath(browserRuns().first()), page);
        // The pause lets any late second launch or second finished signal show up before the
        // counts are rechecked.
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(browserRuns().size(), 1);
        QVERIFY(m_catcher.urls.isEmpty());

        // An HTML file goes to the browser too, not to the handler for HTML files.
        QVERIFY(writeFile(m_project + QStringLiteral("/index.html"), "<p>x</p>"));
        m_p->setStartPage(QStringLiteral("index.html"));
        QVERIFY(ctx().save().ok());
        // The same section opens again once the first opening has finished. The HTML file itself
        // is launched, not a generated page.
        section.open();
        QTRY_COMPARE(browserRuns().size(), 2);
        QCOMPARE(localPath(browserRuns().last()), m_project + QStringLiteral("/index.html"));
    }

    // A web address goes straight to the https handler inside open(), with no asynchronous opening
    // phase. The stored text is left exactly as typed.
    void webAddressesGoToTheirHandlerAsTyped() {
        m_catcher.urls.clear();
        m_p->setStartPage(QStringLiteral("HTTPS://Example.com/Path?q=1"));
        QVERIFY(ctx().save().ok());
        StartPageSection section(m_p->id(), ctx());
        section.open();
        QCOMPARE(m_catcher.urls.size(), 1);
        QCOMPARE(m_catcher.urls.first().toString(), QStringLiteral("https://example.com/Path?q=1"));
        QCOMPARE(m_p->startPage().value_or(QString()), QStringLiteral("HTTPS://Example.com/Path?q=1"));
        QVERIFY(!section.isOpening());
    }

    // Covers each way opening can fail: a missing Markdown or HTML file, bytes that do not decode
    // as UTF-8, a file one byte over maximumMarkdownBytes, and stored text with no supported
    // extension.
    void openingErrorsShowUnderTheRow_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("contents"); // written to the file first when not null
        QTest::addColumn<QString>("message");
        QTest::newRow("vanished")
            << QStringLiteral("gone.md") << QByteArray()
            << QStringLiteral("スタートページのファイルが見つかりません。パスを確認してください。");
        QTest::newRow("vanished html")
            << QStringLiteral("gone.html") << QByteArray()
            << QStringLiteral("スタートページのファイルが見つかりません。パスを確認してください。");
        QTest::newRow("not utf-8") << QStringLiteral("latin1.md") << QByteArray("caf\xe9")
                                   << QStringLiteral("ファイルを読み込めませんでした。");
        QTest::newRow("too large") << QStringLiteral("big.md")
                                   << QByteArray(int(StartPageOpener::maximumMarkdownBytes) + 1, 'x')
                                   << QStringLiteral("ファイルが大きすぎます（上限 5MB）。");
        QTest::newRow("stored text that no longer classifies")
            << QStringLiteral("example.com") << QByteArray()
            << QStringLiteral(
                   "対応するのは Markdown（.md/.markdown）か HTML（.html/.htm）のファイルのみです。");
    }
    // The error must appear both in openError() and in the label under the row, and disappear once
    // a new start page is saved.
    void openingErrorsShowUnderTheRow() {
        QFETCH(QString, stored);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        // A null QByteArray means the file is deliberately absent.
        if (!contents.isNull())
            QVERIFY(writeFile(m_project + QLatin1Char('/') + stored, contents));
        m_p->setStartPage(stored);
        QVERIFY(ctx().save().ok());
        StartPageSection section(m_p->id(), ctx());
        QSignalSpy finished(&section, &StartPageSection::openingFinished);
        section.open();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(section.openError().value_or(QString()), message);
        QCOMPARE(shown(section, "startPageOpenError"), message);
        // Saving a start page clears the error.
        section.saveDraft(QStringLiteral("README.md"));
        QCOMPARE(shown(section, "startPageOpenError"), QString());
    }

    // The project is inserted and saved first. Then a trigger that aborts every UPDATE on Project
    // makes later saves fail. A failed save or clear must show the save message, keep "README.md"
    // in the model and leave no pending changes.
    void aFailedSaveRollsBackAndIsLogged() {
        // A store that refuses every change of a project (a trigger), on disk.
        auto made = ContainerFactory::make(false, m_home.path() + QStringLiteral("/refusing.sqlite"));
        QVERIFY(made);
        ModelContext &store = (*made)->mainContext();
        Project *p =
            store.insert(std::make_unique<Project>(m_project, QStringLiteral("beta"), std::nullopt, 1));
        p->setStartPage(QStringLiteral("README.md"));
        QVERIFY(store.save().ok());
        {
            // A second connection adds the trigger. It goes out of scope at the closing brace,
            // before the section is built.
            auto db = SqliteDatabase::open((*made)->path(), SqliteDatabase::Mode::ReadWriteCreate);
            QVERIFY(db.ok());
            QVERIFY((*db)
                        ->exec("CREATE TRIGGER refuse BEFORE UPDATE ON Project BEGIN SELECT RAISE(ABORT, "
                               "'refused'); END")
                        .ok());
        }
        StartPageSection section(p->id(), store);
        StartPageEditor *editor = section.presentEditor();
        editor->setDraft(QStringLiteral("docs/a.md"));
        // Matches the log's prefix and the "refused" text raised by the trigger.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^スタートページの保存に失敗: .*refused")));
        editor->save();
        QCOMPARE(editor->validationError().value_or(QString()),
                 QStringLiteral("スタートページの保存に失敗しました。"));
        QCOMPARE(p->startPage().value_or(QString()), QStringLiteral("README.md"));
        // Pending edits are discarded, so nothing half-saved remains in the context.
        QVERIFY(!store.hasChanges());
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^スタートページのクリアに失敗: .*refused")));
        editor->clearStartPage();
        QCOMPARE(editor->validationError().value_or(QString()),
                 QStringLiteral("スタートページの保存に失敗しました。"));
        QCOMPARE(p->startPage().value_or(QString()), QStringLiteral("README.md"));
        QVERIFY(editor->isVisible() || section.editor()); // the sheet stays
    }

    // Pointing XDG_DATA_HOME at a plain file makes the start-pages folder impossible to create.
    // The variable is restored before the QCOMPARE, because a failing comparison returns from the
    // test and would otherwise leave it changed.
    void aDataFolderThatCannotHoldThePagesIsAWriteFailure() {
        // A file where the application's data folder should be: the start-pages folder cannot be made.
        const QString blocked = m_home.path() + QStringLiteral("/blocked-data");
        QVERIFY(writeFile(blocked, "not a folder"));
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
        m_p->setStartPage(QStringLiteral("README.md"));
        QVERIFY(ctx().save().ok());
        StartPageSection section(m_p->id(), ctx());
        QSignalSpy finished(&section, &StartPageSection::openingFinished);
        section.open();
        QTRY_COMPARE(finished.count(), 1);
        qputenv("XDG_DATA_HOME", old);
        QCOMPARE(section.openError().value_or(QString()),
                 QStringLiteral("スタートページの生成に失敗しました。"));
    }
};

// Qt Test runs the slots in declaration order. The shared project's start page therefore carries
// over from one test to the next.
QTEST_MAIN(TestStartPageSection)
#include "tst_startpagesection.moc"
