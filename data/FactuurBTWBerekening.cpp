#include "data/FactuurBTWBerekening.h"

#include <QStringList>
#include <QVariantHash>

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace {

const QString Tabel = QStringLiteral("FactuurBTWBerekening");

QString genummerd(const char *naam, int n)
{
    return QLatin1String(naam) + QString::number(n);
}

QStringList kolommen()
{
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
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

} // namespace

FactuurBTWBerekening BTWBerekeningVolgens(const FactuurInstellingen &inst, bool btwBerekenen)
{
    FactuurBTWBerekening b;
    b.artikelenInclusiefBTW = inst.artikelenInclusiefBTW;
    b.btwBerekenen = btwBerekenen;
    b.percentageBTW = inst.percentageBTW;
    b.percentageBTW[0] = Money();
    if (btwBerekenen) {
        b.vrachtkostenBTWKode = inst.vrachtkostenBTWKode;
        b.orderkostenBTWKode = inst.orderkostenBTWKode;
        b.factuurkortingBTWKode = inst.factuurkortingBTWKode;
    }
    return b;
}

std::optional<FactuurBTWBerekening> LeesFactuurBTWBerekening(db::Database &database, qint64 factuur)
{
    if (!database.hasTable(Tabel))
        return std::nullopt;
    const QStringList k = kolommen();
    db::PreparedStatement lees(database, QStringLiteral("SELECT %1 FROM FactuurBTWBerekening WHERE Factuur=:Factuur")
                                             .arg(k.join(QStringLiteral(", "))));
    lees.execute({{QStringLiteral("Factuur"), factuur}});
    if (!lees.next())
        return std::nullopt;
    FactuurBTWBerekening b;
    int i = 0;
    b.artikelenInclusiefBTW = lees.value(i++).toBool();
    b.btwBerekenen = lees.value(i++).toBool();
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        b.percentageBTW[std::size_t(n)] = geld(lees.value(i++));
    b.vrachtkostenBTWKode = lees.value(i++).toInt();
    b.orderkostenBTWKode = lees.value(i++).toInt();
    b.factuurkortingBTWKode = lees.value(i++).toInt();
    for (int n = 1; n <= HoogsteBTWKode; ++n)
        b.btwCorrectie[std::size_t(n)] = geld(lees.value(i++));
    lees.finish();
    return b;
}

void SchrijfFactuurBTWBerekening(db::Database &database, qint64 factuur, const FactuurBTWBerekening &b)
{
    const QStringList k = kolommen();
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
    QStringList namen{QStringLiteral("Factuur")};
    namen << k;
    QStringList plaatsen;
    for (const QString &n : std::as_const(namen))
        plaatsen << u':' + n;
    database.execute(QStringLiteral("DELETE FROM FactuurBTWBerekening WHERE Factuur=:Factuur"),
                     {{QStringLiteral("Factuur"), factuur}});
    database.execute(QStringLiteral("INSERT INTO FactuurBTWBerekening (%1) VALUES (%2)")
                         .arg(namen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", "))),
                     waarden);
}

BTWCorrectie LeesBTWCorrectie(db::Database &database, qint64 factuur)
{
    const std::optional<FactuurBTWBerekening> b = LeesFactuurBTWBerekening(database, factuur);
    return b ? b->btwCorrectie : BTWCorrectie{};
}

void SchrijfBTWCorrectie(db::Database &database, qint64 factuur, const BTWCorrectie &correctie,
                         const FactuurBTWBerekening &zonderRecord)
{
    std::optional<FactuurBTWBerekening> b = LeesFactuurBTWBerekening(database, factuur);
    if (!b) {
        if (isLeeg(correctie))
            return;   // nothing to keep
        if (!database.hasTable(Tabel))
            throw db::DatabaseError(QStringLiteral("De handmatige BTW-correctie kan niet worden bewaard: "
                                                   "de tabel FactuurBTWBerekening ontbreekt"));
        b = zonderRecord;
    }
    if (b->btwCorrectie == correctie)
        return;
    b->btwCorrectie = correctie;
    b->btwCorrectie[0] = Money();
    SchrijfFactuurBTWBerekening(database, factuur, *b);
}

void VerwijderFactuurBTWBerekening(db::Database &database, qint64 factuur)
{
    if (!database.hasTable(Tabel))
        return;
    database.execute(QStringLiteral("DELETE FROM FactuurBTWBerekening WHERE Factuur=:Factuur"),
                     {{QStringLiteral("Factuur"), factuur}});
}

} // namespace orv
