// The invoice journal: the status texts and the totals per currency as
// tables; the selection of each range, the dates inclusive and each sort
// order on a real administration; the printed journal read back from its
// PDF; and the tab driven by clicks (defaults, a wrong range refused, the
// start button usable again).

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "common/BereikEdit.h"
#include "documents/Factuurjournaal.h"
#include "documents/TbsPrintenJournaalFacturen.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/report/PreviewDialog.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/NumEdit.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PrintTabHulp.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;
using Rijen = std::vector<orv::Rij>;
using S = JournaalSelectie;

namespace {

const QString Geen = QStringLiteral("Er zijn geen gegevens aanwezig");

// Builds one invoice row with the seven fields the journal reads. The status is a QVariant so that
// a null can be written, as for invoice 606, which the tests expect to be treated as a concept.
Rij factuur(qint64 nummer, qint64 debiteur, QDate datum, QVariant status, int route, int valuta, double bedrag)
{
    return rij("FactuurFacturen", {{"Factuur", nummer}, {"Debiteurennummer", debiteur}, {"Datum", datum},
                                   {"KodeVerwerking", status}, {"Route", route}, {"Valutakode", valuta},
                                   {"ValutaFactuurbedrag", bedrag}});
}

// Debtors (number, name, postal code, route sequence): 1 Jansen P. 5000 2,
// 2 Later 1000 2, 3 Zonder BTW van 3000 5, 5 Appel 4000 1; 6 does not exist.
// Currencies: 0 EUR, 1 USD. The invoices:
//   601 debtor 1  1 March  concept     route 2  EUR  100.10
//   602 debtor 3  1 Feb    printed     route 1  EUR   40.00
//   603 debtor 5  1 April  concept     route 2  EUR  -60.50
//   604 debtor 2 15 Jan    concept     route 1  USD   70.00
//   605 debtor 6  1 May    integrated  route 3  EUR   45.00
//   606 debtor 1  1 May    no status   route 1  USD   10.25
class Fixture {
public:
    // Writes the rows first and then runs the UPDATE statements. An UPDATE only changes rows
    // already in a table, and debtors 1 to 3 and currency 1 are not among the written rows. So
    // these statements give postal codes and route places to rows that adm.db already holds. The
    // modules are built last, on the filled administration's path.
    Fixture()
    {
        Rijen rijen{
            rij("Debiteuren", {{"Nummer", 5}, {"Naam", "Appel"}}),
            rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}}),
            factuur(601, 1, QDate(2026, 3, 1), 0, 2, 0, 100.10),
            factuur(602, 3, QDate(2026, 2, 1), 1, 1, 0, 40.00),
            factuur(603, 5, QDate(2026, 4, 1), 0, 2, 0, -60.50),
            factuur(604, 2, QDate(2026, 1, 15), 0, 1, 1, 70.00),
            factuur(605, 6, QDate(2026, 5, 1), 2, 3, 0, 45.00),
            factuur(606, 1, QDate(2026, 5, 1), QVariant(), 1, 1, 10.25),
        };
        AdministratieMaker::schrijfRijen(adm.db, rijen);
        sql("UPDATE Debiteuren SET Postcode='5000', RouteVolgnummer=2 WHERE Nummer=1");
        sql("UPDATE Debiteuren SET Postcode='1000', RouteVolgnummer=2 WHERE Nummer=2");
        sql("UPDATE Debiteuren SET Postcode='3000', RouteVolgnummer=5 WHERE Nummer=3");
        sql("UPDATE Debiteuren SET Postcode='4000', RouteVolgnummer=1 WHERE Nummer=5");
        sql("UPDATE FactuurValutakode SET OmschrijvingVerkort='USD' WHERE Valutakode=1");
        sql("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV', Administratienummer=7");
        modules = std::make_unique<testhulp::Modules>(adm.pad());
    }
    // The preview runner is set through a static call, so a runner that a test installs would stay
    // in place for later tests. Resetting it here clears it when each fixture ends.
    ~Fixture() { report::Report::setPreviewRunner({}); }

    void sql(const char *tekst) { adm.db.execute(QString::fromUtf8(tekst)); }

    // Each call builds a new tab on the modules' jet and fac. The caller owns the tab.
    std::unique_ptr<TTbsPrintenJournaalFacturen> tab()
    {
        return std::make_unique<TTbsPrintenJournaalFacturen>(modules->jet, modules->fac);
    }

    // The invoice numbers the selection lists, in its order.
    QList<int> nummers(const S &s)
    {
        // Runs the selection the same way the tab does: ZetJournaalQuery fills the query's text
        // and parameters, and the query is then opened and walked from first to eof. A selection
        // that matches nothing gives an empty list.
        db::Query q(&adm.db, {});
        ZetJournaalQuery(q, s);
        q.open();
        QList<int> uit;
        for (q.first(); !q.eof(); q.next())
            uit << int(q.fieldByName(QStringLiteral("Factuur")).asInteger());
        return uit;
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
};

// Covers every 2026 invoice date and leaves the other fields at their defaults. The "only new" row
// in selectie_data shows that the default keeps AlleenNieuw on, because it drops invoice 605.
S jaar2026()
{
    S s;
    s.DatumVan = QDate(2026, 1, 1);
    s.DatumTm = QDate(2026, 12, 31);
    return s;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these structs as test data.
Q_DECLARE_METATYPE(JournaalSelectie)
Q_DECLARE_METATYPE(JournaalInvoer)

class TestPrintenJournaalFacturen : public QObject {
    Q_OBJECT

private slots:
    // The code is trimmed before it is matched, so " 2 " maps to the same text as "2". Empty and
    // blank codes count as 0. Codes without a text, such as 7 and -1, are returned unchanged.
    void statusTekst_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("0") << "0" << "Concept";
        QTest::newRow("empty counts as 0") << "" << "Concept";
        QTest::newRow("blanks") << "  " << "Concept";
        QTest::newRow("1") << "1" << "Definitief en geprint";
        QTest::newRow("2 with blanks") << " 2 " << "Definitief, geprint en geïntegreerd";
        QTest::newRow("other") << "7" << "7";
        QTest::newRow("negative") << "-1" << "-1";
    }
    void statusTekst()
    {
        QFETCH(QString, kode);
        QFETCH(QString, tekst);
        QCOMPARE(JournaalStatusTekst(kode), tekst);
    }

    // Worked case: 100.10 - 60.50 + 0.01 = 39.61, which is 3961 cents, so credits are subtracted.
    // Adding 0.1 + 0.2 + 0.3 as doubles would not give exactly 0.6, yet 60 cents is expected.
    // Totals come out ordered by currency code rather than by first appearance: USD rows come
    // first in the input, but EUR (code 0) is listed first, and code 3 comes after EUR.
    void totalenPerValuta_data()
    {
        // Rows "code|short name|amount"; totals "short name=amount in cents".
        QTest::addColumn<QStringList>("rijen");
        QTest::addColumn<QStringList>("totalen");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("one currency, credit included")
            << QStringList{"0|EUR|100.10", "0|EUR|-60.50", "0|EUR|0.01"} << QStringList{"EUR=3961"};
        QTest::newRow("currencies never added")
            << QStringList{"1|USD|70", "0|EUR|40", "1|USD|10.25", "0|EUR|45"} << QStringList{"EUR=8500", "USD=8025"};
        QTest::newRow("cents exact") << QStringList{"0|EUR|0.1", "0|EUR|0.2", "0|EUR|0.3"} << QStringList{"EUR=60"};
        QTest::newRow("currency without name shows its code")
            << QStringList{"3||12.5", "0|EUR|1"} << QStringList{"EUR=100", "3=1250"};
    }
    // The dataset has exactly the three fields the totals read: code, short name and amount. Each
    // row string is split on '|' into those three values.
    void totalenPerValuta()
    {
        QFETCH(QStringList, rijen);
        QFETCH(QStringList, totalen);
        db::MemDataset d;
        d.setFieldDefs({{.name = QStringLiteral("Valutakode"), .kind = db::FieldKind::SmallInt},
                        {.name = QStringLiteral("lookupValutaTekst"), .size = 5},
                        {.name = QStringLiteral("ValutaFactuurbedrag"), .kind = db::FieldKind::Float}});
        d.open();
        for (const QString &r : rijen) {
            const QStringList delen = r.split(u'|');
            d.append();
            d.fieldByName(QStringLiteral("Valutakode")).setAsInteger(delen[0].toInt());
            d.fieldByName(QStringLiteral("lookupValutaTekst")).setAsString(delen[1]);
            d.fieldByName(QStringLiteral("ValutaFactuurbedrag")).setAsFloat(delen[2].toDouble());
            d.post();
        }
        QStringList uit;
        for (const Valutatotaal &t : JournaalTotalenPerValuta(d))
            uit << QStringLiteral("%1=%2").arg(t.Valuta).arg(t.Totaal.raw() / 100);
        QCOMPARE(uit, totalen);
    }

    // goed is a valid input that covers the full ranges. met copies it and changes one field, so
    // each row tests a single rule. The rules: debtors must be 0 to 999999 and invoices 0 to
    // 99999999. Surrounding blanks are allowed. Empty, negative or non-numeric text is refused.
    // Both dates are required. A from-value after its to-value is refused, but equal bounds are
    // accepted.
    void leesSelectie_data()
    {
        QTest::addColumn<JournaalInvoer>("invoer");
        QTest::addColumn<QString>("fout");
        const JournaalInvoer goed{"0", "999999", "0", "99999999", QDate(2026, 1, 1), QDate(2026, 12, 31), true, 0};
        const auto met = [goed](auto wijzig) {
            JournaalInvoer i = goed;
            wijzig(i);
            return i;
        };
        QTest::newRow("defaults") << goed << QString();
        QTest::newRow("blanks around") << met([](JournaalInvoer &i) { i.DebVan = QStringLiteral(" 12 "); }) << QString();
        QTest::newRow("debtor not a number") << met([](JournaalInvoer &i) { i.DebVan = QStringLiteral("1a"); })
                                             << "Debiteur van moet een nummer van 0 t/m 999999 zijn";
        QTest::newRow("debtor empty") << met([](JournaalInvoer &i) { i.DebTm.clear(); })
                                      << "Debiteur t/m moet een nummer van 0 t/m 999999 zijn";
        QTest::newRow("debtor negative") << met([](JournaalInvoer &i) { i.DebVan = QStringLiteral("-1"); })
                                         << "Debiteur van moet een nummer van 0 t/m 999999 zijn";
        QTest::newRow("invoice too high") << met([](JournaalInvoer &i) { i.FacTm = QStringLiteral("100000000"); })
                                          << "Factuur t/m moet een nummer van 0 t/m 99999999 zijn";
        QTest::newRow("no from date") << met([](JournaalInvoer &i) { i.DatumVan.reset(); })
                                      << "Factuurdatum van is geen geldige datum";
        QTest::newRow("no to date") << met([](JournaalInvoer &i) { i.DatumTm.reset(); })
                                    << "Factuurdatum t/m is geen geldige datum";
        QTest::newRow("debtors reversed") << met([](JournaalInvoer &i) { i.DebVan = QStringLiteral("7"); i.DebTm = QStringLiteral("3"); })
                                          << "De eerste debiteur ligt na de laatste";
        QTest::newRow("invoices reversed") << met([](JournaalInvoer &i) { i.FacVan = QStringLiteral("9"); i.FacTm = QStringLiteral("8"); })
                                           << "Het eerste factuurnummer ligt na het laatste";
        QTest::newRow("dates reversed") << met([](JournaalInvoer &i) { i.DatumVan = QDate(2027, 1, 1); })
                                        << "De eerste factuurdatum ligt na de laatste";
        QTest::newRow("one day") << met([](JournaalInvoer &i) { i.DatumVan = i.DatumTm; }) << QString();
    }
    // An error text and a selection never come together: the selection is present exactly when the
    // error is empty. The parsed values are checked against the input, so " 12 " must become 12.
    void leesSelectie()
    {
        QFETCH(JournaalInvoer, invoer);
        QFETCH(QString, fout);
        const GelezenJournaalSelectie g = LeesJournaalSelectie(invoer);
        QCOMPARE(g.fout, fout);
        QCOMPARE(g.selectie.has_value(), fout.isEmpty());
        if (g.selectie) {
            QCOMPARE(g.selectie->DebVan, invoer.DebVan.trimmed().toInt());
            QCOMPARE(g.selectie->FacTm, invoer.FacTm.toInt());
            QCOMPARE(g.selectie->DatumTm, *invoer.DatumTm);
        }
    }

    // With AlleenNieuw on, only 605 (status 2) is dropped; 602, which has status 1, stays. The
    // date bounds are inclusive: 1 Feb to 1 April keeps both 602 and 601's neighbour 603. Ending
    // on 14 Jan matches nothing because the earliest invoice is 604 on 15 Jan.
    void selectie_data()
    {
        QTest::addColumn<S>("s");
        QTest::addColumn<QList<int>>("facturen");
        const auto met = [](auto wijzig) {
            S s = jaar2026();
            wijzig(s);
            return s;
        };
        // Turns off AlleenNieuw so that the integrated invoice 605 is listed too.
        const auto alle = [](S &s) { s.AlleenNieuw = false; };
        // An invoice without a status is a concept: listed as new.
        QTest::newRow("only new") << jaar2026() << QList<int>{601, 602, 603, 604, 606};
        QTest::newRow("integrated too") << met(alle) << QList<int>{601, 602, 603, 604, 605, 606};
        QTest::newRow("debtors 2 to 3") << met([](S &s) { s.DebVan = 2; s.DebTm = 3; }) << QList<int>{602, 604};
        QTest::newRow("invoices 602 to 604") << met([](S &s) { s.FacVan = 602; s.FacTm = 604; })
                                             << QList<int>{602, 603, 604};
        QTest::newRow("dates inclusive") << met([](S &s) { s.DatumVan = QDate(2026, 2, 1); s.DatumTm = QDate(2026, 4, 1); })
                                         << QList<int>{601, 602, 603};
        QTest::newRow("one day") << met([](S &s) { s.DatumVan = s.DatumTm = QDate(2026, 1, 15); }) << QList<int>{604};
        QTest::newRow("nothing") << met([](S &s) { s.DatumTm = QDate(2026, 1, 14); }) << QList<int>{};
        // The sort orders, integrated invoices included; the missing debtor's
        // empty name and postal code sort first.
        const auto volgorde = [met, alle](int v) {
            // Every sort-order row includes all invoices, so 605's missing debtor takes part in
            // the ordering.
            return met([v, alle](S &s) {
                alle(s);
                s.Volgorde = v;
            });
        };
        QTest::newRow("by invoice") << volgorde(0) << QList<int>{601, 602, 603, 604, 605, 606};
        // Debtor 1 has two invoices, 601 and 606, and they follow invoice number within that
        // debtor.
        QTest::newRow("by debtor") << volgorde(1) << QList<int>{601, 606, 604, 602, 603, 605};
        // The missing debtor's empty name comes first, then the names ascend: 603, 601 and 606,
        // 604, 602.
        QTest::newRow("by name") << volgorde(2) << QList<int>{605, 603, 601, 606, 604, 602};
        // The empty postal code comes first, then 1000 (604), 3000 (602), 4000 (603) and 5000
        // (601, 606).
        QTest::newRow("by postal code") << volgorde(3) << QList<int>{605, 604, 602, 603, 601, 606};
        // Route, then the debtor's place in the route, then invoice or debtor.
        QTest::newRow("route and invoice") << volgorde(4) << QList<int>{604, 606, 602, 603, 601, 605};
        // Within route 1, invoices 604 and 606 share route place 2. Order 4 breaks that tie by
        // invoice, so 604 comes first; order 5 breaks it by debtor, so 606 (debtor 1) comes before
        // 604 (debtor 2). Route 2 puts 603 (place 1) before 601 (place 2), and route 3 holds 605.
        QTest::newRow("route and debtor") << volgorde(5) << QList<int>{606, 604, 602, 603, 601, 605};
    }
    void selectie()
    {
        QFETCH(S, s);
        QFETCH(QList<int>, facturen);
        // A new fixture per row, so every row queries the same six invoices.
        Fixture f;
        QCOMPARE(f.nummers(s), facturen);
    }

    // Searching the SQL text for 123, 4567 and 2026 shows that no range value or date year is
    // written into it. The presence of :ParDatumTm shows that the to-date is a named parameter.
    void bereikAlsParameter()
    {
        // The ranges and dates are bound, never part of the text.
        S s = jaar2026();
        s.DebVan = 123;
        s.FacTm = 4567;
        const QString tekst = JournaalFacturenSql(s).join(u'\n');
        QVERIFY(!tekst.contains(QStringLiteral("123")));
        QVERIFY(!tekst.contains(QStringLiteral("4567")));
        QVERIFY(!tekst.contains(QStringLiteral("2026")));
        QVERIFY(tekst.contains(QStringLiteral(":ParDatumTm")));
    }

    void pdfMetTotalenPerValuta()
    {
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("journaal.pdf"));
        // Previews go to this PDF instead of a dialog, so the printed lines can be read back.
        // ScriptedDialogs records every message.
        testhulp::exporteerPreviewsNaar(pdf);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->show();
        tab->JvDateEditFactuurdatumTm->setDate(QDate(2026, 12, 31));
        // The click lands 6 pixels from the left, on the box itself, and switches the checkbox off
        // so that the integrated invoice 605 is printed too.
        QTest::mouseClick(tab->CheckBoxAlleenNieuw, Qt::LeftButton, {}, QPoint(6, tab->CheckBoxAlleenNieuw->height() / 2));
        QVERIFY(!tab->CheckBoxAlleenNieuw->isChecked());
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(tab->LaatsteUitkomst(), report::Report::Outcome::Exported);

        const QString tekst = report::test::pdfText(pdf, 0, true);
        const auto regel = [&tekst](const QString &patroon) {
            QVERIFY2(QRegularExpression(patroon, QRegularExpression::MultilineOption).match(tekst).hasMatch(),
                     qPrintable(patroon + QStringLiteral(" niet in:\n") + tekst));
        };
        regel(QStringLiteral("Journaal facturen"));
        regel(QStringLiteral("Administratie:\\s+7\\s+Orvanta Handel BV"));
        regel(QStringLiteral("Debiteur:\\s+0\\s+t/m\\s+999999"));
        regel(QStringLiteral("Factuur:\\s+0\\s+t/m\\s+99999999"));
        regel(QStringLiteral("Debiteur\\s+Factuur\\s+Datum\\s+Bedrag\\s+Valuta\\s+Status"));
        regel(QStringLiteral("^\\s*1\\s+Jansen P\\.\\s+601\\s+01-03-2026\\s+100,10\\s+EUR\\s+Concept\\s*$"));
        regel(QStringLiteral("^\\s*3\\s+Zonder BTW van\\s+602\\s+01-02-2026\\s+40,00\\s+EUR\\s+Definitief en geprint\\s*$"));
        regel(QStringLiteral("^\\s*5\\s+Appel\\s+603\\s+01-04-2026\\s+-60,50\\s+EUR\\s+Concept\\s*$"));
        regel(QStringLiteral("^\\s*2\\s+Later\\s+604\\s+15-01-2026\\s+70,00\\s+USD\\s+Concept\\s*$"));
        // The missing debtor: an empty name.
        regel(QStringLiteral("^\\s*6\\s+605\\s+01-05-2026\\s+45,00\\s+EUR\\s+Definitief, geprint en geïntegreerd\\s*$"));
        regel(QStringLiteral("^\\s*1\\s+Jansen P\\.\\s+606\\s+01-05-2026\\s+10,25\\s+USD\\s+Concept\\s*$"));
        // One total per currency, never their sum (204,85).
        regel(QStringLiteral("^\\s*Totaal\\s+124,60\\s+EUR\\s*$"));
        regel(QStringLiteral("^\\s*Totaal\\s+80,25\\s+USD\\s*$"));
        QVERIFY(!tekst.contains(QStringLiteral("204,85")));
        regel(QStringLiteral("Datum:\\s+\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d"));
        regel(QStringLiteral("Blad:\\s+1"));
        // Two currencies give exactly two totals.
        QCOMPARE(tab->Totalen().size(), std::size_t(2));

        // The route order chosen by a click: lines in that order.
        QTest::mouseClick(tab->findChild<QRadioButton *>(QStringLiteral("RadioGroupVolgorde4")), Qt::LeftButton);
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(tab->parameters.Volgorde, 4);
        const QString route = report::test::pdfText(pdf, 0, true);
        QList<qsizetype> plaatsen;
        // The surrounding spaces keep each number from matching inside dates or amounts. If a
        // number were missing, indexOf would return -1. That value could only leave the list
        // sorted as its first element, so checking that the first position is not negative rules
        // out any missing number.
        for (const char *nummer : {" 604 ", " 606 ", " 602 ", " 603 ", " 601 ", " 605 "})
            plaatsen << route.indexOf(QLatin1String(nummer));
        QVERIFY2(std::is_sorted(plaatsen.begin(), plaatsen.end()) && plaatsen.first() >= 0, qPrintable(route));
    }

    void tabblad()
    {
        Fixture f;
        int previews = 0;
        // Counts the previews instead of showing them, so every refused run can be checked to
        // print nothing.
        report::Report::setPreviewRunner([&previews](report::PreviewDialog &) { ++previews; });
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));

        // Defaults.
        QCOMPARE(tab->RzButtonEditDebVan->text(), QStringLiteral("0"));
        QCOMPARE(tab->RzButtonEditDebTm->text(), QStringLiteral("999999"));
        QCOMPARE(tab->RzButtonEditDebTm->maxLength(), 6);
        QCOMPARE(tab->RzNumericEditFacVan->text(), QStringLiteral("0"));
        QCOMPARE(tab->RzNumericEditFacTm->text(), QStringLiteral("99999999"));
        QCOMPARE(tab->JvDateEditFactuurdatumVan->date(), std::optional(QDate(2026, 1, 1)));
        // Unlike the from-date, the to-date defaults to today's date.
        QCOMPARE(tab->JvDateEditFactuurdatumTm->date(), std::optional(QDate::currentDate()));
        QVERIFY(tab->CheckBoxAlleenNieuw->isChecked());
        QCOMPARE(tab->CheckBoxAlleenNieuw->text(), QStringLiteral("Alleen nieuwe facturen"));
        QCOMPARE(tab->KnoppenVolgorde->checkedId(), 0);
        QCOMPARE(tab->KnoppenVolgorde->buttons().size(), 6);
        QCOMPARE(tab->SpdButtonStart->text(), QStringLiteral("&Overzicht starten"));

        // End, Shift+Home and Delete clear whatever the field holds before the new text is typed,
        // just as a user would.
        const auto typ = [](QWidget *edit, const QString &tekst) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, tekst);
        };
        const auto start = [&] {
            QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
            // After every run, whether refused, empty, failed or printed, the start button must be
            // usable again.
            QVERIFY(tab->SpdButtonStart->isEnabled());
        };

        // A reversed debtor range is told and prints nothing.
        typ(tab->RzButtonEditDebVan, QStringLiteral("7"));
        typ(tab->RzButtonEditDebTm, QStringLiteral("3"));
        start();
        QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("De eerste debiteur ligt na de laatste")});
        QCOMPARE(previews, 0);

        // A date that is no date, likewise.
        typ(tab->RzButtonEditDebVan, QStringLiteral("0"));
        typ(tab->RzButtonEditDebTm, QStringLiteral("999999"));
        // 31 February does not exist, so the to-date is refused with its own message.
        typ(tab->JvDateEditFactuurdatumTm, QStringLiteral("31-02-2026"));
        start();
        QCOMPARE(dialogen.messageTexts().last(), QStringLiteral("Factuurdatum t/m is geen geldige datum"));
        QCOMPARE(previews, 0);

        // An empty selection says so.
        typ(tab->JvDateEditFactuurdatumTm, QStringLiteral("14-01-2026"));
        start();
        QCOMPARE(dialogen.messageTexts().last(), Geen);
        QCOMPARE(previews, 0);

        // A valid one previews; the button serves again.
        typ(tab->JvDateEditFactuurdatumTm, QStringLiteral("15-01-2026"));
        start();
        QCOMPARE(previews, 1);
        QCOMPARE(dialogen.messageTexts().size(), 3);
        QCOMPARE(tab->Totalen(), (std::vector<Valutatotaal>{{1, QStringLiteral("USD"), Money::fromUnits(70)}}));
    }

    void mislukteprintGemeld()
    {
        Fixture f;
        report::Report::setPreviewRunner([](report::PreviewDialog &) {});
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // A pipeline the layout names that is not there makes the print fail.
        tab->ppReportJournaalFacturen().layout().detail.items.front().pipeline = QStringLiteral("ppDBPipelineWeg");
        tab->JvDateEditFactuurdatumTm->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
        QCOMPARE(tab->LaatsteUitkomst(), report::Report::Outcome::Failed);
        QCOMPARE(dialogen.messageTexts().size(), 1);
        QVERIFY2(dialogen.messageTexts().front().startsWith(QStringLiteral("Het journaal facturen kon niet geprint worden: ")),
                 qPrintable(dialogen.messageTexts().front()));
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void registratie()
    {
        Fixture f;
        // The tab is looked up by its registered class name. The object it yields carries the name
        // without the leading T.
        const auto tab = testhulp::geregistreerdTabblad<TTbsPrintenJournaalFacturen>(
            *f.modules, QStringLiteral("TTbsPrintenJournaalFacturen"));
        QVERIFY(tab);
        QCOMPARE(tab->objectName(), QStringLiteral("TbsPrintenJournaalFacturen"));
    }
};

QTEST_MAIN(TestPrintenJournaalFacturen)
#include "test_printenjournaalfacturen.moc"
