// Dropping session ids on a board column, the attention column's order and the queue through it.
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "persistence/sqlitedatabase.h"
#include "services/board/attentionqueue.h"
#include "services/board/boarddrop.h"
#include "services/board/boardorder.h"
#include "support/testsupport.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Brindlewick;

namespace {

// Tests the drop of session ids onto a board column, the order of the attention column and the
// queue that walks it. init builds a fresh store in a temporary SQLite file with three saved
// sessions, plus one that is inserted and then removed before the save, so its id names no stored
// session. The move test turns symbolic payload names into id text and snapshots each session's
// values. It then checks the returned count, the single save signal, which sessions changed and
// how, and finally reopens the file to confirm that what was saved matches memory. The ordering
// and queue tests build standalone Session objects that no context owns.
int saveSignals(const QSignalSpy &spy) {
    int n = 0;
    for (const QList<QVariant> &args : spy) {
        if (args.at(0).value<ChangeSet>().cause == ChangeSet::Cause::Save)
            ++n;
    }
    return n;
}

// Builds a QStringList from literals; the data tables use it for payload names and for raw column
// texts.
QStringList names(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *n : list)
        out << QString::fromUtf8(n);
    return out;
}

// Times are second offsets from one fixed UTC instant, so tests compare them by offset alone:
// at(500) is later than at(0).
QDateTime at(qint64 secs) {
    return QDateTime::fromSecsSinceEpoch(1700000000 + secs, Qt::UTC);
}

} // namespace

class TestBoardDrop : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
    Session *m_working = nullptr; // starts in working
    Session *m_idle = nullptr;    // starts in idle
    Session *m_odd = nullptr;     // unreadable column text, which reads as working
    QUuid m_gone;                 // a deleted session

    // Valid only between init and cleanup, since m_container is empty outside them; move swaps in
    // a reopened container under the same name.
    ModelContext &context() { return m_container->mainContext(); }

    // The session is only inserted, not saved; the caller saves. Its activity starts at at(0), so
    // a drop stamped at(500) shows up as a change.
    Session *addSession(const QString &title, const QString &columnRaw) {
        auto *s = context().insert(
            std::make_unique<Session>(title, QStringLiteral("/w"), false, false, false, 0, nullptr));
        s->setColumnRaw(columnRaw);
        s->setLastActivityAt(at(0));
        return s;
    }

private Q_SLOTS:
    void initTestCase() {
        // Turns on debug output for the drop category so the "ignored drop" lines reach
        // QTest::ignoreMessage in move. An expected message that never arrives fails the test.
        QLoggingCategory::setFilterRules(QStringLiteral("io.brindlewick.Brindlewick.BoardDrop.debug=true"));
    }

    void init() {
        // Each test function gets a new store file under the same name; cleanup deletes it, so
        // rows never see an earlier row's saves.
        auto c = ContainerFactory::make(false, m_dir.filePath(QStringLiteral("Library.sqlite")));
        QVERIFY2(c.ok(), c.ok() ? "" : qPrintable(c.error().description));
        m_container = std::move(*c);
        m_working = addSession(QStringLiteral("w"), QStringLiteral("working"));
        m_idle = addSession(QStringLiteral("i"), QStringLiteral("idle"));
        // The raw text differs from "idle" only in case; the rows "unreadable column is working"
        // and "unreadable column moves" show it is read as working.
        m_odd = addSession(QStringLiteral("o"), QStringLiteral("Idle"));
        // Removing the session before the one save keeps its id but leaves no stored row for it,
        // which the "deleted session" row needs.
        Session *gone = addSession(QStringLiteral("g"), QStringLiteral("idle"));
        m_gone = gone->id();
        context().remove(gone);
        QVERIFY(context().save().ok());
    }
    void cleanup() {
        // The container is dropped first so the database is closed before its file is removed.
        m_container.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("Library.sqlite")));
    }

    // Each row gives the payloads, the target column as an int, the count move must return, and
    // the debug lines it must log, in order.
    void move_data() {
        QTest::addColumn<QStringList>(
            "payloads"); // "working", "idle", "odd", "gone" name sessions; others are sent as they are
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QStringList>("debugLogs");
        const int attention = int(SessionColumn::attention), idle = int(SessionColumn::idle),
                  working = int(SessionColumn::working);
        const QString notUuid = QStringLiteral("ignored drop: payload is not a UUID");
        const QString noSession = QStringLiteral("ignored drop: no session for payload");
        // Dropping a session on the column it already has counts as no move and logs nothing.
        QTest::newRow("own column") << names({"idle"}) << idle << 0 << QStringList{};
        QTest::newRow("two at once") << names({"working", "idle"}) << attention << 2 << QStringList{};
        // Only the working session changes, because the idle one is already in idle, so the count
        // is 1.
        QTest::newRow("one of two already there") << names({"working", "idle"}) << idle << 1 << QStringList{};
        QTest::newRow("plain text") << names({"hello"}) << idle << 0 << QStringList{notUuid};
        // Braces around otherwise valid id text are refused as "not a UUID", so nothing moves.
        QTest::newRow("braced uuid") << QStringList{QLatin1Char('{') + uuidText(QUuid::createUuid()) +
                                                    QLatin1Char('}')}
                                     << idle << 0 << QStringList{notUuid};
        QTest::newRow("deleted session") << names({"gone"}) << attention << 0 << QStringList{noSession};
        // Each bad payload logs its own line in payload order, and the good one still moves:
        // "junk" is not a UUID, "gone" has no session, "working" moves, for a count of 1.
        QTest::newRow("mixed") << names({"junk", "gone", "working"}) << idle << 1
                               << QStringList{notUuid, noSession};
        QTest::newRow("unreadable column is working") << names({"odd"}) << working << 0 << QStringList{};
        QTest::newRow("unreadable column moves") << names({"odd"}) << idle << 1 << QStringList{};
        // Lower-case id text still finds the session, which is why the check below compares sent
        // ids without regard to case.
        QTest::newRow("lower-case id") << names({"working-lower"}) << idle << 1 << QStringList{};
    }
    void move() {
        QFETCH(QStringList, payloads);
        QFETCH(int, to);
        QFETCH(int, moved);
        QFETCH(QStringList, debugLogs);
        const QHash<QString, Session *> named{{QStringLiteral("working"), m_working},
                                              {QStringLiteral("idle"), m_idle},
                                              {QStringLiteral("odd"), m_odd}};
        QStringList sent;
        for (const QString &p : payloads) {
            if (named.contains(p))
                sent << uuidText(named[p]->id());
            else if (p == QLatin1String("working-lower"))
                sent << uuidTextLower(m_working->id());
            else if (p == QLatin1String("gone"))
                sent << uuidText(m_gone);
            else
                sent << p;
        }
        // A snapshot of whole values, so any field move touches, not just the column, counts as a
        // change.
        QHash<Session *, Session::Values> before;
        for (Session *s : {m_working, m_idle, m_odd})
            before.insert(s, s->values());
        // Registered before the call, because an ignored message must be expected before it is
        // emitted.
        for (const QString &m : debugLogs)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(m));

        QSignalSpy spy(&context(), &ModelContext::changed);
        const QDateTime dropTime = at(500);
        // move returns how many sessions it changed, ignored payloads and same-column drops not
        // included.
        QCOMPARE(BoardDrop::move(sent, SessionColumn(to), dropTime, context()), moved);
        // One save covers the whole drop, however many sessions moved; nothing moved means no save
        // at all.
        QCOMPARE(saveSignals(spy), moved > 0 ? 1 : 0);
        QVERIFY(!context().hasChanges());
        int changed = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            Session *s = it.key();
            if (s->values() == it.value())
                continue;
            ++changed;
            // A changed session must be one that was sent, must now hold the target column's raw
            // text, and must carry the drop time as its last activity.
            QVERIFY(sent.contains(uuidText(s->id()), Qt::CaseInsensitive));
            QCOMPARE(s->columnRaw(), rawValue(SessionColumn(to)));
            QCOMPARE(s->lastActivityAt(), std::optional<QDateTime>(dropTime));
        }
        // Ties the return value to the real changes, so no session is changed without being
        // counted.
        QCOMPARE(changed, moved);

        // What was saved is what a fresh open of the file reads.
        const QString path = m_container->path();
        // The context owns these Session objects, so their values are copied before the container
        // is dropped.
        QHash<QUuid, Session::Values> inMemory;
        for (Session *s : {m_working, m_idle, m_odd}) {
            Session::Values v = s->values();
            inMemory.insert(s->id(), v);
        }
        // Closing the container first makes the reopen read only what reached the file.
        m_container.reset();
        auto reopened = ContainerFactory::make(false, path);
        QVERIFY(reopened.ok());
        // Fetch returns the three saved sessions; the removed one was never stored.
        for (Session *s : (*reopened)->mainContext().fetch<Session>()) {
            QCOMPARE(s->columnRaw(), inMemory.value(s->id()).columnRaw);
            QCOMPARE(s->lastActivityAt(), inMemory.value(s->id()).lastActivityAt);
        }
        // The member session pointers still point into the old container; init sets them again
        // before the next row runs.
        m_container = std::move(*reopened);
    }

    // A failed save is logged and counted as moved; the change stays pending in the context.
    void saveFailureKeepsTheMove() {
        // A second connection to the same file installs a trigger that aborts every UPDATE on
        // Session, so the context's save fails while the in-memory move stands.
        auto db = SqliteDatabase::open(m_container->path(), SqliteDatabase::Mode::ReadWriteCreate);
        QVERIFY(db.ok());
        QVERIFY(
            (*db)
                ->exec(
                    "CREATE TRIGGER refuse BEFORE UPDATE ON Session BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .ok());
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^drop save failed: .*refused")));
        // The move still counts as 1 even though its save failed.
        QCOMPARE(BoardDrop::move({uuidText(m_working->id())}, SessionColumn::attention, at(9), context()), 1);
        QCOMPARE(m_working->column(), SessionColumn::attention);
        QVERIFY(context().hasChanges());
    }

    // Expected order reasoning: "later activity first" has keys 10, 20, 15, giving 1, 2, 0.
    // "created counts without activity": the second row has no activity, so its creation time of
    // 30 beats the first row's activity of 10. In "activity equal to other's creation" both keys
    // are 40, and the tie goes to the later creation, 40 over 0.
    void attentionOrder_data() {
        // Each session: createdAt offset, optional lastActivityAt offset (-1 = none), id.
        QTest::addColumn<QList<QList<qint64>>>("sessions");
        QTest::addColumn<QList<int>>("expected"); // indexes in display order
        QTest::newRow("later activity first")
            << QList<QList<qint64>>{{0, 10}, {0, 20}, {0, 15}} << QList<int>{1, 2, 0};
        QTest::newRow("created counts without activity")
            << QList<QList<qint64>>{{0, 10}, {30, -1}} << QList<int>{1, 0};
        QTest::newRow("equal keys: later creation first")
            << QList<QList<qint64>>{{1, 50}, {5, 50}, {3, 50}} << QList<int>{1, 2, 0};
        QTest::newRow("activity equal to other's creation")
            << QList<QList<qint64>>{{40, -1}, {0, 40}} << QList<int>{0, 1};
        // Keys and creation times all tie, so the id text decides, descending: first hex digits a,
        // f and 1 sort as f, a, 1, which is indexes 1, 0, 2.
        QTest::newRow("all equal: id text descending")
            << QList<QList<qint64>>{{7, 9, 0xA}, {7, 9, 0xF}, {7, 9, 0x1}} << QList<int>{1, 0, 2};
    }
    void attentionOrder() {
        QFETCH(QList<QList<qint64>>, sessions);
        QFETCH(QList<int>, expected);
        std::vector<std::unique_ptr<Session>> owned;
        std::vector<Session *> list;
        for (const QList<qint64> &row : sessions) {
            Session::Values v;
            v.columnRaw = QStringLiteral("attention");
            v.createdAt = at(row[0]);
            // An activity offset of -1 leaves lastActivityAt unset, so ordering falls back to
            // creation time.
            if (row[1] >= 0)
                v.lastActivityAt = at(row[1]);
            // A chosen first digit puts the ids in a known text order; the rest differs in case.
            const QUuid id = row.size() > 2 ? QUuid(QStringLiteral("%1aaaaaaa-0000-4000-8000-00000000000%2")
                                                        .arg(row[2], 0, 16)
                                                        .arg(row[2] % 10))
                                            : QUuid::createUuid();
            // Built straight from an id and values, outside any context; the owned vector keeps
            // them alive for the test.
            owned.push_back(std::make_unique<Session>(id, v));
            list.push_back(owned.back().get());
        }
        const std::vector<Session *> sorted = BoardOrder::attentionNewestFirst(list);
        QList<int> got;
        for (Session *s : sorted)
            got << int(std::find(list.begin(), list.end(), s) - list.begin());
        QCOMPARE(got, expected);
        // A sort needs a strict ordering, so no session may be newer than itself.
        for (Session *s : list)
            QVERIFY(!BoardOrder::isNewer(s, s));
    }

    // The "next session needing a look" command: longest waiting first, then on along the queue,
    // round again at its end; a session that stopped waiting starts the queue over.
    void attentionQueue_data() {
        // Sessions (column, last activity); the current session's index (-1: none); the next's.
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<qint64>>("activity");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("next");
        // Waiting sessions are indexes 0, 2 and 3, with activity 30, 10 and 20. The longest
        // waiting is 2, then 3, then 0, then back to 2. Index 1 is working, so naming it as
        // current starts the queue over at 2.
        const QStringList mixed = names({"attention", "working", "attention", "attention", "idle"});
        const QList<qint64> times{30, 5, 10, 20, 1};
        QTest::newRow("first press: longest waiting") << mixed << times << -1 << 2;
        QTest::newRow("then the next") << mixed << times << 2 << 3;
        QTest::newRow("then the newest") << mixed << times << 3 << 0;
        QTest::newRow("round again") << mixed << times << 0 << 2;
        QTest::newRow("current no longer waits") << mixed << times << 1 << 2;
        QTest::newRow("nothing waits") << names({"idle", "working"}) << QList<qint64>{1, 2} << -1 << -1;
    }
    void attentionQueue() {
        QFETCH(QStringList, columns);
        QFETCH(QList<qint64>, activity);
        QFETCH(int, current);
        QFETCH(int, next);
        std::vector<std::unique_ptr<Session>> owned;
        std::vector<Session *> list;
        for (int i = 0; i < columns.size(); ++i) {
            Session::Values v;
            v.columnRaw = columns.at(i);
            // Every session is created at the same time, so only last activity orders the queue.
            v.createdAt = at(0);
            v.lastActivityAt = at(activity.at(i));
            owned.push_back(std::make_unique<Session>(QUuid::createUuid(), v));
            list.push_back(owned.back().get());
        }
        // A current index of -1 means no session is open yet, the first-press case.
        const std::optional<QUuid> currentID =
            current >= 0 ? std::optional(list.at(size_t(current))->id()) : std::nullopt;
        Session *got = AttentionQueue::next(list, currentID);
        // With no attention session the queue yields null.
        QCOMPARE(got, next >= 0 ? list.at(size_t(next)) : nullptr);
    }
};

QTEST_GUILESS_MAIN(TestBoardDrop)
#include "tst_boarddrop.moc"
