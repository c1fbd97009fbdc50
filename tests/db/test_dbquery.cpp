// Queries (bound parameters, updatable joins, action queries, re-opening),
// the memory dataset and the data source.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

using namespace orv::db;

class TestDbQuery : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // init rebuilds this database for every test and cleanup drops it, so each test starts from
    // the same three debtors and three order lines.
    std::unique_ptr<Database> m_db;

private slots:
    void init()
    {
        m_db = dbtest::newDatabase(m_dir.filePath("query.mdb"));
        dbtest::addDebiteur(*m_db, 1, "Aap", "Breda");
        dbtest::addDebiteur(*m_db, 2, "O'Brien", "Utrecht");
        dbtest::addDebiteur(*m_db, 3, "Mies", "Breda");
        // Datum becomes 2002-12-29, -30 and -31 (28 + Nummer) and Saldo becomes 10.5, 21 and 31.5;
        // later tests rely on these numbers.
        m_db->execute("UPDATE Debiteuren SET Datum = '2002-12-' || (28 + Nummer), Saldo = Nummer * 10.5");
        for (auto [order, regel] : {std::pair{1, 1}, {1, 2}, {2, 1}})
            m_db->execute("INSERT INTO Orderregels (\"Order\", Regelnummer, Artikel, Aantal) VALUES (:o, :r, 'A', 1)",
                          {{"o", order}, {"r", regel}});
    }
    void cleanup() { m_db.reset(); }

    void parametersAreBoundByName()
    {
        // Only :ParNaam, :ParNummer and :ParVan are parameters; ':NietEenParameter' sits inside a
        // quoted literal and is not one. Names are listed once each, in the order of the text.
        Query q(m_db.get(), {"SELECT Nummer, Naam, Datum FROM Debiteuren", "WHERE Naam = :ParNaam OR Nummer = :ParNummer",
                             "  OR (Datum >= :ParVan AND Naam <> ':NietEenParameter')", "ORDER BY Nummer"});
        QCOMPARE(q.paramNames(), (QStringList{"ParNaam", "ParNummer", "ParVan"}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.paramByName("ParOnbekend"));
        q.paramByName("ParNaam").setAsString("O'Brien");
        // "parnummer" finds ParNummer, so parameter names are matched regardless of case.
        q.paramByName("parnummer").setAsInteger(3);
        q.paramByName("ParVan").setAsDateTime(orv::DateTime::fromYmd(2003, 1, 1));
        q.open();
        // Naam = O'Brien gives 2 and Nummer = 3 gives 3; no Datum reaches 2003-01-01, because all
        // are in December 2002, so the result is {2, 3}.
        QCOMPARE(dbtest::numbers(q), (QList<qint64>{2, 3}));
        QCOMPARE(q.fieldByName("Datum").kind(), FieldKind::DateTime);
        QCOMPARE(q.fieldByName("Datum").asDateTime(), orv::DateTime::fromYmd(2002, 12, 31));

        // New SQL while closed; parameters keep their values by name.
        q.close();
        // Only ParNummer appears in the new text and it is still 3, so rows 1 and 2 are counted: 2
        // rows with Saldo 10.5 + 21 = 31.5.
        q.sql() = QStringList{"SELECT count(*) AS Aantal, sum(Saldo) AS Totaal FROM Debiteuren", "WHERE Nummer <> :ParNummer"};
        q.open();
        QCOMPARE(q.fieldByName("Aantal").kind(), FieldKind::Integer);
        QCOMPARE(q.fieldByName("Totaal").kind(), FieldKind::Float);
        QCOMPARE(q.fieldByName("Aantal").asInteger(), 2);
        QCOMPARE(q.fieldByName("Totaal").asMoney(), orv::Money::fromDouble(31.5));
        // An aggregate result with no update table cannot be edited.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.edit());   // read-only
    }

    // A text compared without regard to case, accented capitals included,
    // written with the layer's folded text and a value folded the same way.
    void foldedTextMatchesInAnyCase()
    {
        dbtest::addDebiteur(*m_db, 4, "ÉCLUSE", "Gent");
        dbtest::addDebiteur(*m_db, 5, "écrin", "Luik");
        Query q(m_db.get(), {"SELECT Nummer FROM Debiteuren",
                             "WHERE " + sqltext::foldedText("Naam") + " LIKE :ParPatroon", "ORDER BY Nummer"});
        // Each search closes the query, sets the folded pattern and opens it again, so every call
        // runs the SQL anew.
        const auto find = [&](const QString &typed) {
            q.close();
            q.paramByName("ParPatroon").setAsString(sqltext::foldCase(typed) + "%");
            q.open();
            return dbtest::numbers(q);
        };
        // "écl" matches only ÉCLUSE; écrin continues with "écr". "ÉC" folds to the same prefix as
        // both names, so it finds 4 and 5.
        QCOMPARE(find("écl"), (QList<qint64>{4}));
        QCOMPARE(find("ÉC"), (QList<qint64>{4, 5}));
        // The quote in "o'b" goes in as a bound value, so it needs no escaping.
        QCOMPARE(find("o'b"), (QList<qint64>{2}));
    }

    void declaredFieldsMustBeInTheResult()
    {
        Query q(m_db.get(), {"SELECT Nummer FROM Debiteuren"});
        q.setFieldDefs({{.name = "Nummer", .kind = FieldKind::Integer}, {.name = "Naam", .kind = FieldKind::Text}});
        // Naam is declared but the SELECT does not return it, so open throws and the query stays
        // closed.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
        QVERIFY(!q.isActive());
        // A missing table is only reported at open; building the Query does not throw.
        Query bad(m_db.get(), {"SELECT Nummer FROM Nergens"});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, bad.open());
    }

    void updatableJoinWritesBack()
    {
        Query q(m_db.get(), {"SELECT r.\"Order\", r.Regelnummer, r.Artikel, r.Aantal, d.Naam AS DebNaam",
                             "FROM Orderregels r LEFT JOIN Debiteuren d ON d.Nummer = r.\"Order\"",
                             "WHERE r.\"Order\" = :ParOrder ORDER BY r.Regelnummer"});
        // Writes go to Orderregels only, and DebNaam, from the joined Debiteuren, stays read-only.
        q.setUpdateTable("Orderregels");
        q.paramByName("ParOrder").setAsInteger(1);
        int posts = 0;
        // The handler counts posts, so the test can check that beforePost runs once per post.
        q.beforePost.add([&](Dataset &) { ++posts; });
        q.open();
        QCOMPARE(q.recordCount(), 2);
        // Order 1 joins Debiteur 1, whose name is Aap.
        QCOMPARE(q.fieldByName("DebNaam").asString(), QString("Aap"));
        QVERIFY(q.locate("Regelnummer", 2));
        q.edit();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName("DebNaam").setAsString("Anders"));
        q.fieldByName("Aantal").setAsFloat(7.5);
        q.fieldByName("Artikel").setAsString("B200");
        q.post();
        QCOMPARE(posts, 1);
        QCOMPARE(m_db->scalar("SELECT Aantal FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 2").toDouble(), 7.5);
        QCOMPARE(m_db->scalar("SELECT Artikel FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 1").toString(),
                 QString("A"));
        QCOMPARE(q.fieldByName("Aantal").asFloat(), 7.5);

        // The new line is written through the query to the file and shows up in the query's own
        // count, which goes from 2 to 3.
        q.append();
        q.fieldByName("Order").setAsInteger(1);
        q.fieldByName("Regelnummer").setAsInteger(3);
        q.fieldByName("Artikel").setAsString("C300");
        q.post();
        QCOMPARE(m_db->scalar("SELECT Artikel FROM Orderregels WHERE \"Order\" = 1 AND Regelnummer = 3").toString(),
                 QString("C300"));
        QCOMPARE(q.recordCount(), 3);

        QVERIFY(q.locate("Regelnummer", 1));
        q.deleteRecord();
        QCOMPARE(q.fieldByName("Regelnummer").asInteger(), 2);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Orderregels WHERE \"Order\" = 1").toInt(), 2);

        q.heropen();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.fieldByName("Regelnummer").asInteger(), 2);
    }

    void heropenKeepsPositionAndShowsChanges()
    {
        Query q(m_db.get(), {"SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer"});
        q.open();
        // A case-insensitive locate finds "Mies" at place 3, while the exact-case search on the
        // next line fails.
        QVERIFY(q.locate("Naam", "mies", {.caseInsensitive = true}));
        QCOMPARE(q.recordNumber(), 3);
        QVERIFY(!q.locate("Naam", "mies"));
        // With partialKey, "O'B" matches O'Brien as a prefix; next then moves the cursor to Nummer
        // 3.
        QVERIFY(q.locate("Naam", "O'B", {.partialKey = true}));
        q.next();
        m_db->execute("UPDATE Debiteuren SET Naam = 'Mies 2' WHERE Nummer = 3");
        // heropen re-reads the file and returns to the record it stood on, so Nummer 3 now shows
        // the changed name.
        q.heropen();
        QCOMPARE(q.fieldByName("Naam").asString(), QString("Mies 2"));
        q.heropen();   // twice in a row is harmless
        QCOMPARE(q.fieldByName("Nummer").asInteger(), 3);
        // An empty result re-read after a change shows the new records.
        Query leeg(m_db.get(), {"SELECT Nummer FROM Debiteuren WHERE Nummer > 3"});
        leeg.open();
        QVERIFY(leeg.isEmpty());
        dbtest::addDebiteur(*m_db, 4, "Vier");
        // refresh on a result that was empty now finds the record added meanwhile.
        leeg.refresh();
        QCOMPARE(leeg.fieldByName("Nummer").asInteger(), 4);

        q.close();
        q.heropen();   // a closed query stays closed
        QVERIFY(!q.isActive());
    }

    void memDatasetOrderAndFilter()
    {
        MemDataset btw;
        btw.setFieldDefs({{.name = "Code", .kind = FieldKind::SmallInt}, {.name = "Bedrag", .kind = FieldKind::Float}});
        // A memory dataset with no declared fields refuses to open.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, MemDataset().open());   // no fields
        btw.open();
        QVERIFY(btw.isEmpty());
        const auto add = [&](int code, double bedrag, bool append) {
            // append adds after the last record; insert places the new record before the current
            // one.
            append ? btw.append() : btw.insert();
            btw.fieldByName("Code").setAsInteger(code);
            btw.fieldByName("Bedrag").setAsFloat(bedrag);
            btw.post();
        };
        add(1, 10, true);
        add(2, 0, true);
        add(3, 30, true);
        btw.first();
        btw.next();
        // The cursor stands on code 2, so 9 goes between 1 and 2, which gives 1, 9, 2, 3.
        add(9, 90, false);   // before the second record
        QCOMPARE(dbtest::numbers(btw, "Code"), (QList<qint64>{1, 9, 2, 3}));
        // The filter hides code 2 (Bedrag 0), so the count, the walk and locate all see only 1, 9
        // and 3.
        btw.setFilter([](Dataset &ds) { return ds.fieldByName("Bedrag").asFloat() != 0.0; });
        btw.setFiltered(true);
        QCOMPARE(btw.recordCount(), 3);
        QCOMPARE(dbtest::numbers(btw, "Code"), (QList<qint64>{1, 9, 3}));
        QVERIFY(!btw.locate("Code", 2));
        QVERIFY(btw.locate("Code", 3));
        // Deleting 3, the last visible record, leaves the cursor on 9, the one before it.
        btw.deleteRecord();
        QCOMPARE(btw.fieldByName("Code").asInteger(), 9);
        btw.setFiltered(false);
        // Without the filter the records are 1, 9 and 2, which makes 3.
        QCOMPARE(btw.recordCount(), 3);
        btw.emptyDataset();
        QVERIFY(btw.isEmpty());
        QCOMPARE(btw.recordCount(), 0);
    }

    // The record a walk stands on is a copy of the dataset's own: an edit
    // that is cancelled leaves the record as it was, a posted one changes
    // that record only.
    void editedRecordKeepsItsOwnValues()
    {
        MemDataset m;
        m.setFieldDefs({{.name = "Code", .kind = FieldKind::SmallInt}, {.name = "Naam", .kind = FieldKind::Text}});
        m.open();
        for (int code = 1; code <= 3; ++code) {
            m.append();
            m.fieldByName("Code").setAsInteger(code);
            m.fieldByName("Naam").setAsString(QString("Naam %1").arg(code));
            m.post();
        }
        const auto namen = [&m] {
            QStringList uit;
            for (m.first(); !m.eof(); m.next())
                uit << m.fieldByName("Naam").asString();
            return uit;
        };
        QVERIFY(m.locate("Code", 2));
        m.edit();
        m.fieldByName("Naam").setAsString("Gewijzigd");
        // Cancel throws away the edited copy, so both the current record and the walk still show
        // "Naam 2".
        m.cancel();
        QCOMPARE(m.fieldByName("Naam").asString(), QString("Naam 2"));
        QCOMPARE(namen(), (QStringList{"Naam 1", "Naam 2", "Naam 3"}));
        QVERIFY(m.locate("Code", 2));
        m.edit();
        m.fieldByName("Naam").setAsString("Gewijzigd");
        m.post();
        QCOMPARE(namen(), (QStringList{"Naam 1", "Gewijzigd", "Naam 3"}));
    }

    // A memory dataset of some hundreds of records keeps every record's
    // values at its place through inserts, edits and deletes anywhere
    // (before, at and after every 256th place), and a bookmark taken before
    // them still finds its record.
    void memDatasetKeepsEveryRecordAtItsPlace()
    {
        MemDataset m;
        m.setFieldDefs({{.name = "Code", .kind = FieldKind::Integer},
                        {.name = "Naam", .kind = FieldKind::Text},
                        {.name = "Datum", .kind = FieldKind::DateTime}});
        m.open();
        // The model holds the codes in the order the dataset should show them, and every step
        // changes it the same way.
        std::vector<int> model;   // the codes in the dataset's order
        const auto write = [&](int code) {
            m.fieldByName("Code").setAsInteger(code);
            m.fieldByName("Naam").setAsString(QString("Naam %1").arg(code));
            // The day is 1 + code % 28, so it always lies from 1 to 28 and the date is valid.
            m.fieldByName("Datum").setAsDateTime(orv::DateTime::fromYmd(2026, 1, 1 + code % 28));
        };
        for (int code = 1; code <= 600; ++code) {
            m.append();
            write(code);
            m.post();
            model.push_back(code);
        }
        QVERIFY(m.setRecordNumber(400));
        // The bookmark is taken at the 400th record, code 400; check requires it to find that
        // record after every change.
        const Bookmark at400 = m.bookmark();
        const auto check = [&](const char *step) {
            int place = 0;
            for (m.first(); !m.eof(); m.next(), ++place) {
                QVERIFY2(place < int(model.size()), step);
                const int code = model[std::size_t(place)];
                QVERIFY2(m.fieldByName("Code").asInteger() == code, step);
                QVERIFY2(m.fieldByName("Naam").asString() == QString("Naam %1").arg(code), step);
                QVERIFY2(m.fieldByName("Datum").asDateTime() == orv::DateTime::fromYmd(2026, 1, 1 + code % 28), step);
            }
            QVERIFY2(place == int(model.size()), step);
            QVERIFY2(m.gotoBookmark(at400) && m.fieldByName("Code").asInteger() == 400, step);
        };
        int next = 1000;
        // setRecordNumber counts from 1 and insert goes before the current record, so the new
        // record lands at 0-based place. By the last insert the dataset holds 606 records, so 603
        // still lies inside it.
        for (const int place : {0, 255, 256, 257, 511, 512, 603}) {
            QVERIFY(m.setRecordNumber(place + 1));
            m.insert();
            write(next);
            m.post();
            model.insert(model.begin() + place, next++);
            check("insert");
        }
        // -1 stands for the last place, which is worked out from the model's size at that moment.
        for (int place : {0, 255, 256, 300, 512, -1}) {
            if (place < 0)
                place = int(model.size()) - 1;   // the last
            QVERIFY(m.setRecordNumber(place + 1));
            m.deleteRecord();
            model.erase(model.begin() + place);
            check("delete");
        }
        // Record number 300 is model index 299.
        QVERIFY(m.setRecordNumber(300));
        m.edit();
        write(5000);
        m.post();
        model[299] = 5000;
        check("edit");
        QCOMPARE(m.recordCount(), int(model.size()));
    }

    // A field asked for in another spelling is that field; the spelling is
    // remembered for the fields of this open only.
    void fieldByNameInOtherSpellings()
    {
        Query q(m_db.get(), {"SELECT Nummer, Naam FROM Debiteuren ORDER BY Nummer"});
        q.open();
        // Other case and square brackets give the very same Field object, not a copy.
        QCOMPARE(&q.fieldByName("naam"), &q.fieldByName("Naam"));
        QCOMPARE(&q.fieldByName("[NAAM]"), &q.fieldByName("Naam"));
        QCOMPARE(q.fieldByName("naam").asString(), QString("Aap"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName("Plaats"));
        q.close();
        // The aliases swap the names: the field called Naam now holds the town, so "naam" must
        // resolve against this open's fields, which gives Breda for row 1, not Aap.
        q.sql() = QStringList{"SELECT Naam AS Plaats, Plaats AS Naam, Nummer FROM Debiteuren ORDER BY Nummer"};
        q.open();
        QCOMPARE(q.fieldByName("naam").name(), QString("Naam"));
        QCOMPARE(q.fieldByName("naam").asString(), QString("Breda"));
        QCOMPARE(q.fieldByName("plaats").asString(), QString("Aap"));
    }

    // Every kind of field read as its own type, null and not, the same in a
    // walk, in a single read through the fields (forEachRow) and after a
    // re-read; rows with nulls lie among those read at open and far beyond.
    void typedReadsOfEveryKind()
    {
        // Only Nummer has a type; the other columns keep whatever they are given.
        m_db->execute("CREATE TABLE Soorten (Nummer INTEGER, I, S, F, B, D, T, M)");
        m_db->startTransaction();
        // Rows 1 and 151 (n % 150 == 1) store only Nummer, so all their other columns are null.
        for (int n = 1; n <= 300; ++n)
            m_db->execute(n % 150 == 1 ? "INSERT INTO Soorten (Nummer) VALUES (:n)"
                                       : "INSERT INTO Soorten VALUES (:n, :n, 7, 2.5, 1, '2003-01-05 10:30:00', 'abc', "
                                         "'lang')",
                          {{"n", n}});
        m_db->commit();
        Query q(m_db.get(), {"SELECT * FROM Soorten ORDER BY Nummer"});
        q.setFieldDefs({{.name = "Nummer", .kind = FieldKind::Integer}, {.name = "I", .kind = FieldKind::Integer},
                        {.name = "S", .kind = FieldKind::SmallInt}, {.name = "F", .kind = FieldKind::Float},
                        {.name = "B", .kind = FieldKind::Boolean}, {.name = "D", .kind = FieldKind::DateTime},
                        {.name = "T", .kind = FieldKind::Text, .size = 20}, {.name = "M", .kind = FieldKind::Memo}});
        // The Field references are taken before open and read after open, heropen and forEachRow,
        // so the test expects them to stay valid through all of these.
        const auto veld = [&q](const char *naam) -> const Field & { return q.fieldByName(naam); };
        const Field &nummer = veld("Nummer"), &i = veld("I"), &sm = veld("S"), &f = veld("F"), &b = veld("B"),
                    &d = veld("D"), &t = veld("T"), &m = veld("M");
        const auto rij = [&] {
            return QVariantList{nummer.asInteger(), i.isNull(), i.asInteger(), sm.isNull(), sm.asInteger(),
                                f.isNull(), f.asFloat(), b.isNull(), b.asBoolean(), d.isNull(),
                                d.asDateTime().days(), t.isNull(), t.asString(), m.isNull(), m.asString()};
        };
        QList<QVariantList> verwacht;
        // 10:30 is 10.5 / 24 = 0.4375 of a day past 2003-01-05.
        const double dag = orv::DateTime::fromYmd(2003, 1, 5).days() + 0.4375;
        for (qint64 n = 1; n <= 300; ++n)
            verwacht << (n % 150 == 1 ? QVariantList{n, true, 0, true, 0, true, 0.0, false, false, true, 0.0, true,
                                                     QString(), true, QString()}
                                      : QVariantList{n, false, n, false, 7, false, 2.5, false, true, false, dag,
                                                     false, QString("abc"), false, QString("lang")});
        const auto gelopen = [&] {
            QList<QVariantList> uit;
            for (q.first(); !q.eof(); q.next())
                uit << rij();
            return uit;
        };
        q.open();
        QCOMPARE(gelopen(), verwacht);
        q.heropen();
        QCOMPARE(gelopen(), verwacht);
        // forEachRow refuses a query that is already open.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.forEachRow([] {}));   // open
        q.close();
        QList<QVariantList> eenmaal;
        // On a closed query forEachRow opens it, reads each row once through the fields and leaves
        // it closed.
        q.forEachRow([&] { eenmaal << rij(); });
        QCOMPARE(eenmaal, verwacht);
        QVERIFY(!q.isActive());
        // A fault while reading leaves the query closed, ready for the next read.
        QVERIFY_THROWS_EXCEPTION(FieldError, q.forEachRow([&] { t.asInteger(); }));
        QVERIFY(!q.isActive());
        q.open();
        QCOMPARE(gelopen(), verwacht);
    }

    // The engine's plan of a query as its text and parameters stand, open or not.
    void queryPlanAndIndexes()
    {
        // The table name is matched regardless of case; an unknown table gives an empty list
        // rather than an error.
        QCOMPARE(m_db->indexNames("debiteuren"), QStringList{"ixDebNaam"});
        QVERIFY(m_db->indexNames("Onbekend").isEmpty());
        Query q(m_db.get(), {"SELECT Nummer FROM Debiteuren", "WHERE Naam = :ParNaam"});
        q.paramByName("ParNaam").setAsString("Aap");
        // The plan comes from the current text and the bound value without opening the query. An
        // equality test on Naam uses ixDebNaam, in one plan line.
        const QStringList plan = q.queryPlan();
        QCOMPARE(plan.size(), 1);
        QVERIFY2(plan.first().contains("ixDebNaam"), qPrintable(plan.join("; ")));
        QVERIFY(!q.isActive());
        q.sql() = QStringList{"SELECT Nummer FROM Debiteuren WHERE Saldo > :ParSaldo"};
        q.open();
        // Saldo has no index, so the plan is a scan; an open query can be planned as well.
        QVERIFY2(q.queryPlan().first().startsWith("SCAN Debiteuren"), qPrintable(q.queryPlan().join("; ")));
        q.sql() = QStringList{"SELECT Nummer FROM Onbekend"};
        q.close();
        // The plan uses the text as it now stands, with a table that does not exist, so it throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.queryPlan());
    }

    void dataSourceRelaysAndHonoursAutoEdit()
    {
        Table t(m_db.get(), "Debiteuren", "Nummer");
        t.setFieldDefs(dbtest::debiteurFields());
        DataSource source(&t);
        QSignalSpy opened(&source, &DataSource::opened);
        QSignalSpy records(&source, &DataSource::recordChanged);
        QSignalSpy states(&source, &DataSource::stateChanged);
        QSignalSpy fields(&source, &DataSource::fieldChanged);
        t.open();
        QCOMPARE(opened.count(), 1);
        // Opening may already have sent recordChanged, so the count starts again here and only
        // next is counted.
        records.clear();
        t.next();
        QCOMPARE(records.count(), 1);

        source.setAutoEdit(false);
        // With autoEdit off, edit through the source returns false and the dataset stays in
        // Browse.
        QVERIFY(!source.edit());
        QCOMPARE(t.state(), Dataset::State::Browse);
        source.setAutoEdit(true);
        states.clear();
        QVERIFY(source.edit());
        QCOMPARE(t.state(), Dataset::State::Edit);
        QVERIFY(states.count() >= 1);
        t.fieldByName("Plaats").setText("Tilburg");
        QCOMPARE(fields.count(), 1);
        // The signal carries the changed Field itself, compared here by address.
        QCOMPARE(fields.first().first().value<Field *>(), &t.fieldByName("Plaats"));
        t.post();

        // While controls are disabled nothing is sent; enabling sends one update.
        records.clear();
        source.disableControls();
        // The walk moves the cursor over every record, yet while controls are disabled no
        // recordChanged is sent; enableControls then sends exactly one.
        for (t.first(); !t.eof(); t.next()) {
        }
        QCOMPARE(records.count(), 0);
        source.enableControls();
        QCOMPARE(records.count(), 1);

        QSignalSpy closed(&source, &DataSource::closed);
        t.close();
        // Closing the table sends closed once and leaves the source inactive.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!source.isActive());
    }
};

QTEST_GUILESS_MAIN(TestDbQuery)
#include "test_dbquery.moc"
