// The ledger account scheme on a real administration: the rows written into
// Overzicht (accounts, subtotal lines placed by their masks, empty rows)
// and what it leaves in Subtotalen; the print from the ledger accounts
// tab's button through the preview into a PDF; Overzicht in use by another
// (the message, nothing changed, the other's flag left alone); a run that
// fails halfway (all of it undone, the flag cleared); and two workstations
// starting at the same moment, copies of this binary started with
// --werkplek: one prints, the other gets the message.

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include "PdfLijst.h"
#include "VastFixture.h"
#include "core/Werkplekstart.h"
#include "app/Gegevensmodules.h"
#include "common/BereikEdit.h"
#include "data/StandJet.h"
#include "masterdata/FrmPrtGrbSchema.h"
#include "masterdata/GrootboekOverzicht.h"
#include "masterdata/TbsVastGrootboek.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

using namespace orv;
using namespace orv::test;

namespace {

// Accounts 100, 150, 199 and 200 beside 8000, 8010 and 8020 of the fixed
// data; six subtotal lines: one over 100 to 199, one exactly 200 and one
// over 200 to 299 (both after 200), one over 8000 to 8099, one outside
// every account and one with an X that is not at the end.
std::vector<Rij> grootboekRijen()
{
    std::vector<Rij> rijen{
        {QStringLiteral("Grootboekrekeningen"),
         {{"Nummer", 100}, {"Naam", "Kas"}, {"RekeningSoort", "B"}, {"BTWAutomatisch", true}, {"BTWKode", 1},
          {"BTWKode99", 0}, {"BTWVraag", "1AW"}, {"Resultaatgroep", 3}, {"Kostensoort", 4},
          {"GrootboekConsolidatie", 1000}}},
        {QStringLiteral("Grootboekrekeningen"), {{"Nummer", 150}, {"Naam", "Bank"}, {"RekeningSoort", "W"}}},
        {QStringLiteral("Grootboekrekeningen"),
         {{"Nummer", 199}, {"Naam", "Privé"}, {"RekeningSoort", "P"}, {"Verdichten", true}, {"Vervallen", true}}},
        {QStringLiteral("Grootboekrekeningen"), {{"Nummer", 200}, {"Naam", "Debiteuren"}, {"RekeningSoort", "B"}}},
    };
    const QList<QPair<QString, QString>> subtotalen{{"0001XX", "Liquide middelen"}, {"000200", "Precies 200"},
                                                    {"0002XX", "Vorderingen"},      {"0080XX", "Omzet"},
                                                    {"0090XX", "Buiten bereik"},    {"00X1XX", "Niet te plaatsen"}};
    for (const auto &[masker, omschrijving] : subtotalen)
        rijen.push_back({QStringLiteral("Subtotalen"),
                         {{"Masker", masker}, {"Omschrijving", omschrijving}, {"Debet", 5.0}, {"Credit", 2.0},
                          {"Saldo", 3.0}, {"Narekening", 77}, {"Soort", 1}}});
    return rijen;
}

// The rows of Overzicht in short: an account or subtotal by its first
// column, an empty row as "-".
QStringList overzicht(db::Database &d)
{
    db::Query q(&d, {QStringLiteral("SELECT Regelnummer,Kolom01 FROM Overzicht ORDER BY Regelnummer")});
    q.open();
    QStringList uit;
    int nummer = 0;
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("Regelnummer")).asInteger() != ++nummer)
            uit << QStringLiteral("(regelnummer %1)").arg(q.fieldByName(QStringLiteral("Regelnummer")).asInteger());
        const QString k = q.fieldByName(QStringLiteral("Kolom01")).asString();
        uit << (k.isEmpty() ? QStringLiteral("-") : k);
    }
    return uit;
}

// Each subtotal line as "mask Narekening/Soort Debet/Credit/Saldo".
QStringList subtotalen(db::Database &d)
{
    db::Query q(&d, {QStringLiteral("SELECT * FROM Subtotalen ORDER BY Masker")});
    q.open();
    QStringList uit;
    for (q.first(); !q.eof(); q.next()) {
        const auto v = [&q](const char *n) { return q.fieldByName(QString::fromLatin1(n)).asString(); };
        uit << v("Masker") + u' ' + v("Narekening") + u'/' + v("Soort") + u' ' + v("Debet") + u'/' + v("Credit") + u'/'
                   + v("Saldo");
    }
    return uit;
}

qint64 vlag(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT OverzichtInGebruik FROM Controlebestand")).toLongLong();
}

const QString InGebruik = QStringLiteral("Overzicht is in gebruik");

// A workstation: the dialog's run on the administration at `pad` once every
// workstation has opened it. Its preview prints PREVIEW and waits for the file
// "los"; at the end it prints the messages it got.
int werkplek(const QString &pad)
{
    const QString map = QFileInfo(pad).path();
    Gegevensmodules modules;
    ui::ScriptedDialogs dialogen;
    modules.standJet().DAODatabaseHelvora->open(pad);
    modules.standJet().Cursors().ActiveerTabellen(true);
    report::Report::setPreviewRunner([&map](report::PreviewDialog &) {
        std::fputs("PREVIEW\n", stdout);
        std::fflush(stdout);
        while (!QFile::exists(map + QStringLiteral("/los")))
            QThread::msleep(5);
    });
    wachtOpAlleWerkplekken(map);
    {
        TFrmPrtGrbSchema f;
        f.ButtonStartClick();
    }
    for (const QString &melding : dialogen.messageTexts())
        std::printf("MELDING %s\n", qPrintable(melding));
    std::fflush(stdout);
    modules.standJet().Cursors().ActiveerTabellen(false);
    return 0;
}

} // namespace

class TestGrootboekOverzicht : public QObject {
    Q_OBJECT

    QTemporaryDir m_map;

private slots:
    void cleanup() { report::Report::setPreviewRunner({}); }

    void vullen_data()
    {
        QTest::addColumn<int>("van");
        QTest::addColumn<int>("tm");
        QTest::addColumn<bool>("metSubtotalen");
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<QStringList>("subs");
        const QStringList ongewijzigd{"0001XX 77/1 5/2/3", "000200 77/1 5/2/3",
                                      "0002XX 77/1 5/2/3", "0080XX 77/1 5/2/3",
                                      "0090XX 77/1 5/2/3", "00X1XX 77/1 5/2/3"};
        QTest::newRow("alles")
            << 0 << 999999 << true
            << QStringList{"100", "150", "199", "-", "0001XX", "-", "200", "-", "000200", "-", "0002XX", "-", "8000",
                           "8010", "8020", "-", "0080XX", "-", "-", "0090XX", "00X1XX"}
            << QStringList{"0001XX 199/2 0/0/0", "000200 200/0 0/0/0", "0002XX 200/0 0/0/0",
                           "0080XX 8020/0 0/0/0", "0090XX 0/0 0/0/0", "00X1XX 0/0 0/0/0"};
        QTest::newRow("deel") << 150 << 8000 << true
                              << QStringList{"150", "199", "-", "0001XX", "-", "200", "-", "000200", "-", "0002XX", "-",
                                             "8000", "-", "0080XX", "-", "-", "0090XX", "00X1XX"}
                              << QStringList{"0001XX 199/2 0/0/0", "000200 200/0 0/0/0",
                                             "0002XX 200/0 0/0/0", "0080XX 8000/0 0/0/0",
                                             "0090XX 0/0 0/0/0", "00X1XX 0/0 0/0/0"};
        QTest::newRow("zonder subtotalen") << 0 << 999999 << false
                                           << QStringList{"100", "150", "199", "200", "8000", "8010", "8020"}
                                           << ongewijzigd;
        QTest::newRow("leeg bereik") << 300 << 400 << true << QStringList{"-", "0001XX", "000200", "0002XX", "0080XX",
                                                                         "0090XX", "00X1XX"}
                                     << QStringList{"0001XX 0/0 0/0/0", "000200 0/0 0/0/0",
                                                    "0002XX 0/0 0/0/0", "0080XX 0/0 0/0/0",
                                                    "0090XX 0/0 0/0/0", "00X1XX 0/0 0/0/0"};
    }
    void vullen()
    {
        QFETCH(int, van);
        QFETCH(int, tm);
        QFETCH(bool, metSubtotalen);
        QFETCH(QStringList, regels);
        QFETCH(QStringList, subs);
        QTemporaryDir map;
        const QString pad = maakStamAdministratie(map.filePath(QStringLiteral("grb.mdb")), grootboekRijen());
        db::Database d;
        d.open(pad);
        d.execute(QStringLiteral("INSERT INTO Overzicht (Regelnummer,Kolom01) VALUES (1,'oud'),(2,'oud')"));
        VulOverzichtGrootboek(d, van, tm, metSubtotalen);
        QCOMPARE(overzicht(d), regels);
        QCOMPARE(subtotalen(d), subs);
        // An account row holds all twelve columns.
        if (van == 0) {
            db::Query q(&d, {QStringLiteral("SELECT * FROM Overzicht WHERE Regelnummer=1")});
            q.open();
            QStringList kolommen;
            for (int k = 1; k <= 12; ++k)
                kolommen << q.fieldByName(QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'))).asString();
            QCOMPARE(kolommen.join(u'|'), QStringLiteral("100|Kas|N|B|J|1|0|1AW|3|4|1000|N"));
        }
    }

    // From the ledger accounts tab: the corrected range, the accounts with
    // their columns and the subtotal lines, through the preview; Overzicht
    // is free again afterwards.
    void printen_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("tm");
        QTest::addColumn<bool>("metSubtotalen");
        QTest::addColumn<QString>("bereik");
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<QStringList>("niet");
        QTest::newRow("standaard") << "0" << "999999" << true << "0-999999"
                                   << QStringList{"Grootboekrekeningschema", "Administratie: 17 Handel Testbedrijf",
                                                  "Grootboek: 0 t/m 999999", "BTW",
                                                  "Nummer Naam Verd. Soort Res.Grp KstSrt Cons. Verv.",
                                                  "100 Kas N B J 1 0 1AW 3 4 1000 N", "199 Privé J P N 0 0 0 0 0 J",
                                                  "0001XX Liquide middelen", "200 Debiteuren N B N 0 0 0 0 0 N",
                                                  "000200 Precies 200", "0002XX Vorderingen", "8020 Omzet nul N N 0 0 0 0 0 N",
                                                  "0080XX Omzet", "0090XX Buiten bereik", "00X1XX Niet te plaatsen"}
                                   << QStringList();
        QTest::newRow("omgekeerd") << "500" << "100" << false << "100-100"
                                   << QStringList{"Grootboek: 100 t/m 100", "100 Kas N B J 1 0 1AW 3 4 1000 N"}
                                   << QStringList{"0001XX Liquide middelen", "200 Debiteuren N B N 0 0 0 0 0 N"};
    }
    void printen()
    {
        QFETCH(QString, van);
        QFETCH(QString, tm);
        QFETCH(bool, metSubtotalen);
        QFETCH(QString, bereik);
        QFETCH(QStringList, regels);
        QFETCH(QStringList, niet);
        const QString pdf = m_map.filePath(QStringLiteral("grb-") + QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(grootboekRijen());
        auto *tab = o.kies<TTbsVastGrootboek>(Grootboek);
        QString titel, standaard, na;
        bool aangevinkt = false;
        qint64 tijdensPrint = -1;
        db::Database &d = *StandJet()->DAODatabaseHelvora;
        o.dialogen.answerNext([&](QDialog &dlg) {
            auto &f = static_cast<TFrmPrtGrbSchema &>(dlg);
            titel = f.windowTitle();
            standaard = f.RzButtonEditGrbVan->text() + u'-' + f.RzButtonEditGrbTm->text();
            aangevinkt = f.CheckBoxSubtotalen->isChecked();
            f.RzButtonEditGrbVan->setText(van);
            f.RzButtonEditGrbTm->setText(tm);
            f.CheckBoxSubtotalen->setChecked(metSubtotalen);
            report::Report::setPreviewRunner([&](report::PreviewDialog &p) {
                tijdensPrint = vlag(d);
                ++getoond;
                p.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
                p.exportPdf();
            });
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            na = f.RzButtonEditGrbVan->text() + u'-' + f.RzButtonEditGrbTm->text();
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Printen grootboekrekeningschema"));
        QCOMPARE(standaard, QStringLiteral("0-999999"));
        QVERIFY(aangevinkt);
        QCOMPARE(getoond, 1);
        QCOMPARE(na, bereik);
        QCOMPARE(tijdensPrint, 1);
        QCOMPARE(vlag(d), 0);
        QVERIFY(o.dialogen.messageTexts().isEmpty());
        const QStringList tekst = pdfRegels(pdf);
        QString fout;
        QVERIFY2(inVolgorde(tekst, regels, fout), qPrintable(fout));
        for (const QString &regel : niet)
            QVERIFY2(!tekst.contains(regel), qPrintable(regel));
        QVERIFY(tekst.last().startsWith(QStringLiteral("Datum: ")));
    }

    // Overzicht in use by another: the message, shown and logged; nothing is
    // written and the other's flag stays.
    void inGebruik()
    {
        int getoond = 0;
        naarPdf(m_map.filePath(QStringLiteral("nooit.pdf")), getoond);
        VastOpstelling o(grootboekRijen());
        db::Database &d = *StandJet()->DAODatabaseHelvora;
        d.execute(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik=1"));
        d.execute(QStringLiteral("INSERT INTO Overzicht (Regelnummer,Kolom01) VALUES (1,'van een ander')"));
        TFrmPrtGrbSchema f;
        QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
        QCOMPARE(o.dialogen.messageTexts(), QStringList{InGebruik});
        QCOMPARE(getoond, 0);
        QCOMPARE(vlag(d), 1);
        QCOMPARE(overzicht(d), QStringList{"van een ander"});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Logboek WHERE Tekst=:T"), {{"T", InGebruik}}).toInt(), 1);
    }

    // An administration of an earlier version: the flag and the accounts'
    // Yes/No values are empty, which means no: the scheme prints (with N
    // for them) and leaves the flag cleared.
    void eerdereVersie()
    {
        const QString pdf = m_map.filePath(QStringLiteral("grb-eerder.pdf"));
        int getoond = 0;
        naarPdf(pdf, getoond);
        VastOpstelling o(grootboekRijen(), true);
        db::Database &d = *StandJet()->DAODatabaseHelvora;
        QVERIFY(d.scalar(QStringLiteral("SELECT OverzichtInGebruik IS NULL FROM Controlebestand")).toBool());
        QVERIFY(d.scalar(QStringLiteral("SELECT Verdichten IS NULL FROM Grootboekrekeningen WHERE Nummer=200")).toBool());
        auto *tab = o.kies<TTbsVastGrootboek>(Grootboek);
        o.dialogen.answerNext([&](QDialog &dlg) {
            QTest::mouseClick(static_cast<TFrmPrtGrbSchema &>(dlg).ButtonStart, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
        QCOMPARE(o.dialogen.messageTexts(), QStringList());
        QCOMPARE(getoond, 1);
        QCOMPARE(vlag(d), 0);
        QVERIFY(pdfRegels(pdf).contains(QStringLiteral("200 Debiteuren N B N 0 0 0 0 0 N")));
    }

    // A run that fails while writing Overzicht: the error is told, nothing
    // of the run stays, nothing is printed and the flag is cleared.
    void fout()
    {
        int getoond = 0;
        naarPdf(m_map.filePath(QStringLiteral("nooit.pdf")), getoond);
        VastOpstelling o(grootboekRijen());
        db::Database &d = *StandJet()->DAODatabaseHelvora;
        d.execute(QStringLiteral("INSERT INTO Overzicht (Regelnummer,Kolom01) VALUES (1,'vorige')"));
        d.execute(QStringLiteral("CREATE TRIGGER faal BEFORE INSERT ON Overzicht WHEN NEW.Regelnummer=5 "
                                 "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
        const QStringList subsVoor = subtotalen(d);
        TFrmPrtGrbSchema f;
        QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
        QCOMPARE(o.dialogen.messageTexts().size(), 1);
        QVERIFY2(o.dialogen.messageTexts().front().contains(QStringLiteral("schijf vol")),
                 qPrintable(o.dialogen.messageTexts().front()));
        QCOMPARE(getoond, 0);
        QCOMPARE(vlag(d), 0);
        QCOMPARE(overzicht(d), QStringList{"vorige"});
        QCOMPARE(subtotalen(d), subsVoor);
        QVERIFY(!d.inTransaction());
    }

    // After a refusal (Overzicht in use) or an error of the database the
    // dialog stays open with its start button enabled; once the cause is
    // gone, the same button prints and closes the dialog.
    void startOpnieuw_data()
    {
        QTest::addColumn<bool>("inGebruik");   // else: the database fails
        QTest::addColumn<QString>("melding");
        QTest::newRow("in gebruik") << true << InGebruik;
        QTest::newRow("databasefout") << false << QStringLiteral("schijf vol");
    }
    void startOpnieuw()
    {
        QFETCH(bool, inGebruik);
        QFETCH(QString, melding);
        int getoond = 0;
        naarPdf(m_map.filePath(QStringLiteral("grb-opnieuw.pdf")), getoond);
        VastOpstelling o(grootboekRijen());
        db::Database &d = *StandJet()->DAODatabaseHelvora;
        if (inGebruik)
            d.execute(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik=1"));
        else
            d.execute(QStringLiteral("CREATE TRIGGER faal BEFORE INSERT ON Overzicht WHEN NEW.Regelnummer=5 "
                                     "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
        auto *tab = o.kies<TTbsVastGrootboek>(Grootboek);
        bool open = false;
        int getoondNaWeigering = -1, uitkomst = -1;
        o.dialogen.answerNext([&](QDialog &dlg) {
            auto &f = static_cast<TFrmPrtGrbSchema &>(dlg);
            f.show();
            if (!QTest::qWaitForWindowExposed(&f))
                return int(QDialog::Rejected);
            open = blijftOpenNaStart(f, f.ButtonStart);
            getoondNaWeigering = getoond;
            d.execute(inGebruik ? QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik=0")
                                : QStringLiteral("DROP TRIGGER faal"));
            QTest::mouseClick(f.ButtonStart, Qt::LeftButton);
            uitkomst = f.result();
            return ui::ScriptedDialogs::KeepResult;
        });
        QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
        QVERIFY(open);
        QCOMPARE(getoondNaWeigering, 0);
        QCOMPARE(o.dialogen.messageTexts().size(), 1);
        QVERIFY2(o.dialogen.messageTexts().front().contains(melding), qPrintable(o.dialogen.messageTexts().front()));
        QCOMPARE(getoond, 1);
        QCOMPARE(uitkomst, int(QDialog::Accepted));
        QCOMPARE(vlag(d), 0);
        QCOMPARE(overzicht(d).size(), 21);
    }

    // Two workstations start the scheme at the same moment, ten times: one
    // prints, the other is told Overzicht is in use; the flag is free again
    // when the first is done.
    void tweeWerkplekken()
    {
        for (int ronde = 0; ronde < 10; ++ronde) {
            QTemporaryDir map;
            const QString pad = maakStamAdministratie(map.filePath(QStringLiteral("grb.mdb")), grootboekRijen());
            Werkplekstart start(map.path());
            for (int p = 0; p < 2; ++p)
                QVERIFY(start.start({QStringLiteral("--werkplek"), pad}));
            const QString fout = start.laatGaan();
            QVERIFY2(fout.isEmpty(), qPrintable(fout));
            std::vector<std::unique_ptr<QProcess>> &werkplekken = start.processen();
            // The one that is refused ends while the other waits in its preview.
            QDeadlineTimer binnen(60000);
            int geweigerd = -1;
            while (geweigerd < 0 && !binnen.hasExpired()) {
                for (int p = 0; p < 2; ++p)
                    if (werkplekken[p]->waitForFinished(10))
                        geweigerd = p;
            }
            QVERIFY(geweigerd >= 0);
            QCOMPARE(QString::fromUtf8(werkplekken[geweigerd]->readAllStandardOutput()).trimmed(),
                     QStringLiteral("MELDING ") + InGebruik);
            db::Database d;
            d.open(pad);
            QCOMPARE(vlag(d), 1);
            QFile los(map.filePath(QStringLiteral("los")));
            QVERIFY(los.open(QIODevice::WriteOnly));
            los.close();
            auto &printer = *werkplekken[1 - geweigerd];
            QVERIFY(printer.waitForFinished(60000));
            QCOMPARE(printer.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(printer.readAllStandardOutput()).trimmed(), QStringLiteral("PREVIEW"));
            QCOMPARE(vlag(d), 0);
            QCOMPARE(overzicht(d).size(), 21);
        }
    }
};

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--werkplek") == 0) {
        QApplication app(argc, argv);
        return werkplek(app.arguments().at(2));
    }
    QApplication app(argc, argv);
    TestGrootboekOverzicht test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_grootboekoverzicht.moc"
