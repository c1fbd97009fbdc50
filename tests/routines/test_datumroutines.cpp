/*
 * Qt tests for the date routines, which work on a DateTime built from a date or from year, month
 * and day, where adding a fraction adds part of a day. Inputs carry a time of day on purpose, so
 * the rows also show which routines keep the time and which return midnight. The rows cover month
 * lengths and leap years, ISO weekdays and week numbers, and moving a date by a month or a year
 * with the day clamped to a shorter month. A final test feeds values that have no calendar day at
 * all and expects zeros and invalid dates instead of a crash.
 */
#include <QTest>

#include <limits>

#include "routines/DatumRoutines.h"

using namespace orv;

namespace {
// Builds midnight of the given day, for tests that loop or compare without a table row.
DateTime dag(int j, int m, int d) { return DateTime::fromYmd(j, m, d); }
} // namespace

class TestDatumRoutines : public QObject {
    Q_OBJECT
private slots:
    void maandgrenzen_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QDate>("eerste");
        QTest::addColumn<QDate>("laatste");
        QTest::addColumn<int>("dagen");
        // Every input is at 15:30, while first and last day come back at midnight, since they are
        // compared through fromDate.
        QTest::newRow("january") << QDate(2026, 1, 15) << QDate(2026, 1, 1) << QDate(2026, 1, 31) << 31;
        QTest::newRow("february common") << QDate(2026, 2, 10) << QDate(2026, 2, 1) << QDate(2026, 2, 28) << 28;
        QTest::newRow("february leap") << QDate(2024, 2, 29) << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 29;
        // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible
        // by 400 and has 29.
        QTest::newRow("february 1900") << QDate(1900, 2, 1) << QDate(1900, 2, 1) << QDate(1900, 2, 28) << 28;
        QTest::newRow("february 2000") << QDate(2000, 2, 1) << QDate(2000, 2, 1) << QDate(2000, 2, 29) << 29;
        QTest::newRow("april") << QDate(2026, 4, 30) << QDate(2026, 4, 1) << QDate(2026, 4, 30) << 30;
        QTest::newRow("december") << QDate(2026, 12, 31) << QDate(2026, 12, 1) << QDate(2026, 12, 31) << 31;
        // The row checks month boundaries for a date before the one its name calls day zero.
        QTest::newRow("before day zero") << QDate(1899, 12, 29) << QDate(1899, 12, 1) << QDate(1899, 12, 31) << 31;
    }
    void maandgrenzen()
    {
        QFETCH(QDate, datum);
        QFETCH(QDate, eerste);
        QFETCH(QDate, laatste);
        QFETCH(int, dagen);
        const DateTime d = DateTime::fromDateTime(QDateTime(datum, QTime(15, 30)));
        QCOMPARE(EersteDagVanMaand(d), DateTime::fromDate(eerste));
        QCOMPARE(LaatsteDagVanMaand(d), DateTime::fromDate(laatste));
        QCOMPARE(DagenInMaand(d), dagen);
        QCOMPARE(DagVanMaand(d), datum.day());
        QCOMPARE(MaandVanDatum(d), datum.month());
        QCOMPARE(JaarVanDatum(d), datum.year());
    }

    void schrikkeljaar_data()
    {
        QTest::addColumn<int>("jaar");
        QTest::addColumn<bool>("schrikkel");
        // The rows follow the rule of divisible by 4, except by 100, unless by 400: 2100 is no
        // leap year, 2400 is.
        QTest::newRow("1900") << 1900 << false;
        QTest::newRow("2000") << 2000 << true;
        QTest::newRow("2008") << 2008 << true;
        QTest::newRow("2009") << 2009 << false;
        QTest::newRow("2100") << 2100 << false;
        QTest::newRow("2400") << 2400 << true;
    }
    void schrikkeljaar()
    {
        QFETCH(int, jaar);
        QFETCH(bool, schrikkel);
        QCOMPARE(IsSchrikkeljaar(jaar), schrikkel);
    }

    void weekdagen_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("weekdag");
        QTest::addColumn<QDate>("zondag");
        // Weekdays run from 1 for Monday to 7 for Sunday; all four rows lie in one week that
        // crosses the year end, so the Sunday falls in 2027.
        QTest::newRow("monday") << QDate(2026, 12, 28) << 1 << QDate(2027, 1, 3);
        QTest::newRow("thursday") << QDate(2026, 12, 31) << 4 << QDate(2027, 1, 3);
        QTest::newRow("saturday") << QDate(2027, 1, 2) << 6 << QDate(2027, 1, 3);
        QTest::newRow("sunday is its own end") << QDate(2027, 1, 3) << 7 << QDate(2027, 1, 3);
    }
    void weekdagen()
    {
        QFETCH(QDate, datum);
        QFETCH(int, weekdag);
        QFETCH(QDate, zondag);
        // 0.75 of a day puts each input at 18:00, so neither routine may assume midnight.
        const DateTime d = DateTime::fromDate(datum) + 0.75;
        QCOMPARE(IsoWeekdag(d), weekdag);
        QCOMPARE(EindeVanWeek(d), DateTime::fromDate(zondag) + 0.75); // the time part stays
    }

    void beginIsoWeekEen_data()
    {
        QTest::addColumn<int>("jaar");
        QTest::addColumn<QDate>("maandag");
        // Week 1 is the week holding 4 January and BeginIsoWeekEen returns its Monday, which can
        // lie in the year before, as 29 December 2008 for 2009.
        QTest::newRow("2009") << 2009 << QDate(2008, 12, 29);
        QTest::newRow("2010") << 2010 << QDate(2010, 1, 4);
        // 1 January 2026 is a Thursday, so its week is week 1 and starts on Monday 29 December
        // 2025; a Friday start, as in 2027, pushes week 1 to 4 January.
        QTest::newRow("2026 starts on thursday") << 2026 << QDate(2025, 12, 29);
        QTest::newRow("2027 starts on friday") << 2027 << QDate(2027, 1, 4);
        QTest::newRow("2018 starts on monday") << 2018 << QDate(2018, 1, 1);
        // A 1 January on a Sunday belongs to the last week of the year before, so week 1 starts
        // the next day.
        QTest::newRow("2017 starts on sunday") << 2017 << QDate(2017, 1, 2);
    }
    void beginIsoWeekEen()
    {
        QFETCH(int, jaar);
        QFETCH(QDate, maandag);
        QCOMPARE(BeginIsoWeekEen(jaar), DateTime::fromDate(maandag));
    }

    void isoWeeknummer_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("week");
        // 1 to 3 January 2010 lie in the week of Monday 28 December 2009 and belong to week 53 of
        // 2009.
        QTest::newRow("1 jan 2010 friday") << QDate(2010, 1, 1) << 53;
        QTest::newRow("3 jan 2010 sunday") << QDate(2010, 1, 3) << 53;
        QTest::newRow("4 jan 2010") << QDate(2010, 1, 4) << 1;
        // The week of Monday 29 December 2008 holds Thursday 1 January 2009, so it is week 1 of
        // 2009.
        QTest::newRow("31 dec 2008") << QDate(2008, 12, 31) << 1;
        QTest::newRow("28 dec 2008 sunday") << QDate(2008, 12, 28) << 52;
        QTest::newRow("29 dec 2008 monday") << QDate(2008, 12, 29) << 1;
        // 2026 starts on a Thursday and has 53 weeks, the last ending on Sunday 3 January 2027.
        QTest::newRow("31 dec 2026") << QDate(2026, 12, 31) << 53;
        QTest::newRow("3 jan 2027") << QDate(2027, 1, 3) << 53;
        QTest::newRow("4 jan 2027") << QDate(2027, 1, 4) << 1;
        QTest::newRow("4 jan 2026") << QDate(2026, 1, 4) << 1;
        QTest::newRow("1 jan 2018 monday") << QDate(2018, 1, 1) << 1;
        QTest::newRow("mid year") << QDate(2026, 7, 1) << 27;
    }
    void isoWeeknummer()
    {
        QFETCH(QDate, datum);
        QFETCH(int, week);
        QCOMPARE(IsoWeeknummer(DateTime::fromDate(datum)), week);
        // Adding 0.99 of a day, about 23:46, checks that the time part never tips a date into the
        // next week, and QDate::weekNumber confirms each expected value on its own.
        QCOMPARE(IsoWeeknummer(DateTime::fromDate(datum) + 0.99), week);
        QCOMPARE(week, datum.weekNumber());
    }

    // 4 January is always in week 1.
    void vierJanuari()
    {
        // Fifty-one years cover every weekday on which 1 January can fall, and several leap years.
        for (int jaar = 1990; jaar <= 2040; ++jaar)
            QCOMPARE(IsoWeeknummer(dag(jaar, 1, 4)), 1);
    }

    void zelfdeDagVolgendeMaand_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QDate>("uit");
        // A day that the next month lacks is clamped to its last day, 28 or 29 February depending
        // on the leap year.
        QTest::newRow("31 jan common") << QDate(2026, 1, 31) << QDate(2026, 2, 28);
        QTest::newRow("31 jan leap") << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::newRow("30 jan common") << QDate(2026, 1, 30) << QDate(2026, 2, 28);
        QTest::newRow("29 jan common") << QDate(2026, 1, 29) << QDate(2026, 2, 28);
        QTest::newRow("29 jan leap") << QDate(2024, 1, 29) << QDate(2024, 2, 29);
        QTest::newRow("15 jan") << QDate(2026, 1, 15) << QDate(2026, 2, 15);
        QTest::newRow("29 feb") << QDate(2024, 2, 29) << QDate(2024, 3, 29);
        QTest::newRow("31 mar") << QDate(2026, 3, 31) << QDate(2026, 4, 30);
        QTest::newRow("31 aug") << QDate(2026, 8, 31) << QDate(2026, 9, 30);
        QTest::newRow("31 oct") << QDate(2026, 10, 31) << QDate(2026, 11, 30);
        // December moves to January of the next year, where day 31 exists.
        QTest::newRow("31 dec") << QDate(2026, 12, 31) << QDate(2027, 1, 31);
        QTest::newRow("30 nov") << QDate(2026, 11, 30) << QDate(2026, 12, 30);
    }
    void zelfdeDagVolgendeMaand()
    {
        QFETCH(QDate, datum);
        QFETCH(QDate, uit);
        QCOMPARE(ZelfdeDagVolgendeMaand(DateTime::fromDate(datum)), DateTime::fromDate(uit));
    }

    void volgendeMaandTijd()
    {
        // The time part stays when no month is skipped; the clamped day has none.
        QCOMPARE(ZelfdeDagVolgendeMaand(dag(2026, 1, 15) + 10.0 / 24), dag(2026, 2, 15) + 10.0 / 24);
        QCOMPARE(ZelfdeDagVolgendeMaand(dag(2026, 1, 31) + 10.0 / 24), dag(2026, 2, 28));
    }

    void zelfdeDagVorigeMaand_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QDate>("uit");
        QTest::newRow("31 mar common") << QDate(2026, 3, 31) << QDate(2026, 2, 28);
        QTest::newRow("31 mar leap") << QDate(2024, 3, 31) << QDate(2024, 2, 29);
        QTest::newRow("15 mar") << QDate(2026, 3, 15) << QDate(2026, 2, 15);
        QTest::newRow("31 may") << QDate(2026, 5, 31) << QDate(2026, 4, 30);
        QTest::newRow("15 jan") << QDate(2026, 1, 15) << QDate(2025, 12, 15);
        QTest::newRow("31 jan") << QDate(2026, 1, 31) << QDate(2025, 12, 31);
        QTest::newRow("1 mar") << QDate(2026, 3, 1) << QDate(2026, 2, 1);
    }
    void zelfdeDagVorigeMaand()
    {
        QFETCH(QDate, datum);
        QFETCH(QDate, uit);
        // Each input is at noon yet the expected result is midnight, so ZelfdeDagVorigeMaand drops
        // the time part even when no clamping happens, unlike ZelfdeDagVolgendeMaand.
        QCOMPARE(ZelfdeDagVorigeMaand(DateTime::fromDate(datum) + 0.5), DateTime::fromDate(uit));
    }

    void zelfdeDatumJaar_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QDate>("volgend");
        QTest::addColumn<QDate>("vorig");
        // 29 February clamps to 28 February in both directions, and the 06:00 from the added 0.25
        // is dropped in every row.
        QTest::newRow("29 feb 2008") << QDate(2008, 2, 29) << QDate(2009, 2, 28) << QDate(2007, 2, 28);
        QTest::newRow("28 feb 2007") << QDate(2007, 2, 28) << QDate(2008, 2, 28) << QDate(2006, 2, 28);
        QTest::newRow("31 dec") << QDate(2026, 12, 31) << QDate(2027, 12, 31) << QDate(2025, 12, 31);
        QTest::newRow("1 jan") << QDate(2026, 1, 1) << QDate(2027, 1, 1) << QDate(2025, 1, 1);
    }
    void zelfdeDatumJaar()
    {
        QFETCH(QDate, datum);
        QFETCH(QDate, volgend);
        QFETCH(QDate, vorig);
        const DateTime d = DateTime::fromDate(datum) + 0.25;
        QCOMPARE(ZelfdeDatumVolgendJaar(d), DateTime::fromDate(volgend));
        QCOMPARE(ZelfdeDatumVorigJaar(d), DateTime::fromDate(vorig));
    }

    // A value without a calendar day neither crashes nor loops.
    void geenDag()
    {
        // NaN and 1e300 both lie outside any calendar; the day counts must then read 0 and every
        // date routine must return a DateTime whose date is invalid.
        const DateTime nan(std::numeric_limits<double>::quiet_NaN());
        const DateTime ver(1e300);
        for (const DateTime d : {nan, ver}) {
            QCOMPARE(DagVanMaand(d), 0);
            QCOMPARE(DagenInMaand(d), 0);
            QCOMPARE(IsoWeekdag(d), 0);
            QCOMPARE(IsoWeeknummer(d), 0);
            QVERIFY(!ZelfdeDagVorigeMaand(d).date().isValid());
            QVERIFY(!ZelfdeDagVolgendeMaand(d).date().isValid());
            QVERIFY(!ZelfdeDatumVolgendJaar(d).date().isValid());
            QVERIFY(!EersteDagVanMaand(d).date().isValid());
            QVERIFY(!EindeVanWeek(d).date().isValid());
        }
    }
};

QTEST_GUILESS_MAIN(TestDatumRoutines)
#include "test_datumroutines.moc"
