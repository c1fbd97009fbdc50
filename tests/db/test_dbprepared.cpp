// A statement prepared once and run many times: values bound by name on each
// run, rows read back, a parameter without a value refused, and engine errors
// in the layer's form.

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/db/Errors.h"
#include "platform/db/PreparedStatement.h"

using namespace orv::db;

// The statement is prepared once in the constructor and then run several times with a fresh set of
// named values on each run.
class TestDbPrepared : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void hergebruik()
    {
        // Each test uses its own file in the temporary directory, so rows from one test never
        // reach another.
        auto db = dbtest::newDatabase(m_dir.filePath("prepared.db"));
        PreparedStatement invoegen(*db, "INSERT INTO Debiteuren (Nummer, Naam, Saldo, Actief, Datum) "
                                        "VALUES (:Nummer, :Naam, :Saldo, :Actief, :Datum)");
        // The key "naam" is lower case yet fills :Naam, and the quote in "Deb '1" is bound as a
        // value, so it never breaks the SQL; each insert reports 1.
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(invoegen.execute({{"Nummer", n}, {"naam", QStringLiteral("Deb '%1").arg(n)}, {"Saldo", n * 1.5},
                                       {"Actief", n != 2}, {"Datum", QDate(2026, 3, n)}}),
                     1);
        PreparedStatement lezen(*db, "SELECT Nummer, Naam, Actief, Datum FROM Debiteuren WHERE Saldo >= :Vanaf "
                                     "ORDER BY Nummer");
        // Saldo is n * 1.5, giving 1.5, 3.0 and 4.5, so 2.0 selects rows 2 and 3; Actief (n != 2)
        // reads as 0 and 1. 9.0 matches nothing, and that run must give an empty list rather than
        // rows left over from the run before.
        for (const auto &[vanaf, verwacht] : {std::pair{2.0, QStringList{"2|Deb '2|0|2026-03-02", "3|Deb '3|1|2026-03-03"}},
                                              std::pair{9.0, QStringList{}}}) {
            lezen.execute({{"Vanaf", vanaf}});
            QStringList rijen;
            while (lezen.next())
                rijen << QStringLiteral("%1|%2|%3|%4").arg(lezen.value(0).toString(), lezen.value(1).toString(),
                                                           lezen.value(2).toString(), lezen.value(3).toString());
            QCOMPARE(rijen, verwacht);
        }
        // The largest Nummer below 3 is 2, returned as a qlonglong; no row has Nummer 7, so that
        // scalar is a null QVariant.
        QCOMPARE(PreparedStatement(*db, "SELECT MAX(Nummer) FROM Debiteuren WHERE Nummer < :n").scalar({{"n", 3}}),
                 QVariant(qlonglong(2)));
        QVERIFY(PreparedStatement(*db, "SELECT Naam FROM Debiteuren WHERE Nummer = :n").scalar({{"n", 7}}).isNull());
    }

    void fouten()
    {
        auto db = dbtest::newDatabase(m_dir.filePath("fouten.db"));
        PreparedStatement invoegen(*db, "INSERT INTO Debiteuren (Nummer, Naam) VALUES (:Nummer, :Naam)");
        // :Naam has no value, so the run is refused before anything is inserted.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, invoegen.execute({{"Nummer", 1}}));
        invoegen.execute({{"Nummer", 1}, {"Naam", "Een"}});
        // The key is taken: the engine's refusal, and the statement still serves.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, invoegen.execute({{"Nummer", 1}, {"Naam", "Twee"}}));
        QCOMPARE(invoegen.execute({{"Nummer", 2}, {"Naam", "Twee"}}), 1);
        // A missing table is reported when the statement is prepared, not later when it runs.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, PreparedStatement(*db, "SELECT * FROM Bestaatniet"));
    }
};

QTEST_GUILESS_MAIN(TestDbPrepared)
#include "test_dbprepared.moc"
