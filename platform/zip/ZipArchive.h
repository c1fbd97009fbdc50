#pragma once
// Standard zip archives over libzip: writing a new archive from files, and
// restoring every file of an archive into a folder.
//
// - add(files) makes a new archive under fileName(): each file under its
//   base name, compressed, and encrypted with AES-256 when a password is set.
//   An archive that exists is never written over; the archive is written
//   beside its final name and takes that name only when it is complete.
// - extractAll(folder) restores every file entry into the folder under its
//   base name (folder parts of entry names are not made). A file that exists
//   there is left as it is and counted in skipped(). Each entry is written to
//   a temporary file in the folder, checked (libzip's CRC or authentication
//   check, the size) and then renamed to its name without replacing
//   anything, so a failure never leaves a partial file. Before anything is
//   written every entry name is checked: an archive holding an absolute
//   path, a ".." part, a drive prefix or a link is refused as a whole.
//   Entries encrypted with AES or the traditional method are read.
// - When an entry does not open with the password, the password prompt is
//   asked once per extraction; a second misfit ends it with WrongPassword.
// - The password serves one operation and is wiped when it ends; it is
//   never part of a progress or error text.
// - Progress texts go to the progress handler as the work goes on.
// - An archive spread over several files (spanned or split) is not
//   supported; such parts must be joined into one archive first.

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/zip/SecretText.h"

namespace orv::zip {

enum class Status {
    Ok,            // done: count() files handled, skipped() left because they exist
    Exists,        // the archive to be written exists already
    NotFound,      // the archive or a file to add is not there or cannot be read
    WrongPassword, // an encrypted entry does not open with the password (after the one prompt)
    Damaged,       // not a zip archive, or an entry whose data does not check out
    Unsafe,        // an entry whose name leaves the folder, or a link
    Unsupported,   // a spanned archive, or a method libzip cannot read
    Failed,        // anything else: writing, renaming, a missing folder
};

class ZipArchive {
public:
    using ProgressHandler = std::function<void(const QString &text)>;
    // Asked when an entry does not open with the password: fills password
    // and returns true, or returns false when the user gives none.
    using PasswordPrompt = std::function<bool(const QString &entry, SecretText &password)>;

    explicit ZipArchive(const QString &fileName = QString());
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    // The password for the next operation; an empty one means none.
    void setPassword(SecretText password) { m_password = std::move(password); }
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    void setPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }

    Status add(const QStringList &files);
    Status extractAll(const QString &folder);

    // Files the last operation added or restored.
    int count() const { return m_count; }
    // Entries the last extraction left because their file exists.
    int skipped() const { return m_skipped; }
    Status status() const { return m_status; }
    // Why the last operation did not end with Ok, as a Dutch sentence.
    QString errorText() const { return m_errorText; }

private:
    Status finish(Status status, const QString &errorText = QString());
    void progress(const QString &text) const;

    QString m_fileName;
    SecretText m_password;
    ProgressHandler m_progress;
    PasswordPrompt m_prompt;
    int m_count = 0;
    int m_skipped = 0;
    Status m_status = Status::Ok;
    QString m_errorText;
};

} // namespace orv::zip
