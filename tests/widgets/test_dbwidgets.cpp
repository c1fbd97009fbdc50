// Data-aware widgets on a real SQLite table: typing, leaving, posting,
// cancelling, automatic edit, the text guard, scrolling, suspended updates
// and a refresh that shows another connection's change.
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "WidgetFixture.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv::ui;
using orv::db::Dataset;

class TestDbWidgets : public QObject {
    Q_OBJECT

    std::unique_ptr<wtest::Fixture> f;
    std::unique_ptr<QWidget> host;
    // Created in init as the first widget in host's layout; tests move the focus here so that a
    // bound edit runs its leave handling.
    QLineEdit *elders = nullptr;   // somewhere to move the focus to
    // Made fresh for each test; cleanup fails the test if it still holds any message, so a test
    // that expects an error must clear it.
    std::unique_ptr<wtest::Foutenvanger> vanger;   // the errors that reached the handler

    // Adds the widget to host's layout before binding it, so host owns and later destroys it; the
    // data source is set before the field, and the pointer comes back as W so callers keep the
    // concrete widget type.
    template <class W>
    W *bind(W *w, const QString &field)
    {
        host->layout()->addWidget(w);
        w->setDataSource(f->bron.get());
        w->setDataField(field);
        return w;
    }
    // Shows and activates host and waits until it is the active window, because focus changes and
    // simulated key clicks need one; a failure here is recorded, but the calling test goes on.
    void toon()
    {
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
    }
    // QTRY_VERIFY polls until the timeout because the focus change can arrive through the event
    // loop rather than at once.
    void focus(QWidget *w)
    {
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
    }
    // Selects everything first so the typed text replaces the content instead of being added to
    // it; keyClicks sends one key event per character, so the widget's per-key handling runs each
    // time.
    void vervang(QLineEdit *edit, const QString &tekst)
    {
        focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, tekst);
    }
    // The click point is fixed at 8 pixels from the left edge and half the widget's height.
    void klik(QCheckBox *check)   // on its box, where a click counts
    {
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    }
    // Returns a reference, so an assertion reads the field's current value rather than a copy
    // taken earlier.
    orv::db::Field &veld(const char *naam) { return f->artikelen->fieldByName(QString::fromLatin1(naam)); }
    Dataset::State staat() const { return f->artikelen->state(); }

private slots:
    // Runs before every test function and before every data row, so no test sees state that an
    // earlier one left behind.
    void init()
    {
        f = std::make_unique<wtest::Fixture>();
        host = std::make_unique<QWidget>();
        // The layout is given host as its parent and so becomes host's layout; bind and the tests
        // rely on host->layout() being non-null.
        new QVBoxLayout(host.get());
        elders = new QLineEdit(host.get());
        host->layout()->addWidget(elders);
        vanger = std::make_unique<wtest::Foutenvanger>();
    }
    // Takes a copy of the messages before the catcher is destroyed. Host goes before the fixture,
    // so the bound widgets are destroyed while the data source they point to still exists.
    void cleanup()
    {
        const QStringList fouten = vanger->fouten;
        vanger.reset();
        host.reset();
        f.reset();
        // The check runs after teardown, so errors raised while widgets are destroyed are counted
        // too; the messages are joined with '|' in the failure text.
        QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u'|')));
    }

    // Follows a price through its formats: the display text, the text while editing, live field
    // updates while typing, the display format again on leaving, and the stored value after post.
    void editTypenVerlatenPosten()
    {
        auto *edit = bind(new DBEdit, "Prijs");
        toon();
        QCOMPARE(edit->text(), QStringLiteral("1,50"));
        focus(edit);
        QCOMPARE(edit->text(), QStringLiteral("1,50"));   // edit format
        // Typing starts the edit by itself and writes into the field on each key, so the value
        // 1234.5 is there before the focus leaves.
        vervang(edit, "1234,5");
        QCOMPARE(staat(), Dataset::State::Edit);
        QCOMPARE(veld("Prijs").asFloat(), 1234.5);
        focus(elders);   // leaving shows the display format
        // 1234.5 shows with a dot as thousands separator and two decimals with a comma: 1.234,50.
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
        f->artikelen->post();
        QCOMPARE(f->opgeslagen(1, "Prijs").toDouble(), 1234.5);
        // After posting, the control keeps the display text it already had.
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
    }

    // Cancel gives the control the record's old value back; the stored row still holds Appel, so
    // nothing was written.
    void editAnnuleren()
    {
        auto *edit = bind(new DBEdit, "Naam");
        toon();
        vervang(edit, "Banaan");
        QCOMPARE(f->naam(), QStringLiteral("Banaan"));
        f->artikelen->cancel();
        QCOMPARE(edit->text(), QStringLiteral("Appel"));
        QCOMPARE(f->opgeslagen(1, "Naam").toString(), QStringLiteral("Appel"));
    }

    // With automatic editing off, typing is undone: the text goes back and the dataset stays in
    // Browse.
    void automatischBewerkenUit()
    {
        auto *edit = bind(new DBEdit, "Naam");
        f->bron->setAutoEdit(false);
        toon();
        vervang(edit, "Banaan");
        QCOMPARE(edit->text(), QStringLiteral("Appel"));
        QCOMPARE(staat(), Dataset::State::Browse);
        f->artikelen->edit();   // an edit started by the form itself is fine
        vervang(edit, "Banaan");
        QCOMPARE(f->naam(), QStringLiteral("Banaan"));
    }

    // An edit the dataset refuses goes to the error handler once; the
    // control shows the record again and nothing escapes its event handler.
    void geweigerdeBewerkingNaarFoutafhandeling()
    {
        auto *edit = bind(new DBEdit, "Naam");
        // Every attempt to start an edit throws, so the first typed key sets off the error path.
        f->artikelen->beforeEdit.add([](Dataset &) { throw orv::db::DatabaseError(QStringLiteral("vergrendeld")); });
        toon();
        focus(edit);
        QTest::keyClicks(edit, "x");
        QCOMPARE(edit->text(), QStringLiteral("Appel"));
        QCOMPARE(staat(), Dataset::State::Browse);
        // Exactly one error per refused edit; it is cleared so that cleanup does not fail the
        // test.
        QCOMPARE(vanger->fouten.size(), 1);
        vanger->fouten.clear();
    }

    // Both a read-only widget and a read-only field block editing: neither one starts an edit.
    void alleenLezenWeigert()
    {
        auto *edit = bind(new DBEdit, "Naam");
        auto *nummer = bind(new DBEdit, "Nummer");
        edit->setReadOnly(true);
        veld("Nummer").setReadOnly(true);
        toon();
        vervang(edit, "Banaan");
        vervang(nummer, "7");
        QCOMPARE(staat(), Dataset::State::Browse);
        // The typed "7" is gone; the edit shows the stored number again.
        QCOMPARE(nummer->text(), QStringLiteral("1"));
    }

    // While controls are disabled the cursor moves on, but the edit keeps its old text;
    // enableControls shows the current record, here the third one.
    void volgtCursorEnWachtBijOnderbreking()
    {
        auto *edit = bind(new DBEdit, "Naam");
        toon();
        f->artikelen->next();
        QCOMPARE(edit->text(), QStringLiteral("Peer"));
        f->artikelen->disableControls();
        f->artikelen->next();
        QCOMPARE(edit->text(), QStringLiteral("Peer"));
        f->artikelen->enableControls();
        QCOMPARE(edit->text(), QStringLiteral("Kers"));
    }

    // A write made through a second connection to the same file is seen only after refresh
    // re-reads the data.
    void verversenToontAndereVerbinding()
    {
        auto *edit = bind(new DBEdit, "Naam");
        toon();
        orv::db::Database ander;
        ander.open(f->path());
        ander.execute(QStringLiteral("UPDATE Artikelen SET Naam = 'Druif' WHERE Nummer = 1"));
        // Before refresh, the dataset's current record still has the old name.
        QCOMPARE(edit->text(), QStringLiteral("Appel"));
        f->artikelen->refresh();
        QCOMPARE(edit->text(), QStringLiteral("Druif"));
    }

    // Typed text the field cannot take is not handed on: the field keeps
    // what it held before the typing; leaving the edit for another control
    // is refused with the reason, and the edit keeps the focus and the text.
    void tekstBewaking_data()
    {
        QTest::addColumn<QString>("veldNaam");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QVariant>("waarde");   // invalid: refused, the field keeps its value
        QTest::addColumn<QString>("reden");
        QTest::newRow("komma in geheel getal") << "Aantal" << "12,5" << QVariant() << "'12,5' is geen geldige gehele waarde";
        QTest::newRow("boven maximum") << "Aantal" << "1000" << QVariant()
                                       << "1000 is geen geldige waarde voor veld 'Aantal'. Toegestaan is 0 tot 999";
        QTest::newRow("onder minimum") << "Aantal" << "-1" << QVariant()
                                       << "-1 is geen geldige waarde voor veld 'Aantal'. Toegestaan is 0 tot 999";
        // An accepted row: the field takes 12 and no message is shown.
        QTest::newRow("geheel getal") << "Aantal" << "12" << QVariant(12) << "";
        QTest::newRow("geen getal") << "Prijs" << "abc" << QVariant() << "'abc' is geen geldige getalwaarde";
        QTest::newRow("decimale komma") << "Prijs" << "3,75" << QVariant(3.75) << "";
        // A dot used as thousands separator is accepted along with the decimal comma: 1.000,50
        // gives 1000.5.
        QTest::newRow("duizendtallen") << "Prijs" << "1.000,50" << QVariant(1000.5) << "";
        QTest::newRow("onmogelijke datum") << "Datum" << "31-02-2026" << QVariant() << "'31-02-2026' is geen geldige datum";
        // An empty number gives no message and no value: tekstBewaking expects the field to be
        // null.
        QTest::newRow("leeg getal") << "Aantal" << "" << QVariant() << "";
    }
    // Clears the edit with Delete, types the row's text, then tabs away and checks either that the
    // text was accepted or that it was refused with the expected message.
    void tekstBewaking()
    {
        QFETCH(QString, veldNaam);
        QFETCH(QString, getypt);
        QFETCH(QVariant, waarde);
        QFETCH(QString, reden);
        // The refusal message is read back from this object instead of from a real message box.
        ScriptedDialogs dialogen;
        auto *edit = bind(new DBEdit, veldNaam);
        auto *ander = bind(new DBEdit, "Naam");
        toon();
        orv::db::Field &field = f->artikelen->fieldByName(veldNaam);
        const QVariant voor = field.value();
        focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, getypt);
        // Even refused text starts the edit, because the first key comes before the text can be
        // judged.
        QCOMPARE(staat(), Dataset::State::Edit);
        // A valid value is compared as a float; no value and no reason means the field was cleared
        // to null; otherwise the field still holds the value from before the typing.
        if (waarde.isValid())
            QCOMPARE(field.asFloat(), waarde.toDouble());
        else if (reden.isEmpty())
            QVERIFY(field.isNull());
        else
            QCOMPARE(field.value(), voor);
        // Leaving the edit.
        ander->setFocus(Qt::TabFocusReason);
        // Delivers the focus-out, so that the check and any message run before the assertions
        // below.
        QCoreApplication::processEvents();
        if (reden.isEmpty()) {
            QVERIFY(dialogen.messageTexts().isEmpty());
        } else {
            QCOMPARE(dialogen.messageTexts(), QStringList{reden});
            // The refusal gives the focus back to the edit, which may happen through the event
            // loop, hence the polling compare.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            QCOMPARE(edit->text(), getypt);
            QCOMPARE(field.value(), voor);
        }
        // The post must succeed; any error that reaches the catcher fails the test in cleanup.
        f->artikelen->post();   // nothing of the typed text reached the error handler
    }

    // The edit's maximum length follows the field width: of the 13 typed characters of
    // "Mandarijntjes", only the first 10, "Mandarijnt", get in.
    void tekstNaarVeldbreedte()
    {
        auto *edit = bind(new DBEdit, "Naam");
        toon();
        QCOMPARE(edit->maxLength(), 10);
        vervang(edit, "Mandarijntjes");
        QCOMPARE(f->naam(), QStringLiteral("Mandarijnt"));
    }

    // An edit destroyed while it has the focus: the focus-out that the
    // widget's destruction sends must not reach the binding, which would then
    // work on an edit that is half gone (undefined behaviour that the
    // sanitizer build of this test aborts on). The typed value stays.
    void vernietigdMetFocus_data()
    {
        // The kind selects the widget class: 0 a plain edit, 1 a date edit, 2 a button edit.
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("veldNaam");
        QTest::addColumn<QString>("getypt");
        QTest::newRow("edit") << 0 << "Prijs" << "1234,5";
        QTest::newRow("datum edit") << 1 << "Datum" << "2-4-26";
        QTest::newRow("knop edit") << 2 << "Prijs" << "1234,5";
    }
    void vernietigdMetFocus()
    {
        QFETCH(int, soort);
        QFETCH(QString, veldNaam);
        QFETCH(QString, getypt);
        // All three kinds are handled as a QLineEdit, so the steps below are the same for each.
        QLineEdit *edit = soort == 0 ? static_cast<QLineEdit *>(bind(new DBEdit, veldNaam))
                        : soort == 1 ? static_cast<QLineEdit *>(bind(new DBDateEdit, veldNaam))
                                     : bind(new DBButtonEdit, veldNaam);
        toon();
        vervang(edit, getypt);
        QVERIFY(edit->hasFocus());
        // The field's text is captured while the edit still exists, so it can be compared after
        // posting.
        const QString waarde = veld(qPrintable(veldNaam)).text();
        delete edit;
        // Destroying the focused edit neither posts nor cancels; the record stays in Edit.
        QCOMPARE(staat(), Dataset::State::Edit);
        f->artikelen->post();
        // The posted field holds the value that was typed before the edit was destroyed.
        QCOMPARE(veld(qPrintable(veldNaam)).text(), waarde);
    }

    // Moving the cursor to the end makes the typed text come after "rood" instead of replacing it.
    // After cancel, with automatic editing off, a typed key is undone and the state stays Browse.
    void memo()
    {
        auto *memo = bind(new DBMemo, "Memo");
        toon();
        QCOMPARE(memo->toPlainText(), QStringLiteral("rood"));
        focus(memo);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, " en rond");
        QCOMPARE(veld("Memo").asString(), QStringLiteral("rood en rond"));
        f->artikelen->cancel();
        QCOMPARE(memo->toPlainText(), QStringLiteral("rood"));
        f->bron->setAutoEdit(false);
        QTest::keyClicks(memo, "x");
        QCOMPARE(memo->toPlainText(), QStringLiteral("rood"));
        QCOMPARE(staat(), Dataset::State::Browse);
    }

    // Clicking clears the checked field, starts an edit, and post stores 0. After that, neither a
    // read-only box nor automatic editing being off lets a click change the value or start an
    // edit.
    void checkBox()
    {
        auto *check = bind(new DBCheckBox(QStringLiteral("Actief")), "Actief");
        toon();
        QVERIFY(check->isChecked());
        klik(check);
        QVERIFY(!check->isChecked());
        QCOMPARE(staat(), Dataset::State::Edit);
        QCOMPARE(veld("Actief").asBoolean(), false);
        f->artikelen->post();
        QCOMPARE(f->opgeslagen(1, "Actief").toInt(), 0);

        check->setReadOnly(true);
        klik(check);
        QVERIFY(!check->isChecked());
        QCOMPARE(staat(), Dataset::State::Browse);
        check->setReadOnly(false);
        f->bron->setAutoEdit(false);
        klik(check);
        QVERIFY(!check->isChecked());
        QCOMPARE(staat(), Dataset::State::Browse);
    }

    // Items map to the values 0, 1 and 2, so the first record's Groep 1 selects index 1; Down
    // moves to index 2 and writes 2. A null field selects no item (-1), and with automatic editing
    // off Down changes nothing.
    void comboBoxMetWaarden()
    {
        auto *combo = bind(new DBComboBox, "Groep");
        combo->setItems({"Geen", "Fruit", "Hard"}, {0, 1, 2});
        toon();
        QCOMPARE(combo->currentIndex(), 1);
        focus(combo);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(veld("Groep").asInteger(), 2);
        f->artikelen->cancel();
        QCOMPARE(combo->currentIndex(), 1);
        f->artikelen->last();   // Groep is null
        QCOMPARE(combo->currentIndex(), -1);
        f->bron->setAutoEdit(false);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(staat(), Dataset::State::Browse);
    }

    // The list comes from the second data source, with Groep as key and Omschrijving shown, giving
    // one item per row (3). A refresh of the list dataset shows the description that another
    // connection changed.
    void opzoekComboBox()
    {
        auto *combo = bind(new DBLookupComboBox, "Groep");
        combo->setListSource(f->groepBron.get(), "Groep", "Omschrijving");
        toon();
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("Fruit"));
        QCOMPARE(f->groepen->fieldByName("Groep").asInteger(), 1);   // the list source kept its place
        focus(combo);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(veld("Groep").asInteger(), 2);
        f->artikelen->post();
        f->artikelen->next();
        // The next record's Groep value resolves to "Hard fruit" in the list.
        QCOMPARE(combo->currentText(), QStringLiteral("Hard fruit"));
        orv::db::Database ander;
        ander.open(f->path());
        ander.execute(QStringLiteral("UPDATE Groepen SET Omschrijving = 'Stevig' WHERE Groep = 2"));
        f->groepen->refresh();
        QCOMPARE(combo->currentText(), QStringLiteral("Stevig"));
    }

    // Several list fields side by side, an empty item for "none", and a
    // value put in as a selection dialog does.
    void opzoekComboBoxLeegEnVelden()
    {
        auto *combo = bind(new DBLookupComboBox, "Groep");
        // Two list fields separated by ';' are shown joined by two spaces, as in "1  Fruit".
        combo->setListSource(f->groepBron.get(), "Groep", "Groep;Omschrijving");
        // The empty item with value 0 is placed at index 0, so the count grows from 3 to 4.
        combo->setEmptyItem(QStringLiteral("<Leeg>"), 0);
        toon();
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(0), QStringLiteral("<Leeg>"));
        QCOMPARE(combo->currentText(), QStringLiteral("1  Fruit"));
        focus(combo);
        // Home selects the empty item, which writes its value 0 into the field.
        QTest::keyClick(combo, Qt::Key_Home);
        QCOMPARE(veld("Groep").asInteger(), 0);
        // Returns true when the value was taken; the edit starts just as it does for typing.
        QVERIFY(combo->setValueByUser(2));
        QCOMPARE(combo->currentText(), QStringLiteral("2  Hard fruit"));
        f->artikelen->post();
        f->artikelen->last();   // Groep is null: the empty item shows
        QCOMPARE(combo->currentText(), QStringLiteral("<Leeg>"));
        f->bron->setAutoEdit(false);
        // With automatic editing off the value is refused and false comes back.
        QVERIFY(!combo->setValueByUser(1));
        QCOMPARE(staat(), Dataset::State::Browse);
    }

    // A range of its own stands, whatever the field's range.
    void spinEigenBereik()
    {
        auto *spin = bind(new DBSpinEdit, "Aantal");
        // The range set here replaces the field's range, and it is still in place after moving to
        // another record.
        spin->setValueRange(-2, 3);
        toon();
        QCOMPARE(spin->minimum(), -2);
        QCOMPARE(spin->maximum(), 3);
        f->artikelen->next();
        QCOMPARE(spin->maximum(), 3);
    }

    // The date shows as dd-MM-yyyy; the calendar opens on the field's date, and a click on a day
    // closes it and writes that date. With automatic editing off, a calendar pick is ignored.
    void datumMetKalender()
    {
        auto *datum = bind(new DBDateEdit, "Datum");
        toon();
        QCOMPARE(datum->text(), QStringLiteral("01-03-2026"));
        datum->showCalendar();
        QVERIFY(datum->calendar()->isVisible());
        QCOMPARE(datum->calendar()->selectedDate(), QDate(2026, 3, 1));
        // Emitting the calendar's clicked signal directly stands for a mouse click on that day.
        emit datum->calendar()->clicked(QDate(2026, 4, 2));
        QVERIFY(!datum->calendar()->isVisible());
        QCOMPARE(veld("Datum").asDateTime().date(), QDate(2026, 4, 2));
        QCOMPARE(datum->text(), QStringLiteral("02-04-2026"));
        vervang(datum, "15-05-2026");
        QCOMPARE(veld("Datum").asDateTime().date(), QDate(2026, 5, 15));
        f->artikelen->post();

        f->bron->setAutoEdit(false);
        datum->showCalendar();
        emit datum->calendar()->clicked(QDate(2026, 6, 1));
        QCOMPARE(datum->text(), QStringLiteral("15-05-2026"));
        QCOMPARE(staat(), Dataset::State::Browse);
    }

    // The maximum 999 comes from the field's range, the same 0 to 999 as in the text guard
    // messages; Up gives 11, and with automatic editing off Up changes nothing.
    void spinEdit()
    {
        auto *spin = bind(new DBSpinEdit, "Aantal");
        toon();
        QCOMPARE(spin->value(), 10);
        QCOMPARE(spin->maximum(), 999);
        focus(spin);
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(veld("Aantal").asInteger(), 11);
        f->artikelen->cancel();
        QCOMPARE(spin->value(), 10);
        f->bron->setAutoEdit(false);
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(spin->value(), 10);
        QCOMPARE(staat(), Dataset::State::Browse);
    }

    void knopEditMetToetsHaak()
    {
        // The second constructor argument sets the number of buttons, as buttonCount confirms.
        auto *edit = bind(new DBButtonEdit(nullptr, 2), "Aantal");
        QCOMPARE(edit->buttonCount(), 2);
        // The hook sees keys before the edit does: returning true consumes the key. Up adds 5
        // through setTextByUser, so 10 becomes 15.
        edit->setKeyHook([edit](QKeyEvent *key) {
            if (key->key() != Qt::Key_Up)
                return false;
            edit->setTextByUser(QString::number(edit->text().toInt() + 5));
            return true;
        });
        // The signal is declared on ButtonEdit and carries the index of the clicked button.
        QSignalSpy knop(edit, &ButtonEdit::buttonClicked);
        toon();
        focus(edit);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(veld("Aantal").asInteger(), 15);
        edit->clickButton(1);
        QCOMPARE(knop.size(), 1);
        QCOMPARE(knop.at(0).at(0).toInt(), 1);
        f->artikelen->cancel();
        f->bron->setAutoEdit(false);
        // After cancel, with automatic editing off, the hook's setTextByUser is refused and the
        // text stays 10.
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->text(), QStringLiteral("10"));
    }

    // Button enabling follows the position and state, and each handled press emits clicked: Last,
    // Insert, Post, Delete, First, Edit and Cancel give the 7 signals checked below.
    void navigator()
    {
        ScriptedDialogs script;
        auto *nummer = bind(new DBEdit, "Nummer");
        auto *naam = bind(new DBEdit, "Naam");
        auto *nav = new DBNavigator;
        host->layout()->addWidget(nav);
        nav->setDataSource(f->bron.get());
        QSignalSpy geklikt(nav, &DBNavigator::clicked);
        toon();
        QVERIFY(nav->button(DBNavigator::Next)->isEnabled());
        QVERIFY(!nav->button(DBNavigator::Post)->isEnabled());

        QTest::mouseClick(nav->button(DBNavigator::Last), Qt::LeftButton);
        QCOMPARE(naam->text(), QStringLiteral("Kers"));
        // At the last record there is no next one, so Next is disabled.
        QVERIFY(!nav->button(DBNavigator::Next)->isEnabled());

        QTest::mouseClick(nav->button(DBNavigator::Insert), Qt::LeftButton);
        QCOMPARE(staat(), Dataset::State::Insert);
        QVERIFY(nav->button(DBNavigator::Post)->isEnabled());
        QVERIFY(!nav->button(DBNavigator::First)->isEnabled());
        QCOMPARE(naam->text(), QString());
        vervang(nummer, "4");
        vervang(naam, "Pruim");
        QTest::mouseClick(nav->button(DBNavigator::Post), Qt::LeftButton);
        QCOMPARE(staat(), Dataset::State::Browse);
        QCOMPARE(f->opgeslagen(4, "Naam").toString(), QStringLiteral("Pruim"));

        // Without setConfirmDelete, Delete removes row 4 at once and shows no dialog.
        QTest::mouseClick(nav->button(DBNavigator::Delete), Qt::LeftButton);   // no question asked
        QVERIFY(!f->opgeslagen(4, "Naam").isValid());
        QVERIFY(script.dialogsShown().isEmpty());

        QTest::mouseClick(nav->button(DBNavigator::First), Qt::LeftButton);
        QTest::mouseClick(nav->button(DBNavigator::Edit), Qt::LeftButton);
        QCOMPARE(staat(), Dataset::State::Edit);
        QTest::mouseClick(nav->button(DBNavigator::Cancel), Qt::LeftButton);
        QCOMPARE(staat(), Dataset::State::Browse);
        QCOMPARE(geklikt.size(), 7);
        QCOMPARE(geklikt.last().at(0).value<DBNavigator::Button>(), DBNavigator::Cancel);

        // A refused post: the record stays in insert state, silently.
        f->artikelen->beforePost.add([](Dataset &) { throw orv::db::Abort(); });
        QTest::mouseClick(nav->button(DBNavigator::Insert), Qt::LeftButton);
        QTest::mouseClick(nav->button(DBNavigator::Post), Qt::LeftButton);
        QCOMPARE(staat(), Dataset::State::Insert);

        // Only the listed buttons stay visible; the others are hidden.
        nav->setVisibleButtons({DBNavigator::Edit, DBNavigator::Post, DBNavigator::Cancel, DBNavigator::Refresh});
        QVERIFY(nav->button(DBNavigator::Post)->isVisible());
        QVERIFY(!nav->button(DBNavigator::First)->isVisible());
        // Hints are assigned in button order, so the second one becomes the tooltip of Prior.
        nav->setHints({"Eerste", "Vorige"});
        QCOMPARE(nav->button(DBNavigator::Prior)->toolTip(), QStringLiteral("Vorige"));
    }

    // The before-action sees each press; returning false for Delete stops the confirmation, the
    // deletion and the clicked signal, while Next goes ahead.
    void navigatorVoorafActie()
    {
        // A handler that takes over Delete: the navigator then neither asks
        // nor deletes nor reports the click; other buttons go on as usual.
        ScriptedDialogs script;
        auto *nav = new DBNavigator;
        host->layout()->addWidget(nav);
        nav->setDataSource(f->bron.get());
        nav->setConfirmDelete(true);
        QList<DBNavigator::Button> gezien;
        nav->setBeforeAction([&gezien](DBNavigator::Button knop) {
            gezien << knop;
            return knop != DBNavigator::Delete;
        });
        QSignalSpy geklikt(nav, &DBNavigator::clicked);
        toon();
        QTest::mouseClick(nav->button(DBNavigator::Delete), Qt::LeftButton);
        // Row 1 is still stored, so nothing was deleted.
        QVERIFY(f->opgeslagen(1, "Naam").isValid());
        QVERIFY(script.dialogsShown().isEmpty());
        QCOMPARE(geklikt.size(), 0);
        QTest::mouseClick(nav->button(DBNavigator::Next), Qt::LeftButton);
        QCOMPARE(veld("Nummer").asInteger(), 2);
        QCOMPARE(gezien, (QList<DBNavigator::Button>{DBNavigator::Delete, DBNavigator::Next}));
        // Only Next was reported, although both presses reached the handler.
        QCOMPARE(geklikt.size(), 1);
    }
};

// The application object is built before the test object because widgets need it; qExec runs every
// private slot with the command-line arguments.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestDbWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dbwidgets.moc"
