// The order and invoice entry tabs in the main window: each is the form of
// its sub-tab ("Invoeren &orders", "Invoeren &facturen"), the Bewerken menu
// reaches it, and while a document is being entered the tab, the
// administration and the program cannot be left.

#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "documents/FactuurFixture.h"
#include "documents/TbsMutatiesFacturen.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

// Clicks the centre of the tab's rectangle on the tab bar, so the switch goes through the same
// mouse handling as a user's click instead of setting the index directly.
void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

} // namespace

class TestOrdertabblad : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the sub-tab index, the object name of the sheet that should hold its form,
    // and the number the first new document is expected to receive.
    void tabbladVerlatenGeweigerd_data()
    {
        QTest::addColumn<int>("subtab");
        QTest::addColumn<QString>("blad");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("orders") << 1 << "TSMutatiesOrders" << "501";
        QTest::newRow("facturen") << 0 << "TSMutatiesFacturen" << "1001";
    }
    void tabbladVerlatenGeweigerd()
    {
        QFETCH(int, subtab);
        QFETCH(QString, blad);
        QFETCH(QString, nummer);
        test::Factuuradministratie admin;
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        scherm.show();
        QVERIFY(scherm.OpenAdministratie(admin.admin.pad));
        klikTab(scherm.PCSub[0], subtab);
        // The form shown for the clicked sub-tab is read back from HuidigTabblad.
        auto *form = qobject_cast<TTbsInvoerBasis *>(scherm.HuidigTabblad.data());
        QVERIFY(form);
        // The form sits in its sheet's scroll area (viewport, area, sheet).
        QCOMPARE(form->parentWidget()->parentWidget()->parentWidget()->objectName(), blad);
        // Only sub-tab 0 may yield a TTbsMutatiesFacturen form; sub-tab 1 must give another
        // TTbsInvoerBasis form.
        QCOMPARE(qobject_cast<TTbsMutatiesFacturen *>(form) != nullptr, subtab == 0);
        QVERIFY(scherm.menuBar()->actions().contains(scherm.MainMenuMutatiesFacturen->menuAction()));

        form->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        // With debtor 100 filled in, Nieuw starts an entry, sets InvoerOpen and fills the number
        // field.
        scherm.Bewerken_Nieuw->trigger();
        QVERIFY(scherm.InvoerOpen);
        QCOMPARE(form->RzButtonEditNummer->text(), nummer);
        // Four ways out are tried while the entry is open: the other sub-tab, main tab 2, closing
        // the administration and closing the window; each refusal adds one message, hence four
        // identical texts.
        klikTab(scherm.PCSub[0], 1 - subtab);
        klikTab(scherm.PCHoofd, 2);
        QVERIFY(!scherm.SluitAdministratie());
        QVERIFY(!scherm.close());
        QCOMPARE(dialogen.messageTexts(), QStringList(4, QStringLiteral("Invoer moet eerst worden afgesloten")));
        // The refused clicks leave both the current form and the sub-tab index unchanged.
        QCOMPARE(scherm.HuidigTabblad.data(), form);
        QCOMPARE(scherm.PCSub[0]->currentIndex(), subtab);

        // Closing the entry lifts the lock, so the other sub-tab now shows a different form and
        // the window may close.
        scherm.Bewerken_Sluit->trigger();
        QVERIFY(!scherm.InvoerOpen);
        klikTab(scherm.PCSub[0], 1 - subtab);
        QVERIFY(qobject_cast<TTbsInvoerBasis *>(scherm.HuidigTabblad.data()));
        QVERIFY(scherm.HuidigTabblad.data() != form);
        QVERIFY(scherm.close());
    }
};

QTEST_MAIN(TestOrdertabblad)
#include "test_ordertabblad.moc"
