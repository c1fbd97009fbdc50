// Completing orders on real administrations: the statuses and quantities of
// lines and orders, packing slips reused or new, the three invoice choices,
// the money of the invoices, the all-or-nothing run under injected failures,
// and two workstations (processes) completing at once.

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <iostream>
#include <tuple>

#include "core/Werkplekstart.h"
#include "data/FactuurBerekening.h"
#include "documents/OrdersGereedmelden.h"
#include "platform/db/Query.h"
#include "tests/documents/GereedmeldFixture.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::Regel;

namespace {

// Both dates default to 2026-04-30. The first is the last order date included (inclusive, as "op
// de dag zelf" shows); the second becomes the date of new packing slips and invoice lines.
GereedmeldSelectie selectie(QDate tot = QDate(2026, 4, 30), QDate pakbon = QDate(2026, 4, 30))
{
    GereedmeldSelectie s;
    s.totOrderdatum = tot;
    s.datumPakbon = pakbon;
    return s;
}

// A foutBij of 0 injects no failure; any other n makes the n-th write fail (see foutHalverwege).
// The run executes exactly the orders its own selection returns.
GereedmeldUitkomst gereedmelden(OrderAdministratie &a, const GereedmeldSelectie &s = selectie(), int foutBij = 0)
{
    OrdersGereedmelden run(a.db);
    run.zetFoutBijSchrijven(foutBij);
    return run.voerUit(s, run.selecteer(s));
}

// The invoice header's totals as the calculation gives them from its stored
// costs and lines.
Factuurtotalen herberekend(OrderAdministratie &a, qint64 factuur)
{
    // The settings a run uses are rebuilt here: sized calculation on, invoice discount under VAT
    // code 1, and 21 % and 9 % for codes 1 and 2. The cost and VAT-inclusion switches come from
    // the control file.
    FactuurInstellingen inst;
    inst.maatberekening = true;
    inst.factuurkortingBTWKode = 1;
    // COALESCE makes a NULL field read as 0, that is, switch off or code 0.
    const auto ctr = [&](const char *veld) {
        return a.getal(QStringLiteral("SELECT COALESCE(%1, 0) FROM FactuurControlebestand").arg(QLatin1String(veld)));
    };
    inst.artikelenInclusiefBTW = ctr("ArtikelenInclusiefBTW") != 0;
    inst.vrachtkostenBTWKode = int(ctr("VrachtkostenBTWKode"));
    inst.vrachtkostenFactuurkorting = ctr("VrachtkostenFactuurkorting") != 0;
    inst.orderkostenBTWKode = int(ctr("OrderkostenBTWKode"));
    inst.orderkostenFactuurkorting = ctr("OrderkostenFactuurkorting") != 0;
    inst.percentageBTW[1] = Money::fromUnits(21);
    inst.percentageBTW[2] = Money::fromUnits(9);
    // Lines are read in line-number order, and each becomes one Factuurbedrag in the field order
    // the aggregate expects.
    db::Query regels(&a.db, {QStringLiteral("SELECT * FROM FactuurFactuurregels WHERE Factuur=:F ORDER BY Regelnummer")});
    regels.paramByName(QStringLiteral("F")).setAsInteger(factuur);
    regels.open();
    std::vector<Factuurbedrag> bedragen;
    for (regels.first(); !regels.eof(); regels.next()) {
        auto g = [&](const char *veld) { return regels.fieldByName(QLatin1String(veld)).asMoney(); };
        bedragen.push_back({int(regels.fieldByName(QStringLiteral("BTWKode")).asInteger()), g("Regeltotaal"),
                            g("Aantal"), g("GewichtBruto"), g("GewichtNetto"), g("KortingBedrag"),
                            regels.fieldByName(QStringLiteral("Factuurkorting")).asBoolean()});
    }
    // The debtor is joined to read whether VAT is charged for him, which the calculation takes as
    // a separate flag.
    db::Query kop(&a.db, {QStringLiteral("SELECT F.*, D.BTWBerekenen FROM FactuurFacturen F "
                                         "JOIN Debiteuren D ON D.Nummer=F.Debiteurennummer WHERE Factuur=:F")});
    kop.paramByName(QStringLiteral("F")).setAsInteger(factuur);
    kop.open();
    Factuurtotalen t;
    const Factuurkop k{kop.fieldByName(QStringLiteral("FactuurkortingPercentage")).asMoney(),
                       kop.fieldByName(QStringLiteral("ValutaVrachtkosten")).asMoney(),
                       kop.fieldByName(QStringLiteral("ValutaOrderkosten")).asMoney()};
    // A refused calculation only warns. t keeps its defaults, so the compares that follow then
    // fail.
    if (!HerberekenFactuurtotalen(t, inst, k, kop.fieldByName(QStringLiteral("BTWBerekenen")).asBoolean(), bedragen))
        qWarning("herberekening geweigerd");
    return t;
}

// Every stored total on the invoice header must equal what the calculation gives from the stored
// lines and costs: the bases for codes 0 to 5 and the VAT amounts for codes 1 to 5.
void vergelijkTotalen(OrderAdministratie &a, qint64 factuur)
{
    const Factuurtotalen t = herberekend(a, factuur);
    const QVariantHash f{{QStringLiteral("F"), factuur}};
    auto veld = [&](const QString &naam) {
        return Money::fromDouble(a.bedrag(QStringLiteral("SELECT %1 FROM FactuurFacturen WHERE Factuur=:F").arg(naam), f));
    };
    QCOMPARE(veld(QStringLiteral("ValutaSubtotaal")), t.valutaSubtotaal);
    QCOMPARE(veld(QStringLiteral("ValutaFactuurbedrag")), t.valutaFactuurbedrag);
    QCOMPARE(veld(QStringLiteral("FactuurkortingBedrag")), t.factuurkortingBedrag);
    QCOMPARE(veld(QStringLiteral("GewichtBruto")), t.gewichtBruto);
    QCOMPARE(veld(QStringLiteral("ValutaOrderkortingTotaal")), t.valutaOrderkortingTotaal);
    for (int n = 0; n <= 5; ++n)
        QCOMPARE(veld(QStringLiteral("ValutaBTWBasis%1").arg(n)), t.valutaBTWBasis[std::size_t(n)]);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(veld(QStringLiteral("ValutaBTWBedrag%1").arg(n)), t.valutaBTWBedrag[std::size_t(n)]);
}

// The orders of the first run: 1 partly delivered (a backorder remains), with a
// text line and a sized article; 2 delivered in full before; 3 with only a
// backorder; 4 after the last order date; 5 completed already; 6 another debtor
// outside no range but dated inside.
void vulOrders(OrderAdministratie &a)
{
    // Order 1 line B2 asks 3 with 1 delivered before and 2 on backorder; Tekst carries no amount;
    // M1 has sizes 50 and 70 and a Betreft text that must reach the slip and the invoice.
    a.order(1, 1, QDate(2026, 3, 1),
            {{.artikel = "A1", .aantal = 5, .prijs = 10, .korting = 10},
             {.artikel = "B2", .aantal = 3, .geleverd = 1, .backorder = 2, .prijs = 2.5},
             {.artikel = "Tekst"},
             {.artikel = "M1", .aantal = 2, .prijs = 3, .maat1 = 50, .maat2 = 70, .betreft = "Hal"}});
    a.order(2, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 4, .geleverd = 4, .prijs = 1}});
    a.order(3, 1, QDate(2026, 3, 3), {{.artikel = "A1", .aantal = 2, .geleverd = 2, .backorder = 3, .prijs = 1}});
    a.order(4, 1, QDate(2026, 5, 1), {{.artikel = "A1", .aantal = 1, .prijs = 1}});
    // The last argument places order 5 among the already completed orders, which the selection
    // then skips.
    a.order(5, 1, QDate(2026, 3, 5), {{.artikel = "A1", .aantal = 1, .prijs = 1}}, 10);
}

// Started as a second process: completes the orders from..to of the file.
int werkplek(const QStringList &argumenten)
{
    db::Database database;
    database.open(argumenten.value(0));
    // Both processes write the same file, so a locked database waits up to 60 s instead of failing
    // at once.
    database.setBusyTimeout(60000);
    GereedmeldSelectie s = selectie();
    s.orderVan = argumenten.value(1).toLongLong();
    s.orderTm = argumenten.value(2).toLongLong();
    OrdersGereedmelden run(database);
    // The selection is made before the barrier, and the runs are started together after it, so the
    // two transactions truly overlap.
    const std::vector<qint64> orders = run.selecteer(s);
    test::wachtOpAlleWerkplekken(QFileInfo(argumenten.value(0)).path());
    const GereedmeldUitkomst u = run.voerUit(s, orders);
    // The parent reads this line: the kind of outcome as a number, the count of orders, and the
    // message, which is trimmed away when empty.
    std::cout << int(u.soort) << ' ' << u.orders << ' ' << u.melding.toStdString() << std::endl;
    return 0;
}

} // namespace

class TestOrdersGereedmelden : public QObject {
    Q_OBJECT

private slots:
    // Orders 1 and 2 are completed. Order 3 waits only for its backorder, order 4 lies after the
    // date, and order 5 is already completed.
    void eersteRun()
    {
        OrderAdministratie a;
        vulOrders(a);
        const GereedmeldUitkomst u = gereedmelden(a);
        QCOMPARE(u.soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(u.orders, 2);   // order 3 waits for its backorder: nothing is written for it

        // Order 1: one new packing slip listing the whole order.
        QCOMPARE(a.rijen("SELECT Pakbon, [Order], Debiteurennummer, Datum, KodeVerwerking FROM FactuurPakbonnen"),
                 QStringList{"101|1|1|2026-04-30T00:00:00.000|0"});
        // For B2, AantalBesteld 5 is the asked 3 plus the backorder 2, and AantalLevering 2 is 3
        // less the 1 delivered before. Tekst has no quantities.
        QCOMPARE(a.rijen("SELECT Regelnummer, Artikelnummer, AantalBesteld, AantalReedsGeleverd, AantalLevering, "
                         "AantalBackorder, Prijs, Maat1, Maat2, Betreft FROM FactuurPakbonregels ORDER BY Regelnummer"),
                 (QStringList{"1|A1|5|0|5|0|10|0|0|", "2|B2|5|1|2|2|2.5|0|0|", "3|Tekst|0|0|0|0|0|0|0|",
                              "4|M1|2|0|2|0|3|50|70|Hal"}));
        // A new invoice with the defaults of invoice entry, its lines priced.
        QCOMPARE(a.rijen("SELECT Factuur, Debiteurennummer, Datum, Factuurdebiteur, KodeVerwerking, Groep, Route, "
                         "Betalingsregeling, BetalingsregelingPercentage, BetalingsregelingDagen, Valutakode, "
                         "Orderkorting, Omrekenfaktor, ExternNummer, ExternOmschrijving, FactuurkortingPercentage, "
                         "GPercentage, Factuurkode, GBasisbedrag FROM FactuurFacturen"),
                 QStringList{"501|1|2026-04-30T00:00:00.000|0|0|3|4|1|2|8|0|1.5|1|EXT-7|Bestelling|2|30|0|0"});
        QCOMPARE(a.rijen("SELECT Regelnummer, Artikelnummer, Aantal, Stukprijs, Korting, KortingBedrag, Regeltotaal, "
                         "BTWKode, [Order], Orderregel, Pakbon, Maat1, Maat2, MaatBerekend, Betreft, Factuurkorting "
                         "FROM FactuurFactuurregels ORDER BY Regelnummer"),
                 (QStringList{"1|A1|5|10|10|5|45|1|1|1|101|0|0|1||true", "2|B2|2|2.5|0|0|5|2|1|2|101|0|0|1||false",
                              "3|Tekst|0|0|0|0|0|0|1|3|101|0|0|1||false",
                              "4|M1|2|3|0|0|14.4|1|1|4|101|50|70|240|Hal|false"}));
        // Invoice discount 2 % of 45.00 = 0.90 under code 1; VAT 21 % of
        // 58.50 = 12.29 and 9 % of 5.00 = 0.45.
        QCOMPARE(a.bedrag("SELECT ValutaSubtotaal FROM FactuurFacturen"), 64.40);
        QCOMPARE(a.bedrag("SELECT FactuurkortingBedrag FROM FactuurFacturen"), 0.90);
        // 45 + 5 + 14.40 = 64.40; less 0.90, plus 12.29 and 0.45, that gives 76.24.
        QCOMPARE(a.bedrag("SELECT ValutaFactuurbedrag FROM FactuurFacturen"), 76.24);
        vergelijkTotalen(a, 501);

        // Lines: delivered ones closed, the backorder line open with all of Aantal delivered.
        QCOMPARE(a.rijen("SELECT [Order], Regelnummer, KodeVerwerking, AantalGeleverd FROM FactuurOrderregels "
                         "ORDER BY [Order], Regelnummer"),
                 (QStringList{"1|1|10|5", "1|2|0|3", "1|3|10|0", "1|4|10|2", "2|1|10|4", "3|1|0|2", "4|1|0|0",
                              "5|1|0|0"}));
        // Order 1 stays open because its B2 line still has a backorder. Order 2 closes without an
        // invoice number of its own.
        QCOMPARE(a.rijen("SELECT [Order], KodeVerwerking, Factuurnummer1, Factuurnummer2 FROM FactuurOrders "
                         "ORDER BY [Order]"),
                 (QStringList{"1|0|501|0", "2|10|0|0", "3|0|0|0", "4|0|0|0", "5|10|0|0"}));
        // Each counter ends on the number it issued last: slip 101 and invoice 501.
        QCOMPARE(a.getal("SELECT Pakbonnummer FROM FactuurControlebestand"), 101);
        QCOMPARE(a.getal("SELECT Factuurnummer FROM FactuurControlebestand"), 501);
    }

    // A second run after the backorder of order 1 was released: the unprinted
    // packing slip and the order's open invoice are extended; once printed, a
    // new slip and a new invoice are made and recorded in the next field.
    void tweedeRun_data()
    {
        QTest::addColumn<bool>("geprint");
        QTest::newRow("niet geprint") << false;
        QTest::newRow("geprint") << true;
    }
    void tweedeRun()
    {
        QFETCH(bool, geprint);
        OrderAdministratie a;
        vulOrders(a);
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        a.db.execute("UPDATE FactuurOrderregels SET Aantal=5, AantalBackorder=0 WHERE [Order]=1 AND Regelnummer=2");
        // Marking slips and invoices as processed keeps a run from extending them, which forces a
        // new slip and a new invoice.
        if (geprint) {
            a.db.execute("UPDATE FactuurPakbonnen SET KodeVerwerking=1");
            a.db.execute("UPDATE FactuurFacturen SET KodeVerwerking=1");
        }
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);

        const qint64 pakbon = geprint ? 102 : 101;
        const qint64 factuur = geprint ? 502 : 501;
        const QStringList pakbonregels = geprint
            ? QStringList{"1|A1|0", "2|B2|2", "3|Tekst|0", "4|M1|0"}
            : QStringList{"1|A1|5", "2|B2|2", "3|Tekst|0", "4|M1|2", "5|A1|0", "6|B2|2", "7|Tekst|0", "8|M1|0"};
        QCOMPARE(a.rijen(QStringLiteral("SELECT Regelnummer, Artikelnummer, AantalLevering FROM FactuurPakbonregels "
                                        "WHERE Pakbon=%1 ORDER BY Regelnummer").arg(pakbon)),
                 pakbonregels);
        const QStringList factuurregels =
            geprint ? QStringList{"1|B2|2|102"} : QStringList{"2|B2|2|101", "5|B2|2|101"};
        QCOMPARE(a.rijen(QStringLiteral("SELECT Regelnummer, Artikelnummer, Aantal, Pakbon FROM FactuurFactuurregels "
                                        "WHERE Factuur=%1 AND Orderregel=2 ORDER BY Regelnummer").arg(factuur)),
                 factuurregels);
        // Only a second invoice is recorded in the next field; extending 501 leaves Factuurnummer2
        // at 0.
        QCOMPARE(a.rijen("SELECT KodeVerwerking, Factuurnummer1, Factuurnummer2 FROM FactuurOrders WHERE [Order]=1"),
                 QStringList{geprint ? "10|501|502" : "10|501|0"});
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrderregels WHERE [Order]=1 AND Regelnummer=2"), 10);
        vergelijkTotalen(a, factuur);
        QCOMPARE(a.getal("SELECT Factuurnummer FROM FactuurControlebestand"), factuur);
    }

    // All five invoice-number fields of the order are filled: the run still makes invoice 501, but
    // it records it in none of them.
    void zesdeFactuurNietVastgelegd()
    {
        OrderAdministratie a;
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 1, .prijs = 1}});
        a.db.execute("UPDATE FactuurOrders SET Factuurnummer1=11, Factuurnummer2=12, Factuurnummer3=13, "
                     "Factuurnummer4=14, Factuurnummer5=15");
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen WHERE Factuur=501"), 1);
        QCOMPARE(a.rijen("SELECT Factuurnummer1, Factuurnummer5 FROM FactuurOrders"), QStringList{"11|15"});
    }

    // A debtor invoiced later collects the deliveries of all his orders on his
    // lowest open invoice in the order's currency; a printed invoice or one in
    // another currency is never extended.
    void uitgesteldFactureren()
    {
        OrderAdministratie a;
        // Invoice 200 is printed, 300 is open in currency 1, and 400 is open in currency 0 with
        // one B2 line of 7. Orders 10 and 11 must go to 400, and 200 must stay untouched.
        AdministratieMaker::schrijfRijen(
            a.db, {testhulp::rij("FactuurFacturen", {{"Factuur", 200}, {"Debiteurennummer", 2}, {"KodeVerwerking", 1}}),
                   testhulp::rij("FactuurFacturen", {{"Factuur", 300}, {"Debiteurennummer", 2}, {"KodeVerwerking", 0},
                                                     {"Valutakode", 1}}),
                   testhulp::rij("FactuurFacturen", {{"Factuur", 400}, {"Debiteurennummer", 2}, {"KodeVerwerking", 0},
                                                     {"Valutakode", 0}, {"FactuurkortingPercentage", 0.0}}),
                   testhulp::rij("FactuurFactuurregels", {{"Factuur", 400}, {"Regelnummer", 1}, {"Artikelnummer", "B2"},
                                                          {"Aantal", 1.0}, {"Stukprijs", 7.0}, {"Regeltotaal", 7.0},
                                                          {"BTWKode", 2}})});
        a.order(10, 2, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 2, .prijs = 10}});
        a.order(11, 2, QDate(2026, 3, 2), {{.artikel = "B2", .aantal = 1, .prijs = 3}});
        // The last argument gives order 12 the currency of invoice 300, which it extends even
        // though 300 is lower than 400 only within its own currency.
        a.order(12, 2, QDate(2026, 3, 3), {{.artikel = "B2", .aantal = 1, .prijs = 4}}, 0, 1);
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT Regelnummer, [Order], Regeltotaal FROM FactuurFactuurregels WHERE Factuur=400 "
                         "ORDER BY Regelnummer"),
                 (QStringList{"1||7", "2|10|20", "3|11|3"}));
        QCOMPARE(a.rijen("SELECT [Order], Factuurnummer1 FROM FactuurOrders ORDER BY [Order]"),
                 (QStringList{"10|400", "11|400", "12|300"}));
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels WHERE Factuur=200"), 0);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen"), 3);
        vergelijkTotalen(a, 400);
        vergelijkTotalen(a, 300);
        QCOMPARE(a.bedrag("SELECT ValutaFactuurbedrag FROM FactuurFacturen WHERE Factuur=400"), 35.10);
    }

    // Invoices that several orders of one run extend (a debtor's open invoice
    // that was there before the run, with costs and discount; a new one in
    // another currency; an order's own open invoice that two orders name)
    // come out of one run exactly as out of one run per order, where each
    // invoice is read back and its totals rebuilt from all its lines: with
    // prices without and with VAT included.
    void eenRunAlsRunPerOrder_data()
    {
        QTest::addColumn<bool>("inclusiefBTW");
        QTest::newRow("prijzen zonder BTW") << false;
        QTest::newRow("prijzen met BTW") << true;
    }
    void eenRunAlsRunPerOrder()
    {
        QFETCH(bool, inclusiefBTW);
        OrderAdministratie a;
        // Both settings of VAT-inclusive prices must keep the two ways of running identical.
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET ArtikelenInclusiefBTW=%1").arg(int(inclusiefBTW)));
        // Debtor 2 is invoiced later; debtor 1 is not.
        for (const auto &[factuur, debiteur] : {std::pair{400, 2}, std::pair{450, 1}}) {
            AdministratieMaker::schrijfRijen(
                a.db, {testhulp::rij("FactuurFacturen", {{"Factuur", factuur}, {"Debiteurennummer", debiteur},
                                                         {"KodeVerwerking", 0}, {"Valutakode", 0},
                                                         {"FactuurkortingPercentage", 3.0},
                                                         {"ValutaVrachtkosten", 12.5}, {"ValutaOrderkosten", 2.0}}),
                       testhulp::rij("FactuurFactuurregels",
                                     {{"Factuur", factuur}, {"Regelnummer", 1}, {"Artikelnummer", "B2"},
                                      {"Aantal", 1.0}, {"Stukprijs", 7.0}, {"Regeltotaal", 7.0}, {"BTWKode", 2},
                                      {"KortingBedrag", 0.0}, {"GewichtBruto", 0.5}, {"Factuurkorting", true}})});
        }
        const QDate d(2026, 3, 1);
        for (qint64 order : {10, 11, 13})
            a.order(order, 2, d, {{.artikel = "A1", .aantal = 3, .prijs = 9.99, .korting = 5},
                                  {.artikel = "B2", .aantal = 2, .prijs = 1.13}});
        for (qint64 order : {12, 14})
            a.order(order, 2, d, {{.artikel = "B2", .aantal = 1, .prijs = 4.07}}, 0, 1);
        for (qint64 order : {20, 21, 22})
            a.order(order, 1, d, {{.artikel = "A1", .aantal = 7, .geleverd = 2, .backorder = 1, .prijs = 2.49},
                                  {.artikel = "Tekst"},
                                  {.artikel = "M1", .aantal = 1, .prijs = 3, .maat1 = 50, .maat2 = 70}});
        // Orders 20 and 21 name the open invoice 450 of debtor 1, so both extend it. Order 22
        // names none and gets a new invoice.
        a.db.execute(QStringLiteral("UPDATE FactuurOrders SET Factuurnummer1=450 WHERE [Order] IN (20, 21)"));
        a.order(30, 3, d, {{.artikel = "A1", .aantal = 1, .prijs = 19.95}, {.artikel = "B2", .aantal = 3, .prijs = 0.35}});
        // Every order has costs; those of 20 to 22, delivered in part before, are not billed again.
        a.db.execute(QStringLiteral("UPDATE FactuurOrders SET Vrachtkosten=ROUND([Order] * 0.37, 2), "
                                    "Orderkosten=ROUND([Order] * 0.11, 2)"));
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET VrachtkostenBTWKode=1, OrderkostenBTWKode=2, "
                                    "VrachtkostenFactuurkorting=1, OrderkostenFactuurkorting=0"));

        // The untouched administration is copied first, so the run per order can start from
        // exactly the same data.
        const QString perOrder = QFileInfo(a.pad()).path() + QStringLiteral("/per-order.mdb");
        db::Database::backup(a.pad(), perOrder);
        // All nine orders are completed: 10 to 14, 20 to 22, and 30.
        QCOMPARE(gereedmelden(a).orders, 9);
        const QStringList eenRun = a.inhoud();
        // The two starting lines, three orders with two lines each on 400, and orders 20 and 21
        // with three lines each on 450.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels WHERE Factuur IN (400, 450)"), 2 + 3 * 2 + 2 * 3);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen"), 2 + 3);
        // 400: its own costs and those of 10, 11 and 13; 501: of 12 and 14; 502: none (22); 503: of 30.
        QCOMPARE(a.rijen("SELECT Factuur, ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"400|25.08|5.74", "450|12.5|2", "501|9.62|2.86", "502|0|0", "503|11.1|3.3"}));
        for (qint64 factuur : {400, 450, 501, 502, 503})
            vergelijkTotalen(a, factuur);

        a.db.close();
        // The same connection object is reopened on the copy, so the helpers of a read the copy
        // from here on.
        a.db.open(perOrder);
        OrdersGereedmelden run(a.db);
        // Each selected order gets a run of its own, in selection order. The whole content must
        // then equal that of the single run.
        for (qint64 order : run.selecteer(selectie()))
            QCOMPARE(run.voerUit(selectie(), {order}).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.inhoud(), eenRun);
    }

    // Freight and order costs of an order go onto the invoice of its first
    // delivery, once: its backorder delivered later adds none, whether that
    // extends the same invoice (not printed yet; costs the clerk changed
    // there stay as he left them) or makes a new one.
    void kostenBijEersteLevering_data()
    {
        QTest::addColumn<bool>("geprint");
        QTest::addColumn<bool>("vrachtGewijzigd");
        QTest::addColumn<QStringList>("facturen");
        // Extending the unprinted invoice adds no costs, and a clerk's change to 0 stays. After
        // printing, the backorder goes onto a new invoice 502 without costs.
        QTest::newRow("factuur uitgebreid") << false << false << QStringList{"501|12.5|7.5"};
        QTest::newRow("vracht op de conceptfactuur gewijzigd") << false << true << QStringList{"501|0|7.5"};
        QTest::newRow("nieuwe factuur na het printen") << true << false << QStringList{"501|12.5|7.5", "502|0|0"};
    }
    void kostenBijEersteLevering()
    {
        QFETCH(bool, geprint);
        QFETCH(bool, vrachtGewijzigd);
        QFETCH(QStringList, facturen);
        OrderAdministratie a;
        a.db.execute("UPDATE FactuurControlebestand SET VrachtkostenBTWKode=1, VrachtkostenFactuurkorting=1, "
                     "OrderkostenBTWKode=2, OrderkostenFactuurkorting=0");
        // A1 delivers 4 now and 2 later; B2 delivers 1 at 3.
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 4, .backorder = 2, .prijs = 10},
                                          {.artikel = "B2", .aantal = 1, .prijs = 3}});
        a.db.execute("UPDATE FactuurOrders SET Vrachtkosten=12.5, Orderkosten=7.5");
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT Factuur, ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen"),
                 QStringList{"501|12.5|7.5"});
        // 63.00 net; discount 2 % of 40.00 + 12.50 = 1.05 under code 1;
        // VAT 21 % of 51.45 = 10.80 and 9 % of 10.50 = 0.95.
        QCOMPARE(a.bedrag("SELECT ValutaSubtotaal FROM FactuurFacturen"), 63.00);
        // 63.00 − 1.05 + 10.80 + 0.95 = 73.70.
        QCOMPARE(a.bedrag("SELECT ValutaFactuurbedrag FROM FactuurFacturen"), 73.70);
        vergelijkTotalen(a, 501);

        if (vrachtGewijzigd)
            a.db.execute("UPDATE FactuurFacturen SET ValutaVrachtkosten=0");
        if (geprint) {
            a.db.execute("UPDATE FactuurPakbonnen SET KodeVerwerking=1");
            a.db.execute("UPDATE FactuurFacturen SET KodeVerwerking=1");
        }
        a.db.execute("UPDATE FactuurOrderregels SET Aantal=6, AantalBackorder=0 WHERE Regelnummer=1");
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT Factuur, ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen ORDER BY Factuur"),
                 facturen);
        QCOMPARE(a.getal("SELECT SUM(Aantal) FROM FactuurFactuurregels WHERE Orderregel=1"), 6);
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrders"), 10);
        for (qint64 factuur : {501, 502})
            vergelijkTotalen(a, factuur);
    }

    // A debtor invoiced later: the invoice that his orders extend carries the
    // sum of their costs, over one run and over later runs; an order
    // delivered in part before brings none.
    void kostenOpgeteld()
    {
        OrderAdministratie a;
        a.db.execute("UPDATE FactuurControlebestand SET VrachtkostenBTWKode=1, OrderkostenBTWKode=2");
        const QDate d(2026, 3, 1);
        a.order(10, 2, d, {{.artikel = "A1", .aantal = 1, .prijs = 10}});
        a.order(11, 2, d, {{.artikel = "B2", .aantal = 2, .prijs = 3}});
        a.order(12, 2, d, {{.artikel = "A1", .aantal = 1, .prijs = 4}});
        // Order 13 was delivered in part before, so its large costs must never reach the invoice.
        a.order(13, 2, d, {{.artikel = "A1", .aantal = 3, .geleverd = 1, .prijs = 5}});
        for (const auto &[order, vracht, kosten] : {std::tuple{10, 12.5, 7.5}, {11, 5.0, 2.5}, {12, 4.0, 1.0},
                                                    {13, 100.0, 100.0}})
            a.db.execute("UPDATE FactuurOrders SET Vrachtkosten=:V, Orderkosten=:K WHERE [Order]=:O",
                         {{"V", vracht}, {"K", kosten}, {"O", order}});
        GereedmeldSelectie s = selectie();
        s.orderTm = 11;
        // Only orders 10 and 11 run: 12.50 + 5 = 17.50 freight and 7.50 + 2.50 = 10 order costs on
        // invoice 501.
        QCOMPARE(gereedmelden(a, s).orders, 2);
        QCOMPARE(a.rijen("SELECT Factuur, ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen"),
                 QStringList{"501|17.5|10"});
        vergelijkTotalen(a, 501);
        // Orders 12 and 13 remain. 12 adds 4 and 1, giving 21.50 and 11; 13 adds none.
        QCOMPARE(gereedmelden(a).orders, 2);
        QCOMPARE(a.rijen("SELECT Factuur, ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen"),
                 QStringList{"501|21.5|11"});
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels WHERE Factuur=501"), 4);
        vergelijkTotalen(a, 501);
    }

    // Orders that wait only for their backorders: the run writes nothing
    // and says there was nothing to complete.
    void nietsTeVerwerken()
    {
        OrderAdministratie a;
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 2, .geleverd = 2, .backorder = 3, .prijs = 1},
                                          {.artikel = "B2", .aantal = 1, .geleverd = 1, .prijs = 1, .kode = 10}});
        a.order(2, 1, QDate(2026, 3, 2), {{.artikel = "A1", .backorder = 1, .prijs = 1}});
        const QStringList voor = a.inhoud();
        OrdersGereedmelden run(a.db);
        const std::vector<qint64> orders = run.selecteer(selectie());
        // The selection still picks both orders; only the run itself finds nothing to write.
        QCOMPARE(orders.size(), std::size_t(2));
        const GereedmeldUitkomst u = run.voerUit(selectie(), orders);
        QCOMPARE(u.soort, GereedmeldUitkomst::Soort::GeenOrders);
        QCOMPARE(u.orders, 0);
        QVERIFY(u.melding.isEmpty());
        // No transaction may stay open and no write may happen when nothing is completed.
        QVERIFY(!a.db.inTransaction());
        QCOMPARE(a.inhoud(), voor);
        QCOMPARE(run.schrijfacties(), 0);
    }

    void zonderFacturering()
    {
        OrderAdministratie a;
        vulOrders(a);
        // With invoicing switched off, slips are made and lines and orders close, but no invoice
        // is written and the invoice counter stays at 500.
        a.db.execute("UPDATE FactuurControlebestand SET OrderNaarFactuur=0");
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen"), 0);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels"), 0);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurPakbonregels"), 4);
        QCOMPARE(a.rijen("SELECT KodeVerwerking, Factuurnummer1 FROM FactuurOrders WHERE [Order] IN (1, 2) "
                         "ORDER BY [Order]"),
                 (QStringList{"0|0", "10|0"}));
        // Four lines close: 1, 3 and 4 of order 1, and the only line of order 2.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurOrderregels WHERE KodeVerwerking=10"), 4);
        QCOMPARE(a.getal("SELECT Factuurnummer FROM FactuurControlebestand"), 500);
    }

    // The invoice date keeps to the invoicing year; the packing slip and the
    // invoice lines keep the typed date. Numbers go past those present.
    void datumEnVrijeNummers()
    {
        OrderAdministratie a;
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 1, .prijs = 1}});
        // Invoice 640 and slip 120 lie above the counters 500 and 100, so the new numbers must go
        // past them, to 641 and 121.
        AdministratieMaker::schrijfRijen(
            a.db, {testhulp::rij("FactuurFacturen", {{"Factuur", 640}, {"Debiteurennummer", 1}, {"KodeVerwerking", 2}}),
                   testhulp::rij("FactuurPakbonnen", {{"Pakbon", 120}, {"Order", 9}, {"KodeVerwerking", 1}})});
        // The slip date 2027-01-05 lies in a later year than the orders; the invoice is dated
        // 2026-12-31, while the slip and the invoice lines keep 2027-01-05.
        QCOMPARE(gereedmelden(a, selectie(QDate(2026, 4, 30), QDate(2027, 1, 5))).soort,
                 GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT Factuur, Datum FROM FactuurFacturen WHERE KodeVerwerking=0"),
                 QStringList{"641|2026-12-31T00:00:00.000"});
        QCOMPARE(a.rijen("SELECT Pakbon, Datum FROM FactuurPakbonnen WHERE KodeVerwerking=0"),
                 QStringList{"121|2027-01-05T00:00:00.000"});
        QCOMPARE(a.rijen("SELECT Datum FROM FactuurFactuurregels"), QStringList{"2027-01-05T00:00:00.000"});
        QCOMPARE(a.getal("SELECT Factuurnummer FROM FactuurControlebestand"), 641);
        QCOMPARE(a.getal("SELECT Pakbonnummer FROM FactuurControlebestand"), 121);
    }

    void selectieGrenzen_data()
    {
        QTest::addColumn<qint64>("debVan");
        QTest::addColumn<qint64>("debTm");
        QTest::addColumn<qint64>("ordVan");
        QTest::addColumn<qint64>("ordTm");
        QTest::addColumn<QDate>("tot");
        QTest::addColumn<QList<qint64>>("orders");
        // The default skips order 4 (dated after 30 April) and order 5 (completed). Order 3 is
        // still selected although it has nothing to deliver.
        QTest::newRow("alles tot de datum") << 0LL << 999999LL << 0LL << 99999999LL << QDate(2026, 4, 30)
                                            << QList<qint64>{1, 2, 3, 6};
        QTest::newRow("op de dag zelf") << 0LL << 999999LL << 0LL << 99999999LL << QDate(2026, 3, 1)
                                        << QList<qint64>{1};
        // With the bound on 1 May, order 4, dated that day, is included: the date bound is
        // inclusive.
        QTest::newRow("later") << 0LL << 999999LL << 0LL << 99999999LL << QDate(2026, 5, 1)
                               << QList<qint64>{1, 2, 3, 4, 6};
        QTest::newRow("debiteur 3") << 3LL << 3LL << 0LL << 99999999LL << QDate(2026, 4, 30) << QList<qint64>{6};
        QTest::newRow("orders 2 t/m 3") << 0LL << 999999LL << 2LL << 3LL << QDate(2026, 4, 30)
                                        << QList<qint64>{2, 3};
        // No order is dated on or before 1 February, so the run must report GeenOrders and change
        // nothing.
        QTest::newRow("niets") << 0LL << 999999LL << 0LL << 99999999LL << QDate(2026, 2, 1) << QList<qint64>{};
    }
    void selectieGrenzen()
    {
        QFETCH(qint64, debVan);
        QFETCH(qint64, debTm);
        QFETCH(qint64, ordVan);
        QFETCH(qint64, ordTm);
        QFETCH(QDate, tot);
        QFETCH(QList<qint64>, orders);
        OrderAdministratie a;
        vulOrders(a);
        // Order 6 belongs to debtor 3 and lies inside the dates, so it shows the debtor range at
        // work.
        a.order(6, 3, QDate(2026, 3, 6), {{.artikel = "A1", .aantal = 1, .prijs = 1}});
        GereedmeldSelectie s = selectie(tot);
        s.debiteurVan = debVan;
        s.debiteurTm = debTm;
        s.orderVan = ordVan;
        s.orderTm = ordTm;
        OrdersGereedmelden run(a.db);
        const std::vector<qint64> gekozen = run.selecteer(s);
        QCOMPARE(QList<qint64>(gekozen.begin(), gekozen.end()), orders);
        if (orders.isEmpty()) {
            const QStringList voor = a.inhoud();
            QCOMPARE(run.voerUit(s, gekozen).soort, GereedmeldUitkomst::Soort::GeenOrders);
            QCOMPARE(a.inhoud(), voor);
        }
    }

    // A debtor or an article that is missing undoes the orders completed
    // before it in the run, and says which order it was.
    void ontbrekendeGegevens_data()
    {
        QTest::addColumn<QString>("wijziging");
        QTest::addColumn<QString>("melding");
        // Each change hits order 3, which runs after orders 1 and 2, so work already done for them
        // must be undone.
        QTest::newRow("debiteur") << "UPDATE FactuurOrders SET Debiteurennummer=77 WHERE [Order]=3"
                                  << "Debiteur 77 niet aanwezig (order 3)";
        // Aantal 1 gives the line something to deliver, so the missing article is actually
        // reached.
        QTest::newRow("artikel") << "UPDATE FactuurOrderregels SET Artikelnummer='ZZ', Aantal=1 WHERE [Order]=3"
                                 << "Artikel ZZ niet aanwezig (order 3)";
        QTest::newRow("controlebestand") << "DELETE FROM FactuurControlebestand"
                                         << "Controlebestand Orvanta niet aanwezig";
        // 10^15 × 10^15 overflows the amount; the message names the line and the order.
        QTest::newRow("bedrag te groot") << "UPDATE FactuurOrderregels SET Aantal=1e15, Prijs=1e15 WHERE [Order]=3"
                                         << "Het bedrag van regel 1 van order 3 is te groot om te berekenen";
    }
    void ontbrekendeGegevens()
    {
        QFETCH(QString, wijziging);
        QFETCH(QString, melding);
        OrderAdministratie a;
        vulOrders(a);
        a.db.execute(wijziging);
        // The snapshot is taken after the change, so only the run's own writes are compared.
        const QStringList voor = a.inhoud();
        const GereedmeldUitkomst u = gereedmelden(a);
        QCOMPARE(u.soort, GereedmeldUitkomst::Soort::Afgebroken);
        QCOMPARE(u.melding, melding);
        QCOMPARE(a.inhoud(), voor);
        QVERIFY(!a.db.inTransaction());
    }

    // A failure at any write leaves the administration exactly as it was.
    void foutHalverwege()
    {
        OrderAdministratie a;
        vulOrders(a);
        // Orders 6 and 7 add a second debtor's two lines and a sized line with a backorder, so a
        // run makes more writes.
        a.order(6, 2, QDate(2026, 3, 6), {{.artikel = "A1", .aantal = 2, .prijs = 1}, {.artikel = "B2", .aantal = 1, .prijs = 2}});
        a.order(7, 3, QDate(2026, 3, 7), {{.artikel = "M1", .aantal = 1, .backorder = 1, .prijs = 5, .maat1 = 2, .maat2 = 3}});
        const QStringList voor = a.inhoud();

        // How many writes a whole run makes, on a copy.
        int schrijfacties = 0;
        {
            // Counting on a copy leaves a untouched for the trials.
            const QString kopie = QFileInfo(a.pad()).path() + QStringLiteral("/kopie.mdb");
            db::Database::backup(a.pad(), kopie);
            db::Database d;
            d.open(kopie);
            OrdersGereedmelden run(d);
            const GereedmeldSelectie s = selectie();
            QCOMPARE(run.voerUit(s, run.selecteer(s)).soort, GereedmeldUitkomst::Soort::Gereed);
            schrijfacties = run.schrijfacties();
        }
        // More than 20 writes ensure the failures land in many different parts of the run.
        QVERIFY(schrijfacties > 20);

        // A fixed seed makes the random trials repeat the same failure points on every test run.
        QRandomGenerator toeval(20261214);
        for (int proef = 0; proef < 120; ++proef) {
            // The first trials fail at each write in turn (1, 2, … n); the rest pick a write at
            // random in 1..n.
            const int n = proef < schrijfacties ? proef + 1 : int(toeval.bounded(1, schrijfacties + 1));
            const GereedmeldUitkomst u = gereedmelden(a, selectie(), n);
            QCOMPARE(u.soort, GereedmeldUitkomst::Soort::Afgebroken);
            // An injected failure aborts the run without a message to the user.
            QVERIFY(u.melding.isEmpty());
            QVERIFY2(a.inhoud() == voor, qPrintable(QStringLiteral("fout bij schrijfactie %1").arg(n)));
        }
        // And after all that the run still goes through.
        QCOMPARE(gereedmelden(a).soort, GereedmeldUitkomst::Soort::Gereed);
        // Orders 1, 6 and 7 each get a slip, so from 100 the counter reaches 103. Order 2 was
        // delivered in full before and gets none.
        QCOMPARE(a.getal("SELECT Pakbonnummer FROM FactuurControlebestand"), 103);
    }

    // Two workstations complete disjoint ranges of one administration at the
    // same moment, twenty times: every order is completed once, and no number
    // is issued twice.
    void tweeWerkplekken()
    {
        for (int ronde = 0; ronde < 20; ++ronde) {
            // Each round gets a new directory, which is removed with the administration when the
            // round ends.
            QTemporaryDir map;
            const QString pad = map.filePath(QStringLiteral("administratie.mdb"));
            {
                // The administration is closed at the end of this block, before the workstations
                // open the file.
                OrderAdministratie a(pad);
                // Odd orders go to debtor 2 and even ones to debtor 1; each range 1..15 and 16..30
                // holds both debtors.
                for (int o = 1; o <= 30; ++o)
                    a.order(o, 1 + o % 2, QDate(2026, 3, 1),
                            {{.artikel = "A1", .aantal = 2, .prijs = 1.25}, {.artikel = "B2", .aantal = 1, .prijs = 3}});
            }
            test::Werkplekstart werkplekken(map.path());
            for (const auto &[van, tm] : {std::pair{1, 15}, std::pair{16, 30}})
                QVERIFY(werkplekken.start(
                    {QStringLiteral("--werkplek"), pad, QString::number(van), QString::number(tm)}));
            const QString fout = werkplekken.laatGaan();
            QVERIFY2(fout.isEmpty(), qPrintable(fout));
            for (auto &p : werkplekken.processen()) {
                QVERIFY(p->waitForFinished(120000));
                QCOMPARE(p->exitCode(), 0);
                // Each child must report outcome 1 and 15 completed orders, with no message.
                QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), QStringLiteral("1 15"));
            }

            OrderAdministratie controle; // only for its helpers on a connection of its own
            controle.db.close();
            controle.db.open(pad);
            QCOMPARE(controle.getal("SELECT COUNT(*) FROM FactuurOrders WHERE KodeVerwerking=10"), 30);
            QCOMPARE(controle.getal("SELECT COUNT(DISTINCT Pakbon) FROM FactuurPakbonnen"), 30);
            QCOMPARE(controle.getal("SELECT COUNT(DISTINCT [Order]) FROM FactuurPakbonnen"), 30);
            QCOMPARE(controle.getal("SELECT COUNT(*) FROM FactuurPakbonregels"), 60);
            // Debtor 2 is invoiced later: his fifteen orders share one invoice.
            QCOMPARE(controle.getal("SELECT COUNT(DISTINCT Factuur) FROM FactuurFacturen"), 16);
            QCOMPARE(controle.getal("SELECT COUNT(*) FROM FactuurFactuurregels"), 60);
            QCOMPARE(controle.getal("SELECT COUNT(DISTINCT Factuurnummer1) FROM FactuurOrders"), 16);
            QCOMPARE(controle.getal("SELECT Pakbonnummer FROM FactuurControlebestand"), 130);
            QCOMPARE(controle.getal("SELECT Factuurnummer FROM FactuurControlebestand"), 516);
        }
    }
};

int main(int argc, char **argv)
{
    // Started as a workstation, the binary completes the range given by the arguments after the
    // flag and exits with its result, without running the tests.
    if (argc > 1 && qstrcmp(argv[1], "--werkplek") == 0) {
        QCoreApplication app(argc, argv);
        return werkplek(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    TestOrdersGereedmelden test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_ordersgereedmelden.moc"
