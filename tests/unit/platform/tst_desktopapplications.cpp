/*
 * Tests DesktopApplications: default applications for URI schemes and files, the recommended and
 * other choices for a file's content type, and launching. initTestCase writes every fixture once,
 * and all later slots depend on it. These are two recorder scripts, three .desktop entries, a mime
 * cache and a defaults list. Launch results are checked by reading the files the recorder scripts
 * leave behind. The record paths are shared between initTestCase and the launch test.
 */
#include "platform/desktopapplications.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>

using namespace Brindlewick;
using namespace BrindlewickTest;

// The real GIO lookup against a temporary home: two applications installed as .desktop files in
// XDG_DATA_HOME, defaults chosen in XDG_CONFIG_HOME/mimeapps.list, each Exec a small script that
// records the arguments it was started with.
class TestDesktopApplications : public QObject {
    Q_OBJECT

    TempHome m_home;
    // This file records the arguments of the browser script, and m_editorRecord those of the
    // editor, so the two launches never overwrite each other.
    QString m_browserRecord;
    QString m_editorRecord;

    // printf repeats its format for every argument, so each argument becomes one line: "a b" and
    // "c" give "a b\nc\n". The script writes to a .part file and renames it, so the record appears
    // only once it is complete.
    QString writeRecorder(const QString &name, const QString &record) {
        const QString script = m_home.path() + QStringLiteral("/") + name;
        writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part' && mv '" +
                              record.toUtf8() + ".part' '" + record.toUtf8() + "'\n");
        // The script needs the owner's execute bit, because the Exec lines run it directly.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    // The launched script runs apart from the test, so the file is polled every 10 ms. It is read
    // once it exists or after 5 s have passed.
    static QByteArray waitForFile(const QString &path) {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(path) && timer.elapsed() < 5000)
            QThread::msleep(10);
        return readFile(path);
    }

private Q_SLOTS:
    void initTestCase() {
        const QString apps = m_home.dataHome() + QStringLiteral("/applications");
        QVERIFY(QDir().mkpath(apps));
        QVERIFY(QDir().mkpath(m_home.configHome()));
        m_browserRecord = m_home.path() + QStringLiteral("/browser-args");
        m_editorRecord = m_home.path() + QStringLiteral("/editor-args");
        const QString browser = writeRecorder(QStringLiteral("browser.sh"), m_browserRecord);
        const QString editor = writeRecorder(QStringLiteral("editor.sh"), m_editorRecord);
        // The %u code takes one URL or path. Icon is checked by
        // defaultForSchemeIsTheRegisteredBrowser, and the MimeType list makes the entry a handler
        // for https and http.
        QVERIFY(writeFile(apps + QStringLiteral("/bwtest-browser.desktop"),
                          "[Desktop Entry]\nType=Application\nName=Test Browser\nIcon=web-browser\nExec=" +
                              browser.toUtf8() +
                              " %u\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\n"));
        // The %F code takes any number of local paths, each as its own argument.
        QVERIFY(writeFile(apps + QStringLiteral("/bwtest-editor.desktop"),
                          "[Desktop Entry]\nType=Application\nName=Test Editor\nExec=" + editor.toUtf8() +
                              " %F\nMimeType=text/markdown;text/plain;\n"));
        // This entry has NoDisplay=true and no MimeType. It is used only to check that it is never
        // offered as a choice.
        QVERIFY(writeFile(
            apps + QStringLiteral("/bwtest-hidden.desktop"),
            "[Desktop Entry]\nType=Application\nName=Hidden Helper\nNoDisplay=true\nExec=/bin/true\n"));
        // What update-desktop-database writes: GIO reads a folder's associations from this cache.
        QVERIFY(
            writeFile(apps + QStringLiteral("/mimeinfo.cache"),
                      "[MIME Cache]\nx-scheme-handler/https=bwtest-browser.desktop;\n"
                      "x-scheme-handler/http=bwtest-browser.desktop;\ntext/markdown=bwtest-editor.desktop;\n"
                      "text/plain=bwtest-editor.desktop;\n"));
        // Only https and text/markdown get an explicit default here. http and text/plain are named
        // only in the cache.
        QVERIFY(writeFile(m_home.configHome() + QStringLiteral("/mimeapps.list"),
                          "[Default Applications]\nx-scheme-handler/https=bwtest-browser.desktop\n"
                          "text/markdown=bwtest-editor.desktop\n"));
    }

    void defaultForSchemeIsTheRegisteredBrowser() {
        const auto app = DesktopApplications::defaultForURIScheme(QStringLiteral("https"));
        QVERIFY(app.has_value());
        QCOMPARE(app->id, QStringLiteral("bwtest-browser.desktop"));
        QCOMPARE(app->name, QStringLiteral("Test Browser"));
        QCOMPARE(app->iconName, QStringLiteral("web-browser"));
        QVERIFY(app->executable.endsWith(QStringLiteral("browser.sh")));
        // A scheme with no handler, and an empty scheme, both give no application.
        QVERIFY(!DesktopApplications::defaultForURIScheme(QStringLiteral("bwtest-nothing")).has_value());
        QVERIFY(!DesktopApplications::defaultForURIScheme(QString()).has_value());
    }

    void fileDefaultAndChoicesFollowTheContentType() {
        const QString file = m_home.path() + QStringLiteral("/notes.md");
        QVERIFY(writeFile(file, "# Notes\n"));
        QCOMPARE(DesktopApplications::contentTypeOf(file), QStringLiteral("text/markdown"));
        const auto app = DesktopApplications::defaultForFile(file);
        QVERIFY(app.has_value());
        QCOMPARE(app->id, QStringLiteral("bwtest-editor.desktop"));

        const ApplicationChoices choices = DesktopApplications::applicationsForFile(file);
        QCOMPARE(choices.contentType, QStringLiteral("text/markdown"));
        QVERIFY(!choices.recommended.isEmpty());
        QVERIFY(std::any_of(
            choices.recommended.begin(), choices.recommended.end(),
            [](const DesktopApplication &a) { return a.id == QStringLiteral("bwtest-editor.desktop"); }));
        // The browser is not for Markdown, so it is among the others; a NoDisplay entry is nowhere,
        // and nothing is listed twice.
        QVERIFY(std::any_of(choices.others.begin(), choices.others.end(), [](const DesktopApplication &a) {
            return a.id == QStringLiteral("bwtest-browser.desktop");
        }));
        // Each list is copied into the initializer list, and every entry of both is checked
        // against the hidden id.
        for (const auto &list : {choices.recommended, choices.others})
            for (const DesktopApplication &a : list)
                QVERIFY(a.id != QStringLiteral("bwtest-hidden.desktop"));
        // contains compares whole DesktopApplication values, so an application appearing in both
        // lists fails here.
        for (const DesktopApplication &a : choices.recommended)
            QVERIFY(!choices.others.contains(a));
    }

    void launchPassesTheFilesTheWayTheExecLineAsks() {
        // The space in the name checks that the path reaches the script as one argument.
        const QString page = m_home.path() + QStringLiteral("/page with space.html");
        QVERIFY(writeFile(page, "<p>hi</p>"));
        // A local file reaches a %u line as its path (GIO passes local paths where it can), and
        // %F gets every path as an argument of its own.
        QVERIFY(DesktopApplications::launch(QStringLiteral("bwtest-browser.desktop"), {page}).ok());
        QCOMPARE(waitForFile(m_browserRecord), page.toUtf8() + "\n");

        const QString second = m_home.path() + QStringLiteral("/b.md");
        // The expected record has the two paths in the order given, one per line.
        QVERIFY(DesktopApplications::launch(QStringLiteral("bwtest-editor.desktop"), {page, second}).ok());
        QCOMPARE(waitForFile(m_editorRecord),
                 (page + QStringLiteral("\n") + second + QStringLiteral("\n")).toUtf8());
    }

    void launchingAnUnknownApplicationIsAnError() {
        const Result<void> r = DesktopApplications::launch(QStringLiteral("bwtest-missing.desktop"), {});
        QVERIFY(!r.ok());
        // The failure must carry a non-empty description as well as a false ok().
        QVERIFY(!r.error().description.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDesktopApplications)
#include "tst_desktopapplications.moc"
