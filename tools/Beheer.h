#pragma once
// The commands of orvanta-beheer, the tool that creates new database files:
//   nieuw <pad>                   a new administration, ready for the first order
//   demo <pad>                    a demo administration
//   gebruikers <pad> <wachtwoord> a users database with the user "Factuur";
//                                 the password "-" is read from standard input
// Returns the exit code: 0 done, 1 the file could not be made, 2 wrong use.

#include <QStringList>
#include <QTextStream>

namespace orv::beheer {

int voerUit(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in);

} // namespace orv::beheer
