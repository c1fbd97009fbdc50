#pragma once
// Tab "Facturen" of "Printen": prints the invoices of a debtor range and an
// invoice range through a layout file, with a preview.
//
// - Filters: only new invoices (status 0), invoices of debtors with deferred
//   invoicing (a debtor whose flag is not set counts as not deferred), a
//   minimum amount (invoices above it and credit invoices below minus it);
//   eight sort orders.
// - "Factuurdatum bijwerken" stamps the date (clamped into the invoicing
//   year) on the selected concepts before anything is printed.
// - Two layout files; the one used is remembered in the invoicing control
//   record (Factuurlayout or Overiglayout3), an empty or missing name prints
//   with "Factuur.rtm" of the program folder and is remembered empty. A
//   layout that cannot be read is told and logged and nothing is printed.
// - "Printcode bijwerken" moves the printed concepts to status 1, only when
//   the preview reports that the invoices were printed or saved as PDF (or
//   the printer took them); a preview closed without printing changes
//   nothing. Date stamp and status walk each run in one transaction.
// - The three text lines are remembered in the invoicing control record
//   when they changed.
// - "Per e-mail versturen" mails the selected invoices of debtors with an
//   e-mail address instead (EmailFacturen): each as a PDF file in the folder
//   "PDF" beside the administration, at most EmailMaximumAantal (250 when 0
//   or less) per run. Only a mail the server took counts: it alone gets the
//   date stamp (concepts only) and moves to status 1; the invoices that were
//   not sent are told in one message at the end and each failure is logged.
// The public parameters (FactuurPrintParameters) are what PrintFacturen
// reads: the start button fills them from the controls, invoice entry sets
// them itself (Factuurprinten.h).

#include <memory>
#include <optional>
#include <vector>

#include <QDate>

#include "common/TabSheetForm.h"
#include "documents/Factuurprinten.h"
#include "documents/Printscherm.h"
#include "platform/report/Report.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class BereikEdit;
class TDataEmail;
class TDataPrintenFacturen;
namespace report {
class DataSourcePipeline;
}
namespace ui {
class ButtonEdit;
class DateEdit;
class NumEdit;
} // namespace ui

class TTbsPrintenFacturen : public TTabSheetForm, public FactuurPrintParameters {
    Q_OBJECT
public:
    TTbsPrintenFacturen(TStandJet &standJet, TStandFac &standFac, TDataPrintenFacturen &data, QString programmamap,
                        QWidget *parent = nullptr);
    ~TTbsPrintenFacturen() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditFacVan = nullptr;
    ui::NumEdit *RzNumericEditFacTm = nullptr;
    QCheckBox *CheckBoxAlleenNieuw = nullptr;
    ui::DateEdit *JvDateEditFactuurdatum = nullptr;
    QCheckBox *CheckBoxFactuurdatumBijwerken = nullptr;
    QCheckBox *CheckBoxFactuurUitgesteld = nullptr;
    QCheckBox *CheckBoxPrintcodeBijwerken = nullptr;
    QSpinBox *RzSpinEditAantalFacturen = nullptr;
    ui::NumEdit *RzNumericEditMinimumFactuurbedrag = nullptr;
    QLineEdit *EditTekstregel1 = nullptr;
    QLineEdit *EditTekstregel2 = nullptr;
    QLineEdit *EditTekstregel3 = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *KnoppenVolgorde = nullptr;
    QGroupBox *GroupBoxFactuurlayout = nullptr;
    ui::ButtonEdit *RzButtonEditFactuurlayout1 = nullptr;
    ui::ButtonEdit *RzButtonEditFactuurlayout2 = nullptr;
    QGroupBox *RadioGroupFactuurlayout = nullptr;
    QButtonGroup *KnoppenFactuurlayout = nullptr;
    QGroupBox *GroupBoxEmail = nullptr;
    QCheckBox *CheckBoxPerEmailVersturen = nullptr;
    QCheckBox *CheckBoxFactuurcodeControleren = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    // The items of "Volgorde", in order.
    static const QStringList &Volgorden();
    // The SQL of the selection for the parameters.
    static QStringList SelectieSql(const FactuurPrintParameters &parameters);
    // The pipelines an invoice layout reads, over the data of an invoice print.
    static Pipelinebronnen Pipelines(TDataPrintenFacturen &data);
    // A date moved into the invoicing year: to its end when after it, then
    // to its start when before it.
    static QDate BinnenFactuurjaar(QDate datum, QDate begin, QDate eind);

    // Selects, stamps, loads the layout and prints by the public parameters:
    // true when at least one invoice was selected and a layout was loaded.
    // The selection stays open in QueryFacturen of the data.
    bool PrintFacturen();
    // Mails the selected invoices as PDF by the public parameters: true when
    // at least one invoice was mailed.
    bool EmailFacturen();
    // The invoices the last EmailFacturen could not send.
    const std::vector<qint64> &NietVerstuurd() const { return m_nietVerstuurd; }
    // Mailed, but their new date and status could not be written.
    const std::vector<qint64> &StatusNietBijgewerkt() const { return m_statusNietBijgewerkt; }
    // The mail module the invoices are sent through.
    TDataEmail &DataEmail() { return *m_email; }
    // The SQL of the mail selection for the parameters.
    static QStringList EmailSelectieSql(const FactuurPrintParameters &parameters);
    // The PDF file of an invoice in `pdfmap`: "Factuur" + six digits + ".pdf".
    static QString PdfBestand(const QString &pdfmap, qint64 factuur);

    // What the last PrintFacturen did with the pages.
    report::Report::Outcome LaatsteUitkomst() const { return m_uitkomst; }
    // Whether the last PrintFacturen stopped because no layout could be loaded.
    bool LayoutMislukt() const { return m_layoutMislukt; }
    // The report the invoices print through.
    report::Report &ppReportFactuur() { return *m_rapport; }

    void SpdButtonStartClick();
    void RzButtonEditFactuurlayoutButtonClick(ui::ButtonEdit *edit);
    void ppDetailBand1BeforeGenerate();

private:
    void FormCreate();
    // The run parameters from the screen; false, with the message shown, when
    // the minimum amount is no amount.
    bool LeesParameters();
    void BewaarTekstregels();
    // Sets `zet` on the selected invoices that still have status 0, in one
    // transaction; answers how many there were.
    int WerkConceptenBij(const QString &zet, const QVariantHash &waarden);
    // The status area after a print run of `aantal` invoices, of which
    // `definitief` moved to status 1.
    void ToonPrintstatus(int aantal, int definitief);
    QDate factuurjaarDatum(const char *veld) const;
    std::optional<report::ReportLayout> laadLayout();
    // Writes the PDF of one invoice; empty when written, else why not.
    QString schrijfPdf(qint64 factuur, const QString &pdf);

    TStandJet &m_standJet;
    TStandFac &m_standFac;
    TDataPrintenFacturen &m_data;
    QString m_programmamap;
    std::unique_ptr<report::Report> m_rapport;
    std::vector<std::unique_ptr<report::DataSourcePipeline>> m_pipelines;
    report::Report::Outcome m_uitkomst = report::Report::Outcome::Closed;
    bool m_layoutMislukt = false;
    std::unique_ptr<TDataEmail> m_email;
    std::vector<qint64> m_nietVerstuurd;
    std::vector<qint64> m_statusNietBijgewerkt;
};

} // namespace orv
