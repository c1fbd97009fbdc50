// Every tab of the program as a user with every right sees it, on the demo
// administration, offscreen at 1280 x 800 with the default font: every
// date, number and combo value shows whole, and no title or button speaks
// English.

#include <functional>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "AppFixture.h"
#include "Scherm1280x800.h"
#include "Schermcontrole.h"
#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "common/BereikEdit.h"
#include "common/Meldingen.h"
#include "common/TabSheetForm.h"
#include "common/TbsGeblokkeerd.h"
#include "common/TbsGereserveerd.h"
#include "platform/db/Database.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

// Clicks every tab the user may see, main tab by main tab, and runs bezoek
// on the form each shows, with "Main, Sub: " to name where.
void elkTabblad(TOrvantaHoofdScherm &scherm, const std::function<void(TTabSheetForm *, const QString &)> &bezoek)
{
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
            QVERIFY2(tab, qPrintable(sub->tabText(s)));
            // Every tab has its form: none shows the page of a tab not built.
            QVERIFY2(!qobject_cast<TTbsGereserveerd *>(tab), qPrintable(sub->tabText(s)));
            bezoek(tab, scherm.PCHoofd->tabText(h).remove(u'&') + QStringLiteral(", ") + sub->tabText(s).remove(u'&')
                            + QStringLiteral(": "));
        }
    }
}

// "name" of every visible button and input field under root that does not
// show whole inside the window: cut by a parent (a scroll area's view) or
// lying outside the window's own area.
QStringList nietInBeeld(const QWidget *root)
{
    QStringList fout;
    const QWidget *venster = root->window();
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        const bool knop = qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QTabBar *>(w->parentWidget());
        const bool veld = qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w);
        if (!w->isVisible() || !(knop || veld) || qobject_cast<const QComboBox *>(w->parentWidget())
            || qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
            continue;
        const QRect inVenster(w->mapTo(venster, QPoint(0, 0)), w->size());
        if (!venster->rect().contains(inVenster) || w->visibleRegion().boundingRect() != w->rect())
            fout << test::naamVan(w);
    }
    return fout;
}

// The tab bar shows whole inside the window.
bool tabrijInBeeld(const QTabWidget *pc)
{
    const QTabBar *balk = pc->tabBar();
    const QWidget *venster = pc->window();
    return balk->isVisible() && venster->rect().contains(QRect(balk->mapTo(venster, QPoint(0, 0)), balk->size()))
        && balk->visibleRegion().boundingRect() == balk->rect();
}

// Texts the program keeps as they stand, though they hold an English word.
// (The entry tabs' operations are named as the Bewerken menu names them.)
const QStringList Toegestaan{QStringLiteral("Report Explorer"), QStringLiteral("Open"), QStringLiteral("Print"),
                             QStringLiteral("Print direct")};


// Every control of a tab form that carries a mnemonic, as a user sees it:
// a button, a label with a buddy, a tab of the form's own tab bars.
struct Sneltoets {
    QWidget *control;
    int tab;
    QChar letter;
};

QChar letterVan(const QString &tekst)
{
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
        if (tekst[i] != u'&')
            continue;
        if (tekst[i + 1] != u'&')
            return tekst[i + 1].toUpper();
        ++i;
    }
    return {};
}

std::vector<Sneltoets> sneltoetsen(QWidget *form)
{
    std::vector<Sneltoets> r;
    const auto zichtbaar = [](const QWidget *w) { return w->isVisible() && w->isEnabled(); };
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!zichtbaar(w))
            continue;
        if (auto *knop = qobject_cast<QAbstractButton *>(w); knop && !letterVan(knop->text()).isNull())
            r.push_back({knop, -1, letterVan(knop->text())});
        if (auto *label = qobject_cast<QLabel *>(w);
            label && label->buddy() && zichtbaar(label->buddy()) && !letterVan(label->text()).isNull())
            r.push_back({label, -1, letterVan(label->text())});
        if (auto *balk = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < balk->count(); ++i)
                if (balk->isTabVisible(i) && balk->isTabEnabled(i) && !letterVan(balk->tabText(i)).isNull())
                    r.push_back({balk, i, letterVan(balk->tabText(i))});
    }
    return r;
}

QWidget *eersteInvoer(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QTabBar *>(w))
            return w;
    return form;
}

// Types the mnemonic of every control of the form where a user would type
// it, with the focus in the form, and says which did not reach its control.
// A button is only pressed: its signals are held until its click is over,
// and a check box is set back, so nothing runs or changes.
QStringList typSneltoetsen(TOrvantaHoofdScherm &scherm, TTabSheetForm *form, const QString &waar)
{
    QStringList fout;
    const std::vector<Sneltoets> toetsen = sneltoetsen(form);
    for (const Sneltoets &t : toetsen) {
        const auto zelfde = std::count_if(toetsen.begin(), toetsen.end(), [&](const Sneltoets &a) { return a.letter == t.letter; });
        QWidget *start = eersteInvoer(form);
        start->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const int hoofd = scherm.PCHoofd->currentIndex();
        const int sub = scherm.PCSub[std::size_t(hoofd)]->currentIndex();
        auto *knop = qobject_cast<QAbstractButton *>(t.control);
        auto *balk = qobject_cast<QTabBar *>(t.control);
        const int balkWas = balk ? balk->currentIndex() : -1;
        const bool aanWas = knop && knop->isChecked();
        // Held by pointers that follow the buttons: a key that went to the
        // tab bars closes the form.
        std::vector<QPointer<QAbstractButton>> stil;
        for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
            b->blockSignals(true);
            stil.emplace_back(b);
        }
        const auto losLaten = [&stil] {
            for (const QPointer<QAbstractButton> &b : stil)
                if (b)
                    b->blockSignals(false);
        };
        const auto ontvangenDoor = [&]() {
            if (balk)
                return balk->currentIndex() == t.tab;
            if (knop)
                return zelfde > 1 ? QApplication::focusWidget() == knop || knop->focusPolicy() == Qt::NoFocus
                                  : knop->isDown();
            QWidget *buddy = static_cast<QLabel *>(t.control)->buddy();
            return QApplication::focusWidget() == buddy || buddy->isAncestorOf(QApplication::focusWidget());
        };
        const auto naarTabbladen = [&] {
            return scherm.HuidigTabblad.data() != form || scherm.PCHoofd->currentIndex() != hoofd
                || scherm.PCSub[std::size_t(hoofd)]->currentIndex() != sub;
        };
        QTest::keyClick(QApplication::focusWidget(), t.letter.toLatin1(), Qt::AltModifier);
        // Among several controls of one letter each press moves on.
        bool ontvangen = !naarTabbladen() && ontvangenDoor();
        for (int i = 1; i < zelfde && !ontvangen && !naarTabbladen(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), t.letter.toLatin1(), Qt::AltModifier);
            ontvangen = !naarTabbladen() && ontvangenDoor();
        }
        if (naarTabbladen()) {
            // The form may be gone with the tab it was on.
            losLaten();
            fout << waar + QStringLiteral("Alt+%1 ging naar de tabbladen").arg(t.letter);
            break;
        }
        QTest::qWait(150);   // a pressed button's click, with its signals held
        if (knop && knop->isCheckable() && knop->isChecked() != aanWas)
            knop->setChecked(aanWas);
        losLaten();
        if (balk && balkWas >= 0)
            balk->setCurrentIndex(balkWas);
        const QString naam = t.control->objectName().isEmpty() ? QString::fromLatin1(t.control->metaObject()->className())
                                                                : t.control->objectName();
        if (!ontvangen)
            fout << waar + QStringLiteral("Alt+%1 bereikte %2 niet").arg(t.letter).arg(naam);
    }
    return fout;
}

} // namespace

// The main window of a user with every right, with the users database open
// as the login dialog opens it.
struct Sessie {
    explicit Sessie(const QString &map) : inloggen(modules.standGeb(), map)
    {
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
    }
    Gegevensmodules modules;
    const TInloggen inloggen;
    ui::ScriptedDialogs dialogen;
    TOrvantaHoofdScherm scherm;
};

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
        // The users of the Gebruikers tab, and the administration's tabs as
        // the program registers them at start.
        test::maakGebruikersbestand(TInloggen::gebruikersBestand(m_map.path()),
                                    {{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')}});
        registreerBeheerTabbladen();
    }

    void alleTabbladen()
    {
        Sessie sessie(m_map.path());
        QCOMPARE(sessie.inloggen.verbindingsFout(), QString());
        TOrvantaHoofdScherm &scherm = sessie.scherm;
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        QStringList passen, engels;
        elkTabblad(scherm, [&](TTabSheetForm *tab, const QString &waar) {
            for (const QString &f : test::opElkePagina(tab, [](const QWidget *w) {
                     return test::passen(w) + test::kolommen(w);
                 }))
                passen << waar + f;
            for (const QString &f : test::engelseWoorden(tab, Toegestaan))
                engels << waar + f;
        });
        for (const QString &f : passen + engels)
            qWarning("%s", qPrintable(f));
        QCOMPARE(passen, QStringList{});
        QCOMPARE(engels, QStringList{});
    }

    // The main window first opens maximised: on a screen of 1280 x 800 it
    // fills the free area and every tab shows all its buttons and fields
    // whole, on every page of its own page controls. Restored, it takes its
    // designed size, centred, and stays so whatever tab it shows (Printen,
    // Facturen is taller than that): what does not fit scrolls inside the
    // sheet. A text longer than its edit (a payment text of the Stambestand)
    // shows from its beginning.
    void blijftOpHetScherm()
    {
        const QString pad = m_map.filePath(QStringLiteral("scherm.mdb"));
        QFile::remove(pad);
        QVERIFY(QFile::copy(m_demo, pad));
        const QString lang = QStringLiteral("Begin van de tekst: ") + QString(70, u'x') + QStringLiteral(" einde");
        {
            db::Database administratie;
            administratie.open(pad);
            administratie.execute(QStringLiteral("UPDATE FactuurControlebestand SET BetaalkodeTekst1=:t"),
                                  {{QStringLiteral("t"), lang}});
        }
        Sessie sessie(m_map.path());
        QCOMPARE(sessie.inloggen.verbindingsFout(), QString());
        TOrvantaHoofdScherm &scherm = sessie.scherm;
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(pad));
        const QRect ruimte = scherm.screen()->availableGeometry();
        QCOMPARE(ruimte, QRect(0, 0, 1280, 800));
        QVERIFY(scherm.isMaximized());
        QCOMPARE(scherm.frameGeometry(), ruimte);
        const QSize ontwerp(960, 634 + scherm.menuBar()->sizeHint().height() + scherm.statusBar()->sizeHint().height());
        QCOMPARE(scherm.normalGeometry().size(), ontwerp);
        QVERIFY(qAbs(scherm.normalGeometry().center().x() - ruimte.center().x()) <= 1);
        QVERIFY(qAbs(scherm.normalGeometry().center().y() - ruimte.center().y()) <= 1);

        QStringList buiten, verborgen;
        elkTabblad(scherm, [&](TTabSheetForm *tab, const QString &waar) {
            QCoreApplication::processEvents();
            if (scherm.frameGeometry() != ruimte || !scherm.isMaximized())
                buiten << waar + QStringLiteral("%1 x %2").arg(scherm.frameGeometry().width()).arg(scherm.frameGeometry().height());
            for (const QString &f : test::opElkePagina(tab, nietInBeeld))
                verborgen << waar + f;
        });
        for (const QString &f : verborgen)
            qWarning("%s", qPrintable(f));
        QCOMPARE(buiten, QStringList{});
        QCOMPARE(verborgen, QStringList{});

        scherm.showNormal();
        QTRY_COMPARE(scherm.size(), ontwerp);
        QVERIFY(!scherm.isMaximized());
        const QRect normaal = scherm.frameGeometry();
        QVERIFY(ruimte.contains(normaal));
        elkTabblad(scherm, [&](TTabSheetForm *, const QString &waar) {
            QCoreApplication::processEvents();
            if (scherm.frameGeometry() != normaal)
                buiten << waar + QStringLiteral("%1 x %2").arg(scherm.frameGeometry().width()).arg(scherm.frameGeometry().height());
        });
        QCOMPARE(buiten, QStringList{});

        klikTab(scherm.PCHoofd, 3);
        klikTab(scherm.PCSub[3], 0);
        QCoreApplication::processEvents();
        QCOMPARE(scherm.PCSub[3]->currentWidget()->objectName(), QStringLiteral("TSPrintenFacturen"));
        QVERIFY(ruimte.contains(scherm.frameGeometry()));
        QVERIFY(scherm.statusBar()->isVisible());
        QVERIFY(ruimte.contains(QRect(scherm.statusBar()->mapToGlobal(QPoint(0, 0)), scherm.statusBar()->size())));

        klikTab(scherm.PCHoofd, 4);
        klikTab(scherm.PCSub[4], 8);
        QCoreApplication::processEvents();
        auto *edit = scherm.HuidigTabblad->findChild<QLineEdit *>(QStringLiteral("DBEditBetaalkodeTekst1"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), lang);
        QVERIFY(edit->fontMetrics().horizontalAdvance(lang) > edit->contentsRect().width());
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->cursorPosition(), 0);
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
            else if (!tab || !tab->isVisible() || !sub->currentWidget()->isAncestorOf(tab)
                     || !sub->currentWidget()->isVisible() || tab->width() < 100 || tab->height() < 100)
                fout << hoofd + QStringLiteral(": leeg tabblad");
            else if (qobject_cast<TTbsGeblokkeerd *>(tab))
                fout << hoofd + QStringLiteral(": geblokkeerd tabblad");
        }
        for (const QString &f : fout)
            qWarning("%s", qPrintable(f));
        QCOMPARE(fout, QStringList{});
    }
    // Each mnemonic of each tab form's visible controls, typed with the
    // focus in the form, reaches that control and not the tab bars around
    // it (Bekijken, Debiteuren: Alt+O is "&Opbouwen overzicht", not the
    // sub-tab "&Orders").
    void sneltoetsenVanHetTabblad()
    {
        Sessie sessie(m_map.path());
        QCOMPARE(sessie.inloggen.verbindingsFout(), QString());
        TOrvantaHoofdScherm &scherm = sessie.scherm;
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        QStringList fout;
        int getypt = 0;
        elkTabblad(scherm, [&](TTabSheetForm *tab, const QString &waar) {
            getypt += int(sneltoetsen(tab).size());
            fout << typSneltoetsen(scherm, tab, waar);
        });
        for (const QString &f : fout)
            qWarning("%s", qPrintable(f));
        qInfo("%d sneltoetsen getypt", getypt);
        QVERIFY(getypt > 20);
        QCOMPARE(fout, QStringList{});
    }

    // At the restored size some tab forms are larger than the window: only
    // the page scrolls, inside its sheet (a holder that takes no focus).
    // Scrolled to its end, right and bottom, the main and sub-tab rows show
    // whole inside the window and the window keeps its size; on Printen,
    // Facturen "Overzicht starten" then shows whole.
    void paginaSchuiftTabrijenBlijven()
    {
        Sessie sessie(m_map.path());
        QCOMPARE(sessie.inloggen.verbindingsFout(), QString());
        TOrvantaHoofdScherm &scherm = sessie.scherm;
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        scherm.showNormal();
        QTRY_VERIFY(!scherm.isMaximized());
        QTRY_VERIFY(scherm.width() < 1000);
        const QRect normaal = scherm.frameGeometry();
        QStringList fout;
        int geschoven = 0;
        elkTabblad(scherm, [&](TTabSheetForm *tab, const QString &waar) {
            auto *vlak = qobject_cast<QScrollArea *>(tab->parentWidget() ? tab->parentWidget()->parentWidget() : nullptr);
            if (!vlak || vlak->widget() != tab || vlak->focusPolicy() != Qt::NoFocus) {
                fout << waar + QStringLiteral("niet in een schuifvlak zonder focus");
                return;
            }
            QTabWidget *sub = scherm.PCSub[std::size_t(scherm.PCHoofd->currentIndex())];
            if (!sub->currentWidget()->isAncestorOf(vlak))
                fout << waar + QStringLiteral("schuifvlak buiten het tabblad");
            for (QScrollBar *balk : {vlak->verticalScrollBar(), vlak->horizontalScrollBar()}) {
                geschoven += balk->maximum() > 0 ? 1 : 0;
                balk->setValue(balk->maximum());
            }
            QCoreApplication::processEvents();
            if (!tabrijInBeeld(scherm.PCHoofd))
                fout << waar + QStringLiteral("hoofdtabbladen niet in beeld");
            if (!tabrijInBeeld(sub))
                fout << waar + QStringLiteral("subtabbladen niet in beeld");
            if (scherm.frameGeometry() != normaal)
                fout << waar + QStringLiteral("venster veranderd");
        });
        for (const QString &f : fout)
            qWarning("%s", qPrintable(f));
        QCOMPARE(fout, QStringList{});
        QVERIFY(geschoven > 0);

        klikTab(scherm.PCHoofd, 3);
        klikTab(scherm.PCSub[3], 0);
        QCoreApplication::processEvents();
        QCOMPARE(scherm.PCSub[3]->currentWidget()->objectName(), QStringLiteral("TSPrintenFacturen"));
        auto *start = scherm.HuidigTabblad->findChild<QAbstractButton *>(QStringLiteral("SpdButtonStart"));
        QVERIFY(start && start->isVisible());
        auto *vlak = qobject_cast<QScrollArea *>(scherm.HuidigTabblad->parentWidget()->parentWidget());
        QVERIFY(vlak);
        QVERIFY(vlak->verticalScrollBar()->maximum() > 0);
        QVERIFY(start->visibleRegion().boundingRect() != start->rect());
        vlak->verticalScrollBar()->setValue(vlak->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(start->visibleRegion().boundingRect(), start->rect());
        QVERIFY(tabrijInBeeld(scherm.PCHoofd));
        QVERIFY(tabrijInBeeld(scherm.PCSub[3]));
    }

    // Invoeren orders in the window at its first size: the description
    // column of the line grid is at least as wide as its longest text, a
    // long typed one included, also after a longer article name widened its
    // own column; with room to spare it takes the width the others leave,
    // following the window.
    void omschrijvingHeelInRegelgrid()
    {
        Sessie sessie(m_map.path());
        QCOMPARE(sessie.inloggen.verbindingsFout(), QString());
        TOrvantaHoofdScherm &scherm = sessie.scherm;
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        QVERIFY(scherm.isMaximized());
        klikTab(scherm.PCHoofd, 0);
        klikTab(scherm.PCSub[0], 1);
        QCoreApplication::processEvents();
        TTabSheetForm *tab = scherm.HuidigTabblad.data();
        QVERIFY(tab);
        auto *debiteur = tab->findChild<QLineEdit *>(QStringLiteral("RzButtonEditDebiteur"));
        auto *nieuw = tab->findChild<QAbstractButton *>(QStringLiteral("SpdNieuw"));
        auto *grid = tab->findChild<ui::DBGrid *>(QStringLiteral("DBGridOrderregels"));
        QVERIFY(debiteur && nieuw && grid);
        const auto typ = [](const QString &tekst) {
            for (const QChar c : tekst) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QCoreApplication::processEvents();
            }
        };
        const auto toets = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QCoreApplication::processEvents();
        };
        const auto kolom = [grid](const char *veld) {
            const auto &kolommen = static_cast<const ui::DatasetModel *>(grid->model())->columns();
            for (std::size_t i = 0; i < kolommen.size(); ++i)
                if (kolommen[i].field == QLatin1String(veld))
                    return int(i);
            return -1;
        };
        const int naam = kolom("lookupArtikelnaam");
        const int omschrijving = kolom("Omschrijving");
        QVERIFY(naam >= 0 && omschrijving >= 0);
        const auto tekst = [grid](int rij, int k) { return grid->model()->index(rij, k).data().toString(); };
        const QFontMetrics fm(grid->font());
        // The widest description of the lines shown.
        const auto breedste = [&] {
            int breed = 0;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                breed = std::max(breed, fm.horizontalAdvance(tekst(r, omschrijving)));
            return breed;
        };
        // Where the last column ends.
        const auto einde = [grid] {
            int laatste = grid->model()->columnCount() - 1;
            while (laatste > 0 && grid->isColumnHidden(laatste))
                --laatste;
            return grid->columnViewportPosition(laatste) + grid->columnWidth(laatste);
        };

        debiteur->setFocus();
        debiteur->selectAll();
        typ(QStringLiteral("1001"));
        QTest::mouseClick(nieuw, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
        QCOMPARE(grid->model()->rowCount(), 1);

        // Line 1: the article's description, then a long one typed over it.
        typ(QStringLiteral("SV-2010"));
        toets(Qt::Key_Tab);
        QCOMPARE(tekst(0, omschrijving), QStringLiteral("Wijnglas 35 cl (doos a 6)"));
        QVERIFY(grid->columnWidth(omschrijving) >= fm.horizontalAdvance(tekst(0, omschrijving)));
        const QString lang = QStringLiteral("Wijnglas 35 cl, gespoeld en per zes verpakt in rekken van stevig karton");
        typ(lang);
        toets(Qt::Key_Down);
        QCOMPARE(tekst(0, omschrijving), lang);
        QCOMPARE(breedste(), fm.horizontalAdvance(lang));
        const int metRuimte = grid->columnWidth(omschrijving);
        QVERIFY2(metRuimte >= breedste(), qPrintable(QStringLiteral("%1 < %2").arg(metRuimte).arg(breedste())));
        QCOMPARE(einde(), grid->viewport()->width());

        // The window restored and maximised again: the column gives up to
        // its text and takes the room back.
        scherm.showNormal();
        QTRY_VERIFY(scherm.width() < 1000);
        QTRY_VERIFY(grid->columnWidth(omschrijving) < metRuimte);
        QVERIFY2(grid->columnWidth(omschrijving) >= breedste(),
                 qPrintable(QStringLiteral("%1 < %2").arg(grid->columnWidth(omschrijving)).arg(breedste())));
        scherm.showMaximized();
        QTRY_VERIFY(scherm.isMaximized());
        QTRY_COMPARE(grid->columnWidth(omschrijving), metRuimte);
        QCOMPARE(einde(), grid->viewport()->width());

        // Line 2: a longer article name widens its column; the description
        // column still shows line 1's text whole.
        QCOMPARE(grid->model()->rowCount(), 2);
        const int naamWas = grid->columnWidth(naam);
        typ(QStringLiteral("VP-5001"));
        toets(Qt::Key_Tab);
        toets(Qt::Key_Down);
        QCOMPARE(tekst(1, omschrijving), QStringLiteral("Servetten 3-laags wit 33x33 (doos a 1000)"));
        QVERIFY(grid->columnWidth(naam) > naamWas);
        QVERIFY(grid->columnWidth(naam) >= fm.horizontalAdvance(tekst(1, naam)));
        QCOMPARE(breedste(), fm.horizontalAdvance(lang));
        QVERIFY2(grid->columnWidth(omschrijving) >= breedste(),
                 qPrintable(QStringLiteral("%1 < %2").arg(grid->columnWidth(omschrijving)).arg(breedste())));
        QVERIFY(einde() >= grid->viewport()->width());
    }

    // Dialogs open over the window they belong to and inside the screen,
    // title bar included, wherever the (restored) main window stands: the
    // invoice a double click on a row of Bekijken, Facturen opens, the
    // selection dialog of the debtor range (F4), and a question.
    void dialogenOverHetVenster_data()
    {
        QTest::addColumn<QPoint>("plek");
        QTest::newRow("midden") << QPoint(-1, -1);
        QTest::newRow("linksboven") << QPoint(0, 0);
        QTest::newRow("rechtsonder, deels buiten het scherm") << QPoint(1280 - 400, 800 - 250);
    }

    void dialogenOverHetVenster()
    {
        QFETCH(QPoint, plek);
        Sessie sessie(m_map.path());
        QCOMPARE(sessie.inloggen.verbindingsFout(), QString());
        TOrvantaHoofdScherm &scherm = sessie.scherm;
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        QVERIFY(scherm.OpenAdministratie(m_demo));
        scherm.showNormal();
        QTRY_VERIFY(scherm.width() < 1000);
        if (plek.x() >= 0) {
            scherm.move(plek);
            QTRY_COMPARE(scherm.frameGeometry().topLeft(), plek);
        }
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        const QRect ruimte = scherm.screen()->availableGeometry();
        const QRect venster = scherm.frameGeometry();

        struct Gezien {
            QString titel;
            QRect kader;
        };
        std::vector<Gezien> gezien;
        const auto bekijk = [&gezien](QDialog &d) {
            d.show();
            if (QTest::qWaitForWindowExposed(&d))
                gezien.push_back({d.windowTitle(), d.frameGeometry()});
            return int(QDialog::Rejected);
        };

        // Bekijken, Facturen: the list, then a double click on its first row.
        klikTab(scherm.PCHoofd, 2);
        klikTab(scherm.PCSub[2], 0);
        QCoreApplication::processEvents();
        TTabSheetForm *tab = scherm.HuidigTabblad.data();
        QVERIFY(tab);
        QCOMPARE(tab->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("TSBekijkenFacturen"));
        auto *starten = tab->findChild<QAbstractButton *>(QStringLiteral("SpdStarten"));
        QVERIFY(starten);
        QTest::mouseClick(starten, Qt::LeftButton);
        auto *lijst = tab->findChild<ui::DBGrid *>();
        QVERIFY(lijst && lijst->isVisible() && lijst->model()->rowCount() > 0);
        const QRect cel = lijst->visualRect(lijst->model()->index(0, 0));
        sessie.dialogen.answerNext(bekijk);
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, cel.center());
        QTest::mouseDClick(lijst->viewport(), Qt::LeftButton, {}, cel.center());

        // The selection dialog of the debtor range.
        auto *debiteur = tab->findChild<BereikEdit *>(QStringLiteral("RzButtonEditDebiteurVan"));
        QVERIFY(debiteur);
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        debiteur->setFocus();
        QVERIFY(debiteur->hasFocus());
        sessie.dialogen.answerNext(bekijk);
        QTest::keyClick(debiteur, Qt::Key_F4);

        // A question.
        sessie.dialogen.answerNext(bekijk);
        QVERIFY(!VraagBevestiging(QStringLiteral("Doorgaan?")));

        QCOMPARE(int(gezien.size()), 3);
        QCOMPARE(gezien[0].titel, QStringLiteral("Bekijken factuur"));
        for (const Gezien &g : gezien) {
            const QString wie = g.titel + QStringLiteral(" %1,%2 %3 x %4")
                                              .arg(g.kader.x())
                                              .arg(g.kader.y())
                                              .arg(g.kader.width())
                                              .arg(g.kader.height());
            QVERIFY2(ruimte.contains(g.kader), qPrintable(wie));
            QVERIFY2(g.kader.intersects(venster), qPrintable(wie));
            // Centred over the window where the screen leaves room for it.
            if (plek.x() < 0) {
                QVERIFY2(qAbs(g.kader.center().x() - venster.center().x()) <= 1, qPrintable(wie));
                QVERIFY2(qAbs(g.kader.center().y() - venster.center().y()) <= 1, qPrintable(wie));
            }
        }
    }
};

ORV_TEST_MAIN_1280X800(TestSchermen)
#include "test_schermen.moc"
