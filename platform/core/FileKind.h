#pragma once
// What a path names on disk, as the system tells it (symbolic links are
// followed), found without opening anything: opening a pipe or a device to
// look at it can wait for ever or read from the device.

#include <QString>

namespace orv {

enum class FileKind {
    Missing,     // nothing at the path (or a link that leads nowhere)
    Regular,     // an ordinary file
    Directory,
    Pipe,        // a named pipe (FIFO)
    Device,      // a character or block device, like /dev/null
    Socket,
    Other,
};

FileKind fileKind(const QString &path);

} // namespace orv
