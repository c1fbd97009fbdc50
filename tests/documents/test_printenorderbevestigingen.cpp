// Order confirmation printing on a real administration: the selection of
// each range, only-new and sort order; the line total; the status moved
// only after the preview reports printed or exported and only with
// "Printcode bijwerken"; a layout that cannot be loaded; the printed
// confirmations read back from their PDF; and the print from order entry,
// which never changes a status.

#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/DocumentTabbladen.h"
#include "app/Tabbladen.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenOrderbevestigingen.h"
#include "documents/Factuurprinten.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "platform/report/RenderedDocument.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PreviewHulp.h"

using namespace orv;
using orv::testhulp::bronLayouts;
using orv::testhulp::Actie;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;

namespace {


// The orders of the fixture:
//   601 debtor 1 (Jansen)      concept: 3 x 1.115 of A1, a text line, a line at price 0
//   602 debtor 3 (Zonder BTW)  status 1, its own delivery address
//   603 debtor 2 (Later)       concept, dollars
//   604 debtor 4 (Appel)       status 10
class Fixture {
public:
    // Builds the administration in a fixed order: rows first, then the SQL updates, and only then
    // the modules and print data, so that the modules read the finished rows. None of the tests
    // change the fixture's rows before the tab is made.
    Fixture()
    {
        // Debtor 4 backs order 604, and currency code 0 gets the short text EUR that
        // berekendeVelden expects for the euro order 602.
        AdministratieMaker::schrijfRijen(
            adm.db, {rij("Debiteuren", {{"Nummer", 4}, {"Naam", "Appel"}}),
                     rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}})});
        // The third line, B2 with 2 and 1, comes back in berekendeVelden as 0 delivered and 3
        // ordered, so the ordered figure adds the 1 to the 2.
        adm.order(601, 1, QDate(2026, 3, 1), {{"A1", 3, 0, 0, 1.115}, {"Tekst", 0, 0, 0, 0}, {"B2", 2, 0, 1, 0}});
        // Passes 1 as the status, so 602 is the only order already at 1 in Ongewijzigd. "Only new"
        // skips it.
        adm.order(602, 3, QDate(2026, 3, 2), {{"B2", 4, 0, 0, 2.5}}, 1);
        adm.order(603, 2, QDate(2026, 3, 3), {{"A1", 7, 0, 0, 10}}, 0, 1);
        // Status 10 stays out of "only new", and printing leaves it at 10 even when it is
        // selected, as the geprint list shows.
        adm.order(604, 4, QDate(2026, 3, 4), {{"A1", 1, 0, 0, 1}}, 10);
        const auto sql = [this](const char *tekst) { adm.db.execute(QString::fromUtf8(tekst)); };
        sql("UPDATE Debiteuren SET Adres='Kerkstraat 1', Postcode='5000 AA', Plaats='Eenstad', Tav='Inkoop' WHERE Nummer=1");
        sql("UPDATE FactuurOrders SET Adres='Loswal 3', Postcode='3000 BB', Plaats='Haven' WHERE [Order]=602");
        sql("UPDATE FactuurValutakode SET OmschrijvingVerkort='USD' WHERE Valutakode=1");
        sql("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV'");
        // Two confirmations become the spin box default checked in statusNaPrinten. The empty
        // layout name makes the tab fall back on Orderbevestiging.rtm in the program folder, the
        // path that layoutNietTeLaden expects in its message.
        sql("UPDATE FactuurControlebestand SET AantalOrderbevestigingen=2, Opdrachtbonlayout=''");
        modules = std::make_unique<testhulp::Modules>(adm.pad());
        data = std::make_unique<TDataPrintenFacturen>(modules->jet, modules->fac);
    }
    // Clears the scripted preview answer so that it cannot reach a later test.
    ~Fixture() { report::Report::setPreviewRunner({}); }

    // The program folder defaults to the source layouts; layoutNietTeLaden passes an empty
    // temporary folder instead.
    std::unique_ptr<TTbsPrintenOrderbevestigingen> tab(const QString &programmamap = bronLayouts())
    {
        return std::make_unique<TTbsPrintenOrderbevestigingen>(modules->jet, modules->fac, *data, programmamap);
    }

    // The preview answers with `actie`; an export writes `pdf`.
    void preview(Actie actie, const QString &pdf = {}) { testhulp::beantwoordPreviews(actie, pdf, previews, kopieen); }

    // Each row reads "order|KodeVerwerking" by order number, in the same form as Ongewijzigd.
    QStringList statussen()
    {
        return adm.rijen(QStringLiteral("SELECT [Order], KodeVerwerking FROM FactuurOrders ORDER BY [Order]"));
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
    std::unique_ptr<TDataPrintenFacturen> data;
    int previews = 0;
    int kopieen = 0;
};

// The statuses exactly as the fixture writes them; a test expects this whenever nothing may
// change.
const QStringList Ongewijzigd{"601|0", "602|1", "603|0", "604|10"};

// Collects the order numbers in the query's own order, so the sort order is part of what a test
// compares.
QStringList geselecteerd(db::Query &q)
{
    QStringList nummers;
    for (q.first(); !q.eof(); q.next())
        nummers << QString::number(q.fieldByName(QStringLiteral("Order")).asInteger());
    return nummers;
}

// One click runs the whole print: selection, preview, and any status update.
void klik(TTbsPrintenOrderbevestigingen &tab)
{
    QTest::mouseClick(tab.SpdButtonStart, Qt::LeftButton);
}

} // namespace

// Registers the metatypes so that QTest data columns can carry an Actie and a parameter set.
Q_DECLARE_METATYPE(Actie)
Q_DECLARE_METATYPE(OrderbevestigingParameters)

class TestPrintenOrderbevestigingen : public QObject {
    Q_OBJECT

private slots:
    // Each row starts from `alles` and changes one field through `met`, which copies `alles`
    // before calling the lambda. The rows therefore never affect each other.
    void selectie_data()
    {
        QTest::addColumn<OrderbevestigingParameters>("p");
        QTest::addColumn<QStringList>("orders");
        OrderbevestigingParameters alles;
        // The upper bounds are raised so that the debtor and order ranges cover every fixture
        // order.
        alles.DebTm = 999999;
        alles.OrdTm = 99999999;
        const auto met = [&](auto wijzig) {
            OrderbevestigingParameters p = alles;
            wijzig(p);
            return p;
        };
        // All four orders, including 602 at status 1 and 604 at status 10, so a default parameter
        // set does not limit itself to new orders.
        QTest::newRow("all") << alles << QStringList{"601", "602", "603", "604"};
        // Only 601 and 603 are at status 0.
        QTest::newRow("only new") << met([](auto &p) { p.AlleenNieuw = true; }) << QStringList{"601", "603"};
        QTest::newRow("debtors 2 to 3") << met([](auto &p) { p.DebVan = 2; p.DebTm = 3; }) << QStringList{"602", "603"};
        QTest::newRow("orders 602 to 603") << met([](auto &p) { p.OrdVan = 602; p.OrdTm = 603; })
                                           << QStringList{"602", "603"};
        // By debtor number: 601 (1), 603 (2), 602 (3), 604 (4).
        QTest::newRow("by debtor number") << met([](auto &p) { p.Volgorde = 1; })
                                          << QStringList{"601", "603", "602", "604"};
        // By name: Appel, Jansen, Later, Zonder BTW, which gives 604, 601, 603, 602.
        QTest::newRow("by debtor name") << met([](auto &p) { p.Volgorde = 2; })
                                        << QStringList{"604", "601", "603", "602"};
    }
    // Opens the tab's order query straight from SelectieSql without clicking, so no preview runs
    // and no status can change.
    void selectie()
    {
        QFETCH(OrderbevestigingParameters, p);
        Fixture f;
        auto tab = f.tab();
        db::Query &q = *tab->data().QueryOrders;
        q.setSql(TTbsPrintenOrderbevestigingen::SelectieSql(p));
        q.open();
        QTEST(geselecteerd(q), "orders");
    }

    // Amounts keep two decimals. 3 x 1.115 = 3.345 comes out as 3.34. A 10% discount is taken from
    // that 3.34: 0.334 is cut to 0.33, which leaves 3.01. At -10% the 0.33 is added, which gives
    // 3.67.
    void regeltotaal_data()
    {
        QTest::addColumn<double>("aantal");
        QTest::addColumn<double>("prijs");
        QTest::addColumn<double>("korting");
        QTest::addColumn<QString>("totaal");
        QTest::newRow("3 x 1.115") << 3.0 << 1.115 << 0.0 << "3.34";
        QTest::newRow("-3 x 1.115") << -3.0 << 1.115 << 0.0 << "-3.34";
        QTest::newRow("10% of 3.34 cut to 0.33") << 3.0 << 1.115 << 10.0 << "3.01";
        QTest::newRow("10% of -3.34") << -3.0 << 1.115 << 10.0 << "-3.01";
        QTest::newRow("-10%: a surcharge") << 3.0 << 1.115 << -10.0 << "3.67";
        // A discount of exactly 100% leaves 0. Anything above 100 or below -100 is ignored and the
        // total stays 3.34.
        QTest::newRow("100%") << 3.0 << 1.115 << 100.0 << "0";
        QTest::newRow("above 100: none") << 3.0 << 1.115 << 100.5 << "3.34";
        QTest::newRow("below -100: none") << 3.0 << 1.115 << -150.0 << "3.34";
    }
    void regeltotaal()
    {
        QFETCH(double, aantal);
        QFETCH(double, prijs);
        QFETCH(double, korting);
        const Money t = TDataPrintenOrderbevestigingen::Regeltotaal(Money::fromDouble(aantal), Money::fromDouble(prijs),
                                                                   Money::fromDouble(korting));
        // raw() counts ten-thousandths, so it is divided by 10000 and printed with two decimals.
        // ".00" is then removed, which turns the 100% case into "0".
        QTEST(QString::number(t.raw() / 10000.0, 'f', 2).replace(QStringLiteral(".00"), QString()), "totaal");
    }

    // The calculated fields of the lines and the address of the order.
    void berekendeVelden()
    {
        // Checks the fields computed per order and per line, which the layout prints instead of
        // the stored columns.
        Fixture f;
        auto tab = f.tab();
        TDataPrintenOrderbevestigingen &d = tab->data();
        OrderbevestigingParameters &p = *tab;
        p.DebTm = 999999;
        p.OrdTm = 99999999;
        // With no sort chosen the query starts at 601, the lowest order number.
        d.QueryOrders->setSql(TTbsPrintenOrderbevestigingen::SelectieSql(p));
        d.QueryOrders->open();
        const auto veld = [](db::Dataset &q, const char *naam) { return q.fieldByName(QString::fromLatin1(naam)).asString(); };
        // 601 takes the debtor's address, 602 its own.
        QCOMPARE(veld(*d.QueryOrders, "calcAdres"), QStringLiteral("Kerkstraat 1"));
        QCOMPARE(veld(*d.QueryOrders, "calcPlaats"), QStringLiteral("Eenstad"));
        // Opens the lines of the current order. It is called again after moving the order query
        // only where lines are needed.
        d.OpenDetails();
        QStringList regels;
        for (d.QueryOrderregels->first(); !d.QueryOrderregels->eof(); d.QueryOrderregels->next())
            regels << QStringList{veld(*d.QueryOrderregels, "calcArtikelnummer"), veld(*d.QueryOrderregels, "calcAantal"),
                                  veld(*d.QueryOrderregels, "calcAantalBesteld"), veld(*d.QueryOrderregels, "calcRegeltotaal")}
                          .join(u'|');
        // A text line shows an empty code and zeros. The B2 line at price 0 shows 0 delivered, 3
        // ordered and a total of 0. The totals use a decimal comma.
        QCOMPARE(regels, (QStringList{"A1|3|3|3,34", "|0|0|0", "B2|0|3|0"}));
        // 602 has its own delivery address on the order, so calcAdres takes that instead of the
        // debtor's.
        d.QueryOrders->next();
        QCOMPARE(veld(*d.QueryOrders, "calcAdres"), QStringLiteral("Loswal 3"));
        QCOMPARE(veld(*d.QueryOrders, "calcPostcode"), QStringLiteral("3000 BB"));
        QCOMPARE(veld(*d.QueryOrders, "lookupValutaTekst"), QStringLiteral("EUR"));
        d.QueryOrders->next();
        QCOMPARE(veld(*d.QueryOrders, "lookupValutaTekst"), QStringLiteral("USD"));
    }

    // Only a preview that reports printed or exported, together with the print code box checked,
    // moves the selected orders to status 1. 602 is already at 1, and 604 stays at 10 either way.
    void statusNaPrinten_data()
    {
        QTest::addColumn<Actie>("actie");
        QTest::addColumn<bool>("printcode");
        QTest::addColumn<bool>("alleenNieuw");
        QTest::addColumn<QStringList>("statussen");
        const QStringList geprint{"601|1", "602|1", "603|1", "604|10"};
        QTest::newRow("preview closed") << Actie::Sluiten << true << false << Ongewijzigd;
        QTest::newRow("exported as PDF") << Actie::Exporteren << true << false << geprint;
        // Gives the same result as a full print: with "only new" on, 602 and 604 are not selected,
        // yet their statuses already match `geprint`.
        QTest::newRow("printed, only new") << Actie::Printen << true << true << geprint;
        QTest::newRow("printed, print code not asked") << Actie::Printen << false << false << Ongewijzigd;
    }
    // The preview answer is set before the tab exists. ScriptedDialogs records every message, and
    // an empty list proves that the run showed none.
    void statusNaPrinten()
    {
        QFETCH(Actie, actie);
        QFETCH(bool, printcode);
        QFETCH(bool, alleenNieuw);
        Fixture f;
        QTemporaryDir map;
        f.preview(actie, map.filePath(QStringLiteral("o.pdf")));
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // Both defaults come from the control record and the tab's own settings, before the test
        // changes any box.
        QCOMPARE(tab->RzSpinEditAantalOrderbevestigingen->value(), 2);
        QVERIFY(tab->CheckBoxAlleenNieuw->isChecked());
        tab->CheckBoxPrintcodeBijwerken->setChecked(printcode);
        tab->CheckBoxAlleenNieuw->setChecked(alleenNieuw);
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        // One preview covers every selected order and is asked for the 2 copies from the spin box.
        QCOMPARE(f.previews, 1);
        QCOMPARE(f.kopieen, 2);
        QTEST(f.statussen(), "statussen");
        // The start button is enabled again after the run, whatever the preview answered.
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    // A lower bound of 700 lies above every order, so the selection is empty. The user is told and
    // no preview opens.
    void nietsGeselecteerd()
    {
        Fixture f;
        f.preview(Actie::Printen);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->RzNumericEditOrdVan->setText(QStringLiteral("700"));
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("Er zijn geen gegevens aanwezig")});
        QCOMPARE(f.previews, 0);
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void layoutNietTeLaden_data()
    {
        // true writes a damaged file and chooses it; false leaves the empty program folder without
        // its default layout.
        QTest::addColumn<bool>("gekozen");   // a damaged file chosen, or the default missing
        QTest::newRow("chosen file damaged") << true;
        QTest::newRow("no default layout") << false;
    }
    void layoutNietTeLaden()
    {
        QFETCH(bool, gekozen);
        Fixture f;
        QTemporaryDir map;
        // The trailing slash matters because the expected message joins the folder and the file
        // name directly.
        const QString programmamap = map.path() + u'/';
        f.preview(Actie::Printen);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab(programmamap);
        QString gemeld = programmamap + QStringLiteral("Orderbevestiging.rtm");
        if (gekozen) {
            gemeld = programmamap + QStringLiteral("kapot.rtm");
            QFile kapot(gemeld);
            QVERIFY(kapot.open(QIODevice::WriteOnly));
            // A truncated JSON object, so the file exists but cannot be loaded as a layout.
            kapot.write("{\"format\": ");
            tab->RzButtonEditOrderbevestiginglayout->setText(gemeld);
        }
        tab->CheckBoxPrintcodeBijwerken->setChecked(true);
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(),
                 QStringList{QStringLiteral("Layout ") + gemeld + QStringLiteral(" kon niet geopend worden")});
        QCOMPARE(f.previews, 0);
        // The statuses are unchanged even with the print code box checked, because nothing reached
        // the preview.
        QCOMPARE(f.statussen(), Ongewijzigd);
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    // Prints 601 to 603 with "only new" off and exports them to a PDF, one page per order. The
    // print code box keeps its default, and the statuses stay as they were.
    void geprinteOrderbevestigingen()
    {
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("orders.pdf"));
        f.preview(Actie::Exporteren, pdf);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->CheckBoxAlleenNieuw->setChecked(false);
        tab->RzNumericEditOrdTm->setText(QStringLiteral("603"));
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        // pdfText separates pages with form feeds, and a trailing empty piece after the last page
        // is dropped before the pages are counted.
        QStringList p = report::test::pdfText(pdf).split(u'\f');
        if (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        QVERIFY2(p.size() == 3, qPrintable(p.join(QStringLiteral("\n=========\n"))));
        // Returns an empty string when the page holds every text. Otherwise it names the first
        // text missing, along with the page, so that QCOMPARE shows the reason for a failure.
        const auto staat = [&](int pagina, const QStringList &teksten) {
            for (const QString &t : teksten)
                if (!p[pagina].contains(t))
                    return QStringLiteral("page %1 lacks '%2':\n%3").arg(pagina + 1).arg(t, p[pagina]);
            return QString();
        };
        QCOMPARE(staat(0, {"Orvanta Handel BV", "ORDERBEVESTIGING", "P. Jansen", "Inkoop", "Kerkstraat 1", "5000 AA",
                           "Eenstad", "Datum", "01-03-2026", "Ordernummer", "601", "Orderdatum", "02-02-2026",
                           "Uw nummer en omschrijving", "EXT-7", "Bestelling", "Valuta", "EUR", "Artikelcode",
                           "Omschrijving", "Prijs", "Aantal", "Korting", "Bedrag", "A1", "Regel 1", "3,00", "3,34",
                           "Regel 2", "Regel 3"}),
                 QString());
        QVERIFY(!p[0].contains(QStringLiteral("Tekst")));   // the text line prints no code
        // The line at price 0 prints the quantity ordered, its backorder
        // included, and no amounts.
        QCOMPARE(report::test::pdfText(pdf, 1, true).section(QStringLiteral("Regel 3"), 1).section(u'\n', 0, 0).simplified(),
                 QStringLiteral("3,00"));
        // 602 in euros: B2 at 2,50 with a quantity of 4,00.
        QCOMPARE(staat(1, {"602", "Zonder BTW", "B2", "2,50", "4,00"}), QString());
        QCOMPARE(staat(2, {"603", "Later", "USD", "10,00", "7,00"}), QString());
        // An export without the print code box changes no status.
        QCOMPARE(f.statussen(), Ongewijzigd);
    }

    // Print from order entry: the preview of the one order, the remembered
    // layout that is gone replaced by the default, no status change even
    // when exported; nothing selected is false and says nothing.
    void vanuitOrderinvoer()
    {
        // Checks the print started from order entry, through global setters instead of a tab.
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("een.pdf"));
        f.preview(Actie::Exporteren, pdf);
        // PrintOrderbevestigingen finds the modules, the print data and the program folder through
        // these setters. The scope guard resets them so that later tests start empty.
        ZetStandJet(&f.modules->jet);
        ZetStandFac(&f.modules->fac);
        ZetDataPrintenFacturen(f.data.get());
        ZetFactuurprintProgrammamap([] { return bronLayouts(); });
        const auto weg = qScopeGuard([] {
            ZetStandJet(nullptr);
            ZetStandFac(nullptr);
            ZetDataPrintenFacturen(nullptr);
            ZetFactuurprintProgrammamap({});
        });
        // The remembered layout weg.rtm does not exist in the layout folder. The refresh makes the
        // control table see the new value.
        f.adm.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET Opdrachtbonlayout='weg.rtm'"));
        f.modules->fac.TableFCtr->refresh();
        ui::ScriptedDialogs dialogen;
        OrderbevestigingParameters p;
        p.DebVan = p.DebTm = 1;
        p.OrdVan = p.OrdTm = 601;
        p.Layoutbestand = QStringLiteral("weg.rtm");
        // Zero copies still gives one printed copy, as the count of 1 below shows.
        p.AantalExemplaren = 0;
        // Returns true because order 601 was found and printed, even though its layout had to be
        // replaced by the default.
        QVERIFY(PrintOrderbevestigingen(p, nullptr));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);
        QCOMPARE(f.kopieen, 1);
        const QString tekst = report::test::pdfText(pdf);
        QVERIFY2(tekst.contains(QStringLiteral("601")) && tekst.contains(QStringLiteral("ORDERBEVESTIGING")), qPrintable(tekst));
        QCOMPARE(f.statussen(), Ongewijzigd);
        // After the fallback the remembered layout name in the control record is cleared.
        QCOMPARE(f.adm.waarde(QStringLiteral("SELECT Opdrachtbonlayout FROM FactuurControlebestand")).toString(), QString());

        // With order 700 nothing is selected: the call returns false, shows no message and opens
        // no preview.
        p.OrdVan = p.OrdTm = 700;
        QVERIFY(!PrintOrderbevestigingen(p, nullptr));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);

        // The sub-tab "Orderbevestigingen" of "Printen" is this print tab.
        RegistreerDocumentTabbladen();
        // Creates the tab by its class name through the registry filled by
        // RegistreerDocumentTabbladen.
        std::unique_ptr<TTabSheetForm> tab(maakTabbladFormulier(QStringLiteral("TTbsPrintenOrderbevestigingen"), nullptr));
        QVERIFY(qobject_cast<TTbsPrintenOrderbevestigingen *>(tab.get()));
    }
};

QTEST_MAIN(TestPrintenOrderbevestigingen)
#include "test_printenorderbevestigingen.moc"
