/*
 * Wraps one engine statement that is compiled once and run many times. run() resets it, binds
 * values kept in m_binds and steps to the first row; value() or canonicalValue() read that row,
 * and next() moves on until the engine reports the end. m_row is the only cursor state: reset(),
 * finalize() and any step that does not land on a row clear it. Every engine error code goes
 * through fail(), which always throws.
 */
#include "platform/db/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/db/Errors.h"
#include "platform/db/TempStorageBound.h"
#include "platform/db/Values.h"

namespace orv::db {

SqliteStatement::SqliteStatement(sqlite3 *connection, const QString &sql) : m_connection(connection), m_sql(sql)
{
    if (!connection)
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled, since the tail pointer is not asked for.
    // The persistent flag tells the engine that the statement will be kept and reused.
    const int rc = sqlite3_prepare_v3(connection, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        // Any handle the engine left is finalized before fail() throws, so nothing is held when
        // the constructor does not complete.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        fail(rc);
    }
    // A text of only blanks or comments compiles without error but gives no statement, and that is
    // refused here.
    if (!m_statement)
        throw DatabaseError(QStringLiteral("De opdracht is leeg"));
}

SqliteStatement::~SqliteStatement()
{
    finalize();
}

void SqliteStatement::finalize()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_binds.clear();
    m_row = false;
}

void SqliteStatement::check() const
{
    if (!m_statement)
        throw DatabaseError(QStringLiteral("Er is geen database geopend"));
}

void SqliteStatement::fail(int code) const
{
    // When the primary byte of code is SQLITE_FULL, TempStorageBound::failure is asked first, and
    // an error it gives is thrown in place of the engine's.
    if ((code & 0xff) == SQLITE_FULL)
        if (auto bound = TempStorageBound::failure(m_connection))
            throw *bound;
    const int extended = m_connection ? sqlite3_extended_errcode(m_connection) : code;
    const QString text = m_connection ? QString::fromUtf8(sqlite3_errmsg(m_connection))
                                      : QString::fromUtf8(sqlite3_errstr(code));
    // The connection's extended code is used only when its primary byte matches code, because the
    // connection may hold an older error. For example, SQLITE_BUSY with an extended
    // SQLITE_BUSY_SNAPSHOT keeps the extended code, while a mismatch falls back to code.
    throw DatabaseError::fromEngine((extended & 0xff) == (code & 0xff) ? extended : code, text,
                                    m_connection ? sqlite3_system_errno(m_connection) : 0);
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // The engine numbers parameters from 1, so element 0 of binds goes to position 1.
    const int position = index + 1;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_statement, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const auto *bytes = static_cast<const QByteArray *>(value.constData());
            // Bytes are bound without a copy: value points into m_binds, which run() fills before
            // binding and reset() empties only after the engine's bindings are cleared.
            rc = sqlite3_bind_blob(m_statement, position, bytes->constData(), static_cast<int>(bytes->size()),
                                   SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        // Bool is bound as 0 or 1 through toLongLong, and the unsigned types go through the same
        // signed 64-bit call.
        case QMetaType::Bool:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_statement, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_statement, position, value.toDouble());
            break;
        case QMetaType::QString: {
            // The text lives in m_binds as long as the statement may read it.
            const auto *text = static_cast<const QString *>(value.constData());
            rc = sqlite3_bind_text16(m_statement, position, text->utf16(),
                                     static_cast<int>(text->size() * sizeof(QChar)), SQLITE_STATIC);
            break;
        }
        default: {
            const QString text = value.toString();
            // Any other type is bound as its QString form. That text is a local, so the engine is
            // told to copy it.
            rc = sqlite3_bind_text16(m_statement, position, text.utf16(),
                                     static_cast<int>(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStatement::run(const QVariantList &binds)
{
    // reset() clears the previous run's bindings before m_binds is replaced, because the engine
    // may still point into the old list.
    check();
    reset();
    m_binds = binds;
    // Fewer values than placeholders are allowed: the bindings were just cleared, so any
    // placeholder left out reads as null.
    if (m_binds.size() > sqlite3_bind_parameter_count(m_statement))
        throw DatabaseError(QStringLiteral("Te veel waarden voor de opdracht: %1").arg(m_sql));
    for (int i = 0; i < m_binds.size(); ++i)
        bind(i, m_binds.at(i));
    step();
}

void SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_row = true;
        return;
    }
    m_row = false;
    if (rc == SQLITE_DONE) {
        // Reaching the end resets the statement at once, so it holds no read on the file while the
        // caller keeps it. On an error it is reset before fail() throws, so it can be run again.
        sqlite3_reset(m_statement);
        return;
    }
    sqlite3_reset(m_statement);
    fail(rc);
}

bool SqliteStatement::next()
{
    check();
    // After the last row nothing is stepped, because stepping a statement that has been reset
    // would run it again from the start.
    if (!m_row)
        return false;
    step();
    return m_row;
}

void SqliteStatement::reset()
{
    if (!m_statement)
        return;
    // The engine's bindings are cleared before m_binds is emptied, because bytes and text were
    // bound from m_binds without a copy.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_binds.clear();
    m_row = false;
}

int SqliteStatement::columnCount() const
{
    check();
    return sqlite3_column_count(m_statement);
}

QString SqliteStatement::columnName(int column) const
{
    check();
    const char *name = sqlite3_column_name(m_statement, column);
    return name ? QString::fromUtf8(name) : QString();
}

QString SqliteStatement::declaredType(int column) const
{
    check();
    const char *type = sqlite3_column_decltype(m_statement, column);
    return type ? QString::fromUtf8(type) : QString();
}

// isNull() and value() skip check(), so they need a live statement that stands on a row.
bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        // A null comes back as a null QVariant typed as QString, not as an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }
    // The remaining type, text, is read as UTF-8 with the engine's byte count, so zero bytes
    // inside the text are kept.
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    }
}

QVariant SqliteStatement::canonicalValue(int column, FieldKind kind) const
{
    const int type = sqlite3_column_type(m_statement, column);
    // A Boolean null reads as false; a null of any other kind reads as an invalid QVariant.
    if (type == SQLITE_NULL)
        return kind == FieldKind::Boolean ? QVariant(false) : QVariant();
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::SmallInt:
        if (type == SQLITE_INTEGER)
            return qlonglong(sqlite3_column_int64(m_statement, column));
        break;
    case FieldKind::Float:
        if (type == SQLITE_FLOAT)
            return sqlite3_column_double(m_statement, column);
        if (type == SQLITE_INTEGER)
            return double(sqlite3_column_int64(m_statement, column));
        break;
    case FieldKind::Boolean:
        if (type == SQLITE_INTEGER)
            return sqlite3_column_int64(m_statement, column) != 0;
        break;
    case FieldKind::DateTime:
        if (type == SQLITE_TEXT) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
            // A DateTime text that does not parse gives an invalid QVariant here, without the
            // generic conversion below.
            if (const auto days = values::daysFromIsoUtf8(QByteArrayView(text, sqlite3_column_bytes(m_statement, column))))
                return *days;
            return {};
        }
        break;
    case FieldKind::Text:
    case FieldKind::Memo:
        if (type == SQLITE_TEXT) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
        }
        break;
    }
    // A kind whose stored type misses its fast path, such as a Float held as text, falls back to
    // the generic conversion of value().
    return values::fromStorage(kind, value(column));
}

int SqliteStatement::changes() const
{
    // Both counts belong to the connection, so they describe its most recent statement. That is
    // this statement only when they are read right after run().
    return sqlite3_changes(m_connection);
}

qint64 SqliteStatement::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_connection);
}

} // namespace orv::db
