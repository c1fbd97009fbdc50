#pragma once
// The SQL of the lists of the viewers of "Bekijken": invoices, orders and
// packing slips, each with its debtor's name parts (left joins: a document
// whose debtor is gone still shows). The ranges are bound, never pasted into
// the text: :ParDebVan, :ParDebTm (debtor) and :ParVan, :ParTm (document
// number).
//
// - status: invoices 0 all, 1 to 3 KodeVerwerking 0 to 2; orders 0 all,
//   1 concept (0), 2 partly processed (1 to 9), 3 final (10); packing slips
//   have none. Another value counts as 0.
// - volgorde: the items of the viewer's "Volgorde"; another value counts as
//   0. `aflopend` turns the first sort key only; a second key stays
//   ascending.

#include <QString>
#include <QStringList>

namespace orv {

enum class Documentlijst { Facturen, Orders, Pakbonnen };

QStringList documentlijstSql(Documentlijst soort, int status, int volgorde, bool aflopend);

// The name of the list's number column: "Factuur", "Order" or "Pakbon".
QString documentnummerVeld(Documentlijst soort);

} // namespace orv
