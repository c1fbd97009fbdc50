#pragma once
// The lines of the ledger account scheme before they go into the work
// table Overzicht: one line per account, and with subtotals the subtotal
// lines of Subtotalen placed by their six-position masks.
//
// A mask covers an account when each of its positions that is not X holds
// the digit of the account number, written as six digits with leading
// zeros, at that position. A mask is placed when it has no X or its X's form
// one run up to the end: its line follows the highest covered account of
// the list, between empty lines (one empty line before the first line after
// an account, one after each). The other lines (masks not placed, or
// covering no account of the list) follow the last account after one empty
// line, in mask order.

#include <QList>
#include <QString>
#include <QStringList>

namespace orv::grootboekschema {

bool dekt(const QString &masker, int rekening);
bool plaatsbaar(const QString &masker);

struct Subtotaal {
    QString masker;
    QString omschrijving;
};

// rekeningen: the accounts' columns in number order, the first the number;
// subtotalen in mask order. An empty line is an empty list.
QList<QStringList> regels(const QList<QStringList> &rekeningen, const QList<Subtotaal> &subtotalen,
                          bool metSubtotalen);

} // namespace orv::grootboekschema
