/*
 * Counts each write of a run and, on the chosen write, throws the engine's error instead of
 * running the statement.
 */
#include "admin/Schrijfacties.h"

#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

int Schrijfacties::schrijf(db::PreparedStatement &opdracht, const QVariantHash &waarden)
{
    if (++m_aantal == m_foutBij)
        throw db::DatabaseError(QStringLiteral("Schrijven mislukt (proef)"));
    return opdracht.execute(waarden);
}

} // namespace orv
