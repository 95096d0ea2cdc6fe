// Keyboard and screen-reader access of every window: the focus chain of the main window (board,
// hook log, a project dashboard), the session window (terminal panes and files), each page of the
// preferences, the prompt generator, the project quick open and the dialogs is walked; every
// control Tab can reach must carry an accessible name, come in reading order, and Tab from the
// first control must pass every other one and come back to it.
#include "base/localization.h"
#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/git/worktreeplan.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "services/prompts/claudeclibackend.h"
#include "services/prompts/claudepathcache.h"
#include "services/text/localizationmanager.h"
#include "support/gittesthelpers.h"
#include "support/terminalhome.h"
#include "support/viewservices.h"
#include "views/board/boardview.h"
#include "views/common/segmentedpicker.h"
#include "views/dashboard/memoeditor.h"
#include "views/dashboard/memorow.h"
#include "views/dashboard/memosection.h"
#include "views/dashboard/orphanworktreesection.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/dashboard/referencesection.h"
#include "views/dashboard/startpageeditor.h"
#include "views/files/filescontainer.h"
#include "views/files/filetreeview.h"
#include "views/files/fileviewer.h"
#include "views/files/openwithdialog.h"
#include "views/hooks/hooksettingsview.h"
#include "views/hooks/hooksetupsheet.h"
#include "views/main/mainwindow.h"
#include "views/prompts/promptgeneratorwindow.h"
#include "views/prompts/promptwandbutton.h"
#include "views/quickopen/projectquickopenwindow.h"
#include "views/session/sessionheaderrow.h"
#include "views/session/sessionwindow.h"
#include "views/settings/fontsettingspage.h"
#include "views/settings/preferenceswindow.h"
#include "views/settings/promptgeneratorsettingspage.h"
#include "views/settings/terminalsettingsview.h"
#include "views/settings/updatecheckdialog.h"
#include "views/terminal/sessionterminalview.h"
#include "views/terminal/terminalpanesview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace Brindlewick;
using BrindlewickTest::TerminalHome;

namespace {

// Controls that are not this application's own and that it cannot name: qtermwidget's terminal
// display and its scroll bar are built inside the library (the terminal view names the display
// through its own accessible name; the library gives the scroll bar no hook).
bool isForeign(const QWidget *w) {
    // Qt's own buttons inside a line edit (the filter's clear action) never take focus by design;
    // Esc in the field does the same.
    if (w->inherits("QLineEditIconButton"))
        return true;
    for (const QObject *o = w; o; o = o->parent())
        if (o->inherits("QTermWidget"))
            return qobject_cast<const QScrollBar *>(w) != nullptr;
    return false;
}

QString describe(const QWidget *w, const QWidget *window) {
    QStringList path;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                               : p->objectName());
    return QStringLiteral("%1 (%2)").arg(path.join(QLatin1Char('/')),
                                         QString::fromLatin1(w->metaObject()->className()));
}

// The stops of the focus ring that a user can reach with Tab, in the order of the ring: visible,
// taking Tab focus themselves (not through a proxy), in this window. Returns false when the ring
// does not come back to the window.
bool focusStops(QWidget *window, QList<QWidget *> &stops, bool enabledOnly) {
    QWidget *w = window;
    for (int guard = 0; guard < 20000; ++guard) {
        w = w->nextInFocusChain();
        if (w == window)
            return true;
        if (w->window() == window && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && (!enabledOnly || w->isEnabled()))
            stops << w;
    }
    return false;
}

// A segment of an exclusive group that is not selected: Tab lands on the selected segment only and
// the arrow keys move between segments, as in any radio group.
bool isUnselectedSegment(const QWidget *w, const QList<QWidget *> &stops) {
    auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button || !button->isCheckable() || button->isChecked())
        return false;
    QList<QAbstractButton *> siblings;
    if (button->group() && button->group()->exclusive())
        siblings = button->group()->buttons();
    for (QAbstractButton *b : std::as_const(siblings))
        if (b->isChecked() && stops.contains(b))
            return true;
    return false;
}

// Controls where Tab is input: the terminals (a shell completes with it) and multi-line editors.
bool takesTab(const QWidget *w) {
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return !edit->tabChangesFocus() && !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QTextEdit *>(w))
        return !edit->tabChangesFocus() && !edit->isReadOnly();
    return w->inherits("Konsole::TerminalDisplay");
}

// Where a control sits in the window as laid out, whatever a scroll area shows at the moment: the
// offset of scrolled content is left out.
QRect rectIn(const QWidget *w, const QWidget *window) {
    QPoint at;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        if (!p->parentWidget() || p->parentWidget()->objectName() != QLatin1String("qt_scrollarea_viewport"))
            at += p->pos();
    return QRect(at, w->size());
}

} // namespace

class TestFocusChain : public QObject {
    Q_OBJECT
    std::unique_ptr<TerminalHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<BrindlewickTest::ViewServices> m_services;
    std::unique_ptr<LocalizationManager> m_localization;
    std::unique_ptr<ClaudePathCache> m_claudePaths;
    std::unique_ptr<ClaudeCLIBackend> m_promptBackend;
    QTemporaryDir m_work;
    Project *m_project = nullptr;
    Session *m_session = nullptr;

    ModelContext &ctx() { return m_container->mainContext(); }

    HookSettingsInstaller hookInstaller() const {
        return HookSettingsInstaller(m_home->path() + QStringLiteral("/.claude/settings.json"),
                                     m_home->path() + QStringLiteral("/.claude"));
    }

    std::unique_ptr<QWidget> mainWindow(const QString &detail) {
        // "startPage": the dashboard of a project whose start page is set (its open and edit buttons).
        const bool withStartPage = detail == QLatin1String("startPage");
        m_project->setStartPage(withStartPage ? std::optional(QStringLiteral("README.md")) : std::nullopt);
        [&] { QVERIFY(ctx().save().ok()); }();
        auto window = std::make_unique<MainWindow>(ctx(), *m_model, m_services->mainWindow());
        window->resize(1200, 900);
        if (detail == QLatin1String("hookLog")) {
            m_model->logHook(m_session->id().toString(), SessionColumn::working, true,
                             QDateTime::currentDateTime(), QStringLiteral("UserPromptSubmit"),
                             QStringLiteral("Fix login"));
            m_model->setSelection(SidebarItem::hookLog());
        } else if (detail == QLatin1String("dashboard") || withStartPage)
            m_model->setSelection(SidebarItem::project(m_project->id()));
        else
            m_model->setSelection(SidebarItem::board());
        if (ProjectDashboardView *dashboard = window->dashboard()) {
            // The memo open in its editor, the references expanded and the left-over worktrees listed:
            // every block shows its controls.
            [&] { QTRY_COMPARE(dashboard->memoSection()->rows().size(), 1); }();
            dashboard->memoSection()->rows().first()->openButton()->click();
            dashboard->referenceSection()->setExpanded(true);
            window->show(); // the left-over worktrees are looked for once the dashboard is on screen
            [&] {
                QTRY_COMPARE_WITH_TIMEOUT(
                    dashboard->orphanSection()->findChildren<QWidget *>(QStringLiteral("orphanRow")).size(),
                    2, 10000);
            }();
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!dashboard->referenceSection()->isScanning(), 10000); }();
        }
        return window;
    }

    std::unique_ptr<QWidget> sessionWindow(const QString &tab) {
        // Owned by the test row; it closes itself from its own close event, so it is deleted here.
        auto window = std::make_unique<SessionWindow>(
            m_session->id(), QString(), ctx(), *m_model, m_services->processes,
            [this](const QUuid &s) { m_services->lifecycle.teardown(s); }, [] { return true; });
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setHeaderTrailingWidget(new PromptWandButton(window.get()));
        window->resize(1000, 700);
        window->show();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(window->panes(), 10000); }();
        window->splitFocusedPane(true);
        if (tab.startsWith(QLatin1String("files"))) {
            window->selectTab(SessionTab::files);
            [&] { QTRY_VERIFY_WITH_TIMEOUT(window->filesContainer(), 5000); }();
            // "files:<name>" opens that file in the viewer beside the tree.
            if (const QString file = tab.section(QLatin1Char(':'), 1); !file.isEmpty()) {
                FilesContainer *files = window->filesContainer();
                QSignalSpy shown(files->viewer(), &FileViewer::contentShown);
                files->tree()->setSelection(m_project->rootPath() + QLatin1Char('/') + file);
                [&] { QVERIFY(shown.wait(5000)); }();
            }
        }
        return window;
    }

    std::unique_ptr<QWidget> preferences(const QString &page) {
        auto window = std::make_unique<PreferencesWindow>(*m_localization);
        window->addPage(new FontSettingsPage(m_services->processes), BW_KEY("フォント"),
                        QStringLiteral("textformat.size"));
        window->addPage(new TerminalSettingsView(m_services->processes), BW_KEY("ターミナル"),
                        QStringLiteral("terminal"));
        window->addPage(new HookSettingsView(hookInstaller()), BW_KEY("フック"),
                        QStringLiteral("bolt.horizontal.circle"));
        window->addPage(new PromptGeneratorSettingsPage, BW_KEY("プロンプト生成"),
                        QStringLiteral("wand.and.stars"));
        window->tabs()->setCurrentIndex(page.toInt());
        return window;
    }

    std::unique_ptr<QWidget> otherWindow(const QString &which) {
        if (which == QLatin1String("quickOpen"))
            return std::make_unique<ProjectQuickOpenWindow>(ctx(), m_home->path());
        if (which == QLatin1String("hookSetup"))
            return std::make_unique<HookSetupSheet>(hookInstaller());
        if (which == QLatin1String("startPage")) {
            const auto keep = [](const QString &) { return std::optional<QString>(); };
            return std::make_unique<StartPageEditor>(QStringLiteral("README.md"), m_project->rootPath(), true,
                                                     keep, keep);
        }
        if (which == QLatin1String("updateCheck"))
            return std::make_unique<UpdateCheckDialog>();
        if (which == QLatin1String("openWith"))
            return std::make_unique<OpenWithDialog>(m_project->rootPath() + QStringLiteral("/README.md"));
        // The real backend; nothing is generated while the controls are walked.
        return std::make_unique<PromptGeneratorWindow>(*m_promptBackend);
    }

private Q_SLOTS:
    void initTestCase() {
        m_home = std::make_unique<TerminalHome>();
        m_home->setFakeClaudeMode(QStringLiteral("stay"));
        m_container = std::move(*ContainerFactory::make(true));
        m_model = std::make_unique<AppModel>(nullptr);
        m_services = std::make_unique<BrindlewickTest::ViewServices>(ctx());
        m_services->processes.setTerminalFactory(SessionTerminalView::factory());
        m_localization = std::make_unique<LocalizationManager>();
        m_claudePaths = std::make_unique<ClaudePathCache>();
        m_promptBackend = std::make_unique<ClaudeCLIBackend>(*m_claudePaths);

        // A project in a git repository with tasks, memos, a start page and a command to list.
        const QString root = m_work.path();
        QVERIFY(BrindlewickTest::makeRepository(root));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/.claude/commands")));
        QVERIFY(BrindlewickTest::writeFile(root + QStringLiteral("/.claude/commands/review.md"),
                                           "---\ndescription: Review the change\n---\nReview.\n"));
        QVERIFY(BrindlewickTest::writeFile(root + QStringLiteral("/README.md"), "# App\n"));
        QVERIFY(
            BrindlewickTest::writeFile(root + QStringLiteral("/main.c"), "int main(void) { return 0; }\n"));
        QVERIFY(BrindlewickTest::writeFile(
            root + QStringLiteral("/logo.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>\n"));
        m_project = ctx().insert(std::make_unique<Project>(root, QStringLiteral("App"), std::nullopt, 0));
        ctx().insert(std::make_unique<TaskItem>(QStringLiteral("Write the tests"), false, 0, m_project));
        ctx().insert(std::make_unique<TaskItem>(QStringLiteral("Ship it"), true, 1, m_project));
        ctx().insert(std::make_unique<Note>(QStringLiteral("Plan"), QStringLiteral("- one\n"), m_project));
        m_session = ctx().insert(
            std::make_unique<Session>(QStringLiteral("Fix login"), root, false, false, false, 0, m_project));
        ctx().insert(
            std::make_unique<Session>(QStringLiteral("Tidy"), root, false, false, false, 1, m_project));
        QVERIFY(ctx().save().ok());
        // Two worktrees no session uses any more, one of them locked: the left-over worktree rows.
        for (bool lock : {false, true}) {
            const WorktreePlan plan =
                WorktreePlan::make(AppSupportPaths::worktreesRoot(), m_project->id(), QUuid::createUuid());
            QVERIFY(QDir().mkpath(QFileInfo(plan.path).path()));
            QVERIFY(m_services->git.addWorktree(root, plan.branch, plan.path));
            if (lock)
                QVERIFY(BrindlewickTest::rawGit(
                            root, {QStringLiteral("worktree"), QStringLiteral("lock"), plan.path})
                            .succeeded());
        }
    }
    void cleanupTestCase() {
        m_services->processes.terminateAll();
        QVERIFY(m_services->processes.waitForTerminations(4000));
    }

    void everyControlIsNamedAndReachable_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("part");
        const auto row = [](const char *name, const char *window, const char *part) {
            QTest::newRow(name) << QString::fromLatin1(window) << QString::fromLatin1(part);
        };
        row("main window, board", "main", "board");
        row("main window, hook log", "main", "hookLog");
        row("main window, project dashboard", "main", "dashboard");
        row("main window, dashboard with a start page", "main", "startPage");
        row("session window, terminal", "session", "terminal");
        row("session window, files", "session", "files");
        row("session window, Markdown file", "session", "files:README.md");
        row("session window, code file", "session", "files:main.c");
        row("session window, SVG file", "session", "files:logo.svg");
        row("preferences, general", "preferences", "0");
        row("preferences, fonts", "preferences", "1");
        row("preferences, terminal", "preferences", "2");
        row("preferences, hooks", "preferences", "3");
        row("preferences, prompt generator", "preferences", "4");
        row("prompt generator", "other", "promptGenerator");
        row("project quick open", "other", "quickOpen");
        row("hook setup sheet", "other", "hookSetup");
        row("start page editor", "other", "startPage");
        row("update check", "other", "updateCheck");
        row("open with", "other", "openWith");
    }
    void everyControlIsNamedAndReachable() {
        QFETCH(QString, window);
        QFETCH(QString, part);
        std::unique_ptr<QWidget> top = window == QLatin1String("main")      ? mainWindow(part)
                                       : window == QLatin1String("session") ? sessionWindow(part)
                                       : window == QLatin1String("other")   ? otherWindow(part)
                                                                            : preferences(part);
        QVERIFY(top);
        top->show();
        QApplication::setActiveWindow(top.get());
        QVERIFY(QTest::qWaitForWindowActive(top.get()));
        QTest::qWait(50); // deferred layouts and lazily built rows

        // Every fault is gathered first, so that one run lists all of them.
        QStringList faults;
        auto report = [&faults](const QString &what, const QStringList &controls) {
            if (!controls.isEmpty())
                faults << what + QStringLiteral(":\n    ") + controls.join(QStringLiteral("\n    "));
        };

        // Every control a user can land on says what it is.
        QList<QWidget *> stops;
        QVERIFY2(focusStops(top.get(), stops, false), "the focus ring does not come back to the window");
        QVERIFY(!stops.isEmpty());
        QStringList unnamed;
        for (QWidget *w : std::as_const(stops)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!isForeign(w) && (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()))
                unnamed << describe(w, top.get());
        }
        report(QStringLiteral("without an accessible name"), unnamed);

        // A control the mouse can use is in the ring too.
        QStringList outside;
        for (QWidget *w : top->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                                 qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                                 qobject_cast<QAbstractItemView *>(w);
            if (control && !isForeign(w) && w->isVisibleTo(top.get()) && w->isEnabled() &&
                !stops.contains(w) && !w->focusProxy() && !(w->focusPolicy() & Qt::TabFocus) &&
                !isUnselectedSegment(w, stops))
                outside << describe(w, top.get());
        }
        report(QStringLiteral("not in the Tab order"), outside);

        // Tab from the first control passes every other one and comes back round: nothing traps it.
        // A control that takes Tab as input (a terminal, a text editor) is left with Ctrl+Tab.
        QList<QWidget *> reachable;
        QVERIFY(focusStops(top.get(), reachable, true));
        reachable.erase(std::remove_if(reachable.begin(), reachable.end(),
                                       [&](QWidget *w) { return isUnselectedSegment(w, reachable); }),
                        reachable.end());
        reachable.first()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), reachable.first());
        QList<QWidget *> visited{reachable.first()};
        for (int i = 0; i < reachable.size() + 5; ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from, Qt::Key_Tab, takesTab(from) ? Qt::ControlModifier : Qt::NoModifier);
            if (QApplication::focusWidget() == reachable.first())
                break;
            visited << QApplication::focusWidget();
        }
        QStringList missed;
        for (QWidget *w : std::as_const(reachable))
            if (!visited.contains(w))
                missed << describe(w, top.get());
        report(QStringLiteral("not reached with Tab"), missed);
        if (QApplication::focusWidget() != reachable.first())
            faults << QStringLiteral("Tab does not come back to the first control");

        // Shift+Tab passes the same stops backwards and comes back round too. (Stops may be enabled
        // on the way, as a list's selection enables its dialog's button, so only reaching counts.)
        if (QApplication::focusWidget() == reachable.first()) {
            QList<QWidget *> backwards{reachable.first()};
            for (int i = 0; i < visited.size() + 5; ++i) {
                QWidget *from = QApplication::focusWidget();
                const Qt::KeyboardModifiers ctrl = takesTab(from) ? Qt::ControlModifier : Qt::NoModifier;
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier | ctrl);
                if (QApplication::focusWidget() == reachable.first())
                    break;
                backwards << QApplication::focusWidget();
            }
            QStringList missedBack;
            for (QWidget *w : std::as_const(visited))
                if (!backwards.contains(w))
                    missedBack << describe(w, top.get());
            report(QStringLiteral("not reached with Shift+Tab"), missedBack);
            if (QApplication::focusWidget() != reachable.first())
                faults << QStringLiteral("Shift+Tab does not come back to the first control");
        }

        // Reading order, as Tab goes: the next stop is never on the same line further left, nor
        // above without being in a column further right.
        QStringList backwards;
        for (int i = 1; i < visited.size(); ++i) {
            const QRect a = rectIn(visited[i - 1], top.get());
            const QRect b = rectIn(visited[i], top.get());
            const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
            const bool leftOnLine = sameLine && b.right() < a.left();
            const bool upNotRight = b.bottom() < a.top() && b.left() <= a.right();
            if (leftOnLine || upNotRight)
                backwards << describe(visited[i - 1], top.get()) + QStringLiteral(" → ") +
                                 describe(visited[i], top.get());
        }
        report(QStringLiteral("out of reading order"), backwards);
        if (!faults.isEmpty()) {
            QStringList order;
            for (QWidget *w : std::as_const(visited))
                order << describe(w, top.get());
            faults << QStringLiteral("the Tab order:\n    ") + order.join(QStringLiteral("\n    "));
        }
        // QTest cuts long failure messages: the full list goes to the log.
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), "see the faults listed above");
        top->close();
    }
    // A segmented picker is one Tab stop (its selected segment); the arrow keys move the selection,
    // and a screen reader hears which segment is selected from the segments' checked state.
    void segmentedPickersFollowTheArrowKeys_data() {
        QTest::addColumn<QString>("picker");
        QTest::newRow("session tabs") << QStringLiteral("sessionTabs");
        QTest::newRow("memo display mode") << QStringLiteral("memoMode");
    }
    void segmentedPickersFollowTheArrowKeys() {
        QFETCH(QString, picker);
        std::unique_ptr<QWidget> top;
        QAbstractButton *first = nullptr;
        QAbstractButton *second = nullptr;
        std::function<bool()> secondShown;
        if (picker == QLatin1String("sessionTabs")) {
            auto *row = new SessionHeaderRow;
            top.reset(row);
            first = row->picker()->segment(0);
            second = row->picker()->segment(1);
            secondShown = [row] { return row->selectedTab() == SessionTab::files; };
        } else {
            auto *memos = new MemoSection(ctx(), m_project->id(), m_services->clock);
            top.reset(memos);
            QTRY_COMPARE(memos->rows().size(), 1);
            memos->open(memos->rows().first()->noteID());
            QVERIFY(memos->editor());
            first = memos->editor()->editModeButton();
            second = memos->editor()->previewModeButton();
            secondShown = [memos] { return memos->isPreview(); };
        }
        top->show();
        QApplication::setActiveWindow(top.get());
        QVERIFY(QTest::qWaitForWindowActive(top.get()));
        const auto checked = [](QAbstractButton *b) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            return iface->state().checkable && iface->state().checked;
        };

        first->setFocus(Qt::TabFocusReason);
        QVERIFY(checked(first) && !checked(second));
        QTest::keyClick(first, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(secondShown());
        QVERIFY(checked(second) && !checked(first));
        // Only the selected segment is a Tab stop, so Tab leaves the picker instead of walking it.
        QVERIFY(!(first->focusPolicy() & Qt::TabFocus) && (second->focusPolicy() & Qt::TabFocus));
        QTest::keyClick(second, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(!secondShown());
        QVERIFY(checked(first) && !checked(second));
    }
};

QTEST_MAIN(TestFocusChain)
#include "tst_focuschain.moc"
