#pragma once
// The price, descriptions, weights and quantity breaks of one order or
// invoice line, from its article and the line's debtor:
// - the debtor's deviating price column (AfwijkendePrijs 1 to 5) gives the
//   article's Prijs1 .. Prijs5 and no quantity breaks; any other value gives
//   Prijs0 with the article's five breaks;
// - a row of the debtor's price list (Prijslijst not 0) for the article wins:
//   its descriptions when its first one is filled, its price when it is not
//   0 (otherwise the article's Prijs0, whatever the price column), its breaks
//   when its first break quantity is not 0 (otherwise the article's);
// - an unknown article gives price 0 and empty descriptions.
// The breaks always belong to the line's own article, price list and debtor:
// a line never takes the breaks of another line's article.
//
// Prijsbepaling reads the article and the price-list row through the
// cursors it is given (exact match of the whole article code), moving them
// to the records read.

#include <array>

#include <QString>

#include "platform/core/Money.h"

namespace orv::db {
class Dataset;
}

namespace orv {

struct Staffel {
    Money hoeveelheid;   // the break quantity
    Money prijs;         // the unit price from that quantity on
    bool operator==(const Staffel &) const = default;
};
using Staffels = std::array<Staffel, 5>;

// What the pricing reads of an article.
struct ArtikelPrijzen {
    std::array<QString, 4> omschrijvingen;   // FactuurOmschrijving1 .. 4
    std::array<Money, 6> prijzen;            // Prijs0 .. Prijs5
    Staffels staffels;
    Money gewichtBruto;                      // per unit
    Money gewichtNetto;
    bool factuurkorting = false;
};

// What the pricing reads of a row of FactuurPrijslijstArtikelen.
struct PrijslijstArtikel {
    std::array<QString, 4> omschrijvingen;
    Money prijs;
    Staffels staffels;
};

// What the pricing reads of the line's debtor.
struct DebiteurPrijzen {
    int afwijkendePrijs = 0;   // price column 1 .. 5; any other value: Prijs0
    int prijslijst = 0;        // 0: none
};

struct Regelprijs {
    bool artikelGevonden = false;
    std::array<QString, 4> omschrijvingen;   // D1 .. D4
    Money prijs;
    Staffels staffels;                       // all 0: none
    Money gewichtBruto;                      // of a found article
    Money gewichtNetto;
    bool factuurkorting = false;
};

// The pricing of one line; `artikel` null: the article is unknown, `rij`
// null: the debtor's price list has no row for it (or the debtor has none).
Regelprijs BepaalRegelprijs(const ArtikelPrijzen *artikel, const PrijslijstArtikel *rij, DebiteurPrijzen debiteur);

// The unit price after the quantity breaks: the price stays unless the
// absolute quantity exceeds a break quantity; of the breaks reached the last
// one wins. Nothing applies when the first break quantity is 0.
Money PasStaffelsToe(Money prijs, Money aantal, const Staffels &staffels);

class Prijsbepaling {
public:
    // artikelen: FactuurArtikelen; prijslijstArtikelen: FactuurPrijslijstArtikelen.
    Prijsbepaling(db::Dataset &artikelen, db::Dataset &prijslijstArtikelen);

    Regelprijs bepaal(const QString &artikelnummer, DebiteurPrijzen debiteur);

    // AfwijkendePrijs and Prijslijst of the current record of a debtor cursor.
    static DebiteurPrijzen leesDebiteur(const db::Dataset &debiteur);

private:
    db::Dataset &m_artikelen;
    db::Dataset &m_prijslijstArtikelen;
};

} // namespace orv
