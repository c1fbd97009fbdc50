/*
 * Converts field values between the form a cursor keeps in memory, the form stored in the engine
 * and the form bound to statement parameters. Dates are day numbers counted from 30 December 1899,
 * with the time as a fraction, and are stored as "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" text.
 * isoFromDays and daysFromIso convert between the two, and a hand-written parser reads exactly the
 * text this layer writes before the general parser is tried. toCanonical checks what is assigned
 * to a field by its FieldKind and throws FieldError on bad input, while fromStorage and toStorage
 * map between canonical and stored values. The name helpers quote, unquote and split column lists,
 * and the declared-type helpers map a column's declared type to a FieldKind and to the engine's
 * type affinity.
 */
#include "platform/db/Values.h"

#include <cmath>
#include <cstdio>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include "platform/core/DateTime.h"
#include "platform/core/Money.h"
#include "platform/db/Errors.h"

namespace orv::db::values {

namespace {

const QDate kDayZero(1899, 12, 30);
// Day numbers of 1 January 100 and 31 December 9999, the dates a field can hold.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.999999;

// Noon on day 2 gives 2 + 0.5 = 2.5; noon on day -1 gives -1 - 0.5 = -1.5, keeping the fraction's
// magnitude as the time of day on either side of day zero.
double daysFromDateTime(const QDate &date, const QTime &time)
{
    double days = static_cast<double>(kDayZero.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before day zero the fraction counts the other way, as the day-number form has it.
    return days >= 0 ? days + fraction : days - fraction;
}

[[noreturn]] void conversionError(const QVariant &value, const QString &fieldName, const char *what)
{
    throw FieldError(FieldError::Kind::Conversion,
                     QStringLiteral("'%1' is geen geldige %2 voor veld '%3'")
                         .arg(value.toString(), QString::fromLatin1(what), fieldName));
}

} // namespace

// Non-finite or out-of-range day numbers give an empty string. The time is the fraction's
// magnitude rounded to whole seconds: 2.5 gives 1900-01-01 12:00:00 and -1.5 gives 1899-12-29
// 12:00:00.
QString isoFromDays(double days)
{
    if (!std::isfinite(days) || days < kFirstDay || days > kLastDay)
        return {};
    const double whole = std::trunc(days);
    double fraction = std::fabs(days - whole);
    qint64 seconds = std::llround(fraction * 86400.0);
    qint64 dayNumber = static_cast<qint64>(whole);
    // A fraction that rounds to a full day carries into the next day away from zero: 2.9999999
    // rounds to 86400 seconds, so it becomes day 3 at midnight.
    if (seconds >= 86400) {
        seconds -= 86400;
        dayNumber += days >= 0 ? 1 : -1;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    kDayZero.addDays(dayNumber).getDate(&year, &month, &day);
    // Written by hand: this runs for every date a cursor writes.
    char text[20];
    // Midnight is written without a time part, as 10 characters, which daysFromOwnIso reads back
    // as a whole day. The 20-byte buffer holds the 19-character form plus the terminator.
    const int length = seconds == 0
        ? std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day)
        : std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                        int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return QString::fromLatin1(text, length);
}

namespace {

// One character of a QStringView or of UTF-8 text (a byte of a multi-byte
// sequence is never an ASCII character).
char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    // Going through unsigned char maps UTF-8 bytes of 0x80 and above to values above '9', so they
    // never pass as digits.
    return static_cast<unsigned char>(c);
}

// The number of n digits at text[from], or -1.
template <class Text>
int digits(const Text &text, qsizetype from, int n)
{
    // Any non-digit in the n characters gives -1; with at most 4 digits the value cannot overflow.
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = unit(text[from + i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss", as this layer writes dates, read by
// hand: this runs for every date a cursor reads. Anything else: nullopt.
// Text is a QStringView or the engine's UTF-8 (QByteArrayView).
template <class Text>
std::optional<double> daysFromOwnIso(const Text &t)
{
    const auto at = [&t](qsizetype i) { return unit(t[i]); };
    // Checking the length first keeps the indexes at 4 and 7, and those read later, inside the
    // text.
    if ((t.size() != 10 && t.size() != 19) || at(4) != u'-' || at(7) != u'-')
        return std::nullopt;
    const int year = digits(t, 0, 4);
    const int month = digits(t, 5, 2);
    const int day = digits(t, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    // QDate rejects a month of 13 or a day past the month's end, so such text falls through to
    // nullopt.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (t.size() == 10)
        return static_cast<double>(kDayZero.daysTo(date));
    const int hour = digits(t, 11, 2);
    const int minute = digits(t, 14, 2);
    const int second = digits(t, 17, 2);
    // QTime::isValid rejects an hour of 24, a minute of 60 or a second of 60.
    if (at(10) != u' ' || at(13) != u':' || at(16) != u':' || hour < 0 || minute < 0 || second < 0
        || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return daysFromDateTime(date, QTime(hour, minute, second));
}

} // namespace

// Outside the fast path, the text is trimmed and its first ten characters must form a date. The
// character at position 10 is skipped unchecked, so either a space or a 'T' may separate date and
// time. The rest must be HH:mm:ss, HH:mm:ss.zzz or HH:mm; ten characters alone mean midnight.
std::optional<double> daysFromIso(const QString &text)
{
    if (const auto own = daysFromOwnIso(QStringView(text)))
        return own;
    const QString t = text.trimmed();
    if (t.size() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (t.size() > 10) {
        QString rest = t.mid(11);
        time = QTime::fromString(rest, QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(rest, QStringLiteral("HH:mm:ss.zzz"));
        if (!time.isValid())
            time = QTime::fromString(rest, QStringLiteral("HH:mm"));
        if (!time.isValid())
            return std::nullopt;
    }
    return daysFromDateTime(date, time);
}

// The fast path reads the engine's bytes directly; only text it rejects is decoded into a QString.
std::optional<double> daysFromIsoUtf8(QByteArrayView utf8)
{
    if (const auto own = daysFromOwnIso(utf8))
        return own;
    return daysFromIso(QString::fromUtf8(utf8));
}

// An invalid or null value gives a null QVariant for every kind. Anything that cannot be converted
// throws FieldError of kind Conversion, with the value and the field name in its message.
QVariant toCanonical(FieldKind kind, const QVariant &value, const QString &fieldName)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QMetaType type = value.metaType();
    const bool isMoney = type == QMetaType::fromType<Money>();
    const bool isDateTime = type == QMetaType::fromType<DateTime>();
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::SmallInt: {
        // Money is rounded half away from zero, so 2.5 becomes 3.
        if (isMoney)
            return qlonglong(std::llround(value.value<Money>().toDouble()));
        if (type.id() == QMetaType::Double || type.id() == QMetaType::Float) {
            const double d = value.toDouble();
            // 2^63: a whole number from there on has no 64-bit form.
            constexpr double int64Limit = 9223372036854775808.0;
            // 2^63 is exactly representable as a double while the largest 64-bit integer is not,
            // so d >= 2^63 rejects exactly the doubles that overflow; -2^63 itself still converts.
            // A fraction such as 3.5 is refused rather than truncated.
            if (d != std::trunc(d) || !std::isfinite(d) || d >= int64Limit || d < -int64Limit)
                conversionError(value, fieldName, "gehele waarde");
            return qlonglong(d);
        }
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok)
            conversionError(value, fieldName, "gehele waarde");
        return v;
    }
    case FieldKind::Float: {
        if (isMoney)
            return value.value<Money>().toDouble();
        bool ok = false;
        const double v = value.toDouble(&ok);
        // Infinity and NaN convert as doubles but are refused as field values.
        if (!ok || !std::isfinite(v))
            conversionError(value, fieldName, "getalwaarde");
        return v;
    }
    case FieldKind::Boolean:
        // Strings accept only 1, 0, true or false after trimming, in any case; every other type
        // goes through QVariant::toBool.
        if (type.id() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            if (s == u"1" || s == u"true")
                return true;
            if (s == u"0" || s == u"false")
                return false;
            conversionError(value, fieldName, "ja/nee-waarde");
        }
        return value.toBool();
    case FieldKind::DateTime: {
        // A day number outside the dates a field can hold has no stored form.
        const auto checkedDays = [&](double d) {
            if (!std::isfinite(d) || d < kFirstDay || d > kLastDay)
                conversionError(value, fieldName, "datum");
            return d;
        };
        // A DateTime, QDate, QDateTime or plain number is range-checked as a day number; a QDate
        // counts as midnight.
        if (isDateTime)
            return checkedDays(value.value<DateTime>().days());
        if (type.id() == QMetaType::QDate || type.id() == QMetaType::QDateTime) {
            const bool dateOnly = type.id() == QMetaType::QDate;
            const QDate date = dateOnly ? value.toDate() : value.toDateTime().date();
            if (!date.isValid())
                conversionError(value, fieldName, "datum");
            return checkedDays(daysFromDateTime(date, dateOnly ? QTime(0, 0) : value.toDateTime().time()));
        }
        if (type.id() == QMetaType::QString) {
            if (auto d = daysFromIso(value.toString()))
                return *d;
            conversionError(value, fieldName, "datum");
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            conversionError(value, fieldName, "datum");
        return checkedDays(d);
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        // Money becomes text with four decimals, so 12.5 becomes "12.5000"; a DateTime becomes the
        // ISO text this layer stores.
        if (isMoney)
            return QString::number(value.value<Money>().toDouble(), 'f', 4);
        if (isDateTime)
            return isoFromDays(value.value<DateTime>().days());
        return value.toString();
    }
    return {};
}

QVariant fromStorage(FieldKind kind, const QVariant &stored)
{
    // A Boolean is never null when read: null is false, and text such as "TRUE" gives 0 from
    // toLongLong but matches "true" once lowered.
    if (kind == FieldKind::Boolean)
        return stored.isNull() ? false : stored.toLongLong() != 0 || stored.toString().toLower() == u"true";
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::SmallInt:
        return stored.toLongLong();
    case FieldKind::Float:
        return stored.toDouble();
    case FieldKind::DateTime:
        // Stored date text that cannot be parsed reads as null; a stored number is taken as a day
        // number.
        if (stored.metaType().id() == QMetaType::QString) {
            if (auto d = daysFromIso(stored.toString()))
                return *d;
            return {};
        }
        return stored.toDouble();
    case FieldKind::Text:
    case FieldKind::Memo:
    case FieldKind::Boolean:
        break;
    }
    return stored.toString();
}

// Booleans are stored as 1 or 0 and dates as ISO text; an out-of-range day number turns into an
// empty string through isoFromDays. Other kinds are stored as they are.
QVariant toStorage(FieldKind kind, const QVariant &canonical)
{
    if (!canonical.isValid() || canonical.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Boolean:
        return qlonglong(canonical.toBool() ? 1 : 0);
    case FieldKind::DateTime:
        return isoFromDays(canonical.toDouble());
    default:
        return canonical;
    }
}

// Maps parameter values to the forms fields are stored in, so a bound value compares with the
// stored column: Money as a double, dates as ISO text and booleans as 1 or 0.
QVariant toBindable(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Money>())
        return value.value<Money>().toDouble();
    if (type == QMetaType::fromType<DateTime>())
        return isoFromDays(value.value<DateTime>().days());
    switch (type.id()) {
    case QMetaType::Bool:
        return qlonglong(value.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return isoFromDays(daysFromDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return isoFromDays(daysFromDateTime(dt.date(), dt.time()));
    }
    default:
        return value;
    }
}

// Only one enclosing pair of brackets or double quotes is removed, after trimming; doubled quotes
// inside are left as they are.
QString unquoteName(const QString &name)
{
    QString n = name.trimmed();
    if (n.size() >= 2 && ((n.startsWith(u'[') && n.endsWith(u']')) || (n.startsWith(u'"') && n.endsWith(u'"'))))
        n = n.mid(1, n.size() - 2);
    return n;
}

QString sameAsStored(const QString &quotedColumn)
{
    // IS makes a null parameter match a null column, and COLLATE BINARY overrides the column's
    // collation, so only the exact stored text matches.
    return quotedColumn + QStringLiteral(" IS ? COLLATE BINARY");
}

QString quoteName(const QString &name)
{
    // Embedded double quotes are doubled, so [a"b] becomes "a""b".
    QString n = unquoteName(name);
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Both ';' and ',' separate names, and empty entries are dropped. The loop runs one step past the
// end to flush the last name, so "[Order], Regelnummer;;" gives Order and Regelnummer.
QStringList splitNames(const QString &list)
{
    // Split by hand: a calculated record splits the key names of its lookup
    // fields each time.
    QStringList names;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != u';' && list[i] != u',')
            continue;
        if (i > start) {
            const QString n = unquoteName(list.mid(start, i - start));
            if (!n.isEmpty())
                names << n;
        }
        start = i + 1;
    }
    return names;
}

// The size is the first number in parentheses, so "VARCHAR(50)" gives Text with size 50 and
// "NUMERIC(10,2)" gives Float with size 10. SMALLINT and TINYINT are tested before the INT
// substring test, which would otherwise make them Integer. TEXT without a size, or an empty type,
// is Memo, while TEXT(20) is Text.
FieldKind kindFromDeclaredType(const QString &declared, int &size)
{
    const QString type = declared.trimmed().toUpper();
    size = 0;
    static const QRegularExpression withSize(QStringLiteral("^(\\w+)\\s*\\(\\s*(\\d+)"));
    const auto m = withSize.match(type);
    const QString base = m.hasMatch() ? m.captured(1) : type.section(QLatin1Char(' '), 0, 0);
    if (m.hasMatch())
        size = m.captured(2).toInt();
    if (base == u"SMALLINT" || base == u"TINYINT")
        return FieldKind::SmallInt;
    if (base.contains(u"INT") || base == u"LONG" || base == u"COUNTER")
        return FieldKind::Integer;
    if (base == u"REAL" || base == u"FLOAT" || base == u"DOUBLE" || base == u"CURRENCY" || base == u"NUMERIC"
        || base == u"DECIMAL")
        return FieldKind::Float;
    if (base == u"BOOLEAN" || base == u"BOOL" || base == u"YESNO" || base == u"BIT")
        return FieldKind::Boolean;
    if (base.startsWith(u"DATE") || base == u"TIMESTAMP")
        return FieldKind::DateTime;
    if (base == u"MEMO" || base == u"LONGTEXT" || base == u"CLOB" || (base == u"TEXT" && size == 0) || base.isEmpty())
        return FieldKind::Memo;
    return FieldKind::Text;
}

Affinity affinityOf(const QString &declaredType)
{
    // The tests run in the engine's affinity order, and the first match wins: "DATETIME" and
    // "BOOLEAN" match none of them and are Numeric, while "BIGINT" is Integer.
    const QString type = declaredType.toUpper();
    if (type.contains(u"INT"))
        return Affinity::Integer;
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return Affinity::Text;
    if (type.contains(u"BLOB") || type.trimmed().isEmpty())
        return Affinity::Blob;
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

// Tells whether a value bound for this kind reads back unchanged from a column of this affinity;
// text "007" in a Numeric column becomes the number 7, so Text with Numeric gives false.
bool keepsBoundValue(FieldKind kind, Affinity affinity)
{
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        // Text that looks like a number becomes one in a numeric column.
        return affinity == Affinity::Text || affinity == Affinity::Blob;
    case FieldKind::DateTime:
        return true;   // ISO text never looks like a number
    default:
        // A number in a text column becomes text; in a numeric one it may
        // change between whole and real, but reads back and compares the same.
        return affinity != Affinity::Text;
    }
}

} // namespace orv::db::values
