/*
 * Builds a users database holding given users, and reads back the log book texts of an
 * administration file in rowid order. Each helper opens and closes its own database.
 */
#pragma once
// Shared fixtures of the application tests: a users database with given
// users, and the log book texts of an administration file.

#include <QString>
#include <QStringList>

#include "data/AdministratieMaker.h"
#include "data/Wachtwoord.h"
#include "platform/db/Database.h"

namespace orv::test {

// One user to store; the password is given plain and hashed only when maakGebruikersbestand writes
// it.
struct Gebruiker {
    QString naam;
    QString wachtwoord;
    QString rechten;
};

// Creates a new file at pad with the users tables; an empty list leaves them empty.
inline void maakGebruikersbestand(const QString &pad, const QList<Gebruiker> &gebruikers)
{
    db::Database database;
    database.create(pad);
    AdministratieMaker::maakTabellen(database, schema::gebruikersTabellen());
    for (const Gebruiker &g : gebruikers)
        database.execute(QStringLiteral("INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (:n, :w, :r)"),
                         {{QStringLiteral("n"), g.naam},
                          {QStringLiteral("w"), hashWachtwoord(g.wachtwoord)},
                          {QStringLiteral("r"), g.rechten}});
    database.close();
}

inline QStringList logTeksten(const QString &administratie)
{
    db::Database database;
    database.open(administratie);
    QStringList teksten;
    // Counts the rows first, then fetches each text by offset in rowid order, one query per row.
    const int aantal = database.scalar(QStringLiteral("SELECT COUNT(*) FROM Logboek")).toInt();
    for (int i = 0; i < aantal; ++i)
        teksten << database
                       .scalar(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY rowid LIMIT 1 OFFSET :i"),
                               {{QStringLiteral("i"), i}})
                       .toString();
    database.close();
    return teksten;
}

} // namespace orv::test
