#pragma once
// The invoice entry tab ("Invoeren &facturen" of "&Mutaties"): one invoice
// of one debtor at a time, entered directly without an order, its header on
// four pages below the line grid, and the invoice print from Print and Print
// direct. The entry itself is Factuurinvoer; this form shows it
// (TTbsInvoerBasis).
//
// - Pages: "&Totalen" (subtotal, VAT and invoice amount, costs and
//   discounts, a row per VAT code with the percentages of the shared control
//   record, weights, the invoice discount), "V&erwerking en route" (invoice
//   debtor, group, route, the e-mail attachment), "O&rder" (the customer's
//   own order reference) and "BTW ver&legd" (Factuurkode, basis and
//   percentage of the G-account).
// - Leaving the freight or order costs books the amount into the totals.
// - The five VAT amounts can be typed only where the invoicing control
//   record allows manual VAT (BTWHandmatigToegestaan); Tab skips them.
//   Leaving one saves the header with the invoice amount from them; they
//   survive closing only with "Handmatig" checked.
// - The grid's Order column looks up an order of the debtor (F4, a double
//   click or its popup), the Datum column empties the line's date (F4 or
//   its popup).
// - The e-mail attachment is chosen in "Selecteer een bestand", also on a
//   final invoice (where it is saved at once); not in view mode.
// - Print and Print direct hand the invoice to the invoice print (preview or
//   printer) without changing its status or date.

#include "documents/TbsInvoerBasis.h"

class QCheckBox;
class QGroupBox;

namespace orv {

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBButtonEdit;
class DBComboBox;
class DBLookupComboBox;
class DBEdit;
class DBDateEdit;
} // namespace ui

class Factuurinvoer;
class TTamNumDBEdit;

class TTbsMutatiesFacturen : public TTbsInvoerBasis {
    Q_OBJECT
public:
    explicit TTbsMutatiesFacturen(QWidget *parent = nullptr);
    ~TTbsMutatiesFacturen() override;

    Factuurinvoer &factuurinvoer() const { return *m_factuurinvoer; }

    // Leaving the costs, a VAT amount; the attachment's button.
    void TamNumDBEditValutaVrachtkostenExit();
    void TamNumDBEditValutaOrderkostenExit();
    void TamNumDBEditValutaBTWBedrag1Exit();
    void RzDBButtonEditEmailBijlageFactuurButtonClick();
    void PopupMenuOrder_OpzoekenNummerClick();
    void PopupMenuDatum_VerwijderenClick();

    db::Query *QueryEenFactuur = nullptr;
    db::Query *QueryFactuurregels = nullptr;
    db::DataSource *DataSourceEenFactuur = nullptr;
    db::DataSource *DataSourceFactuurregels = nullptr;
    ui::ButtonEdit *RzButtonEditFactuur = nullptr;   // the number edit of the base
    RegelGrid *DBGridFactuurregels = nullptr;         // the grid of the base
    TTamNumDBEdit *TamNumDBEditOmrekenfaktor = nullptr;

    QWidget *TabSheetTotalen = nullptr;
    QWidget *TabSheetVerwerking = nullptr;
    QWidget *TabSheetOrder = nullptr;
    QWidget *TabSheetBTWVerlegd = nullptr;
    QGroupBox *GroupBoxTotalen = nullptr;
    QGroupBox *GroupBoxKosten = nullptr;
    QGroupBox *GroupBoxBTW = nullptr;
    QGroupBox *GroupBoxGewicht = nullptr;
    QGroupBox *GroupBoxFactuurkorting = nullptr;
    QGroupBox *GroupBoxVerwerking = nullptr;
    QGroupBox *GroupBoxRoute = nullptr;
    QGroupBox *GroupBoxOrdergegevens = nullptr;
    QGroupBox *GroupBoxGRekening = nullptr;
    TTamNumDBEdit *TamNumDBEditValutaSubtotaal = nullptr;
    TTamNumDBEdit *TamNumDBEditValutaBTWTotaal = nullptr;
    TTamNumDBEdit *TamNumDBEditValutaFactuurbedrag = nullptr;
    TTamNumDBEdit *TamNumDBEditValutaVrachtkosten = nullptr;
    TTamNumDBEdit *TamNumDBEditValutaOrderkosten = nullptr;
    TTamNumDBEdit *TamNumDBEditOrderkorting = nullptr;
    TTamNumDBEdit *TamNumDBEditFactuurkortingPercentage = nullptr;
    QList<TTamNumDBEdit *> TamNumDBEditValutaBTWBasis;    // codes 0 .. 5
    QList<TTamNumDBEdit *> TamNumDBEditValutaBTWBedrag;   // codes 1 .. 5
    QList<QLabel *> LabelPercentageBTW;                   // codes 0 .. 5
    QCheckBox *CheckBoxBTWHandmatig = nullptr;
    TTamNumDBEdit *TamNumDBEditGewichtBruto = nullptr;
    TTamNumDBEdit *TamNumDBEditGewichtNetto = nullptr;
    TTamNumDBEdit *TamNumDBEditFactuurkortingBasis = nullptr;
    TTamNumDBEdit *TamNumDBEditFactuurkortingBedrag = nullptr;
    ui::DBEdit *DBEditFactuurdebiteur = nullptr;
    ui::DBEdit *DBEditFactuurdebiteurNaam = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboGroep = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboRoute = nullptr;
    ui::DBButtonEdit *RzDBButtonEditEmailBijlageFactuur = nullptr;
    ui::DBDateEdit *JvDBDateEditExternDatum = nullptr;
    ui::DBEdit *DBEditExternNummer = nullptr;
    ui::DBEdit *DBEditExternOmschrijving = nullptr;
    ui::DBComboBox *JvDBComboBoxFactuurkode = nullptr;
    TTamNumDBEdit *TamNumDBEditGBasisbedrag = nullptr;
    TTamNumDBEdit *TamNumDBEditGPercentage = nullptr;
    QMenu *PopupMenuOrder = nullptr;
    QAction *PopupMenuOrder_OpzoekenNummer = nullptr;
    QMenu *PopupMenuDatum = nullptr;
    QAction *PopupMenuDatum_Verwijderen = nullptr;

protected:
    QList<QWidget *> kopVelden() const override;
    QString statusTekst(int status) const override;
    void printDocument(bool direct) override;
    void bijStartInvoer() override;
    bool toetsInGrid(QKeyEvent *event) override;
    bool dubbelKlikInGrid(int kolom) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bouwKoers();
    void bouwPaginas();
    void bouwTotalen();
    void bouwPopups();
    void zetGridKolommen();
    void koppelKeuzelijsten();
    void zetBTWLabels();

    Factuurinvoer *m_factuurinvoer;
    bool m_verlaten = false;   // an exit handler runs (its message takes the focus)
};

} // namespace orv
