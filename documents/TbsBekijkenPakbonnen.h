#pragma once
// Tab "Pakbonnen" of "Bekijken": the packing slips of a debtor range and a
// packing slip range, by slip number, order number, debtor or the order's
// date (a slip whose order is gone has no order date). A double click shows
// the slip with its lines in "Bekijken pakbon".

#include "documents/TbsBekijkenBasis.h"

class TStandFac;

namespace orv {

class TDataPrintenPakbonregels;

class TTbsBekijkenPakbonnen : public TTbsBekijkenBasis {
    Q_OBJECT
public:
    TTbsBekijkenPakbonnen(TStandJet &standJet, TStandFac &standFac, QWidget *parent = nullptr);
    ~TTbsBekijkenPakbonnen() override;

    ui::NumEdit *const RzNumericEditPakbonVan;
    ui::NumEdit *const RzNumericEditPakbonTm;
    db::Query *const QueryPakbonnen;
    db::DataSource *const DataSourcePakbonnen;
    ui::DBGrid *const DBGridPakbonnen;
    // The lines of the slip shown (ParPakbon), with the article's name and unit.
    db::Query *QueryPakbonregels = nullptr;
    db::DataSource *DataSourcePakbonregels = nullptr;
    // The label rows of the slip shown, for "Printen etiketten pakbonregels".
    TDataPrintenPakbonregels *DataPrintenPakbonregels = nullptr;

    void OpenPakbon();

protected:
    void OpenDocument() override { OpenPakbon(); }
};

} // namespace orv
