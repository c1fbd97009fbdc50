#pragma once
// Integrating printed invoices into the journal of the shared ledger: for
// every selected invoice with status 1 its journal lines (Journaalopbouw) go
// into Journaal for one journal, period and booking date, and the invoice
// gets status 2. No widgets: the integration tab calls it.
//
// - selecteer(): the invoices the run will take (status 1, debtor and
//   invoice number in range, dated on or before the last invoice date), in
//   invoice-number order.
// - voerUit(): the whole run in one write transaction: committed at the end
//   or rolled back as a whole. Each invoice is read again under the write
//   lock; one that is no longer at status 1 (another workstation booked it
//   meanwhile) is passed by, so no invoice is ever booked twice. Line
//   numbers go on from the highest Regelnummer of the journal, period and
//   booking date, read under the same lock.
// - An invoice that cannot be booked ends the run with a message that names
//   it; an error of the engine ends it with the engine's text. The caller
//   shows and logs them after the rollback, and logs the neutral values the
//   run took (logregels).
// - Invoices whose journal misses the invoice amount by more than cutting to
//   cents explains are all gathered and the run is rolled back (Verschillen):
//   the caller asks whether to book those differences on the differences
//   account (verschilVraag), and when the user agrees, agrees to them
//   (boekVerschillen) and runs again. An agreed difference is booked only
//   while the invoice still comes out at exactly that difference.

#include <functional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "documents/Journaalopbouw.h"

namespace orv {

namespace db {
class Database;
}

struct IntegratieSelectie {
    qint64 debiteurVan = 0;
    qint64 debiteurTm = 999999;
    qint64 factuurVan = 0;
    qint64 factuurTm = 99999999;
    QDate totFactuurdatum;   // last invoice date taken along
};

struct IntegratieBoeking {
    int dagboek = 0;
    int periode = 0;
    QDate boekingsdatum;
};

struct IntegratieUitkomst {
    enum class Soort { GeenFacturen, Gereed, Afgebroken, Verschillen };
    Soort soort = Soort::GeenFacturen;
    int facturen = 0;        // invoices booked (committed)
    int regels = 0;          // journal lines written (committed)
    QString melding;         // Afgebroken: the invoice that could not be booked, and why
    QString fouttekst;       // Afgebroken by an error of the engine: its text
    QStringList logregels;   // neutral values taken for missing groups and accounts
    std::vector<Journaalverschil> verschillen;   // Verschillen: the invoices to ask about
    qint64 verschillenrekening = 0;              // Verschillen: GrootboekVerschillen
};

class FacturenIntegreren {
public:
    explicit FacturenIntegreren(db::Database &database);

    std::vector<qint64> selecteer(const IntegratieSelectie &selectie);
    // DagboekFacturering of the invoicing control record when Dagboeken has
    // it, otherwise 0.
    int dagboekFacturering();

    // Books `facturen` (as selecteer() gave them); `voortgang` is called once
    // per invoice before it is handled. Never throws.
    IntegratieUitkomst voerUit(const IntegratieBoeking &boeking, const std::vector<qint64> &facturen,
                               const std::function<void()> &voortgang = {});

    // The question for a run that ended with Verschillen: each invoice with
    // its ledger lines and its amount, and the account the differences go to.
    static QString verschilVraag(const IntegratieUitkomst &uitkomst);
    // The next runs book these differences (each on its invoice).
    void boekVerschillen(const std::vector<Journaalverschil> &verschillen);

    // Test seam: the run fails as the engine would when the n-th invoice
    // (1-based; 0: none) has its journal lines written and awaits its status.
    void zetFoutBijFactuur(int n) { m_foutBij = n; }

private:
    db::Database &m_database;
    std::vector<Journaalverschil> m_geaccordeerd;
    int m_foutBij = 0;
};

} // namespace orv
