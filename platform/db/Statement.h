#pragma once
// Running one prepared statement on the connection: prepare, bind the
// positional values in order, execute. Any refusal of the engine becomes a
// DatabaseError made by engineError(): the Dutch text for the conditions a
// user can meet, with the engine's own text kept in parentheses.
// nextRow() steps to the next row of a result; a row the engine cannot read
// (a damaged file, a lock) raises instead of ending the result early.

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "platform/db/Errors.h"

namespace orv::db {

DatabaseError engineError(const QSqlError &error, int systemErrno = 0);
// The last error of the query, with the operating system's error of its
// connection (a full disk).
DatabaseError engineError(const QSqlQuery &query);
void execPrepared(QSqlQuery &query, const QString &sql, const QVariantList &binds);
bool nextRow(QSqlQuery &query);

} // namespace orv::db
