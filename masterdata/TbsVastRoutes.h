#pragma once
// Fixed data: the routes (FactuurRoutes), number and name, and their list.

#include "masterdata/SchemaLijst.h"
#include "masterdata/TbsVast.h"

namespace orv {

namespace ui {
class DBEdit;
}

class TTbsVastRoutes : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastRoutes(QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::DBEdit *DBEditRoute = nullptr;
    ui::DBEdit *DBEditNaam = nullptr;
    QToolButton *SpdPrint = nullptr;
    SchemaLijst ppReportRouSchema;
};

} // namespace orv
