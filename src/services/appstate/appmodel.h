#pragma once

#include "models/sessioncolumn.h"
#include "services/appstate/cardnotifying.h"
#include "services/appstate/sidebaritem.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

#include <memory>
#include <optional>

namespace Brindlewick {

// One received hook event, as the hook log shows it.
struct HookLogEntry {
    QUuid id;
    QDateTime at;
    QString card; // exactly as received
    SessionColumn column = SessionColumn::working;
    bool applied = false;
    std::optional<QString> eventName;    // "hook_event_name" of the payload, when it had one
    std::optional<QString> sessionTitle; // the title of the session the card named, when there was one
    bool operator==(const HookLogEntry &) const = default;
};

// What last moved a card to its column, and when: a hook event's name, a drag, or one of the
// application's own rules. Kept for this run only.
struct CardMove {
    QString cause;
    QDateTime at;
    bool operator==(const CardMove &) const = default;
};

// Decides when a hook event deserves a notification: a move into attention from elsewhere.
struct CardNotificationPolicy {
    static bool shouldNotify(SessionColumn previous, SessionColumn next) {
        return next == SessionColumn::attention && previous != SessionColumn::attention;
    }
};

// The one application-wide, in-memory state: the sidebar selection, the session window in front,
// the log of recent hook events and the attention notifications. GUI thread only; never stored.
class AppModel final : public QObject {
    Q_OBJECT
public:
    static constexpr int hookLogLimit = 200;

    explicit AppModel(std::unique_ptr<CardNotifying> notifier, QObject *parent = nullptr);
    ~AppModel() override;

    std::optional<SidebarItem> selection() const { return m_selection; }
    void setSelection(const std::optional<SidebarItem> &selection);

    std::optional<QUuid> frontmostSessionID() const { return m_frontmostSessionID; }
    void setFrontmostSessionID(const std::optional<QUuid> &id);
    // Clears the front session only while it is still `id`.
    void clearFrontmost(const QUuid &id);

    const QVector<HookLogEntry> &hookLog() const { return m_hookLog; }
    void logHook(const QString &card, SessionColumn column, bool applied, const QDateTime &at,
                 const std::optional<QString> &eventName = std::nullopt,
                 const std::optional<QString> &sessionTitle = std::nullopt);

    // Why each card is in its column (see CardMove). The causes that are not an event's name.
    static QString dragCause() { return QStringLiteral("drag"); }
    static QString processEndedCause() { return QStringLiteral("exit"); }
    static QString launchCause() { return QStringLiteral("launch"); }
    std::optional<CardMove> lastMove(const QUuid &sessionID) const;
    void recordMove(const QUuid &sessionID, const QString &cause, const QDateTime &at);

    // Running sessions whose hooks have not arrived although the user has submitted a prompt.
    bool hooksMissing(const QUuid &sessionID) const { return m_hooksMissing.contains(sessionID); }
    void setHooksMissing(const QUuid &sessionID, bool missing);

    // The attention card the attention queue brought forward last; the board marks it.
    std::optional<QUuid> attentionQueueCurrent() const { return m_attentionQueueCurrent; }
    void setAttentionQueueCurrent(const std::optional<QUuid> &sessionID);

    void notifyAttention(const QUuid &sessionID, const std::optional<QString> &projectName,
                         const QString &title, const std::optional<QString> &eventName,
                         const std::optional<QString> &responseText);

    // The texts a notification would show; exposed for the rule's own tests.
    static QString notificationTitle(const std::optional<QString> &projectName,
                                     const std::optional<QString> &eventName);
    static QString notificationBody(const QString &title, const std::optional<QString> &responseText);
    // The reply as a body: controls but line breaks removed, trimmed, at most 200 characters; none
    // when nothing is left.
    static std::optional<QString> replyBody(const std::optional<QString> &responseText);
    // The session's title as it leads a reply: controls and line breaks removed, at most 120
    // characters, "セッション" when nothing is left.
    static QString notificationSessionTitle(const QString &title);

Q_SIGNALS:
    void selectionChanged();
    void frontmostSessionIDChanged();
    void hookLogChanged();
    // A card's cause of its last move, its missing-hooks hint or the queue's mark changed.
    void cardStatusChanged(const QUuid &sessionID);

private:
    std::optional<SidebarItem> m_selection = SidebarItem::board();
    std::optional<QUuid> m_frontmostSessionID;
    std::unique_ptr<CardNotifying> m_notifier;
    QVector<HookLogEntry> m_hookLog;
    QHash<QUuid, CardMove> m_lastMoves;
    QSet<QUuid> m_hooksMissing;
    std::optional<QUuid> m_attentionQueueCurrent;
};

} // namespace Brindlewick
