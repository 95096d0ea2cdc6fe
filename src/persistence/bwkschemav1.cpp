/*
 * Stores the four entity kinds in SQLite under schema 1.0.0: the creation script, one column table
 * per kind, and the row-level reads and writes built on them. Each kind's ColumnTable is built
 * once and supplies both the SQL texts and the positional binding, so its list order decides the
 * parameter and select-column numbers. load streams each table's rows into objects through a sink,
 * parent tables first. write dispatches one insert, update or delete by the object's kind, and
 * transactions are left to the callers.
 */
#include "persistence/bwkschemav1.h"

#include "models/note.h"
#include "models/project.h"
#include "models/session.h"
#include "models/taskitem.h"
#include "models/uuidtext.h"
#include "persistence/columntable.h"
#include "persistence/sqlitedatabase.h"

#include <QStringList>

namespace Brindlewick {

namespace {

// SQLite keeps this text in every file it creates, so it is written out once and for all rather than
// generated; the column tables below name the same columns for reading and writing rows.
const char *const kCreate = R"SQL(
CREATE TABLE Metadata (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);
CREATE TABLE Project (
  id TEXT PRIMARY KEY NOT NULL,
  rootPath TEXT NOT NULL UNIQUE,
  displayName TEXT NOT NULL,
  colorHex TEXT,
  startPage TEXT,
  createdAt INTEGER NOT NULL,
  sortOrder INTEGER NOT NULL);
CREATE TABLE Session (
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
  project TEXT REFERENCES Project(id) ON DELETE CASCADE);
CREATE TABLE Note (
  id TEXT PRIMARY KEY NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  createdAt INTEGER NOT NULL,
  updatedAt INTEGER NOT NULL,
  project TEXT REFERENCES Project(id) ON DELETE CASCADE);
CREATE TABLE TaskItem (
  id TEXT PRIMARY KEY NOT NULL,
  title TEXT NOT NULL,
  isDone INTEGER NOT NULL,
  "order" INTEGER NOT NULL,
  createdAt INTEGER NOT NULL,
  project TEXT REFERENCES Project(id) ON DELETE CASCADE);
CREATE INDEX SessionProject ON Session(project);
CREATE INDEX NoteProject ON Note(project);
CREATE INDEX TaskItemProject ON TaskItem(project);
)SQL";

// The attributes of each entity in the order of the columns of its table, which follow `id`.
template <class T> const ColumnTable<typename T::Values> &tableOf();

// One column a line, as a table reads.
// clang-format off
template <> const ColumnTable<ProjectValues> &tableOf<Project>() {
    using V = ProjectValues;
    // Function-local static, built on the first call and shared afterwards. Parameters ?1..?6 and
    // select columns 1..6 follow this list's order, with id as ?7 in insert and update and as
    // column 0 in the select. The CREATE order need not match, because the statements name their
    // columns.
    static const ColumnTable<V> table("Project", {
        column<&V::rootPath>("rootPath"),
        column<&V::displayName>("displayName"),
        column<&V::colorHex>("colorHex"),
        column<&V::startPage>("startPage"),
        column<&V::createdAt>("createdAt"),
        column<&V::sortOrder>("sortOrder"),
    });
    return table;
}

template <> const ColumnTable<SessionValues> &tableOf<Session>() {
    using V = SessionValues;
    // This table has 13 columns, so insert and update bind id as ?14. The project column is read
    // through the lookup and comes back null when that project is not loaded.
    static const ColumnTable<V> table("Session", {
        column<&V::title>("title"),
        column<&V::columnRaw>("columnRaw"),
        column<&V::workingDirectory>("workingDirectory"),
        column<&V::isWorktree>("isWorktree"),
        column<&V::skipPermissions>("skipPermissions"),
        column<&V::remoteControl>("remoteControl"),
        column<&V::createdAt>("createdAt"),
        column<&V::sortOrder>("sortOrder"),
        column<&V::lastActivityAt>("lastActivityAt"),
        column<&V::lastPrompt>("lastPrompt"),
        column<&V::lastResponse>("lastResponse"),
        column<&V::claudeSessionID>("claudeSessionID"),
        column<&V::project>("project"),
    });
    return table;
}

template <> const ColumnTable<NoteValues> &tableOf<Note>() {
    using V = NoteValues;
    static const ColumnTable<V> table("Note", {
        column<&V::title>("title"),
        column<&V::body>("body"),
        column<&V::createdAt>("createdAt"),
        column<&V::updatedAt>("updatedAt"),
        column<&V::project>("project"),
    });
    return table;
}

template <> const ColumnTable<TaskItemValues> &tableOf<TaskItem>() {
    using V = TaskItemValues;
    static const ColumnTable<V> table("TaskItem", {
        column<&V::title>("title"),
        column<&V::isDone>("isDone"),
        column<&V::order>("order"),
        column<&V::createdAt>("createdAt"),
        column<&V::project>("project"),
    });
    return table;
}
// clang-format on

Result<void> failure(SqliteDatabase &db) {
    // Wraps the database's last error text, for failures that are reported only as a false return.
    return Error{db.lastError()};
}

// Prepares, binds and runs the statement once. A preparation failure returns its own error, and a
// failed run returns the database's last error.
Result<void> runStatement(SqliteDatabase &db, const char *sql,
                          const std::function<void(SqliteDatabase::Statement &)> &bind) {
    auto st = db.prepare(sql);
    if (!st)
        return st.error();
    bind(*st);
    if (!db.run(*st))
        return failure(db);
    return {};
}

// Every row of one entity's table into objects.
template <class T>
Result<void> loadAll(SqliteDatabase &db, const std::function<void(std::unique_ptr<Entity>)> &sink,
                     const EntityLookup &lookup) {
    const auto &table = tableOf<T>();
    // The select lists id first and then the table's columns, which is the layout that readId and
    // read expect.
    auto s = db.prepare(table.selectSql());
    if (!s)
        return s.error();
    while (s->next())
        sink(std::make_unique<T>(table.readId(*s), table.read(*s, lookup)));
    // A false next() ends both a finished scan and a failed step; ok() tells which, so a failed
    // read is not taken for the end of the table.
    if (!s->ok())
        return failure(db);
    return {};
}

template <class T> Result<void> writeRow(SqliteDatabase &db, BWKSchemaV1::Write what, const T &object) {
    const auto &table = tableOf<T>();
    // Ids are written in upper case, while readers accept either case.
    const QString id = uuidText(object.id());
    switch (what) {
    case BWKSchemaV1::Write::Delete:
        return runStatement(db, table.deleteSql(), [&](SqliteDatabase::Statement &s) { s.bind(1, id); });
    case BWKSchemaV1::Write::Insert:
    case BWKSchemaV1::Write::Update:
        // Insert and update share one binding, since both statements place the values first and
        // the id last.
        return runStatement(db, what == BWKSchemaV1::Write::Insert ? table.insertSql() : table.updateSql(),
                            [&](SqliteDatabase::Statement &s) { table.bind(s, id, object.values()); });
    }
    // Reached only for a Write value outside the three enumerators.
    return Error{QStringLiteral("unknown kind of write")};
}

} // namespace

// A missing component counts as 0, and so does a component that is not a number. So "1.0" equals
// "1.0.0", and "1.10" is greater than "1.9" because 10 > 9.
int compareVersions(const QString &a, const QString &b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa.at(i).toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Runs the creation script, stamps the file's application_id, then records the version in
// Metadata. It opens no transaction of its own; createIfEmpty wraps the three steps in one.
Result<void> BWKSchemaV1::create(SqliteDatabase &db) {
    if (auto r = db.exec(kCreate); !r)
        return r;
    const QByteArray pragma = "PRAGMA application_id = " + QByteArray::number(applicationID);
    if (auto r = db.exec(pragma.constData()); !r)
        return r;
    return runStatement(db, "INSERT INTO Metadata (key, value) VALUES ('schemaVersion', ?1)",
                        [](SqliteDatabase::Statement &s) { s.bind(1, versionIdentifier()); });
}

// Kinds load in a fixed order, so each reference column is resolved by lookup against objects
// already passed to the sink. A reference that does not parse, or whose object is not loaded,
// reads as none.
Result<void> BWKSchemaV1::load(SqliteDatabase &db, const std::function<void(std::unique_ptr<Entity>)> &sink,
                               const std::function<Entity *(EntityKind, const QUuid &)> &lookup) {
    // Parents first, so that the children's references find them.
    if (auto r = loadAll<Project>(db, sink, lookup); !r)
        return r;
    if (auto r = loadAll<Session>(db, sink, lookup); !r)
        return r;
    if (auto r = loadAll<Note>(db, sink, lookup); !r)
        return r;
    return loadAll<TaskItem>(db, sink, lookup);
}

// The static casts rely on kind() matching the object's dynamic type.
Result<void> BWKSchemaV1::write(SqliteDatabase &db, Write what, const Entity &object) {
    switch (object.kind()) {
    case EntityKind::Project:
        return writeRow(db, what, static_cast<const Project &>(object));
    case EntityKind::Session:
        return writeRow(db, what, static_cast<const Session &>(object));
    case EntityKind::Note:
        return writeRow(db, what, static_cast<const Note &>(object));
    case EntityKind::TaskItem:
        return writeRow(db, what, static_cast<const TaskItem &>(object));
    }
    return Error{QStringLiteral("unknown entity kind")};
}

} // namespace Brindlewick
