// The Systeembeheer tabs in the main window on a demo administration: both
// forms come from the tab host; the log book opens on its newest row, its
// print reaches the PDF with every row, and the log book is offered for
// deleting only after the preview printed or saved it.

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "BeheerScherm.h"
#include "Foutenvanger.h"
#include "admin/TbsSysteemGebr.h"
#include "admin/TbsSysteemLogboek.h"
#include "app/AppFixture.h"
#include "app/BeheerTabbladen.h"
#include "app/Gegevensmodules.h"
#include "app/Inloggen.h"
#include "app/OrvantaHoofdScherm.h"
#include "common/FrmDialoog.h"
#include "common/Logboek.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "report/ReportTestSupport.h"

using namespace orv;

namespace {

// Text of the log line written when the log book is printed and deleted. The rows expected after a
// deletion end with it under the logged-in user, and the workstation played inside the question
// handler writes it too, as its own deletion line.
const QString Verwijderd = QStringLiteral("Logboek geprint en verwijderd !!");

// One row of the Logboek table as the test compares it: user and text only, without the time.
struct Logregel {
    QString gebruiker;
    QString tekst;
};

// Reads the rows of the Logboek table through a connection of its own, so the result is what is
// stored and not what the tab's query still shows. The query has no ORDER BY, so rows come in the
// order the engine returns them.
QList<Logregel> logregels(const QString &administratie)
{
    db::Database database;
    database.open(administratie);
    db::Query query(&database, {QStringLiteral("SELECT Gebruiker, Tekst FROM Logboek")});
    query.open();
    QList<Logregel> regels;
    // first() and then eof()/next() walks every row; a table without rows leaves the list empty.
    for (query.first(); !query.eof(); query.next())
        regels.append({query.fieldByName(QStringLiteral("Gebruiker")).asString(),
                       query.fieldByName(QStringLiteral("Tekst")).asString()});
    return regels;
}

// Where the rightmost word of the PDF ends, in points from the left edge.
double rechtsteRand(const QString &pdf)
{
    // With -bbox, pdftotext writes an HTML page with one word element per word and its box. The
    // "-" sends that page to standard output, which runTool returns as text.
    const QString html = report::test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Static, so the pattern is built once; group 1 captures the xMax attribute of each word.
    static const QRegularExpression woord(QStringLiteral("<word [^>]*xMax=\"([0-9.]+)\""));
    // Starts at 0, so a PDF without words gives 0 and passes any right-margin check.
    double rand = 0;
    for (auto it = woord.globalMatch(html); it.hasNext();)
        rand = std::max(rand, it.next().captured(1).toDouble());
    return rand;
}

// What the preview's user does.
enum class Actie { Afdrukken, Pdf, Archief, Sluiten };

// Another workstation logs while the question is open: not, a minute after
// the newest printed row, or in the very second of it; or it prints and
// deletes the whole log book, or only its newest rows, and then logs: the
// engine gives its new rows the numbers of printed rows again.
enum class Elders { Niet, Later, ZelfdeSeconde, AllesVerwijderd, NieuwsteVerwijderd };

} // namespace

// Registered so that QTest::addColumn and QFETCH can carry both enums as data columns.
Q_DECLARE_METATYPE(Actie)
Q_DECLARE_METATYPE(Elders)

class TestTbsSysteemLogboek : public QObject {
    Q_OBJECT
private:
    // Holds the demo administration and, per row, its copy and PDF; it is removed when the test
    // object goes.
    QTemporaryDir m_map;
    // Path returned by maakBeheerOmgeving; each row copies this file, so one row's log lines never
    // reach the next.
    QString m_demo;
    // Filled through test::vangFouten; cleanup fails the row as soon as anything lands here.
    QStringList m_fouten;

private slots:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_demo = test::maakBeheerOmgeving(m_map.path());
        test::vangFouten(m_fouten);
    }

    void cleanup()
    {
        // Clears the preview runner, because its lambda captures locals of the row that just
        // ended.
        report::Report::setPreviewRunner({});
        QVERIFY2(m_fouten.isEmpty(), qPrintable(m_fouten.join(u'\n')));
    }

    void printenEnVerwijderen_data()
    {
        QTest::addColumn<Actie>("actie");
        QTest::addColumn<bool>("ja");          // the answer to the question, when asked
        // gevraagd: whether the delete question appears; verwijderd: whether the printed rows are
        // gone afterwards.
        QTest::addColumn<bool>("gevraagd");
        QTest::addColumn<bool>("verwijderd");
        QTest::addColumn<Elders>("elders");

        QTest::newRow("afgedrukt, ja") << Actie::Afdrukken << true << true << true << Elders::Niet;
        QTest::newRow("als PDF bewaard, ja") << Actie::Pdf << true << true << true << Elders::Niet;
        QTest::newRow("in archief bewaard, ja") << Actie::Archief << true << true << true << Elders::Niet;
        QTest::newRow("afgedrukt, nee") << Actie::Afdrukken << false << true << false << Elders::Niet;
        // Closing the preview without output brings no question, so the answer in this row is
        // never used.
        QTest::newRow("voorbeeld gesloten") << Actie::Sluiten << true << false << false << Elders::Niet;
        // Later and ZelfdeSeconde check that a row written elsewhere after the print stays: once
        // with a time a minute later, once with the same time as the newest printed row.
        QTest::newRow("ja, intussen elders gelogd") << Actie::Pdf << true << true << true << Elders::Later;
        QTest::newRow("ja, elders gelogd in dezelfde seconde")
            << Actie::Pdf << true << true << true << Elders::ZelfdeSeconde;
        QTest::newRow("ja, elders alles verwijderd en gelogd")
            << Actie::Afdrukken << true << true << true << Elders::AllesVerwijderd;
        QTest::newRow("ja, elders de nieuwste verwijderd en gelogd")
            << Actie::Afdrukken << true << true << true << Elders::NieuwsteVerwijderd;
    }

    void printenEnVerwijderen()
    {
        QFETCH(Actie, actie);
        QFETCH(bool, ja);
        QFETCH(bool, gevraagd);
        QFETCH(bool, verwijderd);
        QFETCH(Elders, elders);
        const QString pad = m_map.filePath(QStringLiteral("logboek.mdb"));
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(pad);
        QVERIFY(QFile::copy(m_demo, pad));
        const QString pdf = m_map.filePath(QStringLiteral("logboek.pdf"));
        // Removed so that the Sluiten row can check that no PDF was written at all.
        QFile::remove(pdf);

        test::BeheerScherm beheer(m_map.path());
        QVERIFY(beheer.open(pad));
        TOrvantaHoofdScherm &scherm = *beheer.scherm;
        ui::ScriptedDialogs &dialogen = beheer.dialogen;
        // Enough rows for a second page, and one of the full 80 characters.
        for (int i = 1; i <= 60; ++i)
            SchrijfLogboek(QStringLiteral("Regel %1 van het logboek").arg(i));
        const QString lang = QStringLiteral("WAARSCHUWING: De database geeft de volgende foutmelding: (EDAOError: MMMMMMMMMM)");
        // Keeps the literal at exactly 80 characters, so a change to it fails here and not in the
        // margin check.
        QCOMPARE(lang.size(), 80);
        SchrijfLogboek(lang);

        // Index 6 of the main tabs makes the users tab the current tab. qobject_cast gives null
        // when another tab came up, and the QVERIFY stops there.
        test::klikTab(scherm.PCHoofd, 6);
        auto *gebruikers = qobject_cast<TTbsSysteemGebr *>(scherm.HuidigTabblad.data());
        QVERIFY(gebruikers);
        // The tab knows who is logged in.
        QCOMPARE(gebruikers->TableGeb->fieldByName(QStringLiteral("Naam")).asString(), QStringLiteral("Factuur"));
        // Delete on the navigator while the user row of "Factuur" is current; the scripted dialogs
        // record the refusal text instead of showing it.
        QTest::mouseClick(gebruikers->DBNavigatorGeb->button(ui::DBNavigator::Delete), Qt::LeftButton);
        QCOMPARE(dialogen.messageTexts(),
                 QStringList{QStringLiteral("De gebruiker waarmee u bent ingelogd kan niet verwijderd worden")});
        // Cleared so that later checks of messageTexts and dialogsShown see only the dialogs of
        // the log book.
        dialogen.clear();

        // Sub tab 1 of the Systeembeheer tabs is the log book tab.
        test::klikTab(scherm.PCSub[6], 1);
        auto *tab = qobject_cast<TTbsSysteemLogboek *>(scherm.HuidigTabblad.data());
        QVERIFY(tab);
        // Opened on the newest row (the selection of this tab is written
        // after the tab is made).
        QCOMPARE(tab->QueryLog->fieldByName(QStringLiteral("Tekst")).asString(),
                 QStringLiteral("Tabblad: Systeembeheer: Gebruikers geselecteerd"));
        // currentRow counts from zero, so the newest row is recordCount - 1; with 70 rows that is
        // row 69.
        QCOMPARE(tab->DBGridLogboek->datasetModel()->currentRow(), tab->QueryLog->recordCount() - 1);
        // Snapshot before the print: every text in it must reach the PDF, and when nothing is
        // deleted the row count must stay the same.
        const QList<Logregel> voor = logregels(pad);
        // 61 lines were written above, and opening the administration and selecting tabs add their
        // own.
        QVERIFY(voor.size() > 60);

        bool rasterVerborgen = false;
        // Runs in place of the preview. It records whether the grid was hidden while the preview
        // was up, sends print, export and archive to the test PDF, and clicks the button the row
        // chose.
        report::Report::setPreviewRunner([&](report::PreviewDialog &voorbeeld) {
            rasterVerborgen = !tab->DBGridLogboek->isVisible();
            const auto schrijf = [&pdf](const report::RenderedDocument &doc) { return report::writePdf(doc, pdf); };
            voorbeeld.setPrintHandler(schrijf);   // the printer of the test
            voorbeeld.setExportHandler(schrijf);
            voorbeeld.setArchiveHandler(schrijf);
            voorbeeld.show();
            // Maps the action to the object name of the preview's button, which findChild looks
            // up.
            const char *knop = actie == Actie::Afdrukken ? "ButtonAfdrukken"
                               : actie == Actie::Pdf     ? "ButtonPdf"
                               : actie == Actie::Archief ? "ButtonArchief"
                                                         : "ButtonSluiten";
            QTest::mouseClick(voorbeeld.findChild<QPushButton *>(QString::fromLatin1(knop)), Qt::LeftButton);
            voorbeeld.close();
        });
        QString vraag;
        const QString eldersTekst = QStringLiteral("Elders geschreven");
        QStringList eldersRegels;   // "Gebruiker|Tekst" of the rows written elsewhere that stay
        bool nummersHergebruikt = false;
        // Answers the next dialog, the delete question. Before it answers, a second connection
        // plays another workstation that changes the log book while the question is open.
        dialogen.answerNext([&](QDialog &d) {
            // The label text is kept for the check after the click.
            vraag = static_cast<TFrmDialoog &>(d).LabelMelding->text();
            db::Database werkplek;
            werkplek.open(pad);
            const QString schrijf = QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES ('Elders', :t, :x)");
            // Highest rowid before anything happens elsewhere; it bounds the delete and shows
            // afterwards whether row numbers were handed out again.
            const qint64 hoogste = werkplek.scalar(QStringLiteral("SELECT MAX(rowid) FROM Logboek")).toLongLong();
            if (elders == Elders::AllesVerwijderd || elders == Elders::NieuwsteVerwijderd) {
                // AllesVerwijderd empties the table; NieuwsteVerwijderd drops the five highest
                // rowids, e.g. hoogste 70 removes 66 to 70. The bound is passed in both cases.
                werkplek.execute(elders == Elders::AllesVerwijderd
                                     ? QStringLiteral("DELETE FROM Logboek")
                                     : QStringLiteral("DELETE FROM Logboek WHERE rowid > :h"),
                                 {{QStringLiteral("h"), hoogste - 5}});
                // Plays another workstation's own print and delete: its deletion line, a line of
                // its own and its tab selection. Each is expected to stay.
                for (const QString &x : {Verwijderd, eldersTekst, QStringLiteral("Tabblad: Systeembeheer: Logboek geselecteerd")}) {
                    werkplek.execute(schrijf, {{QStringLiteral("t"), QDateTime::currentDateTime()}, {QStringLiteral("x"), x}});
                    eldersRegels << QStringLiteral("Elders|") + x;
                }
                // True when no new rowid is above the old maximum, so the new rows carry numbers
                // that printed rows had. The check after the click requires this in both deletion
                // cases.
                nummersHergebruikt = werkplek.scalar(QStringLiteral("SELECT MAX(rowid) FROM Logboek")).toLongLong() <= hoogste;
            } else if (elders != Elders::Niet) {
                eldersRegels << QStringLiteral("Elders|") + eldersTekst;
            }
            if (elders == Elders::Later)
                werkplek.execute(QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES ('Elders', :t, :x)"),
                                 {{QStringLiteral("t"), QDateTime::currentDateTime().addSecs(60)},
                                  {QStringLiteral("x"), eldersTekst}});
            else if (elders == Elders::ZelfdeSeconde)
                werkplek.execute(QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) "
                                                "SELECT 'Elders', MAX(DatumTijd), :x FROM Logboek"),
                                 {{QStringLiteral("x"), eldersTekst}});
            return int(ja ? QDialog::Accepted : QDialog::Rejected);
        });
        // One click runs the whole flow: the preview runner first, then the question handler when
        // the preview printed or saved.
        QTest::mouseClick(tab->SpdPrtLogboek, Qt::LeftButton);

        QVERIFY(rasterVerborgen);
        QVERIFY(tab->DBGridLogboek->isVisible());
        // The rows written elsewhere carry numbers of printed rows.
        QCOMPARE(nummersHergebruikt, elders == Elders::AllesVerwijderd || elders == Elders::NieuwsteVerwijderd);
        // dialogsShown records the class names of the dialogs, so FrmDialoog means the question
        // came up.
        QCOMPARE(dialogen.dialogsShown().contains(QStringLiteral("FrmDialoog")), gevraagd);
        if (gevraagd)
            QCOMPARE(vraag, QStringLiteral("Wilt u het logboek verwijderen ?"));

        const QList<Logregel> na = logregels(pad);
        if (verwijderd) {
            // Exactly the printed rows are gone: left are the rows written
            // elsewhere after the print and this workstation's own line.
            QStringList rijen;
            for (const Logregel &r : na)
                rijen << r.gebruiker + u'|' + r.tekst;
            // Rows from elsewhere in the order they were inserted, then this workstation's
            // deletion line under Factuur. With Elders::Niet only that line is left.
            QCOMPARE(rijen, eldersRegels + QStringList{QStringLiteral("Factuur|") + Verwijderd});
            // The tab's query shows the same number of rows as the table now holds.
            QCOMPARE(tab->QueryLog->recordCount(), na.size());
        } else {
            // When declined or closed, not even a line is added.
            QCOMPARE(na.size(), voor.size());
        }

        if (actie == Actie::Sluiten) {
            // Closing the preview writes no output.
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        // More than 60 rows need a second page.
        QCOMPARE(report::test::pdfPageCount(pdf), 2);
        const QString tekst = report::test::pdfText(pdf);
        // simplified() on both sides, so line breaks and double spaces in pdftotext output do not
        // break the match; the message names the text that is missing.
        for (const Logregel &regel : voor)
            QVERIFY2(tekst.simplified().contains(regel.tekst.simplified()), qPrintable(regel.tekst));
        // Nothing runs past the right margin, 200 mm from the left edge.
        QVERIFY(rechtsteRand(pdf) <= 200 / 25.4 * 72);
        QVERIFY(tekst.contains(QStringLiteral("Logboek")));
        QVERIFY(tekst.contains(QStringLiteral("Datum en tijd")));
        QVERIFY(tekst.contains(QStringLiteral("Factuur")));
        // The two pages are read separately, so the header can be checked on each.
        const QString eerste = report::test::pdfText(pdf, 1, true);
        const QString tweede = report::test::pdfText(pdf, 2, true);
        db::Database administratie;
        administratie.open(pad);
        // Administration number and licence name from the control record, apart by any whitespace.
        // The name is trimmed and escaped because it is free text that may hold regex characters.
        const QString kop = QStringLiteral("Administratie:\\s+%1\\s+%2")
                                .arg(administratie.scalar(QStringLiteral("SELECT Administratienummer FROM Controlebestand")).toString(),
                                     QRegularExpression::escape(administratie.scalar(QStringLiteral("SELECT Licentienaam FROM Controlebestand")).toString().trimmed()));
        // Closed before the checks, so this connection stays open no longer than needed.
        administratie.close();
        for (const QString &pagina : {eerste, tweede}) {
            QVERIFY2(pagina.contains(QRegularExpression(kop)), qPrintable(kop));
            QVERIFY(pagina.contains(QRegularExpression(QStringLiteral("Datum:\\s+\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d\\b"))));
        }
        // The \s after the page number keeps "Blad: 1" from matching the start of "Blad: 10".
        QVERIFY(eerste.contains(QRegularExpression(QStringLiteral("Blad:\\s+1\\s"))));
        QVERIFY(tweede.contains(QRegularExpression(QStringLiteral("Blad:\\s+2\\s"))));
        // Each row: user, date and time with seconds, text.
        QVERIFY(eerste.contains(QRegularExpression(
            QStringLiteral("Factuur\\s+\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\s+Bestanden geopend"))));
        // The newest row, the selection of this tab, lands on the second page.
        QVERIFY(tweede.contains(QStringLiteral("Tabblad: Systeembeheer: Logboek geselecteerd")));
    }
};

int main(int argc, char **argv)
{
    // The program's application object exists before the test object, so widgets can be made in
    // the test slots.
    ui::Application app(argc, argv);
    TestTbsSysteemLogboek test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tbssysteemlogboek.moc"
