#pragma once
// Tab "Gereedmelden orders" of "Verwerking": completes the orders of a debtor
// range and an order range, dated up to a last order date, into packing
// slips and invoices (OrdersGereedmelden), in one transaction. The start
// button serves one run: another run needs the tab to be opened again. The
// status line tells "Verwerken orders", then "Verwerking gereed" or
// "Verwerking afgebroken"; a run broken off for a missing debtor or article
// says which in a message that is also logged, one broken off by an error of
// the engine (another workstation holding the write lock) shows the engine's
// text and then logs it after "Verwerking afgebroken: ".

#include "common/TabSheetForm.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class TStandJet;

namespace orv {

class BereikEdit;
namespace ui {
class DateEdit;
class NumEdit;
} // namespace ui

class TTbsVerwerkingOrders : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVerwerkingOrders(TStandJet &standJet, QWidget *parent = nullptr);

    QGroupBox *GroupBoxParameters = nullptr;
    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::NumEdit *RzNumericEditOrdVan = nullptr;
    ui::NumEdit *RzNumericEditOrdTm = nullptr;
    ui::DateEdit *JvDateEditOrderdatum = nullptr;
    ui::DateEdit *JvDateEditDatumPakbon = nullptr;
    QGroupBox *GroupBoxStatus = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QToolButton *SpdButtonStart = nullptr;

    void SpdButtonStartClick();

private:
    void FormCreate();

    TStandJet &m_standJet;
};

} // namespace orv
