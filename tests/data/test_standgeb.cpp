// The users table refuses a user without a name, on a real users database.

#include <QTemporaryDir>
#include <QTest>

#include "data/AdministratieMaker.h"
#include "data/RegelKoppeling.h"
#include "data/StandGeb.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"

using namespace orv;

class TestStandGeb : public QObject {
    Q_OBJECT
private slots:
    // Each row says whether a new user is appended or the current user edited, which name is
    // typed, and whether the post must be refused; a name of only spaces counts as empty, so both
    // "   " and " " are refused.
    void naamVerplicht_data()
    {
        QTest::addColumn<bool>("nieuw");   // else the existing user is edited
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("geweigerd");

        QTest::newRow("nieuw, leeg") << true << "" << true;
        QTest::newRow("nieuw, alleen spaties") << true << "   " << true;
        QTest::newRow("nieuw, een naam") << true << "Piet" << false;
        QTest::newRow("bestaand, leeggemaakt") << false << " " << true;
        QTest::newRow("bestaand, andere naam") << false << "Klaas" << false;
    }

    void naamVerplicht()
    {
        QFETCH(bool, nieuw);
        QFETCH(QString, naam);
        QFETCH(bool, geweigerd);
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("gebruikers.db"));
        // A fresh users database at pad with one user, which the row counts below rely on.
        AdministratieMaker::maakGebruikers(pad, QStringLiteral("geheim"));
        TStandGeb geb;
        QStringList meldingen;
        // Rule messages land in this list instead of being shown, so the exact refusal text can be
        // compared.
        geb.Regels().zetMelder([&meldingen](const QString &tekst) { meldingen << tekst; });
        geb.DAODatabaseGebruiker->open(pad);
        db::Table &tabel = *geb.TableGeb;
        tabel.open();
        // The current user's name before any change; it must still be stored in every case except
        // an accepted rename.
        const QString eerste = tabel.fieldByName(QStringLiteral("Naam")).asString();
        if (nieuw) {
            tabel.append();
            tabel.fieldByName(QStringLiteral("Rechten")).setAsString(QStringLiteral("1"));
        } else {
            tabel.edit();
        }
        tabel.fieldByName(QStringLiteral("Naam")).setAsString(naam);
        if (geweigerd) {
            // A refusal throws db::Abort, gives exactly one message and leaves the table in Insert
            // or Edit, so the entry could still be corrected; cancel then drops it.
            QVERIFY_THROWS_EXCEPTION(db::Abort, tabel.post());
            QCOMPARE(meldingen, QStringList{QStringLiteral("Naam mag niet leeg zijn; ")});
            QCOMPARE(tabel.state(), nieuw ? db::Dataset::State::Insert : db::Dataset::State::Edit);
            tabel.cancel();
        } else {
            tabel.post();
            QVERIFY(meldingen.isEmpty());
        }
        // What the file holds afterwards.
        const QVariant aantal = geb.DAODatabaseGebruiker->scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers"));
        // Only an accepted new user adds a row (1 + 1 = 2); refused inserts and all edits leave
        // the single user that was made.
        QCOMPARE(aantal.toInt(), nieuw && !geweigerd ? 2 : 1);
        // A refused blanking keeps the first name stored, while the "bestaand, andere naam" row
        // must find "Klaas".
        const QString opgeslagen = !nieuw && !geweigerd ? naam : eerste;
        QCOMPARE(geb.DAODatabaseGebruiker->scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers WHERE Naam = :n"),
                                                  {{QStringLiteral("n"), opgeslagen}})
                     .toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestStandGeb)
#include "test_standgeb.moc"
