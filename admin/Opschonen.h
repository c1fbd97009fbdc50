#pragma once
// Purging old documents without widgets: for the debtors from..to, the
// invoices integrated into the journal (status 2), the completed orders
// (status 10) and the printed packing slips (status 1) dated on or before
// the chosen date are deleted with their lines, in one write transaction.
//
// - GrensDatum: the latest date that may be chosen, the end of the invoicing
//   year two years back, so the current and the previous year are never
//   purged.
// - corrigeerBereik(): the debtor range as the run takes it: a to-debtor
//   above 999999 or below 0 becomes 999999, a from-debtor above it becomes
//   equal to it, one below 0 becomes 0.
// - Per debtor and kind at most 1998 documents in one run (in number order);
//   the rest stays for a later run. A document without a date stays. The
//   debtors themselves, the ledger and the control records are not touched.
// - voerUit() writes "Opschonen facturen: van/tm/J/N/N/datum" to the log
//   book, then in the transaction one line "Factuur D/debtor/number
//   verwijderd" (Order, Pakbon) per document that was really deleted. Any
//   error rolls everything back and logs the error's text (for a database
//   error) and "VERWERKING IS AFGEBROKEN"; it never leaves as an exception.

#include <functional>

#include <QDate>
#include <QString>

#include "admin/Schrijfacties.h"

namespace orv::db {
class Database;
}

namespace orv {

struct OpschoonKeuze {
    qint64 debiteurVan = 0;
    qint64 debiteurTm = 999999;
    bool facturen = false;
    bool orders = false;
    bool pakbonnen = false;
    QDate datum;   // purge documents dated on or before this day
};

struct OpschoonUitkomst {
    bool gereed = false;   // committed
    int verwijderd = 0;    // documents deleted
    QString fout;          // not gereed: the text of the error, when it had one
};

class Opschonen : public Schrijfacties {
public:
    static constexpr int MaximumPerDebiteur = 1998;

    explicit Opschonen(db::Database &database);

    static QDate GrensDatum(const QDate &einddatumFactuurjaar);
    static void corrigeerBereik(qint64 &van, qint64 &tm);
    static QString logregel(const OpschoonKeuze &keuze);

    // `debiteuren` is told the number of debtors in the range once, `debiteur`
    // after each debtor.
    OpschoonUitkomst voerUit(const OpschoonKeuze &keuze, const std::function<void(int debiteuren)> &debiteuren = {},
                             const std::function<void()> &debiteur = {});

private:
    class Run;
    db::Database &m_database;
};

} // namespace orv
