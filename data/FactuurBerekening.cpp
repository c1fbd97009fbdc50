#include "data/FactuurBerekening.h"

#include <vector>

namespace orv {

FactuurregelUitkomst BerekenFactuurregel(const FactuurregelInvoer &regel, const FactuurArtikel &artikel,
                                        const FactuurInstellingen &instellingen)
{
    FactuurregelUitkomst u;
    const bool maatberekening = instellingen.maatberekening && artikel.maatberekening;
    u.maatBerekend = BerekenMaat(maatberekening, regel.maat1, regel.maat2);

    const Exact factor = maatberekening ? Maatfactor(u.maatBerekend) : Exact::ofInteger(1);
    const Exact bruto = factor * regel.aantal * regel.stukprijs;
    Money g = bruto.cutToCents(bruto.refSign());

    u.korting = regel.korting;
    if (!u.korting.isZero()) {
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
    u.buitenBereik = isBuitenBereik(g) || isBuitenBereik(u.kortingBedrag) || isBuitenBereik(u.maatBerekend);
    return u;
}

Money BTWInBedrag(Money bedrag, Money percentage)
{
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
    Factuurtotalen t = totalen;
    int c = b.btwKode;
    int ck = inst.factuurkortingBTWKode;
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
    if (inst.artikelenInclusiefBTW && c > 0)
        btw = BTWInBedrag(b.bedrag, pct[c]);
    const Money netto = b.bedrag - btw;

    // The invoice discount is recomputed on the whole basis.
    Money basis = t.factuurkortingBasis;
    if (b.factuurkorting)
        basis += netto;
    const Money nieuweKorting = procentVan(basis, factuurkortingPercentage);
    const Money verschil = nieuweKorting - t.factuurkortingBedrag;
    Money kortingBtw;
    if (inst.artikelenInclusiefBTW && ck > 0)
        kortingBtw = procentVan(verschil, pct[ck]);

    t.valutaSubtotaal += netto;
    t.factuurkortingBasis = basis;
    t.factuurkortingBedrag = nieuweKorting;
    t.valutaBTWBasis[c] += netto;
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

    const Money gewichtBruto = (b.aantal * b.gewichtBruto).roundToCents(b.aantal.refSign());
    const Money gewichtNetto = (b.aantal * b.gewichtNetto).roundToCents(b.aantal.refSign());
    t.gewichtBruto += gewichtBruto;
    t.gewichtNetto += gewichtNetto;
    t.valutaOrderkortingTotaal += b.kortingBedrag;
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

    const Factuurbedrag vrachtkosten{inst.vrachtkostenBTWKode, kop.valutaVrachtkosten, {}, {}, {}, {},
                                     inst.vrachtkostenFactuurkorting};
    const Factuurbedrag orderkosten{inst.orderkostenBTWKode, kop.valutaOrderkosten, {}, {}, {}, {},
                                    inst.orderkostenFactuurkorting};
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
    const BTWBedragen van = berekendeBTW(totalen, inst);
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
    for (Money m : correctie)
        if (!m.isZero())
            return false;
    return true;
}

BTWCorrectie ZonderBTWCorrectie(const BTWCorrectie &correctie)
{
    BTWCorrectie uit{};
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        uit[n] = -correctie[n];
    return uit;
}

Berekeningsresultaat TelBTWCorrectieOp(Factuurtotalen &totalen, const BTWCorrectie &correctie)
{
    Factuurtotalen t = totalen;
    BTWBedragen berekend = t.valutaBTWBedrag;
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        berekend[n] += correctie[n];
    if (auto r = verschuifBTWBedragen(t, berekend, t.valutaBTWBedrag); !r)
        return r;
    totalen = t;
    return Berekeningsresultaat::gelukt();
}

Money GerekendBTWPercentage(Money vandaag, Money basis, Money btw, std::span<const Money> bedragen, Money kortingBTW,
                            bool inclusiefBTW)
{
    const auto geeftTerug = [&](Money percentage) {
        if (!inclusiefBTW)
            return procentVan(basis, percentage) == btw;
        Money som = -kortingBTW;
        for (Money b : bedragen)
            som += BTWInBedrag(b, percentage);
        return som == btw;
    };
    if (geeftTerug(vandaag))
        return vandaag;
    if (btw.isZero())
        return Money();
    if (basis.isZero())
        return vandaag;
    const Exact verhouding = Exact::of(btw) * 100 / basis;
    const Money heel = (Exact::of((verhouding / 100).roundToCents(verhouding.refSign())) * 100).roundToMoney();
    const Money tweeDecimalen = verhouding.roundToCents(verhouding.refSign());
    for (Money percentage : {heel, tweeDecimalen})
        if (geeftTerug(percentage))
            return percentage;
    return verhouding.roundToMoney();
}

namespace {

// The codes of the costs and the discount and the discount's VAT as the
// totals per code of an invoice with prices including VAT show them.
GerekendeBTW kodesVanDeFactuur(const Factuurtotalen &t, const Factuurkop &kop, std::span<const Factuurbedrag> regels,
                               const FactuurInstellingen &vandaag)
{
    std::array<Money, HoogsteBTWKode + 1> rest{};
    Money bruto = kop.valutaVrachtkosten + kop.valutaOrderkosten;
    Money btw;
    for (std::size_t c = 0; c <= HoogsteBTWKode; ++c) {
        rest[c] = t.valutaBTWBasis[c] + (c > 0 ? t.valutaBTWBedrag[c] : Money());
        if (c > 0)
            btw += t.valutaBTWBedrag[c];
    }
    for (const Factuurbedrag &r : regels) {
        bruto += r.bedrag;
        if (isGeldigeBTWKode(r.btwKode))
            rest[std::size_t(r.btwKode)] -= r.bedrag;
    }
    const Money korting = t.factuurkortingBedrag;
    // The subtotal holds every amount net of its VAT: what the amounts
    // carried beyond the VAT printed is what the discount took off.
    const Money kortingBTW = korting.isZero() ? Money() : bruto - t.valutaSubtotaal - btw;

    // The discount's VAT at the rate the invoice shows for code k (its VAT
    // over its basis, both after the discount).
    auto geschat = [&](int k) {
        if (korting.isZero() || k < 1 || k > HoogsteBTWKode || t.valutaBTWBasis[std::size_t(k)].isZero())
            return Money();
        return (Exact::of(korting) * t.valutaBTWBedrag[std::size_t(k)] / t.valutaBTWBasis[std::size_t(k)])
            .roundToCents(korting.refSign());
    };
    // A line changed after printing would hide in the discount's VAT: that
    // VAT must lie within the rounding of each amount of the estimate.
    const Money marge = Money::fromRaw(Money::Scale / 100 * qint64(regels.size() + 3));
    auto aannemelijk = [&](int k) {
        const Money d = kortingBTW - geschat(k);
        return (d.sign() < 0 ? -d : d) <= marge;
    };
    auto klopt = [&](int vracht, int order, int kortingKode) {
        for (int c = 0; c <= HoogsteBTWKode; ++c) {
            Money r = rest[std::size_t(c)];
            if (c == vracht)
                r -= kop.valutaVrachtkosten;
            if (c == order)
                r -= kop.valutaOrderkosten;
            if (c == kortingKode)
                r += korting + kortingBTW;
            if (!r.isZero())
                return false;
        }
        return true;
    };

    GerekendeBTW uit;
    uit.vrachtkostenBTWKode = vandaag.vrachtkostenBTWKode;
    uit.orderkostenBTWKode = vandaag.orderkostenBTWKode;
    uit.factuurkortingBTWKode = vandaag.factuurkortingBTWKode;
    int besteAfwijking = 4;
    for (int vracht = 0; vracht <= HoogsteBTWKode; ++vracht) {
        for (int order = 0; order <= HoogsteBTWKode; ++order) {
            for (int k = 0; k <= HoogsteBTWKode; ++k) {
                const int afwijking = int(vracht != vandaag.vrachtkostenBTWKode) +
                                      int(order != vandaag.orderkostenBTWKode) +
                                      int(k != vandaag.factuurkortingBTWKode);
                if (afwijking < besteAfwijking && klopt(vracht, order, k) && aannemelijk(k)) {
                    uit.vrachtkostenBTWKode = vracht;
                    uit.orderkostenBTWKode = order;
                    uit.factuurkortingBTWKode = k;
                    uit.factuurkortingBTW = kortingBTW;
                    besteAfwijking = afwijking;
                }
            }
        }
    }
    if (besteAfwijking == 4)
        uit.factuurkortingBTW = geschat(vandaag.factuurkortingBTWKode);
    return uit;
}

} // namespace

GerekendeBTW GerekendeBTWVanFactuur(const Factuurtotalen &opgeslagen, const Factuurkop &kop,
                                    std::span<const Factuurbedrag> regels, const FactuurInstellingen &vandaag)
{
    GerekendeBTW g;
    if (vandaag.artikelenInclusiefBTW) {
        g = kodesVanDeFactuur(opgeslagen, kop, regels, vandaag);
    } else {
        g.vrachtkostenBTWKode = vandaag.vrachtkostenBTWKode;
        g.orderkostenBTWKode = vandaag.orderkostenBTWKode;
        g.factuurkortingBTWKode = vandaag.factuurkortingBTWKode;
    }
    for (int c = 1; c <= HoogsteBTWKode; ++c) {
        std::vector<Money> bedragen;
        for (const Factuurbedrag &r : regels)
            if (r.btwKode == c)
                bedragen.push_back(r.bedrag);
        if (g.vrachtkostenBTWKode == c)
            bedragen.push_back(kop.valutaVrachtkosten);
        if (g.orderkostenBTWKode == c)
            bedragen.push_back(kop.valutaOrderkosten);
        const auto i = std::size_t(c);
        g.percentage[i] = GerekendBTWPercentage(vandaag.percentageBTW[i], opgeslagen.valutaBTWBasis[i],
                                                opgeslagen.valutaBTWBedrag[i], bedragen,
                                                g.factuurkortingBTWKode == c ? g.factuurkortingBTW : Money(),
                                                vandaag.artikelenInclusiefBTW);
    }
    return g;
}

} // namespace orv
