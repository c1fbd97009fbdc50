/*
 * Turns stored invoice, debtor and settings values into the fields a printed invoice shows. These
 * are split amounts, account and title texts, the totals block, line fields and address blocks.
 * Each function maps only its arguments to its result. factuurtotaal gathers the stored totals and
 * VAT data, and factuurvoet turns that result into the footer lines.
 */
#include "documents/FactuurRapportVelden.h"

#include "platform/core/Format.h"
#include "routines/GetalRoutines.h"

namespace orv::factuurvelden {

// The whole part is written from the absolute value truncated to units; the sign then goes in
// front and the text is cut to ten characters. For -1234.56 this gives "-1234" and "56".
BedragDelen bedragDelen(Money bedrag)
{
    const bool negatief = bedrag.sign() < 0;
    const Money absoluut = negatief ? -bedrag : bedrag;
    BedragDelen delen;
    delen.heel = BedragNaarTekst(10, 0, Exact::of(absoluut).truncToUnits()).trimmed();
    if (negatief)
        delen.heel.prepend(u'-');
    delen.heel = delen.heel.left(10);
    // Characters 11 and 12 of the amount written with width 12 and 2 decimals.
    const QString tekst = BedragNaarTekst(12, 2, absoluut);
    delen.decimalen = tekst.right(2);
    return delen;
}

Money bedragEuro(Money bedrag)
{
    // bedrag × 100 / 2.20371 + 0.0009, cut: x / 2.20371 to cents with a
    // nudge of 9/10000 cent.
    return (Exact::of(bedrag) * 100000 / 220371).cutToCentsWithNudge(bedrag.refSign(), 9, 10000);
}

QString factuurDF(qint64 debiteur, qint64 factuur)
{
    return QStringLiteral("D") + MetVoorloopNullen(debiteur, 6) + QStringLiteral("F") + MetVoorloopNullen(factuur, 6);
}

Money gBedrag(Money gBasis, Money gPercentage)
{
    // Takes the percentage of the base and rounds it to cents: 20 % of 1000.00 gives 200.00.
    return (gPercentage * gBasis / 100).roundToCents(gBasis.refSign());
}

Rekeningen rekeningen(Money factuurbedrag, qint64 factuurkode, Money gBasis, Money gPercentage,
                      const Factuurinstellingen &instellingen)
{
    Rekeningen r;
    r.rekeningnummer1 = instellingen.nRekening;
    // Any code other than 1 puts the whole amount on the first account, with text 0.
    if (factuurkode != 1) {
        r.bedrag1 = factuurbedrag;
        r.factuurkodeTekst = instellingen.factuurkodeTekst0;
        return r;
    }
    const Money g = gBedrag(gBasis, gPercentage);
    r.bedrag2 = g;
    r.bedrag1 = factuurbedrag - g;
    // The second account and the G-rekening text appear only for a nonzero amount. For code 1, VAT
    // is marked "verlegd" even when that amount is zero.
    if (!g.isZero()) {
        r.rekeningnummer2 = instellingen.gRekening;
        if (!instellingen.giban.trimmed().isEmpty())
            r.tekstGRekening = QStringLiteral("G-rekening ") + instellingen.giban.trimmed();
    }
    r.factuurkodeTekst = instellingen.factuurkodeTekst1;
    r.btwVerlegd = QStringLiteral("verlegd");
    return r;
}

Titel titel(Money factuurbedrag, const Factuurinstellingen &instellingen)
{
    // A negative amount makes a credit invoice; a configured text left empty falls back to the
    // fixed title.
    const bool credit = factuurbedrag.sign() < 0;
    Titel t;
    t.titel = credit ? instellingen.tekstCredit : instellingen.tekstDebet;
    if (t.titel.isEmpty())
        t.titel = credit ? QStringLiteral("Creditfactuur") : QStringLiteral("Factuur");
    t.omschrijving = credit ? instellingen.creditOmschr : instellingen.debetOmschr;
    return t;
}

std::optional<Money> btwPercentage(Money basis, Money percentage)
{
    // No percentage is given for a VAT code without a base.
    if (basis.isZero())
        return std::nullopt;
    return percentage;
}

namespace {

Money opCenten(Money bedrag)
{
    return Exact::of(bedrag).roundToCents(bedrag.refSign());
}

} // namespace

Factuurtotaal factuurtotaal(const Factuurtotalen &opgeslagen, const Factuurkop &kop,
                            const FactuurBTWBerekening &berekening)
{
    Factuurtotaal t;
    t.subtotaal = opgeslagen.valutaSubtotaal;
    t.vrachtkosten = kop.valutaVrachtkosten;
    t.orderkosten = kop.valutaOrderkosten;
    t.kortingPercentage = kop.factuurkortingPercentage;
    t.kortingBedrag = opgeslagen.factuurkortingBedrag;
    t.factuurbedrag = opgeslagen.valutaFactuurbedrag;
    for (std::size_t n = 1; n <= HoogsteBTWKode; ++n) {
        t.btwBasis[n] = opgeslagen.valutaBTWBasis[n];
        t.btwBedrag[n] = opgeslagen.valutaBTWBedrag[n];
        t.btwPercentage[n] = berekening.percentageBTW[n];
    }
    // Freight and order costs include VAT; the VAT part of each is computed from the percentage of
    // its own VAT code.
    const auto btwIn = [&berekening](Money bedrag, int kode) {
        return BTWInBedrag(bedrag, BTWPercentageInBedrag(berekening, kode));
    };
    t.vrachtkostenBTW = btwIn(t.vrachtkosten, berekening.vrachtkostenBTWKode);
    t.orderkostenBTW = btwIn(t.orderkosten, berekening.orderkostenBTWKode);
    return t;
}

Factuurvoet factuurvoet(const Factuurtotaal &t)
{
    Factuurvoet v;
    v.totaal = opCenten(t.factuurbedrag);
    Money rest = v.totaal;
    // Index 0 is skipped, and a code with neither a base nor an amount gets no line.
    for (std::size_t n = 1; n < t.btwBasis.size(); ++n) {
        if (t.btwBasis[n].isZero() && t.btwBedrag[n].isZero())
            continue;
        const Factuurvoet::BTWRegel r{opCenten(t.btwBasis[n]), t.btwPercentage[n], opCenten(t.btwBedrag[n])};
        rest -= r.bedrag;
        v.btw.push_back(r);
    }
    std::vector<Factuurvoet::Regel> overige;
    // The discount enters negated, so subtracting it from the rest raises Netto.
    const Money korting = -opCenten(t.kortingBedrag);
    // A discount line shows when either its percentage or its amount is nonzero.
    if (!t.kortingPercentage.isZero() || !korting.isZero())
        overige.push_back({QStringLiteral("Factuurkorting ") + fmt::formatMoney(QStringLiteral("#0.00"), t.kortingPercentage) +
                               QStringLiteral(" %"),
                           korting});
    for (const auto &[tekst, bedrag] :
         {std::pair{QStringLiteral("Vrachtkosten"), t.vrachtkosten - t.vrachtkostenBTW},
          std::pair{QStringLiteral("Orderkosten"), t.orderkosten - t.orderkostenBTW}})
        if (const Money b = opCenten(bedrag); !b.isZero())
            overige.push_back({tekst, b});
    for (const Factuurvoet::Regel &r : overige)
        rest -= r.bedrag;
    // Netto comes first, then the discount, freight and order cost lines.
    v.regels.push_back({QStringLiteral("Netto"), rest});
    v.regels.insert(v.regels.end(), overige.begin(), overige.end());
    return v;
}

QString regelArtikelnummer(const QString &artikelnummer)
{
    // A line whose article number equals ArtikelTekst shows none.
    return artikelnummer == ArtikelTekst ? QString() : artikelnummer;
}

Money regelAantal(Money aantal, Money stukprijs)
{
    // The quantity is blanked for a line without a price.
    return stukprijs.isZero() ? Money() : aantal;
}

Money regelMaatBerekend(Money maatBerekend)
{
    const Money twee = Money::fromUnits(2);
    // Values strictly between -2 and 2 are blanked.
    return (maatBerekend < twee && -maatBerekend < twee) ? Money() : maatBerekend;
}

DebiteurVelden debiteurVelden(const Debiteur &d)
{
    DebiteurVelden v;
    // Every blank goes, also between the initials: "A. B. C." gives "A.B.C.".
    QString voorletters = d.voorletters;
    voorletters.removeIf([](QChar c) { return c.isSpace(); });
    if (!voorletters.isEmpty())
        v.naam = voorletters + u' ';
    if (!d.voorvoegsels.isEmpty())
        v.naam += d.voorvoegsels + u' ';
    v.naam += d.naam;
    // The name is cut to 40 characters; the invoice name replaces it for naamF only when it is
    // set.
    v.naam = v.naam.left(40);
    v.naamF = d.factuurNaam.isEmpty() ? v.naam : d.factuurNaam;

    // A separate invoice address takes the country of adres1 for f12 and of adres2 for f21. Empty
    // blocks then fall back: f12 to adres1 and then adres2, f21 to adres2 and then adres1.
    if (!d.factuurAdres.isEmpty()) {
        v.f12 = {d.factuurAdres, d.factuurPostcode, d.factuurPlaats, d.adres1.land};
        v.f21 = {d.factuurAdres, d.factuurPostcode, d.factuurPlaats, d.adres2.land};
    }
    if (v.f12.leeg())
        v.f12 = d.adres1;
    if (v.f12.leeg())
        v.f12 = d.adres2;
    if (v.f21.leeg())
        v.f21 = d.adres2;
    if (v.f21.leeg())
        v.f21 = d.adres1;

    // Falls back to postbankrekening when bankrekening is 0; only betaalkode 5 sets the collection
    // text.
    v.bankrekening = d.bankrekening != 0 ? d.bankrekening : d.postbankrekening;
    if (d.betaalkode == 5)
        v.automatischeIncasso = QStringLiteral("*** AUTOMATISCHE INCASSO ***");
    return v;
}

Adres afleverAdres(const Adres &order, const Adres &debiteurAdres1, const Adres &debiteurAdres2)
{
    // Uses the order address first, then the debtor's second address, then the first; the country
    // is left empty.
    const Adres &bron = !order.leeg() ? order : (!debiteurAdres2.leeg() ? debiteurAdres2 : debiteurAdres1);
    return {bron.adres, bron.postcode, bron.plaats, {}};
}

} // namespace orv::factuurvelden
