/*
 * Builds the fixed-data tab for routes, bound to the FRou data source: a number and a name, a
 * print button listing the K route table, and the table linked through koppelTabel. The lambda
 * given to bijSluiten closes the K route table and then reopens the route-number query of
 * DataQueryOpzoeken.
 */
#include "masterdata/TbsVastRoutes.h"

#include <QGroupBox>

#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/widgets/DBEdit.h"

namespace orv {

using namespace vastopbouw;

TTbsVastRoutes::TTbsVastRoutes(QWidget *parent)
    : TTbsVast(parent)
    , ppReportRouSchema(QStringLiteral("ppReportRouSchema"), QStringLiteral("Routes"), StandFacK()->DataSourceKRou,
                        {StandFacK()->TableKRou},
                        {{QStringLiteral("Nummer"), {QStringLiteral("Route")}, 20},
                         {QStringLiteral("Naam"), {QStringLiteral("Naam")}, 100}})
{
    setObjectName(QStringLiteral("TbsVastRoutes"));
    TStandFac &fac = *StandFac();
    db::DataSource *bron = fac.DataSourceFRou;

    GroupBoxAlgemeen = maakGroupBoxAlgemeen();
    // The route number field is created under the object name "DBEditRoute".
    DBEditRoute = edit(GroupBoxAlgemeen, bron, QStringLiteral("Route"), 8, QStringLiteral("DBEditRoute"), 6);
    DBEditNaam = edit(GroupBoxAlgemeen, bron, QStringLiteral("Naam"), 50);
    rij(GroupBoxAlgemeen, QStringLiteral("Nummer:"), {DBEditRoute});
    rij(GroupBoxAlgemeen, QStringLiteral("Naam:"), {DBEditNaam});

    SpdPrint = voegPrintToe(QStringLiteral("Printen van routes"), ppReportRouSchema);
    koppelTabel(*fac.TableFRou, *bron, DBEditRoute, QStringLiteral("Route"), QStringLiteral("Naam"));
    bijSluiten([] {
        StandFacK()->TableKRou->close();
        // DataQueryOpzoeken may be null; only when it exists is QueryRouNummer reopened.
        if (DataQueryOpzoeken)
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryRouNummer);
    });
}

} // namespace orv
