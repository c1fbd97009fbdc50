#pragma once
// What a save of an invoice header being edited writes for the values a
// clerk types in the header, when another workstation (an entry or a
// completion) may have changed them in the file meanwhile: each value
// three ways, as this entry read it, as the clerk left it, as the file
// holds it now.
//
// - changed only by the clerk: the clerk's;
// - changed only in the file: the file's;
// - changed alike on both sides: that value, once;
// - changed differently on both sides: a conflict, which the clerk decides
//   before anything is written.
//
// The values: the freight, the order costs, the invoice discount
// percentage and the correction typed by hand per VAT code 1 .. 5.

#include <optional>
#include <vector>

#include <QString>

#include "data/FactuurBerekening.h"
#include "platform/core/Money.h"

namespace orv {

struct Kopwaarden {
    Money vrachtkosten;
    Money orderkosten;
    Money kortingPercentage;
    BTWCorrectie correctie{};   // index 0 unused

    bool operator==(const Kopwaarden &) const = default;
};

enum class Kopveld { Vrachtkosten, Orderkosten, KortingPercentage, BTWCorrectie };

// One value both the clerk and another workstation changed, differently.
struct Kopconflict {
    Kopveld veld = Kopveld::Vrachtkosten;
    int btwKode = 0;   // the code of a correction
    Money gelezen;     // as this entry read it
    Money getypt;      // as the clerk left it
    Money bestand;     // as the file holds it now

    // "De vrachtkosten zijn intussen door een andere werkplek gewijzigd van
    // 0,00 in 12,50; u typte 5,00"
    QString melding() const;
    // The message with the choice: Ja keeps the clerk's value, Nee takes the file's.
    QString vraag() const;

    bool operator==(const Kopconflict &) const = default;
};

struct Kopsamenvoeging {
    Kopwaarden waarden;                  // the merged values (the clerk's where in conflict)
    std::vector<Kopconflict> conflicten; // in the order of Kopveld, corrections by code
};

// One value three ways; nullopt for a conflict.
std::optional<Money> VoegWaardeSamen(Money gelezen, Money getypt, Money bestand);

Kopsamenvoeging VoegKopSamen(const Kopwaarden &gelezen, const Kopwaarden &getypt, const Kopwaarden &bestand);

// The value of `veld` (for a correction: of its code) in `w`.
Money &Kopwaarde(Kopwaarden &w, Kopveld veld, int btwKode);
Money Kopwaarde(const Kopwaarden &w, Kopveld veld, int btwKode);

} // namespace orv
