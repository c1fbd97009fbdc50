// The splash window, the about box, the system information, the help text
// and the calculator.

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    // Checks the splash window's four-second timer: while it runs, magSluiten is false and close()
    // refuses; firing the timer's timeout signal through the meta-object, instead of waiting four
    // seconds, lets it close, and wachtOpTimer then no longer blocks.
    void splashWachtOpZijnTimer()
    {
        TSplashScreen splash;
        QCOMPARE(splash.Timer1->interval(), 4000);
        QVERIFY(splash.Timer1->isActive());
        QCOMPARE(splash.LabelProgrammaVersie->text(), QStringLiteral("Versie 7.6a"));
        splash.show();
        QVERIFY(!splash.magSluiten());
        // close() returns false here because the timer has not fired yet; the window stays open.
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

        // The temporary folder and the a.mdb created in it are removed when map goes out of scope
        // at the end of the test.
        QTemporaryDir map;
        db::Database administratie;
        {
            // Before create() the administration has no file, so the system information shows an
            // empty path; the scope destroys this dialog before the file exists.
            TFrmSysteemInfo zonder(&administratie);
            QCOMPARE(zonder.EditBoekhouding->text(), QString());
            QVERIFY(zonder.EditBesturingssysteem->isReadOnly());
            QVERIFY(!zonder.EditProgramma->text().isEmpty());
        }
        const QString pad = map.filePath(QStringLiteral("a.mdb"));
        administratie.create(pad);
        TFrmSysteemInfo met(&administratie);
        // Once created, the system information shows exactly the path given to create().
        QCOMPARE(met.EditBoekhouding->text(), pad);
    }

    void helpmenu()
    {
        // The scripted dialogs record what the triggered actions show: messageTexts holds the help
        // texts, dialogsShown the object names of the dialogs, each in the order they came.
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.Help_Inhoud->trigger();
        scherm.Help_Index->trigger();
        scherm.Help_Info->trigger();
        scherm.Help_SysteemInfo->trigger();
        // No administration is open, so Help_Inhoud shows the text of the first tab (0, 0) and
        // Help_Index the index, both in their closed form; Info and SysteemInfo add no message.
        QCOMPARE(dialogen.messageTexts(), (QStringList{helpTekst(0, 0, false), helpIndex(false)}));
        // With an administration open, the index names each of the eight main tabs by its heading.
        for (const char *tab : {"Mutaties:", "Verwerking:", "Bekijken:", "Printen:", "Vaste gegevens:", "Diversen:",
                                "Systeembeheer:", "Rapportgenerator:"})
            QVERIFY2(helpIndex(true).contains(QLatin1String(tab)), tab);
        QCOMPARE(dialogen.dialogsShown(), (QStringList{QStringLiteral("InfoBox"), QStringLiteral("FrmSysteemInfo")}));
    }

    // Each row gives a main and a sub tab index, the start of its help text and a phrase of its
    // explanation; for example 4, 7 starts with "Vaste gegevens: Routes".
    void helptekstPerTabblad_data()
    {
        QTest::addColumn<int>("hoofd");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("uitleg");
        QTest::newRow("invoeren facturen") << 0 << 0 << QStringLiteral("Mutaties: Invoeren facturen\n\n")
                                           << QStringLiteral("Facturen en orders invoeren");
        QTest::newRow("routes") << 4 << 7 << QStringLiteral("Vaste gegevens: Routes\n\n")
                                << QStringLiteral("routes, het stambestand");
        QTest::newRow("rapportgenerator") << 7 << 0 << QStringLiteral("Rapportgenerator\n\n")
                                          << QStringLiteral("Eigen overzichten");
    }

    void helptekstPerTabblad()
    {
        QFETCH(int, hoofd);
        QFETCH(int, sub);
        QFETCH(QString, begin);
        QFETCH(QString, uitleg);
        const QString openEerst = QStringLiteral("Open eerst een boekhouding");
        // Each text is checked both closed and open: the hint to open an administration first
        // appears only when none is open, in the tab text and in the index alike.
        for (const bool open : {false, true}) {
            const QString tekst = helpTekst(hoofd, sub, open);
            QVERIFY2(tekst.startsWith(begin), qPrintable(tekst));
            QVERIFY(tekst.contains(uitleg));
            QCOMPARE(tekst.contains(openEerst), !open);
            QCOMPARE(helpIndex(open).contains(openEerst), !open);
        }
    }

    // Keys go in as characters: ',' is the decimal comma, '=' gives the result and 'C' clears.
    // "10-4/3=" is worked left to right, (10 - 4) / 3 = 2, not by precedence; a second comma is
    // ignored, so "0,,5" stays 0,5; a number typed after "Fout" starts afresh.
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
        // The error stays through a following operator and '='.
        QTest::newRow("te groot, dan verder") << teGroot + QStringLiteral("+1=") << QStringLiteral("Fout");
        QTest::newRow("na een fout opnieuw") << QStringLiteral("7/0=4+1=") << QStringLiteral("5");
        // C clears the pending 9+9 as well, so only the 2 remains.
        QTest::newRow("wissen") << QStringLiteral("9+9C2=") << QStringLiteral("2");
    }

    void rekenmachine()
    {
        QFETCH(QString, toetsen);
        QFETCH(QString, uitkomst);
        Rekenmachine r;
        // Each character goes to toets in turn, as single button presses.
        for (QChar t : toetsen)
            r.toets(t);
        QCOMPARE(r.uitkomst(), uitkomst);
    }

    void rekenmachineToetsenbord_data()
    {
        // Typed as keys: \n is Enter, \r the keypad's Enter, \b Backspace,
        // \x7f Delete; '.' comes from the numeric keypad.
        QTest::addColumn<QString>("toetsen");
        // '.' from the keypad acts as the comma: "7.5*2" gives 15. Backspace removes the last
        // digit ("123" twice back is 1, then 4 gives 14), stops at 0, and leaves a computed result
        // alone.
        QTest::addColumn<QString>("scherm");
        QTest::newRow("optellen met Enter") << QStringLiteral("12+3\n") << QStringLiteral("15");
        QTest::newRow("keypad") << QStringLiteral("7.5*2\r") << QStringLiteral("15");
        QTest::newRow("komma en =") << QStringLiteral("1,5+1=") << QStringLiteral("2,5");
        QTest::newRow("delen en aftrekken") << QStringLiteral("10-4/3\n") << QStringLiteral("2");
        QTest::newRow("backspace") << QStringLiteral("123\b\b4") << QStringLiteral("14");
        QTest::newRow("backspace tot nul") << QStringLiteral("5\b\b") << QStringLiteral("0");
        QTest::newRow("backspace laat uitkomst") << QStringLiteral("2+2\n\b") << QStringLiteral("4");
        QTest::newRow("delete wist") << QStringLiteral("9+9\x7f" "2\n") << QStringLiteral("2");
        QTest::newRow("spatie doet niets") << QStringLiteral("8 \n") << QStringLiteral("8");
    }

    void rekenmachineToetsenbord()
    {
        QFETCH(QString, toetsen);
        QFETCH(QString, scherm);
        Rekenmachine r;
        r.show();
        r.activateWindow();
        // Key clicks reach only an active window, so the test waits for that before typing.
        QVERIFY(QTest::qWaitForWindowActive(&r));
        // A click on a button leaves the keys with the calculator.
        QTest::mouseClick(r.findChild<QPushButton *>(), Qt::LeftButton);
        // The clicked button may be any key, so C first wipes whatever that click entered.
        r.toets(u'C');
        for (const QChar t : toetsen) {
            // Each key goes to the widget with the focus, or to r if none has it; the comparison
            // checks that clicking a button did not leave the focus on a child.
            QWidget *doel = QApplication::focusWidget() ? QApplication::focusWidget() : &r;
            QCOMPARE(doel, &r);
            if (t == u'\n')
                QTest::keyClick(doel, Qt::Key_Return);
            else if (t == u'\r')
                QTest::keyClick(doel, Qt::Key_Enter, Qt::KeypadModifier);
            else if (t == u'\b')
                QTest::keyClick(doel, Qt::Key_Backspace);
            else if (t == u'\x7f')
                QTest::keyClick(doel, Qt::Key_Delete);
            else
                QTest::keyClick(doel, t.toLatin1(), t == u'.' ? Qt::KeypadModifier : Qt::NoModifier);
        }
        QCOMPARE(r.uitkomst(), scherm);
        QVERIFY(r.isVisible());
        // Escape closes it, with a number on its display or not.
        QTest::keyClick(&r, '4');
        // Escape rejects the dialog even with a typed 4 on its display.
        QTest::keyClick(&r, Qt::Key_Escape);
        QVERIFY(!r.isVisible());
        QCOMPARE(r.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestAppDialogen)
#include "test_appdialogen.moc"
