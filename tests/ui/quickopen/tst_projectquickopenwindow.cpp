// The quick-open palette with a real store: its rows and empty states, the keyboard (arrows at the
// ends, Return with and without results, the input-method exception), opening, Escape, and a
// project list that changes while the palette is open.
#include "models/project.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "support/testsupport.h"
#include "views/quickopen/projectquickopenwindow.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

// Each test gets a fresh temporary home and store from init(), and cleanup() releases the store
// before the home.
class TestProjectQuickOpenWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<ModelContainer> m_container;

    ModelContext &context() { return m_container->mainContext(); }
    // QVERIFY returns from its enclosing function when it fails, and that cannot compile in a
    // function that returns a pointer. Wrapping it in a void lambda lets addProject check the save
    // and still return the project.
    Project *addProject(const QString &name, const QString &root, qint64 order,
                        const std::optional<QString> &color = std::nullopt) {
        auto *p = context().insert(std::make_unique<Project>(root, name, color, order));
        [&] { QVERIFY(context().save().ok()); }();
        return p;
    }
    // Each row becomes "name|shown path", the path being read from role Qt::UserRole + 1. This
    // lets one comparison cover both the order and the home shortening.
    static QStringList rows(const ProjectQuickOpenWindow &w) {
        QStringList out;
        const QAbstractItemModel *m = w.resultsView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString() + QLatin1Char('|') +
                       m->index(r, 0).data(Qt::UserRole + 1).toString();
        return out;
    }
    // Keys go to the search field, where the palette handles its navigation keys.
    static void key(ProjectQuickOpenWindow &w, Qt::Key k) { QTest::keyClick(w.searchField(), k); }

private Q_SLOTS:
    void init() {
        m_home = std::make_unique<TempHome>();
        auto c = ContainerFactory::make(true);
        QVERIFY(c.ok());
        m_container = std::move(*c);
    }
    void cleanup() {
        m_container.reset();
        m_home.reset();
    }

    // Rows follow order, not insertion: api (0), Web API (1), tools (2). With the home at
    // "/home/a", "/home/a/api" shows as "~/api", while "/home/ab/web" stays whole because
    // "/home/ab" is not inside "/home/a".
    void rowsInSidebarOrderWithHomeShortened() {
        addProject(QStringLiteral("tools"), QStringLiteral("/x/apitools"), 2);
        addProject(QStringLiteral("api"), QStringLiteral("/home/a/api"), 0, QStringLiteral("#FF8800"));
        addProject(QStringLiteral("Web API"), QStringLiteral("/home/ab/web"), 1);
        ProjectQuickOpenWindow w(context(), QStringLiteral("/home/a"));
        w.present();
        QCOMPARE(w.width(), ProjectQuickOpenWindow::paletteWidth);
        QCOMPARE(w.windowTitle(), QStringLiteral("プロジェクトを開く"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(rows(w), (QStringList{QStringLiteral("api|~/api"), QStringLiteral("Web API|/home/ab/web"),
                                       QStringLiteral("tools|/x/apitools")}));
        QCOMPARE(w.visiblePanel(), QStringLiteral("results"));
        QCOMPARE(w.searchField()->placeholderText(), QStringLiteral("プロジェクト名で検索…"));

        // The full-width text is inserted in one step, the way an input method commits it, and
        // still finds all three projects, with tools last. Adding "zz" leaves no match and
        // switches to the noResults panel.
        w.searchField()->insert(QString::fromUtf8("ＡＰＩ")); // as an input method commits it
        QCOMPARE(w.model().results().size(), 3);
        QCOMPARE(w.model().results().at(2).name, QStringLiteral("tools"));
        QTest::keyClicks(w.searchField(), QStringLiteral("zz"));
        QCOMPARE(w.visiblePanel(), QStringLiteral("noResults"));
    }

    void keyboard() {
        const QUuid api = addProject(QStringLiteral("api"), QStringLiteral("/x/api"), 0)->id();
        addProject(QStringLiteral("Web API"), QStringLiteral("/x/web"), 1);
        const QUuid tools = addProject(QStringLiteral("tools"), QStringLiteral("/x/apitools"), 2)->id();
        ProjectQuickOpenWindow w(context(), QStringLiteral("/home/a"));
        QSignalSpy opened(&w, &ProjectQuickOpenWindow::openProjectRequested);
        w.present();
        // Up on the first row stays at 0. Five Downs over three rows stop at 2, and the view's
        // current row follows the model.
        key(w, Qt::Key_Up);
        QCOMPARE(w.model().highlightedIndex(), 0);
        for (int i = 0; i < 5; ++i)
            key(w, Qt::Key_Down);
        QCOMPARE(w.model().highlightedIndex(), 2);
        QCOMPARE(w.resultsView()->currentIndex().row(), 2);

        // Typing starts again at the top; with no results Return does nothing and the palette stays.
        QTest::keyClicks(w.searchField(), QStringLiteral("nothing"));
        QCOMPARE(w.model().highlightedIndex(), 0);
        key(w, Qt::Key_Down);
        key(w, Qt::Key_Return);
        QCOMPARE(opened.size(), 0);
        QVERIFY(w.isVisible());

        // While an input method composes, the keys are its own.
        w.searchField()->clear();
        // Of the three names, only "tools" contains an "o", so the query "o" leaves that one
        // result.
        QTest::keyClicks(w.searchField(), QStringLiteral("o"));
        QCOMPARE(w.model().results().size(), 1); // tools
        // While a preedit string is composing, Return belongs to the input method and opens
        // nothing. The empty commit that follows ends the composition and leaves the query at "o".
        QInputMethodEvent composing(QStringLiteral("か"), {});
        QApplication::sendEvent(w.searchField(), &composing);
        key(w, Qt::Key_Return);
        QCOMPARE(opened.size(), 0);
        QInputMethodEvent committed;
        committed.setCommitString(QString());
        QApplication::sendEvent(w.searchField(), &committed);

        // With composition over, Return opens the highlighted tools, emits its id and hides the
        // palette.
        key(w, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toUuid(), tools);
        QVERIFY(!w.isVisible());

        // Shown again: a fresh query with every project, the first highlighted; Escape closes.
        w.present();
        QCOMPARE(w.searchField()->text(), QString());
        QCOMPARE(w.model().results().size(), 3);
        QCOMPARE(w.model().highlighted()->id, api);
        key(w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Ctrl+W closes it as it closes the other auxiliary windows.
        w.present();
        // Waits until the palette is the active window so the Ctrl+W shortcut reaches it.
        QTRY_VERIFY(QApplication::activeWindow() == &w);
        QTest::keySequence(w.searchField(), QKeySequence(QStringLiteral("Ctrl+W")));
        QVERIFY(!w.isVisible());
    }

    void emptyStoreAndChangesWhileOpen() {
        // An empty store shows the noProjects panel, not noResults.
        ProjectQuickOpenWindow w(context(), QStringLiteral("/home/a"));
        w.present();
        QCOMPARE(w.visiblePanel(), QStringLiteral("noProjects"));
        QTest::keyClicks(w.searchField(), QStringLiteral("sh"));
        // Added (from the sidebar, say) while the palette is open: shown at once, the query kept.
        addProject(QStringLiteral("shop"), QStringLiteral("/x/shop"), 0);
        addProject(QStringLiteral("blog"), QStringLiteral("/x/blog"), 1);
        QCOMPARE(w.searchField()->text(), QStringLiteral("sh"));
        QCOMPARE(w.visiblePanel(), QStringLiteral("results"));
        QCOMPARE(rows(w), QStringList{QStringLiteral("shop|/x/shop")});
    }

    // The root lies under the temporary home, and no folder is created at that path here. It is
    // still listed, shortened with "~", and Return opens it by id.
    void aProjectWhoseFolderVanishedIsStillOffered() {
        const QUuid gone =
            addProject(QStringLiteral("old"), m_home->path() + QStringLiteral("/deleted/old"), 0)->id();
        ProjectQuickOpenWindow w(context(), m_home->path());
        QSignalSpy opened(&w, &ProjectQuickOpenWindow::openProjectRequested);
        w.present();
        QCOMPARE(rows(w), QStringList{QStringLiteral("old|~/deleted/old")});
        key(w, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toUuid(), gone);
    }

    void manyProjectsAndAVeryLongQuery() {
        // All 5000 projects are inserted and then saved once. Orders 0 to 4999 keep the results in
        // insertion order.
        for (int i = 0; i < 5000; ++i)
            context().insert(std::make_unique<Project>(QStringLiteral("/x/p%1").arg(i),
                                                       QStringLiteral("project %1").arg(i), std::nullopt, i));
        QVERIFY(context().save().ok());
        ProjectQuickOpenWindow w(context(), QStringLiteral("/home/a"));
        w.present();
        QCOMPARE(w.model().results().size(), 5000);
        // Starting at 0, 4000 Downs reach index 4000, well inside the 5000 results, so the
        // highlight is never clamped.
        for (int i = 0; i < 4000; ++i)
            key(w, Qt::Key_Down);
        QCOMPARE(w.model().highlightedIndex(), 4000);
        // The highlighted row is scrolled into the middle of the list.
        const QRect row = w.resultsView()->visualRect(w.resultsView()->currentIndex());
        // The highlighted row's center must lie within one row height of the viewport's vertical
        // middle.
        QVERIFY(qAbs(row.center().y() - w.resultsView()->viewport()->height() / 2) <= row.height());
        // A 10,000-character query matches nothing and leaves the noResults panel showing.
        w.searchField()->setText(QString(10000, QLatin1Char('p')));
        QCOMPARE(w.visiblePanel(), QStringLiteral("noResults"));
    }
};

QTEST_MAIN(TestProjectQuickOpenWindow)
#include "tst_projectquickopenwindow.moc"
