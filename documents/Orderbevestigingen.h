#pragma once
// The hand-over from order entry to the order confirmation print: the run
// parameters that the print tab "Orderbevestigingen" reads, and its print
// routine. Printing from order entry changes no status.
//
// The print tab itself is not built yet: until it is, PrintOrderbevestigingen
// tells the user that printing order confirmations comes with that tab, and
// prints and changes nothing.

#include <QString>

class QWidget;

namespace orv {

struct OrderbevestigingParameters {
    int DebVan = 0;
    int DebTm = 0;
    qint64 OrdVan = 0;
    qint64 OrdTm = 0;
    bool AlleenNieuw = false;    // only orders with KodeVerwerking 0
    int Volgorde = 0;            // 0 by order number
    QString Layoutbestand;       // empty: the default layout
    int AantalExemplaren = 1;
    QString Apparaat = QStringLiteral("Screen");   // "Screen" (preview) or "Printer"
};

// Prints the order confirmations of the selection through a hidden print
// tab: true when at least one order was selected and a layout was loaded. A
// layout that cannot be loaded has been told; an empty selection is not. No
// status changes, whatever the print did. The default layout is looked for
// where the invoice print looks (FactuurprintProgrammamap).
bool PrintOrderbevestigingen(const OrderbevestigingParameters &parameters, QWidget *ouder);

} // namespace orv
