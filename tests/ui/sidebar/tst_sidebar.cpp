// The sidebar's commands: adding folders (with git finding the repository root), the notice for a
// folder added twice, rename, colour, moves and drags, and deletion with its refusal and counts.
#include "support/gittesthelpers.h"

#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/sessions/sessionprocessmanager.h"
#include "support/testsupport.h"
#include "support/viewservices.h"
#include "views/sidebar/sidebarprompts.h"
#include "views/sidebar/sidebarview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <deque>

using namespace Brindlewick;

namespace {

// Answers the sidebar's dialogs from queued answers and records every alert; never shows a modal.
class AnsweringPrompts final : public SidebarPrompts {
public:
    // Each prompt call takes the front of its queue. An empty queue gives the fallback: no folder
    // or name, which acts as a cancel, and false for a confirmation.
    std::deque<std::optional<QString>> folders;
    std::deque<std::optional<QString>> names;
    std::deque<bool> confirmations;
    // Every alert's title and message, in the order they were raised.
    QList<QPair<QString, QString>> alerts;
    QStringList deleteMessages;
    // The current name offered each time askRename is called.
    QStringList renameOffers;

    std::optional<QString> chooseFolder(QWidget *) override {
        return take(folders, std::optional<QString>());
    }
    std::optional<QString> askRename(QWidget *, const QString &current) override {
        renameOffers << current;
        return take(names, std::optional<QString>());
    }
    bool confirmDelete(QWidget *, const QString &message) override {
        deleteMessages << message;
        return take(confirmations, false);
    }
    void showAlert(QWidget *, const QString &title, const QString &message) override {
        alerts << qMakePair(title, message);
    }

private:
    // Copies the front before popping it. A test that queues too few answers gets the fallback
    // instead of reading an empty deque.
    template <class T> static T take(std::deque<T> &q, T fallback) {
        if (q.empty())
            return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

// Finds an action by object name among the menu's children, or returns null when none has that
// name.
QAction *action(QMenu *menu, const char *name) {
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

// init builds a fresh home, container, model, services and sidebar for every slot. cleanup resets
// them in the reverse of that order, so the sidebar goes before the context, model and services it
// was given.
class TestSidebar : public QObject {
    Q_OBJECT
    std::unique_ptr<BrindlewickTest::TempHome> m_home;
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<BrindlewickTest::ViewServices> m_services;
    std::unique_ptr<SidebarView> m_sidebar;
    // Not owned: the sidebar owns the prompts after setPrompts. The pointer stays usable only
    // while m_sidebar lives.
    AnsweringPrompts *m_prompts = nullptr;

    ModelContext &ctx() { return m_container->mainContext(); }
    // Saves straight away so the sidebar and later fetches see the project. Its root is "/srv/"
    // plus the name, for example "/srv/alpha".
    Project *addProject(const QString &name, qint64 order) {
        auto *p = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/srv/") + name, name, std::nullopt, order));
        ctx().save();
        return p;
    }
    // Skips the first three rows, which are not projects. The drag test likewise treats item(3) as
    // the first project.
    QStringList projectNames() {
        QStringList out;
        for (int i = 3; i < m_sidebar->list()->count(); ++i)
            out << m_sidebar->list()->item(i)->text();
        return out;
    }
    // Collects sortOrder in the order given, so {a, b, c} yields the three values as a comparable
    // list.
    QList<qint64> orders(const QList<Project *> &projects) {
        QList<qint64> out;
        for (auto *p : projects)
            out << p->sortOrder();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { qputenv("LC_ALL", "C"); }
    void init() {
        m_home = std::make_unique<BrindlewickTest::TempHome>();
        // Takes the container out of the factory's result.
        m_container = std::move(*ContainerFactory::make(true));
        m_model = std::make_unique<AppModel>(nullptr);
        m_services = std::make_unique<BrindlewickTest::ViewServices>(ctx());
        m_sidebar = std::make_unique<SidebarView>(ctx(), *m_model, m_services->git, m_services->processes);
        auto prompts = std::make_unique<AnsweringPrompts>();
        m_prompts = prompts.get();
        m_sidebar->setPrompts(std::move(prompts));
    }
    void cleanup() {
        m_sidebar.reset();
        m_services.reset();
        m_model.reset();
        m_container.reset();
        m_home.reset();
    }

    void addingAFolderRegistersItsRepositoryRoot() {
        QTemporaryDir tmp;
        // The canonical path is used so the expected root equals the resolved one even when the
        // temporary folder sits behind a symlink. The space in "my repo" is kept in the display
        // name.
        const QString repo = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/my repo");
        QVERIFY(BrindlewickTest::makeRepository(repo));
        QDir().mkpath(repo + QStringLiteral("/src/deep"));
        QCOMPARE(m_sidebar->addButton()->toolTip(),
                 QStringLiteral(
                     "フォルダを選択してプロジェクトを追加します（git リポジトリならルートに束ねます）。"));

        // Cancelling the picker does nothing.
        m_prompts->folders.push_back(std::nullopt);
        m_sidebar->addButton()->click();
        QCOMPARE(ctx().fetch<Project>().size(), size_t(0));

        // Adding is asynchronous: the click returns before the project exists, so each add waits
        // for addFinished.
        QSignalSpy finished(m_sidebar.get(), &SidebarView::addFinished);
        // A folder deep inside the repository is registered at the repository root. The display
        // name is the root's last path component.
        m_prompts->folders.push_back(repo + QStringLiteral("/src/deep"));
        m_sidebar->addButton()->click();
        QVERIFY(finished.wait());
        const auto projects = ctx().fetch<Project>();
        QCOMPARE(projects.size(), size_t(1));
        QCOMPARE(projects[0]->rootPath(), repo);
        QCOMPARE(projects[0]->displayName(), QStringLiteral("my repo"));
        QCOMPARE(*m_model->selection(), SidebarItem::project(projects[0]->id()));
        QVERIFY(m_sidebar->infoMessage().isEmpty());
        QTRY_COMPARE(projectNames(), QStringList{QStringLiteral("my repo")});
        QCOMPARE(m_sidebar->list()->currentItem()->text(), QStringLiteral("my repo"));

        // The same repository again: selected, with a notice that goes after 2.5 seconds.
        m_model->setSelection(SidebarItem::board());
        // The same root with a trailing slash is recognised as the existing project. No second one
        // is added, the existing project is selected, and the notice banner appears.
        m_prompts->folders.push_back(repo + QStringLiteral("/"));
        m_sidebar->addProject();
        QVERIFY(finished.wait());
        QCOMPARE(ctx().fetch<Project>().size(), size_t(1));
        QCOMPARE(*m_model->selection(), SidebarItem::project(projects[0]->id()));
        QCOMPARE(m_sidebar->infoMessage(), QStringLiteral("「my repo」は既に追加済みです"));
        auto *banner = m_sidebar->findChild<QLabel *>(QStringLiteral("sidebarInfoBanner"));
        QVERIFY(banner->isVisibleTo(m_sidebar.get()));
        QCOMPARE(banner->text(), m_sidebar->infoMessage());
        // Still shown after 2 s and gone within the next 2 s, which brackets the 2.5 s lifetime.
        QTest::qWait(2000);
        QVERIFY(!m_sidebar->infoMessage().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_sidebar->infoMessage().isEmpty(), 2000);
        QTRY_VERIFY(!banner->isVisibleTo(m_sidebar.get()));
        QVERIFY(m_prompts->alerts.isEmpty());
    }

    void anUnusableFolderIsAnAlert() {
        QSignalSpy finished(m_sidebar.get(), &SidebarView::addFinished);
        // A blank path cannot be resolved. It raises one alert and leaves no project selected.
        m_sidebar->addFolder(QStringLiteral("   "));
        QVERIFY(finished.wait());
        QCOMPARE(m_prompts->alerts.size(), 1);
        QCOMPARE(m_prompts->alerts[0].first, QStringLiteral("プロジェクトを追加できません"));
        QCOMPARE(m_prompts->alerts[0].second,
                 QStringLiteral(
                     "選択されたフォルダのパスを解決できませんでした。別のフォルダを選択してください。"));
        QVERIFY(!m_model->selection() || m_model->selection()->kind != SidebarItem::Kind::project);
    }

    void renameAndColourFromTheContextMenu() {
        Project *p = addProject(QStringLiteral("alpha"), 0);
        std::unique_ptr<QMenu> menu(m_sidebar->contextMenuFor(p->id(), nullptr));
        // Three answers for three triggers. The blank name is refused with an alert and the name
        // stays "alpha". The null answer cancels. "  beta " is trimmed to "beta".
        m_prompts->names = {QStringLiteral("   "), std::nullopt, QStringLiteral("  beta ")};
        action(menu.get(), "renameProject")->trigger();
        QCOMPARE(m_prompts->renameOffers, QStringList{QStringLiteral("alpha")});
        QCOMPARE(m_prompts->alerts.size(), 1);
        QCOMPARE(m_prompts->alerts[0].first, QStringLiteral("操作に失敗しました"));
        QCOMPARE(m_prompts->alerts[0].second, QStringLiteral("プロジェクト名を入力してください。"));
        QCOMPARE(p->displayName(), QStringLiteral("alpha"));
        action(menu.get(), "renameProject")->trigger(); // cancelled
        QCOMPARE(p->displayName(), QStringLiteral("alpha"));
        action(menu.get(), "renameProject")->trigger();
        QCOMPARE(p->displayName(), QStringLiteral("beta"));
        QTRY_COMPARE(projectNames(), QStringList{QStringLiteral("beta")});

        // The colour submenu lists seven colours and then "none", with separators skipped in the
        // titles. at(4) indexes the actions, separators included, and stores 007AFF.
        QMenu *colors = menu->findChild<QMenu *>(QStringLiteral("projectColorMenu"));
        QStringList titles;
        for (QAction *a : colors->actions())
            if (!a->isSeparator())
                titles << a->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("レッド"), QStringLiteral("オレンジ"),
                                      QStringLiteral("イエロー"), QStringLiteral("グリーン"),
                                      QStringLiteral("ブルー"), QStringLiteral("パープル"),
                                      QStringLiteral("グレー"), QStringLiteral("なし")}));
        colors->actions().at(4)->trigger();
        QCOMPARE(p->colorHex(), QStringLiteral("007AFF"));
        action(colors, "noColor")->trigger();
        QCOMPARE(p->colorHex(), std::nullopt);
        // Every command saved its own change, so nothing is left unsaved.
        QVERIFY(!ctx().hasChanges());
    }

    void movesUpAndDown() {
        // Gaps and ties before the move; 0…N−1 after it.
        Project *a = addProject(QStringLiteral("a"), 4);
        Project *b = addProject(QStringLiteral("b"), 9);
        // b and c are tied at 9 and are made at different moments; the list shows a, b, c. Moving
        // b up gives b, a, c, renumbered to a=1, b=0, c=2.
        QTest::qWait(2);
        Project *c = addProject(QStringLiteral("c"), 9);
        std::unique_ptr<QMenu> first(m_sidebar->contextMenuFor(a->id(), nullptr));
        std::unique_ptr<QMenu> second(m_sidebar->contextMenuFor(b->id(), nullptr));
        std::unique_ptr<QMenu> last(m_sidebar->contextMenuFor(c->id(), nullptr));
        // The first project cannot move up and the last cannot move down.
        QVERIFY(!action(first.get(), "moveUp")->isEnabled());
        QVERIFY(action(first.get(), "moveDown")->isEnabled());
        QVERIFY(action(last.get(), "moveUp")->isEnabled());
        QVERIFY(!action(last.get(), "moveDown")->isEnabled());
        QStringList texts;
        for (QAction *act : second->actions())
            if (!act->isSeparator())
                texts << act->text();
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("名前を変更…"), QStringLiteral("色"), QStringLiteral("上へ移動"),
                              QStringLiteral("下へ移動"), QStringLiteral("削除…")}));

        action(second.get(), "moveUp")->trigger();
        QCOMPARE(orders({a, b, c}), (QList<qint64>{1, 0, 2}));
        QVERIFY(!ctx().hasChanges());
        QTRY_COMPARE(projectNames(),
                     (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
        // Index 2 is the last row, so moving it down changes nothing. Moving index 0 (b) down
        // gives a, b, c = 0, 1, 2.
        m_sidebar->moveProject(2, ProjectReorder::Direction::down); // the last: nothing
        m_sidebar->moveProject(0, ProjectReorder::Direction::down);
        QCOMPARE(orders({a, b, c}), (QList<qint64>{0, 1, 2}));
    }

    void dragsReorder() {
        Project *a = addProject(QStringLiteral("a"), 0);
        Project *b = addProject(QStringLiteral("b"), 1);
        Project *c = addProject(QStringLiteral("c"), 2);
        QSignalSpy changes(&ctx(), &ModelContext::changed);
        // Dropping row 0 before index 1 leaves it where it was, so no change signal is emitted.
        // Moving rows 0 and 1 to the end gives c, a, b, that is a=1, b=2, c=0.
        m_sidebar->moveProjects({0}, 1); // onto its own place: nothing saved
        QCOMPARE(changes.count(), 0);
        m_sidebar->moveProjects({0, 1}, 3);
        QCOMPARE(orders({a, b, c}), (QList<qint64>{1, 2, 0}));

        // A drop on the list: the dragged row goes into the gap under the pointer.
        m_sidebar->resize(240, 400);
        m_sidebar->show();
        QListWidget *list = m_sidebar->list();
        QTRY_COMPARE(projectNames(),
                     (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
        // Rows 3 to 5 hold c, a, b. Dropping just below the top edge of row 3 puts b above c,
        // giving b, c, a = 0, 1, 2, so a=2, b=0, c=1.
        list->setCurrentRow(5); // b
        const QRect top = list->visualItemRect(list->item(3));
        m_sidebar->dropAt(QPoint(top.center().x(), top.top() + 2));
        QCOMPARE(orders({a, b, c}), (QList<qint64>{2, 0, 1}));
        QTRY_COMPARE(projectNames(),
                     (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
        // Below the last row's middle: after it.
        list->setCurrentRow(3); // b
        // Row 3 is now b. Dropping below the middle of row 5 (a) places b after a, giving c, a, b
        // again.
        const QRect last = list->visualItemRect(list->item(5));
        m_sidebar->dropAt(QPoint(last.center().x(), last.bottom() - 1));
        QCOMPARE(orders({a, b, c}), (QList<qint64>{1, 2, 0}));
    }

    void deletionIsRefusedOrConfirmed() {
        Project *p = addProject(QStringLiteral("alpha"), 0);
        // Two sessions, a task and a note under one project. W is the worktree session counted in
        // the first refusal.
        Session *s = ctx().insert(std::make_unique<Session>(QStringLiteral("S"), QStringLiteral("/srv/alpha"),
                                                            false, false, false, 0, p));
        Session *wt = ctx().insert(
            std::make_unique<Session>(QStringLiteral("W"), QStringLiteral("/w"), true, false, false, 1, p));
        ctx().insert(std::make_unique<TaskItem>(QStringLiteral("t"), false, 0, p));
        ctx().insert(std::make_unique<Note>(QStringLiteral("n"), QStringLiteral(""), p));
        QVERIFY(ctx().save().ok());
        m_model->setSelection(SidebarItem::project(p->id()));

        // A worktree session blocks, and so does a live one.
        m_sidebar->attemptDelete(p->id());
        QCOMPARE(m_prompts->alerts.size(), 1);
        QCOMPARE(m_prompts->alerts[0].first, QStringLiteral("削除できません"));
        QCOMPARE(
            m_prompts->alerts[0].second,
            QStringLiteral(
                "「alpha」には稼働中または worktree のセッションが 1 件あります。先にそれらのセッションを閉じてください（閉じると worktree も後始末されます）。"));
        QObject terminal;
        // A registered terminal makes S live, so the count rises to 2. No deletion is confirmed
        // while something blocks.
        m_services->processes.registerTerminal(s->id(), &terminal);
        m_sidebar->attemptDelete(p->id());
        QVERIFY(m_prompts->alerts[1].second.contains(QStringLiteral("セッションが 2 件")));
        m_services->processes.unregisterTerminal(s->id());
        QVERIFY(m_prompts->deleteMessages.isEmpty());
        // Removing the worktree session leaves nothing blocking.
        ctx().remove(wt);
        QVERIFY(ctx().save().ok());

        // Nothing blocks: the confirmation names what goes with it; declining keeps everything.
        m_prompts->confirmations = {false, true};
        m_sidebar->attemptDelete(p->id());
        QCOMPARE(
            m_prompts->deleteMessages,
            QStringList{QStringLiteral(
                "「alpha」を削除します。セッション 1 件・タスク 1 件・メモ 1 件も一緒に削除されます。元に戻せません。")});
        QVERIFY(ctx().find<Project>(p->id()));
        const QUuid id = p->id();
        std::unique_ptr<QMenu> menu(m_sidebar->contextMenuFor(id, nullptr));
        action(menu.get(), "deleteProject")->trigger();
        QVERIFY(!ctx().find<Project>(id));
        QVERIFY(ctx().fetch<Session>().empty());
        QCOMPARE(*m_model->selection(), SidebarItem::board());
        QCOMPARE(m_prompts->alerts.size(), 2);
    }
};

QTEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"
