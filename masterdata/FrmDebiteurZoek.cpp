/*
 * Builds the debtor search dialog: a top panel with the search text, the search and clear buttons
 * and the choice of field, over a read-only grid bound to a query of its own. The search button
 * turns the combo index and the text into a DebiteurZoekopdracht, whose column, SQL and pattern
 * drive the query. A double click locates the chosen number in the debtor table passed in and
 * accepts. The query is closed on done and on close, and the grid is detached from its data source
 * in the destructor.
 */
#include "masterdata/FrmDebiteurZoek.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/FormOpbouw.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "masterdata/DebiteurZoekopdracht.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// A read-only text field of the given width; berekend marks it as calculated, filled by
// onCalcFields and not by the database.
db::FieldDef tekstVeld(const char *naam, int breedte, bool berekend = false)
{
    return {.name = QString::fromLatin1(naam), .kind = db::FieldKind::Text, .size = breedte, .readOnly = true,
            .calculated = berekend};
}

} // namespace

TFrmDebiteurZoek::TFrmDebiteurZoek(db::Table &debiteuren, QWidget *parent)
    : QDialog(parent)
    , m_debiteuren(debiteuren)
{
    setObjectName(QStringLiteral("FrmDebiteurZoek"));
    setWindowTitle(QStringLiteral("Debiteuren zoeken"));
    resize(776, 424);

    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    LabelZoektekst = new QLabel(QStringLiteral("Zoektekst:"), PanelBoven);
    LabelZoektekst->setObjectName(QStringLiteral("LabelZoektekst"));
    EditZoeken = new QLineEdit(PanelBoven);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    LabelZoektekst->setBuddy(EditZoeken);
    vastopbouw::zoekKnoppen(PanelBoven, SpdBZoeken, SpdBLeeg);
    LabelZoekenIn = new QLabel(QStringLiteral("Zoeken op:"), PanelBoven);
    LabelZoekenIn->setObjectName(QStringLiteral("LabelZoekenIn"));
    ComboBoxZoekenIn = new QComboBox(PanelBoven);
    ComboBoxZoekenIn->setObjectName(QStringLiteral("ComboBoxZoekenIn"));
    ComboBoxZoekenIn->addItems(DebiteurZoekopdracht::keuzes());
    ComboBoxZoekenIn->setCurrentIndex(0);
    LabelZoekenIn->setBuddy(ComboBoxZoekenIn);
    auto *boven = new QHBoxLayout(PanelBoven);
    boven->addWidget(LabelZoektekst);
    boven->addWidget(EditZoeken, 1);
    boven->addWidget(SpdBZoeken);
    boven->addWidget(SpdBLeeg);
    boven->addSpacing(16);
    boven->addWidget(LabelZoekenIn);
    boven->addWidget(ComboBoxZoekenIn);

    QueryDebiteurenZoek = std::make_unique<db::Query>();
    QueryDebiteurenZoek->setObjectName(QStringLiteral("QueryDebiteurenZoek"));
    QueryDebiteurenZoek->setDatabase(debiteuren.database());
    // The grid and the calcNaam handler read these fields by name, so the search SQL must return
    // the stored ones under these names.
    QueryDebiteurenZoek->setFieldDefs({
        {.name = QStringLiteral("Nummer"), .kind = db::FieldKind::Integer, .readOnly = true},
        tekstVeld("Naam", 40), tekstVeld("Adres", 40), tekstVeld("Postcode", 11), tekstVeld("Plaats", 40),
        tekstVeld("Tav", 40), tekstVeld("Voorletters", 20), tekstVeld("Voorvoegsels", 10),
        tekstVeld("calcNaam", 50, true)});
    // Runs for each record: composes the shown name from name, initials and prefixes, and the
    // grid's Naam column shows this instead of the raw Naam.
    QueryDebiteurenZoek->onCalcFields.add([](db::Dataset &ds) {
        ds.fieldByName(QStringLiteral("calcNaam"))
            .setAsString(calcNaam(ds.fieldByName(QStringLiteral("Naam")).asString(),
                                  ds.fieldByName(QStringLiteral("Voorletters")).asString(),
                                  ds.fieldByName(QStringLiteral("Voorvoegsels")).asString()));
    });
    DataSourceDebiteurenZoek = std::make_unique<db::DataSource>(QueryDebiteurenZoek.get());

    DBGridDebiteuren = new ui::DBGrid(this);
    DBGridDebiteuren->setObjectName(QStringLiteral("DBGridDebiteuren"));
    DBGridDebiteuren->setReadOnly(true);
    std::vector<ui::GridColumn> kolommen;
    for (const char *veld : {"Nummer", "calcNaam", "Adres", "Postcode", "Plaats", "Tav"}) {
        ui::GridColumn k;
        k.field = QString::fromLatin1(veld);
        // Only calcNaam gets another title; every other column is titled with its field name.
        k.title = k.field == QLatin1String("calcNaam") ? QStringLiteral("Naam") : k.field;
        k.readOnly = true;
        kolommen.push_back(k);
    }
    DBGridDebiteuren->setColumns(kolommen);
    DBGridDebiteuren->setDataSource(DataSourceDebiteurenZoek.get());

    formopbouw::stapelPanelen(this, {PanelBoven, DBGridDebiteuren}, DBGridDebiteuren);

    // The column stays Naam until the first search replaces it with the one the opdracht reports.
    ZoekKolom = QStringLiteral("Naam");
    connect(EditZoeken, &QLineEdit::textChanged, this, [this] { EditZoekenChange(); });
    connect(SpdBZoeken, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdBZoekenClick(); }));
    connect(SpdBLeeg, &QToolButton::clicked, this, [this] { SpdBLeegClick(); });
    connect(DBGridDebiteuren, &QAbstractItemView::doubleClicked, this,
            ui::guarded(this, [this] { DBGridDebiteurenDblClick(); }));
}

TFrmDebiteurZoek::~TFrmDebiteurZoek()
{
    // The members (query and data source) are destroyed before QDialog deletes its child grid, so
    // the grid must let go of the data source first.
    DBGridDebiteuren->setDataSource(nullptr);
}

void TFrmDebiteurZoek::EditZoekenChange()
{
    // Both buttons follow the text: enabled only while it is not empty.
    const bool tekst = !EditZoeken->text().isEmpty();
    SpdBZoeken->setEnabled(tekst);
    SpdBLeeg->setEnabled(tekst);
}

void TFrmDebiteurZoek::SpdBLeegClick()
{
    // Clearing fires textChanged, which disables both buttons again.
    EditZoeken->clear();
}

void TFrmDebiteurZoek::SpdBZoekenClick()
{
    // The combo index selects the kind of search; the opdracht supplies the column, the SQL and
    // the pattern value.
    const DebiteurZoekopdracht opdracht(ComboBoxZoekenIn->currentIndex(), EditZoeken->text());
    ZoekKolom = opdracht.zoekKolom;
    // The query is closed first so the new SQL and its parameter take effect on open.
    QueryDebiteurenZoek->close();
    QueryDebiteurenZoek->setSql(opdracht.sql);
    // ParPatroon is set only when there is a pattern, so SQL given without a pattern is opened
    // without setting that parameter.
    if (!opdracht.patroonWaarde.isEmpty())
        QueryDebiteurenZoek->paramByName(QStringLiteral("ParPatroon")).setAsString(opdracht.patroonWaarde);
    QueryDebiteurenZoek->open();
}

void TFrmDebiteurZoek::DBGridDebiteurenDblClick()
{
    // Without an open result or with no rows a double click does nothing and the dialog stays
    // open.
    if (!QueryDebiteurenZoek->isActive() || QueryDebiteurenZoek->isEmpty())
        return;
    const qint64 nummer = QueryDebiteurenZoek->fieldByName(QStringLiteral("Nummer")).asInteger();
    // The dialog closes only when the debtor table finds the number; otherwise it stays open.
    if (m_debiteuren.locate(QStringLiteral("Nummer"), QVariant(nummer)))
        accept();
}

void TFrmDebiteurZoek::done(int resultaat)
{
    // Accept and reject both pass through done, so the query's result is released however the
    // dialog ends.
    QueryDebiteurenZoek->close();
    QDialog::done(resultaat);
}

void TFrmDebiteurZoek::closeEvent(QCloseEvent *event)
{
    QueryDebiteurenZoek->close();
    QDialog::closeEvent(event);
}

} // namespace orv
