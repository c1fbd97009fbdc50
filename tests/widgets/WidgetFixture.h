/*
 * Creates a scratch SQLite file in a temporary directory, builds and fills both tables with SQL,
 * then opens a Table cursor and a DataSource on each. Members are destroyed in reverse order of
 * declaration, so each data source goes before its table, the tables before the database, and the
 * directory last. Foutenvanger installs an error handler that records exception texts, and clears
 * it again on destruction.
 */
#pragma once
// A real SQLite administration with a small article table and a group table,
// a cursor on each and their data sources, for the data-aware widget tests.

#include <memory>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/widgets/ErrorBoundary.h"

namespace wtest {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
    std::unique_ptr<orv::db::Table> artikelen;
    std::unique_ptr<orv::db::DataSource> bron;
    std::unique_ptr<orv::db::Table> groepen;
    std::unique_ptr<orv::db::DataSource> groepBron;

    // The file name is fixed, so a second Database opened on this path sees the same tables as the
    // fixture's connection.
    QString path() const { return dir.filePath(QStringLiteral("Administratie.mdb")); }

    Fixture()
    {
        using orv::db::FieldKind;
        db = std::make_unique<orv::db::Database>();
        db->create(path());
        db->execute(QStringLiteral(
            "CREATE TABLE Artikelen (Nummer INTEGER PRIMARY KEY, Naam TEXT(10), Prijs REAL, Aantal INTEGER,"
            " Actief BOOLEAN, Datum DATETIME, Memo MEMO, Groep INTEGER)"));
        db->execute(QStringLiteral("CREATE TABLE Groepen (Groep INTEGER PRIMARY KEY, Omschrijving TEXT(20))"));
        // Only article 1 has a date and a memo, and article 3 has no group, so tests can reach
        // both the empty and the filled case of these fields.
        db->execute(QStringLiteral(
            "INSERT INTO Artikelen VALUES (1, 'Appel', 1.5, 10, 1, '2026-03-01', 'rood', 1),"
            " (2, 'Peer', 2.25, 20, 0, NULL, NULL, 2), (3, 'Kers', 7, 30, 1, NULL, NULL, NULL)"));
        db->execute(QStringLiteral("INSERT INTO Groepen VALUES (1, 'Fruit'), (2, 'Hard fruit'), (3, 'Zacht')"));

        artikelen = std::make_unique<orv::db::Table>(db.get(), QStringLiteral("Artikelen"), QStringLiteral("Nummer"));
        // Naam's size of 10 matches TEXT(10). Aantal accepts 0 through 999 and Nummer at most
        // 99999.
        artikelen->setFieldDefs({
            {.name = "Nummer", .kind = FieldKind::Integer, .maxValue = 99999},
            {.name = "Naam", .kind = FieldKind::Text, .size = 10},
            {.name = "Prijs", .kind = FieldKind::Float, .displayFormat = "##,###,##0.00", .editFormat = "#######0.00"},
            {.name = "Aantal", .kind = FieldKind::Integer, .minValue = 0, .maxValue = 999},
            {.name = "Actief", .kind = FieldKind::Boolean, .displayValues = "J;N"},
            {.name = "Datum", .kind = FieldKind::DateTime, .displayFormat = "dd/mm/yyyy", .editFormat = "dd/mm/yyyy"},
            {.name = "Memo", .kind = FieldKind::Memo},
            {.name = "Groep", .kind = FieldKind::Integer},
        });
        artikelen->setTextGuard(true);
        artikelen->open();
        bron = std::make_unique<orv::db::DataSource>(artikelen.get());

        groepen = std::make_unique<orv::db::Table>(db.get(), QStringLiteral("Groepen"), QStringLiteral("Groep"));
        groepen->open();
        groepBron = std::make_unique<orv::db::DataSource>(groepen.get());
    }

    // The stored value of a column of one article, read past the cursors.
    QVariant opgeslagen(int nummer, const QString &kolom)
    {
        // Only nummer is bound as a parameter; kolom is pasted into the SQL text, so it must be a
        // plain column name.
        return db->scalar(QStringLiteral("SELECT %1 FROM Artikelen WHERE Nummer = :n").arg(kolom),
                          {{QStringLiteral("n"), nummer}});
    }
    // Reads the cursor's current record, so it shows an unposted edit that opgeslagen does not.
    QString naam() const { return artikelen->fieldByName(QStringLiteral("Naam")).asString(); }
};

// Takes the place of the error handler while it lives and keeps the text
// of every error that reaches it.
struct Foutenvanger {
    QStringList fouten;

    Foutenvanger()
    {
        // The lambda captures this; the destructor and the deleted copy operations keep the
        // handler from outliving or being split from its list.
        orv::ui::setErrorHandler([this](QObject *, std::exception_ptr e) {
            try {
                // Only errors derived from std::exception are recorded; any other thrown type
                // propagates out of the handler.
                std::rethrow_exception(e);
            } catch (const std::exception &ex) {
                fouten << QString::fromUtf8(ex.what());
            }
        });
    }
    // Leaves an empty handler, not whichever handler was installed before.
    ~Foutenvanger() { orv::ui::setErrorHandler({}); }
    Foutenvanger(const Foutenvanger &) = delete;
    Foutenvanger &operator=(const Foutenvanger &) = delete;
};

} // namespace wtest
