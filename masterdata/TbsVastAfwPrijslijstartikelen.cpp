/*
 * Edits the rows of FactuurPrijslijstArtikelen for one chosen price list through the tab's own
 * query QueryPrlArt, which is filtered on ParPrijslijst and ordered by article number.
 * SpdOpenClick stores the chosen list in HuidigePrijslijst, opens the query and shows the middle
 * and lower panels; SpdSluitClick offers to save an unsaved row, closes the query and goes back to
 * the choice. HuidigePrijslijst is the shared state: a new row takes it, and the duplicate check
 * and the print dialog read it. A new row's article data is copied from QueryArtikel when the
 * number control loses focus, and the row is checked again in beforePost, where throwing db::Abort
 * refuses it. bewaarWijziging serves both closing the list and MagVerlaten.
 */
#include "masterdata/TbsVastAfwPrijslijstartikelen.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/FrmSelectie.h"
#include "common/Meldingen.h"
#include "common/TamNumDBEdit.h"
#include "common/ZetInvoerbaar.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "masterdata/FrmPrtPrlArtSchema.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatasetWalk.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

using namespace vastopbouw;

namespace {

const QString Tabel = QStringLiteral("FactuurPrijslijstArtikelen");
const QString Artikelnummer = QStringLiteral("Artikelnummer");

// Every field the schema declares for the table, with each Float field given a two-decimal display
// and edit format, plus a lookup field lookupArtikelNaam that shows the Naam of the TableFArt
// article whose Artikelnummer equals the row's.
std::vector<db::FieldDef> rijVelden()
{
    std::vector<db::FieldDef> velden = schema::veldDeclaraties(*schema::tabel(Tabel));
    for (db::FieldDef &veld : velden) {
        if (veld.kind == db::FieldKind::Float) {
            veld.displayFormat = QStringLiteral("##,###,##0.00");
            veld.editFormat = QStringLiteral("#######0.00");
        }
    }
    db::FieldDef naam;
    naam.name = QStringLiteral("lookupArtikelNaam");
    naam.kind = db::FieldKind::Text;
    naam.size = 50;
    // The row's Artikelnummer is matched against the article table's Artikelnummer.
    naam.keyFields = Artikelnummer;
    naam.lookupDataset = StandFac()->TableFArt;
    naam.lookupKeyFields = Artikelnummer;
    naam.lookupResultField = QStringLiteral("Naam");
    velden.push_back(naam);
    return velden;
}

// A label with an object name, owned by its parent widget.
QLabel *label(QWidget *ouder, const QString &naam, const QString &tekst)
{
    auto *l = new QLabel(tekst, ouder);
    l->setObjectName(naam);
    return l;
}

} // namespace

TTbsVastAfwPrijslijstartikelen::TTbsVastAfwPrijslijstartikelen(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsVastAfwPrijslijstartikelen"));
    TStandFac &fac = *StandFac();
    db::Database *database = fac.TableFArt->database();

    // ParPrijslijst is only set in SpdOpenClick, right before the query is opened.
    QueryPrlArt = new db::Query(database,
                                {QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurPrijslijstArtikelen"),
                                 QStringLiteral("WHERE Prijslijst=:ParPrijslijst"), QStringLiteral("ORDER BY Artikelnummer")},
                                this);
    QueryPrlArt->setObjectName(QStringLiteral("QueryPrlArt"));
    // Writes go to FactuurPrijslijstArtikelen, and the pair Prijslijst plus Artikelnummer is given
    // as the key of the written rows.
    QueryPrlArt->setUpdateTable(Tabel, {QStringLiteral("Prijslijst"), Artikelnummer});
    QueryPrlArt->setFieldDefs(rijVelden());
    // The tab has no control for Prijslijst, so a new row gets the open list's number here and
    // belongs to the list the query shows.
    QueryPrlArt->onNewRecord.add(this, [this](db::Dataset &rij) {
        rij.fieldByName(QStringLiteral("Prijslijst")).setAsInteger(HuidigePrijslijst);
    });
    // QueryPrlArtBeforePost refuses a post by throwing db::Abort.
    QueryPrlArt->beforePost.add(this, [this](db::Dataset &) { QueryPrlArtBeforePost(); });
    DataSourcePrlArt = new db::DataSource(this);
    DataSourcePrlArt->setObjectName(QStringLiteral("DataSourcePrlArt"));
    DataSourcePrlArt->setDataset(QueryPrlArt);
    // Typing in a bound control puts the query into edit without a press on the navigator.
    DataSourcePrlArt->setAutoEdit(true);
    // Used only by QueryPrlArtBeforePost, to find an existing row with the same list and article.
    QueryCheckAanwezigPrlArt = new db::Query(
        database,
        {QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurPrijslijstArtikelen"),
         QStringLiteral("WHERE Prijslijst=:ParPrijslijst AND"), QStringLiteral("  Artikelnummer=:ParArtikelnummer")},
        this);
    QueryCheckAanwezigPrlArt->setObjectName(QStringLiteral("QueryCheckAanwezigPrlArt"));
    // Opened by zoekArtikel; whoever calls that closes it again.
    QueryArtikel = new db::Query(database,
                                 {QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurArtikelen"),
                                  QStringLiteral("WHERE Artikelnummer=:ParArtikelnummer")},
                                 this);
    QueryArtikel->setObjectName(QStringLiteral("QueryArtikel"));

    // The upper panel: the price list and its open and close buttons.
    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    PanelBoven->setFrameShape(QFrame::StyledPanel);
    JvDBLookupComboPrijslijst = new QComboBox(PanelBoven);
    JvDBLookupComboPrijslijst->setObjectName(QStringLiteral("JvDBLookupComboPrijslijst"));
    zetBreedte(JvDBLookupComboPrijslijst, 30);
    QLabel *prijslijst = label(PanelBoven, QStringLiteral("LabelPrijslijst"), QStringLiteral("Prijslijst:"));
    prijslijst->setBuddy(JvDBLookupComboPrijslijst);
    SpdOpen = snelknop(PanelBoven, QStringLiteral("SpdOpen"), QStringLiteral("Gegevens inlezen"),
                       style()->standardIcon(QStyle::SP_DialogOpenButton));
    SpdSluit = snelknop(PanelBoven, QStringLiteral("SpdSluit"), QStringLiteral("Gegevens afsluiten"),
                        style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Stays disabled until a list has been opened.
    SpdSluit->setEnabled(false);
    auto *boven = new QHBoxLayout(PanelBoven);
    boven->setContentsMargins(4, 3, 4, 3);
    boven->addWidget(prijslijst);
    boven->addWidget(JvDBLookupComboPrijslijst);
    boven->addWidget(SpdOpen);
    boven->addWidget(SpdSluit);
    boven->addStretch(1);

    // The middle panel: search, navigator, print and the currency.
    PanelMidden = new QFrame(this);
    PanelMidden->setObjectName(QStringLiteral("PanelMidden"));
    PanelMidden->setFrameShape(QFrame::StyledPanel);
    EditZoeken = new QLineEdit(PanelMidden);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    EditZoeken->setFixedWidth(160);
    // SpdBZoeken and SpdBLeeg are set here and then used in the layout and the connections below.
    zoekKnoppen(PanelMidden, SpdBZoeken, SpdBLeeg);
    DBNavigatorVast = vastNavigator(PanelMidden);
    DBNavigatorVast->setDataSource(DataSourcePrlArt);
    SpdPrint = snelknop(PanelMidden, QStringLiteral("SpdPrint"), QStringLiteral("Printen van artikelen van prijslijst"),
                        style()->standardIcon(QStyle::SP_FileDialogInfoView));
    // Stays empty until SpdOpenClick finds the list's currency.
    LabelValuta = label(PanelMidden, QStringLiteral("LabelValuta"), {});
    auto *midden = new QHBoxLayout(PanelMidden);
    midden->setContentsMargins(4, 3, 4, 3);
    midden->setSpacing(2);
    for (QWidget *w : {static_cast<QWidget *>(EditZoeken), static_cast<QWidget *>(SpdBZoeken),
                       static_cast<QWidget *>(SpdBLeeg)})
        midden->addWidget(w);
    midden->addSpacing(12);
    midden->addWidget(DBNavigatorVast);
    midden->addSpacing(12);
    midden->addWidget(SpdPrint);
    midden->addSpacing(12);
    midden->addWidget(LabelValuta);
    midden->addStretch(1);

    // The lower panel: the row.
    PanelOnder = new QFrame(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    db::DataSource *bron = DataSourcePrlArt;
    QGroupBox *nummer = groep(PanelOnder, QStringLiteral("GroupBoxNummer"), QStringLiteral("Nummer en omschrijving"));
    // Button 0 searches by number and button 1 by name; both act only on a new row.
    RzDBButtonEditArtikelnummer = gebonden(new ui::DBButtonEdit(nummer, 2), bron, Artikelnummer, {},
                                           QStringLiteral("RzDBButtonEditArtikelnummer"));
    RzDBButtonEditArtikelnummer->setMaxLength(14);
    RzDBButtonEditArtikelnummer->button(0)->setToolTip(QStringLiteral("Zoeken op nummer"));
    RzDBButtonEditArtikelnummer->button(1)->setToolTip(QStringLiteral("Zoeken op naam"));
    zetBreedte(RzDBButtonEditArtikelnummer, 20);
    // The focus-out of this control is caught in eventFilter and runs
    // RzDBButtonEditArtikelnummerExit.
    RzDBButtonEditArtikelnummer->installEventFilter(this);
    DBEditNaam = edit(nummer, bron, QStringLiteral("lookupArtikelNaam"), 50, QStringLiteral("DBEditNaam"));
    // The name comes from the lookup field, so the control is display-only and is skipped by the
    // focus.
    ZetInvoerbaar(DBEditNaam, false);
    DBEditNaam->setFocusPolicy(Qt::NoFocus);
    rij(nummer, QStringLiteral("Artikelnummer:"), {RzDBButtonEditArtikelnummer});
    rij(nummer, QStringLiteral("Naam:"), {DBEditNaam});
    rij(nummer, QStringLiteral("Prijs:"), {getalEdit(nummer, bron, QStringLiteral("Prijs"))});
    for (int i = 1; i <= 4; ++i)
        rij(nummer, QStringLiteral("Factuurregel %1:").arg(i),
            {edit(nummer, bron, QStringLiteral("FactuurOmschrijving%1").arg(i), 50)});
    rij(nummer, QStringLiteral("Artikelnummer debiteur:"), {edit(nummer, bron, QStringLiteral("ArtikelnummerDebiteur"), 20)});
    // The number group goes on the left and the quantity-break group on the right.
    tweeKolommen(PanelOnder, {nummer}, {staffelGroep(PanelOnder, bron)});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelBoven);
    layout->addWidget(PanelMidden);
    layout->addWidget(PanelOnder, 1);
    layout->addStretch(0);   // the upper panel stays at the top while the others are hidden
    // These panels stay hidden until a price list is opened, because the query is closed before
    // then.
    PanelMidden->hide();
    PanelOnder->hide();

    connect(SpdOpen, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdOpenClick(); }));
    connect(SpdSluit, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdSluitClick(); }));
    connect(EditZoeken, &QLineEdit::textChanged, this, [this] { EditZoekenChange(); });
    // Enter searches only when there is text and the search button is enabled.
    connect(EditZoeken, &QLineEdit::returnPressed, this, ui::guarded(this, [this] {
        if (!EditZoeken->text().isEmpty() && SpdBZoeken->isEnabled())
            SpdBZoekenClick();
    }));
    connect(SpdBZoeken, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdBZoekenClick(); }));
    // Clearing the text raises textChanged, so EditZoekenChange then disables both buttons.
    connect(SpdBLeeg, &QToolButton::clicked, this, [this] { SpdBLeegClick(); });
    connect(SpdPrint, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdPrintClick(); }));
    connect(RzDBButtonEditArtikelnummer, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this](int knop) { RzDBButtonEditArtikelnummerButtonClick(knop); }));
    // The article's name follows the number as it is typed or chosen.
    connect(QueryPrlArt, &db::Dataset::fieldChanged, this, [this](db::Field *veld) {
        // The field may be null. Only a change of the article number refreshes the shown name.
        if (veld && veld->name() == Artikelnummer)
            DBEditNaam->setText(QueryPrlArt->fieldByName(QStringLiteral("lookupArtikelNaam")).text());
    });
    // The key control is editable only while the query is in Insert. The call below sets the
    // starting state while the query is still closed.
    connect(DataSourcePrlArt, &db::DataSource::stateChanged, this, [this] { zetArtikelInvoerbaar(); });
    connect(DataSourcePrlArt, &db::DataSource::recordChanged, this, [this] { zetArtikelInvoerbaar(); });
    zetArtikelInvoerbaar();
    vulPrijslijsten();
}

TTbsVastAfwPrijslijstartikelen::~TTbsVastAfwPrijslijstartikelen()
{
    // The query goes before the data source and the controls that show it.
    try {
        QueryPrlArt->close();
    } catch (...) {
        // A destructor is noexcept by default, so a failing close is handled here rather than
        // allowed to end the program.
        ui::handleError(this, std::current_exception());
    }
}

// The single wording of the save question, used by bewaarWijziging.
QString TTbsVastAfwPrijslijstartikelen::opslaanVraag()
{
    return QStringLiteral("Wijziging is nog niet opgeslagen. Wilt u de wijziging opslaan ?");
}

// Fills the choice from TableFPrl: text "number  description" and the list number as data. For
// example, list 3 "Export" is shown as "3  Export" with data 3. Index -1 leaves nothing chosen.
void TTbsVastAfwPrijslijstartikelen::vulPrijslijsten()
{
    JvDBLookupComboPrijslijst->clear();
    db::Table &prl = *StandFac()->TableFPrl;
    ui::walkDataset(prl, [this](db::Dataset &r) {
        JvDBLookupComboPrijslijst->addItem(r.fieldByName(QStringLiteral("Prijslijst")).text().trimmed() + QStringLiteral("  ")
                                               + r.fieldByName(QStringLiteral("Omschrijving")).text().trimmed(),
                                           r.fieldByName(QStringLiteral("Prijslijst")).asInteger());
    });
    JvDBLookupComboPrijslijst->setCurrentIndex(-1);
}

void TTbsVastAfwPrijslijstartikelen::SpdOpenClick()
{
    const QVariant gekozen = JvDBLookupComboPrijslijst->currentData();
    // With nothing chosen the data is invalid and the number becomes 0. A number of 0 or below
    // resets HuidigePrijslijst to 0 and leaves the tab unchanged.
    HuidigePrijslijst = gekozen.isValid() ? static_cast<int>(TekstNaarGetal(gekozen.toString())) : 0;
    if (HuidigePrijslijst <= 0) {
        HuidigePrijslijst = 0;
        return;
    }
    TStandFac &fac = *StandFac();
    QString valuta;
    // Finds the list and then its Valutakode in TableFVal. If either step fails, the currency
    // label stays empty. Both locates move the current record of these shared tables.
    if (fac.TableFPrl->locate(QStringLiteral("Prijslijst"), HuidigePrijslijst)
        && fac.TableFVal->locate(QStringLiteral("Valutakode"),
                                 fac.TableFPrl->fieldByName(QStringLiteral("Valutakode")).value()))
        valuta = fac.TableFVal->fieldByName(QStringLiteral("OmschrijvingVerkort")).asString();
    LabelValuta->setText(valuta);
    // While a list is open its choice is locked, so HuidigePrijslijst cannot change under rows
    // being edited.
    JvDBLookupComboPrijslijst->setEnabled(false);
    SpdOpen->setEnabled(false);
    SpdSluit->setEnabled(true);
    // The query is closed before the parameter is set, so the next open uses the new list.
    QueryPrlArt->close();
    QueryPrlArt->paramByName(QStringLiteral("ParPrijslijst")).setAsInteger(HuidigePrijslijst);
    QueryPrlArt->open();
    PanelMidden->show();
    PanelOnder->show();
}

void TTbsVastAfwPrijslijstartikelen::SpdSluitClick()
{
    // A refused save leaves the list open with the row in edit.
    if (!bewaarWijziging())
        return;
    QueryPrlArt->close();
    PanelMidden->hide();
    PanelOnder->hide();
    JvDBLookupComboPrijslijst->setEnabled(true);
    SpdOpen->setEnabled(true);
    SpdSluit->setEnabled(false);
    EditZoeken->clear();
    SpdBZoeken->setEnabled(false);
    LabelValuta->clear();
}

void TTbsVastAfwPrijslijstartikelen::EditZoekenChange()
{
    // Both buttons follow whether the field holds any text.
    const bool tekst = !EditZoeken->text().isEmpty();
    SpdBZoeken->setEnabled(tekst);
    SpdBLeeg->setEnabled(tekst);
}

void TTbsVastAfwPrijslijstartikelen::SpdBLeegClick()
{
    EditZoeken->clear();
}

void TTbsVastAfwPrijslijstartikelen::SpdBZoekenClick()
{
    // The text is upper-cased and located as a case-insensitive prefix of Artikelnummer. This does
    // nothing before a list is open. For example, "ab" finds the first row, in article-number
    // order, whose number begins with "AB".
    const QString tekst = EditZoeken->text().toUpper();
    if (!tekst.isEmpty() && QueryPrlArt->isActive())
        QueryPrlArt->locate(Artikelnummer, tekst, {.caseInsensitive = true, .partialKey = true});
}

void TTbsVastAfwPrijslijstartikelen::RzDBButtonEditArtikelnummerButtonClick(int knop)
{
    // The key of an existing row is read-only, so the selection buttons act only on a new row.
    if (QueryPrlArt->state() != db::Dataset::State::Insert)
        return;
    // Kies returns no value when nothing is chosen, and the text is then left as it is.
    if (const auto gekozen = TFrmSelectie::Kies(knop == 0 ? Selectie::ArtNummer : Selectie::ArtNaam, this))
        RzDBButtonEditArtikelnummer->setTextByUser(gekozen->toString());
}

bool TTbsVastAfwPrijslijstartikelen::zoekArtikel(const QString &nummer)
{
    // The query is closed before the parameter is set, so reopening fetches the new number. It is
    // left open for the caller to read.
    QueryArtikel->close();
    QueryArtikel->paramByName(QStringLiteral("ParArtikelnummer")).setAsString(nummer);
    QueryArtikel->open();
    return !QueryArtikel->isEmpty();
}

void TTbsVastAfwPrijslijstartikelen::RzDBButtonEditArtikelnummerExit()
{
    // Only a new row takes over article data.
    if (QueryPrlArt->state() != db::Dataset::State::Insert)
        return;
    db::Dataset &rij = *QueryPrlArt;
    const QString nummer = rij.fieldByName(Artikelnummer).asString();
    // With an empty or unknown number nothing is copied; QueryPrlArtBeforePost later refuses an
    // unknown article.
    if (nummer.isEmpty() || !zoekArtikel(nummer))
        return;
    db::Dataset &art = *QueryArtikel;
    // The number as the article writes it, so the row finds its article.
    if (const QString eigen = art.fieldByName(Artikelnummer).asString(); eigen != nummer)
        rij.fieldByName(Artikelnummer).setAsString(eigen);
    // Copies one article field into one row field, value for value.
    auto neem = [&](const QString &veld, const QString &artikelVeld) {
        rij.fieldByName(veld).setValue(art.fieldByName(artikelVeld).value());
    };
    if (rij.fieldByName(QStringLiteral("Prijs")).asFloat() == 0.0)
        neem(QStringLiteral("Prijs"), QStringLiteral("Prijs0"));
    if (rij.fieldByName(QStringLiteral("FactuurOmschrijving1")).asString().isEmpty())
        for (int i = 1; i <= 4; ++i)
            neem(QStringLiteral("FactuurOmschrijving%1").arg(i), QStringLiteral("FactuurOmschrijving%1").arg(i));
    if (rij.fieldByName(QStringLiteral("StaffelHoeveelheid1")).asFloat() == 0.0)
        for (int i = 1; i <= 5; ++i) {
            neem(QStringLiteral("StaffelHoeveelheid%1").arg(i), QStringLiteral("StaffelHoeveelheid%1").arg(i));
            neem(QStringLiteral("StaffelPrijs%1").arg(i), QStringLiteral("StaffelPrijs%1").arg(i));
        }
    QueryArtikel->close();
}

void TTbsVastAfwPrijslijstartikelen::QueryPrlArtBeforePost()
{
    // Only inserts are checked, because the key of an existing row cannot change.
    if (QueryPrlArt->state() != db::Dataset::State::Insert)
        return;
    const QString nummer = QueryPrlArt->fieldByName(Artikelnummer).asString();
    QString melding;
    // The duplicate check looks for a row with the same list and article number.
    QueryCheckAanwezigPrlArt->close();
    QueryCheckAanwezigPrlArt->paramByName(QStringLiteral("ParPrijslijst")).setAsInteger(HuidigePrijslijst);
    QueryCheckAanwezigPrlArt->paramByName(QStringLiteral("ParArtikelnummer")).setAsString(nummer);
    QueryCheckAanwezigPrlArt->open();
    if (!QueryCheckAanwezigPrlArt->isEmpty())
        melding += QStringLiteral("Record reeds aanwezig; ");
    QueryCheckAanwezigPrlArt->close();
    // Both problems are gathered into one message, for example "Record reeds aanwezig; Artikel
    // niet aanwezig; ".
    if (!zoekArtikel(nummer))
        melding += QStringLiteral("Artikel niet aanwezig; ");
    QueryArtikel->close();
    if (melding.isEmpty())
        return;
    // The box waits until the write lock of the post is released.
    QueryPrlArt->database()->afterTransaction([melding] { ToonInformatie(melding); });
    // The post is cancelled and the row stays in Insert; bewaarWijziging catches this Abort.
    throw db::Abort();
}

// Passes the open list's number, description and currency to the print dialog.
void TTbsVastAfwPrijslijstartikelen::SpdPrintClick()
{
    TFrmPrtPrlArtSchema dialoog(this);
    dialoog.PrijslijstNummer = HuidigePrijslijst;
    TStandFac &fac = *StandFac();
    if (fac.TableFPrl->locate(QStringLiteral("Prijslijst"), HuidigePrijslijst))
        dialoog.PrijslijstOmschrijving = fac.TableFPrl->fieldByName(QStringLiteral("Omschrijving")).asString();
    dialoog.ValutaOmschrijving = LabelValuta->text();
    ui::dialogs().exec(dialoog);
}

bool TTbsVastAfwPrijslijstartikelen::bewaarWijziging()
{
    // With no list open or no row in edit, there is nothing to save and leaving is allowed.
    if (!QueryPrlArt->isActive() || !QueryPrlArt->isEditing())
        return true;
    // Answering no cancels the row, which drops a new row entirely, and leaving is allowed.
    if (!VraagBevestiging(opslaanVraag())) {
        QueryPrlArt->cancel();
        return true;
    }
    try {
        QueryPrlArt->post();
    } catch (const db::Abort &) {
        return false;   // the refusal has been shown
    }
    // True only when the post actually ended the edit state.
    return !QueryPrlArt->isEditing();
}

// Any other error from the save is shown, and leaving is refused.
bool TTbsVastAfwPrijslijstartikelen::MagVerlaten()
{
    try {
        return bewaarWijziging();
    } catch (...) {
        ui::handleError(this, std::current_exception());
        return false;
    }
}

void TTbsVastAfwPrijslijstartikelen::zetArtikelInvoerbaar()
{
    // The article of an existing row cannot be changed.
    ZetInvoerbaar(RzDBButtonEditArtikelnummer, QueryPrlArt->state() == db::Dataset::State::Insert);
}

void TTbsVastAfwPrijslijstartikelen::closeEvent(QCloseEvent *event)
{
    // The query is closed before the base class handles the close.
    QueryPrlArt->close();
    TTabSheetForm::closeEvent(event);
}

bool TTbsVastAfwPrijslijstartikelen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on, so the control gets its own focus-out as well.
    if (watched == RzDBButtonEditArtikelnummer && event->type() == QEvent::FocusOut)
        ui::guarded(this, [this] { RzDBButtonEditArtikelnummerExit(); })();
    return TTabSheetForm::eventFilter(watched, event);
}

} // namespace orv
