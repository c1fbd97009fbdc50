// Invoice entry in the real main window, an invoice open and the cursor in
// its freight edit: a page of the entry chosen by its mnemonic (Alt+E,
// "V&erwerking en route"), by a click or by Ctrl+Tab, or the entry
// closed with Ctrl+F3, hands the typed text over first. Text that is no
// amount is refused with its reason: the page stays, the text and the focus
// return to the edit, nothing reaches the file. Once mended, the same way
// goes on.

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "common/TamNumDBEdit.h"
#include "documents/TbsMutatiesFacturen.h"
#include "platform/db/Database.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "tests/documents/FactuurFixture.h"
#include "tests/documents/VerwerkingHoofdscherm.h"

using namespace orv;

namespace {

// What the file holds, read through a connection of its own.
QVariant lees(const QString &pad, const QString &sql)
{
    db::Database database;
    database.open(pad);
    const QVariant waarde = database.scalar(sql);
    database.close();
    return waarde;
}

// The stored freight of invoice 1001.
QVariant vracht(const QString &pad)
{
    return lees(pad, QStringLiteral("SELECT ValutaVrachtkosten FROM FactuurFacturen WHERE Factuur = 1001"));
}

} // namespace

class TestInvoerHoofdscherm : public QObject {
    Q_OBJECT

    test::VerwerkingHoofdscherm m_hoofd;

private slots:
    void initTestCase() { QVERIFY(m_hoofd.begin()); }
    void cleanup()
    {
        m_hoofd.sluit();
        QVERIFY2(m_hoofd.fouten.isEmpty(), qPrintable(m_hoofd.fouten.join(u'|')));
    }

    void vrachtNietVerlaten_data()
    {
        QTest::addColumn<QString>("manier");
        for (const char *manier : {"Alt+E", "klik", "Ctrl+Tab", "Ctrl+F3"})
            QTest::newRow(manier) << QString::fromLatin1(manier);
    }
    void vrachtNietVerlaten()
    {
        QFETCH(QString, manier);
        test::Factuuradministratie admin;
        ui::ScriptedDialogs dialogen;
        auto *f = qobject_cast<TTbsMutatiesFacturen *>(m_hoofd.open(admin.admin.pad, 0, 0));
        QVERIFY(f);
        TOrvantaHoofdScherm &scherm = *m_hoofd.scherm;
        scherm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));

        // A new invoice of debtor 100 with one line.
        f->RzButtonEditDebiteur->setFocus();
        f->RzButtonEditDebiteur->selectAll();
        QTest::keyClicks(f->RzButtonEditDebiteur, QStringLiteral("100"));
        QTest::mouseClick(f->SpdNieuw, Qt::LeftButton);
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(f->PageControlOnder->currentIndex(), 0);
        // One line of article A1, typed in the grid that has the focus.
        for (const QChar c : QStringLiteral("A1"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(lees(admin.admin.pad, QStringLiteral("SELECT COUNT(*) FROM FactuurFactuurregels")).toInt(), 1);
        const QVariant voor = vracht(admin.admin.pad);

        QLineEdit *edit = f->TamNumDBEditValutaVrachtkosten;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(edit->text(), QStringLiteral("abc"));

        const auto doe = [&] {
            if (manier == QLatin1String("Alt+E"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
            else if (manier == QLatin1String("klik"))
                test::klikTab(f->PageControlOnder, 1);
            else if (manier == QLatin1String("Ctrl+Tab"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ControlModifier);
        };
        doe();
        const QStringList reden{QStringLiteral("'abc' is geen geldige getalwaarde")};
        QCOMPARE(dialogen.messageTexts(), reden);
        QCOMPARE(f->PageControlOnder->currentIndex(), 0);
        QVERIFY(f->PanelMidden->isVisible());
        QCOMPARE(scherm.HuidigTabblad.data(), static_cast<TTabSheetForm *>(f));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        QCOMPARE(vracht(admin.admin.pad), voor);

        // Mended: the page changes, or the entry closes with the freight stored.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("7"));
        doe();
        QCOMPARE(dialogen.messageTexts(), reden);
        QCOMPARE(m_hoofd.fouten, QStringList{});
        if (manier == QLatin1String("Ctrl+F3")) {
            QVERIFY(!f->PanelMidden->isVisible());
            QCOMPARE(vracht(admin.admin.pad).toDouble(), 7.0);
        } else {
            QCOMPARE(f->PageControlOnder->currentIndex(), 1);
            QCOMPARE(f->PageControlOnder->tabText(1), QStringLiteral("V&erwerking en route"));
        }
    }
};

QTEST_MAIN(TestInvoerHoofdscherm)
#include "test_invoerhoofdscherm.moc"
