/*
 * Builds a read-only list tab of invoices, orders or packing slips, with what differs per kind
 * taken from an Instelling chosen by the kind. The constructor makes a query with those fields, an
 * upper panel with the debtor and document-number ranges, the sort order, the direction and (for
 * invoices and orders) the status, and a grid that stays hidden until a list is built.
 * SpdStartenClick checks the four range texts, builds the SQL from the chosen status, order and
 * direction, binds the four ranges as parameters and opens the query. LijstCalcFields fills the
 * calculated name of each record. The current document and debtor are read from the list's current
 * record, 0 when there is none.
 */
#include "documents/TbsBekijkenBasis.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "documents/BackorderMutatie.h"
#include "documents/BereikEdits.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

namespace {

using db::FieldDef;
using db::FieldKind;

// What differs between the three lists.
struct Instelling {
    QString naam;          // object name of the form
    QString nummerLabel;   // "Fa&ctuur:"
    QString lijstNaam;     // "Facturen": QueryFacturen, DataSourceFacturen, DBGridFacturen
    // The texts of the sort order buttons; a button's position is its id, which goes to the SQL as
    // the order.
    QStringList volgorden;
    QStringList statussen;   // empty: no status combo box
    // The query's fields; the name fields are appended after these.
    std::vector<FieldDef> velden;
    // The grid's columns, in screen order, each naming a field of velden.
    std::vector<ui::GridColumn> kolommen;
};

// Works on a copy: the caller's definition stays writable.
FieldDef alleenLezen(FieldDef d)
{
    d.readOnly = true;
    return d;
}

// Naam, Voorletters and Voorvoegsels come from the query; calcNaam (50 characters) is filled per
// record by LijstCalcFields.
std::vector<FieldDef> naamVelden()
{
    return {alleenLezen({.name = "Naam", .kind = FieldKind::Text, .size = 40}),
            alleenLezen({.name = "Voorletters", .kind = FieldKind::Text, .size = 20}),
            alleenLezen({.name = "Voorvoegsels", .kind = FieldKind::Text, .size = 10}),
            {.name = "calcNaam", .kind = FieldKind::Text, .size = 50, .calculated = true}};
}

FieldDef nummerVeld(const QString &naam, const char *formaat = "#######0")
{
    return alleenLezen({.name = naam, .kind = FieldKind::Integer, .displayFormat = QLatin1String(formaat)});
}

// Shows a date as day/month/year.
FieldDef datumVeld(const QString &naam)
{
    return alleenLezen({.name = naam, .kind = FieldKind::DateTime, .displayFormat = "dd/mm/yyyy"});
}

// Invoices and orders: the same list with another number and amount.
Instelling documentInstelling(const QString &naam, const QString &nummerLabel, const QString &lijstNaam,
                              const QString &nummer, const QString &bedrag, QStringList statussen)
{
    // `nummer` is a base name: for "Factuur" the orders are "Factuurnummer", "Debiteur" and
    // "Factuurdatum" and the number field is "Factuur". The grid shows the amount as "Bedrag" and
    // KodeVerwerking as "Status", as stored.
    Instelling i{naam,
                 nummerLabel,
                 lijstNaam,
                 {nummer + QStringLiteral("nummer"), QStringLiteral("Debiteur"), nummer + QStringLiteral("datum")},
                 std::move(statussen),
                 {nummerVeld(nummer), nummerVeld(QStringLiteral("Debiteurennummer"), "#####0"),
                  datumVeld(QStringLiteral("Datum")),
                  alleenLezen({.name = "KodeVerwerking", .kind = FieldKind::SmallInt}),
                  alleenLezen({.name = bedrag, .kind = FieldKind::Float, .displayFormat = "##,###,##0.00"}),
                  alleenLezen({.name = "Valutakode", .kind = FieldKind::SmallInt}),
                  alleenLezen({.name = "OmschrijvingVerkort", .kind = FieldKind::Text, .size = 5})},
                 {{.field = nummer},
                  {.field = QStringLiteral("Debiteurennummer")},
                  {.field = QStringLiteral("calcNaam"), .title = QStringLiteral("Naam")},
                  {.field = QStringLiteral("Datum")},
                  {.field = bedrag, .title = QStringLiteral("Bedrag")},
                  {.field = QStringLiteral("OmschrijvingVerkort"), .title = QStringLiteral("Valuta")},
                  {.field = QStringLiteral("KodeVerwerking"), .title = QStringLiteral("Status")}}};
    for (FieldDef &d : naamVelden())
        i.velden.push_back(std::move(d));
    return i;
}

// Pakbonnen breaks out of the switch to the settings after it, so any value not matched there also
// gets those.
Instelling instelling(Documentlijst soort)
{
    switch (soort) {
    case Documentlijst::Facturen:
        return documentInstelling(QStringLiteral("TbsBekijkenFacturen"), QStringLiteral("Fa&ctuur:"),
                                  QStringLiteral("Facturen"), QStringLiteral("Factuur"),
                                  QStringLiteral("ValutaFactuurbedrag"),
                                  {QStringLiteral("Alle facturen"), QStringLiteral("0 = Concept"),
                                   QStringLiteral("1 = Geprint"), QStringLiteral("2 = Geïntegreerd")});
    case Documentlijst::Orders:
        return documentInstelling(QStringLiteral("TbsBekijkenOrders"), QStringLiteral("Orde&r"),
                                  QStringLiteral("Orders"), QStringLiteral("Order"), QStringLiteral("Ordertotaal"),
                                  {QStringLiteral("Alle orders"), QStringLiteral("Concept"),
                                   QStringLiteral("Gedeeltelijk verwerkt"), QStringLiteral("Definitief")});
    case Documentlijst::Pakbonnen:
        break;
    }
    // No status texts, so no status combo box; four sort orders, and the grid shows neither an
    // amount nor a status although KodeVerwerking is read.
    Instelling i{QStringLiteral("TbsBekijkenPakbonnen"),
                 QStringLiteral("Pa&kbon"),
                 QStringLiteral("Pakbonnen"),
                 {QStringLiteral("Pakbonnummer"), QStringLiteral("Ordernummer"), QStringLiteral("Debiteur"),
                  QStringLiteral("Orderdatum")},
                 {},
                 {nummerVeld(QStringLiteral("Pakbon")), nummerVeld(QStringLiteral("Order")),
                  nummerVeld(QStringLiteral("Debiteurennummer"), "#####0"), datumVeld(QStringLiteral("Datum")),
                  alleenLezen({.name = "KodeVerwerking", .kind = FieldKind::SmallInt}),
                  datumVeld(QStringLiteral("Orderdatum"))},
                 {{.field = QStringLiteral("Pakbon")},
                  {.field = QStringLiteral("Debiteurennummer"), .title = QStringLiteral("Debiteur")},
                  {.field = QStringLiteral("calcNaam"), .title = QStringLiteral("Naam")},
                  {.field = QStringLiteral("Order")},
                  {.field = QStringLiteral("Orderdatum")}}};
    for (FieldDef &d : naamVelden())
        i.velden.push_back(std::move(d));
    return i;
}

QComboBox *maakCombo(const QString &naam, const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(naam);
    combo->addItems(items);
    return combo;
}

} // namespace

TTbsBekijkenBasis::TTbsBekijkenBasis(TStandJet &standJet, Documentlijst soort, QWidget *parent)
    : TTabSheetForm(parent), m_soort(soort)
{
    Instelling inst = instelling(soort);
    const QString nummer = documentnummerVeld(soort);
    setObjectName(inst.naam);

    // The query has no SQL yet; SpdStartenClick sets it on each start.
    Lijst = new db::Query(standJet.DAODatabaseHelvora, {}, this);
    Lijst->setObjectName(QStringLiteral("Query") + inst.lijstNaam);
    Lijst->setFieldDefs(std::move(inst.velden));
    // Runs per record as the query calculates it, filling calcNaam.
    Lijst->onCalcFields.add(this, [this](db::Dataset &) { LijstCalcFields(); });
    DataSourceLijst = new db::DataSource(Lijst, this);
    DataSourceLijst->setObjectName(QStringLiteral("DataSource") + inst.lijstNaam);
    // With autoEdit off, the grid does not put a record of the list into edit.
    DataSourceLijst->setAutoEdit(false);

    // Upper panel: the ranges, the order of the list and the button.
    PanelBoven = new QWidget(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    auto *bereik = new QWidget(PanelBoven);
    // These starting texts are what gets bound when the user starts without typing a range.
    RzButtonEditDebiteurVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebiteurVan"), QStringLiteral("0"), bereik);
    RzButtonEditDebiteurTm =
        maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebiteurTm"), QStringLiteral("999999"), bereik);
    NummerVan = maakOrderBereikEdit(QStringLiteral("RzNumericEdit%1Van").arg(nummer), QStringLiteral("0"), bereik);
    NummerTm = maakOrderBereikEdit(QStringLiteral("RzNumericEdit%1Tm").arg(nummer), QStringLiteral("99999999"), bereik);
    auto *rooster = new QGridLayout(bereik);
    // Each row is label, van-edit, "t/m", tm-edit; the label's buddy makes its shortcut focus the
    // van-edit.
    const auto rij = [&](int r, const QString &tekst, QWidget *van, QWidget *tm) {
        auto *label = new QLabel(tekst, bereik);
        label->setBuddy(van);
        rooster->addWidget(label, r, 0);
        rooster->addWidget(van, r, 1);
        rooster->addWidget(new QLabel(QStringLiteral("t/m"), bereik), r, 2);
        rooster->addWidget(tm, r, 3);
    };
    rij(0, QStringLiteral("Debite&ur:"), RzButtonEditDebiteurVan, RzButtonEditDebiteurTm);
    rij(1, inst.nummerLabel, NummerVan, NummerTm);

    RadioGroupVolgorde = new QGroupBox(QStringLiteral("Volgorde"), PanelBoven);
    RadioGroupVolgorde->setObjectName(QStringLiteral("RadioGroupVolgorde"));
    Volgorde = new QButtonGroup(RadioGroupVolgorde);
    auto *keuzes = new QGridLayout(RadioGroupVolgorde);
    // Two buttons per row: i = 3 goes to row 1, column 1, with id 3.
    for (int i = 0; i < inst.volgorden.size(); ++i) {
        auto *knop = new QRadioButton(inst.volgorden[i], RadioGroupVolgorde);
        knop->setObjectName(QStringLiteral("RadioVolgorde") + inst.volgorden[i]);
        Volgorde->addButton(knop, i);
        keuzes->addWidget(knop, i / 2, i % 2);
    }
    // The first order is checked, so checkedId never gives -1 to the SQL.
    Volgorde->button(0)->setChecked(true);

    auto *combos = new QVBoxLayout;
    ComboBoxOplopend = maakCombo(QStringLiteral("ComboBoxOplopend"),
                                 {QStringLiteral("Oplopend"), QStringLiteral("Aflopend")}, PanelBoven);
    combos->addWidget(ComboBoxOplopend);
    // For packing slips no status combo box is made; FormCreate and SpdStartenClick check for it.
    if (!inst.statussen.isEmpty()) {
        ComboBoxStatus = maakCombo(QStringLiteral("ComboBox") + inst.lijstNaam, inst.statussen, PanelBoven);
        combos->addWidget(ComboBoxStatus);
    }
    combos->addStretch();

    SpdStarten = new QToolButton(PanelBoven);
    SpdStarten->setObjectName(QStringLiteral("SpdStarten"));
    SpdStarten->setText(QStringLiteral("&Opbouwen overzicht"));
    SpdStarten->setToolTip(QStringLiteral("Opbouwen overzicht"));
    SpdStarten->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpdStarten->setAutoRaise(true);

    auto *boven = new QHBoxLayout(PanelBoven);
    boven->addWidget(bereik);
    boven->addWidget(RadioGroupVolgorde);
    boven->addLayout(combos);
    // Aligned to the top so the button does not stretch to the panel's height.
    boven->addWidget(SpdStarten, 0, Qt::AlignTop);
    boven->addStretch();

    // Lower panel: the list, once built.
    PanelOnder = new QWidget(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    Grid = new ui::DBGrid(PanelOnder);
    Grid->setObjectName(QStringLiteral("DBGrid") + inst.lijstNaam);
    Grid->setReadOnly(true);
    Grid->setColumns(inst.kolommen);
    Grid->setDataSource(DataSourceLijst);
    auto *onder = new QVBoxLayout(PanelOnder);
    onder->setContentsMargins(0, 0, 0, 0);
    onder->addWidget(Grid);
    // Shown only after a list has been opened.
    PanelOnder->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelBoven);
    // Stretch 1 gives the list all the height the upper panel leaves.
    layout->addWidget(PanelOnder, 1);
    layout->addStretch(0);

    connect(SpdStarten, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdStartenClick(); }));
    connect(Grid, &QAbstractItemView::doubleClicked, this, ui::guarded(this, [this] { DBGridDblClick(); }));
    FormCreate();
}

// Closes the list when the tab goes.
TTbsBekijkenBasis::~TTbsBekijkenBasis()
{
    // FormClose: the list goes with the tab.
    Lijst->close();
}

void TTbsBekijkenBasis::FormCreate()
{
    // Index 0 is "Oplopend" and, for the status, the "all" item.
    ComboBoxOplopend->setCurrentIndex(0);
    if (ComboBoxStatus)
        ComboBoxStatus->setCurrentIndex(0);
}

void TTbsBekijkenBasis::LijstCalcFields()
{
    db::Query &q = *Lijst;
    // Cut to 50 characters, the size of calcNaam.
    q.fieldByName(QStringLiteral("calcNaam"))
        .setAsString(calcNaam(q.fieldByName(QStringLiteral("Naam")).asString(),
                              q.fieldByName(QStringLiteral("Voorletters")).asString(),
                              q.fieldByName(QStringLiteral("Voorvoegsels")).asString())
                         .left(50));
}

void TTbsBekijkenBasis::SpdStartenClick()
{
    // Hidden and closed before the check, so refused input leaves no old list in view.
    PanelOnder->hide();
    Lijst->close();
    const QString teksten[] = {RzButtonEditDebiteurVan->text(), RzButtonEditDebiteurTm->text(), NummerVan->text(),
                               NummerTm->text()};
    for (const QString &tekst : teksten) {
        // Any of the four texts that is not a whole number stops the start with a message; the
        // list stays closed and hidden.
        if (!isGeheelGetal(tekst)) {
            ToonInformatie(QStringLiteral("Vul bij debiteur en %1 hele getallen in")
                               .arg(documentnummerVeld(m_soort).toLower()));
            return;
        }
    }
    // Without a status combo box the status is 0, as for "all"; ComboBoxOplopend at index 1
    // ("Aflopend") asks for descending.
    Lijst->setSql(documentlijstSql(m_soort, ComboBoxStatus ? ComboBoxStatus->currentIndex() : 0,
                                   Volgorde->checkedId(), ComboBoxOplopend->currentIndex() == 1));
    const char *namen[] = {"ParDebVan", "ParDebTm", "ParVan", "ParTm"};
    // The names follow the order of teksten: debtor from and to, then number from and to; each
    // text is trimmed before it is read as a number.
    for (int i = 0; i < 4; ++i)
        Lijst->paramByName(QLatin1String(namen[i])).setAsInteger(teksten[i].trimmed().toLongLong());
    // A database error goes on to the application's handler, which shows
    // and logs it; the list stays hidden.
    Lijst->open();
    // Reached only when open returned, so a failed open keeps the list hidden.
    PanelOnder->show();
}

int TTbsBekijkenBasis::HuidigeDebiteur() const
{
    // 0 when no list is open or it has no records.
    if (!Lijst->isActive() || Lijst->isEmpty())
        return 0;
    return int(Lijst->fieldByName(QStringLiteral("Debiteurennummer")).asInteger());
}

qint64 TTbsBekijkenBasis::HuidigDocument() const
{
    if (!Lijst->isActive() || Lijst->isEmpty())
        return 0;
    // Reads the number field of this kind, so the number comes from the current record.
    return Lijst->fieldByName(documentnummerVeld(m_soort)).asInteger();
}

void TTbsBekijkenBasis::DBGridDblClick()
{
    // 0 means no document, so a double click on an empty or closed list opens nothing.
    if (HuidigDocument() != 0)
        OpenDocument();
}

} // namespace orv
