/*
 * Produces the debtor card report: one page per debtor, listing the articles sold in a run of
 * invoices with price, total quantity and a quantity per week column. vul() runs
 * DebiteurArtikelSql for the totals. leesWeken() then runs WeekaantallenSql and spreads each day's
 * quantity over the week columns, in a hash keyed by debtor and article. vul() next copies every
 * total row into a memory dataset, adds the composed name, the price and the week quantities, and
 * sets the labels of the layout that maakLayout() built. Both queries share the run's conditions
 * and their parameters, and print() must follow a vul() that returned true.
 */
#include "masterdata/Debiteurenkaart.h"

#include <algorithm>
#include <cmath>

#include <QHash>

#include "common/ZetRapportPrinter.h"
#include "data/StandJet.h"
#include "masterdata/RapportOnderdelen.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/DatasetWalk.h"
#include "routines/DatumRoutines.h"
#include "routines/GetalRoutines.h"
#include "routines/TekstRoutines.h"

namespace orv {

using namespace rapportdeel;

namespace {

// The layout's fields name their pipeline with these strings, so they must match the pipelines
// made in the constructor.
const QString PijpKaart = QStringLiteral("Debiteurenkaart");
const QString PijpAdministratie = QStringLiteral("Administratie");
// Width of the stored print setting; only its first character carries the flag.
constexpr int InstellingLengte = 50;

// A4 landscape less the margins; the card's columns.
constexpr double Breedte = 261.0;
constexpr double Hoogte = 174.0;
constexpr double KopHoogte = 10.0;       // the title box
constexpr double GroepHoogte = 48.0;     // the debtor's head with the column captions
constexpr double RegelHoogte = 3.8;
// Detail rows are RegelHoogte high as well, so each row falls into one printed grid row.
constexpr int Regels = 28;               // the rows of the printed grid
constexpr double WeekX = 96.0;
constexpr double WeekBreedte = (Breedte - WeekX) / KaartWeken;
// The vertical lines left of the week columns. The price runs from 70 to 85 and the quantity from
// 86 to 95, inside these bounds.
constexpr double KolomGrenzen[] = {22.0, 70.0, 86.0, WeekX};

// The week field names are built only here, so the layout, gegevensDefs and vul() agree on them
// for kolom 1 to KaartWeken.
QString weekVeld(int kolom)
{
    return QStringLiteral("calcAantalWeek") + MetVoorloopNullen(kolom, 2);
}

QString datumTekst(DateTime datum)
{
    return datum.date().toString(QStringLiteral("dd-MM-yyyy"));
}

// The lines of a run, shared by the articles and the week quantities.
const QStringList &vanEnVoorwaarden()
{
    static const QStringList regels{
        QStringLiteral("FROM ((FactuurFactuurregels"),
        QStringLiteral("LEFT JOIN FactuurFacturen"),
        QStringLiteral("ON FactuurFactuurregels.Factuur=FactuurFacturen.Factuur)"),
        QStringLiteral("LEFT JOIN FactuurArtikelen"),
        QStringLiteral("ON FactuurFactuurregels.Artikelnummer=FactuurArtikelen.Artikelnummer)"),
        QStringLiteral("LEFT JOIN Debiteuren"),
        QStringLiteral("ON FactuurFacturen.Debiteurennummer=Debiteuren.Nummer"),
    };
    return regels;
}

// The conditions of a run. The window of invoice dates picks the invoices
// and through them the lines: the invoice and debtor number ranges (all
// numbers, unless the user narrows them) are marked with a unary plus, so
// that the engine never walks all lines or all invoices along one of them.
const QStringList &voorwaarden()
{
    // All ten parameters must be set before a run; zetParameters() sets them for either query.
    static const QStringList regels{
        QStringLiteral("WHERE +FactuurFacturen.Factuur>=:ParFacVan AND"),
        QStringLiteral("  +FactuurFacturen.Factuur<=:ParFacTm AND"),
        QStringLiteral("  FactuurFacturen.Datum>=:ParFacDatVan AND"),
        QStringLiteral("  FactuurFacturen.Datum<=:ParFacDatTm AND"),
        QStringLiteral("  +Debiteuren.Nummer>=:ParDebVan AND"),
        QStringLiteral("  +Debiteuren.Nummer<=:ParDebTm AND"),
        QStringLiteral("  Debiteuren.Route>=:ParRouteVan AND"),
        QStringLiteral("  Debiteuren.Route<=:ParRouteTm AND"),
        QStringLiteral("  Debiteuren.Groep>=:ParGroepVan AND"),
        QStringLiteral("  Debiteuren.Groep<=:ParGroepTm AND"),
        QStringLiteral("  FactuurArtikelen.Statistiek<>0"),
    };
    return regels;
}

db::FieldDef tekstDef(const QString &naam, int grootte)
{
    return {.name = naam, .kind = db::FieldKind::Text, .size = grootte};
}

db::FieldDef getalDef(const QString &naam, db::FieldKind soort = db::FieldKind::Float)
{
    return {.name = naam, .kind = soort};
}

// The fields the memory dataset copies from the query, with the sizes of
// the tables they come from.
const std::vector<db::FieldDef> &gekopieerd()
{
    // DebiteurArtikelSql selects each of these names, some as aliases (Artikelnaam, TotaalAantal,
    // the lookup names), because vul() looks every one up by name in both the query and the memory
    // dataset.
    static const std::vector<db::FieldDef> defs{
        getalDef(QStringLiteral("Debiteurennummer"), db::FieldKind::Integer),
        tekstDef(QStringLiteral("Naam"), 40), tekstDef(QStringLiteral("Adres"), 40),
        tekstDef(QStringLiteral("Postcode"), 11), tekstDef(QStringLiteral("Plaats"), 40),
        getalDef(QStringLiteral("Prijslijst"), db::FieldKind::Integer),
        getalDef(QStringLiteral("Route"), db::FieldKind::Integer),
        getalDef(QStringLiteral("Groep"), db::FieldKind::Integer),
        tekstDef(QStringLiteral("Tav"), 40), tekstDef(QStringLiteral("TelefoonZakelijk"), 40),
        tekstDef(QStringLiteral("Fax"), 40), tekstDef(QStringLiteral("TelefoonPrive"), 40),
        tekstDef(QStringLiteral("Vrijetekst1"), 60), tekstDef(QStringLiteral("Vrijetekst2"), 60),
        tekstDef(QStringLiteral("Vrijetekst3"), 60), tekstDef(QStringLiteral("Voorletters"), 20),
        tekstDef(QStringLiteral("Voorvoegsels"), 10), tekstDef(QStringLiteral("Artikelnummer"), 14),
        tekstDef(QStringLiteral("Artikelnaam"), 50), getalDef(QStringLiteral("Prijs0")),
        getalDef(QStringLiteral("TotaalAantal")), tekstDef(QStringLiteral("lookupGroep"), 25),
        tekstDef(QStringLiteral("lookupRoute"), 50), tekstDef(QStringLiteral("lookupPrijslijst"), 25),
    };
    return defs;
}

std::vector<db::FieldDef> gegevensDefs()
{
    std::vector<db::FieldDef> defs = gekopieerd();
    // 72 = 40 for Naam, 20 for Voorletters, 10 for Voorvoegsels, plus the two blanks that
    // KaartNaam may add.
    defs.push_back(tekstDef(QStringLiteral("calcNaam"), 72));
    defs.push_back(getalDef(QStringLiteral("calcArtikelprijs")));
    for (int k = 1; k <= KaartWeken; ++k)
        defs.push_back(getalDef(weekVeld(k)));
    return defs;
}

report::ReportLayout maakLayout()
{
    report::ReportLayout l = liggend(QStringLiteral("ppReportDebiteurenkaart"), PijpKaart, 20, 16, 16, 20);

    // The blank card on every page: a frame, the title box and the grid
    // that frames the rows.
    auto &stijl = l.pageStyle;
    stijl.height = Hoogte;
    stijl.items.push_back(kader(0, 0, Breedte, Hoogte));
    stijl.items.push_back(kader(0, 0, Breedte, KopHoogte));
    // The grid starts below the title box and the debtor's head, at 10 + 48 = 58. The vertical
    // lines start 5 higher, at 53, to frame the column captions.
    const double rasterY = KopHoogte + GroepHoogte;
    const double kolomKop = rasterY - 5;
    for (int i = 0; i <= Regels; ++i)
        stijl.items.push_back(lijn(0, rasterY + i * RegelHoogte, Breedte));
    // 28 rows of 3.8 end the grid at 58 + 28 × 3.8 = 164.4, inside the frame 174 high.
    const double rasterEind = rasterY + Regels * RegelHoogte;
    for (double x : KolomGrenzen)
        stijl.items.push_back(lijn(x, kolomKop, 0, rasterEind - kolomKop));
    // k stops at KaartWeken − 1: the line left of the first week is WeekX in KolomGrenzen, and the
    // right edge is the frame.
    for (int k = 1; k < KaartWeken; ++k)
        stijl.items.push_back(lijn(WeekX + k * WeekBreedte, kolomKop, 0, rasterEind - kolomKop));

    l.pageHeader.height = KopHoogte;
    l.pageHeader.items.push_back(tekst(QStringLiteral("Debiteurenkaart"), 2, 2, 120, 14, true));

    report::Group g;
    g.name = QStringLiteral("Debiteurennummer");
    g.field = QStringLiteral("Debiteurennummer");
    // Each debtor starts its own page, so the rows must arrive grouped by debtor number, which the
    // ORDER BY of DebiteurArtikelSql ensures.
    g.newPage = true;
    auto &kop = g.header.items;
    g.header.height = GroepHoogte;
    // One caption with its value: the caption is 33 wide at x, and the value sits at x + 34, 80
    // wide alone or 14 wide when veld2 follows at x2. For example, the postcode sits at 36 and the
    // town at 56, and the right-hand column at x = 140 puts its values at 174.
    const auto regel = [&](double y, const QString &titel, const QString &veld1, const QString &formaat = {},
                           const QString &veld2 = {}, double x = 2, double x2 = 50) {
        kop.push_back(tekst(titel, x, y, 33, 9));
        kop.push_back(veld(PijpKaart, veld1, x + 34, y, veld2.isEmpty() ? 80 : 14, formaat, 9));
        if (!veld2.isEmpty())
            kop.push_back(veld(PijpKaart, veld2, x2, y, 80, {}, 9));
    };
    kop.push_back(tekst(QStringLiteral("Administratie:"), 2, 1, 33, 10));
    kop.push_back(veld(PijpAdministratie, QStringLiteral("Administratienummer"), 36, 1, 14, QStringLiteral("####0"), 10));
    kop.push_back(veld(PijpAdministratie, QStringLiteral("Licentienaam"), 50, 1, 100, {}, 10));
    regel(7, QStringLiteral("Debiteur:"), QStringLiteral("Debiteurennummer"), QStringLiteral("#####0"),
          QStringLiteral("calcNaam"));
    regel(11.5, QStringLiteral("T.a.v.:"), QStringLiteral("Tav"));
    regel(16, QStringLiteral("Adres:"), QStringLiteral("Adres"));
    regel(20.5, QStringLiteral("Postcode en plaats:"), QStringLiteral("Postcode"), {}, QStringLiteral("Plaats"), 2, 56);
    regel(25, QStringLiteral("Prijslijst:"), QStringLiteral("Prijslijst"), QStringLiteral("###0"),
          QStringLiteral("lookupPrijslijst"));
    regel(29.5, QStringLiteral("Route:"), QStringLiteral("Route"), QStringLiteral("###0"), QStringLiteral("lookupRoute"));
    regel(34, QStringLiteral("Groep:"), QStringLiteral("Groep"), QStringLiteral("###0"), QStringLiteral("lookupGroep"));
    regel(11.5, QStringLiteral("Telefoon zakelijk:"), QStringLiteral("TelefoonZakelijk"), {}, {}, 140);
    regel(16, QStringLiteral("Telefoon prive:"), QStringLiteral("TelefoonPrive"), {}, {}, 140);
    regel(20.5, QStringLiteral("Fax:"), QStringLiteral("Fax"), {}, {}, 140);
    // Named so that vul() can show or hide the free texts on each run.
    for (int i = 1; i <= 3; ++i) {
        const QString naam = QStringLiteral("Vrijetekst") + QString::number(i);
        kop.push_back(genoemd(veld(PijpKaart, naam, 140, 20.5 + 4.5 * i, 115, {}, 9), QStringLiteral("ppDBText") + naam));
    }
    kop.push_back(tekst(QStringLiteral("Verkochte aantallen van de afgelopen 26 weken vanaf:"), 2, 38.5, 98, 9));
    // Empty labels, named so that vul() can write the run's dates into them.
    kop.push_back(genoemd(tekst({}, 100, 38.5, 20, 9), QStringLiteral("ppLabelDatumVan")));
    kop.push_back(tekst(QStringLiteral("t/m"), 120, 38.5, 8, 9));
    kop.push_back(genoemd(tekst({}, 128, 38.5, 20, 9), QStringLiteral("ppLabelDatumTm")));
    // The captions sit 4.2 above the bottom of the head, which is 48 high, in the strip framed by
    // the vertical lines starting at kolomKop.
    const double kolomY = GroepHoogte - 4.2;
    kop.push_back(tekst(QStringLiteral("Artikelnr."), 1, kolomY, 20));
    kop.push_back(tekst(QStringLiteral("Artikelnaam"), 23, kolomY, 46));
    kop.push_back(rechts(tekst(QStringLiteral("Prijs"), 70, kolomY, 15)));
    kop.push_back(rechts(tekst(QStringLiteral("Aant"), 86, kolomY, 9)));
    // Each week caption starts as its column number and is named so that vul() can replace it with
    // the ISO week. 0.8 is left free before the next grid line.
    for (int k = 1; k <= KaartWeken; ++k)
        kop.push_back(genoemd(rechts(tekst(QString::number(k), WeekX + (k - 1) * WeekBreedte, kolomY, WeekBreedte - 0.8)),
                              QStringLiteral("ppLabelWeek") + MetVoorloopNullen(k, 2)));
    l.groups.push_back(std::move(g));

    l.detail.height = RegelHoogte;
    auto &d = l.detail.items;
    d.push_back(veld(PijpKaart, QStringLiteral("Artikelnummer"), 1, 0.2, 20));
    d.push_back(veld(PijpKaart, QStringLiteral("Artikelnaam"), 23, 0.2, 46));
    // The price printed is the composed calcArtikelprijs, not the article's Prijs0.
    d.push_back(rechts(veld(PijpKaart, QStringLiteral("calcArtikelprijs"), 70, 0.2, 15, QStringLiteral("##,##0.00"))));
    d.push_back(rechts(veld(PijpKaart, QStringLiteral("TotaalAantal"), 86, 0.2, 9, QStringLiteral("##0"))));
    for (int k = 1; k <= KaartWeken; ++k)
        d.push_back(rechts(veld(PijpKaart, weekVeld(k), WeekX + (k - 1) * WeekBreedte, 0.2, WeekBreedte - 0.8,
                                QStringLiteral("##0"))));

    l.pageFooter = paginaVoet(Breedte);
    return l;
}

// The quantities of one debtor and article per week column; a column
// without invoices stays empty.
using Weekaantallen = std::array<std::optional<Money>, KaartWeken>;

// Key of the week hash: equality and qHash both use the debtor and the article number, as QHash
// needs them to agree.
struct Sleutel {
    qint64 debiteur;
    QString artikel;
    bool operator==(const Sleutel &) const = default;
};

size_t qHash(const Sleutel &s, size_t seed = 0)
{
    return qHashMulti(seed, s.debiteur, s.artikel);
}

} // namespace

struct Debiteurenkaart::Weken {
    QHash<Sleutel, Weekaantallen> perArtikel;
};

// Steps back one month six times through ZelfdeDagVorigeMaand.
DateTime KaartDatumVan(DateTime datumTm)
{
    DateTime d = datumTm;
    for (int i = 0; i < 6; ++i)
        d = ZelfdeDagVorigeMaand(d);
    return d;
}

// The day difference becomes a count of weeks back, kept between 1 and KaartWeken, and is then
// turned into a column counted from the left. With W = KaartWeken, 0 to 6 days before datumTm
// gives column W and 7 days gives W − 1. A date more than W weeks back lands in column 1, and a
// date after datumTm also lands in column W.
int KaartWeekKolom(DateTime datumTm, DateTime datum)
{
    const double n = std::clamp(std::trunc((datumTm - datum) / 7.0) + 1.0, 1.0, double(KaartWeken));
    return KaartWeken + 1 - int(n);
}

// Column k gets the ISO week of datumTm − 7 × (KaartWeken − k) days, so column KaartWeken carries
// the week of datumTm itself, as KaartWeekKolom places it.
std::array<int, KaartWeken> KaartWeekLabels(DateTime datumTm)
{
    std::array<int, KaartWeken> labels{};
    for (int k = 1; k <= KaartWeken; ++k)
        labels[std::size_t(k - 1)] = IsoWeeknummer(datumTm - 7.0 * (KaartWeken - k));
    return labels;
}

// Starts from Prijs0. An AfwijkendePrijs from 1 to 5 picks prijzen[n − 1], which vul() fills with
// Prijs1 to Prijs5, and other values keep Prijs0. A price-list price that is present and non-zero,
// for a debtor with a price list, then overrides both. For example, AfwijkendePrijs 2 without a
// list gives Prijs2, and a list price of 1.25 gives 1.25.
Money KaartArtikelprijs(const KaartPrijsGegevens &g)
{
    Money prijs = g.prijs0;
    if (!g.debiteurGevonden)
        return prijs;
    if (g.afwijkendePrijs != 0 && g.artikelGevonden && g.afwijkendePrijs >= 1 && g.afwijkendePrijs <= 5)
        prijs = g.prijzen[std::size_t(g.afwijkendePrijs - 1)];
    if (g.prijslijst != 0 && g.prijslijstPrijs && *g.prijslijstPrijs != Money())
        prijs = *g.prijslijstPrijs;
    return prijs;
}

// The name comes first, then the initials and the prefix, each trimmed on the right and added with
// a blank only when not empty. "Dijk ", "J.", "van" gives "Dijk J. van", an order unlike that of
// debiteuretiket::naam.
QString KaartNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels)
{
    QString uit = VerwijderSpatiesRechts(naam);
    for (const QString &deel : {voorletters, voorvoegsels}) {
        const QString d = VerwijderSpatiesRechts(deel);
        if (!d.isEmpty())
            uit += u' ' + d;
    }
    return uit;
}

// A setting of InstellingLengte blanks, with the free-texts flag J or N as its first character.
QString InstellingPrintenDebiteuren(bool vrijeTeksten)
{
    return VervangDeel(VulTotLengte(QString(), InstellingLengte, u' '), 1, 1,
                       vrijeTeksten ? QStringLiteral("J") : QStringLiteral("N"));
}

// Padding first keeps at(0) valid for an empty setting, which then reads as no.
bool VrijeTekstenUitInstelling(const QString &instelling)
{
    return VulTotLengte(instelling, InstellingLengte, u' ').at(0) == u'J';
}

QStringList DebiteurArtikelSql(int volgorde)
{
    QStringList sql{QStringLiteral("SELECT Debiteuren.Naam,")};
    for (const char *veld : {"Adres", "Postcode", "Plaats", "Prijslijst", "Route", "Routevolgnummer", "Groep", "Tav",
                             "TelefoonZakelijk", "Fax", "TelefoonPrive", "Vrijetekst1", "Vrijetekst2", "Vrijetekst3",
                             "Voorletters", "Voorvoegsels", "AfwijkendePrijs"})
        sql << QStringLiteral("  Debiteuren.") + QLatin1String(veld) + u',';
    sql << QStringLiteral("  FactuurArtikelen.Naam AS Artikelnaam,");
    for (int i = 0; i <= 5; ++i)
        sql << QStringLiteral("  FactuurArtikelen.Prijs%1,").arg(i);
    sql << QStringLiteral("  FactuurPrijslijstArtikelen.Prijs AS Prijslijstprijs,")
        << QStringLiteral("  Groepen.Naam AS lookupGroep,") << QStringLiteral("  FactuurRoutes.Naam AS lookupRoute,")
        << QStringLiteral("  FactuurPrijslijst.Omschrijving AS lookupPrijslijst,")
        << QStringLiteral("  Aantallen.Debiteurennummer,") << QStringLiteral("  FactuurArtikelen.Artikelnummer,")
        << QStringLiteral("  Aantallen.TotaalAantal");
    // The total per debtor and article first, over the lines of the run;
    // then per total the debtor, the article, the price list and the names
    // of the debtor's price list, route and group.
    sql << QStringLiteral("FROM ((((((SELECT FactuurFacturen.Debiteurennummer,")
        << QStringLiteral("    FactuurArtikelen.Artikelnummer,")
        << QStringLiteral("    SUM(FactuurFactuurregels.Aantal) AS TotaalAantal");
    // The inner totals reuse the run's joins and conditions, so TotaalAantal covers exactly the
    // lines whose dates leesWeken() spreads over the weeks.
    for (const QString &regel : vanEnVoorwaarden() + voorwaarden())
        sql << QStringLiteral("  ") + regel;
    sql << QStringLiteral("  GROUP BY FactuurFacturen.Debiteurennummer,FactuurArtikelen.Artikelnummer) AS Aantallen")
        << QStringLiteral("INNER JOIN Debiteuren ON Aantallen.Debiteurennummer=Debiteuren.Nummer)")
        << QStringLiteral("INNER JOIN FactuurArtikelen ON Aantallen.Artikelnummer=FactuurArtikelen.Artikelnummer)")
        << QStringLiteral("LEFT JOIN FactuurPrijslijstArtikelen")
        << QStringLiteral("ON (FactuurPrijslijstArtikelen.Prijslijst=Debiteuren.Prijslijst AND")
        << QStringLiteral("  FactuurPrijslijstArtikelen.Artikelnummer=FactuurArtikelen.Artikelnummer))")
        << QStringLiteral("LEFT JOIN Groepen ON Groepen.Groep=Debiteuren.Groep)")
        << QStringLiteral("LEFT JOIN FactuurRoutes ON FactuurRoutes.Route=Debiteuren.Route)")
        << QStringLiteral("LEFT JOIN FactuurPrijslijst ON FactuurPrijslijst.Prijslijst=Debiteuren.Prijslijst");
    // Every order ends with the debtor number before the article, so a debtor's rows stay together
    // even when names, postcodes or routes repeat, as the report's debtor group needs. Within a
    // debtor, articles follow Omzetgroep, then their number.
    const QString rest = QStringLiteral("Aantallen.Debiteurennummer,FactuurArtikelen.Omzetgroep,"
                                        "FactuurArtikelen.Artikelnummer");
    QString sortering;
    // 1 sorts by name, 2 by postcode and 3 by route and its sequence number; any other value sorts
    // by debtor number only.
    switch (volgorde) {
    case 1: sortering = QStringLiteral("Debiteuren.Naam,") + rest; break;
    case 2: sortering = QStringLiteral("Debiteuren.Postcode,") + rest; break;
    case 3: sortering = QStringLiteral("Debiteuren.Route,Debiteuren.RouteVolgnummer,") + rest; break;
    default: sortering = rest; break;
    }
    sql << QStringLiteral("ORDER BY ") + sortering + u';' << QString();
    return sql;
}

QStringList WeekaantallenSql()
{
    // One row per debtor, article and invoice date; leesWeken() folds the dates into week columns.
    QStringList sql{QStringLiteral("SELECT FactuurFacturen.Debiteurennummer,"),
                    QStringLiteral("  FactuurArtikelen.Artikelnummer,"), QStringLiteral("  FactuurFacturen.Datum,"),
                    QStringLiteral("  SUM(FactuurFactuurregels.Aantal) AS Aantal")};
    sql << vanEnVoorwaarden() << voorwaarden()
        << QStringLiteral("GROUP BY FactuurFacturen.Debiteurennummer,FactuurArtikelen.Artikelnummer,"
                          "FactuurFacturen.Datum;");
    return sql;
}

Debiteurenkaart::Debiteurenkaart(db::Database *database)
    : m_database(database)
    , m_query(std::make_unique<db::Query>())
    , m_weken(std::make_unique<db::Query>())
    , m_gegevens(std::make_unique<db::MemDataset>())
    , m_rapport(maakLayout())
    , m_aantallen(std::make_unique<Weken>())
{
    m_query->setObjectName(QStringLiteral("QueryDebiteurArtikel"));
    m_query->setDatabase(database);
    m_weken->setObjectName(QStringLiteral("QueryWeekaantallen"));
    m_weken->setDatabase(database);
    // This text never changes. The articles query gets its text in vul(), because the sort order
    // comes from the selection.
    m_weken->setSql(WeekaantallenSql());
    // Declared to match the SELECT list of WeekaantallenSql by name.
    m_weken->setFieldDefs({getalDef(QStringLiteral("Debiteurennummer"), db::FieldKind::Integer),
                           tekstDef(QStringLiteral("Artikelnummer"), 14),
                           {.name = QStringLiteral("Datum"), .kind = db::FieldKind::DateTime},
                           getalDef(QStringLiteral("Aantal"))});

    m_gegevens->setObjectName(QStringLiteral("MemDataDebiteurenkaart"));
    m_gegevens->setFieldDefs(gegevensDefs());
    m_bron = std::make_unique<db::DataSource>(m_gegevens.get());
    m_regels = std::make_unique<report::DataSourcePipeline>(PijpKaart, m_bron.get());
    // Without a StandJet, the administration pipeline has no data source.
    TStandJet *jet = StandJet();
    m_administratie = std::make_unique<report::DataSourcePipeline>(
        PijpAdministratie, jet ? jet->DataSourceACtr : nullptr, report::Pipeline::Mode::SingleRecord);
    // Both pipelines are added once, here; vul() only refills the memory dataset behind PijpKaart.
    m_rapport.engine().addPipeline(m_regels.get());
    m_rapport.engine().addPipeline(m_administratie.get());
}

// Defaulted here, where Weken is complete, as std::unique_ptr needs that to delete it.
Debiteurenkaart::~Debiteurenkaart() = default;

// Both queries carry the same parameters from voorwaarden(), so one routine serves both. The date
// bounds are passed without their time of day.
void Debiteurenkaart::zetParameters(db::Query &q, const KaartSelectie &s) const
{
    q.paramByName(QStringLiteral("ParFacVan")).setAsInteger(s.factuurVan);
    q.paramByName(QStringLiteral("ParFacTm")).setAsInteger(s.factuurTm);
    q.paramByName(QStringLiteral("ParFacDatVan")).setAsDateTime(s.datumVan.dateOnly());
    q.paramByName(QStringLiteral("ParFacDatTm")).setAsDateTime(s.datumTm.dateOnly());
    q.paramByName(QStringLiteral("ParDebVan")).setAsInteger(s.debiteurVan);
    q.paramByName(QStringLiteral("ParDebTm")).setAsInteger(s.debiteurTm);
    q.paramByName(QStringLiteral("ParRouteVan")).setAsInteger(s.routeVan);
    q.paramByName(QStringLiteral("ParRouteTm")).setAsInteger(s.routeTm);
    q.paramByName(QStringLiteral("ParGroepVan")).setAsInteger(s.groepVan);
    q.paramByName(QStringLiteral("ParGroepTm")).setAsInteger(s.groepTm);
}

void Debiteurenkaart::leesWeken(const KaartSelectie &s)
{
    m_aantallen->perArtikel.clear();
    db::Query &q = *m_weken;
    q.close();
    zetParameters(q, s);
    const db::Field &debiteur = q.fieldByName(QStringLiteral("Debiteurennummer"));
    const db::Field &artikel = q.fieldByName(QStringLiteral("Artikelnummer"));
    const db::Field &datum = q.fieldByName(QStringLiteral("Datum"));
    const db::Field &aantal = q.fieldByName(QStringLiteral("Aantal"));
    // Date-only, like each row's date below, so the difference in KaartWeekKolom is a whole number
    // of days.
    const DateTime tm = s.datumTm.dateOnly();
    // The rows come per debtor and article: one search per article. They
    // are read once, as they come, and not kept.
    Sleutel vorige{-1, {}};
    // The pointer is taken again whenever the key changes, which is also the only time an entry
    // can be inserted. Every row is added through its own key's entry, so rows of one key need not
    // be adjacent.
    Weekaantallen *weken = nullptr;
    q.forEachRow([&] {
        Sleutel sleutel{debiteur.asInteger(), artikel.asString()};
        if (!weken || sleutel != vorige) {
            weken = &m_aantallen->perArtikel[sleutel];
            vorige = std::move(sleutel);
        }
        // Column k is stored at index k − 1. An empty week starts from zero on its first quantity.
        std::optional<Money> &week = (*weken)[std::size_t(KaartWeekKolom(tm, datum.asDateTime().dateOnly()) - 1)];
        week = week.value_or(Money()) + aantal.asMoney();
    });
}

bool Debiteurenkaart::vul(const KaartSelectie &s)
{
    db::MemDataset &m = *m_gegevens;
    m.close();
    db::Query &q = *m_query;
    q.close();
    q.setSql(DebiteurArtikelSql(s.volgorde));
    zetParameters(q, s);
    q.open();
    // With no rows in the run, returns false and leaves the memory dataset closed.
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    // The week quantities are read only once the run is known to have rows.
    leesWeken(s);

    m.open();
    // The fields of both, found once per run.
    std::vector<std::pair<const db::Field *, db::Field *>> kopie;
    for (const db::FieldDef &def : gekopieerd())
        kopie.emplace_back(&q.fieldByName(def.name), &m.fieldByName(def.name));
    const auto veld = [&q](const QString &naam) -> const db::Field & { return q.fieldByName(naam); };
    const db::Field &naam = veld(QStringLiteral("Naam"));
    const db::Field &voorletters = veld(QStringLiteral("Voorletters"));
    const db::Field &voorvoegsels = veld(QStringLiteral("Voorvoegsels"));
    const db::Field &afwijkend = veld(QStringLiteral("AfwijkendePrijs"));
    const db::Field &prijslijst = veld(QStringLiteral("Prijslijst"));
    const db::Field &lijstprijs = veld(QStringLiteral("Prijslijstprijs"));
    const db::Field &debiteur = veld(QStringLiteral("Debiteurennummer"));
    const db::Field &artikel = veld(QStringLiteral("Artikelnummer"));
    // prijzen[0] is the base Prijs0; prijzen[1] to prijzen[5] feed KaartPrijsGegevens::prijzen at
    // index i − 1.
    std::array<const db::Field *, 6> prijzen{};
    for (int i = 0; i <= 5; ++i)
        prijzen[std::size_t(i)] = &veld(QStringLiteral("Prijs") + QString::number(i));
    db::Field &calcNaam = m.fieldByName(QStringLiteral("calcNaam"));
    db::Field &calcPrijs = m.fieldByName(QStringLiteral("calcArtikelprijs"));
    std::array<db::Field *, KaartWeken> weekvelden{};
    for (int k = 1; k <= KaartWeken; ++k)
        weekvelden[std::size_t(k - 1)] = &m.fieldByName(weekVeld(k));

    {
        // The report hears of the rows when they are all there.
        ui::QuietVisit stil(m);
        for (q.first(); !q.eof(); q.next()) {
            m.append();
            for (const auto &[van, naar] : kopie)
                naar->setValue(van->value());
            calcNaam.setAsString(KaartNaam(naam.asString(), voorletters.asString(), voorvoegsels.asString()));
            // Both found flags are true because DebiteurArtikelSql joins Debiteuren and
            // FactuurArtikelen with INNER JOIN, so every row has both.
            KaartPrijsGegevens prijs{.prijs0 = prijzen[0]->asMoney(),
                                     .debiteurGevonden = true,
                                     .afwijkendePrijs = int(afwijkend.asInteger()),
                                     .artikelGevonden = true,
                                     .prijslijst = int(prijslijst.asInteger()),
                                     .prijslijstPrijs = std::nullopt};
            for (int i = 1; i <= 5; ++i)
                prijs.prijzen[std::size_t(i - 1)] = prijzen[std::size_t(i)]->asMoney();
            // A null Prijslijstprijs means the LEFT JOIN found no price-list article, and nullopt
            // then keeps the other prices.
            if (!lijstprijs.isNull())
                prijs.prijslijstPrijs = lijstprijs.asMoney();
            calcPrijs.setAsMoney(KaartArtikelprijs(prijs));
            // Week fields stay unset when the key has no entry or a week had no invoices.
            const auto weken = m_aantallen->perArtikel.constFind(Sleutel{debiteur.asInteger(), artikel.asString()});
            if (weken != m_aantallen->perArtikel.cend()) {
                for (int k = 0; k < KaartWeken; ++k)
                    if (const auto &aantal = (*weken)[std::size_t(k)])
                        weekvelden[std::size_t(k)]->setAsMoney(*aantal);
            }
            m.post();
        }
    }
    // The hash is needed only while the rows are filled.
    m_aantallen->perArtikel.clear();
    m.first();

    // A missing component is skipped. The labels belong to the layout, so their text stays until
    // the next vul().
    const auto label = [this](const QString &naam, const QString &tekst) {
        if (report::Component *c = m_rapport.layout().findComponent(naam))
            c->text = tekst;
    };
    label(QStringLiteral("ppLabelDatumVan"), datumTekst(s.datumVan));
    label(QStringLiteral("ppLabelDatumTm"), datumTekst(s.datumTm));
    const auto weeknummers = KaartWeekLabels(s.datumTm);
    for (int k = 1; k <= KaartWeken; ++k)
        label(QStringLiteral("ppLabelWeek") + MetVoorloopNullen(k, 2), QString::number(weeknummers[std::size_t(k - 1)]));
    // The free texts' visibility follows the selection on each run, since the layout keeps it
    // between runs.
    for (int i = 1; i <= 3; ++i)
        if (report::Component *c = m_rapport.layout().findComponent(QStringLiteral("ppDBTextVrijetekst%1").arg(i)))
            c->visible = s.vrijeTeksten;
    return true;
}

report::Report::Outcome Debiteurenkaart::print(QWidget *ouder)
{
    ZetRapportPrinter(m_rapport);
    return m_rapport.print(ouder);
}

} // namespace orv
