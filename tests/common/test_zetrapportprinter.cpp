// The printer a report gets before printing, and the choice of it with
// "Printer instellen", with the installed printers replaced (the offscreen
// platform has none).

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/ZetRapportPrinter.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterChoiceDialog.h"
#include "platform/report/Report.h"
#include "platform/widgets/Dialogs.h"

using orv::report::PrinterChoice;
using orv::report::PrinterChoiceDialog;
using orv::report::Report;
using orv::ui::ScriptedDialogs;

namespace {

// The texts of the list's items, in list order.
QStringList regels(const QListWidget &lijst)
{
    QStringList namen;
    for (int i = 0; i < lijst.count(); ++i)
        namen << lijst.item(i)->text();
    return namen;
}

// A scripted run of the dialog that clicks the printer named (when given)
// and then the button.
ScriptedDialogs::DialogAnswer klik(const QString &printer, bool ok)
{
    // printer and ok are captured by value, since the answer runs later, when the dialog is
    // opened. Returning KeepResult leaves the result that the clicks produced.
    return [printer, ok](QDialog &d) {
        auto &dialoog = static_cast<PrinterChoiceDialog &>(d);
        // Shown first so that the list is laid out and visualItemRect gives a real place to click.
        dialoog.show();
        const QList<QListWidgetItem *> items = dialoog.printers->findItems(printer, Qt::MatchExactly);
        // An empty or unknown name matches no item, so only the button is clicked.
        if (!items.isEmpty())
            QTest::mouseClick(dialoog.printers->viewport(), Qt::LeftButton, {},
                              dialoog.printers->visualItemRect(items.front()).center());
        QTest::mouseClick(ok ? dialoog.okButton : dialoog.cancelButton, Qt::LeftButton);
        return ScriptedDialogs::KeepResult;
    };
}

} // namespace

class TestZetRapportPrinter : public QObject {
    Q_OBJECT
private slots:
    // The choice and the source of installed printers are static, so they are reset to keep one
    // row from affecting the next.
    void cleanup()
    {
        PrinterChoice::choose(QString());
        PrinterChoice::setInstalledPrintersSource({});
    }

    // With nothing chosen, the report keeps its own printer "Kantoor", even with none installed. A
    // chosen printer that is installed is used. A chosen printer that is gone falls back to the
    // first installed one, and with none installed to "Default".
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
        // Replaces the installed printers, since the offscreen platform reports none.
        PrinterChoice::setInstalledPrintersSource([geinstalleerd] { return geinstalleerd; });
        PrinterChoice::choose(gekozen);
        Report rapport;
        rapport.setPrinterName(QStringLiteral("Kantoor"));
        orv::ZetRapportPrinter(rapport);
        QCOMPARE(rapport.printerName(), verwacht);
    }

    // The marked entry is the chosen printer, or the first installed one when the chosen one is
    // gone. Nothing is marked when nothing is chosen or no printers are installed.
    void keuzelijst_data()
    {
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QStringList>("geinstalleerd");
        QTest::addColumn<QString>("gemarkeerd");
        const QStringList twee{QStringLiteral("Laser"), QStringLiteral("Etiket")};
        QTest::newRow("gekozen printer") << "Etiket" << twee << "Etiket";
        QTest::newRow("gekozen printer weg: eerste") << "Weg" << twee << "Laser";
        QTest::newRow("niets gekozen: niets gemarkeerd") << QString() << twee << QString();
        QTest::newRow("geen printers") << "Laser" << QStringList() << QString();
    }

    void keuzelijst()
    {
        QFETCH(QString, gekozen);
        QFETCH(QStringList, geinstalleerd);
        QFETCH(QString, gemarkeerd);
        PrinterChoice::setInstalledPrintersSource([geinstalleerd] { return geinstalleerd; });
        PrinterChoice::choose(gekozen);
        PrinterChoiceDialog dialoog;
        dialoog.show();
        QCOMPARE(dialoog.windowTitle(), QStringLiteral("Printer instellen"));
        QCOMPARE(regels(*dialoog.printers), geinstalleerd);
        QCOMPARE(dialoog.currentPrinter(), gemarkeerd);
        QCOMPARE(dialoog.selectedPrinter(), gemarkeerd);
        // Only the marked item is bold and has an icon.
        for (int i = 0; i < dialoog.printers->count(); ++i) {
            const QListWidgetItem *item = dialoog.printers->item(i);
            QCOMPARE(item->font().bold(), item->text() == gemarkeerd);
            QCOMPARE(item->icon().isNull(), item->text() != gemarkeerd);
        }
        // The no-printers label shows only for an empty list, and OK is enabled only when a
        // printer is marked.
        QCOMPARE(dialoog.noPrinters->isVisible(), geinstalleerd.isEmpty());
        QCOMPARE(dialoog.okButton->isEnabled(), !gemarkeerd.isEmpty());
        // A choice, not a print: Dutch buttons, none that prints.
        QStringList knoppen;
        // Every push button of the dialog, compared against exactly OK and &Annuleren.
        for (const QPushButton *k : dialoog.findChildren<QPushButton *>())
            knoppen << k->text();
        QCOMPARE(knoppen, (QStringList{QStringLiteral("OK"), QStringLiteral("&Annuleren")}));
    }

    // Both answers are used in order. The first clicks Etiket and OK; the second clicks Laser and
    // then cancels. dialogsShown records the name given, or PrinterChoiceDialog when none is
    // passed.
    void kiezenMetDeMuis()
    {
        PrinterChoice::setInstalledPrintersSource([] { return QStringList{"Laser", "Etiket"}; });
        ScriptedDialogs dialogen;
        dialogen.answerNext(klik(QStringLiteral("Etiket"), true));
        dialogen.answerNext(klik(QStringLiteral("Laser"), false));
        QVERIFY(PrinterChoiceDialog::choose(nullptr, QStringLiteral("PrinterSetupDialog")));
        QCOMPARE(PrinterChoice::chosen(), QStringLiteral("Etiket"));
        // Cancelling returns false and leaves the chosen printer as it was.
        QVERIFY(!PrinterChoiceDialog::choose(nullptr));   // cancelled: the choice stays
        QCOMPARE(PrinterChoice::chosen(), QStringLiteral("Etiket"));
        QCOMPARE(dialogen.dialogsShown(),
                 (QStringList{QStringLiteral("PrinterSetupDialog"), QStringLiteral("PrinterChoiceDialog")}));
        // The next report prints on the printer chosen.
        Report rapport;
        rapport.setPrinterName(QStringLiteral("Laser"));
        orv::ZetRapportPrinter(rapport);
        // The report's own printer Laser is replaced by the choice Etiket.
        QCOMPARE(rapport.printerName(), QStringLiteral("Etiket"));
    }

    // ZetRapportPrinter reads the choice when it is called. The first report keeps Laser while
    // nothing is chosen, and the next one, set up after choose, gets Etiket.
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
