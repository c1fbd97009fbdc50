/*
 * Tests the Controlebestand rule from standJetRegels by building a record of period dates,
 * applying a change and comparing the message string that voorPost returns. controlebestand builds
 * a gap-free run of dates, each data row overrides some fields, and post runs the rule with a
 * fresh FakeOmgeving. Which fields are marked as changed decides whether the period checks run.
 * The other tests show periods past the maximum being emptied after a post, even a refused one,
 * and left alone when only unrelated fields change.
 */
#include <QTest>

#include "RegelFake.h"
#include "data/StandJetRegels.h"

using namespace orv::regels;
using orv::regels::test::FakeOmgeving;
using orv::regels::test::FakeRecord;

namespace {

// Every message ends in "; ", so expected strings are plain concatenations, with this date message
// first when several apply.
const QString Datums = QStringLiteral("Datums zijn niet opeenvolgend; ");

// Periods 1..12 as the months of 2026 but period 12 ending on 20 December,
// 13 and 14 in the rest of December; 61..66 empty.
QVariantHash controlebestand(int maximum)
{
    QVariantHash r{{"Maximumperiode", maximum}};
    for (int k = 1; k <= 12; ++k) {
        const QDate begin(2026, k, 1);
        r.insert(veldNr("Begindatum", k), begin);
        // Each end is the day before the next begin, so every default row passes; for k=2, 1
        // February plus one month minus one day gives 28 February.
        r.insert(veldNr("Einddatum", k), k < 12 ? begin.addMonths(1).addDays(-1) : QDate(2026, 12, 20));
    }
    r.insert("Begindatum13", QDate(2026, 12, 21));
    r.insert("Einddatum13", QDate(2026, 12, 25));
    r.insert("Begindatum14", QDate(2026, 12, 26));
    r.insert("Einddatum14", QDate(2026, 12, 31));
    return r;
}

QString post(FakeRecord &r)
{
    FakeOmgeving o;
    // A new environment per call keeps calls independent; the rule is looked up by name in the
    // table that standJetRegels returns.
    return standJetRegels()["Controlebestand"].voorPost(r, o);
}

} // namespace

class TestControlebestand : public QObject {
    Q_OBJECT
private slots:
    void perioden_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QVariantHash>("wijziging");
        QTest::addColumn<QString>("meldingen");

        // The rows pin the edges: period 2 may begin on the end of period 1 but not a day before
        // it. Period 61 passes when it begins on the end of period 12 but not a day later, and is
        // judged against 31 December when the maximum is 14. With maximum 15 and no period 15
        // filled in, 61 is not judged.
        QTest::newRow("twelve months") << 12 << QVariantHash{} << "";
        QTest::newRow("fourteen periods") << 14 << QVariantHash{} << "";
        QTest::newRow("period 2 begins on the end of 1") << 12
            << QVariantHash{{"Begindatum02", QDate(2026, 1, 31)}} << "";
        QTest::newRow("period 2 begins the day before") << 12
            << QVariantHash{{"Begindatum02", QDate(2026, 1, 30)}} << Datums;
        QTest::newRow("period 1 ends before it begins") << 0
            << QVariantHash{{"Einddatum01", QDate(2025, 12, 31)}} << Datums;
        QTest::newRow("max 0 judges only period 1") << 0
            << QVariantHash{{"Begindatum05", QDate(2020, 1, 1)}} << "";
        QTest::newRow("periods past the maximum are not judged") << 3
            << QVariantHash{{"Begindatum05", QDate(2020, 1, 1)}} << "";
        QTest::newRow("61 begins on the end of 12") << 12
            << QVariantHash{{"Begindatum61", QDate(2026, 12, 20)}, {"Einddatum61", QDate(2026, 12, 31)}} << "";
        QTest::newRow("61 begins after the end of 12") << 12
            << QVariantHash{{"Begindatum61", QDate(2026, 12, 21)}, {"Einddatum61", QDate(2026, 12, 31)}} << Datums;
        QTest::newRow("61 judged against the end of 14") << 14
            << QVariantHash{{"Begindatum61", QDate(2026, 12, 31)}, {"Einddatum61", QDate(2026, 12, 31)}} << "";
        QTest::newRow("61 not judged against max 15") << 15
            << QVariantHash{{"Begindatum61", QDate(2027, 1, 1)}, {"Einddatum61", QDate(2027, 1, 2)}} << "";
        QTest::newRow("62 begins on the end of 61") << 12
            << QVariantHash{{"Einddatum61", QDate(2026, 12, 31)}, {"Begindatum62", QDate(2026, 12, 31)},
                            {"Einddatum62", QDate(2026, 12, 31)}}
            << "";
        QTest::newRow("62 begins a day after 61 ends") << 12
            << QVariantHash{{"Einddatum61", QDate(2026, 12, 31)}, {"Begindatum62", QDate(2027, 1, 1)},
                            {"Einddatum62", QDate(2027, 1, 1)}}
            << Datums;
        QTest::newRow("66 ends before it begins") << 12
            << QVariantHash{{"Begindatum66", QDate(2026, 6, 2)}, {"Einddatum66", QDate(2026, 6, 1)}} << Datums;
        QTest::newRow("no order between 63 and 64") << 12
            << QVariantHash{{"Begindatum64", QDate(2020, 1, 1)}, {"Einddatum64", QDate(2020, 1, 1)}} << "";
        QTest::newRow("63 after the end of 62") << 12
            << QVariantHash{{"Begindatum63", QDate(2020, 1, 1)}, {"Einddatum63", QDate(2020, 1, 1)}} << Datums;
        // Zero passes but negative values do not; the next row fixes the order: dates, write-off
        // amount, client number, reminder cost.
        QTest::newRow("negative client number and reminder cost") << 12
            << QVariantHash{{"Administratienummer", -1}, {"AanmaningAdministratiekosten", -0.01}}
            << "Kliëntnummer moet groter dan nul zijn; Administratiekosten moet groter dan nul zijn; ";
        QTest::newRow("all messages") << 12
            << QVariantHash{{"Einddatum03", QDate(2026, 2, 1)}, {"AfboekingsbedragCrediteuren", -1.0},
                            {"Administratienummer", -5}, {"AanmaningAdministratiekosten", -2.0}}
            << Datums + "Afboekingsbedrag moet groter dan nul zijn; Kliëntnummer moet groter dan nul zijn; "
                        "Administratiekosten moet groter dan nul zijn; ";
        QTest::newRow("zero amounts pass") << 12
            << QVariantHash{{"AfboekingsbedragDebiteuren", 0.0}, {"Administratienummer", 0},
                            {"AanmaningAdministratiekosten", 0.0}} << "";
    }
    void perioden()
    {
        QFETCH(int, maximum);
        QFETCH(QVariantHash, wijziging);
        QFETCH(QString, meldingen);
        QVariantHash velden = controlebestand(maximum);
        // insert lays the row's fields over the defaults, so a row can replace a single date.
        velden.insert(wijziging);
        FakeRecord r(velden);
        // Marking Maximumperiode as changed makes the rule run its period checks; without a marked
        // period field they are skipped, as emailWijzigingLaatPeriodenMetRust shows.
        r.markeer({"Maximumperiode"});
        QCOMPARE(post(r), meldingen);
    }

    void leegtPeriodenNaMaximum()
    {
        FakeRecord r(controlebestand(12));
        r.markeer({"Maximumperiode"});
        QCOMPARE(post(r), QString());
        for (int k : {13, 14}) {
            QVERIFY(r.waarde(veldNr("Begindatum", k)).isNull());
            QVERIFY(r.waarde(veldNr("Einddatum", k)).isNull());
        }
        // Only the periods past the maximum are cleared; period 12 keeps its shortened end of 20
        // December.
        QCOMPARE(r.waarde("Einddatum12"), QVariant(QDate(2026, 12, 20)));

        // Emptied also when the post is refused.
        QVariantHash velden = controlebestand(0);
        velden.insert("Administratienummer", -1);
        FakeRecord nul(velden);
        nul.markeer({"Begindatum01"});
        // The negative client number refuses the post, yet periods 2 to 14 are still emptied,
        // because maximum 0 keeps only period 1.
        QVERIFY(!post(nul).isEmpty());
        for (int k = 2; k <= 14; ++k)
            QVERIFY(nul.waarde(veldNr("Begindatum", k)).isNull());
        QVERIFY(!nul.waarde("Begindatum01").isNull());
    }

    void emailWijzigingLaatPeriodenMetRust()
    {
        // The companion program's dates break the order and lie past the
        // maximum; saving the e-mail settings neither clears nor refuses them.
        QVariantHash velden = controlebestand(12);
        velden.insert("Begindatum05", QDate(2020, 1, 1));
        FakeRecord r(velden);
        // Only SMTPHost changes here, so no period field counts as changed, and the early
        // Begindatum05 and periods 13 and 14 survive.
        r.zetWaarde("SMTPHost", "smtp.example.nl");
        QCOMPARE(post(r), QString());
        QCOMPARE(r.waarde("Begindatum13"), velden.value("Begindatum13"));

        // The other checks still run.
        r.zetWaarde("Administratienummer", -1);
        QCOMPARE(post(r), QString("Kliëntnummer moet groter dan nul zijn; "));

        // A changed period field brings the period part back.
        r.zetWaarde("Administratienummer", 1);
        // Marking Einddatum66 is enough to run the period checks again: the early Begindatum05
        // then yields the date message, and period 13 is cleared.
        r.markeer({"Einddatum66"});
        QCOMPARE(post(r), Datums);
        QVERIFY(r.waarde("Begindatum13").isNull());
    }

    void legePeriodenSlagen()
    {
        // A record holding only a maximum of 0, with no dates for period 1, yields no message.
        FakeRecord r({{"Maximumperiode", 0}}, true);
        QCOMPARE(post(r), QString());
    }
};

QTEST_GUILESS_MAIN(TestControlebestand)
#include "test_controlebestand.moc"
