#pragma once
// Fixed data: the debtor groups (Groepen), number, name and turnover kind,
// and their list.

#include "masterdata/SchemaLijst.h"
#include "masterdata/TbsVast.h"

namespace orv {

namespace ui {
class DBEdit;
class DBSpinEdit;
}

class TTbsVastGroepen : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastGroepen(QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::DBEdit *DBEditRoute = nullptr;   // the group number
    ui::DBEdit *DBEditNaam = nullptr;
    ui::DBSpinEdit *DBSpinEditOmzetsoort = nullptr;
    QToolButton *SpdPrint = nullptr;
    SchemaLijst ppReportGrpSchema;
};

} // namespace orv
