#pragma once
// What the journal of an invoice is built from besides the invoice itself:
// the settings of both control records and the lookups of debtors,
// currencies, groups, articles, turnover groups and ledger accounts, read
// from the administration through prepared statements and remembered for
// the rest of the run (nothing of it changes while a run holds the write
// lock). A key that is not found gives no value.

#include <array>
#include <optional>

#include <QHash>
#include <QString>

#include "data/Berekening.h"
#include "platform/core/Money.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace db {
class Database;
}

// The settings the journal of an invoice needs.
struct JournaalInstellingen {
    bool artikelenInclusiefBTW = false;           // ArtikelenInclusiefBTW
    int vrachtkostenBTWKode = 0;                  // VrachtkostenBTWKode
    int orderkostenBTWKode = 0;                   // OrderkostenBTWKode
    int factuurkortingBTWKode = 0;                // FactuurkortingBTWKode
    qint64 grootboekVrachtkosten = 0;             // GrootboekVrachtkosten
    qint64 grootboekOrderkosten = 0;              // GrootboekOrderkosten
    qint64 grootboekFactuurkorting = 0;           // GrootboekFactuurkorting
    qint64 grootboekVerschillen = 0;              // GrootboekVerschillen of Controlebestand
    // GrootboekBTW01 .. 05 at index 1 .. 5.
    std::array<qint64, HoogsteBTWKode + 1> grootboekBTW{};
    // PercentageBTW01 .. 05 of Controlebestand at index 1 .. 5 (today's).
    std::array<Money, HoogsteBTWKode + 1> percentageBTW{};
    int dagboekFacturering = 0;                   // DagboekFacturering
};

struct JournaalDebiteur {
    qint64 valutakode = 0;
};

class JournaalOpzoeken {
public:
    // Reads the settings; a missing control record gives the empty settings.
    explicit JournaalOpzoeken(db::Database &database);

    const JournaalInstellingen &instellingen() const { return m_instellingen; }

    std::optional<JournaalDebiteur> debiteur(qint64 nummer);
    // GrootboekOptelwaarde of the currency code.
    std::optional<qint64> optelwaarde(qint64 valutakode);
    // Omzetsoort of the group.
    std::optional<int> omzetsoort(qint64 groep);
    // Omzetgroep of the article.
    std::optional<qint64> omzetgroep(const QString &artikelnummer);
    // GrootboekOmzet1 .. 4 of the turnover group, at index 0 .. 3.
    std::optional<std::array<qint64, 4>> omzetrekeningen(qint64 omzetgroep);
    // Kostensoort of the ledger account.
    std::optional<int> kostensoort(qint64 rekening);
    // GrootboekTegen of the journal.
    std::optional<qint64> tegenrekening(qint64 dagboek);

private:
    db::Database &m_db;
    JournaalInstellingen m_instellingen;

    QHash<qint64, std::optional<JournaalDebiteur>> m_debiteuren;
    QHash<qint64, std::optional<qint64>> m_optelwaarden;
    QHash<qint64, std::optional<int>> m_omzetsoorten;
    QHash<QString, std::optional<qint64>> m_artikelen;
    QHash<qint64, std::optional<std::array<qint64, 4>>> m_omzetgroepen;
    QHash<qint64, std::optional<int>> m_kostensoorten;

    db::PreparedStatement m_debiteur;
    db::PreparedStatement m_valuta;
    db::PreparedStatement m_groep;
    db::PreparedStatement m_artikel;
    db::PreparedStatement m_omzetgroep;
    db::PreparedStatement m_rekening;
};

} // namespace orv
