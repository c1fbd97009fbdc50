/*
 * Hashes and checks user passwords with libsodium's password hash strings, starting the library on
 * each call.
 */
#include "data/Wachtwoord.h"

#include <stdexcept>

#include <sodium.h>

namespace orv {

namespace {
void startSodium()
{
    // sodium_init gives 1 when the library was already started, so only a negative result fails;
    // calling it before each use is harmless.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium kan niet gestart worden");
}
} // namespace

QString hashWachtwoord(const QString &wachtwoord)
{
    startSodium();
    const QByteArray tekst = wachtwoord.trimmed().toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, tekst.constData(), static_cast<unsigned long long>(tekst.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Onvoldoende geheugen voor het versleutelen van het wachtwoord");
    return QString::fromLatin1(hash);
}

bool controleerWachtwoord(const QString &hash, const QString &wachtwoord)
{
    startSodium();
    const QByteArray h = hash.toLatin1();
    // A valid string fits, with its closing NUL, in crypto_pwhash_STRBYTES bytes, so a longer one
    // is refused before libsodium reads it.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray tekst = wachtwoord.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), tekst.constData(),
                                    static_cast<unsigned long long>(tekst.size())) == 0;
}

} // namespace orv
