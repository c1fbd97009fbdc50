// The report store of the report generator on real SQLite files: a new
// store, folders and reports made and renamed (names checked), the recycle
// bin (delete, restore, a folder deleted with its reports, empty), ItemSize
// in step with the report, and files that are no report store.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "admin/Rapportopslag.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

using namespace orv;

namespace {

// Collects each item's naam in the order the store returned it, so a QCOMPARE against a list
// checks both the names and their order.
QStringList namen(const std::vector<RapportItem> &items)
{
    QStringList n;
    for (const auto &i : items)
        n << i.naam;
    return n;
}

} // namespace

// All store files live in m_map, which removes them when the test object is destroyed.
class TestRapportopslag : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function; the counter gives each one a new file (rapport1.db,
    // rapport2.db, ...), so no test opens another's store.
    void init() { QVERIFY(m_map.isValid()); m_pad = m_map.filePath(QStringLiteral("rapport%1.db").arg(++m_teller)); }

    void nieuweOpslagEnMappen()
    {
        // The ids are filled through the out-parameters; 0 is also the parent id passed for a
        // top-level folder.
        int verkoop = 0, debiteuren = 0;
        {
            Rapportopslag opslag(m_pad);
            // An empty returned string means success; otherwise it is the message for the user.
            QVERIFY(opslag.nieuweMap(QStringLiteral("Verkoop"), 0, &verkoop).isEmpty());
            QVERIFY(opslag.nieuweMap(QStringLiteral("Debiteuren"), verkoop, &debiteuren).isEmpty());
            // Names clash regardless of case within one parent: "verkoop" is refused next to
            // "Verkoop".
            QCOMPARE(opslag.nieuweMap(QStringLiteral("verkoop"), 0), QStringLiteral("Er is al een map met de naam verkoop"));
            // A name of only spaces counts as no name.
            QCOMPARE(opslag.nieuweMap(QStringLiteral("  "), 0), QStringLiteral("Geef een naam op"));
            // 51 characters is one over the limit of 50.
            QCOMPARE(opslag.nieuweMap(QString(51, u'x'), 0), QStringLiteral("Een naam is ten hoogste 50 tekens lang"));
            // The same name is accepted under another parent, so uniqueness holds per parent only.
            QVERIFY(opslag.nieuweMap(QStringLiteral("Verkoop"), debiteuren).isEmpty());   // another folder
            QVERIFY(opslag.hernoemMap(debiteuren, QStringLiteral("Klanten")).isEmpty());
        }
        // Opened again, the store holds what was made.
        Rapportopslag opslag(m_pad);
        // The first block's store was destroyed at its closing brace, so this store reads the file
        // fresh.
        const auto mappen = opslag.mappen();
        QCOMPARE(int(mappen.size()), 3);
        // Folders come sorted by name: the renamed "Klanten" comes before both "Verkoop" folders.
        QCOMPARE(mappen[0].naam, QStringLiteral("Klanten"));
        QCOMPARE(mappen[0].ouder, verkoop);
        QCOMPARE(mappen[1].naam, QStringLiteral("Verkoop"));
    }

    void rapportenEnGrootte()
    {
        Rapportopslag opslag(m_pad);
        // The 1e-6 day margin is about 86 ms, allowing for rounding of the stored time.
        const double voor = DateTime::now().days();
        int id = 0;
        QVERIFY(opslag.nieuwRapport(0, QStringLiteral("Omzet"), QByteArray("abc"), &id).isEmpty());
        auto item = opslag.item(id);
        QVERIFY(item);
        // grootte is the template's byte count: "abc" gives 3.
        QCOMPARE(item->grootte, 3);
        QCOMPARE(item->type, Rapportopslag::TypeRapport);
        QVERIFY(item->gewijzigd.days() >= voor - 1e-6);
        QVERIFY(!item->inPrullenbak());

        // 70000 is above 65535, so a size that only fits 16 bits would show up here.
        const QByteArray groot(70000, 'z');
        opslag.schrijfSjabloon(id, groot);
        QCOMPARE(opslag.item(id)->grootte, 70000);
        QCOMPARE(opslag.sjabloon(id), groot);

        // Reports, like folders, clash regardless of case.
        QCOMPARE(opslag.nieuwRapport(0, QStringLiteral("OMZET"), {}), QStringLiteral("Er is al een rapport met de naam OMZET"));
        int tweede = 0;
        QVERIFY(opslag.nieuwRapport(0, QStringLiteral("Debiteuren"), {}, &tweede).isEmpty());
        // A rename into another report's name is refused, and the message quotes the new name as
        // given.
        QCOMPARE(opslag.hernoemItem(tweede, QStringLiteral("omzet")), QStringLiteral("Er is al een rapport met de naam omzet"));
        QVERIFY(opslag.hernoemItem(tweede, QStringLiteral("Klanten")).isEmpty());
        // Top-level reports are listed sorted by name.
        QCOMPARE(namen(opslag.items(0)), (QStringList{QStringLiteral("Klanten"), QStringLiteral("Omzet")}));
    }

    void prullenbak()
    {
        Rapportopslag opslag(m_pad);
        int map = 0, sub = 0, a = 0, b = 0, c = 0, d = 0;
        QVERIFY(opslag.nieuweMap(QStringLiteral("Lijsten"), 0, &map).isEmpty());
        QVERIFY(opslag.nieuweMap(QStringLiteral("Oud"), map, &sub).isEmpty());
        QVERIFY(opslag.nieuwRapport(map, QStringLiteral("A"), QByteArray("1"), &a).isEmpty());
        QVERIFY(opslag.nieuwRapport(map, QStringLiteral("B"), QByteArray("22"), &b).isEmpty());
        QVERIFY(opslag.nieuwRapport(sub, QStringLiteral("C"), QByteArray("333"), &c).isEmpty());
        QVERIFY(opslag.nieuwRapport(0, QStringLiteral("D"), {}, &d).isEmpty());

        // Deleting moves the report to the bin; item(a) still finds it there.
        opslag.verwijderItem(a);
        QCOMPARE(namen(opslag.items(map)), QStringList{QStringLiteral("B")});
        QCOMPARE(namen(opslag.prullenbak()), QStringList{QStringLiteral("A")});
        QVERIFY(opslag.item(a)->inPrullenbak());
        // A report of that name may be made meanwhile; then the one in the bin cannot come back.
        int nieuwA = 0;
        QVERIFY(opslag.nieuwRapport(map, QStringLiteral("A"), {}, &nieuwA).isEmpty());
        // contains is used because the message may carry more than this sentence.
        QVERIFY(opslag.herstelItem(a).contains(QStringLiteral("Er is al een rapport met de naam A")));
        opslag.verwijderItem(nieuwA);
        // Emptying the bin removes its items for good, after which item() returns nothing for
        // them.
        opslag.leegPrullenbak();
        QVERIFY(!opslag.item(nieuwA));
        QVERIFY(!opslag.item(a));

        // A folder goes with its sub-folder; their reports go to the bin.
        opslag.verwijderMap(map);
        // Neither "Lijsten" nor its sub-folder "Oud" is left.
        QCOMPARE(int(opslag.mappen().size()), 0);
        // The bin lists B from the folder and C from its sub-folder, sorted by name.
        QCOMPARE(namen(opslag.prullenbak()), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(namen(opslag.items(0)), QStringList{QStringLiteral("D")});
        // Their folder is gone: restored, they lie at the top, sizes kept.
        QVERIFY(opslag.herstelItem(c).isEmpty());
        QCOMPARE(namen(opslag.items(0)), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
        QCOMPARE(opslag.item(c)->grootte, 3);
        QCOMPARE(opslag.sjabloon(c), QByteArray("333"));
        // C was restored before this, so emptying the bin leaves it in place.
        opslag.leegPrullenbak();
        QVERIFY(opslag.prullenbak().empty());
        QVERIFY(opslag.item(c));
    }

    void mappenInEenKring()
    {
        // Folders that are each other's parent (a damaged store) are deleted like any others.
        int a = 0, b = 0, r = 0;
        {
            Rapportopslag opslag(m_pad);
            QVERIFY(opslag.nieuweMap(QStringLiteral("A"), 0, &a).isEmpty());
            QVERIFY(opslag.nieuweMap(QStringLiteral("B"), a, &b).isEmpty());
            QVERIFY(opslag.nieuwRapport(b, QStringLiteral("R"), {}, &r).isEmpty());
        }
        {
            // The store is closed before this point; the raw update makes A's parent B while B's
            // parent is A, a loop.
            db::Database db;
            db.open(m_pad);
            db.execute(QStringLiteral("UPDATE rbFolder SET ParentId = :B WHERE FolderId = :A"),
                       {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}});
        }
        Rapportopslag opslag(m_pad);
        // Must finish despite the loop, deleting both folders and moving R to the bin.
        opslag.verwijderMap(a);
        QVERIFY(opslag.mappen().empty());
        QVERIFY(opslag.item(r)->inPrullenbak());
    }

    void geenRapportbestand_data()
    {
        // Each row is either raw bytes written as the file or, when database is true, an SQLite
        // file with an unrelated table.
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<bool>("database");
        QTest::newRow("leeg bestand") << QByteArray() << false;
        QTest::newRow("Jet-bestand") << QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) << false;
        QTest::newRow("andere database") << QByteArray() << true;
    }

    void geenRapportbestand()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(bool, database);
        if (database) {
            db::Database ander;
            ander.create(m_pad);
            // The file has only this table, none of the store's own.
            ander.execute(QStringLiteral("CREATE TABLE Debiteuren (Nummer INTEGER)"));
        } else {
            QFile f(m_pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        QFile f(m_pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are read before the attempt, so any write by the failed open shows in the
        // final compare.
        const QByteArray voor = f.readAll();
        f.close();
        // Opening must throw db::DatabaseError rather than turning the file into a new store, even
        // when the file is empty.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, Rapportopslag{m_pad});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), voor);
    }

private:
    QTemporaryDir m_map;
    QString m_pad;
    int m_teller = 0;
};

// The store needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRapportopslag)
#include "test_rapportopslag.moc"
