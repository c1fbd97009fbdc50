// The ledger accounts tab on a real administration, reached through the tab
// host: the VAT code texts with the shared control record's percentages,
// the VAT return line of an account with three blanks, the warning on
// "Vervallen:", search, a new account and the rules' refusals, and a new
// account made from the ledger-account selection dialog's "&Nieuw".

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QtTest>

#include "VastFixture.h"
#include "common/FrmInvGrbDebCre.h"
#include "common/FrmSelectie.h"
#include "data/StandJet.h"
#include "masterdata/TbsVastGrootboek.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBNavigator.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

namespace {

// 1000 with a balance in Saldo61 only, 1100 in Saldo62 only, 1200 in
// Debet03; 1000 holds three blanks as its VAT return line and VAT code 8.
std::vector<Rij> rekeningen()
{
    // The Saldo62 and Saldo66 of account 1100 are what the "saldo 62 en 66 tellen niet" row of
    // vervallen checks; 1200 has only a Debet03 amount.
    return {{QStringLiteral("Grootboekrekeningen"),
             {{"Nummer", 1000}, {"Naam", "Kas"}, {"RekeningSoort", "B"}, {"BTWKode", 8}, {"BTWKode99", 2},
              {"BTWVraag", "   "}, {"Saldo61", 5.0}}},
            {QStringLiteral("Grootboekrekeningen"),
             {{"Nummer", 1100}, {"Naam", "Bank"}, {"RekeningSoort", "B"}, {"BTWVraag", "5B "}, {"Saldo62", 7.0},
              {"Saldo66", 1.0}}},
            {QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1200}, {"Naam", "Giro"}, {"Debet03", 2.5}}}};
}

// The members are set up in declaration order: the setup with the extra accounts first, then the
// ledger tab opened through its host, then a reference to TableAGrb. Moving o below tab would open
// the tab before the setup exists.
struct Grb {
    VastOpstelling o{rekeningen()};
    TTbsVastGrootboek *tab = o.kies<TTbsVastGrootboek>(Grootboek);
    db::Table &tabel = *StandJet()->TableAGrb;

    qint64 nummer() const { return tabel.fieldByName(QStringLiteral("Nummer")).asInteger(); }
    void zoek(const QString &tekst) const
    {
        tab->EditZoeken->setText(tekst);
        QTest::keyClick(tab->EditZoeken, Qt::Key_Return);
    }
    void knop(Knop k) const { tab->DBNavigatorVast->click(k); }
};

} // namespace

class TestVastGrootboek : public QObject {
    Q_OBJECT

private slots:
    void opbouw()
    {
        Grb g;
        QVERIFY(g.tab);
        QCOMPARE(g.o.scherm.HuidigeTabel.data(), static_cast<db::Dataset *>(&g.tabel));
        QVERIFY(StandJet()->DataSourceAGrb->autoEdit());
        QCOMPARE(g.nummer(), 1000);
        QCOMPARE(g.tab->SpdPrint->toolTip(), QStringLiteral("Printen van grootboekrekeningschema"));
        QCOMPARE(g.tab->DBEditNummer->maxLength(), 6);
        for (const char *naam : {"GroupBoxAlgemeen", "GroupBoxBTW", "GroupBoxBudget", "GroupBoxDiversen",
                                 "DBCheckBoxVerdichten", "TamNumDBEditBudgetBedrag", "TamNumDBEditBegroting",
                                 "TamNumDBEditBudgetBedrag61", "TamNumDBEditBudgetBedrag66",
                                 "DBEditGrootboekConsolidatie"})
            QVERIFY2(g.tab->findChild<QWidget *>(QString::fromLatin1(naam)), naam);

        // 13 items: "Niet aangestuurd", codes 1 to 10, then 98 and 99. Each code text carries the
        // percentage from the control record. BTWKode99 lists 11 items and shows 2 for account
        // 1000.
        QComboBox *btw = g.tab->JvDBComboBoxBTWKode;
        QCOMPARE(btw->count(), 13);
        QCOMPARE(btw->itemText(0), QStringLiteral("Niet aangestuurd"));
        QCOMPARE(btw->itemText(1), QStringLiteral("1: Afdracht  21,00%"));
        QCOMPARE(btw->itemText(2), QStringLiteral("2: Afdracht   9,00%"));
        QCOMPARE(btw->itemText(6), QStringLiteral("6: Voordruk  21,00%"));
        QCOMPARE(btw->itemText(10), QStringLiteral("10: Voordruk   0,00%"));
        QCOMPARE(btw->itemText(11), QStringLiteral("98: BTW-Bedrag invullen"));
        QCOMPARE(btw->itemText(12), QStringLiteral("99: BTW-Kode invullen"));
        QCOMPARE(g.tab->JvDBComboBoxBTWKode99->count(), 11);
        QCOMPARE(g.tab->JvDBComboBoxBTWKode99->currentText(), QStringLiteral("2: Afdracht   9,00%"));
        QCOMPARE(g.tab->DBComboBoxRekeningSoort->currentText(), QStringLiteral("Balans"));
        QCOMPARE(g.tab->DBComboBoxBTWVraag->count(), 21);
        // The three blanks of account 1000 show as "<Leeg>"; after Next, the "5B " of 1100 shows
        // with its text.
        QCOMPARE(g.tab->DBComboBoxBTWVraag->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(g.tab->JvDBLookupComboBudgetKode->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(g.tab->JvDBLookupComboKostensoort->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(g.tab->JvDBLookupComboResultaatgroep->currentText(), QStringLiteral("<Leeg>"));
        g.knop(Knop::Next);
        QCOMPARE(g.tab->DBComboBoxBTWVraag->currentText(), QStringLiteral("5B Voorbelasting"));
    }

    // VAT code 8 goes with the third percentage; the stored value stays the code.
    void btwKode8()
    {
        Grb g;
        {
            // Sets the control record's third VAT percentage to 12.5. Leaving the tab and opening
            // it again rebuilds the item texts, so both code 3 and code 8 show 12,50%.
            db::Table &ctr = *StandJet()->TableACtr;
            ctr.edit();
            ctr.fieldByName(QStringLiteral("PercentageBTW03")).setAsFloat(12.5);
            ctr.post();
        }
        klikTab(g.o.scherm.PCSub[4], Routes);
        auto *tab = g.o.kies<TTbsVastGrootboek>(Grootboek);
        QCOMPARE(tab->JvDBComboBoxBTWKode->currentText(), QStringLiteral("8: Voordruk  12,50%"));
        QCOMPARE(tab->JvDBComboBoxBTWKode->itemText(3), QStringLiteral("3: Afdracht  12,50%"));
        // Item 12 is "99: BTW-Kode invullen", so the code 99 itself is what gets stored.
        kiesItem(tab->JvDBComboBoxBTWKode, 12);
        tab->DBNavigatorVast->click(Knop::Post);
        QCOMPARE(g.tabel.fieldByName(QStringLiteral("BTWKode")).asInteger(), 99);
    }

    void vervallen_data()
    {
        QTest::addColumn<QString>("rekening");
        QTest::addColumn<QStringList>("meldingen");
        const QStringList saldi{QStringLiteral("Saldi aanwezig in recente perioden")};
        // A balance in Saldo61 or in Debet03 gives the warning, while Saldo62 and Saldo66 do not.
        QTest::newRow("saldo 61") << "1000" << saldi;
        QTest::newRow("debet 03") << "1200" << saldi;
        QTest::newRow("saldo 62 en 66 tellen niet") << "1100" << QStringList();
        QTest::newRow("alles nul") << "8000" << QStringList();
    }
    void vervallen()
    {
        QFETCH(QString, rekening);
        QFETCH(QStringList, meldingen);
        Grb g;
        g.zoek(rekening);
        QCOMPARE(QString::number(g.nummer()), rekening);
        ui::DBCheckBox *box = g.tab->DBCheckBoxVervallen;
        box->setFocus();
        // Space checks the box. The warning comes only when the focus moves on to the search edit,
        // and it leaves the box checked.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        g.tab->EditZoeken->setFocus();
        QCOMPARE(g.o.dialogen.messageTexts(), meldingen);
        QVERIFY(box->isChecked());   // the warning leaves the box checked
        // Unchecking gives no warning.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        g.tab->EditZoeken->setFocus();
        QCOMPARE(g.o.dialogen.messageTexts(), meldingen);
        g.knop(Knop::Cancel);
    }

    // Expiring an account with balances and saving while the box still has
    // the focus: the table's refusal is the one message, the record stays
    // in edit, and the next click (Cancel) acts.
    void vervallenBijPost()
    {
        Grb g;
        // The focusWidget check below needs this window to be the active one.
        g.o.scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.o.scherm));
        g.zoek(QStringLiteral("1000"));
        ui::DBCheckBox *box = g.tab->DBCheckBoxVervallen;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
        ui::DBNavigator *nav = g.tab->DBNavigatorVast;
        // A real mouse click on Post, so that the focus leaves the box as it does for a user.
        QTest::mouseClick(nav->button(Knop::Post), Qt::LeftButton);
        QCOMPARE(g.o.dialogen.messageTexts(), QStringList{"Record mag niet vervallen; "});
        QCOMPARE(g.tabel.state(), db::Dataset::State::Edit);
        // Empties the recorded messages so that the next comparison sees only what Cancel
        // produces.
        g.o.dialogen.clear();
        QTest::mouseClick(nav->button(Knop::Cancel), Qt::LeftButton);
        QCOMPARE(g.o.dialogen.messageTexts(), QStringList{});
        QCOMPARE(g.tabel.state(), db::Dataset::State::Browse);
        // Cancel also returns the box to unchecked.
        QVERIFY(!box->isChecked());
    }

    void zoeken_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qint64>("naar");
        // Each search starts from Last. Texts that match nothing, such as "xyz" or "80a", expect
        // 8020, the record the cursor already stands on. "08020" finds 8020 despite the leading
        // zero.
        QTest::newRow("nummer") << "8010" << qint64(8010);
        QTest::newRow("voorloopnul") << "08020" << qint64(8020);
        QTest::newRow("naam") << "omzet l" << qint64(8010);
        QTest::newRow("naam geen") << "xyz" << qint64(8020);
        QTest::newRow("geen heel getal") << "80a" << qint64(8020);
    }
    void zoeken()
    {
        QFETCH(QString, tekst);
        QFETCH(qint64, naar);
        Grb g;
        g.knop(Knop::Last);
        g.zoek(tekst);
        QCOMPARE(g.nummer(), naar);
        QCOMPARE(g.o.dialogen.messageTexts(), QStringList());
    }

    void toevoegenEnWeigering()
    {
        Grb g;
        g.knop(Knop::Insert);
        // 8000 already exists, so the first Post is refused and the record stays in Insert.
        typ(g.tab->DBEditNummer, QStringLiteral("8000"));
        typ(controle(g.tab, QStringLiteral("DBEditNaam")), QStringLiteral("Dubbel"));
        g.knop(Knop::Post);
        QCOMPARE(g.o.dialogen.messageTexts(), QStringList(QStringLiteral("Record reeds aanwezig; ")));
        QCOMPARE(g.tabel.state(), db::Dataset::State::Insert);
        g.tab->DBEditNummer->setFocus();
        QTest::keyClick(g.tab->DBEditNummer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(g.tab->DBEditNummer, QStringLiteral("4000"));
        // Item 1 of each combo is stored as "W", as code 1 and as "1AW". The message count stays
        // 1, so the second Post raised nothing new.
        kiesItem(g.tab->DBComboBoxRekeningSoort, 1);
        kiesItem(g.tab->JvDBComboBoxBTWKode, 1);
        kiesItem(g.tab->DBComboBoxBTWVraag, 1);
        g.knop(Knop::Post);
        QCOMPARE(g.o.dialogen.messageTexts().size(), 1);
        QCOMPARE(g.nummer(), 4000);
        QCOMPARE(g.tabel.fieldByName(QStringLiteral("RekeningSoort")).asString(), QStringLiteral("W"));
        QCOMPARE(g.tabel.fieldByName(QStringLiteral("BTWKode")).asInteger(), 1);
        QCOMPARE(g.tabel.fieldByName(QStringLiteral("BTWVraag")).asString(), QStringLiteral("1AW"));
        QVERIFY(g.tab->DBEditNummer->isReadOnly());
        // The number of an existing account stays.
        typ(g.tab->DBEditNummer, QStringLiteral("5"));
        QCOMPARE(g.tab->DBEditNummer->text(), QStringLiteral("4000"));
        QCOMPARE(g.tabel.state(), db::Dataset::State::Browse);
    }

    // "&Nieuw" in the ledger-account selection: "Invoeren grootboekrekening"
    // on a new record; the account saved there is chosen at once.
    void nieuwUitSelectie()
    {
        Grb g;
        // The host is on Routes, and the check after the dialog shows that making the new account
        // leaves the host's current table as it was.
        klikTab(g.o.scherm.PCSub[4], Routes);
        db::Dataset *routes = g.o.scherm.HuidigeTabel.data();
        TFrmSelectieGrbNummer selectie(&g.o.scherm);
        QString titel;
        bool voorbereid = false;
        // Runs when "&Nieuw" opens its dialog. It records the title and finds the ledger tab
        // inside the sheet; if the tab is missing, it rejects, which leaves voorbereid false.
        // Otherwise it checks that the table is in Insert with search and print disabled, then
        // types a number and a name and saves.
        g.o.dialogen.answerNext([&](QDialog &host) {
            titel = host.windowTitle();
            auto *tab = static_cast<TFrmInvGrbDebCre &>(host).sheet()->findChild<TTbsVastGrootboek *>();
            if (!tab)
                return int(QDialog::Rejected);
            voorbereid = g.tabel.state() == db::Dataset::State::Insert && !tab->EditZoeken->isEnabled()
                         && !tab->SpdPrint->isEnabled();
            typ(tab->DBEditNummer, QStringLiteral("4500"));
            typ(controle(tab, QStringLiteral("DBEditNaam")), QStringLiteral("Inkoop"));
            tab->DBNavigatorVast->click(Knop::Post);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(selectie.ButtonNieuw, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Invoeren grootboekrekening"));
        QVERIFY(voorbereid);
        QCOMPARE(g.o.dialogen.messageTexts(), QStringList());
        QCOMPARE(g.o.scherm.HuidigeTabel.data(), routes);
        // Searching for the new number in the same selection dialog and pressing Selecteren
        // accepts the dialog with key 4500.
        typ(selectie.EditZoeken, QStringLiteral("4500"));
        QTest::mouseClick(selectie.ButtonSelecteren, Qt::LeftButton);
        QCOMPARE(selectie.result(), int(QDialog::Accepted));
        QCOMPARE(selectie.gekozenSleutel().toLongLong(), 4500);
    }
};

QTEST_MAIN(TestVastGrootboek)
#include "test_vastgrootboek.moc"
