#pragma once
// Numbers of orders and invoices for the entry tabs.
//
// - neemNummer: inside one write transaction, reads the last number issued
//   from the invoicing control record, takes the first free number among the
//   next 99, writes it back and lets the caller write the document's header
//   row. Both are written or neither: when the header cannot be written (a
//   rule refuses it, the engine fails) the transaction is rolled back and
//   the number is not used up. Two workstations never get the same number:
//   the write lock is held from the read of the counter to the commit.
//   A number is free when no header row carries it and, for orders, no
//   order line either (lines may outlive their header).
// - geefTerug: gives a number back (the counter goes down by one) only when
//   it is still the last number issued and its header row is really gone.

#include <functional>
#include <optional>

#include <QString>

namespace orv::db {
class Database;
class Table;
} // namespace orv::db

namespace orv {

struct Nummerreeks {
    QString teller;       // field of FactuurControlebestand: "Ordernummer"
    QString kopTabel;     // "FactuurOrders"
    QString nummerVeld;   // "Order"
    QString regelTabel;   // lines that also take a number; empty: none
};

const Nummerreeks &OrderNummers();
const Nummerreeks &FactuurNummers();

class Documentnummering {
public:
    static constexpr int Zoekbereik = 99;

    Documentnummering(db::Database &database, Nummerreeks reeks);

    const Nummerreeks &reeks() const { return m_reeks; }
    qint64 laatsteNummer();
    bool isVrij(qint64 nummer);
    bool kopAanwezig(qint64 nummer);

    // nullopt when none of the next 99 numbers is free; nothing is written
    // then. An exception of schrijfKop rolls everything back and travels on.
    // The control record cursor, when given, is refreshed after a commit.
    std::optional<qint64> neemNummer(const std::function<void(qint64)> &schrijfKop, db::Table *controlebestand = nullptr);

    // True when the counter went back to nummer - 1.
    bool geefTerug(qint64 nummer, db::Table *controlebestand = nullptr);

private:
    db::Database &m_db;
    Nummerreeks m_reeks;
};

} // namespace orv
