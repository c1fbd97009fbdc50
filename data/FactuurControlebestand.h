#pragma once
// The invoicing control record: its default record and the issuing of the
// order, packing slip and invoice numbers it counts.

#include <functional>
#include <optional>

#include <QString>

namespace orv::db {
class Database;
class Table;
} // namespace orv::db

namespace orv::regels {

// Makes sure FactuurControlebestand holds a record: when the cursor finds
// none, appends the default record (the invoicing year is the current
// calendar year), posts it and logs "Controlebestand Orvanta geïnitialiseerd".
// Returns whether a record was written. Errors of the database propagate.
bool initialiseerControlebestand(db::Table &tableFCtr, const std::function<void(const QString &)> &logboek);

// Issues a number from a counter of the invoicing control record
// (Ordernummer, Pakbonnummer, Factuurnummer): reads the last number issued,
// takes the first of last + 1 .. last + bereik that `vrij` accepts (every
// number when `vrij` is empty), and writes it back. Reading and writing run
// under the write lock: inside the caller's transaction when one is running
// (every transaction holds the write lock from its start), otherwise inside
// a transaction of its own. nullopt when no
// number in the range is free (nothing is written then). The cursor, when
// given, is refreshed afterwards so that it shows the new number.
std::optional<qint64> neemNummer(db::Database &database, const QString &teller,
                                 const std::function<bool(qint64)> &vrij = {}, int bereik = 1,
                                 db::Table *tableFCtr = nullptr);

} // namespace orv::regels
