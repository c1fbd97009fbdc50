/*
 * Produces the article sales report: the layout, the date column arithmetic, the stored setting
 * text, and the class that fills and prints. vul first runs one grouped sum query per active
 * column into a hash keyed by article number. It then walks the article query in turnover group
 * and article order, appending one memory row per article with a value per active column. After
 * the fill, the filter drops rows without a value, and the header labels and per-column components
 * are filled in or hidden. print needs a successful vul first, since it closes both datasets
 * afterwards.
 */
#include "masterdata/Artikelstatistiek.h"

#include <QHash>

#include "common/ZetRapportPrinter.h"
#include "data/StandJet.h"
#include "masterdata/RapportOnderdelen.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "routines/DatumRoutines.h"
#include "routines/GetalRoutines.h"
#include "routines/TekstRoutines.h"

namespace orv {

using namespace rapportdeel;

namespace {

// These names tie the layout's fields to the pipelines registered in the constructor, so both
// sides must use the same text.
const QString PijpArtikelen = QStringLiteral("Artikelen");
const QString PijpAdministratie = QStringLiteral("Administratie");
// Omzetnaam serves at once as group name, group field, memory field name and the alias in the
// article query.
const QString GroepOmzet = QStringLiteral("Omzetnaam");
const QString Bedrag = QStringLiteral("##,###,##0.00");
// The length of the stored setting text; the first three characters carry the setting and the rest
// are blanks.
constexpr int InstellingLengte = 50;

// A4 landscape less the margins; the value columns after name and unit.
constexpr double Breedte = 261.0;
constexpr double WaardeX = 75.0;
// Nine equal columns share the width after WaardeX: (261 − 75) / 9 ≈ 20.67 each, so column 3
// starts at 75 + 2·20.67 ≈ 116.33.
constexpr double WaardeBreedte = (Breedte - WaardeX) / StatistiekKolommen;

// Waarde1 to Waarde9: the memory fields, detail fields and sum fields all use these names.
QString waardeVeld(int k)
{
    return QStringLiteral("Waarde") + QString::number(k);
}

double kolomX(int k)
{
    return WaardeX + (k - 1) * WaardeBreedte;
}

// The rule and the sum of each column, in a group footer or the summary.
void sommen(report::Band &band, const QString &titel, const QString &lijnNaam, const QString &somNaam,
            const QString &groep)
{
    // Each column gets a rule inset by 1 with its sum below it, both named with the column number
    // so vul can hide columns past the active ones; the summary passes an empty group.
    band.height = 6;
    band.items.push_back(tekst(titel, 0, 1.2, 40, 8, true));
    for (int k = 1; k <= StatistiekKolommen; ++k) {
        band.items.push_back(genoemd(lijn(kolomX(k) + 1, 0.5, WaardeBreedte - 1), lijnNaam + QString::number(k)));
        band.items.push_back(genoemd(som(PijpArtikelen, waardeVeld(k), kolomX(k), 1.2, WaardeBreedte - 0.5, Bedrag, groep),
                                     somNaam + QString::number(k)));
    }
}

report::ReportLayout maakLayout()
{
    report::ReportLayout l = liggend(QStringLiteral("ppReportArtikelen"), PijpArtikelen, 10, 16, 20, 16);

    auto &kop = l.pageHeader;
    kop.height = 24;
    kop.items.push_back(tekst(QStringLiteral("Statistiek artikelen"), 0, 0, 120, 14, true));
    kop.items.push_back(tekst(QStringLiteral("Administratie:"), 0, 8, 24));
    kop.items.push_back(veld(PijpAdministratie, QStringLiteral("Administratienummer"), 24, 8, 14, QStringLiteral("####0")));
    kop.items.push_back(veld(PijpAdministratie, QStringLiteral("Licentienaam"), 40, 8, 100));
    // Left empty here; vul writes Aantal or Omzet into it.
    kop.items.push_back(genoemd(tekst({}, 0, 17, 40, 8, true), QStringLiteral("ppLabelWaarde")));
    for (int k = 1; k <= StatistiekKolommen; ++k) {
        // The two date lines of each column header are filled by vul from the column's from and to
        // dates.
        kop.items.push_back(genoemd(rechts(tekst({}, kolomX(k), 14, WaardeBreedte - 0.5)),
                                    QStringLiteral("ppLabelDatumVan") + QString::number(k)));
        kop.items.push_back(genoemd(rechts(tekst({}, kolomX(k), 18, WaardeBreedte - 0.5)),
                                    QStringLiteral("ppLabelDatumTm") + QString::number(k)));
    }
    kop.items.push_back(lijn(0, 23, Breedte));

    // Rows arrive ordered by turnover group, which keeps each group's articles next to each other
    // for this group.
    report::Group g;
    g.name = GroepOmzet;
    g.field = GroepOmzet;
    g.header.height = 5;
    g.header.items.push_back(veld(PijpArtikelen, GroepOmzet, 0, 1, 120));
    g.header.items.back().font.bold = true;
    sommen(g.footer, QStringLiteral("Subtotaal"), QStringLiteral("ppLineSubtotaal"), QStringLiteral("ppDBCalccalcWaarde"),
           GroepOmzet);
    l.groups.push_back(std::move(g));

    l.detail.height = 4;
    l.detail.items.push_back(veld(PijpArtikelen, QStringLiteral("Naam"), 0, 0, 50));
    l.detail.items.push_back(veld(PijpArtikelen, QStringLiteral("Eenheid"), 51, 0, 23));
    for (int k = 1; k <= StatistiekKolommen; ++k)
        l.detail.items.push_back(genoemd(rechts(veld(PijpArtikelen, waardeVeld(k), kolomX(k), 0, WaardeBreedte - 0.5, Bedrag)),
                                         QStringLiteral("ppDBTextcalcWaarde") + QString::number(k)));

    sommen(l.summary, QStringLiteral("Totaal generaal"), QStringLiteral("ppLineTotaal"),
           QStringLiteral("ppDBCalctotaalWaarde"), QString());
    l.pageFooter = paginaVoet(Breedte);
    return l;
}

QString datumTekst(const std::optional<DateTime> &datum)
{
    return datum ? datum->date().toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The sums per article of one column: turnover and quantity.
QHash<QString, std::pair<double, double>> kolomSommen(db::Database *database, const StatistiekSelectie &s,
                                                       const DatumKolom &kolom)
{
    // With datumFactuur, the invoice's date picks the column; lines whose invoice is missing from
    // the left join then have no date and fall outside every column.
    const QString datum = s.datumFactuur ? QStringLiteral("FactuurFacturen.Datum")
                                         : QStringLiteral("FactuurFactuurregels.Datum");
    // The inner join keeps only lines whose article exists, filtered on the same ranges and
    // statistics mark as the article query, so the hash keys match that query's rows.
    db::Query q(database,
                {QStringLiteral("SELECT FactuurArtikelen.Artikelnummer,"),
                 QStringLiteral("  SUM(FactuurFactuurregels.Regeltotaal) AS TotaalBedrag,"),
                 QStringLiteral("  SUM(FactuurFactuurregels.Aantal) AS TotaalAantal"),
                 QStringLiteral("FROM (FactuurFactuurregels"),
                 QStringLiteral("LEFT JOIN FactuurFacturen"),
                 QStringLiteral("ON FactuurFactuurregels.Factuur=FactuurFacturen.Factuur)"),
                 QStringLiteral("INNER JOIN FactuurArtikelen"),
                 QStringLiteral("ON FactuurFactuurregels.Artikelnummer=FactuurArtikelen.Artikelnummer"),
                 QStringLiteral("WHERE ") + datum + QStringLiteral(">=:ParDatumVan AND"),
                 QStringLiteral("  ") + datum + QStringLiteral("<=:ParDatumTm AND"),
                 QStringLiteral("  FactuurArtikelen.Omzetgroep>=:ParOmzGrpVan AND"),
                 QStringLiteral("  FactuurArtikelen.Omzetgroep<=:ParOmzGrpTm AND"),
                 QStringLiteral("  FactuurArtikelen.Artikelnummer>=:ParArtVan AND"),
                 QStringLiteral("  FactuurArtikelen.Artikelnummer<=:ParArtTm AND"),
                 QStringLiteral("  FactuurArtikelen.Statistiek<>0"),
                 QStringLiteral("GROUP BY FactuurArtikelen.Artikelnummer;")});
    // An absent bound is passed as a default DateTime; only the date part of each bound is used.
    q.paramByName(QStringLiteral("ParDatumVan")).setAsDateTime(kolom.van.value_or(DateTime()).dateOnly());
    q.paramByName(QStringLiteral("ParDatumTm")).setAsDateTime(kolom.tm.value_or(DateTime()).dateOnly());
    q.paramByName(QStringLiteral("ParOmzGrpVan")).setAsInteger(s.omzetgroepVan);
    q.paramByName(QStringLiteral("ParOmzGrpTm")).setAsInteger(s.omzetgroepTm);
    q.paramByName(QStringLiteral("ParArtVan")).setAsString(s.artikelVan);
    q.paramByName(QStringLiteral("ParArtTm")).setAsString(s.artikelTm);
    q.open();
    QHash<QString, std::pair<double, double>> uit;
    db::Field &artikel = q.fieldByName(QStringLiteral("Artikelnummer"));
    db::Field &bedrag = q.fieldByName(QStringLiteral("TotaalBedrag"));
    db::Field &aantal = q.fieldByName(QStringLiteral("TotaalAantal"));
    // One entry per article with sales in this column: turnover in first, quantity in second.
    for (q.first(); !q.eof(); q.next())
        uit.insert(artikel.asString(), {bedrag.asFloat(), aantal.asFloat()});
    return uit;
}

} // namespace

DatumKolommen VulKolommenMaanden(int aantal, DateTime einddatum)
{
    const auto terug = [aantal](DateTime d) {
        for (int i = 0; i < aantal; ++i)
            d = ZelfdeDagVorigeMaand(d);
        return d;
    };
    DatumKolommen k;
    // The day after einddatum, stepped back aantal months, gives column 1's begin, so the column
    // ends on einddatum itself; each later column ends the day before the previous begin and
    // starts aantal months before that.
    DateTime d = terug(einddatum.dateOnly() + 1);
    k[0] = {d, einddatum.dateOnly()};
    for (std::size_t i = 1; i < k.size(); ++i) {
        const DateTime tm = d - 1;
        d = terug(d);
        k[i] = {d, tm};
    }
    return k;
}

DatumKolommen VulKolommenWeken(int aantal, DateTime einddatum)
{
    const double dagen = 7.0 * aantal;
    DatumKolommen k;
    // With aantal 2 the block is 14 days: column 1 runs from einddatum − 13 to einddatum, column 2
    // from einddatum − 27 to einddatum − 14, and so on through all nine.
    DateTime van = einddatum.dateOnly() - dagen + 1;
    k[0] = {van, einddatum.dateOnly()};
    for (std::size_t i = 1; i < k.size(); ++i) {
        const DateTime tm = van - 1;
        van = van - dagen;
        k[i] = {van, tm};
    }
    return k;
}

int ActieveKolommen(const DatumKolommen &kolommen)
{
    // Counting stops at the first column without a to-date: to-dates in columns 1 to 4 and 6 but
    // not 5 give 4 active columns, and column 1 counts even with no to-date.
    int actief = 1;
    while (actief < StatistiekKolommen && kolommen[std::size_t(actief)].tm)
        ++actief;
    return actief;
}

DateTime EersteEinddatum(bool weken, DateTime vandaag, std::optional<DateTime> eindeBoekjaar)
{
    DateTime eind;
    if (weken) {
        eind = EindeVanWeek(vandaag).dateOnly();
    } else {
        // Rounds the month up to a quarter's last month by integer division: month 5 gives 7/3·3 =
        // 6, and month 12 gives 14/3·3 = 12.
        const int kwartaalEinde = (MaandVanDatum(vandaag) + 2) / 3 * 3;
        eind = LaatsteDagVanMaand(DateTime::fromYmd(JaarVanDatum(vandaag), kwartaalEinde, 1));
    }
    // The quarter or week end is capped at the end of the bookkeeping year when one is given.
    if (eindeBoekjaar && eindeBoekjaar->dateOnly() < eind)
        eind = eindeBoekjaar->dateOnly();
    return eind;
}

QString InstellingPrintenArtikelen(const ArtikelInstelling &instelling)
{
    const QString soort = instelling.weken ? QStringLiteral("W") : QStringLiteral("M");
    // A blank 50-character text whose first three characters become the kind and a two-digit block
    // size, so weeks of 4 give W04 followed by blanks.
    return VervangDeel(VulTotLengte(QString(), InstellingLengte, u' '), 1, 3,
                       soort + MetVoorloopNullen(instelling.aantal, 2));
}

ArtikelInstelling LeesInstellingArtikelen(const QString &tekst)
{
    // Padding first keeps at(0) and mid(1, 2) inside the text, even for a short or empty setting.
    const QString t = VulTotLengte(tekst, InstellingLengte, u' ');
    ArtikelInstelling uit;
    // Any letter other than W reads as months.
    uit.weken = t.at(0) == u'W';
    const int aantal = TekstNaarGetal(t.mid(1, 2));
    uit.aantal = aantal == 0 ? 3 : aantal;
    return uit;
}

bool HeeftVerkoop(const db::Dataset &artikel)
{
    // Checks all nine value fields, not only the active ones.
    for (int k = 1; k <= StatistiekKolommen; ++k)
        if (artikel.fieldByName(waardeVeld(k)).asFloat() != 0.0)
            return true;
    return false;
}

Artikelstatistiek::Artikelstatistiek(db::Database *database)
    : m_database(database)
    , m_artikelen(std::make_unique<db::Query>())
    , m_gegevens(std::make_unique<db::MemDataset>())
    , m_rapport(maakLayout())
{
    m_artikelen->setObjectName(QStringLiteral("QueryArtikelen"));
    m_artikelen->setDatabase(database);
    m_artikelen->setSql({QStringLiteral("SELECT FactuurArtikelen.Artikelnummer,"),
                         QStringLiteral("  FactuurArtikelen.Naam,"),
                         QStringLiteral("  FactuurArtikelen.Eenheid,"),
                         QStringLiteral("  FactuurOmzetgroepen.Naam AS Omzetnaam"),
                         QStringLiteral("FROM FactuurArtikelen"),
                         QStringLiteral("LEFT JOIN FactuurOmzetgroepen"),
                         QStringLiteral("ON FactuurArtikelen.Omzetgroep=FactuurOmzetgroepen.Omzetgroep"),
                         QStringLiteral("WHERE FactuurArtikelen.Omzetgroep>=:ParOmzGrpVan AND"),
                         QStringLiteral("  FactuurArtikelen.Omzetgroep<=:ParOmzGrpTm AND"),
                         QStringLiteral("  FactuurArtikelen.Artikelnummer>=:ParArtVan AND"),
                         QStringLiteral("  FactuurArtikelen.Artikelnummer<=:ParArtTm AND"),
                         QStringLiteral("  FactuurArtikelen.Statistiek<>0"),
                         QStringLiteral("ORDER BY FactuurArtikelen.Omzetgroep,"),
                         QStringLiteral("  FactuurArtikelen.Artikelnummer;")});

    m_gegevens->setObjectName(QStringLiteral("JvMemoryDataArtikelen"));
    std::vector<db::FieldDef> defs{{.name = QStringLiteral("Artikelnummer"), .size = 14},
                                   {.name = QStringLiteral("Naam"), .size = 50},
                                   {.name = QStringLiteral("Eenheid"), .size = 25},
                                   {.name = GroepOmzet, .size = 50}};
    for (int k = 1; k <= StatistiekKolommen; ++k)
        defs.push_back({.name = waardeVeld(k), .kind = db::FieldKind::Float});
    m_gegevens->setFieldDefs(std::move(defs));
    // The filter is installed here but switched on only at the end of vul.
    m_gegevens->setFilter([](db::Dataset &d) { return HeeftVerkoop(d); });
    m_bron = std::make_unique<db::DataSource>(m_gegevens.get());
    m_regels = std::make_unique<report::DataSourcePipeline>(PijpArtikelen, m_bron.get());
    TStandJet *jet = StandJet();
    // The administration header reads one record from the StandJet's data source; with no
    // StandJet, the pipeline gets no source.
    m_administratie = std::make_unique<report::DataSourcePipeline>(
        PijpAdministratie, jet ? jet->DataSourceACtr : nullptr, report::Pipeline::Mode::SingleRecord);
    m_rapport.engine().addPipeline(m_regels.get());
    m_rapport.engine().addPipeline(m_administratie.get());
}

Artikelstatistiek::~Artikelstatistiek() = default;

void Artikelstatistiek::sluit()
{
    m_gegevens->close();
    m_artikelen->close();
}

bool Artikelstatistiek::vul(const StatistiekSelectie &s)
{
    // Closing first empties the memory rows of a previous run; filtering stays off while rows are
    // appended and posted.
    const int actief = ActieveKolommen(s.kolommen);
    sluit();
    m_gegevens->setFiltered(false);
    m_gegevens->open();

    std::vector<QHash<QString, std::pair<double, double>>> perKolom;
    // There is one grouped query per active column rather than per article: 4 active columns cost
    // 4 sum queries whatever the number of articles.
    for (int k = 0; k < actief; ++k)
        perKolom.push_back(kolomSommen(m_database, s, s.kolommen[std::size_t(k)]));

    db::Query &q = *m_artikelen;
    q.paramByName(QStringLiteral("ParOmzGrpVan")).setAsInteger(s.omzetgroepVan);
    q.paramByName(QStringLiteral("ParOmzGrpTm")).setAsInteger(s.omzetgroepTm);
    q.paramByName(QStringLiteral("ParArtVan")).setAsString(s.artikelVan);
    q.paramByName(QStringLiteral("ParArtTm")).setAsString(s.artikelTm);
    q.open();
    db::MemDataset &m = *m_gegevens;
    for (q.first(); !q.eof(); q.next()) {
        m.append();
        // The four descriptive fields are copied by name, so the memory field names must match the
        // query's column names and alias.
        for (const char *naam : {"Artikelnummer", "Naam", "Eenheid", "Omzetnaam"})
            m.fieldByName(QLatin1String(naam)).setValue(q.fieldByName(QLatin1String(naam)).value());
        const QString artikel = q.fieldByName(QStringLiteral("Artikelnummer")).asString();
        for (int k = 0; k < actief; ++k) {
            // An article without sales in a column gets the hash's default pair, so its value is
            // 0.
            const auto som = perKolom[std::size_t(k)].value(artikel);
            m.fieldByName(waardeVeld(k + 1)).setAsFloat(s.aantal ? som.second : som.first);
        }
        m.post();
    }
    q.close();
    // Only now does the filter drop articles whose value fields are all zero; if none remain, the
    // datasets are closed and vul returns false.
    m.setFiltered(true);
    m.first();
    if (m.isEmpty()) {
        sluit();
        return false;
    }

    // Changes a named component's text and visibility; a name the layout lacks is skipped.
    const auto zet = [this](const QString &naam, const QString &tekst, bool zichtbaar) {
        if (report::Component *c = m_rapport.layout().findComponent(naam)) {
            c->text = tekst;
            c->visible = zichtbaar;
        }
    };
    zet(QStringLiteral("ppLabelWaarde"), s.aantal ? QStringLiteral("Aantal") : QStringLiteral("Omzet"), true);
    for (int k = 1; k <= StatistiekKolommen; ++k) {
        const QString n = QString::number(k);
        // Every column past the active count is hidden in the header, detail, subtotal and total;
        // with 4 active columns, columns 5 to 9 disappear.
        const bool zichtbaar = k <= actief;
        const DatumKolom &kolom = s.kolommen[std::size_t(k - 1)];
        zet(QStringLiteral("ppLabelDatumVan") + n, datumTekst(kolom.van), zichtbaar);
        zet(QStringLiteral("ppLabelDatumTm") + n, datumTekst(kolom.tm), zichtbaar);
        for (const char *naam : {"ppDBTextcalcWaarde", "ppLineSubtotaal", "ppDBCalccalcWaarde", "ppLineTotaal",
                                 "ppDBCalctotaalWaarde"})
            if (report::Component *c = m_rapport.layout().findComponent(QLatin1String(naam) + n))
                c->visible = zichtbaar;
    }
    return true;
}

report::Report::Outcome Artikelstatistiek::print(QWidget *ouder)
{
    // Printing closes both datasets whatever the outcome, so another print needs vul again.
    ZetRapportPrinter(m_rapport);
    const report::Report::Outcome uitkomst = m_rapport.print(ouder);
    sluit();
    return uitkomst;
}

} // namespace orv
