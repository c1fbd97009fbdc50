// The article sales statistics: the column dates by months and by weeks,
// the active columns, the first end date and the setting as tables of
// cases; on a real administration the sums per article and column by the
// line's date and by the invoice's, the filter that drops articles without
// sales, and the tab: the report with three columns through the preview
// into a PDF (subtotals, grand total, no empty group), the block unit and
// size stored and shown on the next opening.

#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "StatistiekFixture.h"
#include "common/BereikEdit.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/Artikelstatistiek.h"
#include "masterdata/TbsPrintenArtikelen.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Table.h"
#include "platform/widgets/DateEdit.h"
#include "routines/GetalRoutines.h"

using namespace orv;
using namespace orv::test;

namespace {

// Shows a column as "van..tm" in dd-MM-yyyy, so 1 to 31 March 2026 reads "01-03-2026..31-03-2026"
// and tests can compare columns as plain text.
QString kolomTekst(const DatumKolom &k)
{
    // An empty date prints as "-" instead of being dereferenced, so a column whose to-date was
    // reset still formats, e.g. "01-07-2025..-".
    const auto d = [](const std::optional<DateTime> &x) {
        return x ? x->date().toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("-");
    };
    return d(k.van) + QStringLiteral("..") + d(k.tm);
}

// Columns 1, 2 and 9.
QStringList drieKolommen(const DatumKolommen &k)
{
    // Indexes 0, 1 and 8 are columns 1, 2 and 9, so the DatumKolommen passed in must hold at least
    // nine columns.
    return {kolomTekst(k[0]), kolomTekst(k[1]), kolomTekst(k[8])};
}

// The memory dataset's rows as shown: article and the active values.
QStringList waarden(Artikelstatistiek &s, int kolommen)
{
    QStringList rijen;
    // The walk below moves this dataset's own cursor and leaves it at the end, which is why sommen
    // calls first() again before reading Waarde4.
    db::MemDataset &m = s.JvMemoryDataArtikelen();
    // Only the rows the dataset currently exposes are listed; with its filter on, unsold articles
    // do not appear.
    for (m.first(); !m.eof(); m.next()) {
        QStringList r{m.fieldByName(QStringLiteral("Artikelnummer")).asString()};
        // Waarde1 up to Waarde<kolommen> are formatted with a comma and two decimals, so 125
        // becomes "125,00".
        for (int k = 1; k <= kolommen; ++k)
            r << BedragNaarTekstKomma(0, 2, m.fieldByName(QStringLiteral("Waarde%1").arg(k)).asMoney());
        // One row becomes one string, e.g. "A100 125,00 12,50 0,00".
        rijen << r.join(u' ');
    }
    return rijen;
}

// Chooses a radio button with the space bar, as the user does.
void kies(QRadioButton *knop)
{
    // The button gets focus and then the space key, so it changes the way a press from the
    // keyboard does rather than through a direct property set.
    knop->setFocus();
    QTest::keyClick(knop, Qt::Key_Space);
}

// Builds three-month columns ending 30-06-2026: 01-04..30-06-2026, 01-01..31-03-2026,
// 01-10..31-12-2025, and so on backwards.
StatistiekSelectie selectie(bool datumFactuur, bool aantal)
{
    StatistiekSelectie s;
    s.kolommen = VulKolommenMaanden(3, DateTime::fromYmd(2026, 6, 30));
    // Emptying column 4's to-date leaves three active columns, as the actief cases show (column 3
    // empty gives 2), so only Waarde1 to Waarde3 are filled.
    s.kolommen[3].tm.reset();
    s.datumFactuur = datumFactuur;
    s.aantal = aantal;
    return s;
}

} // namespace

// Each slot builds its own administration through a local StatistiekOpstelling; m_map is a
// temporary directory for the PDFs the report tests write, removed together with the test object.
class TestArtikelstatistiek : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    // Runs after every slot: the preview runners capture a local counter by reference, and
    // resetting the runner keeps it from outliving that slot.
    void cleanup() { report::Report::setPreviewRunner({}); }

    // Each row gives the last date, the months per column and the expected columns 1, 2 and 9; for
    // quarters ending 30-09-2026, column 9 lies eight blocks (24 months) back, on
    // 01-07-2024..30-09-2024.
    void maanden_data()
    {
        QTest::addColumn<QDate>("eind");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QStringList>("kolommen");
        QTest::newRow("kwartalen") << QDate(2026, 9, 30) << 3
                                   << QStringList{"01-07-2026..30-09-2026", "01-04-2026..30-06-2026",
                                                  "01-07-2024..30-09-2024"};
        QTest::newRow("maand") << QDate(2026, 3, 31) << 1
                               << QStringList{"01-03-2026..31-03-2026", "01-02-2026..28-02-2026",
                                              "01-07-2025..31-07-2025"};
        // In a leap year column 2 must end on 29 February, not on the 28th.
        QTest::newRow("schrikkeljaar") << QDate(2028, 3, 31) << 1
                                       << QStringList{"01-03-2028..31-03-2028", "01-02-2028..29-02-2028",
                                                      "01-07-2027..31-07-2027"};
        // An end date in mid-month makes each column start the day after the same date a month
        // earlier: 16-02..15-03-2026.
        QTest::newRow("midden in maand") << QDate(2026, 3, 15) << 1
                                         << QStringList{"16-02-2026..15-03-2026", "16-01-2026..15-02-2026",
                                                        "16-06-2025..15-07-2025"};
        QTest::newRow("30 januari") << QDate(2026, 1, 30) << 1
                                    << QStringList{"31-12-2025..30-01-2026", "30-11-2025..30-12-2025",
                                                   "30-04-2025..29-05-2025"};
        // Twelve months per column gives calendar years, so column 9 is 2018, eight years before
        // 2026.
        QTest::newRow("jaar") << QDate(2026, 12, 31) << 12
                              << QStringList{"01-01-2026..31-12-2026", "01-01-2025..31-12-2025",
                                             "01-01-2018..31-12-2018"};
    }
    void maanden()
    {
        QFETCH(QDate, eind);
        QFETCH(int, aantal);
        QFETCH(QStringList, kolommen);
        // Only columns 1, 2 and 9 are checked; the others follow from the same stepping.
        QCOMPARE(drieKolommen(VulKolommenMaanden(aantal, DateTime::fromDate(eind))), kolommen);
    }

    // Blocks of weeks; ending on a Sunday each column runs Monday to Sunday.
    void weken_data()
    {
        QTest::addColumn<QDate>("eind");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QStringList>("kolommen");
        // Blocks of 14 days ending Sunday 28-06-2026; column 9 lies 8 × 14 = 112 days earlier,
        // ending 08-03-2026.
        QTest::newRow("2 weken op zondag") << QDate(2026, 6, 28) << 2
                                           << QStringList{"15-06-2026..28-06-2026", "01-06-2026..14-06-2026",
                                                          "23-02-2026..08-03-2026"};
        // 04-01-2026 is a Sunday, so the single-week column runs from Monday 29-12-2025 across the
        // year boundary.
        QTest::newRow("1 week over jaargrens") << QDate(2026, 1, 4) << 1
                                               << QStringList{"29-12-2025..04-01-2026", "22-12-2025..28-12-2025",
                                                              "03-11-2025..09-11-2025"};
    }
    void weken()
    {
        QFETCH(QDate, eind);
        QFETCH(int, aantal);
        QFETCH(QStringList, kolommen);
        const DatumKolommen k = VulKolommenWeken(aantal, DateTime::fromDate(eind));
        QCOMPARE(drieKolommen(k), kolommen);
        // Both rows end on a Sunday, so the weekday checks below run for every row here.
        if (eind.dayOfWeek() == Qt::Sunday) {
            for (const DatumKolom &kolom : k) {
                QCOMPARE(kolom.van->date().dayOfWeek(), int(Qt::Monday));
                QCOMPARE(kolom.tm->date().dayOfWeek(), int(Qt::Sunday));
                // The difference of two DateTimes is in days, and both ends are inclusive, so two
                // weeks give 13.
                QCOMPARE(*kolom.tm - *kolom.van, 7.0 * aantal - 1);
            }
        }
    }

    // ActieveKolommen counts the columns before the first empty to-date (column 3 empty gives 2),
    // but an empty to-date in column 1 does not cut the count, which stays 9.
    void actief_data()
    {
        QTest::addColumn<int>("leeg");   // the column whose to-date is empty; 0: none
        QTest::addColumn<int>("actief");
        QTest::newRow("alle") << 0 << 9;
        QTest::newRow("kolom 3 leeg") << 3 << 2;
        QTest::newRow("kolom 2 leeg") << 2 << 1;
        QTest::newRow("kolom 9 leeg") << 9 << 8;
        QTest::newRow("kolom 1 leeg telt mee") << 1 << 9;
    }
    void actief()
    {
        QFETCH(int, leeg);
        QFETCH(int, actief);
        DatumKolommen k = VulKolommenMaanden(1, DateTime::fromYmd(2026, 6, 30));
        // The 1-based column number from the table becomes a 0-based index.
        if (leeg > 0)
            k[std::size_t(leeg - 1)].tm.reset();
        QCOMPARE(ActieveKolommen(k), actief);
    }

    // Months end on the current quarter's last day (14-05-2026 gives 30-06-2026), weeks on the
    // coming Sunday (Wednesday 01-07-2026 gives 05-07-2026); an invoicing year that ends earlier
    // caps the date.
    void eersteEinddatum_data()
    {
        QTest::addColumn<bool>("weken");
        QTest::addColumn<QDate>("vandaag");
        QTest::addColumn<QDate>("eindeJaar");   // invalid: none
        QTest::addColumn<QDate>("eind");
        QTest::newRow("kwartaal 2") << false << QDate(2026, 5, 14) << QDate(2026, 12, 31) << QDate(2026, 6, 30);
        QTest::newRow("kwartaal 1") << false << QDate(2026, 1, 1) << QDate() << QDate(2026, 3, 31);
        QTest::newRow("kwartaal 4") << false << QDate(2026, 12, 31) << QDate(2026, 12, 31) << QDate(2026, 12, 31);
        QTest::newRow("week") << true << QDate(2026, 7, 1) << QDate(2026, 12, 31) << QDate(2026, 7, 5);
        QTest::newRow("week op zondag") << true << QDate(2026, 7, 5) << QDate() << QDate(2026, 7, 5);
        QTest::newRow("jaar gesloten") << false << QDate(2026, 5, 14) << QDate(2025, 12, 31) << QDate(2025, 12, 31);
        QTest::newRow("jaar eindigt eerder") << true << QDate(2026, 7, 1) << QDate(2026, 6, 30) << QDate(2026, 6, 30);
    }
    void eersteEinddatum()
    {
        QFETCH(bool, weken);
        QFETCH(QDate, vandaag);
        QFETCH(QDate, eindeJaar);
        QFETCH(QDate, eind);
        const std::optional<DateTime> jaar =
            eindeJaar.isValid() ? std::optional(DateTime::fromDate(eindeJaar)) : std::nullopt;
        QCOMPARE(EersteEinddatum(weken, DateTime::fromDate(vandaag), jaar).date(), eind);
    }

    void instelling()
    {
        // The stored setting is 50 characters: W or M, the count in two digits, then 47 blanks.
        QCOMPARE(InstellingPrintenArtikelen({.weken = true, .aantal = 5}), QStringLiteral("W05") + QString(47, u' '));
        QCOMPARE(InstellingPrintenArtikelen({.weken = false, .aantal = 12}), QStringLiteral("M12") + QString(47, u' '));
        const auto lees = [](const char *t) {
            const ArtikelInstelling i = LeesInstellingArtikelen(QString::fromLatin1(t));
            return (i.weken ? QStringLiteral("W") : QStringLiteral("M")) + QString::number(i.aantal);
        };
        // Reading is lenient: empty text or a zero count falls back to 3 months, an unknown letter
        // reads as months with its number kept, and "W" without a number keeps weeks with 3.
        QCOMPARE(lees("W05"), QStringLiteral("W5"));
        QCOMPARE(lees(""), QStringLiteral("M3"));
        QCOMPARE(lees("M00"), QStringLiteral("M3"));
        QCOMPARE(lees("X12"), QStringLiteral("M12"));
        QCOMPARE(lees("W"), QStringLiteral("W3"));
    }

    // The sums of three columns (column 4 switched off) by the line's date
    // and by the invoice's, turnover and quantity: invoice 8 is dated in
    // April, its line in March. C400 and D500 sold nothing and drop out.
    void sommen_data()
    {
        QTest::addColumn<bool>("datumFactuur");
        QTest::addColumn<bool>("aantal");
        QTest::addColumn<bool>("eerdereVersie");   // B300's Statistiek empty instead of no
        QTest::addColumn<QStringList>("rijen");
        // By line date A200 sells 8,95, 80,55 and 895,00. By invoice date invoice 8 moves 17,90
        // from column 2 to column 1: 8,95 + 17,90 = 26,85 and 80,55 − 17,90 = 62,65.
        QTest::newRow("omzet regeldatum") << false << false << false
                                          << QStringList{"A100 125,00 12,50 0,00", "A200 8,95 80,55 895,00"};
        QTest::newRow("omzet factuurdatum") << true << false << false
                                            << QStringList{"A100 125,00 12,50 0,00", "A200 26,85 62,65 895,00"};
        QTest::newRow("aantal regeldatum") << false << true << false
                                           << QStringList{"A100 10,00 1,00 0,00", "A200 1,00 9,00 100,00"};
        // B300's Statistiek is NULL instead of no here, yet the rows stay the same as in the first
        // case.
        QTest::newRow("eerdere versie") << false << false << true
                                        << QStringList{"A100 125,00 12,50 0,00", "A200 8,95 80,55 895,00"};
    }
    void sommen()
    {
        QFETCH(bool, datumFactuur);
        QFETCH(bool, aantal);
        QFETCH(bool, eerdereVersie);
        QFETCH(QStringList, rijen);
        StatistiekOpstelling o(eerdereVersie);
        // Confirms the administration really holds NULL for B300 exactly when the flag asks for
        // it, so the last row tests what it claims.
        QCOMPARE(StandJet()->DAODatabaseHelvora->scalar(QStringLiteral(
                     "SELECT Statistiek IS NULL FROM FactuurArtikelen WHERE Artikelnummer='B300'")).toBool(),
                 eerdereVersie);
        Artikelstatistiek s(StandJet()->DAODatabaseHelvora);
        // vul returns true when rows were found; the filter test shows false for a window without
        // sales.
        QVERIFY(s.vul(selectie(datumFactuur, aantal)));
        QCOMPARE(waarden(s, 3), rijen);
        // Column 4 and on stay empty; the filter hides the two unsold articles.
        db::MemDataset &m = s.JvMemoryDataArtikelen();
        m.first();
        QVERIFY(m.fieldByName(QStringLiteral("Waarde4")).isNull());
        // Switching the filter off brings back the two unsold articles, four rows in all.
        m.setFiltered(false);
        QCOMPARE(m.recordCount(), 4);
        s.sluit();
    }

    // Ranges and a window without sales.
    void filter()
    {
        StatistiekOpstelling o;
        Artikelstatistiek s(StandJet()->DAODatabaseHelvora);
        StatistiekSelectie sel = selectie(false, false);
        // Only A200 lies in turnover group 5 or higher.
        sel.omzetgroepVan = 5;
        QVERIFY(s.vul(sel));
        QCOMPARE(waarden(s, 3), QStringList{QStringLiteral("A200 8,95 80,55 895,00")});
        sel = selectie(false, false);
        // The bound "a1zz" keeps A100 but drops A200, so article numbers are compared without
        // regard to case: in plain ASCII order "A200" would sort below "a1zz".
        sel.artikelTm = QStringLiteral("a1zz");
        QVERIFY(s.vul(sel));
        QCOMPARE(waarden(s, 1), QStringList{QStringLiteral("A100 125,00")});
        sel = selectie(false, false);
        // One month per column ending 30-06-2025, with column 2 switched off, leaves a single
        // column without sales; vul then returns false and leaves the dataset closed.
        sel.kolommen = VulKolommenMaanden(1, DateTime::fromYmd(2025, 6, 30));
        sel.kolommen[1].tm.reset();
        QVERIFY(!s.vul(sel));
        QVERIFY(!s.JvMemoryDataArtikelen().isActive());
    }

    // The tab: three columns filled by months from 30-06-2026, column 4
    // switched off; the report through the preview.
    void rapportPdf()
    {
        const QString pdf = m_map.filePath(QStringLiteral("statistiek.pdf"));
        int getoond = 0;
        // The preview is routed into the PDF file and counted in getoond.
        naarPdf(pdf, getoond);
        StatistiekOpstelling o;
        auto *tab = o.kiesPrint<TTbsPrintenArtikelen>(PrintArtikelen);
        QVERIFY(tab);
        tab->JvDateEditDatumTm[0]->setDate(QDate(2026, 6, 30));
        kies(tab->RadioButtonMaand);
        tab->RzSpinEditAantal->setValue(3);
        // Filling the columns from column 1's end, three months each, makes column 2 start on
        // 01-01-2026.
        QTest::mouseClick(tab->SpdButtonBerekenDatum, Qt::LeftButton);
        QCOMPARE(tab->JvDateEditDatumVan[1]->date(), QDate(2026, 1, 1));
        // Emptying column 4's end switches it off before the run.
        tab->JvDateEditDatumTm[3]->setDate(QDate());
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(getoond, 1);
        QVERIFY(tab->SpdButtonStart->isEnabled() && tab->SpdButtonBerekenDatum->isEnabled());
        // After the run the buttons work again and the dataset is closed.
        QVERIFY(!tab->statistiek().JvMemoryDataArtikelen().isActive());

        QCOMPARE(report::test::pdfPageCount(pdf), 1);
        // 842 by 595 points is A4 in landscape.
        QCOMPARE(report::test::pdfPageSize(pdf), QStringLiteral("842 x 595"));
        const QStringList tekst = pdfRegels(pdf);
        const QString alles = tekst.join(u'\n');
        // The header rows carry the columns' from-dates and to-dates, and the grand total adds the
        // groups: 125,00 + 8,95 = 133,95 and 12,50 + 80,55 = 93,05.
        for (const QString &deel :
             {QStringLiteral("Statistiek artikelen"), QStringLiteral("Administratie: 17 Handel Testbedrijf"),
              QStringLiteral("01-04-2026 01-01-2026 01-10-2025"), QStringLiteral("30-06-2026 31-03-2026 31-12-2025"),
              QStringLiteral("Omzet"), QStringLiteral("Zuid"), QStringLiteral("Kaas jong stuk 125,00 12,50 0,00"),
              QStringLiteral("Subtotaal 125,00 12,50 0,00"), QStringLiteral("Abbekerk"),
              QStringLiteral("kaasschaaf stuk 8,95 80,55 895,00"), QStringLiteral("Subtotaal 8,95 80,55 895,00"),
              QStringLiteral("Totaal generaal 133,95 93,05 895,00"), QStringLiteral("Blad: 1")})
            QVERIFY2(alles.contains(deel), qPrintable(deel + QStringLiteral(" in:\n") + alles));
        // None of these may appear; 01-07-2025 would be the switched-off column 4's start date.
        for (const QString &niet : {QStringLiteral("Kaasmes"), QStringLiteral("Melk"), QStringLiteral("Noord"),
                                    QStringLiteral("Boter"), QStringLiteral("01-07-2025")})
            QVERIFY2(!alles.contains(niet), qPrintable(niet));
    }

    // A date typed that cannot be read is refused with a message naming
    // its column, as the debtor card does: nothing runs, the setting is
    // not written, the buttons serve again.
    void onleesbareDatum_data()
    {
        QTest::addColumn<int>("kolom");
        QTest::addColumn<bool>("einddatum");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("melding");
        // Each row names the column, whether its end or start date is typed, the unreadable text
        // and the exact message expected; column 9 is still checked after an empty end date in an
        // earlier column.
        QTest::newRow("31 februari") << 3 << true << "31-02-2026" << "Kolom 3: de einddatum is geen geldige datum";
        QTest::newRow("letter O voor een nul") << 2 << true << "31-O3-2026" << "Kolom 2: de einddatum is geen geldige datum";
        QTest::newRow("begindatum") << 1 << false << "01-13-2026" << "Kolom 1: de begindatum is geen geldige datum";
        QTest::newRow("na een lege einddatum") << 9 << true << "3l-12-2024" << "Kolom 9: de einddatum is geen geldige datum";
    }
    void onleesbareDatum()
    {
        QFETCH(int, kolom);
        QFETCH(bool, einddatum);
        QFETCH(QString, tekst);
        QFETCH(QString, melding);
        int getoond = 0;
        report::Report::setPreviewRunner([&getoond](report::PreviewDialog &) { ++getoond; });
        StatistiekOpstelling o;
        // Counts the writes to the control table, so the test can prove the setting was not
        // stored.
        PostTeller teller(*StandFac()->TableFCtr);
        auto *tab = o.kiesPrint<TTbsPrintenArtikelen>(PrintArtikelen);
        tab->JvDateEditDatumTm[0]->setDate(QDate(2026, 6, 30));
        kies(tab->RadioButtonWeek);
        QTest::mouseClick(tab->SpdButtonBerekenDatum, Qt::LeftButton);
        // Emptying column 5's end date first puts column 9 past an empty column.
        if (kolom == 9)
            tab->JvDateEditDatumTm[4]->setDate(QDate());
        // Picks the end-date or the start-date edit of the requested column.
        ui::DateEdit *edit = (einddatum ? tab->JvDateEditDatumTm : tab->JvDateEditDatumVan)[std::size_t(kolom - 1)];
        typOver(edit, tekst);
        // The edit must keep the unreadable text as typed, so the refusal comes from the start
        // button's check.
        QCOMPARE(edit->text(), tekst);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(o.dialogen.messageTexts(), QStringList{melding});
        QCOMPARE(getoond, 0);
        // No write happened: the setting is not stored when the run is refused.
        QCOMPARE(teller.geschreven(), 0);
        QVERIFY(tab->SpdButtonStart->isEnabled() && tab->SpdButtonBerekenDatum->isEnabled());
    }

    // Week blocks of 5 are stored (W05 and blanks, written once) and
    // shown on the next opening; a run without sales says so.
    void bewaardeInstelling()
    {
        int getoond = 0;
        report::Report::setPreviewRunner([&getoond](report::PreviewDialog &) { ++getoond; });
        StatistiekOpstelling o;
        db::Table &ctr = *StandFac()->TableFCtr;
        PostTeller teller(ctr);
        auto *tab = o.kiesPrint<TTbsPrintenArtikelen>(PrintArtikelen);
        // A fresh administration opens with months and a count of 3.
        QVERIFY(tab->RadioButtonMaand->isChecked());
        QCOMPARE(tab->RzSpinEditAantal->value(), 3);
        kies(tab->RadioButtonWeek);
        tab->RzSpinEditAantal->setValue(5);
        tab->JvDateEditDatumTm[0]->setDate(QDate(2026, 6, 28));
        QTest::mouseClick(tab->SpdButtonBerekenDatum, Qt::LeftButton);
        // Five weeks ending Sunday 28-06-2026 span 35 days, so column 1 starts 34 days earlier, on
        // 25-05-2026.
        QCOMPARE(tab->JvDateEditDatumVan[0]->date(), QDate(2026, 5, 25));
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        // The second run finds the setting unchanged, which is why only one write is counted for
        // two previews.
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(getoond, 2);
        QCOMPARE(teller.geschreven(), 1);
        QCOMPARE(ctr.fieldByName(QStringLiteral("PrintenArtikelen")).asString(), QStringLiteral("W05") + QString(47, u' '));

        // Leaving for another tab and coming back reopens this tab, which then reads the stored
        // setting.
        klikTab(o.scherm.PCSub[3], PrintDebiteuren);
        tab = o.kiesPrint<TTbsPrintenArtikelen>(PrintArtikelen);
        QVERIFY(tab->RadioButtonWeek->isChecked());
        QCOMPARE(tab->RzSpinEditAantal->value(), 5);
        // The invoicing year ends on 31-12-2026: column 1 ends on this week's Sunday.
        QCOMPARE(tab->JvDateEditDatumTm[0]->date(), EersteEinddatum(true, DateTime::today(), DateTime::fromYmd(2026, 12, 31)).date());

        // Turnover group 12 and higher has no sales, so the run ends with the no-data message that
        // geenGegevens checks.
        tab->RzButtonEditOmzGrpVan->setText(QStringLiteral("12"));
        QVERIFY(geenGegevens(o, tab->SpdButtonStart, getoond));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestArtikelstatistiek)
#include "test_artikelstatistiek.moc"
