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
//   there is left as it is, and of two entries with the same base name only
//   the first is restored; both kinds are listed in skippedEntries() with
//   why. Each entry is written to a temporary file in the folder, checked
//   (libzip's CRC or authentication check, the size) and then renamed to its
//   name without replacing anything, so a failure never leaves a partial
//   file; the files restored before it stay, complete (restored()), and the
//   ones not reached are in notRestored(). Before anything is written every
//   entry name is checked (an archive holding an absolute path, a ".."
//   part, a drive prefix or a link is refused as a whole) and the sizes the
//   archive gives for the files to restore are added up and compared with
//   the free space of the folder (too little: nothing is restored). No entry
//   is written beyond the size the archive gives for it. Entries encrypted
//   with AES or the traditional method are read; the traditional method
//   checks a password by one byte only, so with it a wrong password may
//   show as damaged data, and is reported as either.
// - When an entry does not open with the password, the password prompt is
//   asked once per extraction; a second misfit ends it with WrongPassword.
// - The password serves one operation and is wiped when it ends; it is
//   never part of a progress or error text.
// - Progress texts go to the progress handler as the work goes on.
// - An archive spread over several files (spanned or split) is not
//   supported; such parts must be joined into one archive first.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/zip/SecretText.h"

namespace orv::zip {

enum class Status {
    Ok,            // done: count() files handled, skipped() left because they exist
    Exists,        // the archive to be written exists already
    NotFound,      // the archive or a file to add is not there or cannot be read
    WrongPassword, // an encrypted entry does not open with the password (after the one prompt)
    Damaged,       // not a zip archive, or an entry whose data does not check out (with the
                   // traditional encryption that may be a wrong password too)
    Unsafe,        // an entry whose name leaves the folder, or a link
    Unsupported,   // a spanned archive, or a method libzip cannot read
    NoSpace,       // the folder has too little free space, or the disk filled while writing
    Failed,        // anything else: writing, renaming, a missing folder
};

// An entry the last extraction left, and why (a Dutch phrase).
struct SkippedEntry {
    QString entry;
    QString reason;
    bool exists = false;   // its file is in the folder; otherwise an earlier entry has its file name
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
    // Entries the last extraction left: their file exists, or an earlier
    // entry has the same file name.
    int skipped() const { return static_cast<int>(m_skipped.size()); }
    const QList<SkippedEntry> &skippedEntries() const { return m_skipped; }
    // Entries (names as stored) the last extraction restored, and the ones
    // it did not reach because it stopped on a failure.
    const QStringList &restored() const { return m_restored; }
    const QStringList &notRestored() const { return m_notRestored; }
    Status status() const { return m_status; }
    // Why the last operation did not end with Ok, as a Dutch sentence.
    QString errorText() const { return m_errorText; }

private:
    void begin();   // forgets what the last operation did
    Status finish(Status status, const QString &errorText = QString());
    void progress(const QString &text) const;

    QString m_fileName;
    SecretText m_password;
    ProgressHandler m_progress;
    PasswordPrompt m_prompt;
    int m_count = 0;
    QStringList m_restored;
    QStringList m_notRestored;
    QList<SkippedEntry> m_skipped;
    Status m_status = Status::Ok;
    QString m_errorText;
};

} // namespace orv::zip
