#include "routines/BankRoutines.h"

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

// Country codes known to the IBAN and BIC checks with the IBAN length of each.
constexpr Land Landen[] = {
    {"AL", 28}, {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BA", 20}, {"BG", 22}, {"HR", 21}, {"CY", 28}, {"CZ", 24},
    {"DK", 18}, {"EE", 20}, {"FO", 18}, {"FI", 18}, {"FR", 27}, {"DE", 22}, {"GI", 23}, {"GR", 27}, {"GL", 18},
    {"HU", 28}, {"IS", 26}, {"IE", 22}, {"IL", 23}, {"IT", 27}, {"LV", 21}, {"LB", 28}, {"LI", 21}, {"LT", 20},
    {"LU", 20}, {"MK", 19}, {"MT", 31}, {"MU", 30}, {"MC", 27}, {"ME", 22}, {"NL", 18}, {"NO", 15}, {"PL", 28},
    {"PT", 25}, {"RO", 24}, {"SM", 27}, {"SA", 24}, {"RS", 22}, {"SK", 24}, {"SI", 19}, {"ES", 24}, {"SE", 24},
    {"CH", 21}, {"TN", 24}, {"TR", 26}, {"GB", 22},
};
static_assert(std::size(Landen) == 49);

// The country of a two-character code (case sensitive), or null.
const Land *zoekLand(QStringView code)
{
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
    if (rekeningnummer <= 100000000)
        return true;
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
    if (iban.isEmpty())
        return IbanFout::Geen;
    const QString s = HoofdletterKopie(iban);
    if (IbanLengte(QStringView(s).left(2)) == 0)
        return IbanFout::OnbekendLand;
    if (!IbanLengteGeldig(s))
        return IbanFout::Lengte;
    const QString gedraaid = s.mid(4) + s.left(4);
    int rest = 0;
    const auto neem = [&rest](int cijfer) { rest = (rest * 10 + cijfer) % 97; };
    for (const QChar c : gedraaid) {
        if (c >= u'0' && c <= u'9') {
            neem(c.unicode() - u'0');
        } else if (c >= u'A' && c <= u'Z') {
            const int waarde = c.unicode() - u'A' + 10;
            neem(waarde / 10);
            neem(waarde % 10);
        } else {
            return IbanFout::Teken;
        }
    }
    return rest == 1 ? IbanFout::Geen : IbanFout::Controlegetal;
}

int IbanLengte(QStringView land)
{
    const Land *l = zoekLand(land);
    return l ? l->ibanLengte : 0;
}

bool IbanLengteGeldig(const QString &iban)
{
    const Land *land = zoekLand(QStringView(iban).left(2));
    return land && iban.size() == land->ibanLengte;
}

bool BicGeldig(const QString &bic)
{
    if (bic.isEmpty())
        return true;
    return (bic.size() == 8 || bic.size() == 11) && BicLandGeldig(bic);
}

bool BicLandGeldig(const QString &bic)
{
    return zoekLand(QStringView(bic).mid(4, 2)) != nullptr;
}

} // namespace orv
