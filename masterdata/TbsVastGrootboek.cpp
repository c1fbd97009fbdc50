/*
 * Builds the ledger account maintenance tab, with general data, VAT codes, budget amounts and
 * miscellaneous links laid out in two columns on PanelOnder. Every editor is bound to the StandJet
 * ledger source DataSourceAGrb. The two VAT code combos get their texts from the current VAT
 * percentages; the VAT return combo gets them from a fixed table of texts and stored codes.
 * Leaving the ticked expiry box warns when any recent balance field of the account is not zero.
 * The close hook reopens the ledger lookup queries.
 */
#include "masterdata/TbsVastGrootboek.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>

#include "common/Meldingen.h"
#include "common/TamNumDBEdit.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "masterdata/FrmPrtGrbSchema.h"
#include "masterdata/KeuzeTeksten.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

using namespace vastopbouw;

namespace {

// Three blanks, the same width as the other stored return codes, which are all three characters
// long.
const QString Leeg = QStringLiteral("   ");

// The lines of the VAT return and what they store; "<Leeg>" and "Niet
// aangestuurd" both store three blanks, so such an account shows "<Leeg>".
const QList<QPair<QString, QString>> &btwVraagKeuzes()
{
    // The function-local static is built on the first call and shared afterwards. Texts and codes
    // keep this order in the combo, and "5B " is padded with a blank to the same three characters
    // as the other codes.
    static const QList<QPair<QString, QString>> keuzes{
        {QStringLiteral("<Leeg>"), Leeg},
        {QStringLiteral("1A Belast hoog: Waarde"), QStringLiteral("1AW")},
        {QStringLiteral("1A Belast hoog: BTW-bedrag"), QStringLiteral("1AB")},
        {QStringLiteral("1B Belast laag: Waarde"), QStringLiteral("1BW")},
        {QStringLiteral("1B Belast laag: BTW-bedrag"), QStringLiteral("1BB")},
        {QStringLiteral("1C Overige tarieven: Waarde"), QStringLiteral("1CW")},
        {QStringLiteral("1C Overige tarieven: BTW-bedrag"), QStringLiteral("1CB")},
        {QStringLiteral("1D Prive-gebruik: Waarde"), QStringLiteral("1DW")},
        {QStringLiteral("1D Prive-gebruik: Bedrag"), QStringLiteral("1DB")},
        {QStringLiteral("1E Belast met 0%: Waarde"), QStringLiteral("1EW")},
        {QStringLiteral("2A Heffing verlegd naar mij: Waarde"), QStringLiteral("2AW")},
        {QStringLiteral("2A Heffing verlegd naar mij: Bedrag"), QStringLiteral("2AB")},
        {QStringLiteral("3A Leveringen buiten de EU: Waarde"), QStringLiteral("3AW")},
        {QStringLiteral("3B Leveringen binnen de EU: Waarde"), QStringLiteral("3BW")},
        {QStringLiteral("3C Inst./Afst. verkopen binnen de EU:Waarde"), QStringLiteral("3CW")},
        {QStringLiteral("4A Geleverd van buiten de EU: Waarde"), QStringLiteral("4AW")},
        {QStringLiteral("4A Geleverd van buiten de EU: BTW-bedrag"), QStringLiteral("4AB")},
        {QStringLiteral("4B Geleverd van binnen de EU: Waarde"), QStringLiteral("4BW")},
        {QStringLiteral("4B Geleverd van binnen de EU: BTW-bedrag"), QStringLiteral("4BB")},
        {QStringLiteral("5B Voorbelasting"), QStringLiteral("5B ")},
        {QStringLiteral("Niet aangestuurd"), Leeg},
    };
    return keuzes;
}

} // namespace

TTbsVastGrootboek::TTbsVastGrootboek(QWidget *parent)
    : TTbsVast(parent)
{
    setObjectName(QStringLiteral("TbsVastGrootboek"));
    TStandJet &jet = *StandJet();
    db::DataSource *bron = jet.DataSourceAGrb;
    SpdPrint = voegKnopToe(QStringLiteral("SpdPrint"), QStringLiteral("Printen van grootboekrekeningschema"),
                           [this] { SpdPrintClick(); });

    GroupBoxAlgemeen = groep(PanelOnder, QStringLiteral("GroupBoxAlgemeen"), QStringLiteral("Algemeen"));
    QGroupBox *a = GroupBoxAlgemeen;
    DBEditNummer = edit(a, bron, QStringLiteral("Nummer"), 8, {}, 6);
    // Each account kind stores one letter: Balans B, Winst- en verlies W, Prive P.
    DBComboBoxRekeningSoort = keuze(a, bron, QStringLiteral("RekeningSoort"), {},
                                    {QStringLiteral("Balans"), QStringLiteral("Winst- en verlies"), QStringLiteral("Prive")},
                                    {QStringLiteral("B"), QStringLiteral("W"), QStringLiteral("P")}, 20);
    DBCheckBoxVervallen = vinkje(a, bron, QStringLiteral("Vervallen"));
    // The tab filters the expiry box's events, so leaving the box can start the balance check.
    DBCheckBoxVervallen->installEventFilter(this);
    rij(a, QStringLiteral("Nummer:"), {DBEditNummer});
    rij(a, QStringLiteral("Naam:"), {edit(a, bron, QStringLiteral("Naam"), 50)});
    rij(a, QStringLiteral("Soort rekening:"), {DBComboBoxRekeningSoort});
    rij(a, QStringLiteral("Verdichten:"), {vinkje(a, bron, QStringLiteral("Verdichten"))});
    rij(a, QStringLiteral("Vervallen:"), {DBCheckBoxVervallen});

    GroupBoxBTW = groep(PanelOnder, QStringLiteral("GroupBoxBTW"), QStringLiteral("BTW"));
    QGroupBox *b = GroupBoxBTW;
    // Both VAT code combos start empty; bouwBtwKodes fills them once the BTW group exists.
    JvDBComboBoxBTWKode = keuze(b, bron, QStringLiteral("BTWKode"), QStringLiteral("JvDBComboBoxBTWKode"), {}, {}, 26);
    JvDBComboBoxBTWKode99 = keuze(b, bron, QStringLiteral("BTWKode99"), QStringLiteral("JvDBComboBoxBTWKode99"), {}, {}, 26);
    QStringList vraagTeksten;
    QVariantList vraagWaarden;
    // Splits the pairs into two lists in the same order, so each text keeps its stored code at the
    // same position.
    for (const auto &[tekst, waarde] : btwVraagKeuzes()) {
        vraagTeksten << tekst;
        vraagWaarden << waarde;
    }
    DBComboBoxBTWVraag = keuze(b, bron, QStringLiteral("BTWVraag"), {}, vraagTeksten, vraagWaarden, 40);
    rij(b, QStringLiteral("BTW-kode:"), {JvDBComboBoxBTWKode});
    rij(b, QStringLiteral("Standaard BTW-kode 99:"), {JvDBComboBoxBTWKode99});
    rij(b, QStringLiteral("Vraag BTW-aangifte:"), {DBComboBoxBTWVraag});

    GroupBoxBudget = groep(PanelOnder, QStringLiteral("GroupBoxBudget"), QStringLiteral("Budget"));
    QGroupBox *u = GroupBoxBudget;
    JvDBLookupComboBudgetKode = opzoek(u, bron, QStringLiteral("BudgetKode"), jet.DataSourceABud, QStringLiteral("Nummer"),
                                       QStringLiteral("Nummer;Naam"), QStringLiteral("<Leeg>"));
    rij(u, QStringLiteral("Budgetkode:"), {JvDBLookupComboBudgetKode});
    rij(u, QStringLiteral("Huidig boekjaar:"), {getalEdit(u, bron, QStringLiteral("BudgetBedrag"))});
    rij(u, QStringLiteral("Begroting:"), {getalEdit(u, bron, QStringLiteral("Begroting"))});
    // Six period budgets: p runs from 61 to 66, so the first row reads "Periode 61" and binds
    // BudgetBedrag61.
    for (int p = 61; p <= 66; ++p)
        rij(u, QStringLiteral("Periode %1:").arg(p), {getalEdit(u, bron, QStringLiteral("BudgetBedrag%1").arg(p))});

    GroupBoxDiversen = groep(PanelOnder, QStringLiteral("GroupBoxDiversen"), QStringLiteral("Diversen"));
    QGroupBox *d = GroupBoxDiversen;
    JvDBLookupComboKostensoort = opzoek(d, bron, QStringLiteral("Kostensoort"), jet.DataSourceAKstS,
                                        QStringLiteral("Nummer"), QStringLiteral("Nummer;Naam"), QStringLiteral("<Leeg>"));
    JvDBLookupComboResultaatgroep = opzoek(d, bron, QStringLiteral("Resultaatgroep"), jet.DataSourceARes,
                                           QStringLiteral("Nummer"), QStringLiteral("Nummer;Naam"), QStringLiteral("<Leeg>"));
    rij(d, QStringLiteral("Kostensoort:"), {JvDBLookupComboKostensoort});
    rij(d, QStringLiteral("Consolidatierekening:"), {edit(d, bron, QStringLiteral("GrootboekConsolidatie"), 8)});
    rij(d, QStringLiteral("Resultaatoverzicht:"), {JvDBLookupComboResultaatgroep});

    // Left column: general and VAT; right column: budget and miscellaneous.
    tweeKolommen(PanelOnder, {GroupBoxAlgemeen, GroupBoxBTW}, {GroupBoxBudget, GroupBoxDiversen});

    // Must come after DBEditNummer exists; Nummer is the key field and Naam the name field.
    koppelTabel(*jet.TableAGrb, *bron, DBEditNummer, QStringLiteral("Nummer"), QStringLiteral("Naam"));
    bouwBtwKodes();
    // On close, only the ledger lookup queries by number and by name are reopened, and only when
    // DataQueryOpzoeken exists.
    bijSluiten([] {
        if (DataQueryOpzoeken) {
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryGrbNummer);
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryGrbNaam);
        }
    });
}

// Builds the VAT code texts from btwPercentages(): "Niet aangestuurd" first, then the Afdracht
// kinds starting from 1 and the Voordruk kinds starting from 6, all paired with reeks(0, 10).
// BTWKode99 gets just these. BTWKode gets them plus the texts for 98 and 99, which store 98 and
// 99.
void TTbsVastGrootboek::bouwBtwKodes()
{
    const QList<double> procenten = btwPercentages();
    const QStringList tien = QStringList{QStringLiteral("Niet aangestuurd")}
                             + keuzeteksten::btwSoortKodes(procenten, 1, QStringLiteral("Afdracht"))
                             + keuzeteksten::btwSoortKodes(procenten, 6, QStringLiteral("Voordruk"));
    JvDBComboBoxBTWKode99->setItems(tien, reeks(0, 10));
    JvDBComboBoxBTWKode->setItems(tien + QStringList{QStringLiteral("98: BTW-Bedrag invullen"),
                                                     QStringLiteral("99: BTW-Kode invullen")},
                                  reeks(0, 10) + QVariantList{98, 99});
}

// Lists the balance fields checked on expiry: Beginbalans, then Debet and Credit for periods 1 to
// 14 with two-digit numbers (i = 3 gives Debet03 and Credit03), then Saldo61, 30 names in all.
QStringList TTbsVastGrootboek::saldoVelden()
{
    QStringList velden{QStringLiteral("Beginbalans")};
    for (int i = 1; i <= 14; ++i)
        velden << QStringLiteral("Debet%1").arg(i, 2, 10, QLatin1Char('0'))
               << QStringLiteral("Credit%1").arg(i, 2, 10, QLatin1Char('0'));
    velden << QStringLiteral("Saldo61");
    return velden;
}

void TTbsVastGrootboek::SpdPrintClick()
{
    TFrmPrtGrbSchema dialoog(this);
    ui::dialogs().exec(dialoog);
}

// Runs only when the box is ticked and the table is active and holds a record. The first non-zero
// balance field gives one message and ends the loop; the box stays ticked, because this only
// informs.
void TTbsVastGrootboek::DBCheckBoxVervallenExit()
{
    db::Table &grb = *tabel();
    if (!DBCheckBoxVervallen->isChecked() || !grb.isActive() || grb.isEmpty())
        return;
    for (const QString &veld : saldoVelden()) {
        if (grb.fieldByName(veld).asFloat() != 0.0) {
            ToonInformatie(QStringLiteral("Saldi aanwezig in recente perioden"));
            return;
        }
    }
}

bool TTbsVastGrootboek::eventFilter(QObject *watched, QEvent *event)
{
    // Before a post the table's own check refuses the expiry instead.
    if (watched == DBCheckBoxVervallen && ui::warnsOnLeaving(event))
        ui::guarded(this, [this] { DBCheckBoxVervallenExit(); })();
    // The event always continues to the base filter, whether or not the check ran.
    return TTbsVast::eventFilter(watched, event);
}

} // namespace orv
