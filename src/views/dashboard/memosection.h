#pragma once

#include "services/workspace/projectmemos.h"
#include "views/common/disclosuresection.h"

#include <QHash>
#include <QUuid>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Brindlewick {

class CopyConfirmation;
class CountBadge;
class MemoEditor;
class MemoRow;
class ModelContext;
class RelativeActivityClock;

// The dashboard's Markdown memos of one project, newest first: one memo at a time opens in an
// editor with a preview; every keystroke is saved with its time (ProjectMemos). The fonts follow
// the body and monospace font preferences, read again whenever the window becomes active. GUI
// thread.
class MemoSection final : public DisclosureSection {
    Q_OBJECT
public:
    MemoSection(ModelContext &context, const QUuid &projectID, RelativeActivityClock &clock,
                QWidget *parent = nullptr);

    QPushButton *addButton() const { return m_add; }
    CountBadge *badge() const { return m_badge; }
    QLabel *emptyLabel() const { return m_empty; }
    // The open memo's editor, none while every memo is closed.
    MemoEditor *editor() const { return m_editor; }
    // The closed rows in their shown order: the first ones of the list while the rest are being
    // built.
    QList<MemoRow *> rows() const;
    // Whether every memo has its row.
    bool rowsBuilt() const;
    std::optional<QUuid> selectedNoteID() const { return m_selected; }
    bool isPreview() const { return m_isPreview; }

    void addMemo();
    void open(const QUuid &noteID);
    void close();
    // Reads the font preferences again and applies them where they changed.
    void refreshFonts();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void retranslate();
    void sync();
    void refreshEditor();
    void keepTypedText();
    void deleteMemo(const QUuid &noteID);

    ModelContext &m_context;
    QUuid m_projectID;
    ProjectMemos m_memos;
    CopyConfirmation *m_copied = nullptr;
    CountBadge *m_badge = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_rowsBox = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QHash<QUuid, MemoRow *> m_rows;
    bool m_buildScheduled = false;
    MemoEditor *m_editor = nullptr;
    std::optional<QUuid> m_selected;
    bool m_isPreview = false;
    QFont m_bodyFont;
};

} // namespace Brindlewick
