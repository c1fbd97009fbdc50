#pragma once
// How an invoice charged its VAT, recorded when its totals are computed and
// read back wherever the invoice is booked or printed again, so that neither
// follows today's settings nor guesses them from the stored totals.
//
// One row per invoice in the program's own table FactuurBTWBerekening (made
// by new administrations and, for files of an earlier version, when the
// administration is opened). An invoice without a row (made before, or by
// the ledger program) has no record: it then goes by today's settings, and
// by the VAT it carries for whether its debtor was charged VAT. A file
// without the table (opened for reading only) reads as no record and cannot
// be written.

#include <array>
#include <optional>

#include "data/Berekening.h"
#include "data/FactuurBerekening.h"
#include "platform/core/Money.h"

namespace orv {

namespace db {
class Database;
}

struct FactuurBTWBerekening {
    bool artikelenInclusiefBTW = false; // the amounts included their VAT
    bool btwBerekenen = true;           // the debtor was charged VAT
    // The percentage charged per code 1 .. 5 (21 means 21 %); index 0 unused.
    std::array<Money, HoogsteBTWKode + 1> percentageBTW{};
    // The codes the freight, the order costs and the invoice discount were
    // charged under (0 for a debtor without VAT).
    int vrachtkostenBTWKode = 0;
    int orderkostenBTWKode = 0;
    int factuurkortingBTWKode = 0;
    // The correction typed by hand per code 1 .. 5: the VAT amount less the
    // VAT the calculation gives; 0 without one. Index 0 unused.
    std::array<Money, HoogsteBTWKode + 1> btwCorrectie{};

    bool operator==(const FactuurBTWBerekening &) const = default;
};

// The rates and codes of a calculation made now with `instellingen` for a
// debtor with or without VAT (btwBerekenen); no correction.
FactuurBTWBerekening BTWBerekeningVolgens(const FactuurInstellingen &instellingen, bool btwBerekenen);

// How a stored invoice is booked and printed: as its record says; without
// one (made before its calculation was recorded, or by the ledger program)
// as a calculation made now by today's settings, for a debtor charged VAT
// when the invoice as stored carries a VAT amount on any code
// (`opgeslagenBTW`: ValutaBTWBedrag1 .. 5, index 0 unused) and for one
// without VAT otherwise, whatever the debtor's flag says today.
FactuurBTWBerekening BTWBerekeningVanFactuur(const std::optional<FactuurBTWBerekening> &record,
                                             const FactuurInstellingen &vandaag,
                                             const std::array<Money, HoogsteBTWKode + 1> &opgeslagenBTW);

// The percentage of the VAT an amount under code `kode` includes on an
// invoice charged as `berekening`: the code's percentage when its prices
// included VAT and its debtor was charged VAT, otherwise 0 (none); a code
// outside 1 .. 5 includes none.
Money BTWPercentageInBedrag(const FactuurBTWBerekening &berekening, int kode);

// The record of invoice `factuur`, or none.
std::optional<FactuurBTWBerekening> LeesFactuurBTWBerekening(db::Database &database, qint64 factuur);
// Writes (replaces) the record of invoice `factuur`; raises DatabaseError
// when the file cannot take it.
void SchrijfFactuurBTWBerekening(db::Database &database, qint64 factuur, const FactuurBTWBerekening &berekening);

// The correction typed by hand that the record of invoice `factuur` holds;
// none (all 0) without a record.
BTWCorrectie LeesBTWCorrectie(db::Database &database, qint64 factuur);
// Writes the correction of invoice `factuur` into its record, keeping the
// rest of the record; an invoice without a record gets `zonderRecord` with
// the correction, unless there is no correction to keep. Raises DatabaseError
// when the file cannot take it.
void SchrijfBTWCorrectie(db::Database &database, qint64 factuur, const BTWCorrectie &correctie,
                         const FactuurBTWBerekening &zonderRecord);
// Removes the record of invoice `factuur` (the invoice itself was removed).
void VerwijderFactuurBTWBerekening(db::Database &database, qint64 factuur);

} // namespace orv
