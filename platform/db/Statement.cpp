#include "platform/db/Statement.h"

#include <QSqlError>

#include "platform/db/Errors.h"

namespace orv::db {

void execPrepared(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    if (!query.prepare(sql))
        throw DatabaseError(query.lastError().text());
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    if (!query.exec())
        throw DatabaseError(query.lastError().text());
}

} // namespace orv::db
