// The price list update of 20,000 articles over 3 price lists (each list
// holding a row for every other article, so that half the rows are updated
// and half added, all 11 prices of each), beside the bare work of the same
// run: reading the articles, looking up each price-list row and updating or
// inserting it with statements prepared once, in one transaction, in the same
// process. Each run works on a fresh copy of the same administration; the
// copying is not timed. Prints min and median of the interleaved runs (--runs
// N, default 7) and their ratio (goal: at most 3, median); exits with 1 when
// it misses the goal.

#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "admin/PrijslijstBijwerken.h"
#include "bench/Timing.h"
#include "data/AdministratieMaker.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

using namespace orv;

namespace {

constexpr int Artikelen = 20000;
constexpr int Prijslijsten = 3;

Rij rij(const char *tabel, QList<QPair<QString, QVariant>> waarden)
{
    return {QString::fromLatin1(tabel), std::move(waarden)};
}

QString artikelnummer(int n)
{
    return QStringLiteral("ART%1").arg(n, 6, 10, QLatin1Char('0'));
}

void maakAdministratie(const QString &pad)
{
    AdministratieMaker::maakLeeg(pad, QDate(2026, 6, 1));
    db::Database d;
    d.open(pad);
    std::vector<Rij> rijen{rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"Koers", 1.0}}),
                           rij("FactuurValutakode", {{"Valutakode", 1}, {"Omschrijving", "Dollar"}, {"Koers", 0.92}})};
    for (int p = 1; p <= Prijslijsten; ++p)
        rijen.push_back(rij("FactuurPrijslijst", {{"Prijslijst", p}, {"Omschrijving", QStringLiteral("Lijst %1").arg(p)},
                                                  {"Valutakode", p % 2}}));
    for (int a = 1; a <= Artikelen; ++a) {
        QList<QPair<QString, QVariant>> artikel{{"Artikelnummer", artikelnummer(a)}, {"Naam", "Artikel"}};
        for (int i = 0; i <= 5; ++i)
            artikel.append({QStringLiteral("Prijs%1").arg(i), 1.0 + a % 1000 / 10.0 + i});
        for (int i = 1; i <= 5; ++i)
            artikel.append({QStringLiteral("StaffelPrijs%1").arg(i), 1.0 + a % 700 / 10.0 - i / 10.0});
        rijen.push_back({QStringLiteral("FactuurArtikelen"), artikel});
        if (a % 2)
            continue;
        for (int p = 1; p <= Prijslijsten; ++p)
            rijen.push_back(rij("FactuurPrijslijstArtikelen", {{"Prijslijst", p}, {"Artikelnummer", artikelnummer(a)},
                                                               {"Prijs", 2.5 + a % 300}, {"StaffelPrijs1", 2.0}}));
    }
    AdministratieMaker::schrijfRijen(d, rijen);
}

PrijslijstKeuze keuze()
{
    PrijslijstKeuze k;
    k.prijslijstVan = 1;
    k.prijslijstTm = Prijslijsten;
    k.toevoegen = true;
    k.parameters.percentage = Money::fromUnits(3);
    k.parameters.afrondenOp = Money::fromRaw(500);
    return k;
}

double bijwerken(const QString &pad)
{
    db::Database d;
    d.open(pad);
    PrijslijstBijwerken run(d);
    const auto begin = bench::Clock::now();
    const PrijslijstUitkomst u = run.voerUit(keuze());
    const double duur = bench::millisecondsSince(begin);
    if (!u.gereed)
        std::fprintf(stderr, "run afgebroken: %s\n", qPrintable(u.fout));
    return duur;
}

// The same reads and writes, bare: each price 3 % up, an empty one left empty.
double kaal(const QString &pad)
{
    db::Database d;
    d.open(pad);
    const auto begin = bench::Clock::now();
    d.startTransaction();
    {
        db::PreparedStatement artikelen(d, QStringLiteral(
            "SELECT Artikelnummer, Prijs0, StaffelPrijs1, StaffelPrijs2, StaffelPrijs3, StaffelPrijs4, StaffelPrijs5 "
            "FROM FactuurArtikelen WHERE Artikelnummer>=:Van AND Artikelnummer<=:Tm ORDER BY Artikelnummer"));
        db::PreparedStatement regel(d, QStringLiteral(
            "SELECT Prijs, StaffelPrijs1, StaffelPrijs2, StaffelPrijs3, StaffelPrijs4, StaffelPrijs5 "
            "FROM FactuurPrijslijstArtikelen WHERE Prijslijst=:P AND Artikelnummer=:A"));
        db::PreparedStatement bijwerken(d, QStringLiteral(
            "UPDATE FactuurPrijslijstArtikelen SET Prijs=:Prijs, StaffelPrijs1=:S1, StaffelPrijs2=:S2, "
            "StaffelPrijs3=:S3, StaffelPrijs4=:S4, StaffelPrijs5=:S5 WHERE Prijslijst=:P AND Artikelnummer=:A"));
        db::PreparedStatement toevoegen(d, QStringLiteral(
            "INSERT INTO FactuurPrijslijstArtikelen (Prijslijst, Artikelnummer, Prijs, StaffelPrijs1, StaffelPrijs2, "
            "StaffelPrijs3, StaffelPrijs4, StaffelPrijs5) VALUES (:P, :A, :Prijs, :S1, :S2, :S3, :S4, :S5)"));
        for (int p = 1; p <= Prijslijsten; ++p) {
            std::vector<std::vector<QVariant>> rijen;
            artikelen.execute({{"Van", QStringLiteral("0")}, {"Tm", QStringLiteral("zzzzzzzzzzzzzz")}});
            while (artikelen.next()) {
                std::vector<QVariant> r;
                for (int i = 0; i < 7; ++i)
                    r.push_back(artikelen.value(i));
                rijen.push_back(std::move(r));
            }
            artikelen.finish();
            for (const auto &a : rijen) {
                regel.execute({{"P", p}, {"A", a[0]}});
                const bool gevonden = regel.next();
                std::vector<QVariant> prijzen(6);
                for (int i = 0; i < 6; ++i) {
                    const QVariant prijs = gevonden ? regel.value(i) : a[std::size_t(i) + 1];
                    // An empty price stays empty.
                    if (!prijs.isNull())
                        prijzen[std::size_t(i)] = prijs.toDouble() * 1.03;
                }
                regel.finish();
                (gevonden ? bijwerken : toevoegen)
                    .execute({{"P", p}, {"A", a[0]}, {"Prijs", prijzen[0]}, {"S1", prijzen[1]}, {"S2", prijzen[2]},
                              {"S3", prijzen[3]}, {"S4", prijzen[4]}, {"S5", prijzen[5]}});
            }
        }
    }
    d.commit();
    return bench::millisecondsSince(begin);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 7);
    QTemporaryDir map;
    if (!map.isValid())
        return 1;
    const QString sjabloon = map.filePath(QStringLiteral("sjabloon.mdb"));
    maakAdministratie(sjabloon);
    std::vector<double> run, bare;
    for (int i = 0; i < runs; ++i) {
        const QString a = map.filePath(QStringLiteral("run-%1.mdb").arg(i));
        const QString b = map.filePath(QStringLiteral("kaal-%1.mdb").arg(i));
        db::Database::backup(sjabloon, a);
        db::Database::backup(sjabloon, b);
        // Interleaved, so that a change of load falls on both.
        if (i % 2) {
            bare.push_back(kaal(b));
            run.push_back(bijwerken(a));
        } else {
            run.push_back(bijwerken(a));
            bare.push_back(kaal(b));
        }
        for (const QString &pad : {a, b})
            for (const char *staart : {"", "-wal", "-shm"})
                QFile::remove(pad + QLatin1String(staart));
    }
    const double verhouding = bench::median(run) / bench::median(bare);
    std::printf("%d articles over %d price lists  run %8.1f ms min %8.1f ms median  bare %8.1f ms min %8.1f ms "
                "median  ratio min %.2f median %.2f (goal: at most 3)\n",
                Artikelen, Prijslijsten, bench::minimum(run), bench::median(run), bench::minimum(bare),
                bench::median(bare), bench::minimum(run) / bench::minimum(bare), verhouding);
    return verhouding <= 3.0 ? 0 : 1;
}
