/*
 * Takes a VAT code's percentage p; an inclusive price holds prijs·p/(100+p) of VAT, and an
 * exclusive one gains prijs·p/100.
 */
#include "masterdata/ArtikelPrijzen.h"

namespace orv {

Money btwPercentage(int kode, const QList<double> &percentages)
{
    if (kode <= 0 || kode > percentages.size())
        return {};
    return Money::fromDouble(percentages.at(kode - 1));
}

PrijzenExclIncl prijzenExclIncl(Money prijs, Money percentage, bool prijsInclusiefBTW)
{
    if (prijsInclusiefBTW) {
        // At 21, an inclusive 121.00 holds 121·21/121 = 21.00 VAT, leaving 100.00.
        const Money btw =
            (Exact::of(prijs) * percentage / (Money::fromUnits(100) + percentage)).roundToCents(prijs.refSign());
        return {prijs - btw, prijs};
    }
    const Money btw = (Exact::of(prijs) * percentage / std::int64_t{100}).roundToCents(prijs.refSign());
    return {prijs, prijs + btw};
}

} // namespace orv
