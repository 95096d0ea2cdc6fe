// The session window with real terminals (the fake claude and real bash shells): title, closing
// with and without confirmation, the ended-session alert, panes and their shells, dimming and
// the front session.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/files/filenode.h"
#include "services/sessions/sessionlifecycle.h"
#include "services/sessions/sessionprocessmanager.h"
#include "services/sessions/windowgridlayout.h"
#include "support/terminalhome.h"
#include "views/common/segmentedpicker.h"
#include "views/files/filescontainer.h"
#include "views/files/filetreeview.h"
#include "views/session/dimmingveil.h"
#include "views/session/sessionheaderrow.h"
#include "views/session/sessionwindow.h"
#include "views/terminal/sessionterminalview.h"
#include "views/terminal/terminalpanesview.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <csignal>

using namespace Brindlewick;
using BrindlewickTest::TerminalHome;
using Node = TerminalPaneNode;

// One model container, AppModel, process manager and lifecycle are shared by all tests. Each
// window gets a teardown callback that goes to SessionLifecycle::teardown, and a second callback
// that reports m_terminating. cleanup closes whatever windows are still open and stops every
// process, so each test starts with no windows and no children.
class TestSessionWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TerminalHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<AppModel> m_appModel;
    std::unique_ptr<SessionProcessManager> m_processes;
    std::unique_ptr<SessionLifecycle> m_lifecycle;
    QTemporaryDir m_work;
    // The value the windows' second callback returns. While it is true, closing acts as if the
    // application were quitting: no question is asked, and the session record is kept.
    bool m_terminating = false;

    ModelContext &ctx() { return m_container->mainContext(); }
    SessionProcessManager &pm() { return *m_processes; }
    Session *addSession(const QString &title, Project *project = nullptr) {
        auto *s =
            ctx().insert(std::make_unique<Session>(title, m_work.path(), false, false, false, 0, project));
        // Saved at once, so the record is stored before any window looks it up.
        ctx().save();
        return s;
    }
    // The window is not owned here. Tests hold it in a QPointer, which becomes null once the
    // window is destroyed after closing.
    SessionWindow *open(const QUuid &id) {
        auto *w = new SessionWindow(
            id, QString(), ctx(), *m_appModel, pm(), [this](const QUuid &s) { m_lifecycle->teardown(s); },
            [this] { return m_terminating; });
        w->show();
        w->activateWindow();
        return w;
    }
    // Finds a button by its exact text; returns null when no button matches.
    static QPushButton *button(QMessageBox *box, const QString &text) {
        for (QAbstractButton *b : box->buttons())
            if (b->text() == text)
                return qobject_cast<QPushButton *>(b);
        return nullptr;
    }
    qint64 fakePid(int run) {
        const QString file = m_home->fakeRun(run, QStringLiteral("pid"));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!BrindlewickTest::readFile(file).trimmed().isEmpty(), 10000); }();
        return BrindlewickTest::readFile(file).trimmed().toLongLong();
    }

private Q_SLOTS:
    void initTestCase() {
        m_home = std::make_unique<TerminalHome>();
        auto container = ContainerFactory::make(true);
        // The factory result is checked before it is dereferenced and moved into the member.
        QVERIFY(container);
        m_container = std::move(*container);
        m_appModel = std::make_unique<AppModel>(nullptr);
        m_processes = std::make_unique<SessionProcessManager>(ctx());
        // Windows then build SessionTerminalView terminals, which the tests cast to so they can
        // read screens and pids.
        m_processes->setTerminalFactory(SessionTerminalView::factory());
        m_lifecycle = std::make_unique<SessionLifecycle>(ctx(), pm(), SessionLifecycle::WorktreeCleanup());
    }
    void init() {
        m_home->clearRuns();
        // By default claude keeps running; tests that need it to exit set another mode.
        m_home->setFakeClaudeMode(QStringLiteral("stay"));
        m_terminating = false;
    }
    void cleanup() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<SessionWindow *>(w)) {
                // With the flag set, open windows close without asking and keep their records; it
                // is cleared again before the next test.
                m_terminating = true;
                s->close();
            }
        m_terminating = false;
        pm().terminateAll();
        QVERIFY(pm().waitForTerminations(4000));
    }

    void title() {
        auto *project = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/srv/app"), QStringLiteral("App"), std::nullopt, 0));
        Session *withProject = addSession(QStringLiteral("Fix login"), project);
        // With a project, the title is "<project name> - <session title>".
        QCOMPARE(SessionWindow::headerTitle(*withProject), QStringLiteral("App - Fix login"));
        auto *loose = ctx().insert(std::make_unique<Session>(
            QStringLiteral("Tidy"), QStringLiteral("/home/u/notes/"), false, false, false, 0, nullptr));
        // Without a project, the last folder of the working directory is used, even with a
        // trailing slash: "/home/u/notes/" gives "notes".
        QCOMPARE(SessionWindow::headerTitle(*loose), QStringLiteral("notes - Tidy"));
        // Drops the unsaved "Tidy" session; the saved project and its session stay in the store.
        ctx().rollback();
    }

    void missingSessionClosesItself() {
        QPointer<SessionWindow> w = open(QUuid::createUuid());
        // A window for an id that has no record goes away by itself and never starts claude.
        QTRY_VERIFY(!w);
        QCOMPARE(m_home->fakeRunCount(), 0);
    }

    void vanishedFolderSaysSoAndRetries() {
        // This folder is never created before the window opens, so the window shows the
        // missing-folder notice.
        const QString folder = m_work.filePath(QStringLiteral("moved-away"));
        auto *session = ctx().insert(
            std::make_unique<Session>(QStringLiteral("S"), folder, false, false, false, 0, nullptr));
        ctx().save();
        const QUuid id = session->id();
        QPointer<SessionWindow> w = open(id);
        auto *notice = w->findChild<QWidget *>(QStringLiteral("workingDirectoryMissing"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("missingWorkingDirectory"))->text(), folder);
        QVERIFY(!w->panes());
        QVERIFY(!pm().hasTerminal(id));
        auto *retry = w->findChild<QPushButton *>(QStringLiteral("retryWorkingDirectory"));
        // The folder still does not exist, so no panes are built and no run starts.
        retry->click(); // still missing: nothing changes
        QTest::qWait(50);
        QVERIFY(!w->panes());
        QCOMPARE(m_home->fakeRunCount(), 0);

        QVERIFY(QDir().mkpath(folder));
        retry->click();
        // Once the folder exists, a retry builds the panes and starts claude, and its recorded cwd
        // is that folder.
        QTRY_VERIFY(w->panes());
        QVERIFY(pm().hasTerminal(id));
        fakePid(1);
        QCOMPARE(
            QString::fromUtf8(BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("cwd"))).trimmed()),
            folder);
    }

    void closingWithVanishedFolderKeepsTheRecord() {
        auto *session = ctx().insert(std::make_unique<Session>(
            QStringLiteral("S"), m_work.filePath(QStringLiteral("gone")), false, false, false, 0, nullptr));
        ctx().save();
        const QUuid id = session->id();
        QPointer<SessionWindow> w = open(id);
        // Closing leaves the record in place.
        w->close(); // nothing runs, so nothing to confirm; the card stays for the board to close
        QTRY_VERIFY(!w);
        QVERIFY(ctx().find<Session>(id));
    }

    void closingAsksWhileClaudeRuns() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        QVERIFY(pm().hasTerminal(id));
        const qint64 pid = fakePid(1);
        w->close();
        // A running claude makes closing ask for confirmation instead of closing.
        QTRY_VERIFY(w->closeConfirmation());
        QVERIFY(w->closeConfirmation()->isVisible());
        // This button keeps the window open with its terminal still running.
        button(w->closeConfirmation(), QStringLiteral("キャンセル"))->click();
        QTest::qWait(50);
        QVERIFY(w && w->isVisible());
        QVERIFY(pm().hasTerminal(id));
        w->close();
        QTRY_VERIFY(w->closeConfirmation());
        // This button ends the session: the window goes, the teardown callback deletes the record,
        // and the process stops within 3 s.
        button(w->closeConfirmation(), QStringLiteral("終了する"))->click();
        QTRY_VERIFY(!w);
        QVERIFY(!pm().hasTerminal(id));
        QVERIFY(!ctx().find<Session>(id));
        QTRY_VERIFY_WITH_TIMEOUT(!TerminalHome::processExists(pid), 3000);
    }

    void closingWhileQuittingKeepsTheRecord() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        const qint64 pid = fakePid(1);
        // Closing while quitting stops the process but skips both the question and the teardown,
        // so the record stays.
        m_terminating = true;
        w->close();
        QTRY_VERIFY(!w);
        QVERIFY(ctx().find<Session>(id));
        QVERIFY(!pm().hasTerminal(id));
        QTRY_VERIFY_WITH_TIMEOUT(!TerminalHome::processExists(pid), 3000);
    }

    void endedSessionAlertsAndClosesWithoutAsking() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        ::kill(static_cast<pid_t>(fakePid(1)), SIGKILL);
        // A claude killed from outside makes the window show the ended-session alert within 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(w->exitAlert(), 3000);
        QCOMPARE(w->exitAlert()->text(), QStringLiteral("セッションが終了しました"));
        // The last screen stays.
        auto *terminal = qobject_cast<SessionTerminalView *>(w->panes()->paneTerminal(id));
        QVERIFY(terminal && terminal->isVisible());
        // This button dismisses the alert and leaves the window open.
        button(w->exitAlert(), QStringLiteral("このまま確認"))->click();
        QTest::qWait(50);
        QVERIFY(w);
        w->close(); // no question: the process has ended
        QTRY_VERIFY(!w);
        // Even without a question, closing an ended session still runs teardown, which deletes the
        // record.
        QVERIFY(!ctx().find<Session>(id));
    }

    // A claude that ended by itself stays ended through every change of the layout: its view and
    // last screen stay in the main pane, nothing starts claude again, and the alert comes once.
    void endedClaudeSurvivesLayoutChanges() {
        m_home->setFakeClaudeMode(QStringLiteral("exit"));
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_VERIFY_WITH_TIMEOUT(w->exitAlert(), 5000);
        // The QPointer becomes null once the view is destroyed, which the end of the test relies
        // on.
        QPointer<SessionTerminalView> ended = qobject_cast<SessionTerminalView *>(w->panes()->mainTerminal());
        QVERIFY(ended);
        // Selects the first 30 columns of screen row 0, where the ended run left its first line.
        auto firstLine = [&ended] {
            ended->setSelectionStart(0, 0);
            ended->setSelectionEnd(0, 30);
            return ended->selectedText(false);
        };
        QTRY_VERIFY(firstLine().startsWith(QStringLiteral("fake claude 1 (exit)")));
        button(w->exitAlert(), QStringLiteral("このまま確認"))->click();
        QTRY_VERIFY(!w->exitAlert());

        TerminalPanesView *panes = w->panes();
        w->splitFocusedPane(true);
        // value(0) gives a null id when there is no shell leaf, which the next check catches.
        const QUuid shell = TerminalPaneGrid::shellLeaves(panes->grid().root).value(0);
        QVERIFY(!shell.isNull());
        // The new shell pane has focus, so this second split divides it, giving two shell leaves.
        w->splitFocusedPane(false);
        QCOMPARE(TerminalPaneGrid::shellLeaves(panes->grid().root).size(), 2);
        // A shell typing `exit` closes its pane, the close button the other.
        const QUuid second = TerminalPaneGrid::shellLeaves(panes->grid().root).value(1);
        // The shell map gives the pane's object, and terminalFor gives the terminal to type into.
        pm().terminalFor(pm().auxShells().value(second))->sendInput(QStringLiteral("exit\n"));
        QTRY_COMPARE_WITH_TIMEOUT(TerminalPaneGrid::shellLeaves(panes->grid().root), QList<QUuid>{shell},
                                  5000);
        panes->closeShellPane(shell);
        QVERIFY(panes->grid().root == Node::leaf(id, Node::Kind::claude));

        // Gives any restart of claude time to show up before the checks below.
        QTest::qWait(300);
        QVERIFY(ended);
        // The main pane still holds the same ended view; it has not been replaced.
        QCOMPARE(panes->paneTerminal(id), static_cast<QWidget *>(ended.data()));
        QVERIFY(ended->isVisible());
        QVERIFY(firstLine().startsWith(QStringLiteral("fake claude 1 (exit)")));
        QCOMPARE(m_home->fakeRunCount(), 1);
        QVERIFY(!pm().hasTerminal(id));
        // The alert was dismissed earlier and is not raised again by the layout changes.
        QVERIFY(!w->exitAlert()); // said once for this terminal

        w->close(); // ended: no question; the kept view goes with the window
        QTRY_VERIFY(!w);
        // The view kept after claude ended is destroyed along with the window.
        QTRY_VERIFY(!ended);
        QVERIFY(!ctx().find<Session>(id));
    }

    void deletedElsewhereCloses() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        fakePid(1);
        // Deleting the session from outside the window closes the window and stops its terminal.
        m_lifecycle->teardown(id); // the board's "close session"
        QTRY_VERIFY(!w);
        QVERIFY(!pm().hasTerminal(id));
    }

    void splitsAndShells() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        QVERIFY(QTest::qWaitForWindowActive(w));
        TerminalPanesView *panes = w->panes();
        panes->paneTerminal(id)->setFocus();
        // The main terminal counts as the focused pane only once its widget actually has keyboard
        // focus.
        QTRY_COMPARE(pm().focusedPaneID(id), std::optional<QUuid>(id));
        w->splitFocusedPane(true);
        const Node &root = panes->grid().root;
        // true splits along the horizontal axis; the claude pane is child 0 and the new shell pane
        // is child 1.
        QVERIFY(root.isSplit && root.axis == Node::Axis::horizontal && root.children.size() == 2);
        const QUuid shell = root.children[1].id;
        QVERIFY(pm().auxShells().contains(shell));
        QTRY_COMPARE(pm().focusedPaneID(id), std::optional<QUuid>(shell)); // the new pane has focus
        // The new shell pane has focus, so this splits it vertically and adds a second shell as
        // its child 1.
        w->splitFocusedPane(false);
        const Node &after = panes->grid().root;
        QVERIFY(after.children[1].isSplit && after.children[1].axis == Node::Axis::vertical);
        const QUuid second = after.children[1].children[1].id;
        QCOMPARE(pm().auxShellSession(second), std::optional<QUuid>(id));
        // The claude terminal was moved, not restarted.
        QTest::qWait(300);
        // Moving the claude terminal into the split left the run count at 1.
        QCOMPARE(m_home->fakeRunCount(), 1);
        // `exit` in a shell closes its pane; the close button closes the other.
        const qint64 secondPid = pm().terminalFor(pm().auxShells().value(second))->processID();
        pm().terminalFor(pm().auxShells().value(second))->sendInput(QStringLiteral("exit\n"));
        QTRY_VERIFY_WITH_TIMEOUT(TerminalPaneGrid::shellLeaves(panes->grid().root) == QList<QUuid>{shell},
                                 5000);
        // A shell pane shown in the window is closed when its shell exits, not left marked as
        // exited.
        QVERIFY(pm().exitedAuxPanes().isEmpty());
        QTRY_VERIFY(!TerminalHome::processExists(secondPid));
        // Only one shell pane is left, so the first close button found belongs to it.
        auto *close = panes->findChild<QToolButton *>(QStringLiteral("closeShellPane"));
        QVERIFY(close);
        close->click();
        QTRY_VERIFY(panes->grid().root == Node::leaf(id, Node::Kind::claude));
        QVERIFY(pm().auxShells().isEmpty());
        // Closing every shell pane leaves the claude terminal running.
        QVERIFY(pm().hasTerminal(id));
    }

    void focusAndTiling() {
        // An id with no window gives false.
        QVERIFY(!pm().focusWindow(QUuid::createUuid()));
        pm().arrangeWindowsInGrid(); // nothing running: nothing happens
        const QUuid a = addSession(QStringLiteral("A"))->id();
        const QUuid b = addSession(QStringLiteral("B"))->id();
        QPointer<SessionWindow> wa = open(a);
        QPointer<SessionWindow> wb = open(b);
        QVERIFY(QTest::qWaitForWindowActive(wb));
        QVERIFY(pm().focusWindow(a));
        QTRY_VERIFY(wa->isActiveWindow());
        pm().arrangeWindowsInGrid();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The grid cells the arrangement should use for two windows on this screen.
        const QVector<QRect> frames = WindowGridLayout::frames(2, area);
        // Sorted by id text: the first id gets the left cell.
        const bool aFirst = uuidText(a) < uuidText(b);
        QTRY_COMPARE((aFirst ? wa : wb)->frameGeometry().topLeft(), frames[0].topLeft());
        QTRY_COMPARE((aFirst ? wb : wa)->frameGeometry().topLeft(), frames[1].topLeft());
    }

    // What the window shows (its backing store, as last painted bit by bit) against a full redraw of
    // the same content.
    static bool showsWhatAFullRedrawShows(SessionWindow *w) {
        // The central widget's rectangle in window coordinates; this is also the area the dimming
        // veil must cover.
        const QRect area(w->centralWidget()->mapTo(w, QPoint(0, 0)), w->centralWidget()->size());
        QScreen *screen = w->screen();
        // grabWindow reads the pixels the window last showed, while grab paints the widgets again.
        // Both are converted to RGB32 so that a difference in format alone does not count.
        const QImage shown = screen->grabWindow(w->winId(), area.x(), area.y(), area.width(), area.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage redrawn = w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        // Different sizes count as a mismatch.
        if (shown.size() != redrawn.size())
            return false;
        if (shown != redrawn) {
            // On a mismatch, both images are saved in the build directory so they can be compared.
            shown.save(QStringLiteral(BW_BINARY_DIR "/tests/dimming-shown.png"));
            redrawn.save(QStringLiteral(BW_BINARY_DIR "/tests/dimming-redrawn.png"));
            return false;
        }
        return true;
    }

    // A dimmed window whose terminal overwrites lines (a spinner, a status line, an erased input
    // line, then a 10 MB burst) shows exactly what a full redraw shows, dimmed and after it is
    // active again: no ghost of an earlier line.
    void dimmedRepaintsLeaveNoGhosts() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Splitting gives a bash pane whose output the test controls.
        w->splitFocusedPane(true);
        const QUuid shell = TerminalPaneGrid::shellLeaves(w->panes()->grid().root).value(0);
        auto *terminal = qobject_cast<SessionTerminalView *>(w->panes()->paneTerminal(shell));
        QVERIFY(terminal);
        auto screenText = [terminal] {
            terminal->setSelectionStart(0, 0);
            terminal->setSelectionEnd(terminal->screenLinesCount() - 1, terminal->screenColumnsCount() - 1);
            return terminal->selectedText(false);
        };
        // The plain prompt and the clear leave a screen that reads just "$" once trimmed.
        terminal->sendInput(QStringLiteral("PS1='$ '; clear\n"));
        QTRY_VERIFY_WITH_TIMEOUT(screenText().trimmed() == QStringLiteral("$"), 10000);
        QVERIFY(showsWhatAFullRedrawShows(w));

        // Another window takes the focus; out of the way, so that a grab of the screen (under a
        // real display) shows the session window alone.
        QWidget other;
        const QRect screen = w->screen()->availableGeometry();
        // A 120 x 80 window whose right and bottom edges sit 20 px inside the available area.
        other.setGeometry(screen.right() - 140, screen.bottom() - 100, 120, 80);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(w->isDimmed());
        QVERIFY(w->dimmingVeil()->isVisible());
        // The veil covers exactly the central widget.
        QCOMPARE(w->dimmingVeil()->geometry(),
                 QRect(w->centralWidget()->mapTo(w, QPoint(0, 0)), w->centralWidget()->size()));
        // Each printf overwrites the current line with "\r" and "\033[K" (erase to end of line).
        // The 0.2 s sleeps make each state paint separately while the window is dimmed.
        terminal->sendInput(QStringLiteral(
            "printf 'Running... marker\\r'; sleep 0.2; printf '\\033[KRan 1 shell command\\n';"
            " printf 'Finagling... (running Stop hook...)'; sleep 0.2; printf '\\r\\033[K> typed input';"
            " sleep 0.2; printf '\\r\\033[K'; echo done\n"));
        // The selection joins the screen's lines without line ends.
        QTRY_VERIFY_WITH_TIMEOUT(screenText().trimmed().endsWith(QStringLiteral("commanddone$")), 10000);
        // Lets the last output paint before the comparison.
        QTest::qWait(200);
        QVERIFY(showsWhatAFullRedrawShows(w));
        QVERIFY(w->grab().save(QStringLiteral(BW_BINARY_DIR "/tests/session-dimmed.png")));
        // Under a dark desktop palette the veil is the dark window colour.
        QPalette dark = w->palette();
        dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
        w->setPalette(dark);
        // The veil takes its colour from the window palette's Window role.
        QCOMPARE(w->dimmingVeil()->veilColor().rgb(), QColor(0x2B, 0x2B, 0x2B).rgb());
        QVERIFY(w->grab().save(QStringLiteral(BW_BINARY_DIR "/tests/session-dimmed-dark.png")));
        // Restores the default palette, so the comparison below runs with normal colours.
        w->setPalette(QPalette());
        QTest::qWait(50);
        QVERIFY(showsWhatAFullRedrawShows(w));

        // A burst of 10 MB while dimmed.
        terminal->sendInput(
            QStringLiteral("head -c 7500000 /dev/zero | tr '\\0' 'x' | fold -w 100 | base64 -w 120;"
                           " clear; echo burst-done\n"));
        // The long timeout covers writing the whole burst to the terminal.
        QTRY_VERIFY_WITH_TIMEOUT(screenText().trimmed().endsWith(QStringLiteral("burst-done$")), 120000);
        QTest::qWait(200);
        QVERIFY(w->isDimmed());
        QVERIFY(showsWhatAFullRedrawShows(w));

        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Making the window active again removes the dimming, and the screen must still match a
        // full redraw.
        QTRY_VERIFY(!w->isDimmed());
        QTest::qWait(100);
        QVERIFY(showsWhatAFullRedrawShows(w));
    }

    // Colours and dimming follow the settings at once in an open window, active or not.
    void liveSettings() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(w->isDimmed());

        pm().applyDimUnfocused(false);
        // The change applies at once, with no wait, even to a window that is not active.
        QVERIFY(!w->isDimmed());
        pm().applyDimUnfocused(true);
        QVERIFY(w->isDimmed());

        pm().applyTerminalColors(0xF8F8F2, 0x282A36);
        auto *pane = w->panes()->findChild<QWidget *>(QStringLiteral("claudePane"));
        QVERIFY(pane);
        // The background colour 0x282A36 becomes the Window colour of both the claude pane and the
        // panes view.
        QCOMPARE(pane->palette().color(QPalette::Window), QColor(0x28, 0x2A, 0x36));
        QCOMPARE(w->panes()->palette().color(QPalette::Window), QColor(0x28, 0x2A, 0x36));
        // A pane made later gets the new colour too.
        w->splitFocusedPane(true);
        auto *shellPane = w->panes()->findChild<QWidget *>(QStringLiteral("shellPane"));
        QVERIFY(shellPane);
        QCOMPARE(shellPane->palette().color(QPalette::Window), QColor(0x28, 0x2A, 0x36));
        // The manager outlives this test, so this also changes the colours for later tests.
        pm().applyTerminalColors(0xFFFFFF, 0x1E1E1E);
        QCOMPARE(shellPane->palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
    }

    // The files tab is made on first use and kept; going back to the terminal neither restarts
    // claude nor loses the keyboard, and what is typed reaches the same process.
    void switchingTabsKeepsTheTerminal() {
        const QUuid id = addSession(QStringLiteral("S"))->id();
        QPointer<SessionWindow> w = open(id);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const qint64 pid = fakePid(1);
        // The input file shows that claude has started reading what is typed.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_home->fakeRun(1, QStringLiteral("input"))), 10000);
        QTest::qWait(200); // the fake has switched its terminal to unbuffered input
        QCOMPARE(w->selectedTab(), SessionTab::terminal);
        QVERIFY(!w->filesEverShown());
        QCOMPARE(w->headerRow()->picker()->accessibleName(), QStringLiteral("セッションのタブを切り替え"));
        QCOMPARE(w->headerRow()->picker()->segment(0)->text(), QStringLiteral("ターミナル"));
        QCOMPARE(w->headerRow()->picker()->segment(1)->text(), QStringLiteral("ファイル"));

        // The first click on the second segment creates the files view, rooted at the session's
        // working directory; the terminal panes are hidden.
        w->headerRow()->picker()->segment(1)->click();
        QCOMPARE(w->selectedTab(), SessionTab::files);
        QPointer<FilesContainer> files = w->filesContainer();
        QVERIFY(files);
        QVERIFY(files->isVisible());
        QCOMPARE(files->tree()->rootURL(), m_work.path());
        QTRY_VERIFY(files->tree()->root()->isLoaded());
        QVERIFY(!w->panes()->isVisible());

        for (int round = 0; round < 2; ++round) {
            w->headerRow()->picker()->segment(0)->click();
            QVERIFY(w->panes()->isVisible());
            // Keys are only typed once focus is back inside the panes, so they reach the terminal.
            QTRY_VERIFY(QApplication::focusWidget() && w->panes()->isAncestorOf(QApplication::focusWidget()));
            // Round 0 types "ab" and round 1 types "cd"; the later check for "abcd" shows both
            // reached the same process in order.
            QTest::keyClicks(QApplication::focusWidget(),
                             round == 0 ? QStringLiteral("ab") : QStringLiteral("cd"));
            w->selectTab(SessionTab::files);
            // Switching back to the files tab reuses the view created the first time.
            QCOMPARE(w->filesContainer(), files.data()); // created once
        }
        w->selectTab(SessionTab::terminal);
        QTRY_VERIFY(QApplication::focusWidget() && w->panes()->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY_WITH_TIMEOUT(
            BrindlewickTest::readFile(m_home->fakeRun(1, QStringLiteral("input"))).contains("abcd"), 5000);
        QCOMPARE(m_home->fakeRunCount(), 1);
        // Re-reading run 1's pid file gives the original pid, so claude was never restarted.
        QCOMPARE(fakePid(1), pid);
        QVERIFY(TerminalHome::processExists(pid));
    }

    void dimmingAndFrontSession() {
        const QUuid a = addSession(QStringLiteral("A"))->id();
        const QUuid b = addSession(QStringLiteral("B"))->id();
        QPointer<SessionWindow> wa = open(a);
        QVERIFY(QTest::qWaitForWindowActive(wa));
        // The front session follows the active session window.
        QTRY_COMPARE(m_appModel->frontmostSessionID(), std::optional<QUuid>(a));
        QVERIFY(!wa->isDimmed());
        QPointer<SessionWindow> wb = open(b);
        QVERIFY(QTest::qWaitForWindowActive(wb));
        QTRY_COMPARE(m_appModel->frontmostSessionID(), std::optional<QUuid>(b));
        // Once another session window is active, the earlier one is dimmed.
        QTRY_VERIFY(wa->isDimmed());
        QVERIFY(!wb->isDimmed());
        wb->close();
        QTRY_VERIFY(wb && wb->closeConfirmation());
        button(wb->closeConfirmation(), QStringLiteral("終了する"))->click();
        QTRY_VERIFY(!wb);
        // A closed session is no longer reported as the front session.
        QVERIFY(m_appModel->frontmostSessionID() != std::optional<QUuid>(b));
    }
};

QTEST_MAIN(TestSessionWindow)
#include "tst_sessionwindow.moc"
