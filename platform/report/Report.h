#pragma once
// A report as print routines use it: a layout (built in or loaded from a
// layout file), the engine with its pipelines and events, and where it goes:
// the preview (the default), a printer, or a PDF file. A report that allows
// it can be kept in a report archive from its preview.

#include <functional>
#include <optional>

#include <QString>

#include "platform/report/Layout.h"
#include "platform/report/ReportRenderer.h"

class QWidget;

namespace orv::report {

class PreviewDialog;

class Report {
public:
    enum class Device { Screen, Printer, PdfFile };
    enum class Outcome {
        Failed,   // nothing printed; lastError() says why
        Closed,   // the preview was closed without printing or exporting
        Printed,  // sent to a printer (from the preview or directly)
        Exported, // saved as PDF from the preview (not printed)
        Written,  // the PDF file device wrote its file
        Archived, // kept in a report archive from the preview (not printed or exported)
    };

    Report();
    explicit Report(ReportLayout layout);

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    void setLayout(ReportLayout layout) { m_layout = std::move(layout); }
    // Replaces the layout by a layout file; on failure the layout stays as it was.
    bool loadLayout(const QString &fileName, QString *error = nullptr);
    bool saveLayout(const QString &fileName, QString *error = nullptr) const;

    ReportRenderer &engine() { return m_engine; }

    void setPrinterName(const QString &name) { m_printerName = name; }
    const QString &printerName() const { return m_printerName; }
    // Takes the printer chosen for this run (see PrinterChoice).
    void applyPrinterChoice();

    void setCopies(int copies);            // 1 .. 9
    int copies() const { return m_copies; }
    void setDevice(Device device) { m_device = device; }
    Device device() const { return m_device; }
    // "Screen", "Printer" or "PDFFile", in any case; false for another name.
    bool setDeviceName(const QString &name);
    void setOutputFile(const QString &fileName) { m_outputFile = fileName; }
    const QString &outputFile() const { return m_outputFile; }

    // Whether the preview offers to keep the pages in a report archive
    // (ReportArchive); off by default.
    void setArchiveAllowed(bool allowed) { m_archiveAllowed = allowed; }
    bool archiveAllowed() const { return m_archiveAllowed; }

    std::optional<RenderedDocument> render(QString *error = nullptr);
    // Renders and sends the pages to the device. Never throws.
    Outcome print(QWidget *parent = nullptr);
    const QString &lastError() const { return m_lastError; }

    // How a preview is run; by default maximised and modal. Tests install
    // a runner that drives the dialog without blocking.
    using PreviewRunner = std::function<void(PreviewDialog &)>;
    static void setPreviewRunner(PreviewRunner runner);
    // Runs a preview as a report's print does and tells what the user did.
    static Outcome runPreview(PreviewDialog &dialog);

private:
    ReportLayout m_layout;
    ReportRenderer m_engine;
    QString m_printerName;
    int m_copies = 1;
    Device m_device = Device::Screen;
    QString m_outputFile;
    bool m_archiveAllowed = false;
    QString m_lastError;
};

} // namespace orv::report
