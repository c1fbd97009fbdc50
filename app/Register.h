#pragma once
// The settings shared with the companion program, under "Tamsolt"/"Helvora":
// GebruikerO (last user who logged in), Directory (folder of the last opened
// administration) and Rapportbestand (the report store: written by the
// first start while it is empty, or by the companion program). Reading never creates anything and gives an empty
// text for a missing value.

#include <QString>

namespace orv {

class Register {
public:
    static QString lees(const QString &naam);
    static void schrijf(const QString &naam, const QString &waarde);
};

} // namespace orv
