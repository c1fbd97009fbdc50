// The users tab on a real users database, offscreen with real clicks and
// keys: a new user with a password and rights who then logs in and sees
// exactly the allowed tabs; the search; the password rules of a post;
// deleting with its refusals, also when another workstation changes the
// users while the question is open.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "Foutenvanger.h"
#include "admin/Gebruikersrechten.h"
#include "admin/TbsSysteemGebr.h"
#include "app/AppFixture.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "data/StandGeb.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv;
using Knop = ui::DBNavigator::Button;

namespace {

const QString Ongelijk = QStringLiteral("Wachtwoord en bevestiging wachtwoord zijn niet gelijk; ");
const QString Leeg = QStringLiteral("Wachtwoord mag niet leeg zijn; ");
const QString Ingelogd = QStringLiteral("De gebruiker waarmee u bent ingelogd kan niet verwijderd worden");
const QString Laatste = QStringLiteral("De laatste gebruiker met het recht Gebruikers kan niet verwijderd worden");

QString met(const QList<int> &posities)
{
    QString rechten(50, u'0');
    for (int p : posities)
        rechten[p - 1] = u'1';
    return rechten;
}

// Every box checked but the one at `positie`.
QString alleVakjesBehalve(int positie)
{
    std::set<int> vakjes = aangevinkteVakjes(QString(50, u'1'));
    vakjes.erase(positie);
    return rechtenVanVakjes(vakjes, QStringLiteral("Piet"));
}

// Types text into an edit as the user does, replacing what it holds.
void typ(QLineEdit *edit, const QString &tekst)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, tekst);
}

void klik(QCheckBox *vakje)   // on its box, where a click counts
{
    QTest::mouseClick(vakje, Qt::LeftButton, {}, QPoint(8, vakje->height() / 2));
}

// Logs in with a login dialog of its own, as at a new start of the program.
// The rights of the session, or a null string when the login is refused.
QString logIn(const QString &map, const QString &naam, const QString &wachtwoord)
{
    TStandGeb geb;
    TInloggen dialoog(geb, map);
    dialoog.show();
    dialoog.EditGebruiker->setText(naam);
    dialoog.EditWachtwoord->setText(wachtwoord);
    QTest::mouseClick(dialoog.ButtonOk, Qt::LeftButton);
    return dialoog.result() == QDialog::Accepted ? dialoog.ingelogdeRechten() : QString();
}

} // namespace

class TestTbsSysteemGebr : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_map;
    QStringList m_fouten;   // errors that reached the error handler
    std::unique_ptr<Gegevensmodules> m_modules;
    std::unique_ptr<ui::ScriptedDialogs> m_dialogen;
    std::unique_ptr<TTbsSysteemGebr> m_tab;

    QString bestand() const { return TInloggen::gebruikersBestand(m_map.path()); }

    // The users database with these users; the session is logged in as
    // `ingelogde` and the tab shown.
    void start(const QList<test::Gebruiker> &gebruikers, const QString &ingelogde)
    {
        QFile::remove(bestand());
        test::maakGebruikersbestand(bestand(), gebruikers);
        m_modules = std::make_unique<Gegevensmodules>();
        m_dialogen = std::make_unique<ui::ScriptedDialogs>();
        {
            TInloggen inloggen(m_modules->standGeb(), m_map.path());   // connects the users database
            QVERIFY(inloggen.verbindingsFout().isEmpty());
        }
        m_tab = std::make_unique<TTbsSysteemGebr>(m_modules->standGeb(), ingelogde);
        m_tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
    }

    void druk(Knop knop)
    {
        QVERIFY2(m_tab->DBNavigatorGeb->button(knop)->isEnabled(), QMetaEnum::fromType<Knop>().valueToKey(knop));
        QTest::mouseClick(m_tab->DBNavigatorGeb->button(knop), Qt::LeftButton);
    }

    QString naam() const { return m_tab->TableGeb->fieldByName(QStringLiteral("Naam")).asString(); }
    db::Dataset::State staat() const { return m_tab->TableGeb->state(); }

    // Goes to the user through the search, as the user does.
    void zoek(const QString &tekst)
    {
        typ(m_tab->EditZoeken, tekst);
        QTest::mouseClick(m_tab->SpdBZoeken, Qt::LeftButton);
    }

    // The positions whose box is checked.
    QList<int> aangevinkt() const
    {
        QList<int> posities;
        for (int p = 1; p <= 50; ++p)
            if (QCheckBox *v = m_tab->vakje(p); v && v->isChecked())
                posities << p;
        return posities;
    }

    // A stored column of a user, read past the tab.
    QVariant opgeslagen(const QString &gebruiker, const QString &kolom) const
    {
        db::Database database;
        database.open(bestand());
        return database.scalar(QStringLiteral("SELECT %1 FROM Gebruikers WHERE Naam = :n").arg(kolom),
                               {{QStringLiteral("n"), gebruiker}});
    }

    // Another workstation on the users database.
    void elders(const QString &sql)
    {
        db::Database database;
        database.open(bestand());
        database.execute(sql);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        test::vangFouten(m_fouten);
    }

    void cleanup()
    {
        m_tab.reset();
        m_dialogen.reset();
        m_modules.reset();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u'\n')));
    }

    void nieuweGebruikerLogtInEnZiet()
    {
        start({{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')}}, QStringLiteral("Factuur"));
        QCOMPARE(naam(), QStringLiteral("Factuur"));
        QCOMPARE(aangevinkt().size(), 34);
        QVERIFY(m_tab->EditWachtwoord1->text().isEmpty());

        druk(Knop::Insert);
        QCOMPARE(staat(), db::Dataset::State::Insert);
        QCOMPARE(aangevinkt().size(), 34);   // a new user starts with every right
        typ(m_tab->DBEditNaam, QStringLiteral("Anna"));
        // Only Stambestand (38) and Logboek (43) stay checked.
        for (int p = 1; p <= 50; ++p)
            if (QCheckBox *v = m_tab->vakje(p); v && p != 38 && p != 43)
                klik(v);
        QCOMPARE(aangevinkt(), (QList<int>{38, 43}));
        typ(m_tab->EditWachtwoord1, QStringLiteral("anna's wachtwoord"));
        typ(m_tab->EditWachtwoord2, QStringLiteral("anna's wachtwoord"));
        druk(Knop::Post);
        QCOMPARE(m_dialogen->messageTexts(), QStringList());
        QCOMPARE(staat(), db::Dataset::State::Browse);
        QCOMPARE(naam(), QStringLiteral("Anna"));
        QVERIFY(m_tab->EditWachtwoord1->text().isEmpty());
        QCOMPARE(opgeslagen(QStringLiteral("Anna"), QStringLiteral("Rechten")).toString(), met({38, 43}));
        // The login's cursor and the session never moved with the tab.
        QCOMPARE(m_modules->standGeb().TableGeb->fieldByName(QStringLiteral("Naam")).asString(),
                 QStringLiteral("Factuur"));

        QCOMPARE(logIn(m_map.path(), QStringLiteral("Anna"), QStringLiteral("anna")), QString());
        const QString rechten = logIn(m_map.path(), QStringLiteral("Anna"), QStringLiteral("anna's wachtwoord"));
        QCOMPARE(rechten, met({38, 43}));
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Anna"), rechten);
        scherm.ZetTabbladZichtbaarheid();
        const auto &indeling = tabbladIndeling();
        for (std::size_t h = 0; h < indeling.size(); ++h) {
            const bool hoofd = h == 4 || h == 6;   // Vaste gegevens, Systeembeheer
            QCOMPARE(scherm.PCHoofd->isTabVisible(int(h)), hoofd);
            for (std::size_t s = 0; s < indeling[h].subs.size(); ++s) {
                const int positie = indeling[h].subs[s].positie;
                QCOMPARE(scherm.PCSub[h]->isTabVisible(int(s)), positie == 38 || positie == 43);
            }
        }
    }

    void zoekenToontDeRechten()
    {
        start({{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')},
               {QStringLiteral("Bert"), QStringLiteral("b"), met({1, 2, 42})},
               {QStringLiteral("Piet"), QStringLiteral("p"), QStringLiteral("1010")}},
              QStringLiteral("Factuur"));
        QCOMPARE(naam(), QStringLiteral("Bert"));
        QCOMPARE(aangevinkt(), (QList<int>{1, 2, 42}));
        QVERIFY(!m_tab->SpdBZoeken->isEnabled());
        typ(m_tab->EditWachtwoord1, QStringLiteral("half getypt"));
        druk(Knop::Cancel);
        QVERIFY(m_tab->EditWachtwoord1->text().isEmpty());

        zoek(QStringLiteral("pI"));
        QCOMPARE(naam(), QStringLiteral("Piet"));
        QCOMPARE(m_tab->DBEditNaam->text(), QStringLiteral("Piet"));
        // A short string: the positions it lacks are unchecked.
        QCOMPARE(aangevinkt(), (QList<int>{1, 3}));
        zoek(QStringLiteral("x"));   // nothing found: the user stays
        QCOMPARE(naam(), QStringLiteral("Piet"));
        typ(m_tab->EditZoeken, QString());
        QVERIFY(!m_tab->SpdBZoeken->isEnabled());

        // One click on a box starts the edit; written back with 50
        // characters, the password as it was.
        const QString hash = opgeslagen(QStringLiteral("Piet"), QStringLiteral("Wachtwoord")).toString();
        QVERIFY(!m_tab->DBNavigatorGeb->button(Knop::Post)->isEnabled());
        klik(m_tab->vakje(49));
        QCOMPARE(staat(), db::Dataset::State::Edit);
        druk(Knop::Post);
        QCOMPARE(opgeslagen(QStringLiteral("Piet"), QStringLiteral("Rechten")).toString(), met({1, 3, 49}));
        QCOMPARE(opgeslagen(QStringLiteral("Piet"), QStringLiteral("Wachtwoord")).toString(), hash);

        // The user "Factuur" keeps every right, whatever is unchecked.
        druk(Knop::First);
        QCOMPARE(naam(), QStringLiteral("Bert"));
        druk(Knop::Next);
        QCOMPARE(naam(), QStringLiteral("Factuur"));
        klik(m_tab->vakje(42));
        klik(m_tab->vakje(1));
        druk(Knop::Post);
        QCOMPARE(opgeslagen(QStringLiteral("Factuur"), QStringLiteral("Rechten")).toString(), QString(50, u'1'));
        QCOMPARE(aangevinkt().size(), 34);
        QCOMPARE(m_dialogen->messageTexts(), QStringList());
    }

    void wachtwoorden_data()
    {
        QTest::addColumn<bool>("nieuw");
        QTest::addColumn<QString>("wachtwoord1");
        QTest::addColumn<QString>("wachtwoord2");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("inloggen");   // what logs in afterwards

        QTest::newRow("ongelijk") << false << "nieuw" << "Nieuw" << Ongelijk << "oud";
        QTest::newRow("alleen het eerste") << false << "nieuw" << "" << Ongelijk << "oud";
        QTest::newRow("alleen spaties") << false << "   " << "   " << Leeg << "oud";
        QTest::newRow("gelijk") << false << "nieuw" << "nieuw" << "" << "nieuw";
        QTest::newRow("spaties eromheen vallen weg") << false << " nieuw " << " nieuw " << "" << "nieuw";
        QTest::newRow("niets getypt houdt het oude") << false << "" << "" << "" << "oud";
        QTest::newRow("nieuwe gebruiker zonder wachtwoord") << true << "" << "" << Leeg << "";
        QTest::newRow("nieuwe gebruiker, ongelijk") << true << "a" << "b" << Ongelijk << "";
        QTest::newRow("nieuwe gebruiker") << true << "nieuw" << "nieuw" << "" << "nieuw";
    }

    void wachtwoorden()
    {
        QFETCH(bool, nieuw);
        QFETCH(QString, wachtwoord1);
        QFETCH(QString, wachtwoord2);
        QFETCH(QString, melding);
        QFETCH(QString, inloggen);
        start({{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')},
               {QStringLiteral("Karel"), QStringLiteral("oud"), met({1})}},
              QStringLiteral("Factuur"));
        if (nieuw) {
            druk(Knop::Insert);
            klik(m_tab->vakje(1));
            typ(m_tab->DBEditNaam, QStringLiteral("Karel2"));
        } else {
            zoek(QStringLiteral("Karel"));
            druk(Knop::Edit);
            klik(m_tab->vakje(2));
        }
        typ(m_tab->EditWachtwoord1, wachtwoord1);
        typ(m_tab->EditWachtwoord2, wachtwoord2);
        druk(Knop::Post);
        const QString gebruiker = nieuw ? QStringLiteral("Karel2") : QStringLiteral("Karel");
        if (melding.isEmpty()) {
            QCOMPARE(m_dialogen->messageTexts(), QStringList());
            QCOMPARE(staat(), db::Dataset::State::Browse);
            QCOMPARE(opgeslagen(gebruiker, QStringLiteral("Rechten")).toString(), nieuw ? alleVakjesBehalve(1) : met({1, 2}));
        } else {
            // Refused as a whole: nothing written, the typed values kept.
            QCOMPARE(m_dialogen->messageTexts(), QStringList{melding});
            QCOMPARE(staat(), nieuw ? db::Dataset::State::Insert : db::Dataset::State::Edit);
            QCOMPARE(m_tab->EditWachtwoord1->text(), wachtwoord1);
            QCOMPARE(opgeslagen(gebruiker, QStringLiteral("Rechten")).toString(), nieuw ? QString() : met({1}));
        }
        if (!inloggen.isEmpty())
            QVERIFY(!logIn(m_map.path(), gebruiker, inloggen).isNull());
        for (const QString &ander : {QStringLiteral("oud"), QStringLiteral("nieuw")})
            if (ander != inloggen)
                QVERIFY(logIn(m_map.path(), gebruiker, ander).isNull());
    }

    void dezelfdeNaamTweemaal()
    {
        start({{QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')},
               {QStringLiteral("Piet"), QStringLiteral("p"), met({1})}},
              QStringLiteral("Factuur"));
        druk(Knop::Insert);
        typ(m_tab->DBEditNaam, QStringLiteral("piet"));
        typ(m_tab->EditWachtwoord1, QStringLiteral("x"));
        typ(m_tab->EditWachtwoord2, QStringLiteral("x"));
        druk(Knop::Post);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{QStringLiteral("Record reeds aanwezig; ")});
        QCOMPARE(staat(), db::Dataset::State::Insert);
        QCOMPARE(opgeslagen(QStringLiteral("Piet"), QStringLiteral("Rechten")).toString(), met({1}));
        druk(Knop::Cancel);
        druk(Knop::Insert);
        typ(m_tab->EditWachtwoord1, QStringLiteral("x"));
        typ(m_tab->EditWachtwoord2, QStringLiteral("x"));
        druk(Knop::Post);
        QCOMPARE(m_dialogen->messageTexts().last(), QStringLiteral("Naam mag niet leeg zijn; "));
    }

    void verwijderen()
    {
        start({{QStringLiteral("Anna"), QStringLiteral("a"), met({42})},
               {QStringLiteral("Bert"), QStringLiteral("b"), met({42})},
               {QStringLiteral("Factuur"), QStringLiteral("geheim"), QString(50, u'1')},
               {QStringLiteral("Gast"), QStringLiteral("g"), met({1})}},
              QStringLiteral("Anna"));
        // The logged-in user: refused before anything is asked.
        QCOMPARE(naam(), QStringLiteral("Anna"));
        druk(Knop::Delete);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{Ingelogd});
        QVERIFY(m_dialogen->dialogsShown().isEmpty());
        QVERIFY(opgeslagen(QStringLiteral("Anna"), QStringLiteral("Naam")).isValid());

        // A question answered Nee keeps the user; Ja deletes it.
        zoek(QStringLiteral("Gast"));
        m_dialogen->answerNext(QDialog::Rejected);
        druk(Knop::Delete);
        QCOMPARE(m_dialogen->dialogsShown(), QStringList{QStringLiteral("FrmDialoog")});
        QVERIFY(opgeslagen(QStringLiteral("Gast"), QStringLiteral("Naam")).isValid());
        m_dialogen->answerNext(QDialog::Accepted);
        druk(Knop::Delete);
        QVERIFY(!opgeslagen(QStringLiteral("Gast"), QStringLiteral("Naam")).isValid());
        QCOMPARE(naam(), QStringLiteral("Factuur"));   // the next user shows
        QCOMPARE(aangevinkt().size(), 34);

        m_dialogen->answerNext(QDialog::Accepted);
        druk(Knop::Delete);
        QVERIFY(!opgeslagen(QStringLiteral("Factuur"), QStringLiteral("Naam")).isValid());

        // Anna and Bert hold the right to maintain users. While the question
        // about Bert is open, another workstation takes it from Anna: Bert
        // is then the last one and stays.
        zoek(QStringLiteral("Bert"));
        m_dialogen->clear();
        m_dialogen->answerNext([this](QDialog &) {
            elders(QStringLiteral("UPDATE Gebruikers SET Rechten = '1' WHERE Naam = 'Anna'"));
            return int(QDialog::Accepted);
        });
        druk(Knop::Delete);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{Laatste});
        QVERIFY(opgeslagen(QStringLiteral("Bert"), QStringLiteral("Naam")).isValid());
        // Asked once more, it is refused at once.
        m_dialogen->clear();
        druk(Knop::Delete);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{Laatste});
        QVERIFY(m_dialogen->dialogsShown().isEmpty());
        QCOMPARE(naam(), QStringLiteral("Bert"));
    }

    void elderVerwijderdTerwijlDeVraagOpenStaat()
    {
        start({{QStringLiteral("Anna"), QStringLiteral("a"), met({42})},
               {QStringLiteral("Bert"), QStringLiteral("b"), met({1})},
               {QStringLiteral("Carla"), QStringLiteral("c"), met({1})}},
              QStringLiteral("Anna"));
        zoek(QStringLiteral("Bert"));
        m_dialogen->answerNext([this](QDialog &) {
            elders(QStringLiteral("DELETE FROM Gebruikers WHERE Naam = 'Bert'"));
            return int(QDialog::Accepted);
        });
        druk(Knop::Delete);
        QCOMPARE(m_dialogen->messageTexts(),
                 QStringList{QStringLiteral("De gebruiker is inmiddels op een andere werkplek verwijderd")});
        // No other user went in its place.
        QVERIFY(opgeslagen(QStringLiteral("Carla"), QStringLiteral("Naam")).isValid());
        QVERIFY(opgeslagen(QStringLiteral("Anna"), QStringLiteral("Naam")).isValid());
    }
};

int main(int argc, char **argv)
{
    ui::Application app(argc, argv);
    TestTbsSysteemGebr test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tbssysteemgebr.moc"
