// Report engine benchmark: one-page invoices with 10 lines each, rendered to
// one PDF file and to one PDF file per invoice, beside QTextDocument printing
// the same text to PDF. Runs 250 and 2,500 invoices to show how the time
// grows. Usage: bench_report [invoices] [large invoices]

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

#include "SampleLayouts.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

using namespace orv::report;
using namespace orv::report::test;

namespace {

struct Result {
    double seconds = 0;
    int pages = 0;
};

Result oneFile(int invoices, const QString &file)
{
    InvoiceData data;
    fillInvoices(data, invoices, 10);
    ReportRenderer engine;
    engine.addPipeline(&data.invoices);
    engine.addPipeline(&data.lines);
    engine.addPipeline(&data.debtor);
    engine.onBeforeGenerate(QStringLiteral("Facturen"), [&data] { data.reopen(); });
    QElapsedTimer t;
    t.start();
    const auto doc = engine.render(invoiceLayout());
    if (!doc || !writePdf(*doc, file))
        return {};
    return {t.nsecsElapsed() / 1e9, doc->pageCount()};
}

Result separateFiles(int invoices, const QTemporaryDir &dir)
{
    InvoiceData all;
    fillInvoices(all, invoices, 10);
    const ReportLayout layout = invoiceLayout();
    QElapsedTimer t;
    t.start();
    int pages = 0;
    for (int i = 0; i < invoices; ++i) {
        // One invoice selected, as the mailing of invoices does.
        InvoiceData one;
        all.invoices.setCurrentRow(i);
        const int number = all.invoices.value(QStringLiteral("Factuur")).toInt();
        one.invoices.addRow({number, all.invoices.value(QStringLiteral("Datum")),
                             all.invoices.value(QStringLiteral("Debiteurennummer")),
                             all.invoices.value(QStringLiteral("Factuurbedrag"))});
        one.allLines[number] = all.allLines[number];
        one.debtors = all.debtors;
        ReportRenderer engine;
        engine.addPipeline(&one.invoices);
        engine.addPipeline(&one.lines);
        engine.addPipeline(&one.debtor);
        engine.onBeforeGenerate(QStringLiteral("Facturen"), [&one] { one.reopen(); });
        const auto doc = engine.render(layout);
        if (!doc || !writePdf(*doc, dir.filePath(QStringLiteral("Factuur%1.pdf").arg(number, 6, 10, QChar(u'0')))))
            return {};
        pages += doc->pageCount();
    }
    return {t.nsecsElapsed() / 1e9, pages};
}

// The same invoices as rich text, one page each, printed by QTextDocument.
Result textDocument(int invoices, const QString &file)
{
    InvoiceData data;
    fillInvoices(data, invoices, 10);
    QElapsedTimer t;
    t.start();
    QString html;
    QTextStream out(&html);
    for (int i = 0; i < invoices; ++i) {
        data.invoices.setCurrentRow(i);
        data.reopen();
        out << "<div style=\"page-break-before:" << (i ? "always" : "auto") << "\"><h2>FACTUUR</h2>"
            << "<p>Factuurnummer " << data.invoices.value(QStringLiteral("Factuur")).toInt() << "<br>Factuurdatum "
            << data.invoices.value(QStringLiteral("Datum")).toDate().toString(QStringLiteral("dd-MM-yyyy")) << "<br>"
            << data.debtor.value(QStringLiteral("Naam")).toString() << "</p><table width=\"100%\">"
            << "<tr><th>Artikelcode</th><th>Omschrijving</th><th>Aantal</th><th>Bedrag</th></tr>";
        for (data.lines.first(); !data.lines.eof(); data.lines.next()) {
            out << "<tr><td>" << data.lines.value(QStringLiteral("Artikelnummer")).toString() << "</td><td>"
                << data.lines.value(QStringLiteral("Omschrijving")).toString() << "</td><td align=right>"
                << data.lines.value(QStringLiteral("Aantal")).toInt() << "</td><td align=right>"
                << data.lines.value(QStringLiteral("Regeltotaal")).toDouble() << "</td></tr>";
        }
        out << "</table><p>Factuurbedrag " << data.invoices.value(QStringLiteral("Factuurbedrag")).toDouble()
            << "</p><p>Pagina 1 van 1</p></div>";
    }
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 10, 10, 16), QPageLayout::Millimeter);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setPageSize(QSizeF(writer.width(), writer.height()));
    doc.setHtml(html);
    doc.print(&writer);
    return {t.nsecsElapsed() / 1e9, doc.pageCount()};
}

void print(const char *what, int invoices, const Result &r)
{
    std::printf("%-38s %6d invoices %6d pages %9.3f s %9.1f pages/s\n", what, invoices, r.pages, r.seconds,
                r.seconds > 0 ? r.pages / r.seconds : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int small = argc > 1 ? std::max(1, atoi(argv[1])) : 250;
    const int large = argc > 2 ? std::max(1, atoi(argv[2])) : 2500;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    const Result warm = oneFile(5, dir.filePath(QStringLiteral("warm.pdf")));
    if (warm.pages != 5) {
        std::printf("rendering failed\n");
        return 1;
    }
    const Result one = oneFile(small, dir.filePath(QStringLiteral("one.pdf")));
    print("report engine, one PDF", small, one);
    QTemporaryDir separate;
    const Result many = separateFiles(small, separate);
    print("report engine, one PDF per invoice", small, many);
    const Result text = textDocument(small, dir.filePath(QStringLiteral("text.pdf")));
    print("QTextDocument, one PDF", small, text);

    const Result big = oneFile(large, dir.filePath(QStringLiteral("big.pdf")));
    print("report engine, one PDF", large, big);
    const Result bigText = textDocument(large, dir.filePath(QStringLiteral("bigtext.pdf")));
    print("QTextDocument, one PDF", large, bigText);

    if (one.seconds > 0 && big.seconds > 0) {
        const double ratio = big.seconds / one.seconds;
        const double expected = double(large) / small;
        std::printf("growth %d -> %d invoices: time x%.2f for x%.2f the invoices (%.3f ms/page -> %.3f ms/page)%s\n",
                    small, large, ratio, expected, 1000 * one.seconds / one.pages, 1000 * big.seconds / big.pages,
                    ratio < expected * 1.5 ? " - linear" : " - NOT linear");
    }
    return 0;
}
