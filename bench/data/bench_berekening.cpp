// Recomputes the totals of an invoice and of an order with 1,000 lines, many
// times over, and prints the time per line. The lines are built in memory;
// reading them from the database is not part of this measurement.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "data/FactuurBerekening.h"
#include "data/OrderBerekening.h"

using namespace orv;

namespace {

constexpr int Regels = 1000;
constexpr int Herhalingen = 500;

Money bedrag(std::int64_t raw) { return Money::fromRaw(raw); }

template<typename F>
double nanosecondenPerRegel(F &&werk)
{
    werk(); // warm up
    const auto begin = std::chrono::steady_clock::now();
    for (int h = 0; h < Herhalingen; ++h)
        werk();
    const auto duur = std::chrono::steady_clock::now() - begin;
    return std::chrono::duration<double, std::nano>(duur).count() / (double(Herhalingen) * Regels);
}

} // namespace

int main()
{
    FactuurInstellingen inst;
    inst.maatberekening = true;
    inst.factuurkortingBTWKode = 1;
    inst.vrachtkostenBTWKode = 1;
    inst.orderkostenBTWKode = 2;
    inst.percentageBTW = {Money(), Money::fromUnits(21), Money::fromUnits(9), Money(), Money(), Money()};
    const Factuurkop kop{Money::fromUnits(2), bedrag(125000), bedrag(50000)};

    std::vector<FactuurregelInvoer> invoer;
    std::vector<Orderregel> orderregels;
    for (int i = 0; i < Regels; ++i) {
        const Money maat1 = bedrag((i % 7 == 0 ? 3140000 : 500000) + i * 100);
        const Money maat2 = bedrag(700000 + i * 37);
        const Money aantal = bedrag((1 + i % 12) * 10000);
        const Money prijs = bedrag(19900 + i * 1234);
        const Money korting = bedrag((i % 5) * 25000);
        invoer.push_back({maat1, maat2, aantal, prijs, korting});
        orderregels.push_back({aantal, bedrag((i % 3) * 10000), prijs, korting,
                               BerekenMaatOrderregel(maat1, maat2, true, i % 2 == 0), bedrag(3330), bedrag(2500)});
    }

    std::vector<Factuurbedrag> regels(Regels);
    std::int64_t controle = 0;
    const double regelNs = nanosecondenPerRegel([&] {
        for (int i = 0; i < Regels; ++i) {
            const FactuurArtikel artikel{i % 2 == 0, 1 + i % 2};
            const auto u = BerekenFactuurregel(invoer[i], artikel, inst);
            regels[i] = {u.btwKode, u.regeltotaal, invoer[i].aantal, bedrag(3330), bedrag(2500), u.kortingBedrag,
                         i % 4 != 0};
        }
    });

    auto herbereken = [&](bool inclusief) {
        inst.artikelenInclusiefBTW = inclusief;
        Factuurtotalen t;
        const double ns = nanosecondenPerRegel([&] {
            if (!HerberekenFactuurtotalen(t, inst, kop, true, regels))
                std::fprintf(stderr, "herberekenen geweigerd\n");
        });
        controle += t.valutaFactuurbedrag.raw();
        return ns;
    };
    const double exclusiefNs = herbereken(false);
    const double inclusiefNs = herbereken(true);

    Ordertotalen order;
    const double orderNs = nanosecondenPerRegel([&] { HerberekenOrdertotalen(order, orderregels); });
    controle += order.ordertotaal.value_or(Money()).raw();

    std::printf("%d lines, %d runs each\n", Regels, Herhalingen);
    std::printf("BerekenFactuurregel:                     %8.1f ns per line\n", regelNs);
    std::printf("HerberekenFactuurtotalen, prices ex VAT:  %8.1f ns per line\n", exclusiefNs);
    std::printf("HerberekenFactuurtotalen, prices inc VAT: %8.1f ns per line\n", inclusiefNs);
    std::printf("HerberekenOrdertotalen:                  %8.1f ns per line\n", orderNs);
    std::printf("(check %lld)\n", static_cast<long long>(controle));
    return 0;
}
