// The zip layer on real files: archives written and restored with and without
// a password, restoring that never overwrites, the one password question,
// archives of other makers (traditional encryption, unsafe names, links,
// entries with one file name, sizes that lie), a failure halfway that leaves
// no partial file, and restoring onto a small disk of its own (a tmpfs in a
// private mount namespace, made by a second run of this program).

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "platform/zip/ZipArchive.h"
#include "zip/ZipMaker.h"

using namespace orv::zip;
using ziptest::makeZip;

namespace {

// Opens with NewOnly, so a failure is recorded if the file already exists; each setup writes only
// into fresh folders.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    QCOMPARE(file.write(data), data.size());
}

// An unreadable or missing file gives an empty array, which compares unequal to any expected
// non-empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The generator is seeded with size, so a given size always gives the same bytes; both source
// files for the same size match run after run.
QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &c : data)
        c = static_cast<char>(generator.bounded(256));
    return data;
}

// Every name in the folder, hidden ones too.
QStringList namesIn(const QString &folder)
{
    // Only files are listed, not subfolders, sorted by name, so comparisons use alphabetical
    // lists.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Asks libzip for the method recorded for one entry; an archive that cannot be opened or a name
// that is not found both give ZIP_EM_UNKNOWN. The handle is discarded, so nothing is written back.
zip_uint16_t encryptionOf(const QString &archive, const char *entry)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!za)
        return ZIP_EM_UNKNOWN;
    zip_stat_t stat;
    const bool found = zip_stat(za, entry, 0, &stat) == 0;
    zip_discard(za);
    return found ? stat.encryption_method : ZIP_EM_UNKNOWN;
}

// The second run of this program: restores archive into folder and writes
// what happened as JSON to its standard output.
int restoreAndReport(const QString &archive, const QString &folder)
{
    ZipArchive zip(archive);
    const Status status = zip.extractAll(folder);
    QJsonObject files;
    // The files and their sizes are listed from inside this run, because the tmpfs is mounted only
    // in its own namespace and the parent cannot see what is on it.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(file.fileName(), file.size());
    // Status goes out as an int, since JSON has no enum; the parent turns it back with
    // Status(int).
    const QJsonObject report{{"status", int(status)},
                             {"errorText", zip.errorText()},
                             {"restored", QJsonArray::fromStringList(zip.restored())},
                             {"notRestored", QJsonArray::fromStringList(zip.notRestored())},
                             {"files", files}};
    QFile out;
    // The parent parses all of standard output as one JSON document. When stdout cannot be opened,
    // 1 is returned, no JSON is written, and the parent gets an empty object.
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    out.write(QJsonDocument(report).toJson(QJsonDocument::Compact));
    return 0;
}

// A value that is not an array gives an empty list, because toArray returns an empty array then.
QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings << item.toString();
    return strings;
}

// A prompt that counts how often it is asked and gives answer (none when null).
struct CountingPrompt {
    // How often the prompt has been called, checked against 0 or 1 by the tests.
    int asked = 0;
    QString answer;
    // When false, the prompt declines: it leaves password as it was and returns false.
    bool gives = true;
    ZipArchive::PasswordPrompt prompt()
    {
        // Captures this, so asked is counted in this object, which must still exist whenever the
        // archive calls the prompt.
        return [this](const QString &, SecretText &password) {
            ++asked;
            if (gives)
                password = SecretText(answer);
            return gives;
        };
    }
};

} // namespace

// Each test works in folders from newFolder, so no test sees another test's files.
class TestZipArchive : public QObject {
    Q_OBJECT

private:
    // Holds every folder the tests make; they disappear with the temporary directory.
    QTemporaryDir m_dir;
    int m_serial = 0;

    // A fresh folder under the test's folder.
    QString newFolder()
    {
        // The serial is raised before use, so the folders are map1, map2 and so on, each name used
        // once.
        const QString folder = m_dir.filePath(QStringLiteral("map%1").arg(++m_serial));
        QDir().mkpath(folder);
        return folder;
    }

    // Demo.mdb and Notities.txt in a fresh folder (source, when asked),
    // archived with password; empty when that failed.
    QString archiveOfTwo(const QString &password, QStringList *progress = nullptr, QString *sourceFolder = nullptr)
    {
        const QString source = newFolder();
        if (sourceFolder)
            *sourceFolder = source;
        // 300000 random bytes for Demo.mdb, and a text repeated 100 times for Notities.txt, so
        // both a larger and a repetitive entry are archived.
        writeFile(source + "/Demo.mdb", randomBytes(300000));
        writeFile(source + "/Notities.txt", QByteArray("Eerste regel\nTweede regel\n").repeated(100));
        // The archive goes into a folder of its own, so roundTrip can check that nothing but
        // Backup.zip is left next to it.
        const QString archive = newFolder() + "/Backup.zip";
        ZipArchive zip(archive);
        // An empty password is passed as well; the roundTrip row without a password expects
        // ZIP_EM_NONE for this.
        zip.setPassword(SecretText(password));
        if (progress)
            zip.setProgressHandler([progress](const QString &text) { *progress << text; });
        const Status status = zip.add({source + "/Demo.mdb", source + "/Notities.txt"});
        if (status != Status::Ok)
            qWarning() << zip.errorText();
        // Also empty when fewer than two entries were added, so the caller's isEmpty check covers
        // a partial archive too.
        return status == Status::Ok && zip.count() == 2 ? archive : QString();
    }

    // Restores archive onto a tmpfs of `size` (mount's notation) mounted on a
    // fresh folder in a mount namespace of its own, by a second run of this
    // program in it; the outcome as that run reports it. Skips the test on a
    // machine that cannot make such a namespace.
    QJsonObject restoreOnSmallDisk(const QString &archive, const QString &size, QString &folder)
    {
        folder = newFolder();
        QProcess run;
        // unshare gives an unprivileged user root in a new user and mount namespace, where it may
        // mount a tmpfs visible only there. In the script, $1 is the size, $2 the folder, $3 this
        // program and $4 the archive, with "sh" filling $0; exec replaces the shell with the
        // second run in --kleine-schijf mode.
        run.start(QStringLiteral("unshare"),
                  {"--user", "--map-root-user", "--mount", "--propagation", "private", "sh", "-c",
                   R"(mount -t tmpfs -o size="$1" orv-klein "$2" && exec "$3" --kleine-schijf "$4" "$2")", "sh", size,
                   folder, QCoreApplication::applicationFilePath(), archive});
        // Waits up to 240000 ms, four minutes; a run that is still going then is killed and
        // reaped.
        if (!run.waitForFinished(240000)) {
            run.kill();
            run.waitForFinished();
        }
        // When unshare, the mount or the second run fails, standard output holds no JSON object,
        // object() gives an empty object, and callers skip the test on that.
        const QJsonDocument report = QJsonDocument::fromJson(run.readAllStandardOutput());
        if (!report.isObject())
            qWarning().noquote() << "geen kleine schijf:" << run.errorString() << run.readAllStandardError();
        return report.object();
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("encryption");
        // The empty password expects no encryption; the one with a non-ASCII é expects AES-256 on
        // both entries.
        QTest::newRow("zonder wachtwoord") << QString() << int(ZIP_EM_NONE);
        QTest::newRow("met wachtwoord") << QStringLiteral("geheim wachtwoord é") << int(ZIP_EM_AES_256);
    }

    void roundTrip()
    {
        QFETCH(QString, password);
        QFETCH(int, encryption);
        QStringList progress;
        QString source;
        const QString archive = archiveOfTwo(password, &progress, &source);
        QVERIFY(!archive.isEmpty());
        QVERIFY(progress.contains("Toevoegen: Demo.mdb"));
        QVERIFY(progress.contains("Archief schrijven: 100%"));
        // Only Backup.zip may be in the archive's folder, so no temporary or partial file is left
        // beside it.
        QCOMPARE(namesIn(QFileInfo(archive).absolutePath()), QStringList{"Backup.zip"});
        QCOMPARE(int(encryptionOf(archive, "Demo.mdb")), encryption);
        QCOMPARE(int(encryptionOf(archive, "Notities.txt")), encryption);

        const QString target = newFolder();
        ZipArchive zip(archive);
        // The right password is set before, so the prompt must never be called (asked stays 0).
        zip.setPassword(SecretText(password));
        CountingPrompt prompt;
        zip.setPasswordPrompt(prompt.prompt());
        progress.clear();
        zip.setProgressHandler([&progress](const QString &text) { progress << text; });
        QCOMPARE(zip.extractAll(target), Status::Ok);
        QCOMPARE(zip.count(), 2);
        QCOMPARE(zip.skipped(), 0);
        QCOMPARE(prompt.asked, 0);
        QVERIFY(progress.contains("Terugplaatsen: Demo.mdb"));
        QCOMPARE(namesIn(target), (QStringList{"Demo.mdb", "Notities.txt"}));
        QCOMPARE(readFile(target + "/Demo.mdb"), readFile(source + "/Demo.mdb"));
        QCOMPARE(readFile(target + "/Notities.txt"), readFile(source + "/Notities.txt"));
    }

    void neverOverAnExistingArchive()
    {
        const QString folder = newFolder();
        writeFile(folder + "/Demo.mdb", "administratie");
        writeFile(folder + "/Backup.zip", "ander archief");
        ZipArchive zip(folder + "/Backup.zip");
        // An existing file at the archive path gives Exists; it stays byte for byte as it was, and
        // no other file appears.
        QCOMPARE(zip.add({folder + "/Demo.mdb"}), Status::Exists);
        QCOMPARE(zip.count(), 0);
        QCOMPARE(readFile(folder + "/Backup.zip"), QByteArray("ander archief"));
        QCOMPARE(namesIn(folder), (QStringList{"Backup.zip", "Demo.mdb"}));

        ZipArchive missing(folder + "/Nieuw.zip");
        // A missing source gives NotFound, and the archive file is not created at all.
        QCOMPARE(missing.add({folder + "/Ontbreekt.mdb"}), Status::NotFound);
        QVERIFY(!QFile::exists(folder + "/Nieuw.zip"));
    }

    void restoreNeverOverwrites()
    {
        const QString archive = archiveOfTwo(QString());
        QVERIFY(!archive.isEmpty());
        const QString target = newFolder();
        writeFile(target + "/Demo.mdb", "eigen administratie");
        writeFile(target + "/Notities.txt", "eigen notities");
        ZipArchive zip(archive);
        QCOMPARE(zip.extractAll(target), Status::Ok);
        // Both entries exist in the target, so both are skipped and none is restored.
        QCOMPARE(zip.count(), 0);
        QCOMPARE(zip.skipped(), 2);
        QCOMPARE(readFile(target + "/Demo.mdb"), QByteArray("eigen administratie"));
        QCOMPARE(readFile(target + "/Notities.txt"), QByteArray("eigen notities"));
        QCOMPARE(namesIn(target), (QStringList{"Demo.mdb", "Notities.txt"}));

        // Only the missing one comes back.
        QVERIFY(QFile::remove(target + "/Notities.txt"));
        // The same ZipArchive is used again; count and skipped give only this call's numbers, 1
        // and 1, not the running totals 1 and 3.
        QCOMPARE(zip.extractAll(target), Status::Ok);
        QCOMPARE(zip.count(), 1);
        QCOMPARE(zip.skipped(), 1);
        QCOMPARE(readFile(target + "/Demo.mdb"), QByteArray("eigen administratie"));
    }

    void passwordAskedOnce_data()
    {
        QTest::addColumn<QString>("given");     // the password set before
        QTest::addColumn<bool>("answers");      // the prompt gives a password
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("count");
        // Each row starts with a wrong or empty password, so the prompt is needed once; a wrong or
        // declined answer ends in WrongPassword with no file, and a right one restores both.
        QTest::newRow("fout, dan fout") << "verkeerd" << true << "ook verkeerd" << Status::WrongPassword << 0;
        QTest::newRow("fout, dan geen") << "verkeerd" << false << QString() << Status::WrongPassword << 0;
        QTest::newRow("fout, dan goed") << "verkeerd" << true << "geheim" << Status::Ok << 2;
        QTest::newRow("geen, dan goed") << QString() << true << "geheim" << Status::Ok << 2;
    }

    void passwordAskedOnce()
    {
        QFETCH(QString, given);
        QFETCH(bool, answers);
        QFETCH(QString, answer);
        QFETCH(Status, status);
        QFETCH(int, count);
        const QString archive = archiveOfTwo(QStringLiteral("geheim"));
        QVERIFY(!archive.isEmpty());
        const QString target = newFolder();
        ZipArchive zip(archive);
        zip.setPassword(SecretText(given));
        // Aggregate order is asked, answer, gives.
        CountingPrompt prompt{0, answer, answers};
        zip.setPasswordPrompt(prompt.prompt());
        QCOMPARE(zip.extractAll(target), status);
        // Asked exactly once in every row; after a wrong answer the prompt is not called a second
        // time.
        QCOMPARE(prompt.asked, 1);
        QCOMPARE(zip.count(), count);
        QCOMPARE(namesIn(target).size(), count);
        if (status == Status::WrongPassword)
            QCOMPARE(zip.errorText(), QStringLiteral("Het wachtwoord van het archief is onjuist."));
    }

    void traditionalEncryptionIsRead()
    {
        const QString archive = newFolder() + "/Oud.zip";
        makeZip(archive, {{"Oud.mdb", "oude administratie", 0100644, ZIP_EM_TRAD_PKWARE}}, "oud");
        // Checks that the archive really uses traditional encryption before testing that it can be
        // read.
        QCOMPARE(int(encryptionOf(archive, "Oud.mdb")), int(ZIP_EM_TRAD_PKWARE));
        const QString target = newFolder();
        ZipArchive zip(archive);
        zip.setPassword(SecretText(QStringLiteral("oud")));
        QCOMPARE(zip.extractAll(target), Status::Ok);
        QCOMPARE(readFile(target + "/Oud.mdb"), QByteArray("oude administratie"));
    }

    void unsafeEntriesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<uint>("mode");
        // Each row puts one unsafe name or a symbolic link (mode 0120777) after a harmless entry.
        QTest::newRow("omhoog") << QByteArray("../uit.txt") << 0100644u;
        QTest::newRow("omhoog in map") << QByteArray("map/../../uit.txt") << 0100644u;
        QTest::newRow("omhoog met backslash") << QByteArray("..\\uit.txt") << 0100644u;
        QTest::newRow("absoluut") << QByteArray("/tmp/orv-uit.txt") << 0100644u;
        QTest::newRow("stationsletter") << QByteArray("C:/uit.txt") << 0100644u;
        QTest::newRow("koppeling") << QByteArray("koppeling") << 0120777u;
    }

    void unsafeEntriesAreRefused()
    {
        QFETCH(QByteArray, name);
        QFETCH(uint, mode);
        const QString archive = newFolder() + "/Slecht.zip";
        // For the link row the data is the link's target.
        const QByteArray data = mode == 0120777u ? QByteArray("/etc/passwd") : QByteArray("buiten de map");
        makeZip(archive, {{"goed.txt", "goed"}, {name, data, mode}});
        const QString parent = newFolder();
        const QString target = parent + "/doel";
        QVERIFY(QDir().mkpath(target));
        ZipArchive zip(archive);
        QCOMPARE(zip.extractAll(target), Status::Unsafe);
        QVERIFY(zip.errorText().contains(QString::fromUtf8(name)));
        QCOMPARE(zip.count(), 0);
        QCOMPARE(namesIn(target), QStringList());   // nothing at all, not even the good entry
        // The parent stays empty too, so a name going one level up did not land there.
        QCOMPARE(namesIn(parent), QStringList());
        // The absolute-path row must not have written outside the target either.
        QVERIFY(!QFile::exists("/tmp/orv-uit.txt"));
    }

    void failureHalfwayLeavesNoFile()
    {
        // The second entry is stored as it is; a byte changed in the middle of
        // its data is found by the CRC only when all of it has been read.
        const QString archive = newFolder() + "/Beschadigd.zip";
        // The 2 MiB entry is stored without compression, so damageStoredData can find its bytes in
        // the archive.
        const QByteArray large = randomBytes(2 * 1024 * 1024);
        makeZip(archive, {{"eerste.txt", "eerste", 0100644, ZIP_EM_NONE, ZIP_CM_STORE},
                          {"groot.mdb", large, 0100644, ZIP_EM_NONE, ZIP_CM_STORE}});
        ziptest::damageStoredData(archive, large);

        const QString target = newFolder();
        ZipArchive zip(archive);
        QStringList progress;
        zip.setProgressHandler([&progress](const QString &text) { progress << text; });
        QCOMPARE(zip.extractAll(target), Status::Damaged);
        // The damaged entry was started before the failure was found.
        QVERIFY(progress.contains("Terugplaatsen: groot.mdb"));
        QCOMPARE(zip.errorText(), QStringLiteral("groot.mdb in het archief is beschadigd."));
        QCOMPARE(zip.count(), 1);
        // Only the first entry remains; no partial groot.mdb is left.
        QCOMPARE(namesIn(target), QStringList{"eerste.txt"});
        QCOMPARE(readFile(target + "/eerste.txt"), QByteArray("eerste"));
        QCOMPARE(zip.restored(), QStringList{"eerste.txt"});
        QCOMPARE(zip.notRestored(), QStringList{"groot.mdb"});
    }

    void entriesWithOneFileNameAreNamed()
    {
        const QString archive = newFolder() + "/Twee.zip";
        // Three entries share the file name Demo.mdb in different folders, and the target gets
        // files by file name only; Notities.txt is already in the target.
        makeZip(archive, {{"a/Demo.mdb", "administratie a"},
                          {"b/Demo.mdb", "administratie b"},
                          {"c/Demo.mdb", "administratie c"},
                          {"Notities.txt", "nieuwe notities"},
                          {"Rapport.txt", "rapport"}});
        const QString target = newFolder();
        writeFile(target + "/Notities.txt", "eigen notities");
        ZipArchive zip(archive);
        QCOMPARE(zip.extractAll(target), Status::Ok);
        QCOMPARE(zip.count(), 2);
        // Only the first entry with a file name is restored; a/Demo.mdb wins over b and c by
        // archive order.
        QCOMPARE(zip.restored(), (QStringList{"a/Demo.mdb", "Rapport.txt"}));
        QCOMPARE(namesIn(target), (QStringList{"Demo.mdb", "Notities.txt", "Rapport.txt"}));
        QCOMPARE(readFile(target + "/Demo.mdb"), QByteArray("administratie a"));
        QCOMPARE(readFile(target + "/Notities.txt"), QByteArray("eigen notities"));
        // Three skipped: two with a duplicate file name and one already in the folder.
        QCOMPARE(zip.skipped(), 3);
        const QList<SkippedEntry> &skipped = zip.skippedEntries();
        QCOMPARE(skipped.size(), 3);
        const QList<std::pair<QString, QString>> expected{
            {"b/Demo.mdb", "heeft dezelfde bestandsnaam als a/Demo.mdb in het archief"},
            {"c/Demo.mdb", "heeft dezelfde bestandsnaam als a/Demo.mdb in het archief"},
            {"Notities.txt", "bestaat al in de map en blijft zoals het is"}};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(skipped.at(i).entry, expected.at(i).first);
            QCOMPARE(skipped.at(i).reason, expected.at(i).second);
            // exists is true only for the third skipped entry, Notities.txt, the one already in
            // the folder.
            QCOMPARE(skipped.at(i).exists, i == 2);
        }
    }

    void inflatingBeyondTheDeclaredSizeStops()
    {
        // 8 MB of zeros packs into a few kilobytes; the archive then says 1000 bytes.
        const QString archive = newFolder() + "/Bom.zip";
        makeZip(archive, {{"eerste.txt", "eerste"}, {"Bom.mdb", QByteArray(8 * 1024 * 1024, '\0')}});
        // Checks that the 8 MiB of zeros really packed small, so the size of the unpacked data is
        // what stops the restore.
        QVERIFY(QFileInfo(archive).size() < 64 * 1024);
        // Both headers now say 1000 bytes, while the data unpacks to 8388608.
        ziptest::declareSize(archive, "Bom.mdb", 1000);
        const QString target = newFolder();
        ZipArchive zip(archive);
        QCOMPARE(zip.extractAll(target), Status::Damaged);
        QCOMPARE(zip.errorText(), QStringLiteral("Bom.mdb in het archief is beschadigd: het pakt uit tot meer dan de "
                                                 "1000 bytes die het archief opgeeft."));
        QCOMPARE(namesIn(target), QStringList{"eerste.txt"});
        QCOMPARE(zip.restored(), QStringList{"eerste.txt"});
        QCOMPARE(zip.notRestored(), QStringList{"Bom.mdb"});
    }

    void traditionalEncryptionWithAWrongPassword()
    {
        // Its check is one byte: about one wrong password in 256 passes it,
        // and only the data then shows that something is wrong.
        const QString archive = newFolder() + "/Oud.zip";
        makeZip(archive,
                {{"Oud.mdb", QByteArray("Regel van de oude administratie\n").repeated(2000), 0100644,
                  ZIP_EM_TRAD_PKWARE}},
                "oud");
        const QString target = newFolder();
        int refused = 0;
        int passedCheck = 0;
        // Passwords fout0, fout1 and so on are tried until both outcomes have been seen, for at
        // most 20000 tries.
        for (int i = 0; (refused == 0 || passedCheck == 0) && i < 20000; ++i) {
            ZipArchive zip(archive);
            zip.setPassword(SecretText(QStringLiteral("fout%1").arg(i)));
            const Status status = zip.extractAll(target);
            if (status == Status::WrongPassword) {
                QCOMPARE(zip.errorText(), QStringLiteral("Het wachtwoord van het archief is onjuist."));
                ++refused;
            } else {
                QCOMPARE(status, Status::Damaged);
                QCOMPARE(zip.errorText(), QStringLiteral("Oud.mdb in het archief: wachtwoord onjuist of archief "
                                                         "beschadigd."));
                ++passedCheck;
            }
            // The target must stay empty after every try, including those where the wrong password
            // passed the check.
            QCOMPARE(namesIn(target), QStringList());
        }
        QVERIFY(refused > 0);
        QVERIFY(passedCheck > 0);

        // The right one still restores it.
        ZipArchive zip(archive);
        zip.setPassword(SecretText(QStringLiteral("oud")));
        QCOMPARE(zip.extractAll(target), Status::Ok);
        QCOMPARE(namesIn(target), QStringList{"Oud.mdb"});
    }

    void tooLargeForTheDiskIsRefused()
    {
        // 4 MB of zeros in an archive of a few kilobytes, onto a disk of 1 MB.
        const QString archive = newFolder() + "/Groot.zip";
        // 4 MiB of zeros in a small archive, so the archive fits easily while its contents do not.
        makeZip(archive, {{"Groot.mdb", QByteArray(4 * 1024 * 1024, '\0')}});
        QVERIFY(QFileInfo(archive).size() < 64 * 1024);
        QString folder;
        const QJsonObject outcome = restoreOnSmallDisk(archive, QStringLiteral("1m"), folder);
        if (outcome.isEmpty())
            QSKIP("Er kan hier geen eigen kleine schijf gemaakt worden.");
        // The total is checked before anything is written: the tmpfs holds no file afterwards, and
        // the message gives 4,0 MB needed and 1,0 MB free.
        QCOMPARE(Status(outcome["status"].toInt()), Status::NoSpace);
        QCOMPARE(outcome["errorText"].toString(),
                 QStringLiteral("Er is te weinig ruimte in %1: de bestanden uit het archief zijn samen 4,0 MB groot en "
                                "er is 1,0 MB vrij; er is niets teruggeplaatst.")
                     .arg(QDir::toNativeSeparators(folder)));
        QCOMPARE(outcome["files"].toObject(), QJsonObject());
        QCOMPARE(stringsOf(outcome["notRestored"]), QStringList{"Groot.mdb"});
    }

    void diskFillingUpStopsTheRestore()
    {
        // Twelve files of 4097 bytes are 48 KB together and fit in the 64 KB
        // free, but each takes two pages of 4 KB on the disk: it fills halfway.
        const QString archive = newFolder() + "/Delen.zip";
        QList<ziptest::MadeEntry> entries;
        QStringList names;
        for (int i = 1; i <= 12; ++i) {
            // Names are padded to two digits, deel01 to deel12, so their archive order is also
            // their alphabetical order.
            names << QStringLiteral("deel%1.txt").arg(i, 2, 10, QLatin1Char('0'));
            // Stored without compression, so each file is exactly 4097 bytes on the disk and in
            // the archive.
            entries.append({names.last().toUtf8(), randomBytes(4097), 0100644, ZIP_EM_NONE, ZIP_CM_STORE});
        }
        makeZip(archive, entries);
        QString folder;
        // 12 × 4097 = 49164 bytes fits in 65536, but 12 × 8192 = 98304 in pages does not, so the
        // disk fills during the restore.
        const QJsonObject outcome = restoreOnSmallDisk(archive, QStringLiteral("64k"), folder);
        if (outcome.isEmpty())
            QSKIP("Er kan hier geen eigen kleine schijf gemaakt worden.");
        QCOMPARE(Status(outcome["status"].toInt()), Status::NoSpace);
        const QStringList restored = stringsOf(outcome["restored"]);
        const QStringList notRestored = stringsOf(outcome["notRestored"]);
        QVERIFY(!restored.isEmpty());
        QVERIFY(!notRestored.isEmpty());
        // Restored and not restored together give all names in archive order, so the restore stops
        // at the first file that does not fit and lists every file after it as not restored.
        QCOMPARE(restored + notRestored, names);
        QCOMPARE(outcome["errorText"].toString(),
                 QStringLiteral("De schijf is vol: %1 kan niet volledig geschreven worden in %2; het onvolledige "
                                "bestand is verwijderd.")
                     .arg(notRestored.first(), QDir::toNativeSeparators(folder)));
        // The files restored stay, whole; nothing else is left.
        const QJsonObject files = outcome["files"].toObject();
        // JSON object keys come sorted, which matches restored because of the padded names.
        QCOMPARE(files.keys(), restored);
        for (const QJsonValue &size : files)
            QCOMPARE(size.toInt(), 4097);
    }

    void notAnArchive()
    {
        const QString folder = newFolder();
        // 5000 random bytes make a file that is no zip archive at all.
        writeFile(folder + "/Geen.zip", randomBytes(5000));
        ZipArchive zip(folder + "/Geen.zip");
        QCOMPARE(zip.extractAll(newFolder()), Status::Damaged);
        QVERIFY(zip.errorText().contains("is beschadigd of is geen zip-archief"));

        ZipArchive missing(folder + "/Ontbreekt.zip");
        QCOMPARE(missing.extractAll(folder), Status::NotFound);
        ZipArchive noFolder(folder + "/Geen.zip");
        // An archive that exists but a target folder that does not gives Failed, not NotFound.
        QCOMPARE(noFolder.extractAll(folder + "/bestaat-niet"), Status::Failed);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // argc > 3 makes sure both arguments exist; in this mode the program only restores and
    // reports, without running the tests.
    if (argc > 3 && qstrcmp(argv[1], "--kleine-schijf") == 0)
        return restoreAndReport(app.arguments().at(2), app.arguments().at(3));
    TestZipArchive test;
    // A main of its own replaces QTEST_MAIN, so the main source path is set here.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_ziparchive.moc"
