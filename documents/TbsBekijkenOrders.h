#pragma once
// Tab "Orders" of "Bekijken": the orders of a debtor range and an order
// range, optionally of one status group (concept, partly processed: 1 to 9,
// final: 10), by order number, debtor or order date. A double click shows
// the order in its entry tab, read-only.

#include "documents/TbsBekijkenBasis.h"

namespace orv {

class TTbsBekijkenOrders : public TTbsBekijkenBasis {
    Q_OBJECT
public:
    explicit TTbsBekijkenOrders(TStandJet &standJet, QWidget *parent = nullptr);

    ui::NumEdit *const RzNumericEditOrderVan;
    ui::NumEdit *const RzNumericEditOrderTm;
    QComboBox *const ComboBoxOrders;
    db::Query *const QueryOrders;
    ui::DBGrid *const DBGridOrders;

    void OpenOrder();

protected:
    void OpenDocument() override { OpenOrder(); }
};

} // namespace orv
