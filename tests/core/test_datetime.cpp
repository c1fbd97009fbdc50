/*
 * Tests orv::DateTime, which holds a point in time as a double: the whole part counts days from an
 * epoch and the fraction is the time of day. Each `_data` function feeds rows to the test of the
 * same name. The tests check conversions to and from QDate, QDateTime and year/month/day in both
 * directions, and how the fraction rounds to milliseconds. They also check that refused or
 * non-finite input collapses to zero days or to invalid Qt values instead of wrapping.
 */
#include <QTest>

#include <limits>

#include "platform/core/DateTime.h"

using orv::DateTime;

class TestDateTime : public QObject {
    Q_OBJECT
private slots:
    void dayNumbers_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("days");
        // Day 0 is the epoch row itself. The last two rows pin the first and last day of the years
        // 1 to 9999, so the day arithmetic must hold across that whole span.
        QTest::newRow("epoch") << QDate(1899, 12, 30) << 0.0;
        QTest::newRow("day one") << QDate(1899, 12, 31) << 1.0;
        QTest::newRow("before epoch") << QDate(1899, 12, 29) << -1.0;
        QTest::newRow("1900") << QDate(1900, 3, 1) << 61.0;
        QTest::newRow("2026") << QDate(2026, 12, 31) << 46387.0;
        QTest::newRow("year 1") << QDate(1, 1, 1) << -693593.0;
        QTest::newRow("year 9999") << QDate(9999, 12, 31) << 2958465.0;
    }
    void dayNumbers()
    {
        QFETCH(QDate, date);
        QFETCH(double, days);
        // Every row is checked three ways: date to days, days back to date, and year/month/day to
        // days. All three conversions must agree on the same count.
        QCOMPARE(DateTime::fromDate(date).days(), days);
        QCOMPARE(DateTime(days).date(), date);
        QCOMPARE(DateTime::fromYmd(date.year(), date.month(), date.day()).days(), days);
    }

    // Before the epoch the day counts down while the fraction is still the time of day.
    void timeFraction_data()
    {
        QTest::addColumn<QDateTime>("dt");
        QTest::addColumn<double>("days");
        QTest::newRow("noon") << QDateTime(QDate(1899, 12, 30), QTime(12, 0)) << 0.5;
        QTest::newRow("morning day one") << QDateTime(QDate(1899, 12, 31), QTime(6, 0)) << 1.25;
        // The sign covers the whole value. 06:00 on day -1 is -(1 + 0.25) = -1.25, not -1 + 0.25 =
        // -0.75, so the time is read from the absolute fraction. That is why timeFraction stays in
        // [0, 1) even for negative values.
        QTest::newRow("morning before epoch") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
        QTest::newRow("evening before epoch") << QDateTime(QDate(1899, 12, 28), QTime(18, 0)) << -2.75;
        QTest::newRow("2026") << QDateTime(QDate(2026, 12, 31), QTime(18, 0)) << 46387.75;
    }
    void timeFraction()
    {
        QFETCH(QDateTime, dt);
        QFETCH(double, days);
        const DateTime v = DateTime::fromDateTime(dt);
        QCOMPARE(v.days(), days);
        QCOMPARE(v.date(), dt.date());
        QCOMPARE(v.msecsOfDay(), dt.time().msecsSinceStartOfDay());
        QCOMPARE(v.toDateTime(), dt);
        QCOMPARE(v.dateOnly().date(), dt.date());
        QVERIFY(v.timeFraction() >= 0.0 && v.timeFraction() < 1.0);
        // Joining the date part with a time-only value must rebuild the exact original value.
        // Every row has zero seconds, so hour and minute are enough here.
        QCOMPARE(DateTime::combine(v.dateOnly(), DateTime::fromTime(dt.time().hour(), dt.time().minute(), 0)), v);
    }

    void msecsRounding()
    {
        // 14:05 built from sums of fractions lands a hair beside the minute.
        QCOMPARE(DateTime(14.0 / 24 + 5.0 / 1440).msecsOfDay(), (14 * 60 + 5) * 60000);
        // A fraction that rounds to the next day stays on the last millisecond.
        QCOMPARE(DateTime(0.9999999999999).msecsOfDay(), DateTime::MsecsPerDay - 1);
        // 23:59:59.999 is the largest time fromTime accepts, and it maps exactly to the last
        // millisecond of the day.
        QCOMPARE(DateTime::fromTime(23, 59, 59, 999).msecsOfDay(), DateTime::MsecsPerDay - 1);
    }

    void fromTimeRefusesOutOfRange_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("ms");
        // Each row puts one field just past its limit, or below zero. A refused time yields 0.0
        // days rather than carrying into the next field.
        QTest::newRow("hour") << 24 << 0 << 0 << 0;
        QTest::newRow("minute") << 0 << 60 << 0 << 0;
        QTest::newRow("second") << 0 << 0 << 60 << 0;
        QTest::newRow("msec") << 0 << 0 << 0 << 1000;
        QTest::newRow("negative") << -1 << 0 << 0 << 0;
    }
    void fromTimeRefusesOutOfRange()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, ms);
        QCOMPARE(DateTime::fromTime(h, m, s, ms).days(), 0.0);
    }

    void unusableValues_data()
    {
        QTest::addColumn<double>("days");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        // 1e300 is finite but lies far outside any date QDate can hold, so it must behave like NaN
        // and infinity.
        QTest::newRow("huge") << 1e300;
        QTest::newRow("huge negative") << -1e300;
    }
    void unusableValues()
    {
        QFETCH(double, days);
        const DateTime v(days);
        QVERIFY(!v.date().isValid());
        QVERIFY(!v.toDateTime().isValid());
        QCOMPARE(v.timeFraction(), 0.0);
        QCOMPARE(v.msecsOfDay(), 0);
    }

    void invalidInputs()
    {
        // A null QDate, an impossible day such as the 30th of month 2, and a null QDateTime all
        // give 0.0 days.
        QCOMPARE(DateTime::fromDate(QDate()).days(), 0.0);
        QCOMPARE(DateTime::fromYmd(2026, 2, 30).days(), 0.0);
        QCOMPARE(DateTime::fromDateTime(QDateTime()).days(), 0.0);
    }

    void arithmetic()
    {
        // Adding or subtracting a double moves the value by whole or partial days. d sits at noon,
        // so d + 1 still reads 12 * 3600000 ms. The difference of two values is a plain day count.
        const DateTime d = DateTime::fromYmd(2026, 12, 31) + 0.5;
        QCOMPARE((d + 1).date(), QDate(2027, 1, 1));
        QCOMPARE((d - 365).date(), QDate(2025, 12, 31));
        QCOMPARE((d + 7) - d, 7.0);
        QVERIFY(d < d + 0.001);
        QCOMPARE((d + 1).msecsOfDay(), 12 * 3600000);
    }
};

// A GUI-less main runs the slots without a QApplication. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDateTime)
#include "test_datetime.moc"
