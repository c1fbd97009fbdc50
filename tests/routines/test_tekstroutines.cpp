#include <QTest>

#include <limits>

#include "routines/TekstRoutines.h"

using namespace orv;

class TestTekstRoutines : public QObject {
    Q_OBJECT
private slots:
    void posTekst_data()
    {
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("positie");
        QTest::newRow("first") << "ab" << "abcab" << 1;
        QTest::newRow("inside") << "ca" << "abcab" << 3;
        QTest::newRow("absent") << "x" << "abc" << 0;
        QTest::newRow("case sensitive") << "A" << "abc" << 0;
        QTest::newRow("empty search") << "" << "abc" << 0;
        QTest::newRow("empty text") << "a" << "" << 0;
        QTest::newRow("longer search") << "abcd" << "abc" << 0;
    }
    void posTekst()
    {
        QFETCH(QString, zoek);
        QFETCH(QString, tekst);
        QFETCH(int, positie);
        QCOMPARE(PosTekst(zoek, tekst), positie);
    }

    void vulTotLengte_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("lengte");
        QTest::addColumn<QString>("uit");
        QTest::newRow("filled") << "abc" << 5 << "abc**";
        QTest::newRow("cut") << "abcdef" << 3 << "abc";
        QTest::newRow("exact") << "abc" << 3 << "abc";
        QTest::newRow("empty text") << "" << 2 << "**";
        QTest::newRow("zero") << "abc" << 0 << "";
        QTest::newRow("negative") << "abc" << -1 << "";
    }
    void vulTotLengte()
    {
        QFETCH(QString, tekst);
        QFETCH(int, lengte);
        QFETCH(QString, uit);
        QCOMPARE(VulTotLengte(tekst, lengte, u'*'), uit);
    }

    void herhaalTekst()
    {
        QCOMPARE(HerhaalTekst(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
        QCOMPARE(HerhaalTekst(QStringLiteral("ab"), 1), QStringLiteral("ab"));
        QCOMPARE(HerhaalTekst(QStringLiteral("ab"), 0), QString());
        QCOMPARE(HerhaalTekst(QStringLiteral("ab"), -2), QString());
        QCOMPARE(HerhaalTekst(QString(), 5), QString());
        // An absurd count is cut at the text limit instead of exhausting memory.
        QCOMPARE(HerhaalTekst(QStringLiteral("abc"), std::numeric_limits<int>::max()).size(),
                 qsizetype(MaxTekstLengte / 3 * 3));
        QCOMPARE(VulTotLengte(QStringLiteral("a"), std::numeric_limits<int>::max(), u' ').size(), qsizetype(MaxTekstLengte));
    }

    void vervangDeel_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("positie");
        QTest::addColumn<int>("lengte");
        QTest::addColumn<QString>("nieuw");
        QTest::addColumn<QString>("uit");
        QTest::newRow("middle") << "abcdef" << 3 << 2 << "XY" << "abXYef";
        QTest::newRow("insert only") << "abcdef" << 3 << 0 << "XY" << "abXYcdef";
        QTest::newRow("delete only") << "abcdef" << 3 << 2 << "" << "abef";
        QTest::newRow("delete past end") << "abcdef" << 5 << 10 << "X" << "abcdX";
        QTest::newRow("insert past end") << "abc" << 10 << 2 << "X" << "abcX";
        QTest::newRow("just past end") << "abc" << 4 << 1 << "X" << "abcX";
        QTest::newRow("position zero") << "abc" << 0 << 2 << "X" << "Xabc";
        QTest::newRow("negative position") << "abc" << -3 << 2 << "X" << "Xabc";
        QTest::newRow("negative length") << "abc" << 2 << -1 << "X" << "aXbc";
        QTest::newRow("empty text") << "" << 1 << 1 << "X" << "X";
    }
    void vervangDeel()
    {
        QFETCH(QString, tekst);
        QFETCH(int, positie);
        QFETCH(int, lengte);
        QFETCH(QString, nieuw);
        QFETCH(QString, uit);
        QCOMPARE(VervangDeel(tekst, positie, lengte, nieuw), uit);
    }

    void verwijderSpatiesRechts_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("uit");
        QTest::newRow("trailing") << "ab  " << "ab";
        QTest::newRow("leading stays") << "  ab" << "  ab";
        QTest::newRow("inside stays") << "a b " << "a b";
        QTest::newRow("all blanks") << "   " << "";
        QTest::newRow("tab is no blank") << "ab\t" << "ab\t";
        QTest::newRow("empty") << "" << "";
    }
    void verwijderSpatiesRechts()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, uit);
        QCOMPARE(VerwijderSpatiesRechts(tekst), uit);
    }

    void hoofdletterKopie()
    {
        QCOMPARE(HoofdletterKopie(QStringLiteral("abz AZ 09-")), QStringLiteral("ABZ AZ 09-"));
        QCOMPARE(HoofdletterKopie(QString::fromUtf8("\u00e9\u00df")), QString::fromUtf8("\u00e9\u00df"));
        QCOMPARE(HoofdletterKopie(QString()), QString());
    }

    void vervangTekst_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<QString>("vervang");
        QTest::addColumn<bool>("hoofdlettergevoelig");
        QTest::addColumn<int>("maxAantal");
        QTest::addColumn<int>("vanaf");
        QTest::addColumn<QString>("uit");
        QTest::newRow("all") << "a.b.c" << "." << "," << true << 0 << 1 << "a,b,c";
        QTest::newRow("at most one") << "a.b.c" << "." << "," << true << 1 << 1 << "a,b.c";
        QTest::newRow("from second") << "a.b.c.d" << "." << "," << true << 0 << 2 << "a.b,c,d";
        QTest::newRow("from second at most one") << "a.b.c.d" << "." << "," << true << 1 << 2 << "a.b,c.d";
        QTest::newRow("start below one") << "a.b" << "." << "," << true << 0 << -5 << "a,b";
        QTest::newRow("start past the last") << "a.b" << "." << "," << true << 0 << 3 << "a.b";
        QTest::newRow("no overlap") << "aaaa" << "aa" << "b" << true << 0 << 1 << "bb";
        QTest::newRow("inserted text not searched") << "ab" << "a" << "aa" << true << 0 << 1 << "aab";
        QTest::newRow("skipped occurrence not reused") << "aaa" << "aa" << "X" << true << 0 << 2 << "aaa";
        QTest::newRow("empty search") << "abc" << "" << "X" << true << 0 << 1 << "abc";
        QTest::newRow("delete") << "a-b-c" << "-" << "" << true << 0 << 1 << "abc";
        QTest::newRow("case sensitive misses") << "Abc abc" << "ABC" << "x" << true << 0 << 1 << "Abc abc";
        QTest::newRow("case insensitive keeps cases") << "Abc abc Def" << "ABC" << "xY" << false << 0 << 1 << "xY xY Def";
        QTest::newRow("case insensitive from second") << "aB Ab" << "ab" << "-" << false << 0 << 2 << "aB -";
        QTest::newRow("empty source") << "" << "a" << "b" << true << 0 << 1 << "";
    }
    void vervangTekst()
    {
        QFETCH(QString, bron);
        QFETCH(QString, zoek);
        QFETCH(QString, vervang);
        QFETCH(bool, hoofdlettergevoelig);
        QFETCH(int, maxAantal);
        QFETCH(int, vanaf);
        QFETCH(QString, uit);
        QCOMPARE(VervangTekst(bron, zoek, vervang, hoofdlettergevoelig, maxAantal, vanaf), uit);
    }
};

QTEST_GUILESS_MAIN(TestTekstRoutines)
#include "test_tekstroutines.moc"
