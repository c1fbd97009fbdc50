// The printer a report gets before printing, with the installed printers
// replaced (the offscreen platform has none).

#include <QTest>

#include "common/ZetRapportPrinter.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/Report.h"

using orv::report::PrinterChoice;
using orv::report::Report;

class TestZetRapportPrinter : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        PrinterChoice::choose(QString());
        PrinterChoice::setInstalledPrintersSource({});
    }

    void printer_data()
    {
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QStringList>("geinstalleerd");
        QTest::addColumn<QString>("verwacht");
        const QStringList twee{QStringLiteral("Laser"), QStringLiteral("Etiket")};
        QTest::newRow("niets gekozen: eigen printer") << QString() << twee << "Kantoor";
        QTest::newRow("niets gekozen, geen printers") << QString() << QStringList() << "Kantoor";
        QTest::newRow("gekozen printer") << "Etiket" << twee << "Etiket";
        QTest::newRow("gekozen printer weg: eerste") << "Weg" << twee << "Laser";
        QTest::newRow("geen printers: Default") << "Weg" << QStringList() << "Default";
    }

    void printer()
    {
        QFETCH(QString, gekozen);
        QFETCH(QStringList, geinstalleerd);
        QFETCH(QString, verwacht);
        PrinterChoice::setInstalledPrintersSource([geinstalleerd] { return geinstalleerd; });
        PrinterChoice::choose(gekozen);
        Report rapport;
        rapport.setPrinterName(QStringLiteral("Kantoor"));
        orv::ZetRapportPrinter(rapport);
        QCOMPARE(rapport.printerName(), verwacht);
    }

    void volgendRapportVolgtDeKeuze()
    {
        PrinterChoice::setInstalledPrintersSource([] { return QStringList{"Laser", "Etiket"}; });
        Report eerste;
        eerste.setPrinterName(QStringLiteral("Laser"));
        orv::ZetRapportPrinter(eerste);
        QCOMPARE(eerste.printerName(), QString("Laser"));
        PrinterChoice::choose(QStringLiteral("Etiket"));
        Report volgende;
        volgende.setPrinterName(QStringLiteral("Laser"));
        orv::ZetRapportPrinter(volgende);
        QCOMPARE(volgende.printerName(), QString("Etiket"));
    }
};

QTEST_MAIN(TestZetRapportPrinter)
#include "test_zetrapportprinter.moc"
