// The report archive: a print run kept in an archive file comes back as
// the same pages (item for item and as PDF text), the preview offers it
// only for reports that allow it, and a missing, foreign, truncated or
// altered file is refused with a Dutch message, never read past its end.

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "SampleLayouts.h"
#include "platform/report/ArchiveReader.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/Dialogs.h"

using namespace orv::report;
using namespace orv::report::test;

namespace {

constexpr qsizetype HeaderSize = 8 + 4 + 8 + 32;

// Three invoices over several pages, with a picture, a filled ellipse, an
// italic word-wrapped memo and a coloured line beside the engine's usual
// texts, lines and shapes.
RenderedDocument sampleDocument()
{
    InvoiceData data;
    fillInvoices(data, 3, 45);
    ReportRenderer engine;
    data.attach(engine);
    ReportLayout layout = invoiceLayout();
    Component picture = image(30, 12, Qt::darkGreen, "PNG");
    picture.x = 150; picture.y = 0; picture.width = 20; picture.height = 8;
    Component ellipse;
    ellipse.type = ComponentType::Shape;
    ellipse.shape = ShapeKind::Ellipse;
    ellipse.x = 120; ellipse.y = 0; ellipse.width = 20; ellipse.height = 8;
    ellipse.fillColor = QColor(200, 40, 40, 128);
    Component memo = label(QStringLiteral("Een opmerking die over meer regels loopt: één, twee, drie, vier, vijf."), 0, 0, 40, 12);
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    memo.font.italic = true;
    memo.alignment = Alignment::Center;
    memo.color = Qt::blue;
    Component line;
    line.type = ComponentType::Line;
    line.x = 0; line.y = 13; line.width = 180; line.height = 0;
    line.penColor = Qt::red;
    line.penWidth = 0.8;
    layout.title = band(15, {picture, ellipse, memo, line});
    auto doc = engine.render(layout);
    return doc ? std::move(*doc) : RenderedDocument{};
}

void compareItems(const DrawItem &a, const DrawItem &b)
{
    QCOMPARE(b.kind, a.kind);
    QCOMPARE(b.rect, a.rect);
    QCOMPARE(b.text, a.text);
    QCOMPARE(b.font, a.font);
    QCOMPARE(b.alignment, a.alignment);
    QCOMPARE(b.wordWrap, a.wordWrap);
    QCOMPARE(b.color.rgba(), a.color.rgba());
    QCOMPARE(b.fillColor.isValid(), a.fillColor.isValid());
    if (a.fillColor.isValid())
        QCOMPARE(b.fillColor.rgba(), a.fillColor.rgba());
    QCOMPARE(b.penWidth, a.penWidth);
    QCOMPARE(b.shape, a.shape);
    QCOMPARE(b.image.isNull(), a.image.isNull());
    if (!a.image.isNull())
        QCOMPARE(b.image.convertToFormat(QImage::Format_ARGB32), a.image.convertToFormat(QImage::Format_ARGB32));
}

void compareDocuments(const RenderedDocument &a, const RenderedDocument &b)
{
    QCOMPARE(b.pageCount(), a.pageCount());
    for (size_t p = 0; p < a.pages.size(); ++p) {
        QCOMPARE(b.pages[p].width, a.pages[p].width);
        QCOMPARE(b.pages[p].height, a.pages[p].height);
        QCOMPARE(b.pages[p].items.size(), a.pages[p].items.size());
        for (size_t i = 0; i < a.pages[p].items.size(); ++i) {
            compareItems(a.pages[p].items[i], b.pages[p].items[i]);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Makes the header fit a changed body again, so that the reader gets past
// its checksum and has to judge the body itself.
QByteArray resealed(QByteArray bytes)
{
    const QByteArray body = bytes.mid(HeaderSize);
    qToLittleEndian(quint64(body.size()), bytes.data() + 12);
    bytes.replace(20, 32, QCryptographicHash::hash(body, QCryptographicHash::Sha256));
    return bytes;
}

QPushButton *button(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestReportArchive : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    RenderedDocument m_doc;
    QByteArray m_bytes;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_doc = sampleDocument();
        QVERIFY(m_doc.pageCount() >= 4);
        m_bytes = ReportArchive::toBytes(m_doc);
    }

    void cleanup() { Report::setPreviewRunner({}); }

    // Written to a file and read back: the same pages item for item, and
    // printed to PDF the same text page for page.
    void roundTrip()
    {
        const QString file = m_dir.filePath(QStringLiteral("facturen.RAF"));
        QString error;
        QVERIFY2(ReportArchive::write(m_doc, file, &error), qPrintable(error));
        const auto back = ReportArchive::read(file, &error);
        QVERIFY2(back.has_value(), qPrintable(error));
        compareDocuments(m_doc, *back);

        const QString original = m_dir.filePath(QStringLiteral("origineel.pdf"));
        const QString again = m_dir.filePath(QStringLiteral("uit-archief.pdf"));
        QVERIFY(writePdf(m_doc, original));
        QVERIFY(writePdf(*back, again));
        QCOMPARE(pdfPageCount(again), m_doc.pageCount());
        for (int p = 1; p <= m_doc.pageCount(); ++p)
            QCOMPARE(pdfText(again, p, true), pdfText(original, p, true));
        // The title page, then the invoices.
        QVERIFY(pdfText(again, 1).contains(u"één, twee"));
        QVERIFY(pdfText(again, 2).contains(u"FACTUUR"));

        // An empty run keeps its zero pages.
        const auto none = ReportArchive::fromBytes(ReportArchive::toBytes({}));
        QVERIFY(none.has_value());
        QCOMPARE(none->pageCount(), 0);
    }

    void previewArchiveButton_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("answer");    // the name typed in the save dialog
        QTest::addColumn<QString>("written");   // the file that is there after; empty: none
        QTest::addColumn<Report::Outcome>("outcome");
        QTest::newRow("not allowed") << false << QString() << QString() << Report::Outcome::Closed;
        QTest::newRow("allowed, cancelled") << true << QString() << QString() << Report::Outcome::Closed;
        QTest::newRow("allowed, named") << true << QStringLiteral("run.RAF") << QStringLiteral("run.RAF")
                                        << Report::Outcome::Archived;
        QTest::newRow("allowed, without extension") << true << QStringLiteral("logboek") << QStringLiteral("logboek.RAF")
                                                    << Report::Outcome::Archived;
        // The save dialog asked about "bestaat", not about the file the
        // extension makes: that file is left alone.
        QTest::newRow("allowed, extension makes an existing name") << true << QStringLiteral("bestaat")
                                                                   << QStringLiteral("bestaat.RAF") << Report::Outcome::Closed;
    }

    // The preview's "Archief" button shows only for reports that allow it;
    // the pages it keeps come back in the preview of the archive reader,
    // where they print as before.
    void previewArchiveButton()
    {
        QFETCH(bool, allowed);
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(Report::Outcome, outcome);
        QTemporaryDir dir;
        InvoiceData data;
        fillInvoices(data, 2, 10);
        Report report(invoiceLayout());
        data.attach(report.engine());
        report.setArchiveAllowed(allowed);

        const bool existing = outcome == Report::Outcome::Closed && !written.isEmpty();
        if (existing) {
            QFile old(dir.filePath(written));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("oud");
        }
        orv::ui::ScriptedDialogs dialogs;
        if (allowed)
            dialogs.answerNextFile(answer.isEmpty() ? QString() : dir.filePath(answer));
        int pages = 0;
        Report::setPreviewRunner([&](PreviewDialog &dialog) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            pages = dialog.pageCount();
            QPushButton *archive = button(dialog, "ButtonArchief");
            QVERIFY(archive);
            QCOMPARE(archive->isVisible(), allowed);
            if (allowed)
                QTest::mouseClick(archive, Qt::LeftButton);
            else
                dialog.archive();   // a hidden button does nothing
            QTest::mouseClick(button(dialog, "ButtonSluiten"), Qt::LeftButton);
        });
        QCOMPARE(report.print(), outcome);
        QVERIFY(dialogs.allAnswersUsed());
        QCOMPARE(dialogs.dialogsShown(), allowed ? QStringList{QStringLiteral("Opslaan in archief")} : QStringList());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
        if (existing) {
            QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("Het bestand %1 bestaat al").arg(dir.filePath(written))});
            QFile old(dir.filePath(written));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("oud"));
            return;
        }
        if (written.isEmpty())
            return;

        ArchiveReader reader;
        reader.setArchiveFile(dir.filePath(written));
        const QString pdf = dir.filePath(QStringLiteral("opnieuw.pdf"));
        int shown = 0;
        Report::setPreviewRunner([&](PreviewDialog &dialog) {
            shown = dialog.pageCount();
            QVERIFY(!button(dialog, "ButtonArchief")->isVisibleTo(&dialog));
            dialog.setPrintHandler([&pdf](const RenderedDocument &doc) { return writePdf(doc, pdf); });
            dialog.show();
            QTest::mouseClick(button(dialog, "ButtonAfdrukken"), Qt::LeftButton);
            dialog.close();
        });
        QCOMPARE(reader.print(), Report::Outcome::Printed);
        QCOMPARE(shown, pages);
        QCOMPARE(pdfPageCount(pdf), pages);
        QVERIFY(pdfText(pdf, 1).contains(u"Factuurnummer"));
        QVERIFY(pdfText(pdf).contains(u"Debiteur 101"));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("content");   // written to the file; null: no file
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("Het archiefbestand is beschadigd");
        const QString foreign = QStringLiteral("Het bestand is geen archiefbestand");
        QByteArray altered = m_bytes;
        altered[altered.size() / 2] = char(altered[altered.size() / 2] ^ 0x20);
        QByteArray badSum = m_bytes;
        badSum[25] = char(badSum[25] ^ 1);
        QByteArray version2 = m_bytes;
        version2[8] = 2;
        QByteArray longer = m_bytes + "x";
        // A body that keeps its checksum but claims a page it does not hold.
        QByteArray morePages = m_bytes;
        qToLittleEndian(quint32(m_doc.pageCount() + 1), morePages.data() + HeaderSize);

        QTest::newRow("missing") << QByteArray() << QStringLiteral("kan niet gelezen worden");
        QTest::newRow("empty") << QByteArray("") << foreign;
        QTest::newRow("text file") << QByteArray("Dit is geen archief\n") << foreign;
        QTest::newRow("pdf file") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n") << foreign;
        QTest::newRow("header only") << m_bytes.left(HeaderSize - 1) << foreign;
        QTest::newRow("truncated") << m_bytes.left(m_bytes.size() - 100) << damaged;
        QTest::newRow("one byte more") << longer << damaged;
        QTest::newRow("altered byte") << altered << damaged;
        QTest::newRow("altered checksum") << badSum << damaged;
        QTest::newRow("resealed, page missing") << resealed(morePages) << damaged;
        QTest::newRow("newer version") << version2 << QStringLiteral("onbekende versie (2)");
    }

    // A file that is not a whole archive of this version shows nothing and
    // says why in Dutch.
    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString file = m_dir.filePath(QStringLiteral("geweigerd.RAF"));
        QFile::remove(file);
        if (!content.isNull()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        QString error;
        QVERIFY(!ReportArchive::read(file, &error).has_value());
        QVERIFY2(error.contains(message), qPrintable(error));

        ArchiveReader reader;
        reader.setArchiveFile(file);
        bool shown = false;
        Report::setPreviewRunner([&](PreviewDialog &) { shown = true; });
        QCOMPARE(reader.print(), Report::Outcome::Failed);
        QCOMPARE(reader.lastError(), error);
        QVERIFY(!shown);
    }

    // Random damage behind a fitting checksum, and every truncation of a
    // small archive, never crash the reader and never read past the end;
    // whatever it accepts has sane pages.
    void fuzz()
    {
        // The picture decoder's complaints about broken pictures are expected here.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio=false"));
        RenderedDocument small;
        small.pages.resize(1);
        DrawItem text;
        text.text = QStringLiteral("Tekst");
        text.rect = QRectF(1, 2, 30, 5);
        DrawItem picture;
        picture.kind = DrawItem::Kind::Image;
        picture.image = QImage(4, 3, QImage::Format_RGB32);
        picture.image.fill(Qt::red);
        picture.rect = QRectF(0, 10, 8, 6);
        small.pages[0].items = {text, picture};
        const QByteArray base = ReportArchive::toBytes(small);
        QVERIFY(ReportArchive::fromBytes(base).has_value());

        int accepted = 0;
        for (qsizetype n = 0; n < base.size(); ++n) {
            QVERIFY(!ReportArchive::fromBytes(base.left(n)).has_value());
            if (n > HeaderSize && ReportArchive::fromBytes(resealed(base.left(n))).has_value())
                ++accepted;
        }
        QCOMPARE(accepted, 0);

        QRandomGenerator random(20261214);
        for (const QByteArray &start : {base, m_bytes.left(HeaderSize + 4000)}) {
            for (int round = 0; round < 3000; ++round) {
                QByteArray bytes = start;
                const int changes = 1 + int(random.bounded(8));
                for (int c = 0; c < changes; ++c) {
                    const qsizetype at = HeaderSize + qsizetype(random.bounded(quint32(bytes.size() - HeaderSize)));
                    bytes[at] = char(random.bounded(256));
                }
                if (random.bounded(4) == 0)
                    bytes.truncate(HeaderSize + qsizetype(random.bounded(quint32(bytes.size() - HeaderSize))));
                QString error;
                const auto doc = ReportArchive::fromBytes(resealed(bytes), &error);
                if (!doc) {
                    QVERIFY(!error.isEmpty());
                    continue;
                }
                for (const RenderedPage &page : doc->pages) {
                    QVERIFY(page.width >= 1 && page.height >= 1);
                    for (const DrawItem &d : page.items)
                        QVERIFY(qIsFinite(d.rect.x()) && qIsFinite(d.rect.width()) && d.font.size >= 0);
                }
            }
        }
    }
};

QTEST_MAIN(TestReportArchive)
#include "test_report_archive.moc"
