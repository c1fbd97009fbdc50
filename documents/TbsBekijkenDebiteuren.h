#pragma once
// The viewer "Debi&teuren" of "Be&kijken": the invoices of one debtor,
// newest first, with the amount, paid amount and balance that the
// bookkeeping keeps for each (Debiteurfacturen), and their totals below
// (negative ones in parentheses). Read only.
//
// The debtor: typed and "&Opbouwen overzicht", or chosen with the right
// button or F4 (by number), the left button or F5 (by name), or by typing a
// letter (by name, that letter already typed); a chosen debtor rebuilds
// the list at once. A text that is not a whole number is refused with a
// message; an unknown debtor shows nothing. A double click on an invoice
// opens it read-only in its entry tab.

#include <QString>

#include "common/FrmSelectie.h"
#include "common/TabSheetForm.h"

class QFrame;
class TStandFac;
class TStandJet;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orv {

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class ButtonEdit;
class DBGrid;
class NumEdit;
} // namespace ui

class Debiteurfacturen;

class TTbsBekijkenDebiteuren : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsBekijkenDebiteuren(TStandJet &standJet, TStandFac &standFac, QWidget *parent = nullptr);
    ~TTbsBekijkenDebiteuren() override;

    Debiteurfacturen &gegevens() const { return *m_gegevens; }

    void SpdStartenClick();
    void RzButtonEditDebiteurButtonClick();
    void RzButtonEditDebiteurAltBtnClick();
    void DBGridFacturenDblClick();
    void OpenFactuur();

    QFrame *PanelBoven = nullptr;
    QLabel *LabelDebiteur = nullptr;
    ui::ButtonEdit *RzButtonEditDebiteur = nullptr;
    QLineEdit *EditDebiteurnaam = nullptr;
    QToolButton *SpdStarten = nullptr;
    QFrame *PanelMidden = nullptr;
    ui::DBGrid *DBGridFacturen = nullptr;
    QFrame *PanelOnder = nullptr;
    QLabel *LabelTotaal = nullptr;
    ui::NumEdit *RzNumericEditTotaalBedrag = nullptr;
    ui::NumEdit *RzNumericEditTotaalBetaald = nullptr;
    ui::NumEdit *RzNumericEditTotaalSaldo = nullptr;
    db::Query *QueryFacturen = nullptr;
    db::DataSource *DataSourceFacturen = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;   // FormClose

private:
    bool RzButtonEditDebiteurKeyPress(QKeyEvent *event);
    void kiesDebiteur(Selectie soort, const QString &zoekTekst);

    Debiteurfacturen *m_gegevens;
};

} // namespace orv
