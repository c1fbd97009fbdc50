#pragma once
// The invoice calculations as plain functions over plain values: one invoice
// line, adding one amount into the totals of the invoice header, and
// rebuilding those totals from all lines. All arithmetic is fixed-point with
// exact products; no double takes part.
//
// The data-module operations of the same names read the fields of the line,
// the article, the header, the control records and the invoice's debtor into
// these structs, call these functions and write the results back; the article
// lookup and the dataset states stay with them:
//  - BerekenFactuurregel: article not found -> False, nothing written; line
//    not in edit or insert state -> True, nothing written; otherwise write
//    MaatBerekend, Korting (only when kortingBuitenBereik), KortingBedrag,
//    BTWKode and Regeltotaal, and return True.

#include <array>
#include <span>

#include "data/Berekening.h"
#include "platform/core/Money.h"

namespace orv {

// Settings of the invoicing control record and the VAT percentages of the
// shared control record.
struct FactuurInstellingen {
    bool maatberekening = false;        // Maatberekening
    bool artikelenInclusiefBTW = false; // ArtikelenInclusiefBTW: prices include VAT
    int factuurkortingBTWKode = 0;      // FactuurkortingBTWKode
    int vrachtkostenBTWKode = 0;        // VrachtkostenBTWKode
    bool vrachtkostenFactuurkorting = false;
    int orderkostenBTWKode = 0;         // OrderkostenBTWKode
    bool orderkostenFactuurkorting = false;
    // PercentageBTW01 .. PercentageBTW05 at index 1 .. 5 (21 means 21 %); index 0 is unused.
    std::array<Money, HoogsteBTWKode + 1> percentageBTW{};
};

// The fields of an invoice line that its calculation reads.
struct FactuurregelInvoer {
    Money maat1;
    Money maat2;
    Money aantal;
    Money stukprijs;
    Money korting; // percentage; outside -90 .. 90 it is cleared
};

// The fields of the line's article that the calculation reads.
struct FactuurArtikel {
    bool maatberekening = false;
    int btwKode = 0;
};

// What the calculation writes into the line.
struct FactuurregelUitkomst {
    Money maatBerekend;
    bool kortingBuitenBereik = false; // Korting was outside -90 .. 90 and must be written as 0
    Money korting;                    // Korting as it now stands in the line
    Money kortingBedrag;
    int btwKode = 0;
    Money regeltotaal;
    bool buitenBereik = false;        // an amount left the money range: nothing may be written
};

FactuurregelUitkomst BerekenFactuurregel(const FactuurregelInvoer &regel, const FactuurArtikel &artikel,
                                        const FactuurInstellingen &instellingen);

// The totals of the invoice header that the calculations read and write.
struct Factuurtotalen {
    Money valutaSubtotaal;
    std::array<Money, HoogsteBTWKode + 1> valutaBTWBasis{};  // ValutaBTWBasis0 .. 5
    std::array<Money, HoogsteBTWKode + 1> valutaBTWBedrag{}; // ValutaBTWBedrag1 .. 5; index 0 stays 0
    Money valutaFactuurbedrag;
    Money factuurkortingBasis;
    Money factuurkortingBedrag;
    Money gewichtBruto;
    Money gewichtNetto;
    Money valutaOrderkortingTotaal;

    bool operator==(const Factuurtotalen &) const = default;
};

// The header fields that the rebuild only reads.
struct Factuurkop {
    Money factuurkortingPercentage;
    Money valutaVrachtkosten;
    Money valutaOrderkosten;
};

// One amount to add into the header: an invoice line, the freight costs or
// the order costs.
struct Factuurbedrag {
    int btwKode = 0;
    Money bedrag;       // includes VAT when the articles are priced inclusive of VAT
    Money aantal;       // with the per-unit weights gives the weight to add
    Money gewichtBruto; // per unit
    Money gewichtNetto; // per unit
    Money kortingBedrag;
    bool factuurkorting = false; // the amount counts for the invoice discount

    // The call that takes away exactly what adding this amount added.
    Factuurbedrag tegenboeking() const
    {
        Factuurbedrag t = *this;
        t.bedrag = -bedrag;
        t.aantal = -aantal;
        t.kortingBedrag = -kortingBedrag;
        return t;
    }
};

// The VAT held in an amount that includes it at `percentage`, in cents
// (half away from zero).
Money BTWInBedrag(Money bedrag, Money percentage);

// Adds one amount into the totals. btwBerekenen is the BTWBerekenen flag of
// the invoice's debtor: when it is off the amount and the invoice discount fall
// under code 0 and carry no VAT. A VAT code outside 0 .. 5 (of the amount or of
// the invoice discount), or a total beyond the money range, is refused and
// leaves the totals as they were.
Berekeningsresultaat TelFactuurbedragOp(Factuurtotalen &totalen, const FactuurInstellingen &instellingen,
                                        Money factuurkortingPercentage, bool btwBerekenen,
                                        const Factuurbedrag &bedrag);

// Rebuilds the totals from scratch: the freight costs, the order costs and
// then every line in the given order. When any amount is refused the totals
// are left as they were.
Berekeningsresultaat HerberekenFactuurtotalen(Factuurtotalen &totalen, const FactuurInstellingen &instellingen,
                                              const Factuurkop &kop, bool btwBerekenen,
                                              std::span<const Factuurbedrag> regels);

// One amount replaced by another (a cost edit changed): `vorig` taken out and
// `nieuw` added as TelFactuurbedragOp does, both or neither. With
// handmatigeBTW the VAT amounts that `totalen` holds (typed by hand) move by
// the VAT of the change, what the two calls move the computed VAT by, so a
// correction typed by hand stays and the new amount still carries its VAT;
// the invoice amount is the subtotal less the invoice discount plus the VAT
// amounts. Refused as TelFactuurbedragOp, or when an amount leaves the money
// range; the totals are then left as they were.
Berekeningsresultaat VervangFactuurbedrag(Factuurtotalen &totalen, const FactuurInstellingen &instellingen,
                                          Money factuurkortingPercentage, bool btwBerekenen,
                                          const Factuurbedrag &vorig, const Factuurbedrag &nieuw,
                                          bool handmatigeBTW);

// A correction typed by hand per VAT code 1 .. 5: the VAT amount less the
// VAT the calculation gives. Index 0 stays 0.
using BTWCorrectie = std::array<Money, HoogsteBTWKode + 1>;

bool isLeeg(const BTWCorrectie &correctie);

// Computed totals with a correction added to each VAT amount; the invoice
// amount is the subtotal less the invoice discount plus the VAT amounts.
// A negated correction takes it off again. Refused when an amount leaves the
// money range; the totals are then left as they were.
Berekeningsresultaat TelBTWCorrectieOp(Factuurtotalen &totalen, const BTWCorrectie &correctie);
// The correction negated.
BTWCorrectie ZonderBTWCorrectie(const BTWCorrectie &correctie);
// The part of a correction typed by hand that still has its reason on totals
// computed without it (`berekend`): none when the debtor is not charged VAT
// (btwBerekenen) or VAT may not be typed by hand (handmatigToegestaan), and
// none on a code whose basis is 0, so no VAT is charged on nothing.
BTWCorrectie GeldigeBTWCorrectie(const BTWCorrectie &correctie, const Factuurtotalen &berekend, bool btwBerekenen,
                                 bool handmatigToegestaan);

} // namespace orv
