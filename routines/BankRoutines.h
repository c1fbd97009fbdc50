#pragma once
// Checks of bank numbers: the Dutch 11-test of account numbers and the IBAN
// and BIC checks. The table rules turn a false result into a message. None of
// them throws.

#include <QString>

namespace orv {

// The 11-test of a Dutch account number. Numbers from 0 to 100000000 pass
// untested; a larger number is written as an integer (rounded), padded with
// '0' in front to at least 10 digits, and its first ten digits weighed
// 10, 9, ..., 1: it passes when the sum is divisible by 11. A negative number
// or one that is not finite fails.
bool ElfproefGeldig(double rekeningnummer);

// An empty text passes. Otherwise the text in upper case must have the
// length of its country (IbanLengteGeldig), and after moving its first four
// characters to the end and writing every letter as 10 (A) to 35 (Z), the
// number must leave 1 when divided by 97. Any character other than a letter
// or digit fails it.
bool IbanGeldig(const QString &iban);

// Why a text fails IbanGeldig, in the order the checks run: no known country
// code in its first two characters (in upper case), not the length of that
// country, a character that is no letter or digit, or check digits that do
// not leave 1. Geen: it passes.
enum class IbanFout { Geen, OnbekendLand, Lengte, Teken, Controlegetal };
IbanFout IbanControle(const QString &iban);

// The IBAN length of a known country code (upper case), otherwise 0.
int IbanLengte(QStringView land);

// The first two characters are a known country code and the text has that
// country's IBAN length. Expects upper case.
bool IbanLengteGeldig(const QString &iban);

// An empty text passes; otherwise BicControle finds nothing wrong.
bool BicGeldig(const QString &bic);

// Why a text fails as a BIC, in the order the checks run: not 8 or 11
// characters; the bank (characters 1-4) not four capital letters; the
// country (5-6) not two capital letters, or no known country; the place
// (7-8) not two capital letters or digits; the branch (9-11) not three
// capital letters or digits. Geen: it passes (an empty text too).
enum class BicFout { Geen, Lengte, Bank, Land, OnbekendLand, Plaats, Filiaal };
BicFout BicControle(const QString &bic);

// Characters 5 and 6 form a known country code, in upper case.
bool BicLandGeldig(const QString &bic);

} // namespace orv
