#pragma once

#include "services/workspace/projecttasks.h"
#include "views/common/disclosuresection.h"

#include <QHash>
#include <QUuid>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Brindlewick {

class CopyConfirmation;
class CopyIconButton;
class CountBadge;
class ModelContext;
class TaskRow;
struct ChangeSet;

// The dashboard's task list of one project: add, tick, move, delete, copy one title or the whole
// list as a Markdown checklist. Every change is saved at once (ProjectTasks); the rows follow the
// store. GUI thread.
class TaskSection final : public DisclosureSection {
    Q_OBJECT
public:
    TaskSection(ModelContext &context, const QUuid &projectID, QWidget *parent = nullptr);

    QLineEdit *titleField() const { return m_field; }
    QPushButton *addButton() const { return m_add; }
    CopyIconButton *copyAllButton() const { return m_copyAll; }
    CountBadge *badge() const { return m_badge; }
    QLabel *emptyLabel() const { return m_empty; }
    // The rows in their shown order: the first ones of the list while the rest are being built.
    QList<TaskRow *> rows() const;
    // Whether every task has its row.
    bool rowsBuilt() const;
    // Adds the typed task; the field is cleared only when it was saved.
    void submit();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void sync();
    void refreshAddState();

    ModelContext &m_context;
    QUuid m_projectID;
    ProjectTasks m_tasks;
    CopyConfirmation *m_copied = nullptr;
    CountBadge *m_badge = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_add = nullptr;
    CopyIconButton *m_copyAll = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_rowsBox = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QHash<QUuid, TaskRow *> m_rows;
    bool m_buildScheduled = false;
};

} // namespace Brindlewick
