// The control record tab on a real administration, reached through the tab
// host: its pages, the VAT code combos with the shared control record's
// percentages, the bank-number warnings, the rules of both control records
// on saving, leaving the tab with a change on any page (the e-mail page
// included), and the SMTP password: masked on the page, stored, and never
// in the log book.

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QApplication>
#include <QtTest>

#include "VastFixture.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/TbsVastStambestand.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBSpinEdit.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

namespace {

struct Stam {
    // sql: run on the file before the tab is chosen.
    explicit Stam(const QString &sql = {})
    {
        if (!sql.isEmpty())
            StandJet()->DAODatabaseHelvora->execute(sql);
        tab = o.kies<TTbsVastStambestand>(Stambestand);
    }
    VastOpstelling o;
    TTbsVastStambestand *tab = nullptr;
    db::Table &fctr = *StandFac()->TableFCtr;
    db::Table &actr = *StandJet()->TableACtr;

    QWidget *pagina(int index) const
    {
        tab->PCStambestand->setCurrentIndex(index);
        return tab->PCStambestand->widget(index);
    }
    // Types text over what the edit holds.
    static void vervang(QLineEdit *edit, const QString &tekst)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, tekst);
    }
    QStringList logboek() const
    {
        QStringList regels;
        db::Database &db = *StandJet()->DAODatabaseHelvora;
        const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Logboek")).toInt();
        for (int i = 0; i < n; ++i)
            regels << db.scalar(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY DatumTijd LIMIT 1 OFFSET %1").arg(i))
                          .toString();
        return regels;
    }
};

} // namespace

class TestVastStambestand : public QObject {
    Q_OBJECT

private slots:
    void opbouw()
    {
        Stam s;
        QVERIFY(s.tab);
        QCOMPARE(s.o.scherm.HuidigeTabel.data(), static_cast<db::Dataset *>(&s.fctr));
        QVERIFY(StandFac()->DataSourceFCtr->autoEdit());
        QVERIFY(StandJet()->DataSourceACtr->autoEdit());
        QStringList paginas;
        for (int i = 0; i < s.tab->PCStambestand->count(); ++i)
            paginas << s.tab->PCStambestand->tabText(i);
        QCOMPARE(paginas, (QStringList{"Facturering", "Order- en vrachtkosten", "Orderverwerking",
                                       "Kortingen en betalingstermijnen", "Factuur betalingsomschrijving",
                                       "E-mail instellingen"}));
        QCOMPARE(s.tab->PCStambestand->currentIndex(), 0);
        for (ui::DBNavigator *nav : {s.tab->DBNavigatorCtr, s.tab->DBNavigatorCtrS}) {
            QVERIFY(!nav->button(Knop::Insert)->isVisibleTo(nav));
            QVERIFY(!nav->button(Knop::Delete)->isVisibleTo(nav));
            QVERIFY(!nav->button(Knop::First)->isVisibleTo(nav));
            QVERIFY(nav->button(Knop::Post)->isVisibleTo(nav));
            QCOMPARE(nav->button(Knop::Post)->toolTip(), QStringLiteral("Wijzigingen opslaan"));
        }
        QCOMPARE(controle<ui::DBSpinEdit>(s.tab, QStringLiteral("DBSpinEditBetalingstermijn0"))->maximum(), 99);
        QCOMPARE(controle<ui::DBSpinEdit>(s.tab, QStringLiteral("DBSpinEditAantalFacturen"))->maximum(), 9);
        QCOMPARE(controle<ui::DBSpinEdit>(s.tab, QStringLiteral("DBSpinEditAantalPakbonnen"))->maximum(), 9);
        QCOMPARE(controle(s.tab, QStringLiteral("TamNumDBEditKorting05"))->text(), QStringLiteral("12,50"));
        QCOMPARE(controle<ui::DBSpinEdit>(s.tab, QStringLiteral("DBSpinEditBetalingstermijn1"))->value(), 37);
    }

    // The three VAT code combos: codes 0 to 5 with the percentages; a code
    // above 5 shows no text.
    void btwKodes()
    {
        Stam s(QStringLiteral("UPDATE FactuurControlebestand SET OrderkostenBTWKode = 6, VrachtkostenBTWKode = 2"));
        for (QComboBox *c : {static_cast<QComboBox *>(s.tab->JvDBComboBoxOrderkostenBTWKode),
                             static_cast<QComboBox *>(s.tab->JvDBComboBoxVrachtkostenBTWKode),
                             static_cast<QComboBox *>(s.tab->JvDBComboBoxFactuurkortingBTWKode)}) {
            QCOMPARE(c->count(), 6);
            QCOMPARE(c->itemText(0), QStringLiteral("Niet aangestuurd"));
            QCOMPARE(c->itemText(1), QStringLiteral("1: Afdracht  21,00%"));
            QCOMPARE(c->itemText(2), QStringLiteral("2: Afdracht   9,00%"));
            QCOMPARE(c->itemText(5), QStringLiteral("5: Afdracht   0,00%"));
        }
        QCOMPARE(s.tab->JvDBComboBoxOrderkostenBTWKode->currentIndex(), -1);
        QCOMPARE(s.tab->JvDBComboBoxOrderkostenBTWKode->currentText(), QString());
        QCOMPARE(s.tab->JvDBComboBoxVrachtkostenBTWKode->currentText(), QStringLiteral("2: Afdracht   9,00%"));
        s.pagina(1);
        kiesItem(s.tab->JvDBComboBoxOrderkostenBTWKode, 1);
        s.tab->DBNavigatorCtr->click(Knop::Post);
        QCOMPARE(s.fctr.fieldByName(QStringLiteral("OrderkostenBTWKode")).asInteger(), 1);
    }

    void bankWaarschuwingen_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("meldingen");
        const QStringList elfproef{QStringLiteral("Rekeningnummer voldoet niet aan elfproef")};
        const QStringList iban{QStringLiteral("IBAN is ongeldig")};
        QTest::newRow("rekening leeg") << "DBEditNRekening" << "" << QStringList();
        QTest::newRow("rekening goed") << "DBEditNRekening" << "123456789" << QStringList();
        QTest::newRow("rekening fout") << "DBEditNRekening" << "123456788" << elfproef;
        QTest::newRow("rekening kort") << "DBEditNRekening" << "1234567" << QStringList();
        // Text that is no number is refused as such, and fails the 11-test too.
        QTest::newRow("rekening met letter")
            << "DBEditNRekening" << "123456788a"
            << QStringList{elfproef.front(), QStringLiteral("'123456788a' is geen geldige getalwaarde")};
        QTest::newRow("g-rekening fout") << "DBEditGRekening" << "123456788" << elfproef;
        QTest::newRow("iban fout") << "DBEditNIBAN" << "NL00ABNA0123456789" << iban;
        QTest::newRow("iban goed") << "DBEditNIBAN" << "NL91ABNA0417164300" << QStringList();
        QTest::newRow("iban g-rekening fout") << "DBEditGIBAN" << "NL00ABNA0123456789" << iban;
    }
    void bankWaarschuwingen()
    {
        QFETCH(QString, edit);
        QFETCH(QString, tekst);
        QFETCH(QStringList, meldingen);
        Stam s;
        auto *e = controle(s.tab, edit);
        typ(e, tekst);
        controle(s.tab, QStringLiteral("DBEditTekstDebetfactuur"))->setFocus();
        QCOMPARE(s.o.dialogen.messageTexts(), meldingen);
    }

    // A bank number refused at post while its edit still has the focus
    // gives the record's refusal as the one message; the record stays in
    // edit and the next click (Cancel) acts.
    void bankGeweigerdBijPost_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("weigering");
        QTest::newRow("iban") << "DBEditNIBAN" << "NL00ABNA0123456789" << "IBAN is ongeldig; ";
        QTest::newRow("iban g-rekening") << "DBEditGIBAN" << "NL00ABNA0123456789" << "IBAN G-rekening is ongeldig; ";
        QTest::newRow("rekening") << "DBEditNRekening" << "123456788" << "Eigen rekening voldoet niet aan elfproef; ";
        QTest::newRow("g-rekening") << "DBEditGRekening" << "123456788" << "G-rekening voldoet niet aan elfproef; ";
    }
    void bankGeweigerdBijPost()
    {
        QFETCH(QString, edit);
        QFETCH(QString, tekst);
        QFETCH(QString, weigering);
        Stam s;
        s.o.scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.o.scherm));
        auto *e = controle(s.tab, edit);
        for (int i = 0; i < s.tab->PCStambestand->count(); ++i)
            if (s.tab->PCStambestand->widget(i)->isAncestorOf(e))
                klikTab(s.tab->PCStambestand, i);
        QVERIFY(e->isVisible());
        Stam::vervang(e, tekst);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        ui::DBNavigator *nav = s.tab->DBNavigatorCtr;
        QTest::mouseClick(nav->button(Knop::Post), Qt::LeftButton);
        QCOMPARE(s.o.dialogen.messageTexts(), QStringList{weigering});
        QCOMPARE(s.fctr.state(), db::Dataset::State::Edit);
        QCOMPARE(e->text(), tekst);
        s.o.dialogen.clear();
        QTest::mouseClick(nav->button(Knop::Cancel), Qt::LeftButton);
        QCOMPARE(s.o.dialogen.messageTexts(), QStringList{});
        QCOMPARE(s.fctr.state(), db::Dataset::State::Browse);
    }

    // The invoicing control record's rules judge a save and keep the change.
    void regelFacturering()
    {
        Stam s;
        Stam::vervang(controle(s.tab, QStringLiteral("TamNumDBEditMinimumFactuurbedrag")), QStringLiteral("-5"));
        s.tab->DBNavigatorCtr->click(Knop::Post);
        QCOMPARE(s.o.dialogen.messageTexts(),
                 QStringList(QStringLiteral("Minimum-factuurbedrag moet groter of gelijk aan nul zijn; ")));
        QCOMPARE(s.fctr.state(), db::Dataset::State::Edit);
        klikTab(s.o.scherm.PCSub[4], Routes);
        QCOMPARE(s.o.dialogen.messageTexts().last(), QStringLiteral("Wijziging is nog niet opgeslagen"));
        QCOMPARE(s.o.scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(s.tab));
        s.tab->DBNavigatorCtr->click(Knop::Cancel);
        klikTab(s.o.scherm.PCSub[4], Routes);
        QCOMPARE(s.o.scherm.PCSub[4]->currentIndex(), int(Routes));
        QVERIFY(!StandFac()->DataSourceFCtr->autoEdit());
        QVERIFY(!StandJet()->DataSourceACtr->autoEdit());
    }

    // A bank number typed as a text that is no number never ends the
    // program: saving is refused with the reason and the text stays.
    void rekeningGeenGetal()
    {
        Stam s;
        typ(s.tab->DBEditGRekening, QStringLiteral("12a"));
        // The edit is handed over first and refuses a text that is no
        // number; that is the one message (the 11-test warning on leaving
        // stays silent before a save): nothing is posted.
        s.tab->DBNavigatorCtr->click(Knop::Post);
        QCOMPARE(s.o.dialogen.messageTexts(), QStringList{QStringLiteral("'12a' is geen geldige getalwaarde")});
        QCOMPARE(s.fctr.state(), db::Dataset::State::Edit);
        QCOMPARE(s.tab->DBEditGRekening->text(), QStringLiteral("12a"));
        Stam::vervang(s.tab->DBEditGRekening, QStringLiteral("12"));
        s.tab->DBNavigatorCtr->click(Knop::Post);
        QCOMPARE(s.fctr.state(), db::Dataset::State::Browse);
        QCOMPARE(s.fctr.fieldByName(QStringLiteral("GRekening")).asInteger(), 12);
    }

    // A change on the e-mail page blocks leaving the tab until it is saved.
    void emailBlokkeertVerlaten()
    {
        Stam s;
        QWidget *email = s.pagina(5);
        typ(controle(email, QStringLiteral("DBEditSMTPHost")), QStringLiteral("smtp.voorbeeld.nl"));
        QCOMPARE(s.actr.state(), db::Dataset::State::Edit);
        QCOMPARE(s.fctr.state(), db::Dataset::State::Browse);
        klikTab(s.o.scherm.PCSub[4], Routes);
        QCOMPARE(s.o.dialogen.messageTexts(), QStringList(QStringLiteral("Wijziging is nog niet opgeslagen")));
        QCOMPARE(s.o.scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(s.tab));
        s.tab->DBNavigatorCtrS->click(Knop::Post);
        QCOMPARE(s.actr.fieldByName(QStringLiteral("SMTPHost")).asString(), QStringLiteral("smtp.voorbeeld.nl"));
        klikTab(s.o.scherm.PCSub[4], Routes);
        QCOMPARE(s.o.scherm.PCSub[4]->currentIndex(), int(Routes));
    }

    // The shared control record's rule judges a save of the e-mail settings.
    void regelGedeeldControlebestand()
    {
        Stam s(QStringLiteral("UPDATE Controlebestand SET Administratienummer = -1"));
        QWidget *email = s.pagina(5);
        typ(controle(email, QStringLiteral("DBEditEmailnaam")), QStringLiteral("Verkoop"));
        s.tab->DBNavigatorCtrS->click(Knop::Post);
        QCOMPARE(s.o.dialogen.messageTexts(), QStringList(QStringLiteral("Kliëntnummer moet groter dan nul zijn; ")));
        QCOMPARE(s.actr.state(), db::Dataset::State::Edit);
        QCOMPARE(controle(email, QStringLiteral("DBEditEmailnaam"))->text(), QStringLiteral("Verkoop"));
        s.tab->DBNavigatorCtrS->click(Knop::Cancel);
    }

    // The password is masked, saved as typed, and appears nowhere in the log
    // book: not after a save, not after a refused one.
    void wachtwoord()
    {
        const QString geheim = QStringLiteral("Zeer-Geheim-42");
        Stam s(QStringLiteral("UPDATE Controlebestand SET Administratienummer = -1"));
        s.pagina(5);
        QCOMPARE(s.tab->DBEditSMTPPassword->echoMode(), QLineEdit::Password);
        typ(s.tab->DBEditSMTPPassword, geheim);
        QCOMPARE(s.tab->DBEditSMTPPassword->displayText().size(), geheim.size());
        QVERIFY(!s.tab->DBEditSMTPPassword->displayText().contains(QStringLiteral("Geheim")));
        s.tab->DBNavigatorCtrS->click(Knop::Post);   // refused: the client number
        QCOMPARE(s.actr.state(), db::Dataset::State::Edit);
        s.actr.fieldByName(QStringLiteral("Administratienummer")).setAsInteger(17);
        s.tab->DBNavigatorCtrS->click(Knop::Post);
        QCOMPARE(s.actr.state(), db::Dataset::State::Browse);
        QCOMPARE(StandJet()->DAODatabaseHelvora->scalar(QStringLiteral("SELECT SMTPPassword FROM Controlebestand")).toString(),
                 geheim);
        klikTab(s.o.scherm.PCSub[4], Routes);
        const QStringList log = s.logboek();
        QVERIFY(!log.isEmpty());
        for (const QString &regel : log)
            QVERIFY2(!regel.contains(QStringLiteral("Geheim"), Qt::CaseInsensitive), qPrintable(regel));
    }
};

QTEST_MAIN(TestVastStambestand)
#include "test_vaststambestand.moc"
