#pragma once

#include "models/entity.h"
#include "models/uuidtext.h"
#include "persistence/sqlitedatabase.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brindlewick {

// Finds an object that is already loaded, to resolve a stored reference to it.
using EntityLookup = std::function<Entity *(EntityKind, const QUuid &)>;

// How each kind of attribute is kept in a column: texts as text, flags and numbers as integers,
// times as milliseconds since the epoch, an unset optional as NULL and a reference as the id text.
inline void bindColumn(SqliteDatabase::Statement &s, int index, const QString &v) {
    s.bind(index, QVariant(v));
}
inline void bindColumn(SqliteDatabase::Statement &s, int index, bool v) {
    s.bind(index, QVariant(v));
}
inline void bindColumn(SqliteDatabase::Statement &s, int index, qint64 v) {
    s.bind(index, QVariant(v));
}
inline void bindColumn(SqliteDatabase::Statement &s, int index, const QDateTime &v) {
    s.bind(index, QVariant(v.toMSecsSinceEpoch()));
}
inline void bindColumn(SqliteDatabase::Statement &s, int index, const std::optional<QDateTime> &v) {
    s.bind(index, v ? QVariant(v->toMSecsSinceEpoch()) : QVariant());
}
inline void bindColumn(SqliteDatabase::Statement &s, int index, const std::optional<QString> &v) {
    s.bindText(index, v);
}
template <class E> void bindColumn(SqliteDatabase::Statement &s, int index, const E *v) {
    s.bind(index, v ? QVariant(uuidText(v->id())) : QVariant());
}

inline void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &, QString &out) {
    out = s.text(column);
}
inline void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &, bool &out) {
    out = s.integer(column) != 0;
}
inline void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &, qint64 &out) {
    out = s.integer(column);
}
inline void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &, QDateTime &out) {
    out = QDateTime::fromMSecsSinceEpoch(s.integer(column), Qt::UTC);
}
inline void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &,
                       std::optional<QDateTime> &out) {
    out = s.isNull(column)
              ? std::nullopt
              : std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(s.integer(column), Qt::UTC));
}
inline void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &,
                       std::optional<QString> &out) {
    out = s.optionalText(column);
}
// A reference whose object is not loaded (or whose text is no id) reads as none.
template <class E>
void readColumn(const SqliteDatabase::Statement &s, int column, const EntityLookup &lookup, E *&out) {
    static_assert(std::is_base_of_v<Entity, E>);
    out = nullptr;
    if (s.isNull(column))
        return;
    if (const auto id = parseUuid(s.text(column)))
        out = static_cast<E *>(lookup(E::staticKind, *id));
}

// The columns of one entity's table, each with its name, how it is bound from the entity's values and
// how it is read into them. The SQL texts and their parameter numbers follow from the list, so each
// column is named and numbered in one place. Besides these columns every table has the text column `id`.
template <class V> class ColumnTable {
public:
    struct Column {
        const char *name;
        void (*bind)(SqliteDatabase::Statement &, int index, const V &);
        void (*read)(const SqliteDatabase::Statement &, int column, const EntityLookup &, V &);
    };

    ColumnTable(const char *table, std::vector<Column> columns)
        : m_columns(std::move(columns)) {
        const QString name = quoted(table);
        QStringList names;
        QStringList parameters;
        QStringList assignments;
        for (int i = 0; i < int(m_columns.size()); ++i) {
            const QString column = quoted(m_columns[size_t(i)].name);
            names << column;
            parameters << QStringLiteral("?%1").arg(i + 1);
            assignments << QStringLiteral("%1 = ?%2").arg(column, QString::number(i + 1));
        }
        const QString idParameter = QStringLiteral("?%1").arg(m_columns.size() + 1);
        const QString separator = QStringLiteral(", ");
        m_insert = QStringLiteral("INSERT INTO %1 (%2, id) VALUES (%3, %4)")
                       .arg(name, names.join(separator), parameters.join(separator), idParameter)
                       .toUtf8();
        m_update = QStringLiteral("UPDATE %1 SET %2 WHERE id = %3")
                       .arg(name, assignments.join(separator), idParameter)
                       .toUtf8();
        m_select = QStringLiteral("SELECT id, %1 FROM %2").arg(names.join(separator), name).toUtf8();
        m_delete = QStringLiteral("DELETE FROM %1 WHERE id = ?1").arg(name).toUtf8();
    }

    const char *insertSql() const { return m_insert.constData(); }
    const char *updateSql() const { return m_update.constData(); }
    const char *selectSql() const { return m_select.constData(); }
    const char *deleteSql() const { return m_delete.constData(); }

    // Binds the values and after them the id, which suits both the insert and the update.
    void bind(SqliteDatabase::Statement &s, const QString &id, const V &values) const {
        for (int i = 0; i < int(m_columns.size()); ++i)
            m_columns[size_t(i)].bind(s, i + 1, values);
        s.bind(int(m_columns.size()) + 1, QVariant(id));
    }
    // Read from the row a select statement stands on; an id that does not parse reads as the null id.
    QUuid readId(const SqliteDatabase::Statement &s) const { return parseUuid(s.text(0)).value_or(QUuid()); }
    V read(const SqliteDatabase::Statement &s, const EntityLookup &lookup) const {
        V values;
        for (int i = 0; i < int(m_columns.size()); ++i)
            m_columns[size_t(i)].read(s, i + 1, lookup, values);
        return values;
    }

private:
    // Quoted, because a column may be named after an SQL keyword ("order").
    static QString quoted(const char *name) {
        return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
    }

    std::vector<Column> m_columns;
    QByteArray m_insert;
    QByteArray m_update;
    QByteArray m_select;
    QByteArray m_delete;
};

// Names the struct an attribute belongs to; only used in unevaluated context.
template <class C, class T> C ownerOf(T C::*);

// The column named `name` that holds the attribute `Field`, e.g. column<&NoteValues::title>("title").
template <auto Field> typename ColumnTable<decltype(ownerOf(Field))>::Column column(const char *name) {
    using V = decltype(ownerOf(Field));
    return {name, [](SqliteDatabase::Statement &s, int index, const V &v) { bindColumn(s, index, v.*Field); },
            [](const SqliteDatabase::Statement &s, int column, const EntityLookup &lookup, V &v) {
                readColumn(s, column, lookup, v.*Field);
            }};
}

} // namespace Brindlewick
