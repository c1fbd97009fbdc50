// The report archive tab in the main window on a demo administration: it
// comes from the tab host, chooses a file with its edit button, shows an
// archive of the log book print in the preview (Enter in the edit starts it
// too), and tells and logs a file that is missing, foreign or damaged.

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "BeheerScherm.h"
#include "Foutenvanger.h"
#include "admin/TbsSysteemArchief.h"
#include "admin/TbsSysteemLogboek.h"
#include "app/AppFixture.h"
#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "report/ReportTestSupport.h"
#include "routines/GetalRoutines.h"

using namespace orv;

namespace {

const QString Beschadigd = QStringLiteral("Archiefbestand beschadigd of niet aanwezig ");

} // namespace

class TestTbsSysteemArchief : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_map;
    QString m_demo;
    QString m_archief;   // the log book print of the demo, kept in an archive
    QStringList m_fouten;

    QString bestand(const QString &naam) const { return m_map.filePath(naam); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_demo = test::maakBeheerOmgeving(m_map.path());
        test::vangFouten(m_fouten);

        QFile beschadigd(bestand(QStringLiteral("beschadigd.RAF")));
        QVERIFY(beschadigd.open(QIODevice::WriteOnly));
        beschadigd.write(report::ReportArchive::magic() + QByteArray(60, 'x'));
        QFile vreemd(bestand(QStringLiteral("vreemd.RAF")));
        QVERIFY(vreemd.open(QIODevice::WriteOnly));
        vreemd.write("Gebruiker;Datum;Tekst\n");
    }

    void cleanup()
    {
        report::Report::setPreviewRunner({});
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u'\n')));
    }

    void archiefTonen()
    {
        const QString pad = bestand(QStringLiteral("archief.mdb"));
        QVERIFY(QFile::copy(m_demo, pad));
        test::BeheerScherm beheer(m_map.path());
        QVERIFY(beheer.open(pad));
        TOrvantaHoofdScherm &scherm = *beheer.scherm;
        ui::ScriptedDialogs &dialogen = beheer.dialogen;

        // The log book print, printed and kept in an archive from its
        // preview; the log book stays.
        test::klikTab(scherm.PCHoofd, 6);
        test::klikTab(scherm.PCSub[6], 1);
        auto *logboek = qobject_cast<TTbsSysteemLogboek *>(scherm.HuidigTabblad.data());
        QVERIFY(logboek);
        const QString archief = bestand(QStringLiteral("logboek.RAF"));
        const QString origineel = bestand(QStringLiteral("logboek.pdf"));
        const auto drukAf = [](const QString &pdf) {
            return [pdf](report::PreviewDialog &voorbeeld, bool archiveren) {
                voorbeeld.setPrintHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
                voorbeeld.show();
                auto *knop = voorbeeld.findChild<QPushButton *>(QStringLiteral("ButtonArchief"));
                QCOMPARE(knop->isVisible(), archiveren);
                if (archiveren)
                    QTest::mouseClick(knop, Qt::LeftButton);
                QTest::mouseClick(voorbeeld.findChild<QPushButton *>(QStringLiteral("ButtonAfdrukken")), Qt::LeftButton);
                voorbeeld.close();
            };
        };
        report::Report::setPreviewRunner([&](report::PreviewDialog &v) { drukAf(origineel)(v, true); });
        dialogen.answerNextFile(archief);
        dialogen.answerNext(QDialog::Rejected);   // "Wilt u het logboek verwijderen ?": Nee
        QTest::mouseClick(logboek->SpdPrtLogboek, Qt::LeftButton);
        QVERIFY(dialogen.allAnswersUsed());
        QVERIFY(QFile::exists(archief));
        const int paginas = report::test::pdfPageCount(origineel);
        QVERIFY(paginas >= 1);

        test::klikTab(scherm.PCSub[6], 2);
        auto *tab = qobject_cast<TTbsSysteemArchief *>(scherm.HuidigTabblad.data());
        QVERIFY(tab);
        QCOMPARE(tab->objectName(), QStringLiteral("TbsSysteemArchief"));
        QCOMPARE(tab->GroupBoxAlgemeen->title(), QStringLiteral("Directory en naam archiefbestand"));
        QCOMPARE(tab->ButtonStart->text(), QStringLiteral("&Start inlezen"));
        QVERIFY(tab->JvComboEditArchiefbestand->text().isEmpty());

        // The edit button: a file that does not exist is told and changes
        // nothing; a name without extension finds the archive; cancelling
        // leaves the edit.
        dialogen.clear();
        const QString weg = bestand(QStringLiteral("weg.RAF"));
        dialogen.answerNextFile(weg);
        tab->JvComboEditArchiefbestand->clickButton(0);
        QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("Bestand ") + weg + QStringLiteral(" bestaat niet")});
        QVERIFY(tab->JvComboEditArchiefbestand->text().isEmpty());
        dialogen.answerNextFile(bestand(QStringLiteral("logboek")));
        tab->JvComboEditArchiefbestand->clickButton(0);
        QCOMPARE(tab->JvComboEditArchiefbestand->text(), archief);
        dialogen.answerNextFile(QString());
        tab->JvComboEditArchiefbestand->clickButton(0);
        QCOMPARE(tab->JvComboEditArchiefbestand->text(), archief);
        QCOMPARE(dialogen.dialogsShown().count(QStringLiteral("Selecteer archiefbestand")), 3);
        QCOMPARE(dialogen.messages().size(), size_t(1));

        // "Start inlezen" shows the kept pages, which print as the original
        // did; Enter in the edit does the same.
        const QString opnieuw = bestand(QStringLiteral("opnieuw.pdf"));
        int getoond = 0;
        report::Report::setPreviewRunner([&](report::PreviewDialog &v) {
            ++getoond;
            QCOMPARE(v.pageCount(), paginas);
            drukAf(opnieuw)(v, false);
        });
        QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
        QCOMPARE(getoond, 1);
        QCOMPARE(report::test::pdfPageCount(opnieuw), paginas);
        for (int p = 1; p <= paginas; ++p)
            QCOMPARE(report::test::pdfText(opnieuw, p, true), report::test::pdfText(origineel, p, true));
        QVERIFY(report::test::pdfText(opnieuw).contains(QStringLiteral("Tabblad: Systeembeheer: Logboek geselecteerd")));
        tab->JvComboEditArchiefbestand->setFocus();
        QTest::keyClick(tab->JvComboEditArchiefbestand, Qt::Key_Return);
        QCOMPARE(getoond, 2);
        QCOMPARE(dialogen.messages().size(), size_t(1));

        // A damaged, a foreign and a missing file: shown and logged, no preview.
        for (const QString &naam : {bestand(QStringLiteral("beschadigd.RAF")), bestand(QStringLiteral("vreemd.RAF")), weg}) {
            dialogen.clear();
            tab->JvComboEditArchiefbestand->setText(naam);
            QTest::mouseClick(tab->ButtonStart, Qt::LeftButton);
            QCOMPARE(dialogen.messageTexts(), QStringList{Beschadigd + naam});
            // Logged in pieces of 80 characters.
            QVERIFY(test::logTeksten(pad).join(QString()).endsWith(Beschadigd + naam));
        }
        QCOMPARE(getoond, 2);

        // The group box fills the tab less 15 by 21 pixels; the start
        // button stands in the middle.
        scherm.resize(900, 640);
        QTest::qWait(0);
        QCOMPARE(tab->GroupBoxAlgemeen->width(), tab->width() - 15);
        QCOMPARE(tab->GroupBoxAlgemeen->height(), tab->height() - 21);
        QCOMPARE(tab->ButtonStart->x(), GeheelDeel(tab->width() / 2.0) - 57);
        QVERIFY(tab->ButtonStart->isVisible());
    }
};

int main(int argc, char **argv)
{
    ui::Application app(argc, argv);
    TestTbsSysteemArchief test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tbssysteemarchief.moc"
