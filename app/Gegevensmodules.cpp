#include "app/Gegevensmodules.h"

#include "common/Meldingen.h"
#include "data/DataQueryOpzoeken.h"
#include "data/RegelKoppeling.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandFacRegels.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/StandJetRegels.h"
#include "data/StandQrp.h"

namespace orv {

namespace {

// The table cursors among a data module's children.
QList<db::Table *> tabellen(QObject &module)
{
    return module.findChildren<db::Table *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

Gegevensmodules::Gegevensmodules()
{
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
    m_dataQueryOpzoeken = std::make_unique<TDataQueryOpzoeken>(m_standJet->DAODatabaseHelvora);
    for (db::Query *query : m_dataQueryOpzoeken->queries())
        m_standJet->Cursors().voegToe(query);

    m_regelsJet = std::make_unique<regels::Regelbinding>(regels::standJetRegels());
    m_regelsFac = std::make_unique<regels::Regelbinding>(regels::standFacRegels());
    for (regels::Regelbinding *binding : {m_regelsJet.get(), m_regelsFac.get()})
        binding->zetMelder([](const QString &tekst) { ToonInformatie(tekst); });
    const QList<db::Table *> jet = tabellen(*m_standJet);
    for (db::Table *t : jet) {
        m_regelsJet->koppel(*t);
        m_regelsFac->registreer(*t);
    }
    for (db::Table *t : tabellen(*m_standFac))
        m_regelsFac->koppel(*t);
    m_regelsJet->registreerTweede(*m_standQrp->TableKDeb);
    m_regelsJet->registreerTweede(*m_standQrp->TableKCre);
}

Gegevensmodules::~Gegevensmodules()
{
    // Everything closes before the connection goes.
    m_standJet->Cursors().ActiveerTabellen(false);
    ZetStandFacK(nullptr);
    ZetStandFac(nullptr);
    ZetStandQrp(nullptr);
    ZetStandGeb(nullptr);
    ZetStandJet(nullptr);
    m_regelsFac.reset();
    m_regelsJet.reset();
    m_dataQueryOpzoeken.reset();
    m_standFacK.reset();
    m_standFac.reset();
    m_standQrp.reset();
    m_standGeb.reset();
    m_standJet.reset();
}

} // namespace orv
