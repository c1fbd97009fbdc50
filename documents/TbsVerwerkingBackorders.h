#pragma once
// Tab "Bewerken backorders" of "Verwerking": the order lines that still hold
// a backorder quantity, for a debtor range and an order range, by order
// number, debtor or order date. The list is built by "Opbouwen overzicht"
// (range texts that are no whole numbers are refused with a message; the
// numbers are bound, never pasted into the SQL). A double click on a line
// opens "Bewerken backorder" for it; after a change there the list is built
// again.

#include "common/TabSheetForm.h"

class QButtonGroup;
class QGroupBox;
class QToolButton;
class TStandFac;
class TStandJet;

namespace orv {

class BereikEdit;
namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBGrid;
class NumEdit;
} // namespace ui

class TTbsVerwerkingBackorders : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsVerwerkingBackorders(TStandJet &standJet, TStandFac &standFac, QWidget *parent = nullptr);
    ~TTbsVerwerkingBackorders() override;

    QToolButton *SpdStarten = nullptr;
    BereikEdit *RzButtonEditDebiteurVan = nullptr;
    BereikEdit *RzButtonEditDebiteurTm = nullptr;
    ui::NumEdit *RzNumericEditOrderVan = nullptr;
    ui::NumEdit *RzNumericEditOrderTm = nullptr;
    QGroupBox *RadioGroupVolgorde = nullptr;
    QButtonGroup *Volgorde = nullptr;   // ids 0 Ordernummer, 1 Debiteur, 2 Orderdatum
    QWidget *PanelOnder = nullptr;
    ui::DBGrid *DBGridOrderregels = nullptr;
    db::Query *QueryOrderregels = nullptr;
    db::DataSource *DataSourceOrderregels = nullptr;

    // Set by the dialog after a change: the list is built again.
    bool OverzichtVernieuwen = false;

    void SpdStartenClick();
    void DBGridOrderregelsDblClick();

private:
    void QueryOrderregelsCalcFields();

    TStandJet &m_standJet;
};

} // namespace orv
