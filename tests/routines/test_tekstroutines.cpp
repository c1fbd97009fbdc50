/*
 * Qt tests for the text routines: 1-based search and splice, padding and repeating, trimming
 * trailing blanks, ASCII upper case, bounded search-and-replace, and finding the first character a
 * text field refuses. Positions count from 1, and 0 means nothing was found, both for the search
 * and for the forbidden character. Rows fix behaviour at the edges, such as empty text, zero or
 * negative counts and positions past the end. HerhaalTekst and VulTotLengte are also shown to stop
 * at MaxTekstLengte when given an absurd count.
 */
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
        // PosTekst gives the 1-based position of the first match and 0 when there is none; an
        // empty search string also gives 0.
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
        // Text is padded on the right with the given character or cut to the length, and a length
        // of zero or less gives empty text.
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
        // The padding routine obeys the same limit and reaches MaxTekstLengte exactly.
        QCOMPARE(VulTotLengte(QStringLiteral("a"), std::numeric_limits<int>::max(), u' ').size(), qsizetype(MaxTekstLengte));
    }

    void vervangDeel_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("positie");
        QTest::addColumn<int>("lengte");
        QTest::addColumn<QString>("nieuw");
        QTest::addColumn<QString>("uit");
        // VervangDeel removes lengte characters from the 1-based positie and inserts nieuw there:
        // in abcdef at 3 with 2, cd gives way to XY.
        QTest::newRow("middle") << "abcdef" << 3 << 2 << "XY" << "abXYef";
        QTest::newRow("insert only") << "abcdef" << 3 << 0 << "XY" << "abXYcdef";
        QTest::newRow("delete only") << "abcdef" << 3 << 2 << "" << "abef";
        QTest::newRow("delete past end") << "abcdef" << 5 << 10 << "X" << "abcdX";
        // A position past the end appends, a position of zero or less inserts at the front, and a
        // negative length deletes nothing.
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
        // Only trailing blanks (U+0020) go; leading and inner blanks and a trailing tab remain.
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
        // Only ASCII a to z change; é and ß stay as they are.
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
        // maxAantal 0 means no limit, and vanaf is the 1-based number of the first match to
        // replace, earlier matches being left alone.
        QTest::newRow("all") << "a.b.c" << "." << "," << true << 0 << 1 << "a,b,c";
        QTest::newRow("at most one") << "a.b.c" << "." << "," << true << 1 << 1 << "a,b.c";
        QTest::newRow("from second") << "a.b.c.d" << "." << "," << true << 0 << 2 << "a.b,c,d";
        QTest::newRow("from second at most one") << "a.b.c.d" << "." << "," << true << 1 << 2 << "a.b,c.d";
        // A start below 1 acts as 1, and a start past the last match changes nothing.
        QTest::newRow("start below one") << "a.b" << "." << "," << true << 0 << -5 << "a,b";
        QTest::newRow("start past the last") << "a.b" << "." << "," << true << 0 << 3 << "a.b";
        // Matches are found left to right without overlap, and the search resumes after the
        // inserted text, so replacing a by aa in ab gives aab instead of looping.
        QTest::newRow("no overlap") << "aaaa" << "aa" << "b" << true << 0 << 1 << "bb";
        QTest::newRow("inserted text not searched") << "ab" << "a" << "aa" << true << 0 << 1 << "aab";
        // A skipped match still uses up its characters: the first aa in aaa is passed over and the
        // remaining a holds no second match, so nothing changes.
        QTest::newRow("skipped occurrence not reused") << "aaa" << "aa" << "X" << true << 0 << 2 << "aaa";
        QTest::newRow("empty search") << "abc" << "" << "X" << true << 0 << 1 << "abc";
        QTest::newRow("delete") << "a-b-c" << "-" << "" << true << 0 << 1 << "abc";
        QTest::newRow("case sensitive misses") << "Abc abc" << "ABC" << "x" << true << 0 << 1 << "Abc abc";
        // Without case sensitivity both Abc and abc match ABC, and the replacement goes in exactly
        // as written.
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

    // The first character a text field does not take, its position counted
    // in characters, and its kind.
    void eersteVerbodenTeken_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("positie");
        QTest::addColumn<uint>("teken");
        QTest::addColumn<int>("soort");
        // rij adds one row, turning the character into uint and the kind into int so QTest can
        // store them in plain columns.
        const auto rij = [](const char *naam, const QString &tekst, int positie, char32_t teken, VerbodenTeken soort) {
            QTest::newRow(naam) << tekst << positie << uint(teken) << int(soort);
        };
        // Ordinary letters, the euro sign, a no-break space and empty text are all accepted and
        // report position 0, character 0 and kind Geen.
        rij("gewoon", QString::fromUtf8("Caf\u00e9 De Lelie \u20ac 5,-"), 0, 0, VerbodenTeken::Geen);
        rij("harde spatie", QString::fromUtf8("8011\u00a0AB"), 0, 0, VerbodenTeken::Geen);
        rij("leeg", QString(), 0, 0, VerbodenTeken::Geen);
        // C0 controls including NUL, as well as DEL and the C1 range, count as Besturing.
        rij("regelovergang", QStringLiteral("De\nLelie"), 3, u'\n', VerbodenTeken::Besturing);
        rij("nul", QString(QChar(0)), 1, 0, VerbodenTeken::Besturing);
        rij("DEL", QStringLiteral("a\x7f"), 2, 0x7f, VerbodenTeken::Besturing);
        rij("C1", QString::fromUtf8("a\u0085"), 2, 0x85, VerbodenTeken::Besturing);
        // Line and paragraph separators get kinds of their own, apart from the other controls.
        rij("regelscheiding", QString::fromUtf8("De\u2028Lelie"), 3, 0x2028, VerbodenTeken::Regelscheiding);
        rij("alineascheiding", QString::fromUtf8("De\u2029Lelie"), 3, 0x2029, VerbodenTeken::Alineascheiding);
        // Embedding, override, isolate and mark characters that change text direction all report
        // Richting.
        rij("rechts-naar-links", QString::fromUtf8("De\u202eLelie"), 3, 0x202e, VerbodenTeken::Richting);
        rij("links-naar-rechts", QString::fromUtf8("\u202aDe"), 1, 0x202a, VerbodenTeken::Richting);
        rij("isolaat", QString::fromUtf8("De\u2066Lelie\u2069"), 3, 0x2066, VerbodenTeken::Richting);
        rij("einde isolaat", QString::fromUtf8("De\u2069"), 3, 0x2069, VerbodenTeken::Richting);
        rij("richtingsteken", QString::fromUtf8("De\u200fLelie"), 3, 0x200f, VerbodenTeken::Richting);
        rij("Arabisch teken", QString::fromUtf8("De\u061cLelie"), 3, 0x061c, VerbodenTeken::Richting);
        // Invisible format characters such as the zero-width space, byte order mark, soft hyphen
        // and tag characters report Opmaak wherever they stand.
        rij("spatie zonder breedte", QString::fromUtf8("De\u200bLelie"), 3, 0x200b, VerbodenTeken::Opmaak);
        rij("BOM vooraan", QChar(0xfeff) + QStringLiteral("De Lelie"), 1, 0xfeff, VerbodenTeken::Opmaak);
        rij("BOM midden in", QStringLiteral("De") + QChar(0xfeff) + QStringLiteral("Lelie"), 3, 0xfeff,
            VerbodenTeken::Opmaak);
        rij("zacht afbreekstreepje", QString::fromUtf8("Le\u00adlie"), 3, 0xad, VerbodenTeken::Opmaak);
        // A character beyond U+FFFF counts as one.
        rij("na een emoji", QString::fromUtf8("\U0001F33C\u200b"), 2, 0x200b, VerbodenTeken::Opmaak);
        // The tag character U+E0001 is reported by its full code point, not as one half of a
        // surrogate pair.
        rij("taalcode", QString::fromUtf8("De\U000E0001"), 3, 0xe0001, VerbodenTeken::Opmaak);
        // Only the first forbidden character is reported, at position 2, although later ones in
        // the text are of other kinds.
        rij("het eerste telt", QString::fromUtf8("a\u200bb\u202e\n"), 2, 0x200b, VerbodenTeken::Opmaak);
    }
    void eersteVerbodenTeken()
    {
        QFETCH(QString, tekst);
        QFETCH(int, positie);
        QFETCH(uint, teken);
        QFETCH(int, soort);
        // EersteVerbodenTeken returns position, character and kind together in one
        // VerbodenTekenPlek.
        const VerbodenTekenPlek plek = EersteVerbodenTeken(tekst);
        QCOMPARE(plek.positie, positie);
        QCOMPARE(uint(plek.teken), teken);
        QCOMPARE(int(plek.soort), soort);
    }
};

QTEST_GUILESS_MAIN(TestTekstRoutines)
#include "test_tekstroutines.moc"
