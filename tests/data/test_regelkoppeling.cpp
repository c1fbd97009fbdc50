/*
 * Exercises the table rules bound to the cursors of a test Administratie. Refused posts and
 * deletes throw db::Abort, record one combined message and leave the record and transaction state
 * as they were. Other tests cover proposed numbers for new debtors, lookups that move related
 * cursors, text checks per field, control-record rules and the counters that neemNummer hands out.
 * Several tests open a second Administratie or Database on the same file to show that two
 * workstations see each other's writes and locks. Messages collect in meldingen across posts
 * within one test.
 */
#include <limits>

#include <QTest>

#include "Administratie.h"
#include "data/FactuurControlebestand.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"

using namespace orv;
using namespace orv::regels;
using orv::regels::test::Administratie;

namespace {

// Assigns each field of the hash through one DatasetRecord. QVariantHash has no fixed order, so no
// test may depend on the order in which the fields are set.
void zet(db::Dataset &ds, const QVariantHash &velden)
{
    DatasetRecord r(ds);
    for (auto it = velden.cbegin(); it != velden.cend(); ++it)
        r.zetWaarde(it.key(), it.value());
}

} // namespace

class TestRegelKoppeling : public QObject {
    Q_OBJECT
private slots:
    void geweigerdePostSchrijftNiets()
    {
        Administratie a;
        a.voegToe("Debiteuren", {{"Nummer", 12}});
        db::Table &deb = a.cursor("Debiteuren");
        deb.append();
        // The number repeats the existing 12, and the expected message below shows both bank
        // fields failing as well.
        zet(deb, {{"Nummer", 12}, {"Bankrekening", 123456788.0}, {"IBAN", "NL91ABNA0417164301"}});
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.post());
        // All refusals of one post arrive as a single entry, each part ending in "; ", so the
        // checks do not stop at the first refusal.
        QCOMPARE(a.meldingen,
                 QStringList{"Record reeds aanwezig; Bankrekening voldoet niet aan elfproef; IBAN is ongeldig; "});
        // The refused record stays in insert with its typed values, and nothing is written. cancel
        // is needed to leave the insert state.
        QCOMPARE(deb.state(), db::Dataset::State::Insert);
        QCOMPARE(deb.fieldByName("IBAN").asString(), QString("NL91ABNA0417164301"));
        QCOMPARE(a.aantal("Debiteuren"), 1);
        deb.cancel();
    }

    void nieuweDebiteurKrijgtNummerEnPositie()
    {
        Administratie a;
        a.voegToe("Debiteuren", {{"Nummer", 5}, {"Naam", "Vijf"}});
        a.voegToe("Debiteuren", {{"Nummer", 60}, {"Naam", "Zestig"}});
        db::Table &deb = a.cursor("Debiteuren");
        // The proposed number needs this second cursor; without it, append proposes 0 (see
        // geslotenTweedeCursorStelt0Voor).
        a.tweedeCursor("Debiteuren");
        // A debtor added elsewhere after the cursors were opened still counts.
        a.voegToe("Debiteuren", {{"Nummer", 70}, {"Naam", "Zeventig"}});
        deb.append();
        // 71 is one above the highest number, 70, which was written after both cursors were
        // opened. So the proposal reads the table at append time.
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 71);
        QCOMPARE(deb.fieldByName("BTWBerekenen").asBoolean(), true);
        QCOMPARE(deb.fieldByName("Vervallen").isNull(), false);
        // The proposal can be overwritten; 40 is free and lies between 5 and 60.
        deb.fieldByName("Nummer").setAsInteger(40);
        zet(deb, {{"Naam", "Jansen  "}, {"Voorletters", "J."}, {"Factuurdebiteur", 70}});
        deb.post();
        QVERIFY(a.meldingen.isEmpty());
        // After the insert the cursor stands on 40, between 5 and 60.
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 40);
        // calcNaam drops the trailing spaces of the name and appends the initials after a single
        // space.
        QCOMPARE(deb.fieldByName("calcNaam").asString(), QString("Jansen J."));
        // One prior and two next calls find the neighbours 5 and 60, so the cursor's order
        // includes the new record.
        deb.prior();
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 5);
        deb.next();
        deb.next();
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 60);
        // An edit does not move the cursor.
        deb.edit();
        deb.fieldByName("Naam").setAsString("Zestig bv");
        deb.post();
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 60);
    }

    void tweeWerkplekkenZelfdeVoorstel()
    {
        Administratie a;
        // b works on the same file as a, as a second workstation would.
        Administratie b(a.pad());
        a.voegToe("Debiteuren", {{"Nummer", 9}});
        db::Table &debA = a.cursor("Debiteuren");
        db::Table &debB = b.cursor("Debiteuren");
        a.tweedeCursor("Debiteuren");
        b.tweedeCursor("Debiteuren");
        debA.append();
        debB.append();
        // Both propose 10 because neither has posted yet; a proposal does not reserve the number.
        QCOMPARE(debA.fieldByName("Nummer").asInteger(), 10);
        QCOMPARE(debB.fieldByName("Nummer").asInteger(), 10);
        debA.post();
        // The second one cannot take the same number.
        QVERIFY_THROWS_EXCEPTION(db::Abort, debB.post());
        QCOMPARE(b.meldingen, QStringList{"Record reeds aanwezig; "});
        debB.cancel();
        debB.append();
        // After cancel, the new append sees the 10 posted through a and proposes 11.
        QCOMPARE(debB.fieldByName("Nummer").asInteger(), 11);
        debB.post();
        // The three rows are 9, the 10 from a and the 11 from b.
        QCOMPARE(a.aantal("Debiteuren"), 3);
    }

    // A key the engine refuses as taken (creditors carry no duplicate probe)
    // is refused with the probe's message; the record keeps its values.
    void bezetteSleutelIsWeigering()
    {
        Administratie a;
        a.voegToe("Crediteuren", {{"Nummer", 4}, {"Naam", "Eerste"}});
        db::Table &cre = a.cursor("Crediteuren");
        cre.append();
        zet(cre, {{"Nummer", 4}, {"Naam", "Tweede"}});
        QVERIFY_THROWS_EXCEPTION(db::Abort, cre.post());
        QCOMPARE(a.meldingen, QStringList{"Record reeds aanwezig; "});
        QCOMPARE(cre.state(), db::Dataset::State::Insert);
        QCOMPARE(cre.fieldByName("Naam").asString(), QString("Tweede"));
        // The refusal leaves no transaction open, so the next post can start its own.
        QVERIFY(!a.database().inTransaction());
        cre.fieldByName("Nummer").setAsInteger(5);
        cre.post();
        QCOMPARE(a.aantal("Crediteuren"), 2);
    }

    // A form's own handlers on a cursor run after the table rules and never
    // replace them; they go when the form goes.
    void formulierEnRegelBeideUitgevoerd()
    {
        Administratie a;
        a.voegToe("Debiteuren", {{"Nummer", 5}});
        a.voegToe("Debiteuren", {{"Nummer", 60}});
        db::Table &deb = a.cursor("Debiteuren");
        QStringList formulier;
        // Both lambdas capture formulier by reference, and tab's lifetime bounds how long they
        // stay registered.
        auto tab = std::make_unique<QObject>();
        deb.beforePost.add(tab.get(), [&](db::Dataset &) { formulier << "voor"; });
        deb.afterPost.add(tab.get(), [&](db::Dataset &ds) {
            formulier << QStringLiteral("na %1").arg(ds.fieldByName("Nummer").asInteger());
        });
        deb.append();
        zet(deb, {{"Nummer", 5}});
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.post());
        QCOMPARE(a.meldingen, QStringList{"Record reeds aanwezig; "});
        QVERIFY(formulier.isEmpty());   // the rule refused first
        zet(deb, {{"Nummer", 40}});
        deb.post();
        // beforePost ran once and afterPost saw the stored number 40, both only on the successful
        // post.
        QCOMPARE(formulier, (QStringList{"voor", "na 40"}));
        deb.prior();   // the rule put the new debtor in its sorted place
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 5);
        tab.reset();
        formulier.clear();
        deb.append();
        zet(deb, {{"Nummer", 60}});
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.post());
        // meldingen is not cleared between posts: the earlier refusal and this one make two
        // entries.
        QCOMPARE(a.meldingen.size(), 2);
        QVERIFY(formulier.isEmpty());
        deb.cancel();
    }

    // The box of a refusal appears once the write lock is released: another
    // workstation can write while it is shown.
    void weigeringNaVrijgevenSchrijfslot()
    {
        Administratie a;
        Administratie b(a.pad());
        bool anderKanSchrijven = false;
        // Limits how long b waits on a lock held by a, so a lock still held while the message
        // shows would end the wait rather than hang the test.
        b.database().setBusyTimeout(50);
        // Runs while a reports the refusal: b starts and rolls back a transaction, and the flag
        // records that it got that far.
        a.jet.zetMelder([&](const QString &) {
            b.database().startTransaction();
            anderKanSchrijven = true;
            b.database().rollback();
        });
        db::Table &deb = a.cursor("Debiteuren");
        deb.append();
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.post());   // number 0
        QVERIFY(anderKanSchrijven);
        deb.cancel();
    }

    void geslotenTweedeCursorStelt0Voor()
    {
        Administratie a;
        a.voegToe("Debiteuren", {{"Nummer", 5}});
        db::Table &deb = a.cursor("Debiteuren");
        deb.append();
        // Without a second cursor no number is proposed, and 0 is refused on post.
        QCOMPARE(deb.fieldByName("Nummer").asInteger(), 0);
        QVERIFY_THROWS_EXCEPTION(db::Abort, deb.post());
        QCOMPARE(a.meldingen, QStringList{"Nummer mag niet 0 zijn; "});
    }

    void verwijderenGeweigerd_data()
    {
        // An empty melding means the delete must succeed; otherwise it must be refused with
        // exactly that message.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QVariantHash>("velden");
        QTest::addColumn<QString>("melding");
        const QString open = "Debiteur heeft nog documenten die niet definitief zijn";
        // Each document kind pairs a KodeVerwerking that blocks deleting the debtor with one that
        // does not. Invoices pair 0 with 2, orders 5 with 10, and packing slips an absent code
        // with 1.
        QTest::newRow("concept invoice") << "FactuurFacturen" << QVariantHash{{"Factuur", 1}, {"KodeVerwerking", 0}}
                                         << open;
        QTest::newRow("integrated invoice") << "FactuurFacturen"
                                            << QVariantHash{{"Factuur", 1}, {"KodeVerwerking", 2}} << "";
        QTest::newRow("partly processed order") << "FactuurOrders"
                                                << QVariantHash{{"Order", 1}, {"KodeVerwerking", 5}} << open;
        QTest::newRow("completed order") << "FactuurOrders" << QVariantHash{{"Order", 1}, {"KodeVerwerking", 10}}
                                         << "";
        QTest::newRow("open packing slip") << "FactuurPakbonnen" << QVariantHash{{"Pakbon", 1}} << open;
        QTest::newRow("printed packing slip") << "FactuurPakbonnen"
                                              << QVariantHash{{"Pakbon", 1}, {"KodeVerwerking", 1}} << "";
    }
    void verwijderenGeweigerd()
    {
        QFETCH(QString, document);
        QFETCH(QVariantHash, velden);
        QFETCH(QString, melding);
        Administratie a;
        a.voegToe("Debiteuren", {{"Nummer", 8}, {"Vervallen", true}});
        // Links the document to debtor 8 so the delete rule finds it.
        velden.insert("Debiteurennummer", 8);
        a.voegToe(document, velden);
        db::Table &deb = a.cursor("Debiteuren");
        QVERIFY(deb.locate("Nummer", 8));
        if (melding.isEmpty()) {
            deb.deleteRecord();
            // The successful delete leaves no debtor and no message.
            QCOMPARE(a.aantal("Debiteuren"), 0);
            QVERIFY(a.meldingen.isEmpty());
        } else {
            QVERIFY_THROWS_EXCEPTION(db::Abort, deb.deleteRecord());
            QCOMPARE(a.aantal("Debiteuren"), 1);
            QCOMPARE(a.meldingen, QStringList{melding});
        }
    }

    void controleOpZoekenPositioneert()
    {
        Administratie a;
        a.voegToe("Kostensoorten", {{"Nummer", 2}});
        a.voegToe("Kostensoorten", {{"Nummer", 3}});
        db::Table &kst = a.cursor("Kostensoorten");
        db::Table &grb = a.cursor("Grootboekrekeningen");
        QCOMPARE(kst.fieldByName("Nummer").asInteger(), 2);
        grb.append();
        zet(grb, {{"Nummer", 1000}, {"Kostensoort", 3}});
        grb.post();
        // Posting a ledger account with Kostensoort 3 moved the idle kst cursor from 2 to 3 while
        // checking that it exists.
        QCOMPARE(kst.fieldByName("Nummer").asInteger(), 3);
        // Vervallen defaults to false when it is not set.
        QCOMPARE(grb.fieldByName("Vervallen").asBoolean(), false);
        // A cursor in the middle of an edit is asked, not moved.
        kst.first();
        kst.edit();
        grb.append();
        zet(grb, {{"Nummer", 1001}, {"Kostensoort", 3}});
        // 1001 with Kostensoort 3 still posts while kst stays on 2, so the check finds 3 without
        // moving a cursor that is in edit.
        grb.post();
        grb.append();
        zet(grb, {{"Nummer", 1002}, {"Kostensoort", 4}});
        QVERIFY_THROWS_EXCEPTION(db::Abort, grb.post());
        QCOMPARE(a.meldingen, QStringList{"Kostensoort niet aanwezig; "});
        // The failed lookup for 4 leaves kst in edit on its own record.
        QCOMPARE(kst.state(), db::Dataset::State::Edit);
        QCOMPARE(kst.fieldByName("Nummer").asInteger(), 2);
    }

    void tekstbewaking()
    {
        Administratie a;
        db::Table &deb = a.cursor("Debiteuren");
        deb.append();
        // On Nummer, text that cannot be parsed clears the field instead of throwing.
        deb.fieldByName("Nummer").setText("1,5");
        QVERIFY(deb.fieldByName("Nummer").isNull());
        deb.cancel();
        db::Table &jrn = a.cursor("Journaal");
        jrn.append();
        // On the Dagboek field of Journaal, the same text throws db::FieldError.
        QVERIFY_THROWS_EXCEPTION(db::FieldError, jrn.fieldByName("Dagboek").setText("1,5"));
        jrn.cancel();
    }

    void tekstbewakingPerVeld_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("veld");
        // When bewaakt is true, bad text must turn the field null. When false, it must throw
        // db::FieldError and keep the earlier value.
        QTest::addColumn<bool>("bewaakt");

        QTest::newRow("verwerkingskode order") << "FactuurOrders" << "KodeVerwerking" << false;
        QTest::newRow("ander veld order") << "FactuurOrders" << "Route" << true;
        QTest::newRow("aantal geleverd") << "FactuurOrderregels" << "AantalGeleverd" << false;
        QTest::newRow("aantal backorder") << "FactuurOrderregels" << "AantalBackorder" << true;
        QTest::newRow("verwerkingskode pakbon") << "FactuurPakbonnen" << "KodeVerwerking" << false;
    }

    void tekstbewakingPerVeld()
    {
        QFETCH(QString, tabel);
        QFETCH(QString, veld);
        QFETCH(bool, bewaakt);
        Administratie a;
        db::Table &cursor = a.cursor(tabel);
        cursor.append();
        db::Field &f = cursor.fieldByName(veld);
        // Sets 1 first so the unguarded case can show that the value survives the refused text.
        f.setAsInteger(1);
        if (bewaakt) {
            f.setText("1x");
            QVERIFY(f.isNull());
        } else {
            QVERIFY_THROWS_EXCEPTION(db::FieldError, f.setText("1x"));
            QCOMPARE(f.asInteger(), 1);
        }
        cursor.cancel();
    }

    void artikelMetAanhalingsteken()
    {
        Administratie a;
        a.voegToe("FactuurOmzetgroepen", {{"Omzetgroep", 1}});
        // The existing article number contains an apostrophe, and the duplicate check must still
        // match it.
        a.voegToe("FactuurArtikelen", {{"Artikelnummer", "O'Brien"}, {"Omzetgroep", 1}});
        db::Table &art = a.cursor("FactuurArtikelen");
        art.append();
        // A new article starts with Variabel set to P.
        QCOMPARE(art.fieldByName("Variabel").asString(), QString("P"));
        zet(art, {{"Artikelnummer", "O'Brien"}, {"Omzetgroep", 0}});
        QVERIFY_THROWS_EXCEPTION(db::Abort, art.post());
        // The duplicate number and Omzetgroep 0, which was never added, are reported together in
        // one entry.
        QCOMPARE(a.meldingen, QStringList{"Record reeds aanwezig; Omzetgroep niet aanwezig; "});
        // The same number without its last character is no duplicate, so the post succeeds and the
        // record keeps it.
        zet(art, {{"Artikelnummer", "O'Brie"}, {"Omzetgroep", 1}});
        art.post();
        QCOMPARE(art.fieldByName("Artikelnummer").asString(), QString("O'Brie"));
        QCOMPARE(a.aantal("FactuurArtikelen"), 2);
    }

    void budgetInVastePunt()
    {
        Administratie a;
        db::Table &bud = a.cursor("Budgetten");
        bud.append();
        zet(bud, {{"Nummer", 1}});
        for (int i = 1; i <= 9; ++i)
            bud.fieldByName(veldNr("Percentage", i)).setAsFloat(10.1);
        bud.fieldByName("Percentage10").setAsFloat(9.1);
        bud.post();
        QVERIFY(a.meldingen.isEmpty());
    }

    void gResultaatBijLezen()
    {
        Administratie a;
        // The row is written directly, so calcGResultaat comes from reading the cursor, not from a
        // post.
        a.voegToe("FactuurFacturen", {{"Factuur", 1}, {"Debiteurennummer", 1}, {"Factuurkode", 1},
                                      {"GBasisbedrag", 1234.56}, {"GPercentage", 30.0}});
        db::Table &fac = a.cursor("FactuurFacturen");
        // Compared as a raw Money value, so the exact stored units are checked.
        QCOMPARE(fac.fieldByName("calcGResultaat").asMoney(), Money::fromRaw(3703600));
    }

    void controlebestandEmailBewaartPerioden()
    {
        Administratie a;
        a.voegToe("Controlebestand", {{"Maximumperiode", 12}, {"Begindatum13", "2026-12-21T00:00:00"},
                                      {"Begindatum05", "2020-01-01T00:00:00"}});
        db::Table &ctr = a.cursor("Controlebestand");
        // Changing only an unrelated field keeps Begindatum13.
        ctr.edit();
        ctr.fieldByName("SMTPHost").setAsString("smtp.example.nl");
        ctr.post();
        QVERIFY(a.meldingen.isEmpty());
        QVERIFY(!ctr.fieldByName("Begindatum13").isNull());
        // A control that writes back an unchanged value changes nothing.
        ctr.edit();
        ctr.fieldByName("Maximumperiode").setAsInteger(12);
        // Writing back a field's own text also counts as no change.
        ctr.fieldByName("Begindatum05").setText(ctr.fieldByName("Begindatum05").text());
        ctr.post();
        QVERIFY(a.meldingen.isEmpty());
        QVERIFY(!ctr.fieldByName("Begindatum13").isNull());
        ctr.edit();
        // Lowering Maximumperiode to 11 empties Begindatum13 and fails the order check on the
        // dates.
        ctr.fieldByName("Maximumperiode").setAsInteger(11);
        QVERIFY_THROWS_EXCEPTION(db::Abort, ctr.post());
        QCOMPARE(a.meldingen, QStringList{"Datums zijn niet opeenvolgend; "});
        QVERIFY(ctr.fieldByName("Begindatum13").isNull()); // emptied, also when refused
        ctr.cancel();
        // cancel restores the emptied field from the stored record.
        QVERIFY(!ctr.fieldByName("Begindatum13").isNull());
        // With controls disabled the edit's state reaches the rules late; an
        // assigned period field still counts as changed.
        a.meldingen.clear();
        ctr.disableControls();
        ctr.edit();
        ctr.fieldByName("Maximumperiode").setAsInteger(11);
        ctr.enableControls();
        QVERIFY_THROWS_EXCEPTION(db::Abort, ctr.post());
        QCOMPARE(a.meldingen, QStringList{"Datums zijn niet opeenvolgend; "});
        ctr.cancel();
    }

    void standaardControlebestandEenmaal()
    {
        Administratie a;
        db::Table &ctr = a.cursor("FactuurControlebestand");
        QStringList logboek;
        auto log = [&logboek](const QString &t) { logboek << t; };
        // The first call creates the single control record and logs one line. It returns true only
        // when it writes.
        QVERIFY(initialiseerControlebestand(ctr, log));
        QCOMPARE(logboek, QStringList{"Controlebestand Orvanta geïnitialiseerd"});
        QCOMPARE(a.aantal("FactuurControlebestand"), 1);
        const int jaar = QDate::currentDate().year();
        // The period defaults to the whole current calendar year.
        QCOMPARE(ctr.fieldByName("Begindatum").asDateTime().date(), QDate(jaar, 1, 1));
        QCOMPARE(ctr.fieldByName("Einddatum").asDateTime().date(), QDate(jaar, 12, 31));
        // Factuurnummer starts at 0, while Pakbonnummer is left null.
        QCOMPARE(ctr.fieldByName("Factuurnummer").isNull(), false);
        QCOMPARE(ctr.fieldByName("Factuurnummer").asInteger(), 0);
        QVERIFY(ctr.fieldByName("Pakbonnummer").isNull());
        QCOMPARE(ctr.fieldByName("ArtikelenInclusiefBTW").asBoolean(), false);
        // A second opening writes and logs nothing.
        QVERIFY(!initialiseerControlebestand(ctr, log));
        QCOMPARE(logboek.size(), 1);
        QCOMPARE(a.aantal("FactuurControlebestand"), 1);
        // The first order number issued is 1.
        QCOMPARE(neemNummer(a.database(), "Ordernummer", {}, 1, &ctr), std::optional<qint64>(1));
        QCOMPARE(ctr.fieldByName("Ordernummer").asInteger(), 1);
    }

    void nummersUitTeller()
    {
        Administratie a;
        a.voegToe("FactuurControlebestand", {{"Factuurnummer", 41}});
        db::Database &d = a.database();
        // The counter holds the last number issued: 41 gives 42, and 42 is written back.
        QCOMPARE(neemNummer(d, "Factuurnummer"), std::optional<qint64>(42));
        // First free number of the range.
        auto vrij = [](qint64 n) { return n != 43 && n != 44; };
        // The predicate rejects 43 and 44, so 45 is issued and stored.
        QCOMPARE(neemNummer(d, "Factuurnummer", vrij, 99), std::optional<qint64>(45));
        // None free in the range: nothing issued, nothing written.
        QCOMPARE(neemNummer(d, "Factuurnummer", [](qint64) { return false; }, 5), std::nullopt);
        // After a failed search the counter still reads 45.
        QCOMPARE(d.scalar("SELECT Factuurnummer FROM FactuurControlebestand").toLongLong(), 45);
        // Inside a running transaction the number shares its fate.
        d.startTransaction();
        // The counter write joins the open transaction, so the rollback undoes it too.
        QCOMPARE(neemNummer(d, "Factuurnummer"), std::optional<qint64>(46));
        d.rollback();
        QCOMPARE(d.scalar("SELECT Factuurnummer FROM FactuurControlebestand").toLongLong(), 45);
        // A second workstation on the same file continues the count.
        db::Database tweede;
        tweede.open(a.pad());
        // Each call reads the stored counter, so the two connections continue with 46 and then 47
        // without a clash.
        QCOMPARE(neemNummer(tweede, "Factuurnummer"), std::optional<qint64>(46));
        QCOMPARE(neemNummer(d, "Factuurnummer"), std::optional<qint64>(47));
        tweede.close();
        // A counter at the largest integer has no next number; one below it
        // still issues the last.
        constexpr qint64 grootste = std::numeric_limits<qint64>::max();
        d.execute("UPDATE FactuurControlebestand SET Factuurnummer = :n", {{"n", grootste}});
        // At the largest qint64 there is no next number. The call returns nullopt and leaves the
        // counter unchanged rather than wrapping.
        QCOMPARE(neemNummer(d, "Factuurnummer", {}, 5), std::nullopt);
        QCOMPARE(d.scalar("SELECT Factuurnummer FROM FactuurControlebestand").toLongLong(), grootste);
        d.execute("UPDATE FactuurControlebestand SET Factuurnummer = :n", {{"n", grootste - 1}});
        // One below the maximum issues the maximum itself.
        QCOMPARE(neemNummer(d, "Factuurnummer", {}, 5), std::optional<qint64>(grootste));
        // No control record: no number.
        d.execute("DELETE FROM FactuurControlebestand");
        QCOMPARE(neemNummer(d, "Ordernummer"), std::nullopt);
    }
};

// Runs without a GUI. The moc include supplies the meta-object code for the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(TestRegelKoppeling)
#include "test_regelkoppeling.moc"
