/*
 * Builds the article statistics print tab. It has range edits for article and turnover group, a
 * from and to date edit per statistics column, a month-or-week block filler, and the date
 * selection and value choices. When the tab is built, FormCreate reads the block setting kept
 * under Instelling and fills the columns back from a first end date. Start checks the typed dates
 * and turns the edits into a StatistiekSelectie. It requires both dates in every active column,
 * stores the block setting, then hands the selection to the Artikelstatistiek object, which fills
 * and prints. Berekenen refills the columns from column 1's end date.
 */
#include "masterdata/TbsPrintenArtikelen.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/PrintInstelling.h"
#include "common/PrintVelden.h"
#include "platform/db/Table.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Key under which the block unit and count are read from and stored in the invoicing control
// record.
const QString Instelling = QStringLiteral("PrintenArtikelen");

// Null when StandFac has no instance; FormCreate checks this before reading fields, while
// LeesInstelling and BewaarInstelling receive the pointer as it is.
db::Table *factuurControle()
{
    TStandFac *fac = StandFac();
    return fac ? fac->TableFCtr : nullptr;
}

// Gives nullopt both for an empty edit and for an unreadable date, so callers that must tell these
// apart look at the edit's text as well.
std::optional<DateTime> datumVan(const ui::DateEdit *edit)
{
    const std::optional<QDate> d = edit->date();
    if (!d || !d->isValid())
        return std::nullopt;
    return DateTime::fromDate(*d);
}

// Each radio button gets its index as id, so checkedId 0 means the first item and 1 the second.
// The first button is checked at once, so the group starts with a valid id. The new QButtonGroup
// is handed back through knoppen. items must not be empty, because button(0) is dereferenced.
QGroupBox *keuzeGroep(const QString &naam, const QString &titel, const QStringList &items, QButtonGroup *&knoppen,
                      QWidget *ouder)
{
    auto *groep = new QGroupBox(titel, ouder);
    groep->setObjectName(naam);
    knoppen = new QButtonGroup(groep);
    auto *layout = new QHBoxLayout(groep);
    for (int i = 0; i < items.size(); ++i) {
        auto *knop = new QRadioButton(items.at(i), groep);
        knoppen->addButton(knop, i);
        layout->addWidget(knop);
    }
    layout->addStretch();
    knoppen->button(0)->setChecked(true);
    return groep;
}

} // namespace

TTbsPrintenArtikelen::TTbsPrintenArtikelen(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsPrintenArtikelen"));
    TStandJet *jet = StandJet();
    // The statistics object is given the database of StandJet, or null when there is none.
    m_statistiek = std::make_unique<Artikelstatistiek>(jet ? jet->DAODatabaseHelvora : nullptr);

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    QWidget *p = GroupBoxParameters;
    // Artikel defaults run from "0" up to a fourteen-character upper bound, filling the edit's
    // width of 14.
    RzButtonEditArtVan = maakBereikEdit(QStringLiteral("RzButtonEditArtVan"), QStringLiteral("0"), 14,
                                        Selectie::ArtNummer, std::nullopt, p);
    RzButtonEditArtTm = maakBereikEdit(QStringLiteral("RzButtonEditArtTm"), QStringLiteral("zzzzzzzzzzzzzz"), 14,
                                       Selectie::ArtNummer, std::nullopt, p);
    RzButtonEditOmzGrpVan = maakBereikEdit(QStringLiteral("RzButtonEditOmzGrpVan"), QStringLiteral("0"), 4,
                                           Selectie::OmzGrpNummer, std::nullopt, p);
    RzButtonEditOmzGrpTm = maakBereikEdit(QStringLiteral("RzButtonEditOmzGrpTm"), QStringLiteral("9999"), 4,
                                          Selectie::OmzGrpNummer, std::nullopt, p);
    auto *rooster = new QGridLayout(p);
    bereikRij(rooster, 0, QStringLiteral("Artikel:"), RzButtonEditArtVan, RzButtonEditArtTm);
    bereikRij(rooster, 1, QStringLiteral("Omzetgroep:"), RzButtonEditOmzGrpVan, RzButtonEditOmzGrpTm);
    // Column k takes grid row 2 + k, below the article and turnover group rows 0 and 1.
    for (int k = 0; k < StatistiekKolommen; ++k) {
        const QString n = QString::number(k + 1);
        JvDateEditDatumVan[std::size_t(k)] = maakDatumEdit(QStringLiteral("JvDateEditDatumVan") + n, p);
        JvDateEditDatumTm[std::size_t(k)] = maakDatumEdit(QStringLiteral("JvDateEditDatumTm") + n, p);
        bereikRij(rooster, 2 + k, QStringLiteral("Kolom ") + n + u':', JvDateEditDatumVan[std::size_t(k)],
            JvDateEditDatumTm[std::size_t(k)]);
    }

    auto *automatisch = new QGroupBox(QStringLiteral("Automatisch vullen data kolommen"), p);
    automatisch->setObjectName(QStringLiteral("GroupBoxAutomatisch"));
    RadioButtonMaand = new QRadioButton(QStringLiteral("Maand"), automatisch);
    RadioButtonMaand->setObjectName(QStringLiteral("RadioButtonMaand"));
    RadioButtonMaand->setChecked(true);
    RadioButtonWeek = new QRadioButton(QStringLiteral("Week"), automatisch);
    RadioButtonWeek->setObjectName(QStringLiteral("RadioButtonWeek"));
    RzSpinEditAantal = new QSpinBox(automatisch);
    RzSpinEditAantal->setObjectName(QStringLiteral("RzSpinEditAantal"));
    // Count of month or week blocks, from 1 to 12; the 3 set here is replaced by the stored count
    // in FormCreate.
    RzSpinEditAantal->setRange(1, 12);
    RzSpinEditAantal->setValue(3);
    SpdButtonBerekenDatum = maakKnop(QStringLiteral("SpdButtonBerekenDatum"), QStringLiteral("Berekenen"), automatisch);
    SpdButtonBerekenDatum->setToolTip(QStringLiteral("Berekenen data op grond van einddatum kolom 1"));
    auto *auto1 = new QGridLayout(automatisch);
    auto1->addWidget(RadioButtonMaand, 0, 0);
    auto1->addWidget(RadioButtonWeek, 1, 0);
    auto *aantalLabel = new QLabel(QStringLiteral("Aantal:"), automatisch);
    aantalLabel->setBuddy(RzSpinEditAantal);
    auto1->addWidget(aantalLabel, 2, 0);
    auto1->addWidget(RzSpinEditAantal, 2, 1);
    auto1->addWidget(SpdButtonBerekenDatum, 3, 0, 1, 2);
    // The block box sits in grid column 5 across rows 2 to 7, beside the first date columns.
    rooster->addWidget(automatisch, 2, 5, 6, 1, Qt::AlignTop);

    RadioGroupDatumSelectie = keuzeGroep(QStringLiteral("RadioGroupDatumSelectie"), QStringLiteral("Datumselectie artikel"),
                                         {QStringLiteral("Datum factuurregel"), QStringLiteral("Datum factuur")},
                                         DatumSelectie, p);
    // Date selection goes below the block box, in rows 8 to 10. Stretching column 6 keeps the
    // edits packed to the left.
    rooster->addWidget(RadioGroupDatumSelectie, 8, 5, 3, 1, Qt::AlignTop);
    rooster->setColumnStretch(6, 1);

    // The value choice is placed in the tab itself, not in the parameters box; id 1 means quantity
    // ("Aantal").
    RadioGroupWaarde = keuzeGroep(QStringLiteral("RadioGroupWaarde"), QStringLiteral("Waarde in kolommen"),
                                  {QStringLiteral("Omzet"), QStringLiteral("Aantal")}, Waarde, this);

    SpdButtonStart = maakKnop(QStringLiteral("SpdButtonStart"), QStringLiteral("&Overzicht starten"), this);
    auto *geheel = new QVBoxLayout(this);
    geheel->addWidget(GroupBoxParameters);
    geheel->addWidget(RadioGroupWaarde);
    geheel->addStretch();
    geheel->addLayout(midden(SpdButtonStart));

    connect(SpdButtonBerekenDatum, &QToolButton::clicked, this,
            ui::guarded(this, [this] { SpdButtonBerekenDatumClick(); }));
    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    // Runs last because it writes into the radio buttons, spin box and date edits created above.
    FormCreate();
}

TTbsPrintenArtikelen::~TTbsPrintenArtikelen() = default;

void TTbsPrintenArtikelen::FormCreate()
{
    // The stored unit decides which of the two radio buttons is checked, and the stored count
    // replaces the default.
    const ArtikelInstelling instelling = LeesInstellingArtikelen(LeesInstelling(factuurControle(), Instelling));
    (instelling.weken ? RadioButtonWeek : RadioButtonMaand)->setChecked(true);
    RzSpinEditAantal->setValue(instelling.aantal);

    // Stays nullopt unless the control table exists, is active, has a record and its Einddatum is
    // not null; EersteEinddatum then works from today alone.
    std::optional<DateTime> eindeBoekjaar;
    if (db::Table *ctr = factuurControle(); ctr && ctr->isActive() && !ctr->isEmpty()) {
        const db::Field &eind = ctr->fieldByName(QStringLiteral("Einddatum"));
        if (!eind.isNull())
            eindeBoekjaar = eind.asDateTime();
    }
    const DateTime eind = EersteEinddatum(instelling.weken, DateTime::today(), eindeBoekjaar);
    // Column 1's end date is the base that Berekenen later reads back.
    JvDateEditDatumTm[0]->setDate(eind.date());
    if (instelling.weken)
        VulKolommenWeken(RzSpinEditAantal->value(), eind);
    else
        VulKolommenMaanden(RzSpinEditAantal->value(), eind);
}

// Writes each column's from and to dates. A missing date gives the edit an invalid QDate. The edit
// arrays are indexed by k, so kolommen must hold at most StatistiekKolommen entries.
void TTbsPrintenArtikelen::toonKolommen(const DatumKolommen &kolommen)
{
    for (std::size_t k = 0; k < kolommen.size(); ++k) {
        JvDateEditDatumVan[k]->setDate(kolommen[k].van ? kolommen[k].van->date() : QDate());
        JvDateEditDatumTm[k]->setDate(kolommen[k].tm ? kolommen[k].tm->date() : QDate());
    }
}

void TTbsPrintenArtikelen::VulKolommenMaanden(int aantal, DateTime einddatum)
{
    // Qualified with orv:: to reach the free function of the same name; without it this member
    // would call itself.
    toonKolommen(orv::VulKolommenMaanden(aantal, einddatum));
}

void TTbsPrintenArtikelen::VulKolommenWeken(int aantal, DateTime einddatum)
{
    toonKolommen(orv::VulKolommenWeken(aantal, einddatum));
}

// Uses the unit currently checked, not the stored one. An empty or unreadable column 1 end date
// only shows a message and leaves every column unchanged.
void TTbsPrintenArtikelen::SpdButtonBerekenDatumClick()
{
    const std::optional<DateTime> eind = datumVan(JvDateEditDatumTm[0]);
    if (!eind) {
        ToonInformatie(QStringLiteral("Kolom 1: de einddatum is geen geldige datum"));
        return;
    }
    if (RadioButtonMaand->isChecked())
        VulKolommenMaanden(RzSpinEditAantal->value(), *eind);
    else
        VulKolommenWeken(RzSpinEditAantal->value(), *eind);
}

void TTbsPrintenArtikelen::SpdButtonStartClick()
{
    const KnoppenUit uit{SpdButtonStart, SpdButtonBerekenDatum};

    // A date typed that cannot be read is refused, not taken for empty.
    for (std::size_t k = 0; k < JvDateEditDatumTm.size(); ++k) {
        // Each edit is paired with the word its message uses. For example, unreadable text in
        // column 3's to-date shows "Kolom 3: de einddatum is geen geldige datum". Blank text
        // passes, because it means "not filled".
        for (const auto &[edit, wat] : {std::pair{JvDateEditDatumVan[k], "begindatum"}, {JvDateEditDatumTm[k], "einddatum"}}) {
            if (!edit->text().trimmed().isEmpty() && !datumVan(edit)) {
                ToonInformatie(QStringLiteral("Kolom %1: de %2 is geen geldige datum").arg(k + 1).arg(QLatin1String(wat)));
                return;
            }
        }
    }

    StatistiekSelectie s;
    // Turnover groups are compared as numbers, while the article range stays text.
    s.omzetgroepVan = TekstNaarGetal(RzButtonEditOmzGrpVan->text());
    s.omzetgroepTm = TekstNaarGetal(RzButtonEditOmzGrpTm->text());
    s.artikelVan = RzButtonEditArtVan->text();
    s.artikelTm = RzButtonEditArtTm->text();
    for (std::size_t k = 0; k < s.kolommen.size(); ++k)
        s.kolommen[k] = {datumVan(JvDateEditDatumVan[k]), datumVan(JvDateEditDatumTm[k])};
    // Id 1 is the second radio button: invoice date rather than invoice line date, and quantity
    // rather than turnover.
    s.datumFactuur = DatumSelectie->checkedId() == 1;
    s.aantal = Waarde->checkedId() == 1;
    // An active column needs both its dates.
    const int actief = ActieveKolommen(s.kolommen);
    // Only columns 0 to actief − 1 are checked. With actief 3 and column 2 holding a to-date but
    // no from-date, the message names "Kolom 2" and nothing runs.
    for (int k = 0; k < actief; ++k) {
        if (!s.kolommen[std::size_t(k)].van || !s.kolommen[std::size_t(k)].tm) {
            ToonInformatie(QStringLiteral("Kolom %1: de datums zijn niet beide ingevuld").arg(k + 1));
            return;
        }
    }
    // Lets pending repaints and events run before the statistics are filled.
    QCoreApplication::processEvents();

    // The block setting is stored even when the run then finds no data.
    BewaarInstelling(factuurControle(), Instelling,
                     InstellingPrintenArtikelen({.weken = RadioButtonWeek->isChecked(), .aantal = RzSpinEditAantal->value()}));
    if (!MaakArtikelstatistiek(s))
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
}

bool TTbsPrintenArtikelen::MaakArtikelstatistiek(const StatistiekSelectie &selectie)
{
    // When vul reports no rows, nothing is printed and the caller shows the "no data" message.
    if (!m_statistiek->vul(selectie))
        return false;
    m_statistiek->print(this);
    return true;
}

} // namespace orv
