/*
 * Adds order lines into order totals. TelOrderregelOp prices one line from its size factor, its
 * quantity including backorder, and its discount, and adds it to a copy of the totals. It keeps
 * the result only when every amount is in range. HerberekenOrdertotalen replays all lines from
 * zeroed totals and leaves the old totals on any refusal.
 */
#include "data/OrderBerekening.h"

namespace orv {

Money BerekenMaatOrderregel(Money maat1, Money maat2, bool maatberekeningControle, bool maatberekeningArtikel)
{
    return BerekenMaat(maatberekeningControle && maatberekeningArtikel, maat1, maat2);
}

Berekeningsresultaat TelOrderregelOp(Ordertotalen &totalen, const Orderregel &r)
{
    Ordertotalen t = totalen;
    // The ordered quantity includes the part on backorder.
    const Money besteld = r.aantal + r.aantalBackorder;
    // A computed size below 2 uses factor 1; the same factor scales the price and both weights.
    const Exact factor = r.maatBerekend < Money::fromUnits(2) ? Exact::ofInteger(1) : Maatfactor(r.maatBerekend);

    const Exact exactBedrag = factor * besteld * r.prijs;
    Money bedrag = exactBedrag.cutToCents(exactBedrag.refSign());
    // Each weight is cut toward the sign of its own product.
    const Exact bruto = factor * besteld * r.gewichtBruto;
    const Exact netto = factor * besteld * r.gewichtNetto;
    const Money gewichtBruto = bruto.cutToCents(bruto.refSign());
    const Money gewichtNetto = netto.cutToCents(netto.refSign());

    Money korting;
    // A discount outside the range is only skipped here; unlike an invoice line, nothing is
    // cleared.
    if (!r.korting.isZero() && !isKortingBuitenBereik(r.korting)) {
        korting = BerekenRegelkorting(bedrag, r.korting);
        bedrag -= korting;
    }

    // The order total is added to only when it is present; the range check counts an absent one as
    // 0.
    if (t.ordertotaal)
        *t.ordertotaal += bedrag;
    t.gewichtBruto += gewichtBruto;
    t.gewichtNetto += gewichtNetto;
    t.orderkortingTotaal += korting;
    for (Money m : {besteld, bedrag, gewichtBruto, gewichtNetto, korting, t.ordertotaal.value_or(Money()),
                    t.gewichtBruto, t.gewichtNetto, t.orderkortingTotaal})
        if (isBuitenBereik(m))
            return Berekeningsresultaat::buitenBereik();
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

Berekeningsresultaat HerberekenOrdertotalen(Ordertotalen &totalen, std::span<const Orderregel> regels)
{
    Ordertotalen t{Money(), Money(), Money(), Money()};
    for (const Orderregel &regel : regels)
        if (auto r = TelOrderregelOp(t, regel); !r)
            return r;
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

} // namespace orv
