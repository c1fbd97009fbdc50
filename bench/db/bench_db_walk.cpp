// Walking a query and a memory dataset from first to last, reading two
// fields of each record, at 1,000 to 200,000 records, beside a bare walk
// over the same rows (the SELECT prepared once on the connection, bound,
// stepped, the same columns read). The query is opened for each walk (its result is
// read as the walk goes); the memory dataset is filled once per size and
// walked. Per run and size, in turn: bare, query, memory dataset.
// Prints min and median of the runs (--runs N, default 5) of the time per
// record and the ratios. Goal: the time per record of the query and of the
// memory dataset at 200,000 records within 1.5 times that at 1,000 (the same
// per record, whatever the size). A first round warms the caches and is not
// counted. Exits with 1 when missed.

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"

using namespace orv::db;

namespace {

const int kSizes[] = {1000, 4000, 16000, 64000, 200000};
constexpr double kGoal = 1.5;

const char *const kSelect = "SELECT Nummer, Naam, Bedrag, Datum FROM Regels WHERE Nummer <= ? ORDER BY Nummer";

double bare(sqlite3_stmt *statement, int rows, double &sum)
{
    return bench::timed([&] {
        sqlite3_bind_int(statement, 1, rows);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += sqlite3_column_double(statement, 2);
            sum += sqlite3_column_bytes(statement, 1);
        }
        sqlite3_reset(statement);
    });
}

double walk(Dataset &ds, double &sum)
{
    return bench::timed([&] {
        if (!ds.isActive())
            ds.open();
        Field &bedrag = ds.fieldByName(QStringLiteral("Bedrag"));
        Field &naam = ds.fieldByName(QStringLiteral("Naam"));
        for (ds.first(); !ds.eof(); ds.next()) {
            sum += bedrag.asFloat();
            sum += naam.asString().size();
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 5);
    QTemporaryDir dir;
    Database db;
    db.create(dir.filePath(QStringLiteral("Lopen bench.mdb")));
    db.startTransaction();
    db.execute(QStringLiteral("CREATE TABLE Regels (Nummer INTEGER NOT NULL, Naam VARCHAR(40), Bedrag REAL, "
                              "Datum DATETIME, PRIMARY KEY (Nummer))"));
    db.execute(QStringLiteral("INSERT INTO Regels WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                              "LIMIT 200000) SELECT x, 'Regel ' || x, x * 0.25, date('2003-01-01', '+' || (x % 365) "
                              "|| ' days') FROM n"));
    db.commit();

    // One memory dataset per size, filled from the table.
    std::map<int, std::unique_ptr<MemDataset>> memory;
    for (const int rows : kSizes) {
        auto mem = std::make_unique<MemDataset>();
        mem->setFieldDefs({{.name = QStringLiteral("Nummer"), .kind = FieldKind::Integer},
                           {.name = QStringLiteral("Naam"), .kind = FieldKind::Text, .size = 40},
                           {.name = QStringLiteral("Bedrag"), .kind = FieldKind::Float}});
        mem->open();
        Query source(&db, {QString::fromLatin1(kSelect).replace(u'?', QStringLiteral(":n"))});
        source.paramByName(QStringLiteral("n")).setAsInteger(rows);
        source.open();
        for (; !source.eof(); source.next()) {
            mem->append();
            for (const char *name : {"Nummer", "Naam", "Bedrag"})
                mem->fieldByName(QLatin1String(name)).setValue(source.fieldByName(QLatin1String(name)).value());
            mem->post();
        }
        memory[rows] = std::move(mem);
    }

    struct Series {
        std::vector<double> bare, query, memory;
    };
    std::map<int, Series> series;
    double sum = 0;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.handle(), kSelect, -1, &statement, nullptr);
    // The first round warms the caches and is not counted. Each round runs
    // from the largest size down, so the end of a large walk (freeing its
    // records) does not fall into the measurement of a small one.
    for (int r = -1; r < runs; ++r) {
        for (auto size = std::rbegin(kSizes); size != std::rend(kSizes); ++size) {
            const int rows = *size;
            Series &s = series[rows];
            const double b = bare(statement, rows, sum);
            double q = 0;
            {
                Query query(&db, {QString::fromLatin1(kSelect).replace(u'?', QStringLiteral(":n"))});
                query.paramByName(QStringLiteral("n")).setAsInteger(rows);
                q = walk(query, sum);
            }
            const double m = walk(*memory[rows], sum);
            if (r < 0)
                continue;
            s.bare.push_back(b);
            s.query.push_back(q);
            s.memory.push_back(m);
        }
    }

    sqlite3_finalize(statement);
    std::printf("walking first to last, two fields read per record, %d interleaved runs (us per record: min / "
                "median; the query opened for each walk)\n", runs);
    const auto perRecord = [](double ms, int rows) { return ms * 1000.0 / rows; };
    for (const int rows : kSizes) {
        const Series &s = series[rows];
        std::printf("%7d records  bare %6.3f / %6.3f  query %6.3f / %6.3f (x%.1f bare)  memory %6.3f / %6.3f\n", rows,
                    perRecord(bench::minimum(s.bare), rows), perRecord(bench::median(s.bare), rows),
                    perRecord(bench::minimum(s.query), rows), perRecord(bench::median(s.query), rows),
                    bench::median(s.query) / bench::median(s.bare), perRecord(bench::minimum(s.memory), rows),
                    perRecord(bench::median(s.memory), rows));
    }
    const int small = kSizes[0];
    const int large = kSizes[std::size(kSizes) - 1];
    bool met = true;
    for (const auto &[name, pick] : {std::pair{"query", &Series::query}, std::pair{"memory", &Series::memory},
                                     std::pair{"bare", &Series::bare}}) {
        const double growth = perRecord(bench::median(series[large].*pick), large)
            / perRecord(bench::median(series[small].*pick), small);
        const double growthMin = perRecord(bench::minimum(series[large].*pick), large)
            / perRecord(bench::minimum(series[small].*pick), small);
        if (pick != &Series::bare)
            met = met && growth <= kGoal;
        std::printf("%s: time per record at %d / at %d records x%.2f median (x%.2f min)\n", name, large, small,
                    growth, growthMin);
    }
    std::printf("goal: within x%.1f for the query and the memory dataset: %s (checksum %.0f)\n", kGoal,
                met ? "met" : "NOT met", sum);
    return met ? 0 : 1;
}
