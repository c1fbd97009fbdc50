/*
 * Builds the invoicing rule set, a map from table name to TabelRegels that can hold hooks for new
 * records, before-post checks and computed fields, plus a field to reposition on and text-guard
 * settings. Each before-post check appends a message ending in "; " for every failed test, so the
 * user sees all problems at once, and the shown checks answer an empty string when nothing fails.
 * Master tables share the duplicate-key probe through stamtabel. gResultaat and
 * standaardControlebestand are also used outside the rule set.
 */
#include "data/StandFacRegels.h"

#include "routines/BankRoutines.h"

namespace orv::regels {

namespace {

// Before post of a master table: the duplicate probe, only when inserting.
QString dubbeleSleutel(Record &r, Omgeving &o, const QString &tabel, const QString &sleutel)
{
    // A text key goes to the probe as text also when it is empty, so that an
    // empty code is not taken for the number 0.
    const bool tekstSleutel = sleutel == QLatin1String("Artikelnummer");
    const QVariant waarde = tekstSleutel ? QVariant(tekst(r, sleutel)) : r.waarde(sleutel);
    // Only an insert is probed. On an edit the record's own key is already stored, so a probe
    // would find the record itself.
    if (r.invoegen() && o.aanwezig(tabel, sleutel, waarde))
        return RecordAanwezig;
    return {};
}

TabelRegels stamtabel(const QString &tabel, const QString &sleutel)
{
    TabelRegels regels;
    // tabel and sleutel are captured by value, so the hook stays valid after this call returns.
    regels.voorPost = [tabel, sleutel](Record &r, Omgeving &o) { return dubbeleSleutel(r, o, tabel, sleutel); };
    regels.herpositieVeld = sleutel;
    return regels;
}

// The defaults of a new article, for example Variabel "P" and BTWKode 0.
void artNieuw(Record &r, Omgeving &)
{
    r.zetWaarde(QStringLiteral("Korting"), false);
    r.zetWaarde(QStringLiteral("Statistiek"), true);
    r.zetWaarde(QStringLiteral("Routelijst"), true);
    r.zetWaarde(QStringLiteral("Variabel"), QStringLiteral("P"));
    r.zetWaarde(QStringLiteral("BTWKode"), 0);
    r.zetWaarde(QStringLiteral("Maatberekening"), false);
}

QString artVoorPost(Record &r, Omgeving &o)
{
    QString m = dubbeleSleutel(r, o, QStringLiteral("FactuurArtikelen"), QStringLiteral("Artikelnummer"));
    // Runs even when the duplicate probe has already failed, so both messages can appear together.
    if (!o.zoek(QStringLiteral("FactuurOmzetgroepen"), QStringLiteral("Omzetgroep"), geheel(r, QStringLiteral("Omzetgroep"))))
        m += QStringLiteral("Omzetgroep niet aanwezig; ");
    return m;
}

QString omzVoorPost(Record &r, Omgeving &o)
{
    QString m = dubbeleSleutel(r, o, QStringLiteral("FactuurOmzetgroepen"), QStringLiteral("Omzetgroep"));
    // GrootboekOmzet1 to GrootboekOmzet4 must each name an existing ledger account. Unlike in
    // ctrVoorPost, a number of 0 is looked up like any other and gets no exemption.
    for (int i = 1; i <= 4; ++i) {
        const qint64 rekening = geheel(r, QStringLiteral("GrootboekOmzet%1").arg(i));
        if (!o.zoek(QStringLiteral("Grootboekrekeningen"), QStringLiteral("Nummer"), rekening))
            m += QStringLiteral("Grootboekrekening omzet %1 niet aanwezig; ").arg(i);
    }
    return m;
}

// Negative means below a default-constructed Money. Whole-number fields such as Factuurnummer are
// read as amounts for this test.
bool negatief(const Record &r, const QString &veld) { return bedrag(r, veld) < Money(); }

bool eenNegatief(const Record &r, const QStringList &velden)
{
    for (const QString &veld : velden)
        if (negatief(r, veld))
            return true;
    return false;
}

QString ctrVoorPost(Record &r, Omgeving &)
{
    QString m;
    // Only an end before the start is refused; equal dates pass.
    if (datum(r, QStringLiteral("Einddatum")) < datum(r, QStringLiteral("Begindatum")))
        m += QStringLiteral("Begindatum ligt na einddatum; ");
    if (negatief(r, QStringLiteral("Factuurnummer")))
        m += QStringLiteral("Factuurnummer niet correct; ");
    if (negatief(r, QStringLiteral("Ordernummer")))
        m += QStringLiteral("Ordernummer niet correct; ");
    if (negatief(r, QStringLiteral("MinimumFactuurbedrag")))
        m += QStringLiteral("Minimum-factuurbedrag moet groter of gelijk aan nul zijn; ");
    QStringList termijnen;
    // Six fields, Betalingstermijn0 to Betalingstermijn5. A negative in any of them gives one
    // shared message.
    for (int i = 0; i <= 5; ++i)
        termijnen << QStringLiteral("Betalingstermijn%1").arg(i);
    if (eenNegatief(r, termijnen))
        m += QStringLiteral("Betalingstermijn moet groter of gelijk aan nul zijn; ");
    if (negatief(r, QStringLiteral("Orderkosten")))
        m += QStringLiteral("Orderkosten moet groter of gelijk aan nul zijn; ");
    if (negatief(r, QStringLiteral("Vrachtkosten")))
        m += QStringLiteral("Vrachtkosten moet groter of gelijk aan nul zijn; ");
    if (eenNegatief(r, {QStringLiteral("AantalPakbonnen"), QStringLiteral("AantalOrderbevestigingen"),
                        QStringLiteral("AantalFacturen")}))
        m += QStringLiteral("Aantal moet groter of gelijk aan nul zijn; ");
    // An account number of 0 counts as not filled in and skips the elfproef, and an empty IBAN
    // skips its test in the same way.
    auto rekening = [&](const char *veld, const char *melding) {
        const double nummer = getal(r, QLatin1String(veld));
        if (nummer != 0.0 && !ElfproefGeldig(nummer))
            m += QString::fromUtf8(melding);
    };
    auto iban = [&](const char *veld, const char *melding) {
        const QString t = tekst(r, QLatin1String(veld));
        if (!t.isEmpty() && !IbanGeldig(t))
            m += QString::fromUtf8(melding);
    };
    // The call order fixes the order of the messages.
    rekening("NRekening", "Eigen rekening voldoet niet aan elfproef; ");
    iban("NIBAN", "IBAN is ongeldig; ");
    rekening("GRekening", "G-rekening voldoet niet aan elfproef; ");
    iban("GIBAN", "IBAN G-rekening is ongeldig; ");
    return m;
}

void facBerekend(Record &r)
{
    // For example, Factuurkode 1, GBasisbedrag 123.45 and GPercentage 7: the product 864.15 is cut
    // to 864, then divided by 100 to give 8.64, which is stored as a double.
    const Money g = gResultaat(geheel(r, QStringLiteral("Factuurkode")), bedrag(r, QStringLiteral("GBasisbedrag")),
                               bedrag(r, QStringLiteral("GPercentage")));
    r.zetWaarde(QStringLiteral("calcGResultaat"), g.toDouble());
}

} // namespace

Money gResultaat(qint64 factuurkode, Money basis, Money percentage)
{
    // Any Factuurkode other than 1, including 0, yields a default Money.
    if (factuurkode != 1)
        return {};
    // Int(basis × percentage) / 100; a product beyond the range of amounts
    // saturates with its sign instead of wrapping.
    return (Exact::of((basis * percentage).truncToUnits()) / 100).truncToCents();
}

QVariantHash standaardControlebestand(int jaar)
{
    // The period runs from the first to the last day of the given year.
    QVariantHash velden{
        {QStringLiteral("Begindatum"), QDate(jaar, 1, 1)},
        {QStringLiteral("Einddatum"), QDate(jaar, 12, 31)},
        {QStringLiteral("ArtikelenInclusiefBTW"), false},
    };
    for (const char *veld : {"Factuurnummer", "MinimumFactuurbedrag", "DagboekFacturering", "Ordernummer",
                             "Orderkosten", "OrderkostenBTWKode", "Vrachtkosten", "VrachtkostenBTWKode",
                             "AantalPakbonnen", "AantalOrderbevestigingen", "AantalFacturen",
                             "GrootboekOrderkosten", "GrootboekVrachtkosten"})
        velden.insert(QLatin1String(veld), 0);
    // Betalingstermijn0 to Betalingstermijn5, matching the six fields ctrVoorPost checks.
    for (int i = 0; i <= 5; ++i)
        velden.insert(QStringLiteral("Betalingstermijn%1").arg(i), 0);
    return velden;
}

Regelset standFacRegels()
{
    Regelset s;
    TabelRegels ctr;
    ctr.voorPost = ctrVoorPost;
    s[QStringLiteral("FactuurControlebestand")] = ctr;

    TabelRegels art = stamtabel(QStringLiteral("FactuurArtikelen"), QStringLiteral("Artikelnummer"));
    art.nieuwRecord = artNieuw;
    art.voorPost = artVoorPost;
    s[QStringLiteral("FactuurArtikelen")] = art;

    TabelRegels val = stamtabel(QStringLiteral("FactuurValutakode"), QStringLiteral("Valutakode"));
    val.nieuwRecord = [](Record &r, Omgeving &) { r.zetWaarde(QStringLiteral("Afrondingspositie"), 2); };
    s[QStringLiteral("FactuurValutakode")] = val;

    TabelRegels omz = stamtabel(QStringLiteral("FactuurOmzetgroepen"), QStringLiteral("Omzetgroep"));
    omz.voorPost = omzVoorPost;
    s[QStringLiteral("FactuurOmzetgroepen")] = omz;

    s[QStringLiteral("FactuurPrijslijst")] = stamtabel(QStringLiteral("FactuurPrijslijst"), QStringLiteral("Prijslijst"));
    s[QStringLiteral("Groepen")] = stamtabel(QStringLiteral("Groepen"), QStringLiteral("Groep"));
    s[QStringLiteral("FactuurRoutes")] = stamtabel(QStringLiteral("FactuurRoutes"), QStringLiteral("Route"));

    // Designated initializers set only the named member; every other member keeps its default.
    s[QStringLiteral("FactuurFacturen")] = {.berekend = facBerekend};
    // Only the text guard.
    for (const char *tabel : {"FactuurFactuurregels", "FactuurPrijslijstArtikelen"})
        s[QLatin1String(tabel)] = {};
    // The text guard, but not on the processing code of an order nor on the
    // delivered quantity of an order line.
    s[QStringLiteral("FactuurOrders")] = {.onbewaakt = {QStringLiteral("KodeVerwerking")}};
    s[QStringLiteral("FactuurOrderregels")] = {.onbewaakt = {QStringLiteral("AantalGeleverd")}};
    // Packing slips and their lines switch the text guard off completely.
    for (const char *tabel : {"FactuurPakbonnen", "FactuurPakbonregels"}) {
        s[QLatin1String(tabel)] = {.tekstbewaking = false};
    }
    return s;
}

} // namespace orv::regels
