// Reading a query's result and walking a memory dataset, the text, the
// amount and the date of each record read as the program reads them
// (asString, asMoney, asDateTime), at 1,000 to 200,000 records, beside
// bare walks over the same rows on the engine's interface: the SELECT
// prepared once on the connection, bound and stepped, the same three
// columns read and converted into the same types (the text into a QString,
// the amount into Money, the ISO date into a DateTime).
// - bare: the rows read and converted, nothing kept;
// - held: the same, every row kept (all four columns converted) as the
//   query keeps its result;
// - walk: the query opened and walked from first to last (it keeps every
//   record, so that it can go back), then closed;
// - once: the query read once through its fields without keeping its rows
//   (Query::forEachRow);
// - memory: the memory dataset, filled once per size, walked.
// The memory datasets are made and walked after the rest: records they keep
// between the blocks the other walks allocate and free would keep those
// blocks from merging again, and the walks would pay for that.
// Every walk and read ends within its time: the query closed, the rows
// dropped, and what it dropped sorted by the allocator (which otherwise
// leaves that to whoever next asks for a large block: after a walk of
// 64,000 records some 10 ms). Between them the allocator hands back its
// free memory (malloc_trim), so each starts alike. Each sums what it read into
// a checksum (the texts' hashes, the amounts in ten-thousandths, the day
// numbers), which must equal the bare walk's over the same rows.
// Prints min and median of the runs (--runs N, default 5) of the time per
// record and the ratios. Goals, at every size: the walk within 2 times
// held and once within 2 times bare (medians); and the time per record of
// the walk and of the memory dataset at 200,000 records within 1.5 times
// that at 1,000 (the same per record, whatever the size). A first round
// warms the caches and is not counted. Exits with 1 when a goal is missed
// or a checksum differs.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <malloc.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "platform/core/DateTime.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"

using namespace orv;
using namespace orv::db;

namespace {

const int kSizes[] = {1000, 4000, 16000, 64000, 200000};
constexpr double kGrowthGoal = 1.5;
constexpr double kRatioGoal = 2.0;

const char *const kSelect = "SELECT Nummer, Naam, Bedrag, Datum FROM Regels WHERE Nummer <= ? ORDER BY Nummer";

// What a walk read, summed so that every reader of the same rows gets the same.
struct Checksum {
    std::uint64_t value = 0;
    void add(const QString &text, Money amount, DateTime date)
    {
        value += qHash(text) + std::uint64_t(amount.raw()) + std::uint64_t(std::int64_t(date.days()));
    }
};

// "yyyy-MM-dd" as stored, by hand.
DateTime isoDate(const unsigned char *t, int size)
{
    if (!t || size != 10)
        return DateTime();
    const auto number = [t](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    return DateTime::fromYmd(number(0, 4), number(5, 2), number(8, 2));
}

// A row as the bare walk holds it: every column converted.
struct Row {
    qint64 nummer;
    QString naam;
    double bedrag;
    DateTime datum;
};

// Reads the rows, converting each column, and holds them (as the query
// holds its result) when `rows` is given.
void bare(sqlite3_stmt *statement, int count, Checksum &sum, std::vector<Row> *rows)
{
    sqlite3_bind_int(statement, 1, count);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *naam = reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
        Row row{sqlite3_column_int64(statement, 0), QString::fromUtf8(naam, sqlite3_column_bytes(statement, 1)),
                sqlite3_column_double(statement, 2),
                isoDate(sqlite3_column_text(statement, 3), sqlite3_column_bytes(statement, 3))};
        sum.add(row.naam, Money::fromDouble(row.bedrag), row.datum);
        if (rows)
            rows->push_back(std::move(row));
    }
    sqlite3_reset(statement);
}

// Has the allocator sort the blocks freed last: a request of a large
// block's size sorts up to 10,000 of them (glibc), so such requests are
// made until one finds none left (it then takes well under a microsecond;
// sorting takes milliseconds). The request is served from the free blocks,
// so that it asks the system for nothing.
void sortFreed()
{
    for (int i = 0; i < 10000; ++i) {
        const double ms = bench::timed([] {
            void *volatile block = std::malloc(4000);
            std::free(block);
        });
        if (ms < 0.05)
            break;
    }
}

// The time of work, including the sorting of what it freed.
template <class Work>
double timedWithFrees(Work &&work)
{
    return bench::timed([&] {
        work();
        sortFreed();
    });
}

// Hands the allocator's free memory back, so that every walk starts alike.
void settle()
{
    malloc_trim(0);
}

// The query's result read once through its fields, without keeping it.
void readOnce(Query &query, Checksum &sum)
{
    query.setFieldDefs({{.name = QStringLiteral("Nummer"), .kind = FieldKind::Integer},
                        {.name = QStringLiteral("Naam"), .kind = FieldKind::Text, .size = 40},
                        {.name = QStringLiteral("Bedrag"), .kind = FieldKind::Float},
                        {.name = QStringLiteral("Datum"), .kind = FieldKind::DateTime}});
    const Field &naam = query.fieldByName(QStringLiteral("Naam"));
    const Field &bedrag = query.fieldByName(QStringLiteral("Bedrag"));
    const Field &datum = query.fieldByName(QStringLiteral("Datum"));
    query.forEachRow([&] { sum.add(naam.asString(), bedrag.asMoney(), datum.asDateTime()); });
}

void walk(Dataset &ds, Checksum &sum)
{
    if (!ds.isActive())
        ds.open();
    const Field &naam = ds.fieldByName(QStringLiteral("Naam"));
    const Field &bedrag = ds.fieldByName(QStringLiteral("Bedrag"));
    const Field &datum = ds.fieldByName(QStringLiteral("Datum"));
    for (ds.first(); !ds.eof(); ds.next())
        sum.add(naam.asString(), bedrag.asMoney(), datum.asDateTime());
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

    const QString querySql = QString::fromLatin1(kSelect).replace(u'?', QStringLiteral(":n"));
    struct Series {
        std::vector<double> bare, held, query, once, memory;
    };
    std::map<int, Series> series;
    std::map<int, std::uint64_t> bareSums;
    bool same = true;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db.handle(), kSelect, -1, &statement, nullptr);
    // The first round warms the caches and is not counted. Each round runs
    // from the largest size down.
    for (int r = -1; r < runs; ++r) {
        for (auto size = std::rbegin(kSizes); size != std::rend(kSizes); ++size) {
            const int rows = *size;
            Series &s = series[rows];
            Checksum bareSum, heldSum, querySum, onceSum;
            const double b = timedWithFrees([&] { bare(statement, rows, bareSum, nullptr); });
            settle();
            const double h = timedWithFrees([&] {
                std::vector<Row> held;
                bare(statement, rows, heldSum, &held);
            });
            settle();
            const double q = timedWithFrees([&] {
                Query query(&db, {querySql});
                query.paramByName(QStringLiteral("n")).setAsInteger(rows);
                walk(query, querySum);
            });
            settle();
            const double o = timedWithFrees([&] {
                Query query(&db, {querySql});
                query.paramByName(QStringLiteral("n")).setAsInteger(rows);
                readOnce(query, onceSum);
            });
            settle();
            for (const Checksum *c : {&heldSum, &querySum, &onceSum})
                if (c->value != bareSum.value) {
                    std::printf("%d records: a checksum differs from the bare walk's\n", rows);
                    same = false;
                }
            bareSums[rows] = bareSum.value;
            if (r < 0)
                continue;
            s.bare.push_back(b);
            s.held.push_back(h);
            s.query.push_back(q);
            s.once.push_back(o);
        }
    }
    sqlite3_finalize(statement);

    // One memory dataset per size, filled from the table.
    std::map<int, std::unique_ptr<MemDataset>> memory;
    for (const int rows : kSizes) {
        auto mem = std::make_unique<MemDataset>();
        mem->setFieldDefs({{.name = QStringLiteral("Nummer"), .kind = FieldKind::Integer},
                           {.name = QStringLiteral("Naam"), .kind = FieldKind::Text, .size = 40},
                           {.name = QStringLiteral("Bedrag"), .kind = FieldKind::Float},
                           {.name = QStringLiteral("Datum"), .kind = FieldKind::DateTime}});
        mem->open();
        Query source(&db, {querySql});
        source.paramByName(QStringLiteral("n")).setAsInteger(rows);
        source.open();
        for (; !source.eof(); source.next()) {
            mem->append();
            for (const char *name : {"Nummer", "Naam", "Bedrag", "Datum"})
                mem->fieldByName(QLatin1String(name)).setValue(source.fieldByName(QLatin1String(name)).value());
            mem->post();
        }
        memory[rows] = std::move(mem);
    }

    for (int r = -1; r < runs; ++r) {
        for (auto size = std::rbegin(kSizes); size != std::rend(kSizes); ++size) {
            const int rows = *size;
            Checksum memorySum;
            const double m = timedWithFrees([&] { walk(*memory[rows], memorySum); });
            settle();
            if (memorySum.value != bareSums[rows]) {
                std::printf("%d records: a checksum differs from the bare walk's\n", rows);
                same = false;
            }
            if (r >= 0)
                series[rows].memory.push_back(m);
        }
    }

    std::printf("text, amount and date read per record, %d interleaved runs; us per record, min / median; ratios "
                "of the medians (of the minimums)\n", runs);
    const auto perRecord = [](double ms, int rows) { return ms * 1000.0 / rows; };
    const auto shown = [&](const char *name, const std::vector<double> &times, int rows) {
        std::printf("  %s %6.3f / %6.3f", name, perRecord(bench::minimum(times), rows),
                    perRecord(bench::median(times), rows));
    };
    const auto ratio = [](const std::vector<double> &a, const std::vector<double> &b) {
        return std::pair{bench::median(a) / bench::median(b), bench::minimum(a) / bench::minimum(b)};
    };
    bool met = same;
    for (const int rows : kSizes) {
        const Series &s = series[rows];
        const auto [walked, walkedMin] = ratio(s.query, s.held);
        const auto [read, readMin] = ratio(s.once, s.bare);
        const auto [walkedBare, walkedBareMin] = ratio(s.query, s.bare);
        met = met && walked <= kRatioGoal && read <= kRatioGoal;
        std::printf("%7d records", rows);
        shown("bare", s.bare, rows);
        shown("held", s.held, rows);
        shown("walk", s.query, rows);
        shown("once", s.once, rows);
        shown("memory", s.memory, rows);
        std::printf("\n                walk / held x%.2f (x%.2f), once / bare x%.2f (x%.2f), walk / bare x%.2f (x%.2f)\n",
                    walked, walkedMin, read, readMin, walkedBare, walkedBareMin);
    }
    const int small = kSizes[0];
    const int large = kSizes[std::size(kSizes) - 1];
    for (const auto &[name, pick] : {std::pair{"walk", &Series::query}, std::pair{"memory", &Series::memory},
                                     std::pair{"bare", &Series::bare}}) {
        const double growth = perRecord(bench::median(series[large].*pick), large)
            / perRecord(bench::median(series[small].*pick), small);
        const double growthMin = perRecord(bench::minimum(series[large].*pick), large)
            / perRecord(bench::minimum(series[small].*pick), small);
        if (pick != &Series::bare)
            met = met && growth <= kGrowthGoal;
        std::printf("%s: time per record at %d / at %d records x%.2f median (x%.2f min)\n", name, large, small,
                    growth, growthMin);
    }
    std::printf("goals: at every size the walk within x%.1f the bare walk that holds the rows and the query read "
                "once within x%.1f the bare walk, the time per record within x%.1f from %d to %d records, the "
                "checksums equal: %s\n", kRatioGoal, kRatioGoal, kGrowthGoal, small, large, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
