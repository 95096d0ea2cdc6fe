/*
 * Wraps the SQLite C API. open creates the connection handle, and prepare compiles SQL into a
 * Statement that owns its sqlite3_stmt. bind, next and the column readers then work on that
 * statement until reset rewinds it for reuse. Each Statement keeps in m_ok whether its last step
 * ended in SQLITE_DONE, which run reads after stepping to the end and before resetting. Failures
 * come back as Error values carrying SQLite's message text.
 */
#include "persistence/sqlitedatabase.h"

#include <QFile>

#include <sqlite3.h>

namespace Brindlewick {

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::open(const QString &path, Mode mode) {
    sqlite3 *db = nullptr;
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // An empty path opens a private in-memory database; a real path is converted with the file
    // system's encoding rather than plain UTF-8.
    const QByteArray name = path.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(path);
    // NOMUTEX drops SQLite's per-connection locking, which relies on the connection being used
    // from a single thread.
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 usually returns a handle even on failure, carrying a specific message;
        // without one only the generic text for the code is available. Closing a null handle does
        // nothing.
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return Error{message};
    }
    // Extended codes let later errors tell, for example, SQLITE_CONSTRAINT_UNIQUE from plain
    // SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(m_db);
}

Result<void> SqliteDatabase::exec(const char *sql) {
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // sqlite3_exec allocates the message, so it is copied and then freed with sqlite3_free; a
        // null message falls back to the connection's last error.
        const QString text = message ? QString::fromUtf8(message) : lastError();
        sqlite3_free(message);
        return Error{text};
    }
    return {};
}

QString SqliteDatabase::lastError() const {
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

Result<SqliteDatabase::Statement> SqliteDatabase::prepare(const char *sql) {
    sqlite3_stmt *stmt = nullptr;
    // -1 makes SQLite read the SQL up to its terminating NUL; only the first statement in the text
    // is compiled.
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return Error{lastError()};
    return Statement(stmt);
}

bool SqliteDatabase::run(Statement &statement) {
    // Rows are stepped over and discarded, so run suits statements whose results are not read,
    // such as INSERT or UPDATE.
    while (statement.next()) {
    }
    const bool ok = statement.ok();
    // reset sets m_ok back to true, so the outcome has to be read before it.
    statement.reset();
    return ok;
}

SqliteDatabase::Statement::Statement(Statement &&other) noexcept
    : m_stmt(other.m_stmt)
    , m_ok(other.m_ok) {
    // The moved-from object must not finalise the handle it gave away; finalising null does
    // nothing.
    other.m_stmt = nullptr;
}

SqliteDatabase::Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void SqliteDatabase::Statement::bind(int index, const QVariant &value) {
    // Bool, Int and LongLong become 64-bit integers (true is 1), an invalid QVariant becomes NULL,
    // and every other type becomes its toString() text, e.g. a double 2.5 as "2.5".
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case QMetaType::UnknownType:
        sqlite3_bind_null(m_stmt, index);
        break;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // at the end of this block.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    }
}

void SqliteDatabase::Statement::bindText(int index, const std::optional<QString> &value) {
    if (!value) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    const QByteArray utf8 = value->toUtf8();
    sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

bool SqliteDatabase::Statement::next() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Any code other than ROW or DONE, such as busy or constraint, marks the statement failed
    // until reset.
    m_ok = rc == SQLITE_DONE;
    return false;
}

QString SqliteDatabase::Statement::text(int column) const {
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // The byte count is taken after sqlite3_column_text so it measures the UTF-8 text; a NULL
    // column gives an empty QString.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

std::optional<QString> SqliteDatabase::Statement::optionalText(int column) const {
    // NULL is tested first because text() alone would turn NULL into empty text.
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

qint64 SqliteDatabase::Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool SqliteDatabase::Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

void SqliteDatabase::Statement::reset() {
    sqlite3_reset(m_stmt);
    // sqlite3_reset alone keeps the old parameter values; clearing them makes any parameter left
    // unbound NULL on the next run.
    sqlite3_clear_bindings(m_stmt);
    m_ok = true;
}

} // namespace Brindlewick
