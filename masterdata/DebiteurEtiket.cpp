/*
 * Composes a debtor's label fields from its raw columns and keeps no state. DataPrintenDebiteuren
 * fills its calculated fields with these functions, and DebiteurExport uses naam() for NaamCombi.
 */
#include "masterdata/DebiteurEtiket.h"

namespace orv::debiteuretiket {

// Only the initials and the prefix are trimmed: " J. ", "van", "Dijk" gives "J. van Dijk".
QString naam(const QString &voorletters, const QString &voorvoegsels, const QString &naam)
{
    QString uit;
    if (!voorletters.trimmed().isEmpty())
        uit += voorletters.trimmed() + u' ';
    if (!voorvoegsels.trimmed().isEmpty())
        uit += voorvoegsels.trimmed() + u' ';
    return uit + naam;
}

QString naamFactuur(const QString &factuurNaam, const QString &samengesteld)
{
    return factuurNaam.isEmpty() ? samengesteld : factuurNaam;
}

Adressen adressen(const Adres &factuur, const Adres &adres1, const Adres &adres2)
{
    Adressen a;
    // A filled invoice address fills both sets, so the fallbacks below apply only when
    // FactuurAdres is empty.
    if (!factuur.adres.isEmpty()) {
        a.f12 = {factuur.adres, factuur.postcode, factuur.plaats, adres1.land};
        a.f21 = {factuur.adres, factuur.postcode, factuur.plaats, adres2.land};
    }
    if (a.f12.adres.isEmpty())
        a.f12 = adres1.adres.isEmpty() ? adres2 : adres1;
    if (a.f21.adres.isEmpty())
        a.f21 = adres2.adres.isEmpty() ? adres1 : adres2;
    return a;
}

double bankrekening(double bank, double postbank)
{
    return bank != 0 ? bank : postbank;
}

} // namespace orv::debiteuretiket
