#pragma once
// "Printen debiteuren": the debtors in a range of numbers, by number or by
// name, with their name (initials and prefix after it), address, postcode
// and place. "&Start printen" corrects the range, shows the list in the
// preview and closes the dialog.

#include <memory>

#include <QDialog>

#include "masterdata/PrintBereik.h"
#include "masterdata/SchemaLijst.h"

namespace orv {

namespace db {
class DataSource;
class Query;
}

class TFrmPrtDebSchema : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrtDebSchema(QWidget *parent = nullptr);
    ~TFrmPrtDebSchema() override;

    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    QCheckBox *CheckBoxAlfabet = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonStop = nullptr;

    db::Query &query() { return *m_query; }

    void ButtonStartClick();

private:
    PrintBereik m_bereik;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_bron;
    std::unique_ptr<SchemaLijst> m_lijst;
};

} // namespace orv
