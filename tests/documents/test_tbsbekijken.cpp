// The viewers of invoices, orders and packing slips on a real administration:
// every list with its ranges, statuses and sort orders in both directions,
// its columns and names, range texts that are no whole numbers; and in the
// main window, by keys and clicks: the name search opened by a typed letter,
// a double click that shows an invoice or order read-only in the host dialog
// or a packing slip with its lines, changing nothing in the file, a double
// click on an empty list, and a database error that is shown and logged.

#include <memory>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "app/AppFixture.h"
#include "common/BereikEdit.h"
#include "common/FoutAfhandeling.h"
#include "common/FrmInvGrbDebCre.h"
#include "common/FrmSelectie.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/FrmBekijkenPakbon.h"
#include "documents/RegelGrid.h"
#include "documents/TbsBekijkenFacturen.h"
#include "documents/TbsBekijkenOrders.h"
#include "documents/TbsBekijkenPakbonnen.h"
#include "documents/TbsMutatiesFacturen.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "tests/data/DataModules.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/VerwerkingHoofdscherm.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;

namespace {

using test::typ;

// Passed as the third argument of VerwerkingHoofdscherm::open to pick the "Bekijken" tab; the
// Viewer value passed beside it picks the sub-tab within it.
constexpr int Bekijken = 2;
// These values are used in two ways. maak() uses them to choose the viewer class, and
// m_hoofd.open() receives them as the sub-tab index under Bekijken (Facturen 0, Orders 1,
// Pakbonnen 2).
enum Viewer { Facturen, Orders, Pakbonnen };

// Invoices 501 to 505, orders 10 to 14 with packing slips 100 to 104 (slip
// 102 belongs to order 99, which is gone). Debtor 2 is "Later " with blank
// initials, debtor 9 is missing.
void vul(OrderAdministratie &a)
{
    // Debtor 2 gets a trailing blank in its name and a lone blank as its initials. kolommen then
    // checks that it shows as just "Later", with nothing appended.
    a.db.execute(QStringLiteral("UPDATE Debiteuren SET Naam='Later ', Voorletters=' ' WHERE Nummer=2"));
    // Only currency code 1 gets a short text. Invoice 502 (currency 1) shows "USD" and every other
    // invoice (currency 0) shows an empty Valuta cell. fout renames this same column to make the
    // list query fail.
    a.db.execute(QStringLiteral("UPDATE FactuurValutakode SET OmschrijvingVerkort='USD' WHERE Valutakode=1"));
    // All rows are collected first and written together by schrijfRijen. The orders are added
    // after that through a.order.
    std::vector<Rij> rijen;
    // The KodeVerwerking values map to the status combo items. Code 0 lists under "0 = Concept"
    // (item 1), 1 under "1 = Geprint" (item 2), and 2 under "2 = Geïntegreerd" (item 3).
    const auto factuur = [&](int nummer, int debiteur, QDate datum, int kode, double bedrag, int valuta) {
        rijen.push_back(rij("FactuurFacturen", {{"Factuur", nummer}, {"Debiteurennummer", debiteur}, {"Datum", datum},
                                                {"KodeVerwerking", kode}, {"ValutaFactuurbedrag", bedrag},
                                                {"Valutakode", valuta}}));
    };
    factuur(501, 3, QDate(2026, 3, 5), 0, 10, 0);
    factuur(502, 1, QDate(2026, 3, 1), 1, 20, 1);
    factuur(503, 3, QDate(2026, 2, 1), 2, 30, 0);
    // Invoice 504 has a negative amount, shown as "-5,00". Its debtor 2 is the one with the
    // trailing blank.
    factuur(504, 2, QDate(2026, 3, 1), 2, -5, 0);
    // Debtor 9 has no record, so the Naam cell stays empty. The amount 1234.5 shows as "1.234,50",
    // with a dot for thousands and a comma for decimals.
    factuur(505, 9, QDate(2026, 1, 15), 0, 1234.5, 0);
    // This is the only invoice line. It belongs to invoice 501, which documentBekijken opens from
    // row 0.
    rijen.push_back(rij("FactuurFactuurregels", {{"Factuur", 501}, {"Regelnummer", 1}, {"Artikelnummer", "A1"},
                                                 {"Omschrijving", "Appels"}, {"Aantal", 4.0}, {"Stukprijs", 2.5}}));
    // Every slip carries the same date and status 0. The "Orderdatum" column and its sort come
    // from the linked order, not from this date.
    const auto pakbon = [&](int nummer, int order, int debiteur) {
        rijen.push_back(rij("FactuurPakbonnen", {{"Pakbon", nummer}, {"Order", order}, {"Debiteurennummer", debiteur},
                                                 {"Datum", QDate(2026, 4, 1)}, {"KodeVerwerking", 0}}));
    };
    pakbon(100, 11, 1);
    pakbon(101, 10, 3);
    // Slip 102 points to order 99, which is never created. Its order date is therefore empty, and
    // it sorts first in the ascending order-date list and last in the descending one.
    pakbon(102, 99, 3);
    pakbon(103, 12, 2);
    pakbon(104, 14, 3);
    // Every line belongs to slip 101, the slip pakbonBekijken opens by double-clicking row 1.
    const auto pakbonregel = [&](int regel, const char *artikel, double besteld, double levering, double backorder) {
        rijen.push_back(rij("FactuurPakbonregels",
                            {{"Pakbon", 101}, {"Regelnummer", regel}, {"Artikelnummer", QString::fromLatin1(artikel)},
                             {"Omschrijving", QStringLiteral("Regel %1").arg(regel)}, {"AantalBesteld", besteld},
                             {"AantalReedsGeleverd", 0.0}, {"AantalLevering", levering},
                             {"AantalBackorder", backorder}, {"Prijs", 2.5}}));
    };
    pakbonregel(1, "A1", 10, 6, 4);
    pakbonregel(2, "B2", 1, 1, 0);
    // The slip and invoice rows must be written before any check reads them; the orders follow
    // through the fixture's own helper.
    AdministratieMaker::schrijfRijen(a.db, rijen);
    // The last argument is the order status shown in the Status column. Status 0 lists as concept
    // (order 10). Statuses 1, 9 and 5 list as partly processed (orders 11, 12 and 14). Status 10
    // lists as final (order 13).
    a.order(10, 3, QDate(2026, 3, 5), {{.artikel = "A1", .aantal = 10, .backorder = 4, .prijs = 2.5}}, 0);
    a.order(11, 1, QDate(2026, 3, 7), {{.artikel = "B2", .aantal = 1, .prijs = 1}}, 1);
    a.order(12, 2, QDate(2026, 3, 1), {{.artikel = "B2", .aantal = 1, .prijs = 1}}, 9);
    a.order(13, 1, QDate(2026, 2, 10), {{.artikel = "B2", .aantal = 1, .prijs = 1}}, 10);
    a.order(14, 3, QDate(2026, 3, 1), {{.artikel = "B2", .aantal = 1, .prijs = 1}}, 5);
    // Ordertotaal is set to the order number times 1.5. Orders 10 to 14 therefore show 15,00 to
    // 21,00 in Bedrag, for example 11 × 1.5 = 16,50.
    a.db.execute(QStringLiteral("UPDATE FactuurOrders SET Ordertotaal=[Order]*1.5"));
}

// What the grid shows: per row its cells joined by '|', or only the first.
QStringList rijen(const TTbsBekijkenBasis &tab, bool alleenNummer = false)
{
    // Builds one string per row by reading the grid's model, the same data the view displays.
    QStringList uit;
    const QAbstractItemModel *model = tab.Grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cellen;
        // With alleenNummer, only column 0 is read: the invoice, order or slip number that the
        // lijsten data compares.
        for (int k = 0; k < (alleenNummer ? 1 : model->columnCount()); ++k)
            cellen << model->data(model->index(r, k)).toString();
        uit << cellen.join(u'|');
    }
    return uit;
}

// Chooses item `index` of a combo box with the keyboard.
void kiesItem(QComboBox *combo, int index)
{
    // Home goes back to item 0 first, so the number of Down presses equals the target index
    // whatever item was current.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    // Confirms the key presses landed on the intended item before the list is built.
    QCOMPARE(combo->currentIndex(), index);
}

// Double-clicks column 0 of the given row in the middle of its cell.
void dubbelklik(QAbstractItemView *grid, int rij)
{
    const QRect cel = grid->visualRect(grid->model()->index(rij, 0));
    // A single click first makes the row current, so the double-click handler acts on this row
    // rather than a previous one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
}

} // namespace

// The list checks use m_adm, which is filled once, through standalone viewers. The main-window
// checks each fill their own OrderAdministratie, so any changes they make stay in that file.
class TestTbsBekijken : public QObject {
    Q_OBJECT

    std::unique_ptr<OrderAdministratie> m_adm;
    // Data modules opened on m_adm's file. Every viewer made by maak() reads through them.
    std::unique_ptr<testhulp::Modules> m_modules;
    // Drives the application's main window. Its fouten list collects errors, and cleanup() fails
    // the test if it is not empty.
    test::VerwerkingHoofdscherm m_hoofd;

    // A viewer over the data modules alone, shown.
    std::unique_ptr<TTbsBekijkenBasis> maak(int viewer)
    {
        // The Pakbonnen viewer also needs the fac module; the other two work on jet alone.
        std::unique_ptr<TTbsBekijkenBasis> tab;
        if (viewer == Facturen)
            tab = std::make_unique<TTbsBekijkenFacturen>(m_modules->jet);
        else if (viewer == Orders)
            tab = std::make_unique<TTbsBekijkenOrders>(m_modules->jet);
        else
            tab = std::make_unique<TTbsBekijkenPakbonnen>(m_modules->jet, m_modules->fac);
        // The fixed size gives the grid room, so the rows used by clicks and visualRect fall
        // inside the viewport.
        tab->resize(900, 500);
        tab->show();
        return tab;
    }

    // The main window on a fresh filled administration, on viewer `viewer`.
    template <class Tab>
    Tab *inHoofdscherm(OrderAdministratie &a, int viewer)
    {
        // The administration is filled before the main window opens it. qobject_cast yields null
        // when the opened sub-tab is not a Tab, and each caller checks for that with QVERIFY.
        vul(a);
        return qobject_cast<Tab *>(m_hoofd.open(a.pad(), viewer, Bekijken));
    }

private slots:
    void initTestCase()
    {
        // The main-window driver must start before any test opens or closes it.
        QVERIFY(m_hoofd.begin());
        m_adm = std::make_unique<OrderAdministratie>();
        vul(*m_adm);
        // The modules are opened on m_adm's file only after vul() has written the data.
        m_modules = std::make_unique<testhulp::Modules>(m_adm->pad());
    }

    void cleanupTestCase()
    {
        // The modules are reset before the administration whose file they were opened on.
        m_modules.reset();
        m_adm.reset();
    }

    void cleanup()
    {
        // The main window is closed after every test, including the ones that only used maak().
        // Any error collected during the test then fails it.
        m_hoofd.sluit();
        QVERIFY2(m_hoofd.fouten.isEmpty(), qPrintable(m_hoofd.fouten.join(u'\n')));
    }

    // The ranges, statuses and sort orders; "Aflopend" turns the first key
    // only. Each list is built with the button after choosing by keys and
    // clicks.
    void lijsten_data()
    {
        QTest::addColumn<int>("viewer");
        QTest::addColumn<int>("volgorde");
        QTest::addColumn<bool>("aflopend");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("bereik");   // debtor from, to, number from, to
        QTest::addColumn<QStringList>("nummers");
        // These are the widest ranges and equal the edits' defaults, which lijsten checks for the
        // debtor-from edit (0) and the number-to edit (99999999). Rows with these values therefore
        // type nothing.
        const QStringList alles{"0", "999999", "0", "99999999"};
        const auto rij = [&](const char *naam, int viewer, int volgorde, bool aflopend, int status,
                             const QStringList &bereik, const char *nummers) {
            QTest::newRow(naam) << viewer << volgorde << aflopend << status << bereik
                                << QString::fromLatin1(nummers).split(u' ');
        };
        rij("facturen, nummer", Facturen, 0, false, 0, alles, "501 502 503 504 505");
        rij("facturen, nummer aflopend", Facturen, 0, true, 0, alles, "505 504 503 502 501");
        // Invoices are sorted by debtor: 502 (debtor 1), 504 (2), then 503 and 501 (3), then 505
        // (9).
        rij("facturen, debiteur", Facturen, 1, false, 0, alles, "502 504 503 501 505");
        // Only the first key is reversed. Debtors go 9, 3, 2, 1, while the tie 503 before 501
        // keeps the same order as in the ascending list.
        rij("facturen, debiteur aflopend", Facturen, 1, true, 0, alles, "505 503 501 504 502");
        // Invoices are sorted by date: 505 (15-01), 503 (01-02), 502 and 504 (both 01-03), then
        // 501 (05-03).
        rij("facturen, datum", Facturen, 2, false, 0, alles, "505 503 502 504 501");
        // Dates run from newest to oldest, but 502 still comes before 504 within their shared
        // date. This shows that only the first key is turned.
        rij("facturen, datum aflopend", Facturen, 2, true, 0, alles, "501 502 504 503 505");
        rij("facturen, concept", Facturen, 0, false, 1, alles, "501 505");
        rij("facturen, geprint", Facturen, 0, false, 2, alles, "502");
        rij("facturen, geintegreerd", Facturen, 0, false, 3, alles, "503 504");
        // Debtor 2 to 3 and invoice 502 to 504 leave 503 (debtor 3) and 504 (debtor 2). Invoice
        // 502 drops out because its debtor is 1.
        rij("facturen, bereiken", Facturen, 0, false, 0, {"2", "3", "502", "504"}, "503 504");
        rij("orders, nummer", Orders, 0, false, 0, alles, "10 11 12 13 14");
        rij("orders, nummer aflopend", Orders, 0, true, 0, alles, "14 13 12 11 10");
        // Orders are sorted by debtor: 13 and 11 (debtor 1), 12 (2), then 14 and 10 (3).
        rij("orders, debiteur", Orders, 1, false, 0, alles, "13 11 12 14 10");
        rij("orders, debiteur aflopend", Orders, 1, true, 0, alles, "14 10 12 13 11");
        // Orders are sorted by date: 13 (10-02), 12 and 14 (01-03), 10 (05-03), 11 (07-03).
        rij("orders, datum", Orders, 2, false, 0, alles, "13 12 14 10 11");
        rij("orders, datum aflopend", Orders, 2, true, 0, alles, "11 10 12 14 13");
        rij("orders, concept", Orders, 0, false, 1, alles, "10");
        rij("orders, gedeeltelijk verwerkt", Orders, 0, false, 2, alles, "11 12 14");
        rij("orders, definitief", Orders, 0, false, 3, alles, "13");
        // Debtor 1 to 2 and order 11 to 13 keep 11 and 13 (debtor 1) and 12 (debtor 2).
        rij("orders, bereiken", Orders, 0, false, 0, {"1", "2", "11", "13"}, "11 12 13");
        rij("pakbonnen, nummer", Pakbonnen, 0, false, 0, alles, "100 101 102 103 104");
        rij("pakbonnen, nummer aflopend", Pakbonnen, 0, true, 0, alles, "104 103 102 101 100");
        // Slips are sorted by their order number: 101 (order 10), 100 (11), 103 (12), 104 (14),
        // 102 (99).
        rij("pakbonnen, order", Pakbonnen, 1, false, 0, alles, "101 100 103 104 102");
        rij("pakbonnen, order aflopend", Pakbonnen, 1, true, 0, alles, "102 104 103 100 101");
        rij("pakbonnen, debiteur", Pakbonnen, 2, false, 0, alles, "100 103 101 102 104");
        rij("pakbonnen, debiteur aflopend", Pakbonnen, 2, true, 0, alles, "101 102 104 103 100");
        // Slip 102 comes first because it has no order date. Next come 103 and 104 (orders of
        // 01-03), then 101 (05-03) and 100 (07-03).
        rij("pakbonnen, orderdatum", Pakbonnen, 3, false, 0, alles, "102 103 104 101 100");
        // In descending order, 103 still precedes 104 and the dateless slip 102 comes last.
        rij("pakbonnen, orderdatum aflopend", Pakbonnen, 3, true, 0, alles, "100 101 103 104 102");
        // Debtor 3 only, with numbers up to 103, keeps 101 and 102. Slip 100 belongs to debtor 1,
        // 103 to debtor 2, and 104 lies above the range.
        rij("pakbonnen, bereiken", Pakbonnen, 0, false, 0, {"3", "3", "0", "103"}, "101 102");
    }
    void lijsten()
    {
        QFETCH(int, viewer);
        QFETCH(int, volgorde);
        QFETCH(bool, aflopend);
        QFETCH(int, status);
        QFETCH(QStringList, bereik);
        QFETCH(QStringList, nummers);
        // Dialogs and messages are scripted and recorded instead of shown. The final check
        // requires that building a valid list produced no message.
        ui::ScriptedDialogs dialogen;
        auto tab = maak(viewer);
        // The list panel stays hidden until a list has been built.
        QVERIFY(!tab->PanelOnder->isVisible());
        QCOMPARE(tab->ComboBoxOplopend->currentText(), QStringLiteral("Oplopend"));
        // Only the invoice and order viewers have a status combo. For packing slips the member is
        // null, and the status step below is skipped.
        QCOMPARE(tab->ComboBoxStatus != nullptr, viewer != Pakbonnen);
        QCOMPARE(tab->RzButtonEditDebiteurVan->text(), QStringLiteral("0"));
        QCOMPARE(tab->NummerTm->text(), QStringLiteral("99999999"));
        QLineEdit *edits[] = {tab->RzButtonEditDebiteurVan, tab->RzButtonEditDebiteurTm, tab->NummerVan, tab->NummerTm};
        // Only edits whose text differs from the wanted range are typed over. Rows using the
        // default ranges therefore touch no edit.
        for (int i = 0; i < 4; ++i)
            if (edits[i]->text() != bereik[i])
                typ(edits[i], bereik[i]);
        // The order-by buttons are clicked by their index, which is the volgorde column.
        QTest::mouseClick(tab->Volgorde->button(volgorde), Qt::LeftButton);
        kiesItem(tab->ComboBoxOplopend, aflopend ? 1 : 0);
        if (tab->ComboBoxStatus)
            kiesItem(tab->ComboBoxStatus, status);
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QVERIFY(tab->PanelOnder->isVisible());
        // Only the first column is compared: the numbers in the order the list was built.
        QCOMPARE(rijen(*tab, true), nummers);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
    }

    // The choices offered, and the columns as shown: names without a
    // trailing blank (none for a debtor that is gone), dates, amounts,
    // currency and status; a packing slip whose order is gone has no order
    // date.
    void kolommen_data()
    {
        QTest::addColumn<int>("viewer");
        // This list holds the object names of the two number-range edits, then the order-by button
        // texts, then, where present, the status combo's object name followed by its items.
        QTest::addColumn<QStringList>("keuzes");   // the range edits, "Volgorde", the status
        QTest::addColumn<QStringList>("titels");
        QTest::addColumn<QStringList>("getoond");
        // Names are shown without trailing blanks and dates as dd-MM-yyyy. Amounts use a comma for
        // decimals and a dot for thousands. Invoice 505, whose debtor is gone, has an empty name.
        QTest::newRow("facturen") << int(Facturen)
                                  << QStringList{"RzNumericEditFactuurVan", "RzNumericEditFactuurTm", "Factuurnummer",
                                                 "Debiteur", "Factuurdatum", "ComboBoxFacturen", "Alle facturen",
                                                 "0 = Concept", "1 = Geprint", "2 = Geïntegreerd"}
                                  << QStringList{"Factuur", "Debiteurennummer", "Naam", "Datum", "Bedrag", "Valuta", "Status"}
                                  << QStringList{"501|3|Zonder BTW van|05-03-2026|10,00||0",
                                                 "502|1|Jansen P.|01-03-2026|20,00|USD|1",
                                                 "503|3|Zonder BTW van|01-02-2026|30,00||2",
                                                 "504|2|Later|01-03-2026|-5,00||2",
                                                 "505|9||15-01-2026|1.234,50||0"};
        QTest::newRow("orders") << int(Orders)
                                << QStringList{"RzNumericEditOrderVan", "RzNumericEditOrderTm", "Ordernummer", "Debiteur",
                                               "Orderdatum", "ComboBoxOrders", "Alle orders", "Concept",
                                               "Gedeeltelijk verwerkt", "Definitief"}
                                << QStringList{"Order", "Debiteurennummer", "Naam", "Datum", "Bedrag", "Valuta", "Status"}
                                << QStringList{"10|3|Zonder BTW van|05-03-2026|15,00||0",
                                               "11|1|Jansen P.|07-03-2026|16,50||1",
                                               "12|2|Later|01-03-2026|18,00||9",
                                               "13|1|Jansen P.|10-02-2026|19,50||10",
                                               "14|3|Zonder BTW van|01-03-2026|21,00||5"};
        // Packing slips have five columns and no amount or status. Slip 102's order date is empty
        // because its order 99 is missing.
        QTest::newRow("pakbonnen") << int(Pakbonnen)
                                   << QStringList{"RzNumericEditPakbonVan", "RzNumericEditPakbonTm", "Pakbonnummer",
                                                  "Ordernummer", "Debiteur", "Orderdatum"}
                                   << QStringList{"Pakbon", "Debiteur", "Naam", "Order", "Orderdatum"}
                                   << QStringList{"100|1|Jansen P.|11|07-03-2026", "101|3|Zonder BTW van|10|05-03-2026",
                                                  "102|3|Zonder BTW van|99|", "103|2|Later|12|01-03-2026",
                                                  "104|3|Zonder BTW van|14|01-03-2026"};
    }
    void kolommen()
    {
        QFETCH(int, viewer);
        QFETCH(QStringList, keuzes);
        QFETCH(QStringList, titels);
        QFETCH(QStringList, getoond);
        auto tab = maak(viewer);
        // The shared NummerVan and NummerTm members point to each viewer's own edits, which the
        // object names prove.
        QStringList aangeboden{tab->NummerVan->objectName(), tab->NummerTm->objectName()};
        for (QAbstractButton *knop : tab->Volgorde->buttons())
            aangeboden << knop->text();
        if (tab->ComboBoxStatus) {
            aangeboden << tab->ComboBoxStatus->objectName();
            for (int i = 0; i < tab->ComboBoxStatus->count(); ++i)
                aangeboden << tab->ComboBoxStatus->itemText(i);
        }
        QCOMPARE(aangeboden, keuzes);
        QCOMPARE(tab->SpdStarten->text(), QStringLiteral("&Opbouwen overzicht"));
        // The list is built with the default ranges, so every document appears in number order.
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QStringList koppen;
        for (int k = 0; k < tab->Grid->model()->columnCount(); ++k)
            koppen << tab->Grid->model()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(koppen, titels);
        QCOMPARE(rijen(*tab), getoond);
    }

    // A range text that is no whole number (a typed quote, letters pasted
    // in, nothing at all) is refused with a message; the list stays hidden.
    void ongeldigBereik_data()
    {
        QTest::addColumn<int>("viewer");
        QTest::addColumn<int>("edit");   // debtor from, to, number from, to
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("plakken");
        QTest::addColumn<QString>("melding");
        // A quote typed into the debtor-to edit, for the invoice viewer.
        QTest::newRow("aanhalingsteken") << int(Facturen) << 1 << "1'" << false
                                         << "Vul bij debiteur en factuur hele getallen in";
        // Letters are pasted into the debtor-from edit, because typing a letter there would open
        // the search by name instead.
        QTest::newRow("letters geplakt") << int(Orders) << 0 << "3 OR 1" << true
                                         << "Vul bij debiteur en order hele getallen in";
        // An emptied number-to edit on the packing-slip viewer.
        QTest::newRow("leeg") << int(Pakbonnen) << 3 << "" << false << "Vul bij debiteur en pakbon hele getallen in";
    }
    void ongeldigBereik()
    {
        QFETCH(int, viewer);
        QFETCH(int, edit);
        QFETCH(QString, getypt);
        QFETCH(bool, plakken);
        QFETCH(QString, melding);
        ui::ScriptedDialogs dialogen;
        auto tab = maak(viewer);
        // The list is built first so the test can show that a refused range hides it again.
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QVERIFY(tab->PanelOnder->isVisible());
        QLineEdit *edits[] = {tab->RzButtonEditDebiteurVan, tab->RzButtonEditDebiteurTm, tab->NummerVan, tab->NummerTm};
        if (plakken) {
            // As a paste inserts it (a letter typed opens the search by name).
            edits[edit]->setFocus();
            // Selecting everything and then inserting replaces the whole text, as a paste over a
            // selection would.
            edits[edit]->selectAll();
            edits[edit]->insert(getypt);
        } else {
            typ(edits[edit], getypt);
        }
        // The edit keeps the bad text, so the refusal comes from the build button rather than from
        // the edit itself.
        QCOMPARE(edits[edit]->text(), getypt);
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        // Exactly one message is shown, and its wording names the viewer's document kind.
        QCOMPARE(dialogen.messageTexts(), QStringList{melding});
        QVERIFY(!tab->PanelOnder->isVisible());
        // Besides hiding the panel, the list's query is left closed.
        QVERIFY(!tab->Lijst->isActive());
    }

    // The three sub-tabs of "Bekijken" hold the viewers; a letter typed into
    // a debtor edit opens the search by name with that letter, and the
    // debtor chosen there fills the edit.
    void zoekenOpNaam()
    {
        OrderAdministratie a;
        vul(a);
        ui::ScriptedDialogs dialogen;
        // Opening sub-tab Orders under Bekijken gives the order viewer; the next open gives the
        // packing-slip viewer.
        QCOMPARE(QString::fromLatin1(m_hoofd.open(a.pad(), Orders, Bekijken)->metaObject()->className()),
                 QStringLiteral("orv::TTbsBekijkenOrders"));
        m_hoofd.sluit();
        QCOMPARE(QString::fromLatin1(m_hoofd.open(a.pad(), Pakbonnen, Bekijken)->metaObject()->className()),
                 QStringLiteral("orv::TTbsBekijkenPakbonnen"));
        m_hoofd.sluit();
        auto *tab = qobject_cast<TTbsBekijkenFacturen *>(m_hoofd.open(a.pad(), Facturen, Bekijken));
        QVERIFY(tab);
        QCOMPARE(tab->objectName(), QStringLiteral("TbsBekijkenFacturen"));
        QString zoektekst;
        // Handles the selection dialog opened by the typed letter. It records the text the search
        // started with, then types "a" to make "Ja", which finds Jansen (debtor 1), and accepts.
        dialogen.answerNext([&](QDialog &d) {
            auto &s = static_cast<TFrmSelectie &>(d);
            zoektekst = s.EditZoeken->text();
            QTest::keyClicks(s.EditZoeken, QStringLiteral("a"));   // "Ja": Jansen
            return int(QDialog::Accepted);
        });
        tab->RzButtonEditDebiteurTm->setFocus();
        // Shift+J produces an uppercase J, which the search edit should receive as its starting
        // text.
        QTest::keyClick(tab->RzButtonEditDebiteurTm, 'J', Qt::ShiftModifier);
        QCOMPARE(dialogen.dialogsShown(), QStringList{QStringLiteral("FrmSelectieDebNaam")});
        QCOMPARE(zoektekst, QStringLiteral("J"));
        // The accepted debtor 1 fills the debtor-to edit. The range 0 to 1 then lists only invoice
        // 502, the one invoice of debtor 1.
        QCOMPARE(tab->RzButtonEditDebiteurTm->text(), QStringLiteral("1"));
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QCOMPARE(rijen(*tab, true), QStringList{QStringLiteral("502")});
    }

    // A double click on an invoice or order shows it in the host dialog in
    // view mode, also a concept: its fields refuse typing. Nothing in the
    // file changes.
    void documentBekijken_data()
    {
        QTest::addColumn<int>("viewer");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<qint64>("nummer");
        QTest::newRow("factuur") << int(Facturen) << "Bekijken factuur" << qint64(501);
        QTest::newRow("order") << int(Orders) << "Bekijken order" << qint64(10);
    }
    void documentBekijken()
    {
        QFETCH(int, viewer);
        QFETCH(QString, titel);
        QFETCH(qint64, nummer);
        OrderAdministratie a;
        auto *tab = inHoofdscherm<TTbsBekijkenBasis>(a, viewer);
        QVERIFY(tab);
        ui::ScriptedDialogs dialogen;
        // The list is built first so that row 0 exists. The file snapshot is taken after this and
        // before the double click.
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        const QStringList voor = a.inhoud();
        QString getoondeTitel;
        qint64 getoond = 0;
        bool alleenBekijken = false, gridAlleenLezen = false;
        QString veldVoor, veldNa;
        dialogen.answerNext([&](QDialog &d) {
            auto &host = static_cast<TFrmInvGrbDebCre &>(d);
            // The dialog is shown so that focus and key presses reach its fields.
            d.show();
            getoondeTitel = d.windowTitle();
            // If the host holds no entry tab, the dialog is rejected with nothing recorded, and
            // the checks on the title and number below fail.
            auto *invoer = qobject_cast<TTbsInvoerBasis *>(host.tabbladFormulier());
            if (!invoer)
                return int(QDialog::Rejected);
            alleenBekijken = invoer->AlleenBekijken();
            getoond = invoer->HuidigDocument();
            gridAlleenLezen = invoer->findChild<RegelGrid *>()->isReadOnly();
            auto *extern_ = invoer->findChild<ui::DBEdit *>(QStringLiteral("DBEditExternNummer"));
            veldVoor = extern_->text();
            // Types "XYZ" into the external-number field and leaves it with Tab. In view mode the
            // text must stay as it was.
            extern_->setFocus();
            QTest::keyClicks(extern_, QStringLiteral("XYZ"));
            QTest::keyClick(extern_, Qt::Key_Tab);
            veldNa = extern_->text();
            return int(QDialog::Rejected);
        });
        // Row 0 in ascending number order is invoice 501 or order 10, both concepts.
        dubbelklik(tab->Grid, 0);
        QCOMPARE(dialogen.dialogsShown(), QStringList{QStringLiteral("FrmInvGrbDebCre")});
        QCOMPARE(getoondeTitel, titel);
        QCOMPARE(getoond, nummer);
        QVERIFY(alleenBekijken);
        QVERIFY(gridAlleenLezen);
        QCOMPARE(veldNa, veldVoor);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        // The administration's full contents must equal the snapshot, so viewing wrote nothing.
        QCOMPARE(a.inhoud(), voor);
        // The list is still shown after the dialog closes.
        QVERIFY(tab->PanelOnder->isVisible());
    }

    // A double click on a packing slip shows it with its lines; its label
    // button opens the label print over these lines.
    void pakbonBekijken()
    {
        OrderAdministratie a;
        auto *tab = inHoofdscherm<TTbsBekijkenPakbonnen>(a, Pakbonnen);
        QVERIFY(tab);
        ui::ScriptedDialogs dialogen;
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        const QStringList voor = a.inhoud();
        QStringList kop, regels;
        QString titel, hint;
        bool etiketAan = false;
        QString etiketDialoog;
        QStringList etiketten;
        dialogen.answerNext([&](QDialog &d) {
            auto &dialoog = static_cast<TFrmBekijkenPakbon &>(d);
            d.show();
            titel = d.windowTitle();
            // Each header field is a DBEdit named "DBEdit" plus its field name. calcNaam holds the
            // debtor's name.
            for (const char *veld : {"Debiteurennummer", "calcNaam", "Order", "Pakbon"})
                kop << d.findChild<ui::DBEdit *>(QStringLiteral("DBEdit") + QLatin1String(veld))->text();
            const QAbstractItemModel *model = dialoog.DBGridPakbonregels->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cellen;
                for (int k = 0; k < model->columnCount(); ++k)
                    cellen << model->data(model->index(r, k)).toString();
                regels << cellen.join(u'|');
            }
            hint = dialoog.SpdPrintEtiket->toolTip();
            etiketAan = dialoog.SpdPrintEtiket->isEnabled();
            // The label button opens the label print over the rows of these lines.
            dialogen.answerNext([&](QDialog &e) {
                etiketDialoog = e.objectName();
                db::MemDataset &rijen = *tab->DataPrintenPakbonregels->JvMemoryDataPakbonregels;
                for (rijen.first(); !rijen.eof(); rijen.next())
                    etiketten << rijen.fieldByName(QStringLiteral("Omschrijving1")).asString();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(dialoog.SpdPrintEtiket, Qt::LeftButton);
            // The slip dialog is rejected only after the label dialog has come and gone.
            return int(QDialog::Rejected);
        });
        // Row 1 in number order is slip 101, the slip that has the two lines.
        dubbelklik(tab->Grid, 1);
        // The order of dialogsShown shows that the label print opened from within the slip dialog.
        QCOMPARE(dialogen.dialogsShown(), (QStringList{QStringLiteral("FrmBekijkenPakbon"), etiketDialoog}));
        QCOMPARE(etiketDialoog, QStringLiteral("TFrmPrtPakEtiket"));
        QCOMPARE(etiketten, (QStringList{"Regel 1", "Regel 2"}));
        // After both dialogs close, the label-print dataset is empty again and the lines query is
        // closed.
        QVERIFY(!tab->DataPrintenPakbonregels->HeeftRegels());
        QCOMPARE(titel, QStringLiteral("Bekijken pakbon"));
        // These are the header values for debtor 3, its name, order 10 and slip 101.
        QCOMPARE(kop, (QStringList{"3", "Zonder BTW van", "10", "101"}));
        // Each line shows its line number, article, a name, the description, then ordered, already
        // delivered, this delivery and backorder, the price, and an empty last cell.
        QCOMPARE(regels, (QStringList{"1|A1|Appels|Regel 1|10,00|0,00|6,00|4,00|2,50|",
                                      "2|B2|Bonen|Regel 2|1,00|0,00|1,00|0,00|2,50|"}));
        QCOMPARE(hint, QStringLiteral("Printen van etiketten pakbonregels"));
        QVERIFY(etiketAan);
        QVERIFY(!tab->QueryPakbonregels->isActive());
        QCOMPARE(a.inhoud(), voor);
    }

    // A double click on an empty list opens nothing.
    void legeLijst()
    {
        OrderAdministratie a;
        auto *tab = inHoofdscherm<TTbsBekijkenFacturen>(a, Facturen);
        QVERIFY(tab);
        ui::ScriptedDialogs dialogen;
        // Invoice-from 600 lies above every invoice (501 to 505), so the list is built empty.
        typ(tab->RzNumericEditFactuurVan, QStringLiteral("600"));
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QVERIFY(tab->PanelOnder->isVisible());
        QCOMPARE(tab->DBGridFacturen->model()->rowCount(), 0);
        const QPoint midden = tab->DBGridFacturen->viewport()->rect().center();
        // A real double click on the empty viewport, then the handler called directly, so both
        // paths are covered. Neither may open a dialog.
        QTest::mouseDClick(tab->DBGridFacturen->viewport(), Qt::LeftButton, {}, midden);
        tab->DBGridDblClick();
        QCOMPARE(dialogen.dialogsShown(), QStringList{});
    }

    // A database error while building the list is shown and logged by the
    // application's error handler; the list stays hidden.
    void fout()
    {
        OrderAdministratie a;
        auto *tab = inHoofdscherm<TTbsBekijkenFacturen>(a, Facturen);
        QVERIFY(tab);
        ui::ScriptedDialogs dialogen;
        // The application's error handler is installed before the failing build, so it is the one
        // that shows and logs the database error.
        installeerFoutAfhandeling();
        // Renaming the short currency text that the invoice list reads makes its query fail with
        // an error that names the column.
        a.db.execute(QStringLiteral("ALTER TABLE FactuurValutakode RENAME COLUMN OmschrijvingVerkort TO Weg"));
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        // The column is restored at once, so closing the main window and later reads of the file
        // work again.
        a.db.execute(QStringLiteral("ALTER TABLE FactuurValutakode RENAME COLUMN Weg TO OmschrijvingVerkort"));
        test::vangFouten(m_hoofd.fouten);
        QVERIFY(!tab->PanelOnder->isVisible());
        // Exactly one message is shown. It starts with the database's error text and names the
        // missing column.
        QCOMPARE(dialogen.messages().size(), std::size_t(1));
        const QString melding = dialogen.messages().front().text;
        QVERIFY2(melding.startsWith(QStringLiteral("De database geeft de volgende foutmelding")), qPrintable(melding));
        QVERIFY(melding.contains(QStringLiteral("OmschrijvingVerkort")));
        // The main window is closed before the log of this administration's file is read.
        m_hoofd.sluit();
        const QStringList log = test::logTeksten(a.pad());
        QVERIFY2(std::any_of(log.begin(), log.end(),
                             [](const QString &t) { return t.startsWith(QStringLiteral("De database geeft")); }),
                 qPrintable(log.join(u'\n')));
    }
};

QTEST_MAIN(TestTbsBekijken)
#include "test_tbsbekijken.moc"
