/*
 * Holds one registered setter in a function-local static; ZetHuidigeTabel forwards to it, a new
 * registration replaces the old one, and nothing happens while none is registered.
 */
#include "common/HuidigeTabel.h"

namespace orv {

namespace {

std::function<void(db::Dataset *)> &zetter()
{
    static std::function<void(db::Dataset *)> functie;
    return functie;
}

} // namespace

void ZetHuidigeTabel(db::Dataset *tabel)
{
    if (const auto &zet = zetter())
        zet(tabel);
}

void RegistreerHuidigeTabel(std::function<void(db::Dataset *tabel)> zet)
{
    zetter() = std::move(zet);
}

} // namespace orv
