#pragma once
// Closing the invoicing year without widgets: the year of the invoicing
// control record moves on, when every invoice has been integrated (status 2).
//
// - The new year starts the day after the old one ends and ends the day
//   before the same date one year later (a year starting on 29 February
//   ends on 28 February), so no day falls between two years.
// - JaarAfsluiten() counts the invoices that are not integrated (status 0
//   and status 1); any such invoice refuses the closing with "Niet alle
//   facturen zijn verwerkt " + concepts + "/" + printed ones. Otherwise it
//   logs "Huidig jaar van ... t/m ... wordt afgesloten" and, in one write
//   transaction, counts again (an invoice another workstation added
//   meanwhile refuses it the same way) and posts the new year through the
//   control record's cursor, so that its rule runs. Any error rolls back and
//   logs the error's text (for a database error) and "VERWERKING IS
//   AFGEBROKEN"; it never leaves as an exception. The numbers of orders,
//   packing slips and invoices are not touched.

#include <functional>

#include <QDate>
#include <QString>

class TStandFac;

namespace orv::db {
class Database;
}

namespace orv {

struct Factuurjaar {
    QDate begin;
    QDate eind;
};

struct JaarafsluitingUitkomst {
    enum class Soort { Gereed, NietVerwerkt, Afgebroken };
    Soort soort = Soort::Afgebroken;
    QString melding;   // NietVerwerkt: what to show and log
    QString fout;      // Afgebroken: the text of the error, when it had one
};

class Jaarafsluiting {
public:
    Jaarafsluiting(db::Database &database, TStandFac &standFac);

    static Factuurjaar volgendJaar(const Factuurjaar &jaar);
    // "Huidig jaar van dd-mm-yyyy t/m dd-mm-yyyy wordt afgesloten".
    static QString omschrijving(const Factuurjaar &jaar);
    // The year of the control record; invalid dates when it has none.
    Factuurjaar huidigJaar();

    // `stap` is told when the control record has been written.
    JaarafsluitingUitkomst JaarAfsluiten(const std::function<void()> &stap = {});

    // Test seam: fail at step n of the transaction (1: before the control
    // record is written, 2: after it; 0: none) as the engine would.
    void zetFoutBij(int n) { m_foutBij = n; }
    // Test seam: runs after the first count, before the transaction (where
    // another workstation could add an invoice).
    void zetNaTelling(std::function<void()> actie) { m_naTelling = std::move(actie); }

private:
    // The counts of invoices with status 0 and with status 1.
    std::pair<int, int> telOnverwerkt();
    void proef(int n);

    db::Database &m_database;
    TStandFac &m_standFac;
    int m_foutBij = 0;
    std::function<void()> m_naTelling;
};

} // namespace orv
