#pragma once
// Errors of the dataset layer.
//
// - DatabaseError: anything the storage engine refuses (constraint violation,
//   missing table or field, a cursor in the wrong state, a nested transaction).
//   className() is "EDAOError"; the application error handler shows
//   "De database geeft de volgende foutmelding: (" + className() + ": " + message() + ")".
//   fromEngine() makes one from the engine's result code and its own
//   (English) text: for the conditions a user can meet (file locked by
//   another workstation, read-only, disk full, not a database, damaged,
//   cannot be opened, a key that is taken, a statement stopped, a value too
//   large, a statement the connection does not allow) the message is a Dutch text that says what to do, followed by the
//   engine's text in parentheses; kind() tells the condition (Exists:
//   create() found something at the path; Interrupted: the statement was
//   stopped through Database::interrupt(); TooLarge: a value or a result
//   beyond the bound set on the connection or the query). A read or write
//   the file system refused is told as a full disk when it had no room left
//   (systemErrno ENOSPC or EDQUOT), otherwise as a fault of the disk.
//   reason() is the Dutch text alone, without the engine's text and without
//   what the layer put before it (the path it could not open); for an error
//   with no Dutch text of its own it is the message.
//   fromSystem() makes one from an error number of the operating system
//   (a file the layer itself could not make or find): a Dutch text for each
//   condition a user can meet (a folder that does not exist, a part of the
//   path that is no folder, no permission, a name too long, a read-only file
//   system, a full disk, a fault of the disk, too many open files, no
//   memory), the number alone for any other; never the system's own text.
// - ConflictError: a DatabaseError for a write that found the record it
//   read changed or gone: an update whose record another workstation
//   removed or changed in a field this one changed too, a delete of a
//   record changed or removed meanwhile. Nothing was written; the dataset
//   has dropped the edit and read the file again. Its message is the
//   dataset's conflict text, shown to the user as it stands.
// - FieldError: a value a field cannot take (out of the field's range, text
//   that is no number or date). Raised by the field setters; Field::setText
//   clears the field instead when the dataset's text guard is on.
// - Abort: the silent abort. BeforePost/BeforeDelete handlers throw it to
//   refuse a post or delete; the record stays as it was. Handlers of the
//   application show nothing for it. It is deliberately not an Error, so a
//   catch of Error never swallows it.

#include <exception>
#include <stdexcept>

#include <QString>

namespace orv::db {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    QString message() const { return m_message; }
    virtual QString className() const = 0;

private:
    QString m_message;
};

class DatabaseError : public Error {
public:
    enum class Kind {
        Other,
        Locked,
        ReadOnly,
        Full,
        NotADatabase,
        Damaged,
        CannotOpen,
        DuplicateKey,
        Exists,
        Interrupted,
        TooLarge
    };
    explicit DatabaseError(const QString &message, Kind kind = Kind::Other, const QString &reason = {})
        : Error(message), m_kind(kind), m_reason(reason) {}
    static DatabaseError fromEngine(int resultCode, const QString &engineText, int systemErrno = 0);
    static DatabaseError fromSystem(int systemErrno);
    Kind kind() const { return m_kind; }
    QString reason() const { return m_reason.isEmpty() ? message() : m_reason; }
    QString className() const override { return QStringLiteral("EDAOError"); }

private:
    Kind m_kind;
    QString m_reason;
};

class ConflictError : public DatabaseError {
public:
    explicit ConflictError(const QString &message) : DatabaseError(message) {}
};

class FieldError : public Error {
public:
    enum class Kind { Range, Conversion };
    FieldError(Kind kind, const QString &message) : Error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    QString className() const override;   // "ERangeError" or "EConvertError"

private:
    Kind m_kind;
};

class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace orv::db
