/*
 * Gives the shared viewer's controls their order names and opens the current row's order through
 * BekijkOrder.
 */
#include "documents/TbsBekijkenOrders.h"

#include "documents/DocumentBekijken.h"

namespace orv {

// The base part is built before these members, so the const aliases copy the base pointers once
// and never follow later changes.
TTbsBekijkenOrders::TTbsBekijkenOrders(TStandJet &standJet, QWidget *parent)
    : TTbsBekijkenBasis(standJet, Documentlijst::Orders, parent)
    , RzNumericEditOrderVan(NummerVan)
    , RzNumericEditOrderTm(NummerTm)
    , ComboBoxOrders(ComboBoxStatus)
    , QueryOrders(Lijst)
    , DBGridOrders(Grid)
{
}

void TTbsBekijkenOrders::OpenOrder()
{
    BekijkOrder(this, HuidigeDebiteur(), HuidigDocument());
}

} // namespace orv
