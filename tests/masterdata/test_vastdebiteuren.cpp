// The debtors tab and "Debiteuren zoeken" on a real administration, reached
// through the tab host: its pages and combos with the control record's
// texts, search by number and by name, a new debtor with the proposed
// number, refusals of the table rules, delete, the bank-number warnings,
// the e-mail attachment, and the search that takes quotes, '%' and '_' as
// they stand.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "VastFixture.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "masterdata/DebiteurZoekopdracht.h"
#include "masterdata/FrmDebiteurZoek.h"
#include "masterdata/KeuzeTeksten.h"
#include "masterdata/TbsVastDebiteuren.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBSpinEdit.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

namespace {

// Collects the Nummer of every row, walking from first to eof in the dataset's own order, so the
// order of the result is the order of the query. An inactive dataset gives an empty list, which
// then equals an expected empty result. The walk leaves the cursor where the loop ended.
QList<qint64> nummers(db::Dataset &ds)
{
    QList<qint64> uit;
    if (!ds.isActive())
        return uit;
    for (ds.first(); !ds.eof(); ds.next())
        uit << ds.fieldByName(QStringLiteral("Nummer")).asInteger();
    return uit;
}

// A fresh setup with the debtors tab chosen, built anew by each test. Members are initialised in
// declaration order, so o exists before kies is called on it and tab is set before tabel
// dereferences it; reordering these members would use them before they are built.
struct Deb {
    VastOpstelling o;
    TTbsVastDebiteuren *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
    db::Table &tabel = *tab->tabel();

    // The Nummer of the table's current record; tests use it to see where a search or a navigator
    // click left the cursor.
    qint64 nummer() const { return tabel.fieldByName(QStringLiteral("Nummer")).asInteger(); }
    // Reads a field of the current record as text, by a Latin-1 field name.
    QString veld(const char *naam) const { return tabel.fieldByName(QString::fromLatin1(naam)).asString(); }
    // Looks up a child of the tab by object name, typed as W (a line edit unless given), for
    // controls the tests reach only by name.
    template <class W = QLineEdit>
    W *controle(const QString &naam) const
    {
        W *w = tab->findChild<W *>(naam);
        // A missing control stops the whole run through qFatal instead of returning null, so
        // callers use the pointer without checking it.
        if (!w)
            qFatal("%s ontbreekt", qPrintable(naam));
        return w;
    }
    // Starts the tab's own search the way a user does: text in EditZoeken, then Return. Whether it
    // goes by number or opens the name search is the tab's choice (see zoekenOpNummer and
    // zoekenOpNaam).
    void zoek(const QString &tekst) const
    {
        tab->EditZoeken->setText(tekst);
        QTest::keyClick(tab->EditZoeken, Qt::Key_Return);
    }
    // Clicks a navigator button, so Insert, Post, Cancel, Delete and Next run through the
    // navigator's own handling.
    void knop(Knop k) const { tab->DBNavigatorVast->click(k); }
};

// The real message boxes: each is shown and then closed by a click on its
// OK button once it is the active modal window; their texts are kept.
class EchteBoxen : public ui::ScriptedDialogs {
public:
    // Each text is recorded before the box is shown, so getoond holds it even if the box never
    // closes. The close attempt is queued before the call below, so it is already waiting whatever
    // that call waits for.
    void message(ui::MessageKind kind, const QString &title, const QString &text, QWidget *parent) override
    {
        getoond << text;
        QTimer::singleShot(0, [] { sluitBox(); });
        ui::WidgetDialogService().message(kind, title, text, parent);
    }

    // Texts of the boxes, in the order they were shown; bankGeweigerdEchteBoxen checks that
    // exactly one arrives.
    QStringList getoond;

private:
    // Polls until a message box is the active modal widget, retrying every 10 ms, then clicks its
    // OK button. If no box ever appears, the retries keep going.
    static void sluitBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [] { sluitBox(); });
            return;
        }
        // Clicking OK, rather than closing the widget, goes through the box's normal accept path.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }
};

} // namespace

// Each test slot builds its own Deb. m_map is the one temporary directory kept for the whole run;
// only emailBijlage writes to it.
class TestVastDebiteuren : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    // Choosing the tab makes its table the host's current table, turns on autoEdit of
    // DataSourceADeb and opens TableKDeb. sleutelEnVerlaten checks that leaving the tab undoes
    // both.
    void opbouw()
    {
        Deb d;
        QVERIFY(d.tab);
        // Both sides are cast to db::Dataset pointers because QCOMPARE needs operands of the same
        // type.
        QCOMPARE(d.o.scherm.HuidigeTabel.data(), static_cast<db::Dataset *>(&d.tabel));
        QVERIFY(StandJet()->DataSourceADeb->autoEdit());
        QVERIFY(StandQrp()->TableKDeb->isActive());
        // The tab opens on debtor 3, whose name O'Brien also shows in the read-only summary edits
        // below.
        QCOMPARE(d.nummer(), 3);
        QCOMPARE(d.tab->PageControlDebiteur->currentIndex(), 0);
        QStringList paginas;
        for (int i = 0; i < d.tab->PageControlDebiteur->count(); ++i)
            paginas << d.tab->PageControlDebiteur->tabText(i);
        QCOMPARE(paginas, (QStringList{"Naam, adres en woonplaats", "Telefoon, fax en betaalgevens", "Overig"}));
        QCOMPARE(d.tab->SpdPrint->toolTip(), QStringLiteral("Printen van debiteuren"));
        QCOMPARE(d.tab->SpdPrintEtiket->toolTip(), QStringLiteral("Printen van etiket debiteuren"));
        QCOMPARE(d.tab->SpdButtonExport->toolTip(), QStringLiteral("Exporteren van debiteuren"));
        QCOMPARE(d.tab->DBEditGeselecteerdNummer->text(), QStringLiteral("3"));
        QCOMPARE(d.tab->DBEditGeselecteerdNaam->text(), QStringLiteral("O'Brien"));
        QVERIFY(d.tab->DBEditGeselecteerdNaam->isReadOnly());
        // At most six characters can be typed into the debtor number.
        QCOMPARE(d.tab->DBEditNummer->maxLength(), 6);
        // These controls are checked only for being present under their object names, so renaming
        // any of them in the form fails this test.
        for (const char *naam : {"DBEditIBAN", "DBEditBIC", "DBCheckBoxVervallen", "JvDBComboBoxKorting",
                                 "JvDBComboBoxBetalingstermijn", "RzDBButtonEditEmailBijlageFactuur", "PanelMidden",
                                 "PageControlDebiteur", "DBEditNaam2", "DBEditFactuurPlaats", "DBEditKVKnummer"})
            QVERIFY2(d.tab->findChild<QWidget *>(QString::fromLatin1(naam)), naam);
    }

    // The choice lists show the texts of the control records; the field
    // keeps the value.
    void keuzeTeksten()
    {
        Deb d;
        QComboBox *korting = d.tab->JvDBComboBoxKorting;
        // 21 entries: "<Leeg>" at index 0, then classes 1 to 20. The index therefore equals the
        // stored class, which the key presses at the end of this test rely on.
        QCOMPARE(korting->count(), 21);
        QCOMPARE(korting->itemText(0), QStringLiteral("<Leeg>"));
        QCOMPARE(korting->itemText(1), QStringLiteral("1:   5,00%"));
        QCOMPARE(korting->itemText(5), QStringLiteral("5:  12,50%"));
        QCOMPARE(korting->itemText(20), QStringLiteral("20:  20,00%"));
        // The shown record holds class 5, so the combo shows the fifth control-record text, "5:
        // 12,50%".
        QCOMPARE(korting->currentText(), QStringLiteral("5:  12,50%"));
        QComboBox *termijn = d.tab->JvDBComboBoxBetalingstermijn;
        // Unlike the discount list, the payment terms have no "<Leeg>" entry: index 0 is term 0,
        // "0: 30 dagen", and the list runs up to term 5.
        QCOMPARE(termijn->count(), 6);
        QCOMPARE(termijn->itemText(0), QStringLiteral("0: 30 dagen"));
        QCOMPARE(termijn->itemText(5), QStringLiteral("5: 65 dagen"));
        QCOMPARE(termijn->currentText(), QStringLiteral("1: 37 dagen"));
        QCOMPARE(d.tab->DBComboBoxFactuurcode->currentText(), QStringLiteral("1 = E-mail"));
        QCOMPARE(d.tab->DBComboBoxBetaalkode->currentText(), QStringLiteral("Factuur"));
        QCOMPARE(d.tab->DBComboBoxBetaalkode->itemText(4), QStringLiteral("Clieop 03"));
        QCOMPARE(d.tab->DBComboBoxClieopTransactiegroep->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(d.tab->JvDBLookupComboValutakode->currentText(), QStringLiteral("4  ZUI"));
        QCOMPARE(d.tab->JvDBLookupComboPrijslijst->currentText(), QStringLiteral("7  Abbekerk"));
        QCOMPARE(d.tab->JvDBLookupComboPrijslijst->itemText(0), QStringLiteral("<Niet aangestuurd>"));
        QCOMPARE(d.tab->JvDBLookupComboGroep->currentText(), QStringLiteral("12  Noord"));
        QCOMPARE(d.tab->JvDBLookupComboRoute->currentText(), QStringLiteral("30  ABC-straat"));
        QCOMPARE(d.tab->JvDBLookupComboFactuurdebiteur->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(d.tab->JvDBLookupComboFactuurdebiteur->itemText(1), QStringLiteral("3  O'Brien"));
        // The spin edits are capped at the stored ranges: 5 for the price variant and 254 for the
        // route sequence.
        QCOMPARE(d.tab->DBSpinEditAfwijkendePrijs->maximum(), 5);
        QCOMPARE(d.tab->DBSpinEditRouteVolgnummer->maximum(), 254);

        // Choosing class 1 stores 1.
        korting->setFocus();
        // Home goes to index 0 ("<Leeg>") and Down moves to index 1. With autoEdit on, the change
        // puts the record in edit, so the Post below writes 1.
        QTest::keyClick(korting, Qt::Key_Home);
        QTest::keyClick(korting, Qt::Key_Down);
        d.knop(Knop::Post);
        QCOMPARE(d.tabel.fieldByName(QStringLiteral("Korting")).asInteger(), 1);
    }

    // Format("%6.2n"): two decimals, thousands separators, six wide.
    void procentTekst_data()
    {
        // Dutch notation: comma for decimals, full stop for thousands. Six is only a minimum
        // width: 99.999 rounds to "100,00", which fills it exactly, and 1234.5 becomes the eight
        // characters "1.234,50" without being cut.
        QTest::addColumn<double>("waarde");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("5") << 5.0 << "  5,00";
        QTest::newRow("12,5") << 12.5 << " 12,50";
        QTest::newRow("0") << 0.0 << "  0,00";
        QTest::newRow("99,999") << 99.999 << "100,00";
        QTest::newRow("duizenden") << 1234.5 << "1.234,50";
    }
    void procentTekst()
    {
        QFETCH(double, waarde);
        QFETCH(QString, tekst);
        QCOMPARE(keuzeteksten::procent(waarde), tekst);
    }

    // Text that starts with digits searches by number. Only the leading digits count, and the
    // cursor goes to the first debtor at or above that number, or to the last one when none is.
    // With debtors 3, 5, 8, 9, 12 and 40: "12a" gives 12, "99" gives 40, and "4 0" reads as 4 and
    // lands on 5. None of these opens a dialog or a message.
    void zoekenOpNummer()
    {
        Deb d;
        const struct {
            const char *tekst;
            qint64 naar;
        } gevallen[] = {{"12", 12}, {"012", 12}, {"12a", 12}, {"40", 40}, {"99", 40}, {"5", 5}, {"4 0", 5}};
        for (const auto &g : gevallen) {
            d.zoek(QString::fromLatin1(g.tekst));
            QVERIFY2(d.nummer() == g.naar, g.tekst);
        }
        QCOMPARE(d.o.dialogen.dialogsShown(), QStringList());
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList());
    }

    // Any other text opens the search with the names that begin with it; a
    // double click goes to that debtor.
    void zoekenOpNaam()
    {
        // The scripted answer gets the search form while it is open, records its query, column,
        // title and text, and then double-clicks a row the way a user would.
        Deb d;
        QList<qint64> gevonden;
        QString kolom, titel, tekst;
        d.o.dialogen.answerNext([&](QDialog &dlg) {
            // The cast takes the next dialog to be the search form; the name check after the
            // search confirms it.
            auto &zoek = static_cast<TFrmDebiteurZoek &>(dlg);
            gevonden = nummers(*zoek.QueryDebiteurenZoek);
            kolom = zoek.zoekKolom();
            titel = zoek.windowTitle();
            tekst = zoek.EditZoeken->text();
            zoek.show();
            // If the window never becomes visible the dialog is rejected, so the test fails on the
            // later checks instead of clicking into a hidden view.
            if (!QTest::qWaitForWindowExposed(&zoek))
                return int(QDialog::Rejected);
            QAbstractItemView *grid = zoek.DBGridDebiteuren;
            // Row 1 of the result (5, 12) is debtor 12. The double click goes to that row; the
            // single click before it selects the row first.
            const QPoint cel = grid->visualRect(grid->model()->index(1, 1)).center();   // Janssen
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cel);
            // KeepResult leaves in place the result the double click gave the dialog.
            return ui::ScriptedDialogs::KeepResult;
        });
        d.zoek(QStringLiteral("jan"));
        QCOMPARE(d.o.dialogen.dialogsShown(), QStringList(QStringLiteral("FrmDebiteurZoek")));
        QCOMPARE(gevonden, (QList<qint64>{5, 12}));
        QCOMPARE(kolom, QStringLiteral("Naam"));
        QCOMPARE(titel, QStringLiteral("Debiteuren zoeken"));
        // The search field shows the typed text in capitals: "jan" arrives as "JAN".
        QCOMPARE(tekst, QStringLiteral("JAN"));
        QCOMPARE(d.nummer(), 12);
    }

    // keuze is the index in ComboBoxZoekenIn, with six choices. Index 0 matches the start of the
    // name; indexes 1, 2 and 4 match anywhere, as zoekPatroon shows. '*' stands for any run of
    // characters and '?' for one character, while '%', '_', quotes and backslashes are matched as
    // they stand. Empty text lists every debtor, sorted by the chosen column: by name 8, 9, 40, 5,
    // 12, 3; by place 3, 40, 8, 12, 9, 5.
    void zoekDialoog_data()
    {
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QList<qint64>>("gevonden");
        using L = QList<qint64>;
        QTest::newRow("quote begin naam") << 0 << "O'Brien" << "Naam" << L{3};
        QTest::newRow("quote deel naam") << 1 << "'bri" << "Naam" << L{3};
        QTest::newRow("quote tav") << 5 << "o'brien" << "Tav" << L{9};
        QTest::newRow("procent adres") << 2 << "50%" << "Adres" << L{5};
        QTest::newRow("procent alleen") << 1 << "%" << "Naam" << L{};
        QTest::newRow("underscore") << 0 << "a_b" << "Naam" << L{8};
        QTest::newRow("vraagteken is een teken") << 0 << "a?b" << "Naam" << L{8, 9};
        QTest::newRow("sterretje is alles") << 0 << "*handel" << "Naam" << L{8, 9};
        QTest::newRow("begin en deel") << 0 << "handel" << "Naam" << L{};
        QTest::newRow("deel naam") << 1 << "handel" << "Naam" << L{8, 9};
        QTest::newRow("postcode") << 3 << "ab" << "Postcode" << L{3};
        QTest::newRow("plaats") << 4 << "RECHT" << "Plaats" << L{5};
        QTest::newRow("dubbel aanhalingsteken") << 0 << "\"" << "Naam" << L{};
        QTest::newRow("backslash") << 1 << "\\" << "Naam" << L{};
        QTest::newRow("spaties eromheen") << 0 << "  jan  " << "Naam" << L{5, 12};
        QTest::newRow("leeg: alle op naam") << 0 << "" << "Naam" << L{8, 9, 40, 5, 12, 3};
        QTest::newRow("leeg: alle op plaats") << 4 << "" << "Plaats" << L{3, 40, 8, 12, 9, 5};
    }
    // The form is built directly on the tab's table, and the click handler is called directly, so
    // the search also runs for empty text, while the button is disabled in that case.
    void zoekDialoog()
    {
        QFETCH(int, keuze);
        QFETCH(QString, tekst);
        QFETCH(QString, kolom);
        QFETCH(QList<qint64>, gevonden);
        Deb d;
        TFrmDebiteurZoek zoek(d.tabel, d.tab);
        QCOMPARE(zoek.zoekKolom(), QStringLiteral("Naam"));
        QCOMPARE(zoek.ComboBoxZoekenIn->count(), 6);
        QCOMPARE(zoek.ComboBoxZoekenIn->currentIndex(), 0);
        zoek.ComboBoxZoekenIn->setCurrentIndex(keuze);
        zoek.EditZoeken->setText(tekst);
        QCOMPARE(zoek.SpdBZoeken->isEnabled(), !tekst.isEmpty());
        zoek.SpdBZoekenClick();
        QCOMPARE(nummers(*zoek.QueryDebiteurenZoek), gevonden);
        QCOMPARE(zoek.zoekKolom(), kolom);
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList());
    }

    // Worked examples of the pattern. The text is trimmed and lower-cased. A backslash, '%' or '_'
    // gets a backslash before it, '*' becomes '%' and '?' becomes '_'. Choice 0 adds a '%' at the
    // end, while the part-match choices put one on both sides: "*x?" becomes "%x_" and then
    // "%%x_%".
    void zoekPatroon_data()
    {
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("patroon");
        QTest::newRow("begin") << 0 << " O'Brien " << "o'brien%";
        QTest::newRow("deel") << 4 << "den" << "%den%";
        QTest::newRow("procent") << 2 << "50%" << "%50\\%%";
        QTest::newRow("underscore en backslash") << 0 << "a_b\\c" << "a\\_b\\\\c%";
        QTest::newRow("jokers") << 1 << "*x?" << "%%x_%";
    }
    void zoekPatroon()
    {
        QFETCH(int, keuze);
        QFETCH(QString, tekst);
        QFETCH(QString, patroon);
        QCOMPARE(DebiteurZoekopdracht::patroon(keuze, tekst), patroon);
    }

    // Insert proposes one above the highest number: 41 after 40. The number is editable only while
    // inserting. The postcode is turned into capitals while it is typed, and a new debtor gets
    // BTWBerekenen "J".
    void toevoegen()
    {
        Deb d;
        d.knop(Knop::Insert);
        QCOMPARE(d.tab->DBEditNummer->text(), QStringLiteral("41"));   // after the highest, 40
        QVERIFY(!d.tab->DBEditNummer->isReadOnly());
        typ(d.controle(QStringLiteral("DBEditNaam")), QStringLiteral("Nieuwe klant"));
        typ(d.tab->DBEditPostcode, QStringLiteral("1234 ab"));
        QCOMPARE(d.tab->DBEditPostcode->text(), QStringLiteral("1234 AB"));
        d.knop(Knop::Post);
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList());
        QCOMPARE(d.nummer(), 41);
        QCOMPARE(d.veld("Postcode"), QStringLiteral("1234 AB"));
        QVERIFY(d.veld("BTWBerekenen") == QStringLiteral("J"));
        QVERIFY(d.tab->DBEditNummer->isReadOnly());

        // A number typed over the proposal is taken.
        d.knop(Knop::Insert);
        // The proposal follows the table: 41 now exists, so 42 is offered.
        QCOMPARE(d.tab->DBEditNummer->text(), QStringLiteral("42"));
        d.tab->DBEditNummer->setFocus();
        // Ctrl+A selects the proposed number, so the typed "20" replaces it instead of being added
        // to it.
        QTest::keyClick(d.tab->DBEditNummer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.tab->DBEditNummer, QStringLiteral("20"));
        typ(d.controle(QStringLiteral("DBEditNaam")), QStringLiteral("Tussen"));
        d.knop(Knop::Post);
        QCOMPARE(d.nummer(), 20);
        d.knop(Knop::Next);
        // Next after 20 is 40, which shows the table runs in number order here.
        QCOMPARE(d.nummer(), 40);
    }

    // A duplicate number and a discount of 60 are refused together in one message. Each reason is
    // followed by "; ".
    void weigering()
    {
        Deb d;
        d.knop(Knop::Insert);
        d.tab->DBEditNummer->setFocus();
        QTest::keyClick(d.tab->DBEditNummer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.tab->DBEditNummer, QStringLiteral("12"));
        typ(d.controle(QStringLiteral("DBEditNaam")), QStringLiteral("Dubbel"));
        typ(d.controle(QStringLiteral("TamNumDBEditFactuurkortingPercentage")), QStringLiteral("60"));
        d.knop(Knop::Post);
        QCOMPARE(d.o.dialogen.messageTexts(),
                 QStringList(QStringLiteral("Record reeds aanwezig; Factuurkorting niet juist; ")));
        // After a refusal the record stays in Insert with everything typed kept, so the user can
        // correct it. Cancel then leaves the six debtors as they were.
        QCOMPARE(d.tabel.state(), db::Dataset::State::Insert);
        QCOMPARE(d.tab->DBEditNummer->text(), QStringLiteral("12"));
        QCOMPARE(d.controle(QStringLiteral("DBEditNaam"))->text(), QStringLiteral("Dubbel"));
        QCOMPARE(d.veld("FactuurkortingPercentage"), QStringLiteral("60"));
        d.knop(Knop::Cancel);
        QCOMPARE(d.tabel.recordCount(), 6);
    }

    // Every Delete asks the question first; vragen records it and beantwoord sets the answer.
    // Debtor 3 is refused by the table rules after the question; debtor 12 stays when the answer
    // is no and goes when it is yes, making three questions in all.
    void verwijderen()
    {
        Deb d;
        // A debtor that has not expired stays: the table rules refuse.
        d.o.beantwoord(true);
        d.knop(Knop::Delete);
        QCOMPARE(d.o.vragen, QStringList(QStringLiteral("Wilt u dit record verwijderen ?")));
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList(QStringLiteral("Record mag niet verwijderd worden")));
        QCOMPARE(d.nummer(), 3);
        QCOMPARE(d.tabel.recordCount(), 6);
        // An expired one goes once the question is answered with yes.
        d.zoek(QStringLiteral("12"));
        d.o.beantwoord(false);
        d.knop(Knop::Delete);
        QCOMPARE(d.tabel.recordCount(), 6);
        d.o.beantwoord(true);
        d.knop(Knop::Delete);
        QCOMPARE(d.tabel.recordCount(), 5);
        QVERIFY(!d.tabel.locate(QStringLiteral("Nummer"), 12));
        QCOMPARE(d.o.vragen.size(), 3);
    }

    // A debtor edited on two workstations: the same field is refused with
    // the message and the file keeps the other's value, which the tab then
    // shows; different fields both stay; a debtor removed meanwhile is not
    // written again.
    void tweeWerkplekken_data()
    {
        // A second connection on the same file plays the other workstation. The first UPDATE below
        // sets known values and refresh loads them, so the edit starts from Naam2 NULL and Plaats
        // Breda.
        QTest::addColumn<QString>("anderSql");
        QTest::addColumn<bool>("geweigerd");
        QTest::addColumn<QString>("naam2");    // in the file afterwards
        QTest::addColumn<QString>("plaats");
        QTest::newRow("zelfde veld") << "UPDATE Debiteuren SET Naam2 = 'Elders' WHERE Nummer = 3" << true << "Elders"
                                     << "Breda";
        QTest::newRow("ander veld") << "UPDATE Debiteuren SET Plaats = 'Elders' WHERE Nummer = 3" << false << "Hier"
                                    << "Elders";
        QTest::newRow("verwijderd") << "DELETE FROM Debiteuren WHERE Nummer = 3" << true << QString() << QString();
    }
    void tweeWerkplekken()
    {
        QFETCH(QString, anderSql);
        QFETCH(bool, geweigerd);
        QFETCH(QString, naam2);
        QFETCH(QString, plaats);
        Deb d;
        QCOMPARE(d.nummer(), 3);
        db::Database ander;
        ander.open(d.o.pad);
        ander.execute(QStringLiteral("UPDATE Debiteuren SET Naam2 = NULL, Plaats = 'Breda' WHERE Nummer = 3"));
        d.tabel.refresh();
        typ(d.controle(QStringLiteral("DBEditNaam2")), QStringLiteral("Hier"));
        QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
        // The other workstation's change comes while this tab is already in Edit, so Post meets a
        // record that has changed underneath it.
        ander.execute(anderSql);
        d.knop(Knop::Post);
        QCOMPARE(d.o.dialogen.messageTexts(),
                 geweigerd ? QStringList(QStringLiteral("Het record is intussen door een andere werkplek gewijzigd of "
                                                        "verwijderd; het scherm is bijgewerkt"))
                           : QStringList());
        // Refused or not, the table ends in Browse; a refusal does not leave the user in Edit.
        QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
        const auto inBestand = [&](const char *veld) {
            return ander.scalar(QStringLiteral("SELECT %1 FROM Debiteuren WHERE Nummer = 3").arg(QLatin1String(veld)))
                .toString();
        };
        QCOMPARE(inBestand("Naam2"), naam2);
        QCOMPARE(inBestand("Plaats"), plaats);
        if (naam2.isEmpty()) {
            QVERIFY(d.nummer() != 3);   // the tab shows a debtor of the file
            return;
        }
        // The tab shows the file's debtor.
        QCOMPARE(d.controle(QStringLiteral("DBEditNaam2"))->text(), naam2);
        QCOMPARE(d.controle(QStringLiteral("DBEditPlaats"))->text(), plaats);
    }

    // Outside Insert the number edit takes no typing: the text stays "3" and the record stays in
    // Browse. A real change (Naam2) puts it in Edit, and then switching to Routes is refused with
    // a message and the tab stays current. Once posted, the switch happens, and leaving closes
    // TableKDeb and turns off autoEdit again.
    void sleutelEnVerlaten()
    {
        Deb d;
        typ(d.tab->DBEditNummer, QStringLiteral("7"));
        QCOMPARE(d.tab->DBEditNummer->text(), QStringLiteral("3"));
        QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
        typ(d.controle(QStringLiteral("DBEditNaam2")), QStringLiteral("b.v."));
        QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
        klikTab(d.o.scherm.PCSub[4], Routes);
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList(QStringLiteral("Wijziging is nog niet opgeslagen")));
        // Cast to TTabSheetForm* so both QCOMPARE operands have the same pointer type.
        QCOMPARE(d.o.scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(d.tab));
        d.knop(Knop::Post);
        klikTab(d.o.scherm.PCSub[4], Routes);
        QCOMPARE(d.o.scherm.PCSub[4]->currentIndex(), int(Routes));
        QVERIFY(!StandQrp()->TableKDeb->isActive());
        QVERIFY(!StandJet()->DataSourceADeb->autoEdit());
    }

    // The warning comes when the edit loses focus, here to EditZoeken; an empty field gives none.
    // The check of the BIC looks at its parts, so digits or signs in the bank part fail.
    void bankWaarschuwingen_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("meldingen");
        QTest::newRow("iban ongeldig") << "DBEditIBAN" << "NL00ABNA0123456789" << QStringList{"IBAN is ongeldig"};
        QTest::newRow("iban geldig") << "DBEditIBAN" << "NL91ABNA0417164300" << QStringList{};
        QTest::newRow("iban leeg") << "DBEditIBAN" << "" << QStringList{};
        QTest::newRow("bic ongeldig") << "DBEditBIC" << "ABNAXX" << QStringList{"BIC is ongeldig"};
        QTest::newRow("bic geldig") << "DBEditBIC" << "ABNANL2A" << QStringList{};
        // The same check of the parts as the tool's: a bank of digits or signs fails.
        QTest::newRow("bic cijfers als bank") << "DBEditBIC" << "1234NL56" << QStringList{"BIC is ongeldig"};
        QTest::newRow("bic tekens als bank") << "DBEditBIC" << "!!!!NL!!" << QStringList{"BIC is ongeldig"};
        QTest::newRow("bic Oekraïens") << "DBEditBIC" << "PBANUA2X" << QStringList{};
        QTest::newRow("iban Oekraïens") << "DBEditIBAN" << "UA213223130000026007233566001" << QStringList{};
    }
    void bankWaarschuwingen()
    {
        QFETCH(QString, edit);
        QFETCH(QString, tekst);
        QFETCH(QStringList, meldingen);
        Deb d;
        // Page 1 holds the bank fields.
        d.tab->PageControlDebiteur->setCurrentIndex(1);
        auto *e = d.controle(edit);
        typ(e, tekst);
        d.tab->EditZoeken->setFocus();
        QCOMPARE(d.o.dialogen.messageTexts(), meldingen);
        QCOMPARE(e->text(), tekst);   // the warning leaves the value
    }

    // A bank number refused at post while its edit still has the focus: the
    // table's refusal is the one message (the warning on leaving the edit
    // does not come first), nothing is saved, the focus stays in the edit,
    // and the next click acts. Leaving the edit for another control still
    // warns, once.
    void bankGeweigerdBijPost_data()
    {
        // The refusal at Post ends in "; ", as in the list of reasons in weigering, while the
        // warning on leaving the edit has no separator. Comparing the exact strings shows which of
        // the two paths spoke.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("weigering");
        QTest::addColumn<QString>("waarschuwing");
        QTest::newRow("iban") << "DBEditIBAN" << "NL00ABNA0123456789" << "IBAN is ongeldig; " << "IBAN is ongeldig";
        QTest::newRow("bic") << "DBEditBIC" << "ABNAXX" << "BIC is ongeldig; " << "BIC is ongeldig";
    }
    void bankGeweigerdBijPost()
    {
        QFETCH(QString, edit);
        QFETCH(QString, tekst);
        QFETCH(QString, weigering);
        QFETCH(QString, waarschuwing);
        Deb d;
        d.o.scherm.activateWindow();
        // The window must be active so that focus changes and mouse clicks act as they would for a
        // user.
        QVERIFY(QTest::qWaitForWindowActive(&d.o.scherm));
        const qint64 nummer = d.nummer();
        const auto opgeslagen = [&] {
            // edit.mid(6) drops the "DBEdit" prefix: "DBEditIBAN" gives column IBAN and
            // "DBEditBIC" gives BIC.
            return StandJet()->DAODatabaseHelvora->scalar(
                QStringLiteral("SELECT %1 FROM Debiteuren WHERE Nummer = %2").arg(edit.mid(6)).arg(nummer));
        };
        const QVariant voor = opgeslagen();
        klikTab(d.tab->PageControlDebiteur, 1);
        auto *e = d.controle(edit);
        typOver(e, tekst);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        ui::DBNavigator *nav = d.tab->DBNavigatorVast;
        QTest::mouseClick(nav->button(Knop::Post), Qt::LeftButton);
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList{weigering});
        QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
        QCOMPARE(opgeslagen(), voor);
        QCOMPARE(e->text(), tekst);
        // QTRY because the focus may only come back to the edit after pending events have run.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e));
        // Leaving for another control warns as before.
        d.o.dialogen.clear();
        d.tab->EditZoeken->setFocus();
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList{waarschuwing});
        // The next click acts.
        d.o.dialogen.clear();
        QTest::mouseClick(nav->button(Knop::Cancel), Qt::LeftButton);
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList{});
        QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
        QCOMPARE(opgeslagen(), voor);
    }

    // The same with the real message boxes, each closed by a click on its
    // OK button: one box, and the click on Cancel right after it cancels.
    void bankGeweigerdEchteBoxen()
    {
        // With real boxes, the test checks that the box does not swallow the next click: the
        // Cancel right after it must act and give no second box.
        Deb d;
        EchteBoxen boxen;
        d.o.scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.o.scherm));
        klikTab(d.tab->PageControlDebiteur, 1);
        auto *e = d.controle(QStringLiteral("DBEditIBAN"));
        typOver(e, QStringLiteral("NL00ABNA0123456789"));
        ui::DBNavigator *nav = d.tab->DBNavigatorVast;
        QTest::mouseClick(nav->button(Knop::Post), Qt::LeftButton);
        // Waits until sluitBox has found and closed the box.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxen.getoond, QStringList{"IBAN is ongeldig; "});
        QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
        // The box took over activation, so the main window is made active again before the next
        // click.
        d.o.scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.o.scherm));
        QTest::mouseClick(nav->button(Knop::Cancel), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxen.getoond, QStringList{"IBAN is ongeldig; "});
        QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
    }

    // A money edit of the payment page, typed in and not left: the
    // navigator's buttons, a click on another tab or page of the window and
    // closing the window hand its text over first. A text that is no number
    // is refused with its reason and nothing is saved; a number is saved.
    void bedragNietVerlaten_data()
    {
        // "1-2" is tried with six ways of leaving the edit. Only Cancel expects no message,
        // because it throws the typing away. "1.500,5" in Dutch notation is 1500.5.
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("manier");
        QTest::addColumn<QString>("melding");   // empty: the value is taken
        const QString geenGetal = QStringLiteral("'1-2' is geen geldige getalwaarde");
        for (const char *manier : {"Post", "Cancel", "hoofdtab", "subtab", "pagina", "sluiten"})
            QTest::addRow("geen getal, %s", manier) << "1-2" << manier << (qstrcmp(manier, "Cancel") == 0 ? QString() : geenGetal);
        QTest::newRow("getal, Post") << "1.500,5" << "Post" << "";
        QTest::newRow("getal, pagina") << "1.500,5" << "pagina" << "";
    }
    void bedragNietVerlaten()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, manier);
        QFETCH(QString, melding);
        Deb d;
        d.o.scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.o.scherm));
        const qint64 nummer = d.nummer();
        // nummer is captured by value; it is read before any edit.
        const auto opgeslagen = [nummer] {
            return StandJet()->DAODatabaseHelvora->scalar(
                QStringLiteral("SELECT Kredietlimiet FROM Debiteuren WHERE Nummer = %1").arg(nummer));
        };
        const QVariant voor = opgeslagen();
        klikTab(d.tab->PageControlDebiteur, 1);
        QCOMPARE(d.tab->PageControlDebiteur->currentIndex(), 1);
        // A valid BIC is typed first to put the record in Edit before the amount is typed, as the
        // next check confirms.
        typOver(d.controle(QStringLiteral("DBEditBIC")), QStringLiteral("ABNANL2A"));
        QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
        auto *bedrag = d.controle(QStringLiteral("TamNumDBEditKredietlimiet"));
        typOver(bedrag, getypt);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bedrag));
        ui::DBNavigator *nav = d.tab->DBNavigatorVast;
        // In the last case, "sluiten", close() must return false: the window stays open while the
        // amount cannot be handed over.
        if (manier == QLatin1String("Post"))
            QTest::mouseClick(nav->button(Knop::Post), Qt::LeftButton);
        else if (manier == QLatin1String("Cancel"))
            QTest::mouseClick(nav->button(Knop::Cancel), Qt::LeftButton);
        else if (manier == QLatin1String("hoofdtab"))
            klikTab(d.o.scherm.PCHoofd, 2);
        else if (manier == QLatin1String("subtab"))
            klikTab(d.o.scherm.PCSub[4], Artikelen);
        else if (manier == QLatin1String("pagina"))
            klikTab(d.tab->PageControlDebiteur, 2);
        else
            QVERIFY(!d.o.scherm.close());
        if (manier == QLatin1String("Cancel")) {
            // Cancelling throws the typing away: nothing checked, nothing saved.
            QCOMPARE(d.o.dialogen.messageTexts(), QStringList{});
            QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
            QCOMPARE(opgeslagen(), voor);
            // After Cancel the edit shows the field's own edit text again, not the typed "1-2".
            QCOMPARE(bedrag->text(), d.tabel.fieldByName(QStringLiteral("Kredietlimiet")).editText());
            return;
        }
        // A refusal keeps everything where it was: main tab 4, the debtors subtab, page 1, the
        // administration open, the focus back on the amount and its text kept. The final cancel
        // leaves the table in Browse.
        if (!melding.isEmpty()) {
            QCOMPARE(d.o.dialogen.messageTexts(), QStringList{melding});
            QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
            QCOMPARE(opgeslagen(), voor);
            QCOMPARE(d.o.scherm.PCHoofd->currentIndex(), 4);
            QCOMPARE(d.o.scherm.PCSub[4]->currentIndex(), int(Debiteuren));
            QCOMPARE(d.tab->PageControlDebiteur->currentIndex(), 1);
            QVERIFY(d.o.scherm.AdministratieOpen);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bedrag));
            QCOMPARE(bedrag->text(), getypt);
            d.tabel.cancel();
            return;
        }
        // Only Post writes to the file. With "pagina" the value is in the field and page 2 shows,
        // but the record is still in Edit, so it is cancelled.
        QCOMPARE(d.o.dialogen.messageTexts(), QStringList{});
        QCOMPARE(d.tabel.fieldByName(QStringLiteral("Kredietlimiet")).asFloat(), 1500.5);
        if (manier == QLatin1String("Post")) {
            QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
            QCOMPARE(opgeslagen().toDouble(), 1500.5);
        } else {
            QCOMPARE(d.tab->PageControlDebiteur->currentIndex(), 2);
            d.tabel.cancel();
        }
    }

    // The file chooser is scripted with answerNextFile. A path that does not exist changes nothing
    // and the record stays in Browse. An existing file goes into the field, puts the record in
    // Edit and shows on the button. Both choices show the chooser, hence two titles.
    void emailBijlage()
    {
        Deb d;
        ui::DBButtonEdit *knop = d.tab->RzDBButtonEditEmailBijlageFactuur;
        const QString bestand = m_map.filePath(QStringLiteral("voorwaarden.pdf"));
        QFile f(bestand);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        d.o.dialogen.answerNextFile(m_map.filePath(QStringLiteral("bestaat-niet.pdf")));
        knop->clickButton(0);
        QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
        d.o.dialogen.answerNextFile(bestand);
        knop->clickButton(0);
        QCOMPARE(d.o.dialogen.dialogsShown(), QStringList(2, QStringLiteral("Selecteer een bestand")));
        QCOMPARE(d.tabel.state(), db::Dataset::State::Edit);
        QCOMPARE(d.veld("EmailBijlageFactuur"), bestand);
        QCOMPARE(knop->text(), bestand);
        d.knop(Knop::Post);
        QCOMPARE(d.veld("EmailBijlageFactuur"), bestand);

        // A path the field cannot hold whole is refused, not cut off.
        const QString diep = m_map.filePath(QString(60, u'd') + u'/' + QString(60, u'e') + QStringLiteral(".pdf"));
        QVERIFY(QDir().mkpath(QFileInfo(diep).path()));
        QFile g(diep);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        d.o.dialogen.answerNextFile(diep);
        knop->clickButton(0);
        // The refusal is one message; the field keeps the earlier path and the record stays in
        // Browse.
        QCOMPARE(d.o.dialogen.messageTexts().size(), 1);
        QVERIFY(d.o.dialogen.messageTexts().front().startsWith(QStringLiteral("Het pad van het bestand is langer dan 100")));
        QCOMPARE(d.veld("EmailBijlageFactuur"), bestand);
        QCOMPARE(d.tabel.state(), db::Dataset::State::Browse);
    }
};

// QTEST_MAIN provides main with a QApplication, which the widgets need, and runs the private slots
// as test functions.
QTEST_MAIN(TestVastDebiteuren)
#include "test_vastdebiteuren.moc"
