// The invoice entry tab on the offscreen platform with real keys and clicks:
// its controls and VAT labels, a new invoice typed line by line (an order of
// the debtor, an order of another debtor refused, sizes, a free-text line
// with its order looked up and its date emptied), freight and order costs,
// the stored totals; the header rules' refusals, manual VAT, a final
// invoice with only its attachment open to change, and Print.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "common/FrmSelectie.h"
#include "common/Logboek.h"
#include "common/TabSheetForm.h"
#include "common/TamNumDBEdit.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "documents/FactuurFixture.h"
#include "documents/InvoertabFixture.h"
#include "documents/Factuurinvoer.h"
#include "documents/Factuurprinten.h"
#include "documents/RegelGrid.h"
#include "documents/TbsMutatiesFacturen.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportTestSupport.h"
#include "platform/db/Field.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv;

// Helpers used here without qualification, such as startTab, grid, typ, toets, cel and the dialog
// and error lists, belong to the Invoertabtest base or its fixtures.
class TestTbsMutatiesFacturen : public QObject, public test::Invoertabtest {
    Q_OBJECT

    std::unique_ptr<test::Factuuradministratie> m_admin;
    // This is the tab under test. It is started fresh in init() on a new administration and
    // stopped in cleanup().
    TTbsMutatiesFacturen *f = nullptr;
    // The directory lives as long as the test object. init() deletes the PDF inside it before
    // every test, so each test sees only its own export.
    QTemporaryDir m_pdfMap;
    QString m_pdf;
    // Counts the print previews opened in the current test; init() resets it to zero.
    int m_previews = 0;

    db::Query &regels() { return *f->QueryFactuurregels; }
    db::Query &kop() { return *f->QueryEenFactuur; }
    // Runs SQL on the jet module's database, the same one the tab reads.
    void sql(const QString &tekst) { jet().DAODatabaseHelvora->execute(tekst); }
    // Reads one column of a stored invoice as a double. It defaults to 1001, the number that
    // nieuweFactuur checks the first new invoice gets.
    double factuurVeld(const char *veld, int factuur = 1001)
    {
        return scalar(QStringLiteral("SELECT %1 FROM FactuurFacturen WHERE Factuur = %2")
                          .arg(QString::fromLatin1(veld))
                          .arg(factuur))
            .toDouble();
    }

    // Turns a field name into the grid column that shows it.
    void klikCel(int rij, const char *veld) { Invoertabtest::klikCel(rij, kolom(veld)); }
    // Clicks a cell of the current line and types over it.
    void typInCel(int rij, const char *veld, const QString &tekst)
    {
        klikCel(rij, veld);
        // Checks that the click put the cursor in the intended field before typing over it.
        QCOMPARE(huidigVeld(), QString::fromLatin1(veld));
        typ(tekst);
    }
    // Types over an edit of the header and leaves it with Tab.
    void typInEdit(QLineEdit *edit, const QString &tekst)
    {
        edit->setFocus();
        edit->selectAll();
        typ(tekst);
        // Tab leaves the edit, so whatever the tab does on leaving an edit runs before the next
        // step.
        toets(Qt::Key_Tab);
    }

    void nieuweFactuur(const QString &debiteur)
    {
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        typ(debiteur);
        // After Nieuw, the invoice is numbered 1001, the middle panel is shown, and the cursor
        // waits in the grid on Artikelnummer.
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QCOMPARE(f->RzButtonEditFactuur->text(), QStringLiteral("1001"));
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(focus(), static_cast<QWidget *>(&grid()));
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
    }
    void artikel(const QString &code)
    {
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
        typ(code);
        // Tab leaves the article code so the article is looked up and the cursor moves on.
        toets(Qt::Key_Tab);
    }
    // A new invoice of debtor 100 with one A1 line (10,00 under VAT code 1).
    void factuurMetEenRegel()
    {
        nieuweFactuur(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        // Down saves the line, which the count of stored lines then confirms.
        toets(Qt::Key_Down);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFactuurregels")).toInt(), 1);
    }

private slots:
    void init()
    {
        m_admin = std::make_unique<test::Factuuradministratie>();
        {
            // The control record is set up before the tab starts. Invoice discount goes under VAT
            // code 1, prices exclude VAT, and a layout and invoice count are set. Debtor 100 gets
            // a 2 % invoice discount. The block ends the Database object's life before startTab
            // opens the same file.
            db::Database d;
            d.open(m_admin->admin.pad);
            d.execute(QStringLiteral("UPDATE FactuurControlebestand SET FactuurkortingBTWKode = 1, "
                                     "ArtikelenInclusiefBTW = 0, AantalFacturen = 2, Factuurlayout = 'Eigen.rtm'"));
            d.execute(QStringLiteral("UPDATE Debiteuren SET FactuurkortingPercentage = 2 WHERE Nummer = 100"));
        }
        f = startTab<TTbsMutatiesFacturen>(m_admin->admin.pad);
        // Prints go to the invoice print's preview, exported as PDF here.
        m_previews = 0;
        m_pdf = m_pdfMap.filePath(QStringLiteral("factuur.pdf"));
        QFile::remove(m_pdf);
        // Every print opens a preview that is counted and exported as PDF to m_pdf instead of
        // being shown.
        report::Report::setPreviewRunner([this](report::PreviewDialog &d) {
            ++m_previews;
            d.setExportHandler([this](const report::RenderedDocument &doc) { return report::writePdf(doc, m_pdf); });
            d.exportPdf();
        });
        // The invoice print looks for its layouts in the reports folder under ORV_SOURCE_DIR.
        ZetFactuurprintProgrammamap([] { return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"); });
    }
    void cleanup()
    {
        // Both hooks are cleared before the tab stops, so no later test prints through this test's
        // preview runner. Any collected error then fails the test.
        report::Report::setPreviewRunner({});
        ZetFactuurprintProgrammamap({});
        stopTab();
        m_admin.reset();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
    }

    void opbouw()
    {
        for (const char *naam :
             {"GroupBoxDebiteurFactuur", "RzButtonEditFactuur", "DBGridFactuurregels", "TamNumDBEditOmrekenfaktor",
              "TamNumDBEditValutaVrachtkosten", "TamNumDBEditValutaOrderkosten", "TamNumDBEditValutaBTWBedrag1",
              "TamNumDBEditValutaBTWBedrag5", "TamNumDBEditValutaBTWBasis0", "CheckBoxBTWHandmatig",
              "JvDBComboBoxFactuurkode", "RzDBButtonEditEmailBijlageFactuur", "JvDBLookupComboGroep",
              "JvDBLookupComboRoute", "PopupMenuOrder", "PopupMenuDatum", "JvDBDateEditExternDatum"})
            QVERIFY2(f->findChild<QObject *>(QString::fromLatin1(naam)), naam);
        // Each of the invoice edit's two buttons names its function key in its tooltip.
        QCOMPARE(f->RzButtonEditFactuur->button(0)->toolTip(), QStringLiteral("Zoek op factuurnummer (F4)"));
        QCOMPARE(f->RzButtonEditFactuur->button(1)->toolTip(), QStringLiteral("Zoek facturen per debiteur (F5)"));
        QCOMPARE(f->SpdPrintDirect->toolTip(), QStringLiteral("Printen van factuur direct (Ctrl+F5)"));
        // With no invoice open, Sluit and Print are disabled and the lower panel is hidden.
        QVERIFY(!f->SpdSluit->isEnabled() && !f->SpdPrint->isEnabled() && !f->PanelOnder->isVisible());
        QStringList paginas;
        for (int i = 0; i < f->PageControlOnder->count(); ++i)
            paginas << f->PageControlOnder->tabText(i);
        QCOMPARE(paginas, (QStringList{"&Totalen", "V&erwerking en route", "O&rder", "BTW ver&legd"}));
        // The percentages of the shared control record, right-aligned in five.
        QStringList labels;
        for (QLabel *l : f->LabelPercentageBTW)
            labels << l->text();
        // There are six labels from the shared control record. Each percentage is right-aligned in
        // five characters, so 9 % shows as " 9,00%".
        QCOMPARE(labels, (QStringList{"0,00%", "21,00%", " 9,00%", " 6,00%", "19,00%", " 0,00%"}));
        // The manual VAT box is hidden here. handmatigeBTW shows it once BTWHandmatigToegestaan is
        // set.
        QVERIFY(!f->CheckBoxBTWHandmatig->isVisibleTo(f->GroupBoxBTW));
        QCOMPARE(f->JvDBComboBoxFactuurkode->itemText(1), QStringLiteral("1 = BTW verlegd"));
        // Sixteen columns; the sizes show with Maatberekening.
        QCOMPARE(grid().model()->columnCount(), 16);
        QStringList titels;
        for (int k = 0; k < 16; ++k)
            titels << grid().model()->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(titels, (QStringList{"Rnr", "Order", "Datum", "Artikelcode", "Artikelnaam", "Factuuromschrijving",
                                      "Betreft", "Maat 1", "Maat 2", "Aantal cm", "Aantal", "Stukprijs", "Korting",
                                      "Regeltotaal", "Gew. bruto", "Gew. netto"}));
        QVERIFY(!grid().isColumnHidden(kolom("Maat1")));
        // The Order and Datum columns each bring up their own popup menu.
        QCOMPARE(grid().popup(kolom("Order")), f->PopupMenuOrder);
        QCOMPARE(grid().popup(kolom("Datum")), f->PopupMenuDatum);
        QCOMPARE(f->PopupMenuDatum_Verwijderen->text(), QStringLiteral("Datum verwijderen (F4)"));
    }

    void debiteurEnFactuurKiezen()
    {
        // Invoices 42 and 44 belong to debtor 110 and 43 to debtor 100. The lookup query is
        // reopened so the selection dialogs include them.
        sql(QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking) VALUES "
                           "(42, 110, '2024-03-01', 0), (43, 100, '2024-03-02', 0), (44, 110, '2024-03-03', 0)"));
        DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryFacNummer);
        // A typed letter opens the dialog by name with that letter.
        QString zoektekst;
        // Accepts the dialog opened by the typed "z" without changing the search. The debtor then
        // becomes 200.
        m_dialogen->answerNext([&](QDialog &d) {
            zoektekst = static_cast<TFrmSelectie &>(d).EditZoeken->text();
            return int(QDialog::Accepted);
        });
        f->RzButtonEditDebiteur->setFocus();
        typ(QStringLiteral("z"));
        QCOMPARE(zoektekst, QStringLiteral("z"));
        QCOMPARE(f->HuidigeDebiteur(), 200);
        // By number: typed and left.
        f->RzButtonEditDebiteur->selectAll();
        typ(QStringLiteral("110"));
        toets(Qt::Key_Tab);
        // Leaving the number fills the name edit with the name, street, postcode and town of
        // debtor 110.
        QCOMPARE(f->EditDebiteurnaam->text(), QStringLiteral("Lijst, Straat 1, 1234 AB Zwolle"));
        // F4 on the number: every invoice, with its debtor; F5: the debtor's.
        m_dialogen->answerNext([](QDialog &d) {
            // Searching for 43 selects invoice 43 in the dialog opened by F4 on the invoice
            // number. Its debtor, 100, replaces the one shown.
            static_cast<TFrmSelectie &>(d).EditZoeken->setText(QStringLiteral("43"));
            return int(QDialog::Accepted);
        });
        f->RzButtonEditFactuur->setFocus();
        toets(Qt::Key_F4);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieFacNummer"));
        QCOMPARE(f->RzButtonEditFactuur->text(), QStringLiteral("43"));
        QCOMPARE(f->HuidigeDebiteur(), 100);
        f->RzButtonEditDebiteur->setText(QStringLiteral("110"));
        // Debtor 110 is put back without keys, by setting the text and showing the debtor.
        f->ToonDebiteur(110);
        QStringList facturen;
        m_dialogen->answerNext([&facturen](QDialog &d) {
            db::Query *q = static_cast<TFrmSelectie &>(d).query();
            for (q->first(); !q->eof(); q->next())
                facturen << q->fieldByName(QStringLiteral("Factuur")).asString();
            // Going back to the first row after reading makes the accepted dialog choose that
            // first invoice.
            q->first();
            return int(QDialog::Accepted);
        });
        f->RzButtonEditFactuur->setFocus();
        toets(Qt::Key_F5);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieFacDebiteur"));
        // F5 offers only debtor 110's invoices, 42 and 44, and leaves out 43 of debtor 100.
        QCOMPARE(facturen.size(), 2);
        QVERIFY(facturen.contains(QStringLiteral("42")) && facturen.contains(QStringLiteral("44")));
        // Open opens it; an invoice of another debtor is refused without a message.
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        // Invoice 43 belongs to debtor 100 while the debtor edit still says 110. Open refuses it
        // without a message.
        f->RzButtonEditFactuur->setText(QStringLiteral("43"));
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QVERIFY(m_dialogen->messageTexts().isEmpty());
    }

    void buitenlandseDebiteur()
    {
        // Debtor 300: dollars at 1,08765, invoiced to debtor 100, discount class 7.
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        typ(QStringLiteral("300"));
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        // The conversion factor shows five decimals.
        QCOMPARE(f->TamNumDBEditOmrekenfaktor->text(), QStringLiteral("1,08765"));
        QCOMPARE(f->DBEditValuta->text(), QStringLiteral("USD"));
        QCOMPARE(f->DBEditFactuurdebiteur->text(), QStringLiteral("100"));
        QCOMPARE(f->DBEditFactuurdebiteurNaam->text(), QStringLiteral("Aalders"));
        QCOMPARE(f->TamNumDBEditOrderkorting->text(), QStringLiteral("7,50"));
        // The first line's discount starts from the debtor's 7,50, the same value as its header
        // order discount.
        QCOMPARE(cel(0, "Korting"), QStringLiteral("7,50"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        // Closed without lines: gone, and the number given back.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Factuurnummer FROM FactuurControlebestand")).toInt(), 1000);
    }

    void factuurInvoeren()
    {
        nieuweFactuur(QStringLiteral("100"));
        // m_invoerOpen records each opening (true) and closing (false) of the entry.
        QCOMPARE(m_invoerOpen, QList<bool>{true});
        QCOMPARE(f->LabelStatusTekst->text(), QStringLiteral("Concept"));
        QCOMPARE(f->TamNumDBEditOmrekenfaktor->text(), QStringLiteral("1,00000"));
        QCOMPARE(cel(0, "Aantal"), QStringLiteral("1,00"));
        // Today lies after the invoicing year 2024: its last day.
        QCOMPARE(cel(0, "Datum"), QStringLiteral("31-12-2024"));

        // Line 1: A1 at a typed price with 10 % discount, order 701 of this debtor.
        artikel(QStringLiteral("A1"));
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        // The article's price of 10,00 is filled in, then overwritten below with 1.99.
        QCOMPARE(cel(0, "Stukprijs"), QStringLiteral("10,00"));
        typInCel(0, "Aantal", QStringLiteral("3"));
        toets(Qt::Key_Tab);
        QCOMPARE(huidigVeld(), QStringLiteral("Stukprijs"));
        typ(QStringLiteral("1.99"));
        toets(Qt::Key_Return);   // Enter moves on as Tab
        typ(QStringLiteral("10"));
        toets(Qt::Key_Tab);
        // 3 × 1,99 = 5,97, less the 10 % discount that is stored as 0,59 in KortingBedrag, gives
        // 5,38.
        QCOMPARE(cel(0, "Regeltotaal"), QStringLiteral("5,38"));
        typInCel(0, "Order", QStringLiteral("701"));
        toets(Qt::Key_Down);
        QVERIFY(m_dialogen->messageTexts().isEmpty());
        QCOMPARE(grid().model()->rowCount(), 2);
        // The totals on "&Totalen" follow the saved line at once.
        QCOMPARE(f->TamNumDBEditValutaSubtotaal->text(), QStringLiteral("5,38"));
        QCOMPARE(f->TamNumDBEditValutaFactuurbedrag->text(), QStringLiteral("6,38"));

        // Line 2: sizes 50 x 70 give 240 cm; an order of another debtor is refused.
        artikel(QStringLiteral("M4"));
        toets(Qt::Key_Tab);
        QCOMPARE(huidigVeld(), QStringLiteral("Betreft"));
        typ(QStringLiteral("Raam"));
        toets(Qt::Key_Tab);
        typ(QStringLiteral("50"));
        toets(Qt::Key_Tab);
        typ(QStringLiteral("70"));
        toets(Qt::Key_Tab);
        // 240 equals 2 × (50 + 70) for the sizes typed.
        QCOMPARE(cel(1, "MaatBerekend"), QStringLiteral("240,00"));
        typInCel(1, "Aantal", QStringLiteral("2"));
        toets(Qt::Key_Tab);
        QCOMPARE(cel(1, "Regeltotaal"), QStringLiteral("60,00"));
        typInCel(1, "Order", QStringLiteral("700"));
        toets(Qt::Key_Down);
        // Order 700 belongs to another debtor. Saving is refused with a message, and the line
        // stays in Insert with the order it was given.
        QCOMPARE(m_dialogen->messageTexts(), QStringList{"Order niet aanwezig; "});
        QCOMPARE(regels().state(), db::Dataset::State::Insert);
        QCOMPARE(cel(1, "Order"), QStringLiteral("700"));
        // Order 0 means no order, and the line is then saved without a new message.
        typInCel(1, "Order", QStringLiteral("0"));
        toets(Qt::Key_Down);
        QCOMPARE(m_dialogen->messageTexts().size(), 1);
        // Three rows: two saved lines and the new empty line the cursor moved to.
        QCOMPARE(grid().model()->rowCount(), 3);

        // Line 3: free text; F4 looks up an order of the debtor, F4 in Datum empties it.
        artikel(QStringLiteral("Tekst"));
        typ(QStringLiteral("Montage"));
        QStringList orders;
        m_dialogen->answerNext([&orders](QDialog &d) {
            db::Query *q = static_cast<TFrmSelectie &>(d).query();
            for (q->first(); !q->eof(); q->next())
                orders << q->fieldByName(QStringLiteral("Order")).asString();
            q->first();
            return int(QDialog::Accepted);
        });
        klikCel(2, "Order");
        toets(Qt::Key_F4);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieOrdDebiteur"));
        // F4 on Order lists only order 701, the only order of debtor 100 offered, and the accepted
        // first row fills the cell.
        QCOMPARE(orders, QStringList{"701"});
        QCOMPARE(cel(2, "Order"), QStringLiteral("701"));
        klikCel(2, "Datum");
        toets(Qt::Key_F4);
        // F4 in the Datum cell empties it, and the line is stored with a null date.
        QCOMPARE(cel(2, "Datum"), QString());
        toets(Qt::Key_Down);
        QCOMPARE(grid().model()->rowCount(), 4);

        // Freight 10 (code 1, in the invoice discount) and order costs 5 (code 2).
        typInEdit(f->TamNumDBEditValutaVrachtkosten, QStringLiteral("10"));
        // The lines add up to 5,38 + 60 + 0 = 65,38. Freight 10 brings the subtotal to 75,38, and
        // order costs 5 bring it to 80,38.
        QCOMPARE(f->TamNumDBEditValutaSubtotaal->text(), QStringLiteral("75,38"));
        typInEdit(f->TamNumDBEditValutaOrderkosten, QStringLiteral("5"));
        QCOMPARE(f->TamNumDBEditValutaSubtotaal->text(), QStringLiteral("80,38"));
        QCOMPARE(f->TamNumDBEditValutaFactuurbedrag->text(), QStringLiteral("87,28"));
        QCOMPARE(f->TamNumDBEditValutaBTWTotaal->text(), QStringLiteral("7,21"));
        // The invoice discount base is the A1 line plus freight, 5,38 + 10 = 15,38. Its 2 % is
        // 0,3076, which shows as 0,31.
        QCOMPARE(f->TamNumDBEditFactuurkortingBedrag->text(), QStringLiteral("0,31"));

        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(m_invoerOpen, (QList<bool>{true, false}));
        QCOMPARE(m_dialogen->messageTexts().size(), 1);
        // The VAT bases are 15,38 − 0,31 = 15,07 under code 1, order costs 5 under code 2, and the
        // M4 line's 60 under code 3. Their VAT is 21 % = 3,16, 9 % = 0,45 and 6 % = 3,60,
        // totalling 7,21, and 80,38 − 0,31 + 7,21 = 87,28.
        const QList<QPair<const char *, double>> totalen{
            {"ValutaSubtotaal", 80.38}, {"ValutaBTWBasis1", 15.07}, {"ValutaBTWBasis2", 5},
            {"ValutaBTWBasis3", 60},    {"ValutaBTWBedrag1", 3.16}, {"ValutaBTWBedrag2", 0.45},
            {"ValutaBTWBedrag3", 3.6},  {"FactuurkortingBasis", 15.38}, {"FactuurkortingBedrag", 0.31},
            {"ValutaFactuurbedrag", 87.28}, {"GewichtBruto", 2.17}, {"GewichtNetto", 1.8},
            {"ValutaOrderkortingTotaal", 0.59}, {"ValutaVrachtkosten", 10}, {"ValutaOrderkosten", 5}};
        for (const auto &[veld, waarde] : totalen)
            QVERIFY2(qAbs(factuurVeld(veld) - waarde) < 0.00005,
                     qPrintable(QStringLiteral("%1 = %2").arg(QString::fromLatin1(veld)).arg(factuurVeld(veld))));
        db::Query r(jet().DAODatabaseHelvora,
                    {QStringLiteral("SELECT Regelnummer, Artikelnummer, \"Order\", Datum, MaatBerekend, Regeltotaal, "
                                    "KortingBedrag FROM FactuurFactuurregels ORDER BY Regelnummer")});
        r.open();
        QStringList opgeslagen;
        for (r.first(); !r.eof(); r.next())
            opgeslagen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(r.field(0).asString(), r.field(1).asString(), r.field(2).asString(),
                                   r.field(3).isNull() ? QStringLiteral("-") : QStringLiteral("datum"),
                                   r.field(4).asString(), r.field(5).asString(), r.field(6).asString());
        // The free-text line keeps order 701 with no date, size 1 and total 0. Only the A1 line
        // has a discount amount.
        QCOMPARE(opgeslagen, (QStringList{"1 A1 701 datum 1 5,38 0,59", "2 M4 0 datum 240 60 0",
                                          "3 Tekst 701 - 1 0 0"}));
        // The counter now stands at 1001, so the closed invoice kept its number.
        QCOMPARE(scalar(QStringLiteral("SELECT Factuurnummer FROM FactuurControlebestand")).toInt(), 1001);
    }

    // Invoice lines typed by keyboard, Enter after every value: each lands
    // in the column the cursor showed and Enter moves exactly one column;
    // Shift+Tab goes one back; past a line's last column a new line begins.
    void regelsMetAlleenEnter()
    {
        // Any Qt warning that mentions commitData fails this test, so an editor that fails to hand
        // its value back is caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
        nieuweFactuur(QStringLiteral("100"));
        // enter() types the text, presses Enter and returns the field the cursor lands on. Each
        // step must move exactly one column.
        QCOMPARE(enter(QStringLiteral("A1")), QStringLiteral("Omschrijving"));
        for (const char *naar : {"Betreft", "Maat1", "Maat2", "MaatBerekend", "Aantal"})
            QCOMPARE(enter({}), QString::fromLatin1(naar));
        QCOMPARE(enter(QStringLiteral("3")), QStringLiteral("Stukprijs"));
        QCOMPARE(cel(0, "Aantal"), QStringLiteral("3,00"));
        QCOMPARE(enter(QStringLiteral("1.99")), QStringLiteral("Korting"));
        QCOMPARE(cel(0, "Stukprijs"), QStringLiteral("1,99"));
        QCOMPARE(enter(QStringLiteral("10")), QStringLiteral("Regeltotaal"));
        QCOMPARE(cel(0, "Regeltotaal"), QStringLiteral("5,38"));
        for (const char *naar : {"GewichtBruto", "GewichtNetto", "Artikelnummer"})
            QCOMPARE(enter({}), QString::fromLatin1(naar));
        QCOMPARE(grid().currentIndex().row(), 1);
        QCOMPARE(regels().state(), db::Dataset::State::Insert);

        // Line 2: Shift+Tab from the price back to the quantity keeps the price.
        QCOMPARE(enter(QStringLiteral("C3")), QStringLiteral("Omschrijving"));
        klikCel(1, "Stukprijs");
        typ(QStringLiteral("4.8"));
        // Shift+Tab leaves the price for the quantity, and the typed 4,80 is kept.
        toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(huidigVeld(), QStringLiteral("Aantal"));
        QCOMPARE(cel(1, "Stukprijs"), QStringLiteral("4,80"));
        QCOMPARE(enter(QStringLiteral("2")), QStringLiteral("Stukprijs"));
        QCOMPARE(cel(1, "Aantal"), QStringLiteral("2,00"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(m_dialogen->messageTexts().isEmpty());
        db::Query q(jet().DAODatabaseHelvora,
                    {QStringLiteral("SELECT Artikelnummer, Aantal, Stukprijs, Korting, Regeltotaal "
                                    "FROM FactuurFactuurregels ORDER BY Regelnummer")});
        q.open();
        QStringList regelsNu;
        for (q.first(); !q.eof(); q.next())
            regelsNu << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                 q.field(3).asString(), q.field(4).asString());
        // The second line is stored as 2 × 4,8 = 9,6 with no discount.
        QCOMPARE(regelsNu, (QStringList{"A1 3 1,99 10 5,38", "C3 2 4,8 0 9,6"}));
    }

    void kopRegelsWeigeren_data()
    {
        QTest::addColumn<QString>("korting");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("factuurkorting");
        QTest::addColumn<QString>("melding");
        // Each row names the header values to type and the messages expected together. When
        // several rules fail, the messages appear in the order order discount, date, invoice
        // discount.
        QTest::newRow("orderkorting") << "90.01" << "" << "" << "Orderkorting te groot; ";
        QTest::newRow("datum") << "" << "01-01-2025" << "" << "Datum niet correct; ";
        QTest::newRow("factuurkorting") << "" << "" << "50.01" << "Factuurkorting niet juist; ";
        // Each value here lies just outside its range: below −90 for order discount, a 2023 date,
        // and below 0 for invoice discount.
        QTest::newRow("alle drie") << "-90.01" << "31-12-2023" << "-0.01"
                                   << "Orderkorting te groot; Datum niet correct; Factuurkorting niet juist; ";
    }
    void kopRegelsWeigeren()
    {
        QFETCH(QString, korting);
        QFETCH(QString, datum);
        QFETCH(QString, factuurkorting);
        factuurMetEenRegel();
        if (!korting.isEmpty())
            typInEdit(f->TamNumDBEditOrderkorting, korting);
        if (!factuurkorting.isEmpty())
            typInEdit(f->TamNumDBEditFactuurkortingPercentage, factuurkorting);
        if (!datum.isEmpty()) {
            f->JvDBDateEditDatum->setFocus();
            f->JvDBDateEditDatum->selectAll();
            typ(datum);
        }
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        // QTEST compares the joined messages with this row's "melding" column.
        QTEST(m_dialogen->messageTexts().join(QString()), "melding");
        // The entry stays open with what was typed; the form is not closed either.
        QVERIFY(f->PanelMidden->isVisible());
        // The header is still in Edit and holds the typed values, with the comma as decimal sign.
        QCOMPARE(kop().state(), db::Dataset::State::Edit);
        if (!korting.isEmpty())
            QCOMPARE(kop().fieldByName(QStringLiteral("Orderkorting")).asString(), QString(korting).replace(u'.', u','));
        if (!factuurkorting.isEmpty())
            QCOMPARE(kop().fieldByName(QStringLiteral("FactuurkortingPercentage")).asString(),
                     QString(factuurkorting).replace(u'.', u','));
        if (!datum.isEmpty())
            QCOMPARE(kop().fieldByName(QStringLiteral("Datum")).text(), datum);
        // Closing the form is refused too, and the entry is not reported closed.
        QVERIFY(!f->close());
        QCOMPARE(m_invoerOpen, QList<bool>{true});
        // The bounds themselves are accepted.
        typInEdit(f->TamNumDBEditOrderkorting, QStringLiteral("-90"));
        typInEdit(f->TamNumDBEditFactuurkortingPercentage, QStringLiteral("50"));
        f->JvDBDateEditDatum->setFocus();
        f->JvDBDateEditDatum->selectAll();
        typ(QStringLiteral("31-12-2024"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(factuurVeld("Orderkorting"), -90.0);
        QCOMPARE(factuurVeld("FactuurkortingPercentage"), 50.0);
    }

    void handmatigeBTW()
    {
        sql(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        // VAT is 21 % of 10,00 − 0,20 = 9,80, which is 2,058 and shows as 2,06.
        factuurMetEenRegel();   // 10,00 at 21 %, invoice discount 2 %: 0,20
        QVERIFY(f->CheckBoxBTWHandmatig->isVisible());
        QVERIFY(!f->CheckBoxBTWHandmatig->isChecked());
        QLineEdit *btw1 = f->TamNumDBEditValutaBTWBedrag[0];
        QVERIFY(!btw1->isReadOnly());
        // The edit can be typed into but takes focus only by mouse.
        QCOMPARE(btw1->focusPolicy(), Qt::ClickFocus);   // Tab passes it by
        QCOMPARE(btw1->text(), QStringLiteral("2,06"));
        QTest::mouseClick(btw1, Qt::LeftButton);
        btw1->selectAll();
        typ(QStringLiteral("2.5"));
        // Clicking elsewhere leaves the edit and saves at once: 10,00 − 0,20 + 2,50 = 12,30.
        QTest::mouseClick(f->TamNumDBEditOrderkorting, Qt::LeftButton);
        // Saved at once: subtotal less the invoice discount plus the typed VAT.
        QCOMPARE(factuurVeld("ValutaFactuurbedrag"), 12.3);
        QCOMPARE(factuurVeld("ValutaBTWBedrag1"), 2.5);
        QCOMPARE(f->TamNumDBEditValutaBTWTotaal->text(), QStringLiteral("2,50"));
        // Leaving a cost edit computes the VAT again.
        f->TamNumDBEditValutaVrachtkosten->setFocus();
        toets(Qt::Key_Tab);
        // With the box unchecked, leaving a cost edit puts the computed 2,06 back.
        QCOMPARE(btw1->text(), QStringLiteral("2,06"));
        QTest::mouseClick(btw1, Qt::LeftButton);
        btw1->selectAll();
        typ(QStringLiteral("2.5"));
        // This time the box is ticked after typing, so closing keeps the typed VAT.
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QVERIFY(f->CheckBoxBTWHandmatig->isChecked());
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QCOMPARE(factuurVeld("ValutaBTWBedrag1"), 2.5);
        QCOMPARE(factuurVeld("ValutaFactuurbedrag"), 12.3);
        // Opened again the box is unchecked; closing recomputes.
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(!f->CheckBoxBTWHandmatig->isChecked());
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        // On reopening the box is unchecked, and closing recomputes: 10,00 − 0,20 + 2,06 = 11,86.
        QCOMPARE(factuurVeld("ValutaBTWBedrag1"), 2.06);
        QCOMPARE(factuurVeld("ValutaFactuurbedrag"), 11.86);
    }

    // Manual VAT ticked, freight or order costs typed, and the entry closed
    // or printed while the cursor is still in the cost edit: leaving the
    // edit is done first, so the subtotal and the invoice amount take the
    // costs in, on screen and as stored.
    void kostenNietVerlaten_data()
    {
        QTest::addColumn<QString>("kosten");
        QTest::addColumn<QString>("manier");
        // There are six rows: freight or order costs, each with three ways to finish.
        for (const char *kosten : {"vracht", "order"})
            for (const char *manier : {"Sluit", "Ctrl+F3", "Print"})
                QTest::addRow("%s, %s", kosten, manier) << kosten << manier;
    }
    void kostenNietVerlaten()
    {
        QFETCH(QString, kosten);
        QFETCH(QString, manier);
        sql(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        // The Bewerken menu's short-cut of the main window: it starts the operation.
        QAction sluit(f->window());
        sluit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
        f->window()->addAction(&sluit);
        connect(&sluit, &QAction::triggered, f, [this] { f->VoerUit(TTabSheetForm::Operatie::Sluit); });
        factuurMetEenRegel();   // 10,00 at 21 %, invoice discount 2 %
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QVERIFY(f->CheckBoxBTWHandmatig->isChecked());
        QLineEdit *edit = kosten == QLatin1String("vracht") ? static_cast<QLineEdit *>(f->TamNumDBEditValutaVrachtkosten)
                                                            : static_cast<QLineEdit *>(f->TamNumDBEditValutaOrderkosten);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        typ(QStringLiteral("10"));
        QCOMPARE(focus(), static_cast<QWidget *>(edit));
        // The subtotal still shows 10,00 because the cost edit has not been left yet.
        QCOMPARE(f->TamNumDBEditValutaSubtotaal->text(), QStringLiteral("10,00"));
        if (manier == QLatin1String("Sluit")) {
            QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        } else if (manier == QLatin1String("Ctrl+F3")) {
            toets(Qt::Key_F3, Qt::ControlModifier);
        } else {
            QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
            // Print opens exactly one preview.
            QCOMPARE(m_previews, 1);
        }
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QCOMPARE(factuurVeld(kosten == QLatin1String("vracht") ? "ValutaVrachtkosten" : "ValutaOrderkosten"), 10.0);
        // The stored subtotal is 20, the line's 10 plus the typed costs.
        QCOMPARE(factuurVeld("ValutaSubtotaal"), 20.0);
        double btw = 0;
        for (int i = 1; i <= 5; ++i)
            btw += factuurVeld(QStringLiteral("ValutaBTWBedrag%1").arg(i).toLatin1().constData());
        // The invoice amount must equal the subtotal less the invoice discount plus the sum of the
        // five VAT amounts, within half a cent.
        QVERIFY(qAbs(factuurVeld("ValutaFactuurbedrag") - (20.0 - factuurVeld("FactuurkortingBedrag") + btw)) < 0.005);
        if (manier == QLatin1String("Print")) {
            // Opened again after the print: the screen shows the stored totals.
            QCOMPARE(f->TamNumDBEditValutaSubtotaal->text(), QStringLiteral("20,00"));
            QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        } else {
            QVERIFY(!f->PanelMidden->isVisible());
        }
    }

    // Whole euros typed the Dutch way, "5.000,-", into the freight edit and
    // saved by the short-cut while the cursor is still in it: stored as 5000,00.
    void vrachtkostenHeleEuros()
    {
        QAction sluit(f->window());
        sluit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
        f->window()->addAction(&sluit);
        connect(&sluit, &QAction::triggered, f, [this] { f->VoerUit(TTabSheetForm::Operatie::Sluit); });
        factuurMetEenRegel();
        QLineEdit *edit = f->TamNumDBEditValutaVrachtkosten;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        // A dot for thousands and ",-" for whole euros, as typed in Dutch.
        typ(QStringLiteral("5.000,-"));
        QCOMPARE(edit->text(), QStringLiteral("5.000,-"));
        QCOMPARE(focus(), static_cast<QWidget *>(edit));
        toets(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(factuurVeld("ValutaVrachtkosten"), 5000.0);
        // 5000 of freight plus the line's 10 gives 5010.
        QCOMPARE(factuurVeld("ValutaSubtotaal"), 5010.0);
    }

    void definitieveFactuur()
    {
        sql(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        // Invoice 900 is final (code 1) with stored totals that do not match its single line. If
        // closing recomputed them, the checks at the end would catch it.
        sql(QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking, "
                           "ValutaSubtotaal, ValutaFactuurbedrag, ValutaVrachtkosten) "
                           "VALUES (900, 100, '2023-05-01', 1, 99, 123.45, 7)"));
        sql(QStringLiteral("INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Aantal, "
                           "Stukprijs, Regeltotaal) VALUES (900, 1, 'A1', 1, 10, 10)"));
        f->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        f->RzButtonEditFactuur->setText(QStringLiteral("900"));
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        // Code 1 shows as "Definitief en geprint". The lines, amounts, VAT, discount, date and
        // code are all read-only.
        QCOMPARE(f->LabelStatusTekst->text(), QStringLiteral("Definitief en geprint"));
        QVERIFY(grid().isReadOnly());
        for (QLineEdit *e : {static_cast<QLineEdit *>(f->TamNumDBEditValutaVrachtkosten), static_cast<QLineEdit *>(f->TamNumDBEditValutaBTWBedrag[0]),
                             static_cast<QLineEdit *>(f->TamNumDBEditOrderkorting), static_cast<QLineEdit *>(f->JvDBDateEditDatum)})
            QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
        QVERIFY(f->JvDBComboBoxFactuurkode->isReadOnly());
        // The email attachment remains editable.
        QVERIFY(!f->RzDBButtonEditEmailBijlageFactuur->isReadOnly());
        QVERIFY(f->SpdSluit->isEnabled() && f->SpdPrint->isEnabled());
        // Leaving a cost edit changes nothing.
        f->TamNumDBEditValutaVrachtkosten->setFocus();
        toets(Qt::Key_Tab);
        // F5 and Ctrl+Del in the grid do nothing.
        grid().setFocus();
        // F5 and Ctrl+Del in the grid change nothing, and the line count checked at the end stays
        // 1.
        toets(Qt::Key_F5);
        toets(Qt::Key_Delete, Qt::ControlModifier);

        // The attachment: a path longer than the field is refused, another saved at once.
        QTemporaryDir map;
        // The long file name is sized so the full path comes to 125 characters (directory, slash,
        // name and ".pdf"). That is more than the 100 allowed.
        const QString lang = map.filePath(QString(120 - map.path().size(), u'x') + QStringLiteral(".pdf"));
        const QString kort = map.filePath(QStringLiteral("voorwaarden.pdf"));
        for (const QString &pad : {lang, kort}) {
            // Both files are created empty so the chosen paths exist.
            QFile bestand(pad);
            QVERIFY(bestand.open(QIODevice::WriteOnly));
        }
        // The processing page is brought forward so the attachment edit is on screen.
        f->PageControlOnder->setCurrentWidget(f->TabSheetVerwerking);
        m_dialogen->answerNextFile(lang);
        f->RzDBButtonEditEmailBijlageFactuur->clickButton(0);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("Selecteer een bestand"));
        QCOMPARE(m_dialogen->messageTexts().size(), 1);
        QVERIFY(m_dialogen->messageTexts().first().contains(QStringLiteral("100 tekens")));
        // The refused path leaves the field empty, while the accepted path is stored at once,
        // without closing.
        QCOMPARE(scalar(QStringLiteral("SELECT EmailBijlageFactuur FROM FactuurFacturen")).toString(), QString());
        m_dialogen->answerNextFile(kort);
        f->RzDBButtonEditEmailBijlageFactuur->clickButton(0);
        QCOMPARE(scalar(QStringLiteral("SELECT EmailBijlageFactuur FROM FactuurFacturen")).toString(), kort);
        QCOMPARE(f->RzDBButtonEditEmailBijlageFactuur->text(), kort);

        // Closing keeps the stored totals, the date and the status.
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(factuurVeld("ValutaFactuurbedrag", 900), 123.45);
        QCOMPARE(factuurVeld("ValutaVrachtkosten", 900), 7.0);
        QCOMPARE(factuurVeld("KodeVerwerking", 900), 1.0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFactuurregels")).toInt(), 1);
        // The only message is still the one from the long path.
        QCOMPARE(m_dialogen->messageTexts().size(), 1);
    }

    void bekijken_data()
    {
        QTest::addColumn<bool>("printRecht");
        QTest::newRow("met printrecht") << true;
        QTest::newRow("zonder printrecht") << false;
    }
    void bekijken()
    {
        // As a viewer opens a concept invoice: nothing can change, Print
        // needs the right of Printen, Facturen and closes nothing.
        QFETCH(bool, printRecht);
        sql(QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking) "
                           "VALUES (900, 100, '2024-05-01', 0)"));
        sql(QStringLiteral("INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Aantal) "
                           "VALUES (900, 1, 'A1', 1)"));
        // Every right check is granted except position 15, which follows printRecht.
        RegistreerRechtControle([printRecht](int positie) { return positie != 15 || printRecht; });
        // View-only mode is set before the invoice is opened.
        f->zetAlleenBekijken(true);
        f->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        f->RzButtonEditFactuur->setText(QStringLiteral("900"));
        // Opens the concept invoice as a viewer would, calling the handler directly.
        f->SpdOpenClick();
        QVERIFY(f->PanelMidden->isVisible());
        QVERIFY(grid().isReadOnly() && f->TamNumDBEditValutaVrachtkosten->isReadOnly());
        QVERIFY(!f->SpdSluit->isEnabled());
        // The header is not put into edit mode, and the entry is not reported opened.
        QVERIFY(!kop().isEditing());
        QCOMPARE(f->SpdPrint->isEnabled(), printRecht);
        QVERIFY(m_invoerOpen.isEmpty());
        // Print is called directly even when its button is disabled. A preview follows only with
        // the right.
        f->Print();
        QCOMPARE(m_previews, printRecht ? 1 : 0);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        // The concept stays a concept, and the invoice stays open after printing.
        QCOMPARE(factuurVeld("KodeVerwerking", 900), 0.0);
        QVERIFY(f->PanelMidden->isVisible());
        QVERIFY(f->close());
    }

    void printen()
    {
        // The invoice on screen goes to the invoice print: the preview
        // (exported here as PDF) shows it, and nothing about it changes.
        factuurMetEenRegel();
        // The date is saved to check it survives the print.
        const QString datum = kop().fieldByName(QStringLiteral("Datum")).text();
        QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QCOMPARE(m_previews, 1);
        const QString tekst = report::test::pdfText(m_pdf);
        // The exported PDF must contain the invoice number and the word "Factuur".
        QVERIFY2(tekst.contains(QStringLiteral("1001")) && tekst.contains(QStringLiteral("Factuur")), qPrintable(tekst));
        // Closed, handed over and open again; status and date as they were.
        QVERIFY(f->PanelMidden->isVisible());
        // Printing closes the entry, hands it to the print and opens it again.
        QCOMPARE(m_invoerOpen, (QList<bool>{true, false, true}));
        QCOMPARE(factuurVeld("KodeVerwerking"), 0.0);
        QCOMPARE(kop().fieldByName(QStringLiteral("Datum")).text(), datum);
        // After being reopened, the invoice still has its one line.
        QCOMPARE(grid().model()->rowCount(), 1);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
    }
};

QTEST_MAIN(TestTbsMutatiesFacturen)
#include "test_tbsmutatiesfacturen.moc"
