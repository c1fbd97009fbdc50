#pragma once
// Fixed data: the currency codes (FactuurValutakode) with their rate, ledger
// offset and rounding position, and their list.

#include "masterdata/SchemaLijst.h"
#include "masterdata/TbsVast.h"

namespace orv {

namespace ui {
class DBEdit;
class DBSpinEdit;
}
class TTamNumDBEdit;

class TTbsVastValutakodes : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastValutakodes(QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::DBEdit *DBEditValutakode = nullptr;
    ui::DBEdit *DBEditOmschrijving = nullptr;
    ui::DBEdit *DBEditOmschrijvingVerkort = nullptr;
    TTamNumDBEdit *TamNumDBEditKoers = nullptr;
    TTamNumDBEdit *TamNumDBEditGrootboekOptelwaarde = nullptr;
    ui::DBSpinEdit *DBSpinEditAfrondingspositie = nullptr;
    QToolButton *SpdPrint = nullptr;
    SchemaLijst ppReportValSchema;
};

} // namespace orv
