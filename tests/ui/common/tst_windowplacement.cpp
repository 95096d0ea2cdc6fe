// Where new windows go: centred on the window they belong to but moved inside the screen, and
// cascaded from the previous one, starting again at the top-left where a step would leave it.
#include "views/common/windowplacement.h"

#include <QTest>

using namespace Brindlewick;

namespace {
// A 1600x1000 screen with a 30 px panel at its top.
const QRect available(0, 30, 1600, 970);
} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centred_data() {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("room on every side")
            << QRect(400, 200, 800, 600) << QSize(400, 300) << QPoint(600, 350);
        QTest::newRow("parent half off the left edge")
            << QRect(-400, 200, 800, 600) << QSize(600, 700) << QPoint(0, 150);
        QTest::newRow("parent off the bottom right")
            << QRect(1400, 900, 800, 600) << QSize(600, 700) << QPoint(1000, 300);
        QTest::newRow("parent under the panel")
            << QRect(500, 0, 600, 100) << QSize(300, 200) << QPoint(650, 30);
        // Larger than the screen: its top-left corner stays on it, where the title bar is.
        QTest::newRow("taller than the screen")
            << QRect(400, 200, 800, 600) << QSize(700, 1200) << QPoint(450, 30);
    }
    void centred() {
        QFETCH(QRect, parent);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(WindowPlacement::centred(frame, parent, available), expected);
    }

    void cascaded_data() {
        QTest::addColumn<QRect>("previous");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("one step") << QRect(100, 100, 960, 640) << QSize(960, 640) << QPoint(124, 124);
        QTest::newRow("exactly to the bottom edge")
            << QRect(100, 336, 960, 640) << QSize(960, 640) << QPoint(124, 360);
        QTest::newRow("past the bottom: top-left")
            << QRect(100, 337, 960, 640) << QSize(960, 640) << QPoint(0, 30);
        QTest::newRow("past the right: top-left")
            << QRect(630, 100, 960, 640) << QSize(960, 640) << QPoint(0, 30);
        QTest::newRow("previous off the screen")
            << QRect(-900, 100, 960, 640) << QSize(960, 640) << QPoint(0, 30);
    }
    void cascaded() {
        QFETCH(QRect, previous);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        const QPoint placed = WindowPlacement::cascaded(frame, previous, available, 24);
        QCOMPARE(placed, expected);
        QVERIFY(available.contains(QRect(placed, frame)));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
