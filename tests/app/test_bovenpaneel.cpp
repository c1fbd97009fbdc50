// The tabs whose lower parts show only once an entry (a document, a price
// list, a debtor's overview) is open: before and after, the upper panel
// stands at the top at its own height with its rows together. Each state is
// also compared with a stored picture (bovenpaneel-*.png beside this file)
// within the tolerance of BeeldVergelijking.h; ORV_NIEUWE_REFERENTIE=1
// writes the pictures anew.

#include <functional>

#include <QComboBox>
#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "AppFixture.h"
#include "Scherm1280x800.h"
#include "app/Gegevensmodules.h"
#include "app/OrvantaHoofdScherm.h"
#include "common/TabSheetForm.h"
#include "platform/widgets/Dialogs.h"
#include "widgets/BeeldVergelijking.h"

using namespace orv;
using namespace orv::test;

// Registers the callable type so addColumn<Handeling> and QFETCH can carry it in the test data.
Q_DECLARE_METATYPE(std::function<void(QWidget *)>)

namespace {

using Handeling = std::function<void(QWidget *)>;

// Clicks the centre of the tab's rectangle on the bar, so the tab changes as it does under a
// user's click.
void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

// QVERIFY only works in functions returning void, so this lookup, which returns a pointer, stops
// the whole run with qFatal when no child has that object name.
template <typename T>
T *kind(QWidget *form, const char *naam)
{
    T *w = form->findChild<T *>(QString::fromLatin1(naam));
    if (!w)
        qFatal("%s ontbreekt", naam);
    return w;
}

// Types text over what an edit holds, as a user does.
void typ(QWidget *form, const char *naam, const QString &tekst)
{
    QWidget *edit = kind<QWidget>(form, naam);
    // The click gives the focus, possibly to a child of the named widget, so the keys below go to
    // whatever holds the focus.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    // End, then Shift+Home, selects everything, so the typed text replaces the old content.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(QApplication::focusWidget(), tekst);
}

void klik(QWidget *form, const char *naam)
{
    QTest::mouseClick(kind<QAbstractButton>(form, naam), Qt::LeftButton);
    // Handles events the click queued, so its effects are in place before the next check.
    QCoreApplication::processEvents();
}

// Captures by value; nummerEdit points to a string literal, so the closure can run later, when the
// test row is executed.
Handeling document(const QString &debiteur, const QString &nummer, const char *nummerEdit)
{
    return [=](QWidget *form) {
        typ(form, "RzButtonEditDebiteur", debiteur);
        typ(form, nummerEdit, nummer);
        klik(form, "SpdOpen");
    };
}

QString referentie(const QString &naam)
{
    // For example naam "facturen-open" gives
    // <ORV_SOURCE_DIR>/tests/app/bovenpaneel-facturen-open.png.
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/app/bovenpaneel-%1.png").arg(naam);
}

} // namespace

class TestBovenpaneel : public QObject {
    Q_OBJECT
    QTemporaryDir m_map;
    QString m_demo;

    // Where the upper panel stands, and the picture of the form.
    static void controleer(QWidget *form, const QString &naam)
    {
        QCoreApplication::processEvents();
        auto *boven = kind<QWidget>(form, "PanelBoven");
        // The panel may stand at most 12 pixels from the top, and its height may differ from its
        // size hint by at most 2 pixels.
        QVERIFY2(boven->y() <= 12, qPrintable(naam + QStringLiteral(": y = %1").arg(boven->y())));
        QVERIFY2(std::abs(boven->height() - boven->sizeHint().height()) <= 2,
                 qPrintable(naam + QStringLiteral(": hoogte %1, eigen hoogte %2")
                                       .arg(boven->height())
                                       .arg(boven->sizeHint().height())));
        const QImage nu = form->grab().toImage();
        // In this mode the picture is written and the comparison skipped.
        if (qEnvironmentVariableIntValue("ORV_NIEUWE_REFERENTIE") == 1) {
            QVERIFY(nu.save(referentie(naam)));
            return;
        }
        const QImage ref(referentie(naam));
        QVERIFY2(!ref.isNull(), qPrintable(referentie(naam)));
        // beeldVerschil gives the share of differing pixels, printed below as a percentage; only
        // on failure is the current picture saved to the temp folder for inspection.
        const double aandeel = beeldVerschil(nu, ref);
        const QString kopie = QDir::temp().filePath(QStringLiteral("bovenpaneel-%1-nu.png").arg(naam));
        if (aandeel > ToegestaanAandeel)
            nu.save(kopie);
        QVERIFY2(aandeel <= ToegestaanAandeel,
                 qPrintable(QStringLiteral("%1: %2 % van de punten wijkt af (zie %3)")
                                .arg(naam)
                                .arg(aandeel * 100, 0, 'f', 2)
                                .arg(kopie)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(zetVasteStijl());
        QVERIFY(m_map.isValid());
        // The working folder becomes the temporary folder, so files written by relative path end
        // up there and are removed with it.
        QVERIFY(QDir::setCurrent(m_map.path()));
        m_demo = m_map.filePath(QStringLiteral("demo.mdb"));
        AdministratieMaker::maakDemo(m_demo);
    }

    // Each row names the main and sub tab and two actions. Debiteuren opens its overview with
    // Starten and has nothing to close; the price list takes the combo's first entry by Home.
    void voorEnNaOpenen_data()
    {
        QTest::addColumn<int>("hoofd");
        QTest::addColumn<int>("sub");
        QTest::addColumn<Handeling>("openen");
        QTest::addColumn<Handeling>("sluiten");
        const Handeling sluit = [](QWidget *form) { klik(form, "SpdSluit"); };
        QTest::newRow("facturen") << 0 << 0 << document(QStringLiteral("1010"), QStringLiteral("260006"), "RzButtonEditFactuur")
                                  << sluit;
        QTest::newRow("orders") << 0 << 1 << document(QStringLiteral("1005"), QStringLiteral("1004"), "RzButtonEditOrder")
                                << sluit;
        QTest::newRow("debiteuren") << 2 << 3
                                    << Handeling([](QWidget *form) {
                                           typ(form, "RzButtonEditDebiteur", QStringLiteral("1001"));
                                           klik(form, "SpdStarten");
                                       })
                                    << Handeling([](QWidget *) {});
        QTest::newRow("prijslijstartikelen") << 4 << 4
                                             << Handeling([](QWidget *form) {
                                                    auto *combo = kind<QComboBox>(form, "JvDBLookupComboPrijslijst");
                                                    combo->setFocus();
                                                    QTest::keyClick(combo, Qt::Key_Home);
                                                    klik(form, "SpdOpen");
                                                })
                                             << sluit;
    }

    void voorEnNaOpenen()
    {
        QFETCH(int, hoofd);
        QFETCH(int, sub);
        QFETCH(Handeling, openen);
        QFETCH(Handeling, sluiten);
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        // Restored from its first, maximised state to the size the pictures have.
        scherm.showNormal();
        // A fixed window size keeps the form's layout the same as in the stored pictures.
        scherm.resize(1024, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        klikTab(scherm.PCHoofd, hoofd);
        // The sub tab control belongs to the chosen main tab, so the main tab has to be clicked
        // first.
        klikTab(scherm.PCSub[std::size_t(hoofd)], sub);
        TTabSheetForm *form = scherm.HuidigTabblad.data();
        QVERIFY(form);
        // The row's tag names both pictures, for example "orders-leeg" and "orders-open".
        const QString naam = QString::fromLatin1(QTest::currentDataTag());
        controleer(form, naam + QStringLiteral("-leeg"));
        openen(form);
        // A visible lower panel, and no message during the open, show that the entry really
        // opened.
        QVERIFY2(kind<QWidget>(form, "PanelOnder")->isVisible(), "niets geopend");
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        controleer(form, naam + QStringLiteral("-open"));
        sluiten(form);
    }
};

ORV_TEST_MAIN_1280X800(TestBovenpaneel)
#include "test_bovenpaneel.moc"
