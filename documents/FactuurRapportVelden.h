#pragma once
// The printable texts and amounts of the invoice report, as plain functions
// over stored values: the calculated fields of the invoice print data
// (TDataPrintenFacturen) are filled from these.

#include <array>
#include <optional>

#include <QString>

#include "platform/core/Money.h"

namespace orv::factuurvelden {

// The text article code of free-text lines.
inline const QString ArtikelTekst = QStringLiteral("Tekst");

// Whole part and the two decimals of an invoice amount. The whole part keeps
// the sign (-0.50 gives "-0" and "50"), so a credit amount printed as
// heel + "," + decimalen reads as it should.
struct BedragDelen {
    QString heel;
    QString decimalen;
};
BedragDelen bedragDelen(Money bedrag);

// An amount in guilders converted to euros at 2.20371, cut to cents with a
// nudge of 0.0009 cent away from zero (the same for negative amounts).
Money bedragEuro(Money bedrag);

// The payment reference "D" + debtor (6 digits) + "F" + invoice (6 digits);
// longer numbers are written whole.
QString factuurDF(qint64 debiteur, qint64 factuur);

// The settings of the invoicing control record the invoice texts use.
struct Factuurinstellingen {
    double nRekening = 0;
    double gRekening = 0;
    QString giban;                       // IBAN of the G account
    QString factuurkodeTekst0;           // payment text of a normal invoice
    QString factuurkodeTekst1;           // of a G-account invoice
    QString tekstDebet, tekstCredit;     // titles; empty: "Factuur" / "Creditfactuur"
    std::array<QString, 3> debetOmschr, creditOmschr;
};

// The split of an invoice over the normal and the G account.
struct Rekeningen {
    double rekeningnummer1 = 0;
    double rekeningnummer2 = 0;
    Money bedrag1;
    Money bedrag2;
    QString factuurkodeTekst;
    QString btwVerlegd;                  // "verlegd" on a G-account invoice
    QString tekstGRekening;              // "G-rekening " + GIBAN when part goes there
};
// The G part of an invoice: gPercentage % of gBasis, rounded half away from
// zero to cents.
Money gBedrag(Money gBasis, Money gPercentage);
Rekeningen rekeningen(Money factuurbedrag, qint64 factuurkode, Money gBasis, Money gPercentage,
                      const Factuurinstellingen &instellingen);

// The title and its three description lines: debit for an amount of 0 or
// more, credit below 0.
struct Titel {
    QString titel;
    std::array<QString, 3> omschrijving;
};
Titel titel(Money factuurbedrag, const Factuurinstellingen &instellingen);

// The VAT percentage of VAT line n, only when that line has a base.
std::optional<Money> btwPercentage(Money basis, Money percentage);

// Invoice line fields.
QString regelArtikelnummer(const QString &artikelnummer);
Money regelAantal(Money aantal, Money stukprijs);
Money regelMaatBerekend(Money maatBerekend);

struct Adres {
    QString adres, postcode, plaats, land;
    bool leeg() const { return adres.isEmpty(); }
};

// The stored debtor fields the calculated debtor fields come from.
struct Debiteur {
    QString voorletters, voorvoegsels, naam, factuurNaam;
    QString factuurAdres, factuurPostcode, factuurPlaats;
    Adres adres1, adres2;
    double bankrekening = 0, postbankrekening = 0;
    qint64 betaalkode = 0;
};

struct DebiteurVelden {
    QString naam;          // calcNaam
    QString naamF;         // calcNaamF
    Adres f12;             // invoice address, else address 1, else address 2
    Adres f21;             // invoice address, else address 2, else address 1
    double bankrekening = 0;
    QString automatischeIncasso;
};
DebiteurVelden debiteurVelden(const Debiteur &debiteur);

// The delivery address of an order: the order's own, else the debtor's
// address 2, else its address 1 (land not used).
Adres afleverAdres(const Adres &order, const Adres &debiteurAdres1, const Adres &debiteurAdres2);

} // namespace orv::factuurvelden
