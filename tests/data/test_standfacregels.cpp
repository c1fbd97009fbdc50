/*
 * Tests the rule set from standFacRegels for the invoicing tables against an in-memory
 * FakeOmgeving and FakeRecord records. The voorPost cases are table-driven: each row names a
 * table, whether the record is new, its fields and the exact error text expected.
 * test::postKolommen declares the columns, and test::controleerPost runs every row against the
 * fixture built by administratie(). Further tests cover the probes and cursor positions left
 * behind by the checks, new-record defaults, and the calcGResultaat field with its gResultaat
 * helper at extreme values. They also cover the default control record and each table's
 * tekstbewaking and herpositieVeld settings.
 */
#include <QTest>

#include "RegelFake.h"
#include "data/RegelKoppeling.h"
#include "data/StandFacRegels.h"

using namespace orv::regels;
using orv::Money;
using orv::regels::test::FakeOmgeving;
using orv::regels::test::FakeRecord;

namespace {

// The cases below depend on exactly these rows. Accounts 8011 and 0 are absent, as is group 0, so
// those values must be reported missing. The quoted code O'Brien exists and O'Brie does not.
FakeOmgeving administratie()
{
    FakeOmgeving o;
    for (int nr : {8000, 8010, 8020})
        o.voegToe("Grootboekrekeningen", {{"Nummer", nr}});
    o.voegToe("FactuurOmzetgroepen", {{"Omzetgroep", 1}});
    o.voegToe("FactuurOmzetgroepen", {{"Omzetgroep", 2}});
    o.voegToe("FactuurArtikelen", {{"Artikelnummer", "O'Brien"}, {"Omzetgroep", 1}});
    o.voegToe("FactuurValutakode", {{"Valutakode", 255}});
    o.voegToe("FactuurPrijslijst", {{"Prijslijst", 3}});
    o.voegToe("Groepen", {{"Groep", 4}});
    o.voegToe("FactuurRoutes", {{"Route", 5}});
    return o;
}

// The four account numbers go into GrootboekOmzet1 to 4 in argument order, which is the order the
// missing-account messages follow.
QVariantHash omzetgroep(int nr, int r1, int r2, int r3, int r4)
{
    return {{"Omzetgroep", nr}, {"GrootboekOmzet1", r1}, {"GrootboekOmzet2", r2}, {"GrootboekOmzet3", r3},
            {"GrootboekOmzet4", r4}};
}

// QHash::insert(other) replaces values for keys already present, so each case differs from the
// valid 2026 default only in the keys it passes.
QVariantHash controle(QVariantHash wijziging)
{
    QVariantHash r = standaardControlebestand(2026);
    r.insert(wijziging);
    return r;
}

} // namespace

class TestStandFacRegels : public QObject {
    Q_OBJECT
private slots:
    void voorPost_data()
    {
        test::postKolommen();
        // Each message ends in "; " and the messages are concatenated. The duplicate message
        // always comes before the field checks.
        const QString dubbel = "Record reeds aanwezig; ";

        // The quote makes the duplicate lookup match the code literally. Group 0 is not in the
        // fixture, so both messages appear.
        QTest::newRow("art existing code with a quote, group 0 missing")
            << "FactuurArtikelen" << true << QVariantHash{{"Artikelnummer", "O'Brien"}, {"Omzetgroep", 0}}
            << dubbel + "Omzetgroep niet aanwezig; ";
        QTest::newRow("art empty group") << "FactuurArtikelen" << false
                                         << QVariantHash{{"Artikelnummer", "A1"}} << "Omzetgroep niet aanwezig; ";
        QTest::newRow("art new, group present") << "FactuurArtikelen" << true
            << QVariantHash{{"Artikelnummer", "O'Brie"}, {"Omzetgroep", 2}} << "";
        // An existing code raises no duplicate here because the record is not new. The duplicate
        // check only applies when the second column is true.
        QTest::newRow("art edit of existing code") << "FactuurArtikelen" << false
            << QVariantHash{{"Artikelnummer", "O'Brien"}, {"Omzetgroep", 1}} << "";

        QTest::newRow("val existing") << "FactuurValutakode" << true << QVariantHash{{"Valutakode", 255}} << dubbel;
        QTest::newRow("val new") << "FactuurValutakode" << true << QVariantHash{{"Valutakode", 254}} << "";
        QTest::newRow("prl existing") << "FactuurPrijslijst" << true << QVariantHash{{"Prijslijst", 3}} << dubbel;
        QTest::newRow("prl edit") << "FactuurPrijslijst" << false << QVariantHash{{"Prijslijst", 3}} << "";
        QTest::newRow("grp existing") << "Groepen" << true << QVariantHash{{"Groep", 4}} << dubbel;
        QTest::newRow("rou existing") << "FactuurRoutes" << true << QVariantHash{{"Route", 5}} << dubbel;
        QTest::newRow("rou new") << "FactuurRoutes" << true << QVariantHash{{"Route", 6}} << "";

        QTest::newRow("omz all accounts present") << "FactuurOmzetgroepen" << true
            << omzetgroep(3, 8000, 8010, 8020, 8000) << "";
        // 8011 and 0 are not fixture accounts. Accounts 1 and 3 exist, so only omzet 2 and 4 are
        // reported.
        QTest::newRow("omz accounts 2 and 4 missing") << "FactuurOmzetgroepen" << false
            << omzetgroep(1, 8000, 8011, 8020, 0)
            << "Grootboekrekening omzet 2 niet aanwezig; Grootboekrekening omzet 4 niet aanwezig; ";
        // A record without any account fields reports all four as missing, so an absent value is
        // treated like an unknown account.
        QTest::newRow("omz duplicate and all missing") << "FactuurOmzetgroepen" << true
            << QVariantHash{{"Omzetgroep", 2}}
            << dubbel + "Grootboekrekening omzet 1 niet aanwezig; Grootboekrekening omzet 2 niet aanwezig; "
                        "Grootboekrekening omzet 3 niet aanwezig; Grootboekrekening omzet 4 niet aanwezig; ";

        const QString fctr = "FactuurControlebestand";
        // The default record passes every control check.
        QTest::newRow("ctr default record") << fctr << true << controle({}) << "";
        // An end date equal to the begin date is accepted. Only an end date strictly before it, as
        // in the next row, fails.
        QTest::newRow("ctr end equals begin") << fctr << false
            << controle({{"Einddatum", QDate(2026, 1, 1)}}) << "";
        QTest::newRow("ctr end a day before begin") << fctr << false
            << controle({{"Einddatum", QDate(2025, 12, 31)}}) << "Begindatum ligt na einddatum; ";
        // Betalingstermijn3 and 5 yield a single Betalingstermijn message, and both Aantal fields
        // yield one Aantal message. Pakbonnummer -1 and NBIC "x" add no text to the expected
        // result.
        QTest::newRow("ctr every check fails") << fctr << false
            << controle({{"Einddatum", QDate(2025, 12, 31)}, {"Factuurnummer", -1}, {"Ordernummer", -1},
                         {"MinimumFactuurbedrag", -0.01}, {"Betalingstermijn3", -1}, {"Betalingstermijn5", -2},
                         {"Orderkosten", -1.0}, {"Vrachtkosten", -1.0}, {"AantalFacturen", -1},
                         {"AantalPakbonnen", -1}, {"NRekening", 123456788.0}, {"NIBAN", "NL91ABNA0417164301"},
                         {"GRekening", 987654321.0}, {"GIBAN", "NL91"}, {"Pakbonnummer", -1}, {"NBIC", "x"}})
            << "Begindatum ligt na einddatum; Factuurnummer niet correct; Ordernummer niet correct; "
               "Minimum-factuurbedrag moet groter of gelijk aan nul zijn; "
               "Betalingstermijn moet groter of gelijk aan nul zijn; "
               "Orderkosten moet groter of gelijk aan nul zijn; Vrachtkosten moet groter of gelijk aan nul zijn; "
               "Aantal moet groter of gelijk aan nul zijn; Eigen rekening voldoet niet aan elfproef; "
               "IBAN is ongeldig; G-rekening voldoet niet aan elfproef; IBAN G-rekening is ongeldig; ";
        // 123456789 passes the elfproef where 123456788 above fails. The lowercase GIBAN is
        // accepted as well.
        QTest::newRow("ctr valid bank data") << fctr << false
            << controle({{"NRekening", 123456789.0}, {"NIBAN", "NL91ABNA0417164300"}, {"GRekening", 99999.0},
                         {"GIBAN", "nl91abna0417164300"}})
            << "";
    }
    // Every row is checked with a fresh rule set and a fresh fixture.
    void voorPost() { test::controleerPost(standFacRegels(), administratie()); }

    void probeEnPositie()
    {
        // One environment is shared by all three voorPost calls, so probeWaarden.last() always
        // holds the probe from the latest call.
        FakeOmgeving o = administratie();
        FakeRecord art({{"Artikelnummer", "O'Brien"}, {"Omzetgroep", 2}}, true);
        standFacRegels()["FactuurArtikelen"].voorPost(art, o);
        // The code goes to the probe as it is: a bound value, no quoting.
        QCOMPARE(o.probes, QStringList{"FactuurArtikelen.Artikelnummer=O'Brien"});
        // The turnover group check leaves its cursor on the group.
        QCOMPARE(o.huidigeWaarde("FactuurOmzetgroepen", "Omzetgroep"), QVariant(2));
        // An empty code is probed as the empty text (''), never as the number 0;
        // a numeric key as its number.
        FakeRecord leeg({{"Omzetgroep", 2}}, true);
        standFacRegels()["FactuurArtikelen"].voorPost(leeg, o);
        // The type check tells the empty text apart from a numeric 0, which a plain string
        // comparison might not.
        QCOMPARE(o.probeWaarden.last().typeId(), int(QMetaType::QString));
        QCOMPARE(probeWaarde(o.probeWaarden.last()), QString("''"));
        FakeRecord route({{"Route", 6}}, true);
        standFacRegels()["FactuurRoutes"].voorPost(route, o);
        QCOMPARE(probeWaarde(o.probeWaarden.last()), QString("6"));
    }

    void nieuwRecord()
    {
        // nieuwRecord needs no fixture rows. Comparing the whole hash proves that no other fields
        // are filled in.
        FakeOmgeving o;
        const Regelset s = standFacRegels();
        FakeRecord art({}, true);
        s["FactuurArtikelen"].nieuwRecord(art, o);
        QCOMPARE(art.velden(), (QVariantHash{{"Korting", false}, {"Statistiek", true}, {"Routelijst", true},
                                              {"Variabel", "P"}, {"BTWKode", 0}, {"Maatberekening", false}}));
        FakeRecord val({}, true);
        s["FactuurValutakode"].nieuwRecord(val, o);
        QCOMPARE(val.velden(), (QVariantHash{{"Afrondingspositie", 2}}));
    }

    void gResultaat_data()
    {
        // The result only depends on kode: a nonzero result is expected only when kode is 1.
        QTest::addColumn<int>("kode");
        QTest::addColumn<double>("basis");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("resultaat");
        // 1234.56 × 30% = 370.368, which is cut to 370.36 rather than rounded up to 370.37.
        QTest::newRow("cut, not rounded") << 1 << 1234.56 << 30.0 << 370.36;
        // -370.368 is cut towards zero to -370.36, not down to -370.37.
        QTest::newRow("negative cut towards zero") << 1 << -1234.56 << 30.0 << -370.36;
        // 0.0333 × 100% keeps four decimals, 0.0333, and the result is cut to 0.03.
        QTest::newRow("four decimals") << 1 << 0.0333 << 100.0 << 0.03;
        QTest::newRow("other code") << 0 << 1234.56 << 30.0 << 0.0;
        QTest::newRow("code 2") << 2 << 1234.56 << 30.0 << 0.0;
    }
    void gResultaat()
    {
        QFETCH(int, kode);
        QFETCH(double, basis);
        QFETCH(double, percentage);
        QFETCH(double, resultaat);
        FakeRecord r({{"Factuurkode", kode}, {"GBasisbedrag", basis}, {"GPercentage", percentage}});
        // berekend fills the computed field calcGResultaat into the record from Factuurkode,
        // GBasisbedrag and GPercentage.
        standFacRegels()["FactuurFacturen"].berekend(r);
        QCOMPARE(r.waarde("calcGResultaat").toDouble(), resultaat);
    }

    // A product far beyond any amount keeps its sign instead of wrapping.
    void gResultaatBuitenBereik()
    {
        const Money basis = Money::fromUnits(1'000'000'000'000);
        const Money percentage = Money::fromUnits(50'000'000'000);
        // With kode 1 the result must exceed the base itself and stay positive. A wrapped product
        // would fail this.
        QVERIFY(orv::regels::gResultaat(1, basis, percentage) > Money::fromUnits(1'000'000'000'000));
        QVERIFY(orv::regels::gResultaat(1, -basis, percentage) < -Money::fromUnits(1'000'000'000'000));
        // Negating the percentage must negate the result exactly, so large values are handled
        // symmetrically around zero.
        QCOMPARE(orv::regels::gResultaat(1, basis, -percentage), -orv::regels::gResultaat(1, basis, percentage));
    }

    void standaardRecord()
    {
        // The year argument sets Begindatum to 1 January and Einddatum to 31 December of that
        // year.
        const QVariantHash r = standaardControlebestand(2026);
        QCOMPARE(r.value("Begindatum"), QVariant(QDate(2026, 1, 1)));
        QCOMPARE(r.value("Einddatum"), QVariant(QDate(2026, 12, 31)));
        QCOMPARE(r.value("ArtikelenInclusiefBTW"), QVariant(false));
        for (const char *veld : {"Factuurnummer", "Ordernummer", "Betalingstermijn0", "Betalingstermijn5",
                                 "GrootboekVrachtkosten", "AantalFacturen", "VrachtkostenBTWKode"})
            QCOMPARE(r.value(veld), QVariant(0));
        // Pakbonnummer is not part of the default. The size check pins the record at 22 fields, so
        // an added or removed default fails here.
        QVERIFY(!r.contains("Pakbonnummer"));
        QCOMPARE(r.size(), 22);
    }

    void tekstbewaking()
    {
        const Regelset s = standFacRegels();
        QVERIFY(!s["FactuurPakbonnen"].tekstbewaking);
        QVERIFY(!s["FactuurPakbonregels"].tekstbewaking);
        // FactuurPakbonnen and FactuurPakbonregels have tekstbewaking off, while
        // FactuurControlebestand and FactuurPrijslijstArtikelen have it on.
        QVERIFY(s["FactuurControlebestand"].tekstbewaking);
        QVERIFY(s["FactuurPrijslijstArtikelen"].tekstbewaking);
        // The rule set has exactly 14 tables. The six listed next are the tables whose duplicate
        // check appears in the voorPost rows.
        QCOMPARE(s.size(), 14);
        for (const char *tabel : {"FactuurArtikelen", "FactuurValutakode", "FactuurOmzetgroepen",
                                  "FactuurPrijslijst", "Groepen", "FactuurRoutes"})
            QVERIFY2(!s[tabel].herpositieVeld.isEmpty(), tabel);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication rather than a GUI application and runs every
// private slot as a test.
QTEST_GUILESS_MAIN(TestStandFacRegels)
#include "test_standfacregels.moc"
