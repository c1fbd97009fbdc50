// The report generator in the main window on a demo administration: its
// tab without a report store; a folder and a report made in the explorer,
// its data chosen in the workspace over the debtors, designed, saved,
// opened again and previewed into a PDF and a report archive; criteria
// asked before a run (a mandatory one left empty refuses it); the recycle
// bin; the SQL editor refusing a write, and its text kept when the data are
// opened again. Every run leaves no connection behind.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QSqlDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QScrollArea>
#include <QtTest>

#include "BeheerScherm.h"
#include "admin/FrmRapportGegevens.h"
#include "admin/FrmRapportNaam.h"
#include "admin/FrmQueryStoppen.h"
#include "admin/FrmRapportVerkenner.h"
#include "admin/FrmZoekcriteria.h"
#include "admin/GeneratorRapport.h"
#include "admin/Rapportopslag.h"
#include "admin/TbsRapportgenerator.h"
#include "app/Register.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DesignCanvas.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportOutput.h"
#include "report/ReportTestSupport.h"

using namespace orv;

namespace {

// The message of an empty setting: it names the setting and the program folder.
QString melding(const QString &map)
{
    // The text must match the program's message word for word, because zonderRapportbestand
    // compares the whole message list with QCOMPARE; the folder goes through
    // QDir::toNativeSeparators, so on Windows it appears with backslashes.
    return QStringLiteral("Rapportbestand niet gevonden (HelvoraRapport.mdb): de instelling Rapportbestand is leeg. "
                          "Orvanta maakt bij het starten het rapportbestand HelvoraRapport.mdb in de programmamap ")
           + QDir::toNativeSeparators(map)
           + QStringLiteral(" en vult daarmee de instelling; dat is niet gelukt. Zorg dat Orvanta in die map mag "
                            "schrijven en dat daar geen ander bestand HelvoraRapport.mdb staat, en start Orvanta "
                            "opnieuw.");
}

// Clicks a button as a user would, but only when it exists and is enabled.
void klik(QWidget *w)
{
    // On failure QVERIFY2 returns from this helper only, so the click is skipped and the caller
    // goes on; the failure names the widget's objectName, or "geen knop" when it is null.
    QVERIFY2(w && w->isEnabled(), w ? qPrintable(w->objectName()) : "geen knop");
    QTest::mouseClick(w, Qt::LeftButton);
}

// Clicks the row of a list or tree that shows `tekst`.
template <class Lijst>
bool klikRij(Lijst *lijst, const QString &tekst)
{
    // MatchRecursive also finds rows nested under other rows, such as folders in the folder tree;
    // when several rows match, the first is used.
    const auto gevonden = lijst->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
    if (gevonden.isEmpty())
        return false;
    // Scrolling first keeps the row's rectangle inside the viewport, so the click lands on it.
    lijst->scrollToItem(gevonden.front());
    // A real mouse event in viewport coordinates changes the selection the way a user would, and
    // sets off the same signals.
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(gevonden.front()).center());
    // True only when the click made the found row current; a row that cannot be selected returns
    // false.
    return lijst->currentItem() == gevonden.front();
}

// Clicks the check box of the row of a tree that shows `tekst`.
bool vink(QTreeWidget *boom, const QString &tekst)
{
    // Without MatchRecursive only top-level rows are searched, so the field rows such as
    // "Debiteuren.Naam" must be top-level rows of the tree.
    const auto gevonden = boom->findItems(tekst, Qt::MatchExactly);
    if (gevonden.isEmpty())
        return false;
    QTreeWidgetItem *rij = gevonden.front();
    // The state before the click is kept, so success means the state changed, not that it ended up
    // checked.
    const Qt::CheckState voor = rij->checkState(0);
    boom->scrollToItem(rij);
    const QRect r = boom->visualItemRect(rij);
    // The check box is hit at its middle: 3 pixels in from the row's left edge plus half the
    // style's indicator width, so with a width of 16 the click lands at r.left() + 11.
    const int breedte = boom->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QTest::mouseClick(boom->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 3 + breedte / 2, r.center().y()));
    // The row is looked up again instead of reading rij, so that a tree rebuilt by the click still
    // yields the current row.
    const auto nu = boom->findItems(tekst, Qt::MatchExactly);
    return !nu.isEmpty() && nu.front()->checkState(0) != voor;
}

// The next name dialog gets `naam` typed and OK.
void noemVolgende(ui::ScriptedDialogs &dialogen, const QString &naam)
{
    // The handler runs later, when the next dialog opens, so naam is captured by value.
    dialogen.answerNext([naam](QDialog &d) {
        // The cast relies on the next dialog being a TFrmRapportNaam.
        auto &dialoog = static_cast<TFrmRapportNaam &>(d);
        // Selecting all first makes the typed text replace any name already in the field.
        dialoog.EditNaam->selectAll();
        QTest::keyClicks(dialoog.EditNaam, naam);
        return int(QDialog::Accepted);
    });
}

// Returns the texts of the top-level rows in one column only; column 2 of the report list holds
// the item type, for example "Rapport".
QStringList rijen(const QTreeWidget *lijst, int kolom = 0)
{
    QStringList r;
    for (int i = 0; i < lijst->topLevelItemCount(); ++i)
        r << lijst->topLevelItem(i)->text(kolom);
    return r;
}

// Drags a field of the designer's data tree onto its detail band at x.
bool sleepVeld(report::LayoutDesigner &designer, const QString &veldnaam, int x)
{
    // The data tree is expected to hold exactly one top-level row, the pipeline, with the fields
    // as its children; any other shape gives false.
    QTreeWidget *boom = designer.dataTree();
    if (boom->topLevelItemCount() != 1)
        return false;
    QTreeWidgetItem *pipeline = boom->topLevelItem(0);
    // Expanding the pipeline gives its field rows a visible rectangle to press on.
    boom->expandItem(pipeline);
    QTreeWidgetItem *veld = nullptr;
    // With duplicate field names the last match is the one dragged.
    for (int j = 0; j < pipeline->childCount(); ++j)
        if (pipeline->child(j)->text(0) == veldnaam)
            veld = pipeline->child(j);
    if (!veld)
        return false;
    report::DesignCanvas *canvas = designer.canvas();
    const QPoint van = boom->visualItemRect(veld).center();
    // The drop point lies x pixels right of the detail band's top-left corner and 1 pixel down,
    // inside the band; x = 300 drops at band.left() + 300.
    const QPoint naar = canvas->bandRect({report::BandType::Detail}).topLeft() + QPoint(x, 1);
    // On a small screen the designer fits the screen and its canvas shows
    // only part of the page: scroll the drop point into view, as a user would.
    if (auto *schuif = designer.findChild<QScrollArea *>(QStringLiteral("ScrollCanvas")))
        schuif->ensureVisible(naar.x(), naar.y());
    // The drag is played as plain mouse events: press on the field, move 15 pixels so the move
    // passes the usual drag start distance, move onto the canvas and release there.
    QTest::mousePress(boom->viewport(), Qt::LeftButton, {}, van);
    QTest::mouseMove(boom->viewport(), van + QPoint(15, 0));
    QTest::mouseMove(canvas, naar);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, naar);
    return true;
}

} // namespace

// Qt Test runs the private slots in declaration order on one shared screen and one shared report
// store, and later tests rely on earlier ones: "Per plaats", made in criteriaGevraagd, is used
// again by criteriumMetKlikken and sqlEditorWeigert, and cleanup after each test checks the
// scripted dialogs.
class TestRapportgenerator : public QObject {
    Q_OBJECT
private:
    // Temporary folder for the demo administration, the store and the PDFs; it is also made the
    // current directory, and it is removed when the object is destroyed.
    QTemporaryDir m_map;
    QString m_demo;
    // Path of the report store; zonderRapportbestand checks that it does not exist yet, and
    // ontwerpenEnVoorbeeld is the first test that points the setting at it.
    QString m_opslag;
    // Read once from the demo data and used to check names and their order in the PDFs.
    QStringList m_debiteuren;   // by name
    std::unique_ptr<test::BeheerScherm> m_scherm;
    // Points at the generator tab owned by m_scherm, so it is only valid while m_scherm lives.
    TTbsRapportgenerator *m_tab = nullptr;

    // Runs the explorer with `stap` doing the clicks; true when it ran.
    bool verken(const std::function<void(TFrmRapportVerkenner &)> &stap)
    {
        // The handler runs when the explorer opens; it shows the explorer, waits for it to be on
        // screen, runs the steps and accepts.
        bool gelopen = false;
        m_scherm->dialogen.answerNext([&](QDialog &d) {
            auto &verkenner = static_cast<TFrmRapportVerkenner &>(d);
            verkenner.show();
            gelopen = QTest::qWaitForWindowExposed(&verkenner);
            stap(verkenner);
            return int(QDialog::Accepted);
        });
        // Connection count before the run, compared with the count after it, so a run that leaves
        // an open connection behind fails.
        const int verbindingen = QSqlDatabase::connectionNames().size();
        // The click only returns after the explorer has closed, because the handler runs inside
        // the explorer's run.
        QTest::mouseClick(m_tab->ButtonStart, Qt::LeftButton);
        // The holder let go of the store and its own connection.
        return gelopen && QSqlDatabase::connectionNames().size() == verbindingen;
    }

    // Opens "Gegevens" of the report `naam` on its SQL page, lets `stap` look
    // and type, and clicks OK; true when the workspace closed accepted.
    bool gegevensVan(const QString &naam, const std::function<void(TFrmRapportGegevens &)> &stap)
    {
        // Set inside the workspace handler from the dialog's result after OK, so a refused OK
        // leaves it false.
        bool aanvaard = false;
        const bool gelopen = verken([&](TFrmRapportVerkenner &v) {
            QVERIFY(klikRij(v.ListItems, naam));
            m_scherm->dialogen.answerNext([&](QDialog &d) {
                auto &w = static_cast<TFrmRapportGegevens &>(d);
                w.show();
                // Page 4 is the SQL page of the workspace.
                w.PageGegevens->setCurrentIndex(4);
                stap(w);
                klik(w.ButtonOK);
                aanvaard = w.result() == QDialog::Accepted;
                // The workspace's own result is passed on, so a dialog still open after OK is not
                // reported as accepted.
                return int(w.result());
            });
            klik(v.ButtonGegevens);
        });
        return gelopen && aanvaard;
    }

    // A preview whose printer and PDF button write `pdf`.
    static void voorbeeldNaar(const QString &pdf)
    {
        // The preview runner is static and shared by all reports; cleanup sets it back to empty
        // after each test.
        report::Report::setPreviewRunner([pdf](report::PreviewDialog &voorbeeld) {
            // The export handler sends the rendered document to writePdf, so clicking ButtonPdf
            // writes it to `pdf`.
            voorbeeld.setExportHandler([pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); });
            voorbeeld.show();
            QTest::mouseClick(voorbeeld.findChild<QPushButton *>(QStringLiteral("ButtonPdf")), Qt::LeftButton);
            voorbeeld.close();
        });
    }

private slots:
    void initTestCase()
    {
        // An invalid temporary folder would stop the case here, before anything is written.
        QVERIFY(m_map.isValid());
        QVERIFY(QDir::setCurrent(m_map.path()));
        // Builds the demo administration in the temporary folder and keeps the path of its
        // database.
        m_demo = test::maakBeheerOmgeving(m_map.path());
        {
            db::Database db;
            db.open(m_demo);
            // Sorted by name, so the list gives the order the "Adressen" report must print.
            db::Query q(&db, {QStringLiteral("SELECT Naam FROM Debiteuren ORDER BY Naam")});
            q.open();
            for (q.first(); !q.eof(); q.next())
                m_debiteuren << q.fieldByName(QStringLiteral("Naam")).asString();
        }
        // At least three debtors, so the order check on the PDF compares more than one pair.
        QVERIFY(m_debiteuren.size() >= 3);
        m_scherm = std::make_unique<test::BeheerScherm>(m_map.path());
        QVERIFY(m_scherm->open(m_demo));
        // The button text checked below confirms that this tab is the report generator.
        test::klikTab(m_scherm->scherm->PCHoofd, 7);
        // qobject_cast gives null when the current tab is of another type, and the QVERIFY below
        // then stops the case.
        m_tab = qobject_cast<TTbsRapportgenerator *>(m_scherm->scherm->HuidigTabblad.data());
        QVERIFY(m_tab);
        QCOMPARE(m_tab->ButtonStart->text(), QStringLiteral("&Start rapportgenerator"));
        // Only the path is set here; the file is made by the program when the setting points at
        // it.
        m_opslag = m_map.filePath(QStringLiteral("Rapporten.db"));
    }

    void cleanup()
    {
        // Clears the preview runner, so a later test cannot write into the PDF of an earlier one.
        report::Report::setPreviewRunner({});
        // Every queued dialog answer must have been used; one left over means a dialog the test
        // expected never opened.
        QVERIFY(m_scherm->dialogen.allAnswersUsed());
        m_scherm->dialogen.clear();
    }

    void zonderRapportbestand()
    {
        // An empty setting must give one message and neither open the explorer nor create a store.
        Register::schrijf(QStringLiteral("Rapportbestand"), QString());
        QTest::mouseClick(m_tab->ButtonStart, Qt::LeftButton);
        // The comparison is exact, so exactly one message, with this exact text, is allowed.
        QCOMPARE(m_scherm->dialogen.messageTexts(), QStringList{melding(m_map.path())});
        QVERIFY(!m_scherm->dialogen.dialogsShown().contains(QStringLiteral("ppReportExplorer")));
        QVERIFY(!QFile::exists(m_opslag));
    }

    void geenRapportbestand()
    {
        // A file that is no report store is told with what to do, and stays as it was.
        const QString ander = m_map.filePath(QStringLiteral("Ander.db"));
        {
            // A file that is not a database, written by hand.
            QFile f(ander);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("geen database");
        }
        Register::schrijf(QStringLiteral("Rapportbestand"), ander);
        const int verbindingen = QSqlDatabase::connectionNames().size();
        QTest::mouseClick(m_tab->ButtonStart, Qt::LeftButton);
        const QStringList meldingen = m_scherm->dialogen.messageTexts();
        // The middle of the message holds the database's own reason, so only its start and end are
        // compared.
        QCOMPARE(meldingen.size(), 1);
        QVERIFY2(meldingen.front().startsWith(QStringLiteral("Rapportbestand ") + ander
                                              + QStringLiteral(" kan niet geopend worden (")),
                 qPrintable(meldingen.front()));
        QVERIFY2(meldingen.front().endsWith(QStringLiteral("). Zorg dat dit bestand bereikbaar is, of maak de instelling "
                                                           "Rapportbestand leeg: bij de volgende start maakt Orvanta dan "
                                                           "een nieuw rapportbestand HelvoraRapport.mdb in de programmamap ")
                                            + m_map.path() + QStringLiteral(".")),
                 qPrintable(meldingen.front()));
        QVERIFY(!m_scherm->dialogen.dialogsShown().contains(QStringLiteral("ppReportExplorer")));
        // The failed open must not leave a connection registered.
        QCOMPARE(QSqlDatabase::connectionNames().size(), verbindingen);
        QFile f(ander);
        // The content is read back to prove the program neither overwrote nor converted the file.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("geen database"));
    }

    void ontwerpenEnVoorbeeld()
    {
        // From here on the setting points at m_opslag, which did not exist before, so the first
        // start creates the store.
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;
        QString sql;
        // The whole session, with folder, report, data and design, runs inside one explorer run.
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            QCOMPARE(v.windowTitle(), QStringLiteral("Report Explorer"));
            // The name answer is queued before the click, because the click only returns after the
            // name dialog has closed.
            noemVolgende(dialogen, QStringLiteral("Debiteurenlijsten"));
            klik(v.ButtonNieuweMap);
            // The new folder becomes current, so the report made next lands in it.
            QCOMPARE(v.TreeMappen->currentItem()->text(0), QStringLiteral("Debiteurenlijsten"));
            noemVolgende(dialogen, QStringLiteral("Adressen"));
            klik(v.ButtonNieuwRapport);
            QCOMPARE(rijen(v.ListItems), QStringList{QStringLiteral("Adressen")});
            QCOMPARE(v.ListItems->topLevelItem(0)->text(2), QStringLiteral("Rapport"));

            // The data: debtors' name and place, sorted by name.
            dialogen.answerNext([&](QDialog &d) {
                auto &w = static_cast<TFrmRapportGegevens &>(d);
                w.show();
                if (!klikRij(w.ListTabellen, QStringLiteral("Debiteuren")))
                    return int(QDialog::Rejected);
                klik(w.ButtonTabelToevoegen);
                // Pages 1, 3 and 4 are the field, sort and SQL pages, in the order the steps use
                // them.
                w.PageGegevens->setCurrentIndex(1);
                for (const QString &veld : {QStringLiteral("Debiteuren.Naam"), QStringLiteral("Debiteuren.Plaats")}) {
                    if (!vink(w.TreeVelden, veld))
                        return int(QDialog::Rejected);
                }
                w.PageGegevens->setCurrentIndex(3);
                w.ComboSorteerveld->setCurrentIndex(w.ComboSorteerveld->findText(QStringLiteral("Debiteuren.Naam")));
                klik(w.ButtonSorteringToevoegen);
                w.PageGegevens->setCurrentIndex(4);
                // The generated SQL is read before OK closes the workspace.
                sql = w.MemoSQL->toPlainText();
                klik(w.ButtonOK);
                return int(w.result());
            });
            klik(v.ButtonGegevens);

            // The design: both fields on the detail band, saved into the store.
            dialogen.answerNext([&](QDialog &d) {
                auto &designer = static_cast<report::LayoutDesigner &>(d);
                designer.show();
                // The fields are dropped at x 1 and 300 on the detail band, so they do not
                // overlap.
                if (!sleepVeld(designer, QStringLiteral("Naam"), 1) || !sleepVeld(designer, QStringLiteral("Plaats"), 300))
                    return int(QDialog::Rejected);
                // save() writes the layout into the store before the designer closes.
                designer.save();
                return int(QDialog::Accepted);
            });
            klik(v.ButtonOntwerp);
        }));
        // The generated SQL quotes every name, gives each field an alias and puts FROM and ORDER
        // BY on lines of their own.
        QCOMPARE(sql, QStringLiteral("SELECT \"Debiteuren\".\"Naam\" AS \"Naam\", \"Debiteuren\".\"Plaats\" AS \"Plaats\"\n"
                                     "FROM \"Debiteuren\"\nORDER BY \"Debiteuren\".\"Naam\""));
        // No message at all may have come up during the session.
        QVERIFY(dialogen.messageTexts().isEmpty());

        // The store holds the report with its query and layout; ItemSize in step.
        {
            // The store is opened in its own block, so it is closed again before the explorer
            // opens it.
            Rapportopslag opslag(m_opslag);
            QCOMPARE(int(opslag.mappen().size()), 1);
            const auto items = opslag.items(opslag.mappen().front().id);
            QCOMPARE(int(items.size()), 1);
            const QByteArray sjabloon = opslag.sjabloon(items.front().id);
            // The size recorded for the item must equal the byte size of the stored template.
            QCOMPARE(items.front().grootte, int(sjabloon.size()));
            // The template is read back into a report to check its query and layout.
            const auto rapport = GeneratorRapport::uitBytes(sjabloon, items.front().naam);
            QVERIFY(rapport);
            QCOMPARE(rapport->query.tabellen, QStringList{QStringLiteral("Debiteuren")});
            QCOMPARE(rapport->layout.detail.items.size(), size_t(2));
        }

        // Opened again and previewed: every debtor in order, in the PDF and in an archive.
        const QString pdf = m_map.filePath(QStringLiteral("adressen.pdf"));
        const QString archief = m_map.filePath(QStringLiteral("adressen.RAF"));
        // The first preview writes the PDF; the runner is then replaced inside the explorer for a
        // second preview that saves an archive.
        voorbeeldNaar(pdf);
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            QVERIFY(klikRij(v.TreeMappen, QStringLiteral("Debiteurenlijsten")));
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Adressen")));
            klik(v.ButtonVoorbeeld);
            report::Report::setPreviewRunner([&](report::PreviewDialog &voorbeeld) {
                voorbeeld.show();
                // The file answer is queued inside the runner, because the file dialog only opens
                // when ButtonArchief is clicked.
                dialogen.answerNextFile(archief);
                QTest::mouseClick(voorbeeld.findChild<QPushButton *>(QStringLiteral("ButtonArchief")), Qt::LeftButton);
                voorbeeld.close();
            });
            klik(v.ButtonVoorbeeld);
        }));
        QVERIFY(dialogen.messageTexts().isEmpty());
        const QString tekst = report::test::pdfText(pdf);
        // Each name must occur at or after the position of the previous one, which checks the sort
        // order; vanaf is set to waar itself, so two debtors with the same name can match the same
        // spot.
        qsizetype vanaf = 0;
        for (const QString &naam : m_debiteuren) {
            const qsizetype waar = tekst.indexOf(naam, vanaf);
            QVERIFY2(waar >= 0, qPrintable(naam));
            vanaf = waar;
        }
        const auto bewaard = report::ReportArchive::read(archief);
        QVERIFY(bewaard);
        const QString uitArchief = m_map.filePath(QStringLiteral("archief.pdf"));
        // The archive read back and written as a PDF must give the same text as the direct
        // preview.
        QVERIFY(report::writePdf(*bewaard, uitArchief));
        QCOMPARE(report::test::pdfText(uitArchief), tekst);
    }

    void criteriaGevraagd()
    {
        // A report over the debtors of one place, asked for at each run.
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        {
            Rapportopslag opslag(m_opslag);
            // A report made directly in the store, so it exists even without the explorer.
            GeneratorRapport r = GeneratorRapport::nieuw(QStringLiteral("Per plaats"));
            r.query.tabellen = {QStringLiteral("Debiteuren")};
            r.query.velden = {{QStringLiteral("Debiteuren"), QStringLiteral("Naam")}};
            // An empty "=" criterion on Plaats; the list in criteriumMetKlikken shows it as asked
            // and mandatory.
            r.query.criteria = {{QStringLiteral("Debiteuren"), QStringLiteral("Plaats"), QStringLiteral("="), {}, true, true}};
            r.layout.detail.items.push_back(report::test::dbText(GeneratorRapport::Pipeline, QStringLiteral("Naam"), 0, 0, 80));
            // nieuwRapport returns an error text, and an empty text means success.
            QVERIFY(opslag.nieuwRapport(0, QStringLiteral("Per plaats"), r.naarBytes()).isEmpty());
        }
        QString plaats, naam;
        {
            db::Database db;
            db.open(m_demo);
            // The first debtor by number that has a place, and the name of a debtor elsewhere;
            // that name must not appear in the filtered PDF.
            plaats = db.scalar(QStringLiteral("SELECT Plaats FROM Debiteuren WHERE Plaats <> '' ORDER BY Nummer LIMIT 1")).toString();
            naam = db.scalar(QStringLiteral("SELECT Naam FROM Debiteuren WHERE Plaats <> :p ORDER BY Nummer LIMIT 1"),
                             {{QStringLiteral("p"), plaats}}).toString();
        }
        QVERIFY(!plaats.isEmpty() && !naam.isEmpty());
        const QString pdf = m_map.filePath(QStringLiteral("plaats.pdf"));
        voorbeeldNaar(pdf);
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;
        QStringList gevraagd;
        // Queues an answer for the criteria dialog: its title is recorded, and anything but
        // exactly one input field rejects.
        const auto vul = [&](const QString &waarde) {
            dialogen.answerNext([&, waarde](QDialog &d) {
                auto &vragen = static_cast<TFrmZoekcriteria &>(d);
                gevraagd << vragen.windowTitle();
                if (vragen.EditCriteria.size() != 1)
                    return int(QDialog::Rejected);
                QTest::keyClicks(vragen.EditCriteria.front(), waarde);
                return int(QDialog::Accepted);
            });
        };
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Per plaats")));
            // An empty value for the mandatory criterion must refuse the run with one message and
            // no PDF.
            vul(QString());
            klik(v.ButtonVoorbeeld);
            QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("Vul een waarde in voor Debiteuren.Plaats")});
            QVERIFY(!QFile::exists(pdf));
            // The second run gets the place and goes through to the preview.
            vul(plaats);
            klik(v.ButtonVoorbeeld);
        }));
        // The dialog was asked once for each run, twice in all.
        QCOMPARE(gevraagd, (QStringList{QStringLiteral("Zoekcriteria"), QStringLiteral("Zoekcriteria")}));
        const QString tekst = report::test::pdfText(pdf);
        QVERIFY(!tekst.trimmed().isEmpty());
        // The name of a debtor from another place must not appear in the output.
        QVERIFY(!tekst.contains(naam));
    }

    void criteriumMetKlikken()
    {
        // A criterion added in the workspace: its value with a quote is a parameter.
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;
        QString sql;
        QStringList criteria;
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Per plaats")));
            dialogen.answerNext([&](QDialog &d) {
                auto &w = static_cast<TFrmRapportGegevens &>(d);
                w.show();
                // Page 2 is the criteria page.
                w.PageGegevens->setCurrentIndex(2);
                w.ComboZoekveld->setCurrentIndex(w.ComboZoekveld->findText(QStringLiteral("Debiteuren.Naam")));
                w.ComboBewerking->setCurrentIndex(w.ComboBewerking->findText(QStringLiteral("Bevat")));
                // The value holds a quote, to show that the typed value never ends up in the SQL
                // text.
                QTest::keyClicks(w.EditWaarde, QStringLiteral("o'x"));
                klik(w.ButtonCriteriumToevoegen);
                // Reads back how the workspace lists both criteria, the asked one first.
                for (int i = 0; i < w.ListCriteria->count(); ++i)
                    criteria << w.ListCriteria->item(i)->text();
                w.PageGegevens->setCurrentIndex(4);
                sql = w.MemoSQL->toPlainText();
                klik(w.ButtonOK);
                return int(w.result());
            });
            klik(v.ButtonGegevens);
        }));
        QVERIFY(dialogen.messageTexts().isEmpty());
        QCOMPARE(criteria, (QStringList{QStringLiteral("Debiteuren.Plaats = \"\" (vragen) (verplicht)"),
                                        QStringLiteral("Debiteuren.Naam Bevat \"o'x\"")}));
        // The typed condition becomes a LIKE on orv_fold with the named parameter :P1 and a
        // backslash as escape character.
        QVERIFY(sql.endsWith(QStringLiteral("WHERE orv_fold(\"Debiteuren\".\"Naam\") LIKE :P1 ESCAPE '\\'")));
        // The value is bound as a parameter, so it never appears in the SQL text.
        QVERIFY(!sql.contains(QStringLiteral("o'x")));
        Rapportopslag opslag(m_opslag);
        bool gevonden = false;
        // Searches folder 0 of the store, where "Per plaats" was created, and reads its stored
        // criteria.
        for (const auto &item : opslag.items(0))
            if (item.naam == u"Per plaats") {
                gevonden = true;
                const auto r = GeneratorRapport::uitBytes(opslag.sjabloon(item.id), item.naam);
                QVERIFY(r);
                QCOMPARE(int(r->query.criteria.size()), 2);
                // The second criterion keeps the typed value exactly, quote included.
                QCOMPARE(r->query.criteria[1].waarde, QStringLiteral("o'x"));
            }
        QVERIFY(gevonden);
    }

    void prullenbak()
    {
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            noemVolgende(dialogen, QStringLiteral("Weg"));
            // The report is made in whatever folder is current when the explorer opens.
            klik(v.ButtonNieuwRapport);
            QVERIFY(rijen(v.ListItems).contains(QStringLiteral("Weg")));
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Weg")));
            // Deleting moves the report out of its folder and into "Prullenbak".
            klik(v.ButtonVerwijder);
            QVERIFY(!rijen(v.ListItems).contains(QStringLiteral("Weg")));
            QVERIFY(klikRij(v.TreeMappen, QStringLiteral("Prullenbak")));
            QCOMPARE(rijen(v.ListItems), QStringList{QStringLiteral("Weg")});
            // A report in the recycle bin cannot be designed.
            QVERIFY(!v.ButtonOntwerp->isEnabled());
            // Restoring empties the bin, and the report shows up again under "Rapporten".
            klik(v.ButtonHerstel);
            QVERIFY(rijen(v.ListItems).isEmpty());
            QVERIFY(klikRij(v.TreeMappen, QStringLiteral("Rapporten")));
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Weg")));
            klik(v.ButtonVerwijder);
            QVERIFY(klikRij(v.TreeMappen, QStringLiteral("Prullenbak")));
            // Emptying the bin asks for confirmation, so an accepting answer is queued before the
            // click.
            dialogen.answerNext(QDialog::Accepted);
            klik(v.ButtonLeegPrullenbak);
            QVERIFY(rijen(v.ListItems).isEmpty());
        }));
        QVERIFY(dialogen.messageTexts().isEmpty());
    }

    void sqlEditorWeigert()
    {
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;
        const int debiteuren = m_debiteuren.size();
        bool open = false;
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Per plaats")));
            dialogen.answerNext([&](QDialog &d) {
                auto &w = static_cast<TFrmRapportGegevens &>(d);
                w.show();
                w.PageGegevens->setCurrentIndex(4);
                // The click at x 8, half the height, hits the check box indicator, which makes the
                // SQL editable.
                QTest::mouseClick(w.CheckSQLBewerken, Qt::LeftButton, {}, QPoint(8, w.CheckSQLBewerken->height() / 2));
                w.MemoSQL->selectAll();
                QTest::keyClicks(w.MemoSQL, QStringLiteral("DELETE FROM Debiteuren"));
                // A statement that is not a single SELECT refuses OK: the workspace stays open and
                // not accepted.
                klik(w.ButtonOK);
                open = w.isVisible() && w.result() != QDialog::Accepted;
                // The handler then rejects, so the explorer closes as usual.
                return int(QDialog::Rejected);
            });
            klik(v.ButtonGegevens);
        }));
        QVERIFY(open);
        QCOMPARE(dialogen.messageTexts().size(), 1);
        QVERIFY(dialogen.messageTexts().front().startsWith(QStringLiteral("Alleen één SELECT-opdracht")));
        db::Database db;
        db.open(m_demo);
        // The debtor count proves the DELETE never ran.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Debiteuren")).toInt(), debiteuren);
    }

    // SQL typed in the editor is saved with the report; "Gegevens" opened
    // again shows it in the editor, ticked, and OK keeps it in the store.
    void opgeslagenSqlBlijft()
    {
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        const QString naam = QStringLiteral("Eigen SQL");
        const QString sql = QStringLiteral("SELECT Naam, Plaats FROM Debiteuren ORDER BY Naam");
        int id = 0;
        {
            Rapportopslag opslag(m_opslag);
            // The empty report's id is returned through the last argument and used to read it back
            // later.
            QVERIFY(opslag.nieuwRapport(0, naam, GeneratorRapport::nieuw(naam).naarBytes(), &id).isEmpty());
        }
        // Opens the store on each call and reads the report's SQL; an unreadable report gives a
        // text no query equals, so the comparison fails with a readable value.
        const auto opgeslagen = [&] {
            Rapportopslag opslag(m_opslag);
            const auto rapport = GeneratorRapport::uitBytes(opslag.sjabloon(id), naam);
            return rapport ? rapport->query.sql : QStringLiteral("(onleesbaar)");
        };
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;

        // Typed once, as a user does: tick the box, type over the built text, OK.
        QVERIFY(gegevensVan(naam, [&](TFrmRapportGegevens &w) {
            QTest::mouseClick(w.CheckSQLBewerken, Qt::LeftButton, {}, QPoint(8, w.CheckSQLBewerken->height() / 2));
            // Ctrl+A selects the built text so that typing replaces it, as a user would.
            QTest::keyClick(w.MemoSQL, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.MemoSQL, sql);
        }));
        // Joining with '|' shows any message there is in the failure output.
        QCOMPARE(dialogen.messageTexts().join(u'|'), QString());
        QCOMPARE(opgeslagen(), sql);

        // Opened again twice: the editor holds the stored text and OK keeps it.
        for (int keer = 0; keer < 2; ++keer) {
            bool aangevinkt = false;
            bool bewerkbaar = false;
            QString getoond;
            QVERIFY(gegevensVan(naam, [&](TFrmRapportGegevens &w) {
                // The editor's state is read before gegevensVan clicks OK.
                aangevinkt = w.CheckSQLBewerken->isChecked();
                bewerkbaar = !w.MemoSQL->isReadOnly();
                getoond = w.MemoSQL->toPlainText();
            }));
            QVERIFY(aangevinkt);
            QVERIFY(bewerkbaar);
            QCOMPARE(getoond, sql);
            QCOMPARE(dialogen.messageTexts(), QStringList{});
            QCOMPARE(opgeslagen(), sql);
        }
    }

    // A query that never ends shows that it runs, over an explorer that
    // keeps answering, and stops at "Stoppen" (or Escape) within moments on
    // the generator's own connection; it says so, shows no preview, and the
    // next report runs as usual.
    void queryStoppen_data()
    {
        // Each row runs the whole test once; the row decides whether the stop comes by mouse or by
        // Escape.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stoppen geklikt") << false;
        QTest::newRow("Escape") << true;
    }

    void queryStoppen()
    {
        QFETCH(bool, escape);
        Register::schrijf(QStringLiteral("Rapportbestand"), m_opslag);
        {
            Rapportopslag opslag(m_opslag);
            // Makes a report only when none with that name exists, because the test runs once per
            // data row against the same store.
            const auto maak = [&](const QString &naam, const QString &sql, const QString &veld) {
                for (const auto &item : opslag.items(0))
                    if (item.naam == naam)
                        return;
                GeneratorRapport r = GeneratorRapport::nieuw(naam);
                r.query.sql = sql;
                r.layout.detail.items.push_back(report::test::dbText(GeneratorRapport::Pipeline, veld, 0, 0, 80));
                QVERIFY(opslag.nieuwRapport(0, naam, r.naarBytes()).isEmpty());
            };
            // A recursive query without an end condition, so its count never finishes.
            maak(QStringLiteral("Eindeloos"),
                 QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT count(*) AS Aantal FROM r"),
                 QStringLiteral("Aantal"));
            maak(QStringLiteral("Namen"), QStringLiteral("SELECT Naam FROM Debiteuren ORDER BY Naam"), QStringLiteral("Naam"));
        }
        const QString pdf = m_map.filePath(QStringLiteral("namen.pdf"));
        // The PDF is removed first, so the check that no preview was written also holds in the
        // second row.
        QFile::remove(pdf);
        voorbeeldNaar(pdf);
        ui::ScriptedDialogs &dialogen = m_scherm->dialogen;
        bool getoond = false;
        bool opFocus = false;
        QString knop;
        QElapsedTimer sindsStart;
        QElapsedTimer sindsStop;
        qint64 duur = -1;
        // Polls every 10 ms while the query runs, because the click on ButtonVoorbeeld only
        // returns after the run ends.
        QTimer kijk;
        kijk.setInterval(10);
        QVERIFY(verken([&](TFrmRapportVerkenner &v) {
            // While the query runs: find the window, then stop it through the
            // widget that has the focus (after 10 s of waiting for the focus,
            // through the button itself, so the test ends and fails).
            connect(&kijk, &QTimer::timeout, &v, [&] {
                // Nothing happens until the stop window is visible, and nothing more once the stop
                // has been sent.
                auto *venster = v.findChild<TFrmQueryStoppen *>();
                if (!venster || !venster->isVisible() || sindsStop.isValid())
                    return;
                getoond = true;
                knop = venster->ButtonStoppen->text();
                QWidget *focus = QApplication::focusWidget();
                opFocus = focus == venster->ButtonStoppen;
                // Waits up to 10 s for the focus to reach the stop button, and after that clicks
                // the button itself, so the test ends and fails on opFocus.
                if (!opFocus && sindsStart.elapsed() < 10000)
                    return;
                // The key or click goes to the widget with the focus, which checks that Escape
                // works without first clicking the window.
                QWidget *doel = opFocus ? focus : venster->ButtonStoppen;
                sindsStop.start();
                if (escape)
                    QTest::keyClick(doel, Qt::Key_Escape);
                else
                    QTest::mouseClick(doel, Qt::LeftButton);
            });
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Eindeloos")));
            sindsStart.start();
            kijk.start();
            // Returns once the stopped run has finished; duur is then the time from the stop to
            // that moment.
            klik(v.ButtonVoorbeeld);
            duur = sindsStop.isValid() ? sindsStop.elapsed() : -1;
            kijk.stop();
            // The stop window must be gone after the run.
            QVERIFY(!v.findChild<TFrmQueryStoppen *>());
            QVERIFY(!QFile::exists(pdf));
            QCOMPARE(dialogen.messageTexts(), QStringList{QStringLiteral("De query is gestopt voordat alle gegevens gelezen waren")});
            // The connection runs the next report as usual.
            dialogen.clear();
            QVERIFY(klikRij(v.ListItems, QStringLiteral("Namen")));
            // The "Namen" report runs on the same connection after the stop and writes the PDF
            // through voorbeeldNaar.
            klik(v.ButtonVoorbeeld);
        }));
        QVERIFY(getoond);
        QCOMPARE(knop, QStringLiteral("&Stoppen"));
        QVERIFY(opFocus);
        // The run must end within 3000 ms after the stop.
        QVERIFY2(duur >= 0 && duur < 3000, qPrintable(QString::number(duur)));
        QVERIFY(dialogen.messageTexts().isEmpty());
        const QString tekst = report::test::pdfText(pdf);
        for (const QString &naam : m_debiteuren)
            QVERIFY2(tekst.contains(naam), qPrintable(naam));
    }

    void cleanupTestCase()
    {
        // Closes the screen at the end of the case, while the temporary folder is still there.
        m_scherm.reset();
    }
};

// QTEST_MAIN creates the application and runs the slots in order; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRapportgenerator)
#include "test_rapportgenerator.moc"
