/*
 * Builds the clean-up tab and takes its date limit from the end date of FactuurControlebestand. On
 * a click it reads the debtor range, the three document kinds and the date, checks them, asks once
 * and runs Opschonen on the Helvora database. The run reports the number of debtors once and then
 * each step, and these calls drive the progress bar.
 */
#include "admin/TbsDivOpsFac.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "admin/Opschonen.h"
#include "admin/TabOpbouw.h"
#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "data/StandJet.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

BereikEdit *debiteurEdit(const QString &naam, const QString &tekst, QWidget *ouder)
{
    // Both ends look up debtors by number and by name; six characters fit the default upper end
    // 999999.
    auto *edit = new BereikEdit(Selectie::DebNummer, Selectie::DebNaam, ouder);
    edit->setObjectName(naam);
    edit->setText(tekst);
    edit->setMaxLength(6);
    edit->voegSneltoetsenToe();
    return edit;
}

QCheckBox *keuzevak(const QString &naam, const QString &tekst, QWidget *ouder)
{
    auto *vak = new QCheckBox(tekst, ouder);
    vak->setObjectName(naam);
    vak->setLayoutDirection(Qt::RightToLeft);   // the caption before the box
    return vak;
}

} // namespace

TTbsDivOpsFac::TTbsDivOpsFac(TStandJet &standJet, QWidget *parent) : TTabSheetForm(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsDivOpsFac"));

    GroupBoxParameters = new QGroupBox(QStringLiteral("Gegevens opschonen"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    // The range starts as 0 t/m 999999.
    RzButtonEditDebVan = debiteurEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), GroupBoxParameters);
    RzButtonEditDebTm = debiteurEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), GroupBoxParameters);
    JvDateEditTm = new ui::DateEdit(GroupBoxParameters);
    JvDateEditTm->setObjectName(QStringLiteral("JvDateEditTm"));
    CheckBoxFacturen = keuzevak(QStringLiteral("CheckBoxFacturen"), QStringLiteral("Facturen:"), GroupBoxParameters);
    CheckBoxOrders = keuzevak(QStringLiteral("CheckBoxOrders"), QStringLiteral("Orders:"), GroupBoxParameters);
    CheckBoxPakbonnen = keuzevak(QStringLiteral("CheckBoxPakbonnen"), QStringLiteral("Pakbonnen:"), GroupBoxParameters);

    auto *parameters = new QGridLayout(GroupBoxParameters);
    auto *debiteur = new QLabel(QStringLiteral("Debiteur:"), GroupBoxParameters);
    debiteur->setBuddy(RzButtonEditDebVan);
    parameters->addWidget(debiteur, 0, 0);
    parameters->addWidget(RzButtonEditDebVan, 0, 1);
    parameters->addWidget(new QLabel(QStringLiteral("t/m"), GroupBoxParameters), 0, 2);
    parameters->addWidget(RzButtonEditDebTm, 0, 3);
    auto *voor = new QLabel(QStringLiteral("Opschonen voor:"), GroupBoxParameters);
    voor->setBuddy(JvDateEditTm);
    parameters->addWidget(voor, 1, 0);
    parameters->addWidget(JvDateEditTm, 1, 1);
    parameters->addWidget(CheckBoxFacturen, 2, 0, Qt::AlignLeft);
    parameters->addWidget(CheckBoxOrders, 3, 0, Qt::AlignLeft);
    parameters->addWidget(CheckBoxPakbonnen, 4, 0, Qt::AlignLeft);
    // Column 4 is empty and takes the spare width, so the fields keep their size on the left.
    parameters->setColumnStretch(4, 1);

    ButtonStart = new QPushButton(QStringLiteral("&Start opschonen"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    stapelTab(this, GroupBoxParameters, ButtonStart, GroupBoxStatus, LabelStatus, ProgressBarStatus);

    // Leaving the date edit clamps it to GrensDatum.
    connect(JvDateEditTm, &QLineEdit::editingFinished, this, ui::guarded(this, [this] { JvDateEditTmExit(); }));
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));
    FormCreate();
}

// Runs once, from the constructor: it clears the status line and sets the date edit to the limit.
void TTbsDivOpsFac::FormCreate()
{
    LabelStatus->clear();
    const QVariant eind =
        m_standJet.DAODatabaseHelvora->scalar(QStringLiteral("SELECT Einddatum FROM FactuurControlebestand"));
    // The first ten characters of the stored end date are read as an ISO date (yyyy-MM-dd), and
    // Opschonen derives the limit from it.
    GrensDatum = Opschonen::GrensDatum(QDate::fromString(eind.toString().left(10), Qt::ISODate));
    JvDateEditTm->setDate(GrensDatum);
}

void TTbsDivOpsFac::JvDateEditTmExit()
{
    const std::optional<QDate> datum = JvDateEditTm->date();
    // A date that cannot be read is left as typed; the start click reports it.
    if (datum && *datum > GrensDatum)
        JvDateEditTm->setDate(GrensDatum);
}

void TTbsDivOpsFac::ButtonStartClick()
{
    // Disabled before any check and never enabled again: a refusal or a bad date also uses up the
    // one run.
    ButtonStart->setEnabled(false);
    OpschoonKeuze keuze;
    keuze.debiteurVan = TekstNaarGetal(RzButtonEditDebVan->text());
    keuze.debiteurTm = TekstNaarGetal(RzButtonEditDebTm->text());
    // The range may be adjusted here; the edits are rewritten so they show the numbers that are
    // used.
    Opschonen::corrigeerBereik(keuze.debiteurVan, keuze.debiteurTm);
    RzButtonEditDebVan->setText(QString::number(keuze.debiteurVan));
    RzButtonEditDebTm->setText(QString::number(keuze.debiteurTm));
    keuze.facturen = CheckBoxFacturen->isChecked();
    keuze.orders = CheckBoxOrders->isChecked();
    keuze.pakbonnen = CheckBoxPakbonnen->isChecked();
    // Repaints so the rewritten range shows before any message box.
    herteken(this);

    const std::optional<QDate> datum = JvDateEditTm->date();
    if (!datum) {
        ToonInformatie(QStringLiteral("Opschonen voor is geen geldige datum"));
        return;
    }
    // Checked again here, since the edit's clamp only runs when editing finishes.
    if (*datum > GrensDatum) {
        ToonInformatie(QStringLiteral("Opschonen voor mag niet na %1 liggen")
                           .arg(fmt::formatDate(DateTime::fromDate(GrensDatum))));
        return;
    }
    keuze.datum = *datum;
    if (!VraagBevestiging(QStringLiteral("Weet u zeker dat u wilt opschonen ?")))
        return;

    Opschonen run(*m_standJet.DAODatabaseHelvora);
    const OpschoonUitkomst u = run.voerUit(
        keuze,
        [this](int debiteuren) {
            // Called with the number of debtors; resets the bar to that many steps.
            ProgressBarStatus->setMaximum(debiteuren);
            ProgressBarStatus->setValue(0);
            LabelStatus->setText(QStringLiteral("Opschonen facturen debiteuren"));
            herteken(this);
        },
        [this] { ProgressBarStatus->setValue(ProgressBarStatus->value() + 1); });
    if (!u.gereed) {
        LabelStatus->setText(QStringLiteral("Verwerking afgebroken"));
        // An abort without error text shows only the status line.
        if (!u.fout.isEmpty())
            ToonInformatie(u.fout);
        return;
    }
    LabelStatus->setText(QStringLiteral("Opschonen is gereed"));
    herteken(this);
    // Reached only after a finished run.
    m_standJet.Cursors().VernieuwBestanden();
}

} // namespace orv
