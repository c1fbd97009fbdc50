// Two workstations on one file: an update or delete of a record read
// earlier acts on that very record, never on another that took its key, and
// never overwrites blind what the other changed in the same field.

#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/db/Query.h"

using namespace orv::db;

namespace {

// Every row of a table as text, in its key order: the whole file to compare.
QStringList rows(Database &db, const QString &table, const QString &order)
{
    QStringList uit;
    Query q(&db, {QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order)});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        QStringList velden;
        for (int f = 0; f < q.fieldCount(); ++f)
            velden << (q.field(f).isNull() ? QStringLiteral("null") : q.field(f).asString());
        uit << velden.join(u'|');
    }
    return uit;
}

// The first row of a query, as the engine stores it: numbers as numbers.
QStringList eersteRij(Database &db, const QString &sql)
{
    Query q(&db, {sql});
    q.open();
    QStringList uit;
    for (int f = 0; f < q.fieldCount(); ++f) {
        const QVariant v = q.field(f).value();
        uit << (v.isNull() ? QStringLiteral("null")
                           : v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
    }
    return uit;
}

} // namespace

class TestDbSchrijfconflict : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;   // this workstation
    Database m_ander;                 // the other one

    QString path() const { return m_dir.filePath("conflict.mdb"); }

    std::unique_ptr<Table> debiteuren()
    {
        auto t = std::make_unique<Table>(m_db.get(), "Debiteuren", "Nummer");
        t->setFieldDefs(dbtest::debiteurFields());
        t->open();
        return t;
    }

    // Order 1 with lines 1 to 4 (articles A to D), order 2 with one line.
    void vulRegels()
    {
        int regel = 0;
        for (const char *artikel : {"A", "B", "C", "D"}) {
            ++regel;
            m_db->execute("INSERT INTO Orderregels (\"Order\", Regelnummer, Artikel, Aantal) VALUES (1, :r, :a, :n)",
                          {{"r", regel}, {"a", QString::fromLatin1(artikel)}, {"n", regel * 1.5}});
        }
        m_db->execute("INSERT INTO Orderregels (\"Order\", Regelnummer, Artikel, Aantal) VALUES (2, 1, 'E', 1)");
    }

    // The lines of order 1 as an entry shows them; with an alias the text
    // gives no row id and the values read must find the line.
    std::unique_ptr<Query> regels(bool alias)
    {
        auto q = std::make_unique<Query>(
            m_db.get(), alias ? QStringList{"SELECT r.* FROM Orderregels r WHERE r.\"Order\" = 1 ORDER BY r.Regelnummer"}
                              : QStringList{"SELECT * FROM Orderregels WHERE \"Order\" = 1 ORDER BY Regelnummer"});
        q->setUpdateTable("Orderregels", {"Order", "Regelnummer"});
        q->setConflictMessage("De regel is intussen door een andere werkplek gewijzigd of verwijderd; "
                              "het scherm is bijgewerkt");
        q->open();
        return q;
    }

    // The other workstation deletes line 2 and numbers the lines after it down.
    void andereVerwijdertRegel2()
    {
        m_ander.startTransaction();
        m_ander.execute("DELETE FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 2");
        m_ander.execute("UPDATE Orderregels SET Regelnummer = Regelnummer - 1 WHERE \"Order\" = 1 AND Regelnummer > 2");
        m_ander.commit();
    }

private slots:
    void init()
    {
        m_db = dbtest::newDatabase(path());
        m_ander.open(path());
    }
    void cleanup()
    {
        m_ander.close();
        m_db.reset();
    }

    // A debtor edited on both workstations: the same field refused with the
    // message and the file keeps the other's value, which the cursor then
    // shows; different fields both kept.
    void tabelBijwerken_data()
    {
        QTest::addColumn<QString>("mijnVeld");
        QTest::addColumn<QVariant>("mijnWaarde");
        QTest::addColumn<QString>("andereSql");   // what the other workstation writes meanwhile
        QTest::addColumn<bool>("geweigerd");
        QTest::addColumn<QStringList>("bestand");   // Naam|Plaats|Saldo|Actief afterwards

        QTest::newRow("ander veld") << "Naam" << QVariant("Noot") << "UPDATE Debiteuren SET Plaats = 'Breda'" << false
                                    << QStringList{"Noot", "Breda", "0.333333", "null"};
        QTest::newRow("zelfde veld") << "Naam" << QVariant("Noot") << "UPDATE Debiteuren SET Naam = 'Mies'" << true
                                     << QStringList{"Mies", "null", "0.333333", "null"};
        QTest::newRow("leeg gelezen, ander vult") << "Plaats" << QVariant("Gouda")
                                                  << "UPDATE Debiteuren SET Plaats = 'Breda'" << true
                                                  << QStringList{"Aap", "Breda", "0.333333", "null"};
        QTest::newRow("leeg gelezen, niemand anders") << "Plaats" << QVariant("Gouda") << QString() << false
                                                      << QStringList{"Aap", "Gouda", "0.333333", "null"};
        QTest::newRow("bedrag ongewijzigd") << "Saldo" << QVariant(12.5) << QString() << false
                                            << QStringList{"Aap", "null", "12.5", "null"};
        QTest::newRow("bedrag gewijzigd") << "Saldo" << QVariant(12.5) << "UPDATE Debiteuren SET Saldo = 1.0/3 + 1e-12"
                                          << true << QStringList{"Aap", "null", "0.333333", "null"};
        QTest::newRow("ja/nee leeg van een oude versie") << "Actief" << QVariant(true) << QString() << false
                                                         << QStringList{"Aap", "null", "0.333333", "1"};
        QTest::newRow("ja/nee leeg, ander zet nee") << "Actief" << QVariant(true)
                                                    << "UPDATE Debiteuren SET Actief = 0" << true
                                                    << QStringList{"Aap", "null", "0.333333", "0"};
        QTest::newRow("hoofdletters") << "Naam" << QVariant("Noot") << "UPDATE Debiteuren SET Naam = 'AAP'" << true
                                      << QStringList{"AAP", "null", "0.333333", "null"};
        QTest::newRow("verwijderd") << "Naam" << QVariant("Noot") << "DELETE FROM Debiteuren WHERE Nummer = 1" << true
                                    << QStringList{};
    }
    void tabelBijwerken()
    {
        QFETCH(QString, mijnVeld);
        QFETCH(QVariant, mijnWaarde);
        QFETCH(QString, andereSql);
        QFETCH(bool, geweigerd);
        QFETCH(QStringList, bestand);
        dbtest::addDebiteur(*m_db, 1, "Aap");
        dbtest::addDebiteur(*m_db, 2, "Wim");
        m_db->execute("UPDATE Debiteuren SET Plaats = NULL, Saldo = 1.0/3, Actief = NULL WHERE Nummer = 1");
        auto t = debiteuren();
        QCOMPARE(t->fieldByName("Nummer").asInteger(), 1);
        t->edit();
        t->fieldByName(mijnVeld).setValue(mijnWaarde);
        if (!andereSql.isEmpty())
            m_ander.execute(andereSql + (andereSql.startsWith("UPDATE") ? " WHERE Nummer = 1" : ""));
        const QStringList anderenVoor = rows(*m_db, "Debiteuren WHERE Nummer <> 1", "Nummer");
        const QStringList voor = rows(*m_db, "Debiteuren", "Nummer");
        if (geweigerd) {
            try {
                t->post();
                QFAIL("the post went through");
            } catch (const ConflictError &e) {
                QCOMPARE(e.message(), QString("Het record is intussen door een andere werkplek gewijzigd of verwijderd; "
                                              "het scherm is bijgewerkt"));
            }
            QCOMPARE(t->state(), Dataset::State::Browse);
            QCOMPARE(rows(*m_db, "Debiteuren", "Nummer"), voor);   // nothing written
        } else {
            t->post();
        }
        QCOMPARE(rows(*m_db, "Debiteuren WHERE Nummer <> 1", "Nummer"), anderenVoor);
        if (bestand.isEmpty()) {
            QCOMPARE(m_db->scalar("SELECT count(*) FROM Debiteuren WHERE Nummer = 1").toInt(), 0);
            QCOMPARE(t->fieldByName("Nummer").asInteger(), 2);   // the cursor read the file again
            return;
        }
        QCOMPARE(eersteRij(*m_db, "SELECT Naam, Plaats, Saldo, CAST(Actief AS TEXT) FROM Debiteuren WHERE Nummer = 1"),
                 bestand);
        // The cursor shows the file's record, whatever was refused.
        QCOMPARE(t->fieldByName("Naam").asString(), bestand[0]);
        QCOMPARE(t->fieldByName("Plaats").asString(), bestand[1] == "null" ? QString() : bestand[1]);
    }

    // A handler of this cursor's post that posts another cursor, which
    // meets a conflict: the conflict is told, and what is typed here stays
    // in edit, unwritten.
    void conflictInEenHandlerLaatGetyptStaan()
    {
        dbtest::addDebiteur(*m_db, 1, "Aap");
        dbtest::addDebiteur(*m_db, 2, "Wim");
        auto hier = debiteuren();
        auto ander = debiteuren();
        QVERIFY(ander->locate("Nummer", 2));
        ander->edit();
        ander->fieldByName("Naam").setAsString("Wam");
        m_ander.execute("UPDATE Debiteuren SET Naam = 'Mies' WHERE Nummer = 2");
        hier->beforePost.add([&](Dataset &) { ander->post(); });
        hier->edit();
        hier->fieldByName("Plaats").setAsString("Gouda");
        QVERIFY_THROWS_EXCEPTION(ConflictError, hier->post());
        QCOMPARE(hier->state(), Dataset::State::Edit);
        QCOMPARE(hier->fieldByName("Plaats").asString(), QString("Gouda"));
        QCOMPARE(eersteRij(*m_db, "SELECT Naam, COALESCE(Plaats, 'null') FROM Debiteuren WHERE Nummer = 1"),
                 (QStringList{"Aap", "null"}));
        QCOMPARE(ander->fieldByName("Naam").asString(), QString("Mies"));   // that cursor shows the file
    }

    // A delete removes the record only as it was read.
    void tabelVerwijderen_data()
    {
        QTest::addColumn<QString>("andereSql");
        QTest::addColumn<bool>("geweigerd");
        QTest::newRow("ongewijzigd") << QString() << false;
        QTest::newRow("ander veld gewijzigd") << "UPDATE Debiteuren SET Plaats = 'Breda' WHERE Nummer = 1" << true;
        QTest::newRow("verwijderd") << "DELETE FROM Debiteuren WHERE Nummer = 1" << true;
    }
    void tabelVerwijderen()
    {
        QFETCH(QString, andereSql);
        QFETCH(bool, geweigerd);
        dbtest::addDebiteur(*m_db, 1, "Aap");
        dbtest::addDebiteur(*m_db, 2, "Wim");
        m_db->execute("UPDATE Debiteuren SET Saldo = 0.1 + 0.2, Actief = NULL, Datum = '2002-12-29'");
        auto t = debiteuren();
        if (!andereSql.isEmpty())
            m_ander.execute(andereSql);
        const QStringList voor = rows(*m_db, "Debiteuren", "Nummer");
        if (geweigerd) {
            QVERIFY_THROWS_EXCEPTION(ConflictError, t->deleteRecord());
            QCOMPARE(rows(*m_db, "Debiteuren", "Nummer"), voor);
        } else {
            t->deleteRecord();
            QCOMPARE(rows(*m_db, "Debiteuren", "Nummer"), voor.mid(1));
        }
        QCOMPARE(t->fieldByName("Nummer").asInteger(), geweigerd && andereSql.startsWith("UPDATE") ? 1 : 2);
    }

    // Lines another workstation renumbered: each action of this one acts on
    // exactly the line it chose, or is refused with the message and the file
    // stays as it was, line for line.
    void regelsNaHernummeren_data()
    {
        QTest::addColumn<bool>("alias");
        QTest::addColumn<QString>("actie");        // "verwijder" or "aantal"
        QTest::addColumn<QString>("gekozen");      // the article of the line chosen on this screen
        QTest::addColumn<QString>("andere");       // what the other does first
        QTest::addColumn<QStringList>("bestand");  // order 1's lines afterwards; empty: unchanged (refused)

        for (const bool alias : {false, true}) {
            const char *soort = alias ? "zonder rij-id" : "met rij-id";
            QTest::addRow("%s: verwijder een vernummerde regel", soort)
                << alias << "verwijder" << "C" << "hernummer" << QStringList{};
            QTest::addRow("%s: verwijder de regel die al weg is", soort)
                << alias << "verwijder" << "B" << "hernummer" << QStringList{};
            QTest::addRow("%s: verwijder een regel die bleef staan", soort)
                << alias << "verwijder" << "A" << "hernummer" << QStringList{"1|2|C|4,5", "1|3|D|6"};
            QTest::addRow("%s: aantal van de regel die al weg is", soort)
                << alias << "aantal" << "B" << "hernummer" << QStringList{};
            QTest::addRow("%s: aantal van een regel die bleef staan", soort)
                << alias << "aantal" << "A" << "hernummer" << QStringList{"1|1|A|9", "1|2|C|4,5", "1|3|D|6"};
            QTest::addRow("%s: aantal, ander wijzigde het aantal", soort)
                << alias << "aantal" << "C" << "aantal" << QStringList{};
            QTest::addRow("%s: aantal, ander wijzigde het artikel", soort)
                << alias << "aantal" << "C" << "artikel"
                << (alias ? QStringList{} : QStringList{"1|1|A|1,5", "1|2|B|3", "1|3|X|9", "1|4|D|6"});
            QTest::addRow("%s: verwijder, ander wijzigde het artikel", soort)
                << alias << "verwijder" << "C" << "artikel" << QStringList{};
        }
        // With the row id the renumbered line itself takes the quantity.
        QTest::newRow("met rij-id: aantal van een vernummerde regel")
            << false << "aantal" << "C" << "hernummer" << QStringList{"1|1|A|1,5", "1|2|C|9", "1|3|D|6"};
        QTest::newRow("zonder rij-id: aantal van een vernummerde regel")
            << true << "aantal" << "C" << "hernummer" << QStringList{};
    }
    void regelsNaHernummeren()
    {
        QFETCH(bool, alias);
        QFETCH(QString, actie);
        QFETCH(QString, gekozen);
        QFETCH(QString, andere);
        QFETCH(QStringList, bestand);
        vulRegels();
        auto q = regels(alias);
        QCOMPARE(q->recordCount(), 4);
        QVERIFY(q->locate("Artikel", gekozen));
        if (andere == "hernummer")
            andereVerwijdertRegel2();
        else if (andere == "aantal")
            m_ander.execute("UPDATE Orderregels SET Aantal = 7 WHERE \"Order\" = 1 AND Regelnummer = 3");
        else
            m_ander.execute("UPDATE Orderregels SET Artikel = 'X' WHERE \"Order\" = 1 AND Regelnummer = 3");
        const QStringList voor = rows(*m_db, "Orderregels", "\"Order\", Regelnummer");
        const auto doe = [&] {
            if (actie == "verwijder") {
                q->deleteRecord();
            } else {
                q->edit();
                q->fieldByName("Aantal").setAsFloat(9);
                q->post();
            }
        };
        if (bestand.isEmpty()) {
            try {
                doe();
                QFAIL("the action went through");
            } catch (const ConflictError &e) {
                QVERIFY(e.message().startsWith("De regel is intussen door een andere werkplek"));
            }
            QCOMPARE(rows(*m_db, "Orderregels", "\"Order\", Regelnummer"), voor);
            // The screen shows the file again.
            QCOMPARE(q->state(), Dataset::State::Browse);
            QCOMPARE(q->recordCount(), m_db->scalar("SELECT count(*) FROM Orderregels WHERE \"Order\" = 1").toInt());
        } else {
            doe();
            QStringList verwacht = bestand;
            verwacht << "2|1|E|1";
            QCOMPARE(rows(*m_db, "Orderregels", "\"Order\", Regelnummer"), verwacht);
        }
    }

    // Changes of different fields of one line both stay; the record shown
    // after the post is the file's.
    void regelAndereVelden()
    {
        vulRegels();
        auto q = regels(false);
        QVERIFY(q->locate("Artikel", "B"));
        q->edit();
        q->fieldByName("Aantal").setAsFloat(2.25);
        m_ander.execute("UPDATE Orderregels SET Artikel = 'Y' WHERE \"Order\" = 1 AND Regelnummer = 2");
        q->post();
        QCOMPARE(eersteRij(*m_db, "SELECT Artikel, Aantal FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 2"),
                 (QStringList{"Y", "2.25"}));
        QCOMPARE(q->fieldByName("Artikel").asString(), QString("Y"));
        // A second change of the same line by this workstation goes on from what it wrote.
        q->edit();
        q->fieldByName("Aantal").setAsFloat(3);
        q->post();
        QCOMPARE(m_db->scalar("SELECT Aantal FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 2").toDouble(), 3.0);
        // And a line it added itself can be changed and deleted.
        q->append();
        q->fieldByName("Order").setAsInteger(1);
        q->fieldByName("Regelnummer").setAsInteger(5);
        q->fieldByName("Artikel").setAsString("F");
        q->post();
        q->edit();
        q->fieldByName("Aantal").setAsFloat(4);
        q->post();
        q->deleteRecord();
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Orderregels WHERE \"Order\" = 1").toInt(), 4);
    }

    // A record this workstation added, with columns left open that the
    // table fills in itself (its own number, a default): changed or deleted
    // later as the file holds it; a change of a defaulted column the other
    // workstation changed meanwhile is refused.
    void toegevoegdMetStandaardwaarden_data()
    {
        QTest::addColumn<QString>("elders");   // what the other workstation does first
        QTest::addColumn<bool>("geweigerd");
        QTest::newRow("niemand anders") << QString() << false;
        QTest::newRow("ander wijzigt de standaardwaarde") << "UPDATE Notities SET Status = 'Klaar'" << true;
        QTest::newRow("ander wijzigt een ander veld") << "UPDATE Notities SET Tekst = 'elders'" << false;
    }
    void toegevoegdMetStandaardwaarden()
    {
        QFETCH(QString, elders);
        QFETCH(bool, geweigerd);
        m_db->execute("CREATE TABLE Notities (Nummer INTEGER PRIMARY KEY, Tekst TEXT, "
                      "Status TEXT NOT NULL DEFAULT 'Open', Prioriteit REAL DEFAULT 2.5, Datum TEXT)");
        Query q(m_db.get(), {"SELECT * FROM Notities ORDER BY Nummer"});
        q.setUpdateTable("Notities");
        q.open();
        q.append();
        q.fieldByName("Tekst").setAsString("hier");
        q.post();
        const qint64 nummer = q.fieldByName("Nummer").asInteger();
        QVERIFY(nummer > 0);
        if (!elders.isEmpty())
            m_ander.execute(elders);
        const QStringList voor = rows(*m_db, "Notities", "Nummer");
        q.edit();
        q.fieldByName("Status").setAsString("Bezig");
        q.fieldByName("Prioriteit").setAsFloat(1);
        if (geweigerd) {
            QVERIFY_THROWS_EXCEPTION(ConflictError, q.post());
            QCOMPARE(rows(*m_db, "Notities", "Nummer"), voor);
            QCOMPARE(q.fieldByName("Status").asString(), QString("Klaar"));
            return;
        }
        q.post();
        QCOMPARE(eersteRij(*m_db, "SELECT Status, Prioriteit FROM Notities"), (QStringList{"Bezig", "1"}));
        q.deleteRecord();
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Notities").toInt(), 0);
    }

    // The values an edit compares with become the file's own where a save
    // merged them itself.
    void waardenUitHetBestand()
    {
        vulRegels();
        auto q = regels(false);
        QVERIFY(q->locate("Artikel", "C"));
        q->edit();
        m_ander.execute("UPDATE Orderregels SET Aantal = 7 WHERE \"Order\" = 1 AND Regelnummer = 3");
        q->fieldByName("Aantal").setAsFloat(7 + 1);
        q->takeStoredValues({"Aantal"});
        q->post();
        QCOMPARE(m_db->scalar("SELECT Aantal FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 3").toDouble(), 8.0);
    }
};

QTEST_GUILESS_MAIN(TestDbSchrijfconflict)
#include "test_dbschrijfconflict.moc"
