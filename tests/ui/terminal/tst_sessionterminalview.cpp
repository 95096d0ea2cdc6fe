// The terminal view's own keys, input-method composition, wheel and selection handling, against
// the fake claude (which records every byte that reaches it) and small shell programs.
#include "services/sessions/sessionprocessmanager.h"
#include "services/settings/preferences.h"
#include "support/terminalhome.h"
#include "support/terminalprocesses.h"
#include "views/terminal/sessionterminalview.h"
#include "views/terminal/terminalactivity.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include <signal.h>

using namespace Brindlewick;
using BrindlewickTest::TerminalHome;

class TestSessionTerminalView : public QObject {
    Q_OBJECT
    std::unique_ptr<TerminalHome> m_home;
    QTemporaryDir m_work;
    std::unique_ptr<BrindlewickTest::TerminalProcesses> m_processes;
    SessionProcessManager &pm() { return m_processes->manager(); }

    SessionTerminalView *start() {
        auto *view =
            dynamic_cast<SessionTerminalView *>(pm().terminalView(m_processes->addSession(m_work.path())));
        view->show();
        view->activateWindow();
        view->display()->setFocus();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(view));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_home->fakeRun(1, QStringLiteral("input"))), 10000);
        }();
        QTest::qWait(200); // the fake has switched its terminal to unbuffered input
        return view;
    }
    QByteArray input() const {
        return BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("input")));
    }
    static void compose(SessionTerminalView *view, const QString &preedit, const QString &commit = {}) {
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty())
            event.setCommitString(commit);
        QApplication::sendEvent(view->display(), &event);
    }
    static QRect caret(SessionTerminalView *view) {
        return view->display()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    }
    // How much of the caret's cell is drawn in the text colour (a block cursor fills it).
    static double caretCellInk(SessionTerminalView *view) {
        const QImage image = view->display()->grab().toImage();
        const QRect cell = caret(view).adjusted(1, 1, -1, -1) & image.rect();
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ink += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        return cell.isEmpty() ? 0 : double(ink) / (cell.width() * cell.height());
    }
    // A terminal running a small shell program in a folder of the test, shown in `parent`.
    SessionTerminalView *shellTerminal(const QString &script, QWidget *parent = nullptr) {
        auto *view = new SessionTerminalView(parent);
        view->applyAppearance(pm().appearance());
        [&] {
            QVERIFY(view->startProcess({QStringLiteral("/bin/sh"),
                                        {QStringLiteral("sh"), QStringLiteral("-c"), script},
                                        m_work.path()}));
        }();
        return view;
    }
    static void killShell(SessionTerminalView *view) {
        ::kill(-pid_t(view->processID()), SIGKILL); // the shell leads its own process group
    }

private Q_SLOTS:
    void initTestCase() {
        m_home = std::make_unique<TerminalHome>();
        m_processes = std::make_unique<BrindlewickTest::TerminalProcesses>();
    }
    void init() { m_home->clearRuns(); }
    void cleanup() {
        pm().terminateAll();
        QVERIFY(pm().waitForTerminations(4000));
        Preferences::remove(QStringLiteral("terminal.behavior.copyOnSelect"));
    }

    void lineBreakInsteadOfSubmit_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Shift+Return, no keyboard protocol")
            << "stay" << int(Qt::ShiftModifier) << int(Qt::Key_Return) << QByteArray("\n");
        QTest::newRow("Ctrl+Return") << "stay" << int(Qt::ControlModifier) << int(Qt::Key_Return)
                                     << QByteArray("\n");
        QTest::newRow("Shift+Enter on the keypad") << "stay" << int(Qt::ShiftModifier | Qt::KeypadModifier)
                                                   << int(Qt::Key_Enter) << QByteArray("\n");
        QTest::newRow("Shift+Return with the protocol on")
            << "kitty" << int(Qt::ShiftModifier) << int(Qt::Key_Return) << QByteArray("\x1b[13;2u");
        QTest::newRow("plain Return submits")
            << "stay" << int(Qt::NoModifier) << int(Qt::Key_Return) << QByteArray("\r");
    }
    void lineBreakInsteadOfSubmit() {
        QFETCH(QString, mode);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(QByteArray, expected);
        m_home->setFakeClaudeMode(mode);
        SessionTerminalView *view = start();
        if (mode == QLatin1String("kitty"))
            QTRY_COMPARE(view->modes().keyboardFlags(), 1);
        QTest::keyClick(view->display(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(input(), expected);
        QTest::qWait(100);
        QCOMPARE(input(), expected); // one sequence, nothing more
    }

    void copyOnSelect_data() {
        QTest::addColumn<QVariant>("preference");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("clicks"); // 0: a drag
        QTest::newRow("never set: copies") << QVariant() << true << 0;
        QTest::newRow("on") << QVariant(true) << true << 0;
        QTest::newRow("off") << QVariant(false) << false << 0;
        QTest::newRow("double click selects a word") << QVariant() << true << 2;
        QTest::newRow("triple click selects the line") << QVariant() << true << 3;
        QTest::newRow("double click, off") << QVariant(false) << false << 2;
    }
    void copyOnSelect() {
        QFETCH(QVariant, preference);
        QFETCH(bool, copied);
        QFETCH(int, clicks);
        if (preference.isValid())
            Preferences::setValue(QStringLiteral("terminal.behavior.copyOnSelect"), preference);
        SessionTerminalView *view = start();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Drag across the first line ("fake claude 1 (stay)").
        QWidget *display = view->display();
        const int y = QFontMetrics(view->getTerminalFont()).height() / 2 + 2;
        auto send = [display](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, display->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(display, &e);
        };
        if (clicks == 0) {
            send(QEvent::MouseButtonPress, QPoint(3, y), Qt::LeftButton);
            send(QEvent::MouseMove, QPoint(60, y), Qt::LeftButton);
            send(QEvent::MouseMove, QPoint(120, y), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, QPoint(120, y), Qt::NoButton);
        } else {
            // As the platform delivers them: press, release, press, double click, release (and a
            // third press and release for a triple click).
            send(QEvent::MouseButtonPress, QPoint(6, y), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, QPoint(6, y), Qt::NoButton);
            send(QEvent::MouseButtonDblClick, QPoint(6, y), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, QPoint(6, y), Qt::NoButton);
            if (clicks == 3) {
                send(QEvent::MouseButtonPress, QPoint(6, y), Qt::LeftButton);
                send(QEvent::MouseButtonRelease, QPoint(6, y), Qt::NoButton);
            }
        }
        const QString expected = clicks == 3 ? QStringLiteral("fake claude 1") : QStringLiteral("fake");
        QTRY_VERIFY(view->selectedText().startsWith(expected));
        if (clicks == 2)
            QCOMPARE(view->selectedText().trimmed(), expected);
        if (copied)
            QTRY_VERIFY(QApplication::clipboard()->text().startsWith(expected));
        else {
            QTest::qWait(100);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        }
    }

    // Composing shows the text at the caret in the terminal's font and colours, underlined, over the
    // cursor; committing sends it and hides the overlay; Return keys stay with the input method.
    void composition() {
        SessionTerminalView *view = start();
        QVERIFY(!view->hasMarkedText());
        compose(view, QStringLiteral("にほんご"));
        QVERIFY(view->hasMarkedText());
        QLabel *field = view->imeCompositionField();
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("にほんご"));
        QVERIFY(field->font().underline());
        QCOMPARE(field->font().family(), view->getTerminalFont().family());
        QCOMPARE(field->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(field->palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
        QVERIFY(field->autoFillBackground());
        // At the caret, over the whole cell of the terminal's cursor.
        QCOMPARE(field->geometry().topLeft(), caret(view).topLeft());
        QVERIFY(field->geometry().contains(caret(view)));
        QVERIFY(view->grab().save(QStringLiteral(BW_BINARY_DIR "/tests/terminal-composition.png")));

        QTest::keyClick(view->display(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(view->display(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(view->display(), Qt::Key_Return);
        QTest::qWait(150);
        QCOMPARE(input(), QByteArray()); // neither a line feed nor a submit

        compose(view, QString(), QStringLiteral("日本語"));
        QVERIFY(!view->hasMarkedText());
        QVERIFY(!field->isVisible());
        QTRY_COMPARE(input(), QStringLiteral("日本語").toUtf8());

        // Cancelled: hidden, nothing sent.
        compose(view, QStringLiteral("か"));
        QVERIFY(field->isVisible());
        compose(view, QString());
        QVERIFY(!field->isVisible() && !view->hasMarkedText());
        QTest::qWait(100);
        QCOMPARE(input(), QStringLiteral("日本語").toUtf8());
        // After the composition Shift+Return is a line break again.
        QTest::keyClick(view->display(), Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(input(), QStringLiteral("日本語\n").toUtf8());
    }

    // The overlay goes when the keys go elsewhere, is cut off at the end of the line, and a terminal
    // closed in the middle of a composition takes it along.
    void compositionEdges() {
        SessionTerminalView *view = start();
        compose(view, QString(400, QChar(0x3042)));
        QLabel *field = view->imeCompositionField();
        QVERIFY(field->isVisible());
        QVERIFY(field->geometry().right() < view->display()->width());
        QVERIFY(field->width() > 0);

        QLineEdit elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QTRY_VERIFY(!view->hasMarkedText());
        QVERIFY(!field->isVisible());

        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        view->display()->setFocus();
        compose(view, QStringLiteral("とじる"));
        QPointer<QLabel> kept = field;
        pm().terminateAll();
        QTRY_VERIFY(!kept);
    }

    // The cursor is hidden while composing; afterwards it is as the program last asked: hidden stays
    // hidden, shown comes back.
    void cursorAfterComposition_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("program shows its cursor") << "stty -echo; exec cat >/dev/null" << true;
        QTest::newRow("program hid its cursor for good")
            << "printf '\\033[?25l'; stty -echo; exec cat >/dev/null" << false;
    }
    void cursorAfterComposition() {
        QFETCH(QString, script);
        QFETCH(bool, visibleAfter);
        std::unique_ptr<SessionTerminalView> view(shellTerminal(script));
        view->resize(640, 300);
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->display()->setFocus();
        QTest::qWait(400);
        QCOMPARE(caretCellInk(view.get()) > 0.5, visibleAfter);
        compose(view.get(), QStringLiteral("へんかん"));
        QVERIFY(view->imeCompositionField()->isVisible());
        QVERIFY(caretCellInk(view.get()) < 0.5); // the overlay hides the cursor's block
        compose(view.get(), QString(), QStringLiteral("変換"));
        QTest::qWait(200);
        QCOMPARE(caretCellInk(view.get()) > 0.5, visibleAfter);
        killShell(view.get());
    }

    // With mouse reporting on, a wheel step over the lower of two panes is one button 4/5 report
    // with its modifiers, to the lower program only; without it the terminal scrolls back.
    void wheel_data() {
        QTest::addColumn<QString>("modes");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("up with Shift")
            << "\\033[?1000h" << 120 << int(Qt::ShiftModifier) << QByteArray("\x1b[Md!!");
        QTest::newRow("down with Control, SGR")
            << "\\033[?1000h\\033[?1006h" << -120 << int(Qt::ControlModifier) << QByteArray("\x1b[<81;1;1M");
        QTest::newRow("up with Alt") << "\\033[?1002h" << 120 << int(Qt::AltModifier)
                                     << QByteArray("\x1b[Mh!!");
        QTest::newRow("reporting off: scroll-back") << "" << 120 << 0 << QByteArray();
    }
    void wheel() {
        QFETCH(QString, modes);
        QFETCH(int, delta);
        QFETCH(int, modifiers);
        QFETCH(QByteArray, report);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *split = new QSplitter(Qt::Vertical, &window);
        layout->addWidget(split);
        const QString upperFile = m_work.filePath(QStringLiteral("upper"));
        const QString lowerFile = m_work.filePath(QStringLiteral("lower"));
        QFile::remove(upperFile);
        QFile::remove(lowerFile);
        auto program = [&](const QString &file) {
            return QStringLiteral("seq 1 300; printf '%1'; stty raw -echo; exec cat > '%2'").arg(modes, file);
        };
        SessionTerminalView *upper = shellTerminal(program(upperFile), split);
        SessionTerminalView *lower = shellTerminal(program(lowerFile), split);
        split->addWidget(upper);
        split->addWidget(lower);
        window.resize(700, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(upperFile) && QFile::exists(lowerFile), 10000);
        QTRY_COMPARE(lower->modes().mouseReporting(), !modes.isEmpty());
        auto *bar = lower->findChild<QScrollBar *>();
        QTRY_VERIFY(bar->maximum() > 250 && bar->value() == bar->maximum()); // all of seq is in

        // To whatever widget is under the pointer, as the application delivers it.
        const QPoint at = lower->mapTo(&window, QPoint(lower->width() / 3, lower->height() / 2));
        QWidget *target = window.childAt(at);
        QVERIFY(target == lower->display() || lower->isAncestorOf(target));
        const QPoint local = target->mapFrom(&window, at);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);

        if (report.isEmpty()) {
            QTRY_VERIFY(bar->value() < bar->maximum());
        } else {
            QTRY_COMPARE(BrindlewickTest::readFile(lowerFile), report);
            QCOMPARE(bar->value(), bar->maximum()); // the scroll-back did not move
        }
        QTest::qWait(150);
        QCOMPARE(BrindlewickTest::readFile(lowerFile), report); // one report, nothing more
        QCOMPARE(BrindlewickTest::readFile(upperFile), QByteArray());
        killShell(upper);
        killShell(lower);
    }

    void ctrlShiftVPastesCtrlShiftCCopies() {
        SessionTerminalView *view = start();
        QApplication::clipboard()->setText(QStringLiteral("pasted text"));
        QTest::keyClick(view->display(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(input(), QByteArray("pasted text"));
        view->setSelectionStart(0, 0);
        view->setSelectionEnd(0, 3);
        QApplication::clipboard()->clear();
        QTest::keyClick(view->display(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("fake"));
        QCOMPARE(input(), QByteArray("pasted text")); // no ^C or ^V reached the program
    }

    // A flood's lines move to the file at rest, and that move waits while the user types anywhere in
    // the application, and comes once the keys have been quiet for a while.
    void scrollbackWaitsWhileTheUserTypes() {
        auto view = std::make_unique<SessionTerminalView>();
        view->setScrollbackRestInterval(200);
        view->resize(640, 400);
        view->show();
        QCOMPARE(view->scrollbackStore(), ScrollbackPolicy::Store::file); // an empty store starts there
        QVERIFY(view->startProcess(
            {QStringLiteral("/bin/sh"),
             {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("seq 1 300000; sleep 60")},
             m_work.path()}));
        QTRY_COMPARE_WITH_TIMEOUT(view->scrollbackStore(), ScrollbackPolicy::Store::memory, 10000);
        QLineEdit elsewhere;
        elsewhere.show();
        QElapsedTimer typing;
        typing.start();
        while (typing.elapsed() < 2500) {
            QTest::keyClick(&elsewhere, Qt::Key_A);
            QTest::qWait(250);
            QCOMPARE(view->scrollbackStore(), ScrollbackPolicy::Store::memory);
        }
        QTRY_COMPARE_WITH_TIMEOUT(view->scrollbackStore(), ScrollbackPolicy::Store::file,
                                  TerminalActivity::inputQuietMs + 3000);
        killShell(view.get());
    }

    // Ordinary output goes to the file line by line and keeps every line; a flood moves into memory,
    // which keeps its last lines, and they go to a new file at rest, unless the user is selecting.
    void scrollbackRestsInItsFile() {
        auto view = std::make_unique<SessionTerminalView>();
        view->setScrollbackRestInterval(300);
        view->resize(640, 400);
        view->show();
        QVERIFY(view->startProcess({QStringLiteral("/bin/sh"),
                                    {QStringLiteral("sh"), QStringLiteral("-c"),
                                     QStringLiteral("seq 1 3000; read x; seq 1 300000; sleep 60")},
                                    m_work.path()}));
        // The history is read only once the output is over: reading it while the display catches up
        // leaves the display behind.
        QString tail;
        connect(view.get(), &QTermWidget::receivedData, view.get(),
                [&tail](const QString &data) { tail = QString(tail + data).right(16); });
        const auto *bar = view->findChild<QScrollBar *>();
        QTRY_VERIFY_WITH_TIMEOUT(tail.contains(QStringLiteral("3000\r\n")), 10000);
        QTRY_VERIFY(bar->maximum() > 2950 && bar->value() == bar->maximum());
        QCOMPARE(view->scrollbackStore(), ScrollbackPolicy::Store::file);
        auto history = [&view] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            view->saveHistory(&buffer);
            return QString::fromUtf8(buffer.data());
        };
        QVERIFY(history().startsWith(QStringLiteral("1\n2\n3\n")));

        view->setScrollbackRestInterval(60000); // the flood's lines stay in memory to be looked at
        view->sendInput(QStringLiteral("\n"));
        QTRY_VERIFY_WITH_TIMEOUT(tail.contains(QStringLiteral("300000\r\n")), 30000);
        QCOMPARE(view->scrollbackStore(), ScrollbackPolicy::Store::memory);
        // The display still follows the output after the move into memory, to fewer lines.
        QTRY_VERIFY(bar->maximum() == ScrollbackPolicy::moveLines && bar->value() == bar->maximum());
        QCOMPARE(view->historyLinesCount(), ScrollbackPolicy::moveLines);
        const QString inMemory = history();
        QVERIFY(!inMemory.contains(QStringLiteral("\n2999\n")));

        // A selection holds the lines where they are.
        view->setSelectionStart(0, 0);
        view->setSelectionEnd(0, 2);
        QVERIFY(!view->selectedText(false).isEmpty());
        view->setScrollbackRestInterval(300);
        QTest::qWait(1000);
        QCOMPARE(view->scrollbackStore(), ScrollbackPolicy::Store::memory);
        QTest::mouseClick(view->display(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_VERIFY(view->selectedText(false).isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(view->scrollbackStore(), ScrollbackPolicy::Store::file, 5000);
        QCOMPARE(view->historyLinesCount(), ScrollbackPolicy::moveLines);
        QCOMPARE(history(), inMemory);
        ::kill(-pid_t(view->processID()), SIGKILL); // the shell leads its own process group
    }
};

QTEST_MAIN(TestSessionTerminalView)
#include "tst_sessionterminalview.moc"
