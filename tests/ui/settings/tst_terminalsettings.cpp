// The terminal preferences page: themes and colours are stored and reach a running terminal at
// once (its 16 ANSI colours included); the switches are stored.
#include "services/sessions/sessionprocessmanager.h"
#include "services/settings/preferences.h"
#include "support/terminalhome.h"
#include "support/terminalprocesses.h"
#include "views/settings/terminalsettingsview.h"
#include "views/terminal/sessionterminalview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace Brindlewick;

class TestTerminalSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TerminalHome> m_home;
    QTemporaryDir m_work;
    std::unique_ptr<BrindlewickTest::TerminalProcesses> m_processes;
    SessionProcessManager &pm() { return m_processes->manager(); }

private Q_SLOTS:
    void initTestCase() {
        m_home = std::make_unique<BrindlewickTest::TerminalHome>();
        m_processes = std::make_unique<BrindlewickTest::TerminalProcesses>();
    }
    void cleanupTestCase() {
        pm().terminateAll();
        QVERIFY(pm().waitForTerminations(4000));
    }

    // The terminal must be a SessionTerminalView so its colour scheme file can be read. The stored
    // theme id names no theme, so the page falls back to "default". The picker offers four themes.
    void themesAndColoursReachRunningTerminals() {
        auto *view =
            dynamic_cast<SessionTerminalView *>(pm().terminalView(m_processes->addSession(m_work.path())));
        QVERIFY(view);
        Preferences::setValue(QStringLiteral("terminal.theme.id"), QStringLiteral("no-such-theme"));
        TerminalSettingsView page(pm());
        QCOMPARE(page.themePicker()->currentData().toString(), QStringLiteral("default"));
        QCOMPARE(page.themePicker()->count(), 4);

        // Choosing a theme stores its foreground, background and id, and rewrites the running
        // terminal's scheme file at once. That file holds decimal RGB, so background 282A36
        // appears as 40,42,54, and Color1 carries the theme's red, 255,85,85.
        page.chooseTheme(QStringLiteral("dracula"));
        QCOMPARE(Preferences::value(QStringLiteral("terminal.color.foreground")).toString(),
                 QStringLiteral("F8F8F2"));
        QCOMPARE(Preferences::value(QStringLiteral("terminal.color.background")).toString(),
                 QStringLiteral("282A36"));
        QCOMPARE(Preferences::value(QStringLiteral("terminal.theme.id")).toString(),
                 QStringLiteral("dracula"));
        QByteArray scheme = BrindlewickTest::readFile(view->colorSchemePath());
        QVERIFY(scheme.contains("[Background]\nBold=false\nColor=40,42,54"));
        QVERIFY(scheme.contains("[Color1]\nBold=false\nColor=255,85,85"));

        // Passing true targets the foreground, as the stored key shows. 0xFF0000 is stored as
        // "FF0000" and written to the scheme as 255,0,0.
        page.setColor(true, 0xFF0000);
        QCOMPARE(Preferences::value(QStringLiteral("terminal.color.foreground")).toString(),
                 QStringLiteral("FF0000"));
        QVERIFY(BrindlewickTest::readFile(view->colorSchemePath())
                    .contains("[Foreground]\nBold=false\nColor=255,0,0"));

        // Reset brings back the default theme's colours and selects "default" in the picker again.
        // The scheme file follows, so 1E1E1E becomes 30,30,30 and Color1 returns to 205,49,49.
        page.resetButton()->click();
        QCOMPARE(Preferences::value(QStringLiteral("terminal.color.foreground")).toString(),
                 QStringLiteral("FFFFFF"));
        QCOMPARE(Preferences::value(QStringLiteral("terminal.color.background")).toString(),
                 QStringLiteral("1E1E1E"));
        QCOMPARE(page.themePicker()->currentData().toString(), QStringLiteral("default"));
        scheme = BrindlewickTest::readFile(view->colorSchemePath());
        QVERIFY(scheme.contains("[Background]\nBold=false\nColor=30,30,30"));
        QVERIFY(scheme.contains("[Color1]\nBold=false\nColor=205,49,49"));
    }

    void switchesAreStored() {
        // Removing the key makes the page read an unset value. The other two switches are checked
        // against their shown defaults: dimming on, remote control off.
        Preferences::remove(QStringLiteral("terminal.behavior.copyOnSelect"));
        TerminalSettingsView page(pm());
        QVERIFY(page.copyOnSelect()->isChecked()); // never written reads as on
        QVERIFY(page.dimUnfocused()->isChecked());
        QVERIFY(!page.remoteControl()->isChecked());
        page.resize(560, 1100);
        // The screenshot is written under the build folder, and a failed save fails the test.
        QVERIFY(page.grab().save(QStringLiteral(BW_BINARY_DIR "/tests/terminal-settings.png")));
        // Each click stores at once. Turning copy-on-select off writes an explicit false that the
        // store then contains, instead of removing the key.
        page.copyOnSelect()->click();
        page.remoteControl()->click();
        QCOMPARE(Preferences::value(QStringLiteral("terminal.behavior.copyOnSelect")).toBool(), false);
        QVERIFY(Preferences::contains(QStringLiteral("terminal.behavior.copyOnSelect")));
        QCOMPARE(Preferences::value(QStringLiteral("session.launch.remoteControl")).toBool(), true);
    }
};

QTEST_MAIN(TestTerminalSettings)
#include "tst_terminalsettings.moc"
