// Closing the invoicing year on a real administration, through the data
// modules as the program has them: the next year (29 February included),
// the refusal while invoices are not integrated, the rule of the control
// record, a failure inside the transaction, and a second workstation that
// holds the write lock.

#include <QTest>

#include "admin/Jaarafsluiting.h"
#include "data/RegelKoppeling.h"
#include "tests/admin/LangeRunFixture.h"
#include "tests/data/DataModules.h"

using namespace orv;
using orv::testhulp::RunAdministratie;

namespace {

// The administration with the data modules of the program on it, the log
// book written through their log cursor.
struct Omgeving {
    // The control record is written before the modules are made on the file. Ordernummer 7 is
    // later checked to come through the closing unchanged.
    explicit Omgeving(QDate begin = QDate(2002, 1, 1), QDate eind = QDate(2002, 12, 31))
    {
        a.db.execute("UPDATE FactuurControlebestand SET Begindatum=:B, Einddatum=:E, Ordernummer=7",
                     {{"B", begin}, {"E", eind}});
        modules = std::make_unique<testhulp::Modules>(a.pad());
        koppelLogboek(modules->jet.TableALog);
        // Every message from the control record's rule is collected here, so regelWeigert can
        // check which message was told and when.
        modules->fac.Regels().zetMelder([this](const QString &tekst) { meldingen << tekst; });
    }
    // The destructor body runs before the members are destroyed, so the log book is unhooked while
    // the modules' log cursor still exists.
    ~Omgeving() { koppelLogboek(nullptr); }

    // Invoices with these statuses, numbered on after the last.
    void facturen(std::initializer_list<int> statussen)
    {
        // Numbering goes on from the highest invoice, or from 0 on an empty table, so later calls
        // add no duplicate numbers; after facturen({2}), facturen({2, 0}) writes numbers 2 and 3.
        qint64 nummer = a.getal("SELECT COALESCE(MAX(Factuur), 0) FROM FactuurFacturen");
        for (int status : statussen)
            AdministratieMaker::schrijfRijen(a.db, {testhulp::rij("FactuurFacturen", {{"Factuur", ++nummer},
                                                                                     {"Debiteurennummer", 1},
                                                                                     {"KodeVerwerking", status}})});
    }
    QStringList jaar() { return a.rijen("SELECT Begindatum, Einddatum FROM FactuurControlebestand"); }
    // Each call makes a fresh run on the modules' database. foutBij is handed to zetFoutBij;
    // callers that expect success use the default 0.
    JaarafsluitingUitkomst afsluiten(int foutBij = 0)
    {
        Jaarafsluiting run(*modules->jet.DAODatabaseHelvora, modules->fac);
        run.zetFoutBij(foutBij);
        return run.JaarAfsluiten();
    }

    RunAdministratie a;
    std::unique_ptr<testhulp::Modules> modules;
    QStringList meldingen;
};

// This is the text a date column reads back as: the ISO date followed by midnight with
// milliseconds, for example 2003-01-01T00:00:00.000.
QString iso(QDate d)
{
    return d.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

} // namespace

class TestJaarafsluiting : public QObject {
    Q_OBJECT

private slots:
    // In each row the new year begins the day after the old end. Around February the end falls on
    // 29 February in a leap year and on 28 February after one; 2003-03-01 to 2004-02-28 closes to
    // 2004-02-29 to 2005-02-28.
    void volgendJaar_data()
    {
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("eind");
        QTest::addColumn<QDate>("nieuwBegin");
        QTest::addColumn<QDate>("nieuwEind");
        QTest::newRow("kalenderjaar") << QDate(2002, 1, 1) << QDate(2002, 12, 31) << QDate(2003, 1, 1) << QDate(2003, 12, 31);
        QTest::newRow("naar een schrikkeljaar") << QDate(2002, 3, 1) << QDate(2003, 2, 28) << QDate(2003, 3, 1)
                                                << QDate(2004, 2, 29);
        QTest::newRow("uit een schrikkeljaar") << QDate(2003, 3, 1) << QDate(2004, 2, 29) << QDate(2004, 3, 1)
                                               << QDate(2005, 2, 28);
        QTest::newRow("begint op 29 februari") << QDate(2003, 3, 1) << QDate(2004, 2, 28) << QDate(2004, 2, 29)
                                               << QDate(2005, 2, 28);
        QTest::newRow("boekjaar juli") << QDate(2023, 7, 1) << QDate(2024, 6, 30) << QDate(2024, 7, 1)
                                       << QDate(2025, 6, 30);
    }
    void volgendJaar()
    {
        QFETCH(QDate, begin);
        QFETCH(QDate, eind);
        QFETCH(QDate, nieuwBegin);
        QFETCH(QDate, nieuwEind);
        const Factuurjaar nieuw = Jaarafsluiting::volgendJaar({begin, eind});
        QCOMPARE(nieuw.begin, nieuwBegin);
        QCOMPARE(nieuw.eind, nieuwEind);

        // Closing such a year in the file: only the dates move.
        Omgeving o(begin, eind);
        // Status 2 counts in neither figure of the refusal message, so these two invoices let the
        // closing go through.
        o.facturen({2, 2});
        const QStringList voor = o.a.gegevens();
        QCOMPARE(o.afsluiten().soort, JaarafsluitingUitkomst::Soort::Gereed);
        QCOMPARE(o.jaar(), QStringList{iso(nieuwBegin) + u'|' + iso(nieuwEind)});
        QStringList na = o.a.gegevens();
        // The closing adds no rows and removes none; the number of entries stays the same.
        QCOMPARE(na.size(), voor.size());
        QCOMPARE(o.a.rijen("SELECT Factuurnummer, Ordernummer, Pakbonnummer FROM FactuurControlebestand"),
                 QStringList{"500|7|100"});
        // A closing that succeeds writes only its description line to the log book.
        QCOMPARE(o.a.logregels(), QStringList{Jaarafsluiting::omschrijving({begin, eind})});
        // The module's own table must show the new end date, not only the file.
        QCOMPARE(o.modules->fac.TableFCtr->fieldByName(QStringLiteral("Einddatum")).asDateTime().date(), nieuwEind);
    }

    void omschrijving()
    {
        QCOMPARE(Jaarafsluiting::omschrijving({QDate(2002, 1, 1), QDate(2002, 12, 31)}),
                 QStringLiteral("Huidig jaar van 01-01-2002 t/m 31-12-2002 wordt afgesloten"));
    }

    void geenFacturen()
    {
        Omgeving o;
        QCOMPARE(o.afsluiten().soort, JaarafsluitingUitkomst::Soort::Gereed);
        QCOMPARE(o.jaar(), QStringList{iso(QDate(2003, 1, 1)) + u'|' + iso(QDate(2003, 12, 31))});
    }

    // Invoices that are not integrated refuse the closing with their counts;
    // nothing is written, the log book neither (the caller logs the message).
    void nietVerwerkt_data()
    {
        QTest::addColumn<QList<int>>("statussen");
        QTest::addColumn<QString>("melding");
        // The message gives the count of status 0, then the count of status 1; status 2 counts in
        // neither, so {2, 0, 1, 1, 1} gives 1/3.
        QTest::newRow("een concept, drie geprint") << QList<int>{2, 0, 1, 1, 1} << "Niet alle facturen zijn verwerkt 1/3";
        QTest::newRow("een concept") << QList<int>{0} << "Niet alle facturen zijn verwerkt 1/0";
        QTest::newRow("een geprint") << QList<int>{2, 1, 2} << "Niet alle facturen zijn verwerkt 0/1";
    }
    void nietVerwerkt()
    {
        QFETCH(QList<int>, statussen);
        QFETCH(QString, melding);
        Omgeving o;
        int nummer = 0;
        for (int status : statussen)
            AdministratieMaker::schrijfRijen(o.a.db, {testhulp::rij("FactuurFacturen", {{"Factuur", ++nummer},
                                                                                       {"KodeVerwerking", status}})});
        const QStringList voor = o.a.inhoud();
        const JaarafsluitingUitkomst u = o.afsluiten();
        QCOMPARE(u.soort, JaarafsluitingUitkomst::Soort::NietVerwerkt);
        QCOMPARE(u.melding, melding);
        // All of the content is compared, so a refusal may write nothing anywhere.
        QCOMPARE(o.a.inhoud(), voor);
    }

    // Another workstation adds a concept invoice after the first count: the
    // count under the write lock refuses the closing all the same.
    void factuurTussendoor()
    {
        Omgeving o;
        o.facturen({2});
        Jaarafsluiting run(*o.modules->jet.DAODatabaseHelvora, o.modules->fac);
        // The callback runs after the first count and adds a concept (status 0). The message 1/0
        // shows that the second count saw it.
        run.zetNaTelling([&] { o.facturen({2, 0}); });
        const JaarafsluitingUitkomst u = run.JaarAfsluiten();
        QCOMPARE(u.soort, JaarafsluitingUitkomst::Soort::NietVerwerkt);
        QCOMPARE(u.melding, QStringLiteral("Niet alle facturen zijn verwerkt 1/0"));
        QCOMPARE(o.jaar(), QStringList{iso(QDate(2002, 1, 1)) + u'|' + iso(QDate(2002, 12, 31))});
        // A refusal under the write lock must leave no transaction open behind it.
        QVERIFY(!o.modules->jet.DAODatabaseHelvora->inTransaction());
    }

    // The rule of the control record refuses the post: its message is told
    // once the transaction has ended; the year stays.
    void regelWeigert()
    {
        Omgeving o;
        o.a.db.execute("UPDATE FactuurControlebestand SET Factuurnummer=-1");
        // The record is changed in the file directly, so the module's table is refreshed to see
        // Factuurnummer -1 before the closing.
        o.modules->fac.TableFCtr->refresh();
        const QStringList voor = o.a.gegevens();
        const JaarafsluitingUitkomst u = o.afsluiten();
        QCOMPARE(u.soort, JaarafsluitingUitkomst::Soort::Afgebroken);
        // A refusal by the rule comes through the melder, not as fout.
        QVERIFY(u.fout.isEmpty());
        QCOMPARE(o.meldingen, QStringList{"Factuurnummer niet correct; "});
        QCOMPARE(o.a.gegevens(), voor);
        QCOMPARE(o.a.logregels(), (QStringList{Jaarafsluiting::omschrijving({QDate(2002, 1, 1), QDate(2002, 12, 31)}),
                                               "VERWERKING IS AFGEBROKEN"}));
        // The control record must not be left in edit mode after the aborted post.
        QVERIFY(!o.modules->fac.TableFCtr->isEditing());
    }

    void foutHalverwege()
    {
        Omgeving o;
        o.facturen({2});
        const QStringList log{Jaarafsluiting::omschrijving({QDate(2002, 1, 1), QDate(2002, 12, 31)}),
                              "Schrijven mislukt (proef)", "VERWERKING IS AFGEBROKEN"};
        // Each failing run n must end Afgebroken with the test's message and leave the module's
        // end date at the old year.
        testhulp::foutProeven(o.a, 2, log, [&](int n) {
            const JaarafsluitingUitkomst u = o.afsluiten(n);
            QCOMPARE(u.soort, JaarafsluitingUitkomst::Soort::Afgebroken);
            QCOMPARE(u.fout, QStringLiteral("Schrijven mislukt (proef)"));
            QCOMPARE(o.modules->fac.TableFCtr->fieldByName(QStringLiteral("Einddatum")).asDateTime().date(),
                     QDate(2002, 12, 31));
        });
        // After all the failed runs a clean closing still succeeds, so a failure leaves nothing
        // behind that blocks the next try.
        QCOMPARE(o.afsluiten().soort, JaarafsluitingUitkomst::Soort::Gereed);
    }

    void schrijfslotBezet()
    {
        Omgeving o;
        // The closing's error text is taken while another process holds the write lock. Once the
        // lock is free, the closing goes through.
        testhulp::bijBezetSchrijfslot(o.a, *o.modules->jet.DAODatabaseHelvora, [&] { return o.afsluiten().fout; });
        QCOMPARE(o.afsluiten().soort, JaarafsluitingUitkomst::Soort::Gereed);
    }
};

// Started with "--schrijfslot" and a path, this process runs testhulp::houdSchrijfslot on that
// path instead of the tests and returns its result. argc > 2 makes sure the path argument is
// there.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--schrijfslot") == 0)
        return testhulp::houdSchrijfslot(app.arguments().at(2));
    TestJaarafsluiting test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_jaarafsluiting.moc"
