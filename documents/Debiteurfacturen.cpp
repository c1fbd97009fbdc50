/*
 * Builds one read-only list of a debtor's invoices whose calculated fields fetch, row by row, the
 * amount, paid amount and balance from DebiteurenFacturen through a second query, and sums those
 * amounts over every row when the list is opened. The row handler binds m_debiteur into that
 * second query, so open() sets the debtor before it opens the list, and sluit() sets it back to 0.
 * debiteurNaam() stands apart and runs a short query of its own on each call.
 */
#include "documents/Debiteurfacturen.h"

#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/Factuurinvoer.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

using db::FieldKind;

// Display format shared by the invoice amount and the three calculated amounts.
const QString Bedragformaat = QStringLiteral("##,###,##0.00");

// Returns the definition marked read-only, so a field can be written inline in the list below.
db::FieldDef alleenLezen(db::FieldDef d)
{
    d.readOnly = true;
    return d;
}

// Marks a field as calculated: its value comes from QueryFacturenCalcFields, not from the SELECT.
db::FieldDef berekend(db::FieldDef d)
{
    d.calculated = true;
    return d;
}

} // namespace

Debiteurfacturen::Debiteurfacturen(TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : QObject(parent), m_jet(standJet)
{
    QueryFacturen = new db::Query(standJet.DAODatabaseHelvora,
                                  {QStringLiteral("SELECT Factuur,"), QStringLiteral("  Datum,"),
                                   QStringLiteral("  KodeVerwerking,"), QStringLiteral("  ValutaFactuurbedrag,"),
                                   QStringLiteral("  Valutakode"), QStringLiteral("FROM FactuurFacturen"),
                                   QStringLiteral("WHERE Debiteurennummer=:ParDebiteur"),
                                   QStringLiteral("ORDER BY Datum DESC;")},
                                  this);
    // The SQL is given as separate lines; ParDebiteur is bound in open().
    QueryFacturen->setObjectName(QStringLiteral("QueryFacturen"));
    QueryFacturen->setFieldDefs({
        alleenLezen({.name = "Factuur", .kind = FieldKind::Integer, .displayFormat = "#######0"}),
        alleenLezen({.name = "Datum", .kind = FieldKind::DateTime, .displayFormat = "dd/mm/yyyy"}),
        alleenLezen({.name = "KodeVerwerking", .kind = FieldKind::SmallInt}),
        alleenLezen({.name = "ValutaFactuurbedrag", .kind = FieldKind::Float, .displayFormat = Bedragformaat}),
        alleenLezen({.name = "Valutakode", .kind = FieldKind::SmallInt}),
        {.name = "lookupValutaTekst", .kind = FieldKind::Text, .size = 5, .readOnly = true,
         .keyFields = "Valutakode", .lookupDataset = standFac.TableFVal, .lookupKeyFields = "Valutakode",
         .lookupResultField = "OmschrijvingVerkort"},
        berekend({.name = "calcStatus", .kind = FieldKind::Text, .size = 40}),
        berekend({.name = "calcBedrag", .kind = FieldKind::Float, .displayFormat = Bedragformaat}),
        berekend({.name = "calcBetaald", .kind = FieldKind::Float, .displayFormat = Bedragformaat}),
        berekend({.name = "calcSaldo", .kind = FieldKind::Float, .displayFormat = Bedragformaat}),
    });
    // The handler ignores the dataset it is given and works on QueryFacturen directly, once for
    // each row that is calculated.
    QueryFacturen->onCalcFields.add(this, [this](db::Dataset &) { QueryFacturenCalcFields(); });

    // Found by debtor and invoice together: the bookkeeping may keep the
    // same invoice number for another debtor.
    m_bedragen = new db::Query(standJet.DAODatabaseHelvora,
                               {QStringLiteral("SELECT Bedrag, Betaald, Saldo FROM DebiteurenFacturen"),
                                QStringLiteral("WHERE Debiteurennummer=:ParDebiteur AND Factuur=:ParFactuur")},
                               this);
}

Debiteurfacturen::~Debiteurfacturen() = default;

std::optional<QString> Debiteurfacturen::debiteurNaam(int debiteur) const
{
    // A local query, closed and freed on return.
    db::Query q(m_jet.DAODatabaseHelvora,
                {QStringLiteral("SELECT Naam, Voorletters, Voorvoegsels FROM Debiteuren WHERE Nummer=:ParDebiteur")});
    q.paramByName(QStringLiteral("ParDebiteur")).setAsInteger(debiteur);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // The three name parts go to calcNaam as the row holds them, untrimmed.
    return calcNaam(q.fieldByName(QStringLiteral("Naam")).asString(),
                    q.fieldByName(QStringLiteral("Voorletters")).asString(),
                    q.fieldByName(QStringLiteral("Voorvoegsels")).asString());
}

Debiteurtotalen Debiteurfacturen::open(int debiteur)
{
    // Closes the previous list first; m_debiteur must be set before q.open(), because opening
    // calculates rows whose handler binds m_debiteur.
    sluit();
    m_debiteur = debiteur;
    db::Query &q = *QueryFacturen;
    q.paramByName(QStringLiteral("ParDebiteur")).setAsInteger(debiteur);
    Debiteurtotalen totalen;
    // The walk over every row would otherwise refresh the bound controls once per row; both paths
    // below enable them again.
    q.disableControls();
    try {
        q.open();
        // Sums the calculated amounts in Money, e.g. balances 10,00 and 5,50 give 15,50.
        for (q.first(); !q.eof(); q.next()) {
            totalen.bedrag += q.fieldByName(QStringLiteral("calcBedrag")).asMoney();
            totalen.betaald += q.fieldByName(QStringLiteral("calcBetaald")).asMoney();
            totalen.saldo += q.fieldByName(QStringLiteral("calcSaldo")).asMoney();
        }
        // Back on the first row, the newest invoice under ORDER BY Datum DESC.
        q.first();
    } catch (...) {
        q.enableControls();
        sluit();
        throw;
    }
    q.enableControls();
    return totalen;
}

void Debiteurfacturen::sluit()
{
    QueryFacturen->close();
    m_debiteur = 0;
}

void Debiteurfacturen::QueryFacturenCalcFields()
{
    db::Query &q = *QueryFacturen;
    const auto status = static_cast<int>(q.fieldByName(QStringLiteral("KodeVerwerking")).asInteger());
    q.fieldByName(QStringLiteral("calcStatus")).setAsString(Factuurinvoer::statusTekst(status));
    // These keep their default value when the bookkeeping has no row for this invoice.
    Money bedrag, betaald, saldo;
    db::Query &b = *m_bedragen;
    // The one query serves every row, so it is closed before its parameters are bound again.
    b.close();
    b.paramByName(QStringLiteral("ParDebiteur")).setAsInteger(m_debiteur);
    b.paramByName(QStringLiteral("ParFactuur")).setAsInteger(q.fieldByName(QStringLiteral("Factuur")).asInteger());
    b.open();
    if (!b.isEmpty()) {
        bedrag = b.fieldByName(QStringLiteral("Bedrag")).asMoney();
        betaald = b.fieldByName(QStringLiteral("Betaald")).asMoney();
        saldo = b.fieldByName(QStringLiteral("Saldo")).asMoney();
    }
    // Closed after reading, so the next row starts from a closed query.
    b.close();
    q.fieldByName(QStringLiteral("calcBedrag")).setAsMoney(bedrag);
    q.fieldByName(QStringLiteral("calcBetaald")).setAsMoney(betaald);
    q.fieldByName(QStringLiteral("calcSaldo")).setAsMoney(saldo);
}

} // namespace orv
