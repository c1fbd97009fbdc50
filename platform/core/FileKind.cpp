/*
 * Classifies a path with stat, which follows symbolic links, by the type bits of its mode; an
 * empty path or a failing stat gives Missing, and a type not listed gives Other.
 */
#include "platform/core/FileKind.h"

#include <sys/stat.h>

#include <QFile>

namespace orv {

FileKind fileKind(const QString &path)
{
    if (path.isEmpty())
        return FileKind::Missing;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileKind::Missing;
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Directory;
    if (S_ISFIFO(info.st_mode))
        return FileKind::Pipe;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return FileKind::Device;
    if (S_ISSOCK(info.st_mode))
        return FileKind::Socket;
    return FileKind::Other;
}

} // namespace orv
