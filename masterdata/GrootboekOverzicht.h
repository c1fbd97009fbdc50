#pragma once
// The ledger account scheme written into the work table Overzicht, one row
// per line (GrootboekSchema) numbered from 1 in Regelnummer: an account's
// number, name, J/N for Verdichten, kind, J/N for BTWAutomatisch, the VAT
// codes, the VAT return line, result group, cost kind, consolidation
// account and J/N for Vervallen in Kolom01 .. Kolom12; a subtotal line's
// mask and description in Kolom01 and Kolom02; an empty line empty. With
// subtotals the amounts of Subtotalen become 0 and each placed line gets
// the account it follows (Narekening) and the kind of its last account of
// profit and loss (1) or private (2) in Soort. All of it in one
// transaction: a run that fails leaves both tables as they were.

namespace orv::db {
class Database;
}

namespace orv {

void VulOverzichtGrootboek(db::Database &database, int van, int tm, bool subtotalen);

} // namespace orv
