/*
 * Builds the debtor list dialog. bouwPrintBereik supplies the range edits, the alphabetical check
 * box and the buttons. A query with fixed read-only field definitions feeds a DataSource, and
 * SchemaLijst prints five columns from that source. For each record, the onCalcFields handler
 * fills calcNaam from name, initials and prefix. ButtonStartClick sets the SQL and both
 * parameters, opens the query, gives the range to the list header, prints, closes the query and
 * accepts the dialog.
 */
#include "masterdata/FrmPrtDebSchema.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include "common/BereikEdit.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// Every field is marked read-only; berekend marks the one the query computes itself instead of
// reading it from the table. Size 0 is used for the integer field.
db::FieldDef alleenLezen(const char *naam, db::FieldKind soort, int grootte = 0, bool berekend = false)
{
    return {.name = QString::fromLatin1(naam), .kind = soort, .size = grootte, .readOnly = true,
            .calculated = berekend};
}

} // namespace

TFrmPrtDebSchema::TFrmPrtDebSchema(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmPrtDebSchema"));
    setWindowTitle(QStringLiteral("Printen debiteuren"));
    m_bereik = bouwPrintBereik(this, {.groep = QStringLiteral("Gegevens debiteuren"),
                                      .label = QStringLiteral("Debiteur:"),
                                      .soort = QStringLiteral("Deb"),
                                      .opNummer = Selectie::DebNummer,
                                      .opNaam = Selectie::DebNaam,
                                      .van = QStringLiteral("0"),
                                      .tm = QStringLiteral("999999"),
                                      .vink = QStringLiteral("Op volgorde van alfabet"),
                                      .vinkNaam = QStringLiteral("CheckBoxAlfabet")});
    RzButtonEditDebVan = m_bereik.van;
    RzButtonEditDebTm = m_bereik.tm;
    CheckBoxAlfabet = m_bereik.vink;
    ButtonStart = m_bereik.start;
    ButtonStop = m_bereik.stop;
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));

    m_query = std::make_unique<db::Query>();
    m_query->setObjectName(QStringLiteral("QueryDeb"));
    if (TStandJet *jet = StandJet())
        m_query->setDatabase(jet->DAODatabaseHelvora);
    // The definitions are set before any open, so calcNaam exists as a field even though the
    // SELECT never names it.
    m_query->setFieldDefs({alleenLezen("Nummer", db::FieldKind::Integer), alleenLezen("Naam", db::FieldKind::Text, 40),
                           alleenLezen("Adres", db::FieldKind::Text, 40),
                           alleenLezen("Postcode", db::FieldKind::Text, 11),
                           alleenLezen("Plaats", db::FieldKind::Text, 40),
                           alleenLezen("Voorletters", db::FieldKind::Text, 20),
                           alleenLezen("Voorvoegsels", db::FieldKind::Text, 10),
                           alleenLezen("calcNaam", db::FieldKind::Text, 50, true)});
    // Runs for each record the query reads and stores the combined name in calcNaam, which is what
    // the list's Naam column shows instead of the raw Naam.
    m_query->onCalcFields.add(this, [this](db::Dataset &q) {
        q.fieldByName(QStringLiteral("calcNaam"))
            .setAsString(calcNaam(q.fieldByName(QStringLiteral("Naam")).asString(),
                                  q.fieldByName(QStringLiteral("Voorletters")).asString(),
                                  q.fieldByName(QStringLiteral("Voorvoegsels")).asString()));
    });
    // Query, source and list are created in this order because each takes a pointer to the one
    // before it.
    m_bron = std::make_unique<db::DataSource>(m_query.get());
    m_lijst = std::make_unique<SchemaLijst>(
        QStringLiteral("ppReportDebSchema"), QStringLiteral("Debiteuren"), m_bron.get(), std::vector<db::Table *>{},
        std::vector<SchemaLijst::Kolom>{{QStringLiteral("Nummer"), {QStringLiteral("Nummer")}, 15},
                                        {QStringLiteral("Naam"), {QStringLiteral("calcNaam")}, 55},
                                        {QStringLiteral("Adres"), {QStringLiteral("Adres")}, 50},
                                        {QStringLiteral("Postcode"), {QStringLiteral("Postcode")}, 18},
                                        {QStringLiteral("Plaats"), {QStringLiteral("Plaats")}, 40}},
        SchemaLijst::Extra{.bereik = QStringLiteral("Debiteur:")});
}

// Defined here, where Query, DataSource and SchemaLijst are complete types. Members are destroyed
// in reverse order (list first, query last), so nothing outlives what it points to.
TFrmPrtDebSchema::~TFrmPrtDebSchema() = default;

void TFrmPrtDebSchema::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    const Nummerbereik n = leesBereik(m_bereik);
    // Pending events are handled before the query runs, so the disabled button is drawn first.
    QCoreApplication::processEvents();

    db::Query &q = *m_query;
    // Closed before the SQL and parameters change, so the next open uses the new statement.
    q.close();
    q.setSql({QStringLiteral("SELECT Nummer,Naam,Adres,Postcode,Plaats,Voorletters,Voorvoegsels"),
              QStringLiteral("FROM Debiteuren"), QStringLiteral("WHERE Nummer>=:ParVan AND Nummer<=:ParTm"),
              CheckBoxAlfabet->isChecked() ? QStringLiteral("ORDER BY Naam,Nummer") : QStringLiteral("ORDER BY Nummer")});
    q.paramByName(QStringLiteral("ParVan")).setAsInteger(n.van);
    q.paramByName(QStringLiteral("ParTm")).setAsInteger(n.tm);
    q.open();
    // The header shows the range exactly as it was read back, for example "100" and "250".
    m_lijst->zetBereik(QString::number(n.van), QString::number(n.tm));
    m_lijst->print(this);
    // The query is closed after printing, so each run starts from a fresh open.
    q.close();
    accept();
}

} // namespace orv
