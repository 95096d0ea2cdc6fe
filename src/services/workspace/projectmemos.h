#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <functional>
#include <vector>

namespace Brindlewick {

class ModelContext;
class Note;

// A project's memos in the store: the list newest first, adding, editing and deleting. Every
// change is saved at once and a failure is logged under "MemoSection"; adding and deleting roll
// the context back on failure, an edit stays in the context until a later save succeeds (so no
// keystroke is lost). GUI thread (the store's main context).
class ProjectMemos final {
public:
    using Clock = std::function<QDateTime()>;
    ProjectMemos(ModelContext &context, const QUuid &projectID, Clock clock = {});

    // By `createdAt`, newest first; editing does not move a memo. Empty when the project is gone.
    std::vector<Note *> memos() const;
    // A new memo with an empty title and body, or none when the project is gone or the save failed.
    Note *add();
    bool setTitle(Note *note, const QString &title);
    bool setBody(Note *note, const QString &body);
    bool remove(Note *note);

    // The title shown for a memo: its own, or "無題のメモ" when it is empty.
    static QString displayTitle(const Note *note);

private:
    bool saveEdit();

    ModelContext &m_context;
    QUuid m_projectID;
    Clock m_clock;
};

} // namespace Brindlewick
