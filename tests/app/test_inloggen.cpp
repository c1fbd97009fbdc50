// The login dialog against a real users database: right and wrong
// passwords, blanks around a password, the four attempts, the proposed
// user, a missing or unreadable users database.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

#include "AppFixture.h"
#include "app/Inloggen.h"
#include "app/Register.h"
#include "data/StandGeb.h"

using namespace orv;

namespace {

// A hash of the password exactly as given, blanks included, as users
// databases made before the blanks were dropped hold them.
QString hashZoalsGegeven(const QString &wachtwoord)
{
    // sodium_init must succeed before crypto_pwhash_str can be used. It returns -1 only on
    // failure; a repeat call after a successful one returns 1, so calling this helper for every
    // data row is harmless.
    if (sodium_init() < 0)
        qFatal("libsodium start niet");
    const QByteArray tekst = wachtwoord.toUtf8();
    // crypto_pwhash_STRBYTES is the buffer size crypto_pwhash_str needs. It writes a
    // NUL-terminated text that holds its own salt and limits, which fromLatin1 then reads up to
    // the terminator.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, tekst.constData(), static_cast<unsigned long long>(tekst.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        qFatal("hash mislukt");
    return QString::fromLatin1(hash);
}

} // namespace

// Each test builds its own TInloggen over a folder. Most use the shared users database in m_map,
// made once with two users; some use a fresh temporary folder.
class TestInloggen : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_map;

    // One call is one login attempt, typed and submitted with a mouse click on OK, as a user would
    // do it.
    static void probeer(TInloggen &dialoog, const QString &gebruiker, const QString &wachtwoord)
    {
        dialoog.EditGebruiker->setText(gebruiker);
        dialoog.EditWachtwoord->setText(wachtwoord);
        QTest::mouseClick(dialoog.ButtonOk, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        // Factuur gets fifty '1' rights. Piet gets only four characters, which the dialog pads, as
        // checked further on.
        test::maakGebruikersbestand(TInloggen::gebruikersBestand(m_map.path()),
                                    {{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')},
                                     {QStringLiteral("Piet"), QStringLiteral("p1et"), QStringLiteral("1010")}});
    }

    void init()
    {
        // Empties the application's QSettings before every test function, so a user remembered by
        // an earlier test does not change the name proposed by the next one.
        QSettings(QStringLiteral("Tamsolt"), QStringLiteral("Helvora")).clear();
    }

    void stelFactuurVoorEnDanDeLaatsteGebruiker()
    {
        TStandGeb geb;
        {
            // The inner scope ends the first dialog before the register is read and a second
            // dialog is built on the same geb.
            TInloggen dialoog(geb, m_map.path());
            QCOMPARE(dialoog.verbindingsFout(), QString());
            // With nothing remembered, the dialog proposes Factuur.
            QCOMPARE(dialoog.EditGebruiker->text(), QStringLiteral("Factuur"));
            dialoog.show();
            probeer(dialoog, QStringLiteral("Piet"), QStringLiteral("p1et"));
            QCOMPARE(dialoog.result(), int(QDialog::Accepted));
            QCOMPARE(dialoog.ingelogdeGebruiker(), QStringLiteral("Piet"));
            // Piet's "1010" is padded with 46 '0' to the 50 positions Factuur has.
            QCOMPARE(dialoog.ingelogdeRechten(), QStringLiteral("1010") + QString(46, u'0'));
            // The users cursor stays on the user who logged in.
            QCOMPARE(geb.TableGeb->fieldByName(QStringLiteral("Naam")).asString(), QStringLiteral("Piet"));
        }
        // A successful login stores the user under GebruikerO, and the next dialog proposes that
        // name instead of Factuur.
        QCOMPARE(Register::lees(QStringLiteral("GebruikerO")), QStringLiteral("Piet"));
        TInloggen volgende(geb, m_map.path());
        QCOMPARE(volgende.EditGebruiker->text(), QStringLiteral("Piet"));
    }

    void pogingen_data()
    {
        QTest::addColumn<QStringList>("wachtwoorden");   // typed for Factuur, in order
        QTest::addColumn<int>("uitkomst");               // -1: still open
        QTest::addColumn<int>("aantalPogingen");

        QTest::newRow("goed") << QStringList{QStringLiteral("geheim")} << int(QDialog::Accepted) << 0;
        QTest::newRow("fout") << QStringList{QStringLiteral("Geheim")} << -1 << 1;
        QTest::newRow("getypte spatie telt mee") << QStringList{QStringLiteral("geheim ")} << -1 << 1;
        // Three wrong attempts and then the right one is accepted with a count of 3, so a correct
        // attempt does not add to the count. The fourth wrong attempt in the next row rejects the
        // dialog.
        QTest::newRow("drie fout dan goed")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("geheim")}
            << int(QDialog::Accepted) << 3;
        QTest::newRow("vier fout") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                  QStringLiteral("d")}
                                   << int(QDialog::Rejected) << 4;
    }

    void pogingen()
    {
        QFETCH(QStringList, wachtwoorden);
        QFETCH(int, uitkomst);
        QFETCH(int, aantalPogingen);
        TStandGeb geb;
        TInloggen dialoog(geb, m_map.path());
        dialoog.show();
        for (const QString &wachtwoord : wachtwoorden)
            probeer(dialoog, QStringLiteral("Factuur"), wachtwoord);
        QCOMPARE(dialoog.AantalPogingen(), aantalPogingen);
        // Still open after a wrong attempt: the dialog must show the unknown-user message.
        if (uitkomst < 0) {
            QVERIFY(dialoog.isVisible());
            QCOMPARE(dialoog.LabelMeldingT->text(), QStringLiteral("Gebruiker en wachtwoord onbekend"));
        } else {
            QVERIFY(!dialoog.isVisible());
            QCOMPARE(dialoog.result(), uitkomst);
        }
        // A rejected login stores no user; init emptied the settings, so the register must still
        // be empty.
        if (uitkomst == QDialog::Rejected)
            QCOMPARE(Register::lees(QStringLiteral("GebruikerO")), QString());
    }

    void spatiesRondHetWachtwoord_data()
    {
        QTest::addColumn<QString>("gezet");      // as given to orvanta-beheer
        QTest::addColumn<bool>("oudeHash");      // stored as a hash of the text as given
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("bekend");

        // If the stored password was set with blanks around it, typing it without them is accepted
        // and typing it with them is not. A blank inside the password always counts.
        QTest::newRow("spatie achter, zonder getypt") << "geheim " << false << "geheim" << true;
        QTest::newRow("spaties rond, zonder getypt") << "  geheim  " << false << "geheim" << true;
        QTest::newRow("spatie achter ook getypt") << "geheim " << false << "geheim " << false;
        QTest::newRow("spatie binnen telt") << "ge heim" << false << "geheim" << false;
        QTest::newRow("oude hash, zoals gezet") << "geheim " << true << "geheim " << true;
        QTest::newRow("oude hash zonder spaties") << "geheim" << true << "geheim" << true;
    }

    void spatiesRondHetWachtwoord()
    {
        QFETCH(QString, gezet);
        QFETCH(bool, oudeHash);
        QFETCH(QString, getypt);
        QFETCH(bool, bekend);
        QTemporaryDir map;
        const QString bestand = TInloggen::gebruikersBestand(map.path());
        AdministratieMaker::maakGebruikers(bestand, gezet);   // what orvanta-beheer does
        // Overwrites the stored hash with a hash of the untrimmed text, as older users databases
        // hold it. The dialog must still accept that text when it is typed exactly as it was set.
        if (oudeHash) {
            db::Database database;
            database.open(bestand);
            database.execute(QStringLiteral("UPDATE Gebruikers SET Wachtwoord = :w"),
                             {{QStringLiteral("w"), hashZoalsGegeven(gezet)}});
            database.close();
        }
        TStandGeb geb;
        TInloggen dialoog(geb, map.path());
        dialoog.show();
        probeer(dialoog, QStringLiteral("Factuur"), getypt);
        QCOMPARE(dialoog.result() == QDialog::Accepted, bekend);
        // A correct login leaves the count at 0; a wrong one raises it to 1.
        QCOMPARE(dialoog.AantalPogingen(), bekend ? 0 : 1);
    }

    void onbekendeGebruiker()
    {
        TStandGeb geb;
        TInloggen dialoog(geb, m_map.path());
        dialoog.show();
        // An unknown user gets the same message as a wrong password and also counts as one
        // attempt.
        probeer(dialoog, QStringLiteral("Jan"), QStringLiteral("geheim"));
        QCOMPARE(dialoog.LabelMeldingT->text(), QStringLiteral("Gebruiker en wachtwoord onbekend"));
        QCOMPARE(dialoog.AantalPogingen(), 1);
    }

    void gebruikersbestandOntbreektOfIsOnleesbaar()
    {
        // A fresh, empty folder, so no users database exists in it.
        QTemporaryDir leeg;
        TStandGeb geb;
        {
            TInloggen dialoog(geb, leeg.path());
            QVERIFY(dialoog.verbindingsFout().contains(QStringLiteral("niet gevonden")));
            // Nothing was created in its place.
            QVERIFY(!QFile::exists(TInloggen::gebruikersBestand(leeg.path())));
            dialoog.show();
            probeer(dialoog, QStringLiteral("Factuur"), QStringLiteral("geheim"));
            // Even without a database, the dialog opens and counts the failed attempt.
            QCOMPARE(dialoog.AantalPogingen(), 1);
        }
        QFile kapot(TInloggen::gebruikersBestand(leeg.path()));
        QVERIFY(kapot.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file that exists but is not a readable database.
        kapot.write(QByteArray(4096, 'x'));
        kapot.close();
        TInloggen dialoog(geb, leeg.path());
        QVERIFY2(dialoog.verbindingsFout().contains(QStringLiteral("kan niet gelezen worden")),
                 qPrintable(dialoog.verbindingsFout()));
        // After the read fails, the users table must not be left active.
        QVERIFY(!geb.TableGeb->isActive());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test, calling init
// before each one.
QTEST_MAIN(TestInloggen)
#include "test_inloggen.moc"
