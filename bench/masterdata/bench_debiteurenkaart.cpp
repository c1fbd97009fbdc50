// The debtor card over 50 and 500 debtors who each bought 50 articles every
// week for 52 weeks (one invoice of 50 lines a week): the card's rows read
// into its memory dataset ("lezen") and its pages rendered, beside a bare
// run of the card's own two SELECTs on the engine's interface (prepared,
// bound with the card's parameters, stepped): the quantities per debtor,
// article and invoice date summed into the 26 week columns per debtor and
// article, and the rows per debtor and article with every column read and
// converted into the types the card takes (text into QString, numbers,
// amounts into Money, dates into DateTime) and held, with the card's name,
// price and week quantities. Both sum what they hold into a checksum, which
// must be equal. Prints the engine's plan of both SELECTs, then per size
// min and median of the interleaved runs (--runs N, default 5), the
// ratios of reading and of the whole card (its pages rendered too) to the
// bare run, and the time per line read. Goals: reading the card within 2
// times the bare run (median) at both sizes, and the time per line read growing at most 1.5
// times from 50 to 500 debtors. Between the runs the allocator is settled
// (malloc_trim), so that what one run freed is not paid by the next.
// Exits with 1 when a goal is missed or the checksums differ.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "data/AdministratieMaker.h"
#include "masterdata/Debiteurenkaart.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"

using namespace orv;

namespace {

constexpr int Artikelen = 50;
constexpr int Weken = 52;
const QDate Laatste(2026, 6, 30);
constexpr double DoelKaal = 2.0;
constexpr double DoelGroei = 1.5;

// Articles ART001 .. ART050; per debtor one invoice a week (invoice number
// (debtor - 1) * 52 + week + 1, dated the last day less 7 days per week),
// each with a line of every article: quantity 1 + (article + week) % 4.
void maakAdministratie(const QString &pad, int debiteuren)
{
    AdministratieMaker::maakLeeg(pad, Laatste);
    db::Database d;
    d.open(pad);
    d.startTransaction();
    d.execute(QStringLiteral("INSERT INTO FactuurArtikelen (Artikelnummer, Naam, Omzetgroep, Prijs0, Statistiek) "
                             "WITH RECURSIVE a(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM a WHERE x < :A) "
                             "SELECT printf('ART%03d', x), 'Artikel ' || x, x % 5, 1.5 * x, 1 FROM a"),
              {{"A", Artikelen}});
    d.execute(QStringLiteral("INSERT INTO Debiteuren (Nummer, Naam, Postcode, Route, Groep, Prijslijst, AfwijkendePrijs) "
                             "WITH RECURSIVE d(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM d WHERE x < :N) "
                             "SELECT x, 'Debiteur ' || x, '1234 AB', 1, 1, 0, 0 FROM d"),
              {{"N", debiteuren}});
    d.execute(QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking) "
                             "WITH RECURSIVE d(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM d WHERE x < :N), "
                             "w(y) AS (SELECT 0 UNION ALL SELECT y + 1 FROM w WHERE y < :W - 1) "
                             "SELECT (x - 1) * :W + y + 1, x, date(:L, '-' || (7 * y) || ' days'), 1 FROM d, w "
                             "ORDER BY 1"),
              {{"N", debiteuren}, {"W", Weken}, {"L", Laatste}});
    d.execute(QStringLiteral("INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Aantal, "
                             "Regeltotaal, Datum) "
                             "WITH RECURSIVE a(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM a WHERE x < :A) "
                             "SELECT f.Factuur, a.x, printf('ART%03d', a.x), 1.0 * (1 + (a.x + (f.Factuur - 1) % :W) % 4), "
                             "2.0, f.Datum FROM FactuurFacturen f, a ORDER BY 1, 2"),
              {{"A", Artikelen}, {"W", Weken}});
    d.commit();
}

KaartSelectie selectie()
{
    KaartSelectie s;
    s.datumTm = DateTime::fromDate(Laatste);
    s.datumVan = KaartDatumVan(s.datumTm);
    return s;
}

// Lets the allocator finish with what the last run freed.
void settle()
{
    malloc_trim(0);
}

// What a card holds, summed so that the card and the bare run compare.
struct Controle {
    std::uint64_t waarde = 0;
    void tekst(const QString &t) { waarde += qHash(t); }
    void getal(std::int64_t g) { waarde += std::uint64_t(g); }
    void bedrag(Money m) { waarde += std::uint64_t(m.raw()); }
};

using Weekaantallen = std::array<std::optional<Money>, KaartWeken>;

void weken(Controle &c, const Weekaantallen &w)
{
    for (int k = 0; k < KaartWeken; ++k)
        if (w[std::size_t(k)])
            c.getal(std::int64_t(k + 1) * w[std::size_t(k)]->raw());
}

// The texts the card copies, in the order they are summed.
const char *const Teksten[] = {"Naam", "Adres", "Postcode", "Plaats", "Tav", "TelefoonZakelijk", "Fax",
                               "TelefoonPrive", "Vrijetekst1", "Vrijetekst2", "Vrijetekst3", "Voorletters",
                               "Voorvoegsels", "Artikelnummer", "Artikelnaam", "lookupGroep", "lookupRoute",
                               "lookupPrijslijst"};
const char *const Getallen[] = {"Debiteurennummer", "Prijslijst", "Route", "Groep"};

// The card's memory dataset summed.
Controle controleKaart(db::MemDataset &m)
{
    Controle c;
    for (m.first(); !m.eof(); m.next()) {
        for (const char *t : Teksten)
            c.tekst(m.fieldByName(QLatin1String(t)).asString());
        for (const char *g : Getallen)
            c.getal(m.fieldByName(QLatin1String(g)).asInteger());
        c.tekst(m.fieldByName(QStringLiteral("calcNaam")).asString());
        c.bedrag(m.fieldByName(QStringLiteral("Prijs0")).asMoney());
        c.bedrag(m.fieldByName(QStringLiteral("TotaalAantal")).asMoney());
        c.bedrag(m.fieldByName(QStringLiteral("calcArtikelprijs")).asMoney());
        Weekaantallen w;
        for (int k = 1; k <= KaartWeken; ++k) {
            const db::Field &f = m.fieldByName(QStringLiteral("calcAantalWeek%1").arg(k, 2, 10, QLatin1Char('0')));
            if (!f.isNull())
                w[std::size_t(k - 1)] = f.asMoney();
        }
        weken(c, w);
    }
    return c;
}

// ---- The bare run ----------------------------------------------------------

// One statement of the card on the engine's interface, bound with the
// card's parameters; columns found by name.
class Kaal {
public:
    Kaal(sqlite3 *verbinding, const QStringList &sql, const KaartSelectie &s)
    {
        const QByteArray tekst = sql.join(u'\n').toUtf8();
        sqlite3_prepare_v2(verbinding, tekst.constData(), int(tekst.size()), &m_s, nullptr);
        const auto getal = [this](const char *naam, int waarde) {
            sqlite3_bind_int(m_s, sqlite3_bind_parameter_index(m_s, naam), waarde);
        };
        getal(":ParFacVan", s.factuurVan);
        getal(":ParFacTm", s.factuurTm);
        getal(":ParDebVan", s.debiteurVan);
        getal(":ParDebTm", s.debiteurTm);
        getal(":ParRouteVan", s.routeVan);
        getal(":ParRouteTm", s.routeTm);
        getal(":ParGroepVan", s.groepVan);
        getal(":ParGroepTm", s.groepTm);
        m_van = s.datumVan.date().toString(Qt::ISODate).toUtf8();
        m_tm = s.datumTm.date().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(m_s, sqlite3_bind_parameter_index(m_s, ":ParFacDatVan"), m_van.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(m_s, sqlite3_bind_parameter_index(m_s, ":ParFacDatTm"), m_tm.constData(), -1, SQLITE_STATIC);
    }
    ~Kaal() { sqlite3_finalize(m_s); }
    Kaal(const Kaal &) = delete;
    Kaal &operator=(const Kaal &) = delete;

    int kolom(const char *naam) const
    {
        for (int c = 0; c < sqlite3_column_count(m_s); ++c)
            if (qstricmp(sqlite3_column_name(m_s, c), naam) == 0)
                return c;
        std::fprintf(stderr, "kolom %s ontbreekt\n", naam);
        std::exit(2);
    }
    bool stap() { return sqlite3_step(m_s) == SQLITE_ROW; }
    QString tekst(int c) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_s, c)),
                                 sqlite3_column_bytes(m_s, c));
    }
    std::int64_t getal(int c) const { return sqlite3_column_int64(m_s, c); }
    double drijvend(int c) const { return sqlite3_column_double(m_s, c); }
    bool leeg(int c) const { return sqlite3_column_type(m_s, c) == SQLITE_NULL; }
    DateTime datum(int c) const
    {
        const auto *t = sqlite3_column_text(m_s, c);
        const auto cijfers = [t](int van, int n) {
            int v = 0;
            for (int i = van; i < van + n; ++i)
                v = v * 10 + (t[i] - '0');
            return v;
        };
        return t && sqlite3_column_bytes(m_s, c) == 10 ? DateTime::fromYmd(cijfers(0, 4), cijfers(5, 2), cijfers(8, 2))
                                                       : DateTime();
    }

private:
    sqlite3_stmt *m_s = nullptr;
    QByteArray m_van, m_tm;
};

// A row of the card as the bare run holds it.
struct Rij {
    std::array<QString, std::size(Teksten)> teksten;
    std::array<std::int64_t, std::size(Getallen)> getallen{};
    std::int64_t routevolgnummer = 0;
    QString naam;
    Money prijs0, totaal, prijs;
    Weekaantallen weken;
};

double kaal(db::Database &d, Controle &controle)
{
    const KaartSelectie s = selectie();
    return bench::timed([&] {
        // The quantities per debtor, article and date into the week columns.
        QHash<QPair<std::int64_t, QString>, Weekaantallen> perArtikel;
        {
            Kaal w(d.handle(), WeekaantallenSql(), s);
            const int deb = w.kolom("Debiteurennummer"), art = w.kolom("Artikelnummer"), dat = w.kolom("Datum"),
                      aantal = w.kolom("Aantal");
            const DateTime tm = s.datumTm.dateOnly();
            while (w.stap()) {
                std::optional<Money> &week = perArtikel[{w.getal(deb), w.tekst(art)}]
                                                       [std::size_t(KaartWeekKolom(tm, w.datum(dat)) - 1)];
                week = week.value_or(Money()) + Money::fromDouble(w.drijvend(aantal));
            }
        }
        // The rows, every column read and converted, with the card's name, price and weeks.
        std::vector<Rij> rijen;
        Kaal q(d.handle(), DebiteurArtikelSql(s.volgorde), s);
        std::array<int, std::size(Teksten)> tekst{};
        for (std::size_t i = 0; i < tekst.size(); ++i)
            tekst[i] = q.kolom(Teksten[i]);
        std::array<int, std::size(Getallen)> getal{};
        for (std::size_t i = 0; i < getal.size(); ++i)
            getal[i] = q.kolom(Getallen[i]);
        std::array<int, 6> prijzen{};
        for (int i = 0; i <= 5; ++i)
            prijzen[std::size_t(i)] = q.kolom(QStringLiteral("Prijs%1").arg(i).toLatin1().constData());
        const int volgnummer = q.kolom("Routevolgnummer"), afwijkend = q.kolom("AfwijkendePrijs"),
                  lijstprijs = q.kolom("Prijslijstprijs"), totaal = q.kolom("TotaalAantal");
        while (q.stap()) {
            Rij r;
            for (std::size_t i = 0; i < tekst.size(); ++i)
                r.teksten[i] = q.tekst(tekst[i]);
            for (std::size_t i = 0; i < getal.size(); ++i)
                r.getallen[i] = q.getal(getal[i]);
            r.routevolgnummer = q.getal(volgnummer);
            r.prijs0 = Money::fromDouble(q.drijvend(prijzen[0]));
            r.totaal = Money::fromDouble(q.drijvend(totaal));
            KaartPrijsGegevens p{.prijs0 = r.prijs0, .debiteurGevonden = true,
                                 .afwijkendePrijs = int(q.getal(afwijkend)), .artikelGevonden = true,
                                 .prijslijst = int(r.getallen[1]), .prijslijstPrijs = std::nullopt};
            for (int i = 1; i <= 5; ++i)
                p.prijzen[std::size_t(i - 1)] = Money::fromDouble(q.drijvend(prijzen[std::size_t(i)]));
            if (!q.leeg(lijstprijs))
                p.prijslijstPrijs = Money::fromDouble(q.drijvend(lijstprijs));
            r.prijs = KaartArtikelprijs(p);
            r.naam = KaartNaam(r.teksten[0], r.teksten[11], r.teksten[12]);
            if (const auto w = perArtikel.constFind({r.getallen[0], r.teksten[13]}); w != perArtikel.cend())
                r.weken = *w;
            rijen.push_back(std::move(r));
        }
        for (const Rij &r : rijen) {
            for (const QString &t : r.teksten)
                controle.tekst(t);
            for (const std::int64_t g : r.getallen)
                controle.getal(g);
            controle.tekst(r.naam);
            controle.bedrag(r.prijs0);
            controle.bedrag(r.totaal);
            controle.bedrag(r.prijs);
            weken(controle, r.weken);
        }
    });
}

// ---- The card ----------------------------------------------------------------

struct Grootte {
    Grootte(int aantal, QString bestand) : debiteuren(aantal), pad(std::move(bestand)) {}
    int debiteuren;
    QString pad;
    double regels = 0;
    std::vector<double> kaart, lezen, kaal;
    int paginas = 0;
    bool gelijk = true;
};

// The whole card; `lezen` the part that reads its rows.
double kaart(db::Database &d, Grootte &g, Controle &controle)
{
    return bench::timed([&] {
        Debiteurenkaart k(&d);
        g.lezen.push_back(bench::timed([&] {
            if (!k.vul(selectie()))
                std::fprintf(stderr, "geen gegevens\n");
        }));
        const auto document = k.rapport().render();
        g.paginas = document ? int(document->pageCount()) : -1;
        controle = controleKaart(k.gegevens());
    });
}

// The lines of the card's window, and the engine's plan of the card's SELECTs.
void beschrijf(db::Database &d, Grootte &g)
{
    const KaartSelectie s = selectie();
    g.regels = d.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFactuurregels INNER JOIN FactuurFacturen "
                                       "ON FactuurFactuurregels.Factuur=FactuurFacturen.Factuur "
                                       "WHERE FactuurFacturen.Datum>=:Van AND FactuurFacturen.Datum<=:Tm"),
                        {{"Van", s.datumVan.date()}, {"Tm", s.datumTm.date()}})
                   .toDouble();
    for (const auto &[naam, sql] : {std::pair{"regels per debiteur en artikel", DebiteurArtikelSql(s.volgorde)},
                                    std::pair{"aantallen per week", WeekaantallenSql()}}) {
        db::Query q(&d, sql);
        q.paramByName(QStringLiteral("ParFacDatVan")).setAsDateTime(s.datumVan);
        q.paramByName(QStringLiteral("ParFacDatTm")).setAsDateTime(s.datumTm);
        std::printf("plan %s: %s\n", naam, qPrintable(q.queryPlan().join(QStringLiteral("; "))));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 5);
    QTemporaryDir map;
    std::vector<Grootte> groottes;
    for (int debiteuren : {50, 500})
        groottes.emplace_back(debiteuren, map.filePath(QStringLiteral("%1.mdb").arg(debiteuren)));
    for (Grootte &g : groottes) {
        const double ms = bench::timed([&] { maakAdministratie(g.pad, g.debiteuren); });
        std::printf("administratie van %d debiteuren gemaakt in %.0f ms\n", g.debiteuren, ms);
    }
    {
        db::Database d;
        d.open(groottes.back().pad);
        beschrijf(d, groottes.back());
        d.close();
        d.open(groottes.front().pad);
        beschrijf(d, groottes.front());
    }
    for (int r = 0; r < runs; ++r) {
        for (Grootte &g : groottes) {
            db::Database d;
            d.open(g.pad);
            Controle kaal1, kaart1;
            settle();
            g.kaal.push_back(kaal(d, kaal1));
            settle();
            g.kaart.push_back(kaart(d, g, kaart1));
            if (kaal1.waarde != kaart1.waarde) {
                std::printf("%d debiteuren: controlegetal kaal %llu, kaart %llu verschillen\n", g.debiteuren,
                            static_cast<unsigned long long>(kaal1.waarde), static_cast<unsigned long long>(kaart1.waarde));
                g.gelijk = false;
            }
        }
    }
    bool gehaald = true;
    std::vector<double> perRegel;
    for (const Grootte &g : groottes) {
        const double perRegelUs = bench::median(g.lezen) * 1000.0 / g.regels;
        const double verhouding = bench::median(g.lezen) / bench::median(g.kaal);
        gehaald = gehaald && g.gelijk && verhouding <= DoelKaal;
        perRegel.push_back(perRegelUs);
        std::printf("%4d debiteuren, %.0f regels gelezen, %d pagina's: kaart min %.0f ms median %.0f ms; lezen min %.0f "
                    "median %.0f ms; kaal min %.0f median %.0f ms; lezen / kaal x%.2f median (x%.2f min); kaart / kaal "
                    "x%.2f median (x%.2f min); %.2f us per regel gelezen\n",
                    g.debiteuren, g.regels, g.paginas, bench::minimum(g.kaart), bench::median(g.kaart),
                    bench::minimum(g.lezen), bench::median(g.lezen), bench::minimum(g.kaal), bench::median(g.kaal),
                    verhouding, bench::minimum(g.lezen) / bench::minimum(g.kaal),
                    bench::median(g.kaart) / bench::median(g.kaal), bench::minimum(g.kaart) / bench::minimum(g.kaal),
                    perRegelUs);
    }
    const double groei = perRegel[1] / perRegel[0];
    gehaald = gehaald && groei <= DoelGroei;
    std::printf("tijd per regel gelezen van 50 naar 500 debiteuren: x%.2f\n", groei);
    std::printf("doelen: lezen binnen x%.1f kaal, groei hoogstens x%.1f, controlegetallen gelijk: %s\n", DoelKaal,
                DoelGroei, gehaald ? "gehaald" : "NIET gehaald");
    return gehaald ? 0 : 1;
}
