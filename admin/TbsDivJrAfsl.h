#pragma once
// Tab "Jaarafsluiting" of "Diversen": closes the invoicing year
// (Jaarafsluiting) after two questions. The start button serves one
// attempt: another needs the tab to be opened again. The status line tells
// "Afsluiten controlebestand", then "Afsluiten is gereed" or "Verwerking
// afgebroken"; invoices that are not integrated are told and logged with
// their counts, and a database error is told with its text.

#include "common/TabSheetForm.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class TTbsDivJrAfsl : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsDivJrAfsl(TStandJet &standJet, TStandFac &standFac, QWidget *parent = nullptr);

    QGroupBox *GroupBoxParameters = nullptr;
    QLabel *LabelJaarafsluiting = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    void SpdButtonStartClick();

private:
    void FormCreate();

    TStandJet &m_standJet;
    TStandFac &m_standFac;
};

} // namespace orv
