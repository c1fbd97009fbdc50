// Releasing backorders on a real administration: the quantities of the line,
// the bounds of the change, the order's totals, and lines or orders that
// went meanwhile; and the checks of the list's range texts.

#include <QTest>

#include "documents/BackorderMutatie.h"
#include "tests/documents/GereedmeldFixture.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;

// Each test builds its own OrderAdministratie, fills it with vul and calls wijzigBackorder or one
// of the parsers directly, so no state passes between the slots.
class TestBackorderMutatie : public QObject {
    Q_OBJECT

    // Order 1: line 1 with Aantal 10 of which 3 delivered and 4 on backorder,
    // price 2.50; line 2 with 1 at 5.00 (order total 40.00).
    static void vul(OrderAdministratie &a)
    {
        // The 3 delivered sets the lowest Aantal a release may leave, which the rows of
        // mutatie_data test at -7 and -7.01.
        a.order(1, 1, QDate(2026, 3, 1),
                {{.artikel = "A1", .aantal = 10, .geleverd = 3, .backorder = 4, .prijs = 2.5},
                 {.artikel = "B2", .aantal = 1, .prijs = 5}});
        // With no WHERE, both lines weigh 0.5 gross and 0.25 net per piece.
        a.db.execute("UPDATE FactuurOrderregels SET GewichtBruto=0.5, GewichtNetto=0.25");
        // These totals match the starting quantities: 10 + 4 + 1 = 15 pieces give 7.5 and 3.75,
        // and (10 + 4) × 2.50 + 1 × 5.00 gives 40.
        a.db.execute("UPDATE FactuurOrders SET Ordertotaal=40, GewichtBruto=7.5, GewichtNetto=3.75");
    }

private slots:
    // m is the quantity moved from the backorder into Aantal. soort is the expected outcome, held
    // as an int so it fits a data column.
    void mutatie_data()
    {
        QTest::addColumn<double>("m");
        QTest::addColumn<int>("soort");
        QTest::addColumn<double>("aantal");
        QTest::addColumn<double>("backorder");
        QTest::addColumn<double>("ordertotaal");
        using S = BackorderUitkomst::Soort;
        // Expected Aantal is 10 + m, and the backorder drops by m but not below zero, so releasing
        // 6 gives 16 and 0.
        QTest::newRow("de hele backorder") << 4.0 << int(S::Gewijzigd) << 14.0 << 0.0 << 40.0;
        // In these rows the order total follows price times Aantal + AantalBackorder: 16 × 2.50 +
        // 5.00 = 45, while every other row keeps 14 pieces and 40.
        QTest::newRow("meer dan de backorder") << 6.0 << int(S::Gewijzigd) << 16.0 << 0.0 << 45.0;
        QTest::newRow("een deel") << 1.0 << int(S::Gewijzigd) << 11.0 << 3.0 << 40.0;
        QTest::newRow("terug op backorder") << -2.0 << int(S::Gewijzigd) << 8.0 << 6.0 << 40.0;
        // 10 − 7 = 3 equals the delivered quantity, so it is allowed. -7.01 would leave 2.99 and
        // is refused with nothing changed.
        QTest::newRow("op de ondergrens") << -7.0 << int(S::Gewijzigd) << 3.0 << 11.0 << 40.0;
        QTest::newRow("onder de ondergrens") << -7.01 << int(S::Geweigerd) << 10.0 << 4.0 << 40.0;
        QTest::newRow("nul") << 0.0 << int(S::Ongewijzigd) << 10.0 << 4.0 << 40.0;
    }
    void mutatie()
    {
        QFETCH(double, m);
        QFETCH(int, soort);
        QFETCH(double, aantal);
        QFETCH(double, backorder);
        QFETCH(double, ordertotaal);
        OrderAdministratie a;
        vul(a);
        const QStringList voor = a.inhoud();
        const BackorderUitkomst u = wijzigBackorder(a.db, 1, 1, Money::fromDouble(m));
        QCOMPARE(int(u.soort), soort);
        // Whatever the outcome, the call must not leave a transaction open.
        QVERIFY(!a.db.inTransaction());
        QCOMPARE(a.bedrag("SELECT Aantal FROM FactuurOrderregels WHERE Regelnummer=1"), aantal);
        QCOMPARE(a.bedrag("SELECT AantalBackorder FROM FactuurOrderregels WHERE Regelnummer=1"), backorder);
        QCOMPARE(a.bedrag("SELECT Ordertotaal FROM FactuurOrders"), ordertotaal);
        // Refused and unchanged calls must leave the whole administration as it was; only the
        // unchanged outcome comes without a message.
        if (u.soort != BackorderUitkomst::Soort::Gewijzigd) {
            QCOMPARE(a.inhoud(), voor);
            QCOMPARE(u.melding.isEmpty(), u.soort == BackorderUitkomst::Soort::Ongewijzigd);
            if (u.soort == BackorderUitkomst::Soort::Geweigerd)
                QCOMPARE(u.melding, QStringLiteral("Te muteren mag niet kleiner zijn dan -7,00: er is al 3,00 geleverd"));
            return;
        }
        // Status and delivered quantity stay; the weights follow Aantal + AantalBackorder.
        QCOMPARE(a.rijen("SELECT KodeVerwerking, AantalGeleverd FROM FactuurOrderregels WHERE Regelnummer=1"),
                 QStringList{"0|3"});
        const double stuks = aantal + backorder + 1;
        QCOMPARE(a.bedrag("SELECT GewichtBruto FROM FactuurOrders"), stuks * 0.5);
        QCOMPARE(a.bedrag("SELECT GewichtNetto FROM FactuurOrders"), stuks * 0.25);
    }

    // "Te muteren" carries the two decimals the quantities show, except the
    // whole backorder of an older administration as it stands; a release that
    // leaves less than 0,01 to deliver (shipped but never billed by
    // completion) is refused. Nothing is written on a refusal.
    void decimalen_data()
    {
        QTest::addColumn<double>("backorder");
        QTest::addColumn<double>("aantal");
        QTest::addColumn<double>("m");
        QTest::addColumn<QString>("melding");   // empty: released
        const QString teVeel = QStringLiteral("Te muteren heeft te veel decimalen: ten hoogste 2 decimalen "
                                              "toegestaan, zoals bij Aantal en Aantal backorder");
        // Neither value is the whole backorder of 4, so more than two decimals is refused. Only a
        // release equal to AantalBackorder, as in the 1,2345 row, may carry more.
        QTest::newRow("1,005") << 4.0 << 10.0 << 1.005 << teVeel;
        QTest::newRow("0,0001") << 4.0 << 10.0 << 0.0001 << teVeel;
        QTest::newRow("2,50") << 4.0 << 10.0 << 2.5 << "";
        QTest::newRow("de hele backorder met vier decimalen") << 1.2345 << 10.0 << 1.2345 << "";
        // Releasing all 0.0045 onto Aantal 3 gives 3.0045 against 3 delivered, leaving 0.0045 to
        // deliver, which is under 0,01.
        QTest::newRow("minder dan 0,01 te leveren") << 0.0045 << 3.0 << 0.0045
                                                    << "Er blijft dan 0,0045 te leveren: minder dan 0,01 wordt bij het "
                                                       "gereedmelden niet gefactureerd";
    }
    void decimalen()
    {
        QFETCH(double, backorder);
        QFETCH(double, aantal);
        QFETCH(double, m);
        QFETCH(QString, melding);
        OrderAdministratie a;
        vul(a);
        a.db.execute(QStringLiteral("UPDATE FactuurOrderregels SET Aantal=%1, AantalBackorder=%2 WHERE Regelnummer=1")
                         .arg(aantal)
                         .arg(backorder));
        const QStringList voor = a.inhoud();
        const BackorderUitkomst u = wijzigBackorder(a.db, 1, 1, Money::fromDouble(m));
        QCOMPARE(u.melding, melding);
        QVERIFY(!a.db.inTransaction());
        if (melding.isEmpty()) {
            QCOMPARE(u.soort, BackorderUitkomst::Soort::Gewijzigd);
            // The expected Aantal is summed in Money, so 10 + 1.2345 is compared without adding
            // doubles.
            QCOMPARE(a.bedrag("SELECT Aantal FROM FactuurOrderregels WHERE Regelnummer=1"),
                     (Money::fromDouble(aantal) + Money::fromDouble(m)).toDouble());
        } else {
            QCOMPARE(u.soort, BackorderUitkomst::Soort::Geweigerd);
            QCOMPARE(a.inhoud(), voor);
        }
    }

    // The text of "Te muteren" as typed.
    void mutatieLezen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("waarde");
        QTest::addColumn<QString>("melding");
        // Empty text reads as zero without a message. "." is taken as a thousands separator and
        // "," as the decimal one.
        QTest::newRow("leeg") << "" << 0.0 << "";
        QTest::newRow("duizendtallen") << "1.000,5" << 1000.5 << "";
        QTest::newRow("twee decimalen") << "2,50" << 2.5 << "";
        // Four decimals are read here and five are refused; the two-decimal limit shows only on
        // release, in decimalen.
        QTest::newRow("vier decimalen") << "-0,1234" << -0.1234 << "";
        QTest::newRow("vijf decimalen") << "0,00005" << 0.0
                                        << "Te muteren heeft te veel decimalen: ten hoogste 2 decimalen "
                                           "toegestaan, zoals bij Aantal en Aantal backorder";
        QTest::newRow("geen getal") << "1,2,3" << 0.0 << "Te muteren is geen getal";
    }
    void mutatieLezen()
    {
        QFETCH(QString, tekst);
        QFETCH(double, waarde);
        QFETCH(QString, melding);
        QString m;
        const std::optional<Money> u = leesMutatie(tekst, m);
        QCOMPARE(m, melding);
        // A value comes back exactly when no message is set.
        QCOMPARE(u.has_value(), melding.isEmpty());
        if (u)
            QCOMPARE(*u, Money::fromDouble(waarde));
    }

    // A release whose order total would not fit is refused with the reason;
    // nothing is written.
    void teGroot()
    {
        OrderAdministratie a;
        vul(a);
        a.db.execute("UPDATE FactuurOrderregels SET Prijs=1e11 WHERE Regelnummer=1");
        const QStringList voor = a.inhoud();
        const BackorderUitkomst u = wijzigBackorder(a.db, 1, 1, Money::fromDouble(1e7));
        QCOMPARE(u.soort, BackorderUitkomst::Soort::Geweigerd);
        QCOMPARE(u.melding, QStringLiteral("Het bedrag is te groot om te berekenen (order 1)"));
        QCOMPARE(a.inhoud(), voor);
        QVERIFY(!a.db.inTransaction());
    }

    void wegGegaan_data()
    {
        QTest::addColumn<QString>("verwijder");
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("order") << "DELETE FROM FactuurOrders" << int(BackorderUitkomst::Soort::OrderWeg)
                               << "Order 1 is niet meer aanwezig";
        // Only the line goes and the order row stays, so the expected outcome is RegelWeg rather
        // than OrderWeg.
        QTest::newRow("regel") << "DELETE FROM FactuurOrderregels WHERE Regelnummer=1"
                               << int(BackorderUitkomst::Soort::RegelWeg) << "Orderregel kon niet gewijzigd worden !?";
    }
    void wegGegaan()
    {
        QFETCH(QString, verwijder);
        QFETCH(int, soort);
        QFETCH(QString, melding);
        OrderAdministratie a;
        vul(a);
        a.db.execute(verwijder);
        const QStringList voor = a.inhoud();
        // Each row expects its own outcome and message, with no change to what is left in the
        // database.
        const BackorderUitkomst u = wijzigBackorder(a.db, 1, 1, Money::fromUnits(2));
        QCOMPARE(int(u.soort), soort);
        QCOMPARE(u.melding, melding);
        QCOMPARE(a.inhoud(), voor);
    }

    void geheelGetal_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("geheel");
        QTest::newRow("nul") << "0" << true;
        QTest::newRow("groot") << "99999999" << true;
        QTest::newRow("negatief") << "-5" << true;
        // Surrounding blanks and a leading minus pass; a quote, SQL text, a comma or 19 digits do
        // not.
        QTest::newRow("met blanken") << " 12 " << true;
        QTest::newRow("leeg") << "" << false;
        QTest::newRow("aanhalingsteken") << "1'" << false;
        QTest::newRow("sql") << "0 OR 1=1" << false;
        QTest::newRow("komma") << "1,5" << false;
        QTest::newRow("te lang") << "1234567890123456789" << false;
    }
    void geheelGetal()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, geheel);
        QCOMPARE(isGeheelGetal(tekst), geheel);
    }
};

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestBackorderMutatie)
#include "test_backordermutatie.moc"
