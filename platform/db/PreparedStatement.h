#pragma once
// One statement prepared once on a connection and run many times with new
// values: for runs that write or read many rows of the same shape, where
// preparing the text again for every row would cost more than the row.
//
// Parameters are written ":Name" in the text and always bound, never pasted.
// execute() binds the values of params by name (the exact name first, then
// without regard to case); a parameter without a value raises DatabaseError,
// as Database::execute does. It returns the rows affected; a SELECT is then
// read with next() and value(), and finish() (or the next execute) ends it.
// Values are bound as Database::execute binds them (dates as ISO text, money
// as double, Yes/No as 0/1); values read are as the engine holds them.
// The statement belongs to its connection: let it go before the database is
// closed.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv::db {

class Database;

class PreparedStatement {
public:
    PreparedStatement(Database &database, const QString &sql);
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    int execute(const QVariantHash &params = {});
    bool next();
    QVariant value(int column) const { return m_query.value(column); }
    void finish() { m_query.finish(); }

    // The first column of the first row, or null when there is none.
    QVariant scalar(const QVariantHash &params = {});

private:
    QSqlQuery m_query;
    QString m_sql;
    QStringList m_names;   // per placeholder, in order
};

} // namespace orv::db
