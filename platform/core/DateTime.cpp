/*
 * Converts between the day-number DateTime and Qt's date types. A date becomes its day count from
 * 30 December 1899, and a time of day becomes the share of MsecsPerDay that has passed. Reading
 * back truncates toward zero for the date and takes the absolute fraction as the time. This undoes
 * the way fromDateTime and combine put a time on a day before day 0.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {
const QDate &epoch()
{
    static const QDate e(1899, 12, 30);
    return e;
}

// Day numbers this large or larger count as unusable: date() gives an invalid date and
// timeFraction() gives 0.
constexpr double MaxDays = 1e9;

bool usable(double days) noexcept { return std::isfinite(days) && std::fabs(days) < MaxDays; }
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
    // 18:00 gives 64800000 / 86400000 = 0.75.
    const double frac = t.msecsSinceStartOfDay() / static_cast<double>(MsecsPerDay);
    const double day = static_cast<double>(epoch().daysTo(dt.date()));
    // Before the epoch the fraction counts away from zero, as the day number does.
    return DateTime(day < 0 ? day - frac : day + frac);
}

DateTime DateTime::fromYmd(int year, int month, int day) noexcept
{
    return fromDate(QDate(year, month, day));
}

DateTime DateTime::fromTime(int hour, int minute, int second, int msec) noexcept
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return {};
    const int ms = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return DateTime(ms / static_cast<double>(MsecsPerDay));
}

DateTime DateTime::combine(DateTime date, DateTime time) noexcept
{
    // Day -1 combined with 06:00 (0.25) gives -1.25, which date() and timeFraction() read back as
    // day -1 and 0.25.
    const double day = date.dateOnly().days();
    const double frac = time.timeFraction();
    return DateTime(day < 0 ? day - frac : day + frac);
}

DateTime DateTime::now() noexcept { return fromDateTime(QDateTime::currentDateTime()); }
DateTime DateTime::today() noexcept { return fromDate(QDate::currentDate()); }

QDate DateTime::date() const noexcept
{
    if (!usable(m_days))
        return {};
    return epoch().addDays(static_cast<qint64>(std::trunc(m_days)));
}

double DateTime::timeFraction() const noexcept
{
    if (!usable(m_days))
        return 0.0;
    return std::fabs(m_days - std::trunc(m_days));
}

DateTime DateTime::dateOnly() const noexcept
{
    return DateTime(std::trunc(m_days));
}

int DateTime::msecsOfDay() const noexcept
{
    const long long ms = std::llround(timeFraction() * MsecsPerDay);
    // A fraction just below 1 can round to 86400000; the clamp keeps it at 86399999 so the QTime
    // stays valid.
    return static_cast<int>(std::clamp<long long>(ms, 0, MsecsPerDay - 1));
}

QDateTime DateTime::toDateTime() const noexcept
{
    const QDate d = date();
    if (!d.isValid())
        return {};
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(msecsOfDay()));
}

} // namespace orv
