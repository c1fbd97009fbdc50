#pragma once
// "Exporteren debiteuren": writes the debtors of a number range to a
// semicolon-separated text file (DebiteurExport), by default ExpDeb.csv in
// the folder of the open administration. The lines are gathered first and
// the file is written whole at the end, under a temporary name that gets
// the file's own name only when it is complete; an existing file is
// replaced only after a question. The status line tells how it ended, and
// how many values had characters the file cannot hold (written as "?",
// also in the log book); the dialog serves one export. It deletes itself
// when closed.

#include <memory>

#include "common/FrmUitvoeren.h"

namespace orv {

namespace db {
class Query;
}
namespace ui {
class ButtonEdit;
}
class BereikEdit;

class TFrmUitvoerenExportDebiteuren : public TFrmUitvoeren {
    Q_OBJECT
public:
    explicit TFrmUitvoerenExportDebiteuren(QWidget *parent = nullptr);
    ~TFrmUitvoerenExportDebiteuren() override;

    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::ButtonEdit *JvComboEditBestandsnaam = nullptr;

    void JvComboEditBestandsnaamButtonClick();
    void ButtonOKClick();

protected:
    void reject() override;

private:
    bool exporteer(int van, int tm, const QString &bestand);

    std::unique_ptr<db::Query> m_query;
    bool m_bezig = false;
    int m_vervangen = 0;              // values with a character written as "?"
    qint64 m_eersteVervangen = 0;     // the debtor of the first of them
};

} // namespace orv
