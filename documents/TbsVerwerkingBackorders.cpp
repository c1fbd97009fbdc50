/*
 * Builds the tab as a read-only query of order lines, a grid over it, two range rows and a choice
 * of sort order. SpdStartenClick checks the four range texts, sets the SQL from backorderLijstSql
 * for the chosen order id, binds DebVan, DebTm, OrdVan and OrdTm as integers and opens the query;
 * the lower panel is shown only when that succeeds. A double click opens the edit dialog on this
 * tab. When the dialog has set OverzichtVernieuwen, the list is built again with the same ranges.
 * calcNaam is filled for each record through the query's calc-fields hook.
 */
#include "documents/TbsVerwerkingBackorders.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/BackorderMutatie.h"
#include "documents/BereikEdits.h"
#include "documents/FrmUitvoerenBewerkenBackorder.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

namespace {

using db::FieldKind;

// Display format shared by Aantal and AantalBackorder.
const QString Aantalformaat = QStringLiteral("##,###,##0.00");

} // namespace

TTbsVerwerkingBackorders::TTbsVerwerkingBackorders(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTabSheetForm(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsVerwerkingBackorders"));

    QueryOrderregels = new db::Query(standJet.DAODatabaseHelvora, {}, this);
    QueryOrderregels->setObjectName(QStringLiteral("QueryOrderregels"));
    // Marks a field definition read-only. The two weights, the lookup field and the calculated
    // name are not passed through it, so this flag is not set on them.
    auto alleenLezen = [](db::FieldDef d) {
        d.readOnly = true;
        return d;
    };
    // These names must match the columns the SQL returns and the names the grid and the calc
    // handler use. lookupArtikelnaam takes Naam from standFac.TableFArt for the row's
    // Artikelnummer.
    QueryOrderregels->setFieldDefs({
        alleenLezen({.name = "Order", .kind = FieldKind::Integer, .displayFormat = "#######0"}),
        alleenLezen({.name = "Artikelnummer", .kind = FieldKind::Text, .size = 14}),
        alleenLezen({.name = "Omschrijving", .kind = FieldKind::Text, .size = 50}),
        alleenLezen({.name = "Aantal", .kind = FieldKind::Float, .displayFormat = Aantalformaat}),
        alleenLezen({.name = "AantalBackorder", .kind = FieldKind::Float, .displayFormat = Aantalformaat}),
        alleenLezen({.name = "KodeVerwerking", .kind = FieldKind::SmallInt}),
        alleenLezen({.name = "Regelnummer", .kind = FieldKind::SmallInt}),
        {.name = "GewichtBruto", .kind = FieldKind::Float},
        {.name = "GewichtNetto", .kind = FieldKind::Float},
        alleenLezen({.name = "Debiteurennummer", .kind = FieldKind::Integer, .displayFormat = "#####0"}),
        alleenLezen({.name = "Datum", .kind = FieldKind::DateTime, .displayFormat = "dd/mm/yyyy"}),
        alleenLezen({.name = "Naam", .kind = FieldKind::Text, .size = 40}),
        alleenLezen({.name = "Voorletters", .kind = FieldKind::Text}),
        alleenLezen({.name = "Voorvoegsels", .kind = FieldKind::Text, .size = 10}),
        {.name = "lookupArtikelnaam", .kind = FieldKind::Text, .size = 50, .keyFields = "Artikelnummer",
         .lookupDataset = standFac.TableFArt, .lookupKeyFields = "Artikelnummer", .lookupResultField = "Naam"},
        {.name = "calcNaam", .kind = FieldKind::Text, .size = 50, .calculated = true},
    });
    // Runs QueryOrderregelsCalcFields whenever the query asks for calculated fields, so calcNaam
    // is filled for the record at hand.
    QueryOrderregels->onCalcFields.add(this, [this](db::Dataset &) { QueryOrderregelsCalcFields(); });
    DataSourceOrderregels = new db::DataSource(QueryOrderregels, this);
    DataSourceOrderregels->setObjectName(QStringLiteral("DataSourceOrderregels"));
    // Auto edit is off and the grid below is read-only, so the list only shows the lines.
    DataSourceOrderregels->setAutoEdit(false);

    // Upper panel: the button, the ranges and the order of the list.
    auto *boven = new QWidget(this);
    boven->setObjectName(QStringLiteral("PanelBoven"));
    SpdStarten = new QToolButton(boven);
    SpdStarten->setObjectName(QStringLiteral("SpdStarten"));
    SpdStarten->setText(QStringLiteral("&Opbouwen overzicht"));
    SpdStarten->setToolTip(QStringLiteral("Opbouwen overzicht"));
    SpdStarten->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpdStarten->setAutoRaise(true);

    auto *bereik = new QGroupBox(boven);
    bereik->setObjectName(QStringLiteral("GroupBoxBereik"));
    // The default texts, 0 to 999999 for debtor and 0 to 99999999 for order, select every debtor
    // and order until the user narrows them.
    RzButtonEditDebiteurVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebiteurVan"), QStringLiteral("0"), bereik);
    RzButtonEditDebiteurTm =
        maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebiteurTm"), QStringLiteral("999999"), bereik);
    RzNumericEditOrderVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrderVan"), QStringLiteral("0"), bereik);
    RzNumericEditOrderTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditOrderTm"), QStringLiteral("99999999"), bereik);
    auto *grid = new QGridLayout(bereik);
    // Puts a row r in the grid: a label, the from-edit, "t/m" and the to-edit. The label's buddy
    // is the from-edit, so its mnemonic focuses that edit.
    auto rij = [&](int r, const QString &tekst, QWidget *van, QWidget *tm) {
        auto *label = new QLabel(tekst, bereik);
        label->setBuddy(van);
        grid->addWidget(label, r, 0);
        grid->addWidget(van, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("t/m"), bereik), r, 2);
        grid->addWidget(tm, r, 3);
    };
    rij(0, QStringLiteral("Debite&ur:"), RzButtonEditDebiteurVan, RzButtonEditDebiteurTm);
    rij(1, QStringLiteral("Orde&r"), RzNumericEditOrderVan, RzNumericEditOrderTm);

    RadioGroupVolgorde = new QGroupBox(QStringLiteral("Volgorde"), boven);
    RadioGroupVolgorde->setObjectName(QStringLiteral("RadioGroupVolgorde"));
    Volgorde = new QButtonGroup(RadioGroupVolgorde);
    auto *keuzes = new QGridLayout(RadioGroupVolgorde);
    // Each button id is its index in items, and SpdStartenClick passes it to backorderLijstSql.
    // With two per row, id 2 lands in row 1, column 0.
    const char *items[] = {"Ordernummer", "Debiteur", "Orderdatum"};
    for (int i = 0; i < 3; ++i) {
        auto *knop = new QRadioButton(QString::fromLatin1(items[i]), RadioGroupVolgorde);
        knop->setObjectName(QStringLiteral("RadioVolgorde") + QString::fromLatin1(items[i]));
        Volgorde->addButton(knop, i);
        keuzes->addWidget(knop, i / 2, i % 2);
    }
    // Checking Ordernummer first means checkedId gives 0 rather than -1 when the list is built
    // without a choice.
    Volgorde->button(0)->setChecked(true);

    auto *bovenLayout = new QHBoxLayout(boven);
    bovenLayout->addWidget(SpdStarten);
    bovenLayout->addWidget(bereik);
    bovenLayout->addWidget(RadioGroupVolgorde);
    bovenLayout->addStretch();

    // Lower panel: the list, once built.
    PanelOnder = new QWidget(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    DBGridOrderregels = new ui::DBGrid(PanelOnder);
    DBGridOrderregels->setObjectName(QStringLiteral("DBGridOrderregels"));
    DBGridOrderregels->setReadOnly(true);
    DBGridOrderregels->setColumns({{.field = QStringLiteral("Order")},
                                   {.field = QStringLiteral("Datum")},
                                   {.field = QStringLiteral("Debiteurennummer"), .title = QStringLiteral("Debiteur")},
                                   {.field = QStringLiteral("calcNaam"), .title = QStringLiteral("Naam")},
                                   {.field = QStringLiteral("Artikelnummer"), .title = QStringLiteral("Artikelcode")},
                                   {.field = QStringLiteral("lookupArtikelnaam"), .title = QStringLiteral("Artikelnaam")},
                                   {.field = QStringLiteral("Omschrijving")},
                                   {.field = QStringLiteral("Aantal")},
                                   {.field = QStringLiteral("AantalBackorder"), .title = QStringLiteral("Aantal Backorder")}});
    DBGridOrderregels->setDataSource(DataSourceOrderregels);
    auto *onder = new QVBoxLayout(PanelOnder);
    onder->setContentsMargins(0, 0, 0, 0);
    onder->addWidget(DBGridOrderregels);
    // Stays hidden until SpdStartenClick has opened the query.
    PanelOnder->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boven);
    // The stretch factor 1 gives the grid the remaining height.
    layout->addWidget(PanelOnder, 1);
    layout->addStretch(0);

    connect(SpdStarten, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdStartenClick(); }));
    connect(DBGridOrderregels, &QAbstractItemView::doubleClicked, this,
            ui::guarded(this, [this] { DBGridOrderregelsDblClick(); }));
}

// Closes the query so its rows go with the tab.
TTbsVerwerkingBackorders::~TTbsVerwerkingBackorders()
{
    // FormClose: the list goes with the tab.
    QueryOrderregels->close();
}

// Joins Naam, Voorletters and Voorvoegsels of the current record through calcNaam into the
// calculated field.
void TTbsVerwerkingBackorders::QueryOrderregelsCalcFields()
{
    db::Query &q = *QueryOrderregels;
    q.fieldByName(QStringLiteral("calcNaam"))
        .setAsString(calcNaam(q.fieldByName(QStringLiteral("Naam")).asString(),
                              q.fieldByName(QStringLiteral("Voorletters")).asString(),
                              q.fieldByName(QStringLiteral("Voorvoegsels")).asString()));
}

void TTbsVerwerkingBackorders::SpdStartenClick()
{
    // The panel is hidden first, so a refused range or a failed open leaves no old list on screen.
    // The flag is cleared so a leftover value starts no rebuild.
    PanelOnder->hide();
    OverzichtVernieuwen = false;
    // The texts are read once. Their order matches namen below, so the same strings are both
    // checked and bound.
    const QString teksten[] = {RzButtonEditDebiteurVan->text(), RzButtonEditDebiteurTm->text(),
                               RzNumericEditOrderVan->text(), RzNumericEditOrderTm->text()};
    for (const QString &tekst : teksten) {
        // One text that is no whole number closes the query, so the grid keeps no old rows. The
        // method then returns with the panel hidden and binds nothing.
        if (!isGeheelGetal(tekst)) {
            QueryOrderregels->close();
            ToonInformatie(QStringLiteral("Vul bij debiteur en order hele getallen in"));
            return;
        }
    }
    try {
        QueryOrderregels->close();
        // The SQL is set again on every click, because its sort order depends on the radio choice.
        QueryOrderregels->setSql(backorderLijstSql(Volgorde->checkedId()));
        const char *namen[] = {"DebVan", "DebTm", "OrdVan", "OrdTm"};
        for (int i = 0; i < 4; ++i)
            QueryOrderregels->paramByName(QLatin1String(namen[i])).setAsInteger(teksten[i].trimmed().toLongLong());
        QueryOrderregels->open();
    } catch (const db::Error &) {
        // The list stays hidden.
        return;
    }
    PanelOnder->show();
}

void TTbsVerwerkingBackorders::DBGridOrderregelsDblClick()
{
    OverzichtVernieuwen = false;
    // There is nothing to edit when the query is closed or empty, for instance after a refused
    // range.
    if (!QueryOrderregels->isActive() || QueryOrderregels->isEmpty())
        return;
    // The dialog deletes itself when it closes; one left open goes here.
    QPointer<TFrmUitvoerenBewerkenBackorder> dialoog =
        new TFrmUitvoerenBewerkenBackorder(*this, *m_standJet.DAODatabaseHelvora, this);
    // The dialog gets this tab and the Helvora database and runs modally.
    ui::dialogs().exec(*dialoog);
    delete dialoog.data();
    // The rebuild uses the range texts and sort order that are on screen at that moment.
    if (OverzichtVernieuwen)
        SpdStartenClick();
}

} // namespace orv
