#pragma once
// Tab "Integratie facturen" of "Verwerking": books the printed invoices
// (status 1) of a debtor range and an invoice range, dated up to a last
// invoice date, into the journal of the shared ledger for one bookkeeping
// period and booking date (FacturenIntegreren), in one transaction. The
// invoice date must lie in the period (or, when the user agrees, in the
// next one); the booking date is kept inside the period. The start button
// serves one run, except after a refused date or a missing journal or
// period: another run needs the tab to be opened again. The status line
// tells "Verwerken facturen", then "Verwerking gereed" or "Verwerking
// afgebroken".

#include "common/TabSheetForm.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class TStandJet;

namespace orv {

class BereikEdit;
namespace ui {
class ButtonEdit;
class DateEdit;
class NumEdit;
} // namespace ui

class TTbsVerwerkingFacturen : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVerwerkingFacturen(TStandJet &standJet, QWidget *parent = nullptr);
    ~TTbsVerwerkingFacturen() override;

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditFacVan = nullptr;
    ui::NumEdit *RzNumericEditFacTm = nullptr;
    ui::DateEdit *JvDateEditFactuurdatum = nullptr;
    ui::ButtonEdit *RzButtonEditPeriode = nullptr;
    ui::DateEdit *JvDateEditBoekingsdatum = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    void RzButtonEditPeriodeButtonClick();
    void RzButtonEditPeriodeExit();
    void SpdButtonStartClick();

    int periode() const { return m_periode; }

private:
    void FormCreate();
    void zetPeriode(int periode);
    // The run after the checks; false when the start button may serve again.
    bool start();

    TStandJet &m_standJet;
    int m_periode = 0;
    int m_maximumPeriode = 0;
};

} // namespace orv
