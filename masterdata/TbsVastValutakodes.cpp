/*
 * Builds the currency-code tab on top of TTbsVast. It makes one group box of controls bound to the
 * FVal data source of StandFac, a print button for a list over the KVal table of StandFacK, and
 * the link of the FVal table to the tab. The list's columns are set in the initializer list before
 * the body runs, so the schema already exists when the print button is added. A callback handed to
 * bijSluiten closes the KVal table.
 */
#include "masterdata/TbsVastValutakodes.h"

#include <QGroupBox>

#include "common/TamNumDBEdit.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBSpinEdit.h"

namespace orv {

using namespace vastopbouw;

// Each column is a caption, its fields, a width and, for Koers only, a mask: grouped thousands and
// always five decimals.
TTbsVastValutakodes::TTbsVastValutakodes(QWidget *parent)
    : TTbsVast(parent)
    , ppReportValSchema(QStringLiteral("ppReportValSchema"), QStringLiteral("Valutakodes"),
                        StandFacK()->DataSourceKVal, {StandFacK()->TableKVal},
                        {{QStringLiteral("Nummer"), {QStringLiteral("Valutakode")}, 16},
                         {QStringLiteral("Omschrijving"), {QStringLiteral("Omschrijving")}, 40},
                         {QStringLiteral("Omschrijving verkort"), {QStringLiteral("OmschrijvingVerkort")}, 33},
                         {QStringLiteral("Koers"), {QStringLiteral("Koers")}, 24, QStringLiteral("##,##0.00000")},
                         {QStringLiteral("Optelwaarde grootboek"), {QStringLiteral("GrootboekOptelwaarde")}, 35},
                         {QStringLiteral("Afrondingspositie"), {QStringLiteral("Afrondingspositie")}, 30}})
{
    setObjectName(QStringLiteral("TbsVastValutakodes"));
    TStandFac &fac = *StandFac();
    db::DataSource *bron = fac.DataSourceFVal;

    GroupBoxAlgemeen = maakGroupBoxAlgemeen();
    QWidget *g = GroupBoxAlgemeen;
    // Eight characters wide, named DBEditValutakode, and at most six characters can be typed.
    DBEditValutakode = edit(g, bron, QStringLiteral("Valutakode"), 8, {}, 6);
    DBEditOmschrijving = edit(g, bron, QStringLiteral("Omschrijving"), 30);
    DBEditOmschrijvingVerkort = edit(g, bron, QStringLiteral("OmschrijvingVerkort"), 8);
    // Used as the prefix of gebonden with no name of its own, this names the edits
    // TamNumDBEditKoers and TamNumDBEditGrootboekOptelwaarde.
    const QString getal = QStringLiteral("TamNumDBEdit");
    TamNumDBEditKoers = gebonden(new TTamNumDBEdit(g), bron, QStringLiteral("Koers"), getal);
    zetBreedte(TamNumDBEditKoers, 14);
    TamNumDBEditGrootboekOptelwaarde = gebonden(new TTamNumDBEdit(g), bron, QStringLiteral("GrootboekOptelwaarde"), getal);
    zetBreedte(TamNumDBEditGrootboekOptelwaarde, 10);
    DBSpinEditAfrondingspositie =
        gebonden(new ui::DBSpinEdit(g), bron, QStringLiteral("Afrondingspositie"), QStringLiteral("DBSpinEdit"));
    DBSpinEditAfrondingspositie->setValueRange(-2, 99);
    zetBreedte(DBSpinEditAfrondingspositie, 8);
    // Each row goes below the ones before it, so the order of these calls is their order on
    // screen.
    rij(GroupBoxAlgemeen, QStringLiteral("Valutakode:"), {DBEditValutakode});
    rij(GroupBoxAlgemeen, QStringLiteral("Omschrijving:"), {DBEditOmschrijving});
    rij(GroupBoxAlgemeen, QStringLiteral("Omschrijving verkort:"), {DBEditOmschrijvingVerkort});
    rij(GroupBoxAlgemeen, QStringLiteral("Koers:"), {TamNumDBEditKoers});
    rij(GroupBoxAlgemeen, QStringLiteral("Optelwaarde grootboekrekening:"), {TamNumDBEditGrootboekOptelwaarde});
    rij(GroupBoxAlgemeen, QStringLiteral("Afrondingspositie:"), {DBSpinEditAfrondingspositie});

    SpdPrint = voegPrintToe(QStringLiteral("Printen van valutakodes"), ppReportValSchema);
    koppelTabel(*fac.TableFVal, *bron, DBEditValutakode, QStringLiteral("Valutakode"), QStringLiteral("Omschrijving"));
    bijSluiten([] { StandFacK()->TableKVal->close(); });
}

} // namespace orv
