// Where the real app's windows open under Xvfb and openbox: new session windows cascade (each one
// title bar right of and below the last, all on the screen), and the preferences open centred on
// the window they were asked from, inside the screen even when that window hangs off its left
// edge, and close with Escape.
#include "support/e2e/appprocess.h"
#include "support/terminalhome.h"

#include <QJsonArray>
#include <QRect>
#include <QSet>
#include <QTest>

using namespace BrindlewickTest;

namespace {

// The screen scripts/xvfb-run-test.sh starts.
const QRect screen(0, 0, 1600, 1000);

QRect frameOf(const QJsonObject &window) {
    const QJsonArray f = window.value(QStringLiteral("frame")).toArray();
    return QRect(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt());
}

QByteArray text(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8();
}

void xdotool(const QStringList &args) {
    runCommand(QStringLiteral("xdotool"), args);
}

} // namespace

class TestWindowPlacementApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newSessionWindowsCascadeOnTheScreen() {
        TerminalHome home;
        QTemporaryDir work;
        const QStringList titles{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
        QVERIFY(!seedDemoSessions(work.path(), titles).isEmpty());
        QVERIFY(suppressHookSetupOffer(home));
        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("Brindlewick")));
        QTest::qWait(500);
        for (const QString &title : titles) {
            app.activateWindow(QStringLiteral("Brindlewick"));
            QVERIFY(app.clickCard(title));
            QVERIFY2(app.waitForWindow(QStringLiteral("demo - ") + title), qPrintable(title));
            QTest::qWait(300); // placed by the window manager before the next one looks at it
        }
        QTest::qWait(300);
        const auto windows = app.windowsByTitle();
        QVector<QRect> frames;
        QSet<QPair<int, int>> corners;
        for (const QString &title : titles) {
            const QRect frame = frameOf(windows.value(QStringLiteral("demo - ") + title));
            QVERIFY2(screen.contains(frame), text(frame).constData());
            corners.insert({frame.x(), frame.y()});
            frames << frame;
        }
        QCOMPARE(corners.size(), 3);
        // Each one a title bar's height right of and below the one before, or back at the
        // screen's top-left corner where that step would have left the screen.
        for (int i = 1; i < frames.size(); ++i) {
            const QPoint step = frames[i].topLeft() - frames[i - 1].topLeft();
            const bool stepped = step.x() == step.y() && step.x() >= 16 && step.x() <= 60;
            const bool wrapped =
                frames[i].topLeft() == screen.topLeft() && !screen.contains(frames[i - 1].translated(40, 40));
            QVERIFY2(stepped || wrapped,
                     QByteArray(text(frames[i - 1]) + " then " + text(frames[i])).constData());
        }
        QCOMPARE(app.terminate(), 0);
    }

    void preferencesOpenCentredInsideTheScreenAndCloseWithEscape() {
        TempHome home;
        QVERIFY(suppressHookSetupOffer(home));
        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("Brindlewick")));
        QTest::qWait(500);
        // The main window half off the screen's left edge.
        const QString main = app.windowID(QStringLiteral("Brindlewick"));
        xdotool({QStringLiteral("windowsize"), main, QStringLiteral("900"), QStringLiteral("600")});
        xdotool({QStringLiteral("windowmove"), main, QStringLiteral("-450"), QStringLiteral("200")});
        QTest::qWait(500);
        app.activateWindow(QStringLiteral("Brindlewick"));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")});
        QVERIFY(app.waitForWindow(QStringLiteral("設定"), 5000));
        QTest::qWait(500);
        const auto windows = app.windowsByTitle();
        const QRect parent = frameOf(windows.value(QStringLiteral("Brindlewick")));
        const QRect preferences = frameOf(windows.value(QStringLiteral("設定")));
        QVERIFY2(screen.contains(preferences), text(preferences).constData());
        QCOMPARE(preferences.left(), screen.left()); // as close to the parent's centre as it can be
        QVERIFY2(std::abs(preferences.center().y() - parent.center().y()) <= 30,
                 QByteArray(text(parent) + " / " + text(preferences)).constData());

        // Closed, moved back onto the screen and asked for again: centred on it.
        app.activateWindow(QStringLiteral("設定"));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!app.windowsByTitle().contains(QStringLiteral("設定")));
        xdotool({QStringLiteral("windowmove"), main, QStringLiteral("300"), QStringLiteral("150")});
        QTest::qWait(500);
        app.activateWindow(QStringLiteral("Brindlewick"));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")});
        QVERIFY(app.waitForWindow(QStringLiteral("設定"), 5000));
        QTest::qWait(500);
        const auto again = app.windowsByTitle();
        const QPoint offset = frameOf(again.value(QStringLiteral("設定"))).center() -
                              frameOf(again.value(QStringLiteral("Brindlewick"))).center();
        QVERIFY2(
            offset.manhattanLength() <= 30,
            QByteArray(QByteArray::number(offset.x()) + "," + QByteArray::number(offset.y())).constData());
        QCOMPARE(app.terminate(), 0);
    }
};

QTEST_MAIN(TestWindowPlacementApp)
#include "tst_windowplacementapp.moc"
