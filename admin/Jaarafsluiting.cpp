/*
 * Closes the invoicing year. JaarAfsluiten counts the unintegrated invoices and logs the current
 * year, which it reads through huidigJaar. Then, in one transaction, it counts again and moves the
 * control record's Begindatum and Einddatum, via the TStandFac cursor, to the dates volgendJaar
 * derives. telOnverwerkt supplies the counts and omschrijving the log text. proef and m_naTelling
 * are test points placed between these steps. Every ending, including any thrown exception, comes
 * back as a JaarafsluitingUitkomst.
 */
#include "admin/Jaarafsluiting.h"

#include "admin/VerwerkingAfbreken.h"
#include "common/Logboek.h"
#include "data/StandFac.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace {

QDate datum(const QVariant &v)
{
    // Only the first ten characters are parsed, so a timestamp string such as
    // "2024-12-31T00:00:00" yields 2024-12-31; NULL yields an invalid date.
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString tekst(const QDate &d)
{
    return fmt::formatDate(DateTime::fromDate(d));
}

} // namespace

Jaarafsluiting::Jaarafsluiting(db::Database &database, TStandFac &standFac)
    : m_database(database), m_standFac(standFac)
{
}

Factuurjaar Jaarafsluiting::volgendJaar(const Factuurjaar &jaar)
{
    // Example: eind 2024-12-31 gives begin 2025-01-01, volgende 2026-01-01, new eind 2025-12-31.
    const QDate begin = jaar.eind.addDays(1);
    // One year on; from 29 February that is 1 March, so the year ends on 28 February.
    QDate volgende = begin.addYears(1);
    // Example: begin 2024-02-29; addYears would give 2025-02-28 and so an end of 2025-02-27,
    // leaving 28 February uncovered; 1 March gives the end 2025-02-28.
    if (begin.month() == 2 && begin.day() == 29)
        volgende = QDate(begin.year() + 1, 3, 1);
    return {begin, volgende.addDays(-1)};
}

QString Jaarafsluiting::omschrijving(const Factuurjaar &jaar)
{
    return QStringLiteral("Huidig jaar van ") + tekst(jaar.begin) + QStringLiteral(" t/m ") + tekst(jaar.eind)
        + QStringLiteral(" wordt afgesloten");
}

Factuurjaar Jaarafsluiting::huidigJaar()
{
    db::PreparedStatement q(m_database, QStringLiteral("SELECT Begindatum, Einddatum FROM FactuurControlebestand"));
    q.execute();
    Factuurjaar jaar;
    // Without a row both dates stay invalid (default-constructed QDate).
    if (q.next())
        jaar = {datum(q.value(0)), datum(q.value(1))};
    q.finish();
    return jaar;
}

std::pair<int, int> Jaarafsluiting::telOnverwerkt()
{
    // A NULL status counts as 0; only statuses below 2 are grouped, one row per status.
    db::PreparedStatement q(m_database, QStringLiteral(
        "SELECT COALESCE(KodeVerwerking, 0), COUNT(*) FROM FactuurFacturen WHERE COALESCE(KodeVerwerking, 0)<2 "
        "GROUP BY COALESCE(KodeVerwerking, 0)"));
    q.execute();
    std::pair<int, int> aantallen;
    // Status 1 adds to second; every other status below 2 (0, or a negative one) adds to first.
    while (q.next())
        (q.value(0).toInt() == 1 ? aantallen.second : aantallen.first) += q.value(1).toInt();
    q.finish();
    return aantallen;
}

void Jaarafsluiting::proef(int n)
{
    // With m_foutBij at 0 no step throws, as the steps passed are 1 and 2.
    if (n == m_foutBij)
        throw db::DatabaseError(QStringLiteral("Schrijven mislukt (proef)"));
}

JaarafsluitingUitkomst Jaarafsluiting::JaarAfsluiten(const std::function<void()> &stap)
{
    JaarafsluitingUitkomst uitkomst;
    auto nietVerwerkt = [&](std::pair<int, int> aantallen) {
        // Both counts zero means the closing may go on; otherwise the result becomes NietVerwerkt,
        // e.g. "Niet alle facturen zijn verwerkt 3/1" for 3 at status 0 and 1 at status 1.
        if (aantallen.first == 0 && aantallen.second == 0)
            return false;
        uitkomst.soort = JaarafsluitingUitkomst::Soort::NietVerwerkt;
        uitkomst.melding =
            QStringLiteral("Niet alle facturen zijn verwerkt %1/%2").arg(aantallen.first).arg(aantallen.second);
        return true;
    };
    try {
        // First count outside the transaction, so an unfinished year is refused before the log
        // line is written.
        if (nietVerwerkt(telOnverwerkt()))
            return uitkomst;
        if (m_naTelling)
            m_naTelling();
        const Factuurjaar jaar = huidigJaar();
        // Logged before the transaction starts, so this line is written even when the closing
        // later fails.
        SchrijfLogboek(omschrijving(jaar));
        m_database.startTransaction();
        // Under the write lock no invoice can be added until the closing ends.
        if (nietVerwerkt(telOnverwerkt())) {
            m_database.rollbackQuietly();
            return uitkomst;
        }
        db::Table &ctr = *m_standFac.TableFCtr;
        // Refreshed inside the transaction so the cursor reads the control record as it is now,
        // not a copy from before the lock.
        ctr.refresh();
        ctr.first();
        // Checked after first(): an empty control table throws, and the catch below reports it as
        // Afgebroken.
        if (ctr.isEmpty())
            throw db::DatabaseError(QStringLiteral("Controlebestand Orvanta niet aanwezig"));
        proef(1);
        // The new year is derived from the cursor's dates, not from huidigJaar's earlier read.
        const Factuurjaar nieuw = volgendJaar({datum(ctr.fieldByName(QStringLiteral("Begindatum")).value()),
                                               datum(ctr.fieldByName(QStringLiteral("Einddatum")).value())});
        ctr.edit();
        ctr.fieldByName(QStringLiteral("Begindatum")).setAsDateTime(DateTime::fromDate(nieuw.begin));
        ctr.fieldByName(QStringLiteral("Einddatum")).setAsDateTime(DateTime::fromDate(nieuw.eind));
        // Posting through the cursor, rather than an UPDATE, is what lets the control record's
        // rule run.
        ctr.post();
        if (stap)
            stap();
        proef(2);
        // Gereed is set only after commit returns; any throw up to here leaves the default
        // Afgebroken.
        m_database.commit();
    } catch (...) {
        uitkomst.soort = JaarafsluitingUitkomst::Soort::Afgebroken;
        uitkomst.fout = FoutTekst(std::current_exception());
        // A pending edit is cancelled so the cursor does not keep the unposted dates.
        if (m_standFac.TableFCtr->isEditing())
            m_standFac.TableFCtr->cancel();
        VerwerkingAfbreken(m_database, uitkomst.fout);
        return uitkomst;
    }
    uitkomst.soort = JaarafsluitingUitkomst::Soort::Gereed;
    return uitkomst;
}

} // namespace orv
