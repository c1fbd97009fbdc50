/*
 * Merges the header values a clerk typed with those another workstation saved meanwhile, one value
 * at a time through VoegWaardeSamen, and words each conflict for the clerk. VoegKopSamen starts
 * from the clerk's values, overwrites each value that can be merged with the merged result, and
 * collects a Kopconflict for the others. Kopwaarde reaches each field by Kopveld and, for
 * corrections, by code.
 */
#include "data/Kopsamenvoeging.h"

#include <optional>

#include "platform/core/Format.h"

namespace orv {

namespace {

QString bedrag(Money m)
{
    return fmt::formatFixed(m, 2);
}

} // namespace

QString Kopconflict::melding() const
{
    QString onderwerp;
    switch (veld) {
    case Kopveld::Vrachtkosten:
        onderwerp = QStringLiteral("De vrachtkosten zijn");
        break;
    case Kopveld::Orderkosten:
        onderwerp = QStringLiteral("De orderkosten zijn");
        break;
    case Kopveld::KortingPercentage:
        onderwerp = QStringLiteral("Het factuurkortingspercentage is");
        break;
    case Kopveld::BTWCorrectie:
        onderwerp = QStringLiteral("De handmatige BTW-correctie van BTW-kode %1 is").arg(btwKode);
        break;
    }
    // A correction is worded as a value the clerk made, the other fields as a value the clerk
    // typed.
    const QString u = veld == Kopveld::BTWCorrectie ? QStringLiteral("u maakte er %1 van") : QStringLiteral("u typte %1");
    return QStringLiteral("%1 intussen door een andere werkplek gewijzigd van %2 in %3; %4")
        .arg(onderwerp, bedrag(gelezen), bedrag(bestand), u.arg(bedrag(getypt)));
}

QString Kopconflict::vraag() const
{
    return QStringLiteral("%1.\nWilt u uw waarde %2 houden?\nJa: %2 houden; Nee: %3 van de andere werkplek overnemen.")
        .arg(melding(), bedrag(getypt), bedrag(bestand));
}

std::optional<Money> VoegWaardeSamen(Money gelezen, Money getypt, Money bestand)
{
    // Read 0, typed 0, file 12.50 gives 12.50; read 0, typed 5.00, file 0 or 5.00 gives 5.00; read
    // 0, typed 5.00, file 12.50 is a conflict.
    if (getypt == gelezen)
        return bestand;
    if (bestand == gelezen || bestand == getypt)
        return getypt;
    return std::nullopt;
}

Money Kopwaarde(const Kopwaarden &w, Kopveld veld, int btwKode)
{
    // Reuses the reference overload; the value is returned as a copy, so w is not written.
    return Kopwaarde(const_cast<Kopwaarden &>(w), veld, btwKode);
}

Money &Kopwaarde(Kopwaarden &w, Kopveld veld, int btwKode)
{
    switch (veld) {
    case Kopveld::Vrachtkosten:
        return w.vrachtkosten;
    case Kopveld::Orderkosten:
        return w.orderkosten;
    case Kopveld::KortingPercentage:
        return w.kortingPercentage;
    case Kopveld::BTWCorrectie:
        break;
    }
    // For a correction, btwKode indexes correctie directly; VoegKopSamen passes 1 ..
    // HoogsteBTWKode.
    return w.correctie[std::size_t(btwKode)];
}

Kopsamenvoeging VoegKopSamen(const Kopwaarden &gelezen, const Kopwaarden &getypt, const Kopwaarden &bestand)
{
    // Starting from the clerk's values means that a field in conflict holds the clerk's value
    // until the clerk decides.
    Kopsamenvoeging uit{getypt, {}};
    const auto voeg = [&](Kopveld veld, int kode) {
        const Money lezen = Kopwaarde(gelezen, veld, kode);
        const Money typen = Kopwaarde(getypt, veld, kode);
        const Money nu = Kopwaarde(bestand, veld, kode);
        if (const auto m = VoegWaardeSamen(lezen, typen, nu))
            Kopwaarde(uit.waarden, veld, kode) = *m;
        else
            uit.conflicten.push_back({veld, kode, lezen, typen, nu});
    };
    voeg(Kopveld::Vrachtkosten, 0);
    voeg(Kopveld::Orderkosten, 0);
    voeg(Kopveld::KortingPercentage, 0);
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        voeg(Kopveld::BTWCorrectie, n);
    return uit;
}

} // namespace orv
