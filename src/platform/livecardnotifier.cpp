/*
 * Keeps one attention notification per session on the freedesktop notification server, tracking
 * the server's ids in both directions so that a newer post replaces the old one, a withdraw closes
 * it and a click leads back to the session. Each Notify call is asynchronous. While one is pending
 * for a session, a later post is queued (only the newest is kept) and a withdraw is noted; both
 * are acted on when the reply brings the id. The constructor subscribes to the server's action and
 * close signals and reads its capabilities, which decide whether reply bodies use markup.
 */
#include "platform/livecardnotifier.h"

#include "base/appidentity.h"
#include "base/localization.h"
#include "base/logging.h"
#include "models/uuidtext.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <utility>

namespace Brindlewick {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

LiveCardNotifier::LiveCardNotifier(std::optional<QString> applicationIdentifier, QObject *parent)
    : QObject(parent)
    , m_applicationIdentifier(std::move(applicationIdentifier))
    , m_bus(QDBusConnection::sessionBus()) {
    // With no identifier or no bus, nothing is subscribed and capabilities are never read:
    // capabilitiesKnown is not emitted and bodies stay plain.
    if (!m_applicationIdentifier || !m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    readCapabilities();
}

void LiveCardNotifier::readCapabilities() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    // A failed GetCapabilities keeps plain bodies but still emits capabilitiesKnown, so code
    // waiting for it is not left hanging.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<QStringList> reply = *w;
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        Q_EMIT capabilitiesKnown();
    });
}

// With markup, title "A<b" and reply "x & y" give "<b>A&lt;b</b>\nx &amp; y".
QString LiveCardNotifier::replyBody(const QString &sessionTitle, const QString &reply, bool bodyMarkup) {
    if (!bodyMarkup)
        return plainReplyBody(sessionTitle, reply);
    // The markup is a small subset of HTML: the texts themselves must not be read as tags.
    return QStringLiteral("<b>") + sessionTitle.toHtmlEscaped() + QStringLiteral("</b>\n") +
           reply.toHtmlEscaped();
}

void LiveCardNotifier::postReply(const QString &title, const QString &sessionTitle, const QString &reply,
                                 const QUuid &sessionID) {
    // Uses the markup choice known at this moment; a reply posted before the capabilities arrive
    // is plain.
    post(title, replyBody(sessionTitle, reply, m_bodyMarkup), sessionID);
}

LiveCardNotifier::~LiveCardNotifier() = default;

QString LiveCardNotifier::requestIdentifier(const QUuid &sessionID) {
    return QStringLiteral("card-attention-") + uuidText(sessionID);
}

void LiveCardNotifier::requestAuthorization() {
    if (!m_applicationIdentifier) {
        qCInfo(lcApp, "notifications skipped: no bundle identifier (running as a bare executable)");
        return;
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetServerInformation"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<QString, QString, QString, QString> reply = *w;
        if (reply.isError()) {
            reportUnavailable(reply.error().message());
            return;
        }
        qCInfo(lcApp, "notification authorization granted=%d (server %s %s)", 1,
               qUtf8Printable(reply.argumentAt<0>()), qUtf8Printable(reply.argumentAt<2>()));
    });
}

void LiveCardNotifier::post(const QString &title, const QString &body, const QUuid &sessionID) {
    if (!m_applicationIdentifier)
        return;
    // At most one Notify per session is in flight. A second post while it waits overwrites any
    // queued one, so only the newest text follows the reply.
    if (m_inFlight.value(sessionID)) {
        // The id to replace is not known yet: send the newest text once it is.
        m_queued.insert(sessionID, Pending{title, body});
        return;
    }
    m_withdrawOnReply.remove(sessionID);
    send(sessionID, title, body);
}

void LiveCardNotifier::send(const QUuid &sessionID, const QString &title, const QString &body) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), *m_applicationIdentifier);
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    const QStringList actions{QStringLiteral("default"), L("開く"), QStringLiteral("show"),
                              LFor("notification action", "表示")};
    // replaces_id is the session's last id, or 0 for a new notification; -1 leaves the expiry to
    // the server. Actions are key and label pairs, and "default" and "show" are the keys
    // onActionInvoked accepts.
    call << QStringLiteral("Brindlewick") << m_lastID.value(sessionID, 0u) << *m_applicationIdentifier
         << title << body << actions << hints << qint32(-1);
    // Set before the call, so every post until the reply is queued.
    m_inFlight.insert(sessionID, true);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, sessionID](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_inFlight.remove(sessionID);
        QDBusPendingReply<uint> reply = *w;
        if (!reply.isError()) {
            const uint id = reply.value();
            const uint previous = m_lastID.value(sessionID, 0u);
            // If the server answers with a new id instead of replacing (previous 7, answer 9), the
            // reverse entry for 7 is dropped. An equal id keeps its single entry.
            if (previous != 0 && previous != id)
                m_sessionOf.remove(previous);
            m_lastID.insert(sessionID, id);
            m_sessionOf.insert(id, sessionID);
            Q_EMIT posted(sessionID, id);
            // A withdraw arrived during the call: the notification is closed as soon as its id is
            // known, and the session forgets that id.
            if (m_withdrawOnReply.remove(sessionID)) {
                m_lastID.remove(sessionID);
                close(id);
            }
        } else {
            m_withdrawOnReply.remove(sessionID);
            reportUnavailable(reply.error().message());
        }
        // The queued text is sent after success and after failure alike. The new call marks the
        // session in flight again, so posts made meanwhile keep queuing.
        if (m_queued.contains(sessionID)) {
            const Pending next = m_queued.take(sessionID);
            send(sessionID, next.title, next.body);
        }
    });
}

void LiveCardNotifier::reportUnavailable(const QString &why) {
    // std::exchange returns the earlier flag, so only the first failure is logged.
    if (std::exchange(m_unavailableReported, true))
        return;
    qCCritical(lcApp, "notification authorization failed: %s", qUtf8Printable(why));
}

void LiveCardNotifier::withdraw(const QUuid &sessionID) {
    if (!m_applicationIdentifier)
        return;
    // A post still waiting for its id would show it again: drop that too.
    m_queued.remove(sessionID);
    // A pending Notify is closed by its reply; an id already known is closed now.
    if (m_inFlight.value(sessionID))
        m_withdrawOnReply.insert(sessionID); // its id is not known yet
    if (const uint id = m_lastID.take(sessionID); id != 0)
        close(id);
}

void LiveCardNotifier::close(uint id) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << id;
    // The reply is not watched.
    m_bus.asyncCall(call, 5000);
}

void LiveCardNotifier::onActionInvoked(uint id, const QString &actionKey) {
    if (actionKey != QLatin1String("default") && actionKey != QLatin1String("show"))
        return;
    // Only ids posted here are in m_sessionOf; ids of other applications fall through.
    const auto it = m_sessionOf.constFind(id);
    if (it == m_sessionOf.constEnd())
        return; // another application's notification
    Q_EMIT activated(uuidText(it.value()));
}

void LiveCardNotifier::onNotificationClosed(uint id, uint reason) {
    Q_UNUSED(reason)
    const auto it = m_sessionOf.find(id);
    if (it == m_sessionOf.end())
        return;
    // Keep the session → id entry only while that notification is still shown.
    if (m_lastID.value(it.value()) == id)
        m_lastID.remove(it.value());
    // The click may arrive after the close; keep the reverse entry so it still finds its session.
}

} // namespace Brindlewick
