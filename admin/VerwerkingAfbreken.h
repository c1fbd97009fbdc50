#pragma once
// The end of a long run that failed: its transaction is rolled back (when it
// still runs), the error's text (when it has one) and "VERWERKING IS
// AFGEBROKEN" go to the log book. Nothing here raises: a log book that
// cannot be written (another workstation holds the write lock) is passed by.

#include <exception>

#include <QString>

namespace orv::db {
class Database;
}

namespace orv {

void VerwerkingAfbreken(db::Database &database, const QString &fout);

// The text of the exception being handled: the message of an error of the
// dataset layer, empty for any other.
QString FoutTekst(std::exception_ptr fout);

} // namespace orv
