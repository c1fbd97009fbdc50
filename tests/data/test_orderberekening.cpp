/*
 * Checks the order-line arithmetic: the size that BerekenMaatOrderregel derives from two
 * dimensions, and how TelOrderregelOp adds one Orderregel into an Ordertotalen. Table rows fix
 * exact results at rounding and range edges. The negated line from tegenboeking must restore the
 * totals, and an amount that overflows must be refused without touching them. A seeded random run
 * then checks that adding lines one at a time matches HerberekenOrdertotalen, in any order and
 * after any line is removed.
 */
#include <QTest>

#include <vector>

#include "data/OrderBerekening.h"
#include "tests/data/BerekeningTestHulp.h"

using namespace orv;
using orv::testhulp::m;

class TestOrderberekening : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the two flags, two dimensions and the expected derived size. When either flag
    // is false, the expected result is 1 whatever the dimensions.
    void maat_data()
    {
        QTest::addColumn<bool>("controle");
        QTest::addColumn<bool>("artikel");
        QTest::addColumn<Money>("maat1");
        QTest::addColumn<Money>("maat2");
        QTest::addColumn<Money>("maatBerekend");
        QTest::newRow("50 x 70") << true << true << m(50) << m(70) << m(240);
        // The rows at 313.99, 314 and 314.01 bracket a switch in form. The expected 125.60 equals
        // 314 × 40 / 100, while 708.02 and 707.98 equal twice the sum of the two dimensions.
        QTest::newRow("314 x 40") << true << true << m(314) << m(40) << m(125.60);
        QTest::newRow("314.01 x 40") << true << true << m(314.01) << m(40) << m(708.02);
        QTest::newRow("313.99 x 40") << true << true << m(313.99) << m(40) << m(707.98);
        QTest::newRow("2 x 150") << true << true << m(2) << m(150) << m(300);
        QTest::newRow("9.99 x 0.3333") << true << true << m(9.99) << m(0.3333) << m(3.32);
        QTest::newRow("10 x 0.3333") << true << true << m(10) << m(0.3333) << m(20.6666);
        QTest::newRow("control record off") << false << true << m(50) << m(70) << m(1);
        QTest::newRow("article off") << true << false << m(50) << m(70) << m(1);
    }
    void maat()
    {
        QFETCH(bool, controle);
        QFETCH(bool, artikel);
        QFETCH(Money, maat1);
        QFETCH(Money, maat2);
        QTEST(BerekenMaatOrderregel(maat1, maat2, controle, artikel), "maatBerekend");
    }

    void orderregel_data()
    {
        QTest::addColumn<Money>("aantal");
        QTest::addColumn<Money>("backorder");
        QTest::addColumn<Money>("prijs");
        QTest::addColumn<Money>("korting");
        QTest::addColumn<Money>("maatBerekend");
        QTest::addColumn<Money>("gewicht");
        QTest::addColumn<Money>("ordertotaal");
        QTest::addColumn<Money>("orderkorting");
        QTest::addColumn<Money>("gewichtTotaal");

        // Keeps each row on one line. The arguments follow the addColumn order above, which QTest
        // requires.
        auto rij = [](const char *naam, double aantal, double backorder, double prijs, double korting, double maat,
                      double gewicht, double totaal, double orderkorting, double gewichtTotaal) {
            QTest::newRow(naam) << m(aantal) << m(backorder) << m(prijs) << m(korting) << m(maat) << m(gewicht)
                                << m(totaal) << m(orderkorting) << m(gewichtTotaal);
        };
        // Worked example: 2 + 1 on backorder at 4.99 with 5 % discount.
        rij("worked example", 2, 1, 4.99, 5, 1, 0.333, 14.23, 0.74, 0.99);
        rij("credit", -2, -1, 4.99, 5, 1, 0.333, -14.23, -0.74, -0.99);
        // Discounts of 90 and 95 sit side by side: 90 takes 9.00 off 10.00, while 95 is expected
        // to leave the full 10.00 and no discount.
        rij("korting 95 gives no discount", 1, 0, 10, 95, 1, 0, 10.00, 0, 0);
        rij("korting 90", 1, 0, 10, 90, 1, 0, 1.00, 9.00, 0);
        // A negative discount works as a surcharge: -10 adds 1.00, and the discount total goes
        // negative.
        rij("surcharge -10 on 10.00", 1, 0, 10, -10, 1, 0, 11.00, -1.00, 0);
        // The derived size scales both price and weight. 1.99 leaves 10.00 as it is, 2.00 gives
        // 0.20, and 240 gives 2 × 12.50 × 2.40 = 60.00 with weight 2 × 0.5 × 2.40 = 2.40.
        rij("MaatBerekend 1.99 factor 1", 1, 0, 10, 0, 1.99, 1, 10.00, 0, 1.00);
        rij("MaatBerekend 2.00 factor 0.02", 1, 0, 10, 0, 2.00, 1, 0.20, 0, 0.02);
        rij("MaatBerekend 240 factor 2.40", 2, 0, 12.50, 0, 240, 0.5, 60.00, 0, 2.40);
        rij("weight cut by its own sign", 3, 0, -5, 0, 1, 0.3333, -15.00, 0, 1.00);
        rij("3 x 0.3333 reaches the cent", 3, 0, 0.3333, 0, 1, 0, 1.00, 0, 0);
        rij("zero", 0, 0, 4.99, 5, 1, 0.333, 0, 0, 0);
    }
    void orderregel()
    {
        QFETCH(Money, aantal);
        QFETCH(Money, backorder);
        QFETCH(Money, prijs);
        QFETCH(Money, korting);
        QFETCH(Money, maatBerekend);
        QFETCH(Money, gewicht);
        // Brace-initialising all four members starts ordertotaal as an engaged zero. A default
        // Ordertotalen leaves it empty; see leegOrdertotaal.
        Ordertotalen t{Money(), Money(), Money(), Money()};
        // The weight is passed twice, so the gross and net totals must come out the same.
        const Orderregel regel{aantal, backorder, prijs, korting, maatBerekend, gewicht, gewicht};
        QVERIFY(TelOrderregelOp(t, regel));
        QVERIFY(t.ordertotaal.has_value());
        QTEST(*t.ordertotaal, "ordertotaal");
        QTEST(t.orderkortingTotaal, "orderkorting");
        QTEST(t.gewichtBruto, "gewichtTotaal");
        QTEST(t.gewichtNetto, "gewichtTotaal");
        // The negated call takes it all away again.
        QVERIFY(TelOrderregelOp(t, regel.tegenboeking()));
        // Comparing the whole struct checks that every total, including the discount and both
        // weights, returns to exact zero.
        QCOMPARE(t, (Ordertotalen{Money(), Money(), Money(), Money()}));
    }

    // An empty Ordertotaal stays empty; the other totals read it as 0.
    void leegOrdertotaal()
    {
        Ordertotalen t;
        // The sixth value feeds gewichtBruto and the seventh feeds gewichtNetto, as the checks for
        // 2 and 1 show.
        QVERIFY(TelOrderregelOp(t, {m(1), m(0), m(10), m(0), m(1), m(2), m(1)}));
        QVERIFY(!t.ordertotaal.has_value());
        QCOMPARE(t.gewichtBruto, m(2));
        QCOMPARE(t.gewichtNetto, m(1));
        // A rebuild over no lines resets every total. It turns the empty ordertotaal into an
        // engaged zero and clears the gross weight of 2.
        QVERIFY(HerberekenOrdertotalen(t, std::vector<Orderregel>{}));
        QCOMPARE(t.ordertotaal, std::optional<Money>(Money()));
        QCOMPARE(t.gewichtBruto, Money());
    }

    // An order line or total beyond what the money type holds is refused and
    // leaves the totals as they were, never clamped.
    void buitenBereik()
    {
        Ordertotalen t{Money(), Money(), Money(), Money()};
        const Ordertotalen leeg = t;
        // 1e15 times 1e15 is far out of range, so the add fails and t must still equal its copy.
        QVERIFY(!TelOrderregelOp(t, {m(1e15), m(0), m(1e15), m(0), m(1), m(0), m(0)}));
        QCOMPARE(t, leeg);
        const Orderregel groot{m(1e7), m(0), m(9e7), m(0), m(1), m(0), m(0)};   // 9e14 fits, twice does not
        QVERIFY(TelOrderregelOp(t, groot));
        const Ordertotalen een = t;
        const auto r = TelOrderregelOp(t, groot);
        QVERIFY(!r);
        QCOMPARE(r.melding(), QStringLiteral("Het bedrag is te groot om te berekenen"));
        QCOMPARE(t, een);
        // The rebuild starts from een rather than an empty struct. This shows that a failed
        // rebuild leaves the target's earlier contents, neither partial nor reset.
        Ordertotalen herberekend = een;
        QVERIFY(!HerberekenOrdertotalen(herberekend, std::vector<Orderregel>{groot, groot}));
        QCOMPARE(herberekend, een);
        // Weights count too.
        QVERIFY(!TelOrderregelOp(t, {m(1e9), m(0), m(0), m(0), m(1), m(1e9), m(0)}));
        QCOMPARE(t, een);
    }

    // Random orders: the running totals equal the rebuild, in any order, and
    // removing any line by the negated call gives the totals of the rest.
    void willekeurigeOrders()
    {
        // A fixed seed makes every run draw the same 400 orders, so a failure can be reproduced.
        testhulp::Toeval toeval(1214);
        for (int document = 0; document < 400; ++document) {
            std::vector<Orderregel> regels;
            const int aantalRegels = static_cast<int>(toeval.tussen(0, 25));
            for (int r = 0; r < aantalRegels; ++r) {
                const Money maat = toeval.kans(40) ? Money::fromUnits(1)
                                                   : BerekenMaatOrderregel(toeval.bedrag(0, 400, 2),
                                                                           toeval.bedrag(0, 300, 2), true, true);
                regels.push_back({toeval.bedrag(-5, 50, toeval.kans(20) ? 3 : 0), toeval.bedrag(0, 10, 0),
                                  toeval.bedrag(-20, 500, 4), toeval.bedrag(-95, 95, 2), maat,
                                  toeval.bedrag(0, 30, 4), toeval.bedrag(0, 30, 4)});
            }
            Ordertotalen herberekend;
            QVERIFY(HerberekenOrdertotalen(herberekend, regels));

            Ordertotalen lopend{Money(), Money(), Money(), Money()};
            // Adding in reverse order checks that the running totals do not depend on the order of
            // the lines.
            for (auto it = regels.rbegin(); it != regels.rend(); ++it)
                QVERIFY(TelOrderregelOp(lopend, *it));
            QCOMPARE(lopend, herberekend);

            while (!regels.empty()) {
                const auto weg = static_cast<std::size_t>(toeval.tussen(0, std::int64_t(regels.size()) - 1));
                QVERIFY(TelOrderregelOp(lopend, regels[weg].tegenboeking()));
                regels.erase(regels.begin() + static_cast<std::ptrdiff_t>(weg));
                // Each removal is compared with a fresh rebuild of the remaining lines, down to
                // the empty order.
                Ordertotalen rest;
                QVERIFY(HerberekenOrdertotalen(rest, regels));
                QCOMPARE(lopend, rest);
            }
        }
    }
};

// Runs the tests with a core application and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestOrderberekening)
#include "test_orderberekening.moc"
