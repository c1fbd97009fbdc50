// The price list update on a real administration: the standard prices and
// the price lists in order (later lists read the updated standard prices),
// empty prices left empty and counted while prices of 0 are recomputed,
// the combinations of adding and overwriting, the article range, price
// lists that are missing or whose currency is; its log line; the whole run
// undone by a failure at any write; and a second workstation that holds the
// write lock.

#include <QTest>

#include "admin/PrijslijstBijwerken.h"
#include "tests/admin/LangeRunFixture.h"

using namespace orv;
using orv::testhulp::RunAdministratie;

Q_DECLARE_METATYPE(orv::PrijslijstKeuze)

namespace {

// Prices of the articles, as users have them: A1 and B2 with some prices
// and the others empty, M1 with every price empty, Tekst with every price
// 0. Price lists 1 (euro, rate 1), 2 (rate 2), 4 (a currency that is
// missing) and 5 (rate 0) with a row each on 1 and 2, only some of its
// prices filled in.
void vulPrijzen(RunAdministratie &a)
{
    using testhulp::rij;
    AdministratieMaker::schrijfRijen(
        a.db, {rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"Koers", 1.0}}),
               rij("FactuurValutakode", {{"Valutakode", 2}, {"Omschrijving", "Pond"}, {"Koers", 2.0}}),
               rij("FactuurValutakode", {{"Valutakode", 3}, {"Omschrijving", "Nul"}, {"Koers", 0.0}}),
               rij("FactuurPrijslijst", {{"Prijslijst", 1}, {"Omschrijving", "Euro"}, {"Valutakode", 0}}),
               rij("FactuurPrijslijst", {{"Prijslijst", 2}, {"Omschrijving", "Pond"}, {"Valutakode", 2}}),
               rij("FactuurPrijslijst", {{"Prijslijst", 4}, {"Omschrijving", "Weg"}, {"Valutakode", 9}}),
               rij("FactuurPrijslijst", {{"Prijslijst", 5}, {"Omschrijving", "Nul"}, {"Valutakode", 3}}),
               rij("FactuurPrijslijstArtikelen", {{"Prijslijst", 1}, {"Artikelnummer", "A1"}, {"Prijs", 20.0},
                                                  {"StaffelPrijs1", 19.0}, {"FactuurOmschrijving1", "Eigen tekst"}}),
               rij("FactuurPrijslijstArtikelen", {{"Prijslijst", 2}, {"Artikelnummer", "B2"}, {"Prijs", 7.0}})});
    a.db.execute("UPDATE FactuurArtikelen SET Prijs0=10, Prijs1=9, StaffelPrijs1=8 WHERE Artikelnummer='A1'");
    a.db.execute("UPDATE FactuurArtikelen SET Prijs0=12.345 WHERE Artikelnummer='B2'");
    a.db.execute("UPDATE FactuurArtikelen SET Prijs0=0, Prijs1=0, Prijs2=0, Prijs3=0, Prijs4=0, Prijs5=0, "
                 "StaffelPrijs1=0, StaffelPrijs2=0, StaffelPrijs3=0, StaffelPrijs4=0, StaffelPrijs5=0 "
                 "WHERE Artikelnummer='Tekst'");
}

PrijslijstKeuze keuze(int van, int tm, bool overschrijven, bool toevoegen)
{
    PrijslijstKeuze k;
    k.prijslijstVan = van;
    k.prijslijstTm = tm;
    k.overschrijven = overschrijven;
    k.toevoegen = toevoegen;
    k.parameters.percentage = Money::fromUnits(10);
    return k;
}

const char *const Artikelprijzen = "SELECT Artikelnummer, Prijs0, Prijs1, Prijs2, StaffelPrijs1, StaffelPrijs2 "
                                   "FROM FactuurArtikelen ORDER BY Artikelnummer";
const char *const Prijslijstregels = "SELECT Prijslijst, Artikelnummer, Prijs, StaffelPrijs1, StaffelPrijs2, "
                                     "FactuurOmschrijving1 FROM FactuurPrijslijstArtikelen "
                                     "ORDER BY Prijslijst, Artikelnummer";
const QStringList Ongewijzigd{"A1|10|9||8|", "B2|12.345||||", "M1|||||", "Tekst|0|0|0|0|0"};
const QStringList Bijgewerkt{"A1|11|9.9||8.8|", "B2|13.575||||", "M1|||||", "Tekst|0|0|0|0|0"};

// Empty prices of the fixture: the articles' own (A1 8, B2 10, M1 11), the
// rows' own (1/A1 4, 2/B2 5), and a row filled from the standard prices
// (A1 4, B2 5, M1 6).
constexpr int LeegStandaard = 8 + 10 + 11;

} // namespace

class TestPrijslijstBijwerken : public QObject {
    Q_OBJECT

private slots:
    void bijwerken_data()
    {
        QTest::addColumn<PrijslijstKeuze>("keuze");
        QTest::addColumn<QStringList>("artikelen");
        QTest::addColumn<QStringList>("prijslijsten");
        QTest::addColumn<QStringList>("meldingen");
        QTest::addColumn<int>("leeg");
        const QStringList zelf{"1|A1|22|20.9||Eigen tekst", "2|B2|7.7|||"};
        QTest::newRow("0 t/m 0: alleen de standaardprijzen")
            << keuze(0, 0, false, false) << Bijgewerkt << QStringList{"1|A1|20|19||Eigen tekst", "2|B2|7|||"}
            << QStringList{} << LeegStandaard;
        QTest::newRow("1 t/m 3: nooit de standaardprijzen, eigen prijzen niet omgerekend")
            << keuze(1, 3, false, false) << Ongewijzigd << zelf << QStringList{} << 4 + 5;
        // The lists read the standard prices as the run left them: 11.00 and
        // 13.575 (8.80 for the first quantity break).
        QTest::newRow("0 t/m 2 toevoegen")
            << keuze(0, 2, false, true) << Bijgewerkt
            << QStringList{"1|A1|22|20.9||Eigen tekst", "1|B2|14.925|||", "1|M1||||", "1|Tekst|0|0|0|",
                           "2|A1|6.05|4.84||", "2|B2|7.7|||", "2|M1||||", "2|Tekst|0|0|0|"}
            << QStringList{} << LeegStandaard + (4 + 5 + 6) + (4 + 5 + 6);
        // An empty standard price does not overwrite: the row keeps its own.
        QTest::newRow("0 t/m 2 overschrijven")
            << keuze(0, 2, true, false) << Bijgewerkt
            << QStringList{"1|A1|12.1|9.68||Eigen tekst", "2|B2|7.46|||"} << QStringList{} << LeegStandaard + 4 + 5;
        QTest::newRow("1 t/m 5 overschrijven en toevoegen")
            << keuze(1, 5, true, true) << Ongewijzigd
            << QStringList{"1|A1|11|8.8||Eigen tekst", "1|B2|13.575|||", "1|M1||||", "1|Tekst|0|0|0|",
                           "2|A1|5.5|4.4||", "2|B2|6.78|||", "2|M1||||", "2|Tekst|0|0|0|"}
            << QStringList{"Prijslijst 4 valutakode niet aanwezig", "Prijslijst 5 valutakode niet aanwezig"}
            << 2 * (4 + 5 + 6);
        PrijslijstKeuze bereik = keuze(0, 1, false, true);
        bereik.artikelVan = QStringLiteral("b");
        bereik.artikelTm = QStringLiteral("M1");
        QTest::newRow("artikelen b t/m M1")
            << bereik << QStringList{"A1|10|9||8|", "B2|13.575||||", "M1|||||", "Tekst|0|0|0|0|0"}
            << QStringList{"1|A1|20|19||Eigen tekst", "1|B2|14.925|||", "1|M1||||", "2|B2|7|||"}
            << QStringList{} << 10 + 11 + 5 + 6;
        // With a minimum a price of 0 rises by it; an empty price stays empty.
        PrijslijstKeuze minimum = keuze(0, 1, false, true);
        minimum.parameters.percentage = Money::fromUnits(5);
        minimum.parameters.minimum = Money::fromUnits(1);
        QTest::newRow("minimum: 0 wordt bijgewerkt, leeg blijft leeg")
            << minimum << QStringList{"A1|11|10||9|", "B2|13.345||||", "M1|||||", "Tekst|1|1|1|1|1"}
            << QStringList{"1|A1|21|20||Eigen tekst", "1|B2|14.345|||", "1|M1||||", "1|Tekst|2|2|2|", "2|B2|7|||"}
            << QStringList{} << LeegStandaard + 4 + 5 + 6;
    }
    void bijwerken()
    {
        QFETCH(PrijslijstKeuze, keuze);
        QFETCH(QStringList, artikelen);
        QFETCH(QStringList, prijslijsten);
        QFETCH(QStringList, meldingen);
        QFETCH(int, leeg);
        RunAdministratie a;
        vulPrijzen(a);
        QList<std::pair<int, int>> lijsten;
        int stappen = 0;
        PrijslijstBijwerken run(a.db);
        const PrijslijstUitkomst u = run.voerUit(
            keuze, [&](int p, int n) { lijsten.append({p, n}); }, [&] { ++stappen; });
        QVERIFY(u.gereed);
        QCOMPARE(u.meldingen, meldingen);
        QCOMPARE(u.legePrijzen, leeg);
        QVERIFY(u.fout.isEmpty());
        QCOMPARE(a.rijen(Artikelprijzen), artikelen);
        QCOMPARE(a.rijen(Prijslijstregels), prijslijsten);
        int artikelenInBereik = 0;
        for (const auto &[p, n] : lijsten) {
            QVERIFY(p == 0 || p == 1 || p == 2);
            artikelenInBereik = n;
            stappen -= n;
        }
        QCOMPARE(stappen, 0);
        QCOMPARE(artikelenInBereik, keuze.artikelVan == QLatin1String("b") ? 2 : 4);
        QCOMPARE(a.logregels().join(QString()), PrijslijstBijwerken::logregel(keuze));
    }

    void logregel()
    {
        PrijslijstKeuze k = keuze(0, 2, false, true);
        k.parameters.factorVermenigvuldigen = 110000;
        k.parameters.factorDelen = -250;
        k.parameters.minimum = Money::fromRaw(12345);
        k.parameters.maximum = Money::fromUnits(-10000);
        k.parameters.afrondenOp = Money::fromRaw(2500);
        k.parameters.afronden = PrijsParameters::Afronden::NaarBeneden;
        QCOMPARE(PrijslijstBijwerken::logregel(k),
                 QStringLiteral("Prijslijst berekenen: 0/2/N/J/  1.10000/ -0.00250/  10.00/   1.23/-10000.00/   0.25/1"));
    }

    // With every parameter 0 the prices are written back unchanged (empty
    // ones stay empty); a price list row only changes when it is
    // overwritten or added, to the standard price at the rate.
    void zonderParameters()
    {
        RunAdministratie a;
        vulPrijzen(a);
        PrijslijstKeuze k = keuze(0, 2, true, false);
        k.parameters = {};
        QVERIFY(PrijslijstBijwerken(a.db).voerUit(k).gereed);
        QCOMPARE(a.rijen(Artikelprijzen), Ongewijzigd);
        QCOMPARE(a.rijen(Prijslijstregels), (QStringList{"1|A1|10|8||Eigen tekst", "2|B2|6.17|||"}));
    }

    // A failure at any write, in the last list too, undoes the lists done
    // before it; the log book keeps the run's line, the error and the abort.
    void foutHalverwege()
    {
        RunAdministratie a;
        vulPrijzen(a);
        const PrijslijstKeuze k = keuze(0, 2, false, true);
        int schrijfacties = 0;
        {
            RunAdministratie kopie;
            vulPrijzen(kopie);
            PrijslijstBijwerken run(kopie.db);
            QVERIFY(run.voerUit(k).gereed);
            schrijfacties = run.schrijfacties();
        }
        QCOMPARE(schrijfacties, 4 + 4 + 4);
        const QStringList log = testhulp::logStukken(PrijslijstBijwerken::logregel(k))
            + QStringList{"Schrijven mislukt (proef)", "VERWERKING IS AFGEBROKEN"};
        testhulp::foutProeven(a, schrijfacties, log, [&](int n) {
            PrijslijstBijwerken run(a.db);
            run.zetFoutBijSchrijven(n);
            const PrijslijstUitkomst u = run.voerUit(k);
            QVERIFY(!u.gereed);
            QCOMPARE(u.fout, QStringLiteral("Schrijven mislukt (proef)"));
        });
        QVERIFY(PrijslijstBijwerken(a.db).voerUit(k).gereed);
        QCOMPARE(a.rijen(Artikelprijzen), Bijgewerkt);
    }

    // Another workstation holds the write lock: the run does not start, says
    // why, and changes nothing; once the lock is free it goes through.
    void schrijfslotBezet()
    {
        RunAdministratie a;
        vulPrijzen(a);
        testhulp::bijBezetSchrijfslot(a, a.db, [&] { return PrijslijstBijwerken(a.db).voerUit(keuze(0, 2, true, true)).fout; });
        QVERIFY(PrijslijstBijwerken(a.db).voerUit(keuze(0, 0, false, false)).gereed);
        QCOMPARE(a.rijen(Artikelprijzen), Bijgewerkt);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--schrijfslot") == 0)
        return testhulp::houdSchrijfslot(app.arguments().at(2));
    TestPrijslijstBijwerken test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_prijslijstbijwerken.moc"
