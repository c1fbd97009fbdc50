// Question dialog, list dialog, job dialog, host dialog and the fallback tab forms.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "common/FrmDialoog.h"
#include "common/FrmInvGrbDebCre.h"
#include "common/FrmLookup.h"
#include "common/FrmLookupPeriode.h"
#include "common/FrmUitvoeren.h"
#include "common/Meldingen.h"
#include "common/TbsGeblokkeerd.h"
#include "common/TbsGereserveerd.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;
using orv::ui::ScriptedDialogs;

class TestFormBasis : public QObject {
    Q_OBJECT
private slots:
    void vraagBevestiging_data()
    {
        // Codes 0 and 1 click the buttons with the mouse, 2 and 3 send a key to the dialog itself.
        QTest::addColumn<int>("toets");   // 0: click Ja, 1: click Nee, 2: Enter, 3: Escape
        QTest::addColumn<bool>("antwoord");
        QTest::newRow("Ja") << 0 << true;
        QTest::newRow("Nee") << 1 << false;
        QTest::newRow("Enter") << 2 << true;
        QTest::newRow("Escape") << 3 << false;
    }
    void vraagBevestiging()
    {
        QFETCH(int, toets);
        QFETCH(bool, antwoord);
        ScriptedDialogs script;
        QString getoond;
        // The callback handles the next dialog run through the scripted dialogs. It shows the
        // dialog for real and sends real input. Returning KeepResult keeps the result that input
        // produced, while -2 reports a window that never appeared.
        script.answerNext([&](QDialog &d) -> int {
            auto &dialoog = dynamic_cast<TFrmDialoog &>(d);
            getoond = dialoog.LabelMelding->text();
            dialoog.show();
            if (!QTest::qWaitForWindowExposed(&dialoog))
                return -2;
            if (toets == 0)
                QTest::mouseClick(dialoog.ButtonJa, Qt::LeftButton);
            else if (toets == 1)
                QTest::mouseClick(dialoog.ButtonNee, Qt::LeftButton);
            else
                QTest::keyClick(&dialoog, toets == 2 ? Qt::Key_Return : Qt::Key_Escape);
            return ScriptedDialogs::KeepResult;
        });
        // Enter answers yes because ButtonJa is the default button, and Escape rejects, which
        // counts as no.
        QCOMPARE(VraagBevestiging(QStringLiteral("Wilt u het logboek verwijderen ?")), antwoord);
        QCOMPARE(getoond, QStringLiteral("Wilt u het logboek verwijderen ?"));
        // dialogsShown lists the object name of each dialog the script handled, so exactly one
        // confirmation dialog was opened.
        QCOMPARE(script.dialogsShown(), QStringList{"FrmDialoog"});
    }

    void frmDialoogOpbouw()
    {
        TFrmDialoog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Informatie"));
        QCOMPARE(d.ButtonJa->text(), QStringLiteral("&Ja"));
        QCOMPARE(d.ButtonNee->text(), QStringLiteral("&Nee"));
        QVERIFY(d.ButtonJa->isDefault());
        QCOMPARE(d.LabelMelding->objectName(), QStringLiteral("LabelMelding"));
    }

    void toonInformatie()
    {
        ScriptedDialogs script;
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
        // Both calls land in messageTexts in call order, and the first is of kind Information.
        ToonInformatieEnLog(QStringLiteral("Zonder administratie"));   // nothing logged, still shown
        QCOMPARE(script.messageTexts(),
                 (QStringList{"Er zijn geen gegevens aanwezig", "Zonder administratie"}));
        QCOMPARE(script.messages().front().kind, ui::MessageKind::Information);
    }

    void zoekItem_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("index");
        // ZoekItem returns the first row that starts with the text, ignoring case, or -1. An empty
        // text matches row 0. "a" matches both "april 2003" and "augustus" and gives 0, "é"
        // matches "Étage" at 3, and text longer than every row matches none.
        QTest::newRow("leeg: eerste regel") << "" << 0;
        QTest::newRow("hoofdletters tweede regel") << "MA" << 1;
        QTest::newRow("hele regel") << "maart 2003" << 1;
        QTest::newRow("eerste van twee") << "a" << 0;
        QTest::newRow("accent") << "é" << 3;
        QTest::newRow("geen") << "x" << -1;
        QTest::newRow("langer dan regel") << "april 2003 en meer" << -1;
    }
    void zoekItem()
    {
        QFETCH(QString, tekst);
        QFETCH(int, index);
        TFrmLookup lookup;
        lookup.VulLijst({"april 2003", "Maart 2003", "augustus", "Étage"});
        QCOMPARE(lookup.ZoekItem(tekst), index);
    }

    void typeAheadSelecteert()
    {
        TFrmLookupPeriode lookup;
        QCOMPARE(lookup.windowTitle(), QStringLiteral("Selecteren periode"));
        QCOMPARE(lookup.LabelZoekTekst->text(), QStringLiteral("Kies de gewenste periode:"));
        lookup.VulLijst({"1 januari", "2 februari", "12 december"});
        lookup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lookup));
        // The search edit has focus as soon as the dialog shows.
        QCOMPARE(QApplication::focusWidget(), lookup.EditZoeken);
        lookup.resize(500, 400);
        // QTRY_COMPARE waits because the layout resize is applied asynchronously; the edit follows
        // the list's width.
        QTRY_COMPARE(lookup.EditZoeken->width(), lookup.ListBoxZoeken->width());
        // "2" selects "2 februari" at row 1, not "12 december", because matching is on the start
        // of the row.
        QTest::keyClicks(lookup.EditZoeken, "2");
        QCOMPARE(lookup.ListBoxZoeken->currentRow(), 1);
        QTest::keyClicks(lookup.EditZoeken, "x");        // no line: selection stays
        QCOMPARE(lookup.ListBoxZoeken->currentRow(), 1);
        // Return accepts the dialog and Gekozen gives the text of the selected row.
        QTest::keyClick(lookup.EditZoeken, Qt::Key_Return);
        QCOMPARE(lookup.result(), int(QDialog::Accepted));
        QCOMPARE(lookup.Gekozen(), QStringLiteral("2 februari"));
    }

    void selecterenZonderRegel()
    {
        TFrmLookup lookup;
        lookup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lookup));
        // With no row selected, Selecteren keeps the dialog open and chooses nothing; only Sluiten
        // closes it, as Rejected.
        QTest::mouseClick(lookup.ButtonSelecteren, Qt::LeftButton);
        QVERIFY(lookup.isVisible());
        QVERIFY(lookup.Gekozen().isEmpty());
        QTest::mouseClick(lookup.ButtonSluiten, Qt::LeftButton);
        QVERIFY(!lookup.isVisible());
        QCOMPARE(lookup.result(), int(QDialog::Rejected));
    }

    void dubbelklikKiest()
    {
        ScriptedDialogs script;
        TFrmLookup lookup;
        lookup.VulLijst({"een", "twee"});
        script.answerNext([](QDialog &d) {
            auto &l = dynamic_cast<TFrmLookup &>(d);
            l.show();
            QListWidget *lijst = l.ListBoxZoeken;
            const QRect rect = lijst->visualItemRect(lijst->item(1));
            // The first click selects row 1 and the double click accepts it. The dialog runs
            // through ui::dialogs().exec so the scripted callback is invoked.
            QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, rect.center());
            return ScriptedDialogs::KeepResult;
        });
        QCOMPARE(ui::dialogs().exec(lookup), int(QDialog::Accepted));
        QCOMPARE(lookup.Gekozen(), QStringLiteral("twee"));
    }

    void frmUitvoeren()
    {
        // QPointer turns null once the dialog is deleted, which lets the test observe the deletion
        // without a dangling pointer.
        QPointer<TFrmUitvoeren> dialoog = new TFrmUitvoeren;
        QVERIFY(dialoog->LabelStatus->text().isEmpty());
        QCOMPARE(dialoog->ProgressBarStatus->maximum(), 100);
        QCOMPARE(dialoog->ButtonOK->toolTip(), QStringLiteral("Functie uitvoeren"));
        QCOMPARE(dialoog->ButtonAnnuleren->text(), QStringLiteral("&Annuleren"));
        QVERIFY(dialoog->findChild<QLabel *>(QStringLiteral("RzStatusPane1")));
        dialoog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialoog));
        QVERIFY(!dialoog->ButtonHelp->isVisible());
        QTest::mouseClick(dialoog->ButtonAnnuleren, Qt::LeftButton);
        // QTRY_VERIFY waits because the deletion after closing happens later, not inside the
        // click.
        QTRY_VERIFY(dialoog.isNull());   // closing deletes it
    }

    void frmInvGrbDebCreVolgtGrootte()
    {
        TFrmInvGrbDebCre host;
        QCOMPARE(host.windowTitle(), QStringLiteral("Invoeren"));
        // The tab bar stays hidden, so the host shows a single sheet.
        QVERIFY(!host.PCInvGrbDebCre->tabBar()->isVisible());
        auto *formulier = new TTbsGereserveerd(host.sheet());
        host.zetTabbladFormulier(formulier);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(formulier->size(), host.sheet()->size());
        host.resize(1200, 700);
        // The form keeps the sheet's size after a resize; growing to 1200 makes it wider than 954.
        QTRY_COMPARE(formulier->size(), host.sheet()->size());
        QVERIFY(formulier->width() > 954);
        delete formulier;   // the caller frees the form; the dialog copes
        host.resize(1000, 600);
        // After the form is deleted, the host reports no form, so the following resize does not
        // touch the freed form.
        QVERIFY(host.tabbladFormulier() == nullptr);
    }

    void terugvalFormulieren()
    {
        TTbsGeblokkeerd geblokkeerd;
        TTbsGereserveerd gereserveerd;
        // The two fallback forms differ only in their message.
        QCOMPARE(geblokkeerd.LabelMelding->text(), QStringLiteral("Deze pagina is voor u niet beschikbaar"));
        QCOMPARE(gereserveerd.LabelMelding->text(), QStringLiteral("Deze pagina is in ontwikkeling"));
        QVERIFY(geblokkeerd.LabelMelding->font().bold());
        QCOMPARE(geblokkeerd.LabelMelding->font().pixelSize(), 32);
        QVERIFY(gereserveerd.LabelNummer);
        TTabSheetForm &basis = geblokkeerd;
        // Called through the TTabSheetForm base reference, Nieuw and PrintDirect return without
        // effect.
        basis.Nieuw();   // the base operations do nothing
        basis.PrintDirect();
        // The fallback form carries no window frame of its own, so it can be embedded in a sheet.
        QVERIFY(geblokkeerd.windowFlags() & Qt::FramelessWindowHint);
    }
};

QTEST_MAIN(TestFormBasis)
#include "test_formbasis.moc"
