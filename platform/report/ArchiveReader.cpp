/*
 * Reads an archive file and, when it holds pages, hands them to a print preview that runs like a
 * normal report's.
 */
#include "platform/report/ArchiveReader.h"

#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportArchive.h"

namespace orv::report {

Report::Outcome ArchiveReader::print(QWidget *parent)
{
    // Cleared first so an earlier call's failure is not reported again; read() fills it when it
    // fails.
    m_lastError.clear();
    auto doc = ReportArchive::read(m_archiveFile, &m_lastError);
    if (!doc)
        return Report::Outcome::Failed;
    if (doc->pages.empty()) {
        m_lastError = QStringLiteral("Het archiefbestand heeft geen pagina's");
        return Report::Outcome::Failed;
    }
    // The pages are moved into the dialog; doc is not used after this.
    PreviewDialog dialog(std::move(*doc), parent);
    dialog.setPrinterName(m_printerName);
    return Report::runPreview(dialog);
}

} // namespace orv::report
