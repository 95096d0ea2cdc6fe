// The project dashboard's blocks in order, and a started session reaching the main window's
// open request with its first instruction.
#include "models/project.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "support/testsupport.h"
#include "support/viewservices.h"
#include "views/dashboard/orphanworktreesection.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/dashboard/referencesection.h"
#include "views/dashboard/sessionlaunchersection.h"
#include "views/dashboard/startpagesection.h"
#include "views/main/mainwindow.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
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
        // The start page block sits under the name and folder, above the session block; the
        // references are among the workspace sections, collapsed.
        StartPageSection *startPage = dashboard->startPageSection();
        ReferenceSection *references = dashboard->referenceSection();
        QVERIFY(startPage && references);
        QVERIFY(column->indexOf(dashboard->findChild<QLabel *>(QStringLiteral("projectRootPath"))) <
                column->indexOf(startPage));
        QVERIFY(column->indexOf(startPage) < column->indexOf(launcher));
        QVERIFY(dashboard->sectionsLayout()->indexOf(references) >= 0);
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
    }
};

QTEST_MAIN(TestProjectDashboard)
#include "tst_projectdashboard.moc"
