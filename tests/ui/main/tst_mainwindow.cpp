// The main window: the sidebar and its selection, the detail area it chooses, the hook log page,
// and switching the interface language while windows are open.
#include "models/project.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/text/localizationmanager.h"
#include "support/testsupport.h"
#include "support/viewservices.h"
#include "views/board/boardview.h"
#include "views/dashboard/projectdashboardview.h"
#include "views/hooks/hooklogview.h"
#include "views/main/mainwindow.h"
#include "views/settings/generalsettingspage.h"
#include "views/settings/preferenceswindow.h"
#include "views/sidebar/sidebarview.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace Brindlewick;

// Each test gets a fresh temporary home and store from init(), and cleanup() drops both, so no
// project or selection carries over from one test to the next.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    // Filled in init() and reset in cleanup() before m_home, the reverse of the order they were
    // made in.
    std::unique_ptr<ModelContainer> m_container;

    ModelContext &ctx() { return m_container->mainContext(); }
    // The root path is "/srv/" followed by the name, so "alpha" gets "/srv/alpha", which
    // selectionChoosesTheDetail expects on the dashboard. The project is saved at once so the open
    // window can pick it up; the tests still wait with QTRY before reading the sidebar.
    Project *addProject(const QString &name, qint64 order, std::optional<QString> color = {}) {
        auto *p = ctx().insert(std::make_unique<Project>(QStringLiteral("/srv/") + name, name, color, order));
        ctx().save();
        return p;
    }
    // Collects every row's text from top to bottom, including the fixed rows and the section
    // header, so comparisons see the sidebar's full layout.
    static QStringList rowTexts(QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private Q_SLOTS:
    // Set once, before any window in this process is built. The Japanese texts expected throughout
    // are what the views show under this setting.
    void initTestCase() { qputenv("LC_ALL", "C"); }
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        m_container = std::move(*ContainerFactory::make(true));
    }
    void cleanup() {
        m_container.reset();
        m_home.reset();
    }

    // With no projects the sidebar has three fixed rows (board, hook log, the projects header) and
    // then a placeholder row. Once projects exist, mid(3) skips the fixed rows. Projects sort by
    // order (alpha with 1 first), and beta and gamma, both with order 2, sort by creation.
    void sidebarListsFixedItemsThenProjectsInOrder() {
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx());
        MainWindow window(ctx(), model, services.mainWindow());
        QListWidget *list = window.sidebar()->list();
        QCOMPARE(rowTexts(list),
                 (QStringList{QStringLiteral("ボード"), QStringLiteral("フックログ"),
                              QStringLiteral("プロジェクト"), QStringLiteral("プロジェクトがありません")}));
        addProject(QStringLiteral("beta"), 2);
        addProject(QStringLiteral("alpha"), 1, QStringLiteral("#FF8800"));
        // Leaves a few milliseconds between beta and gamma so that their creation times differ and
        // the tie has a defined winner.
        QTest::qWait(5);
        addProject(QStringLiteral("gamma"), 2); // same order: creation decides
        // QTRY because the sidebar may update after the saves return. Exactly three names after
        // the fixed rows also shows that the placeholder row is gone.
        QTRY_COMPARE(rowTexts(list).mid(3),
                     (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
        // The board is selected at start.
        QCOMPARE(list->currentItem()->text(), QStringLiteral("ボード"));
    }

    void selectionChoosesTheDetail() {
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx());
        MainWindow window(ctx(), model, services.mainWindow());
        Project *a = addProject(QStringLiteral("alpha"), 0);
        Project *b = addProject(QStringLiteral("beta"), 1);
        // Before anything is selected, the board is the detail.
        QCOMPARE(window.currentDetail(), static_cast<QWidget *>(window.board()));

        QListWidget *list = window.sidebar()->list();
        // Five rows are the three fixed rows plus two projects. Waiting for that count keeps
        // setCurrentRow from picking a row that is not there yet.
        QTRY_COMPARE(list->count(), 5);
        // Row 1 is the hook log. Choosing a row in the list writes the selection into the model,
        // which in turn picks the detail.
        list->setCurrentRow(1);
        QCOMPARE(*model.selection(), SidebarItem::hookLog());
        QCOMPARE(window.currentDetail(), static_cast<QWidget *>(window.hookLog()));

        // Row 3 is the first project row: alpha, because its order is 0.
        list->setCurrentRow(3);
        QCOMPARE(*model.selection(), SidebarItem::project(a->id()));
        ProjectDashboardView *first = window.dashboard();
        QVERIFY(first);
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("projectName"))->text(), QStringLiteral("alpha"));
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("projectRootPath"))->text(),
                 QStringLiteral("/srv/alpha"));
        QVERIFY(first->findChild<QLabel *>(QStringLiteral("projectRootPath"))->textInteractionFlags() &
                Qt::TextSelectableByMouse);

        // Another project: a dashboard built afresh. The model drives the sidebar too.
        model.setSelection(SidebarItem::project(b->id()));
        // A new dashboard is built for beta, not the old one reused, which projectID() confirms.
        // Setting the selection from the model also moves the list's current row.
        QVERIFY(window.dashboard() && window.dashboard()->projectID() == b->id());
        QCOMPARE(list->currentItem()->text(), QStringLiteral("beta"));
        // Clearing the selection falls back to the board, the same detail shown at start.
        model.setSelection(std::nullopt);
        QCOMPARE(window.currentDetail(), static_cast<QWidget *>(window.board()));
    }

    // The window is never shown here, so the not-found label is checked with
    // isVisibleTo(dashboard), which tests visibility relative to the dashboard and not on screen.
    void dashboardOfAVanishedProject() {
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx());
        MainWindow window(ctx(), model, services.mainWindow());
        Project *a = addProject(QStringLiteral("alpha"), 0);
        model.setSelection(SidebarItem::project(a->id()));
        // The project is removed while its dashboard is the current detail, so the dashboard must
        // switch to its not-found state instead of showing stale fields.
        ctx().remove(a);
        QVERIFY(ctx().save().ok());
        auto *notFound = window.dashboard()->findChild<QLabel *>(QStringLiteral("projectNotFound"));
        QVERIFY(notFound->isVisibleTo(window.dashboard()));
        QCOMPARE(notFound->text(), QStringLiteral("プロジェクトが見つかりません"));
    }

    // The view is built from the model alone, with no main window. With zero entries the heading
    // shows a count of 0 and the empty label shows.
    void hookLogShowsEntriesNewestFirst() {
        AppModel model(nullptr);
        HookLogView view(model);
        // The heading names the log as the sidebar entry that opens it does.
        QCOMPARE(view.heading()->text(), QStringLiteral("フックログ（0）"));
        QVERIFY(view.findChild<QLabel *>(QStringLiteral("hookLogEmpty"))->text() ==
                QStringLiteral("ログなし"));
        // The entry logged with false gets the tooltip and the attention text checked below; the
        // one logged with true has neither. Because rows run newest first, the later entry is row
        // 0.
        model.logHook(QStringLiteral("not-a-card"), SessionColumn::attention, false,
                      QDateTime::currentDateTime());
        model.logHook(QStringLiteral("B5A1…"), SessionColumn::idle, true, QDateTime::currentDateTime(),
                      QStringLiteral("SessionEnd"), QStringLiteral("Fix the login form"));
        QCOMPARE(view.heading()->text(), QStringLiteral("フックログ（2）"));
        QCOMPARE(view.list()->count(), 2);
        QVERIFY(view.list()->item(0)->toolTip().isEmpty());
        QCOMPARE(view.list()->item(1)->toolTip(),
                 QStringLiteral("どのセッションにも反映されませんでした（未知 card か古いイベント）"));
        QVERIFY(
            view.list()->item(1)->data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("要確認")));
        // A row names the event and the session, not only the card.
        const QString applied = view.list()->item(0)->data(Qt::AccessibleTextRole).toString();
        QVERIFY2(applied.contains(QStringLiteral("SessionEnd")) &&
                     applied.contains(QStringLiteral("Fix the login form")) &&
                     applied.contains(QStringLiteral("B5A1…")),
                 qPrintable(applied));
    }

    // The main window and the preferences window stay open together, so switching the language
    // must retranslate both without rebuilding them.
    void languageSwitchRetranslatesOpenWindows() {
        LocalizationManager localization;
        AppModel model(nullptr);
        BrindlewickTest::ViewServices services(ctx());
        MainWindow window(ctx(), model, services.mainWindow());
        PreferencesWindow preferences(localization);
        window.show();
        preferences.show();
        QCOMPARE(preferences.tabs()->count(), 1);
        QCOMPARE(preferences.tabs()->tabText(0), QStringLiteral("一般"));
        auto *picker = preferences.findChild<QComboBox *>(QStringLiteral("languagePicker"));
        QStringList names;
        for (int i = 0; i < picker->count(); ++i)
            names << picker->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("システムに従う"), QStringLiteral("日本語"),
                                     QStringLiteral("English"), QStringLiteral("한국어"),
                                     QStringLiteral("Deutsch")}));

        // Index 2 is English in the list above. setCurrentIndex does not emit activated, which Qt
        // sends only for user choices, so the test emits it itself to reach the language change.
        picker->setCurrentIndex(2);
        Q_EMIT picker->activated(2);
        QCOMPARE(localization.language(), AppLanguage::en);
        // QTRY waits for the main window to be retranslated. Once the sidebar shows English, the
        // hook log heading, the preferences tab and the picker's own first entry are checked
        // straight away.
        QTRY_COMPARE(window.sidebar()->list()->item(0)->text(), QStringLiteral("Board"));
        QCOMPARE(window.hookLog()->heading()->text(), QStringLiteral("Hook Log (0)"));
        QCOMPARE(preferences.tabs()->tabText(0), QStringLiteral("General"));
        QCOMPARE(picker->itemText(0), QStringLiteral("System Default"));

        // Going back to the system setting under LC_ALL=C brings the Japanese texts back, as at
        // the start.
        localization.setLanguage(AppLanguage::system);
        QTRY_COMPARE(window.sidebar()->list()->item(0)->text(), QStringLiteral("ボード"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
