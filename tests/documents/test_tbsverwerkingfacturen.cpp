// The tab "Integratie facturen" in the main window on a real administration,
// driven by keys and clicks: its defaults, the period picker without the
// periods 61 to 66, the checks of the invoice date against the period with
// the question for the next period, the booking date kept inside the
// period, the run with its status line and progress, and the runs that end
// with a message.

#include <optional>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "admin/Jaarafsluiting.h"
#include "app/AppFixture.h"
#include "common/Logboek.h"
#include "common/BereikEdit.h"
#include "common/FrmLookup.h"
#include "documents/TbsVerwerkingFacturen.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "tests/data/DataModules.h"
#include "tests/documents/JournaalFixture.h"
#include "tests/documents/VerwerkingHoofdscherm.h"

using namespace orv;
using orv::testhulp::JournaalAdministratie;
using orv::testhulp::Kop;

namespace {

using test::typ;

// Formats the edit's date as dd-MM-yyyy so it compares like typed text; an empty date gives an
// empty string, so the comparison fails visibly instead of dereferencing an empty optional.
QString datum(const ui::DateEdit *edit)
{
    const std::optional<QDate> d = edit->date();
    return d ? d->toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Invoices 1 and 2 in March, 3 in April, 4 on New Year's day.
void vulFacturen(JournaalAdministratie &a)
{
    a.factuur(1, {{"A1", 100}}, Kop{.datum = QDate(2026, 3, 10)});
    a.factuur(2, {{"B2", 10, 2}}, Kop{.debiteur = 3, .datum = QDate(2026, 3, 31)});
    a.factuur(3, {{"A1", 5}}, Kop{.datum = QDate(2026, 4, 15)});
    // With the invoice date 31-03-2026 the run in gereed books invoices 1, 2 and 4, and leaves
    // invoice 3, dated 15 April, at processing code 1; with the April date and "Ja" in
    // periodeControle all four are booked.
    a.factuur(4, {{"A1", 7}}, Kop{.datum = QDate(2026, 1, 1)});
}

} // namespace

// m_hoofd is started once in initTestCase and shared by every test; each test builds its own
// administration, opens the tab on it, and cleanup closes the tab and checks the main window's
// errors before the next test.
class TestTbsVerwerkingFacturen : public QObject {
    Q_OBJECT

    test::VerwerkingHoofdscherm m_hoofd;
    // Texts of the Yes/No questions answered through beantwoord, in the order asked; cleared in
    // cleanup so each test or data row starts with none.
    QStringList m_vragen;

    // qobject_cast gives null when the main window opened something other than this tab, which
    // every test catches with QVERIFY(tab) before using it.
    TTbsVerwerkingFacturen *open(JournaalAdministratie &a)
    {
        return qobject_cast<TTbsVerwerkingFacturen *>(m_hoofd.open(a.pad(), 0));
    }

    // The next Yes/No question is answered by a click on "Ja" or "Nee".
    void beantwoord(ui::ScriptedDialogs &dialogen, bool ja)
    {
        // The question text is recorded before the click so tests can compare exactly what was
        // asked; a dialog without a LabelMelding child records nothing, and the comparison of
        // m_vragen then fails.
        dialogen.answerNext([this, ja](QDialog &d) {
            if (auto *label = d.findChild<QLabel *>(QStringLiteral("LabelMelding")))
                m_vragen << label->text();
            // Buttons are matched on their full text including the & of the keyboard shortcut;
            // when no button matches, nothing is clicked.
            for (QPushButton *knop : d.findChildren<QPushButton *>()) {
                if (knop->text() == (ja ? QStringLiteral("&Ja") : QStringLiteral("&Nee")))
                    QTest::mouseClick(knop, Qt::LeftButton);
            }
            return ui::ScriptedDialogs::KeepResult;
        });
    }

private slots:
    // The main window starts once for the whole class; if it fails, no test function runs.
    void initTestCase() { QVERIFY(m_hoofd.begin()); }

    // Runs after every test function and after every data row, so a row that leaves the tab open
    // or raises an error in the main window fails on its own; the errors are joined one per line
    // in the failure message.
    void cleanup()
    {
        m_hoofd.sluit();
        m_vragen.clear();
        QVERIFY2(m_hoofd.fouten.isEmpty(), qPrintable(m_hoofd.fouten.join(u'\n')));
    }

    // Opened on today within the invoicing year and the last period; the
    // period chosen from the picker, which has no periods 61 to 66; one run.
    void gereed()
    {
        JournaalAdministratie a;
        vulFacturen(a);
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingFacturen *tab = open(a);
        QVERIFY(tab);
        QCOMPARE(tab->objectName(), QStringLiteral("TbsVerwerkingFacturen"));
        QVERIFY(tab->LabelStatus->text().isEmpty());
        // The invoice date defaults to today held inside the invoicing year: run on 2025-06-01 the
        // expected date is 01-01-2026, on 2027-02-01 it is 31-12-2026, and on any day in 2026 it
        // is that day.
        const QDate vandaag = std::clamp(QDate::currentDate(), QDate(2026, 1, 1), QDate(2026, 12, 31));
        QCOMPARE(tab->JvDateEditFactuurdatum->date(), std::optional<QDate>(vandaag));
        // The defaults select the last period, the last day of that period as booking date, and
        // the upper bounds 999999 for debtors and 99999999 for invoices.
        QCOMPARE(tab->RzButtonEditPeriode->text(), QStringLiteral("12"));
        QCOMPARE(datum(tab->JvDateEditBoekingsdatum), QStringLiteral("31-12-2026"));
        QCOMPARE(tab->RzButtonEditDebTm->text(), QStringLiteral("999999"));
        QCOMPARE(tab->RzNumericEditFacTm->text(), QStringLiteral("99999999"));

        // Only the first three characters of each picker entry are kept, for example "03:", so the
        // list can be compared without the rest of each line.
        QStringList lijst;
        // The cast assumes the next dialog is the lookup form; the check of dialogsShown
        // afterwards confirms that the dialog was FrmLookupPeriode.
        dialogen.answerNext([&](QDialog &d) {
            auto &kies = static_cast<TFrmLookup &>(d);
            for (int i = 0; i < kies.ListBoxZoeken->count(); ++i)
                lijst << kies.ListBoxZoeken->item(i)->text().left(3);
            // Typing "03" in the search field and pressing Selecteren picks period 3; the edit
            // then shows "3" without the leading zero.
            QTest::keyClicks(kies.EditZoeken, QStringLiteral("03"));
            QTest::mouseClick(kies.ButtonSelecteren, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        // The button inside the edit's right edge.
        const auto knoppen = tab->RzButtonEditPeriode->findChildren<QToolButton *>();
        // The button edit must hold exactly one tool button, the one that opens the picker.
        QCOMPARE(knoppen.size(), 1);
        QTest::mouseClick(knoppen.front(), Qt::LeftButton);
        QCOMPARE(dialogen.dialogsShown(), QStringList{QStringLiteral("FrmLookupPeriode")});
        // The list runs from 00 to 12 without a gap, and no entry from 61 to 66 appears.
        QCOMPARE(lijst, (QStringList{"00:", "01:", "02:", "03:", "04:", "05:", "06:", "07:", "08:", "09:", "10:",
                                     "11:", "12:"}));
        QCOMPARE(tab->RzButtonEditPeriode->text(), QStringLiteral("3"));
        QCOMPARE(tab->periode(), 3);
        // Picking period 3 moves the booking date to 31-03-2026, the last day of that period, just
        // as the default period 12 gave 31-12-2026.
        QCOMPARE(datum(tab->JvDateEditBoekingsdatum), QStringLiteral("31-03-2026"));

        // An invoice date on the last day of period 3 passes the period check without a question.
        typ(tab->JvDateEditFactuurdatum, QStringLiteral("31-03-2026"), true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QVERIFY(dialogen.messageTexts().isEmpty());
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
        // Maximum and value are both 3: the three selected invoices 1, 2 and 4 were all processed.
        QCOMPARE(tab->ProgressBarStatus->maximum(), 3);
        QCOMPARE(tab->ProgressBarStatus->value(), 3);
        // After a finished run the start button stays disabled.
        QVERIFY(!tab->SpdButtonStart->isEnabled());
        // Code 2 marks the booked invoices; invoice 3, dated after the invoice date, keeps code 1.
        QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"1|2", "2|2", "3|1", "4|2"}));
        // All journal rows share dagboek 70, period 3 and the date part (the first ten characters)
        // of the booking date 2026-03-31.
        QCOMPARE(a.rijen("SELECT DISTINCT Dagboek, Periode, substr(Boekingsdatum, 1, 10) FROM Journaal"),
                 QStringList{"70|3|2026-03-31"});
    }

    // The invoice date against the period typed: inside it, in the next
    // period (asked), elsewhere, or a period that is none.
    void periodeControle_data()
    {
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("factuurdatum");
        QTest::addColumn<int>("antwoord");   // -1: no question; 0: Nee; 1: Ja
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("geboekt");
        // 31-03-2026 lies inside period 3, so no question is asked and invoices 1, 2 and 4 are
        // booked.
        QTest::newRow("binnen") << "3" << "31-03-2026" << -1 << "" << "Verwerking gereed" << 3;
        // 15-04-2026 lies in period 4, the one after 3; after "Ja" invoice 3 is booked as well,
        // making four, all in period 3.
        QTest::newRow("volgende periode, ja") << "3" << "15-04-2026" << 1 << "" << "Verwerking gereed" << 4;
        QTest::newRow("volgende periode, nee") << "3" << "15-04-2026" << 0
                                               << "Factuurdatum valt niet binnen boekingsperiode !" << "" << 0;
        // June is more than one period past March, so the run refuses without asking.
        QTest::newRow("buiten") << "3" << "15-06-2026" << -1 << "Factuurdatum valt niet binnen boekingsperiode !"
                                << "" << 0;
        // A period that is not a number, or one above 12, gets the same message as a date outside
        // the period.
        QTest::newRow("geen getal") << "x" << "31-03-2026" << -1 << "Factuurdatum valt niet binnen boekingsperiode !"
                                    << "" << 0;
        QTest::newRow("boven maximum") << "13" << "31-03-2026" << -1
                                       << "Factuurdatum valt niet binnen boekingsperiode !" << "" << 0;
        // Period 0 gets its own message, whatever the invoice date.
        QTest::newRow("periode 0") << "0" << "01-01-2026" << -1
                                   << "In periode 0 kunnen geen facturen verwerkt worden" << "" << 0;
    }
    void periodeControle()
    {
        QFETCH(QString, periode);
        QFETCH(QString, factuurdatum);
        QFETCH(int, antwoord);
        QFETCH(QString, melding);
        QFETCH(QString, status);
        QFETCH(int, geboekt);
        JournaalAdministratie a;
        vulFacturen(a);
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingFacturen *tab = open(a);
        QVERIFY(tab);
        typ(tab->RzButtonEditPeriode, periode, true);
        typ(tab->JvDateEditFactuurdatum, factuurdatum, true);
        // The question handler is registered only for the rows where a question is expected.
        if (antwoord >= 0)
            beantwoord(dialogen, antwoord == 1);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(m_vragen, antwoord >= 0 ? QStringList{"Facturen in de vorige boekingsperiode verwerken ?"}
                                         : QStringList{});
        QCOMPARE(dialogen.messageTexts(), melding.isEmpty() ? QStringList{} : QStringList{melding});
        QCOMPARE(tab->LabelStatus->text(), status);
        // Only a finished run keeps the start button disabled.
        QCOMPARE(tab->SpdButtonStart->isEnabled(), status.isEmpty());
        // Counts only invoices marked booked (code 2); a refused run must leave this at 0.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen WHERE KodeVerwerking=2"), geboekt);
        // Even the April invoice booked after "Ja" lands in period 3, so the journal holds one
        // distinct period.
        if (geboekt)
            QCOMPARE(a.rijen("SELECT DISTINCT Periode FROM Journaal"), QStringList{"3"});
        else
            QCOMPARE(a.getal("SELECT COUNT(*) FROM Journaal"), 0);
        // Each message shown is also written to the administration's log.
        if (!melding.isEmpty())
            QVERIFY(test::logTeksten(a.pad()).contains(melding));
    }

    // A booking date outside the period is moved to its nearest end and shown.
    void boekingsdatum_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("geboekt");
        // A date after the period, 15-05-2026, becomes its last day, 31-03-2026.
        QTest::newRow("erna") << "15-05-2026" << "31-03-2026";
        // A date before the period, even in the year before, becomes its first day, 01-03-2026.
        QTest::newRow("ervoor") << "01-01-2025" << "01-03-2026";
        // A date inside the period is booked unchanged.
        QTest::newRow("erin") << "17-03-2026" << "17-03-2026";
    }
    void boekingsdatum()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, geboekt);
        JournaalAdministratie a;
        vulFacturen(a);
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingFacturen *tab = open(a);
        QVERIFY(tab);
        typ(tab->RzButtonEditPeriode, QStringLiteral("3"), true);
        // Typing period 3 already sets the booking date to 31-03-2026 before the test overwrites
        // it.
        QCOMPARE(datum(tab->JvDateEditBoekingsdatum), QStringLiteral("31-03-2026"));
        typ(tab->JvDateEditFactuurdatum, QStringLiteral("31-03-2026"), true);
        typ(tab->JvDateEditBoekingsdatum, getypt, true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
        // The corrected booking date is shown back in the edit after the run, not only used for
        // the journal.
        QCOMPARE(datum(tab->JvDateEditBoekingsdatum), geboekt);
        // The expected date is turned into ISO form, for example 01-03-2026 into 2026-03-01, to
        // match the first ten characters of the stored Boekingsdatum.
        const QString iso = QDate::fromString(geboekt, QStringLiteral("dd-MM-yyyy")).toString(Qt::ISODate);
        QCOMPARE(a.rijen("SELECT DISTINCT substr(Boekingsdatum, 1, 10) FROM Journaal"), QStringList{iso});
    }

    // Runs that end with a message: nothing to book (the button stays
    // disabled), a journal that does not exist (it serves again), an invoice
    // that cannot be booked (undone, told and logged).
    void metMelding_data()
    {
        QTest::addColumn<QString>("wijziging");
        QTest::addColumn<QString>("factuurTm");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("knop");
        // An upper invoice bound of 0 leaves nothing in range: a message, no status text, and the
        // start button disabled.
        QTest::newRow("geen facturen") << "" << "0" << "Er zijn geen facturen te verwerken !!" << "" << false;
        // The controle file points to dagboek 71, which the administration lacks; the run stops
        // before booking and the start button is enabled again.
        QTest::newRow("geen dagboek") << "UPDATE FactuurControlebestand SET DagboekFacturering=71" << "99999999"
                                      << "Dagboek facturering 71 niet gevonden" << "" << true;
        // Invoice 2 refers to article ZZ; the run stops with "Verwerking afgebroken" and the start
        // button disabled.
        QTest::newRow("artikel ontbreekt")
            << "UPDATE FactuurFactuurregels SET Artikelnummer='ZZ' WHERE Factuur=2" << "99999999"
            << "Factuur 2: artikel ZZ niet gevonden" << "Verwerking afgebroken" << false;
    }
    void metMelding()
    {
        QFETCH(QString, wijziging);
        QFETCH(QString, factuurTm);
        QFETCH(QString, melding);
        QFETCH(QString, status);
        QFETCH(bool, knop);
        JournaalAdministratie a;
        vulFacturen(a);
        // The change is made in the database before the tab is opened.
        if (!wijziging.isEmpty())
            a.db.execute(wijziging);
        // Snapshot of the processing codes before the run; comparing it afterwards shows an
        // aborted run leaves no invoice marked, even one processed before the failing invoice.
        const QStringList voor = a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur");
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingFacturen *tab = open(a);
        QVERIFY(tab);
        typ(tab->RzButtonEditPeriode, QStringLiteral("3"), true);
        typ(tab->JvDateEditFactuurdatum, QStringLiteral("31-03-2026"), true);
        typ(tab->RzNumericEditFacTm, factuurTm, true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        // Exactly one message, the expected one, is shown.
        QCOMPARE(dialogen.messageTexts(), QStringList{melding});
        QCOMPARE(tab->LabelStatus->text(), status);
        QCOMPARE(tab->SpdButtonStart->isEnabled(), knop);
        QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"), voor);
        // No journal row remains in any of the three cases.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM Journaal"), 0);
        QVERIFY(test::logTeksten(a.pad()).contains(melding));
    }

    // A printed invoice whose lines no longer match its amount: the run asks,
    // naming it with both amounts, whether to book the difference. "Ja"
    // books it on the differences account and logs it, and the year can be
    // closed; "Nee" books nothing at all and the year waits.
    void verschilGevraagd_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nee") << false;
    }
    void verschilGevraagd()
    {
        QFETCH(bool, ja);
        JournaalAdministratie a;
        // Only invoices 1 and 2 exist, so invoice 1 is the only one that can raise the question.
        a.factuur(1, {{"A1", 100}}, Kop{.datum = QDate(2026, 3, 10)});
        a.factuur(2, {{"B2", 10, 2}}, Kop{.debiteur = 3, .datum = QDate(2026, 3, 31)});
        a.db.execute(QStringLiteral("UPDATE FactuurFactuurregels SET Regeltotaal=105 WHERE Factuur=1"));
        ui::ScriptedDialogs dialogen;
        TTbsVerwerkingFacturen *tab = open(a);
        QVERIFY(tab);
        typ(tab->RzButtonEditPeriode, QStringLiteral("3"), true);
        typ(tab->JvDateEditFactuurdatum, QStringLiteral("31-03-2026"), true);
        beantwoord(dialogen, ja);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        // One question, naming the invoice, both amounts and the differences account.
        QCOMPARE(m_vragen, QStringList{QStringLiteral(
                               "Factuur 1: de journaalregels (126.00) sluiten niet aan op het factuurbedrag (121.00)\n\n"
                               "Het verschil boeken op grootboekrekening 9990 ?")});
        QVERIFY(dialogen.messageTexts().isEmpty());
        // The start button stays disabled after "Ja" as well as after "Nee".
        QVERIFY(!tab->SpdButtonStart->isEnabled());
        const QStringList log = test::logTeksten(a.pad());
        if (ja) {
            QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
            // The difference of 5 is booked credit on 9990, so invoice 1's journal lines balance
            // against its amount of 121; invoice 2 follows unchanged.
            QCOMPARE(a.rijen("SELECT Referentienummer, SoortBoeking, GrbDebCre, Bedrag, DebetCredit FROM Journaal "
                             "ORDER BY Regelnummer"),
                     (QStringList{"1|D|1|121|D", "1|G|8000|105|D", "1|G|1500|21|D", "1|G|9990|5|C",
                                  "2|D|3|10|D", "2|G|8000|10|D"}));
            QCOMPARE(a.rijen("SELECT DISTINCT KodeVerwerking FROM FactuurFacturen"), QStringList{"2"});
            QVERIFY2(log.contains(QStringLiteral("Factuur 1: verschil van -5.00 geboekt op grootboekrekening 9990")),
                     qPrintable(log.join(u'\n')));
        } else {
            QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking afgebroken"));
            // "Nee" undoes the whole run: invoice 2, which had no difference, is not booked
            // either.
            QCOMPARE(a.getal("SELECT COUNT(*) FROM Journaal"), 0);
            QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"),
                     (QStringList{"1|1", "2|1"}));
            QVERIFY2(log.contains(QStringLiteral("Factuur 1: verschil van -5.00 niet geboekt, verwerking afgebroken")),
                     qPrintable(log.join(u'\n')));
        }

        // The year closing waits only while invoices are not integrated.
        m_hoofd.sluit();
        testhulp::Modules modules(a.pad());
        // The log is coupled to the ALog table for the closing; the scope guard uncouples it when
        // the function ends, also when a failing QCOMPARE returns early.
        koppelLogboek(modules.jet.TableALog);
        const auto los = qScopeGuard([] { koppelLogboek(nullptr); });
        Jaarafsluiting afsluiting(*modules.jet.DAODatabaseHelvora, modules.fac);
        // With "Ja" every invoice is integrated and the year closes; with "Nee" both invoices
        // still have code 1 and the closing reports NietVerwerkt.
        QCOMPARE(afsluiting.JaarAfsluiten().soort,
                 ja ? JaarafsluitingUitkomst::Soort::Gereed : JaarafsluitingUitkomst::Soort::NietVerwerkt);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot of
// the class.
QTEST_MAIN(TestTbsVerwerkingFacturen)
#include "test_tbsverwerkingfacturen.moc"
