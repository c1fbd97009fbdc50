// ZetInvoerbaar over every kind of input control, the numeric edit that
// turns '.' into the decimal comma, and the one amount notation of the
// data-aware and the plain amount edits.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "common/TamNumDBEdit.h"
#include "common/ZetInvoerbaar.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBButtonEdit.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"

using namespace orv;

namespace {

// Kleur: the Base colour switches between the application palette's Base and Button, and readOnly
// follows. KleurEnAlleenLezenKleur also sets a readOnlyColor property. AlleenLezenZonderKleur
// switches readOnly but keeps the colour. AanUit switches only the enabled state.
enum class Soort { Kleur, KleurEnAlleenLezenKleur, AlleenLezenZonderKleur, AanUit };
using Maker = std::function<QWidget *()>;

} // namespace

// Both types must be metatypes to serve as QTest columns. Each row holds a maker rather than a
// widget, so every run builds a fresh control.
Q_DECLARE_METATYPE(Soort)
Q_DECLARE_METATYPE(Maker)

class TestInvoerbaar : public QObject {
    Q_OBJECT
private slots:
    void zetInvoerbaar_data()
    {
        QTest::addColumn<Maker>("maak");
        QTest::addColumn<Soort>("soort");
        // Wraps newRow so each row fits on one line.
        auto rij = [](const char *naam, Maker maak, Soort soort) { QTest::newRow(naam) << maak << soort; };
        rij("edit", [] { return new QLineEdit; }, Soort::Kleur);
        // A masked line edit is expected to behave like a plain one.
        rij("masker edit", [] { auto *e = new QLineEdit; e->setInputMask("99-99-9999"); return e; }, Soort::Kleur);
        rij("data edit", [] { return new ui::DBEdit; }, Soort::Kleur);
        rij("numerieke data edit", [] { return new TTamNumDBEdit; }, Soort::Kleur);
        rij("data combo", [] { return new ui::DBComboBox; }, Soort::Kleur);
        rij("data opzoek combo", [] { return new ui::DBLookupComboBox; }, Soort::Kleur);
        rij("datum edit", [] { return new ui::DateEdit; }, Soort::KleurEnAlleenLezenKleur);
        rij("data datum edit", [] { return new ui::DBDateEdit; }, Soort::KleurEnAlleenLezenKleur);
        rij("data spin edit", [] { return new ui::DBSpinEdit; }, Soort::KleurEnAlleenLezenKleur);
        rij("data knop edit", [] { return new ui::DBButtonEdit; }, Soort::KleurEnAlleenLezenKleur);
        rij("knop edit", [] { return new ui::ButtonEdit; }, Soort::KleurEnAlleenLezenKleur);
        rij("numerieke edit", [] { return new ui::NumEdit; }, Soort::KleurEnAlleenLezenKleur);
        rij("data memo", [] { return new ui::DBMemo; }, Soort::Kleur);
        rij("memo", [] { return new QPlainTextEdit; }, Soort::Kleur);
        rij("data check box", [] { return new ui::DBCheckBox; }, Soort::AlleenLezenZonderKleur);
        rij("check box", [] { return new QCheckBox; }, Soort::AanUit);
    }
    void zetInvoerbaar()
    {
        QFETCH(Maker, maak);
        QFETCH(Soort, soort);
        std::unique_ptr<QWidget> control(maak());
        // QApplication::palette(widget) gives the palette for the widget's class, taken before any
        // change, so the expected colours do not depend on what ZetInvoerbaar set.
        const QPalette standaard = QApplication::palette(control.get());
        // The control's own Base colour before any call, against which the kinds that must keep
        // their colour are checked.
        const QColor voor = control->palette().color(QPalette::Active, QPalette::Base);
        // false before true, so each state is checked after a switch from the other one.
        for (bool invoerbaar : {false, true}) {
            ZetInvoerbaar(control.get(), invoerbaar);
            const QColor kleur = control->palette().color(QPalette::Active, QPalette::Base);
            switch (soort) {
            case Soort::KleurEnAlleenLezenKleur:
                QCOMPARE(control->property("readOnlyColor").value<QColor>(),
                         standaard.color(invoerbaar ? QPalette::ToolTipBase : QPalette::Button));
                // A control with a read-only colour must also pass every check of a plain Kleur
                // control.
                [[fallthrough]];
            case Soort::Kleur:
                QCOMPARE(kleur, standaard.color(invoerbaar ? QPalette::Base : QPalette::Button));
                QCOMPARE(control->property("readOnly").toBool(), !invoerbaar);
                QVERIFY(control->isEnabled());
                break;
            case Soort::AlleenLezenZonderKleur:
                QCOMPARE(kleur, voor);
                QCOMPARE(control->property("readOnly").toBool(), !invoerbaar);
                QVERIFY(control->isEnabled());
                break;
            case Soort::AanUit:
                QCOMPARE(kleur, voor);
                QCOMPARE(control->isEnabled(), invoerbaar);
                break;
            }
        }
        ZetInvoerbaar(nullptr, false);   // no control: nothing happens
    }

    // Prijs starts as NULL in a one-row table, and the edit is bound to it.
    void puntWordtKomma()
    {
        QTemporaryDir dir;
        db::Database database;
        database.create(dir.filePath(QStringLiteral("a.mdb")));
        database.execute(QStringLiteral("CREATE TABLE Artikelen (Nummer INTEGER PRIMARY KEY, Prijs REAL)"));
        database.execute(QStringLiteral("INSERT INTO Artikelen VALUES (1, NULL)"));
        db::Table tabel(&database, QStringLiteral("Artikelen"));
        tabel.open();
        db::DataSource bron(&tabel);
        TTamNumDBEdit edit;
        edit.setObjectName(QStringLiteral("TamNumDBEditPrijs"));
        edit.setDataSource(&bron);
        edit.setDataField(QStringLiteral("Prijs"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("12.5"));
        QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);   // the keypad's point
        QTest::keyClicks(&edit, QStringLiteral("x"));
        // Both the main point and the keypad point become the decimal comma. Other characters,
        // such as x, are not filtered out.
        QCOMPARE(edit.text(), QStringLiteral("12,5,x"));
        edit.clear();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QStringLiteral("7.25"));
        QCOMPARE(edit.text(), QStringLiteral("7,25"));
        // The field already holds 7.25 before post, so the edit writes to the field as it is
        // typed. post then stores it in the database.
        QCOMPARE(tabel.fieldByName(QStringLiteral("Prijs")).asFloat(), 7.25);
        tabel.post();
        QCOMPARE(database.scalar(QStringLiteral("SELECT Prijs FROM Artikelen")).toDouble(), 7.25);
    }

    // One notation: the same keys typed into a data-aware money edit and a
    // plain amount edit give the same text and the same amount, or both
    // refuse it (the field with its reason, the plain edit by reading no
    // amount).
    void eenBedragnotatie_data()
    {
        // Values are in ten-thousandths, so 5.000,- is 5000 × 10000 = 50000000 and 12,5 is 125000.
        // As the rows show, a point typed shows as a comma unless a later comma makes it a
        // grouping point. For example, "1.000" gives "1,000", which is 1 (10000), while "1.000,00"
        // keeps its point. A group after a grouping point must have three digits, so "1.00,5" is
        // no amount.
        QTest::addColumn<QString>("toetsen");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("bedrag");   // false: no amount
        QTest::addColumn<qint64>("waarde");  // in ten-thousandths
        QTest::newRow("5.000,-") << "5.000,-" << "5.000,-" << true << qint64(50000000);
        QTest::newRow("5.000,--") << "5.000,--" << "5.000,--" << true << qint64(50000000);
        QTest::newRow("1.000,00") << "1.000,00" << "1.000,00" << true << qint64(10000000);
        QTest::newRow("1.250,50") << "1.250,50" << "1.250,50" << true << qint64(12505000);
        QTest::newRow("1.000.000,50") << "1.000.000,50" << "1.000.000,50" << true << qint64(10000005000);
        QTest::newRow("12,5") << "12,5" << "12,5" << true << qint64(125000);
        QTest::newRow("12.5: a point typed is the comma") << "12.5" << "12,5" << true << qint64(125000);
        QTest::newRow("-25,-") << "-25,-" << "-25,-" << true << qint64(-250000);
        QTest::newRow("1.000: the point stays a comma") << "1.000" << "1,000" << true << qint64(10000);
        QTest::newRow("1.00,5: groups of three") << "1.00,5" << "1.00,5" << false << qint64(0);
        QTest::newRow("1.000.000 without decimals") << "1.000.000" << "1,000,000" << false << qint64(0);
        QTest::newRow("2,5") << "2,5" << "2,5" << true << qint64(25000);
        QTest::newRow("1.000,000: three decimals") << "1.000,000" << "1.000,000" << true << qint64(10000000);
        // Commas typed as such group nothing: two of them are no amount.
        QTest::newRow("1,000,000") << "1,000,000" << "1,000,000" << false << qint64(0);
        // The point becomes a second comma, and two commas are no amount.
        QTest::newRow("1,000.00") << "1,000.00" << "1,000,00" << false << qint64(0);
        QTest::newRow("1,5.000,50: a comma typed before the points") << "1,5.000,50" << "1,5,000,50" << false
                                                                      << qint64(0);
    }
    void eenBedragnotatie()
    {
        QFETCH(QString, toetsen);
        QFETCH(QString, tekst);
        QFETCH(bool, bedrag);
        QFETCH(qint64, waarde);
        ui::ScriptedDialogs dialogen;
        QTemporaryDir dir;
        db::Database database;
        database.create(dir.filePath(QStringLiteral("a.mdb")));
        database.execute(QStringLiteral("CREATE TABLE Debiteuren (Nummer INTEGER PRIMARY KEY, Kredietlimiet REAL)"));
        database.execute(QStringLiteral("INSERT INTO Debiteuren VALUES (1, 7)"));
        db::Table tabel(&database, QStringLiteral("Debiteuren"));
        // Kredietlimiet is marked as an amount, so the field reads and checks its text in the same
        // amount notation as the plain edit.
        tabel.setFieldDefs({{.name = "Nummer", .kind = db::FieldKind::Integer},
                            {.name = "Kredietlimiet", .kind = db::FieldKind::Float, .amount = true}});
        tabel.open();
        db::DataSource bron(&tabel);
        QWidget venster;
        auto *gewoon = new ui::NumEdit(&venster);
        // setAmount makes the plain edit read its text as an amount, so money() and fixed(4) can
        // be compared with the field.
        gewoon->setAmount(true);
        auto *dataEdit = new TTamNumDBEdit(&venster);
        dataEdit->setDataSource(&bron);
        dataEdit->setDataField(QStringLiteral("Kredietlimiet"));
        auto *laag = new QVBoxLayout(&venster);
        laag->addWidget(gewoon);
        laag->addWidget(dataEdit);
        venster.show();
        venster.activateWindow();
        // The window must be active, or the focus checks below would fail.
        QVERIFY(QTest::qWaitForWindowActive(&venster));

        // The data-aware edit last: it is not left, so it tells nothing yet.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(gewoon), static_cast<QLineEdit *>(dataEdit)}) {
            edit->setFocus();
            edit->selectAll();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            // Keys go to the focus widget, which the line before proved to be this edit.
            QTest::keyClicks(QApplication::focusWidget(), toetsen);
            QCOMPARE(edit->text(), tekst);
        }
        // Typing alone shows no message, even for text that is no amount.
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        const db::Field &veld = tabel.fieldByName(QStringLiteral("Kredietlimiet"));
        // A refused text gives no money() or fixed(4) from the plain edit, and the field's
        // textError names the text.
        if (!bedrag) {
            QVERIFY(!gewoon->money());
            QVERIFY(!gewoon->fixed(4));
            QCOMPARE(veld.textError(tekst), QStringLiteral("'%1' is geen geldige getalwaarde").arg(tekst));
            return;
        }
        // fixed(4) gives the same ten-thousandths as the raw money value, so both readings agree
        // with the field's asMoney.
        QVERIFY(gewoon->money() && gewoon->fixed(4));
        QCOMPARE(gewoon->money()->raw(), waarde);
        QCOMPARE(*gewoon->fixed(4), waarde);
        QVERIFY(veld.textError(tekst).isEmpty());
        QCOMPARE(veld.asMoney().raw(), waarde);
    }
};

QTEST_MAIN(TestInvoerbaar)
#include "test_invoerbaar.moc"
