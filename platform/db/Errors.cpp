/*
 * Turns refusals of the storage engine and of the operating system into DatabaseError values that
 * carry a Dutch text for the user, and names the class of a FieldError. Each translator scans a
 * fixed table and takes the first entry that matches. The Dutch text goes into the message, with
 * the engine's own text appended for engine errors, and separately into reason(). A code found in
 * no table still yields an error of Kind::Other, so a caller always gets something to throw.
 */
#include "platform/db/Errors.h"

#include <cerrno>

namespace orv::db {

// The text is kept twice: as UTF-8 for what() of std::runtime_error, and as the QString that
// message() returns unchanged.
Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

const char *const fullText = "De schijf van de database is vol; maak ruimte vrij en probeer het opnieuw";
const char *const readOnlyText =
    "De database kan niet worden gewijzigd omdat het bestand of de map alleen-lezen is; "
    "vraag de beheerder om schrijfrechten op het bestand en de map";
const char *const diskText =
    "Het databasebestand kan niet worden gelezen of geschreven door een fout van de schijf of het netwerk; "
    "controleer de schijf of de verbinding en probeer het opnieuw";
const char *const memoryText = "Er is niet genoeg geheugen vrij; sluit andere programma's en probeer het opnieuw";
const char *const accessText =
    "Geen toegang tot het bestand of de map; vraag de beheerder om rechten op de map of kies een andere map";
const char *const openFilesText = "Er zijn te veel bestanden geopend; sluit andere programma's en probeer het opnieuw";

} // namespace

DatabaseError DatabaseError::fromSystem(int systemErrno)
{
    struct Translation {
        int error;
        Kind kind;
        const char *dutch;
    };
    static const Translation translations[] = {
        {ENOENT, Kind::CannotOpen, "De map bestaat niet; kies een bestaande map of maak de map eerst aan"},
        {ENOTDIR, Kind::CannotOpen, "Een deel van het pad is geen map; controleer het pad"},
        {EISDIR, Kind::CannotOpen, "Het pad is een map en geen bestand; geef een bestandsnaam op"},
        {EACCES, Kind::CannotOpen, accessText},
        {EPERM, Kind::CannotOpen, accessText},
        {ENAMETOOLONG, Kind::CannotOpen, "De naam van het bestand of van een map in het pad is te lang; kies een kortere naam"},
        {ELOOP, Kind::CannotOpen, "Het pad verwijst via te veel koppelingen naar zichzelf; controleer het pad"},
        {EROFS, Kind::ReadOnly,
         "De schijf is alleen-lezen: er kan geen bestand op worden gemaakt of gewijzigd; kies een andere schijf of "
         "vraag de beheerder de schijf beschrijfbaar te maken"},
        {ENOSPC, Kind::Full, fullText},
        {EDQUOT, Kind::Full, fullText},
        {EIO, Kind::Other, diskText},
        {EMFILE, Kind::Other, openFilesText},
        {ENFILE, Kind::Other, openFilesText},
        {ENOMEM, Kind::Other, memoryText},
    };
    // The message and the reason are the same Dutch text here, since there is no engine text to
    // append. EACCES and EPERM share one text, as do ENOSPC and EDQUOT, and EMFILE and ENFILE.
    for (const Translation &t : translations)
        if (t.error == systemErrno)
            return DatabaseError(QString::fromUtf8(t.dutch), t.kind, QString::fromUtf8(t.dutch));
    // An errno in no entry still gets a Dutch sentence with the number filled in, and that same
    // text serves as reason(); the system's own description is never used.
    const QString other = QStringLiteral("Het systeem weigert de opdracht op het bestand (foutnummer %1)").arg(systemErrno);
    return DatabaseError(other, Kind::Other, other);
}

DatabaseError DatabaseError::fromEngine(int resultCode, const QString &engineText, int systemErrno)
{
    // A read or write that found no room (the wal-index that cannot grow,
    // a file that cannot be extended) is a full disk whatever code the
    // engine gives it.
    constexpr int ioErr = 10, full = 13;   // SQLITE_IOERR, SQLITE_FULL
    // Only the low byte is compared, so any extended form of the I/O code counts. With errno
    // ENOSPC, 10 | (4 << 8) is rewritten to 13 and then matches the Full entry below; with errno 0
    // it stays a disk fault.
    if ((resultCode & 0xff) == ioErr && (systemErrno == ENOSPC || systemErrno == EDQUOT))
        resultCode = full;
    // SQLite's result codes: a primary code stands for every extended code
    // that carries it in its low byte, an extended code for itself alone.
    struct Translation {
        int code;
        bool extended;
        Kind kind;
        const char *dutch;
    };
    static const char *const busy =
        "De database is bezet door een andere werkplek of een ander programma; probeer het over enkele ogenblikken opnieuw";
    static const char *const duplicate = "Er is al een record met deze sleutel; kies een andere waarde";
    // The first match wins. A primary entry matches on the low byte alone, so the code 2067 (19 |
    // 8 << 8) reaches the first duplicate-key entry. Another extended constraint code, such as 19
    // | (1 << 8), matches no entry and falls through to the engine text alone.
    static const Translation translations[] = {
        {5, false, Kind::Locked, busy},    // SQLITE_BUSY
        {6, false, Kind::Locked, busy},    // SQLITE_LOCKED
        {8, false, Kind::ReadOnly, readOnlyText},
        {13, false, Kind::Full, fullText},
        {26, false, Kind::NotADatabase, "Het bestand is geen database van dit programma; kies het juiste bestand"},
        {11, false, Kind::Damaged,
         "Het databasebestand is beschadigd; zet de laatste reservekopie terug of laat het bestand herstellen"},
        {14, false, Kind::CannotOpen,
         "Het databasebestand kan niet worden geopend; controleer of het bestand en de map bestaan "
         "en of u er toegang toe hebt"},
        {10, false, Kind::Other, diskText},   // SQLITE_IOERR
        {7, false, Kind::Other, memoryText},
        {9, false, Kind::Interrupted, "De opdracht is gestopt"},   // SQLITE_INTERRUPT
        {18, false, Kind::TooLarge, "Een tekst of waarde is groter dan de database toestaat"},   // SQLITE_TOOBIG
        {23, false, Kind::Other, "De opdracht is niet toegestaan"},   // SQLITE_AUTH
        {19 | (8 << 8), true, Kind::DuplicateKey, duplicate},   // SQLITE_CONSTRAINT_UNIQUE
        {19 | (6 << 8), true, Kind::DuplicateKey, duplicate},   // SQLITE_CONSTRAINT_PRIMARYKEY
    };
    for (const Translation &t : translations)
        if (t.extended ? resultCode == t.code : (resultCode & 0xff) == t.code)
            return DatabaseError(QString::fromUtf8(t.dutch) + QStringLiteral(" (") + engineText + QLatin1Char(')'),
                                 t.kind, QString::fromUtf8(t.dutch));
    // Without a Dutch text, the engine text becomes the message with Kind::Other and an empty
    // reason, so reason() falls back to that same engine text.
    return DatabaseError(engineText);
}

QString FieldError::className() const
{
    // Kind::Range maps to ERangeError, and Conversion, the only other kind, maps to EConvertError.
    return m_kind == Kind::Range ? QStringLiteral("ERangeError") : QStringLiteral("EConvertError");
}

} // namespace orv::db
