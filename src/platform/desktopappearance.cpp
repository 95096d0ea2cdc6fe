/*
 * Follows the desktop's colour-scheme setting over D-Bus. start subscribes to SettingChanged and
 * sends an asynchronous ReadOne call. If the portal lacks that method the call is repeated as
 * Read, and any other error or an answer ends in settle. Both the reply and the change signal pass
 * the number through unwrapped and then takePortalValue, which emits preferenceChanged only when
 * the mapped preference differs. m_settled makes settled fire at most once, however many replies
 * or failures arrive.
 */
#include "platform/desktopappearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>

#include <optional>

namespace Brindlewick {

namespace {

// Not one of the logged subsystems the rest shares: only this adapter reports here.
Q_LOGGING_CATEGORY(lcAppearance, "io.brindlewick.Brindlewick.Appearance", QtInfoMsg)

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read (version 1 of the interface) wraps the value in one more variant than ReadOne; either way
// the innermost value is the setting.
std::optional<quint32> unwrapped(QVariant value) {
    // A loop rather than one unwrap, so the doubly wrapped value from Read and the singly wrapped
    // one from ReadOne both reach the inner number.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    // A value that is not a number gives no result instead of being read as 0.
    const uint number = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return quint32(number);
}

} // namespace

DesktopAppearance::DesktopAppearance(QDBusConnection bus, QString service, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_service(std::move(service)) {}

DesktopAppearance::~DesktopAppearance() = default;

void DesktopAppearance::start() {
    if (!m_bus.isConnected()) {
        qCDebug(lcAppearance, "no session bus: the platform palette is used");
        // Without a bus, settled is still emitted so anything waiting for it goes on, and the
        // preference keeps its default.
        settle();
        return;
    }
    // The subscription is made before the read is sent, so a change reported after the request
    // goes out is also caught.
    m_bus.connect(m_service, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(QStringLiteral("ReadOne"));
}

void DesktopAppearance::read(const QString &method) {
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, method);
    call << kNamespace << kKey;
    // The 5000 ms timeout bounds the wait; a timeout comes back as an error reply and settles like
    // any other failure.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    // method is captured by value so the handler knows which of the two calls answered.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher *w) {
        // deleteLater rather than delete, because the watcher is still emitting this signal.
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // Portals before version 2 of the interface have only Read.
            if (method == QLatin1String("ReadOne") &&
                reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
                // The fallback's reply comes back through this same handler with method set to
                // Read, so it is tried only once.
                read(QStringLiteral("Read"));
                return;
            }
            qCDebug(lcAppearance,
                    "no colour scheme from the settings portal (%s): the platform palette is used",
                    qUtf8Printable(reply.errorName()));
            settle();
            return;
        }
        // An empty argument list or a value that is not a number is logged and ignored, and still
        // settles.
        if (const auto value =
                reply.arguments().isEmpty() ? std::nullopt : unwrapped(reply.arguments().first()))
            takePortalValue(*value);
        else
            qCDebug(lcAppearance, "the settings portal's colour scheme is not a number: ignored");
        settle();
    });
}

void DesktopAppearance::settle() {
    if (m_settled)
        return;
    m_settled = true;
    Q_EMIT settled();
}

void DesktopAppearance::onSettingChanged(const QString &nameSpace, const QString &key,
                                         const QDBusVariant &value) {
    // The signal reports every setting the portal changes; only the colour-scheme key is taken.
    if (nameSpace != kNamespace || key != kKey)
        return;
    // A value that is not a number is ignored here without logging.
    if (const auto number = unwrapped(value.variant()))
        takePortalValue(*number);
}

void DesktopAppearance::takePortalValue(quint32 value) {
    const ColorScheme::Preference preference = ColorScheme::fromPortalValue(value);
    // An unchanged preference does not emit again, so a read reply matching an earlier change
    // signal stays quiet.
    if (preference == m_preference)
        return;
    m_preference = preference;
    qCInfo(lcAppearance, "the desktop's colour scheme preference is now %u", value);
    Q_EMIT preferenceChanged(preference);
}

} // namespace Brindlewick
