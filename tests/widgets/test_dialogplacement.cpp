// Dialogs open over the window they belong to and inside the screen, title
// bar included, however they are run.
#include <memory>

#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/widgets/DialogPlacement.h"

using namespace orv::ui;

// Checks where dialogs land when shown: each data row gives an owner position, a dialog size and
// minimum, and whether the dialog has a parent, and the last test checks that a dialog shown again
// follows its moved owner.
class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Installed before any dialog is created, so every test below runs with the placement in
        // force; the repeated call must leave placement as a single install would.
        DialogPlacement::install();
        DialogPlacement::install();   // a second call changes nothing
    }

    void overItsWindowInsideTheScreen_data()
    {
        QTest::addColumn<QPoint>("window");     // top left of the owner window's frame
        QTest::addColumn<QSize>("size");        // the dialog's size
        QTest::addColumn<QSize>("minimum");     // the dialog's minimum size
        QTest::addColumn<bool>("parented");     // else: no parent, the owner is the active window
        QTest::addColumn<QPoint>("expected");   // top left of the dialog's frame; (-1, -1): centred over the window
        // A zero size counts as empty, which at the size checks below selects the
        // screen-containment check instead of the minimum-size check.
        const QSize geen(0, 0);
        QTest::newRow("centred over its window") << QPoint(100, 100) << QSize(200, 100) << geen << true << QPoint(-1, -1);
        QTest::newRow("no parent: over the active window")
            << QPoint(150, 120) << QSize(200, 100) << geen << false << QPoint(-1, -1);
        // With a 400 x 300 owner, (-2, -2) puts the owner's top left 199, 149 in from the screen's
        // bottom right, so about half the owner hangs off; the dialog must then sit flush with the
        // right and bottom edges.
        QTest::newRow("window partly off the right bottom edge")
            << QPoint(-2, -2) << QSize(300, 200) << geen << true << QPoint(-2, -2);
        // The owner spans -250..150 across, so a 300 wide dialog centred over it would start at x
        // = -250 + 200 - 150 = -200, and likewise at y = -150; it must be pulled to the screen's
        // top left instead.
        QTest::newRow("window partly above the top left corner")
            << QPoint(-250, -200) << QSize(300, 200) << geen << true << QPoint(0, 0);
        QTest::newRow("larger than the screen: made to fit")
            << QPoint(100, 100) << QSize(1000, 900) << geen << true << QPoint(0, 0);
        // The content cannot shrink below 900 x 700, so the dialog keeps that size and is put at
        // the screen's top left, which keeps its title bar reachable even though the rest
        // overflows.
        QTest::newRow("minimum larger than the screen: title bar on the screen")
            << QPoint(300, 200) << QSize(900, 700) << QSize(900, 700) << true << QPoint(0, 0);
    }

    void overItsWindowInsideTheScreen()
    {
        QFETCH(QPoint, window);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QFETCH(bool, parented);
        QFETCH(QPoint, expected);
        QWidget owner;
        owner.resize(400, 300);
        // (-2, -2): half of it past the right and bottom edges of the screen.
        const QRect scherm = QGuiApplication::primaryScreen()->availableGeometry();
        // Resolves the (-2, -2) marker against the primary screen; any other value is used as an
        // absolute position.
        owner.move(window == QPoint(-2, -2) ? scherm.bottomRight() - QPoint(199, 149) : window);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        // Read from the owner's own screen after it is shown, since that is the screen the dialog
        // is expected to fit.
        const QRect room = owner.screen()->availableGeometry();

        // Without a parent, the owner counts only because it was made the active window above.
        QDialog dialog(parented ? &owner : nullptr);
        // The zero-margin layout makes the content's minimum size the dialog's minimum, so the
        // dialog can be compared with the minimum directly.
        auto *layout = new QVBoxLayout(&dialog);
        auto *inhoud = new QWidget;
        inhoud->setMinimumSize(minimum);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(inhoud);
        dialog.resize(size);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The frame geometry includes the title bar, so every check below covers it too.
        const QRect frame = dialog.frameGeometry();
        const QString waar = QStringLiteral("%1,%2 %3 x %4 in %5 x %6")
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(room.width())
                                 .arg(room.height());
        if (!parented) {
            // An unparented dialog must be made transient for the active window, which is how the
            // placement finds its owner.
            QVERIFY(dialog.windowHandle()->transientParent() == owner.windowHandle());
        }
        if (minimum.isEmpty())
            QVERIFY2(room.contains(frame), qPrintable(waar));
        else
            QCOMPARE(dialog.size(), minimum);
        if (expected == QPoint(-1, -1)) {
            // A tolerance of one pixel allows for rounding when an odd width or height is halved.
            QVERIFY2(qAbs(frame.center().x() - owner.frameGeometry().center().x()) <= 1, qPrintable(waar));
            QVERIFY2(qAbs(frame.center().y() - owner.frameGeometry().center().y()) <= 1, qPrintable(waar));
        } else if (expected == QPoint(-2, -2)) {
            // Against the right and bottom edges.
            QCOMPARE(frame.right(), room.right());
            QCOMPARE(frame.bottom(), room.bottom());
        } else {
            QCOMPARE(frame.topLeft(), room.topLeft() + expected);
        }
        // Holds in every row, including the clamped ones: the dialog always stays at least partly
        // over its owner.
        QVERIFY2(frame.intersects(owner.frameGeometry()), qPrintable(waar));
    }

    // Shown again after its owner moved, a dialog comes over it again.
    void placedAtEachShow()
    {
        QWidget owner;
        owner.setGeometry(50, 50, 300, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QDialog dialog(&owner);
        dialog.resize(100, 80);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.hide();
        owner.move(400, 300);
        // Moving a shown window is asynchronous under some window managers, so this waits until
        // the move has taken effect.
        QTRY_COMPARE(owner.frameGeometry().topLeft(), QPoint(400, 300));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(qAbs(dialog.frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 1);
        QVERIFY(qAbs(dialog.frameGeometry().center().y() - owner.frameGeometry().center().y()) <= 1);
    }
};

QTEST_MAIN(TestDialogPlacement)
#include "test_dialogplacement.moc"
