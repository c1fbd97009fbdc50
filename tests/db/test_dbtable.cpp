// Table cursors: order, navigation, locate, editing, events and refresh on a real SQLite file.

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>

#include "DbFixture.h"

using namespace orv::db;

// Each slot runs against its own database, made by init at the same file path and closed by
// cleanup, and reaches its tables only through the Table cursors and the dbtest helpers. Tables
// that no slot creates, such as Debiteuren and Orderregels, are therefore expected to be present
// after dbtest::newDatabase.
class TestDbTable : public QObject {
    Q_OBJECT

private:
    // QTemporaryDir removes its directory, and the database file in it, when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Held by pointer so that init can make a new connection for each test function and cleanup
    // can close it with reset before the next one.
    std::unique_ptr<Database> m_db;
    QString path() const { return m_dir.filePath("Administratie leeg.mdb"); }

    // The sort is a comma list of field names, such as "Plaats,Naam". Field definitions must be
    // set before open, because open checks them against the table. Each call gives an independent
    // cursor, so two calls act as two separate editors of one row.
    std::unique_ptr<Table> debiteuren(const QString &sort = "Nummer")
    {
        auto t = std::make_unique<Table>(m_db.get(), "Debiteuren", sort);
        t->setFieldDefs(dbtest::debiteurFields());
        t->open();
        return t;
    }

private slots:
    // Qt Test calls init before every test function, so no rows carry over from one test to the
    // next.
    void init()
    {
        m_db = dbtest::newDatabase(path());
    }
    // Resetting closes the connection before the next init opens the same path again.
    void cleanup() { m_db.reset(); }

    void navigationFollowsSortOrderAcrossWindows()
    {
        // The 150 numbers are shuffled with the fixed seed 7, so the insert order differs from the
        // key order but stays the same from run to run.
        std::vector<int> nums(150);
        std::iota(nums.begin(), nums.end(), 1);
        std::shuffle(nums.begin(), nums.end(), std::mt19937(7));
        for (int n : nums)
            dbtest::addDebiteur(*m_db, n, QString("Naam %1").arg(n % 7));
        auto t = debiteuren();
        QList<qint64> expected;
        for (int i = 1; i <= 150; ++i)
            expected << i;
        // Walking with dbtest::numbers leaves the cursor at eof, yet its fields still read the
        // last record.
        QCOMPARE(dbtest::numbers(*t), expected);
        QVERIFY(t->eof());
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 150);   // stays on the last record

        QList<qint64> backwards;
        // Walks back from the last record until bof. Reversing the collected list must give the
        // forward order again.
        for (t->last(); !t->bof(); t->prior())
            backwards << t->fieldByName("Nummer").asInteger();
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(backwards, expected);
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 1);

        t->first();
        // moveBy returns how far it actually moved. From record 1, a move of 70 lands on record
        // 71.
        QCOMPARE(t->moveBy(70), 70);
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 71);
        // From record 71, only 70 steps back are possible, so a request for 100 returns -70 and
        // sets bof.
        QCOMPARE(t->moveBy(-100), -70);
        QVERIFY(t->bof());
        QCOMPARE(t->recordCount(), 150);

        // Second sort key and the row id break ties: names repeat every 7 numbers.
        auto byName = debiteuren("Naam");
        // Only checks that n % 7 never falls from one row to the next. The order among equal names
        // is not compared here.
        QList<qint64> byNameNumbers = dbtest::numbers(*byName);
        QList<qint64> sorted = expected;
        std::stable_sort(sorted.begin(), sorted.end(), [](qint64 a, qint64 b) { return a % 7 < b % 7; });
        QCOMPARE(byNameNumbers.size(), 150);
        for (int i = 1; i < byNameNumbers.size(); ++i)
            QVERIFY(byNameNumbers[i - 1] % 7 <= byNameNumbers[i] % 7);
    }

    // Null Plaats values sort first, and the backward walk is the exact reverse. Forward, 2 and 4
    // have no Plaats and are ordered by Naam B before D. Then come Amsterdam (3), amsterdam (5)
    // and Utrecht (1). Rows 3 and 5 differ only in the case of Plaats, but Naam C before E settles
    // their order either way.
    void nullSortValuesComeFirstBothWays()
    {
        dbtest::addDebiteur(*m_db, 1, "A", "Utrecht");
        dbtest::addDebiteur(*m_db, 2, "B");
        dbtest::addDebiteur(*m_db, 3, "C", "Amsterdam");
        dbtest::addDebiteur(*m_db, 4, "D");
        dbtest::addDebiteur(*m_db, 5, "E", "amsterdam");
        auto t = debiteuren("Plaats,Naam");
        const QList<qint64> forward = dbtest::numbers(*t);
        QCOMPARE(forward, (QList<qint64>{2, 4, 3, 5, 1}));
        QList<qint64> backwards;
        for (t->last(); !t->bof(); t->prior())
            backwards << t->fieldByName("Nummer").asInteger();
        QCOMPARE(backwards, (QList<qint64>{1, 5, 3, 4, 2}));
    }

    void bracketedSortFieldAndEmptyTable()
    {
        // Order is an SQL keyword, so the sort field is written in brackets; fieldNames still
        // returns it without them.
        Table regels(m_db.get(), "Orderregels", "[Order],Regelnummer");
        regels.open();
        QVERIFY(regels.isEmpty());
        QVERIFY(regels.eof() && regels.bof());
        QCOMPARE(regels.recordCount(), 0);
        QCOMPARE(regels.fieldNames(), (QStringList{"Order", "Regelnummer", "Artikel", "Aantal"}));
        // Rows are appended out of key order. They are read back encoded as Order * 10 +
        // Regelnummer, so the pair (2, 3) reads as 23.
        for (auto [order, regel] : {std::pair{2, 1}, {1, 2}, {1, 1}, {2, 3}}) {
            regels.append();
            regels.fieldByName("Order").setAsInteger(order);
            regels.fieldByName("Regelnummer").setAsInteger(regel);
            regels.post();
        }
        QList<qint64> keys;
        for (regels.first(); !regels.eof(); regels.next())
            keys << regels.fieldByName("Order").asInteger() * 10 + regels.fieldByName("Regelnummer").asInteger();
        QCOMPARE(keys, (QList<qint64>{11, 12, 21, 23}));
        // emptyTable removes every row from the file itself, not only from the cursor, as the
        // count(*) below shows.
        regels.emptyTable();
        QVERIFY(regels.isEmpty());
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Orderregels").toInt(), 0);
    }

    // Without declared fields the cursor takes every column in table order. Kind and size come
    // from the column declarations, such as a size of 30 for Naam.
    void allColumnsWhenNoneDeclared()
    {
        Table t(m_db.get(), "Debiteuren");
        t.open();
        QCOMPARE(t.fieldNames(), (QStringList{"Nummer", "Naam", "Plaats", "Saldo", "Actief", "Datum", "Kenmerk"}));
        QCOMPARE(t.fieldByName("Kenmerk").kind(), FieldKind::SmallInt);
        QCOMPARE(t.fieldByName("Naam").size(), 30);
        QCOMPARE(t.fieldByName("Actief").kind(), FieldKind::Boolean);
        QCOMPARE(t.fieldByName("Datum").kind(), FieldKind::DateTime);
        QCOMPARE(t.fieldByName("Saldo").kind(), FieldKind::Float);
    }

    // An extra declared field that the table lacks makes open throw a DatabaseError that names the
    // field, and the cursor stays inactive.
    void missingDeclaredFieldFailsAtOpen()
    {
        Table t(m_db.get(), "Debiteuren", "Nummer");
        auto defs = dbtest::debiteurFields();
        defs.push_back({.name = "Vrijetekst1", .kind = FieldKind::Text});
        t.setFieldDefs(defs);
        try {
            t.open();
            QFAIL("open succeeded");
        } catch (const DatabaseError &e) {
            QVERIFY(e.message().contains("Vrijetekst1"));
            QCOMPARE(e.className(), QString("EDAOError"));
        }
        QVERIFY(!t.isActive());

        // An unknown table or an unknown sort field also fails at open rather than later.
        Table noTable(m_db.get(), "Crediteuren");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, noTable.open());
        Table badSort(m_db.get(), "Debiteuren", "Postcode");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, badSort.open());
    }

    // expected is the Nummer of the record found, or 0 when locate must fail. Field lists are
    // separated by ";".
    void locate_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("expected");   // 0: not found

        QTest::newRow("number") << "Nummer" << QVariantList{12} << false << false << 12;
        // Both 10 and 14 are named "Jansen". Locate takes the first one in Nummer order, 10.
        QTest::newRow("exact, first in order") << "Naam" << QVariantList{"Jansen"} << false << false << 10;
        QTest::newRow("exact is case-sensitive") << "Naam" << QVariantList{"jansen"} << false << false << 11;
        QTest::newRow("exact, wrong case") << "Naam" << QVariantList{"JANSEN"} << false << false << 0;
        QTest::newRow("case-insensitive") << "Naam" << QVariantList{"JANSEN"} << true << false << 10;
        // Without partialKey a prefix does not match. With it, "Janss" finds 12.
        QTest::newRow("prefix") << "Naam" << QVariantList{"Jans"} << false << false << 0;
        QTest::newRow("partial key") << "Naam" << QVariantList{"Janss"} << false << true << 12;
        QTest::newRow("partial, case-sensitive") << "Naam" << QVariantList{"piet"} << false << true << 0;
        QTest::newRow("partial, case-insensitive") << "Naam" << QVariantList{"PIET"} << true << true << 13;
        QTest::newRow("two fields") << "Naam;Plaats" << QVariantList{"Jansen", "Breda"} << false << false << 14;
        QTest::newRow("two fields, none") << "Naam;Plaats" << QVariantList{"Jansen", "Utrecht"} << false << false << 0;
        // Records 15 to 18 all lack a Plaats. Record 15 is the first of them in order.
        QTest::newRow("null value") << "Plaats" << QVariantList{QVariant()} << false << false << 15;
        QTest::newRow("not found") << "Nummer" << QVariantList{99} << false << false << 0;
        QTest::newRow("accented, case-insensitive") << "Naam" << QVariantList{"ÉMILE"} << true << false << 16;
        QTest::newRow("accented, partial") << "Naam" << QVariantList{"éM"} << true << true << 16;
        QTest::newRow("accented, exact case") << "Naam" << QVariantList{"ÉMILE"} << false << false << 0;
        // Records 10 to 15 come before 16 and do not match. So the Actief of 16, set to NULL in
        // the test, counts as false.
        QTest::newRow("no, null reads as no") << "Actief" << QVariantList{false} << false << false << 16;
        // Characters outside the Basic Multilingual Plane take two UTF-16 units.
        QTest::newRow("partial, beyond the BMP") << "Naam" << QVariantList{"𝔄r"} << false << true << 17;
        QTest::newRow("partial, beyond the BMP, any case") << "Naam" << QVariantList{"𝔄R"} << true << true << 17;
        QTest::newRow("partial, emoji first") << "Naam" << QVariantList{"🍞 b"} << true << true << 18;
        // The search text is longer than the stored name, so no prefix match is possible.
        QTest::newRow("partial, emoji, too long") << "Naam" << QVariantList{"🍞 bakkerij x"} << true << true << 0;
    }

    void locate()
    {
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, partial);
        QFETCH(int, expected);
        dbtest::addDebiteur(*m_db, 14, "Jansen", "Breda");
        dbtest::addDebiteur(*m_db, 10, "Jansen", "Amsterdam");
        dbtest::addDebiteur(*m_db, 11, "jansen", "Utrecht");
        dbtest::addDebiteur(*m_db, 12, "Janssen", "Amsterdam");
        dbtest::addDebiteur(*m_db, 13, "Pietersen", "Breda");
        dbtest::addDebiteur(*m_db, 15, "Zon");
        dbtest::addDebiteur(*m_db, 16, "Émile");
        dbtest::addDebiteur(*m_db, 17, "𝔄rend");
        dbtest::addDebiteur(*m_db, 18, "🍞 Bakkerij");
        m_db->execute("UPDATE Debiteuren SET Actief = NULL WHERE Nummer = 16");
        auto t = debiteuren();
        // The cursor is first put on 13, so a failed locate can be seen to leave it there.
        QVERIFY(t->locate("Nummer", 13));
        const bool found = t->locate(fields, values, {.caseInsensitive = caseInsensitive, .partialKey = partial});
        QCOMPARE(found, expected != 0);
        QCOMPARE(t->fieldByName("Nummer").asInteger(), expected != 0 ? expected : 13);
        // The cursor goes on from the found record in its order.
        if (expected != 0 && expected < 16) {
            // Records 10 to 15 each have a successor numbered one higher, so next is checked only
            // for them.
            t->next();
            QCOMPARE(t->fieldByName("Nummer").asInteger(), expected + 1);
        }
    }

    // lookup returns the result field of the matching record, or null when none matches, without
    // moving the cursor from record 1.
    void lookupDoesNotMove()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        dbtest::addDebiteur(*m_db, 2, "Noot");
        auto t = debiteuren();
        QCOMPARE(t->lookup("Nummer", {2}, "Naam").toString(), QString("Noot"));
        QVERIFY(t->lookup("Nummer", {3}, "Naam").isNull());
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 1);
    }

    void insertTakesItsPlaceInSortOrder()
    {
        for (int n : {10, 20, 30, 50})
            dbtest::addDebiteur(*m_db, n, "X");
        auto t = debiteuren();
        Dataset::State stored = Dataset::State::Browse;
        // The state is saved in beforePost, where it still tells an insert from an edit. afterPost
        // then uses it and repositions only after inserts.
        t->beforePost.add([&](Dataset &ds) { stored = ds.state(); });
        t->afterPost.add([&](Dataset &ds) {
            if (stored == Dataset::State::Insert)
                t->repositionAfterInsert("Nummer", ds.fieldByName("Nummer").asInteger());
        });
        // Locating 20 first shows that the new record moves to its sort place rather than staying
        // where the cursor was.
        QVERIFY(t->locate("Nummer", 20));
        t->append();
        t->fieldByName("Nummer").setAsInteger(40);
        t->fieldByName("Naam").setAsString("Nieuw");
        t->post();
        QCOMPARE(t->state(), Dataset::State::Browse);
        // repositionAfterInsert puts 40 between 30 and 50, as next and the two prior calls
        // confirm.
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 40);
        t->next();
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 50);
        t->prior();
        t->prior();
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 30);

        // After an edit the cursor does not move.
        t->next();
        t->edit();
        t->fieldByName("Naam").setAsString("Gewijzigd");
        t->post();
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 40);
        QCOMPARE(t->fieldByName("Naam").asString(), QString("Gewijzigd"));
        QCOMPARE(dbtest::numbers(*t), (QList<qint64>{10, 20, 30, 40, 50}));

        // Changing the key (here the row id itself) moves the record to its new place.
        QVERIFY(t->locate("Nummer", 40));
        t->edit();
        // Changing Nummer from 40 to 5 moves the record to the front, so next reaches 10.
        t->fieldByName("Nummer").setAsInteger(5);
        t->post();
        QCOMPARE(t->fieldByName("Naam").asString(), QString("Gewijzigd"));
        t->next();
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 10);
    }

    void newRecordDefaultsAndOnlyModifiedFieldsWritten()
    {
        m_db->execute("UPDATE Debiteuren SET Saldo = 0");
        auto t = debiteuren();
        // onNewRecord fills values at append. The user may still overwrite them, as happens with
        // Plaats below.
        t->onNewRecord.add([](Dataset &ds) {
            ds.fieldByName("Plaats").setAsString("Utrecht");
            ds.fieldByName("Actief").setAsBoolean(true);
        });
        t->append();
        QCOMPARE(t->fieldByName("Plaats").asString(), QString("Utrecht"));
        t->fieldByName("Plaats").setAsString("Breda");
        t->fieldByName("Nummer").setAsInteger(7);
        t->post();
        QCOMPARE(m_db->scalar("SELECT Plaats FROM Debiteuren WHERE Nummer = 7").toString(), QString("Breda"));
        QCOMPARE(m_db->scalar("SELECT Actief FROM Debiteuren WHERE Nummer = 7").toInt(), 1);
        // Saldo was never set on the new record, so it stays NULL in the file.
        QVERIFY(m_db->scalar("SELECT Saldo FROM Debiteuren WHERE Nummer = 7").isNull());
    }

    void beforePostAbortKeepsTypedValues()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        auto t = debiteuren();
        int shown = 0;
        // Throwing Abort from beforePost refuses the post. The post rethrows it, and the counter
        // shows the handler ran exactly once.
        t->beforePost.add([&](Dataset &ds) {
            QString message;
            if (ds.fieldByName("Naam").asString().isEmpty())
                message += "Naam is verplicht; ";
            if (!message.isEmpty()) {
                ++shown;
                throw Abort();
            }
        });
        t->append();
        t->fieldByName("Nummer").setAsInteger(5);
        QVERIFY_THROWS_EXCEPTION(Abort, t->post());
        QCOMPARE(shown, 1);
        // After the refusal the record stays in Insert with its typed Nummer, and the file still
        // holds one row.
        QCOMPARE(t->state(), Dataset::State::Insert);
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 5);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren").toInt(), 1);
        t->fieldByName("Naam").setAsString("Mies");
        t->post();
        QCOMPARE(m_db->scalar("SELECT Naam FROM Debiteuren WHERE Nummer = 5").toString(), QString("Mies"));

        QVERIFY(t->locate("Nummer", 1));
        t->edit();
        t->fieldByName("Naam").setAsString("");
        QVERIFY_THROWS_EXCEPTION(Abort, t->post());
        QCOMPARE(t->state(), Dataset::State::Edit);
        QCOMPARE(t->fieldByName("Naam").asString(), QString());
        // cancel drops the typed empty name and shows the stored "Aap" again.
        t->cancel();
        QCOMPARE(t->fieldByName("Naam").asString(), QString("Aap"));

        // An Abort from beforeDelete stops the delete, so both rows remain.
        t->beforeDelete.add([](Dataset &) { throw Abort(); });
        QVERIFY_THROWS_EXCEPTION(Abort, t->deleteRecord());
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren").toInt(), 2);
    }

    void constraintViolationIsDatabaseError()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        auto t = debiteuren();
        t->append();
        // Nummer 1 already exists, so the insert breaks the primary key.
        t->fieldByName("Nummer").setAsInteger(1);
        t->fieldByName("Naam").setAsString("Dubbel");
        try {
            t->post();
            QFAIL("post succeeded");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.className(), QString("EDAOError"));
            // The SQLite failure maps to Kind::DuplicateKey, and its message keeps the engine's
            // UNIQUE text.
            QCOMPARE(e.kind(), DatabaseError::Kind::DuplicateKey);
            QVERIFY(e.message().contains("UNIQUE", Qt::CaseInsensitive));
        }
        QCOMPARE(t->state(), Dataset::State::Insert);
        QCOMPARE(t->fieldByName("Naam").asString(), QString("Dubbel"));
        t->cancel();
        // cancel leaves Insert and returns the cursor to the record it was on before the append.
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 1);
    }

    // An event takes several handlers: the rules of a data module first,
    // then the others in the order added; a handler with a context goes
    // with it; a refusal stops the handlers after it.
    void eventsTakeSeveralHandlers()
    {
        auto t = debiteuren();
        QStringList ran;
        auto form = std::make_unique<QObject>();
        // This handler is tied to form. Destroying form below removes the handler without a remove
        // call.
        t->beforePost.add(form.get(), [&](Dataset &) { ran << "form"; });
        // add returns an id that remove takes later.
        const int later = t->beforePost.add([&](Dataset &) { ran << "later"; });
        t->beforePost.add([&](Dataset &ds) {
            ran << "rule";
            if (ds.fieldByName("Naam").asString().isEmpty())
                throw Abort();
        }, HandlerOrder::Rules);
        t->afterPost.add([&](Dataset &) { ran << "after"; });
        t->append();
        t->fieldByName("Nummer").setAsInteger(1);
        QVERIFY_THROWS_EXCEPTION(Abort, t->post());
        QCOMPARE(ran, (QStringList{"rule"}));
        ran.clear();
        t->fieldByName("Naam").setAsString("Aap");
        t->post();
        QCOMPARE(ran, (QStringList{"rule", "form", "later", "after"}));

        ran.clear();
        form.reset();
        t->beforePost.remove(later);
        t->edit();
        t->fieldByName("Naam").setAsString("Noot");
        t->post();
        QCOMPARE(ran, (QStringList{"rule", "after"}));

        int scrolls = 0;
        t->afterScroll.add([&](Dataset &) { ++scrolls; });
        // While blocked, the first() call is not counted, so only the call after unblock raises
        // scrolls to 1.
        t->afterScroll.block();
        t->first();
        t->afterScroll.unblock();
        t->first();
        QCOMPARE(scrolls, 1);
    }

    // A new record: beforePost and the insert run in one write transaction,
    // the caller's when one runs; a refusal leaves nothing and keeps the
    // typed values. An edit is posted as it always was.
    void newRecordPostedUnderWriteLock()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        auto t = debiteuren();
        bool locked = false;
        bool refuse = false;
        t->beforePost.add([&](Dataset &ds) {
            // Records whether beforePost ran inside a transaction of this cursor's connection.
            locked = ds.database()->inTransaction();
            if (refuse)
                throw Abort();
        });
        Database other;
        // A short busy timeout keeps the second connection from waiting long on a lock.
        other.setBusyTimeout(50);
        other.open(path());
        t->append();
        t->fieldByName("Nummer").setAsInteger(2);
        t->fieldByName("Naam").setAsString("Noot");
        t->post();
        QVERIFY(locked);
        // After a new record is posted, the transaction the post opened has ended.
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(other.scalar("SELECT Naam FROM Debiteuren WHERE Nummer = 2").toString(), QString("Noot"));

        t->edit();
        t->fieldByName("Plaats").setAsString("Breda");
        t->post();
        // An edit post runs beforePost outside any transaction.
        QVERIFY(!locked);

        refuse = true;
        t->append();
        t->fieldByName("Nummer").setAsInteger(3);
        QVERIFY_THROWS_EXCEPTION(Abort, t->post());
        // The refused insert still ran beforePost inside the transaction. That transaction was
        // rolled back, and the typed values stay.
        QVERIFY(locked);
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(t->state(), Dataset::State::Insert);
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 3);
        other.startTransaction();   // the write lock was let go
        other.rollback();

        // Inside the caller's transaction the post joins it and shares its fate.
        refuse = false;
        // The post joins this open transaction. Rolling it back drops record 3, so the count stays
        // at 2.
        m_db->startTransaction();
        t->post();
        QVERIFY(m_db->inTransaction());
        m_db->rollback();
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren").toInt(), 2);
    }

    // The folded collation: names sort and compare without regard to case
    // or accents, on every connection of the layer.
    void foldedCollationSortsNames()
    {
        // Naam uses the layer's FoldedCollation. The index on Naam is built with that collation
        // too.
        m_db->execute(QStringLiteral("CREATE TABLE Namen (Nummer INTEGER PRIMARY KEY, Naam VARCHAR(40) COLLATE %1)")
                          .arg(FoldedCollation));
        m_db->execute("CREATE INDEX ixNaam ON Namen (Naam)");
        const QStringList names{"Fries", "Émile", "edam", "Zeeman", "Çelik", "IJssalon", "Ilse", "Iglo", "Ĳzer",
                                "emile", "Dijk", "Ørsted", "Ærø", "Beek", "EDAM"};
        int n = 0;
        for (const QString &name : names)
            m_db->execute("INSERT INTO Namen (Nummer, Naam) VALUES (:n, :naam)", {{"n", ++n}, {"naam", name}});
        Table t(m_db.get(), "Namen", "Naam");
        t.open();
        QStringList sorted;
        for (t.first(); !t.eof(); t.next())
            sorted << t.fieldByName("Naam").asString();
        // Equal names keep the order in which they were added.
        QCOMPARE(sorted, (QStringList{"Beek", "Çelik", "Dijk", "edam", "EDAM", "Émile", "emile", "Fries", "Iglo",
                                      "IJssalon", "Ĳzer", "Ilse", "Zeeman", "Ærø", "Ørsted"}));
        // Émile and emile both equal 'EMILE' under the collation.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Namen WHERE Naam = 'EMILE'").toInt(), 2);
        // Çelik compares equal to celik, so the strict bounds leave no name between celik and
        // dijk.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Namen WHERE Naam > 'celik' AND Naam < 'dijk'").toInt(), 0);
        // A second connection knows the collation too.
        Database other;
        other.open(path());
        // A fresh connection sorts with the same collation and returns Ørsted as the last name.
        QCOMPARE(other.scalar("SELECT Naam FROM Namen ORDER BY Naam DESC, Nummer LIMIT 1").toString(), QString("Ørsted"));
    }

    // Each cursor writes only the field it changed, so both changes survive. refresh brings the
    // other cursor's change into a.
    void twoCursorsEditDifferentFieldsOfOneRow()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap", "Breda");
        auto a = debiteuren();
        auto b = debiteuren();
        a->edit();
        b->edit();
        a->fieldByName("Naam").setAsString("Aap nieuw");
        a->post();
        b->fieldByName("Plaats").setAsString("Utrecht");
        b->post();
        QCOMPARE(m_db->scalar("SELECT Naam || '/' || Plaats FROM Debiteuren").toString(), QString("Aap nieuw/Utrecht"));
        a->refresh();
        QCOMPARE(a->fieldByName("Plaats").asString(), QString("Utrecht"));
        // An edit starts from the record as stored now.
        b->edit();
        // edit reloads the stored record, so b sees the name that a wrote.
        QCOMPARE(b->fieldByName("Naam").asString(), QString("Aap nieuw"));
        b->cancel();
    }

    void deletePositionsOnNextRecord()
    {
        for (int n : {1, 2, 3})
            dbtest::addDebiteur(*m_db, n, "X");
        auto t = debiteuren();
        QVERIFY(t->locate("Nummer", 2));
        t->deleteRecord();
        // Deleting moves the cursor to the next record. When the last record is deleted, it moves
        // to the one before, here 1.
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 3);
        t->deleteRecord();
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 1);
        t->deleteRecord();
        QVERIFY(t->isEmpty());
        // Deleting from an empty cursor throws a DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->deleteRecord());
    }

    void refreshShowsRowsOfAnotherConnection()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        dbtest::addDebiteur(*m_db, 3, "Mies");
        auto t = debiteuren();
        Database other;
        other.open(path());
        dbtest::addDebiteur(other, 2, "Noot");
        other.execute("UPDATE Debiteuren SET Naam = 'Aap 2' WHERE Nummer = 1");
        t->refresh();
        // refresh keeps the current record, shows its new name and picks up row 2, added by the
        // other connection.
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 1);
        QCOMPARE(t->fieldByName("Naam").asString(), QString("Aap 2"));
        QCOMPARE(dbtest::numbers(*t), (QList<qint64>{1, 2, 3}));

        // The current record deleted elsewhere: refresh shows the one after it.
        QVERIFY(t->locate("Nummer", 2));
        other.execute("DELETE FROM Debiteuren WHERE Nummer = 2");
        t->refresh();
        // When the current record is gone, refresh moves to the record after it in order.
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 3);
        // An edit of a record deleted elsewhere is refused.
        other.execute("DELETE FROM Debiteuren WHERE Nummer = 3");
        // An edit of a record deleted elsewhere throws, and the cursor stays in Browse.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->edit());
        QCOMPARE(t->state(), Dataset::State::Browse);
    }

    void editingNeedsEditState()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        auto t = debiteuren();
        // A field can be set only in edit or insert state, and an unknown field name throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->fieldByName("Naam").setAsString("Noot"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->fieldByName("Bestaat niet"));
        t->fieldByName("Naam").setReadOnly(true);
        t->edit();
        // A read-only field refuses a value even in Edit.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->fieldByName("Naam").setAsString("Noot"));
        // Navigating posts a pending edit.
        t->fieldByName("Plaats").setAsString("Breda");
        // next posts the pending change of Plaats before it moves.
        t->next();
        QCOMPARE(t->state(), Dataset::State::Browse);
        QCOMPARE(m_db->scalar("SELECT Plaats FROM Debiteuren").toString(), QString("Breda"));
    }
};

// Builds main with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestDbTable)
#include "test_dbtable.moc"
