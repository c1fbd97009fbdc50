// The debtor card over 50 and 500 debtors who each bought 50 articles every
// week for 52 weeks (one invoice of 50 lines a week): the card's rows read
// into its memory dataset (also shown apart) and its pages rendered, beside a bare sum of the
// quantities of the same invoice lines (the lines of the card's 26 weeks)
// in the same process. Prints min and median of the interleaved runs
// (--runs N, default 5), the card's time per line read at both sizes and
// its growth from 50 to 500 debtors (goal: at most 1.5, the time growing
// with the lines read, not with lines times rows).

#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "data/AdministratieMaker.h"
#include "masterdata/Debiteurenkaart.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

using namespace orv;

namespace {

constexpr int Artikelen = 50;
constexpr int Weken = 52;
const QDate Laatste(2026, 6, 30);

void maakAdministratie(const QString &pad, int debiteuren)
{
    AdministratieMaker::maakLeeg(pad, Laatste);
    db::Database d;
    d.open(pad);
    d.startTransaction();
    {
        db::PreparedStatement artikel(d, QStringLiteral(
            "INSERT INTO FactuurArtikelen (Artikelnummer, Naam, Omzetgroep, Prijs0, Statistiek) "
            "VALUES (:A, :N, :G, :P, 1)"));
        for (int a = 1; a <= Artikelen; ++a)
            artikel.execute({{"A", QStringLiteral("ART%1").arg(a, 3, 10, QLatin1Char('0'))},
                             {"N", QStringLiteral("Artikel %1").arg(a)}, {"G", a % 5}, {"P", 1.5 * a}});
        db::PreparedStatement debiteur(d, QStringLiteral(
            "INSERT INTO Debiteuren (Nummer, Naam, Postcode, Route, Groep, Prijslijst, AfwijkendePrijs) "
            "VALUES (:D, :N, '1234 AB', 1, 1, 0, 0)"));
        db::PreparedStatement factuur(d, QStringLiteral(
            "INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking) VALUES (:F, :D, :Datum, 1)"));
        db::PreparedStatement regel(d, QStringLiteral(
            "INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Aantal, Regeltotaal, Datum) "
            "VALUES (:F, :R, :A, :Aantal, :T, :Datum)"));
        int nummer = 0;
        for (int deb = 1; deb <= debiteuren; ++deb) {
            debiteur.execute({{"D", deb}, {"N", QStringLiteral("Debiteur %1").arg(deb)}});
            for (int w = 0; w < Weken; ++w) {
                const QDate datum = Laatste.addDays(-7 * w);
                factuur.execute({{"F", ++nummer}, {"D", deb}, {"Datum", datum}});
                for (int a = 1; a <= Artikelen; ++a)
                    regel.execute({{"F", nummer}, {"R", a}, {"A", QStringLiteral("ART%1").arg(a, 3, 10, QLatin1Char('0'))},
                                   {"Aantal", double(1 + (a + w) % 4)}, {"T", 2.0}, {"Datum", datum}});
            }
        }
    }
    d.commit();
}

KaartSelectie selectie()
{
    KaartSelectie s;
    s.datumTm = DateTime::fromDate(Laatste);
    s.datumVan = KaartDatumVan(s.datumTm);
    return s;
}

struct Grootte {
    Grootte(int aantal, QString bestand) : debiteuren(aantal), pad(std::move(bestand)) {}
    int debiteuren;
    QString pad;
    double regels = 0;
    std::vector<double> kaart, lezen, kaal;
    int paginas = 0;
};

// The whole card; `lezen` the part that reads its rows.
double kaart(db::Database &d, Grootte &g)
{
    return bench::timed([&] {
        Debiteurenkaart k(&d);
        g.lezen.push_back(bench::timed([&] {
            if (!k.vul(selectie()))
                std::fprintf(stderr, "geen gegevens\n");
        }));
        const auto document = k.rapport().render();
        g.paginas = document ? int(document->pageCount()) : -1;
    });
}

double kaal(db::Database &d, double &regels)
{
    const KaartSelectie s = selectie();
    return bench::timed([&] {
        db::PreparedStatement som(d, QStringLiteral(
            "SELECT COUNT(*), SUM(FactuurFactuurregels.Aantal) FROM FactuurFactuurregels "
            "INNER JOIN FactuurFacturen ON FactuurFactuurregels.Factuur=FactuurFacturen.Factuur "
            "WHERE FactuurFacturen.Datum>=:Van AND FactuurFacturen.Datum<=:Tm"));
        som.execute({{"Van", s.datumVan.date()}, {"Tm", s.datumTm.date()}});
        som.next();
        regels = som.value(0).toDouble();
    });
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
    for (int r = 0; r < runs; ++r) {
        for (Grootte &g : groottes) {
            db::Database d;
            d.open(g.pad);
            g.kaal.push_back(kaal(d, g.regels));
            g.kaart.push_back(kaart(d, g));
        }
    }
    std::vector<double> perRegel;
    for (const Grootte &g : groottes) {
        const double perRegelUs = bench::median(g.kaart) * 1000.0 / g.regels;
        perRegel.push_back(perRegelUs);
        std::printf("%4d debiteuren, %.0f regels gelezen, %d pagina's: kaart min %.0f ms median %.0f ms (lezen min %.0f "
                    "median %.0f ms), kaal min %.1f ms median %.1f ms (x%.1f median); %.2f us per regel\n",
                    g.debiteuren, g.regels, g.paginas, bench::minimum(g.kaart), bench::median(g.kaart),
                    bench::minimum(g.lezen), bench::median(g.lezen), bench::minimum(g.kaal), bench::median(g.kaal),
                    bench::median(g.kaart) / bench::median(g.kaal), perRegelUs);
    }
    const double groei = perRegel[1] / perRegel[0];
    std::printf("tijd per regel van 50 naar 500 debiteuren: x%.2f (doel: hoogstens 1,5)\n", groei);
    return groei <= 1.5 ? 0 : 1;
}
