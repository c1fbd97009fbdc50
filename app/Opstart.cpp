/*
 * LogGebruikerIn runs the login dialog and, when nobody logs in, disconnects the users database so
 * the program can end. RichtRapportbestandIn fills the report store setting on the first start by
 * opening or creating the store in the program folder.
 */
#include "app/Opstart.h"

#include <QDir>

#include "admin/Rapportopslag.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Register.h"
#include "common/Meldingen.h"
#include "data/StandGeb.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

bool LogGebruikerIn(TStandGeb &standGeb, const QString &map, TOrvantaHoofdScherm &hoofdScherm)
{
    bool ingelogd = false;
    {
        TInloggen inloggen(standGeb, map);
        // A connection error is shown and the dialog is never run, so ingelogd stays false.
        if (!inloggen.verbindingsFout().isEmpty()) {
            ToonFout(inloggen.verbindingsFout());
        } else if (ui::dialogs().exec(inloggen) == QDialog::Accepted) {
            hoofdScherm.ZetGebruiker(inloggen.ingelogdeGebruiker(), inloggen.ingelogdeRechten());
            ingelogd = true;
        }
    }
    if (!ingelogd) {
        // Reached after a connection error, a stop or the fourth failed attempt.
        standGeb.TableGeb->close();
        standGeb.DAODatabaseGebruiker->close();
    }
    return ingelogd;
}

bool RichtRapportbestandIn(const QString &map)
{
    const QString instelling = QStringLiteral("Rapportbestand");
    // Any non-blank setting is kept as it is, without checking that its path still exists.
    if (!Register::lees(instelling).trimmed().isEmpty())
        return true;
    // An absolute path keeps the setting independent of the working directory.
    const QString pad = QDir(map).absoluteFilePath(QString::fromLatin1(Rapportopslag::Bestandsnaam));
    try {
        // Made when missing; a store already there (of an earlier start
        // whose setting was lost) is taken as it is.
        Rapportopslag opslag(pad);
    } catch (const db::Error &fout) {
        // The setting stays empty, so the next call tries to open the store again.
        qWarning("Rapportbestand %s kon niet gemaakt of geopend worden: %s", qPrintable(pad),
                 qPrintable(fout.message()));
        return false;
    }
    // Written only after the store opened without an error.
    Register::schrijf(instelling, pad);
    return true;
}

} // namespace orv
