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
//   control record pointing at them, with completed orders invoiced;
// - a demo administration: the same, filled with a small trading business
//   (debtors, articles, price lists, ledger accounts, journals, orders,
//   packing slips and invoices in every status);
// - a users database whose first user "Factuur" has every right and the
//   password given (stored as a hash).
// The file is created exclusively: an existing file is never overwritten or
// removed, also when two runs make the same path at once (one of them makes
// it, the other is refused). When creating fails half-way the new file is
// removed again. The users database is readable and writable by its owner
// only. Errors throw MaakFout with a Dutch message.
//
// Tests build their fixtures with the same code: maakTabellen/vulLeeg/
// vulDemo work on a Database the caller opened.

#include <stdexcept>
#include <vector>

#include <QDate>
#include <QList>
#include <QPair>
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

namespace AdministratieMaker {

// The user that always exists and always has every right.
inline constexpr const char *EersteGebruiker = "Factuur";
inline constexpr int AantalRechten = 50;

void maakLeeg(const QString &pad, const QDate &vandaag = QDate::currentDate());
void maakNieuw(const QString &pad, const QDate &vandaag = QDate::currentDate());
void maakDemo(const QString &pad, const QDate &vandaag = QDate::currentDate());
void maakGebruikers(const QString &pad, const QString &wachtwoord);

// On an open database: create the tables, write the rows.
void maakTabellen(db::Database &database, const std::vector<schema::Tabel> &tabellen);
void schrijfRijen(db::Database &database, const std::vector<Rij> &rijen);
void vulLeeg(db::Database &database, const QDate &vandaag);
void vulDemo(db::Database &database, const QDate &vandaag);

// The rows themselves.
std::vector<Rij> legeRijen(const QDate &vandaag);
Rij thuisvaluta();   // currency code 0
std::vector<Rij> nieuweRijen(const QDate &vandaag);   // legeRijen and the start of a new administration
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
