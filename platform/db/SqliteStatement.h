#pragma once
// One prepared statement of the engine, used by the layer where the cost per
// row counts (cursors that fetch, post and read lazily): prepared once and
// run again and again with new values.
//
// - run(binds) resets the statement, binds the positional values and steps
//   to the first row; row() tells whether there is one, next() steps on.
//   Bound values are those a QSqlQuery would bind (null, whole numbers,
//   doubles, text, bytes, bool as 0/1); a value the statement reads while it
//   runs stays with the statement until the next run or reset().
// - value(column) gives what a QSqlQuery would give: qlonglong, double,
//   QString, QByteArray, or null.
// - Every refusal of the engine raises DatabaseError::fromEngine with the
//   engine's own text, as execPrepared() does.
// - finalize() ends the statement for good (the connection closes); using it
//   afterwards raises DatabaseError.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/db/FieldDef.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::db {

class SqliteStatement {
public:
    SqliteStatement(sqlite3 *connection, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    const QString &sql() const { return m_sql; }
    bool isValid() const { return m_statement != nullptr; }

    void run(const QVariantList &binds = {});
    bool row() const { return m_row; }
    bool next();   // steps to the next row; false at the end
    void reset();  // ends a run; the statement keeps its text

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;   // empty for an expression
    QVariant value(int column) const;
    bool isNull(int column) const;
    // The value as a field of kind holds it (Values.h: canonical form), the
    // same as values::fromStorage(kind, value(column)), read straight from
    // the engine: text once into a QString, dates parsed from the engine's
    // own text, numbers as they are.
    QVariant canonicalValue(int column, FieldKind kind) const;

    int changes() const;             // rows the last run changed
    qint64 lastInsertRowId() const;
    void finalize();

private:
    void bind(int index, const QVariant &value);
    void step();
    [[noreturn]] void fail(int code) const;
    void check() const;

    sqlite3 *m_connection;
    sqlite3_stmt *m_statement = nullptr;
    QString m_sql;
    QVariantList m_binds;
    bool m_row = false;
};

} // namespace orv::db
