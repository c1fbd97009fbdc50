#pragma once
// Dialog "Bewerken backorder": the chosen line of the backorders tab, read
// only, and "Te muteren:", the quantity to move from the backorder to the
// quantity to deliver (negative: back onto the backorder). OK writes it
// (wijzigBackorder) and tells the tab to build its list again; a value the
// change refuses is told and the dialog stays open. 0 changes nothing.

#include "common/FrmUitvoeren.h"

namespace orv {

class TTbsVerwerkingBackorders;
namespace db {
class Database;
}
namespace ui {
class NumEdit;
}

class TFrmUitvoerenBewerkenBackorder : public TFrmUitvoeren {
    Q_OBJECT
public:
    TFrmUitvoerenBewerkenBackorder(TTbsVerwerkingBackorders &tabblad, db::Database &database,
                                   QWidget *parent = nullptr);

    ui::NumEdit *RzNumericEditMutatie = nullptr;
    qint64 GekozenOrder = 0;
    qint64 GekozenRegel = 0;

    void ButtonOKClick();

private:
    TTbsVerwerkingBackorders &m_tabblad;
    db::Database &m_database;
};

} // namespace orv
