#pragma once
// Archiving an administration: the archive holds a consistent copy of the
// file, taken through the database's backup (so changes that are committed
// but still in the write-ahead log are in it, and a transaction in progress
// is not), never the raw file. The copy is made in a private temporary folder
// under the administration's own name and removed afterwards.

#include <QString>

#include "platform/zip/ZipArchive.h"

namespace orv {

// Adds the copy of `bestand` to the new archive named by `archief` (with
// its password, if any). reden: why it failed, as a Dutch sentence.
zip::Status archiveerAdministratie(zip::ZipArchive &archief, const QString &bestand, QString &reden);

} // namespace orv
