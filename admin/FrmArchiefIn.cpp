/*
 * Drives the archiving dialog. The two choice buttons fill in the administration file and the
 * archive name. Every finished edit, and every keystroke in a password field, reruns
 * ControleerInvoer, which decides whether Archiveren is enabled. The click sets the engine's
 * password and file name, hands the engine to archiveerAdministratie and reports either the count
 * or the reason. The engine's file name is cleared after each run, so the next run uses only what
 * is in the edits.
 */
#include "admin/FrmArchiefIn.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "admin/Archivering.h"
#include "common/Meldingen.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

TFrmArchiefIn::TFrmArchiefIn(const QString &directory, QWidget *parent)
    : ArchiefDialoog(QStringLiteral("Boekhouding archiveren"), parent)
    , m_directory(directory)
{
    setObjectName(QStringLiteral("FrmArchiefIn"));
    RzButtonEditBestanden = voegKeuzeToe("RzButtonEditBestanden", QStringLiteral("Bestanden:"), QStyle::SP_DirOpenIcon);
    RzButtonEditArchiefnaam =
        voegKeuzeToe("RzButtonEditArchiefnaam", QStringLiteral("Archiefnaam:"), QStyle::SP_DialogSaveButton);
    EditWachtwoord1 = voegWachtwoordToe("EditWachtwoord1", QStringLiteral("Wachtwoord:"));
    EditWachtwoord2 = voegWachtwoordToe("EditWachtwoord2", QStringLiteral("Bevestiging wachtwoord:"));
    SpdButtonArchiveren = voegKnoppenToe("SpdButtonArchiveren", QStringLiteral("Archiveren"));
    // Proposes Backup.zip in the given folder, or in the home folder when directory is empty.
    RzButtonEditArchiefnaam->setText(voorgesteldArchief(directory));

    connect(RzButtonEditBestanden, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditBestandenButtonClick(); }));
    connect(RzButtonEditArchiefnaam, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditArchiefnaamButtonClick(); }));
    for (QLineEdit *edit : {static_cast<QLineEdit *>(RzButtonEditBestanden),
                            static_cast<QLineEdit *>(RzButtonEditArchiefnaam), EditWachtwoord1, EditWachtwoord2})
        connect(edit, &QLineEdit::editingFinished, this, [this] { ControleerInvoer(); });
    for (QLineEdit *edit : {EditWachtwoord1, EditWachtwoord2})
        connect(edit, &QLineEdit::textChanged, this, [this] { ControleerInvoer(); });
    connect(SpdButtonArchiveren, &QPushButton::clicked, this,
            ui::guarded(this, [this] { SpdButtonArchiverenClick(); }));
}

void TFrmArchiefIn::RzButtonEditBestandenButtonClick()
{
    // Only .mdb files are listed at first; choosing a name that is not an existing file empties
    // the field.
    kiesBestaandBestand(RzButtonEditBestanden, m_directory, QStringLiteral("*.mdb (*.mdb);;Alle bestanden (*)"));
    ControleerInvoer();
}

void TFrmArchiefIn::RzButtonEditArchiefnaamButtonClick()
{
    const QString gekozen = ui::dialogs().saveFileName(this, QStringLiteral("Opslaan als"),
                                                       RzButtonEditArchiefnaam->text(),
                                                       QStringLiteral("Archiefbestanden (*.zip)"));
    if (!gekozen.isEmpty())
        RzButtonEditArchiefnaam->setText(metExtensie(gekozen, QStringLiteral("zip")));
    ControleerInvoer();
}

void TFrmArchiefIn::ControleerInvoer()
{
    // An archive name that already exists disables the button, so a run never writes onto an
    // existing file. Two empty passwords match, which means no password is used.
    SpdButtonArchiveren->setEnabled(!RzButtonEditBestanden->text().isEmpty()
                                    && !RzButtonEditArchiefnaam->text().isEmpty()
                                    && !bestaat(RzButtonEditArchiefnaam->text())
                                    && EditWachtwoord1->text() == EditWachtwoord2->text());
}

void TFrmArchiefIn::SpdButtonArchiverenClick()
{
    // The button is disabled during the run, so a second click cannot start another run. After a
    // successful run the archive exists, so the final ControleerInvoer keeps the button disabled.
    SpdButtonArchiveren->setEnabled(false);
    zip::ZipArchive &zip = zipEngine();
    zip.setPassword(zip::SecretText(EditWachtwoord1->text()));
    zip.setFileName(RzButtonEditArchiefnaam->text());
    QString reden;
    const zip::Status status = archiveerAdministratie(zip, RzButtonEditBestanden->text(), reden);
    zip.setFileName(QString());
    // An Ok status with nothing added is still reported as a failure.
    if (status == zip::Status::Ok && zip.count() > 0) {
        ToonStatus(QString::number(zip.count()) + QStringLiteral(" bestand(en) toegevoegd"));
    } else {
        ToonStatus(QStringLiteral("Archiveren is mislukt"));
        ToonInformatie(QStringLiteral("Archiveren is mislukt\n") + reden);
    }
    ControleerInvoer();
}

} // namespace orv
