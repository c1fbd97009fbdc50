#pragma once
// Fixed data: the invoicing control record (FactuurControlebestand) on five
// pages (invoicing, order and freight costs, order processing, discounts and
// payment terms, payment descriptions) and the e-mail settings of the
// shared control record (Controlebestand) on a sixth. Each record has its
// own navigator (edit, save, cancel, refresh); typing starts editing it.
// The three VAT code combos show the codes 0 to 5 with the percentages of
// the shared control record. Leaving a bank number or IBAN field that does
// not pass warns; the table rules judge both records on saving.
//
// The tab is not left while either record has a change that is not saved.
// The SMTP password is typed and shown masked.

#include <QString>

#include "common/TabSheetForm.h"

class QFrame;
class QTabWidget;

namespace orv {

namespace ui {
class DBComboBox;
class DBEdit;
class DBNavigator;
}

class TTbsVastStambestand : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVastStambestand(QWidget *parent = nullptr);
    ~TTbsVastStambestand() override;

    QFrame *PanelStamBoven = nullptr;
    ui::DBNavigator *DBNavigatorCtr = nullptr;
    ui::DBNavigator *DBNavigatorCtrS = nullptr;
    QTabWidget *PCStambestand = nullptr;
    ui::DBEdit *DBEditNRekening = nullptr;
    ui::DBEdit *DBEditNIBAN = nullptr;
    ui::DBEdit *DBEditGRekening = nullptr;
    ui::DBEdit *DBEditGIBAN = nullptr;
    ui::DBComboBox *JvDBComboBoxOrderkostenBTWKode = nullptr;
    ui::DBComboBox *JvDBComboBoxVrachtkostenBTWKode = nullptr;
    ui::DBComboBox *JvDBComboBoxFactuurkortingBTWKode = nullptr;
    ui::DBEdit *DBEditSMTPPassword = nullptr;

    void DBEditNRekeningExit(ui::DBEdit *edit);
    void DBEditNIBANExit(ui::DBEdit *edit);

    bool MagVerlaten() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *paginaFacturering();
    QWidget *paginaKosten();
    QWidget *paginaOrderverwerking();
    QWidget *paginaKortingen();
    QWidget *paginaOmschrijving();
    QWidget *paginaEmail();
    void FormClose();
    bool m_gesloten = false;
};

} // namespace orv
