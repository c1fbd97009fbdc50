#pragma once
// The print preview: a modal window with the pages, page navigation, zoom,
// and buttons to print and to save as PDF, and, for reports that allow it,
// to keep the pages in a report archive. It remembers whether the user
// printed, exported or archived, so that callers can act only on a real
// print.

#include <functional>

#include <QDialog>

#include "platform/report/RenderedDocument.h"

class QLabel;
class QComboBox;
class QPushButton;
class QScrollArea;

namespace orv::report {

class PreviewPage;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Each handler returns whether it printed or wrote the document.
    using Handler = std::function<bool(const RenderedDocument &)>;

    explicit PreviewDialog(RenderedDocument doc, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    // Replace the print dialog and the file dialog (tests, or callers that
    // print elsewhere).
    void setPrintHandler(Handler handler) { m_print = std::move(handler); }
    void setExportHandler(Handler handler) { m_export = std::move(handler); }
    void setArchiveHandler(Handler handler) { m_archive = std::move(handler); }
    // Shows the "Archief" button; hidden by default.
    void setArchiveAllowed(bool allowed);
    // Used by the print dialog the Print button opens.
    void setPrinterName(const QString &name) { m_printerName = name; }
    void setCopies(int copies) { m_copies = copies; }
    int copies() const { return m_copies; }

    bool printed() const { return m_printed; }
    bool exported() const { return m_exported; }
    bool archived() const { return m_archived; }
    int currentPage() const { return m_page; }  // 0-based
    int pageCount() const { return m_doc.pageCount(); }
    double zoom() const { return m_zoom; }

public slots:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void setZoom(double zoom);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }
    void print();
    void exportPdf();
    void archive();

private:
    bool defaultPrint(const RenderedDocument &doc);
    bool defaultExport(const RenderedDocument &doc);
    bool defaultArchive(const RenderedDocument &doc);
    void update();

    RenderedDocument m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_printed = false;
    bool m_exported = false;
    bool m_archived = false;
    bool m_archiveAllowed = false;
    QString m_printerName;
    int m_copies = 1;
    Handler m_print;
    Handler m_export;
    Handler m_archive;
    QPushButton *m_archiveButton = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QScrollArea *m_scroll = nullptr;
    PreviewPage *m_view = nullptr;
    QPushButton *m_first = nullptr, *m_prev = nullptr, *m_next = nullptr, *m_last = nullptr;
};

} // namespace orv::report
