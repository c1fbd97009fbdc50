#pragma once
// The program's forced regional formats: dates "dd-mm-yyyy" (date separator
// '-'), time separator ':', decimal separator ',' and thousands separator '.'.
// Nothing here consults the system locale.

#include <cstdint>
#include <optional>

#include <QString>

#include "platform/core/DateTime.h"
#include "platform/core/Money.h"

namespace orv::fmt {

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';
inline constexpr QChar DateSeparator = u'-';
inline constexpr QChar TimeSeparator = u':';
inline constexpr const char *ShortDateFormat = "dd-mm-yyyy";

// Number masks as the display formats use them: '0' digit, '#' optional digit,
// '.' decimal point, ',' thousands grouping, up to three sections split by ';'
// (positive;negative;zero), quoted literal text. Output uses the forced separators.
QString formatFloat(const QString &mask, double value);
QString formatMoney(const QString &mask, Money value);

// Date-time masks: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm,
// '/' prints the date separator, ':' the time separator, quoted literals.
// Day and month names are Dutch.
QString formatDateTime(const QString &mask, DateTime value);
QString formatDate(DateTime value);     // "dd-mm-yyyy"
QString formatTime(DateTime value);     // "hh:nn:ss"

// Typed text to values; nullopt when the text is not a value of that kind.
// Integers: optional blanks before a sign and digits, nothing after.
std::optional<std::int64_t> parseInteger(const QString &text);
// Floats: ',' is the decimal separator; an exponent is allowed; no grouping.
std::optional<double> parseFloat(const QString &text);
std::optional<Money> parseMoney(const QString &text);
// Dates in day-month-year order with the date separator; a two-digit year
// lies in the window of the current century; an optional time may follow.
std::optional<DateTime> parseDate(const QString &text);
std::optional<DateTime> parseDateTime(const QString &text);
std::optional<DateTime> parseTime(const QString &text);

} // namespace orv::fmt
