// The order entry tab on the offscreen platform with real keys and clicks:
// choosing the debtor, Nieuw, typing lines (an article, a price-list
// article, a free-text line) with Tab, Enter and Down, F5 and Ctrl+Del,
// closing, the header rules' refusals, Print, and the view mode.

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "common/FrmSelectie.h"
#include "common/Logboek.h"
#include "common/TamNumDBEdit.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "documents/InvoertabFixture.h"
#include "documents/OrderFixture.h"
#include "documents/Factuurprinten.h"
#include "documents/OrdersGereedmelden.h"
#include "documents/RegelGrid.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportTestSupport.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv;


class TestTbsMutatiesOrders : public QObject, public test::Invoertabtest {
    Q_OBJECT

    std::unique_ptr<test::OrderAdministratie> m_admin;
    TTbsMutatiesOrders *f = nullptr;
    QTemporaryDir m_pdfMap;
    QString m_pdf;
    int m_previews = 0;

    db::Query &regels() { return *f->QueryOrderregels; }
    db::Query &kop() { return *f->QueryEenOrder; }
    QStringList opgeslagen()
    {
        db::Query q(jet().DAODatabaseHelvora,
                    {QStringLiteral("SELECT Regelnummer, Artikelnummer, Omschrijving, Aantal, Prijs "
                                    "FROM FactuurOrderregels ORDER BY \"Order\", Regelnummer")});
        q.open();
        QStringList uit;
        for (q.first(); !q.eof(); q.next())
            uit << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                            q.field(4).asString());
        return uit;
    }

    // The debtor typed and Nieuw clicked: the entry of order 501 opens.
    void nieuweOrder(const QString &debiteur)
    {
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        typ(debiteur);
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QCOMPARE(f->RzButtonEditOrder->text(), QStringLiteral("501"));
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(focus(), static_cast<QWidget *>(&grid()));
    }
    // Types a code in the article column and leaves it with Tab.
    void artikel(const QString &code)
    {
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
        typ(code);
        toets(Qt::Key_Tab);
    }

private slots:
    void init()
    {
        m_admin = std::make_unique<test::OrderAdministratie>();
        f = startTab<TTbsMutatiesOrders>(m_admin->pad);
        // Prints go to the confirmation print's preview, exported as PDF here.
        m_previews = 0;
        m_pdf = m_pdfMap.filePath(QStringLiteral("orderbevestiging.pdf"));
        QFile::remove(m_pdf);
        report::Report::setPreviewRunner([this](report::PreviewDialog &d) {
            ++m_previews;
            d.setExportHandler([this](const report::RenderedDocument &doc) { return report::writePdf(doc, m_pdf); });
            d.exportPdf();
        });
        ZetFactuurprintProgrammamap([] { return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"); });
    }
    void cleanup()
    {
        report::Report::setPreviewRunner({});
        ZetFactuurprintProgrammamap({});
        stopTab();
        m_admin.reset();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
    }

    void opbouw()
    {
        // The named controls, the start state and the hints.
        for (const char *naam : {"RzButtonEditDebiteur", "EditDebiteurnaam", "RzButtonEditOrder", "SpdNieuw", "SpdOpen",
                                 "SpdSluit", "SpdPrint", "SpdPrintDirect", "GroupBoxDebiteurOrder", "GroupBoxDatum",
                                 "JvDBDateEditDatum", "LabelStatusTekst", "PanelBoven", "PanelMidden", "PanelOnder",
                                 "PageControlOnder", "DBGridOrderregels", "PopupMenuDBGrid", "PopupMenuArtikel",
                                 "RzDBSpinEditColli", "JvDBLookupComboGroep", "JvDBLookupComboRoute"})
            QVERIFY2(f->findChild<QObject *>(QString::fromLatin1(naam)), naam);
        QCOMPARE(f->RzButtonEditDebiteur->text(), QStringLiteral("0"));
        QCOMPARE(f->RzButtonEditDebiteur->maxLength(), 6);
        QCOMPARE(f->RzButtonEditOrder->maxLength(), 8);
        QCOMPARE(f->RzButtonEditOrder->button(0)->toolTip(), QStringLiteral("Zoek op ordernummer (F4)"));
        QCOMPARE(f->RzButtonEditOrder->button(1)->toolTip(), QStringLiteral("Zoek orders per debiteur (F5)"));
        QCOMPARE(f->SpdNieuw->toolTip(), QStringLiteral("Nieuwe order (Ctrl+F1)"));
        QVERIFY(f->SpdNieuw->isEnabled() && f->SpdOpen->isEnabled());
        QVERIFY(!f->SpdSluit->isEnabled() && !f->SpdPrint->isEnabled() && !f->SpdPrintDirect->isEnabled());
        QVERIFY(!f->PanelMidden->isVisible() && !f->PanelOnder->isVisible() && !f->GroupBoxDatum->isVisible());
        QCOMPARE(focus(), static_cast<QWidget *>(f->RzButtonEditDebiteur));
        QCOMPARE(f->PageControlOnder->count(), 3);
        QCOMPARE(f->PageControlOnder->tabText(1), QStringLiteral("V&erwerking en route"));
        // Without Maatberekening the size columns are hidden.
        QVERIFY(grid().isColumnHidden(kolom("Maat1")));
        QVERIFY(grid().isColumnHidden(kolom("Betreft")));
    }

    void debiteurKiezen()
    {
        // By number: typed, then the edit is left.
        typ(QStringLiteral("110"));
        toets(Qt::Key_Tab);
        QCOMPARE(f->HuidigeDebiteur(), 110);
        QCOMPARE(f->EditDebiteurnaam->text(), QStringLiteral("Lijst, Straat 1, 1234 AB Zwolle"));
        // By a typed letter: the dialog by name opens with that letter.
        QString zoektekst;
        m_dialogen->answerNext([&](QDialog &d) {
            auto &s = static_cast<TFrmSelectie &>(d);
            zoektekst = s.EditZoeken->text();
            return int(QDialog::Accepted);
        });
        f->RzButtonEditDebiteur->setFocus();
        typ(QStringLiteral("z"));
        QCOMPARE(zoektekst, QStringLiteral("z"));
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieDebNaam"));
        QCOMPARE(f->RzButtonEditDebiteur->text(), QStringLiteral("200"));
        QCOMPARE(f->EditDebiteurnaam->text(), QStringLiteral("Zeeman, Straat 1, 1234 AB Zwolle"));
        // F4: the dialog by number.
        m_dialogen->answerNext([](QDialog &d) {
            static_cast<TFrmSelectie &>(d).EditZoeken->setText(QStringLiteral("120"));
            return int(QDialog::Accepted);
        });
        toets(Qt::Key_F4);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieDebNummer"));
        QCOMPARE(f->HuidigeDebiteur(), 120);
        // An unknown number clears the choice.
        f->RzButtonEditDebiteur->selectAll();
        typ(QStringLiteral("999"));
        toets(Qt::Key_Tab);
        QCOMPARE(f->HuidigeDebiteur(), 0);
        QCOMPARE(f->RzButtonEditDebiteur->text(), QString());
        QCOMPARE(f->EditDebiteurnaam->text(), QString());
        QVERIFY(m_dialogen->messageTexts().isEmpty());
        // Nieuw with an unknown number says so.
        f->RzButtonEditDebiteur->setFocus();
        typ(QStringLiteral("999"));
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{"Debiteur 999 niet aanwezig"});
        QVERIFY(!f->SpdSluit->isEnabled());
    }

    void nummerKiezen()
    {
        auto *db = jet().DAODatabaseHelvora;
        db->execute(QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, Datum) VALUES "
                                   "(42, 110, '2024-03-01'), (43, 100, '2024-03-02'), (44, 110, '2024-03-03')"));
        DataQueryOpzoeken->HeropenQuery(*DataQueryOpzoeken->QueryOrdNummer);
        // F4: all orders; the order's debtor is shown with it.
        m_dialogen->answerNext([](QDialog &d) {
            static_cast<TFrmSelectie &>(d).EditZoeken->setText(QStringLiteral("42"));
            return int(QDialog::Accepted);
        });
        f->RzButtonEditOrder->setFocus();
        toets(Qt::Key_F4);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieOrdNummer"));
        QCOMPARE(f->RzButtonEditOrder->text(), QStringLiteral("42"));
        QCOMPARE(f->HuidigeDebiteur(), 110);
        // F5: the orders of that debtor only, newest first.
        QStringList orders;
        m_dialogen->answerNext([&orders](QDialog &d) {
            db::Query *q = static_cast<TFrmSelectie &>(d).query();
            for (q->first(); !q->eof(); q->next())
                orders << q->fieldByName(QStringLiteral("Order")).asString();
            q->first();
            return int(QDialog::Accepted);
        });
        toets(Qt::Key_F5);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieOrdDebiteur"));
        QCOMPARE(orders, (QStringList{"44", "42"}));
        QCOMPARE(f->RzButtonEditOrder->text(), QStringLiteral("44"));
        // The order is not opened until Open.
        QVERIFY(!f->PanelMidden->isVisible());
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(kop().fieldByName(QStringLiteral("Order")).asInteger(), 44);
        // An order of another debtor is refused without a message.
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        f->RzButtonEditOrder->setText(QStringLiteral("43"));
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QVERIFY(m_dialogen->messageTexts().isEmpty());
    }

    void orderInvoeren()
    {
        nieuweOrder(QStringLiteral("110"));   // price list 1
        QCOMPARE(m_invoerOpen, QList<bool>{true});
        QCOMPARE(f->LabelStatusTekst->text(), QStringLiteral("Concept"));
        QVERIFY(f->SpdSluit->isEnabled() && f->SpdPrint->isEnabled() && !f->SpdNieuw->isEnabled());
        QVERIFY(!f->RzButtonEditDebiteur->isEnabled());
        QCOMPARE(grid().model()->rowCount(), 1);
        QCOMPARE(cel(0, "Regelnummer"), QStringLiteral("1"));

        // Line 1: an article; Tab skips the name, the quantity reaches a break.
        artikel(QStringLiteral("A1"));
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        QCOMPARE(cel(0, "Omschrijving"), QStringLiteral("Artikel A1"));
        QCOMPARE(cel(0, "lookupArtikelnaam"), QStringLiteral("Artikel een"));
        QCOMPARE(cel(0, "Prijs"), QStringLiteral("10,00"));
        toets(Qt::Key_Return);                 // Enter moves on as Tab
        QCOMPARE(huidigVeld(), QStringLiteral("Aantal"));
        typ(QStringLiteral("12"));
        toets(Qt::Key_Tab);
        QCOMPARE(cel(0, "Prijs"), QStringLiteral("9,50"));
        toets(Qt::Key_Down);                   // saved; a new line begins
        QCOMPARE(grid().model()->rowCount(), 2);
        QCOMPARE(regels().state(), db::Dataset::State::Insert);
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));

        // Line 2: a price-list article; "2.5" is typed with a point.
        artikel(QStringLiteral("C3"));
        QCOMPARE(cel(1, "Omschrijving"), QStringLiteral("C3 volgens lijst"));
        QCOMPARE(cel(1, "Prijs"), QStringLiteral("4,75"));
        toets(Qt::Key_Tab);
        typ(QStringLiteral("2.5"));
        toets(Qt::Key_Tab);
        QCOMPARE(cel(1, "Aantal"), QStringLiteral("2,50"));
        toets(Qt::Key_Down);

        // Line 3: a free-text line; the point stays in a text.
        artikel(QStringLiteral("Tekst"));
        typ(QStringLiteral("Bezorgen na 14.00 uur"));
        toets(Qt::Key_Down);
        QCOMPARE(grid().model()->rowCount(), 4);
        QCOMPARE(opgeslagen(), (QStringList{"1 A1 Artikel A1 12 9,5", "2 C3 C3 volgens lijst 2,5 4,75",
                                            "3 Tekst Bezorgen na 14.00 uur 1 0"}));

        // F5 on line 2 inserts a free-text line before it; the new line
        // below, untouched, is dropped when it is left.
        klikCel(1, kolom("Regelnummer"));
        QCOMPARE(grid().model()->rowCount(), 3);
        toets(Qt::Key_F5);
        QCOMPARE(regels().fieldByName(QStringLiteral("Regelnummer")).asInteger(), 2);
        QCOMPARE(grid().model()->rowCount(), 4);
        QCOMPARE(cel(1, "Artikelnummer"), QStringLiteral("Tekst"));
        QCOMPARE(cel(2, "Artikelnummer"), QStringLiteral("C3"));

        // Ctrl+Del on the C3 line (now 3) deletes it without a question.
        klikCel(2, kolom("Omschrijving"));
        toets(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid().model()->rowCount(), 3);
        QCOMPARE(cel(2, "Regelnummer"), QStringLiteral("3"));
        QCOMPARE(cel(2, "Artikelnummer"), QStringLiteral("Tekst"));
        // The subtotal follows every saved and deleted line.
        QCOMPARE(f->TamNumDBEditOrdertotaal->text(), QStringLiteral("114,00"));

        // Group and route: the debtor's, chosen from their tables; Home
        // chooses "<Leeg>", which stores 0.
        f->PageControlOnder->setCurrentWidget(f->TabSheetVerwerking);
        QCOMPARE(f->JvDBLookupComboGroep->currentText(), QStringLiteral("1  Horeca"));
        QCOMPARE(f->JvDBLookupComboRoute->currentText(), QStringLiteral("2  Noord"));
        QCOMPARE(f->JvDBLookupComboRoute->count(), 2);
        f->JvDBLookupComboRoute->setFocus();
        toets(Qt::Key_Home);
        QCOMPARE(f->JvDBLookupComboRoute->currentText(), QStringLiteral("<Leeg>"));

        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(m_invoerOpen, (QList<bool>{true, false}));
        QVERIFY(f->SpdNieuw->isEnabled());
        QCOMPARE(f->RzButtonEditOrder->text(), QStringLiteral("501"));
        QCOMPARE(opgeslagen(), (QStringList{"1 A1 Artikel A1 12 9,5", "2 Tekst  1 0",
                                            "3 Tekst Bezorgen na 14.00 uur 1 0"}));
        QCOMPARE(scalar(QStringLiteral("SELECT Ordertotaal FROM FactuurOrders WHERE \"Order\" = 501")).toDouble(), 114.0);
        QCOMPARE(scalar(QStringLiteral("SELECT GewichtBruto FROM FactuurOrders WHERE \"Order\" = 501")).toDouble(), 6.0);
        QCOMPARE(scalar(QStringLiteral("SELECT Route FROM FactuurOrders WHERE \"Order\" = 501")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Groep FROM FactuurOrders WHERE \"Order\" = 501")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT Ordernummer FROM FactuurControlebestand")).toInt(), 501);
        QVERIFY(m_dialogen->messageTexts().isEmpty());

        // Open reopens the same order.
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(grid().model()->rowCount(), 3);
        QVERIFY(kop().isEditing());
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
    }

    // A whole order typed by keyboard, Enter after every value: each value
    // lands in the column the cursor showed, and Enter moves exactly one
    // column; past a line's last column a new line begins.
    void orderMetAlleenEnter()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
        nieuweOrder(QStringLiteral("100"));
        // Line 1: code, Enter, Enter, 5, Enter: the 5 is the quantity.
        QCOMPARE(enter(QStringLiteral("A1")), QStringLiteral("Omschrijving"));
        QCOMPARE(enter({}), QStringLiteral("Aantal"));
        QCOMPARE(enter(QStringLiteral("5")), QStringLiteral("AantalBackorder"));
        QCOMPARE(cel(0, "Aantal"), QStringLiteral("5,00"));
        QCOMPARE(cel(0, "AantalBackorder"), QStringLiteral("0,00"));
        QCOMPARE(enter({}), QStringLiteral("Prijs"));
        QCOMPARE(enter(QStringLiteral("12.5")), QStringLiteral("Korting"));
        QCOMPARE(enter(QStringLiteral("10")), QStringLiteral("GewichtBruto"));
        QCOMPARE(enter({}), QStringLiteral("GewichtNetto"));
        QCOMPARE(enter({}), QStringLiteral("Artikelnummer"));
        QCOMPARE(grid().currentIndex().row(), 1);
        QCOMPARE(regels().state(), db::Dataset::State::Insert);
        // Line 2 with a backorder, line 3 a free text.
        QCOMPARE(enter(QStringLiteral("C3")), QStringLiteral("Omschrijving"));
        QCOMPARE(enter({}), QStringLiteral("Aantal"));
        QCOMPARE(enter(QStringLiteral("2.5")), QStringLiteral("AantalBackorder"));
        QCOMPARE(enter(QStringLiteral("1")), QStringLiteral("Prijs"));
        for (const char *naar : {"Korting", "GewichtBruto", "GewichtNetto", "Artikelnummer"})
            QCOMPARE(enter({}), QString::fromLatin1(naar));
        QCOMPARE(enter(QStringLiteral("Tekst")), QStringLiteral("Omschrijving"));
        QCOMPARE(enter(QStringLiteral("Bezorgen na 14.00 uur")), QStringLiteral("Aantal"));
        QCOMPARE(enter(QStringLiteral("0")), QStringLiteral("AantalBackorder"));
        for (const char *naar : {"Prijs", "Korting", "GewichtBruto", "GewichtNetto", "Artikelnummer"})
            QCOMPARE(enter({}), QString::fromLatin1(naar));
        QCOMPARE(grid().model()->rowCount(), 4);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);   // the empty fourth line is dropped
        QVERIFY(m_dialogen->messageTexts().isEmpty());
        QCOMPARE(opgeslagen(), (QStringList{"1 A1 Artikel A1 5 12,5", "2 C3 Cilinder 2,5 5",
                                            "3 Tekst Bezorgen na 14.00 uur 0 0"}));
        db::Query q(jet().DAODatabaseHelvora,
                    {QStringLiteral("SELECT Korting, AantalBackorder FROM FactuurOrderregels ORDER BY Regelnummer")});
        q.open();
        QCOMPARE(q.field(0).asMoney(), Money::fromUnits(10));
        QVERIFY(q.field(1).asMoney().isZero());
        q.next();
        QCOMPARE(q.field(1).asMoney(), Money::fromUnits(1));
        // 5 x 12,50 less 10 % plus 3,5 x 5,00.
        QCOMPARE(scalar(QStringLiteral("SELECT Ordertotaal FROM FactuurOrders")).toDouble(), 73.75);
    }

    // Shift+Tab skips the read-only article name as Tab and Enter do: from
    // the cell editor of the description it goes to the article column, and
    // Tab from there back to the description; the texts typed stay.
    void shiftTabSlaatArtikelnaamOver()
    {
        nieuweOrder(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        typ(QStringLiteral("Eigen tekst"));
        QVERIFY(focus() != &grid() && grid().isAncestorOf(focus()));   // the cell editor
        toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
        QCOMPARE(cel(0, "Omschrijving"), QStringLiteral("Eigen tekst"));
        toets(Qt::Key_Tab);
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        toets(Qt::Key_Return);
        QCOMPARE(huidigVeld(), QStringLiteral("Aantal"));
        typ(QStringLiteral("4"));
        QVERIFY(focus() != &grid());
        toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
        QCOMPARE(cel(0, "Aantal"), QStringLiteral("4,00"));
        QCOMPARE(cel(0, "Artikelnummer"), QStringLiteral("A1"));
        // Shift+Tab from the article column goes on to the columns before it.
        const int voor = kolom("Artikelnummer") - 1;
        if (voor >= 0 && !grid().isColumnHidden(voor)) {
            toets(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(grid().currentIndex().column(), voor);
        }
    }

    // Tab and Shift+Tab from a cell editor move one column and keep what was
    // typed; Tab on the last column goes to the next line's article column.
    void tabEnShiftTab()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
        nieuweOrder(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        toets(Qt::Key_Tab);
        QCOMPARE(huidigVeld(), QStringLiteral("Aantal"));
        typ(QStringLiteral("3"));
        toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        QCOMPARE(cel(0, "Aantal"), QStringLiteral("3,00"));
        klikCel(0, kolom("GewichtNetto"));
        typ(QStringLiteral("0.25"));
        toets(Qt::Key_Tab);   // past the last column of the last line: a new line
        QCOMPARE(grid().currentIndex().row(), 1);
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
        QCOMPARE(regels().state(), db::Dataset::State::Insert);
        artikel(QStringLiteral("C3"));
        toets(Qt::Key_Down);
        QCOMPARE(opgeslagen(), (QStringList{"1 A1 Artikel A1 3 10", "2 C3 Cilinder 1 5"}));
        QCOMPARE(scalar(QStringLiteral("SELECT GewichtNetto FROM FactuurOrderregels WHERE Regelnummer = 1")).toDouble(),
                 0.25);
        // From the last column of line 1 Tab goes to the article of line 2.
        klikCel(0, kolom("GewichtNetto"));
        QCOMPARE(grid().model()->rowCount(), 2);   // the untouched third line was dropped
        typ(QStringLiteral("0.3"));
        toets(Qt::Key_Tab);
        QCOMPARE(grid().currentIndex().row(), 1);
        QCOMPARE(huidigVeld(), QStringLiteral("Artikelnummer"));
        QCOMPARE(regels().state(), db::Dataset::State::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT GewichtNetto FROM FactuurOrderregels WHERE Regelnummer = 1")).toDouble(),
                 0.3);
        QVERIFY(m_dialogen->messageTexts().isEmpty());
    }

    // Numbers typed in a line as people type them: Dutch thousands points
    // (the '.' key gives a comma, until a comma is typed after it; commas
    // typed as such stay) and
    // blanks are read as grouping; any other text, and a value beyond the
    // field's bounds, is refused with the reason, and the cell keeps what was
    // typed until it is corrected: no line is saved with an emptied field.
    void getypteGetallen_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("getoond");   // the cell afterwards, or what the editor keeps
        QTest::addColumn<QString>("melding");   // empty: taken
        QTest::newRow("duizendtallen") << "Aantal" << "1.000,50" << "1.000,50" << "";
        QTest::newRow("spatie als scheiding") << "Aantal" << "1 000" << "1.000,00" << "";
        QTest::newRow("punt als komma") << "Aantal" << "2.5" << "2,50" << "";
        QTest::newRow("prijs met duizendtallen") << "Prijs" << "12.345,6" << "12.345,60" << "";
        QTest::newRow("letter") << "Prijs" << "12x" << "12x" << "'12x' is geen geldige getalwaarde";
        QTest::newRow("volbreedte cijfers") << "Aantal" << QStringLiteral("\uFF11\uFF12") << QStringLiteral("\uFF11\uFF12")
                                            << QStringLiteral("'\uFF11\uFF12' is geen geldige getalwaarde");
        QTest::newRow("twee punten zonder komma") << "Aantal" << "1.000.000" << "1,000,000"
                                                  << "'1,000,000' is geen geldige getalwaarde";
        // Commas typed as such group nothing: no notation has two.
        QTest::newRow("twee komma's") << "Aantal" << "1,000,000" << "1,000,000"
                                      << "'1,000,000' is geen geldige getalwaarde";
        QTest::newRow("komma en punt") << "Prijs" << "1,000.00" << "1,000,00"
                                       << "'1,000,00' is geen geldige getalwaarde";
        QTest::newRow("te groot aantal") << "Aantal" << "10000000" << "10000000"
                                         << "10000000 is geen geldige waarde voor veld 'Aantal'. "
                                            "Toegestaan is -9999999,99 tot 9999999,99";
        QTest::newRow("korting boven 90") << "Korting" << "95" << "95"
                                          << "95 is geen geldige waarde voor veld 'Korting'. Toegestaan is -90 tot 90";
        // A quantity carries the two decimals its column shows, no more.
        QTest::newRow("aantal 0,00005") << "Aantal" << "0,00005" << "0,00005"
                                        << "0,00005 heeft te veel decimalen: in de kolom Aantal zijn ten hoogste "
                                           "2 decimalen toegestaan";
        QTest::newRow("aantal 1,005") << "Aantal" << "1,005" << "1,005"
                                      << "1,005 heeft te veel decimalen: in de kolom Aantal zijn ten hoogste "
                                         "2 decimalen toegestaan";
        QTest::newRow("backorder 1.000,125") << "AantalBackorder" << "1.000,125" << "1.000,125"
                                             << "1.000,125 heeft te veel decimalen: in de kolom Aantal Backorder "
                                                "zijn ten hoogste 2 decimalen toegestaan";
        QTest::newRow("aantal 2,50") << "Aantal" << "2,50" << "2,50" << "";
        QTest::newRow("aantal 1.000,5") << "Aantal" << "1.000,5" << "1.000,50" << "";
        QTest::newRow("backorder 0,250") << "AantalBackorder" << "0,250" << "0,25" << "";
    }
    void getypteGetallen()
    {
        QFETCH(QString, veld);
        QFETCH(QString, getypt);
        QFETCH(QString, getoond);
        QFETCH(QString, melding);
        nieuweOrder(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        klikCel(0, kolom(veld.toLatin1().constData()));
        for (const QChar c : getypt) {
            // A key of any script, as a keyboard sends it.
            QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QCoreApplication::processEvents();
        }
        toets(Qt::Key_Return);
        const QByteArray naam = veld.toLatin1();
        if (melding.isEmpty()) {
            QVERIFY(m_dialogen->messageTexts().isEmpty());
            QVERIFY(huidigVeld() != veld);
            QCOMPARE(cel(0, naam.constData()), getoond);
        } else {
            QCOMPARE(m_dialogen->messageTexts(), QStringList{melding});
            QCOMPARE(huidigVeld(), veld);
            auto *editor = qobject_cast<QLineEdit *>(focus());
            QVERIFY(editor);
            QCOMPARE(editor->text(), getoond);
            // Corrected, the line is saved with the value typed.
            editor->selectAll();
            typ(QStringLiteral("3"));
            toets(Qt::Key_Down);
            QCOMPARE(m_dialogen->messageTexts().size(), 1);
            QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM FactuurOrderregels").arg(veld)).toDouble(), 3.0);
        }
    }

    // Quantities typed as a user types them, the refused one corrected, the
    // order closed with Ctrl+F3 and completed: every packing-slip line that
    // delivers something is billed with that quantity.
    void aantallenGereedgemeld()
    {
        auto *sluit = new QAction(m_host.get());   // the host owns it
        sluit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
        m_host->addAction(sluit);
        // As the main window forwards it: what the focused cell holds is handed over first.
        QObject::connect(sluit, &QAction::triggered, f, [this] { f->VoerUit(TTabSheetForm::Operatie::Sluit); });
        nieuweOrder(QStringLiteral("100"));
        const auto regel = [this](int rij, const QString &code, const QString &aantal, const QString &backorder) {
            artikel(code);
            klikCel(rij, kolom("Aantal"));
            typ(aantal);
            toets(Qt::Key_Tab);
            if (auto *editor = qobject_cast<QLineEdit *>(focus()); editor && huidigVeld() == QLatin1String("Aantal")) {
                // Refused: the text stays in the cell until it is corrected.
                QCOMPARE(editor->text(), aantal);
                editor->selectAll();
                typ(QStringLiteral("0,01"));
                toets(Qt::Key_Tab);
            }
            klikCel(rij, kolom("AantalBackorder"));
            typ(backorder);
            toets(Qt::Key_Down);
        };
        regel(0, QStringLiteral("A1"), QStringLiteral("0,00005"), QStringLiteral("0"));
        regel(1, QStringLiteral("C3"), QStringLiteral("1.000,5"), QStringLiteral("2,50"));
        regel(2, QStringLiteral("A1"), QStringLiteral("2,50"), QStringLiteral("0"));
        klikCel(2, kolom("Aantal"));
        typ(QStringLiteral("1,005"));
        toets(Qt::Key_F3, Qt::ControlModifier);   // without leaving the cell
        QCOMPARE(m_dialogen->messageTexts().size(), 2);
        QVERIFY(f->PanelMidden->isVisible());
        qobject_cast<QLineEdit *>(focus())->selectAll();
        typ(QStringLiteral("1,5"));
        toets(Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(m_dialogen->messageTexts().size(), 2);
        QStringList aantallen;
        db::Query q(jet().DAODatabaseHelvora, {QStringLiteral("SELECT Aantal, AantalBackorder FROM FactuurOrderregels "
                                                              "ORDER BY Regelnummer")});
        q.open();
        for (q.first(); !q.eof(); q.next())
            aantallen << q.field(0).asString() + QLatin1Char('/') + q.field(1).asString();
        q.close();
        QCOMPARE(aantallen, (QStringList{"0,01/0", "1000,5/2,5", "1,5/0"}));

        jet().DAODatabaseHelvora->execute(QStringLiteral("UPDATE FactuurControlebestand SET OrderNaarFactuur = 1"));
        OrdersGereedmelden gereedmelden(*jet().DAODatabaseHelvora);
        GereedmeldSelectie selectie;
        selectie.totOrderdatum = selectie.datumPakbon = QDate(2024, 12, 31);
        const GereedmeldUitkomst u = gereedmelden.voerUit(selectie, gereedmelden.selecteer(selectie));
        QVERIFY2(u.soort == GereedmeldUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        const auto lijst = [this](const QString &sql) {
            db::Query q(jet().DAODatabaseHelvora, {sql});
            q.open();
            QStringList uit;
            for (q.first(); !q.eof(); q.next())
                uit << q.field(0).asString() + QLatin1Char('|') + q.field(1).asString();
            return uit;
        };
        const QStringList geleverd = lijst(QStringLiteral(
            "SELECT Artikelnummer, AantalLevering FROM FactuurPakbonregels WHERE AantalLevering <> 0 ORDER BY Regelnummer"));
        QCOMPARE(geleverd, (QStringList{"A1|0,01", "C3|1000,5", "A1|1,5"}));
        QCOMPARE(lijst(QStringLiteral("SELECT Artikelnummer, Aantal FROM FactuurFactuurregels ORDER BY Regelnummer")),
                 geleverd);
    }

    // A line that would take the order's total beyond what the program
    // computes in is refused as its price is typed.
    void ordertotaalTeGroot()
    {
        jet().DAODatabaseHelvora->execute(QStringLiteral(
            "INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, Datum, KodeVerwerking, Ordertotaal) "
            "VALUES (42, 100, '2024-06-15', 0, 900000000000000)"));
        jet().DAODatabaseHelvora->execute(QStringLiteral(
            "INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Aantal, Prijs, KodeVerwerking) "
            "VALUES (42, 1, 'A1', 100000000, 9000000, 0)"));
        f->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        f->RzButtonEditOrder->setText(QStringLiteral("42"));
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        klikCel(0, kolom("GewichtNetto"));
        toets(Qt::Key_Down);   // a new line
        artikel(QStringLiteral("C3"));
        klikCel(1, kolom("Prijs"));
        typ(QStringLiteral("9000000"));
        toets(Qt::Key_Tab);
        QVERIFY(m_dialogen->messageTexts().isEmpty());   // one of them fits
        klikCel(1, kolom("Aantal"));
        typ(QStringLiteral("9000000"));
        toets(Qt::Key_Tab);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{"Het totaal van de order wordt te groot"});
        QCOMPARE(huidigVeld(), QStringLiteral("Aantal"));
        QCOMPARE(qobject_cast<QLineEdit *>(focus())->text(), QStringLiteral("9000000"));
        qobject_cast<QLineEdit *>(focus())->selectAll();
        typ(QStringLiteral("2"));
        toets(Qt::Key_Down);
        QCOMPARE(scalar(QStringLiteral("SELECT Aantal FROM FactuurOrderregels WHERE Regelnummer = 2")).toDouble(), 2.0);
        QCOMPARE(m_dialogen->messageTexts().size(), 1);
    }

    void kolombreedtes()
    {
        // The number columns show their values in full from the first line
        // on, the description takes the width that is left.
        nieuweOrder(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        klikCel(0, kolom("Prijs"));
        typ(QStringLiteral("18.5"));
        toets(Qt::Key_Tab);
        klikCel(0, kolom("Aantal"));
        typ(QStringLiteral("1250"));
        toets(Qt::Key_Tab);
        QCOMPARE(cel(0, "Aantal"), QStringLiteral("1.250,00"));
        const QFontMetrics fm(grid().font());
        for (const char *veld : {"Aantal", "AantalBackorder", "Prijs", "Korting", "GewichtBruto", "GewichtNetto"}) {
            const int k = kolom(veld);
            QVERIFY2(grid().columnWidth(k) >= grid().sizeHintForIndex(grid().model()->index(0, k)).width(), veld);
            const QString breed = QLatin1String(veld) == QLatin1String("Korting") ? QStringLiteral("-99,99")
                                                                                  : QStringLiteral("-9.999,99");
            QVERIFY2(grid().columnWidth(k) > fm.horizontalAdvance(breed), veld);
        }
        const int omschrijving = grid().columnWidth(kolom("Omschrijving"));
        const int netto = grid().columnWidth(kolom("GewichtNetto"));
        QVERIFY(netto < grid().viewport()->width() / 6);
        QVERIFY(omschrijving > netto);
        QCOMPARE(grid().columnViewportPosition(kolom("GewichtNetto")) + netto, grid().viewport()->width());
    }

    // The engine fails after the number and the header were written (here:
    // the first line cannot begin): the header goes again, the number is
    // given back, the number edit reads 0 and the error is shown.
    void nieuwMisluktNaKop()
    {
        const int id = regels().onNewRecord.add([](db::Dataset &) { throw db::DatabaseError(QStringLiteral("proef")); });
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        typ(QStringLiteral("100"));
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QCOMPARE(m_fouten, QStringList{QStringLiteral("fout")});   // shown by the error handler
        m_fouten.clear();
        QCOMPARE(f->RzButtonEditOrder->text(), QStringLiteral("0"));
        QVERIFY(!f->PanelMidden->isVisible());
        QVERIFY(f->SpdNieuw->isEnabled());
        QCOMPARE(m_invoerOpen.value(m_invoerOpen.size() - 1, false), false);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurOrders")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Ordernummer FROM FactuurControlebestand")).toInt(), 500);
        // Once the engine works again the same number is taken.
        regels().onNewRecord.remove(id);
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QCOMPARE(f->RzButtonEditOrder->text(), QStringLiteral("501"));
        QVERIFY(f->PanelMidden->isVisible());
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
    }

    void tekstregelsEnOpzoeken()
    {
        nieuweOrder(QStringLiteral("100"));
        // F4 in the article column: the dialog by code.
        m_dialogen->answerNext([](QDialog &d) {
            static_cast<TFrmSelectie &>(d).EditZoeken->setText(QStringLiteral("b"));
            return int(QDialog::Accepted);
        });
        toets(Qt::Key_F4);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieArtNummer"));
        QCOMPARE(cel(0, "Artikelnummer"), QStringLiteral("B2"));
        toets(Qt::Key_Tab);
        // Its further descriptions follow as free-text lines; the cursor is
        // back on the article line's description.
        QCOMPARE(grid().model()->rowCount(), 3);
        QCOMPARE(cel(1, "Omschrijving"), QStringLiteral("maat M8"));
        QCOMPARE(cel(2, "Omschrijving"), QStringLiteral("verzinkt"));
        QCOMPARE(grid().currentIndex().row(), 0);
        QCOMPARE(huidigVeld(), QStringLiteral("Omschrijving"));
        QCOMPARE(regels().fieldByName(QStringLiteral("Artikelnummer")).asString(), QStringLiteral("B2"));
        // Shift+F4 looks up by name; a double click on the code by code.
        m_dialogen->answerNext(QDialog::Rejected);
        klikCel(0, kolom("Artikelnummer"));
        toets(Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieArtNaam"));
        m_dialogen->answerNext(QDialog::Rejected);
        const QModelIndex code = grid().model()->index(0, kolom("Artikelnummer"));
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(code).center());
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmSelectieArtNummer"));
        QCOMPARE(m_dialogen->dialogsShown().size(), 3);
        // The popup menus belong to the number and the article columns.
        QCOMPARE(grid().popup(kolom("Regelnummer")), f->PopupMenuDBGrid);
        QCOMPARE(grid().popup(kolom("Artikelnummer")), f->PopupMenuArtikel);
        QCOMPARE(f->PopupMenuDBGrid_RegelErtussen->text(), QStringLiteral("Regel &invoegen (F5)"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QCOMPARE(opgeslagen().size(), 3);
    }

    void kopRegelsWeigeren_data()
    {
        QTest::addColumn<QString>("korting");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("melding");
        QTest::newRow("orderkorting") << "95" << "" << "Orderkorting te groot; ";
        QTest::newRow("datum") << "" << "01-01-2025" << "Datum niet correct; ";
        QTest::newRow("beide") << "-91" << "31-12-2023" << "Orderkorting te groot; Datum niet correct; ";
    }
    void kopRegelsWeigeren()
    {
        QFETCH(QString, korting);
        QFETCH(QString, datum);
        nieuweOrder(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        toets(Qt::Key_Down);
        if (!korting.isEmpty()) {
            f->TamNumDBEditOrderkorting->setFocus();
            f->TamNumDBEditOrderkorting->selectAll();
            typ(korting);
        }
        if (!datum.isEmpty()) {
            f->JvDBDateEditDatum->setFocus();
            f->JvDBDateEditDatum->selectAll();
            typ(datum);
        }
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QTEST(m_dialogen->messageTexts().join(QString()), "melding");
        // The entry stays open with what was typed.
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(m_invoerOpen, QList<bool>{true});
        QCOMPARE(kop().state(), db::Dataset::State::Edit);
        if (!korting.isEmpty())
            QCOMPARE(kop().fieldByName(QStringLiteral("Orderkorting")).asString(), korting);
        if (!datum.isEmpty())
            QCOMPARE(kop().fieldByName(QStringLiteral("Datum")).text(), datum);
        // Corrected, it closes.
        f->TamNumDBEditOrderkorting->setFocus();
        f->TamNumDBEditOrderkorting->selectAll();
        typ(QStringLiteral("5"));
        f->JvDBDateEditDatum->setFocus();
        f->JvDBDateEditDatum->selectAll();
        typ(QStringLiteral("01-03-2024"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT Orderkorting FROM FactuurOrders")).toDouble(), 5.0);
    }

    void printen()
    {
        nieuweOrder(QStringLiteral("100"));
        artikel(QStringLiteral("A1"));
        toets(Qt::Key_Down);
        QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
        // The preview (exported here as PDF) shows the order on screen.
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QCOMPARE(m_previews, 1);
        const QString tekst = report::test::pdfText(m_pdf);
        QVERIFY2(tekst.contains(QStringLiteral("ORDERBEVESTIGING")) && tekst.contains(QStringLiteral("501")),
                 qPrintable(tekst));
        // Closed, handed over, and open again; the status stays 0.
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(m_invoerOpen, (QList<bool>{true, false, true}));
        QCOMPARE(scalar(QStringLiteral("SELECT KodeVerwerking FROM FactuurOrders")).toInt(), 0);
        QCOMPARE(grid().model()->rowCount(), 1);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
    }

    void bekijken_data()
    {
        QTest::addColumn<bool>("printRecht");
        QTest::newRow("met printrecht") << true;
        QTest::newRow("zonder printrecht") << false;
    }
    void bekijken()
    {
        QFETCH(bool, printRecht);
        jet().DAODatabaseHelvora->execute(
            QStringLiteral("INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, KodeVerwerking) VALUES (42, 100, 0)"));
        jet().DAODatabaseHelvora->execute(
            QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Aantal) "
                           "VALUES (42, 1, 'A1', 1)"));
        RegistreerRechtControle([printRecht](int positie) { return positie != 18 || printRecht; });
        // As a viewer opens it.
        f->zetAlleenBekijken(true);
        f->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        f->RzButtonEditOrder->setText(QStringLiteral("42"));
        f->SpdOpenClick();
        QVERIFY(f->PanelMidden->isVisible());
        QVERIFY(grid().isReadOnly());
        QVERIFY(f->TamNumDBEditOrderkorting->isReadOnly());
        QVERIFY(!f->SpdSluit->isEnabled());
        QVERIFY(!kop().isEditing());
        QCOMPARE(f->SpdPrint->isEnabled(), printRecht);
        QVERIFY(m_invoerOpen.isEmpty());   // a viewer's entry does not hold the tab
        f->Print();
        QCOMPARE(m_previews, printRecht ? 1 : 0);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QVERIFY(f->PanelMidden->isVisible());   // printed without closing
        // Keys that change lines do nothing.
        grid().setFocus();
        toets(Qt::Key_F5);
        toets(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(opgeslagen().size(), 1);
        QVERIFY(f->close());   // nothing to close in view mode
    }

    void sluitenMetFouteRegel()
    {
        // A line the rules refuse is dropped only when the user says so.
        nieuweOrder(QStringLiteral("100"));
        typ(QStringLiteral("ZZ9"));
        m_dialogen->answerNext(QDialog::Rejected);   // "Nee": keep it
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{"Artikelnummer niet aanwezig; "});
        QCOMPARE(m_dialogen->dialogsShown().last(), QStringLiteral("FrmDialoog"));
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(cel(0, "Artikelnummer"), QStringLiteral("ZZ9"));
        // Closing the form is refused the same way and keeps it open.
        m_dialogen->answerNext(QDialog::Rejected);
        QVERIFY(!f->close());
        m_dialogen->answerNext(QDialog::Accepted);   // "Ja": drop it
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurOrders")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Ordernummer FROM FactuurControlebestand")).toInt(), 500);
    }
};

QTEST_MAIN(TestTbsMutatiesOrders)
#include "test_tbsmutatiesorders.moc"
