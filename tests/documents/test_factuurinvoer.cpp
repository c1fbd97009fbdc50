// Invoice entry without widgets on a real administration: the invoice
// numbers (the probe, the give-back, a failure while the header is written,
// workstations in other processes), the header defaults and rules, freight
// and order costs, manual VAT, and the running totals of the lines against
// a recalculation of the whole invoice.

#include <array>
#include <cstdlib>
#include <random>

#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include "data/FactuurBTWBerekening.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/Factuurinvoer.h"
#include "documents/FactuurFixture.h"
#include "documents/OrdersGereedmelden.h"
#include "documents/Werkplekken.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

using namespace orv;

namespace {

using Factuuromgeving = test::Invoeromgeving<Factuurinvoer>;

struct Factuurtestbed {
    test::Factuuradministratie admin;
    std::unique_ptr<Factuuromgeving> omgeving = std::make_unique<Factuuromgeving>(admin.admin.pad);
};

const QStringList Totaalvelden{
    "ValutaSubtotaal", "ValutaBTWBasis0", "ValutaBTWBasis1", "ValutaBTWBasis2", "ValutaBTWBasis3", "ValutaBTWBasis4",
    "ValutaBTWBasis5", "ValutaBTWBedrag1", "ValutaBTWBedrag2", "ValutaBTWBedrag3", "ValutaBTWBedrag4",
    "ValutaBTWBedrag5", "ValutaFactuurbedrag", "GewichtBruto", "GewichtNetto", "FactuurkortingBasis",
    "FactuurkortingBedrag"};

QString totalen(const db::Dataset &kop)
{
    QStringList t;
    for (const QString &veld : Totaalvelden)
        t << veld + QLatin1Char('=') + QString::number(kop.fieldByName(veld).asFloat(), 'f', 4);
    return t.join(u' ');
}

// The stored totals of invoice `factuur` next to the totals written out
// anew from its stored lines, costs and discount percentage (discount and
// freight under code 1, freight counting for the discount, order costs under
// code 2, 21 and 9 %),
// plus the correction it records: "|"-joined, stored first.
QPair<QString, QString> opgeslagenEnHerberekend(db::Database &d, qint64 factuur)
{
    const QVariantHash f{{QStringLiteral("f"), factuur}};
    const auto getal = [&](const QString &sql) { return Money::fromDouble(d.scalar(sql, f).toDouble()); };
    const auto tekst = [](Money m) { return QString::number(m.toDouble(), 'f', 2); };
    FactuurInstellingen i;
    i.factuurkortingBTWKode = 1;
    i.vrachtkostenBTWKode = 1;
    i.vrachtkostenFactuurkorting = true;
    i.orderkostenBTWKode = 2;
    i.percentageBTW[1] = Money::fromUnits(21);
    i.percentageBTW[2] = Money::fromUnits(9);
    const Factuurkop kop{getal(QStringLiteral("SELECT FactuurkortingPercentage FROM FactuurFacturen WHERE Factuur=:f")),
                         getal(QStringLiteral("SELECT ValutaVrachtkosten FROM FactuurFacturen WHERE Factuur=:f")),
                         getal(QStringLiteral("SELECT ValutaOrderkosten FROM FactuurFacturen WHERE Factuur=:f"))};
    std::vector<Factuurbedrag> regels;
    db::Query q(&d, {QStringLiteral("SELECT BTWKode, Regeltotaal, Aantal, GewichtBruto, GewichtNetto, KortingBedrag, "
                                    "Factuurkorting FROM FactuurFactuurregels WHERE Factuur=:f ORDER BY Regelnummer")});
    q.paramByName(QStringLiteral("f")).setAsInteger(factuur);
    q.open();
    for (q.first(); !q.eof(); q.next())
        regels.push_back({int(q.field(0).asInteger()), q.field(1).asMoney(), q.field(2).asMoney(), q.field(3).asMoney(),
                          q.field(4).asMoney(), q.field(5).asMoney(), q.field(6).asBoolean()});
    q.close();
    Factuurtotalen t;
    if (!HerberekenFactuurtotalen(t, i, kop, true, regels) || !TelBTWCorrectieOp(t, LeesBTWCorrectie(d, factuur)))
        return {QStringLiteral("geweigerd"), {}};
    QStringList opgeslagen;
    QStringList berekend;
    for (int n = 1; n <= 2; ++n) {
        opgeslagen << tekst(getal(QStringLiteral("SELECT ValutaBTWBasis%1 FROM FactuurFacturen WHERE Factuur=:f").arg(n)));
        opgeslagen << tekst(getal(QStringLiteral("SELECT ValutaBTWBedrag%1 FROM FactuurFacturen WHERE Factuur=:f").arg(n)));
        berekend << tekst(t.valutaBTWBasis[n]) << tekst(t.valutaBTWBedrag[n]);
    }
    for (const char *veld : {"ValutaSubtotaal", "FactuurkortingBasis", "FactuurkortingBedrag", "ValutaFactuurbedrag"})
        opgeslagen << tekst(getal(QStringLiteral("SELECT %1 FROM FactuurFacturen WHERE Factuur=:f").arg(QLatin1String(veld))));
    berekend << tekst(t.valutaSubtotaal) << tekst(t.factuurkortingBasis) << tekst(t.factuurkortingBedrag)
             << tekst(t.valutaFactuurbedrag);
    return {opgeslagen.join(u'|'), berekend.join(u'|')};
}

} // namespace

class TestFactuurinvoer : public QObject {
    Q_OBJECT

    std::unique_ptr<Factuurtestbed> m_bed;
    Factuuromgeving *o = nullptr;

    qint64 factuurnummer() { return o->scalar(QStringLiteral("SELECT Factuurnummer FROM FactuurControlebestand")).toLongLong(); }
    qint64 aantalFacturen() { return o->scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen")).toLongLong(); }
    db::Query &kop() { return o->invoer.kop(); }
    db::Query &regels() { return o->invoer.regels(); }
    Money kopGeld(const char *veld) { return kop().fieldByName(QString::fromLatin1(veld)).asMoney(); }
    void zetKop(const char *veld, double waarde)
    {
        if (!kop().isEditing())
            kop().edit();
        kop().fieldByName(QString::fromLatin1(veld)).setAsMoney(Money::fromDouble(waarde));
    }

    // The running totals of the open header equal a recalculation from all lines.
    void vergelijkMetHerberekening()
    {
        const QString lopend = totalen(kop());
        o->modules.jet.TableADeb->locate(QStringLiteral("Nummer"), o->invoer.huidigeDebiteur());
        o->modules.fac.HerberekenFactuurtotalen(kop(), regels(), *o->modules.jet.TableADeb);
        QCOMPARE(lopend, totalen(kop()));
    }

    void nieuweFactuur(int debiteur)
    {
        QVERIFY(o->invoer.toonDebiteur(debiteur));
        QVERIFY(o->invoer.nieuw());
    }

private slots:
    void init()
    {
        m_bed = std::make_unique<Factuurtestbed>();
        o = m_bed->omgeving.get();
    }
    void cleanup() { m_bed.reset(); }

    void probe()
    {
        for (int n = 1001; n <= 1003; ++n)
            o->database().execute(QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer) VALUES (%1, 200)").arg(n));
        nieuweFactuur(100);
        QCOMPARE(o->invoer.huidigDocument(), qint64(1004));
        QCOMPARE(factuurnummer(), qint64(1004));
        db::Database tweede;   // the header row exists from this moment
        tweede.open(m_bed->admin.admin.pad);
        QCOMPARE(tweede.scalar(QStringLiteral("SELECT Debiteurennummer FROM FactuurFacturen WHERE Factuur = 1004")).toInt(), 100);
        QVERIFY(o->invoer.isNieuweRegel());
        QCOMPARE(o->invoer.status(), 0);
        QVERIFY(!o->invoer.isAlleenLezen());
        // Closed without lines: deleted and the number given back.
        QVERIFY(o->invoer.sluit());
        QCOMPARE(factuurnummer(), qint64(1003));
        QCOMPARE(aantalFacturen(), qint64(3));
    }

    void geenVrijNummer()
    {
        for (int n = 1001; n <= 1099; ++n)
            o->database().execute(QStringLiteral("INSERT INTO FactuurFacturen (Factuur) VALUES (%1)").arg(n));
        QVERIFY(o->invoer.toonDebiteur(100));
        QVERIFY(!o->invoer.nieuw());
        QCOMPARE(o->meldingen, QStringList{"Er is geen vrij factuurnummer: de nummers 1001 tot en met 1099 zijn alle in gebruik"});
        QCOMPARE(factuurnummer(), qint64(1000));
        QCOMPARE(aantalFacturen(), qint64(99));
        QVERIFY(!o->invoer.isOpen());
    }

    void mislukteKopLaatAllesZoAlsHetWas_data()
    {
        QTest::addColumn<bool>("databasefout");
        QTest::newRow("regel weigert") << false;
        QTest::newRow("database faalt") << true;
    }
    void mislukteKopLaatAllesZoAlsHetWas()
    {
        QFETCH(bool, databasefout);
        kop().beforePost.add([databasefout](db::Dataset &) {
            if (databasefout)
                throw db::DatabaseError(QStringLiteral("schijf vol"));
            throw db::Abort();
        });
        QVERIFY(o->invoer.toonDebiteur(100));
        if (databasefout)
            QVERIFY_THROWS_EXCEPTION(db::DatabaseError, o->invoer.nieuw());
        else
            QVERIFY(!o->invoer.nieuw());
        QCOMPARE(factuurnummer(), qint64(1000));
        QCOMPARE(aantalFacturen(), qint64(0));
        QVERIFY(!o->invoer.isOpen());
        QCOMPARE(o->invoer.huidigDocument(), qint64(0));
    }

    void standaardwaarden_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("vreemde valuta, klasse 7, factuurkorting")
            << 300
            << "Factuurdebiteur=100 Groep=1 Route=2 Betalingsregeling=3 BetalingsregelingDagen=14 "
               "BetalingsregelingPercentage=2.5 Valutakode=1 Orderkorting=7.5 Omrekenfaktor=1.08765 "
               "Factuurkode=0 GBasisbedrag=0 GPercentage=12 FactuurkortingPercentage=5 KodeVerwerking=0";
        QTest::newRow("munt zonder rij: koers 1")
            << 301
            << "Factuurdebiteur=0 Groep=0 Route=0 Betalingsregeling=0 BetalingsregelingDagen=0 "
               "BetalingsregelingPercentage=0 Valutakode=9 Orderkorting=0 Omrekenfaktor=1 "
               "Factuurkode=0 GBasisbedrag=0 GPercentage=12 FactuurkortingPercentage=0 KodeVerwerking=0";
        QTest::newRow("klasse 21: geen orderkorting")
            << 130
            << "Factuurdebiteur=0 Groep=1 Route=2 Betalingsregeling=0 BetalingsregelingDagen=0 "
               "BetalingsregelingPercentage=0 Valutakode=0 Orderkorting=0 Omrekenfaktor=1 "
               "Factuurkode=0 GBasisbedrag=0 GPercentage=12 FactuurkortingPercentage=0 KodeVerwerking=0";
    }
    void standaardwaarden()
    {
        QFETCH(int, debiteur);
        nieuweFactuur(debiteur);
        QStringList waarden;
        for (const char *veld : {"Factuurdebiteur", "Groep", "Route", "Betalingsregeling", "BetalingsregelingDagen",
                                    "BetalingsregelingPercentage", "Valutakode", "Orderkorting", "Omrekenfaktor",
                                    "Factuurkode", "GBasisbedrag", "GPercentage", "FactuurkortingPercentage",
                                    "KodeVerwerking"})
            waarden << veld + QLatin1Char('=') + QString::number(kop().fieldByName(veld).asFloat());
        QTEST(waarden.join(u' '), "verwacht");
        QCOMPARE(kop().fieldByName(QStringLiteral("Datum")).asDateTime().toDateTime().date(), test::Vandaag);
        // The first line: quantity 1, the header's discount and date.
        QCOMPARE(regels().fieldByName(QStringLiteral("Aantal")).asMoney(), Money::fromUnits(1));
        QCOMPARE(regels().fieldByName(QStringLiteral("Korting")).asMoney(), kopGeld("Orderkorting"));
        QCOMPARE(regels().fieldByName(QStringLiteral("Datum")).asDateTime().toDateTime().date(), test::Vandaag);
    }

    void kopRegels_data()
    {
        QTest::addColumn<double>("orderkorting");
        QTest::addColumn<double>("factuurkorting");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("melding");
        const QDate goed(2024, 3, 1);
        QTest::newRow("grenzen 90 en 50") << 90.0 << 50.0 << goed << "";
        QTest::newRow("grenzen -90 en 0") << -90.0 << 0.0 << QDate(2024, 12, 31) << "";
        QTest::newRow("orderkorting 90,01") << 90.01 << 0.0 << goed << "Orderkorting te groot; ";
        QTest::newRow("orderkorting -90,01") << -90.01 << 0.0 << goed << "Orderkorting te groot; ";
        QTest::newRow("factuurkorting -0,01") << 0.0 << -0.01 << goed << "Factuurkorting niet juist; ";
        QTest::newRow("factuurkorting 50,01") << 0.0 << 50.01 << goed << "Factuurkorting niet juist; ";
        QTest::newRow("datum buiten het jaar") << 0.0 << 0.0 << QDate(2025, 1, 1) << "Datum niet correct; ";
        QTest::newRow("alle drie") << 91.0 << 51.0 << QDate(2023, 12, 31)
                                   << "Orderkorting te groot; Datum niet correct; Factuurkorting niet juist; ";
    }
    void kopRegels()
    {
        QFETCH(double, orderkorting);
        QFETCH(double, factuurkorting);
        QFETCH(QDate, datum);
        QFETCH(QString, melding);
        nieuweFactuur(100);
        zetKop("Orderkorting", orderkorting);
        zetKop("FactuurkortingPercentage", factuurkorting);
        kop().fieldByName(QStringLiteral("Datum")).setAsDateTime(DateTime::fromDate(datum));
        if (melding.isEmpty()) {
            kop().post();
            QVERIFY(o->meldingen.isEmpty());
        } else {
            QVERIFY_THROWS_EXCEPTION(db::Abort, kop().post());
            QCOMPARE(o->meldingen, QStringList{melding});
            QVERIFY(kop().isEditing());   // the header stays in edit with what was typed
        }
    }

    void factuurkodeNulWistBasisbedrag_data()
    {
        QTest::addColumn<int>("factuurkode");
        QTest::addColumn<double>("bewaard");
        QTest::newRow("normale BTW") << 0 << 0.0;
        QTest::newRow("BTW verlegd") << 1 << 123.45;
    }
    void factuurkodeNulWistBasisbedrag()
    {
        QFETCH(int, factuurkode);
        nieuweFactuur(100);
        kop().fieldByName(QStringLiteral("Factuurkode")).setAsInteger(factuurkode);
        zetKop("GBasisbedrag", 123.45);
        kop().post();
        QTEST(o->scalar(QStringLiteral("SELECT GBasisbedrag FROM FactuurFacturen WHERE Factuur = 1001")).toDouble(), "bewaard");
    }

    void lopendeTotalen_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::newRow("euro") << 100;
        QTest::newRow("vreemde valuta met factuurkorting") << 300;
    }
    void lopendeTotalen()
    {
        QFETCH(int, debiteur);
        nieuweFactuur(debiteur);
        // VAT codes 0 to 5, a discount, sizes, and a credit line.
        o->regel(QStringLiteral("A1"), 3);
        o->regel(QStringLiteral("B2"), 2);
        vergelijkMetHerberekening();
        o->regel(QStringLiteral("C3"), -4);
        o->regel(QStringLiteral("V4"), 7);
        o->regel(QStringLiteral("V5"), 1);
        regels().append();
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("M4"));
        o->invoer.vulRegelUitArtikel();
        regels().fieldByName(QStringLiteral("Maat1")).setAsMoney(Money::fromDouble(120));
        regels().fieldByName(QStringLiteral("Maat2")).setAsMoney(Money::fromDouble(45));
        regels().fieldByName(QStringLiteral("Korting")).setAsMoney(Money::fromDouble(12.5));
        o->invoer.berekenRegel();
        regels().post();
        vergelijkMetHerberekening();
        QVERIFY(!kopGeld("ValutaBTWBedrag3").isZero());
        // An edit: the second line's quantity and price.
        regels().first();
        regels().next();
        regels().edit();
        regels().fieldByName(QStringLiteral("Aantal")).setAsMoney(Money::fromDouble(-5));
        regels().fieldByName(QStringLiteral("Stukprijs")).setAsMoney(Money::fromDouble(19.99));
        o->invoer.berekenRegel();
        regels().post();
        vergelijkMetHerberekening();
        // A delete.
        regels().first();
        QVERIFY(o->invoer.verwijderRegel());
        vergelijkMetHerberekening();
        QCOMPARE(regels().recordCount(), 7);   // B2 brought two text lines
        // Closed: the stored totals are those of the whole invoice.
        const QString lopend = totalen(kop());
        QVERIFY(o->invoer.sluit());
        QVERIFY(o->invoer.open(1001));
        QCOMPARE(totalen(kop()), lopend);
    }

    void kosten()
    {
        nieuweFactuur(300);
        o->regel(QStringLiteral("A1"), 3);
        for (double vracht : {10.0, 25.5, 0.0}) {
            zetKop("ValutaVrachtkosten", vracht);
            o->invoer.verwerkVrachtkosten();
            QCOMPARE(o->invoer.vorigeVrachtkosten(), Money::fromDouble(vracht));
            vergelijkMetHerberekening();
        }
        for (double kosten : {7.5, 12.0, 0.0}) {
            zetKop("ValutaOrderkosten", kosten);
            o->invoer.verwerkOrderkosten();
            o->invoer.verwerkOrderkosten();   // left again unchanged
            vergelijkMetHerberekening();
        }
        zetKop("ValutaVrachtkosten", 40);
        o->invoer.verwerkVrachtkosten();
        zetKop("ValutaOrderkosten", 5);
        o->invoer.verwerkOrderkosten();
        vergelijkMetHerberekening();
        QVERIFY(!kopGeld("ValutaBTWBasis1").isZero());
        QCOMPARE(kopGeld("ValutaBTWBasis2"), Money::fromDouble(5));   // the order costs alone
    }

    // The record of how an invoice charged its VAT is written with its
    // totals and goes with its header: a number taken again finds no record
    // of the invoice that had it (its correction typed by hand included),
    // and an invoice closed without lines leaves none.
    void recordMetDeFactuur()
    {
        FactuurBTWBerekening oud;
        oud.btwCorrectie[1] = Money::fromUnits(5);
        SchrijfFactuurBTWBerekening(o->database(), 1001, oud);
        const auto records = [this](qint64 factuur) {
            return o->scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurBTWBerekening WHERE Factuur=%1").arg(factuur))
                .toLongLong();
        };
        nieuweFactuur(300);
        QCOMPARE(o->invoer.huidigDocument(), qint64(1001));
        QCOMPARE(records(1001), qint64(0));
        o->regel(QStringLiteral("A1"), 3);
        const auto record = LeesFactuurBTWBerekening(o->database(), 1001);
        QVERIFY(record);
        QCOMPARE(record->btwCorrectie[1], Money());
        QCOMPARE(record->percentageBTW[1],
                 Money::fromDouble(o->scalar(QStringLiteral("SELECT PercentageBTW01 FROM Controlebestand")).toDouble()));
        QVERIFY(o->invoer.sluit());
        QCOMPARE(records(1001), qint64(1));

        nieuweFactuur(300);
        QCOMPARE(o->invoer.huidigDocument(), qint64(1002));
        zetKop("ValutaVrachtkosten", 10);
        o->invoer.verwerkVrachtkosten();
        QCOMPARE(records(1002), qint64(1));
        QVERIFY(o->invoer.sluit());
        QCOMPARE(aantalFacturen(), qint64(1));
        QCOMPARE(records(1002), qint64(0));
    }

    void handmatigeBTW_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::newRow("zonder factuurkorting") << 100;
        QTest::newRow("met factuurkorting") << 300;
    }
    void handmatigeBTW()
    {
        QFETCH(int, debiteur);
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        nieuweFactuur(debiteur);
        o->regel(QStringLiteral("A1"), 3);
        o->regel(QStringLiteral("B2"), 2);
        zetKop("ValutaBTWBedrag1", 6.66);
        zetKop("ValutaBTWBedrag2", 3.33);
        QVERIFY(o->invoer.verwerkHandmatigeBTW());
        const Money handmatig = kopGeld("ValutaSubtotaal") - kopGeld("FactuurkortingBedrag") + Money::fromDouble(9.99);
        QCOMPARE(kopGeld("ValutaFactuurbedrag"), handmatig);
        QCOMPARE(kop().fieldByName(QStringLiteral("calcValutaBTWTotaal")).asMoney(), Money::fromDouble(9.99));
        QCOMPARE(debiteur == 300, !kopGeld("FactuurkortingBedrag").isZero());
        o->invoer.btwHandmatig = true;
        QVERIFY(o->invoer.sluit());
        const auto opgeslagen = [this] {
            return Money::fromDouble(o->scalar(QStringLiteral("SELECT ValutaFactuurbedrag FROM FactuurFacturen")).toDouble());
        };
        QCOMPARE(opgeslagen(), handmatig);
        // Opened and closed again without the box: computed amounts.
        QVERIFY(o->invoer.open(1001));
        QVERIFY(!o->invoer.btwHandmatig);
        const QString lopend = totalen(kop());
        QVERIFY(o->invoer.sluit());
        QVERIFY(o->invoer.open(1001));
        QVERIFY(totalen(kop()) != lopend);
        QVERIFY(opgeslagen() != handmatig);
        vergelijkMetHerberekening();
    }

    // Saved directly, with costs typed but never processed and totals out of
    // step with them: the stored subtotal, bases, discount, weights and
    // invoice amount are those of the costs and lines. VAT amounts keep
    // what was typed where they may be typed, moved by the VAT of the costs
    // the totals did not hold yet; they are computed where they may not.
    void kopVolgtKostenEnRegels_data()
    {
        QTest::addColumn<bool>("handmatigToegestaan");
        QTest::newRow("BTW handmatig toegestaan") << true;
        QTest::newRow("BTW berekend") << false;
    }
    void kopVolgtKostenEnRegels()
    {
        QFETCH(bool, handmatigToegestaan);
        o->database().execute(
            QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = %1").arg(int(handmatigToegestaan)));
        nieuweFactuur(300);   // a foreign debtor with an invoice discount of 5 %
        o->regel(QStringLiteral("A1"), 3);
        o->regel(QStringLiteral("B2"), 2);
        const Money regelsBTW1 = kopGeld("ValutaBTWBedrag1");   // of the lines alone
        zetKop("ValutaVrachtkosten", 10);
        zetKop("ValutaOrderkosten", 5);
        for (auto [veld, waarde] : {std::pair{"ValutaSubtotaal", 999.0}, {"ValutaBTWBasis1", 1.0},
                                    {"ValutaFactuurbedrag", 5.0}, {"FactuurkortingBedrag", 0.0},
                                    {"GewichtBruto", 77.0}, {"ValutaBTWBedrag1", 6.66}})
            zetKop(veld, waarde);
        kop().post();
        QCOMPARE(o->invoer.vorigeVrachtkosten(), Money::fromDouble(10));
        QCOMPARE(o->invoer.vorigeOrderkosten(), Money::fromDouble(5));

        const auto opgeslagen = [this](const QString &veld) {
            return Money::fromDouble(o->scalar(QStringLiteral("SELECT %1 FROM FactuurFacturen").arg(veld)).toDouble());
        };
        QMap<QString, Money> voor;
        for (const QString &veld : Totaalvelden)
            voor[veld] = opgeslagen(veld);
        Money btw;
        for (int n = 1; n <= 5; ++n)
            btw += voor[QStringLiteral("ValutaBTWBedrag%1").arg(n)];
        QCOMPARE(voor["ValutaFactuurbedrag"], voor["ValutaSubtotaal"] - voor["FactuurkortingBedrag"] + btw);

        // The whole invoice recomputed from its costs and lines gives the
        // same totals, the VAT typed by hand (and so the amount) apart.
        o->modules.jet.TableADeb->locate(QStringLiteral("Nummer"), o->invoer.huidigeDebiteur());
        o->modules.fac.HerberekenFactuurtotalen(kop(), regels(), *o->modules.jet.TableADeb);
        for (const QString &veld : Totaalvelden) {
            const bool handmatig = veld.startsWith(QLatin1String("ValutaBTWBedrag")) || veld == QLatin1String("ValutaFactuurbedrag");
            if (!handmatigToegestaan || !handmatig || (veld.startsWith(QLatin1String("ValutaBTWBedrag"))
                                                       && veld != QLatin1String("ValutaBTWBedrag1")))
                QCOMPARE(voor[veld], opgeslagen(veld));
        }
        // The typed 6,66 with the VAT the costs add to code 1.
        if (handmatigToegestaan)
            QCOMPARE(voor["ValutaBTWBedrag1"], Money::fromDouble(6.66) + opgeslagen("ValutaBTWBedrag1") - regelsBTW1);
        QCOMPARE(opgeslagen("ValutaSubtotaal"), kopGeld("ValutaBTWBasis0") + kopGeld("ValutaBTWBasis1")
                                                    + kopGeld("ValutaBTWBasis2") + kopGeld("FactuurkortingBedrag"));
        // Leaving the cost edits afterwards does not count the costs twice.
        o->invoer.verwerkVrachtkosten();
        o->invoer.verwerkOrderkosten();
        vergelijkMetHerberekening();
    }

    void regelRegels_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<QString>("aantal");
        QTest::addColumn<QString>("melding");
        const QString decimalen = QStringLiteral("Te veel decimalen: in de kolom Aantal zijn ten hoogste 2 decimalen "
                                                 "toegestaan; ");
        QTest::newRow("order van de debiteur") << 700 << "A1" << "2,5" << "";
        QTest::newRow("order van een ander") << 701 << "A1" << "1" << "Order niet aanwezig; ";
        QTest::newRow("onbekende order en artikel") << 999 << "XX" << "1" << "Order niet aanwezig; Artikelnummer niet aanwezig; ";
        // A quantity that reached the line by another road than its cell.
        QTest::newRow("aantal 0,00005") << 700 << "A1" << "0,00005" << decimalen;
        QTest::newRow("aantal 1,005") << 700 << "A1" << "1,005" << decimalen;
    }
    void regelRegels()
    {
        QFETCH(int, order);
        QFETCH(QString, artikel);
        QFETCH(QString, aantal);
        QFETCH(QString, melding);
        nieuweFactuur(300);
        regels().fieldByName(QStringLiteral("Artikelnummer")).setAsString(artikel);
        o->invoer.vulRegelUitArtikel();
        regels().fieldByName(QStringLiteral("Order")).setAsInteger(order);
        regels().fieldByName(QStringLiteral("Aantal")).setText(aantal);
        if (melding.isEmpty()) {
            regels().post();
            QCOMPARE(o->scalar(QStringLiteral("SELECT \"Order\" FROM FactuurFactuurregels")).toInt(), order);
        } else {
            QVERIFY_THROWS_EXCEPTION(db::Abort, regels().post());
            QCOMPARE(o->meldingen, QStringList{melding});
            QVERIFY(regels().isEditing());
        }
    }

    void definitieveFactuur_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("geprint") << 1 << "Definitief en geprint";
        QTest::newRow("geïntegreerd") << 2 << "Definitief, geprint en geïntegreerd";
    }
    void definitieveFactuur()
    {
        QFETCH(int, status);
        QTEST(Factuurinvoer::statusTekst(status), "tekst");
        nieuweFactuur(100);
        o->regel(QStringLiteral("A1"), 3);
        QVERIFY(o->invoer.sluit());
        // Final, dated in a year that has since been closed, totals tampered with.
        o->database().execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking = %1, Datum = %2, "
                                             "ValutaFactuurbedrag = 1")
                                  .arg(status)
                                  .arg(QDate(1899, 12, 30).daysTo(QDate(2023, 12, 30))));
        o->modules.fac.TableFFac->refresh();
        QVERIFY(o->invoer.open(1001));
        QVERIFY(o->invoer.isAlleenLezen());
        QVERIFY(!kop().isEditing());
        QVERIFY(!o->invoer.isNieuweRegel());
        zetKop("ValutaVrachtkosten", 50);
        o->invoer.verwerkVrachtkosten();   // changes nothing
        QCOMPARE(kopGeld("ValutaFactuurbedrag"), Money::fromUnits(1));
        kop().cancel();
        // The attachment can still change; a path too long for the field is refused.
        const QString bijlage = m_bed->admin.admin.dir.filePath(QStringLiteral("voorwaarden.pdf"));
        QFile f(bijlage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString lang = m_bed->admin.admin.dir.filePath(QString(120, u'x'));
        QFile g(lang);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        QVERIFY(!o->invoer.zetEmailBijlage(lang));
        QCOMPARE(o->meldingen.size(), 1);
        QVERIFY(o->meldingen.first().startsWith("Het pad van de bijlage is langer dan 100 tekens"));
        QVERIFY(o->invoer.zetEmailBijlage(bijlage));
        QVERIFY(o->invoer.sluit());
        QCOMPARE(o->scalar(QStringLiteral("SELECT EmailBijlageFactuur FROM FactuurFacturen")).toString(), bijlage);
        QCOMPARE(o->scalar(QStringLiteral("SELECT ValutaFactuurbedrag FROM FactuurFacturen")).toDouble(), 1.0);
        QCOMPARE(o->scalar(QStringLiteral("SELECT KodeVerwerking FROM FactuurFacturen")).toInt(), status);
    }

    // A correction typed on one invoice stays with it: the next invoice of
    // the entry starts from the calculation, its record without a correction.
    void correctieBlijftBijZijnFactuur()
    {
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        nieuweFactuur(100);
        o->regel(QStringLiteral("A1"), 1);
        o->invoer.zetBTWHandmatig(true);
        zetKop("ValutaBTWBedrag1", 5.00);   // 2,10 computed
        QVERIFY(o->invoer.verwerkHandmatigeBTW());
        QVERIFY(o->invoer.sluit());
        nieuweFactuur(100);
        o->regel(QStringLiteral("A1"), 1);
        o->invoer.zetBTWHandmatig(true);
        QVERIFY(o->invoer.sluit());
        QCOMPARE(o->scalar(QStringLiteral("SELECT group_concat(printf('%d:%g', Factuur, ValutaBTWBedrag1), ' ') "
                                          "FROM (SELECT * FROM FactuurFacturen ORDER BY Factuur)")).toString(),
                 QStringLiteral("1001:5 1002:2.1"));
        QCOMPARE(o->scalar(QStringLiteral("SELECT group_concat(printf('%d:%g', Factuur, BTWCorrectie1), ' ') "
                                          "FROM (SELECT * FROM FactuurBTWBerekening ORDER BY Factuur)")).toString(),
                 QStringLiteral("1001:2.9 1002:0"));
    }

    // Two workstations on one concept invoice (line 100,00, invoice discount
    // 2 %, VAT code 1 at 21 %): both open it; the second changes it and
    // closes; then the first changes what the row says and closes. Or a
    // completion extends it while it is open. The first's save writes its
    // own changes onto the header as the file holds it: the other's discount
    // percentage, costs and lines stay, a cost both set alike counts once, a
    // cost both changed differently is asked (the answer: keep this entry's
    // value) and saved at the next save, a line added takes the next free
    // number; the stored totals are those of the stored lines, costs and
    // percentage plus the recorded correction, and the completed order's
    // line and costs are invoiced once.
    void tweeWerkplekken_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::addColumn<bool>("antwoord");
        QTest::addColumn<QString>("vraag");    // asked at the first close; that close is refused
        QTest::addColumn<QString>("kop");      // percentage, freight, order costs, VAT 1, VAT 2, invoice amount
        QTest::addColumn<QString>("regels");   // Regelnummer:Regeltotaal
        QTest::newRow("korting elders, hier niets") << "korting" << false << "" << "10|0|0|18.9|0|108.9" << "1:100";
        // Both set freight 5, the other order costs 2: 107,00 less 2,10
        // (2 % of 105,00); 102,90 at 21 %, 2,00 at 9 %.
        QTest::newRow("kosten aan beide kanten") << "kosten" << false << "" << "2|5|2|21.61|0.18|126.69" << "1:100";
        // 130,00 less 2,60 at 21 %.
        QTest::newRow("regel aan beide kanten")
            << "regels" << false << "" << "2|0|0|26.75|0|154.15" << "1:100 2:10 3:20";
        // The completion: 3 x 10,00, freight 12,50 and order costs 7,50; here
        // a line of 20,00 and freight 0 -> 5, which is asked. Taking the
        // completion's freight: 170,00 less 3,25 (2 % of 162,50) at 21 %.
        const QString vraag = QStringLiteral("De vrachtkosten zijn intussen door een andere werkplek gewijzigd van "
                                             "0,00 in 12,50; u typte 5,00.\nWilt u uw waarde 5,00 houden?\n"
                                             "Ja: 5,00 houden; Nee: 12,50 van de andere werkplek overnemen.");
        QTest::newRow("voltooiing tijdens invoer, vracht van de voltooiing")
            << "voltooiing" << false << vraag << "2|12.5|7.5|33.44|0.68|200.87" << "1:100 2:30 3:20";
        // Keeping the freight typed here: 162,50 less 3,10 (2 % of 155,00).
        QTest::newRow("voltooiing tijdens invoer, eigen vracht")
            << "voltooiing" << true << vraag << "2|5|7.5|31.9|0.68|191.98" << "1:100 2:30 3:20";
        // 21,00 typed where 20,58 is computed; the other sets 10 % with the
        // box ticked, here a line of 50,00: 135,00 at 21 % plus 0,42.
        QTest::newRow("handmatige BTW") << "handmatig" << false << "" << "10|0|0|28.77|0|163.77" << "1:100 2:50";
    }
    void tweeWerkplekken()
    {
        QFETCH(QString, wat);
        QFETCH(bool, antwoord);
        QFETCH(QString, vraag);
        QFETCH(QString, kop);
        QFETCH(QString, regels);
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1, "
                                             "FactuurkortingBTWKode = 1"));
        o->database().execute(QStringLiteral("UPDATE Debiteuren SET UitgesteldFactureren = 1 WHERE Nummer = 100"));
        nieuweFactuur(100);
        zetKop("FactuurkortingPercentage", 2);
        o->regel(QStringLiteral("A1"), 10);
        QVERIFY(o->invoer.sluit());
        const qint64 f = 1001;
        QCOMPARE(o->scalar(QStringLiteral("SELECT ValutaFactuurbedrag FROM FactuurFacturen")).toDouble(), 118.58);

        Factuuromgeving b(m_bed->admin.admin.pad);
        QVERIFY(o->invoer.toonDebiteur(100));
        QVERIFY(o->invoer.open(f));
        if (wat == QLatin1String("handmatig")) {
            o->invoer.zetBTWHandmatig(true);
            QCOMPARE(kopGeld("ValutaBTWBedrag1"), Money::fromDouble(20.58));
            zetKop("ValutaBTWBedrag1", 21.00);
            QVERIFY(o->invoer.verwerkHandmatigeBTW());
        }
        QVERIFY(b.invoer.toonDebiteur(100));
        QVERIFY(b.invoer.open(f));
        const auto zetB = [&b](const char *veld, double waarde) {
            if (!b.invoer.kop().isEditing())
                b.invoer.kop().edit();
            b.invoer.kop().fieldByName(QString::fromLatin1(veld)).setAsMoney(Money::fromDouble(waarde));
        };
        if (wat == QLatin1String("korting") || wat == QLatin1String("handmatig")) {
            zetB("FactuurkortingPercentage", 10);
            b.invoer.zetBTWHandmatig(wat == QLatin1String("handmatig"));
        } else if (wat == QLatin1String("kosten")) {
            zetB("ValutaVrachtkosten", 5);
            b.invoer.verwerkVrachtkosten();
            zetB("ValutaOrderkosten", 2);
            b.invoer.verwerkOrderkosten();
        } else if (wat == QLatin1String("regels")) {
            b.regel(QStringLiteral("A1"), 1);
        }
        if (wat == QLatin1String("voltooiing")) {
            b.database().execute(QStringLiteral("UPDATE FactuurControlebestand SET OrderNaarFactuur = 1"));
            b.database().execute(QStringLiteral(
                "UPDATE FactuurOrders SET Datum='2024-03-01', KodeVerwerking=0, Vrachtkosten=12.5, Orderkosten=7.5 "
                "WHERE \"Order\"=701"));
            b.database().execute(QStringLiteral(
                "INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Omschrijving, Aantal, "
                "AantalGeleverd, AantalBackorder, Prijs, Korting, KodeVerwerking) "
                "VALUES (701, 1, 'A1', 'Artikel A1', 3, 0, 0, 10, 0, 0)"));
            GereedmeldSelectie gereed;
            gereed.totOrderdatum = gereed.datumPakbon = QDate(2024, 3, 20);
            OrdersGereedmelden run(b.database());
            QCOMPARE(run.voerUit(gereed, run.selecteer(gereed)).soort, GereedmeldUitkomst::Soort::Gereed);
        } else {
            QVERIFY(b.invoer.sluit());
        }
        QCOMPARE(b.meldingen, QStringList{});

        // The first workstation goes on from what it showed.
        if (wat == QLatin1String("kosten")) {
            zetKop("ValutaVrachtkosten", 5);
            o->invoer.verwerkVrachtkosten();
        } else if (wat == QLatin1String("regels")) {
            o->regel(QStringLiteral("A1"), 2);
        } else if (wat == QLatin1String("voltooiing")) {
            o->regel(QStringLiteral("A1"), 2);
            zetKop("ValutaVrachtkosten", 5);
            o->invoer.verwerkVrachtkosten();
        } else if (wat == QLatin1String("handmatig")) {
            o->regel(QStringLiteral("A1"), 5);
        }
        o->antwoord = antwoord;
        if (!vraag.isEmpty()) {
            // Told before anything is written; the entry stays open with the value chosen.
            const QString voor = o->scalar(QStringLiteral("SELECT printf('%g|%g', COALESCE(ValutaVrachtkosten, 0), "
                                                          "ValutaFactuurbedrag) FROM FactuurFacturen")).toString();
            QVERIFY(!o->invoer.sluit());
            QCOMPARE(o->vragen, QStringList{vraag});
            QVERIFY(o->invoer.isOpen());
            QCOMPARE(kopGeld("ValutaVrachtkosten"), Money::fromDouble(antwoord ? 5 : 12.5));
            QCOMPARE(o->scalar(QStringLiteral("SELECT printf('%g|%g', COALESCE(ValutaVrachtkosten, 0), "
                                              "ValutaFactuurbedrag) FROM FactuurFacturen")).toString(),
                     voor);
        }
        QVERIFY(o->invoer.sluit());
        QCOMPARE(o->meldingen, QStringList{});
        QCOMPARE(o->vragen.size(), vraag.isEmpty() ? 0 : 1);

        QCOMPARE(o->scalar(QStringLiteral(
                     "SELECT printf('%g|%g|%g|%g|%g|%g', FactuurkortingPercentage, COALESCE(ValutaVrachtkosten, 0), "
                     "COALESCE(ValutaOrderkosten, 0), ValutaBTWBedrag1, ValutaBTWBedrag2, ValutaFactuurbedrag) "
                     "FROM FactuurFacturen"))
                     .toString(),
                 kop);
        QCOMPARE(o->scalar(QStringLiteral("SELECT group_concat(printf('%d:%g', Regelnummer, Regeltotaal), ' ') FROM "
                                          "(SELECT * FROM FactuurFactuurregels ORDER BY Regelnummer)"))
                     .toString(),
                 regels);
        const auto [opgeslagen, herberekend] = opgeslagenEnHerberekend(o->database(), f);
        QCOMPARE(opgeslagen, herberekend);
        if (wat == QLatin1String("voltooiing")) {
            // The order's line and costs once, on this invoice.
            QCOMPARE(o->scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFactuurregels WHERE \"Order\"=701")).toInt(), 1);
            QCOMPARE(o->scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen")).toInt(), 1);
        }
    }

    // Two entries on one invoice of four lines (quantities 1 to 4). The
    // other entry first deletes its line 2 (the lines after it are numbered
    // down) or changes line 3; this entry then deletes or changes the line it
    // still shows: exactly that line is acted on, or it is refused with the
    // message, the screen shows the file again and the file keeps every line.
    void regelsOpTweeWerkplekken_data()
    {
        QTest::addColumn<QString>("ander");     // "verwijder 2", "aantal 3", "omschrijving 3"
        QTest::addColumn<QString>("hier");      // "verwijder N" or "aantal N" (N: the number this entry shows)
        QTest::addColumn<QString>("bestand");   // the lines afterwards (Regelnummer:Aantal:Omschrijving); empty: refused
        QTest::newRow("vernummerde regel verwijderen") << "verwijder 2" << "verwijder 3" << QString();
        QTest::newRow("verwijderde regel verwijderen") << "verwijder 2" << "verwijder 2" << QString();
        QTest::newRow("regel ervoor verwijderen") << "verwijder 2" << "verwijder 1"
                                                  << "1:3:Artikel A1 2:4:Artikel A1";
        QTest::newRow("aantal van een vernummerde regel") << "verwijder 2" << "aantal 3"
                                                          << "1:1:Artikel A1 2:9:Artikel A1 3:4:Artikel A1";
        QTest::newRow("aantal van de verwijderde regel") << "verwijder 2" << "aantal 2" << QString();
        QTest::newRow("aantal op beide werkplekken") << "aantal 3" << "aantal 3" << QString();
        QTest::newRow("gewijzigde regel verwijderen") << "omschrijving 3" << "verwijder 3" << QString();
        QTest::newRow("aantal en omschrijving") << "omschrijving 3" << "aantal 3"
                                                << "1:1:Artikel A1 2:2:Artikel A1 3:9:Elders 4:4:Artikel A1";
    }
    void regelsOpTweeWerkplekken()
    {
        QFETCH(QString, ander);
        QFETCH(QString, hier);
        QFETCH(QString, bestand);
        nieuweFactuur(100);
        for (int n = 1; n <= 4; ++n)
            o->regel(QStringLiteral("A1"), n);
        QVERIFY(o->invoer.sluit());
        const qint64 f = 1001;
        const auto regelsInBestand = [this] {
            return o->scalar(QStringLiteral("SELECT group_concat(printf('%d:%g:%s', Regelnummer, Aantal, Omschrijving), "
                                            "' ') FROM (SELECT * FROM FactuurFactuurregels ORDER BY Regelnummer)"))
                .toString();
        };

        QVERIFY(o->invoer.toonDebiteur(100));
        QVERIFY(o->invoer.open(f));
        Factuuromgeving b(m_bed->admin.admin.pad);
        QVERIFY(b.invoer.toonDebiteur(100));
        QVERIFY(b.invoer.open(f));
        const auto kies = [](Factuuromgeving &w, const QString &wat) {
            const int nummer = wat.section(u' ', 1).toInt();
            QVERIFY(w.invoer.regels().locate(QStringLiteral("Regelnummer"), nummer));
        };
        const auto zetAantal = [](Factuuromgeving &w, double aantal) {
            db::Query &r = w.invoer.regels();
            r.edit();
            r.fieldByName(QStringLiteral("Aantal")).setAsMoney(Money::fromDouble(aantal));
            w.invoer.berekenRegel();
            r.post();
        };
        kies(b, ander);
        if (ander.startsWith(u"verwijder")) {
            QVERIFY(b.invoer.verwijderRegel());
        } else if (ander.startsWith(u"aantal")) {
            zetAantal(b, 7);
        } else {
            b.invoer.regels().edit();
            b.invoer.regels().fieldByName(QStringLiteral("Omschrijving")).setAsString(QStringLiteral("Elders"));
            b.invoer.regels().post();
        }
        QVERIFY(b.invoer.sluit());
        QCOMPARE(b.meldingen, QStringList{});
        const QString voor = regelsInBestand();

        kies(*o, hier);
        bool geweigerd = false;
        try {
            if (hier.startsWith(u"verwijder"))
                o->invoer.verwijderRegel();
            else
                zetAantal(*o, 9);
        } catch (const db::ConflictError &e) {
            geweigerd = true;
            QCOMPARE(e.message(), QStringLiteral("De regel is intussen door een andere werkplek gewijzigd of verwijderd; "
                                                 "het scherm is bijgewerkt"));
        }
        QCOMPARE(geweigerd, bestand.isEmpty());
        QCOMPARE(regelsInBestand(), bestand.isEmpty() ? voor : bestand);
        if (geweigerd) {
            // The screen shows the lines of the file.
            QCOMPARE(o->invoer.regels().state(), db::Dataset::State::Browse);
            QStringList getoond;
            db::Query &r = o->invoer.regels();
            for (r.first(); !r.eof(); r.next())
                getoond << QStringLiteral("%1:%2:%3")
                               .arg(r.fieldByName(QStringLiteral("Regelnummer")).asInteger())
                               .arg(r.fieldByName(QStringLiteral("Aantal")).asFloat())
                               .arg(r.fieldByName(QStringLiteral("Omschrijving")).asString());
            QCOMPARE(getoond.join(u' '), voor);
        }
        QVERIFY(o->invoer.sluit());
        QCOMPARE(o->meldingen, QStringList{});
        QCOMPARE(regelsInBestand(), bestand.isEmpty() ? voor : bestand);
        // The header's totals are those of the lines the file holds.
        const auto [opgeslagen, herberekend] = opgeslagenEnHerberekend(o->database(), f);
        QCOMPARE(opgeslagen, herberekend);
    }

    // Two entries on one concept invoice (line 100,00, discount 2 %, no
    // costs, no correction), each header value changed on one side, both
    // alike or both differently: the other saves first, then this one. A
    // value both changed differently is asked before anything is written,
    // the entry stays open with the value chosen and the next save writes
    // it. The stored header then equals the recomputation from the file.
    void kopSamenvoegen_data()
    {
        QTest::addColumn<QString>("veld");   // a header field, or BTW1: the VAT amount of code 1 typed
        QTest::addColumn<double>("hier");    // typed here; -1: untouched
        QTest::addColumn<double>("elders");  // typed by the other; -1: untouched
        QTest::addColumn<bool>("antwoord");  // to the question: keep the value typed here
        QTest::addColumn<double>("uitkomst");
        QTest::addColumn<QString>("vraag");  // the question's first line; empty: none
        const struct {
            const char *veld, *naam, *voor;
            double lezen, hier, elders;
        } velden[] = {
            {"ValutaVrachtkosten", "vracht", "De vrachtkosten zijn", 0, 5, 12.5},
            {"ValutaOrderkosten", "orderkosten", "De orderkosten zijn", 0, 4, 7.5},
            {"FactuurkortingPercentage", "korting", "Het factuurkortingspercentage is", 2, 5, 10},
            // 20,58 computed: a correction of +0,42 here, -0,08 elsewhere.
            {"BTW1", "BTW-correctie", "De handmatige BTW-correctie van BTW-kode 1 is", 20.58, 21, 20.5},
        };
        for (const auto &v : velden) {
            const auto rij = [&](const char *wat) { return QStringLiteral("%1: %2").arg(v.naam, wat); };
            const QString veld = QString::fromLatin1(v.veld);
            QTest::newRow(qPrintable(rij("alleen hier"))) << veld << v.hier << -1.0 << false << v.hier << "";
            QTest::newRow(qPrintable(rij("alleen elders"))) << veld << -1.0 << v.elders << false << v.elders << "";
            QTest::newRow(qPrintable(rij("gelijk"))) << veld << v.hier << v.hier << false << v.hier << "";
            const bool correctie = veld == QLatin1String("BTW1");
            const auto tekst = [&](double w) { return QString::number(correctie ? w - v.lezen : w, 'f', 2).replace(u'.', u','); };
            const QString vraag = QStringLiteral("%1 intussen door een andere werkplek gewijzigd van %2 in %3; %4 %5.")
                                      .arg(QString::fromLatin1(v.voor), tekst(v.lezen), tekst(v.elders),
                                           correctie ? QStringLiteral("u maakte er") : QStringLiteral("u typte"),
                                           tekst(v.hier) + (correctie ? QStringLiteral(" van") : QString()));
            QTest::newRow(qPrintable(rij("verschillend, eigen"))) << veld << v.hier << v.elders << true << v.hier << vraag;
            QTest::newRow(qPrintable(rij("verschillend, van elders")))
                << veld << v.hier << v.elders << false << v.elders << vraag;
        }
    }
    void kopSamenvoegen()
    {
        QFETCH(QString, veld);
        QFETCH(double, hier);
        QFETCH(double, elders);
        QFETCH(bool, antwoord);
        QFETCH(double, uitkomst);
        QFETCH(QString, vraag);
        vraag.replace(QStringLiteral("-0,00"), QStringLiteral("0,00"));
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1, "
                                             "FactuurkortingBTWKode = 1, VrachtkostenFactuurkorting = 1"));
        nieuweFactuur(100);
        zetKop("FactuurkortingPercentage", 2);
        o->regel(QStringLiteral("A1"), 10);
        QVERIFY(o->invoer.sluit());
        const qint64 f = 1001;

        Factuuromgeving b(m_bed->admin.admin.pad);
        const bool btw = veld == QLatin1String("BTW1");
        // Types the value into entry `e` as a clerk does, leaving the edit.
        const auto typ = [&](Factuuromgeving &e, double waarde) {
            if (!e.invoer.kop().isEditing())
                e.invoer.kop().edit();
            if (btw) {
                e.invoer.zetBTWHandmatig(true);
                QCOMPARE(e.invoer.kop().fieldByName(QStringLiteral("ValutaBTWBedrag1")).asMoney(), Money::fromDouble(20.58));
                e.invoer.kop().fieldByName(QStringLiteral("ValutaBTWBedrag1")).setAsMoney(Money::fromDouble(waarde));
                return;
            }
            e.invoer.kop().fieldByName(veld).setAsMoney(Money::fromDouble(waarde));
            if (veld == QLatin1String("ValutaVrachtkosten"))
                e.invoer.verwerkVrachtkosten();
            else if (veld == QLatin1String("ValutaOrderkosten"))
                e.invoer.verwerkOrderkosten();
        };
        for (Factuuromgeving *e : {o, &b}) {
            QVERIFY(e->invoer.toonDebiteur(100));
            QVERIFY(e->invoer.open(f));
        }
        if (elders >= 0)
            typ(b, elders);
        QVERIFY(b.invoer.sluit());
        if (hier >= 0)
            typ(*o, hier);
        else if (btw && elders >= 0)
            o->invoer.zetBTWHandmatig(true);   // the correction of the other stays
        o->antwoord = antwoord;
        if (!vraag.isEmpty()) {
            const QString voor = o->scalar(QStringLiteral("SELECT printf('%g|%g|%g|%g', COALESCE(ValutaVrachtkosten, 0), "
                                                          "COALESCE(ValutaOrderkosten, 0), FactuurkortingPercentage, "
                                                          "ValutaFactuurbedrag) FROM FactuurFacturen")).toString();
            QVERIFY(!o->invoer.sluit());
            QCOMPARE(o->vragen.size(), 1);
            QCOMPARE(o->vragen.value(0).section(u'\n', 0, 0), vraag);
            QVERIFY(o->invoer.isOpen());
            QCOMPARE(o->scalar(QStringLiteral("SELECT printf('%g|%g|%g|%g', COALESCE(ValutaVrachtkosten, 0), "
                                              "COALESCE(ValutaOrderkosten, 0), FactuurkortingPercentage, "
                                              "ValutaFactuurbedrag) FROM FactuurFacturen")).toString(),
                     voor);
            QCOMPARE(kopGeld(btw ? "ValutaBTWBedrag1" : qPrintable(veld)), Money::fromDouble(uitkomst));
        }
        QVERIFY(o->invoer.sluit());
        QCOMPARE(o->vragen.size(), vraag.isEmpty() ? 0 : 1);
        QCOMPARE(o->meldingen, QStringList{});
        QCOMPARE(b.meldingen, QStringList{});
        QCOMPARE(o->scalar(btw ? QStringLiteral("SELECT ValutaBTWBedrag1 FROM FactuurFacturen")
                               : QStringLiteral("SELECT COALESCE(%1, 0) FROM FactuurFacturen").arg(veld))
                     .toDouble(),
                 uitkomst);
        const auto [opgeslagen, herberekend] = opgeslagenEnHerberekend(o->database(), f);
        QCOMPARE(opgeslagen, herberekend);
    }

    // A VAT amount typed on a code that has no basis is refused with the
    // message and goes back; the code's VAT stays 0, the other's correction
    // typed alongside stays.
    void btwZonderBasisGeweigerd()
    {
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        nieuweFactuur(100);
        o->regel(QStringLiteral("A1"), 10);
        o->invoer.zetBTWHandmatig(true);
        QCOMPARE(kopGeld("ValutaBTWBasis2"), Money());
        zetKop("ValutaBTWBedrag2", 0.50);
        zetKop("ValutaBTWBedrag1", 21.10);
        QVERIFY(o->invoer.verwerkHandmatigeBTW());
        QCOMPARE(o->meldingen, QStringList{"BTW-kode 2 heeft geen basis; het getypte BTW-bedrag 0,50 vervalt"});
        QCOMPARE(kopGeld("ValutaBTWBedrag2"), Money());
        QVERIFY(o->invoer.sluit());
        const qint64 f = 1001;
        QCOMPARE(o->database().scalar(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f', ValutaBTWBedrag1, ValutaBTWBedrag2, "
                                                     "ValutaFactuurbedrag) FROM FactuurFacturen WHERE Factuur = 1001"))
                     .toString(),
                 QStringLiteral("21.10|0.00|121.10"));
        const BTWCorrectie c = LeesBTWCorrectie(o->database(), f);
        QCOMPARE(c[1], Money::fromDouble(0.10));
        QCOMPARE(c[2], Money());
    }

    // Generated rounds, each on a new concept invoice of 1 to 3 lines
    // (articles A1 and B2, whole quantities, prices in cents) with a random
    // freight, order costs and discount percentage. Two entries open it;
    // the other changes some of the three values and saves; this one changes
    // some (now and then to the other's value) and saves, answering each
    // question at random and saving again. Each value must then be: the
    // value both left alone; the one side's that changed it; the value both
    // set alike; where both set it differently, the value chosen. The
    // stored totals are those written out here from the file's lines and
    // those values: freight under code 1 and counting for the discount,
    // order costs under code 2, the discount on code 1, each amount in
    // cents rounded half away from zero.
    void kopSamenvoegenGegenereerd()
    {
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET FactuurkortingBTWKode = 1"));
        Factuuromgeving b(m_bed->admin.admin.pad);
        std::mt19937 toeval(20260314u);
        const auto getal = [&toeval](int van, int tot) { return std::uniform_int_distribution<int>(van, tot)(toeval); };
        const auto kans = [&getal](int uit) { return getal(1, uit) == 1; };
        // Half away from zero: a * b / deler in whole cents.
        const auto deel = [](qint64 teller, qint64 deler) {
            const qint64 q = (std::abs(teller) * 2 + deler) / (2 * deler);
            return teller < 0 ? -q : q;
        };
        const auto centen = [](Money m) { return m.raw() / 100; };
        const auto geld = [](qint64 c) { return Money::fromRaw(c * 100); };
        const char *const velden[] = {"ValutaVrachtkosten", "ValutaOrderkosten", "FactuurkortingPercentage"};
        const char *const vraagBegin[] = {"De vrachtkosten zijn", "De orderkosten zijn", "Het factuurkortingspercentage is"};
        // A value in cents (a percentage in hundredths): often none, else up to 150,00 or 20 %.
        const auto nieuweWaarde = [&](int veld) -> qint64 {
            if (veld == 2)
                return kans(4) ? 0 : getal(1, 2000);
            return kans(3) ? 0 : getal(1, 15000);
        };
        const auto zetVeld = [&geld](Factuuromgeving &e, int veld, qint64 waarde) {
            db::Query &k = e.invoer.kop();
            if (!k.isEditing())
                k.edit();
            k.fieldByName(QString::fromLatin1(veld == 0 ? "ValutaVrachtkosten"
                                              : veld == 1 ? "ValutaOrderkosten"
                                                          : "FactuurkortingPercentage"))
                .setAsMoney(geld(waarde));
            if (veld == 0)
                e.invoer.verwerkVrachtkosten();
            else if (veld == 1)
                e.invoer.verwerkOrderkosten();
        };
        const int rondes = 150;
        int vragenTotaal = 0;
        int overgenomen = 0;
        for (int ronde = 1; ronde <= rondes; ++ronde) {
            const QString wat = QStringLiteral("ronde %1").arg(ronde);
            // The invoice as it starts.
            std::array<qint64, 3> begin{};
            for (int v = 0; v < 3; ++v)
                begin[std::size_t(v)] = nieuweWaarde(v);
            nieuweFactuur(100);
            for (int v = 0; v < 3; ++v)
                zetVeld(*o, v, begin[std::size_t(v)]);
            struct Regel {
                bool a1;
                qint64 aantal, prijs;
            };
            std::vector<Regel> regelsHier;
            for (int n = getal(1, 3); n > 0; --n) {
                const Regel r{kans(2), getal(1, 9), getal(1, 50000)};
                regelsHier.push_back(r);
                db::Query &q = regels();
                if (!q.isEditing())
                    q.append();
                q.fieldByName(QStringLiteral("Artikelnummer")).setAsString(QLatin1String(r.a1 ? "A1" : "B2"));
                o->invoer.vulRegelUitArtikel();
                if (!q.isEditing())
                    q.edit();
                q.fieldByName(QStringLiteral("Aantal")).setAsMoney(Money::fromUnits(r.aantal));
                o->invoer.pasStaffelsToe();
                q.fieldByName(QStringLiteral("Stukprijs")).setAsMoney(geld(r.prijs));
                o->invoer.berekenRegel();
                q.post();
            }
            QVERIFY2(o->invoer.sluit(), qPrintable(wat + o->meldingen.join(u'|')));
            const qint64 f = o->invoer.huidigDocument();

            // Both open it; the other changes some values and saves first.
            for (Factuuromgeving *e : {o, &b}) {
                QVERIFY(e->invoer.toonDebiteur(100));
                QVERIFY(e->invoer.open(f));
            }
            std::array<qint64, 3> elders = begin;
            std::array<qint64, 3> hier = begin;
            for (int v = 0; v < 3; ++v) {
                if (!kans(2))
                    continue;
                do
                    elders[std::size_t(v)] = nieuweWaarde(v);
                while (elders[std::size_t(v)] == begin[std::size_t(v)]);
                zetVeld(b, v, elders[std::size_t(v)]);
            }
            QVERIFY2(b.invoer.sluit(), qPrintable(wat + b.meldingen.join(u'|')));
            for (int v = 0; v < 3; ++v) {
                if (!kans(2))
                    continue;
                const std::size_t i = std::size_t(v);
                if (elders[i] != begin[i] && kans(3)) {
                    hier[i] = elders[i];
                } else {
                    do
                        hier[i] = nieuweWaarde(v);
                    while (hier[i] == begin[i]);
                }
                zetVeld(*o, v, hier[i]);
            }
            // The answers, per value asked: true keeps this entry's value.
            std::array<int, 3> antwoorden{-1, -1, -1};
            o->vragen.clear();
            o->invoer.vrager = [&](const QString &vraag) {
                o->vragen << vraag;
                const bool eigen = kans(2);
                for (int v = 0; v < 3; ++v)
                    if (vraag.startsWith(QLatin1String(vraagBegin[v])))
                        antwoorden[std::size_t(v)] = eigen ? 1 : 0;
                return eigen;
            };

            // The rule: left alone here, the file's; changed only here, or
            // alike on both sides, this entry's; changed differently on both
            // sides, asked.
            std::array<qint64, 3> verwacht{};
            int conflicten = 0;
            for (int v = 0; v < 3; ++v) {
                const std::size_t i = std::size_t(v);
                const bool hierGewijzigd = hier[i] != begin[i];
                const bool eldersGewijzigd = elders[i] != begin[i];
                if (!hierGewijzigd)
                    verwacht[i] = elders[i];
                else if (!eldersGewijzigd || elders[i] == hier[i])
                    verwacht[i] = hier[i];
                else
                    ++conflicten;
            }
            const auto inBestand = [&] {
                QStringList w;
                for (const char *veld : velden)
                    w << QString::number(centen(Money::fromDouble(
                        o->scalar(QStringLiteral("SELECT COALESCE(%1, 0) FROM FactuurFacturen WHERE Factuur = %2")
                                      .arg(QLatin1String(veld))
                                      .arg(f))
                            .toDouble())));
                return w.join(u'|');
            };
            if (conflicten > 0) {
                // Asked before anything is written; open with the values chosen.
                const QString voor = inBestand();
                QVERIFY2(!o->invoer.sluit(), qPrintable(wat));
                QCOMPARE(inBestand(), voor);
                QVERIFY(o->invoer.isOpen());
                QVERIFY2(o->vragen.size() == conflicten, qPrintable(wat + o->vragen.join(u'|')));
            }
            for (int v = 0; v < 3; ++v) {
                const std::size_t i = std::size_t(v);
                if (hier[i] != begin[i] && elders[i] != begin[i] && hier[i] != elders[i]) {
                    QVERIFY2(antwoorden[i] >= 0, qPrintable(wat + QStringLiteral(": niet gevraagd: ") + velden[i]));
                    verwacht[i] = antwoorden[i] == 1 ? hier[i] : elders[i];
                    overgenomen += antwoorden[i] == 0;
                } else {
                    QVERIFY2(antwoorden[i] < 0, qPrintable(wat + QStringLiteral(": gevraagd: ") + velden[i]));
                }
            }
            QVERIFY2(o->invoer.sluit(), qPrintable(wat + o->meldingen.join(u'|')));
            QCOMPARE(o->vragen.size(), conflicten);
            vragenTotaal += conflicten;
            QCOMPARE(o->meldingen, QStringList{});
            QCOMPARE(b.meldingen, QStringList{});
            QCOMPARE(inBestand(), QStringLiteral("%1|%2|%3").arg(verwacht[0]).arg(verwacht[1]).arg(verwacht[2]));

            // The totals written out from the file's lines and the values.
            // The file's lines: the article lines as entered, each with its
            // text lines (an article's further descriptions, no amount).
            db::Query q(&o->database(), {QStringLiteral("SELECT BTWKode, Regeltotaal, Factuurkorting, Artikelnummer "
                                                        "FROM FactuurFactuurregels WHERE Factuur=:f ORDER BY Regelnummer")});
            q.paramByName(QStringLiteral("f")).setAsInteger(f);
            q.open();
            const qint64 vracht = verwacht[0];
            const qint64 orderkosten = verwacht[1];
            const qint64 percentage = verwacht[2];   // in hundredths
            qint64 subtotaal = vracht + orderkosten;
            std::array<qint64, 3> basis{0, vracht, orderkosten};
            qint64 kortingBasis = vracht;
            std::size_t n = 0;
            for (q.first(); !q.eof(); q.next()) {
                const int kode = int(q.field(0).asInteger());
                const qint64 totaal = centen(q.field(1).asMoney());
                const QString artikel = q.field(3).asString();
                if (artikel != QLatin1String("A1") && artikel != QLatin1String("B2")) {
                    QCOMPARE(totaal, qint64(0));
                    continue;
                }
                QVERIFY2(n < regelsHier.size(), qPrintable(wat));
                QCOMPARE(artikel, QLatin1String(regelsHier[n].a1 ? "A1" : "B2"));
                QCOMPARE(kode, regelsHier[n].a1 ? 1 : 2);
                QCOMPARE(totaal, regelsHier[n].aantal * regelsHier[n].prijs);
                QCOMPARE(q.field(2).asBoolean(), regelsHier[n].a1);
                ++n;
                subtotaal += totaal;
                basis[std::size_t(kode)] += totaal;
                if (q.field(2).asBoolean())
                    kortingBasis += totaal;
            }
            q.close();
            QCOMPARE(n, regelsHier.size());
            const qint64 korting = deel(kortingBasis * percentage, 10000);
            basis[1] -= korting;
            const std::array<qint64, 3> btw{0, deel(basis[1] * 21, 100), deel(basis[2] * 9, 100)};
            const qint64 factuurbedrag = subtotaal - korting + btw[1] + btw[2];
            const auto opgeslagen = [&](const char *veld) {
                return centen(Money::fromDouble(
                    o->scalar(QStringLiteral("SELECT COALESCE(%1, 0) FROM FactuurFacturen WHERE Factuur = %2")
                                  .arg(QLatin1String(veld))
                                  .arg(f))
                        .toDouble()));
            };
            const QString gevonden = QStringList{QString::number(opgeslagen("ValutaSubtotaal")),
                                                 QString::number(opgeslagen("FactuurkortingBasis")),
                                                 QString::number(opgeslagen("FactuurkortingBedrag")),
                                                 QString::number(opgeslagen("ValutaBTWBasis1")),
                                                 QString::number(opgeslagen("ValutaBTWBedrag1")),
                                                 QString::number(opgeslagen("ValutaBTWBasis2")),
                                                 QString::number(opgeslagen("ValutaBTWBedrag2")),
                                                 QString::number(opgeslagen("ValutaFactuurbedrag"))}
                                         .join(u'|');
            const QString berekend = QStringList{QString::number(subtotaal), QString::number(kortingBasis),
                                                 QString::number(korting), QString::number(basis[1]),
                                                 QString::number(btw[1]), QString::number(basis[2]),
                                                 QString::number(btw[2]), QString::number(factuurbedrag)}
                                         .join(u'|');
            QVERIFY2(gevonden == berekend, qPrintable(QStringLiteral("%1: %2 <> %3").arg(wat, gevonden, berekend)));
        }
        // The rounds reached every way a value can go.
        QVERIFY(vragenTotaal > 10);
        QVERIFY(overgenomen > 3);
    }

    // A correction typed under "Handmatig" (21,17 where 21,00 is computed)
    // ends with its reason: the debtor no longer charged VAT, VAT by hand no
    // longer allowed, the only line of code 1 changed to a code 2 article;
    // by the entry (ticked again and closed) or by a completion onto the
    // invoice. Shown, stored and recorded: no correction, no VAT on a basis of 0.
    void correctieVervalt_data()
    {
        QTest::addColumn<QString>("reden");
        QTest::addColumn<bool>("voltooiing");
        QTest::addColumn<QString>("btw");   // VAT 1, VAT 2, invoice amount stored
        // Completion: 3 x 10,00 more under code 1.
        QTest::newRow("debiteur zonder BTW, invoer") << "debiteur" << false << "0|0|100";
        QTest::newRow("debiteur zonder BTW, voltooiing") << "debiteur" << true << "0|0|130";
        QTest::newRow("handmatig uit, invoer") << "handmatig" << false << "21|0|121";
        QTest::newRow("handmatig uit, voltooiing") << "handmatig" << true << "27.3|0|157.3";
        QTest::newRow("kode leeg, invoer") << "kode" << false << "";
    }
    void correctieVervalt()
    {
        QFETCH(QString, reden);
        QFETCH(bool, voltooiing);
        QFETCH(QString, btw);
        const QString pad = m_bed->admin.admin.pad;
        o->database().execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 1"));
        o->database().execute(QStringLiteral("UPDATE Debiteuren SET UitgesteldFactureren = 1, "
                                             "FactuurkortingPercentage = 0 WHERE Nummer = 100"));
        nieuweFactuur(100);
        o->regel(QStringLiteral("A1"), 10);
        o->invoer.zetBTWHandmatig(true);
        QCOMPARE(kopGeld("ValutaBTWBedrag1"), Money::fromDouble(21));
        zetKop("ValutaBTWBedrag1", 21.17);
        QVERIFY(o->invoer.verwerkHandmatigeBTW());
        QVERIFY(o->invoer.sluit());
        const qint64 f = 1001;
        QCOMPARE(LeesBTWCorrectie(o->database(), f)[1], Money::fromDouble(0.17));
        m_bed->omgeving.reset();

        db::Database d;
        d.open(pad);
        if (reden == QLatin1String("debiteur"))
            d.execute(QStringLiteral("UPDATE Debiteuren SET BTWBerekenen = 0 WHERE Nummer = 100"));
        else if (reden == QLatin1String("handmatig"))
            d.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan = 0"));
        QStringList getoond;
        if (voltooiing) {
            d.execute(QStringLiteral("UPDATE FactuurControlebestand SET OrderNaarFactuur = 1"));
            d.execute(QStringLiteral("UPDATE FactuurOrders SET Datum='2024-03-01', KodeVerwerking=0 WHERE \"Order\"=701"));
            d.execute(QStringLiteral("INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Omschrijving, "
                                     "Aantal, AantalGeleverd, AantalBackorder, Prijs, Korting, KodeVerwerking) "
                                     "VALUES (701, 1, 'A1', 'Artikel A1', 3, 0, 0, 10, 0, 0)"));
            GereedmeldSelectie gereed;
            gereed.totOrderdatum = gereed.datumPakbon = QDate(2024, 3, 20);
            OrdersGereedmelden run(d);
            QCOMPARE(run.voerUit(gereed, run.selecteer(gereed)).soort, GereedmeldUitkomst::Soort::Gereed);
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFactuurregels")).toInt(), 2);
        } else {
            Factuuromgeving e(pad);
            QVERIFY(e.invoer.toonDebiteur(100));
            QVERIFY(e.invoer.open(f));
            if (reden == QLatin1String("kode")) {
                db::Query &r = e.invoer.regels();
                r.first();
                r.edit();
                r.fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("B2"));
                e.invoer.vulRegelUitArtikel();
                e.invoer.berekenRegel();
                e.invoer.zetBTWHandmatig(true);
                r.post();
                // On screen at once: nothing on code 1.
                QCOMPARE(e.invoer.kop().fieldByName(QStringLiteral("ValutaBTWBasis1")).asMoney(), Money());
                QCOMPARE(e.invoer.kop().fieldByName(QStringLiteral("ValutaBTWBedrag1")).asMoney(), Money());
            } else {
                e.invoer.zetBTWHandmatig(true);
            }
            QVERIFY(e.invoer.sluit());
            QCOMPARE(e.meldingen, QStringList{});
            QVERIFY(e.invoer.open(f));
            for (const char *veld : {"ValutaBTWBedrag1", "ValutaBTWBedrag2", "ValutaFactuurbedrag"})
                getoond << QString::number(e.invoer.kop().fieldByName(QString::fromLatin1(veld)).asFloat(), 'g', 10);
            e.invoer.zetBTWHandmatig(true);
            QVERIFY(e.invoer.sluit());
        }
        const QString opgeslagen = d.scalar(QStringLiteral("SELECT printf('%g|%g|%g', ValutaBTWBedrag1, ValutaBTWBedrag2, "
                                                           "ValutaFactuurbedrag) FROM FactuurFacturen")).toString();
        if (!btw.isEmpty())
            QCOMPARE(opgeslagen, btw);
        if (!getoond.isEmpty())
            QCOMPARE(getoond.join(u'|'), opgeslagen);
        QVERIFY(isLeeg(LeesBTWCorrectie(d, f)));
        // No VAT on a basis of 0.
        for (int n = 1; n <= HoogsteBTWKode; ++n)
            QVERIFY(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen WHERE ValutaBTWBasis%1 = 0 AND "
                                            "ValutaBTWBedrag%1 <> 0").arg(n)).toInt() == 0);
        if (reden != QLatin1String("debiteur")) {
            const auto [gelezen, herberekend] = opgeslagenEnHerberekend(d, f);
            QCOMPARE(gelezen, herberekend);
        }
    }

    void werkplekken()
    {
        // Four workstations make six invoices each at the same time: every
        // number is issued once, and every invoice has its own header.
        const int processen = 4;
        const int aantal = 6;
        m_bed->omgeving.reset();
        QSet<qint64> nummers;
        const QString fout = test::draaiWerkplekken(m_bed->admin.admin.pad, processen, aantal, nummers);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        QCOMPARE(nummers.size(), processen * aantal);
        db::Database d;
        d.open(m_bed->admin.admin.pad);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen")).toInt(), processen * aantal);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(DISTINCT Factuur) FROM FactuurFactuurregels")).toInt(),
                 processen * aantal);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Factuurnummer FROM FactuurControlebestand")).toLongLong(),
                 1000 + processen * aantal);
        // Every stored invoice amount is its line of 10.00 plus 21 % VAT.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FactuurFacturen WHERE ROUND(ValutaFactuurbedrag, 2) = 12.1")).toInt(),
                 processen * aantal);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--werkplek") == 0)
        return test::werkplek<Factuuromgeving>(app.arguments().value(2), app.arguments().value(3).toInt());
    TestFactuurinvoer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_factuurinvoer.moc"
