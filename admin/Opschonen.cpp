/*
 * Deletes finished old documents for a range of debtors inside one transaction. voerUit reads the
 * debtor numbers, builds one Run for each chosen kind from Soorten, and has every Run purge each
 * debtor in turn. Each Run prepares its statements once and reuses them for every debtor. Deletes
 * go through the inherited Schrijfacties::schrijf, and beginRun is called before the run starts.
 * GrensDatum, corrigeerBereik and logregel are static helpers for the caller and the log.
 */
#include "admin/Opschonen.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "admin/VerwerkingAfbreken.h"
#include "common/Logboek.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"
#include "routines/DatumRoutines.h"

namespace orv {

namespace {

using db::PreparedStatement;

// Upper end of the debtor range used by corrigeerBereik.
constexpr qint64 HoogsteDebiteur = 999999;

// One kind of document: its tables, key, the status of a finished one and
// its name in the log book.
struct Soort {
    const char *kop;
    const char *regels;
    const char *sleutel;
    int status;
    const char *naam;
};

// Order must match the gekozen array in voerUit (facturen, orders, pakbonnen), as both are indexed
// by the same position. Order is an SQL keyword, so its key column is bracketed where it is
// spliced in as an identifier.
constexpr std::array<Soort, 3> Soorten{{
    {"FactuurFacturen", "FactuurFactuurregels", "Factuur", 2, "Factuur"},
    {"FactuurOrders", "FactuurOrderregels", "[Order]", 10, "Order"},
    {"FactuurPakbonnen", "FactuurPakbonregels", "Pakbon", 1, "Pakbon"},
}};

} // namespace

class Opschonen::Run {
public:
    // The table and key names come from Soorten and are spliced into the SQL text; only the values
    // are bound.
    Run(db::Database &database, const Soort &soort, Schrijfacties &schrijfacties)
        : m_schrijfacties(schrijfacties), m_soort(soort),
          m_kiezen(database, QStringLiteral("SELECT %1 FROM %2 WHERE Debiteurennummer=:D AND KodeVerwerking=:Status "
                                            "AND Datum<:NaDatum ORDER BY %1")
                                 .arg(QLatin1String(soort.sleutel), QLatin1String(soort.kop))),
          m_regelsWeg(database, QStringLiteral("DELETE FROM %1 WHERE %2=:N")
                                    .arg(QLatin1String(soort.regels), QLatin1String(soort.sleutel))),
          m_kopWeg(database, QStringLiteral("DELETE FROM %1 WHERE %2=:N AND Debiteurennummer=:D AND KodeVerwerking=:Status")
                                 .arg(QLatin1String(soort.kop), QLatin1String(soort.sleutel)))
    {
        // An invoice's record of how it charged its VAT goes with it.
        if (QLatin1String(soort.kop) == QLatin1String("FactuurFacturen")
            && database.hasTable(QStringLiteral("FactuurBTWBerekening")))
            m_bijlageWeg.emplace(database, QStringLiteral("DELETE FROM FactuurBTWBerekening WHERE Factuur=:N"));
    }

    // Purges the documents of debtor d; returns how many were deleted.
    int opschonen(qint64 d, const QDate &datum)
    {
        // Debtor and finished status are bound both when choosing and when deleting the heads.
        const QVariantHash debiteur{{QStringLiteral("D"), d}, {QStringLiteral("Status"), m_soort.status}};
        QVariantHash kiezen = debiteur;
        // Datum < the next day keeps every document on the chosen day, including any time of day.
        // Example: 2022-12-31 gives Datum<2023-01-01. A NULL Datum never satisfies the comparison.
        kiezen.insert(QStringLiteral("NaDatum"), datum.addDays(1));
        std::vector<qint64> nummers;
        m_kiezen.execute(kiezen);
        // Numbers are collected and the cursor closed before any delete; at most
        // MaximumPerDebiteur are taken, the lowest numbers first by the ORDER BY.
        while (nummers.size() < std::size_t(MaximumPerDebiteur) && m_kiezen.next())
            nummers.push_back(m_kiezen.value(0).toLongLong());
        m_kiezen.finish();

        int verwijderd = 0;
        // All lines go before any head.
        for (qint64 nummer : nummers) {
            const QVariantHash document{{QStringLiteral("N"), nummer}};
            m_schrijfacties.schrijf(m_regelsWeg, document);
        }
        for (qint64 nummer : nummers) {
            QVariantHash kop = debiteur;
            kop.insert(QStringLiteral("N"), nummer);
            // A result of 0 means no head matched debtor, number and status; that document is not
            // counted, logged, or cleared of its VAT record.
            if (m_schrijfacties.schrijf(m_kopWeg, kop) == 0)
                continue;
            if (m_bijlageWeg)
                m_schrijfacties.schrijf(*m_bijlageWeg, {{QStringLiteral("N"), nummer}});
            ++verwijderd;
            SchrijfLogboek(QStringLiteral("%1 D/%2/%3 verwijderd").arg(QLatin1String(m_soort.naam)).arg(d).arg(nummer));
        }
        return verwijderd;
    }

private:
    // m_soort refers into the static Soorten array, so the reference stays valid for the Run's
    // lifetime.
    Schrijfacties &m_schrijfacties;
    const Soort &m_soort;
    PreparedStatement m_kiezen;
    PreparedStatement m_regelsWeg;
    PreparedStatement m_kopWeg;
    std::optional<PreparedStatement> m_bijlageWeg;
};

Opschonen::Opschonen(db::Database &database) : m_database(database) {}

QDate Opschonen::GrensDatum(const QDate &einddatumFactuurjaar)
{
    // Applied twice, so an end date of 2024-12-31 gives 2022-12-31.
    return ZelfdeDatumVorigJaar(ZelfdeDatumVorigJaar(DateTime::fromDate(einddatumFactuurjaar))).date();
}

void Opschonen::corrigeerBereik(qint64 &van, qint64 &tm)
{
    // Examples: tm -1 becomes 999999; van 1200000 with tm 1000 becomes van 1000; van -3 becomes 0.
    // tm is corrected first so van is compared with the final tm.
    if (tm > HoogsteDebiteur || tm < 0)
        tm = HoogsteDebiteur;
    if (van > tm)
        van = tm;
    if (van < 0)
        van = 0;
}

QString Opschonen::logregel(const OpschoonKeuze &k)
{
    auto janee = [](bool waar) { return waar ? QStringLiteral("J/") : QStringLiteral("N/"); };
    // Example: debtors 0..999999 with only invoices chosen give "Opschonen facturen:
    // 0/999999/J/N/N/" followed by the formatted date.
    return QStringLiteral("Opschonen facturen: %1/%2/").arg(k.debiteurVan).arg(k.debiteurTm) + janee(k.facturen)
        + janee(k.orders) + janee(k.pakbonnen) + fmt::formatDate(DateTime::fromDate(k.datum));
}

OpschoonUitkomst Opschonen::voerUit(const OpschoonKeuze &keuze, const std::function<void(int)> &debiteuren,
                                    const std::function<void()> &debiteur)
{
    OpschoonUitkomst uitkomst;
    beginRun();
    try {
        // The choice is logged before the transaction, so it stays in the log even when the run
        // fails.
        SchrijfLogboek(logregel(keuze));
        m_database.startTransaction();
        {
            std::vector<qint64> nummers;
            // All debtor numbers are read and the cursor finished before any delete starts.
            PreparedStatement deb(m_database, QStringLiteral(
                "SELECT Nummer FROM Debiteuren WHERE Nummer>=:Van AND Nummer<=:Tm ORDER BY Nummer"));
            deb.execute({{QStringLiteral("Van"), keuze.debiteurVan}, {QStringLiteral("Tm"), keuze.debiteurTm}});
            while (deb.next())
                nummers.push_back(deb.value(0).toLongLong());
            deb.finish();
            if (debiteuren)
                debiteuren(int(nummers.size()));

            const std::array<bool, 3> gekozen{keuze.facturen, keuze.orders, keuze.pakbonnen};
            // Runs exist only for the chosen kinds; with none chosen the debtors are still walked
            // and reported, and nothing is deleted.
            std::vector<std::unique_ptr<Run>> runs;
            for (std::size_t s = 0; s < Soorten.size(); ++s)
                if (gekozen[s])
                    runs.push_back(std::make_unique<Run>(m_database, Soorten[s], *this));
            // Per debtor all chosen kinds are done before the `debiteur` callback, so one call
            // marks one whole debtor.
            for (qint64 d : nummers) {
                for (const auto &run : runs)
                    uitkomst.verwijderd += run->opschonen(d, keuze.datum);
                if (debiteur)
                    debiteur();
            }
        }
        // The inner block has ended, so the Runs and their prepared statements are gone before
        // commit.
        m_database.commit();
    } catch (...) {
        uitkomst.fout = FoutTekst(std::current_exception());
        // On any error the count is reported as 0 and gereed stays false.
        uitkomst.verwijderd = 0;
        VerwerkingAfbreken(m_database, uitkomst.fout);
        return uitkomst;
    }
    uitkomst.gereed = true;
    return uitkomst;
}

} // namespace orv
