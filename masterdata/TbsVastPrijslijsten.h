#pragma once
// Fixed data: the price lists (FactuurPrijslijst), number, name and
// currency, and their list.

#include "masterdata/SchemaLijst.h"
#include "masterdata/TbsVast.h"

namespace orv {

namespace ui {
class DBEdit;
class DBLookupComboBox;
}

class TTbsVastPrijslijsten : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastPrijslijsten(QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::DBEdit *DBEditRoute = nullptr;   // the price list number
    ui::DBEdit *DBEditOmschrijving = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboValutakode = nullptr;
    QToolButton *SpdPrint = nullptr;
    SchemaLijst ppReportPrlSchema;
};

} // namespace orv
