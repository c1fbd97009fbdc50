#include "documents/Orderbevestigingen.h"

#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Factuurprinten.h"
#include "documents/TbsPrintenOrderbevestigingen.h"

namespace orv {

bool PrintOrderbevestigingen(const OrderbevestigingParameters &parameters, QWidget *ouder)
{
    TStandJet *jet = StandJet();
    TStandFac *fac = StandFac();
    TDataPrintenFacturen *data = DataPrintenFacturen();
    if (!jet || !fac || !data)
        return false;
    // Created as the tab is (its start values), never shown; its print
    // routine leaves the statuses alone.
    TTbsPrintenOrderbevestigingen tab(*jet, *fac, *data, FactuurprintProgrammamap(), ouder);
    tab.hide();
    static_cast<OrderbevestigingParameters &>(tab) = parameters;
    return tab.PrintOrderbevestigingen();
}

} // namespace orv
