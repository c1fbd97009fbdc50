#include <QTest>

#include <algorithm>
#include <vector>

#include "data/FactuurBerekening.h"
#include "tests/data/BerekeningTestHulp.h"

using namespace orv;
using orv::testhulp::m;

Q_DECLARE_METATYPE(orv::Factuurbedrag)

namespace {

// VAT code 1 at 21 %, code 2 at 9 %, code 3 at 6 %, codes 4 and 5 at 0 % and 19 %.
FactuurInstellingen instellingen(bool inclusief = false, int kortingKode = 1)
{
    FactuurInstellingen i;
    i.maatberekening = true;
    i.artikelenInclusiefBTW = inclusief;
    i.factuurkortingBTWKode = kortingKode;
    i.percentageBTW = {Money(), m(21), m(9), m(6), m(0), m(19)};
    return i;
}

Factuurbedrag bedrag(int kode, double waarde, bool factuurkorting = false)
{
    Factuurbedrag b;
    b.btwKode = kode;
    b.bedrag = m(waarde);
    b.factuurkorting = factuurkorting;
    return b;
}

void tel(Factuurtotalen &t, const FactuurInstellingen &i, double kortingPercentage, bool btw, const Factuurbedrag &b)
{
    const auto r = TelFactuurbedragOp(t, i, m(kortingPercentage), btw, b);
    QVERIFY2(r.isGelukt(), qPrintable(r.melding()));
}

} // namespace

class TestFactuurberekening : public QObject {
    Q_OBJECT
private slots:
    void factuurregel_data()
    {
        QTest::addColumn<bool>("maatAan");    // control record and article both ask for sizes
        QTest::addColumn<bool>("artikelMaat"); // the article's own flag
        QTest::addColumn<Money>("maat1");
        QTest::addColumn<Money>("maat2");
        QTest::addColumn<Money>("aantal");
        QTest::addColumn<Money>("stukprijs");
        QTest::addColumn<Money>("korting");
        QTest::addColumn<Money>("maatBerekend");
        QTest::addColumn<bool>("buitenBereik");
        QTest::addColumn<Money>("kortingUit");
        QTest::addColumn<Money>("kortingBedrag");
        QTest::addColumn<Money>("regeltotaal");

        auto rij = [](const char *naam, bool ctl, bool art, double m1, double m2, double aantal, double prijs,
                      double korting, double maat, bool buiten, double kortingUit, double kb, double totaal) {
            QTest::newRow(naam) << ctl << art << m(m1) << m(m2) << m(aantal) << m(prijs) << m(korting) << m(maat)
                                << buiten << m(kortingUit) << m(kb) << m(totaal);
        };
        // Worked example: 3 × 1.99 with 10 % discount.
        rij("no sizes 3 x 1.99 korting 10", false, true, 0, 0, 3, 1.99, 10, 1, false, 10, 0.59, 5.38);
        rij("credit -3 x 1.99 korting 10", false, true, 0, 0, -3, 1.99, 10, 1, false, 10, -0.59, -5.38);
        rij("3 x 0.3333 reaches the cent", false, false, 0, 0, 3, 0.3333, 0, 1, false, 0, 0, 1.00);
        rij("zero amount", false, false, 0, 0, 0, 1.99, 10, 1, false, 10, 0, 0);
        // Sizes.
        rij("sizes 50 x 70", true, true, 50, 70, 2, 12.50, 0, 240, false, 0, 0, 60.00);
        rij("sizes 314 x 40", true, true, 314, 40, 1, 10, 0, 125.60, false, 0, 0, 12.50);
        rij("sizes 314 x 0.333 cut", true, true, 314, 0.333, 100, 1, 0, 1.04, false, 0, 0, 1.00);
        rij("sizes 314.01 perimeter", true, true, 314.01, 40, 1, 100, 0, 708.02, false, 0, 0, 708.00);
        rij("sizes 313.99 perimeter", true, true, 313.99, 40, 1, 100, 0, 707.98, false, 0, 0, 707.00);
        rij("sizes 2 x 150", true, true, 2, 150, 1, 10, 0, 300, false, 0, 0, 30.00);
        rij("sizes 9.99 multiplies", true, true, 9.99, 2.5, 1, 100, 0, 24.97, false, 0, 0, 24.00);
        rij("sizes 10.00 perimeter", true, true, 10, 2.5, 1, 100, 0, 25, false, 0, 0, 25.00);
        rij("sizes 1.57 factor 0.01", true, true, 0.5, 3.14, 100, 1, 0, 1.57, false, 0, 0, 1.00);
        rij("article without sizes", true, false, 50, 70, 2, 12.50, 0, 1, false, 0, 0, 25.00);
        rij("control record without sizes", false, true, 50, 70, 2, 12.50, 0, 1, false, 0, 0, 25.00);
        // Discount range: 90 and -90 apply, beyond that the line's Korting is cleared.
        rij("korting 90", false, false, 0, 0, 1, 10, 90, 1, false, 90, 9.00, 1.00);
        rij("korting -90", false, false, 0, 0, 1, 10, -90, 1, false, -90, -9.00, 19.00);
        rij("korting 90.01 cleared", false, false, 0, 0, 1, 10, 90.01, 1, true, 0, 0, 10.00);
        rij("korting -90.01 cleared", false, false, 0, 0, 1, 10, -90.01, 1, true, 0, 0, 10.00);
        // A surcharge is cut toward its own sign: 10.00 + 10 % is 11.00.
        rij("surcharge -10 on 10.00", false, false, 0, 0, 1, 10, -10, 1, false, -10, -1.00, 11.00);
        rij("surcharge -10 on -10.00", false, false, 0, 0, -1, 10, -10, 1, false, -10, 1.00, -11.00);
        rij("surcharge -33.3333 on 3.00", false, false, 0, 0, 3, 1, -33.3333, 1, false, -33.3333, -1.00, 4.00);
    }
    void factuurregel()
    {
        QFETCH(bool, maatAan);
        QFETCH(bool, artikelMaat);
        QFETCH(Money, maat1);
        QFETCH(Money, maat2);
        QFETCH(Money, aantal);
        QFETCH(Money, stukprijs);
        QFETCH(Money, korting);
        FactuurInstellingen i = instellingen();
        i.maatberekening = maatAan;
        const FactuurArtikel artikel{artikelMaat, 2};
        const auto u = BerekenFactuurregel({maat1, maat2, aantal, stukprijs, korting}, artikel, i);
        QTEST(u.maatBerekend, "maatBerekend");
        QTEST(u.kortingBuitenBereik, "buitenBereik");
        QTEST(u.korting, "kortingUit");
        QTEST(u.kortingBedrag, "kortingBedrag");
        QTEST(u.regeltotaal, "regeltotaal");
        QCOMPARE(u.btwKode, 2);
    }

    // Prices without VAT: the line 3 × 1.99 less 10 % into an empty invoice
    // with an invoice discount of 2 % under code 1.
    void exclusiefMetFactuurkorting()
    {
        const auto regel = BerekenFactuurregel({{}, {}, m(3), m(1.99), m(10)}, {false, 1}, instellingen());
        QCOMPARE(regel.regeltotaal, m(5.38));
        Factuurbedrag b = bedrag(regel.btwKode, 0, true);
        b.bedrag = regel.regeltotaal;
        Factuurtotalen t;
        tel(t, instellingen(), 2, true, b);
        QCOMPARE(t.factuurkortingBasis, m(5.38));
        QCOMPARE(t.factuurkortingBedrag, m(0.11));
        QCOMPARE(t.valutaSubtotaal, m(5.38));
        QCOMPARE(t.valutaBTWBasis[1], m(5.27));
        QCOMPARE(t.valutaBTWBedrag[1], m(1.11));
        QCOMPARE(t.valutaFactuurbedrag, m(6.38));
    }

    // Prices including VAT: 12.10 under code 1 holds 2.10 VAT; a credit mirrors it.
    void inclusief_data()
    {
        QTest::addColumn<int>("kode");
        QTest::addColumn<Money>("waarde");
        QTest::addColumn<Money>("btw");
        QTest::newRow("12.10 code 1") << 1 << m(12.10) << m(2.10);
        QTest::newRow("credit -12.10 code 1") << 1 << m(-12.10) << m(-2.10);
        QTest::newRow("10.60 code 3") << 3 << m(10.60) << m(0.60);
        QTest::newRow("10.00 code 3 (0.566)") << 3 << m(10.00) << m(0.57);
        QTest::newRow("code 0 takes nothing off") << 0 << m(12.10) << m(0);
        QTest::newRow("zero") << 1 << m(0) << m(0);
    }
    void inclusief()
    {
        QFETCH(int, kode);
        QFETCH(Money, waarde);
        QFETCH(Money, btw);
        Factuurtotalen t;
        Factuurbedrag b = bedrag(kode, 0);
        b.bedrag = waarde;
        tel(t, instellingen(true), 0, true, b);
        QCOMPARE(t.valutaSubtotaal, waarde - btw);
        QCOMPARE(t.valutaBTWBasis[kode], waarde - btw);
        QCOMPARE(t.valutaBTWBedrag[kode], kode == 0 ? Money() : btw);
        QCOMPARE(t.valutaFactuurbedrag, waarde);
    }

    // With prices including VAT the discount's VAT is taken off its own code.
    void inclusiefMetFactuurkorting()
    {
        Factuurtotalen t;
        tel(t, instellingen(true, 1), 10, true, bedrag(1, 121.00, true));
        QCOMPARE(t.valutaSubtotaal, m(100.00));
        QCOMPARE(t.factuurkortingBedrag, m(10.00));
        QCOMPARE(t.valutaBTWBasis[1], m(90.00));
        QCOMPARE(t.valutaBTWBedrag[1], m(18.90)); // 21.00 − 10.00 × 21 %
        QCOMPARE(t.valutaFactuurbedrag, m(108.90));
    }

    // The VAT of each code comes from its whole basis without inclusive prices,
    // and is the sum of the parts taken out with them.
    void btwVanHeleBasis()
    {
        Factuurtotalen exclusief;
        tel(exclusief, instellingen(false), 0, true, bedrag(1, 0.02));
        QCOMPARE(exclusief.valutaBTWBedrag[1], m(0.00));
        tel(exclusief, instellingen(false), 0, true, bedrag(1, 0.02));
        QCOMPARE(exclusief.valutaBTWBedrag[1], m(0.01));
        QCOMPARE(exclusief.valutaFactuurbedrag, m(0.05));

        Factuurtotalen inclusief;
        tel(inclusief, instellingen(true), 0, true, bedrag(1, 0.02));
        tel(inclusief, instellingen(true), 0, true, bedrag(1, 0.02));
        QCOMPARE(inclusief.valutaBTWBedrag[1], m(0.00));
        QCOMPARE(inclusief.valutaFactuurbedrag, m(0.04));
    }

    // A debtor without VAT: everything, the discount too, falls under code 0.
    void debiteurZonderBtw_data()
    {
        testhulp::prijzenZonderEnMetBtw("inclusiefBtw");
    }
    void debiteurZonderBtw()
    {
        QFETCH(bool, inclusiefBtw);
        Factuurtotalen t;
        tel(t, instellingen(inclusiefBtw, 1), 2, false, bedrag(1, 12.10, true));
        tel(t, instellingen(inclusiefBtw, 1), 2, false, bedrag(2, 5.00, false));
        QCOMPARE(t.valutaSubtotaal, m(17.10));
        QCOMPARE(t.factuurkortingBedrag, m(0.24));
        QCOMPARE(t.valutaBTWBasis[0], m(16.86));
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(t.valutaBTWBasis[n], Money());
            QCOMPARE(t.valutaBTWBedrag[n], Money());
        }
        QCOMPARE(t.valutaFactuurbedrag, m(16.86));
    }

    // Weights are rounded to cents per call with Aantal as reference; the
    // line discounts are summed.
    void gewichtenEnOrderkorting()
    {
        Factuurtotalen t;
        Factuurbedrag b = bedrag(1, 10);
        b.aantal = m(3);
        b.gewichtBruto = m(0.335);  // 1.005 exactly: rounds up to 1.01
        b.gewichtNetto = m(0.3333); // 0.9999
        b.kortingBedrag = m(0.59);
        tel(t, instellingen(), 0, true, b);
        QCOMPARE(t.gewichtBruto, m(1.01));
        QCOMPARE(t.gewichtNetto, m(1.00));
        QCOMPARE(t.valutaOrderkortingTotaal, m(0.59));
        tel(t, instellingen(), 0, true, b.tegenboeking());
        QCOMPARE(t, Factuurtotalen{});
    }

    // The discount follows a changed percentage at the next call, even when that
    // amount does not count for it.
    void gewijzigdKortingPercentage()
    {
        Factuurtotalen t;
        tel(t, instellingen(), 2, true, bedrag(1, 100, true));
        QCOMPARE(t.factuurkortingBedrag, m(2.00));
        tel(t, instellingen(), 5, true, bedrag(1, 10, false));
        QCOMPARE(t.factuurkortingBedrag, m(5.00));
        QCOMPARE(t.valutaBTWBasis[1], m(105.00));
        QCOMPARE(t.valutaFactuurbedrag, m(110 - 5 + 22.05));
    }

    // A VAT code outside 0 .. 5 is refused and changes nothing.
    void ongeldigeBtwKode_data()
    {
        QTest::addColumn<int>("kode");
        QTest::addColumn<int>("kortingKode");
        QTest::addColumn<bool>("inclusiefBtw");
        QTest::addColumn<bool>("btwBerekenen");
        QTest::addColumn<bool>("geweigerd");
        QTest::newRow("line code 6") << 6 << 1 << false << true << true;
        QTest::newRow("line code 6 inclusive") << 6 << 1 << true << true << true;
        QTest::newRow("line code -1") << -1 << 1 << true << true << true;
        QTest::newRow("discount code 9") << 1 << 9 << true << true << true;
        QTest::newRow("debtor without VAT uses code 0") << 6 << 9 << true << false << false;
        QTest::newRow("code 5 is valid") << 5 << 5 << true << true << false;
    }
    void ongeldigeBtwKode()
    {
        QFETCH(int, kode);
        QFETCH(int, kortingKode);
        QFETCH(bool, inclusiefBtw);
        QFETCH(bool, btwBerekenen);
        QFETCH(bool, geweigerd);
        Factuurtotalen t;
        tel(t, instellingen(inclusiefBtw, 1), 2, true, bedrag(1, 50, true));
        const Factuurtotalen voor = t;
        const auto r = TelFactuurbedragOp(t, instellingen(inclusiefBtw, kortingKode), m(2), btwBerekenen,
                                          bedrag(kode, 12.10, true));
        QCOMPARE(!r.isGelukt(), geweigerd);
        if (geweigerd) {
            QCOMPARE(t, voor);
            QVERIFY(r.melding().contains(QStringLiteral("Ongeldige BTW-kode")));
        } else {
            QVERIFY(t != voor);
        }
    }

    // An invoice without lines holds the freight and order costs only, each
    // under its own code and discount flag.
    void factuurZonderRegels()
    {
        FactuurInstellingen i = instellingen(false, 1);
        i.vrachtkostenBTWKode = 1;
        i.vrachtkostenFactuurkorting = true;
        i.orderkostenBTWKode = 2;
        i.orderkostenFactuurkorting = false;
        Factuurtotalen t;
        t.valutaSubtotaal = m(999); // whatever stood there is rebuilt
        t.gewichtBruto = m(5);
        const Factuurkop kop{m(10), m(20.00), m(5.00)};
        QVERIFY(HerberekenFactuurtotalen(t, i, kop, true, {}).isGelukt());
        QCOMPARE(t.valutaSubtotaal, m(25.00));
        QCOMPARE(t.factuurkortingBasis, m(20.00));
        QCOMPARE(t.factuurkortingBedrag, m(2.00));
        QCOMPARE(t.valutaBTWBasis[1], m(18.00));
        QCOMPARE(t.valutaBTWBasis[2], m(5.00));
        QCOMPARE(t.valutaBTWBedrag[1], m(3.78));
        QCOMPARE(t.valutaBTWBedrag[2], m(0.45));
        QCOMPARE(t.gewichtBruto, Money());
        QCOMPARE(t.valutaFactuurbedrag, m(25.00 - 2.00 + 3.78 + 0.45));
    }

    // A correction typed by hand (23,00 and 0,50 where 22,68 and 0,45 are
    // computed) added to the rebuilt totals: the VAT amounts are the
    // calculation's plus the correction, the invoice amount the subtotal
    // less the invoice discount plus them; the negated correction gives the
    // calculation back. One that leaves the money range changes nothing.
    void handmatigeBTW()
    {
        FactuurInstellingen i = instellingen(false, 1);
        i.vrachtkostenBTWKode = 1;
        i.vrachtkostenFactuurkorting = true;
        i.orderkostenBTWKode = 2;
        Factuurtotalen t;
        t.valutaSubtotaal = m(999);
        t.valutaBTWBasis[1] = m(1);
        t.valutaFactuurbedrag = m(7);
        const Factuurkop kop{m(10), m(20.00), m(5.00)};
        const std::vector regels{bedrag(1, 100, true)};
        QVERIFY(HerberekenFactuurtotalen(t, i, kop, true, regels).isGelukt());
        const Factuurtotalen berekend = t;
        BTWCorrectie correctie{};
        correctie[1] = m(0.32);
        correctie[2] = m(0.05);
        QVERIFY(!isLeeg(correctie));
        QVERIFY(TelBTWCorrectieOp(t, correctie).isGelukt());
        QCOMPARE(t.valutaSubtotaal, m(125.00));
        QCOMPARE(t.factuurkortingBedrag, m(12.00));
        QCOMPARE(t.valutaBTWBasis[1], m(108.00));
        QCOMPARE(t.valutaBTWBasis[2], m(5.00));
        QCOMPARE(t.valutaBTWBedrag[1], m(23.00));
        QCOMPARE(t.valutaBTWBedrag[2], m(0.50));
        QCOMPARE(t.valutaFactuurbedrag, m(125.00 - 12.00 + 23.00 + 0.50));
        Factuurtotalen terug = t;
        QVERIFY(TelBTWCorrectieOp(terug, ZonderBTWCorrectie(correctie)).isGelukt());
        QCOMPARE(terug, berekend);

        const Factuurtotalen voor = t;
        BTWCorrectie teGroot{};
        teGroot[3] = Money::fromRaw(Money::MaxRaw);
        QVERIFY(!TelBTWCorrectieOp(t, teGroot).isGelukt());
        QCOMPARE(t, voor);
    }

    // A cost amount replaced: the old one out, the new one in. Computed VAT
    // follows the bases (without VAT in the prices) or takes the VAT of the
    // change (with it); VAT typed by hand (23,00 and 0,50 where 20,58 and
    // 0,45 were computed) moves by the VAT of the change as computed VAT
    // would, so the correction stays. A refusal changes nothing.
    void kostenVervangen_data()
    {
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<bool>("handmatig");
        QTest::addColumn<Factuurbedrag>("vorig");
        QTest::addColumn<Factuurbedrag>("nieuw");
        QTest::addColumn<Money>("subtotaal");
        QTest::addColumn<Money>("basis1");
        QTest::addColumn<Money>("basis2");
        QTest::addColumn<Money>("btw1");
        QTest::addColumn<Money>("btw2");
        QTest::newRow("berekend") << false << false << bedrag(2, 5) << bedrag(2, 15) << m(115) << m(98) << m(15)
                                  << m(20.58) << m(1.35);
        QTest::newRow("handmatig") << false << true << bedrag(2, 5) << bedrag(2, 15) << m(115) << m(98) << m(15)
                                   << m(23.00) << m(1.40);
        // 108,03 at 21 % is 22,69: 2,11 more than on 98,00.
        QTest::newRow("handmatig, andere kode") << false << true << bedrag(1, 0) << bedrag(1, 10.03) << m(115.03)
                                                << m(108.03) << m(5) << m(25.11) << m(0.50);
        QTest::newRow("handmatig, leeggemaakt") << false << true << bedrag(2, 5) << bedrag(2, 0) << m(100) << m(98)
                                                << m(0) << m(23.00) << m(0.05);
        QTest::newRow("inclusief") << true << false << bedrag(2, 5.45) << bedrag(2, 16.35) << m(115) << m(98)
                                   << m(15) << m(23.00) << m(1.40);
        QTest::newRow("inclusief, handmatig") << true << true << bedrag(2, 5.45) << bedrag(2, 16.35) << m(115)
                                              << m(98) << m(15) << m(23.00) << m(1.40);
    }
    void kostenVervangen()
    {
        QFETCH(bool, inclusief);
        QFETCH(bool, handmatig);
        QFETCH(Factuurbedrag, vorig);
        QFETCH(Factuurbedrag, nieuw);
        QFETCH(Money, subtotaal);
        QFETCH(Money, basis1);
        QFETCH(Money, basis2);
        QFETCH(Money, btw1);
        QFETCH(Money, btw2);
        FactuurInstellingen i = instellingen(inclusief, 1);
        i.orderkostenBTWKode = 2;
        Factuurtotalen t;
        tel(t, i, 2, true, bedrag(1, inclusief ? 121 : 100, true));
        tel(t, i, 2, true, bedrag(2, inclusief ? 5.45 : 5));
        QCOMPARE(t.valutaBTWBedrag[1], m(20.58));
        QCOMPARE(t.valutaBTWBedrag[2], m(0.45));
        t.valutaBTWBedrag[1] = m(23.00);   // typed by hand
        t.valutaBTWBedrag[2] = m(0.50);

        QVERIFY(VervangFactuurbedrag(t, i, m(2), true, vorig, nieuw, handmatig).isGelukt());
        QCOMPARE(t.valutaSubtotaal, subtotaal);
        QCOMPARE(t.factuurkortingBedrag, m(2.00));
        QCOMPARE(t.valutaBTWBasis[1], basis1);
        QCOMPARE(t.valutaBTWBasis[2], basis2);
        QCOMPARE(t.valutaBTWBedrag[1], btw1);
        QCOMPARE(t.valutaBTWBedrag[2], btw2);
        QCOMPARE(t.valutaFactuurbedrag, subtotaal - m(2.00) + btw1 + btw2);

        // A wrong code in the new amount: neither the old one is taken out nor anything written.
        const Factuurtotalen voor = t;
        QVERIFY(!VervangFactuurbedrag(t, i, m(2), true, nieuw, bedrag(7, 20), handmatig).isGelukt());
        QCOMPARE(t, voor);
    }

    // A correction typed by hand and a rebuild from costs and lines the
    // totals did not hold yet (another workstation added a line and order
    // costs): the new amounts carry their VAT and the correction stays.
    void handmatigeBTWMetNieuweBedragen()
    {
        FactuurInstellingen i = instellingen(false, 1);
        i.vrachtkostenBTWKode = 1;
        i.orderkostenBTWKode = 2;
        BTWCorrectie correctie{};
        correctie[1] = m(23.00 - 22.68);   // typed where 108,00 at 21 % gives 22,68
        correctie[2] = m(0.10);
        const Factuurkop kop{m(2), m(10.00), m(5.00)};
        const std::vector regels{bedrag(1, 100, true), bedrag(1, 50, true)};
        Factuurtotalen t;
        QVERIFY(HerberekenFactuurtotalen(t, i, kop, true, regels).isGelukt());
        QVERIFY(TelBTWCorrectieOp(t, correctie).isGelukt());
        QCOMPARE(t.valutaSubtotaal, m(165.00));
        QCOMPARE(t.factuurkortingBedrag, m(3.00));
        QCOMPARE(t.valutaBTWBasis[1], m(157.00));
        QCOMPARE(t.valutaBTWBasis[2], m(5.00));
        QCOMPARE(t.valutaBTWBedrag[1], m(23.00 + 32.97 - 22.68));   // 157,00 at 21 % is 32,97
        QCOMPARE(t.valutaBTWBedrag[2], m(0.10 + 0.45));
        QCOMPARE(t.valutaFactuurbedrag, m(165.00 - 3.00 + 23.00 + 32.97 - 22.68 + 0.55));
    }

    // A credit invoice with prices including VAT.
    void creditfactuur()
    {
        const FactuurInstellingen i = instellingen(true, 1);
        Factuurbedrag regel = bedrag(1, -12.10);
        regel.aantal = m(-1);
        regel.gewichtBruto = m(2.5);
        Factuurtotalen t;
        QVERIFY(HerberekenFactuurtotalen(t, i, {}, true, std::vector{regel}).isGelukt());
        QCOMPARE(t.valutaSubtotaal, m(-10.00));
        QCOMPARE(t.valutaBTWBedrag[1], m(-2.10));
        QCOMPARE(t.valutaFactuurbedrag, m(-12.10));
        QCOMPARE(t.gewichtBruto, m(-2.50));
    }

    void herberekenenGeweigerdLaatTotalenStaan()
    {
        Factuurtotalen t;
        t.valutaSubtotaal = m(12.34);
        const Factuurtotalen voor = t;
        const std::vector regels{bedrag(1, 10), bedrag(7, 10)};
        const auto r = HerberekenFactuurtotalen(t, instellingen(), {}, true, regels);
        QVERIFY(!r.isGelukt());
        QVERIFY(r.melding().contains(QLatin1String("7")));
        QCOMPARE(t, voor);
    }

    // Amounts beyond what the money type holds are refused, never clamped: a
    // line whose product does not fit says so and writes nothing, an amount
    // that takes a total (or its VAT) beyond the range leaves the totals as
    // they were.
    void buitenBereik_data()
    {
        QTest::addColumn<double>("aantal");
        QTest::addColumn<double>("prijs");
        QTest::addColumn<bool>("regelTeGroot");
        QTest::newRow("1e15 x 1e15") << 1e15 << 1e15 << true;
        QTest::newRow("-1e15 x 1e15") << -1e15 << 1e15 << true;
        QTest::newRow("1e7 x 1e7 past") << 1e7 << 1e7 << false;
        QTest::newRow("net onder het maximum") << 1.0 << 900000000000000.0 << false;
    }
    void buitenBereik()
    {
        QFETCH(double, aantal);
        QFETCH(double, prijs);
        QFETCH(bool, regelTeGroot);
        const FactuurregelUitkomst u = BerekenFactuurregel({{}, {}, m(aantal), m(prijs), {}}, {false, 1}, instellingen());
        QCOMPARE(u.buitenBereik, regelTeGroot);
        if (regelTeGroot)
            return;
        // The line fits; its VAT on top (21 %) or a second line does not always.
        Factuurtotalen t;
        const Factuurtotalen leeg = t;
        Factuurbedrag b = bedrag(1, 0);
        b.bedrag = u.regeltotaal;
        const auto r = TelFactuurbedragOp(t, instellingen(), {}, true, b);
        const bool past = Money::fromDouble(aantal * prijs * 1.21) < Money::fromDouble(9.2e14);
        QCOMPARE(r.isGelukt(), past);
        if (!past) {
            QCOMPARE(t, leeg);
            QCOMPARE(r.melding(), QStringLiteral("Het bedrag is te groot om te berekenen"));
            return;
        }
        const Factuurtotalen een = t;
        for (int i = 0; i < 20 && TelFactuurbedragOp(t, instellingen(), {}, true, b).isGelukt(); ++i) {}
        QVERIFY(!isBuitenBereik(t.valutaFactuurbedrag));
        QVERIFY(t.valutaFactuurbedrag > een.valutaFactuurbedrag);
        const std::vector regels(12, b);
        Factuurtotalen herberekend = een;
        QVERIFY(!HerberekenFactuurtotalen(herberekend, instellingen(), {}, true, regels).isGelukt());
        QCOMPARE(herberekend, een);
    }

    // Many random documents: totals built line by line equal the rebuild of the
    // same lines, and removing a line by the negated call gives the totals of
    // the remaining lines. That holds wherever the arithmetic does not depend
    // on the order of the calls: prices without VAT, or without an invoice
    // discount. Adding and at once removing an amount restores the totals in
    // every setting.
    void willekeurigeFacturen()
    {
        testhulp::Toeval toeval(20261214);
        for (int document = 0; document < 400; ++document) {
            const bool inclusief = toeval.kans(50);
            const bool btwBerekenen = toeval.kans(85);
            FactuurInstellingen i = instellingen(inclusief, static_cast<int>(toeval.tussen(0, 5)));
            i.maatberekening = toeval.kans(30);
            i.vrachtkostenBTWKode = static_cast<int>(toeval.tussen(0, 5));
            i.vrachtkostenFactuurkorting = toeval.kans(50);
            i.orderkostenBTWKode = static_cast<int>(toeval.tussen(0, 5));
            i.orderkostenFactuurkorting = toeval.kans(50);
            Factuurkop kop;
            kop.factuurkortingPercentage = toeval.kans(50) ? toeval.bedrag(0, 15, 2) : Money();
            kop.valutaVrachtkosten = toeval.kans(50) ? toeval.bedrag(0, 50, 2) : Money();
            kop.valutaOrderkosten = toeval.kans(30) ? toeval.bedrag(-10, 30, 2) : Money();
            const bool volgordeVrij = !inclusief || kop.factuurkortingPercentage.isZero();

            std::vector<Factuurbedrag> regels;
            const int aantalRegels = static_cast<int>(toeval.tussen(0, 25));
            for (int r = 0; r < aantalRegels; ++r) {
                const FactuurregelInvoer invoer{toeval.bedrag(0, 400, 2), toeval.bedrag(0, 300, 2),
                                                toeval.bedrag(-5, 50, toeval.kans(20) ? 3 : 0),
                                                toeval.bedrag(-20, 500, 4), toeval.bedrag(-95, 95, 2)};
                const FactuurArtikel artikel{toeval.kans(50), static_cast<int>(toeval.tussen(0, 5))};
                const auto u = BerekenFactuurregel(invoer, artikel, i);
                regels.push_back({u.btwKode, u.regeltotaal, invoer.aantal, toeval.bedrag(0, 30, 3),
                                  toeval.bedrag(0, 30, 3), u.kortingBedrag, toeval.kans(70)});
            }

            Factuurtotalen herberekend;
            QVERIFY(HerberekenFactuurtotalen(herberekend, i, kop, btwBerekenen, regels).isGelukt());

            // Line by line, as the entry tab does, starting from the costs.
            Factuurtotalen lopend;
            QVERIFY(HerberekenFactuurtotalen(lopend, i, kop, btwBerekenen, {}).isGelukt());
            std::vector<Factuurbedrag> volgorde = regels;
            if (volgordeVrij)
                std::reverse(volgorde.begin(), volgorde.end());
            for (const Factuurbedrag &regel : volgorde) {
                const Factuurtotalen voor = lopend;
                QVERIFY(TelFactuurbedragOp(lopend, i, kop.factuurkortingPercentage, btwBerekenen, regel));
                Factuurtotalen terug = lopend;
                QVERIFY(TelFactuurbedragOp(terug, i, kop.factuurkortingPercentage, btwBerekenen,
                                           regel.tegenboeking()));
                QCOMPARE(terug, voor);
            }
            QCOMPARE(lopend, herberekend);

            if (!volgordeVrij)
                continue;
            // Remove lines anywhere in the invoice.
            while (!regels.empty()) {
                const auto weg = static_cast<std::size_t>(toeval.tussen(0, std::int64_t(regels.size()) - 1));
                QVERIFY(TelFactuurbedragOp(lopend, i, kop.factuurkortingPercentage, btwBerekenen,
                                           regels[weg].tegenboeking()));
                regels.erase(regels.begin() + static_cast<std::ptrdiff_t>(weg));
                Factuurtotalen rest;
                QVERIFY(HerberekenFactuurtotalen(rest, i, kop, btwBerekenen, regels).isGelukt());
                QCOMPARE(lopend, rest);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFactuurberekening)
#include "test_factuurberekening.moc"
