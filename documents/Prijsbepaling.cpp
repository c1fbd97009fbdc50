/*
 * Reads an article and, for a debtor with a price list, that list's row for the article through
 * the two cursors, then passes both to BepaalRegelprijs, which applies the price-column and
 * price-list rules. PasStaffelsToe then turns a unit price into the break price for a quantity.
 * Field names are built by appending a digit, so the four descriptions, six prices and five break
 * pairs are read by index. Each locate moves its cursor, so a caller sharing the cursors finds
 * them on the last record read.
 */
#include "documents/Prijsbepaling.h"

#include <algorithm>
#include <limits>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace orv {

namespace {

// genummerd("Prijs", 0) gives "Prijs0"; genummerd("StaffelPrijs", 5) gives "StaffelPrijs5".
QString genummerd(const char *naam, int n)
{
    return QLatin1String(naam) + QString::number(n);
}

Money geld(const db::Dataset &d, const QString &veld)
{
    return d.fieldByName(veld).asMoney();
}

std::array<QString, 4> leesOmschrijvingen(const db::Dataset &d)
{
    std::array<QString, 4> o;
    // The index runs 0..3 while the field numbers run 1..4, so o[0] holds FactuurOmschrijving1.
    for (int i = 0; i < 4; ++i)
        o[static_cast<std::size_t>(i)] = d.fieldByName(genummerd("FactuurOmschrijving", i + 1)).asString();
    return o;
}

Staffels leesStaffels(const db::Dataset &d)
{
    Staffels s;
    // The break fields are numbered 1..5 and land in s[0]..s[4]; a zero quantity in s[0] tells
    // PasStaffelsToe there are no breaks.
    for (int i = 0; i < 5; ++i)
        s[static_cast<std::size_t>(i)] = {geld(d, genummerd("StaffelHoeveelheid", i + 1)),
                                          geld(d, genummerd("StaffelPrijs", i + 1))};
    return s;
}

} // namespace

Regelprijs BepaalRegelprijs(const ArtikelPrijzen *artikel, const PrijslijstArtikel *rij, DebiteurPrijzen debiteur)
{
    Regelprijs r;
    // An unknown article gives the default Regelprijs: artikelGevonden false, price 0, empty
    // descriptions and no breaks.
    if (!artikel)
        return r;
    r.artikelGevonden = true;
    r.omschrijvingen = artikel->omschrijvingen;
    r.gewichtBruto = artikel->gewichtBruto;
    r.gewichtNetto = artikel->gewichtNetto;
    r.factuurkorting = artikel->factuurkorting;
    const int kolom = debiteur.afwijkendePrijs;
    // prijzen has six entries, so a kolom of 1..5 indexes Prijs1..Prijs5 directly, and a value
    // such as -1 or 7 falls back to Prijs0; a nonzero column gets no breaks, so r.staffels stays
    // all zero.
    if (kolom != 0) {
        r.prijs = kolom >= 1 && kolom <= 5 ? artikel->prijzen[static_cast<std::size_t>(kolom)] : artikel->prijzen[0];
    } else {
        r.prijs = artikel->prijzen[0];
        r.staffels = artikel->staffels;
    }
    // The price-list row overrides the column price: with AfwijkendePrijs 3 and a row whose Prijs
    // is 0, the line gets Prijs0, not Prijs3, and the breaks come from the row or the article even
    // though the column had dropped them.
    if (debiteur.prijslijst != 0 && rij) {
        if (!rij->omschrijvingen[0].isEmpty())
            r.omschrijvingen = rij->omschrijvingen;
        r.prijs = !rij->prijs.isZero() ? rij->prijs : artikel->prijzen[0];
        r.staffels = !rij->staffels[0].hoeveelheid.isZero() ? rij->staffels : artikel->staffels;
    }
    return r;
}

Money PasStaffelsToe(Money prijs, Money aantal, const Staffels &staffels)
{
    // An empty first break switches all breaks off, even when later breaks are filled.
    if (staffels[0].hoeveelheid.isZero())
        return prijs;
    // Negative quantities take breaks by size, so -12 counts as 12.
    const Money absoluut = aantal < Money() ? -aantal : aantal;
    // The comparison is strict: with breaks (10, 5.00) and (20, 4.00), a quantity of 10 keeps the
    // base price, 11 gets 5.00 and 21 gets 4.00. Each reached break overwrites the price, so the
    // last reached one in array order wins; zero breaks further on are skipped.
    for (const Staffel &s : staffels)
        if (!s.hoeveelheid.isZero() && absoluut > s.hoeveelheid)
            prijs = s.prijs;
    return prijs;
}

Prijsbepaling::Prijsbepaling(db::Dataset &artikelen, db::Dataset &prijslijstArtikelen)
    : m_artikelen(artikelen), m_prijslijstArtikelen(prijslijstArtikelen)
{
}

Regelprijs Prijsbepaling::bepaal(const QString &artikelnummer, DebiteurPrijzen debiteur)
{
    // An empty code is never looked up, so it cannot match a record with an empty Artikelnummer.
    if (artikelnummer.isEmpty() || !m_artikelen.locate(QStringLiteral("Artikelnummer"), artikelnummer))
        return BepaalRegelprijs(nullptr, nullptr, debiteur);
    ArtikelPrijzen artikel;
    artikel.omschrijvingen = leesOmschrijvingen(m_artikelen);
    // The bound is inclusive, giving the six prices Prijs0..Prijs5.
    for (int i = 0; i <= 5; ++i)
        artikel.prijzen[static_cast<std::size_t>(i)] = geld(m_artikelen, genummerd("Prijs", i));
    artikel.staffels = leesStaffels(m_artikelen);
    artikel.gewichtBruto = geld(m_artikelen, QStringLiteral("GewichtBruto"));
    artikel.gewichtNetto = geld(m_artikelen, QStringLiteral("GewichtNetto"));
    artikel.factuurkorting = m_artikelen.fieldByName(QStringLiteral("Factuurkorting")).asBoolean();

    PrijslijstArtikel rij;
    bool rijGevonden = false;
    // The price-list row is looked up only for a debtor with a price list, on the compound key
    // Prijslijst plus Artikelnummer with one value per field.
    if (debiteur.prijslijst != 0
        && m_prijslijstArtikelen.locate(QStringLiteral("Prijslijst;Artikelnummer"),
                                        QVariantList{debiteur.prijslijst, artikelnummer})) {
        rijGevonden = true;
        rij.omschrijvingen = leesOmschrijvingen(m_prijslijstArtikelen);
        rij.prijs = geld(m_prijslijstArtikelen, QStringLiteral("Prijs"));
        rij.staffels = leesStaffels(m_prijslijstArtikelen);
    }
    // rij is passed only when found, so a debtor whose list lacks the article falls back to the
    // article's price and breaks.
    return BepaalRegelprijs(&artikel, rijGevonden ? &rij : nullptr, debiteur);
}

DebiteurPrijzen Prijsbepaling::leesDebiteur(const db::Dataset &debiteur)
{
    // A closed or empty debtor cursor gives {0, 0}: Prijs0 with the article's breaks and no price
    // list.
    if (!debiteur.isActive() || debiteur.isEmpty())
        return {};
    const auto alsInt = [&](const char *veld) {
        const qint64 w = debiteur.fieldByName(QString::fromLatin1(veld)).asInteger();
        // A value beyond int stays a value other than 0..5 instead of wrapping.
        return static_cast<int>(std::clamp<qint64>(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return {alsInt("AfwijkendePrijs"), alsInt("Prijslijst")};
}

} // namespace orv
