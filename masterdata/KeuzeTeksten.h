#pragma once
// Texts of the choice lists whose items come from the control records: the
// debtor discount classes and payment terms, and the VAT codes with the
// percentages of the shared control record.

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

// The VAT codes of an article: "Niet aangestuurd" for code 0, then for
// k = 1 .. the k-th percentage "k: " + procent + "%" ("1:  21,00%").
QStringList btwKodes(const QList<double> &percentages);

// The VAT codes as the ledger accounts and the control record show them,
// numbered from `eerste` on: "k: " + soort + " " + procent + "%" ("1: Afdracht
//  21,00%", "6: Voordruk  21,00%").
QStringList btwSoortKodes(const QList<double> &percentages, int eerste, const QString &soort);

} // namespace orv::keuzeteksten
