#pragma once
// Fixed data: the ledger accounts (Grootboekrekeningen), one at a time:
// number, name, kind, condensing and expiry; the VAT codes (with the
// percentages of the shared control record) and the VAT return line; the
// budget; cost type, consolidation account and result group. Checking
// "Vervallen:" on an account with amounts in the current year warns. The
// search is the standard one: a number, or the beginning of the name. The
// print button opens "Printen grootboekrekeningschema" (TFrmPrtGrbSchema).
//
// The ledger-account selection dialog's "&Nieuw" shows this tab in
// "Invoeren grootboekrekening" on a new record (bereidNieuwVoor).

#include <QString>

#include "masterdata/TbsVast.h"

class QGroupBox;

namespace orv {

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
}

class TTbsVastGrootboek : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastGrootboek(QWidget *parent = nullptr);

    // The fields whose amounts make "Vervallen:" warn: Beginbalans, Debet01
    // to Credit14 and Saldo61.
    static QStringList saldoVelden();

    QToolButton *SpdPrint = nullptr;
    QGroupBox *GroupBoxAlgemeen = nullptr;
    QGroupBox *GroupBoxBTW = nullptr;
    QGroupBox *GroupBoxBudget = nullptr;
    QGroupBox *GroupBoxDiversen = nullptr;
    ui::DBEdit *DBEditNummer = nullptr;
    ui::DBComboBox *DBComboBoxRekeningSoort = nullptr;
    ui::DBCheckBox *DBCheckBoxVervallen = nullptr;
    ui::DBComboBox *JvDBComboBoxBTWKode = nullptr;
    ui::DBComboBox *JvDBComboBoxBTWKode99 = nullptr;
    ui::DBComboBox *DBComboBoxBTWVraag = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboBudgetKode = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboKostensoort = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboResultaatgroep = nullptr;

    void SpdPrintClick();
    void DBCheckBoxVervallenExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bouwBtwKodes();
};

} // namespace orv
