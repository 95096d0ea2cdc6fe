/*
 * Session describes one Claude Code session: its title, its board column as raw text, its working
 * folder, three launch flags, its creation time and sort position, the latest activity, prompt,
 * response and Claude session id, and its project. The values live in SessionValues, which
 * StoredEntity keeps as current and last-saved copies, and each setter goes through assign, which
 * reports a write under its attribute name only when the value changes.
 */
#pragma once

#include "models/sessioncolumn.h"
#include "models/storedentity.h"

#include <QString>

#include <optional>

namespace Brindlewick {

class Project;

// The attributes of a Session, as stored.
struct SessionValues {
    QString title;
    // The column is stored as free text rather than as the enum, so text from the store that names
    // no known column survives a load and save unchanged, while column() reads it as working.
    QString columnRaw;
    QString workingDirectory;
    bool isWorktree = false;
    bool skipPermissions = false;
    bool remoteControl = false;
    QDateTime createdAt;
    qint64 sortOrder = 0;
    // The new-session constructor leaves these four optionals empty, and clearing one back to
    // nullopt counts as a change like any other write.
    std::optional<QDateTime> lastActivityAt;
    std::optional<QString> lastPrompt;
    std::optional<QString> lastResponse;
    std::optional<QString> claudeSessionID;
    // A non-owning pointer to another entity. assign compares it by address, so pointing at a
    // different Project with equal values still counts as a change.
    Project *project = nullptr;
    bool operator==(const SessionValues &) const = default;
};

// One Claude Code session, shown as a card on the board.
class Session final : public StoredEntity<SessionValues, EntityKind::Session> {
public:
    using StoredEntity::StoredEntity; // (id, values): restores a stored one
    // A new session starts in the working column; the project is assigned last.
    Session(const QString &title, const QString &workingDirectory, bool isWorktree, bool skipPermissions,
            bool remoteControl, qint64 sortOrder, Project *project);

    const QString &title() const { return m_v.title; }
    void setTitle(const QString &v) { assign(m_v.title, v, "title"); }
    const QString &columnRaw() const { return m_v.columnRaw; }
    // setColumnRaw accepts any text and only column() maps it, so writing "Idle" with a capital
    // letter stores that text but reads back as working.
    void setColumnRaw(const QString &v) { assign(m_v.columnRaw, v, "columnRaw"); }
    // Read only: unknown or empty raw text reads as working.
    SessionColumn column() const { return sessionColumnReading(m_v.columnRaw); }
    const QString &workingDirectory() const { return m_v.workingDirectory; }
    void setWorkingDirectory(const QString &v) { assign(m_v.workingDirectory, v, "workingDirectory"); }
    bool isWorktree() const { return m_v.isWorktree; }
    void setIsWorktree(bool v) { assign(m_v.isWorktree, v, "isWorktree"); }
    bool skipPermissions() const { return m_v.skipPermissions; }
    void setSkipPermissions(bool v) { assign(m_v.skipPermissions, v, "skipPermissions"); }
    bool remoteControl() const { return m_v.remoteControl; }
    void setRemoteControl(bool v) { assign(m_v.remoteControl, v, "remoteControl"); }
    const QDateTime &createdAt() const { return m_v.createdAt; }
    void setCreatedAt(const QDateTime &v) { assign(m_v.createdAt, v, "createdAt"); }
    qint64 sortOrder() const { return m_v.sortOrder; }
    void setSortOrder(qint64 v) { assign(m_v.sortOrder, v, "sortOrder"); }
    const std::optional<QDateTime> &lastActivityAt() const { return m_v.lastActivityAt; }
    void setLastActivityAt(const std::optional<QDateTime> &v) {
        assign(m_v.lastActivityAt, v, "lastActivityAt");
    }
    const std::optional<QString> &lastPrompt() const { return m_v.lastPrompt; }
    void setLastPrompt(const std::optional<QString> &v) { assign(m_v.lastPrompt, v, "lastPrompt"); }
    const std::optional<QString> &lastResponse() const { return m_v.lastResponse; }
    void setLastResponse(const std::optional<QString> &v) { assign(m_v.lastResponse, v, "lastResponse"); }
    const std::optional<QString> &claudeSessionID() const { return m_v.claudeSessionID; }
    void setClaudeSessionID(const std::optional<QString> &v) {
        assign(m_v.claudeSessionID, v, "claudeSessionID");
    }
    Project *project() const { return m_v.project; }
    void setProject(Project *v) { assign(m_v.project, v, "project"); }
};

} // namespace Brindlewick
