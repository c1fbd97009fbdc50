/*
 * Builds fixed-point texts with fmt::formatFixed and right-aligns them; the dot variants swap the
 * program's decimal separator for '.'. Text-to-integer and whole-part conversions use
 * fmt::parseInteger with explicit range handling.
 */
#include "routines/GetalRoutines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "routines/TekstRoutines.h"
#include "platform/core/Format.h"

namespace orv {

namespace {
QString rechtsUitlijnen(const QString &tekst, int lengte)
{
    // The field width is capped at MaxTekstLengte, so a huge length cannot build a huge string; a
    // longer text is never cut.
    return tekst.rightJustified(std::min(lengte, MaxTekstLengte), u' ');
}

QString metPunt(QString tekst) { return tekst.replace(fmt::DecimalSeparator, u'.'); }
} // namespace

QString MetVoorloopNullen(std::int64_t getal, int lengte)
{
    return QString::number(getal).rightJustified(std::min(lengte, MaxTekstLengte), u'0');
}

QString GetalNaarTekst(int lengte, int decimalen, double waarde)
{
    return rechtsUitlijnen(metPunt(fmt::formatFixed(waarde, decimalen)), lengte);
}

QString GetalNaarTekstKomma(int lengte, int decimalen, double waarde)
{
    return rechtsUitlijnen(fmt::formatFixed(waarde, decimalen), lengte);
}

QString BedragNaarTekst(int lengte, int decimalen, Money bedrag)
{
    return rechtsUitlijnen(metPunt(fmt::formatFixed(bedrag, decimalen)), lengte);
}

QString BedragNaarTekstKomma(int lengte, int decimalen, Money bedrag)
{
    return rechtsUitlijnen(fmt::formatFixed(bedrag, decimalen), lengte);
}

int TekstNaarGetal(const QString &tekst)
{
    if (VerwijderSpatiesRechts(tekst).isEmpty())
        return 0;
    const auto getal = fmt::parseInteger(tekst);
    // Out-of-range values give 0 here, unlike GeheelDeel, which clamps.
    if (!getal || *getal < std::numeric_limits<int>::min() || *getal > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(*getal);
}

int GeheelDeel(double waarde)
{
    if (std::isnan(waarde))
        return 0;
    constexpr int grootste = std::numeric_limits<int>::max();
    constexpr int kleinste = std::numeric_limits<int>::min();
    // Values at or beyond ±1e10 are clamped before formatting, since their whole part cannot fit
    // an int.
    if (waarde >= 1e10)
        return grootste;
    if (waarde <= -1e10)
        return kleinste;
    // Rounded to cents as text, then the whole part of that text.
    const QString tekst = fmt::formatFixed(waarde, 2);
    // The text before the decimal separator is parsed; rounding first means 2.999 formats as 3
    // with zero cents and yields 3.
    const auto geheel = fmt::parseInteger(tekst.left(tekst.indexOf(fmt::DecimalSeparator)));
    if (!geheel)
        return 0;
    // Values between the int range and ±1e10, such as 3e9, still need this clamp to the nearest
    // int limit.
    return static_cast<int>(std::clamp<std::int64_t>(*geheel, kleinste, grootste));
}

} // namespace orv
