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
    DBEditRoute = gebonden(new ui::DBEdit(GroupBoxAlgemeen), bron, QStringLiteral("Route"), {},
                           QStringLiteral("DBEditRoute"));
    DBEditRoute->setMaxLength(6);
    zetBreedte(DBEditRoute, 8);
    DBEditNaam = gebonden(new ui::DBEdit(GroupBoxAlgemeen), bron, QStringLiteral("Naam"), QStringLiteral("DBEdit"));
    zetBreedte(DBEditNaam, 50);
    rij(GroupBoxAlgemeen, QStringLiteral("Nummer:"), {DBEditRoute});
    rij(GroupBoxAlgemeen, QStringLiteral("Naam:"), {DBEditNaam});

    SpdPrint = voegPrintToe(QStringLiteral("Printen van routes"), ppReportRouSchema);
    zetZoekvelden(QStringLiteral("Route"), QStringLiteral("Naam"));
    zetSleutelControle(DBEditRoute);
    koppelTabel(*fac.TableFRou, *bron);
    bijSluiten([] {
        StandFacK()->TableKRou->close();
        if (DataQueryOpzoeken)
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryRouNummer);
    });
}

} // namespace orv
