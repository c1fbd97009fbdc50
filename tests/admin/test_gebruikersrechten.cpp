// The rights string of the users tab: check boxes to string and back, short
// strings, the positions without a box, the user "Factuur"; and the password
// rule of a post.

#include <QtTest>

#include "admin/Gebruikersbeheer.h"
#include "admin/Gebruikersrechten.h"

using namespace orv;

namespace {

using Posities = QList<int>;

// A rights string with '1' at the positions given and '0' elsewhere.
QString met(const Posities &posities, QChar anders = u'0')
{
    // Positions count from 1, so position p is written at index p - 1 of the 50 characters;
    // met({1, 3}) gives "101" followed by 47 zeros.
    QString rechten(50, anders);
    for (int p : posities)
        rechten[p - 1] = u'1';
    return rechten;
}

// Together with ZonderVakje this covers each of the 50 positions exactly once (34 + 16). It is
// kept in ascending order so it compares equal to the sorted positions gathered in indeling and to
// the lists lijst makes.
const Posities AlleVakjes = {1, 2, 3, 4, 5, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 30,
                             31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46, 47, 49};
const Posities ZonderVakje = {6, 7, 8, 13, 14, 22, 23, 24, 25, 26, 27, 28, 29, 45, 48, 50};

// A std::set iterates in ascending order, so the list comes out sorted and can be compared with
// the ascending lists in the test rows.
Posities lijst(const std::set<int> &posities)
{
    return Posities(posities.begin(), posities.end());
}

} // namespace

Q_DECLARE_METATYPE(Posities)

class TestGebruikersrechten : public QObject {
    Q_OBJECT
private slots:
    // The positions are sorted before the comparison, so the order of the groups and boxes does
    // not matter, only which positions have a box.
    void indeling()
    {
        // 34 boxes in 8 groups; the 16 other positions have none.
        Posities gevonden;
        QStringList namen;
        for (const RechtGroep &groep : rechtGroepen())
            for (const RechtVakje &vakje : groep.vakjes) {
                gevonden << vakje.positie;
                namen << QString::fromLatin1(vakje.naam);
            }
        std::sort(gevonden.begin(), gevonden.end());
        QCOMPARE(gevonden, AlleVakjes);
        QCOMPARE(rechtGroepen().size(), std::size_t(8));
        // The set drops repeated names, so a size of 34 with 34 positions means no two boxes share
        // a name.
        QCOMPARE(QSet<QString>(namen.begin(), namen.end()).size(), 34);
        // Each of the 50 positions is asked, so heeftVakje must agree with the groups both for
        // positions with a box and for those without.
        for (int p = 1; p <= 50; ++p)
            QCOMPARE(heeftVakje(p), !ZonderVakje.contains(p));
    }

    void naarVakjes_data()
    {
        QTest::addColumn<QString>("rechten");
        QTest::addColumn<Posities>("aangevinkt");

        QTest::newRow("leeg") << QString() << Posities{};
        // Positions past the end of a short string count as unchecked; "1010" checks only
        // positions 1 and 3.
        QTest::newRow("kort, rest niet aangevinkt") << QStringLiteral("1010") << Posities{1, 3};
        QTest::newRow("alle enen") << QString(50, u'1') << AlleVakjes;
        QTest::newRow("alle nullen") << QString(50, u'0') << Posities{};
        // Ones at the 16 positions without a box check nothing, because there is no box for them
        // to check.
        QTest::newRow("enen zonder vakje tellen niet") << met(ZonderVakje) << Posities{};
        // The string is 4 + 44 + 2 = 50 characters long. Space, 'x' and '2' at positions 2 to 4
        // check nothing; only the '1' at positions 1 and 49 does.
        QTest::newRow("alleen '1' vinkt aan") << QStringLiteral("1 x2") + QString(44, u'0') + QStringLiteral("10")
                                              << Posities{1, 49};
        // The 54-character string carries four ones beyond position 50, and they yield no box.
        QTest::newRow("langer dan 50") << met({42}) + QStringLiteral("1111") << Posities{42};
    }

    void naarVakjes()
    {
        QFETCH(QString, rechten);
        QFETCH(Posities, aangevinkt);
        QCOMPARE(lijst(aangevinkteVakjes(rechten)), aangevinkt);
    }

    void naarRechten_data()
    {
        QTest::addColumn<Posities>("aangevinkt");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("rechten");

        // The result is always 50 characters. A position in the set that has no box is still
        // written as '0', as in the row with {1, 6, 13, 45, 50}, which gives only position 1.
        QTest::newRow("niets") << Posities{} << QStringLiteral("Piet") << QString(50, u'0');
        QTest::newRow("alles: posities zonder vakje '0'") << AlleVakjes << QStringLiteral("Piet")
                                                          << met(AlleVakjes);
        QTest::newRow("posities zonder vakje genegeerd") << Posities{1, 6, 13, 45, 50} << QStringLiteral("Piet")
                                                          << met({1});
        QTest::newRow("rapportgenerator") << Posities{49} << QStringLiteral("Piet") << met({49});
        // The name "Factuur" gives fifty ones whatever the boxes say. Trailing spaces still match,
        // but a different case, a leading space or a longer name do not.
        QTest::newRow("Factuur krijgt alles") << Posities{} << QStringLiteral("Factuur") << QString(50, u'1');
        QTest::newRow("Factuur met spaties erachter") << Posities{2} << QStringLiteral("Factuur   ")
                                                       << QString(50, u'1');
        QTest::newRow("factuur in kleine letters niet") << Posities{2} << QStringLiteral("factuur") << met({2});
        QTest::newRow("spatie ervoor niet") << Posities{2} << QStringLiteral(" Factuur") << met({2});
        QTest::newRow("langere naam niet") << Posities{2} << QStringLiteral("Facturen") << met({2});
    }

    void naarRechten()
    {
        QFETCH(Posities, aangevinkt);
        QFETCH(QString, naam);
        QFETCH(QString, rechten);
        const QString uit = rechtenVanVakjes(std::set<int>(aangevinkt.begin(), aangevinkt.end()), naam);
        // The length is checked on its own, so a wrong length fails on its size before the full
        // text is compared.
        QCOMPARE(uit.size(), 50);
        QCOMPARE(uit, rechten);
    }

    void heenEnTerug_data()
    {
        QTest::addColumn<QString>("opgeslagen");
        QTest::addColumn<QString>("teruggeschreven");

        // Reading a string and writing it back pads it to 50 and writes '0' for positions without
        // a box and for any character other than '1'.
        QTest::newRow("kort wordt aangevuld") << QStringLiteral("1010") << QStringLiteral("1010") + QString(46, u'0');
        QTest::newRow("leeg") << QString() << QString(50, u'0');
        QTest::newRow("posities zonder vakje worden '0'") << QString(50, u'1') << met(AlleVakjes);
        // Every unchecked position here holds 'x'; after the round trip only positions 5 and 42
        // keep their '1'.
        QTest::newRow("andere tekens worden '0'") << met({5, 42}, u'x') << met({5, 42});
    }

    void heenEnTerug()
    {
        QFETCH(QString, opgeslagen);
        QFETCH(QString, teruggeschreven);
        QCOMPARE(rechtenVanVakjes(aangevinkteVakjes(opgeslagen), QStringLiteral("Piet")), teruggeschreven);
    }

    // An empty weigering means the post is accepted. Both fields empty passes only when a password
    // is already stored. The comparison is case-sensitive, one empty side counts as unequal,
    // spaces alone count as empty, and spaces around other characters are accepted.
    void wachtwoord_data()
    {
        QTest::addColumn<QString>("wachtwoord1");
        QTest::addColumn<QString>("wachtwoord2");
        QTest::addColumn<bool>("opgeslagenLeeg");
        QTest::addColumn<QString>("weigering");

        const QString ongelijk = QStringLiteral("Wachtwoord en bevestiging wachtwoord zijn niet gelijk; ");
        const QString leeg = QStringLiteral("Wachtwoord mag niet leeg zijn; ");
        QTest::newRow("niets getypt, bestaand") << QString() << QString() << false << QString();
        QTest::newRow("niets getypt, nieuw") << QString() << QString() << true << leeg;
        QTest::newRow("gelijk") << QStringLiteral("geheim") << QStringLiteral("geheim") << true << QString();
        QTest::newRow("ongelijk") << QStringLiteral("geheim") << QStringLiteral("Geheim") << false << ongelijk;
        QTest::newRow("alleen het eerste") << QStringLiteral("geheim") << QString() << false << ongelijk;
        QTest::newRow("alleen de bevestiging") << QString() << QStringLiteral("geheim") << false << ongelijk;
        QTest::newRow("alleen spaties") << QStringLiteral("  ") << QStringLiteral("  ") << false << leeg;
        QTest::newRow("spaties eromheen") << QStringLiteral(" a ") << QStringLiteral(" a ") << false << QString();
    }

    void wachtwoord()
    {
        QFETCH(QString, wachtwoord1);
        QFETCH(QString, wachtwoord2);
        QFETCH(bool, opgeslagenLeeg);
        QFETCH(QString, weigering);
        QCOMPARE(wachtwoordWeigering(wachtwoord1, wachtwoord2, opgeslagenLeeg), weigering);
    }
};

QTEST_GUILESS_MAIN(TestGebruikersrechten)
#include "test_gebruikersrechten.moc"
