/*
 * Gives the layout designer the data of the debtor label print. Each instance owns its own
 * TDataPrintenDebiteuren, hands on its pipelines unchanged and opens it on the lowest-numbered
 * debtor as a range of that debtor alone. The two free functions register a factory under the kind
 * name and clear it again.
 */
#include "masterdata/Debiteuretiketgegevens.h"

#include "data/StandJet.h"
#include "masterdata/DataPrintenDebiteuren.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

const QString Soort = QStringLiteral("Etiket debiteur");

} // namespace

Debiteuretiketgegevens::Debiteuretiketgegevens(TStandJet &standJet, TStandFac &standFac)
    : m_standJet(standJet)
    , m_data(std::make_unique<TDataPrintenDebiteuren>(standJet, standFac))
{
}

Debiteuretiketgegevens::~Debiteuretiketgegevens() = default;

std::vector<report::Pipeline *> Debiteuretiketgegevens::pipelines() const
{
    return m_data->pipelines();
}

bool Debiteuretiketgegevens::openEerste()
{
    const qint64 eerste = m_standJet.DAODatabaseHelvora->scalar(QStringLiteral("SELECT MIN(Nummer) FROM Debiteuren")).toLongLong();
    // A result of zero or less counts as no debtor, so nothing is opened.
    if (eerste <= 0)
        return false;
    m_data->open(int(eerste), int(eerste));
    m_data->QueryDebiteuren->first();
    return !m_data->QueryDebiteuren->isEmpty();
}

void RegistreerDebiteuretiketgegevens(TStandJet &standJet, TStandFac &standFac)
{
    // The lambda keeps references to both stand objects, so they must outlive the registration
    // until VerwijderDebiteuretiketgegevens runs.
    RegistreerRapportgegevens(Soort, [&standJet, &standFac] {
        return std::make_unique<Debiteuretiketgegevens>(standJet, standFac);
    });
}

void VerwijderDebiteuretiketgegevens()
{
    // Registering an empty factory under the same kind takes the kind away.
    RegistreerRapportgegevens(Soort, {});
}

} // namespace orv
