#pragma once
// Named parameters in SQL text: ":Name" outside quotes and comments. They are
// replaced by positional placeholders and bound, never pasted into the text.

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv::db::sqltext {

// The text of one statement without the semicolons and blanks at its end,
// so that it can stand inside parentheses; empty when a second statement
// follows the first.
QString withoutEnd(const QString &sql);
// The text without its ORDER BY at the end (at the outer level, with no
// LIMIT after it), for counting the rows of a result; the text itself when
// it has none.
QString withoutOrderBy(const QString &sql);

// Names in order of first use.
QStringList parameterNames(const QString &sql);
// The text with each ":Name" replaced by '?'; binds gets the value of each
// occurrence from valueOf.
QString bindNamed(const QString &sql, const std::function<QVariant(const QString &)> &valueOf, QVariantList &binds);

} // namespace orv::db::sqltext
