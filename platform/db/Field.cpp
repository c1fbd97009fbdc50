/*
 * Reads and writes one column of a Dataset's current record. A Field holds no value of its own: it
 * goes through Dataset::bufferValue and setBufferValue at its index, so what it returns depends on
 * the record the dataset shows. Getters convert the canonical value to the type asked for, parsing
 * text and failing with FieldError. Setters make the canonical form with values::toCanonical and
 * funnel into assign(), which checks state, read-only and range before writing. Text from controls
 * enters through setText, which parses with fromText, may round amounts to cents, and under the
 * text guard clears the field instead of throwing.
 */
#include "platform/db/Field.h"

#include <cmath>
#include <limits>

#include "platform/core/Format.h"
#include "platform/db/Dataset.h"
#include "platform/db/Errors.h"
#include "platform/db/Values.h"

namespace orv::db {

namespace {

// Up to 15 significant digits in 'g' form, so 0.1 + 0.2 shows as 0.3 rather than its binary tail,
// and 1e20 shows as 1e+20; the point is then replaced by fmt::DecimalSeparator.
QString plainNumber(double value)
{
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), fmt::DecimalSeparator);
    return s;
}

// The time is appended only when the day value has a fractional part, so a whole day number shows
// as a date alone.
QString defaultDateText(double days)
{
    const DateTime dt(days);
    QString s = fmt::formatDate(dt);
    if (dt.timeFraction() != 0.0)
        s += QLatin1Char(' ') + fmt::formatTime(dt);
    return s;
}

} // namespace

Field::Field(Dataset &dataset, FieldDef def, int index) : m_dataset(dataset), m_def(std::move(def)), m_index(index)
{
}

// The definition changes on the field's own copy only; the dataset learns of it through
// fieldDefChanged right after.
void Field::setDisplayFormat(const QString &mask)
{
    m_def.displayFormat = mask;
    m_dataset.fieldDefChanged(*this);
}

void Field::setEditFormat(const QString &mask)
{
    m_def.editFormat = mask;
    m_dataset.fieldDefChanged(*this);
}

void Field::setDisplayValues(const QString &values)
{
    m_def.displayValues = values;
    m_dataset.fieldDefChanged(*this);
}

void Field::setReadOnly(bool readOnly)
{
    m_def.readOnly = readOnly;
    m_dataset.fieldDefChanged(*this);
}

void Field::setTextGuard(std::optional<bool> on)
{
    m_def.textGuard = on;
    m_dataset.fieldDefChanged(*this);
}

// A per-field setting wins; when the FieldDef leaves it unset, the dataset-wide guard from
// Dataset::setTextGuard applies.
bool Field::textGuard() const
{
    return m_def.textGuard.value_or(m_dataset.textGuard());
}

bool Field::isNumeric() const
{
    return kind() == FieldKind::Integer || kind() == FieldKind::SmallInt || kind() == FieldKind::Float;
}

// The value is the dataset's buffer at this field's index, so one Field object serves every record
// and reads whichever one the dataset currently shows.
const QVariant &Field::raw() const
{
    return m_dataset.bufferValue(m_index);
}

bool Field::isNull() const
{
    return raw().isNull();
}

bool Field::isModified() const
{
    return m_dataset.bufferModified(m_index);
}

QVariant Field::value() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return {};
    if (kind() == FieldKind::DateTime) {
        const DateTime dt(v.toDouble());
        // A DateTime is stored as a day number, and its fraction becomes rounded milliseconds: a
        // fraction of 0.5 gives 43200000 ms, 12:00 on that date.
        const QTime time = QTime(0, 0).addMSecs(static_cast<int>(std::llround(dt.timeFraction() * 86400000.0)));
        return QDateTime(dt.date(), time);
    }
    return v;
}

QString Field::asString() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return {};
    switch (kind()) {
    case FieldKind::Integer:
    case FieldKind::SmallInt:
        return QString::number(v.toLongLong());
    case FieldKind::Float:
        return plainNumber(v.toDouble());
    case FieldKind::Boolean: {
        // With displayValues such as 'yes;no', true gives the first part and false the second; any
        // other number of parts falls back to True and False.
        const QStringList parts = m_def.displayValues.split(QLatin1Char(';'));
        if (parts.size() == 2)
            return v.toBool() ? parts[0] : parts[1];
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    case FieldKind::DateTime:
        return defaultDateText(v.toDouble());
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return v.toString();
}

qint64 Field::asInteger() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return 0;
    switch (kind()) {
    case FieldKind::Float:
    case FieldKind::DateTime:
        // std::llround rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3; a DateTime
        // yields its nearest whole day number this way.
        return std::llround(v.toDouble());
    case FieldKind::Boolean:
        return v.toBool() ? 1 : 0;
    case FieldKind::Text:
    case FieldKind::Memo: {
        // Text must parse as a whole number through fmt::parseInteger, or a Conversion FieldError
        // is thrown; a null value of any kind already gave 0 above.
        const auto parsed = fmt::parseInteger(v.toString());
        if (!parsed)
            throw FieldError(FieldError::Kind::Conversion,
                             QStringLiteral("'%1' is geen geldige gehele waarde").arg(v.toString()));
        return *parsed;
    }
    default:
        return v.toLongLong();
    }
}

double Field::asFloat() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return 0.0;
    if (kind() == FieldKind::Text || kind() == FieldKind::Memo) {
        const auto parsed = fmt::parseFloat(v.toString());
        if (!parsed)
            throw FieldError(FieldError::Kind::Conversion,
                             QStringLiteral("'%1' is geen geldige getalwaarde").arg(v.toString()));
        return *parsed;
    }
    if (kind() == FieldKind::Boolean)
        return v.toBool() ? 1.0 : 0.0;
    return v.toDouble();
}

Money Field::asMoney() const
{
    // Goes through asFloat, so a text field is parsed and a null field converted exactly as
    // asFloat does.
    return Money::fromDouble(asFloat());
}

bool Field::asBoolean() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return false;
    if (kind() == FieldKind::Text || kind() == FieldKind::Memo) {
        // Text counts as true only for true, 1, j or ja after trimming and lowercasing, so ' JA '
        // is true and 'yes' or '2' is false.
        const QString s = v.toString().trimmed().toLower();
        return s == u"true" || s == u"1" || s == u"j" || s == u"ja";
    }
    if (kind() == FieldKind::Float)
        return v.toDouble() != 0.0;
    return v.toLongLong() != 0 || v.toBool();
}

DateTime Field::asDateTime() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return DateTime();
    if (kind() == FieldKind::Text || kind() == FieldKind::Memo) {
        // ISO text is tried before fmt::parseDateTime, so the ISO reading wins when both could
        // read the text.
        if (auto d = values::daysFromIso(v.toString()))
            return DateTime(*d);
        if (auto d = fmt::parseDateTime(v.toString()))
            return *d;
        throw FieldError(FieldError::Kind::Conversion, QStringLiteral("'%1' is geen geldige datum").arg(v.toString()));
    }
    return DateTime(v.toDouble());
}

// The kind sets the outer bounds (SmallInt -32768 to 32767, Integer the 32-bit range, Float none),
// and a FieldDef bound can only narrow them. With maxValue set and no minValue, the low bound
// becomes 0: maxValue 100 alone allows 0 to 100 and rejects -1. A minValue alone leaves the top at
// the kind's limit.
void Field::checkRange(double value) const
{
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    if (kind() == FieldKind::SmallInt) {
        low = -32768;
        high = 32767;
    } else if (kind() == FieldKind::Integer) {
        low = std::numeric_limits<std::int32_t>::min();
        high = std::numeric_limits<std::int32_t>::max();
    }
    if (m_def.maxValue) {
        high = std::min(high, *m_def.maxValue);
        low = std::max(low, m_def.minValue.value_or(0.0));
    } else if (m_def.minValue) {
        low = std::max(low, *m_def.minValue);
    }
    if (value < low || value > high) {
        throw FieldError(FieldError::Kind::Range,
                         QStringLiteral("%1 is geen geldige waarde voor veld '%2'. Toegestaan is %3 tot %4")
                             .arg(plainNumber(value), name(), plainNumber(low), plainNumber(high)));
    }
}

void Field::assign(QVariant canonical)
{
    // In the CalcFields state, only fields that are not stored may be set, and read-only is not
    // checked, so onCalcFields handlers can fill calculated fields. In every other state the
    // dataset must be in Edit or Insert.
    const bool calcState = m_dataset.state() == Dataset::State::CalcFields;
    if (calcState ? isStored() : !m_dataset.isEditing())
        throw DatabaseError(QStringLiteral("Dataset is niet in bewerk- of invoegmodus (veld '%1')").arg(name()));
    if (!calcState && isReadOnly())
        throw DatabaseError(QStringLiteral("Veld '%1' kan niet worden gewijzigd").arg(name()));
    if (canonical.isNull() && kind() == FieldKind::Boolean)
        canonical = false;   // a Yes/No field is never empty: empty reads and writes as no
    // Only non-null values are range-checked or cut. Text is silently truncated to size(), so a
    // 10-character field keeps the first 10 characters of a longer value.
    if (!canonical.isNull()) {
        if (isNumeric())
            checkRange(canonical.toDouble());
        else if (kind() == FieldKind::Text)
            canonical = canonical.toString().left(size());
    }
    m_dataset.setBufferValue(m_index, std::move(canonical));
}

void Field::setValue(const QVariant &value)
{
    assign(values::toCanonical(kind(), value, name()));
}

void Field::setAsInteger(qint64 value)
{
    assign(values::toCanonical(kind(), qlonglong(value), name()));
}

void Field::setAsFloat(double value)
{
    // Integer kinds round before conversion, so 2.5 becomes 3; NaN and infinities pass to
    // toCanonical unrounded.
    if ((kind() == FieldKind::Integer || kind() == FieldKind::SmallInt) && std::isfinite(value))
        value = std::round(value);
    assign(values::toCanonical(kind(), value, name()));
}

void Field::setAsMoney(Money value)
{
    // Money goes through double and then through the same rounding and range check as setAsFloat.
    setAsFloat(value.toDouble());
}

void Field::setAsBoolean(bool value)
{
    assign(values::toCanonical(kind(), value, name()));
}

void Field::setAsDateTime(DateTime value)
{
    assign(values::toCanonical(kind(), QVariant::fromValue(value), name()));
}

void Field::clear()
{
    // Clearing a Boolean stores false, matching assign's rule that a Yes/No field is never empty.
    assign(kind() == FieldKind::Boolean ? QVariant(false) : QVariant());
}

// What a text means for this field, not yet assigned: a null value for an
// empty text; FieldError (Conversion) when the field cannot read it.
QVariant Field::fromText(const QString &text) const
{
    // Only emptiness is judged on the trimmed copy; the parsers get the text as typed. Text and
    // Memo return the text unchanged, even when it is blank.
    const QString trimmed = text.trimmed();
    const auto conversion = [&](const char *what) {
        return FieldError(FieldError::Kind::Conversion,
                          QStringLiteral("'%1' is geen geldige %2").arg(text, QString::fromLatin1(what)));
    };
    switch (kind()) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return text;
    case FieldKind::Integer:
    case FieldKind::SmallInt: {
        if (trimmed.isEmpty())
            return {};
        const auto v = fmt::parseInteger(text);
        if (!v)
            throw conversion("gehele waarde");
        return qlonglong(*v);
    }
    case FieldKind::Float: {
        if (trimmed.isEmpty())
            return {};
        // A field marked as an amount parses in fmt::Notation::Amount; any other Float field
        // parses in Plain.
        const auto v = fmt::parseFloat(text, m_def.amount ? fmt::Notation::Amount : fmt::Notation::Plain);
        if (!v)
            throw conversion("getalwaarde");
        return *v;
    }
    case FieldKind::Boolean: {
        if (trimmed.isEmpty())
            return {};
        const QStringList parts = m_def.displayValues.split(QLatin1Char(';'));
        const auto same = [&](const QString &a) { return a.compare(trimmed, Qt::CaseInsensitive) == 0; };
        // Both display values are compared case-insensitively, and True and False are accepted in
        // any case, so with 'yes;no' the text 'TRUE' also gives true.
        if ((parts.size() == 2 && same(parts[0])) || same(QStringLiteral("True")))
            return true;
        if ((parts.size() == 2 && same(parts[1])) || same(QStringLiteral("False")))
            return false;
        throw conversion("ja/nee-waarde");
    }
    case FieldKind::DateTime: {
        if (trimmed.isEmpty())
            return {};
        const auto v = fmt::parseDateTime(text);
        if (!v)
            throw conversion("datum");
        // Stored as the day number of the parsed DateTime, the same form that value() and
        // asDateTime read back.
        return v->days();
    }
    }
    return {};
}

void Field::setAsString(const QString &text)
{
    // Empty text on a non-text field goes to clear(), so a Boolean becomes false rather than null;
    // Text and Memo assign the text as typed, empty included.
    const QVariant value = fromText(text);
    if (value.isNull() && kind() != FieldKind::Text && kind() != FieldKind::Memo)
        return clear();
    assign(value);
}

QString Field::textError(const QString &text) const
{
    // Checks what setText would refuse on conversion or range, without assigning anything. The
    // result is the FieldError message, or empty when the text is acceptable; state, read-only and
    // text length are not checked.
    try {
        const QVariant value = fromText(text);
        if (!value.isNull() && isNumeric())
            checkRange(value.toDouble());
    } catch (const FieldError &error) {
        return error.message();
    }
    return {};
}

QString Field::text() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return {};
    // The display format applies only to numeric and DateTime fields; other kinds, or an empty
    // format, fall back to asString.
    if (!m_def.displayFormat.isEmpty()) {
        if (isNumeric())
            return fmt::formatFloat(m_def.displayFormat, v.toDouble());
        if (kind() == FieldKind::DateTime)
            return fmt::formatDateTime(m_def.displayFormat, DateTime(v.toDouble()));
    }
    return asString();
}

QString Field::editText() const
{
    const QVariant &v = raw();
    if (v.isNull())
        return {};
    // Same fallback as text(), with the edit format instead of the display format.
    if (!m_def.editFormat.isEmpty()) {
        if (isNumeric())
            return fmt::formatFloat(m_def.editFormat, v.toDouble());
        if (kind() == FieldKind::DateTime)
            return fmt::formatDateTime(m_def.editFormat, DateTime(v.toDouble()));
    }
    return asString();
}

void Field::setText(const QString &text)
{
    const auto typed = [&] {
        setAsString(text);
        // After a successful parse, a Float field marked to round typed values is rounded to cents
        // through Exact::roundToCents with the value's refSign, and written again only when
        // rounding changed it.
        if (m_def.roundTypedToCents && kind() == FieldKind::Float && !isNull()) {
            const Money value = asMoney();
            const Money rounded = Exact::of(value).roundToCents(value.refSign());
            if (rounded != value)
                setAsMoney(rounded);
        }
    };
    if (!textGuard())
        return typed();
    // Under the guard, only a FieldError from parsing, range or rounding is swallowed, and the
    // field is cleared. A DatabaseError from assign, such as a wrong state or a read-only field,
    // still propagates.
    try {
        typed();
    } catch (const FieldError &) {
        clear();
    }
}

} // namespace orv::db
