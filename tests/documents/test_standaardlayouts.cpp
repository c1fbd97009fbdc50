// The default layouts of the documents a customer gets, printed through the
// print routines of their own tabs.
// - The demo administration: the first page of an order confirmation, a
//   packing slip, an invoice, a packing slip line label and a debtor label
//   against stored pictures, and on every page each text within its box and
//   clear of the texts beside it.
// - One sale: an order of three lines, one with 10 % discount and one partly
//   on backorder, with freight and order costs, confirmed, then completed
//   into a packing slip and an invoice. Each document is read back from its
//   PDF line by line: every quantity, price, discount, line total, cost, VAT
//   line and total where it belongs.
// - The same invoice with an invoice discount, freight and order costs on two
//   VAT rates: every figure under the lines read back and added up against
//   the printed total.

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "data/AdministratieMaker.h"
#include "data/DataModules.h"
#include "data/OrderBerekening.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/FrmPrtPakEtiket.h"
#include "documents/OrdersGereedmelden.h"
#include "documents/TbsPrintenFacturen.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "masterdata/DataPrintenDebiteuren.h"
#include "masterdata/FrmPrtDebEtiket.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/RenderedDocument.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/FactuurvoetLezen.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PaginaBeeld.h"
#include "tests/documents/PreviewHulp.h"

using namespace orv;
using orv::testhulp::bronLayouts;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;

namespace {

// The demo's dates count back from this day.
const QDate Vandaag(2026, 6, 15);

enum class Document { Orderbevestiging, Pakbon, Factuur, Etiket, EtiketDebiteur };

// The data modules over one administration, and one document of it printed
// through its tab's print routine with the default layout: the pages kept,
// and written to a PDF file.
class Afdruk {
public:
    explicit Afdruk(const QString &pad) : modules(pad), facturen(modules.jet, modules.fac), m_pdf(m_map.filePath(QStringLiteral("a.pdf")))
    {
        testhulp::bewaarPreviews(paginas, m_pdf);
    }
    ~Afdruk() { report::Report::setPreviewRunner({}); }

    // False when nothing was printed.
    bool print(Document soort, qint64 nummer)
    {
        TDataPrintenPakbonnen pakbonnen(modules.jet, modules.fac, facturen);
        switch (soort) {
        case Document::Orderbevestiging: {
            TTbsPrintenOrderbevestigingen tab(modules.jet, modules.fac, facturen, bronLayouts());
            tab.DebTm = 999999;
            tab.OrdVan = tab.OrdTm = nummer;
            tab.AlleenNieuw = false;
            return tab.PrintOrderbevestigingen();
        }
        case Document::Pakbon: {
            TTbsPrintenPakbonnen tab(modules.jet, modules.fac, pakbonnen, bronLayouts());
            tab.PakVan = tab.PakTm = nummer;
            tab.AlleenNieuw = false;
            return tab.PrintPakbonnen();
        }
        case Document::Factuur: {
            TTbsPrintenFacturen tab(modules.jet, modules.fac, facturen, bronLayouts());
            tab.DebTm = 999999;
            tab.FacVan = tab.FacTm = nummer;
            tab.FactuurUitgesteld = true;
            tab.AlleenNieuw = false;
            tab.DatumBijwerken = false;
            return tab.PrintFacturen();
        }
        case Document::Etiket: {
            // The labels of a slip's lines, as its viewer fills them.
            TDataPrintenPakbonregels etiketregels(modules.jet, modules.fac);
            db::Query &regels = *pakbonnen.QueryPakbonregels;
            regels.paramByName(QStringLiteral("ParPakbon")).setAsInteger(nummer);
            regels.open();
            etiketregels.VulPakbonregels(regels);
            TFrmPrtPakEtiket dialoog(etiketregels, bronLayouts());
            return dialoog.PrintEtiketten();
        }
        case Document::EtiketDebiteur: {
            // The label dialog of the debtors tab reads the program's data modules.
            TDataPrintenDebiteuren debiteuren(modules.jet, modules.fac);
            ZetDataPrintenDebiteuren(&debiteuren);
            ZetStandFac(&modules.fac);
            const auto weg = qScopeGuard([] {
                ZetDataPrintenDebiteuren(nullptr);
                ZetStandFac(nullptr);
            });
            TFrmPrtDebEtiket dialoog(bronLayouts());
            dialoog.DebVan = dialoog.DebTm = int(nummer);
            return dialoog.PrintEtiketten();
        }
        }
        return false;
    }

    // The texts that lack room, page by page.
    QString tekortAanRuimte() const
    {
        QStringList uit;
        for (size_t i = 0; i < paginas.pages.size(); ++i)
            for (const QString &f : testhulp::tekstenDieNietPassen(paginas.pages[i]))
                uit << QStringLiteral("pagina %1: %2").arg(i + 1).arg(f);
        return uit.join(u'\n');
    }

    // The lines of the PDF's first page as pdftotext lays them out, blanks
    // between words made single.
    QStringList regels() const
    {
        QStringList uit;
        for (const QString &r : report::test::pdfText(m_pdf, 1, true).split(u'\n'))
            uit << r.simplified();
        return uit;
    }

    testhulp::Modules modules;
    TDataPrintenFacturen facturen;
    report::RenderedDocument paginas;

private:
    QTemporaryDir m_map;
    QString m_pdf;
};

// An order of three lines for debtor 1 (without invoice discount): 3 x 11.95
// of A1 with 10 % discount, 4 of B2 at 2.50 with 2 more on backorder, 2 x
// 7.25 of C3; freight 12.50 and order costs 7.50; its totals made by the
// order calculation. Completed on 3 March 2026 into packing slip 101 and
// invoice 501 (A1 and C3 at 21 % VAT, B2 at 9 %), which takes the order's
// costs (under VAT code 0: the control record names no code for them). The
// debtor's invoice discount is `factuurkorting` % (A1 counts for it).
class Verkoop {
public:
    explicit Verkoop(double factuurkorting = 0)
    {
        AdministratieMaker::schrijfRijen(
            adm.db, {rij("FactuurArtikelen", {{"Artikelnummer", "C3"}, {"Naam", "Citroenen"}, {"BTWKode", 1}}),
                     rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}})});
        adm.order(700, 1, QDate(2026, 3, 2),
                  {{"A1", 3, 0, 0, 11.95, 10}, {"B2", 4, 0, 2, 2.50}, {"C3", 2, 0, 0, 7.25}});
        const auto regel = [](double aantal, double backorder, double prijs, double korting) {
            Orderregel r;
            r.aantal = Money::fromDouble(aantal);
            r.aantalBackorder = Money::fromDouble(backorder);
            r.prijs = Money::fromDouble(prijs);
            r.korting = Money::fromDouble(korting);
            return r;
        };
        const Orderregel regels[] = {regel(3, 0, 11.95, 10), regel(4, 2, 2.50, 0), regel(2, 0, 7.25, 0)};
        Ordertotalen totalen;
        if (!HerberekenOrdertotalen(totalen, regels))
            qFatal("order totals refused");
        adm.db.execute(QStringLiteral("UPDATE FactuurOrders SET Ordertotaal=:Totaal, OrderkortingTotaal=:Korting, "
                                      "Vrachtkosten=12.5, Orderkosten=7.5 WHERE [Order]=700"),
                       {{QStringLiteral("Totaal"), totalen.ordertotaal.value_or(Money()).toDouble()},
                        {QStringLiteral("Korting"), totalen.orderkortingTotaal.toDouble()}});
        adm.db.execute(QStringLiteral("UPDATE Debiteuren SET FactuurkortingPercentage=:Korting, Adres='Kerkstraat 1', "
                                      "Postcode='5000 AA', Plaats='Eenstad' WHERE Nummer=1"),
                       {{QStringLiteral("Korting"), factuurkorting}});
        adm.db.execute(QStringLiteral("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV'"));

        OrdersGereedmelden run(adm.db);
        GereedmeldSelectie selectie;
        selectie.totOrderdatum = QDate(2026, 3, 31);
        selectie.datumPakbon = QDate(2026, 3, 3);
        if (run.voerUit(selectie, run.selecteer(selectie)).soort != GereedmeldUitkomst::Soort::Gereed)
            qFatal("order not completed");
    }

    OrderAdministratie adm;
};

// Gives invoice `factuur` freight and order costs and rebuilds its totals
// as invoice entry does: freight at VAT code 1, order costs at code 2.
void zetKosten(testhulp::Modules &modules, qint64 factuur, double vracht, double order)
{
    db::Database &database = *modules.jet.DAODatabaseHelvora;
    database.execute(QStringLiteral("UPDATE FactuurControlebestand SET VrachtkostenBTWKode=1, OrderkostenBTWKode=2"));
    modules.fac.TableFCtr->refresh();
    database.execute(QStringLiteral("UPDATE FactuurFacturen SET ValutaVrachtkosten=:Vracht, ValutaOrderkosten=:Order "
                                    "WHERE Factuur=:Factuur"),
                     {{QStringLiteral("Vracht"), vracht}, {QStringLiteral("Order"), order},
                      {QStringLiteral("Factuur"), factuur}});
    db::Query kop;
    kop.setDatabase(&database);
    kop.setSql({QStringLiteral("SELECT * FROM FactuurFacturen WHERE Factuur=%1").arg(factuur)});
    kop.setUpdateTable(QStringLiteral("FactuurFacturen"), {QStringLiteral("Factuur")});
    kop.open();
    db::Query regels;
    regels.setDatabase(&database);
    regels.setSql({QStringLiteral("SELECT * FROM FactuurFactuurregels WHERE Factuur=%1").arg(factuur)});
    regels.open();
    modules.fac.HerberekenFactuurtotalen(kop, regels, true);
}

// The lines of `verwacht` that no line of `regels` holds.
QStringList ontbrekend(const QStringList &regels, const QStringList &verwacht)
{
    QStringList uit;
    for (const QString &v : verwacht)
        if (std::none_of(regels.begin(), regels.end(), [&v](const QString &r) { return r.contains(v); }))
            uit << v;
    return uit;
}

} // namespace

Q_DECLARE_METATYPE(Document)

class TestStandaardlayouts : public QObject {
    Q_OBJECT

private slots:
    // ORV_NIEUWE_REFERENTIE=1 writes the pictures anew.
    void demoBeeld_data()
    {
        QTest::addColumn<Document>("soort");
        QTest::addColumn<qint64>("nummer");
        QTest::addColumn<QString>("referentie");
        // Order 1001: three lines, one with 5 % discount, the customer's reference.
        QTest::newRow("orderbevestiging") << Document::Orderbevestiging << qint64(1001)
                                          << QStringLiteral("demo-orderbevestiging.png");
        // Slip 1003: long descriptions, a line partly on backorder.
        QTest::newRow("pakbon") << Document::Pakbon << qint64(1003) << QStringLiteral("demo-pakbon.png");
        // Invoice 3 of order 1001.
        QTest::newRow("factuur") << Document::Factuur << qint64(260003) << QStringLiteral("demo-factuur.png");
        QTest::newRow("etiket pakbonregel") << Document::Etiket << qint64(1003)
                                            << QStringLiteral("demo-etiket-pakbonregel.png");
        // Debtor 1008: the longest name, an attention line.
        QTest::newRow("etiket debiteur") << Document::EtiketDebiteur << qint64(1008)
                                         << QStringLiteral("demo-etiket-debiteur.png");
    }
    void demoBeeld()
    {
        QFETCH(Document, soort);
        QFETCH(qint64, nummer);
        QFETCH(QString, referentie);
        QVERIFY(test::zetVasteStijl());
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("Demo.mdb"));
        AdministratieMaker::maakDemo(pad, Vandaag);
        Afdruk afdruk(pad);
        ui::ScriptedDialogs dialogen;
        QVERIFY(afdruk.print(soort, nummer));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QVERIFY(!afdruk.paginas.pages.empty());
        const QString tekort = afdruk.tekortAanRuimte();
        QVERIFY2(tekort.isEmpty(), qPrintable(tekort));
        const testhulp::Beeldvergelijking uitkomst =
            testhulp::vergelijkMetReferentie(testhulp::paginaBeeld(afdruk.paginas.pages.front()), referentie);
        if (uitkomst.opnieuwGeschreven)
            QSKIP("Het referentiebeeld is opnieuw geschreven");
        QVERIFY2(uitkomst.fout.isEmpty(), qPrintable(uitkomst.fout));
    }

    void verkoop_data()
    {
        QTest::addColumn<Document>("soort");
        QTest::addColumn<qint64>("nummer");
        QTest::addColumn<QStringList>("verwacht");
        const QString referentie = QStringLiteral("Uw nummer en omschrijving EXT-7 Bestelling");
        // What was ordered: the backorder counts; the costs and the line
        // discounts of the order.
        QTest::newRow("orderbevestiging")
            << Document::Orderbevestiging << qint64(700)
            << QStringList{referentie,
                           "Artikelcode Omschrijving Aantal Prijs Korting Bedrag",
                           "A1 Regel 1 3,00 11,95 10,00 % 32,27",
                           "B2 Regel 2 6,00 2,50 15,00",
                           "C3 Regel 3 2,00 7,25 14,50",
                           "Subtotaal 61,77",
                           "Uw korting op deze order: 3,58",
                           "Vrachtkosten 12,50",
                           "Orderkosten 7,50"};
        // Ordered, on backorder, delivered now.
        QTest::newRow("pakbon") << Document::Pakbon << qint64(101)
                                << QStringList{referentie,
                                               "Artikelcode Omschrijving Besteld Reeds geleverd Backorder Levering",
                                               "A1 Regel 1 3,00 3,00",
                                               "B2 Regel 2 6,00 2,00 4,00",
                                               "C3 Regel 3 2,00 2,00"};
        // What was delivered, the order's costs (without VAT) and the VAT per rate.
        QTest::newRow("factuur") << Document::Factuur << qint64(501)
                                 << QStringList{referentie,
                                                "Artikelcode Omschrijving Aantal Prijs Korting Bedrag",
                                                "A1 Regel 1 3,00 11,95 10,00 % 32,27",
                                                "B2 Regel 2 4,00 2,50 10,00",
                                                "C3 Regel 3 2,00 7,25 14,50",
                                                "Netto 56,77",
                                                "Vrachtkosten 12,50",
                                                "Orderkosten 7,50",
                                                "46,77 21,00 9,82",
                                                "10,00 9,00 0,90",
                                                "Factuurbedrag EUR 87,49"};
    }
    void verkoop()
    {
        QFETCH(Document, soort);
        QFETCH(qint64, nummer);
        QFETCH(QStringList, verwacht);
        Verkoop verkoop;
        Afdruk afdruk(verkoop.adm.pad());
        ui::ScriptedDialogs dialogen;
        QVERIFY(afdruk.print(soort, nummer));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        const QStringList regels = afdruk.regels();
        QVERIFY2(ontbrekend(regels, verwacht).isEmpty(),
                 qPrintable(ontbrekend(regels, verwacht).join(u'\n') + "\n--- ontbreekt in ---\n" + regels.join(u'\n')));
        const QString tekort = afdruk.tekortAanRuimte();
        QVERIFY2(tekort.isEmpty(), qPrintable(tekort));
    }

    // Invoice 501 with 2 % invoice discount (on A1 only), freight 12,50 at
    // 21 % and order costs 7,50 at 9 %: the net of the lines, the discount,
    // the costs and the VAT per rate on the discounted bases, each on its own
    // line, add up to the total.
    void factuurvoet()
    {
        Verkoop verkoop(2.0);
        Afdruk afdruk(verkoop.adm.pad());
        zetKosten(afdruk.modules, 501, 12.5, 7.5);
        ui::ScriptedDialogs dialogen;
        QVERIFY(afdruk.print(Document::Factuur, 501));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        const testhulp::GelezenFactuurvoet voet = testhulp::leesFactuurvoet(afdruk.regels());
        QVERIFY2(voet.fout.isEmpty(), qPrintable(voet.fout + afdruk.regels().join(u'\n')));
        // 32,27 × 2 % = 0,65; 32,27 + 14,50 + 12,50 - 0,65 = 58,62 at 21 %;
        // 10,00 + 7,50 at 9 %.
        QCOMPARE(voet.regels, (QStringList{"Netto 56,77", "Factuurkorting 2,00 % -0,65", "Vrachtkosten 12,50",
                                           "Orderkosten 7,50", "Basis BTW BTW % BTW Bedrag", "58,62 21,00 12,31",
                                           "17,50 9,00 1,58", "Factuurbedrag EUR 90,01"}));
        QCOMPARE(voet.som, voet.totaal);
        // The stored total is the one printed.
        QCOMPARE(Money::fromDouble(
                     verkoop.adm.bedrag(QStringLiteral("SELECT ValutaFactuurbedrag FROM FactuurFacturen WHERE Factuur=501"))),
                 voet.totaal);
        const QString tekort = afdruk.tekortAanRuimte();
        QVERIFY2(tekort.isEmpty(), qPrintable(tekort));
    }

    // Prices including VAT: invoice 501 (A1 32,27 and C3 14,50 at 21 %, B2
    // 10,00 at 9 %, 2 % invoice discount on A1) with freight 12,50 at 21 %
    // and order costs 7,50 at 9 %. Every row prints net: the lines, the
    // costs net of the VAT they hold (2,17 and 0,62), the discount; they add
    // up to the bases, and with the VAT to the total. Printed again after
    // the percentage of code 1 went to 19 %, the invoice still shows the 21 %
    // it charged.
    void factuurvoetInclusiefBTW()
    {
        Verkoop verkoop(2.0);
        Afdruk afdruk(verkoop.adm.pad());
        db::Database &database = *afdruk.modules.jet.DAODatabaseHelvora;
        database.execute(QStringLiteral("UPDATE FactuurControlebestand SET ArtikelenInclusiefBTW=1"));
        zetKosten(afdruk.modules, 501, 12.5, 7.5);
        const QStringList verwacht{"Netto 47,82", "Factuurkorting 2,00 % -0,53", "Vrachtkosten 10,33",
                                   "Orderkosten 6,88", "Basis BTW BTW % BTW Bedrag", "48,45 21,00 10,18",
                                   "16,05 9,00 1,45", "Factuurbedrag EUR 76,13"};
        for (const char *wijziging : {"", "UPDATE Controlebestand SET PercentageBTW01=19"}) {
            if (*wijziging) {
                database.execute(QString::fromLatin1(wijziging));
                afdruk.modules.jet.TableACtr->refresh();
            }
            ui::ScriptedDialogs dialogen;
            QVERIFY(afdruk.print(Document::Factuur, 501));
            QCOMPARE(dialogen.messageTexts(), QStringList{});
            const testhulp::GelezenFactuurvoet voet = testhulp::leesFactuurvoet(afdruk.regels());
            QVERIFY2(voet.fout.isEmpty(), qPrintable(voet.fout + afdruk.regels().join(u'\n')));
            QCOMPARE(voet.regels, verwacht);
            QCOMPARE(voet.som, voet.totaal);
            QCOMPARE(voet.rijen, voet.basissen);
            QCOMPARE(Money::fromDouble(verkoop.adm.bedrag(
                         QStringLiteral("SELECT ValutaFactuurbedrag FROM FactuurFacturen WHERE Factuur=501"))),
                     voet.totaal);
        }
        const QString tekort = afdruk.tekortAanRuimte();
        QVERIFY2(tekort.isEmpty(), qPrintable(tekort));
    }
};

QTEST_MAIN(TestStandaardlayouts)
#include "test_standaardlayouts.moc"
