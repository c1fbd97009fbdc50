/*
 * Prints invoices for invoice entry through a hidden invoice print tab, and keeps the folder where
 * the default layouts are looked up. That folder comes from a function registered once and asked
 * again on each call.
 */
#include "documents/Factuurprinten.h"

#include <QDir>

#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/TbsPrintenFacturen.h"

namespace orv {

namespace {

std::function<QString()> &programmamapBron()
{
    static std::function<QString()> bron;
    return bron;
}

} // namespace

void ZetFactuurprintProgrammamap(std::function<QString()> programmamap)
{
    programmamapBron() = std::move(programmamap);
}

QString FactuurprintProgrammamap()
{
    // With no function registered, or an empty answer, the current folder is used. A '/' is added
    // so that a layout name can be appended directly.
    QString map = programmamapBron() ? programmamapBron()() : QString();
    if (map.isEmpty())
        map = QDir::currentPath();
    if (!map.endsWith(u'/'))
        map += u'/';
    return map;
}

bool PrintFacturen(const FactuurPrintParameters &parameters, QWidget *ouder)
{
    TStandJet *jet = StandJet();
    TStandFac *fac = StandFac();
    TDataPrintenFacturen *data = DataPrintenFacturen();
    // Without the Jet state, the invoicing state or the print data, nothing is printed and false
    // is returned.
    if (!jet || !fac || !data)
        return false;
    // Created as the tab is (its start values), never shown.
    TTbsPrintenFacturen tab(*jet, *fac, *data, FactuurprintProgrammamap(), ouder);
    tab.hide();
    // The caller's parameters are copied over the tab's start values. The status update and e-mail
    // are then switched off whatever the caller passed.
    static_cast<FactuurPrintParameters &>(tab) = parameters;
    tab.PrintcodeBijwerken = false;
    tab.PerEmailVersturen = false;
    return tab.PrintFacturen();
}

} // namespace orv
