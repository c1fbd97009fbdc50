/*
 * Runs the same rules against a real demo administration through the data modules. One demo file
 * is made per run, and each test builds a Modules that opens it, activates the cursors and sends
 * the messages and log lines of both rule bindings into lists. The tests check that every demo
 * record passes its post rule and that a refused post or delete throws db::Abort with the joined
 * message. They also check that a typed value outside a rule's range stays in the field for the
 * rule to refuse, and that the control record is filled in only once.
 */
#include <QTemporaryDir>
#include <QTest>

#include "RegelFake.h"
#include "DataModules.h"
#include "data/AdministratieMaker.h"
#include "data/FactuurControlebestand.h"
#include "data/RegelKoppeling.h"
#include "data/StandFac.h"
#include "data/StandFacK.h"
#include "data/StandFacRegels.h"
#include "data/StandJet.h"
#include "data/StandJetRegels.h"
#include "data/StandQrp.h"
#include "platform/core/Format.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"

using namespace orv;
using namespace orv::regels;
namespace Maker = orv::AdministratieMaker;

namespace {

// Member order matters: jet is built first because fac and qrp take it, and members are destroyed
// in reverse order.
struct Modules {
    TStandJet jet;
    TStandFac fac{jet};
    TStandQrp qrp{jet};
    QStringList meldingen;
    QStringList logboek;

    explicit Modules(const QString &pad)
    {
        jet.DAODatabaseHelvora->open(pad);
        jet.Cursors().ActiveerTabellen(true);
        for (Regelbinding *b : {&jet.Regels(), &fac.Regels()}) {
            b->zetMelder([this](const QString &t) { meldingen << t; });
            b->zetLogboek([this](const QString &t) { logboek << t; });
        }
    }
    ~Modules()
    {
        // Tests open TableKDeb themselves, so it is closed here before the tables are deactivated
        // and the database closed.
        qrp.TableKDeb->close();
        jet.Cursors().ActiveerTabellen(false);
        jet.DAODatabaseHelvora->close();
    }
};

// A copy of the cursor's current record in which every field counts as changed.
test::FakeRecord kopie(db::Dataset &cursor)
{
    QVariantHash velden;
    for (int i = 0; i < cursor.fieldCount(); ++i)
        velden.insert(cursor.field(i).name(), cursor.field(i).value());
    test::FakeRecord r(velden);
    // Marking every key makes the rules see the whole record as typed in.
    r.markeer(velden.keys());
    return r;
}

} // namespace

// The rules on the cursors of the data modules.
class TestStandRegels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_demo;

private slots:
    // One demo file serves all tests; each test cancels or is refused, so the file stays as it was
    // made.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath("demo.mdb");
        Maker::maakDemo(m_demo);
    }

    // Every record of the demo administration passes the post rule of its
    // table, the period part of the control record included.
    void demoVoldoetAanRegels()
    {
        Modules m(m_demo);
        m.qrp.TableKDeb->open();
        Regelset regels = standJetRegels();
        // Merges the invoice rules in, so invoice tables are checked too.
        regels.insert(standFacRegels());
        int gecontroleerd = 0;
        for (db::Dataset *c : m.jet.Cursors().cursors()) {
            auto *cursor = qobject_cast<db::Table *>(c);
            QVERIFY(cursor);
            const TabelRegels tabelRegels = regels.value(cursor->tableName());
            // Tables without a post rule are skipped.
            if (!tabelRegels.voorPost)
                continue;
            // The environment uses the cursors of the module that owns the table's rules.
            const Regelbinding &binding =
                standFacRegels().contains(cursor->tableName()) ? m.fac.Regels() : m.jet.Regels();
            for (cursor->first(); !cursor->eof(); cursor->next()) {
                const db::Bookmark plaats = cursor->bookmark();
                test::FakeRecord r = kopie(*cursor);
                DatabaseOmgeving o(*m.jet.DAODatabaseHelvora, binding.cursors());
                QCOMPARE(tabelRegels.voorPost(r, o), QString());
                // Lookups in the rule may move this cursor, and without the bookmark the loop
                // could skip or repeat records.
                cursor->gotoBookmark(plaats); // the checks may have positioned it
                ++gecontroleerd;
            }
        }
        // Guards against a loop that checked almost nothing and passed.
        QVERIFY(gecontroleerd > 50);
    }

    void weigeringViaModule()
    {
        Modules m(m_demo);
        db::Table &deb = *m.jet.TableADeb;
        m.qrp.TableKDeb->open();
        deb.last();
        const qint64 hoogste = deb.fieldByName("Nummer").asInteger();
        deb.append();
        // A new debtor is proposed the number after the highest one.
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), hoogste + 1);
        deb.fieldByName("IBAN").setAsString("NL91ABNA0417164301");
        // No debtor has a number above the highest, so hoogste + 5 cannot exist.
        deb.fieldByName("Factuurdebiteur").setAsInteger(hoogste + 5);
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.post());
        // Both refusals arrive as one joined message.
        QCOMPARE(m.meldingen, QStringList{"IBAN is ongeldig; Factuurdebiteur niet aanwezig; "});
        deb.cancel();

        // A debtor of the demo data with a concept invoice cannot go.
        const QVariant klant = m.jet.DAODatabaseHelvora->scalar(
            "SELECT Debiteurennummer FROM FactuurFacturen WHERE KodeVerwerking = 0");
        QVERIFY(!klant.isNull());
        QVERIFY(deb.locate("Nummer", klant));
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.deleteRecord());
        // The refused delete adds a second message.
        QCOMPARE(m.meldingen.size(), 2);
    }

    // Where a table rule has a message for a value, the field takes the typed
    // value and the rule refuses it with that message; nothing is dropped
    // without a word.
    void getypteWaardeKrijgtMeldingVanRegel_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("melding");
        // Values are typed in the Dutch format with a decimal comma, as fmt::parseFloat reads
        // them.
        QTest::newRow("discount above 50") << "Debiteuren" << "FactuurkortingPercentage" << "50,01"
                                           << "Factuurkorting niet juist; ";
        QTest::newRow("discount below 0") << "Debiteuren" << "FactuurkortingPercentage" << "-1"
                                          << "Factuurkorting niet juist; ";
        QTest::newRow("journal above 255") << "Dagboeken" << "Nummer" << "256"
                                           << "Nummer mag niet groter dan 255 zijn; ";
        QTest::newRow("journal 0") << "Dagboeken" << "Nummer" << "0" << "Nummer mag niet 0 zijn; ";
        QTest::newRow("cost type above 20") << "Kostensoorten" << "Nummer" << "21"
                                            << "Nummer mag niet groter dan 20 zijn; ";
        QTest::newRow("negative invoice number") << "FactuurControlebestand" << "Factuurnummer" << "-3"
                                                 << "Factuurnummer niet correct; ";
        QTest::newRow("negative copies") << "FactuurControlebestand" << "AantalFacturen" << "-1"
                                         << "Aantal moet groter of gelijk aan nul zijn; ";
        QTest::newRow("negative order costs") << "FactuurControlebestand" << "Orderkosten" << "-0,01"
                                              << "Orderkosten moet groter of gelijk aan nul zijn; ";
    }
    void getypteWaardeKrijgtMeldingVanRegel()
    {
        QFETCH(QString, tabel);
        QFETCH(QString, veld);
        QFETCH(QString, getypt);
        QFETCH(QString, melding);
        Modules m(m_demo);
        db::Table *cursor = testhulp::cursorOp(m.jet, tabel);
        QVERIFY(cursor);
        cursor->first();
        cursor->edit();
        db::Field &f = cursor->fieldByName(veld);
        f.setText(getypt);
        QCOMPARE(f.text().isEmpty(), false);
        // The field keeps the typed value instead of clearing it, so the rule, not the field,
        // refuses it.
        QCOMPARE(f.asFloat(), *fmt::parseFloat(getypt));
        QVERIFY_THROWS_EXCEPTION(db::Abort, cursor->post());
        QCOMPARE(m.meldingen, QStringList{melding});
        // After the refusal the record stays in Edit with the value intact.
        QCOMPARE(cursor->state(), db::Dataset::State::Edit);
        QCOMPARE(f.asFloat(), *fmt::parseFloat(getypt));
        cursor->cancel();
    }

    // The VAT code of the invoice discount takes 0..5 like the other VAT codes;
    // a typed code outside that is cleared.
    void factuurkortingBtwKode()
    {
        Modules m(m_demo);
        db::Table &ctr = *m.fac.TableFCtr;
        ctr.edit();
        db::Field &kode = ctr.fieldByName("FactuurkortingBTWKode");
        // Setting 6 as text clears the field, while setting 6 as an integer throws a FieldError.
        kode.setText("5");
        QCOMPARE(kode.asInteger(), 5);
        kode.setText("6");
        QVERIFY(kode.isNull());
        QVERIFY_THROWS_EXCEPTION(db::FieldError, kode.setAsInteger(6));
        ctr.cancel();
    }

    void standaardControlebestandBijOpenen()
    {
        const QString pad = m_dir.filePath("leeg.mdb");
        Maker::maakLeeg(pad);
        {
            Modules m(pad);
            QVERIFY(m.fac.TableFCtr->isEmpty());
            // Fills an empty control record: one record, one log line, and a start date of 1
            // January of the current year.
            m.fac.InitialiseerControlebestand();
            QCOMPARE(m.logboek, QStringList{"Controlebestand Orvanta geïnitialiseerd"});
            QCOMPARE(m.fac.TableFCtr->recordCount(), 1);
            QCOMPARE(m.fac.TableFCtr->fieldByName("Begindatum").asDateTime().date(),
                     QDate(QDate::currentDate().year(), 1, 1));
        }
        Modules m(pad);
        // The record was stored, so a second run logs nothing and adds no record.
        m.fac.InitialiseerControlebestand();
        QVERIFY(m.logboek.isEmpty());
        QCOMPARE(m.fac.TableFCtr->recordCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStandRegels)
#include "test_standregels.moc"
