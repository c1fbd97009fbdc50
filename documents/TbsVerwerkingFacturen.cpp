/*
 * Runs the integration of invoices for a debtor range, an invoice range and an "up to" invoice
 * date, into a chosen period at a booking date. FormCreate sets the invoice date and reads the
 * maximum period from Controlebestand. It sets the period to that maximum, with the booking date
 * at the period's end, and builds the period list. Choosing or typing a period moves the booking
 * date along. The start button checks the dates. start checks the period against the invoice date,
 * selects invoices through FacturenIntegreren, keeps the booking date inside the period and runs.
 * It retries while journal differences are accepted, and logs the outcome.
 */
#include "documents/TbsVerwerkingFacturen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>

#include "common/BereikEdit.h"
#include "common/FrmLookupPeriode.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "common/Perioden.h"
#include "common/PrintVelden.h"
#include "data/StandJet.h"
#include "documents/BereikEdits.h"
#include "documents/FacturenIntegreren.h"
#include "documents/Verwerkingsscherm.h"
#include "platform/db/Database.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Date part of PeriodeDatum. As binnen in start uses it, einde false gives the period's first day
// and true its last day.
QDate periodeDatum(int periode, bool einde)
{
    return PeriodeDatum(periode, einde).date();
}

} // namespace

TTbsVerwerkingFacturen::TTbsVerwerkingFacturen(TStandJet &standJet, QWidget *parent)
    : TTabSheetForm(parent), m_standJet(standJet)
{
    setObjectName(QStringLiteral("TbsVerwerkingFacturen"));

    // The shared screen supplies the parameter and status boxes, the status line, the progress bar
    // and the start button. Its rij method places the labelled rows below.
    Verwerkingsscherm scherm = MaakVerwerkingsscherm(this, QStringLiteral("Verwerking &starten"));
    GroupBoxParameters = scherm.parameters;
    GroupBoxStatus = scherm.status;
    LabelStatus = scherm.statusregel;
    ProgressBarStatus = scherm.voortgang;
    SpdButtonStart = scherm.start;
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), this);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), this);
    RzNumericEditFacVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditFacVan"), QStringLiteral("0"), this);
    RzNumericEditFacTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditFacTm"), QStringLiteral("99999999"), this);
    JvDateEditFactuurdatum = maakDatumEdit(QStringLiteral("JvDateEditFactuurdatum"), this);
    RzButtonEditPeriode = new ui::ButtonEdit(this);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    JvDateEditBoekingsdatum = maakDatumEdit(QStringLiteral("JvDateEditBoekingsdatum"), this);
    scherm.rij(0, QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    scherm.rij(1, QStringLiteral("Factuur:"), RzNumericEditFacVan, RzNumericEditFacTm);
    scherm.rij(2, QStringLiteral("T/m factuurdatum:"), JvDateEditFactuurdatum);
    scherm.rij(3, QStringLiteral("Periode Helvora:"), RzButtonEditPeriode);
    scherm.rij(4, QStringLiteral("Boekingsdatum:"), JvDateEditBoekingsdatum);

    connect(RzButtonEditPeriode, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this](int) { RzButtonEditPeriodeButtonClick(); }));
    connect(RzButtonEditPeriode, &QLineEdit::editingFinished, this,
            ui::guarded(this, [this] { RzButtonEditPeriodeExit(); }));
    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    // Runs last because it fills the edits created above.
    FormCreate();
}

TTbsVerwerkingFacturen::~TTbsVerwerkingFacturen()
{
    // Closes the period list that FormCreate built with MaakPeriodeLijst.
    SluitPeriodeLijst();
}

void TTbsVerwerkingFacturen::FormCreate()
{
    LabelStatus->clear();
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    JvDateEditFactuurdatum->setDate(VandaagInFactuurjaar(database));
    // This value is both the starting period and the upper bound that start accepts for a typed
    // period.
    m_maximumPeriode = database.scalar(QStringLiteral("SELECT Maximumperiode FROM Controlebestand")).toInt();
    zetPeriode(m_maximumPeriode);
    MaakPeriodeLijst(true);
}

// Keeps m_periode, the edit text and the booking date in step. The booking date is reset to the
// period's last day.
void TTbsVerwerkingFacturen::zetPeriode(int periode)
{
    m_periode = periode;
    RzButtonEditPeriode->setText(QString::number(periode));
    JvDateEditBoekingsdatum->setDate(periodeDatum(periode, true));
}

void TTbsVerwerkingFacturen::RzButtonEditPeriodeButtonClick()
{
    // Without a lookup form the button does nothing.
    if (!FrmLookupPeriode)
        return;
    if (ui::dialogs().exec(*FrmLookupPeriode) == QDialog::Accepted)
        zetPeriode(TekstNaarGetal(FrmLookupPeriode->Gekozen().left(2)));
}

void TTbsVerwerkingFacturen::RzButtonEditPeriodeExit()
{
    // The range is not checked here. start parses the text again and turns anything outside 0 to
    // m_maximumPeriode into 0.
    m_periode = TekstNaarGetal(RzButtonEditPeriode->text());
    JvDateEditBoekingsdatum->setDate(periodeDatum(m_periode, true));
}

void TTbsVerwerkingFacturen::SpdButtonStartClick()
{
    const std::optional<QDate> factuurdatum = JvDateEditFactuurdatum->date();
    const std::optional<QDate> boekingsdatum = JvDateEditBoekingsdatum->date();
    if (!factuurdatum || !boekingsdatum) {
        ToonInformatie(!factuurdatum ? QStringLiteral("T/m factuurdatum is geen geldige datum")
                                     : QStringLiteral("Boekingsdatum is geen geldige datum"));
        return;
    }
    // Disabled for the run and enabled again only when start returns false. After a run or an
    // empty selection, start returns true and the button stays disabled.
    SpdButtonStart->setEnabled(false);
    if (!start())
        SpdButtonStart->setEnabled(true);
}

bool TTbsVerwerkingFacturen::start()
{
    // SpdButtonStartClick has checked that both dates are set before calling start.
    const QDate d = *JvDateEditFactuurdatum->date();
    bool getal = false;
    m_periode = RzButtonEditPeriode->text().trimmed().toInt(&getal);
    // A text that does not parse, or a period outside 0 to the maximum, becomes period 0. Period 0
    // is refused further down.
    if (!getal || m_periode < 0 || m_periode > m_maximumPeriode)
        m_periode = 0;

    // True when the invoice date lies from the period's first day through its last day.
    auto binnen = [&](int periode) { return periodeDatum(periode, false) <= d && d <= periodeDatum(periode, true); };
    bool goed = binnen(m_periode);
    // If the invoice date lies in the next period, the user may still book into this one. For
    // example, period 3 with an invoice date in period 4 asks for confirmation. Period 0 never
    // asks.
    if (!goed && m_periode > 0 && binnen(m_periode + 1))
        goed = VraagBevestiging(QStringLiteral("Facturen in de vorige boekingsperiode verwerken ?"));
    if (!goed) {
        ToonInformatieEnLog(QStringLiteral("Factuurdatum valt niet binnen boekingsperiode !"));
        return false;
    }

    db::Database &database = *m_standJet.DAODatabaseHelvora;
    FacturenIntegreren run(database);
    const int dagboek = run.dagboekFacturering();
    IntegratieSelectie selectie;
    selectie.debiteurVan = TekstNaarGetal(RzButtonEditDebVan->text());
    selectie.debiteurTm = TekstNaarGetal(RzButtonEditDebTm->text());
    selectie.factuurVan = TekstNaarGetal(RzNumericEditFacVan->text());
    selectie.factuurTm = TekstNaarGetal(RzNumericEditFacTm->text());
    selectie.totFactuurdatum = d;
    const std::vector<qint64> facturen = run.selecteer(selectie);

    // The booking date stays inside the period.
    QDate boekingsdatum = *JvDateEditBoekingsdatum->date();
    boekingsdatum = std::min(boekingsdatum, periodeDatum(m_periode, true));
    boekingsdatum = std::max(boekingsdatum, periodeDatum(m_periode, false));
    JvDateEditBoekingsdatum->setDate(boekingsdatum);

    // This check comes before the journal and period checks, so with no invoices those checks
    // never show their messages.
    if (facturen.empty()) {
        ToonInformatieEnLog(QStringLiteral("Er zijn geen facturen te verwerken !!"));
        return true;
    }
    if (dagboek == 0) {
        // A journal of 0 means it was not found. The configured number is read only to put it in
        // the message.
        const int gevraagd = database.scalar(QStringLiteral("SELECT DagboekFacturering FROM FactuurControlebestand")).toInt();
        ToonInformatieEnLog(QStringLiteral("Dagboek facturering %1 niet gevonden").arg(gevraagd));
        return false;
    }
    if (m_periode == 0) {
        ToonInformatieEnLog(QStringLiteral("In periode 0 kunnen geen facturen verwerkt worden"));
        return false;
    }

    // The main window is not left while the run goes (the window repaints once before it).
    setProperty("verwerkingBezig", true);
    const auto klaar = qScopeGuard([this] { setProperty("verwerkingBezig", false); });
    ProgressBarStatus->setMaximum(int(facturen.size()));
    ProgressBarStatus->setValue(0);
    LabelStatus->setText(QStringLiteral("Verwerken facturen"));
    // Lets the label and the reset progress bar paint before the run blocks the event loop.
    QCoreApplication::processEvents();

    // Each call moves the bar up by one. It is reset to 0 before each retry.
    const auto voortgang = [this] { ProgressBarStatus->setValue(ProgressBarStatus->value() + 1); };
    IntegratieUitkomst uitkomst = run.voerUit({dagboek, m_periode, boekingsdatum}, facturen, voortgang);
    // Invoices whose journal does not add up: the run was undone; booked
    // again with their differences on the differences account when the
    // user agrees, else the run stays undone.
    while (uitkomst.soort == IntegratieUitkomst::Soort::Verschillen) {
        if (!VraagBevestiging(FacturenIntegreren::verschilVraag(uitkomst))) {
            for (const Journaalverschil &v : uitkomst.verschillen)
                SchrijfLogboek(QStringLiteral("Factuur %1: verschil van %2 niet geboekt, verwerking afgebroken")
                                   .arg(v.factuur)
                                   .arg(QString::number(v.verschil().toDouble(), 'f', 2)));
            break;
        }
        run.boekVerschillen(uitkomst.verschillen);
        ProgressBarStatus->setValue(0);
        uitkomst = run.voerUit({dagboek, m_periode, boekingsdatum}, facturen, voortgang);
    }
    // The log lines of the final outcome are written whatever its kind.
    for (const QString &regel : uitkomst.logregels)
        SchrijfLogboek(regel);
    if (uitkomst.soort == IntegratieUitkomst::Soort::Gereed) {
        LabelStatus->setText(QStringLiteral("Verwerking gereed"));
        return true;
    }
    // Every outcome other than Gereed ends here and still returns true, so the start button stays
    // disabled.
    LabelStatus->setText(QStringLiteral("Verwerking afgebroken"));
    if (!uitkomst.fouttekst.isEmpty())
        SchrijfLogboek(QStringLiteral("Verwerking afgebroken: ") + uitkomst.fouttekst);
    if (!uitkomst.melding.isEmpty())
        ToonInformatieEnLog(uitkomst.melding);
    return true;
}

} // namespace orv
