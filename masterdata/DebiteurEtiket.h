#pragma once
// The composed fields of a debtor on its address label: the name with the
// initials and prefix in front, the name to invoice, the address to write
// (the invoice address first, then address 1 or address 2 in either order)
// and the bank account.

#include <QString>

namespace orv::debiteuretiket {

struct Adres {
    QString adres;
    QString postcode;
    QString plaats;
    QString land;
};

// Initials and a blank, prefix and a blank (each only when not empty), name.
QString naam(const QString &voorletters, const QString &voorvoegsels, const QString &naam);
// The invoice name when it is not empty, else the composed name.
QString naamFactuur(const QString &factuurNaam, const QString &samengesteld);

struct Adressen {
    Adres f12;   // invoice address, else address 1, else address 2
    Adres f21;   // invoice address, else address 2, else address 1
};
// factuur: the invoice address (its land is not used: the invoice address
// takes the country of address 1 for F12 and of address 2 for F21).
Adressen adressen(const Adres &factuur, const Adres &adres1, const Adres &adres2);

double bankrekening(double bank, double postbank);

} // namespace orv::debiteuretiket
