#include "platform/db/Statement.h"

namespace orv::db {

DatabaseError engineError(const QSqlError &error)
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    const QString engineText = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return known ? DatabaseError::fromEngine(code, engineText) : DatabaseError(error.text());
}

void execPrepared(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    if (!query.prepare(sql))
        throw engineError(query.lastError());
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    if (!query.exec())
        throw engineError(query.lastError());
}

bool nextRow(QSqlQuery &query)
{
    if (query.next())
        return true;
    if (query.lastError().isValid())
        throw engineError(query.lastError());
    return false;
}

} // namespace orv::db
