/*
 * Turns the shared entry screen into the invoice tab over a Factuurinvoer: it adds the
 * exchange-rate edit, four pages below the grid (totals, processing and route, the customer's
 * order, reverse-charge VAT), popups on the grid's Order and Datum columns, and the invoice print
 * call. The constructor builds in a fixed order: the pages before the VAT labels and the popups
 * before the grid columns, because each later step uses widgets the earlier one creates. Each time
 * an entry opens, bijStartInvoer refreshes the columns, the lists and what may be typed. An event
 * filter on the cost and VAT amount edits hands each focus-out to the entry's processing routines.
 */
#include "documents/TbsMutatiesFacturen.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/TamNumDBEdit.h"
#include "common/ZetInvoerbaar.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "documents/Factuurinvoer.h"
#include "documents/Factuurprinten.h"
#include "documents/Invoervelden.h"
#include "documents/RegelGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

using namespace invoervelden;

namespace {

// Field names of the grid columns that this tab's F4, double click and popups act on; they are
// compared with the grid's current field.
const QString OrderVeld = QStringLiteral("Order");
const QString DatumVeld = QStringLiteral("Datum");

// Throws db::DatabaseError when StandJet or StandFac is missing, so the form cannot be built
// without an open administration.
std::unique_ptr<Documentinvoer> maakFactuurinvoer()
{
    TStandJet *jet = StandJet();
    TStandFac *fac = StandFac();
    if (!jet || !fac)
        throw db::DatabaseError(QStringLiteral("Er is geen administratie geopend"));
    auto invoer = std::make_unique<Factuurinvoer>(*jet, *fac);
    // The name of the invoice debtor, read through the second debtor cursor.
    if (TStandQrp *qrp = StandQrp()) {
        // The existing definitions are kept and the lookup is appended: Factuurdebiteur is matched
        // against Nummer in TableKDeb and yields that row's Naam.
        std::vector<db::FieldDef> velden = invoer->QueryEenFactuur->fieldDefs();
        velden.push_back({.name = QStringLiteral("lookupFactuurDebiteur"), .kind = db::FieldKind::Text, .size = 50,
                          .readOnly = true, .keyFields = QStringLiteral("Factuurdebiteur"),
                          .lookupDataset = qrp->TableKDeb, .lookupKeyFields = QStringLiteral("Nummer"),
                          .lookupResultField = QStringLiteral("Naam")});
        invoer->QueryEenFactuur->setFieldDefs(std::move(velden));
    }
    return invoer;
}

// The names, hints and selections that make the shared base behave as the invoice tab.
TTbsInvoerBasis::Instelling factuurInstelling()
{
    TTbsInvoerBasis::Instelling i;
    i.naam = QStringLiteral("TbsMutatiesFacturen");
    i.groepDebiteur = QStringLiteral("GroupBoxDebiteurFactuur");
    i.nummerLabel = QStringLiteral("Fa&ctuur:");
    i.nummerEdit = QStringLiteral("RzButtonEditFactuur");
    i.hintNummer = QStringLiteral("Zoek op factuurnummer (F4)");
    i.hintPerDebiteur = QStringLiteral("Zoek facturen per debiteur (F5)");
    i.hintKnoppen = {QStringLiteral("Nieuwe factuur (Ctrl+F1)"), QStringLiteral("Factuur inlezen (Ctrl+F2)"),
                     QStringLiteral("Factuur afsluiten (Ctrl+F3)"), QStringLiteral("Printen van factuur (Ctrl+F4)"),
                     QStringLiteral("Printen van factuur direct (Ctrl+F5)")};
    i.selectieNummer = Selectie::FacNummer;
    i.selectiePerDebiteur = Selectie::FacDebiteur;
    i.gridNaam = QStringLiteral("DBGridFactuurregels");
    i.artikelnaamVeld = QStringLiteral("lookupArtikelNaam");
    i.kommaVelden = {"Aantal", "Stukprijs", "Korting", "GewichtBruto", "GewichtNetto"};
    i.printRecht = 15;   // Printen: Facturen
    return i;
}

} // namespace

// The base takes ownership of the entry made by maakFactuurinvoer; the cast below holds because
// that function always returns a Factuurinvoer.
TTbsMutatiesFacturen::TTbsMutatiesFacturen(QWidget *parent)
    : TTbsInvoerBasis(maakFactuurinvoer(), factuurInstelling(), parent)
    , m_factuurinvoer(static_cast<Factuurinvoer *>(&invoer()))
{
    QueryEenFactuur = m_factuurinvoer->QueryEenFactuur;
    QueryFactuurregels = m_factuurinvoer->QueryFactuurregels;
    DataSourceEenFactuur = &m_factuurinvoer->kopBron();
    DataSourceFactuurregels = &m_factuurinvoer->regelBron();
    // Invoice-named aliases of the base's number edit and grid; both point at the same widgets.
    RzButtonEditFactuur = RzButtonEditNummer;
    DBGridFactuurregels = Grid;
    // Order matters: bouwPaginas creates the VAT labels and checkbox that zetBTWLabels sets, and
    // bouwPopups creates the menus that zetGridKolommen attaches.
    bouwKoers();
    bouwPaginas();
    bouwPopups();
    zetGridKolommen();
    koppelKeuzelijsten();
    zetBTWLabels();
}

TTbsMutatiesFacturen::~TTbsMutatiesFacturen() = default;

// "Koers:" below the currency.
void TTbsMutatiesFacturen::bouwKoers()
{
    // The exchange rate is only shown and can never be typed in; it goes in row 3 of the date
    // group, so GroupBoxDatum's layout must be a QGridLayout.
    TamNumDBEditOmrekenfaktor =
        veld<TTamNumDBEdit>(GroupBoxDatum, QStringLiteral("TamNumDBEditOmrekenfaktor"), DataSourceEenFactuur,
                            QStringLiteral("Omrekenfaktor"));
    alleenTonen(TamNumDBEditOmrekenfaktor);
    ZetInvoerbaar(TamNumDBEditOmrekenfaktor, false);
    auto *rooster = static_cast<QGridLayout *>(GroupBoxDatum->layout());
    auto *label = new QLabel(QStringLiteral("Koers:"), GroupBoxDatum);
    label->setObjectName(QStringLiteral("LabelKoers"));
    rooster->addWidget(label, 3, 0);
    rooster->addWidget(TamNumDBEditOmrekenfaktor, 3, 1);
}

// getal makes a numeric edit bound to a header field that may be typed in; toon makes one that is
// only shown and not enterable.
void TTbsMutatiesFacturen::bouwTotalen()
{
    db::DataSource *kop = DataSourceEenFactuur;
    const auto getal = [&](QWidget *ouder, const QString &naam, const QString &dataVeld) {
        return veld<TTamNumDBEdit>(ouder, naam, kop, dataVeld);
    };
    const auto toon = [&](QWidget *ouder, const QString &naam, const QString &dataVeld) {
        TTamNumDBEdit *e = getal(ouder, naam, dataVeld);
        alleenTonen(e);
        ZetInvoerbaar(e, false);
        return e;
    };

    TabSheetTotalen = new QWidget;
    TabSheetTotalen->setObjectName(QStringLiteral("TabSheetTotalen"));

    GroupBoxTotalen = groep(TabSheetTotalen, QStringLiteral("GroupBoxTotalen"), QStringLiteral("Totalen"));
    TamNumDBEditValutaSubtotaal =
        toon(GroupBoxTotalen, QStringLiteral("TamNumDBEditValutaSubtotaal"), QStringLiteral("ValutaSubtotaal"));
    TamNumDBEditValutaBTWTotaal =
        toon(GroupBoxTotalen, QStringLiteral("TamNumDBEditValutaBTWTotaal"), QStringLiteral("calcValutaBTWTotaal"));
    TamNumDBEditValutaFactuurbedrag = toon(GroupBoxTotalen, QStringLiteral("TamNumDBEditValutaFactuurbedrag"),
                                           QStringLiteral("ValutaFactuurbedrag"));
    auto *totalen = new QFormLayout(GroupBoxTotalen);
    rij(totalen, QStringLiteral("Subtotaal:"), TamNumDBEditValutaSubtotaal);
    rij(totalen, QStringLiteral("BTW:"), TamNumDBEditValutaBTWTotaal);
    rij(totalen, QStringLiteral("Factuurbedrag:"), TamNumDBEditValutaFactuurbedrag);

    GroupBoxKosten = groep(TabSheetTotalen, QStringLiteral("GroupBoxKosten"), QStringLiteral("Kosten en korting"));
    TamNumDBEditValutaVrachtkosten =
        getal(GroupBoxKosten, QStringLiteral("TamNumDBEditValutaVrachtkosten"), QStringLiteral("ValutaVrachtkosten"));
    TamNumDBEditValutaOrderkosten =
        getal(GroupBoxKosten, QStringLiteral("TamNumDBEditValutaOrderkosten"), QStringLiteral("ValutaOrderkosten"));
    TamNumDBEditOrderkorting =
        getal(GroupBoxKosten, QStringLiteral("TamNumDBEditOrderkorting"), QStringLiteral("Orderkorting"));
    TamNumDBEditFactuurkortingPercentage = getal(GroupBoxKosten, QStringLiteral("TamNumDBEditFactuurkortingPercentage"),
                                                 QStringLiteral("FactuurkortingPercentage"));
    auto *kosten = new QFormLayout(GroupBoxKosten);
    rij(kosten, QStringLiteral("Vrachtko&sten:"), TamNumDBEditValutaVrachtkosten);
    rij(kosten, QStringLiteral("Orderkoste&n:"), TamNumDBEditValutaOrderkosten);
    rij(kosten, QStringLiteral("Orderkort&ing %:"), TamNumDBEditOrderkorting);
    rij(kosten, QStringLiteral("Factuurkorting %:"), TamNumDBEditFactuurkortingPercentage);
    // Filtered so that leaving either cost field triggers eventFilter, which passes the change to
    // the entry.
    for (QWidget *w : {TamNumDBEditValutaVrachtkosten, TamNumDBEditValutaOrderkosten})
        w->installEventFilter(this);

    // A row per VAT code: percentage, basis and (codes 1 to 5) amount.
    GroupBoxBTW = groep(TabSheetTotalen, QStringLiteral("GroupBoxBTW"), QStringLiteral("BTW"));
    auto *btw = new QGridLayout(GroupBoxBTW);
    // Six rows, codes 0 to 5. LabelPercentageBTW and TamNumDBEditValutaBTWBasis are indexed by
    // code, but code 0 has no amount, so TamNumDBEditValutaBTWBedrag is indexed by code minus one:
    // code 3's amount is element 2.
    for (int kode = 0; kode <= 5; ++kode) {
        // Code 0 keeps this text; zetBTWLabels overwrites only codes 1 to 5.
        auto *label = new QLabel(QStringLiteral("0,00%"), GroupBoxBTW);
        label->setObjectName(QStringLiteral("LabelPercentageBTW%1").arg(kode));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LabelPercentageBTW << label;
        TTamNumDBEdit *basis = toon(GroupBoxBTW, QStringLiteral("TamNumDBEditValutaBTWBasis%1").arg(kode),
                                    QStringLiteral("ValutaBTWBasis%1").arg(kode));
        TamNumDBEditValutaBTWBasis << basis;
        btw->addWidget(label, kode, 0);
        btw->addWidget(basis, kode, 1);
        if (kode == 0)
            continue;
        TTamNumDBEdit *bedrag = getal(GroupBoxBTW, QStringLiteral("TamNumDBEditValutaBTWBedrag%1").arg(kode),
                                      QStringLiteral("ValutaBTWBedrag%1").arg(kode));
        bedrag->setFocusPolicy(Qt::ClickFocus);   // Tab passes them by
        // Leaving any VAT amount runs TamNumDBEditValutaBTWBedrag1Exit through eventFilter.
        bedrag->installEventFilter(this);
        TamNumDBEditValutaBTWBedrag << bedrag;
        btw->addWidget(bedrag, kode, 2);
    }
    CheckBoxBTWHandmatig = new QCheckBox(QStringLiteral("Handmatig"), GroupBoxBTW);
    CheckBoxBTWHandmatig->setObjectName(QStringLiteral("CheckBoxBTWHandmatig"));
    btw->addWidget(CheckBoxBTWHandmatig, 6, 2);
    // Toggling passes the new state straight to the entry.
    connect(CheckBoxBTWHandmatig, &QCheckBox::toggled, this,
            ui::guarded(this, [this](bool aan) { m_factuurinvoer->zetBTWHandmatig(aan); }));

    GroupBoxGewicht = groep(TabSheetTotalen, QStringLiteral("GroupBoxGewicht"), QStringLiteral("Gewicht"));
    TamNumDBEditGewichtBruto =
        toon(GroupBoxGewicht, QStringLiteral("TamNumDBEditGewichtBruto"), QStringLiteral("GewichtBruto"));
    TamNumDBEditGewichtNetto =
        toon(GroupBoxGewicht, QStringLiteral("TamNumDBEditGewichtNetto"), QStringLiteral("GewichtNetto"));
    auto *gewicht = new QFormLayout(GroupBoxGewicht);
    rij(gewicht, QStringLiteral("Bruto gewicht:"), TamNumDBEditGewichtBruto);
    rij(gewicht, QStringLiteral("Netto gewicht:"), TamNumDBEditGewichtNetto);

    GroupBoxFactuurkorting =
        groep(TabSheetTotalen, QStringLiteral("GroupBoxFactuurkorting"), QStringLiteral("Factuurkorting"));
    TamNumDBEditFactuurkortingBasis = toon(GroupBoxFactuurkorting, QStringLiteral("TamNumDBEditFactuurkortingBasis"),
                                           QStringLiteral("FactuurkortingBasis"));
    TamNumDBEditFactuurkortingBedrag = toon(GroupBoxFactuurkorting, QStringLiteral("TamNumDBEditFactuurkortingBedrag"),
                                            QStringLiteral("FactuurkortingBedrag"));
    auto *korting = new QFormLayout(GroupBoxFactuurkorting);
    rij(korting, QStringLiteral("Korting basis:"), TamNumDBEditFactuurkortingBasis);
    rij(korting, QStringLiteral("Korting bedrag:"), TamNumDBEditFactuurkortingBedrag);

    // Totals, costs and VAT sit side by side, with weight and invoice discount stacked in a column
    // at the right.
    auto *pagina = new QHBoxLayout(TabSheetTotalen);
    pagina->addWidget(GroupBoxTotalen);
    pagina->addWidget(GroupBoxKosten);
    pagina->addWidget(GroupBoxBTW);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(GroupBoxGewicht);
    rechts->addWidget(GroupBoxFactuurkorting);
    pagina->addLayout(rechts);
}

// Builds the totals page, then three more, and adds all four as tabs of the base's lower page
// control.
void TTbsMutatiesFacturen::bouwPaginas()
{
    db::DataSource *kop = DataSourceEenFactuur;
    bouwTotalen();

    // "V&erwerking en route"
    TabSheetVerwerking = new QWidget;
    TabSheetVerwerking->setObjectName(QStringLiteral("TabSheetVerwerking"));
    GroupBoxVerwerking = groep(TabSheetVerwerking, QStringLiteral("GroupBoxVerwerking"), QStringLiteral("Verwerking"));
    DBEditFactuurdebiteur = veld<ui::DBEdit>(GroupBoxVerwerking, QStringLiteral("DBEditFactuurdebiteur"), kop,
                                             QStringLiteral("Factuurdebiteur"));
    DBEditFactuurdebiteurNaam = veld<ui::DBEdit>(GroupBoxVerwerking, QStringLiteral("DBEditFactuurdebiteurNaam"), kop,
                                                 QStringLiteral("lookupFactuurDebiteur"));
    // The invoice debtor's number and name are shown only and cannot be typed; the name comes from
    // the lookup field added in maakFactuurinvoer.
    for (ui::DBEdit *e : {DBEditFactuurdebiteur, DBEditFactuurdebiteurNaam}) {
        alleenTonen(e);
        ZetInvoerbaar(e, false);
    }
    JvDBLookupComboGroep = veld<ui::DBLookupComboBox>(GroupBoxVerwerking, QStringLiteral("JvDBLookupComboGroep"), kop,
                                                      QStringLiteral("Groep"));
    auto *verwerking = new QFormLayout(GroupBoxVerwerking);
    auto *factuurdebiteur = new QHBoxLayout;
    factuurdebiteur->addWidget(DBEditFactuurdebiteur);
    factuurdebiteur->addWidget(DBEditFactuurdebiteurNaam, 1);
    verwerking->addRow(QStringLiteral("Factuurdebiteur:"), factuurdebiteur);
    rij(verwerking, QStringLiteral("Groep:"), JvDBLookupComboGroep);

    GroupBoxRoute = groep(TabSheetVerwerking, QStringLiteral("GroupBoxRoute"),
                          QStringLiteral("Route en extra bijlage e-mail factuur"));
    JvDBLookupComboRoute = veld<ui::DBLookupComboBox>(GroupBoxRoute, QStringLiteral("JvDBLookupComboRoute"), kop,
                                                      QStringLiteral("Route"));
    // The attachment path is bound to the header; its button opens a file dialog instead of
    // accepting typed input.
    RzDBButtonEditEmailBijlageFactuur = new ui::DBButtonEdit(GroupBoxRoute);
    RzDBButtonEditEmailBijlageFactuur->setObjectName(QStringLiteral("RzDBButtonEditEmailBijlageFactuur"));
    RzDBButtonEditEmailBijlageFactuur->setDataSource(kop);
    RzDBButtonEditEmailBijlageFactuur->setDataField(QStringLiteral("EmailBijlageFactuur"));
    RzDBButtonEditEmailBijlageFactuur->setMinimumWidth(320);
    connect(RzDBButtonEditEmailBijlageFactuur, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this](int) { RzDBButtonEditEmailBijlageFactuurButtonClick(); }));
    auto *route = new QFormLayout(GroupBoxRoute);
    rij(route, QStringLiteral("Route:"), JvDBLookupComboRoute);
    rij(route, QStringLiteral("E-mailbijlage factuur:"), RzDBButtonEditEmailBijlageFactuur);
    auto *verwerkingPagina = new QHBoxLayout(TabSheetVerwerking);
    verwerkingPagina->addWidget(GroupBoxVerwerking);
    verwerkingPagina->addWidget(GroupBoxRoute);
    verwerkingPagina->addStretch();

    // "O&rder": the customer's own order reference.
    TabSheetOrder = new QWidget;
    TabSheetOrder->setObjectName(QStringLiteral("TabSheetOrder"));
    GroupBoxOrdergegevens = groep(TabSheetOrder, QStringLiteral("GroupBoxOrdergegevens"), QStringLiteral("Ordergegevens"));
    JvDBDateEditExternDatum = veld<ui::DBDateEdit>(GroupBoxOrdergegevens, QStringLiteral("JvDBDateEditExternDatum"),
                                                   kop, QStringLiteral("ExternDatum"));
    DBEditExternNummer = veld<ui::DBEdit>(GroupBoxOrdergegevens, QStringLiteral("DBEditExternNummer"), kop,
                                          QStringLiteral("ExternNummer"));
    DBEditExternOmschrijving = veld<ui::DBEdit>(GroupBoxOrdergegevens, QStringLiteral("DBEditExternOmschrijving"), kop,
                                                QStringLiteral("ExternOmschrijving"));
    auto *gegevens = new QFormLayout(GroupBoxOrdergegevens);
    rij(gegevens, QStringLiteral("Datum:"), JvDBDateEditExternDatum);
    rij(gegevens, QStringLiteral("Nummer:"), DBEditExternNummer);
    rij(gegevens, QStringLiteral("Omschrijving:"), DBEditExternOmschrijving);
    auto *orderPagina = new QHBoxLayout(TabSheetOrder);
    orderPagina->addWidget(GroupBoxOrdergegevens);
    orderPagina->addStretch();

    // "BTW ver&legd": the G-account.
    TabSheetBTWVerlegd = new QWidget;
    TabSheetBTWVerlegd->setObjectName(QStringLiteral("TabSheetBTWVerlegd"));
    GroupBoxGRekening = groep(TabSheetBTWVerlegd, QStringLiteral("GroupBoxGRekening"), QStringLiteral("G-rekening"));
    JvDBComboBoxFactuurkode = veld<ui::DBComboBox>(GroupBoxGRekening, QStringLiteral("JvDBComboBoxFactuurkode"), kop,
                                                   QStringLiteral("Factuurkode"));
    // The two texts store the values 0 and 1 in Factuurkode.
    JvDBComboBoxFactuurkode->setItems({QStringLiteral("0 = Normale BTW-berekening"), QStringLiteral("1 = BTW verlegd")},
                                      {0, 1});
    TamNumDBEditGBasisbedrag =
        veld<TTamNumDBEdit>(GroupBoxGRekening, QStringLiteral("TamNumDBEditGBasisbedrag"), kop, QStringLiteral("GBasisbedrag"));
    TamNumDBEditGPercentage =
        veld<TTamNumDBEdit>(GroupBoxGRekening, QStringLiteral("TamNumDBEditGPercentage"), kop, QStringLiteral("GPercentage"));
    auto *gRekening = new QFormLayout(GroupBoxGRekening);
    rij(gRekening, QStringLiteral("Factuurkode:"), JvDBComboBoxFactuurkode);
    rij(gRekening, QStringLiteral("Basisbedrag:"), TamNumDBEditGBasisbedrag);
    rij(gRekening, QStringLiteral("Percentage:"), TamNumDBEditGPercentage);
    auto *verlegdPagina = new QHBoxLayout(TabSheetBTWVerlegd);
    verlegdPagina->addWidget(GroupBoxGRekening);
    verlegdPagina->addStretch();

    // Tab order and mnemonic letters as they appear in the page control.
    PageControlOnder->addTab(TabSheetTotalen, QStringLiteral("&Totalen"));
    PageControlOnder->addTab(TabSheetVerwerking, QStringLiteral("V&erwerking en route"));
    PageControlOnder->addTab(TabSheetOrder, QStringLiteral("O&rder"));
    PageControlOnder->addTab(TabSheetBTWVerlegd, QStringLiteral("BTW ver&legd"));
}

// Creates the Order and Datum menus; this must run before zetGridKolommen, which attaches them to
// their columns.
void TTbsMutatiesFacturen::bouwPopups()
{
    PopupMenuOrder = new QMenu(this);
    PopupMenuOrder->setObjectName(QStringLiteral("PopupMenuOrder"));
    PopupMenuOrder_OpzoekenNummer =
        menuItem(PopupMenuOrder, QStringLiteral("PopupMenuOrder_OpzoekenNummer"), QStringLiteral("Order opzoeken"));
    PopupMenuDatum = new QMenu(this);
    PopupMenuDatum->setObjectName(QStringLiteral("PopupMenuDatum"));
    PopupMenuDatum_Verwijderen = menuItem(PopupMenuDatum, QStringLiteral("PopupMenuDatum_Verwijderen"),
                                          QStringLiteral("Datum verwijderen (F4)"));
    connect(PopupMenuOrder_OpzoekenNummer, &QAction::triggered, this,
            ui::guarded(this, [this] { PopupMenuOrder_OpzoekenNummerClick(); }));
    connect(PopupMenuDatum_Verwijderen, &QAction::triggered, this,
            ui::guarded(this, [this] { PopupMenuDatum_VerwijderenClick(); }));
}

// Runs at construction and again in bijStartInvoer, so a changed Maatberekening flag takes effect
// when the next entry opens.
void TTbsMutatiesFacturen::zetGridKolommen()
{
    // The four measure columns are hidden unless the invoicing control record has Maatberekening
    // on.
    const bool maat = aan(*factuurinvoer().standFac().TableFCtr, "Maatberekening");
    zetKolommen({
        {.field = "Regelnummer", .title = "Rnr", .readOnly = true},
        {.field = "Order", .title = "Order"},
        {.field = "Datum", .title = "Datum"},
        {.field = "Artikelnummer", .title = "Artikelcode"},
        {.field = "lookupArtikelNaam", .title = "Artikelnaam", .readOnly = true},
        {.field = "Omschrijving", .title = "Factuuromschrijving", .stretch = true},
        {.field = "Betreft", .title = "Betreft", .hidden = !maat},
        {.field = "Maat1", .title = "Maat 1", .hidden = !maat},
        {.field = "Maat2", .title = "Maat 2", .hidden = !maat},
        {.field = "MaatBerekend", .title = "Aantal cm", .hidden = !maat},
        {.field = "Aantal", .title = "Aantal"},
        {.field = "Stukprijs", .title = "Stukprijs"},
        {.field = "Korting", .title = "Korting"},
        {.field = "Regeltotaal", .title = "Regeltotaal", .readOnly = true},
        {.field = "GewichtBruto", .title = "Gew. bruto"},
        {.field = "GewichtNetto", .title = "Gew. netto"},
    });
    // The popups are attached by column index, looked up by field name after the columns have been
    // set.
    Grid->zetPopup(Grid->kolomVan(OrderVeld), PopupMenuOrder);
    Grid->zetPopup(Grid->kolomVan(DatumVeld), PopupMenuDatum);
}

// Fills the group and route combo boxes from their invoicing tables, keyed by the field named in
// each call.
void TTbsMutatiesFacturen::koppelKeuzelijsten()
{
    TStandFac &fac = factuurinvoer().standFac();
    keuzelijst(JvDBLookupComboGroep, fac.TableFGrp, QStringLiteral("Groep"), this);
    keuzelijst(JvDBLookupComboRoute, fac.TableFRou, QStringLiteral("Route"), this);
}

// The percentages of VAT codes 1 to 5 as the shared control record holds
// them now ("21,00%", " 6,00%"); code 0 is always "0,00%". Manual VAT is
// offered only where the invoicing control record allows it.
void TTbsMutatiesFacturen::zetBTWLabels()
{
    // When the shared control table is inactive or empty, every percentage is a zero Money;
    // otherwise code 1 reads PercentageBTW01, code 5 reads PercentageBTW05.
    const db::Table &ctr = *factuurinvoer().standJet().TableACtr;
    const bool metRecord = ctr.isActive() && !ctr.isEmpty();
    for (int kode = 1; kode <= 5; ++kode) {
        const Money percentage =
            metRecord ? ctr.fieldByName(QStringLiteral("PercentageBTW0%1").arg(kode)).asMoney() : Money();
        LabelPercentageBTW[kode]->setText(BedragNaarTekstKomma(5, 2, percentage) + QLatin1Char('%'));
    }
    // bijStartInvoer sets the same visibility again each time an entry opens.
    CheckBoxBTWHandmatig->setVisible(aan(*factuurinvoer().standFac().TableFCtr, "BTWHandmatigToegestaan"));
}

// These follow the entry's read-only state; display-only edits, the VAT amounts and the attachment
// are not in the list, and bijStartInvoer sets those last two itself.
QList<QWidget *> TTbsMutatiesFacturen::kopVelden() const
{
    return {TamNumDBEditValutaVrachtkosten, TamNumDBEditValutaOrderkosten, TamNumDBEditOrderkorting,
            TamNumDBEditFactuurkortingPercentage, JvDBLookupComboGroep, JvDBLookupComboRoute, JvDBDateEditExternDatum,
            DBEditExternNummer, DBEditExternOmschrijving, JvDBComboBoxFactuurkode, TamNumDBEditGBasisbedrag,
            TamNumDBEditGPercentage};
}

// Delegates to Factuurinvoer's own mapping from status number to text.
QString TTbsMutatiesFacturen::statusTekst(int status) const
{
    return Factuurinvoer::statusTekst(status);
}

// Runs after the base's opening steps, each time an entry opens.
void TTbsMutatiesFacturen::bijStartInvoer()
{
    // The control record and the lists as they are now.
    zetGridKolommen();
    JvDBLookupComboGroep->fillList();
    JvDBLookupComboRoute->fillList();
    const bool bewerkbaar = !factuurinvoer().isAlleenLezen();
    // Every entry starts with manual VAT off; if the box was checked, the toggled signal also
    // tells the entry.
    CheckBoxBTWHandmatig->setChecked(false);
    CheckBoxBTWHandmatig->setVisible(aan(*factuurinvoer().standFac().TableFCtr, "BTWHandmatigToegestaan"));
    CheckBoxBTWHandmatig->setEnabled(bewerkbaar);
    // The VAT amounts are typed only where manual VAT is allowed.
    for (TTamNumDBEdit *e : TamNumDBEditValutaBTWBedrag)
        ZetInvoerbaar(e, bewerkbaar && CheckBoxBTWHandmatig->isVisibleTo(GroupBoxBTW));
    // The Order and Datum actions are disabled on a read-only entry, and their handlers check
    // gridBewerkbaar too.
    PopupMenuOrder_OpzoekenNummer->setEnabled(bewerkbaar);
    PopupMenuDatum_Verwijderen->setEnabled(bewerkbaar);
    // The attachment can change on every invoice, but not in a viewer.
    ZetInvoerbaar(RzDBButtonEditEmailBijlageFactuur, !AlleenBekijken());
}

// ---- Costs and manual VAT

void TTbsMutatiesFacturen::TamNumDBEditValutaVrachtkostenExit()
{
    // Called when the freight costs edit loses focus; the entry works out the consequences.
    factuurinvoer().verwerkVrachtkosten();
}

void TTbsMutatiesFacturen::TamNumDBEditValutaOrderkostenExit()
{
    // Called when the order costs edit loses focus.
    factuurinvoer().verwerkOrderkosten();
}

// One handler serves all five VAT amount edits; with the checkbox hidden they were made
// non-enterable in bijStartInvoer.
void TTbsMutatiesFacturen::TamNumDBEditValutaBTWBedrag1Exit()
{
    if (!CheckBoxBTWHandmatig->isVisibleTo(GroupBoxBTW))
        return;   // nothing can have been typed
    factuurinvoer().verwerkHandmatigeBTW();
}

// m_verlaten is held true only while a handler runs, so a focus change that arises during the
// handling cannot start a second one. The event always goes on to the base filter; nothing is
// consumed here.
bool TTbsMutatiesFacturen::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a cost or VAT amount for another control of the form (not
    // for a message box or a menu, which give the focus back).
    if (event->type() == QEvent::FocusOut && !m_verlaten) {
        const Qt::FocusReason reden = static_cast<QFocusEvent *>(event)->reason();
        if (reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason) {
            QScopedValueRollback bezig(m_verlaten, true);
            if (watched == TamNumDBEditValutaVrachtkosten)
                ui::guarded(this, [this] { TamNumDBEditValutaVrachtkostenExit(); })();
            else if (watched == TamNumDBEditValutaOrderkosten)
                ui::guarded(this, [this] { TamNumDBEditValutaOrderkostenExit(); })();
            else if (TamNumDBEditValutaBTWBedrag.contains(watched))
                ui::guarded(this, [this] { TamNumDBEditValutaBTWBedrag1Exit(); })();
        }
    }
    return TTbsInvoerBasis::eventFilter(watched, event);
}

// ---- The e-mail attachment

void TTbsMutatiesFacturen::RzDBButtonEditEmailBijlageFactuurButtonClick()
{
    // Has no effect without an open entry or in view mode.
    if (!factuurinvoer().isOpen() || AlleenBekijken())
        return;
    const QString huidig = QueryEenFactuur->fieldByName(QStringLiteral("EmailBijlageFactuur")).asString();
    // The dialog starts at the current attachment's path; with none set, begin stays empty and the
    // dialog picks its default.
    const QString begin = huidig.isEmpty() ? QString() : QFileInfo(huidig).absoluteFilePath();
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een bestand"), begin, {});
    const QFileInfo bestand(gekozen);
    // A cancelled dialog (empty result) or a path that is not an existing file leaves the
    // attachment unchanged.
    if (gekozen.isEmpty() || !bestand.isFile())
        return;
    factuurinvoer().zetEmailBijlage(bestand.absoluteFilePath());
}

// ---- The grid's Order and Datum columns

bool TTbsMutatiesFacturen::toetsInGrid(QKeyEvent *event)
{
    // Only a plain F4 counts; with Shift, Ctrl or Alt held, or in any other column, false lets the
    // base handle the key, as with Shift+F4 in the article column.
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() != Qt::Key_F4 || mods != Qt::NoModifier)
        return false;
    const QString veld = Grid->huidigVeld();
    if (veld == OrderVeld)
        ui::guarded(this, [this] { PopupMenuOrder_OpzoekenNummerClick(); })();
    else if (veld == DatumVeld)
        ui::guarded(this, [this] { PopupMenuDatum_VerwijderenClick(); })();
    else
        return false;
    return true;
}

// A double click outside the Order column returns false, leaving it to the base, for example for
// the article lookup.
bool TTbsMutatiesFacturen::dubbelKlikInGrid(int kolom)
{
    if (Grid->veld(kolom) != OrderVeld)
        return false;
    ui::guarded(this, [this] { PopupMenuOrder_OpzoekenNummerClick(); })();
    return true;
}

// Nothing happens unless the grid may be changed, the cursor is in the Order column, the lookup
// module and its orders-per-debtor query exist, and Grid->legCelVast() returns true.
void TTbsMutatiesFacturen::PopupMenuOrder_OpzoekenNummerClick()
{
    if (!gridBewerkbaar() || Grid->huidigVeld() != OrderVeld || !DataQueryOpzoeken
        || !DataQueryOpzoeken->QueryOrdDebiteur || !Grid->legCelVast())
        return;
    // The query is opened for the current debtor so the selection dialog lists only that debtor's
    // orders; an empty result means the dialog was cancelled.
    DataQueryOpzoeken->OpenVoorDebiteur(*DataQueryOpzoeken->QueryOrdDebiteur, HuidigeDebiteur());
    const auto sleutel = TFrmSelectie::Kies(Selectie::OrdDebiteur, this);
    if (!sleutel)
        return;
    db::Query &regels = *QueryFactuurregels;
    // The line is put in edit mode if it is not already, and the chosen order key is stored as an
    // integer.
    if (!regels.isEditing())
        regels.edit();
    regels.fieldByName(OrderVeld).setAsInteger(sleutel->toLongLong());
}

// Clears the current line's date; like the Order lookup, it acts only in an editable grid with the
// cursor in the Datum column.
void TTbsMutatiesFacturen::PopupMenuDatum_VerwijderenClick()
{
    if (!gridBewerkbaar() || Grid->huidigVeld() != DatumVeld)
        return;
    Grid->sluitCel();   // the date goes whatever was typed
    db::Query &regels = *QueryFactuurregels;
    if (!regels.isEditing())
        regels.edit();
    // Clearing leaves the field empty rather than zero.
    regels.fieldByName(DatumVeld).clear();
}

// ---- Printing

void TTbsMutatiesFacturen::printDocument(bool direct)
{
    // Each range is one value wide, so exactly the current debtor's current invoice is printed,
    // with no minimum amount and without updating the date.
    const db::Table &ctr = *factuurinvoer().standFac().TableFCtr;
    FactuurPrintParameters p;
    p.DebVan = p.DebTm = HuidigeDebiteur();
    p.FacVan = p.FacTm = HuidigDocument();
    p.FactuurUitgesteld = true;
    p.AlleenNieuw = false;
    p.Minimumbedrag = Money();
    p.Volgorde = 0;
    p.DatumBijwerken = false;
    // The invoice's own date: closing saved the date the entry showed.
    db::Query datum(factuurinvoer().standJet().DAODatabaseHelvora,
                    {QStringLiteral("SELECT Datum FROM FactuurFacturen WHERE Factuur = :ParFactuur")});
    datum.paramByName(QStringLiteral("ParFactuur")).setValue(HuidigDocument());
    datum.open();
    // With no stored row, Factuurdatum keeps its default.
    if (!datum.isEmpty())
        p.Factuurdatum = datum.fieldByName(DatumVeld).asDateTime().date();
    // Layout and copy count come from the invoicing control record only when it has a record; the
    // count is at least 1, so 0 gives 1 and 3 gives 3.
    if (ctr.isActive() && !ctr.isEmpty()) {
        p.Layoutbestand = ctr.fieldByName(QStringLiteral("Factuurlayout")).asString();
        p.AantalExemplaren =
            static_cast<int>(std::max<qint64>(ctr.fieldByName(QStringLiteral("AantalFacturen")).asInteger(), 1));
    }
    // Direct printing sends the invoice to the device "Printer"; otherwise Apparaat keeps its
    // default.
    if (direct)
        p.Apparaat = QStringLiteral("Printer");
    PrintFacturen(p, this);
}

} // namespace orv
