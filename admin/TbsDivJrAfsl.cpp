/*
 * Builds the year-end tab and shows the current year's description from Jaarafsluiting. On a click
 * it asks two questions, runs JaarAfsluiten on the Helvora database and maps its outcome to the
 * status line and messages. Each use makes a fresh Jaarafsluiting over the same database and
 * invoicing settings.
 */
#include "admin/TbsDivJrAfsl.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/Jaarafsluiting.h"
#include "admin/TabOpbouw.h"
#include "common/Meldingen.h"
#include "data/StandJet.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

TTbsDivJrAfsl::TTbsDivJrAfsl(TStandJet &standJet, TStandFac &standFac, QWidget *parent)
    : TTabSheetForm(parent), m_standJet(standJet), m_standFac(standFac)
{
    setObjectName(QStringLiteral("TbsDivJrAfsl"));

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    LabelJaarafsluiting = new QLabel(GroupBoxParameters);
    LabelJaarafsluiting->setObjectName(QStringLiteral("LabelJaarafsluiting"));
    QFont vet = LabelJaarafsluiting->font();
    vet.setBold(true);
    LabelJaarafsluiting->setFont(vet);
    auto *parameters = new QVBoxLayout(GroupBoxParameters);
    parameters->addWidget(LabelJaarafsluiting);

    SpdButtonStart = maakStartknop(this, QStringLiteral("Verwerking &starten"));
    stapelTab(this, GroupBoxParameters, SpdButtonStart, GroupBoxStatus, LabelStatus, ProgressBarStatus);

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    FormCreate();
}

void TTbsDivJrAfsl::FormCreate()
{
    LabelStatus->clear();
    // A run object is made here only to read the current year for the caption.
    Jaarafsluiting run(*m_standJet.DAODatabaseHelvora, m_standFac);
    LabelJaarafsluiting->setText(Jaarafsluiting::omschrijving(run.huidigJaar()));
}

void TTbsDivJrAfsl::SpdButtonStartClick()
{
    // Disabled before the questions and never enabled again, so a refused question also uses up
    // the one attempt.
    SpdButtonStart->setEnabled(false);
    if (!VraagBevestiging(QStringLiteral("Weet u zeker dat u dit jaar wilt afsluiten ?"))
        || !VraagBevestiging(QStringLiteral("Heeft u een back-up gemaakt ?")))
        return;

    // One step only: the bar stays empty until the run's callback sets it full.
    ProgressBarStatus->setMaximum(1);
    ProgressBarStatus->setValue(0);
    LabelStatus->setText(QStringLiteral("Afsluiten controlebestand"));
    // Repaints before the run takes the event loop, so the status text is visible while it runs.
    herteken(this);
    Jaarafsluiting run(*m_standJet.DAODatabaseHelvora, m_standFac);
    const JaarafsluitingUitkomst u = run.JaarAfsluiten([this] { ProgressBarStatus->setValue(1); });
    switch (u.soort) {
    case JaarafsluitingUitkomst::Soort::NietVerwerkt:
        // Not processed: the status line is cleared and the message is both shown and logged.
        LabelStatus->clear();
        ToonInformatieEnLog(u.melding);
        break;
    case JaarafsluitingUitkomst::Soort::Gereed:
        LabelStatus->setText(QStringLiteral("Afsluiten is gereed"));
        ToonInformatie(QStringLiteral("Afsluiten is gereed, u dient eventueel het jaartal in het factuurnummer aan te passen."));
        break;
    case JaarafsluitingUitkomst::Soort::Afgebroken:
        LabelStatus->setText(QStringLiteral("Verwerking afgebroken"));
        // An abort with no error text is told by the status line alone.
        if (!u.fout.isEmpty())
            ToonInformatie(u.fout);
        break;
    }
}

} // namespace orv
