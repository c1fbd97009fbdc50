/*
 * Gives the shared viewer's controls their invoice names and opens the current row's invoice
 * through BekijkFactuur.
 */
#include "documents/TbsBekijkenFacturen.h"

#include "documents/DocumentBekijken.h"

namespace orv {

// The base part is built before these members, so the const aliases copy the base pointers once
// and never follow later changes.
TTbsBekijkenFacturen::TTbsBekijkenFacturen(TStandJet &standJet, QWidget *parent)
    : TTbsBekijkenBasis(standJet, Documentlijst::Facturen, parent)
    , RzNumericEditFactuurVan(NummerVan)
    , RzNumericEditFactuurTm(NummerTm)
    , ComboBoxFacturen(ComboBoxStatus)
    , QueryFacturen(Lijst)
    , DBGridFacturen(Grid)
{
}

void TTbsBekijkenFacturen::OpenFactuur()
{
    BekijkFactuur(this, HuidigeDebiteur(), HuidigDocument());
}

} // namespace orv
