/*
 * Formats and parses the numbers, amounts and dates the forms show and take. Every number first
 * becomes a Decimal, a digit string with the position of its decimal point: a double through its
 * 15 significant digits, a Money through its raw value in ten-thousandths, and typed text through
 * Scanner and scanNumber. That Decimal is rounded on its digits and then written through a
 * NumberMask parsed from one section of the mask, or in the shortest general form when the mask is
 * empty. DateTimeWriter writes date-time masks run of letters by run of letters, with Dutch day
 * and month names. Parsing must consume the whole text or it fails, and integer, money and
 * fixed-point results are built from the digit strings, not from a double.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace orv::fmt {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a value: value = 0.d1d2d3... x 10^intLen, sign apart.
// `digits` holds no leading zeros; an empty string is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 123.45 is the digits 12345 with intLen 3; 0.005 is the digit 5 with intLen -2.
    int intLen = 0;

    // This is also true for an empty string and for zeros not yet normalised.
    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }

    // Stripping leading zeros moves the point: the digits 00120 with intLen 5 become 12 with
    // intLen 3, and the trailing zero goes too. Zero becomes empty digits with intLen 0.
    void normalise()
    {
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            intLen = 0;
            return;
        }
        digits.erase(0, first);
        intLen -= static_cast<int>(first);
        const auto last = digits.find_last_not_of('0');
        digits.erase(last + 1);
    }

    // The digits before the decimal point ("" when there are none).
    std::string integerDigits() const
    {
        if (intLen <= 0)
            return {};
        // Missing places are zeros: the digits 12 with intLen 4 give 1200.
        std::string s = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(intLen)));
        s.resize(static_cast<std::size_t>(intLen), '0');
        return s;
    }

    // The first `count` digits after the decimal point.
    std::string fractionDigits(int count) const
    {
        std::string s;
        s.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            // Places before the first digit or after the last are zeros: the digit 5 with intLen
            // -2 and count 3 gives 005.
            const long long pos = static_cast<long long>(intLen) + i;
            s += (pos < 0 || pos >= static_cast<long long>(digits.size())) ? '0' : digits[static_cast<std::size_t>(pos)];
        }
        return s;
    }
};

enum class Rounding { HalfAwayFromZero, HalfToEven };

// Rounds to `decimals` digits after the point.
void roundDecimal(Decimal &d, int decimals, Rounding mode)
{
    d.normalise();
    if (d.digits.empty())
        return;
    // keep is the number of digits that stay: 2.345 to two decimals has the digits 2345 and intLen
    // 1, so keep is 3 and the digit 5 decides.
    const long long keep = static_cast<long long>(d.intLen) + decimals;
    // There are already no more digits than asked for, so nothing changes.
    if (keep >= static_cast<long long>(d.digits.size()))
        return;
    // The whole value lies below the digit that decides, so it rounds to zero: 0.0004 to two
    // decimals has intLen -3 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.intLen = 0;
        return;
    }
    const auto k = static_cast<std::size_t>(keep);
    const char first = d.digits[k];
    bool up = first > '5';
    // An exact half goes up away from zero, so 2.345 gives 2.35; to even it gives 2.34, since 4 is
    // even. Any nonzero digit after the 5 makes it more than half, and it goes up.
    if (first == '5') {
        const bool exactHalf = d.digits.find_first_not_of('0', k + 1) == std::string::npos;
        if (mode == Rounding::HalfAwayFromZero || !exactHalf)
            up = true;
        else
            up = k > 0 && ((d.digits[k - 1] - '0') % 2 == 1); // tie: to even (0 counts as even)
    }
    d.digits.resize(k);
    if (up) {
        std::size_t i = k;
        // The carry runs through nines: 1.995 to two decimals gives 199 plus one, which is 200,
        // normalised to 2.
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        // With nothing but nines, or nothing kept, a new leading 1 is inserted: 9.995 gives 10
        // with intLen 2, and 0.005 to two decimals keeps no digit and becomes 0.01.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.intLen;
        } else {
            ++d.digits[i - 1];
        }
    }
    d.normalise();
}

// A double as it was meant: its 15 significant decimal digits.
Decimal decimalOf(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    std::array<char, 64> buf{};
    // Fourteen digits after the point in scientific form make 15 significant digits: 0.1 gives
    // 1.00000000000000e-01, not the longer digits of its binary value.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific, 14);
    const std::string text(buf.data(), res.ptr);
    const auto e = text.find('e');
    // A failed conversion gives zero.
    if (res.ec != std::errc() || e == std::string::npos)
        return {};
    // The leading digit and the digits after the point are kept, with intLen one more than the
    // exponent: e-01 gives intLen 0, so 0.1.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.intLen = std::atoi(text.c_str() + e + 1) + 1;
    d.normalise();
    return d;
}

Decimal decimalOf(Money value)
{
    Decimal d;
    const std::int64_t raw = value.raw();
    d.negative = raw < 0;
    // The magnitude is taken in unsigned arithmetic, so negating the smallest int64 does not
    // overflow.
    const std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    d.digits = std::to_string(mag);
    // The raw value counts ten-thousandths: raw 12345 gives the digits 12345 with intLen 1, so
    // 1.2345.
    d.intLen = static_cast<int>(d.digits.size()) - 4;
    d.normalise();
    return d;
}

QString latin(const std::string &s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// ---------------------------------------------------------------------------
// Number masks.

// Splits a mask into its sections at ';' outside quoted text.
QStringList splitSections(const QString &mask)
{
    // Quote characters stay in the section text for parseNumberMask, and a ';' inside quotes does
    // not split: 0.00;-0.00;'zero' gives three sections.
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct NumberMask {
    enum class Kind { IntDigit, Point, FracDigit, Literal };
    struct Token {
        Kind kind;
        QString text; // literal text
    };
    std::vector<Token> tokens;
    // intPlaceholders counts '0' and '#' before the point, and minInt counts those from the first
    // '0' on. fracPlaceholders counts those after the point, and minFrac reaches to the last '0'
    // among them. For #,##0.0# these are 4, 1, 2 and 1, with grouping set.
    int intPlaceholders = 0;
    int minInt = 0;
    int fracPlaceholders = 0;
    int minFrac = 0;
    bool grouping = false;
    bool hasPoint = false;
};

NumberMask parseNumberMask(const QString &section)
{
    NumberMask m;
    bool seenZero = false;
    // Literal characters next to each other form one token.
    const auto literal = [&m](const QString &text) {
        if (!m.tokens.empty() && m.tokens.back().kind == NumberMask::Kind::Literal)
            m.tokens.back().text += text;
        else
            m.tokens.push_back({NumberMask::Kind::Literal, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype end = section.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (m.hasPoint) {
                ++m.fracPlaceholders;
                if (c == u'0')
                    m.minFrac = m.fracPlaceholders;
                m.tokens.push_back({NumberMask::Kind::FracDigit, {}});
            } else {
                ++m.intPlaceholders;
                if (c == u'0')
                    seenZero = true;
                if (seenZero)
                    ++m.minInt;
                m.tokens.push_back({NumberMask::Kind::IntDigit, {}});
            }
        } else if (c == u'.') {
            // A second point is dropped.
            if (!m.hasPoint) {
                m.hasPoint = true;
                m.tokens.push_back({NumberMask::Kind::Point, {}});
            }
        } else if (c == u',') {
            // A comma anywhere before the point turns on grouping; after the point it is dropped.
            if (!m.hasPoint)
                m.grouping = true;
        } else {
            literal(QString(c));
        }
    }
    return m;
}

// Writes an already rounded value (sign apart) through a mask.
QString renderNumber(const NumberMask &m, const Decimal &value)
{
    std::string intDigits = value.integerDigits();
    // Zeros go in front up to minInt: 0.5 through 0.00 has no integer digits and gets 0.
    if (static_cast<int>(intDigits.size()) < m.minInt)
        intDigits.insert(0, static_cast<std::size_t>(m.minInt) - intDigits.size(), '0');
    std::string frac = value.fractionDigits(m.fracPlaceholders);
    // Optional decimals lose trailing zeros: 1.5 through 0.0# has the decimals 50, cut to 5 since
    // minFrac is 1.
    while (static_cast<int>(frac.size()) > m.minFrac && frac.back() == '0')
        frac.pop_back();

    const int len = static_cast<int>(intDigits.size());
    QString out;
    const auto emitDigit = [&](int index) {
        out += QLatin1Char(intDigits[static_cast<std::size_t>(index)]);
        const int fromRight = len - 1 - index;
        // A separator follows every digit that has a multiple of three digits after it: 1234567
        // gets one after the 1 and one after the 4.
        if (m.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += ThousandSeparator;
    };
    const auto emitAllIntegerDigits = [&] {
        for (int i = 0; i < len; ++i)
            emitDigit(i);
    };

    // With more digits than placeholders, the first placeholder writes the extra ones: 1234
    // through 0 has offset 3, so that one placeholder writes all four digits. With fewer digits,
    // leading placeholders whose index falls below zero write nothing.
    const int offset = len - m.intPlaceholders; // digits more than placeholders go to the first one
    int intIndex = 0;
    int fracIndex = 0;
    for (const auto &t : m.tokens) {
        switch (t.kind) {
        case NumberMask::Kind::IntDigit: {
            const int last = intIndex + offset;
            const int first = intIndex == 0 ? 0 : last;
            for (int i = std::max(first, 0); i <= last; ++i)
                emitDigit(i);
            ++intIndex;
            break;
        }
        case NumberMask::Kind::Point:
            // A mask with no integer placeholders writes the integer digits at the point.
            if (m.intPlaceholders == 0)
                emitAllIntegerDigits();
            // The separator appears only when decimals remain: 3 through #.## is just 3.
            if (!frac.empty())
                out += DecimalSeparator;
            break;
        case NumberMask::Kind::FracDigit:
            if (fracIndex < static_cast<int>(frac.size()))
                out += QLatin1Char(frac[static_cast<std::size_t>(fracIndex)]);
            ++fracIndex;
            break;
        case NumberMask::Kind::Literal:
            out += t.text;
            break;
        }
    }
    return out;
}

// The shortest general form of a value, to at most `significant` digits.
QString generalFormat(Decimal d, int significant)
{
    d.normalise();
    // significant - intLen decimals keep `significant` digits: with 15 significant digits and
    // intLen 3, the value is rounded to 12 decimals.
    if (static_cast<int>(d.digits.size()) > significant)
        roundDecimal(d, significant - d.intLen, Rounding::HalfAwayFromZero);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // The exponent form is used beyond 15 integer digits or below 0.0001. 0.00001 is the digit 1
    // with intLen -4 and gives 1E-5; 0.0001 has intLen -3 and stays plain.
    if (d.intLen > 15 || d.intLen < -3) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += DecimalSeparator + latin(d.digits.substr(1));
        out += u'E' + QString::number(d.intLen - 1);
        return out;
    }
    const std::string intDigits = d.integerDigits();
    // Values below 1 get a leading 0.
    out += intDigits.empty() ? QStringLiteral("0") : latin(intDigits);
    const int fracCount = static_cast<int>(d.digits.size()) - d.intLen;
    if (fracCount > 0)
        out += DecimalSeparator + latin(d.fractionDigits(fracCount));
    return out;
}

QString formatDecimal(const QString &mask, Decimal value, int significant)
{
    if (mask.isEmpty())
        return generalFormat(std::move(value), significant);

    const QStringList sections = splitSections(mask);
    const QString &positive = sections[0];
    // An empty negative or zero section counts as absent.
    const bool hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZero = sections.size() > 2 && !sections[2].isEmpty();

    value.normalise();
    // A negative zero is not negative.
    const bool negative = value.negative && !value.isZero();
    const QString &chosen = (negative && hasNegative) ? sections[1] : positive;
    NumberMask m = parseNumberMask(chosen);
    // Rounding comes before the zero test, so -0.004 through 0.00;(0.00) rounds to zero and is
    // written by the zero or positive section, with no sign.
    roundDecimal(value, m.fracPlaceholders, Rounding::HalfAwayFromZero);

    if (value.isZero()) {
        const NumberMask zeroMask = parseNumberMask(hasZero ? sections[2] : positive);
        // Zero is written as an unsigned empty Decimal, so the section's zeros and literals alone
        // make the text.
        return renderNumber(zeroMask, Decimal{});
    }
    const QString text = renderNumber(m, value);
    // Without a negative section, a minus goes in front of the positive form.
    return (negative && !hasNegative) ? QStringLiteral("-") + text : text;
}

QString fixedMask(int decimals)
{
    // fixedMask(2) is 0.00; fixedMask(0), or any value below it, is 0; more than 64 decimals count
    // as 64.
    decimals = std::clamp(decimals, 0, 64);
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

// ---------------------------------------------------------------------------
// Date-time masks.

const char *const ShortDayNames[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
// Both day tables start at Monday and are indexed by dayOfWeek() - 1.
const char *const LongDayNames[] = {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"};
const char *const ShortMonthNames[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
const char *const LongMonthNames[] = {"januari", "februari", "maart", "april", "mei", "juni",
                                      "juli", "augustus", "september", "oktober", "november", "december"};

const char *const LongDateFormat = "d mmmm yyyy";
const char *const ShortTimeFormat = "hh:nn";
const char *const LongTimeFormat = "hh:nn:ss";

// pad(5, 2) is 05; a number longer than the width stays whole.
QString pad(long long n, int width) { return QString::number(n).rightJustified(width, u'0'); }

bool startsWithNoCase(const QString &mask, qsizetype pos, QLatin1StringView what)
{
    return mask.mid(pos, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

class DateTimeWriter {
public:
    DateTimeWriter(const QDate &date, int msecs) : m_date(date), m_msecs(msecs) {}

    QString write(const QString &mask, int depth = 0)
    {
        // Any am/pm or a/p in the mask, in either case, makes every hour in it twelve-hour; this
        // is set again on each call to write.
        m_twelveHour = mask.contains(QLatin1StringView("am/pm"), Qt::CaseInsensitive)
            || mask.contains(QLatin1StringView("a/p"), Qt::CaseInsensitive);
        QString out;
        bool afterHour = false;
        for (qsizetype i = 0; i < mask.size();) {
            const QChar c = mask[i];
            const char lc = static_cast<char>(c.toLower().toLatin1());
            const auto run = [&] {
                // The length of the run of this letter in either case: Dd counts 2.
                qsizetype n = 1;
                while (i + n < mask.size() && mask[i + n].toLower() == c.toLower())
                    ++n;
                return static_cast<int>(n);
            };
            if (c == u'"' || c == u'\'') {
                const qsizetype end = mask.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? mask.size() : end;
                out += mask.mid(i + 1, stop - i - 1);
                // The closing quote is skipped too; an unclosed one takes the rest of the mask.
                i = stop + 1;
                continue;
            }
            switch (lc) {
            case 'c': {
                out += nested(QString::fromLatin1(ShortDateFormat), depth);
                // The time follows the date only when it is not exactly midnight.
                if (m_msecs != 0)
                    out += u' ' + nested(QString::fromLatin1(LongTimeFormat), depth);
                i += 1;
                afterHour = false;
                break;
            }
            case 'd': {
                // A run is taken at most six letters at a time; the rest starts a new run.
                const int n = std::min(run(), 6);
                const int dow = m_date.dayOfWeek() - 1;
                switch (n) {
                case 1: out += QString::number(m_date.day()); break;
                case 2: out += pad(m_date.day(), 2); break;
                case 3: out += QLatin1StringView(ShortDayNames[dow]); break;
                case 4: out += QLatin1StringView(LongDayNames[dow]); break;
                case 5: out += nested(QString::fromLatin1(ShortDateFormat), depth); break;
                default: out += nested(QString::fromLatin1(LongDateFormat), depth); break;
                }
                i += n;
                afterHour = false;
                break;
            }
            case 'm': {
                const int n = std::min(run(), 4);
                // One or two m right after an hour, with only separators or literals between, are
                // minutes: hh:mm gives minutes, while dd/mm gives the month.
                if (afterHour && n <= 2) {
                    const int minute = m_msecs / 60000 % 60;
                    out += n == 1 ? QString::number(minute) : pad(minute, 2);
                } else {
                    const int month = m_date.month();
                    switch (n) {
                    case 1: out += QString::number(month); break;
                    case 2: out += pad(month, 2); break;
                    case 3: out += QLatin1StringView(ShortMonthNames[month - 1]); break;
                    default: out += QLatin1StringView(LongMonthNames[month - 1]); break;
                    }
                }
                i += n;
                afterHour = false;
                break;
            }
            case 'y': {
                const int n = run();
                const int year = m_date.year();
                // yy gives the last two digits, kept from 00 to 99 also for negative years. Three
                // or more y give four digits, with a minus before a negative year: year 7 gives 07
                // and 0007.
                out += n <= 2 ? pad(((year % 100) + 100) % 100, 2) : (year < 0 ? u'-' + pad(-year, 4) : pad(year, 4));
                i += n;
                afterHour = false;
                break;
            }
            case 'h': {
                const int n = std::min(run(), 2);
                int hour = m_msecs / 3600000;
                // In twelve-hour form, 0 becomes 12 and 13 becomes 1.
                if (m_twelveHour) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += n == 1 ? QString::number(hour) : pad(hour, 2);
                i += n;
                afterHour = true;
                break;
            }
            case 'n':
            case 's': {
                const int n = std::min(run(), 2);
                const int v = lc == 'n' ? m_msecs / 60000 % 60 : m_msecs / 1000 % 60;
                out += n == 1 ? QString::number(v) : pad(v, 2);
                i += n;
                afterHour = false;
                break;
            }
            case 'z': {
                // Three or more z take three letters and pad to three digits; otherwise one letter
                // gives the bare milliseconds.
                const int n = run() >= 3 ? 3 : 1;
                out += n == 1 ? QString::number(m_msecs % 1000) : pad(m_msecs % 1000, 3);
                i += n;
                afterHour = false;
                break;
            }
            case 't': {
                const int n = std::min(run(), 2);
                out += nested(QString::fromLatin1(n == 1 ? ShortTimeFormat : LongTimeFormat), depth);
                i += n;
                afterHour = false;
                break;
            }
            case 'a': {
                // pm runs from 12:00 on; the case of the first letter in the mask sets the case of
                // the word.
                const bool pm = m_msecs >= 12 * 3600000;
                if (startsWithNoCase(mask, i, QLatin1StringView("am/pm"))) {
                    const QString word = pm ? QStringLiteral("pm") : QStringLiteral("am");
                    out += mask[i].isUpper() ? word.toUpper() : word;
                    i += 5;
                } else if (startsWithNoCase(mask, i, QLatin1StringView("a/p"))) {
                    const QString word = pm ? QStringLiteral("p") : QStringLiteral("a");
                    out += mask[i].isUpper() ? word.toUpper() : word;
                    i += 3;
                } else {
                    // An a that starts neither word is written as it is.
                    out += c;
                    i += 1;
                }
                afterHour = false;
                break;
            }
            default:
                // '/' and ':' are written as DateSeparator and TimeSeparator.
                if (c == u'/')
                    out += DateSeparator;
                else if (c == u':')
                    out += TimeSeparator;
                else
                    out += c;
                i += 1;
                break; // separators and literals keep the hour context (hh:mm)
            }
        }
        return out;
    }

private:
    QString nested(const QString &mask, int depth)
    {
        // Named formats are expanded at most three levels deep; anything deeper gives empty text.
        if (depth > 2)
            return {};
        // A fresh writer is used, so the twelve-hour setting of the named format does not change
        // that of the outer mask.
        DateTimeWriter inner(m_date, m_msecs);
        return inner.write(mask, depth + 1);
    }

    QDate m_date;
    int m_msecs;
    bool m_twelveHour = false;
};

// ---------------------------------------------------------------------------
// Typed text.

struct NumberText {
    bool negative = false;
    // The digits as typed, with thousands separators removed, and the exponent written after E.
    std::string intDigits;
    std::string fracDigits;
    long long exponent = 0;
};

struct Scanner {
    // The scanner holds a reference, so the text must outlive it.
    const QString &text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    QChar peek() const { return atEnd() ? QChar() : text[pos]; }
    void skipBlanks()
    {
        while (!atEnd() && text[pos] == u' ')
            ++pos;
    }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++pos;
        return true;
    }
    // Reads at most max digits. Callers ask for one more than allowed, so a field that is too long
    // shows by its length: a day read with digits(3) that returns three digits fails.
    std::string digits(qsizetype max = std::numeric_limits<qsizetype>::max())
    {
        std::string s;
        while (!atEnd() && static_cast<qsizetype>(s.size()) < max && text[pos] >= u'0' && text[pos] <= u'9')
            s += static_cast<char>(text[pos++].unicode());
        return s;
    }
};

std::optional<std::uint64_t> toUnsigned(const std::string &digits)
{
    std::uint64_t v = 0;
    for (const char ch : digits) {
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        // Stops before v * 10 + digit would pass the largest uint64: 18446744073709551616 gives
        // nullopt.
        if (v > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        v = v * 10 + digit;
    }
    return v;
}

// A magnitude and its sign as a 64-bit integer: the negative side reaches one
// further than the positive side, to the type's smallest value.
std::optional<std::int64_t> signedOf(std::optional<std::uint64_t> magnitude, bool negative)
{
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // -9223372036854775808 is accepted; 9223372036854775808 is not.
    if (!magnitude || *magnitude > max + (negative ? 1 : 0))
        return std::nullopt;
    // Negation in unsigned arithmetic wraps to the negative value, also for the smallest one.
    if (negative)
        return static_cast<std::int64_t>(0 - *magnitude);
    return static_cast<std::int64_t>(*magnitude);
}

// A number of at most a few digits.
int smallNumber(const std::string &digits) { return static_cast<int>(toUnsigned(digits).value_or(0)); }

enum class NumberSyntax { Integer, Float };

std::optional<NumberText> scanNumber(const QString &text, NumberSyntax syntax)
{
    Scanner sc{text};
    NumberText n;
    // Blanks may lead, then an optional sign.
    sc.skipBlanks();
    if (sc.take(u'-'))
        n.negative = true;
    else
        sc.take(u'+');
    n.intDigits = sc.digits();
    // Grouping is looked for only in float syntax and only when the first group has one to three
    // digits. 1 234 567 reads as 1234567, while 1 23 or 1 2345 stop at the blank and then fail on
    // the trailing text.
    if (syntax == NumberSyntax::Float && !n.intDigits.empty() && n.intDigits.size() <= 3) {
        // Thousands grouped with the separator or a blank (also a no-break
        // space): every group after the first has exactly three digits, and
        // one kind of separator is used throughout.
        QChar groupSeparator;
        for (;;) {
            const QChar c = sc.peek();
            const bool separator = c == ThousandSeparator || c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
            // Once a separator kind is used, a different kind ends the grouping.
            if (!separator || (!groupSeparator.isNull() && c != groupSeparator))
                break;
            // A copy looks ahead, so a separator not followed by exactly three digits leaves the
            // position on it.
            Scanner ahead = sc;
            ++ahead.pos;
            const std::string group = ahead.digits(4);
            if (group.size() != 3)
                break;
            groupSeparator = c;
            n.intDigits += group;
            sc.pos = ahead.pos;
        }
    }
    if (syntax == NumberSyntax::Float) {
        if (sc.take(DecimalSeparator))
            n.fracDigits = sc.digits();
        // A number needs a digit before or after the decimal separator; a separator alone or a
        // bare sign fails.
        if (n.intDigits.empty() && n.fracDigits.empty())
            return std::nullopt;
        if (sc.peek() == u'E' || sc.peek() == u'e') {
            ++sc.pos;
            bool expNegative = false;
            if (sc.take(u'-'))
                expNegative = true;
            else
                sc.take(u'+');
            std::string exp = sc.digits();
            if (exp.empty())
                return std::nullopt;
            // Leading zeros of the exponent go: e0005 is 5, and e000 leaves nothing, which reads
            // as 0.
            exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size()));
            if (exp.size() > 6)
                exp = "999999"; // far beyond any range; the conversion refuses it
            n.exponent = static_cast<long long>(toUnsigned(exp).value_or(0));
            if (expNegative)
                n.exponent = -n.exponent;
        }
        // Trailing blanks are allowed in float syntax only; 12 followed by a blank fails as an
        // integer.
        sc.skipBlanks();
    } else if (n.intDigits.empty()) {
        return std::nullopt;
    }
    if (!sc.atEnd())
        return std::nullopt;
    return n;
}

Decimal decimalOf(const NumberText &n)
{
    Decimal d;
    d.negative = n.negative;
    d.digits = n.intDigits + n.fracDigits;
    const long long intLen = static_cast<long long>(n.intDigits.size()) + n.exponent;
    // The clamp keeps the point position in int range for huge exponents.
    d.intLen = static_cast<int>(std::clamp<long long>(intLen, -10000000, 10000000));
    d.normalise();
    return d;
}

// The century of today's date: a year in the 2000s gives 2000.
int currentCentury() { return QDate::currentDate().year() / 100 * 100; }

std::optional<QDate> scanDate(Scanner &sc)
{
    const std::string day = sc.digits(3);
    // Day and month take one or two digits, each followed by the date separator; the year takes
    // one to four digits.
    if (day.empty() || day.size() > 2 || !sc.take(DateSeparator))
        return std::nullopt;
    const std::string month = sc.digits(3);
    if (month.empty() || month.size() > 2 || !sc.take(DateSeparator))
        return std::nullopt;
    const std::string yearText = sc.digits(5);
    if (yearText.empty() || yearText.size() > 4)
        return std::nullopt;
    int year = smallNumber(yearText);
    // One or two year digits are read in the current century.
    if (yearText.size() <= 2)
        year += currentCentury();
    const QDate date(year, smallNumber(month), smallNumber(day));
    // Impossible day or month numbers, and year 0, fail.
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

std::optional<int> scanTime(Scanner &sc)
{
    const auto field = [&sc](qsizetype maxDigits) -> std::optional<int> {
        const std::string s = sc.digits(maxDigits + 1);
        if (s.empty() || static_cast<qsizetype>(s.size()) > maxDigits)
            return std::nullopt;
        return smallNumber(s);
    };
    const auto hour = field(2);
    if (!hour || !sc.take(TimeSeparator))
        return std::nullopt;
    const auto minute = field(2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    int msec = 0;
    if (sc.take(TimeSeparator)) {
        const auto s = field(2);
        if (!s)
            return std::nullopt;
        second = *s;
        // Milliseconds come only after seconds and are read as a number: a fraction of 5 is 5 ms,
        // not 500.
        if (sc.take(DecimalSeparator)) {
            const auto z = field(3);
            if (!z)
                return std::nullopt;
            msec = *z;
        }
    }
    // The ranges are checked after reading; the milliseconds field holds at most three digits, so
    // it is at most 999.
    if (*hour > 23 || *minute > 59 || second > 59)
        return std::nullopt;
    // 06:30:15 with 250 ms gives ((6 * 60 + 30) * 60 + 15) * 1000 + 250 = 23415250.
    return ((*hour * 60 + *minute) * 60 + second) * 1000 + msec;
}

double timeFractionOf(int msecs) { return msecs / static_cast<double>(DateTime::MsecsPerDay); }

} // namespace

// ---------------------------------------------------------------------------

QString formatFloat(const QString &mask, double value)
{
    // NaN and the infinities are written as fixed words, not through the mask.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return formatDecimal(mask, decimalOf(value), 15);
}

// Money has at most 19 digits, all of them exact.
QString formatMoney(const QString &mask, Money value) { return formatDecimal(mask, decimalOf(value), 19); }

QString formatFixed(double value, int decimals)
{
    return formatFloat(fixedMask(decimals), value);
}

QString formatFixed(Money value, int decimals)
{
    return formatMoney(fixedMask(decimals), value);
}

QString formatDateTime(const QString &mask, DateTime value)
{
    const QDate date = value.date();
    // A day number that is not finite, or lies too far out, gives empty text.
    if (!date.isValid())
        return {};
    DateTimeWriter writer(date, value.msecsOfDay());
    // An empty mask means c: the short date, with the long time when it is not midnight.
    return writer.write(mask.isEmpty() ? QStringLiteral("c") : mask);
}

QString formatDate(DateTime value) { return formatDateTime(QString::fromLatin1(ShortDateFormat), value); }

QString formatTime(DateTime value) { return formatDateTime(QString::fromLatin1(LongTimeFormat), value); }

std::optional<std::int64_t> parseInteger(const QString &text)
{
    const auto n = scanNumber(text, NumberSyntax::Integer);
    if (!n)
        return std::nullopt;
    // Integers allow leading blanks and a sign, but no separators, decimals or trailing blanks.
    return signedOf(toUnsigned(n->intDigits), n->negative);
}

// Lets an amount end in one or two dashes after the decimal separator, which stand for 00: 12,
// then the separator and a dash, reads as 12 with 00 decimals. A digit must stand before the
// separator; otherwise the text comes back unchanged. Trailing blanks stay after the inserted 00.
QString amountAsDecimals(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    qsizetype dashes = 0;
    while (dashes < 2 && end - dashes > 0 && text[end - dashes - 1] == u'-')
        ++dashes;
    const qsizetype comma = end - dashes - 1;
    if (dashes == 0 || comma < 1 || text[comma] != DecimalSeparator)
        return text;
    const QChar before = text[comma - 1];
    if (before < u'0' || before > u'9')
        return text;
    return text.left(comma + 1) + QStringLiteral("00") + text.mid(end);
}

std::optional<double> parseFloat(const QString &text, Notation notation)
{
    const auto n = scanNumber(notation == Notation::Amount ? amountAsDecimals(text) : text, NumberSyntax::Float);
    if (!n)
        return std::nullopt;
    // The digits are rebuilt as text in the form 1234.5e0 for from_chars, whatever this module's
    // separators are.
    std::string plain = (n->negative ? "-" : "") + (n->intDigits.empty() ? std::string("0") : n->intDigits);
    if (!n->fracDigits.empty())
        plain += '.' + n->fracDigits;
    plain += 'e' + std::to_string(n->exponent);
    double value = 0.0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Out of range is told apart by size: intLen below 0 means the value is under 1, so it is too
    // small and becomes a zero with its sign; otherwise it is too large.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large fails.
        const Decimal d = decimalOf(*n);
        if (d.isZero() || d.intLen < 0)
            return n->negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Money> parseMoney(const QString &text, Notation notation)
{
    const auto n = scanNumber(notation == Notation::Amount ? amountAsDecimals(text) : text, NumberSyntax::Float);
    if (!n)
        return std::nullopt;
    Decimal d = decimalOf(*n);
    // Ties go to even at four decimals: 0.00015 gives 0.0002, and 0.00025 also gives 0.0002.
    roundDecimal(d, 4, Rounding::HalfToEven);
    if (d.isZero())
        return Money();
    // The raw value has intLen + 4 digits; more than 19 fails, so at most 15 integer digits fit.
    if (d.intLen + 4 > 19)
        return std::nullopt;
    // 12.5 gives 12 and 5000, so raw 125000.
    const auto raw = signedOf(toUnsigned(d.integerDigits() + d.fractionDigits(4)), d.negative);
    if (!raw)
        return std::nullopt;
    return Money::fromRaw(*raw);
}

std::optional<std::int64_t> parseFixed(const QString &text, int decimals, Notation notation)
{
    // decimals runs from 0 to 18.
    if (decimals < 0 || decimals > 18)
        return std::nullopt;
    const auto n = scanNumber(notation == Notation::Amount ? amountAsDecimals(text) : text, NumberSyntax::Float);
    if (!n)
        return std::nullopt;
    const Decimal d = decimalOf(*n);   // normalised: no leading or trailing zeros
    if (d.isZero())
        return 0;
    // There is no rounding here: 1.234 with two decimals fails, as does a value of more than 19
    // digits in all.
    if (static_cast<long long>(d.digits.size()) - d.intLen > decimals || d.intLen + decimals > 19)
        return std::nullopt;
    // 1.5 with two decimals gives 1 and 50, so 150.
    return signedOf(toUnsigned(d.integerDigits() + d.fractionDigits(decimals)), d.negative);
}

std::optional<DateTime> parseDate(const QString &text)
{
    Scanner sc{text};
    sc.skipBlanks();
    const auto date = scanDate(sc);
    sc.skipBlanks();
    if (!date || !sc.atEnd())
        return std::nullopt;
    return DateTime::fromDate(*date);
}

std::optional<DateTime> parseDateTime(const QString &text)
{
    Scanner sc{text};
    sc.skipBlanks();
    const auto date = scanDate(sc);
    if (!date)
        return std::nullopt;
    // A time must follow after at least one blank; the date alone is a whole day.
    const qsizetype beforeBlanks = sc.pos;
    sc.skipBlanks();
    if (sc.atEnd())
        return DateTime::fromDate(*date);
    if (sc.pos == beforeBlanks)
        return std::nullopt; // a time must be set off by a blank
    const auto msecs = scanTime(sc);
    sc.skipBlanks();
    if (!msecs || !sc.atEnd())
        return std::nullopt;
    // combine puts the fraction on the day, subtracting it before day 0.
    return DateTime::combine(DateTime::fromDate(*date), DateTime(timeFractionOf(*msecs)));
}

std::optional<DateTime> parseTime(const QString &text)
{
    Scanner sc{text};
    sc.skipBlanks();
    const auto msecs = scanTime(sc);
    sc.skipBlanks();
    if (!msecs || !sc.atEnd())
        return std::nullopt;
    // The time alone is a fraction of day 0.
    return DateTime(timeFractionOf(*msecs));
}

QString widestNumberText(const QString &mask, int maxDigits)
{
    // Builds the widest text the mask can show: all nines in each integer and decimal place, made
    // negative for the sign, written through the first section. An empty mask counts as 0.00.
    const QString section = mask.isEmpty() ? QStringLiteral("0.00") : mask.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = section.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? section : section.left(point);
    const QString fracPart = point < 0 ? QString() : section.mid(point + 1);
    const auto placeholders = [](const QString &part) {
        return int(part.count(QLatin1Char('0')) + part.count(QLatin1Char('#')));
    };
    // There is at least one integer nine and at most maxDigits of them: #,##0.00 with maxDigits 10
    // gives 9999.99, written as -9999.99 with grouping.
    const int digits = std::clamp(placeholders(intPart), 1, std::max(maxDigits, 1));
    const int decimals = placeholders(fracPart);
    const QString value = QString(digits, QLatin1Char('9'))
        + (decimals > 0 ? QLatin1Char('.') + QString(decimals, QLatin1Char('9')) : QString());
    return formatFloat(section, -value.toDouble());
}

} // namespace orv::fmt
