#pragma once
// Fixed data: the debtors (Debiteuren), one at a time on three pages: name
// and addresses; telephone and payment details; other texts, the invoice
// e-mail attachment, group and route. A new debtor gets the number the
// table rules propose. A search text that begins with a digit goes to that
// debtor number; any other text opens "Debiteuren zoeken" with the debtors
// whose name begins with it. The print, label and export buttons open the
// debtor list, the labels (of the current debtor unless the range is
// widened) and the export.

#include <QString>

#include "masterdata/TbsVast.h"

class QLabel;
class QTabWidget;

namespace orv {

namespace ui {
class DBButtonEdit;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBSpinEdit;
}
class TTamNumDBEdit;

class TTbsVastDebiteuren : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastDebiteuren(QWidget *parent = nullptr);

    // The program folder, where the default label layout lies.
    QString Programmamap;

    QToolButton *SpdPrint = nullptr;
    QToolButton *SpdPrintEtiket = nullptr;
    QToolButton *SpdButtonExport = nullptr;

    QFrame *PanelMidden = nullptr;
    QLabel *LabelGeselecteerd = nullptr;
    ui::DBEdit *DBEditGeselecteerdNummer = nullptr;
    ui::DBEdit *DBEditGeselecteerdNaam = nullptr;
    QTabWidget *PageControlDebiteur = nullptr;

    ui::DBEdit *DBEditNummer = nullptr;
    ui::DBCheckBox *DBCheckBoxVervallen = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboFactuurdebiteur = nullptr;
    ui::DBEdit *DBEditPostcode = nullptr;
    ui::DBEdit *DBEditPostcode2 = nullptr;
    ui::DBEdit *DBEditFactuurPostcode = nullptr;
    ui::DBEdit *DBEditIBAN = nullptr;
    ui::DBEdit *DBEditBIC = nullptr;
    ui::DBComboBox *DBComboBoxFactuurcode = nullptr;
    ui::DBComboBox *DBComboBoxClieopTransactiegroep = nullptr;
    ui::DBComboBox *DBComboBoxBetaalkode = nullptr;
    ui::DBComboBox *JvDBComboBoxKorting = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboValutakode = nullptr;
    ui::DBSpinEdit *DBSpinEditAfwijkendePrijs = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboPrijslijst = nullptr;
    ui::DBComboBox *JvDBComboBoxBetalingstermijn = nullptr;
    ui::DBButtonEdit *RzDBButtonEditEmailBijlageFactuur = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboGroep = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboRoute = nullptr;
    ui::DBSpinEdit *DBSpinEditRouteVolgnummer = nullptr;

    void DBEditIBANExit();
    void DBEditBICExit();
    void RzDBButtonEditEmailBijlageFactuurButtonClick();
    void SpdPrintClick();
    void SpdPrintEtiketClick();
    void SpdButtonExportClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zoek(const QString &tekst);
    void bouwKeuzeTeksten();
    QWidget *paginaNaam();
    QWidget *paginaTelefoon();
    QWidget *paginaOverig();
};

} // namespace orv
