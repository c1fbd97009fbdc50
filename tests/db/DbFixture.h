#pragma once
// A small administration on a temporary SQLite file for the dataset tests.

#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace dbtest {

inline std::vector<orv::db::FieldDef> debiteurFields()
{
    using orv::db::FieldKind;
    return {
        {.name = "Nummer", .kind = FieldKind::Integer, .maxValue = 99999, .displayFormat = "#####0"},
        {.name = "Naam", .kind = FieldKind::Text, .size = 30},
        {.name = "Plaats", .kind = FieldKind::Text},
        {.name = "Saldo", .kind = FieldKind::Float, .displayFormat = "##,###,##0.00", .editFormat = "#######0.00"},
        {.name = "Actief", .kind = FieldKind::Boolean, .displayValues = "J;N"},
        {.name = "Datum", .kind = FieldKind::DateTime, .displayFormat = "dd/mm/yyyy"},
    };
}

inline void createSchema(orv::db::Database &db)
{
    db.execute("CREATE TABLE Debiteuren (Nummer INTEGER NOT NULL, Naam TEXT(30) COLLATE NOCASE, "
               "Plaats TEXT(20) COLLATE NOCASE, Saldo REAL, Actief BOOLEAN, Datum DATETIME, "
               "Kenmerk SMALLINT, CONSTRAINT pkDeb PRIMARY KEY (Nummer))");
    db.execute("CREATE INDEX ixDebNaam ON Debiteuren (Naam, Plaats)");
    db.execute("CREATE TABLE Logboek (Regel INTEGER PRIMARY KEY, Tekst TEXT(80) COLLATE NOCASE)");
    db.execute("CREATE TABLE Orderregels (\"Order\" INTEGER NOT NULL, Regelnummer INTEGER NOT NULL, "
               "Artikel TEXT(15) COLLATE NOCASE, Aantal REAL, PRIMARY KEY (\"Order\", Regelnummer))");
}

// A new database at path (any old file there removed), opened, with the schema.
inline std::unique_ptr<orv::db::Database> newDatabase(const QString &path)
{
    QFile::remove(path);
    auto db = std::make_unique<orv::db::Database>();
    db->create(path);
    createSchema(*db);
    return db;
}

inline void addDebiteur(orv::db::Database &db, int nummer, const QString &naam, const QString &plaats = {})
{
    db.execute("INSERT INTO Debiteuren (Nummer, Naam, Plaats, Saldo, Actief) VALUES (:n, :naam, :plaats, 0, 1)",
               {{"n", nummer}, {"naam", naam}, {"plaats", plaats.isEmpty() ? QVariant() : QVariant(plaats)}});
}

// Debtors 1 to count, named "Deb " and their number, in one statement.
inline void addDebiteuren(orv::db::Database &db, int count)
{
    db.execute("INSERT INTO Debiteuren (Nummer, Naam, Saldo, Actief) WITH RECURSIVE n(x) AS "
               "(SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT :rows) SELECT x, 'Deb ' || x, x, 1 FROM n",
               {{"rows", count}});
}

// The numbers of the records of a cursor from first to last.
inline QList<qint64> numbers(orv::db::Dataset &ds, const QString &field = "Nummer")
{
    QList<qint64> result;
    for (ds.first(); !ds.eof(); ds.next())
        result << ds.fieldByName(field).asInteger();
    return result;
}

} // namespace dbtest
