/*
 * Builds the data module of second cursors on ledger tables and keeps a global pointer to it.
 * maakCursors first creates one cursor per row of CursorDefs on StandJet's database, using the
 * prefix "K". Each cursor except TableKCtr then gets field declarations built from the stored
 * schema columns of its table, with wider text fields for Crediteuren. Only after that are the
 * cursors linked to StandJet through koppelTweedeCursors.
 */
#include "data/StandQrp.h"

#include <QPointer>

#include "data/Cursors.h"
#include "data/Schema.h"
#include "data/StandJet.h"
#include "data/StandRegels.h"

namespace {

// A QPointer becomes null when its object is destroyed, so StandQrp() returns nullptr after the
// module is deleted.
QPointer<TStandQrp> g_standQrp;

using Def = orv::CursorDef<TStandQrp>;

// Each row names the cursor, its table and the members that receive the cursor and its data
// source; Controlebestand has no data source.
const Def CursorDefs[] = {
    {"Deb", "Debiteuren", &TStandQrp::TableKDeb, &TStandQrp::DataSourceKDeb, true},
    {"Cre", "Crediteuren", &TStandQrp::TableKCre, &TStandQrp::DataSourceKCre, true},
    {"Ctr", "Controlebestand", &TStandQrp::TableKCtr, nullptr},
    {"Grb", "Grootboekrekeningen", &TStandQrp::TableKGrb, &TStandQrp::DataSourceKGrb},
    {"KstP", "Kostenplaatsen", &TStandQrp::TableKKstP, &TStandQrp::DataSourceKKstP},
    {"Res", "Resultaatgroepen", &TStandQrp::TableKRes, &TStandQrp::DataSourceKRes},
    {"Dag", "Dagboeken", &TStandQrp::TableKDag, &TStandQrp::DataSourceKDag, true},
    {"Sub", "Subtotalen", &TStandQrp::TableKSub, &TStandQrp::DataSourceKSub},
    {"Bud", "Budgetten", &TStandQrp::TableKBud, &TStandQrp::DataSourceKBud},
    {"KstS", "Kostensoorten", &TStandQrp::TableKKstS, &TStandQrp::DataSourceKKstS},
    {"AfsG", "AfschrijvingGroepen", &TStandQrp::TableKAfsG, &TStandQrp::DataSourceKAfsG},
};

// Every stored column of the table: no calculated fields, and the columns
// the main cursor leaves undeclared included.
std::vector<orv::db::FieldDef> opgeslagenDeclaraties(const QString &tabel,
                                                     const QHash<QString, int> &breedtes = {})
{
    std::vector<orv::db::FieldDef> uit;
    for (const orv::schema::Veld &v : orv::schema::tabel(tabel)->opgeslagenVelden()) {
        orv::db::FieldDef def = orv::schema::veldDeclaratie(v);
        // A column named in breedtes gets that width; any other column keeps the size from the
        // schema.
        def.size = breedtes.value(v.naam, def.size);
        uit.push_back(def);
    }
    return uit;
}

} // namespace

TStandQrp::TStandQrp(TStandJet &standJet, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("StandQrp"));
    orv::maakCursors(*this, standJet.DAODatabaseHelvora, QStringLiteral("K"), CursorDefs, false);
    for (const Def &d : CursorDefs) {
        orv::db::Table *cursor = this->*d.cursor;
        // The control record cursor is left without declared fields.
        if (cursor == TableKCtr)
            continue;
        if (cursor == TableKCre)
            cursor->setFieldDefs(opgeslagenDeclaraties(
                cursor->tableName(), {{"TelefoonZakelijk", 15}, {"TelefoonPrive", 15}, {"Fax", 15},
                                      {"Vrijetekst1", 30}, {"Vrijetekst2", 30}, {"Vrijetekst3", 30}}));
        else
            cursor->setFieldDefs(opgeslagenDeclaraties(cursor->tableName()));
    }
    // Linking runs last, after every cursor has its field declarations.
    orv::regels::koppelTweedeCursors(*this, standJet);
}

TStandQrp::~TStandQrp() = default;

TStandQrp *StandQrp()
{
    return g_standQrp.data();
}

void ZetStandQrp(TStandQrp *instantie)
{
    // Passing nullptr clears the global pointer.
    g_standQrp = instantie;
}
