// A grid over a large table and over a large query: opening it (the dataset
// opens, the shown grid takes it and is painted) and scrolling to its end
// (painted again), beside a bare count(*) of the same rows, interleaved in
// one process on the offscreen platform. Per run the dataset is opened anew. Prints min and median of the runs (--runs N, default 10)
// at 1,000 and 200,000 rows; goal: the grid within 10 times the count
// (median) at 200,000 rows. Exits with 1 when the goal is missed.

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBGrid.h"

using namespace orv;

namespace {

const int kSizes[] = {1000, 200000};
constexpr double kGoal = 10.0;

// A shown grid; the datasets come and go.
struct Grid {
    ui::DBGrid grid;
    Grid()
    {
        grid.resize(600, 400);
        grid.setColumns({{.field = QStringLiteral("Nummer"), .width = 60},
                         {.field = QStringLiteral("Naam")},
                         {.field = QStringLiteral("Bedrag"), .format = QStringLiteral("#,##0.00")},
                         {.field = QStringLiteral("Datum"), .format = QStringLiteral("dd-mm-yyyy")}});
        grid.show();
    }
    // Opens the dataset, shows it, scrolls to the end; painted each time.
    double openAndScroll(db::Dataset &ds)
    {
        db::DataSource source(&ds);
        const double ms = bench::timed([&] {
            ds.open();
            grid.setDataSource(&source);
            grid.viewport()->repaint();
            grid.scrollToBottom();
            grid.viewport()->repaint();
        });
        grid.setDataSource(nullptr);
        ds.close();
        return ms;
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 10);
    QTemporaryDir dir;
    db::Database db;
    db.create(dir.filePath(QStringLiteral("Grid bench.mdb")));
    for (const int rows : kSizes) {
        db.execute(QStringLiteral("CREATE TABLE Regels%1 (Nummer INTEGER PRIMARY KEY, Naam VARCHAR(30) COLLATE %2, "
                                  "Bedrag REAL, Datum DATETIME)")
                       .arg(rows)
                       .arg(QString::fromLatin1(db::FoldedCollation)));
        db.execute(QStringLiteral("INSERT INTO Regels%1 WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                  "LIMIT :rows) SELECT x, 'Regel ' || x, (x % 1000) * 1.25, "
                                  "date('2002-01-01', '+' || (x % 3650) || ' days') FROM n")
                       .arg(rows),
                   {{QStringLiteral("rows"), rows}});
    }

    struct Series {
        std::vector<double> bare, table, query;
    };
    std::map<int, Series> series;
    Grid grid;
    for (int r = 0; r < runs; ++r) {
        for (const int rows : kSizes) {
            const QString table = QStringLiteral("Regels%1").arg(rows);
            Series &s = series[rows];
            s.bare.push_back(bench::timed([&] { db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)); }));
            db::Table t(&db, table, QStringLiteral("Nummer"));
            s.table.push_back(grid.openAndScroll(t));
            db::Query q(&db, {QStringLiteral("SELECT Nummer, Naam, Bedrag, Datum FROM %1 ORDER BY Nummer").arg(table)});
            s.query.push_back(grid.openAndScroll(q));
        }
    }

    std::printf("a grid opened and scrolled to its end, %d interleaved runs (ms: min / median; ratio to a bare "
                "count(*) of the medians, and of the minima)\n", runs);
    bool met = true;
    for (const int rows : kSizes) {
        const Series &s = series[rows];
        const double bareMedian = bench::median(s.bare);
        std::printf("%7d rows  count(*) %7.3f / %7.3f", rows, bench::minimum(s.bare), bareMedian);
        for (const auto &[name, times] : {std::pair{"table", &s.table}, std::pair{"query", &s.query}}) {
            const double ratio = bench::median(*times) / bareMedian;
            if (rows == kSizes[std::size(kSizes) - 1])
                met = met && ratio <= kGoal;
            std::printf("  %s %8.3f / %8.3f  x%.1f (min x%.1f)", name, bench::minimum(*times), bench::median(*times),
                        ratio, bench::minimum(*times) / bench::minimum(s.bare));
        }
        std::printf("\n");
    }
    std::printf("goal: the grid within x%.0f of the count at %d rows: %s\n", kGoal, kSizes[std::size(kSizes) - 1],
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
