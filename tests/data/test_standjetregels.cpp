/*
 * Checks the rule set from standJetRegels against a FakeOmgeving that holds a small
 * administration, so no database is needed. Each table's TabelRegels offers voorPost,
 * voorVerwijderen, nieuwRecord and berekend, plus the tekstbewaking and herpositieVeld settings.
 * voorPost returns every message of a refused record joined in a fixed order and an empty string
 * when it accepts. voorVerwijderen returns one message or an empty string. The fake also records
 * duplicate probes, cursor positions and which tables have a second cursor open, so the tests can
 * check how the rules search.
 */
#include <QTest>

#include "RegelFake.h"
#include "data/StandJetRegels.h"

using namespace orv::regels;
using orv::regels::test::FakeOmgeving;
using orv::regels::test::FakeRecord;

namespace {

// The tests need this IBAN to pass; the same digits ending in 1 instead of 0 must be rejected.
const QString GoedeIban = QStringLiteral("NL91ABNA0417164300");
// Passes the eleven-proof in every row that uses it; FouteRekening differs only in the last digit
// and must fail it.
const double GoedeRekening = 123456789.0;
const double FouteRekening = 123456788.0;

// The shared fixture. Ledger accounts 1000 to 8000 are the targets of existence checks. The
// control record makes ledger 901 and journals 7 and 8 undeletable. Journal 1 uses 1100 and 1200,
// cost centre 5 uses 1400 and budget 9, and a mutation uses 1500 and cost centre 6. A depreciation
// item uses group 3, and debtor 20 names 12 as its invoice debtor. The invoices, orders and
// packing slips give debtors 30, 32, 33, 35 and 36 documents that are not final, while 34 only has
// ones that count as final.
FakeOmgeving administratie()
{
    FakeOmgeving o;
    for (int nr : {1000, 1100, 1200, 1400, 1500, 8000})
        o.voegToe("Grootboekrekeningen", {{"Nummer", nr}});
    o.voegToe("Kostensoorten", {{"Nummer", 3}});
    o.voegToe("Budgetten", {{"Nummer", 2}});
    o.voegToe("Resultaatgroepen", {{"Nummer", 4}});
    o.voegToe("Controlebestand", {{"GrootboekKapitaal", 900}, {"BTWGrootboek4BBC", 901},
                                  {"VasteJnpDagboek", 7}, {"DagboekSalarissen", 8}});
    o.voegToe("Dagboeken", {{"Nummer", 1}, {"GrootboekTegen", 1100}, {"GrootboekOnbekend", 1200}});
    o.voegToe("Kostenplaatsen", {{"Nummer", 5}, {"GrootboekVerdeling", 1400}, {"BudgetKode", 9}});
    o.voegToe("Grootboekmutatie", {{"Grootboekrekening", 1500}, {"Kostenplaats", 6}});
    o.voegToe("AfschrijvingItems", {{"Afschrijvingsgroep", 3}});
    o.voegToe("Debiteuren", {{"Nummer", 12}});
    o.voegToe("Debiteuren", {{"Nummer", 20}, {"Factuurdebiteur", 12}});
    o.voegToe("Debiteuren", {{"Nummer", 37}, {"Factuurdebiteur", 37}});
    o.voegToe("FactuurFacturen", {{"Debiteurennummer", 30}, {"KodeVerwerking", 1}});
    o.voegToe("FactuurFacturen", {{"Debiteurennummer", 31}, {"KodeVerwerking", 2}});
    o.voegToe("FactuurFacturen", {{"Debiteurennummer", 31}, {"Factuurdebiteur", 32}, {"KodeVerwerking", 0}});
    o.voegToe("FactuurFacturen", {{"Debiteurennummer", 36}});
    o.voegToe("FactuurOrders", {{"Debiteurennummer", 33}, {"KodeVerwerking", 9}});
    o.voegToe("FactuurOrders", {{"Debiteurennummer", 34}, {"KodeVerwerking", 10}});
    o.voegToe("FactuurPakbonnen", {{"Debiteurennummer", 35}, {"KodeVerwerking", 0}});
    o.voegToe("FactuurPakbonnen", {{"Debiteurennummer", 34}, {"KodeVerwerking", 1}});
    // With a second cursor open on these tables, the Factuurdebiteur check runs and new debtors
    // and creditors get a proposed number.
    o.tweedeCursorOpen << "Debiteuren" << "Crediteuren";
    return o;
}

// Builds budget number 1 with its Percentage fields numbered 1, 2, … in the given order;
// budget({50, 50}) gives two fields of 50.
QVariantHash budget(std::initializer_list<double> percentages)
{
    QVariantHash r{{"Nummer", 1}};
    int i = 1;
    for (double p : percentages)
        r.insert(veldNr("Percentage", i++), p);
    return r;
}

} // namespace

class TestStandJetRegels : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the table, whether the record is new, its fields and the exact joined message
    // expected, so both the set of failures and their order are checked.
    void voorPost_data()
    {
        test::postKolommen();

        QTest::newRow("grb new free number") << "Grootboekrekeningen" << true << QVariantHash{{"Nummer", 2000}} << "";
        // The duplicate probe runs only for a new record: the edit of 1000 in the next row is
        // accepted.
        QTest::newRow("grb every check fails")
            << "Grootboekrekeningen" << true
            << QVariantHash{{"Nummer", 1000}, {"Vervallen", true}, {"Credit14", 0.01}, {"Kostensoort", 7},
                            {"BudgetKode", 8}, {"Resultaatgroep", 9}}
            << "Record reeds aanwezig; Record mag niet vervallen; Kostensoort niet aanwezig; "
               "Budgetkode niet aanwezig; Resultaatgroep niet aanwezig; ";
        QTest::newRow("grb edit of existing number") << "Grootboekrekeningen" << false
                                                     << QVariantHash{{"Nummer", 1000}} << "";
        // Saldo62 and Beginbalans do not stop a ledger account from lapsing, while Saldo61 or
        // Credit14 do.
        QTest::newRow("grb vervallen with only Saldo62 and Beginbalans")
            << "Grootboekrekeningen" << false
            << QVariantHash{{"Nummer", 1000}, {"Vervallen", true}, {"Saldo62", 5.0}, {"Beginbalans", 3.0}} << "";
        QTest::newRow("grb vervallen with Saldo61") << "Grootboekrekeningen" << false
            << QVariantHash{{"Nummer", 1000}, {"Vervallen", true}, {"Saldo61", -1.0}} << "Record mag niet vervallen; ";
        // All three references exist, so only the zero number is reported.
        QTest::newRow("grb number 0, references present")
            << "Grootboekrekeningen" << true
            << QVariantHash{{"Nummer", 0}, {"Kostensoort", 3}, {"BudgetKode", 2}, {"Resultaatgroep", 4}}
            << "Nummer mag niet 0 zijn; ";

        QTest::newRow("deb existing number, 11-test, IBAN")
            << "Debiteuren" << true
            << QVariantHash{{"Nummer", 12}, {"Bankrekening", FouteRekening}, {"IBAN", "NL91ABNA0417164301"}}
            << "Record reeds aanwezig; Bankrekening voldoet niet aan elfproef; IBAN is ongeldig; ";
        // Shows the order of the debtor checks. A nonzero TotaalKortingHuidig blocks lapsing, the
        // IBAN is too short, the BIC has lower case inside, 77 is no debtor and 50.01 exceeds the
        // discount limit.
        QTest::newRow("deb every check fails")
            << "Debiteuren" << true
            << QVariantHash{{"Nummer", 0}, {"Vervallen", true}, {"TotaalKortingHuidig", 1.0},
                            {"Bankrekening", FouteRekening}, {"IBAN", "nl91abna04171643"}, {"BIC", "ABNAnl2A"},
                            {"Factuurdebiteur", 77}, {"FactuurkortingPercentage", 50.01}}
            << "Record mag niet vervallen; Nummer mag niet 0 zijn; Bankrekening voldoet niet aan elfproef; "
               "IBAN is ongeldig; BIC is ongeldig; Factuurdebiteur niet aanwezig; Factuurkorting niet juist; ";
        // A lower-case copy of the good IBAN is accepted, and a discount of exactly 50 is still
        // allowed.
        QTest::newRow("deb all valid")
            << "Debiteuren" << true
            << QVariantHash{{"Nummer", 40}, {"Bankrekening", GoedeRekening}, {"IBAN", GoedeIban.toLower()},
                            {"BIC", "ABNANL2A"}, {"Factuurdebiteur", 12}, {"FactuurkortingPercentage", 50.0}}
            << "";
        QTest::newRow("deb small account untested, empty IBAN/BIC")
            << "Debiteuren" << false << QVariantHash{{"Nummer", 12}, {"Bankrekening", 100000000.0}, {"IBAN", ""}}
            << "";
        QTest::newRow("deb negative discount") << "Debiteuren" << false
            << QVariantHash{{"Nummer", 12}, {"FactuurkortingPercentage", -0.01}} << "Factuurkorting niet juist; ";
        // The discount range 0..50 is kept with no margin at this scale: 50.00001 and -0.00001 are
        // both refused.
        QTest::newRow("deb discount a hair above 50") << "Debiteuren" << false
            << QVariantHash{{"Nummer", 12}, {"FactuurkortingPercentage", 50.00001}} << "Factuurkorting niet juist; ";
        QTest::newRow("deb discount a hair below 0") << "Debiteuren" << false
            << QVariantHash{{"Nummer", 12}, {"FactuurkortingPercentage", -0.00001}} << "Factuurkorting niet juist; ";

        // A lapsed creditor with only a TotaalKortingHuidig amount is accepted, unlike a debtor
        // with the same field.
        QTest::newRow("cre creditor totals only")
            << "Crediteuren" << true
            << QVariantHash{{"Nummer", 5}, {"Vervallen", true}, {"TotaalKortingHuidig", 9.0}} << "";
        // SaldoVorig of 0.0001 already blocks lapsing, and the number -1 draws the zero-number
        // message.
        QTest::newRow("cre every check fails")
            << "Crediteuren" << true
            << QVariantHash{{"Nummer", -1}, {"Vervallen", true}, {"SaldoVorig", 0.0001},
                            {"Bankrekening", FouteRekening}, {"IBAN", "XX"}, {"BIC", "ABNANL2AB"}}
            << "Record mag niet vervallen; Nummer mag niet 0 zijn; Bankrekening voldoet niet aan elfproef; "
               "IBAN is ongeldig; BIC is ongeldig; ";

        // 256 is over the journal limit while 255 in the next row is accepted; that row leaves
        // GrootboekOnbekend empty and is not refused for it.
        QTest::newRow("dag every check fails")
            << "Dagboeken" << false
            << QVariantHash{{"Nummer", 256}, {"GrootboekTegen", 99}, {"GrootboekOnbekend", 98},
                            {"Rekeningnummer", FouteRekening}}
            << "Nummer mag niet groter dan 255 zijn; Tegenrekening niet aanwezig; "
               "Grootboekrekening onbekend niet aanwezig; Rekeningnummer voldoet niet aan elfproef; ";
        QTest::newRow("dag valid") << "Dagboeken" << false
            << QVariantHash{{"Nummer", 255}, {"GrootboekTegen", 1100}, {"Rekeningnummer", GoedeRekening}} << "";
        // An empty new journal record gets only the zero-number message.
        QTest::newRow("dag number 0") << "Dagboeken" << true << QVariantHash{} << "Nummer mag niet 0 zijn; ";

        // The mask must be six characters from the digits and upper-case X; lower-case x, five
        // characters or no mask at all each give the message, which ends in a space rather than ";
        // ".
        const QString maskerFout = "Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X) ";
        QTest::newRow("sub mask ok") << "Subtotalen" << false << QVariantHash{{"Masker", "80XXXX"}} << "";
        QTest::newRow("sub lower-case x") << "Subtotalen" << false << QVariantHash{{"Masker", "80xxxx"}} << maskerFout;
        QTest::newRow("sub too short") << "Subtotalen" << false << QVariantHash{{"Masker", "80XXX"}} << maskerFout;
        QTest::newRow("sub empty") << "Subtotalen" << false << QVariantHash{} << maskerFout;

        const QString honderd = "Totaal percentages moet gelijk zijn aan 100 ";
        QTest::newRow("bud 50 50") << "Budgetten" << false << budget({50, 50}) << "";
        QTest::newRow("bud 50 49") << "Budgetten" << false << budget({50, 49}) << honderd;
        // Nine parts of 10.1 plus 9.1 must count as exactly 100, which a plain double sum need not
        // give.
        QTest::newRow("bud nine times 10.1 and 9.1 in fixed point")
            << "Budgetten" << false << budget({10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 9.1}) << "";
        // 110 and -10 add up to 100 but are refused, so each part is checked on its own and not
        // only the total.
        QTest::newRow("bud part out of range") << "Budgetten" << false << budget({110, -10}) << honderd;
        // A correct total of 100 with number 0 isolates the zero-number message.
        QVariantHash budgetNul = budget({100});
        budgetNul.insert("Nummer", 0);
        QTest::newRow("bud number 0") << "Budgetten" << false << budgetNul << "Nummer mag niet 0 zijn; ";

        // Cost type numbers run from 1 to 20.
        QTest::newRow("kstS 20") << "Kostensoorten" << false << QVariantHash{{"Nummer", 20}} << "";
        QTest::newRow("kstS 21") << "Kostensoorten" << false << QVariantHash{{"Nummer", 21}}
                                 << "Nummer mag niet groter dan 20 zijn; ";
        QTest::newRow("kstS 0") << "Kostensoorten" << false << QVariantHash{{"Nummer", 0}} << "Nummer mag niet 0 zijn; ";

        // For cost centres a total of exactly 100 passes and 100.01 does not; a negative part is
        // refused even though the sum stays below 100, and the percentage message comes before the
        // zero-number one.
        const QString kleiner = "Totaal percentages moet kleiner zijn dan 100 ";
        QTest::newRow("kstP sum 100") << "Kostenplaatsen" << false
            << QVariantHash{{"Nummer", 1}, {"Percentage01", 60.0}, {"Percentage24", 40.0}} << "";
        QTest::newRow("kstP sum 100.01") << "Kostenplaatsen" << false
            << QVariantHash{{"Nummer", 1}, {"Percentage01", 60.0}, {"Percentage24", 40.01}} << kleiner;
        QTest::newRow("kstP negative part, number 0") << "Kostenplaatsen" << false
            << QVariantHash{{"Nummer", 0}, {"Percentage02", -1.0}} << kleiner + "Nummer mag niet 0 zijn; ";

        QTest::newRow("res 0") << "Resultaatgroepen" << false << QVariantHash{{"Nummer", 0}} << "Nummer mag niet 0 zijn; ";

        // An empty new group lacks all three ledger accounts and a number.
        QTest::newRow("afsG empty fields")
            << "AfschrijvingGroepen" << true << QVariantHash{}
            << "Niet alle grootboekrekeningen aanwezig; Nummer mag niet 0 zijn; ";
        QTest::newRow("afsG percentage over 100")
            << "AfschrijvingGroepen" << false
            << QVariantHash{{"Afschrijvingsgroep", 1}, {"GrootboekAfschrijving", 1000}, {"GrootboekKosten", 8000},
                            {"GrootboekBoekwaarde", 1100}, {"Methode", 4}, {"PercentageBedrag", 100.01}}
            << "Percentage moet kleiner zijn 100; ";
        // Method 5 takes an amount, so 2500 is not held to the percentage limit that refuses
        // 100.01 under method 4.
        QTest::newRow("afsG method 5 takes an amount")
            << "AfschrijvingGroepen" << false
            << QVariantHash{{"Afschrijvingsgroep", 1}, {"GrootboekAfschrijving", 1000}, {"GrootboekKosten", 8000},
                            {"GrootboekBoekwaarde", 1100}, {"Methode", 5}, {"PercentageBedrag", 2500.0}}
            << "";
        // Account 8001 does not exist, so one missing account is enough for the message, and -0.01
        // is refused as a percentage or amount.
        QTest::newRow("afsG negative, one account missing")
            << "AfschrijvingGroepen" << false
            << QVariantHash{{"Afschrijvingsgroep", 1}, {"GrootboekAfschrijving", 1000}, {"GrootboekKosten", 8001},
                            {"GrootboekBoekwaarde", 1100}, {"PercentageBedrag", -0.01}}
            << "Niet alle grootboekrekeningen aanwezig; Percentage/Bedrag moet groter dan 0 zijn; ";

        // Two bad masks (lower-case x, one character) give a single shared message.
        QTest::newRow("afsC masks and rounding")
            << "AfschrijvingControle" << false
            << QVariantHash{{"Masker01", "1234XX"}, {"Masker03", "12x456"}, {"Masker07", "1"}, {"Afronding", -0.01}}
            << "Maskers moeten 6 posities zijn en mogen alleen bestaan uit (0123456789X) "
               "Afronding moet groter dan nul zijn; ";
        // Empty masks and a rounding of 0 are accepted; only a negative rounding is refused.
        QTest::newRow("afsC empty masks") << "AfschrijvingControle" << false << QVariantHash{{"Afronding", 0.0}} << "";
        QTest::newRow("afsC rounding a hair below 0") << "AfschrijvingControle" << false
            << QVariantHash{{"Afronding", -0.00001}} << "Afronding moet groter dan nul zijn; ";
    }
    // Runs every voorPost row through the shared checker against a fresh fixture.
    void voorPost() { test::controleerPost(standJetRegels(), administratie()); }

    // voorPost first fills empty fields with defaults, such as false for Vervallen and true for
    // BTWBerekenen, and keeps a value that was already set, such as InGebruik.
    void voorPostVultLegeVelden()
    {
        FakeOmgeving o = administratie();
        const Regelset s = standJetRegels();
        FakeRecord cre({{"Nummer", 1}});
        s["Crediteuren"].voorPost(cre, o);
        QCOMPARE(cre.waarde("Vervallen"), QVariant(false));
        QCOMPARE(cre.waarde("BTWBerekenen"), QVariant(true));
        FakeRecord dag({{"Nummer", 1}, {"InGebruik", true}});
        s["Dagboeken"].voorPost(dag, o);
        QCOMPARE(dag.waarde("VreemdeValuta"), QVariant(false));
        QCOMPARE(dag.waarde("InGebruik"), QVariant(true));
        // Filled also when the post is refused.
        FakeRecord afs;
        // The depreciation group is refused, yet its empty fields have still been set to 0.
        QVERIFY(!s["AfschrijvingGroepen"].voorPost(afs, o).isEmpty());
        for (const char *veld : {"GrootboekAfschrijving", "GrootboekKosten", "GrootboekBoekwaarde", "Methode",
                                 "PercentageBedrag"})
            QCOMPARE(afs.waarde(veld), QVariant(0));
    }

    // Looking up Kostensoort 3 leaves the Kostensoorten cursor on record 3. An edit makes no
    // duplicate probe, and a new record makes exactly one probe on its number.
    void zoekenPositioneren()
    {
        FakeOmgeving o = administratie();
        FakeRecord r({{"Nummer", 1}, {"Kostensoort", 3}});
        standJetRegels()["Grootboekrekeningen"].voorPost(r, o);
        QCOMPARE(o.huidigeWaarde("Kostensoorten", "Nummer"), QVariant(3));
        QVERIFY(o.probes.isEmpty()); // no duplicate probe on an edit
        FakeRecord nieuw({{"Nummer", 2000}}, true);
        standJetRegels()["Grootboekrekeningen"].voorPost(nieuw, o);
        QCOMPARE(o.probes, QStringList{"Grootboekrekeningen.Nummer=2000"});
    }

    // Delete rules return a single message without "; ". Saldo62 and Beginbalans block deleting a
    // ledger account although they do not block lapsing, and the accounts used by the control
    // record, journal, cost centre and mutation cannot go.
    void voorVerwijderen_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QVariantHash>("record");
        QTest::addColumn<QString>("melding");
        const QString nee = "Record mag niet verwijderd worden";
        const QString gebruikt = "Dit record wordt nog gebruikt in andere bestanden";

        QTest::newRow("grb free") << "Grootboekrekeningen" << QVariantHash{{"Nummer", 2000}, {"Vervallen", true}} << "";
        QTest::newRow("grb not vervallen") << "Grootboekrekeningen" << QVariantHash{{"Nummer", 2000}} << nee;
        QTest::newRow("grb Saldo62") << "Grootboekrekeningen"
            << QVariantHash{{"Nummer", 2000}, {"Vervallen", true}, {"Saldo62", 1.0}} << nee;
        QTest::newRow("grb Beginbalans") << "Grootboekrekeningen"
            << QVariantHash{{"Nummer", 2000}, {"Vervallen", true}, {"Beginbalans", 1.0}} << nee;
        QTest::newRow("grb control record account") << "Grootboekrekeningen"
            << QVariantHash{{"Nummer", 901}, {"Vervallen", true}} << nee;
        for (int nr : {1100, 1200, 1400, 1500})
            QTest::addRow("grb used %d", nr) << "Grootboekrekeningen"
                                             << QVariantHash{{"Nummer", nr}, {"Vervallen", true}} << nee;

        // Debtor 34 has only an order with code 10 and a packing slip with code 1, and neither
        // blocks the delete.
        QTest::newRow("deb free") << "Debiteuren" << QVariantHash{{"Nummer", 34}, {"Vervallen", true}} << "";
        QTest::newRow("deb not vervallen") << "Debiteuren" << QVariantHash{{"Nummer", 40}} << nee;
        QTest::newRow("deb TotaalKortingHuidig") << "Debiteuren"
            << QVariantHash{{"Nummer", 40}, {"Vervallen", true}, {"TotaalKortingHuidig", 0.01}} << nee;
        const QString open = "Debiteur heeft nog documenten die niet definitief zijn";
        // An invoice with code 1 still counts as open, as does one without a code or one where the
        // debtor is only the invoice debtor of a concept.
        QTest::newRow("deb printed invoice") << "Debiteuren" << QVariantHash{{"Nummer", 30}, {"Vervallen", true}} << open;
        QTest::newRow("deb invoice debtor of a concept") << "Debiteuren"
            << QVariantHash{{"Nummer", 32}, {"Vervallen", true}} << open;
        QTest::newRow("deb invoice without status") << "Debiteuren"
            << QVariantHash{{"Nummer", 36}, {"Vervallen", true}} << open;
        QTest::newRow("deb open order") << "Debiteuren" << QVariantHash{{"Nummer", 33}, {"Vervallen", true}} << open;
        QTest::newRow("deb open packing slip") << "Debiteuren"
            << QVariantHash{{"Nummer", 35}, {"Vervallen", true}} << open;
        // Debtor 12 is the invoice debtor of debtor 20; debtor 37 naming itself does not count.
        QTest::newRow("deb invoice debtor of another debtor") << "Debiteuren"
            << QVariantHash{{"Nummer", 12}, {"Vervallen", true}}
            << "Debiteur is factuurdebiteur van een andere debiteur";
        QTest::newRow("deb own invoice debtor") << "Debiteuren"
            << QVariantHash{{"Nummer", 37}, {"Vervallen", true}, {"Factuurdebiteur", 37}} << "";

        QTest::newRow("cre free") << "Crediteuren" << QVariantHash{{"Nummer", 1}, {"Vervallen", true}} << "";
        QTest::newRow("cre amounts") << "Crediteuren"
            << QVariantHash{{"Nummer", 1}, {"Vervallen", true}, {"TotaalAfgeboektHuidig", 2.0}} << nee;
        QTest::newRow("cre not vervallen") << "Crediteuren" << QVariantHash{{"Nummer", 1}} << nee;

        QTest::newRow("dag free") << "Dagboeken" << QVariantHash{{"Nummer", 1}} << "";
        // Journals 7 and 8 are the fixed and salary journals of the control record.
        QTest::newRow("dag fixed journal") << "Dagboeken" << QVariantHash{{"Nummer", 7}} << nee;
        QTest::newRow("dag salaries") << "Dagboeken" << QVariantHash{{"Nummer", 8}} << nee;

        // Budget 9 is named by cost centre 5. Budget 2 is not named in this fixture and may go,
        // while verwijzingenBijVerwijderenTellen adds a ledger that names it.
        QTest::newRow("bud used by cost centre") << "Budgetten" << QVariantHash{{"Nummer", 9}} << gebruikt;
        QTest::newRow("bud free") << "Budgetten" << QVariantHash{{"Nummer", 2}} << "";
        QTest::newRow("kstP free") << "Kostenplaatsen" << QVariantHash{{"Nummer", 5}, {"Vervallen", true}} << "";
        // Cost centre 6 appears in a mutation, so it counts as posted.
        QTest::newRow("kstP posted") << "Kostenplaatsen" << QVariantHash{{"Nummer", 6}, {"Vervallen", true}} << nee;
        QTest::newRow("kstP amounts") << "Kostenplaatsen"
            << QVariantHash{{"Nummer", 5}, {"Vervallen", true}, {"Credit07", 1.0}} << nee;
        // Depreciation group 3 is used by an item.
        QTest::newRow("afsG used") << "AfschrijvingGroepen" << QVariantHash{{"Afschrijvingsgroep", 3}} << gebruikt;
        QTest::newRow("afsG free") << "AfschrijvingGroepen" << QVariantHash{{"Afschrijvingsgroep", 4}} << "";
    }
    void voorVerwijderen()
    {
        QFETCH(QString, tabel);
        QFETCH(QVariantHash, record);
        QFETCH(QString, melding);
        FakeOmgeving o = administratie();
        FakeRecord r(record);
        const TabelRegels regels = standJetRegels().value(tabel);
        // Fails the test when the table has no delete rule, instead of calling an empty rule;
        // value() gives an empty TabelRegels for an unknown table.
        QVERIFY(regels.voorVerwijderen);
        QCOMPARE(regels.voorVerwijderen(r, o), melding);
    }

    // With an empty control record the empty fields read as 0, so ledger 0 and journal 0 match
    // them and are refused. Setting every control ledger to 900 and the journals to 7 and 8 frees
    // number 0, and the loops list every control field that is checked.
    void legeVasteVeldenTellenAlsNul_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QVariantHash>("record");
        QTest::addColumn<QVariantHash>("controle");
        QTest::addColumn<QString>("melding");
        const QString nee = "Record mag niet verwijderd worden";
        const QVariantHash leeg;
        QVariantHash alleGevuld{{"VasteJnpDagboek", 7}, {"DagboekSalarissen", 8}};
        for (const char *veld : {"GrootboekVerschillen", "GrootboekKapitaal", "GrootboekDebiteur",
                                 "GrootboekDebiteurAfboeking", "GrootboekCrediteur", "GrootboekCrediteurAfboeking"})
            alleGevuld.insert(veld, 900);
        for (int i = 1; i <= 10; ++i)
            alleGevuld.insert(veldNr("GrootboekBTW", i), 900);
        for (const char *s : {"AWD", "AWC", "ABD", "ABC", "BWD", "BWC", "BBD", "BBC"})
            alleGevuld.insert(QStringLiteral("BTWGrootboek4") + s, 900);
        const QVariantHash grb0{{"Nummer", 0}, {"Vervallen", true}};
        QTest::newRow("grb 0, empty control account") << "Grootboekrekeningen" << grb0 << leeg << nee;
        QTest::newRow("grb 0, every control account set") << "Grootboekrekeningen" << grb0 << alleGevuld << "";
        QTest::newRow("dag 0, empty fixed journal") << "Dagboeken" << QVariantHash{{"Nummer", 0}} << leeg << nee;
        QTest::newRow("dag 0, fixed journals set") << "Dagboeken" << QVariantHash{{"Nummer", 0}} << alleGevuld << "";
    }
    void legeVasteVeldenTellenAlsNul()
    {
        // An empty number of the control record reads as 0.
        QFETCH(QString, tabel);
        QFETCH(QVariantHash, record);
        QFETCH(QVariantHash, controle);
        QFETCH(QString, melding);
        // Holds only the control record, so no other reference can block the delete.
        FakeOmgeving o;
        o.voegToe("Controlebestand", controle);
        FakeRecord r(record);
        QCOMPARE(standJetRegels()[tabel].voorVerwijderen(r, o), melding);
    }

    void verwijzingenBijVerwijderenTellen()
    {
        // A cost type, budget or result group is in use when a ledger account names it.
        FakeOmgeving o = administratie();
        // Ledger 3000 names cost type 3, budget 2 and result group 4, so budget 2, free in the
        // data rows, is now in use.
        o.voegToe("Grootboekrekeningen", {{"Nummer", 3000}, {"Kostensoort", 3}, {"BudgetKode", 2},
                                          {"Resultaatgroep", 4}});
        const Regelset s = standJetRegels();
        const QString gebruikt = "Dit record wordt nog gebruikt in andere bestanden";
        FakeRecord kst({{"Nummer", 3}}), bud({{"Nummer", 2}}), res({{"Nummer", 4}}), vrij({{"Nummer", 5}});
        QCOMPARE(s["Kostensoorten"].voorVerwijderen(kst, o), gebruikt);
        QCOMPARE(s["Budgetten"].voorVerwijderen(bud, o), gebruikt);
        QCOMPARE(s["Resultaatgroepen"].voorVerwijderen(res, o), gebruikt);
        QCOMPARE(s["Resultaatgroepen"].voorVerwijderen(vrij, o), QString());
    }

    // A ledger account gets three false flags and no number. A debtor gets 38, the next after the
    // highest 37. A creditor gets 1 because the fixture has no creditors.
    void nieuwRecord()
    {
        FakeOmgeving o = administratie();
        const Regelset s = standJetRegels();
        FakeRecord grb({}, true);
        s["Grootboekrekeningen"].nieuwRecord(grb, o);
        QCOMPARE(grb.velden(), (QVariantHash{{"Vervallen", false}, {"BTWAutomatisch", false}, {"Verdichten", false}}));
        FakeRecord deb({}, true);
        s["Debiteuren"].nieuwRecord(deb, o);
        QCOMPARE(deb.velden(), (QVariantHash{{"Nummer", 38}, {"Vervallen", false}, {"BTWBerekenen", true},
                                              {"UitgesteldFactureren", false}, {"Betalingstermijn", 0},
                                              {"Betaalkode", 0}, {"Factuurcode", 0}}));
        FakeRecord cre({}, true);
        s["Crediteuren"].nieuwRecord(cre, o);
        QCOMPARE(cre.velden(), (QVariantHash{{"Nummer", 1}}));
    }

    // The proposal is the highest number plus one, 1 for an empty table, and 0 when it would pass
    // 999999 or the second cursor is closed.
    void nummerVoorstel_data()
    {
        QTest::addColumn<int>("hoogste"); // -1: second cursor closed
        QTest::addColumn<qint64>("voorstel");
        QTest::newRow("after 37") << 37 << qint64(38);
        QTest::newRow("empty table") << 0 << qint64(1);
        QTest::newRow("after 999998") << 999998 << qint64(999999);
        QTest::newRow("after 999999") << 999999 << qint64(0);
        QTest::newRow("cursor closed") << -1 << qint64(0);
    }
    void nummerVoorstel()
    {
        QFETCH(int, hoogste);
        QFETCH(qint64, voorstel);
        QCOMPARE(voorgesteldNummer(hoogste < 0 ? std::nullopt : std::optional<qint64>(hoogste)), voorstel);
        // A new debtor after 999999 gets the proposal 0, which its own post rule then refuses.
        if (hoogste == 999999) { // and the proposal of 0 cannot be posted
            FakeOmgeving o;
            o.tweedeCursorOpen << "Debiteuren";
            o.voegToe("Debiteuren", {{"Nummer", 999999}});
            FakeRecord r({}, true);
            standJetRegels()["Debiteuren"].nieuwRecord(r, o);
            QCOMPARE(standJetRegels()["Debiteuren"].voorPost(r, o), QString("Nummer mag niet 0 zijn; "));
        }
    }

    // With no second cursor open the Factuurdebiteur check is skipped, so 77 passes; the record is
    // not new, so 12 is not probed as a duplicate either.
    void factuurdebiteurAlleenMetOpenTweedeCursor()
    {
        FakeOmgeving o = administratie();
        o.tweedeCursorOpen.clear();
        FakeRecord r({{"Nummer", 12}, {"Factuurdebiteur", 77}});
        QCOMPARE(standJetRegels()["Debiteuren"].voorPost(r, o), QString());
    }

    // Each part is trimmed and blank parts are skipped. The rest is joined with single spaces and
    // cut to 50 characters, so 48 a's + " J." = 51 characters become 48 a's + " J".
    void calcNaam_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("voorletters");
        QTest::addColumn<QString>("voorvoegsels");
        QTest::addColumn<QString>("resultaat");
        QTest::newRow("trailing blanks") << "Jansen  " << "J." << "" << "Jansen J.";
        QTest::newRow("all parts") << " Berg " << " A.B. " << " van den " << "Berg A.B. van den";
        QTest::newRow("blank initials") << "Berg" << "   " << "van" << "Berg van";
        QTest::newRow("cut to 50") << QString(48, 'a') << "J." << "" << QString(48, 'a') + " J";
    }
    void calcNaam()
    {
        QFETCH(QString, naam);
        QFETCH(QString, voorletters);
        QFETCH(QString, voorvoegsels);
        QFETCH(QString, resultaat);
        FakeRecord r({{"Naam", naam}, {"Voorletters", voorletters}, {"Voorvoegsels", voorvoegsels}});
        standJetRegels()["Debiteuren"].berekend(r);
        QCOMPARE(r.waarde("calcNaam").toString(), resultaat);
    }

    // Text watching is on for debtors and mutations only, and after posting ledger accounts and
    // debtors are found again by Nummer, while creditors have no such field.
    void tekstbewaking()
    {
        const Regelset s = standJetRegels();
        QVERIFY(s["Debiteuren"].tekstbewaking);
        QVERIFY(s["Grootboekmutatie"].tekstbewaking);
        for (const char *tabel : {"Journaal", "Logboek", "Overzicht", "ClieOp"})
            QVERIFY2(!s[tabel].tekstbewaking, tabel);
        QCOMPARE(s["Grootboekrekeningen"].herpositieVeld, QString("Nummer"));
        QCOMPARE(s["Debiteuren"].herpositieVeld, QString("Nummer"));
        QCOMPARE(s["Crediteuren"].herpositieVeld, QString());
    }
};

QTEST_GUILESS_MAIN(TestStandJetRegels)
#include "test_standjetregels.moc"
