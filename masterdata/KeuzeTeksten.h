#pragma once
// Texts of the choice lists whose items come from the control records: the
// debtor discount classes and payment terms, and the percentages in the
// form the VAT code lists use too.

#include <QList>
#include <QString>
#include <QStringList>

namespace orv::keuzeteksten {

// A percentage with two decimals and thousands separators, right-aligned in
// six characters: 5 gives "  5,00", 12.5 " 12,50".
QString procent(double waarde);

// "<Leeg>" for class 0, then for k = 1 .. the k-th percentage "k: " +
// procent + "%" ("1:   5,00%").
QStringList kortingen(const QList<double> &percentages);

// For t = 0 .. the t-th number of days "t: " + days + " dagen" ("0: 30 dagen").
QStringList betalingstermijnen(const QList<qint64> &dagen);

} // namespace orv::keuzeteksten
