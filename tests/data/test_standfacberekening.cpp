/*
 * Exercises TStandFac's invoice and order calculations on a real administration file. initTestCase
 * builds one template file from an empty administration plus the fixture rows. init gives each run
 * a fresh numbered copy with its own Modules, and cleanup drops them, so every run starts from the
 * fixture. Tests call the calculations through the module's tables and compare the record buffer
 * (waarden, veld) with the stored file values (inBestand, vergelijkOpgeslagen), which tells an
 * unposted result from a posted one. Amounts are compared as Money, and stored doubles must match
 * exactly.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "data/AdministratieMaker.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "tests/data/BerekeningTestHulp.h"
#include "tests/data/DataModules.h"

using namespace orv;
using orv::testhulp::m;
using orv::testhulp::Modules;
namespace Maker = orv::AdministratieMaker;

namespace {

Rij rij(const char *tabel, QList<QPair<QString, QVariant>> waarden)
{
    // Bundles the table name with its field/value pairs into the Rij that schrijfRijen takes.
    return {QString::fromLatin1(tabel), std::move(waarden)};
}

// VAT code 1 at 21 % and code 2 at 9 % (the empty administration's
// percentages); invoice discount under code 1; freight costs under code 1
// counting for the invoice discount, order costs under code 2 not counting.
std::vector<Rij> fixture()
{
    // Invoice 1 has a 5.38 line under code 1 that counts for the invoice discount and a 60.00 line
    // under code 2 that does not. Debtor 1 computes VAT and debtor 2 does not. Order 1 mixes a 5 %
    // discount line, a 95 % line with KodeVerwerking 10 and a measured M1 line.
    return {
        rij("FactuurControlebestand", {{"Maatberekening", true}, {"ArtikelenInclusiefBTW", false},
                                       {"FactuurkortingBTWKode", 1}, {"VrachtkostenBTWKode", 1},
                                       {"VrachtkostenFactuurkorting", true}, {"OrderkostenBTWKode", 2},
                                       {"OrderkostenFactuurkorting", false}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "A1"}, {"BTWKode", 1}, {"Maatberekening", false}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "B2"}, {"BTWKode", 2}, {"Maatberekening", false}}),
        rij("FactuurArtikelen", {{"Artikelnummer", "M1"}, {"BTWKode", 1}, {"Maatberekening", true}}),
        rij("Debiteuren", {{"Nummer", 1}, {"Naam", "Met BTW"}, {"BTWBerekenen", true}}),
        rij("Debiteuren", {{"Nummer", 2}, {"Naam", "Zonder BTW"}, {"BTWBerekenen", false}}),
        // Invoice 1 with stale totals, invoice 3 empty.
        rij("FactuurFacturen", {{"Factuur", 1}, {"Debiteurennummer", 1}, {"FactuurkortingPercentage", 2.0},
                                {"ValutaVrachtkosten", 10.0}, {"ValutaOrderkosten", 0.0},
                                {"ValutaSubtotaal", 999.0}, {"ValutaBTWBasis3", 7.0},
                                {"ValutaFactuurbedrag", 5.0}, {"GewichtBruto", 12.0}}),
        rij("FactuurFacturen", {{"Factuur", 2}, {"Debiteurennummer", 2}}),
        rij("FactuurFacturen", {{"Factuur", 3}, {"Debiteurennummer", 1}, {"FactuurkortingPercentage", 2.0}}),
        rij("FactuurFactuurregels", {{"Factuur", 1}, {"Regelnummer", 1}, {"Artikelnummer", "A1"},
                                     {"Aantal", 3.0}, {"Stukprijs", 1.99}, {"Korting", 10.0},
                                     {"Regeltotaal", 5.38}, {"BTWKode", 1}, {"GewichtBruto", 0.333},
                                     {"GewichtNetto", 0.25}, {"KortingBedrag", 0.59}, {"Factuurkorting", true}}),
        rij("FactuurFactuurregels", {{"Factuur", 1}, {"Regelnummer", 2}, {"Artikelnummer", "B2"},
                                     {"Aantal", 2.0}, {"Stukprijs", 30.0}, {"Regeltotaal", 60.0},
                                     {"BTWKode", 2}, {"GewichtBruto", 1.5}, {"GewichtNetto", 1.2},
                                     {"KortingBedrag", 0.0}, {"Factuurkorting", false}}),
        // A line of another invoice, with stale values that no calculation ever wrote.
        rij("FactuurFactuurregels", {{"Factuur", 2}, {"Regelnummer", 1}, {"Artikelnummer", "M1"},
                                     {"Aantal", 1.0}, {"Stukprijs", 1.0}, {"Korting", 95.0},
                                     {"Maat1", 50.0}, {"Maat2", 70.0}, {"Regeltotaal", 1000.0},
                                     {"BTWKode", 1}, {"Factuurkorting", true}}),
        // Order 1 with stale totals, order 2 without an Ordertotaal.
        rij("FactuurOrders", {{"Order", 1}, {"Debiteurennummer", 1}, {"Ordertotaal", 100.0},
                              {"OrderkortingTotaal", 1.0}, {"GewichtBruto", 0.5}, {"GewichtNetto", 0.0}}),
        rij("FactuurOrders", {{"Order", 2}, {"Debiteurennummer", 1}}),
        rij("FactuurOrderregels", {{"Order", 1}, {"Regelnummer", 1}, {"Artikelnummer", "A1"}, {"Aantal", 2.0},
                                   {"AantalBackorder", 1.0}, {"Prijs", 4.99}, {"Korting", 5.0},
                                   {"MaatBerekend", 1.0}, {"GewichtBruto", 0.333}, {"GewichtNetto", 0.0}}),
        rij("FactuurOrderregels", {{"Order", 1}, {"Regelnummer", 2}, {"Artikelnummer", "A1"}, {"Aantal", 1.0},
                                   {"Prijs", 10.0}, {"Korting", 95.0}, {"MaatBerekend", 1.99},
                                   {"KodeVerwerking", 10}}),
        rij("FactuurOrderregels", {{"Order", 1}, {"Regelnummer", 3}, {"Artikelnummer", "M1"}, {"Aantal", 2.0},
                                   {"Prijs", 3.0}, {"MaatBerekend", 240.0}, {"GewichtBruto", 0.5},
                                   {"Maat1", 50.0}, {"Maat2", 70.0}}),
        rij("FactuurOrderregels", {{"Order", 2}, {"Regelnummer", 1}, {"Artikelnummer", "B2"}, {"Aantal", 7.0},
                                   {"Prijs", 100.0}, {"MaatBerekend", 1.0}}),
    };
}

// The invoice header totals compared as one list, so a change to any one of them shows in the
// comparison.
const QStringList FactuurTotaalVelden = {
    "ValutaSubtotaal",     "ValutaBTWBasis0",     "ValutaBTWBasis1",      "ValutaBTWBasis2",
    "ValutaBTWBasis3",     "ValutaBTWBasis4",     "ValutaBTWBasis5",      "ValutaBTWBedrag1",
    "ValutaBTWBedrag2",    "ValutaBTWBedrag3",    "ValutaBTWBedrag4",     "ValutaBTWBedrag5",
    "ValutaFactuurbedrag", "FactuurkortingBasis", "FactuurkortingBedrag", "GewichtBruto",
    "GewichtNetto",        "ValutaOrderkortingTotaal"};

// The order header totals, compared as one list in the same way.
const QStringList OrderTotaalVelden = {"Ordertotaal", "GewichtBruto", "GewichtNetto", "OrderkortingTotaal"};

// The values of the fields as they stand in the record buffer (null as "-").
QStringList waarden(const db::Dataset &d, const QStringList &velden)
{
    QStringList uit;
    for (const QString &v : velden) {
        const db::Field &f = d.fieldByName(v);
        // Money's raw value is written as an integer, so two lists compare exactly. inBestand uses
        // the same form, so buffer and file lists can be compared directly.
        uit << (f.isNull() ? QStringLiteral("-") : QString::number(f.asMoney().raw()));
    }
    return uit;
}

// QCOMPARE compares doubles fuzzily; a stored amount must be the exact double.
void exactOpgeslagen(const QVariant &opgeslagen, Money verwacht, const QString &naam)
{
    // A NULL stored value fails even when zero is expected. The message prints both doubles with
    // 17 significant digits, so a difference in the last bit is visible.
    QVERIFY2(!opgeslagen.isNull() && opgeslagen.toDouble() == verwacht.toDouble(),
             qPrintable(QStringLiteral("%1: %2 in plaats van %3")
                            .arg(naam, QString::number(opgeslagen.toDouble(), 'g', 17),
                                 QString::number(verwacht.toDouble(), 'g', 17))));
}

Money veld(const db::Dataset &d, const char *naam)
{
    // Reads from the record buffer, not from the file, so unposted results show here.
    return d.fieldByName(QString::fromLatin1(naam)).asMoney();
}

// A debtor cursor must be passed as a record; as a pointer it would turn into the flag.
template<typename D>
concept NeemtDebiteur = requires(TStandFac &f, db::Dataset &kop, D debiteur) {
    // A requires-expression only checks at compile time that both calls would accept a debtor of
    // type D; nothing runs.
    f.HerberekenFactuurtotalen(kop, kop, debiteur);
    f.TelFactuurbedragOp(kop, 1, Money(), Money(), Money(), Money(), Money(), true, debiteur);
};
// A Table reference and a plain bool must both be accepted by HerberekenFactuurtotalen and by
// TelFactuurbedragOp.
static_assert(NeemtDebiteur<db::Table &> && NeemtDebiteur<bool>);
// Neither a Table pointer nor a const Dataset pointer may compile as the debtor argument.
static_assert(!NeemtDebiteur<db::Table *> && !NeemtDebiteur<const db::Dataset *>);

} // namespace

// The invoice and order calculations of TStandFac on a real administration
// file: what they write into the datasets, what the file holds after a post,
// and what they refuse.
class TestStandFacBerekening : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The template file written once in initTestCase; each run copies it.
    QString m_sjabloon;
    // Raised by each init, so every copy has a name of its own; QFile::copy would fail on an
    // existing target.
    int m_volgnummer = 0;
    // The modules open on the current copy; cleanup resets them, so they are gone before the next
    // copy is made.
    std::unique_ptr<Modules> m_mod;

    TStandFac &fac() { return m_mod->fac; }
    // The connection the Jet module holds on the current copy; SQL through it reads what is
    // stored, not what sits unposted in a buffer.
    db::Database &database() { return *m_mod->jet.DAODatabaseHelvora; }

    // The stored value of one field, as the file holds it.
    QVariant inBestand(const QString &tabel, const QString &sleutel, int waarde, const QString &veldnaam)
    {
        // The names are put into the text as quoted identifiers and the key value is bound as :k;
        // a missing row or a NULL field both give a null QVariant.
        return database().scalar(QStringLiteral(R"(SELECT "%1" FROM "%2" WHERE "%3" = :k)")
                                     .arg(veldnaam, tabel, sleutel),
                                 {{"k", waarde}});
    }
    QStringList inBestand(const QString &tabel, const QString &sleutel, int waarde, const QStringList &velden)
    {
        QStringList uit;
        for (const QString &v : velden) {
            const QVariant w = inBestand(tabel, sleutel, waarde, v);
            // A stored double goes through m() to Money and is written as its raw integer, the
            // same form waarden uses for the buffer.
            uit << (w.isNull() ? QStringLiteral("-") : QString::number(m(w.toDouble()).raw()));
        }
        return uit;
    }
    // A stored double must be exactly the double of the amount.
    void vergelijkOpgeslagen(const QString &tabel, const QString &sleutel, int waarde, const QString &veldnaam,
                             Money verwacht)
    {
        // Reads the file first, so exactOpgeslagen sees the stored double and not the buffer.
        exactOpgeslagen(inBestand(tabel, sleutel, waarde, veldnaam), verwacht, veldnaam);
    }

    db::Table &factuur(int nummer)
    {
        db::Table &t = *fac().TableFFac;
        // QVERIFY returns from the function it sits in when it fails. Inside the lambda it leaves
        // only the lambda, so the helper can still return the table while the failure is recorded.
        [&] { QVERIFY(t.locate("Factuur", nummer)); }();
        return t;
    }
    db::Table &order(int nummer)
    {
        db::Table &t = *fac().TableFOrd;
        // Same pattern for orders; on failure the cursor stays where locate left it.
        [&] { QVERIFY(t.locate("Order", nummer)); }();
        return t;
    }
    // The records of a table whose field sleutel holds nummer, as an open query.
    std::unique_ptr<db::Query> selectie(const char *tabel, const char *sleutel, int nummer,
                                         const char *volgorde = "Regelnummer")
    {
        // The query text is given as three lines: a SELECT on the table, a filter on the key bound
        // as :Nummer, and an order on volgorde, which defaults to Regelnummer.
        auto q = std::make_unique<db::Query>(&database(),
                                             QStringList{QStringLiteral(R"(SELECT * FROM "%1")").arg(tabel),
                                                         QStringLiteral(R"(WHERE "%1" = :Nummer)").arg(sleutel),
                                                         QStringLiteral(R"(ORDER BY "%1")").arg(volgorde)});
        q->paramByName("Nummer").setAsInteger(nummer);
        // Returned open, so callers can pass it straight to a rebuild, which reads it to the end.
        q->open();
        return q;
    }
    void zetControle(const char *veldnaam, const QVariant &waarde)
    {
        db::Table &ctr = *fac().TableFCtr;
        // The setting is written into the first control record and posted, so the calculation that
        // follows reads the stored value.
        ctr.first();
        ctr.edit();
        ctr.fieldByName(QString::fromLatin1(veldnaam)).setValue(waarde);
        ctr.post();
    }

private slots:
    void initTestCase()
    {
        // Without a usable temporary directory no template or copy could be written.
        QVERIFY(m_dir.isValid());
        m_sjabloon = m_dir.filePath("sjabloon.mdb");
        // The empty administration is made with a fixed date, so the template is the same on every
        // run.
        Maker::maakLeeg(m_sjabloon, QDate(2026, 6, 15));
        db::Database d;
        d.open(m_sjabloon);
        // The fixture goes into the template once; the copies inherit it.
        Maker::schrijfRijen(d, fixture());
        // The template is closed before init copies it.
        d.close();
    }

    void init()
    {
        // The counter rises before use, so the first copy is adm1.mdb and later runs never reuse a
        // name.
        const QString pad = m_dir.filePath(QStringLiteral("adm%1.mdb").arg(++m_volgnummer));
        QVERIFY(QFile::copy(m_sjabloon, pad));
        // Modules open on the new copy, so writes from one run never reach the template or another
        // run.
        m_mod = std::make_unique<Modules>(pad);
    }

    // Drops the modules after each run so their tables and connection close before the next copy
    // opens.
    void cleanup() { m_mod.reset(); }

    // A new invoice line computed in insert state, then posted.
    void factuurregel_data()
    {
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<Money>("maat1");
        QTest::addColumn<Money>("maat2");
        QTest::addColumn<Money>("aantal");
        QTest::addColumn<Money>("stukprijs");
        QTest::addColumn<Money>("korting");
        QTest::addColumn<Money>("maatBerekend");
        QTest::addColumn<Money>("kortingNa");
        QTest::addColumn<Money>("kortingBedrag");
        QTest::addColumn<Money>("regeltotaal");
        QTest::addColumn<int>("btwKode");

        // 3 × 1.99 = 5.97; 10 % of that is 0.597, expected as a KortingBedrag of 0.59, and 5.97 −
        // 0.59 = 5.38.
        QTest::newRow("zonder maten") << "A1" << m(0) << m(0) << m(3) << m(1.99) << m(10) << m(1) << m(10) << m(0.59)
                                      << m(5.38) << 1;
        // 2 × (50 + 70) = 240 gives factor 2.40, so 2 × 12.50 × 2.40 = 60.
        QTest::newRow("omtrek") << "M1" << m(50) << m(70) << m(2) << m(12.50) << m(0) << m(240) << m(0) << m(0)
                                << m(60) << 1;
        QTest::newRow("maat1 314") << "M1" << m(314) << m(40) << m(1) << m(10) << m(0) << m(125.60) << m(0) << m(0)
                                   << m(12.50) << 1;
        // 2 × 150 = 300 gives factor 3.00, so 1 × 1 × 3.00 = 3.
        QTest::newRow("vermenigvuldigd") << "M1" << m(2) << m(150) << m(1) << m(1) << m(0) << m(300) << m(0) << m(0)
                                         << m(3) << 1;
        // A1 has Maatberekening off, so its sizes are ignored and MaatBerekend is 1.
        QTest::newRow("maten bij artikel zonder maatberekening")
            << "A1" << m(50) << m(70) << m(1) << m(10) << m(0) << m(1) << m(0) << m(0) << m(10) << 1;
        // The discount range includes -90 to 90: 90 % of 10 takes off 9, and -90 % adds 9 to give
        // 19.
        QTest::newRow("korting 90") << "A1" << m(0) << m(0) << m(1) << m(10) << m(90) << m(1) << m(90) << m(9)
                                    << m(1) << 1;
        QTest::newRow("korting -90") << "A1" << m(0) << m(0) << m(1) << m(10) << m(-90) << m(1) << m(-90) << m(-9)
                                     << m(19) << 1;
        // A discount just above 90 is cleared to 0 and the line stays at 10.
        QTest::newRow("korting 90.01 gewist") << "A1" << m(0) << m(0) << m(1) << m(10) << m(90.01) << m(1) << m(0)
                                              << m(0) << m(10) << 1;
        // The line gets BTW code 2 from article B2, although the test never sets BTWKode.
        QTest::newRow("BTW-kode van het artikel") << "B2" << m(0) << m(0) << m(1) << m(4.99) << m(0) << m(1) << m(0)
                                                  << m(0) << m(4.99) << 2;
    }
    void factuurregel()
    {
        QFETCH(QString, artikel);
        QFETCH(Money, maat1);
        QFETCH(Money, maat2);
        QFETCH(Money, aantal);
        QFETCH(Money, stukprijs);
        QFETCH(Money, korting);
        QFETCH(Money, maatBerekend);
        QFETCH(Money, kortingNa);
        QFETCH(Money, kortingBedrag);
        QFETCH(Money, regeltotaal);
        QFETCH(int, btwKode);

        db::Table &regel = *fac().TableFFacReg;
        regel.insert();
        // Invoice 3 has no lines in the fixture, so the query after the post finds only this line.
        regel.fieldByName("Factuur").setAsInteger(3);
        regel.fieldByName("Regelnummer").setAsInteger(1);
        regel.fieldByName("Artikelnummer").setAsString(artikel);
        regel.fieldByName("Maat1").setAsMoney(maat1);
        regel.fieldByName("Maat2").setAsMoney(maat2);
        regel.fieldByName("Aantal").setAsMoney(aantal);
        regel.fieldByName("Stukprijs").setAsMoney(stukprijs);
        regel.fieldByName("Korting").setAsMoney(korting);

        // Computes into the buffer only; the line stays in Insert until the test posts it.
        QVERIFY(fac().BerekenFactuurregel(regel));
        QCOMPARE(regel.state(), db::Dataset::State::Insert);   // not posted
        // The call leaves the articles cursor on the line's article.
        QCOMPARE(fac().TableFArt->fieldByName("Artikelnummer").asString(), artikel);
        QCOMPARE(veld(regel, "MaatBerekend"), maatBerekend);
        QCOMPARE(veld(regel, "Korting"), kortingNa);
        QCOMPARE(veld(regel, "KortingBedrag"), kortingBedrag);
        QCOMPARE(veld(regel, "Regeltotaal"), regeltotaal);
        QCOMPARE(regel.fieldByName("BTWKode").asInteger(), btwKode);

        // Only after this post must the file hold the computed values, each stored as the exact
        // double.
        regel.post();
        QCOMPARE(database().scalar(R"(SELECT "BTWKode" FROM "FactuurFactuurregels" WHERE "Factuur" = 3)").toInt(),
                 btwKode);
        const std::pair<const char *, Money> opgeslagen[] = {{"MaatBerekend", maatBerekend},
                                                             {"Korting", kortingNa},
                                                             {"KortingBedrag", kortingBedrag},
                                                             {"Regeltotaal", regeltotaal}};
        for (const auto &[naam, waarde] : opgeslagen)
            vergelijkOpgeslagen("FactuurFactuurregels", "Factuur", 3, naam, waarde);
    }

    // An article that is not there: False, nothing written into the line
    // (its out-of-range Korting stays), the articles cursor stays put. The
    // lookup is exact: another case or a prefix is not the article.
    void artikelNietGevonden_data()
    {
        QTest::addColumn<QVariant>("artikelnummer");
        // Exact lookup: another case ("m1"), a prefix ("M") and a null value must all miss the
        // article.
        QTest::newRow("onbekend") << QVariant("ONBEKEND");
        QTest::newRow("kleine letters") << QVariant("m1");
        QTest::newRow("begin van een nummer") << QVariant("M");
        QTest::newRow("leeg") << QVariant();
    }
    void artikelNietGevonden()
    {
        QFETCH(QVariant, artikelnummer);
        db::Table &artikelen = *fac().TableFArt;
        // The cursor is set on B2 first, so the final check can show that a failed lookup did not
        // move it.
        QVERIFY(artikelen.locate("Artikelnummer", "B2"));

        db::Table &regel = *fac().TableFFacReg;
        regel.insert();
        regel.fieldByName("Factuur").setAsInteger(3);
        regel.fieldByName("Artikelnummer").setValue(artikelnummer);
        regel.fieldByName("Aantal").setAsMoney(m(2));
        regel.fieldByName("Stukprijs").setAsMoney(m(5));
        // Korting 95 is outside the allowed range. It stays as it is, which shows nothing was
        // written.
        regel.fieldByName("Korting").setAsMoney(m(95));
        // Snapshot of every field the calculation could write, taken before the call.
        const QStringList voor = waarden(regel, {"MaatBerekend", "Korting", "KortingBedrag", "BTWKode", "Regeltotaal"});
        QVERIFY(!fac().BerekenFactuurregel(regel));
        QCOMPARE(waarden(regel, {"MaatBerekend", "Korting", "KortingBedrag", "BTWKode", "Regeltotaal"}), voor);
        QCOMPARE(regel.state(), db::Dataset::State::Insert);
        // The insert is cancelled so the next part starts from a clean table.
        regel.cancel();

        db::Table &orderregel = *fac().TableFOrdReg;
        orderregel.insert();
        orderregel.fieldByName("Artikelnummer").setValue(artikelnummer);
        orderregel.fieldByName("Maat1").setAsMoney(m(50));
        orderregel.fieldByName("Maat2").setAsMoney(m(70));
        QVERIFY(!fac().BerekenMaatOrderregel(orderregel));
        // MaatBerekend stays NULL after the failed lookup.
        QVERIFY(orderregel.fieldByName("MaatBerekend").isNull());
        orderregel.cancel();

        QCOMPARE(artikelen.fieldByName("Artikelnummer").asString(), QStringLiteral("B2"));
    }

    // A line that is not being edited: True, nothing written, but the articles
    // cursor stands on the line's article.
    void regelNietInBewerking()
    {
        db::Table &regel = *fac().TableFFacReg;
        QVERIFY(regel.locate("Factuur;Regelnummer", {2, 1}));
        const QStringList velden{"MaatBerekend", "Korting", "KortingBedrag", "BTWKode", "Regeltotaal"};
        const QStringList voor = waarden(regel, velden);
        QVERIFY(fac().BerekenFactuurregel(regel));
        // The line was never put into edit, and the call does not do that either.
        QCOMPARE(regel.state(), db::Dataset::State::Browse);
        QCOMPARE(waarden(regel, velden), voor);
        // Although nothing is written, the articles cursor moves to the line's article M1.
        QCOMPARE(fac().TableFArt->fieldByName("Artikelnummer").asString(), QStringLiteral("M1"));

        db::Table &orderregel = *fac().TableFOrdReg;
        QVERIFY(orderregel.locate("Order;Regelnummer", {1, 3}));
        // The articles cursor is put on A1 first, so the move to M1 below comes from this call.
        QVERIFY(fac().TableFArt->locate("Artikelnummer", "A1"));
        QVERIFY(fac().BerekenMaatOrderregel(orderregel));
        QCOMPARE(orderregel.state(), db::Dataset::State::Browse);
        // 240 is the fixture value; it is left as it was.
        QCOMPARE(veld(orderregel, "MaatBerekend"), m(240));
        QCOMPARE(fac().TableFArt->fieldByName("Artikelnummer").asString(), QStringLiteral("M1"));
        // The file still holds the stale 1000, so nothing was posted.
        QCOMPARE(inBestand("FactuurFactuurregels", "Factuur", 2, "Regeltotaal").toDouble(), 1000.0);
    }

    // Adding one amount into an empty header, then removing it again by the
    // negated call, also after another amount came and went.
    void factuurbedragOptellen_data()
    {
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<int>("kode");
        QTest::addColumn<Money>("bedrag");
        QTest::addColumn<bool>("factuurkorting");
        QTest::addColumn<Money>("subtotaal");
        QTest::addColumn<Money>("basis");   // of the amount's code
        QTest::addColumn<Money>("btw");     // of the amount's code (code 0 has none)
        QTest::addColumn<Money>("korting");
        QTest::addColumn<Money>("factuurbedrag");

        // 2 % invoice discount of 5.38 = 0.1076, taken as 0.11; the base is 5.27; 21 % of that is
        // 1.1067, taken as 1.11; 5.27 + 1.11 = 6.38.
        QTest::newRow("prijzen zonder BTW") << false << 1 << m(5.38) << true << m(5.38) << m(5.27) << m(1.11)
                                            << m(0.11) << m(6.38);
        // With prices including VAT, 12.10 at 21 % splits into a base of 10 and VAT of 2.10; the
        // invoice amount stays 12.10.
        QTest::newRow("prijzen met BTW") << true << 1 << m(12.10) << false << m(10) << m(10) << m(2.10) << m(0)
                                         << m(12.10);
        QTest::newRow("credit met BTW") << true << 1 << m(-12.10) << false << m(-10) << m(-10) << m(-2.10) << m(0)
                                        << m(-12.10);
        // Code 0 takes no VAT, so the whole 12.10 is base and invoice amount.
        QTest::newRow("kode 0 met BTW") << true << 0 << m(12.10) << false << m(12.10) << m(12.10) << m(0) << m(0)
                                        << m(12.10);
        // A zero amount leaves every total at zero.
        QTest::newRow("nul") << false << 1 << m(0) << true << m(0) << m(0) << m(0) << m(0) << m(0);
    }
    void factuurbedragOptellen()
    {
        QFETCH(bool, inclusief);
        QFETCH(int, kode);
        QFETCH(Money, bedrag);
        QFETCH(bool, factuurkorting);
        QFETCH(Money, subtotaal);
        QFETCH(Money, basis);
        QFETCH(Money, btw);
        QFETCH(Money, korting);
        QFETCH(Money, factuurbedrag);

        zetControle("ArtikelenInclusiefBTW", inclusief);
        // Invoice 3 starts with empty totals, which serve as the "leeg" snapshot.
        db::Table &kop = factuur(3);
        const QStringList leeg = waarden(kop, FactuurTotaalVelden);

        // Quantity 3, gross weight 0.333, net weight 0.25 and order discount 0.59. The last
        // argument is the BTWBerekenen flag, here true.
        fac().TelFactuurbedragOp(kop, kode, bedrag, m(3), m(0.333), m(0.25), m(0.59), factuurkorting, true);
        // The header is put into edit and left there; nothing is posted.
        QCOMPARE(kop.state(), db::Dataset::State::Edit);   // not posted
        // The file still holds the empty totals.
        QCOMPARE(inBestand("FactuurFacturen", "Factuur", 3, FactuurTotaalVelden), leeg);
        QCOMPARE(veld(kop, "ValutaSubtotaal"), subtotaal);
        QCOMPARE(kop.fieldByName(QStringLiteral("ValutaBTWBasis%1").arg(kode)).asMoney(), basis);
        if (kode > 0)
            QCOMPARE(kop.fieldByName(QStringLiteral("ValutaBTWBedrag%1").arg(kode)).asMoney(), btw);
        QCOMPARE(veld(kop, "FactuurkortingBedrag"), korting);
        QCOMPARE(veld(kop, "ValutaFactuurbedrag"), factuurbedrag);
        // Expected 1 and 0.75, which are 3 × 0.333 = 0.999 and 3 × 0.25 as they are stored.
        QCOMPARE(veld(kop, "GewichtBruto"), m(1));
        QCOMPARE(veld(kop, "GewichtNetto"), m(0.75));
        QCOMPARE(veld(kop, "ValutaOrderkortingTotaal"), m(0.59));

        const QStringList na = waarden(kop, FactuurTotaalVelden);
        // A code 2 amount with its exact negation must bring every total back to the snapshot.
        fac().TelFactuurbedragOp(kop, 2, m(60), m(2), m(1.5), m(1.2), m(0.25), true, true);
        fac().TelFactuurbedragOp(kop, 2, m(-60), m(-2), m(1.5), m(1.2), m(-0.25), true, true);
        QCOMPARE(waarden(kop, FactuurTotaalVelden), na);
        // Negating amount, quantity and order discount removes the first call. Weights are given
        // positive, and the negative quantity takes them out again.
        fac().TelFactuurbedragOp(kop, kode, -bedrag, m(-3), m(0.333), m(0.25), m(-0.59), factuurkorting, true);
        for (const QString &v : FactuurTotaalVelden)
            QCOMPARE(kop.fieldByName(v).asMoney(), Money());

        kop.post();
        for (const QString &v : FactuurTotaalVelden)
            vergelijkOpgeslagen("FactuurFacturen", "Factuur", 3, v, Money());
    }

    // Rebuilding invoice 1 from its lines (not those of invoice 2), posted;
    // BTWBerekenen from the flag or from the debtor record passed, never from
    // where TableADeb stands.
    void herberekenFactuur_data()
    {
        QTest::addColumn<int>("bron");          // 0: flag, 1: debtor record passed
        QTest::addColumn<bool>("btwBerekenen"); // the flag, or the debtor passed has it
        QTest::addColumn<Money>("basis0");
        QTest::addColumn<Money>("basis1");
        QTest::addColumn<Money>("basis2");
        QTest::addColumn<Money>("btw1");
        QTest::addColumn<Money>("btw2");
        QTest::addColumn<Money>("factuurbedrag");

        // Freight 10.00 (code 1, counts), order costs 0 (code 2), lines 5.38
        // (code 1, counts) and 60.00 (code 2): discount 2 % of 15.38 = 0.31.
        QTest::newRow("vlag aan") << 0 << true << m(0) << m(15.07) << m(60) << m(3.16) << m(5.40) << m(83.63);
        // Without VAT everything falls under code 0: 75.38 − 0.31 = 75.07.
        QTest::newRow("vlag uit") << 0 << false << m(75.07) << m(0) << m(0) << m(0) << m(0) << m(75.07);
        QTest::newRow("debiteur met BTW") << 1 << true << m(0) << m(15.07) << m(60) << m(3.16) << m(5.40) << m(83.63);
        QTest::newRow("debiteur zonder BTW") << 1 << false << m(75.07) << m(0) << m(0) << m(0) << m(0) << m(75.07);
    }
    void herberekenFactuur()
    {
        QFETCH(int, bron);
        QFETCH(bool, btwBerekenen);
        QFETCH(Money, basis0);
        QFETCH(Money, basis1);
        QFETCH(Money, basis2);
        QFETCH(Money, btw1);
        QFETCH(Money, btw2);
        QFETCH(Money, factuurbedrag);

        // TableADeb stands on the other debtor all along.
        QVERIFY(m_mod->jet.TableADeb->locate("Nummer", btwBerekenen ? 2 : 1));
        // A separate debtor table on the same file, placed on the debtor whose setting is
        // expected.
        db::Table debiteur(&database(), "Debiteuren", "Nummer");
        debiteur.open();
        QVERIFY(debiteur.locate("Nummer", btwBerekenen ? 1 : 2));

        db::Table &kop = factuur(1);
        auto regels = selectie("FactuurFactuurregels", "Factuur", 1);
        if (bron == 0)
            fac().HerberekenFactuurtotalen(kop, *regels, btwBerekenen);
        else
            fac().HerberekenFactuurtotalen(kop, *regels, debiteur);

        // The rebuild posts the header, reads the lines to the end and enables controls again on
        // both datasets.
        QCOMPARE(kop.state(), db::Dataset::State::Browse);   // posted
        QVERIFY(regels->eof());
        QVERIFY(!kop.controlsDisabled());
        QVERIFY(!regels->controlsDisabled());
        // The rebuild leaves TableADeb on the debtor it was placed on.
        QCOMPARE(m_mod->jet.TableADeb->fieldByName("Nummer").asInteger(), btwBerekenen ? 2 : 1);

        // The subtotal 75.38 is the lines plus freight 10. GewichtBruto is 3 × 0.333 stored as 1,
        // plus 2 × 1.5, giving 4; GewichtNetto is 3 × 0.25 + 2 × 1.2 = 3.15. The stale fixture
        // values are all replaced.
        const QList<std::pair<const char *, Money>> verwacht{
            {"ValutaSubtotaal", m(75.38)},     {"ValutaBTWBasis0", basis0},     {"ValutaBTWBasis1", basis1},
            {"ValutaBTWBasis2", basis2},       {"ValutaBTWBasis3", m(0)},       {"ValutaBTWBasis4", m(0)},
            {"ValutaBTWBasis5", m(0)},         {"ValutaBTWBedrag1", btw1},      {"ValutaBTWBedrag2", btw2},
            {"ValutaBTWBedrag3", m(0)},        {"ValutaBTWBedrag4", m(0)},      {"ValutaBTWBedrag5", m(0)},
            {"ValutaFactuurbedrag", factuurbedrag}, {"FactuurkortingBasis", m(15.38)},
            {"FactuurkortingBedrag", m(0.31)}, {"GewichtBruto", m(4)},          {"GewichtNetto", m(3.15)},
            {"ValutaOrderkortingTotaal", m(0.59)}};
        for (const auto &[naam, waarde] : verwacht)
            vergelijkOpgeslagen("FactuurFacturen", "Factuur", 1, naam, waarde);
    }

    // Adding with the debtor record passed: its BTWBerekenen counts, not that
    // of the debtor TableADeb stands on.
    void optellenMetDebiteurrecord_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::addColumn<Money>("basis0");
        QTest::addColumn<Money>("btw1");
        QTest::newRow("met BTW") << 1 << m(0) << m(1.11);
        QTest::newRow("zonder BTW") << 2 << m(5.27) << m(0);
    }
    void optellenMetDebiteurrecord()
    {
        QFETCH(int, debiteur);
        QFETCH(Money, basis0);
        QFETCH(Money, btw1);
        // 3 − debiteur puts TableADeb on the other debtor, 2 for 1 and 1 for 2.
        QVERIFY(m_mod->jet.TableADeb->locate("Nummer", 3 - debiteur));
        auto record = selectie("Debiteuren", "Nummer", debiteur, "Nummer");
        db::Table &kop = factuur(3);
        // With the 2 % discount of invoice 3, 5.38 becomes a base of 5.27; debtor 1 puts it under
        // code 1 with 1.11 VAT, and debtor 2 puts it under code 0.
        fac().TelFactuurbedragOp(kop, 1, m(5.38), m(0), m(0), m(0), m(0), true, *record);
        QCOMPARE(veld(kop, "ValutaBTWBasis0"), basis0);
        QCOMPARE(veld(kop, "ValutaBTWBedrag1"), btw1);
        QCOMPARE(veld(kop, "ValutaFactuurbedrag"), m(5.27) + btw1);
    }

    // Entry as the entry tab does it: each new line computed in an insert,
    // posted and added; the running totals equal a rebuild afterwards.
    void lopendeTotalenGelijkAanHerberekening_data()
    {
        // Supplies the "inclusief" column with one row per price setting, without and with VAT.
        testhulp::prijzenZonderEnMetBtw("inclusief");
    }
    void lopendeTotalenGelijkAanHerberekening()
    {
        QFETCH(bool, inclusief);
        zetControle("ArtikelenInclusiefBTW", inclusief);
        db::Table &kop = factuur(3);
        kop.edit();
        // Freight and order costs are posted first, so the running totals start from a header that
        // already carries them.
        kop.fieldByName("ValutaVrachtkosten").setAsMoney(m(7.5));
        kop.fieldByName("ValutaOrderkosten").setAsMoney(m(2.25));
        kop.post();
        auto regels = selectie("FactuurFactuurregels", "Factuur", 3);
        // With no lines yet, this rebuild leaves the header with only the freight and order cost
        // amounts as the starting point.
        fac().HerberekenFactuurtotalen(kop, *regels, true);

        struct Invoer {
            const char *artikel;
            double maat1, maat2, aantal, prijs, korting;
            bool factuurkorting;
        };
        // The lines include sized M1 articles, a negative quantity, a negative discount, a line
        // that does not count for the invoice discount and a fractional quantity.
        const Invoer invoer[] = {{"A1", 0, 0, 3, 1.99, 10, true},     {"M1", 50, 70, 2, 12.5, 0, true},
                                 {"B2", 0, 0, 7, 0.33, 5, false},     {"M1", 314, 40, -1, 10, 0, true},
                                 {"B2", 0, 0, 1, 1234.56, -3, true},  {"A1", 0, 0, 0.02, 1, 0, true}};
        db::Table &regel = *fac().TableFFacReg;
        int nummer = 0;
        for (const Invoer &i : invoer) {
            regel.insert();
            regel.fieldByName("Factuur").setAsInteger(3);
            regel.fieldByName("Regelnummer").setAsInteger(++nummer);
            regel.fieldByName("Artikelnummer").setAsString(i.artikel);
            regel.fieldByName("Maat1").setAsMoney(m(i.maat1));
            regel.fieldByName("Maat2").setAsMoney(m(i.maat2));
            regel.fieldByName("Aantal").setAsMoney(m(i.aantal));
            regel.fieldByName("Stukprijs").setAsMoney(m(i.prijs));
            regel.fieldByName("Korting").setAsMoney(m(i.korting));
            // Every line gets gross weight 0.125, so the weight totals must also match the
            // rebuild.
            regel.fieldByName("GewichtBruto").setAsMoney(m(0.125));
            regel.fieldByName("Factuurkorting").setAsBoolean(i.factuurkorting);
            // The line is computed while still in Insert, then posted, and its computed values are
            // added to the header.
            QVERIFY(fac().BerekenFactuurregel(regel));
            regel.post();
            // The header total is fed from the line's stored fields after the post, as the entry
            // tab does.
            fac().TelFactuurbedragOp(kop, int(regel.fieldByName("BTWKode").asInteger()), veld(regel, "Regeltotaal"),
                                     veld(regel, "Aantal"), veld(regel, "GewichtBruto"), veld(regel, "GewichtNetto"),
                                     veld(regel, "KortingBedrag"), regel.fieldByName("Factuurkorting").asBoolean(),
                                     true);
        }
        kop.post();
        const QStringList lopend = inBestand("FactuurFacturen", "Factuur", 3, FactuurTotaalVelden);
        // The amount must be non-zero, so a match with the rebuild cannot come from two empty
        // headers.
        QVERIFY(veld(kop, "ValutaFactuurbedrag") != Money());

        // Reopening makes the query read the lines posted since it was first opened.
        regels->heropen();
        fac().HerberekenFactuurtotalen(kop, *regels, true);
        // The rebuild must store exactly the totals the running additions left.
        QCOMPARE(inBestand("FactuurFacturen", "Factuur", 3, FactuurTotaalVelden), lopend);
    }

    // A VAT code outside 0..5 is refused before anything is written: the
    // header keeps its values and its state.
    void ongeldigeBTWKode_data()
    {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<bool>("alInBewerking");
        QTest::addColumn<QString>("kode");
        // The code may come straight from the argument, from the control file's invoice discount
        // code, or from a line during a rebuild.
        QTest::newRow("argument 7") << "argument" << false << "7";
        QTest::newRow("argument -1, kop in bewerking") << "argument-1" << true << "-1";
        QTest::newRow("factuurkortingkode 9") << "controle" << false << "9";
        QTest::newRow("regel met kode 6") << "regel" << false << "6";
        QTest::newRow("regel met kode 6, kop in bewerking") << "regel" << true << "6";
    }
    void ongeldigeBTWKode()
    {
        QFETCH(QString, geval);
        QFETCH(bool, alInBewerking);
        QFETCH(QString, kode);

        if (geval == "controle") {
            // The control file's invoice discount code is set to 9 behind the cursor's back;
            // refresh makes TableFCtr read it.
            database().execute(R"(UPDATE "FactuurControlebestand" SET "FactuurkortingBTWKode" = 9)");
            fac().TableFCtr->refresh();
        }
        if (geval == "regel")
            database().execute(R"(UPDATE "FactuurFactuurregels" SET "BTWKode" = 6 WHERE "Regelnummer" = 2)");

        db::Table &kop = factuur(1);
        if (alInBewerking) {
            kop.edit();
            // A pending change in the buffer that the refused call must leave in place.
            kop.fieldByName("ValutaSubtotaal").setAsMoney(m(1.23));
        }
        const db::Dataset::State toestand = kop.state();
        const QStringList voor = waarden(kop, FactuurTotaalVelden);
        // Buffer and file are both captured, so the check covers posted and unposted values.
        const QStringList bestand = inBestand("FactuurFacturen", "Factuur", 1, FactuurTotaalVelden);
        auto regels = selectie("FactuurFactuurregels", "Factuur", 1);

        QString melding;
        try {
            if (geval == "regel")
                fac().HerberekenFactuurtotalen(kop, *regels, true);
            else
                fac().TelFactuurbedragOp(kop, geval == "argument" ? 7 : geval == "argument-1" ? -1 : 1, m(10), m(1),
                                         m(0), m(0), m(0), true, true);
        } catch (const db::DatabaseError &e) {
            melding = e.message();
        }
        // The refusal must be a DatabaseError whose message names the bad code.
        QVERIFY2(melding.contains("Ongeldige BTW-kode " + kode), qPrintable(melding));
        QCOMPARE(kop.state(), toestand);
        QCOMPARE(waarden(kop, FactuurTotaalVelden), voor);
        // Controls must be enabled again after the refusal.
        QVERIFY(!kop.controlsDisabled());
        QCOMPARE(inBestand("FactuurFacturen", "Factuur", 1, FactuurTotaalVelden), bestand);

        // With BTWBerekenen off every amount falls under code 0: nothing to refuse.
        if (geval != "regel") {
            // With the flag false, code 7 is accepted; the header then goes into Edit.
            fac().TelFactuurbedragOp(kop, 7, m(10), m(1), m(0), m(0), m(0), true, false);
            QCOMPARE(kop.state(), db::Dataset::State::Edit);
        }
    }

    // A debtor dataset without a current record cannot tell whether VAT is
    // due, closed control records cannot give the settings, a header without
    // the total fields cannot take them: refused, the header as it was.
    void zonderGegevensGeenBerekening()
    {
        // A query holding only Factuur and ValutaSubtotaal lacks the other total fields.
        db::Query smal(&database(), {R"(SELECT "Factuur", "ValutaSubtotaal" FROM "FactuurFacturen")"});
        // setUpdateTable makes the narrow query editable, so the refusal comes from the missing
        // fields and not from the query being read-only.
        smal.setUpdateTable("FactuurFacturen", {"Factuur"});
        smal.open();
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 fac().TelFactuurbedragOp(smal, 1, m(10), m(1), m(0), m(0), m(0), true, true));
        // The refused call leaves the narrow query in Browse.
        QCOMPARE(smal.state(), db::Dataset::State::Browse);

        db::Table &kop = factuur(3);
        auto regels = selectie("FactuurFactuurregels", "Factuur", 3);
        // This debtor table is never opened, so it has no current record.
        db::Table debiteur(&database(), "Debiteuren", "Nummer");
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, fac().HerberekenFactuurtotalen(kop, *regels, debiteur));
        // Debtor 99 does not exist, so this query is open but empty.
        auto geen = selectie("Debiteuren", "Nummer", 99, "Nummer");
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 fac().TelFactuurbedragOp(kop, 1, m(10), m(1), m(0), m(0), m(0), true, *geen));

        // With the Jet control table closed, adding to the header is refused.
        m_mod->jet.TableACtr->close();
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 fac().TelFactuurbedragOp(kop, 1, m(10), m(1), m(0), m(0), m(0), true, true));
        // With the invoice control table closed, computing a line is refused.
        fac().TableFCtr->close();
        db::Table &regel = *fac().TableFFacReg;
        QVERIFY(regel.locate("Factuur;Regelnummer", {1, 1}));
        regel.edit();
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, fac().BerekenFactuurregel(regel));
        // The refused computation leaves MaatBerekend unmodified in the buffer.
        QCOMPARE(regel.fieldByName("MaatBerekend").isModified(), false);
        regel.cancel();

        // After every refusal, invoice 3 is still in Browse and its file subtotal still NULL.
        QCOMPARE(kop.state(), db::Dataset::State::Browse);
        QVERIFY(inBestand("FactuurFacturen", "Factuur", 3, "ValutaSubtotaal").isNull());
    }

    // MaatBerekend of an order line in edit state; not posted.
    void maatOrderregel_data()
    {
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<bool>("controleMaat");
        QTest::addColumn<Money>("maat1");
        QTest::addColumn<Money>("maat2");
        QTest::addColumn<Money>("maatBerekend");
        // 2 × (50 + 70) = 240.
        QTest::newRow("omtrek") << "M1" << true << m(50) << m(70) << m(240);
        // 9.99 × 3.33 = 33.2667, expected as 33.26.
        QTest::newRow("9.99 vermenigvuldigd") << "M1" << true << m(9.99) << m(3.33) << m(33.26);
        // An article without size calculation gives MaatBerekend 1.
        QTest::newRow("artikel zonder maten") << "A1" << true << m(50) << m(70) << m(1);
        // With size calculation off in the control file, M1 also gives 1.
        QTest::newRow("controlebestand zonder maten") << "M1" << false << m(50) << m(70) << m(1);
    }
    void maatOrderregel()
    {
        QFETCH(QString, artikel);
        QFETCH(bool, controleMaat);
        QFETCH(Money, maat1);
        QFETCH(Money, maat2);
        QFETCH(Money, maatBerekend);

        zetControle("Maatberekening", controleMaat);
        db::Table &regel = *fac().TableFOrdReg;
        QVERIFY(regel.locate("Order;Regelnummer", {1, 3}));
        regel.edit();
        regel.fieldByName("Artikelnummer").setAsString(artikel);
        regel.fieldByName("Maat1").setAsMoney(maat1);
        regel.fieldByName("Maat2").setAsMoney(maat2);
        QVERIFY(fac().BerekenMaatOrderregel(regel));
        // The line stays in Edit: the result is in the buffer only.
        QCOMPARE(regel.state(), db::Dataset::State::Edit);
        QCOMPARE(veld(regel, "MaatBerekend"), maatBerekend);
        // The file keeps 240 in every row.
        QCOMPARE(inBestand("FactuurOrderregels", "Regelnummer", 3, "MaatBerekend").toDouble(), 240.0);
    }

    // One order line added to the header (not posted) and taken out again.
    void orderregelOptellen_data()
    {
        QTest::addColumn<Money>("korting");
        QTest::addColumn<Money>("maatBerekend");
        QTest::addColumn<Money>("erbij");
        QTest::addColumn<Money>("kortingErbij");
        QTest::addColumn<Money>("gewichtErbij");
        // The first two arguments 2 and 1 give 3 × 4.99 = 14.97; 5 % of that is 0.7485, taken as
        // 0.74, and 14.97 − 0.74 = 14.23; 3 × 0.333 = 0.999 gives 0.99.
        QTest::newRow("korting 5") << m(5) << m(1) << m(14.23) << m(0.74) << m(0.99);
        // A 95 % discount gives none, so the full 14.97 counts.
        QTest::newRow("korting 95 telt niet") << m(95) << m(1) << m(14.97) << m(0) << m(0.99);
        // MaatBerekend 1.99 is still factor 1.
        QTest::newRow("maat 1.99 is factor 1") << m(0) << m(1.99) << m(14.97) << m(0) << m(0.99);
        // At 2.00 the factor becomes 0.02: 14.97 × 0.02 = 0.2994, less 0.01 discount gives 0.28,
        // and the weight becomes 0.02.
        QTest::newRow("maat 2.00 is factor 0.02") << m(5) << m(2) << m(0.28) << m(0.01) << m(0.02);
    }
    void orderregelOptellen()
    {
        QFETCH(Money, korting);
        QFETCH(Money, maatBerekend);
        QFETCH(Money, erbij);
        QFETCH(Money, kortingErbij);
        QFETCH(Money, gewichtErbij);

        db::Table &kop = order(1);
        const QStringList voor = waarden(kop, OrderTotaalVelden);
        fac().TelOrderregelOp(kop, m(2), m(1), m(4.99), korting, maatBerekend, m(0.333), m(0));
        // The header is put into edit and not posted.
        QCOMPARE(kop.state(), db::Dataset::State::Edit);
        QCOMPARE(veld(kop, "Ordertotaal"), m(100) + erbij);
        QCOMPARE(veld(kop, "OrderkortingTotaal"), m(1) + kortingErbij);
        QCOMPARE(veld(kop, "GewichtBruto"), m(0.5) + gewichtErbij);
        // The file still holds the fixture totals.
        QCOMPARE(inBestand("FactuurOrders", "Order", 1, OrderTotaalVelden), voor);

        // Negated quantities take out exactly what the first call added.
        fac().TelOrderregelOp(kop, m(-2), m(-1), m(4.99), korting, maatBerekend, m(0.333), m(0));
        QCOMPARE(waarden(kop, OrderTotaalVelden), voor);
        kop.post();
        // Posting the restored buffer stores the fixture totals again.
        QCOMPARE(inBestand("FactuurOrders", "Order", 1, OrderTotaalVelden), voor);
    }

    // An empty Ordertotaal stays empty; the other totals read it as 0.
    void legeOrdertotaalBlijftLeeg()
    {
        db::Table &kop = order(2);
        // With Ordertotaal NULL, the other totals still grow: a discount of 0.74 and a gross
        // weight of 0.99. The net weight is 3 × 0.1 = 0.3.
        fac().TelOrderregelOp(kop, m(2), m(1), m(4.99), m(5), m(1), m(0.333), m(0.1));
        // The NULL Ordertotaal is not set to a value by the addition.
        QVERIFY(kop.fieldByName("Ordertotaal").isNull());
        QCOMPARE(veld(kop, "OrderkortingTotaal"), m(0.74));
        QCOMPARE(veld(kop, "GewichtBruto"), m(0.99));
        QCOMPARE(veld(kop, "GewichtNetto"), m(0.3));
    }

    // Rebuilding order 1 from all its lines, whatever their status; posted.
    void herberekenOrder()
    {
        db::Table &kop = order(1);
        auto regels = selectie("FactuurOrderregels", "Order", 1);
        // All lines of order 1 are read, including the one with KodeVerwerking 10.
        fac().HerberekenOrdertotalen(kop, *regels);
        QCOMPARE(kop.state(), db::Dataset::State::Browse);
        QVERIFY(regels->eof());
        QVERIFY(!kop.controlsDisabled());
        // 14.23 + 10.00 (Korting 95 gives none, MaatBerekend 1.99 factor 1) + 2 × 3.00 × 2.40.
        vergelijkOpgeslagen("FactuurOrders", "Order", 1, "Ordertotaal", m(38.63));
        vergelijkOpgeslagen("FactuurOrders", "Order", 1, "OrderkortingTotaal", m(0.74));
        vergelijkOpgeslagen("FactuurOrders", "Order", 1, "GewichtBruto", m(3.39));
        vergelijkOpgeslagen("FactuurOrders", "Order", 1, "GewichtNetto", m(0));

        // An empty Ordertotaal is set by the rebuild.
        db::Table &leeg = order(2);
        auto regels2 = selectie("FactuurOrderregels", "Order", 2);
        fac().HerberekenOrdertotalen(leeg, *regels2);
        // Order 2's single line gives 7 × 100 = 700 where Ordertotaal was NULL.
        vergelijkOpgeslagen("FactuurOrders", "Order", 2, "Ordertotaal", m(700));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestStandFacBerekening)
#include "test_standfacberekening.moc"
