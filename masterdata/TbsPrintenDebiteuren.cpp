/*
 * Builds the debtor card print tab. It has a single report kind, four sort orders, and range edits
 * for debtor, invoice, invoice date, group and route, plus the free texts switch. FormCreate sets
 * the invoice dates from today and restores the free texts choice from the invoicing control
 * record. Start needs a readable to-date and derives the from-date from it, shows that date in its
 * edit, and gathers the other edits into a KaartSelectie. It then stores the free texts choice and
 * lets the Debiteurenkaart object fill and print.
 */
#include "masterdata/TbsPrintenDebiteuren.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/PrintInstelling.h"
#include "common/PrintVelden.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Key under which the free texts choice is kept in the invoicing control record.
const QString Instelling = QStringLiteral("PrintenDebiteuren");

// Numeric edit for invoice numbers: at most 8 characters, accepting 0 to 99999999, aligned right,
// and starting with the given text.
ui::NumEdit *factuurEdit(const QString &naam, const QString &tekst, QWidget *ouder)
{
    auto *edit = new ui::NumEdit(ouder);
    edit->setObjectName(naam);
    edit->setMaxLength(8);
    edit->setValidator(new QIntValidator(0, 99999999, edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setText(tekst);
    return edit;
}

// Null when StandFac has no instance; the pointer goes unchanged to LeesInstelling and
// BewaarInstelling.
db::Table *factuurControle()
{
    TStandFac *fac = StandFac();
    return fac ? fac->TableFCtr : nullptr;
}

} // namespace

TTbsPrintenDebiteuren::TTbsPrintenDebiteuren(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsPrintenDebiteuren"));
    TStandJet *jet = StandJet();
    // The card object is given the database of StandJet, or null when there is none.
    m_kaart = std::make_unique<Debiteurenkaart>(jet ? jet->DAODatabaseHelvora : nullptr);

    // Only one kind exists, so its single radio button is checked and left without a button group.
    RadioGroupSoortOverzicht = new QGroupBox(QStringLiteral("Soort overzicht"), this);
    RadioGroupSoortOverzicht->setObjectName(QStringLiteral("RadioGroupSoortOverzicht"));
    auto *soort = new QRadioButton(QStringLiteral("Debiteurenkaart"), RadioGroupSoortOverzicht);
    soort->setChecked(true);
    (new QVBoxLayout(RadioGroupSoortOverzicht))->addWidget(soort);

    RadioGroupVolgorde = new QGroupBox(QStringLiteral("Volgorde"), this);
    RadioGroupVolgorde->setObjectName(QStringLiteral("RadioGroupVolgorde"));
    Volgorde = new QButtonGroup(RadioGroupVolgorde);
    auto *volgorde = new QVBoxLayout(RadioGroupVolgorde);
    // Button ids 0 to 3 follow this order, and Start passes the checked id as the sort order.
    const char *items[] = {"Debiteurennummer", "Debiteurennaam", "Postcode", "Route"};
    for (int i = 0; i < 4; ++i) {
        auto *knop = new QRadioButton(QString::fromLatin1(items[i]), RadioGroupVolgorde);
        Volgorde->addButton(knop, i);
        volgorde->addWidget(knop);
    }
    Volgorde->button(0)->setChecked(true);

    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    parameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    RzButtonEditDebVan = maakBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), 6,
                                        Selectie::DebNummer, Selectie::DebNaam, parameters);
    RzButtonEditDebTm = maakBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), 6,
                                       Selectie::DebNummer, Selectie::DebNaam, parameters);
    // Defaults cover the whole range the validator allows, 0 to 99999999.
    RzNumericEditFacVan = factuurEdit(QStringLiteral("RzNumericEditFacVan"), QStringLiteral("0"), parameters);
    RzNumericEditFacTm = factuurEdit(QStringLiteral("RzNumericEditFacTm"), QStringLiteral("99999999"), parameters);
    JvDateEditFactuurdatumVan = maakDatumEdit(QStringLiteral("JvDateEditFactuurdatumVan"), parameters);
    JvDateEditFactuurdatumTm = maakDatumEdit(QStringLiteral("JvDateEditFactuurdatumTm"), parameters);
    RzButtonEditGroepVan = maakBereikEdit(QStringLiteral("RzButtonEditGroepVan"), QStringLiteral("0"), 4,
                                          Selectie::GrpNummer, std::nullopt, parameters);
    // The to-edit for groups is 3 wide with default 255, against 4 for the from-edit.
    RzButtonEditGroepTm = maakBereikEdit(QStringLiteral("RzButtonEditGroepTm"), QStringLiteral("255"), 3,
                                         Selectie::GrpNummer, std::nullopt, parameters);
    RzButtonEditRouteVan = maakBereikEdit(QStringLiteral("RzButtonEditRouteVan"), QStringLiteral("0"), 4,
                                          Selectie::RouNummer, std::nullopt, parameters);
    RzButtonEditRouteTm = maakBereikEdit(QStringLiteral("RzButtonEditRouteTm"), QStringLiteral("255"), 3,
                                         Selectie::RouNummer, std::nullopt, parameters);
    CheckBoxVariabeleTeksten = new QCheckBox(QStringLiteral("Variabele teksten printen"), parameters);
    CheckBoxVariabeleTeksten->setObjectName(QStringLiteral("CheckBoxVariabeleTeksten"));

    auto *rooster = new QGridLayout(parameters);
    bereikRij(rooster, 0, QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    bereikRij(rooster, 1, QStringLiteral("Factuur:"), RzNumericEditFacVan, RzNumericEditFacTm);
    bereikRij(rooster, 2, QStringLiteral("Factuurdatum:"), JvDateEditFactuurdatumVan, JvDateEditFactuurdatumTm);
    bereikRij(rooster, 3, QStringLiteral("Groep:"), RzButtonEditGroepVan, RzButtonEditGroepTm);
    bereikRij(rooster, 4, QStringLiteral("Route:"), RzButtonEditRouteVan, RzButtonEditRouteTm);
    // The checkbox spans the edit columns 1 to 3 under the route row; column 4 stretches to keep
    // the grid left.
    rooster->addWidget(CheckBoxVariabeleTeksten, 5, 1, 1, 3);
    rooster->setColumnStretch(4, 1);

    SpdButtonStart = maakKnop(QStringLiteral("SpdButtonStart"), QStringLiteral("&Overzicht starten"), this);

    auto *keuzes = new QHBoxLayout;
    keuzes->addWidget(RadioGroupSoortOverzicht);
    keuzes->addWidget(RadioGroupVolgorde);
    keuzes->addStretch();
    auto *geheel = new QVBoxLayout(this);
    geheel->addLayout(keuzes);
    geheel->addWidget(parameters);
    geheel->addStretch();
    geheel->addLayout(midden(SpdButtonStart));

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    FormCreate();
}

TTbsPrintenDebiteuren::~TTbsPrintenDebiteuren() = default;

void TTbsPrintenDebiteuren::FormCreate()
{
    const DateTime vandaag = DateTime::today();
    // The to-date starts at today, and the from-date is derived from it by KaartDatumVan, the same
    // way Start does.
    JvDateEditFactuurdatumTm->setDate(vandaag.date());
    JvDateEditFactuurdatumVan->setDate(KaartDatumVan(vandaag).date());
    // Restores the last stored free texts choice.
    CheckBoxVariabeleTeksten->setChecked(VrijeTekstenUitInstelling(LeesInstelling(factuurControle(), Instelling)));
}

void TTbsPrintenDebiteuren::SpdButtonStartClick()
{
    const KnoppenUit uit{SpdButtonStart};

    // Only the to-date is checked, because the from-date typed by the user is ignored and
    // recomputed below.
    const std::optional<QDate> tm = JvDateEditFactuurdatumTm->date();
    if (!tm || !tm->isValid()) {
        ToonInformatie(QStringLiteral("Factuurdatum t/m is geen geldige datum"));
        return;
    }
    KaartSelectie s;
    s.debiteurVan = TekstNaarGetal(RzButtonEditDebVan->text());
    s.debiteurTm = TekstNaarGetal(RzButtonEditDebTm->text());
    s.factuurVan = TekstNaarGetal(RzNumericEditFacVan->text());
    s.factuurTm = TekstNaarGetal(RzNumericEditFacTm->text());
    s.groepVan = TekstNaarGetal(RzButtonEditGroepVan->text());
    s.groepTm = TekstNaarGetal(RzButtonEditGroepTm->text());
    s.routeVan = TekstNaarGetal(RzButtonEditRouteVan->text());
    s.routeTm = TekstNaarGetal(RzButtonEditRouteTm->text());
    // checkedId gives −1 when no button is checked; max turns that into 0, the debtor number
    // order.
    s.volgorde = std::max(0, Volgorde->checkedId());
    s.vrijeTeksten = CheckBoxVariabeleTeksten->isChecked();
    s.datumTm = DateTime::fromDate(*tm);
    // The period always follows from the to-date, and the edit is updated so the user sees the
    // from-date actually used.
    s.datumVan = KaartDatumVan(s.datumTm);
    JvDateEditFactuurdatumVan->setDate(s.datumVan.date());
    // Lets pending repaints and events run before the card is filled.
    QCoreApplication::processEvents();

    // Stored before the run, so the choice is kept even when no rows are found.
    BewaarInstelling(factuurControle(), Instelling, InstellingPrintenDebiteuren(s.vrijeTeksten));
    if (!MaakDebiteurenkaart(s))
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
}

bool TTbsPrintenDebiteuren::MaakDebiteurenkaart(const KaartSelectie &selectie)
{
    // When vul finds nothing, nothing is printed and false tells Start to show the "no data"
    // message.
    if (!m_kaart->vul(selectie))
        return false;
    m_kaart->print(this);
    return true;
}

} // namespace orv
