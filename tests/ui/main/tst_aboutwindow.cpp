// The About window: what the app is, the version `brindlewick --version` prints, the licence and
// where the data lives (selectable), a title that fits in every language, and Ctrl+W or Escape
// to close it.
#include "base/appidentity.h"
#include "base/localization.h"
#include "platform/instancerequest.h"
#include "services/text/localizationmanager.h"
#include "views/main/aboutwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

using namespace Brindlewick;

// Registering AppLanguage as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(AppLanguage)

namespace {

const QString storeFile =
    QStringLiteral("/home/someone/.local/share/io.brindlewick.Brindlewick/Library.sqlite");
const QString settingsFile = QStringLiteral("/home/someone/.config/Brindlewick/Brindlewick.conf");

// An empty string comes back when no QLabel has that object name, so a missing label fails the
// comparison instead of dereferencing null.
QString labelText(const QWidget &w, const char *name) {
    auto *label = w.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
    LocalizationManager m_localization;

private Q_SLOTS:
    // Each row switches the shared manager's language, so it is set back to ja after every test
    // function and row.
    void cleanup() { m_localization.setLanguage(AppLanguage::ja); }

    void namesTheAppItsVersionLicenceAndData_data() {
        QTest::addColumn<AppLanguage>("language");
        QTest::newRow("ja") << AppLanguage::ja;
        QTest::newRow("en") << AppLanguage::en;
        QTest::newRow("ko") << AppLanguage::ko;
        QTest::newRow("de") << AppLanguage::de;
    }
    void namesTheAppItsVersionLicenceAndData() {
        QFETCH(AppLanguage, language);
        m_localization.setLanguage(language);
        AboutWindow about(storeFile, settingsFile);
        about.show();
        // Waiting for exposure settles the layout, since the label and window widths are measured
        // further down.
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        // The version is the one the command line reports.
        const auto parsed = InstanceRequest::parse({QStringLiteral("--version")}, QStringLiteral("/"),
                                                   [](const QString &) { return true; });
        // get_if gives null when parse returns any alternative other than Exit, and the QVERIFY
        // below then fails.
        const auto *exit = std::get_if<InstanceRequest::Exit>(&parsed);
        QVERIFY(exit);
        // Keeps the last space-separated word of the trimmed output, e.g. "name 9.9\n" gives
        // "9.9".
        const QString printed = exit->text.trimmed().section(QLatin1Char(' '), -1);
        QVERIFY(!printed.isEmpty());
        QCOMPARE(AboutWindow::version(), printed);
        QVERIFY2(labelText(about, "aboutVersion").contains(printed),
                 qPrintable(labelText(about, "aboutVersion")));

        QVERIFY(!labelText(about, "aboutSummary").isEmpty());
        QCOMPARE(labelText(about, "aboutLicence"), L(applicationLicenceKey()));
        QVERIFY(labelText(about, "aboutLicence").contains(QStringLiteral("©")));
        // The data folder and the settings file, whole and selectable.
        for (const auto &[name, path] :
             {std::pair{"aboutStoreFolder", storeFile.section(QLatin1Char('/'), 0, -2)},
              std::pair{"aboutSettingsFile", settingsFile}}) {
            auto *label = about.findChild<QLabel *>(QLatin1String(name));
            QCOMPARE(label->text(), path);
            QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
            // The label must be at least as wide as the whole path, so no part of the path is
            // clipped.
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(path), name);
        }
        QVERIFY(about.findChild<QPushButton *>(QStringLiteral("aboutOpenFolder"))->isVisible());
        // section(.., 0, -2) drops the last path component:
        // ".../io.brindlewick.Brindlewick/Library.sqlite" becomes
        // ".../io.brindlewick.Brindlewick".
        QCOMPARE(about.storeFolder(), storeFile.section(QLatin1Char('/'), 0, -2));

        // Wide enough for its title in a window manager's (bold, larger) title font beside the
        // bar's buttons, and not a pixel taller than its content.
        QFont titleFont = about.font();
        titleFont.setBold(true);
        // Bold at 1.2 times the point size stands in for a title bar font, and the 120 pixels
        // below leave room for the bar's buttons.
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
        QVERIFY2(about.width() >= QFontMetrics(titleFont).horizontalAdvance(about.windowTitle()) + 120,
                 qPrintable(about.windowTitle()));
        // The window height must equal the layout's height for its current width, leaving no spare
        // space below the content.
        QCOMPARE(about.height(), about.layout()->totalHeightForWidth(about.width()));
    }

    void ctrlWAndEscapeClose_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+W") << QKeySequence(QStringLiteral("Ctrl+W"));
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    }
    void ctrlWAndEscapeClose() {
        QFETCH(QKeySequence, keys);
        AboutWindow about(storeFile, settingsFile);
        about.show();
        // Activating the window first lets qWaitForWindowActive succeed and sends the key presses
        // to this window.
        QApplication::setActiveWindow(&about);
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keySequence(&about, keys);
        // The close may be handled later in the event loop, so the check polls until the window is
        // hidden.
        QTRY_VERIFY(!about.isVisible());
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
