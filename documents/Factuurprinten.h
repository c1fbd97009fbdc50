#pragma once
// The hand-over from invoice entry to the invoice print: the run parameters
// that the print tab "Facturen" reads, and its print routine. Printing from
// invoice entry changes no status.
//
// The print tab itself is not built yet: until it is, PrintFacturen tells the
// user that printing invoices comes with that tab, and prints and changes
// nothing.

#include <QDate>
#include <QString>

#include "platform/core/Money.h"

class QWidget;

namespace orv {

struct FactuurPrintParameters {
    int DebVan = 0;
    int DebTm = 0;
    qint64 FacVan = 0;
    qint64 FacTm = 0;
    bool FactuurUitgesteld = false;  // also debtors with UitgesteldFactureren
    bool AlleenNieuw = false;        // only invoices with KodeVerwerking 0
    Money Minimumbedrag;             // 0: no minimum
    int Volgorde = 0;                // sort order 0..7
    int LayoutKeuze = 0;             // 0 layout 1, 1 layout 2
    QString Layoutbestand;           // empty: the default layout
    bool DatumBijwerken = false;     // stamp Factuurdatum on the concepts
    QDate Factuurdatum;
    int AantalExemplaren = 1;
    bool PrintcodeBijwerken = false;
    bool PerEmailVersturen = false;
    bool FactuurcodeControleren = false;
    QString Apparaat = QStringLiteral("Screen");   // "Screen" (preview) or "Printer"
};

// The text shown while the print tab is not there.
QString FactuurprintNogNietBeschikbaar();

// Prints the invoices of the selection; false when nothing was printed.
bool PrintFacturen(const FactuurPrintParameters &parameters, QWidget *ouder);

} // namespace orv
