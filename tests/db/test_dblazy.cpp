// Results read as they are needed: a walk, a refresh and a grid's record
// list see every row, in order, whatever was read before and whatever this
// or another connection changed meanwhile; what a cursor shows between two
// refreshes is one result, as if read at once.

#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/db/Query.h"
#include "platform/db/RecordList.h"

using namespace orv::db;

namespace {

// More rows than a query reads at open and than a grid's page.
constexpr int kRows = 3000;

QList<qint64> range(int from, int to, int step = 1)
{
    QList<qint64> list;
    for (int n = from; step > 0 ? n <= to : n >= to; n += step)
        list << n;
    return list;
}

QList<qint64> backwards(Dataset &ds)
{
    QList<qint64> result;
    for (ds.last(); !ds.bof(); ds.prior())
        result.prepend(ds.fieldByName("Nummer").asInteger());
    return result;
}

// The numbers of a record list, through the fields, from place 0 on.
QList<qint64> listed(Dataset &ds, RecordList &list)
{
    QList<qint64> result;
    for (int p = 0; p < list.count(); ++p)
        ds.readThrough(list.at(p), [&] { result << ds.fieldByName("Nummer").asInteger(); });
    return result;
}

} // namespace

class TestDbLazy : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Database> m_other;   // a second workstation on the same file

    // Changes of `db`: 5 new records at the end, 10 changed names, 20 deleted.
    static void change(Database &db)
    {
        db.startTransaction();
        for (int n = kRows + 1; n <= kRows + 5; ++n)
            dbtest::addDebiteur(db, n, QString("Nieuw %1").arg(n));
        db.execute("UPDATE Debiteuren SET Naam = 'Gewijzigd' WHERE Nummer BETWEEN 1001 AND 1010");
        db.execute("DELETE FROM Debiteuren WHERE Nummer BETWEEN 2001 AND 2020");
        db.commit();
    }
    static QList<qint64> changedNumbers()
    {
        return range(1, 2000) + range(2021, kRows + 5);
    }

private slots:
    void init()
    {
        m_db = dbtest::newDatabase(m_dir.filePath("lui.mdb"));
        dbtest::addDebiteuren(*m_db, kRows);
        m_other = std::make_unique<Database>();
        m_other->open(m_dir.filePath("lui.mdb"));
    }
    void cleanup()
    {
        m_other.reset();
        m_db.reset();
    }

    // Every way through a query reaches every record in its place.
    void queryWalksSeeEveryRecord()
    {
        Query q(m_db.get(), {"SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer DESC;"});
        q.open();
        QCOMPARE(q.fieldByName("Nummer").asInteger(), kRows);
        QCOMPARE(dbtest::numbers(q), range(kRows, 1, -1));
        q.close();
        q.open();
        QCOMPARE(backwards(q), range(kRows, 1, -1));
        q.close();
        q.open();
        QCOMPARE(q.recordCount(), kRows);
        QVERIFY(q.setRecordNumber(2500));
        QCOMPARE(q.fieldByName("Nummer").asInteger(), kRows - 2499);
        QCOMPARE(q.recordNumber(), 2500);
        q.prior();
        QCOMPARE(q.fieldByName("Nummer").asInteger(), kRows - 2498);
        q.close();
        q.open();
        QVERIFY(q.locate("Naam", "deb 7", {.caseInsensitive = true}));
        QCOMPARE(q.recordNumber(), kRows - 6);
        QCOMPARE(q.moveBy(-10), -10);
        QCOMPARE(q.fieldByName("Nummer").asInteger(), 17);
        q.close();
        // A filter sees the records not read yet.
        q.open();
        q.setFilter([](Dataset &ds) { return ds.fieldByName("Nummer").asInteger() % 1000 == 0; });
        q.setFiltered(true);
        QCOMPARE(dbtest::numbers(q), (QList<qint64>{3000, 2000, 1000}));
        QCOMPARE(q.recordCount(), 3);
    }

    // Between two refreshes a query shows the result of its open, also the
    // part it reads after others changed the file; the refresh shows the
    // changes of this and the other connection.
    void queryShowsOneResultUntilRefreshed_data()
    {
        QTest::addColumn<bool>("otherConnection");
        QTest::newRow("other connection") << true;
        QTest::newRow("this connection") << false;
    }
    void queryShowsOneResultUntilRefreshed()
    {
        QFETCH(bool, otherConnection);
        Query q(m_db.get(), {"SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer"});
        q.open();
        change(otherConnection ? *m_other : *m_db);
        QCOMPARE(dbtest::numbers(q), range(1, kRows));
        QVERIFY(q.locate("Nummer", 1005));
        QCOMPARE(q.fieldByName("Naam").asString(), QString("Deb 1005"));
        q.heropen();
        QCOMPARE(q.fieldByName("Nummer").asInteger(), 1005);
        QCOMPARE(q.fieldByName("Naam").asString(), QString("Gewijzigd"));
        QCOMPARE(q.recordCount(), kRows - 15);
        QCOMPARE(dbtest::numbers(q), changedNumbers());
        QCOMPARE(backwards(q), changedNumbers());
    }

    // Inside a transaction a query sees the transaction's own changes.
    void queryInTransactionSeesItsChanges()
    {
        m_db->startTransaction();
        dbtest::addDebiteur(*m_db, kRows + 1, "Nieuw");
        m_db->execute("DELETE FROM Debiteuren WHERE Nummer = 1");
        Query q(m_db.get(), {"SELECT Nummer FROM Debiteuren ORDER BY Nummer"});
        q.open();
        QCOMPARE(dbtest::numbers(q), range(2, kRows + 1));
        m_db->rollback();
    }

    // Posting through a query whose result is partly read keeps every record.
    void queryPostsKeepEveryRecord()
    {
        Query q(m_db.get(), {"SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer"});
        q.setUpdateTable("Debiteuren");
        q.open();
        q.edit();
        q.fieldByName("Naam").setAsString("Eerste");
        q.post();
        q.append();
        q.fieldByName("Nummer").setAsInteger(kRows + 1);
        q.fieldByName("Naam").setAsString("Laatste");
        q.post();
        QVERIFY(q.setRecordNumber(2001));
        q.deleteRecord();
        QCOMPARE(q.fieldByName("Nummer").asInteger(), 2002);
        QCOMPARE(dbtest::numbers(q), range(1, 2000) + range(2002, kRows + 1));
        q.first();
        QCOMPARE(q.fieldByName("Naam").asString(), QString("Eerste"));
        q.heropen();
        QCOMPARE(dbtest::numbers(q), range(1, 2000) + range(2002, kRows + 1));
    }

    // A value reads the same whether it lies among the rows read at open or
    // among those read later, for every kind of field and every form the
    // file may hold it in (a column without a type keeps what it was given).
    void valuesReadLaterReadTheSame()
    {
        const QStringList stored{"NULL", "0", "1", "-5", "7.5", "38000", "38000.25", "'true'", "'abc'", "'12'",
                                 "'2003-01-05'", "'2003-01-05 10:30:00'", "'2003-01-05T10:30'", "'31-12-2003'",
                                 "X'41'"};
        // The values at the start (read at open) and again at the end.
        const int later = kRows - static_cast<int>(stored.size());
        m_db->execute("CREATE TABLE Mengsel (Nummer INTEGER PRIMARY KEY, Waarde)");
        m_db->startTransaction();
        for (int n = 0; n < kRows; ++n) {
            const QString waarde = n < stored.size() ? stored[n] : n >= later ? stored[n - later] : QString("NULL");
            m_db->execute(QString("INSERT INTO Mengsel VALUES (%1, %2)").arg(n).arg(waarde));
        }
        m_db->commit();
        for (const FieldKind kind : {FieldKind::Integer, FieldKind::SmallInt, FieldKind::Float, FieldKind::Boolean,
                                     FieldKind::DateTime, FieldKind::Text, FieldKind::Memo}) {
            Query q(m_db.get(), {"SELECT Nummer, Waarde FROM Mengsel ORDER BY Nummer"});
            q.setFieldDefs({{.name = "Nummer", .kind = FieldKind::Integer}, {.name = "Waarde", .kind = kind}});
            q.open();
            QList<QVariant> vooraan, achteraan;
            for (; !q.eof(); q.next()) {
                const int n = static_cast<int>(q.fieldByName("Nummer").asInteger());
                if (n < stored.size())
                    vooraan << q.fieldByName("Waarde").value();
                else if (n >= later)
                    achteraan << q.fieldByName("Waarde").value();
            }
            QCOMPARE(vooraan.size(), stored.size());
            for (int i = 0; i < stored.size(); ++i)
                QVERIFY2(vooraan[i] == achteraan[i] && vooraan[i].isNull() == achteraan[i].isNull(),
                         qPrintable(QString("soort %1, %2: %3 tegen %4").arg(int(kind)).arg(stored[i],
                                    vooraan[i].toString(), achteraan[i].toString())));
        }
    }

    // A grid's list of a table or a query: every record in order; a list
    // keeps what it showed when it was made, the next one shows the changes.
    void recordListsSeeEveryRecord_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("otherConnection");
        QTest::newRow("table, other connection") << true << true;
        QTest::newRow("table, this connection") << true << false;
        QTest::newRow("query, other connection") << false << true;
        QTest::newRow("query, this connection") << false << false;
    }
    void recordListsSeeEveryRecord()
    {
        QFETCH(bool, table);
        QFETCH(bool, otherConnection);
        Table t(m_db.get(), "Debiteuren", "Nummer");
        Query q(m_db.get(), {"SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer"});
        Dataset &ds = table ? static_cast<Dataset &>(t) : q;
        QVERIFY(!ds.recordList());
        ds.open();
        auto list = ds.recordList();
        QCOMPARE(list->count(), kRows);
        // Far ahead first, then all from the start.
        ds.readThrough(list->at(2999), [&] { QCOMPARE(ds.fieldByName("Nummer").asInteger(), kRows); });
        QVERIFY(ds.locate("Nummer", 1));
        change(otherConnection ? *m_other : *m_db);
        QCOMPARE(listed(ds, *list), range(1, kRows));
        QCOMPARE(ds.fieldByName("Nummer").asInteger(), 1);   // the list never moved the cursor
        ds.refresh();
        list = ds.recordList();
        QCOMPARE(listed(ds, *list), changedNumbers());
        QVERIFY(ds.locate("Nummer", 2500));
        QCOMPARE(list->placeOf(ds.bookmark()), 2500 - 21);
        QCOMPARE(list->placeOf(Bookmark{}), -1);
        ds.readThrough(list->at(1004), [&] { QCOMPARE(ds.fieldByName("Naam").asString(), QString("Gewijzigd")); });
    }
};

QTEST_GUILESS_MAIN(TestDbLazy)
#include "test_dblazy.moc"
