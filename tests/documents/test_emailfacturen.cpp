// E-mailing invoices as PDF on a real administration through a real SMTP
// server on loopback (smtp_server.py with STARTTLS and a login): what the
// server receives, the cap per run, the Factuurcode filter, a refused
// recipient or login leaving that invoice as it was, missing settings, a
// log book without the password, and the figures under the lines of a
// mailed invoice adding up to its total.

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Logboek.h"
#include "data/DataModules.h"
#include "data/FactuurBTWBerekening.h"
#include "data/StandJet.h"
#include "documents/DataEmail.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/TbsPrintenFacturen.h"
#include "platform/widgets/Dialogs.h"
#include "report/ReportTestSupport.h"
#include "tests/documents/FactuurvoetLezen.h"
#include "tests/documents/GereedmeldFixture.h"
#include "tests/mail/SmtpServer.h"

using namespace orv;
using orv::testhulp::OrderAdministratie;
using orv::testhulp::rij;
using orv::testhulp::SmtpServer;
using Rijen = std::vector<orv::Rij>;

namespace {

// Login for the loopback SMTP server. Later checks make sure the password never appears in the log
// book or in a message.
const QString User = QStringLiteral("facturen");
const QString Password = QStringLiteral("Zeer-Geheim-Wachtwoord-42");

// Reads a JSON file written by the test server. A file that is missing or holds no object yields
// an empty QJsonObject.
QJsonObject leesJson(const QString &pad)
{
    return QJsonDocument::fromJson(testhulp::leesBytes(pad)).object();
}

// Invoices 601 (debtor 7, concept), 602 (debtor 8, concept), 603 (debtor 9,
// status 1, Factuurcode 0) and 604 (debtor 10, whose address is blanks).
class Fixture {
public:
    // Everything is written to the administration first, and only then are the modules and the tab
    // built from it. A later change to a setting therefore needs a refresh of the table that reads
    // it, as maximum and statusNietTeSchrijven do.
    Fixture(int port, const QString &cert, const char *instellingen = "")
    {
        bijlage = map.filePath(QStringLiteral("Voorwaarden.txt"));
        QFile f(bijlage);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Algemene voorwaarden\n") > 0);
        f.close();
        Rijen rijen;
        // Each tuple holds the debtor number, e-mail address, Factuurcode and invoice number.
        // Debtor 10's address of only blanks is treated as having no address, so invoice 604 is
        // never mailed.
        const std::tuple<int, const char *, int, int> debiteuren[] = {
            {7, "zeven@example.nl", 1, 601}, {8, "acht@example.nl", 1, 602}, {9, "negen@example.nl", 0, 603},
            {10, "   ", 1, 604}};
        for (const auto &[nummer, email, code, factuur] : debiteuren) {
            rijen.push_back(rij("Debiteuren", {{"Nummer", nummer}, {"Naam", QStringLiteral("Klant %1").arg(nummer)},
                                               {"Email", QString::fromLatin1(email)}, {"Factuurcode", code}}));
            // Invoice 603 gets KodeVerwerking 1 and the others 0. Every invoice totals 123.45, all
            // at VAT basis 0.
            rijen.push_back(rij("FactuurFacturen",
                                {{"Factuur", factuur}, {"Debiteurennummer", nummer}, {"Datum", QDate(2026, 3, 1)},
                                 {"KodeVerwerking", factuur == 603 ? 1 : 0}, {"ValutaSubtotaal", 123.45},
                                 {"ValutaBTWBasis0", 123.45}, {"ValutaFactuurbedrag", 123.45}}));
            rijen.push_back(rij("FactuurFactuurregels",
                                {{"Factuur", factuur}, {"Regelnummer", 1}, {"Artikelnummer", "A1"},
                                 {"Omschrijving", "Appels"}, {"Aantal", 1.0}, {"Stukprijs", 123.45},
                                 {"Regeltotaal", 123.45}, {"BTWKode", 0}, {"Order", 0}}));
        }
        AdministratieMaker::schrijfRijen(adm.db, rijen);
        // The invoice and its debtor name the same file: attached once.
        adm.db.execute(QStringLiteral("UPDATE FactuurFacturen SET EmailBijlageFactuur=:b WHERE Factuur=601"),
                       {{QStringLiteral("b"), bijlage}});
        adm.db.execute(QStringLiteral("UPDATE Debiteuren SET EmailBijlageFactuur=:b WHERE Nummer=7"),
                       {{QStringLiteral("b"), bijlage}});
        // SMTP settings: loopback host, the running server's port, a BCC1 address and a BCC2 of
        // one blank, and a cap of 0. The subject carries a non-ASCII letter and the body CRLF line
        // ends, to test the encoding.
        adm.db.execute(QStringLiteral("UPDATE Controlebestand SET SMTPHost='127.0.0.1', SMTPPort=%1, SMTPUsername=:u, "
                                      "SMTPPassword=:p, EmailadresAfzender='facturen@groothandel.nl', "
                                      "Emailnaam='Groothandel Brouwer', EmailadresBCC1='archief@groothandel.nl', "
                                      "EmailadresBCC2=' ', EmailonderwerpFactuur=:s, EmailTekstFactuur=:t, "
                                      "EmailMaximumAantal=0")
                           .arg(port),
                       {{QStringLiteral("u"), User}, {QStringLiteral("p"), Password},
                        {QStringLiteral("s"), QStringLiteral("Uw factuur van Brouwer ë")},
                        {QStringLiteral("t"), QStringLiteral("Geachte klant,\r\nIn de bijlage vindt u de factuur.")}});
        // Runs after the defaults, so a test's extra SQL can override any of them.
        if (*instellingen)
            adm.db.execute(QString::fromUtf8(instellingen));
        modules = std::make_unique<testhulp::Modules>(adm.pad());
        // Sends log book entries to the administration's log table. The destructor unhooks it,
        // because the modules go away with the fixture.
        koppelLogboek(modules->jet.TableALog);
        data = std::make_unique<TDataPrintenFacturen>(modules->jet, modules->fac);
        tab = std::make_unique<TTbsPrintenFacturen>(modules->jet, modules->fac, *data,
                                                    qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"));
        // The connection is set on the tab's mail module directly. It trusts the generated
        // certificate, demands STARTTLS and uses long timeouts.
        mail::SmtpSettings &s = tab->DataEmail().Verbindingsbasis;
        s.caFile = cert;
        s.security = mail::SmtpSettings::Security::StartTls;
        s.connectTimeout = std::chrono::milliseconds(30000);
        s.timeout = std::chrono::milliseconds(60000);
        TTbsPrintenFacturen &p = *tab;
        // The ranges cover every debtor and invoice. With PrintcodeBijwerken and DatumBijwerken, a
        // mailed concept gets status 1 and the date set in Factuurdatum, as gemaild checks.
        p.DebVan = 0;
        p.DebTm = 999999;
        p.FacVan = 0;
        p.FacTm = 99999999;
        p.FactuurUitgesteld = true;
        p.AlleenNieuw = false;
        p.FactuurcodeControleren = false;
        p.PrintcodeBijwerken = true;
        p.DatumBijwerken = true;
        p.Factuurdatum = QDate(2026, 6, 30);
    }
    ~Fixture() { koppelLogboek(nullptr); }

    // "factuur|status|date" of every invoice.
    QStringList facturen()
    {
        // Each row reads "factuur|status|date"; the substr keeps only the date part of Datum.
        return adm.rijen(QStringLiteral("SELECT Factuur, KodeVerwerking, substr(Datum, 1, 10) FROM FactuurFacturen "
                                        "ORDER BY Factuur"));
    }
    QString logboek() { return adm.rijen(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY rowid")).join(QString()); }

    QTemporaryDir map;
    QString bijlage;
    OrderAdministratie adm;
    std::unique_ptr<testhulp::Modules> modules;
    std::unique_ptr<TDataPrintenFacturen> data;
    std::unique_ptr<TTbsPrintenFacturen> tab;
};

} // namespace

class TestEmailFacturen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_cert;
    std::unique_ptr<SmtpServer> m_server;

    // The received messages by recipient: their parsed.json and envelope.json.
    std::map<QString, std::pair<QJsonObject, QJsonObject>> ontvangen() const
    {
        // Messages are keyed by their first "to" address; a second message to the same address
        // would replace the first.
        std::map<QString, std::pair<QJsonObject, QJsonObject>> uit;
        for (const QString &n : m_server->messages()) {
            const QString map = m_server->folder() + u'/' + n;
            const QJsonObject parsed = leesJson(map + QStringLiteral("/parsed.json"));
            uit[parsed.value(QStringLiteral("to")).toArray().at(0).toString()] = {
                parsed, leesJson(map + QStringLiteral("/envelope.json"))};
        }
        return uit;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The workstation's register of this test run, never the user's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("register")));
        m_cert = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QVERIFY2(testhulp::maakCertificaat(m_cert, key), "openssl req failed (tools/deps.sh installs openssl)");
        // One server for the whole run, in STARTTLS mode with a login. init only clears what it
        // received.
        m_server = std::make_unique<SmtpServer>(QStringLiteral("starttls"), m_dir.filePath(QStringLiteral("starttls")),
                                                m_cert, key, User, Password);
        QVERIFY2(m_server->port() > 0, "smtp_server.py did not start (tools/deps.sh installs python3-aiosmtpd)");
    }
    void init() { m_server->clear(); }

    void gemaild()
    {
        Fixture f(m_server->port(), m_cert);
        ui::ScriptedDialogs dialogen;
        QVERIFY(f.tab->EmailFacturen());
        // Three were mailed: 601, 602 and 603. Invoice 603 is mailed even though it is not a
        // concept, but it keeps its date; 604 has no address.
        QCOMPARE(f.tab->LabelStatus->text(), QStringLiteral("De facturen zijn gemaild (3)"));
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        // Concepts stamped and moved to 1; 603 keeps its date; 604 has no address.
        QCOMPARE(f.facturen(), (QStringList{"601|1|2026-06-30", "602|1|2026-06-30", "603|1|2026-03-01",
                                            "604|0|2026-03-01"}));
        const auto mails = ontvangen();
        QCOMPARE(mails.size(), std::size_t(3));
        const auto &[parsed, envelope] = mails.at(QStringLiteral("zeven@example.nl"));
        // BCC1 appears only in the envelope recipients and never as a header. The blank BCC2 is
        // dropped.
        QCOMPARE(envelope.value(QStringLiteral("rcpt_tos")).toArray(),
                 (QJsonArray{"zeven@example.nl", "archief@groothandel.nl"}));
        QVERIFY(envelope.value(QStringLiteral("tls")).toBool());
        for (const QJsonValue &h : parsed.value(QStringLiteral("headers")).toArray())
            QVERIFY(h.toArray().at(0).toString().compare(QStringLiteral("Bcc"), Qt::CaseInsensitive) != 0);
        QCOMPARE(parsed.value(QStringLiteral("subject")).toString(), QStringLiteral("Uw factuur van Brouwer ë"));
        QCOMPARE(parsed.value(QStringLiteral("from_name")).toString(), QStringLiteral("Groothandel Brouwer"));
        // The CRLF body arrives as LF lines once the server has parsed it.
        QCOMPARE(parsed.value(QStringLiteral("text")).toString().trimmed(),
                 QStringLiteral("Geachte klant,\nIn de bijlage vindt u de factuur."));
        const QJsonArray bijlagen = parsed.value(QStringLiteral("attachments")).toArray();
        QCOMPARE(bijlagen.size(), 2);
        QCOMPARE(bijlagen[0].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("Factuur000601.pdf"));
        QCOMPARE(bijlagen[0].toObject().value(QStringLiteral("content_type")).toString(), QStringLiteral("application/pdf"));
        QCOMPARE(bijlagen[1].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("Voorwaarden.txt"));
        // Takes any message folder whose name is all digits; attachment-1 is the invoice PDF.
        // Because every invoice totals 123.45, the check holds whichever message comes first.
        const QString pdf = report::test::pdfText(m_server->folder() + QStringLiteral("/") +
                                                  m_server->messages().filter(QRegularExpression(QStringLiteral("^\\d+$")))
                                                      .at(0) + QStringLiteral("/attachment-1"));
        QVERIFY2(pdf.contains(QStringLiteral("123,45")) || pdf.contains(QStringLiteral("123.45")), qPrintable(pdf));
        // The PDF of 601 with the new date, kept beside the administration.
        const QString bewaard = QFileInfo(f.adm.pad()).absolutePath() + QStringLiteral("/PDF/Factuur000601.pdf");
        const QString tekst = report::test::pdfText(bewaard);
        QVERIFY2(tekst.contains(QStringLiteral("601")) && tekst.contains(QStringLiteral("30-06-2026")), qPrintable(tekst));
        QVERIFY(!f.logboek().contains(Password));
    }

    // Invoice 601 with 2 % invoice discount, freight (21 %) and order costs
    // (9 %) and a line at each rate, its totals as the invoice calculation
    // makes them: in the mailed PDF and in the one kept, the net of the
    // lines, the discount, the costs and the VAT per rate add up to the total.
    void gemaildeFactuurTeltOp()
    {
        // VAT code 1 becomes 21 % and code 2 becomes 9 %.
        Fixture f(m_server->port(), m_cert, "UPDATE Controlebestand SET PercentageBTW01=21, PercentageBTW02=9");
        f.adm.db.execute(QStringLiteral(
            "UPDATE FactuurFacturen SET ValutaSubtotaal=76.77, ValutaVrachtkosten=12.5, ValutaOrderkosten=7.5, "
            "FactuurkortingPercentage=2, FactuurkortingBasis=56.77, FactuurkortingBedrag=1.14, ValutaBTWBasis0=0, "
            "ValutaBTWBasis1=58.13, ValutaBTWBedrag1=12.21, ValutaBTWBasis2=17.5, ValutaBTWBedrag2=1.58, "
            "ValutaFactuurbedrag=89.42 WHERE Factuur=601"));
        f.adm.db.execute(QStringLiteral("UPDATE FactuurFactuurregels SET Stukprijs=46.77, Regeltotaal=46.77, BTWKode=1, "
                                        "Factuurkorting=1 WHERE Factuur=601"));
        f.adm.db.execute(QStringLiteral("INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, "
                                        "Omschrijving, Aantal, Stukprijs, Regeltotaal, BTWKode, [Order], Factuurkorting) "
                                        "VALUES (601, 2, 'B2', 'Bonen', 1, 10, 10, 2, 0, 1)"));
        // Only invoice 601 is in range, so exactly one mail is expected.
        f.tab->FacVan = f.tab->FacTm = 601;
        ui::ScriptedDialogs dialogen;
        QVERIFY(f.tab->EmailFacturen());
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        const QStringList berichten = m_server->messages().filter(QRegularExpression(QStringLiteral("^\\d+$")));
        QCOMPARE(berichten.size(), 1);
        const QStringList pdfs{m_server->folder() + u'/' + berichten.at(0) + QStringLiteral("/attachment-1"),
                               QFileInfo(f.adm.pad()).absolutePath() + QStringLiteral("/PDF/Factuur000601.pdf")};
        for (const QString &pdf : pdfs) {
            QStringList pagina;
            for (const QString &r : report::test::pdfText(pdf, 1, true).split(u'\n'))
                pagina << r.simplified();
            // leesFactuurvoet reads the footer lines from the text of the PDF. Their sum must
            // equal the total printed.
            const testhulp::GelezenFactuurvoet voet = testhulp::leesFactuurvoet(pagina);
            QVERIFY2(voet.fout.isEmpty(), qPrintable(voet.fout + pagina.join(u'\n')));
            QCOMPARE(voet.regels, (QStringList{"Netto 56,77", "Factuurkorting 2,00 % -1,14", "Vrachtkosten 12,50",
                                               "Orderkosten 7,50", "Basis BTW BTW % BTW Bedrag", "58,13 21,00 12,21",
                                               "17,50 9,00 1,58", "Factuurbedrag 89,42"}));
            QCOMPARE(voet.som, voet.totaal);
        }
    }

    // Prices including VAT: invoice 601 with 121,00 at 21 % and 10,90 at
    // 9 % (both counting for 2 % invoice discount), freight 12,10 at 21 % and
    // order costs 5,45 at 9 %, its totals as the invoice calculation makes
    // them. The mailed PDF prints every row net: the lines, the costs net of
    // their VAT and the discount add up to the bases, and with the VAT to
    // the total. Invoice 602, without VAT (basis 0 only, as for a customer
    // abroad), prints no VAT heading.
    void gemaildeFactuurInclusiefBTW()
    {
        Fixture f(m_server->port(), m_cert,
                  "UPDATE Controlebestand SET PercentageBTW01=21, PercentageBTW02=9");
        f.adm.db.execute(QStringLiteral(
            "UPDATE FactuurControlebestand SET ArtikelenInclusiefBTW=1, VrachtkostenBTWKode=1, OrderkostenBTWKode=2, "
            "FactuurkortingBTWKode=1"));
        // The invoicing settings table is refreshed because the modules read it when the fixture
        // was built.
        f.modules->fac.TableFCtr->refresh();
        // Prices include VAT. 121 at 21 % is 100 net and 10.90 at 9 % is 10, so the net is 110 and
        // the discount is 2.20. Freight 12.10 is 10 net and order costs 5.45 are 5 net. Basis 1 =
        // 100 + 10 - 2.20 = 107.80 (VAT 22.64) and basis 2 = 15 (VAT 1.35), giving a total of
        // 146.79.
        f.adm.db.execute(QStringLiteral(
            "UPDATE FactuurFacturen SET ValutaSubtotaal=125, ValutaVrachtkosten=12.1, ValutaOrderkosten=5.45, "
            "FactuurkortingPercentage=2, FactuurkortingBasis=110, FactuurkortingBedrag=2.2, ValutaBTWBasis0=0, "
            "ValutaBTWBasis1=107.8, ValutaBTWBedrag1=22.64, ValutaBTWBasis2=15, ValutaBTWBedrag2=1.35, "
            "ValutaFactuurbedrag=146.79 WHERE Factuur=601"));
        f.adm.db.execute(QStringLiteral("UPDATE FactuurFactuurregels SET Stukprijs=121, Regeltotaal=121, BTWKode=1, "
                                        "Factuurkorting=1 WHERE Factuur=601"));
        f.adm.db.execute(QStringLiteral("INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, "
                                        "Omschrijving, Aantal, Stukprijs, Regeltotaal, BTWKode, [Order], Factuurkorting) "
                                        "VALUES (601, 2, 'B2', 'Bonen', 1, 10.9, 10.9, 2, 0, 1)"));
        // Charged as invoicing records it: VAT on, 21 % and 9 %, prices including VAT.
        FactuurInstellingen charged;
        charged.artikelenInclusiefBTW = true;
        charged.vrachtkostenBTWKode = 1;
        charged.orderkostenBTWKode = 2;
        charged.factuurkortingBTWKode = 1;
        charged.percentageBTW[1] = Money::fromUnits(21);
        charged.percentageBTW[2] = Money::fromUnits(9);
        // Stores the VAT calculation for invoice 601 as invoicing would have recorded it with
        // these settings.
        SchrijfFactuurBTWBerekening(f.adm.db, 601, BTWBerekeningVolgens(charged, true));
        f.tab->FacVan = 601;
        f.tab->FacTm = 602;
        ui::ScriptedDialogs dialogen;
        QVERIFY(f.tab->EmailFacturen());
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        const auto pagina = [](const QString &pdf) {
            QStringList uit;
            for (const QString &r : report::test::pdfText(pdf, 1, true).split(u'\n'))
                uit << r.simplified();
            return uit;
        };
        const QString map = QFileInfo(f.adm.pad()).absolutePath() + QStringLiteral("/PDF/");
        const QStringList berichten = m_server->messages().filter(QRegularExpression(QStringLiteral("^\\d+$")));
        QCOMPARE(berichten.size(), 2);
        QStringList pdfs601{map + QStringLiteral("Factuur000601.pdf")};
        for (const QString &b : berichten) {
            const QString pdf = m_server->folder() + u'/' + b + QStringLiteral("/attachment-1");
            // Picks out 601's mail by its total of 146,79, since 602's total is 123,45.
            if (report::test::pdfText(pdf).contains(QStringLiteral("146,79")))
                pdfs601 << pdf;
        }
        QCOMPARE(pdfs601.size(), 2);
        for (const QString &pdf : pdfs601) {
            const testhulp::GelezenFactuurvoet voet = testhulp::leesFactuurvoet(pagina(pdf));
            QVERIFY2(voet.fout.isEmpty(), qPrintable(voet.fout + pagina(pdf).join(u'\n')));
            QCOMPARE(voet.regels, (QStringList{"Netto 110,00", "Factuurkorting 2,00 % -2,20", "Vrachtkosten 10,00",
                                               "Orderkosten 5,00", "Basis BTW BTW % BTW Bedrag", "107,80 21,00 22,64",
                                               "15,00 9,00 1,35", "Factuurbedrag 146,79"}));
            QCOMPARE(voet.som, voet.totaal);
            // The net rows must add up to the VAT bases printed.
            QCOMPARE(voet.rijen, voet.basissen);
        }
        const testhulp::GelezenFactuurvoet zonder = testhulp::leesFactuurvoet(pagina(map + QStringLiteral("Factuur000602.pdf")));
        QVERIFY2(zonder.fout.isEmpty(), qPrintable(zonder.fout));
        QVERIFY(!zonder.btwKop);
        // With only basis 0 there is no VAT heading, just the net and the total.
        QCOMPARE(zonder.regels, (QStringList{"Netto 123,45", "Factuurbedrag 123,45"}));
        QCOMPARE(zonder.som, zonder.totaal);
    }

    void maximum_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("mails");
        QTest::newRow("2 of 3") << 2 << 2;
        // 0 and -1 both lift the cap to 250 here, so all three mailable invoices go out. A cap of
        // 2 stops after two.
        QTest::newRow("0 means 250") << 0 << 3;
        QTest::newRow("-1 means 250") << -1 << 3;
    }
    void maximum()
    {
        QFETCH(int, maximum);
        QFETCH(int, mails);
        Fixture f(m_server->port(), m_cert);
        f.adm.db.execute(QStringLiteral("UPDATE Controlebestand SET EmailMaximumAantal=%1").arg(maximum));
        // The tab reads the cap from the settings table, so that table has to be refreshed after
        // the update.
        f.modules->jet.TableACtr->refresh();
        ui::ScriptedDialogs dialogen;
        QVERIFY(f.tab->EmailFacturen());
        QCOMPARE(int(m_server->messages().size()), mails);
        QCOMPARE(f.tab->LabelStatus->text(), QStringLiteral("De facturen zijn gemaild (%1)").arg(mails));
        QCOMPARE(f.tab->ProgressBarStatus->maximum(), mails);
    }

    void factuurcode()
    {
        Fixture f(m_server->port(), m_cert);
        // With the Factuurcode check on, debtor 9 with code 0 is skipped, and the other two
        // mailable invoices go out.
        f.tab->FactuurcodeControleren = true;
        ui::ScriptedDialogs dialogen;
        QVERIFY(f.tab->EmailFacturen());
        const auto mails = ontvangen();
        QCOMPARE(mails.size(), std::size_t(2));
        QVERIFY(!mails.count(QStringLiteral("negen@example.nl")));
    }

    void nietVerstuurd_data()
    {
        QTest::addColumn<QByteArray>("instellingen");
        QTest::addColumn<QStringList>("facturen");
        QTest::addColumn<int>("mails");
        QTest::addColumn<QString>("inLog");
        // A refused recipient (550) leaves 602 unchanged. Two addresses in one field do not send
        // 602 either. A refused login (535) sends nothing at all, so even 601 keeps its concept
        // state.
        QTest::newRow("recipient refused")
            << QByteArray("UPDATE Debiteuren SET Email='onbekend@example.nl' WHERE Nummer=8")
            << QStringList{"601|1|2026-06-30", "602|0|2026-03-01", "603|1|2026-03-01", "604|0|2026-03-01"} << 2
            << QStringLiteral("550");
        QTest::newRow("two addresses") << QByteArray("UPDATE Debiteuren SET Email='a@example.nl, b@example.nl' WHERE Nummer=8")
                                       << QStringList{"601|1|2026-06-30", "602|0|2026-03-01", "603|1|2026-03-01",
                                                      "604|0|2026-03-01"}
                                       << 2 << QString();
        QTest::newRow("login refused") << QByteArray("UPDATE Controlebestand SET SMTPPassword='Ander-Geheim-99'")
                                       << QStringList{"601|0|2026-03-01", "602|0|2026-03-01", "603|1|2026-03-01",
                                                      "604|0|2026-03-01"}
                                       << 0 << QStringLiteral("535");
    }
    void nietVerstuurd()
    {
        QFETCH(QByteArray, instellingen);
        QFETCH(QStringList, facturen);
        QFETCH(int, mails);
        QFETCH(QString, inLog);
        Fixture f(m_server->port(), m_cert, instellingen.constData());
        ui::ScriptedDialogs dialogen;
        // EmailFacturen returns true only when at least one mail went out.
        QCOMPARE(f.tab->EmailFacturen(), mails > 0);
        QCOMPARE(int(m_server->messages().size()), mails);
        QCOMPARE(f.facturen(), facturen);
        const QStringList meldingen = dialogen.messageTexts();
        QCOMPARE(meldingen.size(), 1);
        QVERIFY2(meldingen[0].startsWith(QStringLiteral("Deze facturen zijn niet verstuurd: ")), qPrintable(meldingen[0]));
        QVERIFY(meldingen[0].contains(QStringLiteral("602")));
        const QString log = f.logboek();
        QVERIFY2(log.contains(QStringLiteral("niet verstuurd")) && log.contains(inLog), qPrintable(log));
        // No PDF is left of an invoice that was not sent (its date was never written).
        const QDir pdfmap(QFileInfo(f.adm.pad()).absolutePath() + QStringLiteral("/PDF"));
        // 602 never got a date, so no PDF of it may remain; 601's PDF exists only if its mail was
        // sent.
        QVERIFY(!pdfmap.exists(QStringLiteral("Factuur000602.pdf")));
        QCOMPARE(pdfmap.exists(QStringLiteral("Factuur000601.pdf")), mails > 0);
        for (const QString &geheim : {Password, QStringLiteral("Ander-Geheim-99")})
            QVERIFY2(!log.contains(geheim) && !meldingen[0].contains(geheim), qPrintable(log));
    }

    // Another workstation holds the administration from the moment the first
    // mail arrived, longer than the wait: that invoice went out, but its date
    // and status cannot be written. The run goes on, no invoice is mailed
    // twice, and the message and the log book name what went out.
    void statusNietTeSchrijven()
    {
        // Only 601 and 602 remain in the run.
        Fixture f(m_server->port(), m_cert, "DELETE FROM FactuurFacturen WHERE Factuur IN (603, 604)");
        // A second server that is given the administration's path. According to the test's
        // comment, it holds the administration from the first mail on.
        SmtpServer server(QStringLiteral("starttls"), m_dir.filePath(QStringLiteral("vergrendeld")), m_cert,
                          m_dir.filePath(QStringLiteral("key.pem")), User, Password, f.adm.pad());
        QVERIFY(server.port() > 0);
        f.adm.db.execute(QStringLiteral("UPDATE Controlebestand SET SMTPPort=%1").arg(server.port()));
        f.modules->jet.TableACtr->refresh();
        // A 300 ms busy wait makes the blocked writes fail quickly, rather than waiting for the
        // server to let go.
        f.modules->jet.DAODatabaseHelvora->setBusyTimeout(300);
        ui::ScriptedDialogs dialogen;
        QVERIFY(f.tab->EmailFacturen());
        QCOMPARE(server.messages().size(), 1);
        // 601 went out, but its status could not be written. 602 could not be stamped, so it was
        // not sent.
        QCOMPARE(f.tab->StatusNietBijgewerkt(), std::vector<qint64>{601});
        // 602 could not be stamped for its PDF while the file was held: not sent.
        QCOMPARE(f.tab->NietVerstuurd(), std::vector<qint64>{602});
        const QStringList meldingen = dialogen.messageTexts();
        QCOMPARE(meldingen.size(), 1);
        QVERIFY2(meldingen[0].contains(QStringLiteral("wel verstuurd")) && meldingen[0].contains(QStringLiteral("601")),
                 qPrintable(meldingen[0]));
        QCOMPARE(f.tab->LabelStatus->text(), QStringLiteral("De facturen zijn gemaild (1)"));
        // The log book is held too: what it should say is shown instead.
        QVERIFY2(meldingen[0].contains(QStringLiteral("Het logboek kon niet bijgewerkt worden")) &&
                     meldingen[0].contains(QStringLiteral("Factuur 601 is verstuurd")) &&
                     meldingen[0].contains(QStringLiteral("E-mail factuur aan zeven@example.nl")),
                 qPrintable(meldingen[0]));
        QVERIFY(!meldingen[0].contains(Password));
        // Both invoices keep status 0 and their old date.
        QCOMPARE(f.facturen(), (QStringList{"601|0|2026-03-01", "602|0|2026-03-01"}));
        QVERIFY(!QFileInfo::exists(QFileInfo(f.adm.pad()).absolutePath() + QStringLiteral("/PDF/Factuur000602.pdf")));
    }

    // Without complete mail settings the check box stays disabled, and its
    // hint and the status line say what is missing.
    void ontbrekendeInstellingenGenoemd_data()
    {
        QTest::addColumn<QByteArray>("instellingen");
        QTest::addColumn<QString>("genoemd");
        // A missing setting may be empty, blanks or NULL. When several are missing they are named
        // in one list, as in "mailserver, e-mail onderwerp".
        QTest::newRow("BCC 1") << QByteArray("UPDATE Controlebestand SET EmailadresBCC1=''") << "e-mailadres BCC 1";
        QTest::newRow("server en onderwerp")
            << QByteArray("UPDATE Controlebestand SET SMTPHost=' ', EmailonderwerpFactuur=NULL")
            << "mailserver, e-mail onderwerp";
        QTest::newRow("tekst") << QByteArray("UPDATE Controlebestand SET EmailTekstFactuur=''") << "e-mail inhoud bericht";
        QTest::newRow("compleet") << QByteArray("") << "";
    }
    void ontbrekendeInstellingenGenoemd()
    {
        QFETCH(QByteArray, instellingen);
        QFETCH(QString, genoemd);
        Fixture f(m_server->port(), m_cert, instellingen.constData());
        // The check box is enabled only when every setting is filled in.
        QCOMPARE(f.tab->CheckBoxPerEmailVersturen->isEnabled(), genoemd.isEmpty());
        if (genoemd.isEmpty()) {
            QVERIFY(f.tab->LabelStatus->text().isEmpty());
            return;
        }
        const QString verwacht = QStringLiteral("niet ingevuld: ") + genoemd;
        QVERIFY2(f.tab->CheckBoxPerEmailVersturen->toolTip().endsWith(verwacht),
                 qPrintable(f.tab->CheckBoxPerEmailVersturen->toolTip()));
        QVERIFY2(f.tab->LabelStatus->text().endsWith(verwacht), qPrintable(f.tab->LabelStatus->text()));
    }

    void instellingenOntbreken()
    {
        Fixture f(m_server->port(), m_cert, "UPDATE Controlebestand SET SMTPHost=''");
        ui::ScriptedDialogs dialogen;
        QVERIFY(!f.tab->EmailFacturen());
        QCOMPARE(m_server->messages().size(), 0);
        QCOMPARE(f.tab->LabelStatus->text(), QStringLiteral("Geen facturen gemaild"));
        QCOMPARE(f.facturen(), (QStringList{"601|0|2026-03-01", "602|0|2026-03-01", "603|1|2026-03-01",
                                            "604|0|2026-03-01"}));
        QCOMPARE(dialogen.messageTexts().size(), 1);
        QVERIFY(dialogen.messageTexts()[0].contains(QStringLiteral("niet compleet")));
        // The data module itself refuses too.
        QVERIFY(!f.tab->DataEmail().VerstuurEmail({}, QStringLiteral("zeven@example.nl"), f.bijlage, {}, {}).isSent());
        QCOMPARE(m_server->messages().size(), 0);
    }

    // Plain SMTP only where this workstation's register allows it.
    void onversleuteldToestaan_data()
    {
        QTest::addColumn<QVariant>("waarde");
        QTest::addColumn<bool>("toegestaan");
        // Only "true" and "1" allow plain SMTP; an absent key, "false" or "ja" do not.
        QTest::newRow("niet gezet") << QVariant() << false;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("ja") << QVariant(QStringLiteral("ja")) << false;
    }
    void onversleuteldToestaan()
    {
        QFETCH(QVariant, waarde);
        QFETCH(bool, toegestaan);
        {
            // The block ends the QSettings object before the fixture reads the value.
            QSettings register_(QStringLiteral("Tamsolt"), QStringLiteral("Helvora"));
            if (waarde.isValid())
                register_.setValue(QStringLiteral("Email/OnversleuteldToestaan"), waarde);
            else
                register_.remove(QStringLiteral("Email/OnversleuteldToestaan"));
        }
        Fixture f(m_server->port(), m_cert);
        TDataEmail data(f.modules->jet);
        QCOMPARE(data.Verbindingsbasis.allowPlain, toegestaan);
        // Removes the Email group afterwards, so each row starts without the key.
        QSettings(QStringLiteral("Tamsolt"), QStringLiteral("Helvora")).remove(QStringLiteral("Email"));
    }
};

QTEST_MAIN(TestEmailFacturen)
#include "test_emailfacturen.moc"
