/*
 * Keeps the makers in a static map keyed by kind name. Registering a kind again replaces its
 * maker, an empty maker erases it, and an unknown kind gives nullptr without calling anything.
 */
#include "common/Rapportgegevens.h"

#include <map>

namespace orv {

namespace {

std::map<QString, RapportgegevensMaker> &makers()
{
    static std::map<QString, RapportgegevensMaker> m;
    return m;
}

} // namespace

void RegistreerRapportgegevens(const QString &soort, RapportgegevensMaker maker)
{
    if (maker)
        makers()[soort] = std::move(maker);
    else
        makers().erase(soort);
}

std::unique_ptr<Rapportgegevens> MaakRapportgegevens(const QString &soort)
{
    const auto it = makers().find(soort);
    return it == makers().end() ? nullptr : it->second();
}

} // namespace orv
