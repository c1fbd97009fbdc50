/*
 * Restores an archive into a folder. The choice buttons fill in the archive and the folder, and
 * ControleerInvoer enables Terugplaatsen while the archive is a regular file and a folder is
 * named. The click runs extractAll with the typed password, then turns the engine's counts and
 * lists into a status text and, when useful, a message. overgeslagen formats the skipped entries
 * for both the success message and the failure message.
 */
#include "admin/FrmArchiefUit.h"

#include <algorithm>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "common/Meldingen.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// The entries a restore left, each with why, as lines under a heading.
QString overgeslagen(const zip::ZipArchive &zip)
{
    // Returns an empty string when nothing was skipped, so callers can always append its result.
    if (zip.skippedEntries().isEmpty())
        return QString();
    QString tekst = QStringLiteral("\nOvergeslagen:");
    for (const zip::SkippedEntry &entry : zip.skippedEntries())
        tekst += u'\n' + entry.entry + QStringLiteral(": ") + entry.reason;
    return tekst;
}

} // namespace

TFrmArchiefUit::TFrmArchiefUit(const QString &directory, QWidget *parent)
    : ArchiefDialoog(QStringLiteral("Boekhouding uit archief terugplaatsen"), parent)
{
    setObjectName(QStringLiteral("FrmArchiefUit"));
    RzButtonEditArchiefnaam =
        voegKeuzeToe("RzButtonEditArchiefnaam", QStringLiteral("Archiefnaam:"), QStyle::SP_DirOpenIcon);
    RzButtonEditDirectory = voegKeuzeToe("RzButtonEditDirectory", QStringLiteral("Directory"), QStyle::SP_DirIcon);
    EditWachtwoord1 = voegWachtwoordToe("EditWachtwoord1", QStringLiteral("Wachtwoord:"));
    SpdButtonTerugplaatsen = voegKnoppenToe("SpdButtonTerugplaatsen", QStringLiteral("Terugplaatsen"));
    RzButtonEditArchiefnaam->setText(voorgesteldArchief(directory));
    RzButtonEditDirectory->setText(directory);

    connect(RzButtonEditArchiefnaam, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditArchiefnaamButtonClick(); }));
    connect(RzButtonEditDirectory, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditDirectoryButtonClick(); }));
    for (QLineEdit *edit : {RzButtonEditArchiefnaam, RzButtonEditDirectory})
        connect(edit, &QLineEdit::editingFinished, this, [this] { ControleerInvoer(); });
    connect(SpdButtonTerugplaatsen, &QPushButton::clicked, this,
            ui::guarded(this, [this] { SpdButtonTerugplaatsenClick(); }));
}

void TFrmArchiefUit::RzButtonEditArchiefnaamButtonClick()
{
    // The open dialog starts in the folder of the current archive name: "D:/data/Backup.zip" opens
    // in "D:/data".
    kiesBestaandBestand(RzButtonEditArchiefnaam, QFileInfo(RzButtonEditArchiefnaam->text()).absolutePath(),
                        QStringLiteral("Archiefbestanden (*.zip)"));
    ControleerInvoer();
}

void TFrmArchiefUit::RzButtonEditDirectoryButtonClick()
{
    const QString gekozen = ui::dialogs().existingDirectory(this, QStringLiteral("Selecteer een directory"),
                                                            RzButtonEditDirectory->text());
    if (!gekozen.isEmpty())
        RzButtonEditDirectory->setText(gekozen);
    ControleerInvoer();
}

void TFrmArchiefUit::ControleerInvoer()
{
    // isFile makes a folder, or a path that is not there, keep the button disabled.
    SpdButtonTerugplaatsen->setEnabled(QFileInfo(RzButtonEditArchiefnaam->text()).isFile()
                                       && !RzButtonEditDirectory->text().isEmpty());
}

void TFrmArchiefUit::SpdButtonTerugplaatsenClick()
{
    SpdButtonTerugplaatsen->setEnabled(false);
    zip::ZipArchive &zip = zipEngine();
    zip.setPassword(zip::SecretText(EditWachtwoord1->text()));
    zip.setFileName(RzButtonEditArchiefnaam->text());
    // If the password does not fit, the question set up in the base class can appear while this
    // call runs.
    const zip::Status status = zip.extractAll(RzButtonEditDirectory->text());
    zip.setFileName(QString());
    if (status == zip::Status::Ok) {
        const QString uitkomst =
            zip.count() > 0 ? QString::number(zip.count()) + QStringLiteral(" bestand(en) teruggeplaatst")
                            : QStringLiteral("Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al");
        ToonStatus(uitkomst);
        // Nothing restored because every file is there: the status says so already.
        const bool alleenBestaande = zip.count() == 0
                                     && std::all_of(zip.skippedEntries().cbegin(), zip.skippedEntries().cend(),
                                                    [](const zip::SkippedEntry &e) { return e.exists; });
        if (zip.skipped() > 0 && !alleenBestaande)
            ToonInformatie(uitkomst + overgeslagen(zip));
    } else {
        ToonStatus(QStringLiteral("Terugplaatsen is mislukt"));
        QString melding = QStringLiteral("Terugplaatsen is mislukt\n") + zip.errorText();
        // The restored and not-restored lists are added only when some files were restored before
        // the failure.
        if (!zip.restored().isEmpty())
            melding += QStringLiteral("\nTeruggeplaatst: ") + zip.restored().join(QStringLiteral(", "))
                       + QStringLiteral("\nNiet teruggeplaatst: ") + zip.notRestored().join(QStringLiteral(", "));
        ToonInformatie(melding + overgeslagen(zip));
    }
    // The archive is left where it was, so the button comes back whenever the inputs are still
    // valid.
    ControleerInvoer();
}

} // namespace orv
