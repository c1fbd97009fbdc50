/*
 * Builds a Regelbinding from a rule set and hands it to the caller as a unique_ptr. The ledger and
 * invoicing bindings call koppel on every table that is a direct child of their module. The
 * invoicing binding also calls registreer on the ledger module's tables. koppelTweedeCursors adds
 * two query-module tables to the binding that StandJet returns from Regels().
 */
#include "data/StandRegels.h"

#include "data/StandFac.h"
#include "data/StandFacRegels.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/StandJetRegels.h"
#include "data/StandQrp.h"

namespace orv::regels {

namespace {

QList<db::Table *> cursorsVan(QObject &module)
{
    // Only tables whose QObject parent is the module itself are returned; tables owned by a nested
    // object are left out.
    return module.findChildren<db::Table *>(Qt::FindDirectChildrenOnly);
}

Regelset standGebRegels()
{
    TabelRegels geb;
    geb.voorPost = [](Record &r, Omgeving &) {
        // The name is trimmed first, so a name of blanks alone is refused like an empty one.
        if (r.waarde(QStringLiteral("Naam")).toString().trimmed().isEmpty())
            return QStringLiteral("Naam mag niet leeg zijn; ");
        return QString();
    };
    geb.tekstbewaking = false;
    return {{QStringLiteral("Gebruikers"), geb}};
}

} // namespace

std::unique_ptr<Regelbinding> koppelStandJetRegels(TStandJet &standJet)
{
    auto binding = std::make_unique<Regelbinding>(standJetRegels());
    for (db::Table *cursor : cursorsVan(standJet))
        binding->koppel(*cursor);
    return binding;
}

std::unique_ptr<Regelbinding> koppelStandFacRegels(TStandFac &standFac, TStandJet &standJet)
{
    auto binding = std::make_unique<Regelbinding>(standFacRegels());
    for (db::Table *cursor : cursorsVan(standFac))
        binding->koppel(*cursor);
    for (db::Table *cursor : cursorsVan(standJet))
        binding->registreer(*cursor);
    return binding;
}

std::unique_ptr<Regelbinding> koppelStandGebRegels(TStandGeb &standGeb)
{
    auto binding = std::make_unique<Regelbinding>(standGebRegels());
    binding->koppel(*standGeb.TableGeb);
    return binding;
}

void koppelTweedeCursors(TStandQrp &standQrp, TStandJet &standJet)
{
    standJet.Regels().registreerTweede(*standQrp.TableKDeb);
    standJet.Regels().registreerTweede(*standQrp.TableKCre);
}

} // namespace orv::regels
