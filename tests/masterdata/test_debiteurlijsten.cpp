// The debtor list from the debtors tab's print button through the preview
// into a PDF, read back with pdftotext: the range corrected as typed, the
// order by number or by name (without regard to case), the name with its
// initials and prefix after it.
// The debtor export from the tab's export button: the file byte for byte
// against ExpDeb.csv (header, separators, J/N, decimal comma, empty
// values, ";" and line breaks inside values, Windows ANSI with "€" as one
// byte, CR LF), an empty range, a folder that does not exist, and an
// existing file replaced only after the question.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "PdfLijst.h"
#include "VastFixture.h"
#include "common/BereikEdit.h"
#include "masterdata/FrmPrtDebSchema.h"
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
    return rijen;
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
        QTest::newRow("bereik") << "20" << "25" << "ExpDeb.csv" << "Exporteren debiteuren is gereed"
                                << lees(QFINDTESTDATA("ExpDeb.csv"));
        QTest::newRow("leeg bereik") << "500" << "100" << "leeg.csv" << "Exporteren debiteuren is gereed" << Kop;
        QTest::newRow("map bestaat niet") << "0" << "999999" << "nergens/ExpDeb.csv"
                                          << "Exporteren debiteuren is afgebroken" << QByteArray("(geen bestand)");
    }
    void exporteren()
    {
        QFETCH(QString, van);
        QFETCH(QString, tm);
        QFETCH(QString, bestand);
        QFETCH(QString, status);
        QFETCH(QByteArray, inhoud);
        VastOpstelling o(exportRijen());
        const QString pad = QFileInfo(o.pad).absolutePath() + u'/' + bestand;
        const Export e = exporteer(o, van, tm, pad);
        QCOMPARE(e.standaard, QFileInfo(o.pad).absolutePath() + QStringLiteral("/ExpDeb.csv"));
        QCOMPARE(e.status, status);
        QCOMPARE(e.sluiten, QStringLiteral("&Sluiten"));
        QVERIFY(!e.okAan);
        QCOMPARE(lees(pad), inhoud);
        QVERIFY(o.dialogen.messageTexts().isEmpty());
    }

    // An existing file is replaced only when the question is answered Yes.
    void exporterenOverschrijven()
    {
        VastOpstelling o(exportRijen());
        const QString pad = QFileInfo(o.pad).absolutePath() + QStringLiteral("/bestaat.csv");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("oud\r\n");
        f.close();
        Export e = exporteer(o, QStringLiteral("25"), QStringLiteral("25"), pad, false);
        QCOMPARE(o.vragen, QStringList{QStringLiteral("Het bestand ") + pad + QStringLiteral(" bestaat al. Wilt u het overschrijven ?")});
        QVERIFY(e.okAan);
        QCOMPARE(e.status, QString());
        QCOMPARE(lees(pad), QByteArray("oud\r\n"));
        e = exporteer(o, QStringLiteral("25"), QStringLiteral("25"), pad, true);
        QCOMPARE(o.vragen.size(), 2);
        QCOMPARE(e.status, QStringLiteral("Exporteren debiteuren is gereed"));
        QCOMPARE(lees(pad), Kop + "25;bos;bos;Bosweg 1;4321 BB;Ede;;;;;;;;;;;;;;;;N;;;;;;;;;;;;;;N;N;;;;;;;;;\r\n");
    }

private:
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
