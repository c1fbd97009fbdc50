#pragma once
// The layout step of every print that loads a layout file (invoices, packing
// slips, order confirmations, line labels, debtor labels):
// - a non-empty name of a file that exists is loaded, and the name is
//   remembered in the given field of the invoicing control record;
// - an empty name or a missing file loads the kind's default layout from the
//   program folder, and an empty name is remembered;
// - a file that cannot be read gives "Layout " + name + " kon niet geopend
//   worden", shown and written to the log book; nothing is remembered and the
//   result is empty, so nothing is printed.
// A remembered name that cannot be saved (the control record refused by
// another workstation's lock) does not stop the print: the failure is shown
// and logged and the layout is returned.

#include <optional>

#include <QString>

#include "platform/report/Layout.h"

namespace orv::db {
class Table;
}

namespace orv {

std::optional<report::ReportLayout> LaadPrintLayout(db::Table *factuurControle, const QString &veld,
                                                    const QString &layoutbestand, const QString &programmamap,
                                                    const QString &standaardBestand);

// The text of a layout that cannot be opened.
QString LayoutNietGeopend(const QString &bestand);

} // namespace orv
