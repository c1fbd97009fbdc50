// The lists of the simple fixed-data tabs: printed from the tab's print
// button through the preview into a PDF, read back with pdftotext: the
// title, the administration, the column captions, the lines in key order
// with their formats, the foot; and the copies they read closed with the tab.
// The article and price-list article lists through their print dialogs:
// the range and the order chosen, the turnover groups and the prices
// without and with VAT.

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "PdfLijst.h"
#include "VastFixture.h"
#include "common/BereikEdit.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "masterdata/ArtikelPrijzen.h"
#include "masterdata/FrmPrtArtSchema.h"
#include "masterdata/FrmPrtPrlArtSchema.h"
#include "masterdata/TbsVast.h"
#include "masterdata/TbsVastAfwPrijslijstartikelen.h"
#include "masterdata/TbsVastArtikelen.h"

using namespace orv;
using namespace orv::test;

// Checks the fixed-data lists and the article lists as printed PDFs. Each test calls naarPdf so
// that the preview writes into a PDF in the temporary map and counts how often it was shown. It
// then builds a VastOpstelling, clicks a print button or answers a print dialog, and reads the PDF
// back with pdfRegels. inVolgorde checks that the expected lines stand in the given order.
// artikelPrijzen checks the VAT arithmetic of prijzenExclIncl directly, without a window.
// Declaring VastTab a metatype is what lets it serve as a QTest data column.
Q_DECLARE_METATYPE(orv::test::VastTab)

namespace {

// Expected and actual amounts both pass through this conversion, so rows written as doubles
// compare as Money.
Money bedrag(double waarde)
{
    return Money::fromDouble(waarde);
}

} // namespace

// m_map holds one PDF per test row, each named after its data tag, so rows never write over each
// other's file.
class TestVastLijsten : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    // QtTest runs cleanup after every test row, so the preview runner set by naarPdf never carries
    // over into the next row.
    void cleanup() { report::Report::setPreviewRunner({}); }

    void lijst_data()
    {
        QTest::addColumn<VastTab>("sub");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("regels");   // the lines of the PDF that must stand in it, in this order
        // The lines follow numeric key order 4, 7, 12, 30, not text order, which would put 12 and
        // 30 before 4.
        QTest::newRow("routes") << Routes << "Printen van routes"
                                << QStringList{"Routes", "Nummer Naam", "4 Zuid", "7 Abbekerk", "12 Noord",
                                               "30 ABC-straat"};
        QTest::newRow("valutakodes")
            << Valutakodes << "Printen van valutakodes"
            << QStringList{"Valutakodes",
                           "Nummer Omschrijving Omschrijving verkort Koers Optelwaarde grootboek Afrondingspositie",
                           "4 Zuid ZUI 6,00000 400 2", "12 Noord NOO 18,00000 1200 2", "30 ABC-straat ABC 45,00000 3000 2"};
        QTest::newRow("groepen") << Groepen << "Printen van groepen"
                                 << QStringList{"Groepen", "Nummer Naam Omzetsoort", "4 Zuid 4", "7 Abbekerk 2",
                                                "30 ABC-straat 0"};
        QTest::newRow("prijslijsten") << Prijslijsten << "Printen van gegevens prijslijsten"
                                      << QStringList{"Prijslijsten", "Nummer Naam Valutakode", "4 Zuid 4 ZUI",
                                                     "12 Noord 4 ZUI"};
        // This list has two caption lines: the group caption stands above the numbered ledger
        // columns 1 to 4.
        QTest::newRow("artikelgroepen") << Artikelgroepen << "Printen van artikelgroepen"
                                        << QStringList{"Artikelgroepen", "Grootboekrekeningen omzet",
                                                       "Nummer Naam 1 2 3 4", "4 Zuid 8000 8010 8000 8010",
                                                       "30 ABC-straat 8000 8010 8000 8010"};
    }
    void lijst()
    {
        QFETCH(VastTab, sub);
        QFETCH(QString, hint);
        QFETCH(QStringList, regels);
        // The data tag names the file, for example "routes.pdf" for the first row.
        const QString pdf = m_map.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        int getoond = 0;
        // The redirect must be in place before the click, or the print would open a real preview
        // and getoond would stay 0.
        naarPdf(pdf, getoond);
        VastOpstelling o;
        auto *tab = o.kies<TTbsVast>(sub);
        auto *knop = tab->findChild<QToolButton *>(QStringLiteral("SpdPrint"));
        QCOMPARE(knop->toolTip(), hint);
        QTest::mouseClick(knop, Qt::LeftButton);
        // One click must give exactly one preview.
        QCOMPARE(getoond, 1);

        const QStringList tekst = pdfRegels(pdf);
        QString fout;
        QVERIFY2(inVolgorde(tekst, regels, fout), qPrintable(fout));
        QCOMPARE(tekst.at(1), QStringLiteral("Administratie: 17 Handel Testbedrijf"));
        // The foot holds the print time, so it is matched by pattern: dd-mm-yyyy hh:mm and page 1.
        QVERIFY2(QRegularExpression(QStringLiteral("^Datum: \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d Blad: 1$"))
                     .match(tekst.last())
                     .hasMatch(),
                 qPrintable(tekst.last()));
        QCOMPARE(report::test::pdfPageCount(pdf), 1);

        // Leaving the tab closes the copies the list read.
        TStandFacK &k = *StandFacK();
        // This is true while any of the five K copies is active. Printing leaves the copy it read
        // open until the tab is left.
        const auto open = [&] {
            return k.TableKRou->isActive() || k.TableKVal->isActive() || k.TableKGrp->isActive()
                   || k.TableKPrl->isActive() || k.TableKOmzGrp->isActive();
        };
        QVERIFY(open());
        // Choosing Debiteuren in the sub-tab control of main page 4 leaves the fixed-data tab.
        klikTab(o.scherm.PCSub[4], Debiteuren);
        QVERIFY(!open());
    }

    // The price without and with VAT of one article price.
    void artikelPrijzen_data()
    {
        QTest::addColumn<double>("prijs");
        QTest::addColumn<int>("kode");
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<double>("exclusief");
        QTest::addColumn<double>("metBTW");
        // Codes 1 and 2 take 21 and 9 percent from the list passed in the test. Inclusive 10,00 at
        // 21 percent gives 10 / 1.21 = 8.264, so 8,26. Exclusive 10,00 gives 12,10.
        QTest::newRow("inclusief") << 10.0 << 1 << true << 8.26 << 10.0;
        QTest::newRow("exclusief") << 10.0 << 1 << false << 10.0 << 12.10;
        // 0,50 × 1.21 = 0,605 rounds up to 0,61. The negative row shows that -0,605 rounds to
        // -0,61, away from zero.
        QTest::newRow("halve cent op") << 0.50 << 1 << false << 0.50 << 0.61;
        QTest::newRow("halve cent af") << -0.50 << 1 << false << -0.50 << -0.61;
        QTest::newRow("inclusief negatief") << -10.0 << 1 << true << -8.26 << -10.0;
        // Code 0 and code 6, which has no percentage in the list, leave the price the same with or
        // without VAT, inclusive or not.
        QTest::newRow("kode 0") << 7.77 << 0 << false << 7.77 << 7.77;
        QTest::newRow("kode 0 inclusief") << 7.77 << 0 << true << 7.77 << 7.77;
        QTest::newRow("kode zonder percentage") << 7.77 << 6 << false << 7.77 << 7.77;
        // 12,50 × 1.09 = 13,625 rounds to 13,63.
        QTest::newRow("9 procent") << 12.50 << 2 << false << 12.50 << 13.63;
    }
    void artikelPrijzen()
    {
        QFETCH(double, prijs);
        QFETCH(int, kode);
        QFETCH(bool, inclusief);
        QFETCH(double, exclusief);
        QFETCH(double, metBTW);
        // The last argument says whether prijs already includes VAT. The result carries both the
        // exclusive and the inclusive amount.
        const auto p = prijzenExclIncl(bedrag(prijs), btwPercentage(kode, {21.0, 9.0, 0, 0, 0}), inclusief);
        QCOMPARE(p.exclusief, bedrag(exclusief));
        QCOMPARE(p.inclusief, bedrag(metBTW));
    }

    // The article list from the articles tab: the range (a from-number above
    // the to-number becomes the to-number; letters compare without regard to
    // case), the turnover groups in number order, the articles by number or
    // by name within their group.
    void artikelLijst_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("tm");
        QTest::addColumn<bool>("alfabet");
        QTest::addColumn<QString>("vanNa");
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<QStringList>("niet");
        const QString kolommen = QStringLiteral("Nummer Naam Prijs excl. BTW Prijs incl. BTW BTW-kode");
        // The turnover groups print in number order, 4 then 7, each with its own caption line.
        // Within a group the articles go by number, so A100 comes before KAAS.
        QTest::newRow("standaard") << QString() << QStringLiteral("ZZZ") << false << QString()
                                   << QStringList{"Artikelen", "Artikel: t/m ZZZ", "Artikelgroep: 4 Zuid", kolommen,
                                                  "A100 Kaas jong 12,50 13,63 2", "KAAS Appel 0,50 0,50 0",
                                                  "Artikelgroep: 7 Abbekerk", kolommen,
                                                  "A200 kaasschaaf 8,95 10,83 1"}
                                   << QStringList();
        // By name, "Appel" comes before "Kaas jong", so KAAS now prints before A100.
        QTest::newRow("alfabet") << QString() << QStringLiteral("ZZZ") << true << QString()
                                 << QStringList{"Artikelgroep: 4 Zuid", "KAAS Appel 0,50 0,50 0",
                                                "A100 Kaas jong 12,50 13,63 2", "Artikelgroep: 7 Abbekerk",
                                                "A200 kaasschaaf 8,95 10,83 1"}
                                 << QStringList();
        // Compared without case, A100 falls below "a2" and is left out, while A200 and KAAS fall
        // inside. The from-text stays "a2" as typed.
        QTest::newRow("kleine letters") << QStringLiteral("a2") << QStringLiteral("kaas") << false
                                        << QStringLiteral("a2")
                                        << QStringList{"Artikel: a2 t/m kaas", "Artikelgroep: 4 Zuid",
                                                       "KAAS Appel 0,50 0,50 0", "Artikelgroep: 7 Abbekerk",
                                                       "A200 kaasschaaf 8,95 10,83 1"}
                                        << QStringList{"A100 Kaas jong 12,50 13,63 2"};
        // From KAAS is above to A200, so the from-number becomes A200. Only A200 prints, and group
        // 4 disappears.
        QTest::newRow("omgekeerd") << QStringLiteral("KAAS") << QStringLiteral("A200") << false
                                   << QStringLiteral("A200")
                                   << QStringList{"Artikel: A200 t/m A200", "Artikelgroep: 7 Abbekerk",
                                                  "A200 kaasschaaf 8,95 10,83 1"}
                                   << QStringList{"Artikelgroep: 4 Zuid"};
        // No article lies between X and Y, so only the heading lines print and no group caption
        // appears.
        QTest::newRow("leeg") << QStringLiteral("X") << QStringLiteral("Y") << false << QStringLiteral("X")
                              << QStringList{"Artikelen", "Artikel: X t/m Y"} << QStringList{"Artikelgroep: 4 Zuid"};
    }
    void artikelLijst()
    {
        QFETCH(QString, van);
        QFETCH(QString, tm);
        QFETCH(bool, alfabet);
        QFETCH(QString, vanNa);
        QFETCH(QStringList, regels);
        QFETCH(QStringList, niet);
        // The "art-" prefix keeps these files apart from the files of the lijst rows.
        const QString pdf = m_map.filePath(QStringLiteral("art-") + QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(artikelRijen());
        auto *tab = o.kies<TTbsVastArtikelen>(Artikelen);
        QString titel, vanGetoond, standaard;
        int resultaat = -1;
        // The handler answers the dialog that the print click opens. It records the title and the
        // default range, fills in the range and the order, and presses start. It then reads the
        // from-edit back to see any correction. KeepResult leaves the dialog's own result in
        // place.
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmPrtArtSchema &>(d);
            titel = f.windowTitle();
            standaard = f.RzButtonEditArtVan->text() + u'|' + f.RzButtonEditArtTm->text();
            f.RzButtonEditArtVan->setText(van);
            f.RzButtonEditArtTm->setText(tm);
            f.CheckBoxAlfabet->setChecked(alfabet);
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            vanGetoond = f.RzButtonEditArtVan->text();
            resultaat = f.result();
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Printen artikelen"));
        // The defaults, joined with '|': an empty from-number and ZZZ as the to-number.
        QCOMPARE(standaard, QStringLiteral("|ZZZ"));
        QCOMPARE(getoond, 1);
        QCOMPARE(vanGetoond, vanNa);
        QCOMPARE(resultaat, int(QDialog::Accepted));
        const QStringList tekst = pdfRegels(pdf);
        QString fout;
        QVERIFY2(inVolgorde(tekst, regels, fout), qPrintable(fout));
        for (const QString &regel : niet)
            QVERIFY2(!tekst.contains(regel), qPrintable(regel));
        QCOMPARE(tekst.at(1), QStringLiteral("Administratie: 17 Handel Testbedrijf"));
        QVERIFY(tekst.last().startsWith(QStringLiteral("Datum: ")));
    }

    // With prices including VAT the article's price is the price with VAT.
    void artikelLijstInclusief()
    {
        const QString pdf = m_map.filePath(QStringLiteral("art-inclusief.pdf"));
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(artikelRijen());
        // The control record is switched to prices including VAT before the dialog exists, so the
        // dialog reads the new setting.
        db::Table &ctr = *StandFac()->TableFCtr;
        ctr.edit();
        ctr.fieldByName(QStringLiteral("ArtikelenInclusiefBTW")).setAsBoolean(true);
        ctr.post();
        TFrmPrtArtSchema f;
        // Calling the start handler directly prints with the dialog's default range, without
        // showing the dialog.
        f.ButtonStartClick();
        QCOMPARE(getoond, 1);
        QString fout;
        // Stored prices now count as inclusive. A100: 12,50 / 1.09 = 11,468, so 11,47. A200: 8,95
        // / 1.21 = 7,396, so 7,40.
        QVERIFY2(inVolgorde(pdfRegels(pdf), {"A100 Kaas jong 11,47 12,50 2", "KAAS Appel 0,50 0,50 0",
                                              "A200 kaasschaaf 7,40 8,95 1"},
                            fout),
                 qPrintable(fout));
    }

    // The article list of a price list from the price-list articles tab:
    // only that list's articles at its prices, under the price list and its
    // currency.
    void prijslijstArtikelLijst()
    {
        const QString pdf = m_map.filePath(QStringLiteral("prlart.pdf"));
        int getoond = 0;
        naarPdf(pdf, getoond);
        std::vector<Rij> rijen = artikelRijen();
        // Two rows go on price list 7 and one on list 4. The A100 row on list 4 must not appear in
        // the list printed for 7.
        rijen.push_back({QStringLiteral("FactuurPrijslijstArtikelen"),
                         {{"Prijslijst", 7}, {"Artikelnummer", "A200"}, {"Prijs", 7.0}}});
        rijen.push_back({QStringLiteral("FactuurPrijslijstArtikelen"),
                         {{"Prijslijst", 7}, {"Artikelnummer", "KAAS"}, {"Prijs", 0.45}}});
        rijen.push_back({QStringLiteral("FactuurPrijslijstArtikelen"),
                         {{"Prijslijst", 4}, {"Artikelnummer", "A100"}, {"Prijs", 12.0}}});
        VastOpstelling o(rijen);
        auto *tab = o.kies<TTbsVastAfwPrijslijstartikelen>(PrijslijstArtikelen);
        // The price list must be opened on the tab before printing, because the dialog takes the
        // opened list's number.
        kiesItem(tab->JvDBLookupComboPrijslijst, 1);   // price list 7
        QTest::mouseClick(tab->SpdOpen, Qt::LeftButton);
        QString titel;
        int nummer = 0;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmPrtPrlArtSchema &>(d);
            titel = f.windowTitle();
            nummer = f.PrijslijstNummer;
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Printen artikelen van prijslijst"));
        QCOMPARE(nummer, 7);
        QCOMPARE(getoond, 1);
        const QStringList tekst = pdfRegels(pdf);
        QString fout;
        // The prices come from the price list, not from the article: KAAS at 0,45 with code 0
        // keeps 0,45, and A200 at 7,00 × 1.21 gives 8,47.
        QVERIFY2(inVolgorde(tekst, {"Artikelen per prijslijst", "Administratie: 17 Handel Testbedrijf",
                                    "Artikel: t/m ZZZ", "Prijslijst: 7 Abbekerk ZUI", "Artikelgroep: 4 Zuid",
                                    "KAAS Appel 0,45 0,45 0", "Artikelgroep: 7 Abbekerk",
                                    "A200 kaasschaaf 7,00 8,47 1"},
                            fout),
                 qPrintable(fout));
        // The whole text is searched, so A100 appears nowhere, not even as part of another line.
        QVERIFY(!tekst.join(u'\n').contains(QStringLiteral("A100")));
    }
};

QTEST_MAIN(TestVastLijsten)
#include "test_vastlijsten.moc"
