// Completing orders of 5 lines each, 100 and 1,000 of them, in one run, beside
// the bare work of the same run: inserting the same packing slips, slip
// lines, invoices and invoice lines with statements prepared once, in one
// transaction, in the same process. Each run works on a fresh copy of the
// same administration; the copying is not timed. Prints min and median of
// the interleaved runs (--runs N, default 7), their ratio (goal: at most 3),
// and the growth of the time per order from 100 to 1,000 orders (linear:
// about 1).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/documents/KopieMeting.h"
#include "data/AdministratieMaker.h"
#include "documents/OrdersGereedmelden.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

using namespace orv;

namespace {

constexpr int RegelsPerOrder = 5;
const QDate Datum(2026, 4, 30);

Rij rij(const char *tabel, QList<QPair<QString, QVariant>> waarden)
{
    return {QString::fromLatin1(tabel), std::move(waarden)};
}

void maakAdministratie(const QString &pad, int orders)
{
    AdministratieMaker::maakLeeg(pad, Datum);
    db::Database d;
    d.open(pad);
    std::vector<Rij> rijen{
        rij("FactuurControlebestand", {{"Begindatum", QDate(2026, 1, 1)}, {"Einddatum", QDate(2026, 12, 31)},
                                       {"OrderNaarFactuur", true}, {"Maatberekening", true}, {"Pakbonnummer", 0},
                                       {"Factuurnummer", 0}, {"FactuurkortingBTWKode", 1}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "A1"}, {"BTWKode", 1}, {"Factuurkorting", true}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "B2"}, {"BTWKode", 2}}),
    };
    for (int n = 1; n <= 20; ++n)
        rijen.push_back(rij("Debiteuren", {{"Nummer", n}, {"Naam", QStringLiteral("Debiteur %1").arg(n)},
                                           {"BTWBerekenen", true}, {"FactuurkortingPercentage", 2.0}}));
    for (int o = 1; o <= orders; ++o) {
        rijen.push_back(rij("FactuurOrders", {{"Order", o}, {"Debiteurennummer", 1 + o % 20}, {"Datum", Datum},
                                              {"KodeVerwerking", 0}, {"Valutakode", 0}}));
        for (int r = 1; r <= RegelsPerOrder; ++r)
            rijen.push_back(rij("FactuurOrderregels",
                                {{"Order", o}, {"Regelnummer", r}, {"Artikelnummer", r % 2 ? "A1" : "B2"},
                                 {"Omschrijving", QStringLiteral("Regel %1").arg(r)}, {"Aantal", double(r)},
                                 {"AantalGeleverd", 0.0}, {"AantalBackorder", 0.0}, {"Prijs", 1.25 * r},
                                 {"Korting", r == 3 ? 5.0 : 0.0}, {"KodeVerwerking", 0}, {"MaatBerekend", 1.0},
                                 {"GewichtBruto", 0.5}, {"GewichtNetto", 0.25}}));
    }
    AdministratieMaker::schrijfRijen(d, rijen);
}

using Klok = std::chrono::steady_clock;

double seconden(Klok::duration d) { return std::chrono::duration<double>(d).count(); }

double gereedmelden(const QString &pad)
{
    db::Database d;
    d.open(pad);
    OrdersGereedmelden run(d);
    GereedmeldSelectie s;
    s.totOrderdatum = Datum;
    s.datumPakbon = Datum;
    const auto begin = Klok::now();
    const std::vector<qint64> orders = run.selecteer(s);
    const GereedmeldUitkomst u = run.voerUit(s, orders);
    const auto duur = Klok::now() - begin;
    if (u.soort != GereedmeldUitkomst::Soort::Gereed)
        std::fprintf(stderr, "run afgebroken: %s\n", qPrintable(u.melding));
    return seconden(duur);
}

// The same rows the run writes, bare.
double kaal(const QString &pad, int orders)
{
    db::Database d;
    d.open(pad);
    const auto begin = Klok::now();
    d.startTransaction();
    {
        db::PreparedStatement pakbon(d, QStringLiteral(
            "INSERT INTO FactuurPakbonnen (Pakbon, [Order], Debiteurennummer, Datum, KodeVerwerking) "
            "VALUES (:P, :O, :D, :Datum, 0)"));
        db::PreparedStatement pakbonregel(d, QStringLiteral(
            "INSERT INTO FactuurPakbonregels (Pakbon, Regelnummer, Artikelnummer, Omschrijving, AantalBesteld, "
            "AantalReedsGeleverd, AantalLevering, AantalBackorder, Prijs, Maat1, Maat2, MaatBerekend, Betreft, "
            "GewichtBruto, GewichtNetto) VALUES (:P, :R, :A, :Om, :B, 0, :B, 0, :Prijs, 0, 0, 1, '', 0.5, 0.25)"));
        db::PreparedStatement factuur(d, QStringLiteral(
            "INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking, ValutaSubtotaal, "
            "ValutaFactuurbedrag) VALUES (:F, :D, :Datum, 0, :T, :T)"));
        db::PreparedStatement factuurregel(d, QStringLiteral(
            "INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Omschrijving, Aantal, Stukprijs, "
            "Korting, Regeltotaal, Datum, BTWKode, [Order], Orderregel, Pakbon, Maat1, Maat2, MaatBerekend, Betreft, "
            "KortingBedrag, GewichtBruto, GewichtNetto, Factuurkorting) VALUES (:F, :R, :A, :Om, :B, :Prijs, 0, :T, "
            ":Datum, 1, :O, :R, :P, 0, 0, 1, '', 0, 0.5, 0.25, 0)"));
        for (int o = 1; o <= orders; ++o) {
            pakbon.execute({{"P", o}, {"O", o}, {"D", 1 + o % 20}, {"Datum", Datum}});
            factuur.execute({{"F", o}, {"D", 1 + o % 20}, {"Datum", Datum}, {"T", 10.0}});
            for (int r = 1; r <= RegelsPerOrder; ++r) {
                const QString artikel = r % 2 ? QStringLiteral("A1") : QStringLiteral("B2");
                const QString omschrijving = QStringLiteral("Regel %1").arg(r);
                pakbonregel.execute({{"P", o}, {"R", r}, {"A", artikel}, {"Om", omschrijving}, {"B", double(r)},
                                     {"Prijs", 1.25 * r}});
                factuurregel.execute({{"F", o}, {"R", r}, {"A", artikel}, {"Om", omschrijving}, {"B", double(r)},
                                      {"Prijs", 1.25 * r}, {"T", 1.25 * r * r}, {"Datum", Datum}, {"O", o},
                                      {"P", o}});
            }
        }
    }
    d.commit();
    return seconden(Klok::now() - begin);
}

double mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double minimum(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

using Meting = bench::KopieMeting;

Meting meet(const QString &map, int orders, int runs)
{
    const QString sjabloon = QStringLiteral("%1/sjabloon-%2.mdb").arg(map).arg(orders);
    maakAdministratie(sjabloon, orders);
    const Meting m = bench::meetOpKopieen(
        sjabloon, runs, [](const QString &pad) { return gereedmelden(pad); },
        [&](const QString &pad) { return kaal(pad, orders); });
    std::printf("%5d orders of %d lines  run %7.3f s min %7.3f s median  bare %7.3f s min %7.3f s median  "
                "ratio min %.2f median %.2f\n",
                orders, RegelsPerOrder, minimum(m.run), mediaan(m.run), minimum(m.kaal), mediaan(m.kaal),
                minimum(m.run) / minimum(m.kaal), mediaan(m.run) / mediaan(m.kaal));
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 7;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());
    QTemporaryDir map;
    if (!map.isValid())
        return 1;
    const Meting klein = meet(map.path(), 100, runs);
    const Meting groot = meet(map.path(), 1000, runs);
    std::printf("growth of the time per order from 100 to 1,000 orders: run x%.2f (median), bare x%.2f (median)\n",
                (mediaan(groot.run) / 1000) / (mediaan(klein.run) / 100),
                (mediaan(groot.kaal) / 1000) / (mediaan(klein.kaal) / 100));
    return 0;
}
