#pragma once
// The journal lines of one invoice, without widgets and without moving any
// cursor: one debtor line ("D") and the ledger lines ("G") in the order in
// which their account was first met.
//
// - Every amount is read as four decimals; when the debtor keeps his books
//   in a currency (his Valutakode above 0) it is multiplied by the
//   invoice's Omrekenfaktor and rounded to four decimals; then it is cut to
//   cents with a nudge of a thousandth of a cent (JournaalBedrag).
// - Revenue goes to GrootboekOmzet1 .. 4 of the article's turnover group,
//   chosen by Omzetsoort of the invoice's group; freight, order costs, the
//   invoice discount (with the opposite sign) and the VAT per code go to the
//   accounts of the control records. The currency's GrootboekOptelwaarde is
//   added to every account.
// - How the invoice charged its VAT is its record (FactuurBTWBerekening):
//   without one (made before it was recorded, or by the ledger program)
//   today's settings, its debtor charged VAT when the invoice carries a VAT
//   amount on any code, whatever his flag says now
//   (BTWBerekeningVanFactuur). When its prices included VAT and its debtor
//   was charged VAT, each revenue, freight and order-cost amount is taken net
//   of the VAT it holds (BedragExclusiefBTW, per amount, after conversion) at
//   the percentage charged for its code, freight and order costs under the
//   codes they were charged under; otherwise nothing is taken off. So each
//   amount books net as the invoice computed it, whatever was typed for the
//   VAT or changed in the settings since. The invoice discount is booked
//   without VAT; the VAT lines carry the VAT printed.
// - Amounts on the same account and cost centre are added up; a sum of 0
//   gives no line. An account whose Kostensoort is above 0 takes the debtor
//   number as cost centre, VAT never. At most 1000 accounts per invoice.
// - The debtor line carries the invoice's ValutaFactuurbedrag; the signed
//   ledger lines add up to it; an invoice in the home currency booked as it
//   was charged does so exactly. Cutting each amount to cents on its own
//   (and converting it) and rounding the VAT taken off each amount loses
//   cents: a
//   difference of less than a cent per amount cut or rounded (the invoice
//   amount, every amount collected and every VAT taken off) goes onto
//   GrootboekVerschillen of the shared control record as one more ledger
//   line, after the others (no currency offset, cost centre 0), with a line
//   for the log book; without that account (0, or not a ledger account) the
//   invoice is refused with a message that says so. A larger difference
//   refuses the invoice (with `verschil` set) unless that very difference
//   was agreed to: then it is booked on GrootboekVerschillen the same way.
// - A missing article, turnover group, debtor or foreign currency, or a VAT
//   code without a percentage, refuses the invoice with a message that names
//   it. A missing home currency (code 0), group or ledger account takes
//   offset 0, GrootboekOmzet1 or cost centre 0, and says so in a line for
//   the log book.

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "data/Berekening.h"
#include "data/FactuurBTWBerekening.h"
#include "platform/core/Money.h"

namespace orv {

class JournaalOpzoeken;

inline constexpr int MaximumGrootboekbedragen = 1000;
// Omrekenfaktor is kept with five decimals: 1.0 is this many.
inline constexpr qint64 OmrekenfaktorSchaal = 100000;

// The fields of the invoice header that its journal reads.
struct JournaalFactuur {
    qint64 factuur = 0;
    qint64 debiteurennummer = 0;
    qint64 valutakode = 0;
    qint64 groep = 0;
    qint64 omrekenfaktor = OmrekenfaktorSchaal;   // in hundred-thousandths
    Money valutaVrachtkosten;
    Money valutaOrderkosten;
    Money factuurkortingBedrag;
    std::array<Money, HoogsteBTWKode + 1> valutaBTWBedrag{};   // index 1 .. 5
    Money valutaFactuurbedrag;
    std::optional<FactuurBTWBerekening> btwBerekening;          // its record, when it has one
};

struct JournaalFactuurregel {
    QString artikelnummer;
    Money regeltotaal;
    int btwKode = 0;
};

// One journal line: "D" with the debtor number or "G" with the ledger
// account; the amount with its sign ("D" when 0 or more, "C" below 0).
struct Journaalboeking {
    QChar soort;
    qint64 grbDebCre = 0;
    Money bedrag;
    qint64 kostenplaats = 0;

    bool operator==(const Journaalboeking &) const = default;
};

// An invoice whose ledger lines miss its amount by more than cutting to
// cents can explain.
struct Journaalverschil {
    qint64 factuur = 0;
    Money journaalregels;   // the signed ledger lines added up
    Money factuurbedrag;    // the debtor line

    Money verschil() const { return factuurbedrag - journaalregels; }
    bool operator==(const Journaalverschil &) const = default;
};

struct JournaalOpbouw {
    std::vector<Journaalboeking> boekingen;    // the debtor line first
    QString fout;                              // set: the invoice cannot be booked
    std::optional<Journaalverschil> verschil;  // set: refused for this difference only
    QStringList logregels;                    // neutral values taken, for the log book

    bool gelukt() const { return fout.isEmpty(); }
};

// The amount rule: optionally converted (omrekenfaktor in hundred-thousandths,
// rounded to four decimals), then cut to cents toward zero with a nudge of a
// thousandth of a cent: 12.3456 gives 12.34, -12.3456 gives -12.34.
Money JournaalBedrag(Money bedrag, const qint64 *omrekenfaktor = nullptr);

// The amount without the VAT it contains at `percentage` (21 means 21 %),
// that VAT rounded half away from zero to cents: 121.00 at 21 gives 100.00.
Money BedragExclusiefBTW(Money bedrag, Money percentage);

// `geaccordeerd`: a difference the user agreed to book on the differences
// account; it counts only when the invoice comes out at exactly that.
JournaalOpbouw BouwJournaal(const JournaalFactuur &factuur, const std::vector<JournaalFactuurregel> &regels,
                            JournaalOpzoeken &opzoeken,
                            const std::optional<Journaalverschil> &geaccordeerd = std::nullopt);

} // namespace orv
