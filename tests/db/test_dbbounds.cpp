// Long statements and large results: a progress handler called while a
// statement works, which can stop it (also by throwing), without a trace on
// the statements after it; a deadline that stops every statement, also a
// cursor's, and the stored tables told from views whose query could run
// for ever; the bound on the size of one value; a query's
// read limit on records and on memory, whether it reads its result at once
// or as it is needed.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/db/Query.h"

using namespace orv::db;

namespace {

constexpr int kRows = 3000;
const char *const kEndless = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n";

// The kind and message of what f raises; Other and empty when it raises nothing.
template <class F>
std::pair<DatabaseError::Kind, QString> failure(F f)
{
    try {
        f();
    } catch (const DatabaseError &e) {
        return {e.kind(), e.message()};
    }
    return {DatabaseError::Kind::Other, QString()};
}

} // namespace

class TestDbBounds : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;

private slots:
    void init()
    {
        m_db = dbtest::newDatabase(m_dir.filePath("grenzen.mdb"));
        dbtest::addDebiteuren(*m_db, kRows);
    }
    void cleanup() { m_db.reset(); }

    // The handler is called while the statement works and stops it through
    // interrupt() or by throwing; the next statement runs as usual.
    void progressHandlerStopsAStatement_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("interrupt") << false;
        QTest::newRow("throws") << true;
    }
    void progressHandlerStopsAStatement()
    {
        QFETCH(bool, throws);
        int calls = 0;
        m_db->setProgressHandler([&] {
            if (++calls != 3)
                return;
            if (throws)
                throw std::runtime_error("stop");
            m_db->interrupt();
        });
        const auto [kind, message] = failure([&] { m_db->scalar(kEndless); });
        QCOMPARE(int(kind), int(DatabaseError::Kind::Interrupted));
        QVERIFY2(message.startsWith("De opdracht is gestopt"), qPrintable(message));
        QVERIFY(calls >= 3);
        // Another statement, and a cursor, with the handler still there.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren").toInt(), kRows);
        m_db->setProgressHandler({});
        calls = 0;
        QCOMPARE(m_db->scalar("SELECT max(Nummer) FROM Debiteuren").toInt(), kRows);
        QCOMPARE(calls, 0);
    }

    // Past the deadline every statement that still works stops, a cursor's
    // as well as the connection's own; without one they run as before.
    void deadlineStopsEveryStatement()
    {
        m_db->execute(QStringLiteral("CREATE VIEW Eindeloos AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                                     "SELECT x + 1 FROM n) SELECT x AS Nummer FROM n WHERE x < 0"));
        m_db->setDeadline(QDeadlineTimer(200));
        const auto [kind, message] = failure([&] { m_db->scalar(kEndless); });
        QCOMPARE(int(kind), int(DatabaseError::Kind::Interrupted));
        QVERIFY2(message.startsWith("De opdracht is gestopt"), qPrintable(message));
        Query q(m_db.get(), {"SELECT Nummer FROM Eindeloos LIMIT 1"});
        QCOMPARE(int(failure([&] { q.open(); }).first), int(DatabaseError::Kind::Interrupted));
        QVERIFY(!q.isActive());

        m_db->setDeadline(QDeadlineTimer::Forever);
        QCOMPARE(m_db->scalar("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200000) "
                              "SELECT count(*) FROM n")
                     .toInt(),
                 200000);
        Query alle(m_db.get(), {"SELECT Nummer FROM Debiteuren ORDER BY Nummer"});
        alle.open();
        QCOMPARE(alle.recordCount(), kRows);
    }

    // Only a table whose records lie in the file is a stored table; a view
    // (whose query may never end) and a virtual table are not.
    void storedTables()
    {
        m_db->execute("CREATE VIEW Alle AS SELECT * FROM Debiteuren");
        QVERIFY(m_db->isStoredTable("Debiteuren"));
        QVERIFY(m_db->isStoredTable("debiteuren"));
        QVERIFY(m_db->hasTable("Alle"));
        QVERIFY(!m_db->isStoredTable("Alle"));
        QVERIFY(!m_db->isStoredTable("Ontbreekt"));
        try {
            m_db->execute("CREATE VIRTUAL TABLE Zoeken USING fts5(Tekst)");
        } catch (const DatabaseError &) {
            QSKIP("deze SQLite kent geen fts5");
        }
        QVERIFY(m_db->hasTable("Zoeken"));
        QVERIFY(!m_db->isStoredTable("Zoeken"));
    }

    // Everything the schema holds, each with the table it belongs to.
    void schemaObjectsListed()
    {
        m_db->execute("CREATE VIEW Alle AS SELECT * FROM Debiteuren");
        m_db->execute("CREATE TRIGGER Teller AFTER INSERT ON Logboek BEGIN SELECT 1; END");
        const auto word = [](SchemaObject::Kind kind) {
            switch (kind) {
            case SchemaObject::Kind::Table: return "tabel";
            case SchemaObject::Kind::VirtualTable: return "virtueel";
            case SchemaObject::Kind::View: return "view";
            case SchemaObject::Kind::Index: return "index";
            case SchemaObject::Kind::Trigger: return "trigger";
            case SchemaObject::Kind::Other: break;
            }
            return "anders";
        };
        QStringList listed;
        for (const SchemaObject &o : m_db->schemaObjects())
            listed << QStringLiteral("%1 %2 op %3").arg(QLatin1String(word(o.kind)), o.name, o.table);
        for (const char *expected : {"tabel Debiteuren op Debiteuren", "index ixDebNaam op Debiteuren",
                                     "tabel Logboek op Logboek", "view Alle op Alle", "trigger Teller op Logboek"})
            QVERIFY2(listed.contains(QLatin1String(expected)), qPrintable(listed.join(u", ")));
        try {
            m_db->execute("CREATE VIRTUAL TABLE Zoeken USING fts5(Tekst)");
        } catch (const DatabaseError &) {
            return;   // this SQLite knows no fts5
        }
        listed.clear();
        for (const SchemaObject &o : m_db->schemaObjects())
            listed << QStringLiteral("%1 %2").arg(QLatin1String(word(o.kind)), o.name);
        QVERIFY2(listed.contains("virtueel Zoeken"), qPrintable(listed.join(u", ")));
    }

    // A wait for another connection's write lock ends at the deadline,
    // however long the busy timeout; a shorter busy timeout still ends it
    // first, and without a deadline the busy timeout holds as before.
    void deadlineEndsAWaitForALock()
    {
        Database other;
        other.open(m_db->fileName());
        other.startTransaction();
        other.execute("DELETE FROM Logboek");
        const auto waitFor = [&] {
            QElapsedTimer clock;
            clock.start();
            const auto kind = failure([&] { m_db->startTransaction(); }).first;
            return std::pair{int(kind), clock.elapsed()};
        };
        m_db->setBusyTimeout(60000);
        m_db->setDeadline(QDeadlineTimer(300));
        auto [kind, waited] = waitFor();
        QCOMPARE(kind, int(DatabaseError::Kind::Locked));
        QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
        m_db->setDeadline(QDeadlineTimer(60000));
        m_db->setBusyTimeout(200);
        std::tie(kind, waited) = waitFor();
        QCOMPARE(kind, int(DatabaseError::Kind::Locked));
        QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
        m_db->setDeadline(QDeadlineTimer::Forever);
        std::tie(kind, waited) = waitFor();
        QCOMPARE(kind, int(DatabaseError::Kind::Locked));
        QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
        other.rollback();
        m_db->startTransaction();
        m_db->rollback();
    }

    // interrupt() while nothing runs does nothing to what runs after it.
    void interruptWhileIdle()
    {
        m_db->interrupt();
        Query q(m_db.get(), {"SELECT Nummer FROM Debiteuren ORDER BY Nummer"});
        q.open();
        QCOMPARE(q.recordCount(), kRows);
        QCOMPARE(m_db->scalar("SELECT sum(Nummer) FROM Debiteuren").toLongLong(), qint64(kRows) * (kRows + 1) / 2);
    }

    // No text or blob beyond the bound is made nor read, and the bound can be put back.
    void maxValueSize()
    {
        m_db->execute("UPDATE Debiteuren SET Naam = printf('%.*c', 3000, 'x') WHERE Nummer = 7");
        const int before = m_db->setMaxValueSize(2000);
        QVERIFY(before > 1000000);
        QCOMPARE(m_db->scalar("SELECT length(randomblob(1500))").toInt(), 1500);
        for (const char *sql : {"SELECT randomblob(900000000)", "SELECT zeroblob(2001)", "SELECT replace(printf('%.*c', 1500, 'x'), 'x', 'yy')",
                                "SELECT Naam FROM Debiteuren WHERE Nummer = 7"}) {
            const auto [kind, message] = failure([&] { m_db->scalar(sql); });
            QVERIFY2(kind == DatabaseError::Kind::TooLarge, sql);
            QVERIFY2(message.startsWith("Een tekst of waarde is groter dan de database toestaat"), qPrintable(message));
        }
        QCOMPARE(m_db->setMaxValueSize(before), 2000);
        QCOMPARE(m_db->scalar("SELECT length(Naam) FROM Debiteuren WHERE Nummer = 7").toInt(), 3000);
    }

    // The temporary files of a read-only connection stay under its bound: a
    // sort beyond it stops naming the bound and gives the space back; one
    // that spills within it runs. Other connections have no such bound.
    void tempStorageBound()
    {
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db->setMaxTempSize(1024 * 1024));
        Database reader;
        reader.openReadOnly(m_dir.filePath("grenzen.mdb"));
        QCOMPARE(reader.setMaxTempSize(512 * 1024), qint64(0));
        const auto [kind, message] = failure([&] {
            Query q(&reader, {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n ORDER BY x"});
            q.open();
        });
        QCOMPARE(int(kind), int(DatabaseError::Kind::TooLarge));
        QCOMPARE(message, QString("De tijdelijke opslag van de query is groter dan 512 kB"));
        QCOMPARE(reader.tempSize(), qint64(0));
        const auto grouped = failure([&] {
            reader.scalar("WITH RECURSIVE n(x) AS (SELECT 1 UNION SELECT x + 1 FROM n) SELECT count(*) FROM n");
        });
        QCOMPARE(grouped.second, message);
        QCOMPARE(reader.tempSize(), qint64(0));
        QCOMPARE(reader.setMaxTempSize(64 * 1024 * 1024), qint64(512 * 1024));
        const QVariant distinct = reader.scalar("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                                "LIMIT 400000) SELECT count(DISTINCT x * 7919 % 400009) FROM n");
        QCOMPARE(distinct.toInt(), 400000);
        QCOMPARE(reader.tempSize(), qint64(0));
        QCOMPARE(reader.scalar("SELECT count(*) FROM Debiteuren").toInt(), kRows);
    }

    // A hidden column reads as NULL wherever it is named; a statement that
    // would still read its stored value (a join over it by NATURAL or USING,
    // an index holding it) is refused naming it, also after the schema changed.
    void hiddenColumns()
    {
        m_db->execute("CREATE TABLE Geheim (Id INTEGER PRIMARY KEY, Naam TEXT, Sleutel TEXT)");
        m_db->execute("INSERT INTO Geheim VALUES (1, 'een', 'abc')");
        Database reader;
        reader.openReadOnly(m_dir.filePath("grenzen.mdb"));
        reader.hideColumns([](const QString &table, const QString &column) {
            return table == "Geheim" && column == "Sleutel";
        });
        QVERIFY(reader.scalar("SELECT Sleutel FROM Geheim").isNull());
        QCOMPARE(reader.scalar("SELECT count(*) FROM Geheim WHERE Sleutel = 'abc'").toInt(), 0);
        QCOMPARE(reader.scalar("SELECT group_concat(Naam) FROM Geheim NATURAL JOIN (SELECT 1 AS Id)").toString(),
                 QString("een"));
        const QString refused = "De kolom Geheim.Sleutel is afgeschermd en kan in een opdracht niet worden gebruikt";
        for (const char *sql : {"SELECT count(*) FROM Geheim NATURAL JOIN (SELECT 'abc' AS Sleutel)",
                                "SELECT count(*) FROM (SELECT 'abc' AS Sleutel) LEFT JOIN Geheim USING (Sleutel)"}) {
            QCOMPARE(failure([&] { reader.scalar(sql); }).second, refused);
            QCOMPARE(failure([&] { Query q(&reader, {sql}); q.open(); }).second, refused);
            QString reason, column;
            QVERIFY(!reader.isSingleReadStatement(sql, &reason, nullptr, &column));
            QCOMPARE(column, QString("Geheim.Sleutel"));
        }
        m_db->execute("CREATE INDEX ixGeheim ON Geheim (Naam, Sleutel)");
        QCOMPARE(failure([&] { reader.scalar("SELECT Id FROM Geheim INDEXED BY ixGeheim WHERE Naam = 'een'"); }).second,
                 refused);
        QCOMPARE(reader.scalar("SELECT Naam FROM Geheim NOT INDEXED WHERE Id = 1").toString(), QString("een"));
    }

    // Beyond the bound on records or memory the query stops, whether it
    // reads its result at once (inside a transaction) or as it goes; within
    // them it reads every record.
    void readLimit_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("message");
        const qint64 mb = 1024 * 1024;
        for (bool atOnce : {true, false}) {
            const char *how = atOnce ? "at once, " : "as it goes, ";
            QTest::addRow("%srecords", how) << atOnce << "SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer" << 100
                                            << qint64(0) << "Het resultaat heeft meer dan 100 rijen";
            QTest::addRow("%smemory", how) << atOnce << "SELECT Nummer, zeroblob(10000) AS b FROM Debiteuren" << 0
                                           << 2 * mb << "Het resultaat is groter dan 2 MB";
            QTest::addRow("%sthousands", how) << atOnce << "SELECT Nummer FROM Debiteuren" << 2500 << 64 * mb
                                              << "Het resultaat heeft meer dan 2.500 rijen";
            QTest::addRow("%swithin", how) << atOnce << "SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer" << kRows
                                           << 64 * mb << QString();
        }
    }
    void readLimit()
    {
        QFETCH(bool, atOnce);
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(qint64, bytes);
        QFETCH(QString, message);
        if (atOnce)
            m_db->startTransaction();
        Query q(m_db.get(), {sql});
        q.setReadLimit(rows, bytes);
        int walked = 0;
        const auto [kind, text] = failure([&] {
            for (q.open(); !q.eof(); q.next())
                ++walked;
        });
        QCOMPARE(text, message);
        if (message.isEmpty()) {
            QCOMPARE(walked, kRows);
        } else {
            QCOMPARE(int(kind), int(DatabaseError::Kind::TooLarge));
            // At once nothing is shown; as it goes what was read is.
            QVERIFY(atOnce ? !q.isActive() && walked == 0 : walked > 0 && walked < kRows);
        }
        q.close();
        if (atOnce)
            m_db->rollback();
        // The query opens again, its bound lifted.
        q.setReadLimit(0, 0);
        q.open();
        QCOMPARE(q.recordCount(), kRows);
    }
};

QTEST_GUILESS_MAIN(TestDbBounds)
#include "test_dbbounds.moc"
