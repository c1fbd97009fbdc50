/*
 * Keeps the invoicing control record in place and issues numbers from its counters.
 * initialiseerControlebestand appends and posts the default record only when the cursor finds
 * none. neemNummer reads a counter column, picks the next acceptable number and writes it back
 * inside one transaction, using the caller's transaction when one is open. Afterwards it refreshes
 * an idle cursor.
 */
#include "data/FactuurControlebestand.h"

#include <limits>

#include <QDate>

#include "data/RegelKoppeling.h"
#include "data/Schema.h"
#include "data/StandFacRegels.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace orv::regels {

bool initialiseerControlebestand(db::Table &tableFCtr, const std::function<void(const QString &)> &logboek)
{
    tableFCtr.first();
    if (!tableFCtr.isEmpty())
        return false;
    tableFCtr.append();
    // If setting a field or posting fails, the pending append is cancelled before the error is
    // rethrown, so the table is not left in edit with a half-filled record.
    try {
        DatasetRecord record(tableFCtr);
        const QVariantHash velden = standaardControlebestand(QDate::currentDate().year());
        for (auto it = velden.cbegin(); it != velden.cend(); ++it)
            record.zetWaarde(it.key(), it.value());
        tableFCtr.post();
    } catch (...) {
        if (tableFCtr.isEditing())
            tableFCtr.cancel();
        throw;
    }
    if (logboek)
        logboek(QStringLiteral("Controlebestand Orvanta geïnitialiseerd"));
    return true;
}

namespace {

std::optional<qint64> neemBinnenTransactie(db::Database &database, const QString &teller,
                                           const std::function<bool(qint64)> &vrij, int bereik)
{
    // The counter name is placed into the statement text, so both it and the table name go through
    // schema::quoteNaam.
    const QString tabel = schema::quoteNaam(QStringLiteral("FactuurControlebestand"));
    const QString kolom = schema::quoteNaam(teller);
    const qint64 laatste = database.scalar(QStringLiteral("SELECT %1 FROM %2").arg(kolom, tabel)).toLongLong();
    // Numbers past the largest integer do not exist (a damaged counter).
    for (int stap = 1; stap <= bereik && laatste <= std::numeric_limits<qint64>::max() - stap; ++stap) {
        const qint64 nummer = laatste + stap;
        // Numbers that vrij rejects are skipped; the counter jumps straight to the first number it
        // accepts.
        if (vrij && !vrij(nummer))
            continue;
        // The UPDATE has no WHERE clause and sets the counter in every record; zero rows written
        // means there is no record.
        const int geschreven = database.execute(QStringLiteral("UPDATE %1 SET %2 = :nummer").arg(tabel, kolom),
                                                {{QStringLiteral("nummer"), nummer}});
        if (geschreven == 0)
            return std::nullopt; // no control record
        return nummer;
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> neemNummer(db::Database &database, const QString &teller, const std::function<bool(qint64)> &vrij,
                                 int bereik, db::Table *tableFCtr)
{
    std::optional<qint64> nummer;
    if (database.inTransaction()) {
        nummer = neemBinnenTransactie(database, teller, vrij, bereik);
    } else {
        database.startTransaction();
        try {
            nummer = neemBinnenTransactie(database, teller, vrij, bereik);
            database.commit();
        } catch (...) {
            // On any error the transaction opened here is rolled back, so neither the read nor the
            // write stays behind.
            database.rollback();
            throw;
        }
    }
    // The cursor is refreshed only after a number was issued, and only when it is open and not
    // being edited.
    if (nummer && tableFCtr && tableFCtr->isActive() && !tableFCtr->isEditing())
        tableFCtr->refresh();
    return nummer;
}

} // namespace orv::regels
