// The tabs "Gereedmelden orders" and "Bewerken backorders" in the main
// window on a real administration, driven by keys and clicks: the run with
// its status line, progress and messages; the backorder list in each order
// and range, a range text that is no number, and the dialog that releases a
// backorder.

#include <algorithm>
#include <optional>

#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "admin/LangeRunFixture.h"
#include "common/BereikEdit.h"
#include "data/StandJet.h"
#include "documents/FrmUitvoerenBewerkenBackorder.h"
#include "documents/TbsVerwerkingBackorders.h"
#include "documents/TbsVerwerkingOrders.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/VerwerkingHoofdscherm.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;

namespace {

using test::typ;

// The rows of the backorder list as "order/line".
QStringList lijst(TTbsVerwerkingBackorders &tab)
{
    QStringList rijen;
    db::Query &q = *tab.QueryOrderregels;
    // The walk leaves the query past its last row, so any caller that reads fields afterwards must
    // call first() again, as backorderLijst does before it checks the first record.
    for (q.first(); !q.eof(); q.next())
        rijen << QStringLiteral("%1/%2").arg(q.fieldByName(QStringLiteral("Order")).asInteger())
                     .arg(q.fieldByName(QStringLiteral("Regelnummer")).asInteger());
    return rijen;
}

// A click and a double click on the first row of the backorder list.
void dubbelklikEersteRij(TTbsVerwerkingBackorders &tab)
{
    QAbstractItemView *grid = tab.DBGridOrderregels;
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // grid. The single click comes before the double click so that the first row is the current
    // one when the double click arrives.
    const QRect cel = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
}

// Messages as ScriptedDialogs keeps them; the first one lets the other
// workstation's write lock go, as it mostly is by the time a user has read it.
class VrijBijMelding : public ui::ScriptedDialogs {
public:
    // Only a reference is kept, so the Schrijfslot must outlive this object; in
    // gereedmeldenSchrijfslotBezet both live in the same scope, and the slot is declared first.
    explicit VrijBijMelding(testhulp::Schrijfslot &slot) : m_slot(slot) {}
    void message(ui::MessageKind kind, const QString &title, const QString &text, QWidget *parent) override
    {
        // The lock is let go before the message is recorded. Whatever the code under test does
        // after showing the message, such as logging the reason, then runs without the other
        // workstation holding the lock. vrij() is called on every message, not just the first.
        m_slot.vrij();
        ScriptedDialogs::message(kind, title, text, parent);
    }

private:
    testhulp::Schrijfslot &m_slot;
};

} // namespace

class TestTbsVerwerking : public QObject {
    Q_OBJECT

    test::VerwerkingHoofdscherm m_hoofd;
    // These are empty until a cast in gereedmelden succeeds. They are read before the dates are
    // typed, so they hold the tab's own defaults.
    std::optional<QDate> m_eersteOrderdatum, m_eersteDatumPakbon;   // as the tab opened

    // The sub index picks the tab: 1 is cast to the orders tab and 2 to the backorders tab
    // throughout this class.
    TTabSheetForm *open(OrderAdministratie &a, int sub) { return m_hoofd.open(a.pad(), sub); }

    TTbsVerwerkingOrders *gereedmelden(OrderAdministratie &a)
    {
        // qobject_cast yields null when the opened tab has another type. The test then fails on
        // QVERIFY(tab), and the two stored dates are not touched.
        auto *tab = qobject_cast<TTbsVerwerkingOrders *>(open(a, 1));
        if (tab) {
            m_eersteOrderdatum = tab->JvDateEditOrderdatum->date();
            m_eersteDatumPakbon = tab->JvDateEditDatumPakbon->date();
            // Typing a fixed date of 30-04-2026 makes the results independent of today. In
            // gereedmeldenGereed, orders dated in March fall on or before it, and order 3, dated 1
            // May, falls after it.
            typ(tab->JvDateEditOrderdatum, QStringLiteral("30-04-2026"));
            typ(tab->JvDateEditDatumPakbon, QStringLiteral("30-04-2026"));
        }
        return tab;
    }

    static void backorders(OrderAdministratie &a)
    {
        a.order(10, 3, QDate(2026, 3, 5),
                {{.artikel = "A1", .aantal = 10, .backorder = 4, .prijs = 2.5},
                 {.artikel = "B2", .aantal = 1, .prijs = 1},
                 {.artikel = "M1", .aantal = 2, .backorder = 1, .prijs = 1}});
        a.order(11, 1, QDate(2026, 3, 7), {{.artikel = "B2", .aantal = 1, .backorder = 2, .prijs = 1}});
        a.order(12, 2, QDate(2026, 3, 1), {{.artikel = "A1", .backorder = 5, .prijs = 1}}, 10);
    }

private slots:
    // The main window starts once for the whole test case; each test only opens and closes a tab
    // in it.
    void initTestCase() { QVERIFY(m_hoofd.begin()); }

    void cleanup()
    {
        // The window closes after each test before its collected errors are checked. An error
        // raised by any test, or by closing it, then fails that test with every text joined.
        m_hoofd.sluit();
        QVERIFY2(m_hoofd.fouten.isEmpty(), qPrintable(m_hoofd.fouten.join(u'\n')));
    }

    void gereedmeldenGereed()
    {
        OrderAdministratie a;
        // Orders 1 and 2 fall on or before the typed packing slip date, and order 3 does not. The
        // run therefore handles two orders, which is the progress maximum checked below.
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 2, .prijs = 10}, {.artikel = "B2", .aantal = 1, .prijs = 3}});
        a.order(2, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 1, .prijs = 10}});
        a.order(3, 1, QDate(2026, 5, 1), {{.artikel = "A1", .aantal = 1, .prijs = 10}});
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingOrders *tab = gereedmelden(a);
        QVERIFY(tab);
        QCOMPARE(tab->objectName(), QStringLiteral("TbsVerwerkingOrders"));
        QVERIFY(tab->LabelStatus->text().isEmpty());
        // Today, within the invoicing year 2026.
        const QDate vandaag = std::clamp(QDate::currentDate(), QDate(2026, 1, 1), QDate(2026, 12, 31));
        QCOMPARE(m_eersteOrderdatum, std::optional<QDate>(vandaag));
        QCOMPARE(m_eersteDatumPakbon, std::optional<QDate>(vandaag));
        // These defaults, debtor from 0 and order up to 99999999, span every order, so the run
        // needs no range typed.
        QCOMPARE(tab->RzButtonEditDebVan->text(), QStringLiteral("0"));
        QCOMPARE(tab->RzNumericEditOrdTm->text(), QStringLiteral("99999999"));

        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
        QCOMPARE(tab->ProgressBarStatus->maximum(), 2);
        QCOMPARE(tab->ProgressBarStatus->value(), 2);
        // After the run the start button stays disabled, so a second click cannot run the same
        // selection again.
        QVERIFY(!tab->SpdButtonStart->isEnabled());
        QVERIFY(dialogen.messageTexts().isEmpty());
        QCOMPARE(a.rijen("SELECT [Order], KodeVerwerking, Factuurnummer1 FROM FactuurOrders ORDER BY [Order]"),
                 (QStringList{"1|10|501", "2|10|502", "3|0|0"}));
        QCOMPARE(a.bedrag("SELECT ValutaFactuurbedrag FROM FactuurFacturen WHERE Factuur=501"), 26.99);
    }

    // A missing debtor undoes the whole run and is told and logged; an
    // empty selection, or one whose orders wait only for their backorders,
    // is told and logged and writes nothing.
    void gereedmeldenZonderResultaat_data()
    {
        QTest::addColumn<QString>("orderTm");
        QTest::addColumn<bool>("alleenBackorder");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("status");
        // Order 2 belongs to debtor 77, which has no record. The full range reaches it after order
        // 1, so the run is undone and the status reads "Verwerking afgebroken".
        QTest::newRow("debiteur ontbreekt") << "99999999" << false << "Debiteur 77 niet aanwezig (order 2)"
                                            << "Verwerking afgebroken";
        // An upper order bound of 0 selects neither order 1 nor order 2. Nothing is started, so
        // the status stays empty.
        QTest::newRow("geen orders") << "0" << false << "Er zijn geen orders te verwerken !!" << "";
        // A bound of 1 selects only order 1. The UPDATE below makes its line fully delivered with
        // 3 on backorder, so nothing in it is left to complete.
        QTest::newRow("alleen backorders") << "1" << true << "Er zijn geen orders te verwerken !!" << "";
    }
    void gereedmeldenZonderResultaat()
    {
        QFETCH(QString, orderTm);
        QFETCH(bool, alleenBackorder);
        QFETCH(QString, melding);
        QFETCH(QString, status);
        OrderAdministratie a;
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 2, .prijs = 10}});
        a.order(2, 77, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 1, .prijs = 10}});
        if (alleenBackorder)
            a.db.execute("UPDATE FactuurOrderregels SET AantalGeleverd=Aantal, AantalBackorder=3 WHERE [Order]=1");
        // Whole rows are taken before the run so that the checks after it prove that no field
        // changed, not only the counts.
        const QStringList voor = a.rijen("SELECT * FROM FactuurOrderregels");
        const QStringList voorOrders = a.rijen("SELECT * FROM FactuurOrders");
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingOrders *tab = gereedmelden(a);
        QVERIFY(tab);
        typ(tab->RzNumericEditOrdTm, orderTm);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{melding});
        QCOMPARE(tab->LabelStatus->text(), status);
        QVERIFY(!tab->SpdButtonStart->isEnabled());
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurPakbonnen"), 0);
        // The packing slip counter must still read 100. In the "debiteur ontbreekt" row, order 1
        // was handled before order 2 failed, so this shows that undoing the run also returns any
        // number used for it.
        QCOMPARE(a.getal("SELECT Pakbonnummer FROM FactuurControlebestand"), 100);
        QCOMPARE(a.rijen("SELECT * FROM FactuurOrderregels"), voor);
        QCOMPARE(a.rijen("SELECT * FROM FactuurOrders"), voorOrders);
        // The message must also be in the administration's log, not only shown.
        QVERIFY(test::logTeksten(a.pad()).contains(melding));
    }

    // Another workstation (a process of its own) holds the write lock: the
    // run is undone, the engine's reason is shown and then logged.
    void gereedmeldenSchrijfslotBezet()
    {
        OrderAdministratie a;
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 2, .prijs = 10}});
        const QStringList voor = a.rijen("SELECT * FROM FactuurOrderregels");
        TTbsVerwerkingOrders *tab = gereedmelden(a);
        QVERIFY(tab);
        // A short busy timeout makes the run give up on the held lock quickly, so it does not wait
        // on it.
        StandJet()->DAODatabaseHelvora->setBusyTimeout(200);
        testhulp::Schrijfslot slot(a.pad());
        // This makes sure the other process really holds the lock before the click; otherwise the
        // run would simply succeed.
        QVERIFY(slot.bezet());
        VrijBijMelding dialogen(slot);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking afgebroken"));
        QCOMPARE(dialogen.messageTexts().size(), 1);
        const QString melding = dialogen.messageTexts().at(0);
        // Only the start of the text is fixed, because the rest is the engine's reason.
        QVERIFY2(melding.startsWith(QStringLiteral("De database is bezet door een andere werkplek")), qPrintable(melding));
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurPakbonnen"), 0);
        QCOMPARE(a.getal("SELECT Pakbonnummer FROM FactuurControlebestand"), 100);
        QCOMPARE(a.rijen("SELECT * FROM FactuurOrderregels"), voor);
        const QStringList log = test::logTeksten(a.pad());
        const QStringList regel = testhulp::logStukken(QStringLiteral("Verwerking afgebroken: ") + melding);
        // The last entries of the log must equal the expected line as logStukken splits it. The
        // reason is therefore the last thing logged, written after the message let the lock go.
        QVERIFY2(log.mid(log.size() - regel.size()) == regel, qPrintable(log.join(u'\n')));
    }

    void backorderLijst_data()
    {
        QTest::addColumn<int>("volgorde");
        QTest::addColumn<QString>("debVan");
        QTest::addColumn<QString>("debTm");
        QTest::addColumn<QString>("ordVan");
        QTest::addColumn<QString>("ordTm");
        QTest::addColumn<QStringList>("rijen");
        // volgorde is the button id in Volgorde. With the fixture, 0 sorts by order (10, 11, 12),
        // 1 by debtor (11 for debtor 1, 12 for 2, 10 for 3), and 2 by order date (12 on 1 March,
        // 10 on 5 March, 11 on 7 March).
        QTest::newRow("ordernummer") << 0 << "0" << "999999" << "0" << "99999999"
                                     << QStringList{"10/1", "10/3", "11/1", "12/1"};
        QTest::newRow("debiteur") << 1 << "0" << "999999" << "0" << "99999999"
                                  << QStringList{"11/1", "12/1", "10/1", "10/3"};
        QTest::newRow("orderdatum") << 2 << "0" << "999999" << "0" << "99999999"
                                    << QStringList{"12/1", "10/1", "10/3", "11/1"};
        QTest::newRow("debiteuren 1 t/m 2") << 0 << "1" << "2" << "0" << "99999999" << QStringList{"11/1", "12/1"};
        QTest::newRow("order 10") << 0 << "0" << "999999" << "10" << "10" << QStringList{"10/1", "10/3"};
        // Debtors 4 to 9 own no order, so the list is shown but empty.
        QTest::newRow("niets") << 0 << "4" << "9" << "0" << "99999999" << QStringList{};
    }
    void backorderLijst()
    {
        QFETCH(int, volgorde);
        QFETCH(QString, debVan);
        QFETCH(QString, debTm);
        QFETCH(QString, ordVan);
        QFETCH(QString, ordTm);
        QFETCH(QStringList, rijen);
        OrderAdministratie a;
        backorders(a);
        ui::ScriptedDialogs dialogen;
        auto *tab = qobject_cast<TTbsVerwerkingBackorders *>(open(a, 2));
        QVERIFY(tab);
        // The list panel stays hidden until a run has been started.
        QVERIFY(!tab->PanelOnder->isVisible());
        typ(tab->RzButtonEditDebiteurVan, debVan);
        typ(tab->RzButtonEditDebiteurTm, debTm);
        typ(tab->RzNumericEditOrderVan, ordVan);
        typ(tab->RzNumericEditOrderTm, ordTm);
        QTest::mouseClick(tab->Volgorde->button(volgorde), Qt::LeftButton);
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QVERIFY(tab->PanelOnder->isVisible());
        QCOMPARE(lijst(*tab), rijen);
        // The grid must show the same number of rows as the query yields.
        QCOMPARE(tab->DBGridOrderregels->model()->rowCount(), rijen.size());
        if (volgorde == 0 && !rijen.isEmpty() && rijen.front() == QLatin1String("10/1")) {
            db::Query &q = *tab->QueryOrderregels;
            // lijst left the query at its end, so the cursor goes back to the first record before
            // fields are read.
            q.first();
            QCOMPARE(q.fieldByName(QStringLiteral("calcNaam")).asString(), QStringLiteral("Zonder BTW van"));
            QCOMPARE(q.fieldByName(QStringLiteral("lookupArtikelnaam")).asString(), QStringLiteral("Appels"));
            // text() gives the field as displayed, with a decimal comma and two decimals.
            QCOMPARE(q.fieldByName(QStringLiteral("AantalBackorder")).text(), QStringLiteral("4,00"));
        }
        QVERIFY(dialogen.messageTexts().isEmpty());
    }

    // A typed quote (or any text that is no whole number) is refused with a
    // message; the list stays hidden and the file is not asked.
    void backorderLijstOngeldig()
    {
        OrderAdministratie a;
        backorders(a);
        ui::ScriptedDialogs dialogen;
        auto *tab = qobject_cast<TTbsVerwerkingBackorders *>(open(a, 2));
        QVERIFY(tab);
        // A valid run comes first so that the panel is visible and the refusal can be seen to hide
        // it again.
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QVERIFY(tab->PanelOnder->isVisible());
        typ(tab->RzButtonEditDebiteurTm, QStringLiteral("1'"));
        // The edit keeps the quote as typed. It is the click that must refuse the text.
        QCOMPARE(tab->RzButtonEditDebiteurTm->text(), QStringLiteral("1'"));
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("Vul bij debiteur en order hele getallen in")});
        QVERIFY(!tab->PanelOnder->isVisible());
        // An inactive query shows that no query was run for the refused range.
        QVERIFY(!tab->QueryOrderregels->isActive());
    }

    // Double-clicking a line opens "Bewerken backorder" with the line and its
    // whole backorder offered; a value below the bound is refused and the
    // dialog stays; OK with a valid value changes the line and rebuilds the list.
    void backorderBewerken()
    {
        OrderAdministratie a;
        backorders(a);
        ui::ScriptedDialogs dialogen;
        auto *tab = qobject_cast<TTbsVerwerkingBackorders *>(open(a, 2));
        QVERIFY(tab);
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QCOMPARE(lijst(*tab).value(0), QStringLiteral("10/1"));

        QStringList getoond;
        QString aangeboden;
        dialogen.answerNext([&](QDialog &d) {
            auto &dialoog = static_cast<TFrmUitvoerenBewerkenBackorder &>(d);
            // The dialog is shown here so that isVisible() after OK tells whether that click
            // closed it.
            d.show();
            for (const char *veld : {"Order", "Debiteurennummer", "calcNaam", "lookupArtikelnaam", "Aantal",
                                     "AantalBackorder"})
                getoond << d.findChild<ui::DBEdit *>(QStringLiteral("DBEdit") + QLatin1String(veld))->text();
            aangeboden = dialoog.RzNumericEditMutatie->text();
            typ(dialoog.RzNumericEditMutatie, QStringLiteral("-11"));
            QTest::mouseClick(dialoog.ButtonOK, Qt::LeftButton);   // below -(10 - 0): refused, stays
            // If OK closed the dialog despite the refusal, the callback returns Rejected and types
            // nothing more, and the checks below then fail.
            if (!d.isVisible())
                return int(QDialog::Rejected);
            // Six is more than the backorder of 4. The line ends with quantity 10 + 6 = 16 and no
            // backorder left.
            typ(dialoog.RzNumericEditMutatie, QStringLiteral("6"));
            QTest::mouseClick(dialoog.ButtonOK, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        dubbelklikEersteRij(*tab);

        // Exactly one dialog was shown, named by its object name.
        QCOMPARE(dialogen.dialogsShown(), QStringList{QStringLiteral("FrmUitvoerenBewerkenBackorder")});
        QCOMPARE(getoond, (QStringList{"10", "3", "Zonder BTW van", "Appels", "10,00", "4,00"}));
        // The mutation field starts at the line's whole backorder of 4,00.
        QCOMPARE(aangeboden, QStringLiteral("4,00"));
        // Only the refused -11 produced a message; the valid 6 produced none.
        QCOMPARE(dialogen.messageTexts(),
                 QStringList{QStringLiteral("Te muteren mag niet kleiner zijn dan -10,00: er is al 0,00 geleverd")});
        QCOMPARE(a.rijen("SELECT Aantal, AantalBackorder FROM FactuurOrderregels WHERE [Order]=10 AND Regelnummer=1"),
                 QStringList{"16|0"});
        // (16 + 0) x 2.50 + 1 x 1.00 + 3 x 1.00
        QCOMPARE(a.bedrag("SELECT Ordertotaal FROM FactuurOrders WHERE [Order]=10"), 44.0);
        // The list was built again without the released line.
        QCOMPARE(lijst(*tab), (QStringList{"10/3", "11/1", "12/1"}));
        QVERIFY(tab->PanelOnder->isVisible());
    }

    // The whole backorder is offered with every decimal it has, so that OK
    // releases all of it: nothing stays behind, nothing more is released, and
    // the line (delivered before) is open for the next completion.
    void backorderGeheelVrijgeven_data()
    {
        // Each row's backorder has a different number of decimals. The offered text shows at least
        // two decimals and more when the value has them: 2.5 becomes "2,50" and 0.125 becomes
        // "0,125".
        QTest::addColumn<double>("backorder");
        QTest::addColumn<QString>("aangeboden");
        QTest::newRow("twee decimalen") << 4.0 << "4,00";
        QTest::newRow("een decimaal") << 2.5 << "2,50";
        QTest::newRow("drie decimalen") << 0.125 << "0,125";
        QTest::newRow("vier decimalen") << 1234.0001 << "1234,0001";
    }
    void backorderGeheelVrijgeven()
    {
        QFETCH(double, backorder);
        QFETCH(QString, aangeboden);
        OrderAdministratie a;
        // The line is fully delivered (5 of 5) with processing code 10. Releasing the backorder
        // must add it to the quantity and reset the code to 0.
        a.order(20, 1, QDate(2026, 3, 5),
                {{.artikel = "A1", .aantal = 5, .geleverd = 5, .backorder = backorder, .prijs = 1, .kode = 10}});
        ui::ScriptedDialogs dialogen;
        auto *tab = qobject_cast<TTbsVerwerkingBackorders *>(open(a, 2));
        QVERIFY(tab);
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QCOMPARE(lijst(*tab), QStringList{"20/1"});
        QString getoond;
        dialogen.answerNext([&](QDialog &d) {
            auto &dialoog = static_cast<TFrmUitvoerenBewerkenBackorder &>(d);
            d.show();
            getoond = dialoog.RzNumericEditMutatie->text();
            // OK is clicked with the offered text untouched, so the whole backorder is released.
            QTest::mouseClick(dialoog.ButtonOK, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        dubbelklikEersteRij(*tab);
        QCOMPARE(getoond, aangeboden);
        QCOMPARE(a.rijen("SELECT AantalBackorder, KodeVerwerking FROM FactuurOrderregels"), QStringList{"0|0"});
        // The quantity must grow by exactly the backorder, for example 5 + 1234.0001, so no
        // decimal was lost in the offered text.
        QCOMPARE(a.bedrag("SELECT Aantal FROM FactuurOrderregels"), 5 + backorder);
        QCOMPARE(lijst(*tab), QStringList{});
        QVERIFY(dialogen.messageTexts().isEmpty());
    }

    // "Te muteren" typed with more decimals than the quantities show is
    // refused with the reason; the dialog stays with the text as typed, and
    // 2,5 then releases 2,50.
    void backorderDecimalen()
    {
        OrderAdministratie a;
        backorders(a);
        ui::ScriptedDialogs dialogen;
        auto *tab = qobject_cast<TTbsVerwerkingBackorders *>(open(a, 2));
        QVERIFY(tab);
        QTest::mouseClick(tab->SpdStarten, Qt::LeftButton);
        QCOMPARE(lijst(*tab).value(0), QStringLiteral("10/1"));
        QStringList bewaard;
        dialogen.answerNext([&](QDialog &d) {
            auto &dialoog = static_cast<TFrmUitvoerenBewerkenBackorder &>(d);
            d.show();
            // 0,00005 has five decimals and 1,005 has three, both above the two that the line's
            // quantities show.
            for (const char *tekst : {"0,00005", "1,005"}) {
                typ(dialoog.RzNumericEditMutatie, QString::fromLatin1(tekst));
                QTest::mouseClick(dialoog.ButtonOK, Qt::LeftButton);
                // This is the same guard as in backorderBewerken: a refused value must leave the
                // dialog open.
                if (!d.isVisible())
                    return int(QDialog::Rejected);
                // The text is read after each refusal to show that it stayed as typed, not
                // rounded.
                bewaard << dialoog.RzNumericEditMutatie->text();
            }
            typ(dialoog.RzNumericEditMutatie, QStringLiteral("2,5"));
            QTest::mouseClick(dialoog.ButtonOK, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        dubbelklikEersteRij(*tab);
        const QString melding = QStringLiteral("Te muteren heeft te veel decimalen: ten hoogste 2 decimalen "
                                               "toegestaan, zoals bij Aantal en Aantal backorder");
        QCOMPARE(dialogen.messageTexts(), (QStringList{melding, melding}));
        QCOMPARE(bewaard, (QStringList{"0,00005", "1,005"}));
        QCOMPARE(a.rijen("SELECT Aantal, AantalBackorder FROM FactuurOrderregels WHERE [Order]=10 AND Regelnummer=1"),
                 QStringList{"12.5|1.5"});
    }
};

int main(int argc, char **argv)
{
    // The test class runs through this helper rather than a plain QTEST_MAIN, and the helper's
    // return value becomes the exit code.
    return testhulp::widgettestMetSchrijfslot<TestTbsVerwerking>(argc, argv);
}
#include "test_tbsverwerking.moc"
