#pragma once
// The printable texts and amounts of the invoice report, as plain functions
// over stored values: the calculated fields of the invoice print data
// (TDataPrintenFacturen) are filled from these.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "data/FactuurBTWBerekening.h"
#include "data/FactuurBerekening.h"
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

// The stored totals of an invoice the figures under its lines come from.
// Index n of the VAT arrays is VAT code n (1 to 5); index 0 is unused.
struct Factuurtotaal {
    Money subtotaal;              // ValutaSubtotaal: lines, freight and order costs, net
    Money vrachtkosten;           // ValutaVrachtkosten
    Money orderkosten;            // ValutaOrderkosten
    // The VAT the freight and the order costs include (prices including VAT:
    // BTWInBedrag at the percentage charged for their code); 0 otherwise.
    Money vrachtkostenBTW;
    Money orderkostenBTW;
    Money kortingPercentage;      // FactuurkortingPercentage
    Money kortingBedrag;          // FactuurkortingBedrag
    std::array<Money, 6> btwBasis{};
    std::array<Money, 6> btwBedrag{};
    std::array<Money, 6> btwPercentage{};   // the percentage of each code printed beside its basis
    Money factuurbedrag;          // ValutaFactuurbedrag
};

// The stored totals of an invoice as its footer prints them, `berekening`
// being how it charged its VAT (BTWBerekeningVanFactuur): the percentage
// beside each basis is the one charged, so a reprint after a change of the
// percentage shows what was charged; with prices including VAT the freight
// and the order costs lose their VAT at it, under the codes they were
// charged under.
Factuurtotaal factuurtotaal(const Factuurtotalen &opgeslagen, const Factuurkop &kop,
                            const FactuurBTWBerekening &berekening);

// The figures printed under the lines, each rounded to cents (half away from
// zero, as the display formats round): the net of the lines ("Netto"), the
// invoice discount ("Factuurkorting 2,00 %", as a negative amount, only when
// there is one), freight ("Vrachtkosten") and order costs ("Orderkosten")
// net of the VAT they include, each only when not 0, without gaps; the VAT
// per code with a base or an amount, in code order; the total. The rows and
// the VAT amounts add up to the total exactly: the net of the lines is what
// the total leaves after the other printed figures, which is the stored net
// of the lines rounded whenever the stored amounts are whole cents, so the
// rows above the VAT also add up to the bases printed.
struct Factuurvoet {
    struct Regel {
        QString tekst;
        Money bedrag;
    };
    struct BTWRegel {
        Money basis;
        Money percentage;
        Money bedrag;
    };
    std::vector<Regel> regels;
    std::vector<BTWRegel> btw;
    Money totaal;
};
Factuurvoet factuurvoet(const Factuurtotaal &totaal);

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
