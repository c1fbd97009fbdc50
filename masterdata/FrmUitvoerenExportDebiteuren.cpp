/*
 * Adds a debtor range and a file name to the parameters group of TFrmUitvoeren, and exports the
 * debtors in that range to a CSV file. ButtonOKClick asks before replacing an existing file,
 * disables both buttons and sets m_bezig while exporteer runs. exporteer reads every column of
 * each debtor, collects the header line and one line per record from debiteurexport, counts values
 * whose characters had to be replaced, and writes everything in one go through QSaveFile. The
 * outcome and the replacement count end up in the status label; only a successful run with
 * replacements is also written to the log.
 */
#include "masterdata/FrmUitvoerenExportDebiteuren.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>

#include "common/BereikEdit.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "data/StandJet.h"
#include "masterdata/DebiteurExport.h"
#include "masterdata/PrintBereik.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

const QString Bestandsnaam = QStringLiteral("ExpDeb.csv");

// With a connected database the default file sits next to it, for example "D:/data/x.mdb" gives
// "D:/data/ExpDeb.csv". Without a connection the bare name is used, relative to the working
// directory.
QString standaardBestand()
{
    const TStandJet *jet = StandJet();
    if (!jet || !jet->DAODatabaseHelvora || !jet->DAODatabaseHelvora->isConnected())
        return Bestandsnaam;
    return QFileInfo(jet->DAODatabaseHelvora->fileName()).absolutePath() + u'/' + Bestandsnaam;
}

} // namespace

TFrmUitvoerenExportDebiteuren::TFrmUitvoerenExportDebiteuren(QWidget *parent)
    : TFrmUitvoeren(parent)
{
    setObjectName(QStringLiteral("TFrmUitvoerenExportDebiteuren"));
    setWindowTitle(QStringLiteral("Exporteren debiteuren"));
    RzButtonEditDebVan = maakNummerEdit(Selectie::DebNummer, Selectie::DebNaam, QStringLiteral("RzButtonEditDebVan"),
                                        QStringLiteral("0"), GroupBoxParameters);
    RzButtonEditDebTm = maakNummerEdit(Selectie::DebNummer, Selectie::DebNaam, QStringLiteral("RzButtonEditDebTm"),
                                       QStringLiteral("999999"), GroupBoxParameters);
    JvComboEditBestandsnaam = new ui::ButtonEdit(GroupBoxParameters);
    JvComboEditBestandsnaam->setObjectName(QStringLiteral("JvComboEditBestandsnaam"));
    JvComboEditBestandsnaam->setText(standaardBestand());
    auto *velden = new QFormLayout(GroupBoxParameters);
    velden->addRow(QStringLiteral("Debiteur van:"), RzButtonEditDebVan);
    velden->addRow(QStringLiteral("Debiteur t/m:"), RzButtonEditDebTm);
    velden->addRow(QStringLiteral("Bestandsnaam:"), JvComboEditBestandsnaam);
    connect(JvComboEditBestandsnaam, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { JvComboEditBestandsnaamButtonClick(); }));
    connect(ButtonOK, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonOKClick(); }));
    LabelStatus->clear();
    LabelStatus->setWordWrap(true);

    m_query = std::make_unique<db::Query>();
    m_query->setObjectName(QStringLiteral("QueryDebExport"));
    if (TStandJet *jet = StandJet())
        m_query->setDatabase(jet->DAODatabaseHelvora);
    // SELECT * hands every column to debiteurexport::regel. Ordering by Nummer makes the first
    // debtor with a replacement also the lowest such number.
    m_query->setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM Debiteuren"),
                     QStringLiteral("WHERE Nummer>=:ParVan AND"), QStringLiteral("  Nummer<=:ParTm"),
                     QStringLiteral("ORDER BY Nummer")});
}

TFrmUitvoerenExportDebiteuren::~TFrmUitvoerenExportDebiteuren() = default;

void TFrmUitvoerenExportDebiteuren::JvComboEditBestandsnaamButtonClick()
{
    // The export asks itself before it replaces a file.
    const QString gekozen = ui::dialogs().saveFileName(this, QStringLiteral("Geef de naam van het exportbestand"),
                                                       JvComboEditBestandsnaam->text(), QStringLiteral("*.csv (*.csv)"),
                                                       ui::Overwrite::DontConfirm);
    if (gekozen.isEmpty())
        return;
    // ".csv" is added only when the name has no suffix: "lijst" becomes "lijst.csv", while
    // "lijst.txt" stays as it is.
    JvComboEditBestandsnaam->setText(QFileInfo(gekozen).suffix().isEmpty() ? gekozen + QStringLiteral(".csv")
                                                                             : gekozen);
}

void TFrmUitvoerenExportDebiteuren::reject()
{
    // Not closed halfway: the export still uses the dialog.
    if (!m_bezig)
        TFrmUitvoeren::reject();
}

void TFrmUitvoerenExportDebiteuren::ButtonOKClick()
{
    const QString bestand = JvComboEditBestandsnaam->text();
    // Declining the question returns before anything changes, so both buttons stay enabled.
    if (QFileInfo::exists(bestand)
        && !VraagBevestiging(QStringLiteral("Het bestand ") + bestand + QStringLiteral(" bestaat al. Wilt u het overschrijven ?")))
        return;
    ButtonOK->setEnabled(false);
    ButtonAnnuleren->setEnabled(false);
    // The flag covers exporteer only; close requests delivered by its processEvents calls reach
    // reject while it is set.
    m_bezig = true;
    const bool gelukt = exporteer(TekstNaarGetal(RzButtonEditDebVan->text()), TekstNaarGetal(RzButtonEditDebTm->text()),
                                  bestand);
    m_bezig = false;
    QString status = gelukt ? QStringLiteral("Exporteren debiteuren is gereed")
                            : QStringLiteral("Exporteren debiteuren is afgebroken");
    // Replacements are reported only for a successful run; an aborted run shows just the aborted
    // text.
    const bool vervangen = gelukt && m_vervangen > 0;
    if (vervangen)
        status += m_vervangen == 1
                      ? QStringLiteral("; 1 waarde met tekens die de export niet kan schrijven (; vervangen door ,"
                                       " en andere door ?), bij debiteur %1")
                            .arg(m_eersteVervangen)
                      : QStringLiteral("; %1 waarden met tekens die de export niet kan schrijven (; vervangen door ,"
                                       " en andere door ?), de eerste bij debiteur %2")
                            .arg(m_vervangen)
                            .arg(m_eersteVervangen);
    LabelStatus->setText(status);
    // OK is not enabled again here; the only way on is the cancel button, renamed to close.
    ButtonAnnuleren->setText(QStringLiteral("&Sluiten"));
    ButtonAnnuleren->setEnabled(true);
    if (vervangen)
        SchrijfLogboek(status);
}

bool TFrmUitvoerenExportDebiteuren::exporteer(int van, int tm, const QString &bestand)
{
    LabelStatus->setText(QStringLiteral("Exporteren debiteuren"));
    QCoreApplication::processEvents();
    QStringList regels;
    // The counter is reset for every run; m_eersteVervangen is only read when it is above zero.
    m_vervangen = 0;
    db::Query &q = *m_query;
    try {
        q.close();
        q.paramByName(QStringLiteral("ParVan")).setAsInteger(van);
        q.paramByName(QStringLiteral("ParTm")).setAsInteger(tm);
        q.open();
        // A minimum of 1 keeps an empty range from giving QProgressBar the range 0..0, which it
        // shows as a busy indicator.
        ProgressBarStatus->setRange(0, std::max(q.recordCount(), 1));
        ProgressBarStatus->setValue(0);
        regels << debiteurexport::kop();
        for (q.first(); !q.eof(); q.next()) {
            ProgressBarStatus->setValue(ProgressBarStatus->value() + 1);
            QCoreApplication::processEvents();
            int vervangen = 0;
            regels << debiteurexport::regel(q, &vervangen);
            // The first record with any replacement sets the debtor number, because m_vervangen is
            // still 0 only up to that record.
            if (vervangen > 0 && m_vervangen == 0)
                m_eersteVervangen = q.fieldByName(QStringLiteral("Nummer")).asInteger();
            m_vervangen += vervangen;
        }
        q.close();
    } catch (const db::Error &) {
        q.close();
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves an existing file as it was.
    QSaveFile uit(bestand);
    if (!uit.open(QIODevice::WriteOnly))
        return false;
    uit.write(debiteurexport::bestand(regels));
    // The commit result becomes the outcome; a file that cannot be opened also gives false.
    return uit.commit();
}

} // namespace orv
