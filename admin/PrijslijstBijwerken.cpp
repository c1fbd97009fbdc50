/*
 * Recomputes article prices and price-list rows inside one transaction. voerUit walks the price
 * lists from..to. For each list above 0 it asks Run::koers for the rate, then reads the articles
 * in range through Run::artikelen. For list 0 each article goes to standaardprijzen; for every
 * other list it goes to prijslijstregel. All writes go through the inherited
 * Schrijfacties::schrijf, and beginRun is called before the run starts. The Run counts the empty
 * prices it skipped over the whole run.
 */
#include "admin/PrijslijstBijwerken.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "admin/VerwerkingAfbreken.h"
#include "common/Logboek.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

using db::PreparedStatement;

constexpr int AantalStaffels = 5;
// Article prices are numbered from 0, staffel prices from 1.
constexpr int AantalArtikelprijzen = 6;   // Prijs0..Prijs5

// An empty price is a price not in use: it stays empty.
using Prijs = std::optional<Money>;

Prijs geld(const QVariant &v)
{
    // NULL stays empty; any other value, 0 included, becomes a price.
    return v.isNull() ? Prijs() : Prijs(Money::fromDouble(v.toDouble()));
}

QString janee(bool waar)
{
    return waar ? QStringLiteral("J/") : QStringLiteral("N/");
}

QString factorTekst(std::int64_t factor)
{
    // The factor is kept as an integer scaled by FactorSchaal and shown as a decimal again.
    return GetalNaarTekst(9, 5, double(factor) / double(PrijsParameters::FactorSchaal));
}

struct Artikel {
    QVariant nummer;
    std::array<Prijs, AantalArtikelprijzen> prijzen{};
    std::array<Prijs, AantalStaffels> staffels{};
};

// Example: lijst("Prijs%1", 0, 6, ", ") gives "Prijs0, Prijs1, ..., Prijs5"; with first 1 and
// count 5 the numbers run 1..5.
QString lijst(const char *basis, int eerste, int aantal, const char *scheiding)
{
    QStringList delen;
    for (int i = eerste; i < eerste + aantal; ++i)
        delen << QString::fromLatin1(basis).arg(i);
    return delen.join(QLatin1String(scheiding));
}

} // namespace

class PrijslijstBijwerken::Run {
public:
    Run(db::Database &database, const PrijslijstKeuze &keuze, Schrijfacties &schrijfacties)
        : m_db(database), m_keuze(keuze), m_schrijfacties(schrijfacties)
    {
    }

    // The rate of price list p in hundred-thousandths; 0 when p does not
    // exist, -1 when its currency is missing or unusable.
    std::int64_t koers(int p);
    std::vector<Artikel> artikelen();
    void standaardprijzen(const Artikel &artikel, const PrijsParameters &parameters);
    void prijslijstregel(int p, const Artikel &artikel, const PrijsParameters &parameters);
    int legePrijzen() const { return m_legePrijzen; }

private:
    // The recomputed price to write; an empty price is not recomputed but
    // counted, and written as NULL, which leaves the field as it is.
    QVariant nieuwePrijs(bool uitStandaardprijs, const Prijs &prijs, const PrijsParameters &parameters);

    // m_db must stay declared before the statement members: they are initialised from it in
    // declaration order.
    db::Database &m_db;
    const PrijslijstKeuze &m_keuze;
    Schrijfacties &m_schrijfacties;
    int m_legePrijzen = 0;

    // Prepared once per Run and reused for every price list and article.
    PreparedStatement m_prijslijst{m_db, QStringLiteral("SELECT Valutakode FROM FactuurPrijslijst WHERE Prijslijst=:P")};
    PreparedStatement m_valuta{m_db, QStringLiteral("SELECT Koers FROM FactuurValutakode WHERE Valutakode=:V")};
    // Column order is Artikelnummer, Prijs0..5, StaffelPrijs1..5; artikelen() reads them at those
    // positions.
    PreparedStatement m_artikelen{m_db, QStringLiteral(
        "SELECT Artikelnummer, %1, %2 FROM FactuurArtikelen WHERE Artikelnummer>=:Van AND Artikelnummer<=:Tm "
        "ORDER BY Artikelnummer").arg(lijst("Prijs%1", 0, AantalArtikelprijzen, ", "),
                                      lijst("StaffelPrijs%1", 1, AantalStaffels, ", "))};
    // COALESCE keeps a field's current value when its parameter is NULL, so an empty price leaves
    // it untouched.
    PreparedStatement m_artikelBijwerken{m_db, QStringLiteral(
        "UPDATE FactuurArtikelen SET %1, %2 WHERE Artikelnummer=:Artikel")
        .arg(lijst("Prijs%1=COALESCE(:P%1, Prijs%1)", 0, AantalArtikelprijzen, ", "),
             lijst("StaffelPrijs%1=COALESCE(:S%1, StaffelPrijs%1)", 1, AantalStaffels, ", "))};
    PreparedStatement m_regel{m_db, QStringLiteral(
        "SELECT Prijs, %1 FROM FactuurPrijslijstArtikelen WHERE Prijslijst=:P AND Artikelnummer=:Artikel")
        .arg(lijst("StaffelPrijs%1", 1, AantalStaffels, ", "))};
    PreparedStatement m_regelBijwerken{m_db, QStringLiteral(
        "UPDATE FactuurPrijslijstArtikelen SET Prijs=COALESCE(:Prijs, Prijs), %1 "
        "WHERE Prijslijst=:P AND Artikelnummer=:Artikel")
        .arg(lijst("StaffelPrijs%1=COALESCE(:S%1, StaffelPrijs%1)", 1, AantalStaffels, ", "))};
    // No COALESCE here: a NULL parameter leaves the new row's field empty.
    PreparedStatement m_regelToevoegen{m_db, QStringLiteral(
        "INSERT INTO FactuurPrijslijstArtikelen (Prijslijst, Artikelnummer, Prijs, %1) VALUES (:P, :Artikel, :Prijs, %2)")
        .arg(lijst("StaffelPrijs%1", 1, AantalStaffels, ", "), lijst(":S%1", 1, AantalStaffels, ", "))};
};

std::int64_t PrijslijstBijwerken::Run::koers(int p)
{
    m_prijslijst.execute({{QStringLiteral("P"), p}});
    // A missing price list returns 0, which voerUit passes over without a message.
    if (!m_prijslijst.next())
        return 0;
    const QVariant valutakode = m_prijslijst.value(0);
    m_prijslijst.finish();
    // A NULL currency code is looked up as 0.
    m_valuta.execute({{QStringLiteral("V"), valutakode.isNull() ? QVariant(0) : valutakode}});
    const bool gevonden = m_valuta.next();
    // A currency code without a FactuurValutakode row counts as rate 0, which the check below
    // turns into -1.
    const double waarde = gevonden ? m_valuta.value(0).toDouble() : 0.0;
    m_valuta.finish();
    // Five decimals, as the rate is kept; NaN and beyond-range rates count as unusable.
    const double schaal = waarde * double(PrijsParameters::FactorSchaal);
    // Below 0.5 the rate would round to 0 or less, so such rates count as unusable like a missing
    // currency.
    if (!std::isfinite(schaal) || schaal < 0.5 || schaal > 1e15)
        return -1;
    return std::llround(schaal);
}

std::vector<Artikel> PrijslijstBijwerken::Run::artikelen()
{
    // All articles are read into memory and the cursor finished before any write.
    std::vector<Artikel> uit;
    m_artikelen.execute({{QStringLiteral("Van"), m_keuze.artikelVan}, {QStringLiteral("Tm"), m_keuze.artikelTm}});
    while (m_artikelen.next()) {
        Artikel a;
        a.nummer = m_artikelen.value(0);
        for (int i = 0; i < AantalArtikelprijzen; ++i)
            a.prijzen[std::size_t(i)] = geld(m_artikelen.value(1 + i));
        for (int i = 0; i < AantalStaffels; ++i)
            a.staffels[std::size_t(i)] = geld(m_artikelen.value(1 + AantalArtikelprijzen + i));
        uit.push_back(std::move(a));
    }
    m_artikelen.finish();
    return uit;
}

QVariant PrijslijstBijwerken::Run::nieuwePrijs(bool uitStandaardprijs, const Prijs &prijs,
                                              const PrijsParameters &parameters)
{
    // The count runs across all lists of the run, so voerUit reads it once at the end.
    if (!prijs) {
        ++m_legePrijzen;
        return {};
    }
    return BerekenPrijs(uitStandaardprijs, *prijs, parameters).toDouble();
}

void PrijslijstBijwerken::Run::standaardprijzen(const Artikel &artikel, const PrijsParameters &parameters)
{
    QVariantHash w{{QStringLiteral("Artikel"), artikel.nummer}};
    // Keys P0..P5 and S1..S5 match the placeholders of m_artikelBijwerken.
    for (int i = 0; i < AantalArtikelprijzen; ++i)
        w.insert(QStringLiteral("P%1").arg(i), nieuwePrijs(false, artikel.prijzen[std::size_t(i)], parameters));
    for (int i = 0; i < AantalStaffels; ++i)
        w.insert(QStringLiteral("S%1").arg(i + 1), nieuwePrijs(false, artikel.staffels[std::size_t(i)], parameters));
    m_schrijfacties.schrijf(m_artikelBijwerken, w);
}

void PrijslijstBijwerken::Run::prijslijstregel(int p, const Artikel &artikel, const PrijsParameters &parameters)
{
    QVariantHash w{{QStringLiteral("P"), p}, {QStringLiteral("Artikel"), artikel.nummer}};
    // Both the lookup and the write are keyed on list and article number, held in w.
    m_regel.execute(w);
    const bool gevonden = m_regel.next();
    Prijs prijs;
    std::array<Prijs, AantalStaffels> staffels{};
    if (gevonden) {
        prijs = geld(m_regel.value(0));
        for (int i = 0; i < AantalStaffels; ++i)
            staffels[std::size_t(i)] = geld(m_regel.value(1 + i));
    }
    m_regel.finish();
    // An article without a row is passed over unless adding is on.
    if (!gevonden && !m_keuze.toevoegen)
        return;

    // A new row always starts from the standard prices; an existing row does so only with
    // overwriting on. The flag goes to BerekenPrijs with the prices.
    const bool uitStandaard = !gevonden || m_keuze.overschrijven;
    if (uitStandaard) {
        // Only Prijs0 feeds the row's Prijs; Prijs1..Prijs5 are not used for price lists.
        prijs = artikel.prijzen[0];
        staffels = artikel.staffels;
    }
    w.insert(QStringLiteral("Prijs"), nieuwePrijs(uitStandaard, prijs, parameters));
    for (int i = 0; i < AantalStaffels; ++i)
        w.insert(QStringLiteral("S%1").arg(i + 1), nieuwePrijs(uitStandaard, staffels[std::size_t(i)], parameters));
    // An existing row is updated (NULL keeps its field); otherwise a row is inserted (NULL stays
    // empty).
    m_schrijfacties.schrijf(gevonden ? m_regelBijwerken : m_regelToevoegen, w);
}

PrijslijstBijwerken::PrijslijstBijwerken(db::Database &database) : m_database(database) {}

QString PrijslijstBijwerken::logregel(const PrijslijstKeuze &k)
{
    const PrijsParameters &p = k.parameters;
    // Fields in order: list from/to, overschrijven and toevoegen as J/ or N/, both factors,
    // percentage, minimum, maximum, afrondenOp, and the afronden mode as a number.
    return QStringLiteral("Prijslijst berekenen: ") + QString::number(k.prijslijstVan) + u'/'
        + QString::number(k.prijslijstTm) + u'/' + janee(k.overschrijven) + janee(k.toevoegen)
        + factorTekst(p.factorVermenigvuldigen) + u'/' + factorTekst(p.factorDelen) + u'/'
        + BedragNaarTekst(7, 2, p.percentage) + u'/' + BedragNaarTekst(7, 2, p.minimum) + u'/'
        + BedragNaarTekst(7, 2, p.maximum) + u'/' + BedragNaarTekst(7, 2, p.afrondenOp) + u'/'
        + QString::number(int(p.afronden));
}

PrijslijstUitkomst PrijslijstBijwerken::voerUit(const PrijslijstKeuze &keuze,
                                                const std::function<void(int, int)> &prijslijst,
                                                const std::function<void()> &artikel)
{
    PrijslijstUitkomst uitkomst;
    int legePrijzen = 0;
    beginRun();
    try {
        SchrijfLogboek(logregel(keuze));
        m_database.startTransaction();
        {
            Run run(m_database, keuze, *this);
            // Lists run in ascending order inside one transaction, so list 0, when included, is
            // written first. Later lists then read the standard prices as updated. When van is
            // above tm nothing is done and the empty transaction is committed.
            for (int p = keuze.prijslijstVan; p <= keuze.prijslijstTm; ++p) {
                PrijsParameters parameters = keuze.parameters;
                // List 0 keeps the standard prices' own currency: its rate is FactorSchaal, a
                // factor of one.
                parameters.koers = PrijsParameters::FactorSchaal;
                if (p > 0) {
                    const std::int64_t k = run.koers(p);
                    // Rate 0: the list does not exist and is passed over silently.
                    if (k == 0)
                        continue;
                    // A negative rate means its currency is missing or unusable; the message waits
                    // in meldingen for the caller.
                    if (k < 0) {
                        uitkomst.meldingen << QStringLiteral("Prijslijst %1 valutakode niet aanwezig").arg(p);
                        continue;
                    }
                    parameters.koers = k;
                }
                // Read again for every list, so each list sees the standard prices written earlier
                // in this transaction.
                const std::vector<Artikel> artikelen = run.artikelen();
                if (prijslijst)
                    prijslijst(p, int(artikelen.size()));
                for (const Artikel &a : artikelen) {
                    if (p == 0)
                        run.standaardprijzen(a, parameters);
                    else
                        run.prijslijstregel(p, a, parameters);
                    if (artikel)
                        artikel();
                }
            }
            // Taken before the block ends and the Run, with its count and statements, is destroyed
            // before commit.
            legePrijzen = run.legePrijzen();
        }
        m_database.commit();
    } catch (...) {
        uitkomst.fout = FoutTekst(std::current_exception());
        VerwerkingAfbreken(m_database, uitkomst.fout);
        return uitkomst;
    }
    uitkomst.gereed = true;
    // Set only after commit; a failed run reports no empty prices.
    uitkomst.legePrijzen = legePrijzen;
    return uitkomst;
}

} // namespace orv
