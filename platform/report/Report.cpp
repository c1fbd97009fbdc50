/*
 * Carries out Report's calls by handing layouts to LayoutFile, rendering to the engine, direct
 * output to writePdf and printReport, and the screen to PreviewDialog. print picks the path by
 * device. The preview path renders the whole document first, then copies the printer, copies and
 * archive setting into the dialog, and turns what the user did there into an Outcome. The preview
 * runner is a function-local static, so installing one affects every Report in the process.
 */
#include "platform/report/Report.h"

#include "platform/report/LayoutFile.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportOutput.h"

namespace orv::report {

namespace {

Report::PreviewRunner &previewRunner()
{
    static Report::PreviewRunner runner;
    return runner;
}

} // namespace

Report::Report() = default;

Report::Report(ReportLayout layout) : m_layout(std::move(layout)) {}

bool Report::loadLayout(const QString &fileName, QString *error)
{
    auto layout = LayoutFile::load(fileName, error);
    if (!layout)
        return false;
    m_layout = std::move(*layout);
    return true;
}

bool Report::saveLayout(const QString &fileName, QString *error) const
{
    return LayoutFile::save(m_layout, fileName, error);
}

void Report::applyPrinterChoice()
{
    // Without a choice printerFor returns the name passed in, so the report keeps its own printer.
    m_printerName = PrinterChoice::printerFor(m_printerName);
}

void Report::setCopies(int copies)
{
    // Example: 0 becomes 1 and 12 becomes 9.
    m_copies = std::clamp(copies, 1, 9);
}

bool Report::setDeviceName(const QString &name)
{
    // A name that matches none of the three leaves the device unchanged.
    if (name.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0)
        m_device = Device::Screen;
    else if (name.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0)
        m_device = Device::Printer;
    else if (name.compare(QLatin1String("PDFFile"), Qt::CaseInsensitive) == 0)
        m_device = Device::PdfFile;
    else
        return false;
    return true;
}

std::optional<RenderedDocument> Report::render(QString *error)
{
    return m_engine.render(m_layout, error);
}

void Report::setPreviewRunner(PreviewRunner runner)
{
    previewRunner() = std::move(runner);
}

Report::Outcome Report::print(QWidget *parent)
{
    // Cleared first so that lastError only describes this call.
    m_lastError.clear();
    // A file and a printer take the pages as they are made; the preview
    // keeps them all.
    switch (m_device) {
    case Device::PdfFile:
        if (m_outputFile.isEmpty()) {
            m_lastError = QStringLiteral("Geen bestandsnaam voor het PDF-bestand");
            return Outcome::Failed;
        }
        return writePdf(m_engine, m_layout, m_outputFile, &m_lastError) ? Outcome::Written : Outcome::Failed;
    case Device::Printer:
        return printReport(m_engine, m_layout, m_printerName, m_copies, &m_lastError) ? Outcome::Printed : Outcome::Failed;
    case Device::Screen:
        break;
    }
    auto doc = render(&m_lastError);
    if (!doc)
        return Outcome::Failed;
    PreviewDialog dialog(std::move(*doc), parent);
    dialog.setPrinterName(m_printerName);
    dialog.setCopies(m_copies);
    dialog.setArchiveAllowed(m_archiveAllowed);
    return runPreview(dialog);
}

Report::Outcome Report::runPreview(PreviewDialog &dialog)
{
    // An empty std::function tests false, so the default maximised modal exec runs until a runner
    // is installed.
    if (previewRunner()) {
        previewRunner()(dialog);
    } else {
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.exec();
    }
    // When the dialog reports several actions, printed wins over exported, and exported over
    // archived.
    if (dialog.printed())
        return Outcome::Printed;
    if (dialog.exported())
        return Outcome::Exported;
    return dialog.archived() ? Outcome::Archived : Outcome::Closed;
}

} // namespace orv::report
