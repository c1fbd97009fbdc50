// Purging old documents on a real administration: the choice by kind,
// status, date (on the day itself included) and debtor range, lines deleted
// with their documents, the limit of 1998 documents per debtor, the log
// lines; the latest date and the debtor range corrections; a failure at any
// write; and a second workstation that holds the write lock.

#include <QTest>

#include "admin/Opschonen.h"
#include "tests/admin/LangeRunFixture.h"

using namespace orv;
using orv::testhulp::RunAdministratie;
using orv::testhulp::rij;

namespace {

// Invoices 10 (status 2, 31-12-2002), 11 (status 2, a day later), 12
// (status 1), 13 (status 2, no date) of debtor 1, 20 of debtor 2, 30 of
// debtor 3 (status 2, 2002); orders 40 (completed) and 41 (partly) and
// packing slips 50 (printed) and 51 (open) of debtor 1; two lines each.
void vulDocumenten(RunAdministratie &a)
{
    // All rows are collected first so that one call at the end writes the whole fixture.
    std::vector<Rij> rijen;
    auto document = [&](const char *kop, const char *regels, const char *sleutel, qint64 nummer, qint64 debiteur,
                        int status, QVariant datum) {
        // The status goes into KodeVerwerking; datum may be a null QVariant, as for invoice 13, so
        // a header without a date is covered.
        rijen.push_back(rij(kop, {{sleutel, nummer}, {"Debiteurennummer", debiteur}, {"KodeVerwerking", status},
                                 {"Datum", datum}}));
        for (int r = 1; r <= 2; ++r)
            rijen.push_back(rij(regels, {{sleutel, nummer}, {"Regelnummer", r}, {"Artikelnummer", "A1"}}));
    };
    // June 2002 lies well before every limit used here, so for documents with this date only the
    // kind, the status and the debtor decide.
    const QDate oud(2002, 6, 1);
    // Invoice 10 falls on the default limit 31-12-2002 itself; the cases expect it purged, so the
    // limit day counts as included.
    document("FactuurFacturen", "FactuurFactuurregels", "Factuur", 10, 1, 2, QDate(2002, 12, 31));
    // Invoice 11 is one day past the default limit and only goes in the case with limit
    // 01-01-2003.
    document("FactuurFacturen", "FactuurFactuurregels", "Factuur", 11, 1, 2, QDate(2003, 1, 1));
    // With status 1 this invoice is expected to stay in every case, whatever its date.
    document("FactuurFacturen", "FactuurFactuurregels", "Factuur", 12, 1, 1, oud);
    // With no date this invoice is expected to stay in every case, even though its status is 2.
    document("FactuurFacturen", "FactuurFactuurregels", "Factuur", 13, 1, 2, QVariant());
    document("FactuurFacturen", "FactuurFactuurregels", "Factuur", 20, 2, 2, oud);
    document("FactuurFacturen", "FactuurFactuurregels", "Factuur", 30, 3, 2, oud);
    // Order 40 (status 10) is the one the orders case purges; order 41 (status 5) stays.
    document("FactuurOrders", "FactuurOrderregels", "Order", 40, 1, 10, oud);
    document("FactuurOrders", "FactuurOrderregels", "Order", 41, 1, 5, oud);
    // Packing slip 50 (status 1) is purged; packing slip 51 (status 0) stays.
    document("FactuurPakbonnen", "FactuurPakbonregels", "Pakbon", 50, 1, 1, oud);
    document("FactuurPakbonnen", "FactuurPakbonregels", "Pakbon", 51, 1, 0, oud);
    // How the invoices charged their VAT.
    for (qint64 factuur : {10, 11, 12, 13, 20, 30})
        rijen.push_back(rij("FactuurBTWBerekening", {{"Factuur", factuur}, {"PercentageBTW1", 21.0}}));
    AdministratieMaker::schrijfRijen(a.db, rijen);
}

// The documents left, as "number:lines" per kind.
QStringList over(RunAdministratie &a)
{
    // Holds one string per kind, in the same order as the three strings of Alles.
    QStringList uit;
    // The order key is written as [Order] because ORDER is an SQL keyword; the same text fills
    // both K.%1 and R.%1.
    for (const auto &[kop, regels, sleutel] :
         {std::tuple{"FactuurFacturen", "FactuurFactuurregels", "Factuur"},
          std::tuple{"FactuurOrders", "FactuurOrderregels", "[Order]"},
          std::tuple{"FactuurPakbonnen", "FactuurPakbonregels", "Pakbon"}}) {
        // %1 is the key, %2 the header table and %3 the line table; the correlated count gives the
        // lines per document, so invoice 10 with two lines comes back as "10|2".
        QStringList nummers = a.rijen(QStringLiteral("SELECT K.%1, (SELECT COUNT(*) FROM %3 R WHERE R.%1=K.%1) "
                                                     "FROM %2 K ORDER BY K.%1")
                                          .arg(QLatin1String(sleutel), QLatin1String(kop), QLatin1String(regels)));
        // Turns "10|2" into "10:2" so the expected strings stay short.
        nummers.replaceInStrings(QStringLiteral("|"), QStringLiteral(":"));
        // Counts lines whose header is gone. A deletion that leaves lines behind adds " los:n" and
        // so fails the comparison.
        const qint64 los = a.getal(QStringLiteral("SELECT COUNT(*) FROM %1 R WHERE NOT EXISTS "
                                                  "(SELECT * FROM %2 K WHERE K.%3=R.%3)")
                                       .arg(QLatin1String(regels), QLatin1String(kop), QLatin1String(sleutel)));
        // For example "11:2 12:2 13:2", or with two orphaned lines "11:2 los:2".
        uit << nummers.join(u' ') + (los ? QStringLiteral(" los:%1").arg(los) : QString());
    }
    return uit;
}

// The fields are filled in declaration order: range from, range to, the three kinds, then the
// date. The default date equals the limit that grensDatum derives from an end date of 31-12-2004.
OpschoonKeuze keuze(qint64 van, qint64 tm, bool facturen, bool orders, bool pakbonnen, QDate datum = QDate(2002, 12, 31))
{
    return {van, tm, facturen, orders, pakbonnen, datum};
}

// Every document with both of its lines: the expected state when nothing is purged.
const QStringList Alles{"10:2 11:2 12:2 13:2 20:2 30:2", "40:2 41:2", "50:2 51:2"};

} // namespace

// OpschoonKeuze has to be a registered metatype before QTest::addColumn and QFETCH can carry it in
// a data column.
Q_DECLARE_METATYPE(orv::OpschoonKeuze)

class TestOpschonen : public QObject {
    Q_OBJECT

private slots:
    // The limit is two years before the end date. 29-02-2004 becomes 28-02-2002 because 2002 has
    // no 29 February, and 28-02-2006 gives 28-02-2004, not the 29th.
    void grensDatum_data()
    {
        QTest::addColumn<QDate>("einddatum");
        QTest::addColumn<QDate>("grens");
        QTest::newRow("2004") << QDate(2004, 12, 31) << QDate(2002, 12, 31);
        QTest::newRow("29 februari") << QDate(2004, 2, 29) << QDate(2002, 2, 28);
        QTest::newRow("naar 28 februari") << QDate(2006, 2, 28) << QDate(2004, 2, 28);
    }
    void grensDatum()
    {
        QFETCH(QDate, einddatum);
        QFETCH(QDate, grens);
        QCOMPARE(Opschonen::GrensDatum(einddatum), grens);
    }

    // A "to" above 999999 or below 0 becomes 999999, a negative "from" becomes 0, and a "from"
    // above "to" drops to "to" (12,10 gives 10,10). In "tm negatief" the "to" becomes 999999
    // first, so "from" stays 3.
    void bereik_data()
    {
        QTest::addColumn<qint64>("van");
        QTest::addColumn<qint64>("tm");
        QTest::addColumn<qint64>("nieuwVan");
        QTest::addColumn<qint64>("nieuwTm");
        QTest::newRow("goed") << 5LL << 7LL << 5LL << 7LL;
        QTest::newRow("tm te groot") << 0LL << 1234567LL << 0LL << 999999LL;
        QTest::newRow("tm negatief") << 3LL << -1LL << 3LL << 999999LL;
        QTest::newRow("van boven tm") << 12LL << 10LL << 10LL << 10LL;
        QTest::newRow("van negatief") << -4LL << 10LL << 0LL << 10LL;
    }
    void bereik()
    {
        QFETCH(qint64, van);
        QFETCH(qint64, tm);
        QFETCH(qint64, nieuwVan);
        QFETCH(qint64, nieuwTm);
        Opschonen::corrigeerBereik(van, tm);
        QCOMPARE(van, nieuwVan);
        QCOMPARE(tm, nieuwTm);
    }

    // Each log starts with the run line "from/to/J or N per kind/date as dd-MM-yyyy", followed by
    // one "Kind D/debtor/number verwijderd" line per document, in debtor order.
    void opschonen_data()
    {
        QTest::addColumn<OpschoonKeuze>("keuze");
        QTest::addColumn<QStringList>("documenten");
        QTest::addColumn<QStringList>("log");
        // 10 goes on the limit day; 11 (after the limit), 12 (status 1) and 13 (no date) stay.
        QTest::newRow("facturen van alle debiteuren")
            << keuze(0, 999999, true, false, false) << QStringList{"11:2 12:2 13:2", Alles[1], Alles[2]}
            << QStringList{"Opschonen facturen: 0/999999/J/N/N/31-12-2002", "Factuur D/1/10 verwijderd",
                           "Factuur D/2/20 verwijderd", "Factuur D/3/30 verwijderd"};
        QTest::newRow("orders") << keuze(0, 999999, false, true, false) << QStringList{Alles[0], "41:2", Alles[2]}
                                << QStringList{"Opschonen facturen: 0/999999/N/J/N/31-12-2002", "Order D/1/40 verwijderd"};
        QTest::newRow("pakbonnen") << keuze(0, 999999, false, false, true) << QStringList{Alles[0], Alles[1], "51:2"}
                                   << QStringList{"Opschonen facturen: 0/999999/N/N/J/31-12-2002",
                                                  "Pakbon D/1/50 verwijderd"};
        // Only debtors 2 and 3 are in range, so debtor 1's orders and packing slips stay even
        // though all three kinds are chosen.
        QTest::newRow("debiteuren 2 t/m 3, alles")
            << keuze(2, 3, true, true, true) << QStringList{"10:2 11:2 12:2 13:2", Alles[1], Alles[2]}
            << QStringList{"Opschonen facturen: 2/3/J/J/J/31-12-2002", "Factuur D/2/20 verwijderd",
                           "Factuur D/3/30 verwijderd"};
        // With the limit one day later, both 10 and 11 of debtor 1 go; 20 and 30 stay because they
        // are outside the range.
        QTest::newRow("tot en met 01-01-2003")
            << keuze(1, 1, true, false, false, QDate(2003, 1, 1)) << QStringList{"12:2 13:2 20:2 30:2", Alles[1], Alles[2]}
            << QStringList{"Opschonen facturen: 1/1/J/N/N/01-01-2003", "Factuur D/1/10 verwijderd",
                           "Factuur D/1/11 verwijderd"};
        // With no kind chosen, only the run line is logged and nothing changes.
        QTest::newRow("niets gekozen") << keuze(0, 999999, false, false, false) << Alles
                                       << QStringList{"Opschonen facturen: 0/999999/N/N/N/31-12-2002"};
        // Debtors 4 and up take in only debtor 9, who is missing from Debiteuren, so nothing is
        // purged.
        QTest::newRow("debiteur zonder stamgegevens")
            << keuze(4, 999999, true, true, true) << Alles << QStringList{"Opschonen facturen: 4/999999/J/J/J/31-12-2002"};
    }
    void opschonen()
    {
        QFETCH(OpschoonKeuze, keuze);
        QFETCH(QStringList, documenten);
        QFETCH(QStringList, log);
        RunAdministratie a;
        vulDocumenten(a);
        // Invoice 90 has status 2 and a 2001 date, so it qualifies on both counts, but its debtor
        // 9 is not in Debiteuren; it has no lines, hence " 90:0".
        AdministratieMaker::schrijfRijen(a.db, {rij("FactuurFacturen", {{"Factuur", 90}, {"Debiteurennummer", 9},
                                                                        {"KodeVerwerking", 2},
                                                                        {"Datum", QDate(2001, 1, 1)}})});
        // Starting at -1 makes the check against gedaan fail if the first callback is never
        // called.
        int debiteuren = -1, gedaan = 0;
        Opschonen run(a.db);
        // The first callback receives the number of debtors to handle and the second fires once
        // per debtor done; both counts are compared below.
        const OpschoonUitkomst u = run.voerUit(keuze, [&](int n) { debiteuren = n; }, [&] { ++gedaan; });
        QVERIFY(u.gereed);
        // Every log line after the run line stands for one deleted document.
        QCOMPARE(u.verwijderd, log.size() - 1);
        QCOMPARE(debiteuren, gedaan);
        // Debtors 1 to 3 exist.
        QCOMPARE(gedaan, int(std::max<qint64>(0, std::min<qint64>(keuze.debiteurTm, 3) - std::max<qint64>(keuze.debiteurVan, 1) + 1)));
        // Invoice 90 belongs to a debtor that is not in Debiteuren: it stays.
        documenten[0] += QStringLiteral(" 90:0");
        // documenten now includes invoice 90, which is expected to survive every case.
        QCOMPARE(over(a), documenten);
        QCOMPARE(a.logregels(), log);
        // Debtors themselves are never deleted: all three are still there.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM Debiteuren"), 3);
    }

    // 2000 purgeable invoices of one debtor: the lowest 1998 go in one run,
    // the other 2 in the next.
    void hoogstens1998()
    {
        // An empty administration, so only these 2000 invoices of debtor 2 are present, each with
        // one line.
        RunAdministratie a;
        std::vector<Rij> rijen;
        for (int f = 1; f <= 2000; ++f) {
            rijen.push_back(rij("FactuurFacturen", {{"Factuur", f}, {"Debiteurennummer", 2}, {"KodeVerwerking", 2},
                                                    {"Datum", QDate(2002, 1, 1)}}));
            rijen.push_back(rij("FactuurFactuurregels", {{"Factuur", f}, {"Regelnummer", 1}}));
        }
        AdministratieMaker::schrijfRijen(a.db, rijen);
        const OpschoonKeuze k = keuze(0, 999999, true, false, false);
        // The first run stops after 1998 deletions.
        QCOMPARE(Opschonen(a.db).voerUit(k).verwijderd, 1998);
        // The lowest numbers go first, so only 1999 and 2000 are left.
        QCOMPARE(a.rijen("SELECT Factuur FROM FactuurFacturen ORDER BY Factuur"), (QStringList{"1999", "2000"}));
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels"), 2);
        // One run line plus one line per deleted invoice, ending with invoice 1998.
        QCOMPARE(a.logregels().size(), 1 + 1998);
        QCOMPARE(a.logregels().last(), QStringLiteral("Factuur D/2/1998 verwijderd"));
        // A second run removes the remaining two together with their lines.
        QCOMPARE(Opschonen(a.db).voerUit(k).verwijderd, 2);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen"), 0);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFactuurregels"), 0);
    }

    // A failure at any write undoes every deletion and its log line; the log
    // book keeps the run's line, the error and the abort.
    void foutHalverwege()
    {
        RunAdministratie a;
        vulDocumenten(a);
        const OpschoonKeuze k = keuze(0, 999999, true, true, true);
        int schrijfacties = 0;
        {
            // A separate administration counts the writes of a clean run, so a stays untouched for
            // the failure runs.
            RunAdministratie kopie;
            vulDocumenten(kopie);
            Opschonen run(kopie.db);
            // Five deletions: invoices 10, 20 and 30, order 40 and packing slip 50.
            QCOMPARE(run.voerUit(k).verwijderd, 5);
            schrijfacties = run.schrijfacties();
        }
        // Lines and header of each of the five, and the record of how each
        // of the three invoices charged its VAT.
        QCOMPARE(schrijfacties, 2 * 5 + 3);
        // The log expected after each failed run: the run line, the error and the abort.
        const QStringList log{Opschonen::logregel(k), "Schrijven mislukt (proef)", "VERWERKING IS AFGEBROKEN"};
        // The lambda is called with n as the write that is made to fail, for every write count up
        // to schrijfacties.
        testhulp::foutProeven(a, schrijfacties, log, [&](int n) {
            Opschonen run(a.db);
            // Makes the n-th write fail.
            run.zetFoutBijSchrijven(n);
            const OpschoonUitkomst u = run.voerUit(k);
            QVERIFY(!u.gereed);
            // The run is undone, so the result reports no deletions.
            QCOMPARE(u.verwijderd, 0);
        });
        // After all the failed runs a clean run still finds all five documents, which shows that
        // every failure left the data as it was.
        QCOMPARE(Opschonen(a.db).voerUit(k).verwijderd, 5);
        // The records of the invoices purged went with them.
        QCOMPARE(a.rijen("SELECT Factuur FROM FactuurBTWBerekening ORDER BY Factuur"),
                 (QStringList{"11", "12", "13"}));
    }

    void schrijfslotBezet()
    {
        RunAdministratie a;
        vulDocumenten(a);
        // The lambda runs while another process holds the write lock and returns the run's error
        // text.
        testhulp::bijBezetSchrijfslot(a, a.db, [&] { return Opschonen(a.db).voerUit(keuze(0, 999999, true, true, true)).fout; });
        // Once the lock is free, the same choice purges all five.
        QCOMPARE(Opschonen(a.db).voerUit(keuze(0, 999999, true, true, true)).verwijderd, 5);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Started with "--schrijfslot <path>", the binary only holds the write lock on that path and
    // does not run the tests.
    if (argc > 2 && qstrcmp(argv[1], "--schrijfslot") == 0)
        return testhulp::houdSchrijfslot(app.arguments().at(2));
    TestOpschonen test;
    // Lets QTest find files relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_opschonen.moc"
