#pragma once
// The debtor export file, as the program that reads it expects: Windows
// ANSI text, every line (the last one too) ended by CR LF, a header line of
// the 46 column names and one line per debtor, the values separated by ";".
// Nothing is quoted: a ";" inside a value is written as "," and a line
// break or another control character as a blank, so the columns never
// shift. Texts as stored, composed (an accent typed as a mark of its own
// joins its letter, so only a character the code page lacks becomes "?"),
// integers in plain decimal, the bank accounts as a number with a decimal
// comma when they have decimals, Booleans "J" or "N", an empty value an
// empty column. NaamCombi is the name with the initials and the prefix in
// front.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv::db {
class Dataset;
}

namespace orv::debiteurexport {

QStringList kolommen();
QString kop();
// The line of the dataset's current debtor; `vervangen`, when given, gets
// the number of its values written otherwise than they read: holding a ";"
// (written as ",") or a character the code page lacks (written as "?").
QString regel(const db::Dataset &debiteur, int *vervangen = nullptr);
// The text in the Windows ANSI character set (code page 1252); a character
// it does not hold becomes "?".
QByteArray naarAnsi(const QString &tekst);
// The file's bytes: each line ended by CR LF.
QByteArray bestand(const QStringList &regels);

} // namespace orv::debiteurexport
