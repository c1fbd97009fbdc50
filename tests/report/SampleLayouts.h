/*
 * Builds a three-level invoice report and the in-memory data that feeds it. The main layout runs
 * over the invoices pipeline and holds one section sub-report per invoice; that section carries
 * the page header, page footer and summary, and its detail holds a child sub-report over the
 * invoice's lines. InvoiceData owns the three pipelines the layouts name, and attach hands them to
 * a renderer along with a callback that refills the lines and debtor pipelines from the current
 * invoice row. fillInvoices fills an InvoiceData with generated invoices before rendering.
 */
#pragma once
// Sample layouts and fixture data shared by the report tests and the
// benchmark: an invoice run with one section per invoice and its lines.

#include <QDate>

#include "ReportTestSupport.h"
#include "platform/report/Pipeline.h"
#include "platform/report/ReportRenderer.h"

namespace orv::report::test {

inline const QString Money = QStringLiteral("##,###,##0.00");

// Main report over the invoices; each invoice is a section with its own
// page header and footer and a child sub-report over its lines.
inline ReportLayout invoiceLayout()
{
    ReportLayout lines;
    lines.name = QStringLiteral("Factuurregels");
    lines.pipeline = QStringLiteral("DBPipelineFactuurregels");
    // The line fields are given no pipeline name. The order of this list matters, because the two
    // alignment lines below refer to Aantal and Regeltotaal as items 2 and 3.
    lines.detail = band(6, {dbText({}, QStringLiteral("Artikelnummer"), 0, 0, 30),
                            dbText({}, QStringLiteral("Omschrijving"), 32, 0, 70),
                            dbText({}, QStringLiteral("Aantal"), 104, 0, 25, Money, true),
                            dbText({}, QStringLiteral("Regeltotaal"), 140, 0, 38, Money, true)});
    lines.detail.items[2].alignment = Alignment::Right;
    lines.detail.items[3].alignment = Alignment::Right;
    // A sum of Regeltotaal with no reset group, placed and formatted like the Regeltotaal column
    // above it.
    Component total = dbCalc(QStringLiteral("Regeltotaal"), CalcKind::Sum, {}, 140, 2, Money);
    total.alignment = Alignment::Right;
    Component rule;
    rule.type = ComponentType::Line;
    // A zero-height line spanning the Regeltotaal column (x 140, width 38) just above the total.
    rule.x = 140; rule.y = 1; rule.width = 38; rule.height = 0;
    lines.summary = band(10, {rule, label(QStringLiteral("Totaal"), 104, 2, 30), total});

    ReportLayout invoice;
    invoice.name = QStringLiteral("Factuur");
    invoice.page.marginTop = 10; invoice.page.marginBottom = 16; invoice.page.marginLeft = 20; invoice.page.marginRight = 10;
    Component title = label(QStringLiteral("FACTUUR"), 0, 0, 80, 8);
    title.font.size = 14;
    title.font.bold = true;
    Component frame;
    frame.type = ComponentType::Shape;
    // A grey fill with no outline behind the column headings, which start at the same y of 32 and
    // fit inside its height of 7.
    frame.x = 0; frame.y = 32; frame.width = 180; frame.height = 7;
    frame.fillColor = QColor(0xd0, 0xd0, 0xd0);
    frame.penWidth = 0;
    invoice.pageHeader = band(40, {title,
                                   label(QStringLiteral("Factuurnummer"), 0, 10, 35),
                                   dbText(QStringLiteral("DBPipelineFacturen"), QStringLiteral("Factuur"), 36, 10, 30, QStringLiteral("#######0")),
                                   label(QStringLiteral("Factuurdatum"), 0, 16, 35),
                                   dbText(QStringLiteral("DBPipelineFacturen"), QStringLiteral("Datum"), 36, 16, 30, QStringLiteral("dd/mm/yyyy"), true),
                                   dbText(QStringLiteral("DBPipelineDebiteur"), QStringLiteral("Naam"), 100, 10, 80),
                                   frame,
                                   label(QStringLiteral("Artikelcode"), 0, 32, 30), label(QStringLiteral("Omschrijving"), 32, 32, 60),
                                   label(QStringLiteral("Aantal"), 104, 32, 25), label(QStringLiteral("Bedrag"), 140, 32, 38)});
    invoice.pageFooter = band(12, {systemVariable(SystemVariable::PageNofM, 0, 4),
                                   systemVariable(SystemVariable::PrintDateTime, 120, 4)});
    invoice.detail = band(8, {subReport(SubReportMode::Child, lines, 0, 0, 180, 8)});
    Component amount = dbText(QStringLiteral("DBPipelineFacturen"), QStringLiteral("Factuurbedrag"), 140, 2, 38, Money);
    amount.alignment = Alignment::Right;
    amount.font.bold = true;
    invoice.summary = band(10, {label(QStringLiteral("Factuurbedrag"), 104, 2, 35), amount});

    ReportLayout main;
    main.name = QStringLiteral("Facturen");
    main.pipeline = QStringLiteral("DBPipelineFacturen");
    // The main layout takes the section's margins, so both share one page setup.
    main.page = invoice.page;
    Component section = subReport(SubReportMode::Section, invoice, 0, 0, 180, 10);
    // Page numbers restart for each invoice section, which is what the PageNofM footer counts
    // within.
    section.resetPageNumbers = true;
    main.detail = band(10, {section});
    return main;
}

// Invoices, lines and debtors; `lines` reopens on the current invoice when
// reopen() is called, as the detail band's event does.
struct InvoiceData {
    // The column order must match addInvoice's row: number, date, debtor number, amount.
    MemoryPipeline invoices{QStringLiteral("DBPipelineFacturen"),
                            {QStringLiteral("Factuur"), QStringLiteral("Datum"), QStringLiteral("Debiteurennummer"),
                             QStringLiteral("Factuurbedrag")}};
    MemoryPipeline lines{QStringLiteral("DBPipelineFactuurregels"),
                         {QStringLiteral("Factuur"), QStringLiteral("Artikelnummer"), QStringLiteral("Omschrijving"),
                          QStringLiteral("Aantal"), QStringLiteral("Regeltotaal")}};
    MemoryPipeline debtor{QStringLiteral("DBPipelineDebiteur"), {QStringLiteral("Nummer"), QStringLiteral("Naam")},
                          Pipeline::Mode::SingleRecord};
    // invoice number -> its lines, debtor number -> name
    std::map<int, std::vector<QVariantList>> allLines;
    std::map<int, QString> debtors;
    // Counts reopen calls, so a test can check how often the lines were refilled.
    int reopened = 0;

    void addInvoice(int number, QDate date, int debtorNumber, const std::vector<QVariantList> &invoiceLines)
    {
        // The amount is the sum of element 3 of each line, its Regeltotaal; a line without it adds
        // 0. For lines totalling 12.5, 25 and 37.5 the invoice amount is 75.
        double total = 0;
        for (const QVariantList &l : invoiceLines)
            total += l.value(3).toDouble();
        invoices.addRow({number, date, debtorNumber, total});
        // Adding the same invoice number twice adds a second invoice row and appends the new lines
        // to the stored ones.
        auto &stored = allLines[number];
        for (const QVariantList &l : invoiceLines)
            stored.push_back(QVariantList{number} + l);
        // A debtor gets the generated name "Debiteur N" only the first time its number appears.
        if (!debtors.count(debtorNumber))
            debtors[debtorNumber] = QStringLiteral("Debiteur %1").arg(debtorNumber);
    }

    // Gives the engine the three pipelines; the lines reopen before each invoice.
    void attach(ReportRenderer &engine)
    {
        // The engine is given pointers, so this InvoiceData must outlive the render; the callback
        // captures this for the same reason.
        engine.addPipeline(&invoices);
        engine.addPipeline(&lines);
        engine.addPipeline(&debtor);
        engine.onBeforeGenerate(QStringLiteral("Facturen"), [this] { reopen(); });
    }

    void reopen()
    {
        ++reopened;
        lines.clear();
        // operator[] inserts an empty list for an invoice without lines, so its lines pipeline is
        // simply left empty.
        for (const QVariantList &l : allLines[invoices.value(QStringLiteral("Factuur")).toInt()])
            lines.addRow(l);
        debtor.clear();
        const int d = invoices.value(QStringLiteral("Debiteurennummer")).toInt();
        // The debtor pipeline is single-record, so it holds just the current invoice's debtor; an
        // unknown number gets an empty name through operator[].
        debtor.addRow({d, debtors[d]});
    }
};

// n invoices with `linesEach` lines each.
inline void fillInvoices(InvoiceData &data, int n, int linesEach)
{
    for (int i = 0; i < n; ++i) {
        std::vector<QVariantList> lines;
        for (int j = 0; j < linesEach; ++j)
            lines.push_back({QStringLiteral("ART%1").arg(j + 1, 3, 10, QChar(u'0')), QStringLiteral("Artikel nummer %1").arg(j + 1),
                             j + 1, (j + 1) * 12.5});
        // Invoice numbers start at 2000 and debtors cycle through the seven numbers 100 to 106, so
        // invoice 9 goes to debtor 102.
        data.addInvoice(2000 + i, QDate(2026, 6, 1 + i % 28), 100 + i % 7, lines);
    }
}

} // namespace orv::report::test
