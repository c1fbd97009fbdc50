// The debtor list from the debtors tab's print button through the preview
// into a PDF, read back with pdftotext: the range corrected as typed, the
// order by number or by name (without regard to case), the name with its
// initials and prefix after it.
// The debtor labels from the tab's label button, preset to the current
// debtor: one label per debtor with the default layout "Etiket debiteur.rtm"
// (the name to invoice, the attention line, the invoice address or else
// address 1 or address 2, the country, the number), a range without
// debtors, a layout chosen and remembered, one that cannot be read, and a
// remembered one that is gone.
// The debtor export from the tab's export button: the file byte for byte
// against ExpDeb.csv (header, separators, J/N, decimal comma, empty
// values, ";" and line breaks inside values, Windows ANSI with "€" as one
// byte, CR LF), an empty range, a folder that does not exist, an accent
// typed apart and control characters, characters the Windows set lacks
// counted in the status line and the log book, and an existing file
// replaced only after the question, asked once also when the file was
// chosen with the browse button.

#include <map>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "PdfLijst.h"
#include "VastFixture.h"
#include "common/BereikEdit.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/FrmPrtDebEtiket.h"
#include "masterdata/FrmPrtDebSchema.h"
#include "platform/widgets/ButtonEdit.h"
#include "masterdata/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/TbsVastDebiteuren.h"

using namespace orv;
using namespace orv::test;

namespace {

// Two debtors beside those of the fixed-data administration: one with
// initials and a prefix, one whose name is written in lower case.
std::vector<Rij> debiteurRijen()
{
    return {{QStringLiteral("Debiteuren"),
             {{"Nummer", 20}, {"Naam", "Vries"}, {"Voorletters", " A. "}, {"Voorvoegsels", "de"}, {"Adres", "Dijk 20"},
              {"Postcode", "1234 AA"}, {"Plaats", "Edam"}}},
            {QStringLiteral("Debiteuren"),
             {{"Nummer", 25}, {"Naam", "bos"}, {"Adres", "Bosweg 1"}, {"Postcode", "4321 BB"}, {"Plaats", "Ede"}}}};
}

// The debtors of the list and one with a ";", a line break and characters
// beyond ASCII ("Ł" is not in the Windows character set).
std::vector<Rij> exportRijen()
{
    std::vector<Rij> rijen = debiteurRijen();
    rijen.front().waarden << QPair<QString, QVariant>{"Bankrekening", 123456789.0} << QPair<QString, QVariant>{"Korting", 3}
                          << QPair<QString, QVariant>{"Vervallen", true}
                          << QPair<QString, QVariant>{"Email", "info@vries.nl"}
                          << QPair<QString, QVariant>{"Grootboekrekening", 1300};
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 21}, {"Naam", QStringLiteral("Café; Bar €")}, {"Adres", "Regel 1\r\nRegel 2"},
                      {"Plaats", QStringLiteral("Łódź")}, {"Postbankrekening", 1234.5}, {"BTWBerekenen", true},
                      {"Factuurdebiteur", 20}, {"Tav", QStringLiteral("Zoë Müller")}, {"RouteVolgnummer", 0},
                      {"UitgesteldFactureren", true}}});
    // 30: an accent typed as a mark of its own, a TAB, VT, FF and NUL;
    // 31 and 32: characters the Windows character set lacks ("Ł", "ł", a
    // mark without a letter of its own), beside "ó" and "€" that it holds.
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 30}, {"Naam", QStringLiteral("Cafe\u0301 Noord")}, {"Adres", "Weg\t1"},
                      {"Plaats", "A\vB\fC"}, {"Tav", QStringLiteral("x") + QChar(0) + QStringLiteral("y")}}});
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 31}, {"Naam", QStringLiteral("\u0141ukasz")}, {"Plaats", QStringLiteral("Krak\u00f3w")}}});
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 32}, {"Naam", "Zet"}, {"Adres", QStringLiteral("ul. Z\u0142ota 1")},
                      {"Tav", QStringLiteral("q\u0301")}, {"Vrijetekst1", QStringLiteral("\u20ac 5")}}});
    // 33 and 34: only ";" in their texts, written as ",".
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 33}, {"Naam", "Smit; Zonen"}, {"Vrijetekst1", "a;b;c"}}});
    rijen.push_back({QStringLiteral("Debiteuren"), {{"Nummer", 34}, {"Naam", "Smit"}, {"Vrijetekst1", "a;b"}}});
    return rijen;
}

// A data line of the export: the values by column number (1 to 46), the
// Yes/No columns N unless given.
QByteArray exportRegel(std::map<int, QByteArray> waarden)
{
    for (int janee : {22, 36, 37})
        waarden.try_emplace(janee, "N");
    QByteArrayList kolommen;
    for (int k = 1; k <= 46; ++k)
        kolommen << waarden[k];
    return kolommen.join(';') + "\r\n";
}

const QString Gereed = QStringLiteral("Exporteren debiteuren is gereed");

// Debtors for the labels: 22 with an invoice name and address, 23 with
// only address 2, beside 20 and 25 of the list.
std::vector<Rij> etiketRijen()
{
    std::vector<Rij> rijen = debiteurRijen();
    rijen.front().waarden << QPair<QString, QVariant>{"Land", "Nederland"};
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 22}, {"Naam", "Groot"}, {"FactuurNaam", "Groot BV"}, {"Tav", "Inkoop"},
                      {"Adres", "Straat 1"}, {"Postcode", "1111 AA"}, {"Plaats", "Hoorn"}, {"Land", "Nederland"},
                      {"Land2", QStringLiteral("België")}, {"FactuurAdres", "Postbus 5"}, {"FactuurPostcode", "9999 ZZ"},
                      {"FactuurPlaats", "Zwolle"}}});
    rijen.push_back({QStringLiteral("Debiteuren"),
                     {{"Nummer", 23}, {"Naam", "Klein"}, {"Adres2", "Tweede 2"}, {"Postcode2", "2222 BB"},
                      {"Plaats2", "Breda"}, {"Land2", "Frankrijk"}}});
    return rijen;
}

QString programmamap()
{
    return qEnvironmentVariable("ORV_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/reports/");
}

QString overigLayout()
{
    return StandFac()->TableFCtr->fieldByName(QStringLiteral("Overiglayout1")).asString();
}

QByteArray lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(geen bestand)");
}

const QByteArray Kop = "Nummer;Naam;NaamCombi;Adres;Postcode;Plaats;Adres2;Postcode2;Plaats2;Tav;TelefoonZakelijk;"
                       "TelefoonPrive;Fax;TelefoonMobiel;Bankrekening;Postbankrekening;Vrijetekst1;Vrijetekst2;"
                       "Vrijetekst3;Korting;AfwijkendePrijs;BTWBerekenen;Factuurdebiteur;BTWNummer;Voorletters;"
                       "ClieopTransactiegroep;Betaalkode;Groep;Naam2;Voorvoegsels;Valutakode;Betalingstermijn;"
                       "Prijslijst;Land;Land2;UitgesteldFactureren;Vervallen;Route;RouteVolgnummer;FactuurNaam;"
                       "FactuurAdres;FactuurPostcode;FactuurPlaats;Email;Website;Grootboekrekening\r\n";

// The line of debtor 25 in the export.
const QByteArray Regel25 = "25;bos;bos;Bosweg 1;4321 BB;Ede;;;;;;;;;;;;;;;;N;;;;;;;;;;;;;;N;N;;;;;;;;;\r\n";

// A file "bestaat.csv" beside the administration, holding "oud".
QString bestaandBestand(const VastOpstelling &o)
{
    const QString pad = QFileInfo(o.pad).absolutePath() + QStringLiteral("/bestaat.csv");
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write("oud\r\n") != 5)
        qFatal("%s kan niet geschreven worden", qPrintable(pad));
    return pad;
}

// What the export dialog showed when it was done.
struct Export {
    QString standaard;   // the proposed file name
    QString status;
    QString sluiten;     // the cancel button's caption
    bool okAan = true;
};

} // namespace

class TestDebiteurLijsten : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    void cleanup() { report::Report::setPreviewRunner({}); }

    void lijst_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("tm");
        QTest::addColumn<bool>("alfabet");
        QTest::addColumn<QString>("bereik");     // the edits afterwards
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<QStringList>("niet");
        const QString kolommen = QStringLiteral("Nummer Naam Adres Postcode Plaats");
        QTest::newRow("standaard") << "0" << "999999" << false << "0-999999"
                                   << QStringList{"Debiteuren", "Administratie: 17 Handel Testbedrijf",
                                                  "Debiteur: 0 t/m 999999", kolommen,
                                                  "3 O'Brien Kade 1 1011 AB Amsterdam",
                                                  "5 Jansen Dorpsstraat 50% 3511 CD Utrecht", "12 Janssen Markt 12 5611 IJ Eindhoven",
                                                  "20 Vries A. de Dijk 20 1234 AA Edam", "25 bos Bosweg 1 4321 BB Ede",
                                                  "40 Bakker Hof 40 6811 KL Arnhem"}
                                   << QStringList();
        QTest::newRow("alfabet") << "5" << "40" << true << "5-40"
                                 << QStringList{"Debiteur: 5 t/m 40", "40 Bakker Hof 40 6811 KL Arnhem",
                                                "25 bos Bosweg 1 4321 BB Ede", "5 Jansen Dorpsstraat 50% 3511 CD Utrecht",
                                                "12 Janssen Markt 12 5611 IJ Eindhoven", "20 Vries A. de Dijk 20 1234 AA Edam"}
                                 << QStringList{"3 O'Brien Kade 1 1011 AB Amsterdam"};
        QTest::newRow("omgekeerd") << "500" << "100" << false << "100-100"
                                   << QStringList{"Debiteuren", "Debiteur: 100 t/m 100", kolommen}
                                   << QStringList{"40 Bakker Hof 40 6811 KL Arnhem"};
        QTest::newRow("tot -1") << "25" << "-1" << false << "25-999999"
                                << QStringList{"Debiteur: 25 t/m 999999", "25 bos Bosweg 1 4321 BB Ede",
                                               "40 Bakker Hof 40 6811 KL Arnhem"}
                                << QStringList{"20 Vries A. de Dijk 20 1234 AA Edam"};
        QTest::newRow("van negatief") << "-7" << "5" << false << "0-5"
                                      << QStringList{"Debiteur: 0 t/m 5", "3 O'Brien Kade 1 1011 AB Amsterdam",
                                                     "5 Jansen Dorpsstraat 50% 3511 CD Utrecht"}
                                      << QStringList{"12 Janssen Markt 12 5611 IJ Eindhoven"};
        QTest::newRow("geen getal") << "abc" << "12" << false << "0-12"
                                    << QStringList{"Debiteur: 0 t/m 12", "12 Janssen Markt 12 5611 IJ Eindhoven"}
                                    << QStringList{"20 Vries A. de Dijk 20 1234 AA Edam"};
    }
    void lijst()
    {
        QFETCH(QString, van);
        QFETCH(QString, tm);
        QFETCH(bool, alfabet);
        QFETCH(QString, bereik);
        QFETCH(QStringList, regels);
        QFETCH(QStringList, niet);
        const QString pdf = m_map.filePath(QStringLiteral("deb-") + QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(debiteurRijen());
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        QString titel, standaard, na;
        int resultaat = -1;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmPrtDebSchema &>(d);
            titel = f.windowTitle();
            standaard = f.RzButtonEditDebVan->text() + u'-' + f.RzButtonEditDebTm->text();
            f.RzButtonEditDebVan->setText(van);
            f.RzButtonEditDebTm->setText(tm);
            f.CheckBoxAlfabet->setChecked(alfabet);
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            na = f.RzButtonEditDebVan->text() + u'-' + f.RzButtonEditDebTm->text();
            resultaat = f.result();
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Printen debiteuren"));
        QCOMPARE(standaard, QStringLiteral("0-999999"));
        QCOMPARE(getoond, 1);
        QCOMPARE(na, bereik);
        QCOMPARE(resultaat, int(QDialog::Accepted));
        const QStringList tekst = pdfRegels(pdf);
        QString fout;
        QVERIFY2(inVolgorde(tekst, regels, fout), qPrintable(fout));
        for (const QString &regel : niet)
            QVERIFY2(!tekst.contains(regel), qPrintable(regel));
        QVERIFY2(QRegularExpression(QStringLiteral("^Datum: \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d Blad: 1$"))
                     .match(tekst.last())
                     .hasMatch(),
                 qPrintable(tekst.last()));
    }

    void exporteren_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("tm");
        QTest::addColumn<QString>("bestand");   // relative to the administration's folder
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<bool>("eerdereVersie");   // empty Yes/No values for "no"
        const QString vervangen =
            QStringLiteral(" met tekens die de export niet kan schrijven (; vervangen door , en andere door ?), ");
        // Debtor 21: the ";" in Naam and so in NaamCombi, and "Ł" in Plaats.
        QTest::newRow("bereik") << "20" << "25" << "ExpDeb.csv"
                                << Gereed + QStringLiteral("; 3 waarden") + vervangen + QStringLiteral("de eerste bij debiteur 21")
                                << lees(QFINDTESTDATA("ExpDeb.csv")) << false;
        QTest::newRow("leeg bereik") << "500" << "100" << "leeg.csv" << Gereed << Kop << false;
        QTest::newRow("map bestaat niet") << "0" << "999999" << "nergens/ExpDeb.csv"
                                          << "Exporteren debiteuren is afgebroken" << QByteArray("(geen bestand)")
                                          << false;
        QTest::newRow("eerdere versie") << "25" << "25" << "eerder.csv" << Gereed
                                        << Kop + Regel25
                                        << true;
        const QByteArray regel30 =
            exportRegel({{1, "30"}, {2, "Caf\xe9 Noord"}, {3, "Caf\xe9 Noord"}, {4, "Weg 1"}, {6, "A B C"}, {10, "x y"}});
        QTest::newRow("samengesteld en stuurtekens") << "30" << "30" << "tekens.csv" << Gereed << Kop + regel30 << false;
        QTest::newRow("niet te schrijven")
            << "30" << "32" << "vervangen.csv"
            << Gereed + QStringLiteral("; 4 waarden") + vervangen + QStringLiteral("de eerste bij debiteur 31")
            << Kop + regel30 + exportRegel({{1, "31"}, {2, "?ukasz"}, {3, "?ukasz"}, {6, "Krak\xf3w"}})
                   + exportRegel({{1, "32"}, {2, "Zet"}, {3, "Zet"}, {4, "ul. Z?ota 1"}, {10, "q?"}, {17, "\x80 5"}})
            << false;
        QTest::newRow("puntkomma in naam en tekst")
            << "33" << "33" << "puntkomma.csv"
            << Gereed + QStringLiteral("; 3 waarden") + vervangen + QStringLiteral("de eerste bij debiteur 33")
            << Kop + exportRegel({{1, "33"}, {2, "Smit, Zonen"}, {3, "Smit, Zonen"}, {17, "a,b,c"}}) << false;
        QTest::newRow("een puntkomma")
            << "34" << "34" << "een.csv" << Gereed + QStringLiteral("; 1 waarde") + vervangen + QStringLiteral("bij debiteur 34")
            << Kop + exportRegel({{1, "34"}, {2, "Smit"}, {3, "Smit"}, {17, "a,b"}}) << false;
    }
    void exporteren()
    {
        QFETCH(QString, van);
        QFETCH(QString, tm);
        QFETCH(QString, bestand);
        QFETCH(QString, status);
        QFETCH(QByteArray, inhoud);
        QFETCH(bool, eerdereVersie);
        VastOpstelling o(exportRijen(), eerdereVersie);
        const QString pad = QFileInfo(o.pad).absolutePath() + u'/' + bestand;
        const Export e = exporteer(o, van, tm, pad);
        QCOMPARE(e.standaard, QFileInfo(o.pad).absolutePath() + QStringLiteral("/ExpDeb.csv"));
        QCOMPARE(e.status, status);
        QCOMPARE(e.sluiten, QStringLiteral("&Sluiten"));
        QVERIFY(!e.okAan);
        QCOMPARE(lees(pad), inhoud);
        QVERIFY(o.dialogen.messageTexts().isEmpty());
        // Replaced characters are written to the log book too.
        const int gelogd = StandJet()->DAODatabaseHelvora->scalar(QStringLiteral("SELECT COUNT(*) FROM Logboek WHERE Tekst=:T"),
                                                                  {{"T", status.left(80)}}).toInt();
        QCOMPARE(gelogd, status.contains(QStringLiteral("andere door ?")) ? 1 : 0);
    }

    // An existing file is replaced only when the question is answered Yes.
    void exporterenOverschrijven()
    {
        VastOpstelling o(exportRijen());
        const QString pad = bestaandBestand(o);
        Export e = exporteer(o, QStringLiteral("25"), QStringLiteral("25"), pad, false);
        QCOMPARE(o.vragen, QStringList{QStringLiteral("Het bestand ") + pad + QStringLiteral(" bestaat al. Wilt u het overschrijven ?")});
        QVERIFY(e.okAan);
        QCOMPARE(e.status, QString());
        QCOMPARE(lees(pad), QByteArray("oud\r\n"));
        e = exporteer(o, QStringLiteral("25"), QStringLiteral("25"), pad, true);
        QCOMPARE(o.vragen.size(), 2);
        QCOMPARE(e.status, QStringLiteral("Exporteren debiteuren is gereed"));
        QCOMPARE(lees(pad), Kop + Regel25);
    }

    // An existing file chosen with the browse button is asked about once:
    // the dialog's own question, the file dialog told not to ask too.
    void exporterenBestaandGekozen()
    {
        VastOpstelling o(exportRijen());
        const QString pad = bestaandBestand(o);
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        QString gekozen, status;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &dlg = static_cast<TFrmUitvoerenExportDebiteuren &>(d);
            typOver(dlg.RzButtonEditDebVan, QStringLiteral("25"));
            typOver(dlg.RzButtonEditDebTm, QStringLiteral("25"));
            o.dialogen.answerNextFile(pad);
            const auto knoppen = dlg.JvComboEditBestandsnaam->findChildren<QToolButton *>();
            if (knoppen.size() != 1)
                return int(QDialog::Rejected);
            QTest::mouseClick(knoppen.front(), Qt::LeftButton);
            gekozen = dlg.JvComboEditBestandsnaam->text();
            o.beantwoord(true);
            QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
            status = dlg.LabelStatus->text();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(tab->SpdButtonExport, Qt::LeftButton);
        QCOMPARE(gekozen, pad);
        QStringList vragen = o.vragen;
        for (const QString &getoond : o.dialogen.dialogsShown())
            if (getoond.endsWith(ui::ScriptedDialogs::OverwriteQuestion))
                vragen << getoond;
        QCOMPARE(vragen, QStringList{QStringLiteral("Het bestand ") + pad + QStringLiteral(" bestaat al. Wilt u het overschrijven ?")});
        QCOMPARE(status, Gereed);
        QCOMPARE(lees(pad), Kop + Regel25);
    }

    // The labels of the current debtor, then of a wider range: one label
    // per page, with the fields of the default layout.
    void etiketten_data()
    {
        QTest::addColumn<int>("huidig");
        QTest::addColumn<QString>("van");   // empty: as preset
        QTest::addColumn<QString>("tm");
        QTest::addColumn<QStringList>("paginas");   // the text of each label, lines joined by "|"
        QTest::newRow("huidige debiteur") << 22 << QString() << QString()
                                          << QStringList{"Groot BV|Inkoop|Postbus 5|9999 ZZ Zwolle|Nederland|22"};
        QTest::newRow("bereik") << 25 << "20" << "25"
                                << QStringList{"A. de Vries|Dijk 20|1234 AA Edam|Nederland|20",
                                               "Groot BV|Inkoop|Postbus 5|9999 ZZ Zwolle|Nederland|22",
                                               "Klein|Tweede 2|2222 BB Breda|Frankrijk|23", "bos|Bosweg 1|4321 BB Ede|25"};
    }
    void etiketten()
    {
        QFETCH(int, huidig);
        QFETCH(QString, van);
        QFETCH(QString, tm);
        QFETCH(QStringList, paginas);
        const QString pdf = m_map.filePath(QStringLiteral("etiket-") + QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(etiketRijen());
        const Etiket e = etiket(o, huidig, van, tm);
        QCOMPARE(e.titel, QStringLiteral("Printen etiketten debiteur"));
        QCOMPARE(e.bereik, QString::number(huidig) + u'-' + QString::number(huidig));
        QCOMPARE(e.layout, QString());
        QCOMPARE(getoond, 1);
        QVERIFY(o.dialogen.messageTexts().isEmpty());
        QCOMPARE(report::test::pdfPageCount(pdf), paginas.size());
        QCOMPARE(report::test::pdfPageSize(pdf), QStringLiteral("342 x 144"));   // 120,65 by 50,8 mm
        for (int p = 0; p < paginas.size(); ++p) {
            QStringList regels;
            for (const QString &r : report::test::pdfText(pdf, p + 1, true).split(u'\n'))
                if (!r.simplified().isEmpty())
                    regels << r.simplified();
            QCOMPARE(regels.join(u'|'), paginas.at(p));
        }
        QCOMPARE(overigLayout(), QString());
    }

    // A range without debtors: the message, nothing printed, and the
    // dialog stays open with its start button enabled; the range corrected,
    // the same button prints and closes it.
    void etikettenLeeg()
    {
        int getoond = 0;
        naarPdf(m_map.filePath(QStringLiteral("etiket-leeg.pdf")), getoond);
        VastOpstelling o(etiketRijen());
        o.scherm.Programmamap = programmamap();
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        bool open = false;
        int getoondNaLeeg = -1, uitkomst = -1;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmPrtDebEtiket &>(d);
            f.show();
            if (!QTest::qWaitForWindowExposed(&f))
                return int(QDialog::Rejected);
            typOver(f.RzButtonEditDebVan, QStringLiteral("500"));
            typOver(f.RzButtonEditDebTm, QStringLiteral("600"));
            open = blijftOpenNaStart(f, f.ButtonStart);
            getoondNaLeeg = getoond;
            typOver(f.RzButtonEditDebVan, QStringLiteral("20"));
            typOver(f.RzButtonEditDebTm, QStringLiteral("20"));
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            uitkomst = f.result();
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrintEtiket, Qt::LeftButton);
        QCOMPARE(o.dialogen.messageTexts(), QStringList{QStringLiteral("Er zijn geen gegevens aanwezig")});
        QCOMPARE(getoondNaLeeg, 0);
        QVERIFY(open);
        QCOMPARE(getoond, 1);
        QCOMPARE(uitkomst, int(QDialog::Accepted));
    }

    // A layout chosen with the browse button prints and is remembered; one
    // that cannot be read is told once and prints nothing, the choice kept;
    // a remembered layout that is gone gives way to the default and is
    // forgotten.
    void etiketLayout()
    {
        const QString pdf = m_map.filePath(QStringLiteral("etiket-eigen.pdf"));
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(etiketRijen());
        const QString eigen = QFileInfo(o.pad).absolutePath() + QStringLiteral("/eigen.rtm");
        QFile bron(programmamap() + TFrmPrtDebEtiket::standaardLayout());
        QVERIFY(bron.open(QIODevice::ReadOnly));
        QByteArray json = bron.readAll();
        json.replace("\"calcNaamF\"", "\"Naam\"");
        QFile doel(eigen);
        QVERIFY(doel.open(QIODevice::WriteOnly));
        doel.write(json);
        doel.close();

        Etiket e = etiket(o, 22, {}, {}, eigen);
        QCOMPARE(e.layout, eigen);
        QCOMPARE(getoond, 1);
        QVERIFY(report::test::pdfText(pdf).startsWith(QStringLiteral("Groot\n")));
        QCOMPARE(overigLayout(), eigen);

        // The next time the dialog shows the choice.
        QVERIFY(doel.open(QIODevice::WriteOnly));
        doel.write("{\"format\": \"iets anders\"}");
        doel.close();
        e = etiket(o, 22, {}, {});
        QCOMPARE(e.layout, eigen);
        QCOMPARE(getoond, 1);
        QCOMPARE(o.dialogen.messageTexts(), QStringList{QStringLiteral("Layout ") + eigen + QStringLiteral(" kon niet geopend worden")});
        QCOMPARE(overigLayout(), eigen);

        QVERIFY(QFile::remove(eigen));
        e = etiket(o, 22, {}, {});
        QCOMPARE(getoond, 2);
        QVERIFY(report::test::pdfText(pdf).startsWith(QStringLiteral("Groot BV\n")));
        QCOMPARE(overigLayout(), QString());
    }

    // The browse button names the file; ".csv" is added to a name without
    // an extension.
    void exportBestandKiezen()
    {
        VastOpstelling o(exportRijen());
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        const QString map = QFileInfo(o.pad).absolutePath();
        QStringList namen;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmUitvoerenExportDebiteuren &>(d);
            for (const QString &naam : {QStringLiteral("/ander"), QStringLiteral("/derde.txt")}) {
                o.dialogen.answerNextFile(map + naam);
                f.JvComboEditBestandsnaam->clickButton(0);
                namen << f.JvComboEditBestandsnaam->text();
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(tab->SpdButtonExport, Qt::LeftButton);
        QCOMPARE(namen, (QStringList{map + QStringLiteral("/ander.csv"), map + QStringLiteral("/derde.txt")}));
        QVERIFY(o.dialogen.dialogsShown().contains(QStringLiteral("Geef de naam van het exportbestand")));
    }

private:
    struct Etiket {
        QString titel;
        QString bereik;   // the range edits when the dialog showed
        QString layout;   // the layout edit when it was started
    };
    // The label dialog from the tab's button with `huidig` as current
    // debtor; a range when given, a layout chosen with the browse button
    // when given; then "&Start printen".
    static Etiket etiket(VastOpstelling &o, int huidig, const QString &van, const QString &tm,
                         const QString &layout = {})
    {
        o.scherm.Programmamap = programmamap();
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        tab->tabel()->locate(QStringLiteral("Nummer"), huidig);
        Etiket e;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmPrtDebEtiket &>(d);
            f.show();
            e.titel = f.windowTitle();
            e.bereik = f.RzButtonEditDebVan->text() + u'-' + f.RzButtonEditDebTm->text();
            if (!van.isEmpty()) {
                f.RzButtonEditDebVan->setText(van);
                f.RzButtonEditDebTm->setText(tm);
            }
            if (!layout.isEmpty()) {
                o.dialogen.answerNextFile(layout);
                f.RzButtonEditLayout->clickButton(0);
            }
            e.layout = f.RzButtonEditLayout->text();
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrintEtiket, Qt::LeftButton);
        return e;
    }

    // The export from the tab's button with this range into this file; a
    // question is answered with `ja`.
    static Export exporteer(VastOpstelling &o, const QString &van, const QString &tm, const QString &pad,
                            std::optional<bool> ja = {})
    {
        auto *tab = o.kies<TTbsVastDebiteuren>(Debiteuren);
        Export e;
        o.dialogen.answerNext([&](QDialog &d) {
            auto &f = static_cast<TFrmUitvoerenExportDebiteuren &>(d);
            e.standaard = f.JvComboEditBestandsnaam->text();
            f.RzButtonEditDebVan->setText(van);
            f.RzButtonEditDebTm->setText(tm);
            f.JvComboEditBestandsnaam->setText(pad);
            if (ja)
                o.beantwoord(*ja);
            QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
            e.status = f.LabelStatus->text();
            e.sluiten = f.ButtonAnnuleren->text();
            e.okAan = f.ButtonOK->isEnabled();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(tab->SpdButtonExport, Qt::LeftButton);
        return e;
    }
};

QTEST_MAIN(TestDebiteurLijsten)
#include "test_debiteurlijsten.moc"
