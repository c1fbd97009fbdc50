/*
 * Opens the report generator's database read-only, hides every column that report::isCredential
 * flags in any table, and caps temporary storage at MaxTijdelijkeOpslag.
 */
#include "admin/GeneratorVerbinding.h"

#include "platform/db/Database.h"
#include "platform/report/Pipeline.h"

namespace orv {

std::unique_ptr<db::Database> GeneratorVerbinding::open(const QString &administratie)
{
    auto database = std::make_unique<db::Database>();
    database->openReadOnly(administratie);
    database->hideColumns([](const QString &, const QString &kolom) { return report::isCredential(kolom); });
    database->setMaxTempSize(MaxTijdelijkeOpslag);
    return database;
}

} // namespace orv
