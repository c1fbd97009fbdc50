// Which main tabs and sub-tabs a rights string shows, and which sheets the
// host chooses for it, on the real main window.

#include <QTabWidget>
#include <QtTest>

#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"

using namespace orv;

namespace {

// Builds a rights string of AantalRechtposities characters, all '0', with each given position set
// to teken. Positions count from 1, so posities({38}) writes index 37, and every position must lie
// between 1 and AantalRechtposities.
QString posities(std::initializer_list<int> aan, QChar teken = u'1')
{
    QString r(AantalRechtposities, u'0');
    for (int p : aan)
        r[p - 1] = teken;
    return r;
}

// "TSVast(TSVastStam)" per visible main sheet, in tab order.
QString zichtbaar(TOrvantaHoofdScherm &scherm)
{
    // Visible main tabs are joined with spaces. A visible main tab with no visible sub-tab yields
    // "TSDiversen()", and a window with no visible main tab yields an empty string.
    QStringList uit;
    for (int h = 0; h < scherm.PCHoofd->count(); ++h) {
        if (!scherm.PCHoofd->isTabVisible(h))
            continue;
        QStringList subs;
        // PCSub is indexed by the same index as PCHoofd, so it must hold one sub-tab widget per
        // main tab, in the same order.
        QTabWidget *pc = scherm.PCSub[static_cast<std::size_t>(h)];
        for (int s = 0; s < pc->count(); ++s)
            if (pc->isTabVisible(s))
                subs << pc->widget(s)->objectName();
        uit << scherm.PCHoofd->widget(h)->objectName() + u'(' + subs.join(u',') + u')';
    }
    return uit.join(u' ');
}

} // namespace

class TestTabbladen : public QObject {
    Q_OBJECT
private slots:
    void indeling()
    {
        // Every position appears once; main/sub pairs outside the layout have none.
        QSet<int> gezien;
        // Checks across all main tabs that no two sub-tabs share a rights position; a duplicate
        // fails with the sub-tab's name.
        for (const HoofdTabblad &h : tabbladIndeling())
            for (const SubTabblad &s : h.subs) {
                QVERIFY2(!gezien.contains(s.positie), s.naam);
                gezien.insert(s.positie);
            }
        // There are 34 sub-tabs in total, so 34 distinct positions.
        QCOMPARE(gezien.size(), 34);
        // Both indexes count from 0: main 4 is TSVast and its sub 7 is TSVastRou. Main 7 has only
        // one sub, main 8 does not exist, and -1 is negative, so those three lookups return null.
        QCOMPARE(QString::fromLatin1(zoekSubTabblad(4, 7)->logTekst), QStringLiteral("Vaste gegevens: Routes"));
        QVERIFY(!zoekSubTabblad(7, 1));
        QVERIFY(!zoekSubTabblad(8, 0));
        QVERIFY(!zoekSubTabblad(-1, 0));
    }

    void normaliseren()
    {
        // Short input is padded with '0' to 50 characters and long input is cut to 50.
        QCOMPARE(normaliseerRechten(QString()), QString(50, u'0'));
        QCOMPARE(normaliseerRechten(QStringLiteral("11")), QStringLiteral("11") + QString(48, u'0'));
        QCOMPARE(normaliseerRechten(QString(60, u'1')), QString(50, u'1'));
        // Only '0' denies and only '1' allows. A missing position is padded to '0' and so is
        // denied, while 'x' is neither denied nor allowed.
        QVERIFY(rechtGeweigerd(QStringLiteral("1"), 2));
        QVERIFY(!rechtGeweigerd(QStringLiteral("1x"), 2));
        QVERIFY(!rechtToegestaan(QStringLiteral("1x"), 2));
    }

    void zichtbareTabbladen_data()
    {
        QTest::addColumn<QString>("rechten");
        QTest::addColumn<QString>("verwacht");
        // hoofd and sub are the expected current indexes after the host chooses sheets. They are
        // not checked when nothing is visible, and sub -1 skips the sub check.
        QTest::addColumn<int>("hoofd");
        QTest::addColumn<int>("sub");

        const QString alles = QStringLiteral(
            "TSMutaties(TSMutatiesFacturen,TSMutatiesOrders) "
            "TSVerwerking(TSVerwerkingFacturen,TSVerwerkingOrders,TSVerwerkingBackorders) "
            "TSBekijken(TSBekijkenFacturen,TSBekijkenOrders,TSBekijkenPakbonnen,TSBekijkenDebiteuren) "
            "TSPrinten(TSPrintenFacturen,TSPrintenPakbonnen,TSPrintenRoutelijsten,TSPrintenOrderbevestigingen,"
            "TSPrintenDebiteuren,TSPrintenJournaalFacturen,TSPrintenArtikelen) "
            "TSVast(TSVastDeb,TSVastArt,TSVastArtGrp,TSVastPrl,TSVastPrlArt,TSVastGrp,TSVastVal,TSVastRou,"
            "TSVastStam,TSVastGrootboek) "
            "TSDiversen(TSDiversenJaarAfs,TSDiversenPrlBijw,TSDiversenOpsFac) "
            "TSSysteem(TSSysteemGebr,TSSysteemLogboek,TSSysteemArchief,TSSysteemRapport) "
            "TSRapportgenerator(TSRapportgeneratorRapportgenerator)");
        QTest::newRow("alle rechten") << QString(50, u'1') << alles << 0 << 0;
        QTest::newRow("geen rechten") << QString(50, u'0') << QString() << 0 << 0;
        QTest::newRow("lege tekst") << QString() << QString() << 0 << 0;
        // Position 38 is TSVastStam, the ninth sheet of main 4, so sub index 8. Position 21 maps
        // to Printen sub 6, and position 39 maps to Vast sub 9.
        QTest::newRow("alleen stambestand") << posities({38}) << QStringLiteral("TSVast(TSVastStam)") << 4 << 8;
        QTest::newRow("alleen artikelen printen") << posities({21}) << QStringLiteral("TSPrinten(TSPrintenArtikelen)")
                                                  << 3 << 6;
        QTest::newRow("alleen grootboek") << posities({39}) << QStringLiteral("TSVast(TSVastGrootboek)") << 4 << 9;
        QTest::newRow("korte tekst") << QStringLiteral("11")
                                     << QStringLiteral("TSMutaties(TSMutatiesFacturen,TSMutatiesOrders)") << 0 << 0;
        // "00001" is padded with zeros, so only position 5 is set. That position is
        // TSVerwerkingBackorders, sub 2 of main 1.
        QTest::newRow("korte tekst tot in een groep")
            << QStringLiteral("00001") << QStringLiteral("TSVerwerking(TSVerwerkingBackorders)") << 1 << 2;
        // Positions 44 and 46 make two main tabs visible. The host picks the first of them,
        // Diversen (main 5), and its only visible sheet, sub 2.
        QTest::newRow("diversen zonder 42 en 43")
            << posities({44, 46}) << QStringLiteral("TSDiversen(TSDiversenOpsFac) TSSysteem(TSSysteemArchief)") << 5
            << 2;
        // An 'x' at position 40 leaves Diversen visible with no visible sub-tab. It is still
        // chosen as main 5, and sub -1 skips the sub check.
        QTest::newRow("geen 1 maar ook geen 0") << posities({40}, u'x') << QStringLiteral("TSDiversen()") << 5 << -1;
        QTest::newRow("rapportgenerator") << posities({49}) << QStringLiteral("TSRapportgenerator(TSRapportgeneratorRapportgenerator)")
                                          << 7 << 0;
    }

    void zichtbareTabbladen()
    {
        QFETCH(QString, rechten);
        QFETCH(QString, verwacht);
        QFETCH(int, hoofd);
        QFETCH(int, sub);
        // The three calls must run in this order: store the rights, apply visibility, then choose
        // the current sheets.
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Test"), rechten);
        scherm.ZetTabbladZichtbaarheid();
        scherm.KiesZichtbareTabbladen();
        QCOMPARE(zichtbaar(scherm), verwacht);
        if (!verwacht.isEmpty()) {
            QCOMPARE(scherm.PCHoofd->currentIndex(), hoofd);
            if (sub >= 0)
                QCOMPARE(scherm.PCSub[static_cast<std::size_t>(hoofd)]->currentIndex(), sub);
        }
    }
};

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTabbladen)
#include "test_tabbladen.moc"
