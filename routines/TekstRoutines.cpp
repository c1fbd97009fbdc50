/*
 * Text helpers on QString with 1-based positions; growing results are capped at MaxTekstLengte.
 * HoofdletterKopie folds only ASCII letters, which keeps every character in place; VervangTekst
 * relies on that to map positions back to the source. SoortVerbodenTeken classifies one code point
 * by its Unicode category, and EersteVerbodenTeken walks a text, joining surrogate pairs before
 * classifying each character.
 */
#include "routines/TekstRoutines.h"

#include <algorithm>

namespace orv {

int PosTekst(const QString &zoek, const QString &tekst)
{
    if (zoek.isEmpty())
        return 0;
    // indexOf returns -1 when absent, so adding 1 gives 0.
    return static_cast<int>(tekst.indexOf(zoek)) + 1;
}

QString VulTotLengte(const QString &tekst, int lengte, QChar teken)
{
    if (lengte <= 0)
        return {};
    lengte = std::min(lengte, MaxTekstLengte);
    // left cuts a longer text and leftJustified pads a shorter one: "abc", length 5, '.' gives
    // "abc..".
    return tekst.left(lengte).leftJustified(lengte, teken);
}

QString HerhaalTekst(const QString &tekst, int aantal)
{
    if (aantal <= 0 || tekst.isEmpty())
        return {};
    // most is how many copies fit within the cap; max(most, 1) still returns a text longer than
    // the cap once.
    const auto most = static_cast<int>(MaxTekstLengte / tekst.size());
    return tekst.repeated(std::min(aantal, std::max(most, 1)));
}

QString VervangDeel(const QString &tekst, int positie, int lengte, const QString &nieuw)
{
    QString s = tekst;
    // QString::remove stops at the end of the text, so a length past the end deletes only what is
    // there.
    if (positie >= 1 && positie <= s.size() && lengte > 0)
        s.remove(positie - 1, lengte);
    // Positions below 1 insert at the front and positions past the end append: "abc" at position 9
    // inserts at index 3.
    const auto at = std::clamp<qsizetype>(positie, 1, s.size() + 1);
    s.insert(at - 1, nieuw);
    return s;
}

QString VerwijderSpatiesRechts(const QString &tekst)
{
    qsizetype end = tekst.size();
    // Only U+0020 is stripped; tabs and other white space stay.
    while (end > 0 && tekst[end - 1] == u' ')
        --end;
    return tekst.left(end);
}

QString HoofdletterKopie(const QString &tekst)
{
    QString s = tekst;
    for (QChar &c : s) {
        // Only ASCII letters change, so the length stays the same and characters such as 'é' are
        // kept.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return s;
}

QString VervangTekst(const QString &bron, const QString &zoek, const QString &vervang,
                     bool hoofdlettergevoelig, int maxAantal, int vanafVoorkomen)
{
    if (zoek.isEmpty())
        return bron;
    // Case folding keeps every character in its place, so positions found in
    // the folded copy hold in `bron`.
    const QString hooiberg = hoofdlettergevoelig ? bron : HoofdletterKopie(bron);
    const QString naald = hoofdlettergevoelig ? zoek : HoofdletterKopie(zoek);
    int overslaan = std::max(vanafVoorkomen, 1) - 1;
    int vervangen = 0;
    QString uit;
    qsizetype pos = 0;
    for (qsizetype gevonden = hooiberg.indexOf(naald, pos); gevonden >= 0; gevonden = hooiberg.indexOf(naald, pos)) {
        const qsizetype eind = gevonden + naald.size();
        if (overslaan > 0) {
            --overslaan;
            // A skipped occurrence is copied from bron unchanged, match included.
            uit += QStringView(bron).mid(pos, eind - pos);
        } else {
            if ((maxAantal > 0 && vervangen >= maxAantal) || uit.size() + vervang.size() > MaxTekstLengte)
                break;
            uit += QStringView(bron).mid(pos, gevonden - pos);
            uit += vervang;
            ++vervangen;
        }
        // The search resumes after the whole match, so "aaa" with "aa" yields one occurrence.
        pos = eind;
    }
    uit += QStringView(bron).mid(pos);
    return uit;
}

VerbodenTeken SoortVerbodenTeken(char32_t teken)
{
    switch (QChar::category(teken)) {
    case QChar::Other_Control:
        return VerbodenTeken::Besturing;
    case QChar::Separator_Line:
        return VerbodenTeken::Regelscheiding;
    case QChar::Separator_Paragraph:
        return VerbodenTeken::Alineascheiding;
    case QChar::Other_Format:
        // Direction marks are also Cf and are split from the other format characters here.
        if (teken == 0x061c || teken == 0x200e || teken == 0x200f || (teken >= 0x202a && teken <= 0x202e)
            || (teken >= 0x2066 && teken <= 0x2069))
            return VerbodenTeken::Richting;
        return VerbodenTeken::Opmaak;
    default:
        return VerbodenTeken::Geen;
    }
}

VerbodenTekenPlek EersteVerbodenTeken(QStringView tekst)
{
    int positie = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        // positie counts characters, while i counts UTF-16 units; a surrogate pair moves i twice
        // but positie once.
        ++positie;
        char32_t teken = tekst.at(i).unicode();
        // A lone surrogate is not joined and is classified as itself.
        if (tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            teken = QChar::surrogateToUcs4(tekst.at(i), tekst.at(i + 1));
            ++i;
        }
        if (const VerbodenTeken soort = SoortVerbodenTeken(teken); soort != VerbodenTeken::Geen)
            return {positie, teken, soort};
    }
    return {};
}

} // namespace orv
