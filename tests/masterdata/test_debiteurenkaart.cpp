// The debtor card: the week columns and the window as tables of dates, the
// price a debtor pays, the composed name and the setting; on a real
// administration the rows of each sort order with their prices and week
// quantities (invoices of every status, an article not marked for
// statistics, invoices outside the window), and the tab: the card through
// the preview into a PDF (landscape, a page per debtor, the week numbers),
// the free-text choice stored only when it changes, a refused store and a
// run without rows, after which the start button is enabled again.

#include <QCheckBox>
#include <QtTest>

#include "StatistiekFixture.h"
#include "common/BereikEdit.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/Debiteurenkaart.h"
#include "masterdata/TbsPrintenDebiteuren.h"
#include "platform/db/Errors.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DateEdit.h"
#include "routines/GetalRoutines.h"

using namespace orv;
using namespace orv::test;

namespace {

DateTime dag(int j, int m, int d)
{
    return DateTime::fromYmd(j, m, d);
}

// The memory dataset's rows: debtor, article, price, total and the
// non-empty week columns ("w25=5").
QStringList kaartRijen(Debiteurenkaart &kaart)
{
    QStringList rijen;
    db::MemDataset &m = kaart.gegevens();
    for (m.first(); !m.eof(); m.next()) {
        QStringList r{m.fieldByName(QStringLiteral("Debiteurennummer")).asString(),
                      m.fieldByName(QStringLiteral("Artikelnummer")).asString(),
                      BedragNaarTekstKomma(0, 2, m.fieldByName(QStringLiteral("calcArtikelprijs")).asMoney()),
                      QString::number(m.fieldByName(QStringLiteral("TotaalAantal")).asFloat())};
        for (int k = 1; k <= KaartWeken; ++k) {
            const db::Field &f = m.fieldByName(QStringLiteral("calcAantalWeek") + MetVoorloopNullen(k, 2));
            if (!f.isNull())
                r << QStringLiteral("w%1=%2").arg(k).arg(f.asFloat());
        }
        rijen << r.join(u' ');
    }
    return rijen;
}

// Toggles a check box with the space bar, as the user does.
void kruisAan(QCheckBox *vak)
{
    vak->setFocus();
    QTest::keyClick(vak, Qt::Key_Space);
}

// The debtor card's tab, its last invoice date 30 June 2026.
TTbsPrintenDebiteuren *kaartTab(StatistiekOpstelling &o)
{
    auto *tab = o.kiesPrint<TTbsPrintenDebiteuren>(PrintDebiteuren);
    if (!tab)
        qFatal("het tabblad Debiteuren van Printen ontbreekt");
    tab->JvDateEditFactuurdatumTm->setDate(QDate(2026, 6, 30));
    return tab;
}

KaartSelectie selectie(int volgorde = 0)
{
    KaartSelectie s;
    s.volgorde = volgorde;
    s.datumTm = dag(2026, 6, 30);
    s.datumVan = KaartDatumVan(s.datumTm);
    return s;
}

} // namespace

class TestDebiteurenkaart : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    void cleanup() { report::Report::setPreviewRunner({}); }

    void weekKolom_data()
    {
        QTest::addColumn<int>("dagen");   // days before the last date
        QTest::addColumn<int>("kolom");
        for (auto [d, k] : std::initializer_list<std::pair<int, int>>{
                 {0, 26}, {1, 26}, {6, 26}, {7, 25}, {13, 25}, {14, 24}, {168, 2}, {174, 2}, {175, 1}, {176, 1}, {400, 1}})
            QTest::addRow("%d dagen", d) << d << k;
    }
    void weekKolom()
    {
        QFETCH(int, dagen);
        QFETCH(int, kolom);
        const DateTime tm = dag(2026, 6, 30);
        QCOMPARE(KaartWeekKolom(tm, tm - dagen), kolom);
    }

    // Six steps back, each clamped to the month's length.
    void datumVan_data()
    {
        QTest::addColumn<QDate>("tm");
        QTest::addColumn<QDate>("van");
        QTest::newRow("31 augustus") << QDate(2026, 8, 31) << QDate(2026, 2, 28);
        QTest::newRow("31 augustus schrikkeljaar") << QDate(2028, 8, 31) << QDate(2028, 2, 29);
        QTest::newRow("30 juni") << QDate(2026, 6, 30) << QDate(2025, 12, 28);
        QTest::newRow("15 maart") << QDate(2026, 3, 15) << QDate(2025, 9, 15);
        QTest::newRow("31 december") << QDate(2026, 12, 31) << QDate(2026, 6, 30);
    }
    void datumVan()
    {
        QFETCH(QDate, tm);
        QFETCH(QDate, van);
        QCOMPARE(KaartDatumVan(DateTime::fromDate(tm)).date(), van);
    }

    // ISO weeks around a year end: 2026 has 53 weeks, 2025 52.
    void weekLabels_data()
    {
        QTest::addColumn<QDate>("tm");
        QTest::addColumn<QList<int>>("weken");   // columns 1, 24, 25, 26
        QTest::newRow("week 53") << QDate(2027, 1, 3) << QList<int>{28, 51, 52, 53};
        QTest::newRow("na week 53") << QDate(2027, 1, 4) << QList<int>{29, 52, 53, 1};
        QTest::newRow("week 1 in december") << QDate(2026, 1, 5) << QList<int>{29, 52, 1, 2};
        QTest::newRow("29 december") << QDate(2025, 12, 29) << QList<int>{28, 51, 52, 1};
    }
    void weekLabels()
    {
        QFETCH(QDate, tm);
        QFETCH(QList<int>, weken);
        const auto labels = KaartWeekLabels(DateTime::fromDate(tm));
        QCOMPARE((QList<int>{labels[0], labels[23], labels[24], labels[25]}), weken);
    }

    void prijs_data()
    {
        QTest::addColumn<bool>("gevonden");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("prijslijst");
        QTest::addColumn<double>("lijstprijs");   // < 0: not listed
        QTest::addColumn<double>("prijs");
        QTest::newRow("prijs0") << true << 0 << 0 << -1.0 << 10.0;
        QTest::newRow("niveau 3") << true << 3 << 0 << -1.0 << 3.0;
        QTest::newRow("niveau 5") << true << 5 << 0 << -1.0 << 5.0;
        QTest::newRow("niveau 6 onbekend") << true << 6 << 0 << -1.0 << 10.0;
        QTest::newRow("prijslijst wint") << true << 3 << 7 << 9.5 << 9.5;
        QTest::newRow("prijslijst 0 telt niet") << true << 3 << 7 << 0.0 << 3.0;
        QTest::newRow("niet in prijslijst") << true << 0 << 7 << -1.0 << 10.0;
        QTest::newRow("geen prijslijst") << true << 0 << 0 << 9.5 << 10.0;
        QTest::newRow("debiteur ontbreekt") << false << 3 << 7 << 9.5 << 10.0;
    }
    void prijs()
    {
        QFETCH(bool, gevonden);
        QFETCH(int, niveau);
        QFETCH(int, prijslijst);
        QFETCH(double, lijstprijs);
        QFETCH(double, prijs);
        KaartPrijsGegevens g{.prijs0 = Money::fromUnits(10), .debiteurGevonden = gevonden, .afwijkendePrijs = niveau,
                             .artikelGevonden = true, .prijslijst = prijslijst, .prijslijstPrijs = std::nullopt};
        for (int i = 0; i < 5; ++i)
            g.prijzen[std::size_t(i)] = Money::fromUnits(i + 1);
        if (lijstprijs >= 0)
            g.prijslijstPrijs = Money::fromDouble(lijstprijs);
        QCOMPARE(KaartArtikelprijs(g), Money::fromDouble(prijs));
    }

    void naamEnInstelling()
    {
        QCOMPARE(KaartNaam(QStringLiteral("Jansen  "), QStringLiteral("J.  "), QStringLiteral("van ")),
                 QStringLiteral("Jansen J. van"));
        QCOMPARE(KaartNaam(QStringLiteral("Jansen"), QStringLiteral("   "), QStringLiteral("van")),
                 QStringLiteral("Jansen van"));
        QCOMPARE(InstellingPrintenDebiteuren(true), QStringLiteral("J") + QString(49, u' '));
        QCOMPARE(InstellingPrintenDebiteuren(false), QStringLiteral("N") + QString(49, u' '));
        QVERIFY(VrijeTekstenUitInstelling(QStringLiteral("J")));
        QVERIFY(!VrijeTekstenUitInstelling(QStringLiteral("N")));
        QVERIFY(!VrijeTekstenUitInstelling(QString()));
    }

    // Every sort order on the fixture: concept, printed and integrated
    // invoices count; B300 (not for statistics), an invoice before the
    // window and one after it do not; a line typed "a100" counts as A100.
    void volgorde_data()
    {
        QTest::addColumn<int>("volgorde");
        QTest::addColumn<bool>("eerdereVersie");   // B300's Statistiek empty instead of no
        QTest::addColumn<QStringList>("rijen");
        const QString j100 = QStringLiteral("5 A100 9,50 10 w25=5 w26=5");
        const QString j200 = QStringLiteral("5 A200 7,95 1 w26=1");
        const QString b100 = QStringLiteral("8 A100 9,50 1 w10=1");
        const QString k200 = QStringLiteral("40 A200 8,95 7 w1=7");
        const QString n200 = QStringLiteral("9 A200 8,95 2 w14=2");
        QTest::newRow("nummer") << 0 << false << QStringList{j100, j200, b100, n200, k200};
        QTest::newRow("naam") << 1 << false << QStringList{b100, n200, k200, j100, j200};
        QTest::newRow("postcode") << 2 << false << QStringList{b100, j100, j200, k200, n200};
        QTest::newRow("route") << 3 << false << QStringList{b100, k200, j100, j200, n200};
        QTest::newRow("eerdere versie") << 0 << true << QStringList{j100, j200, b100, n200, k200};
    }
    void volgorde()
    {
        QFETCH(int, volgorde);
        QFETCH(bool, eerdereVersie);
        QFETCH(QStringList, rijen);
        StatistiekOpstelling o(eerdereVersie);
        QCOMPARE(StandJet()->DAODatabaseHelvora->scalar(QStringLiteral(
                     "SELECT Statistiek IS NULL FROM FactuurArtikelen WHERE Artikelnummer='B300'")).toBool(),
                 eerdereVersie);
        Debiteurenkaart kaart(StandJet()->DAODatabaseHelvora);
        QVERIFY(kaart.vul(selectie(volgorde)));
        QCOMPARE(kaartRijen(kaart), rijen);
        // No date or number is written into the query's text.
        const QString sql = kaart.QueryDebiteurArtikel().sqlText();
        QVERIFY(!sql.contains(QStringLiteral("2026")) && !sql.contains(u'#'));
    }

    // The ranges narrow the rows; none left gives false.
    void bereiken()
    {
        StatistiekOpstelling o;
        Debiteurenkaart kaart(StandJet()->DAODatabaseHelvora);
        KaartSelectie s = selectie();
        s.factuurVan = 2;
        s.factuurTm = 4;
        s.debiteurTm = 39;
        QVERIFY(kaart.vul(s));
        QCOMPARE(kaartRijen(kaart), QStringList{QStringLiteral("5 A100 9,50 7 w25=5 w26=2")});
        s = selectie();
        s.routeVan = 5;
        QVERIFY(kaart.vul(s));
        QCOMPARE(kaartRijen(kaart).size(), 3);
        s.groepVan = 13;
        QVERIFY(!kaart.vul(s));
    }

    // Both queries find the invoices of the window by their date and read
    // only their lines, from the index of articles and quantities per
    // invoice; no query walks all lines.
    void plan()
    {
        StatistiekOpstelling o;
        Debiteurenkaart kaart(StandJet()->DAODatabaseHelvora);
        QVERIFY(kaart.vul(selectie()));
        db::Query weken(StandJet()->DAODatabaseHelvora, WeekaantallenSql());
        for (const QStringList &plan : {kaart.QueryDebiteurArtikel().queryPlan(), weken.queryPlan()}) {
            const QString tekst = plan.join(QStringLiteral("; "));
            QVERIFY2(tekst.contains(QStringLiteral("SEARCH FactuurFacturen USING INDEX ix_FactuurFacturen_Datum")),
                     qPrintable(tekst));
            QVERIFY2(tekst.contains(QStringLiteral(
                         "SEARCH FactuurFactuurregels USING COVERING INDEX "
                         "ix_FactuurFactuurregels_Factuur_Artikelnummer_Aantal (Factuur=?)")),
                     qPrintable(tekst));
            QVERIFY2(!tekst.contains(QStringLiteral("SCAN FactuurFactuurregels")), qPrintable(tekst));
        }
    }

    // The tab: the card of debtors 5 and 8 (page each) through the preview.
    void kaartPdf()
    {
        const QString pdf = m_map.filePath(QStringLiteral("kaart.pdf"));
        int getoond = 0;
        naarPdf(pdf, getoond);
        StatistiekOpstelling o;
        auto *tab = kaartTab(o);
        QCOMPARE(tab->objectName(), QStringLiteral("TbsPrintenDebiteuren"));
        tab->JvDateEditFactuurdatumVan->setDate(QDate(2026, 1, 1));
        tab->RzButtonEditDebTm->clear();
        typ(tab->RzButtonEditDebTm, QStringLiteral("8"));
        tab->CheckBoxVariabeleTeksten->setChecked(true);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(getoond, 1);
        QVERIFY(tab->SpdButtonStart->isEnabled());
        // The typed from-date is replaced by the window's first day.
        QCOMPARE(tab->JvDateEditFactuurdatumVan->date(), QDate(2025, 12, 28));

        QCOMPARE(report::test::pdfPageCount(pdf), 2);
        QCOMPARE(report::test::pdfPageSize(pdf), QStringLiteral("842 x 595"));
        const QStringList blad1 = pdfRegels(pdf, 1);
        const QString alles = blad1.join(u'\n');
        for (const QString &deel : {QStringLiteral("Debiteurenkaart"), QStringLiteral("Administratie: 17 Handel Testbedrijf"),
                                    QStringLiteral("Debiteur: 5 Jansen"), QStringLiteral("Levert op dinsdag"),
                                    QStringLiteral("Verkochte aantallen van de afgelopen 26 weken vanaf: 28-12-2025 t/m 30-06-2026"),
                                    QStringLiteral("A100 Kaas jong 9,50 10 5 5"), QStringLiteral("A200 kaasschaaf 7,95 1 1"),
                                    QStringLiteral("Prijslijst: 7 Abbekerk"), QStringLiteral("Blad: 1")})
            QVERIFY2(alles.contains(deel), qPrintable(deel + QStringLiteral(" in:\n") + alles));
        QVERIFY(!alles.contains(QStringLiteral("Boter")));
        const QString blad2 = pdfRegels(pdf, 2).join(u'\n');
        QVERIFY2(blad2.contains(QStringLiteral("Debiteur: 8 a_b handel")), qPrintable(blad2));
        QVERIFY(blad2.contains(QStringLiteral("A100 Kaas jong 9,50 1 1")));
        QVERIFY(!blad2.contains(QStringLiteral("Jansen")));
        QVERIFY(blad2.contains(QStringLiteral("Blad: 2")));
    }

    // The week labels are the ISO weeks of the window, ending in week 27.
    void weeknummersInPdf()
    {
        const QString pdf = m_map.filePath(QStringLiteral("weken.pdf"));
        int getoond = 0;
        naarPdf(pdf, getoond);
        StatistiekOpstelling o;
        auto *tab = kaartTab(o);
        tab->RzButtonEditDebVan->setText(QStringLiteral("40"));
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(getoond, 1);
        QString kop = QStringLiteral("Artikelnr. Artikelnaam Prijs Aant");
        for (int w = 2; w <= 27; ++w)
            kop += u' ' + QString::number(w);
        const QString tekst = pdfRegels(pdf).join(u'\n');
        QVERIFY2(tekst.contains(kop), qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("A200 kaasschaaf 8,95 7 7")));
        QVERIFY(!tekst.contains(QStringLiteral("Levert op dinsdag")));
    }

    // The free-text choice is written when it changes, and only then; a
    // refused store and a run without rows leave the start button enabled.
    void instelling()
    {
        int getoond = 0;
        report::Report::setPreviewRunner([&getoond](report::PreviewDialog &) { ++getoond; });
        StatistiekOpstelling o;
        db::Table &ctr = *StandFac()->TableFCtr;
        PostTeller teller(ctr);
        auto *tab = kaartTab(o);
        QVERIFY(!tab->CheckBoxVariabeleTeksten->isChecked());
        kruisAan(tab->CheckBoxVariabeleTeksten);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(teller.geschreven(), 1);
        QCOMPARE(getoond, 2);
        QCOMPARE(ctr.fieldByName(QStringLiteral("PrintenDebiteuren")).asString(), QStringLiteral("J") + QString(49, u' '));

        // Opening the tab again shows the stored choice.
        klikTab(o.scherm.PCSub[3], PrintArtikelen);
        tab = kaartTab(o);
        QVERIFY(tab->CheckBoxVariabeleTeksten->isChecked());

        // Refused: the run goes on, the button comes back.
        teller.weiger(true);
        kruisAan(tab->CheckBoxVariabeleTeksten);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QVERIFY(tab->SpdButtonStart->isEnabled());
        QCOMPARE(getoond, 3);
        QVERIFY(!ctr.isEditing());
        QCOMPARE(ctr.fieldByName(QStringLiteral("PrintenDebiteuren")).asString().left(1), QStringLiteral("J"));

        // No rows: the message, nothing shown, the button back.
        teller.weiger(false);
        tab->RzButtonEditGroepVan->setText(QStringLiteral("13"));
        QVERIFY(geenGegevens(o, tab->SpdButtonStart, getoond));
    }
};

QTEST_MAIN(TestDebiteurenkaart)
#include "test_debiteurenkaart.moc"
