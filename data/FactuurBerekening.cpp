/*
 * Turns invoice lines and header amounts into invoice totals with fixed-point money.
 * BerekenFactuurregel prices one line. TelFactuurbedragOp adds one amount (a line, the freight or
 * the order costs) into a Factuurtotalen. HerberekenFactuurtotalen and VervangFactuurbedrag call
 * it repeatedly to rebuild the totals or to swap one amount for another. Every function that
 * changes totals works on a copy and assigns it back only when all steps succeed and all amounts
 * stay in range, so a refused call leaves the caller's totals as they were. VAT typed by hand is
 * kept by moving it by the change in the computed VAT.
 */
#include "data/FactuurBerekening.h"


namespace orv {

FactuurregelUitkomst BerekenFactuurregel(const FactuurregelInvoer &regel, const FactuurArtikel &artikel,
                                        const FactuurInstellingen &instellingen)
{
    FactuurregelUitkomst u;
    // Size calculation applies only when both the control record and the article switch it on;
    // otherwise the factor below is 1.
    const bool maatberekening = instellingen.maatberekening && artikel.maatberekening;
    u.maatBerekend = BerekenMaat(maatberekening, regel.maat1, regel.maat2);

    const Exact factor = maatberekening ? Maatfactor(u.maatBerekend) : Exact::ofInteger(1);
    const Exact bruto = factor * regel.aantal * regel.stukprijs;
    // The exact product of factor, quantity and unit price is cut to cents only once, so no
    // earlier rounding enters the line total.
    Money g = bruto.cutToCents(bruto.refSign());

    u.korting = regel.korting;
    if (!u.korting.isZero()) {
        // A discount outside the allowed range is not applied: the outcome is flagged so the
        // caller writes Korting back as 0, and kortingBedrag stays 0.
        if (isKortingBuitenBereik(u.korting)) {
            u.kortingBuitenBereik = true;
            u.korting = Money();
        } else {
            u.kortingBedrag = BerekenRegelkorting(g, u.korting);
            g -= u.kortingBedrag;
        }
    }
    u.btwKode = artikel.btwKode;
    u.regeltotaal = g;
    // The range flag covers the total, the discount amount and the computed size; every field of u
    // is filled even when it is set.
    u.buitenBereik = isBuitenBereik(g) || isBuitenBereik(u.kortingBedrag) || isBuitenBereik(u.maatBerekend);
    return u;
}

Money BTWInBedrag(Money bedrag, Money percentage)
{
    // Takes the VAT out of an amount that includes it as bedrag × p / (100 + p): 121.00 at 21
    // gives 121 × 21 / 121 = 21.00, which leaves 100.00 net.
    return (bedrag * percentage / (Money::fromUnits(100) + percentage)).roundToCents(bedrag.refSign());
}

namespace {

// `percentage` % of an amount, rounded to cents half away from zero.
Money procentVan(Money bedrag, Money percentage)
{
    return (bedrag * percentage / 100).roundToCents(bedrag.refSign());
}

bool buitenBereik(const Factuurtotalen &t)
{
    // Checks every header total and both VAT arrays, index 0 included, so an overflow that shows
    // up only in an accumulated total is also refused.
    for (Money m : {t.valutaSubtotaal, t.valutaFactuurbedrag, t.factuurkortingBasis, t.factuurkortingBedrag,
                    t.gewichtBruto, t.gewichtNetto, t.valutaOrderkortingTotaal})
        if (isBuitenBereik(m))
            return true;
    for (std::size_t n = 0; n <= HoogsteBTWKode; ++n)
        if (isBuitenBereik(t.valutaBTWBasis[n]) || isBuitenBereik(t.valutaBTWBedrag[n]))
            return true;
    return false;
}

} // namespace

Berekeningsresultaat TelFactuurbedragOp(Factuurtotalen &totalen, const FactuurInstellingen &inst,
                                        Money factuurkortingPercentage, bool btwBerekenen,
                                        const Factuurbedrag &b)
{
    // Works on a copy; totalen is assigned only at the end, after the VAT-code checks and all
    // range checks have passed.
    Factuurtotalen t = totalen;
    int c = b.btwKode;
    int ck = inst.factuurkortingBTWKode;
    // For a debtor without VAT, both the amount and the invoice discount are booked under code 0,
    // where no VAT is split off or charged.
    if (!btwBerekenen) {
        c = 0;
        ck = 0;
    }
    if (!isGeldigeBTWKode(c))
        return Berekeningsresultaat::ongeldigeBTWKode(c);
    if (!isGeldigeBTWKode(ck))
        return Berekeningsresultaat::ongeldigeBTWKode(ck);

    const auto &pct = inst.percentageBTW;

    // Split the amount into its VAT part and its net part.
    Money btw;
    // Only with prices that include VAT does the amount hold VAT to split off; otherwise btw stays
    // 0 and the whole amount is net.
    if (inst.artikelenInclusiefBTW && c > 0)
        btw = BTWInBedrag(b.bedrag, pct[c]);
    const Money netto = b.bedrag - btw;

    // The invoice discount is recomputed on the whole basis.
    Money basis = t.factuurkortingBasis;
    if (b.factuurkorting)
        basis += netto;
    // The discount is the percentage of the whole basis, rounded once, and only its change is
    // booked. Basis 100.00 at 2.5 gives 2.50; adding 33.33 gives basis 133.33 and 3.33325, rounded
    // to 3.33, so verschil is 0.83.
    const Money nieuweKorting = procentVan(basis, factuurkortingPercentage);
    const Money verschil = nieuweKorting - t.factuurkortingBedrag;
    Money kortingBtw;
    if (inst.artikelenInclusiefBTW && ck > 0)
        kortingBtw = procentVan(verschil, pct[ck]);

    t.valutaSubtotaal += netto;
    t.factuurkortingBasis = basis;
    t.factuurkortingBedrag = nieuweKorting;
    t.valutaBTWBasis[c] += netto;
    // The discount lowers the basis of its own code ck, which may differ from the amount's code c.
    t.valutaBTWBasis[ck] -= verschil;

    if (inst.artikelenInclusiefBTW) {
        // The VAT is the sum of the parts taken out per amount.
        if (c > 0)
            t.valutaBTWBedrag[c] += btw;
        if (ck > 0)
            t.valutaBTWBedrag[ck] -= kortingBtw;
    } else {
        // The VAT of each code follows from its whole basis.
        for (int n = 1; n <= HoogsteBTWKode; ++n)
            t.valutaBTWBedrag[n] = procentVan(t.valutaBTWBasis[n], pct[n]);
    }

    Money factuurbedrag = t.valutaSubtotaal - t.factuurkortingBedrag;
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        factuurbedrag += t.valutaBTWBedrag[n];
    t.valutaFactuurbedrag = factuurbedrag;

    // Weights are per unit, so they are scaled by the quantity and rounded to cents.
    const Money gewichtBruto = (b.aantal * b.gewichtBruto).roundToCents(b.aantal.refSign());
    const Money gewichtNetto = (b.aantal * b.gewichtNetto).roundToCents(b.aantal.refSign());
    t.gewichtBruto += gewichtBruto;
    t.gewichtNetto += gewichtNetto;
    t.valutaOrderkortingTotaal += b.kortingBedrag;
    // Intermediate values are checked as well as the totals, so a step that leaves the range is
    // refused on its own.
    for (Money m : {b.bedrag, b.kortingBedrag, btw, netto, basis, nieuweKorting, verschil, kortingBtw, gewichtBruto,
                    gewichtNetto})
        if (isBuitenBereik(m))
            return Berekeningsresultaat::buitenBereik();
    if (buitenBereik(t))
        return Berekeningsresultaat::buitenBereik();
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

Berekeningsresultaat HerberekenFactuurtotalen(Factuurtotalen &totalen, const FactuurInstellingen &inst,
                                              const Factuurkop &kop, bool btwBerekenen,
                                              std::span<const Factuurbedrag> regels)
{
    // Everything is cleared except ValutaFactuurbedrag, which every call sets.
    Factuurtotalen t;
    t.valutaFactuurbedrag = totalen.valutaFactuurbedrag;

    // Freight and order costs carry only a VAT code, an amount and the discount flag; their
    // quantity, weights and kortingBedrag are zero, so they add no weight.
    const Factuurbedrag vrachtkosten{inst.vrachtkostenBTWKode, kop.valutaVrachtkosten, {}, {}, {}, {},
                                     inst.vrachtkostenFactuurkorting};
    const Factuurbedrag orderkosten{inst.orderkostenBTWKode, kop.valutaOrderkosten, {}, {}, {}, {},
                                    inst.orderkostenFactuurkorting};
    // The costs go first and the lines follow in the given order. With prices that include VAT,
    // the VAT on the discount is summed from per-step roundings, so the order can change it by
    // cents.
    for (const Factuurbedrag *kosten : {&vrachtkosten, &orderkosten}) {
        if (auto r = TelFactuurbedragOp(t, inst, kop.factuurkortingPercentage, btwBerekenen, *kosten); !r)
            return r;
    }
    for (const Factuurbedrag &regel : regels) {
        if (auto r = TelFactuurbedragOp(t, inst, kop.factuurkortingPercentage, btwBerekenen, regel); !r)
            return r;
    }
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

namespace {

using BTWBedragen = std::array<Money, HoogsteBTWKode + 1>;

// The VAT amounts TelFactuurbedragOp goes on from: with prices including VAT
// the amounts as they stand (it adds to them), otherwise each code's VAT on
// its whole basis (it computes them afresh).
BTWBedragen berekendeBTW(const Factuurtotalen &t, const FactuurInstellingen &inst)
{
    if (inst.artikelenInclusiefBTW)
        return t.valutaBTWBedrag;
    BTWBedragen btw{};
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        btw[n] = procentVan(t.valutaBTWBasis[n], inst.percentageBTW[n]);
    return btw;
}

// `t` with the VAT amounts `getypt` moved by what the computed VAT moved from
// `van` to `t`'s own, and the invoice amount following from them; refused
// when an amount leaves the money range.
Berekeningsresultaat verschuifBTWBedragen(Factuurtotalen &t, const BTWBedragen &getypt, const BTWBedragen &van)
{
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        t.valutaBTWBedrag[n] = getypt[n] + (t.valutaBTWBedrag[n] - van[n]);
    Money factuurbedrag = t.valutaSubtotaal - t.factuurkortingBedrag;
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        factuurbedrag += t.valutaBTWBedrag[n];
    t.valutaFactuurbedrag = factuurbedrag;
    if (buitenBereik(t))
        return Berekeningsresultaat::buitenBereik();
    return Berekeningsresultaat::gelukt();
}

} // namespace

Berekeningsresultaat VervangFactuurbedrag(Factuurtotalen &totalen, const FactuurInstellingen &inst,
                                          Money factuurkortingPercentage, bool btwBerekenen,
                                          const Factuurbedrag &vorig, const Factuurbedrag &nieuw,
                                          bool handmatigeBTW)
{
    Factuurtotalen t = totalen;
    // The computed VAT is taken before the change. With prices that exclude VAT, the calls below
    // recompute the amounts from the basis, so the typed amounts in totalen cannot serve as the
    // starting point.
    const BTWBedragen van = berekendeBTW(totalen, inst);
    // The old amount is reversed and the new one added on the same copy; if the second call is
    // refused, the first is discarded with it.
    for (const Factuurbedrag &b : {vorig.tegenboeking(), nieuw}) {
        if (auto r = TelFactuurbedragOp(t, inst, factuurkortingPercentage, btwBerekenen, b); !r)
            return r;
    }
    if (handmatigeBTW) {
        if (auto r = verschuifBTWBedragen(t, totalen.valutaBTWBedrag, van); !r)
            return r;
    }
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

bool isLeeg(const BTWCorrectie &correctie)
{
    // Index 0 is tested as well, although the other functions keep it 0.
    for (Money m : correctie)
        if (!m.isZero())
            return false;
    return true;
}

BTWCorrectie ZonderBTWCorrectie(const BTWCorrectie &correctie)
{
    BTWCorrectie uit{};
    // Only codes 1 .. HoogsteBTWKode are negated; index 0 stays 0.
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        uit[n] = -correctie[n];
    return uit;
}

BTWCorrectie GeldigeBTWCorrectie(const BTWCorrectie &correctie, const Factuurtotalen &berekend, bool btwBerekenen,
                                 bool handmatigToegestaan)
{
    BTWCorrectie uit{};
    if (!btwBerekenen || !handmatigToegestaan)
        return uit;
    // A code whose basis is 0 loses its correction.
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        if (!berekend.valutaBTWBasis[n].isZero())
            uit[n] = correctie[n];
    return uit;
}

Berekeningsresultaat TelBTWCorrectieOp(Factuurtotalen &totalen, const BTWCorrectie &correctie)
{
    Factuurtotalen t = totalen;
    BTWBedragen berekend = t.valutaBTWBedrag;
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        berekend[n] += correctie[n];
    // With van equal to the current amounts, the shift reduces to berekend: each amount becomes
    // itself plus its correction, and the invoice amount follows from them.
    if (auto r = verschuifBTWBedragen(t, berekend, t.valutaBTWBedrag); !r)
        return r;
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

} // namespace orv
