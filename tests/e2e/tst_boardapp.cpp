// The real app under Xvfb with a seeded store: cards sit in the right columns in the right order
// (cards left in working by a session that is not running move to idle at launch), a card dragged
// with real mouse events lands in its new column and the store file keeps it, and a hook event
// sent by the installed hook command with real curl moves a card by itself.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "services/hooks/hooksettingsinstaller.h"
#include "support/e2e/appprocess.h"

#include <QDir>
#include <QRect>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// Maps each seeded card's title to its session id, so the test can look the sessions up in the
// store again after the app has run; the titles in the rows are unique, so no entry is
// overwritten.
struct Seeded {
    QHash<QString, QUuid> ids; // title → session id
};

// Writes three projects and twelve sessions into the store that ContainerFactory::make(false)
// opens, then saves them before the app starts, so that the launched app reads exactly this data.
// Any failure to open or save ends the run with qFatal, because no later check could mean anything
// without the seed.
Seeded seedStore() {
    Seeded out;
    auto c = ContainerFactory::make(false);
    if (!c)
        qFatal("store: %s", qPrintable(c.error().description));
    ModelContext &ctx = (*c)->mainContext();
    auto *shop = ctx.insert(std::make_unique<Project>(QStringLiteral("/srv/shop"), QStringLiteral("shop"),
                                                      QStringLiteral("#FFCC00"), 0));
    auto *api = ctx.insert(
        std::make_unique<Project>(QStringLiteral("/srv/api"), QStringLiteral("api"), std::nullopt, 1));
    auto *docs = ctx.insert(std::make_unique<Project>(QStringLiteral("/srv/docs"), QStringLiteral("docs"),
                                                      QStringLiteral("#2255AA"), 2));
    // Hour offsets are added to a base one day in the past, so every timestamp up to the 6 h
    // offset stays before now; for example createdH 6 gives base + 21600 s.
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-1);
    struct Row {
        const char *title;
        const char *column;
        qint64 sortOrder;
        int createdH;
        // -1 leaves lastActivityAt unset instead of writing a time.
        int activityH; // -1: none
        Project *project;
    };
    // sortOrder alone fixes the expected idle order: W3 (-2), W4 (-1), I2 (0), I3 (1), I1 (2), I4
    // (3), W1 (10), W2 (11). The expected attention order A2, A1, A4, A3 does not follow
    // sortOrder; it matches the hour values 6 (A2's creation, since it has no activity), 5, 4 and
    // 3, newest first. "bogus" is kept so that an unreadable column is exercised.
    const Row rows[] = {
        {"A1 refactor", "attention", 0, 1, 5, shop}, {"A2 fresh", "attention", 1, 6, -1, api},
        {"A3 older", "attention", 2, 2, 3, docs},    {"A4 mid", "attention", 3, 0, 4, shop},
        {"I1 tests", "idle", 2, 1, 1, api},          {"I2 docs", "idle", 0, 2, 2, docs},
        {"I3 lint", "idle", 1, 3, 3, shop},          {"I4 bench", "idle", 3, 4, -1, nullptr},
        {"W1 build", "working", 10, 1, -1, shop},    {"W2 unknown column", "bogus", 11, 2, -1, api},
        {"W3 drag me", "working", -2, 3, -1, docs},  {"W4 hook me", "working", -1, 4, -1, api},
    };
    // Every session shares the working folder /srv/w; I4's project is nullptr, so one card has no
    // project.
    for (const Row &r : rows) {
        auto *s = ctx.insert(std::make_unique<Session>(QString::fromUtf8(r.title), QStringLiteral("/srv/w"),
                                                       false, false, false, r.sortOrder, r.project));
        // The raw setter stores the text as given, which is how "bogus" reaches the store.
        s->setColumnRaw(QString::fromLatin1(r.column));
        s->setCreatedAt(base.addSecs(r.createdH * 3600));
        if (r.activityH >= 0)
            s->setLastActivityAt(base.addSecs(r.activityH * 3600));
        // Every card gets a prompt carrying its title; only the idle rows also get a response.
        s->setLastPrompt(QStringLiteral("Please look at the failing tests in the %1 module")
                             .arg(QString::fromUtf8(r.title)));
        if (QByteArray(r.column) == "idle")
            s->setLastResponse(QStringLiteral("All tests pass now; I changed two files."));
        out.ids.insert(QString::fromUtf8(r.title), s->id());
    }
    // The save must happen before AppProcess starts, or the app would open an empty store.
    if (!ctx.save())
        qFatal("seed save failed");
    return out;
}

// The titles of the cards per column, top to bottom, from the running app.
QHash<QString, QStringList> cardsByColumn(AppProcess &app, QHash<QString, QRect> *columnRects = nullptr,
                                          QHash<QString, QRect> *cardRects = nullptr) {
    // Reads column and card geometry from the running app's introspection. Cards are sorted by
    // their y so each column's list runs top to bottom. A card whose on-screen column differs from
    // its own "column" value is also listed under "misplaced", so a misplaced card shows up twice.
    QHash<QString, QStringList> out;
    QHash<QString, QRect> columns;
    QVector<QPair<int, QJsonObject>> cards;
    for (const QJsonValue &v : app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("BoardColumn"))) {
        const QJsonObject o = v.toObject();
        columns.insert(o.value(QStringLiteral("column")).toString(),
                       QRect(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                             o.value(QStringLiteral("width")).toInt(),
                             o.value(QStringLiteral("height")).toInt()));
    }
    for (const QJsonValue &v : app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("SessionCardView")))
        cards.push_back({v.toObject().value(QStringLiteral("y")).toInt(), v.toObject()});
    // Sorting by y alone is enough: cards in one column never share a y, and the order between
    // columns does not matter.
    std::sort(cards.begin(), cards.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[y, o] : cards) {
        const QRect r(o.value(QStringLiteral("x")).toInt(), y, o.value(QStringLiteral("width")).toInt(),
                      o.value(QStringLiteral("height")).toInt());
        // The column a card sits in on screen must be the column it says it belongs to (by its
        // horizontal place: a long column scrolls its lower cards out of view).
        QString onScreen;
        // Only the horizontal centre is tested. A card whose centre lies in no column is filed
        // under an empty key.
        for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
            if (r.center().x() >= it.value().left() && r.center().x() <= it.value().right())
                onScreen = it.key();
        }
        // The accessible name begins with the title and continues after "、"; for example "W3 drag
        // me、…" gives "W3 drag me".
        const QString title =
            o.value(QStringLiteral("accessibleName")).toString().section(QStringLiteral("、"), 0, 0);
        if (onScreen != o.value(QStringLiteral("column")).toString())
            out[QStringLiteral("misplaced")] << title;
        out[onScreen] << title;
        if (cardRects)
            cardRects->insert(title, r);
    }
    if (columnRects)
        *columnRects = columns;
    return out;
}

// The exit code of xdotool is not checked; the later QTRY checks catch a move that did not happen.
void xdotool(const QStringList &args) {
    runCommand(QStringLiteral("xdotool"), args);
}

} // namespace

class TestBoardApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order matters: the store is seeded and hook setup is suppressed before the app starts,
    // the drag and hook steps use geometry read after the first layout, and the store is only
    // reopened after terminate.
    void boardShowsTheStoreAndFollowsDragsAndHooks() {
        TempHome home;
        const Seeded seeded = seedStore();
        QVERIFY(suppressHookSetupOffer(home));

        AppProcess app(home);
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(QStringLiteral("Brindlewick")));
        // A fixed 500 ms wait before the root-window screenshot, which is written under the build
        // folder and logged so a failure can be inspected.
        QTest::qWait(500);
        const QString shot = QStringLiteral(BW_BINARY_DIR "/tests/board-e2e.png");
        runCommand(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
        qInfo("screenshot: %s", qPrintable(shot));

        QHash<QString, QRect> columns, cards;
        auto byColumn = cardsByColumn(app, &columns, &cards);
        QVERIFY2(!byColumn.contains(QStringLiteral("misplaced")),
                 qPrintable(byColumn.value(QStringLiteral("misplaced")).join(u',')));
        QCOMPARE(byColumn.value(QStringLiteral("attention")),
                 (QStringList{QStringLiteral("A2 fresh"), QStringLiteral("A1 refactor"),
                              QStringLiteral("A4 mid"), QStringLiteral("A3 older")}));
        // No session runs: the cards the last run left in working (an unreadable column reads as
        // working) are idle now, among the idle ones in the query's order.
        QCOMPARE(byColumn.value(QStringLiteral("idle")),
                 (QStringList{QStringLiteral("W3 drag me"), QStringLiteral("W4 hook me"),
                              QStringLiteral("I2 docs"), QStringLiteral("I3 lint"),
                              QStringLiteral("I1 tests"), QStringLiteral("I4 bench"),
                              QStringLiteral("W1 build"), QStringLiteral("W2 unknown column")}));
        // With no session running, no card may remain in working.
        QVERIFY(byColumn.value(QStringLiteral("working")).isEmpty());
        // Columns from left to right: attention, idle, working.
        QVERIFY(columns.value(QStringLiteral("attention")).x() < columns.value(QStringLiteral("idle")).x());
        QVERIFY(columns.value(QStringLiteral("idle")).x() < columns.value(QStringLiteral("working")).x());

        // Drag "W3 drag me" onto the working column with real pointer events.
        const QPoint from = cards.value(QStringLiteral("W3 drag me")).center();
        const QPoint to = columns.value(QStringLiteral("working")).center();
        xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())});
        QTest::qWait(100);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        // Twenty steps of 30 ms each give the app a run of motion events instead of one jump; with
        // from (100,200) and to (500,200), step 1 moves to (120,200) and step 10 to (300,200).
        for (int i = 1; i <= 20; ++i) {
            const QPoint p = from + (to - from) * i / 20;
            xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
            QTest::qWait(30);
        }
        QTest::qWait(200);
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        // The move is polled for up to 5000 ms, because the app may take time to handle the drop.
        QTRY_VERIFY_WITH_TIMEOUT(
            cardsByColumn(app).value(QStringLiteral("working")).contains(QStringLiteral("W3 drag me")), 5000);
        QVERIFY(!cardsByColumn(app).value(QStringLiteral("idle")).contains(QStringLiteral("W3 drag me")));
        // The card says what moved it.
        for (const QJsonValue &v :
             app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("SessionCardView"))) {
            const QJsonObject o = v.toObject();
            // Matched by prefix because the accessible name carries more text after the title.
            if (o.value(QStringLiteral("accessibleName")).toString().startsWith(QLatin1String("W3 drag me")))
                QVERIFY2(o.value(QStringLiteral("accessibleDescription"))
                             .toString()
                             .startsWith(QStringLiteral("ドラッグ · ")),
                         qPrintable(o.value(QStringLiteral("accessibleDescription")).toString()));
        }

        // A hook event through the installed command and real curl moves "W4 hook me" to attention.
        HookSettingsInstaller installer(home.path() + QStringLiteral("/.claude/settings.json"),
                                        home.path() + QStringLiteral("/.claude"));
        // The installer writes into the temporary home's .claude folder. The app's port file must
        // exist before the hook command can reach the app, so the test waits for it.
        QVERIFY(installer.install().ok());
        QTRY_VERIFY(QFileInfo::exists(home.path() + QStringLiteral("/.claude/brindlewick.port")));
        const QString command = installedHookCommand(installer.settingsURL(), QStringLiteral("Stop"));
        QProcess sh;
        // Starting from the app's environment keeps the hook command on the same home.
        // CLAUDE_CARD_ID names the W4 session in uuidText form.
        QProcessEnvironment env = app.environment();
        env.insert(QStringLiteral("CLAUDE_CARD_ID"),
                   uuidText(seeded.ids.value(QStringLiteral("W4 hook me"))));
        sh.setProcessEnvironment(env);
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        QVERIFY(sh.waitForStarted());
        // The hook payload is sent on stdin. Its session_id and last_assistant_message are checked
        // against the stored session at the end.
        sh.write(
            R"({"session_id":"5f0c1d2e-3a4b-4c5d-8e9f-0a1b2c3d4e5f","transcript_path":"","cwd":"/srv/w",)"
            R"("hook_event_name":"Stop","last_assistant_message":"Finished the refactor."})");
        sh.closeWriteChannel();
        QVERIFY(sh.waitForFinished(10000));
        QCOMPARE(sh.exitCode(), 0);
        // W4 must reach the top of attention, ahead of the seeded A2.
        QTRY_VERIFY_WITH_TIMEOUT(cardsByColumn(app).value(QStringLiteral("attention")).value(0) ==
                                     QLatin1String("W4 hook me"),
                                 5000);
        // dunstctl's count of displayed notifications must be at least one after the hook event.
        QByteArray displayed;
        runCommand(QStringLiteral("dunstctl"), {QStringLiteral("count"), QStringLiteral("displayed")},
                   &displayed);
        QVERIFY(displayed.trimmed().toInt() >= 1);

        // Choosing a project shows its dashboard; Ctrl+Shift+B brings the board back.
        QPoint shopRow;
        // Searches every QListWidget for the row named "shop"; if more than one matches, the last
        // one wins.
        for (const QJsonValue &list :
             app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("QListWidget"))) {
            for (const QJsonValue &item : list.toObject().value(QStringLiteral("items")).toArray()) {
                const QJsonObject i = item.toObject();
                if (i.value(QStringLiteral("name")).toString() == QLatin1String("shop"))
                    shopRow =
                        QRect(i.value(QStringLiteral("x")).toInt(), i.value(QStringLiteral("y")).toInt(),
                              i.value(QStringLiteral("width")).toInt(),
                              i.value(QStringLiteral("height")).toInt())
                            .center();
            }
        }
        // A null point means no "shop" row was found.
        QVERIFY(!shopRow.isNull());
        // A single xdotool call moves the pointer and then clicks.
        xdotool({QStringLiteral("mousemove"), QString::number(shopRow.x()), QString::number(shopRow.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        QTRY_COMPARE(
            app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("ProjectDashboardView")).size(), 1);
        // While the dashboard shows, no board cards are reported.
        QTRY_VERIFY(cardsByColumn(app).isEmpty());
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+b")});
        QTRY_COMPARE(
            app.widgets(QStringLiteral("Brindlewick"), QStringLiteral("ProjectDashboardView")).size(), 0);
        // The four seeded attention cards plus W4 make 5.
        QTRY_COMPARE(cardsByColumn(app).value(QStringLiteral("attention")).size(), 5);

        // A clean exit returns 0, and the port file must be gone afterwards.
        QCOMPARE(app.terminate(), 0);
        QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/.claude/brindlewick.port")));

        // The store file keeps what the app did.
        auto c = ContainerFactory::make(false);
        QVERIFY(c.ok());
        ModelContext &ctx = (*c)->mainContext();
        const Session *dragged = ctx.find<Session>(seeded.ids.value(QStringLiteral("W3 drag me")));
        QCOMPARE(dragged->columnRaw(), QStringLiteral("working"));
        // W1 was never touched by the test, so its idle value can only come from the move at
        // launch being saved.
        QCOMPARE(ctx.find<Session>(seeded.ids.value(QStringLiteral("W1 build")))->columnRaw(),
                 QStringLiteral("idle"));
        // W3 was seeded without activity, so any value here was set by the drag.
        QVERIFY(dragged->lastActivityAt().has_value());
        const Session *hooked = ctx.find<Session>(seeded.ids.value(QStringLiteral("W4 hook me")));
        QCOMPARE(hooked->columnRaw(), QStringLiteral("attention"));
        QCOMPARE(*hooked->lastResponse(), QStringLiteral("Finished the refactor."));
        QCOMPARE(*hooked->claudeSessionID(), QStringLiteral("5f0c1d2e-3a4b-4c5d-8e9f-0a1b2c3d4e5f"));
    }
};

// The test process itself needs no GUI; the window under test belongs to the AppProcess child.
QTEST_GUILESS_MAIN(TestBoardApp)
#include "tst_boardapp.moc"
