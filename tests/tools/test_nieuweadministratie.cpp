// A new administration made by "orvanta-beheer nieuw" with the business's
// own data carries a user from the first order to the integration with
// nothing added but a debtor and an article: the rows it holds pass the rules
// of their tables, an order with freight is entered and completed into an
// invoice that charges VAT on the freight, the invoice is printed with
// "Printcode bijwerken" and the business as its sender, and integrated by the
// tab's own run into a balanced journal on the sales journal and the
// accounts the control records name.

#include <QCheckBox>
#include <memory>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "data/DataModules.h"
#include "data/RegelKoppeling.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/OrdersGereedmelden.h"
#include "documents/TbsPrintenFacturen.h"
#include "documents/TbsVerwerkingFacturen.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/FactuurvoetLezen.h"
#include "tests/documents/OrderFixture.h"
#include "tests/documents/VerwerkingHoofdscherm.h"
#include "tools/Beheer.h"

using namespace orv;

namespace {

QStringList rijen(const QString &pad, const QString &sql)
{
    db::Database database;
    database.open(pad);
    db::Query q(&database, {sql});
    q.open();
    QStringList uit;
    for (q.first(); !q.eof(); q.next()) {
        QStringList velden;
        for (int i = 0; i < q.fieldCount(); ++i)
            velden << q.field(i).value().toString();
        uit << velden.join(u'|');
    }
    return uit;
}

} // namespace

class TestNieuweAdministratie : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;
    QString m_pad;
    test::VerwerkingHoofdscherm m_hoofd;

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        QVERIFY(m_hoofd.begin());
        m_pad = m_map.filePath(QStringLiteral("Nieuw.mdb"));
        QString uit, fout, invoer;
        QTextStream u(&uit), f(&fout), in(&invoer);
        QCOMPARE(beheer::voerUit({"nieuw", m_pad, "--naam", "Groothandel De Lelie B.V.", "--adres", "Havenstraat 12",
                                  "--postcode", "8261 AB", "--plaats", "Kampen", "--btw", "NL001234567B01",
                                  "--kvk", "12345678", "--iban", "NL91ABNA0417164300", "--bic", "ABNANL2A"},
                                 u, f, in),
                 0);
        u.flush();
        QVERIFY(uit.contains(m_pad));
    }

    // What the control records name exists, and nothing of the demo.
    void inhoud()
    {
        QCOMPARE(rijen(m_pad, "SELECT Nummer, Naam, RekeningSoort FROM Grootboekrekeningen ORDER BY Nummer"),
                 (QStringList{"1300|Debiteuren|B", "1500|Af te dragen BTW hoog|B", "1510|Af te dragen BTW laag|B",
                              "1520|Af te dragen BTW kode 3|B", "1530|Af te dragen BTW kode 4|B",
                              "1540|Af te dragen BTW kode 5|B", "8000|Omzet|W", "8100|Vrachtkosten|W",
                              "8110|Orderkosten|W", "8200|Factuurkorting|W", "9990|Betalingsverschillen|W"}));
        QCOMPARE(rijen(m_pad, "SELECT GrootboekVerschillen, GrootboekDebiteur, GrootboekBTW01, GrootboekBTW02, "
                              "GrootboekBTW03, GrootboekBTW04, GrootboekBTW05 FROM Controlebestand"),
                 QStringList{"9990|1300|1500|1510|1520|1530|1540"});
        QCOMPARE(rijen(m_pad, "SELECT DagboekFacturering, GrootboekVrachtkosten, GrootboekOrderkosten, "
                              "GrootboekFactuurkorting, OrderNaarFactuur, Factuurnummer, Ordernummer "
                              "FROM FactuurControlebestand"),
                 QStringList{"60|8100|8110|8200|true|0|0"});
        // Freight, order costs and the invoice discount carry VAT code 1, the high rate.
        QCOMPARE(rijen(m_pad, "SELECT f.VrachtkostenBTWKode, f.OrderkostenBTWKode, f.FactuurkortingBTWKode, "
                              "c.BTWKodeHoog, c.PercentageBTW01, c.PercentageBTW02 "
                              "FROM FactuurControlebestand f, Controlebestand c"),
                 QStringList{"1|1|1|1|21|9"});
        // The business's own data, for the invoice's sender block and the caption.
        QCOMPARE(rijen(m_pad, "SELECT Licentienaam, Licentieadres, Licentiepostcode, Licentieplaats, BTWNummer, "
                              "KVKnummer, IBAN, BIC FROM Controlebestand"),
                 QStringList{"Groothandel De Lelie B.V.|Havenstraat 12|8261 AB|Kampen|NL001234567B01|12345678|"
                             "NL91ABNA0417164300|ABNANL2A"});
        QCOMPARE(rijen(m_pad, "SELECT NIBAN, NBIC FROM FactuurControlebestand"),
                 QStringList{"NL91ABNA0417164300|ABNANL2A"});
        QCOMPARE(rijen(m_pad, "SELECT Nummer, Naam, GrootboekTegen, InGebruik FROM Dagboeken"),
                 QStringList{"60|Verkoopboek|1300|true"});
        QCOMPARE(rijen(m_pad, "SELECT Omzetgroep, GrootboekOmzet1, GrootboekOmzet2, GrootboekOmzet3, "
                              "GrootboekOmzet4 FROM FactuurOmzetgroepen"),
                 QStringList{"1|8000|8000|8000|8000"});
        QCOMPARE(rijen(m_pad, "SELECT Artikelnummer, Variabel, Omzetgroep FROM FactuurArtikelen"),
                 QStringList{"Tekst|T|1"});
        QCOMPARE(rijen(m_pad, "SELECT Valutakode, Koers FROM FactuurValutakode"), QStringList{"0|1"});
        for (const char *tabel : {"Debiteuren", "Crediteuren", "FactuurOrders", "FactuurFacturen", "Groepen",
                                  "FactuurRoutes", "FactuurPrijslijst", "Journaal", "Kostensoorten"})
            QVERIFY2(rijen(m_pad, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(tabel)))
                         == QStringList{"0"},
                     tabel);
    }

    // Every row made passes its table's rules as the tabs would post it.
    void regelsVanDeTabellen()
    {
        testhulp::Modules modules(m_pad);
        QStringList meldingen;
        for (regels::Regelbinding *b : {&modules.jet.Regels(), &modules.fac.Regels()})
            b->zetMelder([&meldingen](const QString &t) { meldingen << t; });
        for (const char *naam : {"Grootboekrekeningen", "Dagboeken", "FactuurOmzetgroepen", "FactuurArtikelen",
                                 "FactuurValutakode", "Controlebestand", "FactuurControlebestand"}) {
            db::Table *cursor = testhulp::cursorOp(modules.jet, QLatin1String(naam));
            QVERIFY2(cursor && cursor->isActive(), naam);
            int aantal = 0;
            for (cursor->first(); !cursor->eof(); cursor->next(), ++aantal) {
                cursor->edit();
                try {
                    cursor->post();
                } catch (const db::Abort &) {
                    QFAIL(qPrintable(QLatin1String(naam) + QStringLiteral(": ") + meldingen.join(u' ')));
                }
            }
            QVERIFY2(aantal > 0, naam);
        }
        QVERIFY(meldingen.isEmpty());
    }

private:
    // The tool run in-process: its exit code, what it wrote to standard error.
    static int voerBeheer(const QStringList &argumenten, QString *melding = nullptr)
    {
        QString uit, fout, invoer;
        QTextStream u(&uit), f(&fout), in(&invoer);
        const int code = beheer::voerUit(argumenten, u, f, in);
        f.flush();
        if (melding)
            *melding = fout;
        return code;
    }

    // Order entry on the file, today's date, the rules' messages collected.
    static std::unique_ptr<test::Orderomgeving> orderinvoer(const QString &pad, const QDate &vandaag)
    {
        auto o = std::make_unique<test::Orderomgeving>(pad);
        o->invoer.vandaag = [vandaag] { return vandaag; };
        test::Orderomgeving *omgeving = o.get();
        for (regels::Regelbinding *b : {&o->modules.jet.Regels(), &o->modules.fac.Regels()})
            b->zetMelder([omgeving](const QString &t) { omgeving->meldingen << t; });
        return o;
    }

    // Debtor 1 and the article MEEL-25 on VAT code `btwKode` at `prijs`.
    static void stamgegevens(test::Orderomgeving &o, int btwKode, double prijs)
    {
        db::Table *deb = testhulp::cursorOp(o.modules.jet, QStringLiteral("Debiteuren"));
        db::Table *art = testhulp::cursorOp(o.modules.jet, QStringLiteral("FactuurArtikelen"));
        QVERIFY(deb && art);
        deb->append();
        deb->fieldByName(QStringLiteral("Nummer")).setAsInteger(1);
        deb->fieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("Bakkerij De Korenschoof"));
        deb->fieldByName(QStringLiteral("Plaats")).setAsString(QStringLiteral("Zwolle"));
        deb->post();
        art->append();
        art->fieldByName(QStringLiteral("Artikelnummer")).setAsString(QStringLiteral("MEEL-25"));
        art->fieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("Tarwebloem 25 kg"));
        art->fieldByName(QStringLiteral("FactuurOmschrijving1")).setAsString(QStringLiteral("Tarwebloem 25 kg"));
        art->fieldByName(QStringLiteral("Omzetgroep")).setAsInteger(1);
        art->fieldByName(QStringLiteral("BTWKode")).setAsInteger(btwKode);
        art->fieldByName(QStringLiteral("Prijs0")).setAsMoney(Money::fromDouble(prijs));
        art->post();
        QCOMPARE(o.meldingen, QStringList{});
    }

    // An order for debtor 1: `aantal` times MEEL-25 and `vracht` freight.
    static void order(test::Orderomgeving &o, double aantal, double vracht)
    {
        QVERIFY(o.invoer.toonDebiteur(1));
        QVERIFY2(o.invoer.nieuw(), qPrintable(o.meldingen.join(u' ')));
        o.regel(QStringLiteral("MEEL-25"), aantal);
        db::Query &kop = o.invoer.kop();
        if (!kop.isEditing())
            kop.edit();
        kop.fieldByName(QStringLiteral("Vrachtkosten")).setAsMoney(Money::fromDouble(vracht));
        kop.post();
        QVERIFY(o.invoer.sluit());
        QCOMPARE(o.meldingen, QStringList{});
    }

    // Every order up to today completed into its invoice.
    static void gereedmelden(const QString &pad, const QDate &vandaag)
    {
        db::Database database;
        database.open(pad);
        OrdersGereedmelden run(database);
        GereedmeldSelectie selectie;
        selectie.totOrderdatum = selectie.datumPakbon = vandaag;
        QCOMPARE(run.voerUit(selectie, run.selecteer(selectie)).soort, GereedmeldUitkomst::Soort::Gereed);
    }

    // The invoices not printed yet, printed to `pdf` on the invoice print tab
    // with "Printcode bijwerken:" checked.
    static void printen(const QString &pad, const QString &pdf)
    {
        report::Report::setPreviewRunner([pdf](report::PreviewDialog &d) {
            d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
            d.exportPdf();
        });
        const auto weg = qScopeGuard([] { report::Report::setPreviewRunner({}); });
        testhulp::Modules modules(pad);
        TDataPrintenFacturen data(modules.jet, modules.fac);
        TTbsPrintenFacturen tab(modules.jet, modules.fac, data,
                                qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"));
        ui::ScriptedDialogs dialogen;
        tab.CheckBoxPrintcodeBijwerken->setChecked(true);
        QTest::mouseClick(tab.SpdButtonStart, Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
    }

    // The figures under the lines of page `pagina` of the PDF, which add up
    // to the printed total.
    static QStringList factuurvoet(const QString &pdf, int pagina)
    {
        QStringList regels;
        for (const QString &r : report::test::pdfText(pdf, pagina, true).split(u'\n'))
            regels << r.simplified();
        const testhulp::GelezenFactuurvoet voet = testhulp::leesFactuurvoet(regels);
        if (!voet.fout.isEmpty() || voet.som != voet.totaal)
            return {voet.fout + regels.join(u'\n')};
        return voet.regels;
    }

    // The integration tab's own run, in this month's period.
    void verwerken(const QString &pad, const QDate &vandaag, const QString &titel)
    {
        {
            ui::ScriptedDialogs dialogen;
            auto *tab = qobject_cast<TTbsVerwerkingFacturen *>(m_hoofd.open(pad, 0));
            QVERIFY(tab);
            const auto dicht = qScopeGuard([this] { m_hoofd.sluit(); });
            QVERIFY2(m_hoofd.scherm->windowTitle().endsWith(titel), qPrintable(m_hoofd.scherm->windowTitle()));
            test::typ(tab->RzButtonEditPeriode, QString::number(vandaag.month()), true);
            test::typ(tab->JvDateEditFactuurdatum, vandaag.toString(QStringLiteral("dd-MM-yyyy")), true);
            QTest::mouseClick(tab->SpdButtonStart, Qt::LeftButton);
            QCOMPARE(dialogen.messageTexts(), QStringList{});
            QCOMPARE(tab->LabelStatus->text(), QStringLiteral("Verwerking gereed"));
        }
        QVERIFY2(m_hoofd.fouten.isEmpty(), qPrintable(m_hoofd.fouten.join(u'\n')));
    }

private slots:
    // A debtor and an article, an order with 5,00 freight, its completion,
    // the invoice printed and integrated: freight taxed at the high rate, the
    // sender on the invoice, one balanced journal.
    void vanOrderTotJournaal()
    {
        const QDate vandaag = QDate::currentDate();
        {
            const auto o = orderinvoer(m_pad, vandaag);
            stamgegevens(*o, 2, 18.45);
            order(*o, 3, 5);
        }
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(rijen(m_pad, "SELECT \"Order\", Debiteurennummer, Ordertotaal FROM FactuurOrders"),
                 QStringList{"1|1|55.35"});

        gereedmelden(m_pad, vandaag);
        // The freight on the base of VAT code 1: 21 % of 5,00 is 1,05; 9 % of 55,35 is 4,98.
        QCOMPARE(rijen(m_pad, "SELECT Factuur, KodeVerwerking, ValutaVrachtkosten, ValutaBTWBasis1, ValutaBTWBedrag1, "
                              "ValutaBTWBasis2, ValutaBTWBedrag2, ValutaFactuurbedrag FROM FactuurFacturen"),
                 QStringList{"1|0|5|5|1.05|55.35|4.98|66.38"});

        const QString pdf = m_map.filePath(QStringLiteral("factuur.pdf"));
        printen(m_pad, pdf);
        QVERIFY(!QTest::currentTestFailed());
        const QString tekst = report::test::pdfText(pdf);
        // The sender block: the business as nieuw was given it.
        for (const char *afzender : {"Groothandel De Lelie B.V.", "Havenstraat 12", "8261 AB", "Kampen",
                                     "NL001234567B01", "12345678", "NL91ABNA0417164300", "ABNANL2A"})
            QVERIFY2(tekst.contains(QLatin1String(afzender)), afzender);
        QVERIFY2(tekst.contains(QStringLiteral("Bakkerij De Korenschoof")), qPrintable(tekst));
        // Under the lines: the freight, taxed at 21 %.
        QCOMPARE(factuurvoet(pdf, 1), (QStringList{"Netto 55,35", "Vrachtkosten 5,00", "Basis BTW BTW % BTW Bedrag",
                                                   "5,00 21,00 1,05", "55,35 9,00 4,98", "Factuurbedrag EUR 66,38"}));
        QCOMPARE(rijen(m_pad, "SELECT KodeVerwerking FROM FactuurFacturen"), QStringList{"1"});

        verwerken(m_pad, vandaag, QStringLiteral("  Groothandel De Lelie B.V. te Kampen"));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(rijen(m_pad, "SELECT KodeVerwerking FROM FactuurFacturen"), QStringList{"2"});
        const QString periode = QString::number(vandaag.month());
        QCOMPARE(rijen(m_pad, "SELECT Dagboek, Periode, Tegenrekening, SoortBoeking, GrbDebCre, Bedrag, DebetCredit "
                              "FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"60|" + periode + "|1300|D|1|66.38|D", "60|" + periode + "|1300|G|8000|55.35|D",
                              "60|" + periode + "|1300|G|8100|5|D", "60|" + periode + "|1300|G|1500|1.05|D",
                              "60|" + periode + "|1300|G|1510|4.98|D"}));
        QCOMPARE(rijen(m_pad, "SELECT round(SUM(CASE WHEN SoortBoeking='D' THEN Bedrag ELSE -Bedrag END), 2) "
                              "FROM Journaal"),
                 QStringList{"0"});
    }

    // The high rate changes from 21 to 22 % with the tool between two
    // invoices: the invoice made before keeps 21 % and the one made after
    // has 22 %, on paper and in the journal, also when both are printed and
    // integrated after the change.
    void btwPercentageGewijzigdTussenTweeFacturen()
    {
        const QDate vandaag = QDate::currentDate();
        const QString pad = m_map.filePath(QStringLiteral("Tarief.mdb"));
        QCOMPARE(voerBeheer({"nieuw", pad, "--naam", "De Lelie", "--plaats", "Kampen"}), 0);
        {
            const auto o = orderinvoer(pad, vandaag);
            stamgegevens(*o, 1, 100);
            order(*o, 1, 0);
        }
        QVERIFY(!QTest::currentTestFailed());
        gereedmelden(pad, vandaag);

        QString melding;
        QCOMPARE(voerBeheer({"bedrijf", pad, "--btw", "1=22"}, &melding), 0);
        QCOMPARE(melding, QString());
        QCOMPARE(rijen(pad, "SELECT PercentageBTW01, PercentageBTW02 FROM Controlebestand"), QStringList{"22|9"});

        {
            const auto o = orderinvoer(pad, vandaag);
            order(*o, 2, 0);
        }
        QVERIFY(!QTest::currentTestFailed());
        gereedmelden(pad, vandaag);
        QCOMPARE(rijen(pad, "SELECT Factuur, ValutaBTWBasis1, ValutaBTWBedrag1, ValutaFactuurbedrag FROM FactuurFacturen "
                            "ORDER BY Factuur"),
                 (QStringList{"1|100|21|121", "2|200|44|244"}));

        const QString pdf = m_map.filePath(QStringLiteral("tarief.pdf"));
        printen(pad, pdf);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(factuurvoet(pdf, 1), (QStringList{"Netto 100,00", "Basis BTW BTW % BTW Bedrag", "100,00 21,00 21,00",
                                                   "Factuurbedrag EUR 121,00"}));
        QCOMPARE(factuurvoet(pdf, 2), (QStringList{"Netto 200,00", "Basis BTW BTW % BTW Bedrag", "200,00 22,00 44,00",
                                                   "Factuurbedrag EUR 244,00"}));

        verwerken(pad, vandaag, QStringLiteral("  De Lelie te Kampen"));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(rijen(pad, "SELECT Referentienummer, SoortBoeking, GrbDebCre, Bedrag, DebetCredit FROM Journaal "
                            "ORDER BY Regelnummer"),
                 (QStringList{"1|D|1|121|D", "1|G|8000|100|D", "1|G|1500|21|D", "2|D|1|244|D", "2|G|8000|200|D",
                              "2|G|1500|44|D"}));
    }
};

QTEST_MAIN(TestNieuweAdministratie)
#include "test_nieuweadministratie.moc"
