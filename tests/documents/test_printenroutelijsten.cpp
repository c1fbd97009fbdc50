// The route list on a real administration: the sums per route, turnover
// group and article over the selected packing slips for each range, the
// articles and slips it leaves out, and the printed list read back from
// its PDF (a page per route).

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "data/DataModules.h"
#include "data/EerdereVersie.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/TbsPrintenRoutelijsten.h"
#include "platform/db/Query.h"
#include "platform/report/PreviewDialog.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "common/BereikEdit.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PrintTabHulp.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;
using Rijen = std::vector<orv::Rij>;
using P = TTbsPrintenRoutelijsten::Parameters;

namespace {

Rijen pakbon(qint64 nummer, qint64 order, QDate datum, std::initializer_list<std::pair<const char *, double>> regels)
{
    Rijen rijen{rij("FactuurPakbonnen", {{"Pakbon", nummer}, {"Order", order}, {"Datum", datum}, {"KodeVerwerking", 1}})};
    int n = 0;
    for (const auto &[artikel, aantal] : regels)
        rijen.push_back(rij("FactuurPakbonregels", {{"Pakbon", nummer}, {"Regelnummer", ++n},
                                                    {"Artikelnummer", QString::fromLatin1(artikel)},
                                                    {"AantalLevering", aantal}}));
    return rijen;
}

// Routes 1 "Noord" and 2 "Zuid"; turnover groups 1 "Fruit" and 2 "Groente".
// Articles on the list: A1 (Fruit), B2 and C3 (Groente); M1 and Tekst not.
//   order 1 debtor 1 route 1: slip 101 (1 March) A1 5, B2 2, M1 3, Tekst 0;
//                             slip 105 (1 March) an article that does not exist
//   order 2 debtor 3 route 1: slip 102 (5 March) A1 7
//   order 3 debtor 1 route 2: slip 103 (1 April) A1 1.5, C3 4
//   slip 104 (1 March) of an order that does not exist: A1 100
class Fixture {
public:
    Fixture()
    {
        Rijen rijen{
            rij("FactuurRoutes", {{"Route", 1}, {"Naam", "Noord"}}),
            rij("FactuurRoutes", {{"Route", 2}, {"Naam", "Zuid"}}),
            rij("FactuurOmzetgroepen", {{"Omzetgroep", 1}, {"Naam", "Fruit"}}),
            rij("FactuurOmzetgroepen", {{"Omzetgroep", 2}, {"Naam", "Groente"}}),
            rij("FactuurArtikelen", {{"Artikelnummer", "C3"}, {"Naam", "Courgettes"}, {"BTWKode", 2}}),
            rij("FactuurOrders", {{"Order", 1}, {"Debiteurennummer", 1}, {"Route", 1}}),
            rij("FactuurOrders", {{"Order", 2}, {"Debiteurennummer", 3}, {"Route", 1}}),
            rij("FactuurOrders", {{"Order", 3}, {"Debiteurennummer", 1}, {"Route", 2}}),
        };
        AdministratieMaker::schrijfRijen(adm.db, rijen);
        for (const Rijen &p : {pakbon(101, 1, QDate(2026, 3, 1), {{"A1", 5}, {"B2", 2}, {"M1", 3}, {"Tekst", 0}}),
                               pakbon(102, 2, QDate(2026, 3, 5), {{"A1", 7}}),
                               pakbon(103, 3, QDate(2026, 4, 1), {{"A1", 1.5}, {"C3", 4}}),
                               pakbon(104, 99, QDate(2026, 3, 1), {{"A1", 100}}),
                               pakbon(105, 1, QDate(2026, 3, 1), {{"X9", 8}})})
            AdministratieMaker::schrijfRijen(adm.db, p);
        sql("UPDATE FactuurArtikelen SET Routelijst=1, Omzetgroep=2, Eenheid='kist' WHERE Artikelnummer IN ('B2','C3')");
        sql("UPDATE FactuurArtikelen SET Routelijst=1, Omzetgroep=1, Eenheid='doos' WHERE Artikelnummer='A1'");
        sql("UPDATE FactuurArtikelen SET Routelijst=0 WHERE Artikelnummer IN ('M1','Tekst')");
        sql("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV'");
        modules = std::make_unique<testhulp::Modules>(adm.pad());
    }
    ~Fixture() { report::Report::setPreviewRunner({}); }

    void sql(const char *tekst) { adm.db.execute(QString::fromUtf8(tekst)); }

    std::unique_ptr<TTbsPrintenRoutelijsten> tab()
    {
        return std::make_unique<TTbsPrintenRoutelijsten>(modules->jet, modules->fac);
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
};

P alles()
{
    P p;
    p.PkDVan = QDate(2026, 1, 1);
    p.PkDTm = QDate(2026, 12, 31);
    return p;
}

// "route|turnover group|article|quantity" of every row, in the query's order.
QStringList gelezen(TTbsPrintenRoutelijsten &tab)
{
    QStringList uit;
    db::Query &q = *tab.QueryRoutelijst;
    for (q.first(); !q.eof(); q.next())
        uit << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.fieldByName(QStringLiteral("Route")).asString(),
                        q.fieldByName(QStringLiteral("Omzetgroep")).asString(),
                        q.fieldByName(QStringLiteral("Artikelnummer")).asString())
                   .arg(q.fieldByName(QStringLiteral("ArtAantal")).asFloat());
    return uit;
}

// Types over the whole text of an edit, as a user selects it and types.
void typOver(QWidget *edit, const QString &tekst)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, tekst);
}

} // namespace

Q_DECLARE_METATYPE(TTbsPrintenRoutelijsten::Parameters)

class TestPrintenRoutelijsten : public QObject {
    Q_OBJECT

private slots:
    void selectie_data()
    {
        QTest::addColumn<P>("p");
        QTest::addColumn<QStringList>("regels");
        const auto met = [](auto wijzig) {
            P p = alles();
            wijzig(p);
            return p;
        };
        // Missing articles, articles off the list and slips without an
        // order are left out; A1 of two slips on route 1 is summed.
        QTest::newRow("all") << alles() << QStringList{"1|1|A1|12", "1|2|B2|2", "2|1|A1|1.5", "2|2|C3|4"};
        QTest::newRow("debtor 3") << met([](P &p) { p.DebVan = p.DebTm = 3; }) << QStringList{"1|1|A1|7"};
        QTest::newRow("slips 102 to 103") << met([](P &p) { p.PakVan = 102; p.PakTm = 103; })
                                          << QStringList{"1|1|A1|7", "2|1|A1|1.5", "2|2|C3|4"};
        QTest::newRow("dates inclusive") << met([](P &p) { p.PkDVan = QDate(2026, 3, 5); p.PkDTm = QDate(2026, 4, 1); })
                                         << QStringList{"1|1|A1|7", "2|1|A1|1.5", "2|2|C3|4"};
        QTest::newRow("route 2") << met([](P &p) { p.RouVan = p.RouTm = 2; }) << QStringList{"2|1|A1|1.5", "2|2|C3|4"};
        QTest::newRow("nothing") << met([](P &p) { p.RouVan = p.RouTm = 3; }) << QStringList{};
    }
    void selectie()
    {
        QFETCH(P, p);
        QFETCH(QStringList, regels);
        Fixture f;
        auto tab = f.tab();
        tab->parameters = p;
        QCOMPARE(tab->OpenRoutelijst(), !regels.isEmpty());
        QCOMPARE(gelezen(*tab), regels);
    }

    void tekstregelAlleenMetRoutelijst()
    {
        Fixture f;
        f.sql("UPDATE FactuurArtikelen SET Routelijst=1 WHERE Artikelnummer='Tekst'");
        auto tab = f.tab();
        tab->parameters = alles();
        tab->parameters.RouTm = 1;
        QVERIFY(tab->OpenRoutelijst());
        QCOMPARE(gelezen(*tab), (QStringList{"1||Tekst|0", "1|1|A1|12", "1|2|B2|2"}));
    }

    // An administration of an earlier version: M1's and Tekst's empty
    // Routelijst means no, so they stay off the list as before.
    void eerdereVersie()
    {
        Fixture f;
        test::zoalsEerdereVersie(f.adm.db);
        QVERIFY(f.adm.db.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurArtikelen WHERE Routelijst IS NULL")).toInt() >= 2);
        auto tab = f.tab();
        tab->parameters = alles();
        QVERIFY(tab->OpenRoutelijst());
        QCOMPARE(gelezen(*tab), (QStringList{"1|1|A1|12", "1|2|B2|2", "2|1|A1|1.5", "2|2|C3|4"}));
    }

    // The from-date cleared with the keys: the list starts at the first
    // slip, and no made-up date stands in for the empty one.
    void zonderVanafdatum()
    {
        Fixture f;
        int getoond = 0;
        report::Report::setPreviewRunner([&getoond](report::PreviewDialog &) { ++getoond; });
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        typOver(tab->JvDateEditPakbondatumVan, QString());
        typOver(tab->JvDateEditPakbondatumTm, QStringLiteral("05-03-2026"));
        QCOMPARE(tab->JvDateEditPakbondatumVan->text(), QString());
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(getoond, 1);
        QCOMPARE(gelezen(*tab), (QStringList{"1|1|A1|12", "1|2|B2|2"}));
        QVERIFY(tab->QueryRoutelijst->paramByName(QStringLiteral("ParPkDVan")).isNull());
    }

    // A date that cannot be read is told, naming its edit; nothing prints.
    void ongeldigeDatum_data()
    {
        QTest::addColumn<bool>("van");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("van: 31 februari") << true << "31-02-2026";
        QTest::newRow("t/m: letter O") << false << "O1-03-2026";
    }
    void ongeldigeDatum()
    {
        QFETCH(bool, van);
        QFETCH(QString, tekst);
        Fixture f;
        int getoond = 0;
        report::Report::setPreviewRunner([&getoond](report::PreviewDialog &) { ++getoond; });
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        QWidget *edit = van ? static_cast<QWidget *>(tab->JvDateEditPakbondatumVan)
                            : static_cast<QWidget *>(tab->JvDateEditPakbondatumTm);
        typOver(edit, tekst);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(),
                 QStringList{van ? QStringLiteral("Pakbondatum van is geen geldige datum")
                                 : QStringLiteral("Pakbondatum t/m is geen geldige datum")});
        QCOMPARE(getoond, 0);
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void pdfMetTweeRoutes()
    {
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("routes.pdf"));
        testhulp::exporteerPreviewsNaar(pdf);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        QCOMPARE(tab->JvDateEditPakbondatumVan->date(), std::optional(QDate(2026, 1, 1)));
        QCOMPARE(tab->JvDateEditPakbondatumTm->date(), std::optional(QDate::currentDate()));
        tab->JvDateEditPakbondatumTm->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(tab->LaatsteUitkomst(), report::Report::Outcome::Exported);
        QVERIFY(tab->SpdButtonStart->isEnabled());

        QStringList paginas = report::test::pdfText(pdf).split(u'\f');
        if (paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        QCOMPARE(paginas.size(), 2);
        const auto bevat = [](const QString &pagina, const QStringList &teksten) {
            for (const QString &t : teksten)
                QVERIFY2(pagina.contains(t), qPrintable(t + QStringLiteral(" niet in:\n") + pagina));
        };
        bevat(paginas[0], {"Routelijst", "Administratie:", "Orvanta Handel BV", "Noord", "Artikelcode", "Omschrijving",
                           "Aantal", "Eenheid", "Fruit", "Groente", "Appels", "12,00", "doos", "Bonen", "2,00", "kist",
                           "Datum:", "Blad:"});
        QVERIFY(!paginas[0].contains(QStringLiteral("Zuid")));
        QVERIFY(!paginas[0].contains(QStringLiteral("Matten")));
        bevat(paginas[1], {"Zuid", "Appels", "1,50", "Courgettes", "4,00"});
        QVERIFY(!paginas[1].contains(QStringLiteral("Noord")));

        // A range without packing slips says so and prints nothing.
        tab->RzButtonEditRouteVan->setText(QStringLiteral("9"));
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("Er zijn geen gegevens aanwezig")});
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void registratie()
    {
        Fixture f;
        const auto routes = testhulp::geregistreerdTabblad<TTbsPrintenRoutelijsten>(
            *f.modules, QStringLiteral("TTbsPrintenRoutelijsten"));
        QVERIFY(routes);
        QCOMPARE(routes->RzButtonEditRouteVan->maxLength(), 4);
        QCOMPARE(routes->RzButtonEditRouteTm->text(), QStringLiteral("255"));
        QCOMPARE(routes->RzNumericEditPakTm->text(), QStringLiteral("99999999"));
    }
};

QTEST_MAIN(TestPrintenRoutelijsten)
#include "test_printenroutelijsten.moc"
