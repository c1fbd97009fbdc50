#pragma once
// The order entry tab ("Invoeren &orders" of "&Mutaties"): one order of one
// debtor at a time, its header on three pages below the line grid, and the
// order confirmation from Print and Print direct. The entry itself is
// Orderinvoer; this form shows it (TTbsInvoerBasis).
//
// Pages: "&Totalen en order" (subtotal, freight and order costs, order
// discount, the customer's own reference, weights and parcels), "V&erwerking
// en route" (group and route, "<Leeg>" for none) and "&Afwijkend adres" (a
// delivery address; the postcode is typed in capitals). Sizes (Betreft,
// Maat 1, Maat 2, Aantal cm) show in the grid only with Maatberekening of the
// invoicing control record; the backorder quantity can be typed only with
// BackorderToegestaan.

#include "documents/TbsInvoerBasis.h"

class QGroupBox;

namespace orv {

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBLookupComboBox;
class DBEdit;
class DBDateEdit;
class DBSpinEdit;
} // namespace ui

class Orderinvoer;
class TTamNumDBEdit;

class TTbsMutatiesOrders : public TTbsInvoerBasis {
    Q_OBJECT
public:
    explicit TTbsMutatiesOrders(QWidget *parent = nullptr);
    ~TTbsMutatiesOrders() override;

    Orderinvoer &orderinvoer() const { return *m_orderinvoer; }

    db::Query *QueryEenOrder = nullptr;
    db::Query *QueryOrderregels = nullptr;
    db::DataSource *DataSourceEenOrder = nullptr;
    db::DataSource *DataSourceOrderregels = nullptr;
    ui::ButtonEdit *RzButtonEditOrder = nullptr;   // the number edit of the base
    RegelGrid *DBGridOrderregels = nullptr;         // the grid of the base

    QWidget *TabSheetTotalen = nullptr;
    QWidget *TabSheetVerwerking = nullptr;
    QWidget *TabSheetAdres = nullptr;
    QGroupBox *GroupBoxTotalen = nullptr;
    QGroupBox *GroupBoxKosten = nullptr;
    QGroupBox *GroupBoxOrdergegevens = nullptr;
    QGroupBox *GroupBoxGewicht = nullptr;
    QGroupBox *GroupBoxVerwerking = nullptr;
    QGroupBox *GroupBoxRoute = nullptr;
    QGroupBox *GroupBoxAfwijkendAdres = nullptr;
    TTamNumDBEdit *TamNumDBEditOrdertotaal = nullptr;
    TTamNumDBEdit *TamNumDBEditVrachtkosten = nullptr;
    TTamNumDBEdit *TamNumDBEditOrderkosten = nullptr;
    TTamNumDBEdit *TamNumDBEditOrderkorting = nullptr;
    TTamNumDBEdit *TamNumDBEditGewichtBruto = nullptr;
    TTamNumDBEdit *TamNumDBEditGewichtNetto = nullptr;
    ui::DBDateEdit *JvDBDateEditExternDatum = nullptr;
    ui::DBEdit *DBEditExternNummer = nullptr;
    ui::DBEdit *DBEditExternOmschrijving = nullptr;
    ui::DBSpinEdit *RzDBSpinEditColli = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboGroep = nullptr;
    ui::DBLookupComboBox *JvDBLookupComboRoute = nullptr;
    ui::DBEdit *DBEditAdres = nullptr;
    ui::DBEdit *DBEditPostcode = nullptr;
    ui::DBEdit *DBEditPlaats = nullptr;

protected:
    QList<QWidget *> kopVelden() const override;
    QString statusTekst(int status) const override;
    void printDocument(bool direct) override;
    void bijStartInvoer() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bouwPaginas();
    void zetGridKolommen();
    void koppelKeuzelijsten();

    Orderinvoer *m_orderinvoer;
};

} // namespace orv
