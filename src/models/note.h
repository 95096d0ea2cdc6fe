/*
 * Note keeps a title, a Markdown body, creation and update times and a pointer to its project in
 * NoteValues, which StoredEntity holds as current and last-saved copies. Each setter goes through
 * assign, which does nothing when the value is unchanged and otherwise reports the write under the
 * attribute's name.
 */
#pragma once

#include "models/storedentity.h"

#include <QString>

namespace Brindlewick {

class Project;

// The attributes of a Note, as stored.
struct NoteValues {
    QString title;
    QString body;
    QDateTime createdAt;
    QDateTime updatedAt;
    Project *project = nullptr;
    bool operator==(const NoteValues &) const = default;
};

// A Markdown memo of a project.
class Note final : public StoredEntity<NoteValues, EntityKind::Note> {
public:
    using StoredEntity::StoredEntity; // (id, values): restores a stored one
    Note(const QString &title, const QString &body, Project *project);

    const QString &title() const { return m_v.title; }
    void setTitle(const QString &v) { assign(m_v.title, v, "title"); }
    const QString &body() const { return m_v.body; }
    void setBody(const QString &v) { assign(m_v.body, v, "body"); }
    const QDateTime &createdAt() const { return m_v.createdAt; }
    void setCreatedAt(const QDateTime &v) { assign(m_v.createdAt, v, "createdAt"); }
    const QDateTime &updatedAt() const { return m_v.updatedAt; }
    // setBody does not touch updatedAt, so a caller that edits the body must set this too if the
    // time stamp should move.
    void setUpdatedAt(const QDateTime &v) { assign(m_v.updatedAt, v, "updatedAt"); }
    Project *project() const { return m_v.project; }
    void setProject(Project *v) { assign(m_v.project, v, "project"); }
};

} // namespace Brindlewick
