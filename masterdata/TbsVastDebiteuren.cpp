/*
 * Builds the debtor maintenance tab on the shared TTbsVast frame. It has toolbar buttons for the
 * list, the labels and the export, a read-only strip with the current debtor's number and name,
 * and a three-page tab control whose editors are all bound to the StandJet debtor source
 * DataSourceADeb. The anonymous helpers fix that source, so the page builders only give a field
 * name and a width. The constructor opens the debtor copy TableKDeb before the pages build the
 * invoice-debtor lookup on it, and the close hook closes it again and reopens the debtor lookup
 * queries. IBAN, BIC and the e-mail attachment editor get extra handling through the event filter
 * and a button click handler.
 */
#include "masterdata/TbsVastDebiteuren.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Meldingen.h"
#include "common/TamNumDBEdit.h"
#include "common/ZetInvoerbaar.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "masterdata/FrmDebiteurZoek.h"
#include "masterdata/FrmPrtDebEtiket.h"
#include "masterdata/FrmPrtDebSchema.h"
#include "masterdata/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/Hoofdletters.h"
#include "masterdata/KeuzeTeksten.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/BankRoutines.h"

namespace orv {

using namespace vastopbouw;

namespace {

// Names the field that holds the invoice e-mail attachment path. The button edit and its click
// handler both use this constant, so they always work on the same field.
const QString Debiteur = QStringLiteral("EmailBijlageFactuur");

// Every helper below binds to this source, the same one the constructor passes to koppelTabel, so
// all editors follow the record the table is on.
db::DataSource *debiteurBron()
{
    return StandJet()->DataSourceADeb;
}

// Field names arrive as Latin-1 literals and are converted here; tekens is handed on unchanged to
// the shared edit builder.
ui::DBEdit *tekstEdit(QWidget *g, const char *veld, int tekens)
{
    return edit(g, debiteurBron(), QString::fromLatin1(veld), tekens);
}

// All three postal-code fields use width 8 and a Hoofdletters validator. The validator takes the
// edit as its parent, so it is deleted together with the edit.
ui::DBEdit *postcodeEdit(QWidget *g, const char *veld)
{
    ui::DBEdit *e = tekstEdit(g, veld, 8);
    e->setValidator(new Hoofdletters(e));
    return e;
}

// This wrapper and the ones after it only fix the debtor source and convert the Latin-1 field and
// key names before calling the vastopbouw builder of the same name.
TTamNumDBEdit *getalEdit(QWidget *g, const char *veld)
{
    return vastopbouw::getalEdit(g, debiteurBron(), QString::fromLatin1(veld));
}

ui::DBCheckBox *vinkje(QWidget *g, const char *veld)
{
    return vastopbouw::vinkje(g, debiteurBron(), QString::fromLatin1(veld));
}

ui::DBComboBox *keuze(QWidget *g, const char *veld, const QString &naam, const QStringList &teksten,
                      const QVariantList &waarden, int tekens)
{
    return vastopbouw::keuze(g, debiteurBron(), QString::fromLatin1(veld), naam, teksten, waarden, tekens);
}

// leeg defaults to an empty string; callers pass a text such as "<Leeg>" or "<Niet aangestuurd>"
// to show when no key is set.
ui::DBLookupComboBox *opzoek(QWidget *g, const char *veld, db::DataSource *lijst, const char *sleutel,
                             const char *tonen, const QString &leeg = {})
{
    return vastopbouw::opzoek(g, debiteurBron(), QString::fromLatin1(veld), lijst, QString::fromLatin1(sleutel),
                              QString::fromLatin1(tonen), leeg);
}

// van and tot bound the spin value; this file uses 0..5 for the deviating price and 0..254 for the
// route sequence number.
ui::DBSpinEdit *spin(QWidget *g, const char *veld, int van, int tot)
{
    return vastopbouw::spin(g, debiteurBron(), QString::fromLatin1(veld), van, tot);
}

} // namespace

TTbsVastDebiteuren::TTbsVastDebiteuren(QWidget *parent)
    : TTbsVast(parent)
{
    setObjectName(QStringLiteral("TbsVastDebiteuren"));
    TStandJet &jet = *StandJet();
    db::DataSource *bron = jet.DataSourceADeb;
    // The debtor copy: the invoice debtor list, and the highest number for
    // the proposal of a new debtor.
    StandQrp()->TableKDeb->open();

    // Each button's lambda forwards to a public click handler, so the same action can also be
    // started by calling the handler directly.
    SpdPrint = voegKnopToe(QStringLiteral("SpdPrint"), QStringLiteral("Printen van debiteuren"), [this] { SpdPrintClick(); });
    SpdPrintEtiket = voegKnopToe(QStringLiteral("SpdPrintEtiket"), QStringLiteral("Printen van etiket debiteuren"),
                                 [this] { SpdPrintEtiketClick(); });
    SpdButtonExport = voegKnopToe(QStringLiteral("SpdButtonExport"), QStringLiteral("Exporteren van debiteuren"),
                                  [this] { SpdButtonExportClick(); });

    PanelMidden = new QFrame(PanelOnder);
    PanelMidden->setObjectName(QStringLiteral("PanelMidden"));
    LabelGeselecteerd = new QLabel(QStringLiteral("Geselecteerde debiteur:"), PanelMidden);
    LabelGeselecteerd->setObjectName(QStringLiteral("LabelGeselecteerd"));
    // The strip above the pages binds number and name to the same source as the pages, so it shows
    // the record being edited whichever page is open.
    DBEditGeselecteerdNummer = edit(PanelMidden, bron, QStringLiteral("Nummer"), 8, QStringLiteral("DBEditGeselecteerdNummer"));
    DBEditGeselecteerdNaam = edit(PanelMidden, bron, QStringLiteral("Naam"), 40, QStringLiteral("DBEditGeselecteerdNaam"));
    // Both copies are made read-only and unfocusable, so typing and tabbing go only to the editors
    // on the pages, never to this duplicate of Nummer and Naam.
    for (QWidget *e : {static_cast<QWidget *>(DBEditGeselecteerdNummer), static_cast<QWidget *>(DBEditGeselecteerdNaam)}) {
        ZetInvoerbaar(e, false);
        e->setFocusPolicy(Qt::NoFocus);
    }
    auto *midden = new QHBoxLayout(PanelMidden);
    midden->setContentsMargins(8, 4, 8, 4);
    midden->addWidget(LabelGeselecteerd);
    midden->addWidget(DBEditGeselecteerdNummer);
    midden->addWidget(DBEditGeselecteerdNaam);
    midden->addStretch(1);

    PageControlDebiteur = new QTabWidget(PanelOnder);
    PageControlDebiteur->setObjectName(QStringLiteral("PageControlDebiteur"));
    ui::guardTabChanges(PageControlDebiteur);
    // The tab control must exist before these calls because each builder passes
    // PageControlDebiteur to pagina; the order of the calls is the order of the pages.
    paginaNaam();
    paginaTelefoon();
    paginaOverig();
    auto *onder = new QVBoxLayout(PanelOnder);
    onder->setContentsMargins(0, 0, 0, 0);
    onder->setSpacing(0);
    onder->addWidget(PanelMidden);
    // Stretch 1 gives the tab control all spare height, while the strip keeps its natural height.
    onder->addWidget(PageControlDebiteur, 1);

    // Search texts go to zoek, which tries the key first and otherwise opens the search dialog.
    zetZoeken([this](const QString &tekst) { zoek(tekst); });
    // Couples the debtor table and source to this tab, with DBEditNummer as the number editor on
    // field Nummer. This must come after the pages, because DBEditNummer is only created in
    // paginaNaam.
    koppelTabel(*jet.TableADeb, *bron, DBEditNummer, QStringLiteral("Nummer"));
    // Starts on the name page whichever page the tab control would otherwise show.
    PageControlDebiteur->setCurrentIndex(0);
    // Must run after paginaTelefoon, which creates the discount and payment-term combos with empty
    // item lists that this call fills.
    bouwKeuzeTeksten();
    // On close, the debtor copy opened above is closed again. The number and name lookup queries
    // are reopened only when the DataQueryOpzoeken object exists, so they are read again after
    // this tab's changes.
    bijSluiten([] {
        StandQrp()->TableKDeb->close();
        if (DataQueryOpzoeken) {
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryDebNummer);
            DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryDebNaam);
        }
    });
}

// Builds the first page: the name block in one list and the three address blocks in the other. The
// groups are created without a parent and handed to pagina.
QWidget *TTbsVastDebiteuren::paginaNaam()
{
    db::DataSource *bron = debiteurBron();
    QGroupBox *naam = groep(nullptr, QStringLiteral("GroupBoxNaam"), QStringLiteral("Naam"));
    DBEditNummer = edit(naam, bron, QStringLiteral("Nummer"), 8, QStringLiteral("DBEditNummer"), 6);
    DBCheckBoxVervallen = vinkje(naam, "Vervallen");
    // The invoice debtor is picked from the debtor copy opened in the constructor, keyed on Nummer
    // and showing number and name; "<Leeg>" is shown when none is chosen.
    JvDBLookupComboFactuurdebiteur = opzoek(naam, "Factuurdebiteur", StandQrp()->DataSourceKDeb, "Nummer",
                                            "Nummer;Naam", QStringLiteral("<Leeg>"));
    rij(naam, QStringLiteral("Nummer:"), {DBEditNummer});
    rij(naam, QStringLiteral("Vervallen:"), {DBCheckBoxVervallen});
    rij(naam, QStringLiteral("Naam:"), {tekstEdit(naam, "Naam", 40)});
    rij(naam, QStringLiteral("Naam 2:"), {tekstEdit(naam, "Naam2", 40)});
    rij(naam, QStringLiteral("Voorletters:"), {tekstEdit(naam, "Voorletters", 20)});
    rij(naam, QStringLiteral("Voorvoegsels:"), {tekstEdit(naam, "Voorvoegsels", 10)});
    rij(naam, QStringLiteral("T.a.v.:"), {tekstEdit(naam, "Tav", 40)});
    rij(naam, QStringLiteral("T.a.v. 2:"), {tekstEdit(naam, "Tav2", 40)});
    rij(naam, QStringLiteral("Factuurdebiteur:"), {JvDBLookupComboFactuurdebiteur});

    QGroupBox *adres1 = groep(nullptr, QStringLiteral("GroupBoxAdres1"), QStringLiteral("Adres 1"));
    DBEditPostcode = postcodeEdit(adres1, "Postcode");
    rij(adres1, QStringLiteral("Adres:"), {tekstEdit(adres1, "Adres", 40)});
    rij(adres1, QStringLiteral("Postcode en plaats:"), {DBEditPostcode, tekstEdit(adres1, "Plaats", 29)});
    rij(adres1, QStringLiteral("Land:"), {tekstEdit(adres1, "Land", 40)});

    QGroupBox *adres2 = groep(nullptr, QStringLiteral("GroupBoxAdres2"), QStringLiteral("Adres 2"));
    DBEditPostcode2 = postcodeEdit(adres2, "Postcode2");
    rij(adres2, QStringLiteral("Adres:"), {tekstEdit(adres2, "Adres2", 40)});
    rij(adres2, QStringLiteral("Postcode en plaats:"), {DBEditPostcode2, tekstEdit(adres2, "Plaats2", 29)});
    rij(adres2, QStringLiteral("Land:"), {tekstEdit(adres2, "Land2", 40)});

    QGroupBox *factuur = groep(nullptr, QStringLiteral("GroupBoxFactuuradres"), QStringLiteral("Afwijkend adres factuur"));
    DBEditFactuurPostcode = postcodeEdit(factuur, "FactuurPostcode");
    rij(factuur, QStringLiteral("Naam:"), {tekstEdit(factuur, "FactuurNaam", 40)});
    rij(factuur, QStringLiteral("Adres:"), {tekstEdit(factuur, "FactuurAdres", 40)});
    rij(factuur, QStringLiteral("Postcode en plaats:"), {DBEditFactuurPostcode, tekstEdit(factuur, "FactuurPlaats", 29)});

    return pagina(PageControlDebiteur, QStringLiteral("TabSheetNaam"), QStringLiteral("Naam, adres en woonplaats"),
                  {naam}, {adres1, adres2, factuur});
}

// Builds the second page: telephone, bank and invoice code in one group, and the VAT and payment
// details in the other.
QWidget *TTbsVastDebiteuren::paginaTelefoon()
{
    db::DataSource *bron = debiteurBron();
    TStandFac &fac = *StandFac();
    QGroupBox *tel = groep(nullptr, QStringLiteral("GroupBoxTelefoon"), QStringLiteral("Telefoon en fax"));
    rij(tel, QStringLiteral("Zakelijk:"), {tekstEdit(tel, "TelefoonZakelijk", 25)});
    rij(tel, QStringLiteral("Prive:"), {tekstEdit(tel, "TelefoonPrive", 25)});
    rij(tel, QStringLiteral("Mobiel:"), {tekstEdit(tel, "TelefoonMobiel", 25)});
    rij(tel, QStringLiteral("Fax:"), {tekstEdit(tel, "Fax", 25)});
    rij(tel, QStringLiteral("Email:"), {tekstEdit(tel, "Email", 40)});
    rij(tel, QStringLiteral("Website:"), {tekstEdit(tel, "Website", 40)});
    rij(tel, QStringLiteral("Bankrekening:"), {tekstEdit(tel, "Bankrekening", 14)});
    rij(tel, QStringLiteral("Postbankrekening:"), {tekstEdit(tel, "Postbankrekening", 14)});
    DBEditIBAN = edit(tel, bron, QStringLiteral("IBAN"), 34);
    DBEditBIC = edit(tel, bron, QStringLiteral("BIC"), 14);
    // The tab filters both editors' events, so eventFilter can check IBAN and BIC when focus
    // leaves them.
    DBEditIBAN->installEventFilter(this);
    DBEditBIC->installEventFilter(this);
    rij(tel, QStringLiteral("IBAN:"), {DBEditIBAN});
    rij(tel, QStringLiteral("BIC:"), {DBEditBIC});
    // Texts and stored values match by position: "0 = Papier" stores 0 and "1 = E-mail" stores 1.
    DBComboBoxFactuurcode = keuze(tel, "Factuurcode", {}, {QStringLiteral("0 = Papier"), QStringLiteral("1 = E-mail")},
                                  {0, 1}, 16);
    rij(tel, QStringLiteral("Factuurcode:"), {DBComboBoxFactuurcode});

    QGroupBox *betaal = groep(nullptr, QStringLiteral("GroupBoxBetaalgegevens"), QStringLiteral("Betaalgegevens"));
    rij(betaal, QStringLiteral("BTW-nummer:"), {tekstEdit(betaal, "BTWNummer", 18)});
    rij(betaal, QStringLiteral("BTW-berekenen:"), {vinkje(betaal, "BTWBerekenen")});
    DBComboBoxClieopTransactiegroep =
        keuze(betaal, "ClieopTransactiegroep", {},
              {QStringLiteral("<Leeg>"), QStringLiteral("Zuivere incasso t.l.v. bank- of postbankrekening"),
               QStringLiteral("Onzuivere incasso t.l.v. postbankrekening")},
              {0, 1, 2}, 40);
    rij(betaal, QStringLiteral("ClieOp groep:"), {DBComboBoxClieopTransactiegroep});
    // Stored values are not the positions: "Kas" stores 3 and "Clieop 03" stores 5, and no choice
    // stores 4.
    DBComboBoxBetaalkode = keuze(betaal, "Betaalkode", {},
                                 {QStringLiteral("<Leeg>"), QStringLiteral("Accept-giro"), QStringLiteral("Factuur"),
                                  QStringLiteral("Kas"), QStringLiteral("Clieop 03")},
                                 {0, 1, 2, 3, 5}, 20);
    rij(betaal, QStringLiteral("Betaalkode:"), {DBComboBoxBetaalkode});
    // Korting and Betalingstermijn start with no items; bouwKeuzeTeksten fills them from the
    // control record once all pages exist.
    JvDBComboBoxKorting = keuze(betaal, "Korting", QStringLiteral("JvDBComboBoxKorting"), {}, {}, 20);
    rij(betaal, QStringLiteral("Korting:"), {JvDBComboBoxKorting});
    // Currency codes come from the StandFac currency source, keyed on Valutakode and shown with
    // its short description.
    JvDBLookupComboValutakode = opzoek(betaal, "Valutakode", fac.DataSourceFVal, "Valutakode", "Valutakode;OmschrijvingVerkort");
    rij(betaal, QStringLiteral("Valutakode:"), {JvDBLookupComboValutakode});
    DBSpinEditAfwijkendePrijs = spin(betaal, "AfwijkendePrijs", 0, 5);
    rij(betaal, QStringLiteral("Afwijkende prijs:"), {DBSpinEditAfwijkendePrijs});
    JvDBLookupComboPrijslijst = opzoek(betaal, "Prijslijst", fac.DataSourceFPrl, "Prijslijst", "Prijslijst;Omschrijving",
                                       QStringLiteral("<Niet aangestuurd>"));
    rij(betaal, QStringLiteral("Prijslijst:"), {JvDBLookupComboPrijslijst});
    rij(betaal, QStringLiteral("Uitgesteld factureren:"), {vinkje(betaal, "UitgesteldFactureren")});
    rij(betaal, QStringLiteral("Kredietlimiet:"), {getalEdit(betaal, "Kredietlimiet")});
    rij(betaal, QStringLiteral("Minimum factuurbedrag:"), {getalEdit(betaal, "MinimumFactuurbedrag")});
    rij(betaal, QStringLiteral("Factuurkorting %:"), {getalEdit(betaal, "FactuurkortingPercentage")});
    JvDBComboBoxBetalingstermijn = keuze(betaal, "Betalingstermijn", QStringLiteral("JvDBComboBoxBetalingstermijn"), {},
                                         {}, 20);
    rij(betaal, QStringLiteral("Betalingstermijn:"), {JvDBComboBoxBetalingstermijn});

    return pagina(PageControlDebiteur, QStringLiteral("TabSheetTelefoon"), QStringLiteral("Telefoon, fax en betaalgevens"),
                  {tel}, {betaal});
}

// Builds the third page: free texts, chamber of commerce number and the attachment path in one
// group, and group and route in the other.
QWidget *TTbsVastDebiteuren::paginaOverig()
{
    db::DataSource *bron = debiteurBron();
    TStandFac &fac = *StandFac();
    QGroupBox *overig = groep(nullptr, QStringLiteral("GroupBoxOverig"), QStringLiteral("Overig"));
    rij(overig, QStringLiteral("Vrije tekst 1:"), {tekstEdit(overig, "Vrijetekst1", 45)});
    rij(overig, QStringLiteral("Vrije tekst 2:"), {tekstEdit(overig, "Vrijetekst2", 45)});
    rij(overig, QStringLiteral("Vrije tekst 3:"), {tekstEdit(overig, "Vrijetekst3", 45)});
    rij(overig, QStringLiteral("KvK-nummer:"), {tekstEdit(overig, "KVKnummer", 20)});
    // The attachment editor is bound to the field named by Debiteur. Its button runs the click
    // handler wrapped in ui::guarded.
    RzDBButtonEditEmailBijlageFactuur = gebonden(new ui::DBButtonEdit(overig), bron, Debiteur, {},
                                                 QStringLiteral("RzDBButtonEditEmailBijlageFactuur"));
    zetBreedte(RzDBButtonEditEmailBijlageFactuur, 45);
    connect(RzDBButtonEditEmailBijlageFactuur, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzDBButtonEditEmailBijlageFactuurButtonClick(); }));
    rij(overig, QStringLiteral("E-mailbijlage factuur:"), {RzDBButtonEditEmailBijlageFactuur});

    QGroupBox *groepRoute = groep(nullptr, QStringLiteral("GroupBoxGroepRoute"), QStringLiteral("Groep en route"));
    // The same text is shown by both the group and the route lookup when no key is set.
    const QString nietAangestuurd = QStringLiteral("<Niet aangestuurd>");
    JvDBLookupComboGroep = opzoek(groepRoute, "Groep", fac.DataSourceFGrp, "Groep", "Groep;Naam", nietAangestuurd);
    JvDBLookupComboRoute = opzoek(groepRoute, "Route", fac.DataSourceFRou, "Route", "Route;Naam", nietAangestuurd);
    DBSpinEditRouteVolgnummer = spin(groepRoute, "RouteVolgnummer", 0, 254);
    rij(groepRoute, QStringLiteral("Groep:"), {JvDBLookupComboGroep});
    rij(groepRoute, QStringLiteral("Route:"), {JvDBLookupComboRoute});
    rij(groepRoute, QStringLiteral("Routevolgnummer:"), {DBSpinEditRouteVolgnummer});

    return pagina(PageControlDebiteur, QStringLiteral("TabSheetOverig"), QStringLiteral("Overig"), {overig}, {groepRoute});
}

// Fills the two combos whose texts depend on the control record TableFCtr. The discount texts come
// from its Korting values and pair with the stored values reeks(0, 20); the payment-term texts
// come from its Betalingstermijn values and pair with reeks(0, 5).
void TTbsVastDebiteuren::bouwKeuzeTeksten()
{
    db::Table &ctr = *StandFac()->TableFCtr;
    JvDBComboBoxKorting->setItems(keuzeteksten::kortingen(reeksGetallen(ctr, QStringLiteral("Korting"), 1, 20, 2)),
                                  reeks(0, 20));
    QList<qint64> dagen;
    // The day counts are read as floating numbers and rounded to whole days with qRound64, so 30.0
    // gives 30 and 14.6 gives 15, before betalingstermijnen turns them into texts.
    for (double d : reeksGetallen(ctr, QStringLiteral("Betalingstermijn"), 0, 5, 1))
        dagen << qRound64(d);
    JvDBComboBoxBetalingstermijn->setItems(keuzeteksten::betalingstermijnen(dagen), reeks(0, 5));
}

// When zoekOpSleutel handles the text, the search ends there. Otherwise the search dialog opens on
// the same table with the text filled in, and SpdBZoekenClick is called before exec, so the search
// runs without the user pressing the button.
void TTbsVastDebiteuren::zoek(const QString &tekst)
{
    if (zoekOpSleutel(tekst))
        return;
    TFrmDebiteurZoek dialoog(*tabel(), this);
    dialoog.EditZoeken->setText(tekst);
    dialoog.SpdBZoekenClick();
    ui::dialogs().exec(dialoog);
}

void TTbsVastDebiteuren::DBEditIBANExit()
{
    // Only warns through ToonInformatie; the text stays in the field and leaving the field is not
    // blocked.
    if (!IbanGeldig(DBEditIBAN->text()))
        ToonInformatie(QStringLiteral("IBAN is ongeldig"));
}

void TTbsVastDebiteuren::DBEditBICExit()
{
    if (!BicGeldig(DBEditBIC->text()))
        ToonInformatie(QStringLiteral("BIC is ongeldig"));
}

// Lets the user pick a file for the current debtor's attachment path. Nothing happens on an
// inactive table, on a cancelled dialog, or when the choice is not a regular file.
void TTbsVastDebiteuren::RzDBButtonEditEmailBijlageFactuurButtonClick()
{
    db::Table &deb = *tabel();
    if (!deb.isActive())
        return;
    const QString huidig = deb.fieldByName(Debiteur).asString();
    // The dialog starts from the stored path made absolute, or with no start when the field is
    // empty.
    const QString begin = huidig.isEmpty() ? QString() : QFileInfo(huidig).absoluteFilePath();
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een bestand"), begin, {});
    const QFileInfo bestand(gekozen);
    if (gekozen.isEmpty() || !bestand.isFile())
        return;
    const QString pad = bestand.absoluteFilePath();
    // The field's size limits the path: with a size of 100, a 120-character path is refused with a
    // message naming 100, and the record is left unchanged.
    const int ruimte = deb.fieldByName(Debiteur).size();
    if (pad.size() > ruimte) {
        ToonInformatie(QStringLiteral("Het pad van het bestand is langer dan %1 tekens; kies een bestand met een korter pad")
                           .arg(ruimte));
        return;
    }
    // Puts the table into edit only when it is not already editing, so an insert or edit in
    // progress keeps its state. The path is then written into the field but not posted.
    if (!deb.isEditing())
        deb.edit();
    deb.fieldByName(Debiteur).setAsString(pad);
}

void TTbsVastDebiteuren::SpdPrintClick()
{
    TFrmPrtDebSchema dialoog(this);
    ui::dialogs().exec(dialoog);
}

// Opens the label dialog with the program folder. On a record the range is narrowed to that
// debtor, so debtor 1234 sets both DebVan and DebTm to 1234; an empty or inactive table leaves the
// dialog's own range.
void TTbsVastDebiteuren::SpdPrintEtiketClick()
{
    TFrmPrtDebEtiket dialoog(Programmamap, this);
    db::Table &deb = *tabel();
    if (deb.isActive() && !deb.isEmpty()) {
        const int nummer = int(deb.fieldByName(QStringLiteral("Nummer")).asInteger());
        dialoog.DebVan = nummer;
        dialoog.DebTm = nummer;
    }
    ui::dialogs().exec(dialoog);
}

void TTbsVastDebiteuren::SpdButtonExportClick()
{
    // The dialog is created on the heap with this as parent and watched by a QPointer. If it is
    // destroyed while exec runs, data() returns null and the delete does nothing.
    QPointer<TFrmUitvoerenExportDebiteuren> dialoog = new TFrmUitvoerenExportDebiteuren(this);
    ui::dialogs().exec(*dialoog);
    delete dialoog.data();
}

bool TTbsVastDebiteuren::eventFilter(QObject *watched, QEvent *event)
{
    // Left for another control: the bank-number warnings. Before a post the
    // table's own check reports them instead.
    if (ui::warnsOnLeaving(event)) {
        // The check for the editor that lost focus runs inside a ui::guarded wrapper that is built
        // and called at once.
        if (watched == DBEditIBAN)
            ui::guarded(this, [this] { DBEditIBANExit(); })();
        else if (watched == DBEditBIC)
            ui::guarded(this, [this] { DBEditBICExit(); })();
    }
    // The event always goes on to the base filter, so the warnings never consume it.
    return TTbsVast::eventFilter(watched, event);
}

} // namespace orv
