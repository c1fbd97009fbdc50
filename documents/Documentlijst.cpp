/*
 * Builds the SELECT statement of a document list as a list of text lines. The list starts with a
 * head holding the columns, the joins and the four bound range conditions. Then come zero, one or
 * two status conditions, and last one ORDER BY line that ends the statement with a semicolon. The
 * three parts come from separate helpers that all branch on the same Documentlijst value, and
 * documentlijstSql joins them. documentnummerVeld gives the caller the bare name of the number
 * column.
 */
#include "documents/Documentlijst.h"

namespace orv {

namespace {

// Packing slips get their own column list, with the order date taken from the joined order.
// Invoices and orders share one template that differs only in table, number column and amount
// column. The parentheses around the first join nest it, so the second LEFT JOIN joins onto its
// result.
QStringList kopSql(Documentlijst soort)
{
    if (soort == Documentlijst::Pakbonnen)
        return {QStringLiteral("SELECT FactuurPakbonnen.*,"),
                QStringLiteral("  FactuurOrders.Datum AS Orderdatum,"),
                QStringLiteral("  Debiteuren.Naam,"),
                QStringLiteral("  Debiteuren.Voorletters,"),
                QStringLiteral("  Debiteuren.Voorvoegsels"),
                QStringLiteral("FROM (FactuurPakbonnen"),
                QStringLiteral("LEFT JOIN Debiteuren"),
                QStringLiteral("ON FactuurPakbonnen.Debiteurennummer=Debiteuren.Nummer)"),
                QStringLiteral("LEFT JOIN FactuurOrders"),
                QStringLiteral("ON FactuurPakbonnen.[Order]=FactuurOrders.[Order]"),
                QStringLiteral("WHERE FactuurPakbonnen.Debiteurennummer>=:ParDebVan"),
                QStringLiteral("  AND FactuurPakbonnen.Debiteurennummer<=:ParDebTm"),
                QStringLiteral("  AND FactuurPakbonnen.Pakbon>=:ParVan"),
                QStringLiteral("  AND FactuurPakbonnen.Pakbon<=:ParTm")};
    const bool facturen = soort == Documentlijst::Facturen;
    // Any kind other than Facturen (Pakbonnen has already returned) takes the order columns.
    const QString t = facturen ? QStringLiteral("FactuurFacturen") : QStringLiteral("FactuurOrders");
    // Order is bracketed because it is an SQL keyword. Orders give FactuurOrders.[Order] and
    // invoices give FactuurFacturen.Factuur, and the same text serves again in the number-range
    // conditions.
    const QString nummer = t + (facturen ? QStringLiteral(".Factuur") : QStringLiteral(".[Order]"));
    const QString bedrag = facturen ? QStringLiteral("ValutaFactuurbedrag") : QStringLiteral("Ordertotaal");
    return {QStringLiteral("SELECT %1,").arg(nummer),
            QStringLiteral("  %1.Debiteurennummer,").arg(t),
            QStringLiteral("  %1.Datum,").arg(t),
            QStringLiteral("  %1.KodeVerwerking,").arg(t),
            QStringLiteral("  %1.%2,").arg(t, bedrag),
            QStringLiteral("  %1.Valutakode,").arg(t),
            QStringLiteral("  Debiteuren.Naam,"),
            QStringLiteral("  Debiteuren.Voorletters,"),
            QStringLiteral("  Debiteuren.Voorvoegsels,"),
            QStringLiteral("  FactuurValutakode.OmschrijvingVerkort"),
            QStringLiteral("FROM (%1").arg(t),
            QStringLiteral("LEFT JOIN Debiteuren"),
            QStringLiteral("ON %1.Debiteurennummer=Debiteuren.Nummer)").arg(t),
            QStringLiteral("LEFT JOIN FactuurValutakode"),
            QStringLiteral("ON %1.Valutakode=FactuurValutakode.Valutakode").arg(t),
            QStringLiteral("WHERE %1.Debiteurennummer>=:ParDebVan").arg(t),
            QStringLiteral("  AND %1.Debiteurennummer<=:ParDebTm").arg(t),
            QStringLiteral("  AND %1>=:ParVan").arg(nummer),
            QStringLiteral("  AND %1<=:ParTm").arg(nummer)};
}

// Returns extra AND lines for the status item. A value outside 1 to 3, and any status for packing
// slips, returns an empty list, so no status filter applies. Invoices map straight across: status
// 2 gives KodeVerwerking=1.
QStringList statusSql(Documentlijst soort, int status)
{
    switch (soort) {
    case Documentlijst::Facturen:
        if (status >= 1 && status <= 3)
            return {QStringLiteral("  AND FactuurFacturen.KodeVerwerking=%1").arg(status - 1)};
        break;
    case Documentlijst::Orders:
        if (status == 1)
            return {QStringLiteral("  AND FactuurOrders.KodeVerwerking=0")};
        // Partly processed orders are the range 1 to 9, so this case takes two conditions.
        if (status == 2)
            return {QStringLiteral("  AND FactuurOrders.KodeVerwerking>0"),
                    QStringLiteral("  AND FactuurOrders.KodeVerwerking<10")};
        if (status == 3)
            return {QStringLiteral("  AND FactuurOrders.KodeVerwerking=10")};
        break;
    case Documentlijst::Pakbonnen:
        break;
    }
    return {};
}

// The sort keys per item of "Volgorde": the first takes the direction.
struct Sortering {
    const char *eerste;
    const char *tweede;   // nullptr: none
};

// Picks the sort keys of the Volgorde item from a per-kind table and puts the direction after the
// first key only. For example, orders with item 1 descending give "ORDER BY
// FactuurOrders.Debiteurennummer DESC,FactuurOrders.Datum;". An item outside the table, such as 5
// for invoices, falls back to item 0.
QString volgordeSql(Documentlijst soort, int volgorde, bool aflopend)
{
    static const Sortering facturen[] = {{"FactuurFacturen.Factuur", nullptr},
                                         {"FactuurFacturen.Debiteurennummer", "FactuurFacturen.Datum"},
                                         {"FactuurFacturen.Datum", "FactuurFacturen.Factuur"}};
    static const Sortering orders[] = {{"FactuurOrders.[Order]", nullptr},
                                       {"FactuurOrders.Debiteurennummer", "FactuurOrders.Datum"},
                                       {"FactuurOrders.Datum", "FactuurOrders.[Order]"}};
    // Packing slips have four items; item 3 sorts on the order date, which comes from the joined
    // FactuurOrders.
    static const Sortering pakbonnen[] = {{"FactuurPakbonnen.Pakbon", nullptr},
                                          {"FactuurPakbonnen.[Order]", nullptr},
                                          {"FactuurPakbonnen.Debiteurennummer", "FactuurPakbonnen.Pakbon"},
                                          {"FactuurOrders.Datum", "FactuurPakbonnen.[Order]"}};
    const Sortering *rijen = soort == Documentlijst::Facturen ? facturen
                             : soort == Documentlijst::Orders ? orders
                                                              : pakbonnen;
    // Invoices and orders both have three items, so the size of the invoices table serves for
    // both.
    const int aantal = soort == Documentlijst::Pakbonnen ? int(std::size(pakbonnen)) : int(std::size(facturen));
    const Sortering &s = rijen[volgorde >= 0 && volgorde < aantal ? volgorde : 0];
    QString regel = QStringLiteral("ORDER BY ") + QLatin1String(s.eerste) +
                    (aflopend ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (s.tweede)
        regel += QLatin1Char(',') + QLatin1String(s.tweede);
    // The semicolon closes the statement, since documentlijstSql puts this line last.
    return regel + QLatin1Char(';');
}

} // namespace

// The head lines, the status lines (possibly none) and the ORDER BY line, in that order.
QStringList documentlijstSql(Documentlijst soort, int status, int volgorde, bool aflopend)
{
    return kopSql(soort) + statusSql(soort, status) + QStringList{volgordeSql(soort, volgorde, aflopend)};
}

// Gives the plain column name, without table prefix or brackets; Pakbonnen leaves the switch and
// takes the final return.
QString documentnummerVeld(Documentlijst soort)
{
    switch (soort) {
    case Documentlijst::Facturen:
        return QStringLiteral("Factuur");
    case Documentlijst::Orders:
        return QStringLiteral("Order");
    case Documentlijst::Pakbonnen:
        break;
    }
    return QStringLiteral("Pakbon");
}

} // namespace orv
