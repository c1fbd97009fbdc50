// The look of the layout designer on the sample invoice layout: the window
// rendered offscreen and compared with a stored picture (designer.png beside
// this file) within the tolerance of BeeldVergelijking.h; a band that is
// drawn otherwise differs in more (the test checks that it does).
// ORV_NIEUWE_REFERENTIE=1 writes the picture anew.

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <QtTest>

#include "platform/report/LayoutDesigner.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Pipeline.h"
#include "widgets/BeeldVergelijking.h"

using namespace orv;
using namespace orv::report;

// Compares a grab of the layout designer showing the sample invoice layout with the stored
// reference picture.
class TestDesignerBeeld : public QObject {
    Q_OBJECT
private slots:
    // Every later grab depends on test::zetVasteStijl succeeding; the run stops here if it returns
    // false.
    void initTestCase()
    {
        QVERIFY(test::zetVasteStijl());
    }

    void factuur()
    {
        const QString referentie = qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/report/designer.png");
        QString fout;
        const auto layout = LayoutFile::load(
            qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/report/layouts/Factuur.rtm"), &fout);
        QVERIFY2(layout.has_value(), qPrintable(fout));
        // The pipeline names match those the layout refers to; the pipelines carry field names and
        // no rows, which is what the expanded data tree shows.
        MemoryPipeline facturen(QStringLiteral("DBPipelineFacturen"),
                                {QStringLiteral("Factuur"), QStringLiteral("Datum"), QStringLiteral("Factuurbedrag")});
        MemoryPipeline regels(QStringLiteral("DBPipelineFactuurregels"),
                              {QStringLiteral("Artikelnummer"), QStringLiteral("Omschrijving"), QStringLiteral("Aantal"),
                               QStringLiteral("Regeltotaal")});
        MemoryPipeline debiteur(QStringLiteral("DBPipelineDebiteur"), {QStringLiteral("Naam")});

        LayoutDesigner designer;
        designer.setWindowTitle(QStringLiteral("Bewerken layout rapport"));
        designer.setPipelines({&facturen, &regels, &debiteur});
        designer.setLayout(*layout, QStringLiteral("Factuur.rtm"));
        // A fixed window size keeps the grab the same size as the stored picture.
        designer.resize(1200, 800);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        // The tree is expanded and pending events are processed so the grab shows every field, as
        // in the reference.
        designer.dataTree()->expandAll();
        QApplication::processEvents();
        const QImage nu = designer.grab().toImage();
        // When regenerating, the new picture is saved and the test is skipped, so a picture is
        // never compared with itself.
        if (qEnvironmentVariableIntValue("ORV_NIEUWE_REFERENTIE") == 1) {
            QVERIFY(nu.save(referentie));
            QSKIP("Het referentiebeeld is opnieuw geschreven");
        }
        const QImage ref(referentie);
        QVERIFY2(!ref.isNull(), qPrintable(referentie));
        // On a mismatch the current grab is saved to the temp directory, and the failure message
        // names that path.
        const QString afwijkend = QDir::temp().filePath(QStringLiteral("designer-nu.png"));
        const double aandeel = test::beeldVerschil(nu, ref);
        if (aandeel > test::ToegestaanAandeel)
            nu.save(afwijkend);
        // aandeel is a fraction of points that differ; 0.0123, for example, is printed as "1.23 %"
        // with two decimals.
        QVERIFY2(aandeel <= test::ToegestaanAandeel,
                 qPrintable(QStringLiteral("%1 % van de punten wijkt af (zie %2)")
                                .arg(aandeel * 100, 0, 'f', 2)
                                .arg(afwijkend)));

        // The comparison sees a band drawn otherwise.
        QVERIFY(designer.editor().setBandHeight({BandType::PageHeader}, layout->pageHeader.height + 15));
        QApplication::processEvents();
        // ref still holds the picture from before the change; a page header 15 mm higher must
        // differ by more than the tolerance.
        QVERIFY(test::beeldVerschil(designer.grab().toImage(), ref) > test::ToegestaanAandeel);
    }
};

QTEST_MAIN(TestDesignerBeeld)
#include "test_designerbeeld.moc"
