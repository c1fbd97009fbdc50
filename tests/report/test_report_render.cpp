// Rendering sample layouts over fixture data to PDF and reading the pages
// back as text.

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "SampleLayouts.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

using namespace orv::report;
using namespace orv::report::test;

// Renders layouts, built from the sample helpers or loaded from the stored invoice layout, to PDF
// files in a temporary directory. The tests then check the pages through their text, word
// positions or the page model. Most tests register MemoryPipeline objects with a ReportRenderer,
// render through toPdf, and read pages back by 1-based number.
class TestReportRender : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counts the files written so far. Each toPdf call takes the next number, giving r1.pdf,
    // r2.pdf and so on, so one test can keep several outputs side by side.
    int m_files = 0;

    // Renders to a fresh PDF file and returns its name (empty on failure).
    QString toPdf(ReportRenderer &engine, const ReportLayout &layout)
    {
        QString error;
        // The whole document is rendered before anything is written, so a layout error is caught
        // here and logged, and no file is started.
        auto doc = engine.render(layout, &error);
        if (!doc) {
            qWarning() << error;
            return {};
        }
        // The counter is increased before use, so the first file is r1.pdf.
        const QString file = m_dir.filePath(QStringLiteral("r%1.pdf").arg(++m_files));
        if (!writePdf(*doc, file, &error)) {
            qWarning() << error;
            return {};
        }
        return file;
    }

    // The layout name "Lijst" is also the name under which several tests register their generate
    // events, so those events follow this name.
    static ReportLayout listLayout(const QString &pipeline)
    {
        ReportLayout l;
        l.name = QStringLiteral("Lijst");
        l.pipeline = pipeline;
        return l;
    }

    // The number of the first line of `lines` from `from` on that matches.
    static qsizetype lineOf(const QStringList &lines, const QString &pattern, qsizetype from = 0)
    {
        // The pattern is a regular expression, compiled again on each call.
        const QRegularExpression re(pattern);
        // A negative start is clamped to 0, so a -1 result from an earlier search scans from the
        // top instead of indexing before the list.
        for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i) {
            if (lines[i].contains(re))
                return i;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the first test, and every toPdf call needs the directory.
        QVERIFY(m_dir.isValid());
        // ORV_WRITE_SAMPLE_LAYOUTS=1 rewrites the sample layout file after a change of the sample.
        if (qEnvironmentVariableIsSet("ORV_WRITE_SAMPLE_LAYOUTS"))
            QVERIFY(LayoutFile::save(invoiceLayout(), qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/report/layouts/Factuur.rtm")));
    }

    // Three invoices, each in its own section: the second runs over two
    // pages; page numbers count within each invoice.
    void sectionsPerInvoice()
    {
        InvoiceData data;
        // The second line is a text line with quantity 0 and amount 0.0, used below to check that
        // zeros print blank.
        std::vector<QVariantList> first{{QStringLiteral("A1"), QStringLiteral("Bureau"), 1, 1234.56},
                                        {QStringLiteral("Tekst"), QStringLiteral("Geleverd in december"), 0, 0.0}};
        // The third argument shows up on the page as "Debiteur 7".
        data.addInvoice(1001, QDate(2026, 12, 31), 7, first);
        std::vector<QVariantList> many;
        // Fifty lines of quantity 2 at 10.0 are enough to push invoice 1002 over two pages.
        for (int i = 1; i <= 50; ++i)
            many.push_back({QStringLiteral("B%1").arg(i), QStringLiteral("Regel %1").arg(i), 2, 10.0});
        data.addInvoice(1002, QDate(2026, 1, 2), 8, many);
        // A null QDate must print blank, as the check on page 4 shows.
        data.addInvoice(1003, QDate(), 7, {{QStringLiteral("C1"), QStringLiteral("Stoel"), 3, 30.0}});

        // The layout as stored with the program: read from its file.
        const QString file = qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/report/layouts/Factuur.rtm");
        QString error;
        // LayoutFile::load reports failure through the error string and an empty optional.
        auto layout = LayoutFile::load(file, &error);
        QVERIFY2(layout.has_value(), qPrintable(error));
        // The stored file and invoiceLayout() must stay equal. After the sample changes, setting
        // ORV_WRITE_SAMPLE_LAYOUTS rewrites the file in initTestCase.
        QCOMPARE(*layout, invoiceLayout());

        ReportRenderer engine;
        data.attach(engine);
        // A fixed print moment makes the printed date-and-time text the same on every run.
        engine.setPrintDateTime(orv::DateTime::fromDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 5))));
        const QString pdf = toPdf(engine, *layout);
        QVERIFY(!pdf.isEmpty());
        // The data is reopened once per invoice: three times for three invoices.
        QCOMPARE(data.reopened, 3);
        // One page for 1001, two for 1002 and one for 1003 gives four.
        QCOMPARE(pdfPageCount(pdf), 4);

        const QString p1 = pdfText(pdf, 1);
        QVERIFY(p1.contains(u"FACTUUR"));
        QVERIFY(p1.contains(u"1001"));
        QVERIFY(p1.contains(u"Debiteur 7"));
        QVERIFY(p1.contains(u"31-12-2026"));
        // Amounts use a dot for thousands and a comma for decimals, so 1234.56 prints as
        // "1.234,56".
        QVERIFY(p1.contains(u"1.234,56"));
        QVERIFY(p1.contains(u"Pagina 1 van 1"));
        QVERIFY(p1.contains(u"04-03-2026 09:05"));
        QVERIFY(!p1.contains(u"1002"));
        // The text line's zero quantity and amount print blank.
        const QString p1l = pdfText(pdf, 1, true);
        const QString textLine = p1l.split(u'\n').filter(QStringLiteral("Geleverd in december")).value(0);
        QVERIFY(!textLine.isEmpty());
        QVERIFY2(!textLine.contains(u'0'), qPrintable(textLine));

        const QString p2 = pdfText(pdf, 2), p3 = pdfText(pdf, 3), p4 = pdfText(pdf, 4);
        // The trailing newline keeps "Regel 1" from matching "Regel 10" to "Regel 19".
        QVERIFY(p2.contains(u"1002") && p2.contains(u"Pagina 1 van 2") && p2.contains(u"Regel 1\n"));
        QVERIFY(p3.contains(u"1002") && p3.contains(u"Pagina 2 van 2") && p3.contains(u"Regel 50"));
        QVERIFY(p3.contains(u"FACTUUR"));                       // the header repeats
        QVERIFY(p3.contains(u"500,00"));                        // 50 x 10,00 on the last page
        QVERIFY(p4.contains(u"1003") && p4.contains(u"Pagina 1 van 1") && p4.contains(u"Stoel"));
        // An empty date prints blank.
        QVERIFY(!p4.contains(u"30-12-1899"));

        // Sections that do not count their own pages number through the run.
        QVERIFY(layout->findReport(QStringLiteral("Factuur")) != nullptr);
        // The invoice section is the first item of the detail band. Turning off its page reset
        // makes the four pages number 1 to 4 through the whole run.
        layout->detail.items[0].resetPageNumbers = false;
        const QString all = toPdf(engine, *layout);
        QCOMPARE(pdfPageCount(all), 4);
        QVERIFY(pdfText(all, 3).contains(u"Pagina 3 van 4"));
        QVERIFY(pdfText(all, 4).contains(u"Pagina 4 van 4"));
    }

    // Groups on a field: a new page per group, a footer with the group's
    // sum and count, and the report total in the summary.
    void groupsWithNewPageAndSums()
    {
        // Three groups: Noord with two rows, then Zuid and West with one each. The West amount is
        // 0.0.
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Groep"), QStringLiteral("Naam"), QStringLiteral("Bedrag")});
        rows.addRow({QStringLiteral("Noord"), QStringLiteral("Een"), 1000.0});
        rows.addRow({QStringLiteral("Noord"), QStringLiteral("Twee"), 234.56});
        rows.addRow({QStringLiteral("Zuid"), QStringLiteral("Drie"), 0.44});
        rows.addRow({QStringLiteral("West"), QStringLiteral("Vier"), 0.0});

        ReportLayout l = listLayout(QStringLiteral("pijp")); // names match without regard to case
        // The amount prints in Money format at x 60. The West row shows it blank, as checked on
        // page 3.
        l.detail = band(6, {dbText({}, QStringLiteral("naam"), 0, 0), dbText({}, QStringLiteral("BEDRAG"), 60, 0, 40, Money, true)});
        Group g;
        g.name = QStringLiteral("Regio");
        g.field = QStringLiteral("Groep");
        // A new page per group gives three pages for the three values of Groep.
        g.newPage = true;
        g.header = band(8, {label(QStringLiteral("Regio"), 0, 0, 20), dbText({}, QStringLiteral("Groep"), 22, 0)});
        // Sum and Count are scoped to the group by its name, so each footer starts over with its
        // group: Noord gives 1000 + 234.56 = 1234.56 over 2 rows, and Zuid gives 0.44 over 1.
        g.footer = band(8, {label(QStringLiteral("Subtotaal"), 0, 0, 30), dbCalc(QStringLiteral("Bedrag"), CalcKind::Sum, g.name, 60, 0, Money),
                            label(QStringLiteral("Aantal"), 110, 0, 20), dbCalc(QStringLiteral("Bedrag"), CalcKind::Count, g.name, 132, 0)});
        l.groups.push_back(g);
        // An empty group name makes the sum run over the whole report: 1000 + 234.56 + 0.44 + 0 =
        // 1235.00, printed as "1.235,00".
        l.summary = band(8, {label(QStringLiteral("Totaal generaal"), 0, 0, 40), dbCalc(QStringLiteral("Bedrag"), CalcKind::Sum, {}, 60, 0, Money)});
        l.pageFooter = band(8, {systemVariable(SystemVariable::PageNofM, 0, 0)});

        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pdfPageCount(pdf), 3);
        const QString p1 = pdfText(pdf, 1, true), p2 = pdfText(pdf, 2, true), p3 = pdfText(pdf, 3, true);
        QVERIFY(p1.contains(u"Noord") && !p1.contains(u"Zuid"));
        // In the page text read with the third argument set, a label and its values share one line
        // and are separated by whitespace only.
        QVERIFY(p1.contains(QRegularExpression(QStringLiteral("Subtotaal\\s+1\\.234,56\\s+Aantal\\s+2"))));
        QVERIFY(p1.contains(u"Pagina 1 van 3"));
        QVERIFY(p2.contains(u"Zuid") && p2.contains(QRegularExpression(QStringLiteral("Subtotaal\\s+0,44\\s+Aantal\\s+1"))));
        QVERIFY(p3.contains(u"West") && p3.contains(u"Pagina 3 van 3"));
        QVERIFY(p3.contains(QRegularExpression(QStringLiteral("Vier\\s*\\n"))));   // blank when zero
        QVERIFY(p3.contains(QRegularExpression(QStringLiteral("Totaal generaal\\s+1\\.235,00"))));
    }

    void keepGroupTogether_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept together") << true;
        QTest::newRow("split") << false;
    }

    // The second group does not fit in the room left on the first page.
    void keepGroupTogether()
    {
        QFETCH(bool, keep);
        // Forty rows of group A are followed by ten rows of B, and B with its header does not fit
        // in what page 1 has left.
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Groep"), QStringLiteral("Naam")});
        for (int i = 1; i <= 40; ++i)
            rows.addRow({QStringLiteral("A"), QStringLiteral("Regel A%1").arg(i)});
        for (int i = 1; i <= 10; ++i)
            rows.addRow({QStringLiteral("B"), QStringLiteral("Regel B%1").arg(i)});

        ReportLayout l = listLayout(QStringLiteral("Pijp"));
        l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
        Group g;
        g.field = QStringLiteral("Groep");
        // keepTogether decides between moving the whole B group to page 2 and splitting it across
        // the break.
        g.keepTogether = keep;
        g.header = band(8, {label(QStringLiteral("Groep"), 0, 0, 20), dbText({}, QStringLiteral("Groep"), 22, 0)});
        l.groups.push_back(g);

        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pdfPageCount(pdf), 2);
        const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
        QVERIFY(p1.contains(u"Regel A40"));
        if (keep) {
            QVERIFY(!p1.contains(u"Regel B1"));
            // When the group is kept together, its header opens page 2 and all ten B rows follow
            // it.
            QVERIFY(pdfText(pdf, 2, true).contains(QRegularExpression(QStringLiteral("Groep\\s+B"))));
            QVERIFY(p2.contains(u"Regel B1\n") && p2.contains(u"Regel B10"));
        } else {
            // When the group is split, the first B row stays on page 1. The newline again keeps B1
            // apart from B10.
            QVERIFY(p1.contains(u"Regel B1\n"));
            QVERIFY(!p2.contains(u"Regel B1\n"));
        }
    }

    // A long list: page numbers and page count through the whole report.
    void pageNumbers()
    {
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Naam")});
        for (int i = 1; i <= 100; ++i)
            rows.addRow({QStringLiteral("Naam %1").arg(i)});
        ReportLayout l = listLayout(QStringLiteral("Pijp"));
        // Top and bottom margins of 10, together with the 10 mm header and footer, leave the 257
        // mm body.
        l.page.marginTop = l.page.marginBottom = 10;
        l.title = band(20, {label(QStringLiteral("Debiteuren"), 0, 0)});
        l.pageHeader = band(10, {label(QStringLiteral("Nummer"), 0, 0)});
        // The page-style band spans the page inside the margins, 297 - 10 - 10 = 277, with its
        // label near the bottom at 270.
        l.pageStyle = band(277, {label(QStringLiteral("KOPIE"), 150, 270, 30)});
        l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
        // The second variable puts its page number into the given text in place of "%1".
        l.pageFooter = band(10, {systemVariable(SystemVariable::PageNofM, 0, 0),
                                 systemVariable(SystemVariable::PageNumber, 100, 0, QStringLiteral("Blad: %1"))});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        // Body 297 - 20 - 20 = 257 mm: 39 rows after the title on page 1, 42 on page 2.
        QCOMPARE(pdfPageCount(pdf), 3);
        // 100 rows at 39 and 42 per page leave 19 for page 3, giving three pages.
        QVERIFY(pdfText(pdf, 1).contains(u"Pagina 1 van 3"));
        QVERIFY(pdfText(pdf, 2).contains(u"Pagina 2 van 3"));
        QVERIFY(pdfText(pdf, 3).contains(u"Pagina 3 van 3"));
        QVERIFY(pdfText(pdf, 3).contains(u"Blad: 3"));
        QVERIFY(pdfText(pdf, 3).contains(u"Naam 100"));
        // The title band prints on page 1 only, unlike the page header.
        QVERIFY(pdfText(pdf, 1).contains(u"Debiteuren") && !pdfText(pdf, 2).contains(u"Debiteuren"));
        for (int page = 1; page <= 3; ++page)
            QVERIFY(pdfText(pdf, page).contains(u"KOPIE"));   // the page style band on every page
    }

    // Label sheets: the detail band across three columns.
    void labelColumns()
    {
        MemoryPipeline rows(QStringLiteral("DBPipelineDebiteuren"), {QStringLiteral("Naam"), QStringLiteral("Plaats")});
        for (int i = 1; i <= 7; ++i)
            rows.addRow({QStringLiteral("Klant%1").arg(i), QStringLiteral("Plaats%1").arg(i)});
        ReportLayout l = listLayout(QStringLiteral("DBPipelineDebiteuren"));
        // Three columns of 60, with items 55 wide. Records fill the columns left to right and then
        // start a new row of bands below, as the line checks show.
        l.columns = 3;
        l.columnWidth = 60;
        l.detail = band(30, {dbText({}, QStringLiteral("Naam"), 0, 0, 55), dbText({}, QStringLiteral("Plaats"), 0, 6, 55)});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        // Seven records take three band rows of 30, which fit on one page.
        QCOMPARE(pdfPageCount(pdf), 1);
        const QStringList lines = pdfText(pdf, 1, true).split(u'\n');
        // The anchored patterns require each line to hold exactly these names, which checks the
        // across-then-down order.
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*Klant1\\s+Klant2\\s+Klant3\\s*$"))) >= 0);
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*Klant4\\s+Klant5\\s+Klant6\\s*$"))) >= 0);
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*Klant7\\s*$"))) >= 0);
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^\\s*Plaats1\\s+Plaats2\\s+Plaats3\\s*$"))) >= 0);
    }

    // One label per sheet of custom label paper.
    void customPaperLabels()
    {
        MemoryPipeline rows(QStringLiteral("DBPipelinePakbonetiketregels"),
                            {QStringLiteral("Omschrijving1"), QStringLiteral("AantalLevering"), QStringLiteral("Eenheid")});
        rows.addRow({QStringLiteral("Tafel eiken"), 2.0, QStringLiteral("stuks")});
        rows.addRow({QStringLiteral("Stoel"), 1234.5, QStringLiteral("stuks")});
        ReportLayout l = listLayout(QStringLiteral("DBPipelinePakbonetiketregels"));
        // Custom paper of 120.65 x 50.8 mm is 342 x 144 points at 72 points per 25.4 mm, and that
        // is the size the PDF must report.
        l.page.setPaper(QStringLiteral("Custom"));
        l.page.width = 120.65;
        l.page.height = 50.8;
        l.page.marginLeft = 19.05;
        // With no top or bottom margin, the detail band's 50.8 mm equals the paper height, so each
        // record fills one sheet: two records, two pages.
        l.page.marginTop = l.page.marginBottom = l.page.marginRight = 0;
        l.detail = band(50.8, {dbText({}, QStringLiteral("Omschrijving1"), 0, 5, 90),
                               dbText({}, QStringLiteral("AantalLevering"), 0, 20, 40, Money),
                               dbText({}, QStringLiteral("Eenheid"), 45, 20, 40)});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        QCOMPARE(pdfPageCount(pdf), 2);
        QCOMPARE(pdfPageSize(pdf), QStringLiteral("342 x 144"));
        QVERIFY(pdfText(pdf, 1).contains(u"Tafel eiken"));
        // 1234.5 in Money format prints as "1.234,50".
        QVERIFY(pdfText(pdf, 2).contains(u"1.234,50"));
    }

    // A child sub-report inside a detail band, between fixed items, with a
    // text-conversion event and a label whose text code sets.
    void childSubReportAndEvents()
    {
        MemoryPipeline orders(QStringLiteral("Orders"), {QStringLiteral("Order"), QStringLiteral("Status")});
        // The Status values 0 and 1 are turned into words by the text event below.
        orders.addRow({1, 0});
        orders.addRow({2, 1});
        // The child's pipeline starts empty, and the generate event fills it for each order.
        MemoryPipeline lines(QStringLiteral("Regels"), {QStringLiteral("Omschrijving")});
        ReportLayout child;
        child.name = QStringLiteral("Regels");
        child.pipeline = QStringLiteral("Regels");
        child.detail = band(6, {dbText({}, QStringLiteral("Omschrijving"), 0, 0, 80)});
        ReportLayout l = listLayout(QStringLiteral("Orders"));
        Component status = dbText({}, QStringLiteral("Status"), 60, 0);
        status.name = QStringLiteral("DBTextStatus");
        // The label starts without text and is named so it can be found after the layout is built.
        Component from = label(QString(), 0, 0);
        from.name = QStringLiteral("LabelKeyVan");
        l.title = band(8, {from});
        // The child sub-report sits at y 6, between the order label at y 0 and the closing label
        // at y 14, so its rows must land between them.
        l.detail = band(20, {label(QStringLiteral("Order"), 0, 0, 20), dbText({}, QStringLiteral("Order"), 22, 0, 20), status,
                             subReport(SubReportMode::Child, child, 10, 6, 100, 6),
                             label(QStringLiteral("Einde order"), 0, 14, 40)});
        // findComponent returns a pointer into the layout, so setting text through it changes the
        // layout that is rendered.
        l.findComponent(QStringLiteral("LabelKeyVan"))->text = QStringLiteral("Vanaf order 1");

        ReportRenderer engine;
        engine.addPipeline(&orders);
        engine.addPipeline(&lines);
        // Runs before each order record of the layout named "Lijst" is generated. It reads the
        // current order number and refills the child: order 1 gets one row, order 2 gets two.
        engine.onBeforeGenerate(QStringLiteral("Lijst"), [&] {
            lines.clear();
            const int order = orders.value(QStringLiteral("Order")).toInt();
            for (int i = 1; i <= order; ++i)
                lines.addRow({QStringLiteral("Order %1 regel %2").arg(order).arg(i)});
        });
        // The event receives the text by reference and replaces it: "0" becomes "Concept", and
        // anything else becomes "Definitief".
        engine.onGetText(QStringLiteral("DBTextStatus"), [](QString &text) {
            text = text == u"0" ? QStringLiteral("Concept") : QStringLiteral("Definitief");
        });
        const QString pdf = toPdf(engine, l);
        const QString text = pdfText(pdf, 1);
        QVERIFY(text.contains(u"Vanaf order 1"));
        QVERIFY(text.contains(u"Concept") && text.contains(u"Definitief"));
        // The rows of each order lie between its heading and its closing line.
        const QStringList order = {QStringLiteral("Order 1 regel 1"), QStringLiteral("Einde order"),
                                   QStringLiteral("Order 2 regel 1"), QStringLiteral("Order 2 regel 2"),
                                   QStringLiteral("Einde order")};
        // Each string is searched from the end of the previous match, so the loop checks the order
        // of appearance and not just presence.
        qsizetype at = 0;
        for (const QString &s : order) {
            const qsizetype i = text.indexOf(s, at);
            QVERIFY2(i >= 0, qPrintable(s));
            at = i + s.size();
        }
    }

    // A layout naming a pipeline that is not there fails with a message.
    void missingPipeline()
    {
        // No pipeline is registered under this name, so rendering must fail.
        ReportLayout l = listLayout(QStringLiteral("DBPipelineOnbekend"));
        l.detail = band(6, {label(QStringLiteral("x"), 0, 0)});
        ReportRenderer engine;
        QString error;
        QVERIFY(!engine.render(l, &error).has_value());
        QVERIFY(error.contains(u"DBPipelineOnbekend"));

        // The Report path also fails, creates no output file and passes the same message on.
        Report report(l);
        report.setDevice(Report::Device::PdfFile);
        report.setOutputFile(m_dir.filePath(QStringLiteral("nooit.pdf")));
        QCOMPARE(report.print(), Report::Outcome::Failed);
        QVERIFY(!QFile::exists(report.outputFile()));
        QVERIFY(report.lastError().contains(u"DBPipelineOnbekend"));
    }

    // An empty selection still gives one page with its header and footer.
    void emptyReportHasOnePage()
    {
        // The pipeline has no rows at all.
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Naam")});
        ReportLayout l = listLayout(QStringLiteral("Pijp"));
        l.pageHeader = band(10, {label(QStringLiteral("Debiteuren"), 0, 0)});
        l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        // Even with no records, the page header prints on a single page.
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(pdfText(pdf).contains(u"Debiteuren"));
    }

    // A route list: the page header shows the route of its page, also when
    // a route's group header starts the page; group footers show their own
    // group's values, the last one too; a turnover group kept together that
    // does not fit on any page does not leave its route heading alone.
    void routeListPages()
    {
        MemoryPipeline rows(QStringLiteral("ppDBPipelineRoutelijst"),
                            {QStringLiteral("Route"), QStringLiteral("Routenaam"), QStringLiteral("Omzetgroep"),
                             QStringLiteral("Omzetnaam"), QStringLiteral("Artikelnummer"), QStringLiteral("ArtAantal")});
        // Adds count rows for one route and turnover group. Article codes read
        // R<route>-G<group>-<i> and the quantity is i, so a group's sum is 1 + 2 + ... + count.
        auto add = [&rows](int route, const char *name, int group, const char *groupName, int count) {
            for (int i = 1; i <= count; ++i) {
                rows.addRow({route, QString::fromLatin1(name), group, QString::fromLatin1(groupName),
                             QStringLiteral("R%1-G%2-%3").arg(route).arg(group).arg(i), double(i)});
            }
        };
        // Route 1 gives Brood 1+2+3 = 6 and Gebak 1+2 = 3, for a route total of 9.
        add(1, "Noord", 10, "Brood", 3);
        add(1, "Noord", 20, "Gebak", 2);
        // Route 2's 45 Brood rows do not fit on one page, so keeping that group together cannot
        // work. Their sum is 45 x 46 / 2 = 1035, Gebak adds 10, and the route total is 1045.
        add(2, "Zuid", 10, "Brood", 45);
        add(2, "Zuid", 20, "Gebak", 4);
        // Route 3 has only Gebak, 1+2 = 3.
        add(3, "West", 20, "Gebak", 2);

        ReportLayout l = listLayout(rows.name());
        // The page header reads Route and Routenaam from the data, so it shows the route of the
        // record that is current when the page starts.
        l.pageHeader = band(16, {label(QStringLiteral("Routelijst"), 0, 0), label(QStringLiteral("Route"), 0, 8, 20),
                                 dbText({}, QStringLiteral("Route"), 22, 8, 15), dbText({}, QStringLiteral("Routenaam"), 40, 8)});
        l.pageFooter = band(8, {systemVariable(SystemVariable::PageNumber, 0, 0, QStringLiteral("Blad: %1"))});
        l.detail = band(6, {dbText({}, QStringLiteral("Artikelnummer"), 0, 0), dbText({}, QStringLiteral("ArtAantal"), 100, 0, 30, Money)});
        Group route;
        route.name = QStringLiteral("Route");
        route.field = QStringLiteral("Route");
        route.newPage = true;
        route.header = band(8, {label(QStringLiteral("Artikelcode"), 0, 0, 30), label(QStringLiteral("Aantal"), 100, 0, 30)});
        route.footer = band(8, {label(QStringLiteral("Einde route"), 0, 0, 30), dbText({}, QStringLiteral("Route"), 32, 0, 15),
                                dbText({}, QStringLiteral("Routenaam"), 50, 0), dbCalc(QStringLiteral("ArtAantal"), CalcKind::Sum, route.name, 100, 0, Money)});
        Group turnover;
        turnover.name = QStringLiteral("Omzet");
        turnover.field = QStringLiteral("Omzetgroep");
        turnover.keepTogether = true;
        turnover.header = band(7, {dbText({}, QStringLiteral("Omzetnaam"), 0, 0)});
        turnover.header.items[0].font.bold = true;
        turnover.footer = band(7, {label(QStringLiteral("Totaal"), 0, 0, 20), dbText({}, QStringLiteral("Omzetnaam"), 22, 0, 30),
                                   dbCalc(QStringLiteral("ArtAantal"), CalcKind::Sum, turnover.name, 100, 0, Money)});
        // Route is the outer group and Omzet the inner one, since the order of the vector sets the
        // nesting.
        l.groups = {route, turnover};

        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        // Route 1 fits on page 1, route 2 needs pages 2 and 3, and route 3 starts page 4 through
        // its new-page group.
        QCOMPARE(pdfPageCount(pdf), 4);
        // Page 1's expected route comes from the conditional in the loop, so its entry here is
        // left empty.
        const QStringList routeOfPage = {QString(), QStringLiteral("2 Zuid"), QStringLiteral("2 Zuid"), QStringLiteral("3 West")};
        QStringList pages;
        for (int page = 1; page <= 4; ++page) {
            const QString text = pdfText(pdf, page, true);
            pages.append(text);
            // The first character of the expected route is its number, and it is compared with the
            // route digit in every article code on the page.
            const QString route = page == 1 ? QStringLiteral("1 Noord") : routeOfPage[page - 1];
            // "Routelijst" also starts with "Route", but the pattern needs whitespace and a digit
            // after it, so only the route line matches.
            const auto header = QRegularExpression(QStringLiteral("Route\\s+(\\d)\\s+(\\w+)")).match(text);
            QVERIFY2(header.hasMatch() && header.captured(1) + u' ' + header.captured(2) == route, qPrintable(text));
            // Every article on the page belongs to the route in its header.
            for (auto it = QRegularExpression(QStringLiteral("R(\\d)-G")).globalMatch(text); it.hasNext();)
                QCOMPARE(it.next().captured(1), route.left(1));
        }
        // Page 2 holds the route heading and as much of the long turnover group as fits.
        QVERIFY(pages[1].contains(u"Artikelcode") && pages[1].contains(QRegularExpression(QStringLiteral("Brood\\s*\\n"))));
        // At least 30 Brood rows of route 2 fit on page 2 after the heading.
        QVERIFY(pages[1].contains(u"R2-G10-30"));

        // Footers: below the last line of their group, with that group's name and sum.
        struct Footer { int page; QString lastLine, footer, next; };
        // Each entry names a page, the last line of a group, its footer, and the line expected
        // after the footer, all as patterns.
        const Footer footers[] = {
            {1, QStringLiteral("R1-G10-3"), QStringLiteral("Totaal\\s+Brood\\s+6,00"), QStringLiteral("R1-G20-1")},
            {1, QStringLiteral("R1-G20-2"), QStringLiteral("Totaal\\s+Gebak\\s+3,00"), QStringLiteral("Einde route")},
            {1, QStringLiteral("Totaal\\s+Gebak"), QStringLiteral("Einde route\\s+1\\s+Noord\\s+9,00"), QStringLiteral("Blad: 1")},
            {3, QStringLiteral("R2-G10-45"), QStringLiteral("Totaal\\s+Brood\\s+1\\.035,00"), QStringLiteral("R2-G20-1")},
            {3, QStringLiteral("R2-G20-4"), QStringLiteral("Totaal\\s+Gebak\\s+10,00"), QStringLiteral("Einde route")},
            {3, QStringLiteral("Totaal\\s+Gebak"), QStringLiteral("Einde route\\s+2\\s+Zuid\\s+1\\.045,00"), QStringLiteral("Blad: 3")},
            {4, QStringLiteral("R3-G20-2"), QStringLiteral("Totaal\\s+Gebak\\s+3,00"), QStringLiteral("Einde route")},
            {4, QStringLiteral("Totaal\\s+Gebak"), QStringLiteral("Einde route\\s+3\\s+West\\s+3,00"), QStringLiteral("Blad: 4")},
        };
        for (const Footer &f : footers) {
            const QStringList lines = pages[f.page - 1].split(u'\n');
            // The footer is searched from the group's last line onward, and the next line from
            // after the footer. A missing match gives -1 and fails the order check.
            const qsizetype last = lineOf(lines, f.lastLine);
            const qsizetype footer = lineOf(lines, f.footer, last);
            const qsizetype next = lineOf(lines, f.next, footer + 1);
            // The footer must come strictly after the last line, since searching from that line
            // could find the same line.
            QVERIFY2(last >= 0 && footer > last && next > footer,
                     qPrintable(QStringLiteral("%1 %2 %3 %4\n").arg(f.footer).arg(last).arg(footer).arg(next) + pages[f.page - 1]));
        }
    }

    // A memo that stretches pushes what lies below it down: in a line, the
    // items under the description; in the summary, the totals.
    void memoPushesItemsDown()
    {
        MemoryPipeline lines(QStringLiteral("Regels"), {QStringLiteral("Artikel"), QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")});
        // The first description, repeated twelve times, wraps into several lines in the 60 mm
        // memo, while the second stays on one line.
        lines.addRow({QStringLiteral("A1"), QStringLiteral("lange omschrijving").repeated(12), 10.0});
        lines.addRow({QStringLiteral("A2"), QStringLiteral("Kort"), 20.0});
        Component memo;
        memo.type = ComponentType::Memo;
        memo.field = QStringLiteral("Omschrijving");
        memo.stretch = true;
        // The memo's design height is 5, far less than its stretched text needs.
        memo.x = 25; memo.y = 0; memo.width = 60; memo.height = 5;
        Component rule;
        rule.type = ComponentType::Line;
        // The rule sits at y 11 of the 12-high band, below the memo.
        rule.x = 0; rule.y = 11; rule.width = 170; rule.height = 0;
        ReportLayout l = listLayout(lines.name());
        // Bedrag shares the memo's top and Korting lies below it at y 6, so only Korting and the
        // rule must move.
        l.detail = band(12, {dbText({}, QStringLiteral("Artikel"), 0, 0, 20), memo, dbText({}, QStringLiteral("Bedrag"), 140, 0, 30, Money),
                             label(QStringLiteral("Korting"), 25, 6, 40), rule});
        // A copy of the memo with fixed text instead of a field, placed in the summary above the
        // total at y 8.
        Component terms = memo;
        terms.field.clear();
        terms.text = QStringLiteral("voorwaarde ").repeated(40).trimmed();
        terms.y = 2;
        l.summary = band(14, {terms, label(QStringLiteral("Totaal"), 104, 8, 30), dbCalc(QStringLiteral("Bedrag"), CalcKind::Sum, {}, 140, 8, Money)});

        ReportRenderer engine;
        engine.addPipeline(&lines);
        const QString pdf = toPdf(engine, l);
        QCOMPARE(pdfPageCount(pdf), 1);
        const std::vector<PdfWord> words = pdfWords(pdf, 1);
        // memoTop starts high, so the first matching word sets it through std::min.
        double memoTop = 1e9, memoBottom = 0, termsBottom = 0;
        for (const PdfWord &w : words) {
            // The repeated phrase has no space between repeats, so words such as
            // "omschrijvinglange" occur, and contains() still matches them.
            if (w.text.contains(u"omschrijving")) {
                memoTop = std::min(memoTop, w.top);
                memoBottom = std::max(memoBottom, w.bottom);
            }
            if (w.text == u"voorwaarde")
                termsBottom = std::max(termsBottom, w.bottom);
        }
        QVERIFY(memoBottom - memoTop > 20); // several lines
        // Beside the memo nothing moves; below it everything does.
        QVERIFY(std::abs(pdfWord(words, QStringLiteral("10,00")).top - memoTop) < 3);
        // The amount beside the memo is checked to stay at the memo's top, while Korting, at y 6
        // in the design, must start at or below the memo's stretched bottom.
        QVERIFY(pdfWord(words, QStringLiteral("Korting")).top >= memoBottom);
        // The next record starts only below everything the first record pushed down.
        QVERIFY(pdfWord(words, QStringLiteral("A2")).top > pdfWord(words, QStringLiteral("Korting")).bottom);
        QVERIFY(pdfWord(words, QStringLiteral("Totaal")).top >= termsBottom);
        // The summary sum, 10 + 20, must also lie below the terms text.
        QVERIFY(pdfWord(words, QStringLiteral("30,00")).top >= termsBottom);

        // The line under the first item moved down with it (page model, millimetres).
        const auto doc = engine.render(l);
        QVERIFY(doc.has_value());
        // The page model gives positions in millimetres, where exact distances can be compared.
        const auto &items = doc->pages[0].items;
        const auto firstMemo = std::find_if(items.begin(), items.end(), [](const DrawItem &d) { return d.text.startsWith(u"lange"); });
        const auto firstRule = std::find_if(items.begin(), items.end(), [](const DrawItem &d) { return d.kind == DrawItem::Kind::Line; });
        QVERIFY(firstMemo != items.end() && firstRule != items.end());
        QVERIFY(firstRule->rect.top() >= firstMemo->rect.bottom());
        // The rule keeps its design gap below the memo's design bottom: 11 - (0 + 5) = 6 mm,
        // measured from the stretched bottom.
        QCOMPARE(firstRule->rect.top() - firstMemo->rect.bottom(), 11.0 - 5.0);
    }

    // A long invoice: the lines sub-report's title (the column heads) and
    // its group header come back at the top of every page the lines
    // continue on, and only there.
    void childHeadsOnEveryPage()
    {
        MemoryPipeline invoices(QStringLiteral("Facturen"), {QStringLiteral("Factuur")});
        MemoryPipeline lines(QStringLiteral("Regels"), {QStringLiteral("Order"), QStringLiteral("Artikel"), QStringLiteral("Bedrag")});
        invoices.addRow({1001});
        invoices.addRow({1002});
        std::map<int, std::vector<QVariantList>> linesOf;
        // Invoice 1001 gets 90 lines: 1 to 40 in order 7 and 41 to 90 in order 8.
        for (int i = 1; i <= 90; ++i)
            linesOf[1001].push_back({i <= 40 ? 7 : 8, QStringLiteral("Artikel-%1").arg(i), 1.0});
        // Invoice 1002 gets two lines, both in order 9.
        linesOf[1002] = {{9, QStringLiteral("Artikel-x"), 2.0}, {9, QStringLiteral("Artikel-y"), 3.0}};

        ReportLayout child;
        child.name = QStringLiteral("Factuurregels");
        child.pipeline = lines.name();
        Component frame;
        // A filled shape behind the column heads. It carries no text, so the text checks do not
        // see it.
        frame.type = ComponentType::Shape;
        frame.width = 170; frame.height = 7;
        frame.fillColor = QColor(0xd0, 0xd0, 0xd0);
        child.title = band(8, {frame, label(QStringLiteral("Artikelcode"), 0, 0, 40), label(QStringLiteral("Omschrijving"), 45, 0, 40),
                               label(QStringLiteral("Bedrag"), 140, 0, 30)});
        Group order;
        order.field = QStringLiteral("Order");
        order.header = band(6, {label(QStringLiteral("Order"), 0, 0, 20), dbText({}, QStringLiteral("Order"), 22, 0, 20)});
        // The order group lives inside the child, so its header is the one that must repeat on
        // continuation pages.
        child.groups = {order};
        child.detail = band(6, {dbText({}, QStringLiteral("Artikel"), 0, 0), dbText({}, QStringLiteral("Bedrag"), 140, 0, 30, Money)});
        child.summary = band(8, {label(QStringLiteral("Totaal"), 104, 0, 30), dbCalc(QStringLiteral("Bedrag"), CalcKind::Sum, {}, 140, 0, Money)});

        ReportLayout invoice;
        invoice.name = QStringLiteral("Factuur");
        // The data field names the invoices pipeline explicitly, since the invoice layout has no
        // pipeline of its own.
        invoice.pageHeader = band(20, {label(QStringLiteral("FACTUUR"), 0, 0), dbText(invoices.name(), QStringLiteral("Factuur"), 60, 0)});
        invoice.pageFooter = band(10, {systemVariable(SystemVariable::PageNofM, 0, 0)});
        invoice.detail = band(8, {subReport(SubReportMode::Child, child, 5, 0, 170, 8)});
        ReportLayout l = listLayout(invoices.name());
        // The invoice runs as a section per invoice record with its own page count, giving "Pagina
        // 1 van 3" to "Pagina 3 van 3" and then "Pagina 1 van 1".
        Component section = subReport(SubReportMode::Section, invoice, 0, 0, 170, 8);
        section.resetPageNumbers = true;
        l.detail = band(8, {section});

        ReportRenderer engine;
        engine.addPipeline(&invoices);
        engine.addPipeline(&lines);
        // Before each invoice record, the lines pipeline is refilled with that invoice's rows from
        // the map.
        engine.onBeforeGenerate(l.name, [&] {
            lines.clear();
            for (const QVariantList &row : linesOf[invoices.value(QStringLiteral("Factuur")).toInt()])
                lines.addRow(row);
        });
        const QString pdf = toPdf(engine, l);
        // Invoice 1001 takes three pages and 1002 takes one.
        QCOMPARE(pdfPageCount(pdf), 4);
        const QString heads = QStringLiteral("Artikelcode\\s+Omschrijving\\s+Bedrag");
        for (int page = 1; page <= 4; ++page) {
            const QString text = pdfText(pdf, page, true);
            // Splitting on newlines with trailing whitespace and dropping empty parts leaves only
            // lines with content, so consecutive indices mean adjacent printed lines.
            const QStringList pageLines = text.split(QRegularExpression(QStringLiteral("\\s*\\n")), Qt::SkipEmptyParts);
            // The heads occur exactly once on each page.
            QCOMPARE(text.count(QRegularExpression(heads)), 1);
            const qsizetype headsLine = lineOf(pageLines, heads);
            const qsizetype orderLine = lineOf(pageLines, QStringLiteral("^\\s*Order\\s+\\d"));
            const qsizetype firstLine = lineOf(pageLines, QStringLiteral("Artikel-"));
            // The heads, the order header and the first article line must follow each other
            // directly.
            QVERIFY2(headsLine >= 0 && orderLine == headsLine + 1 && firstLine == orderLine + 1, qPrintable(text));
            // The group header repeated is the group of the page's first line.
            const int number = QRegularExpression(QStringLiteral("Artikel-(\\d+)")).match(pageLines[firstLine]).captured(1).toInt();
            // Page 4 belongs to invoice 1002, whose lines are all order 9. On the other pages the
            // first article's number decides: 1 to 40 is order 7, and above 40 is order 8.
            const QString expectedOrder = page == 4 ? QStringLiteral("9") : number <= 40 ? QStringLiteral("7") : QStringLiteral("8");
            QVERIFY2(pageLines[orderLine].contains(QRegularExpression(QStringLiteral("Order\\s+") + expectedOrder + QStringLiteral("\\s*$"))),
                     qPrintable(pageLines[orderLine]));
            QVERIFY(text.contains(QStringLiteral("Pagina %1 van %2").arg(page == 4 ? 1 : page).arg(page == 4 ? 1 : 3)));
            // The heads sit under the page header, in place of the first line.
            const std::vector<PdfWord> words = pdfWords(pdf, page);
            // Compares the vertical position of the heads with the first word of the page's first
            // article line.
            QVERIFY(pdfWord(words, QStringLiteral("Artikelcode")).top < pdfWord(words, pageLines[firstLine].trimmed().section(u' ', 0, 0)).top);
        }
        // The last page of 1001 carries its final line and the child summary.
        QVERIFY(pdfText(pdf, 3).contains(u"Artikel-90") && pdfText(pdf, 3).contains(u"Totaal"));
    }

    void pagesStream_data()
    {
        QTest::addColumn<int>("kind");     // 0: page numbers only, 1: page N of M, 2: sections counting their own pages
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("events");   // BeforeGenerate calls in all
        QTest::addColumn<QString>("firstFooter");
        // Page numbers only: 100 records, three pages, and one pass of 100 events.
        QTest::newRow("page numbers") << 0 << 100 << 3 << 100 << "Blad 1";
        // Page N of M: the same three pages but 200 events, since the records are gone through
        // twice so the pages can be counted first.
        QTest::newRow("page N of M: counted first") << 1 << 100 << 3 << 200 << "Pagina 1 van 3";
        // Sections counting their own pages: five records give five pages and five events.
        QTest::newRow("sections with their own count") << 2 << 5 << 5 << 5 << "Pagina 1 van 1";
    }

    // Pages leave the engine while it is still running: each page reaches
    // the output before the data of the last record has been read.
    void pagesStream()
    {
        QFETCH(int, kind);
        QFETCH(int, records);
        QFETCH(int, pages);
        QFETCH(int, events);
        QFETCH(QString, firstFooter);
        InvoiceData data;
        fillInvoices(data, records, 3);
        ReportLayout l;
        // kind 2 uses the sample invoice layout, whose sections count their own pages.
        if (kind == 2) {
            l = invoiceLayout();
        } else {
            l = listLayout(data.invoices.name());
            // The name must match the one the generate event below is registered under.
            l.name = QStringLiteral("Facturen");
            l.detail = band(6, {dbText({}, QStringLiteral("Factuur"), 0, 0)});
            l.pageFooter = band(10, {systemVariable(kind == 0 ? SystemVariable::PageNumber : SystemVariable::PageNofM, 0, 0,
                                                    kind == 0 ? QStringLiteral("Blad %1") : QString())});
        }
        ReportRenderer engine;
        data.attach(engine);
        int fired = 0;
        // Counts the records generated and reopens the data for each one.
        engine.onBeforeGenerate(QStringLiteral("Facturen"), [&] {
            ++fired;
            data.reopen();
        });
        std::vector<int> firedAt;
        QStringList footers;
        // The sink receives each page as soon as it is finished and records how many events had
        // fired at that moment. Returning true accepts the page, and the call returns the number
        // of pages.
        const int count = engine.renderPages(l, [&](RenderedPage &&page) {
            firedAt.push_back(fired);
            for (const DrawItem &d : page.items) {
                if (d.text.startsWith(u"Blad") || d.text.startsWith(u"Pagina"))
                    footers.append(d.text);
            }
            return true;
        });
        QCOMPARE(count, pages);
        QCOMPARE(int(firedAt.size()), pages);
        QCOMPARE(fired, events);
        QCOMPARE(footers.value(0), firstFooter);
        // For a single list, every page but the last must arrive before all events have fired,
        // since the last page can only follow the last record; with 200 events, pages 1 and 2
        // arrive with fewer than 200. With sections, page i, counted from 0, must arrive once at
        // most i + 2 invoices have begun.
        if (kind != 2) {
            for (int i = 0; i + 1 < pages; ++i)
                QVERIFY2(firedAt[size_t(i)] < events, qPrintable(QString::number(i)));
        } else {
            // An invoice's page leaves as soon as the next invoice begins.
            for (int i = 0; i < pages; ++i)
                QVERIFY(firedAt[size_t(i)] <= i + 2);
        }

        // A sink that refuses a page stops the report with a message.
        QString error;
        // A sink returning false stops the run, which returns -1 with a message.
        QCOMPARE(engine.renderPages(l, [](RenderedPage &&) { return false; }, &error), -1);
        QVERIFY(!error.isEmpty());
    }

    // Text that grows: a stretching memo makes its band taller, and images
    // and shapes reach the PDF.
    void memoStretchAndImage()
    {
        ReportLayout l;
        Component memo;
        memo.type = ComponentType::Memo;
        // Two hundred words in a memo 60 mm wide with a design height of 5.
        memo.text = QStringLiteral("woord ").repeated(200).trimmed();
        memo.stretch = true;
        memo.x = 0; memo.y = 0; memo.width = 60; memo.height = 5;
        // Builds a red image component through the test namespace's helper. Its position and size
        // are set on the next line.
        Component image = test::image(20, 10, Qt::red, "PNG");
        image.x = 100; image.y = 0; image.width = 20; image.height = 10;
        // The band is 6 high, so without stretching the summary would follow right below it.
        l.detail = band(6, {memo, image});
        l.summary = band(6, {label(QStringLiteral("Na de memo"), 0, 0)});
        ReportRenderer engine;
        auto doc = engine.render(l);
        QVERIFY(doc.has_value());
        QCOMPARE(doc->pageCount(), 1);
        const auto &items = doc->pages[0].items;
        const auto after = std::find_if(items.begin(), items.end(), [](const DrawItem &d) { return d.text == u"Na de memo"; });
        QVERIFY(after != items.end());
        QVERIFY2(after->rect.top() > 10 + 30, "the summary lies below all memo lines");
        // The image reaches the page model with its pixels loaded.
        QVERIFY(std::any_of(items.begin(), items.end(), [](const DrawItem &d) { return d.kind == DrawItem::Kind::Image && !d.image.isNull(); }));
    }

    // A page painted at a low resolution (a preview at a small zoom) sets its
    // texts as the engine measured them: a text ends where it ends in print,
    // and a wrapped text that fits one line of its box in print keeps to one
    // line, though whole-pixel glyph widths at that resolution would make it
    // wider than its box.
    void textsAsMeasuredAtLowResolution()
    {
        // Three pixels per millimetre is 76.2 dpi, a small preview zoom.
        constexpr double pxPerMm = 3.0;
        // A 1x1 image serves as the font-metrics device at a given resolution. Dots per metre are
        // dpi / 0.0254, so 76.2 dpi gives 3000.
        const auto device = [](double dpi) {
            QImage i(1, 1, QImage::Format_ARGB32);
            i.setDotsPerMeterX(qRound(dpi / 0.0254));
            i.setDotsPerMeterY(qRound(dpi / 0.0254));
            return i;
        };
        const FontSpec font;
        const QString text = QStringLiteral("Thee Earl Grey (100 zakjes)");
        // Width in millimetres: the advance in device pixels times 25.4, divided by the device's
        // logical dpi.
        const auto widthMm = [&](const QImage &d) {
            return QFontMetricsF(toFont(font), &d).horizontalAdvance(text) * 25.4 / d.logicalDpiX();
        };
        // MeasureDpi is the resolution the engine measures text at.
        const double measured = widthMm(device(MeasureDpi));
        const double lowResolution = widthMm(device(pxPerMm * 25.4));
        // The test only proves something if the font really sets the text wider at the low
        // resolution, by more than half a millimetre.
        QVERIFY2(lowResolution > measured + 0.5, "the font sets this text wider at the low resolution");

        RenderedPage page;
        page.width = 100;
        page.height = 40;
        DrawItem line;
        line.text = text;
        line.font = font;
        // A single-line box at x 10, 80 wide, much wider than the text.
        line.rect = QRectF(10, 5, 80, 5);
        DrawItem wrapped = line;
        wrapped.wordWrap = true;
        // The width lies halfway between the two widths, so the text fits one line as measured but
        // not at whole-pixel widths. A height of 10 gives room for two 5 mm lines.
        wrapped.rect = QRectF(10, 20, (measured + lowResolution) / 2, 10);   // room for two lines
        page.items = {line, wrapped};
        // 100 x 40 mm at 3 px per mm gives a 300 x 120 pixel image.
        QImage image(int(page.width * pxPerMm), int(page.height * pxPerMm), QImage::Format_RGB32);
        // 3 px per mm is 3000 dots per metre.
        image.setDotsPerMeterX(int(pxPerMm * 1000));
        image.setDotsPerMeterY(int(pxPerMm * 1000));
        image.fill(Qt::white);
        {
            // The painter lives in its own scope, so painting ends before any pixel is read.
            QPainter painter(&image);
            paintPage(painter, page, pxPerMm);
        }
        // The rightmost ink between two heights, in millimetres; -1 when none.
        const auto inkRight = [&image](double topMm, double bottomMm) {
            double right = -1;
            // Scans the rows between the two heights. Pixels darker than mid-grey count as ink,
            // and x + 1 takes the right edge of the pixel.
            for (int y = int(topMm * pxPerMm); y < int(bottomMm * pxPerMm); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        right = std::max(right, (x + 1) / pxPerMm);
            return right;
        };
        const double end = inkRight(5, 10);
        // The text must end within 0.7 mm, about two pixels, of where it ends when measured.
        QVERIFY2(std::abs(end - (10 + measured)) < 0.7,
                 qPrintable(QStringLiteral("ends at %1 mm, measured %2 mm").arg(end).arg(10 + measured)));
        // Ink on the first line reaches close to the measured end, so the last word stayed on that
        // line.
        QVERIFY(inkRight(20, 25) > 10 + measured - 3);   // the last word on the first line
        QCOMPARE(inkRight(25, 30), -1.0);                // nothing on a second line
    }
};

QTEST_MAIN(TestReportRender)
#include "test_report_render.moc"
