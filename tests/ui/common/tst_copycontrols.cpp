// The shared copy controls: what lands on the clipboard and how long the confirmation lasts.
#include "views/common/copycontrols.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTest>

using namespace Brindlewick;

// Tests CopyIconButton and CopyMenuItem against one shared CopyConfirmation, which these tests
// show decides which control is in the copied state and for how long.
class TestCopyControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two buttons share one CopyConfirmation. Clicking b 400 ms after a must end a's confirmation
    // at once. b's own confirmation must then last its full confirmationMs from b's click, not
    // just what was left of a's.
    void aLaterCopyTakesOverTheConfirmation() {
        CopyConfirmation copied;
        CopyIconButton a(QStringLiteral("a"), QStringLiteral("alpha"), std::nullopt, QStringLiteral("copy a"),
                         copied);
        CopyIconButton b(QStringLiteral("b"), QStringLiteral("beta"), std::nullopt, QStringLiteral("copy b"),
                         copied);
        // Before any click, the tooltip is made from the copied value in corner brackets. After
        // the click it switches to the confirmation text.
        QCOMPARE(a.toolTip(), QStringLiteral("「alpha」をコピー"));
        a.click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha"));
        QVERIFY(a.isConfirmed());
        QCOMPARE(a.toolTip(), QStringLiteral("コピーしました"));
        QTest::qWait(400);
        QElapsedTimer sinceB;
        b.click();
        // The timer starts only after click() returns, so it measures slightly less than b really
        // stayed confirmed. The 20 ms slack in the last check allows for timer granularity.
        sinceB.start();
        QVERIFY(!a.isConfirmed()); // ends at once
        QVERIFY(b.isConfirmed());
        QTRY_VERIFY_WITH_TIMEOUT(!b.isConfirmed(), 3000);
        QVERIFY2(sinceB.elapsed() >= CopyConfirmation::confirmationMs - 20, "B's confirmation ended early");
    }

    // A second click 600 ms into the first confirmation must not restart it. The state has to end
    // within confirmationMs + 400 of the first click, and a restart would take at least 600 +
    // confirmationMs.
    void copyingTwiceEndsAfterTheFirst() {
        CopyConfirmation copied;
        CopyIconButton a(QStringLiteral("a"), QStringLiteral("alpha"), QStringLiteral("help"),
                         QStringLiteral("copy"), copied);
        // A given help text is used as the tooltip instead of the generated one.
        QCOMPARE(a.toolTip(), QStringLiteral("help"));
        QElapsedTimer sinceFirst;
        a.click();
        sinceFirst.start();
        QTest::qWait(600);
        a.click();
        QTRY_VERIFY_WITH_TIMEOUT(!a.isConfirmed(), 3000);
        QVERIFY2(sinceFirst.elapsed() < CopyConfirmation::confirmationMs + 400,
                 "the second copy extended the first");
    }

    // With no value, the button is hidden and the menu item is invisible. A titled menu item shows
    // its title in its text but records its own id ("m") as the copied id.
    void withoutValueNothingShows() {
        CopyConfirmation copied;
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        auto *button = new CopyIconButton(QStringLiteral("a"), std::nullopt, std::nullopt,
                                          QStringLiteral("copy"), copied);
        layout->addWidget(button);
        row.show();
        QVERIFY(!button->isVisible());
        // The hidden button adds no width to the layout, so the size hint is only the left and
        // right margins.
        QCOMPARE(layout->sizeHint().width(),
                 layout->contentsMargins().left() + layout->contentsMargins().right());
        CopyMenuItem item(QStringLiteral("m"), std::nullopt, std::nullopt, copied);
        QVERIFY(!item.isVisible());
        CopyMenuItem titled(QStringLiteral("m"), QStringLiteral("/review"), std::nullopt, copied);
        QCOMPARE(titled.text(), QStringLiteral("「/review」をコピー"));
        titled.trigger();
        QCOMPARE(copied.copiedID(), std::optional<QString>(QStringLiteral("m")));
    }
};

QTEST_MAIN(TestCopyControls)
#include "tst_copycontrols.moc"
