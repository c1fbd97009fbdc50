// The calculated fields of the invoice report as tables of cases: amount
// parts, euro amount, payment reference, the G-account split, titles, VAT
// percentages, the figures under the lines (made from totals of the invoice
// calculation, and from amounts below a cent as older administrations may
// hold them), line fields, the debtor's name and address blocks and the
// delivery address of an order.

#include <optional>

#include <QtTest>

#include "data/FactuurBerekening.h"
#include "documents/FactuurRapportVelden.h"
#include "platform/core/Format.h"

using namespace orv;
using namespace orv::factuurvelden;

namespace {

// Turns a decimal-comma text such as "12,50" into Money, the form every case table uses for
// amounts.
Money m(const QString &tekst)
{
    // A text parseMoney refuses yields -999999 units instead of an empty amount, so a mistyped
    // case cannot pass as zero.
    return fmt::parseMoney(tekst).value_or(Money::fromUnits(-999999));
}

// Formats an amount with two decimals and a decimal comma. Every amount in the tables is compared
// through this text, so 800 is expected as "800,00" and sub-cent differences only count where they
// move the second decimal.
QString t(Money bedrag)
{
    return fmt::formatFloat(QStringLiteral("0.00"), bedrag.toDouble());
}

Factuurinstellingen instellingen()
{
    // Fixed settings shared by the G-account and title cases: the account numbers, the IBAN
    // printed behind "G-rekening ", the text chosen by invoice code 0 or 1, and the three debit
    // and credit descriptions.
    Factuurinstellingen s;
    s.nRekening = 123456789;
    s.gRekening = 987654321;
    s.giban = QStringLiteral("NL02ABNA0123456789");
    s.factuurkodeTekst0 = QStringLiteral("Betalen binnen 30 dagen");
    s.factuurkodeTekst1 = QStringLiteral("Deel naar de G-rekening");
    s.debetOmschr = {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")};
    s.creditOmschr = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")};
    return s;
}

// Builds an Adres from UTF-8 literals, so that "België" keeps its accented letter.
Adres a(const char *adres, const char *postcode, const char *plaats, const char *land)
{
    return {QString::fromUtf8(adres), QString::fromUtf8(postcode), QString::fromUtf8(plaats), QString::fromUtf8(land)};
}

QString blok(const Adres &adres)
{
    // Joins address, postcode, place and country with '|', so an empty field still leaves its
    // slot: a fully empty address reads "|||" and a missing country ends in '|'.
    return QStringList{adres.adres, adres.postcode, adres.plaats, adres.land}.join(u'|');
}

// The figures under the lines as texts: the rows "Netto=56,77", the VAT
// rows "58,13|21,00|12,21" and "=89,42" for the total.
QStringList voetTekst(const Factuurvoet &v)
{
    QStringList uit;
    for (const Factuurvoet::Regel &r : v.regels)
        uit << r.tekst + u'=' + t(r.bedrag);
    for (const Factuurvoet::BTWRegel &r : v.btw)
        uit << t(r.basis) + u'|' + t(r.percentage) + u'|' + t(r.bedrag);
    // The total row always comes last, marked only by its leading '='.
    uit << u'=' + t(v.totaal);
    return uit;
}

// The printed figures add up to the printed total.
Money voetSom(const Factuurvoet &v)
{
    // Starts from the default Money, the same zero that berekend tests with isZero.
    Money som;
    for (const Factuurvoet::Regel &r : v.regels)
        som += r.bedrag;
    for (const Factuurvoet::BTWRegel &r : v.btw)
        som += r.bedrag;
    return som;
}

// An invoice's stored totals as the invoice calculation makes them: lines
// of `regels` (VAT code, amount, counts for the invoice discount), freight
// at code 1 and order costs at code 2 (neither counting for the discount),
// the discount at code 1; 21 % and 9 %, prices with or without VAT; the VAT
// of code 1 typed as `getypt1` when given. Read for the footer with code 1
// at `vandaag1` % (0: unchanged), by the record made with the totals or,
// without it (`metRecord` false), by today's settings.
Factuurtotaal berekend(Money kortingPercentage, Money vracht, Money order,
                       std::initializer_list<std::tuple<int, const char *, bool>> regels, bool inclusief = false,
                       Money vandaag1 = {}, bool metRecord = true, std::optional<Money> getypt1 = {})
{
    // Only the settings the footer depends on are filled; codes and rates stay the same in every
    // case built here.
    FactuurInstellingen i;
    i.artikelenInclusiefBTW = inclusief;
    i.factuurkortingBTWKode = 1;
    i.vrachtkostenBTWKode = 1;
    i.orderkostenBTWKode = 2;
    i.percentageBTW[1] = Money::fromUnits(21);
    i.percentageBTW[2] = Money::fromUnits(9);
    std::vector<Factuurbedrag> bedragen;
    // Each tuple becomes one stored invoice amount. The amount text goes through m, so a bad
    // literal shows up as -999999 rather than zero.
    for (const auto &[kode, bedrag, korting] : regels) {
        Factuurbedrag b;
        b.btwKode = kode;
        b.bedrag = m(QString::fromLatin1(bedrag));
        b.factuurkorting = korting;
        bedragen.push_back(b);
    }
    Factuurtotalen totalen;
    const Factuurkop kop{kortingPercentage, vracht, order};
    // An invoice the calculation refuses stops the whole run, because a refused invoice would
    // leave no totals to compare.
    if (!HerberekenFactuurtotalen(totalen, i, kop, true, bedragen).isGelukt())
        qFatal("invoice totals refused");
    // Overwrites the computed VAT of code 1 and moves the invoice amount by the same difference.
    // For example, computed 23,10 and typed 22,00 take 1,10 off, so the total becomes 110,00 +
    // 22,00 = 132,00.
    if (getypt1) {
        totalen.valutaFactuurbedrag += *getypt1 - totalen.valutaBTWBedrag[1];
        totalen.valutaBTWBedrag[1] = *getypt1;
    }
    // The record is taken before the percentage changes below. It therefore keeps the 21 % the
    // totals were made with, which is what separates the "changed since" case from the "no record"
    // case.
    const FactuurBTWBerekening record = BTWBerekeningVolgens(i, true);
    if (!vandaag1.isZero())
        i.percentageBTW[1] = vandaag1;
    // With no record the footer is read with today's settings. In the "no record" case the freight
    // 12,10 at 19 % gives 10,17, and the net becomes 133,10 − 23,10 − 10,17 = 99,83.
    return factuurtotaal(totalen, kop,
                         BTWBerekeningVanFactuur(metRecord ? std::optional(record) : std::nullopt, i,
                                                 totalen.valutaBTWBedrag));
}

} // namespace

// Registers the footer totals as a metatype, so addColumn and QFETCH can carry them as a column
// value.
Q_DECLARE_METATYPE(orv::factuurvelden::Factuurtotaal)

class TestFactuurRapportVelden : public QObject {
    Q_OBJECT

private slots:
    // Cases for splitting an amount into whole and decimal texts, and for its euro amount through
    // bedragEuro. The negative rows mirror the positive ones with the minus sign kept.
    void bedragen_data()
    {
        QTest::addColumn<QString>("bedrag");
        QTest::addColumn<QString>("heel");
        QTest::addColumn<QString>("decimalen");
        QTest::addColumn<QString>("euro");
        QTest::newRow("1234,56") << "1234,56" << "1234" << "56" << "560,21";
        QTest::newRow("-0,50 keeps its sign") << "-0,50" << "-0" << "50" << "-0,22";
        QTest::newRow("-12,34") << "-12,34" << "-12" << "34" << "-5,59";
        // Zero still gets two decimal digits, "00", and its euro amount prints as 0,00.
        QTest::newRow("0") << "0" << "0" << "00" << "0,00";
        // The expected euro amounts 1,00 and 10,00 are exact for 2,2037 and 22,04; the row names
        // call the first a nudge.
        QTest::newRow("2,2037 nudged to one euro") << "2,2037" << "2" << "20" << "1,00";
        QTest::newRow("22,04") << "22,04" << "22" << "04" << "10,00";
        QTest::newRow("-22,04 alike") << "-22,04" << "-22" << "04" << "-10,00";
        QTest::newRow("ten digits") << "1234567890,05" << "1234567890" << "05" << "560222483,92";
    }
    // The whole part keeps the sign even when it is zero ("-0" for -0,50). The decimals are always
    // two digits and unsigned.
    void bedragen()
    {
        QFETCH(QString, bedrag);
        const Money b = m(bedrag);
        const BedragDelen d = bedragDelen(b);
        QTEST(d.heel, "heel");
        QTEST(d.decimalen, "decimalen");
        QTEST(t(bedragEuro(b)), "euro");
    }

    // The payment reference is 'D', the debtor number padded to six digits, 'F', and the invoice
    // number padded to six digits.
    void betalingskenmerk_data()
    {
        QTest::addColumn<qint64>("debiteur");
        QTest::addColumn<qint64>("factuur");
        QTest::addColumn<QString>("kenmerk");
        QTest::newRow("123/4567") << qint64(123) << qint64(4567) << "D000123F004567";
        QTest::newRow("zero") << qint64(0) << qint64(0) << "D000000F000000";
        // A number wider than six digits is written in full, so an eight-digit invoice makes the
        // reference two characters longer.
        QTest::newRow("invoice of eight digits, not cut") << qint64(999999) << qint64(26000123) << "D999999F26000123";
    }
    void betalingskenmerk()
    {
        QFETCH(qint64, debiteur);
        QFETCH(qint64, factuur);
        QTEST(factuurDF(debiteur, factuur), "kenmerk");
    }

    // Cases for splitting an invoice amount between the normal account and the G account by
    // invoice code, G base and G percentage.
    void gRekening_data()
    {
        QTest::addColumn<QString>("bedrag");
        QTest::addColumn<int>("factuurkode");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QStringList>("verwacht");   // rekening1, rekening2, bedrag1, bedrag2, tekst, verlegd, G-regel
        const QString n = QStringLiteral("123456789");
        const QString g = QStringLiteral("987654321");
        // Code 0 sends the whole amount to the normal account, sets account 2 to 0, uses text 0,
        // and leaves the reverse-charge and G-line texts empty.
        QTest::newRow("normal invoice") << "1000" << 0 << "800" << "25"
                                        << QStringList{n, "0", "1000,00", "0,00", "Betalen binnen 30 dagen", "", ""};
        // Code 1 puts 25 % of the base 800 = 200,00 on the G account. The rest, 1000 − 200 =
        // 800,00, stays on account 1.
        QTest::newRow("G account 25 % of 800")
            << "1000" << 1 << "800" << "25"
            << QStringList{n, g, "800,00", "200,00", "Deel naar de G-rekening", "verlegd", "G-rekening NL02ABNA0123456789"};
        // A G percentage of zero gives no second account and no G line. The invoice still takes
        // code 1's text and "verlegd".
        QTest::newRow("G percentage 0: no G account")
            << "1000" << 1 << "800" << "0" << QStringList{n, "0", "1000,00", "0,00", "Deel naar de G-rekening", "verlegd", ""};
        // 25 % of 0,10 is 0,025, which rounds away from zero to 0,03. Account 1 then gets 100 −
        // 0,03 = 99,97.
        QTest::newRow("half a cent away from zero")
            << "100" << 1 << "0,10" << "25" << QStringList{n, g, "99,97", "0,03", "Deel naar de G-rekening", "verlegd",
                                                            "G-rekening NL02ABNA0123456789"};
        // The credit mirrors the previous case: -0,025 rounds to -0,03, leaving -99,97.
        QTest::newRow("credit: negative half a cent away from zero")
            << "-100" << 1 << "-0,10" << "25" << QStringList{n, g, "-99,97", "-0,03", "Deel naar de G-rekening", "verlegd",
                                                              "G-rekening NL02ABNA0123456789"};
    }
    // Account numbers are compared as integer text, so "no second account" reads "0".
    void gRekening()
    {
        QFETCH(QString, bedrag);
        QFETCH(int, factuurkode);
        QFETCH(QString, basis);
        QFETCH(QString, percentage);
        QFETCH(QStringList, verwacht);
        const Rekeningen r = rekeningen(m(bedrag), factuurkode, m(basis), m(percentage), instellingen());
        QCOMPARE((QStringList{QString::number(qint64(r.rekeningnummer1)), QString::number(qint64(r.rekeningnummer2)),
                              t(r.bedrag1), t(r.bedrag2), r.factuurkodeTekst, r.btwVerlegd, r.tekstGRekening}),
                 verwacht);
    }

    // Cases for the title and the three descriptions. The sign of the amount picks between the
    // debit and the credit set.
    void titels_data()
    {
        QTest::addColumn<QString>("bedrag");
        QTest::addColumn<QString>("debet");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("verwacht");
        // An empty debit title falls back to "Factuur".
        QTest::newRow("debit, default title") << "10" << "" << "" << QStringList{"Factuur", "D1", "D2", "D3"};
        // Zero takes the debit side, so the own debit title "Nota" is used and the credit title is
        // ignored.
        QTest::newRow("zero counts as debit") << "0" << "Nota" << "Tegoed" << QStringList{"Nota", "D1", "D2", "D3"};
        // Even -0,01 is a credit. With an empty credit title it reads "Creditfactuur", whatever
        // the debit title says.
        QTest::newRow("credit, default title") << "-0,01" << "Nota" << "" << QStringList{"Creditfactuur", "C1", "C2", "C3"};
        QTest::newRow("credit, own title") << "-5" << "" << "Creditnota" << QStringList{"Creditnota", "C1", "C2", "C3"};
    }
    void titels()
    {
        QFETCH(QString, bedrag);
        QFETCH(QString, debet);
        QFETCH(QString, credit);
        Factuurinstellingen s = instellingen();
        s.tekstDebet = debet;
        s.tekstCredit = credit;
        const Titel uit = titel(m(bedrag), s);
        QTEST((QStringList{uit.titel, uit.omschrijving[0], uit.omschrijving[1], uit.omschrijving[2]}), "verwacht");
    }

    // Single checks of the line helpers, covering only the inputs shown.
    void btwEnRegels()
    {
        // A VAT line without a base has no percentage, also when one is set.
        QCOMPARE(btwPercentage(Money(), m(QStringLiteral("21"))), std::nullopt);
        // A negative base still gives its percentage; only a zero base gives none.
        QCOMPARE(btwPercentage(m(QStringLiteral("-10")), m(QStringLiteral("9"))), std::optional(m(QStringLiteral("9"))));
        // A text line prints neither code nor quantity.
        QCOMPARE(regelArtikelnummer(QStringLiteral("Tekst")), QString());
        QCOMPARE(regelArtikelnummer(QStringLiteral("A1")), QStringLiteral("A1"));
        // With a zero second argument the quantity is dropped. A negative second argument, even
        // -0,01, keeps the quantity.
        QCOMPARE(regelAantal(m(QStringLiteral("3")), Money()), Money());
        QCOMPARE(regelAantal(m(QStringLiteral("3")), m(QStringLiteral("-0,01"))), m(QStringLiteral("3")));
        // Measures of 1,9999 and -1,5 come back as zero, while 2 and -2,5 come back unchanged.
        QCOMPARE(regelMaatBerekend(m(QStringLiteral("1,9999"))), Money());
        QCOMPARE(regelMaatBerekend(m(QStringLiteral("-1,5"))), Money());
        QCOMPARE(regelMaatBerekend(m(QStringLiteral("2"))), m(QStringLiteral("2")));
        QCOMPARE(regelMaatBerekend(m(QStringLiteral("-2,5"))), m(QStringLiteral("-2,5")));
    }

    // Footer cases. Each row of a list is checked as text, and voet also checks that the rows sum
    // to the total.
    void voet_data()
    {
        QTest::addColumn<Factuurtotaal>("totaal");
        QTest::addColumn<QStringList>("verwacht");
        // Two units, used as the 2 % invoice discount.
        const Money twee = Money::fromUnits(2);
        const Money vracht = m(QStringLiteral("12,50"));
        // In the first case: the net is 46,77 + 10,00 = 56,77, and 2 % of it is 1,1354, printed
        // -1,14. Code 1's base is 46,77 − 1,14 + 12,50 = 58,13 with VAT 12,21. Code 2's base is
        // 10,00 + 7,50 = 17,50 with VAT 1,575, printed 1,58. The total is 89,42.
        const Money order = m(QStringLiteral("7,50"));
        // The discount is taken off the base of its VAT code; the VAT is on
        // the discounted base.
        QTest::newRow("discount, freight, order costs, two rates")
            << berekend(twee, vracht, order, {{1, "46,77", true}, {2, "10,00", true}})
            << QStringList{"Netto=56,77", "Factuurkorting 2,00 %=-1,14", "Vrachtkosten=12,50", "Orderkosten=7,50",
                           "58,13|21,00|12,21", "17,50|9,00|1,58", "=89,42"};
        // Zero discount, freight and order costs leave no rows at all. Only the net, one VAT row
        // and the total remain.
        QTest::newRow("nothing but lines")
            << berekend(Money(), Money(), Money(), {{1, "10,00", true}})
            << QStringList{"Netto=10,00", "10,00|21,00|2,10", "=12,10"};
        // Order costs only: no gap where the discount and freight would be.
        QTest::newRow("order costs only") << berekend(Money(), Money(), order, {{1, "10,00", false}})
                                          << QStringList{"Netto=10,00", "Orderkosten=7,50", "10,00|21,00|2,10",
                                                         "7,50|9,00|0,68", "=20,28"};
        // A discount percentage with no line that counts for it.
        QTest::newRow("discount percentage without a base")
            << berekend(twee, Money(), Money(), {{1, "10,00", false}})
            << QStringList{"Netto=10,00", "Factuurkorting 2,00 %=0,00", "10,00|21,00|2,10", "=12,10"};
        // A credit invoice: the discount given back counts up.
        QTest::newRow("credit")
            << berekend(twee, Money(), Money(), {{1, "-46,77", true}, {2, "-10,00", true}})
            << QStringList{"Netto=-56,77", "Factuurkorting 2,00 %=1,14", "-45,63|21,00|-9,58", "-10,00|9,00|-0,90",
                           "=-66,11"};
        // Lines without VAT: no VAT row for code 0; code 2 alone comes first.
        QTest::newRow("no VAT and the low rate")
            << berekend(Money(), Money(), Money(), {{0, "5,00", false}, {2, "10,00", false}})
            << QStringList{"Netto=15,00", "10,00|9,00|0,90", "=15,90"};

        // Prices including VAT: the freight prints net of its VAT, as the
        // basis holds it; the net of the lines is theirs alone.
        QTest::newRow("inclusive, freight")
            << berekend(Money(), m(QStringLiteral("12,10")), Money(), {{1, "121,00", false}}, true)
            << QStringList{"Netto=100,00", "Vrachtkosten=10,00", "110,00|21,00|23,10", "=133,10"};
        // 2 % of 100,00 + 10,00: 2,20, its VAT 0,46 off code 1.
        QTest::newRow("inclusive, discount and costs")
            << berekend(twee, m(QStringLiteral("12,10")), m(QStringLiteral("5,45")),
                        {{1, "121,00", true}, {2, "10,90", true}}, true)
            << QStringList{"Netto=110,00", "Factuurkorting 2,00 %=-2,20", "Vrachtkosten=10,00", "Orderkosten=5,00",
                           "107,80|21,00|22,64", "15,00|9,00|1,35", "=146,79"};
        // Printed again after code 1 went to 19 %: the 21 % charged, and the
        // freight's VAT taken at it.
        QTest::newRow("inclusive, percentage changed since")
            << berekend(Money(), m(QStringLiteral("12,10")), Money(), {{1, "121,00", false}}, true, Money::fromUnits(19))
            << QStringList{"Netto=100,00", "Vrachtkosten=10,00", "110,00|21,00|23,10", "=133,10"};
        // Without its record: today's 19 %, the freight's VAT taken at it.
        QTest::newRow("inclusive, percentage changed since, no record")
            << berekend(Money(), m(QStringLiteral("12,10")), Money(), {{1, "121,00", false}}, true, Money::fromUnits(19),
                        false)
            << QStringList{"Netto=99,83", "Vrachtkosten=10,17", "110,00|19,00|23,10", "=133,10"};
        // The VAT typed by hand (23,10 computed) decides no net amount.
        for (const char *getypt : {"22,00", "24,00", "0,00"})
            QTest::addRow("inclusive, freight, VAT typed %s", getypt)
                << berekend(Money(), m(QStringLiteral("12,10")), Money(), {{1, "121,00", false}}, true, Money(), true,
                            m(QString::fromLatin1(getypt)))
                << QStringList{"Netto=100,00", "Vrachtkosten=10,00",
                               QStringLiteral("110,00|21,00|") + QString::fromLatin1(getypt),
                               u'=' + t(Money::fromUnits(110) + m(QString::fromLatin1(getypt)))};
        // Sales and returns cancel: basis and VAT 0 at today's 21 %.
        QTest::newRow("inclusive, cancelling")
            << berekend(Money(), Money(), Money(), {{1, "60,50", false}, {1, "-60,50", false}}, true)
            << QStringList{"Netto=0,00", "=0,00"};

        // Amounts below a cent, as an older administration may hold them:
        // each printed figure is rounded half away from zero, and the net
        // takes what the total leaves (10,005 + 0,005 rounded apart would
        // print 10,01 + 0,01 + 2,10 against a total of 12,11).
        Factuurtotaal oud;
        // An older stored total whose freight holds half a cent; the parts below are set by hand
        // instead of through berekend.
        oud.subtotaal = m(QStringLiteral("10,01"));
        // 0,005 prints as 0,01, and the net shrinks to 10,00 so that the rows still add up to the
        // stored 12,11.
        oud.vrachtkosten = m(QStringLiteral("0,005"));
        oud.btwBasis[1] = m(QStringLiteral("10,01"));
        oud.btwBedrag[1] = m(QStringLiteral("2,10"));
        oud.btwPercentage[1] = Money::fromUnits(21);
        oud.factuurbedrag = m(QStringLiteral("12,11"));
        QTest::newRow("below a cent") << oud
                                      << QStringList{"Netto=10,00", "Vrachtkosten=0,01", "10,01|21,00|2,10", "=12,11"};
        // All five VAT codes filled, so the footer shows a row for each, in code order, none of
        // them left out.
        Factuurtotaal vijf;
        for (std::size_t n = 1; n <= 5; ++n) {
            vijf.btwBasis[n] = Money::fromUnits(qint64(n));
            vijf.btwPercentage[n] = Money::fromUnits(qint64(n));
            // arg(n) builds "0,01" up to "0,05", so each code's VAT is n cents.
            vijf.btwBedrag[n] = m(QStringLiteral("0,0%1").arg(n));
        }
        vijf.subtotaal = Money::fromUnits(15);
        // Bases 1 + 2 + 3 + 4 + 5 = 15 and VAT 0,15 give 15,15.
        vijf.factuurbedrag = m(QStringLiteral("15,15"));
        QTest::newRow("five rates") << vijf
                                    << QStringList{"Netto=15,00", "1,00|1,00|0,01", "2,00|2,00|0,02", "3,00|3,00|0,03",
                                                   "4,00|4,00|0,04", "5,00|5,00|0,05", "=15,15"};
    }
    // The sum is compared after formatting, because the rounded rows must add up to the printed
    // total and not merely to the stored one.
    void voet()
    {
        QFETCH(Factuurtotaal, totaal);
        const Factuurvoet v = factuurvoet(totaal);
        QTEST(voetTekst(v), "verwacht");
        QCOMPARE(t(voetSom(v)), t(v.totaal));
    }

    // Cases for the two debtor address blocks f12 and f21, built from the invoice address and the
    // optional addresses 1 and 2.
    void debiteur_data()
    {
        QTest::addColumn<QStringList>("factuuradres");   // adres, postcode, plaats
        QTest::addColumn<bool>("adres1");
        QTest::addColumn<bool>("adres2");
        QTest::addColumn<QString>("f12");
        QTest::addColumn<QString>("f21");
        // The invoice address has no country of its own. In the expectations it takes Nederland
        // from address 1 in f12 and België from address 2 in f21, and stays empty when neither is
        // there.
        const QStringList factuur{"Postbus 9", "9999 ZZ", "Factuurstad"};
        QTest::newRow("invoice address first") << factuur << true << true << "Postbus 9|9999 ZZ|Factuurstad|Nederland"
                                               << "Postbus 9|9999 ZZ|Factuurstad|België";
        // Without an invoice address, f12 shows address 1 and f21 shows address 2. When only one
        // is there, both blocks show that one.
        QTest::newRow("address 1, then 2") << QStringList{"", "", ""} << true << true
                                           << "Kerkstraat 1|1111 AA|Eenstad|Nederland" << "Laan 2|2222 BB|Tweestad|België";
        QTest::newRow("only address 1") << QStringList{"", "", ""} << true << false
                                        << "Kerkstraat 1|1111 AA|Eenstad|Nederland"
                                        << "Kerkstraat 1|1111 AA|Eenstad|Nederland";
        QTest::newRow("only address 2") << QStringList{"", "", ""} << false << true << "Laan 2|2222 BB|Tweestad|België"
                                        << "Laan 2|2222 BB|Tweestad|België";
        QTest::newRow("invoice address without address 1") << factuur << false << false
                                                            << "Postbus 9|9999 ZZ|Factuurstad|" << "Postbus 9|9999 ZZ|Factuurstad|";
        QTest::newRow("all empty") << QStringList{"", "", ""} << false << false << "|||" << "|||";
    }
    void debiteur()
    {
        QFETCH(QStringList, factuuradres);
        QFETCH(bool, adres1);
        QFETCH(bool, adres2);
        // Only the name and the address fields are set, because the blocks do not depend on the
        // rest of the debtor.
        Debiteur d;
        d.naam = QStringLiteral("Jansen");
        d.factuurAdres = factuuradres[0];
        d.factuurPostcode = factuuradres[1];
        d.factuurPlaats = factuuradres[2];
        if (adres1)
            d.adres1 = a("Kerkstraat 1", "1111 AA", "Eenstad", "Nederland");
        if (adres2)
            d.adres2 = a("Laan 2", "2222 BB", "Tweestad", "België");
        const DebiteurVelden v = debiteurVelden(d);
        QTEST(blok(v.f12), "f12");
        QTEST(blok(v.f21), "f21");
    }

    // Cases for the printed debtor name, and for the invoice name that overrides it.
    void debiteurNaamEnBank_data()
    {
        QTest::addColumn<QString>("voorletters");
        QTest::addColumn<QString>("voorvoegsels");
        QTest::addColumn<QString>("factuurNaam");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("naamF");
        QTest::newRow("name only") << "" << "" << "" << "Jansen" << "Jansen";
        // Every blank in the initials is removed, including the tabs and the blanks between them.
        // The initials, prefixes and name are then joined with single spaces.
        QTest::newRow("initials trimmed") << " P.J. " << "" << "" << "P.J. Jansen" << "P.J. Jansen";
        QTest::newRow("blanks between the initials") << "A. B. C." << "" << "" << "A.B.C. Jansen" << "A.B.C. Jansen";
        QTest::newRow("blanks everywhere") << "  P. \tJ.  " << "van" << "" << "P.J. van Jansen" << "P.J. van Jansen";
        // Initials made only of blanks drop out, leaving the name alone with no leading space.
        QTest::newRow("only blanks") << "   " << "" << "" << "Jansen" << "Jansen";
        QTest::newRow("initials and prefix") << "P." << "van der" << "" << "P. van der Jansen" << "P. van der Jansen";
        // A set invoice name replaces only naamF; naam is still built from the initials and the
        // name.
        QTest::newRow("invoice name") << "P." << "" << "Jansen BV" << "P. Jansen" << "Jansen BV";
    }
    void debiteurNaamEnBank()
    {
        QFETCH(QString, voorletters);
        QFETCH(QString, voorvoegsels);
        QFETCH(QString, factuurNaam);
        Debiteur d;
        d.naam = QStringLiteral("Jansen");
        d.voorletters = voorletters;
        d.voorvoegsels = voorvoegsels;
        d.factuurNaam = factuurNaam;
        DebiteurVelden v = debiteurVelden(d);
        QTEST(v.naam, "naam");
        QTEST(v.naamF, "naamF");
        // A debtor with no account numbers prints 0 and no direct-debit banner.
        QCOMPARE(v.bankrekening, 0.0);
        QCOMPARE(v.automatischeIncasso, QString());

        // With only the postbank account set, that number is printed.
        d.postbankrekening = 1234567;
        QCOMPARE(debiteurVelden(d).bankrekening, 1234567.0);
        // A bank account set next to the postbank account is printed instead of it. Together with
        // betaalkode 5 the direct-debit banner appears; these cases do not show which of the two
        // brings it.
        d.bankrekening = 987654321;
        d.betaalkode = 5;
        v = debiteurVelden(d);
        QCOMPARE(v.bankrekening, 987654321.0);
        QCOMPARE(v.automatischeIncasso, QStringLiteral("*** AUTOMATISCHE INCASSO ***"));
    }

    // Cases for the delivery address: the order's own address if it has one, otherwise the
    // debtor's address 2, otherwise address 1.
    void afleveradres_data()
    {
        QTest::addColumn<bool>("eigen");
        QTest::addColumn<bool>("adres2");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("the order's own") << true << true << "Werf 3|3333 CC|Bouwstad|";
        QTest::newRow("the debtor's address 2") << false << true << "Laan 2|2222 BB|Tweestad|";
        QTest::newRow("the debtor's address 1") << false << false << "Kerkstraat 1|1111 AA|Eenstad|";
    }
    void afleveradres()
    {
        QFETCH(bool, eigen);
        QFETCH(bool, adres2);
        const Adres order = eigen ? a("Werf 3", "3333 CC", "Bouwstad", "") : Adres{};
        const Adres twee = adres2 ? a("Laan 2", "2222 BB", "Tweestad", "België") : Adres{};
        // The result never carries a country, even though addresses 1 and 2 have one, which is why
        // every expected block ends in '|'.
        QTEST(blok(afleverAdres(order, a("Kerkstraat 1", "1111 AA", "Eenstad", "Nederland"), twee)), "verwacht");
    }
};

// Runs the slots without a GUI application. The included moc file supplies the Q_OBJECT code for a
// class declared in this source file.
QTEST_GUILESS_MAIN(TestFactuurRapportVelden)
#include "test_factuurrapportvelden.moc"
