#pragma once
// Releasing (or adding to) the backorder of one order line: M moves from
// AantalBackorder to Aantal. Aantal becomes Aantal + M; AantalBackorder
// becomes AantalBackorder - M, or 0 when that would not be above 0, so a
// value above the backorder adds its excess to Aantal. M may not take Aantal
// below what was delivered already: below -(Aantal - AantalGeleverd) it is
// refused. M carries at most the two decimals the quantities show, unless it
// is the line's whole backorder as it stands (an older administration may
// hold more decimals there); a release that would leave a quantity to deliver
// that is not 0 yet below 0,01, which completion would ship but not bill, is
// refused. The line and the order's totals (rebuilt from all its lines) are
// written in one transaction. The line is open for delivery again
// (KodeVerwerking 0), and an order that was closed (10) is open again as
// "Gedeeltelijk verwerkt" (1), so the next completion delivers what was
// released; AantalGeleverd does not change.
//
// Also the checks and the SQL of the list of lines with a backorder.

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/core/Money.h"

namespace orv::db {
class Database;
}

namespace orv {

struct BackorderUitkomst {
    enum class Soort { Ongewijzigd, Gewijzigd, Geweigerd, OrderWeg, RegelWeg };
    Soort soort = Soort::Ongewijzigd;
    QString melding;   // Geweigerd, OrderWeg, RegelWeg: what to tell the user
};

BackorderUitkomst wijzigBackorder(db::Database &database, qint64 order, qint64 regelnummer, Money mutatie);

// "Te muteren:" as typed: empty is 0; nullopt, with the reason in `melding`,
// for a text that is no number or has more decimals than a quantity holds.
std::optional<Money> leesMutatie(const QString &tekst, QString &melding);

// The list: lines with AantalBackorder above 0, with their order's date and
// debtor, for debtors and orders within the ranges (parameters :DebVan,
// :DebTm, :OrdVan, :OrdTm), in the order of `volgorde`: 0 order number,
// 1 debtor, 2 order date; always by line number last.
QStringList backorderLijstSql(int volgorde);

// A range text is taken only when it is a whole number (digits, at most one
// leading '-'); anything else is refused before it is read.
bool isGeheelGetal(const QString &tekst);

} // namespace orv
