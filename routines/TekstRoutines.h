#pragma once
// Text routines used throughout the program. Positions are 1-based, as the
// callers count them. None of them throws; results that would grow beyond
// MaxTekstLengte characters are cut there.

#include <QString>

namespace orv {

inline constexpr int MaxTekstLengte = 1 << 20;

// 1-based position of the first occurrence of `zoek` in `tekst` (case
// sensitive); 0 when absent or when `zoek` is empty.
int PosTekst(const QString &zoek, const QString &tekst);

// Exactly `lengte` characters: the start of `tekst`, filled up on the right
// with `teken`; empty when `lengte` is 0 or less.
QString VulTotLengte(const QString &tekst, int lengte, QChar teken);

// `tekst` repeated `aantal` times; empty when `aantal` is 0 or less.
QString HerhaalTekst(const QString &tekst, int aantal);

// `tekst` with `lengte` characters deleted at `positie` and `nieuw` inserted
// there. Deleting past the end deletes what is there; a position before the
// first character deletes nothing and inserts at the front; a position past
// the end deletes nothing and appends.
QString VervangDeel(const QString &tekst, int positie, int lengte, const QString &nieuw);

// `tekst` without trailing blanks (only the blank character counts).
QString VerwijderSpatiesRechts(const QString &tekst);

// Copy with 'a'-'z' turned into 'A'-'Z'; every other character unchanged.
QString HoofdletterKopie(const QString &tekst);

// `bron` with occurrences of `zoek` replaced by `vervang`, searched from left
// to right without overlap and never inside inserted text: the first
// `vanafVoorkomen` - 1 occurrences are skipped (values below 1 count as 1),
// then at most `maxAantal` are replaced (0 or less: all). An empty `zoek`
// replaces nothing. Without `hoofdlettergevoelig` the search ignores the case
// of 'a'-'z'; the rest of `bron` and the inserted `vervang` keep their own case.
QString VervangTekst(const QString &bron, const QString &zoek, const QString &vervang,
                     bool hoofdlettergevoelig, int maxAantal, int vanafVoorkomen);

// The characters a text field does not take, because they do not show as
// what they do: control characters (C0, DEL, C1), the line and paragraph
// separators U+2028 and U+2029, the marks and overrides of the writing
// direction (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) and
// every other invisible format character (Unicode category Cf, such as
// U+200B and U+FEFF).
enum class VerbodenTeken { Geen, Besturing, Regelscheiding, Alineascheiding, Richting, Opmaak };
VerbodenTeken SoortVerbodenTeken(char32_t teken);

// The first character of `tekst` that a text field does not take: its
// 1-based position counted in characters (a pair of surrogates is one), the
// character and its kind; position 0 and kind Geen when there is none.
struct VerbodenTekenPlek {
    int positie = 0;
    char32_t teken = 0;
    VerbodenTeken soort = VerbodenTeken::Geen;
};
VerbodenTekenPlek EersteVerbodenTeken(QStringView tekst);

} // namespace orv
