#include "platform/core/Money.h"

#include <cmath>
#include <limits>

namespace orv {

Money Money::fromDouble(double value) noexcept
{
    if (std::isnan(value))
        return {};
    const double scaled = value * static_cast<double>(Scale);
    constexpr double maxRaw = 9.2e18;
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

} // namespace orv
