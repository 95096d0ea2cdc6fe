/*
 * Serves the fake portal's object on a D-Bus bus: ReadOne and Read answer the single known
 * appearance key with the stored value, and fail sends D-Bus errors. fail reopens the connection
 * by the name publish stored, so publish must run before any call that can fail.
 */
#include "support/fakesettingsportal.h"

namespace BrindlewickTest {

bool FakeSettingsPortal::publish(QDBusConnection bus) {
    m_busName = bus.name();
    return bus.registerObject(QString::fromLatin1(path), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus.registerService(QString::fromLatin1(service));
}

// Stores the value before emitting, so a client that reads again on SettingChanged gets the new
// one; setValue changes it without a signal.
void FakeSettingsPortal::change(quint32 value) {
    m_value = value;
    Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                          QDBusVariant(QVariant::fromValue(value)));
}

QDBusVariant FakeSettingsPortal::ReadOne(const QString &nameSpace, const QString &key,
                                         const QDBusMessage &message) {
    if (!m_hasReadOne) {
        fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
        return {};
    }
    if (!known(nameSpace, key)) {
        fail(message, QStringLiteral("org.freedesktop.portal.Error.NotFound"));
        return {};
    }
    return QDBusVariant(QVariant::fromValue(m_value));
}

QDBusVariant FakeSettingsPortal::Read(const QString &nameSpace, const QString &key,
                                      const QDBusMessage &message) {
    if (!known(nameSpace, key)) {
        fail(message, QStringLiteral("org.freedesktop.portal.Error.NotFound"));
        return {};
    }
    // Read wraps the value in a second variant, so a client must unwrap twice to reach the number.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(m_value))));
}

bool FakeSettingsPortal::known(const QString &nameSpace, const QString &key) {
    return nameSpace == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme");
}

// With a delayed reply, the slot's return value is not sent, so the error sent here is the
// client's only reply.
void FakeSettingsPortal::fail(const QDBusMessage &message, const QString &error) {
    message.setDelayedReply(true);
    QDBusConnection(m_busName).send(
        message.createErrorReply(error, QStringLiteral("refused by the fake portal")));
}

} // namespace BrindlewickTest
