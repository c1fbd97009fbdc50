#pragma once
// The order calculations as plain functions over plain values: the size of an
// order line, adding one order line into the totals of the order header, and
// rebuilding those totals from all lines. No order-line amount is stored; it
// exists only inside the totals. All arithmetic is fixed-point with exact
// products.
//
// The data-module operations of the same names read the fields into these
// values and write the results back; BerekenMaatOrderregel there returns False
// when the article is not found and writes MaatBerekend only when the line is
// in edit or insert state.

#include <optional>
#include <span>

#include "data/Berekening.h"
#include "platform/core/Money.h"

namespace orv {

// MaatBerekend of an order line; the size calculation is on when both the
// invoicing control record and the article ask for it.
Money BerekenMaatOrderregel(Money maat1, Money maat2, bool maatberekeningControle, bool maatberekeningArtikel);

// The totals of the order header.
struct Ordertotalen {
    std::optional<Money> ordertotaal; // an empty Ordertotaal stays empty when a line is added
    Money gewichtBruto;               // the other three read an empty field as 0
    Money gewichtNetto;
    Money orderkortingTotaal;

    bool operator==(const Ordertotalen &) const = default;
};

// The fields of one order line that its contribution to the totals needs.
struct Orderregel {
    Money aantal;
    Money aantalBackorder;
    Money prijs;
    Money korting;      // percentage; outside -90 .. 90 it counts as 0 (the line keeps it)
    Money maatBerekend;
    Money gewichtBruto; // per unit
    Money gewichtNetto; // per unit

    // The call that takes away exactly what adding this line added.
    Orderregel tegenboeking() const
    {
        Orderregel t = *this;
        t.aantal = -aantal;
        t.aantalBackorder = -aantalBackorder;
        return t;
    }
};

// Adds one line into the totals; an amount beyond the money range refuses it
// and leaves the totals as they were.
Berekeningsresultaat TelOrderregelOp(Ordertotalen &totalen, const Orderregel &regel);

// Rebuilds the totals from all lines of the order, whatever their status;
// a refused line leaves the totals as they were.
Berekeningsresultaat HerberekenOrdertotalen(Ordertotalen &totalen, std::span<const Orderregel> regels);

} // namespace orv
