// The order entry without widgets on a real administration: the defaults of
// a new order and its first line, the header rules, the running totals
// against a rebuild from all lines, free-text lines of extra descriptions,
// quantity breaks of the line's own article, inserting, deleting and
// renumbering lines, delivered lines, closing with a line still open, and a
// final order.

#include <QTest>

#include "data/BerekeningTestHulp.h"
#include "data/OrderBerekening.h"
#include "documents/OrderFixture.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"

using namespace orv;
using testhulp::m;

namespace {

// Reads a named field as Money; the name goes through Latin-1, so callers pass plain ASCII field
// names.
Money geld(const db::Dataset &d, const char *veld)
{
    return d.fieldByName(QString::fromLatin1(veld)).asMoney();
}

} // namespace

// Each test function, and each data row of one, runs on a fresh Ordertestbed that init builds and
// cleanup discards, so seeded rows, triggers and control settings never carry over to the next
// test.
class TestOrderinvoer : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Ordertestbed> m_bed;
    // Non-owning pointer into m_bed; it is set in init and dangles after cleanup until the next
    // init sets it again.
    test::Orderomgeving *o = nullptr;

    Orderinvoer &invoer() { return o->invoer; }
    db::Query &regels() { return o->invoer.regels(); }
    db::Query &kop() { return o->invoer.kop(); }
    // Runs a statement straight on the database, past the entry, to seed orders, change control
    // settings or add triggers the entry must cope with.
    void sql(const QString &tekst) { o->database().execute(tekst); }

    // The debtor must be shown before nieuw is called. A failing QVERIFY returns only from this
    // helper, so the calling test goes on after the failure is recorded.
    void nieuweOrder(int debiteur)
    {
        QVERIFY(invoer().toonDebiteur(debiteur));
        QVERIFY(invoer().nieuw());
    }

    // The line numbers and article codes as stored, in order.
    QStringList opgeslagen()
    {
        // Reads the database, not the grid, so only posted lines appear; a line still being typed
        // is not listed.
        db::Query q(&o->database(), {QStringLiteral("SELECT Regelnummer, Artikelnummer FROM FactuurOrderregels "
                                                    "WHERE \"Order\" = :o ORDER BY Regelnummer")});
        // huidigDocument is the order number the entry has open, new or existing.
        q.paramByName(QStringLiteral("o")).setAsInteger(invoer().huidigDocument());
        q.open();
        QStringList uit;
        for (q.first(); !q.eof(); q.next())
            uit << q.field(0).asString() + u' ' + q.field(1).asString();
        return uit;
    }

    // The header totals as HerberekenOrdertotalen finds them from the lines stored.
    Ordertotalen herberekend()
    {
        // Loads every stored line of the open order, in no set order, since the rebuild only sums
        // them.
        db::Query q(&o->database(), {QStringLiteral("SELECT * FROM FactuurOrderregels WHERE \"Order\" = :o")});
        q.paramByName(QStringLiteral("o")).setAsInteger(invoer().huidigDocument());
        q.open();
        std::vector<Orderregel> lijst;
        for (q.first(); !q.eof(); q.next())
            lijst.push_back({geld(q, "Aantal"), geld(q, "AantalBackorder"), geld(q, "Prijs"), geld(q, "Korting"),
                             geld(q, "MaatBerekend"), geld(q, "GewichtBruto"), geld(q, "GewichtNetto")});
        Ordertotalen t;
        // qFatal ends the whole test run, not just this test, when the rebuild refuses the lines.
        if (!HerberekenOrdertotalen(t, lijst))
            qFatal("totalen geweigerd");
        return t;
    }
    // The running totals as the entry keeps them on the header; the four fields fill Ordertotalen
    // by position in the same order the comparisons below read them.
    Ordertotalen lopend()
    {
        return {geld(kop(), "Ordertotaal"), geld(kop(), "GewichtBruto"), geld(kop(), "GewichtNetto"),
                geld(kop(), "OrderkortingTotaal")};
    }
    // Holds only once every line is posted, since the rebuild sees stored rows only. A missing
    // order total counts as zero on both sides.
    void vergelijkTotalen()
    {
        const Ordertotalen l = lopend();
        const Ordertotalen h = herberekend();
        QCOMPARE(l.ordertotaal.value_or(Money()), h.ordertotaal.value_or(Money()));
        QCOMPARE(l.gewichtBruto, h.gewichtBruto);
        QCOMPARE(l.gewichtNetto, h.gewichtNetto);
        QCOMPARE(l.orderkortingTotaal, h.orderkortingTotaal);
    }
    // A failed locate fails the test and leaves the current line where it was.
    void gaNaarRegel(int nummer) { QVERIFY(regels().locate(QStringLiteral("Regelnummer"), nummer)); }

private slots:
    void init()
    {
        m_bed = std::make_unique<test::Ordertestbed>();
        o = m_bed->omgeving.get();
    }
    void cleanup() { m_bed.reset(); }

    // The order dates must fall in 2024: a today inside the range is kept, one after it becomes 31
    // Dec 2024 and one before it 1 Jan 2024. Debtor 120 brings a 7.5 order discount, 130 none.
    void nieuweKop_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::addColumn<QDate>("vandaag");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<Money>("orderkorting");
        QTest::newRow("binnen het jaar") << 100 << QDate(2024, 6, 15) << QDate(2024, 6, 15) << m(0);
        QTest::newRow("na de einddatum") << 100 << QDate(2025, 2, 1) << QDate(2024, 12, 31) << m(0);
        QTest::newRow("voor de begindatum") << 100 << QDate(2023, 5, 5) << QDate(2024, 1, 1) << m(0);
        QTest::newRow("kortingsklasse 7") << 120 << QDate(2024, 6, 15) << QDate(2024, 6, 15) << m(7.5);
        QTest::newRow("kortingsklasse 21") << 130 << QDate(2024, 6, 15) << QDate(2024, 6, 15) << m(0);
    }
    void nieuweKop()
    {
        QFETCH(int, debiteur);
        QFETCH(QDate, vandaag);
        // The entry's clock is replaced by one fixed at the row's date, so the default order date
        // does not depend on the day the test runs.
        invoer().vandaag = [vandaag] { return vandaag; };
        nieuweOrder(debiteur);
        // QTEST compares with the current row's "datum" column.
        QTEST(kop().fieldByName(QStringLiteral("Datum")).asDateTime().date(), "datum");
        QTEST(geld(kop(), "Orderkorting"), "orderkorting");
        QCOMPARE(kop().fieldByName(QStringLiteral("Debiteurennummer")).asInteger(), debiteur);
        QCOMPARE(kop().fieldByName(QStringLiteral("Groep")).asInteger(), 1);
        QCOMPARE(kop().fieldByName(QStringLiteral("Route")).asInteger(), 2);
        QCOMPARE(kop().fieldByName(QStringLiteral("KodeVerwerking")).asInteger(), 0);
        QCOMPARE(kop().fieldByName(QStringLiteral("lookupValuta")).asString(), QStringLiteral("EUR"));
        // A new header is left in Edit so that closing posts it.
        QCOMPARE(kop().state(), db::Dataset::State::Edit);
        // The first line waits in the grid: number 1, quantity 1, the order's discount.
        QCOMPARE(regels().state(), db::Dataset::State::Insert);
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 1);
        QCOMPARE(geld(regels(), "Aantal"), m(1));
        QCOMPARE(geld(regels(), "Prijs"), m(0));
        QTEST(geld(regels(), "Korting"), "orderkorting");
        // The waiting line already carries the new order's number, so posting it links it to this
        // header.
        QCOMPARE(regels().fieldByName(QStringLiteral("Order")).asInteger(), invoer().huidigDocument());
    }

    void kopRegels_data()
    {
        QTest::addColumn<double>("korting");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("melding");
        // Order discounts up to 90 either way are accepted and 90.01 is refused. Dates from 1 Jan
        // to 31 Dec 2024 inclusive pass. With both faults the discount message comes first, and
        // with status 4 an old date is not checked.
        QTest::newRow("90") << 90.0 << QDate(2024, 3, 1) << 0 << "";
        QTest::newRow("-90") << -90.0 << QDate(2024, 3, 1) << 0 << "";
        QTest::newRow("90,01") << 90.01 << QDate(2024, 3, 1) << 0 << "Orderkorting te groot; ";
        QTest::newRow("-90,01") << -90.01 << QDate(2024, 3, 1) << 0 << "Orderkorting te groot; ";
        QTest::newRow("begindatum") << 0.0 << QDate(2024, 1, 1) << 0 << "";
        QTest::newRow("einddatum") << 0.0 << QDate(2024, 12, 31) << 0 << "";
        QTest::newRow("datum ervoor") << 0.0 << QDate(2023, 12, 31) << 0 << "Datum niet correct; ";
        QTest::newRow("datum erna") << 0.0 << QDate(2025, 1, 1) << 0 << "Datum niet correct; ";
        QTest::newRow("beide") << 95.0 << QDate(2025, 1, 1) << 0 << "Orderkorting te groot; Datum niet correct; ";
        QTest::newRow("gedeeltelijk verwerkt, oude datum") << 0.0 << QDate(2023, 12, 31) << 4 << "";
    }
    void kopRegels()
    {
        QFETCH(double, korting);
        QFETCH(QDate, datum);
        QFETCH(int, status);
        QFETCH(QString, melding);
        // Order 42 is seeded with the row's status before the entry opens it.
        sql(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, KodeVerwerking, Datum) "
                           "VALUES (42, 100, %1, '2024-05-05')").arg(status));
        sql(QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Aantal, Prijs) "
                           "VALUES (42, 1, 'A1', 2, 10)"));
        QVERIFY(invoer().toonDebiteur(100));
        QVERIFY(invoer().open(42));
        kop().edit();
        kop().fieldByName(QStringLiteral("Orderkorting")).setAsFloat(korting);
        kop().fieldByName(QStringLiteral("Datum")).setAsDateTime(DateTime::fromDate(datum));
        // sluit returns false when a header rule refuses; an empty expected message means the
        // order must close.
        const bool gesloten = invoer().sluit();
        QCOMPARE(gesloten, melding.isEmpty());
        // The messages are joined with nothing between them because each one ends in its own "; ".
        QCOMPARE(o->meldingen.join(QString()), melding);
        if (!gesloten) {
            // The entry stays open with the typed values.
            QVERIFY(invoer().isOpen());
            QCOMPARE(kop().state(), db::Dataset::State::Edit);
            QCOMPARE(kop().fieldByName(QStringLiteral("Orderkorting")).asFloat(), korting);
            QCOMPARE(kop().fieldByName(QStringLiteral("Datum")).asDateTime().date(), datum);
        } else {
            QCOMPARE(o->scalar(QStringLiteral("SELECT Orderkorting FROM FactuurOrders WHERE \"Order\" = 42")).toDouble(),
                     korting);
        }
    }

    // Builds lines of every kind (quantity break, credit, sizes with backorder, free text), edits,
    // inserts and deletes, and checks after each batch that the running header totals equal a
    // rebuild from the stored lines.
    void lopendeTotalen()
    {
        // Sizes on, so that size factors count too.
        sql(QStringLiteral("UPDATE FactuurControlebestand SET Maatberekening = 1"));
        // The control table is re-read so that the entry sees the size setting just written.
        o->modules.fac.TableFCtr->refresh();
        nieuweOrder(120);   // 7.5 % order discount on every new line
        o->regel(QStringLiteral("A1"), 3);
        o->regel(QStringLiteral("A1"), 11);       // a quantity break
        o->regel(QStringLiteral("C3"), -2);       // a credit line
        vergelijkTotalen();
        // A line built step by step as the grid does it: code, fill from the article, sizes and
        // backorder, then berekenRegel before posting so that MaatBerekend and the totals include
        // the sizes.
        regels().append();
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("M4"));
        invoer().vulRegelUitArtikel();
        regels().fieldByName(QStringLiteral("Maat1")).setAsFloat(50);
        regels().fieldByName(QStringLiteral("Maat2")).setAsFloat(70);
        regels().fieldByName(QStringLiteral("AantalBackorder")).setAsFloat(1);
        invoer().berekenRegel();
        regels().post();
        QCOMPARE(geld(regels(), "MaatBerekend"), m(240));
        vergelijkTotalen();
        // Edits: quantity, price, discount.
        gaNaarRegel(2);
        regels().edit();
        regels().fieldByName(QStringLiteral("Aantal")).setAsFloat(60);
        // Breaks are applied only on request after the quantity changes: at 60 the A1 line's price
        // becomes 9.
        invoer().pasStaffelsToe();
        regels().post();
        QCOMPARE(geld(regels(), "Prijs"), m(9));
        gaNaarRegel(1);
        regels().edit();
        regels().fieldByName(QStringLiteral("Prijs")).setAsFloat(8.99);
        regels().fieldByName(QStringLiteral("Korting")).setAsFloat(33.3);
        regels().post();
        vergelijkTotalen();
        o->regel(QStringLiteral("B2"), 4);        // with two free-text lines
        QVERIFY(invoer().verwijderRegel());       // the current line is the B2 line
        gaNaarRegel(3);
        QVERIFY(invoer().regelInvoegen());
        gaNaarRegel(1);
        QVERIFY(invoer().verwijderRegel());
        vergelijkTotalen();
        QCOMPARE(opgeslagen(), (QStringList{"1 A1", "2 Tekst", "3 C3", "4 M4", "5 Tekst", "6 Tekst"}));
        // Closing rebuilds them from all lines: they are the same.
        const Ordertotalen voor = lopend();
        // Closing rebuilds the header totals from all stored lines, so the stored values must
        // match those kept while typing.
        QVERIFY(invoer().sluit());
        QCOMPARE(o->scalar(QStringLiteral("SELECT Ordertotaal FROM FactuurOrders")).toDouble(),
                 voor.ordertotaal.value_or(Money()).toDouble());
        QCOMPARE(o->scalar(QStringLiteral("SELECT GewichtBruto FROM FactuurOrders")).toDouble(),
                 voor.gewichtBruto.toDouble());
        QVERIFY(o->meldingen.isEmpty());
    }

    void tekstregels()
    {
        nieuweOrder(100);
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("B2"));
        // For a new line with B2 the call returns 2 and posts the line itself, adding two
        // free-text lines after it.
        QCOMPARE(invoer().vulRegelUitArtikel(), 2);
        // The article line is saved and current; two free-text lines follow it.
        QCOMPARE(regels().state(), db::Dataset::State::Browse);
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 1);
        QCOMPARE(regels().fieldByName(QStringLiteral("Omschrijving")).asString(), QStringLiteral("Bout M8"));
        QCOMPARE(geld(regels(), "Prijs"), m(20));
        QCOMPARE(geld(regels(), "GewichtBruto"), m(0.012));
        QCOMPARE(opgeslagen(), (QStringList{"1 B2", "2 Tekst", "3 Tekst"}));
        gaNaarRegel(3);
        QCOMPARE(regels().fieldByName(QStringLiteral("Omschrijving")).asString(), QStringLiteral("verzinkt"));
        // Free-text lines have quantity 0, so they add nothing to the totals.
        QCOMPARE(geld(regels(), "Aantal"), m(0));
        // An existing line whose article changes gets the first description only.
        gaNaarRegel(1);
        regels().edit();
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("A1"));
        // A line already stored gets only the first description and no free-text lines, so the
        // stored count stays 3.
        QCOMPARE(invoer().vulRegelUitArtikel(), 0);
        QCOMPARE(regels().fieldByName(QStringLiteral("Omschrijving")).asString(), QStringLiteral("Artikel A1"));
        QCOMPARE(geld(regels(), "Prijs"), m(10));
        regels().post();
        QCOMPARE(opgeslagen().size(), 3);
    }

    // Filling from the article leaves a typed price and description alone while the code is
    // unchanged, and overwrites them once the code changes.
    void geprijsdeRegelHoudtPrijs()
    {
        nieuweOrder(100);
        o->regel(QStringLiteral("A1"), 1);
        regels().edit();
        regels().fieldByName(QStringLiteral("Prijs")).setAsFloat(7.77);
        regels().fieldByName(QStringLiteral("Omschrijving")).setAsString(QStringLiteral("eigen tekst"));
        regels().post();
        regels().edit();
        // Returns 0 here: no free-text lines are added when the code is unchanged.
        QCOMPARE(invoer().vulRegelUitArtikel(), 0);   // the code did not change
        QCOMPARE(geld(regels(), "Prijs"), m(7.77));
        QCOMPARE(regels().fieldByName(QStringLiteral("Omschrijving")).asString(), QStringLiteral("eigen tekst"));
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("C3"));
        invoer().vulRegelUitArtikel();
        QCOMPARE(geld(regels(), "Prijs"), m(5));
        QCOMPARE(regels().fieldByName(QStringLiteral("Omschrijving")).asString(), QStringLiteral("Cilinder"));
        QCOMPARE(geld(regels(), "GewichtNetto"), m(1.2));
        // An unknown code: no price, no description; the line cannot be saved.
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("ZZ9"));
        invoer().vulRegelUitArtikel();
        QCOMPARE(geld(regels(), "Prijs"), m(0));
        QCOMPARE(regels().fieldByName(QStringLiteral("Omschrijving")).asString(), QString());
        // Posting a line with an unknown code throws db::Abort, reports the message and leaves the
        // line in Edit so it can be corrected.
        QVERIFY_THROWS_EXCEPTION(db::Abort, regels().post());
        QCOMPARE(o->meldingen, QStringList{"Artikelnummer niet aanwezig; "});
        QCOMPARE(regels().state(), db::Dataset::State::Edit);
    }

    void staffelsVanHetEigenArtikel()
    {
        // Debtor 113: price list 1 and price column 3. C3 has a price-list
        // row with breaks; B2 has no row, so it has no breaks at all.
        nieuweOrder(113);
        o->regel(QStringLiteral("C3"), 30);
        QCOMPARE(geld(regels(), "Prijs"), m(4));
        o->regel(QStringLiteral("B2"), 30);
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 2);
        QCOMPARE(geld(regels(), "Prijs"), m(17));   // C3's breaks never reach B2
        // A line opened later gets its own article's breaks.
        QVERIFY(invoer().sluit());
        // In this testbed the order just closed has number 501.
        QVERIFY(invoer().open(501));
        QVERIFY(regels().locate(QStringLiteral("Artikelnummer"), QStringLiteral("C3")));
        regels().edit();
        // A hand-typed 4.75 at quantity 21 is replaced by the break price of 4, the same price the
        // new line got at 30.
        regels().fieldByName(QStringLiteral("Prijs")).setAsFloat(4.75);
        regels().fieldByName(QStringLiteral("Aantal")).setAsFloat(21);
        invoer().pasStaffelsToe();
        QCOMPARE(geld(regels(), "Prijs"), m(4));
        regels().post();
    }

    void invoegenEnVerwijderen()
    {
        nieuweOrder(100);
        for (const char *a : {"A1", "C3", "A1", "C3"})
            o->regel(QString::fromLatin1(a), 2);
        const Money totaal = lopend().ordertotaal.value_or(Money());
        gaNaarRegel(2);
        // The new line takes number 2 and every later line moves up one; it is a free-text line
        // with quantity 1, and the order total stays the same, so it adds nothing.
        QVERIFY(invoer().regelInvoegen());
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 2);
        QCOMPARE(opgeslagen(), (QStringList{"1 A1", "2 Tekst", "3 C3", "4 A1", "5 C3"}));
        QCOMPARE(geld(regels(), "Aantal"), m(1));
        QCOMPARE(lopend().ordertotaal.value_or(Money()), totaal);
        // Deleting line 3 (C3, 2 x 5.00): the rest closes up, the total drops by exactly 10.00.
        gaNaarRegel(3);
        QVERIFY(invoer().verwijderRegel());
        QCOMPARE(opgeslagen(), (QStringList{"1 A1", "2 Tekst", "3 A1", "4 C3"}));
        QCOMPARE(lopend().ordertotaal.value_or(Money()), totaal - m(10));
        // The line that followed the deleted one is current.
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 3);
        QCOMPARE(regels().fieldByName(QStringLiteral("Artikelnummer")).asString(), QStringLiteral("A1"));
        // A line with changes not yet saved: inserting does nothing.
        regels().edit();
        regels().fieldByName(QStringLiteral("Aantal")).setAsFloat(9);
        // Inserting is refused while the current line has unposted changes, so those changes are
        // not lost.
        QVERIFY(!invoer().regelInvoegen());
        QCOMPARE(opgeslagen().size(), 4);
        // Deleting a line being edited drops its changes and deletes it; a
        // new line never saved is only dropped.
        QVERIFY(invoer().verwijderRegel());
        QCOMPARE(opgeslagen(), (QStringList{"1 A1", "2 Tekst", "3 C3"}));
        regels().append();
        // A new line never saved is dropped, and the call returns false because nothing stored was
        // deleted.
        QVERIFY(!invoer().verwijderRegel());
        QCOMPARE(opgeslagen().size(), 3);
        vergelijkTotalen();
    }

    void invoegenEnVerwijderenAllesOfNiets_data()
    {
        QTest::addColumn<bool>("invoegen");
        QTest::newRow("invoegen: de nieuwe regel faalt") << true;
        QTest::newRow("verwijderen: het hernummeren faalt") << false;
    }
    void invoegenEnVerwijderenAllesOfNiets()
    {
        // The engine fails half-way: the lines keep their numbers, nothing
        // is inserted or deleted, and the running totals are as before.
        QFETCH(bool, invoegen);
        nieuweOrder(100);
        for (const char *a : {"A1", "C3", "A1"})
            o->regel(QString::fromLatin1(a), 2);
        const QStringList voor = opgeslagen();
        const Ordertotalen totaal = lopend();
        // The SQLite trigger aborts the insert of the new line, or the update of Regelnummer
        // needed to close the gap after a delete; the failure reaches the test as db::Error.
        sql(invoegen ? QStringLiteral("CREATE TRIGGER faal BEFORE INSERT ON FactuurOrderregels "
                                      "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                     : QStringLiteral("CREATE TRIGGER faal BEFORE UPDATE OF Regelnummer ON FactuurOrderregels "
                                      "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
        gaNaarRegel(2);
        if (invoegen)
            QVERIFY_THROWS_EXCEPTION(db::Error, invoer().regelInvoegen());
        else
            QVERIFY_THROWS_EXCEPTION(db::Error, invoer().verwijderRegel());
        // Nothing is stored half-way: numbers and lines are as before the call.
        QCOMPARE(opgeslagen(), voor);
        QVERIFY(!regels().isEditing());
        QCOMPARE(regels().recordCount(), 3);
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 2);
        QCOMPARE(lopend().ordertotaal, totaal.ordertotaal);
        QCOMPARE(lopend().gewichtBruto, totaal.gewichtBruto);
        // The trigger is dropped so that closing can post; the totals must still match the stored
        // lines.
        sql(QStringLiteral("DROP TRIGGER faal"));
        vergelijkTotalen();
        QVERIFY(invoer().sluit());
        QCOMPARE(opgeslagen(), voor);
    }

    void geleverdeRegel()
    {
        sql(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, KodeVerwerking, Datum) "
                           "VALUES (42, 100, 3, '2024-05-05')"));
        sql(QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Aantal, "
                           "AantalGeleverd, Prijs, KodeVerwerking, Omschrijving) VALUES "
                           "(42, 1, 'A1', 5, 5, 10, 10, 'geleverd'), (42, 2, 'C3', 2, 0, 5, 0, 'open')"));
        const auto kode = [this](int regel) {
            return o->scalar(QStringLiteral("SELECT KodeVerwerking FROM FactuurOrderregels "
                                            "WHERE \"Order\" = 42 AND Regelnummer = %1").arg(regel)).toInt();
        };
        QVERIFY(invoer().toonDebiteur(100));
        QVERIFY(invoer().open(42));
        // Partly completed orders open for editing; only a final order is read-only.
        QVERIFY(!invoer().isAlleenLezen());   // partly completed orders stay editable
        gaNaarRegel(1);
        regels().edit();
        regels().fieldByName(QStringLiteral("Omschrijving")).setAsString(QStringLiteral("andere tekst"));
        regels().post();
        // Changing only the text keeps the line marked delivered.
        QCOMPARE(kode(1), 10);                 // still delivered
        regels().edit();
        regels().fieldByName(QStringLiteral("Aantal")).setAsFloat(8);
        regels().post();
        // Raising the quantity above what was delivered (8 against 5) reopens the line with code
        // 0.
        QCOMPARE(kode(1), 0);                  // open again: 3 more to deliver
        // A line with anything delivered cannot be deleted; the entry says why and keeps both
        // lines.
        QVERIFY(!invoer().verwijderRegel());
        QCOMPARE(o->meldingen, QStringList{"Deze regel is al (gedeeltelijk) geleverd en kan niet worden verwijderd"});
        QCOMPARE(opgeslagen().size(), 2);
        gaNaarRegel(2);
        QVERIFY(invoer().verwijderRegel());
        QCOMPARE(opgeslagen(), QStringList{"1 A1"});
    }

    void sluitenMetOpenRegel_data()
    {
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<bool>("antwoord");
        QTest::addColumn<bool>("gesloten");
        QTest::addColumn<QStringList>("regels");
        QTest::newRow("goede regel wordt opgeslagen") << "A1" << false << true << QStringList{"1 A1"};
        QTest::newRow("foute regel, niet laten vervallen") << "ZZ9" << false << false << QStringList{};
        QTest::newRow("foute regel laten vervallen") << "ZZ9" << true << true << QStringList{};
    }
    void sluitenMetOpenRegel()
    {
        QFETCH(QString, artikel);
        QFETCH(bool, gesloten);
        QFETCH(QStringList, regels);
        nieuweOrder(100);
        // The question whether to drop the faulty line is answered yes only in the row whose tag
        // says to drop it.
        o->antwoord = QTest::currentDataTag() == QByteArray("foute regel laten vervallen");
        this->regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(artikel);
        invoer().vulRegelUitArtikel();
        // A good open line is posted on closing; a faulty one is either kept in Insert with its
        // code, or dropped when the answer is yes.
        QCOMPARE(invoer().sluit(), gesloten);
        QCOMPARE(opgeslagen(), regels);
        const bool fout = artikel == QLatin1String("ZZ9");
        QCOMPARE(o->meldingen, fout ? QStringList{"Artikelnummer niet aanwezig; "} : QStringList{});
        // A faulty line gives one message and one question; a good line gives neither.
        QCOMPARE(o->vragen.size(), fout ? 1 : 0);
        if (!gesloten) {
            QVERIFY(invoer().isOpen());
            QCOMPARE(this->regels().state(), db::Dataset::State::Insert);
            QCOMPARE(this->regels().fieldByName(QStringLiteral("Artikelnummer")).asString(), artikel);
        } else {
            // An order whose only line was dropped is deleted and its number given back.
            QCOMPARE(o->ordernummer(), regels.isEmpty() ? qint64(500) : qint64(501));
        }
    }

    void definitieveOrder()
    {
        // A final order (status 10) with a stored total of 999 that does not match its single line
        // of 1 x 10.
        sql(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, KodeVerwerking, Ordertotaal) "
                           "VALUES (42, 100, 10, 999)"));
        sql(QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Aantal, Prijs, "
                           "KodeVerwerking) VALUES (42, 1, 'A1', 1, 10, 10)"));
        QVERIFY(invoer().toonDebiteur(100));
        QVERIFY(invoer().open(42));
        // A final order opens read-only: the header is not put in Edit, and inserting and deleting
        // lines are refused.
        QVERIFY(invoer().isAlleenLezen());
        QVERIFY(!kop().isEditing());
        QVERIFY(!invoer().regelInvoegen());
        QVERIFY(!invoer().verwijderRegel());
        // Closing succeeds without posting; the total stays 999, which shows no rebuild ran.
        QVERIFY(invoer().sluit());
        // Nothing posted, nothing rebuilt.
        QCOMPARE(o->scalar(QStringLiteral("SELECT Ordertotaal FROM FactuurOrders")).toDouble(), 999.0);
    }

    void openWeigertZonderMelding()
    {
        // Order 43 belongs to debtor 200, not the debtor shown.
        sql(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer) VALUES (42, 100), (43, 200)"));
        QVERIFY(invoer().toonDebiteur(100));
        QVERIFY(!invoer().open(43));   // of another debtor
        QVERIFY(!invoer().open(44));   // unknown
        // Each refusal is silent: no message is added, and a valid order still opens afterwards.
        QVERIFY(!invoer().open(0));
        QVERIFY(o->meldingen.isEmpty());
        QVERIFY(invoer().open(42));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs every test slot of the class.
QTEST_GUILESS_MAIN(TestOrderinvoer)
#include "test_orderinvoer.moc"
