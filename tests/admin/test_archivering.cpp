// Archiving and restoring administrations: the consistent copy of a file with
// committed changes still in its write-ahead log, and the two dialogs on the
// offscreen platform with their enabling rules, status texts and messages
// (among them what a restore left out, and what a restore that failed
// halfway did and did not restore).

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "admin/ArchiefWachtwoord.h"
#include "admin/Archivering.h"
#include "admin/FrmArchiefIn.h"
#include "admin/FrmArchiefUit.h"
#include "data/AdministratieMaker.h"
#include "platform/db/Database.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "zip/ZipMaker.h"

using namespace orv;

namespace {

// Counts only rows with Gebruiker 'Proef', the rows these tests insert themselves. It opens its
// own connection to the given file each time.
int aantalLogregels(const QString &administratie)
{
    db::Database database;
    database.open(administratie);
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM Logboek WHERE Gebruiker = 'Proef'")).toInt();
}

// A missing or unreadable file gives an empty array, so such a file compares equal to an empty
// one.
QByteArray inhoud(const QString &pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

QStringList bestandenIn(const QString &map)
{
    // Lists plain files, hidden ones included, sorted by name. Folders are left out, so a restore
    // that made subfolders or left stray files behind shows up in the comparisons.
    return QDir(map).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Types text into an edit as the user would, then leaves it.
void typ(QLineEdit *edit, const QString &tekst)
{
    // Focus first so the key events land where a user's would. Ctrl+A then Backspace clears the
    // old text, so typing an empty string leaves the edit empty. Return ends the entry.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, tekst);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Chooses name through the edit's button and the (scripted) file dialog.
void kies(ui::ScriptedDialogs &dialogen, ui::ButtonEdit *edit, const QString &naam)
{
    // The answer is queued before the click, because the click is what opens the file dialog that
    // takes it.
    dialogen.answerNextFile(naam);
    edit->clickButton(0);
}

// The password question answered by typing into it and pressing "&OK".
ui::ScriptedDialogs::DialogAnswer antwoordWachtwoord(const QString &wachtwoord)
{
    // The lambda keeps its own copy of the password because it runs later, when the dialog
    // appears. The dynamic_cast on a reference throws std::bad_cast if the next dialog is not an
    // ArchiefWachtwoord. KeepResult leaves the result that the click on OK produced.
    return [wachtwoord](QDialog &dialoog) {
        auto &vraag = dynamic_cast<ArchiefWachtwoord &>(dialoog);
        QTest::keyClicks(vraag.EditWachtwoord, wachtwoord);
        QTest::mouseClick(vraag.ButtonOk, Qt::LeftButton);
        return ui::ScriptedDialogs::KeepResult;
    };
}

} // namespace

// Each test works in its own numbered subfolder of one temporary folder. Its administration is
// copied from one demo built in initTestCase, so no test sees another's files.
class TestArchivering : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_map;
    QString m_demo;
    int m_volgnummer = 0;

    QString nieuweMap()
    {
        // The counter only grows, so map1, map2 and so on are never reused within a run.
        const QString map = m_map.filePath(QStringLiteral("map%1").arg(++m_volgnummer));
        QDir().mkpath(map);
        return map;
    }

    // A copy of the demo administration as Demo.mdb in a fresh folder.
    QString demoKopie()
    {
        // Working on a copy means archives and writes never touch the source that other tests copy
        // from. qFatal stops the whole run, since no test can go on without the file.
        const QString pad = nieuweMap() + QStringLiteral("/Demo.mdb");
        if (!QFile::copy(m_demo, pad))
            qFatal("kopie mislukt");
        return pad;
    }

    // Archives the administration through the dialog, with the password.
    QString archiveerViaDialoog(ui::ScriptedDialogs &dialogen, const QString &administratie, const QString &wachtwoord)
    {
        // The name is given without .zip, and the dialog appends the extension. The return value
        // below does the same.
        const QString archief = nieuweMap() + QStringLiteral("/Backup");
        TFrmArchiefIn dialoog(QFileInfo(administratie).absolutePath());
        dialoog.show();
        kies(dialogen, dialoog.RzButtonEditBestanden, administratie);
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, archief);
        typ(dialoog.EditWachtwoord1, wachtwoord);
        typ(dialoog.EditWachtwoord2, wachtwoord);
        QTest::mouseClick(dialoog.SpdButtonArchiveren, Qt::LeftButton);
        // Success is read from the status pane: exactly one file added gives archief plus ".zip".
        // Anything else gives an empty string, which callers check.
        return dialoog.RzStatusPane1->text() == QStringLiteral("1 bestand(en) toegevoegd") ? archief + ".zip" : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_demo = m_map.filePath(QStringLiteral("demo-bron.mdb"));
        AdministratieMaker::maakDemo(m_demo);
    }

    void archiefBevatVastgelegdeWijzigingenUitHetLog()
    {
        const QString administratie = demoKopie();
        // The count is taken before inserting, so the final check is relative to whatever the demo
        // already holds.
        const int voor = aantalLogregels(administratie);
        db::Database open;
        open.open(administratie);
        open.startTransaction();
        // The 100 committed rows are still in the write-ahead log when archiving starts. The
        // archive must hold them even though the main file's bytes do not yet.
        for (int i = 0; i < 100; ++i)
            open.execute(QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES ('Proef', :d, :t)"),
                         {{QStringLiteral("d"), QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i)},
                          {QStringLiteral("t"), QStringLiteral("Regel %1").arg(i)}});
        open.commit();
        open.startTransaction();   // a change in progress is not archived
        open.execute(QStringLiteral("INSERT INTO Logboek (Gebruiker, Tekst) VALUES ('Proef', 'Niet vastgelegd')"));
        // Confirms the log really holds data at this point; with an empty log the test would show
        // nothing about it.
        QVERIFY(QFileInfo(administratie + "-wal").size() > 0);

        const QString archief = nieuweMap() + QStringLiteral("/Backup.zip");
        zip::ZipArchive zip(archief);
        zip.setPassword(zip::SecretText(QStringLiteral("geheim")));
        QString reden;
        // reden receives a failure text. Ok with one entry means the database went in alone, with
        // no -wal file beside it.
        QCOMPARE(archiveerAdministratie(zip, administratie, reden), zip::Status::Ok);
        QCOMPARE(zip.count(), 1);
        // The rollback comes only after archiving, so the uncommitted row existed throughout the
        // copy.
        open.rollback();

        const QString terug = nieuweMap();
        zip::ZipArchive uit(archief);
        uit.setPassword(zip::SecretText(QStringLiteral("geheim")));
        QCOMPARE(uit.extractAll(terug), zip::Status::Ok);
        QCOMPARE(bestandenIn(terug), QStringList{"Demo.mdb"});
        // The open transaction's row is left out: if voor is 0, the restored copy must hold
        // exactly 100 'Proef' rows, not 101.
        QCOMPARE(aantalLogregels(terug + "/Demo.mdb"), voor + 100);
        open.close();
    }

    // Archiveren must end enabled only if a file is chosen, the archive name is filled in and is
    // not an existing file, and both passwords are equal. Two empty passwords count as equal.
    void archiverenKnopVolgtDeInvoer_data()
    {
        QTest::addColumn<bool>("metBestand");
        QTest::addColumn<QString>("archief");    // "nieuw", "bestaat" or "leeg"
        QTest::addColumn<QString>("wachtwoord1");
        QTest::addColumn<QString>("wachtwoord2");
        QTest::addColumn<bool>("aan");
        QTest::newRow("alles, gelijke wachtwoorden") << true << "nieuw" << "geheim" << "geheim" << true;
        QTest::newRow("twee lege wachtwoorden") << true << "nieuw" << "" << "" << true;
        QTest::newRow("verschillende wachtwoorden") << true << "nieuw" << "geheim" << "geheime" << false;
        QTest::newRow("alleen het eerste wachtwoord") << true << "nieuw" << "geheim" << "" << false;
        QTest::newRow("archief bestaat al") << true << "bestaat" << "" << "" << false;
        QTest::newRow("geen archiefnaam") << true << "leeg" << "" << "" << false;
        QTest::newRow("geen bestand") << false << "nieuw" << "" << "" << false;
    }

    void archiverenKnopVolgtDeInvoer()
    {
        QFETCH(bool, metBestand);
        QFETCH(QString, archief);
        QFETCH(QString, wachtwoord1);
        QFETCH(QString, wachtwoord2);
        QFETCH(bool, aan);
        ui::ScriptedDialogs dialogen;
        const QString administratie = demoKopie();
        const QString map = nieuweMap();
        // The empty Bestaat.zip lets the "bestaat" row pick a name that already exists.
        QFile bestaand(map + "/Bestaat.zip");
        QVERIFY(bestaand.open(QIODevice::WriteOnly));
        bestaand.close();

        TFrmArchiefIn dialoog(QFileInfo(administratie).absolutePath());
        dialoog.show();
        // The button starts disabled. The default archive name is Backup.zip in the
        // administration's folder.
        QVERIFY(!dialoog.SpdButtonArchiveren->isEnabled());
        QCOMPARE(dialoog.windowTitle(), QStringLiteral("Boekhouding archiveren"));
        QCOMPARE(dialoog.RzButtonEditArchiefnaam->text(), QFileInfo(administratie).absolutePath() + "/Backup.zip");
        if (metBestand)
            kies(dialogen, dialoog.RzButtonEditBestanden, administratie);
        // The file dialog cannot give an empty name, so the "leeg" row types one, which clears the
        // default.
        if (archief == "leeg")
            typ(dialoog.RzButtonEditArchiefnaam, QString());
        else
            kies(dialogen, dialoog.RzButtonEditArchiefnaam, map + (archief == "nieuw" ? "/Nieuw" : "/Bestaat.zip"));
        typ(dialoog.EditWachtwoord1, wachtwoord1);
        typ(dialoog.EditWachtwoord2, wachtwoord2);
        QCOMPARE(dialoog.SpdButtonArchiveren->isEnabled(), aan);
        // A name chosen without an extension is shown with .zip appended.
        if (archief == "nieuw")
            QCOMPARE(dialoog.RzButtonEditArchiefnaam->text(), map + "/Nieuw.zip");
    }

    void archiverenEnTerugplaatsen()
    {
        ui::ScriptedDialogs dialogen;
        const QString administratie = demoKopie();
        // A round trip: archive through one dialog, then restore through the other into an empty
        // folder.
        const QString archief = archiveerViaDialoog(dialogen, administratie, QStringLiteral("geheim"));
        QVERIFY(!archief.isEmpty());
        QVERIFY(QFileInfo(archief).isFile());

        const QString terug = nieuweMap();
        TFrmArchiefUit dialoog(terug);
        dialoog.show();
        QCOMPARE(dialoog.windowTitle(), QStringLiteral("Boekhouding uit archief terugplaatsen"));
        QCOMPARE(dialoog.RzButtonEditDirectory->text(), terug);
        QVERIFY(!dialoog.SpdButtonTerugplaatsen->isEnabled());
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, archief);
        // The folder comes from the constructor, so choosing an archive is enough to enable the
        // button. The password is typed only afterwards, so the button does not depend on it.
        QVERIFY(dialoog.SpdButtonTerugplaatsen->isEnabled());
        typ(dialoog.EditWachtwoord1, QStringLiteral("geheim"));
        QTest::mouseClick(dialoog.SpdButtonTerugplaatsen, Qt::LeftButton);
        QCOMPARE(dialoog.RzStatusPane1->text(), QStringLiteral("1 bestand(en) teruggeplaatst"));
        QCOMPARE(bestandenIn(terug), QStringList{"Demo.mdb"});
        // Compared with the source administration, not with a fixed number.
        QCOMPARE(aantalLogregels(terug + "/Demo.mdb"), aantalLogregels(administratie));

        // Again into the same folder: the file is there and stays as it is.
        const QByteArray teruggeplaatst = inhoud(terug + "/Demo.mdb");
        QVERIFY(dialoog.SpdButtonTerugplaatsen->isEnabled());
        typ(dialoog.EditWachtwoord1, QStringLiteral("geheim"));
        QTest::mouseClick(dialoog.SpdButtonTerugplaatsen, Qt::LeftButton);
        QCOMPARE(dialoog.RzStatusPane1->text(),
                 QStringLiteral("Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al"));
        // Unchanged bytes show that the existing file was not overwritten.
        QCOMPARE(inhoud(terug + "/Demo.mdb"), teruggeplaatst);
        // An all-skipped restore is reported only in the status pane, with no message box.
        // allAnswersUsed checks that every queued file answer was taken.
        QVERIFY(dialogen.messageTexts().isEmpty());
        QVERIFY(dialogen.allAnswersUsed());
    }

    void wachtwoordEenKeerGevraagd_data()
    {
        QTest::addColumn<QString>("tweedePoging");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("meldingen");
        QTest::newRow("weer fout") << "ook fout" << "Terugplaatsen is mislukt"
                                   << QStringList{"Terugplaatsen is mislukt\nHet wachtwoord van het archief is onjuist."};
        QTest::newRow("dan goed") << "geheim" << "1 bestand(en) teruggeplaatst" << QStringList();
    }

    void wachtwoordEenKeerGevraagd()
    {
        QFETCH(QString, tweedePoging);
        QFETCH(QString, status);
        QFETCH(QStringList, meldingen);
        ui::ScriptedDialogs dialogen;
        const QString archief = archiveerViaDialoog(dialogen, demoKopie(), QStringLiteral("geheim"));
        QVERIFY(!archief.isEmpty());
        // clear drops what the archiving recorded, so the checks below see only the restore.
        dialogen.clear();

        const QString terug = nieuweMap();
        TFrmArchiefUit dialoog(terug);
        dialoog.show();
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, archief);
        // The wrong first password makes the restore ask once more through ArchiefWachtwoord,
        // answered with tweedePoging. If that is wrong too, the restore fails with a message; the
        // dialog count below shows it does not ask a third time.
        typ(dialoog.EditWachtwoord1, QStringLiteral("fout"));
        dialogen.answerNext(antwoordWachtwoord(tweedePoging));
        QTest::mouseClick(dialoog.SpdButtonTerugplaatsen, Qt::LeftButton);
        QCOMPARE(dialogen.dialogsShown().count(QStringLiteral("ArchiefWachtwoord")), 1);
        QCOMPARE(dialoog.RzStatusPane1->text(), status);
        QCOMPARE(dialogen.messageTexts(), meldingen);
        // Success restores one file; failure restores none.
        QCOMPARE(bestandenIn(terug).size(), meldingen.isEmpty() ? 1 : 0);
    }

    void mislukkingenMetReden_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen database") << "archiveren" << "Archiveren is mislukt\nVan ";
        QTest::newRow("beschadigd archief") << "terugplaatsen" << "Terugplaatsen is mislukt\nHet archief ";
    }

    void mislukkingenMetReden()
    {
        QFETCH(QString, soort);
        QFETCH(QString, melding);
        ui::ScriptedDialogs dialogen;
        const QString map = nieuweMap();
        QFile bestand(map + (soort == "archiveren" ? "/Tekst.mdb" : "/Kapot.zip"));
        QVERIFY(bestand.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are neither a database nor a zip archive, so one file serves both
        // kinds of failure.
        bestand.write(QByteArray(4096, 'x'));
        bestand.close();

        if (soort == "archiveren") {
            TFrmArchiefIn dialoog(map);
            dialoog.show();
            kies(dialogen, dialoog.RzButtonEditBestanden, bestand.fileName());
            kies(dialogen, dialoog.RzButtonEditArchiefnaam, map + "/Backup.zip");
            QTest::mouseClick(dialoog.SpdButtonArchiveren, Qt::LeftButton);
            QCOMPARE(dialoog.RzStatusPane1->text(), QStringLiteral("Archiveren is mislukt"));
            // The failed archiving leaves no partial Backup.zip behind.
            QVERIFY(!QFile::exists(map + "/Backup.zip"));
            QVERIFY(dialoog.SpdButtonArchiveren->isEnabled());   // another try
        } else {
            const QString terug = nieuweMap();
            TFrmArchiefUit dialoog(terug);
            dialoog.show();
            kies(dialogen, dialoog.RzButtonEditArchiefnaam, bestand.fileName());
            QTest::mouseClick(dialoog.SpdButtonTerugplaatsen, Qt::LeftButton);
            QCOMPARE(dialoog.RzStatusPane1->text(), QStringLiteral("Terugplaatsen is mislukt"));
            QVERIFY(dialogen.messageTexts().value(0).endsWith("is beschadigd of is geen zip-archief."));
            QCOMPARE(bestandenIn(terug), QStringList());
        }
        QCOMPARE(dialogen.messageTexts().size(), 1);
        QVERIFY(dialogen.messageTexts().at(0).startsWith(melding));
        // Either way, the folder afterwards holds only the input file.
        QCOMPARE(bestandenIn(map), QStringList{QFileInfo(bestand).fileName()});   // no archive, no leftovers
    }

    void overgeslagenBestandenGenoemd_data()
    {
        QTest::addColumn<QString>("bestaand");    // a file in the folder beforehand, if any
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("meldingen");
        // Entries are restored without their archive folders. Of two entries named Demo.mdb, only
        // 2024/Demo.mdb can be placed, and 2023/Demo.mdb is listed as skipped. A file already in
        // the folder is kept and also listed. The status counts only the files actually placed: 2,
        // 1 and 1 in the three rows.
        QTest::newRow("dezelfde naam in twee mappen")
            << QString() << "2 bestand(en) teruggeplaatst"
            << QStringList{"2 bestand(en) teruggeplaatst\nOvergeslagen:\n"
                           "2023/Demo.mdb: heeft dezelfde bestandsnaam als 2024/Demo.mdb in het archief"};
        QTest::newRow("en een die er al is")
            << "Notities.txt" << "1 bestand(en) teruggeplaatst"
            << QStringList{"1 bestand(en) teruggeplaatst\nOvergeslagen:\n"
                           "2023/Demo.mdb: heeft dezelfde bestandsnaam als 2024/Demo.mdb in het archief\n"
                           "Notities.txt: bestaat al in de map en blijft zoals het is"};
        QTest::newRow("Demo.mdb is er al") << "Demo.mdb" << "1 bestand(en) teruggeplaatst"
                                        << QStringList{"1 bestand(en) teruggeplaatst\nOvergeslagen:\n"
                                                       "2024/Demo.mdb: bestaat al in de map en blijft zoals het is\n"
                                                       "2023/Demo.mdb: heeft dezelfde bestandsnaam als 2024/Demo.mdb "
                                                       "in het archief"};
    }

    void overgeslagenBestandenGenoemd()
    {
        QFETCH(QString, bestaand);
        QFETCH(QString, status);
        QFETCH(QStringList, meldingen);
        ui::ScriptedDialogs dialogen;
        const QString archief = nieuweMap() + QStringLiteral("/Twee jaren.zip");
        // The entries are written in this order. The expected messages show that the earlier
        // Demo.mdb is the one placed.
        ziptest::makeZip(archief, {{"2024/Demo.mdb", "administratie 2024"},
                                   {"2023/Demo.mdb", "administratie 2023"},
                                   {"Notities.txt", "notities"}});
        const QString terug = nieuweMap();
        if (!bestaand.isEmpty()) {
            QFile eigen(terug + u'/' + bestaand);
            QVERIFY(eigen.open(QIODevice::WriteOnly));
            eigen.write("eigen");
        }
        TFrmArchiefUit dialoog(terug);
        dialoog.show();
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, archief);
        QTest::mouseClick(dialoog.SpdButtonTerugplaatsen, Qt::LeftButton);
        QCOMPARE(dialoog.RzStatusPane1->text(), status);
        QCOMPARE(dialogen.messageTexts(), meldingen);
        // In every row the folder ends with one Demo.mdb and one Notities.txt and nothing from the
        // archive's folders.
        QCOMPARE(bestandenIn(terug), (QStringList{"Demo.mdb", "Notities.txt"}));
        // In the third row the existing Demo.mdb was skipped, so only the other rows expect the
        // 2024 contents.
        if (bestaand != "Demo.mdb")
            QCOMPARE(inhoud(terug + "/Demo.mdb"), QByteArray("administratie 2024"));
    }

    void halverwegeMisluktNoemtWatWelEnNietTeruggeplaatstIs()
    {
        ui::ScriptedDialogs dialogen;
        const QString archief = nieuweMap() + QStringLiteral("/Beschadigd.zip");
        const QByteArray groot(1024 * 1024, 'g');
        // The entries are stored without compression or encryption, which lets damageStoredData
        // find the 1 MiB of 'g' bytes in the file and alter them.
        ziptest::makeZip(archief, {{"Demo.mdb", "administratie", 0100644, ZIP_EM_NONE, ZIP_CM_STORE},
                                   {"Groot.mdb", groot, 0100644, ZIP_EM_NONE, ZIP_CM_STORE},
                                   {"Notities.txt", "notities", 0100644, ZIP_EM_NONE, ZIP_CM_STORE}});
        ziptest::damageStoredData(archief, groot);
        const QString terug = nieuweMap();
        TFrmArchiefUit dialoog(terug);
        dialoog.show();
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, archief);
        QTest::mouseClick(dialoog.SpdButtonTerugplaatsen, Qt::LeftButton);
        QCOMPARE(dialoog.RzStatusPane1->text(), QStringLiteral("Terugplaatsen is mislukt"));
        // The restore stops at the damaged entry. The entry before it stays in the folder and is
        // named as restored; the damaged entry and the one after it are named as not restored.
        QCOMPARE(dialogen.messageTexts(),
                 QStringList{"Terugplaatsen is mislukt\nGroot.mdb in het archief is beschadigd.\n"
                             "Teruggeplaatst: Demo.mdb\nNiet teruggeplaatst: Groot.mdb, Notities.txt"});
        // The damaged Groot.mdb leaves no partial file behind.
        QCOMPARE(bestandenIn(terug), QStringList{"Demo.mdb"});
        QCOMPARE(inhoud(terug + "/Demo.mdb"), QByteArray("administratie"));
    }

    void terugplaatsenKnopVolgtDeInvoer()
    {
        ui::ScriptedDialogs dialogen;
        const QString map = nieuweMap();
        QFile archief(map + "/Backup.zip");
        // An empty Backup.zip is enough, because the button's state depends on the names entered,
        // not on the archive's contents.
        QVERIFY(archief.open(QIODevice::WriteOnly));
        archief.close();
        // Built with no folder, so the folder field starts empty.
        TFrmArchiefUit dialoog{QString()};
        dialoog.show();
        QCOMPARE(dialoog.RzButtonEditDirectory->text(), QString());
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, map + "/Ontbreekt.zip");
        QCOMPARE(dialoog.RzButtonEditArchiefnaam->text(), QString());   // a missing choice empties it
        kies(dialogen, dialoog.RzButtonEditArchiefnaam, archief.fileName());
        QVERIFY(!dialoog.SpdButtonTerugplaatsen->isEnabled());          // no folder yet
        kies(dialogen, dialoog.RzButtonEditDirectory, map);
        // The folder is picked through a directory dialog with this title, answered from the same
        // queue of file answers.
        QCOMPARE(dialogen.dialogsShown().last(), QStringLiteral("Selecteer een directory"));
        QVERIFY(dialoog.SpdButtonTerugplaatsen->isEnabled());
        // Typing the name of an archive that does not exist disables the button again.
        typ(dialoog.RzButtonEditArchiefnaam, map + "/Ander.zip");
        QVERIFY(!dialoog.SpdButtonTerugplaatsen->isEnabled());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestArchivering)
#include "test_archivering.moc"
