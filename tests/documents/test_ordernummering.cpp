// Order numbers of order entry on a real administration: the probe among the
// next 99 numbers against headers and lines, the header row written with
// the number (both or neither), the give-back of a deleted last number, the
// refusals of Nieuw with their messages, and workstations (processes of
// this binary) that make new orders at the same time.

#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include "documents/OrderFixture.h"
#include "documents/Werkplekken.h"
#include "platform/db/Errors.h"

using namespace orv;

// Each test function, and each data row of a data-driven one, gets a fresh test bed from init(),
// so numbers, headers and messages never carry over from one case to the next.
class TestOrdernummering : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Ordertestbed> m_bed;
    // Borrowed from m_bed and valid only between init() and cleanup(); tweeWerkplekken resets the
    // environment and does not use this pointer afterwards.
    test::Orderomgeving *o = nullptr;

    // Writes straight to the database, outside order entry, so a case can occupy numbers or remove
    // data before Nieuw runs.
    void voegToe(const QString &sql) { o->database().execute(sql); }
    // Counts header rows, so a refused Nieuw can be shown to have written none.
    qint64 aantalKoppen() { return o->scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurOrders")).toLongLong(); }

private slots:
    void init()
    {
        m_bed = std::make_unique<test::Ordertestbed>();
        o = m_bed->omgeving.get();
    }
    void cleanup() { m_bed.reset(); }

    // The counter starts at 500, so the probe begins at 501. A header on 501 gives 502. Lines on
    // 501 and 502 with no header give 503, which shows that lines alone already occupy a number.
    void probe_data()
    {
        QTest::addColumn<QStringList>("bezet");
        QTest::addColumn<qint64>("nummer");
        QTest::newRow("vrij") << QStringList{} << qint64(501);
        QTest::newRow("bezet door een kop") << QStringList{"INSERT INTO FactuurOrders (\"Order\", Debiteurennummer) "
                                                           "VALUES (501, 100)"}
                                            << qint64(502);
        QTest::newRow("bezet door regels alleen")
            << QStringList{"INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer) VALUES (501, 1, 'A1')",
                           "INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer) VALUES (502, 1, 'A1')"}
            << qint64(503);
    }
    void probe()
    {
        QFETCH(QStringList, bezet);
        QFETCH(qint64, nummer);
        for (const QString &sql : bezet)
            voegToe(sql);
        // Nieuw needs a debtor to be shown first; debtor 100 passes every check Nieuw makes.
        QVERIFY(o->invoer.toonDebiteur(100));
        QVERIFY(o->invoer.nieuw());
        // The open document and the stored counter must both move to the number the probe found.
        QCOMPARE(o->invoer.huidigDocument(), nummer);
        QCOMPARE(o->ordernummer(), nummer);
        // The header row exists from this moment, with its defaults.
        db::Database tweede;
        // A second connection reads only committed data, so this shows the header row is stored,
        // not just pending in entry's own transaction.
        tweede.open(m_bed->admin.pad);
        QCOMPARE(tweede.scalar(QStringLiteral("SELECT Debiteurennummer FROM FactuurOrders WHERE \"Order\" = %1")
                                   .arg(nummer))
                     .toInt(),
                 100);
        QVERIFY(o->invoer.isOpen());
        QVERIFY(o->invoer.isNieuweRegel());   // the first line waits
        QVERIFY(o->meldingen.isEmpty());
    }

    // Every number in the probe window 501..599 is taken, so Nieuw must refuse without touching
    // the counter or the headers.
    void geenVrijNummer()
    {
        // Odd numbers get a header and even numbers get only a line, so both kinds of occupation
        // are needed to fill the window.
        for (int n = 501; n <= 599; ++n)
            voegToe(n % 2 ? QStringLiteral("INSERT INTO FactuurOrders (\"Order\") VALUES (%1)").arg(n)
                          : QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer) VALUES (%1, 1)").arg(n));
        // Taken after the inserts: the refused Nieuw must leave this count unchanged.
        const qint64 koppen = aantalKoppen();
        QVERIFY(o->invoer.toonDebiteur(100));
        QVERIFY(!o->invoer.nieuw());
        QCOMPARE(o->meldingen,
                 QStringList{"Er is geen vrij ordernummer: de nummers 501 tot en met 599 zijn alle in gebruik"});
        QCOMPARE(o->ordernummer(), qint64(500));
        QCOMPARE(aantalKoppen(), koppen);
        QVERIFY(!o->invoer.isOpen());
        QCOMPARE(o->invoer.huidigDocument(), qint64(0));
    }

    // Debtor 0 means no debtor chosen, and toonDebiteur then returns false (checked below). The
    // SQL of a row runs after the debtor is shown, so the debtor or article disappears between
    // showing and Nieuw.
    void nieuwWeigert_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen debiteur") << 0 << "" << "Kies eerst een debiteur";
        QTest::newRow("debiteur intussen verwijderd") << 200 << "DELETE FROM Debiteuren WHERE Nummer = 200"
                                                      << "Debiteur 200 niet aanwezig";
        QTest::newRow("korting boven 90%") << 121 << "" << "Korting van debiteur is groter dan 90%";
        QTest::newRow("geen artikel Tekst") << 100 << "DELETE FROM FactuurArtikelen WHERE Artikelnummer = 'Tekst'"
                                            << "Artikel Tekst niet aanwezig";
    }
    void nieuwWeigert()
    {
        QFETCH(int, debiteur);
        QFETCH(QString, sql);
        QCOMPARE(o->invoer.toonDebiteur(debiteur), debiteur != 0);
        // An empty statement means the case needs no change to the data.
        if (!sql.isEmpty())
            voegToe(sql);
        QVERIFY(!o->invoer.nieuw());
        // value(0) gives an empty string when there is no message, so a missing message fails the
        // compare instead of reading past the end of the list.
        QTEST(o->meldingen.value(0), "melding");
        QCOMPARE(o->meldingen.size(), 1);
        // A refusal must leave the counter at 500 and write no header.
        QCOMPARE(o->ordernummer(), qint64(500));
        QCOMPARE(aantalKoppen(), qint64(0));
        // The missing article is written to the log book too.
        QCOMPARE(o->logboek, sql.contains("Tekst") ? o->meldingen : QStringList());
    }

    void geweigerdeKopNeemtGeenNummer_data()
    {
        QTest::addColumn<bool>("databasefout");
        QTest::newRow("regel weigert") << false;
        QTest::newRow("database faalt") << true;
    }
    void geweigerdeKopNeemtGeenNummer()
    {
        // The header row cannot be written: the number is not used up either.
        QFETCH(bool, databasefout);
        // The hook runs when the header is posted. DatabaseError leaves nieuw() as an exception,
        // while Abort makes nieuw() return false. In both cases the number must not be used up and
        // the header must not stay active.
        o->invoer.kop().beforePost.add([databasefout](db::Dataset &) {
            if (databasefout)
                throw db::DatabaseError(QStringLiteral("schijf vol"));
            throw db::Abort();
        });
        QVERIFY(o->invoer.toonDebiteur(100));
        if (databasefout)
            QVERIFY_THROWS_EXCEPTION(db::DatabaseError, o->invoer.nieuw());
        else
            QVERIFY(!o->invoer.nieuw());
        QCOMPARE(o->ordernummer(), qint64(500));
        QCOMPARE(aantalKoppen(), qint64(0));
        QVERIFY(!o->invoer.isOpen());
        QVERIFY(!o->invoer.kop().isActive());
        QCOMPARE(o->invoer.huidigDocument(), qint64(0));
    }

    // Case 0 gives the deleted last number back (the counter returns to 500). In case 1 another
    // workstation moved the counter on, so 510 stays. Cases 2 and 3 keep the header, so 501 is not
    // given back.
    void nummerTeruggeven_data()
    {
        QTest::addColumn<int>("geval");
        QTest::addColumn<qint64>("ordernummer");
        QTest::addColumn<bool>("kopBlijft");
        QTest::newRow("leeg gesloten: verwijderd en teruggegeven") << 0 << qint64(500) << false;
        QTest::newRow("intussen een ander nummer") << 1 << qint64(510) << false;
        QTest::newRow("met pakbon: blijft, niet teruggegeven") << 2 << qint64(501) << true;
        QTest::newRow("kop niet bewerkt: blijft, niet teruggegeven") << 3 << qint64(501) << true;
    }
    void nummerTeruggeven()
    {
        QFETCH(int, geval);
        QVERIFY(o->invoer.toonDebiteur(100));
        // Case 3 puts a header on 501 and moves the counter to 501 by hand, so it looks like the
        // last number issued. It is opened rather than created.
        if (geval == 3) {
            // A partly completed order without lines, opened and closed
            // without a change: its header is never in edit state.
            voegToe(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, KodeVerwerking) "
                                   "VALUES (501, 100, 3)"));
            // This makes 501 the counter's current value, the situation in which a closed empty
            // order would otherwise give its number back.
            voegToe(QStringLiteral("UPDATE FactuurControlebestand SET Ordernummer = 501"));
            QVERIFY(o->invoer.open(501));
            QVERIFY(!o->invoer.isAlleenLezen());
            QVERIFY(!o->invoer.kop().isEditing());
        } else {
            // Cases 0 to 2 create the order through Nieuw, which takes 501 from the counter at
            // 500.
            QVERIFY(o->invoer.nieuw());
            QCOMPARE(o->invoer.huidigDocument(), qint64(501));
        }
        if (geval == 1) {
            db::Database ander;   // another workstation numbers meanwhile
            ander.open(m_bed->admin.pad);
            ander.execute(QStringLiteral("UPDATE FactuurControlebestand SET Ordernummer = 510"));
        } else if (geval == 2) {
            voegToe(QStringLiteral("INSERT INTO FactuurPakbonnen (Pakbon, \"Order\") VALUES (7, 501)"));
        }
        QVERIFY(o->invoer.sluit());   // the untouched first line is dropped
        // Only in case 0 does the counter still hold 501 when the order is closed, so only there
        // does it fall back to 500.
        QTEST(o->ordernummer(), "ordernummer");
        QFETCH(bool, kopBlijft);
        QCOMPARE(aantalKoppen(), qint64(kopBlijft ? 1 : 0));
        QVERIFY(!o->invoer.isOpen());
        // Closing in every case must pass without a message or a question to the user.
        QVERIFY(o->meldingen.isEmpty());
        QVERIFY(o->vragen.isEmpty());
    }

    void tweeWerkplekken()
    {
        // Four workstations make eight orders each at the same time: every
        // number is issued once, and every order has its own header.
        const int processen = 4;
        const int aantal = 8;
        // This process holds no entry or connection of its own while the workstations run, so only
        // the child processes take numbers.
        m_bed->omgeving.reset();   // this process does not take part
        QSet<qint64> nummers;
        // Returns an error text, empty on success, and collects into nummers every number the
        // workstations report.
        const QString fout = test::draaiWerkplekken(m_bed->admin.pad, processen, aantal, nummers);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        // A set drops duplicates, so 32 entries mean no number was issued twice.
        QCOMPARE(nummers.size(), processen * aantal);
        db::Database d;
        d.open(m_bed->admin.pad);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurOrders")).toInt(), processen * aantal);
        // Every order also got its first line written under its own number.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(DISTINCT \"Order\") FROM FactuurOrderregels")).toInt(),
                 processen * aantal);
        // 4 × 8 = 32 orders move the counter from 500 to 532, and the highest number reported must
        // equal it.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Ordernummer FROM FactuurControlebestand")).toLongLong(),
                 500 + processen * aantal);
        QCOMPARE(*std::max_element(nummers.cbegin(), nummers.cend()), qint64(500 + processen * aantal));
    }
};

// The test binary doubles as a workstation: started with --werkplek, it runs test::werkplek with
// the administration path as argument 2 and the count as argument 3, then exits. Without that flag
// it runs the tests.
int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--werkplek") == 0) {
        QCoreApplication app(argc, argv);
        return test::werkplek<test::Orderomgeving>(app.arguments().value(2), app.arguments().value(3).toInt());
    }
    QCoreApplication app(argc, argv);
    TestOrdernummering test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_ordernummering.moc"
