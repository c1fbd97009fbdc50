#pragma once
// Shows a report archive file (ReportArchive) in the print preview, where
// its pages can be printed or saved as PDF as the original run's could.

#include <QString>

#include "platform/report/Report.h"

class QWidget;

namespace orv::report {

class ArchiveReader {
public:
    void setArchiveFile(const QString &fileName) { m_archiveFile = fileName; }
    const QString &archiveFile() const { return m_archiveFile; }
    void setPrinterName(const QString &name) { m_printerName = name; }
    const QString &printerName() const { return m_printerName; }

    // Reads the archive and shows its pages in the preview (run as
    // Report::runPreview runs it). Failed, with lastError() set, when the
    // file is missing, not an archive or damaged; nothing is shown then.
    // Never throws.
    Report::Outcome print(QWidget *parent = nullptr);
    const QString &lastError() const { return m_lastError; }

private:
    QString m_archiveFile;
    QString m_printerName;
    QString m_lastError;
};

} // namespace orv::report
