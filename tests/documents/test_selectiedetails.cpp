// The prints of invoices, packing slips and order confirmations read the
// details of their whole selection at once (lines, debtors, orders, line
// totals) and show those of each document in turn. On an administration
// with the awkward cases (a document without lines between two with lines,
// a debtor or an order that is missing, an invoice whose first order is
// missing while a later line names one that exists, an order or slip of
// another debtor than the document's, a delivery address taken from the
// document's own debtor) and in every sort order, each document must show
// exactly what the detail queries opened for it alone show, field by field
// (calculated and lookup fields included); the linking is also checked by
// hand in an order that is not by number, and read back from the PDF, whose
// text must be that of the same print with the details opened per document.

#include <functional>

#include <QTemporaryDir>
#include <QtTest>

#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/DataPrintenOrderbevestigingen.h"
#include "documents/DataPrintenPakbonnen.h"
#include "documents/TbsPrintenFacturen.h"
#include "documents/TbsPrintenOrderbevestigingen.h"
#include "documents/TbsPrintenPakbonnen.h"
#include "platform/db/Query.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PreviewHulp.h"

using namespace orv;
using orv::testhulp::bronLayouts;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;

namespace {

enum class Soort { Factuur, Pakbon, Orderbevestiging };

Rij factuur(qint64 nummer, qint64 debiteur, QDate datum)
{
    return rij("FactuurFacturen", {{"Factuur", nummer}, {"Debiteurennummer", debiteur}, {"Datum", datum},
                                   {"Valutakode", 0}, {"ValutaSubtotaal", 10.0}, {"ValutaBTWBasis1", 10.0},
                                   {"ValutaBTWBedrag1", 2.1}, {"ValutaFactuurbedrag", 12.1}});
}

// A line described "<document>-<line>", naming `order`.
Rij factuurregel(qint64 factuur, int regel, const char *artikel, qint64 order)
{
    return rij("FactuurFactuurregels",
               {{"Factuur", factuur}, {"Regelnummer", regel}, {"Artikelnummer", QString::fromLatin1(artikel)},
                {"Omschrijving", QStringLiteral("%1-%2").arg(factuur).arg(regel)}, {"Aantal", 2.0},
                {"Stukprijs", artikel == QLatin1String("Tekst") ? 0.0 : 5.0}, {"Regeltotaal", 10.0}, {"BTWKode", 1},
                {"Order", order}, {"MaatBerekend", 2.5}});
}

Rij pakbon(qint64 nummer, qint64 debiteur, qint64 order)
{
    return rij("FactuurPakbonnen", {{"Pakbon", nummer}, {"Order", order}, {"Debiteurennummer", debiteur},
                                    {"Datum", QDate(2026, 3, 2)}});
}

Rij pakbonregel(qint64 pakbon, int regel, const char *artikel, double besteld, double levering)
{
    return rij("FactuurPakbonregels",
               {{"Pakbon", pakbon}, {"Regelnummer", regel}, {"Artikelnummer", QString::fromLatin1(artikel)},
                {"Omschrijving", QStringLiteral("%1-%2").arg(pakbon).arg(regel)}, {"AantalBesteld", besteld},
                {"AantalLevering", levering}, {"AantalBackorder", besteld - levering}, {"Prijs", 2.5}});
}

// Debtors 1 Jansen, 2 Later (deferred), 3 Zonder BTW, 4 Appel (a second
// address); debtor 9 does not exist, nor does order 699.
//   orders 601 debtor 1, its own delivery address, three lines
//          602 debtor 3, one line;  603 debtor 9, one line;  604 debtor 4, no lines
//   invoices 701 debtor 1: lines without order, of 602, of 601 (first order 602)
//            702 debtor 3: no lines
//            703 debtor 9: lines without order and of 601
//            704 debtor 4: lines of 699 and of 602 (first order 699, missing)
//            705 debtor 2: a line of 603 (an order without address: debtor 2's)
//   slips    801 debtor 1 order 601, three lines;  802 debtor 3 order 602, no lines
//            803 debtor 9 order 699, one line;    804 debtor 4 order 602, two lines
class Fixture {
public:
    Fixture()
    {
        adm.order(601, 1, QDate(2026, 3, 1), {{"A1", 3, 0, 0, 1.115}, {"Tekst", 0, 0, 0, 0}, {"B2", 2, 0, 1, 0}});
        adm.order(602, 3, QDate(2026, 3, 2), {{"B2", 4, 0, 0, 2.5, 10}});
        adm.order(603, 9, QDate(2026, 3, 3), {{"A1", 1, 0, 0, 10}});
        adm.order(604, 4, QDate(2026, 3, 4), {});
        AdministratieMaker::schrijfRijen(
            adm.db,
            {rij("Debiteuren", {{"Nummer", 4}, {"Naam", "Appel"}}),
             rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}}),
             factuur(701, 1, QDate(2026, 3, 5)), factuur(702, 3, QDate(2026, 3, 1)), factuur(703, 9, QDate(2026, 3, 3)),
             factuur(704, 4, QDate(2026, 3, 2)), factuur(705, 2, QDate(2026, 3, 4)),
             factuurregel(701, 1, "A1", 0), factuurregel(701, 2, "B2", 602), factuurregel(701, 3, "Tekst", 601),
             factuurregel(703, 1, "M1", 0), factuurregel(703, 2, "A1", 601), factuurregel(704, 1, "A1", 699),
             factuurregel(704, 2, "B2", 602), factuurregel(705, 1, "B2", 603),
             pakbon(801, 1, 601), pakbon(802, 3, 602), pakbon(803, 9, 699), pakbon(804, 4, 602),
             pakbonregel(801, 1, "A1", 10, 6), pakbonregel(801, 2, "Tekst", 1, 1), pakbonregel(801, 3, "M1", 2, 1),
             pakbonregel(803, 1, "B2", 5, 5), pakbonregel(804, 1, "B2", 4, 4), pakbonregel(804, 2, "A1", 3.5, 1.25)});
        const auto sql = [this](const char *tekst) { adm.db.execute(QString::fromUtf8(tekst)); };
        sql("UPDATE FactuurOrderregels SET Omschrijving=[Order] || '-' || Regelnummer");
        sql("UPDATE FactuurOrders SET Adres='Afleverstraat 5', Postcode='9999 ZZ', Plaats='Afleverdorp' "
            "WHERE [Order]=601");
        sql("UPDATE Debiteuren SET Adres='Kerkstraat 1', Postcode='5000', Plaats='Eenstad' WHERE Nummer=1");
        sql("UPDATE Debiteuren SET Adres='Dorpsweg 2', Postcode='1000', Plaats='Tweestad' WHERE Nummer=2");
        sql("UPDATE Debiteuren SET Adres='Hoofdweg 3', Postcode='3000', Plaats='Driestad' WHERE Nummer=3");
        sql("UPDATE Debiteuren SET Adres='Appelweg 4', Postcode='4000', Plaats='Vierstad', Adres2='Magazijnweg 9', "
            "Postcode2='3100 BB', Plaats2='Loodsdorp' WHERE Nummer=4");
        sql("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV'");
        modules = std::make_unique<testhulp::Modules>(adm.pad());
        facturen = std::make_unique<TDataPrintenFacturen>(modules->jet, modules->fac);
        pakbonnen = std::make_unique<TDataPrintenPakbonnen>(modules->jet, modules->fac, *facturen);
        orders = std::make_unique<TDataPrintenOrderbevestigingen>(modules->jet, modules->fac, *facturen);
    }
    ~Fixture() { report::Report::setPreviewRunner({}); }

    // A print's data: its selection in sort order `volgorde`, the
    // pipelines of its layouts, how the details are read at once, shown,
    // let go, and opened per document.
    struct Print {
        db::Query *selectie;
        Pipelinebronnen bronnen;
        std::vector<report::Pipeline *> selectiepipelines;
        std::function<void()> lees, toon, sluit, openDetails;
    };
    Print print(Soort soort, int volgorde)
    {
        switch (soort) {
        case Soort::Factuur: {
            FactuurPrintParameters p;
            p.DebTm = 999999;
            p.FacTm = 99999999;
            p.FactuurUitgesteld = true;
            p.Volgorde = volgorde;
            return van(*facturen, *facturen->QueryFacturen, TTbsPrintenFacturen::SelectieSql(p),
                       TTbsPrintenFacturen::Pipelines(*facturen));
        }
        case Soort::Pakbon: {
            PakbonPrintParameters p;
            p.AlleenNieuw = false;
            p.Volgorde = volgorde;
            return van(*pakbonnen, *pakbonnen->QueryPakbonnen, TTbsPrintenPakbonnen::SelectieSql(p),
                       TTbsPrintenPakbonnen::Pipelines(*pakbonnen));
        }
        case Soort::Orderbevestiging:
            break;
        }
        OrderbevestigingParameters p;
        p.DebTm = 999999;
        p.OrdTm = 99999999;
        p.Volgorde = volgorde;
        return van(*orders, *orders->QueryOrders, TTbsPrintenOrderbevestigingen::SelectieSql(p),
                   TTbsPrintenOrderbevestigingen::Pipelines(*orders));
    }
    template <class Data>
    static Print van(Data &d, db::Query &selectie, const QStringList &sql, Pipelinebronnen bronnen)
    {
        selectie.close();
        selectie.setSql(sql);
        Data *data = &d;
        return {&selectie, std::move(bronnen), d.Selectiepipelines(), [data] { data->LeesSelectiedetails(); },
                [data] { data->ToonSelectiedetails(); }, [data] { data->SluitSelectiedetails(); },
                [data] { data->OpenDetails(); }};
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
    std::unique_ptr<TDataPrintenFacturen> facturen;
    std::unique_ptr<TDataPrintenPakbonnen> pakbonnen;
    std::unique_ptr<TDataPrintenOrderbevestigingen> orders;
};

// The pipelines of a print by name: over the sources, or with those read
// for the whole selection in their place.
struct Pijpen {
    std::vector<std::unique_ptr<report::DataSourcePipeline>> eigen;
    std::vector<report::Pipeline *> lijst;   // the selection's own pipeline first
    report::Pipeline &operator[](const char *naam) const
    {
        for (report::Pipeline *p : lijst)
            if (p->name() == QLatin1String(naam))
                return *p;
        qFatal("geen pijplijn %s", naam);
    }
};

Pijpen pijpen(const Fixture::Print &print, bool selectie)
{
    Pijpen uit{MaakPipelines(print.bronnen), {}};
    for (const auto &p : uit.eigen) {
        report::Pipeline *gekozen = p.get();
        if (selectie)
            for (report::Pipeline *s : print.selectiepipelines)
                if (s->name() == p->name())
                    gekozen = s;
        uit.lijst.push_back(gekozen);
    }
    return uit;
}

QString velden(const report::Pipeline &p)
{
    QStringList uit;
    for (const QString &v : p.fields())
        uit << v + u'=' + p.value(v).toString();
    return uit.join(u'|');
}

// Everything the pipelines offer, document by document, the details shown
// by `toon` after the report moved to the document.
QStringList inhoud(db::Dataset &selectie, const Pijpen &pijpen, const std::function<void()> &toon)
{
    QStringList uit;
    for (selectie.first(); !selectie.eof(); selectie.next()) {
        toon();
        uit << velden(*pijpen.lijst.front());
        for (std::size_t i = 1; i < pijpen.lijst.size(); ++i) {
            report::Pipeline &p = *pijpen.lijst[i];
            if (!p.isTraversing()) {
                uit << p.name() + u':' + velden(p);
                continue;
            }
            int n = 0;
            for (p.first(); !p.eof(); p.next())
                uit << p.name() + QString::number(++n) + u':' + velden(p);
            uit << p.name() + QStringLiteral(": %1 rows").arg(n);
        }
    }
    return uit;
}

QString lijst(report::Pipeline &p, const char *veld)
{
    QStringList uit;
    for (p.first(); !p.eof(); p.next())
        uit << p.value(QString::fromLatin1(veld)).toString();
    return uit.join(u',');
}

QString waarde(const report::Pipeline &p, const char *veld)
{
    return p.value(QString::fromLatin1(veld)).toString();
}

// Per document, as the print shows it: number, debtor, lines, and order
// and delivery address (the confirmation's own address).
QStringList overzicht(Soort soort, db::Dataset &selectie, const Pijpen &p, const std::function<void()> &toon)
{
    QStringList uit;
    for (selectie.first(); !selectie.eof(); selectie.next()) {
        toon();
        QStringList r;
        switch (soort) {
        case Soort::Factuur:
            r << waarde(p["DBPipelineFacturen"], "Factuur") << waarde(p["DBPipelineDebiteur"], "Naam")
              << lijst(p["DBPipelineFactuurregels"], "Omschrijving") << waarde(p["DBPipelineFactuurOrder"], "Order")
              << waarde(p["DBPipelineFactuurOrder"], "calcAfleverAdres");
            break;
        case Soort::Pakbon:
            r << waarde(p["DBPipelinePakbonnen"], "Pakbon") << waarde(p["DBPipelineDebiteur"], "Naam")
              << lijst(p["DBPipelinePakbonregels"], "Omschrijving") << waarde(p["DBPipelineOrder"], "Order")
              << waarde(p["DBPipelineOrder"], "calcAdres") << waarde(p["DBPipelinePakbonnen"], "calcTotaalLevering");
            break;
        case Soort::Orderbevestiging:
            r << waarde(p["DBPipelineOrders"], "Order") << waarde(p["DBPipelineDebiteur"], "Naam")
              << lijst(p["DBPipelineOrderregels"], "Omschrijving") << waarde(p["DBPipelineOrders"], "calcAdres");
            break;
        }
        uit << r.join(u'|');
    }
    return uit;
}

// The same selection printed with the same layout the slow way: every
// document's detail queries opened for it alone before its page.
bool perDocumentGeprint(const report::Report &gedaan, const Pipelinebronnen &bronnen,
                        const std::function<void()> &openDetails, const QString &pdf)
{
    report::Report rapport(gedaan.layout());
    const auto pipelines = MaakPipelines(bronnen);
    for (const auto &p : pipelines)
        rapport.engine().addPipeline(p.get());
    rapport.engine().onBeforeGenerate(rapport.layout().name, openDetails);
    rapport.setDevice(report::Report::Device::PdfFile);
    rapport.setOutputFile(pdf);
    return rapport.print() == report::Report::Outcome::Written;
}

// The print of a tab, then the same selection with the same layout the
// slow way into `traag`.
template <class Tab, class Data>
bool beideGeprint(Tab &tab, bool (Tab::*print)(), report::Report &(Tab::*rapport)(), Data &data, const QString &traag)
{
    return (tab.*print)() &&
           perDocumentGeprint((tab.*rapport)(), Tab::Pipelines(data), [&data] { data.OpenDetails(); }, traag);
}

QStringList paginas(const QString &pdf)
{
    QStringList p = report::test::pdfText(pdf).split(u'\f');
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

// The descriptions "<document>-<line>" a page holds.
QStringList omschrijvingen(const QString &pagina)
{
    QStringList uit;
    const QRegularExpression patroon(QStringLiteral("\\b(\\d{3}-\\d)\\b"));
    for (auto it = patroon.globalMatch(pagina); it.hasNext();)
        uit << it.next().captured(1);
    return uit;
}

} // namespace

Q_DECLARE_METATYPE(Soort)

class TestSelectiedetails : public QObject {
    Q_OBJECT

private slots:
    // Field for field what the detail queries opened per document show.
    void zoalsPerDocument_data()
    {
        QTest::addColumn<Soort>("soort");
        QTest::addColumn<int>("volgorde");
        for (int v = 0; v < 8; ++v)
            QTest::addRow("invoices, order %d", v) << Soort::Factuur << v;
        for (int v = 0; v < 6; ++v)
            QTest::addRow("packing slips, order %d", v) << Soort::Pakbon << v;
        for (int v = 0; v < 3; ++v)
            QTest::addRow("order confirmations, order %d", v) << Soort::Orderbevestiging << v;
    }
    void zoalsPerDocument()
    {
        QFETCH(Soort, soort);
        QFETCH(int, volgorde);
        Fixture f;
        const Fixture::Print print = f.print(soort, volgorde);
        print.selectie->open();
        QVERIFY(print.selectie->recordCount() >= 4);
        const QStringList perDocument = inhoud(*print.selectie, pijpen(print, false), print.openDetails);
        print.lees();
        const QStringList ineens = inhoud(*print.selectie, pijpen(print, true), print.toon);
        print.sluit();
        QCOMPARE(ineens.size(), perDocument.size());
        for (int i = 0; i < ineens.size(); ++i)
            QCOMPARE(ineens[i], perDocument[i]);
    }

    // The linking by hand, in an order not by number (by debtor name: a
    // missing debtor first).
    void koppeling_data()
    {
        QTest::addColumn<Soort>("soort");
        QTest::addColumn<QStringList>("documenten");
        QTest::newRow("invoices") << Soort::Factuur
                                  << QStringList{"703||703-1,703-2|601|Afleverstraat 5", "704|Appel|704-1,704-2||",
                                                 "701|Jansen|701-1,701-2,701-3|602|Kerkstraat 1",
                                                 "705|Later|705-1|603|Dorpsweg 2", "702|Zonder BTW|||"};
        QTest::newRow("packing slips") << Soort::Pakbon
                                       << QStringList{"803||803-1|||5", "804|Appel|804-1,804-2|602|Magazijnweg 9|5.25",
                                                      "801|Jansen|801-1,801-2,801-3|601|Afleverstraat 5|8",
                                                      "802|Zonder BTW||602|Hoofdweg 3|0"};
        QTest::newRow("order confirmations")
            << Soort::Orderbevestiging
            << QStringList{"603||603-1|", "604|Appel||Appelweg 4", "601|Jansen|601-1,601-2,601-3|Afleverstraat 5",
                           "602|Zonder BTW|602-1|Hoofdweg 3"};
    }
    void koppeling()
    {
        QFETCH(Soort, soort);
        QFETCH(QStringList, documenten);
        Fixture f;
        const Fixture::Print print = f.print(soort, 2);
        print.selectie->open();
        print.lees();
        QCOMPARE(overzicht(soort, *print.selectie, pijpen(print, true), print.toon), documenten);
        // Read again after a walk in another order: each document still shows its own.
        print.selectie->last();
        print.toon();
        QCOMPARE(overzicht(soort, *print.selectie, pijpen(print, true), print.toon), documenten);
    }

    // The printed pages: every invoice, packing slip and confirmation shows
    // its own lines and no other's, the one without lines none; a range of
    // numbers reads the details of its own documents only.
    void geprint_data()
    {
        QTest::addColumn<Soort>("soort");
        QTest::addColumn<qint64>("van");
        QTest::addColumn<qint64>("tm");
        QTest::addColumn<QStringList>("documenten");
        QTest::addColumn<QStringList>("regels");
        QTest::newRow("invoices") << Soort::Factuur << qint64(0) << qint64(99999999)
                                  << QStringList{"703", "704", "701", "705", "702"}
                                  << QStringList{"703-1 703-2", "704-1 704-2", "701-1 701-2 701-3", "705-1", ""};
        QTest::newRow("invoices 702 to 704") << Soort::Factuur << qint64(702) << qint64(704)
                                             << QStringList{"703", "704", "702"}
                                             << QStringList{"703-1 703-2", "704-1 704-2", ""};
        QTest::newRow("packing slips") << Soort::Pakbon << qint64(0) << qint64(99999999)
                                       << QStringList{"803", "804", "801", "802"}
                                       << QStringList{"803-1", "804-1 804-2", "801-1 801-2 801-3", ""};
        QTest::newRow("packing slips 802 to 803") << Soort::Pakbon << qint64(802) << qint64(803)
                                                  << QStringList{"803", "802"} << QStringList{"803-1", ""};
        QTest::newRow("order confirmations") << Soort::Orderbevestiging << qint64(0) << qint64(99999999)
                                             << QStringList{"603", "604", "601", "602"}
                                             << QStringList{"603-1", "", "601-1 601-2 601-3", "602-1"};
        QTest::newRow("order confirmations 602 to 604") << Soort::Orderbevestiging << qint64(602) << qint64(604)
                                                        << QStringList{"603", "604", "602"}
                                                        << QStringList{"603-1", "", "602-1"};
    }
    void geprint()
    {
        QFETCH(Soort, soort);
        QFETCH(qint64, van);
        QFETCH(qint64, tm);
        QFETCH(QStringList, documenten);
        QFETCH(QStringList, regels);
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("print.pdf"));
        const QString traag = map.filePath(QStringLiteral("per-document.pdf"));
        int previews = 0, kopieen = 0;
        testhulp::beantwoordPreviews(testhulp::Actie::Exporteren, pdf, previews, kopieen);
        ui::ScriptedDialogs dialogen;
        if (soort == Soort::Factuur) {
            TTbsPrintenFacturen tab(f.modules->jet, f.modules->fac, *f.facturen, bronLayouts());
            tab.DebTm = 999999;
            tab.FacVan = van;
            tab.FacTm = tm;
            tab.FactuurUitgesteld = true;
            tab.Volgorde = 2;
            QVERIFY(beideGeprint(tab, &TTbsPrintenFacturen::PrintFacturen, &TTbsPrintenFacturen::ppReportFactuur,
                                 *f.facturen, traag));
        } else if (soort == Soort::Orderbevestiging) {
            TTbsPrintenOrderbevestigingen tab(f.modules->jet, f.modules->fac, *f.facturen, bronLayouts());
            tab.DebTm = 999999;
            tab.OrdVan = van;
            tab.OrdTm = tm;
            tab.Volgorde = 2;
            QVERIFY(beideGeprint(tab, &TTbsPrintenOrderbevestigingen::PrintOrderbevestigingen,
                                 &TTbsPrintenOrderbevestigingen::ppReportOrderbevestiging, tab.data(), traag));
        } else {
            TTbsPrintenPakbonnen tab(f.modules->jet, f.modules->fac, *f.pakbonnen, bronLayouts());
            tab.AlleenNieuw = false;
            tab.PakVan = van;
            tab.PakTm = tm;
            tab.Volgorde = 2;
            QVERIFY(beideGeprint(tab, &TTbsPrintenPakbonnen::PrintPakbonnen, &TTbsPrintenPakbonnen::ppReportPakbon,
                                 *f.pakbonnen, traag));
        }
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(previews, 1);
        const QStringList p = paginas(pdf);
        QCOMPARE(p.size(), documenten.size());
        for (int i = 0; i < p.size(); ++i) {
            QVERIFY2(p[i].contains(documenten[i]), qPrintable(p[i]));
            QCOMPARE(omschrijvingen(p[i]).join(u' '), regels[i]);
        }
        // Page for page the text of the print with its details opened per document.
        QCOMPARE(p, paginas(traag));
    }
};

QTEST_MAIN(TestSelectiedetails)
#include "test_selectiedetails.moc"
