#pragma once
// The invoice journal without widgets: the selection read from the texts of
// the tab (a range or date that cannot be read, or whose first end lies
// after its last, is told and selects nothing), the query text with its
// bound parameters, the status text of an invoice and the totals per
// currency (amounts of different currencies are never added together).

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/Money.h"

namespace orv {

namespace db {
class Dataset;
class Query;
} // namespace db

struct JournaalSelectie {
    int DebVan = 0;
    int DebTm = 999999;
    int FacVan = 0;
    int FacTm = 99999999;
    QDate DatumVan;
    QDate DatumTm;
    bool AlleenNieuw = true;
    int Volgorde = 0;
};

// What the tab's controls hold.
struct JournaalInvoer {
    QString DebVan;
    QString DebTm;
    QString FacVan;
    QString FacTm;
    std::optional<QDate> DatumVan;
    std::optional<QDate> DatumTm;
    bool AlleenNieuw = true;
    int Volgorde = 0;
};

// The selection, or (without one) the message that says what is wrong.
struct GelezenJournaalSelectie {
    std::optional<JournaalSelectie> selectie;
    QString fout;
};
GelezenJournaalSelectie LeesJournaalSelectie(const JournaalInvoer &invoer);

// The captions of the sort orders, in the order of their numbers.
const QStringList &JournaalVolgorden();

// The text of the query: every column of the invoice with the debtor's
// name, postal code, initials and prefix; the ranges and dates as the
// parameters ParDebVan, ParDebTm, ParFacVan, ParFacTm, ParDatumVan and
// ParDatumTm (both dates inclusive); integrated invoices left out when only
// new ones are wanted; ordered by the sort order (another number: unordered).
QStringList JournaalFacturenSql(const JournaalSelectie &s);
// Gives the query (with the text above) the text and parameters of `s`.
void ZetJournaalQuery(db::Query &query, const JournaalSelectie &s);

// The status column's text for the printed KodeVerwerking (trimmed; empty
// counts as 0): "Concept", "Definitief en geprint", "Definitief, geprint en
// geïntegreerd", any other value as it is.
QString JournaalStatusTekst(const QString &kode);

struct Valutatotaal {
    int Valutakode = 0;
    QString Valuta;     // the short name of the currency, or its code when it has none
    Money Totaal;
    bool operator==(const Valutatotaal &) const = default;
};
// The sum of ValutaFactuurbedrag per Valutakode over the records of
// `facturen`, by currency code; the short name is read from the field
// lookupValutaTekst. Leaves the dataset on its first record.
std::vector<Valutatotaal> JournaalTotalenPerValuta(db::Dataset &facturen);

} // namespace orv
