/*
 * Registers makers for the three processing tab forms, each built on shared data modules fetched
 * when the form is made.
 */
#include "app/VerwerkingTabbladen.h"

#include "app/Tabbladen.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/TbsVerwerkingBackorders.h"
#include "documents/TbsVerwerkingFacturen.h"
#include "documents/TbsVerwerkingOrders.h"

namespace orv {

void RegistreerVerwerkingTabbladen()
{
    // When StandJet() returns nullptr, the maker returns nullptr and no form is made; the explicit
    // return type lets both branches convert to TTabSheetForm*.
    registreerTabbladFormulier(QStringLiteral("TTbsVerwerkingOrders"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsVerwerkingOrders(*jet, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsVerwerkingBackorders"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        // Backorders need both modules; if either is missing, no form is made.
        return jet && fac ? new TTbsVerwerkingBackorders(*jet, *fac, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsVerwerkingFacturen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsVerwerkingFacturen(*jet, eigenaar) : nullptr;
    });
}

} // namespace orv
