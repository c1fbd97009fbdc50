/*
 * Specializes Documentinvoer for orders. The constructor hands the base the order number series,
 * the parameter name ParOrder, the lines table, the price field and the sixteen OudeRegel fields.
 * It then builds two queries: one for the header, one order by :ParOrder updating FactuurOrders on
 * Order, and one for the lines, ordered by Regelnummer and keyed on Order and Regelnummer. Both
 * get display formats, input ranges and read-only lookup fields, and koppel links them. The
 * overrides fill new records and return rule messages ending in "; ", with an empty string meaning
 * accepted. They keep the totals through TStandFac and query the database directly where another
 * workstation may have changed the stored status.
 */
#include "documents/Orderinvoer.h"

#include "data/Berekening.h"
#include "data/OrderBerekening.h"
#include "data/DataQueryOpzoeken.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

const QString Kop = QStringLiteral("FactuurOrders");
const QString Regels = QStringLiteral("FactuurOrderregels");

// Dereferences what schema::tabel returns, so the table must be known to the schema.
std::vector<db::FieldDef> velden(const QString &tabel)
{
    return schema::veldDeclaraties(*schema::tabel(tabel));
}

// Sets the display format on every definition named `veld`. The edit format changes only when
// `bewerk` is non-empty, so otherwise the schema's edit format stays. A name that is not present
// changes nothing.
void zetFormaat(std::vector<db::FieldDef> &defs, const QString &veld, const QString &weergave,
                const QString &bewerk = {})
{
    for (db::FieldDef &d : defs)
        if (d.name == veld) {
            d.displayFormat = weergave;
            if (!bewerk.isEmpty())
                d.editFormat = bewerk;
        }
}

} // namespace

// A function-local static list, built once and shared by every instance; the constructor passes it
// to the base.
const QStringList &Orderinvoer::OudeRegelVelden()
{
    static const QStringList velden{
        "Regelnummer", "Artikelnummer", "Omschrijving", "Aantal", "AantalBackorder", "AantalGeleverd",
        "Prijs", "Korting", "Afleverdatum", "KodeVerwerking", "Maat1", "Maat2", "MaatBerekend", "Betreft",
        "GewichtBruto", "GewichtNetto"};
    return velden;
}

Orderinvoer::Orderinvoer(TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : Documentinvoer({OrderNummers(), QStringLiteral("ParOrder"), Regels, QStringLiteral("Prijs"),
                      OudeRegelVelden(), QStringLiteral("ordernummer")},
                     standJet, standFac, parent)
{
    QueryEenOrder = new db::Query(this);
    QueryEenOrder->setObjectName(QStringLiteral("QueryEenOrder"));
    // The parameter :ParOrder is the name given to the base above; the lines query below uses the
    // same one.
    QueryEenOrder->setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurOrders"),
                           QStringLiteral("WHERE \"Order\"=:ParOrder;")});
    QueryEenOrder->setUpdateTable(Kop, {QStringLiteral("Order")});
    std::vector<db::FieldDef> kop = velden(Kop);
    zetFormaat(kop, QStringLiteral("Order"), QStringLiteral("#######0"));
    zetFormaat(kop, QStringLiteral("Debiteurennummer"), QStringLiteral("#####0"));
    zetFormaat(kop, QStringLiteral("Colli"), QStringLiteral("###0"));
    zetFormaat(kop, QStringLiteral("Groep"), QStringLiteral("#0"));
    // Shown with thousands separators and three decimals, edited as a plain number with three
    // decimals.
    zetFormaat(kop, QStringLiteral("GewichtNetto"), QStringLiteral("##,###,##0.000"), QStringLiteral("#######0.000"));
    // Amounts typed in the header are whole cents, as they show.
    for (db::FieldDef &d : kop)
        if (d.name == QLatin1String("Vrachtkosten") || d.name == QLatin1String("Orderkosten"))
            d.roundTypedToCents = true;
    // Input for both cost fields is limited to GrensKosten.
    zetInvoerBereik(kop, QStringLiteral("Vrachtkosten"), GrensKosten);
    zetInvoerBereik(kop, QStringLiteral("Orderkosten"), GrensKosten);
    for (int i = 1; i <= 5; ++i)
        zetFormaat(kop, QStringLiteral("Factuurnummer%1").arg(i), QStringLiteral("#######0"));
    // A read-only lookup field, not a column of FactuurOrders: it takes OmschrijvingVerkort from
    // standFac.TableFVal for the header's Valutakode.
    kop.push_back({.name = QStringLiteral("lookupValuta"), .kind = db::FieldKind::Text, .size = 5, .readOnly = true,
                   .keyFields = QStringLiteral("Valutakode"), .lookupDataset = standFac.TableFVal,
                   .lookupKeyFields = QStringLiteral("Valutakode"),
                   .lookupResultField = QStringLiteral("OmschrijvingVerkort")});
    QueryEenOrder->setFieldDefs(kop);

    QueryOrderregels = new db::Query(this);
    QueryOrderregels->setObjectName(QStringLiteral("QueryOrderregels"));
    QueryOrderregels->setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurOrderregels"),
                              QStringLiteral("WHERE \"Order\"=:ParOrder"), QStringLiteral("ORDER BY Regelnummer;")});
    QueryOrderregels->setUpdateTable(Regels, {QStringLiteral("Order"), QStringLiteral("Regelnummer")});
    std::vector<db::FieldDef> regels = velden(Regels);
    zetFormaat(regels, QStringLiteral("Order"), QStringLiteral("#######0"));
    zetFormaat(regels, QStringLiteral("Regelnummer"), QStringLiteral("###0"));
    zetRegelbereiken(regels, {"Aantal", "AantalBackorder", "Prijs"});
    // A read-only lookup field, not a column of FactuurOrderregels: it takes Naam from TableFArt
    // for the line's Artikelnummer.
    regels.push_back({.name = QStringLiteral("lookupArtikelnaam"), .kind = db::FieldKind::Text, .size = 50,
                      .readOnly = true, .keyFields = QStringLiteral("Artikelnummer"),
                      .lookupDataset = standFac.TableFArt, .lookupKeyFields = QStringLiteral("Artikelnummer"),
                      .lookupResultField = QStringLiteral("Naam")});
    QueryOrderregels->setFieldDefs(regels);

    koppel(QueryEenOrder, QueryOrderregels);
}

Orderinvoer::~Orderinvoer() = default;

// Reads the current record of TableADeb, so that table must already be positioned on the debtor of
// the new order.
void Orderinvoer::vulNieuweKop(db::Dataset &kop)
{
    const db::Table &deb = *standJet().TableADeb;
    const auto debiteurVeld = [&deb](const char *veld) { return deb.fieldByName(QString::fromLatin1(veld)).asInteger(); };
    kop.fieldByName(QStringLiteral("Order")).setAsInteger(huidigDocument());
    kop.fieldByName(QStringLiteral("Debiteurennummer")).setAsInteger(huidigeDebiteur());
    kop.fieldByName(QStringLiteral("Datum")).setAsDateTime(datumInBoekjaar());
    kop.fieldByName(QStringLiteral("KodeVerwerking")).setAsInteger(0);
    // Each of these three header fields copies the debtor field of the same name.
    for (const char *veld : {"Groep", "Route", "Valutakode"})
        kop.fieldByName(QString::fromLatin1(veld)).setAsInteger(debiteurVeld(veld));
    kop.fieldByName(QStringLiteral("Orderkorting")).setAsMoney(kortingVanKlasse(debiteurVeld("Korting")));
    // The totals and weights start at zero and are built up line by line through telRegelOp.
    for (const char *veld : {"Ordertotaal", "GewichtBruto", "GewichtNetto", "OrderkortingTotaal"})
        kop.fieldByName(QString::fromLatin1(veld)).setAsMoney(Money());
}

// Collects every failing rule instead of stopping at the first one. The date is checked only while
// the order is a concept (KodeVerwerking 0).
QString Orderinvoer::kopRegels(db::Dataset &kop)
{
    QString meldingen;
    const Money korting = kop.fieldByName(QStringLiteral("Orderkorting")).asMoney();
    if (isKortingBuitenBereik(korting))
        meldingen += QStringLiteral("Orderkorting te groot; ");
    if (kop.fieldByName(QStringLiteral("KodeVerwerking")).asInteger() == 0 && buitenBoekjaar(kop.fieldByName(QStringLiteral("Datum"))))
        meldingen += QStringLiteral("Datum niet correct; ");
    return meldingen;
}

QString Orderinvoer::debiteurWeigering()
{
    // The check is strictly greater than: a class giving exactly 90 passes, while 90.01 is
    // refused.
    const Money korting = kortingVanKlasse(standJet().TableADeb->fieldByName(QStringLiteral("Korting")).asInteger());
    if (korting > Money::fromUnits(90))
        return QStringLiteral("Korting van debiteur is groter dan 90%");
    return {};
}

void Orderinvoer::vulNieuweRegel(db::Dataset &regel)
{
    const auto geld = [&regel](const char *veld, Money waarde) {
        regel.fieldByName(QString::fromLatin1(veld)).setAsMoney(waarde);
    };
    geld("Aantal", Money::fromUnits(1));
    for (const char *veld : {"AantalBackorder", "AantalGeleverd", "Prijs", "Maat1", "Maat2", "KortingBedrag"})
        geld(veld, Money());
    // The header's discount; one outside -90 .. 90 (not saved yet: the
    // header's rule refuses it) gives the line none, as it would count.
    const Money korting = kop().isActive() ? kop().fieldByName(QStringLiteral("Orderkorting")).asMoney() : Money();
    geld("Korting", isKortingBuitenBereik(korting) ? Money() : korting);
    regel.fieldByName(QStringLiteral("KodeVerwerking")).setAsInteger(0);
}

// `g` takes each line value from regelbedrag, with `veld` replaced by `waarde` when given, so a
// value can be checked while it is still being typed. `o` takes the values kept when the line was
// opened. The new MaatBerekend is passed as zero, while its old value comes from the line. An
// empty melding means that everything is within range.
QString Orderinvoer::bereikFout(const QString &veld, std::optional<Money> waarde)
{
    const db::Dataset &r = regels();
    const auto g = [&](const char *naam) { return regelbedrag(naam, veld, waarde); };
    const auto o = [this](const char *naam) { return oudBedrag(naam); };
    const auto uitkomst = standFac().ToetsOrderregel(
        kop(), r.fieldByName(QStringLiteral("Artikelnummer")).asString(), g("Maat1"), g("Maat2"),
        {g("Aantal"), g("AantalBackorder"), g("Prijs"), g("Korting"), Money(), g("GewichtBruto"), g("GewichtNetto")},
        {o("Aantal"), o("AantalBackorder"), o("Prijs"), o("Korting"), o("MaatBerekend"), o("GewichtBruto"),
         o("GewichtNetto")});
    return uitkomst.melding();
}

QString Orderinvoer::regelRegels(db::Dataset &regel)
{
    // Also computes the line's measure before the range check reads it; a false result is reported
    // as an unknown article.
    if (!standFac().BerekenMaatOrderregel(regel))
        return QStringLiteral("Artikelnummer niet aanwezig; ");
    if (const QString fout = bereikFout(); !fout.isEmpty())
        return fout + QStringLiteral("; ");
    // A line whose quantity or backorder changes has something to deliver
    // again. Written also when the line shows 0: the line in the file may
    // have been closed by a completion at another workstation meanwhile.
    if (regel.state() == db::Dataset::State::Edit) {
        // Compares with the values the line had when editing began. Inserted lines skip this,
        // since vulNieuweRegel already starts them at 0.
        const auto veranderd = [&](const QString &veld) {
            return regel.fieldByName(veld).asMoney() != oudeRegel().geld(veld);
        };
        if (veranderd(QStringLiteral("Aantal")) || veranderd(QStringLiteral("AantalBackorder"))) {
            regel.fieldByName(QStringLiteral("KodeVerwerking")).setAsInteger(0);
            regel.takeStoredValues({QStringLiteral("KodeVerwerking")});
        }
    }
    return {};
}

void Orderinvoer::naRegelOpslaan(db::Dataset &regel)
{
    // Only an open line (code below 10) can reopen its order.
    if (regel.fieldByName(QStringLiteral("KodeVerwerking")).asInteger() >= 10)
        return;
    // An open line on an order that a completion closed meanwhile: the order
    // is open again, or the line would never be delivered.
    db::Database &db = *standJet().DAODatabaseHelvora;
    const QVariantHash n{{QStringLiteral("n"), huidigDocument()}};
    // Reads the stored status, not the header dataset, because another workstation may have closed
    // the order. Example: the stored order is at 10 and a line is saved at 0, so the order becomes
    // 1. The UPDATE checks >= 10 again, so an order that is already open is not overwritten.
    if (db.scalar(QStringLiteral("SELECT KodeVerwerking FROM \"FactuurOrders\" WHERE \"Order\" = :n"), n).toLongLong() >= 10)
        db.execute(QStringLiteral("UPDATE \"FactuurOrders\" SET KodeVerwerking = 1 "
                                  "WHERE \"Order\" = :n AND KodeVerwerking >= 10"),
                   n);
}

QString Orderinvoer::verwijderWeigering(db::Dataset &regel)
{
    // Any non-zero quantity delivered refuses the deletion, negative ones included.
    if (!regel.fieldByName(QStringLiteral("AantalGeleverd")).asMoney().isZero())
        return QStringLiteral("Deze regel is al (gedeeltelijk) geleverd en kan niet worden verwijderd");
    return {};
}

void Orderinvoer::telRegelOp(const Regelwaarden &r, bool eraf)
{
    // Only Aantal and AantalBackorder change sign: removing a line with Aantal 3 adds it with -3,
    // while price, discount, measure and weights go through unchanged.
    const auto teken = [eraf](Money m) { return eraf ? -m : m; };
    standFac().TelOrderregelOp(kop(), teken(r.geld(QStringLiteral("Aantal"))),
                               teken(r.geld(QStringLiteral("AantalBackorder"))), r.geld(QStringLiteral("Prijs")),
                               r.geld(QStringLiteral("Korting")), r.geld(QStringLiteral("MaatBerekend")),
                               r.geld(QStringLiteral("GewichtBruto")), r.geld(QStringLiteral("GewichtNetto")));
}

void Orderinvoer::berekenRegel()
{
    // Outside editing the line is left as it is.
    if (regels().isEditing())
        standFac().BerekenMaatOrderregel(regels());
}

void Orderinvoer::herberekenTotalen()
{
    standFac().HerberekenOrdertotalen(kop(), regels());
}

bool Orderinvoer::magKopVerwijderen()
{
    // A final order (10) or any recorded invoice number in Factuurnummer1..5 blocks deletion
    // before the database is asked.
    if (kop().fieldByName(QStringLiteral("KodeVerwerking")).asInteger() == 10)
        return false;
    for (int i = 1; i <= 5; ++i)
        if (kop().fieldByName(QStringLiteral("Factuurnummer%1").arg(i)).asInteger() != 0)
            return false;
    db::Database &db = *standJet().DAODatabaseHelvora;
    const QVariantHash n{{QStringLiteral("n"), huidigDocument()}};
    // Packing slips and invoice lines made from the order keep it.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FactuurPakbonnen\" WHERE \"Order\" = :n"), n).toLongLong() == 0
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FactuurFactuurregels\" WHERE \"Order\" = :n"), n).toLongLong()
        == 0;
}

void Orderinvoer::naSluiten()
{
    // Each refresh runs only when its target exists. TableFOrd is refreshed only when it is active
    // and not being edited, so an edit in progress is not disturbed.
    if (DataQueryOpzoeken && DataQueryOpzoeken->QueryOrdNummer)
        DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryOrdNummer);
    if (db::Table *ord = standFac().TableFOrd; ord && ord->isActive() && !ord->isEditing())
        ord->refresh();
}

} // namespace orv
