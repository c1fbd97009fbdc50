/*
 * Builds the debtor-group maintenance tab: number, name and turnover-kind editors bound to the
 * StandFac group source, plus a printable list. The list ppReportGrpSchema is set up in the
 * initializer from the StandFacK group copy with three columns, and voegPrintToe makes it the
 * print action. The close hook closes that copy and reopens the group-number lookup query when
 * DataQueryOpzoeken exists.
 */
#include "masterdata/TbsVastGroepen.h"

#include <QGroupBox>

#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBSpinEdit.h"

namespace orv {

using namespace vastopbouw;

TTbsVastGroepen::TTbsVastGroepen(QWidget *parent)
    : TTbsVast(parent)
    , ppReportGrpSchema(QStringLiteral("ppReportGrpSchema"), QStringLiteral("Groepen"), StandFacK()->DataSourceKGrp,
                        {StandFacK()->TableKGrp},
                        {{QStringLiteral("Nummer"), {QStringLiteral("Groep")}, 20},
                         {QStringLiteral("Naam"), {QStringLiteral("Naam")}, 70},
                         {QStringLiteral("Omzetsoort"), {QStringLiteral("Omzetsoort")}, 25}})
{
    setObjectName(QStringLiteral("TbsVastGroepen"));
    TStandFac &fac = *StandFac();
    db::DataSource *bron = fac.DataSourceFGrp;

    GroupBoxAlgemeen = maakGroupBoxAlgemeen();
    QWidget *g = GroupBoxAlgemeen;
    DBEditRoute = edit(g, bron, QStringLiteral("Groep"), 8, QStringLiteral("DBEditRoute"), 3);
    DBEditNaam = edit(g, bron, QStringLiteral("Naam"), 30);
    // The turnover kind is a spin box limited to the values 0..4.
    DBSpinEditOmzetsoort = gebonden(new ui::DBSpinEdit(g), bron, QStringLiteral("Omzetsoort"), QStringLiteral("DBSpinEdit"));
    DBSpinEditOmzetsoort->setValueRange(0, 4);
    zetBreedte(DBSpinEditOmzetsoort, 8);
    rij(GroupBoxAlgemeen, QStringLiteral("Nummer:"), {DBEditRoute});
    rij(GroupBoxAlgemeen, QStringLiteral("Naam:"), {DBEditNaam});
    rij(GroupBoxAlgemeen, QStringLiteral("Omzetsoort:"), {DBSpinEditOmzetsoort});

    SpdPrint = voegPrintToe(QStringLiteral("Printen van groepen"), ppReportGrpSchema);
    // Couples the table with DBEditRoute as the editor on key field Groep and Naam as the name
    // field. It must come after the editors are built, because DBEditRoute has to exist.
    koppelTabel(*fac.TableFGrp, *bron, DBEditRoute, QStringLiteral("Groep"), QStringLiteral("Naam"));
    bijSluiten([] {
        StandFacK()->TableKGrp->close();
        if (DataQueryOpzoeken)
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryGrpNummer);
    });
}

} // namespace orv
