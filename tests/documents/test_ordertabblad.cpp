// The order entry tab in the main window: it is the form of "Invoeren
// &orders", the Bewerken menu reaches it, and while an order is being
// entered the tab, the administration and the program cannot be left.

#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "common/TbsGereserveerd.h"
#include "documents/OrderFixture.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

} // namespace

class TestOrdertabblad : public QObject {
    Q_OBJECT
private slots:
    void tabbladVerlatenGeweigerd()
    {
        test::OrderAdministratie admin;
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        scherm.show();
        QVERIFY(scherm.OpenAdministratie(admin.pad));
        klikTab(scherm.PCSub[0], 1);
        auto *form = qobject_cast<TTbsMutatiesOrders *>(scherm.HuidigTabblad.data());
        QVERIFY(form);
        QCOMPARE(form->parentWidget()->objectName(), QStringLiteral("TSMutatiesOrders"));
        QVERIFY(scherm.menuBar()->actions().contains(scherm.MainMenuMutatiesFacturen->menuAction()));

        form->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        scherm.Bewerken_Nieuw->trigger();
        QVERIFY(scherm.InvoerOpen);
        QCOMPARE(form->RzButtonEditOrder->text(), QStringLiteral("501"));
        klikTab(scherm.PCSub[0], 0);
        klikTab(scherm.PCHoofd, 2);
        QVERIFY(!scherm.SluitAdministratie());
        QVERIFY(!scherm.close());
        QCOMPARE(dialogen.messageTexts(), QStringList(4, QStringLiteral("Invoer moet eerst worden afgesloten")));
        QCOMPARE(scherm.HuidigTabblad.data(), form);
        QCOMPARE(scherm.PCSub[0]->currentIndex(), 1);

        scherm.Bewerken_Sluit->trigger();
        QVERIFY(!scherm.InvoerOpen);
        klikTab(scherm.PCSub[0], 0);
        QVERIFY(qobject_cast<TTbsGereserveerd *>(scherm.HuidigTabblad.data()));
        QVERIFY(scherm.close());
    }
};

QTEST_MAIN(TestOrdertabblad)
#include "test_ordertabblad.moc"
