// The real app under Xvfb follows the desktop's colour scheme live. The settings portal is a fake
// (xdg-desktop-portal does not run here) that this test process serves on the session bus the
// test runner gives the app: it answers "prefer dark" at launch, then says "prefer light" with
// SettingChanged. Screenshots of both are saved beside the build; the window's pixels show the
// switch. A second launch with no portal on the bus starts in the platform's light palette.
#include "models/project.h"
#include "models/session.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "support/e2e/appprocess.h"
#include "support/fakesettingsportal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QImage>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// Two coloured projects and one without, cards in every column with prompts and replies.
bool seed() {
    auto c = ContainerFactory::make(false);
    if (!c)
        return false;
    ModelContext &ctx = (*c)->mainContext();
    auto *shop = ctx.insert(std::make_unique<Project>(QStringLiteral("/srv/shop"), QStringLiteral("shop"),
                                                      QStringLiteral("#FFCC00"), 0));
    auto *api = ctx.insert(
        std::make_unique<Project>(QStringLiteral("/srv/api"), QStringLiteral("api"), std::nullopt, 1));
    auto *docs = ctx.insert(std::make_unique<Project>(QStringLiteral("/srv/docs"), QStringLiteral("docs"),
                                                      QStringLiteral("#2255AA"), 2));
    const struct {
        const char *title;
        const char *column;
        Project *project;
    } rows[] = {{"Fix the login form", "attention", shop},
                {"Release notes", "attention", docs},
                {"Tidy the API errors", "idle", api},
                {"Update the guide", "idle", docs},
                {"Speed up search", "idle", shop}};
    qint64 order = 0;
    for (const auto &r : rows) {
        auto *s = ctx.insert(std::make_unique<Session>(QString::fromUtf8(r.title), QStringLiteral("/srv/w"),
                                                       false, false, false, order++, r.project));
        s->setColumnRaw(QString::fromLatin1(r.column));
        s->setLastActivityAt(QDateTime::currentDateTimeUtc().addSecs(-3600 * order));
        s->setLastPrompt(QStringLiteral("Please look at the failing tests in this module"));
        s->setLastResponse(QStringLiteral("All tests pass now; I changed two files."));
    }
    return bool(ctx.save());
}

QImage screenshot(const QString &name) {
    const QString path = QStringLiteral(BW_BINARY_DIR "/tests/") + name;
    runCommand(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    qInfo("screenshot: %s", qPrintable(path));
    return QImage(path);
}

// The lightness of the empty space under the sidebar's rows, as the screen shows it.
double sidebarLightness(AppProcess &app, const QImage &shot) {
    const QJsonArray lists = app.widgets(QStringLiteral("Brindlewick"), QString());
    for (const QJsonValue &v : lists) {
        if (v.toObject().value(QStringLiteral("objectName")).toString() != QLatin1String("sidebarList"))
            continue;
        const QRect r = rectOf(v.toObject());
        return shot.pixelColor(r.left() + 8, r.bottom() - 8).lightnessF();
    }
    return -1;
}

// The lightness of the main window's background beside the board's columns.
double windowLightness(AppProcess &app, const QImage &shot) {
    const QJsonArray views = app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("BoardColumn"));
    if (views.isEmpty())
        return -1;
    const QRect r = rectOf(views.first().toObject());
    return shot.pixelColor(r.left() + 4, r.bottom() - 4).lightnessF();
}

} // namespace

class TestAppearanceApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheDesktopLive() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        FakeSettingsPortal portal(1);
        QVERIFY(portal.publish(bus));

        TempHome home;
        QVERIFY(seed());
        QVERIFY(suppressHookSetupOffer(home));
        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("Brindlewick")));
        QTest::qWait(800);
        QImage dark = screenshot(QStringLiteral("appearance-dark.png"));
        QTRY_VERIFY_WITH_TIMEOUT((dark = screenshot(QStringLiteral("appearance-dark.png")),
                                  sidebarLightness(app, dark) >= 0 && sidebarLightness(app, dark) < 0.3),
                                 5000);
        QVERIFY2(windowLightness(app, dark) < 0.3, qPrintable(QString::number(windowLightness(app, dark))));

        portal.change(2);
        QImage light;
        QTRY_VERIFY_WITH_TIMEOUT(
            (light = screenshot(QStringLiteral("appearance-light.png")), sidebarLightness(app, light) > 0.7),
            5000);
        QVERIFY(windowLightness(app, light) > 0.7);
        QCOMPARE(app.terminate(), 0);
        bus.unregisterService(QString::fromLatin1(FakeSettingsPortal::service));
        bus.unregisterObject(QString::fromLatin1(FakeSettingsPortal::path));
    }

    void withoutAPortalKeepsThePlatformPalette() {
        TempHome home;
        QVERIFY(seed());
        QVERIFY(suppressHookSetupOffer(home));
        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("Brindlewick")));
        QTest::qWait(500);
        const QImage shot = screenshot(QStringLiteral("appearance-no-portal.png"));
        QVERIFY(sidebarLightness(app, shot) > 0.7);
        QCOMPARE(app.terminate(), 0);
        // Quiet: nothing about the missing portal at the default log level.
        QVERIFY(!app.stderrText().contains("portal"));
    }
};

QTEST_GUILESS_MAIN(TestAppearanceApp)
#include "tst_appearanceapp.moc"
