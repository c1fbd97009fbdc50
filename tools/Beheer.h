#pragma once
// The commands of orvanta-beheer, the tool that creates new database files and
// writes the business's own data into an administration:
//   nieuw <pad> [options]         a new administration, ready for the first order,
//                                 with the business's own data the options give
//   bedrijf <pad> <options>       the business's own data into an existing
//                                 administration: --naam, --adres, --postcode,
//                                 --plaats, --btw, --kvk, --iban, --bic, each
//                                 followed by its value
//   demo <pad>                    a demo administration
//   gebruikers <pad> <wachtwoord> a users database with the user "Factuur";
//                                 the password "-" is read from standard input
// Returns the exit code: 0 done, 1 the file could not be made or changed (a
// value refused: nothing is written), 2 wrong use.

#include <QStringList>
#include <QTextStream>

namespace orv::beheer {

int voerUit(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in);

} // namespace orv::beheer
