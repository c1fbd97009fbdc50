#include "documents/Orderbevestigingen.h"

#include "common/Meldingen.h"

namespace orv {

QString OrderbevestigingNogNietBeschikbaar()
{
    return QStringLiteral("Orderbevestigingen printen is nog niet mogelijk: dat komt met het tabblad "
                          "Printen, Orderbevestigingen. Er is niets geprint.");
}

bool PrintOrderbevestigingen(const OrderbevestigingParameters &, QWidget *)
{
    ToonInformatie(OrderbevestigingNogNietBeschikbaar());
    return false;
}

} // namespace orv
