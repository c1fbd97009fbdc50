// A change of tab re-reads the program's own cursors: the tables of the data
// modules, the lookup queries behind the selection dialogs and the log row
// (VernieuwBestanden of the main window). This measures that refresh on an
// administration of the real schema with 20,000 debtors, 100,000 invoices,
// 100,000 orders, 250,000 invoice lines, 250,000 order lines and 200,000 rows
// each in Journaal and Logboek, beside a bare count(*) of Journaal and
// Logboek, interleaved in one process. The user stands somewhere in the
// middle of the journal and of a lookup query, as after using them.
// Prints min and median of the runs (--runs N, default 20) and the ratio of
// the medians; goal: under 10. Exits with 1 when the goal is missed.

#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "data/AdministratieMaker.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

using namespace orv;

namespace {

constexpr double kGoal = 10.0;

struct Size {
    const char *table;
    int rows;
};
const Size kSizes[] = {{"Debiteuren", 20000},           {"FactuurFacturen", 100000},
                       {"FactuurOrders", 100000},       {"FactuurFactuurregels", 250000},
                       {"FactuurOrderregels", 250000},  {"Journaal", 200000},
                       {"Logboek", 200000}};

// Fills `table` with `rows` rows of plain values by column type: every whole
// number is the row's number (so keys are unique and documents point at
// existing debtors within their count), amounts, dates and texts follow it.
void fill(db::Database &db, const QString &table, int rows)
{
    QStringList columns;
    QStringList values;
    for (const db::ColumnInfo &c : db.columns(table)) {
        columns << db::values::quoteName(c.name);
        if (c.type.contains(u"BOOL"))
            values << QStringLiteral("x % 2");
        else if (c.type.contains(u"INT"))
            values << (c.name == u"Debiteurennummer" ? QStringLiteral("1 + x % 20000") : QStringLiteral("x"));
        else if (c.type.contains(u"REAL"))
            values << QStringLiteral("(x % 1000) * 1.25");
        else if (c.type.contains(u"DATE"))
            values << QStringLiteral("date('2002-01-01', '+' || (x % 3650) || ' days')");
        else
            values << QStringLiteral("'%1 ' || x").arg(c.name.left(8));
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                              "LIMIT :rows) SELECT %3 FROM n")
                   .arg(db::values::quoteName(table), columns.join(u','), values.join(u',')),
               {{QStringLiteral("rows"), rows}});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Verversen bench.mdb"));
    AdministratieMaker::maakLeeg(path);
    {
        db::Database db;
        db.open(path);
        const double ms = bench::timed([&] {
            db.startTransaction();
            for (const Size &s : kSizes)
                fill(db, QString::fromLatin1(s.table), s.rows);
            db.commit();
        });
        std::printf("building the administration: %.0f ms\n", ms);
    }

    TStandJet jet;
    TStandFac fac(jet);
    TStandQrp qrp(jet);
    TStandFacK facK(jet);
    TDataQueryOpzoeken opzoeken(jet);
    db::Database &db = *jet.DAODatabaseHelvora;
    db.open(path);
    const double openMs = bench::timed([&] {
        jet.Cursors().ActiveerTabellen(true);
        jet.TableALog->last();
    });
    std::printf("opening %lld cursors (%zu lookup queries): %.2f ms\n",
                static_cast<long long>(jet.Cursors().cursors().size()), opzoeken.queries().size(), openMs);
    // The user stands somewhere in the middle of the journal and of the debtors by name.
    jet.TableAJrn->locate(QStringLiteral("Batchnummer"), 100000);
    opzoeken.QueryDebNaam->setRecordNumber(10000);

    // The change of tab as the main window makes it.
    const auto refresh = [&] {
        jet.Cursors().VernieuwBestanden();
        if (jet.TableALog->isActive() && !jet.TableALog->isEditing())
            jet.TableALog->last();
    };
    qint64 rows = 0;
    const auto count = [&] {
        rows = db.scalar(QStringLiteral("SELECT count(*) FROM Journaal")).toLongLong()
            + db.scalar(QStringLiteral("SELECT count(*) FROM Logboek")).toLongLong();
    };
    std::vector<double> refreshes;
    std::vector<double> counts;
    for (int r = 0; r < runs; ++r) {
        refreshes.push_back(bench::timed(refresh));
        counts.push_back(bench::timed(count));
    }
    if (opzoeken.QueryDebNaam->recordNumber() != 10000)
        std::printf("the debtors by name lost their place: record %d\n", opzoeken.QueryDebNaam->recordNumber());

    const double ratio = bench::median(refreshes) / bench::median(counts);
    std::printf("change of tab, %d interleaved runs (ms: min / median)\n", runs);
    std::printf("  refresh of %lld cursors  %8.3f / %8.3f\n", static_cast<long long>(jet.Cursors().cursors().size()),
                bench::minimum(refreshes), bench::median(refreshes));
    std::printf("  bare count(*) of Journaal and Logboek (%lld rows)  %8.3f / %8.3f\n", static_cast<long long>(rows),
                bench::minimum(counts), bench::median(counts));
    std::printf("goal: the refresh within x%.0f of the count: x%.2f (min x%.2f) %s\n", kGoal, ratio,
                bench::minimum(refreshes) / bench::minimum(counts), ratio < kGoal ? "met" : "NOT met");
    return ratio < kGoal ? 0 : 1;
}
