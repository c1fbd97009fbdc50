/*
 * Sends the pages of a report to a PDF file or a printer, or paints them on a device the caller
 * prepared. Each entry point wraps its input in a PageSource: either a document already held in
 * memory or a report the engine renders while the pages are consumed. The shared paint step draws
 * each page through a PagePainter and tells device errors from report errors. The PDF path writes
 * through QSaveFile and commits only after a complete paint. The print path resolves the printer
 * and may run a check before any page is sent.
 */
#include "platform/report/ReportOutput.h"

#include <functional>

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/report/PagePainter.h"
#include "platform/report/ReportRenderer.h"

namespace orv::report {

namespace {

// Where pages come from: hands each page to the sink; false with `error`
// set on failure.
using PageSource = std::function<bool(const ReportRenderer::PageSink &sink, QString *error)>;

PageSource pagesOf(const RenderedDocument &doc)
{
    return [&doc](const ReportRenderer::PageSink &sink, QString *error) {
        if (doc.pages.empty()) {
            if (error)
                *error = QStringLiteral("Het rapport heeft geen pagina's");
            return false;
        }
        for (const RenderedPage &page : doc.pages) {
            // The document is const and the sink takes pages by rvalue, so each page is copied
            // before it is handed over.
            RenderedPage copy = page;
            if (!sink(std::move(copy)))
                return false;
        }
        return true;
    };
}

PageSource pagesOf(ReportRenderer &engine, const ReportLayout &layout)
{
    return [&engine, &layout](const ReportRenderer::PageSink &sink, QString *error) {
        // renderPages returns -1 on failure, so zero or more pages counts as success.
        return engine.renderPages(layout, sink, error) >= 0;
    };
}

// Paints the pages of `source` on `device`. `deviceFailed` tells a failing
// device from a failing report.
bool paint(const PageSource &source, QPagedPaintDevice &device, QString *error, bool *deviceFailed = nullptr)
{
    PagePainter painter(device);
    QString why;
    const bool rendered = source([&painter](RenderedPage &&page) { return painter.paint(page); }, &why);
    // finish is reached only when every page was handed over; a source that stopped early leaves
    // the device unfinished.
    const bool ok = rendered && painter.finish();
    if (!ok && !painter.error().isEmpty())
        why = painter.error();
    if (deviceFailed)
        *deviceFailed = !ok && !painter.error().isEmpty();
    if (!ok && error)
        *error = why;
    return ok;
}

bool writePdfFrom(const PageSource &source, const QString &fileName, QString *error)
{
    QString why;
    // Starts as true so that a file that cannot be opened is reported as a file error, not a
    // report error.
    bool deviceFailed = true;
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (!ok) {
        why = file.errorString();
    } else {
        {
            QPdfWriter writer(&file);
            writer.setResolution(1200);
            writer.setCreator(QStringLiteral("Orvanta"));
            // The PDF title is the file name without its last suffix, e.g. "jaar.totaal.pdf" gives
            // "jaar.totaal".
            writer.setTitle(QFileInfo(fileName).completeBaseName());
            ok = paint(source, writer, &why, &deviceFailed);
        }
        if (ok && !file.commit()) {
            ok = false;
            deviceFailed = true;
            why = file.errorString();
        }
        if (!ok)
            file.cancelWriting();
    }
    // A commit that reports success but leaves no regular file at fileName still counts as a file
    // error.
    if (ok && !QFileInfo(fileName).isFile()) {
        ok = false;
        deviceFailed = true;
    }
    if (!ok && error) {
        if (!deviceFailed)
            *error = why; // the report's own message
        else if (why.isEmpty())
            *error = QStringLiteral("Het PDF-bestand %1 kon niet geschreven worden").arg(fileName);
        else
            *error = QStringLiteral("Het PDF-bestand %1 kon niet geschreven worden: %2").arg(fileName, why);
    }
    return ok;
}

// `check` runs once the printer is found, before anything is sent to it.
bool printFrom(const PageSource &source, const QString &printerName, int copies, QString *error,
               const std::function<bool(QString *error)> &check = {})
{
    // An empty name selects the system's default printer.
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        if (error) {
            *error = printerName.isEmpty() ? QStringLiteral("Er is geen printer geïnstalleerd")
                                           : QStringLiteral("Printer %1 is niet beschikbaar").arg(printerName);
        }
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("Printer %1 is niet beschikbaar").arg(info.printerName());
        return false;
    }
    // Runs after the printer is known to be valid but before any page is painted, so a failed
    // check sends nothing to the printer.
    if (check && !check(error))
        return false;
    printer.setFullPage(true);
    // Copies outside 1 to 9 are clamped, e.g. 0 gives 1 and 12 gives 9.
    printer.setCopyCount(std::clamp(copies, 1, 9));
    printer.setDocName(QStringLiteral("Orvanta"));
    return paint(source, printer, error);
}

} // namespace

bool paintDocument(const RenderedDocument &doc, QPagedPaintDevice &device, QString *error)
{
    return paint(pagesOf(doc), device, error);
}

bool paintReport(ReportRenderer &engine, const ReportLayout &layout, QPagedPaintDevice &device, QString *error)
{
    return paint(pagesOf(engine, layout), device, error);
}

bool writePdf(const RenderedDocument &doc, const QString &fileName, QString *error)
{
    return writePdfFrom(pagesOf(doc), fileName, error);
}

bool writePdf(ReportRenderer &engine, const ReportLayout &layout, const QString &fileName, QString *error)
{
    return writePdfFrom(pagesOf(engine, layout), fileName, error);
}

bool printDocument(const RenderedDocument &doc, const QString &printerName, int copies, QString *error)
{
    return printFrom(pagesOf(doc), printerName, copies, error);
}

bool printReport(ReportRenderer &engine, const ReportLayout &layout, const QString &printerName, int copies, QString *error)
{
    // A printer cannot take back what it was sent: a report that fails
    // fails before the first page goes out.
    return printFrom(pagesOf(engine, layout), printerName, copies, error,
                     [&](QString *why) { return engine.countPages(layout, why) >= 0; });
}

} // namespace orv::report
