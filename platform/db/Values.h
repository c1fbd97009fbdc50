#pragma once
// Conversions between the forms a value takes in the layer:
// - canonical (in a record buffer): qlonglong for Integer/SmallInt, double for
//   Float, bool for Boolean, double days for DateTime, QString for Text/Memo,
//   invalid QVariant for null;
// - stored (in SQLite): integers, REAL, 0/1, ISO text "yyyy-MM-dd" or
//   "yyyy-MM-dd hh:mm:ss", text.
// And the quoting of names in SQL text.

#include <optional>

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/FieldDef.h"

namespace orv::db::values {

QString isoFromDays(double days);
std::optional<double> daysFromIso(const QString &text);
std::optional<double> daysFromIsoUtf8(QByteArrayView utf8);   // the same, from the engine's text

// Any value a caller may hand over (numbers, text, bool, QDate, QDateTime,
// orv::DateTime, orv::Money) to the canonical form of kind; FieldError
// (Conversion) when it does not fit. Text is read as stored text (ISO dates,
// '.' decimals).
QVariant toCanonical(FieldKind kind, const QVariant &value, const QString &fieldName);
// What SQLite returned to the canonical form; never throws (unreadable: null).
QVariant fromStorage(FieldKind kind, const QVariant &stored);
QVariant toStorage(FieldKind kind, const QVariant &canonical);
// A value to bind without a field: dates as ISO text, money as double, bool as 0/1.
QVariant toBindable(const QVariant &value);

// "[Order]" or "Order" to "\"Order\"".
QString quoteName(const QString &name);
// "column IS ?" exactly: a null matches a null, a text matches in every
// letter whatever the column's collation; bound with the value as stored.
QString sameAsStored(const QString &quotedColumn);
QString unquoteName(const QString &name);
// "A;B" or "A,B" to its trimmed, unquoted names.
QStringList splitNames(const QString &list);

FieldKind kindFromDeclaredType(const QString &type, int &size);

// The engine's type affinity of a column declared with type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity affinityOf(const QString &declaredType);
// Whether a column of that affinity stores the stored form of a value of
// kind as it was bound (no conversion that changes how it reads back or
// compares).
bool keepsBoundValue(FieldKind kind, Affinity affinity);

} // namespace orv::db::values
