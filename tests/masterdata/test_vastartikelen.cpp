// The articles tab on a real administration, reached through the tab host:
// its combos with the percentages of the shared control record, the search
// by "$" name and by number, a new article, refusals of the table rules,
// the key of an existing article, the size-calculation box that follows the
// invoicing control record, and a new article made from the article
// selection dialog's "&Nieuw" and chosen at once.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "VastFixture.h"
#include "common/FrmInvGrbDebCre.h"
#include "common/FrmSelectie.h"
#include "data/StandFac.h"
#include "masterdata/TbsVastArtikelen.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBNavigator.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

namespace {

// Opens the setup with the article rows and chooses the articles tab; with maatberekening the
// invoicing control record's Maatberekening is set to true first, so the tab is chosen with it
// already in place.
struct Art {
    explicit Art(bool maatberekening = false)
        : o(artikelRijen())
    {
        if (maatberekening) {
            db::Table &ctr = *StandFac()->TableFCtr;
            ctr.edit();
            ctr.fieldByName(QStringLiteral("Maatberekening")).setAsBoolean(true);
            ctr.post();
        }
        tab = o.kies<TTbsVastArtikelen>(Artikelen);
    }
    // Must stay first: members are initialized in declaration order, so o exists before tabel's
    // initializer calls StandFac() and before the constructor body uses it.
    VastOpstelling o;
    TTbsVastArtikelen *tab = nullptr;
    // The articles table behind the tab; nummer(), the state checks and the record counts read it
    // directly rather than the widgets.
    db::Table &tabel = *StandFac()->TableFArt;

    QString nummer() const { return tabel.fieldByName(QStringLiteral("Artikelnummer")).asString(); }
    // Types the text into the tab's search field and presses Return, which is what starts the
    // search in these tests.
    void zoek(const QString &tekst) const
    {
        tab->EditZoeken->setText(tekst);
        QTest::keyClick(tab->EditZoeken, Qt::Key_Return);
    }
    void knop(Knop k) const { tab->DBNavigatorVast->click(k); }
};

// Types a new article's number and name, and picks turnover group `groep`
// (the item's index) and VAT code `btw`.
void vulNieuwArtikel(TTbsVastArtikelen *tab, const QString &nummer, const QString &naam, int groep, int btw)
{
    // groep is an item index, not the group number: index 1 saves Omzetgroep 7 in toevoegen and
    // index 2 saves 12 in nieuwUitSelectie.
    typ(tab->DBEditArtikelnummer, nummer);
    typ(controle(tab, QStringLiteral("DBEditNaam")), naam);
    kiesItem(tab->JvDBLookupComboOmzetgroep, groep);
    kiesItem(tab->JvDBComboBoxBTWKode, btw);
}

} // namespace

class TestVastArtikelen : public QObject {
    Q_OBJECT

private slots:
    // The tab as opened: it becomes the main window's current table with auto-edit on, shows the
    // first article A100, and its number field is read-only and limited to 14 characters while
    // browsing.
    void opbouw()
    {
        Art a;
        QVERIFY(a.tab);
        QCOMPARE(a.o.scherm.HuidigeTabel.data(), static_cast<db::Dataset *>(&a.tabel));
        QVERIFY(StandFac()->DataSourceFArt->autoEdit());
        QCOMPARE(a.nummer(), QStringLiteral("A100"));
        QCOMPARE(a.tab->EditZoeken->toolTip(), QStringLiteral("Geef hier een zoektekst in ($ voor naam)"));
        QCOMPARE(a.tab->SpdPrint->toolTip(), QStringLiteral("Printen van artikelen"));
        QCOMPARE(a.tab->DBEditArtikelnummer->maxLength(), 14);
        QVERIFY(a.tab->DBEditArtikelnummer->isReadOnly());
        for (const char *naam : {"GroupBoxNummer", "GroupBoxAansturingen", "GroupBoxVerkoopprijzen",
                                 "GroupBoxStaffelprijzen", "GroupBoxLokatie", "DBEditFactuurOmschrijving4",
                                 "TamNumDBEditPrijs5", "TamNumDBEditStaffelHoeveelheid5", "TamNumDBEditStaffelPrijs5",
                                 "DBCheckBoxKorting", "DBCheckBoxFactuurkorting", "DBCheckBoxStatistiek",
                                 "DBCheckBoxRoutelijst", "TamNumDBEditGewichtNetto", "DBEditCBSKode", "DBEditEenheid"})
            QVERIFY2(a.tab->findChild<QWidget *>(QString::fromLatin1(naam)), naam);

        // The VAT codes with the control record's percentages (21 and 9).
        QComboBox *btw = a.tab->JvDBComboBoxBTWKode;
        // Six items, of which the first four are checked: item 0 for no VAT and items 1 to 3 with
        // their percentages, padded so the percentages line up.
        QCOMPARE(btw->count(), 6);
        QCOMPARE(btw->itemText(0), QStringLiteral("Niet aangestuurd"));
        QCOMPARE(btw->itemText(1), QStringLiteral("1:  21,00%"));
        QCOMPARE(btw->itemText(2), QStringLiteral("2:   9,00%"));
        QCOMPARE(btw->itemText(3), QStringLiteral("3:   0,00%"));
        QCOMPARE(btw->currentText(), QStringLiteral("2:   9,00%"));
        QCOMPARE(a.tab->DBComboBoxVariabel->currentText(), QStringLiteral("T = Tekst mag gewijzigd worden"));
        QCOMPARE(a.tab->JvDBLookupComboOmzetgroep->currentText(), QStringLiteral("4  Zuid"));
        QCOMPARE(a.tab->JvDBLookupComboLeverancierVast->currentText(), QStringLiteral("<Leeg>"));
        QCOMPARE(controle(a.tab, QStringLiteral("TamNumDBEditPrijs0"))->text(), QStringLiteral("12,50"));
    }

    // The size-calculation box shows only when the invoicing control record
    // uses it; the article keeps its value either way.
    void maatberekening_data()
    {
        QTest::addColumn<bool>("aan");
        QTest::newRow("uit") << false;
        QTest::newRow("aan") << true;
    }
    // isVisibleTo(tab) asks about visibility relative to the tab, so the check holds whether or
    // not the window is shown; the box is checked in both rows because the article's stored value
    // does not depend on the control record.
    void maatberekening()
    {
        QFETCH(bool, aan);
        Art a(aan);
        QCOMPARE(a.tab->DBCheckBoxMaatberekening->isVisibleTo(a.tab), aan);
        QCOMPARE(controle<QLabel>(a.tab, QStringLiteral("LabelMaatberekening"))->isVisibleTo(a.tab), aan);
        QVERIFY(a.tab->DBCheckBoxMaatberekening->isChecked());
        QVERIFY(a.tabel.fieldByName(QStringLiteral("Maatberekening")).asBoolean());
    }

    // A name is searched after a $ without regard to case; a number must be typed whole, though
    // lower case is accepted, so a2 and 100 find nothing. Rows that find nothing expect KAAS
    // because the search starts there.
    void zoeken_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("naar");
        QTest::newRow("$ naam") << "$kaas" << "A100";
        QTest::newRow("$ naam hoofdletters") << "$KAASS" << "A200";
        QTest::newRow("$ naam geen") << "$peer" << "KAAS";
        QTest::newRow("nummer") << "kaas" << "KAAS";
        QTest::newRow("nummer heel") << "a2" << "KAAS";
        QTest::newRow("nummer a200") << "a200" << "A200";
        QTest::newRow("cijfers zijn tekst") << "100" << "KAAS";
    }
    void zoeken()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, naar);
        Art a;
        // Starting on the last record makes a search that finds nothing show as staying on KAAS;
        // the empty message list shows no message is given for it either.
        a.tab->DBNavigatorVast->click(Knop::Last);
        QCOMPARE(a.nummer(), QStringLiteral("KAAS"));
        a.zoek(tekst);
        QCOMPARE(a.nummer(), naar);
        QCOMPARE(a.o.dialogen.messageTexts(), QStringList());
    }

    // Insert unlocks the number field; after Post it is read-only again and the table holds four
    // articles instead of three. Variabel is never typed here, so its P comes from the new
    // record's defaults.
    void toevoegen()
    {
        Art a;
        a.knop(Knop::Insert);
        QVERIFY(!a.tab->DBEditArtikelnummer->isReadOnly());
        vulNieuwArtikel(a.tab, QStringLiteral("B300"), QStringLiteral("Boter"), 1, 1);
        typ(controle(a.tab, QStringLiteral("TamNumDBEditPrijs0")), QStringLiteral("3,25"));
        a.knop(Knop::Post);
        QCOMPARE(a.o.dialogen.messageTexts(), QStringList());
        QCOMPARE(a.nummer(), QStringLiteral("B300"));
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("Omzetgroep")).asInteger(), 7);
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("BTWKode")).asInteger(), 1);
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("Prijs0")).asFloat(), 3.25);
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("Variabel")).asString(), QStringLiteral("P"));
        QCOMPARE(a.tab->JvDBComboBoxBTWKode->currentText(), QStringLiteral("1:  21,00%"));
        QVERIFY(a.tab->DBEditArtikelnummer->isReadOnly());
        QCOMPARE(a.tabel.recordCount(), 4);
    }

    // A duplicate number without a turnover group: both table rules fail and come back as one
    // message, each part ending in "; ". The record stays in insert with the typed number, so
    // Cancel is needed; it drops the new record and returns to Kaas jong with three articles.
    void weigering()
    {
        Art a;
        a.knop(Knop::Insert);
        typ(a.tab->DBEditArtikelnummer, QStringLiteral("A200"));
        typ(controle(a.tab, QStringLiteral("DBEditNaam")), QStringLiteral("Dubbel"));
        a.knop(Knop::Post);
        QCOMPARE(a.o.dialogen.messageTexts(),
                 QStringList(QStringLiteral("Record reeds aanwezig; Omzetgroep niet aanwezig; ")));
        QCOMPARE(a.tabel.state(), db::Dataset::State::Insert);
        QCOMPARE(a.tab->DBEditArtikelnummer->text(), QStringLiteral("A200"));
        a.knop(Knop::Cancel);
        QCOMPARE(a.tabel.recordCount(), 3);
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("Naam")).asString(), QStringLiteral("Kaas jong"));
    }

    // The number of an existing article stays; other fields change and the
    // tab is not left while the change is not saved.
    // An article edited on two workstations: the same field (a text, a
    // price) refused with the message, the file keeping the other's value
    // and the tab showing it; different fields both kept.
    void tweeWerkplekken_data()
    {
        QTest::addColumn<QString>("control");   // typed here
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("anderSql");  // %1: the article
        QTest::addColumn<bool>("geweigerd");
        QTest::addColumn<QString>("lokatie");   // Lokatie|Prijs0 in the file afterwards
        QTest::newRow("lokatie op beide") << "DBEditLokatie" << "Hier" << "UPDATE FactuurArtikelen SET Lokatie = 'Elders'"
                                          << true << "Elders|1.5";
        QTest::newRow("prijs op beide") << "TamNumDBEditPrijs0" << "12,50"
                                        << "UPDATE FactuurArtikelen SET Prijs0 = 2.25" << true << "L1|2.25";
        QTest::newRow("prijs hier, lokatie elders") << "TamNumDBEditPrijs0" << "12,50"
                                                    << "UPDATE FactuurArtikelen SET Lokatie = 'Elders'" << false
                                                    << "Elders|12.5";
    }
    // A second connection on the same file plays the other workstation: it writes L1 and 1.5 as
    // known values, the tab refreshes, this side types into one control, the other writes its
    // change, and only then is Post clicked.
    void tweeWerkplekken()
    {
        QFETCH(QString, control);
        QFETCH(QString, tekst);
        QFETCH(QString, anderSql);
        QFETCH(bool, geweigerd);
        QFETCH(QString, lokatie);
        Art a;
        const QString artikel = a.nummer();
        db::Database ander;
        ander.open(a.o.pad);
        const QVariantHash n{{QStringLiteral("a"), artikel}};
        ander.execute(QStringLiteral("UPDATE FactuurArtikelen SET Lokatie = 'L1', Prijs0 = 1.5 WHERE Artikelnummer = :a"), n);
        // Brings the values just written by the other connection into the tab's record, so the
        // edit below starts from L1 and 1.5.
        a.tabel.refresh();
        typOver(controle(a.tab, control), tekst);
        // Typing alone puts the table in Edit, through the data source's auto-edit that opbouw
        // checks.
        QCOMPARE(a.tabel.state(), db::Dataset::State::Edit);
        ander.execute(anderSql + QStringLiteral(" WHERE Artikelnummer = :a"), n);
        a.knop(Knop::Post);
        QCOMPARE(a.o.dialogen.messageTexts(),
                 geweigerd ? QStringList(QStringLiteral("Het record is intussen door een andere werkplek gewijzigd of "
                                                        "verwijderd; het scherm is bijgewerkt"))
                           : QStringList());
        QCOMPARE(a.tabel.state(), db::Dataset::State::Browse);
        // Lokatie and Prijs0 joined with |, so the expected values read as text like Elders|12.5
        // for Lokatie Elders and price 12.5.
        QCOMPARE(ander.scalar(QStringLiteral("SELECT Lokatie || '|' || Prijs0 FROM FactuurArtikelen "
                                             "WHERE Artikelnummer = :a"), n)
                     .toString(),
                 lokatie);
        QCOMPARE(a.nummer(), artikel);
        // Whichever side won, the tab's Lokatie edit shows the file's value, the part of lokatie
        // before the |.
        QCOMPARE(controle(a.tab, QStringLiteral("DBEditLokatie"))->text(), lokatie.section(u'|', 0, 0));
    }

    // Typing into the number of an existing article changes nothing and starts no edit; typing in
    // Eenheid does. Leaving for the Routes tab with that change unsaved is refused with a message;
    // after Post the switch succeeds and the article data source no longer auto-edits.
    void sleutelEnVerlaten()
    {
        Art a;
        typ(a.tab->DBEditArtikelnummer, QStringLiteral("X"));
        QCOMPARE(a.tab->DBEditArtikelnummer->text(), QStringLiteral("A100"));
        QCOMPARE(a.tabel.state(), db::Dataset::State::Browse);
        typ(controle(a.tab, QStringLiteral("DBEditEenheid")), QStringLiteral("kg"));
        QCOMPARE(a.tabel.state(), db::Dataset::State::Edit);
        klikTab(a.o.scherm.PCSub[4], Routes);
        QCOMPARE(a.o.dialogen.messageTexts(), QStringList(QStringLiteral("Wijziging is nog niet opgeslagen")));
        a.knop(Knop::Post);
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("Eenheid")).asString(), QStringLiteral("kg"));
        klikTab(a.o.scherm.PCSub[4], Routes);
        QCOMPARE(a.o.scherm.PCSub[4]->currentIndex(), int(Routes));
        QVERIFY(!StandFac()->DataSourceFArt->autoEdit());
    }

    // "&Nieuw" in the article selection: "Invoeren artikel" on a new record,
    // the search and print off; the saved article is in the dialog's list at
    // once and can be chosen. The main window's current table is the routes
    // table again afterwards.
    void nieuwUitSelectie()
    {
        // The routes table is made current first, so the end of the test can show that Nieuw puts
        // the current table back afterwards.
        Art a;
        klikTab(a.o.scherm.PCSub[4], Routes);
        db::Dataset *routes = a.o.scherm.HuidigeTabel.data();
        QVERIFY(routes);
        TFrmSelectieArtNummer selectie(&a.o.scherm);
        QString titel;
        bool voorbereid = false;
        // Answers the Invoeren artikel dialog that Nieuw opens: it records whether the articles
        // tab inside came up ready for a new article, then fills and posts C400 and accepts.
        a.o.dialogen.answerNext([&](QDialog &host) {
            titel = host.windowTitle();
            auto *tab = static_cast<TFrmInvGrbDebCre &>(host).sheet()->findChild<TTbsVastArtikelen *>();
            // Without the tab the callback rejects, leaving voorbereid false so the test fails on
            // its check rather than dereferencing a null pointer.
            if (!tab)
                return int(QDialog::Rejected);
            voorbereid = StandFac()->TableFArt->state() == db::Dataset::State::Insert && !tab->EditZoeken->isEnabled()
                         && !tab->SpdPrint->isEnabled() && !tab->DBEditArtikelnummer->isReadOnly()
                         && a.o.scherm.HuidigeTabel.data() == StandFac()->TableFArt;
            vulNieuwArtikel(tab, QStringLiteral("C400"), QStringLiteral("Chocolade"), 2, 2);
            tab->DBNavigatorVast->click(Knop::Post);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(selectie.ButtonNieuw, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Invoeren artikel"));
        QVERIFY(voorbereid);
        QCOMPARE(a.o.dialogen.messageTexts(), QStringList());
        QCOMPARE(a.o.scherm.HuidigeTabel.data(), routes);

        // Typing c4 and pressing Selecteren accepts the dialog with C400 as the chosen key, so the
        // new article is already in its list.
        typ(selectie.EditZoeken, QStringLiteral("c4"));
        QTest::mouseClick(selectie.ButtonSelecteren, Qt::LeftButton);
        QCOMPARE(selectie.result(), int(QDialog::Accepted));
        QCOMPARE(selectie.gekozenSleutel().toString(), QStringLiteral("C400"));
        // Group index 2 and VAT index 2 were saved as Omzetgroep 12 and BTWKode 2.
        a.tabel.locate(QStringLiteral("Artikelnummer"), QStringLiteral("C400"));
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("Omzetgroep")).asInteger(), 12);
        QCOMPARE(a.tabel.fieldByName(QStringLiteral("BTWKode")).asInteger(), 2);
    }

    // Closing "Invoeren artikel" without saving leaves no new article and no
    // table in insert state behind.
    void nieuwNietOpgeslagen()
    {
        // Types D500 into the host's article tab and rejects without Post; afterwards the table is
        // back in Browse, D500 is not found and the three articles remain.
        Art a;
        klikTab(a.o.scherm.PCSub[4], Routes);
        TFrmSelectieArtNummer selectie(&a.o.scherm);
        a.o.dialogen.answerNext([&](QDialog &host) {
            if (auto *tab = static_cast<TFrmInvGrbDebCre &>(host).sheet()->findChild<TTbsVastArtikelen *>())
                typ(tab->DBEditArtikelnummer, QStringLiteral("D500"));
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(selectie.ButtonNieuw, Qt::LeftButton);
        QCOMPARE(a.tabel.state(), db::Dataset::State::Browse);
        QVERIFY(!a.tabel.locate(QStringLiteral("Artikelnummer"), QStringLiteral("D500")));
        QCOMPARE(a.tabel.recordCount(), 3);
    }
};

QTEST_MAIN(TestVastArtikelen)
#include "test_vastartikelen.moc"
