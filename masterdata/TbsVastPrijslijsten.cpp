/*
 * Builds the fixed-data tab for price lists, bound to the FPrl data source: a number, a
 * description and a currency chosen from the FVal currencies, plus a print button with a list of
 * the K price-list table. The list has three columns, the currency one built from Valutakode and
 * lookupValutakode, and it uses both the KPrl and KVal tables, which is why the lambda given to
 * bijSluiten closes both.
 */
#include "masterdata/TbsVastPrijslijsten.h"

#include <QGroupBox>

#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"

namespace orv {

using namespace vastopbouw;

TTbsVastPrijslijsten::TTbsVastPrijslijsten(QWidget *parent)
    : TTbsVast(parent)
    , ppReportPrlSchema(QStringLiteral("ppReportPrlSchema"), QStringLiteral("Prijslijsten"),
                        StandFacK()->DataSourceKPrl, {StandFacK()->TableKPrl, StandFacK()->TableKVal},
                        {{QStringLiteral("Nummer"), {QStringLiteral("Prijslijst")}, 20},
                         {QStringLiteral("Naam"), {QStringLiteral("Omschrijving")}, 60},
                         {QStringLiteral("Valutakode"), {QStringLiteral("Valutakode"), QStringLiteral("lookupValutakode")},
                          50}})
{
    setObjectName(QStringLiteral("TbsVastPrijslijsten"));
    TStandFac &fac = *StandFac();
    db::DataSource *bron = fac.DataSourceFPrl;

    GroupBoxAlgemeen = maakGroupBoxAlgemeen();
    QWidget *g = GroupBoxAlgemeen;
    // The number field is created under the object name "DBEditRoute".
    DBEditRoute = edit(g, bron, QStringLiteral("Prijslijst"), 8, QStringLiteral("DBEditRoute"), 6);
    DBEditOmschrijving = edit(g, bron, QStringLiteral("Omschrijving"), 30);
    // Bound to the price list's Valutakode field; the list is keyed by the currency's Valutakode
    // and shows Valutakode;OmschrijvingVerkort.
    JvDBLookupComboValutakode = gebonden(new ui::DBLookupComboBox(g), bron, QStringLiteral("Valutakode"), {},
                                         QStringLiteral("JvDBLookupComboValutakode"));
    JvDBLookupComboValutakode->setListSource(fac.DataSourceFVal, QStringLiteral("Valutakode"),
                                             QStringLiteral("Valutakode;OmschrijvingVerkort"));
    zetBreedte(JvDBLookupComboValutakode, 20);
    rij(GroupBoxAlgemeen, QStringLiteral("Nummer:"), {DBEditRoute});
    rij(GroupBoxAlgemeen, QStringLiteral("Naam:"), {DBEditOmschrijving});
    rij(GroupBoxAlgemeen, QStringLiteral("Valutakode:"), {JvDBLookupComboValutakode});

    SpdPrint = voegPrintToe(QStringLiteral("Printen van gegevens prijslijsten"), ppReportPrlSchema);
    // Links the FPrl table to the number edit, with Prijslijst and Omschrijving as the field names
    // passed on.
    koppelTabel(*fac.TableFPrl, *bron, DBEditRoute, QStringLiteral("Prijslijst"), QStringLiteral("Omschrijving"));
    // Both K tables are closed, since the list opened on both of them.
    bijSluiten([] {
        StandFacK()->TableKPrl->close();
        StandFacK()->TableKVal->close();
    });
}

} // namespace orv
