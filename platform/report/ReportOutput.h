#pragma once
// Thin outputs of rendered pages: a PDF file and a printer. Neither shows a
// dialog.

#include <QString>

#include "platform/report/RenderedDocument.h"

class QPagedPaintDevice;
class QPrinter;

namespace orv::report {

// Writes all pages to a PDF file (fonts embedded). False with `error` set
// when the file cannot be written.
bool writePdf(const RenderedDocument &doc, const QString &fileName, QString *error = nullptr);

// Paints all pages on a prepared printer (or any paged device), one sheet
// per page, each sheet sized as its page.
bool paintDocument(const RenderedDocument &doc, QPagedPaintDevice &device, QString *error = nullptr);

// Prints on the named printer with 1 to 9 copies, without a dialog.
bool printDocument(const RenderedDocument &doc, const QString &printerName, int copies, QString *error = nullptr);

} // namespace orv::report
