/*
 * Builds the program's global data modules and installs each one through its Zet setter, so the
 * rest of the program reaches it, and the destructor undoes both. TStandJet comes first because
 * TStandQrp, TStandFac, TStandFacK, the lookup queries and the print data all take it by
 * reference. The print data also take TStandFac, and the packing slip print takes the invoice
 * print data. Teardown removes the layout registrations, deactivates the tables, uninstalls every
 * instance and only then frees the objects, dependents before what they reference.
 */
#include "app/Gegevensmodules.h"

#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "data/DataQueryOpzoeken.h"
#include "data/RegelKoppeling.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/Printlayoutgegevens.h"
#include "masterdata/DataPrintenDebiteuren.h"
#include "masterdata/Debiteuretiketgegevens.h"

namespace orv {

Gegevensmodules::Gegevensmodules()
{
    // Made before any other module, since every later module here is handed *m_standJet.
    m_standJet = std::make_unique<TStandJet>();
    ZetStandJet(m_standJet.get());
    m_standGeb = std::make_unique<TStandGeb>();
    ZetStandGeb(m_standGeb.get());
    m_standQrp = std::make_unique<TStandQrp>(*m_standJet);
    ZetStandQrp(m_standQrp.get());
    m_standFac = std::make_unique<TStandFac>(*m_standJet);
    ZetStandFac(m_standFac.get());
    m_standFacK = std::make_unique<TStandFacK>(*m_standJet);
    ZetStandFacK(m_standFacK.get());
    // The lookup queries join the cursors that open with the administration.
    m_dataQueryOpzoeken = std::make_unique<TDataQueryOpzoeken>(*m_standJet);
    m_dataPrintenDebiteuren = std::make_unique<TDataPrintenDebiteuren>(*m_standJet, *m_standFac);
    ZetDataPrintenDebiteuren(m_dataPrintenDebiteuren.get());
    m_dataPrintenFacturen = std::make_unique<TDataPrintenFacturen>(*m_standJet, *m_standFac);
    ZetDataPrintenFacturen(m_dataPrintenFacturen.get());
    // The packing slip print shares the invoice print's debtor query.
    m_dataPrintenPakbonnen = std::make_unique<TDataPrintenPakbonnen>(*m_standJet, *m_standFac, *m_dataPrintenFacturen);
    ZetDataPrintenPakbonnen(m_dataPrintenPakbonnen.get());

    // What each print gives its layout, for the layout designer.
    RegistreerPrintlayoutgegevens(*m_standJet, *m_standFac);
    RegistreerDebiteuretiketgegevens(*m_standJet, *m_standFac);

    // Only the jet, fac and geb rule bindings are wired here. The lambdas capture nothing, so they
    // stay valid after this object is gone.
    for (regels::Regelbinding *binding :
         {&m_standJet->Regels(), &m_standFac->Regels(), &m_standGeb->Regels()}) {
        binding->zetMelder([](const QString &tekst) { ToonInformatie(tekst); });
        binding->zetLogboek([](const QString &tekst) { SchrijfLogboek(tekst); });
    }
}

Gegevensmodules::~Gegevensmodules()
{
    // Everything closes before the connection goes.
    VerwijderDebiteuretiketgegevens();
    VerwijderPrintlayoutgegevens();
    // The tables are deactivated before any module is freed, so no cursor is still active while
    // its module is destroyed.
    m_standJet->Cursors().ActiveerTabellen(false);
    // Each instance is uninstalled before its object is reset, so a global accessor never hands
    // out a freed pointer.
    ZetDataPrintenDebiteuren(nullptr);
    ZetDataPrintenPakbonnen(nullptr);
    // The packing slip print data go before the invoice print data they hold a reference to.
    m_dataPrintenPakbonnen.reset();
    ZetDataPrintenFacturen(nullptr);
    m_dataPrintenFacturen.reset();
    ZetStandFacK(nullptr);
    ZetStandFac(nullptr);
    ZetStandQrp(nullptr);
    ZetStandGeb(nullptr);
    ZetStandJet(nullptr);
    m_dataPrintenDebiteuren.reset();
    m_dataQueryOpzoeken.reset();
    m_standFacK.reset();
    m_standFac.reset();
    m_standQrp.reset();
    m_standGeb.reset();
    // TStandJet goes last, because every other module here was given a reference to it.
    m_standJet.reset();
}

} // namespace orv
