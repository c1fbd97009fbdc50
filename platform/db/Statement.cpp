/*
 * Turns the errors of QSqlQuery into DatabaseError and runs positional statements, raising at
 * prepare, execution or a failed row instead of returning a flag.
 */
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <QSqlDriver>

namespace orv::db {

DatabaseError engineError(const QSqlError &error, int systemErrno)
{
    bool known = false;
    // A native code that is not a number gives a plain DatabaseError with the driver's text.
    // Otherwise the engine's own text is preferred when present.
    const int code = error.nativeErrorCode().toInt(&known);
    const QString engineText = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return known ? DatabaseError::fromEngine(code, engineText, systemErrno) : DatabaseError(error.text());
}

DatabaseError engineError(const QSqlQuery &query)
{
    int systemErrno = 0;
    if (const QSqlDriver *driver = query.driver()) {
        const QVariant handle = driver->handle();
        // The raw connection is read only when the driver's handle is typed "sqlite3*", and only
        // to fetch the operating system's error number.
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData()))
                systemErrno = sqlite3_system_errno(connection);
    }
    return engineError(query.lastError(), systemErrno);
}

void execPrepared(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    if (!query.prepare(sql))
        throw engineError(query);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    if (!query.exec())
        throw engineError(query);
}

bool nextRow(QSqlQuery &query)
{
    if (query.next())
        return true;
    // next() also returns false on an error, and lastError tells the two apart.
    if (query.lastError().isValid())
        throw engineError(query);
    return false;
}

} // namespace orv::db
