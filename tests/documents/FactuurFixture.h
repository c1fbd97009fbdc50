/*
 * Extends the order administration in place: once the base file is made, a second connection runs
 * a fixed list of SQL updates and inserts over it. Every test that constructs this struct
 * therefore starts from the same invoicing data.
 */
#pragma once
// The order administration (OrderFixture.h) with what invoices need besides:
// invoice number 1000, VAT percentages and codes on the articles, the cost
// settings, a foreign currency, debtors with an invoice discount and orders
// of two debtors.

#include "documents/OrderFixture.h"

namespace orv::test {

struct Factuuradministratie {
    // Members are built before the constructor body runs, so the file at admin.pad already holds
    // the order rows that the UPDATE statements below change.
    OrderAdministratie admin;

    Factuuradministratie()
    {
        // A separate connection on the same file; it is a local, so it lives only for the
        // statements below.
        db::Database d;
        d.open(admin.pad);
        // The statements run in list order, each on its own. V4 and V5 are the only articles on
        // VAT codes 4 and 5, whose percentages of 19 and 0 are set earlier in the same list.
        // Debtor 300's Factuurdebiteur 100 and order 701 refer to debtor 100 from the base rows.
        // Debtor 301's Valutakode 9 has no FactuurValutakode row: only codes 0 and 1 exist.
        for (const char *sql : {
                 "UPDATE FactuurControlebestand SET Factuurnummer = 1000, GPercentage = 12, VrachtkostenBTWKode = 1, "
                 "VrachtkostenFactuurkorting = 1, OrderkostenBTWKode = 2, OrderkostenFactuurkorting = 0, "
                 "Maatberekening = 1",
                 "UPDATE Controlebestand SET PercentageBTW01 = 21, PercentageBTW02 = 9, PercentageBTW03 = 6, "
                 "PercentageBTW04 = 19, PercentageBTW05 = 0",
                 "UPDATE FactuurArtikelen SET BTWKode = 1, Factuurkorting = 1 WHERE Artikelnummer = 'A1'",
                 "UPDATE FactuurArtikelen SET BTWKode = 2 WHERE Artikelnummer = 'B2'",
                 "UPDATE FactuurArtikelen SET BTWKode = 0, Factuurkorting = 1 WHERE Artikelnummer = 'C3'",
                 "UPDATE FactuurArtikelen SET BTWKode = 3 WHERE Artikelnummer = 'M4'",
                 "INSERT INTO FactuurArtikelen (Artikelnummer, Naam, Prijs0, BTWKode, Factuurkorting, "
                 "FactuurOmschrijving1) VALUES ('V4', 'Vier', 3.33, 4, 1, 'Vier')",
                 "INSERT INTO FactuurArtikelen (Artikelnummer, Naam, Prijs0, BTWKode, FactuurOmschrijving1) "
                 "VALUES ('V5', 'Vijf', 7.77, 5, 'Vijf')",
                 "UPDATE FactuurValutakode SET Koers = 1 WHERE Valutakode = 0",
                 "INSERT INTO FactuurValutakode (Valutakode, Omschrijving, OmschrijvingVerkort, Koers) "
                 "VALUES (1, 'Dollar', 'USD', 1.08765)",
                 "INSERT INTO Debiteuren (Nummer, Naam, Korting, Valutakode, Factuurdebiteur, Groep, Route, "
                 "Betalingsregeling, BetalingsregelingPercentage, BetalingsregelingDagen, FactuurkortingPercentage, "
                 "BTWBerekenen) VALUES (300, 'Buitenland', 7, 1, 100, 1, 2, 3, 2.5, 14, 5, 1)",
                 "INSERT INTO Debiteuren (Nummer, Naam, Valutakode, BTWBerekenen) VALUES (301, 'Onbekende munt', 9, 1)",
                 "INSERT INTO FactuurOrders (\"Order\", Debiteurennummer) VALUES (700, 300)",
                 "INSERT INTO FactuurOrders (\"Order\", Debiteurennummer) VALUES (701, 100)",
             })
            d.execute(QString::fromLatin1(sql));
    }
};

} // namespace orv::test
