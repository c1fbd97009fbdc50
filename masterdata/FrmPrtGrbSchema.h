#pragma once
// "Printen grootboekrekeningschema": the ledger accounts of a range of
// numbers, with "Subtotalen" the subtotal lines placed between them. The
// run takes Overzicht (OverzichtSlot; when another has it: "Overzicht is in
// gebruik", shown and logged, and nothing changes), writes the lines into
// it (VulOverzichtGrootboek), shows them in the preview, gives Overzicht
// free again and closes the dialog. A refused or failed run leaves the
// dialog open with its start button enabled.

#include <memory>

#include <QDialog>

#include "masterdata/PrintBereik.h"
#include "masterdata/SchemaLijst.h"

namespace orv {

namespace db {
class DataSource;
class Query;
}

class TFrmPrtGrbSchema : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrtGrbSchema(QWidget *parent = nullptr);
    ~TFrmPrtGrbSchema() override;

    BereikEdit *RzButtonEditGrbVan = nullptr;
    BereikEdit *RzButtonEditGrbTm = nullptr;
    QCheckBox *CheckBoxSubtotalen = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonStop = nullptr;

    void ButtonStartClick();

private:
    PrintBereik m_bereik;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_bron;
    std::unique_ptr<SchemaLijst> m_lijst;
};

} // namespace orv
