/*
 * Turns debtor records into the lines of a semicolon-separated export, and those lines into code
 * page 1252 bytes. The fixed Kolommen table sets the header (kolommen, kop) as well as the order
 * and the format of every line built by regel(). In each line, waarde() formats a field by its
 * Vorm and zonderScheiding() cleans it. bestand() then encodes the lines the caller gives it
 * through naarAnsi(), which calls ansi() for each character. No state is kept between calls.
 */
#include "masterdata/DebiteurExport.h"

#include <algorithm>
#include <array>
#include <optional>

#include "masterdata/DebiteurEtiket.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace orv::debiteurexport {

namespace {

enum class Vorm { Tekst, Geheel, Getal, JaNee, NaamCombi };

struct Kolom {
    const char *naam;
    Vorm vorm;
};

// The array size 46 must match the entries. Their order is the column order of the header and of
// every line.
constexpr std::array<Kolom, 46> Kolommen{{
    {"Nummer", Vorm::Geheel}, {"Naam", Vorm::Tekst}, {"NaamCombi", Vorm::NaamCombi},
    {"Adres", Vorm::Tekst}, {"Postcode", Vorm::Tekst}, {"Plaats", Vorm::Tekst},
    {"Adres2", Vorm::Tekst}, {"Postcode2", Vorm::Tekst}, {"Plaats2", Vorm::Tekst},
    {"Tav", Vorm::Tekst}, {"TelefoonZakelijk", Vorm::Tekst}, {"TelefoonPrive", Vorm::Tekst},
    {"Fax", Vorm::Tekst}, {"TelefoonMobiel", Vorm::Tekst}, {"Bankrekening", Vorm::Getal},
    {"Postbankrekening", Vorm::Getal}, {"Vrijetekst1", Vorm::Tekst}, {"Vrijetekst2", Vorm::Tekst},
    {"Vrijetekst3", Vorm::Tekst}, {"Korting", Vorm::Geheel}, {"AfwijkendePrijs", Vorm::Geheel},
    {"BTWBerekenen", Vorm::JaNee}, {"Factuurdebiteur", Vorm::Geheel}, {"BTWNummer", Vorm::Tekst},
    {"Voorletters", Vorm::Tekst}, {"ClieopTransactiegroep", Vorm::Geheel}, {"Betaalkode", Vorm::Geheel},
    {"Groep", Vorm::Geheel}, {"Naam2", Vorm::Tekst}, {"Voorvoegsels", Vorm::Tekst},
    {"Valutakode", Vorm::Geheel}, {"Betalingstermijn", Vorm::Geheel}, {"Prijslijst", Vorm::Geheel},
    {"Land", Vorm::Tekst}, {"Land2", Vorm::Tekst}, {"UitgesteldFactureren", Vorm::JaNee},
    {"Vervallen", Vorm::JaNee}, {"Route", Vorm::Geheel}, {"RouteVolgnummer", Vorm::Geheel},
    {"FactuurNaam", Vorm::Tekst}, {"FactuurAdres", Vorm::Tekst}, {"FactuurPostcode", Vorm::Tekst},
    {"FactuurPlaats", Vorm::Tekst}, {"Email", Vorm::Tekst}, {"Website", Vorm::Tekst},
    {"Grootboekrekening", Vorm::Geheel},
}};

const QChar Scheiding = u';';

// A value never splits the line or its columns: a line break or another
// control character (TAB, VT, FF, NUL, ...) becomes a blank. An accent
// typed as a mark of its own is first joined to its letter ("e" and the
// mark become "é"), as the code page holds it.
QString zonderScheiding(QString tekst)
{
    tekst = tekst.normalized(QString::NormalizationForm_C);
    // A CR LF pair becomes one blank here, before the control-character pass would turn it into
    // two.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : tekst)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    // Done after the control characters. regel() counts it as a changed value.
    return tekst.replace(Scheiding, u',');
}

QString tekstVan(const db::Dataset &deb, const char *naam)
{
    return deb.fieldByName(QString::fromLatin1(naam)).asString();
}

QString waarde(const db::Dataset &deb, const Kolom &k)
{
    // NaamCombi has no column of its own, so the null check below never applies to it.
    if (k.vorm == Vorm::NaamCombi)
        return debiteuretiket::naam(tekstVan(deb, "Voorletters"), tekstVan(deb, "Voorvoegsels"), tekstVan(deb, "Naam"));
    const db::Field &veld = deb.fieldByName(QString::fromLatin1(k.naam));
    // A null field gives an empty column whatever its Vorm, so a null Boolean is written as
    // neither J nor N.
    if (veld.isNull())
        return {};
    switch (k.vorm) {
    case Vorm::Geheel:
        return QString::number(veld.asInteger());
    case Vorm::Getal:
        // Up to 15 significant digits, with the point turned into a comma: 1234.5 gives "1234,5"
        // and 1234 gives "1234".
        return QString::number(veld.asFloat(), 'g', 15).replace(u'.', u',');
    case Vorm::JaNee:
        return veld.asBoolean() ? QStringLiteral("J") : QStringLiteral("N");
    default:
        return veld.asString();
    }
}

// Code page 1252 at 0x80 to 0x9F; 0 where it holds no character.
constexpr std::array<char16_t, 32> Cp1252{
    u'\u20AC', 0, u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0, u'\u017D', 0,
    0, u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0, u'\u017E', u'\u0178'};

// The character in code page 1252; nullopt when it holds none.
std::optional<char> ansi(char32_t c)
{
    // Below 0x80, and from 0xA0 to 0xFF, the code point and the byte are equal. Only 0x80 to 0x9F
    // need the table, where entry i stands for byte 0x80 + i.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < Cp1252.size(); ++i)
        if (Cp1252[i] != 0 && Cp1252[i] == c)
            return char(0x80 + i);
    return std::nullopt;
}

bool schrijfbaar(const QString &tekst)
{
    // toUcs4 joins surrogate pairs, so a character outside the basic plane is one code point, and
    // lacking a byte it makes the text unwritable.
    const QList<uint> tekens = tekst.toUcs4();
    return std::all_of(tekens.cbegin(), tekens.cend(), [](uint c) { return ansi(char32_t(c)).has_value(); });
}

} // namespace

QStringList kolommen()
{
    QStringList namen;
    for (const Kolom &k : Kolommen)
        namen << QString::fromLatin1(k.naam);
    return namen;
}

QString kop()
{
    return kolommen().join(Scheiding);
}

QString regel(const db::Dataset &debiteur, int *vervangen)
{
    QStringList waarden;
    int n = 0;
    for (const Kolom &k : Kolommen) {
        // The raw value is kept to test for ";", which zonderScheiding removes. Writability is
        // tested on the cleaned value that is actually written. A control character turned into a
        // blank is not counted.
        const QString gelezen = waarde(debiteur, k);
        waarden << zonderScheiding(gelezen);
        // A ";" written as "," changes the value as much as a "?" does.
        if (gelezen.contains(Scheiding) || !schrijfbaar(waarden.back()))
            ++n;
    }
    if (vervangen)
        *vervangen = n;
    return waarden.join(Scheiding);
}

QByteArray naarAnsi(const QString &tekst)
{
    QByteArray uit;
    // One byte per code point never exceeds the number of UTF-16 units, so the reservation covers
    // the whole result.
    uit.reserve(tekst.size());
    for (char32_t c : tekst.toUcs4())
        uit += ansi(c).value_or('?');
    return uit;
}

QByteArray bestand(const QStringList &regels)
{
    QByteArray uit;
    // Every line, the last one included, gets CR LF; an empty list gives an empty file.
    for (const QString &r : regels)
        uit += naarAnsi(r) + "\r\n";
    return uit;
}

} // namespace orv::debiteurexport
