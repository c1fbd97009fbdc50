/*
 * Holds the in-use flag of the control record for the lifetime of the object. The constructor
 * tries to take the flag, and the destructor clears it only when this object took it.
 */
#include "masterdata/OverzichtSlot.h"

#include "common/Meldingen.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

namespace orv {

// The UPDATE changes a row only where the flag is 0 or null, so a row count above 0 means this
// instance set it.
OverzichtSlot::OverzichtSlot(db::Database &database)
    : m_database(database)
{
    // An administration of an earlier version may hold an empty flag: free.
    m_genomen = m_database.execute(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik=1 "
                                                  "WHERE COALESCE(OverzichtInGebruik,0)=0"))
                > 0;
}

OverzichtSlot::~OverzichtSlot()
{
    // A slot that did not get the flag must not clear the flag of the run that holds it.
    if (!m_genomen)
        return;
    // A database error is shown and logged rather than thrown, so the destructor does not throw.
    try {
        m_database.execute(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik=0"));
    } catch (const db::Error &fout) {
        ToonInformatieEnLog(fout.message());
    }
}

} // namespace orv
