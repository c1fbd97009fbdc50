/*
 * Describes every table of the administration and users databases as Tabel values, and turns them
 * into SQL statements and cursor field declarations. Each private table function chains calls on
 * Bouwer: each adder appends a field, and each modifier adjusts the field just added.
 * administratieTabellen and gebruikersTabellen build these lists once and keep them for lookups.
 * ddl renders a table as CREATE TABLE plus its unique key index and plain indexes.
 * vulEigenTabellenAan and vulIndexenAan run, in one transaction, only the statements an existing
 * file lacks, while veldDeclaratie maps the same Veld values onto db::FieldDef.
 */
#include "data/Schema.h"

#include <functional>
#include <limits>

namespace orv::schema {

namespace {

// Display and edit masks for amounts and weights. The display form groups digits and the edit form
// drops the grouping; amounts keep two decimals and weights three. They reach the field
// declarations unchanged through weergaveFormaat and bewerkFormaat.
const QString FormaatBedrag = QStringLiteral("##,###,##0.00");
const QString BewerkBedrag = QStringLiteral("#######0.00");
const QString FormaatGewicht = QStringLiteral("##,###,##0.000");
const QString BewerkGewicht = QStringLiteral("#######0.000");
const QString FormaatDatum = QStringLiteral("dd/mm/yyyy");
const QString FormaatRekening = QStringLiteral("#########0");
// Display values of a yes/no field. janee sets them unless the builder was made with
// janeeMetWaarden false.
const QString WaardenJN = QStringLiteral("J;N");

// Zero-pads n to cijfers digits: nummer(3, 2) gives "03", nummer(61, 2) gives "61" and nummer(2,
// 1) gives "2". A number with more digits is not cut.
QString nummer(int n, int cijfers)
{
    return QStringLiteral("%1").arg(n, cijfers, 10, QLatin1Char('0'));
}

// Builds one table in declared order; modifiers act on the last field added.
class Bouwer {
public:
    // The sort string is kept as written, brackets included. sleutelIsSortering and sorteerIndex
    // turn it into field names later, so it has to be given here. With janeeMetWaarden false,
    // every yes/no field of this table is left without display values.
    explicit Bouwer(const QString &naam, const QString &sortering = {}, bool janeeMetWaarden = true)
        : m_janeeMetWaarden(janeeMetWaarden)
    {
        m_tabel.naam = naam;
        m_tabel.sortering = sortering;
    }

    Bouwer &geheel(const QString &n) { return voeg(n, Soort::Geheel); }
    Bouwer &klein(const QString &n) { return voeg(n, Soort::KleinGeheel); }
    // formaat and bewerk default to empty, so a getal field named without masks gets none. bedrag,
    // hoeveelheid, gewicht and rekening all pass through here with their own masks.
    Bouwer &getal(const QString &n, const QString &formaat = {}, const QString &bewerk = {})
    {
        voeg(n, Soort::Drijvend);
        laatste().weergaveFormaat = formaat;
        laatste().bewerkFormaat = bewerk;
        return *this;
    }
    Bouwer &bedrag(const QString &n)
    {
        // geld becomes def.amount. Only bedrag sets it, and it is what tells an amount apart from
        // a quantity that has the same masks.
        getal(n, FormaatBedrag, BewerkBedrag);
        laatste().geld = true;
        return *this;
    }
    // Quantities and sizes are shown like amounts, but are no money.
    Bouwer &hoeveelheid(const QString &n) { return getal(n, FormaatBedrag, BewerkBedrag); }
    Bouwer &gewicht(const QString &n) { return getal(n, FormaatGewicht, BewerkGewicht); }
    // Account numbers are a floating-point column shown without decimals and with no edit mask.
    Bouwer &rekening(const QString &n) { return getal(n, FormaatRekening); }
    Bouwer &janee(const QString &n)
    {
        voeg(n, Soort::JaNee);
        if (m_janeeMetWaarden)
            laatste().weergaveWaarden = WaardenJN;
        return *this;
    }
    Bouwer &datum(const QString &n)
    {
        voeg(n, Soort::Datum);
        laatste().weergaveFormaat = FormaatDatum;
        return *this;
    }
    // The width reaches kolomType as VARCHAR(breedte). A width of 0 or less falls back there to
    // 20, the same as this default.
    Bouwer &tekst(const QString &n, int breedte = 20)
    {
        voeg(n, Soort::Tekst);
        laatste().breedte = breedte;
        return *this;
    }
    Bouwer &memo(const QString &n) { return voeg(n, Soort::Memo); }

    // Sets both bounds of the field just added. They go out as def.minValue and def.maxValue.
    Bouwer &bereik(double van, double tot)
    {
        laatste().minimum = van;
        laatste().maximum = tot;
        return *this;
    }
    // A maximum only, down to the lowest value of the field's kind (a range
    // with only a maximum would run from 0).
    Bouwer &hoogstens(double tot)
    {
        // Examples: klein then hoogstens(99) gives -32768..99, and geheel then
        // hoogstens(MaxNummer) gives -2147483648..99999999. For any other kind the range is
        // symmetric, so bedrag then hoogstens(MaxBedrag) gives -99999999.99..99999999.99.
        const Soort soort = laatste().soort;
        return bereik(soort == Soort::KleinGeheel ? std::numeric_limits<qint16>::min()
                      : soort == Soort::Geheel    ? std::numeric_limits<qint32>::min()
                                                  : -tot,
                      tot);
    }
    // Clears the J;N values that janee just set, for one yes/no field in a table whose other
    // yes/no fields keep them.
    Bouwer &geenWaarden()
    {
        laatste().weergaveWaarden.clear();
        return *this;
    }
    // Flags the field just added through def.calculated. In the shown tables, calcNaam and
    // calcGResultaat are the fields marked this way.
    Bouwer &berekend()
    {
        laatste().berekend = true;
        return *this;
    }
    // Such a field is left out of gedeclareerdeVelden and therefore out of veldDeclaraties. It
    // stays in velden, where veld() still finds it.
    Bouwer &nietGedeclareerd()
    {
        laatste().nietGedeclareerd = true;
        return *this;
    }

    // prefix + van..tot with `cijfers` digits, each added by `voegToe`.
    Bouwer &reeks(const QString &prefix, int van, int tot, int cijfers,
                  const std::function<void(Bouwer &, const QString &)> &voegToe)
    {
        // Each name is the prefix plus the zero-padded number: reeks("Saldo", 61, 66, 2,
        // alsBedrag) adds Saldo61 through Saldo66, six amounts. With van above tot, nothing is
        // added.
        for (int i = van; i <= tot; ++i)
            voegToe(*this, prefix + nummer(i, cijfers));
        return *this;
    }
    // Two series alternating: A01, B01, A02, B02, ...
    Bouwer &paren(const QString &a, const QString &b, int van, int tot, int cijfers,
                  const std::function<void(Bouwer &, const QString &)> &voegToe)
    {
        // Interleaves the two series. paren("Debet", "Credit", 1, 14, 2, alsBedrag) adds 28 fields
        // in this column order: Debet01, Credit01, up to Debet14, Credit14.
        for (int i = van; i <= tot; ++i) {
            voegToe(*this, a + nummer(i, cijfers));
            voegToe(*this, b + nummer(i, cijfers));
        }
        return *this;
    }

    // Replaces any earlier key. ddl makes these fields NOT NULL and puts the unique index
    // pk_<table> on them.
    Bouwer &sleutel(const QStringList &velden)
    {
        m_tabel.sleutel = velden;
        return *this;
    }
    // The key is the sort list.
    Bouwer &sleutelIsSortering() { return sleutel(sorteerVelden(m_tabel.sortering)); }
    // Appends a plain, non-unique index. ddl and vulIndexenAan handle the indexes in the order of
    // these calls.
    Bouwer &index(const QStringList &velden)
    {
        m_tabel.indexen.push_back(velden);
        return *this;
    }
    // A non-unique index on the sort list, when the sort is not the key.
    Bouwer &sorteerIndex() { return index(sorteerVelden(m_tabel.sortering)); }

    // Moves the table out and leaves the builder with a moved-from table, so each table function
    // calls this once, as its last step.
    Tabel klaar() { return std::move(m_tabel); }

private:
    Bouwer &voeg(const QString &n, Soort soort)
    {
        // Apart from name and kind, a new field starts with the defaults of Veld; the modifiers
        // that follow set the rest.
        Veld v;
        v.naam = n;
        v.soort = soort;
        m_tabel.velden.push_back(std::move(v));
        return *this;
    }
    // Every modifier relies on at least one field having been added, since back() of an empty
    // vector is undefined.
    Veld &laatste() { return m_tabel.velden.back(); }

    Tabel m_tabel;
    // Read only by janee, for every yes/no field of this table.
    bool m_janeeMetWaarden;
};

// Adders for the series.
void alsBedrag(Bouwer &b, const QString &n) { b.bedrag(n); }
void alsDatum(Bouwer &b, const QString &n) { b.datum(n); }
void alsGeheel(Bouwer &b, const QString &n) { b.geheel(n); }
void alsKlein(Bouwer &b, const QString &n) { b.klein(n); }
void alsMemo(Bouwer &b, const QString &n) { b.memo(n); }
void alsHoeveelheid(Bouwer &b, const QString &n) { b.hoeveelheid(n); }
// Percentages are shown with two decimals and get no edit mask.
void alsPercentage(Bouwer &b, const QString &n) { b.getal(n, QStringLiteral("##0.00")); }
// Returns a lambda that captures the width, since a text series needs the width as well as the
// name: alsTekst(60) adds 60-wide text fields.
std::function<void(Bouwer &, const QString &)> alsTekst(int breedte)
{
    return [breedte](Bouwer &b, const QString &n) { b.tekst(n, breedte); };
}

// ---- Ledger tables -------------------------------------------------------

Tabel grootboekrekeningen()
{
    // Besides the periods 01..14, this table carries 61..66 series for Saldo, BudgetBedrag and
    // Notities. The order of the chain is the column order of CREATE TABLE and of the declared
    // fields, so a field inserted here shifts every field after it.
    Bouwer b(QStringLiteral("Grootboekrekeningen"), QStringLiteral("Nummer"));
    b.geheel("Nummer").tekst("Naam", 60).tekst("RekeningSoort", 1).janee("Verdichten")
        .janee("BTWAutomatisch").klein("BTWKode").klein("BTWKode99").tekst("BTWVraag", 3)
        .klein("BudgetKode").bedrag("BudgetBedrag").klein("Kostensoort").bedrag("Beginbalans")
        .paren("Debet", "Credit", 1, 14, 2, alsBedrag)
        .reeks("Saldo", 61, 66, 2, alsBedrag)
        .klein("Resultaatgroep").geheel("GrootboekConsolidatie").janee("Vervallen")
        .reeks("BudgetBedrag", 61, 66, 2, alsBedrag)
        .bedrag("Begroting").memo("Notities")
        .reeks("Notities", 61, 66, 2, alsMemo);
    // Nummer becomes the unique key pk_Grootboekrekeningen, and Naam gets the plain index
    // ix_Grootboekrekeningen_Naam.
    return b.sleutelIsSortering().index({"Naam"}).klaar();
}

// The first 17 fields, shared by debtors and creditors.
void relatieKop(Bouwer &b)
{
    // Fourteen single fields plus Vrijetekst1..Vrijetekst3 (one digit, width 60) make up the 17.
    // debiteuren and crediteuren call this before their own fields, so these are their leading
    // columns, in this order.
    b.geheel("Nummer").tekst("Naam", 40).tekst("Adres", 40).tekst("Postcode", 11)
        .tekst("Plaats", 40).tekst("Tav", 40).tekst("TelefoonZakelijk", 40)
        .tekst("TelefoonPrive", 40).tekst("Fax", 40).tekst("Adres2", 40)
        .tekst("Postcode2", 11).tekst("Plaats2", 40).rekening("Bankrekening")
        .rekening("Postbankrekening").reeks("Vrijetekst", 1, 3, 1, alsTekst(60));
}

Tabel debiteuren()
{
    Bouwer b(QStringLiteral("Debiteuren"), QStringLiteral("Nummer"));
    relatieKop(b);
    // Specificatie is the one yes/no field of this table shown without J;N, because geenWaarden
    // clears what janee set. The series numbered 1..5 and 1..3 use one digit, as in OmzetJaar1.
    b.klein("Korting").klein("AfwijkendePrijs").janee("Kredietbeperking").janee("BTWBerekenen")
        .geheel("Factuurdebiteur")
        .bedrag("TotaalFacturenVorig").bedrag("TotaalBetaaldVorig").bedrag("SaldoVorig")
        .bedrag("TotaalAfgeboektVorig").bedrag("TotaalKortingVorig")
        .bedrag("TotaalFacturenHuidig").bedrag("TotaalBetaaldHuidig").bedrag("SaldoHuidig")
        .bedrag("TotaalAfgeboektHuidig").bedrag("TotaalKortingHuidig")
        .bedrag("TotaalFacturenOud").bedrag("TotaalAfgeboektOud").bedrag("TotaalKortingOud")
        .bedrag("Kredietlimiet").tekst("BTWNummer", 15).tekst("Voorletters", 20)
        .klein("ClieopTransactiegroep").klein("Betaalkode").klein("Groep")
        .janee("Specificatie").geenWaarden()
        .bedrag("MinimumFactuurbedrag").klein("Voorschotkode").klein("Voorschotperiode")
        .bedrag("Voorschotbedrag")
        .paren("VoorschotGeboektJaar", "VoorschotVerrekendJaar", 1, 3, 1, alsBedrag)
        .bedrag("OnderhandenWerk")
        .reeks("OmzetJaar", 1, 5, 1, alsBedrag)
        .reeks("OmzetJaarverslag", 1, 5, 1, alsBedrag)
        .bedrag("GeboektHuidig").bedrag("VastePrijs").bedrag("VastePrijsSalarisadministratie")
        .tekst("ToelichtingVastePrijs", 40).getal("Factor", "##0.00")
        .getal("AantalPersoneelsleden", "#####0").janee("Geblokkeerd").datum("DatumBlokkering")
        .klein("DeclaratiePeriode")
        .reeks("GeboektJaar", 1, 5, 1, alsBedrag)
        .klein("Titelkode").tekst("Naam2", 40).tekst("Voorvoegsels", 10).klein("Valutakode")
        .klein("Betalingstermijn").klein("Salariskode").geheel("SalarisAantalLoonslips")
        .geheel("Prijslijst").tekst("Land", 40).tekst("Land2", 40)
        .janee("UitgesteldFactureren").janee("Vervallen").klein("Route")
        .klein("Betalingsregeling").getal("BetalingsregelingPercentage")
        .klein("BetalingsregelingDagen").tekst("FactuurNaam", 100).tekst("FactuurAdres", 40)
        .tekst("FactuurPostcode", 11).tekst("FactuurPlaats", 40).tekst("Email", 60)
        .tekst("Website", 40).tekst("TelefoonMobiel", 40).geheel("Grootboekrekening")
        .klein("RouteVolgnummer").klein("Betalingskorting").tekst("Tav2", 40)
        .tekst("IBAN", 34).tekst("BIC", 11).klein("BTWKode").tekst("KVKnummer", 20)
        .getal("FactuurkortingPercentage", "##0.00")
        .klein("Factuurcode").tekst("EmailBijlageFactuur", 100)
        .tekst("calcNaam", 50).berekend();
    // Besides the unique key on Nummer, two plain indexes: one on Naam and one on Factuurdebiteur.
    return b.sleutelIsSortering().index({"Naam"}).index({"Factuurdebiteur"}).klaar();
}

Tabel debiteurenFacturen()
{
    // Here Factuur is only the sort, not a key. sorteerIndex makes a non-unique index, so ddl
    // writes no pk_ index and does not make Factuur NOT NULL.
    Bouwer b(QStringLiteral("DebiteurenFacturen"), QStringLiteral("Factuur"));
    b.geheel("Debiteurennummer").geheel("Factuur").datum("Factuurdatum").datum("Betalingsdatum")
        .bedrag("Bedrag").bedrag("Betaald").bedrag("Saldo").bedrag("AfboekingJournaal")
        .bedrag("Afgeboekt").klein("Periode").klein("AantalAanmaningen").tekst("Omschrijving", 40)
        .datum("DatumAanmaning").datum("ClieopDatum").tekst("ClieopNummer", 4)
        .janee("ClieopAfboeken").klein("Betaalkode").bedrag("ClieopBedrag")
        .klein("AanmaningsSelectie").bedrag("VreemdeValutaBedrag").bedrag("VreemdeValutaBetaald")
        .bedrag("VreemdeValutaSaldo").tekst("VreemdeValutaOmschrijving", 5).janee("Geblokkeerd")
        .tekst("GeblokkeerdOmschrijving", 40)
        .reeks("DatumLaatsteAanmaning", 1, 5, 1, alsDatum)
        .geheel("Documentnummer");
    return b.sorteerIndex().index({"Debiteurennummer"}).klaar();
}

Tabel dagboeken()
{
    // janeeMetWaarden is false, so none of this table's yes/no fields gets J;N display values.
    Bouwer b(QStringLiteral("Dagboeken"), QStringLiteral("Nummer"), false);
    b.klein("Nummer").tekst("Naam", 40).geheel("GrootboekTegen")
        .rekening("Rekeningnummer").klein("Soort").geheel("Batchnummer").geheel("Bladnummer")
        .klein("KodeBank").tekst("AfschriftenDirectory", 40).getal("AfschriftenVolgnummer", "#####0")
        .geheel("GrootboekOnbekend").janee("VreemdeValuta").bedrag("VreemdeValutaSaldo")
        .getal("VreemdeValutaKoers", "#,##0.0000", "###0.0000")
        .tekst("VreemdeValutaOmschrijving", 5).janee("InGebruik").janee("InputTerug1eKolom")
        .datum("AfschriftenBoekingsdatum").klein("AfschriftenVolgnummerKode").tekst("IBAN", 34)
        .tekst("BIC", 11).janee("InputUitschakelenZoekTegen")
        // Declared only by the second cursor on this table.
        .janee("InputOmschrAutomVullen").nietGedeclareerd();
    return b.sleutelIsSortering().klaar();
}

Tabel journaal()
{
    // The five-part sort is no key. sorteerIndex makes one non-unique index over all five columns,
    // named ix_Journaal_Dagboek_Periode_Boekingsdatum_Batchnummer_Regelnummer.
    Bouwer b(QStringLiteral("Journaal"),
             QStringLiteral("Dagboek,Periode,Boekingsdatum,Batchnummer,Regelnummer"));
    b.klein("Dagboek").klein("Periode").datum("Boekingsdatum").geheel("Batchnummer")
        .geheel("Regelnummer").tekst("SoortBoeking", 1).geheel("GrbDebCre").geheel("Tegenrekening")
        .geheel("Referentienummer").datum("Referentiedatum").bedrag("Bedrag")
        .tekst("DebetCredit", 1).tekst("Omschrijving", 40).geheel("BTWGrootboek").klein("BTWKode")
        .bedrag("BTWBedrag").geheel("BTWGrootboekTegenrekening").klein("BTWKodeTegenrekening")
        .bedrag("BTWBedragTegenrekening").bedrag("Afboeking").geheel("Kostenplaats")
        .tekst("KodeVerwerkt", 1).bedrag("VreemdeValutaBedragN").bedrag("VreemdeValutaBTWBedragN")
        .bedrag("VreemdeValutaAfboekingN").bedrag("VreemdeValutaBTWBedragTegenN")
        .klein("Betaalkode").getal("Rekeningnummer").geheel("Documentnummer")
        .tekst("Transactietype", 4).tekst("IBAN", 34).tekst("BIC", 11);
    return b.sorteerIndex().klaar();
}

Tabel grootboekmutatie()
{
    Bouwer b(QStringLiteral("Grootboekmutatie"),
             QStringLiteral("Periode,Grootboekrekening,Boekingsdatum"));
    b.klein("Periode").geheel("Grootboekrekening").geheel("Kostenplaats").geheel("GrootboekTegen")
        .klein("Dagboek").datum("Boekingsdatum").geheel("Referentienummer")
        .datum("Referentiedatum").klein("BTWKode").bedrag("Bedrag").tekst("DebetCredit", 1)
        .tekst("Omschrijving", 40).janee("ReedsGeprint").geheel("Documentnummer");
    // The delete rules look up accounts, cost centres and journals.
    return b.sorteerIndex().index({"Grootboekrekening"}).index({"Kostenplaats"})
        .index({"Dagboek"}).klaar();
}

Tabel kostenplaatsen()
{
    Bouwer b(QStringLiteral("Kostenplaatsen"), QStringLiteral("Nummer"));
    b.geheel("Nummer").tekst("Naam", 40).klein("BudgetKode")
        .reeks("Budget", 1, 20, 2, alsBedrag)
        .bedrag("Beginbalans")
        .paren("Debet", "Credit", 1, 14, 2, alsBedrag)
        .reeks("Saldo", 61, 66, 2, alsBedrag)
        .geheel("GrootboekVerdeling").geheel("KostenplaatsRestant");
    // Kostenplaats01/Percentage01 through Kostenplaats24/Percentage24 alternate as an integer and
    // a percentage. paren gives both series one adder, so a loop adds the pairs here.
    for (int i = 1; i <= 24; ++i)
        b.geheel("Kostenplaats" + nummer(i, 2)).getal("Percentage" + nummer(i, 2), "##0.00");
    b.janee("Vervallen");
    return b.sleutelIsSortering().klaar();
}

Tabel kostensoorten()
{
    Bouwer b(QStringLiteral("Kostensoorten"), QStringLiteral("Nummer"));
    b.klein("Nummer").tekst("Naam", 40);
    return b.sleutelIsSortering().klaar();
}

Tabel budgetten()
{
    Bouwer b(QStringLiteral("Budgetten"), QStringLiteral("Nummer"));
    // Percentage01 to Percentage14, with two-digit numbers and the percentage mask.
    b.klein("Nummer").tekst("Naam", 40).reeks("Percentage", 1, 14, 2, alsPercentage);
    return b.sleutelIsSortering().klaar();
}

Tabel resultaatgroepen()
{
    Bouwer b(QStringLiteral("Resultaatgroepen"), QStringLiteral("Nummer"));
    b.klein("Nummer").tekst("Naam", 40).klein("NummerPercentage").klein("NummerTelling");
    return b.sleutelIsSortering().klaar();
}

Tabel subtotalen()
{
    // The key is the 6-wide text field Masker.
    Bouwer b(QStringLiteral("Subtotalen"), QStringLiteral("Masker"));
    b.tekst("Masker", 6).tekst("Omschrijving", 40).bedrag("Debet").bedrag("Credit")
        .geheel("Narekening").klein("Soort").bedrag("Saldo");
    return b.sleutelIsSortering().klaar();
}

Tabel overzicht()
{
    Bouwer b(QStringLiteral("Overzicht"), QStringLiteral("Regelnummer"));
    b.klein("Regelnummer").reeks("Kolom", 1, 20, 2, alsTekst(50));
    // Regelnummer is sorted but not unique (sorteerIndex, no key). Kolom01 to Kolom20 are 50-wide
    // texts.
    return b.sorteerIndex().klaar();
}

Tabel logboek()
{
    // DatumTijd is the sort without being a key, so several entries may share one moment.
    Bouwer b(QStringLiteral("Logboek"), QStringLiteral("DatumTijd"));
    b.tekst("Gebruiker", 10).datum("DatumTijd").tekst("Tekst", 80);
    return b.sorteerIndex().klaar();
}

Tabel afschrijvingGroepen()
{
    Bouwer b(QStringLiteral("AfschrijvingGroepen"), QStringLiteral("Afschrijvingsgroep"));
    b.geheel("Afschrijvingsgroep").tekst("Naam", 40).geheel("GrootboekAfschrijving")
        .geheel("GrootboekKosten").geheel("GrootboekBoekwaarde").klein("Methode")
        .bedrag("PercentageBedrag");
    return b.sleutelIsSortering().klaar();
}

Tabel afschrijvingControle()
{
    // There is no sort string, so there is no key: ddl writes only CREATE TABLE, and the table has
    // no index.
    Bouwer b(QStringLiteral("AfschrijvingControle"));
    b.tekst("KodeVerwerking", 1).getal("Afronding", "###0.00")
        .reeks("Masker", 1, 10, 2, alsTekst(6)).klein("Dagboeknummer");
    return b.klaar();
}

Tabel crediteuren()
{
    Bouwer b(QStringLiteral("Crediteuren"), QStringLiteral("Nummer"));
    relatieKop(b);
    b.klein("StandaardBetalenPer")
        .bedrag("TotaalFacturenVorig").bedrag("TotaalBetaaldVorig").bedrag("SaldoVorig")
        .bedrag("TotaalAfgeboektVorig").bedrag("TotaalFacturenHuidig")
        .bedrag("TotaalBetaaldHuidig").bedrag("SaldoHuidig").bedrag("TotaalAfgeboektHuidig")
        .bedrag("TotaalFacturenOud").bedrag("TotaalAfgeboektOud")
        .geheel("Betaaltermijn").klein("ClieopTransactiegroep").klein("Groep")
        .janee("BTWBerekenen").tekst("BTWNummer", 15).tekst("Land", 40).tekst("Land2", 40)
        .janee("Vervallen").klein("Valutakode").janee("AutomatischeIncasso")
        .rekening("GRekening").tekst("Email", 60).tekst("Website", 40)
        .tekst("TelefoonMobiel", 40).geheel("Grootboekrekening").tekst("Tav2", 40)
        .tekst("IBAN", 34).tekst("BIC", 11).klein("BTWKode").tekst("KVKnummer", 20);
    return b.sleutelIsSortering().klaar();
}

// Tables this program only opens. The companion program owns their full
// field lists; we declare the key fields (their sort lists) and what we read.
Tabel debiteurenMutaties()
{
    // Only the three key fields are declared. sleutelIsSortering makes all three together the
    // unique key.
    Bouwer b(QStringLiteral("DebiteurenMutaties"), QStringLiteral("Debiteurennummer,Factuur,Kode"));
    b.geheel("Debiteurennummer").geheel("Factuur").klein("Kode");
    return b.sleutelIsSortering().klaar();
}

Tabel crediteurenFacturen()
{
    Bouwer b(QStringLiteral("CrediteurenFacturen"), QStringLiteral("Factuur"));
    b.geheel("Crediteurennummer").geheel("Factuur");
    // Keyed on Factuur alone, with a plain index on Crediteurennummer.
    return b.sleutelIsSortering().index({"Crediteurennummer"}).klaar();
}

Tabel crediteurenMutaties()
{
    Bouwer b(QStringLiteral("CrediteurenMutaties"), QStringLiteral("Crediteurennummer,Factuur,Kode"));
    b.geheel("Crediteurennummer").geheel("Factuur").klein("Kode");
    return b.sleutelIsSortering().klaar();
}

Tabel afschrijvingItems()
{
    Bouwer b(QStringLiteral("AfschrijvingItems"), QStringLiteral("Afschrijvingsgroep,Aanschafdatum"));
    // The key combines the group number with the purchase date.
    b.geheel("Afschrijvingsgroep").datum("Aanschafdatum");
    return b.sleutelIsSortering().klaar();
}

Tabel btwTotalen()
{
    Bouwer b(QStringLiteral("BTWtotalen"), QStringLiteral("Periode"));
    b.klein("Periode");
    return b.sleutelIsSortering().klaar();
}

Tabel integratieSalarissen()
{
    // Keyed on year, month and account together, one row per combination.
    Bouwer b(QStringLiteral("IntegratieSalarissen"), QStringLiteral("Jaar,Maand,Grootboekrekening"));
    b.klein("Jaar").klein("Maand").geheel("Grootboekrekening");
    return b.sleutelIsSortering().klaar();
}

Tabel resultaatControle()
{
    Bouwer b(QStringLiteral("ResultaatControle"));
    // As with AfschrijvingControle, there is no sort, no key and no index.
    b.tekst("KodeVerwerking", 1);
    return b.klaar();
}

Tabel resultaatGrootboek()
{
    Bouwer b(QStringLiteral("ResultaatGrootboek"), QStringLiteral("Nummer,Jaar"));
    b.geheel("Nummer").klein("Jaar");
    return b.sleutelIsSortering().klaar();
}

Tabel clieOp()
{
    // Rows of one 50-wide text, with no sort, key or index.
    Bouwer b(QStringLiteral("ClieOp"));
    b.tekst("Regel", 50);
    return b.klaar();
}

Tabel controlebestand()
{
    // An empty sort, so no key and no indexes, and its yes/no fields get no J;N. The
    // Begindatum/Einddatum pairs run 01..14, then 61..66, and PercentageBTW01..05 uses two digits.
    Bouwer b(QStringLiteral("Controlebestand"), {}, false);
    b.tekst("Licentienaam", 50).tekst("Licentieadres", 50).tekst("Licentiepostcode", 11)
        .tekst("Licentieplaats", 50).geheel("Administratienummer")
        .paren("Begindatum", "Einddatum", 1, 14, 2, alsDatum)
        .paren("Begindatum", "Einddatum", 61, 66, 2, alsDatum)
        .klein("Periodenummer").klein("Maximumperiode").klein("VasteJnpDagboek")
        .klein("VasteJnpPeriode")
        .reeks("PercentageBTW", 1, 5, 2, alsPercentage)
        .geheel("GrootboekVerschillen").geheel("GrootboekKapitaal").geheel("GrootboekDebiteur")
        .geheel("GrootboekDebiteurAfboeking").geheel("GrootboekCrediteur")
        .geheel("GrootboekCrediteurAfboeking")
        .reeks("GrootboekBTW", 1, 10, 2, alsGeheel)
        .bedrag("AfboekingsbedragDebiteuren").bedrag("AfboekingsbedragCrediteuren")
        .klein("DagboekSalarissen").tekst("ClieopInzake", 5).datum("ClieopDatum")
        .tekst("ClieopBi", 4).klein("ClieopNAW").geheel("ClieopBatchnummerBetalingen")
        .geheel("ClieopBatchnummerIncasso").tekst("ClieopBankNaam", 25)
        .tekst("ClieopBankAdres", 25).tekst("ClieopBankWoonplaats", 33).klein("ClieopDisk")
        .tekst("ClieopContactpersoon", 20).tekst("ClieopAfdeling", 20)
        .tekst("ClieopTelefoon", 20).klein("ClieopSoort").tekst("ClieopDirectory", 40)
        .klein("ClieopAantalOpdrachtbrieven").bedrag("AanmaningAdministratiekosten")
        .klein("BTWKodeHoog").klein("BTWKodeLaag").tekst("BTWSoortAangifte", 1)
        .klein("BTWPeriodeVerwerkt")
        .geheel("BTWGrootboek4AWD").geheel("BTWGrootboek4AWC").geheel("BTWGrootboek4ABD")
        .geheel("BTWGrootboek4ABC").geheel("BTWGrootboek4BWD").geheel("BTWGrootboek4BWC")
        .geheel("BTWGrootboek4BBD").geheel("BTWGrootboek4BBC")
        .tekst("BTWNummer", 15).janee("OverzichtInGebruik").klein("DagboekKostenplaatsen")
        .tekst("BestandDBJaar", 150).klein("MutatieoverzichtSoort").klein("MutatieoverzichtAantal")
        .janee("MutatieoverzichtDatum").tekst("ValutaSoort", 3).getal("EuroFaktor", "0.0000")
        .janee("InputTerug1eKolom")
        .geheel("ImporterenVolgnummerD").geheel("ImporterenVolgnummerF")
        .geheel("ImporterenVolgnummerC").geheel("ImporterenVolgnummerG")
        .geheel("FactuurnummerDeb").geheel("FactuurnummerCre")
        .reeks("Consolidatie", 1, 5, 1, alsTekst(50))
        .tekst("AanmaningTekstVervallen", 5).tekst("Aanmaninglayout", 100)
        .klein("ImporterenDagboekD").klein("ImporterenDagboekC").janee("SupplementFacturen")
        .geheel("ImporterenVolgnummerI").janee("InputFactuurNulBlokkeren")
        .klein("InputAantalDezelfdeRegels").janee("ClieOpAfboekenVerschillen")
        .klein("BTWSoortContactpersoonKode").tekst("BTWContactpersoonID", 17)
        .tekst("BTWNaamContactpersoon", 35).tekst("BTWTelefoonContactpersoon", 25)
        .tekst("BTWDirectory", 100).janee("BTWViaLoonsom")
        .janee("AfboekingDebiteurenPercentage").janee("AfboekingCrediteurenPercentage")
        .tekst("IBAN", 34).tekst("BIC", 11).tekst("DirectoryDocumenten", 200)
        .tekst("DirectoryScan", 200).tekst("DirectoryBankafschriften", 200)
        .tekst("KVKnummer", 20).klein("ImporterenLaatsteKeuze").klein("ExporterenLaatsteKeuze")
        .klein("ImporterenDagboekG").tekst("ImporterenDirectory", 200).tekst("SMTPHost", 50)
        .klein("SMTPPort").tekst("SMTPUsername", 50).tekst("SMTPPassword", 50)
        .tekst("EmailadresAfzender", 60).tekst("Emailnaam", 100).tekst("EmailadresBCC1", 60)
        .tekst("EmailadresBCC2", 60).tekst("EmailonderwerpFactuur", 100)
        .tekst("EmailonderwerpAanmaning", 100).geheel("EmailMaximumAantal")
        .memo("EmailTekstFactuur").memo("EmailTekstAanmaning");
    return b.klaar();
}

Tabel systeem()
{
    Bouwer b(QStringLiteral("Systeem"));
    // One integer column, with no sort or key.
    b.geheel("VersienummerDatabase");
    return b.klaar();
}

// ---- Invoicing tables ----------------------------------------------------

constexpr double MaxNummer = 99999999;
// Upper bounds for the invoicing fields: MaxNummer for order, invoice and packing-slip numbers,
// MaxDebiteur for debtor numbers, and MaxBedrag for amounts and quantity breaks.
constexpr double MaxDebiteur = 999999;
constexpr double MaxBedrag = 99999999.99;

Tabel factuurControlebestand()
{
    Bouwer b(QStringLiteral("FactuurControlebestand"), {}, false);
    // The table rule refuses a number, amount or count below 0 with its own
    // message, so these fields take such a value and leave it to the rule.
    b.datum("Begindatum").datum("Einddatum")
        .geheel("Factuurnummer").hoogstens(MaxNummer)
        .bedrag("MinimumFactuurbedrag").hoogstens(MaxBedrag);
    // Betalingstermijn0 to Betalingstermijn5 use QString::number, so their names are not padded.
    // hoogstens(99) on these small integers gives -32768..99.
    for (int i = 0; i <= 5; ++i)
        b.klein("Betalingstermijn" + QString::number(i)).hoogstens(99);
    // VAT codes take 0..5 and accounts 0..999999. The counts of printed copies go up to 9 through
    // hoogstens, so down to -32768.
    b.klein("DagboekFacturering").bereik(0, 254)
        .geheel("Ordernummer").hoogstens(MaxNummer)
        .bedrag("Orderkosten").hoogstens(MaxBedrag)
        .klein("OrderkostenBTWKode").bereik(0, 5)
        .bedrag("Vrachtkosten").hoogstens(MaxBedrag)
        .klein("VrachtkostenBTWKode").bereik(0, 5)
        .janee("ArtikelenInclusiefBTW")
        .klein("AantalPakbonnen").hoogstens(9)
        .klein("AantalOrderbevestigingen").hoogstens(9)
        .klein("AantalFacturen").hoogstens(9)
        .reeks("FactuurTekst", 1, 3, 1, alsTekst(50))
        .geheel("GrootboekOrderkosten").bereik(0, 999999)
        .geheel("GrootboekVrachtkosten").bereik(0, 999999);
    // Korting01 to Korting20 are two-decimal percentages limited to 0..99.99.
    for (int i = 1; i <= 20; ++i)
        b.getal("Korting" + nummer(i, 2), "#0.00").bereik(0, 99.99);
    // Pakbonnummer gets an explicit minimum of 0, unlike Factuurnummer and Ordernummer above.
    // FactuurkodeTekst and BetaalkodeTekst count from 0, BetalingskortingPercentage and
    // BetalingskortingDagen from 1.
    b.tekst("Factuurlayout", 100).tekst("Pakbonlayout", 100).tekst("Opdrachtbonlayout", 100)
        .reeks("Overiglayout", 1, 3, 1, alsTekst(100))
        .geheel("Pakbonnummer").bereik(0, MaxNummer)
        .janee("OrderNaarFactuur").janee("BackorderToegestaan").janee("FactuurdatumBijwerken")
        .rekening("NRekening").rekening("GRekening")
        .getal("GPercentage", "##0.00").bereik(0, 100)
        .reeks("FactuurkodeTekst", 0, 5, 1, alsTekst(100))
        .tekst("TekstDebetfactuur", 25).tekst("TekstCreditfactuur", 25)
        .reeks("TekstDebetfactuurOmschr", 1, 3, 1, alsTekst(100))
        .reeks("TekstCreditfactuurOmschr", 1, 3, 1, alsTekst(100))
        .tekst("PrintenDebiteuren", 50).tekst("PrintenArtikelen", 50)
        .janee("Maatberekening")
        .reeks("BetaalkodeTekst", 0, 5, 1, alsTekst(100))
        .janee("BTWHandmatigToegestaan").klein("KodeOrderkorting")
        .klein("OrderkortingTotaalBTWKode").geheel("GrootboekOrderkortingTotaal")
        .reeks("BetalingskortingPercentage", 1, 5, 1, alsPercentage)
        .reeks("BetalingskortingDagen", 1, 5, 1, alsKlein)
        // A VAT code like the others: 0..5.
        .klein("FactuurkortingBTWKode").bereik(0, 5)
        .geheel("GrootboekFactuurkorting")
        .janee("OrderkostenFactuurkorting").janee("VrachtkostenFactuurkorting")
        .tekst("NIBAN", 34).tekst("NBIC", 11).tekst("GIBAN", 34).tekst("GBIC", 11);
    return b.klaar();
}

// Invoice description lines, quantity breaks: shared by articles and price-list articles.
void omschrijvingen(Bouwer &b) { b.reeks("FactuurOmschrijving", 1, 4, 1, alsTekst(100)); }
void staffels(Bouwer &b)
{
    // StaffelHoeveelheid1..5 get the range 0..MaxBedrag. The StaffelPrijs series that follows is
    // plain amounts.
    for (int i = 1; i <= 5; ++i)
        b.hoeveelheid("StaffelHoeveelheid" + QString::number(i)).bereik(0, MaxBedrag);
    b.reeks("StaffelPrijs", 1, 5, 1, alsBedrag);
}

Tabel factuurArtikelen()
{
    // Keyed on the 14-wide text Artikelnummer. janeeMetWaarden is false, so its yes/no fields show
    // no J;N.
    Bouwer b(QStringLiteral("FactuurArtikelen"), QStringLiteral("Artikelnummer"), false);
    b.tekst("Artikelnummer", 14).tekst("Naam", 50);
    omschrijvingen(b);
    b.klein("BTWKode").bereik(0, 5).klein("Omzetgroep").bereik(0, 9999)
        .tekst("Variabel", 1)
        .reeks("Prijs", 0, 5, 1, alsBedrag)
        .janee("Korting").janee("Statistiek").janee("Routelijst").tekst("Lokatie", 7)
        .tekst("CBSKode", 19).geheel("LeverancierVast").klein("LeverancierLevertijd")
        .tekst("LeverancierArtikelnummer", 14);
    staffels(b);
    b.tekst("Eenheid", 25).janee("Maatberekening").gewicht("GewichtBruto")
        .gewicht("GewichtNetto").janee("Factuurkorting");
    return b.sleutelIsSortering().index({"Naam"}).index({"Omzetgroep"}).klaar();
}

Tabel factuurOmzetgroepen()
{
    Bouwer b(QStringLiteral("FactuurOmzetgroepen"), QStringLiteral("Omzetgroep"));
    b.klein("Omzetgroep").bereik(0, 9999).tekst("Naam", 50);
    // GrootboekOmzet1..GrootboekOmzet4, each an account limited to 0..999999.
    for (int i = 1; i <= 4; ++i)
        b.geheel("GrootboekOmzet" + QString::number(i)).bereik(0, 999999);
    return b.sleutelIsSortering().klaar();
}

Tabel groepen()
{
    Bouwer b(QStringLiteral("Groepen"), QStringLiteral("Groep"));
    b.klein("Groep").bereik(0, 255).tekst("Naam", 25).klein("Omzetsoort").bereik(0, 4);
    return b.sleutelIsSortering().klaar();
}

Tabel factuurRoutes()
{
    Bouwer b(QStringLiteral("FactuurRoutes"), QStringLiteral("Route"));
    b.klein("Route").bereik(0, 255).tekst("Naam", 50);
    return b.sleutelIsSortering().klaar();
}

Tabel factuurValutakode()
{
    Bouwer b(QStringLiteral("FactuurValutakode"), QStringLiteral("Valutakode"));
    b.klein("Valutakode").bereik(0, 255).tekst("Omschrijving", 25)
        .tekst("OmschrijvingVerkort", 5)
        .getal("Koers", "##,##0.00000").bereik(0, 99999.99999)
        .geheel("GrootboekOptelwaarde").bereik(0, 999999).klein("Afrondingspositie");
    return b.sleutelIsSortering().klaar();
}

Tabel factuurPrijslijst()
{
    Bouwer b(QStringLiteral("FactuurPrijslijst"), QStringLiteral("Prijslijst"));
    b.klein("Prijslijst").bereik(0, 9999).tekst("Omschrijving", 25)
        .klein("Valutakode").bereik(0, 254);
    return b.sleutelIsSortering().klaar();
}

Tabel factuurPrijslijstArtikelen()
{
    Bouwer b(QStringLiteral("FactuurPrijslijstArtikelen"),
             QStringLiteral("Prijslijst,Artikelnummer"));
    b.klein("Prijslijst").bereik(0, 9999).tekst("Artikelnummer", 14).bedrag("Prijs");
    omschrijvingen(b);
    b.tekst("ArtikelnummerDebiteur", 19);
    // Same quantity-break names as staffels, but without its 0..MaxBedrag range, so this builder
    // gives these quantities no range.
    for (int i = 1; i <= 5; ++i)
        b.hoeveelheid("StaffelHoeveelheid" + QString::number(i));
    b.reeks("StaffelPrijs", 1, 5, 1, alsBedrag);
    return b.sleutelIsSortering().index({"Artikelnummer"}).klaar();
}

Tabel factuurOrders()
{
    // The sort string brackets Order. sorteerVelden strips the brackets, so the key names the
    // field Order, and quoteNaam wraps it in double quotes in every statement.
    Bouwer b(QStringLiteral("FactuurOrders"), QStringLiteral("[Order]"));
    // GewichtNetto shows four decimals here, while GewichtBruto, added through gewicht, shows
    // three.
    b.geheel("Order").bereik(0, MaxNummer).geheel("Debiteurennummer").bereik(0, MaxDebiteur)
        .tekst("Adres", 27).tekst("Postcode", 11).tekst("Plaats", 27).datum("Datum")
        .datum("Afleverdatum").bedrag("Vrachtkosten").bedrag("Orderkosten")
        .getal("Orderkorting", "#0.00").geheel("Colli").gewicht("GewichtBruto")
        .getal("GewichtNetto", "##,###,##0.0000")
        .klein("Groep").bereik(0, 255).klein("KodeVerwerking").klein("Route").bereik(0, 255)
        .tekst("ExternNummer", 25).tekst("ExternOmschrijving", 50).datum("ExternDatum")
        .tekst("Selectie", 2).klein("Valutakode").bereik(0, 254).bedrag("Ordertotaal")
        .reeks("Factuurnummer", 1, 5, 1, alsGeheel)
        .klein("Betaalkode").bedrag("OrderkortingTotaal");
    // Four plain indexes beside the key: KodeVerwerking, Datum, Debiteurennummer and Route.
    return b.sleutelIsSortering().index({"KodeVerwerking"}).index({"Datum"})
        .index({"Debiteurennummer"}).index({"Route"}).klaar();
}

// Lines of orders, packing slips and invoices: Omschrijving is 100 wide.
Tabel factuurOrderregels()
{
    // Keyed on Order plus Regelnummer (0..9999). Maat1, Maat2 and MaatBerekend are quantities:
    // they get the amount masks but not the geld flag.
    Bouwer b(QStringLiteral("FactuurOrderregels"), QStringLiteral("[Order],Regelnummer"));
    b.geheel("Order").bereik(0, MaxNummer).klein("Regelnummer").bereik(0, 9999)
        .tekst("Artikelnummer", 14).tekst("Omschrijving", 100).hoeveelheid("Aantal")
        .hoeveelheid("AantalBackorder").hoeveelheid("AantalGeleverd").bedrag("Prijs")
        .getal("Korting", "#0.00").datum("Afleverdatum").klein("KodeVerwerking")
        .reeks("Maat", 1, 2, 1, alsHoeveelheid).hoeveelheid("MaatBerekend")
        .tekst("Betreft", 30).bedrag("KortingBedrag").gewicht("GewichtBruto")
        .gewicht("GewichtNetto");
    return b.sleutelIsSortering().index({"KodeVerwerking"}).index({"Artikelnummer"}).klaar();
}

Tabel factuurPakbonnen()
{
    Bouwer b(QStringLiteral("FactuurPakbonnen"), QStringLiteral("Pakbon"));
    // The weights here use the two-decimal amount display mask and no edit mask, unlike the
    // three-decimal gewicht fields of orders and invoices.
    b.geheel("Pakbon").bereik(0, MaxNummer).geheel("Order").bereik(0, MaxNummer)
        .geheel("Debiteurennummer").bereik(0, MaxDebiteur).datum("Datum").klein("KodeVerwerking")
        .getal("GewichtBruto", FormaatBedrag).getal("GewichtNetto", FormaatBedrag);
    return b.sleutelIsSortering().index({"Order"}).index({"Debiteurennummer"})
        .index({"KodeVerwerking"}).index({"Datum"}).klaar();
}

Tabel factuurPakbonregels()
{
    Bouwer b(QStringLiteral("FactuurPakbonregels"), QStringLiteral("Pakbon,Regelnummer"));
    // Packing-slip lines: key Pakbon plus Regelnummer, and weights with the same two-decimal mask
    // as their header.
    b.geheel("Pakbon").bereik(0, MaxNummer).klein("Regelnummer").bereik(0, 9999)
        .tekst("Artikelnummer", 14).tekst("Omschrijving", 100).hoeveelheid("AantalBesteld")
        .hoeveelheid("AantalReedsGeleverd").hoeveelheid("AantalLevering")
        .hoeveelheid("AantalBackorder").bedrag("Prijs")
        .reeks("Maat", 1, 2, 1, alsHoeveelheid).hoeveelheid("MaatBerekend")
        .tekst("Betreft", 30)
        .getal("GewichtBruto", FormaatBedrag).getal("GewichtNetto", FormaatBedrag);
    return b.sleutelIsSortering().klaar();
}

Tabel factuurFacturen()
{
    Bouwer b(QStringLiteral("FactuurFacturen"), QStringLiteral("Factuur"));
    // Factuur and Debiteurennummer start at 1, so 0 is outside their range, while Factuurdebiteur
    // may be 0.
    b.geheel("Factuur").bereik(1, MaxNummer).geheel("Debiteurennummer").bereik(1, MaxDebiteur)
        .datum("Datum").geheel("Factuurdebiteur").bereik(0, MaxDebiteur)
        .klein("KodeVerwerking").klein("Periode")
        .getal("Omrekenfaktor", "##,##0.00000").bereik(0, 99999.99999)
        .bedrag("ValutaSubtotaal")
        .reeks("ValutaBTWBasis", 0, 5, 1, alsBedrag)
        .reeks("ValutaBTWBedrag", 1, 5, 1, alsBedrag)
        .bedrag("ValutaFactuurbedrag").bedrag("ValutaVrachtkosten").bedrag("ValutaOrderkosten")
        .klein("Groep").bereik(0, 255).klein("Valutakode").bereik(0, 254)
        .getal("Orderkorting", "#0.00").klein("Route").bereik(0, 255)
        .klein("Betalingsregeling").getal("BetalingsregelingPercentage", "#0.00")
        .klein("BetalingsregelingDagen").tekst("ExternNummer", 25)
        .tekst("ExternOmschrijving", 50).datum("ExternDatum").klein("Factuurkode")
        .getal("GBasisbedrag").getal("GPercentage", "##0.00").bereik(0, 100)
        .klein("Betaalkode").gewicht("GewichtBruto").gewicht("GewichtNetto")
        .bedrag("ValutaOrderkortingTotaal").klein("Betalingskorting")
        .getal("FactuurkortingPercentage", "##0.00").bedrag("FactuurkortingBasis")
        .bedrag("FactuurkortingBedrag").tekst("EmailBijlageFactuur", 100)
        .getal("calcGResultaat").berekend();
    return b.sleutelIsSortering().index({"KodeVerwerking"}).index({"Datum"})
        .index({"Debiteurennummer"}).index({"Factuurdebiteur"}).klaar();
}

Tabel factuurFactuurregels()
{
    Bouwer b(QStringLiteral("FactuurFactuurregels"), QStringLiteral("Factuur,Regelnummer"));
    // Order plus Orderregel links a line back to its order line, and Pakbon to its packing slip;
    // each has its own index below.
    b.geheel("Factuur").bereik(0, MaxNummer).klein("Regelnummer").bereik(0, 9999)
        .tekst("Artikelnummer", 14).tekst("Omschrijving", 100).hoeveelheid("Aantal")
        .bedrag("Stukprijs").getal("Korting", "#0.00").bedrag("Regeltotaal").datum("Datum")
        .geheel("Kostenplaats").klein("BTWKode")
        .geheel("Order").bereik(0, MaxNummer).klein("Orderregel").bereik(0, 9999)
        .geheel("Pakbon").bereik(0, MaxNummer)
        .reeks("Maat", 1, 2, 1, alsHoeveelheid).hoeveelheid("MaatBerekend")
        .tekst("Betreft", 30).bedrag("KortingBedrag").gewicht("GewichtBruto")
        .gewicht("GewichtNetto").janee("Factuurkorting");
    // Per invoice its articles and quantities, read without the rows: the
    // sums per debtor, article and date over a window of invoices.
    return b.sleutelIsSortering().index({"Order", "Orderregel"}).index({"Pakbon"})
        .index({"Artikelnummer"}).index({"Datum"}).index({"Factuur", "Artikelnummer", "Aantal"}).klaar();
}

// How an invoice charged its VAT, written where its totals are computed (a
// table of the program's own beside the shared ones; a file of an earlier
// version gets it when it is opened): the percentage per code, the codes of
// its freight, order costs and invoice discount (0 for a debtor without VAT),
// whether its prices included VAT, and the correction typed by hand per code.
Tabel factuurBTWBerekening()
{
    Bouwer b(QStringLiteral("FactuurBTWBerekening"), QStringLiteral("Factuur"));
    // Keyed on Factuur, so one row per invoice. PercentageBTW1..5 use a lambda for their #0.00
    // mask, and BTWCorrectie1..5 are amounts.
    b.geheel("Factuur").bereik(1, MaxNummer).janee("ArtikelenInclusiefBTW").janee("BTWBerekenen")
        .reeks("PercentageBTW", 1, 5, 1, [](Bouwer &b, const QString &n) { b.getal(n, "#0.00"); })
        .klein("VrachtkostenBTWKode").klein("OrderkostenBTWKode").klein("FactuurkortingBTWKode")
        .reeks("BTWCorrectie", 1, 5, 1, alsBedrag);
    return b.sleutelIsSortering().klaar();
}

// ---- Users database ------------------------------------------------------

Tabel gebruikers()
{
    Bouwer b(QStringLiteral("Gebruikers"), QStringLiteral("Naam"));
    // The password column holds an Argon2id hash string, so it is wider than 25.
    b.tekst("Naam", 25).tekst("Wachtwoord", 128).tekst("Rechten", 50);
    return b.sleutelIsSortering().klaar();
}

} // namespace

// A linear, case-insensitive search over all fields, nietGedeclareerd ones included. The first
// match wins and an unknown name gives nullptr. For the static lists, which are const, the pointer
// stays valid for the program's life.
const Veld *Tabel::veld(const QString &n) const
{
    for (const Veld &v : velden)
        if (v.naam.compare(n, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// Returns copies of the fields without nietGedeclareerd, in declared order. In the shown tables,
// this drops only InputOmschrAutomVullen of Dagboeken.
std::vector<Veld> Tabel::gedeclareerdeVelden() const
{
    std::vector<Veld> uit;
    for (const Veld &v : velden)
        if (!v.nietGedeclareerd)
            uit.push_back(v);
    return uit;
}

// The fields that opgeslagen() accepts, in declared order. ddl builds its columns from this list,
// so a field left out here gets no column.
std::vector<Veld> Tabel::opgeslagenVelden() const
{
    std::vector<Veld> uit;
    for (const Veld &v : velden)
        if (v.opgeslagen())
            uit.push_back(v);
    return uit;
}

// Splits on commas and skips empty parts, then trims each part and strips one surrounding pair of
// brackets: "[Order],Regelnummer" gives Order and Regelnummer. An empty string gives an empty
// list, so a table without a sort gets an empty key.
QStringList sorteerVelden(const QString &sortering)
{
    QStringList uit;
    for (QString deel : sortering.split(u',', Qt::SkipEmptyParts)) {
        deel = deel.trimmed();
        if (deel.startsWith(u'[') && deel.endsWith(u']'))
            deel = deel.mid(1, deel.size() - 2);
        uit << deel;
    }
    return uit;
}

const std::vector<Tabel> &administratieTabellen()
{
    // A function-local static, built once on the first call (C++ makes that initialisation
    // thread-safe) and kept for the program's life, which is why tabel() and veld() may return
    // pointers into it. vulEigenTabellenAan and vulIndexenAan walk the tables in this order.
    static const std::vector<Tabel> tabellen = {
        // Ledger tables, in the order of the cursors of StandJet.
        grootboekrekeningen(), debiteuren(), debiteurenFacturen(), debiteurenMutaties(),
        crediteuren(), crediteurenFacturen(), crediteurenMutaties(), dagboeken(), journaal(),
        grootboekmutatie(), kostenplaatsen(), kostensoorten(), budgetten(), resultaatgroepen(),
        subtotalen(), overzicht(), logboek(), afschrijvingGroepen(), afschrijvingItems(),
        afschrijvingControle(), btwTotalen(), integratieSalarissen(), resultaatControle(),
        resultaatGrootboek(), controlebestand(), clieOp(),
        // Invoicing tables, in the order of the cursors of StandFac.
        factuurControlebestand(), factuurArtikelen(), factuurFacturen(), factuurFactuurregels(),
        factuurOmzetgroepen(), factuurOrders(), factuurOrderregels(), factuurPrijslijst(),
        factuurPrijslijstArtikelen(), factuurRoutes(), factuurValutakode(), groepen(),
        factuurPakbonnen(), factuurPakbonregels(),
        // The program's own, beside the shared tables.
        factuurBTWBerekening(),
        // Version of the database layout.
        systeem(),
    };
    return tabellen;
}

const std::vector<Tabel> &gebruikersTabellen()
{
    // The users database has this one table, built once in the same way.
    static const std::vector<Tabel> tabellen = {gebruikers()};
    return tabellen;
}

bool isEigenTabel(const QString &naam)
{
    // Only FactuurBTWBerekening counts as the program's own table, compared without case; it is
    // the only table vulEigenTabellenAan creates.
    return naam.compare(QStringLiteral("FactuurBTWBerekening"), Qt::CaseInsensitive) == 0;
}

const Tabel *tabel(const QString &naam)
{
    // Searches the administration list before the users list, without case. The first table with
    // the name wins, and an unknown name gives nullptr.
    for (const auto *lijst : {&administratieTabellen(), &gebruikersTabellen()})
        for (const Tabel &t : *lijst)
            if (t.naam.compare(naam, Qt::CaseInsensitive) == 0)
                return &t;
    return nullptr;
}

QString quoteNaam(const QString &naam)
{
    // Doubles every inner double quote and wraps the whole name: Order becomes "Order" and a"b
    // becomes "a""b". This lets keywords and names with any characters serve as identifiers.
    QString binnen = naam;
    binnen.replace(u'"', QStringLiteral("\"\""));
    return u'"' + binnen + u'"';
}

QString kolomType(const Veld &veld)
{
    // Text and memo columns get the TekstCollatie collation. The numeric, boolean and date kinds
    // get none.
    const QString collatie = QStringLiteral(" COLLATE ") + QLatin1String(TekstCollatie);
    switch (veld.soort) {
    case Soort::Geheel:
        return QStringLiteral("INTEGER");
    case Soort::KleinGeheel:
        return QStringLiteral("SMALLINT");
    case Soort::Drijvend:
        return QStringLiteral("REAL");
    case Soort::JaNee:
        return QStringLiteral("BOOLEAN");
    case Soort::Datum:
        return QStringLiteral("DATETIME");
    case Soort::Tekst:
        // A width of 0 or below falls back to 20, so tekst("X", 0) gives VARCHAR(20).
        return QStringLiteral("VARCHAR(%1)").arg(veld.breedte > 0 ? veld.breedte : 20) + collatie;
    case Soort::Memo:
        return QStringLiteral("TEXT") + collatie;
    }
    // Reached only for a Soort value outside the listed cases; the column name is then followed by
    // an empty type.
    return {};
}

namespace {

// Quotes each name and joins them with a comma and a space: Order and Regelnummer give "Order",
// "Regelnummer".
QString kolomLijst(const QStringList &velden)
{
    QStringList q;
    for (const QString &v : velden)
        q << quoteNaam(v);
    return q.join(u", ");
}

QString indexNaam(const Tabel &tabel, const QStringList &velden)
{
    // The pattern is ix_<table>_<fields joined by _>: Order plus Orderregel on
    // FactuurFactuurregels gives ix_FactuurFactuurregels_Order_Orderregel. vulIndexenAan finds an
    // existing index only by this name, so a changed pattern makes it issue CREATE INDEX again
    // under the new name.
    return QStringLiteral("ix_") + tabel.naam + u'_' + velden.join(u'_');
}

QString indexOpdracht(const Tabel &tabel, const QStringList &velden)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(quoteNaam(indexNaam(tabel, velden)), quoteNaam(tabel.naam), kolomLijst(velden));
}

} // namespace

QStringList ddl(const Tabel &tabel)
{
    QStringList kolommen;
    // Columns follow the declared order of opgeslagenVelden, so reordering a builder chain
    // reorders the CREATE TABLE.
    for (const Veld &v : tabel.opgeslagenVelden()) {
        QString kolom = quoteNaam(v.naam) + u' ' + kolomType(v);
        // A yes/no column is NOT NULL DEFAULT 0 whether or not it is in the key; other key columns
        // are NOT NULL. QStringList::contains compares with case here, so key names must be
        // spelled exactly as the fields.
        if (v.soort == Soort::JaNee)
            kolom += QStringLiteral(" NOT NULL DEFAULT 0");   // never empty
        else if (tabel.sleutel.contains(v.naam))
            kolom += QStringLiteral(" NOT NULL");
        kolommen << kolom;
    }
    QStringList uit;
    // The table comes first, then its unique key index pk_<table>, then the plain indexes, because
    // the index statements need the table to exist.
    uit << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteNaam(tabel.naam), kolommen.join(u", "));
    if (!tabel.sleutel.isEmpty())
        uit << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                   .arg(quoteNaam(QStringLiteral("pk_") + tabel.naam), quoteNaam(tabel.naam),
                        kolomLijst(tabel.sleutel));
    for (const QStringList &index : tabel.indexen)
        uit << indexOpdracht(tabel, index);
    return uit;
}

namespace {

// What an earlier file lacks is made in one go, or not at all.
void voerUitInEenTransactie(db::Database &database, const QStringList &opdrachten)
{
    // With no statements, no transaction is started.
    if (opdrachten.isEmpty())
        return;
    database.startTransaction();
    // If any statement throws, rollback is called for the whole list and the exception goes on to
    // the caller, so neither helper returns any names.
    try {
        for (const QString &opdracht : opdrachten)
            database.execute(opdracht);
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
}

} // namespace

QStringList vulEigenTabellenAan(db::Database &database)
{
    // A read-only file is left as it is, and the empty list reports that nothing was added.
    if (database.isReadOnly())
        return {};
    QStringList namen;
    QStringList opdrachten;
    // Collects the ddl of every own table the file lacks, table plus its indexes, and runs it all
    // together. The returned names are the tables created, empty when none were missing.
    for (const Tabel &t : administratieTabellen()) {
        if (!isEigenTabel(t.naam) || database.hasTable(t.naam))
            continue;
        opdrachten << ddl(t);
        namen << t.naam;
    }
    voerUitInEenTransactie(database, opdrachten);
    return namen;
}

QStringList vulIndexenAan(db::Database &database)
{
    if (database.isReadOnly())
        return {};
    QStringList opdrachten;
    QStringList namen;
    for (const Tabel &t : administratieTabellen()) {
        // Tables the file lacks are skipped; their indexes come with ddl when those tables are
        // created.
        if (!database.hasTable(t.naam))
            continue;
        // The unique pk_ index is not in t.indexen, so only the plain indexes are checked. Names
        // are compared without case.
        const QStringList aanwezig = database.indexNames(t.naam);
        for (const QStringList &index : t.indexen) {
            const QString naam = indexNaam(t, index);
            if (aanwezig.contains(naam, Qt::CaseInsensitive))
                continue;
            opdrachten << indexOpdracht(t, index);
            namen << naam;
        }
    }
    // Every missing index of every table is made in the same single transaction, and the names
    // created are returned.
    voerUitInEenTransactie(database, opdrachten);
    return namen;
}

QStringList ddl(const std::vector<Tabel> &tabellen)
{
    // Joins the statements of each table in list order, each table's CREATE TABLE directly
    // followed by its own indexes.
    QStringList uit;
    for (const Tabel &t : tabellen)
        uit << ddl(t);
    return uit;
}

db::FieldDef veldDeclaratie(const Veld &veld)
{
    // Maps each Soort onto its db::FieldKind and copies size, range, masks, display values and the
    // calculated and amount flags one to one. Whatever the builder left at its default passes
    // through unchanged.
    db::FieldDef def;
    def.name = veld.naam;
    switch (veld.soort) {
    case Soort::Geheel: def.kind = db::FieldKind::Integer; break;
    case Soort::KleinGeheel: def.kind = db::FieldKind::SmallInt; break;
    case Soort::Drijvend: def.kind = db::FieldKind::Float; break;
    case Soort::JaNee: def.kind = db::FieldKind::Boolean; break;
    case Soort::Datum: def.kind = db::FieldKind::DateTime; break;
    case Soort::Tekst: def.kind = db::FieldKind::Text; break;
    case Soort::Memo: def.kind = db::FieldKind::Memo; break;
    }
    def.size = veld.breedte;
    def.minValue = veld.minimum;
    def.maxValue = veld.maximum;
    def.displayFormat = veld.weergaveFormaat;
    def.editFormat = veld.bewerkFormaat;
    def.displayValues = veld.weergaveWaarden;
    def.calculated = veld.berekend;
    def.amount = veld.geld;
    return def;
}

std::vector<db::FieldDef> veldDeclaraties(const Tabel &tabel)
{
    std::vector<db::FieldDef> uit;
    // Declared fields only, in order, so this list gives the Dagboeken cursor no
    // InputOmschrAutomVullen.
    for (const Veld &v : tabel.gedeclareerdeVelden())
        uit.push_back(veldDeclaratie(v));
    return uit;
}

} // namespace orv::schema
