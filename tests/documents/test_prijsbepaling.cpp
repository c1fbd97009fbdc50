// The pricing of order and invoice lines on a real administration: the
// debtor's own price column 0 to 5, the price list's price, a missing
// price-list row, descriptions and weights, and the quantity breaks at,
// below and above each step.

#include <QTest>

#include "data/BerekeningTestHulp.h"
#include "documents/OrderFixture.h"

using namespace orv;
using testhulp::m;

// One administration and one set of modules serve every slot: initTestCase opens them and
// cleanupTestCase frees them. Any slot that changed data would therefore change what the slots
// after it see.
class TestPrijsbepaling : public QObject {
    Q_OBJECT

    test::OrderAdministratie m_admin;
    // Null until initTestCase has run, so bepaal may only be called from a slot.
    std::unique_ptr<testhulp::Modules> m_modules;

    // Moves TableADeb onto the debtor first, because leesDebiteur reads the record at the table's
    // current position. It then prices the article against the article table and the price-list
    // article table. A debtor number that is not in the table ends the whole run through qFatal
    // instead of failing one row.
    Regelprijs bepaal(int debiteur, const QString &artikel)
    {
        db::Table &deb = *m_modules->jet.TableADeb;
        if (!deb.locate(QStringLiteral("Nummer"), debiteur))
            qFatal("debiteur %d ontbreekt", debiteur);
        Prijsbepaling p(*m_modules->fac.TableFArt, *m_modules->fac.TableFPrlArt);
        return p.bepaal(artikel, Prijsbepaling::leesDebiteur(deb));
    }

private slots:
    // m_admin must already exist here, since the modules open the administration at its path.
    void initTestCase() { m_modules = std::make_unique<testhulp::Modules>(m_admin.pad); }
    void cleanupTestCase() { m_modules.reset(); }

    void prijs_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<Money>("prijs");
        QTest::addColumn<QString>("omschrijving1");
        QTest::addColumn<QString>("omschrijving2");
        QTest::addColumn<Money>("eersteStaffel");   // 0: no breaks for the line
        QTest::newRow("kolom 0: Prijs0 en de staffels") << 100 << "A1" << m(10) << "Artikel A1" << "" << m(10);
        // Columns 1 to 5 take that column's price but bring no quantity breaks, as the
        // eersteStaffel of 0 shows; only column 0 carries the breaks.
        QTest::newRow("kolom 1") << 101 << "A1" << m(11) << "Artikel A1" << "" << m(0);
        QTest::newRow("kolom 2") << 102 << "A1" << m(12) << "Artikel A1" << "" << m(0);
        QTest::newRow("kolom 3") << 103 << "A1" << m(13) << "Artikel A1" << "" << m(0);
        QTest::newRow("kolom 4") << 104 << "A1" << m(14) << "Artikel A1" << "" << m(0);
        QTest::newRow("kolom 5") << 105 << "A1" << m(15) << "Artikel A1" << "" << m(0);
        QTest::newRow("kolom 7: Prijs0 zonder staffels") << 107 << "A1" << m(10) << "Artikel A1" << "" << m(0);
        // A row without price, first description and breaks: the article's.
        QTest::newRow("lijstrij zonder prijs") << 110 << "A1" << m(10) << "Artikel A1" << "" << m(10);
        // A list row without a price also beats column 3: debtor 113 gets the article's 10 and its
        // first break of 10, not its own column's price.
        QTest::newRow("lijstrij zonder prijs, kolom 3") << 113 << "A1" << m(10) << "Artikel A1" << "" << m(10);
        QTest::newRow("lijstprijs") << 110 << "C3" << m(4.75) << "C3 volgens lijst" << "" << m(20);
        // The list price 4.75 wins over debtor 113's column 3 price, together with the list's own
        // description and its first break of 20.
        QTest::newRow("lijstprijs wint van kolom 3") << 113 << "C3" << m(4.75) << "C3 volgens lijst" << "" << m(20);
        QTest::newRow("geen lijstrij") << 110 << "B2" << m(20) << "Bout M8" << "maat M8" << m(0);
        // Without any list row the debtor's column counts again: 20 for debtor 110, 17 for debtor
        // 113. Both keep the article's first and second descriptions.
        QTest::newRow("geen lijstrij, kolom 3") << 113 << "B2" << m(17) << "Bout M8" << "maat M8" << m(0);
        QTest::newRow("onbekend artikel") << 100 << "ZZ9" << m(0) << "" << "" << m(0);
        // The article lookup matches the code exactly, so "a1" finds nothing and gives the same
        // zero result as an unknown code.
        QTest::newRow("artikelcode is exact") << 100 << "a1" << m(0) << "" << "" << m(0);
    }
    void prijs()
    {
        QFETCH(int, debiteur);
        QFETCH(QString, artikel);
        const Regelprijs p = bepaal(debiteur, artikel);
        QTEST(p.prijs, "prijs");
        QTEST(p.omschrijvingen[0], "omschrijving1");
        QTEST(p.omschrijvingen[1], "omschrijving2");
        // Only the first break's quantity is compared; a value of 0 stands for a line without
        // breaks.
        QTEST(p.staffels[0].hoeveelheid, "eersteStaffel");
    }

    void gewichtenEnTeksten()
    {
        const Regelprijs b = bepaal(100, QStringLiteral("B2"));
        QVERIFY(b.artikelGevonden);
        QCOMPARE(b.gewichtBruto, m(0.012));
        QCOMPARE(b.gewichtNetto, m(0.01));
        QCOMPARE(b.omschrijvingen[2], QString());
        QCOMPARE(b.omschrijvingen[3], QStringLiteral("verzinkt"));
        const Regelprijs onbekend = bepaal(100, QStringLiteral("ZZ9"));
        QVERIFY(!onbekend.artikelGevonden);
        // An article that is not found leaves its weights at the default Money.
        QCOMPARE(onbekend.gewichtBruto, Money());
    }

    void staffels_data()
    {
        QTest::addColumn<Money>("prijs");
        QTest::addColumn<Money>("aantal");
        QTest::addColumn<Money>("uitkomst");
        // 10 -> 9.50 and 50 -> 9.00 on a price of 10.00.
        QTest::newRow("onder de eerste") << m(10) << m(9) << m(10);
        QTest::newRow("op de eerste") << m(10) << m(10) << m(10);
        // A break applies only to a quantity strictly above its step: 10 keeps 10.00, while 10.01
        // already gets 9.50.
        QTest::newRow("boven de eerste") << m(10) << m(10.01) << m(9.5);
        QTest::newRow("onder de tweede") << m(10) << m(49.99) << m(9.5);
        QTest::newRow("op de tweede") << m(10) << m(50) << m(9.5);
        QTest::newRow("boven de tweede") << m(10) << m(51) << m(9);
        // The quantity is compared by its size, so -60 passes the step of 50 like 60 would and
        // gets 9.00.
        QTest::newRow("negatief aantal") << m(10) << m(-60) << m(9);
        // A price that is already below the break price stays as it is when no step is reached.
        QTest::newRow("lager aantal houdt de prijs") << m(9) << m(5) << m(9);
    }
    void staffels()
    {
        QFETCH(Money, prijs);
        QFETCH(Money, aantal);
        // Five break slots, of which only the first two are filled; the empty ones count as no
        // break.
        const Staffels s{{{m(10), m(9.5)}, {m(50), m(9)}, {}, {}, {}}};
        QTEST(PasStaffelsToe(prijs, aantal, s), "uitkomst");
    }

    void staffelsZonderEersteHoeveelheid()
    {
        // Without a first break quantity no break applies, not even a later one.
        const Staffels s{{{}, {m(5), m(1)}, {}, {}, {}}};
        QCOMPARE(PasStaffelsToe(m(10), m(100), s), m(10));
        // A later break that is reached overrides an earlier one.
        const Staffels t{{{m(10), m(9)}, {m(5), m(9.5)}, {}, {}, {}}};
        QCOMPARE(PasStaffelsToe(m(10), m(20), t), m(9.5));
    }
};

// A test main without a widget application, since only tables and plain values are used.
QTEST_GUILESS_MAIN(TestPrijsbepaling)
#include "test_prijsbepaling.moc"
