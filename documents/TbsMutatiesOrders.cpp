/*
 * The order entry tab: it builds an Orderinvoer over the open administration and hands it, with
 * its names, hints and print right, to TTbsInvoerBasis, which owns the number edit, the line grid
 * and the buttons. The constructor then adds three header pages below the grid, sets the grid
 * columns from the invoicing control record and binds the group and route lists. bijStartInvoer
 * repeats the column and list setup. Print sends the current debtor and order to the order
 * confirmation print. An event filter turns letters typed in the postcode into capitals.
 */
#include "documents/TbsMutatiesOrders.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/TamNumDBEdit.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/Orderbevestigingen.h"
#include "documents/Invoervelden.h"
#include "documents/Orderinvoer.h"
#include "documents/RegelGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBSpinEdit.h"

namespace orv {

using namespace invoervelden;

namespace {

// Runs before the base constructor, because its result is the base's first argument. When StandJet
// or StandFac returns null it throws DatabaseError, so no tab is built without an open
// administration.
std::unique_ptr<Documentinvoer> maakOrderinvoer()
{
    TStandJet *jet = StandJet();
    TStandFac *fac = StandFac();
    if (!jet || !fac)
        throw db::DatabaseError(QStringLiteral("Er is geen administratie geopend"));
    return std::make_unique<Orderinvoer>(*jet, *fac);
}

// These settings feed the base's shared parts. The number and per-debtor searches use the order
// selections, and the five hints match the base's buttons in order, from new order to direct
// print.
TTbsInvoerBasis::Instelling orderInstelling()
{
    TTbsInvoerBasis::Instelling i;
    i.naam = QStringLiteral("TbsMutatiesOrders");
    i.groepDebiteur = QStringLiteral("GroupBoxDebiteurOrder");
    i.nummerLabel = QStringLiteral("Orde&r:");
    i.nummerEdit = QStringLiteral("RzButtonEditOrder");
    i.hintNummer = QStringLiteral("Zoek op ordernummer (F4)");
    i.hintPerDebiteur = QStringLiteral("Zoek orders per debiteur (F5)");
    i.hintKnoppen = {QStringLiteral("Nieuwe order (Ctrl+F1)"), QStringLiteral("Order inlezen (Ctrl+F2)"),
                     QStringLiteral("Order afsluiten (Ctrl+F3)"),
                     QStringLiteral("Printen van orderbevestiging (Ctrl+F4)"),
                     QStringLiteral("Printen van orderbevestiging direct (Ctrl+F5)")};
    i.selectieNummer = Selectie::OrdNummer;
    i.selectiePerDebiteur = Selectie::OrdDebiteur;
    i.gridNaam = QStringLiteral("DBGridOrderregels");
    i.artikelnaamVeld = QStringLiteral("lookupArtikelnaam");
    i.kommaVelden = {"Aantal", "AantalBackorder", "Prijs", "Korting", "GewichtBruto", "GewichtNetto"};
    i.printRecht = 18;   // Printen: Orderbevestigingen
    return i;
}

} // namespace

// The static_cast is sound only because maakOrderinvoer always returns an Orderinvoer. The aliases
// are copied from the entry and the base, so they can exist only after the base is built. They
// must also come before bouwPaginas, which binds every field to DataSourceEenOrder.
TTbsMutatiesOrders::TTbsMutatiesOrders(QWidget *parent)
    : TTbsInvoerBasis(maakOrderinvoer(), orderInstelling(), parent)
    , m_orderinvoer(static_cast<Orderinvoer *>(&invoer()))
{
    QueryEenOrder = m_orderinvoer->QueryEenOrder;
    QueryOrderregels = m_orderinvoer->QueryOrderregels;
    DataSourceEenOrder = &m_orderinvoer->kopBron();
    DataSourceOrderregels = &m_orderinvoer->regelBron();
    RzButtonEditOrder = RzButtonEditNummer;
    DBGridOrderregels = Grid;
    bouwPaginas();
    zetGridKolommen();
    koppelKeuzelijsten();
}

TTbsMutatiesOrders::~TTbsMutatiesOrders() = default;

void TTbsMutatiesOrders::bouwPaginas()
{
    // Each lambda captures kop by reference, so every field made through getal or tekst is bound
    // to the order header's data source.
    db::DataSource *kop = DataSourceEenOrder;
    const auto getal = [&](QWidget *ouder, const char *naam, const char *dataVeld) {
        return veld<TTamNumDBEdit>(ouder, QString::fromLatin1(naam), kop, QString::fromLatin1(dataVeld));
    };
    const auto tekst = [&](QWidget *ouder, const char *naam, const char *dataVeld) {
        return veld<ui::DBEdit>(ouder, QString::fromLatin1(naam), kop, QString::fromLatin1(dataVeld));
    };

    // "&Totalen en order"
    TabSheetTotalen = new QWidget;
    TabSheetTotalen->setObjectName(QStringLiteral("TabSheetTotalen"));
    GroupBoxTotalen = groep(TabSheetTotalen, QStringLiteral("GroupBoxTotalen"), QStringLiteral("Totalen"));
    TamNumDBEditOrdertotaal = getal(GroupBoxTotalen, "TamNumDBEditOrdertotaal", "Ordertotaal");
    alleenTonen(TamNumDBEditOrdertotaal);
    rij(new QFormLayout(GroupBoxTotalen), QStringLiteral("Subtotaal:"), TamNumDBEditOrdertotaal);

    GroupBoxKosten = groep(TabSheetTotalen, QStringLiteral("GroupBoxKosten"), QStringLiteral("Kosten en korting"));
    auto *kosten = new QFormLayout(GroupBoxKosten);
    TamNumDBEditVrachtkosten = getal(GroupBoxKosten, "TamNumDBEditVrachtkosten", "Vrachtkosten");
    TamNumDBEditOrderkosten = getal(GroupBoxKosten, "TamNumDBEditOrderkosten", "Orderkosten");
    TamNumDBEditOrderkorting = getal(GroupBoxKosten, "TamNumDBEditOrderkorting", "Orderkorting");
    rij(kosten, QStringLiteral("Vrachtko&sten:"), TamNumDBEditVrachtkosten);
    rij(kosten, QStringLiteral("Orderkoste&n:"), TamNumDBEditOrderkosten);
    rij(kosten, QStringLiteral("Orderkort&ing %:"), TamNumDBEditOrderkorting);

    GroupBoxOrdergegevens =
        groep(TabSheetTotalen, QStringLiteral("GroupBoxOrdergegevens"), QStringLiteral("Ordergegevens"));
    auto *gegevens = new QFormLayout(GroupBoxOrdergegevens);
    JvDBDateEditExternDatum = veld<ui::DBDateEdit>(GroupBoxOrdergegevens, QStringLiteral("JvDBDateEditExternDatum"),
                                                   kop, QStringLiteral("ExternDatum"));
    DBEditExternNummer = tekst(GroupBoxOrdergegevens, "DBEditExternNummer", "ExternNummer");
    DBEditExternOmschrijving = tekst(GroupBoxOrdergegevens, "DBEditExternOmschrijving", "ExternOmschrijving");
    rij(gegevens, QStringLiteral("Datum:"), JvDBDateEditExternDatum);
    rij(gegevens, QStringLiteral("Nummer:"), DBEditExternNummer);
    rij(gegevens, QStringLiteral("Omschrijving:"), DBEditExternOmschrijving);

    GroupBoxGewicht = groep(TabSheetTotalen, QStringLiteral("GroupBoxGewicht"), QStringLiteral("Gewicht"));
    auto *gewicht = new QFormLayout(GroupBoxGewicht);
    TamNumDBEditGewichtBruto = getal(GroupBoxGewicht, "TamNumDBEditGewichtBruto", "GewichtBruto");
    TamNumDBEditGewichtNetto = getal(GroupBoxGewicht, "TamNumDBEditGewichtNetto", "GewichtNetto");
    alleenTonen(TamNumDBEditGewichtBruto);
    alleenTonen(TamNumDBEditGewichtNetto);
    RzDBSpinEditColli = veld<ui::DBSpinEdit>(GroupBoxGewicht, QStringLiteral("RzDBSpinEditColli"), kop,
                                             QStringLiteral("Colli"));
    // Colli accepts whole numbers from 0 to 9999.
    RzDBSpinEditColli->setAlignment(Qt::AlignRight);
    RzDBSpinEditColli->setRange(0, 9999);
    rij(gewicht, QStringLiteral("Bruto gewicht:"), TamNumDBEditGewichtBruto);
    rij(gewicht, QStringLiteral("Netto gewicht:"), TamNumDBEditGewichtNetto);
    rij(gewicht, QStringLiteral("Colli:"), RzDBSpinEditColli);

    // The four group boxes sit side by side, left to right in this order. There is no stretch,
    // unlike the other two pages.
    auto *totalen = new QHBoxLayout(TabSheetTotalen);
    for (QGroupBox *g : {GroupBoxTotalen, GroupBoxKosten, GroupBoxOrdergegevens, GroupBoxGewicht})
        totalen->addWidget(g);

    // "V&erwerking en route"
    TabSheetVerwerking = new QWidget;
    TabSheetVerwerking->setObjectName(QStringLiteral("TabSheetVerwerking"));
    GroupBoxVerwerking = groep(TabSheetVerwerking, QStringLiteral("GroupBoxVerwerking"), QStringLiteral("Verwerking"));
    JvDBLookupComboGroep = veld<ui::DBLookupComboBox>(GroupBoxVerwerking, QStringLiteral("JvDBLookupComboGroep"), kop,
                                                QStringLiteral("Groep"));
    rij(new QFormLayout(GroupBoxVerwerking), QStringLiteral("Groep:"), JvDBLookupComboGroep);
    GroupBoxRoute = groep(TabSheetVerwerking, QStringLiteral("GroupBoxRoute"), QStringLiteral("Route"));
    JvDBLookupComboRoute = veld<ui::DBLookupComboBox>(GroupBoxRoute, QStringLiteral("JvDBLookupComboRoute"), kop,
                                                QStringLiteral("Route"));
    rij(new QFormLayout(GroupBoxRoute), QStringLiteral("Route:"), JvDBLookupComboRoute);
    auto *verwerking = new QHBoxLayout(TabSheetVerwerking);
    verwerking->addWidget(GroupBoxVerwerking);
    verwerking->addWidget(GroupBoxRoute);
    verwerking->addStretch();

    // "&Afwijkend adres"
    TabSheetAdres = new QWidget;
    TabSheetAdres->setObjectName(QStringLiteral("TabSheetAdres"));
    GroupBoxAfwijkendAdres =
        groep(TabSheetAdres, QStringLiteral("GroupBoxAfwijkendAdres"), QStringLiteral("Afwijkend adres"));
    DBEditAdres = tekst(GroupBoxAfwijkendAdres, "DBEditAdres", "Adres");
    DBEditPostcode = tekst(GroupBoxAfwijkendAdres, "DBEditPostcode", "Postcode");
    DBEditPlaats = tekst(GroupBoxAfwijkendAdres, "DBEditPlaats", "Plaats");
    // Postcode key presses go through eventFilter below, which turns letters into capitals.
    DBEditPostcode->installEventFilter(this);
    auto *adres = new QFormLayout(GroupBoxAfwijkendAdres);
    rij(adres, QStringLiteral("Adres:"), DBEditAdres);
    auto *postcodePlaats = new QHBoxLayout;
    postcodePlaats->addWidget(DBEditPostcode);
    postcodePlaats->addWidget(DBEditPlaats, 1);
    adres->addRow(QStringLiteral("Postcode en plaats:"), postcodePlaats);
    auto *adresPagina = new QVBoxLayout(TabSheetAdres);
    adresPagina->addWidget(GroupBoxAfwijkendAdres);
    adresPagina->addStretch();

    // The three pages are appended to PageControlOnder in this order. The & in each title marks
    // its shortcut letter.
    PageControlOnder->addTab(TabSheetTotalen, QStringLiteral("&Totalen en order"));
    PageControlOnder->addTab(TabSheetVerwerking, QStringLiteral("V&erwerking en route"));
    PageControlOnder->addTab(TabSheetAdres, QStringLiteral("&Afwijkend adres"));
}

void TTbsMutatiesOrders::zetGridKolommen()
{
    // TableFCtr is dereferenced without a check, so it must exist here. With Maatberekening off,
    // Betreft, Maat 1, Maat 2 and Aantal cm are hidden, which leaves 10 of the 14 columns.
    const db::Table &ctr = *orderinvoer().standFac().TableFCtr;
    const bool maat = aan(ctr, "Maatberekening");
    const bool backorder = aan(ctr, "BackorderToegestaan");
    zetKolommen({
        {.field = "Regelnummer", .title = "Rnr", .readOnly = true},
        {.field = "Artikelnummer", .title = "Artikelcode"},
        {.field = "lookupArtikelnaam", .title = "Artikelnaam", .readOnly = true},
        {.field = "Omschrijving", .title = "Factuuromschrijving", .stretch = true},
        {.field = "Betreft", .title = "Betreft", .hidden = !maat},
        {.field = "Maat1", .title = "Maat 1", .hidden = !maat},
        {.field = "Maat2", .title = "Maat 2", .hidden = !maat},
        {.field = "MaatBerekend", .title = "Aantal cm", .hidden = !maat},
        {.field = "Aantal", .title = "Aantal"},
        // Without BackorderToegestaan no backorder quantity can be typed.
        {.field = "AantalBackorder", .title = "Aantal Backorder", .readOnly = !backorder},
        {.field = "Prijs", .title = "Prijs"},
        {.field = "Korting", .title = "Korting"},
        {.field = "GewichtBruto", .title = "Gew. bruto"},
        {.field = "GewichtNetto", .title = "Gew. netto"},
    });
}

// Groups and routes from their tables, "<Leeg>" for none.
void TTbsMutatiesOrders::koppelKeuzelijsten()
{
    // Both lists are filled from the invoicing tables of the same TStandFac as the entry.
    TStandFac &fac = orderinvoer().standFac();
    keuzelijst(JvDBLookupComboGroep, fac.TableFGrp, QStringLiteral("Groep"), this);
    keuzelijst(JvDBLookupComboRoute, fac.TableFRou, QStringLiteral("Route"), this);
}

// Twelve editable header fields. The subtotal and the two weights are left out, as are the grid
// and the number edit.
QList<QWidget *> TTbsMutatiesOrders::kopVelden() const
{
    return {TamNumDBEditVrachtkosten, TamNumDBEditOrderkosten, TamNumDBEditOrderkorting, JvDBLookupComboGroep,
            JvDBLookupComboRoute,     JvDBDateEditExternDatum, DBEditExternNummer,       DBEditExternOmschrijving,
            DBEditAdres,              DBEditPostcode,          DBEditPlaats,             RzDBSpinEditColli};
}

// Only 0 and 10 have their own text. Any other value, for example 5 or -1, reads "Gedeeltelijk
// verwerkt".
QString TTbsMutatiesOrders::statusTekst(int status) const
{
    if (status == 0)
        return QStringLiteral("Concept");
    if (status == 10)
        return QStringLiteral("Definitief en verwerkt");
    return QStringLiteral("Gedeeltelijk verwerkt");
}

// The constructor did this once. Repeating it here means a change to Maatberekening,
// BackorderToegestaan or the group and route tables shows up in the next order without reopening
// the tab.
void TTbsMutatiesOrders::bijStartInvoer()
{
    // The control record and the lists as they are now.
    zetGridKolommen();
    JvDBLookupComboGroep->fillList();
    JvDBLookupComboRoute->fillList();
}

// Each range is set to a single value, so exactly one order of one debtor is printed, whether or
// not it is new.
void TTbsMutatiesOrders::printDocument(bool direct)
{
    const db::Table &ctr = *orderinvoer().standFac().TableFCtr;
    OrderbevestigingParameters p;
    p.DebVan = p.DebTm = HuidigeDebiteur();
    p.OrdVan = p.OrdTm = HuidigDocument();
    p.AlleenNieuw = false;
    p.Volgorde = 0;
    // The layout and copy count come from the control record only when the table is active and not
    // empty. Otherwise they keep the defaults of OrderbevestigingParameters.
    if (ctr.isActive() && !ctr.isEmpty()) {
        p.Layoutbestand = ctr.fieldByName(QStringLiteral("Opdrachtbonlayout")).asString();
        // The copy count is never below 1. For example, AantalOrderbevestigingen 0 gives 1, and 3
        // gives 3.
        p.AantalExemplaren =
            static_cast<int>(std::max<qint64>(ctr.fieldByName(QStringLiteral("AantalOrderbevestigingen")).asInteger(), 1));
    }
    // Apparaat is set only for a direct print. A normal print keeps the default device.
    if (direct)
        p.Apparaat = QStringLiteral("Printer");
    PrintOrderbevestigingen(p, this);
}

bool TTbsMutatiesOrders::eventFilter(QObject *watched, QEvent *event)
{
    // The postcode is typed in capitals.
    if (watched == DBEditPostcode && event->type() == QEvent::KeyPress) {
        // For example, typing "a" builds a new event with text "A" and the same key, modifiers,
        // repeat and count. It is sent at once to the postcode edit, and returning true drops the
        // original. The new event comes back through this filter, but its text is already upper
        // case, so it passes on to the base without looping. Digits and keys without text pass
        // through unchanged.
        auto *toets = static_cast<QKeyEvent *>(event);
        const QString hoofdletters = toets->text().toUpper();
        if (hoofdletters != toets->text()) {
            QKeyEvent vervanging(QEvent::KeyPress, toets->key(), toets->modifiers(), hoofdletters,
                                 toets->isAutoRepeat(), ushort(toets->count()));
            QCoreApplication::sendEvent(watched, &vervanging);
            return true;
        }
    }
    // Every other object and event type, and keys that need no change, are left to the base
    // filter.
    return TTbsInvoerBasis::eventFilter(watched, event);
}

} // namespace orv
