// Completing orders of 5 lines each, 1,000, 5,000 and 10,000 of them, in one
// run, beside the bare work of the same run: inserting the same packing slips,
// slip lines, invoices and invoice lines with statements prepared once, in one
// transaction, in the same process. Two cases: no debtor invoiced later (every
// order gets an invoice of its own), and 4 of the 20 debtors invoiced later
// (UitgesteldFactureren: all their orders go onto one open invoice each, which
// the run extends order after order). Each run works on a fresh copy of the
// same administration; the copying is not timed.
//
// Prints per case and size the min and median of the interleaved runs
// (--runs N, default 5), the time per order and the ratio to the bare inserts
// (goal: at most 3, median), and per case the growth of the time per order
// from 1,000 to 10,000 orders (goal: at most 1.3, median).
//
// Before timing, each case and size is checked against the slow path: the
// same orders completed one run per order, so that every invoice an earlier
// order extended is read back from the file and its totals rebuilt from all
// its stored lines. The tables of both (orders and their lines, packing slips
// and their lines, invoices and their lines, the counters) must be identical
// to the last value. Exits with 1 when a goal is missed, with 2 when the check
// fails.

#include <cstdio>
#include <iterator>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "bench/documents/KopieMeting.h"
#include "data/AdministratieMaker.h"
#include "documents/OrdersGereedmelden.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

using namespace orv;

namespace {

constexpr int RegelsPerOrder = 5;
constexpr int Debiteuren = 20;
const QDate Datum(2026, 4, 30);
constexpr double DoelVerhouding = 3.0;
constexpr double DoelGroei = 1.3;

struct Geval {
    const char *naam;
    bool uitgesteld;   // debtors 5, 10, 15 and 20 are invoiced later

    bool laterGefactureerd(int debiteur) const { return uitgesteld && debiteur % 5 == 0; }
};

const Geval Gevallen[] = {{"no debtor invoiced later", false}, {"4 of 20 debtors invoiced later", true}};

int debiteurVan(int order) { return 1 + order % Debiteuren; }

Rij rij(const char *tabel, QList<QPair<QString, QVariant>> waarden)
{
    return {QString::fromLatin1(tabel), std::move(waarden)};
}

void maakAdministratie(const QString &pad, int orders, const Geval &geval)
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
    for (int n = 1; n <= Debiteuren; ++n)
        rijen.push_back(rij("Debiteuren", {{"Nummer", n}, {"Naam", QStringLiteral("Debiteur %1").arg(n)},
                                           {"BTWBerekenen", true}, {"FactuurkortingPercentage", 2.0},
                                           {"UitgesteldFactureren", geval.laterGefactureerd(n)}}));
    for (int o = 1; o <= orders; ++o) {
        rijen.push_back(rij("FactuurOrders", {{"Order", o}, {"Debiteurennummer", debiteurVan(o)}, {"Datum", Datum},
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

GereedmeldSelectie selectie()
{
    GereedmeldSelectie s;
    s.totOrderdatum = Datum;
    s.datumPakbon = Datum;
    return s;
}

// One run over all orders; its time in milliseconds (the selection included).
double gereedmelden(const QString &pad, int orders)
{
    db::Database d;
    d.open(pad);
    OrdersGereedmelden run(d);
    const GereedmeldSelectie s = selectie();
    GereedmeldUitkomst u;
    const double ms = bench::timed([&] { u = run.voerUit(s, run.selecteer(s)); });
    if (u.soort != GereedmeldUitkomst::Soort::Gereed || u.orders != orders)
        std::fprintf(stderr, "run niet gereed: %s\n", qPrintable(u.melding));
    return ms;
}

// The slow path: one run per order.
void gereedmeldenPerOrder(const QString &pad)
{
    db::Database d;
    d.open(pad);
    OrdersGereedmelden run(d);
    const GereedmeldSelectie s = selectie();
    for (qint64 order : run.selecteer(s)) {
        const GereedmeldUitkomst u = run.voerUit(s, {order});
        if (u.soort != GereedmeldUitkomst::Soort::Gereed)
            std::fprintf(stderr, "order %lld niet gereed: %s\n", order, qPrintable(u.melding));
    }
}

// A hash of every value of the tables a run writes, row by row in key order.
QByteArray inhoud(const QString &pad)
{
    static const char *const tabellen[][2] = {
        {"FactuurOrders", "[Order]"},
        {"FactuurOrderregels", "[Order], Regelnummer"},
        {"FactuurPakbonnen", "Pakbon"},
        {"FactuurPakbonregels", "Pakbon, Regelnummer"},
        {"FactuurFacturen", "Factuur"},
        {"FactuurFactuurregels", "Factuur, Regelnummer"},
        {"FactuurControlebestand", "Pakbonnummer"},
    };
    db::Database d;
    d.open(pad);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto &[tabel, sleutel] : tabellen) {
        QStringList kolommen;
        for (const db::ColumnInfo &c : d.columns(QString::fromLatin1(tabel)))
            kolommen << QLatin1Char('[') + c.name + QLatin1Char(']');
        db::PreparedStatement q(d, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                       .arg(kolommen.join(u", "), QString::fromLatin1(tabel),
                                            QString::fromLatin1(sleutel)));
        q.execute();
        while (q.next()) {
            for (int i = 0; i < kolommen.size(); ++i) {
                const QVariant v = q.value(i);
                hash.addData(v.isNull() ? QByteArrayLiteral("<null>")
                                        : v.typeId() == QMetaType::Double ? QByteArray::number(v.toDouble(), 'g', 17)
                                                                          : v.toString().toUtf8());
                hash.addData(QByteArrayView("|"));
            }
            hash.addData(QByteArrayView("\n"));
        }
        q.finish();
    }
    return hash.result().toHex();
}

bool klopt(const QString &sjabloon, int orders)
{
    const QString snel = sjabloon + QStringLiteral(".snel");
    const QString traag = sjabloon + QStringLiteral(".traag");
    db::Database::backup(sjabloon, snel);
    db::Database::backup(sjabloon, traag);
    gereedmelden(snel, orders);
    gereedmeldenPerOrder(traag);
    const QByteArray a = inhoud(snel);
    const QByteArray b = inhoud(traag);
    bench::verwijderKopie(snel);
    bench::verwijderKopie(traag);
    std::printf("  check against one run per order: %s (%s)\n", a == b ? "identical" : "DIFFERENT",
                a.left(16).constData());
    return a == b;
}

// The same rows the run writes, bare: a debtor invoiced later has one
// invoice, inserted with his first order.
double kaal(const QString &pad, int orders, const Geval &geval)
{
    db::Database d;
    d.open(pad);
    return bench::timed([&] {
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
                "INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Omschrijving, Aantal, "
                "Stukprijs, Korting, Regeltotaal, Datum, BTWKode, [Order], Orderregel, Pakbon, Maat1, Maat2, "
                "MaatBerekend, Betreft, KortingBedrag, GewichtBruto, GewichtNetto, Factuurkorting) VALUES (:F, :R, :A, "
                ":Om, :B, :Prijs, 0, :T, :Datum, 1, :O, :R, :P, 0, 0, 1, '', 0, 0.5, 0.25, 0)"));
            qint64 facturen = 0;
            std::vector<qint64> openFactuur(Debiteuren + 1, 0);
            std::vector<int> laatsteRegel(Debiteuren + 1, 0);
            for (int o = 1; o <= orders; ++o) {
                const int debiteur = debiteurVan(o);
                pakbon.execute({{"P", o}, {"O", o}, {"D", debiteur}, {"Datum", Datum}});
                qint64 f = openFactuur[std::size_t(debiteur)];
                int regel = laatsteRegel[std::size_t(debiteur)];
                if (f == 0) {
                    f = ++facturen;
                    regel = 0;
                    factuur.execute({{"F", f}, {"D", debiteur}, {"Datum", Datum}, {"T", 10.0}});
                    if (geval.laterGefactureerd(debiteur))
                        openFactuur[std::size_t(debiteur)] = f;
                }
                for (int r = 1; r <= RegelsPerOrder; ++r) {
                    const QString artikel = r % 2 ? QStringLiteral("A1") : QStringLiteral("B2");
                    const QString omschrijving = QStringLiteral("Regel %1").arg(r);
                    pakbonregel.execute({{"P", o}, {"R", r}, {"A", artikel}, {"Om", omschrijving}, {"B", double(r)},
                                         {"Prijs", 1.25 * r}});
                    factuurregel.execute({{"F", f}, {"R", ++regel}, {"A", artikel}, {"Om", omschrijving},
                                          {"B", double(r)}, {"Prijs", 1.25 * r}, {"T", 1.25 * r * r},
                                          {"Datum", Datum}, {"O", o}, {"P", o}});
                }
                laatsteRegel[std::size_t(debiteur)] = regel;
            }
        }
        d.commit();
    });
}

using Meting = bench::KopieMeting;

double perOrder(double ms, int orders) { return ms / orders; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // each line as it is measured
    const int runs = bench::runsOption(argc, argv, 5);
    QTemporaryDir map;
    if (!map.isValid())
        return 1;
    const int maten[] = {1000, 5000, 10000};
    bool doelGehaald = true;
    bool allesKlopt = true;
    for (const Geval &geval : Gevallen) {
        std::printf("%s\n", geval.naam);
        std::vector<Meting> metingen;
        for (int orders : maten) {
            const QString sjabloon =
                QStringLiteral("%1/sjabloon-%2-%3.mdb").arg(map.path()).arg(orders).arg(geval.uitgesteld);
            maakAdministratie(sjabloon, orders, geval);
            allesKlopt = klopt(sjabloon, orders) && allesKlopt;
            const Meting m = bench::meetOpKopieen(
                sjabloon, runs, [&](const QString &pad) { return gereedmelden(pad, orders); },
                [&](const QString &pad) { return kaal(pad, orders, geval); });
            const double verhouding = bench::median(m.run) / bench::median(m.kaal);
            doelGehaald = doelGehaald && verhouding <= DoelVerhouding;
            std::printf("  %6d orders of %d lines  run %8.1f ms min %8.1f ms median (%.3f ms per order)  "
                        "bare %8.1f ms min %8.1f ms median  ratio min %.2f median %.2f\n",
                        orders, RegelsPerOrder, bench::minimum(m.run), bench::median(m.run),
                        perOrder(bench::median(m.run), orders), bench::minimum(m.kaal), bench::median(m.kaal),
                        bench::minimum(m.run) / bench::minimum(m.kaal), verhouding);
            metingen.push_back(m);
            bench::verwijderKopie(sjabloon);
        }
        const int klein = maten[0];
        const int groot = maten[std::size(maten) - 1];
        const double groei = perOrder(bench::median(metingen.back().run), groot)
                             / perOrder(bench::median(metingen.front().run), klein);
        const double groeiMin = perOrder(bench::minimum(metingen.back().run), groot)
                                / perOrder(bench::minimum(metingen.front().run), klein);
        const double groeiKaal = perOrder(bench::median(metingen.back().kaal), groot)
                                 / perOrder(bench::median(metingen.front().kaal), klein);
        doelGehaald = doelGehaald && groei <= DoelGroei;
        std::printf("  growth of the time per order from %d to %d orders: run x%.2f median (x%.2f min), "
                    "bare x%.2f median\n",
                    klein, groot, groei, groeiMin, groeiKaal);
    }
    std::printf("goals (ratio at most %.1f, growth at most %.1f): %s\n", DoelVerhouding, DoelGroei,
                doelGehaald ? "met" : "NOT met");
    if (!allesKlopt)
        return 2;
    return doelGehaald ? 0 : 1;
}
