/*
 * Supplies the data of the order confirmation print: the selected orders, the lines of the current
 * order, and calculated fields for the delivery address, quantities and line totals. The debtor is
 * not queried here; it borrows QueryDebiteur and Debiteurvenster() of the shared
 * TDataPrintenFacturen. A print of one order calls OpenDetails() per order. A print of the whole
 * selection calls LeesSelectiedetails() once, ToonSelectiedetails() per order, and
 * SluitSelectiedetails() afterwards. m_selectieGelezen decides which of the two debtor sources the
 * address calculation reads. QueryOrders gets no SQL here, so its user must set it.
 */
#include "documents/DataPrintenOrderbevestigingen.h"

#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Detailvenster.h"
#include "documents/FactuurRapportVelden.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

using db::FieldKind;

// Display format of calcRegeltotaal; the Prijs field is given the same text as a literal.
const QString Bedragformaat = QStringLiteral("##,###,##0.00");

// The stored fields of a table, read-only, with the given display formats.
std::vector<db::FieldDef> leesVelden(const QString &tabel, std::initializer_list<std::pair<const char *, const char *>> formaten)
{
    std::vector<db::FieldDef> velden;
    // Fields that are not stored are skipped. When a name appears twice in `formaten`, the later
    // format wins.
    for (db::FieldDef d : schema::veldDeclaraties(*schema::tabel(tabel))) {
        if (!d.isStored())
            continue;
        d.readOnly = true;
        for (const auto &[veld, formaat] : formaten)
            if (d.name == QLatin1String(veld))
                d.displayFormat = QString::fromLatin1(formaat);
        velden.push_back(std::move(d));
    }
    return velden;
}

// A calculated field only gets a value from an onCalcFields handler; these are filled by the
// handlers registered in the constructor.
db::FieldDef berekendVeld(const char *naam, FieldKind soort, int grootte = 0, const QString &formaat = {})
{
    return {.name = QString::fromLatin1(naam), .kind = soort, .size = grootte, .displayFormat = formaat,
            .readOnly = true, .calculated = true};
}

// A lookup field: it takes `resultaat` from the article in `artikelen` whose Artikelnummer matches
// the row's own Artikelnummer.
db::FieldDef artikelVeld(const char *naam, int grootte, db::Dataset *artikelen, const char *resultaat)
{
    return {.name = QString::fromLatin1(naam), .kind = FieldKind::Text, .size = grootte, .readOnly = true,
            .keyFields = QStringLiteral("Artikelnummer"), .lookupDataset = artikelen,
            .lookupKeyFields = QStringLiteral("Artikelnummer"), .lookupResultField = QString::fromLatin1(resultaat)};
}

// False for a null, closed or empty dataset, so callers may pass a query that was never opened.
bool heeftRecord(const db::Dataset *d)
{
    return d && d->isActive() && !d->isEmpty();
}

QString tekst(const db::Dataset &d, const char *veld)
{
    return d.fieldByName(QString::fromLatin1(veld)).asString();
}

Money geld(const db::Dataset &d, const char *veld)
{
    return d.fieldByName(QString::fromLatin1(veld)).asMoney();
}

// Int(w + s) / 100 for a four-decimal w (its raw value given), Int cutting
// towards zero; s is 0.01 towards `teken`.
Money naarCenten(__int128 wRaw, int teken)
{
    // Adding 100 raw adds 0.01 to w before the division truncates toward zero. Example: a gross of
    // 37.0399 arrives as w = 3703.99 and gives 3704 cents, while 37.0368 gives 3703.
    const __int128 centen = (wRaw + (teken < 0 ? -100 : 100)) / Money::Scale;
    const __int128 r = centen * (Money::Scale / 100);
    // Results outside the Money range are clamped to MaxRaw and MinRaw + 1 instead of wrapping
    // around.
    if (r > Money::MaxRaw)
        return Money::fromRaw(Money::MaxRaw);
    if (r < Money::MinRaw + 1)
        return Money::fromRaw(Money::MinRaw + 1);
    return Money::fromRaw(static_cast<std::int64_t>(r));
}

// The product of two four-decimal amounts, rounded to four decimals.
__int128 product(Money a, Money b)
{
    // __int128 keeps the product of two raw values from overflowing before it is divided back to
    // four decimals.
    const __int128 p = __int128(a.raw()) * b.raw();
    const __int128 half = Money::Scale / 2;
    // Halves round away from zero, symmetrically for negative products.
    return p >= 0 ? (p + half) / Money::Scale : (p - half) / Money::Scale;
}

} // namespace

// Traced example: price 12.3456 times 3 ordered gives a gross of 37.0368, truncated to 37.03. A
// discount of 10 gives 370.3, whose cents 370 are 3.70, so the total is 33.33.
Money TDataPrintenOrderbevestigingen::Regeltotaal(Money besteld, Money prijs, Money korting)
{
    const __int128 bruto = product(prijs, besteld);
    const int teken = bruto >= 0 ? 1 : -1;
    // bruto is multiplied by 100 so that naarCenten's Int(...) / 100 lands on whole cents of the
    // amount.
    const Money totaal = naarCenten(bruto * 100, teken);
    const Money honderd = Money::fromUnits(100);
    // A zero discount, or one outside -100..100, leaves the gross total untouched.
    if (korting.isZero() || korting < -honderd || honderd < korting)
        return totaal;
    // korting × totaal is already the discount in cents × 100, so it is passed unscaled. It uses
    // the gross's sign, so a negative line's discount also rounds toward negative.
    return totaal - naarCenten(product(korting, totaal), teken);
}

TDataPrintenOrderbevestigingen::TDataPrintenOrderbevestigingen(TStandJet &standJet, TStandFac &standFac,
                                                               TDataPrintenFacturen &facturen, QObject *parent)
    : QObject(parent), m_facturen(facturen)
{
    setObjectName(QStringLiteral("DataPrintenOrderbevestigingen"));
    db::Database *database = standJet.DAODatabaseHelvora;

    QueryOrders = new db::Query(this);
    QueryOrders->setObjectName(QStringLiteral("QueryOrders"));
    QueryOrders->setDatabase(database);
    std::vector<db::FieldDef> orders = leesVelden(
        QStringLiteral("FactuurOrders"),
        {{"Order", "#######0"}, {"Debiteurennummer", "#####0"}, {"Datum", "dd/mm/yyyy"}, {"ExternDatum", "dd/mm/yyyy"}});
    // Naam is neither stored nor calculated, so the SQL given to QueryOrders must deliver it
    // itself.
    orders.push_back({.name = QStringLiteral("Naam"), .kind = FieldKind::Text, .size = 40, .readOnly = true});
    orders.push_back({.name = QStringLiteral("lookupValutaTekst"), .kind = FieldKind::Text, .size = 5, .readOnly = true,
                      .keyFields = QStringLiteral("Valutakode"), .lookupDataset = standFac.TableFVal,
                      .lookupKeyFields = QStringLiteral("Valutakode"),
                      .lookupResultField = QStringLiteral("OmschrijvingVerkort")});
    // Filled by QueryOrdersCalcFields from the order's own address or the debtor's.
    orders.push_back(berekendVeld("calcAdres", FieldKind::Text, 40));
    orders.push_back(berekendVeld("calcPostcode", FieldKind::Text, 11));
    orders.push_back(berekendVeld("calcPlaats", FieldKind::Text, 40));
    QueryOrders->setFieldDefs(orders);
    QueryOrders->onCalcFields.add(this, [this](db::Dataset &d) { QueryOrdersCalcFields(d); });

    QueryOrderregels = new db::Query(this);
    QueryOrderregels->setObjectName(QStringLiteral("QueryOrderregels"));
    QueryOrderregels->setDatabase(database);
    // ParOrder is set by OpenDetails() before each open.
    QueryOrderregels->setSql({QStringLiteral("SELECT * FROM FactuurOrderregels WHERE [Order]=:ParOrder ORDER BY Regelnummer;")});
    std::vector<db::FieldDef> regels = leesVelden(QStringLiteral("FactuurOrderregels"), {{"Prijs", "##,###,##0.00"}});
    regels.push_back(artikelVeld("lookupArtikelNaam", 50, standFac.TableFArt, "Naam"));
    regels.push_back(artikelVeld("lookupArtikelEenheid", 25, standFac.TableFArt, "Eenheid"));
    regels.push_back(berekendVeld("calcArtikelnummer", FieldKind::Text, 14));
    // These quantities are Float fields, but the handler writes Money into them.
    for (const char *veld : {"calcAantal", "calcAantalLevering", "calcAantalBesteld"})
        regels.push_back(berekendVeld(veld, FieldKind::Float));
    regels.push_back(berekendVeld("calcRegeltotaal", FieldKind::Float, 0, Bedragformaat));
    QueryOrderregels->setFieldDefs(regels);
    QueryOrderregels->onCalcFields.add(this, [this](db::Dataset &d) { QueryOrderregelsCalcFields(d); });
    // The selection window uses the same field definitions as QueryOrderregels and reads
    // FactuurOrderregels by Order, sorted by Regelnummer.
    m_regels = std::make_unique<Detailvenster>(QStringLiteral("DBPipelineOrderregels"), database, regels,
                                               QStringLiteral("FactuurOrderregels"), QStringLiteral("Order"),
                                               QStringLiteral("Regelnummer"));
    // The window's query gets the same calculation, so a selection print shows the same totals as
    // a print of one order.
    m_regels->query().onCalcFields.add(this, [this](db::Dataset &d) { QueryOrderregelsCalcFields(d); });

    DataSourceOrders = new db::DataSource(QueryOrders, this);
    DataSourceOrders->setObjectName(QStringLiteral("DataSourceOrders"));
    // Automatic editing is switched off because both queries only feed the print.
    DataSourceOrders->setAutoEdit(false);
    DataSourceOrderregels = new db::DataSource(QueryOrderregels, this);
    DataSourceOrderregels->setObjectName(QStringLiteral("DataSourceOrderregels"));
    DataSourceOrderregels->setAutoEdit(false);
}

TDataPrintenOrderbevestigingen::~TDataPrintenOrderbevestigingen() = default;

void TDataPrintenOrderbevestigingen::OpenDebiteur(qint64 debiteur)
{
    // This is the invoice data's debtor query, so opening a debtor here replaces whatever debtor
    // an invoice print had open.
    db::Query &q = *m_facturen.QueryDebiteur;
    // If the query already holds this debtor, it is not reopened.
    if (heeftRecord(&q) && q.fieldByName(QStringLiteral("Nummer")).asInteger() == debiteur)
        return;
    q.close();
    q.paramByName(QStringLiteral("ParDebiteur")).setAsInteger(debiteur);
    q.open();
}

void TDataPrintenOrderbevestigingen::QueryOrdersCalcFields(db::Dataset &d)
{
    // The delivery address of the order itself, else the debtor's: the
    // debtor of this order, also before its detail opens it (during a print
    // of the selection, among the debtors read for it).
    const db::Dataset *bron = &d;
    // Only an empty Adres switches the source, and then all three fields come from the debtor. If
    // the debtor is missing, the fields become empty texts.
    if (tekst(d, "Adres").isEmpty()) {
        const qint64 debiteur = d.fieldByName(QStringLiteral("Debiteurennummer")).asInteger();
        // During a selection print the shared window is moved to this debtor, which has the side
        // effect of changing the debtor that pipeline currently shows.
        if (m_selectieGelezen) {
            Detailvenster &debiteuren = m_facturen.Debiteurvenster();
            debiteuren.toon(debiteur);
            bron = debiteuren.heeftRecord() ? &debiteuren.query() : nullptr;
        } else {
            OpenDebiteur(debiteur);
            bron = heeftRecord(m_facturen.QueryDebiteur) ? m_facturen.QueryDebiteur : nullptr;
        }
    }
    d.fieldByName(QStringLiteral("calcAdres")).setAsString(bron ? tekst(*bron, "Adres") : QString());
    d.fieldByName(QStringLiteral("calcPostcode")).setAsString(bron ? tekst(*bron, "Postcode") : QString());
    d.fieldByName(QStringLiteral("calcPlaats")).setAsString(bron ? tekst(*bron, "Plaats") : QString());
}

void TDataPrintenOrderbevestigingen::QueryOrderregelsCalcFields(db::Dataset &d)
{
    const Money aantal = geld(d, "Aantal");
    const Money prijs = geld(d, "Prijs");
    // The ordered amount is the delivered Aantal plus the backorder. The line total is computed
    // from it, while both shown quantities come from Aantal.
    const Money besteld = aantal + geld(d, "AantalBackorder");
    d.fieldByName(QStringLiteral("calcArtikelnummer"))
        .setAsString(factuurvelden::regelArtikelnummer(tekst(d, "Artikelnummer")));
    const Money getoond = factuurvelden::regelAantal(aantal, prijs);
    d.fieldByName(QStringLiteral("calcAantal")).setAsMoney(getoond);
    d.fieldByName(QStringLiteral("calcAantalLevering")).setAsMoney(getoond);
    d.fieldByName(QStringLiteral("calcAantalBesteld")).setAsMoney(besteld);
    d.fieldByName(QStringLiteral("calcRegeltotaal")).setAsMoney(Regeltotaal(besteld, prijs, geld(d, "Korting")));
}

void TDataPrintenOrderbevestigingen::OpenDetails()
{
    // No current order: the details keep whatever they held.
    if (!heeftRecord(QueryOrders))
        return;
    const qint64 order = QueryOrders->fieldByName(QStringLiteral("Order")).asInteger();
    const qint64 debiteur = QueryOrders->fieldByName(QStringLiteral("Debiteurennummer")).asInteger();
    // The debtor is opened before the early return below, so it follows the order even when the
    // lines stay as they are.
    OpenDebiteur(debiteur);
    // The lines are reopened only when they are closed or belong to another order.
    if (QueryOrderregels->isActive() &&
        QueryOrderregels->paramByName(QStringLiteral("ParOrder")).value().toLongLong() == order)
        return;
    QueryOrderregels->close();
    QueryOrderregels->paramByName(QStringLiteral("ParOrder")).setAsInteger(order);
    QueryOrderregels->open();
}

void TDataPrintenOrderbevestigingen::LeesSelectiedetails()
{
    // Any earlier selection is let go first, which also clears m_selectieGelezen while reading.
    SluitSelectiedetails();
    m_regels->lees(Detailvenster::Sleutels(*QueryOrders, QStringLiteral("Order")));
    m_facturen.Debiteurvenster().lees(Detailvenster::Sleutels(*QueryOrders, QStringLiteral("Debiteurennummer")));
    // From here on, QueryOrdersCalcFields reads debtors from the shared window instead of
    // QueryDebiteur.
    m_selectieGelezen = true;
}

void TDataPrintenOrderbevestigingen::ToonSelectiedetails()
{
    if (!heeftRecord(QueryOrders))
        return;
    // The debtor is shown first, to match OpenDetails().
    m_facturen.Debiteurvenster().toon(QueryOrders->fieldByName(QStringLiteral("Debiteurennummer")).asInteger());
    m_regels->toon(QueryOrders->fieldByName(QStringLiteral("Order")).asInteger());
}

std::vector<report::Pipeline *> TDataPrintenOrderbevestigingen::Selectiepipelines() const
{
    // Gives "DBPipelineOrderregels" and the shared "DBPipelineDebiteur"; the second one belongs to
    // the invoice data.
    return {m_regels.get(), &m_facturen.Debiteurvenster()};
}

void TDataPrintenOrderbevestigingen::SluitSelectiedetails()
{
    // The flag is cleared first, so later address calculations fall back to QueryDebiteur.
    m_selectieGelezen = false;
    m_regels->sluit();
    m_facturen.Debiteurvenster().sluit();
}

void TDataPrintenOrderbevestigingen::SluitQueries()
{
    // Also closes the invoice data's shared QueryDebiteur.
    for (db::Query *q : {QueryOrders, QueryOrderregels, m_facturen.QueryDebiteur})
        if (q->isActive())
            q->close();
    SluitSelectiedetails();
}

} // namespace orv
