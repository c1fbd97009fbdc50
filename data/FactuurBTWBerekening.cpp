/*
 * Builds the record of how an invoice charged its VAT, either from settings or from what the
 * invoice already stores, and passes reads, writes and removals on to FactuurBTWBerekeningOpslag.
 * Each function makes its own FactuurBTWBerekeningOpslag, so prepared statements are not shared
 * between calls. Writing functions raise DatabaseError when the table is absent, where the storage
 * class itself would silently do nothing.
 */
#include "data/FactuurBTWBerekening.h"

#include "data/FactuurBTWBerekeningOpslag.h"
#include "platform/db/Errors.h"

namespace orv {

FactuurBTWBerekening BTWBerekeningVolgens(const FactuurInstellingen &inst, bool btwBerekenen)
{
    FactuurBTWBerekening b;
    b.artikelenInclusiefBTW = inst.artikelenInclusiefBTW;
    b.btwBerekenen = btwBerekenen;
    b.percentageBTW = inst.percentageBTW;
    // Index 0 is never stored, so a record read back has a zero there; clearing it here keeps a
    // fresh calculation equal to its stored copy when the two are compared.
    b.percentageBTW[0] = Money();
    // For a debtor without VAT the three codes keep their default 0.
    if (btwBerekenen) {
        b.vrachtkostenBTWKode = inst.vrachtkostenBTWKode;
        b.orderkostenBTWKode = inst.orderkostenBTWKode;
        b.factuurkortingBTWKode = inst.factuurkortingBTWKode;
    }
    return b;
}

FactuurBTWBerekening BTWBerekeningVanFactuur(const std::optional<FactuurBTWBerekening> &record,
                                             const FactuurInstellingen &vandaag,
                                             const std::array<Money, HoogsteBTWKode + 1> &opgeslagenBTW)
{
    if (record)
        return *record;
    bool btwBerekend = false;
    // Index 0 is skipped; one nonzero amount suffices, e.g. VAT only on code 3 gives a debtor
    // charged VAT.
    for (std::size_t n = 1; n <= HoogsteBTWKode; ++n)
        btwBerekend = btwBerekend || !opgeslagenBTW[n].isZero();
    return BTWBerekeningVolgens(vandaag, btwBerekend);
}

Money BTWPercentageInBedrag(const FactuurBTWBerekening &b, int kode)
{
    if (!b.artikelenInclusiefBTW || !b.btwBerekenen || kode < 1 || kode > HoogsteBTWKode)
        return Money();
    return b.percentageBTW[std::size_t(kode)];
}

std::optional<FactuurBTWBerekening> LeesFactuurBTWBerekening(db::Database &database, qint64 factuur)
{
    return FactuurBTWBerekeningOpslag(database).lees(factuur);
}

void SchrijfFactuurBTWBerekening(db::Database &database, qint64 factuur, const FactuurBTWBerekening &b)
{
    FactuurBTWBerekeningOpslag opslag(database);
    // schrijf returns quietly without the table, so the check is made here to raise instead.
    if (!opslag.heeftTabel())
        throw db::DatabaseError(QStringLiteral("Tabel FactuurBTWBerekening niet aanwezig"));
    opslag.schrijf(factuur, b);
}

BTWCorrectie LeesBTWCorrectie(db::Database &database, qint64 factuur)
{
    const std::optional<FactuurBTWBerekening> b = LeesFactuurBTWBerekening(database, factuur);
    return b ? b->btwCorrectie : BTWCorrectie{};
}

void SchrijfBTWCorrectie(db::Database &database, qint64 factuur, const BTWCorrectie &correctie,
                         const FactuurBTWBerekening &zonderRecord)
{
    FactuurBTWBerekeningOpslag opslag(database);
    std::optional<FactuurBTWBerekening> b = opslag.lees(factuur);
    // Without a record, an all-zero correction needs no row and nothing is written.
    if (!b) {
        if (isLeeg(correctie))
            return;   // nothing to keep
        if (!opslag.heeftTabel())
            throw db::DatabaseError(QStringLiteral("De handmatige BTW-correctie kan niet worden bewaard: "
                                                   "de tabel FactuurBTWBerekening ontbreekt"));
        b = zonderRecord;
    }
    // An unchanged correction is not written again.
    if (b->btwCorrectie == correctie)
        return;
    b->btwCorrectie = correctie;
    // Index 0 is cleared for the same reason as in BTWBerekeningVolgens, so later comparisons with
    // the stored record hold.
    b->btwCorrectie[0] = Money();
    opslag.schrijf(factuur, *b);
}

void VerwijderFactuurBTWBerekening(db::Database &database, qint64 factuur)
{
    FactuurBTWBerekeningOpslag(database).verwijder(factuur);
}

} // namespace orv
