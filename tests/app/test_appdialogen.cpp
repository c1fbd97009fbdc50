// The splash window, the about box, the system information, the help text
// and the calculator.

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "app/FrmSysteemInfo.h"
#include "app/InfoBox.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/ProgrammaVersie.h"
#include "app/Rekenmachine.h"
#include "app/SplashScreen.h"
#include "app/Tabbladen.h"
#include "platform/db/Database.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

class TestAppDialogen : public QObject {
    Q_OBJECT
private slots:
    void splashWachtOpZijnTimer()
    {
        TSplashScreen splash;
        QCOMPARE(splash.Timer1->interval(), 4000);
        QVERIFY(splash.Timer1->isActive());
        QCOMPARE(splash.LabelProgrammaVersie->text(), QStringLiteral("Versie 7.6a"));
        splash.show();
        QVERIFY(!splash.magSluiten());
        QVERIFY(!splash.close());
        QVERIFY(QMetaObject::invokeMethod(splash.Timer1, "timeout"));
        QVERIFY(splash.magSluiten());
        splash.wachtOpTimer();   // returns at once now
        QVERIFY(splash.close());
    }

    void infoEnSysteeminformatie()
    {
        TInfoBox info;
        QCOMPARE(info.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(info.Version->text(), QStringLiteral("Versie ") + programmaVersie());

        QTemporaryDir map;
        db::Database administratie;
        {
            TFrmSysteemInfo zonder(&administratie);
            QCOMPARE(zonder.EditBoekhouding->text(), QString());
            QVERIFY(zonder.EditBesturingssysteem->isReadOnly());
            QVERIFY(!zonder.EditProgramma->text().isEmpty());
        }
        const QString pad = map.filePath(QStringLiteral("a.mdb"));
        administratie.create(pad);
        TFrmSysteemInfo met(&administratie);
        QCOMPARE(met.EditBoekhouding->text(), pad);
    }

    void helpmenu()
    {
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.Help_Inhoud->trigger();
        scherm.Help_Info->trigger();
        scherm.Help_SysteemInfo->trigger();
        QCOMPARE(dialogen.messageTexts(), QStringList{helpTekst()});
        for (const char *tab : {"Mutaties:", "Verwerking:", "Bekijken:", "Printen:", "Vaste gegevens:", "Diversen:",
                                "Systeembeheer:", "Rapportgenerator:"})
            QVERIFY2(helpTekst().contains(QLatin1String(tab)), tab);
        QCOMPARE(dialogen.dialogsShown(), (QStringList{QStringLiteral("InfoBox"), QStringLiteral("FrmSysteemInfo")}));
    }

    void rekenmachine_data()
    {
        QTest::addColumn<QString>("toetsen");
        QTest::addColumn<QString>("uitkomst");
        QTest::newRow("optellen") << QStringLiteral("12+3=") << QStringLiteral("15");
        QTest::newRow("komma") << QStringLiteral("1,5*2=") << QStringLiteral("3");
        QTest::newRow("achter elkaar") << QStringLiteral("10-4/3=") << QStringLiteral("2");
        QTest::newRow("een komma") << QStringLiteral("0,,5+0=") << QStringLiteral("0,5");
        QTest::newRow("delen door nul") << QStringLiteral("7/0=") << QStringLiteral("Fout");
        // Seventeen factors of twenty nines: far beyond the largest number.
        const QString teGroot = QString(QStringLiteral("*") + QString(20, u'9')).repeated(17).mid(1);
        QTest::newRow("te groot") << teGroot + QStringLiteral("=") << QStringLiteral("Fout");
        QTest::newRow("te groot, dan verder") << teGroot + QStringLiteral("+1=") << QStringLiteral("Fout");
        QTest::newRow("na een fout opnieuw") << QStringLiteral("7/0=4+1=") << QStringLiteral("5");
        QTest::newRow("wissen") << QStringLiteral("9+9C2=") << QStringLiteral("2");
    }

    void rekenmachine()
    {
        QFETCH(QString, toetsen);
        QFETCH(QString, uitkomst);
        Rekenmachine r;
        for (QChar t : toetsen)
            r.toets(t);
        QCOMPARE(r.uitkomst(), uitkomst);
    }
};

QTEST_MAIN(TestAppDialogen)
#include "test_appdialogen.moc"
