#pragma once
// The two prices of an article in the article lists: the price without and
// with VAT, from one price that includes VAT or not as the invoicing
// control record says. The VAT is rounded to cents, halves away from zero.

#include <QList>

#include "platform/core/Money.h"

namespace orv {

struct PrijzenExclIncl {
    Money exclusief;
    Money inclusief;
};

// The percentage of VAT code kode (1 to 5) among percentages (codes 1 to 5
// in order); 0 for code 0 or less and for a code without a percentage.
Money btwPercentage(int kode, const QList<double> &percentages);

PrijzenExclIncl prijzenExclIncl(Money prijs, Money percentage, bool prijsInclusiefBTW);

} // namespace orv
