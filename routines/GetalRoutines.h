#pragma once
// Number routines: zero padding, fixed-point texts for document numbers,
// report texts and layout arithmetic, and the tolerant text-to-integer
// conversion used on typed numbers. None of them throws.

#include <cstdint>

#include <QString>

#include "platform/core/Money.h"

namespace orv {

// The decimal text of `getal`, left-padded with '0' to `lengte` characters;
// a longer number is not cut. A negative number is padded in front of its
// sign: -42 with length 5 gives "00-42".
QString MetVoorloopNullen(std::int64_t getal, int lengte);

// `waarde` rounded to `decimalen` decimals (half away from zero, from the
// value's 15 significant digits; 0 to 64 decimals, a negative count counts
// as 0), with '.' as the decimal point and '-' in front when negative,
// right-aligned in a field of `lengte` characters (never cut when longer).
QString GetalNaarTekst(int lengte, int decimalen, double waarde);
// The same with ',' as the decimal point.
QString GetalNaarTekstKomma(int lengte, int decimalen, double waarde);
// The same for an amount, from its exact ten-thousandths.
QString BedragNaarTekst(int lengte, int decimalen, Money bedrag);
QString BedragNaarTekstKomma(int lengte, int decimalen, Money bedrag);

// 0 when the text without trailing blanks is empty; otherwise the integer of
// the unchanged text, where leading blanks and a sign are allowed but any
// other character, also a trailing blank, gives 0. A value beyond the 32-bit
// range gives 0 as well.
int TekstNaarGetal(const QString &tekst);

// The integer part, toward zero, of `waarde` rounded to 2 decimals:
// 2.999 gives 3, -7.5 gives -7. Values beyond the 32-bit range give its
// nearest end; NaN gives 0.
int GeheelDeel(double waarde);

} // namespace orv
