/*
 * Shows the project's tasks under a disclosure heading with a count badge, an add field, a
 * copy-all button and one TaskRow per task. m_tasks, built from the context and project id, does
 * the adding, toggling, moving and removing, and the section only forwards row signals to it. sync
 * rebuilds the list from m_tasks.tasks() whenever the context reports a change that touches any
 * task item or the project, and after retranslation. It reuses rows by task id, makes new rows a
 * time slice at a time, and deletes the rows it did not place.
 */
#include "views/dashboard/tasksection.h"

#include "base/localization.h"
#include "models/project.h"
#include "models/taskitem.h"
#include "persistence/modelcontext.h"
#include "services/workspace/taskcopytext.h"
#include "services/workspace/taskinput.h"
#include "views/common/copycontrols.h"
#include "views/common/countbadge.h"
#include "views/common/rowplacement.h"
#include "views/common/textstyles.h"
#include "views/dashboard/taskrow.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Brindlewick {

TaskSection::TaskSection(ModelContext &context, const QUuid &projectID, QWidget *parent)
    : DisclosureSection(parent)
    , m_context(context)
    , m_projectID(projectID)
    , m_tasks(context, projectID)
    , m_copied(new CopyConfirmation(this)) {
    setObjectName(QStringLiteral("taskSection"));
    m_badge = new CountBadge(this);
    m_badge->setObjectName(QStringLiteral("taskBadge"));
    addHeadingWidget(m_badge);

    auto *addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    m_field = new QLineEdit(body());
    m_field->setObjectName(QStringLiteral("taskTitleField"));
    m_field->setClearButtonEnabled(false);
    m_add = new QPushButton(body());
    m_add->setObjectName(QStringLiteral("taskAdd"));
    m_copyAll = new CopyIconButton(QStringLiteral("tasks:all"), std::nullopt, std::nullopt, QString(),
                                   *m_copied, body());
    m_copyAll->setObjectName(QStringLiteral("taskCopyAll"));
    addRow->addWidget(m_field, 1);
    addRow->addWidget(m_add);
    addRow->addWidget(m_copyAll);
    bodyLayout()->addLayout(addRow);
    // Shown only while the list has no tasks.
    m_empty = secondaryLabel(body(), 0.92);
    m_empty->setObjectName(QStringLiteral("taskEmpty"));
    m_empty->setContentsMargins(0, 4, 0, 4);
    bodyLayout()->addWidget(m_empty);
    m_rowsBox = new QWidget(body());
    m_rowsLayout = new QVBoxLayout(m_rowsBox);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);
    bodyLayout()->addWidget(m_rowsBox);

    connect(m_field, &QLineEdit::textChanged, this, &TaskSection::refreshAddState);
    connect(m_field, &QLineEdit::returnPressed, this, &TaskSection::submit);
    connect(m_add, &QPushButton::clicked, this, &TaskSection::submit);
    // Any task item change triggers a sync, not only changes to this project's tasks.
    connect(&m_context, &ModelContext::changed, this, [this](const ChangeSet &cs) {
        if (cs.touches(EntityKind::TaskItem) || cs.touches(m_projectID))
            sync();
    });
    // retranslate ends in sync, so the first rows are built here.
    retranslate();
    refreshAddState();
}

// False while a follow-up slice is still pending.
bool TaskSection::rowsBuilt() const {
    return !m_buildScheduled;
}

QList<TaskRow *> TaskSection::rows() const {
    return rowsIn<TaskRow>(m_rowsLayout);
}

void TaskSection::submit() {
    // An empty title adds nothing and leaves the field as it is; a failed save keeps the text.
    if (!TaskInput::sanitized(m_field->text()))
        return;
    // The field is cleared only when the add reports success.
    if (m_tasks.add(m_field->text()))
        m_field->clear();
}

void TaskSection::refreshAddState() {
    m_add->setEnabled(TaskInput::sanitized(m_field->text()).has_value());
}

void TaskSection::sync() {
    const std::vector<TaskItem *> tasks = m_tasks.tasks();
    QHash<QUuid, TaskRow *> previous;
    // After the swap, previous holds the last pass's rows; each task takes its own row out, so
    // whatever remains was not placed this time.
    previous.swap(m_rows);
    QVector<TaskCopyText::Item> items;
    items.reserve(int(tasks.size()));
    qint64 open = 0;
    const qint64 count = qint64(tasks.size());
    // The layout is refilled in the list's order; rows of tasks that stay are reused. New rows are
    // made a slice at a time, so that a long list never holds the GUI thread: the rows shown are
    // always the first ones of the list, and the rest follow on the next turns of the event loop.
    QVector<QWidget *> wanted;
    QElapsedTimer slice;
    slice.start();
    bool complete = true;
    int made = 0;
    // The open count and the copy items cover every task, even when row making stops early, so the
    // badge and the copy text always match the full list.
    for (qint64 index = 0; index < count; ++index) {
        TaskItem *task = tasks[size_t(index)];
        items.append({task->title(), task->isDone()});
        if (!task->isDone())
            ++open;
    }
    for (qint64 index = 0; index < count; ++index) {
        TaskItem *task = tasks[size_t(index)];
        const QUuid id = task->id();
        TaskRow *row = previous.take(id);
        if (!row) {
            // Making stops only after at least rowsPerSliceAtLeast new rows and once the slice
            // exceeds rowSliceNs; reused rows count toward neither.
            if (made >= rowsPerSliceAtLeast && slice.nsecsElapsed() > rowSliceNs) {
                complete = false;
                break;
            }
            beginAddingRows(m_rowsBox);
            row = new TaskRow(id, *m_copied, m_rowsBox);
            ++made;
            connect(row, &TaskRow::doneToggled, this, [this, id](bool done) {
                if (TaskItem *t = m_context.find<TaskItem>(id))
                    m_tasks.setDone(t, done);
                sync(); // a rolled-back toggle puts the box back
            });
            connect(row, &TaskRow::moveRequested, this, [this, id](TaskReorder::Direction direction) {
                // The position is looked up among the shown rows at click time, since a captured
                // index would go stale after moves; the shown rows are the first ones of the list
                // in order.
                const QList<TaskRow *> shown = rows();
                const auto it = std::find_if(shown.begin(), shown.end(),
                                             [&id](const TaskRow *r) { return r->taskID() == id; });
                if (it != shown.end())
                    m_tasks.move(qint64(it - shown.begin()), direction);
            });
            connect(row, &TaskRow::deleteRequested, this, [this, id] {
                if (TaskItem *t = m_context.find<TaskItem>(id))
                    m_tasks.remove(t);
            });
        }
        // Reused rows are updated too, so their index and move buttons follow the new order.
        row->setTask(task->title(), task->isDone(), index, count);
        wanted.append(row);
        m_rows.insert(id, row);
    }
    // The layout is given the placed rows in list order.
    placeRowsInOrder(m_rowsLayout, wanted);
    // Only one follow-up is queued; the zero-delay timer runs after pending events, and that sync
    // reuses the rows made so far and makes the next slice.
    if (!complete && !m_buildScheduled) {
        m_buildScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_buildScheduled = false;
            sync();
        });
    }
    // Later: the row whose delete button was pressed is still inside its click.
    for (TaskRow *gone : std::as_const(previous)) {
        // Hidden at once so the row disappears now, even though its deletion waits.
        gone->hide();
        gone->deleteLater();
    }
    m_rowsBox->setVisible(count > 0);
    m_empty->setVisible(count == 0);
    // Example: three tasks with one done show a badge of 2; with none open the badge gets no
    // count.
    m_badge->setCount(open > 0 ? std::optional<qint64>(open) : std::nullopt, L("未完了 %lld 件", open));
    // The copy-all value is a checklist of every task with its done state.
    m_copyAll->setValue(TaskCopyText::checklist(items));
}

void TaskSection::changeEvent(QEvent *event) {
    DisclosureSection::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TaskSection::retranslate() {
    setTitle(L("タスク"));
    m_field->setPlaceholderText(L("新しいタスク"));
    m_field->setAccessibleName(L("新しいタスク"));
    m_add->setText(L("追加"));
    m_copyAll->setHelp(L("すべてのタスクをコピー"));
    m_copyAll->setAccessibleName(L("すべてのタスクをコピー"));
    m_empty->setText(L("タスクがありません。上の欄から追加できます。"));
    // Rows update their own texts, then sync redraws the badge text in the new language.
    for (TaskRow *row : std::as_const(m_rows))
        row->retranslate();
    sync();
}

} // namespace Brindlewick
