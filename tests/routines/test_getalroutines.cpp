/*
 * Qt tests for the number routines: zero padding, fixed-decimal text with a point or a comma,
 * Money amounts as text, parsing text to int, and the whole part of a double. The rows fix how
 * each routine rounds, where the minus sign goes, that text is padded to the requested width but
 * never cut, and what comes back on invalid or out-of-range input.
 */
#include <QTest>

#include <limits>

#include "routines/GetalRoutines.h"

using namespace orv;

class TestGetalRoutines : public QObject {
    Q_OBJECT
private slots:
    void metVoorloopNullen_data()
    {
        QTest::addColumn<qint64>("getal");
        QTest::addColumn<int>("lengte");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("padded") << qint64(42) << 5 << "00042";
        // The zeros go in front of the whole text, minus sign included, so -42 padded to 5 gives
        // 00-42.
        QTest::newRow("negative") << qint64(-42) << 5 << "00-42";
        // A number longer than the width is kept whole, and a width of zero or below adds nothing.
        QTest::newRow("longer not cut") << qint64(123456) << 3 << "123456";
        QTest::newRow("exact") << qint64(123) << 3 << "123";
        QTest::newRow("zero length") << qint64(7) << 0 << "7";
        QTest::newRow("negative length") << qint64(7) << -5 << "7";
        QTest::newRow("invoice file name") << qint64(1234) << 6 << "001234";
    }
    void metVoorloopNullen()
    {
        QFETCH(qint64, getal);
        QFETCH(int, lengte);
        QFETCH(QString, tekst);
        QCOMPARE(MetVoorloopNullen(getal, lengte), tekst);
    }

    void getalNaarTekst_data()
    {
        QTest::addColumn<int>("lengte");
        QTest::addColumn<int>("decimalen");
        QTest::addColumn<double>("waarde");
        QTest::addColumn<QString>("punt");
        QTest::addColumn<QString>("komma");
        QTest::newRow("right-aligned") << 10 << 2 << 1234.5 << "   1234.50" << "   1234,50";
        QTest::newRow("not cut") << 3 << 2 << 1234.5 << "1234.50" << "1234,50";
        // With no decimals 2.5 rounds away from zero, to 3.
        QTest::newRow("no decimals") << 5 << 0 << 2.5 << "    3" << "    3";
        QTest::newRow("negative") << 8 << 2 << -7.5 << "   -7.50" << "   -7,50";
        // The double for 2.675 lies just below the half, yet the expected 2.68 shows the intended
        // decimal half is rounded up.
        QTest::newRow("meant half") << 0 << 2 << 2.675 << "2.68" << "2,68";
        // -0.001 rounds to zero and loses its sign rather than printing -0.00.
        QTest::newRow("negative to zero") << 6 << 2 << -0.001 << "  0.00" << "  0,00";
        // Negative decimals act as zero.
        QTest::newRow("negative decimals") << 0 << -2 << 12.4 << "12" << "12";
        // Large values are written out in full digits, not in exponent form.
        QTest::newRow("huge") << 0 << 1 << 1e20 << "100000000000000000000.0" << "100000000000000000000,0";
    }
    void getalNaarTekst()
    {
        QFETCH(int, lengte);
        QFETCH(int, decimalen);
        QFETCH(double, waarde);
        QFETCH(QString, punt);
        QFETCH(QString, komma);
        QCOMPARE(GetalNaarTekst(lengte, decimalen, waarde), punt);
        QCOMPARE(GetalNaarTekstKomma(lengte, decimalen, waarde), komma);
    }

    void bedragNaarTekst_data()
    {
        QTest::addColumn<int>("lengte");
        QTest::addColumn<int>("decimalen");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("punt");
        QTest::addColumn<QString>("komma");
        // The raw value counts in ten-thousandths, so 210000 is 21.0000 and prints 21.00, and
        // width 5 pads 6.00 with one blank.
        QTest::newRow("VAT label 21") << 5 << 2 << qint64(210000) << "21.00" << "21,00";
        QTest::newRow("VAT label 6") << 5 << 2 << qint64(60000) << " 6.00" << " 6,00";
        // 26750 is 2.6750, an exact half, rounded away from zero to 2.68, and to -2.68 when
        // negative.
        QTest::newRow("exact half") << 0 << 2 << qint64(26750) << "2.68" << "2,68";
        QTest::newRow("negative half") << 8 << 2 << qint64(-26750) << "   -2.68" << "   -2,68";
        QTest::newRow("four decimals") << 0 << 4 << qint64(-12345678) << "-1234.5678" << "-1234,5678";
        // The largest qint64 prints exactly with all four decimals, which a double could not hold.
        QTest::newRow("largest") << 0 << 4 << std::numeric_limits<qint64>::max()
                                 << "922337203685477.5807" << "922337203685477,5807";
    }
    void bedragNaarTekst()
    {
        QFETCH(int, lengte);
        QFETCH(int, decimalen);
        QFETCH(qint64, raw);
        QFETCH(QString, punt);
        QFETCH(QString, komma);
        QCOMPARE(BedragNaarTekst(lengte, decimalen, Money::fromRaw(raw)), punt);
        QCOMPARE(BedragNaarTekstKomma(lengte, decimalen, Money::fromRaw(raw)), komma);
    }

    void tekstNaarGetal_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("getal");
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("leading blank") << " 12" << 12;
        // A leading blank is skipped but a trailing one fails; every failure, overflow past int
        // included, returns 0.
        QTest::newRow("trailing blank") << "12 " << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("all blanks") << "   " << 0;
        QTest::newRow("decimal point") << "1.5" << 0;
        QTest::newRow("decimal comma") << "1,5" << 0;
        QTest::newRow("negative") << "-42" << -42;
        QTest::newRow("plus") << "+42" << 42;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
        QTest::newRow("overflow") << "2147483648" << 0;
        QTest::newRow("far overflow") << "99999999999999999999999999" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("digits then letters") << "12ab" << 0;
    }
    void tekstNaarGetal()
    {
        QFETCH(QString, tekst);
        QFETCH(int, getal);
        QCOMPARE(TekstNaarGetal(tekst), getal);
    }

    void geheelDeel_data()
    {
        QTest::addColumn<double>("waarde");
        QTest::addColumn<int>("getal");
        // GeheelDeel first rounds to cents and then drops the fraction toward zero: 2.999 becomes
        // 3.00 and gives 3, 2.994 becomes 2.99 and gives 2, and -7.996 becomes -8.00 and gives -8.
        QTest::newRow("rounds to cents first") << 2.999 << 3;
        QTest::newRow("negative toward zero") << -7.5 << -7;
        QTest::newRow("positive toward zero") << 7.5 << 7;
        QTest::newRow("just below cent boundary") << 2.994 << 2;
        QTest::newRow("half a panel") << 640.0 / 2 << 320;
        QTest::newRow("negative small") << -0.001 << 0;
        QTest::newRow("negative rounds to whole") << -7.996 << -8;
        QTest::newRow("largest of the old range") << 999999999.99 << 999999999;
        QTest::newRow("beyond nine digits") << 1234567890.0 << 1234567890;
        // Values beyond int are clamped to its limits, infinity included, while NaN gives 0.
        QTest::newRow("beyond int") << 5e9 << std::numeric_limits<int>::max();
        QTest::newRow("beyond int negative") << -5e9 << std::numeric_limits<int>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void geheelDeel()
    {
        QFETCH(double, waarde);
        QFETCH(int, getal);
        QCOMPARE(GeheelDeel(waarde), getal);
    }
};

QTEST_GUILESS_MAIN(TestGetalRoutines)
#include "test_getalroutines.moc"
