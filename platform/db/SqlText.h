#pragma once
// Named parameters in SQL text: ":Name" outside quotes and comments. They are
// replaced by positional placeholders and bound, never pasted into the text.
// And the pieces of the connection's own dialect that queries written
// outside the layer may need: a text compared without regard to case, and
// the number the engine keeps for each row.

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

// SQL for the text of `expression` with its case folded over all of Unicode,
// exactly as foldCase() folds a value: "foldedText(col) LIKE :p" with p
// folded finds the column's text in any case, accented letters included.
QString foldedText(const QString &expression);
QString foldCase(const QString &text);

// SQL for the number the engine gives each row of a table when it is stored:
// unique in its table, and above the number of every row that is there at
// that moment. Selected beside a table's columns it tells which rows were
// read ("SELECT " + rowNumber() + " AS Nr, * FROM T"). Once the newest rows
// of a table are deleted their numbers are given again, so a number alone
// does not tell a row read earlier from one added since: compare its values
// too.
QString rowNumber();

} // namespace orv::db::sqltext
