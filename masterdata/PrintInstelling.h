#pragma once
// The print settings the statistics tabs keep in a text field of the
// invoicing control record (PrintenDebiteuren, PrintenArtikelen).

#include <QString>

namespace orv {

namespace db {
class Table;
}

// The stored text of the setting; empty when the record is not there.
QString LeesInstelling(db::Table *factuurControle, const QString &veld);
// Writes `tekst` when it differs from the stored text. A post the table
// refuses is cancelled (the rules have told the user why), a database
// error is shown and logged; true when the text was written.
bool BewaarInstelling(db::Table *factuurControle, const QString &veld, const QString &tekst);

} // namespace orv
