// The main window on a real demo administration: opening and closing, the
// checks before opening, all-or-nothing opening, the tab host with rights,
// the leave guards and the merged Bewerken menu.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "AppFixture.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/Opstart.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/ProgrammaVersie.h"
#include "app/Tabbladen.h"
#include "common/TabSheetForm.h"
#include "common/TbsGeblokkeerd.h"
#include "common/TbsGereserveerd.h"
#include "documents/TbsMutatiesFacturen.h"
#include "data/Openingscontrole.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterChoiceDialog.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/Dialogs.h"

using namespace orv;

namespace {

// An entry tab form that counts the operations forwarded to it.
class TelForm : public TTabSheetForm {
public:
    using TTabSheetForm::TTabSheetForm;
    // Each override only appends its own name to the shared list and does no real work. A test can
    // therefore read TelForm::aanroepen to see which Bewerken commands reached the tab form, and
    // in what order.
    void Nieuw() override { aanroepen << QStringLiteral("Nieuw"); }
    void Open() override { aanroepen << QStringLiteral("Open"); }
    void Sluit() override { aanroepen << QStringLiteral("Sluit"); }
    void Print() override { aanroepen << QStringLiteral("Print"); }
    void PrintDirect() override { aanroepen << QStringLiteral("PrintDirect"); }
    // This static list is shared by every TelForm and BedragForm and outlives each Opstelling, so
    // cleanup clears it after every test function and data row.
    static inline QStringList aanroepen;
    // Only the factory in registreerTelForm raises this count; BedragForm's factory does not. A
    // value of 0 after opening means the registered factory never ran. Cleanup resets it.
    static inline int gemaakt = 0;
};

// An entry tab form with a money edit on the debtors' credit limit that
// counts the operations forwarded to it.
class BedragForm : public TelForm {
public:
    // Lays out a single DBEdit bound to the Kredietlimiet field of the debtors data source in
    // StandJet(), so typed text can flow into the debtor table when the edit is left.
    explicit BedragForm(QWidget *parent) : TelForm(parent)
    {
        auto *layout = new QVBoxLayout(this);
        bedrag = new ui::DBEdit(this);
        // With auto-edit on, typing can put the debtor table into edit mode. For that reason
        // nietVerlatenEdit cancels the table afterwards if it is still editing.
        StandJet()->DataSourceADeb->setAutoEdit(true);   // as the debtors tab has it
        bedrag->setDataSource(StandJet()->DataSourceADeb);
        bedrag->setDataField(QStringLiteral("Kredietlimiet"));
        layout->addWidget(bedrag);
    }
    // The layout's parent owns this edit. It stays public so nietVerlatenEdit can focus it, type
    // into it and read its text back.
    ui::DBEdit *bedrag;
};

// Data modules, scripted dialogs and a main window for a logged-in user.
struct Opstelling {
    // By default the rights string holds 50 '1' characters, so every position is granted. Tests
    // pass a changed string to refuse tabs or the archive right.
    explicit Opstelling(const QStringList &argumenten = {}, const QString &rechten = QString(50, u'1'))
        : scherm(argumenten)
    {
        // The user and rights are set before any administration opens, so the tab visibility and
        // the archive buttons follow these rights from the start.
        scherm.ZetGebruiker(QStringLiteral("Factuur"), rechten);
    }
    // Members are built in declaration order and destroyed in reverse. The data modules and the
    // scripted dialogs therefore exist before the main window is constructed, and they outlive it.
    Gegevensmodules modules;
    ui::ScriptedDialogs dialogen;
    TOrvantaHoofdScherm scherm;
};

// Replaces the invoice entry factory with one that counts each call and builds a TelForm. Cleanup
// later registers an empty factory under the same name.
void registreerTelForm()
{
    registreerTabbladFormulier(QStringLiteral("TTbsMutatiesFacturen"), [](QWidget *eigenaar) {
        ++TelForm::gemaakt;
        return new TelForm(eigenaar);
    });
}

// Clicks the centre of the tab's rectangle on the tab bar, so the switch goes through the bar's
// mouse handling as a user's click does. verlaatBewaking checks that such clicks can be refused.
void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

} // namespace

// Each test copies the demo administration, built once in initTestCase, under its own name.
// Changes made by one test therefore never reach another.
class TestHoofdscherm : public QObject {
    Q_OBJECT
private:
    // Holds the demo source and every copy. The directory is removed when the test object is
    // destroyed.
    QTemporaryDir m_map;
    // Path of the demo administration that initTestCase builds. Every copy is made from it.
    QString m_demo;

    // Removes any earlier file of that name first, because QFile::copy does not overwrite. A
    // failed copy aborts the whole run with qFatal, since QVERIFY cannot be used in a function
    // that returns a value.
    QString kopie(const QString &naam)
    {
        const QString pad = m_map.filePath(naam);
        QFile::remove(pad);
        if (!QFile::copy(m_demo, pad))
            qFatal("kopie mislukt");
        return pad;
    }

    // Opens the file, runs one statement and closes it again. Callers split a multi-statement
    // script on ";\n" and call this once per piece, before any window holds the file.
    static void voerUit(const QString &pad, const QString &sql)
    {
        db::Database database;
        database.open(pad);
        database.execute(sql);
        database.close();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_demo = m_map.filePath(QStringLiteral("demo-bron.mdb"));
        // Built once per run. The tests change copies of this file only, never the file itself.
        AdministratieMaker::maakDemo(m_demo);
    }

    // Runs after every test function and data row. It resets globals that outlive the fixtures:
    // the invoice factory, the TelForm counters and the printer choice with its fake printer list.
    void cleanup()
    {
        registreerTabbladFormulier(QStringLiteral("TTbsMutatiesFacturen"), {});
        TelForm::aanroepen.clear();
        TelForm::gemaakt = 0;
        report::PrinterChoice::choose(QString());
        report::PrinterChoice::setInstalledPrintersSource({});
    }

    // Opens and closes a copy with no form registered for the invoice sheet. It then checks the
    // title, buttons, menu, cursors and log on both sides.
    void openEnSluit()
    {
        const QString pad = kopie(QStringLiteral("open.mdb"));
        Opstelling o;
        // The three references bind to modules, dialogen and scherm, in declaration order.
        auto &[modules, dialogen, scherm] = o;
        // A sub-tab without a form: the page in development.
        registreerTabbladFormulier(QStringLiteral("TTbsMutatiesFacturen"), {});
        scherm.show();
        // The check that the Open button runs first is called separately here, so the opening
        // below starts from a file that has passed it.
        QVERIFY(scherm.ControleerAdministratie(pad));
        QVERIFY(scherm.OpenAdministratie(pad));
        QVERIFY(scherm.AdministratieOpen);
        QCOMPARE(scherm.Administratiebestand, pad);
        db::Table &ctr = *modules.standJet().TableACtr;
        // The expected title is the fixed prefix and the version, two spaces, the trimmed license
        // name, " te " and the license place, all read from the control table the window just
        // opened.
        QCOMPARE(scherm.windowTitle(),
                 QStringLiteral("Orvanta ") + programmaVersie() + QStringLiteral("  ")
                     + ctr.fieldByName(QStringLiteral("Licentienaam")).asString().trimmed() + QStringLiteral(" te ")
                     + ctr.fieldByName(QStringLiteral("Licentieplaats")).asString());
        // Rules out a title that matches only because the license name is empty.
        QVERIFY(!ctr.fieldByName(QStringLiteral("Licentienaam")).asString().isEmpty());
        QVERIFY(scherm.SpdSluit->isEnabled());
        // Archiving is offered only while no administration is open. archiefAlleenMetRecht checks
        // the same rule.
        QVERIFY(!scherm.SpdArchiefIn->isEnabled());
        // The factory is empty, so the reserved placeholder form takes the invoice sheet's place.
        QVERIFY(qobject_cast<TTbsGereserveerd *>(scherm.HuidigTabblad.data()));
        // The form's third ancestor carries the objectName of the tab sheet that is selected.
        QCOMPARE(scherm.HuidigTabblad->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("TSMutatiesFacturen"));
        // "0 0" is the text expected on the placeholder for the sheet that is selected when the
        // administration opens.
        QCOMPARE(static_cast<TTbsGereserveerd *>(scherm.HuidigTabblad.data())->LabelNummer->text(),
                 QStringLiteral("0 0"));
        // An entry tab that is not built yet gets no Bewerken menu: its
        // commands would do nothing.
        QVERIFY(!scherm.menuBar()->actions().contains(scherm.MainMenuMutatiesFacturen->menuAction()));
        // With no entry form there is nothing to forward to, so Bewerken_Nieuw stays disabled.
        QVERIFY(!scherm.Bewerken_Nieuw->isEnabled());
        // Every cursor of the StandJet module must be active after opening. QVERIFY2 prints the
        // objectName of the first cursor that is not.
        for (db::Dataset *cursor : modules.standJet().Cursors().cursors())
            QVERIFY2(cursor->isActive(), qPrintable(cursor->objectName()));

        // Returns true when no leave guard refuses. verlaatBewaking shows the false case.
        QVERIFY(scherm.SluitAdministratie());
        QVERIFY(!scherm.AdministratieOpen);
        // After closing, no tab form is current any more.
        QVERIFY(!scherm.HuidigTabblad);
        QCOMPARE(scherm.windowTitle(), scherm.Schermtitel);
        QVERIFY(!scherm.SpdSluit->isEnabled());
        QVERIFY(scherm.SpdArchiefIn->isEnabled());
        QVERIFY(!scherm.menuBar()->actions().contains(scherm.MainMenuMutatiesFacturen->menuAction()));
        // Closing also drops the connection to the administration's database, not only the
        // cursors.
        QVERIFY(!modules.standJet().DAODatabaseHelvora->isConnected());
        for (db::Dataset *cursor : modules.standJet().Cursors().cursors())
            QVERIFY(!cursor->isActive());

        // Only the last three log entries are compared, because the demo may already hold earlier
        // ones.
        const QStringList log = test::logTeksten(pad);
        const QStringList verwacht{QStringLiteral("Bestanden geopend"),
                                   QStringLiteral("Tabblad: Mutaties: Invoeren facturen geselecteerd"),
                                   QStringLiteral("Bestanden gesloten")};
        QCOMPARE(log.mid(log.size() - 3), verwacht);
        QVERIFY(dialogen.messageTexts().isEmpty());
    }

    // Logging in and the command line together: the /B= argument makes the window open the copy
    // itself once it is shown.
    void vanInloggenTotDemo()
    {
        // The road of a new user: log in, then the main window opens the
        // administration named on the command line at its first activation.
        const QString pad = kopie(QStringLiteral("start.mdb"));
        QTemporaryDir programmamap;
        // A users database in a temporary program folder, with user Factuur, password geheim and
        // all 50 rights.
        test::maakGebruikersbestand(TInloggen::gebruikersBestand(programmamap.path()),
                                    {{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')}});
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm({QStringLiteral("orvanta"), QStringLiteral("/B=") + pad});
        // The script fills in the password and clicks OK itself. KeepResult leaves the dialog's
        // own result, set by that click, in place.
        dialogen.answerNext([](QDialog &dialoog) {
            auto &inloggen = static_cast<TInloggen &>(dialoog);
            inloggen.EditWachtwoord->setText(QStringLiteral("geheim"));
            inloggen.ButtonOk->click();
            return ui::ScriptedDialogs::KeepResult;
        });
        // Returns true on a successful login and records the user on the window.
        QVERIFY(LogGebruikerIn(modules.standGeb(), programmamap.path(), scherm));
        QCOMPARE(scherm.HuidigeGebruiker, QStringLiteral("Factuur"));
        scherm.show();
        // The opening runs only at the window's first activation, through the event loop, so QTRY
        // polls until it has happened.
        QTRY_VERIFY(scherm.AdministratieOpen);
        QVERIFY(scherm.windowTitle().contains(QStringLiteral(" te ")));
        // No factory was replaced here, so the real invoice entry form is the current tab.
        QVERIFY(qobject_cast<TTbsMutatiesFacturen *>(scherm.HuidigTabblad.data()));
        QVERIFY(test::logTeksten(pad).contains(QStringLiteral("Bestanden geopend")));
        QVERIFY(dialogen.messageTexts().isEmpty());
    }

    // An empty program folder: login fails before any dialog shows, with exactly one error message
    // naming the missing users file, and the users database stays unconnected.
    void inloggenZonderGebruikersbestand()
    {
        QTemporaryDir programmamap;
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        QVERIFY(!LogGebruikerIn(modules.standGeb(), programmamap.path(), scherm));
        QVERIFY(dialogen.dialogsShown().isEmpty());
        QCOMPARE(dialogen.messages().size(), std::size_t(1));
        QCOMPARE(dialogen.messages().front().kind, ui::MessageKind::Error);
        QVERIFY(dialogen.messages().front().text.contains(QStringLiteral("OrvantaUsers.mdc is niet gevonden")));
        QVERIFY(!modules.standGeb().DAODatabaseGebruiker->isConnected());
    }

    // Posting a duplicate debtor number shows the rule's message through the scripted dialogs and
    // throws db::Abort, and the table keeps its row count.
    void regelsMeldenEnBewarenNiets()
    {
        // The data modules' rules reach the user through the information box.
        const QString pad = kopie(QStringLiteral("regels.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        QVERIFY(scherm.OpenAdministratie(pad));
        db::Table &debiteuren = *modules.standJet().TableADeb;
        debiteuren.first();
        // The first debtor's number is reused, so the new record is sure to collide.
        const qint64 bestaand = debiteuren.fieldByName(QStringLiteral("Nummer")).asInteger();
        const int aantal = debiteuren.recordCount();
        debiteuren.append();
        debiteuren.fieldByName(QStringLiteral("Nummer")).setAsInteger(bestaand);
        QVERIFY_THROWS_EXCEPTION(db::Abort, debiteuren.post());
        QCOMPARE(dialogen.messageTexts().size(), 1);
        QVERIFY(dialogen.messageTexts().front().startsWith(QStringLiteral("Record reeds aanwezig; ")));
        // Cancelling drops the appended record; the count check below proves nothing was stored.
        debiteuren.cancel();
        QCOMPARE(debiteuren.recordCount(), aantal);
    }

    // Opening the file that is already open closes it and opens it again, and the log shows both
    // steps.
    void tweemaalOpenen()
    {
        const QString pad = kopie(QStringLiteral("tweemaal.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        QVERIFY(scherm.OpenAdministratie(pad));
        QVERIFY(scherm.OpenAdministratie(pad));
        QVERIFY(scherm.AdministratieOpen);
        const QStringList log = test::logTeksten(pad);
        // Skips the very last entry and checks the three before it: the tab selection from the
        // first opening, then the close and the open done by the second call.
        QCOMPARE(log.mid(log.size() - 4, 3),
                 (QStringList{QStringLiteral("Tabblad: Mutaties: Invoeren facturen geselecteerd"),
                              QStringLiteral("Bestanden gesloten"), QStringLiteral("Bestanden geopend")}));
    }

    // An administration whose invoice control table is empty gets a default record when it is
    // opened, and the log says so.
    void standaardFactuurControlebestand()
    {
        const QString pad = kopie(QStringLiteral("zonderfctr.mdb"));
        voerUit(pad, QStringLiteral("DELETE FROM FactuurControlebestand"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        QVERIFY(scherm.OpenAdministratie(pad));
        QVERIFY(!modules.standFac().TableFCtr->isEmpty());
        QVERIFY(test::logTeksten(pad).contains(QStringLiteral("Controlebestand Orvanta geïnitialiseerd")));
    }

    void controles_data()
    {
        QTest::addColumn<QString>("sql");       // applied to a copy of the demo, statements split by ";\n"
        QTest::addColumn<QString>("melding");   // %1: the path

        const QString geenBegin = QStringLiteral(
            "%1 kan niet geopend worden: de administratie heeft geen controlerecord met de begindatum van de eerste periode");
        // Both a missing control record and an empty first begin date give the same refusal.
        QTest::newRow("geen controlerecord") << QStringLiteral("DELETE FROM Controlebestand") << geenBegin;
        QTest::newRow("eerste periode leeg") << QStringLiteral("UPDATE Controlebestand SET Begindatum01 = NULL")
                                             << geenBegin;
        QTest::newRow("geen tabel Controlebestand")
            << QStringLiteral("DROP TABLE Controlebestand")
            << QStringLiteral("%1 kan niet geopend worden: het bestand is geen administratie (de tabel Controlebestand "
                              "ontbreekt)");
        // Version 21 and a missing system record both send the user to convert the database. These
        // messages hold no %1, so arg leaves them as they are.
        QTest::newRow("oude versie") << QStringLiteral("UPDATE Systeem SET VersienummerDatabase = 21")
                                     << QStringLiteral("Database moet geconverteerd worden via Helvora");
        QTest::newRow("geen systeemrecord") << QStringLiteral("DELETE FROM Systeem")
                                            << QStringLiteral("Database moet geconverteerd worden via Helvora");
        // A view is not read: its query could run for ever.
        QTest::newRow("Systeem een eindeloze view")
            << QStringLiteral("DROP TABLE Systeem;\n"
                              "CREATE VIEW Systeem AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                              "SELECT x AS VersienummerDatabase FROM n WHERE x < 0")
            << QStringLiteral("%1 kan niet geopend worden: Systeem is geen tabel maar een view");
    }

    // Runs each row's statements on a fresh copy, then goes through the Open button with the
    // scripted file choice. The user sees only the row's message, and nothing stays open or
    // connected.
    void controles()
    {
        QFETCH(QString, sql);
        QFETCH(QString, melding);
        const QString pad = kopie(QStringLiteral("controle.mdb"));
        for (const QString &opdracht : sql.split(QStringLiteral(";\n")))
            voerUit(pad, opdracht);
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        dialogen.answerNextFile(pad);
        scherm.SpdOpenClick();
        // The path in %1 is given in native separators, as the window writes it.
        QCOMPARE(dialogen.messageTexts(), QStringList{melding.arg(QDir::toNativeSeparators(pad))});
        QVERIFY(!scherm.AdministratieOpen);
        QVERIFY(!modules.standJet().DAODatabaseHelvora->isConnected());
    }

    // The same file is refused through the Open button and through the command line, and each
    // route gives the same message once.
    void leegSjabloon()
    {
        const QString pad = kopie(QStringLiteral("administratie LEEG.mdb"));
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        {
            TOrvantaHoofdScherm scherm;
            dialogen.answerNextFile(pad);
            scherm.SpdOpenClick();
            QVERIFY(!scherm.AdministratieOpen);
        }
        // The command line gets the same refusal, at the first activation.
        TOrvantaHoofdScherm scherm({QStringLiteral("orvanta"), QStringLiteral("/B=") + pad});
        scherm.show();
        // The command-line refusal comes at the first activation, so the test waits until the
        // second message arrives.
        QTRY_COMPARE(dialogen.messageTexts().size(), 2);
        QCOMPARE(dialogen.messageTexts(), QStringList(2, QStringLiteral("Administratie leeg.mdb kan niet geopend worden")));
        QVERIFY(!scherm.AdministratieOpen);
    }

    // Only the uppercase /B= prefix names an administration. The lowercase form is not recognised,
    // and nothing opens.
    void opdrachtregel_data()
    {
        QTest::addColumn<QString>("voorvoegsel");
        QTest::addColumn<bool>("open");
        QTest::newRow("/B=") << QStringLiteral("/B=") << true;
        QTest::newRow("/b= niet") << QStringLiteral("/b=") << false;
    }

    void opdrachtregel()
    {
        QFETCH(QString, voorvoegsel);
        QFETCH(bool, open);
        const QString pad = kopie(QStringLiteral("regel.mdb"));
        Opstelling o({QStringLiteral("orvanta"), voorvoegsel + pad});
        auto &[modules, dialogen, scherm] = o;
        scherm.show();
        // A short wait plus processEvents lets the first activation run. A QTRY would not help for
        // the row where nothing should open.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QCOMPARE(scherm.AdministratieOpen, open);
    }

    // A pipe named on the command line is not passed over as a missing file
    // would be, nor opened: it gets its reason at the first activation.
    void opdrachtregelPipe()
    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("pijp.mdb"));
        // mkfifo makes a named pipe readable and writable by the owner. Opening it for reading
        // would block until a writer appears.
        QVERIFY(::mkfifo(QFile::encodeName(pad).constData(), 0600) == 0);
        Opstelling o({QStringLiteral("orvanta"), QStringLiteral("/B=") + pad});
        auto &[modules, dialogen, scherm] = o;
        scherm.show();
        QTRY_COMPARE(dialogen.messageTexts(),
                     QStringList{QDir::toNativeSeparators(pad)
                                 + QStringLiteral(" kan niet geopend worden: dit is geen gewoon bestand maar een pipe "
                                                  "(FIFO)")});
        QVERIFY(!scherm.AdministratieOpen);
    }

    // A failed opening closes the administration that was open before, and it leaves no
    // connection, cursor, tab, title or enabled close button behind.
    void alles_of_niets()
    {
        // A cursor whose declared field is missing: opening fails and leaves
        // nothing open, also not the administration that was open before.
        const QString goed = kopie(QStringLiteral("goed.mdb"));
        const QString pad = m_map.filePath(QStringLiteral("kapot.mdb"));
        QFile::remove(pad);
        QVERIFY(QFile::copy(m_demo, pad));
        // Drops a column that a cursor declares. The file still passes the check, and the failure
        // appears only while the cursors open.
        voerUit(pad, QStringLiteral("ALTER TABLE Controlebestand DROP COLUMN Licentieadres"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        QVERIFY(scherm.OpenAdministratie(goed));
        QVERIFY(scherm.ControleerAdministratie(pad));
        // The opening throws the database error instead of returning false, and the state checks
        // below run after the throw.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, scherm.OpenAdministratie(pad));
        QVERIFY(!scherm.AdministratieOpen);
        QVERIFY(scherm.Administratiebestand.isEmpty());
        QVERIFY(!scherm.HuidigTabblad);
        QVERIFY(!modules.standJet().DAODatabaseHelvora->isConnected());
        for (db::Dataset *cursor : modules.standJet().Cursors().cursors())
            QVERIFY(!cursor->isActive());
        QCOMPARE(scherm.windowTitle(), scherm.Schermtitel);
        QVERIFY(!scherm.SpdSluit->isEnabled());
        // The good one opens again afterwards.
        QVERIFY(scherm.OpenAdministratie(goed));
    }

    // An administration of an earlier version gets the indexes it lacks when it is opened.
    void eerdereVersieKrijgtIndexen()
    {
        // Drops one index from the copy, so it looks like a file from before that index existed.
        // The opening must create it again.
        const QString pad = kopie(QStringLiteral("eerder.mdb"));
        const QString index = QStringLiteral("ix_FactuurFactuurregels_Factuur_Artikelnummer_Aantal");
        voerUit(pad, QStringLiteral("DROP INDEX \"%1\"").arg(index));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        QVERIFY(scherm.ControleerAdministratie(pad));
        QVERIFY(scherm.OpenAdministratie(pad));
        // The index is looked up by name on the invoice lines table of the open database.
        QVERIFY(modules.standJet().DAODatabaseHelvora->indexNames(QStringLiteral("FactuurFactuurregels")).contains(index));
        QVERIFY(scherm.SluitAdministratie());
    }

    // A file that cannot be opened as an administration is refused with the
    // reason, and stays exactly as it was: the same bytes and time, and no
    // journal or other file beside it. No file holds the check up: a view
    // whose query never ends is not read, a pipe is not opened.
    void redenNietTeOpenen_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("reden");
        const QString geenDatabase = QStringLiteral("het bestand is geen administratie (geen database van dit programma)");
        const QString beschadigd = QStringLiteral("het bestand is beschadigd; zet de laatste reservekopie terug of laat "
                                                  "het bestand herstellen");
        const QString vergrendeld = QStringLiteral("het bestand is vergrendeld door een ander programma of een "
                                                   "andere werkplek; probeer het later opnieuw");
        QTest::newRow("tekstbestand") << "tekst" << geenDatabase;
        QTest::newRow("leeg bestand") << "leeg" << geenDatabase;
        QTest::newRow("database zonder tabellen")
            << "zonder tabellen" << QStringLiteral("het bestand is geen administratie (de tabel Controlebestand ontbreekt)");
        QTest::newRow("bestaat niet") << "ontbreekt" << QStringLiteral("het bestand bestaat niet");
        QTest::newRow("vergrendeld") << "vergrendeld" << vergrendeld;
        // The check takes the write lock for a moment, in a transaction that writes nothing.
        QTest::newRow("schrijfslot van een ander programma") << "schrijfslot" << vergrendeld;
        QTest::newRow("geen leesrechten")
            << "geen leesrechten" << QStringLiteral("het bestand kan niet gelezen worden; u hebt geen leesrechten op het bestand");
        QTest::newRow("Controlebestand een eindeloze view")
            << "eindeloze view" << QStringLiteral("het bestand is geen administratie (Controlebestand is geen tabel)");
        QTest::newRow("halverwege afgekapt") << "afgekapt" << beschadigd;
        QTest::newRow("alleen de kop") << "alleen de kop" << beschadigd;
        QTest::newRow("pipe") << "pipe" << QStringLiteral("dit is geen gewoon bestand maar een pipe (FIFO)");
        QTest::newRow("/dev/null") << "apparaat" << QStringLiteral("dit is geen gewoon bestand maar een apparaat");
        QTest::newRow("map") << "map" << QStringLiteral("dit is geen bestand maar een map");
    }
    // The path is a file in a fresh temporary folder, except for the device row, which uses
    // /dev/null.
    void redenNietTeOpenen()
    {
        QFETCH(QString, soort);
        QFETCH(QString, reden);
        QTemporaryDir map;
        const QString pad = soort == u"apparaat" ? QStringLiteral("/dev/null") : map.filePath(QStringLiteral("boekhouding.mdb"));
        // Holds a second, named SQLite connection for the two lock rows. Its name lets the
        // connection be removed at the end.
        std::optional<QSqlDatabase> slot;
        const QString slotNaam = QStringLiteral("slot-van-een-ander-programma");
        if (soort == u"tekst") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Dit is een brief en geen administratie.\n");
        } else if (soort == u"leeg") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (soort == u"zonder tabellen") {
            db::Database d;
            d.create(pad);
            d.execute(QStringLiteral("CREATE TABLE Notities (Tekst VARCHAR(20))"));
            d.close();
        } else if (soort == u"vergrendeld" || soort == u"schrijfslot" || soort == u"geen leesrechten") {
            QVERIFY(QFile::copy(m_demo, pad));
        } else if (soort == u"eindeloze view") {
            QVERIFY(QFile::copy(m_demo, pad));
            voerUit(pad, QStringLiteral("DROP TABLE Controlebestand"));
            voerUit(pad, QStringLiteral("CREATE VIEW Controlebestand AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                                        "SELECT x + 1 FROM n) SELECT x AS Begindatum01 FROM n WHERE x < 0"));
        } else if (soort == u"afgekapt" || soort == u"alleen de kop") {
            // A copy cut off halfway, as an interrupted copy leaves it.
            QFile bron(m_demo);
            QVERIFY(bron.open(QIODevice::ReadOnly));
            const QByteArray alles = bron.readAll();
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The cut row keeps half the demo's bytes, and the header row only its first 20 bytes.
            f.write(alles.left(soort == u"afgekapt" ? alles.size() / 2 : 20));
        } else if (soort == u"pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(pad).constData(), 0600) == 0);
        } else if (soort == u"map") {
            QVERIFY(QDir().mkpath(pad));
        }
        if (soort == u"geen leesrechten") {
            // Permission bits do not stop root from reading, so the row is skipped there.
            if (::geteuid() == 0)
                QSKIP("als root is elk bestand leesbaar");
            // Leaves the owner only write permission, so nobody can read the file.
            QVERIFY(QFile::setPermissions(pad, QFile::WriteOwner));
        }
        if (soort == u"vergrendeld" || soort == u"schrijfslot") {
            // Another program holds the file with an exclusive lock, or is in
            // the middle of a change (reading goes on, writing waits).
            slot = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), slotNaam);
            slot->setDatabaseName(pad);
            QVERIFY(slot->open());
            QSqlQuery q(*slot);
            if (soort == u"vergrendeld")
                QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
            QVERIFY(q.exec(soort == u"vergrendeld" ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE")));
            // A no-op update, so the transaction holds a change in progress without changing any
            // value.
            QVERIFY(q.exec(QStringLiteral("UPDATE Systeem SET VersienummerDatabase = VersienummerDatabase")));
        }
        // Lists regular, hidden and system files, so a journal or temporary file left beside the
        // administration would show up in the comparison.
        const auto bestanden = [&map] { return QDir(map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
        // Taken after the locks are set, so any file the locking connection creates is already
        // part of the before picture.
        const QStringList ervoor = bestanden();
        const QFileInfo info(pad);
        // A missing file gets a null time and is not compared later.
        const QDateTime tijd = info.exists() ? info.lastModified() : QDateTime();
        QByteArray inhoud;
        // The bytes are captured only for readable regular files, and not for the unreadable and
        // exclusively locked rows.
        if (info.isFile() && soort != u"geen leesrechten" && soort != u"vergrendeld") {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            inhoud = f.readAll();
        }
        {
            Opstelling o;
            auto &[modules, dialogen, scherm] = o;
            // A short busy timeout of 300 ms, so the lock rows come back quickly.
            modules.standJet().DAODatabaseHelvora->setBusyTimeout(300);
            QElapsedTimer klok;
            klok.start();
            dialogen.answerNextFile(pad);
            scherm.SpdOpenClick();
            QCOMPARE(dialogen.messageTexts(),
                     QStringList{QDir::toNativeSeparators(pad) + QStringLiteral(" kan niet geopend worden: ") + reden});
            // Only checks that the call came back within a minute.
            QVERIFY(klok.elapsed() < 60000);   // returned, well within any hang guard
            QVERIFY(!scherm.AdministratieOpen);
            QVERIFY(!modules.standJet().DAODatabaseHelvora->isConnected());
            QVERIFY(!scherm.SpdSluit->isEnabled());
        }
        // The window and its modules are already destroyed here, so any file they left beside the
        // administration would count.
        QCOMPARE(bestanden(), ervoor);
        // /dev/null is left out of the time and content comparison.
        if (info.exists() && soort != u"apparaat") {
            QCOMPARE(QFileInfo(pad).lastModified(), tijd);
            // The empty file's contents read back empty, so the leeg row is named explicitly to
            // keep it in the byte comparison.
            if (info.isFile() && (!inhoud.isNull() || soort == u"leeg")) {
                QFile f(pad);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readAll(), inhoud);
            }
        }
        // Rolls back the other connection's change, closes it and resets the optional before
        // removeDatabase. Qt warns about removing a connection that a QSqlDatabase object still
        // uses.
        if (slot) {
            QSqlQuery(*slot).exec(QStringLiteral("ROLLBACK"));
            slot->close();
            slot.reset();
            QSqlDatabase::removeDatabase(slotNaam);
        }
    }

    // Crafted copies of an administration: a table of the program's that is
    // a view over an endless query, a trigger with an endless query on the
    // log book the opening writes, a write lock another program holds. The
    // check answers each within its time limit with its reason, and so does
    // the opening itself when it is asked without the check ("opening");
    // the file stays as it was, byte for byte.
    void geknutseldBestand_data()
    {
        QTest::addColumn<QString>("sql");     // statements split by ";\n"
        QTest::addColumn<QString>("route");   // "controle": Openen as a user does; "opening": OpenAdministratie alone
        QTest::addColumn<bool>("slot");       // another program holds a write lock meanwhile
        QTest::addColumn<QString>("reden");
        // The recursion has no stop condition. The outer WHERE x < 0 rejects every row, so a query
        // over this view runs without end and never returns a row.
        const QString eindeloos = QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS Nummer FROM n WHERE x < 0");
        // One row per administration table. Controlebestand gets the "not an administration"
        // reason; every other table is named as a view.
        for (const schema::Tabel &tabel : schema::administratieTabellen()) {
            // Quotes the table name so it fits into the DROP and CREATE statements.
            const QString naam = schema::quoteNaam(tabel.naam);
            QTest::newRow(qPrintable(tabel.naam + QStringLiteral(" een eindeloze view")))
                << QStringLiteral("DROP TABLE %1;\nCREATE VIEW %1 AS %2").arg(naam, eindeloos) << "controle" << false
                << (tabel.naam == u"Controlebestand"
                        ? QStringLiteral("het bestand is geen administratie (Controlebestand is geen tabel)")
                        : tabel.naam + QStringLiteral(" is geen tabel maar een view"));
        }
        // Any insert into Logboek would fire the trigger and count the endless view. The check
        // refuses the file for having a trigger at all, while the bare opening path stops on its
        // 5-second read limit.
        const QString trigger = QStringLiteral("CREATE VIEW Teller AS %1;\n"
                                               "CREATE TRIGGER Eindeloos AFTER INSERT ON Logboek "
                                               "BEGIN SELECT count(*) FROM Teller; END")
                                    .arg(eindeloos);
        QTest::newRow("eindeloze trigger op Logboek")
            << trigger << "controle" << false
            << QStringLiteral("het bestand bevat een trigger (Eindeloos) op Logboek; een administratie heeft geen triggers");
        QTest::newRow("eindeloze trigger op Logboek, opening")
            << trigger << "opening" << false
            << QStringLiteral("het lezen van het bestand duurde langer dan 5 seconden en is gestopt; het bestand is "
                              "geen gewone administratie");
        const QString vergrendeld = QStringLiteral("het bestand is vergrendeld door een ander programma of een "
                                                   "andere werkplek; probeer het later opnieuw");
        // The lock rows change no SQL. Another process holds the write lock instead.
        QTest::newRow("schrijfslot van een ander proces") << QString() << "controle" << true << vergrendeld;
        QTest::newRow("schrijfslot van een ander proces, opening") << QString() << "opening" << true << vergrendeld;
    }
    // Applies the row's statements to a copy, optionally lets a sqlite3 shell hold a write lock,
    // then opens by the chosen route. It checks the reason, the time taken, the unchanged bytes
    // and the neighbouring files.
    void geknutseldBestand()
    {
        QFETCH(QString, sql);
        QFETCH(QString, route);
        QFETCH(bool, slot);
        QFETCH(QString, reden);
        const QString pad = kopie(QStringLiteral("geknutseld.mdb"));
        // An empty script is skipped, because splitting an empty string still yields one empty
        // statement.
        if (!sql.isEmpty())
            for (const QString &opdracht : sql.split(QStringLiteral(";\n")))
                voerUit(pad, opdracht);
        const auto inhoud = [&pad] {
            QFile f(pad);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray ervoor = inhoud();
        const QStringList naast = QDir(m_map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);

        // The other program: the engine's own shell, in the middle of a change.
        QProcess houder;
        if (slot) {
            // The test fails with a hint when no sqlite3 shell is on the PATH.
            const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
            QVERIFY2(!shell.isEmpty(), "sqlite3 ontbreekt (tools/deps.sh installeert het)");
            houder.start(shell, {pad});
            QVERIFY(houder.waitForStarted());
            // ".print vast" runs only after the update, so the line it prints shows that the shell
            // holds the lock. The loop waits up to 30 s at a time for that line.
            houder.write("BEGIN IMMEDIATE;\nUPDATE Systeem SET VersienummerDatabase = VersienummerDatabase;\n.print vast\n");
            while (!houder.canReadLine() && houder.waitForReadyRead(30000)) {
            }
            QCOMPARE(houder.readLine(), QByteArray("vast\n"));
        }
        {
            Opstelling o;
            auto &[modules, dialogen, scherm] = o;
            QElapsedTimer klok;
            klok.start();
            if (route == u"controle") {
                dialogen.answerNextFile(pad);
                scherm.SpdOpenClick();
            } else {
                // The bare opening returns false for these files instead of throwing, and it shows
                // the reason itself.
                QVERIFY(!scherm.OpenAdministratie(pad));
            }
            const qint64 duur = klok.elapsed();
            QCOMPARE(dialogen.messageTexts(),
                     QStringList{QDir::toNativeSeparators(pad) + QStringLiteral(" kan niet geopend worden: ") + reden});
            // Within the limit (the opening's own limit after the check's),
            // well before the wait for a lock of a running administration.
            QVERIFY2(duur < openingscontrole::Tijdslimiet + 3000, qPrintable(QString::number(duur)));
            QVERIFY(!scherm.AdministratieOpen);
            QVERIFY(!modules.standJet().DAODatabaseHelvora->isConnected());
        }
        if (slot) {
            // Closing the shell's input makes it exit. Its transaction was never committed, so
            // closing the connection rolls it back and the file keeps its bytes.
            houder.closeWriteChannel();   // the other program gives up its change
            QVERIFY(houder.waitForFinished(30000));
            QCOMPARE(houder.exitCode(), 0);
        }
        // The copy matches its bytes from before the opening, and no journal or other file has
        // been added beside it.
        QCOMPARE(inhoud(), ervoor);
        QCOMPARE(QDir(m_map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), naast);
    }

    // A file of 8192 'x' bytes counts as refused whether the check returns false or throws a
    // database error.
    void geenDatabaseBestand()
    {
        const QString pad = m_map.filePath(QStringLiteral("tekst.mdb"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        bool mislukt = false;
        try {
            mislukt = !scherm.ControleerAdministratie(pad);
        } catch (const db::DatabaseError &) {
            mislukt = true;
        }
        QVERIFY(mislukt);
        QVERIFY(!scherm.AdministratieOpen);
    }

    // Applies the rights to the tabs before opening, then moves to the debtors sheet and on to the
    // routes sheet, checking the sheet, the menu and the log after each move.
    void tabbladenEnRechten()
    {
        const QString pad = kopie(QStringLiteral("tabs.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        scherm.show();
        scherm.ZetTabbladZichtbaarheid();
        QVERIFY(scherm.OpenAdministratie(pad));
        klikTab(scherm.PCHoofd, 4);
        QCOMPARE(scherm.HuidigTabblad->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("TSVastDeb"));
        // Leaving the invoice sheet takes its Bewerken menu out of the menu bar.
        QVERIFY(!scherm.menuBar()->actions().contains(scherm.MainMenuMutatiesFacturen->menuAction()));
        klikTab(scherm.PCSub[4], 7);
        QCOMPARE(scherm.HuidigTabblad->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("TSVastRou"));
        // Only one tab form is a child of the window after two moves, so a sheet that is left does
        // not keep its form among the children.
        QCOMPARE(scherm.findChildren<TTabSheetForm *>().size(), 1);
        const QStringList log = test::logTeksten(pad);
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{QStringLiteral("Tabblad: Vaste gegevens: Debiteuren geselecteerd"),
                              QStringLiteral("Tabblad: Vaste gegevens: Routes geselecteerd")}));
    }

    void geweigerdTabblad_data()
    {
        QTest::addColumn<QString>("rechten");
        QTest::addColumn<bool>("mutatiesZichtbaar");   // the main tab
        QTest::addColumn<QString>("logTekst");

        // Every position refused: no tab shows; the first sheets are chosen.
        QTest::newRow("geen enkel tabblad") << QString() << false << QStringLiteral("Mutaties: Invoeren facturen");
        // Blanks are neither '0' nor '1': Mutaties shows without a sub-tab,
        // and its last sheet is chosen.
        QTest::newRow("hoofdtabblad zonder subtabblad")
            << QStringLiteral("  ") + QString(48, u'1') << true << QStringLiteral("Mutaties: Invoeren orders");
    }

    void geweigerdTabblad()
    {
        // The form of the chosen sheet is never made; the blocked form shows
        // in its place, on screen, although no tab leads to it.
        QFETCH(QString, rechten);
        QFETCH(bool, mutatiesZichtbaar);
        QFETCH(QString, logTekst);
        const QString pad = kopie(QStringLiteral("geweigerd.mdb"));
        Opstelling o({}, rechten);
        auto &[modules, dialogen, scherm] = o;
        // The counting factory shows whether the refused sheet's form was ever built.
        registreerTelForm();   // in place of the invoice entry the main window registered
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        // Tab visibility is applied after the window is shown, so the test waits until both
        // invoice sub-tabs are hidden.
        QTRY_VERIFY(!scherm.PCSub[0]->isTabVisible(0) && !scherm.PCSub[0]->isTabVisible(1));
        QCOMPARE(scherm.PCHoofd->isTabVisible(0), mutatiesZichtbaar);
        QVERIFY(scherm.OpenAdministratie(pad));
        auto *geblokkeerd = qobject_cast<TTbsGeblokkeerd *>(scherm.HuidigTabblad.data());
        QVERIFY(geblokkeerd);
        QVERIFY(geblokkeerd->isVisible());
        // A non-empty visible region means the form is really on screen, and not only flagged
        // visible.
        QVERIFY(!geblokkeerd->visibleRegion().isEmpty());
        QVERIFY(geblokkeerd->LabelMelding->isVisible());
        QCOMPARE(geblokkeerd->LabelMelding->text(), QStringLiteral("Deze pagina is voor u niet beschikbaar"));
        QCOMPARE(TelForm::gemaakt, 0);
        QVERIFY(!scherm.menuBar()->actions().contains(scherm.MainMenuMutatiesFacturen->menuAction()));
        QVERIFY(!scherm.Bewerken_Nieuw->isEnabled());
        // The log names the chosen sheet with " (geblokkeerd)" before " geselecteerd".
        QVERIFY(test::logTeksten(pad).contains(QStringLiteral("Tabblad: ") + logTekst
                                               + QStringLiteral(" (geblokkeerd) geselecteerd")));
    }

    // With the routes sheet in view, the Help button and Help_Index give the texts for main tab 4
    // and sub-tab 7 with an administration open. After closing, Help_Inhoud asks to open a
    // bookkeeping first.
    void helpVolgtHetTabblad()
    {
        // With an administration open, Help tells about the tab in view and
        // no longer asks to open one.
        const QString pad = kopie(QStringLiteral("help.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        scherm.show();
        QVERIFY(scherm.OpenAdministratie(pad));
        klikTab(scherm.PCHoofd, 4);
        klikTab(scherm.PCSub[4], 7);
        QTest::mouseClick(scherm.SpdHelp, Qt::LeftButton);
        scherm.Help_Index->trigger();
        QCOMPARE(dialogen.messageTexts(), (QStringList{helpTekst(4, 7, true), helpIndex(true)}));
        QVERIFY(dialogen.messageTexts().front().startsWith(QStringLiteral("Vaste gegevens: Routes")));
        QVERIFY(!dialogen.messageTexts().join(u' ').contains(QStringLiteral("Open eerst")));
        QVERIFY(scherm.SluitAdministratie());
        scherm.Help_Inhoud->trigger();
        QVERIFY(dialogen.messageTexts().last().contains(QStringLiteral("Open eerst een boekhouding")));
    }

    // The panel added to the first sheet has its own hint. The label has none and should show the
    // panel's; the button has its own.
    void hintInDeStatusbalk()
    {
        // The hint of every control the mouse enters shows in the status bar,
        // in the main window and in a dialog; a control without one shows
        // the hint of the control it lies on.
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        // The first sheet of the first sub-tab needs a layout for addWidget.
        QWidget *blad = scherm.PCSub[0]->widget(0);
        auto *paneel = new QWidget;
        paneel->setToolTip(QStringLiteral("Hiermee kiest u een periode"));
        paneel->setMinimumSize(300, 100);
        auto *label = new QLabel(QStringLiteral("Periode:"), paneel);
        label->move(10, 10);
        auto *knop = new QPushButton(QStringLiteral("&Sluiten"), paneel);
        knop->setToolTip(QStringLiteral("Hiermee sluit u het formulier"));
        knop->move(150, 10);
        blad->layout()->addWidget(paneel);
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        // The mouse moves within the widget's own window (moving the cursor
        // would reach whichever window lies on top there).
        const auto hintBoven = [&](QWidget *w, QPoint plek = {}) {
            // Moves the mouse within the widget's own window, to the widget's centre or to the
            // given point, mapped to window coordinates. Then it reads the status bar text.
            QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), plek.isNull() ? w->rect().center() : plek));
            return scherm.RzStatusMelding->text();
        };
        QCOMPARE(hintBoven(scherm.SpdCalc), QStringLiteral("Calculator"));
        QCOMPARE(hintBoven(knop), QStringLiteral("Hiermee sluit u het formulier"));
        QCOMPARE(hintBoven(label), QStringLiteral("Hiermee kiest u een periode"));
        // (5, 90) lies on the panel itself, below the label and the button.
        QCOMPARE(hintBoven(paneel, QPoint(5, 90)), QStringLiteral("Hiermee kiest u een periode"));
        QCOMPARE(hintBoven(scherm.SpdSluit), QStringLiteral("Boekhouding sluiten"));
        // Near the right edge of the top panel nothing carries a hint, so the status bar is
        // cleared.
        QCOMPARE(hintBoven(scherm.PanelBoven, QPoint(scherm.PanelBoven->width() - 5, 5)), QString());

        // A dialog owned by the main window also reports its hints in the main window's status
        // bar.
        QDialog dialoog(&scherm);
        auto *selecteren = new QPushButton(QStringLiteral("S&electeren"), &dialoog);
        selecteren->setToolTip(QStringLiteral("Hiermee selecteert u een record"));
        dialoog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialoog));
        QCOMPARE(hintBoven(selecteren), QStringLiteral("Hiermee selecteert u een record"));
    }

    // Two fake installed printers. The script picks row 1, Etiket, and clicks OK.
    void printerInstellen()
    {
        // "Printer instellen" chooses the printer of the reports; it prints nothing.
        report::PrinterChoice::setInstalledPrintersSource([] { return QStringList{"Laser", "Etiket"}; });
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        dialogen.answerNext([](QDialog &d) {
            auto &keuze = static_cast<report::PrinterChoiceDialog &>(d);
            keuze.printers->setCurrentRow(1);
            keuze.okButton->click();
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(scherm.SpdPrinter, Qt::LeftButton);
        // The printer dialog is the only dialog shown, so the button prints nothing.
        QCOMPARE(dialogen.dialogsShown(), QStringList{QStringLiteral("PrinterSetupDialog")});
        QCOMPARE(report::PrinterChoice::chosen(), QStringLiteral("Etiket"));
    }

    void archiefAlleenMetRecht_data()
    {
        QTest::addColumn<bool>("recht");
        QTest::newRow("met het archiefrecht") << true;
        QTest::newRow("zonder het archiefrecht") << false;
    }

    // Without right 46 the archive buttons and menu items are hidden, and triggering them shows
    // nothing. With the right, all four routes work, but only while no administration is open.
    void archiefAlleenMetRecht()
    {
        // Archiving and restoring are offered to a user with right 46 only,
        // and to nobody while an administration is open.
        QFETCH(bool, recht);
        QString rechten(50, u'1');
        // Index 45 is the 46th character of the rights string, which is right 46.
        rechten[45] = recht ? u'1' : u'0';
        const QString pad = kopie(QStringLiteral("archief.mdb"));
        Opstelling o({}, rechten);
        auto &[modules, dialogen, scherm] = o;
        scherm.show();
        for (QWidget *knop : {static_cast<QWidget *>(scherm.SpdArchiefIn), static_cast<QWidget *>(scherm.SpdArchiefUit)})
            QCOMPARE(knop->isVisible(), recht);
        for (QAction *actie : {scherm.Bestand_ArchiefIn, scherm.Bestand_ArchiefUit})
            QCOMPARE(actie->isVisible(), recht);
        // The buttons are clicked only when they are shown.
        if (recht) {
            QTest::mouseClick(scherm.SpdArchiefIn, Qt::LeftButton);
            QTest::mouseClick(scherm.SpdArchiefUit, Qt::LeftButton);
        }
        scherm.Bestand_ArchiefIn->trigger();
        scherm.Bestand_ArchiefUit->trigger();
        const QStringList beide{QStringLiteral("FrmArchiefIn"), QStringLiteral("FrmArchiefUit")};
        // With the right, the buttons and then the menu actions each show both dialogs, so the
        // list holds the pair twice.
        QCOMPARE(dialogen.dialogsShown(), recht ? beide + beide : QStringList());

        // Forgets the dialogs recorded so far, so the check below sees only what happens while the
        // copy is open.
        dialogen.clear();
        QVERIFY(scherm.OpenAdministratie(pad));
        QVERIFY(!scherm.SpdArchiefIn->isEnabled());
        QVERIFY(!scherm.Bestand_ArchiefUit->isEnabled());
        // Calling the click handlers directly skips the disabled buttons, and still nothing is
        // shown.
        scherm.SpdArchiefInClick();
        scherm.SpdArchiefUitClick();
        QVERIFY(dialogen.dialogsShown().isEmpty());
        QVERIFY(dialogen.messageTexts().isEmpty());
    }

    // The invoice sheet's menu sits just before Help in the menu bar. Triggering its actions in
    // order forwards the five operations to the form in that order.
    void bewerkenMenu()
    {
        const QString pad = kopie(QStringLiteral("bewerken.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        registreerTelForm();   // in place of the invoice entry the main window registered
        scherm.show();
        QVERIFY(scherm.OpenAdministratie(pad));
        QCOMPARE(TelForm::gemaakt, 1);
        const QList<QAction *> balk = scherm.menuBar()->actions();
        QCOMPARE(balk.indexOf(scherm.MainMenuMutatiesFacturen->menuAction()), balk.indexOf(scherm.Help->menuAction()) - 1);
        for (QAction *a : scherm.MainMenuMutatiesFacturen->actions())
            a->trigger();
        QCOMPARE(TelForm::aanroepen, (QStringList{QStringLiteral("Nieuw"), QStringLiteral("Open"), QStringLiteral("Sluit"),
                                                  QStringLiteral("Print"), QStringLiteral("PrintDirect")}));
        // Ctrl+F1 and Ctrl+F5 are the first and last of the Ctrl+F1 to Ctrl+F5 short-cuts used in
        // nietVerlatenEdit.
        QCOMPARE(scherm.Bewerken_Nieuw->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(scherm.Bewerken_PrintDirect->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    }

    // The Bewerken menu's short-cuts, another tab and closing the window
    // while the cursor is still in a money edit of the tab form: the text is
    // handed over first. A text that is no number is refused with its
    // reason (the operation is not forwarded, the tab and the window stay,
    // the text and the focus too); a number reaches the field before the
    // operation runs.
    void nietVerlatenEdit_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("manier");
        QTest::addColumn<QString>("operatie");   // forwarded; empty: refused
        const struct {
            const char *naam;
            Qt::Key toets;
            const char *operatie;
        } toetsen[] = {{"Ctrl+F1", Qt::Key_F1, "Nieuw"}, {"Ctrl+F2", Qt::Key_F2, "Open"},
                       {"Ctrl+F3", Qt::Key_F3, "Sluit"}, {"Ctrl+F4", Qt::Key_F4, "Print"},
                       {"Ctrl+F5", Qt::Key_F5, "PrintDirect"}};
        for (const auto &t : toetsen) {
            // addRow builds the row name printf-style from the key's name.
            QTest::addRow("geen getal, %s", t.naam) << "1x" << t.naam << "";
            QTest::addRow("getal, %s", t.naam) << "1.250,5" << t.naam << t.operatie;
        }
        QTest::newRow("geen getal, ander tabblad") << "1x" << "tab" << "";
        QTest::newRow("geen getal, ander subtabblad") << "1x" << "subtab" << "";
        QTest::newRow("geen getal, venster sluiten") << "1x" << "sluiten" << "";
    }
    void nietVerlatenEdit()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, manier);
        QFETCH(QString, operatie);
        const QString pad = kopie(QStringLiteral("nietverlaten.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        // BedragForm comes from its own factory, so gemaakt stays unchanged, but its operations
        // still go into TelForm::aanroepen.
        registreerTabbladFormulier(QStringLiteral("TTbsMutatiesFacturen"),
                                   [](QWidget *eigenaar) { return new BedragForm(eigenaar); });
        scherm.show();
        scherm.activateWindow();
        // Key clicks reach the focus widget of the active window, so the window must be active
        // first.
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        QVERIFY(scherm.OpenAdministratie(pad));
        auto *form = dynamic_cast<BedragForm *>(scherm.HuidigTabblad.data());
        QVERIFY(form);
        db::Table &deb = *StandJet()->TableADeb;
        const QVariant voor = deb.fieldByName(QStringLiteral("Kredietlimiet")).value();
        form->bedrag->setFocus();
        QTRY_VERIFY(form->bedrag->hasFocus());
        // Home, then Shift+End, selects the edit's existing text, so the typed characters replace
        // it.
        QTest::keyClick(form->bedrag, Qt::Key_Home);
        QTest::keyClick(form->bedrag, Qt::Key_End, Qt::ShiftModifier);
        // Each key goes to whichever widget has focus at that moment, so a focus change while
        // typing would show in the check below.
        for (const QChar c : getypt)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->bedrag));
        // "Ctrl+F3" gives mid(6) = "3", so the key is Key_F1 + 2 = Key_F3, because Qt numbers the
        // function keys consecutively.
        if (manier.startsWith(QLatin1String("Ctrl+F")))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_F1 + manier.mid(6).toInt() - 1),
                            Qt::ControlModifier);
        else if (manier == QLatin1String("tab"))
            klikTab(scherm.PCHoofd, 2);
        else if (manier == QLatin1String("subtab"))
            klikTab(scherm.PCSub[0], 1);
        else
            QVERIFY(!scherm.close());
        if (operatie.isEmpty()) {
            // One message names the refused text. No operation is forwarded, the field keeps its
            // old value, and tab, sheet and administration stay as they were.
            QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("'1x' is geen geldige getalwaarde")});
            QCOMPARE(TelForm::aanroepen, QStringList{});
            QCOMPARE(deb.fieldByName(QStringLiteral("Kredietlimiet")).value(), voor);
            QCOMPARE(scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(form));
            QCOMPARE(scherm.PCHoofd->currentIndex(), 0);
            QCOMPARE(scherm.PCSub[0]->currentIndex(), 0);
            QVERIFY(scherm.AdministratieOpen);
            // Focus returns to the edit through the event loop after the message, so the test
            // waits for it.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->bedrag));
            QCOMPARE(form->bedrag->text(), getypt);
        } else {
            QCOMPARE(dialogen.messageTexts(), QStringList{});
            QCOMPARE(TelForm::aanroepen, QStringList{operatie});
            // The number was handed to the field before the operation ran.
            QCOMPARE(deb.fieldByName(QStringLiteral("Kredietlimiet")).asFloat(), 1250.5);
        }
        // Typing may have put the debtor table into edit mode. It is cancelled so the copy is left
        // unchanged.
        if (deb.isEditing())
            deb.cancel();
    }

    // 0 sets the input-open flag, 1 leaves a routes record in edit, and 2 marks the tab form as
    // busy.
    void verlaatBewaking_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("invoer open") << 0 << QStringLiteral("Invoer moet eerst worden afgesloten");
        QTest::newRow("wijziging niet opgeslagen") << 1 << QStringLiteral("Wijziging is nog niet opgeslagen");
        QTest::newRow("verwerking bezig") << 2 << QStringLiteral("Verwerking is nog bezig");
    }

    // Under each guard, the tab click, the sub-tab click, closing, opening another file and
    // closing the window are all refused. That gives five identical messages.
    void verlaatBewaking()
    {
        QFETCH(int, soort);
        QFETCH(QString, melding);
        const QString pad = kopie(QStringLiteral("bewaking.mdb"));
        const QString ander = kopie(QStringLiteral("ander.mdb"));
        Opstelling o;
        auto &[modules, dialogen, scherm] = o;
        scherm.show();
        QVERIFY(scherm.OpenAdministratie(pad));
        TTabSheetForm *form = scherm.HuidigTabblad.data();
        db::Table &routes = *modules.standFac().TableFRou;
        if (soort == 0) {
            // The flag is set directly. No entry is really open.
            scherm.InvoerOpen = true;
        } else if (soort == 1) {
            // Making the routes table current and putting it in edit mode gives a change that is
            // not yet saved.
            scherm.HuidigeTabel = &routes;
            routes.first();
            routes.edit();
        } else {
            // The property on the current form marks a run as still going.
            form->setProperty(TOrvantaHoofdScherm::VerwerkingBezigEigenschap, true);
        }
        klikTab(scherm.PCHoofd, 2);
        klikTab(scherm.PCSub[0], 1);
        QCOMPARE(scherm.PCHoofd->currentIndex(), 0);
        QCOMPARE(scherm.PCSub[0]->currentIndex(), 0);
        QCOMPARE(scherm.HuidigTabblad.data(), form);
        QVERIFY(!scherm.SluitAdministratie());
        // The scripted file choice offers a second copy. The refusal leaves the first one open.
        dialogen.answerNextFile(ander);
        scherm.SpdOpenClick();
        QVERIFY(!scherm.close());
        QVERIFY(scherm.AdministratieOpen);
        QCOMPARE(scherm.Administratiebestand, pad);
        QCOMPARE(dialogen.messageTexts(), QStringList(5, melding));

        // Once the entry is closed, the edit saved or the run done, all is allowed.
        scherm.InvoerOpen = false;
        // The cancel runs only when the edit row put the table into edit mode.
        if (routes.isEditing())
            routes.cancel();
        form->setProperty(TOrvantaHoofdScherm::VerwerkingBezigEigenschap, false);
        // With every guard released, the same click now selects main tab 2's sheet.
        klikTab(scherm.PCHoofd, 2);
        QCOMPARE(scherm.HuidigTabblad->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("TSBekijkenFacturen"));
        // Closing the window now succeeds and closes the administration too.
        QVERIFY(scherm.close());
        QVERIFY(!scherm.AdministratieOpen);
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the test object. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHoofdscherm)
#include "test_hoofdscherm.moc"
