// The store's file format: the schema text a new store gets, and every attribute of every entity in
// its own column, read back with SQL written here so that an attribute mapped to the wrong column shows
// even when the store's reading and writing agree with each other.
#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "persistence/containerfactory.h"
#include "persistence/modelcontext.h"
#include "persistence/sqlitedatabase.h"
#include "support/testsupport.h"

#include <QTest>

using namespace Brindlewick;
using namespace BrindlewickTest;

namespace {

// sqlite_master of a new store, as version 1.0.0 wrote it: files already on users' disks hold this.
const char *const kSchema =
    R"(table Metadata Metadata: CREATE TABLE Metadata (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)
index sqlite_autoindex_Metadata_1 Metadata: -
table Project Project: CREATE TABLE Project (
  id TEXT PRIMARY KEY NOT NULL,
  rootPath TEXT NOT NULL UNIQUE,
  displayName TEXT NOT NULL,
  colorHex TEXT,
  startPage TEXT,
  createdAt INTEGER NOT NULL,
  sortOrder INTEGER NOT NULL)
index sqlite_autoindex_Project_1 Project: -
index sqlite_autoindex_Project_2 Project: -
table Session Session: CREATE TABLE Session (
  id TEXT PRIMARY KEY NOT NULL,
  title TEXT NOT NULL,
  columnRaw TEXT NOT NULL,
  workingDirectory TEXT NOT NULL,
  isWorktree INTEGER NOT NULL,
  skipPermissions INTEGER NOT NULL DEFAULT 0,
  remoteControl INTEGER NOT NULL DEFAULT 0,
  createdAt INTEGER NOT NULL,
  sortOrder INTEGER NOT NULL,
  lastActivityAt INTEGER,
  lastPrompt TEXT,
  lastResponse TEXT,
  claudeSessionID TEXT,
  project TEXT REFERENCES Project(id) ON DELETE CASCADE)
index sqlite_autoindex_Session_1 Session: -
table Note Note: CREATE TABLE Note (
  id TEXT PRIMARY KEY NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  createdAt INTEGER NOT NULL,
  updatedAt INTEGER NOT NULL,
  project TEXT REFERENCES Project(id) ON DELETE CASCADE)
index sqlite_autoindex_Note_1 Note: -
table TaskItem TaskItem: CREATE TABLE TaskItem (
  id TEXT PRIMARY KEY NOT NULL,
  title TEXT NOT NULL,
  isDone INTEGER NOT NULL,
  "order" INTEGER NOT NULL,
  createdAt INTEGER NOT NULL,
  project TEXT REFERENCES Project(id) ON DELETE CASCADE)
index sqlite_autoindex_TaskItem_1 TaskItem: -
index SessionProject Session: CREATE INDEX SessionProject ON Session(project)
index NoteProject Note: CREATE INDEX NoteProject ON Note(project)
index TaskItemProject TaskItem: CREATE INDEX TaskItemProject ON TaskItem(project))";

const QUuid kProjectId(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
const QUuid kSessionId(QStringLiteral("1A2B3C4D-0000-4000-8000-000000000001"));
const QUuid kNoteId(QStringLiteral("1A2B3C4D-0000-4000-8000-000000000002"));
const QUuid kTaskId(QStringLiteral("1A2B3C4D-0000-4000-8000-000000000003"));

QDateTime at(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// One value for every attribute of each entity, and the rows the file holds for them (SQLite's
// quote(): text in single quotes, NULL bare). The children point at the project when `linked`.
struct Fixture {
    Project::Values project;
    Session::Values session;
    Note::Values note;
    TaskItem::Values task;
    bool linked = false;
    QStringList rows;
};

// Every optional set, texts with quotes, line breaks and non-ASCII, an empty text that is not NULL.
Fixture everythingSet() {
    Fixture f;
    f.project = {
        QStringLiteral("/srv/it's \"quoted\"/é"),       QStringLiteral("名前 'x'"), QStringLiteral("#00FF88"),
        QStringLiteral("https://example.invalid/?q=1"), at(1765000000123),          4};
    f.session.title = QStringLiteral("タイトル \"q\"");
    f.session.columnRaw = QStringLiteral("attention");
    f.session.workingDirectory = QStringLiteral("/srv/é/w");
    f.session.isWorktree = true;
    f.session.createdAt = at(1765000000456);
    f.session.sortOrder = 9;
    f.session.lastActivityAt = at(1765000009999);
    f.session.lastPrompt = QStringLiteral("prompt\nline 'one'");
    f.session.lastResponse = QString();
    f.session.claudeSessionID = QStringLiteral("abc-123");
    f.note = {QStringLiteral("n 'α'"), QStringLiteral("# Body\n\"x\""), at(1765000000789), at(1765000000999),
              nullptr};
    f.task = {QStringLiteral("task ✓"), true, 2, at(1765000001111), nullptr};
    f.linked = true;
    f.rows = QStringList{
        QStringLiteral(
            "'0F8FAD5B-D9CB-469F-A165-70867728950E'|'/srv/it''s \"quoted\"/é'|'名前 ''x'''|'#00FF88'|"
            "'https://example.invalid/?q=1'|1765000000123|4"),
        QStringLiteral("'1A2B3C4D-0000-4000-8000-000000000001'|'タイトル \"q\"'|'attention'|'/srv/é/w'|1|0|0|"
                       "1765000000456|9|1765000009999|'prompt\nline ''one'''|''|'abc-123'|"
                       "'0F8FAD5B-D9CB-469F-A165-70867728950E'"),
        QStringLiteral("'1A2B3C4D-0000-4000-8000-000000000002'|'n ''α'''|'# Body\n\"x\"'|1765000000789|"
                       "1765000000999|'0F8FAD5B-D9CB-469F-A165-70867728950E'"),
        QStringLiteral("'1A2B3C4D-0000-4000-8000-000000000003'|'task ✓'|1|2|1765000001111|"
                       "'0F8FAD5B-D9CB-469F-A165-70867728950E'"),
    };
    return f;
}

// Every optional unset, no parent, and the flags the other way round, so that no two columns of one
// type hold equal values in both fixtures.
Fixture everythingUnset() {
    Fixture f;
    f.project = {QStringLiteral("/b"), QString(), std::nullopt, std::nullopt, at(1700000000001), -2};
    f.session.title = QStringLiteral("t2");
    f.session.columnRaw = QStringLiteral("idle");
    f.session.workingDirectory = QStringLiteral("/w2");
    f.session.skipPermissions = true;
    f.session.createdAt = at(1700000000002);
    f.session.sortOrder = 11;
    f.note = {QString(), QStringLiteral("b"), at(1700000000003), at(1700000000004), nullptr};
    f.task = {QStringLiteral("t"), false, -5, at(1700000000005), nullptr};
    f.rows = QStringList{
        QStringLiteral("'0F8FAD5B-D9CB-469F-A165-70867728950E'|'/b'|''|NULL|NULL|1700000000001|-2"),
        QStringLiteral(
            "'1A2B3C4D-0000-4000-8000-000000000001'|'t2'|'idle'|'/w2'|0|1|0|1700000000002|11|NULL|NULL|"
            "NULL|NULL|NULL"),
        QStringLiteral("'1A2B3C4D-0000-4000-8000-000000000002'|''|'b'|1700000000003|1700000000004|NULL"),
        QStringLiteral("'1A2B3C4D-0000-4000-8000-000000000003'|'t'|0|-5|1700000000005|NULL"),
    };
    return f;
}

QStringList texts(SqliteDatabase &db, const char *sql) {
    QStringList out;
    auto st = db.prepare(sql);
    if (!st)
        return {QStringLiteral("error: ") + st.error().description};
    while (st->next())
        out << st->text(0);
    if (!st->ok())
        out << QStringLiteral("error: ") + db.lastError();
    return out;
}

// Each table's row, column by column in the order of the table's definition.
QStringList storedRows(const QString &path) {
    static const char *const tables[][2] = {
        {"Project", "id, rootPath, displayName, colorHex, startPage, createdAt, sortOrder"},
        {"Session",
         "id, title, columnRaw, workingDirectory, isWorktree, skipPermissions, remoteControl, createdAt, "
         "sortOrder, lastActivityAt, lastPrompt, lastResponse, claudeSessionID, project"},
        {"Note", "id, title, body, createdAt, updatedAt, project"},
        {"TaskItem", "id, title, isDone, \"order\", createdAt, project"},
    };
    auto db = SqliteDatabase::open(path, SqliteDatabase::Mode::ReadOnly);
    if (!db)
        return {db.error().description};
    QStringList out;
    for (const auto &table : tables) {
        QStringList quoted;
        for (const QString &column : QString::fromLatin1(table[1]).split(QStringLiteral(", ")))
            quoted << QStringLiteral("quote(%1)").arg(column);
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2")
                                   .arg(quoted.join(QStringLiteral(" || '|' || ")), QLatin1String(table[0]))
                                   .toUtf8();
        out << texts(**db, sql.constData()).join(QLatin1Char('\n'));
    }
    return out;
}

template <class T> typename T::Values linkedTo(typename T::Values v, Project *project, const Fixture &f) {
    v.project = f.linked ? project : nullptr;
    return v;
}

void setAll(Project &p, const Project::Values &v) {
    p.setRootPath(v.rootPath);
    p.setDisplayName(v.displayName);
    p.setColorHex(v.colorHex);
    p.setStartPage(v.startPage);
    p.setCreatedAt(v.createdAt);
    p.setSortOrder(v.sortOrder);
}
void setAll(Session &s, const Session::Values &v) {
    s.setTitle(v.title);
    s.setColumnRaw(v.columnRaw);
    s.setWorkingDirectory(v.workingDirectory);
    s.setIsWorktree(v.isWorktree);
    s.setSkipPermissions(v.skipPermissions);
    s.setRemoteControl(v.remoteControl);
    s.setCreatedAt(v.createdAt);
    s.setSortOrder(v.sortOrder);
    s.setLastActivityAt(v.lastActivityAt);
    s.setLastPrompt(v.lastPrompt);
    s.setLastResponse(v.lastResponse);
    s.setClaudeSessionID(v.claudeSessionID);
    s.setProject(v.project);
}
void setAll(Note &n, const Note::Values &v) {
    n.setTitle(v.title);
    n.setBody(v.body);
    n.setCreatedAt(v.createdAt);
    n.setUpdatedAt(v.updatedAt);
    n.setProject(v.project);
}
void setAll(TaskItem &t, const TaskItem::Values &v) {
    t.setTitle(v.title);
    t.setIsDone(v.isDone);
    t.setOrder(v.order);
    t.setCreatedAt(v.createdAt);
    t.setProject(v.project);
}

} // namespace

class TestStoreFormat : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

    QString storePath() const { return m_home->path() + QStringLiteral("/Library.sqlite"); }
    std::unique_ptr<ModelContainer> open() {
        auto c = ContainerFactory::make(false, storePath());
        if (!c)
            qWarning() << c.error().description;
        return c ? std::move(*c) : nullptr;
    }

    // Checks that every object of an open store holds what `f` says.
    void verifyReadBack(ModelContainer &c, const Fixture &f) {
        auto &ctx = c.mainContext();
        auto *p = ctx.find<Project>(kProjectId);
        auto *s = ctx.find<Session>(kSessionId);
        auto *n = ctx.find<Note>(kNoteId);
        auto *t = ctx.find<TaskItem>(kTaskId);
        QVERIFY(p && s && n && t);
        QVERIFY(p->values() == f.project);
        QVERIFY(s->values() == linkedTo<Session>(f.session, p, f));
        QVERIFY(n->values() == linkedTo<Note>(f.note, p, f));
        QVERIFY(t->values() == linkedTo<TaskItem>(f.task, p, f));
        // An empty text stays distinct from an unset one.
        QCOMPARE(s->lastResponse().has_value(), f.session.lastResponse.has_value());
    }

private Q_SLOTS:
    void init() { m_home = std::make_unique<TempHome>(); }
    void cleanup() { m_home.reset(); }

    void aNewStoreHasTheVersionOneSchema() {
        QVERIFY(open());
        auto db = SqliteDatabase::open(storePath(), SqliteDatabase::Mode::ReadOnly);
        QVERIFY(db);
        QCOMPARE(texts(**db, "SELECT type || ' ' || name || ' ' || tbl_name || ': ' || ifnull(sql, '-') "
                             "FROM sqlite_master ORDER BY rowid")
                     .join(QLatin1Char('\n')),
                 QString::fromUtf8(kSchema));
        QCOMPARE(texts(**db, "PRAGMA application_id"), QStringList{QString::number(0x42574B31)});
        QCOMPARE(texts(**db, "SELECT key || '=' || value FROM Metadata"),
                 QStringList{QStringLiteral("schemaVersion=1.0.0")});
    }

    // Inserting writes the first values, updating every attribute writes the second; each time the
    // file holds exactly the expected rows and a reopened store reads the values back.
    void everyAttributeHasItsColumn_data() {
        QTest::addColumn<bool>("setFirst");
        QTest::newRow("inserted set, updated to unset") << true;
        QTest::newRow("inserted unset, updated to set") << false;
    }
    void everyAttributeHasItsColumn() {
        QFETCH(bool, setFirst);
        const Fixture first = setFirst ? everythingSet() : everythingUnset();
        const Fixture second = setFirst ? everythingUnset() : everythingSet();
        {
            auto c = open();
            QVERIFY(c);
            auto &ctx = c->mainContext();
            auto *p = ctx.insert(std::make_unique<Project>(kProjectId, first.project));
            ctx.insert(std::make_unique<Session>(kSessionId, linkedTo<Session>(first.session, p, first)));
            ctx.insert(std::make_unique<Note>(kNoteId, linkedTo<Note>(first.note, p, first)));
            ctx.insert(std::make_unique<TaskItem>(kTaskId, linkedTo<TaskItem>(first.task, p, first)));
            QVERIFY(ctx.save().ok());
        }
        QCOMPARE(storedRows(storePath()), first.rows);
        {
            auto c = open();
            QVERIFY(c);
            verifyReadBack(*c, first);
            if (QTest::currentTestFailed())
                return;
            auto &ctx = c->mainContext();
            auto *p = ctx.find<Project>(kProjectId);
            setAll(*p, second.project);
            setAll(*ctx.find<Session>(kSessionId), linkedTo<Session>(second.session, p, second));
            setAll(*ctx.find<Note>(kNoteId), linkedTo<Note>(second.note, p, second));
            setAll(*ctx.find<TaskItem>(kTaskId), linkedTo<TaskItem>(second.task, p, second));
            verifyReadBack(*c, second); // every setter reached its attribute
            if (QTest::currentTestFailed())
                return;
            QVERIFY(ctx.save().ok());
        }
        QCOMPARE(storedRows(storePath()), second.rows);
        auto c = open();
        QVERIFY(c);
        verifyReadBack(*c, second);
    }
};

QTEST_GUILESS_MAIN(TestStoreFormat)
#include "tst_storeformat.moc"
