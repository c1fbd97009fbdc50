#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

#include "core/Werkplekstart.h"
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
            // The home currency: its invoices are booked without a ledger offset.
            QCOMPARE(database.scalar(R"(SELECT Koers || '|' || GrootboekOptelwaarde || '|' || OmschrijvingVerkort )"
                                     R"(FROM "FactuurValutakode" WHERE Valutakode = 0)").toString(),
                     QStringLiteral("1.0|0|EUR"));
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
        // The password hashes are for the owner's eyes only.
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(pad).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    // Two runs on one path at once: exactly one makes the file, the other is
    // refused, and the file is a whole administration; nothing else is left.
    void tweeGelijktijdigeRunsOpEenPad()
    {
        QTemporaryDir dir;
        for (int ronde = 0; ronde < 50; ++ronde) {
            const QString map = dir.filePath(QString::number(ronde));
            const QString startmap = map + "-start";
            QVERIFY(QDir().mkpath(map) && QDir().mkpath(startmap));
            const QString pad = map + "/race.mdb";
            orv::test::Werkplekstart start(startmap);
            for (int p = 0; p < 2; ++p)
                QVERIFY(start.start({"--beheer", startmap, "nieuw", pad}));
            const QString fout = start.laatGaan();
            QVERIFY2(fout.isEmpty(), qPrintable(fout));
            QProcess &a = *start.processen()[0];
            QProcess &b = *start.processen()[1];
            QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
            QCOMPARE(a.exitCode() + b.exitCode(), 1);
            QProcess &verliezer = a.exitCode() == 1 ? a : b;
            QVERIFY(verliezer.readAllStandardError().contains("bestaat al"));
            QCOMPARE(QDir(map).entryList(QDir::Files | QDir::Hidden), QStringList{"race.mdb"});
            orv::db::Database database;
            database.open(pad);
            QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
            QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Controlebestand")").toInt(), 1);
        }
    }
};

// With "--beheer <startmap> <opdracht...>" this binary is one run of
// orvanta-beheer that begins when every run is ready (Werkplekstart in the
// folder startmap).
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--beheer") == 0) {
        orv::test::wachtOpAlleWerkplekken(QString::fromLocal8Bit(argv[2]));
        QTextStream uit(stdout), fout(stderr), in(stdin);
        return orv::beheer::voerUit(app.arguments().mid(3), uit, fout, in);
    }
    TestBeheer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_beheer.moc"
