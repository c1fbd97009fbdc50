// Pipelines, the printer choice, the devices of a report and the preview
// window driven by real clicks.

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "SampleLayouts.h"
#include "platform/db/Errors.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv::report;
using namespace orv::report::test;

namespace {

// Fills the given pipeline with 100 one-field rows and returns a list layout bound to it by name
// only, so the caller must still add that same pipeline to the engine that renders it. The tests
// expect this layout to come out as three pages, each with a page N of M footer. Calling it twice
// on one pipeline adds 200 rows.
ReportLayout threePageLayout(MemoryPipeline &rows)
{
    for (int i = 1; i <= 100; ++i)
        rows.addRow({QStringLiteral("Naam %1").arg(i)});
    ReportLayout l;
    l.name = QStringLiteral("Lijst");
    l.pipeline = rows.name();
    // The empty first argument leaves the item on the layout's own pipeline, so only the field
    // name has to match.
    l.detail = band(6, {dbText({}, QStringLiteral("Naam"), 0, 0)});
    l.pageFooter = band(10, {systemVariable(SystemVariable::PageNofM, 0, 0)});
    return l;
}

// Looks the button up by object name through all descendants of the widget, which is what
// findChild does by default, and gives null when no button has that name.
QPushButton *button(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// Drives output through the report objects: pipelines and the renderer, printer selection held in
// static state, the output devices of a report, and the preview dialog under simulated input.
// Several settings are process-wide statics, so each test leaves them reset for the next one.
class TestReportOutput : public QObject {
    Q_OBJECT

private:
    // One temporary directory is shared by all test functions of this object. Files written by one
    // test stay until the object is destroyed, and the directory is removed with it.
    QTemporaryDir m_dir;

private slots:
    // Qt Test calls this after every test function. The preview runner, the chosen printer and the
    // installed-printers source are static, so without this reset a capturing lambda from one test
    // would outlive its locals, and a printer choice would carry into the next test.
    void cleanup()
    {
        Report::setPreviewRunner({});
        PrinterChoice::choose({});
        PrinterChoice::setInstalledPrintersSource({});
    }

    // Field names match without regard to case; credentials are never
    // offered; fields are listed without open data.
    void pipelineFields()
    {
        // A single-record pipeline with two credential fields among five. The expected field list
        // at the next step keeps the other three in their declared order.
        MemoryPipeline control(QStringLiteral("DBPipelineControlebestand"),
                               {QStringLiteral("Licentienaam"), QStringLiteral("SMTPHost"), QStringLiteral("SMTPUsername"),
                                QStringLiteral("SMTPPassword"), QStringLiteral("IBAN")},
                               Pipeline::Mode::SingleRecord);
        QCOMPARE(control.fields(), (QStringList{QStringLiteral("Licentienaam"), QStringLiteral("SMTPHost"), QStringLiteral("IBAN")}));
        // Before any row is added the record is empty, so even a known field gives an invalid
        // value.
        QVERIFY(!control.value(QStringLiteral("licentienaam")).isValid()); // no record yet
        control.addRow({QStringLiteral("Bedrijf BV"), QStringLiteral("smtp.example.nl"), QStringLiteral("gebruiker"),
                        QStringLiteral("geheim"), QStringLiteral("NL00BANK0123456789")});
        // The lookup name differs in case from the declared field name and still finds the value.
        QCOMPARE(control.value(QStringLiteral("LICENTIENAAM")).toString(), QStringLiteral("Bedrijf BV"));
        // Credential fields stay hidden after data arrives, both through value and through
        // hasField, whatever the case of the name asked for.
        QVERIFY(!control.value(QStringLiteral("smtpusername")).isValid());
        QVERIFY(!control.value(QStringLiteral("SMTPPassword")).isValid());
        QVERIFY(!control.hasField(QStringLiteral("SmtpPassword")));
        // Exclusion also matches without regard to case, and it takes the remaining fields from
        // three to two.
        control.excludeField(QStringLiteral("iban"));
        QVERIFY(!control.value(QStringLiteral("IBAN")).isValid());
        QCOMPARE(control.fields().size(), 2);

        // A layout that asks for a credential prints nothing for it.
        ReportLayout l;
        // The layout itself names no pipeline, so each item names it explicitly, and the two items
        // spell it in different case.
        l.detail = band(6, {dbText(QStringLiteral("DBPipelineControlebestand"), QStringLiteral("SMTPPassword"), 0, 0),
                            dbText(QStringLiteral("dbpipelinecontrolebestand"), QStringLiteral("Licentienaam"), 50, 0)});
        ReportRenderer engine;
        engine.addPipeline(&control);
        // The engine hands back the very pipeline object that was added, found by a name in yet
        // another case.
        QCOMPARE(engine.pipeline(QStringLiteral("DBPIPELINECONTROLEBESTAND")), &control);
        auto doc = engine.render(l);
        QVERIFY(doc.has_value());
        QStringList texts;
        for (const DrawItem &d : doc->pages[0].items)
            texts << d.text;
        QVERIFY(!texts.contains(QStringLiteral("geheim")));
        QVERIFY(texts.contains(QStringLiteral("Bedrijf BV")));

        // A traversing pipeline walks its rows; past the end it has no values.
        MemoryPipeline rows(QStringLiteral("Rijen"), {QStringLiteral("A")});
        rows.addRow({1});
        rows.addRow({2});
        rows.first();
        QCOMPARE(rows.value(QStringLiteral("a")).toInt(), 1);
        rows.next();
        QCOMPARE(rows.value(QStringLiteral("A")).toInt(), 2);
        // The second next() steps past the last of the two rows, where eof() turns true and values
        // become invalid.
        rows.next();
        QVERIFY(rows.eof());
        QVERIFY(!rows.value(QStringLiteral("A")).isValid());
    }

    void printerChoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("expected");
        const QString stored = QStringLiteral("Opgeslagen");
        // An empty choice leaves the name stored on the report untouched, even though a printer is
        // installed.
        QTest::newRow("no choice keeps the report's printer") << QString() << QStringList{QStringLiteral("P1")} << stored;
        QTest::newRow("chosen printer") << QStringLiteral("P2") << QStringList{QStringLiteral("P1"), QStringLiteral("P2")} << QStringLiteral("P2");
        // A chosen printer that is not in the installed list falls back to the first installed
        // one.
        QTest::newRow("chosen one gone: first installed") << QStringLiteral("Weg") << QStringList{QStringLiteral("P1"), QStringLiteral("P2")} << QStringLiteral("P1");
        // With nothing installed, the expected name is the literal "Default".
        QTest::newRow("none installed") << QStringLiteral("Weg") << QStringList{} << QStringLiteral("Default");
    }

    void printerChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        // The source stays stored statically until cleanup, so the list is captured by value
        // rather than as a reference to this function's local.
        PrinterChoice::setInstalledPrintersSource([installed] { return installed; });
        PrinterChoice::choose(chosen);
        Report report;
        report.setPrinterName(QStringLiteral("Opgeslagen"));
        report.applyPrinterChoice();
        QCOMPARE(report.printerName(), expected);
    }

    void devices()
    {
        Report report;
        // Device names match without regard to case, and setDeviceName reports whether the name
        // was known.
        QVERIFY(report.setDeviceName(QStringLiteral("PDFFile")));
        QCOMPARE(report.device(), Report::Device::PdfFile);
        QVERIFY(report.setDeviceName(QStringLiteral("printer")));
        QCOMPARE(report.device(), Report::Device::Printer);
        QVERIFY(report.setDeviceName(QStringLiteral("Screen")));
        QCOMPARE(report.device(), Report::Device::Screen);
        // An unknown name returns false and leaves the previous device, here Screen, in place.
        QVERIFY(!report.setDeviceName(QStringLiteral("Archief")));
        QCOMPARE(report.device(), Report::Device::Screen);
        // Copies are kept within 1 to 9: 0 becomes 1 and 12 becomes 9.
        report.setCopies(0);
        QCOMPARE(report.copies(), 1);
        report.setCopies(12);
        QCOMPARE(report.copies(), 9);

        // The PDF file device writes its file without a dialog.
        MemoryPipeline rows(QStringLiteral("Rijen"), {QStringLiteral("Naam")});
        // Both the layout and the report's own engine refer to the pipeline, which must outlive
        // the print calls below.
        report.setLayout(threePageLayout(rows));
        report.engine().addPipeline(&rows);
        report.setDevice(Report::Device::PdfFile);
        report.setOutputFile(m_dir.filePath(QStringLiteral("Factuur001001.pdf")));
        QCOMPARE(report.print(), Report::Outcome::Written);
        QCOMPARE(pdfPageCount(report.outputFile()), 3);
        // pdfText takes a 1-based page number, and page 2 of the three pages carries its own
        // number and the total.
        QVERIFY(pdfText(report.outputFile(), 2).contains(u"Pagina 2 van 3"));

        // A file that cannot be written is reported.
        report.setOutputFile(m_dir.filePath(QStringLiteral("geen/map/x.pdf")));
        QCOMPARE(report.print(), Report::Outcome::Failed);
        QVERIFY(!report.lastError().isEmpty());
        report.setOutputFile({});
        QCOMPARE(report.print(), Report::Outcome::Failed);

        // Direct printing to a printer that is not installed fails with a
        // message, without a dialog.
        report.setDevice(Report::Device::Printer);
        // Printing to a printer that is not installed returns Failed, and the message has to name
        // that printer.
        report.setPrinterName(QStringLiteral("Geen printer met deze naam"));
        QCOMPARE(report.print(), Report::Outcome::Failed);
        QVERIFY2(report.lastError().contains(u"Geen printer met deze naam"), qPrintable(report.lastError()));
    }

    // The pages painted on a printer (as a PDF printer here) are the same
    // pages as the PDF file.
    void printerOutput()
    {
        MemoryPipeline rows(QStringLiteral("Rijen"), {QStringLiteral("Naam")});
        const ReportLayout l = threePageLayout(rows);
        ReportRenderer engine;
        engine.addPipeline(&rows);
        const auto doc = engine.render(l);
        QVERIFY(doc.has_value());
        // A QPrinter set to PDF output writes a file instead of printing, so the printer path can
        // be read back the same way as the PDF device.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("printer.pdf")));
        // Full-page mode puts the painter origin at the corner of the paper rather than at the
        // printable area.
        printer.setFullPage(true);
        QVERIFY(paintDocument(*doc, printer));
        QCOMPARE(pdfPageCount(printer.outputFileName()), 3);
        QVERIFY(pdfText(printer.outputFileName(), 3).contains(u"Naam 100"));

        // Straight from the engine, page by page.
        QPrinter streamed(QPrinter::HighResolution);
        streamed.setOutputFormat(QPrinter::PdfFormat);
        streamed.setOutputFileName(m_dir.filePath(QStringLiteral("streamed.pdf")));
        streamed.setFullPage(true);
        QString error;
        // paintReport renders through the engine and paints each page as it comes, on a second
        // pass over the same pipeline. The error string carries the reason when it returns false.
        QVERIFY2(paintReport(engine, l, streamed, &error), qPrintable(error));
        QCOMPARE(pdfPageCount(streamed.outputFileName()), 3);
        // Without a page number pdfText reads the whole file, so both paths must yield the same
        // text on all pages.
        QCOMPARE(pdfText(streamed.outputFileName()), pdfText(printer.outputFileName()));
    }

    // A report that fails after its first pages went to the PDF file leaves
    // no file behind, and a file of the same name as it was.
    void failedReportWritesNoFile()
    {
        MemoryPipeline rows(QStringLiteral("Rijen"), {QStringLiteral("Naam")});
        Report report(threePageLayout(rows));
        // Page numbers without the count: one run, two pages drawn before it fails.
        report.layout().pageFooter = band(10, {systemVariable(SystemVariable::PageNumber, 0, 0)});
        report.engine().addPipeline(&rows);
        int records = 0;
        // The callback runs once per record of the layout named "Lijst". At the 90th record it
        // throws, after earlier pages have been produced.
        report.engine().onBeforeGenerate(QStringLiteral("Lijst"), [&records] {
            if (++records == 90)
                throw std::runtime_error("De verbinding met de database is verbroken");
        });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Factuur.pdf"));
        report.setDevice(Report::Device::PdfFile);
        report.setOutputFile(file);
        // The exception's what() text becomes lastError verbatim.
        QCOMPARE(report.print(), Report::Outcome::Failed);
        QCOMPARE(report.lastError(), QStringLiteral("De verbinding met de database is verbroken"));
        // Hidden files are listed too, so no partial or temporary file may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // Puts a three-byte file under the output name beforehand, to see that a failed run does
        // not replace it.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("oud");
        old.close();
        // Resets the counter so the second print fails at record 90 again.
        records = 0;
        QCOMPARE(report.print(), Report::Outcome::Failed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Factuur.pdf")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("oud"));
    }

    void preview_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("handlerSucceeds");
        QTest::addColumn<Report::Outcome>("outcome");
        QTest::newRow("closed") << QString() << true << Report::Outcome::Closed;
        QTest::newRow("printed") << QStringLiteral("ButtonAfdrukken") << true << Report::Outcome::Printed;
        // A print handler returning false counts as not printed, so closing afterwards still gives
        // Closed.
        QTest::newRow("print cancelled") << QStringLiteral("ButtonAfdrukken") << false << Report::Outcome::Closed;
        QTest::newRow("exported") << QStringLiteral("ButtonPdf") << true << Report::Outcome::Exported;
    }

    // The preview as a print routine opens it: navigation, zoom, and the
    // outcome tells whether the user printed.
    void preview()
    {
        QFETCH(QString, action);
        QFETCH(bool, handlerSucceeds);
        QFETCH(Report::Outcome, outcome);
        MemoryPipeline rows(QStringLiteral("Rijen"), {QStringLiteral("Naam")});
        Report report(threePageLayout(rows));
        report.engine().addPipeline(&rows);
        report.setPrinterName(QStringLiteral("Kantoor"));
        report.setCopies(2);

        int printedPages = -1;
        bool ran = false;
        // The runner takes the place of the dialog's own event loop. print() calls it with the
        // dialog, so every click below happens before print() returns. It captures locals by
        // reference, which is why cleanup clears it.
        Report::setPreviewRunner([&](PreviewDialog &dialog) {
            ran = true;
            // The handler receives the rendered document, and its page count shows that all three
            // pages were passed.
            dialog.setPrintHandler([&](const RenderedDocument &doc) { printedPages = doc.pageCount(); return handlerSucceeds; });
            dialog.setExportHandler([&](const RenderedDocument &doc) {
                // The export succeeds only when the row says so and the PDF is actually written.
                return handlerSucceeds && writePdf(doc, m_dir.filePath(QStringLiteral("export.pdf")));
            });
            dialog.show();
            // Waits until the window is exposed, so the simulated clicks reach visible, laid-out
            // widgets.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto *pageLabel = dialog.findChild<QLabel *>(QStringLiteral("LabelPagina"));
            // The label counts pages from 1, while currentPage() counts from 0, as the check after
            // the next click shows.
            QCOMPARE(pageLabel->text(), QStringLiteral("Pagina 1 van 3"));
            QVERIFY(!button(dialog, "ButtonVorige")->isEnabled());
            QTest::mouseClick(button(dialog, "ButtonVolgende"), Qt::LeftButton);
            QCOMPARE(dialog.currentPage(), 1);
            QTest::mouseClick(button(dialog, "ButtonLaatste"), Qt::LeftButton);
            QCOMPARE(pageLabel->text(), QStringLiteral("Pagina 3 van 3"));
            QVERIFY(!button(dialog, "ButtonVolgende")->isEnabled());
            QTest::mouseClick(button(dialog, "ButtonEerste"), Qt::LeftButton);
            QCOMPARE(dialog.currentPage(), 0);
            QTest::keyClick(&dialog, Qt::Key_PageDown);
            QCOMPARE(dialog.currentPage(), 1);
            QTest::keyClick(&dialog, Qt::Key_PageUp);
            QCOMPARE(dialog.currentPage(), 0);
            // One step in and two steps out must end below the starting zoom, so the zoom buttons
            // work in both directions.
            const double zoom = dialog.zoom();
            QTest::mouseClick(button(dialog, "ButtonInzoomen"), Qt::LeftButton);
            QVERIFY(dialog.zoom() > zoom);
            QTest::mouseClick(button(dialog, "ButtonUitzoomen"), Qt::LeftButton);
            QTest::mouseClick(button(dialog, "ButtonUitzoomen"), Qt::LeftButton);
            QVERIFY(dialog.zoom() < zoom);
            if (!action.isEmpty())
                QTest::mouseClick(button(dialog, action.toLatin1().constData()), Qt::LeftButton);
            QTest::mouseClick(button(dialog, "ButtonSluiten"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(report.print(), outcome);
        QVERIFY(ran);
        // Both rows that click the print button check the page count, the cancelled one too, since
        // its handler still ran.
        if (action == u"ButtonAfdrukken")
            QCOMPARE(printedPages, 3);
        if (outcome == Report::Outcome::Exported)
            QCOMPARE(pdfPageCount(m_dir.filePath(QStringLiteral("export.pdf"))), 3);
    }

    // silent selects the abort exception from the database errors header instead of an ordinary
    // runtime error.
    void failingHandler_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("silent");
        QTest::newRow("print fails") << QStringLiteral("ButtonAfdrukken") << false;
        QTest::newRow("export fails") << QStringLiteral("ButtonPdf") << false;
        QTest::newRow("print aborted") << QStringLiteral("ButtonAfdrukken") << true;
    }

    // A print or export that throws reaches the program's error handler, a
    // silent abort reaches nothing, and the preview stays open unprinted.
    void failingHandler()
    {
        QFETCH(QString, action);
        QFETCH(bool, silent);
        QStringList errors;
        // setErrorHandler returns the handler it replaces. This handler rethrows the stored
        // exception to read its what() text.
        const auto previous = orv::ui::setErrorHandler([&](QObject *, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                errors.append(QString::fromUtf8(x.what()));
            }
        });
        MemoryPipeline rows(QStringLiteral("Rijen"), {QStringLiteral("Naam")});
        ReportRenderer engine;
        engine.addPipeline(&rows);
        auto doc = engine.render(threePageLayout(rows));
        QVERIFY(doc.has_value());
        PreviewDialog dialog(std::move(*doc));
        // One handler serves both buttons, and it never returns normally.
        const PreviewDialog::Handler failing = [&](const RenderedDocument &) -> bool {
            if (silent)
                throw orv::db::Abort();
            throw std::runtime_error("Schijf vol");
        };
        dialog.setPrintHandler(failing);
        dialog.setExportHandler(failing);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(button(dialog, action.toLatin1().constData()), Qt::LeftButton);
        // Restores the previous handler before any check. A failing QCOMPARE returns from the
        // function, and the handler left behind would refer to this function's errors list.
        orv::ui::setErrorHandler(previous);
        // The abort reaches no handler, so the list stays empty, while the runtime error arrives
        // once with its message.
        QCOMPARE(errors, silent ? QStringList() : QStringList{QStringLiteral("Schijf vol")});
        QVERIFY(!dialog.printed() && !dialog.exported());
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestReportOutput)
#include "test_report_output.moc"
