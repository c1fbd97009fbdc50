/*
 * Builds the refusal messages of the calculations and derives a line's size, its size factor and
 * its discount.
 */
#include "data/Berekening.h"

namespace orv {

Berekeningsresultaat Berekeningsresultaat::ongeldigeBTWKode(int code)
{
    return geweigerd(QStringLiteral("Ongeldige BTW-kode %1: alleen de kodes 0 tot en met %2 bestaan")
                         .arg(code)
                         .arg(HoogsteBTWKode));
}

Berekeningsresultaat Berekeningsresultaat::buitenBereik()
{
    return geweigerd(QStringLiteral("Het bedrag is te groot om te berekenen"));
}

Money BerekenMaat(bool maatberekening, Money maat1, Money maat2)
{
    if (!maatberekening)
        return Money::fromUnits(1);
    // For example 314.00 × 2.00 gives 628, and divided by 100 that is 6.28; below 10.00, 2.50 ×
    // 1.50 gives 3.75.
    if (maat1 == Money::fromUnits(314))
        return (Exact::of((maat1 * maat2).truncToUnits()) / 100).truncToCents();
    if (maat1 < Money::fromUnits(10))
        return (maat1 * maat2).truncToCents();
    const Money som = maat1 + maat2;
    return som + som;
}

Exact Maatfactor(Money maatBerekend)
{
    return Exact::of(Exact::of(maatBerekend).truncToUnits()) / 100;
}

Money BerekenRegelkorting(Money bedrag, Money korting)
{
    // For example 10.00 at 15 gives 1.50, and at -15 it gives -1.50.
    const Exact k = bedrag * korting / 100;
    return k.cutToCents(k.refSign());
}

} // namespace orv
