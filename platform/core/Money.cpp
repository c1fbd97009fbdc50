#include "platform/core/Money.h"

#include <cmath>
#include <limits>
#include <optional>

namespace orv {

Money Money::fromDouble(double value) noexcept
{
    if (std::isnan(value))
        return {};
    // The product is formed in extended precision, so that every value written
    // by toDouble() below 2^52 ten-thousandths reads back unchanged.
    const long double scaled = static_cast<long double>(value) * static_cast<long double>(Scale);
    constexpr long double maxRaw = 9.2e18L;
    if (scaled >= maxRaw)
        return fromRaw(std::numeric_limits<std::int64_t>::max());
    if (scaled <= -maxRaw)
        return fromRaw(std::numeric_limits<std::int64_t>::min());
    return fromRaw(static_cast<std::int64_t>(std::nearbyint(scaled))); // default mode: ties to even
}

double Money::toDouble() const noexcept
{
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

namespace {

using i128 = __int128;

// Denominators stay below this bound so that the cent rules can scale them by
// a few thousand without leaving the 128-bit range.
constexpr i128 MaxDen = static_cast<i128>(1000000000000000000LL) * 1000000000000LL; // 1e30

i128 abs128(i128 v) { return v < 0 ? -v : v; }

i128 gcd128(i128 a, i128 b)
{
    a = abs128(a);
    b = abs128(b);
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

i128 floorDiv(i128 a, i128 b) // b > 0
{
    i128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// Whole cents (or units) as Money, saturating at the ends of the range.
Money moneyFromCount(i128 count, std::int64_t rawPerCount)
{
    const i128 limit = static_cast<i128>(Money::MaxRaw) / rawPerCount;
    if (count > limit)
        return Money::fromRaw(Money::MaxRaw);
    if (count < -limit)
        return Money::fromRaw(Money::MinRaw);
    return Money::fromRaw(static_cast<std::int64_t>(count * rawPerCount));
}

} // namespace

Exact Exact::of(Money m) noexcept
{
    Exact e;
    e.m_num = m.raw();
    e.m_den = Money::Scale;
    return e;
}

Exact Exact::ofInteger(std::int64_t n) noexcept
{
    Exact e;
    e.m_num = n;
    return e;
}

Exact Exact::saturated(int sign) noexcept
{
    Exact e;
    e.m_state = State::Saturated;
    e.m_num = sign;
    return e;
}

Exact Exact::undefined() noexcept
{
    Exact e;
    e.m_state = State::Undefined;
    return e;
}

long double Exact::toLongDouble() const noexcept
{
    if (m_state == State::Undefined)
        return 0;
    if (m_state == State::Saturated)
        return m_num < 0 ? -HUGE_VALL : HUGE_VALL;
    return static_cast<long double>(m_num) / static_cast<long double>(m_den);
}

Exact Exact::approximate(long double v) noexcept
{
    if (std::isnan(v))
        return undefined();
    constexpr long double gridDen = 1e12L;
    const long double scaled = v * gridDen;
    if (std::fabs(scaled) >= 1e36L)
        return saturated(v < 0 ? -1 : 1);
    Exact e;
    e.m_num = static_cast<i128>(scaled);
    e.m_den = static_cast<i128>(1000000000000LL);
    return e;
}

int Exact::sign() const noexcept
{
    if (m_state == State::Undefined)
        return 0;
    return m_num > 0 ? 1 : (m_num < 0 ? -1 : 0);
}

Exact Exact::operator-() const noexcept
{
    Exact e = *this;
    e.m_num = -m_num; // |m_num| < 2^127 always holds: products are overflow-checked
    return e;
}

Exact Exact::operator*(const Exact &o) const noexcept
{
    if (m_state == State::Undefined || o.m_state == State::Undefined)
        return undefined();
    const int s = sign() * o.sign();
    if (s == 0)
        return {};
    if (m_state == State::Saturated || o.m_state == State::Saturated)
        return saturated(s);

    i128 an = m_num, ad = m_den, bn = o.m_num, bd = o.m_den;
    i128 num = 0, den = 0;
    bool overflow = __builtin_mul_overflow(an, bn, &num) || __builtin_mul_overflow(ad, bd, &den)
                    || den > MaxDen;
    if (overflow) {
        // Reduce crosswise and try once more.
        const i128 g1 = gcd128(an, bd);
        an /= g1;
        bd /= g1;
        const i128 g2 = gcd128(bn, ad);
        bn /= g2;
        ad /= g2;
        overflow = __builtin_mul_overflow(an, bn, &num) || __builtin_mul_overflow(ad, bd, &den);
        if (!overflow && den > MaxDen) {
            const i128 g = gcd128(num, den);
            num /= g;
            den /= g;
            overflow = den > MaxDen;
        }
        if (overflow) // far outside any amount: the nearest value on a 1e-12 grid
            return approximate(toLongDouble() * o.toLongDouble());
    }
    Exact e;
    e.m_num = num;
    e.m_den = den;
    return e;
}

Exact Exact::operator/(const Exact &o) const noexcept
{
    if (m_state == State::Undefined || o.m_state == State::Undefined || o.sign() == 0)
        return undefined();
    if (o.m_state == State::Saturated) // a finite or saturated value over a huge one
        return m_state == State::Saturated ? undefined() : Exact{};
    // The reciprocal of o, with a positive denominator.
    Exact r;
    r.m_num = o.m_num < 0 ? -o.m_den : o.m_den;
    r.m_den = abs128(o.m_num);
    if (r.m_den > MaxDen) {
        const i128 g = gcd128(r.m_num, r.m_den);
        r.m_num /= g;
        r.m_den /= g;
    }
    return *this * r;
}

// x × 10^digits as whole + rest / m_den, with |rest| < m_den and rest of the
// sign of x. Returns the final Money instead when there is nothing to compute:
// 0 for an undefined value, the end of the range for a saturated value or one
// beyond the range of Money.
std::optional<Money> Exact::split(int digits, __int128 &whole, __int128 &rest) const noexcept
{
    if (m_state == State::Undefined)
        return Money();
    const Money end = Money::fromRaw(m_num < 0 ? Money::MinRaw : Money::MaxRaw);
    if (m_state == State::Saturated)
        return end;
    i128 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const i128 q0 = m_num / m_den;
    const i128 r0 = m_num % m_den;
    constexpr i128 maxUnits = static_cast<i128>(Money::MaxRaw / Money::Scale) + 1;
    if (q0 > maxUnits || q0 < -maxUnits)
        return end;
    whole = q0 * scale + (r0 * scale) / m_den;
    rest = (r0 * scale) % m_den;
    return std::nullopt;
}

Money Exact::cutToCentsWithNudge(int refSign, int nudgeNum, int nudgeDen) const noexcept
{
    i128 z = 0, r = 0;
    if (const auto edge = split(2, z, r))
        return *edge;

    // x × 100 + nudge = z + g / h.
    constexpr int maxNudge = 1000000;
    nudgeDen = nudgeDen < 1 ? 1 : (nudgeDen > maxNudge ? maxNudge : nudgeDen);
    nudgeNum = nudgeNum < 0 ? 0 : (nudgeNum > maxNudge ? maxNudge : nudgeNum);
    const i128 g = r * nudgeDen + static_cast<i128>(refSign < 0 ? -nudgeNum : nudgeNum) * m_den;
    const i128 h = m_den * nudgeDen;

    // z + g / h = base + f with 0 <= f < 1; truncation toward zero of that sum.
    const i128 fl = floorDiv(g, h);
    const i128 base = z + fl;
    const bool whole = g - fl * h == 0;
    const i128 cents = (base >= 0 || whole) ? base : base + 1;
    return moneyFromCount(cents, Money::Scale / 100);
}

Money Exact::roundToMoney() const noexcept
{
    i128 z = 0, r = 0;
    if (const auto edge = split(4, z, r))
        return *edge;
    const i128 twice = abs128(r) * 2;
    if (twice > m_den || (twice == m_den && (z % 2) != 0))
        z += r < 0 ? -1 : 1;
    return moneyFromCount(z, 1);
}

Money Exact::roundToCents(int refSign) const noexcept { return cutToCentsWithNudge(refSign, 1, 2); }
Money Exact::cutToCents(int refSign) const noexcept { return cutToCentsWithNudge(refSign, 1, 100); }
Money Exact::cutToCentsJournal(int refSign) const noexcept { return cutToCentsWithNudge(refSign, 1, 1000); }
Money Exact::truncToCents() const noexcept { return cutToCentsWithNudge(1, 0, 1); }

Money Exact::truncToUnits() const noexcept
{
    i128 z = 0, r = 0;
    if (const auto edge = split(0, z, r))
        return *edge;
    return moneyFromCount(z, Money::Scale);
}

} // namespace orv
