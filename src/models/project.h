/*
 * Project holds a registered folder's path, display name, optional colour and start page, creation
 * time and sort position in ProjectValues, kept by StoredEntity as current and last-saved copies.
 * The defaulted equality compares every field, and each setter goes through assign, so writing an
 * equal value reports nothing while a new value is reported under the quoted attribute name.
 */
#pragma once

#include "models/storedentity.h"

#include <QString>

#include <optional>

namespace Brindlewick {

// The attributes of a Project, as stored.
struct ProjectValues {
    QString rootPath;
    QString displayName;
    // An empty optional and an optional holding an empty string are not equal, so setting one over
    // the other counts as a change.
    std::optional<QString> colorHex;
    std::optional<QString> startPage;
    QDateTime createdAt;
    qint64 sortOrder = 0;
    bool operator==(const ProjectValues &) const = default;
};

// A folder registered by the user.
class Project final : public StoredEntity<ProjectValues, EntityKind::Project> {
public:
    using StoredEntity::StoredEntity; // (id, values): restores a stored one
    // The constructor leaves startPage empty and stamps createdAt itself.
    Project(const QString &rootPath, const QString &displayName, const std::optional<QString> &colorHex,
            qint64 sortOrder);

    const QString &rootPath() const { return m_v.rootPath; }
    void setRootPath(const QString &v) { assign(m_v.rootPath, v, "rootPath"); }
    const QString &displayName() const { return m_v.displayName; }
    void setDisplayName(const QString &v) { assign(m_v.displayName, v, "displayName"); }
    const std::optional<QString> &colorHex() const { return m_v.colorHex; }
    void setColorHex(const std::optional<QString> &v) { assign(m_v.colorHex, v, "colorHex"); }
    const std::optional<QString> &startPage() const { return m_v.startPage; }
    void setStartPage(const std::optional<QString> &v) { assign(m_v.startPage, v, "startPage"); }
    const QDateTime &createdAt() const { return m_v.createdAt; }
    void setCreatedAt(const QDateTime &v) { assign(m_v.createdAt, v, "createdAt"); }
    qint64 sortOrder() const { return m_v.sortOrder; }
    void setSortOrder(qint64 v) { assign(m_v.sortOrder, v, "sortOrder"); }
};

} // namespace Brindlewick
