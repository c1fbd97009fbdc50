// The data side of the report generator on a real administration: the
// dictionary read (aliases, flags, joins, what it leaves out) and the
// fallback to every table and field; the SQL the query builder makes, as a
// table of cases, and what it returns; the SQL editor's refusals with the
// administration unchanged; credentials that no query gives.

#include <QTemporaryDir>
#include <QtTest>

#include "GeneratorAdministratie.h"
#include "admin/Gegevenswoordenboek.h"
#include "admin/GeneratorRapport.h"
#include "admin/GeneratorVerbinding.h"
#include "admin/QueryBouwer.h"
#include "admin/RapportPipeline.h"
#include "admin/RapportQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"

using namespace orv;

// Makes RapportQuery usable in QTest data columns.
Q_DECLARE_METATYPE(orv::RapportQuery)

namespace {

// The order of tabellen decides which table comes first in FROM, as the first two bouw cases show.
RapportQuery query(QStringList tabellen, std::vector<RapportVeldKeuze> velden, std::vector<RapportCriterium> criteria = {},
                   std::vector<RapportSortering> sortering = {})
{
    RapportQuery q;
    q.tabellen = std::move(tabellen);
    q.velden = std::move(velden);
    q.criteria = std::move(criteria);
    q.sortering = std::move(sortering);
    return q;
}

// The fifth member is always false here; verplicht marks a criterion that must have a value.
RapportCriterium criterium(const QString &tabel, const QString &veld, const QString &bewerking, const QString &waarde,
                           bool verplicht = false)
{
    return RapportCriterium{tabel, veld, bewerking, waarde, false, verplicht};
}

// The rows of a result, each as its values joined with '|'.
QStringList rijen(db::Database &db, const GebouwdeQuery &g)
{
    // The pipeline reads through the shared connection.
    RapportPipeline p(db);
    // An empty string means the query opened; otherwise the error is returned as the only row, so
    // the comparison shows it.
    const QString fout = p.open(g);
    if (!fout.isEmpty())
        return {fout};
    QStringList uit;
    report::Pipeline &pl = p.pipeline();
    // Each row's values are read by name, in the order of pl.fields().
    for (pl.first(); !pl.eof(); pl.next()) {
        QStringList waarden;
        for (const QString &veld : pl.fields())
            waarden << pl.value(veld).toString();
        uit << waarden.join(u'|');
    }
    return uit;
}

const QString Deb = QStringLiteral("Debiteuren");
const QString Fac = QStringLiteral("FactuurFacturen");
// The space and the double quotes test identifier quoting: the builder doubles the quotes, giving
// "Rare ""tabel""".
const QString Raar = QStringLiteral("Rare \"tabel\"");

} // namespace

class TestQueryBouwer : public QObject {
    Q_OBJECT

private slots:
    // Two administrations are created, one with a dictionary (true) and a bare one without
    // (false). One connection and one dictionary read serve every test.
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_pad = m_map.filePath(QStringLiteral("generator.mdb"));
        test::maakGeneratorAdministratie(m_pad, true);
        m_kaal = m_map.filePath(QStringLiteral("kaal.mdb"));
        test::maakGeneratorAdministratie(m_kaal, false);
        m_db = GeneratorVerbinding::open(m_pad);
        m_woordenboek = Gegevenswoordenboek::lees(*m_db);
    }

    void woordenboek()
    {
        const Gegevenswoordenboek &w = m_woordenboek;
        // The tables and fields come from the dictionary, not from the schema.
        QVERIFY(w.uitWoordenboek());
        QStringList tabellen;
        // Each table appears as "name=alias", for example "Debiteuren=Klanten".
        for (const auto &t : w.tabellen())
            tabellen << t.naam + QLatin1Char('=') + t.alias;
        QCOMPARE(tabellen, (QStringList{QStringLiteral("Controlebestand=Instellingen"), QStringLiteral("Debiteuren=Klanten"),
                                        QStringLiteral("FactuurFacturen=Facturen"), Raar + QStringLiteral("=Raar")}));
        QStringList velden;
        for (const auto &v : w.velden(Deb))
            velden << v.naam + QLatin1Char('=') + v.alias;
        QCOMPARE(velden, (QStringList{QStringLiteral("Adres=Adres"), QStringLiteral("Naam=Klantnaam"),
                                      QStringLiteral("Nummer=Klantnummer"), QStringLiteral("Plaats=Woonplaats")}));
        // The lookup "plaats" finds field Plaats, so field lookup ignores case.
        const WoordenboekVeld *plaats = w.veld(Deb, QStringLiteral("plaats"));
        QVERIFY(plaats && plaats->selecteerbaar && plaats->zoekbaar && plaats->autoZoeken && !plaats->verplicht);
        const WoordenboekVeld *adres = w.veld(Deb, QStringLiteral("Adres"));
        // Adres is in the dictionary but may not be shown, searched or sorted on; bouw refuses it
        // for both uses.
        QVERIFY(adres && !adres->selecteerbaar && !adres->zoekbaar && !adres->sorteerbaar);
        // The field a-b of the odd table is required; the "verplicht criterium leeg" case depends
        // on this.
        QVERIFY(w.veld(Raar, QStringLiteral("a-b"))->verplicht);
        // Credentials are never offered, nor a join over them.
        QCOMPARE(int(w.velden(QStringLiteral("Controlebestand")).size()), 1);
        QVERIFY(!w.veld(QStringLiteral("Controlebestand"), QStringLiteral("SMTPPassword")));
        QVERIFY(!w.veld(QStringLiteral("Controlebestand"), QStringLiteral("SMTPUsername")));
        // The only join links Debiteuren to FactuurFacturen over Debiteurennummer.
        QCOMPARE(int(w.koppelingen().size()), 1);
        QCOMPARE(w.koppelingen()[0].velden2, QStringList{QStringLiteral("Debiteurennummer")});
    }

    void zonderWoordenboek()
    {
        // The bare administration is opened read-only, through its own connection.
        db::Database kaal;
        kaal.openReadOnly(m_kaal);
        const Gegevenswoordenboek w = Gegevenswoordenboek::lees(kaal);
        QVERIFY(!w.uitWoordenboek());
        // Without a dictionary every table is offered, Journaal too, which the dictionary version
        // refuses.
        QVERIFY(w.tabel(QStringLiteral("Journaal")));
        QVERIFY(w.tabel(Raar));
        const WoordenboekVeld *naam = w.veld(Deb, QStringLiteral("Naam"));
        // The fallback uses the field name as alias and switches every flag on.
        QVERIFY(naam && naam->alias == u"Naam" && naam->selecteerbaar && naam->zoekbaar && naam->sorteerbaar);
        // Only credentials are left out: SMTPPort in the same table is still offered.
        QVERIFY(w.veld(QStringLiteral("Controlebestand"), QStringLiteral("SMTPPort")));
        // Every field of every table is checked, so no credential field slips through the
        // fallback.
        for (const auto &t : w.tabellen())
            for (const auto &v : w.velden(t.naam))
                QVERIFY2(!report::isCredential(v.naam), qPrintable(t.naam + u'.' + v.naam));
        // Without a dictionary there are no joins, so queries over several tables cannot be built.
        QVERIFY(w.koppelingen().empty());
    }

    void bouw_data()
    {
        QTest::addColumn<RapportQuery>("q");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantHash>("parameters");
        QTest::addColumn<QString>("fout");
        QTest::addColumn<QStringList>("rijen");

        // Rows are sorted on Naam ascending, then Factuur descending, so 102 comes before 101. The
        // second Klantnummer column gets the alias "Facturen.Klantnummer", with its table's alias
        // in front.
        QTest::newRow("join, criterium, sortering")
            << query({Deb, Fac}, {{Deb, QStringLiteral("Naam")}, {Deb, QStringLiteral("Nummer")}, {Fac, QStringLiteral("Factuur")},
                                  {Fac, QStringLiteral("Debiteurennummer")}},
                     {criterium(Deb, QStringLiteral("Plaats"), QStringLiteral("="), QStringLiteral("utrecht"))},
                     {{Deb, QStringLiteral("Naam"), false}, {Fac, QStringLiteral("Factuur"), true}})
            << QStringLiteral("SELECT \"Debiteuren\".\"Naam\" AS \"Klantnaam\", \"Debiteuren\".\"Nummer\" AS \"Klantnummer\", "
                              "\"FactuurFacturen\".\"Factuur\" AS \"Factuurnummer\", "
                              "\"FactuurFacturen\".\"Debiteurennummer\" AS \"Facturen.Klantnummer\"\n"
                              "FROM \"Debiteuren\"\n"
                              "INNER JOIN \"FactuurFacturen\" ON \"Debiteuren\".\"Nummer\" = \"FactuurFacturen\".\"Debiteurennummer\"\n"
                              "WHERE \"Debiteuren\".\"Plaats\" = :P1\n"
                              "ORDER BY \"Debiteuren\".\"Naam\", \"FactuurFacturen\".\"Factuur\" DESC")
            << QVariantHash{{QStringLiteral("P1"), QStringLiteral("utrecht")}} << QString()
            << QStringList{QStringLiteral("Bakkerij Jansen|1|102|1"), QStringLiteral("Bakkerij Jansen|1|101|1"),
                           QStringLiteral("Zuivel BV|3|104|3")};
        // With FactuurFacturen first, it becomes the FROM table; the join condition keeps the same
        // text, and "80" is bound as P1.
        QTest::newRow("join de andere kant op, groter dan")
            << query({Fac, Deb}, {{Fac, QStringLiteral("Factuur")}, {Deb, QStringLiteral("Naam")}},
                     {criterium(Fac, QStringLiteral("ValutaFactuurbedrag"), QStringLiteral(">"), QStringLiteral("80"))},
                     {{Fac, QStringLiteral("Factuur"), false}})
            << QStringLiteral("SELECT \"FactuurFacturen\".\"Factuur\" AS \"Factuurnummer\", \"Debiteuren\".\"Naam\" AS \"Klantnaam\"\n"
                              "FROM \"FactuurFacturen\"\n"
                              "INNER JOIN \"Debiteuren\" ON \"Debiteuren\".\"Nummer\" = \"FactuurFacturen\".\"Debiteurennummer\"\n"
                              "WHERE \"FactuurFacturen\".\"ValutaFactuurbedrag\" > :P1\n"
                              "ORDER BY \"FactuurFacturen\".\"Factuur\"")
            << QVariantHash{{QStringLiteral("P1"), QStringLiteral("80")}} << QString()
            << QStringList{QStringLiteral("101|Bakkerij Jansen"), QStringLiteral("102|Bakkerij Jansen")};
        // The apostrophe reaches only the parameter, never the SQL text; bouw checks that no
        // parameter value appears in the SQL.
        QTest::newRow("waarde met aanhalingsteken gebonden")
            << query({Deb}, {{Deb, QStringLiteral("Nummer")}}, {criterium(Deb, QStringLiteral("Naam"), QStringLiteral("="), QStringLiteral("café o'brien"))})
            << QStringLiteral("SELECT \"Debiteuren\".\"Nummer\" AS \"Klantnummer\"\nFROM \"Debiteuren\"\nWHERE \"Debiteuren\".\"Naam\" = :P1")
            << QVariantHash{{QStringLiteral("P1"), QStringLiteral("café o'brien")}} << QString() << QStringList{QStringLiteral("2")};
        // "Bevat" lowercases the value and wraps it in %, so "O'B" becomes "%o'b%" and is compared
        // with orv_fold of the column. The empty "Begint met" criterion adds nothing to WHERE.
        QTest::newRow("bevat, % als getypt")
            << query({Deb}, {{Deb, QStringLiteral("Nummer")}}, {criterium(Deb, QStringLiteral("Naam"), QStringLiteral("Bevat"), QStringLiteral("O'B")),
                                                                 criterium(Deb, QStringLiteral("Plaats"), QStringLiteral("Begint met"), QString())})
            << QStringLiteral("SELECT \"Debiteuren\".\"Nummer\" AS \"Klantnummer\"\nFROM \"Debiteuren\"\n"
                              "WHERE orv_fold(\"Debiteuren\".\"Naam\") LIKE :P1 ESCAPE '\\'")
            << QVariantHash{{QStringLiteral("P1"), QStringLiteral("%o'b%")}} << QString() << QStringList{QStringLiteral("2")};
        // Quotes inside the names are doubled; the aliases Veld and AB come from the dictionary.
        QTest::newRow("vreemde namen")
            << query({Raar}, {{Raar, QStringLiteral("Veld \"x\"")}, {Raar, QStringLiteral("a-b")}},
                     {criterium(Raar, QStringLiteral("a-b"), QStringLiteral(">="), QStringLiteral("2"), true)})
            << QStringLiteral("SELECT \"Rare \"\"tabel\"\"\".\"Veld \"\"x\"\"\" AS \"Veld\", \"Rare \"\"tabel\"\"\".\"a-b\" AS \"AB\"\n"
                              "FROM \"Rare \"\"tabel\"\"\"\nWHERE \"Rare \"\"tabel\"\"\".\"a-b\" >= :P1")
            << QVariantHash{{QStringLiteral("P1"), QStringLiteral("2")}} << QString() << QStringList{QStringLiteral("twee|2")};
        // A value of only a space counts as empty for a required criterion, and the message names
        // the field by its aliases.
        QTest::newRow("verplicht criterium leeg")
            << query({Raar}, {{Raar, QStringLiteral("a-b")}}, {criterium(Raar, QStringLiteral("a-b"), QStringLiteral("="), QStringLiteral(" "), true)})
            << QString() << QVariantHash() << QStringLiteral("Vul een waarde in voor Raar.AB") << QStringList();
        // No dictionary join links Debiteuren with the odd table.
        QTest::newRow("niet te koppelen")
            << query({Deb, Raar}, {{Deb, QStringLiteral("Naam")}}) << QString() << QVariantHash()
            << QStringLiteral("Tabel Raar kan niet aan de andere tabellen worden gekoppeld") << QStringList();
        QTest::newRow("veld niet selecteerbaar")
            << query({Deb}, {{Deb, QStringLiteral("Adres")}}) << QString() << QVariantHash()
            << QStringLiteral("Veld Debiteuren.Adres kan niet worden getoond") << QStringList();
        // The password field gets the same refusal as a field that may not be shown.
        QTest::newRow("wachtwoord bestaat niet")
            << query({QStringLiteral("Controlebestand")}, {{QStringLiteral("Controlebestand"), QStringLiteral("SMTPPassword")}})
            << QString() << QVariantHash() << QStringLiteral("Veld Controlebestand.SMTPPassword kan niet worden getoond") << QStringList();
        QTest::newRow("niet sorteerbaar")
            << query({Deb}, {{Deb, QStringLiteral("Naam")}}, {}, {{Deb, QStringLiteral("Adres"), false}}) << QString() << QVariantHash()
            << QStringLiteral("Op veld Debiteuren.Adres kan niet worden gesorteerd") << QStringList();
        // A query with no field at all is refused before any SQL is made.
        QTest::newRow("geen veld") << query({Deb}, {}) << QString() << QVariantHash()
                                   << QStringLiteral("Kies ten minste één veld") << QStringList();
        // A table left out of the dictionary is refused even though it exists in the database.
        QTest::newRow("tabel buiten het woordenboek")
            << query({QStringLiteral("Journaal")}, {}) << QString() << QVariantHash()
            << QStringLiteral("Tabel Journaal is niet beschikbaar") << QStringList();
    }

    void bouw()
    {
        QFETCH(RapportQuery, q);
        QFETCH(QString, sql);
        QFETCH(QVariantHash, parameters);
        QFETCH(QString, fout);
        QFETCH(QStringList, rijen);
        const GebouwdeQuery g = QueryBouwer::bouw(m_woordenboek, q);
        QCOMPARE(g.fout, fout);
        QCOMPARE(g.sql, sql);
        QCOMPARE(g.parameters, parameters);
        // Only a query that was built is run.
        if (!g.ok())
            return;
        // No bound value may occur literally in the SQL text.
        for (const QVariant &waarde : parameters)
            QVERIFY(!g.sql.contains(waarde.toString()));
        // The :: prefix reaches the helper function instead of the local rijen fetched above.
        QCOMPARE(::rijen(*m_db, g), rijen);
    }

    void sqlEditor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reden");
        // An empty reason leaves only the message's common opening to be checked, since
        // contains(QString()) always holds.
        QTest::newRow("update") << QStringLiteral("UPDATE Debiteuren SET Naam = 'x'") << QString();
        QTest::newRow("delete") << QStringLiteral("delete from Debiteuren") << QString();
        QTest::newRow("drop") << QStringLiteral("DROP TABLE Debiteuren") << QString();
        QTest::newRow("insert") << QStringLiteral("INSERT INTO Debiteuren (Nummer) VALUES (9)") << QString();
        QTest::newRow("twee opdrachten") << QStringLiteral("SELECT Naam FROM Debiteuren; DELETE FROM Debiteuren")
                                         << QStringLiteral("meer dan één opdracht");
        QTest::newRow("twee selects") << QStringLiteral("SELECT 1; SELECT 2") << QStringLiteral("meer dan één opdracht");
        QTest::newRow("attach") << QStringLiteral("ATTACH DATABASE 'x.db' AS x") << QString();
        // The statement starts with WITH yet deletes, and the refusal names that.
        QTest::newRow("with delete") << QStringLiteral("WITH d AS (SELECT 1) DELETE FROM Debiteuren")
                                     << QStringLiteral("de opdracht wijzigt gegevens");
        QTest::newRow("pragma") << QStringLiteral("PRAGMA journal_mode = DELETE") << QString();
    }

    void sqlEditor()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reden);
        // Hashing the file before and after shows that nothing was written to it.
        const QByteArray voor = test::bestandsHash(m_pad);
        RapportQuery q;
        q.sql = sql;
        const GebouwdeQuery g = QueryBouwer::voorUitvoering(m_woordenboek, q, *m_db);
        QVERIFY(!g.ok());
        QVERIFY(g.fout.startsWith(QStringLiteral("Alleen één SELECT-opdracht die gegevens leest kan worden uitgevoerd")));
        QVERIFY2(g.fout.contains(reden), qPrintable(g.fout));
        // The connection itself refuses the statement too.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, m_db->execute(sql));
        QCOMPARE(test::bestandsHash(m_pad), voor);
        // All three debtors are still there.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Debiteuren")).toInt(), 3);
    }

    void sqlEditorLeest()
    {
        RapportQuery q;
        // A lowercase WITH, surrounding spaces and one trailing semicolon are all accepted.
        q.sql = QStringLiteral("  with t as (select Naam from Debiteuren where Plaats = 'Utrecht') select Naam from t order by Naam;  ");
        const GebouwdeQuery g = QueryBouwer::voorUitvoering(m_woordenboek, q, *m_db);
        QVERIFY2(g.ok(), qPrintable(g.fout));
        // Only the two debtors in Utrecht, sorted by name.
        QCOMPARE(rijen(*m_db, g), (QStringList{QStringLiteral("Bakkerij Jansen"), QStringLiteral("Zuivel BV")}));
    }

    // Only the ordinary functions: the others are refused by name, by the
    // SQL editor and by the connection itself.
    void functieGeweigerd_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("functie");
        // Each row is named after its own SQL text.
        const auto rij = [](const char *sql, const char *functie) {
            QTest::newRow(sql) << QString::fromUtf8(sql) << QString::fromUtf8(functie);
        };
        rij("SELECT hex(fts3_tokenizer('simple'))", "fts3_tokenizer");
        rij("SELECT fts3_tokenizer('simple', x'0000000000000000')", "fts3_tokenizer");
        // The name in capitals and inside WHERE is still found and reported in lowercase.
        rij("SELECT Naam FROM Debiteuren WHERE FTS3_TOKENIZER('porter') IS NOT NULL", "fts3_tokenizer");
        rij("SELECT load_extension('/tmp/x.so')", "load_extension");
        rij("SELECT sqlite_version()", "sqlite_version");
        rij("SELECT sqlite_source_id()", "sqlite_source_id");
        rij("SELECT sqlite_compileoption_get(0)", "sqlite_compileoption_get");
        rij("SELECT sqlite_compileoption_used('ENABLE_FTS3')", "sqlite_compileoption_used");
        rij("SELECT changes(), 1", "changes");
        rij("SELECT total_changes()", "total_changes");
        rij("SELECT last_insert_rowid()", "last_insert_rowid");
        // A function call inside a CTE is refused too.
        rij("WITH t AS (SELECT json_extract('{\"a\":1}', '$.a') AS a) SELECT a FROM t", "json_extract");
        rij("SELECT * FROM pragma_database_list", "pragma_database_list");
        rij("SELECT * FROM pragma_compile_options", "pragma_compile_options");
        rij("SELECT name FROM pragma_function_list()", "pragma_function_list");
        rij("SELECT * FROM dbstat", "dbstat");
        rij("SELECT sql FROM sqlite_stmt", "sqlite_stmt");
    }

    void functieGeweigerd()
    {
        QFETCH(QString, sql);
        QFETCH(QString, functie);
        // The builder refuses the statement and names the function.
        const GebouwdeQuery g = getypt(sql);
        QCOMPARE(g.fout, QStringLiteral("De functie %1 mag in een query niet worden gebruikt; deze opdracht wordt niet "
                                        "uitgevoerd").arg(functie));
        // The connection refuses the statement as well.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, m_db->scalar(sql));
        RapportPipeline p(*m_db);
        // Even raw SQL handed straight to the pipeline, with the builder bypassed, does not run.
        QVERIFY(p.open(GebouwdeQuery{sql, {}, {}, {}}).startsWith(QStringLiteral("De query kan niet worden uitgevoerd")));
    }

    void functiesToegestaan()
    {
        // Covers string, aggregate, date, printf, conditional and window functions along with
        // orv_fold.
        const GebouwdeQuery g = getypt(QStringLiteral(
            "SELECT upper(substr(Naam, 1, 3)) || lower('X') AS a, round(sum(ValutaFactuurbedrag) / 3.0, 2) AS b, "
            "count(*) AS c, group_concat(Factuur, '/') AS d, strftime('%d-%m-%Y', '2024-03-01', '+1 month') AS e, "
            "printf('%05.1f', abs(-2.25)) AS f, coalesce(NULL, iif(Naam LIKE 'bak%', 'ja', 'nee')) AS g, "
            "max(length(trim('  ab  ')), instr('abc', 'c')) AS h, orv_fold('ÉÉN') AS i, "
            "row_number() OVER (ORDER BY Naam) AS j, date('2024-01-31', '+1 day') AS k "
            "FROM Debiteuren JOIN FactuurFacturen ON Debiteurennummer = Nummer GROUP BY Naam ORDER BY Naam"));
        QVERIFY2(g.ok(), qPrintable(g.fout));
        // strftime of 2024-03-01 plus one month gives 01-04-2024; max(length('ab'),
        // instr('abc','c')) gives 3; printf pads 2.25 to width 5 as 002.3; orv_fold turns ÉÉN into
        // één.
        QCOMPARE(rijen(*m_db, g), (QStringList{QStringLiteral("BAKx|116.67|2|101/102|01-04-2024|002.3|ja|3|één|1|2024-02-01"),
                                              QStringLiteral("CAFx|25|1|103|01-04-2024|002.3|nee|3|één|2|2024-02-01"),
                                              QStringLiteral("ZUIx|3.33|1|104|01-04-2024|002.3|nee|3|één|3|2024-02-01")}));
    }

    // What a query reads is bounded, and the message says the bounds; the
    // connection keeps its own bound on values.
    void begrensd_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reden");
        // An endless recursion stops at the row cap.
        QTest::newRow("eindeloze rijen")
            << QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT x FROM r")
            << QStringLiteral("het resultaat heeft meer dan 100.000 rijen");
        // 1000 × 1000 × 3 debtors gives 3,000,000 rows, far over 100,000.
        QTest::newRow("join zonder voorwaarde")
            << QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r LIMIT 1000) "
                              "SELECT a.x, b.x, Naam FROM r a, r b, Debiteuren")
            << QStringLiteral("het resultaat heeft meer dan 100.000 rijen");
        // One blob of 900,000,000 bytes is over the 10 MB bound on a single value.
        QTest::newRow("grote blob") << QStringLiteral("SELECT randomblob(900000000) AS b")
                                    << QStringLiteral("een tekst of waarde is groter dan de database toestaat");
        // Each printf gives one million x's, well under 10 MB, but 3 × 4 = 12 of them joined make
        // about 12 MB in one value.
        QTest::newRow("grote tekst")
            << QStringLiteral("SELECT group_concat(printf('%.*c', 1000000, 'x')) FROM (SELECT 1 UNION ALL SELECT 2 "
                              "UNION ALL SELECT 3) a, (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) b")
            << QStringLiteral("een tekst of waarde is groter dan de database toestaat");
    }

    void begrensd()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reden);
        const GebouwdeQuery g = getypt(sql);
        // The builder accepts these statements; the bounds only apply while the query runs.
        QVERIFY2(g.ok(), qPrintable(g.fout));
        RapportPipeline p(*m_db);
        const QString fout = p.open(g);
        QVERIFY2(fout.startsWith(QStringLiteral("De query is gestopt: ") + reden), qPrintable(fout));
        QVERIFY2(fout.endsWith(QStringLiteral("Een rapport leest ten hoogste 100.000 rijen of 256 MB aan gegevens, en geen "
                                              "waarde groter dan 10 MB; beperk de query, bijvoorbeeld met WHERE of LIMIT")),
                 qPrintable(fout));
        // A stopped query is no longer active.
        QVERIFY(!p.query().isActive());
        // The bound on values was the run's; the connection has its own again.
        const int eigen = m_db->setMaxValueSize(RapportPipeline::MaxWaarde);
        QVERIFY(eigen > RapportPipeline::MaxWaarde);
        m_db->setMaxValueSize(eigen);
    }

    void geenWachtwoord_data()
    {
        QTest::addColumn<QString>("sql");
        // The fields named directly.
        QTest::newRow("veld") << QStringLiteral("SELECT SMTPPassword, SMTPUsername FROM Controlebestand");
        // The fields reached through *.
        QTest::newRow("sterretje") << QStringLiteral("SELECT * FROM Controlebestand");
        // The fields used inside expressions.
        QTest::newRow("uitdrukking") << QStringLiteral("SELECT 'x' || SMTPPassword AS w, upper(SMTPUsername) FROM Controlebestand");
        // The password read through a subquery.
        QTest::newRow("subquery") << QStringLiteral("SELECT (SELECT SMTPPassword FROM Controlebestand) AS Geheim");
        // The password used only in a condition, which could otherwise confirm a guess.
        QTest::newRow("waar") << QStringLiteral("SELECT 1 AS Gevonden FROM Controlebestand WHERE SMTPPassword = 'geheim123'");
    }

    void geenWachtwoord()
    {
        QFETCH(QString, sql);
        RapportQuery q;
        q.sql = sql;
        // These statements are not refused; they run without returning the credentials.
        const GebouwdeQuery g = QueryBouwer::voorUitvoering(m_woordenboek, q, *m_db);
        QVERIFY2(g.ok(), qPrintable(g.fout));
        RapportPipeline p(*m_db);
        QCOMPARE(p.open(g), QString());
        // Every value read, also those the pipeline would show, and the raw result.
        db::Query &r = p.query();
        for (r.first(); !r.eof(); r.next())
            for (int i = 0; i < r.fieldCount(); ++i) {
                const QString waarde = r.field(i).asString();
                QVERIFY2(!waarde.contains(QStringLiteral("geheim123"), Qt::CaseInsensitive)
                             && !waarde.contains(QStringLiteral("postbus"), Qt::CaseInsensitive),
                         qPrintable(waarde));
            }
        // The pipeline offers no password field.
        QVERIFY(!p.pipeline().fields().contains(QStringLiteral("SMTPPassword")));
        // The condition on the password matches no row, so it cannot confirm a guessed value.
        if (sql.contains(QStringLiteral("WHERE")))
            QVERIFY(r.isEmpty());
    }

private:
    // A query typed in the SQL editor, as it would run.
    GebouwdeQuery getypt(const QString &sql)
    {
        // Only sql is set, as when the user typed the statement.
        RapportQuery q;
        q.sql = sql;
        return QueryBouwer::voorUitvoering(m_woordenboek, q, *m_db);
    }

    // Holds both administrations; QTemporaryDir removes the directory with the test object.
    QTemporaryDir m_map;
    QString m_pad;
    // The bare administration, opened only by zonderWoordenboek.
    QString m_kaal;
    // The one connection to the administration with the dictionary, used by every test that runs
    // SQL.
    std::unique_ptr<db::Database> m_db;
    // Read once in initTestCase and used by every build.
    Gegevenswoordenboek m_woordenboek;
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestQueryBouwer)
#include "test_querybouwer.moc"
