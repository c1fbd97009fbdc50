#include "platform/zip/ZipArchive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace orv::zip {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

bool syncToDisk(int handle)
{
    return handle >= 0 && ::fsync(handle) == 0;
}

bool syncFileToDisk(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && syncToDisk(file.handle());
}

// Renames from to to, never replacing a file that is there: 0 when done,
// EEXIST when to exists, otherwise the system's error.
int renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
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
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/') || (name.size() >= 2 && name.at(1) == u':'))
        return true;
    const QStringList parts = name.split(u'/');
    return parts.contains(QStringLiteral("..")) || parts.last() == QStringLiteral(".");
}

constexpr zip_uint32_t TypeMask = 0170000;
constexpr zip_uint32_t TypeLink = 0120000;
constexpr zip_uint32_t TypeFolder = 0040000;

struct Entry {
    zip_uint64_t index = 0;
    QString name;   // as stored
    QString base;   // the name it gets in the folder
};

// Closes an archive opened for reading, or discards one that was not written.
struct ArchiveHandle {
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
    if (m_progress)
        m_progress(text);
}

Status ZipArchive::finish(Status status, const QString &errorText)
{
    m_status = status;
    m_errorText = errorText;
    m_password.clear();
    return status;
}

Status ZipArchive::add(const QStringList &files)
{
    m_count = 0;
    m_skipped = 0;
    const QString archiveName = m_fileName;
    if (archiveName.isEmpty())
        return finish(Status::Failed, QStringLiteral("Er is geen archiefnaam opgegeven."));
    if (files.isEmpty())
        return finish(Status::Failed, QStringLiteral("Er is geen bestand opgegeven om te archiveren."));
    if (present(archiveName))
        return finish(Status::Exists, QStringLiteral("Het archief %1 bestaat al.").arg(shown(archiveName)));
    if (!QFileInfo(QFileInfo(archiveName).absolutePath()).isDir())
        return finish(Status::Failed,
                      QStringLiteral("De map %1 bestaat niet.").arg(shown(QFileInfo(archiveName).absolutePath())));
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
    if (!m_password.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return finish(Status::Unsupported, QStringLiteral("Versleutelen met AES-256 wordt hier niet ondersteund."));

    // libzip writes the archive under a temporary name of its own and renames
    // it to ours; ours then takes the archive's name only when it is free.
    const QString temporary = unusedNameBeside(archiveName);
    RemoveUnlessKept removeTemporary(temporary);
    int code = ZIP_ER_OK;
    ArchiveHandle handle{zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &code)};
    if (!handle.archive)
        return finish(Status::Failed, QStringLiteral("Het archief %1 kan niet gemaakt worden (%2).")
                                          .arg(shown(archiveName), libzipText(code)));
    for (int i = 0; i < files.size(); ++i) {
        const QString &name = names.at(i);
        progress(QStringLiteral("Toevoegen: %1").arg(name));
        zip_error_t error;
        zip_error_init(&error);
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
            zip_source_free(source);
            return finish(Status::Failed, QStringLiteral("%1 kan niet aan het archief worden toegevoegd (%2).")
                                              .arg(name, libzipText(zip_get_error(handle.archive))));
        }
        if (!m_password.isEmpty()
            && zip_file_set_encryption(handle.archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                       m_password.data())
                   != 0)
            return finish(Status::Failed, QStringLiteral("%1 kan niet versleuteld worden (%2).")
                                              .arg(name, libzipText(zip_get_error(handle.archive))));
    }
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
        return finish(statusFor(failure) == Status::NotFound ? Status::NotFound : Status::Failed,
                      QStringLiteral("Het archief %1 kan niet geschreven worden (%2).").arg(shown(archiveName), reason));
    }
    handle.archive = nullptr;
    if (!syncFileToDisk(temporary))
        return finish(Status::Failed,
                      QStringLiteral("Het archief %1 kan niet op schijf worden vastgelegd.").arg(shown(archiveName)));
    const int renamed = renameWithoutReplacing(temporary, archiveName);
    if (renamed == EEXIST)
        return finish(Status::Exists, QStringLiteral("Het archief %1 bestaat al.").arg(shown(archiveName)));
    if (renamed != 0)
        return finish(Status::Failed, QStringLiteral("Het archief %1 kan niet geschreven worden (%2).")
                                          .arg(shown(archiveName), systemText(renamed)));
    removeTemporary.keep();
    m_count = static_cast<int>(files.size());
    return finish(Status::Ok);
}

Status ZipArchive::extractAll(const QString &folder)
{
    m_count = 0;
    m_skipped = 0;
    const QString archiveName = m_fileName;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return finish(Status::Failed, QStringLiteral("De map %1 bestaat niet.").arg(shown(folder)));
    if (!QFileInfo(archiveName).isFile())
        return finish(Status::NotFound, QStringLiteral("Het archief %1 is niet gevonden.").arg(shown(archiveName)));

    progress(QStringLiteral("Archief openen: %1").arg(QFileInfo(archiveName).fileName()));
    int code = ZIP_ER_OK;
    ArchiveHandle handle{zip_open(QFile::encodeName(archiveName).constData(), ZIP_RDONLY, &code)};
    if (!handle.archive) {
        switch (statusFor(code)) {
        case Status::Damaged:
            return finish(Status::Damaged, QStringLiteral("Het archief %1 is beschadigd of is geen zip-archief.")
                                               .arg(shown(archiveName)));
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
    const zip_int64_t total = zip_get_num_entries(handle.archive, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char *raw = zip_get_name(handle.archive, index, ZIP_FL_ENC_GUESS);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (!raw || zip_file_get_external_attributes(handle.archive, index, 0, &system, &attributes) != 0)
            return finish(Status::Damaged, QStringLiteral("Het archief %1 is beschadigd of is geen zip-archief.")
                                               .arg(shown(archiveName)));
        const QString name = QString::fromUtf8(raw);
        const zip_uint32_t type = system == ZIP_OPSYS_UNIX ? (attributes >> 16) & TypeMask : 0;
        if (unsafeName(name) || type == TypeLink)
            return finish(Status::Unsafe,
                          QStringLiteral("Het archief bevat %1, dat buiten de gekozen map zou komen of een koppeling is; "
                                         "er is niets teruggeplaatst.")
                              .arg(name));
        if (name.endsWith(u'/') || name.endsWith(u'\\') || type == TypeFolder)
            continue;
        entries.push_back({index, name, QString(name).replace(u'\\', u'/').section(u'/', -1)});
    }

    bool asked = false;
    for (const Entry &entry : entries) {
        const QString target = QDir(folder).filePath(entry.base);
        if (present(target)) {
            ++m_skipped;
            progress(QStringLiteral("%1 bestaat al en blijft zoals het is").arg(entry.base));
            continue;
        }
        progress(QStringLiteral("Terugplaatsen: %1").arg(entry.base));

        EntryHandle opened{zip_fopen_index_encrypted(handle.archive, entry.index, 0, m_password.data())};
        int failure = opened.file ? ZIP_ER_OK : zip_error_code_zip(zip_get_error(handle.archive));
        if (statusFor(failure) == Status::WrongPassword && !asked && m_prompt) {
            asked = true;
            SecretText answer;
            if (m_prompt(entry.name, answer) && !answer.isEmpty()) {
                m_password = std::move(answer);
                zip_error_clear(handle.archive);
                opened.file = zip_fopen_index_encrypted(handle.archive, entry.index, 0, m_password.data());
                failure = opened.file ? ZIP_ER_OK : zip_error_code_zip(zip_get_error(handle.archive));
            }
        }
        const auto entryFailure = [&](int libzipCode) {
            switch (statusFor(libzipCode)) {
            case Status::WrongPassword:
                return finish(Status::WrongPassword, QStringLiteral("Het wachtwoord van het archief is onjuist."));
            case Status::Damaged:
                return finish(Status::Damaged, QStringLiteral("%1 in het archief is beschadigd.").arg(entry.name));
            case Status::Unsupported:
                return finish(Status::Unsupported,
                              QStringLiteral("%1 in het archief is ingepakt of versleuteld op een manier die niet "
                                             "ondersteund wordt.")
                                  .arg(entry.name));
            default:
                return finish(Status::Failed, QStringLiteral("%1 kan niet uit het archief gelezen worden (%2).")
                                                  .arg(entry.name, libzipText(libzipCode)));
            }
        };
        if (!opened.file)
            return entryFailure(failure);

        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(handle.archive, entry.index, 0, &stat);

        // Written under a temporary name first; it is removed on any failure.
        QFile output;
        for (;;) {
            output.setFileName(unusedNameBeside(target));
            if (output.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                break;
            if (!present(output.fileName()))
                return finish(Status::Failed, QStringLiteral("%1 kan niet geschreven worden in %2 (%3).")
                                                  .arg(entry.base, shown(folder), output.errorString()));
        }
        RemoveUnlessKept removeOutput(output.fileName());
        std::vector<char> buffer(1 << 16);
        qint64 written = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(opened.file, buffer.data(), buffer.size());
            if (read < 0)
                return entryFailure(zip_error_code_zip(zip_file_get_error(opened.file)));
            if (read == 0)
                break;
            if (output.write(buffer.data(), read) != read)
                return finish(Status::Failed, QStringLiteral("%1 kan niet geschreven worden in %2 (%3).")
                                                  .arg(entry.base, shown(folder), output.errorString()));
            written += read;
        }
        const int closed = zip_fclose(opened.file);
        opened.file = nullptr;
        if (closed != 0)
            return entryFailure(closed);
        if ((stat.valid & ZIP_STAT_SIZE) && static_cast<zip_uint64_t>(written) != stat.size)
            return finish(Status::Damaged, QStringLiteral("%1 in het archief is beschadigd.").arg(entry.name));
        if (stat.valid & ZIP_STAT_MTIME)
            output.setFileTime(QDateTime::fromSecsSinceEpoch(stat.mtime), QFileDevice::FileModificationTime);
        if (!output.flush() || !syncToDisk(output.handle()))
            return finish(Status::Failed, QStringLiteral("%1 kan niet geschreven worden in %2 (%3).")
                                              .arg(entry.base, shown(folder), output.errorString()));
        output.close();
        if (QFileInfo(output.fileName()).size() != written)
            return finish(Status::Failed,
                          QStringLiteral("%1 is niet volledig geschreven in %2.").arg(entry.base, shown(folder)));
        const int renamed = renameWithoutReplacing(output.fileName(), target);
        if (renamed == EEXIST) {
            ++m_skipped;
            progress(QStringLiteral("%1 bestaat al en blijft zoals het is").arg(entry.base));
            continue;
        }
        if (renamed != 0)
            return finish(Status::Failed, QStringLiteral("%1 kan niet geschreven worden in %2 (%3).")
                                              .arg(entry.base, shown(folder), systemText(renamed)));
        removeOutput.keep();
        ++m_count;
    }
    return finish(Status::Ok);
}

} // namespace orv::zip
