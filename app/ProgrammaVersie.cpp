/*
 * Supplies the fixed program version text, by out-parameter or as a returned value.
 */
#include "app/ProgrammaVersie.h"

namespace orv {

void ProgrammaVersie(QString &versie)
{
    versie = QStringLiteral("7.6a");
}

QString programmaVersie()
{
    QString versie;
    ProgrammaVersie(versie);
    return versie;
}

} // namespace orv
