// Text lookup and the interface language: formatting after lookup, the stored preference, and
// switching tables at run time.
#include "base/localization.h"
#include "services/settings/preferences.h"
#include "services/text/localizationmanager.h"
#include "support/testsupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;

class TestLocalization : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
private Q_SLOTS:
    // LC_ALL is set to C before any manager exists, so following the system language finds no
    // table and the Japanese keys show as they are.
    void initTestCase() { qputenv("LC_ALL", "C"); }
    // A fresh TempHome for each test function, so each test's managers start from their own home.
    void init() { m_home = std::make_unique<BrindlewickTest::TempHome>(); }
    void cleanup() { m_home.reset(); }

    void formatting_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("out");
        // %@ takes a text argument and %lld a number, filled in after lookup.
        QTest::newRow("text") << "ブランチ「%@」を強制削除しますか？" << QVariantList{QStringLiteral("bwk/x")}
                              << "ブランチ「bwk/x」を強制削除しますか？";
        QTest::newRow("text and numbers")
            << "「%@」: %lld 件・%lld 件" << QVariantList{QStringLiteral("P"), 3, 12} << "「P」: 3 件・12 件";
        // %2$ and %1$ choose arguments by position: %2$lld takes 7 and %1$@ takes P.
        QTest::newRow("positions") << "%2$lld in %1$@" << QVariantList{QStringLiteral("P"), 7} << "7 in P";
        QTest::newRow("percent escape") << "100%% %@" << QVariantList{QStringLiteral("x")} << "100% x";
        // A % not followed by a known conversion is kept as written.
        QTest::newRow("lone percent kept") << "50% %@" << QVariantList{QStringLiteral("x")} << "50% x";
        // A conversion with no argument left prints nothing: the second %@ becomes empty, giving
        // a/.
        QTest::newRow("missing argument") << "%@/%@" << QVariantList{QStringLiteral("a")} << "a/";
    }
    void formatting() {
        QFETCH(QString, format);
        QFETCH(QVariantList, args);
        QFETCH(QString, out);
        QCOMPARE(formatLocalized(format, args), out);
    }

    // With no table the key itself is the format: with an argument it is still formatted, without
    // one its lone % stays as it is.
    void missingKeysShowTheKeyAndPercentStaysWithoutArguments() {
        LocalizationManager manager;
        QCOMPARE(L("ブランチ「%@」を強制削除しますか？", QStringLiteral("main")),
                 QStringLiteral("ブランチ「main」を強制削除しますか？"));
        QCOMPARE(L("まだ訳のない 100% テキスト"), QStringLiteral("まだ訳のない 100% テキスト"));
    }

    // An unknown stored language reads as system but is not written back, so fr is still stored.
    void unknownStoredLanguageReadsAsSystemAndIsKept() {
        Preferences::setValue(QStringLiteral("app.language"), QStringLiteral("fr"));
        LocalizationManager manager;
        QCOMPARE(manager.language(), AppLanguage::system);
        QCOMPARE(Preferences::value(QStringLiteral("app.language")).toString(), QStringLiteral("fr"));
    }

    void switchingLanguagesSwapsTablesAtOnce() {
        LocalizationManager manager;
        QCOMPARE(L("対応が必要"), QStringLiteral("対応が必要")); // C locale: no table, the key shows
        // LFor looks the text up under a context; with no table it also falls back to the key.
        QCOMPARE(LFor("notification action", "表示"), QStringLiteral("表示"));
        QSignalSpy locale(&manager, &LocalizationManager::localeChanged);
        manager.setLanguage(AppLanguage::en);
        QCOMPARE(Preferences::value(QStringLiteral("app.language")).toString(), QStringLiteral("en"));
        QCOMPARE(L("対応が必要"), QStringLiteral("Action needed"));
        QCOMPARE(manager.locale().language(), QLocale::English);
        // One setLanguage call gives exactly one localeChanged signal.
        QCOMPARE(locale.count(), 1);
        manager.setLanguage(AppLanguage::de);
        QCOMPARE(L("対応が必要"), QStringLiteral("Aktion erforderlich"));
        // One Japanese text in two roles: the View menu and a notification's button.
        QCOMPARE(L("表示"), QStringLiteral("Ansicht"));
        // The same key gives Ansicht through L and Anzeigen under the notification action context.
        QCOMPARE(LFor("notification action", "表示"), QStringLiteral("Anzeigen"));
        manager.setLanguage(AppLanguage::ko);
        QCOMPARE(L("システムに従う"), QStringLiteral("시스템 설정 따르기"));
        QCOMPARE(displayName(AppLanguage::de), QStringLiteral("Deutsch")); // names stay in their own language
        manager.setLanguage(AppLanguage::system);
        QCOMPARE(Preferences::value(QStringLiteral("app.language")).toString(), QStringLiteral("system"));
        QCOMPARE(L("対応が必要"), QStringLiteral("対応が必要"));

        // A manager made later reads the stored system value.
        LocalizationManager second; // a later launch reads what was stored
        QCOMPARE(second.language(), AppLanguage::system);
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
