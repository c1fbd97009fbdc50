/*
 * Changes the backorder of one order line and rebuilds its order's totals in one transaction,
 * committed only when the change went through. wijzigBackorder reads the order and its line and
 * applies its checks in a fixed order: decimals, a remainder below 0,01, then the delivered floor.
 * It then writes the line, reopens a closed order, hands all the order's lines to
 * HerberekenOrdertotalen and writes the totals. leesMutatie turns the typed text into the Money it
 * takes; backorderLijstSql and isGeheelGetal serve the list of lines with a backorder.
 */
#include "documents/BackorderMutatie.h"

#include <vector>

#include <QRegularExpression>

#include "data/OrderBerekening.h"
#include "documents/Documentinvoer.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace {

Money geld(const QVariant &v)
{
    // A NULL column counts as 0, so a line with nothing delivered yet has AantalGeleverd 0.
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

BackorderUitkomst uitkomst(BackorderUitkomst::Soort soort, QString melding = {})
{
    return {soort, std::move(melding)};
}

// Completion bills what differs by more than 0,009.
constexpr int Decimalen = AantalDecimalen;
// Scale raw units make 1, so Scale / 100 raw units is 0,01.
const Money KleinsteAantal = Money::fromRaw(Money::Scale / 100);

QString teVeelDecimalen()
{
    return QStringLiteral("Te muteren heeft te veel decimalen: ten hoogste %1 decimalen toegestaan, zoals bij "
                          "Aantal en Aantal backorder")
        .arg(Decimalen);
}

bool heeftMeerDecimalen(Money m)
{
    // A remainder means a non-zero digit beyond the second decimal: 1,005 has one, 1,50 has none.
    return m.raw() % (Money::Scale / 100) != 0;
}

} // namespace

BackorderUitkomst wijzigBackorder(db::Database &database, qint64 order, qint64 regelnummer, Money mutatie)
{
    using Soort = BackorderUitkomst::Soort;
    // A zero change returns before any transaction is opened or any row is read.
    if (mutatie.isZero())
        return uitkomst(Soort::Ongewijzigd);
    const QVariantHash sleutel{{QStringLiteral("Order"), order}, {QStringLiteral("Regelnummer"), regelnummer}};

    // The reads below are inside the transaction as well, so the totals are rebuilt from the lines
    // as they stand after this line's update.
    database.startTransaction();
    try {
        BackorderUitkomst u;
        {
            // The order is checked before its line, so a removed order gets its own message rather
            // than the line's.
            if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurOrders WHERE [Order]=:Order"), sleutel)
                    .toLongLong() == 0) {
                u = uitkomst(Soort::OrderWeg, QStringLiteral("Order %1 is niet meer aanwezig").arg(order));
            } else {
                db::PreparedStatement regel(database, QStringLiteral(
                    "SELECT Aantal, AantalGeleverd, AantalBackorder FROM FactuurOrderregels "
                    "WHERE [Order]=:Order AND Regelnummer=:Regelnummer"));
                regel.execute(sleutel);
                if (!regel.next()) {
                    u = uitkomst(Soort::RegelWeg, QStringLiteral("Orderregel kon niet gewijzigd worden !?"));
                } else {
                    const Money aantal = geld(regel.value(0));
                    const Money geleverd = geld(regel.value(1));
                    const Money backorder = geld(regel.value(2));
                    regel.finish();
                    // Example: Aantal 10 with 4 delivered gives -6. A change of -7 would leave
                    // Aantal 3, below the 4 delivered, and is refused; -6 leaves Aantal 4.
                    const Money ondergrens = -(aantal - geleverd);
                    const Money teLeveren = aantal + mutatie - geleverd;
                    // More than two decimals pass only when the change is exactly the backorder,
                    // so a whole backorder can still be released.
                    if (heeftMeerDecimalen(mutatie) && mutatie != backorder) {
                        u = uitkomst(Soort::Geweigerd, teVeelDecimalen());
                    } else if (!teLeveren.isZero() && teLeveren < KleinsteAantal && -teLeveren < KleinsteAantal) {
                        // Refused when what remains to deliver lies strictly between -0,01 and
                        // 0,01 yet is not 0, such as 0,005; exactly 0 passes.
                        u = uitkomst(Soort::Geweigerd,
                                     QStringLiteral("Er blijft dan %1 te leveren: minder dan 0,01 wordt bij het "
                                                    "gereedmelden niet gefactureerd")
                                         .arg(fmt::formatMoney(QStringLiteral("0.00##"), teLeveren)));
                    } else if (mutatie < ondergrens) {
                        u = uitkomst(Soort::Geweigerd,
                                     QStringLiteral("Te muteren mag niet kleiner zijn dan %1: er is al %2 geleverd")
                                         .arg(fmt::formatMoney(QStringLiteral(",0.00"), ondergrens),
                                              fmt::formatMoney(QStringLiteral(",0.00"), geleverd)));
                    } else {
                        // Example: backorder 5 and change 7 give rest -2, so AantalBackorder
                        // becomes 0 and Aantal grows by 7. A change of -3 gives rest 8, adding to
                        // the backorder.
                        const Money rest = backorder - mutatie;
                        QVariantHash w = sleutel;
                        w.insert(QStringLiteral("Aantal"), (aantal + mutatie).toDouble());
                        w.insert(QStringLiteral("Backorder"), (rest > Money() ? rest : Money()).toDouble());
                        // The line is open for delivery again, and so is its
                        // order when it was closed.
                        database.execute(QStringLiteral("UPDATE FactuurOrderregels SET Aantal=:Aantal, "
                                                        "AantalBackorder=:Backorder, KodeVerwerking=0 "
                                                        "WHERE [Order]=:Order AND Regelnummer=:Regelnummer"),
                                         w);
                        // Only orders at 10 or above are changed; an order already at 0 or 1 keeps
                        // its code.
                        database.execute(QStringLiteral("UPDATE FactuurOrders SET KodeVerwerking=1 "
                                                        "WHERE [Order]=:Order AND KodeVerwerking>=10"),
                                         {{QStringLiteral("Order"), order}});
                        // The order's totals from all its lines.
                        db::PreparedStatement regels(database, QStringLiteral(
                            "SELECT Aantal, AantalBackorder, Prijs, Korting, MaatBerekend, GewichtBruto, GewichtNetto "
                            "FROM FactuurOrderregels WHERE [Order]=:Order ORDER BY Regelnummer"));
                        regels.execute(sleutel);
                        std::vector<Orderregel> lijst;
                        while (regels.next())
                            lijst.push_back({geld(regels.value(0)), geld(regels.value(1)), geld(regels.value(2)),
                                             geld(regels.value(3)), geld(regels.value(4)), geld(regels.value(5)),
                                             geld(regels.value(6))});
                        regels.finish();
                        Ordertotalen t;
                        // The message of a failing rebuild gets the order number appended.
                        if (const auto r = HerberekenOrdertotalen(t, lijst); !r) {
                            // The transaction goes back: nothing of it is written.
                            u = uitkomst(Soort::Geweigerd, r.melding() + QStringLiteral(" (order %1)").arg(order));
                        } else {
                            // The order total is written as 0 when the rebuild gave none; the
                            // weights and the discount total always come from it.
                            database.execute(QStringLiteral("UPDATE FactuurOrders SET Ordertotaal=:Totaal, "
                                                            "GewichtBruto=:Bruto, GewichtNetto=:Netto, "
                                                            "OrderkortingTotaal=:Korting WHERE [Order]=:Order"),
                                             {{QStringLiteral("Order"), order},
                                              {QStringLiteral("Totaal"), t.ordertotaal.value_or(Money()).toDouble()},
                                              {QStringLiteral("Bruto"), t.gewichtBruto.toDouble()},
                                              {QStringLiteral("Netto"), t.gewichtNetto.toDouble()},
                                              {QStringLiteral("Korting"), t.orderkortingTotaal.toDouble()}});
                            u = uitkomst(Soort::Gewijzigd);
                        }
                    }
                }
            }
        }
        // A refusal reached after the updates above is undone here by the rollback, since only
        // Gewijzigd commits.
        if (u.soort == Soort::Gewijzigd)
            database.commit();
        else
            database.rollbackQuietly();
        return u;
    } catch (...) {
        // The rollback runs only while the transaction is still open; the exception is then passed
        // on unchanged.
        if (database.inTransaction())
            database.rollback();
        throw;
    }
}

std::optional<Money> leesMutatie(const QString &tekst, QString &melding)
{
    // Blank text gives 0, which wijzigBackorder returns as Ongewijzigd without touching the
    // database.
    if (tekst.trimmed().isEmpty())
        return Money();
    const std::optional<Money> m = fmt::parseMoney(tekst);
    if (!m) {
        melding = QStringLiteral("Te muteren is geen getal");
        return std::nullopt;
    }
    // Beyond the four decimals a quantity is held in, the text itself tells.
    if (const auto decimalen = getypteDecimalen(tekst); decimalen && *decimalen > 4) {
        // Only five or more typed decimals end here; a value such as 1,123 passes and is judged
        // later by wijzigBackorder's two-decimal rule against the backorder.
        melding = teVeelDecimalen();
        return std::nullopt;
    }
    return m;
}

QStringList backorderLijstSql(int volgorde)
{
    QStringList sql{
        QStringLiteral("SELECT FactuurOrderregels.[Order],"),
        QStringLiteral("  FactuurOrderregels.Artikelnummer,"),
        QStringLiteral("  FactuurOrderregels.Omschrijving,"),
        QStringLiteral("  FactuurOrderregels.Aantal,"),
        QStringLiteral("  FactuurOrderregels.AantalBackorder,"),
        QStringLiteral("  FactuurOrderregels.KodeVerwerking,"),
        QStringLiteral("  FactuurOrderregels.Regelnummer,"),
        QStringLiteral("  FactuurOrderregels.GewichtBruto,"),
        QStringLiteral("  FactuurOrderregels.GewichtNetto,"),
        QStringLiteral("  FactuurOrders.Debiteurennummer,"),
        QStringLiteral("  FactuurOrders.Datum,"),
        QStringLiteral("  Debiteuren.Naam,"),
        QStringLiteral("  Debiteuren.Voorletters,"),
        QStringLiteral("  Debiteuren.Voorvoegsels"),
        QStringLiteral("FROM (FactuurOrderregels"),
        QStringLiteral("LEFT JOIN FactuurOrders"),
        QStringLiteral("ON FactuurOrderregels.[Order]=FactuurOrders.[Order])"),
        QStringLiteral("LEFT JOIN Debiteuren"),
        QStringLiteral("ON FactuurOrders.Debiteurennummer=Debiteuren.Nummer"),
        QStringLiteral("WHERE FactuurOrders.Debiteurennummer>=:DebVan"),
        QStringLiteral("  AND FactuurOrders.Debiteurennummer<=:DebTm"),
        QStringLiteral("  AND FactuurOrderregels.[Order]>=:OrdVan"),
        QStringLiteral("  AND FactuurOrderregels.[Order]<=:OrdTm"),
        QStringLiteral("  AND FactuurOrderregels.AantalBackorder>0"),
    };
    // Any volgorde other than 1 or 2 sorts by order number. Each ORDER BY line ends in a comma so
    // the line number can follow it.
    switch (volgorde) {
    case 1:
        sql << QStringLiteral("ORDER BY FactuurOrders.Debiteurennummer,FactuurOrderregels.[Order],");
        break;
    case 2:
        sql << QStringLiteral("ORDER BY FactuurOrders.Datum,FactuurOrderregels.[Order],");
        break;
    default:
        sql << QStringLiteral("ORDER BY FactuurOrderregels.[Order],");
        break;
    }
    sql << QStringLiteral("  FactuurOrderregels.Regelnummer;");
    return sql;
}

bool isGeheelGetal(const QString &tekst)
{
    // At most 18 digits, so every matching text fits in a qint64; blanks around the number are
    // trimmed off before matching.
    static const QRegularExpression geheel(QStringLiteral("^-?[0-9]{1,18}$"));
    return geheel.match(tekst.trimmed()).hasMatch();
}

} // namespace orv
