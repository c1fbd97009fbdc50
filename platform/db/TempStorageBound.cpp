/*
 * Wraps the engine's default file layer in a registered layer of its own. Database and journal
 * files pass straight through, and the bytes of temporary files are counted as they grow. Each
 * temporary file is a BoundFile header followed, at an aligned offset, by the default layer's own
 * file object; every file method adjusts the shared count in State, then forwards to that inner
 * object. Growth past the limit sets State::exceeded and returns SQLITE_FULL, and failure() later
 * finds the layer behind a connection, reads and clears that mark, and turns it into a
 * DatabaseError. The registered sqlite3_vfs and its pAppData point into State, so State must
 * outlive every connection that uses the layer.
 */
#include "platform/db/TempStorageBound.h"

#include <atomic>
#include <cstddef>

#include <sqlite3.h>

#include <QLocale>

namespace orv::db {

namespace {

// Appended to the layer name so that each bound registers under its own name; the atomic increment
// keeps the numbers distinct even if bounds are built at the same time.
std::atomic<int> g_boundSerial{0};

// A file opened with any of these flags is temporary and gets counted; every other file goes to
// the default layer untouched.
constexpr int kTemporary =
    SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;

} // namespace

// Shared by the registered layer and each of its counted files. pAppData of vfs points back here,
// and name backs vfs.zName, so it must stay put while the layer is registered. used is the sum of
// the counted sizes of the open temporary files, and exceeded stays set from a refused growth
// until failure() reads it.
struct TempStorageBound::State {
    sqlite3_vfs vfs{};
    sqlite3_vfs *real = nullptr;
    QByteArray name;
    // Zero means no bound: grow() checks the limit only when it is above 0.
    qint64 limit = 0;
    qint64 used = 0;
    bool exceeded = false;
};

namespace {

using State = TempStorageBound::State;

// Valid only for the layer the constructor registers, whose pAppData is its State.
State &stateOf(sqlite3_vfs *vfs)
{
    return *static_cast<State *>(vfs->pAppData);
}

sqlite3_vfs *realOf(sqlite3_vfs *vfs)
{
    return stateOf(vfs).real;
}

// A temporary file: the count of its size, and the engine's own file after it.
struct BoundFile {
    sqlite3_file base;
    State *state;
    sqlite3_int64 size;
};
// Rounds the header size up to a multiple of 16 so the inner file object is 16-byte aligned; with
// a 24-byte BoundFile, as on a typical 64-bit build, (24 + 15) / 16 * 16 = 32.
constexpr std::size_t kRealOffset = (sizeof(BoundFile) + 15) / 16 * 16;

sqlite3_file *inner(sqlite3_file *file)
{
    // The engine allocates szOsFile bytes per file, which the constructor sets to kRealOffset plus
    // the default layer's size, so the inner object fits behind the header.
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + kRealOffset);
}

BoundFile &bound(sqlite3_file *file)
{
    return *reinterpret_cast<BoundFile *>(file);
}

// Takes the file to `end` bytes when that stays within the bound.
bool grow(BoundFile &f, sqlite3_int64 end)
{
    // Only bytes beyond the file's counted size are charged, so rewriting existing bytes costs
    // nothing. With size 4096 and a write that ends at 8192, 4096 more bytes are charged; with
    // used 6000 and limit 8192 that gives 10096, which is refused, and size stays 4096.
    if (end <= f.size)
        return true;
    const sqlite3_int64 more = end - f.size;
    if (f.state->limit > 0 && f.state->used + more > f.state->limit) {
        f.state->exceeded = true;
        return false;
    }
    f.state->used += more;
    f.size = end;
    return true;
}

int fileClose(sqlite3_file *file)
{
    // The file's counted bytes go back to the shared count before the inner close, so used drops
    // as the engine closes temporary files; the inner close runs only if the inner file was
    // opened.
    BoundFile &f = bound(file);
    f.state->used -= f.size;
    f.size = 0;
    sqlite3_file *r = inner(file);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xRead(r, buffer, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // The count is checked before the write, so a refused growth never reaches the disk and the
    // engine sees a full disk.
    if (!grow(bound(file), offset + amount))
        return SQLITE_FULL;
    sqlite3_file *r = inner(file);
    return r->pMethods->xWrite(r, buffer, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    BoundFile &f = bound(file);
    // Shrinking returns the difference to the shared count; growing through truncate is charged
    // like a write.
    if (size < f.size) {
        f.state->used -= f.size - size;
        f.size = size;
    } else if (!grow(f, size)) {
        return SQLITE_FULL;
    }
    sqlite3_file *r = inner(file);
    return r->pMethods->xTruncate(r, size);
}

int fileSync(sqlite3_file *file, int flags)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xSync(r, flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xFileSize(r, size);
}

int fileLock(sqlite3_file *file, int level)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xLock(r, level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xUnlock(r, level);
}

int fileReserved(sqlite3_file *file, int *reserved)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xCheckReservedLock(r, reserved);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    // A size hint would make the file large without a write: it is only a
    // hint, and left unused.
    if (op == SQLITE_FCNTL_SIZE_HINT)
        return SQLITE_OK;
    sqlite3_file *r = inner(file);
    return r->pMethods->xFileControl(r, op, argument);
}

int fileSectorSize(sqlite3_file *file)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xSectorSize(r);
}

int fileCharacteristics(sqlite3_file *file)
{
    sqlite3_file *r = inner(file);
    return r->pMethods->xDeviceCharacteristics(r);
}

// Version 1: no shared memory and no memory mapping for temporary files.
const sqlite3_io_methods kBoundMethods = {
    1, &fileClose, &fileRead, &fileWrite, &fileTruncate, &fileSync, &fileSize, &fileLock, &fileUnlock,
    &fileReserved, &fileControl, &fileSectorSize, &fileCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int vfsOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    sqlite3_vfs *real = realOf(vfs);
    // The database file and its journals are the engine's own files.
    if (!(flags & kTemporary))
        return real->xOpen(real, name, file, flags, outFlags);
    // The header and inner pMethods are cleared first so that a failed open leaves nothing for the
    // engine to close; base.pMethods is set only once the file is open and charged.
    BoundFile &f = bound(file);
    f.base.pMethods = nullptr;
    f.state = &stateOf(vfs);
    f.size = 0;
    sqlite3_file *r = inner(file);
    r->pMethods = nullptr;
    const int rc = real->xOpen(real, name, r, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (r->pMethods)
            r->pMethods->xClose(r);
        return rc;
    }
    sqlite3_int64 size = 0;
    // A temporary file that already has content is charged its size at open; if that does not fit,
    // the inner file is closed again and the open fails with SQLITE_FULL.
    if (r->pMethods->xFileSize(r, &size) == SQLITE_OK && !grow(f, size)) {
        r->pMethods->xClose(r);
        return SQLITE_FULL;
    }
    f.base.pMethods = &kBoundMethods;
    return SQLITE_OK;
}

// This and the layer methods below forward unchanged to the default layer.
int vfsDelete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    return realOf(vfs)->xDelete(realOf(vfs), name, syncDir);
}

int vfsAccess(sqlite3_vfs *vfs, const char *name, int flags, int *result)
{
    return realOf(vfs)->xAccess(realOf(vfs), name, flags, result);
}

int vfsFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
{
    return realOf(vfs)->xFullPathname(realOf(vfs), name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *vfs, const char *name)
{
    return realOf(vfs)->xDlOpen(realOf(vfs), name);
}

void vfsDlError(sqlite3_vfs *vfs, int size, char *message)
{
    realOf(vfs)->xDlError(realOf(vfs), size, message);
}

void (*vfsDlSym(sqlite3_vfs *vfs, void *library, const char *symbol))(void)
{
    return realOf(vfs)->xDlSym(realOf(vfs), library, symbol);
}

void vfsDlClose(sqlite3_vfs *vfs, void *library)
{
    realOf(vfs)->xDlClose(realOf(vfs), library);
}

int vfsRandomness(sqlite3_vfs *vfs, int size, char *out)
{
    return realOf(vfs)->xRandomness(realOf(vfs), size, out);
}

int vfsSleep(sqlite3_vfs *vfs, int microseconds)
{
    return realOf(vfs)->xSleep(realOf(vfs), microseconds);
}

int vfsCurrentTime(sqlite3_vfs *vfs, double *now)
{
    return realOf(vfs)->xCurrentTime(realOf(vfs), now);
}

int vfsLastError(sqlite3_vfs *vfs, int size, char *message)
{
    // The default layer may leave this method unset; 0 is returned then.
    return realOf(vfs)->xGetLastError ? realOf(vfs)->xGetLastError(realOf(vfs), size, message) : 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *now)
{
    return realOf(vfs)->xCurrentTimeInt64(realOf(vfs), now);
}

int vfsSetSystemCall(sqlite3_vfs *vfs, const char *name, sqlite3_syscall_ptr call)
{
    return realOf(vfs)->xSetSystemCall(realOf(vfs), name, call);
}

sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs *vfs, const char *name)
{
    return realOf(vfs)->xGetSystemCall(realOf(vfs), name);
}

const char *vfsNextSystemCall(sqlite3_vfs *vfs, const char *name)
{
    return realOf(vfs)->xNextSystemCall(realOf(vfs), name);
}

// Formats the limit with Dutch digit grouping: whole mebibytes as MB, anything else as kilobytes
// rounded up. 3145728 gives "3 MB"; 1500000 gives 1501023 / 1024 = 1465, shown as "1.465 kB".
QString sizeText(qint64 bytes)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    constexpr qint64 mb = 1024 * 1024;
    if (bytes % mb == 0)
        return nl.toString(bytes / mb) + QStringLiteral(" MB");
    return nl.toString((bytes + 1023) / 1024) + QStringLiteral(" kB");
}

} // namespace

// The layer copies the default layer's version, capped at 3, because only methods up to version 3
// are filled in below.
TempStorageBound::TempStorageBound() : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.real = sqlite3_vfs_find(nullptr);
    if (!s.real)
        throw DatabaseError(QStringLiteral("De bestandslaag van de database ontbreekt"));
    s.name = QByteArrayLiteral("orv_temp_bound_") + QByteArray::number(++g_boundSerial);
    sqlite3_vfs &v = s.vfs;
    v.iVersion = s.real->iVersion < 3 ? s.real->iVersion : 3;
    v.szOsFile = static_cast<int>(kRealOffset) + s.real->szOsFile;
    v.mxPathname = s.real->mxPathname;
    v.zName = s.name.constData();
    v.pAppData = &s;
    v.xOpen = &vfsOpen;
    v.xDelete = &vfsDelete;
    v.xAccess = &vfsAccess;
    v.xFullPathname = &vfsFullPathname;
    v.xDlOpen = &vfsDlOpen;
    v.xDlError = &vfsDlError;
    v.xDlSym = &vfsDlSym;
    v.xDlClose = &vfsDlClose;
    v.xRandomness = &vfsRandomness;
    v.xSleep = &vfsSleep;
    v.xCurrentTime = &vfsCurrentTime;
    v.xGetLastError = &vfsLastError;
    if (v.iVersion >= 2)
        v.xCurrentTimeInt64 = &vfsCurrentTimeInt64;
    if (v.iVersion >= 3) {
        v.xSetSystemCall = &vfsSetSystemCall;
        v.xGetSystemCall = &vfsGetSystemCall;
        v.xNextSystemCall = &vfsNextSystemCall;
    }
    // Registered with makeDflt 0: only connections that name vfsName() open through it.
    if (sqlite3_vfs_register(&v, 0) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("De bestandslaag van de database kon niet worden aangemeld"));
}

TempStorageBound::~TempStorageBound()
{
    // Unregistered on destruction, so the connections opened through this layer must be closed
    // before the bound goes.
    sqlite3_vfs_unregister(&m_state->vfs);
}

QString TempStorageBound::vfsName() const
{
    return QString::fromLatin1(m_state->name);
}

qint64 TempStorageBound::limit() const
{
    return m_state->limit;
}

void TempStorageBound::setLimit(qint64 bytes)
{
    // A zero or negative limit is stored as 0, which bounds nothing.
    m_state->limit = bytes > 0 ? bytes : 0;
}

qint64 TempStorageBound::used() const
{
    return m_state->used;
}

std::optional<DatabaseError> TempStorageBound::failure(sqlite3 *connection)
{
    sqlite3_vfs *vfs = nullptr;
    // Every bound registers vfsOpen, so a layer whose xOpen is vfsOpen belongs to some bound; any
    // other layer, a null connection or a failed query means the connection was not opened through
    // a bound.
    if (!connection || sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs
        || vfs->xOpen != &vfsOpen)
        return std::nullopt;
    State &s = stateOf(vfs);
    if (!s.exceeded)
        return std::nullopt;
    // The mark is cleared here so each refusal is reported once; it is not cleared anywhere else.
    s.exceeded = false;
    return DatabaseError(QStringLiteral("De tijdelijke opslag van de query is groter dan %1").arg(sizeText(s.limit)),
                         DatabaseError::Kind::TooLarge);
}

} // namespace orv::db
