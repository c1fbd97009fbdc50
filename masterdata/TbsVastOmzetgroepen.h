#pragma once
// Fixed data: the turnover groups (FactuurOmzetgroepen), shown to the user
// as article groups: number, name and four ledger accounts of turnover, each
// chosen from a list or with F3 in the ledger account selection; and their
// list.

#include <array>

#include "masterdata/SchemaLijst.h"
#include "masterdata/TbsVast.h"

namespace orv {

namespace ui {
class DBEdit;
class DBLookupComboBox;
}

class TTbsVastOmzetgroepen : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastOmzetgroepen(QWidget *parent = nullptr);

    QGroupBox *GroupBoxAlgemeen = nullptr;
    ui::DBEdit *DBEditOmzetgroep = nullptr;
    ui::DBEdit *DBEditNaam = nullptr;
    // JvDBLookupComboGrootboekOmzet1 .. 4
    std::array<ui::DBLookupComboBox *, 4> JvDBLookupComboGrootboekOmzet{};
    QToolButton *SpdPrint = nullptr;
    SchemaLijst ppReportOmzGrpSchema;

    // F3 on a ledger combo: the ledger account selection; a choice goes into
    // the combo's field. True: the key was F3 (taken, chosen or not).
    bool JvDBLookupComboGrootboekOmzet1KeyDown(ui::DBLookupComboBox *combo, int toets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace orv
