#pragma once
// The work table Overzicht is used by one run at a time, here and in the
// companion accounting program: the flag OverzichtInGebruik of the control
// record says it is in use. The slot takes the flag in one statement that
// sets it only where it is not set, so of two workstations that try at the
// same moment exactly one gets it; and it clears the flag again when it
// goes, also when the run ended in an error.

namespace orv::db {
class Database;
}

namespace orv {

class OverzichtSlot {
public:
    explicit OverzichtSlot(db::Database &database);
    ~OverzichtSlot();
    OverzichtSlot(const OverzichtSlot &) = delete;
    OverzichtSlot &operator=(const OverzichtSlot &) = delete;

    // Whether this run has Overzicht; false: another has it.
    bool genomen() const { return m_genomen; }

private:
    db::Database &m_database;
    bool m_genomen = false;
};

} // namespace orv
