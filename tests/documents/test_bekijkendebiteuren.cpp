// The debtor viewer: one debtor's invoices, newest first, with what the
// bookkeeping holds for each in DebiteurenFacturen (found by debtor and
// invoice together) and their exact totals, negative ones in parentheses;
// the status texts; choosing the debtor with F4, F5 or a letter rebuilds
// the list at once; a text that is no whole number is refused, an unknown
// debtor shows nothing, a failing list is shown and logged; in the main
// window a double click opens the invoice read-only.

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "app/Gegevensmodules.h"
#include "app/OrvantaHoofdScherm.h"
#include "app/Tabbladen.h"
#include "common/FoutAfhandeling.h"
#include "common/FrmInvGrbDebCre.h"
#include "documents/BekijkFixture.h"
#include "documents/Debiteurfacturen.h"
#include "documents/Factuurinvoer.h"
#include "documents/TbsBekijkenDebiteuren.h"
#include "documents/TbsMutatiesFacturen.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/NumEdit.h"

using namespace orv;

namespace {

// Debtor 100 (Aalders): five invoices, one a credit, one unknown to the
// bookkeeping, one of an unknown status. Debtor 200 (Zeeman) has one
// invoice, and the bookkeeping also keeps invoice 901 for it - before the
// row of debtor 100. Debtor 300 has only a credit invoice.
void vulFacturen(db::Database &d)
{
    for (const char *sql : {
             "INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking, Valutakode, "
             "ValutaFactuurbedrag) VALUES "
             "(901, 100, '2024-03-01', 2, 0, 121), (902, 100, '2024-04-01', 1, 0, 60.5), "
             "(903, 100, '2024-05-01', 2, 0, -124.2), (904, 100, '2024-02-01', 0, 0, 10), "
             "(905, 100, '2024-01-15', 7, 1, 0.1), (906, 200, '2024-06-01', 2, 0, 1234.56), "
             "(907, 300, '2024-06-02', 2, 1, -0.3)",
             "INSERT INTO DebiteurenFacturen (Debiteurennummer, Factuur, Bedrag, Betaald, Saldo) VALUES "
             "(200, 901, 5000, 5000, 0), (100, 901, 121, 100, 21), (100, 902, 60.5, 0, 60.5), "
             "(100, 903, -124.2, 0, -124.2), (100, 905, 0.1, 0, 0.1), (200, 906, 1234.56, 0.01, 1234.55), "
             "(300, 907, -0.3, 0, -0.3), (200, 904, 999.99, 999.99, 0)",
         })
        d.execute(QString::fromLatin1(sql));
}

void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

QStringList kolom(ui::DBGrid &grid, const QString &veld)
{
    QStringList uit;
    const auto &kolommen = grid.datasetModel()->columns();
    int k = 0;
    while (k < int(kolommen.size()) && kolommen[std::size_t(k)].field != veld)
        ++k;
    for (int rij = 0; rij < grid.model()->rowCount(); ++rij)
        uit << grid.model()->index(rij, k).data().toString();
    return uit;
}

} // namespace

class TestBekijkenDebiteuren : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Bekijkomgeving> o;
    std::unique_ptr<TTbsBekijkenDebiteuren> t;

    void bouw(const QString &debiteur)
    {
        t->RzButtonEditDebiteur->setFocus();
        t->RzButtonEditDebiteur->selectAll();
        QTest::keyClicks(t->RzButtonEditDebiteur, debiteur);
        QTest::mouseClick(t->SpdStarten, Qt::LeftButton);
    }
    QStringList totalen()
    {
        return {t->RzNumericEditTotaalBedrag->text(), t->RzNumericEditTotaalBetaald->text(),
                t->RzNumericEditTotaalSaldo->text()};
    }
    // Answers the next selection dialog by typing in its search edit;
    // `voor` receives the search text and the name shown when it opened.
    void kiesMet(const QString &zoek, QStringList &voor)
    {
        o->dialogen.answerNext([this, zoek, &voor](QDialog &d) {
            auto &s = static_cast<TFrmSelectie &>(d);
            voor << s.EditZoeken->text() << t->EditDebiteurnaam->text();
            QTest::keyClicks(s.EditZoeken, zoek);
            QTest::mouseClick(s.ButtonSelecteren, Qt::LeftButton);
            return ui::ScriptedDialogs::KeepResult;
        });
    }

private slots:
    void init()
    {
        o = std::make_unique<test::Bekijkomgeving>();
        vulFacturen(o->database());
        t = std::make_unique<TTbsBekijkenDebiteuren>(o->jet(), o->fac());
        t->resize(1000, 600);
        t->show();
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
    }
    void cleanup()
    {
        t.reset();
        const QStringList fouten = o ? o->fouten : QStringList{};
        o.reset();
        QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u',')));
    }

    void opbouw()
    {
        QVERIFY(!t->PanelMidden->isVisible() && !t->PanelOnder->isVisible());
        QCOMPARE(t->RzButtonEditDebiteur->text(), QStringLiteral("0"));
        QCOMPARE(t->RzButtonEditDebiteur->maxLength(), 6);
        QVERIFY(t->EditDebiteurnaam->isReadOnly() && t->EditDebiteurnaam->focusPolicy() == Qt::NoFocus);
        bouw(QStringLiteral("100"));
        QVERIFY(t->PanelMidden->isVisible() && t->PanelOnder->isVisible());
        QCOMPARE(t->EditDebiteurnaam->text(), QStringLiteral("Aalders"));
        ui::DBGrid &grid = *t->DBGridFacturen;
        QStringList titels;
        for (int k = 0; k < grid.model()->columnCount(); ++k)
            titels << grid.model()->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(titels, (QStringList{"Factuur", "Datum", "Valuta", "Factuurbedrag", "Factuurbedrag Helvora", "Betaald",
                                      "Saldo", "Status"}));
        // Newest first; 901 with the amounts of debtor 100, not those the
        // bookkeeping keeps for debtor 200; 904 unknown there: 0,00.
        QCOMPARE(kolom(grid, "Factuur"), (QStringList{"903", "902", "901", "904", "905"}));
        QCOMPARE(kolom(grid, "Datum"), (QStringList{"01-05-2024", "01-04-2024", "01-03-2024", "01-02-2024", "15-01-2024"}));
        QCOMPARE(kolom(grid, "lookupValutaTekst"), (QStringList{"EUR", "EUR", "EUR", "EUR", "USD"}));
        QCOMPARE(kolom(grid, "calcBedrag"), (QStringList{"-124,20", "60,50", "121,00", "0,00", "0,10"}));
        QCOMPARE(kolom(grid, "calcBetaald"), (QStringList{"0,00", "0,00", "100,00", "0,00", "0,00"}));
        QCOMPARE(kolom(grid, "calcSaldo"), (QStringList{"-124,20", "60,50", "21,00", "0,00", "0,10"}));
        QCOMPARE(kolom(grid, "calcStatus"),
                 (QStringList{"Definitief, geprint en geïntegreerd", "Definitief en geprint",
                              "Definitief, geprint en geïntegreerd", "Concept", "Onbekend"}));
        QCOMPARE(totalen(), (QStringList{"57,40", "100,00", "(42,60)"}));
        QVERIFY(t->RzNumericEditTotaalSaldo->isReadOnly());
        // Another debtor: only its own invoice, with a thousands separator.
        bouw(QStringLiteral("200"));
        QCOMPARE(kolom(grid, "Factuur"), QStringList{"906"});
        QCOMPARE(totalen(), (QStringList{"1.234,56", "0,01", "1.234,55"}));
        QCOMPARE(o->dialogen.messageTexts(), QStringList{});
    }

    void totalenExact_data()
    {
        QTest::addColumn<int>("debiteur");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("alleen een creditfactuur") << 300 << QStringList{"(0,30)", "0,00", "(0,30)"};
        QTest::newRow("geen facturen") << 101 << QStringList{"0,00", "0,00", "0,00"};
        QTest::newRow("tienden") << 102 << QStringList{"0,30", "0,00", "0,30"};
    }
    void totalenExact()
    {
        // Sums in exact ten-thousandths: 0,1 + 0,2 is 0,3 and 0,1 + 0,2 - 0,3 is 0.
        QFETCH(int, debiteur);
        QFETCH(QStringList, verwacht);
        o->sql(QStringLiteral("INSERT INTO FactuurFacturen (Factuur, Debiteurennummer, Datum, KodeVerwerking) VALUES "
                              "(911, 102, '2024-01-01', 1), (912, 102, '2024-01-02', 1)"));
        o->sql(QStringLiteral("INSERT INTO DebiteurenFacturen (Debiteurennummer, Factuur, Bedrag, Betaald, Saldo) "
                              "VALUES (102, 911, 0.1, 0, 0.1), (102, 912, 0.2, 0, 0.2)"));
        bouw(QString::number(debiteur));
        QCOMPARE(totalen(), verwacht);
        QVERIFY(t->PanelOnder->isVisible());
    }

    void statusTekst_data()
    {
        QTest::addColumn<int>("kode");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("0") << 0 << "Concept";
        QTest::newRow("1") << 1 << "Definitief en geprint";
        QTest::newRow("2") << 2 << "Definitief, geprint en geïntegreerd";
        QTest::newRow("3") << 3 << "Onbekend";
        QTest::newRow("-1") << -1 << "Onbekend";
        QTest::newRow("10") << 10 << "Onbekend";
    }
    void statusTekst()
    {
        QFETCH(int, kode);
        QFETCH(QString, tekst);
        QCOMPARE(Factuurinvoer::statusTekst(kode), tekst);
    }

    void geenLijst_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("meldingen");
        const QStringList geenGetal{QStringLiteral("Vul bij debiteur een geheel getal in")};
        QTest::newRow("onbekend") << "999" << QStringList{};
        QTest::newRow("nul") << "0" << QStringList{};
        QTest::newRow("negatief") << "-5" << QStringList{};
        QTest::newRow("leeg") << "" << geenGetal;
        QTest::newRow("letters") << "1x" << geenGetal;
        QTest::newRow("spaties") << " " << geenGetal;
    }
    void geenLijst()
    {
        // After a list of debtor 100, a text that is no debtor hides it.
        QFETCH(QString, tekst);
        QFETCH(QStringList, meldingen);
        bouw(QStringLiteral("100"));
        QVERIFY(t->PanelMidden->isVisible());
        t->RzButtonEditDebiteur->setText(tekst);   // letters cannot be typed: pasted
        QTest::mouseClick(t->SpdStarten, Qt::LeftButton);
        QVERIFY(!t->PanelMidden->isVisible() && !t->PanelOnder->isVisible());
        QVERIFY(t->EditDebiteurnaam->text().isEmpty());
        QVERIFY(!t->QueryFacturen->isActive());
        QCOMPARE(o->dialogen.messageTexts(), meldingen);
        // A double click on what is left does nothing.
        t->DBGridFacturenDblClick();
        QCOMPARE(o->dialogen.dialogsShown(), QStringList{});
    }

    void kiezen_data()
    {
        QTest::addColumn<int>("manier");   // 0 F4, 1 F5, 2 the letter 'Z', 3 the right button, 4 the left button
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<QString>("dialoog");
        QTest::addColumn<QString>("voorgevuld");
        QTest::newRow("F4") << 0 << "200" << "FrmSelectieDebNummer" << "";
        QTest::newRow("F5") << 1 << "zee" << "FrmSelectieDebNaam" << "";
        QTest::newRow("letter") << 2 << "ee" << "FrmSelectieDebNaam" << "Z";
        QTest::newRow("knop nummer") << 3 << "200" << "FrmSelectieDebNummer" << "";
        QTest::newRow("knop naam") << 4 << "zee" << "FrmSelectieDebNaam" << "";
    }
    void kiezen()
    {
        // A chosen debtor rebuilds the list at once; the buttons empty the
        // name first.
        QFETCH(int, manier);
        QFETCH(QString, zoek);
        QFETCH(QString, dialoog);
        QFETCH(QString, voorgevuld);
        bouw(QStringLiteral("100"));
        QStringList voor;
        kiesMet(zoek, voor);
        t->RzButtonEditDebiteur->setFocus();
        if (manier == 0)
            QTest::keyClick(t->RzButtonEditDebiteur, Qt::Key_F4);
        else if (manier == 1)
            QTest::keyClick(t->RzButtonEditDebiteur, Qt::Key_F5);
        else if (manier == 2)
            QTest::keyClick(t->RzButtonEditDebiteur, 'Z', Qt::ShiftModifier);
        else
            t->RzButtonEditDebiteur->clickButton(manier - 3);
        QCOMPARE(o->dialogen.dialogsShown(), QStringList{dialoog});
        QCOMPARE(voor.value(0), voorgevuld);
        QCOMPARE(voor.value(1), manier == 2 ? QStringLiteral("Aalders") : QString());
        QCOMPARE(t->RzButtonEditDebiteur->text(), QStringLiteral("200"));
        QCOMPARE(t->EditDebiteurnaam->text(), QStringLiteral("Zeeman"));
        QVERIFY(t->PanelMidden->isVisible());
        QCOMPARE(kolom(*t->DBGridFacturen, "Factuur"), QStringList{"906"});
        // Cancelled: the list stays as it was.
        o->dialogen.answerNext(QDialog::Rejected);
        QTest::keyClick(t->RzButtonEditDebiteur, Qt::Key_F4);
        QCOMPARE(t->RzButtonEditDebiteur->text(), QStringLiteral("200"));
        QCOMPARE(kolom(*t->DBGridFacturen, "Factuur"), QStringList{"906"});
        // Digits are typed as they are.
        t->RzButtonEditDebiteur->selectAll();
        QTest::keyClicks(t->RzButtonEditDebiteur, QStringLiteral("300"));
        QCOMPARE(t->RzButtonEditDebiteur->text(), QStringLiteral("300"));
        QCOMPARE(o->dialogen.dialogsShown().size(), 2);
    }

    void inHoofdscherm()
    {
        // The sub-tab "Debi&teuren" of "Be&kijken" makes the viewer; a double
        // click on an invoice opens it read-only in the host dialog, and the
        // main window counts no entry as open.
        t.reset();
        o.reset();
        test::Factuuradministratie admin;
        {
            db::Database d;
            d.open(admin.admin.pad);
            vulFacturen(d);
        }
        Gegevensmodules modules;
        ui::ScriptedDialogs dialogen;
        TOrvantaHoofdScherm scherm;
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        scherm.show();
        QVERIFY(scherm.OpenAdministratie(admin.admin.pad));
        int hoofd = 0;
        while (tabbladIndeling()[std::size_t(hoofd)].naam != QByteArray("TSBekijken"))
            ++hoofd;
        klikTab(scherm.PCHoofd, hoofd);
        klikTab(scherm.PCSub[std::size_t(hoofd)], 3);
        auto *viewer = qobject_cast<TTbsBekijkenDebiteuren *>(scherm.HuidigTabblad.data());
        QVERIFY(viewer);
        QCOMPARE(viewer->parentWidget()->parentWidget()->parentWidget()->objectName(), QStringLiteral("TSBekijkenDebiteuren"));
        viewer->RzButtonEditDebiteur->setText(QStringLiteral("100"));
        QTest::mouseClick(viewer->SpdStarten, Qt::LeftButton);
        ui::DBGrid &grid = *viewer->DBGridFacturen;
        QCOMPARE(kolom(grid, "Factuur").value(2), QStringLiteral("901"));
        // Whatever the edit shows now, the invoice is that of the list's debtor.
        viewer->RzButtonEditDebiteur->setText(QStringLiteral("200"));

        QStringList gezien;
        dialogen.answerNext([&](QDialog &d) {
            auto *tab = qobject_cast<TTbsMutatiesFacturen *>(static_cast<TFrmInvGrbDebCre &>(d).tabbladFormulier());
            gezien << d.windowTitle();
            if (tab)
                gezien << tab->RzButtonEditDebiteur->text() << tab->RzButtonEditFactuur->text()
                       << QString::number(tab->invoer().isOpen() && tab->AlleenBekijken());
            gezien << QString::number(scherm.InvoerOpen);
            return int(QDialog::Rejected);
        });
        const QRect cel = grid.visualRect(grid.model()->index(2, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cel.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cel.center());
        QCOMPARE(gezien, (QStringList{"Bekijken factuur", "100", "901", "1", "0"}));
        QVERIFY(!scherm.InvoerOpen);
        QCOMPARE(dialogen.messageTexts(), QStringList{});
        // The viewer can be left at once.
        klikTab(scherm.PCSub[std::size_t(hoofd)], 0);
        QVERIFY(scherm.HuidigTabblad.data() != viewer);
        QVERIFY(scherm.close());
    }

    void foutGemeldEnGelogd()
    {
        // A list that cannot be built is shown and written to the log book.
        installeerFoutAfhandeling();
        o->sql(QStringLiteral("ALTER TABLE DebiteurenFacturen RENAME TO DebiteurenFacturenWeg"));
        bouw(QStringLiteral("100"));
        QVERIFY(!t->PanelMidden->isVisible() && !t->PanelOnder->isVisible());
        QCOMPARE(o->dialogen.messageTexts().size(), 1);
        const QString melding = o->dialogen.messageTexts().value(0);
        QVERIFY2(melding.startsWith(QStringLiteral("De database geeft de volgende foutmelding")), qPrintable(melding));
        QVERIFY(o->database().scalar(QStringLiteral("SELECT COUNT(*) FROM Logboek WHERE Tekst LIKE 'De database%'"))
                    .toInt()
                >= 1);
    }
};

QTEST_MAIN(TestBekijkenDebiteuren)
#include "test_bekijkendebiteuren.moc"
