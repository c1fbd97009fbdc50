#pragma once
// Tab "Pakbonnen" of "Printen": prints the packing slips of a debtor range
// and a packing slip range through a layout file, with a preview.
//
// - Only new slips (status 0) or all; six sort orders, the route orders by
//   the order's route and the debtor's route sequence (a slip without order
//   or debtor still prints and sorts with empty values).
// - The layout used is remembered in Pakbonlayout of the invoicing control
//   record; an empty or missing name prints with "Pakbon.rtm" of the program
//   folder and is remembered empty. A layout that cannot be read is told and
//   logged, and nothing is printed.
// - "Printcode bijwerken" moves the selected open slips to status 1, only
//   when the preview reports that they were printed or saved (or the printer
//   took them); a preview closed without printing changes nothing. The walk
//   runs in one transaction.
// The public parameters are what PrintPakbonnen reads; the start button
// fills them from the controls.

#include <memory>
#include <vector>

#include "common/TabSheetForm.h"
#include "documents/Printscherm.h"
#include "platform/report/Report.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class BereikEdit;
class TDataPrintenPakbonnen;
namespace report {
class DataSourcePipeline;
}
namespace ui {
class ButtonEdit;
class NumEdit;
} // namespace ui

struct PakbonPrintParameters {
    qint64 DebVan = 0;
    qint64 DebTm = 999999;
    qint64 PakVan = 0;
    qint64 PakTm = 99999999;
    bool AlleenNieuw = true;
    int Volgorde = 0;
    QString Layoutbestand;
    int AantalExemplaren = 1;
};

class TTbsPrintenPakbonnen : public TTabSheetForm, public PakbonPrintParameters {
    Q_OBJECT
public:
    TTbsPrintenPakbonnen(TStandJet &standJet, TStandFac &standFac, TDataPrintenPakbonnen &data, QString programmamap,
                         QWidget *parent = nullptr);
    ~TTbsPrintenPakbonnen() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditPakVan = nullptr;
    ui::NumEdit *RzNumericEditPakTm = nullptr;
    QCheckBox *CheckBoxAlleenNieuw = nullptr;
    QCheckBox *CheckBoxPrintcodeBijwerken = nullptr;
    QSpinBox *RzSpinEditAantalPakbonnen = nullptr;
    ui::ButtonEdit *RzButtonEditPakbonlayout = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *KnoppenVolgorde = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    // The items of "Volgorde", in order.
    static const QStringList &Volgorden();
    // The SQL of the selection for the parameters.
    static QStringList SelectieSql(const PakbonPrintParameters &parameters);
    // The pipelines a packing slip layout reads, over the data of a packing slip print.
    static Pipelinebronnen Pipelines(TDataPrintenPakbonnen &data);

    // Selects, loads the layout and prints by the public parameters: true
    // when at least one slip was selected and a layout was loaded. The
    // selection stays open in QueryPakbonnen of the data.
    bool PrintPakbonnen();
    // What the last PrintPakbonnen did with the pages.
    report::Report::Outcome LaatsteUitkomst() const { return m_uitkomst; }
    // The report the slips print through.
    report::Report &ppReportPakbon() { return *m_rapport; }

    void SpdButtonStartClick();
    void RzButtonEditPakbonlayoutButtonClick();
    void ppDetailBand1BeforeGenerate();

private:
    void FormCreate();
    void ZetGeprint();

    TStandJet &m_standJet;
    TStandFac &m_standFac;
    TDataPrintenPakbonnen &m_data;
    QString m_programmamap;
    std::unique_ptr<report::Report> m_rapport;
    std::vector<std::unique_ptr<report::DataSourcePipeline>> m_pipelines;
    report::Report::Outcome m_uitkomst = report::Report::Outcome::Closed;
};

} // namespace orv
