// A change of tab re-reads every open cursor. This measures that refresh for
// 56 cursors on an administration whose Journaal and Logboek hold 200,000
// rows each, beside a bare count(*) over the same tables. Exits with 1 when
// the refresh takes ten times the count or more.

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Table.h"

using namespace orv::db;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kLargeRows = 200000;
constexpr int kSmallTables = 54;
constexpr int kRounds = 20;

void build(Database &db)
{
    db.startTransaction();
    db.execute("CREATE TABLE Journaal (Boekstuk INTEGER NOT NULL, Regel INTEGER NOT NULL, Datum DATETIME, "
               "Rekening INTEGER, Omschrijving TEXT(40) COLLATE NOCASE, Bedrag REAL, Verwerkt BOOLEAN, "
               "PRIMARY KEY (Boekstuk, Regel))");
    db.execute("CREATE INDEX ixJourRekening ON Journaal (Rekening, Datum)");
    db.execute("CREATE TABLE Logboek (Volgnummer INTEGER PRIMARY KEY, Datum DATETIME, Gebruiker TEXT(20) COLLATE "
               "NOCASE, Tekst TEXT(200) COLLATE NOCASE)");
    db.execute("INSERT INTO Journaal WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT :rows) "
               "SELECT x / 4, x % 4, date('2002-01-01', '+' || (x % 365) || ' days'), 8000 + x % 97, "
               "'Boeking ' || x, (x % 1000) * 1.25, x % 2 FROM n",
               {{"rows", kLargeRows}});
    db.execute("INSERT INTO Logboek WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT :rows) "
               "SELECT x, datetime('2002-01-01', '+' || x || ' minutes'), 'gebruiker', 'Regel ' || x FROM n",
               {{"rows", kLargeRows}});
    for (int t = 0; t < kSmallTables; ++t) {
        const QString name = QString("Stam%1").arg(t);
        db.execute(QString("CREATE TABLE %1 (Nummer INTEGER PRIMARY KEY, Omschrijving TEXT(30) COLLATE NOCASE, "
                           "Bedrag REAL)").arg(name));
        db.execute(QString("INSERT INTO %1 WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 150) "
                           "SELECT x, 'Omschrijving ' || x, x * 2.5 FROM n").arg(name));
    }
    db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Database db;
    db.create(dir.filePath("Administratie bench.mdb"));
    auto start = Clock::now();
    build(db);
    std::printf("building the administration: %.0f ms\n", millisecondsSince(start));

    std::vector<std::unique_ptr<Table>> cursors;
    QStringList tables;
    start = Clock::now();
    cursors.push_back(std::make_unique<Table>(&db, "Journaal", "Boekstuk,Regel"));
    cursors.push_back(std::make_unique<Table>(&db, "Logboek", "Volgnummer"));
    tables << "Journaal" << "Logboek";
    for (int t = 0; t < kSmallTables; ++t) {
        cursors.push_back(std::make_unique<Table>(&db, QString("Stam%1").arg(t), "Nummer"));
        tables << QString("Stam%1").arg(t);
    }
    for (auto &c : cursors)
        c->open();
    std::printf("opening %zu cursors: %.2f ms\n", cursors.size(), millisecondsSince(start));
    // The user stands somewhere in the middle of the large tables.
    cursors[0]->locate("Boekstuk;Regel", {kLargeRows / 8, 2});
    cursors[1]->last();
    cursors[1]->moveBy(-40);

    double refresh = 0;
    double count = 0;
    qint64 rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        start = Clock::now();
        for (auto &c : cursors)
            c->refresh();
        refresh += millisecondsSince(start);

        start = Clock::now();
        for (const QString &t : tables)
            rows += db.scalar(QString("SELECT count(*) FROM %1").arg(t)).toLongLong();
        count += millisecondsSince(start);
    }
    refresh /= kRounds;
    count /= kRounds;
    const double ratio = refresh / count;
    std::printf("refresh of %zu cursors: %.3f ms per change of tab\n", cursors.size(), refresh);
    std::printf("bare count(*) over the same tables: %.3f ms (%lld rows)\n", count, rows / kRounds);
    std::printf("ratio: %.2f (must stay under 10)\n", ratio);

    // Walking a large cursor: a window of records per statement.
    start = Clock::now();
    cursors[0]->first();
    int walked = 0;
    while (!cursors[0]->eof() && walked < 20000) {
        cursors[0]->next();
        ++walked;
    }
    std::printf("next() over %d journal records: %.1f ms\n", walked, millisecondsSince(start));
    return ratio < 10.0 ? 0 : 1;
}
