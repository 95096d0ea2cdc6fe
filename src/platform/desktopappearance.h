#pragma once

#include "services/appstate/colorscheme.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusVariant;

namespace Brindlewick {

// The desktop's light or dark preference, read from the settings portal
// (org.freedesktop.portal.Settings, "color-scheme" of "org.freedesktop.appearance") and followed
// live through its SettingChanged signal. Every call is asynchronous, so a slow or missing portal
// never holds up start-up; without a portal the preference stays "no preference" and that is
// logged once at debug level. GUI thread.
class DesktopAppearance final : public QObject {
    Q_OBJECT
public:
    static constexpr const char *portalService = "org.freedesktop.portal.Desktop";

    // `service` is the bus name of the portal; tests give the name of their own stand-in.
    explicit DesktopAppearance(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QString service = QString::fromLatin1(portalService),
                               QObject *parent = nullptr);
    ~DesktopAppearance() override;

    // Subscribes to changes and asks for the current value; the answer arrives later.
    void start();
    ColorScheme::Preference preference() const { return m_preference; }
    // Takes a raw "color-scheme" value as the portal sends it; the D-Bus answers come through here.
    void takePortalValue(quint32 value);

Q_SIGNALS:
    void preferenceChanged(ColorScheme::Preference preference);
    // The first answer (or the failure to get one) has come in.
    void settled();

private Q_SLOTS:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &method);
    void settle();

    QDBusConnection m_bus;
    QString m_service;
    ColorScheme::Preference m_preference = ColorScheme::Preference::noPreference;
    bool m_settled = false;
};

} // namespace Brindlewick
