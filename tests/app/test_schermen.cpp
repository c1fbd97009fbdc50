// Every tab of the program as a user with every right sees it, on the demo
// administration, offscreen at 1280 x 800 with the default font: every
// date, number and combo value shows whole, and no title or button speaks
// English.

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "AppFixture.h"
#include "Schermcontrole.h"
#include "app/Gegevensmodules.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "common/TabSheetForm.h"
#include "common/TbsGeblokkeerd.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

// Texts the program keeps as they stand, though they hold an English word.
// (The entry tabs' operations are named as the Bewerken menu names them.)
const QStringList Toegestaan{QStringLiteral("Report Explorer"), QStringLiteral("Open"), QStringLiteral("Print"),
                             QStringLiteral("Print direct")};

} // namespace

class TestSchermen : public QObject {
    Q_OBJECT
    QTemporaryDir m_map;
    QString m_demo;

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        QVERIFY(QDir::setCurrent(m_map.path()));
        m_demo = m_map.filePath(QStringLiteral("demo.mdb"));
        AdministratieMaker::maakDemo(m_demo);
    }

    void alleTabbladen()
    {
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        QStringList passen, engels;
        for (int h = 0; h < scherm.PCHoofd->count(); ++h) {
            if (!scherm.PCHoofd->isTabVisible(h))
                continue;
            klikTab(scherm.PCHoofd, h);
            QTabWidget *sub = scherm.PCSub[std::size_t(h)];
            for (int s = 0; s < sub->count(); ++s) {
                if (!sub->isTabVisible(s))
                    continue;
                klikTab(sub, s);
                QCoreApplication::processEvents();
                TTabSheetForm *tab = scherm.HuidigTabblad.data();
                QVERIFY(tab);
                const QString waar = scherm.PCHoofd->tabText(h).remove(u'&') + QStringLiteral(", ")
                    + sub->tabText(s).remove(u'&') + QStringLiteral(": ");
                for (const QString &f : test::opElkePagina(tab, [](const QWidget *w) {
                         return test::passen(w) + test::kolommen(w);
                     }))
                    passen << waar + f;
                for (const QString &f : test::engelseWoorden(tab, Toegestaan))
                    engels << waar + f;
            }
        }
        for (const QString &f : passen + engels)
            qWarning("%s", qPrintable(f));
        QCOMPARE(passen, QStringList{});
        QCOMPARE(engels, QStringList{});
    }

    // A user without the right of some sub-tabs: the first click on each
    // main tab shows its first allowed sub-tab, with its form in it.
    void eersteKlikToontToegestaanTabblad()
    {
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        // No users, no invoice entry, no invoice print, no debtors' card,
        // no year closing: each main tab's first sub-tab is refused.
        QString rechten(AantalRechtposities, u'1');
        for (int p : {1, 3, 9, 15, 30, 40, 42})
            rechten[p - 1] = u'0';
        scherm.ZetGebruiker(QStringLiteral("Beperkt"), rechten);
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        QStringList fout;
        const auto &indeling = tabbladIndeling();
        for (int h = 0; h < scherm.PCHoofd->count(); ++h) {
            if (!scherm.PCHoofd->isTabVisible(h))
                continue;
            klikTab(scherm.PCHoofd, h);
            QCoreApplication::processEvents();
            const QString hoofd = scherm.PCHoofd->tabText(h).remove(u'&');
            QTabWidget *sub = scherm.PCSub[std::size_t(h)];
            int verwacht = -1;
            for (int s = 0; s < sub->count() && verwacht < 0; ++s)
                if (rechtToegestaan(rechten, indeling[std::size_t(h)].subs[std::size_t(s)].positie))
                    verwacht = s;
            TTabSheetForm *tab = scherm.HuidigTabblad.data();
            if (sub->currentIndex() != verwacht)
                fout << hoofd + QStringLiteral(": tabblad %1 in plaats van %2").arg(sub->currentIndex()).arg(verwacht);
            else if (!tab || !tab->isVisible() || tab->parentWidget() != sub->currentWidget()
                     || !sub->currentWidget()->isVisible() || tab->width() < 100 || tab->height() < 100)
                fout << hoofd + QStringLiteral(": leeg tabblad");
            else if (qobject_cast<TTbsGeblokkeerd *>(tab))
                fout << hoofd + QStringLiteral(": geblokkeerd tabblad");
        }
        for (const QString &f : fout)
            qWarning("%s", qPrintable(f));
        QCOMPARE(fout, QStringList{});
    }
};

// An offscreen screen of 1280 x 800 instead of the platform's 800 x 600
// (on which the main window would be maximised to the screen).
int main(int argc, char **argv)
{
    const QByteArray bron = qgetenv("ORV_SOURCE_DIR");
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen") && !bron.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bron + "/tests/app/scherm-1280x800.json");
    QApplication app(argc, argv);
    TestSchermen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_schermen.moc"
