#pragma once
// Tab "Facturen" of "Bekijken": the invoices of a debtor range and an
// invoice range, optionally of one status, by invoice number, debtor or
// invoice date. A double click shows the invoice in its entry tab, read-only.

#include "documents/TbsBekijkenBasis.h"

namespace orv {

class TTbsBekijkenFacturen : public TTbsBekijkenBasis {
    Q_OBJECT
public:
    explicit TTbsBekijkenFacturen(TStandJet &standJet, QWidget *parent = nullptr);

    ui::NumEdit *const RzNumericEditFactuurVan;
    ui::NumEdit *const RzNumericEditFactuurTm;
    QComboBox *const ComboBoxFacturen;
    db::Query *const QueryFacturen;
    ui::DBGrid *const DBGridFacturen;

    void OpenFactuur();

protected:
    void OpenDocument() override { OpenFactuur(); }
};

} // namespace orv
