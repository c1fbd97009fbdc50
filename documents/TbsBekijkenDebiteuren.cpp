/*
 * Builds the debtor viewer: an upper panel to pick one debtor, a middle grid of that debtor's
 * invoices and a lower row of three totals, all fed by a Debiteurfacturen object that owns the
 * query and closes it. SpdStartenClick is the one path that fills the screen: it hides both lower
 * panels, closes the data, checks the typed debtor, looks up its name, opens the invoices and
 * shows their totals. Choosing a debtor by button, F4, F5 or a typed letter writes the chosen key
 * into the edit and runs that same path. A double click hands the current invoice number, with the
 * debtor the list was opened for, to BekijkFactuur.
 */
#include "documents/TbsBekijkenDebiteuren.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/FormOpbouw.h"
#include "common/Meldingen.h"
#include "common/ZetInvoerbaar.h"
#include "documents/Debiteurfacturen.h"
#include "documents/DocumentBekijken.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

namespace {

// The part after the semicolon is the form for negative totals, which show in parentheses.
const QString Totaalformaat = QStringLiteral(",0.00;(,0.00)");

// Makes one of the three total fields: read-only, right-aligned, with the tooltip background as
// its base so it stands apart from entry fields, and starting with a default Money formatted as a
// total until a list is built.
ui::NumEdit *totaalEdit(const QString &naam, QWidget *ouder)
{
    auto *edit = new ui::NumEdit(ouder);
    edit->setObjectName(naam);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    QPalette palet = edit->palette();
    palet.setColor(QPalette::Base, QApplication::palette(edit).color(QPalette::ToolTipBase));
    edit->setPalette(palet);
    // The read-only colour gets the same base, so the field keeps the tooltip colour while
    // read-only.
    edit->setReadOnlyColor(palet.color(QPalette::Base));
    edit->setText(fmt::formatMoney(Totaalformaat, Money()));
    return edit;
}

} // namespace

// m_gegevens is made in the initializer list because the body takes QueryFacturen from it straight
// away.
TTbsBekijkenDebiteuren::TTbsBekijkenDebiteuren(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTabSheetForm(parent), m_gegevens(new Debiteurfacturen(standJet, standFac, this))
{
    setObjectName(QStringLiteral("TbsBekijkenDebiteuren"));
    QueryFacturen = m_gegevens->QueryFacturen;
    DataSourceFacturen = new db::DataSource(QueryFacturen, this);
    DataSourceFacturen->setObjectName(QStringLiteral("DataSourceFacturen"));
    // Auto edit is off and the grid below is read-only as well, so the list is only ever a view.
    DataSourceFacturen->setAutoEdit(false);

    // ---- Upper panel: the debtor and the button.
    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    // Two buttons: index 0 searches by number, index 1 by name; the buttonClicked handler and the
    // F4 and F5 keys use the same indices.
    RzButtonEditDebiteur = new ui::ButtonEdit(PanelBoven, 2);
    RzButtonEditDebiteur->setObjectName(QStringLiteral("RzButtonEditDebiteur"));
    RzButtonEditDebiteur->setText(QStringLiteral("0"));
    // The debtor edit starts at "0" and takes at most six characters.
    RzButtonEditDebiteur->setMaxLength(6);
    RzButtonEditDebiteur->setMaximumWidth(120);
    RzButtonEditDebiteur->button(0)->setToolTip(QStringLiteral("Zoek op nummer (F4)"));
    RzButtonEditDebiteur->button(1)->setToolTip(QStringLiteral("Zoek op naam (F5)"));
    LabelDebiteur = new QLabel(QStringLiteral("Debite&ur:"), PanelBoven);
    LabelDebiteur->setObjectName(QStringLiteral("LabelDebiteur"));
    // As buddy, the edit gets the focus through the mnemonic in "Debite&ur:".
    LabelDebiteur->setBuddy(RzButtonEditDebiteur);
    EditDebiteurnaam = new QLineEdit(PanelBoven);
    EditDebiteurnaam->setObjectName(QStringLiteral("EditDebiteurnaam"));
    // The name field is display only: it takes no focus, and only this form's handlers set or
    // clear it.
    EditDebiteurnaam->setFocusPolicy(Qt::NoFocus);
    ZetInvoerbaar(EditDebiteurnaam, false);
    SpdStarten = new QToolButton(PanelBoven);
    SpdStarten->setObjectName(QStringLiteral("SpdStarten"));
    SpdStarten->setText(QStringLiteral("&Opbouwen overzicht"));
    SpdStarten->setToolTip(QStringLiteral("Opbouwen overzicht"));
    SpdStarten->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpdStarten->setAutoRaise(true);
    auto *boven = new QHBoxLayout(PanelBoven);
    boven->addWidget(LabelDebiteur);
    boven->addWidget(RzButtonEditDebiteur);
    boven->addWidget(EditDebiteurnaam, 1);
    boven->addWidget(SpdStarten);

    // ---- Middle panel: the invoices.
    PanelMidden = new QFrame(this);
    PanelMidden->setObjectName(QStringLiteral("PanelMidden"));
    DBGridFacturen = new ui::DBGrid(PanelMidden);
    DBGridFacturen->setObjectName(QStringLiteral("DBGridFacturen"));
    DBGridFacturen->setReadOnly(true);
    DBGridFacturen->setColumns({{.field = QStringLiteral("Factuur")},
                                {.field = QStringLiteral("Datum")},
                                {.field = QStringLiteral("lookupValutaTekst"), .title = QStringLiteral("Valuta")},
                                {.field = QStringLiteral("ValutaFactuurbedrag"), .title = QStringLiteral("Factuurbedrag")},
                                {.field = QStringLiteral("calcBedrag"), .title = QStringLiteral("Factuurbedrag Helvora")},
                                {.field = QStringLiteral("calcBetaald"), .title = QStringLiteral("Betaald")},
                                {.field = QStringLiteral("calcSaldo"), .title = QStringLiteral("Saldo")},
                                {.field = QStringLiteral("calcStatus"), .title = QStringLiteral("Status")}});
    DBGridFacturen->setDataSource(DataSourceFacturen);
    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(0, 0, 0, 0);
    midden->addWidget(DBGridFacturen);
    // The grid and the totals stay hidden until SpdStartenClick has opened a list.
    PanelMidden->hide();

    // ---- Lower panel: the totals.
    PanelOnder = new QFrame(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    LabelTotaal = new QLabel(QStringLiteral("Totaal:"), PanelOnder);
    LabelTotaal->setObjectName(QStringLiteral("LabelTotaal"));
    RzNumericEditTotaalBedrag = totaalEdit(QStringLiteral("RzNumericEditTotaalBedrag"), PanelOnder);
    RzNumericEditTotaalBetaald = totaalEdit(QStringLiteral("RzNumericEditTotaalBetaald"), PanelOnder);
    RzNumericEditTotaalSaldo = totaalEdit(QStringLiteral("RzNumericEditTotaalSaldo"), PanelOnder);
    auto *onder = new QHBoxLayout(PanelOnder);
    onder->addStretch(1);
    onder->addWidget(LabelTotaal);
    for (QWidget *w : {RzNumericEditTotaalBedrag, RzNumericEditTotaalBetaald, RzNumericEditTotaalSaldo})
        onder->addWidget(w);
    onder->addStretch(1);
    PanelOnder->hide();

    formopbouw::stapelPanelen(this, {PanelBoven, PanelMidden, PanelOnder}, PanelMidden);

    // ---- What the controls do.
    connect(SpdStarten, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdStartenClick(); }));
    // Index 0 is the search by number and any other index the search by name; both go through
    // kiesDebiteur, which rebuilds the list when a debtor is chosen.
    connect(RzButtonEditDebiteur, &ui::ButtonEdit::buttonClicked, this, ui::guarded(this, [this](int knop) {
                if (knop == 0)
                    RzButtonEditDebiteurButtonClick();
                else
                    RzButtonEditDebiteurAltBtnClick();
            }));
    // A true result from the hook means the key was handled here and does not reach the edit's
    // text.
    RzButtonEditDebiteur->setKeyHook([this](QKeyEvent *e) { return RzButtonEditDebiteurKeyPress(e); });
    connect(DBGridFacturen, &QAbstractItemView::doubleClicked, this,
            ui::guarded(this, [this] { DBGridFacturenDblClick(); }));
}

TTbsBekijkenDebiteuren::~TTbsBekijkenDebiteuren()
{
    // Closing here as well as in closeEvent covers a form that is destroyed without a close event;
    // sluit can therefore run twice and must be harmless on closed data.
    m_gegevens->sluit();
}

void TTbsBekijkenDebiteuren::closeEvent(QCloseEvent *event)
{
    m_gegevens->sluit();
    TTabSheetForm::closeEvent(event);
}

void TTbsBekijkenDebiteuren::SpdStartenClick()
{
    // Both panels are hidden and the old list closed first, so every early return below leaves an
    // empty screen rather than the previous debtor's invoices.
    PanelMidden->hide();
    PanelOnder->hide();
    m_gegevens->sluit();
    bool getal = false;
    // Example: " 42 " trims to 42 and is taken; "4a" and an empty text both fail toInt and give
    // the message.
    const int debiteur = RzButtonEditDebiteur->text().trimmed().toInt(&getal);
    if (!getal) {
        EditDebiteurnaam->clear();
        ToonInformatie(QStringLiteral("Vul bij debiteur een geheel getal in"));
        return;
    }
    // No value means the debtor does not exist; the name is cleared and nothing further is shown,
    // without a message.
    const std::optional<QString> naam = m_gegevens->debiteurNaam(debiteur);
    if (!naam) {
        EditDebiteurnaam->clear();
        return;   // an unknown debtor shows nothing
    }
    EditDebiteurnaam->setText(*naam);
    // open returns the totals of the invoices it opened; with Totaalformaat a balance of -12.50
    // shows as (12.50).
    const Debiteurtotalen totalen = m_gegevens->open(debiteur);
    RzNumericEditTotaalBedrag->setText(fmt::formatMoney(Totaalformaat, totalen.bedrag));
    RzNumericEditTotaalBetaald->setText(fmt::formatMoney(Totaalformaat, totalen.betaald));
    RzNumericEditTotaalSaldo->setText(fmt::formatMoney(Totaalformaat, totalen.saldo));
    PanelMidden->show();
    PanelOnder->show();
}

// ---- Choosing the debtor: a choice rebuilds the list at once.

void TTbsBekijkenDebiteuren::kiesDebiteur(Selectie soort, const QString &zoekTekst)
{
    // Kies gives an empty optional when the dialog is cancelled; then the edit and the list stay
    // as they were.
    if (const auto sleutel = TFrmSelectie::Kies(soort, this, zoekTekst)) {
        RzButtonEditDebiteur->setText(sleutel->toString());
        SpdStartenClick();
    }
}

void TTbsBekijkenDebiteuren::RzButtonEditDebiteurButtonClick()
{
    // The name is cleared before the dialog opens; it comes back only when a choice rebuilds the
    // list.
    EditDebiteurnaam->clear();
    kiesDebiteur(Selectie::DebNummer, {});
}

void TTbsBekijkenDebiteuren::RzButtonEditDebiteurAltBtnClick()
{
    EditDebiteurnaam->clear();
    kiesDebiteur(Selectie::DebNaam, {});
}

bool TTbsBekijkenDebiteuren::RzButtonEditDebiteurKeyPress(QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt are compared, so F4 with the keypad or Meta modifier still counts
    // as plain F4.
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F4 && mods == Qt::NoModifier) {
        // F4 and F5 press the buttons as a mouse click would, so keys and buttons take one path.
        RzButtonEditDebiteur->clickButton(0);
        return true;
    }
    if (event->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        RzButtonEditDebiteur->clickButton(1);
        return true;
    }
    // A letter opens the choice by name with that letter already typed.
    const QString tekst = event->text();
    // A single character from 'A' to 'z', such as "k", opens the choice by name with "k" as search
    // text; digits lie below 'A' and fall through, so a number can still be typed.
    if (tekst.size() == 1 && tekst.front() >= QLatin1Char('A') && tekst.front() <= QLatin1Char('z')) {
        // Guarded here itself, because the key hook does not run through the guarded connections.
        ui::guarded(this, [this, tekst] { kiesDebiteur(Selectie::DebNaam, tekst); })();
        return true;
    }
    return false;
}

// ---- Opening an invoice

void TTbsBekijkenDebiteuren::DBGridFacturenDblClick()
{
    // Without an open list or with no rows there is no current invoice to read.
    if (!QueryFacturen->isActive() || QueryFacturen->isEmpty())
        return;
    // A row with invoice number 0 opens nothing.
    if (QueryFacturen->fieldByName(QStringLiteral("Factuur")).asInteger() != 0)
        OpenFactuur();
}

void TTbsBekijkenDebiteuren::OpenFactuur()
{
    // The debtor the list was built for, whatever the edit shows now.
    BekijkFactuur(this, m_gegevens->debiteur(), QueryFacturen->fieldByName(QStringLiteral("Factuur")).asInteger());
}

} // namespace orv
