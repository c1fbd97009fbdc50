// Database files: opening leaves what is not a database alone, creating is
// exclusive, and the engine's errors reach the user in Dutch with the
// engine's own text kept; the real conditions are forced where they can be.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "DbFixture.h"
#include "platform/db/Errors.h"

using namespace orv::db;
using Kind = DatabaseError::Kind;

namespace {

// Returns the file's bytes, or nothing when it cannot be opened, so a missing file and an empty
// one compare alike.
QByteArray inhoud(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held with exactly these bytes.
void schrijf(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The files next to `path` that the engine makes while a database is open.
QStringList bijbestanden(const QString &path)
{
    QStringList found;
    // Only these three suffixes are looked for.
    for (const char *side : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(path + QLatin1String(side)))
            found << path + QLatin1String(side);
    return found;
}

// Runs `action`, which must raise a DatabaseError of `kind` whose message
// ends in the engine's text in parentheses (when one is given); returns the
// message.
template <class Action>
QString fout(Action action, Kind kind, const QString &engineText = {})
{
    try {
        action();
    } catch (const DatabaseError &e) {
        // The engine text must close the message inside parentheses. A wrong kind or text adds
        // "unexpected: " to the front, so comparing the whole message shows the error that
        // actually came.
        const bool engine = engineText.isEmpty() || e.message().endsWith(QLatin1Char('(') + engineText + QLatin1Char(')'));
        return e.kind() == kind && engine ? e.message() : QStringLiteral("unexpected: ") + e.message();
    }
    // Returns a fixed text when nothing was raised, so a comparison against the expected message
    // fails in a readable way.
    return QStringLiteral("no error");
}

// A database with one table of `rows` rows, on disk in rollback-journal mode
// (so that it is one file), closed.
void maakDatabase(const QString &path, int rows)
{
    Database db;
    db.create(path);
    // Rollback-journal mode keeps everything in the one file once it is closed, so tests can copy,
    // cut or overwrite its bytes.
    db.execute("PRAGMA journal_mode = DELETE");
    db.execute("CREATE TABLE Regels (Nummer INTEGER PRIMARY KEY, Tekst TEXT(200))");
    // One transaction around all inserts makes it a single commit.
    db.startTransaction();
    for (int i = 1; i <= rows; ++i)
        db.execute("INSERT INTO Regels (Nummer, Tekst) VALUES (:n, :t)", {{"n", i}, {"t", QString(150, QChar(u'a' + i % 26))}});
    db.commit();
}

// While it lives, the process works as the user "nobody" (when it runs as
// root, whom no file permission stops).
class AlsGewoneGebruiker {
public:
    // The switch happens only when the effective user is root. If seteuid fails, the object stays
    // inactive and the destructor changes nothing.
    AlsGewoneGebruiker() : m_wissel(geteuid() == 0)
    {
        if (m_wissel && seteuid(65534) != 0)
            m_wissel = false;
    }
    ~AlsGewoneGebruiker()
    {
        // Failing to become root again aborts the run, since every later test would otherwise run
        // as the wrong user.
        if (m_wissel && seteuid(0) != 0)
            qFatal("cannot return to root");
    }
    AlsGewoneGebruiker(const AlsGewoneGebruiker &) = delete;
    AlsGewoneGebruiker &operator=(const AlsGewoneGebruiker &) = delete;

private:
    // True only while the effective user is switched away from root.
    bool m_wissel;
};

} // namespace

// Each test checks the Dutch message and the error kind, and also that the file on disk kept its
// bytes and gained no side files.
class TestDbFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void leegBestandWordtGeweigerdEnBlijftLeeg()
    {
        const QString path = m_dir.filePath("leeg.mdb");
        // Writes an empty file, zero bytes.
        schrijf(path, {});
        Database db;
        QCOMPARE(fout([&] { db.open(path); }, Kind::NotADatabase),
                 QString("Kan database '%1' niet openen: het bestand is leeg en is geen database; "
                         "kies het juiste bestand").arg(path));
        QVERIFY(!db.isConnected());
        // The refused open wrote nothing: the file is still zero bytes.
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(bijbestanden(path), QStringList());
    }

    // Opening a file that is not an administration changes nothing in it:
    // not a file of another kind, not a database of another program.
    void anderBestandBlijftOnaangeroerd()
    {
        const QString tekst = m_dir.filePath("brief.mdb");
        // 4096 bytes of text that is not a database.
        schrijf(tekst, QByteArray(4096, 'x'));
        Database db;
        const QString message = fout([&] { db.open(tekst); }, Kind::NotADatabase, "file is not a database");
        QVERIFY2(message.startsWith(QString("Kan database '%1' niet openen: Het bestand is geen database").arg(tekst)),
                 qPrintable(message));
        QCOMPARE(inhoud(tekst), QByteArray(4096, 'x'));
        QCOMPARE(bijbestanden(tekst), QStringList());

        const QString vreemd = m_dir.filePath("vreemd.sqlite");
        {
            // Makes a real database file through the Qt driver directly, as another program would,
            // with a table this program does not know.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "vreemd");
            raw.setDatabaseName(vreemd);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("CREATE TABLE Notities (Tekst TEXT)"));
            QVERIFY(q.exec("INSERT INTO Notities VALUES ('boodschappen')"));
            raw.close();
        }
        // Removed only after the block, once no QSqlDatabase handle is left.
        QSqlDatabase::removeDatabase("vreemd");
        const QByteArray voor = inhoud(vreemd);
        // Opening a database of another program succeeds; what must hold is that it stays
        // untouched.
        db.open(vreemd);
        QVERIFY(!db.hasTable("Controlebestand"));
        QCOMPARE(db.scalar("SELECT Tekst FROM Notities").toString(), QString("boodschappen"));
        db.close();
        // Same bytes after close, so opening and reading wrote nothing to it.
        QCOMPARE(inhoud(vreemd), voor);
        QCOMPARE(bijbestanden(vreemd), QStringList());
    }

    // Something at the path that is no ordinary file is refused before the
    // engine opens it: opening a pipe would wait for a writer.
    void geenGewoonBestand_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("apparaat") << "apparaat";
        QTest::newRow("map") << "map";
    }
    void geenGewoonBestand()
    {
        QFETCH(QString, soort);
        QString path = m_dir.filePath(soort + ".mdb");
        // Makes a named pipe with mode 0600, or a directory; the "apparaat" row uses /dev/null.
        if (soort == u"pipe")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (soort == u"map")
            QVERIFY(QDir().mkpath(path));
        else
            path = "/dev/null";
        // Both opening for writing and opening read-only must refuse with CannotOpen and stay
        // unconnected.
        for (const bool readOnly : {false, true}) {
            Database db;
            const QString message =
                fout([&] { readOnly ? db.openReadOnly(path) : db.open(path); }, Kind::CannotOpen);
            QVERIFY2(message.startsWith(QString("Kan database '%1' niet openen: het is geen gewoon bestand").arg(path)),
                     qPrintable(message));
            QVERIFY(!db.isConnected());
        }
        QCOMPARE(bijbestanden(path), QStringList());
    }

    // A file that starts with a database's header but is cut off within it
    // is damaged; one cut off before the header is whole is no database.
    void afgekapteKop_data()
    {
        QTest::addColumn<int>("lengte");
        QTest::addColumn<bool>("beschadigd");
        // 10 bytes stops before the whole header, so the file is no database. From 16 bytes on the
        // header is complete and the rest is missing, so it counts as damaged.
        QTest::newRow("10 bytes") << 10 << false;
        QTest::newRow("kop van 16") << 16 << true;
        QTest::newRow("20 bytes") << 20 << true;
        QTest::newRow("90 bytes") << 90 << true;
        QTest::newRow("halve pagina") << 2048 << true;
    }
    void afgekapteKop()
    {
        QFETCH(int, lengte);
        QFETCH(bool, beschadigd);
        const QString bron = m_dir.filePath("heel.mdb");
        // create refuses an existing file, as makenIsExclusief shows, so a leftover from the
        // previous row is removed first.
        QFile::remove(bron);
        maakDatabase(bron, 20);
        const QByteArray bytes = inhoud(bron).left(lengte);
        const QString path = m_dir.filePath(QStringLiteral("kop %1.mdb").arg(lengte));
        schrijf(path, bytes);
        Database db;
        const QString message = beschadigd
            ? fout([&] { db.open(path); }, Kind::Damaged)
            : fout([&] { db.open(path); }, Kind::NotADatabase, "file is not a database");
        QVERIFY2(message.contains(beschadigd ? "Het databasebestand is beschadigd" : "Het bestand is geen database"),
                 qPrintable(message));
        // The refused open left the cut bytes exactly as written.
        QCOMPARE(inhoud(path), bytes);
        QCOMPARE(bijbestanden(path), QStringList());
    }

    void ontbrekendBestandWordtNietGemaakt_data()
    {
        QTest::addColumn<QString>("relative");
        // One row lacks only the file, the other the folders too.
        QTest::newRow("missing file") << "nergens.mdb";
        QTest::newRow("missing folder") << "bestaat/niet/admin.mdb";
    }
    void ontbrekendBestandWordtNietGemaakt()
    {
        QFETCH(QString, relative);
        const QString path = m_dir.filePath(relative);
        Database db;
        const QString message = fout([&] { db.open(path); }, Kind::CannotOpen, "unable to open database file");
        QVERIFY2(message.startsWith(QString("Kan database '%1' niet openen: Het databasebestand kan niet worden "
                                            "geopend; controleer of het bestand en de map bestaan")
                                        .arg(path)),
                 qPrintable(message));
        // Opening never creates the file, nor any missing folder on its way.
        QVERIFY(!QFileInfo::exists(path));
    }

    void makenIsExclusief()
    {
        const QString path = m_dir.filePath("bestaand.mdb");
        // Any existing file makes create refuse, whatever it holds.
        schrijf(path, "van een ander");
        Database db;
        QCOMPARE(fout([&] { db.create(path); }, Kind::Exists),
                 QString("%1 bestaat al en wordt niet overschreven").arg(path));
        QCOMPARE(inhoud(path), QByteArray("van een ander"));
        QVERIFY(!db.isConnected());

        // A new file: a database, open, in write-ahead-log mode; the users
        // database readable by its owner only.
        const QString gedeeld = m_dir.filePath("gedeeld.mdb");
        const QString prive = m_dir.filePath("prive.mdc");
        db.create(gedeeld);
        // New databases start in write-ahead-log mode.
        QCOMPARE(db.scalar("PRAGMA journal_mode").toString(), QString("wal"));
        db.execute("CREATE TABLE T (A INTEGER)");
        db.create(prive, Database::FileAccess::OwnerOnly);
        db.execute("CREATE TABLE T (A INTEGER)");
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(prive).constData(), &st), 0);
        // OwnerOnly gives the file mode 0600, read and write for the owner alone.
        QCOMPARE(st.st_mode & 0777, 0600u);
        // In write-ahead-log mode the side files exist while the database is open. Each must carry
        // no rights for group or others either.
        QVERIFY(!bijbestanden(prive).isEmpty());
        for (const QString &side : bijbestanden(prive)) {
            QCOMPARE(stat(QFile::encodeName(side).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0077, 0u);
        }
        db.close();
        // Closing the only connection removes the side files.
        QCOMPARE(bijbestanden(prive), QStringList());
        QCOMPARE(stat(QFile::encodeName(gedeeld).constData(), &st), 0);
        // Without OwnerOnly the file is readable by group or others: 0044 tests those two read
        // bits.
        QVERIFY(st.st_mode & 0044);
    }

    // A path is handed to the engine as a URI: blanks, '#', '?', '%' and
    // accents in it name the file, nothing else.
    void bijzondereTekensInPad()
    {
        // The name holds a blank, '#', '?', '%' and an accent, any of which would change the
        // meaning of a URI if not escaped.
        const QString path = m_dir.filePath("Boekhouding 2024 #2? 100% café.mdb");
        {
            Database db;
            db.create(path);
            db.execute("CREATE TABLE T (A INTEGER)");
        }
        QVERIFY(QFileInfo(path).size() > 0);
        Database db;
        db.open(path);
        QVERIFY(db.hasTable("T"));
        QCOMPARE(db.fileName(), path);
        db.close();
        // Exactly one file starts with "Boekhouding", under the full name, so no character cut the
        // name short or made a second file.
        QCOMPARE(QDir(m_dir.path()).entryList({"Boekhouding*"}, QDir::Files), QStringList{QFileInfo(path).fileName()});
    }

    // Each condition the user can meet has its Dutch text; the engine's text
    // follows in parentheses, and other errors keep the engine's text alone.
    void engineFoutenInHetNederlands_data()
    {
        // Each row gives the engine code, the engine text, the expected kind, the Dutch text
        // (empty when the engine text stands alone) and the system errno.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dutch");
        QTest::addColumn<int>("systemErrno");
        // The errno defaults to 0 for rows where the file system plays no part.
        const auto rij = [](const char *naam, int code, const char *engine, Kind kind, const char *dutch,
                            int systemErrno = 0) {
            QTest::newRow(naam) << code << QString(engine) << int(kind) << QString::fromUtf8(dutch) << systemErrno;
        };
        rij("full", 13, "database or disk is full", Kind::Full,
            "De schijf van de database is vol; maak ruimte vrij en probeer het opnieuw");
        rij("read-only", 8, "attempt to write a readonly database", Kind::ReadOnly,
            "De database kan niet worden gewijzigd omdat het bestand of de map alleen-lezen is; "
            "vraag de beheerder om schrijfrechten op het bestand en de map");
        // An extended code keeps the plain code in its low byte, so this row expects the same kind
        // and text as the plain one.
        rij("read-only, extended", 8 | (4 << 8), "attempt to write a readonly database", Kind::ReadOnly,
            "De database kan niet worden gewijzigd omdat het bestand of de map alleen-lezen is; "
            "vraag de beheerder om schrijfrechten op het bestand en de map");
        rij("locked", 5, "database is locked", Kind::Locked,
            "De database is bezet door een andere werkplek of een ander programma; "
            "probeer het over enkele ogenblikken opnieuw");
        rij("locked snapshot", 5 | (2 << 8), "database is locked", Kind::Locked,
            "De database is bezet door een andere werkplek of een ander programma; "
            "probeer het over enkele ogenblikken opnieuw");
        rij("not a database", 26, "file is not a database", Kind::NotADatabase,
            "Het bestand is geen database van dit programma; kies het juiste bestand");
        rij("malformed", 11, "database disk image is malformed", Kind::Damaged,
            "Het databasebestand is beschadigd; zet de laatste reservekopie terug of laat het bestand herstellen");
        rij("cannot open", 14, "unable to open database file", Kind::CannotOpen,
            "Het databasebestand kan niet worden geopend; controleer of het bestand en de map bestaan "
            "en of u er toegang toe hebt");
        // The two key rows and the NOT NULL row share base code 19 but map differently, so the
        // choice rests on more than the low byte.
        rij("unique key", 19 | (8 << 8), "UNIQUE constraint failed: Debiteuren.Nummer", Kind::DuplicateKey,
            "Er is al een record met deze sleutel; kies een andere waarde");
        rij("primary key", 19 | (6 << 8), "UNIQUE constraint failed: T.A", Kind::DuplicateKey,
            "Er is al een record met deze sleutel; kies een andere waarde");
        rij("interrupted", 9, "interrupted", Kind::Interrupted, "De opdracht is gestopt");
        rij("too big", 18, "string or blob too big", Kind::TooLarge, "Een tekst of waarde is groter dan de database toestaat");
        // The kind is Other, yet there is a Dutch text.
        rij("not authorized", 23, "not authorized to use function: load_extension", Kind::Other,
            "De opdracht is niet toegestaan");
        // An empty Dutch text means the message is the engine text alone.
        rij("not null", 19 | (5 << 8), "NOT NULL constraint failed: T.A", Kind::Other, "");
        rij("syntax", 1, "near \"SELEC\": syntax error", Kind::Other, "");
        // A read or write the file system refused: for want of room it is a
        // full disk, otherwise a fault of the disk.
        const char *schijffout = "Het databasebestand kan niet worden gelezen of geschreven door een fout van de "
                                 "schijf of het netwerk; controleer de schijf of de verbinding en probeer het opnieuw";
        // These rows share base code 10. The errno decides: ENOSPC and EDQUOT count as a full
        // disk, while EIO or no errno give the disk-fault text.
        rij("wal-index cannot grow, no room", 10 | (19 << 8), "disk I/O error", Kind::Full,
            "De schijf van de database is vol; maak ruimte vrij en probeer het opnieuw", ENOSPC);
        rij("write, quota", 10 | (3 << 8), "disk I/O error", Kind::Full,
            "De schijf van de database is vol; maak ruimte vrij en probeer het opnieuw", EDQUOT);
        rij("write, device fault", 10 | (3 << 8), "disk I/O error", Kind::Other, schijffout, EIO);
        rij("read, no errno", 10, "disk I/O error", Kind::Other, schijffout);
        // Out of memory has its own Dutch text but stays of kind Other.
        rij("no room in memory", 7, "out of memory", Kind::Other,
            "Er is niet genoeg geheugen vrij; sluit andere programma's en probeer het opnieuw");
    }
    void engineFoutenInHetNederlands()
    {
        QFETCH(int, code);
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(QString, dutch);
        QFETCH(int, systemErrno);
        const DatabaseError e = DatabaseError::fromEngine(code, engine, systemErrno);
        QCOMPARE(int(e.kind()), kind);
        // With a Dutch text, the message is that text followed by the engine text in parentheses;
        // reason() holds the Dutch text alone.
        QCOMPARE(e.message(), dutch.isEmpty() ? engine : dutch + " (" + engine + ")");
        QCOMPARE(e.reason(), dutch.isEmpty() ? engine : dutch);
        // Every error reports the same class name, whatever its kind.
        QCOMPARE(e.className(), QString("EDAOError"));
    }

    // The side files a connection made stay as long as another program
    // still uses the file: closing removes none of them then, and the other
    // program's later write is there for the next connection.
    void zijbestandenVanEenAnderProgrammaBlijven()
    {
        const QString path = m_dir.filePath("gedeeld.mdb");
        // The database made here is a temporary, so it is closed at the end of this statement;
        // that is why no side files exist on the next line.
        dbtest::addDebiteur(*dbtest::newDatabase(path), 1, "Bakker");
        QVERIFY(!QFile::exists(path + "-wal") && !QFile::exists(path + "-shm"));
        Database eigen;
        eigen.open(path);   // makes the side files
        QCOMPARE(eigen.scalar("SELECT count(*) FROM Debiteuren").toInt(), 1);
        QVERIFY(QFile::exists(path + "-wal") && QFile::exists(path + "-shm"));

        QProcess ander;
        // The child opens the same file through Python's sqlite3 module and reads from it. It then
        // prints "open" and waits for a line on standard input before it inserts a row and closes.
        ander.start("python3", {"-c",
                                "import sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "c.execute('SELECT count(*) FROM Debiteuren').fetchone()\n"
                                "print('open', flush=True)\n"
                                "sys.stdin.readline()\n"
                                "c.execute(\"INSERT INTO Debiteuren (Nummer, Naam) VALUES (2, 'Visser')\")\n"
                                "c.close()\n",
                                path});
        // Without python3 the test is skipped rather than failed.
        if (!ander.waitForStarted())
            QSKIP("python3 ontbreekt");
        // Waits until the child has printed a whole line, or until 30 seconds pass without new
        // output.
        while (!ander.canReadLine() && ander.waitForReadyRead(30000)) {
        }
        QCOMPARE(ander.readLine(), QByteArray("open\n"));
        // Closed while the child still holds the file: the side files must stay for the child's
        // sake.
        eigen.close();
        QVERIFY(QFile::exists(path + "-wal"));
        QVERIFY(QFile::exists(path + "-shm"));

        // Any line releases the child to write its row and close.
        ander.write("schrijf\n");
        ander.closeWriteChannel();
        QVERIFY(ander.waitForFinished(30000));
        QCOMPARE(ander.exitCode(), 0);
        Database na;
        na.open(path);
        // The next connection sees both the first row and the child's row, which may have gone
        // through the kept log.
        QCOMPARE(na.scalar("SELECT group_concat(Naam, ',') FROM (SELECT Naam FROM Debiteuren ORDER BY Nummer)").toString(),
                 QString("Bakker,Visser"));
        na.close();
        // This connection is now the last, so closing it removes the side files.
        QVERIFY(!QFile::exists(path + "-wal") && !QFile::exists(path + "-shm"));
    }

    void vergrendeldDoorAndereVerbinding()
    {
        const QString path = m_dir.filePath("bezet.mdb");
        auto db = dbtest::newDatabase(path);
        Database ander;
        ander.open(path);
        ander.startTransaction();   // holds the write lock from its start
        // A 50 ms busy timeout makes the blocked attempt give up quickly instead of waiting.
        db->setBusyTimeout(50);
        const QString message = fout([&] { db->startTransaction(); }, Kind::Locked, "database is locked");
        QVERIFY2(message.startsWith("De database is bezet door een andere werkplek"), qPrintable(message));
        // The failed start leaves no transaction behind.
        QVERIFY(!db->inTransaction());
        // A plain write is refused too while the other connection holds the lock.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->execute("INSERT INTO Logboek (Tekst) VALUES ('x')"));
        // Once the other connection lets go, starting and committing succeed.
        ander.rollback();
        db->startTransaction();
        db->commit();
    }

    void schijfVol()
    {
        auto db = dbtest::newDatabase(m_dir.filePath("vol.mdb"));
        // The file may grow by only one page beyond its current size, so inserting rows of 2000
        // characters soon fills it.
        db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(db->scalar("PRAGMA page_count").toInt() + 1));
        const QString message = fout(
            [&] {
                for (int i = 0; i < 100; ++i)
                    db->execute("INSERT INTO Logboek (Tekst) VALUES (:t)", {{"t", QString(2000, u'x')}});
            },
            Kind::Full, "database or disk is full");
        QVERIFY2(message.startsWith("De schijf van de database is vol"), qPrintable(message));
    }

    void alleenLezen()
    {
        // A directory of its own, so its permissions can change without touching m_dir.
        QTemporaryDir map;
        const QString path = map.filePath("alleen lezen.mdb");
        maakDatabase(path, 3);
        // The file becomes read-only for everyone.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Only the owner may write in the folder. Run as "nobody", who is not the owner, the
        // process can write neither the file nor the folder.
        QVERIFY(QFile::setPermissions(map.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::ExeOther));
        QString message;
        {
            // Within this block the process runs as "nobody" when the tests run as root; leaving
            // the block switches back.
            AlsGewoneGebruiker gebruiker;
            Database db;
            db.open(path);
            QCOMPARE(db.scalar("SELECT count(*) FROM Regels").toInt(), 3);
            // The message is captured inside the block and checked after it, once root is
            // restored.
            message = fout([&] { db.execute("DELETE FROM Regels"); }, Kind::ReadOnly,
                           "attempt to write a readonly database");
        }
        QVERIFY2(message.startsWith("De database kan niet worden gewijzigd omdat het bestand of de map alleen-lezen is"),
                 qPrintable(message));
    }

    void beschadigdBestand_data()
    {
        QTest::addColumn<bool>("truncate");
        QTest::newRow("pages overwritten") << false;
        QTest::newRow("cut short") << true;
    }
    void beschadigdBestand()
    {
        QFETCH(bool, truncate);
        const QString path = m_dir.filePath(QStringLiteral("kapot %1.mdb").arg(truncate));
        maakDatabase(path, 200);
        QByteArray bytes = inhoud(path);
        // 4096 is used as the page size, and the file must span more than eight pages of it.
        const int pageSize = 4096;
        QVERIFY(bytes.size() > 8 * pageSize);
        if (truncate)
            bytes.truncate(3 * pageSize);
        else
            for (int page = 2; page * pageSize < bytes.size(); ++page)
                bytes.replace(page * pageSize, 64, QByteArray(64, '\x5a'));
        schrijf(path, bytes);
        Database db;
        // Opening, opening the table and a full scan are all inside the check, since the damage
        // may show only when its pages are read.
        const QString message = fout(
            [&] {
                db.open(path);
                Table regels(&db, "Regels", "Nummer");
                regels.open();
                for (regels.first(); !regels.eof(); regels.next()) {
                }
            },
            Kind::Damaged, "database disk image is malformed");
        QVERIFY2(message.contains("Het databasebestand is beschadigd; zet de laatste reservekopie terug"),
                 qPrintable(message));
        // The failed attempt wrote nothing: the damaged bytes are as they were written.
        QCOMPARE(inhoud(path), bytes);
    }
};

QTEST_GUILESS_MAIN(TestDbFile)
#include "test_dbfile.moc"
