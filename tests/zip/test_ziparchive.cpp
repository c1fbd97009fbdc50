// The zip layer on real files: archives written and restored with and without
// a password, restoring that never overwrites, the one password question,
// archives of other makers (traditional encryption, unsafe names, links) and
// a failure halfway that leaves no file.

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "platform/zip/ZipArchive.h"

using namespace orv::zip;

namespace {

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    QCOMPARE(file.write(data), data.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// An archive as another program may write it, made with libzip directly.
struct MadeEntry {
    QByteArray name;
    QByteArray data;
    zip_uint32_t unixMode = 0100644;
    zip_uint16_t encryption = ZIP_EM_NONE;
    zip_int32_t compression = ZIP_CM_DEFAULT;
};

void makeZip(const QString &path, const QList<MadeEntry> &entries, const char *password = nullptr)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    QVERIFY(archive);
    for (const MadeEntry &entry : entries) {
        zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), entry.data.size(), 0);
        QVERIFY(source);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_RAW);
        QVERIFY(index >= 0);
        const auto i = static_cast<zip_uint64_t>(index);
        QCOMPARE(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, entry.unixMode << 16), 0);
        QCOMPARE(zip_set_file_compression(archive, i, entry.compression, 0), 0);
        if (entry.encryption != ZIP_EM_NONE)
            QCOMPARE(zip_file_set_encryption(archive, i, entry.encryption, password), 0);
    }
    QCOMPARE(zip_close(archive), 0);
}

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

// A prompt that counts how often it is asked and gives answer (none when null).
struct CountingPrompt {
    int asked = 0;
    QString answer;
    bool gives = true;
    ZipArchive::PasswordPrompt prompt()
    {
        return [this](const QString &, SecretText &password) {
            ++asked;
            if (gives)
                password = SecretText(answer);
            return gives;
        };
    }
};

} // namespace

class TestZipArchive : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;

    // A fresh folder under the test's folder.
    QString newFolder()
    {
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
        writeFile(source + "/Demo.mdb", randomBytes(300000));
        writeFile(source + "/Notities.txt", QByteArray("Eerste regel\nTweede regel\n").repeated(100));
        const QString archive = newFolder() + "/Backup.zip";
        ZipArchive zip(archive);
        zip.setPassword(SecretText(password));
        if (progress)
            zip.setProgressHandler([progress](const QString &text) { *progress << text; });
        const Status status = zip.add({source + "/Demo.mdb", source + "/Notities.txt"});
        if (status != Status::Ok)
            qWarning() << zip.errorText();
        return status == Status::Ok && zip.count() == 2 ? archive : QString();
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("encryption");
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
        QCOMPARE(namesIn(QFileInfo(archive).absolutePath()), QStringList{"Backup.zip"});
        QCOMPARE(int(encryptionOf(archive, "Demo.mdb")), encryption);
        QCOMPARE(int(encryptionOf(archive, "Notities.txt")), encryption);

        const QString target = newFolder();
        ZipArchive zip(archive);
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
        QCOMPARE(zip.add({folder + "/Demo.mdb"}), Status::Exists);
        QCOMPARE(zip.count(), 0);
        QCOMPARE(readFile(folder + "/Backup.zip"), QByteArray("ander archief"));
        QCOMPARE(namesIn(folder), (QStringList{"Backup.zip", "Demo.mdb"}));

        ZipArchive missing(folder + "/Nieuw.zip");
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
        QCOMPARE(zip.count(), 0);
        QCOMPARE(zip.skipped(), 2);
        QCOMPARE(readFile(target + "/Demo.mdb"), QByteArray("eigen administratie"));
        QCOMPARE(readFile(target + "/Notities.txt"), QByteArray("eigen notities"));
        QCOMPARE(namesIn(target), (QStringList{"Demo.mdb", "Notities.txt"}));

        // Only the missing one comes back.
        QVERIFY(QFile::remove(target + "/Notities.txt"));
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
        CountingPrompt prompt{0, answer, answers};
        zip.setPasswordPrompt(prompt.prompt());
        QCOMPARE(zip.extractAll(target), status);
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
        QCOMPARE(namesIn(parent), QStringList());
        QVERIFY(!QFile::exists("/tmp/orv-uit.txt"));
    }

    void failureHalfwayLeavesNoFile()
    {
        // The second entry is stored as it is; a byte changed in the middle of
        // its data is found by the CRC only when all of it has been read.
        const QString archive = newFolder() + "/Beschadigd.zip";
        const QByteArray large = randomBytes(2 * 1024 * 1024);
        makeZip(archive, {{"eerste.txt", "eerste", 0100644, ZIP_EM_NONE, ZIP_CM_STORE},
                          {"groot.mdb", large, 0100644, ZIP_EM_NONE, ZIP_CM_STORE}});
        QByteArray bytes = readFile(archive);
        const qsizetype middle = bytes.indexOf(large.mid(1024 * 1024, 64)) + 32;
        QVERIFY(middle > 32);
        bytes[middle] = static_cast<char>(bytes[middle] ^ 0x5a);
        QFile::remove(archive);
        writeFile(archive, bytes);

        const QString target = newFolder();
        ZipArchive zip(archive);
        QStringList progress;
        zip.setProgressHandler([&progress](const QString &text) { progress << text; });
        QCOMPARE(zip.extractAll(target), Status::Damaged);
        QVERIFY(progress.contains("Terugplaatsen: groot.mdb"));
        QCOMPARE(zip.errorText(), QStringLiteral("groot.mdb in het archief is beschadigd."));
        QCOMPARE(zip.count(), 1);
        QCOMPARE(namesIn(target), QStringList{"eerste.txt"});
    }

    void notAnArchive()
    {
        const QString folder = newFolder();
        writeFile(folder + "/Geen.zip", randomBytes(5000));
        ZipArchive zip(folder + "/Geen.zip");
        QCOMPARE(zip.extractAll(newFolder()), Status::Damaged);
        QVERIFY(zip.errorText().contains("is beschadigd of is geen zip-archief"));

        ZipArchive missing(folder + "/Ontbreekt.zip");
        QCOMPARE(missing.extractAll(folder), Status::NotFound);
        ZipArchive noFolder(folder + "/Geen.zip");
        QCOMPARE(noFolder.extractAll(folder + "/bestaat-niet"), Status::Failed);
    }
};

QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_ziparchive.moc"
