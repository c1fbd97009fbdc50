// One invoice or order opened read-only from a viewer: its entry tab hosted
// in the modal dialog, answered here by scripted dialogs that drive it with
// real keys and clicks. A concept cannot be changed through any edit, the
// grid or the attachment; Print and Print direct print without closing,
// numbering or posting anything, and only with the right of the print tab;
// closing the dialog leaves every table (but the log book) as it was.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "common/FrmInvGrbDebCre.h"
#include "documents/BekijkFixture.h"
#include "documents/DocumentBekijken.h"
#include "documents/Documentinvoer.h"
#include "documents/Factuurinvoer.h"
#include "documents/Factuurprinten.h"
#include "documents/RegelGrid.h"
#include "documents/TbsMutatiesFacturen.h"
#include "documents/TbsMutatiesOrders.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBButtonEdit.h"
#include "report/ReportTestSupport.h"

using namespace orv;

namespace {

// Returns the widget that currently holds keyboard focus in the application, so that key presses
// follow focus as it moves after a click or a Tab.
QWidget *focus() { return QApplication::focusWidget(); }

// The edits a user can reach: visible and taking the focus.
bool bereikbaar(QWidget *w)
{
    // Asks for focus the way a mouse click would. The check that follows compares against the
    // widget that really got focus, so an edit that is hidden, or whose focus lands elsewhere,
    // counts as not reachable and is skipped by the caller.
    w->setFocus(Qt::MouseFocusReason);
    return w->isVisible() && focus() == w;
}

} // namespace

// Each test slot opens a document through the viewer entry points. It hands over a scripted answer
// that runs while the modal host dialog is up, and then compares the database dump from before and
// after.
class TestDocumentBekijken : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Bekijkomgeving> o;
    // Owner window for the viewer dialogs, shown so that the dialog has a visible parent. Cleanup
    // resets it first so that no widget of a test outlives its environment.
    std::unique_ptr<QWidget> m_eigenaar;
    // The directory lives for the whole run. Each test removes the PDF file inside it in init, so
    // printen only reads what its own prints wrote.
    QTemporaryDir m_map;
    QString m_pdf;
    // Counts the previews that Report opened during one test. It is reset in init, and printen
    // expects 2 after one click on the button and one call to Print().
    int m_previews = 0;

    // Opens the concept invoice 900 or the concept order 800 of debtor 100;
    // answer drives the host dialog.
    void bekijk(const QString &soort, ui::ScriptedDialogs::DialogAnswer answer, qint64 nummer = 0)
    {
        // The answer is queued first because BekijkFactuur and BekijkOrder open the modal dialog
        // and only return once it is closed; the scripted answer is what runs in between. A nummer
        // of 0 picks the fixture document 900 or 800.
        o->dialogen.answerNext(std::move(answer));
        if (soort == QLatin1String("factuur"))
            BekijkFactuur(m_eigenaar.get(), 100, nummer ? nummer : 900);
        else
            BekijkOrder(m_eigenaar.get(), 100, nummer ? nummer : 800);
        // Fails if the viewer returned without showing a dialog that took the answer.
        QVERIFY(o->dialogen.allAnswersUsed());
    }
    static TTbsInvoerBasis *tabblad(QDialog &d)
    {
        // The dialog is cast to the host form without a check. qobject_cast on the hosted form
        // gives null if that form is not an entry tab, and every caller verifies tab before using
        // it.
        auto &host = static_cast<TFrmInvGrbDebCre &>(d);
        return qobject_cast<TTbsInvoerBasis *>(host.tabbladFormulier());
    }
    static void toon(QDialog &d)
    {
        // Waits until the dialog is the active window. Without that, setFocus in bereikbaar would
        // not move focus, and the key clicks would reach nothing.
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
    }

private slots:
    void init()
    {
        // A fresh environment for each test, filled with concept invoice 900 (one line: 2 at 10)
        // and concept order 800 (one line: 3 at 10), both for debtor 100. These are the values the
        // grid checks compare against.
        o = std::make_unique<test::Bekijkomgeving>();
        for (const char *sql : {
                 "INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking, Valutakode, "
                 "ValutaFactuurbedrag) VALUES (900, 100, '2024-05-01', 0, 0, 24.2)",
                 "INSERT INTO FactuurFactuurregels (Factuur, Regelnummer, Artikelnummer, Omschrijving, Aantal, "
                 "Stukprijs, Regeltotaal) VALUES (900, 1, 'A1', 'Artikel A1', 2, 10, 20)",
                 "INSERT INTO FactuurOrders (\"Order\", Debiteurennummer, Datum, KodeVerwerking, Valutakode, "
                 "Ordertotaal) VALUES (800, 100, '2024-05-02', 0, 0, 30)",
                 "INSERT INTO FactuurOrderregels (\"Order\", Regelnummer, Artikelnummer, Omschrijving, Aantal, "
                 "Prijs) VALUES (800, 1, 'B2', 'Bout M8', 3, 10)",
             })
            o->sql(QString::fromLatin1(sql));
        m_previews = 0;
        m_pdf = m_map.filePath(QStringLiteral("bekijken.pdf"));
        QFile::remove(m_pdf);
        // Replaces the preview window. Each preview is counted and exported straight to m_pdf, so
        // printen can read the printed text back. The lambdas capture this, which is why cleanup
        // clears the runner again.
        report::Report::setPreviewRunner([this](report::PreviewDialog &d) {
            ++m_previews;
            d.setExportHandler([this](const report::RenderedDocument &doc) { return report::writePdf(doc, m_pdf); });
            d.exportPdf();
        });
        // Report definitions are read from the reports folder of the source tree that
        // ORV_SOURCE_DIR names.
        ZetFactuurprintProgrammamap([] { return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/reports/"); });
        m_eigenaar = std::make_unique<QWidget>();
        m_eigenaar->resize(400, 300);
        m_eigenaar->show();
    }
    void cleanup()
    {
        m_eigenaar.reset();
        report::Report::setPreviewRunner({});
        ZetFactuurprintProgrammamap({});
        // The errors are copied before the environment is destroyed, so they can still be reported
        // after o.reset().
        const QStringList fouten = o->fouten;
        o.reset();
        QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u',')));
    }

    void soorten_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("factuur") << "factuur";
        QTest::newRow("order") << "order";
    }

    // Uses the same invoice and order rows as soorten_data.
    void alleenLezen_data() { soorten_data(); }
    void alleenLezen()
    {
        // Every edit of the header on every page, the grid's cells and keys,
        // the attachment: nothing reaches the document.
        QFETCH(QString, soort);
        const bool factuur = soort == QLatin1String("factuur");
        const QStringList voor = o->dump();
        // A QPointer becomes null once the tab is deleted. This lets the test check, after the
        // viewer returns, that the tab was freed together with the dialog.
        QPointer<TTbsInvoerBasis> bewaard;
        bekijk(soort, [&](QDialog &d) {
            toon(d);
            TTbsInvoerBasis *tab = tabblad(d);
            bewaard = tab;
            // The checks run in a lambda that is called at once, because QVERIFY and QCOMPARE
            // return from the enclosing function on failure while the answer must return an int. A
            // failed check ends the checks, and the dialog is still rejected.
            [&] {
                QCOMPARE(d.windowTitle(), factuur ? QStringLiteral("Bekijken factuur") : QStringLiteral("Bekijken order"));
                QVERIFY(tab);
                QCOMPARE(qobject_cast<TTbsMutatiesFacturen *>(tab) != nullptr, factuur);
                QCOMPARE(tab->parentWidget(), static_cast<TFrmInvGrbDebCre &>(d).sheet());
                // The entry tab must fill the host's sheet exactly, with the sheet as its parent.
                QCOMPARE(tab->geometry(), static_cast<TFrmInvGrbDebCre &>(d).sheet()->rect());
                QVERIFY(tab->AlleenBekijken());
                QVERIFY(tab->invoer().isOpen() && tab->invoer().isAlleenLezen());
                QCOMPARE(tab->RzButtonEditNummer->text(), factuur ? QStringLiteral("900") : QStringLiteral("800"));
                QVERIFY(tab->EditDebiteurnaam->text().startsWith(QStringLiteral("Aalders")));
                QCOMPARE(tab->LabelStatusTekst->text(), QStringLiteral("Concept"));
                QVERIFY(tab->PanelMidden->isVisible());
                for (QWidget *knop : {tab->SpdNieuw, tab->SpdOpen, tab->SpdSluit})
                    QVERIFY2(!knop->isEnabled(), qPrintable(knop->objectName()));
                QVERIFY(!tab->RzButtonEditDebiteur->isEnabled() && !tab->RzButtonEditNummer->isEnabled());

                db::Query &kop = tab->invoer().kop();
                db::Query &regels = tab->invoer().regels();
                // A header field that the fixture leaves empty for each kind of document. It must
                // still be empty after every reachable edit has been typed into, which shows that
                // no "7" reached the header record.
                const QString veld = factuur ? QStringLiteral("ExternNummer") : QStringLiteral("Adres");
                int bereikt = 0;
                // Each page of the lower tab control is made current in turn, so that its edits
                // become visible and bereikbaar can reach them.
                for (int pagina = 0; pagina < tab->PageControlOnder->count(); ++pagina) {
                    tab->PageControlOnder->setCurrentIndex(pagina);
                    QList<QWidget *> velden;
                    for (QWidget *w : tab->findChildren<QWidget *>())
                        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                            || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
                            velden << w;
                    for (QWidget *w : velden) {
                        if (!bereikbaar(w))
                            continue;
                        ++bereikt;
                        // End, a digit, Delete, Down, Space and Tab cover typing, deleting,
                        // stepping a combo box or spin box, toggling a check box and leaving the
                        // field.
                        QTest::keyClick(w, Qt::Key_End);
                        QTest::keyClicks(w, QStringLiteral("7"));
                        QTest::keyClick(w, Qt::Key_Delete);
                        QTest::keyClick(w, Qt::Key_Down);
                        QTest::keyClick(w, Qt::Key_Space);
                        QTest::keyClick(w, Qt::Key_Tab);
                    }
                }
                // Requires at least 10 reachable fields over all pages, so the loop cannot pass
                // just because focus never landed anywhere.
                QVERIFY2(bereikt >= 10, qPrintable(QString::number(bereikt)));
                QVERIFY(!kop.isEditing());
                QVERIFY(kop.fieldByName(veld).asString().isEmpty());

                RegelGrid &grid = *tab->Grid;
                QCOMPARE(grid.model()->rowCount(), 1);
                for (int kolom = 0; kolom < grid.model()->columnCount(); ++kolom) {
                    if (grid.isColumnHidden(kolom))
                        continue;
                    // For each visible column of the single line: click the cell centre, type 5
                    // and press Return. focus() is whatever took focus after the click, which is
                    // an editor if the grid opened one and otherwise the grid itself.
                    const QRect cel = grid.visualRect(grid.model()->index(0, kolom));
                    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cel.center());
                    QTest::keyClicks(focus(), QStringLiteral("5"));
                    QTest::keyClick(focus(), Qt::Key_Return);
                }
                for (const auto &[toets, mods] : {std::pair{Qt::Key_F5, Qt::NoModifier},
                                                  std::pair{Qt::Key_Delete, Qt::ControlModifier},
                                                  std::pair{Qt::Key_Down, Qt::NoModifier}}) {
                    // Focus is given back to the grid before each key, because a previous key may
                    // have moved it.
                    grid.setFocus();
                    QTest::keyClick(&grid, toets, mods);
                }
                QVERIFY(!regels.isEditing());
                QCOMPARE(grid.model()->rowCount(), 1);
                // Aantal must still be the inserted value: 2 for the invoice, 3 for the order.
                QCOMPARE(regels.fieldByName(QStringLiteral("Aantal")).asMoney(), Money::fromUnits(factuur ? 2 : 3));

                if (auto *f = qobject_cast<TTbsMutatiesFacturen *>(tab)) {
                    // The e-mail attachment is shown, not chosen.
                    QVERIFY(f->RzDBButtonEditEmailBijlageFactuur->isReadOnly());
                    // Both the button click and the handler are tried directly. Neither may show
                    // the file dialog, and setting the attachment through the invoice entry is
                    // refused as well.
                    f->RzDBButtonEditEmailBijlageFactuur->clickButton(0);
                    f->RzDBButtonEditEmailBijlageFactuurButtonClick();
                    QVERIFY(!o->dialogen.dialogsShown().contains(QStringLiteral("Selecteer een bestand")));
                    QVERIFY(!f->factuurinvoer().zetEmailBijlage(QCoreApplication::applicationFilePath()));
                    QVERIFY(!kop.isEditing());
                }
                // Nieuw from the Bewerken menu makes nothing either.
                tab->Nieuw();
                tab->SpdNieuwClick();
                QVERIFY(tab->invoer().isOpen());
            }();
            // Rejected becomes the result of the host dialog's exec, which closes the dialog and
            // frees the tab with it.
            return int(QDialog::Rejected);
        });
        QVERIFY(!bewaard);   // closed and freed with the dialog
        QCOMPARE(o->dialogen.messageTexts(), QStringList{});
        // Every table in the dump must equal the dump taken before the dialog opened.
        QCOMPARE(o->dump(), voor);
    }

    void printen_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<int>("recht");
        QTest::addColumn<bool>("toegestaan");
        // Each kind is run once with its print right and once with that right denied through the
        // environment's geweigerd set.
        QTest::newRow("factuur") << "factuur" << 15 << true;
        QTest::newRow("factuur zonder recht") << "factuur" << 15 << false;
        QTest::newRow("order") << "order" << 18 << true;
        QTest::newRow("order zonder recht") << "order" << 18 << false;
    }
    void printen()
    {
        // Print and Print direct, by the buttons and by the Bewerken menu:
        // the document is printed as it is and stays open; no status, date
        // or number changes.
        QFETCH(QString, soort);
        QFETCH(int, recht);
        QFETCH(bool, toegestaan);
        if (!toegestaan)
            o->geweigerd.insert(recht);
        const QStringList voor = o->dump();
        bekijk(soort, [&](QDialog &d) {
            toon(d);
            TTbsInvoerBasis *tab = tabblad(d);
            [&] {
                QVERIFY(tab);
                QCOMPARE(tab->SpdPrint->isEnabled(), toegestaan);
                QCOMPARE(tab->SpdPrintDirect->isEnabled(), toegestaan);
                // The button click and Print() each open one preview, so 2 when the print right is
                // allowed and 0 when it is denied.
                QTest::mouseClick(tab->SpdPrint, Qt::LeftButton);
                tab->Print();
                QCOMPARE(m_previews, toegestaan ? 2 : 0);
                // Print direct opens no preview, so the count must stay where the two Print calls
                // left it.
                QTest::mouseClick(tab->SpdPrintDirect, Qt::LeftButton);
                tab->PrintDirect();
                QCOMPARE(m_previews, toegestaan ? 2 : 0);
                QVERIFY(tab->invoer().isOpen());
                QVERIFY(tab->PanelMidden->isVisible());
            }();
            return int(QDialog::Rejected);
        });
        // Direct prints go to the printer; without one, that is all they say.
        for (const QString &melding : o->dialogen.messageTexts())
            QVERIFY2(toegestaan && melding.contains(QStringLiteral("printer"), Qt::CaseInsensitive), qPrintable(melding));
        QCOMPARE(o->dump(), voor);
        if (toegestaan) {
            // The PDF exported from the last preview must contain the document's number.
            const QString tekst = report::test::pdfText(m_pdf);
            QVERIFY2(tekst.contains(soort == QLatin1String("factuur") ? QStringLiteral("900") : QStringLiteral("800")),
                     qPrintable(tekst));
        }
    }

    void onbekendDocument_data() { soorten_data(); }
    void onbekendDocument()
    {
        // A document that is gone leaves the tab empty; no new one can be
        // made there, by button or by the Bewerken menu.
        QFETCH(QString, soort);
        const QStringList voor = o->dump();
        bekijk(
            soort,
            [&](QDialog &d) {
                toon(d);
                TTbsInvoerBasis *tab = tabblad(d);
                [&] {
                    QVERIFY(tab && tab->AlleenBekijken());
                    QVERIFY(!tab->invoer().isOpen());
                    QVERIFY(!tab->SpdNieuw->isEnabled());
                    QTest::mouseClick(tab->SpdNieuw, Qt::LeftButton);
                    tab->Nieuw();
                    tab->SpdNieuwClick();
                    // nieuw() must refuse, and the entry must stay closed after the button click,
                    // Nieuw and SpdNieuwClick.
                    QVERIFY(!tab->invoer().nieuw());
                    QVERIFY(!tab->invoer().isOpen());
                }();
                return int(QDialog::Rejected);
            },
            999);
        QCOMPARE(o->dump(), voor);
    }

    void sluitenMetEscape_data() { soorten_data(); }
    void sluitenMetEscape()
    {
        // Escape closes the dialog; the entry tab closes without asking or
        // writing, and tells no host that an entry is open.
        QFETCH(QString, soort);
        const QStringList voor = o->dump();
        QList<bool> invoerOpen;
        bekijk(soort, [&](QDialog &d) {
            toon(d);
            TTbsInvoerBasis *tab = tabblad(d);
            if (!tab)
                return int(QDialog::Rejected);
            // The dialog is the context object, so the connection ends with the dialog. Any true
            // emitted while closing makes the check after the viewer returns fail.
            QObject::connect(tab, &TTabSheetForm::invoerOpenGewijzigd, &d, [&](bool open) { invoerOpen << open; });
            // Escape goes to the focused widget, or to the dialog if nothing has focus. KeepResult
            // leaves whatever result Escape produced instead of forcing one.
            QTest::keyClick(focus() ? focus() : &d, Qt::Key_Escape);
            return ui::ScriptedDialogs::KeepResult;
        });
        QVERIFY(!invoerOpen.contains(true));
        QCOMPARE(o->dialogen.messageTexts(), QStringList{});
        QCOMPARE(o->dump(), voor);
    }
};

QTEST_MAIN(TestDocumentBekijken)
#include "test_documentbekijken.moc"
