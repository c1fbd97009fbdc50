#pragma once

#include <QString>

namespace orv {

// The program version as shown on the splash window, in the about box and in
// the main window's caption.
void ProgrammaVersie(QString &versie);
QString programmaVersie();

} // namespace orv
