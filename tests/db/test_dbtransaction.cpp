// Transactions over every cursor, query and log row of a connection; number
// taking by two connections; the presence check.

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include "DbFixture.h"
#include "platform/db/Query.h"

using namespace orv::db;

// Each slot gets its own connection: init opens the database through dbtest::newDatabase at one
// fixed path and adds three debtors and one order line, and cleanup drops that connection before
// the next slot runs.
class TestDbTransaction : public QObject {
    Q_OBJECT

private:
    // The directory lives as long as the test object, so every slot and the extra connections
    // opened in threads and in other tests share the same file path.
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    QString path() const { return m_dir.filePath("transactie.mdb"); }

private slots:
    void init()
    {
        m_db = dbtest::newDatabase(path());
        dbtest::addDebiteur(*m_db, 1, "Aap");
        dbtest::addDebiteur(*m_db, 2, "Noot");
        dbtest::addDebiteur(*m_db, 3, "Mies");
        // The single order line belongs to order 1; the rollback test deletes it and adds one for
        // order 2, then checks that order 1 is back.
        m_db->execute("INSERT INTO Orderregels (\"Order\", Regelnummer, Artikel, Aantal) VALUES (1, 1, 'A100', 2)");
    }
    void cleanup() { m_db.reset(); }

    void rollbackUndoesEveryCursorQueryAndLogRow()
    {
        Table deb(m_db.get(), "Debiteuren", "Nummer");
        deb.setFieldDefs(dbtest::debiteurFields());
        deb.open();
        Table regels(m_db.get(), "Orderregels", "[Order],Regelnummer");
        regels.open();
        Query saldi(m_db.get(), {"SELECT Nummer, Saldo FROM Debiteuren", "WHERE Nummer >= :ParVan", "ORDER BY Nummer"});
        saldi.paramByName("ParVan").setAsInteger(1);
        saldi.open();
        // This cursor is still in edit mode when the rollback runs; the test expects the rollback
        // to return it to Browse and drop the unposted Plaats value.
        Table tweede(m_db.get(), "Debiteuren", "Nummer");   // a second cursor, left in edit
        tweede.open();

        m_db->startTransaction();
        // A second start while one is open throws DatabaseError, and the open transaction goes on.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->startTransaction());   // never nested
        deb.edit();
        deb.fieldByName("Naam").setAsString("Gewijzigd");
        deb.post();
        deb.append();
        deb.fieldByName("Nummer").setAsInteger(4);
        deb.fieldByName("Naam").setAsString("Nieuw");
        deb.post();
        // The locate is needed because after the append and post the current row is number 4;
        // without it deleteRecord would remove the new row instead of number 3.
        QVERIFY(deb.locate("Nummer", 3));
        deb.deleteRecord();
        // regels sits on its only row, order 1, so this removes it.
        regels.deleteRecord();
        regels.append();
        regels.fieldByName("Order").setAsInteger(2);
        regels.fieldByName("Regelnummer").setAsInteger(1);
        regels.post();
        Query actie(m_db.get(), {"UPDATE Debiteuren SET Saldo = 100", "WHERE Nummer = :ParNummer"});
        actie.paramByName("ParNummer").setAsInteger(2);
        // execSql returns the number of rows changed: only debtor 2 matches.
        QCOMPARE(actie.execSql(), 1);
        // Reopening makes saldi read the uncommitted Saldo of 100 inside the same transaction.
        saldi.heropen();
        QVERIFY(saldi.locate("Nummer", 2));
        QCOMPARE(saldi.fieldByName("Saldo").asFloat(), 100.0);
        m_db->execute("INSERT INTO Logboek (Tekst) VALUES (:t)", {{"t", "Verwerking gestart"}});
        QVERIFY(tweede.locate("Nummer", 2));
        tweede.edit();
        tweede.fieldByName("Plaats").setAsString("Breda");

        // One rollback must undo the table posts, the query update and the log insert alike, and
        // reset every cursor on this connection.
        m_db->rollback();
        QVERIFY(!m_db->inTransaction());

        // Number 4 is gone and number 3 is back, so the list is again 1, 2, 3, and the first name
        // is Aap again.
        QCOMPARE(dbtest::numbers(deb), (QList<qint64>{1, 2, 3}));
        deb.first();
        QCOMPARE(deb.fieldByName("Naam").asString(), QString("Aap"));
        QCOMPARE(regels.recordCount(), 1);
        regels.first();
        QCOMPARE(regels.fieldByName("Order").asInteger(), 1);
        // saldi shows the rolled-back data without being reopened by the test: three rows, and
        // Saldo 0 for debtor 2.
        QCOMPARE(saldi.recordCount(), 3);
        QVERIFY(saldi.locate("Nummer", 2));
        QCOMPARE(saldi.fieldByName("Saldo").asFloat(), 0.0);
        QCOMPARE(tweede.state(), Dataset::State::Browse);
        QVERIFY(tweede.fieldByName("Plaats").isNull());
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Logboek").toInt(), 0);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren").toInt(), 3);
        QCOMPARE(m_db->scalar("SELECT Saldo FROM Debiteuren WHERE Nummer = 2").toDouble(), 0.0);

        // The cursors stay usable, and a committed run stays.
        m_db->startTransaction();
        // After the rollback, the last row is number 3 again.
        deb.last();
        deb.edit();
        deb.fieldByName("Naam").setAsString("Vast");
        deb.post();
        m_db->commit();
        QCOMPARE(m_db->scalar("SELECT Naam FROM Debiteuren WHERE Nummer = 3").toString(), QString("Vast"));
        // With the transaction committed, none is open, so both commit and rollback throw.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->commit());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->rollback());
    }

    // Two threads each take max+1 forty times. If a transaction did not hold the write lock from
    // its start, both could read the same max and insert the same number. Eighty distinct numbers
    // with a maximum of 80 means each of 1 to 80 appears exactly once.
    void twoConnectionsNeverTakeTheSameNumber()
    {
        constexpr int perConnection = 40;
        std::atomic<int> failures{0};
        QString lastError;
        std::mutex errorLock;
        const auto worker = [&] {
            try {
                Database db;
                db.open(path());
                for (int i = 0; i < perConnection; ++i) {
                    db.startTransaction();
                    const int next = db.scalar("SELECT coalesce(max(Regel), 0) + 1 FROM Logboek").toInt();
                    // Yielding between the read and the insert makes an interleaving of the two
                    // threads more likely.
                    std::this_thread::yield();
                    db.execute("INSERT INTO Logboek (Regel, Tekst) VALUES (:r, 'nummer')", {{"r", next}});
                    db.commit();
                }
            } catch (const Error &e) {
                // Both threads can fail, so the counter is atomic and the message is written under
                // the mutex; only the last message is kept.
                ++failures;
                std::lock_guard lock(errorLock);
                lastError = e.message();
            }
        };
        std::thread a(worker);
        std::thread b(worker);
        a.join();
        b.join();
        QVERIFY2(failures == 0, qPrintable(lastError));
        QCOMPARE(m_db->scalar("SELECT count(DISTINCT Regel) FROM Logboek").toInt(), 2 * perConnection);
        QCOMPARE(m_db->scalar("SELECT max(Regel) FROM Logboek").toInt(), 2 * perConnection);
    }

    // Every transaction holds the write lock from its start, also one that
    // has only read so far; what waits for the user waits for its end.
    void transactionHoldsWriteLockFromStart()
    {
        m_db->startTransaction();
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren").toInt(), 3);
        Database other;
        // With a 50 ms busy timeout, the second start fails quickly with kind Locked instead of
        // waiting.
        other.setBusyTimeout(50);
        other.open(path());
        try {
            other.startTransaction();
            QFAIL("a second transaction started");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.kind(), DatabaseError::Kind::Locked);
        }
        QStringList shown;
        // The callback waits for the open transaction to end; when none is open, as on the next
        // call, it runs at once.
        m_db->afterTransaction([&] { shown << "na commit"; });
        QVERIFY(shown.isEmpty());
        m_db->commit();
        QCOMPARE(shown, QStringList{"na commit"});
        m_db->afterTransaction([&] { shown << "meteen"; });
        QCOMPARE(shown.size(), 2);
        // This start succeeds because m_db has committed; the callback also runs on a rollback.
        other.startTransaction();
        other.afterTransaction([&] { shown << "na rollback"; });
        other.rollback();
        QCOMPARE(shown.last(), QString("na rollback"));
    }

    void connectionFailuresAreDatabaseErrors()
    {
        // A file of 4096 'x' bytes is not a database. Opening it throws and leaves the connection
        // unconnected.
        const QString garbage = m_dir.filePath("geen database.mdb");
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Database db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(garbage));
        QVERIFY(!db.isConnected());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(m_dir.filePath("bestaat/niet/admin.mdb")));
        // On a connection that is not open, starting a transaction throws as well; so do an
        // unbound parameter and a syntax error.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.startTransaction());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->execute("SELECT :ParOntbreekt"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->execute("SELEC 1"));

        // Closing the connection closes its cursors; they open again on a new connection.
        Table deb(m_db.get(), "Debiteuren", "Nummer");
        deb.open();
        // Closing the connection deactivates deb; the same cursor opens again once the connection
        // reopens.
        m_db->close();
        QVERIFY(!deb.isActive());
        m_db->open(path());
        deb.open();
        QCOMPARE(deb.recordCount(), 3);
    }

    void checkAanwezig_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");   // 1 present, 0 absent, -1 refused

        // The value is an SQL literal, with text quoted and inner quotes doubled. Extra SQL in the
        // value or in a name is either refused or treated as one plain value that does not match.
        QTest::newRow("number present") << "Debiteuren" << "Nummer" << "12" << 1;
        QTest::newRow("number absent") << "Debiteuren" << "Nummer" << "13" << 0;
        QTest::newRow("quoted text") << "Debiteuren" << "Naam" << "'O''Brien'" << 1;
        QTest::newRow("text ignores case") << "Debiteuren" << "Naam" << "'o''brien'" << 1;
        QTest::newRow("text absent") << "Debiteuren" << "Naam" << "'Brien'" << 0;
        QTest::newRow("names in any case") << "debiteuren" << "NUMMER" << "12" << 1;
        QTest::newRow("bracketed order field") << "Orderregels" << "[Order]" << "1" << 1;
        QTest::newRow("added condition") << "Debiteuren" << "Nummer" << "13 OR 1=1" << -1;
        QTest::newRow("quote breaking out") << "Debiteuren" << "Naam" << "'x' OR 'a'='a'" << 0;
        QTest::newRow("unknown table") << "Debiteuren; DROP TABLE Logboek" << "Nummer" << "12" << -1;
        QTest::newRow("unknown field") << "Debiteuren" << "Nummer=Nummer OR Nummer" << "12" << -1;
    }

    void checkAanwezig()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, expected);
        // Debtor 12, named O'Brien, is added for every row, so the present rows match it and 13
        // stays absent.
        dbtest::addDebiteur(*m_db, 12, "O'Brien");
        if (expected < 0) {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->checkAanwezig(table, field, value));
        } else {
            QCOMPARE(m_db->checkAanwezig(table, field, value), expected == 1);
        }
        // Logboek must survive every row, including the one naming DROP TABLE.
        QVERIFY(m_db->hasTable("Logboek"));
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestDbTransaction)
#include "test_dbtransaction.moc"
