// Fields: the text guard, ranges, widths, display texts, stored forms,
// calculated and lookup fields, lists of field names.

#include <cmath>

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include "DbFixture.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Values.h"

using namespace orv::db;

// Each test gets a fresh database from init, holding one debtor record (number 1, "Aap" in
// "Breda"). The tests edit that record through the table and cancel or post, so the fields are
// exercised on a real row and not only in memory.
class TestDbField : public QObject {
    Q_OBJECT

private:
    // Holds the database file for the whole run; every init creates veld.mdb inside it, and it is
    // removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // The table below borrows this database through a raw pointer, so the database must outlive
    // it; cleanup resets them in that order.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Table> m_table;

    // Starts from the fixture's debtor fields and adds the small integer Kenmerk, which the
    // overflow and beyond-64-bit rows need. Tests that change one definition start from this list
    // so the table keeps the same columns.
    std::vector<FieldDef> fields()
    {
        auto defs = dbtest::debiteurFields();
        defs.push_back({.name = "Kenmerk", .kind = FieldKind::SmallInt});
        return defs;
    }

private slots:
    // Runs before every test function and every data row, so no change made by one row can reach
    // the next.
    void init()
    {
        m_db = dbtest::newDatabase(m_dir.filePath("veld.mdb"));
        dbtest::addDebiteur(*m_db, 1, "Aap", "Breda");
        m_table = std::make_unique<Table>(m_db.get(), "Debiteuren", "Nummer");
        m_table->setFieldDefs(fields());
        m_table->open();
    }
    // The table goes first because it holds a raw pointer into the database.
    void cleanup()
    {
        m_table.reset();
        m_db.reset();
    }

    // Each row names a field, the text typed into it, and the display text expected afterwards.
    void textGuard_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // display text afterwards; empty: cleared

        QTest::newRow("whole number") << "Nummer" << "12" << "12";
        // Every refused text below must leave the field empty instead of raising, because the
        // guard is on; the test checks isNull for each empty expectation.
        QTest::newRow("decimal comma in an integer") << "Nummer" << "1,5" << "";
        QTest::newRow("above the maximum") << "Nummer" << "100000" << "";
        QTest::newRow("maximum only: no negatives") << "Nummer" << "-1" << "";
        QTest::newRow("not a number") << "Nummer" << "twaalf" << "";
        QTest::newRow("small integer overflow") << "Kenmerk" << "40000" << "";
        // The display groups thousands with a point, uses a decimal comma and always shows two
        // decimals, so "1234,5" reads back as "1.234,50".
        QTest::newRow("amount") << "Saldo" << "1234,5" << "1.234,50";
        QTest::newRow("amount with a point") << "Saldo" << "12x" << "";
        QTest::newRow("date") << "Datum" << "31-12-2002" << "31-12-2002";
        QTest::newRow("impossible date") << "Datum" << "31-02-2002" << "";
        QTest::newRow("yes") << "Actief" << "j" << "J";
        QTest::newRow("no") << "Actief" << "N" << "N";
        // A Yes/No field never ends up null: any text other than a yes becomes N. This is why
        // textGuard skips the isNull check for Actief.
        QTest::newRow("neither yes nor no") << "Actief" << "misschien" << "N";
        QTest::newRow("empty clears") << "Saldo" << "" << "";
    }

    void textGuard()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        m_table->setTextGuard(true);
        m_table->edit();
        Field &f = m_table->fieldByName(field);
        // The field gets a valid value first, so an empty text afterwards proves that the typed
        // text cleared it, and not that it was already empty.
        f.setAsString(field == "Actief" ? "J" : (field == "Datum" ? "01-01-2000" : "7"));
        f.setText(typed);   // never raises with the guard on
        QCOMPARE(f.text(), shown);
        if (shown.isEmpty() && field != "Actief")
            QVERIFY(f.isNull());
        m_table->cancel();
    }

    // Each row gives the dataset's guard, the field to type into, and whether the bad text raises.
    void fieldGuardOverridesTheDataset_data()
    {
        QTest::addColumn<bool>("datasetGuard");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("raises");   // else the typed text clears the field

        // Nummer has a guard of its own, the opposite of the dataset's.
        QTest::newRow("guarded dataset: the unguarded field") << true << "Nummer" << true;
        // Saldo has no guard of its own, so it follows the dataset.
        QTest::newRow("guarded dataset: another number") << true << "Saldo" << false;
        QTest::newRow("guarded dataset: a date") << true << "Datum" << false;
        QTest::newRow("unguarded dataset: the guarded field") << false << "Nummer" << false;
        QTest::newRow("unguarded dataset: another number") << false << "Saldo" << true;
    }

    // A field's guard has three states: on, off, or unset, and unset means it follows the dataset.
    // The test sets Nummer opposite to the dataset, and the other fields must keep following the
    // dataset.
    void fieldGuardOverridesTheDataset()
    {
        QFETCH(bool, datasetGuard);
        QFETCH(QString, field);
        QFETCH(bool, raises);
        m_table->setTextGuard(datasetGuard);
        // This is set before the close and reopen just below, which shows that the field's own
        // guard survives them.
        m_table->fieldByName("Nummer").setTextGuard(!datasetGuard);
        // The field's own guard lasts over a close and re-open.
        m_table->close();
        m_table->open();
        QCOMPARE(m_table->fieldByName("Nummer").textGuard(), !datasetGuard);
        QCOMPARE(m_table->fieldByName("Saldo").textGuard(), datasetGuard);
        m_table->edit();
        Field &f = m_table->fieldByName(field);
        f.setAsString(field == "Datum" ? "01-01-2000" : "7");
        const QString bad = field == "Datum" ? "31-02-2002" : "12x";
        // When the text raises, the field keeps its earlier value of 7; when it is guarded, the
        // same text empties the field.
        if (raises) {
            QVERIFY_THROWS_EXCEPTION(FieldError, f.setText(bad));
            QVERIFY(!f.isNull());
        } else {
            f.setText(bad);
            QVERIFY(f.isNull());
        }
        m_table->cancel();
        // Unset again: the dataset's guard.
        m_table->fieldByName("Nummer").setTextGuard(std::nullopt);
        QCOMPARE(m_table->fieldByName("Nummer").textGuard(), datasetGuard);
    }

    // A field declared roundTypedToCents keeps a typed number in whole cents,
    // half away from zero; a value assigned by code stays as it is.
    void typedAmountsRoundToCents_data()
    {
        // Rounding goes half away from zero at the cent. "10,005" becomes 10.01 and "-10,005"
        // becomes -10.01, while "10,0049" stays below half and becomes 10.00.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("three decimals up") << "10,009" << 10.01;
        QTest::newRow("half a cent") << "10,005" << 10.01;
        QTest::newRow("half a cent, negative") << "-10,005" << -10.01;
        QTest::newRow("just below half") << "10,0049" << 10.0;
        QTest::newRow("whole cents") << "1234,5" << 1234.5;
    }
    // The flag is set only on Saldo. The table is closed, given the changed definitions, and
    // opened again on the same record.
    void typedAmountsRoundToCents()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        auto defs = fields();
        for (FieldDef &d : defs)
            if (d.name == QLatin1String("Saldo"))
                d.roundTypedToCents = true;
        m_table->close();
        m_table->setFieldDefs(defs);
        m_table->open();
        // The guard is on so that the non-numeric text at the end empties the field instead of
        // raising.
        m_table->setTextGuard(true);
        m_table->edit();
        Field &f = m_table->fieldByName("Saldo");
        f.setText(typed);
        QCOMPARE(f.asMoney(), orv::Money::fromDouble(stored));
        // Assigned through setAsFloat, 10.009 keeps all three decimals: only typed text is
        // rounded.
        f.setAsFloat(10.009);
        QCOMPARE(f.asFloat(), 10.009);
        f.setText(QStringLiteral("twaalf"));   // the guard still empties what is no number
        QVERIFY(f.isNull());
        m_table->cancel();
    }

    // Whole euros the Dutch way: ",-" or ",--" after the whole part reads as
    // ",00" in an amount; a field that holds no money refuses it.
    void wholeEurosWithADash_data()
    {
        // For each text, the columns give the refusal expected in the money field, the value it
        // stores when accepted, and the refusal in the calculated Float field.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");   // empty: read
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("plainRefusal");   // the same text in a number that is no amount

        // Builds the expected refusal message, quoting the typed text exactly, blanks included.
        const auto geen = [](const char *t) { return QStringLiteral("'%1' is geen geldige getalwaarde").arg(t); };
        QTest::newRow("5000,-") << "5000,-" << "" << 5000.0 << geen("5000,-");
        QTest::newRow("5.000,-") << "5.000,-" << "" << 5000.0 << geen("5.000,-");
        QTest::newRow("5.000,--") << "5.000,--" << "" << 5000.0 << geen("5.000,--");
        QTest::newRow("-12,-") << "-12,-" << "" << -12.0 << geen("-12,-");
        QTest::newRow("blanks around") << " 7,- " << "" << 7.0 << geen(" 7,- ");
        // A dash needs a whole part before it, exactly one comma and one or two dashes, and
        // nothing after them. The four rows from here each break one of these and are refused in
        // both fields.
        QTest::newRow(",- alone") << ",-" << geen(",-") << 0.0 << geen(",-");
        QTest::newRow("5,-0") << "5,-0" << geen("5,-0") << 0.0 << geen("5,-0");
        QTest::newRow("three dashes") << "5,---" << geen("5,---") << 0.0 << geen("5,---");
        QTest::newRow("dash after decimals") << "5,5,-" << geen("5,5,-") << 0.0 << geen("5,5,-");
        // Ordinary amounts are read in both fields, so the plain field refuses only the dash
        // forms.
        QTest::newRow("1.000,50") << "1.000,50" << "" << 1000.5 << "";
        QTest::newRow("12,5") << "12,5" << "" << 12.5 << "";
    }
    // Saldo is marked as an amount. Plaatsnummer is a calculated Float that is not one, so its
    // textError shows how the same text is judged outside amounts. textError reports a refusal
    // without changing the field.
    void wholeEurosWithADash()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(double, stored);
        QFETCH(QString, plainRefusal);
        auto defs = fields();
        for (FieldDef &d : defs)
            if (d.name == QLatin1String("Saldo"))
                d.amount = true;
        defs.push_back({.name = "Plaatsnummer", .kind = FieldKind::Float, .calculated = true});
        m_table->close();
        m_table->setFieldDefs(defs);
        m_table->open();
        m_table->edit();
        Field &f = m_table->fieldByName("Saldo");
        QCOMPARE(f.textError(typed), refusal);
        QCOMPARE(m_table->fieldByName("Plaatsnummer").textError(typed), plainRefusal);
        if (refusal.isEmpty()) {
            f.setText(typed);
            QCOMPARE(f.asMoney(), orv::Money::fromDouble(stored));
        } else {
            // A known value is set first, so the check after the refused setText can show that
            // nothing changed.
            f.setAsFloat(3.0);
            QVERIFY_THROWS_EXCEPTION(FieldError, f.setText(typed));
            QCOMPARE(f.asFloat(), 3.0);   // the refused text changed nothing
        }
        m_table->cancel();
    }

    // No guard is set here, so every refusal reaches the caller as a FieldError.
    void withoutGuardTheErrorsReachTheCaller()
    {
        m_table->edit();
        try {
            m_table->fieldByName("Nummer").setText("100000");
            QFAIL("no range error");
        } catch (const FieldError &e) {
            // A number above the maximum is a range error, unlike the conversion errors in
            // valuesWithoutStoredFormAreRefused.
            QCOMPARE(e.kind(), FieldError::Kind::Range);
        }
        // Each setter checks its value: a negative number against a field with only a maximum, a
        // comma in an integer, an impossible date, a date far beyond the storable range, NaN and
        // infinity.
        QVERIFY_THROWS_EXCEPTION(FieldError, m_table->fieldByName("Nummer").setAsInteger(-5));
        QVERIFY_THROWS_EXCEPTION(FieldError, m_table->fieldByName("Nummer").setAsString("1,5"));
        QVERIFY_THROWS_EXCEPTION(FieldError, m_table->fieldByName("Datum").setText("32-01-2002"));
        QVERIFY_THROWS_EXCEPTION(FieldError, m_table->fieldByName("Datum").setAsDateTime(orv::DateTime(1e12)));
        QVERIFY_THROWS_EXCEPTION(FieldError, m_table->fieldByName("Datum").setValue(std::nan("")));
        QVERIFY_THROWS_EXCEPTION(FieldError, m_table->fieldByName("Saldo").setAsFloat(INFINITY));
        // After six refusals the record still holds its original number.
        QCOMPARE(m_table->fieldByName("Nummer").asInteger(), 1);   // unchanged
        m_table->cancel();
    }

    void valuesWithoutStoredFormAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");

        // These values can be represented in a QVariant but have no stored form: integers outside
        // 64 bits, years outside 100 to 9999, and an invalid date.
        QTest::newRow("whole number beyond 64 bits") << "Nummer" << QVariant(1e30);
        QTest::newRow("negative whole number beyond 64 bits") << "Kenmerk" << QVariant(-1e19);
        QTest::newRow("date after the year 9999") << "Datum" << QVariant(QDate(10000, 1, 1));
        QTest::newRow("date time before the year 100")
            << "Datum" << QVariant(QDateTime(QDate(50, 6, 1), QTime(12, 0)));
        QTest::newRow("invalid date") << "Datum" << QVariant(QDate());
    }

    void valuesWithoutStoredFormAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        m_table->edit();
        Field &f = m_table->fieldByName(field);
        // A valid value is set first, so the text captured next is what a refused setValue must
        // leave in place.
        f.setAsString(field == "Datum" ? "01-01-2000" : "7");
        const QString before = f.text();
        try {
            f.setValue(value);
            QFAIL("no error");
        } catch (const FieldError &e) {
            // These refusals are Conversion errors, not Range errors, because no stored form
            // exists at all.
            QCOMPARE(e.kind(), FieldError::Kind::Conversion);
        }
        QCOMPARE(f.text(), before);
        // Posting and reopening show that the value kept after the refusal is written to the
        // database and read back unchanged.
        m_table->post();
        // What was kept reaches the database unchanged.
        m_table->close();
        m_table->open();
        QCOMPARE(m_table->fieldByName(field).text(), before);
    }

    void rangeWithMinimumAndMaximum()
    {
        // Runs on an in-memory dataset, so the range checks do not depend on a database file.
        MemDataset mem;
        // Maand allows 1 to 12 with both ends included, so 12 is accepted while 0 and 13 are
        // refused. Korting has only a maximum, yet -0.5 is refused as well.
        mem.setFieldDefs({{.name = "Maand", .kind = FieldKind::SmallInt, .minValue = 1, .maxValue = 12},
                          {.name = "Korting", .kind = FieldKind::Float, .maxValue = 100}});
        mem.open();
        mem.append();
        mem.fieldByName("Maand").setAsInteger(12);
        QVERIFY_THROWS_EXCEPTION(FieldError, mem.fieldByName("Maand").setAsInteger(0));
        QVERIFY_THROWS_EXCEPTION(FieldError, mem.fieldByName("Maand").setAsInteger(13));
        mem.fieldByName("Korting").setAsFloat(99.5);
        QVERIFY_THROWS_EXCEPTION(FieldError, mem.fieldByName("Korting").setAsFloat(-0.5));
        // setAsMoney is checked against the same maximum as setAsFloat.
        QVERIFY_THROWS_EXCEPTION(FieldError, mem.fieldByName("Korting").setAsMoney(orv::Money::fromUnits(101)));
        // The refused assignments did not disturb the accepted ones, which are posted intact.
        mem.post();
        QCOMPARE(mem.fieldByName("Maand").asInteger(), 12);
        QCOMPARE(mem.fieldByName("Korting").asFloat(), 99.5);
    }

    // Both setAsString and setText cut the text. The expected lengths are 30 for Naam and 20 for
    // Plaats, which declares no width.
    void textIsCutToWidth()
    {
        m_table->edit();
        m_table->fieldByName("Naam").setAsString(QString(40, u'x'));
        m_table->fieldByName("Plaats").setText(QString(25, u'y'));   // no width declared: 20
        m_table->post();
        // The length is read back with SQL, so it measures what was written, not what the field
        // shows.
        QCOMPARE(m_db->scalar("SELECT length(Naam) FROM Debiteuren").toInt(), 30);
        QCOMPARE(m_db->scalar("SELECT length(Plaats) FROM Debiteuren").toInt(), 20);
    }

    void displayAndStoredForms()
    {
        m_table->edit();
        m_table->fieldByName("Saldo").setAsMoney(orv::Money::fromRaw(12345000));   // 1234,5
        m_table->fieldByName("Datum").setAsDateTime(orv::DateTime::fromYmd(2002, 12, 31));
        m_table->fieldByName("Actief").setAsBoolean(false);
        m_table->post();
        QCOMPARE(m_table->fieldByName("Saldo").text(), QString("1.234,50"));
        // editText drops the thousands separator so the text can be edited and typed back, but
        // keeps two decimals.
        QCOMPARE(m_table->fieldByName("Saldo").editText(), QString("1234,50"));
        QCOMPARE(m_table->fieldByName("Saldo").asMoney(), orv::Money::fromRaw(12345000));
        QCOMPARE(m_table->fieldByName("Datum").text(), QString("31-12-2002"));
        QCOMPARE(m_table->fieldByName("Actief").text(), QString("N"));
        QCOMPARE(m_table->fieldByName("Nummer").text(), QString("1"));
        // Dates are written as ISO text and a Yes/No as 0 or 1.
        QCOMPARE(m_db->scalar("SELECT Datum FROM Debiteuren").toString(), QString("2002-12-31"));
        QCOMPARE(m_db->scalar("SELECT Actief FROM Debiteuren").toInt(), 0);

        m_table->edit();
        // 0.4375 of a day is 10.5 hours, that is 10:30. With a time part, the stored text gains "
        // 10:30:00".
        m_table->fieldByName("Datum").setAsDateTime(orv::DateTime::fromYmd(2002, 12, 31) + 0.4375);   // 10:30
        m_table->post();
        QCOMPARE(m_db->scalar("SELECT Datum FROM Debiteuren").toString(), QString("2002-12-31 10:30:00"));
        QCOMPARE(m_table->fieldByName("Datum").asDateTime(), orv::DateTime::fromYmd(2002, 12, 31) + 0.4375);

        // A Yes/No that is null reads as no.
        m_db->execute("UPDATE Debiteuren SET Actief = NULL, Saldo = NULL");
        // refresh re-reads the row so the NULLs written behind the table's back are seen.
        m_table->refresh();
        QVERIFY(!m_table->fieldByName("Actief").asBoolean());
        QCOMPARE(m_table->fieldByName("Actief").text(), QString("N"));
        QVERIFY(m_table->fieldByName("Saldo").isNull());
        // A null money field reads as a default Money and shows an empty text.
        QCOMPARE(m_table->fieldByName("Saldo").asMoney(), orv::Money());
        QCOMPARE(m_table->fieldByName("Saldo").text(), QString());
        // Emptied, it holds and writes no: never a null.
        m_table->edit();
        m_table->fieldByName("Actief").setValue(QVariant());
        QVERIFY(!m_table->fieldByName("Actief").isNull());
        m_table->post();
        // In SQL, "IS 0" is true only for 0 and never for NULL, so a result of 1 proves a 0 was
        // written.
        QCOMPARE(m_db->scalar("SELECT Actief IS 0 FROM Debiteuren").toInt(), 1);
    }

    void fieldsLastOverCloseAndReopen()
    {
        // Uses its own table so it can watch a Field object taken before open, through a close and
        // reopen.
        Table t(m_db.get(), "Debiteuren", "Nummer");
        t.setFieldDefs(dbtest::debiteurFields());
        Field &saldo = t.fieldByName("Saldo");   // declared fields exist before opening
        QVERIFY(saldo.isNull());
        // The format "#0.000" shows three decimals with a comma, so 2.5 becomes "2,500".
        saldo.setDisplayFormat("#0.000");
        t.open();
        // The value changes behind the table's back while it is open. Only the reopen reads it,
        // and the close in between empties the field.
        m_db->execute("UPDATE Debiteuren SET Saldo = 2.5");
        t.close();
        QVERIFY(saldo.isNull());
        t.open();
        // The reopened table hands out the very same Field object, so references and settings kept
        // across a close stay valid.
        QCOMPARE(&t.fieldByName("Saldo"), &saldo);
        QCOMPARE(saldo.text(), QString("2,500"));
    }

    void calculatedAndLookupFields()
    {
        // An in-memory dataset serves as the lookup source, mapping a place to its province.
        MemDataset provincies;
        provincies.setFieldDefs({{.name = "Plaats", .kind = FieldKind::Text},
                                 {.name = "Provincie", .kind = FieldKind::Text}});
        provincies.open();
        for (auto [plaats, provincie] : {std::pair{"Breda", "Noord-Brabant"}, {"Utrecht", "Utrecht"}}) {
            provincies.append();
            provincies.fieldByName("Plaats").setAsString(plaats);
            provincies.fieldByName("Provincie").setAsString(provincie);
            provincies.post();
        }
        // It is positioned on Breda. The check near the end shows that lookups do not move this
        // cursor.
        provincies.first();

        Table t(m_db.get(), "Debiteuren", "Nummer");
        auto defs = dbtest::debiteurFields();
        // A calculated field has no column; the onCalcFields handler below fills it.
        defs.push_back({.name = "calcNaam", .kind = FieldKind::Text, .size = 60, .calculated = true});
        // The lookup matches this table's Plaats against Plaats in provincies and takes Provincie
        // from the matching row.
        defs.push_back({.name = "lookupProvincie", .kind = FieldKind::Text, .keyFields = "Plaats",
                        .lookupDataset = &provincies, .lookupKeyFields = "Plaats", .lookupResultField = "Provincie"});
        t.setFieldDefs(defs);
        t.onCalcFields.add([](Dataset &ds) {
            ds.fieldByName("calcNaam").setAsString(ds.fieldByName("Naam").asString() + " te "
                                                   + ds.fieldByName("Plaats").asString());
        });
        t.open();
        QCOMPARE(t.fieldByName("calcNaam").asString(), QString("Aap te Breda"));
        QCOMPARE(t.fieldByName("lookupProvincie").asString(), QString("Noord-Brabant"));
        t.edit();
        // The controls of the changed field and of the values that follow it are told.
        QStringList gewijzigd;
        // Records the name of each field whose change is signalled, in order.
        QObject::connect(&t, &Dataset::fieldChanged, &t, [&gewijzigd](Field *v) { gewijzigd << v->name(); });
        t.fieldByName("Plaats").setAsString("Utrecht");
        // The changed field is signalled first, then the calculated field, then the lookup, all
        // recomputed for the new place.
        QCOMPARE(gewijzigd, (QStringList{"Plaats", "calcNaam", "lookupProvincie"}));
        QCOMPARE(t.fieldByName("calcNaam").asString(), QString("Aap te Utrecht"));
        QCOMPARE(t.fieldByName("lookupProvincie").asString(), QString("Utrecht"));
        gewijzigd.clear();
        t.fieldByName("Naam").setAsString("Noot");
        // Naam feeds only the calculated field, so the lookup, which depends on Plaats alone, is
        // not signalled.
        QCOMPARE(gewijzigd, (QStringList{"Naam", "calcNaam"}));
        t.fieldByName("Plaats").setAsString("Tilburg");
        // A place missing from provincies leaves the lookup null.
        QVERIFY(t.fieldByName("lookupProvincie").isNull());
        t.post();
        QCOMPARE(provincies.fieldByName("Plaats").asString(), QString("Breda"));   // the lookup did not move it
        // Only the stored Plaats is written; the calculated and lookup fields have no column.
        QCOMPARE(m_db->scalar("SELECT Plaats FROM Debiteuren").toString(), QString("Tilburg"));
    }

    // The lists of field names of lookups, locates and indexes.
    void fieldNameLists_data()
    {
        // Each row gives a written list of names and the names expected from it.
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("one") << "Nummer" << QStringList{"Nummer"};
        QTest::newRow("semicolons and commas")
            << "Factuur;Regelnummer,Order" << QStringList{"Factuur", "Regelnummer", "Order"};
        // Blanks around names are dropped, square brackets and double quotes are removed, and a
        // blank inside quotes stays.
        QTest::newRow("spaces and quotes") << " [Order] ; \"Naam 2\" " << QStringList{"Order", "Naam 2"};
        // Empty and blank-only parts are skipped, so separators alone give no names.
        QTest::newRow("empty parts") << ";;Nummer,, ;" << QStringList{"Nummer"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void fieldNameLists()
    {
        QFETCH(QString, lijst);
        QFETCH(QStringList, namen);
        QCOMPARE(values::splitNames(lijst), namen);
    }
};

QTEST_GUILESS_MAIN(TestDbField)
#include "test_dbfield.moc"
