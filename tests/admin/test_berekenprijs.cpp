// The new price of the price list update, step by step: the worked examples,
// negative prices, steps left out for parameters of 0, and the exact cases
// where arithmetic in binary fractions would miss a cent or a step; and for
// random inputs, that every result is a whole number of the rounding step
// and lies within one step of the price before that step.

#include <QRandomGenerator>
#include <QTest>

#include "admin/BerekenPrijs.h"
#include "platform/core/Format.h"

using namespace orv;

namespace {

Money bedrag(const char *tekst)
{
    return *fmt::parseMoney(QString::fromLatin1(tekst).replace(u'.', u','));
}

std::int64_t factor(double f)
{
    return std::llround(f * double(PrijsParameters::FactorSchaal));
}

struct Geval {
    bool uitStandaard = false;
    const char *prijs = "0";
    double vermenigvuldigen = 0;
    double delen = 0;
    const char *percentage = "0";
    const char *minimum = "0";
    const char *maximum = "0";
    const char *afrondenOp = "0";
    bool naarBeneden = false;
    double koers = 1;
    const char *uitkomst = "0";
};

PrijsParameters parameters(const Geval &g)
{
    PrijsParameters p;
    p.factorVermenigvuldigen = factor(g.vermenigvuldigen);
    p.factorDelen = factor(g.delen);
    p.percentage = bedrag(g.percentage);
    p.minimum = bedrag(g.minimum);
    p.maximum = bedrag(g.maximum);
    p.afrondenOp = bedrag(g.afrondenOp);
    p.afronden = g.naarBeneden ? PrijsParameters::Afronden::NaarBeneden : PrijsParameters::Afronden::NaarBoven;
    p.koers = factor(g.koers);
    return p;
}

} // namespace

Q_DECLARE_METATYPE(Geval)

class TestBerekenPrijs : public QObject {
    Q_OBJECT

private slots:
    void stappen_data()
    {
        QTest::addColumn<Geval>("geval");
        auto rij = [](const char *naam, Geval g) { QTest::newRow(naam) << g; };
        // The worked examples.
        rij("3 %", {.prijs = "10.00", .percentage = "3", .uitkomst = "10.30"});
        rij("3 %, naar boven op 0.25", {.prijs = "10.00", .percentage = "3", .afrondenOp = "0.25", .uitkomst = "10.50"});
        rij("3 %, naar beneden op 0.25",
            {.prijs = "10.00", .percentage = "3", .afrondenOp = "0.25", .naarBeneden = true, .uitkomst = "10.25"});
        rij("12.345 x 1.1", {.prijs = "12.345", .vermenigvuldigen = 1.1, .uitkomst = "13.58"});
        rij("5 % met minimum 1.00", {.prijs = "10.00", .percentage = "5", .minimum = "1", .uitkomst = "11.00"});
        rij("-10 % op 9.99", {.prijs = "9.99", .percentage = "-10", .uitkomst = "9.00"});
        rij("10.05 naar boven op 0.05", {.prijs = "10.05", .afrondenOp = "0.05", .uitkomst = "10.05"});
        rij("10.051 naar boven op 0.05", {.prijs = "10.051", .afrondenOp = "0.05", .uitkomst = "10.10"});
        rij("koers 2", {.uitStandaard = true, .prijs = "10.00", .koers = 2, .uitkomst = "5.00"});
        // Exact where binary fractions miss.
        rij("0.53 x 0.5: half naar boven", {.prijs = "0.53", .vermenigvuldigen = 0.5, .uitkomst = "0.27"});
        rij("4.24 + 12.5 %: 0.53 verhoging", {.prijs = "4.24", .percentage = "12.5", .uitkomst = "4.77"});
        rij("1.30 naar beneden op 0.10", {.prijs = "1.30", .afrondenOp = "0.10", .naarBeneden = true, .uitkomst = "1.30"});
        rij("1.05 naar beneden op 0.05", {.prijs = "1.05", .afrondenOp = "0.05", .naarBeneden = true, .uitkomst = "1.05"});
        rij("1.30 naar boven op 0.10", {.prijs = "1.30", .afrondenOp = "0.10", .uitkomst = "1.30"});
        rij("0.70 / 0.7", {.prijs = "0.70", .delen = 0.7, .uitkomst = "1.00"});
        // Each step and its rounding.
        rij("koers 0.92", {.uitStandaard = true, .prijs = "10.00", .koers = 0.92, .uitkomst = "10.87"});
        rij("koers 1.95583", {.uitStandaard = true, .prijs = "100.00", .koers = 1.95583, .uitkomst = "51.13"});
        rij("koers niet voor eigen prijs", {.prijs = "10.00", .koers = 2, .uitkomst = "10.00"});
        rij("koers 1 rondt niet af", {.uitStandaard = true, .prijs = "12.3456", .uitkomst = "12.3456"});
        rij("koers 0 rekent niet om", {.uitStandaard = true, .prijs = "10.00", .koers = 0, .uitkomst = "10.00"});
        rij("10.00 / 3", {.prijs = "10.00", .delen = 3, .uitkomst = "3.33"});
        rij("20.00 / 3", {.prijs = "20.00", .delen = 3, .uitkomst = "6.67"});
        rij("10.00 / 0.5", {.prijs = "10.00", .delen = 0.5, .uitkomst = "20.00"});
        rij("10 % met maximum 5.00", {.prijs = "100.00", .percentage = "10", .maximum = "5", .uitkomst = "105.00"});
        rij("minimum en dan maximum",
            {.prijs = "10.00", .percentage = "5", .minimum = "1", .maximum = "0.50", .uitkomst = "10.50"});
        rij("minimum boven een verlaging", {.prijs = "9.99", .percentage = "-10", .minimum = "0.10", .uitkomst = "10.09"});
        rij("verhoging afgekapt", {.prijs = "9.99", .percentage = "3", .uitkomst = "10.28"});
        rij("alle stappen",
            {.uitStandaard = true, .prijs = "22.00", .vermenigvuldigen = 1.1, .delen = 2, .percentage = "10",
             .afrondenOp = "0.10", .koers = 2, .uitkomst = "6.70"});
        // Parameters of 0 leave their step out: the price stays as it is.
        rij("niets", {.prijs = "12.3456", .uitkomst = "12.3456"});
        rij("minimum zonder percentage", {.prijs = "12.3456", .minimum = "1", .maximum = "2", .uitkomst = "12.3456"});
        rij("lege prijs met minimum", {.prijs = "0", .percentage = "10", .minimum = "1", .uitkomst = "1.00"});
        // Negative prices: cents half away from zero, the step toward zero.
        rij("-12.345 x 1.1", {.prijs = "-12.345", .vermenigvuldigen = 1.1, .uitkomst = "-13.58"});
        rij("-0.53 x 0.5", {.prijs = "-0.53", .vermenigvuldigen = 0.5, .uitkomst = "-0.27"});
        rij("-10.00 + 3 %", {.prijs = "-10.00", .percentage = "3", .uitkomst = "-10.30"});
        rij("-10.30 naar beneden op 0.25",
            {.prijs = "-10.30", .afrondenOp = "0.25", .naarBeneden = true, .uitkomst = "-10.25"});
        rij("-10.30 naar boven op 0.25", {.prijs = "-10.30", .afrondenOp = "0.25", .uitkomst = "-10.00"});
        rij("koers 2 op -10.01", {.uitStandaard = true, .prijs = "-10.01", .koers = 2, .uitkomst = "-5.01"});
        // A negative factor turns the sign; the cent still goes away from zero.
        rij("0.53 x -0.5", {.prijs = "0.53", .vermenigvuldigen = -0.5, .uitkomst = "-0.27"});
        rij("10.00 / -4", {.prijs = "10.00", .delen = -4, .uitkomst = "-2.50"});
    }
    void stappen()
    {
        QFETCH(Geval, geval);
        QCOMPARE(BerekenPrijs(geval.uitStandaard, bedrag(geval.prijs), parameters(geval)), bedrag(geval.uitkomst));
    }

    // Random prices and parameters in the ranges of the tab's edits: with a
    // rounding step the result is a whole number of steps, within one step
    // of the price before rounding (toward zero "Naar beneden", not below it
    // "Naar boven" for a price of 0 or more); without one, whole cents when
    // a step of 1 to 3 ran and the minimum and maximum are whole cents.
    void eigenschappen()
    {
        QRandomGenerator toeval(20261214);
        auto tussen = [&](std::int64_t van, std::int64_t tot) { return van + std::int64_t(toeval.bounded(quint64(tot - van + 1))); };
        auto ofNul = [&](std::int64_t waarde) { return toeval.bounded(3) == 0 ? 0 : waarde; };
        for (int i = 0; i < 20000; ++i) {
            PrijsParameters p;
            const bool uitStandaard = toeval.bounded(2) == 1;
            const Money prijs = Money::fromRaw(tussen(-100000000, 100000000));
            p.koers = tussen(1, 1000000);
            p.factorVermenigvuldigen = ofNul(tussen(-10000000, 10000000));
            p.factorDelen = ofNul(tussen(-10000000, 10000000));
            p.percentage = Money::fromRaw(ofNul(tussen(-10000, 10000) * 100));
            p.minimum = Money::fromRaw(ofNul(tussen(-1000000, 1000000) * 100));
            p.maximum = Money::fromRaw(ofNul(tussen(-1000000, 1000000) * 100));
            const Money stap = Money::fromRaw(ofNul(tussen(1, 9999) * 100));
            p.afronden = toeval.bounded(2) ? PrijsParameters::Afronden::NaarBeneden : PrijsParameters::Afronden::NaarBoven;

            const Money ongerond = BerekenPrijs(uitStandaard, prijs, p);
            p.afrondenOp = stap;
            const Money uitkomst = BerekenPrijs(uitStandaard, prijs, p);
            const QByteArray waar = QByteArray::number(i) + ": " + QByteArray::number(qlonglong(prijs.raw())) + " -> "
                + QByteArray::number(qlonglong(ongerond.raw())) + " -> " + QByteArray::number(qlonglong(uitkomst.raw()));
            if (stap.isZero()) {
                QCOMPARE(uitkomst, ongerond);
                const bool gerond = (uitStandaard && p.koers != PrijsParameters::FactorSchaal)
                    || p.factorVermenigvuldigen != 0 || p.factorDelen != 0;
                if (gerond)
                    QVERIFY2(uitkomst.raw() % 100 == 0, waar.constData());
                continue;
            }
            QVERIFY2(uitkomst.raw() % stap.raw() == 0, waar.constData());
            const std::int64_t afstand = uitkomst.raw() - ongerond.raw();
            if (p.afronden == PrijsParameters::Afronden::NaarBeneden) {
                QVERIFY2(std::abs(afstand) < stap.raw(), waar.constData());
                QVERIFY2(std::abs(uitkomst.raw()) <= std::abs(ongerond.raw()), waar.constData());
            } else if (ongerond.raw() >= 0) {
                QVERIFY2(afstand >= 0 && afstand < stap.raw(), waar.constData());
            } else {
                QVERIFY2(std::abs(afstand) < 2 * stap.raw(), waar.constData());
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestBerekenPrijs)
#include "test_berekenprijs.moc"
