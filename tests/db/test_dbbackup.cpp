// The consistent copy of a database file: committed rows still in the
// write-ahead log are in it, a transaction in progress is not, and a copy
// that cannot be made leaves nothing behind.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/db/Errors.h"

using namespace orv::db;

namespace {

// The number of debtors in the file; -1 when it has no such table.
int countDebiteuren(const QString &path)
{
    Database db;
    db.open(path);
    return db.hasTable("Debiteuren") ? db.scalar("SELECT COUNT(*) FROM Debiteuren").toInt() : -1;
}

} // namespace

class TestDbBackup : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void copyHoldsCommittedRowsOfTheLog()
    {
        const QString source = m_dir.filePath("bron.mdb");
        auto db = dbtest::newDatabase(source);
        db->startTransaction();
        for (int nummer = 1; nummer <= 200; ++nummer)
            dbtest::addDebiteur(*db, nummer, QStringLiteral("Debiteur %1").arg(nummer));
        db->commit();
        QVERIFY(QFileInfo(source + "-wal").size() > 0);
        db->startTransaction();
        dbtest::addDebiteur(*db, 999, "Niet vastgelegd");

        // The main file alone lacks what is still in the log.
        const QString raw = m_dir.filePath("rauw.mdb");
        QVERIFY(QFile::copy(source, raw));
        QVERIFY(countDebiteuren(raw) < 200);

        const QString copy = m_dir.filePath("kopie.mdb");
        Database::backup(source, copy);
        db->rollback();
        QCOMPARE(countDebiteuren(copy), 200);
        QVERIFY(!QFile::exists(copy + "-wal"));
        QCOMPARE(countDebiteuren(source), 200);
    }

    void refusedCopyLeavesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("targetBefore");   // null: no target file before
        QTest::newRow("target exists") << "goed.mdb" << "bestaat.mdb" << QByteArray("al hier");
        QTest::newRow("source missing") << "ontbreekt.mdb" << "kopie-ontbreekt.mdb" << QByteArray();
        QTest::newRow("not a database") << "tekst.mdb" << "kopie-tekst.mdb" << QByteArray();
    }

    void refusedCopyLeavesNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QByteArray, targetBefore);
        dbtest::newDatabase(m_dir.filePath("goed.mdb"));
        QFile text(m_dir.filePath("tekst.mdb"));
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write(QByteArray(8192, 'x'));
        text.close();
        const QString targetPath = m_dir.filePath(target);
        if (!targetBefore.isNull()) {
            QFile before(targetPath);
            QVERIFY(before.open(QIODevice::WriteOnly | QIODevice::Truncate));
            before.write(targetBefore);
        }

        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::backup(m_dir.filePath(source), targetPath));
        QCOMPARE(QFile::exists(m_dir.filePath(source)), source != "ontbreekt.mdb");
        if (targetBefore.isNull()) {
            QVERIFY(!QFile::exists(targetPath));
            QVERIFY(!QFile::exists(targetPath + "-journal"));
        } else {
            QFile after(targetPath);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), targetBefore);
        }
    }
};

QTEST_GUILESS_MAIN(TestDbBackup)
#include "test_dbbackup.moc"
