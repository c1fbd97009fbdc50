/*
 * Table-driven Qt tests for the bank-number checks: the eleven test on account numbers, IBAN and
 * BIC validation with their reason codes, and the lookup of IBAN length by country. Each *_data
 * slot adds columns and rows, and QTest then runs the slot of the same name once per row, fetching
 * the columns by name with QFETCH. The reason-code slots also compare the boolean check against
 * "no fault", so both kinds of function must agree on every row. Two slots generate their input
 * from seeded QRandomGenerator instances, so every run repeats exactly.
 */
#include <QRandomGenerator>
#include <QTest>

#include <limits>

#include "routines/BankRoutines.h"

using namespace orv;

class TestBankRoutines : public QObject {
    Q_OBJECT
private slots:
    // The number comes in as a double, so besides the digit rules the rows also cover sign,
    // fraction, NaN and infinity.
    void elfproef_data()
    {
        QTest::addColumn<double>("nummer");
        QTest::addColumn<bool>("geldig");
        QTest::newRow("nine digits padded") << 123456789.0 << true;     // 0123456789: 165 = 15 x 11
        QTest::newRow("last digit lowered") << 123456788.0 << false;    // 164
        // Padded to 0417164300, the weighed sum is 4×9 + 1×8 + 7×7 + 1×6 + 6×5 + 4×4 + 3×3 = 154 =
        // 14 × 11.
        QTest::newRow("bank example") << 417164300.0 << true;
        // Ten nines weigh 9 × 55 = 495 = 45 × 11.
        QTest::newRow("ten digits") << 9999999999.0 << true;
        // 1×10 + 2×9 + … + 9×2 + 0×1 = 210, which leaves 1 over a multiple of 11.
        QTest::newRow("ten digits failing") << 1234567890.0 << false;
        // Both eleven-digit rows expect what their first ten digits give alone: 9999999999 passes
        // and 1234567890 fails, whatever the last digit is.
        QTest::newRow("only ten digits weighed") << 99999999990.0 << true;
        QTest::newRow("eleventh digit ignored") << 12345678901.0 << false;
        // Padded as 0100000000 this number would weigh only 9, so true here shows it is accepted
        // without weighing, while 100000001 weighs 9 + 1 = 10 and fails.
        QTest::newRow("limit untested") << 100000000.0 << true;
        QTest::newRow("just above limit") << 100000001.0 << false;
        QTest::newRow("small untested") << 42.0 << true;
        QTest::newRow("zero") << 0.0 << true;
        QTest::newRow("negative") << -1.0 << false;
        QTest::newRow("negative large") << -123456789.0 << false;
        // The fraction rounds to 123456789, the valid padded row above, so the expected result is
        // true.
        QTest::newRow("fraction rounds") << 123456788.6 << true;
        // Without a finite value there are no digits to weigh, so NaN and infinity are rejected.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    }
    void elfproef()
    {
        QFETCH(double, nummer);
        QFETCH(bool, geldig);
        QCOMPARE(ElfproefGeldig(nummer), geldig);
    }

    void iban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("geldig");
        // An empty IBAN counts as valid; case is ignored, but any blank or other sign makes the
        // text fail.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("NL") << "NL91ABNA0417164300" << true;
        QTest::newRow("NL lower case") << "nl91abna0417164300" << true;
        QTest::newRow("NL mixed case") << "Nl91AbNa0417164300" << true;
        // Only the last digit differs from the valid row, which the mod-97 check digits catch.
        QTest::newRow("NL wrong check") << "NL91ABNA0417164301" << false;
        QTest::newRow("NL blank inside") << "NL91 ABNA0417164300" << false;
        QTest::newRow("NL grouped") << "NL91 ABNA 0417 1643 00" << false;
        QTest::newRow("NL blank for a digit") << "NL91ABNA041716430 " << false;
        QTest::newRow("NL dash") << "NL91ABNA-417164300" << false;
        // NL has a fixed length of 18, so one character more or less fails whatever the check
        // digits are.
        QTest::newRow("NL too short") << "NL91ABNA041716430" << false;
        QTest::newRow("NL too long") << "NL91ABNA04171643000" << false;
        QTest::newRow("DE") << "DE89370400440532013000" << true;
        QTest::newRow("GB") << "GB29NWBK60161331926819" << true;
        QTest::newRow("BE") << "BE68539007547034" << true;
        QTest::newRow("NO shortest") << "NO9386011117947" << true;
        QTest::newRow("MT longest") << "MT84MALT011000012345MTLCAST001S" << true;
        QTest::newRow("FR letter inside") << "FR1420041010050500013M02606" << true;
        // A Belgian number with one extra digit fails on the length of its own country, not on the
        // NL length it now happens to have.
        QTest::newRow("BE with NL length") << "BE685390075470341" << false;
        QTest::newRow("unknown country") << "XX91ABNA0417164300" << false;
        QTest::newRow("one character") << "N" << false;
        // The é is not an ASCII letter or digit, so the row fails although it stands where a digit
        // belongs.
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("NL91ABNA041716430\u00e9") << false;
    }
    void iban()
    {
        QFETCH(QString, iban);
        QFETCH(bool, geldig);
        QCOMPARE(IbanGeldig(iban), geldig);
    }

    // Why an IBAN fails, in the order the checks run; IbanGeldig agrees.
    void ibanControle_data()
    {
        // The enum is stored as an int and cast back in the test slot, so QCOMPARE compares plain
        // integers.
        QTest::addColumn<QString>("iban");
        QTest::addColumn<int>("fout");
        QTest::newRow("empty") << "" << int(IbanFout::Geen);
        QTest::newRow("valid, lower case") << "nl91abna0417164300" << int(IbanFout::Geen);
        QTest::newRow("unknown country") << "XX91ABNA0417164300" << int(IbanFout::OnbekendLand);
        QTest::newRow("one character") << "N" << int(IbanFout::OnbekendLand);
        // Four characters are far too short for any country, yet the unknown code is reported,
        // which shows that the country check runs before the length check.
        QTest::newRow("country before length") << "XX91" << int(IbanFout::OnbekendLand);
        QTest::newRow("too short") << "NL91ABNA041716430" << int(IbanFout::Lengte);
        // The blanks lengthen the text to 22 characters, so it is rejected on length before the
        // character check ever sees them.
        QTest::newRow("grouped is too long") << "NL91 ABNA 0417 1643 00" << int(IbanFout::Lengte);
        QTest::newRow("BE with NL length") << "BE685390075470341" << int(IbanFout::Lengte);
        // At exactly 18 characters the length check passes, so the dash is the first fault found.
        QTest::newRow("dash at right length") << "NL91ABNA-417164300" << int(IbanFout::Teken);
        QTest::newRow("blank at right length") << "NL91ABNA041716430 " << int(IbanFout::Teken);
        QTest::newRow("check digits") << "NL91ABNA0417164301" << int(IbanFout::Controlegetal);
        // The valid GB row has check digits 29; lowering them to 28 leaves country, length and
        // characters intact.
        QTest::newRow("check digits, GB") << "GB28NWBK60161331926819" << int(IbanFout::Controlegetal);
        // Countries of the registry beyond Europe, each at its own length.
        QTest::newRow("UA") << "UA213223130000026007233566001" << int(IbanFout::Geen);
        QTest::newRow("UA one short") << "UA21322313000002600723356600" << int(IbanFout::Lengte);
        QTest::newRow("UA check digits") << "UA213223130000026007233566002" << int(IbanFout::Controlegetal);
        QTest::newRow("BR") << "BR1800360305000010009795493C1" << int(IbanFout::Geen);
        QTest::newRow("EG") << "EG380019000500000000263180002" << int(IbanFout::Geen);
        QTest::newRow("SC") << "SC18SSCB11010000000000001497USD" << int(IbanFout::Geen);
        QTest::newRow("LC longest") << "LC55HEMM000100010012001200023015" << int(IbanFout::Geen);
        QTest::newRow("XK") << "XK051212012345678906" << int(IbanFout::Geen);
        QTest::newRow("QA") << "QA58DOHB00001234567890ABCDEFG" << int(IbanFout::Geen);
        QTest::newRow("YE") << "YE15CBYE0001018861234567891234" << int(IbanFout::Geen);
        QTest::newRow("OM") << "OM810180000001299123456" << int(IbanFout::Geen);
        QTest::newRow("FK") << "FK88SC123456789012" << int(IbanFout::Geen);
        QTest::newRow("NI") << "NI45BAPR00000013000003558124" << int(IbanFout::Geen);
        // A territory writes the code of its country.
        QTest::newRow("AX is written FI") << "AX2112345600000785" << int(IbanFout::OnbekendLand);
    }
    void ibanControle()
    {
        QFETCH(QString, iban);
        QFETCH(int, fout);
        QCOMPARE(int(IbanControle(iban)), fout);
        QCOMPARE(IbanGeldig(iban), fout == int(IbanFout::Geen));
    }

    // IbanLengte returns the fixed length for an exact two-letter upper-case code and 0 for lower
    // case, unknown codes and a code of the wrong length, so 0 doubles as "no such country".
    void ibanLengteVanLand()
    {
        QCOMPARE(IbanLengte(u"NL"), 18);
        QCOMPARE(IbanLengte(u"MT"), 31);
        QCOMPARE(IbanLengte(u"UA"), 29);
        QCOMPARE(IbanLengte(u"RU"), 33);
        QCOMPARE(IbanLengte(u"LC"), 32);
        QCOMPARE(IbanLengte(u"NO"), 15);
        // Unlike IbanGeldig, which accepts lower case, this lookup is case-sensitive, matching the
        // random test below, which upper-cases text before calling IbanLengteGeldig.
        QCOMPARE(IbanLengte(u"nl"), 0);
        QCOMPARE(IbanLengte(u"XX"), 0);
        QCOMPARE(IbanLengte(u"N"), 0);
    }

    void ibanLengte_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("geldig");
        // Nineteen characters against NL's 18 fail; the exact row below passes although its check
        // digits 00 can never be right, since only country and length are checked.
        QTest::newRow("NL 18") << "NL00000000000000000" << false;
        QTest::newRow("NL 18 exact") << "NL0000000000000000" << true;
        QTest::newRow("lower case code") << "nl0000000000000000" << false;
        // Only a known upper-case code at the start counts, and L_ is not one.
        QTest::newRow("code across the separators") << "L_0000000000000000" << false;
        QTest::newRow("empty") << "" << false;
    }
    void ibanLengte()
    {
        QFETCH(QString, iban);
        QFETCH(bool, geldig);
        QCOMPARE(IbanLengteGeldig(iban), geldig);
    }

    void bic_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<bool>("geldig");
        QTest::newRow("empty") << "" << true;
        // A BIC has 8 or 11 characters: bank, country, place and an optional branch; an empty BIC
        // counts as valid.
        QTest::newRow("eight") << "ABNANL2A" << true;
        QTest::newRow("eleven") << "ABNANL2AXXX" << true;
        QTest::newRow("lower case country") << "abnanl2a" << false;
        QTest::newRow("lower case bank only") << "abnaNL2a" << false;
        QTest::newRow("digits as bank") << "1234NL56" << false;
        QTest::newRow("signs only") << "!!!!NL!!" << false;
        // The place may hold digits; only bank and country must be letters.
        QTest::newRow("digits as place") << "ABNANL22" << true;
        // UA is accepted as a BIC country, just as it is for IBANs.
        QTest::newRow("country of the registry beyond Europe") << "PBANUA2X" << true;
        QTest::newRow("nine") << "ABNANL2AX" << false;
        QTest::newRow("seven") << "ABNANL2" << false;
        QTest::newRow("unknown country") << "ABNAXX2A" << false;
        // The fifth and sixth characters are read as the country, so L_ fails there.
        QTest::newRow("separator as country") << "ABCDL_XX" << false;
    }
    void bic()
    {
        QFETCH(QString, bic);
        QFETCH(bool, geldig);
        QCOMPARE(BicGeldig(bic), geldig);
    }

    // Why a BIC fails, part by part in the order the checks run; BicGeldig agrees.
    void bicControle_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<int>("fout");
        QTest::newRow("empty") << "" << int(BicFout::Geen);
        QTest::newRow("eight") << "ABNANL2A" << int(BicFout::Geen);
        QTest::newRow("eleven, digits in the branch") << "RABONL2U123" << int(BicFout::Geen);
        QTest::newRow("seven") << "ABNANL2" << int(BicFout::Lengte);
        QTest::newRow("twelve") << "ABNANL2AXXXX" << int(BicFout::Lengte);
        // Nine signs fail on length alone; no part is looked at until the length is 8 or 11.
        QTest::newRow("length before the parts") << "!!!!!!!!!" << int(BicFout::Lengte);
        QTest::newRow("signs as bank") << "!!!!NL!!" << int(BicFout::Bank);
        QTest::newRow("digits as bank") << "1234NL56" << int(BicFout::Bank);
        // The bank part must be four upper-case letters, so a single digit among them already
        // fails it.
        QTest::newRow("one digit in the bank") << "ABN1NL2A" << int(BicFout::Bank);
        QTest::newRow("lower case bank") << "abnaNL2A" << int(BicFout::Bank);
        // Digits as country fail as Land, a well-formed but unlisted pair as OnbekendLand, so the
        // form is checked before the list.
        QTest::newRow("digits as country") << "ABNA122A" << int(BicFout::Land);
        QTest::newRow("lower case country") << "ABNAnl2A" << int(BicFout::Land);
        QTest::newRow("unknown country") << "ABNAXX2A" << int(BicFout::OnbekendLand);
        // Place and branch take upper-case letters and digits only; a sign, lower case or a blank
        // fails each with its own code.
        QTest::newRow("sign in the place") << "ABNANL-A" << int(BicFout::Plaats);
        QTest::newRow("lower case place") << "ABNANL2a" << int(BicFout::Plaats);
        QTest::newRow("sign in the branch") << "ABNANL2AX-X" << int(BicFout::Filiaal);
        QTest::newRow("blank in the branch") << "ABNANL2AXX " << int(BicFout::Filiaal);
    }
    void bicControle()
    {
        QFETCH(QString, bic);
        QFETCH(int, fout);
        QCOMPARE(int(BicControle(bic)), fout);
        QCOMPARE(BicGeldig(bic), fout == int(BicFout::Geen));
    }

    // BicLandGeldig reads the country from characters five and six of a BIC, so any text shorter
    // than six characters fails.
    void bicLand()
    {
        QVERIFY(BicLandGeldig(QStringLiteral("ABCDGB")));
        QVERIFY(!BicLandGeldig(QStringLiteral("ABCDG")));
        QVERIFY(!BicLandGeldig(QStringLiteral("ABC")));
        QVERIFY(!BicLandGeldig(QString()));
    }

    // Every IBAN built with correct check digits passes, in either case, and
    // any single changed digit fails it.
    void gemaakteIbans()
    {
        // Seed 97 fixes the sequence, so each run checks the same 2000 IBANs.
        QRandomGenerator rng(97);
        // mod97 gives the remainder of the text read as one long number, each letter replaced by
        // two digits (A = 10 … Z = 35) and each digit folded in separately, so rest stays below 97
        // and rest * 10 + d below 970, never overflowing.
        const auto mod97 = [](const QString &s) {
            int rest = 0;
            for (const QChar c : s) {
                const QString cijfers = c.isDigit() ? QString(c) : QString::number(c.unicode() - u'A' + 10);
                for (const QChar d : cijfers)
                    rest = (rest * 10 + d.digitValue()) % 97;
            }
            return rest;
        };
        for (int n = 0; n < 2000; ++n) {
            QString bban = QStringLiteral("ABNA");
            for (int i = 0; i < 10; ++i)
                bban += QChar(u'0' + rng.bounded(10));
            // Moving NL00 behind the BBAN puts the country and zeroed check digits where the
            // mod-97 rule needs them; since mod97 lies in 0..96, controle lies in 2..98, and a
            // remainder of 93 gives 05.
            const int controle = 98 - mod97(bban + QStringLiteral("NL00"));
            // rightJustified pads a one-digit result to two, so the IBAN always has NL's 18
            // characters: 2 + 2 + 4 + 10.
            const QString iban = QStringLiteral("NL") + QString::number(controle).rightJustified(2, u'0') + bban;
            QVERIFY2(IbanGeldig(iban), qPrintable(iban));
            // The lower-case copy must pass too, since case is ignored.
            QVERIFY(IbanGeldig(iban.toLower()));
            // Positions 8 to 17 are the ten random digits after NL, the check digits and ABNA.
            const int plek = 8 + rng.bounded(10);
            QString fout = iban;
            // Adding 1 to 9 modulo 10 always gives another digit; the number then shifts by ±d ×
            // 10^k with d from 1 to 9, which the prime 97 never divides, so every altered IBAN
            // must fail.
            fout[plek] = QChar(u'0' + (fout[plek].digitValue() + 1 + rng.bounded(9)) % 10);
            QVERIFY2(!IbanGeldig(fout), qPrintable(fout));
        }
    }

    void willekeurigeTekst()
    {
        // The set mixes country letters in both cases, digits, blank, dash, underscore and one
        // non-ASCII letter, so random text now and then forms a valid prefix and often hits each
        // kind of fault.
        static const QString tekens = QStringLiteral("NLBEGnl0123456789 -_ABZaz\u00e9");
        QRandomGenerator rng(11);
        for (int n = 0; n < 20000; ++n) {
            QString t;
            // Lengths run from 0 to 33, the longest length in the lookup test above.
            const int lengte = rng.bounded(34);
            for (int i = 0; i < lengte; ++i)
                t += tekens[rng.bounded(static_cast<int>(tekens.size()))];
            const bool iban = IbanGeldig(t);
            // Whatever the text, an accepted non-empty IBAN must have its country's length once
            // upper-cased, and an accepted non-empty BIC must have 8 or 11 characters.
            QVERIFY(!iban || t.isEmpty() || IbanLengteGeldig(t.toUpper()));
            const bool bic = BicGeldig(t);
            QVERIFY(!bic || t.isEmpty() || t.size() == 8 || t.size() == 11);
        }
    }
};

// QTEST_GUILESS_MAIN builds a main that runs every private slot with a QCoreApplication; the moc
// include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBankRoutines)
#include "test_bankroutines.moc"
