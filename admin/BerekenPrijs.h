#pragma once
// The new price of the price list update: five steps in a fixed order, each
// only when its parameter is not 0, all in exact integer arithmetic (prices
// in ten-thousandths, factors and rates in hundred-thousandths, products and
// quotients exact until a named rounding):
//
// 1. Currency conversion, only for a price taken from the standard prices
//    and a rate other than 1: price / rate, rounded to cents.
// 2. Multiplication factor: price × factor, rounded to cents.
// 3. Division factor: price / factor, rounded to cents.
// 4. Percentage: the increase price × percentage / 100 cut to whole cents
//    toward zero; raised to the minimum and then lowered to the maximum
//    when those are not 0; added to the price.
// 5. Rounding step: "Naar beneden" takes the multiple of the step toward
//    zero; "Naar boven" first adds the step less 0.0001. An exact multiple
//    stays as it is either way.
//
// Rounding to cents is half away from zero by the sign of the exact value
// (0.53 × 0.5 = 0.265 gives 0.27). A rate of 0 or less converts nothing
// (the run never uses a price list with such a rate).

#include <cstdint>

#include "platform/core/Money.h"

namespace orv {

struct PrijsParameters {
    static constexpr std::int64_t FactorSchaal = 100000;   // five decimals

    enum class Afronden { NaarBoven = 0, NaarBeneden = 1 };

    std::int64_t factorVermenigvuldigen = 0;   // hundred-thousandths: 1.1 is 110000
    std::int64_t factorDelen = 0;
    Money percentage;
    Money minimum;
    Money maximum;
    Money afrondenOp;
    Afronden afronden = Afronden::NaarBoven;
    std::int64_t koers = FactorSchaal;         // the rate of the price list, hundred-thousandths
};

Money BerekenPrijs(bool uitStandaardprijs, Money prijs, const PrijsParameters &parameters);

} // namespace orv
