// Reports over the dataset layer: pipelines on data sources of queries on a
// real SQLite database, with the detail query reopened per invoice.

#include <QTemporaryDir>
#include <QtTest>

#include "SampleLayouts.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

using namespace orv;
using namespace orv::report;
using namespace orv::report::test;

// Test fixture for pipelines built on datasets. Only invoicesFromDatabase uses m_dir, and it keeps
// both the SQLite file and the rendered PDF there.
class TestDataSourcePipeline : public QObject {
    Q_OBJECT

private:
    // QTemporaryDir removes the directory and its files by default when the fixture is destroyed,
    // so each run starts from an empty database file.
    QTemporaryDir m_dir;

private slots:
    // Builds three invoices with one, two and three lines and renders one page per invoice. It
    // checks that the line and debtor queries are reopened for every invoice and that the password
    // column never reaches the pipeline or the PDF.
    void invoicesFromDatabase()
    {
        db::Database database;
        database.create(m_dir.filePath(QStringLiteral("administratie.db")));
        database.execute(QStringLiteral("CREATE TABLE FactuurFacturen (Factuur INTEGER PRIMARY KEY, Datum REAL, "
                                        "Debiteurennummer INTEGER, Factuurbedrag REAL)"));
        database.execute(QStringLiteral("CREATE TABLE FactuurFactuurregels (Factuur INTEGER, Regelnummer INTEGER, "
                                        "Artikelnummer TEXT, Omschrijving TEXT, Aantal REAL, Regeltotaal REAL)"));
        database.execute(QStringLiteral("CREATE TABLE Debiteuren (Nummer INTEGER PRIMARY KEY, Naam TEXT, SMTPPassword TEXT)"));
        database.execute(QStringLiteral("INSERT INTO Debiteuren VALUES (1, 'Jansen', 'geheim'), (2, 'De Vries', 'geheim')"));
        // The amounts are chosen to test formatting: 1234.56 must print as "1.234,56" with Dutch
        // separators, 0.5 as "0,50" and 7 as "7,00". Datum is NULL in every row.
        database.execute(QStringLiteral("INSERT INTO FactuurFacturen VALUES (501, NULL, 1, 1234.56), (502, NULL, 2, 0.5), (503, NULL, 1, 7)"));
        // Invoice 502's second line has zero quantity and zero total, which must print blank.
        // Invoice 503's lines add up to 7 + 0.1 + 0.2 = 7.30.
        database.execute(QStringLiteral("INSERT INTO FactuurFactuurregels VALUES "
                                        "(501, 1, 'A1', 'Kast', 1, 1234.56), (502, 1, 'B1', 'Schroef', 1, 0.5), "
                                        "(502, 2, 'Tekst', 'Los geleverd', 0, 0), (503, 1, 'C1', 'Lamp', 2, 7), "
                                        "(503, 2, 'C2', 'Snoer', 1, 0.1), (503, 3, 'C3', 'Stekker', 1, 0.2)"));

        // Each query is given as a list of SQL parts. The lines query takes :ParFactuur and the
        // debtor query takes :ParDebiteur. Only the invoices query is opened before rendering; the
        // other two are first opened by the before-generate handler.
        db::Query invoices(&database, {QStringLiteral("SELECT * FROM FactuurFacturen"), QStringLiteral("ORDER BY Factuur")});
        db::Query lines(&database, {QStringLiteral("SELECT * FROM FactuurFactuurregels"),
                                    QStringLiteral("WHERE Factuur=:ParFactuur ORDER BY Regelnummer")});
        db::Query debtor(&database, {QStringLiteral("SELECT * FROM Debiteuren WHERE Nummer=:ParDebiteur")});
        db::DataSource invoiceSource(&invoices), lineSource(&lines), debtorSource(&debtor);
        DataSourcePipeline invoicePipe(QStringLiteral("DBPipelineFacturen"), &invoiceSource);
        DataSourcePipeline linePipe(QStringLiteral("DBPipelineFactuurregels"), &lineSource);
        // SingleRecord suits the debtor query, since Nummer is the primary key and each parameter
        // value matches at most one row.
        DataSourcePipeline debtorPipe(QStringLiteral("DBPipelineDebiteur"), &debtorSource, Pipeline::Mode::SingleRecord);
        invoices.open();

        ReportRenderer engine;
        engine.addPipeline(&invoicePipe);
        engine.addPipeline(&linePipe);
        engine.addPipeline(&debtorPipe);
        // Counts handler calls; three invoice rows must give exactly three.
        int reopened = 0;
        // Runs while the invoices query is on the current invoice. Each dependent query is closed,
        // given that invoice's number or debtor number, and opened again, so the line and debtor
        // pipelines only see rows belonging to that invoice.
        engine.onBeforeGenerate(QStringLiteral("Facturen"), [&] {
            ++reopened;
            lines.close();
            lines.paramByName(QStringLiteral("ParFactuur")).setAsInteger(invoices.fieldByName(QStringLiteral("Factuur")).asInteger());
            lines.open();
            debtor.close();
            debtor.paramByName(QStringLiteral("ParDebiteur")).setAsInteger(invoices.fieldByName(QStringLiteral("Debiteurennummer")).asInteger());
            debtor.open();
        });
        QString error;
        // render returns an empty optional on failure and fills error, which the next check
        // prints.
        const auto doc = engine.render(invoiceLayout(), &error);
        QVERIFY2(doc.has_value(), qPrintable(error));
        QCOMPARE(reopened, 3);
        const QString pdf = m_dir.filePath(QStringLiteral("facturen.pdf"));
        QVERIFY(writePdf(*doc, pdf));
        // One page per invoice: 501, 502 and 503 give three pages.
        QCOMPARE(pdfPageCount(pdf), 3);
        const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2, true), p3 = pdfText(pdf, 3);
        QVERIFY(p1.contains(u"501") && p1.contains(u"Jansen") && p1.contains(u"1.234,56") && p1.contains(u"Kast"));
        QVERIFY(p2.contains(u"De Vries") && p2.contains(u"Schroef") && p2.contains(u"0,50"));
        // The zero quantity and zero total of "Tekst" leave only whitespace between the
        // description and the end of the line.
        QVERIFY(p2.contains(QRegularExpression(QStringLiteral("Tekst\\s+Los geleverd\\s*\\n")))); // zeros blank
        // Page 3 must hold only invoice 503's lines. Without a reset, the running line total would
        // reach 1234.56 + 0.5 + 0 + 7.30 = 1242.36, and the next check rules that value out.
        QVERIFY(p3.contains(u"503") && p3.contains(u"Lamp") && p3.contains(u"7,00") && !p3.contains(u"Kast"));
        // Each invoice's line total starts again from zero.
        QVERIFY(p3.contains(u"Totaal") && p3.contains(u"7,30") && !p3.contains(u"1.242,36"));
        // The debtor rows carry a password value; the whole text of every page must not contain
        // it.
        QVERIFY(!pdfText(pdf).contains(u"geheim"));
        // The query selects every column, yet the pipeline's field list must leave out
        // SMTPPassword; hasField also matches names regardless of case ("naam" finds "Naam").
        QVERIFY(!debtorPipe.fields().contains(QStringLiteral("SMTPPassword")));
        QVERIFY(debtorPipe.hasField(QStringLiteral("naam")));
    }

    // Declared fields are known before the dataset opens and stay known after
    // it closes; a closed dataset has no records and no values.
    void fieldsWithoutOpenData()
    {
        // An in-memory dataset with two declared fields; Naam is given a size and no kind.
        db::MemDataset mem;
        db::FieldDef number;
        number.name = QStringLiteral("Nummer");
        number.kind = db::FieldKind::Integer;
        db::FieldDef name;
        name.name = QStringLiteral("Naam");
        name.size = 40;
        mem.addFieldDef(number);
        mem.addFieldDef(name);
        db::DataSource source(&mem);
        DataSourcePipeline pipe(QStringLiteral("DBPipelineDebiteuren"), &source);
        // The field list comes from the definitions, in the order they were added, before any data
        // is open.
        QCOMPARE(pipe.fields(), (QStringList{QStringLiteral("Nummer"), QStringLiteral("Naam")}));
        mem.open();
        mem.close();
        QCOMPARE(pipe.fields(), (QStringList{QStringLiteral("Nummer"), QStringLiteral("Naam")}));
        // On a closed dataset first() lands at eof at once, and value() returns an invalid
        // QVariant.
        pipe.first();
        QVERIFY(pipe.eof());
        QVERIFY(!pipe.value(QStringLiteral("Naam")).isValid());

        mem.open();
        pipe.first();
        QVERIFY(pipe.eof()); // empty
        // A record appended and posted while the dataset is open is seen by the next first()
        // without reopening the pipeline.
        mem.append();
        mem.fieldByName(QStringLiteral("Nummer")).setAsInteger(7);
        mem.fieldByName(QStringLiteral("Naam")).setValue(QStringLiteral("Bakker"));
        mem.post();
        pipe.first();
        QVERIFY(!pipe.eof());
        // Field lookup by value() also ignores case.
        QCOMPARE(pipe.value(QStringLiteral("NAAM")).toString(), QStringLiteral("Bakker"));
        pipe.next();
        QVERIFY(pipe.eof());

        // A pipeline with no data source has no fields and is at eof immediately after first().
        DataSourcePipeline none(QStringLiteral("Leeg"), nullptr);
        QVERIFY(none.fields().isEmpty());
        none.first();
        QVERIFY(none.eof());
    }
};

QTEST_MAIN(TestDataSourcePipeline)
#include "test_datasource_pipeline.moc"
