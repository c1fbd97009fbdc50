#pragma once
// Tab "Rapportlayout" of "Systeembeheer": opens a document layout in the
// layout designer ("Bewerken layout rapport") with exactly the pipelines
// its kind may see (RapportSoort).
//
// - The layout edit starts with the invoice layout of the invoicing control
//   record; its button picks a layout file (proposing the edit's file, or
//   the default layout of the chosen kind in the program folder).
// - "&Start bewerken" opens the file of the edit when it exists, otherwise
//   the default layout of the kind in the program folder; when that file
//   does not exist either, a new empty layout of the kind that is saved
//   under that name. A file that cannot be read is told ("Layout ... kon
//   niet geopend worden") and logged, and no designer opens.
// - The designer sees the pipelines the print of the kind gives its layout,
//   over data of the same kind as the print's (Rapportgegevens), with every
//   stored, calculated and lookup field; its preview shows the first
//   document as the print would, details linked. Credentials are never
//   offered.

#include <memory>
#include <vector>

#include "common/TabSheetForm.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TStandFac;
class TStandJet;

namespace orv {

namespace report {
class DataSourcePipeline;
class LayoutDesigner;
class Pipeline;
struct ReportLayout;
} // namespace report
namespace ui {
class ButtonEdit;
} // namespace ui

class Rapportgegevens;
struct RapportSoort;

class TTbsSysteemRapport : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsSysteemRapport(TStandJet &standJet, TStandFac &standFac, QString programmamap, QWidget *parent = nullptr);
    ~TTbsSysteemRapport() override;

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::ButtonEdit *RzButtonEditLayout = nullptr;
    QGroupBox *RadioGroupOverzicht = nullptr;
    std::vector<QRadioButton *> RadioSoorten;   // in the order of rapportSoorten()
    QPushButton *ButtonStart = nullptr;

    // The chosen kind (index into rapportSoorten()); -1 when none is chosen.
    int gekozenSoort() const;
    // The pipelines a layout of the kind sees: those its print gives, in the
    // designer's order.
    static std::vector<report::Pipeline *> pipelinesVoor(const RapportSoort &soort, const Rapportgegevens &gegevens);
    // A new layout of the kind: the page of the document reports and the
    // kind's own pipeline under the detail band.
    static report::ReportLayout nieuweLayout(const RapportSoort &soort);

    void RzButtonEditLayoutButtonClick();
    void ButtonStartClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormResize();

    TStandJet &m_standJet;
    TStandFac &m_standFac;
    QString m_programmamap;
};

} // namespace orv
