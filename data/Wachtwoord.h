#pragma once
// Passwords of the users database are stored as Argon2id hash strings
// (libsodium crypto_pwhash_str), never as typed. A hash string holds its own
// salt and cost settings, so checking needs nothing else.

#include <QString>

namespace orv {

// The hash string of `wachtwoord` (UTF-8). Throws std::runtime_error when
// libsodium cannot start or runs out of memory.
QString hashWachtwoord(const QString &wachtwoord);

// Whether `wachtwoord` matches the stored hash string; false for anything
// that is not a valid hash string.
bool controleerWachtwoord(const QString &hash, const QString &wachtwoord);

} // namespace orv
