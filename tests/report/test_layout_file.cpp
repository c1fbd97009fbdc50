// Layout files: written and read back unchanged; damaged or unknown files
// refused with a message, never a crash.

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "SampleLayouts.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Report.h"

using namespace orv::report;
using namespace orv::report::test;

namespace {

// A layout with every kind of component and every setting off its default.
ReportLayout fullLayout()
{
    // Starts from the sample invoice layout and moves every page and column setting off its
    // default.
    ReportLayout l = invoiceLayout();
    l.page.setPaper(QStringLiteral("Custom"));
    l.page.width = 120.65;
    l.page.height = 50.8;
    l.page.orientation = Orientation::Landscape;
    l.page.marginLeft = 19.05;
    // The chained assignment sets the top, bottom and right margins to 0 together.
    l.page.marginTop = l.page.marginBottom = l.page.marginRight = 0;
    l.columns = 2;
    l.columnWidth = 88.9;
    l.columnSpacing = 2.5;

    Component memo;
    memo.type = ComponentType::Memo;
    memo.name = QStringLiteral("MemoTekst");
    // A line break, quotes, braces, brackets and non-ASCII letters put JSON escaping to the test.
    memo.text = QStringLiteral("Regel één\nRegel twee \"met\" tekens {}[]");
    memo.wordWrap = true;
    memo.stretch = true;
    // FontSpec is filled positionally, in its members' declaration order.
    memo.font = FontSpec{QStringLiteral("DejaVu Sans"), 8.5, false, true};
    // This colour is written as "#0a141e". The "bad colour" row and colours() find the memo by
    // that exact text and replace it.
    memo.color = QColor(10, 20, 30);
    memo.alignment = Alignment::Center;

    // A copy of the memo that takes its text from a data field instead of fixed text.
    Component dataMemo = memo;
    dataMemo.name = QStringLiteral("MemoVeld");
    dataMemo.text.clear();
    dataMemo.pipeline = QStringLiteral("DBPipelineFactuurControlebestand");
    dataMemo.field = QStringLiteral("FactuurTekst1");

    Component ellipse;
    ellipse.type = ComponentType::Shape;
    ellipse.shape = ShapeKind::Ellipse;
    // An alpha below 255 makes the writer use the eight-digit form with alpha.
    ellipse.fillColor = QColor(128, 128, 128, 100);
    ellipse.penColor = QColor(Qt::blue);
    ellipse.penWidth = 0.5;
    ellipse.visible = false;

    Component line;
    line.type = ComponentType::Line;
    // A line with negative width is expected to round-trip, unlike the band height that damaged()
    // makes negative.
    line.width = -20;
    line.height = 15;

    Component image = test::image(4, 3, Qt::green, "JPEG");
    image.width = 10;
    image.height = 7.5;

    Component date = systemVariable(SystemVariable::PrintDate, 1, 2);
    date.displayFormat = QStringLiteral("d mmmm yyyy");
    Component count = dbCalc(QStringLiteral("Factuur"), CalcKind::Count, QStringLiteral("Groep1"), 3, 4, QStringLiteral("#0"));
    count.blankWhenZero = true;

    // The title band's "height": 12.25 is the text that the size rows in damaged_data replace.
    // Items 0 (memo) and 4 (image) are checked by index in roundTrip.
    l.title = band(12.25, {memo, dataMemo, ellipse, line, image, date, count,
                           systemVariable(SystemVariable::PageNumber, 0, 0, QStringLiteral("Blad %1")),
                           systemVariable(SystemVariable::PageCount, 0, 0)});
    l.pageStyle = band(50, {label(QStringLiteral("Achtergrond"), 0, 0)});
    Group g;
    g.name = QStringLiteral("Groep1");
    g.pipeline = QStringLiteral("DBPipelineDebiteur");
    g.field = QStringLiteral("Nummer");
    g.newPage = true;
    g.keepTogether = true;
    g.header = band(5, {label(QStringLiteral("Kop"), 0, 0)});
    g.footer = band(6, {label(QStringLiteral("Voet"), 0, 0)});
    // The second group's field "Datum" is what the "group without field" row blanks out.
    l.groups = {g, Group{QStringLiteral("Groep2"), {}, QStringLiteral("Datum"), false, false, {}, {}}};
    return l;
}

// Serialises fullLayout() afresh on each call, so every row starts from the same bytes.
QByteArray validJson()
{
    return LayoutFile::toJson(fullLayout());
}

// Replaces only the first occurrence of from. If from is not found, it returns an empty array, and
// the "empty" row shows such an array is refused.
QByteArray replaced(const QByteArray &from, const QByteArray &to)
{
    QByteArray json = validJson();
    const auto at = json.indexOf(from);
    return at < 0 ? QByteArray() : json.replace(at, from.size(), to);
}

} // namespace

class TestLayoutFile : public QObject {
    Q_OBJECT

private:
    // One directory for the whole class, so later rows overwrite the files of earlier ones.
    QTemporaryDir m_dir;

private slots:
    void roundTrip()
    {
        const ReportLayout original = fullLayout();
        // The name a control record holds keeps its extension.
        const QString file = m_dir.filePath(QStringLiteral("Etiket debiteur.rtm"));
        QString error;
        QVERIFY2(LayoutFile::save(original, file, &error), qPrintable(error));
        const auto read = LayoutFile::load(file, &error);
        QVERIFY2(read.has_value(), qPrintable(error));
        // A successful load leaves the error text empty.
        QVERIFY(error.isEmpty());
        QVERIFY(*read == original);
        QCOMPARE(LayoutFile::toJson(*read), LayoutFile::toJson(original));
        // The image bytes and the memo text are compared on their own as well, in case operator==
        // passes them over.
        QCOMPARE(read->title.items[4].imageData, original.title.items[4].imageData);
        QCOMPARE(read->title.items[0].text, original.title.items[0].text);

        // Through the report as a print routine uses it.
        Report report;
        // Loading and saving through Report must behave like LayoutFile.
        QVERIFY(report.loadLayout(file, &error));
        QVERIFY(report.layout() == original);
        QVERIFY(report.saveLayout(m_dir.filePath(QStringLiteral("kopie.rtm")), &error));
        // Loads without an error pointer and reads the name straight through the optional.
        QCOMPARE(LayoutFile::load(m_dir.filePath(QStringLiteral("kopie.rtm")))->name, original.name);
    }

    // A layout compiled into the program loads by its resource name.
    void builtInLayout()
    {
        QString error;
        // A path starting with ":/" is read from the program's compiled-in resources.
        const auto layout = LayoutFile::load(QStringLiteral(":/layouts/Factuur.rtm"), &error);
        QVERIFY2(layout.has_value(), qPrintable(error));
        QVERIFY(*layout == invoiceLayout());
        // A resource that is not there gets the same "bestaat niet" message as a missing file.
        QVERIFY(!LayoutFile::load(QStringLiteral(":/layouts/Pakbon.rtm"), &error).has_value());
        QVERIFY(error.contains(u"bestaat niet"));
    }

    void damaged_data()
    {
        // Each row gives bytes the reader must refuse and a fragment its message must contain.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // part of the message
        QTest::newRow("empty") << QByteArray() << "geen geldige opmaak";
        QTest::newRow("not json") << QByteArrayLiteral("\x00\x01PK\x03\x04 binary") << "geen geldige opmaak";
        // Half of a valid file, cut mid-structure.
        QTest::newRow("truncated") << validJson().left(validJson().size() / 2) << "geen geldige opmaak";
        QTest::newRow("array") << QByteArray("[1,2,3]") << "bestand: object verwacht";
        // "orvanta-rapport" is the format marker; any other value is refused.
        QTest::newRow("other format") << replaced("orvanta-rapport", "iets-anders") << "format";
        QTest::newRow("newer version") << replaced("\"version\": 1", "\"version\": 2") << "versie 2";
        // Unknown keys are refused, not ignored, at the top level as well as inside components.
        QTest::newRow("unknown top key") << replaced("\"version\": 1", "\"version\": 1, \"script\": \"rm -rf\"") << "onbekend veld 'script'";
        QTest::newRow("unknown component type") << replaced("\"type\": \"label\"", "\"type\": \"script\"") << "waarde 'script' onbekend";
        QTest::newRow("unknown component key") << replaced("\"type\": \"label\"", "\"type\": \"label\", \"expression\": \"x\"") << "onbekend veld 'expression'";
        // "field" belongs to data components, so on a label it counts as unknown.
        QTest::newRow("key of another type") << replaced("\"type\": \"label\"", "\"type\": \"label\", \"field\": \"Naam\"") << "onbekend veld 'field'";
        QTest::newRow("text for a number") << replaced("\"height\": 12.25", "\"height\": \"hoog\"") << "getal verwacht";
        QTest::newRow("negative size") << replaced("\"height\": 12.25", "\"height\": -3") << "buiten";
        // 1e300 is a valid number but falls outside the allowed range, just as the negative height
        // does.
        QTest::newRow("huge size") << replaced("\"height\": 12.25", "\"height\": 1e300") << "buiten";
        QTest::newRow("unknown paper") << replaced("\"paper\": \"Custom\"", "\"paper\": \"B7\"") << "papier 'B7' onbekend";
        QTest::newRow("bad colour") << replaced("\"color\": \"#0a141e\"", "\"color\": \"rood\"") << "kleur 'rood' onbekend";
        // Prepending "***" to the image data makes it invalid base64.
        QTest::newRow("broken image") << replaced("\"data\": \"", "\"data\": \"***") << "base64";
        // The column count must be a whole number, so 1.5 is refused.
        QTest::newRow("fractional columns") << replaced("\"count\": 2", "\"count\": 1.5") << "geheel getal";
        // A left margin of 119.05 leaves no room between the margins.
        QTest::newRow("margins too wide") << replaced("\"left\": 19.05", "\"left\": 119.05") << "marges";
        QTest::newRow("group without field") << replaced("\"field\": \"Datum\"", "\"field\": \"\"") << "veld ontbreekt";
    }

    // Checks each damaged input twice: from bytes, and loaded by file name into a Report that
    // already holds a layout.
    void damaged()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QString error;
        QVERIFY(!LayoutFile::fromJson(json, &error).has_value());
        QVERIFY2(error.contains(expected), qPrintable(error));

        // Loaded by file name, the message names the file; the report keeps its layout.
        const QString file = m_dir.filePath(QStringLiteral("Factuur.rtm"));
        // Truncate keeps a short row from inheriting the tail of a longer earlier one.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        Report report(fullLayout());
        QVERIFY(!report.loadLayout(file, &error));
        // The file-level message starts with the file name and "kon niet gelezen worden".
        QVERIFY2(error.startsWith(QStringLiteral("Layout ") + file + QStringLiteral(" kon niet gelezen worden")), qPrintable(error));
        // A failed load leaves the report's previous layout in place.
        QVERIFY(report.layout() == fullLayout());
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        // An invalid QColor marks text the reader must refuse.
        QTest::addColumn<QColor>("colour"); // invalid: the text is refused
        QTest::newRow("#rrggbb") << "#0a141e" << QColor(10, 20, 30);
        QTest::newRow("#RRGGBB") << "#0A141E" << QColor(10, 20, 30);
        QTest::newRow("#aarrggbb") << "#800a141e" << QColor(10, 20, 30, 128);
        // Opaque "ff" alpha reads as the plain colour, and colours() expects it written back in
        // six-digit form.
        QTest::newRow("#aarrggbb opaque") << "#ff0a141e" << QColor(10, 20, 30);
        QTest::newRow("#aarrggbb clear") << "#00ffffff" << QColor(255, 255, 255, 0);
        QTest::newRow("3 digits") << "#abc" << QColor();
        QTest::newRow("7 digits") << "#0a141e0" << QColor();
        QTest::newRow("9 digits") << "#00a0140e1" << QColor();
        QTest::newRow("12 digits") << "#000a0014001e" << QColor();
        QTest::newRow("no #") << "0a141e" << QColor();
        QTest::newRow("not hex") << "#0g141e" << QColor();
        QTest::newRow("name") << "red" << QColor();
        QTest::newRow("#name") << "#red" << QColor();
    }

    // The reader takes exactly the colours the writer writes: each form it
    // takes comes back as the same colour, written in one of those forms.
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // Puts the text into the memo's colour. The emptiness check below confirms the search text
        // was found.
        const QByteArray json = replaced("\"color\": \"#0a141e\"", "\"color\": \"" + text.toUtf8() + '"');
        QVERIFY(!json.isEmpty());
        QString error;
        const auto read = LayoutFile::fromJson(json, &error);
        if (!colour.isValid()) {
            QVERIFY(!read.has_value());
            QVERIFY2(error.contains(QStringLiteral("kleur '%1' onbekend").arg(text)), qPrintable(error));
            return;
        }
        QVERIFY2(read.has_value(), qPrintable(error));
        const Component *memo = read->findComponent(QStringLiteral("MemoTekst"));
        QCOMPARE(memo->color, colour);
        const QByteArray written = LayoutFile::toJson(*read);
        // The expected written form is #rrggbb when opaque and #aarrggbb otherwise, in
        // QColor::name's lowercase. So "#0A141E" comes back as "#0a141e".
        const QString expected = colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
        QVERIFY2(written.contains("\"color\": \"" + expected.toUtf8() + '"'), written.constData());
        const auto again = LayoutFile::fromJson(written, &error);
        QVERIFY2(again.has_value(), qPrintable(error));
        QVERIFY(*again == *read);
        // A second write of the re-read layout must be byte for byte the first.
        QCOMPARE(LayoutFile::toJson(*again), written);
    }

    void missingFile()
    {
        QString error;
        const QString file = m_dir.filePath(QStringLiteral("bestaat-niet.rtm"));
        QVERIFY(!LayoutFile::load(file, &error).has_value());
        QVERIFY(error.contains(file) && error.contains(u"bestaat niet"));
        // A folder path is refused like a missing file.
        QVERIFY(!LayoutFile::load(m_dir.path(), &error).has_value()); // a folder
        // Saving into a folder that does not exist fails with "kon niet opgeslagen worden".
        QVERIFY(!LayoutFile::save(fullLayout(), m_dir.filePath(QStringLiteral("geen/map/x.rtm")), &error));
        QVERIFY(error.contains(u"kon niet opgeslagen worden"));
    }

    // Sub-reports nested without end are refused.
    void nestingLimit()
    {
        // Wraps the layout in a child sub-report 12 times. toJson still writes it, but fromJson
        // must refuse that depth.
        ReportLayout inner;
        for (int i = 0; i < 12; ++i) {
            ReportLayout outer;
            outer.detail = band(5, {subReport(SubReportMode::Child, inner, 0, 0, 10, 5)});
            inner = outer;
        }
        QString error;
        QVERIFY(!LayoutFile::fromJson(LayoutFile::toJson(inner), &error).has_value());
        QVERIFY2(error.contains(u"te diep"), qPrintable(error));
    }

    // Every cut and a few thousand random byte changes of a good file:
    // refused or read, never a crash.
    void neverCrashes()
    {
        const QByteArray json = validJson();
        // (Without its closing brace; the line end after it is not needed.)
        const qsizetype end = json.lastIndexOf('}');
        // Steps by 7 bytes to keep the number of parses down while still cutting at many places.
        for (qsizetype cut = 0; cut < end; cut += 7)
            QVERIFY(!LayoutFile::fromJson(json.left(cut)).has_value());
        // A fixed seed keeps the random changes the same on every run.
        QRandomGenerator rng(12345);
        int refused = 0;
        for (int i = 0; i < 3000; ++i) {
            QByteArray bad = json;
            for (int k = 0; k < 3; ++k)
                bad[rng.bounded(int(bad.size()))] = char(rng.bounded(256));
            if (!LayoutFile::fromJson(bad).has_value())
                ++refused;
        }
        QVERIFY(refused > 0);
    }
};

// Uses a full application object, unlike the editor test, because images and colours are handled
// here.
QTEST_MAIN(TestLayoutFile)
#include "test_layout_file.moc"
