/*
 * Sets up the invoicing data module and the module-wide access to it. The constructor lets
 * maakCursors fill the cursor and data source members named in each CursorDefs entry on StandJet's
 * connection, adds each cursor to StandJet's cursor list, creates the probe query and then binds
 * the table rules. The duplicate probe goes straight to StandJet's connection, and a guarded
 * pointer holds the instance that start-up installs.
 */
#include "data/StandFac.h"

#include <QPointer>

#include "data/Cursors.h"
#include "data/StandJet.h"
#include "data/FactuurControlebestand.h"
#include "data/StandRegels.h"

namespace {

// A guarded pointer: once the installed instance is destroyed, StandFac() answers nullptr rather
// than a dangling pointer.
QPointer<TStandFac> g_standFac;

using Def = orv::CursorDef<TStandFac>;

// In the order in which they are opened. The packing slips' data sources
// edit by themselves.
const Def CursorDefs[] = {
    {"Ctr", "FactuurControlebestand", &TStandFac::TableFCtr, &TStandFac::DataSourceFCtr},
    {"Art", "FactuurArtikelen", &TStandFac::TableFArt, &TStandFac::DataSourceFArt},
    {"Fac", "FactuurFacturen", &TStandFac::TableFFac, &TStandFac::DataSourceFFac},
    {"FacReg", "FactuurFactuurregels", &TStandFac::TableFFacReg, &TStandFac::DataSourceFFacReg},
    {"OmzGrp", "FactuurOmzetgroepen", &TStandFac::TableFOmzGrp, &TStandFac::DataSourceFOmzGrp},
    {"Ord", "FactuurOrders", &TStandFac::TableFOrd, &TStandFac::DataSourceFOrd},
    {"OrdReg", "FactuurOrderregels", &TStandFac::TableFOrdReg, &TStandFac::DataSourceFOrdReg},
    {"Prl", "FactuurPrijslijst", &TStandFac::TableFPrl, &TStandFac::DataSourceFPrl},
    {"PrlArt", "FactuurPrijslijstArtikelen", &TStandFac::TableFPrlArt, &TStandFac::DataSourceFPrlArt},
    {"Rou", "FactuurRoutes", &TStandFac::TableFRou, &TStandFac::DataSourceFRou},
    {"Val", "FactuurValutakode", &TStandFac::TableFVal, &TStandFac::DataSourceFVal},
    {"Grp", "Groepen", &TStandFac::TableFGrp, &TStandFac::DataSourceFGrp},
    {"Pak", "FactuurPakbonnen", &TStandFac::TableFPak, &TStandFac::DataSourceFPak, true},
    {"PakReg", "FactuurPakbonregels", &TStandFac::TableFPakReg, &TStandFac::DataSourceFPakReg, true},
};

} // namespace

TStandFac::TStandFac(TStandJet &standJet, QObject *parent) : QObject(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("StandFac"));
    // Must come before the loop below, which reads through each entry's member pointer the cursor
    // members this call fills.
    orv::maakCursors(*this, standJet.DAODatabaseHelvora, QStringLiteral("F"), CursorDefs);
    for (const Def &d : CursorDefs)
        standJet.Cursors().voegToe(this->*d.cursor);

    QueryCheckAanwezig = new orv::db::Query(standJet.DAODatabaseHelvora, {}, this);
    QueryCheckAanwezig->setObjectName(QStringLiteral("QueryCheckAanwezig"));
    // Regels() dereferences this pointer, so binding the rules last in the constructor means every
    // cursor exists when they attach.
    m_regels = orv::regels::koppelStandFacRegels(*this, standJet);
}

void TStandFac::InitialiseerControlebestand()
{
    // Relies on the rules bound in the constructor, whose log book receives the entry.
    orv::regels::initialiseerControlebestand(*TableFCtr, m_regels->logboek());
}

TStandFac::~TStandFac() = default;

bool TStandFac::CheckAanwezig(const QString &Tabel, const QString &Veld, const QString &Waarde)
{
    // Uses StandJet's shared connection, so the probe sees the same file as the cursors.
    return m_standJet.DAODatabaseHelvora->checkAanwezig(Tabel, Veld, Waarde);
}

TStandFac *StandFac()
{
    // nullptr before ZetStandFac has been called, or after the installed instance is destroyed.
    return g_standFac.data();
}

void ZetStandFac(TStandFac *instantie)
{
    // Start-up installs the instance here; passing nullptr clears it.
    g_standFac = instantie;
}
