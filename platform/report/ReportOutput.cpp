#include "platform/report/ReportOutput.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orv::report {

namespace {

QPageLayout layoutFor(const RenderedPage &page)
{
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

bool paintDocument(const RenderedDocument &doc, QPagedPaintDevice &device, QString *error)
{
    if (doc.pages.empty()) {
        if (error)
            *error = QStringLiteral("Het rapport heeft geen pagina's");
        return false;
    }
    device.setPageLayout(layoutFor(doc.pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Het apparaat kon niet geopend worden");
        return false;
    }
    const double scale = device.logicalDpiX() / 25.4;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutFor(doc.pages[i]));
            device.newPage();
        }
        paintPage(painter, doc.pages[i], scale);
    }
    return painter.end();
}

bool writePdf(const RenderedDocument &doc, const QString &fileName, QString *error)
{
    bool ok = false;
    {
        QPdfWriter writer(fileName);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Orvanta"));
        writer.setTitle(QFileInfo(fileName).completeBaseName());
        ok = paintDocument(doc, writer, error);
    }
    if (ok && !QFileInfo(fileName).isFile())
        ok = false;
    if (!ok && error && error->isEmpty())
        *error = QStringLiteral("Het PDF-bestand %1 kon niet geschreven worden").arg(fileName);
    else if (!ok && error)
        *error = QStringLiteral("Het PDF-bestand %1 kon niet geschreven worden: %2").arg(fileName, *error);
    return ok;
}

bool printDocument(const RenderedDocument &doc, const QString &printerName, int copies, QString *error)
{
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
    printer.setFullPage(true);
    printer.setCopyCount(std::clamp(copies, 1, 9));
    printer.setDocName(QStringLiteral("Orvanta"));
    return paintDocument(doc, printer, error);
}

} // namespace orv::report
