/*
 * Archives one administration. It copies the file through the database backup into a fresh
 * temporary folder, then adds that copy to the archive. Each early failure wipes the archive's
 * password and returns Failed with a Dutch reason.
 */
#include "admin/Archivering.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Errors.h"

namespace orv {

zip::Status archiveerAdministratie(zip::ZipArchive &archief, const QString &bestand, QString &reden)
{
    const auto mislukt = [&](const QString &tekst) {
        archief.setPassword(zip::SecretText());   // wipes the one given for this run
        reden = tekst;
        return zip::Status::Failed;
    };
    const QFileInfo info(bestand);
    if (!info.isFile())
        return mislukt(QStringLiteral("Het bestand %1 is niet gevonden.").arg(QDir::toNativeSeparators(bestand)));
    // The temporary folder and the copy inside it are removed when kopieMap goes out of scope,
    // which happens only after add has finished with the copy.
    const QTemporaryDir kopieMap;
    if (!kopieMap.isValid())
        return mislukt(QStringLiteral("Er kan geen tijdelijke map gemaakt worden (%1).").arg(kopieMap.errorString()));
    const QString kopie = kopieMap.filePath(info.fileName());
    try {
        db::Database::backup(bestand, kopie);
    } catch (const db::Error &fout) {
        return mislukt(QStringLiteral("Van %1 kan geen kopie gemaakt worden: %2")
                           .arg(QDir::toNativeSeparators(bestand), fout.message()));
    }
    const zip::Status status = archief.add({kopie});
    // On this path reden takes the engine's own error text. This lets the caller explain a failed
    // status, or an Ok status with nothing added.
    reden = archief.errorText();
    return status;
}

} // namespace orv
