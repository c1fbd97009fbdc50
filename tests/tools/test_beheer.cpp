#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "data/Wachtwoord.h"
#include "platform/db/Database.h"
#include "tools/Beheer.h"

// The commands of orvanta-beheer: what they make, and what they refuse.
class TestBeheer : public QObject {
    Q_OBJECT

    struct Uitkomst {
        int code;
        QString uit, fout;
    };

    static Uitkomst voer(const QStringList &argumenten, QString invoer = {})
    {
        QString uit, fout;
        QTextStream u(&uit), f(&fout), in(&invoer);
        const int code = orv::beheer::voerUit(argumenten, u, f, in);
        u.flush();
        f.flush();
        return {code, uit, fout};
    }

private slots:
    void verkeerdGebruik_data()
    {
        QTest::addColumn<QStringList>("argumenten");
        QTest::newRow("niets") << QStringList();
        QTest::newRow("onbekend") << QStringList{"wis", "a.mdb"};
        QTest::newRow("pad ontbreekt") << QStringList{"nieuw"};
        QTest::newRow("wachtwoord ontbreekt") << QStringList{"gebruikers", "g.mdc"};
        QTest::newRow("te veel") << QStringList{"demo", "a.mdb", "b.mdb"};
    }
    void verkeerdGebruik()
    {
        QFETCH(QStringList, argumenten);
        const Uitkomst u = voer(argumenten);
        QCOMPARE(u.code, 2);
        QVERIFY(u.fout.startsWith("Gebruik:"));
        QVERIFY(u.uit.isEmpty());
    }

    void nieuwEnDemo()
    {
        QTemporaryDir dir;
        for (const QString opdracht : {"nieuw", "demo"}) {
            const QString pad = dir.filePath(opdracht + ".mdb");
            Uitkomst u = voer({opdracht, pad});
            QCOMPARE(u.code, 0);
            QVERIFY(u.uit.contains(pad));
            orv::db::Database database;
            database.open(pad);
            QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
            QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Debiteuren")").toInt() > 0,
                     opdracht == QLatin1String("demo"));
            database.close();

            u = voer({opdracht, pad});
            QCOMPARE(u.code, 1);
            QVERIFY(u.fout.contains("bestaat al"));
        }
    }

    void gebruikersMetWachtwoordVanInvoer()
    {
        QTemporaryDir dir;
        const QString pad = dir.filePath("OrvantaUsers.mdc");
        QCOMPARE(voer({"gebruikers", pad, "-"}, "").code, 1);   // an empty password is refused
        QCOMPARE(voer({"gebruikers", pad, "-"}, "   \n").code, 1);   // and one of blanks only
        QVERIFY(!QFile::exists(pad));
        const Uitkomst u = voer({"gebruikers", pad, "-"}, "Lente 2026\n");
        QCOMPARE(u.code, 0);
        QVERIFY(u.uit.contains("Factuur"));
        orv::db::Database database;
        database.open(pad);
        QVERIFY(orv::controleerWachtwoord(
            database.scalar(R"(SELECT "Wachtwoord" FROM "Gebruikers" WHERE "Naam" = 'Factuur')").toString(),
            "Lente 2026"));
    }
};

QTEST_GUILESS_MAIN(TestBeheer)
#include "test_beheer.moc"
