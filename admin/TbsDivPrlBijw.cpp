/*
 * Builds the price-list tab: two combos choose a range of price lists (0 standing for the standard
 * article prices), two edits an article range, two boxes whether to overwrite existing prices and
 * whether to add articles, and six number edits the calculation. On a click it asks about a
 * back-up, checks every field in keuze and runs PrijslijstBijwerken on the Helvora database, whose
 * callbacks set the progress bar per price list. Unlike the other long-job tabs, the button is
 * enabled again after each attempt.
 */
#include "admin/TbsDivPrlBijw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "admin/TabOpbouw.h"
#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/StandJet.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

namespace {

// A typed number with at most `decimalen` decimals, as a whole number of
// 10^-decimalen, read as every number edit reads it; an empty text is 0.
std::optional<std::int64_t> leesVast(const ui::NumEdit *edit, int decimalen)
{
    if (edit->text().trimmed().isEmpty())
        return 0;
    // Any other text goes to NumEdit::fixed; an empty result makes keuze refuse the field.
    return edit->fixed(decimalen);
}

// One row of the check table in keuze. Example: Percentage verhogen, with 2 decimals and bounds
// -10000 to 10000, accepts -100,00 through 100,00, both ends included.
struct Getalveld {
    ui::NumEdit *edit;
    const char *naam;       // as the message names it
    int decimalen;
    std::int64_t van, tot;  // in 10^-decimalen
    const char *bereik;     // as the message names it
};

ui::NumEdit *getalEdit(const QString &naam, int decimalen, QWidget *ouder)
{
    auto *edit = new ui::NumEdit(ouder);
    edit->setObjectName(naam);
    edit->setAlignment(Qt::AlignRight);
    // The start text is zero with the field's decimals: "0,00000" for the factors and "0,00" for
    // the others.
    edit->setText(QStringLiteral("0,") + QString(decimalen, u'0'));
    return edit;
}

} // namespace

TTbsDivPrlBijw::TTbsDivPrlBijw(TStandJet &standJet, QWidget *parent) : TTabSheetForm(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsDivPrlBijw"));

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    QWidget *g = GroupBoxParameters;
    JvDBLookupComboPrijslijstVan = new QComboBox(g);
    JvDBLookupComboPrijslijstVan->setObjectName(QStringLiteral("JvDBLookupComboPrijslijstVan"));
    JvDBLookupComboPrijslijstTm = new QComboBox(g);
    JvDBLookupComboPrijslijstTm->setObjectName(QStringLiteral("JvDBLookupComboPrijslijstTm"));
    auto artikelEdit = [g](const QString &naam, const QString &tekst) {
        // Unlike the debtor edits, no second selection is given.
        auto *edit = new BereikEdit(Selectie::ArtNummer, std::nullopt, g);
        edit->setObjectName(naam);
        edit->setMaxLength(14);
        edit->setText(tekst);
        return edit;
    };
    RzButtonEditArtVan = artikelEdit(QStringLiteral("RzButtonEditArtVan"), QStringLiteral("0"));
    // The upper end starts as fourteen 'z', the full length the edit allows.
    RzButtonEditArtTm = artikelEdit(QStringLiteral("RzButtonEditArtTm"), QString(14, u'z'));
    CheckBoxOverschrijven = new QCheckBox(g);
    CheckBoxOverschrijven->setObjectName(QStringLiteral("CheckBoxOverschrijven"));
    CheckBoxArtToevoegen = new QCheckBox(g);
    CheckBoxArtToevoegen->setObjectName(QStringLiteral("CheckBoxArtToevoegen"));
    // Fixed size keeps the boxes from stretching across their grid cell.
    for (QCheckBox *vak : {CheckBoxOverschrijven, CheckBoxArtToevoegen})
        vak->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CurrencyEditFactorVermenigvuldigen = getalEdit(QStringLiteral("CurrencyEditFactorVermenigvuldigen"), 5, g);
    CurrencyEditFactorDelen = getalEdit(QStringLiteral("CurrencyEditFactorDelen"), 5, g);
    CurrencyEditPercentageVerhogen = getalEdit(QStringLiteral("CurrencyEditPercentageVerhogen"), 2, g);
    CurrencyEditBedragMinimum = getalEdit(QStringLiteral("CurrencyEditBedragMinimum"), 2, g);
    CurrencyEditBedragMaximum = getalEdit(QStringLiteral("CurrencyEditBedragMaximum"), 2, g);
    CurrencyEditAfrondenOp = getalEdit(QStringLiteral("CurrencyEditAfrondenOp"), 2, g);
    // The three amounts are marked as amounts; the factors and the percentage are not.
    for (ui::NumEdit *bedrag : {CurrencyEditBedragMinimum, CurrencyEditBedragMaximum, CurrencyEditAfrondenOp})
        bedrag->setAmount(true);
    ComboBoxAfrondenSoort = new QComboBox(g);
    ComboBoxAfrondenSoort->setObjectName(QStringLiteral("ComboBoxAfrondenSoort"));
    // Index 0 rounds up and index 1 rounds down, as keuze maps them.
    ComboBoxAfrondenSoort->addItems({QStringLiteral("Naar boven"), QStringLiteral("Naar beneden")});

    auto *p = new QGridLayout(g);
    int r = 0;
    // Each call fills grid row r and moves on to the next row: the label goes in column 0 and the
    // field in column 1, and for a range "t/m" goes in column 2 and the upper field in column 3.
    // With no field the label stands alone as a heading.
    auto rij = [&](const QString &tekst, QWidget *van, QWidget *tm = nullptr) {
        auto *label = new QLabel(tekst, g);
        if (van) {
            label->setBuddy(van);
            p->addWidget(van, r, 1);
        }
        p->addWidget(label, r, 0);
        if (tm) {
            p->addWidget(new QLabel(QStringLiteral("t/m"), g), r, 2);
            p->addWidget(tm, r, 3);
        }
        ++r;
    };
    rij(QStringLiteral("Prijslijst:"), JvDBLookupComboPrijslijstVan, JvDBLookupComboPrijslijstTm);
    rij(QStringLiteral("Artikel:"), RzButtonEditArtVan, RzButtonEditArtTm);
    rij(QStringLiteral("Bestaande prijzen in prijslijst overschrijven met standaardprijzen :"), CheckBoxOverschrijven);
    rij(QStringLiteral("Artikelen toevoegen aan prijstlijst:"), CheckBoxArtToevoegen);
    rij(QStringLiteral("Na eventuele valuta-omrekening (alleen bij prijslijsten; stap 1):"), nullptr);
    rij(QStringLiteral("Factor vermenigvuldigen (stap 2):"), CurrencyEditFactorVermenigvuldigen);
    rij(QStringLiteral("Factor delen (stap 3):"), CurrencyEditFactorDelen);
    rij(QStringLiteral("Percentage verhogen (stap 4):"), CurrencyEditPercentageVerhogen);
    rij(QStringLiteral("Minimum (stap 4):"), CurrencyEditBedragMinimum);
    rij(QStringLiteral("Maximum (stap 4):"), CurrencyEditBedragMaximum);
    rij(QStringLiteral("Afronden op (stap 5):"), CurrencyEditAfrondenOp);
    rij(QStringLiteral("Afronden soort (stap 5):"), ComboBoxAfrondenSoort);
    auto *uitleg = new QLabel(QStringLiteral("Stappen 1 t/m 5 worden achtereenvolgens doorlopen, mits de "
                                             "berekeningsfactoren ongelijk aan nul zijn."), g);
    // The note spans all four used columns.
    p->addWidget(uitleg, r, 0, 1, 4);
    // Column 4 stays empty and takes the spare width.
    p->setColumnStretch(4, 1);

    SpdButtonStart = maakStartknop(this, QStringLiteral("Verwerking &starten"));
    stapelTab(this, GroupBoxParameters, SpdButtonStart, GroupBoxStatus, LabelStatus, ProgressBarStatus);

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    FormCreate();
}

void TTbsDivPrlBijw::FormCreate()
{
    LabelStatus->clear();
    // Rounding starts as "Naar boven".
    ComboBoxAfrondenSoort->setCurrentIndex(0);
    // Items are appended without clearing, so this runs only once, from the constructor; entry 0
    // comes first in both combos, then each FactuurPrijslijst row in number order.
    for (QComboBox *combo : {JvDBLookupComboPrijslijstVan, JvDBLookupComboPrijslijstTm})
        combo->addItem(QStringLiteral("0 = Standaardartikelprijzen"), 0);
    db::PreparedStatement lijsten(*m_standJet.DAODatabaseHelvora,
                                  QStringLiteral("SELECT Prijslijst, Omschrijving FROM FactuurPrijslijst ORDER BY Prijslijst"));
    lijsten.execute();
    while (lijsten.next()) {
        // Shown as the number, two spaces and the trimmed description; the item's data is the
        // number, which keuze reads back.
        const QString tekst = lijsten.value(0).toString() + QStringLiteral("  ") + lijsten.value(1).toString().trimmed();
        for (QComboBox *combo : {JvDBLookupComboPrijslijstVan, JvDBLookupComboPrijslijstTm})
            combo->addItem(tekst, lijsten.value(0).toInt());
    }
    lijsten.finish();
}

std::optional<PrijslijstKeuze> TTbsDivPrlBijw::keuze()
{
    PrijslijstKeuze k;
    // The price list numbers come from the item data, not from the text.
    k.prijslijstVan = JvDBLookupComboPrijslijstVan->currentData().toInt();
    k.prijslijstTm = JvDBLookupComboPrijslijstTm->currentData().toInt();
    k.artikelVan = RzButtonEditArtVan->text();
    k.artikelTm = RzButtonEditArtTm->text();
    k.overschrijven = CheckBoxOverschrijven->isChecked();
    k.toevoegen = CheckBoxArtToevoegen->isChecked();
    PrijsParameters &p = k.parameters;
    p.afronden = ComboBoxAfrondenSoort->currentIndex() == 1 ? PrijsParameters::Afronden::NaarBeneden
                                                            : PrijsParameters::Afronden::NaarBoven;
    // Bounds are inclusive and in units of the field's decimals: the factors' 10000000 at 5
    // decimals is 100, the amounts' 1000000 at 2 decimals is 10000, and 9999 for Afronden op is
    // 99,99.
    const Getalveld velden[] = {
        {CurrencyEditFactorVermenigvuldigen, "Factor vermenigvuldigen", 5, -10000000, 10000000, "-100 t/m 100"},
        {CurrencyEditFactorDelen, "Factor delen", 5, -10000000, 10000000, "-100 t/m 100"},
        {CurrencyEditPercentageVerhogen, "Percentage verhogen", 2, -10000, 10000, "-100 t/m 100"},
        {CurrencyEditBedragMinimum, "Minimum", 2, -1000000, 1000000, "-10000 t/m 10000"},
        {CurrencyEditBedragMaximum, "Maximum", 2, -1000000, 1000000, "-10000 t/m 10000"},
        {CurrencyEditAfrondenOp, "Afronden op", 2, 0, 9999, "0 t/m 99,99"},
    };
    std::int64_t waarden[std::size(velden)] = {};
    for (std::size_t i = 0; i < std::size(velden); ++i) {
        const Getalveld &v = velden[i];
        const std::optional<std::int64_t> w = leesVast(v.edit, v.decimalen);
        // Checking stops at the first bad field, which gets the focus; the fields after it are not
        // read.
        if (!w || *w < v.van || *w > v.tot) {
            ToonInformatie(QStringLiteral("%1 moet een getal van %2 zijn")
                               .arg(QLatin1String(v.naam), QLatin1String(v.bereik)));
            v.edit->setFocus();
            return std::nullopt;
        }
        waarden[i] = *w;
    }
    // The factors stay whole numbers of 10^-5; for example, 1,5 typed becomes 150000.
    p.factorVermenigvuldigen = waarden[0];
    p.factorDelen = waarden[1];
    // The 2-decimal values are multiplied by 100 before Money::fromRaw; for example, 12,50 read as
    // 1250 becomes raw 125000.
    p.percentage = Money::fromRaw(waarden[2] * 100);
    p.minimum = Money::fromRaw(waarden[3] * 100);
    p.maximum = Money::fromRaw(waarden[4] * 100);
    p.afrondenOp = Money::fromRaw(waarden[5] * 100);
    // The order of the price lists is checked only after every number field has passed; an equal
    // first and last means one list.
    if (k.prijslijstVan > k.prijslijstTm) {
        ToonInformatie(QStringLiteral("De eerste prijslijst ligt na de laatste"));
        return std::nullopt;
    }
    return k;
}

void TTbsDivPrlBijw::SpdButtonStartClick()
{
    // Disabled while the run goes and enabled again after each attempt, whether it was refused,
    // rejected by keuze or run.
    SpdButtonStart->setEnabled(false);
    if (VraagBevestiging(QStringLiteral("Heeft u een back-up gemaakt ?"))) {
        if (const std::optional<PrijslijstKeuze> k = keuze())
            bijwerken(*k);
    }
    SpdButtonStart->setEnabled(true);
}

void TTbsDivPrlBijw::bijwerken(const PrijslijstKeuze &keuze)
{
    PrijslijstBijwerken run(*m_standJet.DAODatabaseHelvora);
    // Each call of the first callback names a price list and its article count and restarts the
    // bar; each call of the second advances it one step.
    const PrijslijstUitkomst u = run.voerUit(
        keuze,
        [this](int prijslijst, int artikelen) {
            ProgressBarStatus->setMaximum(artikelen);
            ProgressBarStatus->setValue(0);
            LabelStatus->setText(QStringLiteral("Prijslijst bijwerken: %1").arg(prijslijst));
            herteken(this);
        },
        [this] { ProgressBarStatus->setValue(ProgressBarStatus->value() + 1); });
    // Stays the abort text unless the run finished.
    QString status = QStringLiteral("Verwerking afgebroken");
    if (u.gereed) {
        status = QStringLiteral("Prijslijsten bijwerken is gereed");
        // Empty prices are not in use and were left empty; say how many.
        if (u.legePrijzen == 1)
            status += QStringLiteral(", 1 lege prijs is leeg gelaten");
        else if (u.legePrijzen > 1)
            status += QStringLiteral(", %1 lege prijzen zijn leeg gelaten").arg(u.legePrijzen);
    }
    LabelStatus->setText(status);
    herteken(this);
    // The run's messages are shown and logged after the status line is set, and any error text is
    // shown after them.
    for (const QString &melding : u.meldingen)
        ToonInformatieEnLog(melding);
    if (!u.fout.isEmpty())
        ToonInformatie(u.fout);
}

} // namespace orv
