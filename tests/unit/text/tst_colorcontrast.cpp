// WCAG contrast as the views measure it: known ratios, and the least opacity of a dimmed text that
// still reads at AA on every background it may sit on.
#include "services/text/colorcontrast.h"

#include <QTest>

using namespace Brindlewick;
using RGB = ColorContrast::RGB;

Q_DECLARE_METATYPE(ColorContrast::RGB)

namespace {
RGB hex(const char *text) {
    return *ColorHex::rgb(QString::fromLatin1(text));
}
} // namespace

class TestColorContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void knownRatios_data() {
        QTest::addColumn<RGB>("a");
        QTest::addColumn<RGB>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << hex("000000") << hex("FFFFFF") << 21.0;
        QTest::newRow("same colour") << hex("7F7F7F") << hex("7F7F7F") << 1.0;
        // The explanatory text the preferences used to show, and the grey that just passes AA.
        QTest::newRow("#BEBEBE on #E8E8E8") << hex("BEBEBE") << hex("E8E8E8") << 1.52;
        QTest::newRow("#767676 on white") << hex("767676") << hex("FFFFFF") << 4.54;
        QTest::newRow("order does not matter") << hex("FFFFFF") << hex("767676") << 4.54;
        QTest::newRow("pure blue on black") << hex("0000FF") << hex("000000") << 2.44;
    }
    void knownRatios() {
        QFETCH(RGB, a);
        QFETCH(RGB, b);
        QFETCH(double, expected);
        QVERIFY2(qAbs(ColorContrast::ratio(a, b) - expected) < 0.01,
                 qPrintable(QString::number(ColorContrast::ratio(a, b))));
    }

    void opacityReachesTheMinimumOnEveryBackground_data() {
        QTest::addColumn<RGB>("text");
        QTest::addColumn<RGB>("background");
        QTest::addColumn<RGB>("other");
        QTest::addColumn<double>("preferred");
        QTest::newRow("black on a light window, its darker panel")
            << hex("000000") << hex("EFEFEF") << hex("E0E0E0") << 0.4;
        QTest::newRow("light text on a dark window, its lighter panel")
            << hex("E8E8EA") << hex("2B2B2E") << hex("3A3A3E") << 0.4;
        QTest::newRow("already readable at the preferred opacity")
            << hex("000000") << hex("FFFFFF") << hex("FFFFFF") << 0.65;
    }
    void opacityReachesTheMinimumOnEveryBackground() {
        QFETCH(RGB, text);
        QFETCH(RGB, background);
        QFETCH(RGB, other);
        QFETCH(double, preferred);
        const double opacity =
            ColorContrast::opacityFor(text, background, preferred, 4.5, {background, other});
        QVERIFY(opacity >= preferred);
        const RGB drawn = ColorContrast::over(text, opacity, background);
        QVERIFY(ColorContrast::ratio(drawn, background) >= 4.5);
        QVERIFY(ColorContrast::ratio(drawn, other) >= 4.5);
        // The least such opacity: a hundredth less fails somewhere (unless the preferred one passed).
        if (opacity > preferred + 1e-9) {
            const RGB less = ColorContrast::over(text, opacity - 0.01, background);
            QVERIFY(ColorContrast::ratio(less, background) < 4.5 || ColorContrast::ratio(less, other) < 4.5);
        } else {
            QCOMPARE(opacity, preferred);
        }
    }

    void unreachableContrastGivesFullStrength() {
        // Mid grey on mid grey never reaches 4.5: the text is then drawn at full strength.
        QCOMPARE(ColorContrast::opacityFor(hex("808080"), hex("7A7A7A"), 0.5, 4.5, {hex("7A7A7A")}), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestColorContrast)
#include "tst_colorcontrast.moc"
