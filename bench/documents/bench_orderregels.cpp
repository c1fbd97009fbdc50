// Adding a line to an open order of 10 lines and of 1,000 lines, as order
// entry does it: a new line, its article code left (price, description and
// weights from the article), its quantity left (quantity breaks), the line
// saved and its contribution added to the header's running totals. Two ways:
// through the entry alone (Orderinvoer), and through the order entry tab on
// the offscreen platform, whose grid shows every line. Beside them, in the
// same process, the bare work of the database: one INSERT of an order line in
// a transaction of its own.
//
// Runs are interleaved (10 lines, 1,000 lines, in turn); each run adds 20
// lines to the order and removes them again afterwards (not timed). Printed
// per size: min and median over the runs of the median time per line, and
// the ratio to the bare insert. Goal: a line costs about the same at 1,000
// lines as at 10 (time per line 10 -> 1,000 within x1.5).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "app/Gegevensmodules.h"
#include "common/FrmSelectie.h"
#include "data/AdministratieMaker.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/Orderinvoer.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/widgets/ButtonEdit.h"

using namespace orv;
using Klok = std::chrono::steady_clock;

namespace {

constexpr int Debiteur = 1003;          // no price list, the article's own price and breaks
const QString Artikel = QStringLiteral("KT-3001");
constexpr int PerRun = 20;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double micro(Klok::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// An order of `regels` lines of debtor 1003, written directly.
void maakOrder(db::Database &db, qint64 order, int regels)
{
    db.startTransaction();
    db.execute(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, KodeVerwerking, Datum) "
                              "VALUES (:o, :d, 0, :datum)"),
               {{"o", order}, {"d", Debiteur}, {"datum", QDate::currentDate().toString(Qt::ISODate)}});
    for (int i = 1; i <= regels; ++i)
        db.execute(QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Omschrijving, "
                                  "Aantal, Prijs, Korting, MaatBerekend, GewichtBruto, GewichtNetto) "
                                  "VALUES (:o, :r, :a, 'Koffiebonen', :n, 17.95, 0, 1, 1.06, 1)"),
                   {{"o", order}, {"r", i}, {"a", Artikel}, {"n", 1 + i % 30}});
    db.commit();
}

// The lines a run added go again, and the entry is opened afresh.
void ruimOp(Documentinvoer &invoer, db::Database &db, qint64 order, int regels)
{
    invoer.sluit();
    db.execute(QStringLiteral("DELETE FROM FactuurOrderregels WHERE \"Order\" = :o AND Regelnummer > :n"),
               {{"o", order}, {"n", regels}});
}

// One line as the grid adds it.
void voegRegelToe(Documentinvoer &invoer, int i)
{
    db::Query &r = invoer.regels();
    r.append();
    r.fieldByName(QStringLiteral("Artikelnummer")).setAsString(Artikel);
    invoer.vulRegelUitArtikel();
    r.fieldByName(QStringLiteral("Aantal")).setAsInteger(1 + i % 40);
    invoer.pasStaffelsToe();
    invoer.berekenRegel();
    r.post();
}

// The median time per line of one run.
double run(Documentinvoer &invoer, const std::function<bool()> &open)
{
    if (!open())
        qFatal("order niet geopend");
    std::vector<double> tijden;
    for (int i = 0; i < PerRun; ++i) {
        const auto begin = Klok::now();
        voegRegelToe(invoer, i);
        QCoreApplication::processEvents();
        tijden.push_back(micro(Klok::now() - begin));
    }
    return median(tijden);
}

double bareRun(db::Database &db, qint64 order)
{
    std::vector<double> tijden;
    for (int i = 0; i < PerRun; ++i) {
        const auto begin = Klok::now();
        db.startTransaction();
        db.execute(QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Aantal, Prijs) "
                                  "VALUES (:o, :r, :a, 1, 17.95)"),
                   {{"o", order}, {"r", 5000 + i}, {"a", Artikel}});
        db.commit();
        tijden.push_back(micro(Klok::now() - begin));
    }
    db.execute(QStringLiteral("DELETE FROM FactuurOrderregels WHERE \"Order\" = :o AND Regelnummer >= 5000"),
               {{"o", order}});
    return median(tijden);
}

// The offscreen platform says at every window it shows that it cannot pass
// size hints on; the figures are easier to read without that.
QtMessageHandler vorigeHandler = nullptr;
void zonderSizeHints(QtMsgType soort, const QMessageLogContext &context, const QString &tekst)
{
    if (!tekst.contains(QLatin1String("propagateSizeHints")))
        vorigeHandler(soort, context, tekst);
}

struct Reeks {
    std::vector<double> invoer, scherm, kaal;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vorigeHandler = qInstallMessageHandler(zonderSizeHints);
    QApplication app(argc, argv);
    int runs = 7;
    const QStringList args = app.arguments();
    if (const int i = args.indexOf(QStringLiteral("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());

    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("bench.mdb"));
    AdministratieMaker::maakDemo(pad);
    Gegevensmodules modules;
    db::Database &db = *modules.standJet().DAODatabaseHelvora;
    db.open(pad);
    modules.standJet().Cursors().ActiveerTabellen(true);
    RegistreerRechtControle([](int) { return true; });
    const int groottes[] = {10, 1000};
    const qint64 orders[] = {90001, 90002};
    for (int s = 0; s < 2; ++s)
        maakOrder(db, orders[s], groottes[s]);

    Orderinvoer invoer(modules.standJet(), modules.standFac());
    TTbsMutatiesOrders scherm;
    scherm.resize(1000, 700);
    scherm.show();
    Reeks reeksen[2];
    for (int r = 0; r < runs; ++r) {
        for (int s = 0; s < 2; ++s) {
            const qint64 order = orders[s];
            invoer.toonDebiteur(Debiteur);
            reeksen[s].invoer.push_back(run(invoer, [&] { return invoer.open(order); }));
            ruimOp(invoer, db, order, groottes[s]);
            Documentinvoer &opScherm = scherm.invoer();
            reeksen[s].scherm.push_back(run(opScherm, [&] {
                scherm.ToonDebiteur(Debiteur);
                scherm.RzButtonEditOrder->setText(QString::number(order));
                scherm.SpdOpenClick();
                return opScherm.isOpen();
            }));
            ruimOp(opScherm, db, order, groottes[s]);
            reeksen[s].kaal.push_back(bareRun(db, order));
        }
    }

    std::printf("adding a line to an open order, %d interleaved runs of %d lines each (microseconds per line)\n", runs,
                PerRun);
    for (int s = 0; s < 2; ++s) {
        const Reeks &k = reeksen[s];
        const auto mn = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
        std::printf("%5d lines  entry %7.1f min %7.1f median   tab with grid %7.1f min %7.1f median   bare insert "
                    "%6.1f min %6.1f median   entry/bare %.2f   tab/bare %.2f (median)\n",
                    groottes[s], mn(k.invoer), median(k.invoer), mn(k.scherm), median(k.scherm), mn(k.kaal),
                    median(k.kaal), median(k.invoer) / median(k.kaal), median(k.scherm) / median(k.kaal));
    }
    const double groeiInvoer = median(reeksen[1].invoer) / median(reeksen[0].invoer);
    const double groeiScherm = median(reeksen[1].scherm) / median(reeksen[0].scherm);
    const double groeiKaal = median(reeksen[1].kaal) / median(reeksen[0].kaal);
    std::printf("time per line 10 -> 1,000 lines: entry x%.2f, tab with grid x%.2f, bare insert x%.2f "
                "(goal: entry and tab within x1.50)\n",
                groeiInvoer, groeiScherm, groeiKaal);
    RegistreerRechtControle({});
    return groeiInvoer <= 1.5 && groeiScherm <= 1.5 ? 0 : 1;
}
