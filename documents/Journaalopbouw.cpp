#include "documents/Journaalopbouw.h"

#include <algorithm>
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
    void verzamel(qint64 grootboek, qint64 kostenplaats, Money bedrag, qint64 factuur)
    {
        const auto sleutel = std::pair{grootboek, kostenplaats};
        auto it = m_index.constFind(sleutel);
        if (it == m_index.cend()) {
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
    // Moves an amount between entries already made (the VAT inside the
    // revenue to the VAT accounts): nothing is cut, so nothing is counted.
    void neemAf(qint64 grootboek, qint64 kostenplaats, Money bedrag)
    {
        m_bedragen[m_index.value(std::pair{grootboek, kostenplaats})].bedrag -= bedrag;
        m_som -= bedrag;
    }
    // One more amount was cut to cents on its own.
    void telAfgekapt() { ++m_aantal; }
    const std::vector<Journaalboeking> &bedragen() const { return m_bedragen; }
    Money som() const { return m_som; }
    // How many amounts were collected (each was cut to cents on its own).
    int aantal() const { return m_aantal; }

private:
    std::vector<Journaalboeking> m_bedragen;
    QHash<std::pair<qint64, qint64>, std::size_t> m_index;
    Money m_som;
    int m_aantal = 0;
};

struct Uitkomst {
    Grootboekbedragen grootboek;
    Money debiteurbedrag;
    QStringList logregels;
};

// Revenue, freight or order costs on their account, under the VAT code the
// invoice holds them.
struct Omzetpost {
    qint64 rekening = 0;
    qint64 kostenplaats = 0;
    Money bedrag;
    int btwKode = 0;
};

// Where the invoice holds its costs and its discount, and the VAT its
// discount took off (in the invoice's own currency, unconverted).
struct Factuurkodes {
    int vracht = 0;
    int order = 0;
    int korting = 0;
    Money kortingBTW;
};

class Opbouw {
public:
    Opbouw(const JournaalFactuur &f, const std::vector<JournaalFactuurregel> &regels, JournaalOpzoeken &opzoeken)
        : m_f(f), m_regels(regels), m_opzoeken(opzoeken), m_inst(opzoeken.instellingen())
    {
    }

    // One pass over the invoice; converted or not.
    Uitkomst bouw(bool omrekenen);
    bool omrekenen() const { return m_debiteur.valutakode > 0; }
    void leesDebiteurEnValuta();

private:
    Money bedrag(Money m) const
    {
        const Money a = m_omrekenen ? JournaalBedrag(m, &m_f.omrekenfaktor) : JournaalBedrag(m);
        if (isBuitenBereik(m) || isBuitenBereik(a))
            throw Geweigerd{QStringLiteral("Factuur %1: een bedrag is te groot voor het journaal").arg(m_f.factuur)};
        return a;
    }
    Factuurkodes kodesVanDeFactuur() const;
    qint64 kostenplaats(qint64 rekening);
    void log(const QString &tekst)
    {
        if (!m_uit->logregels.contains(tekst))
            m_uit->logregels << tekst;
    }
    void post(std::vector<Omzetpost> &posten, qint64 rekening, int btwKode, Money opgeslagen);
    // Takes the VAT the invoice carries per code off the revenue of that code.
    void neemBTWAf(const std::vector<Omzetpost> &posten, const Factuurkodes &kodes);

    const JournaalFactuur &m_f;
    const std::vector<JournaalFactuurregel> &m_regels;
    JournaalOpzoeken &m_opzoeken;
    const JournaalInstellingen &m_inst;
    JournaalDebiteur m_debiteur;
    qint64 m_optelwaarde = 0;
    QStringList m_vooraf;   // log lines of the debtor and currency
    bool m_omrekenen = false;
    Uitkomst *m_uit = nullptr;
};

void Opbouw::leesDebiteurEnValuta()
{
    const auto debiteur = m_opzoeken.debiteur(m_f.debiteurennummer);
    if (!debiteur)
        throw Geweigerd{QStringLiteral("Factuur %1: debiteur %2 niet gevonden").arg(m_f.factuur).arg(m_f.debiteurennummer)};
    m_debiteur = *debiteur;
    const auto optelwaarde = m_opzoeken.optelwaarde(m_f.valutakode);
    if (optelwaarde) {
        m_optelwaarde = *optelwaarde;
    } else if (m_f.valutakode == 0) {
        // The home currency needs no row of its own: no offset.
        m_optelwaarde = 0;
        m_vooraf << QStringLiteral("Factuur %1: valutakode 0 niet gevonden, optelwaarde 0").arg(m_f.factuur);
    } else {
        throw Geweigerd{QStringLiteral("Factuur %1: valutakode %2 niet gevonden").arg(m_f.factuur).arg(m_f.valutakode)};
    }
}

// With prices including VAT every amount went into its code's basis net of
// its VAT and into that code's VAT, and the discount came off the basis and
// VAT of its own code. So per code the printed basis plus VAT is the gross
// of the lines and costs of that code, less the discount with its VAT at the
// discount's code. The codes today's settings give are kept when the totals
// agree with them; otherwise the codes closest to them that do; when none
// do (lines and totals disagree), today's codes.
Factuurkodes Opbouw::kodesVanDeFactuur() const
{
    std::array<Money, HoogsteBTWKode + 1> rest{};
    Money bruto = m_f.valutaVrachtkosten + m_f.valutaOrderkosten;
    Money btw;
    for (std::size_t c = 0; c <= HoogsteBTWKode; ++c) {
        rest[c] = m_f.valutaBTWBasis[c] + (c > 0 ? m_f.valutaBTWBedrag[c] : Money());
        if (c > 0)
            btw += m_f.valutaBTWBedrag[c];
    }
    for (const JournaalFactuurregel &r : m_regels) {
        bruto += r.regeltotaal;
        if (r.btwKode >= 0 && r.btwKode <= HoogsteBTWKode)
            rest[std::size_t(r.btwKode)] -= r.regeltotaal;
    }
    const Money korting = m_f.factuurkortingBedrag;
    // The subtotal holds every amount net of its VAT: what the amounts
    // carried beyond the VAT printed is what the discount took off.
    const Money kortingBTW = korting.isZero() ? Money() : bruto - m_f.valutaSubtotaal - btw;

    // The discount's VAT at the rate the invoice shows for code k (its VAT
    // over its basis, both after the discount).
    auto geschat = [&](int k) {
        if (korting.isZero() || k < 1 || k > HoogsteBTWKode || m_f.valutaBTWBasis[std::size_t(k)].isZero())
            return Money();
        return (Exact::of(korting) * m_f.valutaBTWBedrag[std::size_t(k)] / m_f.valutaBTWBasis[std::size_t(k)])
            .roundToCents(korting.refSign());
    };
    // A line changed after printing would hide in the discount's VAT: that
    // VAT must lie within the rounding of each amount of the estimate.
    const Money marge = Money::fromRaw(Money::Scale / 100 * qint64(m_regels.size() + 3));
    auto aannemelijk = [&](int k) {
        const Money d = kortingBTW - geschat(k);
        return (d.sign() < 0 ? -d : d) <= marge;
    };

    const Factuurkodes vandaag{m_inst.vrachtkostenBTWKode, m_inst.orderkostenBTWKode, m_inst.factuurkortingBTWKode,
                               Money()};
    auto klopt = [&](int vracht, int order, int kortingKode) {
        for (int c = 0; c <= HoogsteBTWKode; ++c) {
            Money r = rest[std::size_t(c)];
            if (c == vracht)
                r -= m_f.valutaVrachtkosten;
            if (c == order)
                r -= m_f.valutaOrderkosten;
            if (c == kortingKode)
                r += korting + kortingBTW;
            if (!r.isZero())
                return false;
        }
        return true;
    };
    std::optional<Factuurkodes> beste;
    int besteAfwijking = 4;
    for (int vracht = 0; vracht <= HoogsteBTWKode; ++vracht) {
        for (int order = 0; order <= HoogsteBTWKode; ++order) {
            for (int k = 0; k <= HoogsteBTWKode; ++k) {
                const int afwijking = int(vracht != vandaag.vracht) + int(order != vandaag.order) +
                                      int(k != vandaag.korting);
                if (afwijking < besteAfwijking && klopt(vracht, order, k) && aannemelijk(k)) {
                    beste = Factuurkodes{vracht, order, k, kortingBTW};
                    besteAfwijking = afwijking;
                }
            }
        }
    }
    if (beste)
        return *beste;

    Factuurkodes uit = vandaag;
    uit.kortingBTW = geschat(vandaag.korting);
    return uit;
}

qint64 Opbouw::kostenplaats(qint64 rekening)
{
    const auto soort = m_opzoeken.kostensoort(rekening);
    if (!soort) {
        log(QStringLiteral("Factuur %1: grootboekrekening %2 niet gevonden, kostenplaats 0").arg(m_f.factuur).arg(rekening));
        return 0;
    }
    return *soort > 0 ? m_f.debiteurennummer : 0;
}

void Opbouw::post(std::vector<Omzetpost> &posten, qint64 rekening, int btwKode, Money opgeslagen)
{
    const Money a = bedrag(opgeslagen);
    if (a.isZero())
        return;
    if (m_inst.artikelenInclusiefBTW && btwKode > HoogsteBTWKode)
        throw Geweigerd{QStringLiteral("Factuur %1: BTW-kode %2 heeft geen percentage").arg(m_f.factuur).arg(btwKode)};
    rekening += m_optelwaarde;
    posten.push_back({rekening, kostenplaats(rekening), a, btwKode});
    m_uit->grootboek.verzamel(rekening, posten.back().kostenplaats, a, m_f.factuur);
}

void Opbouw::neemBTWAf(const std::vector<Omzetpost> &posten, const Factuurkodes &kodes)
{
    for (int c = 1; c <= HoogsteBTWKode; ++c) {
        Money btw = bedrag(m_f.valutaBTWBedrag[std::size_t(c)]);
        if (c == kodes.korting && !kodes.kortingBTW.isZero()) {
            btw += bedrag(kodes.kortingBTW);
            m_uit->grootboek.telAfgekapt();
        }
        std::vector<const Omzetpost *> eigen;
        Money bruto;
        for (const Omzetpost &p : posten) {
            if (p.btwKode == c) {
                eigen.push_back(&p);
                bruto += p.bedrag;
            }
        }
        // Without amounts the VAT has nowhere to come from: the journal shows
        // the difference.
        if (btw.isZero() || bruto.isZero())
            continue;
        // Each amount's share of the code's VAT rounded to cents, as the
        // invoice rounded the VAT of each amount; the cents that rounding
        // leaves over go one by one to the largest amounts, so the shares add
        // up to the VAT exactly.
        std::vector<Money> delen;
        Money verdeeld;
        for (const Omzetpost *p : eigen) {
            const Exact deel = Exact::of(btw) * p->bedrag / bruto;
            delen.push_back(deel.roundToCents(deel.refSign()));
            verdeeld += delen.back();
        }
        std::vector<std::size_t> volgorde(eigen.size());
        for (std::size_t i = 0; i < volgorde.size(); ++i)
            volgorde[i] = i;
        std::stable_sort(volgorde.begin(), volgorde.end(), [&](std::size_t x, std::size_t y) {
            const Money a = eigen[x]->bedrag;
            const Money b = eigen[y]->bedrag;
            return (a.sign() < 0 ? -a : a) > (b.sign() < 0 ? -b : b);
        });
        const Money cent = Money::fromRaw(Money::Scale / 100);
        const Money stap = btw > verdeeld ? cent : -cent;
        for (std::size_t i = 0; verdeeld != btw; ++i) {
            delen[volgorde[i % volgorde.size()]] += stap;
            verdeeld += stap;
        }
        for (std::size_t i = 0; i < eigen.size(); ++i)
            m_uit->grootboek.neemAf(eigen[i]->rekening, eigen[i]->kostenplaats, delen[i]);
    }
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
    const std::size_t omzetIndex = omzetsoort >= 2 && omzetsoort <= 4 ? std::size_t(omzetsoort - 1) : 0;

    const Factuurkodes kodes = m_inst.artikelenInclusiefBTW ? kodesVanDeFactuur()
                                                            : Factuurkodes{m_inst.vrachtkostenBTWKode,
                                                                           m_inst.orderkostenBTWKode, 0, Money()};
    std::vector<Omzetpost> posten;
    for (const JournaalFactuurregel &r : m_regels) {
        const auto omzetgroep = m_opzoeken.omzetgroep(r.artikelnummer);
        if (!omzetgroep)
            throw Geweigerd{QStringLiteral("Factuur %1: artikel %2 niet gevonden").arg(m_f.factuur).arg(r.artikelnummer)};
        const auto rekeningen = m_opzoeken.omzetrekeningen(*omzetgroep);
        if (!rekeningen)
            throw Geweigerd{QStringLiteral("Factuur %1: artikelgroep %2 niet gevonden").arg(m_f.factuur).arg(*omzetgroep)};
        post(posten, (*rekeningen)[omzetIndex], r.btwKode, r.regeltotaal);
    }
    post(posten, m_inst.grootboekVrachtkosten, kodes.vracht, m_f.valutaVrachtkosten);
    post(posten, m_inst.grootboekOrderkosten, kodes.order, m_f.valutaOrderkosten);
    if (m_inst.artikelenInclusiefBTW)
        neemBTWAf(posten, kodes);

    const Money korting = bedrag(m_f.factuurkortingBedrag);
    if (!korting.isZero()) {
        const qint64 rekening = m_inst.grootboekFactuurkorting + m_optelwaarde;
        uit.grootboek.verzamel(rekening, kostenplaats(rekening), -korting, m_f.factuur);
    }
    for (std::size_t n = 1; n <= HoogsteBTWKode; ++n) {
        const Money btw = bedrag(m_f.valutaBTWBedrag[n]);
        if (!btw.isZero())
            uit.grootboek.verzamel(m_inst.grootboekBTW[n] + m_optelwaarde, 0, btw, m_f.factuur);
    }
    uit.debiteurbedrag = bedrag(m_f.valutaFactuurbedrag);
    m_uit = nullptr;
    return uit;
}

} // namespace

Money JournaalBedrag(Money bedrag, const qint64 *omrekenfaktor)
{
    if (omrekenfaktor)
        bedrag = (Exact::of(bedrag) * *omrekenfaktor / OmrekenfaktorSchaal).roundToMoney();
    return Exact::of(bedrag).cutToCentsJournal(bedrag.refSign());
}

Money BedragExclusiefBTW(Money bedrag, Money percentage)
{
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
            const bool rekeningBestaat = rekening > 0 && opzoeken.kostensoort(rekening);
            const Money marge = Money::fromRaw(Money::Scale / 100 * (u.grootboek.aantal() + 1));
            const Journaalverschil gevonden{factuur.factuur, u.grootboek.som(), u.debiteurbedrag};
            if ((verschil >= marge || -verschil >= marge) && gevonden != geaccordeerd) {
                uit.fout = QStringLiteral("Factuur %1: de journaalregels (%2) sluiten niet aan op het factuurbedrag (%3)")
                               .arg(factuur.factuur)
                               .arg(bedragTekst(u.grootboek.som()), bedragTekst(u.debiteurbedrag));
                if (rekeningBestaat)
                    uit.verschil = gevonden;
                return uit;
            }
            if (!rekeningBestaat) {
                uit.fout = QStringLiteral("Factuur %1: het verschil van %2 tussen het factuurbedrag en de "
                                          "grootboekregels kan niet worden geboekt: de grootboekrekening voor "
                                          "verschillen (GrootboekVerschillen in het controlebestand van Helvora) "
                                          "is niet ingevuld of bestaat niet")
                               .arg(factuur.factuur)
                               .arg(bedragTekst(verschil));
                return uit;
            }
            verschilregel = Journaalboeking{QLatin1Char('G'), rekening, verschil, 0};
            u.logregels << QStringLiteral("Factuur %1: verschil van %2 geboekt op grootboekrekening %3")
                               .arg(factuur.factuur)
                               .arg(bedragTekst(verschil))
                               .arg(rekening);
        }
        uit.boekingen.push_back({QLatin1Char('D'), factuur.debiteurennummer, u.debiteurbedrag, 0});
        for (const Journaalboeking &b : u.grootboek.bedragen()) {
            if (!b.bedrag.isZero())
                uit.boekingen.push_back(b);
        }
        if (verschilregel)
            uit.boekingen.push_back(*verschilregel);
        uit.logregels = u.logregels;
    } catch (const Geweigerd &g) {
        uit.boekingen.clear();
        uit.fout = g.melding;
    }
    return uit;
}

} // namespace orv
