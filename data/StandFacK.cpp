/*
 * Builds a second set of cursors, all on the TStandJet administration connection, over five
 * invoicing master tables, and gives the price-list cursor a fixed field list. The field list
 * takes three column declarations from the schema and adds a lookup field that reads
 * OmschrijvingVerkort from TableKVal. The installed instance is held in a QPointer, so StandFacK()
 * answers nullptr before ZetStandFacK and after the instance is destroyed.
 */
#include "data/StandFacK.h"

#include <QPointer>

#include "data/Cursors.h"
#include "data/Schema.h"
#include "data/StandJet.h"

namespace {

QPointer<TStandFacK> g_standFacK;

using Def = orv::CursorDef<TStandFacK>;

// Each entry names a table, its cursor member and its data-source member; the final true makes
// that data source edit by itself.
const Def CursorDefs[] = {
    {"Rou", "FactuurRoutes", &TStandFacK::TableKRou, &TStandFacK::DataSourceKRou, true},
    {"OmzGrp", "FactuurOmzetgroepen", &TStandFacK::TableKOmzGrp, &TStandFacK::DataSourceKOmzGrp, true},
    {"Prl", "FactuurPrijslijst", &TStandFacK::TableKPrl, &TStandFacK::DataSourceKPrl, true},
    {"Val", "FactuurValutakode", &TStandFacK::TableKVal, &TStandFacK::DataSourceKVal, true},
    {"Grp", "Groepen", &TStandFacK::TableKGrp, &TStandFacK::DataSourceKGrp, true},
};

} // namespace

TStandFacK::TStandFacK(TStandJet &standJet, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("StandFacK"));
    orv::maakCursors(*this, standJet.DAODatabaseHelvora, QStringLiteral("K"), CursorDefs, false);

    // Dereferenced without a check, so FactuurPrijslijst must exist in the schema, and each of the
    // three named columns must exist in it.
    const orv::schema::Tabel &prijslijst = *orv::schema::tabel(QStringLiteral("FactuurPrijslijst"));
    std::vector<orv::db::FieldDef> velden;
    for (const char *naam : {"Prijslijst", "Omschrijving", "Valutakode"})
        velden.push_back(orv::schema::veldDeclaratie(*prijslijst.veld(QLatin1String(naam))));
    orv::db::FieldDef lookup;
    lookup.name = QStringLiteral("lookupValutakode");
    lookup.kind = orv::db::FieldKind::Text;
    lookup.size = 20;
    lookup.keyFields = QStringLiteral("Valutakode");
    // TableKVal is only set by maakCursors above, so the cursors must be made before this field
    // list; otherwise the lookup would point at nullptr.
    lookup.lookupDataset = TableKVal;
    lookup.lookupKeyFields = QStringLiteral("Valutakode");
    lookup.lookupResultField = QStringLiteral("OmschrijvingVerkort");
    velden.push_back(lookup);
    TableKPrl->setFieldDefs(std::move(velden));
}

TStandFacK::~TStandFacK() = default;

TStandFacK *StandFacK()
{
    return g_standFacK.data();
}

void ZetStandFacK(TStandFacK *instantie)
{
    g_standFacK = instantie;
}
