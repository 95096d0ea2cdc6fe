#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QString>

namespace BrindlewickTest {

// A fake settings portal (xdg-desktop-portal does not run here) for the appearance colour scheme:
// answers ReadOne, unless it plays an old portal that has only Read, and Read (a variant inside a
// variant, as version 1 does); other settings are "not found". `change` announces a new value
// with SettingChanged. Serve it with `publish` on a bus.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    static constexpr const char *service = "org.freedesktop.portal.Desktop";
    static constexpr const char *path = "/org/freedesktop/portal/desktop";

    explicit FakeSettingsPortal(quint32 value, bool hasReadOne = true)
        : m_value(value)
        , m_hasReadOne(hasReadOne) {}

    // Exports the portal's object and takes its well-known name on `bus`; false when either fails.
    bool publish(QDBusConnection bus);
    void setValue(quint32 value) { m_value = value; }
    void change(quint32 value);

public Q_SLOTS:
    QDBusVariant ReadOne(const QString &nameSpace, const QString &key, const QDBusMessage &message);
    QDBusVariant Read(const QString &nameSpace, const QString &key, const QDBusMessage &message);

Q_SIGNALS:
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    static bool known(const QString &nameSpace, const QString &key);
    void fail(const QDBusMessage &message, const QString &error);

    QString m_busName;
    quint32 m_value;
    bool m_hasReadOne;
};

} // namespace BrindlewickTest
