#pragma once
// The commands of orvanta-beheer, the tool that creates new database files and
// writes the business's own data into an administration:
//   nieuw <pad> [options]         a new administration, ready for the first order,
//                                 with the business's own data the options give
//   bedrijf <pad> <options>       the business's own data into an existing
//                                 administration: --naam, --adres, --postcode,
//                                 --plaats, --btw, --kvk, --iban, --bic, each
//                                 followed by its value; --btw <kode>=<percentage>
//                                 (as often as needed) sets the percentage of
//                                 VAT code 1 to 5 in the shared control record
//   demo <pad>                    a demo administration
//   gebruikers <pad> <wachtwoord> a users database with the user "Factuur";
//                                 the password "-" is read from standard input
// Returns the exit code: 0 done, 1 the file could not be made or changed (a
// value refused, the file locked by another program longer than the wait, a
// full disk, any other error: nothing is written, and no side file of the
// engine is left that was not there before), 2 wrong use. Every message is
// Dutch; nothing is thrown.
// The arguments come as the command line gives them, as bytes: a path or
// value that is no valid UTF-8 is refused naming it, before anything is
// converted (a conversion would put U+FFFD in its place). The text form
// takes them as UTF-8.

#include <QByteArrayList>
#include <QStringList>
#include <QTextStream>

namespace orv::beheer {

int voerUit(const QByteArrayList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in) noexcept;
int voerUit(const QStringList &argumenten, QTextStream &uit, QTextStream &fout, QTextStream &in) noexcept;

} // namespace orv::beheer
