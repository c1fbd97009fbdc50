#pragma once
// The records of how invoices charged their VAT (FactuurBTWBerekening), read
// and written with statements prepared once, for a run over many invoices as
// much as for one. A file without the table (an earlier version opened for
// reading, or by a tool that does not add it) has no records: reading gives
// none and recording writes nothing, so such an invoice is booked and
// printed by today's settings.

#include <optional>

#include "data/FactuurBTWBerekening.h"
#include "platform/db/PreparedStatement.h"

namespace orv {

namespace db {
class Database;
}

class FactuurBTWBerekeningOpslag {
public:
    explicit FactuurBTWBerekeningOpslag(db::Database &database);

    // The file has the table.
    bool heeftTabel() const { return m_heeftTabel; }

    // The record of invoice `factuur`, or none.
    std::optional<FactuurBTWBerekening> lees(qint64 factuur);
    // Writes (replaces) the record as it is given; nothing without the table.
    void schrijf(qint64 factuur, const FactuurBTWBerekening &berekening);
    // Records a calculation of the totals of invoice `factuur`: a correction
    // typed by hand that its record holds stays (those are not part of a
    // calculation), unless it is a new invoice, which has none. A record that
    // would not change is not written again. Nothing without the table.
    void legVast(qint64 factuur, FactuurBTWBerekening berekening, bool nieuweFactuur);
    // Removes the record of invoice `factuur`; nothing without the table.
    void verwijder(qint64 factuur);

private:
    db::Database &m_db;
    bool m_heeftTabel = false;
    std::optional<db::PreparedStatement> m_lees;
    std::optional<db::PreparedStatement> m_verwijder;
    std::optional<db::PreparedStatement> m_voegToe;
};

} // namespace orv
