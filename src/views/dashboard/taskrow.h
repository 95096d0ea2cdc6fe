#pragma once

#include "services/workspace/taskreorder.h"
#include "views/common/roundedpanel.h"

#include <QUuid>

class QCheckBox;
class QLabel;
class QToolButton;

namespace Brindlewick {

class CopyConfirmation;
class CopyIconButton;

// One task of the task section: its check box, title, copy button and the move and delete buttons.
// It shows what it is given and reports what the user asks; the section changes the store.
class TaskRow final : public RoundedPanel {
    Q_OBJECT
public:
    TaskRow(const QUuid &taskID, CopyConfirmation &copied, QWidget *parent = nullptr);

    const QUuid &taskID() const { return m_taskID; }
    // `index` of `count` decides which move buttons are enabled.
    void setTask(const QString &title, bool isDone, qint64 index, qint64 count);
    void retranslate();

    QCheckBox *checkBox() const { return m_check; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    QToolButton *deleteButton() const { return m_delete; }
    CopyIconButton *copyButton() const { return m_copy; }
    QLabel *titleLabel() const { return m_title; }

Q_SIGNALS:
    void doneToggled(bool done);
    void moveRequested(TaskReorder::Direction direction);
    void deleteRequested();

private:
    void refreshTexts();

    QUuid m_taskID;
    QString m_titleText;
    bool m_isDone = false;
    QCheckBox *m_check = nullptr;
    QLabel *m_title = nullptr;
    CopyIconButton *m_copy = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QToolButton *m_delete = nullptr;
};

} // namespace Brindlewick
