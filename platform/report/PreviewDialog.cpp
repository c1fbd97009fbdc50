/*
 * Shows a RenderedDocument one page at a time in a scroll area. Buttons, shortcuts and the zoom
 * box all go through showPage or setZoom, which clamp the value and call update to refresh the
 * label, the navigation buttons and the page widget. Print, PDF and archive go through replaceable
 * handlers called by run(), which passes exceptions to the program's error handling. A handler
 * that returns true sets the printed, exported or archived flag. The default handlers ask for a
 * printer or a file and report failures in a warning.
 */
#include "platform/report/PreviewDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/report/ReportArchive.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv::report {

// One page drawn at the zoom of the preview.
class PreviewPage : public QWidget {
public:
    using QWidget::QWidget;
    // Sizes the widget to the page at this zoom and drops the cached image so the next paint
    // renders again; 210 mm at 96 dpi and zoom 1 is about 794 pixels wide, and a null page leaves
    // a 1 by 1 widget.
    void setPage(const RenderedPage *page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        m_image = QImage();
        const double pxPerMm = logicalDpiX() * zoom / 25.4;
        setFixedSize(page ? QSize(qRound(page->width * pxPerMm), qRound(page->height * pxPerMm)) : QSize(1, 1));
        QWidget::update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_page)
            return;
        if (m_image.isNull()) {
            // Painted into an image of the zoomed resolution so that text
            // scales with the page.
            const double dpi = logicalDpiX() * m_zoom;
            m_image = QImage(size(), QImage::Format_RGB32);
            m_image.fill(Qt::white);
            // Dots per metre from the dots per inch, so the image reports the zoomed resolution to
            // its painter; 96 dpi gives about 3780.
            m_image.setDotsPerMeterX(qRound(dpi / 0.0254));
            m_image.setDotsPerMeterY(qRound(dpi / 0.0254));
            QPainter ip(&m_image);
            paintPage(ip, *m_page, dpi / 25.4);
        }
        p.drawImage(0, 0, m_image);
    }

private:
    // Points into the dialog's document; it is set only through update(), which passes a page of
    // m_doc.
    const RenderedPage *m_page = nullptr;
    double m_zoom = 1.0;
    QImage m_image;
};

PreviewDialog::PreviewDialog(RenderedDocument doc, QWidget *parent) : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton *printButton = button(QStringLiteral("ButtonAfdrukken"), QStringLiteral("&Afdrukken"));
    QPushButton *pdfButton = button(QStringLiteral("ButtonPdf"), QStringLiteral("&PDF"));
    m_archiveButton = button(QStringLiteral("ButtonArchief"), QStringLiteral("A&rchief"));
    m_archiveButton->setToolTip(QStringLiteral("Bewaren in een archiefbestand"));
    m_archiveButton->hide();
    bar->addSpacing(12);
    m_first = button(QStringLiteral("ButtonEerste"), QStringLiteral("|<"));
    m_prev = button(QStringLiteral("ButtonVorige"), QStringLiteral("<"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabelPagina"));
    bar->addWidget(m_pageLabel);
    m_next = button(QStringLiteral("ButtonVolgende"), QStringLiteral(">"));
    m_last = button(QStringLiteral("ButtonLaatste"), QStringLiteral(">|"));
    bar->addSpacing(12);
    QPushButton *zoomOutButton = button(QStringLiteral("ButtonUitzoomen"), QStringLiteral("-"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("ComboBoxZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is the 100% entry, which matches the starting m_zoom of 1.0.
    m_zoomBox->setCurrentIndex(2);
    bar->addWidget(m_zoomBox);
    QPushButton *zoomInButton = button(QStringLiteral("ButtonInzoomen"), QStringLiteral("+"));
    bar->addStretch(1);
    QPushButton *closeButton = button(QStringLiteral("ButtonSluiten"), QStringLiteral("&Sluiten"));

    // No parent is given here, because setWidget hands the widget to the scroll area.
    m_view = new PreviewPage;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollAreaPagina"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &PreviewDialog::exportPdf);
    connect(m_archiveButton, &QPushButton::clicked, this, &PreviewDialog::archive);
    connect(m_first, &QPushButton::clicked, this, &PreviewDialog::firstPage);
    connect(m_prev, &QPushButton::clicked, this, &PreviewDialog::previousPage);
    connect(m_next, &QPushButton::clicked, this, &PreviewDialog::nextPage);
    connect(m_last, &QPushButton::clicked, this, &PreviewDialog::lastPage);
    connect(zoomInButton, &QPushButton::clicked, this, &PreviewDialog::zoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &PreviewDialog::zoomOut);
    // activated fires only on a choice by the user, so setZoom selecting an entry does not call
    // back into itself.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto shortcut = [this](QKeySequence key, void (PreviewDialog::*slot)()) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), &PreviewDialog::nextPage);
    shortcut(QKeySequence(Qt::Key_PageUp), &PreviewDialog::previousPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), &PreviewDialog::firstPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), &PreviewDialog::lastPage);
    shortcut(QKeySequence::ZoomIn, &PreviewDialog::zoomIn);
    shortcut(QKeySequence::ZoomOut, &PreviewDialog::zoomOut);

    m_print = [this](const RenderedDocument &d) { return defaultPrint(d); };
    m_export = [this](const RenderedDocument &d) { return defaultExport(d); };
    m_archive = [this](const RenderedDocument &d) { return defaultArchive(d); };
    resize(900, 1000);
    // Fills the label and shows the first page before the dialog appears.
    update();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::setArchiveAllowed(bool allowed)
{
    m_archiveAllowed = allowed;
    m_archiveButton->setVisible(allowed);
}

void PreviewDialog::showPage(int index)
{
    // An out-of-range index lands on the first or last page, so nextPage on the last of 5 pages
    // stays at index 4; with no pages both ends are 0.
    m_page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    update();
}

void PreviewDialog::setZoom(double zoom)
{
    // Zoom stays between 25% and 400%; findData needs an exact match with one of the six presets,
    // as 1.25 after one zoomIn from 100% is.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    const int i = m_zoomBox->findData(m_zoom);
    if (i >= 0)
        m_zoomBox->setCurrentIndex(i);
    else
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    update();
}

void PreviewDialog::update()
{
    const int n = pageCount();
    m_pageLabel->setText(n == 0 ? QStringLiteral("Geen pagina's")
                                : QStringLiteral("Pagina %1 van %2").arg(m_page + 1).arg(n));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < n);
    m_last->setEnabled(m_page + 1 < n);
    // m_page is a valid index because showPage clamps it, and m_doc is not changed after
    // construction.
    m_view->setPage(n == 0 ? nullptr : &m_doc.pages[size_t(m_page)], m_zoom);
}

namespace {

// Runs a handler from a button; what it throws goes to the program's error
// handler (a silent abort stays silent) instead of the event loop.
bool run(QWidget *parent, const PreviewDialog::Handler &handler, const RenderedDocument &doc)
{
    // A missing handler counts as nothing done, so no flag is set.
    if (!handler)
        return false;
    try {
        return handler(doc);
    } catch (...) {
        ui::handleError(parent, std::current_exception());
    }
    // After an exception the result is false, so the flag stays unset.
    return false;
}

} // namespace

void PreviewDialog::print()
{
    if (run(this, m_print, m_doc))
        m_printed = true;
}

void PreviewDialog::exportPdf()
{
    if (run(this, m_export, m_doc))
        m_exported = true;
}

void PreviewDialog::archive()
{
    // Checked here as well, so calling the slot directly does nothing while archiving is not
    // allowed.
    if (m_archiveAllowed && run(this, m_archive, m_doc))
        m_archived = true;
}

bool PreviewDialog::defaultPrint(const RenderedDocument &doc)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    // The copy count is held to 1..9, so 12 becomes 9.
    printer.setCopyCount(std::clamp(m_copies, 1, 9));
    // Together with the zero margins of the page layout, drawing starts at the paper's corner.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString error;
    // The error text comes from paintDocument and is shown as a warning; returning false leaves
    // m_printed unset.
    if (!paintDocument(doc, printer, &error)) {
        ui::dialogs().message(ui::MessageKind::Warning, windowTitle(), error, this);
        return false;
    }
    return true;
}

bool PreviewDialog::defaultExport(const RenderedDocument &doc)
{
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan als PDF"), QString(),
                                                      QStringLiteral("PDF-bestand (*.pdf)"));
    if (file.isEmpty())
        return false;
    QString error;
    if (!writePdf(doc, file, &error)) {
        ui::dialogs().message(ui::MessageKind::Warning, windowTitle(), error, this);
        return false;
    }
    return true;
}

bool PreviewDialog::defaultArchive(const RenderedDocument &doc)
{
    QString file = ui::dialogs().saveFileName(this, QStringLiteral("Opslaan in archief"), QString(),
                                              QStringLiteral("Archiefbestanden (*.RAF);;Alle bestanden (*)"));
    if (file.isEmpty())
        return false;
    QString error;
    // A name with any suffix is kept as typed, so "maart.txt" stays as it is, while "maart"
    // becomes "maart.RAF" and is refused when that file already exists.
    if (QFileInfo(file).suffix().isEmpty()) {
        // The dialog asked about the name as typed, not about this one.
        file += QStringLiteral(".RAF");
        if (QFileInfo::exists(file))
            error = QStringLiteral("Het bestand %1 bestaat al").arg(file);
    }
    // A refusal set above skips the write and shows the same kind of warning as a failed write.
    if (!error.isEmpty() || !ReportArchive::write(doc, file, &error)) {
        ui::dialogs().message(ui::MessageKind::Warning, windowTitle(), error, this);
        return false;
    }
    return true;
}

} // namespace orv::report
