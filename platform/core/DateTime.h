#pragma once
// Date-time as a day number with a fraction for the time of day: day 0 is
// 30 December 1899, 0.5 is noon. Arithmetic on whole days is plain addition.
// Converted to and from QDate/QDateTime at the edges only.
//
// Before day 0 the day number counts down while the fraction still counts
// the time of day: -1.25 is 29 December 1899 at 06:00. The date is the day
// number truncated toward zero and the time is the absolute fraction, so
// whole-day arithmetic on such values is only exact for whole days.

#include <compare>

#include <QDate>
#include <QDateTime>

namespace orv {

class DateTime {
public:
    static constexpr int MsecsPerDay = 86400000;

    constexpr DateTime() noexcept = default;
    constexpr explicit DateTime(double days) noexcept : m_days(days) {}

    static DateTime fromDate(const QDate &date) noexcept;          // invalid date gives 0
    static DateTime fromDateTime(const QDateTime &dt) noexcept;    // local wall-clock time
    static DateTime fromYmd(int year, int month, int day) noexcept;
    // The time of day alone (day 0); values out of range give 0.
    static DateTime fromTime(int hour, int minute, int second, int msec = 0) noexcept;
    // A day with a time of day (the fraction of `time` is used, also before day 0).
    static DateTime combine(DateTime date, DateTime time) noexcept;
    static DateTime now() noexcept;
    static DateTime today() noexcept;

    constexpr double days() const noexcept { return m_days; }
    // The day, the day number truncated toward zero. Invalid for a day number that
    // is not finite or lies far outside any calendar (more than a billion days).
    QDate date() const noexcept;
    QDateTime toDateTime() const noexcept; // local wall-clock time
    DateTime dateOnly() const noexcept;    // fraction removed
    double timeFraction() const noexcept;  // 0 <= f < 1
    // Milliseconds since midnight, rounded to the nearest millisecond, at most 23:59:59.999.
    int msecsOfDay() const noexcept;

    constexpr DateTime operator+(double d) const noexcept { return DateTime(m_days + d); }
    constexpr DateTime operator-(double d) const noexcept { return DateTime(m_days - d); }
    constexpr double operator-(DateTime o) const noexcept { return m_days - o.m_days; }
    constexpr auto operator<=>(const DateTime &) const noexcept = default;

private:
    double m_days = 0.0;
};

} // namespace orv
