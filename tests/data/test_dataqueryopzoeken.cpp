/*
 * Tests a lookup data module built over a fixture's database connection. It checks that calcNaam
 * joins a name, initials and prefixes, and that the module lists its queries with a data source
 * for each. It checks that they open, re-read and close with the administration's cursors, and
 * that each query returns its rows in the expected order. The kolom helper walks a query from its
 * first record to eof, so it moves the cursor, and callers check a position before calling it.
 * Each slot builds its own fixture and module, so no state carries from one test to the next.
 */
#include <QTest>

#include "data/DataQueryOpzoeken.h"
#include "data/OpzoekFixture.h"

using namespace orv;

namespace {

// One field of every record, in the query's order.
QStringList kolom(db::Query &q, const QString &veld)
{
    QStringList uit;
    // Starting at first() drops the earlier cursor position, and the loop ends with the query at
    // eof.
    for (q.first(); !q.eof(); q.next())
        uit << q.fieldByName(veld).text();
    return uit;
}

} // namespace

class TestDataQueryOpzoeken : public QObject {
    Q_OBJECT
private slots:
    void calcNaamVoegtSamen_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("voorletters");
        QTest::addColumn<QString>("voorvoegsels");
        QTest::addColumn<QString>("verwacht");
        // Outer spaces are trimmed and an empty part drops out with its separating space, so a
        // blank name with "K." gives "K." and not " K.".
        QTest::newRow("alles") << " Jansen " << " J. " << " van der " << "Jansen J. van der";
        QTest::newRow("zonder voorletters") << "Ebben" << "" << "de" << "Ebben de";
        QTest::newRow("zonder voorvoegsels") << "Bakker" << "P." << "  " << "Bakker P.";
        QTest::newRow("alleen naam") << "Zwart  " << "" << "" << "Zwart";
        QTest::newRow("geen naam") << "" << "" << "" << "";
        QTest::newRow("naam leeg") << "  " << "K." << "" << "K.";
    }
    void calcNaamVoegtSamen()
    {
        QFETCH(QString, naam);
        QFETCH(QString, voorletters);
        QFETCH(QString, voorvoegsels);
        QFETCH(QString, verwacht);
        QCOMPARE(calcNaam(naam, voorletters, voorvoegsels), verwacht);
    }

    void alleQueriesOpenen()
    {
        test::OpzoekFixture f;
        TDataQueryOpzoeken data(f.jet);
        // The global DataQueryOpzoeken pointer must point at the instance just constructed.
        QCOMPARE(DataQueryOpzoeken, &data);
        // size() is cast to int because QCOMPARE needs both sides of the same type.
        QCOMPARE(int(data.queries().size()), 17);
        // The queries open and close with the administration's cursors.
        f.jet.Cursors().ActiveerTabellen(true);
        for (db::Query *q : data.queries()) {
            QVERIFY2(q->isActive(), qPrintable(q->objectName()));
            // Dropping the first five characters of the object name gives the lookup name, e.g.
            // "QueryDebNummer" gives "DebNummer", which must find the same query and a data source
            // named "DataSource" plus that name.
            const QString naam = q->objectName().mid(5);
            QCOMPARE(data.query(naam), q);
            QCOMPARE(data.dataSource(naam)->dataset(), q);
            QCOMPARE(data.dataSource(naam)->objectName(), QStringLiteral("DataSource") + naam);
        }
        // A change of tab form re-reads them.
        f.database.execute(QStringLiteral("INSERT INTO Groepen (Groep, Naam) VALUES (3, 'Groep drie')"));
        f.jet.Cursors().VernieuwBestanden();
        // The GrpNummer rows show the fixture holds groups 1 and 2, so the inserted group makes
        // three only if the refresh re-read the query.
        QCOMPARE(data.QueryGrpNummer->recordCount(), 3);
        f.jet.Cursors().ActiveerTabellen(false);
        for (db::Query *q : data.queries())
            QVERIFY(!q->isActive());
    }

    // A lookup query of thousands of debtors, re-read at a change of tab
    // after another workstation changed them, shows every debtor in order
    // with its calculated name and stays on its place.
    void groteLijstNaVernieuwen()
    {
        test::OpzoekFixture f;
        TDataQueryOpzoeken data(f.jet);
        f.database.execute(QStringLiteral("INSERT INTO Debiteuren (Nummer, Naam, Voorletters) WITH RECURSIVE n(x) AS "
                                          "(SELECT 100 UNION ALL SELECT x + 1 FROM n LIMIT 3000) "
                                          "SELECT x, 'Deb ' || x, 'A.' FROM n"));
        f.jet.Cursors().ActiveerTabellen(true);
        db::Query &q = *data.QueryDebNummer;
        // Record 2000 lies past the numbers 200 to 209, which are deleted below.
        QVERIFY(q.setRecordNumber(2000));
        const qint64 nummer = q.fieldByName("Nummer").asInteger();

        db::Database ander;
        ander.open(f.dir.filePath(QStringLiteral("admin.db")));
        // The changes go through a separate connection to admin.db, so the module's open queries
        // can only pick them up through VernieuwBestanden.
        ander.execute(QStringLiteral("DELETE FROM Debiteuren WHERE Nummer BETWEEN 200 AND 209"));
        ander.execute(QStringLiteral("UPDATE Debiteuren SET Naam = 'Gewijzigd' WHERE Nummer = 3000"));
        ander.execute(QStringLiteral("INSERT INTO Debiteuren (Nummer, Naam) VALUES (5000, 'Nieuw')"));
        f.jet.Cursors().VernieuwBestanden();
        QCOMPARE(q.recordNumber(), 2000);
        // The record number stays 2000 while the Nummer there rises by 10, because the ten rows
        // deleted before it shift every later row up; the position is kept by index, not by key.
        QCOMPARE(q.fieldByName("Nummer").asInteger(), nummer + 10);
        // The fixture's six debtors come first, then 100 to 3099 from the recursive insert without
        // 200 to 209, and the new 5000 comes last because the query sorts by number.
        QStringList verwacht{"1", "2", "3", "4", "6", "10"};
        for (int n = 100; n < 3100; ++n)
            if (n < 200 || n > 209)
                verwacht << QString::number(n);
        verwacht << QStringLiteral("5000");
        QCOMPARE(kolom(q, QStringLiteral("Nummer")), verwacht);
        QVERIFY(q.locate("Nummer", 3000));
        // The changed Naam is joined with the initials "A." given to every generated debtor.
        QCOMPARE(q.fieldByName("calcNaam").asString(), QStringLiteral("Gewijzigd A."));
        f.jet.Cursors().ActiveerTabellen(false);
    }

    void volgordeEnVelden_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QStringList>("verwacht");
        // Each row gives a query name, one field and the whole expected column after a plain
        // open().
        QTest::newRow("DebNummer") << "DebNummer" << "Nummer" << QStringList{"1", "2", "3", "4", "6", "10"};
        // Names sort without regard to case or accents.
        QTest::newRow("DebNaam") << "DebNaam" << "Naam"
                                 << QStringList{"ANDERSEN", "Bakker", "Ebben", "Écluse", "écrin", "Jansen "};
        // The same DebNummer query read through calcNaam shows the joined names in number order:
        // 1, 2, 3, 4, 6, 10.
        QTest::newRow("DebNummer calcNaam") << "DebNummer" << "calcNaam"
                                            << QStringList{"Jansen J. van der", "Écluse", "Bakker P.", "Ebben de",
                                                           "écrin", "ANDERSEN"};
        // Codes compare without regard to case, as everywhere in the administration.
        QTest::newRow("ArtNummer") << "ArtNummer" << "Artikelnummer"
                                   << QStringList{"AB100", "ab200", "CD1", "Tekst"};
        QTest::newRow("ArtNaam") << "ArtNaam" << "Naam" << QStringList{"Bout", "Moer", "schroef", "Tekstregel"};
        QTest::newRow("GrbNummer") << "GrbNummer" << "Nummer" << QStringList{"1300", "8000"};
        QTest::newRow("GrbNaam") << "GrbNaam" << "Naam" << QStringList{"Debiteuren", "omzet"};
        QTest::newRow("KstPNaam") << "KstPNaam" << "Naam" << QStringList{"Kantoor"};
        QTest::newRow("CreNummer") << "CreNummer" << "Plaats" << QStringList{"Zwolle"};
        QTest::newRow("GrpNummer") << "GrpNummer" << "Groep" << QStringList{"1", "2"};
        QTest::newRow("RouNummer") << "RouNummer" << "Route" << QStringList{"2", "4"};
        QTest::newRow("OmzGrpNummer") << "OmzGrpNummer" << "Omzetgroep" << QStringList{"3", "9"};
        // The debtor of invoice 101 and of order 501 does not exist.
        QTest::newRow("FacNummer") << "FacNummer" << "Factuur" << QStringList{"100", "101", "102", "103"};
        QTest::newRow("FacNummer naam") << "FacNummer" << "calcNaam"
                                        << QStringList{"Jansen J. van der", "", "Jansen J. van der",
                                                       "Jansen J. van der"};
        QTest::newRow("FacNummer datum") << "FacNummer" << "Datum"
                                         << QStringList{"10-01-2024", "11-01-2024", "01-02-2024", "01-02-2024"};
        QTest::newRow("OrdNummer") << "OrdNummer" << "Order" << QStringList{"500", "501", "502"};
        QTest::newRow("OrdNummer naam") << "OrdNummer" << "calcNaam" << QStringList{"Bakker P.", "", "Bakker P."};
        // Order 501 keeps debtor number 77 though no debtor 77 exists, which is why its calcNaam
        // row above is empty.
        QTest::newRow("OrdNummer debiteur") << "OrdNummer" << "Debiteurennummer" << QStringList{"3", "77", "3"};
    }
    void volgordeEnVelden()
    {
        QFETCH(QString, query);
        QFETCH(QString, veld);
        QFETCH(QStringList, verwacht);
        test::OpzoekFixture f;
        TDataQueryOpzoeken data(f.jet);
        db::Query *q = data.query(query);
        QVERIFY(q);
        // The query is opened on its own here, without ActiveerTabellen, to test its order apart
        // from the cursors.
        q->open();
        QCOMPARE(kolom(*q, veld), verwacht);
    }

    void debiteurQueriesZonderDebiteurLeeg()
    {
        test::OpzoekFixture f;
        TDataQueryOpzoeken data(f.jet);
        f.jet.Cursors().ActiveerTabellen(true);
        // Activating the cursors alone binds no debtor, so both per-debtor queries come up without
        // rows.
        QVERIFY(data.QueryFacDebiteur->isEmpty());
        QVERIFY(data.QueryOrdDebiteur->isEmpty());
    }

    void debiteurQueriesPerDebiteur()
    {
        test::OpzoekFixture f;
        TDataQueryOpzoeken data(f.jet);
        data.OpenVoorDebiteur(*data.QueryFacDebiteur, 1);
        // Newest date first, then the highest number.
        QCOMPARE(kolom(*data.QueryFacDebiteur, QStringLiteral("Factuur")), (QStringList{"103", "102", "100"}));
        QCOMPARE(kolom(*data.QueryFacDebiteur, QStringLiteral("Datum")),
                 (QStringList{"01-02-2024", "01-02-2024", "10-01-2024"}));
        data.OpenVoorDebiteur(*data.QueryOrdDebiteur, 3);
        // Orders 502 and 500 belong to debtor 3, and 501 does not show because it points to debtor
        // 77.
        QCOMPARE(kolom(*data.QueryOrdDebiteur, QStringLiteral("Order")), (QStringList{"502", "500"}));
        data.OpenVoorDebiteur(*data.QueryOrdDebiteur, 4);
        QVERIFY(data.QueryOrdDebiteur->isEmpty());
        // The parameter holds a 64-bit integer although a plain int was passed.
        QCOMPARE(data.QueryOrdDebiteur->paramByName(QStringLiteral("ParDebiteur")).value().typeId(),
                 QMetaType::LongLong);
    }

    void heropenQueryToontWijzigingen()
    {
        test::OpzoekFixture f;
        TDataQueryOpzoeken data(f.jet);
        data.QueryArtNummer->open();
        f.database.execute(QStringLiteral("INSERT INTO FactuurArtikelen (Artikelnummer, Naam) VALUES ('AA1', 'Ei')"));
        // The open query does not see the new row: the count stays 4 until it is reopened.
        QCOMPARE(data.QueryArtNummer->recordCount(), 4);
        data.HeropenQuery(*data.QueryArtNummer);
        QCOMPARE(data.QueryArtNummer->recordCount(), 5);
        // After reopening, the cursor stands on the first record, and "AA1" sorts before "AB100".
        QCOMPARE(data.QueryArtNummer->fieldByName(QStringLiteral("Artikelnummer")).asString(), QStringLiteral("AA1"));
        // A closed query stays closed.
        data.HeropenQuery(*data.QueryArtNaam);
        QVERIFY(!data.QueryArtNaam->isActive());
    }
};

// The test runs without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDataQueryOpzoeken)
#include "test_dataqueryopzoeken.moc"
