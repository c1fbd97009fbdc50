/*
 * Checks Dutch account numbers, IBANs and BICs, and turns each failed check into an error value;
 * IbanGeldig and BicGeldig only compare that value with Geen. The IBAN and BIC checks share one
 * country table through zoekLand, which also gives the IBAN length. IbanControle upper-cases its
 * input first, but IbanLengteGeldig and the BIC checks compare the text as given, so lower-case
 * letters fail there.
 */
#include "routines/BankRoutines.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "routines/TekstRoutines.h"
#include "platform/core/Format.h"

namespace orv {

namespace {

struct Land {
    const char *code;
    int ibanLengte;
};

// The countries of the IBAN registry with the length of their IBAN; the BIC
// check knows the same countries. A territory that writes its IBAN with the
// code of another country (Åland with FI, Guadeloupe with FR, Jersey with GB)
// is that country here.
constexpr Land Landen[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DJ", 27},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HN", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28},
    {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22},
    {"MK", 19}, {"MN", 20}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23},
    {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24},
    {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
};
// Adding or dropping a country without changing this count stops the build.
static_assert(std::size(Landen) == 89);

bool isHoofdletter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isHoofdletterOfCijfer(QChar c)
{
    return isHoofdletter(c) || (c >= u'0' && c <= u'9');
}

// Whether every character of `deel` passes `goed`.
template <class Goed>
bool alle(QStringView deel, Goed goed)
{
    return std::all_of(deel.begin(), deel.end(), goed);
}

// The country of a two-character code (case sensitive), or null.
const Land *zoekLand(QStringView code)
{
    // A code of any other length can never match a table entry; the lookup is a linear,
    // case-sensitive scan, so "nl" is not found.
    if (code.size() != 2)
        return nullptr;
    for (const Land &land : Landen) {
        if (code == QLatin1StringView(land.code))
            return &land;
    }
    return nullptr;
}

} // namespace

bool ElfproefGeldig(double rekeningnummer)
{
    if (!std::isfinite(rekeningnummer) || rekeningnummer < 0)
        return false;
    // Numbers up to this bound are accepted without weighing any digit.
    if (rekeningnummer <= 100000000)
        return true;
    // The number is rounded to an integer and padded to ten digits; a longer text is not cut, so
    // only its first ten digits are weighed. Example: 123456789 becomes "0123456789", and
    // 0·10+1·9+2·8+3·7+4·6+5·5+6·4+7·3+8·2+9·1 = 165 = 15·11, so it passes.
    const QString cijfers = fmt::formatFixed(rekeningnummer, 0).rightJustified(10, u'0');
    int som = 0;
    for (int i = 0; i < 10; ++i)
        som += (10 - i) * (cijfers[i].unicode() - u'0');
    return som % 11 == 0;
}

bool IbanGeldig(const QString &iban)
{
    return IbanControle(iban) == IbanFout::Geen;
}

IbanFout IbanControle(const QString &iban)
{
    // An empty text passes before any other check runs.
    if (iban.isEmpty())
        return IbanFout::Geen;
    const QString s = HoofdletterKopie(iban);
    // A text shorter than two characters gives a shorter view, which never matches, so it is
    // reported as OnbekendLand.
    if (IbanLengte(QStringView(s).left(2)) == 0)
        return IbanFout::OnbekendLand;
    // Length is checked before the characters, so a typed IBAN with spaces usually fails here as
    // Lengte rather than as Teken.
    if (!IbanLengteGeldig(s))
        return IbanFout::Lengte;
    // Moves the country code and check digits to the end, as the mod-97 check requires.
    const QString gedraaid = s.mid(4) + s.left(4);
    int rest = 0;
    // The remainder is reduced after each digit, so it stays below 97 and rest·10+9 always fits in
    // an int, however long the IBAN is.
    const auto neem = [&rest](int cijfer) { rest = (rest * 10 + cijfer) % 97; };
    for (const QChar c : gedraaid) {
        if (c >= u'0' && c <= u'9') {
            neem(c.unicode() - u'0');
        } else if (c >= u'A' && c <= u'Z') {
            // A letter stands for a two-digit number from 10 to 35 and is fed to neem as two
            // digits: 'N' (23) feeds 2, then 3.
            const int waarde = c.unicode() - u'A' + 10;
            neem(waarde / 10);
            neem(waarde % 10);
        } else {
            return IbanFout::Teken;
        }
    }
    // The rotated number must leave remainder 1 when divided by 97.
    return rest == 1 ? IbanFout::Geen : IbanFout::Controlegetal;
}

int IbanLengte(QStringView land)
{
    const Land *l = zoekLand(land);
    return l ? l->ibanLengte : 0;
}

bool IbanLengteGeldig(const QString &iban)
{
    // No upper-casing here: a lower-case country code is not found and the length check fails.
    const Land *land = zoekLand(QStringView(iban).left(2));
    return land && iban.size() == land->ibanLengte;
}

bool BicGeldig(const QString &bic)
{
    return BicControle(bic) == BicFout::Geen;
}

BicFout BicControle(const QString &bic)
{
    if (bic.isEmpty())
        return BicFout::Geen;
    if (bic.size() != 8 && bic.size() != 11)
        return BicFout::Lengte;
    const QStringView tekst(bic);
    // The checks run in the order of the enum, so only the first part that fails is reported.
    if (!alle(tekst.left(4), isHoofdletter))
        return BicFout::Bank;
    if (!alle(tekst.mid(4, 2), isHoofdletter))
        return BicFout::Land;
    // The country is looked up in the IBAN table, and only after it is known to be two capitals.
    if (!BicLandGeldig(bic))
        return BicFout::OnbekendLand;
    if (!alle(tekst.mid(6, 2), isHoofdletterOfCijfer))
        return BicFout::Plaats;
    // For an 8-character BIC the branch view is empty and all_of gives true, so it passes.
    if (!alle(tekst.mid(8), isHoofdletterOfCijfer))
        return BicFout::Filiaal;
    return BicFout::Geen;
}

bool BicLandGeldig(const QString &bic)
{
    // A text shorter than six characters gives a view too short to match, so the result is false.
    return zoekLand(QStringView(bic).mid(4, 2)) != nullptr;
}

} // namespace orv
