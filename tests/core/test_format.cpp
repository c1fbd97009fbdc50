/*
 * Tests orv::fmt, which formats and parses doubles, fixed-point Money and DateTime values with ','
 * as the decimal mark and '.' or a blank as the thousands mark. The formatting tests drive number
 * masks (digit placeholders, grouping, optional decimals, quoted literals, semicolon sections) and
 * date/time masks (name, padding, 12-hour and composite tokens). The parsing tests show which
 * typed text each parser accepts or refuses, with refusal returned as an empty std::optional. They
 * also cover the Amount notation that allows ",-" endings. A closing randomized test runs
 * generated text through every parser and formatter and requires accepted values to survive being
 * written out and read back.
 */
#include <QTest>

#include <QRandomGenerator>

#include <cmath>
#include <limits>

#include "platform/core/Format.h"

using orv::DateTime;
using orv::Money;
namespace fmt = orv::fmt;

namespace {
// 31 December 2026, 14:05:09.007
DateTime sample()
{
    // The 7 ms part lets the zzz and z tokens show both padded and unpadded milliseconds.
    return DateTime::combine(DateTime::fromYmd(2026, 12, 31), DateTime::fromTime(14, 5, 9, 7));
}
} // namespace

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void formatFloat_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // In a mask '.' marks the decimal point and ',' the grouping, but the output swaps them,
        // so 1234567.891 prints as 1.234.567,89. Two decimal placeholders round to cents.
        const QString amount = QStringLiteral("##,###,##0.00");
        QTest::newRow("amount groups") << amount << 1234567.891 << "1.234.567,89";
        QTest::newRow("amount zero") << amount << 0.0 << "0,00";
        QTest::newRow("amount negative") << amount << -1234.5 << "-1.234,50";
        // 2.675 and 1.005 are stored slightly below the half in binary, yet they are expected to
        // round up. Rounding therefore follows the decimal value the literal was written as, not
        // the exact binary value, and it goes away from zero for negatives too.
        QTest::newRow("amount meant half") << amount << 2.675 << "2,68";
        QTest::newRow("amount meant half 1.005") << amount << 1.005 << "1,01";
        QTest::newRow("amount negative half") << amount << -2.675 << "-2,68";
        // Integer digits beyond the mask's placeholders are still printed and keep the same
        // grouping.
        QTest::newRow("amount more digits than mask") << amount << 123456789012.5 << "123.456.789.012,50";
        QTest::newRow("amount huge") << amount << 1e20 << "100.000.000.000.000.000.000,00";
        // A value that rounds to zero prints with no minus sign, so -0.004 and -0.0 both give
        // 0,00.
        QTest::newRow("amount small positive") << amount << 0.004 << "0,00";
        QTest::newRow("amount small negative") << amount << -0.004 << "0,00";
        QTest::newRow("amount negative zero") << amount << -0.0 << "0,00";
        QTest::newRow("edit amount") << "#######0.00" << 1234567.5 << "1234567,50";
        QTest::newRow("weight") << "##,###,##0.000" << 12.3456 << "12,346";
        // Rounding comes before grouping. 999.9996 rounded to three decimals is 1000.000, and only
        // then gains a separator. 999.5 under #,##0 likewise gives 1.000.
        QTest::newRow("weight rounds up a group") << "##,###,##0.000" << 999.9996 << "1.000,000";
        QTest::newRow("percentage") << "##0.00" << 5.0 << "5,00";
        QTest::newRow("percentage short") << "#0.00" << 0.5 << "0,50";
        // Whole-number masks round half away from zero: 12.5 gives 13 and -12.5 gives -13. -0.4
        // gives 0 with no sign.
        QTest::newRow("whole half up") << "#####0" << 12.5 << "13";
        QTest::newRow("whole half negative") << "#####0" << -12.5 << "-13";
        QTest::newRow("whole small") << "#######0" << 0.4 << "0";
        QTest::newRow("whole negative to zero") << "#0" << -0.4 << "0";
        QTest::newRow("plain") << "0.00" << -0.001 << "0,00";
        // '#' prints a digit only when it is significant, so zero under a mask of only '#' yields
        // empty text. A '0' always prints a digit.
        QTest::newRow("hash only zero") << "#" << 0.0 << "";
        // After the point, '#' drops trailing zero decimals and '0' keeps them. 1 under 0.##
        // prints 1 without a decimal mark, and under 0.0# prints 1,0.
        QTest::newRow("optional decimals none") << "0.##" << 1.0 << "1";
        QTest::newRow("optional decimals one") << "0.##" << 1.5 << "1,5";
        QTest::newRow("min one decimal") << "0.0#" << 1.0 << "1,0";
        QTest::newRow("leading zeros") << "000000" << 42.0 << "000042";
        QTest::newRow("grouping exact") << "#,##0" << 100000.0 << "100.000";
        QTest::newRow("grouping after rounding") << "#,##0" << 999.5 << "1.000";
        // With no integer placeholder, a nonzero whole part still prints, but a zero whole part is
        // left out, so 0.5 shows as ",50".
        QTest::newRow("no integer placeholder") << ".00" << 12.5 << "12,50";
        QTest::newRow("no integer placeholder small") << ".00" << 0.5 << ",50";
        // A literal between placeholders splits the digits: 1234 under 00-00 gives 12-34.
        QTest::newRow("literal between digits") << "00-00" << 1234.0 << "12-34";
        // Sections split by ';' apply to positive, negative and zero values. The negative section
        // prints the absolute value inside its own literals. The zero section is picked after
        // rounding, which is why -0.001 shows "nul".
        QTest::newRow("sections positive") << "0.00;(0.00);nul" << 5.0 << "5,00";
        QTest::newRow("sections negative") << "0.00;(0.00);nul" << -5.0 << "(5,00)";
        QTest::newRow("sections zero") << "0.00;(0.00);nul" << 0.0 << "nul";
        QTest::newRow("sections rounds to zero") << "0.00;(0.00);nul" << -0.001 << "nul";
        // An empty negative section falls back to the first section with a minus sign. With only
        // two sections, zero uses the first one.
        QTest::newRow("empty negative section") << "0.00;;nul" << -5.0 << "-5,00";
        QTest::newRow("two sections zero") << "0.00;(0.00)" << 0.0 << "0,00";
        // Text in single or double quotes is copied as is, even a ';'. An unterminated quote runs
        // to the end of the mask. A minus sign goes in front of leading literals, as in -EUR 5,00.
        QTest::newRow("quoted prefix") << "\"EUR \"0.00" << 5.0 << "EUR 5,00";
        QTest::newRow("quoted suffix") << "0.00' %'" << 21.0 << "21,00 %";
        QTest::newRow("quoted semicolon") << "0.00\";\"" << 1.0 << "1,00;";
        QTest::newRow("unterminated quote") << "0 'st" << 3.0 << "3 st";
        QTest::newRow("plain literal") << "0.00%" << 21.0 << "21,00%";
        QTest::newRow("negative before literal") << "\"EUR \"0.00" << -5.0 << "-EUR 5,00";
        // An empty mask selects general format with the shortest plain text. 1e20 and 0.00001
        // switch to E notation, while 0.0001 stays plain.
        QTest::newRow("general") << "" << 1234.5 << "1234,5";
        QTest::newRow("general fraction") << "" << 0.1 << "0,1";
        QTest::newRow("general negative") << "" << -2.5 << "-2,5";
        QTest::newRow("general zero") << "" << 0.0 << "0";
        QTest::newRow("general large") << "" << 1e20 << "1E20";
        QTest::newRow("general tiny") << "" << 0.00001 << "1E-5";
        QTest::newRow("general small") << "" << 0.0001 << "0,0001";
        // 0.1 + 0.2 is not exactly 0.3 as a double, but it prints as 0,3. General format does not
        // show the binary tail.
        QTest::newRow("general fifteen digits") << "" << 0.1 + 0.2 << "0,3";
        // NaN and infinities ignore the mask and print as NAN and -INF.
        QTest::newRow("nan") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN";
        QTest::newRow("minus infinity") << "0.00" << -std::numeric_limits<double>::infinity() << "-INF";
    }
    void formatFloat()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(fmt::formatFloat(mask, value), expected);
    }

    void formatMoney_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("expected");
        // Money raw values count ten-thousandths, so 26750 is 2.6750 and rounds half away from
        // zero to 2,68. Under "0", raw 4999 is 0.4999 and gives 0, while 5000 gives 1.
        QTest::newRow("half up") << "##,###,##0.00" << qint64(26750) << "2,68";
        QTest::newRow("half negative") << "##,###,##0.00" << qint64(-26750) << "-2,68";
        QTest::newRow("below half") << "0" << qint64(4999) << "0";
        QTest::newRow("half to whole") << "0" << qint64(5000) << "1";
        QTest::newRow("negative half to whole") << "0" << qint64(-5000) << "-1";
        // Both qint64 extremes print exact to the last digit, which a double could not hold.
        QTest::newRow("largest") << "##,###,##0.0000" << std::numeric_limits<qint64>::max() << "922.337.203.685.477,5807";
        QTest::newRow("smallest") << "0.0000" << std::numeric_limits<qint64>::min() << "-922337203685477,5808";
        // General format for Money drops trailing zeros (raw 12345000 gives 1234,5) but keeps all
        // four decimals when they are needed (raw 1 gives 0,0001).
        QTest::newRow("general") << "" << qint64(12345000) << "1234,5";
        QTest::newRow("general exact") << "" << qint64(1) << "0,0001";
        QTest::newRow("general all digits") << "" << std::numeric_limits<qint64>::max() << "922337203685477,5807";
        // Raw 49 is 0.0049, which rounds to 0,00 under the first section, so the zero section "-"
        // is printed.
        QTest::newRow("zero section") << "0.00;-0.00;-" << qint64(49) << "-";
    }
    void formatMoney()
    {
        QFETCH(QString, mask);
        QFETCH(qint64, raw);
        QFETCH(QString, expected);
        QCOMPARE(fmt::formatMoney(mask, Money::fromRaw(raw)), expected);
    }

    void formatFixed()
    {
        // formatFixed prints a set number of decimals with no grouping and rounds half away from
        // zero. Negative decimals act as zero, and a result of zero loses its sign. With Money it
        // rounds below four decimals (1.2345 gives 1,235) and pads with zeros above four.
        QCOMPARE(fmt::formatFixed(1234.5, 2), QStringLiteral("1234,50"));
        QCOMPARE(fmt::formatFixed(-1234.5, 2), QStringLiteral("-1234,50"));
        QCOMPARE(fmt::formatFixed(-0.004, 2), QStringLiteral("0,00"));
        QCOMPARE(fmt::formatFixed(2.5, 0), QStringLiteral("3"));
        QCOMPARE(fmt::formatFixed(2.5, -3), QStringLiteral("3"));
        QCOMPARE(fmt::formatFixed(Money::fromRaw(12345), 3), QStringLiteral("1,235"));
        QCOMPARE(fmt::formatFixed(Money::fromRaw(-12345), 6), QStringLiteral("-1,234500"));
    }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("expected");
        // s is the sample with its time, midnight is the same day with no fraction, and feb is a
        // day whose expected names are Sunday and February.
        const double s = sample().days();
        const double midnight = DateTime::fromYmd(2026, 12, 31).days();
        const double feb = DateTime::fromYmd(2026, 2, 1).days();
        // '/' in a date mask prints as '-', and 'nn' means minutes.
        QTest::newRow("slashes print dashes") << "dd/mm/yyyy hh:nn" << s << "31-12-2026 14:05";
        QTest::newRow("short parts") << "d-m-yy" << feb << "1-2-26";
        // Names come out in Dutch. dddd is the full day name and ddd its two-letter form; mmmm is
        // the full month and mmm its short form.
        QTest::newRow("long names") << "dddd d mmmm yyyy" << s << "donderdag 31 december 2026";
        QTest::newRow("short names") << "ddd mmm" << s << "do dec";
        QTest::newRow("sunday february") << "dddd mmmm mmm" << feb << "zondag februari feb";
        // Letter tokens match regardless of case.
        QTest::newRow("upper case letters") << "DD-MM-YYYY" << s << "31-12-2026";
        // 'mm' right after an hour token means minutes, not the month.
        QTest::newRow("minutes after hour") << "hh:mm" << s << "14:05";
        QTest::newRow("unpadded time") << "h:n:s" << s << "14:5:9";
        QTest::newRow("milliseconds") << "hh:nn:ss.zzz" << s << "14:05:09.007";
        QTest::newRow("milliseconds short") << "z" << s << "7";
        QTest::newRow("c with time") << "c" << s << "31-12-2026 14:05:09";
        // 'c' prints the date followed by the long time, and leaves the time out when it is
        // exactly midnight.
        QTest::newRow("c at midnight") << "c" << midnight << "31-12-2026";
        QTest::newRow("empty mask") << "" << s << "31-12-2026 14:05:09";
        // Five d's give the short date and six the long date. 't' gives the short time and 'tt'
        // the long time.
        QTest::newRow("short date") << "ddddd" << s << "31-12-2026";
        QTest::newRow("long date") << "dddddd" << s << "31 december 2026";
        QTest::newRow("short time") << "t" << s << "14:05";
        QTest::newRow("long time") << "tt" << s << "14:05:09";
        // An am/pm or a/p token turns the hour into a 12-hour clock and prints the marker in the
        // mask's own case. At midnight the hour reads 12.
        QTest::newRow("pm") << "h am/pm" << s << "2 pm";
        QTest::newRow("PM") << "hh AM/PM" << s << "02 PM";
        QTest::newRow("midnight a/p") << "h a/p" << midnight << "12 a";
        QTest::newRow("quoted single") << "'dag' d" << s << "dag 31";
        QTest::newRow("quoted double") << "\"uur\" h" << s << "uur 14";
        QTest::newRow("epoch") << "dd-mm-yyyy hh:nn" << 0.0 << "30-12-1899 00:00";
        // -1.25 formats as 06:00 on the day before the one numbered -1's neighbour at zero. The
        // time is taken from the absolute fraction, the same as in the DateTime tests.
        QTest::newRow("before epoch") << "dd-mm-yyyy hh:nn" << -1.25 << "29-12-1899 06:00";
        QTest::newRow("time from sums") << "hh:nn:ss" << 14.0 / 24 + 5.0 / 1440 << "14:05:00";
        // A value with no valid date formats as empty text.
        QTest::newRow("not a day") << "dd-mm-yyyy" << std::numeric_limits<double>::quiet_NaN() << "";
        QTest::newRow("far away") << "dd-mm-yyyy" << 1e300 << "";
    }
    void formatDateTime()
    {
        QFETCH(QString, mask);
        QFETCH(double, days);
        QFETCH(QString, expected);
        QCOMPARE(fmt::formatDateTime(mask, DateTime(days)), expected);
    }

    void formatDateAndTime()
    {
        // formatDate and formatTime give the same text as the short-date and long-time tokens.
        QCOMPARE(fmt::formatDate(sample()), QStringLiteral("31-12-2026"));
        QCOMPARE(fmt::formatTime(sample()), QStringLiteral("14:05:09"));
    }

    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        // Only ASCII digits are accepted, with optional leading spaces and a single sign. Tabs,
        // trailing blanks, decimal marks and digits from other scripts are refused.
        QTest::newRow("plain") << "12" << true << qint64(12);
        QTest::newRow("leading blanks") << "  12" << true << qint64(12);
        QTest::newRow("negative") << "-12" << true << qint64(-12);
        QTest::newRow("plus") << "+7" << true << qint64(7);
        QTest::newRow("minus zero") << " -0" << true << qint64(0);
        // The full qint64 range is readable, including the minimum, whose magnitude is one more
        // than the maximum's. One past the maximum is refused rather than wrapped.
        QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("overflow") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("far overflow") << "99999999999999999999999" << false << qint64(0);
        QTest::newRow("trailing blank") << "12 " << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("blank") << " " << false << qint64(0);
        QTest::newRow("point") << "1.5" << false << qint64(0);
        QTest::newRow("comma") << "1,5" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("double sign") << "--1" << false << qint64(0);
        QTest::newRow("blank after sign") << "- 1" << false << qint64(0);
        QTest::newRow("tab") << "\t12" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("other digits") << QString::fromUtf8("\u0663") << false << qint64(0);
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto r = fmt::parseInteger(text);
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(*r, value);
    }

    void parseFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        // ',' is the decimal mark. '.' is accepted only as a thousands separator, so "1.5" is
        // refused. The exponent letter may be e or E. An underflow to zero is accepted, but an
        // overflow past the double range is refused.
        QTest::newRow("comma") << "1,5" << true << 1.5;
        QTest::newRow("blanks around") << " -2,25 " << true << -2.25;
        QTest::newRow("exponent") << "1E3" << true << 1000.0;
        QTest::newRow("negative exponent") << "1,5e-2" << true << 0.015;
        QTest::newRow("no integer digits") << ",5" << true << 0.5;
        QTest::newRow("no decimals") << "5," << true << 5.0;
        QTest::newRow("tenth") << "0,1" << true << 0.1;
        QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
        QTest::newRow("point") << "1.5" << false << 0.0;
        // Thousands grouped as people type them: '.' or a blank, groups of three.
        QTest::newRow("grouping") << "1.000,5" << true << 1000.5;
        QTest::newRow("grouping, two groups") << "-12.345.678,25" << true << -12345678.25;
        QTest::newRow("grouping without decimals") << "1.000" << true << 1000.0;
        QTest::newRow("grouped by a blank") << "1 000" << true << 1000.0;
        QTest::newRow("grouped by a no-break space") << QStringLiteral("2\u00A0500,75") << true << 2500.75;
        // Each group after a separator must have exactly three digits, and the first group one to
        // three. One kind of separator is used throughout, and grouping may appear only before the
        // comma.
        QTest::newRow("group of two") << "1.00,5" << false << 0.0;
        QTest::newRow("group of four") << "1.0000" << false << 0.0;
        QTest::newRow("first group of four") << "1000.000" << false << 0.0;
        QTest::newRow("mixed separators") << "1.000 000" << false << 0.0;
        QTest::newRow("grouping after the comma") << "1,000.5" << false << 0.0;
        QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12") << false << 0.0;
        QTest::newRow("two commas") << "1,5,2" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("bare exponent") << "1E" << false << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("huge exponent") << "1e99999999999999999999" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("comma only") << "," << false << 0.0;
    }
    void parseFloat()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto r = fmt::parseFloat(text);
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(*r, value);
    }

    void parseMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        // Money is read exactly from the decimal text, so 2,675 gives raw 26750 with no binary
        // error. A fifth decimal rounds half to even: 0,00005 gives 0 and 0,00015 gives 2, while
        // 0,000051 is above the half and gives 1. Formatting, by contrast, rounds half away from
        // zero.
        QTest::newRow("exact") << "2,675" << true << qint64(26750);
        QTest::newRow("four decimals") << "-1234,5678" << true << qint64(-12345678);
        QTest::newRow("tenth exact") << "0,1" << true << qint64(1000);
        QTest::newRow("tie to even down") << "0,00005" << true << qint64(0);
        QTest::newRow("tie to even up") << "0,00015" << true << qint64(2);
        QTest::newRow("above tie") << "0,000051" << true << qint64(1);
        QTest::newRow("fifth decimal") << "1,23456" << true << qint64(12346);
        QTest::newRow("negative tie") << "-0,00025" << true << qint64(-2);
        QTest::newRow("blanks") << " 7 " << true << qint64(70000);
        // The exponent moves the decimal point before rounding. 12,3e-1 is 1,23, which is raw
        // 12300.
        QTest::newRow("exponent") << "1e3" << true << qint64(10000000);
        QTest::newRow("negative exponent") << "12,3e-1" << true << qint64(12300);
        // Limits are checked on the exact value, so raw max is read and one ten-thousandth more is
        // refused. The minimum is reached by reading formatFixed's own text for MinRaw. An
        // exponent far below zero reads as 0, and one far above is refused.
        QTest::newRow("largest") << "922337203685477,5807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond") << "922337203685477,5808" << false << qint64(0);
        QTest::newRow("smallest as written") << fmt::formatFixed(Money::fromRaw(Money::MinRaw), 4) << true
                                             << std::numeric_limits<qint64>::min();
        QTest::newRow("below smallest") << "-922337203685477,5809" << false << qint64(0);
        QTest::newRow("far beyond") << "1E999999" << false << qint64(0);
        QTest::newRow("tiny") << "1E-999999" << true << qint64(0);
        QTest::newRow("point") << "1.5" << false << qint64(0);
        QTest::newRow("grouping") << "1.000,50" << true << qint64(10005000);
        QTest::newRow("empty") << "" << false << qint64(0);
    }
    void parseMoney()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const auto r = fmt::parseMoney(text);
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(r->raw(), raw);
    }

    // An amount may end its whole units in ",-" or ",--"; plain numbers may not.
    void parseAmountNotation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        // In Amount notation, ",-" or ",--" after the whole units means no decimals. At least one
        // digit must come before it, and only blanks may follow. parseMoney and parseFloat must
        // agree: the float equals raw / 10000.
        QTest::newRow("5000,-") << "5000,-" << true << qint64(50000000);
        QTest::newRow("5.000,-") << "5.000,-" << true << qint64(50000000);
        QTest::newRow("5.000,--") << "5.000,--" << true << qint64(50000000);
        QTest::newRow("-12,-") << "-12,-" << true << qint64(-120000);
        QTest::newRow("trailing blank") << "12,- " << true << qint64(120000);
        QTest::newRow(",- alone") << ",-" << false << qint64(0);
        QTest::newRow("sign only") << "-,-" << false << qint64(0);
        QTest::newRow("5,-0") << "5,-0" << false << qint64(0);
        QTest::newRow("three dashes") << "5,---" << false << qint64(0);
        QTest::newRow("dash without comma") << "5-" << false << qint64(0);
        QTest::newRow("1.000,50") << "1.000,50" << true << qint64(10005000);
        QTest::newRow("12,5") << "12,5" << true << qint64(125000);
    }
    void parseAmountNotation()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const auto money = fmt::parseMoney(text, fmt::Notation::Amount);
        QCOMPARE(money.has_value(), ok);
        const auto number = fmt::parseFloat(text, fmt::Notation::Amount);
        QCOMPARE(number.has_value(), ok);
        if (ok) {
            QCOMPARE(money->raw(), raw);
            QCOMPARE(*number, raw / 10000.0);
        }
        // A dash anywhere but the start is refused by the default notation.
        if (text.contains(QLatin1Char('-')) && !text.startsWith(QLatin1Char('-'))) {
            QVERIFY(!fmt::parseMoney(text));   // not in a plain number
            QVERIFY(!fmt::parseFloat(text));
        }
    }

    // Whole units of 10^-decimals, exact: more decimals than asked for fail
    // instead of being rounded away.
    void parseFixed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        // parseFixed returns an integer in units of 10^-decimals. With 2 decimals, 1.250,50 gives
        // 125050 and 12,5 is padded to 1250. Extra decimals pass only if they are zeros.
        QTest::newRow("1.000,00") << "1.000,00" << 2 << false << true << qint64(100000);
        QTest::newRow("1.250,50") << "1.250,50" << 2 << false << true << qint64(125050);
        QTest::newRow("12,5") << "12,5" << 2 << false << true << qint64(1250);
        QTest::newRow("five decimals") << "-1,00001" << 5 << false << true << qint64(-100001);
        QTest::newRow("trailing zeros beyond") << "2,5000000" << 2 << false << true << qint64(250);
        QTest::newRow("one decimal too many") << "1,000001" << 5 << false << false << qint64(0);
        // With 0 decimals, grouping is still read, but any nonzero decimal is refused.
        QTest::newRow("none asked") << "1.000.000" << 0 << false << true << qint64(1000000);
        QTest::newRow("none asked, a decimal") << "7,5" << 0 << false << false << qint64(0);
        QTest::newRow("5.000,- as amount") << "5.000,-" << 2 << true << true << qint64(500000);
        QTest::newRow("5.000,-- as amount") << "5.000,--" << 2 << true << true << qint64(500000);
        QTest::newRow("5.000,- plain") << "5.000,-" << 2 << false << false << qint64(0);
        QTest::newRow("wrong grouping") << "1.00,5" << 2 << true << false << qint64(0);
        // A negative zero reads as plain 0. The largest row is qint64 max in hundredths, and one
        // unit more is refused.
        QTest::newRow("zero") << "-0,000" << 2 << false << true << qint64(0);
        QTest::newRow("largest") << "92233720368547758,07" << 2 << false << true
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond") << "92233720368547758,08" << 2 << false << false << qint64(0);
        QTest::newRow("far beyond") << "1E40" << 2 << false << false << qint64(0);
        QTest::newRow("empty") << "" << 2 << false << false << qint64(0);
        QTest::newRow("minus only") << "-" << 2 << true << false << qint64(0);
        // What typing leaves of "1,000,000", "1,000.00" and "1.000,000".
        QTest::newRow("two commas") << "1,000,000" << 2 << false << false << qint64(0);
        QTest::newRow("two commas as amount") << "1,000,000" << 2 << true << false << qint64(0);
        QTest::newRow("two commas, two decimals") << "1,000,00" << 2 << true << false << qint64(0);
        QTest::newRow("comma and point") << "1,000.00" << 2 << true << false << qint64(0);
        QTest::newRow("three zero decimals") << "1.000,000" << 2 << true << true << qint64(100000);
    }
    void parseFixed()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(bool, amount);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto r = fmt::parseFixed(text, decimals, amount ? fmt::Notation::Amount : fmt::Notation::Plain);
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(*r, value);
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: refused
        // Two-digit years are put in the current century, taken from the clock when the test runs,
        // so even 99 gives the current century plus 99.
        const int century = QDate::currentDate().year() / 100 * 100;
        // A date is day-month-year separated only by '-'. Day and month have one or two digits,
        // the year two or four, and year 0 is refused. Blanks may appear only at the ends, and the
        // date must exist on the calendar.
        QTest::newRow("full") << "31-12-2026" << QDate(2026, 12, 31);
        QTest::newRow("two-digit year") << "31-12-26" << QDate(century + 26, 12, 31);
        QTest::newRow("two-digit year 99") << "1-1-99" << QDate(century + 99, 1, 1);
        QTest::newRow("single digits") << "1-2-2026" << QDate(2026, 2, 1);
        QTest::newRow("blanks around") << " 1-2-2026 " << QDate(2026, 2, 1);
        QTest::newRow("leap day") << "29-02-2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29-02-2025" << QDate();
        QTest::newRow("impossible") << "31-02-2026" << QDate();
        QTest::newRow("day zero") << "00-12-2026" << QDate();
        QTest::newRow("month 13") << "31-13-2026" << QDate();
        QTest::newRow("year zero") << "1-1-0000" << QDate();
        QTest::newRow("slashes") << "31/12/2026" << QDate();
        QTest::newRow("year first") << "2026-12-31" << QDate();
        QTest::newRow("no year") << "31-12" << QDate();
        QTest::newRow("five-digit year") << "31-12-12345" << QDate();
        QTest::newRow("with time") << "31-12-2026 10:00" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("blank inside") << "31 -12-2026" << QDate();
    }
    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto r = fmt::parseDate(text);
        QCOMPARE(r.has_value(), date.isValid());
        if (r) {
            QCOMPARE(r->date(), date);
            // A parsed date carries no time of day.
            QCOMPARE(r->timeFraction(), 0.0);
        }
    }

    void parseDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: refused
        QTest::addColumn<int>("msecs");
        // A date may be followed by one or more blanks and then a time of hours and minutes, with
        // optional seconds. The blank is required, trailing text is refused, and a date before the
        // epoch still keeps its time of day as milliseconds.
        QTest::newRow("date only") << "31-12-2026" << QDate(2026, 12, 31) << 0;
        QTest::newRow("minutes") << "31-12-2026 14:05" << QDate(2026, 12, 31) << (14 * 60 + 5) * 60000;
        QTest::newRow("seconds") << "31-12-2026  14:05:30 " << QDate(2026, 12, 31) << ((14 * 60 + 5) * 60 + 30) * 1000;
        QTest::newRow("before epoch") << "29-12-1899 06:00" << QDate(1899, 12, 29) << 6 * 3600000;
        QTest::newRow("no blank") << "31-12-202614:05" << QDate() << 0;
        QTest::newRow("bad hour") << "31-12-2026 25:00" << QDate() << 0;
        QTest::newRow("trailing text") << "31-12-2026 14:05 x" << QDate() << 0;
        QTest::newRow("bad date") << "31-02-2026 14:05" << QDate() << 0;
    }
    void parseDateTime()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(int, msecs);
        const auto r = fmt::parseDateTime(text);
        QCOMPARE(r.has_value(), date.isValid());
        if (r) {
            QCOMPARE(r->date(), date);
            QCOMPARE(r->msecsOfDay(), msecs);
        }
    }

    void parseTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("msecs"); // -1: refused
        // A time has one- or two-digit fields for hour and minute, with optional seconds and
        // optional ",milliseconds". The hour must be below 24 and the minute below 60. The
        // result's date part is day 0.
        QTest::newRow("minutes") << "14:05" << (14 * 60 + 5) * 60000;
        QTest::newRow("seconds") << "14:05:30" << ((14 * 60 + 5) * 60 + 30) * 1000;
        QTest::newRow("milliseconds") << "14:05:30,250" << ((14 * 60 + 5) * 60 + 30) * 1000 + 250;
        QTest::newRow("single digits with blanks") << " 9:5 " << (9 * 60 + 5) * 60000;
        QTest::newRow("last minute") << "23:59:59" << 86399000;
        QTest::newRow("hour 24") << "24:00" << -1;
        QTest::newRow("minute 60") << "14:60" << -1;
        QTest::newRow("hour only") << "14" << -1;
        QTest::newRow("three digits") << "140:05" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("point") << "14.05" << -1;
    }
    void parseTime()
    {
        QFETCH(QString, text);
        QFETCH(int, msecs);
        const auto r = fmt::parseTime(text);
        QCOMPARE(r.has_value(), msecs >= 0);
        if (r) {
            QCOMPARE(r->dateOnly().days(), 0.0);
            QCOMPARE(r->msecsOfDay(), msecs);
        }
    }

    // Formatting what was parsed gives the text back.
    void roundTrip()
    {
        // '/' in the mask prints as '-', so the formatted text matches the parsed input.
        const auto dt = fmt::parseDateTime(QStringLiteral("31-12-2026 14:05:09"));
        QVERIFY(dt);
        QCOMPARE(fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), *dt), QStringLiteral("31-12-2026 14:05:09"));
        const auto m = fmt::parseMoney(QStringLiteral("-1234,56"));
        QVERIFY(m);
        QCOMPARE(fmt::formatMoney(QStringLiteral("##,###,##0.00"), *m), QStringLiteral("-1.234,56"));
    }

    // Typed text of any shape is refused or read, never thrown on; what is read
    // is written back and read again to the same value.
    void anyTextIsSafe()
    {
        // The alphabet mixes digits, separators, mask letters, a tab and a non-ASCII letter, so
        // random strings reach every parser and formatter path. The fixed seed makes each run
        // repeat the same strings.
        static const QString alphabet = QStringLiteral("0123456789 ,.-+eE:;#'\"dmyhnsz/acAMP\u00e9\t");
        QRandomGenerator rng(20261231);
        const auto randomText = [&rng] {
            QString t;
            // bounded(14) excludes 14, so texts have 0 to 13 characters.
            const int n = rng.bounded(14);
            for (int i = 0; i < n; ++i)
                t += alphabet[rng.bounded(static_cast<int>(alphabet.size()))];
            return t;
        };
        for (int round = 0; round < 20000; ++round) {
            const QString text = randomText();
            // Each accepted value must be read back from its own formatted text: integers via
            // QString::number, Money with four decimals, dates via formatDate, and times via a
            // mask that keeps milliseconds. Floats are only required to be finite, and date-times
            // to have a valid date.
            if (const auto i = fmt::parseInteger(text))
                QCOMPARE(fmt::parseInteger(QString::number(*i)), i);
            if (const auto m = fmt::parseMoney(text))
                QCOMPARE(fmt::parseMoney(fmt::formatFixed(*m, 4)), m);
            if (const auto f = fmt::parseFloat(text))
                QVERIFY(std::isfinite(*f));
            if (const auto d = fmt::parseDate(text))
                QCOMPARE(fmt::parseDate(fmt::formatDate(*d)), d);
            if (const auto dt = fmt::parseDateTime(text))
                QVERIFY(dt->date().isValid());
            if (const auto t = fmt::parseTime(text))
                QCOMPARE(fmt::parseTime(fmt::formatDateTime(QStringLiteral("hh:nn:ss,zzz"), *t)), t);
            // generateDouble lies in [0, 1), so the factor spans [-0.5, 0.5). bounded(-6, 22)
            // excludes 22, which puts magnitudes up to about 10^21.
            const double value = (rng.generateDouble() - 0.5) * std::pow(10.0, rng.bounded(-6, 22));
            // The random text is used as a mask and the results are thrown away. These calls only
            // have to return.
            fmt::formatFloat(text, value);
            // Money is built from any 64-bit pattern, qint64 min included.
            fmt::formatMoney(text, Money::fromRaw(static_cast<qint64>(rng.generate64())));
            fmt::formatDateTime(text, DateTime(value));
        }
    }
};

// A GUI-less main runs the slots without a QApplication. The moc include is needed for the
// Q_OBJECT class in this source file.
QTEST_GUILESS_MAIN(TestFormat)
#include "test_format.moc"
