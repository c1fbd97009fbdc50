// The five simple fixed-data tabs on a real administration, reached through
// the tab host: search by number and by name, a new record with a typed key,
// a refusal of the table rules that keeps what was typed, a confirmed delete,
// the key of an existing record, and leaving the tab with a change unsaved.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "VastFixture.h"
#include "common/FrmSelectie.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "masterdata/TbsVast.h"
#include "masterdata/TbsVastGroepen.h"
#include "masterdata/TbsVastOmzetgroepen.h"
#include "masterdata/TbsVastPrijslijsten.h"
#include "masterdata/TbsVastValutakodes.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBSpinEdit.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

// Registers VastTab as a Qt metatype so it can be a QTest data column and be read back with QFETCH
// in kies() and verlatenMetWijziging().
Q_DECLARE_METATYPE(orv::test::VastTab)

namespace {

// Holds one fixed-data tab together with its key and name edits and the field names behind them,
// so each data-driven test body works the same on all five rows of tabbladen(); kies() fills it
// in.
struct Tab {
    TTbsVast *form;
    QLineEdit *sleutel;
    QLineEdit *naam;
    QString sleutelVeld;
    QString naamVeld;

    db::Table &tabel() const { return *form->tabel(); }
    // Reads the key field of the record under the cursor as an integer; the tests use it to see
    // where a search, post or delete left the cursor.
    qint64 huidig() const { return tabel().fieldByName(sleutelVeld).asInteger(); }
    // Searches the way a user does with Enter: text in the search edit, then Return. The search
    // button is tested separately in zoeken().
    void zoek(const QString &tekst) const
    {
        form->EditZoeken->setText(tekst);
        QTest::keyClick(form->EditZoeken, Qt::Key_Return);
    }
    void knop(Knop k) const { form->DBNavigatorVast->click(k); }
    // The ledger accounts a new turnover group needs: the first of the list.
    void vulVerplicht() const
    {
        // qobject_cast gives null for the four other tabs, so only turnover groups get their
        // combos filled. Focus is set first so that each Down key goes to its own combo.
        if (auto *omz = qobject_cast<TTbsVastOmzetgroepen *>(form))
            for (ui::DBLookupComboBox *combo : omz->JvDBLookupComboGrootboekOmzet) {
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_Down);
            }
    }
};

} // namespace

// Each slot with a _data twin runs once per row of tabbladen(), and every test builds its own
// VastOpstelling instead of sharing one.
class TestVasteTabbladen : public QObject {
    Q_OBJECT

    Tab kies(VastOpstelling &o)
    {
        // QFETCH needs the current data row, so kies() may only be called from a data-driven test.
        // A missing tab stops the whole run; a missing edit comes back null, which opbouw()
        // checks.
        QFETCH(VastTab, sub);
        QFETCH(QString, sleutelEdit);
        QFETCH(QString, naamEdit);
        QFETCH(QString, sleutelVeld);
        QFETCH(QString, naamVeld);
        auto *form = o.kies<TTbsVast>(sub);
        if (!form)
            qFatal("geen vast tabblad");
        return {form, form->findChild<QLineEdit *>(sleutelEdit), form->findChild<QLineEdit *>(naamEdit), sleutelVeld,
                naamVeld};
    }

    // The data table shared by the data-driven tests. The groepen and prijslijsten rows also find
    // their key edit under the name DBEditRoute. The klasse column is read only by opbouw().
    static void tabbladen()
    {
        QTest::addColumn<VastTab>("sub");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("sleutelEdit");
        QTest::addColumn<QString>("naamEdit");
        QTest::addColumn<QString>("sleutelVeld");
        QTest::addColumn<QString>("naamVeld");
        QTest::newRow("routes") << Routes << "orv::TTbsVastRoutes" << "DBEditRoute" << "DBEditNaam" << "Route" << "Naam";
        QTest::newRow("valutakodes") << Valutakodes << "orv::TTbsVastValutakodes" << "DBEditValutakode"
                                     << "DBEditOmschrijving" << "Valutakode" << "Omschrijving";
        QTest::newRow("groepen") << Groepen << "orv::TTbsVastGroepen" << "DBEditRoute" << "DBEditNaam" << "Groep" << "Naam";
        QTest::newRow("prijslijsten") << Prijslijsten << "orv::TTbsVastPrijslijsten" << "DBEditRoute"
                                      << "DBEditOmschrijving" << "Prijslijst" << "Omschrijving";
        QTest::newRow("artikelgroepen") << Artikelgroepen << "orv::TTbsVastOmzetgroepen" << "DBEditOmzetgroep"
                                        << "DBEditNaam" << "Omzetgroep" << "Naam";
    }

private slots:
    void opbouw_data() { tabbladen(); }
    void opbouw()
    {
        QFETCH(QString, klasse);
        VastOpstelling o;
        const Tab t = kies(o);
        // Checks that the tab host built the expected subclass for each VastTab value.
        QCOMPARE(QString::fromLatin1(t.form->metaObject()->className()), klasse);
        QVERIFY(t.sleutel && t.naam);
        // The host's HuidigeTabel must point at this tab's own table; the other tests read and
        // move the cursor through that table.
        QCOMPARE(o.scherm.HuidigeTabel.data(), static_cast<db::Dataset *>(&t.tabel()));
        QVERIFY(t.form->bron()->autoEdit());
        QCOMPARE(t.huidig(), 4);   // the first record
        QVERIFY(t.form->findChild<QGroupBox *>(QStringLiteral("GroupBoxAlgemeen")));
        QCOMPARE(t.form->EditZoeken->toolTip(), QStringLiteral("Geef hier een zoektekst in"));
        QCOMPARE(t.form->SpdBZoeken->toolTip(), QStringLiteral("Zoek record op grond van zoektekst"));
        QCOMPARE(t.form->SpdBLeeg->toolTip(), QStringLiteral("Zoektekst leeg maken"));
        // Both search buttons stay disabled while the search text is empty; zoeken() shows them
        // enabled once text is present.
        QVERIFY(!t.form->SpdBZoeken->isEnabled() && !t.form->SpdBLeeg->isEnabled());
        QCOMPARE(t.form->DBNavigatorVast->button(Knop::Post)->toolTip(), QStringLiteral("Wijzigingen verwerken"));
        QCOMPARE(t.form->DBNavigatorVast->button(Knop::Cancel)->toolTip(), QStringLiteral("Wijzigingen laten vervallen"));
        QVERIFY(t.form->findChild<QToolButton *>(QStringLiteral("SpdPrint")));
        // A Groep key allows 3 characters; the keys of the other four tabs allow 6.
        QCOMPARE(t.sleutel->maxLength(), t.sleutelVeld == u"Groep" ? 3 : 6);
    }

    void zoeken_data() { tabbladen(); }
    void zoeken()
    {
        VastOpstelling o;
        const Tab t = kies(o);
        // The cases run in order and each starts where the one before left the cursor. "012" finds
        // 12, "AB" finds 7 just as "ab" does, and texts such as "12a", "99" or "xyz" expect the
        // same key as the case before them.
        const struct {
            const char *tekst;
            qint64 naar;
        } gevallen[] = {
            {"12", 12}, {"30", 30}, {"012", 12}, {"12a", 12}, {"99", 12}, {"99999999999999999999", 12},
            {"ab", 7},  {"4", 4},   {"AB", 7},   {"aBc", 30}, {"zu", 4},  {"noo", 12}, {"xyz", 12},
        };
        for (const auto &g : gevallen) {
            t.zoek(QString::fromLatin1(g.tekst));
            QVERIFY2(t.huidig() == g.naar, g.tekst);
        }
        // The last case left text in the search edit, so both buttons are enabled. Clicking Leeg
        // clears the text and disables them again.
        QVERIFY(t.form->SpdBZoeken->isEnabled() && t.form->SpdBLeeg->isEnabled());
        QTest::mouseClick(t.form->SpdBLeeg, Qt::LeftButton);
        QVERIFY(t.form->EditZoeken->text().isEmpty());
        QVERIFY(!t.form->SpdBZoeken->isEnabled() && !t.form->SpdBLeeg->isEnabled());
        // Enter on an empty search leaves the cursor on 12, where "xyz" left it.
        QTest::keyClick(t.form->EditZoeken, Qt::Key_Return);
        QCOMPARE(t.huidig(), 12);
        // The search button does what Enter does.
        t.form->EditZoeken->setText(QStringLiteral("7"));
        QTest::mouseClick(t.form->SpdBZoeken, Qt::LeftButton);
        QCOMPARE(t.huidig(), 7);
        // No message was shown during any of these searches, not even for the texts that match
        // nothing.
        QCOMPARE(o.dialogen.messageTexts(), QStringList());
    }

    void toevoegen_data() { tabbladen(); }
    void toevoegen()
    {
        VastOpstelling o;
        Tab t = kies(o);
        // In browse mode the key edit is read-only; Insert makes it writable.
        QVERIFY(t.sleutel->isReadOnly());
        t.knop(Knop::Insert);
        QVERIFY(!t.sleutel->isReadOnly());
        typ(t.sleutel, QStringLiteral("55"));
        typ(t.naam, QStringLiteral("Nieuw"));
        // Fills the ledger combos before Post so that the turnover-group row can be saved as well.
        t.vulVerplicht();
        t.knop(Knop::Post);
        QCOMPARE(o.dialogen.messageTexts(), QStringList());
        QCOMPARE(t.tabel().state(), db::Dataset::State::Browse);
        QCOMPARE(t.huidig(), 55);   // the cursor stands on the new record in its place
        QCOMPARE(t.tabel().fieldByName(t.naamVeld).asString(), QStringLiteral("Nieuw"));
        QVERIFY(t.sleutel->isReadOnly());
        t.knop(Knop::Next);
        // From 55, Next reaches eof. Prior then lands on 30, the highest of the starting keys 4,
        // 7, 12 and 30.
        QVERIFY(t.tabel().eof());   // 55 is the last key
        t.knop(Knop::Prior);
        QCOMPARE(t.huidig(), 30);

        // Leaving the tab gives the copies back and reopens the lookup
        // queries: the selection dialogs know the new record.
        db::DataSource *bron = t.form->bron();
        // Switching sub-tab 4 to Debiteuren takes autoEdit away from this tab's data source.
        klikTab(o.scherm.PCSub[4], Debiteuren);
        QVERIFY(!bron->autoEdit());
        QFETCH(QString, sleutelVeld);
        // Only the routes and groups rows check a lookup query; the other three rows end after the
        // autoEdit check.
        if (sleutelVeld == u"Route")
            QVERIFY(DataQueryOpzoeken->QueryRouNummer->locate(QStringLiteral("Route"), 55));
        if (sleutelVeld == u"Groep")
            QVERIFY(DataQueryOpzoeken->QueryGrpNummer->locate(QStringLiteral("Groep"), 55));
    }

    void weigering_data() { tabbladen(); }
    void weigering()
    {
        VastOpstelling o;
        Tab t = kies(o);
        t.knop(Knop::Insert);
        // 12 already exists, so Post must be refused with one message. The dataset stays in
        // Insert, and the typed values stay both in the edits and in the field.
        typ(t.sleutel, QStringLiteral("12"));
        typ(t.naam, QStringLiteral("Dubbel"));
        t.vulVerplicht();
        t.knop(Knop::Post);
        QCOMPARE(o.dialogen.messageTexts(), QStringList(QStringLiteral("Record reeds aanwezig; ")));
        QCOMPARE(t.tabel().state(), db::Dataset::State::Insert);
        QCOMPARE(t.sleutel->text(), QStringLiteral("12"));
        QCOMPARE(t.naam->text(), QStringLiteral("Dubbel"));
        QCOMPARE(t.tabel().fieldByName(t.naamVeld).asString(), QStringLiteral("Dubbel"));
        // Another key is taken.
        t.sleutel->setFocus();
        // Ctrl+A selects all of "12" so that the typed "13" replaces it instead of being added to
        // it.
        QTest::keyClick(t.sleutel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(t.sleutel, QStringLiteral("13"));
        t.knop(Knop::Post);
        QCOMPARE(t.tabel().state(), db::Dataset::State::Browse);
        QCOMPARE(t.huidig(), 13);
        // Five records: the four starting keys plus the new 13.
        QCOMPARE(t.tabel().recordCount(), 5);
    }

    void verwijderen_data() { tabbladen(); }
    void verwijderen()
    {
        VastOpstelling o;
        Tab t = kies(o);
        t.zoek(QStringLiteral("30"));
        // Queues a "no" to the confirmation question. Delete then asks once, and 30 stays, with
        // the count still 4.
        o.beantwoord(false);
        t.knop(Knop::Delete);
        QCOMPARE(o.vragen, QStringList(QStringLiteral("Wilt u dit record verwijderen ?")));
        QCOMPARE(t.tabel().recordCount(), 4);
        QCOMPARE(t.huidig(), 30);
        o.beantwoord(true);
        t.knop(Knop::Delete);
        // The second Delete asks again, which makes two questions; answered "yes", it removes 30.
        QCOMPARE(o.vragen.size(), 2);
        QCOMPARE(t.tabel().recordCount(), 3);
        QVERIFY(!t.tabel().locate(t.sleutelVeld, 30));
        // Both queued answers have been used up, so each Delete asked exactly once.
        QVERIFY(o.dialogen.allAnswersUsed());
    }

    // The key of an existing record cannot be typed over; its other fields can.
    void sleutelBestaandRecord_data() { tabbladen(); }
    void sleutelBestaandRecord()
    {
        VastOpstelling o;
        Tab t = kies(o);
        t.zoek(QStringLiteral("12"));
        QVERIFY(t.sleutel->isReadOnly());
        // Typing into the read-only key changes neither the text nor the state. Typing into the
        // name starts an edit through autoEdit and adds to the stored "Noord".
        typ(t.sleutel, QStringLiteral("9"));
        QCOMPARE(t.sleutel->text(), QStringLiteral("12"));
        QCOMPARE(t.tabel().state(), db::Dataset::State::Browse);
        typ(t.naam, QStringLiteral("x"));
        QCOMPARE(t.tabel().state(), db::Dataset::State::Edit);
        t.knop(Knop::Post);
        QCOMPARE(t.huidig(), 12);
        QCOMPARE(t.tabel().fieldByName(t.naamVeld).asString(), QStringLiteral("Noordx"));
    }

    // The tab host refuses to leave while the record is being changed.
    void verlatenMetWijziging_data() { tabbladen(); }
    void verlatenMetWijziging()
    {
        VastOpstelling o;
        Tab t = kies(o);
        QFETCH(VastTab, sub);
        // One typed letter starts an edit. Both switches, first to Debiteuren and then to main tab
        // 0, are refused with the same message, so it appears twice, and the host stays on this
        // tab.
        typ(t.naam, QStringLiteral("z"));
        klikTab(o.scherm.PCSub[4], Debiteuren);
        klikTab(o.scherm.PCHoofd, 0);
        QCOMPARE(o.dialogen.messageTexts(), QStringList(2, QStringLiteral("Wijziging is nog niet opgeslagen")));
        QCOMPARE(o.scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(t.form));
        QCOMPARE(o.scherm.PCSub[4]->currentIndex(), int(sub));
        // Once Cancel ends the edit, the same switch goes through.
        t.knop(Knop::Cancel);
        klikTab(o.scherm.PCSub[4], Debiteuren);
        QCOMPARE(o.scherm.PCSub[4]->currentIndex(), int(Debiteuren));
    }

    // Checks the range of the rounding spin edit. Five Down presses end at the minimum of -2, and
    // that value reaches the field.
    void spinBereik()
    {
        VastOpstelling o;
        auto *val = o.kies<TTbsVastValutakodes>(Valutakodes);
        QCOMPARE(val->DBSpinEditAfrondingspositie->minimum(), -2);
        QCOMPARE(val->DBSpinEditAfrondingspositie->maximum(), 99);
        val->DBSpinEditAfrondingspositie->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(val->DBSpinEditAfrondingspositie, Qt::Key_Down);
        QCOMPARE(val->tabel()->fieldByName(QStringLiteral("Afrondingspositie")).asInteger(), -2);
        // Cancel drops the changed rounding position before Insert starts a new record.
        val->DBNavigatorVast->click(Knop::Cancel);
        // A new currency code starts with rounding position 2.
        val->DBNavigatorVast->click(Knop::Insert);
        QCOMPARE(val->DBSpinEditAfrondingspositie->value(), 2);
        val->DBNavigatorVast->click(Knop::Cancel);

        // A second kies() on the same host switches to the groups tab; its turnover-type spin edit
        // allows 0 to 4.
        auto *grp = o.kies<TTbsVastGroepen>(Groepen);
        QCOMPARE(grp->DBSpinEditOmzetsoort->minimum(), 0);
        QCOMPARE(grp->DBSpinEditOmzetsoort->maximum(), 4);
    }

    void prijslijstValuta()
    {
        VastOpstelling o;
        auto *prl = o.kies<TTbsVastPrijslijsten>(Prijslijsten);
        // The lookup shows the key, two spaces, then the name. One Down moves to the next of its 4
        // items, and Post stores currency code 7.
        QCOMPARE(prl->JvDBLookupComboValutakode->currentText(), QStringLiteral("4  ZUI"));
        QCOMPARE(prl->JvDBLookupComboValutakode->count(), 4);
        prl->JvDBLookupComboValutakode->setFocus();
        QTest::keyClick(prl->JvDBLookupComboValutakode, Qt::Key_Down);
        prl->DBNavigatorVast->click(Knop::Post);
        QCOMPARE(prl->tabel()->fieldByName(QStringLiteral("Valutakode")).asInteger(), 7);
    }

    // F3 on a ledger combo: a choice goes into the field, Cancel keeps it.
    void grootboekKeuze()
    {
        VastOpstelling o;
        auto *omz = o.kies<TTbsVastOmzetgroepen>(Artikelgroepen);
        // Index 2 is the third ledger combo; its object name and the field GrootboekOmzet3 both
        // end in 3.
        ui::DBLookupComboBox *combo = omz->JvDBLookupComboGrootboekOmzet[2];
        QCOMPARE(combo->objectName(), QStringLiteral("JvDBLookupComboGrootboekOmzet3"));
        QCOMPARE(combo->currentText(), QStringLiteral("8000  Omzet hoog"));
        QCOMPARE(combo->itemText(0), QStringLiteral("<Leeg>"));
        QCOMPARE(combo->toolTip(), QStringLiteral("Druk op F3 om een lijst op te roepen"));
        QCOMPARE(combo->view()->minimumWidth(), 300);
        // The queued answer types 8020 into the selection dialog's search edit and accepts. F3
        // must then open exactly that dialog and put the chosen account into both the field and
        // the combo.
        o.dialogen.answerNext([](QDialog &d) {
            auto &selectie = static_cast<TFrmSelectie &>(d);
            selectie.EditZoeken->setText(QStringLiteral("8020"));
            return int(QDialog::Accepted);
        });
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_F3);
        QCOMPARE(o.dialogen.dialogsShown(), QStringList(QStringLiteral("FrmSelectieGrbNummer")));
        db::Field &veld = omz->tabel()->fieldByName(QStringLiteral("GrootboekOmzet3"));
        QCOMPARE(veld.asInteger(), 8020);
        QCOMPARE(combo->currentText(), QStringLiteral("8020  Omzet nul"));
        // A rejected selection leaves the field as it was, at 8020.
        o.dialogen.answerNext(QDialog::Rejected);
        QTest::keyClick(combo, Qt::Key_F3);
        QCOMPARE(veld.asInteger(), 8020);
        omz->DBNavigatorVast->click(Knop::Post);
        QCOMPARE(o.dialogen.messageTexts(), QStringList());
        // The empty item stands for account 0.
        QTest::keyClick(combo, Qt::Key_Home);
        QCOMPARE(combo->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(veld.asInteger(), 0);
    }
};

QTEST_MAIN(TestVasteTabbladen)
#include "test_vastetabbladen.moc"
