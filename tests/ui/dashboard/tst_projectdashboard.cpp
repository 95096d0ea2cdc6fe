// The project dashboard's blocks in order, and a started session reaching the main window's
// open request with its first instruction.
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "support/testsupport.h"
#include "support/viewservices.h"
#include "views/dashboard/memosection.h"
#include "views/dashboard/orphanworktreesection.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/dashboard/referencesection.h"
#include "views/dashboard/sessionlaunchersection.h"
#include "views/dashboard/startpagesection.h"
#include "views/dashboard/tasksection.h"
#include "views/main/mainwindow.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Brindlewick;

class TestProjectDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blocksInOrderAndStartReachesTheMainWindow() {
        BrindlewickTest::TempHome home;
        auto container = std::move(*ContainerFactory::make(true));
        ModelContext &ctx = container->mainContext();
        QTemporaryDir folder;
        Project *p =
            ctx.insert(std::make_unique<Project>(folder.path(), QStringLiteral("alpha"), std::nullopt, 0));
        QVERIFY(ctx.save().ok());
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx);
        MainWindow window(ctx, model, services.mainWindow());
        model.setSelection(SidebarItem::project(p->id()));
        ProjectDashboardView *dashboard = window.dashboard();
        QVERIFY(dashboard);
        SessionLauncherSection *launcher = dashboard->sessionLauncher();
        OrphanWorktreeSection *orphans = dashboard->orphanSection();
        QVERIFY(launcher && orphans);
        // The session block comes right after the header; the left-over worktrees come last.
        QLayout *column = launcher->parentWidget()->layout();
        QCOMPARE(orphans->parentWidget(), launcher->parentWidget());
        QVERIFY(column->indexOf(launcher) < column->indexOf(dashboard->sectionsLayout()));
        QVERIFY(column->indexOf(dashboard->sectionsLayout()) < column->indexOf(orphans));
        // The start page goes under the name and folder, above the session block.
        QVERIFY(column->indexOf(dashboard->startPageLayout()) < column->indexOf(launcher));
        // Tasks, memos, then the references, each after a divider, every one in its empty state.
        QLayout *sections = dashboard->sectionsLayout();
        const int tasks = sections->indexOf(dashboard->taskSection());
        const int memos = sections->indexOf(dashboard->memoSection());
        QVERIFY(tasks >= 0 && tasks < memos);
        QVERIFY(qobject_cast<QFrame *>(sections->itemAt(tasks - 1)->widget()));
        QVERIFY(qobject_cast<QFrame *>(sections->itemAt(memos - 1)->widget()));
        QVERIFY(dashboard->referencesLayout()->parentWidget());
        QVERIFY(sections->indexOf(dashboard->referencesLayout()->parentWidget()) > memos);
        QCOMPARE(dashboard->taskSection()->findChild<QLabel *>(QStringLiteral("taskEmpty"))->text(),
                 QStringLiteral("タスクがありません。上の欄から追加できます。"));
        QCOMPARE(dashboard->memoSection()->findChild<QLabel *>(QStringLiteral("memoEmpty"))->text(),
                 QStringLiteral("メモがありません。「メモを追加」で作成できます。"));
        // The main window carries the project's name, and follows a rename.
        QCOMPARE(window.windowTitle(), QStringLiteral("alpha — Brindlewick"));
        p->setDisplayName(QStringLiteral("beta"));
        QVERIFY(ctx.save().ok());
        QCOMPARE(window.windowTitle(), QStringLiteral("beta — Brindlewick"));
        // The start page block sits in its slot under the name and folder; the references are in
        // theirs after the memos, collapsed.
        StartPageSection *startPage = dashboard->startPageSection();
        ReferenceSection *references = dashboard->referenceSection();
        QVERIFY(startPage && references);
        QVERIFY(dashboard->startPageLayout()->indexOf(startPage) >= 0);
        QVERIFY(dashboard->referencesLayout()->indexOf(references) >= 0);
        QVERIFY(!references->isExpanded());

        QSignalSpy open(&window, &MainWindow::openSessionRequested);
        launcher->firstPromptField()->setText(QStringLiteral("hello"));
        launcher->startButton()->click();
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(1).toString(), QStringLiteral("hello"));
        QCOMPARE(ctx.sessionsOf(p).size(), size_t(1));
        QCOMPARE(ctx.sessionsOf(p).front()->id(), open.at(0).at(0).toUuid());

        // A session row opens its window without any input.
        QTRY_VERIFY(launcher->findChild<QPushButton *>(QStringLiteral("sessionRow")));
        launcher->findChild<QPushButton *>(QStringLiteral("sessionRow"))->click();
        QCOMPARE(open.count(), 2);
        QCOMPARE(open.at(1).at(0).toUuid(), open.at(0).at(0).toUuid());
        QCOMPARE(open.at(1).at(1).toString(), QString());

        // Back on the board the title is the application's again.
        model.setSelection(SidebarItem::board());
        QCOMPARE(window.windowTitle(), QStringLiteral("Brindlewick"));
    }

    // Another project gets a dashboard of its own, built from scratch; a project that is gone shows
    // only the empty state.
    void anotherProjectRebuildsAndAMissingOneIsEmpty() {
        BrindlewickTest::TempHome home;
        auto container = std::move(*ContainerFactory::make(true));
        ModelContext &ctx = container->mainContext();
        QTemporaryDir a;
        QTemporaryDir b;
        Project *pa = ctx.insert(std::make_unique<Project>(a.path(), QStringLiteral("A"), std::nullopt, 0));
        Project *pb = ctx.insert(std::make_unique<Project>(b.path(), QStringLiteral("B"), std::nullopt, 1));
        ctx.insert(std::make_unique<TaskItem>(QStringLiteral("only in A"), false, 0, pa));
        QVERIFY(ctx.save().ok());
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx);
        MainWindow window(ctx, model, services.mainWindow());
        model.setSelection(SidebarItem::project(pa->id()));
        QPointer<ProjectDashboardView> first = window.dashboard();
        first->memoSection()->addMemo();
        QVERIFY(first->memoSection()->editor());
        QCOMPARE(first->taskSection()->rows().size(), 1);
        model.setSelection(SidebarItem::project(pb->id()));
        ProjectDashboardView *second = window.dashboard();
        QVERIFY(second != first);
        QCOMPARE(second->projectID(), pb->id());
        QVERIFY(second->taskSection()->rows().isEmpty());
        QVERIFY(!second->memoSection()->editor());
        QCOMPARE(window.windowTitle(), QStringLiteral("B — Brindlewick"));
        QTRY_VERIFY(!first);
        // Back to A: fresh again, the memo closed.
        model.setSelection(SidebarItem::project(pa->id()));
        QVERIFY(!window.dashboard()->memoSection()->editor());

        const QUuid goneID = pb->id();
        ctx.remove(pb);
        QVERIFY(ctx.save().ok());
        model.setSelection(SidebarItem::project(goneID));
        QLabel *missing = window.dashboard()->findChild<QLabel *>(QStringLiteral("projectNotFound"));
        QVERIFY(missing && missing->isVisibleTo(window.dashboard()));
        QCOMPARE(missing->text(), QStringLiteral("プロジェクトが見つかりません"));
        QCOMPARE(window.windowTitle(), QStringLiteral("プロジェクト — Brindlewick"));
    }

    // A project whose folder vanished outside the app is still shown, and says so; the notice goes
    // once the folder is back.
    void vanishedFolderIsNamed() {
        BrindlewickTest::TempHome home;
        auto container = std::move(*ContainerFactory::make(true));
        ModelContext &ctx = container->mainContext();
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("shop"));
        Project *p = ctx.insert(std::make_unique<Project>(folder, QStringLiteral("shop"), std::nullopt, 0));
        QVERIFY(ctx.save().ok());
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx);
        MainWindow window(ctx, model, services.mainWindow());
        model.setSelection(SidebarItem::project(p->id()));
        auto notice = [&window] {
            return window.dashboard()->findChild<QLabel *>(QStringLiteral("projectFolderMissing"));
        };
        QVERIFY(notice() && notice()->isVisibleTo(window.dashboard()));
        QVERIFY(notice()->text().contains(QStringLiteral("プロジェクトのフォルダが見つかりません")));
        QVERIFY(window.dashboard()->taskSection()); // the workspace is still there
        QVERIFY(QDir().mkpath(folder));
        model.setSelection(SidebarItem::project(p->id()));
        p->setDisplayName(QStringLiteral("shop2")); // any change refreshes the dashboard
        QVERIFY(ctx.save().ok());
        QVERIFY(!notice()->isVisibleTo(window.dashboard()));
    }
};

QTEST_MAIN(TestProjectDashboard)
#include "tst_projectdashboard.moc"
