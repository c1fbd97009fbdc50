/*
 * Prints a list of articles per turnover group with their prices excluding and including VAT. A
 * Soort carries the names, title, report, header, price field, base SELECT and table; the
 * parameterless constructor fills it for FactuurArtikelen with Prijs0. The start button builds the
 * SQL from the base SELECT, an optional condition from voorwaarde(), the article range and the
 * order, sets the parameters, opens the query and hands it to SchemaLijst to print. For each
 * record the calculated fields get their two prices through berekenPrijzen.
 */
#include "masterdata/FrmPrtArtSchema.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/BereikEdit.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/ArtikelPrijzen.h"
#include "masterdata/PrintBereik.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// The article number's full width: the codes are up to 14 characters.
constexpr int ArtikelBreedte = 14;

// A range edit looking up articles by number and name, limited to the 14-character code width.
BereikEdit *artikelEdit(const QString &naam, const QString &tekst, QWidget *ouder)
{
    auto *edit = new BereikEdit(Selectie::ArtNummer, Selectie::ArtNaam, ouder);
    edit->setObjectName(naam);
    edit->setMaxLength(ArtikelBreedte);
    edit->setText(tekst);
    edit->voegSneltoetsenToe();
    return edit;
}

db::FieldDef veldDef(const char *naam, db::FieldKind soort, int grootte = 0, bool berekend = false)
{
    return {.name = QString::fromLatin1(naam), .kind = soort, .size = grootte, .readOnly = true,
            .calculated = berekend};
}

// False when there is no table, it is not open or it is empty; otherwise the boolean field of its
// current record.
bool vlag(db::Table *tabel, const QString &veld)
{
    return tabel && tabel->isActive() && !tabel->isEmpty() && tabel->fieldByName(veld).asBoolean();
}

} // namespace

// The SELECT must return each field defined in the other constructor under the same name,
// including the one named by prijsVeld.
TFrmPrtArtSchema::TFrmPrtArtSchema(QWidget *parent)
    : TFrmPrtArtSchema({.naam = QStringLiteral("Art"),
                        .titel = QStringLiteral("Printen artikelen"),
                        .rapport = QStringLiteral("ppReportArtSchema"),
                        .kop = QStringLiteral("Artikelen"),
                        .prijsVeld = QStringLiteral("Prijs0"),
                        .select = {QStringLiteral("SELECT FactuurArtikelen.Artikelnummer,"),
                                   QStringLiteral("  FactuurArtikelen.Prijs0,"),
                                   QStringLiteral("  FactuurArtikelen.Naam,"),
                                   QStringLiteral("  FactuurArtikelen.BTWKode,"),
                                   QStringLiteral("  FactuurArtikelen.Omzetgroep,"),
                                   QStringLiteral("  FactuurOmzetgroepen.Naam AS OmzetgroepNaam"),
                                   QStringLiteral("FROM FactuurArtikelen"),
                                   QStringLiteral("LEFT JOIN FactuurOmzetgroepen"),
                                   QStringLiteral("ON FactuurArtikelen.Omzetgroep=FactuurOmzetgroepen.Omzetgroep")},
                        .tabel = QStringLiteral("FactuurArtikelen")},
                       parent)
{
}

TFrmPrtArtSchema::TFrmPrtArtSchema(const Soort &soort, QWidget *parent)
    : QDialog(parent)
    , m_soort(soort)
{
    // For the kind "Art" the object name becomes TFrmPrtArtSchema.
    setObjectName(QStringLiteral("TFrmPrt") + soort.naam + QStringLiteral("Schema"));
    setWindowTitle(soort.titel);

    auto *groep = new QGroupBox(QStringLiteral("Gegevens artikelen"), this);
    groep->setObjectName(QStringLiteral("GroupBoxGegevens"));
    RzButtonEditArtVan = artikelEdit(QStringLiteral("RzButtonEditArtVan"), {}, groep);
    // The default range runs from the empty text to "ZZZ", which takes every number that sorts at
    // or below "ZZZ".
    RzButtonEditArtTm = artikelEdit(QStringLiteral("RzButtonEditArtTm"), QStringLiteral("ZZZ"), groep);
    CheckBoxAlfabet = new QCheckBox(QStringLiteral("Op volgorde van alfabet"), groep);
    CheckBoxAlfabet->setObjectName(QStringLiteral("CheckBoxAlfabet"));
    auto *rooster = new QGridLayout(groep);
    auto *label = new QLabel(QStringLiteral("Artikel:"), groep);
    label->setBuddy(RzButtonEditArtVan);
    rooster->addWidget(label, 0, 0);
    rooster->addWidget(RzButtonEditArtVan, 0, 1);
    rooster->addWidget(new QLabel(QStringLiteral("t/m"), groep), 0, 2);
    rooster->addWidget(RzButtonEditArtTm, 0, 3);
    rooster->addWidget(CheckBoxAlfabet, 1, 1, 1, 3);

    const StartKnoppen knoppen = bouwStartKnoppen(this, groep);
    ButtonStart = knoppen.start;
    ButtonStop = knoppen.stop;
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));

    m_query = std::make_unique<db::Query>();
    m_query->setObjectName(QStringLiteral("Query") + soort.naam);
    // Without a StandJet the query gets no database.
    if (TStandJet *jet = StandJet())
        m_query->setDatabase(jet->DAODatabaseHelvora);
    // The price field's name comes from the kind; the two calculated fields are filled by
    // berekenPrijzen.
    m_query->setFieldDefs({veldDef("Artikelnummer", db::FieldKind::Text, ArtikelBreedte),
                           {.name = soort.prijsVeld, .kind = db::FieldKind::Float, .readOnly = true},
                           veldDef("Naam", db::FieldKind::Text, 50), veldDef("BTWKode", db::FieldKind::Integer),
                           veldDef("Omzetgroep", db::FieldKind::Integer),
                           veldDef("OmzetgroepNaam", db::FieldKind::Text, 50),
                           veldDef("calcPrijsExclBTW", db::FieldKind::Float, 0, true),
                           veldDef("calcPrijsInclBTW", db::FieldKind::Float, 0, true)});
    m_query->onCalcFields.add(this, [this](db::Dataset &) { berekenPrijzen(); });
    m_bron = std::make_unique<db::DataSource>(m_query.get());

    const QString prijs = QStringLiteral("##,###,##0.00");
    // Columns with their widths and a price format for the two calculated prices; Extra groups the
    // list on Omzetgroep, titled with OmzetgroepNaam, which the query's order by Omzetgroep keeps
    // together.
    m_lijst = std::make_unique<SchemaLijst>(
        soort.rapport, soort.kop, m_bron.get(), std::vector<db::Table *>{},
        std::vector<SchemaLijst::Kolom>{{QStringLiteral("Nummer"), {QStringLiteral("Artikelnummer")}, 30},
                                        {QStringLiteral("Naam"), {QStringLiteral("Naam")}, 75},
                                        {QStringLiteral("Prijs excl. BTW"), {QStringLiteral("calcPrijsExclBTW")}, 25, prijs},
                                        {QStringLiteral("Prijs incl. BTW"), {QStringLiteral("calcPrijsInclBTW")}, 25, prijs},
                                        {QStringLiteral("BTW-kode"), {QStringLiteral("BTWKode")}, 20}},
        SchemaLijst::Extra{.bereik = QStringLiteral("Artikel:"),
                           .extraRegel = soort.extraRegel,
                           .groepVeld = QStringLiteral("Omzetgroep"),
                           .groepTitel = QStringLiteral("Artikelgroep:"),
                           .groepNaam = QStringLiteral("OmzetgroepNaam")});
}

TFrmPrtArtSchema::~TFrmPrtArtSchema() = default;

void TFrmPrtArtSchema::berekenPrijzen()
{
    db::Query &q = *m_query;
    const Money prijs = q.fieldByName(m_soort.prijsVeld).asMoney();
    // The percentage comes from the record's VAT code looked up in the fixed list of percentages.
    const Money procent = btwPercentage(int(q.fieldByName(QStringLiteral("BTWKode")).asInteger()), vastopbouw::btwPercentages());
    const TStandFac *fac = StandFac();
    // The flag ArtikelenInclusiefBTW of the current counter record, false when StandFac or its
    // table is missing, goes with the price and percentage to prijzenExclIncl, which returns both
    // the exclusive and the inclusive price.
    const auto prijzen =
        prijzenExclIncl(prijs, procent, vlag(fac ? fac->TableFCtr : nullptr, QStringLiteral("ArtikelenInclusiefBTW")));
    q.fieldByName(QStringLiteral("calcPrijsExclBTW")).setAsMoney(prijzen.exclusief);
    q.fieldByName(QStringLiteral("calcPrijsInclBTW")).setAsMoney(prijzen.inclusief);
}

void TFrmPrtArtSchema::ButtonStartClick()
{
    // The button is not enabled again, since the dialog is accepted once the print returns.
    ButtonStart->setEnabled(false);
    const QString tm = RzButtonEditArtTm->text();
    QString van = RzButtonEditArtVan->text();
    // A From above To is lowered to To: From "B100" with To "A200" becomes "A200", and only that
    // number is printed.
    if (van > tm)
        van = tm;
    RzButtonEditArtVan->setText(van);
    RzButtonEditArtTm->setText(tm);
    // Lets the corrected edits repaint before the query runs.
    QCoreApplication::processEvents();

    db::Query &q = *m_query;
    q.close();
    QStringList sql = m_soort.select;
    const QString sleutel = m_soort.tabel + QStringLiteral(".Artikelnummer");
    const QString bereik = sleutel + QStringLiteral(">=:ParVan AND ") + sleutel + QStringLiteral("<=:ParTm");
    const QString eerst = voorwaarde();
    // With a condition the range follows it directly on the next line, so the text from
    // voorwaarde() has to end in a connective such as AND.
    if (eerst.isEmpty()) {
        sql << QStringLiteral("WHERE ") + bereik;
    } else {
        sql << QStringLiteral("WHERE ") + eerst << QStringLiteral("  ") + bereik;
    }
    // The list is always ordered on turnover group first, then on name or on the article number of
    // the kind's table.
    sql << QStringLiteral("ORDER BY FactuurArtikelen.Omzetgroep,")
        << (CheckBoxAlfabet->isChecked() ? QStringLiteral("FactuurArtikelen.Naam;") : sleutel + u';');
    q.setSql(sql);
    q.paramByName(QStringLiteral("ParVan")).setAsString(van);
    q.paramByName(QStringLiteral("ParTm")).setAsString(tm);
    // Called after the range parameters, for the parameters of the condition from voorwaarde().
    zetParameters();
    q.open();
    // The printed range is the corrected one, as shown in the edits.
    m_lijst->zetBereik(van, tm);
    m_lijst->print(this);
    accept();
}

} // namespace orv
