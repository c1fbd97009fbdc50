#pragma once
// Completing orders: for every selected order the lines that are to be
// delivered now go onto a packing slip (the order's unprinted slip, or a new
// one) and, when the invoicing control record says so (OrderNaarFactuur),
// onto an invoice (the debtor's open invoice when he is invoiced later, the
// order's own open invoice, or a new one); delivered lines and orders are
// closed. No widgets: the completion tab calls it.
//
// - selecteer(): the numbers of the orders the run will take (status below
//   10, debtor and order number in range, dated on or before the last order
//   date), in order-number order. The run works through these numbers and
//   reads each order again inside its transaction, so the rows it changes
//   never move its own selection; an order that another workstation
//   completed or removed meanwhile is passed by.
// - voerUit(): the whole run in one write transaction: committed at the end,
//   or rolled back as a whole, numbers taken from the control record
//   included. A packing slip or invoice number is one above both the counter
//   and the highest number present, read and written under the write lock,
//   so two workstations never issue the same number.
// - The work of an order does not grow with the orders before it in the
//   run: every lookup goes through a key or the order's or debtor's index,
//   and an invoice that later orders extend (a debtor's who is invoiced
//   later) keeps its totals in the run, which adds each order's new lines
//   to them instead of reading all lines again (an order that brings costs
//   has them rebuilt from the lines the run holds, without reading them).
// - A line is open below KodeVerwerking 10, and also at 10 while its Aantal
//   and AantalGeleverd differ (it changed after it was delivered): what the
//   packing slip delivers of a line is always also invoiced and added to
//   AantalGeleverd.
// - A debtor or an article that is missing ends the run with a message that
//   names the order; an error of the engine (another workstation holding the
//   write lock, a full disk) ends it with the engine's text. The caller shows
//   and logs them after the rollback.
// - New invoices get the defaults of invoice entry (the debtor's invoice
//   discount, the control record's G-account percentage) and lines keep
//   their sizes; an open invoice is extended only in the order's currency.
// - An order's freight and order costs go onto the invoice of its first
//   delivery, added to the costs that invoice holds (a debtor's invoice that
//   several orders extend carries their sum); a later delivery of the order
//   adds none. The invoice's totals are then rebuilt as invoice entry does.
// - A run in which no order had anything to deliver or close (orders
//   waiting only for their backorders) writes nothing and ends as GeenOrders.

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

namespace orv::db {
class Database;
}

namespace orv {

struct GereedmeldSelectie {
    qint64 debiteurVan = 0;
    qint64 debiteurTm = 999999;
    qint64 orderVan = 0;
    qint64 orderTm = 99999999;
    QDate totOrderdatum;   // last order date taken along
    QDate datumPakbon;     // date of new packing slips, new invoices and invoice lines
};

struct GereedmeldUitkomst {
    enum class Soort { GeenOrders, Gereed, Afgebroken };
    Soort soort = Soort::GeenOrders;
    int orders = 0;        // orders the run wrote something for (committed)
    QString melding;       // Afgebroken: the order that could not be completed, and why
    QString fouttekst;     // Afgebroken by an error of the engine: its text
};

class OrdersGereedmelden {
public:
    explicit OrdersGereedmelden(db::Database &database);

    std::vector<qint64> selecteer(const GereedmeldSelectie &selectie);

    // Runs over `orders` (as selecteer() gave them); `voortgang` is called
    // once per order before it is processed. Errors of the engine end in
    // Afgebroken, never as an exception.
    GereedmeldUitkomst voerUit(const GereedmeldSelectie &selectie, const std::vector<qint64> &orders,
                               const std::function<void()> &voortgang = {});

    // Test seam: the n-th write of a run (1-based; 0: none) fails as the
    // engine would fail it.
    void zetFoutBijSchrijven(int n) { m_foutBij = n; }
    // The writes of the last run.
    int schrijfacties() const { return m_schrijfacties; }

private:
    class Run;
    db::Database &m_database;
    int m_foutBij = 0;
    int m_schrijfacties = 0;
};

} // namespace orv
