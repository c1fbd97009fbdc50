#include "platform/core/Format.h"

// Placeholder bodies; the full mask engine replaces these.
namespace orv::fmt {

QString formatFloat(const QString &, double value) { return QString::number(value, 'f', 2).replace(u'.', DecimalSeparator); }
QString formatMoney(const QString &mask, Money value) { return formatFloat(mask, value.toDouble()); }
QString formatDateTime(const QString &, DateTime value) { return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")); }
QString formatDate(DateTime value) { return value.date().toString(QStringLiteral("dd-MM-yyyy")); }
QString formatTime(DateTime value) { return value.toDateTime().time().toString(QStringLiteral("hh:mm:ss")); }
std::optional<std::int64_t> parseInteger(const QString &) { return std::nullopt; }
std::optional<double> parseFloat(const QString &) { return std::nullopt; }
std::optional<Money> parseMoney(const QString &) { return std::nullopt; }
std::optional<DateTime> parseDate(const QString &) { return std::nullopt; }
std::optional<DateTime> parseDateTime(const QString &) { return std::nullopt; }
std::optional<DateTime> parseTime(const QString &) { return std::nullopt; }

} // namespace orv::fmt
