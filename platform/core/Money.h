#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths (four decimals).
// Amounts, prices, quantities, sizes, percentages and weights are stored as
// doubles in the database and computed in this type.
//
// Products and quotients never go through a double: Money × Money gives an
// Exact, a rational held in 128-bit integers, and an Exact only becomes Money
// again through one of the named cent rules below.

#include <compare>
#include <cstdint>
#include <optional>

namespace orv {

class Exact;

class Money {
public:
    static constexpr std::int64_t Scale = 10000;
    static constexpr std::int64_t MaxRaw = INT64_MAX;
    static constexpr std::int64_t MinRaw = INT64_MIN;

    constexpr Money() noexcept = default;
    static constexpr Money fromRaw(std::int64_t raw) noexcept { Money m; m.m_raw = raw; return m; }
    // Whole units; saturates beyond the range.
    static constexpr Money fromUnits(std::int64_t units) noexcept
    {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(units, Scale, &raw))
            return fromRaw(units < 0 ? MinRaw : MaxRaw);
        return fromRaw(raw);
    }
    // Reads a stored double: value × 10000 rounded to the nearest integer, ties to even.
    // NaN reads as 0; values beyond the range saturate.
    static Money fromDouble(double value) noexcept;

    constexpr std::int64_t raw() const noexcept { return m_raw; }
    // Writes back: raw / 10000.
    double toDouble() const noexcept;

    constexpr bool isZero() const noexcept { return m_raw == 0; }
    constexpr int sign() const noexcept { return m_raw > 0 ? 1 : (m_raw < 0 ? -1 : 0); }
    // The sign used by the cent rules: zero counts as positive.
    constexpr int refSign() const noexcept { return m_raw < 0 ? -1 : 1; }

    // Sums and differences saturate at the ends of the range instead of wrapping.
    constexpr Money operator-() const noexcept { return fromRaw(m_raw == MinRaw ? MaxRaw : -m_raw); }
    constexpr Money operator+(Money o) const noexcept
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r))
            return fromRaw(o.m_raw < 0 ? MinRaw : MaxRaw);
        return fromRaw(r);
    }
    constexpr Money operator-(Money o) const noexcept
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
            return fromRaw(o.m_raw > 0 ? MinRaw : MaxRaw);
        return fromRaw(r);
    }
    constexpr Money &operator+=(Money o) noexcept { return *this = *this + o; }
    constexpr Money &operator-=(Money o) noexcept { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const noexcept = default;

private:
    std::int64_t m_raw = 0;
};

// An exact rational value num / den (den > 0) in 128-bit integers, formed from
// products and quotients of Money values and integers. Where the exact value no
// longer fits (far beyond any amount the program handles) it falls back to the
// nearest value on a grid of 1e-12, or, beyond ±1e24, to a saturated value of
// the right sign; a division by zero gives an undefined value that converts
// to 0. Nothing here is undefined behaviour.
class Exact {
public:
    constexpr Exact() noexcept = default;
    static Exact of(Money m) noexcept;
    static Exact ofInteger(std::int64_t n) noexcept;

    Exact operator*(const Exact &o) const noexcept;
    Exact operator/(const Exact &o) const noexcept;
    Exact operator*(Money m) const noexcept { return *this * of(m); }
    Exact operator/(Money m) const noexcept { return *this / of(m); }
    Exact operator*(std::int64_t n) const noexcept { return *this * ofInteger(n); }
    Exact operator/(std::int64_t n) const noexcept { return *this / ofInteger(n); }
    Exact operator-() const noexcept;

    int sign() const noexcept;
    // The sign used by the cent rules: zero counts as positive.
    int refSign() const noexcept { return sign() < 0 ? -1 : 1; }
    bool isSaturated() const noexcept { return m_state == State::Saturated; }
    bool isUndefined() const noexcept { return m_state == State::Undefined; }

    // Round to cents: x × 100, + 0.5 when refSign ≥ 0 and − 0.5 when it is
    // negative, truncate, / 100. With the value's own sign this is half away
    // from zero.
    Money roundToCents(int refSign) const noexcept;
    // Cut to cents: x × 100, + 0.01 when refSign ≥ 0 and − 0.01 when negative,
    // truncate, / 100.
    Money cutToCents(int refSign) const noexcept;
    // The journal's cut: the same with a nudge of 0.001 (a thousandth of a cent).
    Money cutToCentsJournal(int refSign) const noexcept;
    // The general form of the three rules above: x × 100, plus a nudge of
    // nudgeNum / nudgeDen cent toward refSign's side (zero counts as positive),
    // truncate, / 100. Both nudge terms are limited to 0 .. 1,000,000 and
    // nudgeDen to at least 1.
    Money cutToCentsWithNudge(int refSign, int nudgeNum, int nudgeDen) const noexcept;
    // Int(x × 100) / 100: truncation toward zero to cents, no nudge.
    Money truncToCents() const noexcept;
    // Int(x): truncation toward zero to whole units.
    Money truncToUnits() const noexcept;
    // The nearest ten-thousandth, ties to even (as a stored double is read).
    Money roundToMoney() const noexcept;

private:
    enum class State : unsigned char { Finite, Saturated, Undefined };
    static Exact saturated(int sign) noexcept;
    static Exact undefined() noexcept;
    // Fallback for values beyond the exact range.
    static Exact approximate(long double v) noexcept;
    long double toLongDouble() const noexcept;
    std::optional<Money> split(int digits, __int128 &whole, __int128 &rest) const noexcept;

    __int128 m_num = 0;
    __int128 m_den = 1;
    State m_state = State::Finite;
};

inline Exact operator*(Money a, Money b) noexcept { return Exact::of(a) * b; }
inline Exact operator/(Money a, Money b) noexcept { return Exact::of(a) / b; }
inline Exact operator*(Money a, std::int64_t n) noexcept { return Exact::of(a) * n; }
inline Exact operator/(Money a, std::int64_t n) noexcept { return Exact::of(a) / n; }

} // namespace orv
