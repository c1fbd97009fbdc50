/*
 * Maps FactuurBTWBerekening to rows of the table FactuurBTWBerekening, keyed on column Factuur.
 * lees and schrijf both walk the column list from kolommen() with a running index, so the field
 * order there and in both methods must stay the same. Each statement is prepared on its first use
 * and kept for the object's lifetime. Whether the table exists is checked once, in the
 * constructor, and every method does nothing or returns none without it. legVast builds on lees
 * and schrijf, and schrijf replaces a row by deleting and inserting.
 */
#include "data/FactuurBTWBerekeningOpslag.h"

#include <QStringList>
#include <QVariantHash>

#include "platform/db/Database.h"
#include "platform/db/EenSchrijfactie.h"

namespace orv {

namespace {

// Column name with its code appended, e.g. ("PercentageBTW", 3) gives "PercentageBTW3".
QString genummerd(const char *naam, int n)
{
    return QLatin1String(naam) + QString::number(n);
}

// The columns besides the key, in the order they are read and written.
QStringList kolommen()
{
    // For codes 1 .. 5 this gives 15 columns: two flags, five percentages, three codes, five
    // corrections.
    QStringList k{QStringLiteral("ArtikelenInclusiefBTW"), QStringLiteral("BTWBerekenen")};
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        k << genummerd("PercentageBTW", n);
    k << QStringLiteral("VrachtkostenBTWKode") << QStringLiteral("OrderkostenBTWKode")
      << QStringLiteral("FactuurkortingBTWKode");
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        k << genummerd("BTWCorrectie", n);
    return k;
}

Money geld(const QVariant &v)
{
    // A NULL column reads as zero.
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

} // namespace

FactuurBTWBerekeningOpslag::FactuurBTWBerekeningOpslag(db::Database &database)
    : m_db(database), m_heeftTabel(database.hasTable(QStringLiteral("FactuurBTWBerekening")))
{
}

std::optional<FactuurBTWBerekening> FactuurBTWBerekeningOpslag::lees(qint64 factuur)
{
    if (!m_heeftTabel)
        return std::nullopt;
    if (!m_lees)
        m_lees.emplace(m_db, QStringLiteral("SELECT %1 FROM FactuurBTWBerekening WHERE Factuur=:Factuur")
                                 .arg(kolommen().join(QStringLiteral(", "))));
    m_lees->execute({{QStringLiteral("Factuur"), factuur}});
    // No row for this invoice; finish releases the statement before the next execute.
    if (!m_lees->next()) {
        m_lees->finish();
        return std::nullopt;
    }
    const db::PreparedStatement &r = *m_lees;
    FactuurBTWBerekening b;
    int i = 0;
    // i follows the order of kolommen().
    b.artikelenInclusiefBTW = r.value(i++).toBool();
    b.btwBerekenen = r.value(i++).toBool();
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        b.percentageBTW[std::size_t(n)] = geld(r.value(i++));
    b.vrachtkostenBTWKode = r.value(i++).toInt();
    b.orderkostenBTWKode = r.value(i++).toInt();
    b.factuurkortingBTWKode = r.value(i++).toInt();
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        b.btwCorrectie[std::size_t(n)] = geld(r.value(i++));
    // Called on the found row as well, so the kept statement can be executed again.
    m_lees->finish();
    return b;
}

void FactuurBTWBerekeningOpslag::schrijf(qint64 factuur, const FactuurBTWBerekening &b)
{
    if (!m_heeftTabel)
        return;
    const QStringList k = kolommen();
    // Placeholders are the column names with ':' in front, e.g. ":Factuur, :ArtikelenInclusiefBTW,
    // …".
    if (!m_voegToe) {
        QStringList namen{QStringLiteral("Factuur")};
        namen << k;
        QStringList plaatsen;
        for (const QString &n : std::as_const(namen))
            plaatsen << u':' + n;
        m_voegToe.emplace(m_db, QStringLiteral("INSERT INTO FactuurBTWBerekening (%1) VALUES (%2)")
                                    .arg(namen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", "))));
    }
    QVariantHash waarden{{QStringLiteral("Factuur"), factuur}};
    int i = 0;
    waarden.insert(k[i++], b.artikelenInclusiefBTW);
    waarden.insert(k[i++], b.btwBerekenen);
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        waarden.insert(k[i++], b.percentageBTW[std::size_t(n)].toDouble());
    waarden.insert(k[i++], b.vrachtkostenBTWKode);
    waarden.insert(k[i++], b.orderkostenBTWKode);
    waarden.insert(k[i++], b.factuurkortingBTWKode);
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        waarden.insert(k[i++], b.btwCorrectie[std::size_t(n)].toDouble());
    // The old record and the new one go in one write.
    db::alsEenSchrijfactie(m_db, [&] {
        // Deleting first makes the insert a replacement whether or not a row existed.
        verwijder(factuur);
        m_voegToe->execute(waarden);
    });
}

void FactuurBTWBerekeningOpslag::legVast(qint64 factuur, FactuurBTWBerekening berekening, bool nieuweFactuur)
{
    if (!m_heeftTabel)
        return;
    // A new invoice has no record to read or keep.
    if (!nieuweFactuur) {
        if (const auto oud = lees(factuur)) {
            // The stored correction is copied in before comparing, so a correction alone never
            // counts as a change.
            berekening.btwCorrectie = oud->btwCorrectie;
            if (*oud == berekening)
                return;
        }
    }
    schrijf(factuur, berekening);
}

void FactuurBTWBerekeningOpslag::verwijder(qint64 factuur)
{
    if (!m_heeftTabel)
        return;
    if (!m_verwijder)
        m_verwijder.emplace(m_db, QStringLiteral("DELETE FROM FactuurBTWBerekening WHERE Factuur=:Factuur"));
    m_verwijder->execute({{QStringLiteral("Factuur"), factuur}});
}

} // namespace orv
