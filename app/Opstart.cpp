#include "app/Opstart.h"

#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "common/Meldingen.h"
#include "data/StandGeb.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"

namespace orv {

bool LogGebruikerIn(TStandGeb &standGeb, const QString &map, TOrvantaHoofdScherm &hoofdScherm)
{
    bool ingelogd = false;
    {
        TInloggen inloggen(standGeb, map);
        if (!inloggen.verbindingsFout().isEmpty()) {
            ToonFout(inloggen.verbindingsFout());
        } else if (ui::dialogs().exec(inloggen) == QDialog::Accepted) {
            hoofdScherm.ZetGebruiker(inloggen.ingelogdeGebruiker(), inloggen.ingelogdeRechten());
            ingelogd = true;
        }
    }
    if (!ingelogd) {
        standGeb.TableGeb->close();
        standGeb.DAODatabaseGebruiker->close();
    }
    return ingelogd;
}

} // namespace orv
