// The journal lines of one invoice on a real administration: the amount
// rule, the accounts by turnover group, group and currency, merging per
// account and cost centre, VAT taken off inclusive prices, discount and
// costs, conversion with its differences line, the 1000-account limit and
// the invoices that cannot be booked. Every booked case balances: the
// signed ledger lines add up to the debtor line.

#include <QTest>

#include "documents/JournaalOpzoeken.h"
#include "documents/Journaalopbouw.h"
#include "tests/documents/JournaalFixture.h"

using namespace orv;
using orv::testhulp::FRegel;
using orv::testhulp::JournaalAdministratie;
using orv::testhulp::Kop;

Q_DECLARE_METATYPE(std::vector<FRegel>)
Q_DECLARE_METATYPE(Kop)

namespace {

QString tekst(Money m)
{
    return QString::number(m.toDouble(), 'f', 2);
}

// The lines as "D|debtor|amount|cost centre" and "G|account|amount|cost centre".
QStringList regels(const JournaalOpbouw &o)
{
    QStringList uit;
    for (const Journaalboeking &b : o.boekingen)
        uit << QStringLiteral("%1|%2|%3|%4").arg(b.soort).arg(b.grbDebCre).arg(tekst(b.bedrag)).arg(b.kostenplaats);
    return uit;
}

void sluitAan(const JournaalOpbouw &o)
{
    QVERIFY(!o.boekingen.empty());
    QCOMPARE(o.boekingen.front().soort, QLatin1Char('D'));
    Money som;
    for (std::size_t i = 1; i < o.boekingen.size(); ++i) {
        QCOMPARE(o.boekingen[i].soort, QLatin1Char('G'));
        QVERIFY(!o.boekingen[i].bedrag.isZero());
        som += o.boekingen[i].bedrag;
    }
    QCOMPARE(tekst(som), tekst(o.boekingen.front().bedrag));
}

// The journal of invoice 1, printed with prices with or without VAT;
// `wijziging` changes the administration between printing and booking.
JournaalOpbouw bouwFactuur(bool inclusief, const std::vector<FRegel> &invoer, const Kop &kop,
                           const QString &wijziging = {})
{
    JournaalAdministratie a;
    a.zetInclusiefBTW(inclusief);
    const auto [f, r] = a.factuur(1, invoer, kop);
    if (!wijziging.isEmpty())
        a.db.execute(wijziging);
    JournaalOpzoeken opzoeken(a.db);
    return BouwJournaal(f, r, opzoeken);
}

} // namespace

class TestJournaalopbouw : public QObject {
    Q_OBJECT

private slots:
    void bedragregel_data()
    {
        QTest::addColumn<double>("bedrag");
        QTest::addColumn<double>("omrekenfaktor");   // 0: not converted
        QTest::addColumn<QString>("uit");
        QTest::newRow("positief") << 12.3456 << 0.0 << "12.34";
        QTest::newRow("negatief") << -12.3456 << 0.0 << "-12.34";
        QTest::newRow("hele centen") << 12.34 << 0.0 << "12.34";
        QTest::newRow("net onder een cent") << 12.3499 << 0.0 << "12.34";
        QTest::newRow("nul") << 0.0 << 0.0 << "0.00";
        QTest::newRow("maal 2") << 12.3456 << 2.0 << "24.69";
        QTest::newRow("koers 0,92") << 0.05 << 0.92 << "0.04";
        QTest::newRow("koers 1,08555") << 100.0 << 1.08555 << "108.55";
        QTest::newRow("koers 0,92 negatief") << -0.05 << 0.92 << "-0.04";
        // 3.3333 x 3 = 9.9999: cut, not rounded.
        QTest::newRow("afgekapt") << 3.3333 << 3.0 << "9.99";
    }
    void bedragregel()
    {
        QFETCH(double, bedrag);
        QFETCH(double, omrekenfaktor);
        QFETCH(QString, uit);
        const qint64 f = qint64(std::llround(omrekenfaktor * OmrekenfaktorSchaal));
        QCOMPARE(tekst(JournaalBedrag(Money::fromDouble(bedrag), omrekenfaktor > 0 ? &f : nullptr)), uit);
    }

    void exclusiefBTW_data()
    {
        QTest::addColumn<double>("bedrag");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("uit");
        QTest::newRow("121 bij 21") << 121.0 << 21.0 << "100.00";
        QTest::newRow("-121 bij 21") << -121.0 << 21.0 << "-100.00";
        QTest::newRow("12,10 bij 21") << 12.10 << 21.0 << "10.00";
        QTest::newRow("1,00 bij 9: btw 0,0826 wordt 0,08") << 1.0 << 9.0 << "0.92";
        QTest::newRow("0 procent") << 5.0 << 0.0 << "5.00";
    }
    void exclusiefBTW()
    {
        QFETCH(double, bedrag);
        QFETCH(double, percentage);
        QFETCH(QString, uit);
        QCOMPARE(tekst(BedragExclusiefBTW(Money::fromDouble(bedrag), Money::fromDouble(percentage))), uit);
    }

    void factuur_data()
    {
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<std::vector<FRegel>>("invoer");
        QTest::addColumn<Kop>("kop");
        QTest::addColumn<QStringList>("uit");

        QTest::newRow("debet") << false << std::vector<FRegel>{{"A1", 100}, {"B2", 50, 2}} << Kop{}
                               << QStringList{"D|1|175.50|0", "G|8000|150.00|0", "G|1500|21.00|0", "G|1510|4.50|0"};
        QTest::newRow("credit") << false << std::vector<FRegel>{{"A1", -100}} << Kop{}
                                << QStringList{"D|1|-121.00|0", "G|8000|-100.00|0", "G|1500|-21.00|0"};
        QTest::newRow("opheffen en kostenplaats")
            << false << std::vector<FRegel>{{"A1", 10}, {"A1", -10}, {"M1", 5}} << Kop{}
            << QStringList{"D|1|6.05|0", "G|8500|5.00|1", "G|1500|1.05|0"};
        QTest::newRow("kostenplaats per debiteur")
            << false << std::vector<FRegel>{{"M1", 5, 0}, {"M1", 7, 0}} << Kop{.debiteur = 3}
            << QStringList{"D|3|12.00|0", "G|8500|12.00|3"};
        QTest::newRow("omzetsoort 2 en optelwaarde")
            << false << std::vector<FRegel>{{"A1", 100}} << Kop{.valutakode = 2, .groep = 3}
            << QStringList{"D|1|121.00|0", "G|8011|100.00|0", "G|1501|21.00|0"};
        QTest::newRow("omzetsoort 4") << false << std::vector<FRegel>{{"A1", 1, 0}} << Kop{.groep = 5}
                                      << QStringList{"D|1|1.00|0", "G|8030|1.00|0"};
        QTest::newRow("omzetsoort 0") << false << std::vector<FRegel>{{"A1", 1, 0}} << Kop{.groep = 2}
                                      << QStringList{"D|1|1.00|0", "G|8000|1.00|0"};
        QTest::newRow("korting en kosten")
            << false << std::vector<FRegel>{{"A1", 100}}
            << Kop{.vracht = 10, .orderkosten = 5, .kortingPercentage = 5}
            << QStringList{"D|1|132.50|0", "G|8000|100.00|0", "G|8100|10.00|0", "G|8200|5.00|0",
                           "G|8300|-5.00|0", "G|1500|22.05|0", "G|1510|0.45|0"};
        QTest::newRow("inclusief BTW") << true << std::vector<FRegel>{{"A1", 121}} << Kop{}
                                       << QStringList{"D|1|121.00|0", "G|8000|100.00|0", "G|1500|21.00|0"};
        QTest::newRow("inclusief BTW met factuurkorting")
            << true << std::vector<FRegel>{{"A1", 121}} << Kop{.kortingPercentage = 10}
            << QStringList{"D|1|108.90|0", "G|8000|100.00|0", "G|8300|-10.00|0", "G|1500|18.90|0"};
        QTest::newRow("inclusief BTW, kosten en korting")
            << true << std::vector<FRegel>{{"A1", 12.10}, {"B2", 10.90, 2}, {"A1", 0.99}}
            << Kop{.vracht = 6.05, .orderkosten = 1.09, .kortingPercentage = 3}
            << QStringList{"D|1|30.39|0", "G|8000|20.82|0", "G|8100|5.00|0", "G|8200|1.00|0", "G|8300|-0.62|0",
                           "G|1500|3.20|0", "G|1510|0.99|0"};
        QTest::newRow("debiteur zonder BTW, inclusief") << true << std::vector<FRegel>{{"A1", 121}} << Kop{.debiteur = 3}
                                                        << QStringList{"D|3|121.00|0", "G|8000|121.00|0"};
        QTest::newRow("omgerekend maal 2")
            << false << std::vector<FRegel>{{"A1", 10}} << Kop{.debiteur = 4, .valutakode = 1, .omrekenfaktor = 2}
            << QStringList{"D|4|24.20|0", "G|8000|20.00|0", "G|1500|4.20|0"};
        QTest::newRow("omgerekend met verschil")
            << false << std::vector<FRegel>{{"A1", 0.05}, {"B2", 0.05, 0}, {"M1", 0.05, 0}}
            << Kop{.debiteur = 4, .valutakode = 1, .omrekenfaktor = 0.92}
            << QStringList{"D|4|0.14|0", "G|8000|0.08|0", "G|8500|0.04|4", "G|9990|0.02|0"};
        // 20.005 + 7.005 = 27.01, VAT 5.67: the lines are cut to 20.00 and
        // 7.00, the cent lost goes to the differences account (D), or, for a
        // credit invoice, comes from it (C).
        QTest::newRow("afgekapte centen op de verschillenrekening")
            << false << std::vector<FRegel>{{"A1", 20.005}, {"M1", 7.005}} << Kop{}
            << QStringList{"D|1|32.68|0", "G|8000|20.00|0", "G|8500|7.00|1", "G|1500|5.67|0", "G|9990|0.01|0"};
        QTest::newRow("afgekapte centen, creditfactuur")
            << false << std::vector<FRegel>{{"A1", -20.005}, {"M1", -7.005}} << Kop{}
            << QStringList{"D|1|-32.68|0", "G|8000|-20.00|0", "G|8500|-7.00|1", "G|1500|-5.67|0",
                           "G|9990|-0.01|0"};
        QTest::newRow("omgerekend, inclusief, korting")
            << true << std::vector<FRegel>{{"A1", 12.10}, {"A1", 3.33}, {"B2", 1.09, 2}}
            << Kop{.debiteur = 4, .vracht = 1.21, .kortingPercentage = 2, .valutakode = 2, .omrekenfaktor = 1.08555}
            << QStringList{};
        QTest::newRow("niet omgerekend: koers van een euro-debiteur telt niet")
            << false << std::vector<FRegel>{{"A1", 10}} << Kop{.valutakode = 1, .omrekenfaktor = 2}
            << QStringList{"D|1|12.10|0", "G|8000|10.00|0", "G|1500|2.10|0"};
        QTest::newRow("alles nul") << false << std::vector<FRegel>{{"A1", 0}, {"B2", 0, 2}} << Kop{}
                                   << QStringList{"D|1|0.00|0"};
        QTest::newRow("geen regels") << false << std::vector<FRegel>{} << Kop{} << QStringList{"D|1|0.00|0"};
    }
    void factuur()
    {
        QFETCH(bool, inclusief);
        QFETCH(std::vector<FRegel>, invoer);
        QFETCH(Kop, kop);
        QFETCH(QStringList, uit);
        const JournaalOpbouw o = bouwFactuur(inclusief, invoer, kop);
        QVERIFY2(o.gelukt(), qPrintable(o.fout));
        if (!uit.isEmpty())
            QCOMPARE(regels(o), uit);
        sluitAan(o);
        // A difference line is told in the log book; nothing else is.
        const Journaalboeking &laatste = o.boekingen.back();
        if (laatste.grbDebCre == 9990)
            QCOMPARE(o.logregels, QStringList{QStringLiteral("Factuur 1: verschil van %1 geboekt op grootboekrekening 9990")
                                                  .arg(tekst(laatste.bedrag))});
        else
            QVERIFY(o.logregels.isEmpty());
    }

    // The invoice amount differs from its ledger lines: less than a cent per
    // amount cut (here three: the invoice amount, the line and its VAT) goes
    // to the differences account as the last line; more refuses the invoice;
    // without a differences account any difference refuses it.
    void verschillen_data()
    {
        QTest::addColumn<double>("verschil");
        QTest::addColumn<int>("verschillenrekening");
        QTest::addColumn<QString>("laatste");   // the last line, or empty
        QTest::addColumn<QString>("fout");
        QTest::newRow("twee cent") << 0.02 << 9990 << "G|9990|0.02|0" << "";
        QTest::newRow("min twee cent") << -0.02 << 9990 << "G|9990|-0.02|0" << "";
        QTest::newRow("drie cent: te veel") << 0.03 << 9990 << ""
            << "Factuur 1: de journaalregels (12.10) sluiten niet aan op het factuurbedrag (12.13)";
        QTest::newRow("min drie cent: te veel") << -0.03 << 9990 << ""
            << "Factuur 1: de journaalregels (12.10) sluiten niet aan op het factuurbedrag (12.07)";
        const QString geenRekening = QStringLiteral(
            "Factuur 1: het verschil van 0.01 tussen het factuurbedrag en de grootboekregels kan niet worden "
            "geboekt: de grootboekrekening voor verschillen (GrootboekVerschillen in het controlebestand van "
            "Helvora) is niet ingevuld of bestaat niet");
        QTest::newRow("geen verschillenrekening") << 0.01 << 0 << "" << geenRekening;
        QTest::newRow("verschillenrekening bestaat niet") << 0.01 << 9999 << "" << geenRekening;
        QTest::newRow("zonder verschil geen rekening nodig") << 0.0 << 0 << "G|1500|2.10|0" << "";
    }
    void verschillen()
    {
        QFETCH(double, verschil);
        QFETCH(int, verschillenrekening);
        QFETCH(QString, laatste);
        QFETCH(QString, fout);
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE Controlebestand SET GrootboekVerschillen=:R"),
                     {{QStringLiteral("R"), verschillenrekening}});
        auto [f, r] = a.factuur(1, {{"A1", 10}});
        f.valutaFactuurbedrag += Money::fromDouble(verschil);
        JournaalOpzoeken opzoeken(a.db);
        const JournaalOpbouw o = BouwJournaal(f, r, opzoeken);
        QCOMPARE(o.fout, fout);
        if (fout.isEmpty()) {
            QCOMPARE(regels(o).constLast(), laatste);
            sluitAan(o);
        } else {
            QVERIFY(o.boekingen.empty());
        }
    }

    // Prices including VAT, the percentage changed after printing: the VAT
    // is taken off each amount at the percentage the invoice charged, which
    // its stored figures give, so the revenue is the printed amounts net of
    // the VAT the invoice took out of them.
    void gedrukteBTW_data()
    {
        QTest::addColumn<std::vector<FRegel>>("invoer");
        QTest::addColumn<Kop>("kop");
        QTest::addColumn<QStringList>("uit");
        QTest::newRow("drie rekeningen") << std::vector<FRegel>{{"A1", 1}, {"M1", 1}} << Kop{.vracht = 1}
            << QStringList{"D|1|3.00|0", "G|8000|0.83|0", "G|8500|0.83|1", "G|8100|0.83|0", "G|1500|0.51|0"};
        // 0.02 + 0.02 + 1.73: shared in proportion that would be 0.03 and 1.74.
        QTest::newRow("ongelijke delen") << std::vector<FRegel>{{"A1", 0.10}, {"A1", 0.10}, {"M1", 9.99}} << Kop{}
            << QStringList{"D|1|10.19|0", "G|8000|0.16|0", "G|8500|8.26|1", "G|1500|1.77|0"};
        QTest::newRow("creditregel") << std::vector<FRegel>{{"A1", 121}, {"M1", -60.50}} << Kop{}
            << QStringList{"D|1|60.50|0", "G|8000|100.00|0", "G|8500|-50.00|1", "G|1500|10.50|0"};
        QTest::newRow("creditfactuur") << std::vector<FRegel>{{"A1", -121}, {"B2", -10.90, 2}} << Kop{}
            << QStringList{"D|1|-131.90|0", "G|8000|-110.00|0", "G|1500|-21.00|0", "G|1510|-0.90|0"};
    }
    void gedrukteBTW()
    {
        QFETCH(std::vector<FRegel>, invoer);
        QFETCH(Kop, kop);
        QFETCH(QStringList, uit);
        const JournaalOpbouw o =
            bouwFactuur(true, invoer, kop, QStringLiteral("UPDATE Controlebestand SET PercentageBTW01=19, PercentageBTW02=6"));
        QVERIFY2(o.gelukt(), qPrintable(o.fout));
        QCOMPARE(regels(o), uit);
        sluitAan(o);
    }

    // An invoice without a record of how it charged its VAT (made by an
    // earlier version or by the ledger program) books at today's settings:
    // unchanged, as printed; after code 1 went from 21 % to 19 %, with prices
    // including VAT the revenue loses 19 % and the journal misses the printed
    // amount, which is asked about; without inclusive prices nothing is taken
    // off. Whether its debtor was charged VAT is what the invoice carries,
    // not his flag today: 21,00 VAT stored comes off the revenue after the
    // debtor was set to no VAT, and an invoice without VAT books gross after
    // he was set to VAT; neither asks nor books a difference.
    void zonderRecord_data()
    {
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<qint64>("debiteur");
        QTest::addColumn<QString>("wijziging");
        QTest::addColumn<QStringList>("uit");
        QTest::addColumn<QString>("verschil");   // journal lines | invoice amount, when asked
        const QString naar19 = QStringLiteral("UPDATE Controlebestand SET PercentageBTW01=19");
        QTest::newRow("inclusief, ongewijzigd") << true << qint64(1) << QString()
            << QStringList{"D|1|121.00|0", "G|8000|100.00|0", "G|1500|21.00|0"} << QString();
        // 121,00 at 19 %: 101,68 net, with the printed 21,00 VAT 122,68.
        QTest::newRow("inclusief, 21 -> 19 %") << true << qint64(1) << naar19 << QStringList{} << "122.68|121.00";
        QTest::newRow("exclusief, 21 -> 19 %") << false << qint64(1) << naar19
            << QStringList{"D|1|146.41|0", "G|8000|121.00|0", "G|1500|25.41|0"} << QString();
        QTest::newRow("inclusief, debiteur zonder BTW") << true << qint64(3) << QString()
            << QStringList{"D|3|121.00|0", "G|8000|121.00|0"} << QString();
        const QString metNaarZonder = QStringLiteral("UPDATE Debiteuren SET BTWBerekenen=0 WHERE Nummer=1");
        const QString zonderNaarMet = QStringLiteral("UPDATE Debiteuren SET BTWBerekenen=1 WHERE Nummer=3");
        QTest::newRow("inclusief, debiteur met BTW nu zonder") << true << qint64(1) << metNaarZonder
            << QStringList{"D|1|121.00|0", "G|8000|100.00|0", "G|1500|21.00|0"} << QString();
        QTest::newRow("inclusief, debiteur zonder BTW nu met") << true << qint64(3) << zonderNaarMet
            << QStringList{"D|3|121.00|0", "G|8000|121.00|0"} << QString();
        QTest::newRow("exclusief, debiteur met BTW nu zonder") << false << qint64(1) << metNaarZonder
            << QStringList{"D|1|146.41|0", "G|8000|121.00|0", "G|1500|25.41|0"} << QString();
        QTest::newRow("exclusief, debiteur zonder BTW nu met") << false << qint64(3) << zonderNaarMet
            << QStringList{"D|3|121.00|0", "G|8000|121.00|0"} << QString();
    }
    void zonderRecord()
    {
        QFETCH(bool, inclusief);
        QFETCH(qint64, debiteur);
        QFETCH(QString, wijziging);
        QFETCH(QStringList, uit);
        QFETCH(QString, verschil);
        JournaalAdministratie a;
        a.zetInclusiefBTW(inclusief);
        auto [f, r] = a.factuur(1, {{"A1", 121}}, Kop{.debiteur = debiteur});
        f.btwBerekening.reset();
        if (!wijziging.isEmpty())
            a.db.execute(wijziging);
        JournaalOpzoeken opzoeken(a.db);
        const JournaalOpbouw o = BouwJournaal(f, r, opzoeken);
        if (verschil.isEmpty()) {
            QVERIFY2(o.gelukt(), qPrintable(o.fout));
            QCOMPARE(regels(o), uit);
            sluitAan(o);
        } else {
            QVERIFY(o.verschil);
            QCOMPARE(tekst(o.verschil->journaalregels) + u'|' + tekst(o.verschil->factuurbedrag), verschil);
        }
    }

    // Prices including VAT: each amount's VAT is taken off that amount, so
    // sales and returns on one invoice book the revenue per account they
    // would book on separate invoices, whatever they leave of the code's VAT.
    // `wijziging` changes the administration between printing and booking.
    void perBedrag_data()
    {
        QTest::addColumn<std::vector<FRegel>>("invoer");
        QTest::addColumn<Kop>("kop");
        QTest::addColumn<QString>("wijziging");
        QTest::addColumn<QStringList>("uit");
        const QString naar19 = QStringLiteral("UPDATE Controlebestand SET PercentageBTW01=19, PercentageBTW02=6");
        // Basis 0, VAT 0: 60.50 holds 10.50 VAT either way.
        QTest::newRow("heft precies op") << std::vector<FRegel>{{"A1", 60.50}, {"M1", -60.50}} << Kop{} << QString()
            << QStringList{"D|1|0.00|0", "G|8000|50.00|0", "G|8500|-50.00|1"};
        // 1.74 and -1.47 of VAT: 0.27 printed.
        QTest::newRow("heft bijna op") << std::vector<FRegel>{{"A1", 10}, {"M1", -8.47}} << Kop{} << QString()
            << QStringList{"D|1|1.53|0", "G|8000|8.26|0", "G|8500|-7.00|1", "G|1500|0.27|0"};
        // 0.17 and -0.17 of VAT: 0.00 printed on a basis of 0.01.
        QTest::newRow("afronding is de hele BTW") << std::vector<FRegel>{{"A1", 1}, {"M1", -0.99}} << Kop{} << QString()
            << QStringList{"D|1|0.01|0", "G|8000|0.83|0", "G|8500|-0.82|1"};
        // 0.02 and -0.01 of VAT: 0.01 printed, a third of the net 0.03.
        QTest::newRow("afronding is een groot deel") << std::vector<FRegel>{{"A1", 0.10}, {"M1", -0.06}} << Kop{}
            << QString() << QStringList{"D|1|0.04|0", "G|8000|0.08|0", "G|8500|-0.05|1", "G|1500|0.01|0"};
        // 10 % discount on 140.00 net: 14.00, its VAT 2.94 off code 1.
        QTest::newRow("twee kodes, korting en kosten")
            << std::vector<FRegel>{{"A1", 121}, {"M1", 60.50}, {"B2", -10.90, 2}}
            << Kop{.vracht = 12.10, .orderkosten = 5.45, .kortingPercentage = 10} << QString()
            << QStringList{"D|1|171.21|0", "G|8000|90.00|0", "G|8500|50.00|1", "G|8100|10.00|0", "G|8200|5.00|0",
                           "G|8300|-14.00|0", "G|1500|30.66|0", "G|1510|-0.45|0"};
        // Converted at 2: 121.00 and -121.00 hold 21.00 VAT each.
        QTest::newRow("valuta, heft op")
            << std::vector<FRegel>{{"A1", 60.50}, {"M1", -60.50}}
            << Kop{.debiteur = 4, .valutakode = 1, .omrekenfaktor = 2} << QString()
            << QStringList{"D|4|0.00|0", "G|8000|100.00|0", "G|8500|-100.00|4"};
        // At 1.08555: 13.13 holds 2.28 and 11.83 holds 0.98, the printed VAT
        // converts to 2.27 and 0.97: two cents of rounding go to the
        // differences account.
        QTest::newRow("valuta, afronding")
            << std::vector<FRegel>{{"A1", 12.10}, {"B2", 10.90, 2}}
            << Kop{.debiteur = 4, .valutakode = 1, .omrekenfaktor = 1.08555} << QString()
            << QStringList{"D|4|24.96|0", "G|8000|21.70|0", "G|1500|2.27|0", "G|1510|0.97|0", "G|9990|0.02|0"};
        // Printed at 21 %, booked after the change to 19 %: as printed.
        QTest::newRow("percentage gewijzigd, heft bijna op")
            << std::vector<FRegel>{{"A1", 10}, {"M1", -8.47}} << Kop{} << naar19
            << QStringList{"D|1|1.53|0", "G|8000|8.26|0", "G|8500|-7.00|1", "G|1500|0.27|0"};
        QTest::newRow("percentage gewijzigd, korting en kosten")
            << std::vector<FRegel>{{"A1", 121}, {"M1", 60.50}, {"B2", -10.90, 2}}
            << Kop{.vracht = 12.10, .orderkosten = 5.45, .kortingPercentage = 10} << naar19
            << QStringList{"D|1|171.21|0", "G|8000|90.00|0", "G|8500|50.00|1", "G|8100|10.00|0", "G|8200|5.00|0",
                           "G|8300|-14.00|0", "G|1500|30.66|0", "G|1510|-0.45|0"};
    }
    void perBedrag()
    {
        QFETCH(std::vector<FRegel>, invoer);
        QFETCH(Kop, kop);
        QFETCH(QString, wijziging);
        QFETCH(QStringList, uit);
        const JournaalOpbouw o = bouwFactuur(true, invoer, kop, wijziging);
        QVERIFY2(o.gelukt(), qPrintable(o.fout));
        QCOMPARE(regels(o), uit);
        sluitAan(o);
        if (o.boekingen.back().grbDebCre == 9990)
            QCOMPARE(o.logregels, QStringList{QStringLiteral("Factuur 1: verschil van %1 geboekt op grootboekrekening 9990")
                                                  .arg(tekst(o.boekingen.back().bedrag))});
        else
            QVERIFY(o.logregels.isEmpty());
    }

    // A difference beyond what cutting explains is booked on the differences
    // account only when that very difference was agreed to.
    void geaccordeerdVerschil()
    {
        JournaalAdministratie a;
        auto [f, r] = a.factuur(1, {{"A1", 10}});
        f.valutaFactuurbedrag += Money::fromUnits(1);
        JournaalOpzoeken opzoeken(a.db);
        const Journaalverschil verschil{1, Money::fromDouble(12.10), Money::fromDouble(13.10)};
        JournaalOpbouw o = BouwJournaal(f, r, opzoeken);
        QCOMPARE(o.fout, QStringLiteral("Factuur 1: de journaalregels (12.10) sluiten niet aan op het factuurbedrag (13.10)"));
        QCOMPARE(o.verschil, std::optional<Journaalverschil>(verschil));
        QVERIFY(o.boekingen.empty());

        o = BouwJournaal(f, r, opzoeken, verschil);
        QVERIFY2(o.gelukt(), qPrintable(o.fout));
        QCOMPARE(regels(o), (QStringList{"D|1|13.10|0", "G|8000|10.00|0", "G|1500|2.10|0", "G|9990|1.00|0"}));
        QCOMPARE(o.logregels, QStringList{"Factuur 1: verschil van 1.00 geboekt op grootboekrekening 9990"});
        sluitAan(o);

        Journaalverschil ander = verschil;
        ander.factuurbedrag = Money::fromDouble(13.20);
        o = BouwJournaal(f, r, opzoeken, ander);
        QCOMPARE(o.verschil, std::optional<Journaalverschil>(verschil));
        QVERIFY(o.boekingen.empty());
    }

    // With prices including VAT and an invoice discount, a line changed
    // after printing is not taken for VAT of the discount: the journal
    // shows the difference (the line's 5.00 more, less the 0.87 of VAT
    // taken off it).
    void regelGewijzigdMetKorting()
    {
        JournaalAdministratie a;
        a.zetInclusiefBTW(true);
        auto [f, r] = a.factuur(1, {{"A1", 242}, {"B2", 109, 2}}, Kop{.kortingPercentage = 10});
        JournaalOpzoeken opzoeken(a.db);
        JournaalOpbouw o = BouwJournaal(f, r, opzoeken);
        QCOMPARE(regels(o), (QStringList{"D|1|314.70|0", "G|8000|300.00|0", "G|8300|-30.00|0", "G|1500|35.70|0",
                                         "G|1510|9.00|0"}));
        r[0].regeltotaal += Money::fromUnits(5);
        o = BouwJournaal(f, r, opzoeken);
        QCOMPARE(o.verschil, std::optional<Journaalverschil>(
                                 Journaalverschil{1, Money::fromDouble(318.83), Money::fromDouble(314.70)}));
    }

    // Without currency code 0 (the home currency) the invoice is booked with
    // offset 0 and a line for the log book; another missing code refuses it.
    void thuisvaluta()
    {
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("DELETE FROM FactuurValutakode WHERE Valutakode IN (0, 2)"));
        const auto [f, r] = a.factuur(1, {{"A1", 10}});
        JournaalOpzoeken opzoeken(a.db);
        const JournaalOpbouw o = BouwJournaal(f, r, opzoeken);
        QVERIFY2(o.gelukt(), qPrintable(o.fout));
        QCOMPARE(regels(o), (QStringList{"D|1|12.10|0", "G|8000|10.00|0", "G|1500|2.10|0"}));
        QCOMPARE(o.logregels, QStringList{"Factuur 1: valutakode 0 niet gevonden, optelwaarde 0"});
        const auto [f2, r2] = a.factuur(2, {{"A1", 10}}, Kop{.valutakode = 2});
        QCOMPARE(BouwJournaal(f2, r2, opzoeken).fout, QStringLiteral("Factuur 2: valutakode 2 niet gevonden"));
    }

    // At most 1000 accounts per invoice: the 1001st refuses it.
    void grens_data()
    {
        QTest::addColumn<int>("rekeningen");
        QTest::newRow("1000") << 1000;
        QTest::newRow("1001") << 1001;
    }
    void grens()
    {
        QFETCH(int, rekeningen);
        JournaalAdministratie a;
        std::vector<Rij> rijen;
        std::vector<FRegel> invoer;
        std::vector<QByteArray> nummers;
        nummers.reserve(std::size_t(rekeningen));
        for (int i = 1; i <= rekeningen; ++i) {
            nummers.push_back(QByteArray("R") + QByteArray::number(i));
            rijen.push_back(testhulp::rij("FactuurOmzetgroepen", {{"Omzetgroep", 100 + i}, {"GrootboekOmzet1", 100000 + i}}));
            rijen.push_back(testhulp::rij("FactuurArtikelen", {{"Artikelnummer", QString::fromLatin1(nummers.back())},
                                                               {"Omzetgroep", 100 + i}}));
            invoer.push_back({nummers.back().constData(), 1, 0});
        }
        AdministratieMaker::schrijfRijen(a.db, rijen);
        const auto [f, r] = a.factuur(1, invoer);
        JournaalOpzoeken opzoeken(a.db);
        const JournaalOpbouw o = BouwJournaal(f, r, opzoeken);
        if (rekeningen <= MaximumGrootboekbedragen) {
            QVERIFY2(o.gelukt(), qPrintable(o.fout));
            QCOMPARE(int(o.boekingen.size()), rekeningen + 1);
            QCOMPARE(o.boekingen.back().grbDebCre, 100000 + rekeningen);
            sluitAan(o);
        } else {
            QCOMPARE(o.fout, QStringLiteral("Factuur 1: meer dan 1000 grootboekrekeningen"));
            QVERIFY(o.boekingen.empty());
        }
    }
};

QTEST_GUILESS_MAIN(TestJournaalopbouw)
#include "test_journaalopbouw.moc"
