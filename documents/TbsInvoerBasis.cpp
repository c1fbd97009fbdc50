/*
 * Builds the entry tab shared by the document kinds: a debtor and number panel with five speed
 * buttons, a line grid and a page control below, wired to a Documentinvoer that holds the data and
 * its rules and to an Instelling that supplies names, hints, selections and the print right. The
 * form gives the Documentinvoer its message, question and log callbacks, then follows its
 * invoerGeopend and invoerGesloten signals to show or hide the lower panels and set the buttons.
 * The five operations act only while their speed button is enabled, so zetKnoppen decides what may
 * run. Grid keys, cell checks and column changes reach the Documentinvoer through hooks on
 * RegelGrid.
 */
#include "documents/TbsInvoerBasis.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/FormOpbouw.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "common/ZetInvoerbaar.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandQrp.h"
#include "documents/Documentinvoer.h"
#include "documents/Invoervelden.h"
#include "documents/RegelGrid.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

using invoervelden::menuItem;

namespace {

// Field name of the article column, used to find that column, to test the current field and to
// write a chosen article.
const QString Artikelnummer = QStringLiteral("Artikelnummer");

// When maat is given it becomes the buddy, so the mnemonic in the text moves focus to it.
QLabel *label(const QString &tekst, const QString &naam, QWidget *ouder, QWidget *maat = nullptr)
{
    auto *l = new QLabel(tekst, ouder);
    l->setObjectName(naam);
    if (maat)
        l->setBuddy(maat);
    return l;
}

QToolButton *snelknop(const QString &naam, const QString &tekst, const QString &hint, QStyle::StandardPixmap icoon,
                      QWidget *ouder)
{
    auto *k = new QToolButton(ouder);
    k->setObjectName(naam);
    k->setText(tekst);
    k->setToolTip(hint);
    k->setAutoRaise(true);
    k->setIcon(ouder->style()->standardIcon(icoon));
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A speed button takes no focus, so a click leaves the keyboard focus in the edit that was
    // being typed in.
    k->setFocusPolicy(Qt::NoFocus);
    return k;
}

} // namespace

// The members are set before the body runs, so bouw can already bind controls to the entry's
// header and line sources.
TTbsInvoerBasis::TTbsInvoerBasis(std::unique_ptr<Documentinvoer> invoer, Instelling instelling, QWidget *parent)
    : TTabSheetForm(parent), m_invoer(std::move(invoer)), m_instelling(std::move(instelling))
{
    setObjectName(m_instelling.naam);
    // The entry shows messages, asks questions and writes the log through these callbacks, so it
    // needs no widgets of its own.
    m_invoer->melder = [](const QString &tekst) { ToonInformatie(tekst); };
    m_invoer->vrager = [](const QString &tekst) { return VraagBevestiging(tekst); };
    m_invoer->logboek = [](const QString &tekst) { SchrijfLogboek(tekst); };
    bouw();
    // FormCreate: the second debtor cursor is open while the form exists.
    if (TStandQrp *qrp = StandQrp(); qrp && !qrp->TableKDeb->isActive() && qrp->TableKDeb->database()
                                     && qrp->TableKDeb->database()->isConnected()) {
        qrp->TableKDeb->open();
        m_kdebGeopend = true;
    }
    connect(m_invoer.get(), &Documentinvoer::invoerGeopend, this, ui::guarded(this, [this] { toonInvoer(); }));
    connect(m_invoer.get(), &Documentinvoer::invoerGesloten, this, ui::guarded(this, [this] { verbergInvoer(); }));
    connect(m_invoer.get(), &Documentinvoer::nieuweRegelBegonnen, this,
            [this] { m_naarArtikelkolom = !m_invoer->regels().controlsDisabled(); });
}

TTbsInvoerBasis::~TTbsInvoerBasis()
{
    // The entry goes before the controls that show it.
    m_invoer.reset();
}

bool TTbsInvoerBasis::AlleenBekijken() const { return m_invoer->alleenBekijken; }
void TTbsInvoerBasis::zetAlleenBekijken(bool aan)
{
    // zetKnoppen runs again with the current open state, so the buttons follow the new mode at
    // once.
    m_invoer->alleenBekijken = aan;
    zetKnoppen(m_invoer->isOpen());
}
int TTbsInvoerBasis::HuidigeDebiteur() const { return m_invoer->huidigeDebiteur(); }
qint64 TTbsInvoerBasis::HuidigDocument() const { return m_invoer->huidigDocument(); }

void TTbsInvoerBasis::bouw()
{
    // ---- Upper panel: debtor, number, speed buttons; date, currency, status.
    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    GroupBoxDebiteur = new QGroupBox(PanelBoven);
    GroupBoxDebiteur->setObjectName(m_instelling.groepDebiteur);
    RzButtonEditDebiteur = new ui::ButtonEdit(GroupBoxDebiteur, 2);
    RzButtonEditDebiteur->setObjectName(QStringLiteral("RzButtonEditDebiteur"));
    RzButtonEditDebiteur->setText(QStringLiteral("0"));
    RzButtonEditDebiteur->setMaxLength(6);
    RzButtonEditDebiteur->button(0)->setToolTip(QStringLiteral("Zoek op nummer (F4)"));
    RzButtonEditDebiteur->button(1)->setToolTip(QStringLiteral("Zoek op naam (F5)"));
    LabelDebiteur = label(QStringLiteral("Debite&ur:"), QStringLiteral("LabelDebiteur"), GroupBoxDebiteur,
                          RzButtonEditDebiteur);
    EditDebiteurnaam = new QLineEdit(GroupBoxDebiteur);
    EditDebiteurnaam->setObjectName(QStringLiteral("EditDebiteurnaam"));
    EditDebiteurnaam->setReadOnly(true);
    EditDebiteurnaam->setFocusPolicy(Qt::NoFocus);
    ZetInvoerbaar(EditDebiteurnaam, false);
    RzButtonEditNummer = new ui::ButtonEdit(GroupBoxDebiteur, 2);
    RzButtonEditNummer->setObjectName(m_instelling.nummerEdit);
    RzButtonEditNummer->setText(QStringLiteral("0"));
    // Document numbers take up to eight characters, debtor numbers six.
    RzButtonEditNummer->setMaxLength(8);
    RzButtonEditNummer->button(0)->setToolTip(m_instelling.hintNummer);
    RzButtonEditNummer->button(1)->setToolTip(m_instelling.hintPerDebiteur);
    LabelNummer = label(m_instelling.nummerLabel, QStringLiteral("LabelNummer"), GroupBoxDebiteur, RzButtonEditNummer);
    // value() gives an empty string for a missing index, so an Instelling with fewer than five
    // hints leaves the last tooltips empty.
    const QStringList &hints = m_instelling.hintKnoppen;
    SpdNieuw = snelknop(QStringLiteral("SpdNieuw"), QStringLiteral("Nieuw"), hints.value(0), QStyle::SP_FileIcon,
                        GroupBoxDebiteur);
    SpdOpen = snelknop(QStringLiteral("SpdOpen"), QStringLiteral("Open"), hints.value(1), QStyle::SP_DialogOpenButton,
                       GroupBoxDebiteur);
    SpdSluit = snelknop(QStringLiteral("SpdSluit"), QStringLiteral("Sluit"), hints.value(2),
                        QStyle::SP_DialogCloseButton, GroupBoxDebiteur);
    SpdPrint = snelknop(QStringLiteral("SpdPrint"), QStringLiteral("Print"), hints.value(3),
                        QStyle::SP_FileDialogDetailedView, GroupBoxDebiteur);
    SpdPrintDirect = snelknop(QStringLiteral("SpdPrintDirect"), QStringLiteral("Print direct"), hints.value(4),
                              QStyle::SP_DialogApplyButton, GroupBoxDebiteur);
    auto *deb = new QGridLayout(GroupBoxDebiteur);
    deb->addWidget(LabelDebiteur, 0, 0);
    deb->addWidget(RzButtonEditDebiteur, 0, 1);
    deb->addWidget(EditDebiteurnaam, 0, 2, 1, 6);
    deb->addWidget(LabelNummer, 1, 0);
    deb->addWidget(RzButtonEditNummer, 1, 1);
    int kolom = 2;
    for (QToolButton *k : {SpdNieuw, SpdOpen, SpdSluit, SpdPrint, SpdPrintDirect})
        deb->addWidget(k, 1, kolom++);
    // Column 7 takes the spare width; the name spans columns 2 to 7 and the buttons sit in columns
    // 2 to 6.
    deb->setColumnStretch(7, 1);
    RzButtonEditDebiteur->setMaximumWidth(120);
    RzButtonEditNummer->setMaximumWidth(140);

    GroupBoxDatum = new QGroupBox(PanelBoven);
    GroupBoxDatum->setObjectName(QStringLiteral("GroupBoxDatum"));
    JvDBDateEditDatum = new ui::DBDateEdit(GroupBoxDatum);
    JvDBDateEditDatum->setObjectName(QStringLiteral("JvDBDateEditDatum"));
    // Date and currency are bound to the entry's header source, so they show the open document's
    // header.
    JvDBDateEditDatum->setDataSource(&m_invoer->kopBron());
    JvDBDateEditDatum->setDataField(QStringLiteral("Datum"));
    LabelDatum = label(QStringLiteral("D&atum:"), QStringLiteral("LabelDatum"), GroupBoxDatum, JvDBDateEditDatum);
    DBEditValuta = new ui::DBEdit(GroupBoxDatum);
    DBEditValuta->setObjectName(QStringLiteral("DBEditValuta"));
    DBEditValuta->setDataSource(&m_invoer->kopBron());
    DBEditValuta->setDataField(QStringLiteral("lookupValuta"));
    DBEditValuta->setFocusPolicy(Qt::NoFocus);
    ZetInvoerbaar(DBEditValuta, false);
    LabelValuta = label(QStringLiteral("Valuta:"), QStringLiteral("LabelValuta"), GroupBoxDatum);
    LabelStatus = label(QStringLiteral("Status:"), QStringLiteral("LabelStatus"), GroupBoxDatum);
    // Shows "Concept" until toonInvoer sets the status text of the opened document.
    LabelStatusTekst = label(QStringLiteral("Concept"), QStringLiteral("LabelStatusTekst"), GroupBoxDatum);
    auto *datum = new QGridLayout(GroupBoxDatum);
    datum->addWidget(LabelDatum, 0, 0);
    datum->addWidget(JvDBDateEditDatum, 0, 1);
    datum->addWidget(LabelValuta, 1, 0);
    datum->addWidget(DBEditValuta, 1, 1);
    datum->addWidget(LabelStatus, 2, 0);
    datum->addWidget(LabelStatusTekst, 2, 1);
    // The date box and the two lower panels appear only while a document is open.
    GroupBoxDatum->hide();
    auto *boven = new QHBoxLayout(PanelBoven);
    boven->addWidget(GroupBoxDebiteur, 1);
    boven->addWidget(GroupBoxDatum);

    // ---- Middle panel: the lines.
    PanelMidden = new QFrame(this);
    PanelMidden->setObjectName(QStringLiteral("PanelMidden"));
    Grid = new RegelGrid(PanelMidden);
    Grid->setObjectName(m_instelling.gridNaam);
    Grid->zetKommaVelden(m_instelling.kommaVelden);
    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(0, 0, 0, 0);
    midden->addWidget(Grid);
    PanelMidden->hide();

    // ---- Lower panel: the pages of the document kind.
    PanelOnder = new QFrame(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    PageControlOnder = new QTabWidget(PanelOnder);
    PageControlOnder->setObjectName(QStringLiteral("PageControlOnder"));
    ui::guardTabChanges(PageControlOnder);
    auto *onder = new QVBoxLayout(PanelOnder);
    onder->setContentsMargins(0, 0, 0, 0);
    onder->addWidget(PageControlOnder);
    PanelOnder->hide();

    formopbouw::stapelPanelen(this, {PanelBoven, PanelMidden, PanelOnder}, PanelMidden);

    // ---- Popup menus of the grid.
    PopupMenuDBGrid = new QMenu(this);
    PopupMenuDBGrid->setObjectName(QStringLiteral("PopupMenuDBGrid"));
    PopupMenuDBGrid_RegelErtussen =
        menuItem(PopupMenuDBGrid, QStringLiteral("PopupMenuDBGrid_RegelErtussen"), QStringLiteral("Regel &invoegen (F5)"));
    PopupMenuDBGrid_RegelVerwijderen = menuItem(PopupMenuDBGrid, QStringLiteral("PopupMenuDBGrid_RegelVerwijderen"),
                                                QStringLiteral("Regel &verwijderen (Ctrl-Del)"));
    PopupMenuArtikel = new QMenu(this);
    PopupMenuArtikel->setObjectName(QStringLiteral("PopupMenuArtikel"));
    PopupMenuArtikel_OpzoekenNummer = menuItem(PopupMenuArtikel, QStringLiteral("PopupMenuArtikel_OpzoekenNummer"),
                                               QStringLiteral("Artikel opzoeken op code (F4)"));
    PopupMenuArtikel_OpzoekenNaam = menuItem(PopupMenuArtikel, QStringLiteral("PopupMenuArtikel_OpzoekenNaam"),
                                             QStringLiteral("Artikel opzoeken op naam (Shift F4)"));

    // ---- What the controls do.
    // The speed buttons start their operations as the Bewerken menu does,
    // so what the focused edit holds counts first.
    const auto klik = [this](QToolButton *knop, Operatie operatie) {
        connect(knop, &QToolButton::clicked, this, ui::guarded(this, [this, operatie] { VoerUit(operatie); }));
    };
    klik(SpdNieuw, Operatie::Nieuw);
    klik(SpdOpen, Operatie::Open);
    klik(SpdSluit, Operatie::Sluit);
    klik(SpdPrint, Operatie::Print);
    klik(SpdPrintDirect, Operatie::PrintDirect);
    // Connects a menu action to a member function by pointer, each handler under ui::guarded.
    const auto item = [this](QAction *actie, void (TTbsInvoerBasis::*handler)()) {
        connect(actie, &QAction::triggered, this, ui::guarded(this, [this, handler] { (this->*handler)(); }));
    };
    item(PopupMenuDBGrid_RegelErtussen, &TTbsInvoerBasis::PopupMenuDBGrid_RegelErtussenClick);
    item(PopupMenuDBGrid_RegelVerwijderen, &TTbsInvoerBasis::PopupMenuDBGrid_RegelVerwijderenClick);
    item(PopupMenuArtikel_OpzoekenNummer, &TTbsInvoerBasis::PopupMenuArtikel_OpzoekenNummerClick);
    item(PopupMenuArtikel_OpzoekenNaam, &TTbsInvoerBasis::PopupMenuArtikel_OpzoekenNaamClick);

    connect(RzButtonEditDebiteur, &ui::ButtonEdit::buttonClicked, this, ui::guarded(this, [this](int knop) {
                // Button 0 chooses the debtor by number, any other button by name.
                kiesDebiteur(knop == 0 ? Selectie::DebNummer : Selectie::DebNaam, {});
            }));
    RzButtonEditDebiteur->setKeyHook([this](QKeyEvent *e) { return toetsInDebiteur(e); });
    // The filter watches this edit for FocusOut; see eventFilter.
    RzButtonEditDebiteur->installEventFilter(this);
    connect(RzButtonEditNummer, &ui::ButtonEdit::buttonClicked, this, ui::guarded(this, [this](int knop) {
                // Button 0 uses the Instelling's selection by number, the other button its
                // selection per debtor.
                kiesNummer(knop == 0 ? m_instelling.selectieNummer : m_instelling.selectiePerDebiteur);
            }));
    RzButtonEditNummer->setKeyHook([this](QKeyEvent *e) { return toetsInNummer(e); });

    Grid->toetsHaak = [this](QKeyEvent *e) { return gridToets(e); };
    Grid->dubbelKlikHaak = [this](int kolom) { return gridDubbelKlik(kolom); };
    // An amount typed that would take the line or the document beyond the
    // range the program computes in, or a quantity with more decimals than
    // its column shows, is refused as it is typed.
    Grid->celWeigering = [this](int kolom, const QString &tekst) -> QString {
        const QString veld = Grid->veld(kolom);
        // Only the amount fields of an open entry are checked; other cells, and any cell without
        // an open entry, accept whatever is typed.
        if (!m_invoer->isOpen() || !Bedragvelden().contains(veld))
            return {};
        // Too many decimals is reported first, with its own message, before any range check.
        if (QString fout = aantalDecimalenFout(veld, tekst); !fout.isEmpty())
            return fout;
        const db::Field *veldDef = m_invoer->regels().findField(veld);
        // A field defined as an amount is parsed in money notation and any other as a plain
        // number, so the parse matches how the column is written.
        const bool geld = veldDef && veldDef->def().amount;
        const std::optional<Money> waarde =
            fmt::parseMoney(tekst, geld ? fmt::Notation::Amount : fmt::Notation::Plain);
        // Text that does not parse is not refused here; an empty result means accept.
        if (!waarde)
            return {};
        try {
            return m_invoer->bereikFout(veld, *waarde);
        } catch (const db::Error &) {
            return {};   // the line's own rules tell at its save
        }
    };
    // Tab or Enter past the last cell of the last line goes on as Down does.
    Grid->naLaatsteCel = [this] {
        // Only an editable grid goes on to regelOmlaag, so a read-only or closed entry ignores Tab
        // or Enter past the end.
        if (gridBewerkbaar())
            ui::guarded(this, [this] { regelOmlaag(); })();
    };
    // Leaving a new line that nothing was typed in drops it (not when the
    // grid only follows the dataset to a line that was just begun).
    Grid->voorRijWissel = [this](int rij) {
        if (rij == Grid->datasetModel()->currentRow())
            ui::guarded(this, [this] { gridVerlaten(); })();
    };
    // Leaving a column fills and recalculates the line (DBGridColExit); entering one steps past
    // the article name (DBGridColEnter).
    connect(Grid, &RegelGrid::kolomVerlaten, this, ui::guarded(this, [this](int kolom) { DBGridColExit(kolom); }));
    connect(Grid, &RegelGrid::kolomBetreden, this, ui::guarded(this, [this](int kolom) { DBGridColEnter(kolom); }));
    connect(Grid, &RegelGrid::verlaten, this, ui::guarded(this, [this] { gridVerlaten(); }));
    // A new line puts the grid on its article column once its row shows.
    connect(Grid->datasetModel(), &ui::DatasetModel::currentMoved, this, ui::guarded(this, [this](int) {
                // Waits until the lines are in Insert, the state of the new line; the flag is
                // cleared first, so later moves leave the column alone.
                if (!m_naarArtikelkolom || m_invoer->regels().state() != db::Dataset::State::Insert)
                    return;
                m_naarArtikelkolom = false;
                Grid->gaNaarKolom(Grid->kolomVan(Artikelnummer));
            }));
    // Nothing is open yet: Open and the two edits are enabled, Nieuw too unless only viewing, and
    // Sluit and printing are off.
    zetKnoppen(false);
}

// Sets the columns, binds the grid to the entry's lines and hangs the line menu on the column
// kolomVan finds for Regelnummer and the article menu on the article column.
void TTbsInvoerBasis::zetKolommen(const std::vector<ui::GridColumn> &kolommen)
{
    Grid->setColumns(kolommen);
    Grid->setDataSource(&m_invoer->regelBron());
    Grid->zetPopup(Grid->kolomVan(QStringLiteral("Regelnummer")), PopupMenuDBGrid);
    Grid->zetPopup(Grid->kolomVan(Artikelnummer), PopupMenuArtikel);
}

// ---- The five operations

void TTbsInvoerBasis::Nieuw()
{
    // Each operation runs only while its speed button is enabled, so a menu or key cannot start
    // what zetKnoppen has turned off.
    if (SpdNieuw->isEnabled())
        SpdNieuwClick();
}

void TTbsInvoerBasis::Open()
{
    if (SpdOpen->isEnabled())
        SpdOpenClick();
}

void TTbsInvoerBasis::Sluit()
{
    if (SpdSluit->isEnabled())
        SpdSluitClick();
}

void TTbsInvoerBasis::Print()
{
    if (SpdPrint->isEnabled())
        SpdPrintClick();
}

void TTbsInvoerBasis::PrintDirect()
{
    if (SpdPrintDirect->isEnabled())
        SpdPrintDirectClick();
}

void TTbsInvoerBasis::SpdNieuwClick()
{
    if (AlleenBekijken())
        return;   // a viewer makes no documents
    const QString tekst = RzButtonEditDebiteur->text();
    // A typed debtor is taken first, unless the edit is empty or read-only. Example: typing 123
    // when toonDebiteur finds no debtor 123 empties the edit; if HuidigeDebiteur is then 0,
    // "Debiteur 123 niet aanwezig" is shown and no document is made. A text of 0 skips that check.
    if (!tekst.isEmpty() && !RzButtonEditDebiteur->isReadOnly()) {
        const int getypt = TekstNaarGetal(tekst);
        ToonDebiteur(getypt);
        if (getypt > 0 && HuidigeDebiteur() == 0) {
            ToonInformatie(QStringLiteral("Debiteur %1 niet aanwezig").arg(getypt));
            return;
        }
    }
    bool gemaakt = false;
    try {
        // nieuw gives false when no document was made; the number edit then keeps its text.
        gemaakt = m_invoer->nieuw();
    } catch (...) {
        // The new document is gone again (its number given back).
        RzButtonEditNummer->setText(QStringLiteral("0"));
        // Rethrown after resetting the edit, so the error still leaves this method.
        throw;
    }
    if (gemaakt)
        RzButtonEditNummer->setText(QString::number(HuidigDocument()));
}

void TTbsInvoerBasis::SpdOpenClick()
{
    const QString tekst = RzButtonEditDebiteur->text();
    if (!tekst.isEmpty() && !RzButtonEditDebiteur->isReadOnly())
        ToonDebiteur(TekstNaarGetal(tekst));
    // The number edit is read whatever the debtor turned out to be; open decides what a number of
    // 0 or an unknown number does.
    m_invoer->open(TekstNaarGetal(RzButtonEditNummer->text()));
}

void TTbsInvoerBasis::SpdSluitClick()
{
    SluitInvoer();
}

void TTbsInvoerBasis::SpdPrintClick()
{
    printOfDirect(false);
}

void TTbsInvoerBasis::SpdPrintDirectClick()
{
    printOfDirect(true);
}

void TTbsInvoerBasis::printOfDirect(bool direct)
{
    if (AlleenBekijken()) {
        // A viewer prints what it shows, without closing anything.
        if (RechtToegestaan(m_instelling.printRecht) && m_invoer->isOpen())
            printDocument(direct);
        return;
    }
    if (m_invoer->isOpen() && !SluitInvoer())
        return;   // nothing is printed while the entry cannot be closed
    // A number of 0 or less, an unknown debtor or a missing document prints nothing; after
    // printing, SpdOpenClick opens the document again from the two edits.
    const qint64 nummer = HuidigDocument();
    if (nummer > 0 && m_invoer->toonDebiteur(HuidigeDebiteur()) && m_invoer->documentAanwezig(nummer)) {
        printDocument(direct);
        SpdOpenClick();
    }
}

// ---- Debtor and number

void TTbsInvoerBasis::ToonDebiteur(int Debiteur)
{
    const bool gevonden = m_invoer->toonDebiteur(Debiteur);
    // A debtor that is not found empties both the number and the name, so the edit never keeps a
    // number the entry did not take.
    RzButtonEditDebiteur->setText(gevonden ? QString::number(Debiteur) : QString());
    EditDebiteurnaam->setText(gevonden ? m_invoer->debiteurNaamregel() : QString());
}

void TTbsInvoerBasis::kiesDebiteur(Selectie soort, const QString &zoekTekst)
{
    // Nothing is chosen while the edit is disabled, which zetKnoppen does while a document is
    // open, or read-only.
    if (!RzButtonEditDebiteur->isEnabled() || RzButtonEditDebiteur->isReadOnly())
        return;
    if (const auto sleutel = TFrmSelectie::Kies(soort, this, zoekTekst))
        ToonDebiteur(sleutel->toInt());
}

void TTbsInvoerBasis::kiesNummer(Selectie soort)
{
    // Needs DataQueryOpzoeken and the query that selectieInstelling names for this kind; without
    // either nothing happens.
    if (!RzButtonEditNummer->isEnabled() || RzButtonEditNummer->isReadOnly() || !DataQueryOpzoeken)
        return;
    db::Query *query = DataQueryOpzoeken->query(selectieInstelling(soort).query);
    if (!query)
        return;
    // The per-debtor choice needs a debtor above 0 and limits the query to it before the dialog
    // opens.
    if (soort == m_instelling.selectiePerDebiteur) {
        if (HuidigeDebiteur() <= 0)
            return;
        DataQueryOpzoeken->OpenVoorDebiteur(*query, HuidigeDebiteur());
    }
    const auto sleutel = TFrmSelectie::Kies(soort, this);
    if (!sleutel)
        return;
    RzButtonEditNummer->setText(sleutel->toString());
    // Choosing by number also shows the debtor, read from the Debiteurennummer field of the lookup
    // query.
    if (soort == m_instelling.selectieNummer)
        ToonDebiteur(static_cast<int>(query->fieldByName(QStringLiteral("Debiteurennummer")).asInteger()));
}

bool TTbsInvoerBasis::toetsInDebiteur(QKeyEvent *event)
{
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F4 && mods == Qt::NoModifier) {
        ui::guarded(this, [this] { kiesDebiteur(Selectie::DebNummer, {}); })();
        return true;
    }
    // F5 is taken with any modifier, F4 only without one.
    if (event->key() == Qt::Key_F5) {
        ui::guarded(this, [this] { kiesDebiteur(Selectie::DebNaam, {}); })();
        return true;
    }
    // A letter opens the dialog by name with that letter.
    const QString tekst = event->text();
    // Letters are not taken while the edit is read-only, so they fall through to it.
    if (tekst.size() == 1 && tekst.front() >= QLatin1Char('A') && tekst.front() <= QLatin1Char('z')
        && !RzButtonEditDebiteur->isReadOnly()) {
        ui::guarded(this, [this, tekst] { kiesDebiteur(Selectie::DebNaam, tekst); })();
        return true;
    }
    return false;
}

bool TTbsInvoerBasis::toetsInNummer(QKeyEvent *event)
{
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F4 && mods == Qt::NoModifier) {
        ui::guarded(this, [this] { kiesNummer(m_instelling.selectieNummer); })();
        return true;
    }
    if (event->key() == Qt::Key_F5) {
        ui::guarded(this, [this] { kiesNummer(m_instelling.selectiePerDebiteur); })();
        return true;
    }
    return false;
}

// ---- Opening and closing the entry

void TTbsInvoerBasis::zetKnoppen(bool open)
{
    // Sluit needs an open document and is off in view-only mode; Open and both edits are on
    // exactly when nothing is open; Nieuw also needs editing mode; printing needs an open document
    // and, when only viewing, the print right as well.
    SpdSluit->setEnabled(open && !AlleenBekijken());
    for (QWidget *w : {static_cast<QWidget *>(SpdOpen), static_cast<QWidget *>(RzButtonEditDebiteur),
                       static_cast<QWidget *>(RzButtonEditNummer)})
        w->setEnabled(!open);
    SpdNieuw->setEnabled(!open && !AlleenBekijken());
    const bool print = open && (!AlleenBekijken() || RechtToegestaan(m_instelling.printRecht));
    SpdPrint->setEnabled(print);
    SpdPrintDirect->setEnabled(print);
}

void TTbsInvoerBasis::toonInvoer()
{
    // Read-only is asked once and applied to the header fields, the date, the grid and all four
    // menu items, so they agree.
    const bool alleenLezen = m_invoer->isAlleenLezen();
    zetKnoppen(true);
    for (QWidget *w : kopVelden())
        ZetInvoerbaar(w, !alleenLezen);
    ZetInvoerbaar(JvDBDateEditDatum, !alleenLezen);
    Grid->setReadOnly(alleenLezen);
    for (QAction *a : {PopupMenuDBGrid_RegelErtussen, PopupMenuDBGrid_RegelVerwijderen,
                       PopupMenuArtikel_OpzoekenNummer, PopupMenuArtikel_OpzoekenNaam})
        a->setEnabled(!alleenLezen);
    LabelStatusTekst->setText(statusTekst(m_invoer->status()));
    // Runs after the read-only state has been applied and before the panels are shown.
    bijStartInvoer();
    PageControlOnder->setCurrentIndex(0);
    GroupBoxDatum->show();
    PanelMidden->show();
    PanelOnder->show();
    VorigeKolom.clear();
    // A view-only tab does not report an open entry.
    if (!AlleenBekijken())
        emit invoerOpenGewijzigd(true);
    // Only a concept, status 0, that may be edited puts the focus in its grid.
    if (m_invoer->status() == 0 && !alleenLezen)
        Grid->setFocus(Qt::OtherFocusReason);
}

void TTbsInvoerBasis::verbergInvoer()
{
    // Focus is checked before hiding, because hiding the panels moves it; only when it was inside
    // this form does it return to the debtor edit.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    GroupBoxDatum->hide();
    PanelMidden->hide();
    PanelOnder->hide();
    zetKnoppen(false);
    emit invoerOpenGewijzigd(false);
    if (hadFocus && !AlleenBekijken())
        RzButtonEditDebiteur->setFocus(Qt::OtherFocusReason);
}

bool TTbsInvoerBasis::SluitInvoer()
{
    // True when nothing is open or the entry closed; false keeps the entry open.
    if (!m_invoer->isOpen())
        return true;
    try {
        // What was typed in a cell counts (text that cannot be taken keeps
        // the entry open), and so does leaving its column.
        if (!Grid->legCelVast())
            return false;
        // A line still being edited gets the same work as leaving its column: article fill, steps
        // for Aantal and the line calculation.
        if (m_invoer->regels().isEditing() && Grid->currentIndex().isValid())
            DBGridColExit(Grid->currentIndex().column());
    } catch (const db::Abort &) {
        // db::Abort from these steps is turned into false here, so closing is refused quietly.
        return false;
    }
    return m_invoer->sluit();
}

void TTbsInvoerBasis::closeEvent(QCloseEvent *event)
{
    // FormClose: an open entry is closed as by Sluit; when it refuses (or
    // fails), the form stays with the entry open.
    if (SpdSluit->isEnabled()) {
        bool gesloten = false;
        ui::guarded(this, [this, &gesloten] { gesloten = SluitInvoer(); })();
        if (!gesloten) {
            event->ignore();
            return;
        }
    }
    // Closes the second debtor table only when the constructor opened it.
    if (m_kdebGeopend) {
        if (TStandQrp *qrp = StandQrp())
            qrp->TableKDeb->close();
        m_kdebGeopend = false;
    }
    // Sent even when nothing was open, so listeners always see the tab leave with no entry open.
    emit invoerOpenGewijzigd(false);
    TTabSheetForm::closeEvent(event);
}

void TTbsInvoerBasis::showEvent(QShowEvent *event)
{
    TTabSheetForm::showEvent(event);
    // On show, the debtor edit gets the focus when it is enabled and editing is allowed.
    if (!AlleenBekijken() && !RzButtonEditDebiteur->hasFocus() && RzButtonEditDebiteur->isEnabled())
        RzButtonEditDebiteur->setFocus(Qt::OtherFocusReason);
}

bool TTbsInvoerBasis::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the debtor edit for another control shows the debtor typed.
    // An operation hands the edit over to the window itself first
    // (ui::handOverFocusedEdit): Nieuw and Open take the typed debtor
    // themselves and say when it is unknown, so that leaving does nothing.
    if (watched == RzButtonEditDebiteur && event->type() == QEvent::FocusOut && !RzButtonEditDebiteur->isReadOnly()
        && RzButtonEditDebiteur->isEnabled() && QApplication::focusWidget() != window())
        ui::guarded(this, [this] { ToonDebiteur(TekstNaarGetal(RzButtonEditDebiteur->text())); })();
    return TTabSheetForm::eventFilter(watched, event);
}

// ---- The grid

bool TTbsInvoerBasis::gridBewerkbaar() const
{
    // Editable needs an open document that is not read-only in the data, and a grid that is not
    // set read-only.
    return m_invoer->isOpen() && !m_invoer->isAlleenLezen() && !Grid->isReadOnly();
}

void TTbsInvoerBasis::DBGridColExit(int kolom)
{
    const QString veld = Grid->veld(kolom);
    if (veld == Artikelnummer && m_invoer->regels().isEditing()) {
        // Only while the line is being edited is it filled from the article; a positive count
        // means extra lines, so the model reloads and the cursor goes to Omschrijving of the
        // article line.
        if (m_invoer->vulRegelUitArtikel() > 0) {
            // Free-text lines were added after the article line, which is current.
            Grid->datasetModel()->reload();
            Grid->gaNaarKolom(Grid->kolomVan(QStringLiteral("Omschrijving")));
        }
    }
    if (veld == QLatin1String("Aantal"))
        m_invoer->pasStaffelsToe();
    m_invoer->berekenRegel();
    // The field just left, which DBGridColEnter needs to choose its direction.
    VorigeKolom = veld;
}

void TTbsInvoerBasis::DBGridColEnter(int kolom)
{
    // Past the read-only article name, as if Tab was pressed; coming back
    // from the column Tab leads to, past it as Shift+Tab goes.
    if (Grid->veld(kolom) != m_instelling.artikelnaamVeld || VorigeKolom.isEmpty())
        return;
    if (VorigeKolom == Artikelnummer)
        Grid->gaNaarVolgendeCel();
    else if (Grid->kolomVan(VorigeKolom) == Grid->kolomNa(kolom))
        Grid->gaNaarVorigeCel();
}

bool TTbsInvoerBasis::gridToets(QKeyEvent *event)
{
    if (!gridBewerkbaar())
        return false;
    // The document kind sees each key first in toetsInGrid; F5, Ctrl+Del, F4 and Shift+F4 on the
    // article column, and plain Down follow only when it did not take the key.
    if (toetsInGrid(event))
        return true;
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int toets = event->key();
    bool behandeld = true;
    ui::guarded(this, [&] {
        if (toets == Qt::Key_F5) {
            PopupMenuDBGrid_RegelErtussenClick();
        } else if (toets == Qt::Key_Delete && mods == Qt::ControlModifier) {
            PopupMenuDBGrid_RegelVerwijderenClick();
        } else if (toets == Qt::Key_F4 && mods == Qt::NoModifier && Grid->huidigVeld() == Artikelnummer) {
            PopupMenuArtikel_OpzoekenNummerClick();
        } else if (toets == Qt::Key_F4 && mods == Qt::ShiftModifier && Grid->huidigVeld() == Artikelnummer) {
            PopupMenuArtikel_OpzoekenNaamClick();
        } else if (toets == Qt::Key_Down && mods == Qt::NoModifier) {
            behandeld = regelOmlaag();
        } else {
            behandeld = false;
        }
    })();
    // False lets the grid handle the key itself; for Down that is a plain move to the next row.
    return behandeld;
}

// Down: a new line leaves its column before the grid moves; on the last
// line a new line begins (volgendeRegel). False when the grid is to move
// down itself.
bool TTbsInvoerBasis::regelOmlaag()
{
    if (!Grid->legCelVast())
        return true;   // what was typed cannot be taken: the cell stays
    if (m_invoer->isNieuweRegel())
        Grid->gaNaarKolom(0);
    const int rij = Grid->datasetModel()->currentRow();
    // Example: with 5 rows and the cursor on row 2 the result is false and the grid moves down
    // itself; on row 4, the last, or with no current row, volgendeRegel runs.
    if (rij >= 0 && rij != Grid->model()->rowCount() - 1)
        return false;
    volgendeRegel();
    return true;
}

// Down on the last line: it is saved and a new line begins; a new line that
// nothing was typed in is dropped instead.
void TTbsInvoerBasis::volgendeRegel()
{
    db::Query &regels = m_invoer->regels();
    if (!Grid->legCelVast())
        return;
    // An untouched new line is cancelled rather than saved, so Down on it never adds a second
    // empty line.
    if (regels.state() == db::Dataset::State::Insert && m_invoer->regelOnveranderd()) {
        regels.cancel();
        return;
    }
    // A line still in edit is first brought back to browse mode, so append starts from a saved
    // line.
    regels.checkBrowseMode();
    regels.append();
}

bool TTbsInvoerBasis::gridDubbelKlik(int kolom)
{
    if (!gridBewerkbaar())
        return false;
    // The document kind sees the double click first; otherwise only the article column opens the
    // lookup by number.
    if (dubbelKlikInGrid(kolom))
        return true;
    if (Grid->veld(kolom) != Artikelnummer)
        return false;
    ui::guarded(this, [this] { PopupMenuArtikel_OpzoekenNummerClick(); })();
    return true;
}

void TTbsInvoerBasis::gridVerlaten()
{
    // Only a new, untouched line of an open entry is dropped; a changed line stays for its own
    // save.
    if (m_invoer->isOpen() && m_invoer->isNieuweRegel() && m_invoer->regelOnveranderd())
        m_invoer->regels().cancel();
}

void TTbsInvoerBasis::artikelOpzoeken(Selectie soort)
{
    // Only the article column of an editable grid looks up, and what was typed in the cell must be
    // taken first.
    if (!gridBewerkbaar() || Grid->huidigVeld() != Artikelnummer || !Grid->legCelVast())
        return;
    const auto sleutel = TFrmSelectie::Kies(soort, this);
    if (!sleutel)
        return;
    db::Query &regels = m_invoer->regels();
    // The line is put into edit when it is not already, so the chosen number can be written; the
    // article fill follows when the column is left.
    if (!regels.isEditing())
        regels.edit();
    regels.fieldByName(Artikelnummer).setAsString(sleutel->toString());
}

void TTbsInvoerBasis::PopupMenuArtikel_OpzoekenNummerClick()
{
    artikelOpzoeken(Selectie::ArtNummer);
}

void TTbsInvoerBasis::PopupMenuArtikel_OpzoekenNaamClick()
{
    artikelOpzoeken(Selectie::ArtNaam);
}

void TTbsInvoerBasis::PopupMenuDBGrid_RegelErtussenClick()
{
    // A new line is inserted only in an editable grid whose typed cell could be taken.
    if (!gridBewerkbaar() || !Grid->legCelVast())
        return;
    RegelInvoegen();
}

void TTbsInvoerBasis::PopupMenuDBGrid_RegelVerwijderenClick()
{
    if (!gridBewerkbaar())
        return;
    Grid->sluitCel();   // what was typed goes with the line
    m_invoer->verwijderRegel();
}

void TTbsInvoerBasis::RegelInvoegen()
{
    // Inserting and renumbering are left to the Documentinvoer; these two methods only pass the
    // call on.
    m_invoer->regelInvoegen();
}

void TTbsInvoerBasis::HernummerRegels()
{
    m_invoer->hernummerRegels();
}

} // namespace orv
