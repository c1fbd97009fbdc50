// Log book writer, message routines and the application error handler, on a
// real SQLite administration.
#include <memory>
#include <stdexcept>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "common/FoutAfhandeling.h"
#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv;
using orv::ui::ScriptedDialogs;

namespace {

// Reports its class name as EHelpSystemException; stilTeHouden uses it to check that VerwerkFout
// shows nothing for it, logs nothing and does not stop.
class HelpError : public db::Error {
public:
    using db::Error::Error;
    QString className() const override { return QStringLiteral("EHelpSystemException"); }
};

// On a User event it throws a DatabaseError out of its event handler, which lets doorDeGrens check
// that the error reaches the installed handler.
class Thrower : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw db::DatabaseError(QStringLiteral("uit een handler"));
        return QObject::event(e);
    }
};

// One Logboek row as read back; DatumTijd is not compared.
struct Rij {
    QString gebruiker;
    QString tekst;
};

// Runs VerwerkFout inside an event loop; true when it asked the program to stop.
bool stoptProgramma(std::exception_ptr fout)
{
    QEventLoop loop;
    bool draaitNog = true;
    // VerwerkFout is called from a zero timer so that it runs inside the loop. When it asks to
    // stop, the exit it requests makes isRunning false, and only then is the loop not ended here
    // with 0.
    QTimer::singleShot(0, &loop, [&] {
        VerwerkFout(nullptr, fout);
        draaitNog = loop.isRunning();
        if (draaitNog)
            loop.exit(0);
    });
    // exec returns the code of whichever exit ended the loop: 0 from the lambda, or the code
    // VerwerkFout asked for.
    const int code = loop.exec();
    if (!draaitNog) {
        // Let the application's own loop start and end once, which clears the
        // request to stop for the tests that follow.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // Only an exit with code 1 counts as a request to stop the program.
        return code == 1;
    }
    return false;
}

} // namespace

class TestLogboek : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<db::Table> m_log;

    // Reads through a separate Table on the same database, so it sees only the rows that were
    // actually stored, not m_log's buffer.
    QList<Rij> rijen()
    {
        db::Table lezer(m_db.get(), QStringLiteral("Logboek"));
        lezer.open();
        QList<Rij> result;
        for (lezer.first(); !lezer.eof(); lezer.next())
            result.append({lezer.fieldByName("Gebruiker").asString(), lezer.fieldByName("Tekst").asString()});
        return result;
    }

private slots:
    // Each test function and data row gets its own file, e.g. "admin80.mdbstukkenVan80", so rows
    // from one never appear in another.
    void init()
    {
        m_db = std::make_unique<db::Database>();
        m_db->create(m_dir.filePath(QStringLiteral("admin%1.mdb").arg(QTest::currentDataTag())
                                      + QTest::currentTestFunction()));
        // The sizes 10 and 80 are what the tests for cutting the user name and splitting the text
        // measure.
        m_db->execute(QStringLiteral("CREATE TABLE Logboek (Gebruiker TEXT(10), DatumTijd DATETIME, Tekst TEXT(80))"));
        m_log = std::make_unique<db::Table>(m_db.get(), QStringLiteral("Logboek"), QStringLiteral("DatumTijd"));
        m_log->setFieldDefs({
            {.name = "Gebruiker", .kind = db::FieldKind::Text, .size = 10},
            {.name = "DatumTijd", .kind = db::FieldKind::DateTime},
            {.name = "Tekst", .kind = db::FieldKind::Text, .size = 80},
        });
        m_log->open();
        koppelLogboek(m_log.get());
        // Twelve characters, two more than the Gebruiker column holds.
        zetLogboekGebruiker(QStringLiteral("Gebruiker123"));   // 12 characters
    }
    void cleanup()
    {
        // Unhooked before the table is freed, so no later write reaches a destroyed table.
        koppelLogboek(nullptr);
        m_log.reset();
        m_db.reset();
    }

    void stukkenVan80_data()
    {
        QTest::addColumn<int>("lengte");
        QTest::addColumn<QList<int>>("stukken");
        // Each row gives a text length and the expected piece lengths; for 200 that is 80, 80 and
        // 40.
        QTest::newRow("leeg") << 0 << QList<int>{};
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("80") << 80 << QList<int>{80};
        QTest::newRow("81") << 81 << QList<int>{80, 1};
        QTest::newRow("200") << 200 << QList<int>{80, 80, 40};
    }
    void stukkenVan80()
    {
        QFETCH(int, lengte);
        QFETCH(QList<int>, stukken);
        QString tekst;
        // Letters cycle a to z, so joining the pieces shows whether their order was kept.
        for (int i = 0; i < lengte; ++i)
            tekst += QChar(u'a' + i % 26);
        SchrijfLogboek(tekst);
        const QList<Rij> geschreven = rijen();
        QCOMPARE(geschreven.size(), stukken.size());
        QString samen;
        for (int i = 0; i < geschreven.size(); ++i) {
            QCOMPARE(geschreven[i].tekst.size(), stukken[i]);
            QCOMPARE(geschreven[i].gebruiker, QStringLiteral("Gebruiker1"));   // cut to 10
            samen += geschreven[i].tekst;
        }
        QCOMPARE(samen, tekst);   // in order
    }

    // Two cases write nothing: no table hooked up, and a hooked table that is closed.
    void nietZonderAdministratie()
    {
        koppelLogboek(nullptr);
        SchrijfLogboek(QStringLiteral("niet geschreven"));
        koppelLogboek(m_log.get());
        m_log->close();
        SchrijfLogboek(QStringLiteral("ook niet"));
        m_log->open();
        QVERIFY(rijen().isEmpty());
    }

    // Log rows join the running transaction, so the row written before the rollback is gone with
    // it.
    void binnenDeTransactie()
    {
        m_db->startTransaction();
        SchrijfLogboek(QStringLiteral("teruggedraaid"));
        m_db->rollback();
        m_db->startTransaction();
        SchrijfLogboek(QStringLiteral("vastgelegd"));
        m_db->commit();
        const QList<Rij> geschreven = rijen();
        QCOMPARE(geschreven.size(), 1);
        QCOMPARE(geschreven[0].tekst, QStringLiteral("vastgelegd"));
    }

    void mislukteRijWordtGeannuleerd()
    {
        // The trigger makes every insert fail; SchrijfLogboek must pass the error on and leave the
        // cursor in Browse, not in Insert.
        m_db->execute(QStringLiteral(
            "CREATE TRIGGER geweigerd BEFORE INSERT ON Logboek BEGIN SELECT RAISE(ABORT, 'alleen lezen'); END"));
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, SchrijfLogboek(QStringLiteral("x")));
        QCOMPARE(m_log->state(), db::Dataset::State::Browse);
    }

    void toonInformatieEnLog()
    {
        ScriptedDialogs script;
        ToonInformatieEnLog(QStringLiteral("Layout x.rtm kon niet geopend worden"));
        QCOMPARE(script.messageTexts(), QStringList{"Layout x.rtm kon niet geopend worden"});
        QCOMPARE(rijen().size(), 1);
        QCOMPARE(rijen()[0].tekst, QStringLiteral("Layout x.rtm kon niet geopend worden"));
    }

    void databaseFoutGaatDoor()
    {
        ScriptedDialogs script;
        const bool gestopt = stoptProgramma(std::make_exception_ptr(db::DatabaseError(QStringLiteral("sleutel dubbel"))));
        QVERIFY(!gestopt);
        // A DatabaseError is shown under the class name EDAOError; the program goes on and the
        // message is logged once.
        const QString tekst = QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: sleutel dubbel)");
        QCOMPARE(script.messageTexts(), QStringList{tekst});
        QCOMPARE(script.messages().front().kind, ui::MessageKind::Error);
        const QList<Rij> geschreven = rijen();
        QCOMPARE(geschreven.size(), 1);
        QCOMPARE(geschreven[0].tekst, tekst);
    }

    // Any other exception is shown and logged, then "Programma wordt gestopt" is logged and a stop
    // is requested.
    void andereFoutStopt()
    {
        ScriptedDialogs script;
        const bool gestopt = stoptProgramma(std::make_exception_ptr(std::invalid_argument("geen getal")));
        QVERIFY(gestopt);
        const QString tekst = QStringLiteral("Er is een fout opgetreden: (std::invalid_argument: geen getal)");
        QCOMPARE(script.messageTexts(), QStringList{tekst});
        QStringList teksten;
        for (const Rij &rij : rijen())
            teksten << rij.tekst;
        QCOMPARE(teksten, (QStringList{tekst, "Programma wordt gestopt"}));
    }

    // A conversion FieldError is shown as EConvertError and also stops the program.
    void veldFoutHeetNaarZijnKlasse()
    {
        ScriptedDialogs script;
        QVERIFY(stoptProgramma(std::make_exception_ptr(
            db::FieldError(db::FieldError::Kind::Conversion, QStringLiteral("'x' is geen getal")))));
        QCOMPARE(script.messageTexts(),
                 QStringList{"Er is een fout opgetreden: (EConvertError: 'x' is geen getal)"});
    }

    void stilTeHouden()
    {
        ScriptedDialogs script;
        QVERIFY(!stoptProgramma(std::make_exception_ptr(db::Abort())));
        QVERIFY(!stoptProgramma(std::make_exception_ptr(HelpError(QStringLiteral("geen helpbestand")))));
        QVERIFY(script.messages().empty());
        QVERIFY(rijen().isEmpty());
    }

    // Without a log table the message is still shown, but nothing is written.
    void zonderAdministratieWelGetoond()
    {
        koppelLogboek(nullptr);
        ScriptedDialogs script;
        QVERIFY(!stoptProgramma(std::make_exception_ptr(db::DatabaseError(QStringLiteral("geen bestand")))));
        QCOMPARE(script.messageTexts().size(), 1);
        QVERIFY(rijen().isEmpty());
    }

    // When writing the log fails, the message and the stop still happen, and the log cursor is
    // left in Browse.
    void overleeftMislukkendLog()
    {
        m_db->execute(QStringLiteral(
            "CREATE TRIGGER geweigerd BEFORE INSERT ON Logboek BEGIN SELECT RAISE(ABORT, 'alleen lezen'); END"));
        ScriptedDialogs script;
        QVERIFY(stoptProgramma(std::make_exception_ptr(std::runtime_error("kapot"))));
        QCOMPARE(script.messageTexts(), QStringList{"Er is een fout opgetreden: (std::runtime_error: kapot)"});
        QCOMPARE(m_log->state(), db::Dataset::State::Browse);
    }

    void logCursorInInvoegStandEerstGeannuleerd()
    {
        // A half-entered row is cancelled before the error row is written, so only the error row
        // is stored and "half" never is.
        m_log->append();
        m_log->fieldByName("Tekst").setAsString(QStringLiteral("half"));
        ScriptedDialogs script;
        QVERIFY(!stoptProgramma(std::make_exception_ptr(db::DatabaseError(QStringLiteral("x")))));
        const QList<Rij> geschreven = rijen();
        QCOMPARE(geschreven.size(), 1);
        QCOMPARE(geschreven[0].tekst, QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: x)"));
    }

    // An exception thrown in an event handler reaches VerwerkFout through the
    // application's notify.
    void doorDeGrens()
    {
        installeerFoutAfhandeling();
        ScriptedDialogs script;
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // Delivers the posted event now, so the checks below already see its message.
        QCoreApplication::sendPostedEvents(&thrower);
        QCOMPARE(script.messageTexts(),
                 QStringList{"De database geeft de volgende foutmelding: (EDAOError: uit een handler)"});
        QCOMPARE(rijen().size(), 1);
        // Clears the handler so that later code does not run through it.
        ui::setErrorHandler({});
    }
};

int main(int argc, char **argv)
{
    // A ui::Application is built instead of QTEST_MAIN, because doorDeGrens needs this
    // application's notify to pass on the thrown error.
    ui::Application app(argc, argv);
    TestLogboek test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_logboek.moc"
