// The desktop's colour scheme read from a settings portal on a private session bus of the test's
// own (a dbus-daemon started here): a fake portal, named as one, since the real xdg-desktop-portal
// does not run on this machine. ReadOne and the older Read, live changes, values a newer desktop
// may send, and a bus where no portal answers.
#include "platform/desktopappearance.h"
#include "support/fakesettingsportal.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;
using BrindlewickTest::FakeSettingsPortal;
using Preference = ColorScheme::Preference;

// Both enums are data columns. Preference is also read back from QSignalSpy arguments through
// value<Preference>().
Q_DECLARE_METATYPE(ColorScheme::Preference)
Q_DECLARE_METATYPE(ColorScheme::Palette)

class TestDesktopAppearance : public QObject {
    Q_OBJECT

private:
    // This is the private dbus-daemon, started once in initTestCase and stopped in
    // cleanupTestCase. Every connection of every test goes to it.
    QProcess m_daemon;
    QString m_address;
    // The counter makes every connection name unique. connectToBus hands back an existing
    // connection when the name is already in use, so each test needs its own.
    int m_connections = 0;

    // For example, labels give names such as portal1 and app2. Each call opens a separate
    // connection to the daemon at m_address.
    QDBusConnection connect(const QString &label) {
        return QDBusConnection::connectToBus(m_address, label + QString::number(++m_connections));
    }

    // The portal's bus connection, with the portal's well-known name and object.
    QDBusConnection publish(FakeSettingsPortal &portal) {
        QDBusConnection bus = connect(QStringLiteral("portal"));
        // QVERIFY returns from its function without a value, so it needs a void lambda here. On
        // failure only the check is recorded, and publish still returns the bus.
        [&] { QVERIFY(portal.publish(bus)); }();
        return bus;
    }

private Q_SLOTS:
    void initTestCase() {
        // QSignalSpy can record only arguments of registered types. preferenceChanged carries a
        // Preference.
        qRegisterMetaType<ColorScheme::Preference>();
        // With --print-address=1 the daemon writes its address to stdout, where readLine gets it.
        // With --nofork the process stays the child, so terminate in cleanupTestCase reaches it.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        QVERIFY2(m_daemon.waitForStarted(5000), "dbus-daemon is missing");
        // QTRY_VERIFY runs the event loop until the address line has arrived or its timeout
        // passes.
        QTRY_VERIFY(m_daemon.canReadLine());
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase() {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    // Rows named "only Read" build the fake portal without ReadOne, so their dark or light must
    // come through the older Read. The value 7 is unknown to the app and is expected to read as no
    // preference.
    void readsTheCurrentValue_data() {
        QTest::addColumn<bool>("hasReadOne");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<Preference>("expected");
        QTest::newRow("ReadOne, prefer dark") << true << quint32(1) << Preference::dark;
        QTest::newRow("ReadOne, prefer light") << true << quint32(2) << Preference::light;
        QTest::newRow("ReadOne, no preference") << true << quint32(0) << Preference::noPreference;
        QTest::newRow("a value of a newer desktop") << true << quint32(7) << Preference::noPreference;
        QTest::newRow("only Read, prefer dark") << false << quint32(1) << Preference::dark;
        QTest::newRow("only Read, prefer light") << false << quint32(2) << Preference::light;
    }
    void readsTheCurrentValue() {
        QFETCH(bool, hasReadOne);
        QFETCH(quint32, value);
        QFETCH(Preference, expected);
        FakeSettingsPortal portal(value, hasReadOne);
        QDBusConnection portalBus = publish(portal);
        DesktopAppearance appearance(connect(QStringLiteral("app")));
        QSignalSpy settled(&appearance, &DesktopAppearance::settled);
        appearance.start();
        QVERIFY(settled.wait(5000));
        QCOMPARE(appearance.preference(), expected);
        // Each row publishes a new portal on a new connection, which stays open. The old one must
        // give up the well-known name and object path so the next row's portal can take them.
        portalBus.unregisterService(QString::fromLatin1(DesktopAppearance::portalService));
        portalBus.unregisterObject(QString::fromLatin1(FakeSettingsPortal::path));
    }

    void followsLiveChanges() {
        // The portal starts at value 2, which is light.
        FakeSettingsPortal portal(2, true);
        QDBusConnection portalBus = publish(portal);
        DesktopAppearance appearance(connect(QStringLiteral("app")));
        QSignalSpy settled(&appearance, &DesktopAppearance::settled);
        QSignalSpy changed(&appearance, &DesktopAppearance::preferenceChanged);
        appearance.start();
        QVERIFY(settled.wait(5000));
        QCOMPARE(appearance.preference(), Preference::light);

        // Another setting of the same namespace changes nothing.
        Q_EMIT portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                     QStringLiteral("accent-color"),
                                     QDBusVariant(QVariant::fromValue(quint32(1))));
        Q_EMIT portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                     QStringLiteral("color-scheme"),
                                     QDBusVariant(QVariant::fromValue(quint32(1))));
        // The signal travels over the bus, so the change is awaited with QTRY_COMPARE rather than
        // checked at once.
        QTRY_COMPARE(appearance.preference(), Preference::dark);
        Q_EMIT portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                     QStringLiteral("color-scheme"),
                                     QDBusVariant(QVariant::fromValue(quint32(0))));
        QTRY_COMPARE(appearance.preference(), Preference::noPreference);
        QCOMPARE(changed.size(), 3); // light at start, dark, none: the foreign key was not one
        // The second recorded emission, index 1, carries dark as its first argument.
        QCOMPARE(changed.at(1).at(0).value<Preference>(), Preference::dark);
        portalBus.unregisterService(QString::fromLatin1(DesktopAppearance::portalService));
        portalBus.unregisterObject(QString::fromLatin1(FakeSettingsPortal::path));
    }

    // No portal owns the name on this bus, because the earlier tests released it.
    void withoutAPortalStartsQuietlyAndAtOnce() {
        DesktopAppearance appearance(connect(QStringLiteral("app")));
        QSignalSpy settled(&appearance, &DesktopAppearance::settled);
        QSignalSpy changed(&appearance, &DesktopAppearance::preferenceChanged);
        QElapsedTimer timer;
        timer.start();
        appearance.start();
        // The question is only sent: start-up goes on before any answer.
        QVERIFY(timer.elapsed() < 200);
        // settled has not fired inside start. It comes later, from the event loop.
        QCOMPARE(settled.size(), 0);
        QVERIFY(settled.wait(5000));
        QCOMPARE(appearance.preference(), Preference::noPreference);
        // The preference stays at no preference throughout, and preferenceChanged is expected only
        // when the value moves.
        QCOMPARE(changed.size(), 0);
    }

    // What the app shows for each preference and kind of platform palette.
    void choosesThePalette_data() {
        QTest::addColumn<Preference>("preference");
        QTest::addColumn<bool>("platformIsDark");
        QTest::addColumn<ColorScheme::Palette>("expected");
        using P = ColorScheme::Palette;
        // The app's own dark or light palette is chosen only when the wish and the platform
        // disagree. A matching platform, or no preference at all, keeps P::platform.
        QTest::newRow("dark wanted, light platform") << Preference::dark << false << P::dark;
        QTest::newRow("dark wanted, dark platform") << Preference::dark << true << P::platform;
        QTest::newRow("light wanted, dark platform") << Preference::light << true << P::light;
        QTest::newRow("light wanted, light platform") << Preference::light << false << P::platform;
        QTest::newRow("no preference, dark platform") << Preference::noPreference << true << P::platform;
        QTest::newRow("no preference, light platform") << Preference::noPreference << false << P::platform;
    }
    void choosesThePalette() {
        QFETCH(Preference, preference);
        QFETCH(bool, platformIsDark);
        QFETCH(ColorScheme::Palette, expected);
        QCOMPARE(ColorScheme::paletteFor(preference, platformIsDark), expected);
    }

    // The socket path does not exist, so the connection fails. Unlike
    // withoutAPortalStartsQuietlyAndAtOnce, settled is expected to have fired already when start
    // returns, with no wait.
    void withoutABusSettlesAtOnce() {
        DesktopAppearance appearance(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
        QSignalSpy settled(&appearance, &DesktopAppearance::settled);
        appearance.start();
        QCOMPARE(settled.size(), 1);
        QCOMPARE(appearance.preference(), Preference::noPreference);
    }
};

QTEST_GUILESS_MAIN(TestDesktopAppearance)
#include "tst_desktopappearance.moc"
