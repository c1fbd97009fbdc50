// Invoice printing on a real administration: the selection of each range,
// filter and sort order; the date stamp (only concepts, clamped into the
// invoicing year); the status walk only after the preview reports printed
// or exported and only with "Printcode bijwerken"; layouts that cannot be
// loaded; the text lines and layout names remembered; the hand-over from
// invoice entry; and the printed invoices read back from their PDF.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include "app/DocumentTabbladen.h"
#include "app/Tabbladen.h"
#include "data/DataModules.h"
#include "data/EerdereVersie.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Factuurprinten.h"
#include "documents/TbsPrintenFacturen.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "platform/report/RenderedDocument.h"
#include "report/ReportTestSupport.h"
#include "widgets/BeeldVergelijking.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/documents/PaginaBeeld.h"
#include "tests/documents/PreviewHulp.h"

using namespace orv;
using orv::testhulp::bronLayouts;
using orv::testhulp::Actie;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;
using Rijen = std::vector<orv::Rij>;

namespace {


// The text every empty selection reports, compared with the messages collected by ScriptedDialogs.
const QString Geen = QStringLiteral("Er zijn geen gegevens aanwezig");

// One invoice with its lines: article, description, quantity, price.
struct Regel {
    const char *artikel;
    const char *omschrijving;
    double aantal;
    double prijs;
    // Index into the three VAT bases of factuur: 0 has no VAT amount, 1 and 2 are charged at
    // percentage1 and percentage2. Any other value would write outside the basis array.
    int btw = 1;
};

Rijen factuur(qint64 nummer, qint64 debiteur, QDate datum, int status, int route, int valuta,
              const std::vector<Regel> &regels, double percentage1 = 21.0, double percentage2 = 9.0)
{
    // Summed per BTW code as the lines are read; base 0 never yields a VAT amount.
    double basis[3] = {0, 0, 0};
    Rijen rijen;
    int n = 0;
    for (const Regel &r : regels) {
        const double totaal = r.aantal * r.prijs;
        basis[r.btw] += totaal;
        rijen.push_back(rij("FactuurFactuurregels",
                            {{"Factuur", nummer}, {"Regelnummer", ++n}, {"Artikelnummer", QString::fromUtf8(r.artikel)},
                             {"Omschrijving", QString::fromUtf8(r.omschrijving)}, {"Aantal", r.aantal},
                             {"Stukprijs", r.prijs}, {"Regeltotaal", totaal}, {"BTWKode", r.btw}, {"Order", 0}}));
    }
    // Percentages divide by 100, so 25 at 9 gives 2.25.
    const double btw1 = basis[1] * percentage1 / 100, btw2 = basis[2] * percentage2 / 100;
    const double subtotaal = basis[0] + basis[1] + basis[2];
    // The header goes in front of its lines in the returned rows, after the totals are known.
    rijen.insert(rijen.begin(),
                 rij("FactuurFacturen",
                     {{"Factuur", nummer}, {"Debiteurennummer", debiteur}, {"Datum", datum}, {"KodeVerwerking", status},
                      {"Route", route}, {"Valutakode", valuta}, {"ValutaSubtotaal", subtotaal},
                      {"ValutaBTWBasis0", basis[0]}, {"ValutaBTWBasis1", basis[1]}, {"ValutaBTWBasis2", basis[2]},
                      {"ValutaBTWBedrag1", btw1}, {"ValutaBTWBedrag2", btw2},
                      {"ValutaFactuurbedrag", subtotaal + btw1 + btw2}, {"ExternNummer", "REF-9"},
                      {"ExternOmschrijving", "Uw bestelling"}}));
    // The invoice number, the debtor and the status are written as given, with no check that the
    // debtor exists.
    return rijen;
}

// The invoices of the fixture:
//   501 debtor 1 (Jansen)      1 March, concept,  route 2, two VAT lines, 148.25 (debit)
//   502 debtor 3 (Zonder BTW)  1 Feb,   printed,  route 1, 40 lines: two pages, 40.00
//   503 debtor 5 (Appel)       1 April, concept,  route 2, credit -60.50
//   504 debtor 2 (Later, deferred) 15 Jan, concept, route 1, dollars, 70.00
//   505 debtor 6, which no longer exists (so its flag reads null): 1 May,
//       integrated, route 3, 45.00
class Fixture {
public:
    // Writes debtor 5 and currency 0, then the five invoices, then updates the debtors, the
    // company and the invoice control record with SQL. The modules are opened only after every
    // write.
    Fixture()
    {
        // Debtor 6 is never written, which makes invoice 505 refer to a missing debtor.
        Rijen rijen{
            rij("Debiteuren", {{"Nummer", 5}, {"Naam", "Appel"}}),
            rij("FactuurValutakode", {{"Valutakode", 0}, {"Omschrijving", "Euro"}, {"OmschrijvingVerkort", "EUR"}}),
        };
        AdministratieMaker::schrijfRijen(adm.db, rijen);
        for (const Rijen &f :
             {factuur(501, 1, QDate(2026, 3, 1), 0, 2, 0,
                      {{"A1", "Appels", 10, 10}, {"B2", "Bonen", 5, 5, 2}, {"Tekst", "Geleverd in maart", 0, 0, 0}}),
              factuur(502, 3, QDate(2026, 2, 1), 1, 1, 0, veelRegels()),
              factuur(503, 5, QDate(2026, 4, 1), 0, 2, 0, {{"A1", "Retour appels", -5, 10}}),
              factuur(504, 2, QDate(2026, 1, 15), 0, 1, 1, {{"A1", "Appels export", 7, 10, 0}}),
              factuur(505, 6, QDate(2026, 5, 1), 2, 3, 0, {{"A1", "Appels", 4.5, 10, 0}})})
            AdministratieMaker::schrijfRijen(adm.db, f);
        const auto sql = [this](const char *tekst) { adm.db.execute(QString::fromUtf8(tekst)); };
        // The postcodes and route sequence numbers set here decide the sort orders expected in
        // selectie_data.
        sql("UPDATE Debiteuren SET Postcode='5000', RouteVolgnummer=2, Adres='Kerkstraat 1', Plaats='Eenstad', "
            "Tav='Inkoop', BTWNummer='NL001122334B01' WHERE Nummer=1");
        sql("UPDATE Debiteuren SET Postcode='1000', RouteVolgnummer=3 WHERE Nummer=2");
        // Debtor 3 gets a separate invoice address, which page 2 of the printed PDF shows instead
        // of its own.
        sql("UPDATE Debiteuren SET Postcode='3000', RouteVolgnummer=5, FactuurAdres='Postbus 7', "
            "FactuurPostcode='3001 AA', FactuurPlaats='Driestad' WHERE Nummer=3");
        sql("UPDATE Debiteuren SET Postcode='4000', RouteVolgnummer=1 WHERE Nummer=5");
        // Currency 1, used by invoice 504, prints as USD.
        sql("UPDATE FactuurValutakode SET OmschrijvingVerkort='USD' WHERE Valutakode=1");
        sql("UPDATE Controlebestand SET Licentienaam='Orvanta Handel BV', Licentieadres='Havenweg 12', "
            "Licentiepostcode='1234 AB', Licentieplaats='Werkendam', BTWNummer='NL999888777B01', KVKnummer='12345678'");
        // AantalFacturen=2 is what the copies spin box starts at. The empty layout names make the
        // tab fall back to the default layout in the program folder.
        sql("UPDATE FactuurControlebestand SET NIBAN='NL91ABNA0417164300', NBIC='ABNANL2A', AantalFacturen=2, "
            "FactuurTekst1='Dank voor uw bestelling', Factuurlayout='', Overiglayout3=''");
        modules = std::make_unique<testhulp::Modules>(adm.pad());
        data = std::make_unique<TDataPrintenFacturen>(modules->jet, modules->fac);
    }
    // Clears the preview runner that preview() installs, so a later test does not inherit this
    // fixture's answers.
    ~Fixture() { report::Report::setPreviewRunner({}); }

    // Forty lines of 1 x 1 in VAT group 0, which adds up to 40.00 and is enough to fill two pages.
    static std::vector<Regel> veelRegels()
    {
        std::vector<Regel> regels;
        for (int i = 0; i < 40; ++i)
            regels.push_back({"B2", "Bonen", 1, 1, 0});
        return regels;
    }

    // The program folder decides where the default layout is looked for; layoutNietTeLaden passes
    // an empty temporary folder here.
    std::unique_ptr<TTbsPrintenFacturen> tab(const QString &programmamap = bronLayouts())
    {
        return std::make_unique<TTbsPrintenFacturen>(modules->jet, modules->fac, *data, programmamap);
    }

    // The preview answers with `actie`; an export writes `pdf`.
    void preview(Actie actie, const QString &pdf = {}) { testhulp::beantwoordPreviews(actie, pdf, previews, kopieen); }

    // "factuur:status" of every invoice, by number.
    QStringList statussen()
    {
        return adm.rijen(QStringLiteral("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"));
    }
    QStringList datums()
    {
        // The first ten characters of the stored date, in the YYYY-MM-DD form that the stamp rows
        // use.
        return adm.rijen(QStringLiteral("SELECT Factuur, substr(Datum, 1, 10) FROM FactuurFacturen ORDER BY Factuur"));
    }
    QString controle(const char *veld)
    {
        // Reads the control record straight from the database, so it shows what was saved even
        // where TableFCtr was not refreshed.
        return adm.waarde(QStringLiteral("SELECT %1 FROM FactuurControlebestand").arg(QString::fromLatin1(veld))).toString();
    }

    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
    std::unique_ptr<TDataPrintenFacturen> data;
    // Counted by the preview answers: previews per preview shown, kopieen the number of copies
    // asked.
    int previews = 0;
    int kopieen = 0;
};

// Walks QueryFacturen from its first row and leaves it at eof; datumStempel moves it back with
// first().
QStringList geselecteerd(TDataPrintenFacturen &data)
{
    QStringList nummers;
    db::Query &q = *data.QueryFacturen;
    for (q.first(); !q.eof(); q.next())
        nummers << QString::number(q.fieldByName(QStringLiteral("Factuur")).asInteger());
    return nummers;
}

void klik(TTbsPrintenFacturen &tab)
{
    QTest::mouseClick(tab.SpdButtonStart, Qt::LeftButton);
}

// Splits the PDF text on form feeds, one piece per page; the empty piece after the last feed is
// dropped.
QStringList paginas(const QString &pdf)
{
    QStringList p = report::test::pdfText(pdf).split(u'\f');
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

} // namespace

// Needed so that Actie and FactuurPrintParameters can be data columns and be fetched in the slots.
Q_DECLARE_METATYPE(Actie)
Q_DECLARE_METATYPE(FactuurPrintParameters)

class TestPrintenFacturen : public QObject {
    Q_OBJECT

private slots:
    void selectie_data()
    {
        QTest::addColumn<FactuurPrintParameters>("p");
        QTest::addColumn<QStringList>("facturen");
        // The upper bounds are set above every number in the fixture; the other fields keep their
        // defaults.
        FactuurPrintParameters alles;
        alles.DebTm = 999999;
        alles.FacTm = 99999999;
        // Copies the wide selection and changes only what the row is about.
        const auto met = [&](auto wijzig) {
            FactuurPrintParameters p = alles;
            wijzig(p);
            return p;
        };
        QTest::newRow("all, deferred debtors left out (a missing debtor is not deferred)")
            << alles << QStringList{"501", "502", "503", "505"};
        QTest::newRow("deferred too") << met([](auto &p) { p.FactuurUitgesteld = true; })
                                      << QStringList{"501", "502", "503", "504", "505"};
        QTest::newRow("only new") << met([](auto &p) { p.AlleenNieuw = true; }) << QStringList{"501", "503"};
        // The minimum is tested against the absolute amount: 148.25 and -60.50 pass, while 40.00
        // and 45.00 do not. 504 is deferred and left out anyway.
        QTest::newRow("minimum 50: above 50 and below -50")
            << met([](auto &p) { p.Minimumbedrag = Money::fromUnits(50); }) << QStringList{"501", "503"};
        // In raw units this is 148,25, as the row name says. The comparison is strictly greater,
        // so 501 itself falls out and nothing is left.
        QTest::newRow("minimum 148,25 is not above itself")
            << met([](auto &p) { p.Minimumbedrag = Money::fromRaw(1482500); }) << QStringList{};
        // Debtor 2's 504 is deferred and comes in only because FactuurUitgesteld is set; 502
        // belongs to debtor 3.
        QTest::newRow("debtors 2 to 3")
            << met([](auto &p) { p.DebVan = 2; p.DebTm = 3; p.FactuurUitgesteld = true; }) << QStringList{"502", "504"};
        QTest::newRow("invoices 502 to 503") << met([](auto &p) { p.FacVan = 502; p.FacTm = 503; })
                                             << QStringList{"502", "503"};
        // A missing debtor's name and postcode sort first.
        const QStringList volgorden[] = {{"501", "502", "503", "504", "505"}, {"501", "504", "502", "503", "505"},
                                         {"505", "503", "501", "504", "502"}, {"505", "504", "502", "503", "501"},
                                         {"504", "502", "503", "501", "505"}, {"504", "502", "503", "501", "505"},
                                         {"504", "502", "501", "503", "505"}, {"505", "503", "501", "502", "504"}};
        // Every sort order from 0 to 7, each with the deferred invoice included so that all five
        // rows are ordered.
        for (int v = 0; v < 8; ++v)
            QTest::addRow("order %d: %s", v, qPrintable(TTbsPrintenFacturen::Volgorden()[v]))
                << met([v](auto &p) { p.FactuurUitgesteld = true; p.Volgorde = v; }) << volgorden[v];
    }
    void selectie()
    {
        QFETCH(FactuurPrintParameters, p);
        Fixture f;
        db::Query &q = *f.data->QueryFacturen;
        // SelectieSql gives the statement as a list of lines, which setSql takes as it is.
        q.setSql(TTbsPrintenFacturen::SelectieSql(p));
        q.open();
        QTEST(geselecteerd(*f.data), "facturen");
    }

    // An administration of an earlier version: an empty
    // UitgesteldFactureren means not deferred; only debtor 2's invoice,
    // deferred, stays out.
    void eerdereVersie()
    {
        Fixture f;
        test::zoalsEerdereVersie(f.adm.db);
        // Makes sure the earlier-version conversion left the deferral flag empty for several
        // debtors before the selection is checked.
        QVERIFY(f.adm.getal(QStringLiteral("SELECT COUNT(*) FROM Debiteuren WHERE UitgesteldFactureren IS NULL")) >= 3);
        FactuurPrintParameters p;
        p.DebTm = 999999;
        p.FacTm = 99999999;
        db::Query &q = *f.data->QueryFacturen;
        q.setSql(TTbsPrintenFacturen::SelectieSql(p));
        q.open();
        // Only 504 stays out, because debtor 2's flag is not empty.
        QCOMPARE(geselecteerd(*f.data), (QStringList{"501", "502", "503", "505"}));
    }

    void minimumbedragInSql()
    {
        FactuurPrintParameters p;
        p.Minimumbedrag = Money::fromUnits(25);
        // The condition is written with two leading spaces and a point with two decimals, whatever
        // the locale of the edit.
        QVERIFY(TTbsPrintenFacturen::SelectieSql(p).contains(
            QStringLiteral("  AND abs(FactuurFacturen.ValutaFactuurbedrag)>25.00")));
        p.Minimumbedrag = Money();
        // A zero minimum leaves out the amount condition entirely, so no abs( appears in any line.
        QVERIFY(!TTbsPrintenFacturen::SelectieSql(p).join(u' ').contains(QStringLiteral("abs(")));
    }

    // The minimum amount takes whole euros typed as "25,-"; a digit after
    // the dash cannot be typed.
    void minimumbedragHeleEuros()
    {
        Fixture f;
        f.preview(Actie::Sluiten);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->show();
        QLineEdit *edit = tab->RzNumericEditMinimumFactuurbedrag;
        edit->setFocus();
        edit->selectAll();
        // The trailing 0 after the dash is refused by the edit, which leaves "25,-".
        QTest::keyClicks(edit, QStringLiteral("25,-0"));
        QCOMPARE(edit->text(), QStringLiteral("25,-"));
        // No message is shown, so "25,-" is accepted as the amount 25.
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QVERIFY(f.data->QueryFacturen->sql().contains(
            QStringLiteral("  AND abs(FactuurFacturen.ValutaFactuurbedrag)>25.00")));
    }

    // The minimum amount typed by keys is read as every amount edit reads
    // it; a text that is no amount is refused with the field's message, and
    // then nothing is printed or saved.
    void minimumbedragGetypt_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("getoond");   // the edit's text after the keys
        QTest::addColumn<QString>("inSql");     // empty: refused
        QTest::addColumn<QStringList>("meldingen");
        // No invoice of the fixture comes to 1.000,00.
        const QStringList geen{QStringLiteral("Er zijn geen gegevens aanwezig")};
        const QStringList geweigerd{QStringLiteral("Minimum factuurbedrag moet een bedrag zijn, zoals 1.000,00 of 25,-")};
        QTest::newRow("5.000,-") << "5.000,-" << "5.000,-" << "5000.00" << geen;
        QTest::newRow("5.000,--") << "5.000,--" << "5.000,--" << "5000.00" << geen;
        QTest::newRow("1.000,00") << "1.000,00" << "1.000,00" << "1000.00" << geen;
        QTest::newRow("1.250,50") << "1.250,50" << "1.250,50" << "1250.50" << geen;
        QTest::newRow("12,5") << "12,5" << "12,5" << "12.50" << QStringList{};
        QTest::newRow("2,5") << "2,5" << "2,5" << "2.50" << QStringList{};
        QTest::newRow("1.000,000") << "1.000,000" << "1.000,000" << "1000.00" << geen;
        QTest::newRow("1.00,5") << "1.00,5" << "1.00,5" << "" << geweigerd;
        QTest::newRow("-") << "-" << "-" << "" << geweigerd;
        // Commas typed as such group nothing; a point typed is the comma.
        QTest::newRow("1,000,000") << "1,000,000" << "1,000,000" << "" << geweigerd;
        QTest::newRow("1,000.00") << "1,000.00" << "1,000,00" << "" << geweigerd;
        QTest::newRow("1.000.000") << "1.000.000" << "1,000,000" << "" << geweigerd;
    }
    void minimumbedragGetypt()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, getoond);
        QFETCH(QString, inSql);
        QFETCH(QStringList, meldingen);
        Fixture f;
        f.preview(Actie::Sluiten);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->show();
        tab->activateWindow();
        // Waits until the window is active, so the key clicks reach the edit that has the focus.
        QVERIFY(QTest::qWaitForWindowActive(tab.get()));
        // Changes a text line before the click, so that the refused rows can show it was not
        // saved.
        tab->EditTekstregel1->setText(QStringLiteral("Nieuwe tekst"));
        QLineEdit *edit = tab->RzNumericEditMinimumFactuurbedrag;
        edit->setFocus();
        edit->selectAll();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        // The keys go to whatever widget has the focus, which the line before has proved is the
        // edit.
        QTest::keyClicks(QApplication::focusWidget(), getypt);
        QCOMPARE(edit->text(), getoond);
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), meldingen);
        // Refused text: no preview, the focus stays on the edit with its text, the old text line
        // stays stored, and the button can be pressed again.
        if (inSql.isEmpty()) {
            QCOMPARE(f.previews, 0);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            QCOMPARE(edit->text(), getoond);
            QCOMPARE(f.controle("FactuurTekst1"), QStringLiteral("Dank voor uw bestelling"));
            QVERIFY(tab->SpdButtonStart->isEnabled());
            return;
        }
        // Some invoices exceed 12.50 and 2.50, so those rows print one preview without a message.
        // Every other accepted amount reports "no data" and shows no preview.
        QCOMPARE(f.previews, meldingen.isEmpty() ? 1 : 0);
        QVERIFY(f.data->QueryFacturen->sql().contains(
            QStringLiteral("  AND abs(FactuurFacturen.ValutaFactuurbedrag)>") + inSql));
    }

    void datumStempel_data()
    {
        QTest::addColumn<QDate>("gekozen");
        QTest::addColumn<bool>("bijwerken");
        QTest::addColumn<QString>("gestempeld");
        QTest::newRow("within the year") << QDate(2026, 6, 15) << true << "2026-06-15";
        // A date after 2026 is stamped as 31 December; one before it as 1 January.
        QTest::newRow("after the year: its end") << QDate(2027, 2, 1) << true << "2026-12-31";
        QTest::newRow("before the year: its start") << QDate(2025, 5, 5) << true << "2026-01-01";
        QTest::newRow("not asked") << QDate(2026, 6, 15) << false << "";
    }
    void datumStempel()
    {
        QFETCH(QDate, gekozen);
        QFETCH(bool, bijwerken);
        QFETCH(QString, gestempeld);
        Fixture f;
        f.preview(Actie::Sluiten);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->JvDateEditFactuurdatum->setDate(gekozen);
        tab->CheckBoxFactuurdatumBijwerken->setChecked(bijwerken);
        // The dates before the print, to compare with after it; only the stamped rows may differ.
        const QStringList voor = f.datums();
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);
        QStringList na = voor;
        if (bijwerken) {
            // Only the selected concepts: 501 and 503 (504 is deferred, 502 printed, 505 integrated).
            for (QString &r : na)
                if (r.startsWith(u"501|") || r.startsWith(u"503|"))
                    r = r.left(4) + gestempeld;
            // The date edit is set to the clamped date as well, not left at the date that was
            // chosen.
            QCOMPARE(tab->JvDateEditFactuurdatum->date(), QDate::fromString(gestempeld, Qt::ISODate));
        }
        QCOMPARE(f.datums(), na);
        // The printed invoice shows the stamped date.
        f.data->QueryFacturen->first();
        QCOMPARE(f.data->QueryFacturen->fieldByName(QStringLiteral("Factuur")).asInteger(), 501);
        QCOMPARE(f.data->QueryFacturen->fieldByName(QStringLiteral("Datum")).asDateTime().date().toString(Qt::ISODate),
                 na.first().mid(4));
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void statusNaPrinten_data()
    {
        QTest::addColumn<Actie>("actie");
        QTest::addColumn<bool>("printcode");
        QTest::addColumn<bool>("alleenNieuw");
        QTest::addColumn<QStringList>("statussen");
        QTest::addColumn<QString>("status");     // the status area afterwards
        QTest::addColumn<int>("voortgang");      // its progress in per cent
        // After a walk only the selected concepts 501 and 503 become 1. 502 was printed already,
        // 505 stays 2 and the deferred 504 is not selected.
        const QStringList ongewijzigd{"501|0", "502|1", "503|0", "504|0", "505|2"};
        const QStringList geprint{"501|1", "502|1", "503|1", "504|0", "505|2"};
        QTest::newRow("preview closed") << Actie::Sluiten << true << false << ongewijzigd
                                        << "Afdrukvoorbeeld gesloten; geen facturen afgedrukt" << 0;
        // Four invoices are selected (501, 502, 503 and 505), of which the two concepts are made
        // final.
        QTest::newRow("exported as PDF") << Actie::Exporteren << true << false << geprint
                                         << "4 facturen als PDF opgeslagen; 2 facturen definitief en geprint" << 100;
        // With only new invoices selected, just the two concepts are printed and walked.
        QTest::newRow("printed") << Actie::Printen << true << true << geprint
                                 << "2 facturen afgedrukt; 2 facturen definitief en geprint" << 100;
        QTest::newRow("printed, print code not asked") << Actie::Printen << false << false << ongewijzigd
                                                       << "4 facturen afgedrukt" << 100;
    }
    void statusNaPrinten()
    {
        QFETCH(Actie, actie);
        QFETCH(bool, printcode);
        QFETCH(bool, alleenNieuw);
        Fixture f;
        QTemporaryDir map;
        f.preview(actie, map.filePath(QStringLiteral("f.pdf")));
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->CheckBoxPrintcodeBijwerken->setChecked(printcode);
        tab->CheckBoxAlleenNieuw->setChecked(alleenNieuw);
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.previews, 1);
        QTEST(f.statussen(), "statussen");
        QTEST(tab->LabelStatus->text(), "status");
        const QProgressBar &balk = *tab->ProgressBarStatus;
        // Progress as a percentage of the bar's range; the max with 1 keeps an empty range from
        // dividing by zero.
        QTEST(int((balk.value() - balk.minimum()) * 100 / std::max(balk.maximum() - balk.minimum(), 1)), "voortgang");
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    // A refused update halfway through the walk leaves every status as it
    // was, and the start button usable.
    void statusWalkHeelOfNiet()
    {
        Fixture f;
        // The trigger refuses the status update of 503 only, so any update made before it in the
        // same walk has to be undone as well.
        f.adm.db.execute(QStringLiteral("CREATE TRIGGER weiger BEFORE UPDATE OF KodeVerwerking ON FactuurFacturen "
                                        "WHEN NEW.Factuur=503 BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
        f.preview(Actie::Printen);
        QStringList fouten;
        // Collects the text of each reported exception in place of the normal handler; the scope
        // guard puts the previous handler back when the test ends.
        const ui::ErrorHandler vorige = ui::setErrorHandler([&fouten](QObject *, std::exception_ptr fout) {
            try {
                std::rethrow_exception(fout);
            } catch (const std::exception &e) {
                fouten << QString::fromUtf8(e.what());
            }
        });
        const auto herstel = qScopeGuard([&vorige] { ui::setErrorHandler(vorige); });
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        tab->CheckBoxPrintcodeBijwerken->setChecked(true);
        klik(*tab);
        QCOMPARE(f.previews, 1);
        QCOMPARE(fouten.size(), 1);
        QVERIFY2(fouten[0].contains(QStringLiteral("geweigerd")), qPrintable(fouten[0]));
        // 501 is back at 0 although its own update was never refused.
        QCOMPARE(f.statussen(), (QStringList{"501|0", "502|1", "503|0", "504|0", "505|2"}));
        QVERIFY(tab->SpdButtonStart->isEnabled());

        // With the trigger gone, the same tab prints again and walks both concepts.
        f.adm.db.execute(QStringLiteral("DROP TRIGGER weiger"));
        klik(*tab);
        QCOMPARE(f.statussen(), (QStringList{"501|1", "502|1", "503|1", "504|0", "505|2"}));
    }

    void nietsGeselecteerd()
    {
        Fixture f;
        f.preview(Actie::Printen);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // A lower bound above every invoice number leaves the selection empty, so no preview opens
        // and no status changes.
        tab->RzNumericEditFacVan->setText(QStringLiteral("600"));
        tab->CheckBoxPrintcodeBijwerken->setChecked(true);
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{Geen});
        QCOMPARE(f.previews, 0);
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void layoutNietTeLaden_data()
    {
        QTest::addColumn<QString>("inhoud");     // of the chosen file; empty: no file chosen
        QTest::addColumn<bool>("standaard");     // whether the program folder holds Factuur.rtm
        QTest::addColumn<QString>("gemeld");     // the file named in the message
        QTest::newRow("chosen file damaged") << "{\"format\": " << true << "kapot.rtm";
        QTest::newRow("chosen file not a layout") << "{\"format\": \"iets anders\"}" << true << "kapot.rtm";
        QTest::newRow("no default layout") << "" << false << "Factuur.rtm";
        QTest::newRow("default layout damaged") << "" << true << "Factuur.rtm";
    }
    void layoutNietTeLaden()
    {
        QFETCH(QString, inhoud);
        QFETCH(bool, standaard);
        QFETCH(QString, gemeld);
        Fixture f;
        QTemporaryDir map;
        const QString programmamap = map.path() + u'/';
        // Damaged chosen files are read against a good default in the folder. "default layout
        // damaged" writes "[]" as Factuur.rtm instead, and "no default layout" writes no file at
        // all.
        if (standaard) {
            QFile bron(bronLayouts() + QStringLiteral("Factuur.rtm"));
            QVERIFY(bron.open(QIODevice::ReadOnly));
            QFile doel(programmamap + QStringLiteral("Factuur.rtm"));
            QVERIFY(doel.open(QIODevice::WriteOnly));
            doel.write(inhoud.isEmpty() ? QByteArray("[]") : bron.readAll());
        }
        f.preview(Actie::Printen);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab(programmamap);
        if (!inhoud.isEmpty()) {
            QFile kapot(programmamap + QStringLiteral("kapot.rtm"));
            QVERIFY(kapot.open(QIODevice::WriteOnly));
            kapot.write(inhoud.toUtf8());
            // Sets the full path, which the message repeats.
            tab->RzButtonEditFactuurlayout1->setText(kapot.fileName());
        }
        tab->CheckBoxPrintcodeBijwerken->setChecked(true);
        klik(*tab);
        // The message names the full path in the program folder of whichever file could not be
        // read.
        QCOMPARE(dialogen.messageTexts(),
                 QStringList{QStringLiteral("Layout ") + programmamap + gemeld + QStringLiteral(" kon niet geopend worden")});
        QCOMPARE(f.previews, 0);
        // Nothing is walked when the layout fails, even though Printcode bijwerken is checked.
        QCOMPARE(f.statussen(), (QStringList{"501|0", "502|1", "503|0", "504|0", "505|2"}));
        QVERIFY(tab->SpdButtonStart->isEnabled());
    }

    void onthoudtLayoutEnTekstregels()
    {
        Fixture f;
        QTemporaryDir map;
        const QString eigen = map.filePath(QStringLiteral("Eigen factuur.rtm"));
        QVERIFY(QFile::copy(bronLayouts() + QStringLiteral("Factuur.rtm"), eigen));
        f.preview(Actie::Sluiten);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // The tab starts with the stored text line and number of copies.
        QCOMPARE(tab->EditTekstregel1->text(), QStringLiteral("Dank voor uw bestelling"));
        QCOMPARE(tab->RzSpinEditAantalFacturen->value(), 2);
        tab->RzButtonEditFactuurlayout1->setText(eigen);
        // Layout 2 names a file that does not exist; it is not used while layout 1 is selected.
        tab->RzButtonEditFactuurlayout2->setText(map.filePath(QStringLiteral("weg.rtm")));
        tab->EditTekstregel2->setText(QStringLiteral("Betaling binnen 14 dagen"));
        // The print saves the layout and both text lines into the control record.
        klik(*tab);
        QCOMPARE(f.controle("Factuurlayout"), eigen);
        QCOMPARE(f.controle("FactuurTekst1"), QStringLiteral("Dank voor uw bestelling"));
        QCOMPARE(f.controle("FactuurTekst2"), QStringLiteral("Betaling binnen 14 dagen"));

        // Layout 2 names a file that is gone: the default prints, the name is cleared.
        f.adm.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET Overiglayout3='weg.rtm'"));
        // Refreshes TableFCtr so that the tab reads the name set by SQL, not the record it loaded
        // before.
        f.modules->fac.TableFCtr->refresh();
        // Selects the second layout option, which now names the missing file.
        QTest::mouseClick(tab->KnoppenFactuurlayout->button(1), Qt::LeftButton);
        klik(*tab);
        QCOMPARE(f.previews, 2);
        // The missing name is cleared once the default has printed, while layout 1 keeps its own
        // file.
        QCOMPARE(f.controle("Overiglayout3"), QString());
        QCOMPARE(f.controle("Factuurlayout"), eigen);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
    }

    void layoutKiezen()
    {
        Fixture f;
        QTemporaryDir map;
        const QString eigen = map.filePath(QStringLiteral("Eigen.rtm"));
        QVERIFY(QFile::copy(bronLayouts() + QStringLiteral("Factuur.rtm"), eigen));
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // Two file answers queued in order: the first names a file that does not exist and leaves
        // the edit empty, the second sets it.
        dialogen.answerNextFile(map.filePath(QStringLiteral("bestaat niet.rtm")));
        dialogen.answerNextFile(eigen);
        tab->RzButtonEditFactuurlayout2->clickButton(0);
        QCOMPARE(tab->RzButtonEditFactuurlayout2->text(), QString());
        tab->RzButtonEditFactuurlayout2->clickButton(0);
        QCOMPARE(tab->RzButtonEditFactuurlayout2->text(), eigen);
        // The browse dialog is shown once per click, with the same title both times.
        QCOMPARE(dialogen.dialogsShown(),
                 (QStringList{"Selecteer een factuurlayout", "Selecteer een factuurlayout"}));
    }

    void geprinteFacturen()
    {
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("facturen.pdf"));
        f.preview(Actie::Exporteren, pdf);
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // Deferred and already printed invoices are included too, so all five print, three copies
        // each.
        tab->CheckBoxFactuurUitgesteld->setChecked(true);
        tab->CheckBoxAlleenNieuw->setChecked(false);
        tab->RzSpinEditAantalFacturen->setValue(3);
        klik(*tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.kopieen, 3);
        const QStringList p = paginas(pdf);
        // Every invoice on its own pages, 502 on two.
        QVERIFY2(p.size() == 6, qPrintable(p.join(QStringLiteral("\n=========\n"))));
        // Returns an empty string when the page holds every text, otherwise a message with the
        // page number, the first missing text and the page.
        const auto staat = [&](int pagina, const QStringList &teksten) {
            for (const QString &t : teksten)
                if (!p[pagina].contains(t))
                    return QStringLiteral("page %1 lacks '%2':\n%3").arg(pagina + 1).arg(t, p[pagina]);
            return QString();
        };
        // 100 at 21 % gives 21,00 and 25 at 9 % gives 2,25; 148,25 is the sum of 125,00 and both
        // VAT amounts.
        QCOMPARE(staat(0, {"Orvanta Handel BV", "Havenweg 12", "1234 AB", "Werkendam", "NL999888777B01", "12345678",
                           "NL91ABNA0417164300", "ABNANL2A", "Factuur voor:", "P. Jansen", "Inkoop", "Kerkstraat 1",
                           "Eenstad", "Factuurdatum", "01-03-2026", "Factuurnummer", "501", "D000001F000501",
                           "NL001122334B01", "REF-9", "Uw bestelling", "Artikelcode", "Omschrijving", "Aantal", "Prijs",
                           "Bedrag", "A1", "Appels", "10,00", "100,00", "Bonen", "25,00", "Geleverd in maart", "Netto",
                           "125,00", "Basis BTW", "BTW %", "BTW Bedrag", "21,00", "9,00", "2,25", "Factuurbedrag",
                           "148,25", "EUR", "Dank voor uw bestelling", "Pagina 1 van 1"}),
                 QString());
        QVERIFY(!p[0].contains(QStringLiteral("Tekst")));   // the text line prints no code
        QCOMPARE(staat(1, {"Postbus 7", "3001 AA", "Driestad", "502", "Pagina 1 van 2"}), QString());
        QCOMPARE(staat(2, {"502", "Pagina 2 van 2", "40,00"}), QString());
        // A negative invoice prints as a credit invoice: -5 x 10 = -50,00, plus 21 % VAT, makes
        // -60,50.
        QCOMPARE(staat(3, {"Creditfactuur", "Appel", "503", "Retour appels", "-5,00", "-50,00", "-60,50",
                           "Pagina 1 van 1"}),
                 QString());
        QCOMPARE(staat(4, {"Later", "504", "70,00", "USD"}), QString());
        // 505 prints even though its debtor does not exist.
        QCOMPARE(staat(5, {"505", "45,00", "EUR", "D000006F000505"}), QString());
    }

    // The README's walk: an invoice of the demo administration printed to PDF.
    void demoAdministratie()
    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("Demo.mdb"));
        // Builds a demo administration dated today in the temporary folder.
        AdministratieMaker::maakDemo(pad, QDate::currentDate());
        testhulp::Modules modules(pad);
        TDataPrintenFacturen data(modules.jet, modules.fac);
        // The lowest invoice number of the demo, printed on its own below.
        const qint64 nummer = modules.jet.DAODatabaseHelvora
                                  ->scalar(QStringLiteral("SELECT MIN(Factuur) FROM FactuurFacturen"))
                                  .toLongLong();
        QVERIFY(nummer > 0);
        const QString pdf = map.filePath(QStringLiteral("demo.pdf"));
        report::Report::setPreviewRunner([pdf](report::PreviewDialog &d) {
            d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
            d.exportPdf();
        });
        // Clears the preview runner when the test ends, because there is no Fixture here to do it.
        const auto weg = qScopeGuard([] { report::Report::setPreviewRunner({}); });
        ui::ScriptedDialogs dialogen;
        TTbsPrintenFacturen tab(modules.jet, modules.fac, data, bronLayouts());
        // Space toggles the checkbox off, so printed invoices are selected too.
        QTest::keyClick(tab.CheckBoxAlleenNieuw, Qt::Key_Space);
        QVERIFY(!tab.CheckBoxAlleenNieuw->isChecked());
        // The same number in both range edits, typed by keys after selecting the old text, so
        // exactly that invoice is selected.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(tab.RzNumericEditFacVan), static_cast<QLineEdit *>(tab.RzNumericEditFacTm)}) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(nummer));
        }
        klik(tab);
        QVERIFY2(dialogen.messageTexts().isEmpty(), qPrintable(dialogen.messageTexts().join(u'|')));
        const QStringList p = paginas(pdf);
        QVERIFY(!p.isEmpty());
        // The last page must read "Pagina N van N" with N the number of pages found.
        QVERIFY2(p[0].contains(QString::number(nummer)) && p[0].contains(QStringLiteral("Factuurbedrag")) &&
                     p.last().contains(QStringLiteral("Pagina %1 van %1").arg(p.size())),
                 qPrintable(p.join(u'\f')));
    }

    // The first page of the default invoice against a stored picture, so
    // that a layout that breaks is seen. ORV_NIEUWE_REFERENTIE=1 writes the
    // picture anew.
    void factuurBeeld()
    {
        // A fixed style, so the rendered picture does not depend on the desktop.
        QVERIFY(test::zetVasteStijl());
        Fixture f;
        QImage nu;
        report::Report::setPreviewRunner([&nu](report::PreviewDialog &d) {
            // Renders the first page into an image instead of writing a file, and reports the
            // export as done.
            d.setExportHandler([&nu](const report::RenderedDocument &doc) {
                nu = testhulp::paginaBeeld(doc.pages.front());
                return true;
            });
            d.exportPdf();
        });
        ui::ScriptedDialogs dialogen;
        auto tab = f.tab();
        // An upper bound of 501 limits the print to the first invoice.
        tab->RzNumericEditFacTm->setText(QStringLiteral("501"));
        klik(*tab);
        QVERIFY(!nu.isNull());
        const testhulp::Beeldvergelijking uitkomst = testhulp::vergelijkMetReferentie(nu, QStringLiteral("factuur.png"));
        // A rewritten picture has nothing to compare with, so the test is skipped instead of
        // passing.
        if (uitkomst.opnieuwGeschreven)
            QSKIP("Het referentiebeeld is opnieuw geschreven");
        QVERIFY2(uitkomst.fout.isEmpty(), qPrintable(uitkomst.fout));
    }

    void vanuitFactuurinvoer()
    {
        Fixture f;
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("een.pdf"));
        f.preview(Actie::Exporteren, pdf);
        // Sets the global data modules, print data and program folder that PrintFacturen relies
        // on. The scope guard clears each of them again.
        ZetStandJet(&f.modules->jet);
        ZetStandFac(&f.modules->fac);
        ZetDataPrintenFacturen(f.data.get());
        ZetFactuurprintProgrammamap([] { return bronLayouts(); });
        const auto weg = qScopeGuard([] {
            ZetStandJet(nullptr);
            ZetStandFac(nullptr);
            ZetDataPrintenFacturen(nullptr);
            ZetFactuurprintProgrammamap({});
        });
        // The stored layout and the parameter both name a file that is gone; the default prints
        // and the stored name is cleared.
        f.adm.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET Factuurlayout='weg.rtm'"));
        f.modules->fac.TableFCtr->refresh();
        ui::ScriptedDialogs dialogen;
        FactuurPrintParameters p;
        p.DebVan = p.DebTm = 2;
        p.FacVan = p.FacTm = 504;
        p.FactuurUitgesteld = true;
        p.Layoutbestand = QStringLiteral("weg.rtm");
        // Zero copies still prints one copy, as kopieen shows.
        p.AantalExemplaren = 0;
        p.PrintcodeBijwerken = true;   // never read on this road
        // Runs without a parent widget and returns true when something was selected and printed.
        QVERIFY(PrintFacturen(p, nullptr));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        QCOMPARE(f.kopieen, 1);
        const QStringList pagina = paginas(pdf);
        QCOMPARE(pagina.size(), 1);
        QVERIFY2(pagina[0].contains(QStringLiteral("504")) && pagina[0].contains(QStringLiteral("USD")), qPrintable(pagina[0]));
        // No status changes on this road, 504 included, although PrintcodeBijwerken is set.
        QCOMPARE(f.statussen(), (QStringList{"501|0", "502|1", "503|0", "504|0", "505|2"}));
        QCOMPARE(f.controle("Factuurlayout"), QString());

        // Nothing selected: false, and nothing said on this road.
        p.FacVan = p.FacTm = 600;
        QVERIFY(!PrintFacturen(p, nullptr));
        QCOMPARE(dialogen.messageTexts(), QStringList{});

        // The sub-tab "Facturen" of "Printen" is this print tab.
        RegistreerDocumentTabbladen();
        // After registration, the tab is built from its class name alone.
        std::unique_ptr<TTabSheetForm> tab(maakTabbladFormulier(QStringLiteral("TTbsPrintenFacturen"), nullptr));
        QVERIFY(qobject_cast<TTbsPrintenFacturen *>(tab.get()));
    }
};

// A full widget application, because the tabs and dialogs are shown and clicked.
QTEST_MAIN(TestPrintenFacturen)
#include "test_printenfacturen.moc"
