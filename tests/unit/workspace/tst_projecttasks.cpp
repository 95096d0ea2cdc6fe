// The task list's rules (typed text, one-step moves, the copied checklist) and its changes in a
// real store, including a save that fails.
#include "models/project.h"
#include "models/taskitem.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/workspace/projecttasks.h"
#include "services/workspace/taskcopytext.h"
#include "services/workspace/taskinput.h"
#include "services/workspace/taskreorder.h"

#include <QtTest>

using namespace Brindlewick;

using Direction = TaskReorder::Direction;
using Pair = std::optional<std::pair<qint64, qint64>>;
// Each type used as a data-table column or read with QFETCH must be registered with the meta-type
// system. These declarations let the rows below carry directions, optional pairs, optional strings
// and checklist items.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(Pair)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Brindlewick::TaskCopyText::Item)

class TestProjectTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // TaskInput::sanitized trims white space from both ends, including CR, tab and the ideographic
    // space U+3000. It keeps line breaks inside the text and gives no title (nullopt) when nothing
    // is left, so blank input never becomes a task.
    void input_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::newRow("trimmed") << QStringLiteral("  buy milk \n")
                                 << std::optional<QString>(QStringLiteral("buy milk"));
        QTest::newRow("only blanks") << QStringLiteral(" \n\t \r\n") << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
        QTest::newRow("inner break kept")
            << QStringLiteral("one\ntwo") << std::optional<QString>(QStringLiteral("one\ntwo"));
        QTest::newRow("ideographic space")
            << QStringLiteral("\u3000牛乳\u3000") << std::optional<QString>(QStringLiteral("牛乳"));
    }
    void input() {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, title);
        // QCOMPARE on std::optional tells an empty optional apart from one holding an empty
        // string, so the blank rows really demand nullopt.
        QCOMPARE(TaskInput::sanitized(typed), title);
    }

    // TaskReorder::swapTargets yields the pair (index, neighbour) to swap, or nothing when the
    // index or its neighbour falls outside 0..count-1. For count 3 and index 1, up gives (1, 0)
    // and down gives (1, 2).
    void swapTargets_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<Pair>("expected");
        QTest::newRow("negative") << qint64(3) << qint64(-1) << Direction::down << Pair();
        // Index 3 equals the count, so it is refused even though moving up would reach row 2.
        QTest::newRow("past the end") << qint64(3) << qint64(3) << Direction::up << Pair();
        QTest::newRow("empty list") << qint64(0) << qint64(0) << Direction::down << Pair();
        QTest::newRow("first up") << qint64(3) << qint64(0) << Direction::up << Pair();
        QTest::newRow("middle up") << qint64(3) << qint64(1) << Direction::up
                                   << Pair(std::pair(qint64(1), qint64(0)));
        QTest::newRow("middle down") << qint64(3) << qint64(1) << Direction::down
                                     << Pair(std::pair(qint64(1), qint64(2)));
        QTest::newRow("last down") << qint64(3) << qint64(2) << Direction::down << Pair();
        // With one row there is no neighbour in either direction.
        QTest::newRow("single row") << qint64(1) << qint64(0) << Direction::down << Pair();
    }
    void swapTargets() {
        QFETCH(qint64, count);
        QFETCH(qint64, index);
        QFETCH(Direction, direction);
        QFETCH(Pair, expected);
        QCOMPARE(TaskReorder::swapTargets(count, index, direction), expected);
    }

    // TaskCopyText::checklist writes one "- [x] " or "- [ ] " line per item, joined by single line
    // feeds with none at the end. An empty list gives nothing.
    void checklist_data() {
        QTest::addColumn<QVector<TaskCopyText::Item>>("items");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("empty") << QVector<TaskCopyText::Item>{} << std::optional<QString>();
        QTest::newRow("done and open")
            << QVector<TaskCopyText::Item>{{QStringLiteral("A"), true}, {QStringLiteral("B"), false}}
            << std::optional<QString>(QStringLiteral("- [x] A\n- [ ] B"));
        // Line breaks inside a title are dropped rather than turned into spaces, and the ends are
        // trimmed, so " one\ntwo\t" becomes "onetwo".
        QTest::newRow("lines run together")
            << QVector<TaskCopyText::Item>{{QStringLiteral(" one\ntwo\t"), false}}
            << std::optional<QString>(QStringLiteral("- [ ] onetwo"));
        // A title that sanitizes to nothing still keeps its line, "- [x] " with its trailing
        // space, so the line count matches the item count.
        QTest::newRow("title empty once sanitized")
            << QVector<TaskCopyText::Item>{{QStringLiteral("\n\u0007"), true}, {QStringLiteral("x"), false}}
            << std::optional<QString>(QStringLiteral("- [x] \n- [ ] x"));
    }
    void checklist() {
        QFETCH(QVector<TaskCopyText::Item>, items);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(TaskCopyText::checklist(items), expected);
    }

    // New orders always go above the highest one in use: after a, b and c take 0, 1 and 2 and b is
    // removed, d gets 3, not a reused 1 or 2. tasks() is read in order of the order field
    // throughout.
    void ordersAreNeverRenumbered() {
        auto container = std::move(*ContainerFactory::make(true));
        ModelContext &ctx = container->mainContext();
        Project *project =
            ctx.insert(std::make_unique<Project>(QStringLiteral("/p"), QStringLiteral("P"), std::nullopt, 0));
        QVERIFY(ctx.save().ok());
        ProjectTasks tasks(ctx, project->id());
        // A blank title is refused before anything is stored, so it uses up no order and the first
        // real task still gets 0.
        QVERIFY(!tasks.add(QStringLiteral(" \n")));
        for (const char *t : {"a", "b", "c"})
            QVERIFY(tasks.add(QString::fromLatin1(t)));
        auto orders = [&] {
            QList<qint64> o;
            for (const TaskItem *t : tasks.tasks())
                o << t->order();
            return o;
        };
        QCOMPARE(orders(), (QList<qint64>{0, 1, 2}));
        QVERIFY(tasks.remove(tasks.tasks()[1]));
        QVERIFY(tasks.add(QStringLiteral("d")));
        QCOMPARE(orders(), (QList<qint64>{0, 2, 3}));
        // Ticking does not move a task; a move swaps the two orders.
        QVERIFY(tasks.setDone(tasks.tasks()[0], true));
        QCOMPARE(tasks.tasks()[0]->title(), QStringLiteral("a"));
        // Moving index 0 down swaps orders with c (order 2): a takes 2 and c takes 0. The list
        // then reads c, a, d while the orders stay 0, 2, 3.
        QVERIFY(tasks.move(0, Direction::down));
        QCOMPARE(tasks.tasks()[0]->title(), QStringLiteral("c"));
        QCOMPARE(tasks.tasks()[1]->title(), QStringLiteral("a"));
        QCOMPARE(orders(), (QList<qint64>{0, 2, 3}));
        // Index 2 is the last row, so a move down has no target and returns false.
        QVERIFY(!tasks.move(2, Direction::down));
        // Another project's tasks are not in this list.
        Project *other =
            ctx.insert(std::make_unique<Project>(QStringLiteral("/q"), QStringLiteral("Q"), std::nullopt, 1));
        QVERIFY(ctx.save().ok());
        // A fresh ProjectTasks for the second project adds its own task. Orders are counted per
        // project, so that task starts at 0 while this project still has 3 tasks.
        QVERIFY(ProjectTasks(ctx, other->id()).add(QStringLiteral("elsewhere")));
        QCOMPARE(tasks.tasks().size(), size_t(3));
        QCOMPARE(ProjectTasks(ctx, other->id()).tasks()[0]->order(), qint64(0));
        // An id that matches no project gives an empty list rather than a failure.
        QVERIFY(ProjectTasks(ctx, QUuid::createUuid()).tasks().empty());
    }

    // Every failing add, setDone and remove must return false, log a critical message and undo all
    // pending changes, including the spoiler's. That is why the breaking change has to be made
    // again before each step.
    void aFailedSaveIsRolledBackAndLogged() {
        auto container = std::move(*ContainerFactory::make(true));
        ModelContext &ctx = container->mainContext();
        Project *project =
            ctx.insert(std::make_unique<Project>(QStringLiteral("/p"), QStringLiteral("P"), std::nullopt, 0));
        Project *spoiler =
            ctx.insert(std::make_unique<Project>(QStringLiteral("/s"), QStringLiteral("S"), std::nullopt, 1));
        QVERIFY(ctx.save().ok());
        ProjectTasks tasks(ctx, project->id());
        QVERIFY(tasks.add(QStringLiteral("kept")));
        // A pending change that breaks the unique root makes the next save fail.
        auto breakNextSave = [&] { spoiler->setRootPath(QStringLiteral("/p")); };
        breakNextSave();
        // ignoreMessage both hides and requires the critical message. The pattern also asks for
        // the store's UNIQUE error text after the prefix, so the test fails if the save fails for
        // another reason or is not logged.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^タスクの保存に失敗: .*UNIQUE")));
        QVERIFY(!tasks.add(QStringLiteral("lost")));
        // The task "lost" is not left in the list after the rolled-back insert.
        QCOMPARE(tasks.tasks().size(), size_t(1));
        breakNextSave();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^タスクの保存に失敗")));
        QVERIFY(!tasks.setDone(tasks.tasks()[0], true));
        // The done flag on the object in memory is restored to false, not only the stored row.
        QVERIFY(!tasks.tasks()[0]->isDone());
        breakNextSave();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^タスクの保存に失敗")));
        QVERIFY(!tasks.remove(tasks.tasks()[0]));
        QCOMPARE(tasks.tasks().size(), size_t(1));
        // The spoiler's root path is back to "/s", which shows the rollback also threw away the
        // unrelated pending change.
        QCOMPARE(spoiler->rootPath(), QStringLiteral("/s"));
    }
};

QTEST_GUILESS_MAIN(TestProjectTasks)
#include "tst_projecttasks.moc"
