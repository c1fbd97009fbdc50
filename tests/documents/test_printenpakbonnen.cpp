// Packing slip printing on a real administration: the selection of each
// range and sort order (route orders by the order's route and the debtor's
// route sequence, a slip without order or debtor still selected), the
// calculated fields of slips, lines and the delivery address, the printed
// slip read back from its PDF, the status walk only after the preview
// reports printed or exported and only with "Printcode bijwerken", and a
// layout that cannot be loaded.

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "common/BereikEdit.h"
#include "platform/db/Query.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PreviewHulp.h"

using namespace orv;
using orv::testhulp::bronLayouts;
using orv::testhulp::Actie;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;
using Rijen = std::vector<orv::Rij>;

namespace {


// The message shown when the selection finds no slips.
const QString Geen = QStringLiteral("Er zijn geen gegevens aanwezig");

// Every line gets the price 2.5. The size and "Betreft" default to 0 and empty, so only sized
// articles pass them.
Rij pakbonregel(qint64 pakbon, int regel, const char *artikel, const char *omschrijving, double besteld,
                double eerder, double levering, double backorder, double maat = 0, const char *betreft = "")
{
    return rij("FactuurPakbonregels",
               {{"Pakbon", pakbon}, {"Regelnummer", regel}, {"Artikelnummer", QString::fromUtf8(artikel)},
                {"Omschrijving", QString::fromUtf8(omschrijving)}, {"AantalBesteld", besteld},
                {"AantalReedsGeleverd", eerder}, {"AantalLevering", levering}, {"AantalBackorder", backorder},
                {"Prijs", 2.5}, {"MaatBerekend", maat}, {"Betreft", QString::fromUtf8(betreft)}});
}

// The packing slips of the fixture:
//   101 debtor 1 (Jansen, route sequence 2), order 10 (route 2, delivery
//       address typed on the order), open; an article, a text line and a
//       sized article
//   102 debtor 3 (Zonder BTW, sequence 5, second address), order 12 (route 1), printed
//   103 debtor 2 (Later, sequence 5), order 11 (route 1), open
//   104 debtor 6 and order 99, neither exists, open
class Fixture {
public:
    // All rows go in with one schrijfRijen call, then the debtor details are set by SQL. The
    // modules and both data objects are made last so that they see the finished rows.
    Fixture()
    {
        // Every order shares the same dates, reference and description. Only order 10 gets a
        // delivery address, which berekendeVelden and the PDF expect on slip 101.
        const auto order = [](qint64 nummer, qint64 debiteur, int route, const char *adres) {
            return rij("FactuurOrders", {{"Order", nummer}, {"Debiteurennummer", debiteur}, {"Route", route},
                                         {"Datum", QDate(2026, 3, 1)}, {"ExternDatum", QDate(2026, 2, 27)},
                                         {"ExternNummer", "REF-7"}, {"ExternOmschrijving", "Voorjaarsbestelling"},
                                         {"Adres", QString::fromUtf8(adres)}, {"Postcode", "9999 ZZ"},
                                         {"Plaats", "Afleverdorp"}});
        };
        const auto pakbon = [](qint64 nummer, qint64 debiteur, qint64 order, int status) {
            return rij("FactuurPakbonnen", {{"Pakbon", nummer}, {"Order", order}, {"Debiteurennummer", debiteur},
                                            {"Datum", QDate(2026, 3, 2)}, {"KodeVerwerking", status}});
        };
        // Slip 104 refers to debtor 6 and order 99, and no rows are written for either.
        Rijen rijen{order(10, 1, 2, "Afleverstraat 5"), order(11, 2, 1, ""), order(12, 3, 1, ""),
                    pakbon(101, 1, 10, 0), pakbon(102, 3, 12, 1), pakbon(103, 2, 11, 0), pakbon(104, 6, 99, 0),
                    pakbonregel(101, 1, "A1", "Appels Elstar", 10, 0, 6, 4),
                    pakbonregel(101, 2, "Tekst", "Let op: breekbaar", 1, 0, 1, 0),
                    pakbonregel(101, 3, "M1", "Matten", 2, 1, 1, 0, 1.5, "Hal"),
                    pakbonregel(102, 1, "B2", "Bonen", 3, 0, 3, 0, 2.5),
                    pakbonregel(103, 1, "B2", "Bonen", 5, 0, 5, 0)};
        AdministratieMaker::schrijfRijen(adm.db, rijen);
        const auto sql = [this](const char *tekst) { adm.db.execute(QString::fromUtf8(tekst)); };
        // Debtor 1 gets route sequence 2, while debtors 2 and 3 share 5, so only the route and the
        // slip decide between 102 and 103.
        sql("UPDATE Debiteuren SET Postcode='5000', RouteVolgnummer=2, Adres='Kerkstraat 1', Plaats='Eenstad', "
            "Tav='Inkoop' WHERE Nummer=1");
        sql("UPDATE Debiteuren SET Postcode='1000', RouteVolgnummer=5, Adres='Dorpsweg 2', Plaats='Tweestad' "
            "WHERE Nummer=2");
        // The second address of debtor 3 is used for slip 102, because order 12 has an empty
        // address.
        sql("UPDATE Debiteuren SET Postcode='3000', RouteVolgnummer=5, Adres='Hoofdweg 3', Plaats='Driestad', "
            "Adres2='Magazijnweg 9', Postcode2='3100 BB', Plaats2='Loodsdorp' WHERE Nummer=3");
        sql("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV'");
        // A count of 0 shows as 1 in the tab, and the layout name oud.rtm is what the tab starts
        // with, as standaardwaarden checks.
        sql("UPDATE FactuurControlebestand SET AantalPakbonnen=0, Pakbonlayout='oud.rtm'");
        modules = std::make_unique<testhulp::Modules>(adm.pad());
        facturen = std::make_unique<TDataPrintenFacturen>(modules->jet, modules->fac);
        // The slip data is built on the invoice print data, so that object has to exist first and
        // outlive it.
        data = std::make_unique<TDataPrintenPakbonnen>(modules->jet, modules->fac, *facturen);
    }
    // Clears the scripted preview answer so that it cannot reach a later test.
    ~Fixture() { report::Report::setPreviewRunner({}); }

    std::unique_ptr<TTbsPrintenPakbonnen> tab(const QString &programmamap = bronLayouts())
    {
        return std::make_unique<TTbsPrintenPakbonnen>(modules->jet, modules->fac, *data, programmamap);
    }

    // The preview answers with `actie`; an export writes `pdf`.
    void preview(Actie actie, const QString &pdf = {}) { testhulp::beantwoordPreviews(actie, pdf, previews, kopieen); }

    // Each row reads "slip|KodeVerwerking" by slip number.
    QStringList statussen()
    {
        return adm.rijen(QStringLiteral("SELECT Pakbon, KodeVerwerking FROM FactuurPakbonnen ORDER BY Pakbon"));
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
    std::unique_ptr<TDataPrintenFacturen> facturen;
    std::unique_ptr<TDataPrintenPakbonnen> data;
    int previews = 0;
    int kopieen = 0;
};

// Collects the slip numbers in the query's order, so the rows compare the sort order as well as
// the selection.
QStringList geselecteerd(db::Query &q)
{
    QStringList nummers;
    for (q.first(); !q.eof(); q.next())
        nummers << QString::number(q.fieldByName(QStringLiteral("Pakbon")).asInteger());
    return nummers;
}

} // namespace

Q_DECLARE_METATYPE(Actie)
Q_DECLARE_METATYPE(PakbonPrintParameters)

class TestPrintenPakbonnen : public QObject {
    Q_OBJECT

private slots:
    // `alles` only turns "only new" off. The default ranges already take in all four slips,
    // including 104, whose debtor and order are missing.
    void selectie_data()
    {
        QTest::addColumn<PakbonPrintParameters>("p");
        QTest::addColumn<QStringList>("pakbonnen");
        PakbonPrintParameters alles;
        alles.AlleenNieuw = false;
        const auto met = [&](auto wijzig) {
            PakbonPrintParameters p = alles;
            wijzig(p);
            return p;
        };
        QTest::newRow("all, a slip without order or debtor too") << alles << QStringList{"101", "102", "103", "104"};
        // 102 is the only slip at status 1.
        QTest::newRow("only new") << met([](auto &p) { p.AlleenNieuw = true; }) << QStringList{"101", "103", "104"};
        QTest::newRow("debtors 2 to 3") << met([](auto &p) { p.DebVan = 2; p.DebTm = 3; })
                                        << QStringList{"102", "103"};
        QTest::newRow("slips 102 to 103") << met([](auto &p) { p.PakVan = 102; p.PakTm = 103; })
                                          << QStringList{"102", "103"};
        // A missing debtor or order sorts first with its empty values; 102
        // and 103 share route 1 and route sequence 5.
        const QStringList volgorden[] = {{"101", "102", "103", "104"}, {"101", "103", "102", "104"},
                                         {"104", "101", "103", "102"}, {"104", "103", "102", "101"},
                                         {"104", "102", "103", "101"}, {"104", "103", "102", "101"}};
        // One row for each of the six sort orders, named after the tab's own list, with the
        // expected order taken from `volgorden`.
        for (int v = 0; v < 6; ++v)
            QTest::addRow("order %d: %s", v, qPrintable(TTbsPrintenPakbonnen::Volgorden()[v]))
                << met([v](auto &p) { p.Volgorde = v; }) << volgorden[v];
    }
    // Uses the fixture's slip query directly, so no tab, preview or status update is involved.
    void selectie()
    {
        QFETCH(PakbonPrintParameters, p);
        Fixture f;
        db::Query &q = *f.data->QueryPakbonnen;
        q.setSql(TTbsPrintenPakbonnen::SelectieSql(p));
        q.open();
        QTEST(geselecteerd(q), "pakbonnen");
    }

    // Totals per slip; text lines without code and quantities; sizes below
    // 2 as 0; the delivery address from the order, else the debtor's
    // second address, else the debtor's own.
    void berekendeVelden()
    {
        // The slip totals add up every line, the text line included. For 101, ordered is
        // 10+1+2=13, already delivered 0+0+1=1, delivered now 6+1+1=8, and backorder 4+0+0=4.
        Fixture f;
        PakbonPrintParameters p;
        p.AlleenNieuw = false;
        db::Query &q = *f.data->QueryPakbonnen;
        q.setSql(TTbsPrintenPakbonnen::SelectieSql(p));
        q.open();
        q.first();
        QCOMPARE(q.fieldByName(QStringLiteral("calcTotaalBesteld")).asFloat(), 13.0);
        QCOMPARE(q.fieldByName(QStringLiteral("calcTotaalReedsGeleverd")).asFloat(), 1.0);
        QCOMPARE(q.fieldByName(QStringLiteral("calcTotaalLevering")).asFloat(), 8.0);
        QCOMPARE(q.fieldByName(QStringLiteral("calcTotaalBackorder")).asFloat(), 4.0);
        // Opens the lines and the order of the current slip. It must be called again after each
        // q.next(), as below.
        f.data->OpenDetails();
        db::Query &r = *f.data->QueryPakbonregels;
        QStringList regels;
        for (r.first(); !r.eof(); r.next())
            regels << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(r.fieldByName(QStringLiteral("calcArtikelnummer")).asString(),
                               r.fieldByName(QStringLiteral("lookupArtikelnaam")).asString())
                          .arg(r.fieldByName(QStringLiteral("calcAantalBesteld")).asFloat())
                          .arg(r.fieldByName(QStringLiteral("calcAantalLevering")).asFloat())
                          .arg(r.fieldByName(QStringLiteral("calcMaatBerekend")).asFloat());
        // The names come from a lookup, not from the line's own description. The text line shows
        // no code and zeros, and the size 1.5 of M1 is below 2, so it shows as 0.
        QCOMPARE(regels, (QStringList{"A1|Appels|10|6|0", "|Vrije tekst|0|0|0", "M1|Matten|2|1|0"}));
        const auto adres = [&] {
            const db::Query &o = *f.data->QueryOrder;
            return QStringList{o.fieldByName(QStringLiteral("calcAdres")).asString(),
                               o.fieldByName(QStringLiteral("calcPostcode")).asString(),
                               o.fieldByName(QStringLiteral("calcPlaats")).asString()};
        };
        // Order 10 has its own delivery address, which takes precedence over the debtor's
        // addresses.
        QCOMPARE(adres(), (QStringList{"Afleverstraat 5", "9999 ZZ", "Afleverdorp"}));
        q.next(); // 102: the debtor's second address
        f.data->OpenDetails();
        QCOMPARE(adres(), (QStringList{"Magazijnweg 9", "3100 BB", "Loodsdorp"}));
        // The size 2.5 of slip 102 is not below 2, so it is kept.
        QCOMPARE(r.fieldByName(QStringLiteral("calcMaatBerekend")).asFloat(), 2.5);
        q.next(); // 103: the debtor's own address
        f.data->OpenDetails();
        QCOMPARE(adres(), (QStringList{"Dorpsweg 2", "1000", "Tweestad"}));
    }

    // The defaults as the tab shows them before any change.
    void standaardwaarden()
    {
        Fixture f;
        auto tab = f.tab();
        // The control record holds 0, yet the tab offers one copy.
        QCOMPARE(tab->RzSpinEditAantalPakbonnen->value(), 1); // the control record holds 0
        QCOMPARE(tab->RzButtonEditPakbonlayout->text(), QStringLiteral("oud.rtm"));
        QVERIFY(tab->CheckBoxAlleenNieuw->isChecked());
        QVERIFY(!tab->CheckBoxPrintcodeBijwerken->isChecked());
        QCOMPARE(tab->KnoppenVolgorde->checkedId(), 0);
        QCOMPARE(tab->RzButtonEditDebTm->text(), QStringLiteral("999999"));
        QCOMPARE(tab->RzNumericEditPakTm->text(), QStringLiteral("99999999"));
    }

    // The slip as printed: header, delivery address, order data, lines with
    // text lines without code or quantities; the missing layout name falls
    // back on Pakbon.rtm and is remembered empty.
    void geprintePakbon()
    {
        // The upper bound of 101 and the default "only new" select slip 101 alone.
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("p.pdf"));
        f.preview(Actie::Exporteren, pdf);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->RzNumericEditPakTm->setText(QStringLiteral("101"));
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);
        QCOMPARE(f.kopieen, 1);
        // The remembered layout name is cleared after the fallback to Pakbon.rtm.
        QCOMPARE(f.adm.waarde(QStringLiteral("SELECT Pakbonlayout FROM FactuurControlebestand")).toString(), QString());
        const QString tekst = report::test::pdfText(pdf);
        for (const char *verwacht :
             {"PAKBON", "Orvanta Handel BV", "P. Jansen", "Inkoop", "Afleverstraat 5", "9999 ZZ", "Afleverdorp",
              "02-03-2026", "Pakbonnummer", "101", "Ordernummer:", "27-02-2026", "REF-7", "Voorjaarsbestelling",
              "Artikelcode", "Reeds geleverd", "Backorder", "Levering", "Appels Elstar", "10,00", "6,00", "4,00",
              "Let op: breekbaar", "Matten"})
            QVERIFY2(tekst.contains(QString::fromUtf8(verwacht)), verwacht);
        // The text line prints no quantities.
        const QString tekstregel = tekst.section(QStringLiteral("Let op: breekbaar"), 1).section(u'\n', 0, 0);
        // Only the rest of the line after the text is checked, so the 1,00 of other lines does not
        // count.
        QVERIFY2(!tekstregel.contains(QStringLiteral("1,00")), qPrintable(tekstregel));
    }

    // Printing or exporting with the print code box checked moves every selected slip to 1, 104
    // included. With "only new" off, 102 is selected too and stays at 1.
    void status_data()
    {
        QTest::addColumn<Actie>("actie");
        QTest::addColumn<bool>("printcode");
        QTest::addColumn<bool>("alleenNieuw");
        QTest::addColumn<QStringList>("statussen");
        const QStringList ongewijzigd{"101|0", "102|1", "103|0", "104|0"};
        const QStringList geprint{"101|1", "102|1", "103|1", "104|1"};
        QTest::newRow("preview closed") << Actie::Sluiten << true << true << ongewijzigd;
        QTest::newRow("printed without Printcode bijwerken") << Actie::Printen << false << true << ongewijzigd;
        QTest::newRow("printed") << Actie::Printen << true << true << geprint;
        QTest::newRow("exported") << Actie::Exporteren << true << true << geprint;
        QTest::newRow("printed slips again") << Actie::Printen << true << false << geprint;
    }
    // The preview answer is set before the tab exists. ScriptedDialogs records each message.
    void status()
    {
        QFETCH(Actie, actie);
        QFETCH(bool, printcode);
        QFETCH(bool, alleenNieuw);
        Fixture f;
        QTemporaryDir map;
        f.preview(actie, map.filePath(QStringLiteral("p.pdf")));
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->CheckBoxPrintcodeBijwerken->setChecked(printcode);
        tab->CheckBoxAlleenNieuw->setChecked(alleenNieuw);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);
        QTEST(f.statussen(), "statussen");
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void nietsGeselecteerd()
    {
        Fixture f;
        f.preview(Actie::Printen);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // A lower bound of 200 lies above every slip.
        tab->RzNumericEditPakVan->setText(QStringLiteral("200"));
        tab->CheckBoxPrintcodeBijwerken->setChecked(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{Geen});
        QCOMPARE(f.previews, 0);
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    // A chosen layout that cannot be read: told, then "no data"; nothing
    // printed, no status changed, the remembered name kept.
    void layoutNietTeLaden()
    {
        // Writes a truncated JSON file and closes it before the tab tries to read it.
        Fixture f;
        QTemporaryDir map;
        const QString kapot = map.filePath(QStringLiteral("kapot.rtm"));
        QFile bestand(kapot);
        QVERIFY(bestand.open(QIODevice::WriteOnly));
        bestand.write("{\"format\": ");
        bestand.close();
        f.preview(Actie::Printen);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->RzButtonEditPakbonlayout->setText(kapot);
        tab->CheckBoxPrintcodeBijwerken->setChecked(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(),
                 (QStringList{QStringLiteral("Layout ") + kapot + QStringLiteral(" kon niet geopend worden"), Geen}));
        QCOMPARE(f.previews, 0);
        QCOMPARE(f.statussen(), (QStringList{"101|0", "102|1", "103|0", "104|0"}));
        // Unlike the fallback in geprintePakbon, a failed chosen layout leaves the remembered name
        // as it was.
        QCOMPARE(f.adm.waarde(QStringLiteral("SELECT Pakbonlayout FROM FactuurControlebestand")).toString(),
                 QStringLiteral("oud.rtm"));
    }
};

QTEST_MAIN(TestPrintenPakbonnen)
#include "test_printenpakbonnen.moc"
