/*
 * Checks the table description in orv::schema from several sides. It checks the stored and
 * declared field counts per table, the size of the two table lists, and that field names are
 * unique and every sort, key and index field is a stored column. It also checks chosen field
 * kinds, widths, formats and ranges, one field order, and how sort strings are split. Data
 * functions fill named columns that the matching test reads with QFETCH, and two tests share
 * gevraagdVeld for their lookups. The last test runs the DDL from ddl() on a new database and
 * compares each column it reports with the description.
 */
#include <QTemporaryDir>
#include <QTest>

#include "data/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

using namespace orv::schema;

// The description itself: field counts as the tables list them, and every
// sort, key and index field being a stored column.
class TestSchema : public QObject {
    Q_OBJECT

    // The field named by the current row's "tabel" and "veld" columns.
    static const Veld *gevraagdVeld()
    {
        // QFETCH only works inside a data-driven test whose data function added "tabel" and "veld"
        // columns, so only veldeigenschappen and formaten may call this.
        QFETCH(QString, tabel);
        QFETCH(QString, veld);
        // An unknown table gives null here, and an unknown field gives null from veld(), so the
        // caller must QVERIFY the result before using it.
        const Tabel *t = orv::schema::tabel(tabel);
        return t ? t->veld(veld) : nullptr;
    }

private slots:
    void veldAantallen_data()
    {
        // The column names here must match the QFETCH names in veldAantallen exactly, or the fetch
        // fails at run time.
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<int>("opgeslagen");
        QTest::addColumn<int>("gedeclareerd");
        // Each row gives a table name, its stored field count and its declared field count; the
        // row name is the table name, so a failure names the table.
        const struct { const char *t; int o; int g; } rijen[] = {
            {"Grootboekrekeningen", 63, 63}, {"Debiteuren", 111, 112},
            {"DebiteurenFacturen", 31, 31}, {"Dagboeken", 23, 22}, {"Journaal", 32, 32},
            {"Grootboekmutatie", 14, 14}, {"Kostenplaatsen", 109, 109}, {"Kostensoorten", 2, 2},
            {"Budgetten", 16, 16}, {"Resultaatgroepen", 4, 4}, {"Subtotalen", 7, 7},
            {"Overzicht", 21, 21}, {"Logboek", 3, 3}, {"AfschrijvingGroepen", 7, 7},
            {"AfschrijvingControle", 13, 13}, {"Crediteuren", 48, 48},
            {"FactuurArtikelen", 38, 38}, {"FactuurOmzetgroepen", 6, 6}, {"Groepen", 3, 3},
            {"FactuurRoutes", 2, 2}, {"FactuurValutakode", 6, 6}, {"FactuurPrijslijst", 3, 3},
            {"FactuurPrijslijstArtikelen", 18, 18}, {"FactuurOrders", 29, 29},
            {"FactuurOrderregels", 18, 18}, {"FactuurPakbonnen", 7, 7},
            {"FactuurPakbonregels", 15, 15}, {"FactuurFacturen", 44, 45},
            {"FactuurFactuurregels", 22, 22}, {"Gebruikers", 3, 3}, {"Systeem", 1, 1},
        };
        // Each table becomes one data row, so a wrong count in one table does not hide the others.
        for (const auto &r : rijen)
            QTest::newRow(r.t) << QString::fromLatin1(r.t) << r.o << r.g;
    }
    void veldAantallen()
    {
        QFETCH(QString, tabel);
        QFETCH(int, opgeslagen);
        QFETCH(int, gedeclareerd);
        // An unknown table name gives null, and QVERIFY stops this row before the size calls
        // dereference it.
        const Tabel *t = orv::schema::tabel(tabel);
        QVERIFY(t);
        // Stored and declared counts are checked apart because the rows let them differ, for
        // example Debiteuren with 111 stored and 112 declared.
        QCOMPARE(int(t->opgeslagenVelden().size()), opgeslagen);
        QCOMPARE(int(t->gedeclareerdeVelden().size()), gedeclareerd);
    }

    void tabelAantallen()
    {
        // The expected total is written as a sum of four groups, 26 + 14 + 1 + 1 = 42
        // administration tables; the users list holds exactly one.
        QCOMPARE(int(administratieTabellen().size()), 26 + 14 + 1 + 1);
        QCOMPARE(int(gebruikersTabellen().size()), 1);
    }

    void sleutelsEnIndexenBestaan()
    {
        // The lists are visited through their addresses, which needs both functions to return
        // references; the loop then walks the real lists instead of copies.
        for (const auto *lijst : {&administratieTabellen(), &gebruikersTabellen()}) {
            for (const Tabel &t : *lijst) {
                QStringList velden;
                for (const Veld &v : t.velden) {
                    // The check ignores case, so "Naam" and "naam" in one table count as the same
                    // field and fail with "Tabel.Naam twice".
                    QVERIFY2(!velden.contains(v.naam, Qt::CaseInsensitive),
                             qPrintable(t.naam + "." + v.naam + " twice"));
                    // Names are collected in declaration order; the check above compares each new
                    // name against all earlier ones.
                    velden << v.naam;
                }
                // All fields a cursor order, the key or any index refers to are gathered in one
                // list, so a name may appear more than once; that is harmless here.
                QStringList nodig = sorteerVelden(t.sortering) + t.sleutel;
                for (const QStringList &ix : t.indexen)
                    nodig += ix;
                for (const QString &n : nodig) {
                    const Veld *v = t.veld(n);
                    // A missing field and a field that exists but is not stored both fail, with
                    // table.field as the message.
                    QVERIFY2(v && v->opgeslagen(), qPrintable(t.naam + "." + n));
                }
                // Every cursor's order is served by the key or an index.
                if (!t.sortering.isEmpty()) {
                    const QStringList s = sorteerVelden(t.sortering);
                    // List equality is exact and ordered: a key of Order, Regelnummer covers a
                    // sort on those two in that order, but not a reversed order or a prefix.
                    bool gedekt = t.sleutel == s;
                    for (const QStringList &ix : t.indexen)
                        gedekt = gedekt || ix == s;
                    // On failure only the table name is shown, since the sort list itself is in
                    // the description.
                    QVERIFY2(gedekt, qPrintable(t.naam));
                }
            }
        }
    }

    void veldeigenschappen_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("veld");
        // Soort is stored as int in the data so that QCOMPARE can compare it without extra
        // metatype support for the enum.
        QTest::addColumn<int>("soort");
        QTest::addColumn<int>("breedte");
        QTest::addColumn<QString>("formaat");
        QTest::addColumn<QString>("waarden");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        // The defaults of -1 for minimum and maximum mean "no range expected"; the test reads a
        // negative minimum that way.
        auto rij = [](const char *naam, const char *t, const char *v, Soort s, int b,
                      const char *f, const char *w, double mi = -1, double ma = -1) {
            QTest::newRow(naam) << QString::fromLatin1(t) << QString::fromLatin1(v) << int(s)
                                << b << QString::fromLatin1(f) << QString::fromLatin1(w) << mi
                                << ma;
        };
        // An empty string for formaat or waarden means the field must have none, and the test
        // compares it as an empty string.
        rij("bedrag", "Grootboekrekeningen", "Credit14", Soort::Drijvend, 0, "##,###,##0.00", "");
        rij("janee met waarden", "Debiteuren", "Vervallen", Soort::JaNee, 0, "", "J;N");
        rij("specificatie zonder", "Debiteuren", "Specificatie", Soort::JaNee, 0, "", "");
        rij("dagboek zonder", "Dagboeken", "InGebruik", Soort::JaNee, 0, "", "");
        rij("artikel zonder", "FactuurArtikelen", "Korting", Soort::JaNee, 0, "", "");
        // Several JaNee rows expect no value list, against the "J;N" rows above and below, so the
        // description must set weergaveWaarden per field and not per kind.
        rij("controle zonder", "FactuurControlebestand", "OrderNaarFactuur", Soort::JaNee, 0, "", "");
        rij("regel factuurkorting", "FactuurFactuurregels", "Factuurkorting", Soort::JaNee, 0, "", "J;N");
        rij("datum", "FactuurFacturen", "Datum", Soort::Datum, 0, "dd/mm/yyyy", "");
        rij("tekst", "Debiteuren", "IBAN", Soort::Tekst, 34, "", "");
        rij("orderregel omschrijving", "FactuurOrderregels", "Omschrijving", Soort::Tekst, 100, "", "");
        rij("memo", "Controlebestand", "EmailTekstFactuur", Soort::Memo, 0, "", "");
        // Rows with a range give both bounds; here 1 to 99999999.
        rij("factuurnummer", "FactuurFacturen", "Factuur", Soort::Geheel, 0, "", "", 1, 99999999);
        rij("order route", "FactuurOrders", "Route", Soort::KleinGeheel, 0, "", "", 0, 255);
        rij("factuur groep", "FactuurFacturen", "Groep", Soort::KleinGeheel, 0, "", "", 0, 255);
        rij("factuur valuta", "FactuurFacturen", "Valutakode", Soort::KleinGeheel, 0, "", "", 0, 254);
        rij("valutakode", "FactuurValutakode", "Valutakode", Soort::KleinGeheel, 0, "", "", 0, 255);
        rij("korting klasse", "FactuurControlebestand", "Korting20", Soort::Drijvend, 0, "#0.00", "", 0, 99.99);
        rij("gewicht", "FactuurArtikelen", "GewichtNetto", Soort::Drijvend, 0, "##,###,##0.000", "");
        rij("bankrekening", "Debiteuren", "Bankrekening", Soort::Drijvend, 0, "#########0", "");
        rij("koers", "Dagboeken", "VreemdeValutaKoers", Soort::Drijvend, 0, "#,##0.0000", "");
        rij("factuurkorting btw", "FactuurControlebestand", "FactuurkortingBTWKode", Soort::KleinGeheel, 0, "", "", 0, 5);
        // A width of 128 is required for this Tekst field; Tekst rows are the only ones with a
        // non-zero width.
        rij("wachtwoord hash", "Gebruikers", "Wachtwoord", Soort::Tekst, 128, "", "");
    }
    void veldeigenschappen()
    {
        QFETCH(int, soort);
        QFETCH(int, breedte);
        QFETCH(QString, formaat);
        QFETCH(QString, waarden);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        const Veld *v = gevraagdVeld();
        QVERIFY(v);
        // The kind is compared as int, matching the column type chosen in veldeigenschappen_data.
        QCOMPARE(int(v->soort), soort);
        QCOMPARE(v->breedte, breedte);
        QCOMPARE(v->weergaveFormaat, formaat);
        QCOMPARE(v->weergaveWaarden, waarden);
        // A minimum of zero or more selects the range check. value_or(-1) makes a missing bound
        // fail unless -1 was expected, and -1 is never given in a ranged row.
        if (minimum >= 0) {
            QCOMPARE(v->minimum.value_or(-1), minimum);
            QCOMPARE(v->maximum.value_or(-1), maximum);
        } else {
            // Rows without bounds require that the field has no range at all.
            QVERIFY(!v->heeftBereik());
        }
    }

    // Display and edit format together: an edit format only where the
    // field's kind or its table gives one.
    void formaten_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("weergave");
        QTest::addColumn<QString>("bewerk");
        QTest::addColumn<bool>("berekend");
        auto rij = [](const char *naam, const char *t, const char *v, const char *w, const char *b,
                      bool c = false) {
            QTest::newRow(naam) << QString::fromLatin1(t) << QString::fromLatin1(v)
                                << QString::fromLatin1(w) << QString::fromLatin1(b) << c;
        };
        // The edit format drops the group separators of the display format: "##,###,##0.00"
        // becomes "#######0.00" with the same decimals.
        rij("bedrag", "Debiteuren", "Kredietlimiet", "##,###,##0.00", "#######0.00");
        rij("gewicht", "FactuurFactuurregels", "GewichtBruto", "##,###,##0.000", "#######0.000");
        rij("koers dagboek", "Dagboeken", "VreemdeValutaKoers", "#,##0.0000", "###0.0000");
        // From here on the edit format is empty, so only the first three rows expect one.
        rij("koers valuta", "FactuurValutakode", "Koers", "##,##0.00000", "");
        rij("order netto", "FactuurOrders", "GewichtNetto", "##,###,##0.0000", "");
        rij("pakbon bruto", "FactuurPakbonnen", "GewichtBruto", "##,###,##0.00", "");
        rij("pakbon netto", "FactuurPakbonnen", "GewichtNetto", "##,###,##0.00", "");
        rij("pakbonregel bruto", "FactuurPakbonregels", "GewichtBruto", "##,###,##0.00", "");
        rij("pakbonregel netto", "FactuurPakbonregels", "GewichtNetto", "##,###,##0.00", "");
        // Both formats may be empty for a Drijvend field.
        rij("g-basis", "FactuurFacturen", "GBasisbedrag", "", "");
        // The only row with the last column set; the other rows take the default false for
        // berekend.
        rij("g-resultaat", "FactuurFacturen", "calcGResultaat", "", "", true);
        rij("journaal rekening", "Journaal", "Rekeningnummer", "", "");
    }
    void formaten()
    {
        QFETCH(QString, weergave);
        QFETCH(QString, bewerk);
        QFETCH(bool, berekend);
        const Veld *v = gevraagdVeld();
        QVERIFY(v);
        // Every row in formaten_data is a Drijvend field, so the kind is fixed here and not a data
        // column.
        QCOMPARE(int(v->soort), int(Soort::Drijvend));
        QCOMPARE(v->weergaveFormaat, weergave);
        QCOMPARE(v->bewerkFormaat, bewerk);
        QCOMPARE(v->berekend, berekend);
    }

    void paarVolgorde()
    {
        // The result is dereferenced without a null check, so Controlebestand must exist in the
        // description.
        const Tabel *t = orv::schema::tabel("Controlebestand");
        QStringList namen;
        for (const Veld &v : t->velden)
            namen << v.naam;
        // The first four fields from Begindatum01 must alternate Begindatum and Einddatum by
        // number.
        const int i = namen.indexOf("Begindatum01");
        QCOMPARE(namen.mid(i, 4), QStringList({"Begindatum01", "Einddatum01", "Begindatum02", "Einddatum02"}));
        // The field after Einddatum14 must be Begindatum61, not Begindatum15.
        QCOMPARE(namen.at(namen.indexOf("Einddatum14") + 1), QString("Begindatum61"));
    }

    void sorteerVeldenSplitsen()
    {
        // Square brackets around a name are removed and the comma splits the names:
        // "[Order],Regelnummer" gives Order and Regelnummer.
        QCOMPARE(sorteerVelden("[Order],Regelnummer"), QStringList({"Order", "Regelnummer"}));
        // An empty sort string gives an empty list, not a list with one empty name.
        QCOMPARE(sorteerVelden(""), QStringList());
    }

    // The generated DDL runs on a connection of the dataset layer, gives each
    // column its kind, keeps Yes/No columns from being empty and refuses a
    // duplicate key.
    void ddlOpSqlite()
    {
        using orv::db::DatabaseError;
        // Each run gets its own directory, which QTemporaryDir removes when the test ends.
        QTemporaryDir dir;
        orv::db::Database db;
        db.create(dir.filePath("a.mdb"));
        // The whole DDL runs in one transaction. A failing statement is reported with its own text
        // and the database message, so the bad table shows at once.
        db.startTransaction();
        for (const QString &s : ddl(administratieTabellen())) {
            try {
                db.execute(s);
            } catch (const DatabaseError &e) {
                QFAIL(qPrintable(s + ": " + e.message()));
            }
        }
        // The commit comes before the column checks, so those read the finished tables.
        db.commit();
        // The collation clause is cut from kolomType before comparing, because the column type the
        // connection reports does not contain it.
        const QString collatie = QStringLiteral(" COLLATE ") + QLatin1String(TekstCollatie);
        for (const Tabel &t : administratieTabellen()) {
            const QList<orv::db::ColumnInfo> kolommen = db.columns(t.naam);
            for (const orv::db::ColumnInfo &k : kolommen) {
                // A column without a field in the description fails with its table.column name.
                const Veld *v = t.veld(k.name);
                QVERIFY2(v, qPrintable(t.naam + "." + k.name));
                QVERIFY(v->opgeslagen());
                QCOMPARE(k.type, kolomType(*v).remove(collatie));
                // NOT NULL must hold exactly for JaNee columns and key columns, and for no other
                // column.
                QCOMPARE(k.notNull, v->soort == Soort::JaNee || t.sleutel.contains(v->naam));
            }
            // The column count must equal the stored fields, so no computed field may become a
            // column.
            QCOMPARE(kolommen.size(), int(t.opgeslagenVelden().size()));
        }
        // After this insert a second Order 7 must be refused as a duplicate key.
        db.execute(R"(INSERT INTO "FactuurOrders" ("Order", "Debiteurennummer") VALUES (7, 1))");
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db.execute(R"(INSERT INTO "FactuurOrders" ("Order", "Debiteurennummer") VALUES (7, 2))"));
        // A column that is not given stays NULL, here KodeVerwerking.
        QCOMPARE(db.scalar(R"(SELECT "KodeVerwerking" IS NULL FROM "FactuurOrders")").toInt(), 1);
        db.execute(R"(INSERT INTO "FactuurArtikelen" ("Artikelnummer") VALUES ('abc'))");
        // A JaNee column that is not given gets 0, not NULL.
        QCOMPARE(db.scalar(R"(SELECT "Korting" IS 0 FROM "FactuurArtikelen")").toInt(), 1);
        // 'ABC' is refused after 'abc', so the key comparison ignores case through the text
        // collation.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db.execute(R"(INSERT INTO "FactuurArtikelen" ("Artikelnummer") VALUES ('ABC'))"));
        // An explicit NULL into a JaNee column is refused despite its default.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db.execute(R"(INSERT INTO "FactuurArtikelen" ("Artikelnummer", "Korting") VALUES ('x', NULL))"));
        // An invoice without its key Factuur is refused because key columns are NOT NULL.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db.execute(R"(INSERT INTO "FactuurFacturen" ("Debiteurennummer") VALUES (1))"));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
