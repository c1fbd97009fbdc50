#pragma once
// Creates new database files from the schema description:
// - an empty administration: every table with its keys and indexes, one
//   Systeem row with VersienummerDatabase 22 and one Controlebestand row with
//   the bookkeeping periods of the current year (twelve months);
// - a new administration as a user starts one: the empty one with the home
//   currency, code 0 (rate 1, no ledger offset), as the demo has it, and
//   what the road from the first order to the integration needs: the
//   free-text article "Tekst" in a turnover group, a sales journal set as
//   DagboekFacturering with the debtors account as its contra account, the
//   ledger accounts the control records name (revenue, VAT codes 1 to 5,
//   freight, order costs, invoice discount, differences) and the invoicing
//   control record pointing at them, with completed orders invoiced and
//   freight, order costs and the invoice discount on the high VAT code;
// - a demo administration: the same, filled with a small trading business
//   (debtors, articles, price lists, ledger accounts, journals, orders,
//   packing slips and invoices in every status);
// - a users database whose first user "Factuur" has every right and the
//   password given (stored as a hash).
// The business's own data (name, address, VAT and chamber of commerce
// numbers, IBAN, BIC), which the invoices print and the main window's
// caption shows, is written into a new administration or later into an
// existing one (zetBedrijfsgegevens); values that do not fit or do not pass
// the bank checks are refused before anything is written.
// The file is created exclusively: an existing file is never overwritten or
// removed, also when two runs make the same path at once (one of them makes
// it, the other is refused). When creating fails half-way the new file is
// removed again. The users database is readable and writable by its owner
// only. Errors throw MaakFout with a Dutch message; an error of the engine
// is told by its Dutch text alone, without the engine's own.
//
// Tests build their fixtures with the same code: maakTabellen/vulLeeg/
// vulDemo work on a Database the caller opened.

#include <stdexcept>
#include <vector>

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QVariant>

#include "data/Schema.h"
#include "platform/db/Database.h"

namespace orv {

class MaakFout : public std::runtime_error {
public:
    explicit MaakFout(const QString &melding)
        : std::runtime_error(melding.toStdString()), m_melding(melding) {}
    QString melding() const { return m_melding; }

private:
    QString m_melding;
};

// One row to write: the table and its column values (QString, qint64/int,
// double, bool or QDate/QDateTime; a null QVariant leaves the column empty).
struct Rij {
    QString tabel;
    QList<QPair<QString, QVariant>> waarden;
};

// The business's own data: pairs of a field of Controlebestand (one of
// AdministratieMaker::bedrijfsvelden()) and its new value. A field not named
// stays as it is; an empty value empties it.
using Bedrijfsgegevens = QList<QPair<QString, QString>>;

namespace AdministratieMaker {

// The user that always exists and always has every right.
inline constexpr const char *EersteGebruiker = "Factuur";
inline constexpr int AantalRechten = 50;

void maakLeeg(const QString &pad, const QDate &vandaag = QDate::currentDate());
void maakNieuw(const QString &pad, const QDate &vandaag = QDate::currentDate(), const Bedrijfsgegevens &bedrijf = {});
void maakDemo(const QString &pad, const QDate &vandaag = QDate::currentDate());
// The password is refused when empty or when it holds a character a text
// field does not take (the login screen could not type it).
void maakGebruikers(const QString &pad, const QString &wachtwoord);

// The fields of Controlebestand that hold the business's own data, in the
// order the sender block prints them: Licentienaam, Licentieadres,
// Licentiepostcode, Licentieplaats, BTWNummer, KVKnummer, IBAN, BIC; then
// the percentages of VAT codes 1 to 5, PercentageBTW01 .. PercentageBTW05.
// The invoice prints the invoicing control record's NIBAN and NBIC, so IBAN
// and BIC are written there too.
const QStringList &bedrijfsvelden();
// The field of the percentage of VAT code `kode` as people write it ("1",
// " 2"): PercentageBTW01 .. PercentageBTW05. Throws MaakFout with the reason
// for a text that is no number or a code outside 1 to 5.
QString btwPercentageVeld(const QString &kode);
// How messages name a field of bedrijfsvelden() ("De naam"); the field's
// own name for any other.
QString bedrijfsveldOmschrijving(const QString &veld);
// The values as they are stored: an IBAN as people write it (in groups, in
// lower case) compact in upper case, a BIC in upper case, a percentage as
// people write it ("21", "5,5", "5.5", "9 %") as a number with a point, the
// rest as given. Throws MaakFout naming the first field whose value holds a
// character a text field does not take (EersteVerbodenTeken: a control
// character, a line or paragraph separator, a mark or override of the
// writing direction, another invisible format character), is longer than the
// field holds, an IBAN that fails IbanGeldig (with the reason: an unknown
// country, the wrong length for its country, a character that is no letter
// or digit, wrong check digits), a BIC that fails BicControle (with the part
// that is wrong), a percentage that is no number, has more than two decimals
// or lies outside 0 to 100, or a field that is not one of bedrijfsvelden().
Bedrijfsgegevens controleerBedrijfsgegevens(const Bedrijfsgegevens &bedrijf);
// Writes the data (as controleerBedrijfsgegevens stores it) into the
// existing administration at `pad`, in one transaction. Everything is
// checked first: a refused value, a file that does not exist or is no
// administration (a table or column of the data missing) is refused with
// MaakFout and the file is left as it was; so is a file whose schema
// openingscontrole::schemaBezwaar refuses (a table of the program's that is
// a view, a trigger), naming it, and every refusal of the engine (a write
// lock another program holds, a full disk, a statement past
// openingscontrole::Tijdslimiet), told in Dutch: no run takes longer than
// that limit to answer. An administration without an invoicing control
// record gets the default one, as opening it in the program would make.
void zetBedrijfsgegevens(const QString &pad, const Bedrijfsgegevens &bedrijf);

// On an open database: create the tables, write the rows.
void maakTabellen(db::Database &database, const std::vector<schema::Tabel> &tabellen);
void schrijfRijen(db::Database &database, const std::vector<Rij> &rijen);
void vulLeeg(db::Database &database, const QDate &vandaag);
void vulDemo(db::Database &database, const QDate &vandaag);

// The rows themselves.
std::vector<Rij> legeRijen(const QDate &vandaag);
Rij thuisvaluta();   // currency code 0
// legeRijen and the start of a new administration, with the business's data.
std::vector<Rij> nieuweRijen(const QDate &vandaag, const Bedrijfsgegevens &bedrijf = {});
std::vector<Rij> demoRijen(const QDate &vandaag);   // legeRijen filled out, and the rest

} // namespace AdministratieMaker

// Bank numbers for the demo data.
namespace Bankgegevens {
// The two check digits of an IBAN for country `land` and account part `bban`.
QString ibanControlegetal(const QString &land, const QString &bban);
QString maakIban(const QString &land, const QString &bban);
// Remainder of the IBAN's number (after moving the first four characters to
// the end and replacing letters by 10..35) by 97; 1 for a valid IBAN.
int ibanRest(const QString &iban);
// The 11-test on a bank account number of up to ten digits.
bool elfproef(qint64 nummer);
// The n-th nine-digit account number that passes the 11-test.
qint64 elfproefNummer(int n);
} // namespace Bankgegevens

} // namespace orv
