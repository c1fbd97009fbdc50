#include "data/OrderBerekening.h"

namespace orv {

Money BerekenMaatOrderregel(Money maat1, Money maat2, bool maatberekeningControle, bool maatberekeningArtikel)
{
    return BerekenMaat(maatberekeningControle && maatberekeningArtikel, maat1, maat2);
}

void TelOrderregelOp(Ordertotalen &t, const Orderregel &r)
{
    // The ordered quantity includes the part on backorder.
    const Money besteld = r.aantal + r.aantalBackorder;
    const Exact factor = r.maatBerekend < Money::fromUnits(2) ? Exact::ofInteger(1) : Maatfactor(r.maatBerekend);

    const Exact exactBedrag = factor * besteld * r.prijs;
    Money bedrag = exactBedrag.cutToCents(exactBedrag.refSign());
    // Each weight is cut toward the sign of its own product.
    const Exact bruto = factor * besteld * r.gewichtBruto;
    const Exact netto = factor * besteld * r.gewichtNetto;

    Money korting;
    if (!r.korting.isZero() && !isKortingBuitenBereik(r.korting)) {
        korting = BerekenRegelkorting(bedrag, r.korting);
        bedrag -= korting;
    }

    if (t.ordertotaal)
        *t.ordertotaal += bedrag;
    t.gewichtBruto += bruto.cutToCents(bruto.refSign());
    t.gewichtNetto += netto.cutToCents(netto.refSign());
    t.orderkortingTotaal += korting;
}

void HerberekenOrdertotalen(Ordertotalen &totalen, std::span<const Orderregel> regels)
{
    totalen = Ordertotalen{Money(), Money(), Money(), Money()};
    for (const Orderregel &regel : regels)
        TelOrderregelOp(totalen, regel);
}

} // namespace orv
