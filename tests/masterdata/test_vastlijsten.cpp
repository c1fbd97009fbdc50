// The lists of the simple fixed-data tabs: printed from the tab's print
// button through the preview into a PDF, read back with pdftotext: the
// title, the administration, the column captions, the lines in key order
// with their formats, the foot; and the copies they read closed with the tab.

#include <QToolButton>
#include <QtTest>

#include "VastFixture.h"
#include "data/StandFacK.h"
#include "masterdata/TbsVast.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportTestSupport.h"

using namespace orv;
using namespace orv::test;

Q_DECLARE_METATYPE(orv::test::VastTab)

class TestVastLijsten : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    void cleanup() { report::Report::setPreviewRunner({}); }

    void lijst_data()
    {
        QTest::addColumn<VastTab>("sub");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("regels");   // the lines of the PDF that must stand in it, in this order
        QTest::newRow("routes") << Routes << "Printen van routes"
                                << QStringList{"Routes", "Nummer Naam", "4 Zuid", "7 Abbekerk", "12 Noord",
                                               "30 ABC-straat"};
        QTest::newRow("valutakodes")
            << Valutakodes << "Printen van valutakodes"
            << QStringList{"Valutakodes",
                           "Nummer Omschrijving Omschrijving verkort Koers Optelwaarde grootboek Afrondingspositie",
                           "4 Zuid ZUI 6,00000 400 2", "12 Noord NOO 18,00000 1200 2", "30 ABC-straat ABC 45,00000 3000 2"};
        QTest::newRow("groepen") << Groepen << "Printen van groepen"
                                 << QStringList{"Groepen", "Nummer Naam Omzetsoort", "4 Zuid 4", "7 Abbekerk 2",
                                                "30 ABC-straat 0"};
        QTest::newRow("prijslijsten") << Prijslijsten << "Printen van gegevens prijslijsten"
                                      << QStringList{"Prijslijsten", "Nummer Naam Valutakode", "4 Zuid 4 ZUI",
                                                     "12 Noord 4 ZUI"};
        QTest::newRow("artikelgroepen") << Artikelgroepen << "Printen van artikelgroepen"
                                        << QStringList{"Artikelgroepen", "Grootboekrekeningen omzet",
                                                       "Nummer Naam 1 2 3 4", "4 Zuid 8000 8010 8000 8010",
                                                       "30 ABC-straat 8000 8010 8000 8010"};
    }
    void lijst()
    {
        QFETCH(VastTab, sub);
        QFETCH(QString, hint);
        QFETCH(QStringList, regels);
        const QString pdf = m_map.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        int getoond = 0;
        report::Report::setPreviewRunner([&](report::PreviewDialog &d) {
            ++getoond;
            d.setExportHandler([&](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
            d.exportPdf();
        });
        VastOpstelling o;
        auto *tab = o.kies<TTbsVast>(sub);
        auto *knop = tab->findChild<QToolButton *>(QStringLiteral("SpdPrint"));
        QCOMPARE(knop->toolTip(), hint);
        QTest::mouseClick(knop, Qt::LeftButton);
        QCOMPARE(getoond, 1);

        // Regular blanks and one line per text line, as the list reads.
        QStringList tekst;
        for (QString r : report::test::pdfText(pdf, 0, true).split(u'\n'))
            if (!(r = r.simplified()).isEmpty())
                tekst << r;
        int vanaf = 0;
        for (const QString &regel : regels) {
            const int i = tekst.indexOf(regel, vanaf);
            QVERIFY2(i >= 0, qPrintable(regel + QStringLiteral(" in:\n") + tekst.join(u'\n')));
            vanaf = i + 1;
        }
        QCOMPARE(tekst.at(1), QStringLiteral("Administratie: 17 Handel Testbedrijf"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Datum: \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d Blad: 1$"))
                     .match(tekst.last())
                     .hasMatch(),
                 qPrintable(tekst.last()));
        QCOMPARE(report::test::pdfPageCount(pdf), 1);

        // Leaving the tab closes the copies the list read.
        TStandFacK &k = *StandFacK();
        const auto open = [&] {
            return k.TableKRou->isActive() || k.TableKVal->isActive() || k.TableKGrp->isActive()
                   || k.TableKPrl->isActive() || k.TableKOmzGrp->isActive();
        };
        QVERIFY(open());
        klikTab(o.scherm.PCSub[4], Debiteuren);
        QVERIFY(!open());
    }
};

QTEST_MAIN(TestVastLijsten)
#include "test_vastlijsten.moc"
