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

// The text shown while the print tab is not there.
QString OrderbevestigingNogNietBeschikbaar();

// Prints the order confirmations of the selection; false when nothing was printed.
bool PrintOrderbevestigingen(const OrderbevestigingParameters &parameters, QWidget *ouder);

} // namespace orv
