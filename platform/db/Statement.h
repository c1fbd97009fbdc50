#pragma once
// Running one prepared statement on the connection: prepare, bind the
// positional values in order, execute. Any refusal of the engine becomes a
// DatabaseError carrying the engine's message.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace orv::db {

void execPrepared(QSqlQuery &query, const QString &sql, const QVariantList &binds);

} // namespace orv::db
