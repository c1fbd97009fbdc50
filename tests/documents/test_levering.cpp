// What is delivered is billed: after every completion each order line's
// AantalGeleverd equals what the packing slips of its order delivered of it
// and what the invoices charged for it, also when a delivered line changes
// afterwards: its quantity typed in order entry, a backorder typed and
// released, a file of an earlier version, and another workstation (a second
// process) completing the order while it is open in entry.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <iostream>

#include "documents/BackorderMutatie.h"
#include "documents/OrdersGereedmelden.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/OrderFixture.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;

namespace {

GereedmeldSelectie selectie()
{
    GereedmeldSelectie s;
    s.totOrderdatum = QDate(2026, 4, 30);
    s.datumPakbon = QDate(2026, 4, 30);
    return s;
}

GereedmeldUitkomst gereedmelden(db::Database &database)
{
    OrdersGereedmelden run(database);
    return run.voerUit(selectie(), run.selecteer(selectie()));
}

// A second workstation: completes every order of the file and prints the outcome.
int werkplek(const QString &pad)
{
    db::Database database;
    database.open(pad);
    database.setBusyTimeout(60000);
    const GereedmeldUitkomst u = gereedmelden(database);
    std::cout << int(u.soort) << ' ' << u.orders << std::endl;
    return 0;
}

QString andereWerkplek(const QString &pad)
{
    QProcess proces;
    proces.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--werkplek"), pad});
    if (!proces.waitForFinished(120000) || proces.exitCode() != 0)
        return QStringLiteral("werkplek eindigt niet goed");
    return QString::fromUtf8(proces.readAllStandardOutput().trimmed());
}

// Every order line: the slips of its order delivered (lines are listed as
// "Regel n") exactly its AantalGeleverd, and its invoice lines charge exactly
// that. Returns the lines that differ, as "order/line: slip G invoice".
QStringList verschillen(OrderAdministratie &a)
{
    QStringList uit;
    db::Query q(&a.db, {QStringLiteral(
        "SELECT R.[Order], R.Regelnummer, R.AantalGeleverd, "
        "(SELECT COALESCE(SUM(P.AantalLevering), 0) FROM FactuurPakbonregels P JOIN FactuurPakbonnen B "
        " ON B.Pakbon = P.Pakbon WHERE B.[Order] = R.[Order] AND P.Omschrijving = 'Regel ' || R.Regelnummer), "
        "(SELECT COALESCE(SUM(F.Aantal), 0) FROM FactuurFactuurregels F "
        " WHERE F.[Order] = R.[Order] AND F.Orderregel = R.Regelnummer) "
        "FROM FactuurOrderregels R ORDER BY R.[Order], R.Regelnummer")});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const Money geleverd = q.field(2).asMoney();
        const Money pakbon = q.field(3).asMoney();
        const Money factuur = q.field(4).asMoney();
        if (pakbon != geleverd || factuur != geleverd)
            uit << QStringLiteral("%1/%2: %3 %4 %5")
                       .arg(q.field(0).asString(), q.field(1).asString(), fmt::formatMoney({}, pakbon),
                            fmt::formatMoney({}, geleverd), fmt::formatMoney({}, factuur));
    }
    return uit;
}

// Order 1 of debtor 1: line 1 A1 5 x 10.00, line 2 B2 1 x 2.00 with 3 on
// backorder (which keeps the order open after a completion).
void vulOrder(OrderAdministratie &a)
{
    a.order(1, 1, QDate(2026, 3, 1),
            {{.artikel = "A1", .aantal = 5, .prijs = 10}, {.artikel = "B2", .aantal = 1, .backorder = 3, .prijs = 2}});
}

// Order entry on the file, as the entry tab uses it.
struct Invoer {
    test::Orderomgeving omgeving;
    explicit Invoer(const QString &pad) : omgeving(pad) {}

    bool open(qint64 order)
    {
        omgeving.invoer.toonDebiteur(1);
        return omgeving.invoer.open(order);
    }
    // Types a value into a field of a line and leaves the line, as the grid does.
    void wijzig(int regel, const char *veld, double waarde)
    {
        db::Query &r = omgeving.invoer.regels();
        QVERIFY(r.locate(QStringLiteral("Regelnummer"), regel));
        r.edit();
        r.fieldByName(QLatin1String(veld)).setAsMoney(Money::fromDouble(waarde));
        r.post();
    }
};

} // namespace

class TestLevering : public QObject {
    Q_OBJECT

private slots:
    // After a first completion line 1 is delivered in full (5/5, code 10);
    // then it or its neighbour changes, and the next completion delivers and
    // bills exactly the difference.
    void geleverdeRegelVerandert_data()
    {
        QTest::addColumn<int>("geval");
        QTest::addColumn<double>("aantal1");    // line 1 at the end
        QTest::addColumn<double>("aantal2");    // line 2 at the end
        QTest::addColumn<int>("orderKode");     // the order's status at the end
        QTest::newRow("aantal getypt in orderinvoer") << 0 << 7.0 << 1.0 << 0;
        QTest::newRow("backorder getypt, daarna vrijgegeven") << 1 << 7.0 << 1.0 << 0;
        QTest::newRow("backorder van de buurregel vrijgegeven") << 2 << 5.0 << 4.0 << 10;
        QTest::newRow("aantal verhoogd door een eerdere versie") << 3 << 7.0 << 1.0 << 0;
        QTest::newRow("backorder van een eerdere versie vrijgegeven") << 4 << 7.0 << 1.0 << 0;
        QTest::newRow("minder getypt in orderinvoer") << 5 << 4.0 << 1.0 << 0;
    }
    void geleverdeRegelVerandert()
    {
        QFETCH(int, geval);
        QFETCH(double, aantal1);
        QFETCH(double, aantal2);
        QFETCH(int, orderKode);
        OrderAdministratie a;
        vulOrder(a);
        QCOMPARE(gereedmelden(a.db).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT Aantal, AantalGeleverd, KodeVerwerking FROM FactuurOrderregels ORDER BY Regelnummer"),
                 (QStringList{"5|5|10", "1|1|0"}));
        QVERIFY(verschillen(a).isEmpty());

        const auto vrijgeven = [&a](int regel, double m) {
            QCOMPARE(wijzigBackorder(a.db, 1, regel, Money::fromDouble(m)).soort, BackorderUitkomst::Soort::Gewijzigd);
        };
        switch (geval) {
        case 0:
        case 5: {
            Invoer invoer(a.pad());
            QVERIFY(invoer.open(1));
            invoer.wijzig(1, "Aantal", geval == 0 ? 7 : 4);
            QVERIFY(invoer.omgeving.invoer.sluit());
            break;
        }
        case 1: {
            Invoer invoer(a.pad());
            QVERIFY(invoer.open(1));
            invoer.wijzig(1, "AantalBackorder", 2);
            QVERIFY(invoer.omgeving.invoer.sluit());
            // Nothing to deliver yet: the 2 wait on backorder, and the run says so.
            QCOMPARE(gereedmelden(a.db).soort, GereedmeldUitkomst::Soort::GeenOrders);
            QVERIFY(verschillen(a).isEmpty());
            QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurPakbonregels"), 2);
            vrijgeven(1, 2);
            break;
        }
        case 2:
            vrijgeven(2, 3);
            break;
        case 3:
            a.db.execute("UPDATE FactuurOrderregels SET Aantal = 7 WHERE Regelnummer = 1");
            break;
        case 4:
            a.db.execute("UPDATE FactuurOrderregels SET AantalBackorder = 2 WHERE Regelnummer = 1");
            vrijgeven(1, 2);
            break;
        }
        QCOMPARE(gereedmelden(a.db).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(verschillen(a), QStringList{});
        QCOMPARE(a.bedrag("SELECT Aantal FROM FactuurOrderregels WHERE Regelnummer = 1"), aantal1);
        QCOMPARE(a.bedrag("SELECT AantalGeleverd FROM FactuurOrderregels WHERE Regelnummer = 1"), aantal1);
        QCOMPARE(a.bedrag("SELECT AantalGeleverd FROM FactuurOrderregels WHERE Regelnummer = 2"), aantal2);
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrderregels WHERE Regelnummer = 1"), 10);
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrders"), orderKode);
        // The invoice (still open, so extended) charges every unit delivered.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen"), 1);
        QCOMPARE(a.bedrag("SELECT ValutaSubtotaal FROM FactuurFacturen"), aantal1 * 10 + aantal2 * 2);
    }

    // Another workstation completes the order while it is open in entry; the
    // clerk then raises the delivered quantity and adds a line. The order is
    // open again, and the next completion delivers and bills both.
    void andereWerkplekSluitOrder()
    {
        OrderAdministratie a;
        a.order(1, 1, QDate(2026, 3, 1), {{.artikel = "A1", .aantal = 5, .prijs = 10}});
        Invoer invoer(a.pad());
        QVERIFY(invoer.open(1));
        QCOMPARE(andereWerkplek(a.pad()), QStringLiteral("1 1"));
        QCOMPARE(a.rijen("SELECT Aantal, AantalGeleverd, KodeVerwerking FROM FactuurOrderregels"),
                 QStringList{"5|5|10"});
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrders"), 10);

        invoer.wijzig(1, "Aantal", 7);   // the line as the entry still shows it: 5, code 0
        QCOMPARE(a.rijen("SELECT Aantal, AantalGeleverd, KodeVerwerking FROM FactuurOrderregels"),
                 QStringList{"7|5|0"});
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrders"), 1);
        invoer.omgeving.regel(QStringLiteral("B2"), 3);
        db::Query &regels = invoer.omgeving.invoer.regels();
        regels.edit();
        regels.fieldByName(QStringLiteral("Omschrijving")).setAsString(QStringLiteral("Regel 2"));
        regels.post();
        QVERIFY(invoer.omgeving.invoer.sluit());
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrders"), 1);

        QCOMPARE(andereWerkplek(a.pad()), QStringLiteral("1 1"));
        QCOMPARE(verschillen(a), QStringList{});
        QCOMPARE(a.rijen("SELECT Aantal, AantalGeleverd, KodeVerwerking FROM FactuurOrderregels ORDER BY Regelnummer"),
                 (QStringList{"7|7|10", "3|3|10"}));
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurOrders"), 10);
        // The first invoice was still open: both deliveries are on it.
        QCOMPARE(a.bedrag("SELECT SUM(ValutaSubtotaal) FROM FactuurFacturen"), 7 * 10.0 + 3 * 0.0);
        QCOMPARE(a.bedrag("SELECT SUM(Aantal) FROM FactuurFactuurregels"), 10.0);
    }
};

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--werkplek") == 0) {
        QCoreApplication app(argc, argv);
        return werkplek(app.arguments().value(2));
    }
    QCoreApplication app(argc, argv);
    TestLevering test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_levering.moc"
