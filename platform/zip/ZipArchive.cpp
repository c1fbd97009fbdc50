/*
 * Creates and unpacks zip archives with libzip and reports each outcome as a Status plus a Dutch
 * message kept on the object. add and extractAll both start with begin(), which resets the
 * counters and lists, and every return goes through finish(), which records status and text and
 * clears the held password, so a password must be set again before each call. Output is first
 * written under an unused temporary name in the target folder, synced to disk, and only then
 * renamed with renameWithoutReplacing, so an existing file is never overwritten. Extraction checks
 * every entry name and the free space before it writes anything, and an optional prompt can supply
 * a password once when opening an entry fails for lack of one.
 */
#include "platform/zip/ZipArchive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStorageInfo>

namespace orv::zip {

namespace {

// Paths in messages use the platform's native separators.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A dangling symbolic link makes exists() false, so isSymLink() is checked as well; either one
// means the name is taken.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Builds a zip_error_t from a bare code only to get libzip's text for it, then releases it.
QString libzipText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString libzipText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Groups libzip error codes into the few statuses the callers tell apart; any code not listed,
// ZIP_ER_OK included, becomes Failed.
Status statusFor(int code)
{
    switch (code) {
    case ZIP_ER_NOENT:
        return Status::NotFound;
    case ZIP_ER_EXISTS:
        return Status::Exists;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return Status::WrongPassword;
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_OPNOTSUPP:
        return Status::Unsupported;
    case ZIP_ER_CRC:
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return Status::Damaged;
    default:
        return Status::Failed;
    }
}

// A name beside `near` (in the same folder) that is not in use, so that a
// rename to the final name stays on one file system.
QString unusedNameBeside(const QString &near)
{
    // Candidates are dot files in near's folder named from 16 hex digits of a random 64-bit
    // number; the loop ends only on a name present() reports free, and callers still create it
    // exclusively because it can be taken in between.
    const QString folder = QFileInfo(near).absolutePath();
    for (;;) {
        const QString name = QDir(folder).filePath(
            QStringLiteral(".orv-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        if (!present(name))
            return name;
    }
}

// Removes a file at the end of the scope unless it was kept.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(QString path) : m_path(std::move(path)) {}
    ~RemoveUnlessKept()
    {
        if (!m_kept)
            QFile::remove(m_path);
    }
    RemoveUnlessKept(const RemoveUnlessKept &) = delete;
    RemoveUnlessKept &operator=(const RemoveUnlessKept &) = delete;
    // Must be called once the file has its final name; until then any return deletes it.
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

bool syncToDisk(int handle)
{
    // A negative handle, from a file that did not open, counts as a failed sync without calling
    // fsync.
    return handle >= 0 && ::fsync(handle) == 0;
}

bool syncFileToDisk(const QString &path)
{
    QFile file(path);
    // fsync needs only a descriptor, so a read-only open is enough to flush the file.
    return file.open(QIODevice::ReadOnly) && syncToDisk(file.handle());
}

// Renames from to to, never replacing a file that is there: 0 when done,
// EEXIST when to exists, otherwise the system's error.
int renameWithoutReplacing(const QString &from, const QString &to)
{
    // encodeName gives the bytes the system calls expect for these file names.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    // RENAME_NOREPLACE makes the check and the rename one atomic step; EINVAL, ENOSYS or
    // EOPNOTSUPP mean the kernel or file system lacks it, and the hard-link method is tried next,
    // while any other error, EEXIST included, is returned.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
    // link fails with EEXIST when to is taken, so linking and then unlinking the source never
    // replaces a file either.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    // EPERM, EOPNOTSUPP or ENOSYS from link mean hard links are unavailable; any other error is
    // returned as it is.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    // A file system without hard links (a FAT memory stick): check, then
    // rename.
    if (present(to))
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// An entry name that would land outside the folder: absolute, with a drive
// prefix or with a ".." part ('\' counts as a separator too).
bool unsafeName(QString name)
{
    // Backslashes become slashes first, so "..\x" and "C:\x" are caught by the same checks.
    name.replace(u'\\', u'/');
    // Empty names, a leading slash and a ':' as second character, as in "C:x", are refused.
    if (name.isEmpty() || name.startsWith(u'/') || (name.size() >= 2 && name.at(1) == u':'))
        return true;
    const QStringList parts = name.split(u'/');
    // "a/../b" splits into a, .., b and is refused; "a/./b" passes, since only a final "." part is
    // refused.
    return parts.contains(QStringLiteral("..")) || parts.last() == QStringLiteral(".");
}

// POSIX file-type bits of a mode, read from the upper 16 bits of an entry's external attributes
// when the entry was made on Unix.
constexpr zip_uint32_t TypeMask = 0170000;
constexpr zip_uint32_t TypeLink = 0120000;
constexpr zip_uint32_t TypeFolder = 0040000;

// base is the last part of the name, so each entry is written straight into the chosen folder,
// without its subfolders.
struct Entry {
    zip_uint64_t index = 0;
    QString name;   // as stored
    QString base;   // the name it gets in the folder
    zip_stat_t stat;
};

// A file being written under a temporary name: closed, and removed unless
// kept, at the end of the scope.
struct OutputFile {
    QString path;
    int handle = -1;
    bool kept = false;
    // Closes a handle that is still open and removes the temporary file unless keep() was called;
    // an empty path, before a file was created, removes nothing.
    ~OutputFile()
    {
        if (handle >= 0)
            ::close(handle);
        if (!kept && !path.isEmpty())
            QFile::remove(path);
    }
    // 0, or the system's error.
    int close()
    {
        // handle becomes -1 whatever close returns, so the destructor never closes it a second
        // time.
        const int result = ::close(handle) == 0 ? 0 : errno;
        handle = -1;
        return result;
    }
    void keep() { kept = true; }
};

// Writes all of data: 0, or the system's error.
int writeAll(int handle, const char *data, std::size_t size)
{
    // write may take fewer bytes than asked: the loop moves past what was written, retries on
    // EINTR, and treats a return of 0 as EIO because no progress would be made.
    while (size > 0) {
        const ssize_t done = ::write(handle, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        if (done == 0)
            return EIO;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

// The bytes free for this user on the file system of folder; -1 when unknown.
qint64 freeSpace(const QString &folder)
{
    const QStorageInfo storage(folder);
    // An invalid QStorageInfo gives -1, which extractAll reads as unknown and does not check
    // against.
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString groupedDigits(zip_uint64_t value)
{
    QString digits = QString::number(value);
    // Inserts a point every three digits from the right: for 1234567, at is 4 and then 1, giving
    // "1.234.567"; the loop stops before index 0, so no leading point appears.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

// "812 bytes", "4,0 MB", "1,2 GB": one decimal, Dutch decimal comma.
QString readableSize(zip_uint64_t bytes)
{
    if (bytes < 1024)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Divides again while the value would round to 1024,0 or more at one decimal: 1048575 bytes is
    // 1023,999 KB, so it shows as "1,0 MB" rather than "1024,0 KB"; EB is the largest unit.
    while (value >= 1023.95 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    // QString::number writes a '.', which is swapped for the comma.
    return QString::number(value, 'f', 1).replace(u'.', u',') + u' ' + QLatin1String(units[unit]);
}

// Two sizes to be compared: exact bytes when the rounded ones look the same.
std::pair<QString, QString> readableSizes(zip_uint64_t first, zip_uint64_t second)
{
    QString a = readableSize(first);
    QString b = readableSize(second);
    // 4194304 and 4194305 both read "4,0 MB", so they are shown in full as "4.194.304 bytes" and
    // "4.194.305 bytes".
    if (a == b && first != second) {
        a = QStringLiteral("%1 bytes").arg(groupedDigits(first));
        b = QStringLiteral("%1 bytes").arg(groupedDigits(second));
    }
    return {a, b};
}

// Closes an archive opened for reading, or discards one that was not written.
struct ArchiveHandle {
    // zip_discard drops an archive without writing it; add sets archive to nullptr after a
    // successful zip_close, so the freed handle is not discarded again.
    zip_t *archive = nullptr;
    ~ArchiveHandle()
    {
        if (archive)
            zip_discard(archive);
    }
};

struct EntryHandle {
    zip_file_t *file = nullptr;
    ~EntryHandle()
    {
        if (file)
            zip_fclose(file);
    }
};

} // namespace

ZipArchive::ZipArchive(const QString &fileName)
    : m_fileName(fileName)
{
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::progress(const QString &text) const
{
    // Nothing is reported when no callback is set; the method is const so that libzip's progress
    // callback can call it through a const pointer.
    if (m_progress)
        m_progress(text);
}

void ZipArchive::begin()
{
    // Only the results of the previous call are reset; the password and the prompt are left as
    // they are.
    m_count = 0;
    m_restored.clear();
    m_notRestored.clear();
    m_skipped.clear();
}

Status ZipArchive::finish(Status status, const QString &errorText)
{
    m_status = status;
    m_errorText = errorText;
    // Clearing here wipes the password held for this call on every outcome, success or failure.
    m_password.clear();
    return status;
}

Status ZipArchive::add(const QStringList &files)
{
    begin();
    const QString archiveName = m_fileName;
    if (archiveName.isEmpty())
        return finish(Status::Failed, QStringLiteral("Er is geen archiefnaam opgegeven."));
    if (files.isEmpty())
        return finish(Status::Failed, QStringLiteral("Er is geen bestand opgegeven om te archiveren."));
    // An early refusal; the final rename checks again, because the name can be taken while the
    // archive is written.
    if (present(archiveName))
        return finish(Status::Exists, QStringLiteral("Het archief %1 bestaat al.").arg(shown(archiveName)));
    if (!QFileInfo(QFileInfo(archiveName).absolutePath()).isDir())
        return finish(Status::Failed,
                      QStringLiteral("De map %1 bestaat niet.").arg(shown(QFileInfo(archiveName).absolutePath())));
    // Entries are stored under the bare file name, so two inputs from different folders with the
    // same name would clash; they are refused before anything is written.
    QStringList names;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            return finish(Status::NotFound,
                          QStringLiteral("Het bestand %1 is niet gevonden of kan niet gelezen worden.").arg(shown(file)));
        if (names.contains(info.fileName()))
            return finish(Status::Failed,
                          QStringLiteral("Er zijn twee bestanden met de naam %1.").arg(info.fileName()));
        names << info.fileName();
    }
    // Checked before any file is made, so a missing AES-256 backend fails without leaving a
    // temporary file behind.
    if (!m_password.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return finish(Status::Unsupported, QStringLiteral("Versleutelen met AES-256 wordt hier niet ondersteund."));

    // libzip writes the archive under a temporary name of its own and renames
    // it to ours; ours then takes the archive's name only when it is free.
    const QString temporary = unusedNameBeside(archiveName);
    RemoveUnlessKept removeTemporary(temporary);
    int code = ZIP_ER_OK;
    // ZIP_EXCL makes zip_open fail if the temporary name was taken after it was picked.
    ArchiveHandle handle{zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &code)};
    if (!handle.archive)
        return finish(Status::Failed, QStringLiteral("Het archief %1 kan niet gemaakt worden (%2).")
                                          .arg(shown(archiveName), libzipText(code)));
    // names runs parallel to files: names.at(i) is the entry name for files.at(i).
    for (int i = 0; i < files.size(); ++i) {
        const QString &name = names.at(i);
        progress(QStringLiteral("Toevoegen: %1").arg(name));
        zip_error_t error;
        zip_error_init(&error);
        // Start 0 and length 0 ask libzip for the whole file.
        zip_source_t *source = zip_source_file_create(QFile::encodeName(files.at(i)).constData(), 0, 0, &error);
        if (!source) {
            const QString reason = libzipText(&error);
            zip_error_fini(&error);
            return finish(Status::NotFound, QStringLiteral("Het bestand %1 kan niet gelezen worden (%2).")
                                                .arg(shown(files.at(i)), reason));
        }
        zip_error_fini(&error);
        const zip_int64_t index = zip_file_add(handle.archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add did not take still belongs to the caller and is freed
            // here; once added, the archive owns it.
            zip_source_free(source);
            return finish(Status::Failed, QStringLiteral("%1 kan niet aan het archief worden toegevoegd (%2).")
                                              .arg(name, libzipText(zip_get_error(handle.archive))));
        }
        // Encryption is set per entry, with the zero-terminated UTF-8 password.
        if (!m_password.isEmpty()
            && zip_file_set_encryption(handle.archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                       m_password.data())
                   != 0)
            return finish(Status::Failed, QStringLiteral("%1 kan niet versleuteld worden (%2).")
                                              .arg(name, libzipText(zip_get_error(handle.archive))));
    }
    // Reports about every 5 percent; the lambda captures nothing, so it converts to the C callback
    // pointer, and this is passed as its state.
    zip_register_progress_callback_with_state(
        handle.archive, 0.05,
        [](zip_t *, double done, void *self) {
            static_cast<const ZipArchive *>(self)->progress(
                QStringLiteral("Archief schrijven: %1%").arg(qRound(done * 100)));
        },
        nullptr, this);
    if (zip_close(handle.archive) != 0) {
        zip_error_t *error = zip_get_error(handle.archive);
        const int failure = zip_error_code_zip(error);
        const QString reason = libzipText(error);
        // A NotFound from libzip is passed on; any other failure becomes Failed.
        return finish(statusFor(failure) == Status::NotFound ? Status::NotFound : Status::Failed,
                      QStringLiteral("Het archief %1 kan niet geschreven worden (%2).").arg(shown(archiveName), reason));
    }
    // After a successful zip_close libzip has freed the archive, so ArchiveHandle must not discard
    // it.
    handle.archive = nullptr;
    // The data is synced before the rename, so the final name never appears with data not yet on
    // disk.
    if (!syncFileToDisk(temporary))
        return finish(Status::Failed,
                      QStringLiteral("Het archief %1 kan niet op schijf worden vastgelegd.").arg(shown(archiveName)));
    const int renamed = renameWithoutReplacing(temporary, archiveName);
    if (renamed == EEXIST)
        return finish(Status::Exists, QStringLiteral("Het archief %1 bestaat al.").arg(shown(archiveName)));
    if (renamed != 0)
        return finish(Status::Failed, QStringLiteral("Het archief %1 kan niet geschreven worden (%2).")
                                          .arg(shown(archiveName), systemText(renamed)));
    // After the rename the temporary name no longer needs removing.
    removeTemporary.keep();
    m_count = static_cast<int>(files.size());
    return finish(Status::Ok);
}

Status ZipArchive::extractAll(const QString &folder)
{
    begin();
    const QString archiveName = m_fileName;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return finish(Status::Failed, QStringLiteral("De map %1 bestaat niet.").arg(shown(folder)));
    if (!QFileInfo(archiveName).isFile())
        return finish(Status::NotFound, QStringLiteral("Het archief %1 is niet gevonden.").arg(shown(archiveName)));

    progress(QStringLiteral("Archief openen: %1").arg(QFileInfo(archiveName).fileName()));
    int code = ZIP_ER_OK;
    // Opened read-only; ArchiveHandle discards it on every return, which writes nothing.
    ArchiveHandle handle{zip_open(QFile::encodeName(archiveName).constData(), ZIP_RDONLY, &code)};
    const QString damagedArchive =
        QStringLiteral("Het archief %1 is beschadigd of is geen zip-archief.").arg(shown(archiveName));
    if (!handle.archive) {
        switch (statusFor(code)) {
        case Status::Damaged:
            return finish(Status::Damaged, damagedArchive);
        case Status::Unsupported:
            return finish(Status::Unsupported,
                          QStringLiteral("Het archief %1 is over meerdere delen verdeeld of wordt niet ondersteund; "
                                         "voeg de delen eerst samen tot één archief.")
                              .arg(shown(archiveName)));
        default:
            return finish(statusFor(code) == Status::NotFound ? Status::NotFound : Status::Failed,
                          QStringLiteral("Het archief %1 kan niet gelezen worden (%2).")
                              .arg(shown(archiveName), libzipText(code)));
        }
    }

    // Every name is checked before anything is written.
    std::vector<Entry> entries;
    // Entries are read in index order, and that order decides which duplicate name wins below.
    const zip_int64_t total = zip_get_num_entries(handle.archive, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // With ZIP_FL_ENC_GUESS libzip hands the name back as UTF-8, which is why fromUtf8 reads
        // it.
        const char *raw = zip_get_name(handle.archive, index, ZIP_FL_ENC_GUESS);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (!raw || zip_file_get_external_attributes(handle.archive, index, 0, &system, &attributes) != 0)
            return finish(Status::Damaged, damagedArchive);
        const QString name = QString::fromUtf8(raw);
        // File-type bits are read only from entries made on Unix; for other systems type is 0, so
        // no link or folder is detected from attributes.
        const zip_uint32_t type = system == ZIP_OPSYS_UNIX ? (attributes >> 16) & TypeMask : 0;
        // One unsafe name or symbolic link ends the whole extraction before a single file is
        // written.
        if (unsafeName(name) || type == TypeLink)
            return finish(Status::Unsafe,
                          QStringLiteral("Het archief bevat %1, dat buiten de gekozen map zou komen of een koppeling is; "
                                         "er is niets teruggeplaatst.")
                              .arg(name));
        // Folder entries are skipped; no folders are created, because every file goes straight
        // into folder.
        if (name.endsWith(u'/') || name.endsWith(u'\\') || type == TypeFolder)
            continue;
        // Both "docs\a.txt" and "x/a.txt" give base "a.txt".
        Entry entry{index, name, QString(name).replace(u'\\', u'/').section(u'/', -1), {}};
        zip_stat_init(&entry.stat);
        // An entry without a known uncompressed size counts as damaged, because that size drives
        // both the space check and the read limit.
        if (zip_stat_index(handle.archive, index, 0, &entry.stat) != 0 || !(entry.stat.valid & ZIP_STAT_SIZE))
            return finish(Status::Damaged, damagedArchive);
        entries.push_back(std::move(entry));
    }

    // What is to be written: not over a file that is there, and of entries
    // with the same file name only the first; their sizes must fit.
    std::vector<Entry> planned;
    // Maps each base name to the first stored name that had it, for the message shown when a later
    // entry has the same name.
    QHash<QString, QString> firstWithName;
    zip_uint64_t needed = 0;
    const auto skipExisting = [this](const Entry &entry) {
        m_skipped.append({entry.name, QStringLiteral("bestaat al in de map en blijft zoals het is"), true});
        progress(QStringLiteral("%1 bestaat al en blijft zoals het is").arg(entry.base));
    };
    for (Entry &entry : entries) {
        // For "a/x.txt" followed by "b/x.txt", the second finds x.txt mapped to "a/x.txt" and is
        // skipped, even if the first was itself skipped because it already existed.
        if (const auto first = firstWithName.constFind(entry.base); first != firstWithName.cend()) {
            m_skipped.append({entry.name, QStringLiteral("heeft dezelfde bestandsnaam als %1 in het archief").arg(*first)});
            progress(QStringLiteral("%1 overgeslagen: zelfde bestandsnaam als %2").arg(entry.name, *first));
            continue;
        }
        firstWithName.insert(entry.base, entry.name);
        if (present(QDir(folder).filePath(entry.base))) {
            skipExisting(entry);
            continue;
        }
        // The sum saturates at the largest value instead of wrapping, so overflowing sizes still
        // compare as more than any free space.
        needed = entry.stat.size > std::numeric_limits<zip_uint64_t>::max() - needed
                     ? std::numeric_limits<zip_uint64_t>::max()
                     : needed + entry.stat.size;
        planned.push_back(std::move(entry));
    }
    const qint64 available = freeSpace(folder);
    // With free space unknown (-1) the check is skipped; when there is too little, nothing is
    // written and every planned entry is listed as not restored.
    if (available >= 0 && needed > static_cast<zip_uint64_t>(available)) {
        for (const Entry &entry : planned)
            m_notRestored << entry.name;
        auto [neededText, availableText] = readableSizes(needed, static_cast<zip_uint64_t>(available));
        return finish(Status::NoSpace, QStringLiteral("Er is te weinig ruimte in %1: de bestanden uit het archief "
                                                      "zijn samen %2 groot en er is %3 vrij; er is niets teruggeplaatst.")
                                           .arg(shown(folder), neededText, availableText));
    }

    // The prompt is shown at most once per extraction; later entries reuse the password it gave.
    bool asked = false;
    for (std::size_t at = 0; at < planned.size(); ++at) {
        const Entry &entry = planned[at];
        // Ends the extraction on this entry: it and the ones after it are
        // not restored.
        const auto stop = [&](Status status, const QString &text) {
            for (std::size_t later = at; later < planned.size(); ++later)
                m_notRestored << planned[later].name;
            return finish(status, text);
        };
        const QString target = QDir(folder).filePath(entry.base);
        progress(QStringLiteral("Terugplaatsen: %1").arg(entry.base));

        // m_password.data() is nullptr while no password is held.
        EntryHandle opened{zip_fopen_index_encrypted(handle.archive, entry.index, 0, m_password.data())};
        int failure = opened.file ? ZIP_ER_OK : zip_error_code_zip(zip_get_error(handle.archive));
        // Only a missing or wrong password brings up the prompt, and only when one is set; a
        // declined or empty answer keeps the first failure.
        if (statusFor(failure) == Status::WrongPassword && !asked && m_prompt) {
            asked = true;
            SecretText answer;
            if (m_prompt(entry.name, answer) && !answer.isEmpty()) {
                m_password = std::move(answer);
                // The archive's error state is cleared before the second attempt.
                zip_error_clear(handle.archive);
                opened.file = zip_fopen_index_encrypted(handle.archive, entry.index, 0, m_password.data());
                failure = opened.file ? ZIP_ER_OK : zip_error_code_zip(zip_get_error(handle.archive));
            }
        }
        // Data that does not check out. The traditional encryption lets a
        // wrong password through once in 256 tries; it then shows here.
        const auto damaged = [&](const QString &text) {
            const bool traditional = (entry.stat.valid & ZIP_STAT_ENCRYPTION_METHOD)
                                     && entry.stat.encryption_method == ZIP_EM_TRAD_PKWARE;
            return stop(Status::Damaged,
                        traditional && !m_password.isEmpty()
                            ? QStringLiteral("%1 in het archief: wachtwoord onjuist of archief beschadigd.").arg(entry.name)
                            : text);
        };
        // Turns a libzip code for this entry into the matching status and message, ending the
        // extraction from this entry on.
        const auto entryFailure = [&](int libzipCode) {
            switch (statusFor(libzipCode)) {
            case Status::WrongPassword:
                return stop(Status::WrongPassword, QStringLiteral("Het wachtwoord van het archief is onjuist."));
            case Status::Damaged:
                return damaged(QStringLiteral("%1 in het archief is beschadigd.").arg(entry.name));
            case Status::Unsupported:
                return stop(Status::Unsupported,
                            QStringLiteral("%1 in het archief is ingepakt of versleuteld op een manier die niet "
                                           "ondersteund wordt.")
                                .arg(entry.name));
            default:
                return stop(Status::Failed, QStringLiteral("%1 kan niet uit het archief gelezen worden (%2).")
                                                .arg(entry.name, libzipText(libzipCode)));
            }
        };
        if (!opened.file)
            return entryFailure(failure);

        // Written under a temporary name first; it is removed on any failure.
        const auto writeFailure = [&](int error, bool begun) {
            const QString removed = begun ? QStringLiteral("; het onvolledige bestand is verwijderd") : QString();
            if (error == ENOSPC || error == EDQUOT)
                return stop(Status::NoSpace, QStringLiteral("De schijf is vol: %1 kan niet volledig geschreven worden "
                                                            "in %2%3.")
                                                 .arg(entry.base, shown(folder), removed));
            return stop(Status::Failed, QStringLiteral("%1 kan niet geschreven worden in %2 (%3)%4.")
                                            .arg(entry.base, shown(folder), systemText(error), removed));
        };
        OutputFile output;
        // Picks random names beside target until an exclusive create succeeds; EEXIST means the
        // name was taken in between, and any other error ends the extraction.
        for (;;) {
            const QString name = unusedNameBeside(target);
            output.handle =
                ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (output.handle >= 0) {
                output.path = name;
                break;
            }
            if (errno != EEXIST)
                return writeFailure(errno, false);
        }
        // Reads in 64 KiB chunks.
        std::vector<char> buffer(1 << 16);
        zip_uint64_t written = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(opened.file, buffer.data(), buffer.size());
            if (read < 0)
                return entryFailure(zip_error_code_zip(zip_file_get_error(opened.file)));
            if (read == 0)
                break;
            // Refuses to write past the size the archive states, so the space check above still
            // holds; written never exceeds entry.stat.size, so the subtraction cannot wrap.
            if (static_cast<zip_uint64_t>(read) > entry.stat.size - written)
                return damaged(QStringLiteral("%1 in het archief is beschadigd: het pakt uit tot meer dan de %2 "
                                              "die het archief opgeeft.")
                                   .arg(entry.name, readableSize(entry.stat.size)));
            if (const int error = writeAll(output.handle, buffer.data(), static_cast<std::size_t>(read)))
                return writeFailure(error, true);
            written += static_cast<zip_uint64_t>(read);
        }
        // The result is a libzip error code and goes to entryFailure like the others.
        const int closed = zip_fclose(opened.file);
        opened.file = nullptr;
        if (closed != 0)
            return entryFailure(closed);
        // Fewer bytes than the stated size also counts as damage.
        if (written != entry.stat.size)
            return damaged(QStringLiteral("%1 in het archief is beschadigd.").arg(entry.name));
        if (entry.stat.valid & ZIP_STAT_MTIME) {
            // UTIME_OMIT leaves the access time as it is; the modification time comes from the
            // archive in whole seconds, and a failure to set it is not checked.
            const timespec times[2] = {{0, UTIME_OMIT}, {entry.stat.mtime, 0}};
            ::futimens(output.handle, times);
        }
        // Synced before the rename, so the final name appears only with its data on disk.
        if (!syncToDisk(output.handle))
            return writeFailure(errno, true);
        struct stat info;
        // The size on disk must equal the bytes written before the file gets its name.
        if (::fstat(output.handle, &info) != 0 || static_cast<zip_uint64_t>(info.st_size) != written)
            return stop(Status::Failed,
                        QStringLiteral("%1 is niet volledig geschreven in %2.").arg(entry.base, shown(folder)));
        if (const int error = output.close())
            return writeFailure(error, true);
        // If a file appeared at target while this one was written, that file is left alone: this
        // entry is recorded as skipped and OutputFile removes its temporary file.
        const int renamed = renameWithoutReplacing(output.path, target);
        if (renamed == EEXIST) {
            skipExisting(entry);
            continue;
        }
        if (renamed != 0)
            return writeFailure(renamed, true);
        // From here on the file keeps its final name and is counted as restored.
        output.keep();
        m_restored << entry.name;
        ++m_count;
    }
    // Ok even when entries were skipped; callers find those in the skipped list.
    return finish(Status::Ok);
}

} // namespace orv::zip
