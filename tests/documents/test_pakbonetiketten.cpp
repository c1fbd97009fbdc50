// The labels of packing slip lines on a real administration: the label rows
// made from the lines of one slip (an article line starts a label, the text
// lines after it fill its second to fourth description, a fourth one is
// left out, a text line as the first line makes a label of its own; the
// fields of the line, its sizes and Betreft and the article's name and unit
// copied), and the label dialog driven with clicks: one 120.65 x 50.8 mm
// page per label read back from the PDF, on the printer chosen for the run;
// an empty table; a layout chosen and remembered, one that cannot be read
// and a default that is missing; "&Annuleren".

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/FrmPrtPakEtiket.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PreviewHulp.h"

using namespace orv;
using orv::testhulp::bronLayouts;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;

namespace {

const QString Geen = QStringLiteral("Er zijn geen gegevens aanwezig");

// A line of a slip: article code and description; quantities follow the line number.
struct Lijn {
    const char *artikel;
    const char *omschrijving;
};

// Packing slip 201 of debtor 1 with the given lines; the articles have a
// unit, and the company name is set.
class Fixture {
public:
    explicit Fixture(const std::vector<Lijn> &lijnen = {})
    {
        std::vector<Rij> rijen{rij("FactuurPakbonnen", {{"Pakbon", 201}, {"Order", 10}, {"Debiteurennummer", 1},
                                                        {"Datum", QDate(2026, 3, 2)}, {"KodeVerwerking", 0}})};
        int n = 0;
        for (const Lijn &l : lijnen) {
            ++n;
            rijen.push_back(rij("FactuurPakbonregels",
                                {{"Pakbon", 201}, {"Regelnummer", n * 10}, {"Artikelnummer", l.artikel},
                                 {"Omschrijving", QString::fromUtf8(l.omschrijving)}, {"AantalBesteld", n + 10.0},
                                 {"AantalReedsGeleverd", n + 0.5}, {"AantalLevering", n * 1000.25},
                                 {"AantalBackorder", n + 0.25}, {"Prijs", n * 2.5}, {"Maat1", n + 1.0},
                                 {"Maat2", n + 2.0}, {"MaatBerekend", (n + 1.0) * (n + 2.0)},
                                 {"Betreft", QStringLiteral("Betreft %1").arg(n)}}));
        }
        AdministratieMaker::schrijfRijen(adm.db, rijen);
        adm.db.execute(QStringLiteral("UPDATE FactuurArtikelen SET Eenheid='kg' WHERE Artikelnummer='A1'"));
        adm.db.execute(QStringLiteral("UPDATE FactuurArtikelen SET Eenheid='rol' WHERE Artikelnummer='M1'"));
        adm.db.execute(QStringLiteral("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV'"));
        adm.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET Overiglayout2='oud.rtm'"));
        modules = std::make_unique<testhulp::Modules>(adm.pad());
        facturen = std::make_unique<TDataPrintenFacturen>(modules->jet, modules->fac);
        pakbonnen = std::make_unique<TDataPrintenPakbonnen>(modules->jet, modules->fac, *facturen);
        data = std::make_unique<TDataPrintenPakbonregels>(modules->jet, modules->fac);
    }
    ~Fixture()
    {
        report::Report::setPreviewRunner({});
        report::PrinterChoice::choose({});
        report::PrinterChoice::setInstalledPrintersSource({});
    }

    // The lines of the slip as the viewer opens them, turned into labels.
    db::Query &vul()
    {
        db::Query &regels = *pakbonnen->QueryPakbonregels;
        regels.close();
        regels.paramByName(QStringLiteral("ParPakbon")).setAsInteger(201);
        regels.open();
        data->VulPakbonregels(regels);
        return regels;
    }

    // The preview exports to `pdf`.
    void naarPdf(const QString &pdf)
    {
        report::Report::setPreviewRunner([this, pdf](report::PreviewDialog &d) {
            ++previews;
            d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
            d.exportPdf();
        });
    }

    // The dialog run modally as the viewer runs it: `wat` is done in it,
    // then "&Start printen" is clicked. Returns the dialog's result.
    int druk(const QString &programmamap = bronLayouts(), const std::function<void(TFrmPrtPakEtiket &)> &wat = {})
    {
        TFrmPrtPakEtiket dialoog(*data, programmamap);
        dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmPrtPakEtiket &>(d);
            f.show();
            layoutBijStart = f.RzButtonEditLayout->text();
            if (wat)
                wat(f);
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            startAan = f.ButtonStart->isEnabled();
            printer = f.ppReportEtiket().printerName();
            return ui::ScriptedDialogs::KeepResult;
        });
        return ui::dialogs().exec(dialoog);
    }

    QString onthouden() const
    {
        return modules->fac.TableFCtr->fieldByName(QStringLiteral("Overiglayout2")).asString();
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
    std::unique_ptr<TDataPrintenFacturen> facturen;
    std::unique_ptr<TDataPrintenPakbonnen> pakbonnen;
    std::unique_ptr<TDataPrintenPakbonregels> data;
    ui::ScriptedDialogs dialogen;
    int previews = 0;
    QString layoutBijStart;
    bool startAan = false;
    QString printer;   // the report's printer after the print
};

// The label rows: "Regelnummer|Artikelnummer|Omschrijving1|2|3|4".
QStringList labels(db::Dataset &m)
{
    QStringList uit;
    for (m.first(); !m.eof(); m.next()) {
        QStringList delen{QString::number(m.fieldByName(QStringLiteral("Regelnummer")).asInteger()),
                          m.fieldByName(QStringLiteral("Artikelnummer")).asString()};
        for (int i = 1; i <= 4; ++i)
            delen << m.fieldByName(QStringLiteral("Omschrijving%1").arg(i)).asString();
        uit << delen.join(u'|');
    }
    return uit;
}

// The text of each page of a PDF, its non-empty lines simplified and joined by "|".
QStringList paginas(const QString &pdf)
{
    QStringList uit;
    for (int p = 1; p <= report::test::pdfPageCount(pdf); ++p) {
        QStringList regels;
        for (const QString &r : report::test::pdfText(pdf, p, true).split(u'\n'))
            if (!r.simplified().isEmpty())
                regels << r.simplified();
        uit << regels.join(u'|');
    }
    return uit;
}

void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

const std::vector<Lijn> Slip{{"A1", "Appels Elstar"}, {"Tekst", "Per kist"}, {"Tekst", "Koel bewaren"},
                             {"M1", "Matten"}};

} // namespace

Q_DECLARE_METATYPE(std::vector<Lijn>)

class TestPakbonetiketten : public QObject {
    Q_OBJECT

private slots:
    void vulPakbonregels_data()
    {
        QTest::addColumn<std::vector<Lijn>>("lijnen");
        QTest::addColumn<QStringList>("etiketten");
        QTest::newRow("no lines") << std::vector<Lijn>{} << QStringList{};
        QTest::newRow("articles without text lines")
            << std::vector<Lijn>{{"A1", "Appels"}, {"B2", "Bonen"}}
            << QStringList{"1|A1|Appels|||", "2|B2|Bonen|||"};
        QTest::newRow("one text line")
            << std::vector<Lijn>{{"A1", "Appels"}, {"Tekst", "t1"}, {"B2", "Bonen"}}
            << QStringList{"1|A1|Appels|t1||", "2|B2|Bonen|||"};
        QTest::newRow("three text lines")
            << std::vector<Lijn>{{"A1", "Appels"}, {"Tekst", "t1"}, {"Tekst", "t2"}, {"Tekst", "t3"}}
            << QStringList{"1|A1|Appels|t1|t2|t3"};
        QTest::newRow("four text lines: the fourth left out")
            << std::vector<Lijn>{{"A1", "Appels"}, {"Tekst", "t1"}, {"Tekst", "t2"}, {"Tekst", "t3"},
                                 {"Tekst", "t4"}, {"Tekst", "t5"}, {"B2", "Bonen"}, {"Tekst", "b1"}}
            << QStringList{"1|A1|Appels|t1|t2|t3", "2|B2|Bonen|b1||"};
        QTest::newRow("a text line first makes its own label")
            << std::vector<Lijn>{{"Tekst", "Kop"}, {"Tekst", "k1"}, {"A1", "Appels"}}
            << QStringList{"1|Tekst|Kop|k1||", "2|A1|Appels|||"};
    }
    void vulPakbonregels()
    {
        QFETCH(std::vector<Lijn>, lijnen);
        Fixture f(lijnen);
        db::Query &regels = f.vul();
        QTEST(labels(*f.data->JvMemoryDataPakbonregels), "etiketten");
        QCOMPARE(f.data->HeeftRegels(), !lijnen.empty());
        if (!lijnen.empty())   // the lines are left on their first row
            QCOMPARE(regels.fieldByName(QStringLiteral("Regelnummer")).asInteger(), 10);
    }

    // Every field of a label row comes from the line that started it (with
    // its sizes and Betreft) and the article; filling again starts empty;
    // closing leaves no rows.
    void veldenGekopieerd()
    {
        Fixture f(Slip);
        f.vul();
        f.vul();
        db::MemDataset &m = *f.data->JvMemoryDataPakbonregels;
        QCOMPARE(m.recordCount(), 2);
        m.last();
        const auto veld = [&m](const char *naam) { return m.fieldByName(QLatin1String(naam)).value(); };
        const QList<QPair<const char *, QVariant>> verwacht{
            {"Pakbon", 201},           {"Regelnummer", 2},          {"Artikelnummer", "M1"},
            {"Artikelnaam", "Matten"}, {"Omschrijving1", "Matten"}, {"Omschrijving2", QVariant()},
            {"AantalBesteld", 14.0},   {"AantalReedsGeleverd", 4.5}, {"AantalLevering", 4001.0},
            {"AantalBackorder", 4.25}, {"Prijs", 10.0},             {"Eenheid", "rol"},
            {"Maat1", 5.0},            {"Maat2", 6.0},              {"MaatBerekend", 30.0},
            {"Betreft", "Betreft 4"}};
        for (const auto &[naam, waarde] : verwacht)
            QVERIFY2(veld(naam).toString() == waarde.toString(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(naam), veld(naam).toString())));
        m.first();
        QCOMPARE(veld("Eenheid").toString(), QStringLiteral("kg"));
        QCOMPARE(veld("Betreft").toString(), QStringLiteral("Betreft 1"));
        f.data->Sluit();
        QVERIFY(!m.isActive());
        QVERIFY(!f.data->HeeftRegels());
    }

    // One label per page on the label paper: the descriptions, the company
    // name in bold, the quantity delivered and the unit, on the printer
    // chosen for the run. The remembered layout that is gone gives way to
    // the default and is forgotten.
    void etiketten()
    {
        Fixture f(Slip);
        report::PrinterChoice::setInstalledPrintersSource([] { return QStringList{"Laser", "Etiket"}; });
        report::PrinterChoice::choose(QStringLiteral("Etiket"));
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("etiket.pdf"));
        f.naarPdf(pdf);
        f.vul();
        QCOMPARE(f.druk(), int(QDialog::Accepted));
        QCOMPARE(f.layoutBijStart, QStringLiteral("oud.rtm"));
        QCOMPARE(f.dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);
        QVERIFY(f.startAan);
        QCOMPARE(f.printer, QStringLiteral("Etiket"));
        QCOMPARE(paginas(pdf), (QStringList{"Appels Elstar|Per kist|Koel bewaren|Orvanta Handel BV|1.000,25 kg",
                                            "Matten|Orvanta Handel BV|4.001,00 rol"}));
        QCOMPARE(report::test::pdfPageSize(pdf), QStringLiteral("342 x 144"));   // 120,65 by 50,8 mm
        QVERIFY(report::test::runTool(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("Bold")));
        QCOMPARE(f.onthouden(), QString());
    }

    // No rows (nothing filled yet, or a slip without lines): the message
    // and no preview, the dialog closed with OK.
    void leeg()
    {
        Fixture f;
        f.naarPdf(QStringLiteral("nooit.pdf"));
        QCOMPARE(f.druk(), int(QDialog::Accepted));
        QCOMPARE(f.dialogen.messageTexts(), QStringList{Geen});
        f.vul();
        QCOMPARE(f.druk(), int(QDialog::Accepted));
        QCOMPARE(f.dialogen.messageTexts(), (QStringList{Geen, Geen}));
        QCOMPARE(f.previews, 0);
        QVERIFY(f.startAan);
        QCOMPARE(f.onthouden(), QStringLiteral("oud.rtm"));
    }

    // "&Annuleren" closes the dialog without printing.
    void annuleren()
    {
        Fixture f(Slip);
        f.naarPdf(QStringLiteral("nooit.pdf"));
        f.vul();
        TFrmPrtPakEtiket dialoog(*f.data, bronLayouts());
        f.dialogen.answerNext([](QDialog &d) {
            QTest::mouseClick(static_cast<TFrmPrtPakEtiket &>(d).ButtonStop, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        QCOMPARE(ui::dialogs().exec(dialoog), int(QDialog::Rejected));
        QCOMPARE(f.previews, 0);
        QCOMPARE(f.dialogen.messageTexts(), QStringList{});
    }

    // A layout chosen with the browse button prints and is remembered, and
    // the next dialog shows it; once it cannot be read it is told, then
    // "no data", nothing printed and the choice kept.
    void gekozenLayout()
    {
        Fixture f(Slip);
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("etiket.pdf"));
        const QString eigen = map.filePath(QStringLiteral("eigen.rtm"));
        QFile bron(bronLayouts() + TFrmPrtPakEtiket::standaardLayout());
        QVERIFY(bron.open(QIODevice::ReadOnly));
        schrijf(eigen, bron.readAll().replace("\"Omschrijving1\"", "\"Artikelnaam\""));
        f.naarPdf(pdf);
        f.vul();
        f.druk(bronLayouts(), [&](TFrmPrtPakEtiket &d) {
            f.dialogen.answerNextFile(eigen);
            d.RzButtonEditLayout->clickButton(0);
        });
        QVERIFY(f.dialogen.dialogsShown().contains(QStringLiteral("Selecteer een etiketlayout")));
        QCOMPARE(f.previews, 1);
        QCOMPARE(paginas(pdf).value(0), QStringLiteral("Appels|Per kist|Koel bewaren|Orvanta Handel BV|1.000,25 kg"));
        QCOMPARE(f.onthouden(), eigen);

        schrijf(eigen, "{\"format\": ");
        f.druk();
        QCOMPARE(f.layoutBijStart, eigen);
        QCOMPARE(f.dialogen.messageTexts(), (QStringList{QStringLiteral("Layout ") + eigen
                                                             + QStringLiteral(" kon niet geopend worden"),
                                                         Geen}));
        QCOMPARE(f.previews, 1);
        QCOMPARE(f.onthouden(), eigen);
    }

    // Without the default layout in the program folder: told, then "no
    // data", nothing printed.
    void standaardOntbreekt()
    {
        Fixture f(Slip);
        QTemporaryDir map;
        f.naarPdf(map.filePath(QStringLiteral("nooit.pdf")));
        f.vul();
        const QString programmamap = map.path() + u'/';
        f.druk(programmamap);
        QCOMPARE(f.dialogen.messageTexts(),
                 (QStringList{QStringLiteral("Layout ") + programmamap + TFrmPrtPakEtiket::standaardLayout()
                                  + QStringLiteral(" kon niet geopend worden"),
                              Geen}));
        QCOMPARE(f.previews, 0);
        QCOMPARE(f.onthouden(), QStringLiteral("oud.rtm"));
    }
};

QTEST_MAIN(TestPakbonetiketten)
#include "test_pakbonetiketten.moc"
