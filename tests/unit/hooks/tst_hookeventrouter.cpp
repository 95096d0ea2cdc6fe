// Hook events applied to stored sessions: the ingestion rules and their outcome (stale events, the
// 2-second rule, prompt and reply, title, Claude Code's session), the hook log, notifying once,
// unknown cards, and a failing save that is logged, undone and reported as not applied. Real
// SQLite store.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "persistence/sqlitedatabase.h"
#include "services/appstate/appmodel.h"
#include "services/hooks/hookeventrouter.h"
#include "services/hooks/hookingester.h"
#include "services/hooks/hookpayload.h"
#include "support/recording.h"
#include "support/testsupport.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// Feeds HookEvents into HookIngester::ingest and HookEventRouter::route against a real store that
// ContainerFactory makes in a temporary home. It then checks the stored session, the outcome, the
// AppModel hook log and the RecordingNotifier posts. Times are milliseconds after t0, so states
// and events name only an offset. init creates one project and one session and saves them before
// each test. cleanup first scans the captured log for the word secret, which every prompt and
// reply here contains, then tears everything down. State and Event describe the session before or
// after ingestion and the event in between, so table rows list only the fields that differ from
// the defaults.
const QDateTime t0(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
QDateTime at(int ms) {
    return t0.addMSecs(ms);
}

using Text = std::optional<QString>;
// Wraps a C string as an engaged optional. text("") gives an engaged empty string, not nullopt,
// which the empty-title row depends on.
Text text(const char *s) {
    return QString::fromUtf8(s);
}

// Session fields as setState writes them and compareState reads them. The defaults describe a
// working session last active at t0, titled Title, with no prompt, reply or claudeSessionID. A
// lastMs of nullopt means no last activity at all.
struct State {
    QString column = QStringLiteral("working");
    std::optional<int> lastMs = 0;
    Text prompt = std::nullopt;
    Text response = std::nullopt;
    QString title = QStringLiteral("Title");
    Text claudeSession = std::nullopt;
};
// The event's column, its offset from t0, and the detail fields; optionals left unset leave the
// matching HookEventDetail fields empty.
struct Event {
    SessionColumn column = SessionColumn::working;
    int atMs = 0;
    Text prompt = std::nullopt;
    Text response = std::nullopt;
    Text title = std::nullopt;
    Text claudeSession = std::nullopt;
};
// One ingestRules row: the starting state, the event, the expected outcome and the resulting
// state.
struct IngestCase {
    State before;
    Event event;
    IngestOutcome outcome;
    State after;
};

} // namespace

namespace Brindlewick {
// Failure messages name the outcome.
char *toString(IngestOutcome outcome) {
    // Indexed by the enum's integer value, so this order has to follow IngestOutcome's declaration
    // order. qstrdup returns a heap copy, as QTest expects from a toString overload.
    static const char *const names[] = {"applied", "stale", "unchanged", "unknownCard", "saveFailed"};
    return qstrdup(names[int(outcome)]);
}
} // namespace Brindlewick

// Lets IngestCase travel through a QTest data column.
Q_DECLARE_METATYPE(IngestCase)

class TestHookEventRouter : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // Owns the store connection; resetting it and making a new one on the same file shows what was
    // actually saved.
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<AppModel> m_app;
    // Shared with the RecordingNotifier that AppModel owns, so posts stay readable after the
    // notifier has been moved into m_app.
    std::shared_ptr<std::vector<RecordingNotifier::Post>> m_posts;
    // Points into the main context of m_container and is set to null before the container is
    // reset, so it never outlives it.
    Session *m_session = nullptr;

    QString storePath() const { return m_home->path() + QStringLiteral("/Library.sqlite"); }
    ModelContext &context() const { return m_container->mainContext(); }
    // The session's id in the text form used as a card; lowerCaseCardFindsTheSession uses the
    // lower-case form instead.
    QString card() const { return uuidText(m_session->id()); }

    // Builds an accepted event at t0 plus ms and sends it down the full router path, so the hook
    // log, the notifier and the card moves are involved, unlike direct ingest calls.
    IngestOutcome route(const QString &card, SessionColumn column, int ms, const HookEventDetail &detail) {
        return HookEventRouter::route(HookEvent::accepted(card, column, at(ms), detail), context(), *m_app);
    }
    // Writes every State field and saves, so ingestion starts from stored values. setColumnRaw
    // lets a string that names no column be stored.
    void setState(const State &s) {
        m_session->setColumnRaw(s.column);
        // A lastMs of nullopt clears the last activity; otherwise it becomes t0 plus that many
        // milliseconds.
        m_session->setLastActivityAt(s.lastMs ? std::optional(at(*s.lastMs)) : std::nullopt);
        m_session->setLastPrompt(s.prompt);
        m_session->setLastResponse(s.response);
        m_session->setTitle(s.title);
        m_session->setClaudeSessionID(s.claudeSession);
        QVERIFY(context().save().ok());
    }
    // Compares the raw column string, so a stored value that names no column is checked as it is.
    void compareState(const Session *session, const State &s) {
        QCOMPARE(session->columnRaw(), s.column);
        QCOMPARE(session->lastActivityAt(), s.lastMs ? std::optional(at(*s.lastMs)) : std::nullopt);
        QCOMPARE(session->lastPrompt(), s.prompt);
        QCOMPARE(session->lastResponse(), s.response);
        QCOMPARE(session->title(), s.title);
        QCOMPARE(session->claudeSessionID(), s.claudeSession);
    }

private Q_SLOTS:
    void initTestCase() {
        // Turns on debug output for the app's categories, so LogCapture sees every line the code
        // under test writes, including debug ones.
        QLoggingCategory::setFilterRules(QStringLiteral("io.brindlewick.Brindlewick.*.debug=true"));
        LogCapture::install();
    }

    void init() {
        LogCapture::lines().clear();
        m_home = std::make_unique<TempHome>();
        // A store file in the temporary home, so appliedEventsAreStored can close it and open it
        // again.
        auto made = ContainerFactory::make(false, storePath());
        QVERIFY(made.ok());
        m_container = std::move(made.value());
        // The project name Alpha and the session title Fix login are what the notification title
        // and body checks below expect.
        auto *project = context().insert(std::make_unique<Project>(QStringLiteral("/work/alpha"),
                                                                   QStringLiteral("Alpha"), std::nullopt, 0));
        m_session = context().insert(std::make_unique<Session>(
            QStringLiteral("Fix login"), QStringLiteral("/work/alpha"), false, false, false, 0, project));
        QVERIFY(context().save().ok());
        auto notifier = std::make_unique<RecordingNotifier>();
        // Keeps the shared post list before the notifier is moved into AppModel.
        m_posts = notifier->posts;
        m_app = std::make_unique<AppModel>(std::move(notifier));
    }

    void cleanup() {
        // Prompts and replies never reach the log; every such text in these tests says "secret".
        for (const QString &line : std::as_const(LogCapture::lines()))
            QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
        // m_app goes first and the temporary home last; m_session is cleared before the container
        // that owns it.
        m_app.reset();
        m_session = nullptr;
        m_container.reset();
        m_home.reset();
    }

    void ingestRules_data() {
        QTest::addColumn<IngestCase>("c");
        const auto A = SessionColumn::attention;
        const auto I = SessionColumn::idle;
        const Text p = text("secret prompt"), r = text("secret reply"),
                   cs1 = text("1F9EC47C-461D-44FC-BB78-E8AEB03989E4"),
                   cs2 = text("41ae050f-11b5-4f24-a7a1-5be5c7cc3dcd");
        const auto applied = IngestOutcome::applied, unchanged = IngestOutcome::unchanged,
                   stale = IngestOutcome::stale;
        // Each row is one IngestCase; designated initialisers leave every field they do not name
        // at its State or Event default.
        auto row = [](const char *name, IngestCase c) { QTest::newRow(name) << c; };

        // With no last activity stored, an event in the same column with nothing new is still
        // applied, and its time 500 is stamped.
        row("first event stamps the time",
            {{.lastMs = std::nullopt}, {.atMs = 500}, applied, {.lastMs = 500}});
        // The default state is working at 0. An event at 1000 in the same column with no new text
        // is unchanged and leaves the time at 0.
        row("same column 1 s later, nothing new", {{}, {.atMs = 1000}, unchanged, {}});
        row("same column 1999 ms later", {{}, {.atMs = 1999}, unchanged, {}});
        // The 2-second boundary: at exactly 2000 ms the same column is applied again and the time
        // moves to 2000, while at 1999 it does not.
        row("same column exactly 2 s later", {{}, {.atMs = 2000}, applied, {.lastMs = 2000}});
        // A new column is applied at once, even only 100 ms later.
        row("column change within 2 s", {{},
                                         {.column = A, .atMs = 100},
                                         applied,
                                         {.column = QStringLiteral("attention"), .lastMs = 100}});
        // An event older than the stored time (4999 < 5000) is stale: neither its column nor its
        // prompt is taken, and the time stays 5000.
        row("stale event naming another column",
            {{.lastMs = 5000}, {.column = A, .atMs = 4999, .prompt = p}, stale, {.lastMs = 5000}});
        // An event at exactly the stored time is not stale, and its column is applied.
        row("event at the stored time is not stale", {{.lastMs = 5000},
                                                      {.column = I, .atMs = 5000},
                                                      applied,
                                                      {.column = QStringLiteral("idle"), .lastMs = 5000}});
        // A different prompt is applied and clears the stored reply, even within 2 s.
        row("new prompt within 2 s clears the reply", {{.prompt = text("secret old"), .response = r},
                                                       {.atMs = 500, .prompt = p},
                                                       applied,
                                                       {.prompt = p}});
        // Repeating the stored prompt counts as new when a reply is stored, because the reply is
        // cleared; without a stored reply it is unchanged.
        row("same prompt again after a reply",
            {{.prompt = p, .response = r}, {.atMs = 500, .prompt = p}, applied, {.prompt = p}});
        row("same prompt again without a reply",
            {{.prompt = p}, {.atMs = 500, .prompt = p}, unchanged, {.prompt = p}});
        row("same reply", {{.prompt = p, .response = r},
                           {.atMs = 500, .response = r},
                           unchanged,
                           {.prompt = p, .response = r}});
        row("new reply",
            {{.prompt = p}, {.atMs = 500, .response = r}, applied, {.prompt = p, .response = r}});
        // An empty title is not a title change, so the stored Title stays and the event is
        // unchanged.
        row("empty title ignored", {{}, {.atMs = 500, .title = text("")}, unchanged, {}});
        row("same title", {{}, {.atMs = 500, .title = text("Title")}, unchanged, {}});
        row("new title",
            {{}, {.atMs = 500, .title = text("Renamed")}, applied, {.title = QStringLiteral("Renamed")}});
        row("first Claude session",
            {{}, {.atMs = 500, .claudeSession = cs1}, applied, {.claudeSession = cs1}});
        row("same Claude session",
            {{.claudeSession = cs1}, {.atMs = 500, .claudeSession = cs1}, unchanged, {.claudeSession = cs1}});
        row("another Claude session",
            {{.claudeSession = cs1}, {.atMs = 500, .claudeSession = cs2}, applied, {.claudeSession = cs2}});
        // A stored column string that names no column reads as working, so a working event brings
        // nothing new, and the raw value done is left as stored.
        row("unknown stored column reads as working", {{.column = QStringLiteral("done")},
                                                       {.atMs = 500},
                                                       unchanged,
                                                       {.column = QStringLiteral("done")}});
    }
    void ingestRules() {
        QFETCH(IngestCase, c);
        setState(c.before);
        HookEventDetail detail;
        detail.promptSnippet = c.event.prompt;
        detail.responseSnippet = c.event.response;
        detail.customTitle = c.event.title;
        detail.claudeSessionID = c.event.claudeSession;
        const HookEvent event = HookEvent::accepted(card(), c.event.column, at(c.event.atMs), detail);
        // ingest is called directly, without the router, so this table involves no log and no
        // notification.
        QCOMPARE(HookIngester::ingest(*m_session, event, context()), c.outcome);
        // Whatever the outcome, ingest leaves no unsaved changes behind: applied changes are
        // saved, and other outcomes make none.
        QVERIFY(!context().hasChanges());
        compareState(m_session, c.after);
    }

    void appliedEventsAreStored() {
        const QUuid id = m_session->id();
        HookEventDetail prompt;
        prompt.promptSnippet = QStringLiteral("secret prompt");
        prompt.claudeSessionID = QStringLiteral("1F9EC47C-461D-44FC-BB78-E8AEB03989E4");
        route(card(), SessionColumn::working, 0, prompt);
        HookEventDetail stop;
        stop.eventName = QStringLiteral("Stop");
        stop.responseSnippet = QStringLiteral("secret reply");
        stop.customTitle = QStringLiteral("Login fixed");
        route(card(), SessionColumn::attention, 700, stop);

        // Drops the session pointer and closes the container, then opens a new one on the same
        // file, so only values that were saved are read back.
        m_session = nullptr;
        m_container.reset();
        auto reopened = ContainerFactory::make(false, storePath());
        QVERIFY(reopened.ok());
        m_container = std::move(reopened.value());
        const Session *stored = context().find<Session>(id);
        QVERIFY(stored);
        // The stored fields come from both events: prompt and claudeSessionID from the first, and
        // column, time 700, reply and title from the Stop.
        compareState(stored, {.column = QStringLiteral("attention"),
                              .lastMs = 700,
                              .prompt = prompt.promptSnippet,
                              .response = stop.responseSnippet,
                              .title = QStringLiteral("Login fixed"),
                              .claudeSession = prompt.claudeSessionID});
    }

    // Into attention from elsewhere notifies once, with what the session was before the event.
    void notifiesOnceWhenAttentionBegins() {
        HookEventDetail stop;
        stop.eventName = QStringLiteral("Stop");
        stop.responseText = QStringLiteral("secret reply\nin two lines");
        stop.responseSnippet = QStringLiteral("secret reply in two lines");
        QVector<IngestOutcome> outcomes;
        // Working to attention on a Stop: one post, whose body is the session title, a colon and
        // the full responseText rather than the one-line snippet.
        outcomes << route(card(), SessionColumn::attention, 0, stop);
        QCOMPARE(m_posts->size(), size_t(1));
        QCOMPARE(m_posts->at(0).title, QStringLiteral("Alpha — 応答が届きました"));
        // The reply names the session it came from.
        QCOMPARE(m_posts->at(0).body, QStringLiteral("Fix login: ") + *stop.responseText);
        QCOMPARE(m_posts->at(0).sessionID, m_session->id());

        HookEventDetail notification;
        notification.eventName = QStringLiteral("Notification");
        // At 3000 the session is already in attention and nothing is new, so the event is
        // unchanged and nothing is posted.
        outcomes << route(card(), SessionColumn::attention, 3000,
                          notification); // already in attention: changes nothing
        HookEventDetail renamed = stop;
        renamed.customTitle = QStringLiteral("Renamed");
        // The rename is applied, but there is no second post, because the card was already in
        // attention.
        outcomes << route(card(), SessionColumn::attention, 3500,
                          renamed); // applied (title), already in attention
        QCOMPARE(m_posts->size(), size_t(1));
        QCOMPARE(m_session->title(), QStringLiteral("Renamed"));

        HookEventDetail submit;
        submit.eventName = QStringLiteral("UserPromptSubmit");
        submit.promptSnippet = QStringLiteral("secret next prompt");
        outcomes << route(card(), SessionColumn::working, 4000, submit);
        HookEventDetail tool;
        tool.eventName = QStringLiteral("PreToolUse");
        // The PreToolUse at 5000 comes within 2 s of the prompt at 4000 and in the same column, so
        // it is unchanged.
        outcomes << route(card(), SessionColumn::working, 5000, tool); // nothing new within 2 s
        // A Stop that also renames: the notification shows the title before the event.
        HookEventDetail silentStop;
        silentStop.eventName = QStringLiteral("Stop");
        silentStop.customTitle = QStringLiteral("Third name");
        // Working to attention again gives a second post. The submitted prompt cleared the reply,
        // so the body is only the title the session had before this event, Renamed, while Third
        // name is what gets stored.
        outcomes << route(card(), SessionColumn::attention, 5500, silentStop);
        QCOMPARE(m_posts->size(), size_t(2));
        QCOMPARE(m_posts->at(1).title, QStringLiteral("Alpha — 応答が届きました"));
        QCOMPARE(m_posts->at(1).body, QStringLiteral("Renamed"));

        QVector<bool> applied;
        QVector<SessionColumn> columns;
        // The log is newest first: its first entry is the Stop at 5500 and its last the event at
        // 0. The applied and outcome patterns read the same either way, so the times and columns
        // checked below are what pin the order.
        for (const HookLogEntry &e : m_app->hookLog()) {
            applied << e.applied;
            columns << e.column;
            QCOMPARE(e.card, card());
        }
        QCOMPARE(applied, (QVector<bool>{true, false, true, true, false, true}));
        const auto A = IngestOutcome::applied, U = IngestOutcome::unchanged;
        QCOMPARE(outcomes, (QVector<IngestOutcome>{A, U, A, A, U, A}));
        QCOMPARE(m_app->hookLog().last().at, at(0));
        QCOMPARE(m_app->hookLog().first().at, at(5500));
        QCOMPARE(columns.first(), SessionColumn::attention);
        QCOMPARE(columns.at(1), SessionColumn::working);
    }

    // Each event kind from the previous column: where the card goes, what happens to the prompt and
    // reply on it, whether the user is notified and what the card and the log say moved it. Bodies
    // go through the payload parser, as the server's do.
    void eventTable_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("prompt");   // "kept" or the new prompt
        QTest::addColumn<QString>("response"); // "kept", "cleared" or the new reply
        QTest::addColumn<bool>("notified");
        QTest::addColumn<bool>("stamped"); // the event's time becomes the last activity (applied)
        // Builds a JSON object from hook_event_name plus extra members, which must already begin
        // with a comma.
        const auto body = [](const char *event, const char *extra = "") -> QByteArray {
            return QByteArray("{\"hook_event_name\":\"") + event + "\"" + extra + "}";
        };
        // stamped defaults to true: most rows apply the event and move the last activity to its
        // time.
        const auto row = [](const char *name, const QByteArray &b, const char *requested, const char *before,
                            const char *after, const char *prompt, const char *response, bool notified,
                            bool stamped = true) {
            QTest::newRow(name) << b << QString::fromLatin1(requested) << QString::fromLatin1(before)
                                << QString::fromLatin1(after) << QString::fromUtf8(prompt)
                                << QString::fromUtf8(response) << notified << stamped;
        };
        const char *reply = R"(,"last_assistant_message":"secret new reply")";
        row("Stop from working", body("Stop", reply), "attention", "working", "attention", "kept",
            "secret new reply", true);
        row("StopFailure from working",
            body("StopFailure", R"(,"last_assistant_message":"API Error: 400 x")"), "attention", "working",
            "attention", "kept", "API Error: 400 x", true);
        row("StopFailure without a message", body("StopFailure"), "attention", "working", "attention", "kept",
            "kept", true);
        row("PermissionRequest from working", body("PermissionRequest"), "attention", "working", "attention",
            "kept", "kept", true);
        row("PermissionRequest in attention", body("PermissionRequest"), "attention", "attention",
            "attention", "kept", "kept", false);
        // A permission Notification while already in attention moves nothing and posts nothing;
        // the outcome is unchanged, so the time stays.
        row("permission Notification after PermissionRequest",
            body("Notification", R"(,"notification_type":"permission_prompt")"), "attention", "attention",
            "attention", "kept", "kept", false, false);
        row("permission Notification from working",
            body("Notification", R"(,"notification_type":"permission_prompt")"), "attention", "working",
            "attention", "kept", "kept", true);
        // idle_prompt requests attention but leaves an idle or attention card where it is; only
        // from working, where a Stop was missed, does it move the card and notify.
        row("idle_prompt in idle", body("Notification", R"(,"notification_type":"idle_prompt")"), "attention",
            "idle", "idle", "kept", "kept", false, false);
        row("idle_prompt in attention", body("Notification", R"(,"notification_type":"idle_prompt")"),
            "attention", "attention", "attention", "kept", "kept", false, false);
        row("idle_prompt in working (a Stop was missed)",
            body("Notification", R"(,"notification_type":"idle_prompt")"), "attention", "working",
            "attention", "kept", "kept", true);
        // SessionEnd moves only a working card to idle; in attention or idle it is unchanged.
        row("SessionEnd in working", body("SessionEnd", R"(,"reason":"prompt_input_exit")"), "idle",
            "working", "idle", "kept", "kept", false);
        row("SessionEnd in attention", body("SessionEnd"), "idle", "attention", "attention", "kept", "kept",
            false, false);
        row("SessionEnd in idle", body("SessionEnd"), "idle", "idle", "idle", "kept", "kept", false, false);
        row("user's prompt", body("UserPromptSubmit", R"(,"prompt":"secret new prompt")"), "working",
            "attention", "working", "secret new prompt", "cleared", false);
        // Here the prompt begins with the task-notification tag: the card moves to working, but
        // the old prompt and reply are kept. In the next row the tag sits inside a sentence, and
        // that prompt is taken as the user's own.
        row("background task's report",
            body("UserPromptSubmit", R"(,"prompt":"<task-notification>\n<task-id>a</task-id>")"), "working",
            "idle", "working", "kept", "kept", false);
        row("the tag inside the user's sentence",
            body("UserPromptSubmit", R"(,"prompt":"secret: why <task-notification>?")"), "working", "idle",
            "working", "secret: why <task-notification>?", "cleared", false);
        row("PreToolUse from attention", body("PreToolUse"), "working", "attention", "working", "kept",
            "kept", false);
    }
    void eventTable() {
        QFETCH(QByteArray, body);
        QFETCH(QString, requested);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, prompt);
        QFETCH(QString, response);
        QFETCH(bool, notified);
        QFETCH(bool, stamped);
        const Text oldPrompt = text("secret old prompt"), oldReply = text("secret old reply");
        // Every row starts from the given column at time 0, titled Title, with an old prompt and
        // reply that get kept, replaced or cleared.
        setState({.column = before, .prompt = oldPrompt, .response = oldReply});
        // Parses the body the way the server does, so these rows test the payload parser and the
        // router together.
        const HookEventDetail detail = HookPayload::detail(body);
        // Routed at 10000 ms, far past 2 s from the stored time 0, so only the event's own rules
        // decide the outcome.
        const IngestOutcome outcome = route(card(), *sessionColumnFromRaw(requested), 10000, detail);

        QCOMPARE(m_session->columnRaw(), after);
        QCOMPARE(m_session->lastPrompt(), prompt == QLatin1String("kept") ? oldPrompt : Text(prompt));
        const Text reply = response == QLatin1String("kept")      ? oldReply
                           : response == QLatin1String("cleared") ? std::nullopt
                                                                  : Text(response);
        QCOMPARE(m_session->lastResponse(), reply);
        QCOMPARE(m_posts->size(), size_t(notified ? 1 : 0));
        // Notifying rows other than Stop must carry the second title string; the Stop title is
        // checked in notifiesOnceWhenAttentionBegins.
        if (notified && detail.eventName != QLatin1String("Stop"))
            QCOMPARE(m_posts->at(0).title, QStringLiteral("Alpha — 対応が必要"));
        // When the event brings a reply different from the old one, the post body is the session
        // title, a colon and that reply.
        if (notified && reply != oldReply && reply)
            QCOMPARE(m_posts->at(0).body, QStringLiteral("Title: ") + *reply);

        // A card an event leaves where it was keeps its time (its place in the attention order) too.
        QCOMPARE(outcome, stamped ? IngestOutcome::applied : IngestOutcome::unchanged);
        QCOMPARE(m_session->lastActivityAt(), std::optional(at(stamped ? 10000 : 0)));
        // A lastMove record exists only when the column changed, and its cause is the event name.
        const bool moved = after != before;
        const std::optional<CardMove> move = m_app->lastMove(m_session->id());
        QCOMPARE(move.has_value(), moved);
        if (moved)
            QCOMPARE(move->cause, *detail.eventName);
        QCOMPARE(m_app->hookLog().first().eventName, detail.eventName);
        // The log keeps the title the session had when the event came in.
        QCOMPARE(m_app->hookLog().first().sessionTitle, std::optional(QStringLiteral("Title")));
    }

    void unknownCards_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("logged");
        // Each expected text is searched for as a substring, and exactly one captured line must
        // contain it.
        QTest::newRow("UUID of no session") << QStringLiteral("0D5F5A8E-3C44-4E0B-9C1A-6A0E4B7F2C11")
                                            << QStringLiteral("ignored hook: no session for card=0D5F5A8E-");
        QTest::newRow("not a UUID") << QStringLiteral("card_1")
                                    << QStringLiteral("ignored hook: card is not a UUID card=card_1");
        QTest::newRow("UUID in braces") << QStringLiteral("{0D5F5A8E-3C44-4E0B-9C1A-6A0E4B7F2C11}")
                                        << QStringLiteral("card is not a UUID");
    }
    void unknownCards() {
        QFETCH(QString, card);
        QFETCH(QString, logged);
        HookEventDetail stop;
        stop.eventName = QStringLiteral("Stop");
        stop.responseSnippet = QStringLiteral("secret reply");
        // A Stop for a card that names no session is unknownCard: it is logged as not applied,
        // with no post and no sessionTitle, and the stored session is untouched.
        QCOMPARE(route(card, SessionColumn::attention, 0, stop), IngestOutcome::unknownCard);

        QCOMPARE(m_app->hookLog().size(), 1);
        QCOMPARE(m_app->hookLog().first().card, card);
        QVERIFY(!m_app->hookLog().first().applied);
        QVERIFY(m_posts->empty());
        QVERIFY(!m_app->hookLog().first().sessionTitle);
        QVERIFY(LogCapture::lines().filter(logged).size() == 1);
        QCOMPARE(m_session->columnRaw(), QStringLiteral("working"));

        // A PermissionRequest for such a card changes nothing either.
        HookEventDetail permission;
        permission.eventName = QStringLiteral("PermissionRequest");
        // The second call adds a second log entry, which comes first because the log is newest
        // first.
        QCOMPARE(route(card, SessionColumn::attention, 10, permission), IngestOutcome::unknownCard);
        QCOMPARE(m_app->hookLog().size(), 2);
        QVERIFY(!m_app->hookLog().first().applied);
        QVERIFY(m_posts->empty());
        QCOMPARE(m_session->columnRaw(), QStringLiteral("working"));
    }

    void lowerCaseCardFindsTheSession() {
        const QString lower = uuidTextLower(m_session->id());
        // The event parses the lower-case card into the session's id, which is what route looks
        // the session up by.
        const HookEvent event = HookEvent::accepted(lower, SessionColumn::idle, at(0), {});
        QCOMPARE(event.sessionID, std::optional(m_session->id()));
        // preState holds the id, column, title and project name from before ingestion; these are
        // the values that notifications about the earlier state show.
        QCOMPARE(HookEventRouter::preState(*m_session),
                 (HookEventRouter::PreState{m_session->id(), SessionColumn::working,
                                            QStringLiteral("Fix login"), QStringLiteral("Alpha")}));
        QCOMPARE(HookEventRouter::route(event, context(), *m_app), IngestOutcome::applied);
        QVERIFY(m_app->hookLog().first().applied);
        QCOMPARE(m_session->column(), SessionColumn::idle);
    }

    void failedSaveIsLoggedUndoneAndNotApplied() {
        // A second connection makes every update of a session fail inside the store.
        {
            // A separate SQLite connection on the same file installs a trigger that aborts every
            // UPDATE on Session. That connection is closed when the block ends, before routing.
            auto db = SqliteDatabase::open(storePath(), SqliteDatabase::Mode::ReadWriteCreate);
            QVERIFY(db.ok());
            QVERIFY(
                (*db)
                    ->exec(
                        "CREATE TRIGGER refuse BEFORE UPDATE ON Session BEGIN SELECT RAISE(ABORT, 'disk says no'); END")
                    .ok());
        }
        HookEventDetail stop;
        stop.eventName = QStringLiteral("Stop");
        stop.responseSnippet = QStringLiteral("secret reply");
        stop.responseText = QStringLiteral("secret reply");
        // The save fails inside the store, so route reports saveFailed.
        QCOMPARE(route(card(), SessionColumn::attention, 0, stop), IngestOutcome::saveFailed);

        QVERIFY(!m_app->hookLog().first().applied);
        QVERIFY(m_posts->empty());
        // The changes were undone in the context: nothing is pending, and the session is back to
        // its init values, with no last activity and the title Fix login.
        QVERIFY(!context().hasChanges());
        compareState(m_session, {.lastMs = std::nullopt, .title = QStringLiteral("Fix login")});
        // Exactly one log line reports the failure, and it is written under the HookIngester
        // category.
        const QStringList failures = LogCapture::lines().filter(QStringLiteral("hook ingest save failed: "));
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.first().startsWith(QLatin1String("io.brindlewick.Brindlewick.HookIngester ")));

        {
            // Dropping the trigger through another connection lets the next save succeed.
            auto db = SqliteDatabase::open(storePath(), SqliteDatabase::Mode::ReadWriteCreate);
            QVERIFY(db.ok());
            QVERIFY((*db)->exec("DROP TRIGGER refuse").ok());
        }
        // The same Stop at 100 ms is applied, logged as applied and posted once, so the failed
        // attempt left nothing behind that blocks it.
        QCOMPARE(route(card(), SessionColumn::attention, 100, stop), IngestOutcome::applied);
        QVERIFY(m_app->hookLog().first().applied);
        QCOMPARE(m_posts->size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestHookEventRouter)
#include "tst_hookeventrouter.moc"
