#pragma once
// Passwords of the users database are stored as Argon2id hash strings
// (libsodium crypto_pwhash_str), never as typed. A hash string holds its own
// salt and cost settings, so checking needs nothing else.
//
// A password is stored without its leading and trailing blanks, and the
// typed password is checked exactly as typed: a password set as "geheim "
// is entered as "geheim", and "geheim " typed does not match it. A hash
// stored before the blanks were dropped still matches the password typed
// as it was set, blanks and all.

#include <QString>

namespace orv {

// The hash string of `wachtwoord` (UTF-8) without its leading and trailing
// blanks. Throws std::runtime_error when
// libsodium cannot start or runs out of memory.
QString hashWachtwoord(const QString &wachtwoord);

// Whether `wachtwoord` matches the stored hash string; false for anything
// that is not a valid hash string.
bool controleerWachtwoord(const QString &hash, const QString &wachtwoord);

} // namespace orv
