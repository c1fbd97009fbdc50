#pragma once
// Thin outputs of rendered pages: a PDF file and a printer. Neither shows a
// dialog. Each takes either a document held in memory (the preview's) or a
// report straight from the engine, whose pages are drawn as they are
// finished and then let go.

#include <QString>

#include "platform/report/Layout.h"
#include "platform/report/RenderedDocument.h"

class QPagedPaintDevice;

namespace orv::report {

class ReportRenderer;

// Writes all pages to a PDF file (fonts embedded). The file appears only when
// it was written completely. False with `error` set when the report failed or
// the file cannot be written.
bool writePdf(const RenderedDocument &doc, const QString &fileName, QString *error = nullptr);
bool writePdf(ReportRenderer &engine, const ReportLayout &layout, const QString &fileName, QString *error = nullptr);

// Paints all pages on a prepared printer (or any paged device), one sheet
// per page, each sheet sized as its page.
bool paintDocument(const RenderedDocument &doc, QPagedPaintDevice &device, QString *error = nullptr);
bool paintReport(ReportRenderer &engine, const ReportLayout &layout, QPagedPaintDevice &device, QString *error = nullptr);

// Prints on the named printer with 1 to 9 copies, without a dialog. A report
// from the engine is run once without output first, so that a report that
// fails prints nothing.
bool printDocument(const RenderedDocument &doc, const QString &printerName, int copies, QString *error = nullptr);
bool printReport(ReportRenderer &engine, const ReportLayout &layout, const QString &printerName, int copies,
                 QString *error = nullptr);

} // namespace orv::report
