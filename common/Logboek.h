#pragma once
// The log book: rows of user name (10), date-time and text (80) in the table
// Logboek of the open administration. Rows are written through the log
// cursor of the administration, so inside a running transaction they share
// its fate.

#include <QString>

namespace orv::db {
class Table;
}

namespace orv {

// The log cursor of the administration that was just opened; nullptr when it
// is closed. Nothing is written while none is set or the cursor is closed.
void koppelLogboek(db::Table *logboek);
db::Table *gekoppeldLogboek();
// The user whose name goes with every row (cut to 10 characters).
void zetLogboekGebruiker(const QString &gebruiker);

// Appends the text in pieces of 80 characters, one row each; an empty text
// writes nothing. A failing row is cancelled and its error raised.
void SchrijfLogboek(const QString &tekst);

} // namespace orv
