/*
 * Builds an empty administration file with maakLeeg and fills it through one connection with the
 * rows the report generator tests query. When asked, it then adds three tables: rbTable gives
 * table aliases, rbField gives field aliases, types and flags, and rbJoin gives joins. Next to
 * entries for columns the statements here fill, the dictionary has rows for names that no
 * statement here creates, for the control record's password field, and for the table with quoted
 * names. bestandsHash gives a test a fingerprint to compare before and after a run.
 */
#pragma once
// An administration for the report generator tests: three debtors (one
// named with a quote), their invoices, an odd table whose names hold quotes
// and blanks, the mail login and password in the control record, and (when
// asked) a data dictionary over them.

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include "data/AdministratieMaker.h"
#include "platform/db/Database.h"

namespace orv::test {

// With woordenboek false the function stops after the data rows, so the file has none of the rb
// tables.
inline void maakGeneratorAdministratie(const QString &pad, bool woordenboek)
{
    // The UPDATE below has no WHERE clause, so it sets every row of Controlebestand. The control
    // record must already be in the file, or the UPDATE changes nothing.
    AdministratieMaker::maakLeeg(pad);
    db::Database db;
    db.open(pad);
    // Quotes use SQL's own escaping: '' inside a string literal and "" inside a quoted identifier.
    // The odd table is therefore stored as Rare "tabel", with the columns Veld "x" and a-b.
    const QStringList opdrachten = {
        QStringLiteral("INSERT INTO Debiteuren (Nummer, Naam, Plaats) VALUES (1, 'Bakkerij Jansen', 'Utrecht'), "
                       "(2, 'Café O''Brien', 'Amsterdam'), (3, 'Zuivel BV', 'Utrecht')"),
        QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, ValutaFactuurbedrag) VALUES "
                       "(101, 1, 100), (102, 1, 250), (103, 2, 75), (104, 3, 10)"),
        QStringLiteral("UPDATE Controlebestand SET SMTPUsername = 'postbus', SMTPPassword = 'geheim123'"),
        QStringLiteral("CREATE TABLE \"Rare \"\"tabel\"\"\" (\"Veld \"\"x\"\"\" TEXT, \"a-b\" INTEGER)"),
        QStringLiteral("INSERT INTO \"Rare \"\"tabel\"\"\" VALUES ('een', 1), ('twee', 2)"),
    };
    // The statements run in list order, so the odd table is created before its INSERT.
    for (const QString &sql : opdrachten)
        db.execute(sql);
    if (!woordenboek)
        return;
    // The flags are one letter each, T or F, in this order: Selectable, Searchable, Sortable,
    // AutoSearch, Mandatory. Plaats is the only field with AutoSearch T, a-b is the only field
    // with Mandatory T, and Adres is F on every flag. The odd names are written with bare double
    // quotes inside string literals, matching the stored names. The second join pairs
    // Debiteuren.Nummer with Controlebestand.SMTPPassword.
    const QStringList ddl = {
        QStringLiteral("CREATE TABLE rbTable (TableName VARCHAR(60), TableAlias VARCHAR(60))"),
        QStringLiteral("CREATE TABLE rbField (TableName VARCHAR(60), FieldName VARCHAR(60), FieldAlias VARCHAR(60), "
                       "DataType VARCHAR(60), Selectable VARCHAR(1), Searchable VARCHAR(1), Sortable VARCHAR(1), "
                       "AutoSearch VARCHAR(1), Mandatory VARCHAR(1))"),
        QStringLiteral("CREATE TABLE rbJoin (TableName1 VARCHAR(60), TableName2 VARCHAR(60), JoinType VARCHAR(20), "
                       "FieldNames1 VARCHAR(255), FieldNames2 VARCHAR(255), Operators VARCHAR(60))"),
        QStringLiteral("INSERT INTO rbTable VALUES ('Debiteuren', 'Klanten'), ('FactuurFacturen', 'Facturen'), "
                       "('Controlebestand', 'Instellingen'), ('Bestaatniet', 'Weg'), ('Rare \"tabel\"', 'Raar')"),
        QStringLiteral("INSERT INTO rbField VALUES "
                       "('Debiteuren', 'Nummer', 'Klantnummer', 'Integer', 'T', 'T', 'T', 'F', 'F'), "
                       "('Debiteuren', 'Naam', 'Klantnaam', 'String', 'T', 'T', 'T', 'F', 'F'), "
                       "('Debiteuren', 'Plaats', 'Woonplaats', 'String', 'T', 'T', 'T', 'T', 'F'), "
                       "('Debiteuren', 'Adres', 'Adres', 'String', 'F', 'F', 'F', 'F', 'F'), "
                       "('FactuurFacturen', 'Factuur', 'Factuurnummer', 'Integer', 'T', 'T', 'T', 'F', 'F'), "
                       "('FactuurFacturen', 'Debiteurennummer', 'Klantnummer', 'Integer', 'T', 'T', 'T', 'F', 'F'), "
                       "('FactuurFacturen', 'ValutaFactuurbedrag', 'Bedrag', 'Float', 'T', 'T', 'T', 'F', 'F'), "
                       "('Controlebestand', 'SMTPPassword', 'Wachtwoord', 'String', 'T', 'T', 'T', 'F', 'F'), "
                       "('Controlebestand', 'SMTPUsername', 'Gebruiker', 'String', 'T', 'T', 'T', 'F', 'F'), "
                       "('Controlebestand', 'SMTPPort', 'Poort', 'Integer', 'T', 'T', 'T', 'F', 'F'), "
                       "('Debiteuren', 'Bestaatniet', 'Weg', 'String', 'T', 'T', 'T', 'F', 'F'), "
                       "('Rare \"tabel\"', 'Veld \"x\"', 'Veld', 'String', 'T', 'T', 'T', 'F', 'F'), "
                       "('Rare \"tabel\"', 'a-b', 'AB', 'Integer', 'T', 'T', 'T', 'F', 'T')"),
        QStringLiteral("INSERT INTO rbJoin VALUES ('Debiteuren', 'FactuurFacturen', 'INNER', 'Nummer', "
                       "'Debiteurennummer', '='), ('Debiteuren', 'Controlebestand', 'INNER', 'Nummer', "
                       "'SMTPPassword', '=')"),
    };
    // The three CREATE TABLE statements come first in the list, so each INSERT finds its table.
    for (const QString &sql : ddl)
        db.execute(sql);
}

// The bytes of the file and its write-ahead log, to show that nothing changed them.
inline QByteArray bestandsHash(const QString &pad)
{
    // The hash covers the main file's bytes followed by those of its -wal log.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &naam : {pad, pad + QStringLiteral("-wal")}) {
        QFile f(naam);
        // A file that is missing or cannot be read adds nothing, so an absent log hashes the same
        // as an empty one.
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    // Equal results show equal bytes, not just equal data: a checkpoint that moves pages from the
    // log into the file changes the hash.
    return hash.result();
}

} // namespace orv::test
