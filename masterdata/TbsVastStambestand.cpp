/*
 * Builds the control-record tab: a top panel with one navigator for the invoicing control record
 * (FCtr) and one for the shared control record (ACtr), and six pages in a tab widget. Every page
 * but e-mail binds to FCtr; the e-mail page binds to ACtr. The constructor builds the pages first,
 * because later steps use the widget pointers they store: the beforePost hook on TableFCtr reads
 * the bank-number edits, and the three VAT combos get their items last. Auto-edit is switched on
 * for both sources there and off again in FormClose, which runs once from closeEvent or the
 * destructor. eventFilter warns as the bank fields are left, and MagVerlaten refuses to leave
 * while ACtr is still being edited.
 */
#include "masterdata/TbsVastStambestand.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/HuidigeTabel.h"
#include "common/Meldingen.h"
#include "common/TamNumDBEdit.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/KeuzeTeksten.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/BankRoutines.h"

namespace orv {

using namespace vastopbouw;

namespace {

// Both accessors fetch the pointer at each call instead of storing it.
db::DataSource *fctr()
{
    return StandFac()->DataSourceFCtr;
}

db::DataSource *actr()
{
    return StandJet()->DataSourceACtr;
}

// The default argument is evaluated at each call, so fctr() is fetched anew unless the e-mail page
// passes actr() explicitly.
ui::DBEdit *tekst(QWidget *g, const QString &veld, int tekens, db::DataSource *bron = fctr())
{
    return edit(g, bron, veld, tekens);
}

// The text of a bank-number edit is empty or a number.
bool rekeningLeesbaar(const ui::DBEdit *edit)
{
    // Surrounding spaces are ignored, so "  " counts as empty and passes; "12a" does not parse and
    // fails.
    const QString tekst = edit->text().trimmed();
    return tekst.isEmpty() || fmt::parseFloat(tekst).has_value();
}

// Only Edit, Post, Cancel and Refresh are shown. The hint list holds 10 empty strings indexed by
// button value, so these four button values must stay below 10.
ui::DBNavigator *navigator(QWidget *ouder, const QString &naam, db::DataSource *bron)
{
    using B = ui::DBNavigator;
    auto *nav = new ui::DBNavigator(ouder);
    nav->setObjectName(naam);
    nav->setVisibleButtons({B::Edit, B::Post, B::Cancel, B::Refresh});
    QStringList hints(10);
    hints[B::Edit] = QStringLiteral("Wijzigen");
    hints[B::Post] = QStringLiteral("Wijzigingen opslaan");
    hints[B::Cancel] = QStringLiteral("Wijzigingen laten vervallen");
    hints[B::Refresh] = QStringLiteral("Verversen");
    nav->setHints(hints);
    nav->setDataSource(bron);
    return nav;
}

// A lookup on an FCtr field over the ledger accounts (AGrb), keyed by Nummer and showing
// Nummer;Naam; the popup is kept at least 300 wide so both columns fit.
ui::DBLookupComboBox *grootboek(QWidget *g, const QString &veld)
{
    ui::DBLookupComboBox *c = opzoek(g, fctr(), veld, StandJet()->DataSourceAGrb, QStringLiteral("Nummer"),
                                     QStringLiteral("Nummer;Naam"));
    c->view()->setMinimumWidth(300);
    return c;
}

// The object name is "JvDBComboBox" plus the field, e.g. "JvDBComboBoxOrderkostenBTWKode". Every
// caller passes no texts; the constructor sets the real items later.
ui::DBComboBox *btwKode(QWidget *g, const QString &veld, const QStringList &teksten)
{
    return keuze(g, fctr(), veld, QStringLiteral("JvDBComboBox") + veld, teksten, reeks(0, 5), 22);
}

} // namespace

TTbsVastStambestand::TTbsVastStambestand(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsVastStambestand"));
    PanelStamBoven = new QFrame(this);
    PanelStamBoven->setObjectName(QStringLiteral("PanelStamBoven"));
    PanelStamBoven->setFrameShape(QFrame::StyledPanel);
    DBNavigatorCtr = navigator(PanelStamBoven, QStringLiteral("DBNavigatorCtr"), fctr());
    DBNavigatorCtrS = navigator(PanelStamBoven, QStringLiteral("DBNavigatorCtrS"), actr());
    auto *boven = new QHBoxLayout(PanelStamBoven);
    boven->setContentsMargins(4, 3, 4, 3);
    boven->addWidget(DBNavigatorCtr);
    boven->addSpacing(24);
    boven->addWidget(DBNavigatorCtrS);
    boven->addStretch(1);

    PCStambestand = new QTabWidget(this);
    PCStambestand->setObjectName(QStringLiteral("PCStambestand"));
    // Tab changes on PCStambestand are routed through ui::guardTabChanges.
    ui::guardTabChanges(PCStambestand);
    // Must run before the beforePost hook and the setItems loop below, which use the edit and
    // combo pointers these calls store.
    paginaFacturering();
    paginaKosten();
    paginaOrderverwerking();
    paginaKortingen();
    paginaOmschrijving();
    paginaEmail();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelStamBoven);
    layout->addWidget(PCStambestand, 1);

    // A bank number typed as text that is no number leaves its field empty;
    // saving it is refused as the rule refuses a number that fails.
    StandFac()->TableFCtr->beforePost.add(this, [this](db::Dataset &ctr) {
        QString melding;
        // If both fail, the message holds both parts, "Eigen rekening ...; G-rekening ...; ".
        if (!rekeningLeesbaar(DBEditNRekening))
            melding += QStringLiteral("Eigen rekening voldoet niet aan elfproef; ");
        if (!rekeningLeesbaar(DBEditGRekening))
            melding += QStringLiteral("G-rekening voldoet niet aan elfproef; ");
        if (melding.isEmpty())
            return;
        // The message is queued with afterTransaction rather than shown at once, and throwing
        // db::Abort out of beforePost stops the post.
        ctr.database()->afterTransaction([melding] { ToonInformatie(melding); });
        throw db::Abort();
    });
    ZetHuidigeTabel(StandFac()->TableFCtr);
    // FormClose switches auto-edit off for both sources again.
    fctr()->setAutoEdit(true);
    actr()->setAutoEdit(true);
    PCStambestand->setCurrentIndex(0);
    // "Niet aangestuurd" comes first so it pairs with the first value of reeks(0, 5), followed by
    // the texts from btwSoortKodes built on the shared VAT percentages.
    const QStringList btw = QStringList{QStringLiteral("Niet aangestuurd")}
                            + keuzeteksten::btwSoortKodes(btwPercentages(), 1, QStringLiteral("Afdracht"));
    for (ui::DBComboBox *c : {JvDBComboBoxOrderkostenBTWKode, JvDBComboBoxVrachtkostenBTWKode,
                              JvDBComboBoxFactuurkortingBTWKode})
        c->setItems(btw, reeks(0, 5));
}

// A destructor must not throw, so FormClose runs in a try and any error goes to ui::handleError;
// after closeEvent, m_gesloten makes this call do nothing.
TTbsVastStambestand::~TTbsVastStambestand()
{
    try {
        FormClose();
    } catch (...) {
        ui::handleError(this, std::current_exception());
    }
}

QWidget *TTbsVastStambestand::paginaFacturering()
{
    db::DataSource *b = fctr();
    QGroupBox *perioden = groep(nullptr, QStringLiteral("GroupBoxPerioden"), QStringLiteral("Perioden"));
    // The field name also makes the label, e.g. "Begindatum" gives "Begindatum:".
    for (const char *veld : {"Begindatum", "Einddatum"}) {
        auto *datum = gebonden(new ui::DBDateEdit(perioden), b, QString::fromLatin1(veld), QStringLiteral("DBDateEdit"));
        zetBreedte(datum, 14);
        rij(perioden, QString::fromLatin1(veld) + u':', {datum});
    }

    QGroupBox *overig = groep(nullptr, QStringLiteral("GroupBoxOverigeParameters"), QStringLiteral("Overige parameters"));
    rij(overig, QStringLiteral("Factuurnummer:"), {getalEdit(overig, b, QStringLiteral("Factuurnummer"))});
    rij(overig, QStringLiteral("Minimum-factuurbedrag:"), {getalEdit(overig, b, QStringLiteral("MinimumFactuurbedrag"))});
    rij(overig, QStringLiteral("Dagboek facturering:"),
        {opzoek(overig, b, QStringLiteral("DagboekFacturering"), StandJet()->DataSourceADag, QStringLiteral("Nummer"),
                QStringLiteral("Nummer;Naam"), QStringLiteral("<Leeg>"))});
    // Number of invoices, 0 to 9.
    rij(overig, QStringLiteral("Aantal facturen:"), {spin(overig, b, QStringLiteral("AantalFacturen"), 0, 9)});
    rij(overig, QStringLiteral("Artikelbedragen inclusief BTW:"), {vinkje(overig, b, QStringLiteral("ArtikelenInclusiefBTW"))});
    rij(overig, QStringLiteral("Factuurdatum bijwerken:"), {vinkje(overig, b, QStringLiteral("FactuurdatumBijwerken"))});
    rij(overig, QStringLiteral("Maatberekening bij artikelen:"), {vinkje(overig, b, QStringLiteral("Maatberekening"))});

    QGroupBox *teksten = groep(nullptr, QStringLiteral("GroupBoxFactuurteksten"), QStringLiteral("Factuurteksten"));
    for (int i = 1; i <= 3; ++i)
        rij(teksten, QStringLiteral("Regel %1:").arg(i), {tekst(teksten, QStringLiteral("FactuurTekst%1").arg(i), 50)});
    rij(teksten, QStringLiteral("Tekst debetfactuur:"), {tekst(teksten, QStringLiteral("TekstDebetfactuur"), 25)});
    rij(teksten, QStringLiteral("Tekst creditfactuur:"), {tekst(teksten, QStringLiteral("TekstCreditfactuur"), 25)});

    QGroupBox *verlegd = groep(nullptr, QStringLiteral("GroupBoxBTWVerlegd"), QStringLiteral("BTW verlegd"));
    // These four edits are kept as members because the beforePost hook and eventFilter compare
    // them or read them; all four get this object as event filter.
    DBEditNRekening = tekst(verlegd, QStringLiteral("NRekening"), 14);
    DBEditNIBAN = tekst(verlegd, QStringLiteral("NIBAN"), 34);
    DBEditGRekening = tekst(verlegd, QStringLiteral("GRekening"), 14);
    DBEditGIBAN = tekst(verlegd, QStringLiteral("GIBAN"), 34);
    for (QWidget *e : {DBEditNRekening, DBEditNIBAN, DBEditGRekening, DBEditGIBAN})
        e->installEventFilter(this);
    rij(verlegd, QStringLiteral("Eigen bankrekening:"), {DBEditNRekening});
    rij(verlegd, QStringLiteral("IBAN:"), {DBEditNIBAN});
    rij(verlegd, QStringLiteral("G-rekening:"), {DBEditGRekening});
    rij(verlegd, QStringLiteral("IBAN G-rekening:"), {DBEditGIBAN});
    rij(verlegd, QStringLiteral("Percentage G-rekening:"), {getalEdit(verlegd, b, QStringLiteral("GPercentage"))});
    rij(verlegd, QStringLiteral("Tekst:"), {tekst(verlegd, QStringLiteral("FactuurkodeTekst1"), 50)});
    rij(verlegd, QStringLiteral("BTW-correctie handmatig:"), {vinkje(verlegd, b, QStringLiteral("BTWHandmatigToegestaan"))});

    return pagina(PCStambestand, QStringLiteral("TabSheetFacturering"), QStringLiteral("Facturering"),
                  {perioden, overig}, {teksten, verlegd});
}

QWidget *TTbsVastStambestand::paginaKosten()
{
    db::DataSource *b = fctr();
    QGroupBox *order = groep(nullptr, QStringLiteral("GroupBoxOrderkosten"), QStringLiteral("Orderkosten"));
    // Created without items; the constructor fills this combo after all pages exist.
    JvDBComboBoxOrderkostenBTWKode = btwKode(order, QStringLiteral("OrderkostenBTWKode"), {});
    rij(order, QStringLiteral("Grootboekrekening:"), {grootboek(order, QStringLiteral("GrootboekOrderkosten"))});
    rij(order, QStringLiteral("Bedrag:"), {getalEdit(order, b, QStringLiteral("Orderkosten"))});
    rij(order, QStringLiteral("BTW-kode:"), {JvDBComboBoxOrderkostenBTWKode});
    rij(order, QStringLiteral("Factuurkorting:"), {vinkje(order, b, QStringLiteral("OrderkostenFactuurkorting"))});

    QGroupBox *vracht = groep(nullptr, QStringLiteral("GroupBoxVrachtkosten"), QStringLiteral("Vrachtkosten"));
    JvDBComboBoxVrachtkostenBTWKode = btwKode(vracht, QStringLiteral("VrachtkostenBTWKode"), {});
    rij(vracht, QStringLiteral("Bedrag:"), {getalEdit(vracht, b, QStringLiteral("Vrachtkosten"))});
    rij(vracht, QStringLiteral("BTW-kode:"), {JvDBComboBoxVrachtkostenBTWKode});
    rij(vracht, QStringLiteral("Grootboekrekening:"), {grootboek(vracht, QStringLiteral("GrootboekVrachtkosten"))});
    rij(vracht, QStringLiteral("Factuurkorting:"), {vinkje(vracht, b, QStringLiteral("VrachtkostenFactuurkorting"))});

    return pagina(PCStambestand, QStringLiteral("TabSheetKosten"), QStringLiteral("Order- en vrachtkosten"),
                  {order}, {vracht});
}

QWidget *TTbsVastStambestand::paginaOrderverwerking()
{
    db::DataSource *b = fctr();
    QGroupBox *overig = groep(nullptr, QStringLiteral("GroupBoxOrderParameters"), QStringLiteral("Overige parameters"));
    rij(overig, QStringLiteral("Ordernummer:"), {getalEdit(overig, b, QStringLiteral("Ordernummer"))});
    rij(overig, QStringLiteral("Pakbonnummer:"), {getalEdit(overig, b, QStringLiteral("Pakbonnummer"))});
    // Counts of documents are limited to 0..9.
    rij(overig, QStringLiteral("Aantal pakbonnen:"), {spin(overig, b, QStringLiteral("AantalPakbonnen"), 0, 9)});
    rij(overig, QStringLiteral("Aantal orderbevestigingen:"),
        {spin(overig, b, QStringLiteral("AantalOrderbevestigingen"), 0, 9)});
    rij(overig, QStringLiteral("Backorder toegestaan:"), {vinkje(overig, b, QStringLiteral("BackorderToegestaan"))});
    rij(overig, QStringLiteral("Order doorboeken naar factuur:"), {vinkje(overig, b, QStringLiteral("OrderNaarFactuur"))});
    return pagina(PCStambestand, QStringLiteral("TabSheetOrderverwerking"), QStringLiteral("Orderverwerking"),
                  {overig}, {});
}

QWidget *TTbsVastStambestand::paginaKortingen()
{
    db::DataSource *b = fctr();
    QGroupBox *termijnen = groep(nullptr, QStringLiteral("GroupBoxBetalingstermijnen"), QStringLiteral("Betalingstermijnen"));
    // Days, up to the field's 99.
    for (int t = 0; t <= 5; ++t)
        rij(termijnen, QStringLiteral("Betalingstermijn %1:").arg(t),
            {spin(termijnen, b, QStringLiteral("Betalingstermijn%1").arg(t), 0, 99)});

    QGroupBox *kortingen = groep(nullptr, QStringLiteral("GroupBoxKortingen"), QStringLiteral("Kortingen"));
    // The field number is padded to two digits: k = 1 gives Korting01, k = 20 gives Korting20.
    for (int k = 1; k <= 20; ++k)
        rij(kortingen, QStringLiteral("%1:").arg(k),
            {getalEdit(kortingen, b, QStringLiteral("Korting%1").arg(k, 2, 10, QLatin1Char('0')), 8)});

    QGroupBox *factuur = groep(nullptr, QStringLiteral("GroupBoxFactuurkorting"), QStringLiteral("Factuurkorting"));
    // Like the other two VAT combos, this one gets its items only in the constructor.
    JvDBComboBoxFactuurkortingBTWKode = btwKode(factuur, QStringLiteral("FactuurkortingBTWKode"), {});
    rij(factuur, QStringLiteral("Grootboekrek. factuurkorting:"), {grootboek(factuur, QStringLiteral("GrootboekFactuurkorting"))});
    rij(factuur, QStringLiteral("BTW-kode:"), {JvDBComboBoxFactuurkortingBTWKode});

    return pagina(PCStambestand, QStringLiteral("TabSheetKortingen"), QStringLiteral("Kortingen en betalingstermijnen"),
                  {termijnen, factuur}, {kortingen});
}

QWidget *TTbsVastStambestand::paginaOmschrijving()
{
    QGroupBox *debet = groep(nullptr, QStringLiteral("GroupBoxDebetFactuur"), QStringLiteral("DebetFactuur"));
    QGroupBox *credit = groep(nullptr, QStringLiteral("GroupBoxCreditFactuur"), QStringLiteral("CreditFactuur"));
    // Three description lines each for debit and credit invoices: TekstDebetfactuurOmschr1..3 and
    // TekstCreditfactuurOmschr1..3.
    for (int i = 1; i <= 3; ++i) {
        rij(debet, QStringLiteral("Omschrijving %1:").arg(i),
            {tekst(debet, QStringLiteral("TekstDebetfactuurOmschr%1").arg(i), 50)});
        rij(credit, QStringLiteral("Omschrijving %1:").arg(i),
            {tekst(credit, QStringLiteral("TekstCreditfactuurOmschr%1").arg(i), 50)});
    }
    QGroupBox *betaal = groep(nullptr, QStringLiteral("GroupBoxBetaalkode"), QStringLiteral("Omschrijving betaalkode"));
    // Payment codes count from 0, so BetaalkodeTekst0 to BetaalkodeTekst5 give six lines.
    for (int i = 0; i <= 5; ++i)
        rij(betaal, QStringLiteral("Betaalkode %1:").arg(i), {tekst(betaal, QStringLiteral("BetaalkodeTekst%1").arg(i), 50)});
    return pagina(PCStambestand, QStringLiteral("TabSheetOmschrijving"), QStringLiteral("Factuur betalingsomschrijving"),
                  {debet, credit}, {betaal});
}

QWidget *TTbsVastStambestand::paginaEmail()
{
    // The whole page binds to ACtr, so every tekst call passes b rather than using the fctr()
    // default.
    db::DataSource *b = actr();
    QGroupBox *param = groep(nullptr, QStringLiteral("GroupBoxParameters"), QStringLiteral("Parameters"));
    rij(param, QStringLiteral("SMTP-server (naam of IP-adres):"), {tekst(param, QStringLiteral("SMTPHost"), 40, b)});
    // The port spin accepts 0 to 32767.
    rij(param, QStringLiteral("Poort (standaard=25):"), {spin(param, b, QStringLiteral("SMTPPort"), 0, 32767)});
    rij(param, QStringLiteral("Gebruikersnaam:"), {tekst(param, QStringLiteral("SMTPUsername"), 40, b)});
    DBEditSMTPPassword = tekst(param, QStringLiteral("SMTPPassword"), 40, b);
    // Password echo mode hides the typed password on screen.
    DBEditSMTPPassword->setEchoMode(QLineEdit::Password);
    rij(param, QStringLiteral("Wachtwoord:"), {DBEditSMTPPassword});
    rij(param, QStringLiteral("E-mail naam afzender:"), {tekst(param, QStringLiteral("Emailnaam"), 50, b)});
    rij(param, QStringLiteral("E-mailadres afzender:"), {tekst(param, QStringLiteral("EmailadresAfzender"), 50, b)});
    rij(param, QStringLiteral("E-mailadres BCC 1:"), {tekst(param, QStringLiteral("EmailadresBCC1"), 50, b)});
    rij(param, QStringLiteral("E-mailadres BCC 2:"), {tekst(param, QStringLiteral("EmailadresBCC2"), 50, b)});
    rij(param, QStringLiteral("E-mail onderwerp:"), {tekst(param, QStringLiteral("EmailonderwerpFactuur"), 50, b)});
    rij(param, QStringLiteral("E-mail maximum aantal per keer (standaard=250):"),
        {getalEdit(param, b, QStringLiteral("EmailMaximumAantal"), 8)});
    auto *memo = gebonden(new ui::DBMemo(param), b, QStringLiteral("EmailTekstFactuur"), QStringLiteral("DBMemo"));
    zetBreedte(memo, 60);
    memo->setMinimumHeight(120);
    rij(param, QStringLiteral("E-mail inhoud bericht:"), {memo});
    return pagina(PCStambestand, QStringLiteral("TabSheetEmail"), QStringLiteral("E-mail instellingen"), {param}, {});
}

// Empty text is checked as the number 0; text that does not parse, e.g. "12a", gets the same
// warning as a number failing ElfproefGeldig. It only warns; refusing the save is left to the
// beforePost hook.
void TTbsVastStambestand::DBEditNRekeningExit(ui::DBEdit *edit)
{
    const QString tekst = edit->text().trimmed();
    // A text that is no number fails like a number that fails the 11-test.
    const auto nummer = tekst.isEmpty() ? std::optional<double>(0.0) : fmt::parseFloat(tekst);
    if (!nummer || !ElfproefGeldig(*nummer))
        ToonInformatie(QStringLiteral("Rekeningnummer voldoet niet aan elfproef"));
}

void TTbsVastStambestand::DBEditNIBANExit(ui::DBEdit *edit)
{
    // The text goes to IbanGeldig as typed, without trimming; a failure only warns.
    if (!IbanGeldig(edit->text()))
        ToonInformatie(QStringLiteral("IBAN is ongeldig"));
}

bool TTbsVastStambestand::MagVerlaten()
{
    // The invoicing control record is the main window's current table; the
    // shared control record's e-mail settings are checked here.
    if (db::Dataset *ctr = actr()->dataset(); ctr && ctr->isEditing()) {
        ToonInformatie(QStringLiteral("Wijziging is nog niet opgeslagen"));
        return false;
    }
    return true;
}

void TTbsVastStambestand::closeEvent(QCloseEvent *event)
{
    // FormClose runs before the base close handling, so auto-edit is off by the time the tab
    // closes.
    FormClose();
    TTabSheetForm::closeEvent(event);
}

void TTbsVastStambestand::FormClose()
{
    // m_gesloten makes the routine run once, whether closeEvent or the destructor calls it first.
    if (m_gesloten)
        return;
    m_gesloten = true;
    // Each source is touched only if its StandFac or StandJet object exists, since fctr() and
    // actr() dereference them.
    if (StandFac())
        fctr()->setAutoEdit(false);
    if (StandJet())
        actr()->setAutoEdit(false);
}

bool TTbsVastStambestand::eventFilter(QObject *watched, QEvent *event)
{
    // Left for another control: the bank-number warnings. Before a post the
    // table's own check reports them instead.
    if (ui::warnsOnLeaving(event)) {
        // Both bank-number edits share one handler, and both IBAN edits share the other; the edit
        // is passed along so the check reads its own text.
        if (watched == DBEditNRekening || watched == DBEditGRekening)
            ui::guarded(this, [this, watched] { DBEditNRekeningExit(static_cast<ui::DBEdit *>(watched)); })();
        else if (watched == DBEditNIBAN || watched == DBEditGIBAN)
            ui::guarded(this, [this, watched] { DBEditNIBANExit(static_cast<ui::DBEdit *>(watched)); })();
    }
    // The event is never consumed here: after any warning it still goes on to the base filter.
    return TTabSheetForm::eventFilter(watched, event);
}

} // namespace orv
