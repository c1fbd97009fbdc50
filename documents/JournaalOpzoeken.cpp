/*
 * Reads the invoicing and general control records once, when it is built, and prepares one
 * statement per lookup. Each lookup except tegenrekening goes through eenmaal, which keeps per key
 * either the first row's value or the fact that no row was found. A key is therefore asked of the
 * database at most once per object, whether or not it exists. tegenrekening is not cached and
 * queries on every call.
 */
#include "documents/JournaalOpzoeken.h"

#include "platform/db/Database.h"

namespace orv {

namespace {

// Looks `sleutel` up once per run: the first row's values through `lees`,
// or no value when there is no row.
template <class Waarde, class Sleutel, class Lees>
std::optional<Waarde> eenmaal(QHash<Sleutel, std::optional<Waarde>> &bekend, const Sleutel &sleutel,
                              db::PreparedStatement &opdracht, const QString &param, const QVariant &waarde,
                              Lees lees)
{
    // A hit can be a remembered absence as well, so a missing key is not queried a second time.
    if (auto it = bekend.constFind(sleutel); it != bekend.cend())
        return *it;
    // The same prepared statement is run again for each new key, with the key bound as the named
    // parameter.
    opdracht.execute({{param, waarde}});
    std::optional<Waarde> uit;
    // Only the first row counts; any further rows are ignored.
    if (opdracht.next())
        uit = lees(opdracht);
    // The statement is finished on both paths, found and not found, before the outcome is
    // remembered.
    opdracht.finish();
    bekend.insert(sleutel, uit);
    return uit;
}

} // namespace

JournaalOpzoeken::JournaalOpzoeken(db::Database &database)
    : m_db(database),
      m_debiteur(database, QStringLiteral("SELECT Valutakode FROM Debiteuren WHERE Nummer=:K")),
      m_valuta(database, QStringLiteral("SELECT GrootboekOptelwaarde FROM FactuurValutakode WHERE Valutakode=:K")),
      m_groep(database, QStringLiteral("SELECT Omzetsoort FROM Groepen WHERE Groep=:K")),
      m_artikel(database, QStringLiteral("SELECT Omzetgroep FROM FactuurArtikelen WHERE Artikelnummer=:K")),
      m_omzetgroep(database, QStringLiteral("SELECT GrootboekOmzet1, GrootboekOmzet2, GrootboekOmzet3, "
                                            "GrootboekOmzet4 FROM FactuurOmzetgroepen WHERE Omzetgroep=:K")),
      m_rekening(database, QStringLiteral("SELECT Kostensoort FROM Grootboekrekeningen WHERE Nummer=:K"))
{
    // Only the first row is read. With no row, every setting keeps its default: false, 0, or a
    // default Money.
    db::PreparedStatement fac(database, QStringLiteral(
        "SELECT ArtikelenInclusiefBTW, VrachtkostenBTWKode, OrderkostenBTWKode, GrootboekVrachtkosten, "
        "GrootboekOrderkosten, GrootboekFactuurkorting, DagboekFacturering, FactuurkortingBTWKode "
        "FROM FactuurControlebestand"));
    fac.execute();
    if (fac.next()) {
        // Any nonzero value counts as true.
        m_instellingen.artikelenInclusiefBTW = fac.value(0).toLongLong() != 0;
        m_instellingen.vrachtkostenBTWKode = fac.value(1).toInt();
        m_instellingen.orderkostenBTWKode = fac.value(2).toInt();
        m_instellingen.grootboekVrachtkosten = fac.value(3).toLongLong();
        m_instellingen.grootboekOrderkosten = fac.value(4).toLongLong();
        m_instellingen.grootboekFactuurkorting = fac.value(5).toLongLong();
        m_instellingen.dagboekFacturering = fac.value(6).toInt();
        m_instellingen.factuurkortingBTWKode = fac.value(7).toInt();
    }
    fac.finish();

    db::PreparedStatement ctr(database, QStringLiteral(
        "SELECT GrootboekVerschillen, GrootboekBTW01, GrootboekBTW02, GrootboekBTW03, GrootboekBTW04, "
        "GrootboekBTW05, PercentageBTW01, PercentageBTW02, PercentageBTW03, PercentageBTW04, PercentageBTW05 "
        "FROM Controlebestand"));
    ctr.execute();
    if (ctr.next()) {
        m_instellingen.grootboekVerschillen = ctr.value(0).toLongLong();
        // The SELECT lists GrootboekVerschillen, then five accounts, then five percentages. So
        // code n is read from column n and its percentage from column HoogsteBTWKode + n. For
        // example, if HoogsteBTWKode is 5, n = 2 reads GrootboekBTW02 from column 2 and
        // PercentageBTW02 from column 7. Index 0 of both arrays stays at its default.
        for (int n = 1; n <= HoogsteBTWKode; ++n) {
            m_instellingen.grootboekBTW[std::size_t(n)] = ctr.value(n).toLongLong();
            const QVariant p = ctr.value(HoogsteBTWKode + n);
            m_instellingen.percentageBTW[std::size_t(n)] = p.isNull() ? Money() : Money::fromDouble(p.toDouble());
        }
    }
    ctr.finish();
}

std::optional<JournaalDebiteur> JournaalOpzoeken::debiteur(qint64 nummer)
{
    return eenmaal<JournaalDebiteur>(m_debiteuren, nummer, m_debiteur, QStringLiteral("K"), nummer,
                                     [](db::PreparedStatement &q) {
                                         return JournaalDebiteur{q.value(0).toLongLong()};
                                     });
}

std::optional<qint64> JournaalOpzoeken::optelwaarde(qint64 valutakode)
{
    return eenmaal<qint64>(m_optelwaarden, valutakode, m_valuta, QStringLiteral("K"), valutakode,
                           [](db::PreparedStatement &q) { return q.value(0).toLongLong(); });
}

std::optional<int> JournaalOpzoeken::omzetsoort(qint64 groep)
{
    return eenmaal<int>(m_omzetsoorten, groep, m_groep, QStringLiteral("K"), groep,
                        [](db::PreparedStatement &q) { return q.value(0).toInt(); });
}

std::optional<qint64> JournaalOpzoeken::omzetgroep(const QString &artikelnummer)
{
    // Articles are keyed by their text number, in a cache of their own.
    return eenmaal<qint64>(m_artikelen, artikelnummer, m_artikel, QStringLiteral("K"), artikelnummer,
                           [](db::PreparedStatement &q) { return q.value(0).toLongLong(); });
}

std::optional<std::array<qint64, 4>> JournaalOpzoeken::omzetrekeningen(qint64 omzetgroep)
{
    // The four revenue accounts, in column order, become indexes 0 to 3.
    return eenmaal<std::array<qint64, 4>>(m_omzetgroepen, omzetgroep, m_omzetgroep, QStringLiteral("K"), omzetgroep,
                                          [](db::PreparedStatement &q) {
                                              return std::array<qint64, 4>{q.value(0).toLongLong(),
                                                                           q.value(1).toLongLong(),
                                                                           q.value(2).toLongLong(),
                                                                           q.value(3).toLongLong()};
                                          });
}

std::optional<int> JournaalOpzoeken::kostensoort(qint64 rekening)
{
    return eenmaal<int>(m_kostensoorten, rekening, m_rekening, QStringLiteral("K"), rekening,
                        [](db::PreparedStatement &q) { return q.value(0).toInt(); });
}

std::optional<qint64> JournaalOpzoeken::tegenrekening(qint64 dagboek)
{
    // COALESCE turns an empty GrootboekTegen into 0. A null result is therefore taken as "no
    // journal row", and it gives no value.
    const QVariant v = m_db.scalar(QStringLiteral("SELECT COALESCE(GrootboekTegen, 0) FROM Dagboeken WHERE Nummer=:K"),
                                   {{QStringLiteral("K"), dagboek}});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace orv
