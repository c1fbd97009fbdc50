/*
 * Turns one invoice and its lines into journal bookings. Opbouw first reads the debtor and the
 * currency, then makes one pass that posts revenue per line, freight, order costs, invoice
 * discount and VAT per code. These go onto ledger accounts shifted by the currency's optelwaarde
 * and are summed per account and cost centre in Grootboekbedragen. BouwJournaal compares that sum
 * with the debtor amount and books a small or agreed difference. Any refusal is thrown as
 * Geweigerd and ends as fout with no bookings.
 */
#include "documents/Journaalopbouw.h"

#include <optional>

#include <QHash>

#include "data/FactuurBerekening.h"
#include "documents/JournaalOpzoeken.h"

namespace orv {

namespace {

// The invoice cannot be booked; the message names it.
struct Geweigerd {
    QString melding;
};

// The ledger amounts of one invoice by (account, cost centre), in the order
// in which each was first met.
class Grootboekbedragen {
public:
    // Amounts are added per (account, cost centre). A new pair is appended, so bedragen keeps
    // first-met order. Every call adds to the total and to the count of cut amounts.
    void verzamel(qint64 grootboek, qint64 kostenplaats, Money bedrag, qint64 factuur)
    {
        const auto sleutel = std::pair{grootboek, kostenplaats};
        auto it = m_index.constFind(sleutel);
        if (it == m_index.cend()) {
            // The check runs only for a new pair. The limit counts distinct pairs, and an amount
            // for a pair already present is always accepted.
            if (m_bedragen.size() >= std::size_t(MaximumGrootboekbedragen))
                throw Geweigerd{QStringLiteral("Factuur %1: meer dan %2 grootboekrekeningen")
                                    .arg(factuur).arg(MaximumGrootboekbedragen)};
            it = m_index.insert(sleutel, m_bedragen.size());
            m_bedragen.push_back({QLatin1Char('G'), grootboek, Money(), kostenplaats});
        }
        m_bedragen[*it].bedrag += bedrag;
        m_som += bedrag;
        ++m_aantal;
    }
    // One more amount was rounded to cents on its own (the VAT taken off an
    // amount that includes it).
    void telAfgerond() { ++m_aantal; }
    const std::vector<Journaalboeking> &bedragen() const { return m_bedragen; }
    Money som() const { return m_som; }
    // How many amounts were cut or rounded to cents on their own.
    int aantal() const { return m_aantal; }

private:
    std::vector<Journaalboeking> m_bedragen;
    QHash<std::pair<qint64, qint64>, std::size_t> m_index;
    Money m_som;
    int m_aantal = 0;
};

// The result of one pass: ledger amounts, the debtor amount and the log lines.
struct Uitkomst {
    Grootboekbedragen grootboek;
    Money debiteurbedrag;
    QStringList logregels;
};

class Opbouw {
public:
    Opbouw(const JournaalFactuur &f, const std::vector<JournaalFactuurregel> &regels, JournaalOpzoeken &opzoeken)
        : m_f(f), m_regels(regels), m_opzoeken(opzoeken), m_inst(opzoeken.instellingen())
    {
    }

    // One pass over the invoice; converted or not.
    Uitkomst bouw(bool omrekenen);
    // Conversion depends on the debtor's currency code being above 0, not on the invoice's code.
    // leesDebiteurEnValuta must have run first.
    bool omrekenen() const { return m_debiteur.valutakode > 0; }
    void leesDebiteurEnValuta();

private:
    Money bedrag(Money m) const
    {
        // Converted by the invoice's omrekenfaktor when the pass converts, then cut to cents. It
        // is refused when either the stored or the journal amount is out of range.
        const Money a = m_omrekenen ? JournaalBedrag(m, &m_f.omrekenfaktor) : JournaalBedrag(m);
        if (isBuitenBereik(m) || isBuitenBereik(a))
            throw Geweigerd{QStringLiteral("Factuur %1: een bedrag is te groot voor het journaal").arg(m_f.factuur)};
        return a;
    }
    qint64 kostenplaats(qint64 rekening);
    // Identical lines are logged once, so an unknown account met on many lines appears only once.
    void log(const QString &tekst)
    {
        if (!m_uit->logregels.contains(tekst))
            m_uit->logregels << tekst;
    }
    // Revenue, freight or order costs on their account, net of the VAT the
    // amount holds under `btwKode` as the invoice charged it.
    void post(qint64 rekening, int btwKode, Money opgeslagen);

    const JournaalFactuur &m_f;
    const std::vector<JournaalFactuurregel> &m_regels;
    JournaalOpzoeken &m_opzoeken;
    const JournaalInstellingen &m_inst;
    FactuurBTWBerekening m_berekening;   // how the invoice charged its VAT
    JournaalDebiteur m_debiteur;
    qint64 m_optelwaarde = 0;
    QStringList m_vooraf;   // log lines of the debtor and currency
    bool m_omrekenen = false;
    Uitkomst *m_uit = nullptr;
};

// Must run before bouw: it sets m_debiteur, which omrekenen reads, and also m_berekening and
// m_optelwaarde, which every post uses.
void Opbouw::leesDebiteurEnValuta()
{
    const auto debiteur = m_opzoeken.debiteur(m_f.debiteurennummer);
    if (!debiteur)
        throw Geweigerd{QStringLiteral("Factuur %1: debiteur %2 niet gevonden").arg(m_f.factuur).arg(m_f.debiteurennummer)};
    m_debiteur = *debiteur;
    // Only these settings of today's control record are passed, next to the invoice's own
    // btwBerekening and VAT amounts.
    FactuurInstellingen vandaag;
    vandaag.artikelenInclusiefBTW = m_inst.artikelenInclusiefBTW;
    vandaag.vrachtkostenBTWKode = m_inst.vrachtkostenBTWKode;
    vandaag.orderkostenBTWKode = m_inst.orderkostenBTWKode;
    vandaag.factuurkortingBTWKode = m_inst.factuurkortingBTWKode;
    vandaag.percentageBTW = m_inst.percentageBTW;
    m_berekening = BTWBerekeningVanFactuur(m_f.btwBerekening, vandaag, m_f.valutaBTWBedrag);
    const auto optelwaarde = m_opzoeken.optelwaarde(m_f.valutakode);
    // A found currency gives its offset. A missing code 0 gives offset 0 with a log line. Any
    // other missing code refuses the invoice.
    if (optelwaarde) {
        m_optelwaarde = *optelwaarde;
    } else if (m_f.valutakode == 0) {
        // The home currency needs no row of its own: no offset.
        m_optelwaarde = 0;
        // m_vooraf is copied into the log at the start of each pass.
        m_vooraf << QStringLiteral("Factuur %1: valutakode 0 niet gevonden, optelwaarde 0").arg(m_f.factuur);
    } else {
        throw Geweigerd{QStringLiteral("Factuur %1: valutakode %2 niet gevonden").arg(m_f.factuur).arg(m_f.valutakode)};
    }
}

qint64 Opbouw::kostenplaats(qint64 rekening)
{
    const auto soort = m_opzoeken.kostensoort(rekening);
    if (!soort) {
        log(QStringLiteral("Factuur %1: grootboekrekening %2 niet gevonden, kostenplaats 0").arg(m_f.factuur).arg(rekening));
        return 0;
    }
    // A kostensoort above 0 books on the debtor number as cost centre; 0 or below gives cost
    // centre 0.
    return *soort > 0 ? m_f.debiteurennummer : 0;
}

void Opbouw::post(qint64 rekening, int btwKode, Money opgeslagen)
{
    // An amount that is zero after conversion posts nothing and is not counted as cut.
    Money a = bedrag(opgeslagen);
    if (a.isZero())
        return;
    // Refused only when articles include VAT, VAT is calculated and the code has no percentage
    // slot.
    if (m_berekening.artikelenInclusiefBTW && m_berekening.btwBerekenen && btwKode > HoogsteBTWKode)
        throw Geweigerd{QStringLiteral("Factuur %1: BTW-kode %2 heeft geen percentage").arg(m_f.factuur).arg(btwKode)};
    // When the amount holds VAT, the VAT is taken off and counted as one more amount rounded on
    // its own. That widens the margin BouwJournaal allows.
    if (const Money percentage = BTWPercentageInBedrag(m_berekening, btwKode); !percentage.isZero()) {
        a = BedragExclusiefBTW(a, percentage);
        m_uit->grootboek.telAfgerond();
    }
    if (a.isZero())
        return;
    // The offset moves the account per currency. For example, account 8000 with optelwaarde 100
    // posts on 8100, and the cost centre is looked up for 8100.
    rekening += m_optelwaarde;
    m_uit->grootboek.verzamel(rekening, kostenplaats(rekening), a, m_f.factuur);
}

Uitkomst Opbouw::bouw(bool omrekenen)
{
    Uitkomst uit;
    uit.logregels = m_vooraf;
    m_uit = &uit;
    m_omrekenen = omrekenen;

    // Omzetsoort of the invoice's group chooses the revenue account.
    int omzetsoort = 0;
    if (m_f.groep > 0) {
        if (const auto soort = m_opzoeken.omzetsoort(m_f.groep))
            omzetsoort = *soort;
        else
            log(QStringLiteral("Factuur %1: groep %2 niet gevonden, omzetrekening 1").arg(m_f.factuur).arg(m_f.groep));
    }
    // Soort 2, 3 or 4 picks GrootboekOmzet2, 3 or 4, at index 1 to 3; for example, soort 3 gives
    // index 2. Any other soort, or no group, picks GrootboekOmzet1.
    const std::size_t omzetIndex = omzetsoort >= 2 && omzetsoort <= 4 ? std::size_t(omzetsoort - 1) : 0;

    for (const JournaalFactuurregel &r : m_regels) {
        const auto omzetgroep = m_opzoeken.omzetgroep(r.artikelnummer);
        if (!omzetgroep)
            throw Geweigerd{QStringLiteral("Factuur %1: artikel %2 niet gevonden").arg(m_f.factuur).arg(r.artikelnummer)};
        const auto rekeningen = m_opzoeken.omzetrekeningen(*omzetgroep);
        if (!rekeningen)
            throw Geweigerd{QStringLiteral("Factuur %1: artikelgroep %2 niet gevonden").arg(m_f.factuur).arg(*omzetgroep)};
        // Each line's stored total is posted on its turnover group's account, under the line's own
        // VAT code.
        post((*rekeningen)[omzetIndex], r.btwKode, r.regeltotaal);
    }
    // Freight and order costs use the VAT codes of m_berekening, not the control record's
    // directly.
    post(m_inst.grootboekVrachtkosten, m_berekening.vrachtkostenBTWKode, m_f.valutaVrachtkosten);
    post(m_inst.grootboekOrderkosten, m_berekening.orderkostenBTWKode, m_f.valutaOrderkosten);

    // The discount is booked negative. It gets no VAT taken off and does not count as a rounded
    // amount.
    const Money korting = bedrag(m_f.factuurkortingBedrag);
    if (!korting.isZero()) {
        const qint64 rekening = m_inst.grootboekFactuurkorting + m_optelwaarde;
        uit.grootboek.verzamel(rekening, kostenplaats(rekening), -korting, m_f.factuur);
    }
    // Each nonzero VAT amount goes to its code's shifted VAT account with cost centre 0, without a
    // kostensoort lookup.
    for (std::size_t n = 1; n <= HoogsteBTWKode; ++n) {
        const Money btw = bedrag(m_f.valutaBTWBedrag[n]);
        if (!btw.isZero())
            uit.grootboek.verzamel(m_inst.grootboekBTW[n] + m_optelwaarde, 0, btw, m_f.factuur);
    }
    // The debtor amount is the invoice total, through the same conversion and cutting.
    uit.debiteurbedrag = bedrag(m_f.valutaFactuurbedrag);
    // m_uit points at the local uit, so it is cleared before uit is returned.
    m_uit = nullptr;
    return uit;
}

} // namespace

Money JournaalBedrag(Money bedrag, const qint64 *omrekenfaktor)
{
    // The amount is multiplied exactly by the factor, divided by OmrekenfaktorSchaal and rounded
    // to money before the cut. A factor equal to OmrekenfaktorSchaal leaves the amount unchanged.
    if (omrekenfaktor)
        bedrag = (Exact::of(bedrag) * *omrekenfaktor / OmrekenfaktorSchaal).roundToMoney();
    return Exact::of(bedrag).cutToCentsJournal(bedrag.refSign());
}

Money BedragExclusiefBTW(Money bedrag, Money percentage)
{
    // The net amount is the gross amount less the VAT BTWInBedrag finds in it.
    return bedrag - BTWInBedrag(bedrag, percentage);
}

JournaalOpbouw BouwJournaal(const JournaalFactuur &factuur, const std::vector<JournaalFactuurregel> &regels,
                            JournaalOpzoeken &opzoeken, const std::optional<Journaalverschil> &geaccordeerd)
{
    JournaalOpbouw uit;
    const auto bedragTekst = [](Money m) { return QString::number(m.toDouble(), 'f', 2); };
    try {
        Opbouw opbouw(factuur, regels, opzoeken);
        opbouw.leesDebiteurEnValuta();
        Uitkomst u = opbouw.bouw(opbouw.omrekenen());
        // Each amount passed its own range check, but their total is checked as well.
        if (isBuitenBereik(u.grootboek.som()))
            throw Geweigerd{QStringLiteral("Factuur %1: een bedrag is te groot voor het journaal").arg(factuur.factuur)};
        // Every amount was cut to cents on its own, the invoice amount too:
        // less than a cent per cut apart is what cutting loses, and goes to
        // the differences account. More than that does not add up, and is
        // booked there only when the user agreed to that very difference.
        const Money verschil = u.debiteurbedrag - u.grootboek.som();
        std::optional<Journaalboeking> verschilregel;
        if (!verschil.isZero()) {
            const qint64 rekening = opzoeken.instellingen().grootboekVerschillen;
            // The account counts as existing only when it is above 0 and has a Grootboekrekeningen
            // row.
            const bool rekeningBestaat = rekening > 0 && opzoeken.kostensoort(rekening);
            // The margin is one cent per cut amount, plus one for the invoice amount. For example,
            // three posted amounts and one VAT taken off give aantal 4 and a 5 cent margin: a 4
            // cent difference is booked, and 5 cents needs agreement.
            const Money marge = Money::fromRaw(Money::Scale / 100 * (u.grootboek.aantal() + 1));
            const Journaalverschil gevonden{factuur.factuur, u.grootboek.som(), u.debiteurbedrag};
            // An agreement must match this invoice, ledger sum and debtor amount exactly.
            // uit.verschil is filled only when the differences account exists.
            if ((verschil >= marge || -verschil >= marge) && gevonden != geaccordeerd) {
                uit.fout = QStringLiteral("Factuur %1: de journaalregels (%2) sluiten niet aan op het factuurbedrag (%3)")
                               .arg(factuur.factuur)
                               .arg(bedragTekst(u.grootboek.som()), bedragTekst(u.debiteurbedrag));
                if (rekeningBestaat)
                    uit.verschil = gevonden;
                return uit;
            }
            // A difference within the margin, or one that was agreed, still needs an existing
            // differences account.
            if (!rekeningBestaat) {
                uit.fout = QStringLiteral("Factuur %1: het verschil van %2 tussen het factuurbedrag en de "
                                          "grootboekregels kan niet worden geboekt: de grootboekrekening voor "
                                          "verschillen (GrootboekVerschillen in het controlebestand van Helvora) "
                                          "is niet ingevuld of bestaat niet")
                               .arg(factuur.factuur)
                               .arg(bedragTekst(verschil));
                return uit;
            }
            // The difference is booked on the unshifted account, with cost centre 0, and comes
            // last.
            verschilregel = Journaalboeking{QLatin1Char('G'), rekening, verschil, 0};
            u.logregels << QStringLiteral("Factuur %1: verschil van %2 geboekt op grootboekrekening %3")
                               .arg(factuur.factuur)
                               .arg(bedragTekst(verschil))
                               .arg(rekening);
        }
        // The debtor booking comes first. Pairs whose amounts netted to zero are left out.
        uit.boekingen.push_back({QLatin1Char('D'), factuur.debiteurennummer, u.debiteurbedrag, 0});
        for (const Journaalboeking &b : u.grootboek.bedragen()) {
            if (!b.bedrag.isZero())
                uit.boekingen.push_back(b);
        }
        if (verschilregel)
            uit.boekingen.push_back(*verschilregel);
        uit.logregels = u.logregels;
    } catch (const Geweigerd &g) {
        // A refusal leaves no bookings and no log lines, only the message.
        uit.boekingen.clear();
        uit.fout = g.melding;
    }
    return uit;
}

} // namespace orv
