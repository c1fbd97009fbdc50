/*
 * Hands out and gives back document numbers against a counter field of the invoicing control
 * table. A Nummerreeks names the counter, the header table, the number column and, optionally, a
 * line table; OrderNummers and FactuurNummers are the two fixed series. neemNummer opens a
 * transaction, lets regels::neemNummer find a number using isVrij, lets the caller write its
 * header and then commits. geefTerug lowers the counter only while it still equals the given
 * number, and after a change the control-record cursor, when one is passed, is refreshed.
 */
#include "documents/Documentnummering.h"

#include "data/FactuurControlebestand.h"
#include "data/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/EenSchrijfactie.h"
#include "platform/db/Table.h"

namespace orv {

const Nummerreeks &OrderNummers()
{
    // Orders also check FactuurOrderregels, because lines may carry a number whose header is gone.
    static const Nummerreeks reeks{QStringLiteral("Ordernummer"), QStringLiteral("FactuurOrders"),
                                   QStringLiteral("Order"), QStringLiteral("FactuurOrderregels")};
    return reeks;
}

const Nummerreeks &FactuurNummers()
{
    // An empty line table makes isVrij look at the header table only.
    static const Nummerreeks reeks{QStringLiteral("Factuurnummer"), QStringLiteral("FactuurFacturen"),
                                   QStringLiteral("Factuur"), QString()};
    return reeks;
}

namespace {

const QString &ctrTabel()
{
    static const QString naam = schema::quoteNaam(QStringLiteral("FactuurControlebestand"));
    return naam;
}

// A null, inactive or editing cursor is left alone; only an open cursor that is not editing is
// refreshed.
void verversNa(db::Table *tabel)
{
    if (tabel && tabel->isActive() && !tabel->isEditing())
        tabel->refresh();
}

} // namespace

Documentnummering::Documentnummering(db::Database &database, Nummerreeks reeks)
    : m_db(database), m_reeks(std::move(reeks))
{
}

qint64 Documentnummering::laatsteNummer()
{
    // There is no WHERE, so the control table is read as a single record; a null counter gives 0.
    return m_db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(schema::quoteNaam(m_reeks.teller), ctrTabel()))
        .toLongLong();
}

bool Documentnummering::kopAanwezig(qint64 nummer)
{
    return m_db
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :n")
                           .arg(schema::quoteNaam(m_reeks.kopTabel), schema::quoteNaam(m_reeks.nummerVeld)),
                       {{QStringLiteral("n"), nummer}})
               .toLongLong()
           > 0;
}

bool Documentnummering::isVrij(qint64 nummer)
{
    if (kopAanwezig(nummer))
        return false;
    // Reached only when no header carries the number.
    if (m_reeks.regelTabel.isEmpty())
        return true;
    return m_db
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :n")
                           .arg(schema::quoteNaam(m_reeks.regelTabel), schema::quoteNaam(m_reeks.nummerVeld)),
                       {{QStringLiteral("n"), nummer}})
               .toLongLong()
           == 0;
}

std::optional<qint64> Documentnummering::neemNummer(const std::function<void(qint64)> &schrijfKop,
                                                    db::Table *controlebestand)
{
    m_db.startTransaction();
    std::optional<qint64> nummer;
    try {
        // The search runs inside the transaction just opened, with Zoekbereik as its range and
        // isVrij as its test.
        nummer = regels::neemNummer(m_db, m_reeks.teller, [this](qint64 n) { return isVrij(n); }, Zoekbereik);
        if (nummer && schrijfKop)
            schrijfKop(*nummer);
        // Also reached when no number was found, which still ends the transaction.
        m_db.commit();
    } catch (...) {
        // Nothing of the attempt stays; the cursors keep what they show (the
        // caller puts its header cursor right).
        if (m_db.inTransaction())
            m_db.rollbackQuietly();
        throw;
    }
    // The refresh happens only after a commit that gave a number.
    if (nummer)
        verversNa(controlebestand);
    return nummer;
}

bool Documentnummering::geefTerug(qint64 nummer, db::Table *controlebestand)
{
    if (nummer <= 0)
        return false;
    bool teruggegeven = false;
    db::alsEenSchrijfactie(m_db, [&] {
        // Putting the counter value in the WHERE makes the update change nothing unless nummer is
        // still the last one issued. With the counter at 1005, giving back 1005 sets it to 1004,
        // while giving back 1004 changes no row and returns false. Only the header is checked
        // here, not order lines.
        if (!kopAanwezig(nummer))
            teruggegeven = m_db.execute(QStringLiteral("UPDATE %1 SET %2 = :vorig WHERE %2 = :n")
                                            .arg(ctrTabel(), schema::quoteNaam(m_reeks.teller)),
                                        {{QStringLiteral("vorig"), nummer - 1}, {QStringLiteral("n"), nummer}})
                           > 0;
    });
    if (teruggegeven)
        verversNa(controlebestand);
    return teruggegeven;
}

} // namespace orv
