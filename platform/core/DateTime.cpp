#include "platform/core/DateTime.h"

#include <cmath>

namespace orv {

namespace {
const QDate &epoch()
{
    static const QDate e(1899, 12, 30);
    return e;
}
} // namespace

DateTime DateTime::fromDate(const QDate &date) noexcept
{
    if (!date.isValid())
        return {};
    return DateTime(static_cast<double>(epoch().daysTo(date)));
}

DateTime DateTime::fromDateTime(const QDateTime &dt) noexcept
{
    if (!dt.isValid())
        return {};
    const QTime t = dt.time();
    const double frac = t.msecsSinceStartOfDay() / 86400000.0;
    const double day = static_cast<double>(epoch().daysTo(dt.date()));
    // Before the epoch the fraction counts away from zero, as the day number does.
    return DateTime(day < 0 ? day - frac : day + frac);
}

DateTime DateTime::fromYmd(int year, int month, int day) noexcept
{
    return fromDate(QDate(year, month, day));
}

DateTime DateTime::now() noexcept { return fromDateTime(QDateTime::currentDateTime()); }
DateTime DateTime::today() noexcept { return fromDate(QDate::currentDate()); }

QDate DateTime::date() const noexcept
{
    return epoch().addDays(static_cast<qint64>(std::trunc(m_days)));
}

double DateTime::timeFraction() const noexcept
{
    return std::fabs(m_days - std::trunc(m_days));
}

DateTime DateTime::dateOnly() const noexcept
{
    return DateTime(std::trunc(m_days));
}

QDateTime DateTime::toDateTime() const noexcept
{
    const qint64 ms = std::llround(timeFraction() * 86400000.0);
    return QDateTime(date(), QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::min<qint64>(ms, 86399999))));
}

} // namespace orv
