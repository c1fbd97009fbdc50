/*
 * Creates the users connection, owned by this object, then the cursor on Gebruikers and its data
 * source, and binds the rule last because it applies to TableGeb. A QPointer holds the installed
 * instance, so StandGeb() answers nullptr once it is destroyed.
 */
#include "data/StandGeb.h"

#include <QPointer>

#include "data/Cursors.h"
#include "data/StandRegels.h"

namespace {
QPointer<TStandGeb> g_standGeb;
}

TStandGeb::TStandGeb(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("StandGeb"));
    DAODatabaseGebruiker = new orv::db::Database(this);
    DAODatabaseGebruiker->setObjectName(QStringLiteral("DAODatabaseGebruiker"));
    TableGeb = orv::maakCursor(this, DAODatabaseGebruiker, QStringLiteral("TableGeb"),
                               QStringLiteral("Gebruikers"));
    DataSourceGeb = orv::maakDataSource(this, QStringLiteral("DataSourceGeb"), TableGeb, false);
    m_regels = orv::regels::koppelStandGebRegels(*this);
}

TStandGeb::~TStandGeb() = default;

TStandGeb *StandGeb()
{
    return g_standGeb.data();
}

void ZetStandGeb(TStandGeb *instantie)
{
    g_standGeb = instantie;
}
