#pragma once
// "Printen artikelen van prijslijst": the articles of one price list with
// their price-list price, as the article list prints them, under a header
// line with the price list and its currency. The caller sets the three
// fields before showing the dialog.

#include "masterdata/FrmPrtArtSchema.h"

namespace orv {

class TFrmPrtPrlArtSchema : public TFrmPrtArtSchema {
    Q_OBJECT
public:
    explicit TFrmPrtPrlArtSchema(QWidget *parent = nullptr);

    int PrijslijstNummer = 0;
    QString PrijslijstOmschrijving;
    QString ValutaOmschrijving;

protected:
    void zetParameters() override;
    QString voorwaarde() const override;
};

} // namespace orv
