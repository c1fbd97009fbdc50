// Qt's own dialogs and menus in Dutch once the program has loaded Qt's
// translations: the buttons of Qt's file dialog and the edit menu of a text
// field.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "platform/widgets/QtTranslations.h"

using namespace orv::ui;

namespace {

// Collects the visible text of each action for comparison: separators are skipped, and everything
// from the first tab on is cut, so a text such as "&Kopiëren\tCtrl+C" compares as "&Kopiëren".
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *a : actions)
        if (!a->isSeparator())
            result << a->text().section(u'\t', 0, 0);
    return result;
}

} // namespace

// Every test function here expects Dutch texts, so each one depends on initTestCase having
// installed the translations first.
class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before all test functions; when installing fails, the run stops here instead
        // of giving a text mismatch in each test.
        QVERIFY(installQtTranslations(QLocale(QLocale::Dutch, QLocale::Netherlands)));
    }

    void fileDialogButtons()
    {
        QFileDialog dialog(nullptr, QStringLiteral("Selecteer een bestaande boekhouding"), QDir::tempPath(),
                           QStringLiteral("Boekhouding (*.mdb)"));
        // Qt's widget-based dialog is needed because the button box and labels searched for below
        // are its child widgets.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.show();
        // The dialog is shown and exposed before its children are read.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList buttons;
        for (const QPushButton *b : dialog.findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
            buttons << b->text();
        // Sorted so the check does not depend on the order findChildren returns; "&Openen" comes
        // before "Annuleren" because '&' sorts before letters.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Openen"), QStringLiteral("Annuleren")}));
        QStringList labels;
        for (const QLabel *l : dialog.findChildren<QLabel *>())
            labels << l->text();
        // The failure message joins all label texts found with '|', so a mismatch shows what the
        // dialog holds instead.
        QVERIFY2(labels.contains(QStringLiteral("Bestands&naam:")), qPrintable(labels.join(u'|')));
    }

    void lineEditMenu()
    {
        QLineEdit edit(QStringLiteral("Bakkerij"));
        // The menu belongs to the caller, so the unique_ptr deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // Compared in order, so the order of the actions in the menu is checked as well as their
        // texts.
        QCOMPARE(texts(menu->actions()),
                 (QStringList{QStringLiteral("&Ongedaan maken"), QStringLiteral("Opnie&uw"), QStringLiteral("Kni&ppen"),
                              QStringLiteral("&Kopiëren"), QStringLiteral("P&lakken"), QStringLiteral("Verwijderen"),
                              QStringLiteral("Alles selecteren")}));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qttranslations.moc"
