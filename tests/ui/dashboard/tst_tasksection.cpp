// The task section against a real store: adding from the field, ticking, moving, deleting,
// copying, the badge and the labels, and a save that fails.
#include "models/project.h"
#include "models/taskitem.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/workspace/projecttasks.h"
#include "views/common/copycontrols.h"
#include "views/common/countbadge.h"
#include "views/dashboard/taskrow.h"
#include "views/dashboard/tasksection.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace Brindlewick;

// Every test runs on a fresh store from init, holding two saved projects and a shown section over
// the first; cleanup destroys the section before the next init replaces the context it reads.
class TestTaskSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Assigning the moved container destroys the previous test's one, so no task from an
        // earlier test carries into the next.
        m_container = std::move(*ContainerFactory::make(true));
        m_project = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/p"), QStringLiteral("P"), std::nullopt, 0));
        // A second project with its own root path; the failed-save tests give it m_project's root,
        // so the next save is refused.
        m_spoiler = ctx().insert(
            std::make_unique<Project>(QStringLiteral("/s"), QStringLiteral("S"), std::nullopt, 1));
        QVERIFY(ctx().save().ok());
        m_section = std::make_unique<TaskSection>(ctx(), m_project->id());
        // Shown so that isVisible on its children can be true, which Qt reports only when every
        // ancestor is shown too.
        m_section->show();
    }
    void cleanup() { m_section.reset(); }

    void addingFromTheField() {
        QLineEdit *field = m_section->titleField();
        QCOMPARE(field->placeholderText(), QStringLiteral("新しいタスク"));
        QVERIFY(m_section->emptyLabel()->isVisible());
        QCOMPARE(m_section->emptyLabel()->text(),
                 QStringLiteral("タスクがありません。上の欄から追加できます。"));
        QVERIFY(m_section->copyAllButton()->isHidden());
        // Blanks only: nothing is added and the field keeps them.
        field->setText(QStringLiteral("  \n "));
        // Whitespace and newlines alone count as empty, so the add button is disabled and Return
        // adds nothing.
        QVERIFY(!m_section->addButton()->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("  \n "));
        QVERIFY(ctx().tasksOf(m_project).empty());
        // Surrounding whitespace is trimmed, so this padded text is stored and shown as buy milk,
        // and a successful add clears the field.
        field->setText(QStringLiteral("  buy milk \n"));
        QVERIFY(m_section->addButton()->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString());
        QCOMPARE(m_section->rows().size(), 1);
        QCOMPARE(m_section->rows()[0]->titleLabel()->text(), QStringLiteral("buy milk"));
        QVERIFY(!m_section->emptyLabel()->isVisible());
        // A pasted second line stays in the one title; its copy runs the lines together.
        m_section->titleField()->setText(QStringLiteral("first\nsecond"));
        m_section->addButton()->click();
        TaskRow *two = m_section->rows()[1];
        QCOMPARE(ctx().find<TaskItem>(two->taskID())->title(), QStringLiteral("first\nsecond"));
        two->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("firstsecond"));
        QCOMPARE(two->copyButton()->accessibleName(), QStringLiteral("「first\nsecond」をコピー"));
    }

    void tickingMovingAndTheBadge() {
        // Tasks are added through a separate ProjectTasks on the same context, not through the
        // section, yet its rows follow, so the section reacts to store changes and not only to its
        // own field.
        ProjectTasks tasks(ctx(), m_project->id());
        for (const char *t : {"A", "B", "C"})
            QVERIFY(tasks.add(QString::fromLatin1(t)));
        QList<TaskRow *> rows = m_section->rows();
        QCOMPARE(rows.size(), 3);
        // Move buttons follow position: the first row cannot go up, the last cannot go down, and a
        // middle row can do both.
        QVERIFY(!rows[0]->upButton()->isEnabled());
        QVERIFY(rows[0]->downButton()->isEnabled());
        QVERIFY(rows[1]->upButton()->isEnabled() && rows[1]->downButton()->isEnabled());
        QVERIFY(rows[2]->upButton()->isEnabled());
        QVERIFY(!rows[2]->downButton()->isEnabled());
        QCOMPARE(rows[1]->upButton()->accessibleName(), QStringLiteral("「B」を上へ"));
        QCOMPARE(rows[1]->downButton()->accessibleName(), QStringLiteral("「B」を下へ"));
        QCOMPARE(rows[1]->deleteButton()->accessibleName(), QStringLiteral("「B」を削除"));
        QCOMPARE(rows[1]->deleteButton()->toolTip(), QStringLiteral("このタスクを削除"));
        // The badge counts unfinished tasks only: three open tasks give 3, and ticking A below
        // drops the spoken count to 2.
        QCOMPARE(m_section->badge()->text(), QStringLiteral("3"));
        QCOMPARE(m_section->badge()->accessibleName(), QStringLiteral("未完了 3 件"));

        // Ticking leaves the row where it is.
        QCOMPARE(rows[0]->checkBox()->accessibleName(), QStringLiteral("完了にする"));
        rows[0]->checkBox()->click();
        QVERIFY(ctx().find<TaskItem>(rows[0]->taskID())->isDone());
        // Comparing pointers shows that the same row widget is kept after the tick, not rebuilt.
        QCOMPARE(m_section->rows()[0], rows[0]);
        QCOMPARE(rows[0]->checkBox()->accessibleName(), QStringLiteral("完了を取り消す"));
        QVERIFY(rows[0]->titleLabel()->font().strikeOut());
        QCOMPARE(m_section->badge()->accessibleName(), QStringLiteral("未完了 2 件"));

        // Moving C up swaps it with B.
        rows[2]->upButton()->click();
        QStringList order;
        for (TaskRow *r : m_section->rows())
            order << r->titleLabel()->text();
        // The copy-all text has one checklist line per row in shown order, x for a done task,
        // joined by newlines with none at the end.
        QCOMPARE(order, (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
        m_section->copyAllButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("- [x] A\n- [ ] C\n- [ ] B"));

        for (TaskRow *r : m_section->rows()) {
            if (!r->checkBox()->isChecked())
                r->checkBox()->click();
        }
        // With no unfinished task left, the badge is hidden instead of showing 0.
        QVERIFY(m_section->badge()->isHidden());

        // Deleting from the row's own button; a single row cannot move.
        m_section->rows()[2]->deleteButton()->click();
        // Deleting index 2 before index 1 keeps both indexes in range as the list shrinks; A is
        // left alone, so both its move buttons turn off.
        m_section->rows()[1]->deleteButton()->click();
        QCOMPARE(m_section->rows().size(), 1);
        QVERIFY(!m_section->rows()[0]->upButton()->isEnabled());
        QVERIFY(!m_section->rows()[0]->downButton()->isEnabled());
        // rows() already reports one row, but the deleted widgets leave the section's children
        // later, so the count is retried while events run.
        QTRY_COMPARE(m_section->findChildren<TaskRow *>().size(), 1); // the others are gone
    }

    void aFailedSaveKeepsTheTextAndAddsNoRow() {
        m_spoiler->setRootPath(QStringLiteral("/p")); // the next save breaks the unique root
        // The save failure must be logged as a critical message with this prefix; QTest fails the
        // test if it is missing and hides it if it comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^タスクの保存に失敗: ")));
        m_section->titleField()->setText(QStringLiteral("write report"));
        m_section->addButton()->click();
        QCOMPARE(m_section->titleField()->text(), QStringLiteral("write report"));
        QVERIFY(m_section->rows().isEmpty());
        QVERIFY(m_section->emptyLabel()->isVisible());
        // After the rollback the next try goes through.
        m_section->addButton()->click();
        // The field still holds the text, so the second click retries it; the test expects this
        // save to pass with the spoiler left alone, so the failed save must have discarded its
        // root change too.
        QCOMPARE(m_section->rows().size(), 1);
        QCOMPARE(m_section->titleField()->text(), QString());
    }

    void aFailedTickPutsTheBoxBack() {
        QVERIFY(ProjectTasks(ctx(), m_project->id()).add(QStringLiteral("A")));
        TaskRow *row = m_section->rows()[0];
        m_spoiler->setRootPath(QStringLiteral("/p"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^タスクの保存に失敗: ")));
        row->checkBox()->click();
        QVERIFY(!ctx().find<TaskItem>(row->taskID())->isDone());
        QVERIFY(!row->checkBox()->isChecked());
        QCOMPARE(m_section->badge()->text(), QStringLiteral("1"));
    }

    // A long list shows its first rows at once and the rest in order a slice later.
    void aLongListIsBuiltInSlices() {
        // Rows are inserted straight into the context with orders 0 to 399 and saved once, then a
        // fresh section is built over them.
        for (int i = 0; i < 400; ++i)
            ctx().insert(std::make_unique<TaskItem>(QStringLiteral("t%1").arg(i), false, i, m_project));
        QVERIFY(ctx().save().ok());
        TaskSection section(ctx(), m_project->id());
        // Only a lower bound is checked on the first slice, whose exact size the section decides;
        // the badge already counts all 400.
        QVERIFY(section.rows().size() >= 10);
        QCOMPARE(section.rows()[0]->titleLabel()->text(), QStringLiteral("t0"));
        QCOMPARE(section.badge()->text(), QStringLiteral("400"));
        // QTRY runs the event loop, which lets the remaining slices be appended until rowsBuilt
        // turns true.
        QTRY_VERIFY(section.rowsBuilt());
        const QList<TaskRow *> rows = section.rows();
        QCOMPARE(rows.size(), 400);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i]->titleLabel()->text(), QStringLiteral("t%1").arg(i));
        // Move buttons reflect the final list, not the first slice: only the 400th row lacks a
        // down move.
        QVERIFY(!rows.last()->downButton()->isEnabled());
        QVERIFY(rows[rows.size() - 2]->downButton()->isEnabled());
    }

private:
    ModelContext &ctx() { return m_container->mainContext(); }
    std::unique_ptr<ModelContainer> m_container;
    Project *m_project = nullptr;
    Project *m_spoiler = nullptr;
    std::unique_ptr<TaskSection> m_section;
};

QTEST_MAIN(TestTaskSection)
#include "tst_tasksection.moc"
