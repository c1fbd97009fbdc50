// Integrating invoices into the journal on real administrations: the journal
// rows and statuses a run commits together, line numbers going on after the
// highest one present, only invoices at status 1, invoices that cannot be
// booked undoing the whole run, a failure at any invoice leaving the file as
// it was, and two workstations integrating at once.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>

#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <tuple>

#include "core/Werkplekstart.h"
#include "data/DataModules.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Factuurprinten.h"
#include "documents/FacturenIntegreren.h"
#include "documents/TbsPrintenFacturen.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "common/TamNumDBEdit.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"
#include "documents/OrdersGereedmelden.h"
#include "documents/TbsMutatiesFacturen.h"
#include "tests/documents/FactuurvoetLezen.h"
#include "tests/documents/InvoertabFixture.h"
#include "tests/documents/JournaalFixture.h"

using namespace orv;
using orv::testhulp::FRegel;
using orv::testhulp::JournaalAdministratie;
using orv::testhulp::Kop;

namespace {

const IntegratieBoeking Boeking{70, 3, QDate(2026, 3, 31)};

IntegratieSelectie selectie()
{
    IntegratieSelectie s;
    s.totFactuurdatum = QDate(2026, 3, 31);
    return s;
}

IntegratieUitkomst integreer(JournaalAdministratie &a, int foutBij = 0)
{
    FacturenIntegreren run(a.db);
    run.zetFoutBijFactuur(foutBij);
    return run.voerUit(Boeking, run.selecteer(selectie()));
}

// Invoices 1 to 3 at status 1 in March, and others the run leaves alone.
void vulFacturen(JournaalAdministratie &a)
{
    a.factuur(1, {{"A1", 100}, {"M1", 20}}, Kop{.kortingPercentage = 2});
    a.factuur(2, {{"B2", 50, 2}}, Kop{.debiteur = 3, .vracht = 5});
    a.factuur(3, {{"A1", -10}}, Kop{.debiteur = 4, .valutakode = 1, .omrekenfaktor = 0.92});
    a.factuur(4, {{"A1", 1}}, Kop{.kode = 0});
    a.factuur(5, {{"A1", 1}}, Kop{.kode = 2});
    a.factuur(6, {{"A1", 1}}, Kop{.datum = QDate(2026, 4, 1)});
}

void journaalregel(JournaalAdministratie &a, int regelnummer, QDate datum = Boeking.boekingsdatum, int periode = 3)
{
    AdministratieMaker::schrijfRijen(a.db, {testhulp::rij("Journaal", {{"Dagboek", 70}, {"Periode", periode},
                                                                        {"Boekingsdatum", datum},
                                                                        {"Batchnummer", periode},
                                                                        {"Regelnummer", regelnummer},
                                                                        {"SoortBoeking", "G"}, {"Bedrag", 1.0}})});
}

const char *const JournaalVelden =
    "SELECT Dagboek, Periode, substr(Boekingsdatum, 1, 10), Batchnummer, Regelnummer, SoortBoeking, GrbDebCre, "
    "Tegenrekening, Referentienummer, substr(Referentiedatum, 1, 10), Bedrag, DebetCredit, Omschrijving, "
    "BTWGrootboek, BTWKode, BTWBedrag, BTWGrootboekTegenrekening, BTWKodeTegenrekening, BTWBedragTegenrekening, "
    "Afboeking, Kostenplaats, KodeVerwerkt, VreemdeValutaBedragN, VreemdeValutaBTWBedragN, VreemdeValutaAfboekingN, "
    "VreemdeValutaBTWBedragTegenN, Betaalkode, Rekeningnummer, Documentnummer, Transactietype, IBAN, BIC "
    "FROM Journaal WHERE SoortBoeking<>'' AND Referentienummer>0 ORDER BY Regelnummer";

// What is wrong with the journal lines of invoice `factuur`: empty when its
// debtor and ledger sides balance and the debtor side equals the invoice
// amount at the invoice's rate (`koers`, scaled as Omrekenfaktor is).
QString journaalSluitNiet(JournaalAdministratie &a, qint64 factuur, qint64 koers = OmrekenfaktorSchaal)
{
    const QString getekend = QStringLiteral(
        "SELECT SUM(CASE WHEN DebetCredit='D' THEN Bedrag ELSE -Bedrag END) FROM Journaal "
        "WHERE Referentienummer=:F AND SoortBoeking=:S");
    const auto tekst = [](double bedrag) { return QString::number(bedrag, 'f', 2); };
    const QString debiteur = tekst(a.bedrag(getekend, {{"F", factuur}, {"S", "D"}}));
    const QString grootboek = tekst(a.bedrag(getekend, {{"F", factuur}, {"S", "G"}}));
    const double factuurbedrag =
        a.bedrag("SELECT ValutaFactuurbedrag FROM FactuurFacturen WHERE Factuur=:F", {{"F", factuur}});
    const QString verwacht = tekst(JournaalBedrag(Money::fromDouble(factuurbedrag), &koers).toDouble());
    if (debiteur != grootboek || debiteur != verwacht || factuurbedrag <= 0)
        return QStringLiteral("factuur %1: debiteur %2, grootboek %3, factuurbedrag %4")
            .arg(factuur).arg(debiteur, grootboek, verwacht);
    return {};
}

// ---- Invoices made by completing orders, booked by a plain calculation ----

// The VAT an amount in cents holds at `p` %, in cents, half away from zero.
qint64 btwIn(qint64 centen, qint64 p)
{
    const qint64 teller = centen * p;
    const qint64 noemer = 100 + p;
    const qint64 heel = (std::llabs(teller) * 2 + noemer) / (2 * noemer);
    return teller < 0 ? -heel : heel;
}

qint64 centen(double bedrag)
{
    return std::llround(bedrag * 100);
}

// The journal an invoice is to get, written out plainly from what its file
// holds and the percentages it was charged at (code 1, code 2): each amount
// converted (Koers 0.92 for currency 1) and cut to cents, then, with prices
// including VAT for a debtor charged VAT, less the VAT it holds at the
// charged percentage of its code; the discount as stored; the VAT as stored;
// the debtor line the invoice amount. As "soort|account|cents|cost centre".
QStringList verwachtJournaal(JournaalAdministratie &a, qint64 factuur, bool inclusief, int vrachtKode, int orderKode,
                             const std::array<qint64, 3> &charged)
{
    db::Query kop(&a.db, {QStringLiteral("SELECT F.*, D.BTWBerekenen AS Btw FROM FactuurFacturen F JOIN Debiteuren D "
                                         "ON D.Nummer=F.Debiteurennummer WHERE Factuur=:F")});
    kop.paramByName(QStringLiteral("F")).setAsInteger(factuur);
    kop.open();
    const auto veld = [&kop](const QString &naam) { return kop.fieldByName(naam).asFloat(); };
    const bool omrekenen = kop.fieldByName(QStringLiteral("Valutakode")).asInteger() == 1;
    const bool btw = kop.fieldByName(QStringLiteral("Btw")).asBoolean();
    const auto omgerekend = [omrekenen](double bedrag) {
        const qint64 c = centen(bedrag);
        return omrekenen ? c * 92 / 100 : c;   // 0.92 exactly, then cut toward zero
    };
    const auto netto = [&](qint64 c, int kode) {
        if (!inclusief || !btw || kode < 1 || kode > 2)
            return c;
        return c - btwIn(c, charged[std::size_t(kode)]);
    };
    std::vector<std::pair<qint64, qint64>> grootboek;   // account, cents, in order of first use
    const auto verzamel = [&grootboek](qint64 rekening, qint64 c) {
        for (auto &[r, b] : grootboek)
            if (r == rekening) {
                b += c;
                return;
            }
        grootboek.push_back({rekening, c});
    };
    db::Query regels(&a.db, {QStringLiteral("SELECT Regeltotaal, BTWKode FROM FactuurFactuurregels WHERE Factuur=:F "
                                            "ORDER BY Regelnummer")});
    regels.paramByName(QStringLiteral("F")).setAsInteger(factuur);
    regels.open();
    for (regels.first(); !regels.eof(); regels.next()) {
        const qint64 c = omgerekend(regels.field(0).asFloat());
        if (c != 0)
            verzamel(8010, netto(c, int(regels.field(1).asInteger())));   // group 3: GrootboekOmzet2
    }
    for (const auto &[naam, rekening, kode] : {std::tuple{"ValutaVrachtkosten", 8100, vrachtKode},
                                               std::tuple{"ValutaOrderkosten", 8200, orderKode}})
        if (const qint64 c = omgerekend(veld(QLatin1String(naam))); c != 0)
            verzamel(rekening, netto(c, btw ? kode : 0));
    if (const qint64 c = omgerekend(veld(QStringLiteral("FactuurkortingBedrag"))); c != 0)
        verzamel(8300, -c);
    for (int n = 1; n <= 2; ++n)
        if (const qint64 c = omgerekend(veld(QStringLiteral("ValutaBTWBedrag%1").arg(n))); c != 0)
            verzamel(n == 1 ? 1500 : 1510, c);
    const qint64 debiteur = omgerekend(veld(QStringLiteral("ValutaFactuurbedrag")));
    QStringList uit{QStringLiteral("D|%1|%2|0").arg(kop.fieldByName(QStringLiteral("Debiteurennummer")).asInteger()).arg(debiteur)};
    qint64 som = 0;
    for (const auto &[r, b] : grootboek) {
        som += b;
        if (b != 0)
            uit << QStringLiteral("G|%1|%2|0").arg(r).arg(b);
    }
    // Converting and cutting each amount on its own loses cents: those, and
    // only those, go to the differences account.
    if (omrekenen && som != debiteur)
        uit << QStringLiteral("G|9990|%1|0").arg(debiteur - som);
    return uit;
}

// The journal lines of invoice `factuur` as the run wrote them.
QStringList geboektJournaal(JournaalAdministratie &a, qint64 factuur)
{
    db::Query q(&a.db, {QStringLiteral("SELECT SoortBoeking, GrbDebCre, Bedrag, DebetCredit, Kostenplaats FROM Journaal "
                                       "WHERE Referentienummer=:F ORDER BY Regelnummer")});
    q.paramByName(QStringLiteral("F")).setAsInteger(factuur);
    q.open();
    QStringList uit;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 c = centen(q.field(2).asFloat());
        uit << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.field(0).asString())
                   .arg(q.field(1).asInteger())
                   .arg(q.field(3).asString() == QLatin1String("C") ? -c : c)
                   .arg(q.field(4).asInteger());
    }
    return uit;
}

// Started as a second process: integrates every invoice of the file.
// Prints the kind of outcome, the invoices booked and any message.
int werkplek(const QStringList &argumenten)
{
    db::Database database;
    database.open(argumenten.value(0));
    database.setBusyTimeout(60000);
    // Both select every invoice before either starts booking.
    FacturenIntegreren run(database);
    const std::vector<qint64> facturen = run.selecteer(selectie());
    test::wachtOpAlleWerkplekken(QFileInfo(argumenten.value(0)).path());
    const IntegratieUitkomst u = run.voerUit(Boeking, facturen);
    std::cout << int(u.soort) << ' ' << u.facturen << ' ' << u.melding.toStdString() << u.fouttekst.toStdString()
              << std::endl;
    return 0;
}

} // namespace

// Until it goes out of scope, invoices printed through the preview are
// exported to `pdf` with the default layouts of the source tree.
class PrintNaarPdf {
public:
    explicit PrintNaarPdf(const QString &pdf)
    {
        report::Report::setPreviewRunner([pdf](report::PreviewDialog &d) {
            d.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
            d.exportPdf();
        });
        ZetFactuurprintProgrammamap([] { return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"); });
    }
    ~PrintNaarPdf()
    {
        report::Report::setPreviewRunner({});
        ZetFactuurprintProgrammamap({});
    }
    PrintNaarPdf(const PrintNaarPdf &) = delete;
    PrintNaarPdf &operator=(const PrintNaarPdf &) = delete;
};

namespace {

// Prints every invoice of the file on the invoice print tab into `pdf`, one
// page each, deferred or not, without touching their dates; makes the
// concepts final when `printcode`. Returns the messages shown.
QString printFacturen(JournaalAdministratie &a, const QString &pdf, bool printcode)
{
    const PrintNaarPdf printen(pdf);
    testhulp::Modules modules(a.pad());
    TDataPrintenFacturen data(modules.jet, modules.fac);
    TTbsPrintenFacturen tab(modules.jet, modules.fac, data,
                            qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"));
    ui::ScriptedDialogs dialogen;
    tab.CheckBoxAlleenNieuw->setChecked(false);
    tab.CheckBoxFactuurUitgesteld->setChecked(true);
    tab.CheckBoxFactuurdatumBijwerken->setChecked(false);
    tab.CheckBoxPrintcodeBijwerken->setChecked(printcode);
    QTest::mouseClick(tab.SpdButtonStart, Qt::LeftButton);
    return dialogen.messageTexts().join(u'|');
}

// The rows under the lines of page `pagina` of `pdf`; what could not be
// read comes with the page's text.
testhulp::GelezenFactuurvoet factuurvoet(const QString &pdf, int pagina)
{
    QStringList regels;
    for (const QString &r : report::test::pdfText(pdf, pagina, true).split(u'\n'))
        regels << r.simplified();
    testhulp::GelezenFactuurvoet voet = testhulp::leesFactuurvoet(regels);
    if (!voet.fout.isEmpty())
        voet.fout += regels.join(u'\n');
    return voet;
}

} // namespace

class TestFacturenIntegreren : public QObject, public test::Invoertabtest {
    Q_OBJECT

    // The main window's menu item "Sluit" with its short-cut Ctrl+F3.
    void sluitMetCtrlF3(TTbsMutatiesFacturen *f)
    {
        auto *sluit = new QAction(m_host.get());   // the host owns it
        sluit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
        m_host->addAction(sluit);
        QObject::connect(sluit, &QAction::triggered, f, [f] { f->VoerUit(TTabSheetForm::Operatie::Sluit); });
    }

    // A new invoice for `debiteur` with one line of A1 at `prijs`, typed and
    // left as a clerk does.
    void nieuweFactuur(TTbsMutatiesFacturen *f, int debiteur, const char *prijs)
    {
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        typ(QString::number(debiteur));
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        typ(QStringLiteral("A1"));
        toets(Qt::Key_Tab);
        klikCel(0, kolom("Stukprijs"));
        typ(QString::fromLatin1(prijs));
        toets(Qt::Key_Down);
    }

private slots:
    // Every field of every line, numbered on from the seven lines already
    // there for the journal, period and day; statuses set in the same run.
    void eersteRun()
    {
        JournaalAdministratie a;
        vulFacturen(a);
        for (int r = 1; r <= 7; ++r)
            journaalregel(a, r);
        journaalregel(a, 40, QDate(2026, 3, 30));   // another day
        journaalregel(a, 50, Boeking.boekingsdatum, 4);   // another period
        FacturenIntegreren run(a.db);
        QCOMPARE(run.dagboekFacturering(), 70);
        const std::vector<qint64> gekozen = run.selecteer(selectie());
        QCOMPARE(gekozen, (std::vector<qint64>{1, 2, 3}));
        int stappen = 0;
        const IntegratieUitkomst u = run.voerUit(Boeking, gekozen, [&] { ++stappen; });
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.facturen, 3);
        QCOMPARE(u.regels, 11);
        QCOMPARE(stappen, 3);
        QVERIFY(u.logregels.isEmpty());
        QVERIFY(!a.db.inTransaction());
        QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"1|2", "2|2", "3|2", "4|0", "5|2", "6|1"}));
        const QString vast = QStringLiteral("|0|0|0|0|0|0|0|");
        const QString leeg = QStringLiteral("||0|0|0|0||||||");
        auto regel = [&](int nr, const char *soort, int grb, int factuur, const char *refdatum, const char *bedrag,
                         const char *dc, int kp) {
            return QStringLiteral("70|3|2026-03-31|3|%1|%2|%3|1300|%4|%5|%6|%7|").arg(nr).arg(QLatin1String(soort))
                       .arg(grb).arg(factuur).arg(QLatin1String(refdatum), QLatin1String(bedrag), QLatin1String(dc))
                   + vast + QString::number(kp) + leeg;
        };
        QCOMPARE(a.rijen(QString::fromLatin1(JournaalVelden)),
                 (QStringList{
                     regel(8, "D", 1, 1, "2026-03-10", "142.3", "D", 0),
                     regel(9, "G", 8000, 1, "2026-03-31", "100", "D", 0),
                     regel(10, "G", 8500, 1, "2026-03-31", "20", "D", 1),
                     regel(11, "G", 8300, 1, "2026-03-31", "2.4", "C", 0),
                     regel(12, "G", 1500, 1, "2026-03-31", "24.7", "D", 0),
                     regel(13, "D", 3, 2, "2026-03-10", "55", "D", 0),
                     regel(14, "G", 8000, 2, "2026-03-31", "50", "D", 0),
                     regel(15, "G", 8100, 2, "2026-03-31", "5", "D", 0),
                     regel(16, "D", 4, 3, "2026-03-10", "11.13", "C", 0),
                     regel(17, "G", 8000, 3, "2026-03-31", "9.2", "C", 0),
                     regel(18, "G", 1500, 3, "2026-03-31", "1.93", "C", 0),
                 }));
    }

    // Numbers go on after the highest present, also when lines are missing
    // in between.
    void nummeringNaGat()
    {
        JournaalAdministratie a;
        a.factuur(1, {{"A1", 10, 0}});
        journaalregel(a, 1);
        journaalregel(a, 9);
        QCOMPARE(integreer(a).soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT Regelnummer FROM Journaal WHERE Referentienummer=1 ORDER BY Regelnummer"),
                 (QStringList{"10", "11"}));
    }

    // Only invoices still at status 1 are booked, also when the list names others.
    void alleenStatus1()
    {
        JournaalAdministratie a;
        vulFacturen(a);
        FacturenIntegreren run(a.db);
        const IntegratieUitkomst u = run.voerUit(Boeking, {2, 4, 5, 6, 77});
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.facturen, 2);
        QCOMPARE(a.rijen("SELECT DISTINCT Referentienummer FROM Journaal ORDER BY 1"), (QStringList{"2", "6"}));
        QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"1|1", "2|2", "3|1", "4|0", "5|2", "6|2"}));
        QCOMPARE(run.voerUit(Boeking, {}).soort, IntegratieUitkomst::Soort::GeenFacturen);
    }

    // An invoice that cannot be booked undoes the invoices booked before it
    // in the run, and says which one it was.
    void nietTeBoeken_data()
    {
        QTest::addColumn<QString>("wijziging");
        QTest::addColumn<QString>("melding");
        QTest::newRow("artikel") << "UPDATE FactuurFactuurregels SET Artikelnummer='ZZ' WHERE Factuur=2"
                                 << "Factuur 2: artikel ZZ niet gevonden";
        QTest::newRow("artikelgroep") << "UPDATE FactuurArtikelen SET Omzetgroep=33 WHERE Artikelnummer='B2'"
                                      << "Factuur 2: artikelgroep 33 niet gevonden";
        QTest::newRow("debiteur") << "UPDATE FactuurFacturen SET Debiteurennummer=77 WHERE Factuur=3"
                                  << "Factuur 3: debiteur 77 niet gevonden";
        QTest::newRow("valutakode") << "UPDATE FactuurFacturen SET Valutakode=9 WHERE Factuur=2"
                                    << "Factuur 2: valutakode 9 niet gevonden";
        // Without a differences account there is nothing to ask.
        QTest::newRow("bedrag, geen verschillenrekening")
            << "UPDATE FactuurFacturen SET ValutaFactuurbedrag=56 WHERE Factuur=2; "
               "UPDATE Controlebestand SET GrootboekVerschillen=0"
            << "Factuur 2: de journaalregels (55.00) sluiten niet aan op het factuurbedrag (56.00)";
        QTest::newRow("bedrag te groot")
            << "UPDATE FactuurFactuurregels SET Regeltotaal=9.3e14 WHERE Factuur=2; "
               "UPDATE FactuurFacturen SET ValutaFactuurbedrag=9.3e14 WHERE Factuur=2"
            << "Factuur 2: een bedrag is te groot voor het journaal";
        QTest::newRow("BTW-kode") << "UPDATE FactuurFactuurregels SET BTWKode=7 WHERE Factuur=1; "
                                     "UPDATE FactuurControlebestand SET ArtikelenInclusiefBTW=1; "
                                     "UPDATE FactuurBTWBerekening SET ArtikelenInclusiefBTW=1"
                                  << "Factuur 1: BTW-kode 7 heeft geen percentage";
    }
    void nietTeBoeken()
    {
        QFETCH(QString, wijziging);
        QFETCH(QString, melding);
        JournaalAdministratie a;
        vulFacturen(a);
        for (const QString &opdracht : wijziging.split(QStringLiteral("; ")))
            a.db.execute(opdracht);
        const QStringList voor = a.inhoud();
        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Afgebroken);
        QCOMPARE(u.melding, melding);
        QVERIFY(u.fouttekst.isEmpty());
        QCOMPARE(a.inhoud(), voor);
        QVERIFY(!a.db.inTransaction());
    }

    // Prices including VAT, invoices printed at two VAT codes (with freight,
    // order costs and an invoice discount, and one for a debtor without
    // VAT); then the settings change before integration. Each journal still
    // follows the printed invoice: the VAT lines carry the printed VAT, the
    // revenue and costs the printed amounts net of it, the debtor line the
    // printed amount, and nothing goes to the differences account.
    void gedrukteBTW_data()
    {
        QTest::addColumn<QString>("wijziging");
        const QString percentages = QStringLiteral("UPDATE Controlebestand SET PercentageBTW01=22, PercentageBTW02=10");
        const QString metNaarZonder = QStringLiteral("UPDATE Debiteuren SET BTWBerekenen=0 WHERE Nummer=1");
        const QString zonderNaarMet = QStringLiteral("UPDATE Debiteuren SET BTWBerekenen=1 WHERE Nummer=3");
        const QString kostenkodes =
            QStringLiteral("UPDATE FactuurControlebestand SET VrachtkostenBTWKode=2, OrderkostenBTWKode=1");
        const QString kortingkode = QStringLiteral("UPDATE FactuurControlebestand SET FactuurkortingBTWKode=2");
        QTest::newRow("ongewijzigd") << QString();
        QTest::newRow("percentages gewijzigd") << percentages;
        QTest::newRow("debiteur met BTW nu zonder") << metNaarZonder;
        QTest::newRow("debiteur zonder BTW nu met") << zonderNaarMet;
        QTest::newRow("BTW-kodes van vracht- en orderkosten gewijzigd") << kostenkodes;
        QTest::newRow("BTW-kode van de factuurkorting gewijzigd") << kortingkode;
        QTest::newRow("alles tegelijk")
            << QStringList{percentages, metNaarZonder, zonderNaarMet, kostenkodes, kortingkode}.join(QStringLiteral("; "));
    }
    void gedrukteBTW()
    {
        QFETCH(QString, wijziging);
        JournaalAdministratie a;
        a.zetInclusiefBTW(true);
        // 121.00 and 12.10 freight at 21 %, 21.80 and 5.45 order costs at 9 %.
        a.factuur(1, {{"A1", 121}, {"M1", 21.80, 2}}, Kop{.vracht = 12.10, .orderkosten = 5.45});
        // 10 % discount on 200.00 + 100.00 net: 30.00, its VAT (4.20 + 2.10)
        // taken off code 1, the discount's code.
        a.factuur(2, {{"A1", 242}, {"B2", 109, 2}}, Kop{.kortingPercentage = 10});
        // Printed without VAT.
        a.factuur(3, {{"A1", 121}}, Kop{.debiteur = 3, .vracht = 6.05});
        QCOMPARE(a.rijen("SELECT Factuur, ValutaBTWBedrag1, ValutaBTWBedrag2, ValutaFactuurbedrag FROM FactuurFacturen "
                         "ORDER BY Factuur"),
                 (QStringList{"1|23.1|2.25|160.35", "2|35.7|9|314.7", "3|0|0|127.05"}));
        for (const QString &opdracht : wijziging.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            a.db.execute(opdracht);

        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QCOMPARE(u.facturen, 3);
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT Referentienummer, SoortBoeking, GrbDebCre, Bedrag, DebetCredit, Kostenplaats "
                         "FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"1|D|1|160.35|D|0", "1|G|8000|100|D|0", "1|G|8500|20|D|1", "1|G|8100|10|D|0",
                              "1|G|8200|5|D|0", "1|G|1500|23.1|D|0", "1|G|1510|2.25|D|0",
                              "2|D|1|314.7|D|0", "2|G|8000|300|D|0", "2|G|8300|30|C|0", "2|G|1500|35.7|D|0",
                              "2|G|1510|9|D|0",
                              "3|D|3|127.05|D|0", "3|G|8000|121|D|0", "3|G|8100|6.05|D|0"}));
        // Each journal balances, to the cent.
        QCOMPARE(a.rijen("SELECT Referentienummer, ROUND(SUM(CASE WHEN SoortBoeking='G' THEN 1 ELSE -1 END * "
                         "CASE WHEN DebetCredit='D' THEN Bedrag ELSE -Bedrag END), 2) FROM Journaal "
                         "GROUP BY Referentienummer ORDER BY Referentienummer"),
                 (QStringList{"1|0", "2|0", "3|0"}));
    }

    // Invoices made by an earlier version, which kept no record of how they
    // charged their VAT (as gedrukteBTW: one with VAT at two codes, freight
    // and order costs, one for a debtor without VAT with freight), prices
    // with and without VAT; then each debtor is set the other way. Whether
    // VAT was charged is what each invoice carries: reprinted, the footer is
    // as it was; integrated, no question and nothing on the differences
    // account, every journal line as the invoice was charged.
    void zonderRecord_data()
    {
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<QStringList>("voet1");
        QTest::addColumn<QStringList>("voet3");
        QTest::addColumn<QStringList>("journaal");
        const QString kop = QStringLiteral("Basis BTW BTW % BTW Bedrag");
        QTest::newRow("inclusief")
            << true
            << QStringList{"Netto 120,00", "Vrachtkosten 10,00", "Orderkosten 5,00", kop, "110,00 21,00 23,10",
                           "25,00 9,00 2,25", "Factuurbedrag 160,35"}
            << QStringList{"Netto 121,00", "Vrachtkosten 6,05", "Factuurbedrag 127,05"}
            << QStringList{"1|D|1|160.35|D|0", "1|G|8000|100|D|0", "1|G|8500|20|D|1", "1|G|8100|10|D|0",
                           "1|G|8200|5|D|0", "1|G|1500|23.1|D|0", "1|G|1510|2.25|D|0",
                           "3|D|3|127.05|D|0", "3|G|8000|121|D|0", "3|G|8100|6.05|D|0"};
        QTest::newRow("exclusief")
            << false
            << QStringList{"Netto 142,80", "Vrachtkosten 12,10", "Orderkosten 5,45", kop, "133,10 21,00 27,95",
                           "27,25 9,00 2,45", "Factuurbedrag 190,75"}
            << QStringList{"Netto 121,00", "Vrachtkosten 6,05", "Factuurbedrag 127,05"}
            << QStringList{"1|D|1|190.75|D|0", "1|G|8000|121|D|0", "1|G|8500|21.8|D|1", "1|G|8100|12.1|D|0",
                           "1|G|8200|5.45|D|0", "1|G|1500|27.95|D|0", "1|G|1510|2.45|D|0",
                           "3|D|3|127.05|D|0", "3|G|8000|121|D|0", "3|G|8100|6.05|D|0"};
    }
    void zonderRecord()
    {
        QFETCH(bool, inclusief);
        QFETCH(QStringList, voet1);
        QFETCH(QStringList, voet3);
        QFETCH(QStringList, journaal);
        JournaalAdministratie a;
        a.zetInclusiefBTW(inclusief);
        a.factuur(1, {{"A1", 121}, {"M1", 21.80, 2}}, Kop{.vracht = 12.10, .orderkosten = 5.45});
        a.factuur(3, {{"A1", 121}}, Kop{.debiteur = 3, .vracht = 6.05});
        a.db.execute(QStringLiteral("DELETE FROM FactuurBTWBerekening"));
        a.db.execute(QStringLiteral("UPDATE Debiteuren SET BTWBerekenen=0 WHERE Nummer=1"));
        a.db.execute(QStringLiteral("UPDATE Debiteuren SET BTWBerekenen=1 WHERE Nummer=3"));

        // Reprinted on the invoice print tab: one page per invoice.
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("facturen.pdf"));
        QCOMPARE(printFacturen(a, pdf, false), QString());
        for (const auto &[pagina, voet] : {std::pair{1, voet1}, std::pair{2, voet3}}) {
            const testhulp::GelezenFactuurvoet gelezen = factuurvoet(pdf, pagina);
            QVERIFY2(gelezen.fout.isEmpty(), qPrintable(gelezen.fout));
            QCOMPARE(gelezen.regels, voet);
            QCOMPARE(gelezen.som, gelezen.totaal);
        }

        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QCOMPARE(u.facturen, 2);
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT Referentienummer, SoortBoeking, GrbDebCre, Bedrag, DebetCredit, Kostenplaats "
                         "FROM Journaal ORDER BY Regelnummer"),
                 journaal);
    }

    // Invoices whose journal misses their amount by more than cutting
    // explains: the run gathers them all and is undone; once agreed to,
    // each difference is booked on the differences account and logged, but
    // only while the invoice still comes out at that very difference.
    void verschilNaAkkoord()
    {
        JournaalAdministratie a;
        a.factuur(1, {{"A1", 100}});
        a.factuur(2, {{"B2", 50, 2}});
        a.factuur(3, {{"A1", 10}});
        a.db.execute(QStringLiteral("UPDATE FactuurFactuurregels SET Regeltotaal=105 WHERE Factuur=1"));
        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET ValutaFactuurbedrag=20 WHERE Factuur=3"));
        const QStringList voor = a.inhoud();
        FacturenIntegreren run(a.db);
        const std::vector<qint64> facturen = run.selecteer(selectie());

        IntegratieUitkomst u = run.voerUit(Boeking, facturen);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Verschillen);
        QCOMPARE(u.verschillen, (std::vector<Journaalverschil>{{1, Money::fromUnits(126), Money::fromUnits(121)},
                                                                {3, Money::fromDouble(12.10), Money::fromUnits(20)}}));
        QCOMPARE(FacturenIntegreren::verschilVraag(u),
                 QStringLiteral("Factuur 1: de journaalregels (126.00) sluiten niet aan op het factuurbedrag (121.00)\n"
                                "Factuur 3: de journaalregels (12.10) sluiten niet aan op het factuurbedrag (20.00)\n\n"
                                "Het verschil boeken op grootboekrekening 9990 ?"));
        QCOMPARE(a.inhoud(), voor);
        QVERIFY(!a.db.inTransaction());

        // Invoice 3 changed after the question: asked again, for it alone.
        run.boekVerschillen(u.verschillen);
        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET ValutaFactuurbedrag=21 WHERE Factuur=3"));
        const QStringList daarna = a.inhoud();
        u = run.voerUit(Boeking, facturen);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Verschillen);
        QCOMPARE(u.verschillen, (std::vector<Journaalverschil>{{3, Money::fromDouble(12.10), Money::fromUnits(21)}}));
        QCOMPARE(a.inhoud(), daarna);

        run.boekVerschillen(u.verschillen);
        u = run.voerUit(Boeking, facturen);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.facturen, 3);
        QCOMPARE(u.logregels, (QStringList{"Factuur 1: verschil van -5.00 geboekt op grootboekrekening 9990",
                                           "Factuur 3: verschil van 8.90 geboekt op grootboekrekening 9990"}));
        QCOMPARE(a.rijen("SELECT Referentienummer, GrbDebCre, Bedrag, DebetCredit FROM Journaal WHERE GrbDebCre=9990 "
                         "ORDER BY Regelnummer"),
                 (QStringList{"1|9990|5|C", "3|9990|8.9|D"}));
        QCOMPARE(a.rijen("SELECT DISTINCT KodeVerwerking FROM FactuurFacturen"), QStringList{"2"});
    }

    // A missing group or ledger account takes the neutral values and says so.
    void neutraleWaarden()
    {
        JournaalAdministratie a;
        a.factuur(1, {{"M1", 10, 0}}, Kop{.groep = 9});
        a.db.execute(QStringLiteral("DELETE FROM Grootboekrekeningen WHERE Nummer=8500"));
        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.logregels, (QStringList{"Factuur 1: groep 9 niet gevonden, omzetrekening 1",
                                           "Factuur 1: grootboekrekening 8500 niet gevonden, kostenplaats 0"}));
        QCOMPARE(a.rijen("SELECT SoortBoeking, GrbDebCre, Kostenplaats FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"D|1|0", "G|8500|0"}));
    }

    // Cents lost by cutting each amount are booked on the differences
    // account; without that account the invoice waits, with a message that
    // names the setting, and is booked once it is filled in.
    void afgekapteCenten()
    {
        JournaalAdministratie a;
        a.factuur(1, {{"A1", 20.005}, {"M1", 7.005}});
        a.db.execute(QStringLiteral("UPDATE Controlebestand SET GrootboekVerschillen=0"));
        const QStringList voor = a.inhoud();
        IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Afgebroken);
        QVERIFY2(u.melding.startsWith(QStringLiteral("Factuur 1: het verschil van 0.01 ")), qPrintable(u.melding));
        QVERIFY(u.melding.contains(QStringLiteral("GrootboekVerschillen")));
        QCOMPARE(a.inhoud(), voor);

        a.db.execute(QStringLiteral("UPDATE Controlebestand SET GrootboekVerschillen=9990"));
        u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.logregels, QStringList{"Factuur 1: verschil van 0.01 geboekt op grootboekrekening 9990"});
        QCOMPARE(a.rijen("SELECT SoortBoeking, GrbDebCre, Bedrag, DebetCredit, Kostenplaats FROM Journaal "
                         "ORDER BY Regelnummer"),
                 (QStringList{"D|1|32.68|D|0", "G|8000|20|D|0", "G|8500|7|D|1", "G|1500|5.67|D|0", "G|9990|0.01|D|0"}));
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurFacturen"), 2);
    }

    // An administration without currency code 0 books its domestic invoices
    // with offset 0 and says so in the log book.
    void zonderThuisvaluta()
    {
        JournaalAdministratie a;
        a.factuur(1, {{"A1", 10}});
        a.db.execute(QStringLiteral("DELETE FROM FactuurValutakode WHERE Valutakode=0"));
        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.logregels, QStringList{"Factuur 1: valutakode 0 niet gevonden, optelwaarde 0"});
        QCOMPARE(a.rijen("SELECT GrbDebCre, Bedrag FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"1|12.1", "8000|10", "1500|2.1"}));
    }

    // Freight and order costs typed with three decimals in invoice entry are
    // whole cents, as they show, so the invoice is booked without a
    // difference once it is printed.
    void kostenGetyptInFactuurinvoer()
    {
        JournaalAdministratie a;
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        typ(QStringLiteral("1"));
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QCOMPARE(f->RzButtonEditFactuur->text(), QStringLiteral("501"));
        typ(QStringLiteral("A1"));
        toets(Qt::Key_Tab);
        klikCel(0, kolom("Stukprijs"));
        typ(QStringLiteral("100"));
        toets(Qt::Key_Down);
        for (auto [edit, tekst] : {std::pair{f->TamNumDBEditValutaVrachtkosten, "10,009"},
                                   std::pair{f->TamNumDBEditValutaOrderkosten, "5,009"}}) {
            edit->setFocus();
            edit->selectAll();
            typ(QString::fromLatin1(tekst));
            toets(Qt::Key_Tab);
        }
        QCOMPARE(f->TamNumDBEditValutaVrachtkosten->text(), QStringLiteral("10,01"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(m_dialogen->messageTexts().isEmpty());
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        QCOMPARE(a.rijen("SELECT ValutaVrachtkosten, ValutaOrderkosten, ValutaFactuurbedrag FROM FactuurFacturen"),
                 QStringList{"10.01|5.01|136.15"});   // 100 - 2 % + 10.01 + 21 % VAT, 5.01 + 9 % VAT

        // Printed, then integrated: no difference to book.
        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1, Datum='2026-03-10'"));
        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT GrbDebCre, Bedrag FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"1|136.15", "8000|100", "8100|10.01", "8200|5.01", "8300|2", "1500|22.68", "1510|0.45"}));
    }

    // VAT typed by hand, then freight and order costs typed and the invoice
    // closed (by the button, by Ctrl+F3 or by printing) while the cursor is
    // still in the order costs: the stored subtotal and invoice amount hold
    // both costs, the typed VAT stays, and once printed the invoice is
    // booked without a difference.
    void handmatigeBTWMetKostenNietVerlaten_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("Sluit") << "Sluit";
        QTest::newRow("Ctrl+F3") << "Ctrl+F3";
        QTest::newRow("Print") << "Print";
    }
    void handmatigeBTWMetKostenNietVerlaten()
    {
        QFETCH(QString, hoe);
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=1"));
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("factuur.pdf"));
        const PrintNaarPdf printen(pdf);
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        sluitMetCtrlF3(f);

        nieuweFactuur(f, 1, "100");
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QVERIFY(f->CheckBoxBTWHandmatig->isChecked());
        const auto klikEnTyp = [this](QLineEdit *edit, const char *tekst) {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            typ(QString::fromLatin1(tekst));
        };
        // The order costs (left), then the VAT by hand, then the freight,
        // never left: the save hands it over as leaving the edit does,
        // which adds its VAT to the typed VAT.
        klikEnTyp(f->TamNumDBEditValutaOrderkosten, "5");
        klikEnTyp(f->TamNumDBEditValutaBTWBedrag[0], "23,00");
        klikEnTyp(f->TamNumDBEditValutaBTWBedrag[1], "0,50");
        klikEnTyp(f->TamNumDBEditValutaVrachtkosten, "10");
        QCOMPARE(focus(), static_cast<QWidget *>(f->TamNumDBEditValutaVrachtkosten));
        if (hoe == QLatin1String("Sluit"))
            QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        else if (hoe == QLatin1String("Ctrl+F3"))
            toets(Qt::Key_F3, Qt::ControlModifier);
        else
            QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        if (hoe == QLatin1String("Print")) {
            const QString tekst = report::test::pdfText(pdf);
            QVERIFY2(tekst.contains(QStringLiteral("501")) && tekst.contains(QStringLiteral("138,60")), qPrintable(tekst));
            // Opened again after the print: the box is unchecked at every opening.
            QVERIFY(!f->CheckBoxBTWHandmatig->isChecked());
            QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
            QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        }
        QVERIFY(!f->PanelMidden->isVisible());
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        // 100 less 2 % invoice discount, 10 freight under code 1 and 5 order
        // costs under code 2; the VAT as typed, code 1's with the 2,10 VAT
        // of the freight typed after it (20,58 computed, 23,00 typed; 22,68).
        QCOMPARE(a.rijen("SELECT ValutaVrachtkosten, ValutaOrderkosten, ValutaSubtotaal, ValutaBTWBasis1, "
                         "ValutaBTWBasis2, FactuurkortingBedrag, ValutaBTWBedrag1, ValutaBTWBedrag2, "
                         "ValutaFactuurbedrag FROM FactuurFacturen"),
                 QStringList{"10|5|115|108|5|2|25.1|0.5|138.6"});

        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1, Datum='2026-03-10'"));
        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT GrbDebCre, Bedrag FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"1|138.6", "8000|100", "8100|10", "8200|5", "8300|2", "1500|25.1", "1510|0.5"}));
    }

    // Prices including VAT and the VAT typed by hand (line 121,00, debtor
    // discount 2 %: 20,58 computed; with freight 12,10 under code 1: 22,68):
    // below, above and 0. The typed VAT decides no net amount: revenue 100,00
    // and freight 10,00 as charged at 21 %, the discount as stored, the VAT
    // as typed, the debtor line the printed amount, and the footer likewise.
    void handmatigeBTWInclusief_data()
    {
        QTest::addColumn<QString>("vracht");
        QTest::addColumn<QString>("btw");
        QTest::addColumn<QStringList>("journaal");
        QTest::addColumn<QStringList>("voet");
        const QString korting = QStringLiteral("Factuurkorting 2,00 % -2,00");
        QTest::newRow("20,00") << "" << "20,00" << QStringList{"1|118|D", "8000|100|D", "8300|2|C", "1500|20|D"}
                               << QStringList{"Netto 100,00", korting, "Basis BTW BTW % BTW Bedrag", "98,00 21,00 20,00",
                                              "Factuurbedrag 118,00"};
        QTest::newRow("21,50") << "" << "21,50" << QStringList{"1|119.5|D", "8000|100|D", "8300|2|C", "1500|21.5|D"}
                               << QStringList{"Netto 100,00", korting, "Basis BTW BTW % BTW Bedrag", "98,00 21,00 21,50",
                                              "Factuurbedrag 119,50"};
        QTest::newRow("0,00") << "" << "0,00" << QStringList{"1|98|D", "8000|100|D", "8300|2|C"}
                              << QStringList{"Netto 100,00", korting, "Basis BTW BTW % BTW Bedrag", "98,00 21,00 0,00",
                                             "Factuurbedrag 98,00"};
        QTest::newRow("vracht, 22,00") << "12,10" << "22,00"
                                       << QStringList{"1|130|D", "8000|100|D", "8100|10|D", "8300|2|C", "1500|22|D"}
                                       << QStringList{"Netto 100,00", korting, "Vrachtkosten 10,00",
                                                      "Basis BTW BTW % BTW Bedrag", "108,00 21,00 22,00",
                                                      "Factuurbedrag 130,00"};
    }
    void handmatigeBTWInclusief()
    {
        QFETCH(QString, vracht);
        QFETCH(QString, btw);
        QFETCH(QStringList, journaal);
        QFETCH(QStringList, voet);
        JournaalAdministratie a;
        a.zetInclusiefBTW(true);
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=1"));
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("factuur.pdf"));
        const PrintNaarPdf printen(pdf);
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        sluitMetCtrlF3(f);

        nieuweFactuur(f, 1, "121");
        const auto klikEnTyp = [this](QLineEdit *edit, const QString &tekst) {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            typ(tekst);
        };
        if (!vracht.isEmpty())
            klikEnTyp(f->TamNumDBEditValutaVrachtkosten, vracht);
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QVERIFY(f->CheckBoxBTWHandmatig->isChecked());
        QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), vracht.isEmpty() ? QStringLiteral("20,58")
                                                                             : QStringLiteral("22,68"));
        // Typed and printed at once, without leaving the edit.
        klikEnTyp(f->TamNumDBEditValutaBTWBedrag[0], btw);
        QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts().join(u'|'), QString());
        const testhulp::GelezenFactuurvoet gelezen = factuurvoet(pdf, 1);
        QVERIFY2(gelezen.fout.isEmpty(), qPrintable(gelezen.fout));
        QCOMPARE(gelezen.regels, voet);
        QCOMPARE(gelezen.som, gelezen.totaal);
        // Opened again after the print, the box unchecked: ticked again to
        // keep the typed VAT, then closed.
        QVERIFY(!f->CheckBoxBTWHandmatig->isChecked());
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QVERIFY(!f->PanelMidden->isVisible());
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        // Recorded with the totals: 21 % under code 1, prices including VAT.
        QCOMPARE(a.rijen("SELECT ArtikelenInclusiefBTW, BTWBerekenen, PercentageBTW1, PercentageBTW2, "
                         "VrachtkostenBTWKode, OrderkostenBTWKode, FactuurkortingBTWKode FROM FactuurBTWBerekening"),
                 QStringList{"true|true|21|9|1|2|1"});

        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1, Datum='2026-03-10'"));
        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT GrbDebCre, Bedrag, DebetCredit FROM Journaal ORDER BY Regelnummer"), journaal);
    }

    // "Handmatig" ticked and a VAT correction typed (21,00 where 20,58 is
    // computed): freight (code 1, 21 %) and order
    // costs (code 2, 9 %) typed, changed and emptied, each step saved by
    // leaving the edit and closing, or by Sluit or Ctrl+F3 in the edit. Each
    // change adds its VAT to the typed amounts, so the correction stays; the
    // invoice, printed, is booked without a difference.
    void handmatigeBTWEnKosten_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("verlaten") << "verlaten";
        QTest::newRow("Sluit") << "Sluit";
        QTest::newRow("Ctrl+F3") << "Ctrl+F3";
    }
    void handmatigeBTWEnKosten()
    {
        QFETCH(QString, hoe);
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=1"));
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("factuur.pdf"));
        const PrintNaarPdf printen(pdf);
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        sluitMetCtrlF3(f);

        nieuweFactuur(f, 1, "100");
        const auto klikEnTyp = [this](QLineEdit *edit, const QString &tekst) {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            if (tekst.isEmpty())
                toets(Qt::Key_Delete);
            else
                typ(tekst);
        };
        const auto opgeslagen = [&a] {
            return a.rijen("SELECT COALESCE(ValutaVrachtkosten, 0), COALESCE(ValutaOrderkosten, 0), ValutaBTWBedrag1, ValutaBTWBedrag2, "
                           "ValutaFactuurbedrag FROM FactuurFacturen");
        };
        // The correction, the VAT amount left for the discount: saved at once.
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QVERIFY(f->CheckBoxBTWHandmatig->isChecked());
        QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QStringLiteral("20,58"));
        klikEnTyp(f->TamNumDBEditValutaBTWBedrag[0], QStringLiteral("21,00"));
        QTest::mouseClick(f->TamNumDBEditFactuurkortingPercentage, Qt::LeftButton);
        QCOMPARE(opgeslagen(), QStringList{"0|0|21|0|119"});

        struct Stap {
            bool vracht;         // the freight edit, otherwise the order costs
            const char *tekst;   // typed; empty: the edit emptied
            const char *btw1;    // VAT of code 1 and 2 on screen after leaving
            const char *btw2;
            const char *opgeslagen;   // freight, order costs, VAT 1 and 2, invoice amount
        };
        const Stap stappen[] = {
            {true, "10", "23,10", "0,00", "10|0|23.1|0|131.1"},            // + 2,10
            {false, "5", "23,10", "0,45", "10|5|23.1|0.45|136.55"},        // + 0,45
            {true, "20", "25,20", "0,45", "20|5|25.2|0.45|148.65"},        // 118,00 at 21 %: + 2,10
            {false, "12,34", "25,20", "1,11", "20|12.34|25.2|1.11|156.65"},  // 1,11 instead of 0,45
            {true, "", "21,00", "1,11", "0|12.34|21|1.11|132.45"},          // - 4,20
            {false, "", "21,00", "0,00", "0|0|21|0|119"},                   // - 1,11
            {true, "7,50", "22,58", "0,00", "7.5|0|22.58|0|128.08"},        // 105,50 at 21 %: 22,16, + 1,58
        };
        for (const Stap &stap : stappen) {
            const QString wat = QStringLiteral("%1 %2").arg(stap.vracht ? "vracht" : "orderkosten", stap.tekst);
            QLineEdit *edit = stap.vracht ? static_cast<QLineEdit *>(f->TamNumDBEditValutaVrachtkosten)
                                          : static_cast<QLineEdit *>(f->TamNumDBEditValutaOrderkosten);
            klikEnTyp(edit, QString::fromLatin1(stap.tekst));
            QCOMPARE(focus(), static_cast<QWidget *>(edit));
            if (hoe == QLatin1String("verlaten")) {
                toets(Qt::Key_Tab);
                QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QString::fromLatin1(stap.btw1));
                QCOMPARE(f->TamNumDBEditValutaBTWBedrag[1]->text(), QString::fromLatin1(stap.btw2));
                QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
            } else if (hoe == QLatin1String("Sluit")) {
                QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
            } else {
                toets(Qt::Key_F3, Qt::ControlModifier);
            }
            QVERIFY2(!f->PanelMidden->isVisible(), qPrintable(wat));
            QCOMPARE(m_dialogen->messageTexts(), QStringList{});
            QVERIFY2(opgeslagen() == QStringList{QString::fromLatin1(stap.opgeslagen)},
                     qPrintable(wat + QStringLiteral(": ") + opgeslagen().join(u',')));
            // Opened again, the box ticked again for the next step.
            QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
            QVERIFY(f->PanelMidden->isVisible());
            QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QString::fromLatin1(stap.btw1));
            QCOMPARE(f->TamNumDBEditValutaBTWBedrag[1]->text(), QString::fromLatin1(stap.btw2));
            QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        }
        QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
        const QString tekst = report::test::pdfText(pdf);
        QVERIFY2(tekst.contains(QStringLiteral("501")) && tekst.contains(QStringLiteral("128,08")), qPrintable(tekst));
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        QCOMPARE(opgeslagen(), QStringList{"7.5|0|22.58|0|128.08"});

        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1, Datum='2026-03-10'"));
        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT GrbDebCre, Bedrag FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"1|128.08", "8000|100", "8100|7.5", "8300|2", "1500|22.58"}));
    }

    // A correction typed under "Handmatig" (21,00 where 20,58 is computed:
    // line 100,00 less 2 % at 21 %) through every later change, each closed
    // with the box ticked and opened again: a line added, changed and
    // deleted, the discount percentage, freight and order costs, a
    // completion onto the invoice while it is closed and while it is open.
    // Each change adds the VAT change the calculation gives; the correction
    // stays, stored, recorded and on screen. Printed and integrated, every
    // journal line is the printed amount, without a difference.
    void correctieDoorElkeWijziging()
    {
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=1"));
        a.db.execute(QStringLiteral("UPDATE Debiteuren SET UitgesteldFactureren=1 WHERE Nummer=1"));
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("factuur.pdf"));
        const PrintNaarPdf printen(pdf);
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());

        nieuweFactuur(f, 1, "100");
        const auto klikEnTyp = [this](QLineEdit *edit, const QString &tekst) {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            typ(tekst);
        };
        // Percentage, freight, order costs, VAT 1 and 2, invoice amount; the correction recorded.
        const auto opgeslagen = [&a] {
            return a.rijen("SELECT FactuurkortingPercentage, COALESCE(ValutaVrachtkosten, 0), COALESCE(ValutaOrderkosten, 0), ValutaBTWBedrag1, "
                           "ValutaBTWBedrag2, ValutaFactuurbedrag FROM FactuurFacturen");
        };
        const auto correctie = [&a] {
            return a.rijen("SELECT BTWCorrectie1, BTWCorrectie2 FROM FactuurBTWBerekening WHERE Factuur=501");
        };
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QStringLiteral("20,58"));
        klikEnTyp(f->TamNumDBEditValutaBTWBedrag[0], QStringLiteral("21,00"));
        QTest::mouseClick(f->TamNumDBEditValutaVrachtkosten, Qt::LeftButton);
        QCOMPARE(opgeslagen(), QStringList{"2|0|0|21|0|119"});
        QCOMPARE(correctie(), QStringList{"0.42|0"});

        // A second order each time, completed by another connection.
        int ordernummer = 0;
        const auto voltooi = [&] {
            ++ordernummer;
            a.order(ordernummer, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 2, .prijs = 10}});
            a.db.execute(QStringLiteral("UPDATE FactuurOrders SET Vrachtkosten=12.5, Orderkosten=7.5 WHERE [Order]=:O"),
                         {{QStringLiteral("O"), ordernummer}});
            GereedmeldSelectie gereed;
            gereed.totOrderdatum = gereed.datumPakbon = QDate(2026, 3, 20);
            OrdersGereedmelden run(a.db);
            return run.voerUit(gereed, run.selecteer(gereed)).soort == GereedmeldUitkomst::Soort::Gereed;
        };
        const auto regelErbij = [&](const char *prijs) {
            // Down on the last line: a new line begins.
            klikCel(grid().model()->rowCount() - 1, kolom("Stukprijs"));
            toets(Qt::Key_Down);
            typ(QStringLiteral("A1"));
            toets(Qt::Key_Tab);
            klikCel(grid().model()->rowCount() - 1, kolom("Stukprijs"));
            typ(QString::fromLatin1(prijs));
            toets(Qt::Key_Up);
        };
        struct Stap {
            const char *wat;
            std::function<bool()> doe;   // false: it failed
            const char *btw1;            // on screen after opening again
            const char *btw2;
            const char *opgeslagen;
        };
        const Stap stappen[] = {
            // 150,00 less 3,00 at 21 % is 30,87.
            {"regel erbij", [&] { regelErbij("50"); return true; }, "31,29", "0,00", "2|0|0|31.29|0|178.29"},
            // 127,40 at 21 % is 26,75.
            {"regel gewijzigd", [&] {
                 klikCel(1, kolom("Stukprijs"));
                 typ(QStringLiteral("30"));
                 toets(Qt::Key_Up);
                 return true;
             }, "27,17", "0,00", "2|0|0|27.17|0|154.57"},
            {"regel verwijderd", [&] {
                 klikCel(1, kolom("Stukprijs"));
                 toets(Qt::Key_Delete, Qt::ControlModifier);
                 return f->QueryFactuurregels->recordCount() == 1;
             }, "21,00", "0,00", "2|0|0|21|0|119"},
            // 90,00 at 21 % is 18,90.
            {"korting 10 %", [&] {
                 klikEnTyp(f->TamNumDBEditFactuurkortingPercentage, QStringLiteral("10"));
                 return true;
             }, "19,32", "0,00", "10|0|0|19.32|0|109.32"},
            {"vracht 10", [&] {
                 klikEnTyp(f->TamNumDBEditValutaVrachtkosten, QStringLiteral("10"));
                 return true;
             }, "21,42", "0,00", "10|10|0|21.42|0|121.42"},
            {"orderkosten 5", [&] {
                 klikEnTyp(f->TamNumDBEditValutaOrderkosten, QStringLiteral("5"));
                 return true;
             }, "21,42", "0,45", "10|10|5|21.42|0.45|126.87"},
            // Lines 120,00 less 12,00 and freight 22,50 at 21 %: 27,41; order costs 12,50 at 9 %: 1,13.
            {"voltooiing", [&] { return true; }, "27,83", "1,13", "10|22.5|12.5|27.83|1.13|171.96"},
            // Lines 140,00 less 14,00 and freight 35,00 at 21 %: 33,81; order costs 20,00 at 9 %.
            {"voltooiing tijdens invoer", [&] { return voltooi(); }, "34,23", "1,80", "10|35|20|34.23|1.8|217.03"},
        };
        for (const Stap &stap : stappen) {
            const QString wat = QString::fromLatin1(stap.wat);
            if (wat == QLatin1String("voltooiing")) {
                QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
                QVERIFY2(voltooi(), qPrintable(wat));
            } else {
                QVERIFY2(stap.doe(), qPrintable(wat));
                QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
            }
            QVERIFY2(!f->PanelMidden->isVisible(), qPrintable(wat));
            QCOMPARE(m_dialogen->messageTexts(), QStringList{});
            QVERIFY2(opgeslagen() == QStringList{QString::fromLatin1(stap.opgeslagen)},
                     qPrintable(wat + QStringLiteral(": ") + opgeslagen().join(u',')));
            QVERIFY2(correctie() == QStringList{"0.42|0"}, qPrintable(wat));
            QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
            QVERIFY(f->PanelMidden->isVisible());
            QVERIFY(!f->CheckBoxBTWHandmatig->isChecked());
            QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QString::fromLatin1(stap.btw1));
            QCOMPARE(f->TamNumDBEditValutaBTWBedrag[1]->text(), QString::fromLatin1(stap.btw2));
            QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        }
        // Every completed order's line once.
        QCOMPARE(a.rijen("SELECT Regelnummer, COALESCE([Order], 0), Regeltotaal FROM FactuurFactuurregels "
                         "ORDER BY Regelnummer"),
                 (QStringList{"1|0|100", "2|1|20", "3|2|20"}));
        QTest::mouseClick(f->SpdPrint, Qt::LeftButton);
        const QString tekst = report::test::pdfText(pdf);
        QVERIFY2(tekst.contains(QStringLiteral("217,03")) && tekst.contains(QStringLiteral("34,23")), qPrintable(tekst));
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        QCOMPARE(opgeslagen(), QStringList{"10|35|20|34.23|1.8|217.03"});

        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1, Datum='2026-03-10'"));
        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(a.rijen("SELECT GrbDebCre, Bedrag FROM Journaal ORDER BY Regelnummer"),
                 (QStringList{"1|217.03", "8000|140", "8100|35", "8200|20", "8300|14", "1500|34.23", "1510|1.8"}));
        QCOMPARE(journaalSluitNiet(a, 501), QString());
    }

    // Unticking "Handmatig" drops the correction at once: the screen shows
    // the VAT the calculation gives, and so does the file after Sluit, also
    // when the box is ticked again before closing.
    void vinkjeUitLaatCorrectieVervallen()
    {
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=1"));
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        nieuweFactuur(f, 1, "100");
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QTest::mouseClick(f->TamNumDBEditValutaBTWBedrag[0], Qt::LeftButton);
        f->TamNumDBEditValutaBTWBedrag[0]->selectAll();
        typ(QStringLiteral("21,00"));
        QTest::mouseClick(f->TamNumDBEditValutaVrachtkosten, Qt::LeftButton);
        QCOMPARE(f->TamNumDBEditValutaFactuurbedrag->text(), QStringLiteral("119,00"));
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QVERIFY(!f->CheckBoxBTWHandmatig->isChecked());
        QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QStringLiteral("20,58"));
        QCOMPARE(f->TamNumDBEditValutaFactuurbedrag->text(), QStringLiteral("118,58"));
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        QCOMPARE(a.rijen("SELECT ValutaBTWBedrag1, ValutaFactuurbedrag FROM FactuurFacturen"), QStringList{"20.58|118.58"});
        QCOMPARE(a.rijen("SELECT COALESCE(SUM(BTWCorrectie1), 0) FROM FactuurBTWBerekening"), QStringList{"0"});
    }

    // A correction typed under "Handmatig" (21,17 where a line of 100,00
    // gives 21,00) whose reason goes: the debtor no longer charged VAT
    // (changed on another workstation through its debtors' table), VAT by
    // hand switched off in the invoicing control record (likewise), or code
    // 1 emptied (its only line changed into a code 2 article; by the
    // completion, the article returned beside one of code 2). Then the
    // invoice is opened, ticked again and closed in the entry, or an order
    // is completed onto it. Every VAT amount, stored, on screen, on the
    // printed invoice and in the journal, is the plain calculation's of its
    // lines: no correction, no VAT on a basis of 0, nothing on the
    // differences account.
    void correctieVervaltGedruktEnGeboekt_data()
    {
        QTest::addColumn<QString>("reden");
        QTest::addColumn<bool>("voltooiing");
        QTest::addColumn<int>("basis1");   // the lines under code 1 (21 %) added up, in whole euros
        QTest::addColumn<int>("basis2");   // under code 2 (9 %)
        QTest::addColumn<bool>("btw");     // VAT charged
        // The completion adds 3 x 10,00 of A1 (code 1); for the code, A1
        // -1 x 100,00 returned and B2 1 x 50,00.
        QTest::newRow("debiteur zonder BTW, invoer") << "debiteur" << false << 100 << 0 << false;
        QTest::newRow("debiteur zonder BTW, voltooiing") << "debiteur" << true << 130 << 0 << false;
        QTest::newRow("handmatig uit, invoer") << "handmatig" << false << 100 << 0 << true;
        QTest::newRow("handmatig uit, voltooiing") << "handmatig" << true << 130 << 0 << true;
        QTest::newRow("kode leeg, invoer") << "kode" << false << 0 << 50 << true;
        QTest::newRow("kode leeg, voltooiing") << "kode" << true << 0 << 50 << true;
    }
    void correctieVervaltGedruktEnGeboekt()
    {
        QFETCH(QString, reden);
        QFETCH(bool, voltooiing);
        QFETCH(int, basis1);
        QFETCH(int, basis2);
        QFETCH(bool, btw);
        // The plain calculation, in cents: 21 % and 9 % of whole euros are
        // whole cents; a debtor not charged VAT has all under code 0.
        const qint64 netto = (basis1 + basis2) * 100;
        const qint64 basis0 = btw ? 0 : netto;
        if (!btw)
            basis1 = basis2 = 0;
        const qint64 btw1 = basis1 * 21;
        const qint64 btw2 = basis2 * 9;
        const qint64 totaal = netto + btw1 + btw2;
        const auto tekst = [](qint64 c) { return QString::number(double(c) / 100, 'f', 2).replace(u'.', u','); };
        const auto punt = [](qint64 c) { return QString::number(double(c) / 100, 'f', 2); };

        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=1"));
        a.db.execute(QStringLiteral("UPDATE Debiteuren SET UitgesteldFactureren=1, FactuurkortingPercentage=0 "
                                    "WHERE Nummer=1"));
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        const auto dicht = qScopeGuard([this] {
            if (m_tab)
                stopTab();
        });
        nieuweFactuur(f, 1, "100");
        QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
        QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QStringLiteral("21,00"));
        QTest::mouseClick(f->TamNumDBEditValutaBTWBedrag[0], Qt::LeftButton);
        f->TamNumDBEditValutaBTWBedrag[0]->selectAll();
        typ(QStringLiteral("21,17"));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QCOMPARE(a.rijen("SELECT ValutaBTWBedrag1, ValutaFactuurbedrag FROM FactuurFacturen"),
                 QStringList{"21.17|121.17"});
        QCOMPARE(a.rijen("SELECT BTWCorrectie1 FROM FactuurBTWBerekening WHERE Factuur=501"), QStringList{"0.17"});

        // The reason goes, on another workstation.
        if (reden != QLatin1String("kode")) {
            testhulp::Modules elders(a.pad());
            db::Table &tabel = reden == QLatin1String("debiteur") ? *elders.jet.TableADeb : *elders.fac.TableFCtr;
            if (reden == QLatin1String("debiteur"))
                QVERIFY(tabel.locate(QStringLiteral("Nummer"), 1));
            else
                tabel.first();
            tabel.edit();
            tabel.fieldByName(reden == QLatin1String("debiteur") ? QStringLiteral("BTWBerekenen")
                                                                 : QStringLiteral("BTWHandmatigToegestaan"))
                .setAsBoolean(false);
            tabel.post();
        }
        if (voltooiing) {
            if (reden == QLatin1String("kode"))
                a.order(1, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = -1, .prijs = 100},
                                                  {.artikel = "B2", .aantal = 1, .prijs = 50}});
            else
                a.order(1, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 3, .prijs = 10}});
            GereedmeldSelectie gereed;
            gereed.totOrderdatum = gereed.datumPakbon = QDate(2026, 3, 20);
            OrdersGereedmelden run(a.db);
            QCOMPARE(run.voerUit(gereed, run.selecteer(gereed)).soort, GereedmeldUitkomst::Soort::Gereed);
            QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurFacturen"), 1);
        } else {
            QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
            QVERIFY(f->PanelMidden->isVisible());
            if (reden == QLatin1String("kode")) {
                klikCel(0, kolom("Artikelnummer"));
                typ(QStringLiteral("B2"));
                toets(Qt::Key_Tab);
                klikCel(0, kolom("Stukprijs"));
                typ(QStringLiteral("50"));
                toets(Qt::Key_Up);
            }
            // Ticked again where it still can be.
            QCOMPARE(f->CheckBoxBTWHandmatig->isVisible(), reden != QLatin1String("handmatig"));
            if (f->CheckBoxBTWHandmatig->isVisible())
                QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
            QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
            QVERIFY(!f->PanelMidden->isVisible());
        }
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});

        // Stored, and the correction gone from the record.
        const QString opgeslagen = QStringList{punt(basis0), punt(basis1 * 100), punt(basis2 * 100), punt(btw1),
                                               punt(btw2), punt(totaal)}.join(u'|');
        const auto gelezen = [&a] {
            return a.rijen("SELECT printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', ValutaBTWBasis0, ValutaBTWBasis1, "
                           "ValutaBTWBasis2, ValutaBTWBedrag1, ValutaBTWBedrag2, ValutaFactuurbedrag) "
                           "FROM FactuurFacturen");
        };
        QCOMPARE(gelezen(), QStringList{opgeslagen});
        QCOMPARE(a.rijen("SELECT printf('%.2f', COALESCE(SUM(ABS(BTWCorrectie1) + ABS(BTWCorrectie2)), 0)) "
                         "FROM FactuurBTWBerekening"),
                 QStringList{"0.00"});

        // On screen when opened again; closed, the file stays as it was.
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(QStringList({f->TamNumDBEditValutaBTWBasis[0]->text(), f->TamNumDBEditValutaBTWBasis[1]->text(),
                              f->TamNumDBEditValutaBTWBasis[2]->text(), f->TamNumDBEditValutaBTWBedrag[0]->text(),
                              f->TamNumDBEditValutaBTWBedrag[1]->text(), f->TamNumDBEditValutaFactuurbedrag->text()}),
                 QStringList({tekst(basis0), tekst(basis1 * 100), tekst(basis2 * 100), tekst(btw1), tekst(btw2),
                              tekst(totaal)}));
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));
        QCOMPARE(gelezen(), QStringList{opgeslagen});

        // Printed on the invoice print tab, made final: every row under the lines.
        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET Datum='2026-03-10'"));
        QTemporaryDir map;
        const QString pdf = map.filePath(QStringLiteral("factuur.pdf"));
        QCOMPARE(printFacturen(a, pdf, true), QString());
        QCOMPARE(a.getal("SELECT KodeVerwerking FROM FactuurFacturen"), 1);
        QStringList voet{QStringLiteral("Netto ") + tekst(netto)};
        if (btw) {
            voet << QStringLiteral("Basis BTW BTW % BTW Bedrag");
            if (basis1 != 0)
                voet << QStringLiteral("%1 21,00 %2").arg(tekst(basis1 * 100), tekst(btw1));
            if (basis2 != 0)
                voet << QStringLiteral("%1 9,00 %2").arg(tekst(basis2 * 100), tekst(btw2));
        }
        voet << QStringLiteral("Factuurbedrag ") + tekst(totaal);
        const testhulp::GelezenFactuurvoet gedrukt = factuurvoet(pdf, 1);
        QVERIFY2(gedrukt.fout.isEmpty(), qPrintable(gedrukt.fout));
        QCOMPARE(gedrukt.regels, voet);
        QCOMPARE(gedrukt.som, gedrukt.totaal);

        // Integrated: no question, every journal line the calculation's.
        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QVERIFY(u.logregels.isEmpty());
        QStringList journaal{QStringLiteral("D|1|%1|0").arg(totaal), QStringLiteral("G|8000|%1|0").arg(netto)};
        if (btw1 != 0)
            journaal << QStringLiteral("G|1500|%1|0").arg(btw1);
        if (btw2 != 0)
            journaal << QStringLiteral("G|1510|%1|0").arg(btw2);
        QCOMPARE(geboektJournaal(a, 501), journaal);
        QCOMPARE(a.getal("SELECT COUNT(*) FROM Journaal WHERE GrbDebCre=9990"), 0);
    }

    // Thousands of invoices from a fixed seed, made by completing orders as
    // in real use (lines of two codes, credits, line discounts, amounts that
    // cancel or nearly cancel, freight and order costs, debtors with an
    // invoice discount, without VAT and in a currency), the invoice discount
    // and the costs under the goods' code or another, printed and booked by
    // the real run; with code 1 changed from 21 % to 19 % between making and
    // booking or not. Each journal equals the plain calculation line by line
    // at the percentages charged: no question, nothing on the differences
    // account but what converting loses.
    void gegenereerdeFacturen_data()
    {
        QTest::addColumn<bool>("inclusief");
        QTest::addColumn<int>("kortingKode");
        QTest::addColumn<int>("vrachtKode");
        QTest::addColumn<int>("orderKode");
        QTest::addColumn<bool>("kostenKorting");
        QTest::addColumn<bool>("wijzigen");
        for (const bool wijzigen : {false, true}) {
            const char *w = wijzigen ? ", 21 -> 19 %" : "";
            QTest::addRow("inclusief, korting 1, vracht 1, order 2%s", w) << true << 1 << 1 << 2 << false << wijzigen;
            QTest::addRow("inclusief, korting 2, vracht 2, order 1%s", w) << true << 2 << 2 << 1 << true << wijzigen;
            QTest::addRow("inclusief, korting 1, vracht 2, order 0%s", w) << true << 1 << 2 << 0 << true << wijzigen;
            QTest::addRow("exclusief, korting 1, vracht 1, order 2%s", w) << false << 1 << 1 << 2 << false << wijzigen;
            QTest::addRow("exclusief, korting 2, vracht 2, order 1%s", w) << false << 2 << 2 << 1 << true << wijzigen;
        }
    }
    void gegenereerdeFacturen()
    {
        QFETCH(bool, inclusief);
        QFETCH(int, kortingKode);
        QFETCH(int, vrachtKode);
        QFETCH(int, orderKode);
        QFETCH(bool, kostenKorting);
        QFETCH(bool, wijzigen);
        JournaalAdministratie a;
        a.zetInclusiefBTW(inclusief);
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET FactuurkortingBTWKode=:K, VrachtkostenBTWKode=:V, "
                                    "OrderkostenBTWKode=:O, VrachtkostenFactuurkorting=:KK, OrderkostenFactuurkorting=:KK"),
                     {{QStringLiteral("K"), kortingKode}, {QStringLiteral("V"), vrachtKode},
                      {QStringLiteral("O"), orderKode}, {QStringLiteral("KK"), kostenKorting}});
        a.db.execute(QStringLiteral("UPDATE FactuurArtikelen SET Factuurkorting=1 WHERE Artikelnummer='B2'"));
        std::vector<Rij> rijen;
        const std::array<double, 4> kortingen{2, 5, 10, 0};
        for (int d = 0; d < 4; ++d)
            rijen.push_back(testhulp::rij("Debiteuren", {{"Nummer", 11 + d}, {"Naam", QStringLiteral("Klant %1").arg(d)},
                                                         {"BTWBerekenen", true},
                                                         {"FactuurkortingPercentage", kortingen[std::size_t(d)]}}));
        QRandomGenerator toeval(20260060 + quint32(kortingKode * 10 + vrachtKode) + (inclusief ? 100 : 0));
        const qint64 debiteuren[] = {1, 3, 4, 11, 12, 13, 14};
        const int aantal = 300;
        for (int o = 1; o <= aantal; ++o) {
            const qint64 debiteur = debiteuren[toeval.bounded(7)];
            rijen.push_back(testhulp::rij(
                "FactuurOrders", {{"Order", o}, {"Debiteurennummer", debiteur}, {"Datum", QDate(2026, 3, 1)},
                                  {"KodeVerwerking", 0}, {"Groep", 3}, {"Route", 4}, {"Valutakode", debiteur == 4 ? 1 : 0},
                                  {"Factuurnummer1", 0}, {"Factuurnummer2", 0}, {"Factuurnummer3", 0},
                                  {"Factuurnummer4", 0}, {"Factuurnummer5", 0},
                                  {"Vrachtkosten", toeval.bounded(3) == 0 ? toeval.bounded(1, 3000) / 100.0 : 0.0},
                                  {"Orderkosten", toeval.bounded(3) == 0 ? toeval.bounded(1, 2000) / 100.0 : 0.0}}));
            const bool credit = toeval.bounded(6) == 0;
            const int regels = 1 + int(toeval.bounded(4));
            int n = 0;
            const auto regel = [&](const char *artikel, double aantal, double prijs, double korting) {
                rijen.push_back(testhulp::rij(
                    "FactuurOrderregels", {{"Order", o}, {"Regelnummer", ++n}, {"Artikelnummer", artikel},
                                           {"Omschrijving", "Regel"}, {"Aantal", aantal}, {"AantalGeleverd", 0.0},
                                           {"AantalBackorder", 0.0}, {"Prijs", prijs}, {"Korting", korting},
                                           {"KodeVerwerking", 0}, {"Maat1", 0.0}, {"Maat2", 0.0},
                                           {"MaatBerekend", 1.0}, {"GewichtBruto", 0.0}, {"GewichtNetto", 0.0}}));
            };
            for (int r = 0; r < regels; ++r) {
                const char *artikel = toeval.bounded(2) == 0 ? "A1" : "B2";
                const double prijs = toeval.bounded(1, 25000) / 100.0;
                const double hoeveel = double(toeval.bounded(1, 6)) * (credit ? -1 : 1);
                regel(artikel, hoeveel, prijs, toeval.bounded(4) == 0 ? 10.0 : 0.0);
                if (toeval.bounded(5) == 0)   // returned, to the cent or nearly
                    regel(artikel, -hoeveel, prijs - toeval.bounded(3) / 100.0, 0.0);
            }
        }
        AdministratieMaker::schrijfRijen(a.db, rijen);

        OrdersGereedmelden gereedmelden(a.db);
        GereedmeldSelectie s;
        s.totOrderdatum = QDate(2026, 3, 31);
        s.datumPakbon = QDate(2026, 3, 10);
        const GereedmeldUitkomst g = gereedmelden.voerUit(s, gereedmelden.selecteer(s));
        QVERIFY2(g.soort == GereedmeldUitkomst::Soort::Gereed, qPrintable(g.melding + g.fouttekst));
        QCOMPARE(g.orders, aantal);
        const qint64 facturen = a.getal("SELECT COUNT(*) FROM FactuurFacturen");
        QCOMPARE(a.getal("SELECT COUNT(*) FROM FactuurBTWBerekening"), facturen);
        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1"));
        if (wijzigen)
            a.db.execute(QStringLiteral("UPDATE Controlebestand SET PercentageBTW01=19"));

        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed,
                 qPrintable(u.melding + u.fouttekst + FacturenIntegreren::verschilVraag(u)));
        QCOMPARE(qint64(u.facturen), facturen);
        const std::array<qint64, 3> gerekend{0, 21, 9};
        int omgerekend = 0;
        for (qint64 f = 501; f <= 500 + facturen; ++f) {
            const QStringList verwacht = verwachtJournaal(a, f, inclusief, vrachtKode, orderKode, gerekend);
            QVERIFY2(geboektJournaal(a, f) == verwacht,
                     qPrintable(QStringLiteral("factuur %1: %2 <> %3")
                                    .arg(f)
                                    .arg(geboektJournaal(a, f).join(u','), verwacht.join(u','))));
            if (a.getal("SELECT Valutakode FROM FactuurFacturen WHERE Factuur=:F", {{"F", f}}) == 1)
                ++omgerekend;
        }
        QVERIFY(omgerekend > 10);
        // Only converted invoices may have cents on the differences account.
        QCOMPARE(a.getal("SELECT COUNT(*) FROM Journaal J JOIN FactuurFacturen F ON F.Factuur=J.Referentienummer "
                         "WHERE J.GrbDebCre=9990 AND COALESCE(F.Valutakode, 0)=0"),
                 0);
    }

    // Two workstations on one concept invoice: invoice entry has it open
    // while a completion on another connection extends it with a line and
    // the order's freight and order costs; then entry saves its header, as
    // it is (the file's costs), with the freight changed (both changed it:
    // the clerk is asked, both values named, the entry stays open with the
    // value chosen and is saved with it at the next Sluit; the file's order
    // costs), or with "Handmatig" ticked, a VAT correction
    // typed and left (the screen then shows the file's costs) before the
    // freight is changed. The stored
    // costs, lines and totals agree, and the invoice integrates without a
    // question.
    void voltooiingTijdensInvoer_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::addColumn<int>("antwoord");   // to the question on the freight; -1: none asked
        QTest::addColumn<QString>("kop");   // costs, subtotal, discount, VAT 1 and 2, invoice amount
        // Lines 100 and 20, freight 12,50 at 21 %, order costs 7,50 at 9 %.
        QTest::newRow("ongewijzigd") << "ongewijzigd" << -1 << "12.5|7.5|140|0|27.83|0.68|168.51";
        // Freight 0 -> 5 typed while the completion added 12,50: asked;
        // "Nee" takes the completion's 12,50, "Ja" keeps the 5,00 typed.
        QTest::newRow("vracht gewijzigd, die van de voltooiing")
            << "vracht" << int(QDialog::Rejected) << "12.5|7.5|140|0|27.83|0.68|168.51";
        QTest::newRow("vracht gewijzigd, eigen vracht")
            << "vracht" << int(QDialog::Accepted) << "5|7.5|132.5|0|26.25|0.68|159.43";
        // 20,50 typed where 21,00 was computed: 0,50 less than computed.
        QTest::newRow("handmatige BTW") << "handmatig" << -1 << "5|7.5|132.5|0|25.75|0.68|158.93";
    }
    void voltooiingTijdensInvoer()
    {
        QFETCH(QString, wat);
        QFETCH(int, antwoord);
        QFETCH(QString, kop);
        JournaalAdministratie a;
        a.db.execute(QStringLiteral("UPDATE FactuurControlebestand SET BTWHandmatigToegestaan=:H"),
                     {{QStringLiteral("H"), wat == QLatin1String("handmatig")}});
        // Debtor 2 is invoiced later: completion extends his open invoice.
        auto *f = startTab<TTbsMutatiesFacturen>(a.pad());
        nieuweFactuur(f, 2, "100");
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QTest::mouseClick(f->SpdOpen, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(f->QueryFactuurregels->recordCount(), 1);

        // Meanwhile the order is completed onto the open invoice.
        a.order(1, 2, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 2, .prijs = 10}});
        a.db.execute(QStringLiteral("UPDATE FactuurOrders SET Vrachtkosten=12.5, Orderkosten=7.5"));
        GereedmeldSelectie gereed;
        gereed.totOrderdatum = gereed.datumPakbon = QDate(2026, 3, 20);
        OrdersGereedmelden run(a.db);
        QCOMPARE(run.voerUit(gereed, run.selecteer(gereed)).soort, GereedmeldUitkomst::Soort::Gereed);
        QCOMPARE(a.rijen("SELECT ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen"),
                 QStringList{"12.5|7.5"});

        const auto klikEnTyp = [this](QLineEdit *edit, const char *tekst) {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            typ(QString::fromLatin1(tekst));
        };
        if (wat == QLatin1String("handmatig")) {
            QTest::mouseClick(f->CheckBoxBTWHandmatig, Qt::LeftButton);
            QVERIFY(f->CheckBoxBTWHandmatig->isChecked());
            QCOMPARE(f->TamNumDBEditValutaBTWBedrag[0]->text(), QStringLiteral("21,00"));
            klikEnTyp(f->TamNumDBEditValutaBTWBedrag[0], "20,50");
            // Left, so saved: the completion's line and costs come in with their VAT.
            QTest::mouseClick(f->TamNumDBEditFactuurkortingPercentage, Qt::LeftButton);
            QCOMPARE(a.rijen("SELECT ValutaVrachtkosten, ValutaOrderkosten, ValutaBTWBedrag1, ValutaBTWBedrag2, "
                             "ValutaFactuurbedrag FROM FactuurFacturen"),
                     QStringList{"12.5|7.5|27.33|0.68|168.01"});   // 20,50 + 27,83 - 21,00
            QCOMPARE(f->TamNumDBEditValutaVrachtkosten->text(), QStringLiteral("12,50"));
            QCOMPARE(f->QueryFactuurregels->recordCount(), 2);
        }
        if (wat != QLatin1String("ongewijzigd")) {
            klikEnTyp(f->TamNumDBEditValutaVrachtkosten, "5");
            QCOMPARE(focus(), static_cast<QWidget *>(f->TamNumDBEditValutaVrachtkosten));
        }
        if (antwoord >= 0) {
            QString vraag;
            m_dialogen->answerNext([&vraag, antwoord](QDialog &d) {
                if (auto *label = d.findChild<QLabel *>(QStringLiteral("LabelMelding")))
                    vraag = label->text();
                return antwoord;
            });
            const QStringList voor = a.inhoud();
            QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
            QCOMPARE(vraag, QStringLiteral("De vrachtkosten zijn intussen door een andere werkplek gewijzigd van 0,00 "
                                           "in 12,50; u typte 5,00.\nWilt u uw waarde 5,00 houden?\nJa: 5,00 houden; "
                                           "Nee: 12,50 van de andere werkplek overnemen."));
            // Nothing written; the entry open with the value chosen.
            QCOMPARE(a.inhoud(), voor);
            QVERIFY(f->PanelMidden->isVisible());
            QCOMPARE(f->TamNumDBEditValutaVrachtkosten->text(),
                     antwoord == QDialog::Accepted ? QStringLiteral("5,00") : QStringLiteral("12,50"));
        }
        QTest::mouseClick(f->SpdSluit, Qt::LeftButton);
        QCOMPARE(m_dialogen->messageTexts(), QStringList{});
        QVERIFY(m_dialogen->allAnswersUsed());
        QVERIFY(!f->PanelMidden->isVisible());
        stopTab();
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u',')));

        QCOMPARE(a.rijen("SELECT Regelnummer, Artikelnummer, Aantal, Regeltotaal FROM FactuurFactuurregels "
                         "ORDER BY Regelnummer"),
                 (QStringList{"1|A1|1|100", "2|A1|2|20"}));
        QCOMPARE(a.rijen("SELECT ValutaVrachtkosten, ValutaOrderkosten, ValutaSubtotaal, FactuurkortingBedrag, "
                         "ValutaBTWBedrag1, ValutaBTWBedrag2, ValutaFactuurbedrag FROM FactuurFacturen"),
                 QStringList{kop});

        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1, Datum='2026-03-10'"));
        const IntegratieUitkomst u = integreer(a);
        QVERIFY2(u.soort == IntegratieUitkomst::Soort::Gereed, qPrintable(u.melding + u.fouttekst));
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(journaalSluitNiet(a, 501), QString());
        QCOMPARE(a.getal("SELECT COUNT(*) FROM Journaal WHERE GrbDebCre=9990"), 0);
    }

    // A failure at any invoice leaves the administration exactly as it was;
    // the engine's text comes back for the log book.
    void foutHalverwege()
    {
        JournaalAdministratie a;
        vulFacturen(a);
        for (int f = 10; f < 20; ++f)
            a.factuur(f, {{"A1", 1.0 * f}, {"B2", 2, 2}, {"M1", 3}}, Kop{.debiteur = 1 + f % 4});
        journaalregel(a, 3);
        const QStringList voor = a.inhoud();
        const int aantal = int(FacturenIntegreren(a.db).selecteer(selectie()).size());
        QCOMPARE(aantal, 13);
        QRandomGenerator toeval(20261214);
        for (int proef = 0; proef < 100; ++proef) {
            const int n = proef < aantal ? proef + 1 : int(toeval.bounded(1, aantal + 1));
            const IntegratieUitkomst u = integreer(a, n);
            QCOMPARE(u.soort, IntegratieUitkomst::Soort::Afgebroken);
            QCOMPARE(u.fouttekst, QStringLiteral("Schrijven mislukt (proef)"));
            QVERIFY2(a.inhoud() == voor, qPrintable(QStringLiteral("fout bij factuur %1").arg(n)));
        }
        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.facturen, 13);
        QCOMPARE(a.getal("SELECT MIN(Regelnummer) FROM Journaal WHERE Referentienummer>0"), 4);
    }

    // Orders completed into invoices, printed, integrated: per
    // invoice the journal lines balance and the debtor line equals the
    // invoice amount.
    void vanOrderTotJournaal()
    {
        JournaalAdministratie a;
        a.order(1, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 3, .prijs = 1.99, .korting = 10},
                                          {.artikel = "B2", .aantal = 2, .prijs = 7.45},
                                          {.artikel = "M1", .aantal = 2, .prijs = 3, .maat1 = 50, .maat2 = 70}});
        a.order(2, 4, QDate(2026, 3, 3), {{.artikel = "A1", .aantal = 7, .prijs = 0.33}}, 0, 1);
        GereedmeldSelectie gereed;
        gereed.totOrderdatum = gereed.datumPakbon = QDate(2026, 3, 20);
        OrdersGereedmelden gereedmelden(a.db);
        QCOMPARE(gereedmelden.voerUit(gereed, gereedmelden.selecteer(gereed)).soort, GereedmeldUitkomst::Soort::Gereed);
        // Printed to PDF on the invoice print tab with "Printcode bijwerken:" checked.
        {
            QTemporaryDir map;
            const QString pdf = map.filePath(QStringLiteral("facturen.pdf"));
            QCOMPARE(printFacturen(a, pdf, true), QString());
            const QString tekst = report::test::pdfText(pdf);
            QVERIFY2(tekst.contains(QStringLiteral("501")) && tekst.contains(QStringLiteral("502")), qPrintable(tekst));
        }
        QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"501|1", "502|1"}));
        a.db.execute(QStringLiteral("UPDATE FactuurValutakode SET Koers=1.08555 WHERE Valutakode=1"));
        a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET Omrekenfaktor=1.08555 WHERE Valutakode=1"));

        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.facturen, 2);
        QCOMPARE(a.rijen("SELECT Factuur, KodeVerwerking FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"501|2", "502|2"}));
        QCOMPARE(journaalSluitNiet(a, 501), QString());
        QCOMPARE(journaalSluitNiet(a, 502, 108555), QString());
    }

    // An order with freight and order costs, completed with a backorder and,
    // once that was released, completed again: the costs are on the first
    // invoice only; both invoices, printed, integrate and each journal
    // balances.
    void orderkostenEenmaalGeboekt()
    {
        JournaalAdministratie a;
        a.order(1, 1, QDate(2026, 3, 2), {{.artikel = "A1", .aantal = 4, .backorder = 2, .prijs = 10},
                                          {.artikel = "B2", .aantal = 1, .prijs = 3}});
        a.db.execute(QStringLiteral("UPDATE FactuurOrders SET Vrachtkosten=12.5, Orderkosten=7.5"));
        GereedmeldSelectie gereed;
        gereed.totOrderdatum = gereed.datumPakbon = QDate(2026, 3, 20);
        const auto gereedmelden = [&] {
            OrdersGereedmelden run(a.db);
            return run.voerUit(gereed, run.selecteer(gereed)).soort;
        };
        const auto geprint = [&] {
            a.db.execute(QStringLiteral("UPDATE FactuurPakbonnen SET KodeVerwerking=1 WHERE KodeVerwerking=0"));
            a.db.execute(QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1 WHERE KodeVerwerking=0"));
        };
        QCOMPARE(gereedmelden(), GereedmeldUitkomst::Soort::Gereed);
        geprint();
        a.db.execute(QStringLiteral("UPDATE FactuurOrderregels SET Aantal=6, AantalBackorder=0 WHERE Regelnummer=1"));
        QCOMPARE(gereedmelden(), GereedmeldUitkomst::Soort::Gereed);
        geprint();
        QCOMPARE(a.rijen("SELECT Factuur, ValutaVrachtkosten, ValutaOrderkosten FROM FactuurFacturen ORDER BY Factuur"),
                 (QStringList{"501|12.5|7.5", "502|0|0"}));

        const IntegratieUitkomst u = integreer(a);
        QCOMPARE(u.soort, IntegratieUitkomst::Soort::Gereed);
        QCOMPARE(u.facturen, 2);
        QVERIFY(u.logregels.isEmpty());
        QCOMPARE(journaalSluitNiet(a, 501), QString());
        QCOMPARE(journaalSluitNiet(a, 502), QString());
        QCOMPARE(a.rijen("SELECT Referentienummer, GrbDebCre, Bedrag FROM Journaal WHERE GrbDebCre IN (8100, 8200) "
                         "ORDER BY Regelnummer"),
                 (QStringList{"501|8100|12.5", "501|8200|7.5"}));
    }

    // Two workstations integrate the same invoices at the same moment, ten
    // times: every invoice is booked once and no line number is given twice.
    void tweeWerkplekken()
    {
        for (int ronde = 0; ronde < 10; ++ronde) {
            QTemporaryDir map;
            const QString pad = map.filePath(QStringLiteral("administratie.mdb"));
            {
                JournaalAdministratie a(pad);
                for (int f = 1; f <= 40; ++f)
                    a.factuur(f, {{"A1", 1.0 * f}, {"M1", 2}}, Kop{.debiteur = 1 + f % 4});
            }
            test::Werkplekstart werkplekken(map.path());
            for (int w = 0; w < 2; ++w)
                QVERIFY(werkplekken.start({QStringLiteral("--werkplek"), pad}));
            // Both have made their selection.
            const QString fout = werkplekken.laatGaan();
            QVERIFY2(fout.isEmpty(), qPrintable(fout));
            QStringList uitvoer;
            for (auto &p : werkplekken.processen()) {
                QVERIFY(p->waitForFinished(120000));
                QCOMPARE(p->exitCode(), 0);
                uitvoer << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
            }
            // One booked all forty; the other, though it had selected them too,
            // found none left at status 1 once it had the write lock.
            uitvoer.sort();
            QCOMPARE(uitvoer, (QStringList{"1 0", "1 40"}));

            JournaalAdministratie controle;   // only for its helpers on a connection of its own
            controle.db.close();
            controle.db.open(pad);
            QCOMPARE(controle.getal("SELECT COUNT(*) FROM FactuurFacturen WHERE KodeVerwerking=2"), 40);
            QCOMPARE(controle.getal("SELECT COUNT(*) FROM Journaal WHERE SoortBoeking='D'"), 40);
            QCOMPARE(controle.getal("SELECT COUNT(DISTINCT Referentienummer) FROM Journaal"), 40);
            QCOMPARE(controle.getal("SELECT COUNT(*) FROM Journaal"), controle.getal("SELECT MAX(Regelnummer) FROM Journaal"));
            QCOMPARE(controle.getal("SELECT COUNT(DISTINCT Regelnummer) FROM Journaal"),
                     controle.getal("SELECT COUNT(*) FROM Journaal"));
        }
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--werkplek") == 0)
        return werkplek(app.arguments().mid(2));
    TestFacturenIntegreren test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_facturenintegreren.moc"
