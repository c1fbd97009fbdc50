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
// (positive;negative;zero), quoted literal text ("..." or '...'); any other
// character is printed as it stands. Output uses the forced separators.
//
// The value is formatted from its decimal text, not from its binary form: a
// double is read as its 15 significant digits (so 2.675 is 2.675, not
// 2.67499999...), money from its exact ten-thousandths. The digits are then
// rounded half away from zero to the decimals the mask shows.
//
// A negative value takes the negative section without a sign of its own, or,
// when there is none, the positive section with '-' in front of the text. A
// value that shows as zero takes the zero section when there is one, otherwise
// the positive section, never with a sign. An empty mask gives the shortest
// general form ("1234,5", "1E20"; 15 significant digits of a double, every
// digit of money). NaN and infinities give "NAN", "INF", "-INF". Scientific
// masks ("0.00E+00") are not supported: E and + print as they stand.
QString formatFloat(const QString &mask, double value);
QString formatMoney(const QString &mask, Money value);

// The widest text a number mask shows for a value of at most maxDigits
// whole digits (fewer when the mask has fewer), negative, with every decimal
// the mask shows: "##,###,##0.00" with 6 gives "-999.999,99". An empty mask
// counts as "0.00".
QString widestNumberText(const QString &mask, int maxDigits);

// Fixed-point text without grouping: digits, ',' and the given number of
// decimals (0 to 64; none and no ',' for 0), '-' in front of a negative value
// that does not round to zero. Rounded as above.
QString formatFixed(double value, int decimals);
QString formatFixed(Money value, int decimals);

// Date-time masks (letters in either case): d dd ddd dddd (day, names),
// ddddd (short date), dddddd (long date), m mm mmm mmmm (month, names; m or mm
// right after an hour means minutes), yy yyyy, h hh, n nn, s ss, z zzz,
// t (hh:nn), tt (hh:nn:ss), am/pm and a/p (12-hour clock), c (short date and,
// unless it is midnight, the time hh:nn:ss). '/' prints the date separator,
// ':' the time separator; quoted literals; any other character as it stands.
// Day and month names are Dutch. An empty mask means "c". A value whose day
// lies outside the calendar gives an empty text.
QString formatDateTime(const QString &mask, DateTime value);
QString formatDate(DateTime value);     // "dd-mm-yyyy"
QString formatTime(DateTime value);     // "hh:nn:ss"

// Typed text to values; nullopt when the text is not a value of that kind.
// None of these throws, whatever the text.
// Integers: optional blanks, an optional sign and digits, nothing after (a
// trailing blank fails); a value beyond 64 bits fails.
std::optional<std::int64_t> parseInteger(const QString &text);
// How a typed number may be written. Amount: whole units may also end in
// ",-" or ",--" in place of the decimals ("5000,-", "5.000,--", "-12,-"),
// read as ",00"; the dash needs whole units before it and only blanks after
// it, so ",-" and "5,-0" stay refused.
enum class Notation { Plain, Amount };
// An amount's text with a ",-" or ",--" ending written as ",00" ("5.000,-"
// gives "5.000,00"); any other text as it stands.
QString amountAsDecimals(const QString &text);

// Floats: optional blanks, sign, digits with ',' as the decimal separator,
// an optional exponent (E+3, e-2), optional blanks. The whole part may group
// its thousands with '.' or a blank (one kind throughout, groups of three:
// "1.000,50", "1 000"), so "1.5" and "1.00,5" fail. Other digits than 0-9
// fail. A value beyond the double range fails.
std::optional<double> parseFloat(const QString &text, Notation notation = Notation::Plain);
// Money: the same text read exactly as a decimal, never through a double;
// digits beyond the fourth decimal round to the nearest, ties to even (as a
// stored double is read). A value beyond the money range fails.
std::optional<Money> parseMoney(const QString &text, Notation notation = Notation::Plain);
// The same text read exactly as a whole number of units of 10^-decimals
// (decimals 0 to 18): "1.000,5" with 2 gives 100050. A text with more
// decimals than that (other than zeros) fails, as does a value beyond 64 bits.
std::optional<std::int64_t> parseFixed(const QString &text, int decimals, Notation notation = Notation::Plain);
// Dates "d-m-yyyy" in day-month-year order with the date separator '-', one
// or two digits for day and month, blanks allowed around the whole; a year of
// one or two digits lies in the current century, three or four digits are
// taken as they are. Impossible dates (31-02-2026) fail.
std::optional<DateTime> parseDate(const QString &text);
// A date, optionally followed by blanks and a time.
std::optional<DateTime> parseDateTime(const QString &text);
// Times "h:n", "h:n:s" or "h:n:s,zzz" (hours 0-23); the result is day 0 plus
// the time fraction.
std::optional<DateTime> parseTime(const QString &text);

} // namespace orv::fmt
