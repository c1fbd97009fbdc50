/*
 * Tests the selection dialog TFrmSelectie for each Selectie kind. It covers how the dialog is
 * built, the search while keys are typed, choosing a record by button, Enter or double-click,
 * empty and filtered queries, the BereikEdit that opens these dialogs, and the Nieuw button that
 * opens a TFrmInvGrbDebCre host. Every test builds its own Omgeving, so each starts from the
 * fixture database with all lookup queries open. ui::ScriptedDialogs answers the modal runs in
 * place of a user and records the object names of the dialogs shown. The registrations that the
 * Nieuw tests make are undone in cleanup, so they do not reach the next test.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/BereikEdit.h"
#include "common/FrmInvGrbDebCre.h"
#include "common/FrmSelectie.h"
#include "common/TabSheetForm.h"
#include "common/TbsGeblokkeerd.h"
#include "common/TbsGereserveerd.h"
#include "data/OpzoekFixture.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv;

// Selectie must be a registered metatype before QTest::addColumn<Selectie> and QFETCH can carry it
// in data rows.
Q_DECLARE_METATYPE(orv::Selectie)

namespace {

// Members are built in declaration order, so fixture must stay above data: data is built from
// fixture.jet.
struct Omgeving {
    test::OpzoekFixture fixture;
    TDataQueryOpzoeken data{fixture.jet};
    Omgeving()
    {
        // Every query is opened up front, so a dialog finds its query already open, as the program
        // would leave it.
        for (db::Query *q : data.queries())
            q->open();
    }
};

// Types text key by key; also letters beyond ASCII, which QTest::keyClicks cannot.
void typ(QWidget *w, const QString &tekst)
{
    for (const QChar c : tekst) {
        // The key code is Qt::Key_unknown and only the event text carries the character, so the
        // receiving widget must go by text() and not by key().
        QKeyEvent druk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druk);
        QApplication::sendEvent(w, &los);
    }
}

// Reads the named field of the record the dialog's query is on right now, as a string, so a test
// can see where a search left the query.
QString huidig(const TFrmSelectie &d, const QString &veld)
{
    return d.query()->fieldByName(veld).asString();
}

// A fixed-data tab as the program registers it: it records what was done to it.
class NepTabblad : public TTabSheetForm {
public:
    using TTabSheetForm::TTabSheetForm;
    // Set by the prepare callback that nieuwToontNieuwRecord registers, so that test can see the
    // callback ran on the tab before the host dialog was answered.
    bool voorbereid = false;
};

} // namespace

class TestFrmSelectie : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function. Empty registrations for the right check and for
    // the ArtNummer and GrbNummer tab factories undo whatever a Nieuw test registered.
    void cleanup()
    {
        RegistreerRechtControle({});
        RegistreerNieuwTabblad(Selectie::ArtNummer, {}, {});
        RegistreerNieuwTabblad(Selectie::GrbNummer, {}, {});
    }

    // Each row gives a kind with the object name, title and label it must get, the name under
    // which TDataQueryOpzoeken holds its query, the grid's column headers, and whether a Nieuw
    // button exists. Only ArtNummer and GrbNummer expect a Nieuw button.
    void opbouw_data()
    {
        QTest::addColumn<Selectie>("soort");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("kolommen");
        QTest::addColumn<bool>("nieuw");
        const QStringList deb{"Nummer", "Naam", "Adres", "Postcode", "Plaats"};
        const QString naam = "Geef (een gedeelte van) de naam:";
        QTest::newRow("DebNummer") << Selectie::DebNummer << "FrmSelectieDebNummer" << "Selecteren debiteur"
                                   << "Geef het nummer:" << "DebNummer" << deb << false;
        QTest::newRow("DebNaam") << Selectie::DebNaam << "FrmSelectieDebNaam" << "Selecteren debiteur" << naam
                                 << "DebNaam" << deb << false;
        QTest::newRow("ArtNummer") << Selectie::ArtNummer << "FrmSelectieArtNummer" << "Selecteren artikel"
                                   << "Geef de code:" << "ArtNummer" << QStringList{"Artikelnummer", "Naam"} << true;
        QTest::newRow("ArtNaam") << Selectie::ArtNaam << "FrmSelectieArtNaam" << "Selecteren artikel" << naam
                                 << "ArtNaam" << QStringList{"Artikelnummer", "Naam"} << false;
        QTest::newRow("GrbNummer") << Selectie::GrbNummer << "FrmSelectieGrbNummer" << "Selecteren grootboekrekening"
                                   << "Geef het nummer:" << "GrbNummer" << QStringList{"Nummer", "Naam"} << true;
        QTest::newRow("GrbNaam") << Selectie::GrbNaam << "FrmSelectieGrbNaam" << "Selecteren grootboekrekening"
                                 << naam << "GrbNaam" << QStringList{"Nummer", "Naam"} << false;
        QTest::newRow("OmzGrpNummer") << Selectie::OmzGrpNummer << "FrmSelectieOmzGrpNummer"
                                      << "Selecteren omzetgroep" << "Geef de omzetgroep:" << "OmzGrpNummer"
                                      << QStringList{"Omzetgroep", "Naam"} << false;
        QTest::newRow("RouNummer") << Selectie::RouNummer << "FrmSelectieRouNummer" << "Selecteren route"
                                   << "Geef de route:" << "RouNummer" << QStringList{"Route", "Naam"} << false;
        QTest::newRow("GrpNummer") << Selectie::GrpNummer << "FrmSelectieGrpNummer" << "Selecteren groep"
                                   << "Geeft het nummer:" << "GrpNummer" << QStringList{"Groep", "Naam"} << false;
        QTest::newRow("FacNummer") << Selectie::FacNummer << "FrmSelectieFacNummer" << "Selecteren factuur"
                                   << "Geef het factuurnummer:" << "FacNummer"
                                   << QStringList{"Factuur", "Datum", "Debiteurennummer", "Naam"} << false;
        QTest::newRow("FacDebiteur") << Selectie::FacDebiteur << "FrmSelectieFacDebiteur"
                                     << "Selecteren factuur van debiteur" << "Geef het factuurnummer:"
                                     << "FacDebiteur" << QStringList{"Factuur", "Datum"} << false;
        QTest::newRow("OrdNummer") << Selectie::OrdNummer << "FrmSelectieOrdNummer" << "Selecteren order"
                                   << "Geef het ordernummer:" << "OrdNummer"
                                   << QStringList{"Order", "Datum", "Debiteurennummer", "Naam"} << false;
        QTest::newRow("OrdDebiteur") << Selectie::OrdDebiteur << "FrmSelectieOrdDebiteur"
                                     << "Selecteren order van debiteur" << "Geef het ordernummer:"
                                     << "OrdDebiteur" << QStringList{"Order", "Datum"} << false;
    }
    // Construction alone is checked, without showing the dialog. The dialog and its grid must use
    // the very query and data source objects of the data module, so these are compared as
    // pointers. The headers are read from the grid's model column by column.
    void opbouw()
    {
        QFETCH(Selectie, soort);
        QFETCH(QString, naam);
        QFETCH(QString, titel);
        QFETCH(QString, label);
        QFETCH(QString, query);
        QFETCH(QStringList, kolommen);
        QFETCH(bool, nieuw);
        Omgeving o;
        TFrmSelectie d(soort, nullptr, &o.data);
        QCOMPARE(d.objectName(), naam);
        QCOMPARE(d.windowTitle(), titel);
        QCOMPARE(d.LabelZoekTekst->text(), label);
        // Pointer identity: a search in the dialog moves the shared query that other code also
        // reads.
        QCOMPARE(d.query(), o.data.query(query));
        QCOMPARE(d.DBGrid->dataSource(), o.data.dataSource(query));
        QVERIFY(d.DBGrid->isReadOnly());
        QStringList titels;
        for (int c = 0; c < d.DBGrid->model()->columnCount(); ++c)
            titels << d.DBGrid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titels, kolommen);
        QCOMPARE(d.ButtonNieuw != nullptr, nieuw);
        // The '&' marks the mnemonic letter, so the text includes it.
        QCOMPARE(d.ButtonSelecteren->text(), QStringLiteral("S&electeren"));
        QVERIFY(d.ButtonSelecteren->isDefault());
        QCOMPARE(d.ButtonSluiten->text(), QStringLiteral("&Sluiten"));
    }

    // A named subclass fixes its kind and object name without taking a Selectie argument.
    void benoemdeDialogen()
    {
        Omgeving o;
        TFrmSelectieGrpNummer d(nullptr, &o.data);
        QCOMPARE(d.soort(), Selectie::GrpNummer);
        QCOMPARE(d.objectName(), QStringLiteral("FrmSelectieGrpNummer"));
    }

    // Each row types text into the search edit and reads one field of the record the query lands
    // on. Every prefix is searched in turn. For example, "4x" first finds debtor 4 on "4" and then
    // stays there on "4x", while "x4" never gives a number and stays on debtor 1. "2000000" finds
    // group 2 on "2" and then stays.
    void zoeken_data()
    {
        QTest::addColumn<Selectie>("soort");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("verwacht");
        // By number: the exact number typed; anything else searches 0 and the grid stays.
        QTest::newRow("debiteur 6") << Selectie::DebNummer << "6" << "Nummer" << "6";
        QTest::newRow("debiteur 10") << Selectie::DebNummer << "10" << "Nummer" << "10";
        QTest::newRow("debiteur onbekend") << Selectie::DebNummer << "7" << "Nummer" << "1";
        QTest::newRow("debiteur geen getal") << Selectie::DebNummer << "x4" << "Nummer" << "1";
        QTest::newRow("debiteur getal dan letter") << Selectie::DebNummer << "4x" << "Nummer" << "4";
        QTest::newRow("factuur") << Selectie::FacNummer << "102" << "Factuur" << "102";
        QTest::newRow("order") << Selectie::OrdNummer << "501" << "Order" << "501";
        QTest::newRow("grootboek") << Selectie::GrbNummer << "8000" << "Nummer" << "8000";
        QTest::newRow("route") << Selectie::RouNummer << "4" << "Route" << "4";
        QTest::newRow("groep") << Selectie::GrpNummer << "2" << "Groep" << "2";
        QTest::newRow("groep buiten bereik") << Selectie::GrpNummer << "2000000" << "Groep" << "2";
        QTest::newRow("debiteur negatief") << Selectie::DebNummer << "-3" << "Nummer" << "1";
        QTest::newRow("omzetgroep") << Selectie::OmzGrpNummer << "9" << "Omzetgroep" << "9";
        // By name or code: the first record that starts with the text, in any case.
        QTest::newRow("naam klein") << Selectie::DebNaam << "ba" << "Naam" << "Bakker";
        QTest::newRow("naam hoofdletters") << Selectie::DebNaam << "EB" << "Naam" << "Ebben";
        // "éc" already finds "Écluse", while "ÉCR" passes it and finds "écrin": case is ignored
        // for letters beyond ASCII too.
        QTest::newRow("naam accent") << Selectie::DebNaam << "éc" << "Naam" << "Écluse";
        QTest::newRow("naam accent hoofdletters") << Selectie::DebNaam << "ÉCR" << "Naam" << "écrin";
        // "q" starts no name, so the query stays on the record it opened on.
        QTest::newRow("naam onbekend") << Selectie::DebNaam << "q" << "Naam" << "ANDERSEN";
        QTest::newRow("code") << Selectie::ArtNummer << "AB2" << "Artikelnummer" << "ab200";
        QTest::newRow("code klein") << Selectie::ArtNummer << "cd" << "Artikelnummer" << "CD1";
        QTest::newRow("artikelnaam") << Selectie::ArtNaam << "SCH" << "Naam" << "schroef";
        QTest::newRow("grootboeknaam") << Selectie::GrbNaam << "Om" << "Naam" << "omzet";
    }
    // An error handler is put in place while typing and the previous one is put back afterwards.
    // The test then requires that no error reached it, so a search that throws fails even if the
    // record happens to be right. The search edit must have focus as soon as the dialog is shown.
    void zoeken()
    {
        QFETCH(Selectie, soort);
        QFETCH(QString, getypt);
        QFETCH(QString, veld);
        QFETCH(QString, verwacht);
        Omgeving o;
        QList<QString> fouten;
        const auto vorige = ui::setErrorHandler([&](QObject *, std::exception_ptr) { fouten << QStringLiteral("fout"); });
        TFrmSelectie d(soort, nullptr, &o.data);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.EditZoeken->hasFocus());
        typ(d.EditZoeken, getypt);
        QCOMPARE(huidig(d, veld), verwacht);
        // The grid shows the record the query is on.
        QCOMPARE(d.DBGrid->currentIndex().row(), d.query()->recordNumber() - 1);
        ui::setErrorHandler(vorige);
        QVERIFY(fouten.isEmpty());
    }

    void kolommenTonenDeHeleNaam()
    {
        // The name column is as wide as the longest name, in full view, and
        // the last column fills the rest of the grid.
        Omgeving o;
        // Debtor 11 has the longest name and address, so the column widths must follow this row.
        o.fixture.database.execute(QStringLiteral(
            "INSERT INTO Debiteuren (Nummer, Naam, Voorletters, Voorvoegsels, Adres, Postcode, Plaats) VALUES "
            "(11, 'Bakkerij Van den Heuvel en Zonen', 'J.P.', 'van der', 'Industrieweg 120', '5271 AB', "
            "'Sint-Michielsgestel')"));
        // The queries were opened before the insert, so the name query is reopened to include the
        // new row.
        o.data.HeropenQuery(*o.data.QueryDebNaam);
        TFrmSelectie d(Selectie::DebNaam, nullptr, &o.data);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const ui::DBGrid &grid = *d.DBGrid;
        QModelIndex naam;
        // The row is found by its number in column 0 rather than by position, since its place
        // depends on the name order.
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (grid.model()->index(row, 0).data().toString() == QLatin1String("11"))
                naam = grid.model()->index(row, 1);
        // The name column joins Naam, Voorletters and Voorvoegsels, so the full view is this
        // combined text.
        QCOMPARE(naam.data().toString(), QStringLiteral("Bakkerij Van den Heuvel en Zonen J.P. van der"));
        QVERIFY(grid.sizeHintForIndex(naam).width() <= grid.columnWidth(1));
        QVERIFY(grid.columnViewportPosition(1) + grid.columnWidth(1) <= grid.viewport()->width());
        const int plaats = grid.model()->columnCount() - 1;
        // The right edge of the last column must equal the viewport width exactly, so that column
        // takes up what is left.
        QCOMPARE(grid.columnViewportPosition(plaats) + grid.columnWidth(plaats), grid.viewport()->width());
    }

    // Kies runs the dialog modally. The scripted answer types "ÉCR" and clicks Selecteren, and
    // KeepResult leaves the result that the click set. Kies then gives the key of the record
    // found, debtor 6 ("écrin").
    void selecterenKiestHuidigRecord()
    {
        Omgeving o;
        ui::ScriptedDialogs dialogen;
        dialogen.answerNext([](QDialog &d) {
            auto &s = static_cast<TFrmSelectie &>(d);
            typ(s.EditZoeken, QStringLiteral("ÉCR"));
            QTest::mouseClick(s.ButtonSelecteren, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        const auto sleutel = TFrmSelectie::Kies(Selectie::DebNaam, nullptr, {}, &o.data);
        QVERIFY(sleutel);
        QCOMPARE(sleutel->toInt(), 6);
        QCOMPARE(dialogen.dialogsShown(), QStringList{"FrmSelectieDebNaam"});
    }

    // Each dialog lives in its own block, so it is destroyed before the next one uses the same
    // shared query. Enter in the grid accepts the first record, AB100. Clicking row 2 and then
    // double-clicking it accepts CD1.
    void enterEnDubbelklikInGrid()
    {
        Omgeving o;
        {
            TFrmSelectie d(Selectie::ArtNummer, nullptr, &o.data);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClick(d.DBGrid, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.gekozenSleutel().toString(), QStringLiteral("AB100"));
        }
        {
            TFrmSelectie d(Selectie::ArtNummer, nullptr, &o.data);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            const QModelIndex cel = d.DBGrid->model()->index(2, 1);
            QTest::mouseClick(d.DBGrid->viewport(), Qt::LeftButton, {}, d.DBGrid->visualRect(cel).center());
            QTest::mouseDClick(d.DBGrid->viewport(), Qt::LeftButton, {}, d.DBGrid->visualRect(cel).center());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.gekozenSleutel().toString(), QStringLiteral("CD1"));
        }
    }

    // With nothing to choose, Selecteren and Enter both leave the dialog open and Rejected, with
    // no key. Through Kies, an empty OrdDebiteur query gives no key either. Without a data module
    // the dialog gives no key even when it is Accepted.
    void leegResultaatGeeftNiets()
    {
        Omgeving o;
        // No debtor set: the query is open and empty.
        TFrmSelectie d(Selectie::FacDebiteur, nullptr, &o.data);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::mouseClick(d.ButtonSelecteren, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QTest::keyClick(d.DBGrid, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(!d.gekozenSleutel().isValid());

        ui::ScriptedDialogs dialogen;
        dialogen.answerNext([](QDialog &dlg) {
            QTest::mouseClick(static_cast<TFrmSelectie &>(dlg).ButtonSelecteren, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        QVERIFY(!TFrmSelectie::Kies(Selectie::OrdDebiteur, nullptr, {}, &o.data));
        // Without any queries the dialog opens and chooses nothing.
        dialogen.answerNext(QDialog::Accepted);
        QVERIFY(!TFrmSelectie::Kies(Selectie::DebNummer, nullptr, {}, nullptr));
    }

    void debiteurGefilterd()
    {
        Omgeving o;
        // Restricts the order query to debtor 3; its first order is 502.
        o.data.OpenVoorDebiteur(*o.data.QueryOrdDebiteur, 3);
        TFrmSelectieOrdDebiteur d(nullptr, &o.data);
        QCOMPARE(huidig(d, "Order"), QStringLiteral("502"));
        // Plain QTest::keyClicks will do here, since the digits are ASCII. The prefixes "5", "50"
        // and "500" lead to order 500 within debtor 3's orders.
        QTest::keyClicks(d.EditZoeken, QStringLiteral("500"));
        QTest::mouseClick(d.ButtonSelecteren, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.gekozenSleutel().toInt(), 500);
    }

    // A BereikEdit with both a number kind and a name kind has two buttons. Typing a letter opens
    // the name dialog with that letter as its search text, the caret after it and nothing
    // selected. The chosen debtor's number (Bakker, 3) is put into the edit instead of the letter.
    void bereikEditLetterOpentNaamDialoog()
    {
        Omgeving o;
        BereikEdit edit(Selectie::DebNummer, Selectie::DebNaam, nullptr, &o.data);
        QCOMPARE(edit.buttonCount(), 2);
        ui::ScriptedDialogs dialogen;
        QString zoekTekst;
        int caret = -1;
        // The starting values fail the checks below unless the scripted answer overwrites them, so
        // a dialog that never opened cannot pass.
        bool geselecteerd = true;
        dialogen.answerNext([&](QDialog &d) {
            auto &s = static_cast<TFrmSelectie &>(d);
            s.show();
            zoekTekst = s.EditZoeken->text();
            caret = s.EditZoeken->cursorPosition();
            geselecteerd = s.EditZoeken->hasSelectedText();
            QTest::mouseClick(s.ButtonSelecteren, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::keyClick(&edit, 'b');
        QCOMPARE(dialogen.dialogsShown(), QStringList{"FrmSelectieDebNaam"});
        QCOMPARE(zoekTekst, QStringLiteral("b"));
        QCOMPARE(caret, 1);   // typing goes on after the letter
        QVERIFY(!geselecteerd);
        QCOMPARE(edit.text(), QStringLiteral("3"));   // Bakker; the letter itself was not typed

        // Digits are typed as usual.
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("12"));
        QCOMPARE(edit.text(), QStringLiteral("12"));
        // Still the single dialog from the letter, so digits open nothing.
        QCOMPARE(dialogen.dialogsShown().size(), 1);
    }

    // Button 0 opens the number dialog and button 1 the name dialog. An accepted choice replaces
    // the edit's text; a rejected one leaves it. A read-only edit opens nothing from a button or a
    // letter. With no name kind there is one button, and a letter is typed as plain text.
    void bereikEditKnoppen()
    {
        Omgeving o;
        BereikEdit edit(Selectie::ArtNummer, Selectie::ArtNaam, nullptr, &o.data);
        ui::ScriptedDialogs dialogen;
        dialogen.answerNext([](QDialog &d) {
            QTest::keyClicks(static_cast<TFrmSelectie &>(d).EditZoeken, QStringLiteral("cd"));
            return int(QDialog::Accepted);
        });
        edit.clickButton(0);
        QCOMPARE(edit.text(), QStringLiteral("CD1"));
        dialogen.answerNext(QDialog::Rejected);   // closed without a choice
        edit.clickButton(1);
        QCOMPARE(edit.text(), QStringLiteral("CD1"));
        QCOMPARE(dialogen.dialogsShown(), (QStringList{"FrmSelectieArtNummer", "FrmSelectieArtNaam"}));

        // Read-only: nothing opens.
        edit.setReadOnly(true);
        edit.clickButton(0);
        QTest::keyClick(&edit, 'x');
        QCOMPARE(dialogen.dialogsShown().size(), 2);

        BereikEdit enkel(Selectie::RouNummer, std::nullopt, nullptr, &o.data);
        QCOMPARE(enkel.buttonCount(), 1);
        QTest::keyClick(&enkel, 'x');
        QCOMPARE(enkel.text(), QStringLiteral("x"));
    }

    void nieuwZonderRechtGeblokkeerd()
    {
        Omgeving o;
        int gemaakt = 0;
        // Every right is granted except position 31, the one the ArtNummer Nieuw action asks for,
        // as the nieuwToontNieuwRecord rows show.
        RegistreerRechtControle([](int positie) { return positie != 31; });
        RegistreerNieuwTabblad(Selectie::ArtNummer, [&](QWidget *p) { ++gemaakt; return new NepTabblad(p); }, {});
        TFrmSelectieArtNummer d(nullptr, &o.data);
        ui::ScriptedDialogs dialogen;
        bool geblokkeerd = false;
        QString titel;
        dialogen.answerNext([&](QDialog &host) {
            auto &h = static_cast<TFrmInvGrbDebCre &>(host);
            // Without the right, the host's sheet holds a TTbsGeblokkeerd instead of the
            // registered tab.
            geblokkeerd = h.sheet()->findChild<TTbsGeblokkeerd *>() != nullptr;
            titel = h.windowTitle();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(d.ButtonNieuw, Qt::LeftButton);
        QCOMPARE(dialogen.dialogsShown(), QStringList{"FrmInvGrbDebCre"});
        QVERIFY(geblokkeerd);
        QCOMPARE(gemaakt, 0);   // the tab form was never made
        QCOMPARE(titel, QStringLiteral("Invoeren"));
        // Still the four articles: nothing was entered.
        QCOMPARE(o.data.QueryArtNummer->recordCount(), 4);
    }

    // Every right is granted, but cleanup left no tab factory for GrbNummer. The host then shows a
    // TTbsGereserveerd sheet.
    void nieuwZonderTabbladGereserveerd()
    {
        Omgeving o;
        RegistreerRechtControle([](int) { return true; });
        TFrmSelectieGrbNummer d(nullptr, &o.data);
        ui::ScriptedDialogs dialogen;
        bool gereserveerd = false;
        dialogen.answerNext([&](QDialog &host) {
            gereserveerd = static_cast<TFrmInvGrbDebCre &>(host).sheet()->findChild<TTbsGereserveerd *>() != nullptr;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(d.ButtonNieuw, Qt::LeftButton);
        QVERIFY(gereserveerd);
    }

    // Each row pairs a kind with the right position its Nieuw action must ask for, the host title,
    // an insert that stands for the user's input, and the name-ordered query on the same table,
    // which must show the new row too.
    void nieuwToontNieuwRecord_data()
    {
        QTest::addColumn<Selectie>("soort");
        QTest::addColumn<int>("positie");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("invoegen");
        QTest::addColumn<QString>("naamQuery");
        QTest::newRow("artikel") << Selectie::ArtNummer << 31 << "Invoeren artikel"
                                 << "INSERT INTO FactuurArtikelen (Artikelnummer, Naam) VALUES ('AA1', 'Aambeeld')"
                                 << "ArtNaam";
        QTest::newRow("grootboek") << Selectie::GrbNummer << 39 << "Invoeren grootboekrekening"
                                   << "INSERT INTO Grootboekrekeningen (Nummer, Naam) VALUES (1000, 'Aandelen')"
                                   << "GrbNaam";
    }
    void nieuwToontNieuwRecord()
    {
        QFETCH(Selectie, soort);
        QFETCH(int, positie);
        QFETCH(QString, titel);
        QFETCH(QString, invoegen);
        QFETCH(QString, naamQuery);
        Omgeving o;
        QList<int> gevraagd;
        // Records every position asked, so the check below proves exactly one right check, for the
        // expected position.
        RegistreerRechtControle([&](int p) { gevraagd << p; return true; });
        // A QPointer becomes null when the tab is deleted, which is how the check after the modal
        // run sees it freed.
        QPointer<NepTabblad> tab;
        RegistreerNieuwTabblad(
            soort, [&](QWidget *p) { return tab = new NepTabblad(p); },
            [](TTabSheetForm &t) { static_cast<NepTabblad &>(t).voorbereid = true; });
        TFrmSelectie d(soort, nullptr, &o.data);
        o.data.query(naamQuery)->first();
        const int voor = d.query()->recordCount();
        ui::ScriptedDialogs dialogen;
        QString hostTitel;
        dialogen.answerNext([&](QDialog &host) {
            auto &h = static_cast<TFrmInvGrbDebCre &>(host);
            hostTitel = h.windowTitle();
            // QVERIFY and QCOMPARE return from the function they are in when a check fails. The
            // outer lambda must return an int, so these checks sit in a void lambda of their own.
            [&] {
                QVERIFY(tab);
                QVERIFY(tab->voorbereid);
                QCOMPARE(tab->parentWidget(), h.sheet());
                QCOMPARE(tab->pos(), QPoint(0, 0));
            }();
            o.fixture.database.execute(invoegen);   // the user enters a record
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(d.ButtonNieuw, Qt::LeftButton);
        QCOMPARE(gevraagd, QList<int>{positie});
        QCOMPARE(hostTitel, titel);
        QVERIFY(!tab);   // closed and freed after the modal run
        // The dialog's query, its grid and the name query each gain exactly one row, so all three
        // were refreshed after the host closed.
        QCOMPARE(d.query()->recordCount(), voor + 1);
        QCOMPARE(d.DBGrid->model()->rowCount(), voor + 1);
        QCOMPARE(o.data.query(naamQuery)->recordCount(), voor + 1);
    }
};

QTEST_MAIN(TestFrmSelectie)
#include "test_frmselectie.moc"
