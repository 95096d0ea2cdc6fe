// Relative activity texts: which unit, how many, and their wording with plural forms per language.
#include "services/text/relativetimetext.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace Brindlewick;
using Unit = RelativeTimeText::Unit;

// now is a fixed local noon on 31 March 2024, so every row is measured against the same moment.
class TestRelativeTimeText : public QObject {
    Q_OBJECT
    QDateTime now() const { return QDateTime(QDate(2024, 3, 31), QTime(12, 0, 0), Qt::LocalTime); }

private Q_SLOTS:
    // Registers the translations resource, from which wording loads the .qm files under :/i18n/.
    void initTestCase() { Q_INIT_RESOURCE(translations); }

    void amount_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("future");
        const QDateTime n = now();
        // No difference counts as zero seconds in the past.
        QTest::newRow("same moment") << n << int(Unit::second) << 0ll << false;
        QTest::newRow("59 s") << n.addSecs(-59) << int(Unit::second) << 59ll << false;
        // 60 s is the first value counted in minutes rather than seconds.
        QTest::newRow("60 s") << n.addSecs(-60) << int(Unit::minute) << 1ll << false;
        // 7140 s is one hour and 59 minutes; the count is truncated to 1, not rounded to 2.
        QTest::newRow("1 h 59 min truncates")
            << n.addSecs(-(3600 + 59 * 60)) << int(Unit::hour) << 1ll << false;
        // 86340 s is one minute short of a day, so it is still 23 hours.
        QTest::newRow("23 h 59 min") << n.addSecs(-(86400 - 60)) << int(Unit::hour) << 23ll << false;
        QTest::newRow("yesterday is one day, numerically") << n.addDays(-1) << int(Unit::day) << 1ll << false;
        QTest::newRow("6 days") << n.addDays(-6) << int(Unit::day) << 6ll << false;
        // 6 days stays in days; 8 days is counted as one week.
        QTest::newRow("8 days is a week") << n.addDays(-8) << int(Unit::week) << 1ll << false;
        // addMonths(-1) from 31 March 2024 gives 29 February, while 30 days back is 1 March, less
        // than a calendar month, so weeks are counted: 30 / 7 is 4.
        QTest::newRow("30 days back from 31 March") << n.addDays(-30) << int(Unit::week) << 4ll << false;
        QTest::newRow("a calendar month") << n.addMonths(-1) << int(Unit::month) << 1ll << false;
        QTest::newRow("11 months") << n.addMonths(-11) << int(Unit::month) << 11ll << false;
        QTest::newRow("a year") << n.addYears(-1) << int(Unit::year) << 1ll << false;
        // Three years and five days back is truncated to 3 years.
        QTest::newRow("years") << n.addYears(-3).addDays(-5) << int(Unit::year) << 3ll << false;
        // 150 s ahead is 2 minutes, truncated, with future set.
        QTest::newRow("future minutes") << n.addSecs(150) << int(Unit::minute) << 2ll << true;
        // The date is in UTC and now is local time; the difference is taken between instants, so
        // it is 2 hours.
        QTest::newRow("UTC date, local now") << n.toUTC().addSecs(-7200) << int(Unit::hour) << 2ll << false;
    }
    void amount() {
        QFETCH(QDateTime, date);
        QFETCH(int, unit);
        QFETCH(qint64, count);
        QFETCH(bool, future);
        QCOMPARE(RelativeTimeText::amount(date, now()),
                 (RelativeTimeText::Amount{Unit(unit), count, future}));
    }

    void wording_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("future");
        QTest::addColumn<QString>("text");
        // An empty language installs no translator, so the Japanese source texts appear as they
        // are.
        QTest::newRow("ja (keys)") << "" << int(Unit::minute) << 3ll << false << QString::fromUtf8("3 分前");
        QTest::newRow("ja one") << "" << int(Unit::hour) << 1ll << false << QString::fromUtf8("1 時間前");
        QTest::newRow("en one") << "en" << int(Unit::minute) << 1ll << false << "1 minute ago";
        QTest::newRow("en many") << "en" << int(Unit::minute) << 3ll << false << "3 minutes ago";
        // Zero takes the plural form in English.
        QTest::newRow("en zero") << "en" << int(Unit::second) << 0ll << false << "0 seconds ago";
        QTest::newRow("en future") << "en" << int(Unit::day) << 2ll << true << "in 2 days";
        QTest::newRow("de one") << "de" << int(Unit::day) << 1ll << false << "vor 1 Tag";
        QTest::newRow("de many") << "de" << int(Unit::day) << 5ll << false << "vor 5 Tagen";
        QTest::newRow("de future one") << "de" << int(Unit::week) << 1ll << true << "in 1 Woche";
        QTest::newRow("de months") << "de" << int(Unit::month) << 2ll << false << "vor 2 Monaten";
        QTest::newRow("ko") << "ko" << int(Unit::minute) << 3ll << false << QString::fromUtf8("3분 전");
        QTest::newRow("ko future") << "ko" << int(Unit::year) << 1ll << true << QString::fromUtf8("1년 후");
    }
    void wording() {
        QFETCH(QString, language);
        QFETCH(int, unit);
        QFETCH(qint64, count);
        QFETCH(bool, future);
        QFETCH(QString, text);
        // A translator is installed only for the row's language and removed after the comparison,
        // so rows do not stack translators.
        QTranslator translator;
        if (!language.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/brindlewick_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        QCOMPARE(RelativeTimeText::text({Unit(unit), count, future}), text);
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_GUILESS_MAIN(TestRelativeTimeText)
#include "tst_relativetimetext.moc"
