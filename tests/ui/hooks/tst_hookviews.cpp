// The hooks preferences page and the first-run setup sheet, against a real settings file.
#include "services/hooks/hooksettingsinstaller.h"
#include "services/settings/preferences.h"
#include "support/testsupport.h"
#include "views/hooks/hooksettingsview.h"
#include "views/hooks/hooksetupsheet.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

class TestHookViews : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // The settings file sits in a folder inside each test's temporary home, so no test touches a
    // real one.
    QString settingsPath() const { return m_home->path() + QStringLiteral("/.claude/settings.json"); }
    HookSettingsInstaller installer() const {
        // Each call builds a new installer over the same file and folder.
        return HookSettingsInstaller(settingsPath(), m_home->path() + QStringLiteral("/.claude"));
    }
    static QPushButton *button(QWidget *w, const char *name) {
        return w->findChild<QPushButton *>(QLatin1String(name));
    }
    // isVisibleTo checks against w itself, so a button's state can be read even when w was never
    // shown.
    static bool shown(QWidget *w, const char *name) { return button(w, name)->isVisibleTo(w); }

private Q_SLOTS:
    void initTestCase() { qputenv("LC_ALL", "C"); }
    // A fresh home for each test, destroyed in cleanup, so every test starts with no settings
    // file.
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    void installFromNoFileThenRemove() {
        HookSettingsView view(installer());
        // The spy is made before waiting; the page reads its status on its own although it is
        // never shown.
        QSignalSpy read(&view, &HookSettingsView::statusRead);
        QVERIFY(read.wait());
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("hookStatus"))->text(),
                 QStringLiteral("未導入（設定ファイルなし）"));
        QVERIFY(shown(&view, "installHooks") && !shown(&view, "removeHooks") &&
                !shown(&view, "recheckHooks"));

        // Installing writes the file and swaps the install button for reinstall and remove.
        button(&view, "installHooks")->click();
        QTRY_COMPARE(view.status(), std::optional(HookSettingsInstaller::Status::installed));
        QVERIFY(QFileInfo::exists(settingsPath()));
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("hookStatus"))->text(), QStringLiteral("導入済み"));
        QVERIFY(shown(&view, "reinstallHooks") && shown(&view, "removeHooks") &&
                !shown(&view, "installHooks"));

        button(&view, "removeHooks")->click();
        QTRY_COMPARE(view.status(), std::optional(HookSettingsInstaller::Status::notInstalled));
        // Removing also sets hookSetupPromptSuppressed; the false default makes a missing key fail
        // this check.
        QVERIFY(Preferences::boolValue(QStringLiteral("hookSetupPromptSuppressed"), false));
        QVERIFY(view.errorMessage().isEmpty());
    }

    void aFailedRemovalStillStopsTheOffer() {
        QVERIFY(installer().install().ok());
        HookSettingsView view(installer());
        QTRY_COMPARE(view.status(), std::optional(HookSettingsInstaller::Status::installed));
        // The file turns unreadable behind the page's back: removing fails, the offer stops anyway.
        QVERIFY(writeFile(settingsPath(), "{ broken"));
        button(&view, "removeHooks")->click();
        // The failure shows as an error text, yet the prompt is suppressed all the same, the
        // status is reread as invalid JSON and the file stays as written.
        QTRY_VERIFY(!view.errorMessage().isEmpty());
        QVERIFY(Preferences::boolValue(QStringLiteral("hookSetupPromptSuppressed"), false));
        QTRY_COMPARE(view.status(), std::optional(HookSettingsInstaller::Status::invalidJSON));
        QCOMPARE(readFile(settingsPath()), QByteArray("{ broken"));
    }

    void invalidFileOffersOnlyRecheck() {
        QDir().mkpath(m_home->path() + QStringLiteral("/.claude"));
        // Truncated JSON leaves recheck as the only button; once the file holds an empty object,
        // recheck reports not installed rather than no file.
        QVERIFY(writeFile(settingsPath(), "{\"hooks\": [1,"));
        HookSettingsView view(installer());
        QTRY_COMPARE(view.status(), std::optional(HookSettingsInstaller::Status::invalidJSON));
        QVERIFY(shown(&view, "recheckHooks"));
        QVERIFY(!shown(&view, "installHooks") && !shown(&view, "reinstallHooks") &&
                !shown(&view, "removeHooks"));
        QVERIFY(writeFile(settingsPath(), "{}"));
        button(&view, "recheckHooks")->click();
        QTRY_COMPARE(view.status(), std::optional(HookSettingsInstaller::Status::notInstalled));
    }

    void setupSheetOpensWithItsHeadingAtTheTop() {
        HookSetupSheet sheet(installer());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        auto *icon = sheet.findChild<QLabel *>(QStringLiteral("hookSetupIcon"));
        auto *title = sheet.findChild<QLabel *>(QStringLiteral("hookSetupTitle"));
        QVERIFY(icon && title);
        // Above the heading only the margin and, when the symbol has a drawing, the symbol.
        if (icon->isVisible())
            QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
        // The gap is measured from the icon's bottom when it shows, else from the layout's top
        // margin, and may be at most 16 pixels.
        const int above =
            icon->isVisible() ? icon->geometry().bottom() : sheet.layout()->contentsMargins().top();
        QVERIFY2(title->y() - above <= 16, qPrintable(QString::number(title->y() - above)));
        // And no room left over below the buttons either: the sheet is as tall as its content.
        QVERIFY2(sheet.height() <= sheet.layout()->totalHeightForWidth(sheet.width()) + 2,
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(sheet.height())
                                .arg(sheet.layout()->totalHeightForWidth(sheet.width()))));
    }

    void setupSheetInstallErrorStaysOpen() {
        QDir().mkpath(m_home->path() + QStringLiteral("/.claude"));
        QVERIFY(writeFile(settingsPath(), "[1, 2]")); // valid JSON, but not an object: refused
        HookSetupSheet sheet(installer());
        sheet.show();
        // The refused install keeps the sheet open with an error and leaves the file unchanged;
        // once the file is an empty object, the same button installs and accepts the sheet.
        button(&sheet, "installHooks")->click();
        QTRY_VERIFY(!sheet.errorMessage().isEmpty());
        QVERIFY(sheet.isVisible());
        QCOMPARE(readFile(settingsPath()), QByteArray("[1, 2]"));

        QVERIFY(writeFile(settingsPath(), "{}"));
        button(&sheet, "installHooks")->click();
        QTRY_VERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(installer().status(), HookSettingsInstaller::Status::installed);
    }

    void notNowStopsTheOffer() {
        HookSetupSheet sheet(installer());
        sheet.show();
        button(&sheet, "notNow")->click();
        QVERIFY(!sheet.isVisible());
        QVERIFY(Preferences::boolValue(QStringLiteral("hookSetupPromptSuppressed"), false));
        // Not now suppresses the prompt without writing any settings file.
        QVERIFY(!QFileInfo::exists(settingsPath()));
    }

    void installsFromTheSheetAndThePageTakeTurns() {
        QDir().mkpath(m_home->path() + QStringLiteral("/.claude"));
        const QByteArray own = "{\"model\": \"opus\"}";
        QVERIFY(writeFile(settingsPath(), own));
        // What one install alone writes, for comparison.
        QTemporaryDir reference;
        // A separate folder holds the same user content with one install over it, giving the bytes
        // the shared file must end up with.
        QVERIFY(writeFile(reference.path() + QStringLiteral("/settings.json"), own));
        QVERIFY(HookSettingsInstaller(reference.path() + QStringLiteral("/settings.json"), reference.path())
                    .install()
                    .ok());

        // The application hands both views copies of its one installer.
        const HookSettingsInstaller shared = installer();
        // Both copies point at the same settings file.
        HookSetupSheet sheet(shared);
        HookSettingsView page(shared);
        sheet.show();
        page.show();
        QTRY_VERIFY(page.status().has_value());
        for (int round = 0; round < 3; ++round) {
            // Each round clicks install on both views back to back, so two installs run over the
            // same file.
            button(&sheet, "installHooks")->click();
            // "Install" or, once installed, "reinstall": both install.
            button(&page, round == 0 ? "installHooks" : "reinstallHooks")->click();
            QTRY_VERIFY(!sheet.isVisible());
            QTRY_COMPARE(page.status(), std::optional(HookSettingsInstaller::Status::installed));
            QTRY_VERIFY(button(&page, "reinstallHooks")->isEnabled()); // its own install is done too
            // After every round the file equals a single install's output, so a repeated install
            // leaves the same contents as one.
            QCOMPARE(readFile(settingsPath()), readFile(reference.path() + QStringLiteral("/settings.json")));
            sheet.show();
        }
        // Every change kept its backup, the user's own file first, none overwritten by a later one.
        const QStringList backups =
            QDir(m_home->path() + QStringLiteral("/.claude"))
                .entryList({QStringLiteral("settings.json.bak-*")}, QDir::Files, QDir::Name);
        // Three rounds of two installs give six backups; sorted by name, the first holds the
        // user's original, so the names sort in the order the backups were made.
        QCOMPARE(backups.size(), 6);
        QCOMPARE(readFile(m_home->path() + QStringLiteral("/.claude/") + backups.first()), own);
    }

    void pageReadsTheStatusWhenShown() {
        HookSettingsView page(installer());
        page.show();
        QTRY_COMPARE(page.status(), std::optional(HookSettingsInstaller::Status::noFile));
        // While hidden, the page plays no part in the install done straight through an installer;
        // showing it again rereads the status.
        page.hide();
        // Installed elsewhere (the setup sheet) while the page was hidden.
        QVERIFY(installer().install().ok());
        page.show();
        QTRY_COMPARE(page.status(), std::optional(HookSettingsInstaller::Status::installed));
    }
};

QTEST_MAIN(TestHookViews)
#include "tst_hookviews.moc"
