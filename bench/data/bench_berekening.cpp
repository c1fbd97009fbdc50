// Recomputes the totals of an invoice and of an order with 1,000 lines, many
// times over, and prints the time per line. The plain calculations work on
// lines built in memory. Beside them: an invoice of 1,000 lines in an
// administration file, the time of reading its lines from the database
// through a query, and of TStandFac's rebuild over the open datasets (which
// reads the fields, calculates and posts the header).

#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "data/AdministratieMaker.h"
#include "data/FactuurBerekening.h"
#include "data/OrderBerekening.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/Query.h"

using namespace orv;

namespace {

// Each invoice and order holds this many lines, and every time per line is divided by it.
constexpr int Regels = 1000;
constexpr int Herhalingen = 500;

Money bedrag(std::int64_t raw) { return Money::fromRaw(raw); }

// The divisor is always Regels, so `werk` must process all Regels lines per call for the result to
// mean ns per line.
template<typename F>
double nanosecondenPerRegel(F &&werk, int herhalingen = Herhalingen)
{
    // This first call is not timed, so one-off setup costs stay out of the measurement.
    werk(); // warm up
    const auto begin = std::chrono::steady_clock::now();
    for (int h = 0; h < herhalingen; ++h)
        werk();
    const auto duur = std::chrono::steady_clock::now() - begin;
    // Total nanoseconds divided by runs times lines: 500 runs taking 1 s in all give 1e9 / (500 *
    // 1000) = 2000 ns per line.
    return std::chrono::duration<double, std::nano>(duur).count() / (double(herhalingen) * Regels);
}

// The database measurements use this smaller repeat count instead of Herhalingen.
constexpr int HerhalingenBestand = 50;

// An administration with one invoice of 1,000 lines; prints the time per line
// of reading them and of the rebuild through the data module.
bool meetBestand(std::int64_t &controle)
{
    // The directory and the file in it are removed when this function returns, so the
    // administration exists only during the measurement.
    QTemporaryDir map;
    if (!map.isValid())
        return false;
    const QString pad = map.filePath(QStringLiteral("bench.mdb"));
    AdministratieMaker::maakLeeg(pad);

    TStandJet jet;
    // fac is built on jet, and the database is opened through jet's DAODatabaseHelvora, the
    // connection that fac's tables use.
    TStandFac fac(jet);
    jet.DAODatabaseHelvora->open(pad);
    // This writes one control-file row and the header of invoice 1, then 1,000 lines whose
    // quantity, price, VAT code (1 or 2) and discount flag vary with i.
    std::vector<Rij> rijen{
        {QStringLiteral("FactuurControlebestand"), {{"Maatberekening", true}, {"FactuurkortingBTWKode", 1},
                                                    {"VrachtkostenBTWKode", 1}, {"OrderkostenBTWKode", 2}}},
        {QStringLiteral("FactuurFacturen"), {{"Factuur", 1}, {"Debiteurennummer", 1},
                                             {"FactuurkortingPercentage", 2.0}, {"ValutaVrachtkosten", 12.5}}}};
    for (int i = 0; i < Regels; ++i)
        rijen.push_back({QStringLiteral("FactuurFactuurregels"),
                         {{"Factuur", 1}, {"Regelnummer", i + 1}, {"Artikelnummer", "A1"},
                          {"Aantal", double(1 + i % 12)}, {"Stukprijs", 1.99 + i * 0.1234},
                          {"Regeltotaal", 5.38 + i * 1.01}, {"BTWKode", 1 + i % 2}, {"GewichtBruto", 0.333},
                          {"GewichtNetto", 0.25}, {"KortingBedrag", 0.59}, {"Factuurkorting", i % 4 != 0}}});
    AdministratieMaker::schrijfRijen(*jet.DAODatabaseHelvora, rijen);
    // The cursors are activated only after the rows are written.
    jet.Cursors().ActiveerTabellen(true);

    db::Query regels(jet.DAODatabaseHelvora, {QStringLiteral(R"(SELECT * FROM "FactuurFactuurregels")"),
                                               QStringLiteral(R"(WHERE "Factuur" = :Factuur)"),
                                               QStringLiteral(R"(ORDER BY "Regelnummer")")});
    regels.paramByName(QStringLiteral("Factuur")).setAsInteger(1);
    regels.open();
    // The field reference is looked up once, outside the timed loop, and read on each row.
    const db::Field &regeltotaal = regels.fieldByName(QStringLiteral("Regeltotaal"));
    const double lezenNs = nanosecondenPerRegel(
        [&] {
            // Each repetition reopens the query and walks every row, adding the raw line totals to
            // controle.
            regels.heropen();
            for (regels.first(); !regels.eof(); regels.next())
                controle += regeltotaal.asMoney().raw();
        },
        HerhalingenBestand);

    db::Table &kop = *fac.TableFFac;
    // This positions the header table on invoice 1, which the rebuild writes into; without that
    // row the measurement is skipped.
    if (!kop.locate(QStringLiteral("Factuur"), 1))
        return false;
    // The rebuild gets the already-open lines query, so this time excludes the query that was
    // measured above.
    const double herberekenNs =
        nanosecondenPerRegel([&] { fac.HerberekenFactuurtotalen(kop, regels, true); }, HerhalingenBestand);
    controle += kop.fieldByName(QStringLiteral("ValutaFactuurbedrag")).asMoney().raw();

    std::printf("Administration file, one invoice of %d lines, %d runs each\n", Regels, HerhalingenBestand);
    std::printf("Reading the lines through a query:          %8.1f ns per line\n", lezenNs);
    std::printf("TStandFac::HerberekenFactuurtotalen:        %8.1f ns per line (lines already read)\n",
                herberekenNs);
    jet.Cursors().ActiveerTabellen(false);
    jet.DAODatabaseHelvora->close();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FactuurInstellingen inst;
    inst.maatberekening = true;
    inst.factuurkortingBTWKode = 1;
    inst.vrachtkostenBTWKode = 1;
    inst.orderkostenBTWKode = 2;
    // The lines use VAT codes 1 and 2 (from 1 + i % 2).
    inst.percentageBTW = {Money(), Money::fromUnits(21), Money::fromUnits(9), Money(), Money(), Money()};
    const Factuurkop kop{Money::fromUnits(2), bedrag(125000), bedrag(50000)};

    std::vector<FactuurregelInvoer> invoer;
    std::vector<Orderregel> orderregels;
    for (int i = 0; i < Regels; ++i) {
        // For i = 0 this gives maat1 3140000, maat2 700000, aantal 10000, prijs 19900 and korting
        // 0 in raw units; for i = 7 it gives maat1 3140700 and aantal 80000.
        const Money maat1 = bedrag((i % 7 == 0 ? 3140000 : 500000) + i * 100);
        const Money maat2 = bedrag(700000 + i * 37);
        const Money aantal = bedrag((1 + i % 12) * 10000);
        const Money prijs = bedrag(19900 + i * 1234);
        const Money korting = bedrag((i % 5) * 25000);
        invoer.push_back({maat1, maat2, aantal, prijs, korting});
        orderregels.push_back({aantal, bedrag((i % 3) * 10000), prijs, korting,
                               BerekenMaatOrderregel(maat1, maat2, true, i % 2 == 0), bedrag(3330), bedrag(2500)});
    }

    // The first timed loop fills these results, and the totals calculations below read them.
    std::vector<Factuurbedrag> regels(Regels);
    std::int64_t controle = 0;
    const double regelNs = nanosecondenPerRegel([&] {
        for (int i = 0; i < Regels; ++i) {
            // Even-numbered lines get true and VAT code 1, odd-numbered lines false and code 2.
            const FactuurArtikel artikel{i % 2 == 0, 1 + i % 2};
            const auto u = BerekenFactuurregel(invoer[i], artikel, inst);
            regels[i] = {u.btwKode, u.regeltotaal, invoer[i].aantal, bedrag(3330), bedrag(2500), u.kortingBedrag,
                         i % 4 != 0};
        }
    });

    // Only artikelenInclusiefBTW differs between the two calls; both use the same lines and
    // header.
    auto herbereken = [&](bool inclusief) {
        inst.artikelenInclusiefBTW = inclusief;
        Factuurtotalen t;
        const double ns = nanosecondenPerRegel([&] {
            // A refusal is only reported, and the timing carries on.
            if (!HerberekenFactuurtotalen(t, inst, kop, true, regels))
                std::fprintf(stderr, "herberekenen geweigerd\n");
        });
        controle += t.valutaFactuurbedrag.raw();
        return ns;
    };
    const double exclusiefNs = herbereken(false);
    const double inclusiefNs = herbereken(true);

    Ordertotalen order;
    const double orderNs = nanosecondenPerRegel([&] {
        // A failed order calculation stops the program, so no time is printed for it.
        if (!HerberekenOrdertotalen(order, orderregels))
            std::abort();
    });
    // ordertotaal is optional, so an empty total adds zero to the check.
    controle += order.ordertotaal.value_or(Money()).raw();

    std::printf("%d lines, %d runs each\n", Regels, Herhalingen);
    std::printf("BerekenFactuurregel:                     %8.1f ns per line\n", regelNs);
    std::printf("HerberekenFactuurtotalen, prices ex VAT:  %8.1f ns per line\n", exclusiefNs);
    std::printf("HerberekenFactuurtotalen, prices inc VAT: %8.1f ns per line\n", inclusiefNs);
    std::printf("HerberekenOrdertotalen:                  %8.1f ns per line\n", orderNs);

    // A false return is only reported and the program still exits with 0; an exception ends it
    // with 1 before the check is printed.
    try {
        if (!meetBestand(controle))
            std::fprintf(stderr, "administration file could not be prepared\n");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "administration file: %s\n", e.what());
        return 1;
    }
    // The check sum combines every computed total, so each timed calculation has a result that is
    // used.
    std::printf("(check %lld)\n", static_cast<long long>(controle));
    return 0;
}
