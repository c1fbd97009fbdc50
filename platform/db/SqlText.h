#pragma once
// Named parameters in SQL text: ":Name" outside quotes and comments. They are
// replaced by positional placeholders and bound, never pasted into the text.

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv::db::sqltext {

// Names in order of first use.
QStringList parameterNames(const QString &sql);
// The text with each ":Name" replaced by '?'; binds gets the value of each
// occurrence from valueOf.
QString bindNamed(const QString &sql, const std::function<QVariant(const QString &)> &valueOf, QVariantList &binds);

} // namespace orv::db::sqltext
