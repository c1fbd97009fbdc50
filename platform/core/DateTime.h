#pragma once
// Date-time as a day number with a fraction for the time of day: day 0 is
// 30 December 1899, 0.5 is noon. Arithmetic on whole days is plain addition.
// Converted to and from QDate/QDateTime at the edges only.

#include <compare>

#include <QDate>
#include <QDateTime>

namespace orv {

class DateTime {
public:
    constexpr DateTime() noexcept = default;
    constexpr explicit DateTime(double days) noexcept : m_days(days) {}

    static DateTime fromDate(const QDate &date) noexcept;          // invalid date gives 0
    static DateTime fromDateTime(const QDateTime &dt) noexcept;    // local wall-clock time
    static DateTime fromYmd(int year, int month, int day) noexcept;
    static DateTime now() noexcept;
    static DateTime today() noexcept;

    constexpr double days() const noexcept { return m_days; }
    QDate date() const noexcept;           // the whole day (fraction dropped toward the earlier day)
    QDateTime toDateTime() const noexcept; // local wall-clock time
    DateTime dateOnly() const noexcept;    // fraction removed
    double timeFraction() const noexcept;

    constexpr DateTime operator+(double d) const noexcept { return DateTime(m_days + d); }
    constexpr DateTime operator-(double d) const noexcept { return DateTime(m_days - d); }
    constexpr double operator-(DateTime o) const noexcept { return m_days - o.m_days; }
    constexpr auto operator<=>(const DateTime &) const noexcept = default;

private:
    double m_days = 0.0;
};

} // namespace orv
