// Saving or leaving without leaving the edit first: every kind of
// data-aware editor, with text typed and the focus still in it, and then a
// navigator button, a button that takes no focus, a short-cut or another
// tab. What was typed is handed over as leaving the edit does (stored when
// the action saves), or refused with its reason: the action does not go on,
// the record stays as it was, the text stays in the editor and so does the
// focus.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "WidgetFixture.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EditHandOver.h"

using namespace orv::ui;
using orv::db::Dataset;

namespace {

// A grid that says which row and column its cell editor is on.
class Grid : public DBGrid {
public:
    using DBGrid::DBGrid;
    QLineEdit *editor() const
    {
        for (QLineEdit *e : viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

} // namespace

class TestOverdracht : public QObject {
    Q_OBJECT

    std::unique_ptr<wtest::Fixture> f;
    std::unique_ptr<QWidget> host;
    QTabWidget *tabs = nullptr;
    DBNavigator *nav = nullptr;
    QToolButton *knop = nullptr;   // takes no focus, saves the record
    QAction *sneltoets = nullptr;  // Ctrl+F3, saves the record
    DBEdit *naam = nullptr;
    std::map<QString, QWidget *> editors;
    Grid *grid = nullptr;
    std::unique_ptr<wtest::Foutenvanger> vanger;
    int opslagen = 0;

    Dataset::State staat() const { return f->artikelen->state(); }
    int nummer() const { return int(f->artikelen->fieldByName(QStringLiteral("Nummer")).asInteger()); }

    void opslaan()
    {
        ++opslagen;
        if (f->artikelen->isEditing())
            f->artikelen->post();
    }

    void bouw()
    {
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        nav = new DBNavigator;
        nav->setDataSource(f->bron.get());
        knop = new QToolButton;
        knop->setText(QStringLiteral("Sluit"));
        knop->setFocusPolicy(Qt::NoFocus);
        handOverBeforeClick(knop);
        connect(knop, &QToolButton::clicked, this, [this] { opslaan(); });
        sneltoets = new QAction(host.get());
        sneltoets->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
        host->addAction(sneltoets);
        connect(sneltoets, &QAction::triggered, this, [this] {
            if (handOverFocusedEdit(host.get()))
                opslaan();
        });
        tabs = new QTabWidget;
        guardTabChanges(tabs);
        auto *pagina = new QWidget;
        auto *velden = new QVBoxLayout(pagina);
        const auto bind = [&](auto *w, const char *veld) {
            velden->addWidget(w);
            w->setDataSource(f->bron.get());
            w->setDataField(QString::fromLatin1(veld));
            editors[QString::fromLatin1(veld)] = w;
            return w;
        };
        naam = bind(new DBEdit, "Naam");
        bind(new DBEdit, "Aantal");
        bind(new DBEdit, "Prijs");
        bind(new DBDateEdit, "Datum");
        bind(new DBComboBox, "Groep")->setItems({"Fruit", "Hard fruit", "Zacht"}, {1, 2, 3});
        bind(new DBCheckBox(QStringLiteral("Actief")), "Actief");
        grid = new Grid;
        grid->setDataSource(f->bron.get());
        grid->setColumns({{.field = "Nummer", .readOnly = true}, {.field = "Naam"}, {.field = "Prijs"}});
        velden->addWidget(grid);
        tabs->addTab(pagina, QStringLiteral("&Gegevens"));
        tabs->addTab(new QLabel(QStringLiteral("Anders")), QStringLiteral("&Anders"));
        layout->addWidget(nav);
        layout->addWidget(knop);
        layout->addWidget(tabs);
        host->resize(600, 700);
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
    }

    // Puts the focus in the editor of the field and types over what it shows.
    QWidget *typ(const QString &veld, const QString &tekst)
    {
        if (veld == QLatin1String("cel")) {
            grid->setFocus();
            const int rij = grid->datasetModel()->currentRow();
            grid->setCurrentIndex(grid->model()->index(rij, 2));
            QTest::keyClick(grid, Qt::Key_F2);
            if (!grid->editor())
                return nullptr;
            grid->editor()->selectAll();
        } else {
            QWidget *w = editors.at(veld);
            w->setFocus();
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->selectAll();
        }
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return nullptr;
        for (const QChar c : tekst) {
            if (c == u' ')
                QTest::keyClick(focus, Qt::Key_Space);
            else
                QTest::keyClick(focus, c.toLatin1());
        }
        return focus;
    }

    // Does what the way of saving or leaving does, as the user does it.
    void doe(const QString &manier)
    {
        const auto navKnop = [this](const QString &naam) {
            for (int i = 0; i < DBNavigator::ButtonCount; ++i)
                if (nav->button(DBNavigator::Button(i))->objectName() == naam)
                    return nav->button(DBNavigator::Button(i));
            return static_cast<QToolButton *>(nullptr);
        };
        if (QToolButton *b = navKnop(manier)) {
            QVERIFY2(b->isEnabled(), qPrintable(manier));
            QTest::mouseClick(b, Qt::LeftButton);
        } else if (manier == QLatin1String("knop")) {
            QTest::mouseClick(knop, Qt::LeftButton);
        } else if (manier == QLatin1String("sneltoets")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ControlModifier);
        } else if (manier == QLatin1String("tab")) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        } else if (manier == QLatin1String("ctrl+tab")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        } else if (manier == QLatin1String("mnemonic")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        } else {
            QFAIL(qPrintable(manier));
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<wtest::Fixture>();
        opslagen = 0;
        editors.clear();
        vanger = std::make_unique<wtest::Foutenvanger>();
    }
    void cleanup()
    {
        const QStringList fouten = vanger->fouten;
        vanger.reset();
        host.reset();
        f.reset();
        QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u'|')));
    }

    // Typed and saved without leaving the editor: the value is stored.
    void opgeslagen_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QVariant>("waarde");
        QTest::addColumn<QString>("manier");
        struct Invoer {
            const char *naam, *veld, *getypt, *kolom;
            QVariant waarde;
        };
        const Invoer invoer[] = {
            {"tekst", "Naam", "Mispel", "Naam", QStringLiteral("Mispel")},
            {"getal", "Aantal", "42", "Aantal", 42},
            {"bedrag", "Prijs", "1.000,50", "Prijs", 1000.5},
            {"datum", "Datum", "15-05-2026", "Datum", QStringLiteral("2026-05-15")},
            {"keuze", "Groep", "Z", "Groep", 3},
            {"vinkje", "Actief", " ", "Actief", 1},
            {"cel", "cel", "3,75", "Prijs", 3.75},
        };
        for (const Invoer &i : invoer)
            for (const char *manier : {"Post", "knop", "sneltoets"})
                QTest::addRow("%s, %s", i.naam, manier)
                    << QString::fromLatin1(i.veld) << QString::fromUtf8(i.getypt) << QString::fromLatin1(i.kolom)
                    << i.waarde << QString::fromLatin1(manier);
    }
    void opgeslagen()
    {
        QFETCH(QString, veld);
        QFETCH(QString, getypt);
        QFETCH(QString, kolom);
        QFETCH(QVariant, waarde);
        QFETCH(QString, manier);
        ScriptedDialogs dialogen;
        bouw();
        QTest::mouseClick(nav->button(DBNavigator::Next), Qt::LeftButton);   // Peer: not active, no date
        QCOMPARE(nummer(), 2);
        if (veld == QLatin1String("cel") && manier == QLatin1String("Post")) {
            // A cell's text reaches the record when it is handed over: the
            // record was changed before, else there is nothing to post.
            naam->setFocus();
            QTest::keyClick(naam, Qt::Key_End);
            QTest::keyClick(naam, 'n');
        }
        QWidget *editor = typ(veld, getypt);
        QVERIFY(editor);
        QCOMPARE(QApplication::focusWidget(), editor);
        doe(manier);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(staat(), Dataset::State::Browse);
        QCOMPARE(nummer(), 2);
        const QVariant opgeslagen = f->opgeslagen(2, kolom);
        if (waarde.typeId() == QMetaType::QString && kolom == QLatin1String("Datum"))
            QVERIFY2(opgeslagen.toString().startsWith(waarde.toString()), qPrintable(opgeslagen.toString()));
        else if (waarde.typeId() == QMetaType::QString)
            QCOMPARE(opgeslagen.toString(), waarde.toString());
        else
            QCOMPARE(opgeslagen.toDouble(), waarde.toDouble());
        // The focus is back where it was (the grid, once its cell editor closed).
        QWidget *nu = QApplication::focusWidget();
        QVERIFY(nu == editor || (veld == QLatin1String("cel") && nu == grid));
    }

    // Tab changes hand the text over too; they do not save.
    void tabWissel_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("manier");
        QTest::newRow("bedrag, klik") << "Prijs" << "tab";
        QTest::newRow("bedrag, ctrl+tab") << "Prijs" << "ctrl+tab";
        QTest::newRow("bedrag, sneltoets van de tab") << "Prijs" << "mnemonic";
        // Ctrl+Tab in a cell editor moves to the next cell, as Tab does.
        QTest::newRow("cel, klik") << "cel" << "tab";
        QTest::newRow("cel, sneltoets van de tab") << "cel" << "mnemonic";
    }
    void tabWissel()
    {
        QFETCH(QString, veld);
        QFETCH(QString, manier);
        ScriptedDialogs dialogen;
        bouw();
        QVERIFY(typ(veld, QStringLiteral("4,5")));
        doe(manier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(staat(), Dataset::State::Edit);
        QCOMPARE(f->artikelen->fieldByName(QStringLiteral("Prijs")).asFloat(), 4.5);
        f->artikelen->post();
        QCOMPARE(f->opgeslagen(1, QStringLiteral("Prijs")).toDouble(), 4.5);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
    }

    // Text the field cannot take: refused with its reason, whichever way.
    void geweigerd_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("reden");
        QTest::addColumn<bool>("bewerken");   // the record was changed before
        QTest::addColumn<QString>("manier");
        struct Invoer {
            const char *naam, *veld, *getypt, *reden;
        };
        const Invoer invoer[] = {
            {"getal", "Aantal", "x5", "'x5' is geen geldige gehele waarde"},
            {"bedrag", "Prijs", "abc", "'abc' is geen geldige getalwaarde"},
            {"datum", "Datum", "31-02-2026", "'31-02-2026' is geen geldige datum"},
            {"cel", "cel", "1x", "'1x' is geen geldige getalwaarde"},
        };
        for (const Invoer &i : invoer) {
            const auto rij = [&](const char *manier, bool bewerken) {
                QTest::addRow("%s, %s%s", i.naam, manier, bewerken ? " (in bewerking)" : "")
                    << QString::fromLatin1(i.veld) << QString::fromLatin1(i.getypt) << QString::fromLatin1(i.reden)
                    << bewerken << QString::fromLatin1(manier);
            };
            // A changed record: saving it. (Ctrl+Tab in a cell editor moves
            // to the next cell, as Tab does.)
            for (const char *manier : {"Post", "Cancel", "knop", "sneltoets", "tab", "ctrl+tab", "mnemonic"})
                if (qstrcmp(i.veld, "cel") != 0 || qstrcmp(manier, "ctrl+tab") != 0)
                    rij(manier, true);
            // An unchanged record. Typing into an edit starts the change, as
            // any typing does, so its navigator offers post (and no moves);
            // a grid's cell editor changes the record only when it hands its
            // text over, so the navigator's other buttons stay.
            if (qstrcmp(i.veld, "cel") == 0) {
                for (const char *manier : {"First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Refresh",
                                           "knop", "sneltoets", "tab"})
                    rij(manier, false);
            } else {
                for (const char *manier : {"Post", "knop", "sneltoets", "tab", "mnemonic"})
                    rij(manier, false);
            }
        }
    }
    void geweigerd()
    {
        QFETCH(QString, veld);
        QFETCH(QString, getypt);
        QFETCH(QString, reden);
        QFETCH(bool, bewerken);
        QFETCH(QString, manier);
        ScriptedDialogs dialogen;
        dialogen.answerNext(QMessageBox::Yes);   // a delete would go on
        bouw();
        nav->setConfirmDelete(true);
        QTest::mouseClick(nav->button(DBNavigator::Next), Qt::LeftButton);
        if (bewerken) {
            naam->setFocus();
            naam->selectAll();
            QTest::keyClicks(naam, QStringLiteral("Mispel"));
            QCOMPARE(staat(), Dataset::State::Edit);
        }
        QWidget *editor = typ(veld, getypt);
        QVERIFY(editor);
        if (!bewerken && veld == QLatin1String("cel")) {
            QCOMPARE(staat(), Dataset::State::Browse);
        } else {
            // The typing started the change, whatever was typed.
            QCOMPARE(staat(), Dataset::State::Edit);
            QVERIFY(nav->button(DBNavigator::Post)->isEnabled());
            QVERIFY(!nav->button(DBNavigator::Next)->isEnabled());
        }
        const Dataset::State voor = staat();
        doe(manier);
        if (manier == QLatin1String("Cancel")) {
            // Cancelling throws away what was typed: nothing to check.
            QCOMPARE(dialogen.messageTexts(), QStringList{});
            QCOMPARE(staat(), Dataset::State::Browse);
            QCOMPARE(f->opgeslagen(2, QStringLiteral("Naam")).toString(), QStringLiteral("Peer"));
            return;
        }
        QCOMPARE(dialogen.messageTexts(), QStringList{reden});
        QCOMPARE(staat(), voor);
        QCOMPARE(nummer(), 2);
        QCOMPARE(opslagen, 0);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(f->artikelen->recordCount(), 3);
        QCOMPARE(f->opgeslagen(2, QStringLiteral("Naam")).toString(), QStringLiteral("Peer"));
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(static_cast<QLineEdit *>(editor)->text(), getypt);
        if (!bewerken)
            return;
        // Mended, the same way goes on.
        static_cast<QLineEdit *>(editor)->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        doe(manier);
        QCOMPARE(dialogen.messageTexts(), QStringList{reden});
        if (manier.contains(QLatin1String("tab")) || manier == QLatin1String("mnemonic"))
            QCOMPARE(tabs->currentIndex(), 1);
        else
            QCOMPARE(f->opgeslagen(2, QStringLiteral("Naam")).toString(), QStringLiteral("Mispel"));
    }

    // Which focus-outs a form's warning on leaving a field answers: leaving
    // for another control and a hand-over before an action, not a hand-over
    // before a save (the save checks the record itself) and not the window
    // giving the focus to a box or a menu.
    void waarschuwenBijVerlaten()
    {
        QWidget venster;
        auto *veld = new QLineEdit(&venster);
        auto *ander = new QLineEdit(&venster);
        auto *laag = new QVBoxLayout(&venster);
        laag->addWidget(veld);
        laag->addWidget(ander);
        QStringList gezien;
        struct Filter : QObject {
            QStringList *gezien;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::FocusOut)
                    *gezien << (warnsOnLeaving(event) ? QStringLiteral("waarschuwen") : QStringLiteral("stil"));
                return false;
            }
        } filter;
        filter.gezien = &gezien;
        veld->installEventFilter(&filter);
        venster.show();
        venster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&venster));

        veld->setFocus();
        ander->setFocus();
        veld->setFocus();
        QVERIFY(handOverFocusedEdit(&venster));
        QVERIFY(handOverFocusedEdit(&venster, HandOver::BeforeSave));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(veld));
        QFocusEvent vensterKwijt(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(veld, &vensterKwijt);
        QFocusEvent menu(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(veld, &menu);
        QCOMPARE(gezien, (QStringList{"waarschuwen", "waarschuwen", "stil", "stil", "stil"}));
        QVERIFY(!warnsOnLeaving(nullptr));
    }
};

QTEST_MAIN(TestOverdracht)
#include "test_overdracht.moc"
