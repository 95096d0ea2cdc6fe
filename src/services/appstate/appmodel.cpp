/*
 * Holds the app-wide in-memory state and turns attention events into desktop notifications. Each
 * setter returns early when nothing changes, so its signal fires only on a real change.
 * cardStatusChanged carries a session id so a single card can refresh. notifyAttention skips the
 * session in front, then builds its texts with the static helpers. These strip control characters,
 * trim, and cut to a grapheme count before anything reaches the notifier.
 */
#include "services/appstate/appmodel.h"

#include "base/localization.h"
#include "base/textsanitizing.h"

namespace Brindlewick {

AppModel::AppModel(std::unique_ptr<CardNotifying> notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(std::move(notifier)) {}

AppModel::~AppModel() = default;

void AppModel::setSelection(const std::optional<SidebarItem> &selection) {
    if (selection == m_selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

void AppModel::setFrontmostSessionID(const std::optional<QUuid> &id) {
    if (id == m_frontmostSessionID)
        return;
    m_frontmostSessionID = id;
    // A session the user brought forward needs no notification any more.
    if (id && m_notifier)
        m_notifier->withdraw(*id);
    Q_EMIT frontmostSessionIDChanged();
}

// A window that closes after another came forward leaves the newer front session alone.
void AppModel::clearFrontmost(const QUuid &id) {
    if (m_frontmostSessionID == id)
        setFrontmostSessionID(std::nullopt);
}

void AppModel::logHook(const QString &card, SessionColumn column, bool applied, const QDateTime &at,
                       const std::optional<QString> &eventName, const std::optional<QString> &sessionTitle) {
    // Newest first; once the log holds 200 entries, adding one drops the oldest.
    m_hookLog.prepend(HookLogEntry{QUuid::createUuid(), at, card, column, applied, eventName, sessionTitle});
    if (m_hookLog.size() > hookLogLimit)
        m_hookLog.resize(hookLogLimit);
    Q_EMIT hookLogChanged();
}

std::optional<CardMove> AppModel::lastMove(const QUuid &sessionID) const {
    const auto it = m_lastMoves.constFind(sessionID);
    if (it == m_lastMoves.constEnd())
        return std::nullopt;
    return *it;
}

void AppModel::recordMove(const QUuid &sessionID, const QString &cause, const QDateTime &at) {
    const CardMove move{cause, at};
    // Recording the same cause and time again emits nothing.
    if (m_lastMoves.value(sessionID) == move)
        return;
    m_lastMoves.insert(sessionID, move);
    Q_EMIT cardStatusChanged(sessionID);
}

void AppModel::setHooksMissing(const QUuid &sessionID, bool missing) {
    // Setting a flag the set already reflects emits nothing.
    if (missing == m_hooksMissing.contains(sessionID))
        return;
    if (missing)
        m_hooksMissing.insert(sessionID);
    else
        m_hooksMissing.remove(sessionID);
    Q_EMIT cardStatusChanged(sessionID);
}

void AppModel::setAttentionQueueCurrent(const std::optional<QUuid> &sessionID) {
    if (sessionID == m_attentionQueueCurrent)
        return;
    // Both the old and the new card are signalled so the mark moves; going from A to none signals
    // A only.
    const std::optional<QUuid> previous = m_attentionQueueCurrent;
    m_attentionQueueCurrent = sessionID;
    if (previous)
        Q_EMIT cardStatusChanged(*previous);
    if (sessionID)
        Q_EMIT cardStatusChanged(*sessionID);
}

QString AppModel::notificationTitle(const std::optional<QString> &projectName,
                                    const std::optional<QString> &eventName) {
    // Only a "Stop" event gets the reply header; any other name or no name gets the attention
    // header.
    const QString header =
        eventName && *eventName == QLatin1String("Stop") ? L("応答が届きました") : L("対応が必要");
    if (!projectName)
        return header;
    // The project name is cleaned and cut to 120 graphemes; a name that cleans to nothing is left
    // out rather than leaving " — " before the header.
    const QString project = Text::graphemePrefix(
        Text::trimHorizontalSpace(Text::removeControls(*projectName, Text::Keep::Nothing)), 120);
    if (project.isEmpty())
        return header;
    return project + QStringLiteral(" — ") + header;
}

std::optional<QString> AppModel::replyBody(const std::optional<QString> &responseText) {
    if (!responseText)
        return std::nullopt;
    // Line breaks survive inside the reply but not at its ends.
    const QString body = Text::graphemePrefix(
        Text::trimSpaceAndLineBreaks(Text::removeControls(*responseText, Text::Keep::LineBreaks)), 200);
    if (body.isEmpty())
        return std::nullopt;
    return body;
}

QString AppModel::notificationBody(const QString &title, const std::optional<QString> &responseText) {
    if (const std::optional<QString> reply = replyBody(responseText))
        return *reply;
    const QString fromTitle = Text::graphemePrefix(
        Text::trimHorizontalSpace(Text::removeControls(title, Text::Keep::Nothing)), 120);
    // Used only when there is no reply text, so the title stands in as the body.
    return fromTitle.isEmpty() ? L("セッションが入力を待っています。") : fromTitle;
}

QString AppModel::notificationSessionTitle(const QString &title) {
    const QString cleaned = Text::graphemePrefix(
        Text::trimHorizontalSpace(Text::removeControls(title, Text::Keep::Nothing)), 120);
    return cleaned.isEmpty() ? L("セッション") : cleaned;
}

void AppModel::notifyAttention(const QUuid &sessionID, const std::optional<QString> &projectName,
                               const QString &title, const std::optional<QString> &eventName,
                               const std::optional<QString> &responseText) {
    // No notification is posted for the session the user is already looking at, and none without a
    // notifier.
    if (m_frontmostSessionID == sessionID)
        return;
    if (!m_notifier)
        return;
    // The same heading serves both forms; only the body differs.
    const QString heading = notificationTitle(projectName, eventName);
    // With several sessions in one project the reply alone does not say which one answered; a body
    // made of the title already names it.
    if (const std::optional<QString> reply = replyBody(responseText))
        m_notifier->postReply(heading, notificationSessionTitle(title), *reply, sessionID);
    else
        m_notifier->post(heading, notificationBody(title, std::nullopt), sessionID);
}

} // namespace Brindlewick
