#pragma once
// The hand-over from invoice entry to the invoice print: the run parameters
// that the print tab "Facturen" (TTbsPrintenFacturen) reads, and its print
// routine for one caller. Printing from invoice entry changes no status.

#include <functional>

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

// Prints the invoices of the selection through a hidden invoice print tab:
// true when at least one invoice was selected and a layout was loaded. A
// layout that cannot be loaded has been told; nothing else is. No status
// changes, whatever the print did (PrintcodeBijwerken is not read here).
bool PrintFacturen(const FactuurPrintParameters &parameters, QWidget *ouder);

// Where the default layouts are (the program folder, ending in '/'): start-up
// registers the main window's; without one, the current folder.
void ZetFactuurprintProgrammamap(std::function<QString()> programmamap);
QString FactuurprintProgrammamap();

} // namespace orv
