// Rendering sample layouts over fixture data to PDF and reading the pages
// back as text.

#include <QTemporaryDir>
#include <QtTest>

#include "SampleLayouts.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

using namespace orv::report;
using namespace orv::report::test;

class TestReportRender : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    // Renders to a fresh PDF file and returns its name (empty on failure).
    QString toPdf(ReportRenderer &engine, const ReportLayout &layout)
    {
        QString error;
        auto doc = engine.render(layout, &error);
        if (!doc) {
            qWarning() << error;
            return {};
        }
        const QString file = m_dir.filePath(QStringLiteral("r%1.pdf").arg(++m_files));
        if (!writePdf(*doc, file, &error)) {
            qWarning() << error;
            return {};
        }
        return file;
    }

    static ReportLayout listLayout(const QString &pipeline)
    {
        ReportLayout l;
        l.name = QStringLiteral("Lijst");
        l.pipeline = pipeline;
        return l;
    }

private slots:
    void initTestCase()
    {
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
        std::vector<QVariantList> first{{QStringLiteral("A1"), QStringLiteral("Bureau"), 1, 1234.56},
                                        {QStringLiteral("Tekst"), QStringLiteral("Geleverd in december"), 0, 0.0}};
        data.addInvoice(1001, QDate(2026, 12, 31), 7, first);
        std::vector<QVariantList> many;
        for (int i = 1; i <= 50; ++i)
            many.push_back({QStringLiteral("B%1").arg(i), QStringLiteral("Regel %1").arg(i), 2, 10.0});
        data.addInvoice(1002, QDate(2026, 1, 2), 8, many);
        data.addInvoice(1003, QDate(), 7, {{QStringLiteral("C1"), QStringLiteral("Stoel"), 3, 30.0}});

        // The layout as stored with the program: read from its file.
        const QString file = qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/report/layouts/Factuur.rtm");
        QString error;
        auto layout = LayoutFile::load(file, &error);
        QVERIFY2(layout.has_value(), qPrintable(error));
        QCOMPARE(*layout, invoiceLayout());

        ReportRenderer engine;
        engine.addPipeline(&data.invoices);
        engine.addPipeline(&data.lines);
        engine.addPipeline(&data.debtor);
        engine.onBeforeGenerate(QStringLiteral("Facturen"), [&data] { data.reopen(); });
        engine.setPrintDateTime(orv::DateTime::fromDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 5))));
        const QString pdf = toPdf(engine, *layout);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(data.reopened, 3);
        QCOMPARE(pdfPageCount(pdf), 4);

        const QString p1 = pdfText(pdf, 1);
        QVERIFY(p1.contains(u"FACTUUR"));
        QVERIFY(p1.contains(u"1001"));
        QVERIFY(p1.contains(u"Debiteur 7"));
        QVERIFY(p1.contains(u"31-12-2026"));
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
        QVERIFY(p2.contains(u"1002") && p2.contains(u"Pagina 1 van 2") && p2.contains(u"Regel 1\n"));
        QVERIFY(p3.contains(u"1002") && p3.contains(u"Pagina 2 van 2") && p3.contains(u"Regel 50"));
        QVERIFY(p3.contains(u"FACTUUR"));                       // the header repeats
        QVERIFY(p3.contains(u"500,00"));                        // 50 x 10,00 on the last page
        QVERIFY(p4.contains(u"1003") && p4.contains(u"Pagina 1 van 1") && p4.contains(u"Stoel"));
        // An empty date prints blank.
        QVERIFY(!p4.contains(u"30-12-1899"));

        // Sections that do not count their own pages number through the run.
        QVERIFY(layout->findReport(QStringLiteral("Factuur")) != nullptr);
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
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Groep"), QStringLiteral("Naam"), QStringLiteral("Bedrag")});
        rows.addRow({QStringLiteral("Noord"), QStringLiteral("Een"), 1000.0});
        rows.addRow({QStringLiteral("Noord"), QStringLiteral("Twee"), 234.56});
        rows.addRow({QStringLiteral("Zuid"), QStringLiteral("Drie"), 0.44});
        rows.addRow({QStringLiteral("West"), QStringLiteral("Vier"), 0.0});

        ReportLayout l = listLayout(QStringLiteral("pijp")); // names match without regard to case
        l.detail = band(6, {dbText({}, QStringLiteral("naam"), 0, 0), dbText({}, QStringLiteral("BEDRAG"), 60, 0, 40, Money, true)});
        Group g;
        g.name = QStringLiteral("Regio");
        g.field = QStringLiteral("Groep");
        g.newPage = true;
        g.header = band(8, {label(QStringLiteral("Regio"), 0, 0, 20), dbText({}, QStringLiteral("Groep"), 22, 0)});
        g.footer = band(8, {label(QStringLiteral("Subtotaal"), 0, 0, 30), dbCalc(QStringLiteral("Bedrag"), CalcKind::Sum, g.name, 60, 0, Money),
                            label(QStringLiteral("Aantal"), 110, 0, 20), dbCalc(QStringLiteral("Bedrag"), CalcKind::Count, g.name, 132, 0)});
        l.groups.push_back(g);
        l.summary = band(8, {label(QStringLiteral("Totaal generaal"), 0, 0, 40), dbCalc(QStringLiteral("Bedrag"), CalcKind::Sum, {}, 60, 0, Money)});
        l.pageFooter = band(8, {systemVariable(SystemVariable::PageNofM, 0, 0)});

        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pdfPageCount(pdf), 3);
        const QString p1 = pdfText(pdf, 1, true), p2 = pdfText(pdf, 2, true), p3 = pdfText(pdf, 3, true);
        QVERIFY(p1.contains(u"Noord") && !p1.contains(u"Zuid"));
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
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Groep"), QStringLiteral("Naam")});
        for (int i = 1; i <= 40; ++i)
            rows.addRow({QStringLiteral("A"), QStringLiteral("Regel A%1").arg(i)});
        for (int i = 1; i <= 10; ++i)
            rows.addRow({QStringLiteral("B"), QStringLiteral("Regel B%1").arg(i)});

        ReportLayout l = listLayout(QStringLiteral("Pijp"));
        l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
        Group g;
        g.field = QStringLiteral("Groep");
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
            QVERIFY(pdfText(pdf, 2, true).contains(QRegularExpression(QStringLiteral("Groep\\s+B"))));
            QVERIFY(p2.contains(u"Regel B1\n") && p2.contains(u"Regel B10"));
        } else {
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
        l.page.marginTop = l.page.marginBottom = 10;
        l.title = band(20, {label(QStringLiteral("Debiteuren"), 0, 0)});
        l.pageHeader = band(10, {label(QStringLiteral("Nummer"), 0, 0)});
        l.pageStyle = band(277, {label(QStringLiteral("KOPIE"), 150, 270, 30)});
        l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
        l.pageFooter = band(10, {systemVariable(SystemVariable::PageNofM, 0, 0),
                                 systemVariable(SystemVariable::PageNumber, 100, 0, QStringLiteral("Blad: %1"))});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        // Body 297 - 20 - 20 = 257 mm: 39 rows after the title on page 1, 42 on page 2.
        QCOMPARE(pdfPageCount(pdf), 3);
        QVERIFY(pdfText(pdf, 1).contains(u"Pagina 1 van 3"));
        QVERIFY(pdfText(pdf, 2).contains(u"Pagina 2 van 3"));
        QVERIFY(pdfText(pdf, 3).contains(u"Pagina 3 van 3"));
        QVERIFY(pdfText(pdf, 3).contains(u"Blad: 3"));
        QVERIFY(pdfText(pdf, 3).contains(u"Naam 100"));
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
        l.columns = 3;
        l.columnWidth = 60;
        l.detail = band(30, {dbText({}, QStringLiteral("Naam"), 0, 0, 55), dbText({}, QStringLiteral("Plaats"), 0, 6, 55)});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        QCOMPARE(pdfPageCount(pdf), 1);
        const QStringList lines = pdfText(pdf, 1, true).split(u'\n');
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
        l.page.setPaper(QStringLiteral("Custom"));
        l.page.width = 120.65;
        l.page.height = 50.8;
        l.page.marginLeft = 19.05;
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
        QVERIFY(pdfText(pdf, 2).contains(u"1.234,50"));
    }

    // A child sub-report inside a detail band, between fixed items, with a
    // text-conversion event and a label whose text code sets.
    void childSubReportAndEvents()
    {
        MemoryPipeline orders(QStringLiteral("Orders"), {QStringLiteral("Order"), QStringLiteral("Status")});
        orders.addRow({1, 0});
        orders.addRow({2, 1});
        MemoryPipeline lines(QStringLiteral("Regels"), {QStringLiteral("Omschrijving")});
        ReportLayout child;
        child.name = QStringLiteral("Regels");
        child.pipeline = QStringLiteral("Regels");
        child.detail = band(6, {dbText({}, QStringLiteral("Omschrijving"), 0, 0, 80)});
        ReportLayout l = listLayout(QStringLiteral("Orders"));
        Component status = dbText({}, QStringLiteral("Status"), 60, 0);
        status.name = QStringLiteral("DBTextStatus");
        Component from = label(QString(), 0, 0);
        from.name = QStringLiteral("LabelKeyVan");
        l.title = band(8, {from});
        l.detail = band(20, {label(QStringLiteral("Order"), 0, 0, 20), dbText({}, QStringLiteral("Order"), 22, 0, 20), status,
                             subReport(SubReportMode::Child, child, 10, 6, 100, 6),
                             label(QStringLiteral("Einde order"), 0, 14, 40)});
        l.findComponent(QStringLiteral("LabelKeyVan"))->text = QStringLiteral("Vanaf order 1");

        ReportRenderer engine;
        engine.addPipeline(&orders);
        engine.addPipeline(&lines);
        engine.onBeforeGenerate(QStringLiteral("Lijst"), [&] {
            lines.clear();
            const int order = orders.value(QStringLiteral("Order")).toInt();
            for (int i = 1; i <= order; ++i)
                lines.addRow({QStringLiteral("Order %1 regel %2").arg(order).arg(i)});
        });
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
        ReportLayout l = listLayout(QStringLiteral("DBPipelineOnbekend"));
        l.detail = band(6, {label(QStringLiteral("x"), 0, 0)});
        ReportRenderer engine;
        QString error;
        QVERIFY(!engine.render(l, &error).has_value());
        QVERIFY(error.contains(u"DBPipelineOnbekend"));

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
        MemoryPipeline rows(QStringLiteral("Pijp"), {QStringLiteral("Naam")});
        ReportLayout l = listLayout(QStringLiteral("Pijp"));
        l.pageHeader = band(10, {label(QStringLiteral("Debiteuren"), 0, 0)});
        l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const QString pdf = toPdf(engine, l);
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(pdfText(pdf).contains(u"Debiteuren"));
    }

    // Text that grows: a stretching memo makes its band taller, and images
    // and shapes reach the PDF.
    void memoStretchAndImage()
    {
        ReportLayout l;
        Component memo;
        memo.type = ComponentType::Memo;
        memo.text = QStringLiteral("woord ").repeated(200).trimmed();
        memo.stretch = true;
        memo.x = 0; memo.y = 0; memo.width = 60; memo.height = 5;
        Component image = test::image(20, 10, Qt::red, "PNG");
        image.x = 100; image.y = 0; image.width = 20; image.height = 10;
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
        QVERIFY(std::any_of(items.begin(), items.end(), [](const DrawItem &d) { return d.kind == DrawItem::Kind::Image && !d.image.isNull(); }));
    }
};

QTEST_MAIN(TestReportRender)
#include "test_report_render.moc"
