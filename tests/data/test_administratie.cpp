/*
 * Tests that build administrations and users databases and open them through the data modules.
 * initTestCase makes one empty and one demo administration on a fixed day in a temporary
 * directory. Most slots then read those two files, either directly through db::Database or through
 * a Modules fixture that activates the tables on open and deactivates them on exit. Slots that
 * change a file or its schema mostly copy the demo file or make a file of their own.
 * dubbeleSleutel is the exception: it works on the demo file and cancels its record.
 */
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "routines/BankRoutines.h"
#include "data/AdministratieMaker.h"
#include "data/FactuurBTWBerekening.h"
#include "data/Schema.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "data/Wachtwoord.h"
#include "platform/core/Money.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "tests/data/DataModules.h"

using namespace orv;
using orv::testhulp::Modules;
namespace Maker = orv::AdministratieMaker;

namespace {

// The day every maker gets, so periods and demo dates do not depend on the clock.
const QDate Vandaag(2026, 6, 15);

// Keeps the type name before any '(' or space, in upper case, so "varchar(40)" and "VARCHAR NOT
// NULL" both give "VARCHAR".
QString soortVanType(const QString &type)
{
    return type.section(u'(', 0, 0).section(u' ', 0, 0).trimmed().toUpper();
}

} // namespace

// Creating administrations and users databases, and opening them through the
// data modules.
class TestAdministratie : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase and shared by the slots that only read these files.
    QString m_leeg, m_demo;

private slots:
    // Runs once before all other slots, so both files exist before any test opens them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_leeg = m_dir.filePath("leeg.mdb");
        m_demo = m_dir.filePath("demo.mdb");
        Maker::maakLeeg(m_leeg, Vandaag);
        Maker::maakDemo(m_demo, Vandaag);
    }

    // Every table and declared field is in the file, with its kind and with
    // NOT NULL on the key columns and the Yes/No columns; nothing more.
    void bestandVolgtSchema()
    {
        db::Database database;
        database.open(m_leeg);
        for (const schema::Tabel &t : schema::administratieTabellen()) {
            const QList<db::ColumnInfo> kolommen = database.columns(t.naam);
            // Equal counts mean the file has no column beyond the stored fields.
            QCOMPARE(kolommen.size(), int(t.opgeslagenVelden().size()));
            for (const db::ColumnInfo &k : kolommen) {
                const schema::Veld *v = t.veld(k.name);
                QVERIFY2(v && v->opgeslagen(), qPrintable(t.naam + "." + k.name));
                QCOMPARE(soortVanType(k.type), soortVanType(schema::kolomType(*v)));
                // NOT NULL is required exactly on key columns and Yes/No columns, and forbidden on
                // the others.
                QCOMPARE(k.notNull, t.sleutel.contains(v->naam) || v->soort == schema::Soort::JaNee);
            }
        }
        // The users table belongs to the separate users file that maakGebruikers makes, not to an
        // administration.
        QVERIFY(!database.hasTable("Gebruikers"));
    }

    void legeAdministratie()
    {
        db::Database database;
        database.open(m_leeg);
        // A fresh file has exactly one system row, which carries database version 22, and one
        // control record. It has no invoicing control record and no debtors.
        QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Systeem")").toInt(), 1);
        QCOMPARE(database.scalar(R"(SELECT "VersienummerDatabase" FROM "Systeem")").toInt(), 22);
        QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Controlebestand")").toInt(), 1);
        QCOMPARE(database.scalar(R"(SELECT count(*) FROM "FactuurControlebestand")").toInt(), 0);
        QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Debiteuren")").toInt(), 0);
    }

    void perioden()
    {
        Modules m(m_leeg);
        db::Table &ctr = *m.jet.TableACtr;
        // The control table holds a single record.
        ctr.first();
        QCOMPARE(ctr.fieldByName("Maximumperiode").asInteger(), 12);
        QCOMPARE(ctr.fieldByName("Begindatum01").asDateTime().date(), QDate(2026, 1, 1));
        QCOMPARE(ctr.fieldByName("Einddatum02").asDateTime().date(), QDate(2026, 2, 28));
        QCOMPARE(ctr.fieldByName("Begindatum12").asDateTime().date(), QDate(2026, 12, 1));
        QCOMPARE(ctr.fieldByName("Einddatum12").asDateTime().date(), QDate(2026, 12, 31));
        // Periods beyond Maximumperiode stay empty, up to the last declared one, 61.
        QVERIFY(ctr.fieldByName("Begindatum13").isNull());
        QVERIFY(ctr.fieldByName("Begindatum61").isNull());
        QCOMPARE(ctr.fieldByName("PercentageBTW01").asFloat(), 21.0);
    }

    // Opening through the data modules opens all 25 + 14 cursors (not ClieOp);
    // the second cursors open on demand; closing closes them all.
    void datamodulesOpenen()
    {
        for (const QString &pad : {m_leeg, m_demo}) {
            Modules m(pad);
            const QList<db::Dataset *> cursors = m.jet.Cursors().cursors();
            // jet's list holds the 25 ledger cursors and the 14 invoicing cursors.
            QCOMPARE(cursors.size(), 25 + 14);
            for (db::Dataset *c : cursors)
                QVERIFY2(c->isActive(), qPrintable(c->objectName()));
            // The ClieOp table and the second cursors stay closed after activation.
            QVERIFY(!m.jet.TableAClp->isActive());
            QVERIFY(!m.qrp.TableKDeb->isActive());

            // The second cursors are the Table children of qrp and facK, 11 plus 5, and they open
            // only on request.
            const QList<db::Table *> tweede = m.qrp.findChildren<db::Table *>() + m.facK.findChildren<db::Table *>();
            QCOMPARE(tweede.size(), 11 + 5);
            for (db::Table *t : tweede) {
                t->open();
                QVERIFY(t->isActive());
            }
            m.jet.TableAClp->open();   // declared right, even if the program never opens it
            m.jet.TableAClp->close();
            // A refresh with the second cursors open must not fail.
            m.jet.Cursors().VernieuwBestanden();
            for (db::Table *t : tweede)
                t->close();

            // The Modules destructor deactivates a second time, so deactivating must also work on
            // tables that are already inactive.
            m.jet.Cursors().ActiveerTabellen(false);
            for (db::Dataset *c : cursors)
                QVERIFY(!c->isActive());
        }
    }

    void velddeclaraties()
    {
        Modules m(m_demo);
        // Field counts include the calculated fields, such as calcNaam.
        QCOMPARE(m.jet.TableADeb->fieldCount(), 112);
        QVERIFY(m.jet.TableADeb->fieldByName("calcNaam").isCalculated());
        QCOMPARE(m.jet.TableADag->fieldCount(), 22);
        QCOMPARE(m.jet.TableAGrb->fieldByName("Credit14").def().displayFormat, QString("##,###,##0.00"));
        QCOMPARE(m.fac.TableFFac->fieldCount(), 45);
        QCOMPARE(m.fac.TableFOrdReg->fieldByName("Omschrijving").size(), 100);

        m.qrp.TableKDeb->open();
        // One field fewer than TableADeb, because the second cursor has no calcNaam.
        QCOMPARE(m.qrp.TableKDeb->fieldCount(), 111);
        QVERIFY(!m.qrp.TableKDeb->findField("calcNaam"));
        m.qrp.TableKCre->open();
        QCOMPARE(m.qrp.TableKCre->fieldByName("Fax").size(), 15);
        QCOMPARE(m.qrp.TableKCre->fieldByName("Vrijetekst3").size(), 30);
        // Each cursor declares its own sizes: Fax is 40 on the main cursor but 15 on the second
        // one.
        QCOMPARE(m.jet.TableACre->fieldByName("Fax").size(), 40);
        m.qrp.TableKDag->open();
        QCOMPARE(m.qrp.TableKDag->fieldCount(), 23);
        // The second journal cursor has one field more than TableADag's 22, and it comes last.
        QCOMPARE(m.qrp.TableKDag->field(22).name(), QString("InputOmschrAutomVullen"));
        m.qrp.TableKCtr->open();
        // The second control cursor declares every field of the schema's Controlebestand.
        QCOMPARE(m.qrp.TableKCtr->fieldCount(), int(schema::tabel("Controlebestand")->velden.size()));

        // The price list's currency comes from the second currency cursor.
        m.facK.TableKVal->open();
        m.facK.TableKPrl->open();
        QCOMPARE(m.facK.TableKPrl->fieldNames(),
                 QStringList({"Prijslijst", "Omschrijving", "Valutakode", "lookupValutakode"}));
        // The lookup field follows the stored fields and resolves to the currency text.
        QCOMPARE(m.facK.TableKPrl->fieldByName("lookupValutakode").asString(), QString("EUR"));
    }

    void dataSources()
    {
        // The modules are built without a database, since only their wiring is checked here.
        TStandJet jet;
        TStandFac fac(jet);
        TStandQrp qrp(jet);
        TStandFacK facK(jet);
        TStandGeb geb;
        const QList<QObject *> modules = {&jet, &fac, &qrp, &facK, &geb};
        QSet<QString> aan;
        int aantal = 0;
        for (QObject *module : modules) {
            for (db::DataSource *bron : module->findChildren<db::DataSource *>()) {
                ++aantal;
                QVERIFY(bron->dataset());
                // Each source carries its dataset's name, with "Table" replaced by "DataSource".
                QCOMPARE(bron->objectName(),
                         bron->dataset()->objectName().replace("Table", "DataSource"));
                if (bron->autoEdit())
                    aan << bron->objectName();
            }
        }
        // 56 sources, counted module by module: jet, fac, qrp, facK and geb.
        QCOMPARE(aantal, 26 + 14 + 10 + 5 + 1);
        // Only these sources start editing when a bound control changes. Every other source has
        // autoEdit off.
        QCOMPARE(aan, QSet<QString>({"DataSourceALog", "DataSourceKDeb", "DataSourceKCre", "DataSourceKDag",
                                     "DataSourceKRou", "DataSourceKOmzGrp", "DataSourceKPrl", "DataSourceKVal",
                                     "DataSourceKGrp", "DataSourceFPak", "DataSourceFPakReg"}));
        // The second control cursor has no data source.
        QVERIFY(!qrp.findChild<db::DataSource *>("DataSourceKCtr"));
        QCOMPARE(jet.TableAOvz->objectName(), QString("TableAOvz"));
        // Order is an SQL keyword, so the sort fields bracket it.
        QCOMPARE(fac.TableFOrdReg->sortFields(), QString("[Order],Regelnummer"));
        QCOMPARE(jet.QuerySubLeeg->sql(), QStringList({"Update Subtotalen",
                                                        "Set Debet=0, Credit=0, Narekening=0, Soort=0, Saldo=0;"}));
    }

    void globaleInstanties()
    {
        // No instance is registered before ZetStandJet.
        QVERIFY(!StandJet());
        {
            TStandJet jet;
            ZetStandJet(&jet);
            QCOMPARE(StandJet(), &jet);
        }
        QVERIFY(!StandJet());   // a destroyed instance is not answered
    }

    // A key the database already holds is refused, and the cursor keeps the
    // typed record.
    void dubbeleSleutel_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QStringList>("velden");
        QTest::addColumn<QVariantList>("waarden");
        QTest::newRow("factuur") << "FactuurFacturen" << QStringList{"Factuur", "Debiteurennummer"}
                                 << QVariantList{260001, 1001};
        QTest::newRow("order") << "FactuurOrders" << QStringList{"Order"} << QVariantList{1001};
        QTest::newRow("pakbon") << "FactuurPakbonnen" << QStringList{"Pakbon"} << QVariantList{1001};
        QTest::newRow("orderregel") << "FactuurOrderregels" << QStringList{"Order", "Regelnummer"}
                                    << QVariantList{1001, 2};
        QTest::newRow("factuurregel") << "FactuurFactuurregels" << QStringList{"Factuur", "Regelnummer"}
                                      << QVariantList{260003, 1};
        // The demo data holds KG-1001, so the key compares article numbers without regard to
        // letter case.
        QTest::newRow("artikel andere hoofdletters") << "FactuurArtikelen" << QStringList{"Artikelnummer"}
                                                     << QVariantList{"kg-1001"};
        QTest::newRow("prijslijstartikel") << "FactuurPrijslijstArtikelen"
                                           << QStringList{"Prijslijst", "Artikelnummer"}
                                           << QVariantList{1, "KT-3001"};
        QTest::newRow("debiteur") << "Debiteuren" << QStringList{"Nummer"} << QVariantList{1001};
        QTest::newRow("grootboekrekening") << "Grootboekrekeningen" << QStringList{"Nummer"} << QVariantList{8000};
        QTest::newRow("groep") << "Groepen" << QStringList{"Groep"} << QVariantList{1};
    }
    void dubbeleSleutel()
    {
        QFETCH(QString, tabel);
        QFETCH(QStringList, velden);
        QFETCH(QVariantList, waarden);
        Modules m(m_demo);
        db::Table *cursor = testhulp::cursorOp(m.jet, tabel);
        QVERIFY(cursor);
        // The count is taken first so the check can show that cancel leaves nothing behind.
        const int voor = cursor->recordCount();
        cursor->append();
        for (int i = 0; i < velden.size(); ++i)
            cursor->fieldByName(velden[i]).setValue(waarden[i]);
        // Refused by the table's rule (silent abort) or else by the database.
        bool geweigerd = false;
        try {
            // A refusal may come from the table's rule as db::Abort or from the database's key as
            // db::DatabaseError. Either one counts.
            cursor->post();
        } catch (const db::DatabaseError &) {
            geweigerd = true;
        } catch (const db::Abort &) {
            geweigerd = true;
        }
        QVERIFY(geweigerd);
        // After a refused post the cursor stays in Insert, with the typed values still in place.
        QCOMPARE(cursor->state(), db::Dataset::State::Insert);
        // cancel discards the new record, so the demo file keeps its rows.
        cursor->cancel();
        QCOMPARE(cursor->recordCount(), voor);
    }

    // A file of an earlier version lacks indexes added since: they are made
    // once, in one go; a table the file lacks is left alone. A new
    // administration has them all.
    void ontbrekendeIndexenAangevuld()
    {
        // A copy, so the demo file keeps its indexes for the other slots.
        const QString pad = m_dir.filePath("eerder.mdb");
        QVERIFY(QFile::copy(m_demo, pad));
        db::Database database;
        database.open(pad);
        const QString regels = QStringLiteral("ix_FactuurFactuurregels_Factuur_Artikelnummer_Aantal");
        const QString facturen = QStringLiteral("ix_FactuurFacturen_Datum");
        QVERIFY(database.indexNames("FactuurFactuurregels").contains(regels));
        // On a complete file nothing is made and the list is empty.
        QVERIFY(schema::vulIndexenAan(database).isEmpty());
        database.execute(QStringLiteral("DROP INDEX \"%1\"").arg(regels));
        database.execute(QStringLiteral("DROP INDEX \"%1\"").arg(facturen));
        // A missing table is skipped, and it is not recreated.
        database.execute(QStringLiteral("DROP TABLE FactuurPakbonnen"));
        QVERIFY(!database.indexNames("FactuurFactuurregels").contains(regels));
        // Returns the names of the indexes it made, the invoice index before the invoice-line
        // index.
        QCOMPARE(schema::vulIndexenAan(database), (QStringList{facturen, regels}));
        QVERIFY(database.indexNames("FactuurFactuurregels").contains(regels));
        QVERIFY(database.indexNames("FactuurFacturen").contains(facturen));
        QVERIFY(!database.hasTable("FactuurPakbonnen"));
        QVERIFY(schema::vulIndexenAan(database).isEmpty());
        // No transaction is left open after the indexes are made.
        QVERIFY(!database.inTransaction());
        // Open for reading only, a file that lacks one is read as it is.
        database.execute(QStringLiteral("DROP INDEX \"%1\"").arg(regels));
        database.close();
        database.openReadOnly(pad);
        // Read-only, nothing is made and the call returns an empty list.
        QVERIFY(schema::vulIndexenAan(database).isEmpty());
        QVERIFY(!database.indexNames("FactuurFactuurregels").contains(regels));
    }

    // A file of an earlier version lacks the program's own table of how each
    // invoice charged its VAT: it is made once; until then (and open for
    // reading only) no invoice has a record.
    void eigenTabelAangevuld()
    {
        // Works on a copy, so the demo file keeps its table.
        const QString pad = m_dir.filePath("zonderberekening.mdb");
        QVERIFY(QFile::copy(m_demo, pad));
        db::Database database;
        database.open(pad);
        QVERIFY(database.hasTable("FactuurBTWBerekening"));
        QVERIFY(schema::vulEigenTabellenAan(database).isEmpty());
        database.execute(QStringLiteral("DROP TABLE FactuurBTWBerekening"));
        database.close();
        database.openReadOnly(pad);
        // Read-only, the table is not made and the call returns an empty list.
        QVERIFY(schema::vulEigenTabellenAan(database).isEmpty());
        QVERIFY(!LeesFactuurBTWBerekening(database, 1));
        database.close();
        database.open(pad);
        // Until the table is made, a read finds no record and gives nullopt.
        QVERIFY(!LeesFactuurBTWBerekening(database, 1));
        // Names the one table it made, and only on the first call.
        QCOMPARE(schema::vulEigenTabellenAan(database), QStringList{"FactuurBTWBerekening"});
        QVERIFY(!database.inTransaction());
        QVERIFY(schema::vulEigenTabellenAan(database).isEmpty());

        // A record reads back as written, a second write replaces it, and a
        // removed one is gone; another invoice's record is left alone.
        FactuurBTWBerekening b;
        b.artikelenInclusiefBTW = true;
        b.btwBerekenen = true;
        // Six percentages, one for each VAT code 0 to 5. Raw 195000 is 19.5, with 10^4 raw per
        // unit.
        b.percentageBTW = {Money(), Money::fromUnits(21), Money::fromUnits(9), Money::fromRaw(195000), Money(), Money()};
        b.vrachtkostenBTWKode = 1;
        b.orderkostenBTWKode = 2;
        b.factuurkortingBTWKode = 3;
        // Raw -4200 is a correction of -0.42 on code 1.
        b.btwCorrectie[1] = Money::fromRaw(-4200);
        SchrijfFactuurBTWBerekening(database, 7, b);
        // Invoice 8 gets a default record, to show below that removing invoice 7 leaves it alone.
        SchrijfFactuurBTWBerekening(database, 8, FactuurBTWBerekening{});
        QCOMPARE(LeesFactuurBTWBerekening(database, 7), std::optional(b));
        b.percentageBTW[1] = Money::fromUnits(19);
        b.btwCorrectie[1] = Money();
        SchrijfFactuurBTWBerekening(database, 7, b);
        QCOMPARE(LeesFactuurBTWBerekening(database, 7), std::optional(b));
        // The second write replaced the row instead of adding one.
        QCOMPARE(database.scalar("SELECT count(*) FROM FactuurBTWBerekening WHERE Factuur=7").toInt(), 1);
        VerwijderFactuurBTWBerekening(database, 7);
        QVERIFY(!LeesFactuurBTWBerekening(database, 7));
        QCOMPARE(LeesFactuurBTWBerekening(database, 8), std::optional(FactuurBTWBerekening{}));

        // A debtor without VAT: no codes for the costs and the discount.
        FactuurInstellingen inst;
        inst.artikelenInclusiefBTW = true;
        inst.vrachtkostenBTWKode = 1;
        inst.orderkostenBTWKode = 2;
        inst.factuurkortingBTWKode = 3;
        inst.percentageBTW[2] = Money::fromUnits(9);
        // Without VAT the three cost and discount codes become 0, but the percentages are copied.
        const FactuurBTWBerekening zonder = BTWBerekeningVolgens(inst, false);
        QVERIFY(!zonder.btwBerekenen);
        QCOMPARE(zonder.vrachtkostenBTWKode + zonder.orderkostenBTWKode + zonder.factuurkortingBTWKode, 0);
        QCOMPARE(zonder.percentageBTW[2], Money::fromUnits(9));
        // With VAT the codes are kept as the settings give them.
        const FactuurBTWBerekening met = BTWBerekeningVolgens(inst, true);
        QCOMPARE(met.vrachtkostenBTWKode, 1);
        QCOMPARE(met.orderkostenBTWKode, 2);
        QCOMPARE(met.factuurkortingBTWKode, 3);
    }

    void ontbrekendVeldWeigertHeleAdministratie()
    {
        const QString pad = m_dir.filePath("kapot.mdb");
        Maker::maakLeeg(pad, Vandaag);
        {
            db::Database database;
            database.open(pad);
            database.execute(R"(ALTER TABLE "Debiteuren" DROP COLUMN "EmailBijlageFactuur")");
        }
        TStandJet jet;
        // Built so that the invoicing cursors join jet's list and are checked too.
        TStandFac fac(jet);
        jet.DAODatabaseHelvora->open(pad);
        // A single missing column makes activation throw.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, jet.Cursors().ActiveerTabellen(true));
        for (db::Dataset *c : jet.Cursors().cursors())
            QVERIFY2(!c->isActive(), qPrintable(c->objectName()));
    }

    // A refresh shows what another connection wrote and leaves an edit in
    // progress alone.
    void vernieuwen()
    {
        // A file of its own, since another connection adds a debtor to it.
        const QString pad = m_dir.filePath("vernieuw.mdb");
        Maker::maakDemo(pad, Vandaag);
        Modules m(pad);
        db::Table &deb = *m.jet.TableADeb;
        db::Table &art = *m.fac.TableFArt;
        const int debiteuren = deb.recordCount();
        // A lookup query joins the list like the cursors do.
        db::Query opzoeken(m.jet.DAODatabaseHelvora, {R"(SELECT "Nummer", "Naam" FROM "Debiteuren")",
                                                      R"(ORDER BY "Nummer")"});
        // A query added to the list is opened and refreshed along with the cursors.
        m.jet.Cursors().voegToe(&opzoeken);
        // Activating again opens the added query.
        m.jet.Cursors().ActiveerTabellen(true);
        QVERIFY(opzoeken.isActive());
        QCOMPARE(opzoeken.recordCount(), debiteuren);
        QVERIFY(art.locate("Artikelnummer", "KG-1001"));
        art.edit();
        // The change stays unposted, so the refresh below must keep it.
        art.fieldByName("Naam").setAsString("Gewijzigd");
        {
            db::Database ander;
            ander.open(pad);
            // Debtor 2000 is written by a second connection, outside the cursors.
            ander.execute(R"(INSERT INTO "Debiteuren" ("Nummer", "Naam") VALUES (2000, 'Nieuw'))");
        }
        // After the refresh the cursor and the query both show the new debtor.
        m.jet.Cursors().VernieuwBestanden();
        QCOMPARE(deb.recordCount(), debiteuren + 1);
        QVERIFY(deb.locate("Nummer", 2000));
        QCOMPARE(opzoeken.recordCount(), debiteuren + 1);
        QCOMPARE(art.state(), db::Dataset::State::Edit);
        QCOMPARE(art.fieldByName("Naam").asString(), QString("Gewijzigd"));
        art.cancel();
    }

    void checkAanwezig()
    {
        Modules m(m_demo);
        QVERIFY(m.jet.CheckAanwezig("Debiteuren", "Nummer", "1001"));
        QVERIFY(!m.jet.CheckAanwezig("Debiteuren", "Nummer", "12"));
        // The value is SQL literal text, so the caller quotes strings.
        QVERIFY(m.fac.CheckAanwezig("FactuurArtikelen", "Artikelnummer", "'KG-1001'"));
        // A quote inside the string is doubled.
        QVERIFY(!m.fac.CheckAanwezig("FactuurArtikelen", "Artikelnummer", "'Eetcafe ''t Pleintje'"));
        // A table name that is not a plain name makes the call throw.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 m.fac.CheckAanwezig("FactuurArtikelen; DROP TABLE Groepen", "Artikelnummer", "'x'"));
    }

    void bestaandBestandNietOverschrijven()
    {
        QFile f(m_leeg);
        const qint64 grootte = f.size();
        // The unary + turns each captureless lambda into a function pointer, so the braced list
        // has one element type.
        for (auto maak : {+[](const QString &p) { Maker::maakLeeg(p, Vandaag); },
                          +[](const QString &p) { Maker::maakDemo(p, Vandaag); },
                          +[](const QString &p) { Maker::maakGebruikers(p, "geheim"); }}) {
            try {
                maak(m_leeg);
                QFAIL("overschreven");
            } catch (const MaakFout &fout) {
                // Each maker refuses an existing path with a MaakFout whose message says it
                // exists.
                QVERIFY(fout.melding().contains("bestaat al"));
            }
        }
        // The size is unchanged, so no maker wrote to the file.
        QCOMPARE(QFile(m_leeg).size(), grootte);
    }

    // The business data go only into an administration's own tables: a
    // view by the name of one is refused at once, not read, and the file
    // stays as it was.
    void bedrijfsgegevensNietInEenView()
    {
        const QString pad = m_dir.filePath("view.mdb");
        Maker::maakNieuw(pad, Vandaag);
        {
            db::Database database;
            database.open(pad);
            database.execute("DROP TABLE Controlebestand");
            // Reading this view would not end, since its recursion has no bound.
            database.execute("CREATE VIEW Controlebestand AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                             "SELECT x + 1 FROM n) SELECT x AS Licentienaam FROM n WHERE x < 0");
        }
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes before the attempt, compared with those after it.
        const QByteArray ervoor = f.readAll();
        f.close();
        try {
            Maker::zetBedrijfsgegevens(pad, {{"Licentienaam", "Handel B.V."}});
            QFAIL("geschreven");
        } catch (const MaakFout &fout) {
            // The refusal names the file and the view.
            QCOMPARE(fout.melding(), pad + " kan niet geopend worden: Controlebestand is geen tabel maar een view");
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ervoor);
    }

    void mislukteAanmaakLaatNietsAchter()
    {
        // The directory does not exist, so creation fails and no file is left behind.
        const QString pad = m_dir.filePath("bestaat-niet/x.mdb");
        QVERIFY_THROWS_EXCEPTION(MaakFout, Maker::maakLeeg(pad, Vandaag));
        QVERIFY(!QFile::exists(pad));
        // Rows that break a key are written all or none.
        db::Database database;
        database.create(m_dir.filePath("dubbel.mdb"));
        Maker::maakTabellen(database, schema::administratieTabellen());
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 Maker::schrijfRijen(database, {{"Groepen", {{"Groep", 1}}},
                                                                {"Groepen", {{"Groep", 2}}},
                                                                {"Groepen", {{"Groep", 1}}}}));
        // The failed write leaves no transaction open.
        QVERIFY(!database.inTransaction());
        QCOMPARE(database.scalar(R"(SELECT count(*) FROM "Groepen")").toInt(), 0);
    }

    void gebruikers()
    {
        const QString pad = m_dir.filePath("OrvantaUsers.mdc");
        // An empty password is refused before any file is made.
        QVERIFY_THROWS_EXCEPTION(MaakFout, Maker::maakGebruikers(pad, ""));
        QVERIFY(!QFile::exists(pad));
        Maker::maakGebruikers(pad, "Zomer 2026!");
        TStandGeb geb;
        geb.DAODatabaseGebruiker->open(pad);
        geb.TableGeb->open();
        QCOMPARE(geb.TableGeb->recordCount(), 1);
        QCOMPARE(geb.TableGeb->fieldByName("Naam").asString(), QString("Factuur"));
        // The one user has all 50 rights set.
        QCOMPARE(geb.TableGeb->fieldByName("Rechten").asString(), QString(50, '1'));
        const QString hash = geb.TableGeb->fieldByName("Wachtwoord").asString();
        // The stored password is an argon2id hash in encoded form and does not contain the
        // password.
        QVERIFY(hash.startsWith("$argon2id$"));
        QVERIFY(!hash.contains("Zomer"));
        QVERIFY(controleerWachtwoord(hash, "Zomer 2026!"));
        // The check is case-sensitive.
        QVERIFY(!controleerWachtwoord(hash, "zomer 2026!"));
        QVERIFY(!controleerWachtwoord("", "Zomer 2026!"));
        // An empty or malformed hash gives false rather than an error.
        QVERIFY(!controleerWachtwoord("kapot", "Zomer 2026!"));
    }

    void bankgegevens()
    {
        // maakIban computes the two check digits and puts them after the country code.
        QCOMPARE(Bankgegevens::maakIban("NL", "ABNA0417164300"), QString("NL91ABNA0417164300"));
        QCOMPARE(Bankgegevens::maakIban("GB", "WEST12345698765432"), QString("GB82WEST12345698765432"));
        // A valid IBAN leaves remainder 1, and one changed check digit does not.
        QCOMPARE(Bankgegevens::ibanRest("NL91ABNA0417164300"), 1);
        QCOMPARE(Bankgegevens::ibanRest("NL92ABNA0417164300") == 1, false);
        QVERIFY(Bankgegevens::elfproef(123456789));
        QVERIFY(!Bankgegevens::elfproef(123456788));
        QSet<qint64> gezien;
        for (int n = 0; n < 300; ++n) {
            // elfproefNummer gives nine-digit numbers that pass the check. The 300 numbers checked
            // here are all different.
            const qint64 nummer = Bankgegevens::elfproefNummer(n);
            QVERIFY(nummer > 100000000 && nummer <= 999999999);
            QVERIFY(Bankgegevens::elfproef(nummer));
            // The double form of the check accepts the same numbers.
            QVERIFY(ElfproefGeldig(double(nummer)));
            gezien << nummer;
        }
        QCOMPARE(gezien.size(), 300);
    }

    // Every text of the demo rows fits its field whole, so nothing the demo
    // shows (on screen or printed) is cut short.
    void demoTekstenPassen()
    {
        QStringList teLang;
        // Collects every text that is too long, so one failure reports all of them.
        for (const Rij &r : Maker::demoRijen(Vandaag)) {
            const schema::Tabel *tabel = schema::tabel(r.tabel);
            QVERIFY2(tabel, qPrintable(r.tabel));
            for (const auto &[naam, waarde] : r.waarden) {
                const schema::Veld *veld = tabel->veld(naam);
                QVERIFY2(veld, qPrintable(r.tabel + "." + naam));
                if (veld->soort != schema::Soort::Tekst)
                    continue;
                const QString tekst = waarde.toString();
                // Compares QString::size, in UTF-16 units, with the field's width.
                if (tekst.size() > veld->breedte)
                    teLang << QStringLiteral("%1.%2 (%3 > %4): %5")
                                  .arg(r.tabel, naam).arg(tekst.size()).arg(veld->breedte).arg(tekst);
            }
        }
        QVERIFY2(teLang.isEmpty(), qPrintable(teLang.join(u'\n')));
    }

    // The demo data is valid: bank numbers, references, VAT codes, statuses
    // and totals that agree with their lines.
    void demoGegevens()
    {
        Modules m(m_demo);
        db::Table &deb = *m.jet.TableADeb;
        QVERIFY(deb.recordCount() >= 24);
        // A first pass gathers the debtor numbers, so an invoice debtor may refer to any debtor.
        QSet<qint64> debiteuren;
        for (deb.first(); !deb.eof(); deb.next())
            debiteuren << deb.fieldByName("Nummer").asInteger();
        int metIban = 0;
        for (deb.first(); !deb.eof(); deb.next()) {
            const QString naam = deb.fieldByName("Naam").asString();
            const QString iban = deb.fieldByName("IBAN").asString();
            QVERIFY2(IbanGeldig(iban), qPrintable(naam + " " + iban));
            QVERIFY2(BicGeldig(deb.fieldByName("BIC").asString()), qPrintable(naam));
            // The bank account number is stored as a float.
            QVERIFY2(ElfproefGeldig(deb.fieldByName("Bankrekening").asFloat()), qPrintable(naam));
            metIban += iban.isEmpty() ? 0 : 1;
            const qint64 fdeb = deb.fieldByName("Factuurdebiteur").asInteger();
            QVERIFY(fdeb == 0 || debiteuren.contains(fdeb));
            QVERIFY(m.fac.TableFRou->locate("Route", qlonglong(deb.fieldByName("Route").asInteger())));
            QVERIFY(m.fac.TableFGrp->locate("Groep", qlonglong(deb.fieldByName("Groep").asInteger())));
            const qint64 prl = deb.fieldByName("Prijslijst").asInteger();
            QVERIFY(prl == 0 || m.fac.TableFPrl->locate("Prijslijst", qlonglong(prl)));
            QVERIFY(m.fac.TableFVal->locate("Valutakode", qlonglong(deb.fieldByName("Valutakode").asInteger())));
            const double korting = deb.fieldByName("FactuurkortingPercentage").asFloat();
            QVERIFY(korting >= 0 && korting <= 50);
        }
        // Every debtor has an IBAN.
        QCOMPARE(metIban, deb.recordCount());

        for (db::Table *t : {m.jet.TableACre, m.jet.TableADag})
            for (t->first(); !t->eof(); t->next()) {
                QVERIFY(IbanGeldig(t->fieldByName("IBAN").asString()));
                // The journals keep the account number in Rekeningnummer.
                QVERIFY(ElfproefGeldig(t->fieldByName(t == m.jet.TableADag ? "Rekeningnummer" : "Bankrekening").asFloat()));
            }

        // Articles: VAT codes 0..5, existing turnover groups, the free-text article.
        db::Table &art = *m.fac.TableFArt;
        // The free-text article Tekst is present.
        QVERIFY(art.locate("Artikelnummer", "Tekst"));
        for (art.first(); !art.eof(); art.next()) {
            const qint64 btw = art.fieldByName("BTWKode").asInteger();
            QVERIFY(btw >= 0 && btw <= 5);
            QVERIFY(m.fac.TableFOmzGrp->locate("Omzetgroep", qlonglong(art.fieldByName("Omzetgroep").asInteger())));
        }
        db::Table &omz = *m.fac.TableFOmzGrp;
        for (omz.first(); !omz.eof(); omz.next())
            for (int i = 1; i <= 4; ++i)
                QVERIFY(m.jet.TableAGrb->locate("Nummer", qlonglong(omz.fieldByName(QString("GrootboekOmzet%1").arg(i)).asInteger())));

        // Two price lists whose prices deviate from the articles' own.
        db::Table &prlArt = *m.fac.TableFPrlArt;
        QSet<qint64> lijsten;
        for (prlArt.first(); !prlArt.eof(); prlArt.next()) {
            lijsten << prlArt.fieldByName("Prijslijst").asInteger();
            QVERIFY(art.locate("Artikelnummer", prlArt.fieldByName("Artikelnummer").asString()));
            // Every price list price differs from the article's Prijs0.
            QVERIFY(prlArt.fieldByName("Prijs").asMoney() != art.fieldByName("Prijs0").asMoney());
        }
        QCOMPARE(lijsten, QSet<qint64>({1, 2}));

        // Statuses: invoices 0, 1 and 2; orders concept, partial and done;
        // packing slips open and printed.
        auto statussen = [](db::Table &t) {
            QSet<qint64> s;
            for (t.first(); !t.eof(); t.next())
                s << t.fieldByName("KodeVerwerking").asInteger();
            return s;
        };
        QCOMPARE(statussen(*m.fac.TableFFac), QSet<qint64>({0, 1, 2}));
        // The order statuses are 0, 1 and 10.
        QCOMPARE(statussen(*m.fac.TableFOrd), QSet<qint64>({0, 1, 10}));
        QCOMPARE(statussen(*m.fac.TableFPak), QSet<qint64>({0, 1}));

        // Order lines: a completed order has every line delivered.
        db::Table &ord = *m.fac.TableFOrd;
        db::Table &ordReg = *m.fac.TableFOrdReg;
        for (ordReg.first(); !ordReg.eof(); ordReg.next()) {
            QVERIFY(ord.locate("Order", qlonglong(ordReg.fieldByName("Order").asInteger())));
            const qint64 regelStatus = ordReg.fieldByName("KodeVerwerking").asInteger();
            const bool geleverd = ordReg.fieldByName("AantalGeleverd").asMoney() == ordReg.fieldByName("Aantal").asMoney()
                                  && ordReg.fieldByName("AantalBackorder").asMoney().isZero();
            // A line has status 10 exactly when all of it is delivered and nothing is on
            // backorder.
            QCOMPARE(regelStatus == 10, geleverd);
            if (ord.fieldByName("KodeVerwerking").asInteger() == 10)
                QCOMPARE(regelStatus, 10);
            if (ord.fieldByName("KodeVerwerking").asInteger() == 0)
                QVERIFY(ordReg.fieldByName("AantalGeleverd").asMoney().isZero());
        }

        // Invoices: the header totals agree with the lines.
        db::Table &fac = *m.fac.TableFFac;
        db::Table &facReg = *m.fac.TableFFacReg;
        for (fac.first(); !fac.eof(); fac.next()) {
            const qint64 nummer = fac.fieldByName("Factuur").asInteger();
            QVERIFY(debiteuren.contains(fac.fieldByName("Debiteurennummer").asInteger()));
            Money regels;
            // For each invoice, the loop scans all lines and keeps those of its number.
            for (facReg.first(); !facReg.eof(); facReg.next())
                if (facReg.fieldByName("Factuur").asInteger() == nummer) {
                    regels += facReg.fieldByName("Regeltotaal").asMoney();
                    QVERIFY(m.fac.TableFArt->locate("Artikelnummer", facReg.fieldByName("Artikelnummer").asString()));
                }
            QVERIFY(!regels.isZero());
            const Money subtotaal = fac.fieldByName("ValutaSubtotaal").asMoney();
            // The subtotal is the sum of the lines plus the freight and order costs.
            QCOMPARE(subtotaal, regels + fac.fieldByName("ValutaVrachtkosten").asMoney()
                                    + fac.fieldByName("ValutaOrderkosten").asMoney());
            Money bases, btw;
            // Bases run over codes 0 to 5, while amounts run over codes 1 to 5: code 0 has a base
            // but no VAT.
            for (int k = 0; k <= 5; ++k)
                bases += fac.fieldByName(QString("ValutaBTWBasis%1").arg(k)).asMoney();
            for (int k = 1; k <= 5; ++k)
                btw += fac.fieldByName(QString("ValutaBTWBedrag%1").arg(k)).asMoney();
            const Money korting = fac.fieldByName("FactuurkortingBedrag").asMoney();
            // Together the bases equal the subtotal less the invoice discount.
            QCOMPARE(bases, subtotaal - korting);
            // The invoice total is the subtotal, less the discount, plus the VAT.
            QCOMPARE(fac.fieldByName("ValutaFactuurbedrag").asMoney(), subtotaal - korting + btw);
        }

        // The control record's last numbers cover the documents.
        db::Table &fctr = *m.fac.TableFCtr;
        fctr.first();
        QCOMPARE(fac.recordCount() > 0, true);
        fac.last();
        // The control record's last invoice number equals that of the last invoice in the cursor's
        // order. The same holds for orders and packing slips below.
        QCOMPARE(fctr.fieldByName("Factuurnummer").asInteger(), fac.fieldByName("Factuur").asInteger());
        ord.last();
        QCOMPARE(fctr.fieldByName("Ordernummer").asInteger(), ord.fieldByName("Order").asInteger());
        m.fac.TableFPak->last();
        QCOMPARE(fctr.fieldByName("Pakbonnummer").asInteger(), m.fac.TableFPak->fieldByName("Pakbon").asInteger());
        QVERIFY(IbanGeldig(fctr.fieldByName("NIBAN").asString()));
        QVERIFY(ElfproefGeldig(fctr.fieldByName("NRekening").asFloat()));
        // The invoicing journal exists.
        QVERIFY(m.jet.TableADag->locate("Nummer", qlonglong(fctr.fieldByName("DagboekFacturering").asInteger())));
        const QDate begin = fctr.fieldByName("Begindatum").asDateTime().date();
        const QDate eind = fctr.fieldByName("Einddatum").asDateTime().date();
        for (fac.first(); !fac.eof(); fac.next()) {
            const QDate d = fac.fieldByName("Datum").asDateTime().date();
            // Every invoice date lies within the control record's period.
            QVERIFY(d >= begin && d <= eind);
        }
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestAdministratie)
#include "test_administratie.moc"
