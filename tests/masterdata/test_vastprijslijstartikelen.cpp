// The price-list articles tab on a real administration, reached through the
// tab host: opening and closing a price list, the article's defaults copied
// into each group of a new row that is still empty, the duplicate and
// existence checks on a new row only, the article chosen with the search
// buttons only on a new row, the search, and leaving the tab with a row not
// saved.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "VastFixture.h"
#include "common/FrmSelectie.h"
#include "data/StandFac.h"
#include "masterdata/TbsVastAfwPrijslijstartikelen.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"

using namespace orv;
using namespace orv::test;
using Knop = ui::DBNavigator::Button;

namespace {

// Price list 7 holds A200 at 7,00 and KAAS; price list 4 holds A100.
std::vector<Rij> rijen()
{
    std::vector<Rij> r = artikelRijen();
    r.push_back({QStringLiteral("FactuurPrijslijstArtikelen"),
                 {{"Prijslijst", 7}, {"Artikelnummer", "A200"}, {"Prijs", 7.0}, {"ArtikelnummerDebiteur", "X-200"}}});
    r.push_back({QStringLiteral("FactuurPrijslijstArtikelen"), {{"Prijslijst", 7}, {"Artikelnummer", "KAAS"}, {"Prijs", 0.45}}});
    r.push_back({QStringLiteral("FactuurPrijslijstArtikelen"), {{"Prijslijst", 4}, {"Artikelnummer", "A100"}, {"Prijs", 12.0}}});
    return r;
}

struct Prl {
    VastOpstelling o{rijen()};
    TTbsVastAfwPrijslijstartikelen *tab = o.kies<TTbsVastAfwPrijslijstartikelen>(PrijslijstArtikelen);
    db::Query &rij = *tab->QueryPrlArt;

    // Chooses price list 7 (the second) and opens it.
    void open() const
    {
        kiesItem(tab->JvDBLookupComboPrijslijst, 1);
        QTest::mouseClick(tab->SpdOpen, Qt::LeftButton);
    }
    QString veld(const QString &naam) const { return rij.fieldByName(naam).asString(); }
    QString tekst(const QString &controleNaam) const { return controle(tab, controleNaam)->text(); }
    void knop(Knop k) const { tab->DBNavigatorVast->click(k); }
    void artikel(const QString &nummer) const
    {
        typ(tab->RzDBButtonEditArtikelnummer, nummer);
        tab->EditZoeken->setFocus();   // leaves the article number
    }
};

} // namespace

class TestVastPrijslijstartikelen : public QObject {
    Q_OBJECT

private slots:
    void openEnSluiten()
    {
        Prl p;
        QVERIFY(p.tab);
        QVERIFY(p.o.scherm.HuidigeTabel.isNull());
        QCOMPARE(p.tab->SpdOpen->toolTip(), QStringLiteral("Gegevens inlezen"));
        QCOMPARE(p.tab->SpdSluit->toolTip(), QStringLiteral("Gegevens afsluiten"));
        QVERIFY(p.tab->SpdOpen->isEnabled());
        QVERIFY(!p.tab->SpdSluit->isEnabled());
        QCOMPARE(p.tab->JvDBLookupComboPrijslijst->count(), 4);
        QCOMPARE(p.tab->JvDBLookupComboPrijslijst->itemText(1), QStringLiteral("7  Abbekerk"));

        // Nothing chosen: nothing happens.
        QTest::mouseClick(p.tab->SpdOpen, Qt::LeftButton);
        QCOMPARE(p.tab->huidigePrijslijst(), 0);
        QVERIFY(!p.tab->PanelMidden->isVisibleTo(p.tab));
        QVERIFY(!p.rij.isActive());

        p.open();
        QCOMPARE(p.o.dialogen.messageTexts(), QStringList());
        QCOMPARE(p.tab->huidigePrijslijst(), 7);
        QVERIFY(p.tab->PanelMidden->isVisibleTo(p.tab));
        QVERIFY(p.tab->PanelOnder->isVisibleTo(p.tab));
        QVERIFY(!p.tab->JvDBLookupComboPrijslijst->isEnabled());
        QVERIFY(!p.tab->SpdOpen->isEnabled());
        QVERIFY(p.tab->SpdSluit->isEnabled());
        QCOMPARE(p.tab->LabelValuta->text(), QStringLiteral("ZUI"));
        QCOMPARE(p.rij.recordCount(), 2);
        QCOMPARE(p.veld(QStringLiteral("Artikelnummer")), QStringLiteral("A200"));
        QCOMPARE(p.tab->DBEditNaam->text(), QStringLiteral("kaasschaaf"));
        QVERIFY(p.tab->DBEditNaam->isReadOnly());
        QCOMPARE(p.tekst(QStringLiteral("TamNumDBEditPrijs")), QStringLiteral("7,00"));
        QVERIFY(p.tab->RzDBButtonEditArtikelnummer->isReadOnly());

        p.tab->EditZoeken->setText(QStringLiteral("ka"));
        QTest::keyClick(p.tab->EditZoeken, Qt::Key_Return);
        QCOMPARE(p.veld(QStringLiteral("Artikelnummer")), QStringLiteral("KAAS"));

        QTest::mouseClick(p.tab->SpdSluit, Qt::LeftButton);
        QVERIFY(!p.rij.isActive());
        QVERIFY(!p.tab->PanelMidden->isVisibleTo(p.tab));
        QCOMPARE(p.tab->EditZoeken->text(), QString());
        QVERIFY(!p.tab->SpdBZoeken->isEnabled());
        QCOMPARE(p.tab->LabelValuta->text(), QString());
        QVERIFY(p.tab->JvDBLookupComboPrijslijst->isEnabled());
        QVERIFY(p.tab->SpdOpen->isEnabled());
        QVERIFY(!p.tab->SpdSluit->isEnabled());
        QCOMPARE(p.o.dialogen.messageTexts(), QStringList());
    }

    // Leaving the article number of a new row copies the article's price,
    // invoice lines and quantity breaks into each group still empty.
    void standaardWaarden_data()
    {
        QTest::addColumn<QString>("getypt");   // control typed into before the article
        QTest::addColumn<QString>("waarde");
        QTest::addColumn<QString>("prijs");
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<QString>("staffel1");
        QTest::addColumn<QString>("staffelPrijs2");
        const QStringList artikelRegels{"Jonge kaas", "per kilo", "", ""};
        QTest::newRow("alles van het artikel") << "" << "" << "12,5" << artikelRegels << "10" << "11,5";
        QTest::newRow("prijs getypt") << "TamNumDBEditPrijs" << "11,00" << "11" << artikelRegels << "10" << "11,5";
        QTest::newRow("regel getypt") << "DBEditFactuurOmschrijving1" << "Eigen tekst" << "12,5"
                                      << QStringList{"Eigen tekst", "", "", ""} << "10" << "11,5";
        QTest::newRow("staffel getypt") << "TamNumDBEditStaffelHoeveelheid1" << "3" << "12,5" << artikelRegels << "3"
                                        << "";   // nothing copied, nothing typed
    }
    void standaardWaarden()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, waarde);
        QFETCH(QString, prijs);
        QFETCH(QStringList, regels);
        QFETCH(QString, staffel1);
        QFETCH(QString, staffelPrijs2);
        Prl p;
        p.open();
        p.knop(Knop::Insert);
        QVERIFY(!p.tab->RzDBButtonEditArtikelnummer->isReadOnly());
        if (!getypt.isEmpty())
            typ(controle(p.tab, getypt), waarde);
        p.artikel(QStringLiteral("a100"));
        QCOMPARE(p.tab->DBEditNaam->text(), QStringLiteral("Kaas jong"));
        p.knop(Knop::Post);
        QCOMPARE(p.o.dialogen.messageTexts(), QStringList());
        QCOMPARE(p.rij.state(), db::Dataset::State::Browse);
        QCOMPARE(p.veld(QStringLiteral("Prijslijst")), QStringLiteral("7"));
        QCOMPARE(p.veld(QStringLiteral("Prijs")), prijs);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(p.veld(QStringLiteral("FactuurOmschrijving%1").arg(i)), regels.at(i - 1));
        QCOMPARE(p.veld(QStringLiteral("StaffelHoeveelheid1")), staffel1);
        QCOMPARE(p.veld(QStringLiteral("StaffelPrijs2")), staffelPrijs2);
        QCOMPARE(p.rij.recordCount(), 3);
    }

    // Only a new row is checked: an article already in the list, or one that
    // does not exist, is refused and the row stays as typed.
    void controleBijInvoegen_data()
    {
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("getoond");   // the article's own spelling
        QTest::newRow("dubbel") << "A200" << "Record reeds aanwezig; " << "A200";
        QTest::newRow("dubbel andere hoofdletters") << "kaas" << "Record reeds aanwezig; " << "KAAS";
        QTest::newRow("bestaat niet") << "ZZZ" << "Artikel niet aanwezig; " << "ZZZ";
    }
    void controleBijInvoegen()
    {
        QFETCH(QString, artikel);
        QFETCH(QString, melding);
        QFETCH(QString, getoond);
        Prl p;
        p.open();
        p.knop(Knop::Insert);
        p.artikel(artikel);
        typ(controle(p.tab, QStringLiteral("TamNumDBEditPrijs")), QStringLiteral("1"));
        p.knop(Knop::Post);
        QCOMPARE(p.o.dialogen.messageTexts(), QStringList(melding));
        QCOMPARE(p.rij.state(), db::Dataset::State::Insert);
        QCOMPARE(p.tab->RzDBButtonEditArtikelnummer->text(), getoond);
        p.knop(Knop::Cancel);
        QCOMPARE(p.rij.recordCount(), 2);

        // A change to an existing row is posted without the checks.
        QVERIFY(p.rij.locate(QStringLiteral("Artikelnummer"), QStringLiteral("A200")));
        typ(controle(p.tab, QStringLiteral("DBEditArtikelnummerDebiteur")), QStringLiteral("Y"));
        p.knop(Knop::Post);
        QCOMPARE(p.o.dialogen.messageTexts(), QStringList(melding));
        QCOMPARE(p.veld(QStringLiteral("ArtikelnummerDebiteur")), QStringLiteral("X-200Y"));
        QCOMPARE(p.rij.state(), db::Dataset::State::Browse);
    }

    // The search buttons of the article number work on a new row only; the
    // number of an existing row cannot be typed over.
    void artikelKiezen()
    {
        Prl p;
        p.open();
        p.tab->RzDBButtonEditArtikelnummer->clickButton(0);
        QCOMPARE(p.o.dialogen.dialogsShown(), QStringList());
        typ(p.tab->RzDBButtonEditArtikelnummer, QStringLiteral("B"));
        QCOMPARE(p.veld(QStringLiteral("Artikelnummer")), QStringLiteral("A200"));
        QCOMPARE(p.rij.state(), db::Dataset::State::Browse);

        p.knop(Knop::Insert);
        p.o.dialogen.answerNext([](QDialog &d) {
            auto &selectie = static_cast<TFrmSelectie &>(d);
            selectie.query()->locate(QStringLiteral("Artikelnummer"), QStringLiteral("A100"));
            return int(QDialog::Accepted);
        });
        p.tab->RzDBButtonEditArtikelnummer->clickButton(1);
        QCOMPARE(p.o.dialogen.dialogsShown(), QStringList(QStringLiteral("FrmSelectieArtNaam")));
        QCOMPARE(p.tab->RzDBButtonEditArtikelnummer->text(), QStringLiteral("A100"));
        p.tab->EditZoeken->setFocus();
        QCOMPARE(p.tekst(QStringLiteral("TamNumDBEditPrijs")), QStringLiteral("12,50"));
        p.knop(Knop::Post);
        QCOMPARE(p.rij.recordCount(), 3);
    }

    // Leaving the tab with a row not saved asks whether to save it.
    void verlatenMetWijziging_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QString>("prijs");
        QTest::newRow("opslaan") << true << "5";
        QTest::newRow("niet opslaan") << false << "7";
    }
    void verlatenMetWijziging()
    {
        QFETCH(bool, ja);
        QFETCH(QString, prijs);
        Prl p;
        p.open();
        QLineEdit *edit = controle(p.tab, QStringLiteral("TamNumDBEditPrijs"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("5"));
        QCOMPARE(p.rij.state(), db::Dataset::State::Edit);
        p.o.beantwoord(ja);
        klikTab(p.o.scherm.PCSub[4], Routes);
        QCOMPARE(p.o.vragen, QStringList(TTbsVastAfwPrijslijstartikelen::opslaanVraag()));
        QCOMPARE(p.o.scherm.PCSub[4]->currentIndex(), int(Routes));
        db::Database &db = *StandFac()->TableFArt->database();
        QCOMPARE(db.scalar(QStringLiteral("SELECT Prijs FROM FactuurPrijslijstArtikelen WHERE Prijslijst = 7 AND "
                                          "Artikelnummer = 'A200'"))
                     .toString(),
                 prijs);
    }

    // A new row that the check refuses keeps the tab, and what was typed.
    void verlatenGeweigerd()
    {
        Prl p;
        p.open();
        p.knop(Knop::Insert);
        p.artikel(QStringLiteral("A200"));
        p.o.beantwoord(true);
        klikTab(p.o.scherm.PCSub[4], Routes);
        QCOMPARE(p.o.dialogen.messageTexts(), QStringList(QStringLiteral("Record reeds aanwezig; ")));
        QCOMPARE(p.o.scherm.PCSub[4]->currentIndex(), int(PrijslijstArtikelen));
        QCOMPARE(p.rij.state(), db::Dataset::State::Insert);
        // Closing the price list asks the same.
        p.o.beantwoord(false);
        QTest::mouseClick(p.tab->SpdSluit, Qt::LeftButton);
        QCOMPARE(p.o.vragen.size(), 2);
        QVERIFY(!p.rij.isActive());
        QCOMPARE(p.o.scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(p.tab));
    }
};

QTEST_MAIN(TestVastPrijslijstartikelen)
#include "test_vastprijslijstartikelen.moc"
