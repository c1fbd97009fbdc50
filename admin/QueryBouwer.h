#pragma once
// The SQL of a report query of the report generator, from the data
// dictionary:
//
//   SELECT "Debiteuren"."Naam" AS "Naam", ...
//   FROM "Debiteuren"
//   INNER JOIN "Facturen" ON "Facturen"."Debiteur" = "Debiteuren"."Nummer"
//   WHERE "Debiteuren"."Plaats" = :P1
//   ORDER BY "Debiteuren"."Naam" DESC
//
// - Every table and field must be offered by the dictionary (fields as
//   Selectable, criteria as Searchable, sorting as Sortable); identifiers
//   are the dictionary's, quoted; nothing typed by the user becomes SQL
//   text: every criterion value is a parameter.
// - Each table after the first is joined to one before it through a join of
//   the dictionary (either way round); a table without one is refused.
// - A criterion with an empty value is left out, unless it is mandatory:
//   then the query is refused. "Begint met" and "Bevat" compare without
//   regard to case or accents and take % and _ as typed.
// - The result columns are named by the fields' aliases; a second field of
//   the same alias is named "table alias.field alias".
// - A query typed in the SQL editor is not built: checkSql() tells whether
//   it is one statement that only reads (a SELECT, or WITH ... SELECT) and
//   uses no function but the ordinary ones (a refused one is named).

#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace orv {

namespace db {
class Database;
}

class Gegevenswoordenboek;
struct RapportQuery;

struct GebouwdeQuery {
    QString sql;
    QVariantHash parameters;
    QStringList kolommen;   // empty for a typed query
    QString fout;           // why the query cannot run; empty when it can
    bool ok() const { return fout.isEmpty(); }
};

class QueryBouwer {
public:
    static GebouwdeQuery bouw(const Gegevenswoordenboek &woordenboek, const RapportQuery &query);
    // The query to run: the typed SQL (checked against `database`) or the built one.
    static GebouwdeQuery voorUitvoering(const Gegevenswoordenboek &woordenboek, const RapportQuery &query,
                                        db::Database &database);
    // Empty when sql is a single statement that only reads; otherwise the message.
    static QString controleerSql(const QString &sql, db::Database &database);
    static QString citeer(const QString &naam);
};

} // namespace orv
