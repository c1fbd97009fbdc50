/*
 * Decides whether a user's password edits or a deletion may go ahead, and deletes a user inside a
 * transaction after checking once more. Rights are a string of '0' and '1' in which position p
 * (1-based) is character p-1. houdersVan reads every row's Rechten anew, so the last-holder check
 * sees changes made on other workstations.
 */
#include "admin/Gebruikersbeheer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace orv {

namespace {

bool heeftRecht(const QString &rechten, int positie)
{
    // A string shorter than the position counts as not holding the right; e.g. position 42 in a
    // 40-character string gives false.
    return positie <= rechten.size() && rechten.at(positie - 1) == u'1';
}

// The number of users whose stored rights hold the position, as the file
// holds them now.
int houdersVan(db::Database &database, int positie)
{
    db::Query query(&database, {QStringLiteral("SELECT Rechten FROM Gebruikers")});
    query.open();
    int aantal = 0;
    for (query.first(); !query.eof(); query.next())
        if (heeftRecht(query.fieldByName(QStringLiteral("Rechten")).asString(), positie))
            ++aantal;
    query.close();
    return aantal;
}

} // namespace

QString wachtwoordWeigering(const QString &wachtwoord1, const QString &wachtwoord2, bool opgeslagenLeeg)
{
    if (wachtwoord1 != wachtwoord2)
        return QStringLiteral("Wachtwoord en bevestiging wachtwoord zijn niet gelijk; ");
    const bool getypt = !wachtwoord1.isEmpty();
    // An edit of blanks only is refused. Empty edits are refused only when nothing is stored;
    // otherwise they keep the stored password.
    if ((getypt && wachtwoord1.trimmed().isEmpty()) || (!getypt && opgeslagenLeeg))
        return QStringLiteral("Wachtwoord mag niet leeg zijn; ");
    return {};
}

QString verwijderWeigering(db::Table &gebruikers, const QString &ingelogde)
{
    if (gebruikers.fieldByName(QStringLiteral("Naam")).asString() == ingelogde)
        return QStringLiteral("De gebruiker waarmee u bent ingelogd kan niet verwijderd worden");
    // The count is needed only for a user who holds the right; a count of 1 or less means this
    // record is the sole holder.
    if (heeftRecht(gebruikers.fieldByName(QStringLiteral("Rechten")).asString(), PositieGebruikers)
        && houdersVan(*gebruikers.database(), PositieGebruikers) <= 1)
        return QStringLiteral("De laatste gebruiker met het recht Gebruikers kan niet verwijderd worden");
    return {};
}

QString verwijderGebruiker(db::Table &gebruikers, const QString &ingelogde)
{
    db::Database &database = *gebruikers.database();
    database.startTransaction();
    try {
        // The record as the file holds it now: another workstation may have
        // changed its rights, or those of the other users, or deleted it.
        const db::Bookmark gekozen = gebruikers.bookmark();
        gebruikers.refresh();
        const db::Bookmark nu = gebruikers.bookmark();
        QString reden;
        // The bookmark taken before the refresh identifies the chosen row; an invalid or different
        // row after the refresh means the record is gone.
        if (!gekozen.valid || !nu.valid || nu.rowId != gekozen.rowId)
            reden = QStringLiteral("De gebruiker is inmiddels op een andere werkplek verwijderd");
        else
            reden = verwijderWeigering(gebruikers, ingelogde);
        if (!reden.isEmpty()) {
            database.rollback();
            return reden;
        }
        gebruikers.deleteRecord();
        database.commit();
    } catch (...) {
        // Checked first, so a transaction that has already ended is not rolled back again; the
        // exception then passes on unchanged to the caller.
        if (database.inTransaction())
            database.rollback();
        throw;
    }
    return {};
}

} // namespace orv
