#include "platform/db/Errors.h"

#include <cerrno>

namespace orv::db {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

DatabaseError DatabaseError::fromEngine(int resultCode, const QString &engineText, int systemErrno)
{
    // A read or write that found no room (the wal-index that cannot grow,
    // a file that cannot be extended) is a full disk whatever code the
    // engine gives it.
    constexpr int ioErr = 10, full = 13;   // SQLITE_IOERR, SQLITE_FULL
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
    static const Translation translations[] = {
        {5, false, Kind::Locked, busy},    // SQLITE_BUSY
        {6, false, Kind::Locked, busy},    // SQLITE_LOCKED
        {8, false, Kind::ReadOnly,
         "De database kan niet worden gewijzigd omdat het bestand of de map alleen-lezen is; "
         "vraag de beheerder om schrijfrechten op het bestand en de map"},
        {13, false, Kind::Full, "De schijf van de database is vol; maak ruimte vrij en probeer het opnieuw"},
        {26, false, Kind::NotADatabase, "Het bestand is geen database van dit programma; kies het juiste bestand"},
        {11, false, Kind::Damaged,
         "Het databasebestand is beschadigd; zet de laatste reservekopie terug of laat het bestand herstellen"},
        {14, false, Kind::CannotOpen,
         "Het databasebestand kan niet worden geopend; controleer of het bestand en de map bestaan "
         "en of u er toegang toe hebt"},
        {10, false, Kind::Other,
         "Het databasebestand kan niet worden gelezen of geschreven door een fout van de schijf of het netwerk; "
         "controleer de schijf of de verbinding en probeer het opnieuw"},   // SQLITE_IOERR
        {7, false, Kind::Other, "Er is niet genoeg geheugen vrij; sluit andere programma's en probeer het opnieuw"},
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
    return DatabaseError(engineText);
}

QString FieldError::className() const
{
    return m_kind == Kind::Range ? QStringLiteral("ERangeError") : QStringLiteral("EConvertError");
}

} // namespace orv::db
