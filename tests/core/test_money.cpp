/*
 * Checks Money, a fixed-point amount whose raw value counts ten-thousandths (1.99 is raw 19900),
 * and Exact, the exact product or quotient of Money values that one of several rules turns back
 * into Money. Data-driven slots pass a rule, a fraction num / den and a reference sign through
 * apply. Other slots check products and quotients against hand-worked amounts and compare the
 * rules with an integer formula on 20000 pseudo-random pairs. The last ones push values to the
 * limits: there sums and products saturate at MaxRaw or MinRaw, and division by zero gives an
 * undefined value that converts to zero.
 */
#include <QTest>

#include "platform/core/Money.h"

using orv::Exact;
using orv::Money;

namespace {

// Goes through fromDouble, so an expected 0.67 becomes raw 6700, with ties going to even.
Money m(double v) { return Money::fromDouble(v); }

// One tag for each conversion of an Exact to Money, so one data table can cover all of them.
enum class Rule { Round, Cut, Journal, Trunc, Units, Nudge9, Nearest };

// Maps each Rule to its Exact method. Trunc, Units and Nearest ignore refSign. Nudge9 passes 9 and
// 10000, a nudge of 9/10000 cent.
Money apply(Rule rule, const Exact &x, int refSign)
{
    switch (rule) {
    case Rule::Round: return x.roundToCents(refSign);
    case Rule::Cut: return x.cutToCents(refSign);
    case Rule::Journal: return x.cutToCentsJournal(refSign);
    case Rule::Trunc: return x.truncToCents();
    case Rule::Units: return x.truncToUnits();
    case Rule::Nudge9: return x.cutToCentsWithNudge(refSign, 9, 10000);
    case Rule::Nearest: return x.roundToMoney();
    }
    // Reached only for a value outside the enum, and gives a default Money.
    return {};
}

} // namespace

// Lets Rule be a data column, which QTest::addColumn and QFETCH need.
Q_DECLARE_METATYPE(Rule)

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void fromDoubleTiesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("plain") << 1.99 << qint64(19900);
        QTest::newRow("negative") << -1.99 << qint64(-19900);
        // 0.03125 and 0.09375 are exact in binary, so 312.5 and 937.5 ten-thousandths are true
        // ties. They go to the even 312 and 938.
        QTest::newRow("tie to even down") << 0.03125 << qint64(312);
        QTest::newRow("tie to even up") << 0.09375 << qint64(938);
        QTest::newRow("negative tie") << -0.03125 << qint64(-312);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void fromDoubleTiesToEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(Money::fromDouble(value).raw(), raw);
    }
    // 1234.5678 is raw 12345678 and converts back to the same double.
    void roundTrip() { QCOMPARE(Money::fromDouble(1234.5678).toDouble(), 1234.5678); }

    // The cent rules on exact values num / den, with ties and negatives.
    void centRules_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<int>("refSign");
        QTest::addColumn<double>("expected");

        // Round to cents: half away from zero relative to the reference's sign.
        QTest::newRow("round tie up") << Rule::Round << 1005LL << 1000LL << 1 << 1.01;
        // With ref -1 the half cent is subtracted: -100.5 - 0.5 = -101 cents, so -1.01.
        QTest::newRow("round tie down negative") << Rule::Round << -1005LL << 1000LL << -1 << -1.01;
        QTest::newRow("round below tie") << Rule::Round << 10049LL << 10000LL << 1 << 1.00;
        QTest::newRow("round negative below tie") << Rule::Round << -10049LL << 10000LL << -1 << -1.00;
        // A reference sign of 0 counts as positive: 0.5 + 0.5 = 1 cent.
        QTest::newRow("round zero ref counts positive") << Rule::Round << 5LL << 1000LL << 0 << 0.01;
        // The half cent follows the reference, not the value: -100.5 + 0.5 = -100 cents, so -1.00.
        QTest::newRow("round negative value, positive ref") << Rule::Round << -1005LL << 1000LL << 1 << -1.00;
        QTest::newRow("round positive value, negative ref") << Rule::Round << 1005LL << 1000LL << -1 << 1.00;
        // -0.4 + 0.5 = 0.1 cent, which truncates to 0.
        QTest::newRow("round small negative, positive ref") << Rule::Round << -4LL << 1000LL << 1 << 0.00;
        QTest::newRow("round small negative, negative ref") << Rule::Round << -5LL << 1000LL << -1 << -0.01;
        // 2/3 is 66.67 cents. Adding 0.5 gives 67.17, which truncates to 67.
        QTest::newRow("round thirds") << Rule::Round << 2LL << 3LL << 1 << 0.67;

        // Cut to cents: a nudge of 0.01 cent toward the reference's sign.
        QTest::newRow("cut 0.9999") << Rule::Cut << 9999LL << 10000LL << 1 << 1.00;
        // 99.989 + 0.01 = 99.999 cents, which truncates to 99, so 0.99.
        QTest::newRow("cut 0.99989") << Rule::Cut << 99989LL << 100000LL << 1 << 0.99;
        QTest::newRow("cut -0.9999") << Rule::Cut << -9999LL << 10000LL << -1 << -1.00;
        QTest::newRow("cut -0.9999 positive ref") << Rule::Cut << -9999LL << 10000LL << 1 << -0.99;
        QTest::newRow("cut 0.9999 negative ref") << Rule::Cut << 9999LL << 10000LL << -1 << 0.99;
        QTest::newRow("cut 59.7 cents") << Rule::Cut << 597LL << 1000LL << 1 << 0.59;
        // -100 + 0.01 = -99.99 cents truncates toward zero to -99, so a whole amount against the
        // reference loses a cent.
        QTest::newRow("cut -1.00 positive ref") << Rule::Cut << -1LL << 1LL << 1 << -0.99;
        QTest::newRow("cut -1.00 negative ref") << Rule::Cut << -1LL << 1LL << -1 << -1.00;
        QTest::newRow("cut zero") << Rule::Cut << 0LL << 1LL << 0 << 0.00;
        // -0.001 + 0.01 = 0.009 cent, which truncates to 0.
        QTest::newRow("cut -0.00001 positive ref") << Rule::Cut << -1LL << 100000LL << 1 << 0.00;
        // 0.9999 + 0.01 = 1.0099 cents, which truncates to 1.
        QTest::newRow("cut 0.00009 -> 0.01") << Rule::Cut << 9999LL << 1000000LL << 1 << 0.01;

        // The journal's cut: a nudge of 0.001 cent.
        QTest::newRow("journal 12.3456") << Rule::Journal << 123456LL << 10000LL << 1 << 12.34;
        QTest::newRow("journal -12.3456") << Rule::Journal << -123456LL << 10000LL << -1 << -12.34;
        QTest::newRow("journal 0.99999") << Rule::Journal << 99999LL << 100000LL << 1 << 1.00;
        // 99.99 + 0.001 = 99.991 cents falls short of 100.
        QTest::newRow("journal 0.9999 stays") << Rule::Journal << 9999LL << 10000LL << 1 << 0.99;
        QTest::newRow("journal -0.99999") << Rule::Journal << -99999LL << 100000LL << -1 << -1.00;

        // Int(x × 100) / 100 and Int(x).
        QTest::newRow("trunc 125.6") << Rule::Trunc << 1256LL << 10LL << 1 << 125.60;
        QTest::newRow("trunc 0.9999") << Rule::Trunc << 9999LL << 10000LL << 1 << 0.99;
        QTest::newRow("trunc -0.9999") << Rule::Trunc << -9999LL << 10000LL << 1 << -0.99;
        QTest::newRow("units 125.6") << Rule::Units << 1256LL << 10LL << 1 << 125.0;
        // Truncation goes toward zero, so -1.99 gives -1, not -2.
        QTest::newRow("units -1.99") << Rule::Units << -199LL << 100LL << 1 << -1.0;
        QTest::newRow("units 1.57") << Rule::Units << 157LL << 100LL << 1 << 1.0;

        // A nudge of 0.0009 cent.
        QTest::newRow("nudge 0.0009 reaches") << Rule::Nudge9 << 9999991LL << 10000000LL << 1 << 1.00;
        // 99.999 + 0.0009 = 99.9999 cents stays at 99.
        QTest::newRow("nudge 0.0009 short") << Rule::Nudge9 << 999990LL << 1000000LL << 1 << 0.99;
        QTest::newRow("nudge 0.0009 negative") << Rule::Nudge9 << -9999991LL << 10000000LL << -1 << -1.00;

        // The nearest ten-thousandth, ties to even.
        QTest::newRow("nearest 2/3") << Rule::Nearest << 2LL << 3LL << 1 << 0.6667;
        QTest::newRow("nearest -2/3") << Rule::Nearest << -2LL << 3LL << 1 << -0.6667;
        QTest::newRow("nearest tie to even down") << Rule::Nearest << 125LL << 1000000LL << 1 << 0.0001;
        QTest::newRow("nearest tie to even up") << Rule::Nearest << 375LL << 1000000LL << 1 << 0.0004;
        QTest::newRow("nearest negative tie") << Rule::Nearest << -125LL << 1000000LL << 1 << -0.0001;
        QTest::newRow("nearest exact") << Rule::Nearest << 12345LL << 10000LL << 1 << 1.2345;
    }
    void centRules()
    {
        QFETCH(Rule, rule);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(int, refSign);
        QFETCH(double, expected);
        // Dividing by an integer keeps num / den exact; nothing is rounded until a rule applies.
        const Exact x = Exact::ofInteger(num) / den;
        QCOMPARE(apply(rule, x, refSign), m(expected));
    }

    // Products and quotients of Money values are exact before the rule applies.
    void exactProducts()
    {
        // 1 % of 100.50 is 1.005 exactly (as a double it lies just below the tie).
        QCOMPARE((m(100.50) * m(1) / 100).roundToCents(1), m(1.01));
        // The same tie with both signs negative: -100.5 - 0.5 = -101 cents.
        QCOMPARE((m(-100.50) * m(1) / 100).roundToCents(-1), m(-1.01));
        // 3 × 0.3333 is exactly 0.9999, and the 0.01-cent nudge lifts it to 1.00.
        QCOMPARE((m(3) * m(0.3333)).cutToCents(1), m(1.00));
        // -5.97 is already whole cents. The nudge toward -1 gives -597.01, which truncates back to
        // -597.
        QCOMPARE((m(-3) * m(1.99)).cutToCents(-1), m(-5.97));
        QCOMPARE((m(3) * m(1.99)).cutToCents(1), m(5.97));
        // Three factors: Aantal × F × Stukprijs.
        QCOMPARE((m(2) * m(2.40) * m(12.50)).cutToCents(1), m(60.00));
        // The VAT part of an amount that includes 21 % VAT: 12.10 × 21 / 121.
        const Money p = m(21);
        // 12.10 × 21 / 121 is exactly 2.10, so no rounding is involved.
        QCOMPARE((m(12.10) * p / (Money::fromUnits(100) + p)).roundToCents(1), m(2.10));
        QCOMPARE((m(-12.10) * p / (Money::fromUnits(100) + p)).roundToCents(-1), m(-2.10));
        // 10.00 × 6 / 106 = 0.566037...; rounds to 0.57.
        QCOMPARE((m(10) * m(6) / (Money::fromUnits(100) + m(6))).roundToCents(1), m(0.57));
        // Int(Maat1 × Maat2 × 100) / 100 with Maat1 9.99.
        QCOMPARE((m(9.99) * m(0.3333)).truncToCents(), m(3.32));
    }

    // The split into whole cents and a remainder agrees with the plain formula
    // trunc((a × b × 100 + nudge) / 10^8) on random raw values of both signs.
    void productsAgreeWithPlainFormula()
    {
        // A fixed seed and xorshift steps, so every run checks the same 20000 cases.
        std::uint64_t state = 0x9e3779b97f4a7c15ULL;
        auto next = [&state]() {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return state;
        };
        for (int i = 0; i < 20000; ++i) {
            // Raw values lie in [-1000000, 1000000], which are amounts from -100 to 100 units.
            const std::int64_t a = static_cast<std::int64_t>(next() % 2000001) - 1000000;
            const std::int64_t b = static_cast<std::int64_t>(next() % 2000001) - 1000000;
            const int ref = (next() & 1) ? 1 : -1;
            const __int128 p = static_cast<__int128>(a) * b * 100; // x × 100 × 10^8
            auto plain = [&](__int128 nudge) {
                // Integer division truncates toward zero. The nudge is added in the reference's
                // direction, and cents become raw by × 100. The nudges 50000000, 1000000 and
                // 100000 are half a cent, 0.01 cent and 0.001 cent in units of 10^-8 cent.
                return static_cast<std::int64_t>((p + ref * nudge) / 100000000) * 100;
            };
            const Exact x = Money::fromRaw(a) * Money::fromRaw(b);
            QCOMPARE(x.roundToCents(ref).raw(), plain(50000000));
            QCOMPARE(x.cutToCents(ref).raw(), plain(1000000));
            QCOMPARE(x.cutToCentsJournal(ref).raw(), plain(100000));
            QCOMPARE(x.truncToCents().raw(), plain(0));
            // Nearest ten-thousandth, ties to even: a × b / 10^4.
            const __int128 q = static_cast<__int128>(a) * b;
            // q counts 10^-8 units, so dividing by 10^4 gives raw ten-thousandths. rest decides
            // the rounding: more than half moves away from zero, and exactly half does so only
            // when near is odd.
            __int128 near = q / 10000;
            const __int128 rest = q % 10000;
            const __int128 twice = (rest < 0 ? -rest : rest) * 2;
            if (twice > 10000 || (twice == 10000 && near % 2 != 0))
                near += rest < 0 ? -1 : 1;
            QCOMPARE(x.roundToMoney().raw(), static_cast<std::int64_t>(near));
        }
    }

    // Every value below 2^52 ten-thousandths (450 billion units) survives
    // being written as a double and read back.
    void storedDoubleRoundTrip()
    {
        std::uint64_t state = 0x2545f4914f6cdd1dULL;
        for (int i = 0; i < 100000; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // The magnitude stays below 2^52 and is negated when bit 60 of the state is set, so
            // both signs are covered.
            const auto raw = static_cast<std::int64_t>(state % (std::uint64_t(1) << 52))
                             * ((state >> 60) & 1 ? -1 : 1);
            QCOMPARE(Money::fromDouble(Money::fromRaw(raw).toDouble()).raw(), raw);
        }
    }

    void exactSignAndNegation()
    {
        QCOMPARE((m(-2) * m(3)).sign(), -1);
        QCOMPARE((m(-2) * m(-3)).sign(), 1);
        QCOMPARE((m(0) * m(-3)).sign(), 0);
        // A zero product has sign 0 but refSign 1, so it counts as a positive reference.
        QCOMPARE((m(0) * m(-3)).refSign(), 1);
        // Negating the Exact gives -1.005, and with ref -1: -100.5 - 0.5 = -101 cents.
        QCOMPARE((-(m(1.005) * m(1))).roundToCents(-1), m(-1.01));
        QCOMPARE(Money().refSign(), 1);
        QCOMPARE(m(-0.0001).refSign(), -1);
    }

    // No value, however large, wraps around or becomes undefined behaviour.
    void extremes()
    {
        const Money big = Money::fromRaw(Money::MaxRaw);
        const Money small = Money::fromRaw(Money::MinRaw);
        // big × big × big lies far outside the range, and roundToCents saturates at MaxRaw instead
        // of wrapping.
        QCOMPARE((big * big * big).roundToCents(1).raw(), Money::MaxRaw);
        QCOMPARE((big * big * small).cutToCents(-1).raw(), Money::MinRaw);
        QCOMPARE((big * big).truncToUnits().raw(), Money::MaxRaw);
        // Four factors saturate the Exact itself.
        QVERIFY((big * big * big * big).isSaturated());
        // A huge product divided by a huge value comes back to a normal amount.
        QCOMPARE((big * big / big).truncToCents().raw(), Money::MaxRaw / 100 * 100);
        QCOMPARE((m(5) * big / big).roundToCents(1), m(5));
        QVERIFY((m(5) * big * big).isSaturated());
        // Once the product has saturated, dividing by big does not bring it back, and the result
        // stays at MaxRaw.
        QCOMPARE((m(5) * big * big / big).roundToCents(1).raw(), Money::MaxRaw);
        // A tiny quotient rounds to zero instead of saturating.
        QCOMPARE((m(1) / big / big).roundToCents(1), Money());
        // Division by zero gives an undefined value that converts to zero.
        QVERIFY((m(1) / Money()).isUndefined());
        QCOMPARE((m(1) / Money()).roundToCents(1), Money());
        QCOMPARE((m(1) / 0).truncToUnits(), Money());
        // Undefined carries through a later product.
        QCOMPARE((m(1) / Money() * m(3)).cutToCents(1), Money());
        // Sums saturate.
        QCOMPARE((big + m(1)).raw(), Money::MaxRaw);
        QCOMPARE((small - m(1)).raw(), Money::MinRaw);
        // Negating MinRaw saturates at MaxRaw.
        QCOMPARE((-small).raw(), Money::MaxRaw);
        QCOMPARE(Money::fromUnits(Money::MaxRaw).raw(), Money::MaxRaw);
        // fromUnits multiplies by the scale, so -MaxRaw units lies beyond the range and saturates
        // at MinRaw.
        QCOMPARE(Money::fromUnits(-Money::MaxRaw).raw(), Money::MinRaw);
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
