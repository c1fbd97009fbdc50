#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths (four decimals).
// Amounts, prices, quantities, sizes, percentages and weights are stored as
// doubles in the database and computed in this type.

#include <compare>
#include <cstdint>

namespace orv {

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() noexcept = default;
    static constexpr Money fromRaw(std::int64_t raw) noexcept { Money m; m.m_raw = raw; return m; }
    static constexpr Money fromUnits(std::int64_t units) noexcept { return fromRaw(units * Scale); }
    // Reads a stored double: value × 10000 rounded to the nearest integer, ties to even.
    // NaN reads as 0; values beyond the range saturate.
    static Money fromDouble(double value) noexcept;

    constexpr std::int64_t raw() const noexcept { return m_raw; }
    // Writes back: raw / 10000.
    double toDouble() const noexcept;

    constexpr bool isZero() const noexcept { return m_raw == 0; }
    constexpr int sign() const noexcept { return m_raw > 0 ? 1 : (m_raw < 0 ? -1 : 0); }

    constexpr Money operator-() const noexcept { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const noexcept { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const noexcept { return fromRaw(m_raw - o.m_raw); }
    constexpr Money &operator+=(Money o) noexcept { m_raw += o.m_raw; return *this; }
    constexpr Money &operator-=(Money o) noexcept { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Money &) const noexcept = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace orv
