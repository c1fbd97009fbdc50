// The tabs of "Diversen" in the main window on a real administration,
// driven by clicks, keys and answered questions: closing the year (its
// questions, the refusal, the new year), updating price lists (the choices,
// the messages, wrong parameters, a second workstation holding the write
// lock, the start button again after each run) and purging old documents
// (the latest date, the range corrections, the deleted documents).

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QApplication>
#include <QtTest>

#include "BeheerScherm.h"
#include "Foutenvanger.h"
#include "LangeRunFixture.h"
#include "admin/TbsDivJrAfsl.h"
#include "admin/TbsDivOpsFac.h"
#include "admin/TbsDivPrlBijw.h"
#include "common/BereikEdit.h"
#include "common/FrmDialoog.h"
#include "data/StandJet.h"
#include "platform/db/Database.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/NumEdit.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;

namespace {

// Used both as the main tab's index and to pick that tab's sub-tab control in PCSub.
constexpr int Diversen = 5;

// Replaces the text of an edit by typing.
void typ(QLineEdit *edit, const QString &tekst)
{
    // The focus comes first so the keys reach this edit.
    edit->setFocus();
    // Selecting all and pressing Delete clears the old text, so the typed text replaces it instead
    // of being appended; the keys pass through the edit's own input handling as a user's would.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, tekst);
}

// The next question is answered by a click on "Ja" or "Nee"; its text goes to `vragen`.
void antwoord(ui::ScriptedDialogs &dialogen, bool ja, QStringList &vragen)
{
    // Queues a handler for the next dialog; calls made before a click are used in the order the
    // dialogs appear.
    dialogen.answerNext([ja, &vragen](QDialog &d) {
        // Assumes the next dialog is a TFrmDialoog; the question text is recorded before
        // answering.
        auto &vraag = static_cast<TFrmDialoog &>(d);
        vragen << vraag.LabelMelding->text();
        // The dialog is shown first so the click lands on a visible button, as a user's would.
        d.show();
        QTest::mouseClick(ja ? vraag.ButtonJa : vraag.ButtonNee, Qt::LeftButton);
        // The result set by the button click is kept as the dialog's answer.
        return ui::ScriptedDialogs::KeepResult;
    });
}

} // namespace

// Each test makes its own administration and screen; cleanup drops the screen and fails the test
// if any error was caught meanwhile.
class TestTbsDiversen : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;
    // Filled by test::vangFouten for the whole run and checked after every test.
    QStringList m_fouten;
    std::unique_ptr<test::BeheerScherm> m_scherm;
    // The question texts in the order they were asked, cleared after each test.
    QStringList m_vragen;

    // Makes a new screen, opens the administration, clicks the Diversen tab and then sub-tab
    // `sub`, and returns the current tab page.
    template <class Tab>
    Tab *open(OrderAdministratie &a, int sub)
    {
        m_scherm = std::make_unique<test::BeheerScherm>(m_map.path());
        if (!m_scherm->open(a.pad()))
            return nullptr;
        test::klikTab(m_scherm->scherm->PCHoofd, Diversen);
        test::klikTab(m_scherm->scherm->PCSub[Diversen], sub);
        // Returns nullptr when the page is of another type, so a wrong sub-tab index fails the
        // QVERIFY(tab) in the callers just as a failed open does.
        return qobject_cast<Tab *>(m_scherm->scherm->HuidigTabblad.data());
    }
    // Valid only after open has made the screen.
    ui::ScriptedDialogs &dialogen() { return m_scherm->dialogen; }
    void vraag(bool ja) { antwoord(dialogen(), ja, m_vragen); }

    // Currency 2 has rate 2.0; list 1 uses it, while list 2 names currency 9, which has no row and
    // so yields the "valutakode niet aanwezig" message.
    static void prijzen(OrderAdministratie &a)
    {
        AdministratieMaker::schrijfRijen(
            a.db, {rij("FactuurValutakode", {{"Valutakode", 2}, {"Omschrijving", "Pond"}, {"Koers", 2.0}}),
                   rij("FactuurPrijslijst", {{"Prijslijst", 1}, {"Omschrijving", "Pond"}, {"Valutakode", 2}}),
                   rij("FactuurPrijslijst", {{"Prijslijst", 2}, {"Omschrijving", "Weg"}, {"Valutakode", 9}})});
        // Every article starts at a standard price of 10, the value the other tests check stays
        // unchanged.
        a.db.execute("UPDATE FactuurArtikelen SET Prijs0=10");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        test::maakBeheerOmgeving(m_map.path());
        test::vangFouten(m_fouten);
    }

    // The screen is dropped before the error check, so errors raised while closing it are caught
    // too.
    void cleanup()
    {
        m_scherm.reset();
        m_vragen.clear();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u'\n')));
    }

    void jaarafsluiting()
    {
        OrderAdministratie a;
        // One invoice with KodeVerwerking 2 does not block the close here, unlike the "niet
        // verwerkt" row below.
        AdministratieMaker::schrijfRijen(a.db, {rij("FactuurFacturen", {{"Factuur", 1}, {"KodeVerwerking", 2}})});
        auto *tab = open<TTbsDivJrAfsl>(a, 0);
        QVERIFY(tab);
        QCOMPARE(tab->LabelJaarafsluiting->text(), QStringLiteral("Huidig jaar van 01-01-2026 t/m 31-12-2026 wordt afgesloten"));
        QVERIFY(tab->LabelStatus->text().isEmpty());
        // Both answers are queued before the click, one for each of the two questions.
        vraag(true);
        vraag(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(m_vragen, (QStringList{"Weet u zeker dat u dit jaar wilt afsluiten ?", "Heeft u een back-up gemaakt ?"}));
        QCOMPARE(dialogen().messageTexts(),
                 QStringList{"Afsluiten is gereed, u dient eventueel het jaartal in het factuurnummer aan te passen."});
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Afsluiten is gereed"));
        QCOMPARE(tab->ProgressBarStatus->value(), 1);
        QVERIFY(!tab->SpdButtonStart->isEnabled());
        // Both control dates move one year on, from 2026 to 2027.
        QCOMPARE(a.rijen("SELECT Begindatum, Einddatum FROM FactuurControlebestand"),
                 QStringList{"2027-01-01T00:00:00.000|2027-12-31T00:00:00.000"});
        QVERIFY(test::logTeksten(a.pad()).contains("Huidig jaar van 01-01-2026 t/m 31-12-2026 wordt afgesloten"));
    }

    // "Nee" to either question, or invoices not yet integrated: the year
    // stays and the button too stays disabled.
    void jaarafsluitingNiet_data()
    {
        QTest::addColumn<QList<bool>>("antwoorden");
        QTest::addColumn<QList<int>>("facturen");
        QTest::addColumn<QString>("melding");
        // "nee" stops after the first question, "geen back-up" after the second; only the third
        // row reaches the invoice check and gets a message.
        QTest::newRow("nee") << QList<bool>{false} << QList<int>{} << QString();
        QTest::newRow("geen back-up") << QList<bool>{true, false} << QList<int>{} << QString();
        QTest::newRow("niet verwerkt") << QList<bool>{true, true} << QList<int>{2, 0, 1, 1, 1}
                                       << "Niet alle facturen zijn verwerkt 1/3";
    }
    void jaarafsluitingNiet()
    {
        QFETCH(QList<bool>, antwoorden);
        QFETCH(QList<int>, facturen);
        QFETCH(QString, melding);
        OrderAdministratie a;
        int nummer = 0;
        // The invoices are numbered 1, 2, ... in list order, each with the status given.
        for (int status : facturen)
            AdministratieMaker::schrijfRijen(a.db, {rij("FactuurFacturen", {{"Factuur", ++nummer}, {"KodeVerwerking", status}})});
        auto *tab = open<TTbsDivJrAfsl>(a, 0);
        QVERIFY(tab);
        const QStringList logVoor = test::logTeksten(a.pad());
        for (bool ja : antwoorden)
            vraag(ja);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        // Exactly as many questions as queued answers: none is asked after a "Nee".
        QCOMPARE(m_vragen.size(), antwoorden.size());
        QCOMPARE(dialogen().messageTexts(), melding.isEmpty() ? QStringList{} : QStringList{melding});
        QVERIFY(!tab->SpdButtonStart->isEnabled());
        QVERIFY(tab->LabelStatus->text().isEmpty());
        QCOMPARE(a.rijen("SELECT Begindatum FROM FactuurControlebestand"), QStringList{"2026-01-01T00:00:00.000"});
        // Only the lines written during this run are compared; a "Nee" logs nothing, while the
        // refusal is logged.
        QCOMPARE(test::logTeksten(a.pad()).mid(logVoor.size()), melding.isEmpty() ? QStringList{} : QStringList{melding});
    }

    // Price lists 0 to 2 with adding: the standard prices, then list 1 at
    // rate 2; list 2's currency is missing, which is told and logged.
    void prijslijstBijwerken()
    {
        OrderAdministratie a;
        prijzen(a);
        auto *tab = open<TTbsDivPrlBijw>(a, 1);
        QVERIFY(tab);
        QCOMPARE(tab->JvDBLookupComboPrijslijstVan->currentText(), QStringLiteral("0 = Standaardartikelprijzen"));
        QCOMPARE(tab->ComboBoxAfrondenSoort->currentText(), QStringLiteral("Naar boven"));
        QCOMPARE(tab->RzButtonEditArtTm->text(), QStringLiteral("zzzzzzzzzzzzzz"));
        // Two Down keys move the last list from 0 to 2, so lists 0 to 2 are processed.
        tab->JvDBLookupComboPrijslijstTm->setFocus();
        QTest::keyClick(tab->JvDBLookupComboPrijslijstTm, Qt::Key_Down);
        QTest::keyClick(tab->JvDBLookupComboPrijslijstTm, Qt::Key_Down);
        QCOMPARE(tab->JvDBLookupComboPrijslijstTm->currentData(), QVariant(2));
        QTest::mouseClick(tab->CheckBoxArtToevoegen, Qt::LeftButton);
        typ(tab->CurrencyEditPercentageVerhogen, QStringLiteral("10"));
        typ(tab->CurrencyEditAfrondenOp, QStringLiteral("0.25"));
        // The typed point is shown as the decimal comma.
        QCOMPARE(tab->CurrencyEditAfrondenOp->text(), QStringLiteral("0,25"));
        vraag(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(m_vragen, QStringList{"Heeft u een back-up gemaakt ?"});
        QCOMPARE(dialogen().messageTexts(), QStringList{"Prijslijst 2 valutakode niet aanwezig"});
        // The articles' other prices are empty: left empty and counted, 10
        // of each article and 5 of each row added to list 1.
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Prijslijsten bijwerken is gereed, 60 lege prijzen zijn leeg gelaten"));
        // Four articles with no other prices set.
        QCOMPARE(a.rijen("SELECT COUNT(*) FROM FactuurArtikelen WHERE Prijs1 IS NULL AND StaffelPrijs5 IS NULL"),
                 QStringList{"4"});
        QCOMPARE(tab->ProgressBarStatus->value(), 4);
        QVERIFY(tab->SpdButtonStart->isEnabled());
        // 10.00 + 1.00 = 11.00; on list 1 at rate 2: 5.50 + 0.55 = 6.05, up to 6.25.
        QCOMPARE(a.rijen("SELECT DISTINCT Prijs0 FROM FactuurArtikelen"), QStringList{"11"});
        QCOMPARE(a.rijen("SELECT Prijslijst, Artikelnummer, Prijs FROM FactuurPrijslijstArtikelen "
                         "ORDER BY Artikelnummer"),
                 (QStringList{"1|A1|6.25", "1|B2|6.25", "1|M1|6.25", "1|Tekst|6.25"}));
        const QStringList log = test::logTeksten(a.pad());
        QVERIFY(log.contains("Prijslijst 2 valutakode niet aanwezig"));
        // The pieces are joined because the log splits a long line. Split on '/', index 6 is the
        // percentage 10.00 and index 9 is the rounding 0.25, the places prijslijstBedragen reads.
        QVERIFY(log.join(QString()).contains(
            "Prijslijst berekenen: 0/2/N/J/  0.00000/  0.00000/  10.00/   0.00/   0.00/   0.25/0"));
    }

    // Wrong parameters start nothing and say what is wrong; the button can
    // be pressed again.
    void prijslijstFouteInvoer_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("melding");
        // 100,01 is just above the allowed 100.
        QTest::newRow("percentage") << "CurrencyEditPercentageVerhogen" << "100,01"
                                    << "Percentage verhogen moet een getal van -100 t/m 100 zijn";
        // 1,000001 lies in the range but has six decimals, and it is still refused with the range
        // message.
        QTest::newRow("factor, zes decimalen") << "CurrencyEditFactorDelen" << "1,000001"
                                               << "Factor delen moet een getal van -100 t/m 100 zijn";
        QTest::newRow("afronden negatief") << "CurrencyEditAfrondenOp" << "-0,05"
                                           << "Afronden op moet een getal van 0 t/m 99,99 zijn";
        // A lone minus sign is no number.
        QTest::newRow("alleen een min") << "CurrencyEditBedragMinimum" << "-"
                                        << "Minimum moet een getal van -10000 t/m 10000 zijn";
        // An empty veld takes the other branch: one Down moves the first list from 0 to 1, past
        // the last list, which is still 0.
        QTest::newRow("eerste na laatste") << "" << "" << "De eerste prijslijst ligt na de laatste";
    }
    void prijslijstFouteInvoer()
    {
        QFETCH(QString, veld);
        QFETCH(QString, tekst);
        QFETCH(QString, melding);
        OrderAdministratie a;
        prijzen(a);
        const QStringList voor = a.inhoud();
        auto *tab = open<TTbsDivPrlBijw>(a, 1);
        QVERIFY(tab);
        if (veld.isEmpty()) {
            tab->JvDBLookupComboPrijslijstVan->setFocus();
            QTest::keyClick(tab->JvDBLookupComboPrijslijstVan, Qt::Key_Down);
        } else {
            typ(tab->findChild<ui::NumEdit *>(veld), tekst);
        }
        vraag(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen().messageTexts(), QStringList{melding});
        // After a refusal the button stays enabled, unlike after a finished year close.
        QVERIFY(tab->SpdButtonStart->isEnabled());
        QVERIFY(tab->LabelStatus->text().isEmpty());
        // No run took place, so the standard prices are still 10.
        QCOMPARE(a.rijen("SELECT DISTINCT Prijs0 FROM FactuurArtikelen"), QStringList{"10"});
    }

    // The amounts typed by keys into Minimum, Maximum and Afronden op are
    // read as every amount edit reads them (the run logs what it read), or
    // refused with the field's message; never another amount.
    void prijslijstBedragen_data()
    {
        QTest::addColumn<QString>("veld");
        // The places are 7 for Minimum, 8 for Maximum and 9 for Afronden op.
        QTest::addColumn<int>("plaats");        // of the amount in the log line, split by '/'
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("getoond");   // the edit's text after the keys
        QTest::addColumn<QString>("gelezen");   // empty: refused with `melding`
        QTest::addColumn<QString>("melding");
        const struct {
            const char *veld, *naam, *bereik;
            int plaats;
        } velden[] = {{"CurrencyEditBedragMinimum", "Minimum", "-10000 t/m 10000", 7},
                      {"CurrencyEditBedragMaximum", "Maximum", "-10000 t/m 10000", 8},
                      {"CurrencyEditAfrondenOp", "Afronden op", "0 t/m 99,99", 9}};
        for (const auto &v : velden) {
            const QString melding = QStringLiteral("%1 moet een getal van %2 zijn").arg(v.naam, v.bereik);
            // Afronden op allows at most 99,99, so every amount in the thousands is refused there.
            const bool klein = v.plaats == 9;   // up to 99,99
            // Adds a row named after the field and the typed text; the shown text defaults to the
            // typed one, and an empty gelezen means the run is refused.
            const auto rij = [&](const char *getypt, const char *gelezen, const char *getoond = nullptr) {
                QTest::addRow("%s %s", v.naam, getypt)
                    << v.veld << v.plaats << getypt << QString::fromLatin1(getoond ? getoond : getypt)
                    << QString::fromLatin1(gelezen) << melding;
            };
            // For Minimum and Maximum this is read as 5000.00.
            rij("5.000,-", klein ? "" : "5000.00");
            rij("5.000,--", klein ? "" : "5000.00");
            rij("1.000,00", klein ? "" : "1000.00");
            rij("1.250,50", klein ? "" : "1250.50");
            rij("12,5", "12.50");
            rij("2,5", "2.50");
            // A point followed by only two digits is refused in all three fields.
            rij("1.00,5", "");
            // Commas typed as such group nothing; a point typed is the comma.
            rij("1,000,000", "");
            rij("1,000.00", "", "1,000,00");
            rij("1.000.000", "", "1,000,000");
            // Read as 1000.00 where the range allows it.
            rij("1.000,000", klein ? "" : "1000.00");
        }
    }
    void prijslijstBedragen()
    {
        QFETCH(QString, veld);
        QFETCH(int, plaats);
        QFETCH(QString, getypt);
        QFETCH(QString, getoond);
        QFETCH(QString, gelezen);
        QFETCH(QString, melding);
        OrderAdministratie a;
        prijzen(a);
        auto *tab = open<TTbsDivPrlBijw>(a, 1);
        QVERIFY(tab);
        auto *edit = tab->findChild<ui::NumEdit *>(veld);
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        // Confirms the edit holds the focus, so the keys below go to it as real typing would.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QTest::keyClicks(QApplication::focusWidget(), getypt);
        QCOMPARE(edit->text(), getoond);
        const int logVoor = test::logTeksten(a.pad()).size();
        vraag(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        // On a refusal the focus returns to the edit, its text is kept, nothing is logged and no
        // price changes.
        if (gelezen.isEmpty()) {
            QCOMPARE(dialogen().messageTexts(), QStringList{melding});
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            QCOMPARE(edit->text(), getoond);
            QCOMPARE(test::logTeksten(a.pad()).size(), logVoor);
            QCOMPARE(a.rijen("SELECT DISTINCT Prijs0 FROM FactuurArtikelen"), QStringList{"10"});
            return;
        }
        QCOMPARE(dialogen().messageTexts(), QStringList{});
        // The log keeps a long line in pieces.
        const QString log = test::logTeksten(a.pad()).mid(logVoor).join(QString());
        // The amount is taken from the piece at index `plaats`, counted from this line's start;
        // for Minimum that is index 7.
        const qsizetype begin = log.indexOf(QStringLiteral("Prijslijst berekenen: "));
        QVERIFY(begin >= 0);
        QCOMPARE(log.mid(begin).split(u'/').at(plaats).trimmed(), gelezen);
    }

    // Another workstation holds the write lock: the run says so and changes
    // nothing; once it is free the same tab runs again.
    void prijslijstSchrijfslot()
    {
        OrderAdministratie a;
        prijzen(a);
        auto *tab = open<TTbsDivPrlBijw>(a, 1);
        QVERIFY(tab);
        // The busy timeout is kept short so the attempt made under the lock gives up soon.
        StandJet()->DAODatabaseHelvora->setBusyTimeout(200);
        typ(tab->CurrencyEditPercentageVerhogen, QStringLiteral("10"));
        {
            // The lock is held until the end of this block.
            testhulp::Schrijfslot slot(a.pad());
            QVERIFY(slot.bezet());
            vraag(true);
            QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
            // The bustle ends in exactly one message.
            QCOMPARE(dialogen().messageTexts().size(), 1);
            QVERIFY(dialogen().messageTexts().at(0).startsWith("De database is bezet door een andere werkplek"));
            QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking afgebroken"));
            QCOMPARE(a.rijen("SELECT DISTINCT Prijs0 FROM FactuurArtikelen"), QStringList{"10"});
        }
        QVERIFY(tab->SpdButtonStart->isEnabled());
        vraag(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        // 40 = 4 articles × 10 empty prices; unlike prijslijstBijwerken, no rows are added to list
        // 1 here.
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Prijslijsten bijwerken is gereed, 40 lege prijzen zijn leeg gelaten"));
        QCOMPARE(a.rijen("SELECT DISTINCT Prijs0 FROM FactuurArtikelen"), QStringList{"11"});
    }

    // The latest date is the end of the year two years back; a later date is
    // set back on leaving the edit. Invoices of status 2 of debtor 1 dated
    // on or before it go, with their lines and a log line each.
    void opschonen()
    {
        OrderAdministratie a;
        // Invoice 1 is dated on the latest date and goes; invoice 2 is one day later and stays;
        // order 3 stays because orders are not selected.
        AdministratieMaker::schrijfRijen(
            a.db, {rij("FactuurFacturen", {{"Factuur", 1}, {"Debiteurennummer", 1}, {"KodeVerwerking", 2},
                                           {"Datum", QDate(2024, 12, 31)}}),
                   rij("FactuurFactuurregels", {{"Factuur", 1}, {"Regelnummer", 1}}),
                   rij("FactuurFacturen", {{"Factuur", 2}, {"Debiteurennummer", 1}, {"KodeVerwerking", 2},
                                           {"Datum", QDate(2025, 1, 1)}}),
                   rij("FactuurOrders", {{"Order", 3}, {"Debiteurennummer", 1}, {"KodeVerwerking", 10},
                                         {"Datum", QDate(2024, 1, 1)}})});
        auto *tab = open<TTbsDivOpsFac>(a, 2);
        QVERIFY(tab);
        // The end of the year two years before 2026.
        QCOMPARE(tab->GrensDatum, QDate(2024, 12, 31));
        QCOMPARE(tab->JvDateEditTm->text(), QStringLiteral("31-12-2024"));
        QVERIFY(!tab->CheckBoxFacturen->isChecked());
        typ(tab->JvDateEditTm, QStringLiteral("01-01-2025"));
        // Leaving the edit with Tab sets the later date back.
        QTest::keyClick(tab->JvDateEditTm, Qt::Key_Tab);
        QCOMPARE(tab->JvDateEditTm->text(), QStringLiteral("31-12-2024"));
        // Invoices start unselected; this click selects them.
        QTest::mouseClick(tab->CheckBoxFacturen, Qt::LeftButton);
        // Only the first debtor is typed; the log shows the range as 1 to 999999.
        typ(tab->RzButtonEditDebVan, QStringLiteral("1"));
        vraag(true);
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        QCOMPARE(m_vragen, QStringList{"Weet u zeker dat u wilt opschonen ?"});
        QVERIFY(dialogen().messageTexts().isEmpty());
        QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Opschonen is gereed"));
        QCOMPARE(tab->ProgressBarStatus->maximum(), 3);
        QCOMPARE(tab->ProgressBarStatus->value(), 3);
        QVERIFY(!tab->ButtonStart->isEnabled());
        QCOMPARE(a.rijen("SELECT Factuur FROM FactuurFacturen"), QStringList{"2"});
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels"), 0);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurOrders"), 1);
        const QStringList log = test::logTeksten(a.pad());
        // The last two log lines are the run's parameters, then one line for the deleted invoice.
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{"Opschonen facturen: 1/999999/J/N/N/31-12-2024", "Factuur D/1/1 verwijderd"}));
    }

    // The range is corrected and shown; a date after the latest one that
    // never left the edit is told, and nothing is asked.
    void opschonenTeLaat()
    {
        OrderAdministratie a;
        auto *tab = open<TTbsDivOpsFac>(a, 2);
        QVERIFY(tab);
        // A first debtor after the last; the run corrects it to 12, as checked below.
        typ(tab->RzButtonEditDebVan, QStringLiteral("900"));
        typ(tab->RzButtonEditDebTm, QStringLiteral("12"));
        // As a pick in the calendar sets it: the edit never had the focus.
        tab->JvDateEditTm->setDate(QDate(2025, 1, 1));
        // No answer is queued: the date is refused before any question, which the empty m_vragen
        // confirms.
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        QCOMPARE(tab->JvDateEditTm->text(), QStringLiteral("01-01-2025"));
        QCOMPARE(dialogen().messageTexts(), QStringList{"Opschonen voor mag niet na 31-12-2024 liggen"});
        QVERIFY(m_vragen.isEmpty());
        // After this refusal the button is disabled.
        QVERIFY(!tab->ButtonStart->isEnabled());
        QCOMPARE(tab->RzButtonEditDebVan->text(), QStringLiteral("12"));
        QCOMPARE(tab->RzButtonEditDebTm->text(), QStringLiteral("12"));
    }
};

int main(int argc, char **argv)
{
    // The test class is run through testhulp::widgettestMetSchrijfslot rather than a QTest main
    // macro.
    return testhulp::widgettestMetSchrijfslot<TestTbsDiversen>(argc, argv);
}

#include "test_tbsdiversen.moc"
