/*
 * Registers factories for the sales document tabs and, last, sets the callback that gives invoice
 * printing its program folder. The two mutation tabs are built from the owner alone; every other
 * tab needs StandJet, most also StandFac, and the print tabs a print data module too. A missing
 * one makes the factory return nullptr. The lambdas only run when a tab is made, and only then do
 * the print tabs call FactuurprintProgrammamap.
 */
#include "app/DocumentTabbladen.h"

#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "documents/TbsMutatiesFacturen.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Factuurprinten.h"
#include "documents/TbsBekijkenFacturen.h"
#include "documents/TbsBekijkenOrders.h"
#include "documents/TbsBekijkenPakbonnen.h"
#include "documents/TbsMutatiesOrders.h"
#include "documents/TbsPrintenFacturen.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "documents/TbsPrintenRoutelijsten.h"
#include "documents/TbsBekijkenDebiteuren.h"
#include "documents/TbsPrintenJournaalFacturen.h"

namespace orv {

void RegistreerDocumentTabbladen()
{
    // Mutation tabs receive no data modules here, so these factories never return nullptr.
    registreerTabbladFormulier(QStringLiteral("TTbsMutatiesFacturen"),
                               [](QWidget *eigenaar) { return new TTbsMutatiesFacturen(eigenaar); });
    registreerTabbladFormulier(QStringLiteral("TTbsMutatiesOrders"),
                               [](QWidget *eigenaar) { return new TTbsMutatiesOrders(eigenaar); });
    registreerTabbladFormulier(QStringLiteral("TTbsBekijkenFacturen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsBekijkenFacturen(*jet, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsBekijkenOrders"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        return jet ? new TTbsBekijkenOrders(*jet, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsBekijkenPakbonnen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        return jet && fac ? new TTbsBekijkenPakbonnen(*jet, *fac, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsPrintenFacturen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        TDataPrintenFacturen *data = DataPrintenFacturen();
        // Invoices and order confirmations both print through TDataPrintenFacturen; packing slips
        // use TDataPrintenPakbonnen.
        return jet && fac && data ? new TTbsPrintenFacturen(*jet, *fac, *data, FactuurprintProgrammamap(), eigenaar)
                                  : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsPrintenOrderbevestigingen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        TDataPrintenFacturen *data = DataPrintenFacturen();
        return jet && fac && data
                   ? new TTbsPrintenOrderbevestigingen(*jet, *fac, *data, FactuurprintProgrammamap(), eigenaar)
                   : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsPrintenPakbonnen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        TDataPrintenPakbonnen *data = DataPrintenPakbonnen();
        return jet && fac && data ? new TTbsPrintenPakbonnen(*jet, *fac, *data, FactuurprintProgrammamap(), eigenaar)
                                  : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsPrintenRoutelijsten"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        // Route lists need no print data module, only StandJet and StandFac.
        return jet && fac ? new TTbsPrintenRoutelijsten(*jet, *fac, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsBekijkenDebiteuren"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        return jet && fac ? new TTbsBekijkenDebiteuren(*jet, *fac, eigenaar) : nullptr;
    });
    registreerTabbladFormulier(QStringLiteral("TTbsPrintenJournaalFacturen"), [](QWidget *eigenaar) -> TTabSheetForm * {
        TStandJet *jet = StandJet();
        TStandFac *fac = StandFac();
        return jet && fac ? new TTbsPrintenJournaalFacturen(*jet, *fac, eigenaar) : nullptr;
    });
    // The invoice print of invoice entry looks for the default layout where
    // the main window does.
    ZetFactuurprintProgrammamap([]() -> QString {
        const TOrvantaHoofdScherm *scherm = OrvantaHoofdScherm();
        // Without a main window the callback yields an empty string.
        return scherm ? scherm->Programmamap : QString();
    });
}

} // namespace orv
