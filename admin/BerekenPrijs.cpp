/*
 * Applies the steps of PrijsParameters to one price in the order the header sets out. The
 * conversion and factor steps each round to cents, the increase is cut toward zero, and the
 * rounding step works on whole multiples.
 */
#include "admin/BerekenPrijs.h"

namespace orv {

namespace {

Money opCenten(const Exact &waarde)
{
    // Rounding half away from zero by the sign of the exact value: 0.265 gives 0.27 and -0.265
    // gives -0.27.
    return waarde.roundToCents(waarde.refSign());
}

} // namespace

Money BerekenPrijs(bool uitStandaardprijs, Money prijs, const PrijsParameters &p)
{
    constexpr std::int64_t Schaal = PrijsParameters::FactorSchaal;
    Money v = prijs;
    if (uitStandaardprijs && p.koers > 0 && p.koers != Schaal)
        v = opCenten(Exact::of(v) * Schaal / p.koers);
    if (p.factorVermenigvuldigen != 0)
        v = opCenten(Exact::of(v) * p.factorVermenigvuldigen / Schaal);
    if (p.factorDelen != 0)
        v = opCenten(Exact::of(v) * Schaal / p.factorDelen);
    if (!p.percentage.isZero()) {
        Money verhoging = (v * p.percentage / 100).truncToCents();
        if (!p.minimum.isZero() && verhoging < p.minimum)
            verhoging = p.minimum;
        if (!p.maximum.isZero() && verhoging > p.maximum)
            verhoging = p.maximum;
        v += verhoging;
    }
    if (!p.afrondenOp.isZero()) {
        // Adding the step less one ten-thousandth and then truncating rounds up. With a step of
        // 0.25, the price 10.10 becomes 10.3499, which holds 41 whole steps, giving 10.25. An
        // exact 10.25 becomes 10.4999, which also holds 41 steps, so it stays 10.25.
        if (p.afronden == PrijsParameters::Afronden::NaarBoven)
            v += p.afrondenOp - Money::fromRaw(1);
        const Money veelvoud = (v / p.afrondenOp).truncToUnits();
        v = (veelvoud * p.afrondenOp).roundToMoney();
    }
    return v;
}

} // namespace orv
