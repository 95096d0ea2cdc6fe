/*
 * Keeps a project's memos in the store through the shared ModelContext. Every call looks the
 * project up again by its ID, so a deleted project yields an empty list or a null result. Every
 * change is saved at once. The injected clock stamps edits.
 */
#include "services/workspace/projectmemos.h"

#include "base/localization.h"
#include "base/logging.h"
#include "models/entity.h"
#include "models/note.h"
#include "models/project.h"
#include "persistence/modelcontext.h"

#include <algorithm>

namespace Brindlewick {

ProjectMemos::ProjectMemos(ModelContext &context, const QUuid &projectID, Clock clock)
    : m_context(context)
    , m_projectID(projectID)
    , m_clock(clock ? std::move(clock) : Clock([] { return storeNow(); })) {}

std::vector<Note *> ProjectMemos::memos() const {
    const Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return {};
    std::vector<Note *> list = m_context.notesOf(project);
    // A stable sort keeps the context's own order for memos created at the same instant.
    std::stable_sort(list.begin(), list.end(),
                     [](const Note *a, const Note *b) { return a->createdAt() > b->createdAt(); });
    return list;
}

Note *ProjectMemos::add() {
    Project *project = m_context.find<Project>(m_projectID);
    if (!project)
        return nullptr;
    // The note enters the context before the save; when the save fails it is rolled back and null
    // is returned, so the caller never gets that pointer.
    Note *note = m_context.insert(std::make_unique<Note>(QString(), QString(), project));
    if (const auto saved = m_context.save(); !saved) {
        m_context.rollback();
        qCCritical(lcMemoSection, "メモの作成に失敗: %s", qUtf8Printable(saved.error().description));
        return nullptr;
    }
    return note;
}

bool ProjectMemos::setTitle(Note *note, const QString &title) {
    note->setTitle(title);
    // Only updatedAt moves; createdAt, the sort key of memos(), stays, so an edited memo keeps its
    // place in the list.
    note->setUpdatedAt(m_clock());
    return saveEdit();
}

bool ProjectMemos::setBody(Note *note, const QString &body) {
    note->setBody(body);
    note->setUpdatedAt(m_clock());
    return saveEdit();
}

bool ProjectMemos::saveEdit() {
    // No rollback: the text stays in the context and goes out with the next save that succeeds.
    if (const auto saved = m_context.save(); !saved) {
        qCCritical(lcMemoSection, "メモの保存に失敗: %s", qUtf8Printable(saved.error().description));
        return false;
    }
    return true;
}

bool ProjectMemos::remove(Note *note) {
    m_context.remove(note);
    if (const auto saved = m_context.save(); !saved) {
        // After a failed save the rollback undoes the removal in the context, and false is
        // returned.
        m_context.rollback();
        qCCritical(lcMemoSection, "メモの削除に失敗: %s", qUtf8Printable(saved.error().description));
        return false;
    }
    return true;
}

QString ProjectMemos::displayTitle(const Note *note) {
    // Only an empty title falls back; a title of spaces is shown as it is.
    return note->title().isEmpty() ? L("無題のメモ") : note->title();
}

} // namespace Brindlewick
