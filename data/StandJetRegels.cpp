/*
 * Gathers the checks and defaults of the ledger tables and the control record into one Regelset,
 * keyed by table name. Each table can get a hook that fills a new record, a pre-post check, a
 * pre-delete check and a calculated-field hook. A pre-post check appends messages ending in "; "
 * to one string and returns it, so an empty result means no check failed. A pre-delete check
 * returns at most one message, or an empty string. The hooks read fields through shared accessors
 * and use Omgeving to search other tables and read the control record.
 */
#include "data/StandJetRegels.h"

#include "routines/BankRoutines.h"

namespace orv::regels {

namespace {

// Messages that pre-post checks append end in "; " so several can follow each other in one string;
// the two delete messages are returned alone and have no separator.
const QString MagNietVervallen = QStringLiteral("Record mag niet vervallen; ");
const QString NummerNul = QStringLiteral("Nummer mag niet 0 zijn; ");
const QString MagNietVerwijderd = QStringLiteral("Record mag niet verwijderd worden");
const QString InGebruik = QStringLiteral("Dit record wordt nog gebruikt in andere bestanden");
const QString MaskerTekens = QStringLiteral("0123456789X");

// Builds 28 names in period order, Debet before Credit for each of the periods 1 to 14.
QStringList debetCredit()
{
    QStringList velden;
    for (int i = 1; i <= 14; ++i)
        velden << veldNr(QStringLiteral("Debet"), i) << veldNr(QStringLiteral("Credit"), i);
    return velden;
}

// Beginbalans, the fourteen period pairs and Saldo61..66.
QStringList alleBedragen()
{
    return QStringList{QStringLiteral("Beginbalans")} + debetCredit() + reeks(QStringLiteral("Saldo"), 61, 66);
}

// A mask needs exactly six characters, each a digit or an upper-case X: "12X4X6" passes, while
// "12345" (too short) and "12x456" (lower-case x) fail.
bool isMasker(const QString &m)
{
    if (m.size() != 6)
        return false;
    for (QChar c : m)
        if (!MaskerTekens.contains(c))
            return false;
    return true;
}

// Every percentage in 0..100, summed in fixed point.
bool percentagesBinnen(const Record &r, const QStringList &velden, Money &som)
{
    // The loop does not stop at the first value out of range, so som always ends up holding the
    // total of every listed field; som is added to, so callers start it at Money().
    bool binnen = true;
    for (const QString &veld : velden) {
        const Money p = bedrag(r, veld);
        if (p < Money() || p > Money::fromUnits(100))
            binnen = false;
        som += p;
    }
    return binnen;
}

// A non-zero reference must be found on the main cursor of its table.
void controleerVerwijzing(Record &r, Omgeving &o, QString &m, const QString &veld, const QString &tabel,
                          const QString &melding)
{
    // A value of 0 means no reference and is never searched, so an empty reference field adds no
    // message.
    const qint64 waarde = geheel(r, veld);
    if (waarde != 0 && !o.zoek(tabel, QStringLiteral("Nummer"), waarde))
        m += melding;
}

void controleerBank(Record &r, QString &m, const QString &rekeningVeld, const QString &rekeningMelding)
{
    // An account number of 0 skips the check; any other value must pass ElfproefGeldig.
    const double rekening = getal(r, rekeningVeld);
    if (rekening != 0.0 && !ElfproefGeldig(rekening))
        m += rekeningMelding;
}

void controleerIbanBic(Record &r, QString &m)
{
    // Empty IBAN or BIC fields are accepted; the two checks are separate, so both messages can
    // appear in one result.
    const QString iban = tekst(r, QStringLiteral("IBAN"));
    if (!iban.isEmpty() && !IbanGeldig(iban))
        m += QStringLiteral("IBAN is ongeldig; ");
    const QString bic = tekst(r, QStringLiteral("BIC"));
    if (!bic.isEmpty() && !BicGeldig(bic))
        m += QStringLiteral("BIC is ongeldig; ");
}

void nummerNietNul(const Record &r, QString &m, const QString &veld = QStringLiteral("Nummer"))
{
    // A negative number also fails here, not only 0.
    if (geheel(r, veld) <= 0)
        m += NummerNul;
}

void vulLeeg(Record &r, const QString &veld, const QVariant &waarde)
{
    // Only a field that leeg reports as empty is filled, so a value the user typed is kept.
    if (leeg(r, veld))
        r.zetWaarde(veld, waarde);
}

// A number of the control record with a fixed role; an empty field reads as 0.
qint64 vastNummer(Omgeving &o, const QString &veld)
{
    // Callers compare this against a record's own number, so an empty control field matches a
    // record numbered 0.
    const QVariant v = o.huidigeWaarde(QStringLiteral("Controlebestand"), veld);
    return v.isNull() ? 0 : v.toLongLong();
}

// Any of the fields (by name) refers to the key in the given table.
bool wordtGebruikt(Omgeving &o, const QString &tabel, const QString &veld, qint64 nummer)
{
    return o.zoek(tabel, veld, nummer);
}

// ---- Grootboekrekeningen

void grbNieuw(Record &r, Omgeving &)
{
    // The three flags start false, so a new account is not expired, has no automatic VAT and is
    // not condensed.
    r.zetWaarde(QStringLiteral("Vervallen"), false);
    r.zetWaarde(QStringLiteral("BTWAutomatisch"), false);
    r.zetWaarde(QStringLiteral("Verdichten"), false);
}

QString grbVoorPost(Record &r, Omgeving &o)
{
    QString m;
    const qint64 nummer = geheel(r, QStringLiteral("Nummer"));
    // The duplicate check runs only when the record is inserted; editing an existing account skips
    // it.
    if (r.invoegen() && o.aanwezig(QStringLiteral("Grootboekrekeningen"), QStringLiteral("Nummer"), nummer))
        m += RecordAanwezig;
    // Expiry is blocked by the 14 period Debet/Credit pairs and Saldo61 only; Beginbalans and
    // Saldo62 to 66 do not count here, unlike in the delete check.
    const QStringList bedragen = debetCredit() << QStringLiteral("Saldo61");
    if (janee(r, QStringLiteral("Vervallen")) && heeftBedragen(r, bedragen))
        m += MagNietVervallen;
    nummerNietNul(r, m);
    controleerVerwijzing(r, o, m, QStringLiteral("Kostensoort"), QStringLiteral("Kostensoorten"),
                         QStringLiteral("Kostensoort niet aanwezig; "));
    controleerVerwijzing(r, o, m, QStringLiteral("BudgetKode"), QStringLiteral("Budgetten"),
                         QStringLiteral("Budgetkode niet aanwezig; "));
    controleerVerwijzing(r, o, m, QStringLiteral("Resultaatgroep"), QStringLiteral("Resultaatgroepen"),
                         QStringLiteral("Resultaatgroep niet aanwezig; "));
    return m;
}

// Lists the control record fields that each hold a ledger account number: six named ones,
// GrootboekBTW from the reeks 1 to 10, and eight BTWGrootboek4 variants.
QStringList vasteGrootboekrekeningen()
{
    QStringList velden{QStringLiteral("GrootboekVerschillen"), QStringLiteral("GrootboekKapitaal"),
                       QStringLiteral("GrootboekDebiteur"), QStringLiteral("GrootboekDebiteurAfboeking"),
                       QStringLiteral("GrootboekCrediteur"), QStringLiteral("GrootboekCrediteurAfboeking")};
    velden << reeks(QStringLiteral("GrootboekBTW"), 1, 10);
    for (const char *s : {"AWD", "AWC", "ABD", "ABC", "BWD", "BWC", "BBD", "BBC"})
        velden << QStringLiteral("BTWGrootboek4") + QLatin1String(s);
    return velden;
}

QString grbVoorVerwijderen(Record &r, Omgeving &o)
{
    // An account can be deleted only when it is expired, has no amounts in any of alleBedragen, is
    // not named in any of the control record's fixed fields, and no journal, cost centre or
    // mutation refers to it.
    const qint64 nummer = geheel(r, QStringLiteral("Nummer"));
    bool geweigerd = heeftBedragen(r, alleBedragen());
    geweigerd |= !janee(r, QStringLiteral("Vervallen"));
    for (const QString &veld : vasteGrootboekrekeningen())
        if (vastNummer(o, veld) == nummer)
            geweigerd = true;
    // Every search runs, also when the answer is already known.
    geweigerd |= wordtGebruikt(o, QStringLiteral("Dagboeken"), QStringLiteral("GrootboekTegen"), nummer);
    geweigerd |= wordtGebruikt(o, QStringLiteral("Dagboeken"), QStringLiteral("GrootboekOnbekend"), nummer);
    geweigerd |= wordtGebruikt(o, QStringLiteral("Kostenplaatsen"), QStringLiteral("GrootboekVerdeling"), nummer);
    geweigerd |= wordtGebruikt(o, QStringLiteral("Grootboekmutatie"), QStringLiteral("Grootboekrekening"), nummer);
    return geweigerd ? MagNietVerwijderd : QString();
}

// ---- Debiteuren and Crediteuren

QStringList debiteurTotalen()
{
    // These ten totals, for the previous and the current year, decide whether a debtor may expire
    // or be deleted.
    return {QStringLiteral("TotaalFacturenVorig"),  QStringLiteral("TotaalBetaaldVorig"),
            QStringLiteral("SaldoVorig"),           QStringLiteral("TotaalAfgeboektVorig"),
            QStringLiteral("TotaalKortingVorig"),   QStringLiteral("TotaalFacturenHuidig"),
            QStringLiteral("TotaalBetaaldHuidig"),  QStringLiteral("SaldoHuidig"),
            QStringLiteral("TotaalAfgeboektHuidig"), QStringLiteral("TotaalKortingHuidig")};
}

// Creditors use the same totals minus the two discount fields, leaving eight.
QStringList crediteurTotalen()
{
    QStringList velden = debiteurTotalen();
    velden.removeAll(QStringLiteral("TotaalKortingVorig"));
    velden.removeAll(QStringLiteral("TotaalKortingHuidig"));
    return velden;
}

void debNieuw(Record &r, Omgeving &o)
{
    // The proposal is the highest stored number plus one; an empty table or a highest number of
    // 999999 gives 0, which the post check later refuses as a number.
    r.zetWaarde(QStringLiteral("Nummer"), voorgesteldNummer(o.hoogsteNummer(QStringLiteral("Debiteuren"))));
    r.zetWaarde(QStringLiteral("Vervallen"), false);
    r.zetWaarde(QStringLiteral("BTWBerekenen"), true);
    r.zetWaarde(QStringLiteral("UitgesteldFactureren"), false);
    r.zetWaarde(QStringLiteral("Betalingstermijn"), 0);
    r.zetWaarde(QStringLiteral("Betaalkode"), 0);
    r.zetWaarde(QStringLiteral("Factuurcode"), 0);
}

// Vervallen with amounts, the number, bank account, IBAN and BIC: shared by
// debtors and creditors.
void relatieControles(Record &r, QString &m, const QStringList &totalen)
{
    // Messages are appended in a fixed order: expiry, number, bank account, then IBAN and BIC.
    if (janee(r, QStringLiteral("Vervallen")) && heeftBedragen(r, totalen))
        m += MagNietVervallen;
    nummerNietNul(r, m);
    controleerBank(r, m, QStringLiteral("Bankrekening"), QStringLiteral("Bankrekening voldoet niet aan elfproef; "));
    controleerIbanBic(r, m);
}

QString debVoorPost(Record &r, Omgeving &o)
{
    QString m;
    const qint64 nummer = geheel(r, QStringLiteral("Nummer"));
    // The duplicate search runs only on insert, as for ledger accounts.
    if (r.invoegen() && o.aanwezig(QStringLiteral("Debiteuren"), QStringLiteral("Nummer"), nummer))
        m += RecordAanwezig;
    relatieControles(r, m, debiteurTotalen());
    const qint64 factuurdebiteur = geheel(r, QStringLiteral("Factuurdebiteur"));
    if (factuurdebiteur != 0) {
        // The lookup runs on the second cursor, so the cursor being edited does not move; an empty
        // result adds no message, and only an answer of false reports a missing invoice debtor.
        const auto gevonden =
            o.zoekTweedeCursor(QStringLiteral("Debiteuren"), QStringLiteral("Nummer"), factuurdebiteur);
        if (gevonden && !*gevonden)
            m += QStringLiteral("Factuurdebiteur niet aanwezig; ");
    }
    // A percentage, not an amount: compared as the float it is.
    const double korting = getal(r, QStringLiteral("FactuurkortingPercentage"));
    // The bounds are inclusive: 0 and 50 pass, while 50.5 and -1 fail.
    if (korting < 0.0 || korting > 50.0)
        m += QStringLiteral("Factuurkorting niet juist; ");
    return m;
}

using Soort = Voorwaarde::Soort;

QString debVoorVerwijderen(Record &r, Omgeving &o)
{
    // The cheap checks on the record itself come first and return before any table is searched.
    if (heeftBedragen(r, debiteurTotalen()) || !janee(r, QStringLiteral("Vervallen")))
        return MagNietVerwijderd;
    // A debtor still named by documents that are not final, or by another
    // debtor as its invoice debtor, stays.
    const qint64 nummer = geheel(r, QStringLiteral("Nummer"));
    // The four searches are joined with ||, so they stop at the first open document.
    // KodeVerwerking must be below 2 for invoices, below 10 for orders and below 1 for packing
    // slips.
    const QString facturen = QStringLiteral("FactuurFacturen");
    const Voorwaarde nietDefinitief{QStringLiteral("KodeVerwerking"), Soort::Kleiner, 2};
    const bool openDocumenten =
        o.bestaat(facturen, {{QStringLiteral("Debiteurennummer"), Soort::Gelijk, nummer}, nietDefinitief})
        || o.bestaat(facturen, {{QStringLiteral("Factuurdebiteur"), Soort::Gelijk, nummer}, nietDefinitief})
        || o.bestaat(QStringLiteral("FactuurOrders"), {{QStringLiteral("Debiteurennummer"), Soort::Gelijk, nummer},
                                                        {QStringLiteral("KodeVerwerking"), Soort::Kleiner, 10}})
        || o.bestaat(QStringLiteral("FactuurPakbonnen"), {{QStringLiteral("Debiteurennummer"), Soort::Gelijk, nummer},
                                                           {QStringLiteral("KodeVerwerking"), Soort::Kleiner, 1}});
    if (openDocumenten)
        return QStringLiteral("Debiteur heeft nog documenten die niet definitief zijn");
    // Ongelijk excludes the debtor itself, so debtor 7 whose own Factuurdebiteur is 7 does not
    // block its own deletion.
    if (o.bestaat(QStringLiteral("Debiteuren"), {{QStringLiteral("Factuurdebiteur"), Soort::Gelijk, nummer},
                                                  {QStringLiteral("Nummer"), Soort::Ongelijk, nummer}}))
        return QStringLiteral("Debiteur is factuurdebiteur van een andere debiteur");
    return {};
}

void debBerekend(Record &r)
{
    // The stored calcNaam is rebuilt from the three name fields with debiteurNaam, so it follows
    // any edit to them.
    r.zetWaarde(QStringLiteral("calcNaam"),
                debiteurNaam(tekst(r, QStringLiteral("Naam")), tekst(r, QStringLiteral("Voorletters")),
                             tekst(r, QStringLiteral("Voorvoegsels"))));
}

void creNieuw(Record &r, Omgeving &o)
{
    // A new creditor gets only a proposed number; its Vervallen and BTWBerekenen flags are filled
    // at post time instead.
    r.zetWaarde(QStringLiteral("Nummer"), voorgesteldNummer(o.hoogsteNummer(QStringLiteral("Crediteuren"))));
}

QString creVoorPost(Record &r, Omgeving &)
{
    // These defaults run before relatieControles so that the expiry check reads a filled Vervallen
    // flag.
    vulLeeg(r, QStringLiteral("Vervallen"), false);
    vulLeeg(r, QStringLiteral("BTWBerekenen"), true);
    QString m;
    relatieControles(r, m, crediteurTotalen());
    return m;
}

QString creVoorVerwijderen(Record &r, Omgeving &)
{
    // Only amounts and the Vervallen flag decide; no other table is searched for creditors.
    return heeftBedragen(r, crediteurTotalen()) || !janee(r, QStringLiteral("Vervallen")) ? MagNietVerwijderd
                                                                                          : QString();
}

// ---- Dagboeken

QString dagVoorPost(Record &r, Omgeving &o)
{
    // The two flags are filled before the checks, so a record posted without them is stored with
    // false.
    vulLeeg(r, QStringLiteral("VreemdeValuta"), false);
    vulLeeg(r, QStringLiteral("InGebruik"), false);
    QString m;
    nummerNietNul(r, m);
    // Together with nummerNietNul this keeps journal numbers in 1 to 255.
    if (geheel(r, QStringLiteral("Nummer")) > 255)
        m += QStringLiteral("Nummer mag niet groter dan 255 zijn; ");
    const QString grb = QStringLiteral("Grootboekrekeningen");
    controleerVerwijzing(r, o, m, QStringLiteral("GrootboekTegen"), grb, QStringLiteral("Tegenrekening niet aanwezig; "));
    controleerVerwijzing(r, o, m, QStringLiteral("GrootboekOnbekend"), grb,
                         QStringLiteral("Grootboekrekening onbekend niet aanwezig; "));
    controleerBank(r, m, QStringLiteral("Rekeningnummer"), QStringLiteral("Rekeningnummer voldoet niet aan elfproef; "));
    return m;
}

QString dagVoorVerwijderen(Record &r, Omgeving &o)
{
    // A journal named by the control record as its fixed JNP journal or salary journal cannot be
    // deleted; any other journal can.
    const qint64 nummer = geheel(r, QStringLiteral("Nummer"));
    for (const char *veld : {"VasteJnpDagboek", "DagboekSalarissen"})
        if (vastNummer(o, QLatin1String(veld)) == nummer)
            return MagNietVerwijderd;
    return {};
}

// ---- Subtotalen, Budgetten, Kostensoorten, Kostenplaatsen, Resultaatgroepen

QString subVoorPost(Record &r, Omgeving &)
{
    // The message is returned alone and carries no "; " separator.
    return isMasker(tekst(r, QStringLiteral("Masker")))
               ? QString()
               : QStringLiteral("Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X) ");
}

QString budVoorPost(Record &r, Omgeving &)
{
    QString m;
    Money som;
    // Each of the 14 percentages must lie in 0 to 100, and together they must total exactly 100:
    // 60, 40 and twelve zeros pass, while 60 and 50 fail.
    const bool binnen = percentagesBinnen(r, reeks(QStringLiteral("Percentage"), 1, 14), som);
    if (!binnen || som != Money::fromUnits(100))
        m += QStringLiteral("Totaal percentages moet gelijk zijn aan 100 ");
    nummerNietNul(r, m);
    return m;
}

// Refuses the delete when a ledger account (or another table) refers to the
// record's number.
std::function<QString(Record &, Omgeving &)> inGebruikBij(QList<QPair<QString, QString>> verwijzingen)
{
    // The list is captured by value, so the returned check keeps its own copy. The || stops at the
    // first table that uses the number, unlike the delete check of ledger accounts.
    return [verwijzingen](Record &r, Omgeving &o) {
        const qint64 nummer = geheel(r, QStringLiteral("Nummer"));
        bool gebruikt = false;
        for (const auto &[tabel, veld] : verwijzingen)
            gebruikt = gebruikt || wordtGebruikt(o, tabel, veld, nummer);
        return gebruikt ? InGebruik : QString();
    };
}

QString kstSVoorPost(Record &r, Omgeving &)
{
    QString m;
    nummerNietNul(r, m);
    // Together with nummerNietNul this keeps the number in 1 to 20.
    if (geheel(r, QStringLiteral("Nummer")) > 20)
        m += QStringLiteral("Nummer mag niet groter dan 20 zijn; ");
    return m;
}

QString kstPVoorPost(Record &r, Omgeving &)
{
    QString m;
    Money som;
    // Up to 24 percentages, each in 0 to 100; a total up to and including 100 passes, so 100 is
    // accepted and 100.01 is not.
    const bool binnen = percentagesBinnen(r, reeks(QStringLiteral("Percentage"), 1, 24), som);
    if (!binnen || som > Money::fromUnits(100))
        m += QStringLiteral("Totaal percentages moet kleiner zijn dan 100 ");
    nummerNietNul(r, m);
    return m;
}

QString kstPVoorVerwijderen(Record &r, Omgeving &o)
{
    // The mutation search uses |= and so always runs, even when the record's own fields already
    // refuse the delete.
    bool geweigerd = heeftBedragen(r, alleBedragen()) || !janee(r, QStringLiteral("Vervallen"));
    geweigerd |= wordtGebruikt(o, QStringLiteral("Grootboekmutatie"), QStringLiteral("Kostenplaats"),
                               geheel(r, QStringLiteral("Nummer")));
    return geweigerd ? MagNietVerwijderd : QString();
}

// Only the number rule applies to this table's posts.
QString nummerVoorPost(Record &r, Omgeving &)
{
    QString m;
    nummerNietNul(r, m);
    return m;
}

// ---- AfschrijvingGroepen, AfschrijvingControle

QString afsGVoorPost(Record &r, Omgeving &o)
{
    // The three account fields, Methode and PercentageBedrag are first set to 0 when empty, so the
    // checks below always read a number.
    const QStringList rekeningen{QStringLiteral("GrootboekAfschrijving"), QStringLiteral("GrootboekKosten"),
                                 QStringLiteral("GrootboekBoekwaarde")};
    for (const QString &veld : rekeningen + QStringList{QStringLiteral("Methode"), QStringLiteral("PercentageBedrag")})
        vulLeeg(r, veld, 0);
    QString m;
    bool alle = true;
    for (const QString &veld : rekeningen)
        alle = o.zoek(QStringLiteral("Grootboekrekeningen"), QStringLiteral("Nummer"), geheel(r, veld)) && alle;
    if (!alle)
        m += QStringLiteral("Niet alle grootboekrekeningen aanwezig; ");
    // The key of this table is Afschrijvingsgroep, not Nummer.
    nummerNietNul(r, m, QStringLiteral("Afschrijvingsgroep"));
    const Money percentage = bedrag(r, QStringLiteral("PercentageBedrag"));
    // The 100 limit holds only for methods below 5: Methode 5 with 250 passes, while Methode 2
    // with 250 fails. A negative value fails for every method.
    if (geheel(r, QStringLiteral("Methode")) < 5 && percentage > Money::fromUnits(100))
        m += QStringLiteral("Percentage moet kleiner zijn 100; ");
    if (percentage < Money())
        m += QStringLiteral("Percentage/Bedrag moet groter dan 0 zijn; ");
    return m;
}

QString afsGVoorVerwijderen(Record &r, Omgeving &o)
{
    // A group can be deleted only when no depreciation item refers to it.
    const qint64 groep = geheel(r, QStringLiteral("Afschrijvingsgroep"));
    return wordtGebruikt(o, QStringLiteral("AfschrijvingItems"), QStringLiteral("Afschrijvingsgroep"), groep)
               ? InGebruik
               : QString();
}

QString afsCVoorPost(Record &r, Omgeving &)
{
    QString m;
    // Empty masks among the ten are allowed; the loop stops at the first invalid one, so one
    // message stands for any number of invalid masks.
    for (const QString &veld : reeks(QStringLiteral("Masker"), 1, 10)) {
        const QString masker = tekst(r, veld);
        if (!masker.isEmpty() && !isMasker(masker)) {
            m += QStringLiteral("Maskers moeten 6 posities zijn en mogen alleen bestaan uit (0123456789X) ");
            break;
        }
    }
    if (getal(r, QStringLiteral("Afronding")) < 0.0)
        m += QStringLiteral("Afronding moet groter dan nul zijn; ");
    return m;
}

// ---- Controlebestand

QString periodeVeld(const char *soort, int n) { return veldNr(QLatin1String(soort), n); }

// Gives 41 names: Maximumperiode plus a begin and an end date for each of the periods 1 to 14 and
// 61 to 66.
QStringList periodeVelden()
{
    QStringList velden{QStringLiteral("Maximumperiode")};
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 61, 62, 63, 64, 65, 66})
        velden << periodeVeld("Begindatum", n) << periodeVeld("Einddatum", n);
    return velden;
}

// Returns at the first changed field, so the order of the names does not matter.
bool periodenGewijzigd(const Record &r)
{
    for (const QString &veld : periodeVelden())
        if (r.gewijzigd(veld))
            return true;
    return false;
}

// Empties the periods beyond the last one in use and tells whether the
// dates follow each other.
bool periodenOpeenvolgend(Record &r)
{
    // Periods above the maximum are cleared first: Maximumperiode 12 clears periods 13 and 14, and
    // period 1 is never cleared. The record is changed even when the check below fails.
    const qint64 m = geheel(r, QStringLiteral("Maximumperiode"));
    for (int n = 14; n >= 2; --n) {
        if (m < n) {
            r.zetWaarde(periodeVeld("Begindatum", n), QVariant());
            r.zetWaarde(periodeVeld("Einddatum", n), QVariant());
        }
    }
    auto begin = [&r](int n) { return datum(r, periodeVeld("Begindatum", n)); };
    auto eind = [&r](int n) { return datum(r, periodeVeld("Einddatum", n)); };
    bool goed = true;
    // The checks run from period 66 down to 61 and then forward from 1; each && skips the
    // remaining comparisons once one has failed.
    for (int n : {66, 65, 64, 63})
        goed = goed && eind(n) >= begin(n);
    goed = goed && begin(63) <= eind(62);
    goed = goed && eind(62) >= begin(62);
    goed = goed && begin(62) <= eind(61);
    goed = goed && eind(61) >= begin(61);
    // Period 61 must begin no later than the end of the last period in use, and this comparison is
    // made only when Maximumperiode lies in 1 to 14.
    if (m >= 1 && m <= 14)
        goed = goed && begin(61) <= eind(static_cast<int>(m));
    goed = goed && eind(1) >= begin(1);
    // Each period from 2 up to the maximum, capped at 14, must begin no earlier than the previous
    // one ends and must not end before it begins.
    for (int k = 2; k <= std::min<qint64>(m, 14); ++k)
        goed = goed && begin(k) >= eind(k - 1) && eind(k) >= begin(k);
    return goed;
}

QString ctrVoorPost(Record &r, Omgeving &)
{
    QString m;
    // The period part only runs when this edit touched the periods: a post of
    // the e-mail settings leaves the companion program's dates alone.
    if (periodenGewijzigd(r) && !periodenOpeenvolgend(r))
        m += QStringLiteral("Datums zijn niet opeenvolgend; ");
    // Zero amounts pass; only negative amounts add the message.
    if (bedrag(r, QStringLiteral("AfboekingsbedragDebiteuren")) < Money()
        || bedrag(r, QStringLiteral("AfboekingsbedragCrediteuren")) < Money())
        m += QStringLiteral("Afboekingsbedrag moet groter dan nul zijn; ");
    // Administratienummer 0 passes; only a negative value is refused.
    if (geheel(r, QStringLiteral("Administratienummer")) < 0)
        m += QStringLiteral("Kliëntnummer moet groter dan nul zijn; ");
    if (bedrag(r, QStringLiteral("AanmaningAdministratiekosten")) < Money())
        m += QStringLiteral("Administratiekosten moet groter dan nul zijn; ");
    return m;
}

} // namespace

QString debiteurNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels)
{
    // The parts are trimmed and empty ones skipped, so naam " ABC ", voorletters "D." and
    // voorvoegsels "" give "ABC D." with no double or trailing blank.
    QString resultaat = naam.trimmed();
    for (const QString &deel : {voorletters.trimmed(), voorvoegsels.trimmed()})
        if (!deel.isEmpty())
            resultaat += QLatin1Char(' ') + deel;
    return resultaat.left(50);
}

qint64 voorgesteldNummer(std::optional<qint64> hoogste)
{
    // 999999 is the highest number proposed against; both it and an empty table give 0 instead of
    // a proposal.
    if (!hoogste || *hoogste == 999999)
        return 0;
    return *hoogste + 1;
}

Regelset standJetRegels()
{
    Regelset s;
    const QString grb = QStringLiteral("Grootboekrekeningen");
    // Hooks left out of an initializer keep the defaults of the table's rule struct; only
    // Grootboekrekeningen and Debiteuren set herpositieVeld, and only Debiteuren has a
    // calculated-field hook.
    s[grb] = {.nieuwRecord = grbNieuw, .voorPost = grbVoorPost, .voorVerwijderen = grbVoorVerwijderen,
              .herpositieVeld = QStringLiteral("Nummer")};
    s[QStringLiteral("Debiteuren")] = {.nieuwRecord = debNieuw, .voorPost = debVoorPost,
                                       .voorVerwijderen = debVoorVerwijderen, .berekend = debBerekend,
                                       .herpositieVeld = QStringLiteral("Nummer")};
    s[QStringLiteral("Crediteuren")] = {.nieuwRecord = creNieuw, .voorPost = creVoorPost,
                                        .voorVerwijderen = creVoorVerwijderen};
    s[QStringLiteral("Dagboeken")] = {.voorPost = dagVoorPost, .voorVerwijderen = dagVoorVerwijderen};
    s[QStringLiteral("Subtotalen")] = {.voorPost = subVoorPost};
    s[QStringLiteral("Budgetten")] = {
        .voorPost = budVoorPost,
        .voorVerwijderen = inGebruikBij({{grb, QStringLiteral("BudgetKode")},
                                         {QStringLiteral("Kostenplaatsen"), QStringLiteral("BudgetKode")}})};
    s[QStringLiteral("Kostensoorten")] = {.voorPost = kstSVoorPost,
                                          .voorVerwijderen = inGebruikBij({{grb, QStringLiteral("Kostensoort")}})};
    s[QStringLiteral("Kostenplaatsen")] = {.voorPost = kstPVoorPost, .voorVerwijderen = kstPVoorVerwijderen};
    s[QStringLiteral("Resultaatgroepen")] = {
        .voorPost = nummerVoorPost, .voorVerwijderen = inGebruikBij({{grb, QStringLiteral("Resultaatgroep")}})};
    s[QStringLiteral("AfschrijvingGroepen")] = {.voorPost = afsGVoorPost, .voorVerwijderen = afsGVoorVerwijderen};
    s[QStringLiteral("AfschrijvingControle")] = {.voorPost = afsCVoorPost};
    s[QStringLiteral("Controlebestand")] = {.voorPost = ctrVoorPost};
    // Tables with only the text guard.
    for (const char *tabel : {"DebiteurenFacturen", "DebiteurenMutaties", "CrediteurenFacturen",
                              "CrediteurenMutaties", "Grootboekmutatie", "AfschrijvingItems", "BTWtotalen",
                              "IntegratieSalarissen", "ResultaatControle", "ResultaatGrootboek"})
        s[QLatin1String(tabel)] = {};
    // Journaal, Logboek, Overzicht and ClieOp carry no guard.
    for (const char *tabel : {"Journaal", "Logboek", "Overzicht", "ClieOp"}) {
        // Setting tekstbewaking to false is the only difference from the tables in the loop above.
        s[QLatin1String(tabel)] = {.tekstbewaking = false};
    }
    return s;
}

} // namespace orv::regels
