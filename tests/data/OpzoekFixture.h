#pragma once
// A small administration on a temporary file for the lookup queries and the
// selection dialogs: debtors (some with accented names), articles, ledger
// accounts, groups, routes, turnover groups, and invoices and orders of
// which one each belongs to a debtor that does not exist.

#include <QTemporaryDir>
#include <QTest>

#include "data/Schema.h"
#include "data/StandJet.h"

namespace orv::test {

struct OpzoekFixture {
    QTemporaryDir dir;
    TStandJet jet;
    db::Database &database = *jet.DAODatabaseHelvora;

    OpzoekFixture()
    {
        database.create(dir.filePath(QStringLiteral("admin.db")));
        for (const QString &s : schema::ddl(schema::administratieTabellen()))
            database.execute(s);
        const char *rijen[] = {
            "INSERT INTO Debiteuren (Nummer, Naam, Voorletters, Voorvoegsels, Adres, Postcode, Plaats) VALUES "
            "(1, 'Jansen ', ' J.', 'van der ', 'Dorpsstraat 1', '1234 AB', 'Utrecht'),"
            "(2, 'Écluse', '', '', 'Quai 2', '', 'Gent'),"
            "(3, 'Bakker', 'P.', NULL, 'Markt 3', '', 'Delft'),"
            "(4, 'Ebben', NULL, 'de', 'Laan 4', '', 'Ede'),"
            "(6, 'écrin', '', '', 'Rue 6', '', 'Luik'),"
            "(10, 'ANDERSEN', '', '', 'Vej 10', '', 'Aarhus')",
            "INSERT INTO Crediteuren (Nummer, Naam, Plaats) VALUES (5, 'Leverancier', 'Zwolle')",
            "INSERT INTO Kostenplaatsen (Nummer, Naam) VALUES (7, 'Kantoor')",
            "INSERT INTO FactuurArtikelen (Artikelnummer, Naam) VALUES "
            "('AB100', 'schroef'), ('ab200', 'Bout'), ('CD1', 'Moer'), ('Tekst', 'Tekstregel')",
            "INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (8000, 'omzet'), (1300, 'Debiteuren')",
            "INSERT INTO Groepen (Groep, Naam) VALUES (1, 'Groep een'), (2, 'Groep twee')",
            "INSERT INTO FactuurRoutes (Route, Naam) VALUES (4, 'Noord'), (2, 'Zuid')",
            "INSERT INTO FactuurOmzetgroepen (Omzetgroep, Naam) VALUES (3, 'Hoog'), (9, 'Laag')",
            "INSERT INTO FactuurFacturen (Factuur, Datum, Debiteurennummer) VALUES "
            "(100, '2024-01-10', 1), (101, '2024-01-11', 99), (102, '2024-02-01', 1), (103, '2024-02-01', 1)",
            "INSERT INTO FactuurOrders (\"Order\", Datum, Debiteurennummer) VALUES "
            "(500, '2024-03-01', 3), (501, '2024-03-02', 77), (502, '2024-03-05', 3)",
        };
        for (const char *r : rijen)
            database.execute(QString::fromUtf8(r));
    }
};

} // namespace orv::test
