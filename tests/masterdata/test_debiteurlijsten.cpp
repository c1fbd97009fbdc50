// The debtor list from the debtors tab's print button through the preview
// into a PDF, read back with pdftotext: the range corrected as typed, the
// order by number or by name (without regard to case), the name with its
// initials and prefix after it.

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "PdfLijst.h"
#include "VastFixture.h"
#include "common/BereikEdit.h"
#include "masterdata/FrmPrtDebSchema.h"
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
};

QTEST_MAIN(TestDebiteurLijsten)
#include "test_debiteurlijsten.moc"
