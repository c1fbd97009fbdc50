// Posting new records through the dataset layer beside bare prepared inserts
// of the same rows. An empty administration; per run and size, in turn:
// - bare: one INSERT prepared once on the connection, bound and stepped per
//   row (the engine's own interface), all rows in one transaction;
// - table: TableFOrdReg of the invoicing data module, with its table rules
//   bound (the text guard), append, eighteen fields set by name, post;
// - query: an updatable query on the same table with the text guard on,
//   the same way.
// Every run is rolled back afterwards, so each starts on an empty table.
// Prints min and median of the runs (--runs N, default 5) at 10,000, 50,000
// and 200,000 rows and the ratios to bare; goal: the layer within 3 times
// bare (median) at every size. Exits with 1 when a goal is missed.

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "data/AdministratieMaker.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

using namespace orv;

namespace {

const int kSizes[] = {10000, 50000, 200000};
constexpr double kGoal = 3.0;

// The values of line i, as a field takes them.
struct Line {
    qint64 order;
    qint64 regel;
    QString artikel;
    QString omschrijving;
    double aantal;
    double prijs;
    double korting;
    DateTime afleverdatum;
    QString betreft;
    double gewichtBruto;
    double gewichtNetto;
};

Line line(int i)
{
    return {1000 + i / 8,
            i % 8 + 1,
            QStringLiteral("ART%1").arg(i % 500),
            QStringLiteral("Omschrijving van regel %1").arg(i),
            double(i % 7 + 1),
            (i % 1000) * 0.25,
            double(i % 3),
            DateTime::fromYmd(2003, 1 + i % 12, 1 + i % 28),
            QStringLiteral("Betreft %1").arg(i % 90),
            1.5,
            1.25};
}

const char *const kInsert =
    "INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Omschrijving, Aantal, AantalBackorder, "
    "AantalGeleverd, Prijs, Korting, Afleverdatum, KodeVerwerking, Maat1, Maat2, MaatBerekend, Betreft, "
    "KortingBedrag, GewichtBruto, GewichtNetto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void bindText(sqlite3_stmt *statement, int column, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, column, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void bare(db::Database &db, int rows)
{
    sqlite3 *handle = db.handle();
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, kInsert, -1, &statement, nullptr);
    for (int i = 0; i < rows; ++i) {
        const Line l = line(i);
        sqlite3_bind_int64(statement, 1, l.order);
        sqlite3_bind_int64(statement, 2, l.regel);
        bindText(statement, 3, l.artikel);
        bindText(statement, 4, l.omschrijving);
        sqlite3_bind_double(statement, 5, l.aantal);
        sqlite3_bind_double(statement, 6, 0.0);
        sqlite3_bind_double(statement, 7, 0.0);
        sqlite3_bind_double(statement, 8, l.prijs);
        sqlite3_bind_double(statement, 9, l.korting);
        bindText(statement, 10, db::values::isoFromDays(l.afleverdatum.days()));
        sqlite3_bind_int64(statement, 11, 0);
        sqlite3_bind_double(statement, 12, 0.0);
        sqlite3_bind_double(statement, 13, 0.0);
        sqlite3_bind_double(statement, 14, 0.0);
        bindText(statement, 15, l.betreft);
        sqlite3_bind_double(statement, 16, 0.0);
        sqlite3_bind_double(statement, 17, l.gewichtBruto);
        sqlite3_bind_double(statement, 18, l.gewichtNetto);
        if (sqlite3_step(statement) != SQLITE_DONE)
            std::fprintf(stderr, "bare insert failed: %s\n", sqlite3_errmsg(handle));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

void throughLayer(db::Dataset &ds, int rows)
{
    for (int i = 0; i < rows; ++i) {
        const Line l = line(i);
        ds.append();
        ds.fieldByName(QStringLiteral("Order")).setAsInteger(l.order);
        ds.fieldByName(QStringLiteral("Regelnummer")).setAsInteger(l.regel);
        ds.fieldByName(QStringLiteral("Artikelnummer")).setAsString(l.artikel);
        ds.fieldByName(QStringLiteral("Omschrijving")).setAsString(l.omschrijving);
        ds.fieldByName(QStringLiteral("Aantal")).setAsFloat(l.aantal);
        ds.fieldByName(QStringLiteral("AantalBackorder")).setAsFloat(0.0);
        ds.fieldByName(QStringLiteral("AantalGeleverd")).setAsFloat(0.0);
        ds.fieldByName(QStringLiteral("Prijs")).setAsFloat(l.prijs);
        ds.fieldByName(QStringLiteral("Korting")).setAsFloat(l.korting);
        ds.fieldByName(QStringLiteral("Afleverdatum")).setAsDateTime(l.afleverdatum);
        ds.fieldByName(QStringLiteral("KodeVerwerking")).setAsInteger(0);
        ds.fieldByName(QStringLiteral("Maat1")).setAsFloat(0.0);
        ds.fieldByName(QStringLiteral("Maat2")).setAsFloat(0.0);
        ds.fieldByName(QStringLiteral("MaatBerekend")).setAsFloat(0.0);
        ds.fieldByName(QStringLiteral("Betreft")).setAsString(l.betreft);
        ds.fieldByName(QStringLiteral("KortingBedrag")).setAsFloat(0.0);
        ds.fieldByName(QStringLiteral("GewichtBruto")).setAsFloat(l.gewichtBruto);
        ds.fieldByName(QStringLiteral("GewichtNetto")).setAsFloat(l.gewichtNetto);
        ds.post();
    }
}

// One run of `post` over `rows` rows in a transaction that is rolled back.
double run(db::Database &db, int rows, const std::function<void(int)> &post)
{
    db.startTransaction();
    const double ms = bench::timed([&] { post(rows); });
    db.rollback();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Posten bench.mdb"));
    AdministratieMaker::maakLeeg(path);
    TStandJet jet;
    TStandFac fac(jet);
    db::Database &db = *jet.DAODatabaseHelvora;
    db.open(path);
    jet.Cursors().ActiveerTabellen(true);

    db::Query query(&db, {QStringLiteral("SELECT * FROM FactuurOrderregels WHERE 1 = 0")});
    query.setUpdateTable(QStringLiteral("FactuurOrderregels"), {QStringLiteral("Order"), QStringLiteral("Regelnummer")});
    query.setTextGuard(true);
    query.open();

    struct Series {
        std::vector<double> bare, table, query;
    };
    std::map<int, Series> series;
    for (int r = 0; r < runs; ++r) {
        for (const int rows : kSizes) {
            Series &s = series[rows];
            s.bare.push_back(run(db, rows, [&](int n) { bare(db, n); }));
            s.table.push_back(run(db, rows, [&](int n) { throughLayer(*fac.TableFOrdReg, n); }));
            s.query.push_back(run(db, rows, [&](int n) { throughLayer(query, n); }));
        }
    }

    std::printf("posting new order lines, %d interleaved runs (us per row: min / median; ratio to bare of the "
                "medians, and of the minima)\n", runs);
    bool met = true;
    for (const int rows : kSizes) {
        const Series &s = series[rows];
        const auto perRow = [rows](double ms) { return ms * 1000.0 / rows; };
        const double bareMedian = bench::median(s.bare);
        const double bareMin = bench::minimum(s.bare);
        std::printf("%7d rows  bare %6.2f / %6.2f", rows, perRow(bareMin), perRow(bareMedian));
        for (const auto &[name, times] : {std::pair{"table", &s.table}, std::pair{"query", &s.query}}) {
            const double ratio = bench::median(*times) / bareMedian;
            met = met && ratio <= kGoal;
            std::printf("  %s %6.2f / %6.2f  x%.2f (min x%.2f)", name, perRow(bench::minimum(*times)),
                        perRow(bench::median(*times)), ratio, bench::minimum(*times) / bareMin);
        }
        std::printf("\n");
    }
    std::printf("goal: the layer within x%.1f of bare at every size: %s\n", kGoal, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
