#pragma once
// Shared pieces of the invoice and order calculations: the range of VAT codes,
// the outcome of a calculation that can refuse its input, and the size of a
// line from its two measurements.

#include <utility>

#include <QString>

#include "platform/core/Money.h"

namespace orv {

// VAT codes run from 0 (no VAT) to 5; codes 1 to 5 take their percentage
// from PercentageBTW01 .. PercentageBTW05 of the shared control record.
inline constexpr int HoogsteBTWKode = 5;
constexpr bool isGeldigeBTWKode(int code) noexcept { return code >= 0 && code <= HoogsteBTWKode; }

// The outcome of a calculation that can refuse its input. A refused
// calculation changes nothing and carries a message for the user.
class [[nodiscard]] Berekeningsresultaat {
public:
    static Berekeningsresultaat gelukt() { return {}; }
    static Berekeningsresultaat geweigerd(QString melding)
    {
        Berekeningsresultaat r;
        r.m_melding = std::move(melding);
        return r;
    }
    static Berekeningsresultaat ongeldigeBTWKode(int code);
    // An amount left the range of the money type.
    static Berekeningsresultaat buitenBereik();

    bool isGelukt() const noexcept { return m_melding.isEmpty(); }
    explicit operator bool() const noexcept { return isGelukt(); }
    const QString &melding() const noexcept { return m_melding; }

private:
    QString m_melding;
};

// An amount that left the range of the money type: sums and products stop at
// its ends instead of wrapping, so an end is taken as such an amount. The
// calculations refuse it instead of carrying on with it.
constexpr bool isBuitenBereik(Money m) noexcept
{
    return m.raw() == Money::MaxRaw || m.raw() == Money::MinRaw;
}

// MaatBerekend of a line whose size calculation is on (both the invoicing
// control record and the article ask for it):
//  - Maat1 exactly 314.00: Int(Maat1 × Maat2) / 100, i.e. 3.14 × Maat2 cut to cents;
//  - Maat1 below 10.00:     Int(Maat1 × Maat2 × 100) / 100;
//  - otherwise:             (Maat1 + Maat2) × 2, the perimeter.
// With the size calculation off MaatBerekend is 1.
Money BerekenMaat(bool maatberekening, Money maat1, Money maat2);

// The size factor of a line amount: Int(MaatBerekend) / 100, so 240 gives 2.40
// and 1.57 gives 0.01.
Exact Maatfactor(Money maatBerekend);

// A line discount percentage below -90 or above 90 gives no discount.
inline bool isKortingBuitenBereik(Money korting) noexcept
{
    return korting < -Money::fromUnits(90) || korting > Money::fromUnits(90);
}

// The discount of a line amount: cut to cents of bedrag × korting / 100. It
// takes the sign of its own product as reference, so that a surcharge
// (negative korting) is cut toward its own sign like any other discount.
Money BerekenRegelkorting(Money bedrag, Money korting);

} // namespace orv
