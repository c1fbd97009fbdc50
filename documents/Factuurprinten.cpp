#include "documents/Factuurprinten.h"

#include "common/Meldingen.h"

namespace orv {

QString FactuurprintNogNietBeschikbaar()
{
    return QStringLiteral("Facturen printen is nog niet mogelijk: dat komt met het tabblad "
                          "Printen, Facturen. Er is niets geprint.");
}

bool PrintFacturen(const FactuurPrintParameters &, QWidget *)
{
    ToonInformatie(FactuurprintNogNietBeschikbaar());
    return false;
}

} // namespace orv
