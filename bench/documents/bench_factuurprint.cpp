// Printing 2,500 invoices of five lines (one page each) to one PDF file
// through PrintFacturen of the invoice print tab (selection, the details of
// the whole selection, calculated fields, the default layout), beside the
// report engine alone on the same pages, read beforehand into memory
// pipelines through the detail queries opened per invoice, in the same
// process. Prints min and median of interleaved runs (--runs N, default 5),
// their ratio, and the share of the print's time that the queries and
// calculated fields take (the selection and its details read and every
// field the layout can print read for each invoice, without printing).
// The pages that both draw must be the same: a checksum of their drawn
// content is compared, and a difference fails the run.

#include <cstdio>
#include <map>
#include <memory>

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QTemporaryDir>

#include "bench/Timing.h"
#include "data/AdministratieMaker.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/TbsPrintenFacturen.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

using namespace orv;

namespace {

// Each invoice prints on one page, so both renderings must produce exactly this many pages for the
// run to pass.
constexpr int Facturen = 2500;
constexpr int Regels = 5;

// Builds a new administration and writes one currency, one article, 50 debtors, and Facturen
// invoices of Regels lines each. All rows are gathered first and then written in one call.
void maakAdministratie(const QString &pad)
{
    AdministratieMaker::maakLeeg(pad, QDate(2026, 6, 1));
    db::Database d;
    d.open(pad);
    std::vector<Rij> rijen{{QStringLiteral("FactuurValutakode"),
                            {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}}},
                           {QStringLiteral("FactuurArtikelen"), {{"Artikelnummer", "A1"}, {"Naam", "Appels"}}}};
    // Invoice f goes to debtor 1 + f % 50, so invoice 1 goes to debtor 2 and invoice 50 to debtor
    // 1; every referenced debtor exists.
    for (int n = 1; n <= 50; ++n)
        rijen.push_back({QStringLiteral("Debiteuren"),
                         {{"Nummer", n}, {"Naam", QStringLiteral("Debiteur %1").arg(n)}, {"Adres", "Kerkstraat 1"},
                          {"Postcode", "1234 AB"}, {"Plaats", "Werkendam"}}});
    for (int f = 1; f <= Facturen; ++f) {
        // Invoice numbers run from 260001 to 262500. The subtotal 50.0 is the sum of five line
        // totals of 10.0.
        rijen.push_back({QStringLiteral("FactuurFacturen"),
                         {{"Factuur", 260000 + f}, {"Debiteurennummer", 1 + f % 50}, {"Datum", QDate(2026, 5, 1)},
                          {"ValutaSubtotaal", 50.0}, {"ValutaBTWBasis1", 50.0}, {"ValutaBTWBedrag1", 10.5},
                          {"ValutaFactuurbedrag", 60.5}}});
        // Each line is 2.0 × 5.0 = 10.0, which matches the stored Regeltotaal.
        for (int r = 1; r <= Regels; ++r)
            rijen.push_back({QStringLiteral("FactuurFactuurregels"),
                             {{"Factuur", 260000 + f}, {"Regelnummer", r}, {"Artikelnummer", "A1"},
                              {"Omschrijving", QStringLiteral("Appels soort %1").arg(r)}, {"Aantal", 2.0},
                              {"Stukprijs", 5.0}, {"Regeltotaal", 10.0}, {"BTWKode", 1}}});
    }
    AdministratieMaker::schrijfRijen(d, rijen);
}

// The rows a pipeline offers, read once.
struct Rijen {
    // The pipeline's field names; each row holds its values in this same order.
    QStringList velden;
    std::vector<QVariantList> rijen;
};

// With alle false, only the pipeline's current record is read and the pipeline is not moved.
// Otherwise it is walked from first to eof and left at eof.
Rijen lees(report::Pipeline &p, bool alle)
{
    Rijen uit{p.fields(), {}};
    const auto rij = [&] {
        QVariantList waarden;
        for (const QString &v : uit.velden)
            waarden << p.value(v);
        uit.rijen.push_back(waarden);
    };
    if (!alle) {
        rij();
        return uit;
    }
    for (p.first(); !p.eof(); p.next())
        rij();
    return uit;
}

// Clearing first means a refill per invoice replaces the previous invoice's rows instead of adding
// to them. Ending on the first row lets the engine start at the start.
void vul(report::MemoryPipeline &p, const Rijen &r)
{
    p.clear();
    for (const QVariantList &w : r.rijen)
        p.addRow(w);
    p.first();
}

// A checksum of what the pages draw: every item's kind, place, text and font.
QByteArray getekend(report::ReportRenderer &engine, const report::ReportLayout &layout, int &paginas)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The result of renderPages is taken as the page count and compared with Facturen by the
    // caller.
    paginas = engine.renderPages(layout, [&hash](report::RenderedPage &&pagina) {
        for (const report::DrawItem &item : pagina.items) {
            const QRectF r = item.rect;
            // Places are written with three decimals, so two renderings match when they agree to
            // that precision. The two-argument arg fills both %6 and %7.
            hash.addData(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9\n")
                             .arg(int(item.kind))
                             .arg(r.x(), 0, 'f', 3)
                             .arg(r.y(), 0, 'f', 3)
                             .arg(r.width(), 0, 'f', 3)
                             .arg(r.height(), 0, 'f', 3)
                             .arg(item.text, item.font.family)
                             .arg(item.font.size)
                             .arg(item.font.bold)
                             .toUtf8());
        }
        // Marks each page's end, so items that move to another page change the checksum.
        hash.addData(QByteArrayLiteral("\f"));
        return true;
    });
    return hash.result();
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen there;
    // this lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::runsOption(argc, argv, 5);
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("facturen.mdb"));
    maakAdministratie(pad);
    const QString layouts = QStringLiteral(ORV_SOURCE_DIR "/reports/");

    TStandJet jet;
    TStandFac fac(jet);
    jet.DAODatabaseHelvora->open(pad);
    jet.Cursors().ActiveerTabellen(true);
    TDataPrintenFacturen data(jet, fac);
    TTbsPrintenFacturen tab(jet, fac, data, layouts);
    // Both values exceed every debtor number (at most 50) and invoice number (at most 262500)
    // written above.
    tab.DebTm = 999999;
    tab.FacTm = 99999999;
    tab.FactuurUitgesteld = true;
    tab.Apparaat = QStringLiteral("PDFFile");
    const QString pdfTab = map.filePath(QStringLiteral("tab.pdf"));
    tab.ppReportFactuur().setOutputFile(pdfTab);

    // The same pages in memory: every invoice with its lines, debtor and order.
    const auto layout = report::LayoutFile::load(layouts + QStringLiteral("Factuur.rtm"));
    if (!layout)
        return 2;
    report::DataSourcePipeline pf(QStringLiteral("DBPipelineFacturen"), data.DataSourceFacturen);
    report::DataSourcePipeline pr(QStringLiteral("DBPipelineFactuurregels"), data.DataSourceFactuurregels);
    report::DataSourcePipeline pd(QStringLiteral("DBPipelineDebiteur"), data.DataSourceDebiteur,
                                  report::Pipeline::Mode::SingleRecord);
    report::DataSourcePipeline po(QStringLiteral("DBPipelineFactuurOrder"), data.DataSourceFactuurOrder,
                                  report::Pipeline::Mode::SingleRecord);
    report::DataSourcePipeline pfc(QStringLiteral("DBPipelineFactuurControlebestand"), fac.DataSourceFCtr,
                                   report::Pipeline::Mode::SingleRecord);
    report::DataSourcePipeline pc(QStringLiteral("DBPipelineControlebestand"), jet.DataSourceACtr,
                                  report::Pipeline::Mode::SingleRecord);
    db::Query &q = *data.QueryFacturen;
    // Closes the selection query, gives it the tab's selection SQL and opens it again, so each
    // walk starts on a freshly opened selection.
    const auto openSelectie = [&] {
        q.close();
        q.setSql(TTbsPrintenFacturen::SelectieSql(tab));
        q.open();
    };
    openSelectie();
    // This walk leaves pf at eof; the loop below starts again from q.first().
    const Rijen facturen = lees(pf, true);
    std::vector<Rijen> regels, debiteuren, orders;
    // For each invoice, its details are opened and its lines, debtor and order are read. This
    // stores them at the invoice's position in the walk.
    for (q.first(); !q.eof(); q.next()) {
        data.OpenDetails();
        regels.push_back(lees(pr, true));
        debiteuren.push_back(lees(pd, false));
        orders.push_back(lees(po, false));
    }
    // The memory pipelines take the names of the data-source pipelines, so the same layout finds
    // them.
    report::MemoryPipeline mf(pf.name(), facturen.velden);
    report::MemoryPipeline mr(pr.name(), regels.front().velden);
    report::MemoryPipeline md(pd.name(), debiteuren.front().velden, report::Pipeline::Mode::SingleRecord);
    report::MemoryPipeline mo(po.name(), orders.front().velden, report::Pipeline::Mode::SingleRecord);
    // These single-record pipelines do not change per invoice, so they are filled once. They are
    // read here for their fields and again below for their values.
    report::MemoryPipeline mfc(pfc.name(), lees(pfc, false).velden, report::Pipeline::Mode::SingleRecord);
    report::MemoryPipeline mc(pc.name(), lees(pc, false).velden, report::Pipeline::Mode::SingleRecord);
    vul(mf, facturen);
    vul(mfc, lees(pfc, false));
    vul(mc, lees(pc, false));
    report::ReportRenderer engine;
    for (report::Pipeline *p : std::initializer_list<report::Pipeline *>{&mf, &mr, &md, &mo, &mfc, &mc})
        engine.addPipeline(p);
    // Before each generation of the layout, mf's current row selects the invoice's stored lines,
    // debtor and order. This relies on mf's rows being in the same order as the walk that read the
    // details.
    engine.onBeforeGenerate(layout->name, [&] {
        const auto i = size_t(mf.currentRow());
        vul(mr, regels[i]);
        vul(md, debiteuren[i]);
        vul(mo, orders[i]);
    });
    const QString pdfKaal = map.filePath(QStringLiteral("kaal.pdf"));

    std::vector<double> print, kaal, queries;
    bool gelukt = true;
    for (int i = 0; i < runs; ++i) {
        // PrintFacturen is called before gelukt is tested, so it still runs after an earlier
        // failure, and a failure in any run is kept.
        const auto viaTab = [&] { gelukt = tab.PrintFacturen() && gelukt; };
        const auto alleenEngine = [&] { gelukt = report::writePdf(engine, *layout, pdfKaal) && gelukt; };
        // Odd runs time the engine first and even runs time the tab first, so a drift in load
        // falls on both.
        if (i % 2) {
            kaal.push_back(bench::timed(alleenEngine));
            print.push_back(bench::timed(viaTab));
        } else {
            print.push_back(bench::timed(viaTab));
            kaal.push_back(bench::timed(alleenEngine));
        }
        // Times only the data side: for each invoice, every pipeline the layout uses is read
        // without printing. Traversing pipelines are read in full, the others by their current
        // record.
        queries.push_back(bench::timed([&] {
            openSelectie();
            data.LeesSelectiedetails();
            for (q.first(); !q.eof(); q.next()) {
                data.ToonSelectiedetails();
                lees(pf, false);
                for (report::Pipeline *p : data.Selectiepipelines())
                    lees(*p, p->isTraversing());
            }
            data.SluitSelectiedetails();
        }));
    }
    if (!gelukt) {
        std::printf("printing failed\n");
        return 1;
    }
    // The pages of the print against those of the engine alone.
    openSelectie();
    // The timed walk ended with SluitSelectiedetails, so the selection and its details are opened
    // again before the tab's engine renders.
    data.LeesSelectiedetails();
    int paginasPrint = 0, paginasKaal = 0;
    // Renders through the tab's own engine and layout and only hashes the pages; no PDF is
    // written.
    const QByteArray viaPrint = getekend(tab.ppReportFactuur().engine(), tab.ppReportFactuur().layout(), paginasPrint);
    const QByteArray viaKaal = getekend(engine, *layout, paginasKaal);
    // Both page counts must equal Facturen and both checksums must match; otherwise the run exits
    // with 1.
    if (paginasPrint != Facturen || viaPrint != viaKaal || paginasKaal != Facturen) {
        std::printf("the printed pages differ from the engine's: %d and %d pages, checksums %s and %s\n", paginasPrint,
                    paginasKaal, viaPrint.toHex().constData(), viaKaal.toHex().constData());
        return 1;
    }
    std::printf("%d invoices of %d lines to PDF, %d runs; drawn pages equal (%s)\n", Facturen, Regels, runs,
                viaPrint.toHex().left(16).constData());
    std::printf("PrintFacturen %8.0f ms min %8.0f ms median\n", bench::minimum(print), bench::median(print));
    std::printf("engine alone  %8.0f ms min %8.0f ms median\n", bench::minimum(kaal), bench::median(kaal));
    // For example, a print of 3000 ms against an engine time of 2000 ms gives 1.50.
    std::printf("ratio         min %.2f  median %.2f\n", bench::minimum(print) / bench::minimum(kaal),
                bench::median(print) / bench::median(kaal));
    // For example, 600 ms of queries against a 3000 ms print gives 20 %.
    std::printf("queries and calculated fields %8.0f ms median, %.0f %% of PrintFacturen (median)\n",
                bench::median(queries), 100.0 * bench::median(queries) / bench::median(print));
    // No time goal is checked; only a print failure or a page difference makes the run fail.
    return 0;
}
