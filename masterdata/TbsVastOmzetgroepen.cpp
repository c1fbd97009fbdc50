/*
 * Builds the fixed-data tab for turnover groups, bound to the FOmzGrp data source: a number, a
 * name and four ledger-account lookup combos, plus a print button whose list reads the K
 * turnover-group table. The constructor creates the widgets, installs this object as event filter
 * on each ledger combo, hooks up the print list and links the table to the number and name fields
 * through koppelTabel. eventFilter catches F3 on those combos and sends it to
 * JvDBLookupComboGrootboekOmzet1KeyDown, which opens the ledger selection and writes any choice
 * into that combo's field. The lambda given to bijSluiten closes the K table.
 */
#include "masterdata/TbsVastOmzetgroepen.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QKeyEvent>

#include "common/FrmSelectie.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandJet.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

using namespace vastopbouw;

namespace {

// Six list columns: Nummer and Naam, then one column per ledger field, titled "1" to "4"
// (GrootboekOmzet1 to GrootboekOmzet4), each 22 wide and each carrying the shared text
// "Grootboekrekeningen omzet".
std::vector<SchemaLijst::Kolom> kolommen()
{
    std::vector<SchemaLijst::Kolom> k{{QStringLiteral("Nummer"), {QStringLiteral("Omzetgroep")}, 20},
                                      {QStringLiteral("Naam"), {QStringLiteral("Naam")}, 60}};
    for (int i = 1; i <= 4; ++i)
        k.push_back({QString::number(i), {QStringLiteral("GrootboekOmzet%1").arg(i)}, 22, {},
                     QStringLiteral("Grootboekrekeningen omzet")});
    return k;
}

} // namespace

TTbsVastOmzetgroepen::TTbsVastOmzetgroepen(QWidget *parent)
    : TTbsVast(parent)
    , ppReportOmzGrpSchema(QStringLiteral("ppReportOmzGrpSchema"), QStringLiteral("Artikelgroepen"),
                           StandFacK()->DataSourceKOmzGrp, {StandFacK()->TableKOmzGrp}, kolommen())
{
    setObjectName(QStringLiteral("TbsVastOmzetgroepen"));
    TStandFac &fac = *StandFac();
    db::DataSource *bron = fac.DataSourceFOmzGrp;

    GroupBoxAlgemeen = maakGroupBoxAlgemeen();
    QWidget *g = GroupBoxAlgemeen;
    DBEditOmzetgroep = edit(g, bron, QStringLiteral("Omzetgroep"), 8, {}, 6);
    DBEditNaam = edit(g, bron, QStringLiteral("Naam"), 50);
    rij(GroupBoxAlgemeen, QStringLiteral("Nummer:"), {DBEditOmzetgroep});
    rij(GroupBoxAlgemeen, QStringLiteral("Naam:"), {DBEditNaam});
    // i runs 0..3 while fields and labels count from 1, so i = 0 builds GrootboekOmzet1 with label
    // "Grootboekrekening omzet 1:" and stores it in slot 0 of the array.
    for (int i = 0; i < 4; ++i) {
        const QString veld = QStringLiteral("GrootboekOmzet%1").arg(i + 1);
        auto *combo = gebonden(new ui::DBLookupComboBox(g), bron, veld, QStringLiteral("JvDBLookupCombo"));
        combo->setListSource(StandJet()->DataSourceAGrb, QStringLiteral("Nummer"), QStringLiteral("Nummer;Naam"));
        // Adds an entry shown as "<Leeg>" and paired with 0.
        combo->setEmptyItem(QStringLiteral("<Leeg>"), 0);
        combo->setToolTip(QStringLiteral("Druk op F3 om een lijst op te roepen"));
        combo->view()->setMinimumWidth(300);
        zetBreedte(combo, 30);
        // Without this filter eventFilter never sees the key presses, so F3 would not open the
        // selection.
        combo->installEventFilter(this);
        JvDBLookupComboGrootboekOmzet[static_cast<std::size_t>(i)] = combo;
        rij(GroupBoxAlgemeen, QStringLiteral("Grootboekrekening omzet %1:").arg(i + 1), {combo});
    }

    SpdPrint = voegPrintToe(QStringLiteral("Printen van artikelgroepen"), ppReportOmzGrpSchema);
    koppelTabel(*fac.TableFOmzGrp, *bron, DBEditOmzetgroep, QStringLiteral("Omzetgroep"), QStringLiteral("Naam"));
    bijSluiten([] { StandFacK()->TableKOmzGrp->close(); });
}

// Any key but F3 gives false and does nothing. For F3 the selection opens; only a chosen number (a
// non-empty optional) is written through setValueByUser, and a cancelled selection leaves the
// field as it was.
bool TTbsVastOmzetgroepen::JvDBLookupComboGrootboekOmzet1KeyDown(ui::DBLookupComboBox *combo, int toets)
{
    if (toets != Qt::Key_F3)
        return false;
    if (const auto gekozen = TFrmSelectie::Kies(Selectie::GrbNummer, this))
        combo->setValueByUser(*gekozen);
    return true;
}

bool TTbsVastOmzetgroepen::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on one of the four ledger combos are looked at; the loop finds which combo
    // got the key so the right field receives the choice.
    if (event->type() == QEvent::KeyPress) {
        for (ui::DBLookupComboBox *combo : JvDBLookupComboGrootboekOmzet) {
            if (watched != combo)
                continue;
            const int toets = static_cast<QKeyEvent *>(event)->key();
            // A key other than F3 leaves the loop and goes on to the base filter, so normal typing
            // in the combo still works.
            if (toets != Qt::Key_F3)
                break;
            // The call runs through ui::guarded, so an exception from the selection is handled
            // there and does not leave the event filter.
            ui::guarded(this, [this, combo] { JvDBLookupComboGrootboekOmzet1KeyDown(combo, Qt::Key_F3); })();
            return true;   // F3 is taken, chosen or not
        }
    }
    // Reached for every event that is not an F3 press on a ledger combo.
    return TTbsVast::eventFilter(watched, event);
}

} // namespace orv
